#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The municipal service tax codes (table ClServico): the identity shown, the CTM and the
// description. Renaming a CTM renames it on the products that carry it; a CTM in use is not deleted.
class TFrmCLServicos : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCLServicos(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo;
    QLineEdit* EdtCTM;
    QPlainTextEdit* MmoDescricao;
    QLabel* LblListados;

    void FormActivate() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    zv::fiscal::registros::LinhaServico linhaDaTela() const;
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaServico> m_carregada;
};
