#pragma once
#include "people/parametros/CadastroParametro.h"

class QLabel;
class QLineEdit;

// The agreement registry ("Cadastro de Convênios"): code and name of the health-plan agreements
// (persons of role "V" that are no professional). The screen and its writes ask no right; the print
// asks the customers' tag 11 "I".
// Every activation shows the list again and abandons an insert or change under way.
class TfrmcdConvenio : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TfrmcdConvenio(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QLabel* LblListados;
    QLineEdit* edtCodigo;
    QLineEdit* edtConvenio;

    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void CmbConsultaClick() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    QString m_nomeCarregado; // the name as the list showed it
};
