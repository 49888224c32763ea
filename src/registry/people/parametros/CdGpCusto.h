#pragma once
#include "people/parametros/CadastroParametro.h"

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

// Groups of cost centres (table GpCusto). Below the list, dbGridDetalhe shows the centres of the
// current group. The screen's own print button replaces the base's.
class TFrmcdGpCusto : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmcdGpCusto(QWidget* parent = nullptr);

    QTableView* dbGridDetalhe;
    QSqlQueryModel* ADOQryDetalhe;
    QPushButton* btnImprimir;
    QLineEdit* EdtCodigo;
    QLineEdit* Edtdescricao;

    // Each activation: the list page, the filter text "%", focused.
    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    // The groups as listed, with or without their centres (the user chooses).
    void btnImprimirClick();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    void montaDados();
    // The centres of the current group.
    void atualizaDetalhe();
    QString m_descricaoCarregada; // the description as the list read it when the record was shown
};
