#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QCheckBox;
class QLineEdit;

// The CFOP registry (table CFOP, keyed by the 4-digit code and its hidden sub-code): description,
// the nature printed on the invoice and whether documents with the code move the stock.
class TFrmCdCadastroCFOP : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCdCadastroCFOP(QWidget* parent = nullptr);

    QLineEdit* EdtCod;
    QLineEdit* EdtSub;
    QLineEdit* EdtDescricao;
    QLineEdit* EdtNatureza;
    QCheckBox* ChkAlterarEstoque;

    void FormActivate() override;
    void Help1Click() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    zv::fiscal::registros::LinhaCfop linhaDaTela() const;
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaCfop> m_carregada;
};
