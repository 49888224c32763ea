#pragma once
#include "people/parametros/CadastroParametro.h"
#include "domain/pessoas/DAOConcorrente.h"

class QLineEdit;

// Competitors (table Concorrente): the stores whose prices purchasing surveys. The code is the
// database's identity, read back from the insert.
class TFrmCdConcorrencia : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdConcorrencia(QWidget* parent = nullptr);

    QLineEdit* EdtCdConcorrente;
    QLineEdit* EdtConcorrente;
    QLineEdit* EdtTelefone;

    // No report: only the print permission is checked.
    void BtnMdImprimirClick() override;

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
    // The competitor as the boxes hold it.
    TConcorrente concorrenteDaTela() const;
    TConcorrente m_carregado; // the competitor as shown when the record was shown
};
