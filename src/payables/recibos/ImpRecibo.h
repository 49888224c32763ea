#pragma once
#include "frame/forms/TelaMdi.h"
#include "payables/recibos/ReciboAvulso.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFrmRel_Recibo;
class TGrupoOpcoes;

namespace zv::pagar {

// "Impressão de Recibo": issues a free receipt for a typed amount and reprints any stored receipt,
// as the graphic half page or as 40-column text on the counter printer; every issue and reprint
// goes to the event log.
class TfrmRecibo : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmRecibo(QWidget* parent = nullptr);

    TGrupoOpcoes* RadioGroup1; // 0 issue, 1 reprint
    TGrupoOpcoes* rgModelo;    // 0 "80 Colunas", 1 "40 Colunas"
    QLineEdit* Edtimpressao;
    QCheckBox* CheckBox1;
    QGroupBox* GbDados;
    QComboBox* CbxNome;
    QPlainTextEdit* MemoReferente;
    QLineEdit* EdtValor;
    QDateEdit* dtData;
    QComboBox* CbxAssinante;
    QPushButton* btnImprimir;
    QPushButton* BtnMdSair;

    void AtualizaCampos();
    void LimpaCampos();
    void RadioGroup1Click();
    void EdtValorExit();
    void CbxAssinanteChange();
    void btnImprimirClick();
    // Builds the 40-column text and prints it (a second copy where the installation is listed).
    void ImprimeTexto(const QString& numero, const QString& sentenca, const QString& observacao,
                      const QStringList& pagamentos, const QList<ItemRecibo40>& itens = {});

    // The hidden values: the amount in words, the store and the signer's document and address.
    QString extenso() const { return m_extenso; }
    QString documentoAssinante() const { return m_docAssinante; }
    QString enderecoAssinante() const { return m_endAssinante; }

    QSize sizeHint() const override;

protected:
    void FormCreate() override;

private:
    void emite();
    void reimprime();
    void leLoja();
    void preencheListas();
    // The store signs, or the signer chosen when it is not the store.
    void assinaturaEmissao(TFrmRel_Recibo& rel);
    // "Imprimir em meia folha?": 140 mm on Yes, 279 mm on No.
    void pedeMeiaFolha(TFrmRel_Recibo& rel);
    void registraEvento(const QString& acao, const QString& cliente, const QString& lancamento);

    LojaRecibo m_loja;
    QString m_extenso, m_docAssinante, m_endAssinante;
};

} // namespace zv::pagar
