#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The CNAE activity codes (table CNAE): code, description and whether the code is offered when a
// service invoice is issued.
class TfrmCadCNAE : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TfrmCadCNAE(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo;
    QLineEdit* EdtDescricao;
    QCheckBox* ChkNfse;
    QLabel* LblListados;

    void FormActivate() override;
    void TBSheetMdCadastroConsultaEnter() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    zv::fiscal::registros::LinhaCnae linhaDaTela() const;
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaCnae> m_carregada;
};
