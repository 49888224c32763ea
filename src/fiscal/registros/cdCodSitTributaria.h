#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGrupoOpcoes;

// The ICMS situation codes (table CodigoST: CSTs of up to 3 characters, CSOSNs of 4). A fixed list:
// only the law, the NF-e additional text (and with them the description and the Simples credit
// rate as loaded) are written back.
class TFrmCdCodSitTributaria : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCdCodSitTributaria(QWidget* parent = nullptr);

    TGrupoOpcoes* RgCST;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtDescricao;
    QLineEdit* EdtLei;
    QPlainTextEdit* MemoAdic;
    QLineEdit* EdtAliqCredSN;
    QLabel* LblAliqCredSN;
    QLabel* LblLegenda;

    void FormActivate() override;
    void Help1Click() override;
    void BtnMdNovoClick() override;

    // The legend of the NF-e text's placeholders for a code.
    static QString legenda(const QString& codigo);
    // Whether a code grants the Simples credit (characters 2 to 4 read 101, 201, 500 or 900).
    static bool temCreditoSimples(const QString& codigo);

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    QVariant Salva() override;

private:
    void mostraCredito(const QString& codigo);
    zv::fiscal::registros::LinhaCodigoST linhaDaTela() const;
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaCodigoST> m_carregada;
};

// The IPI situation codes (table CodigoStIPI): shown only.
class TFrmCdCodSitTributariaIPI : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCdCodSitTributariaIPI(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo;
    QLineEdit* EdtDescricao;

    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
};
