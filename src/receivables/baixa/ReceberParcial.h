#pragma once
#include "receivables/baixa/AposBaixa.h"
#include "receivables/baixa/BaixaParcelas.h"
#include "sales/liberacao/AlvosLiberacao.h"
#include "sales/pagamento/cheque/ChequesBaixa.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace zv::receber {

// What the opening screen (receivables or payables) hands to the settlement dialog.
struct AberturaBaixa {
    QWidget* tela = nullptr;
    bool receber = true;       // "Devedor"; false: "Credor"
    int cdPessoa = 0;          // the person (the card in card-list mode)
    QString nmPessoa;          // first field of the screen's person box
    QString codigoDigitado;    // the screen's person code as typed (LblConvenio)
    QString dsLancamento;      // the screen's launch edit
    bool cartao = false;       // the receivables screen lists card documents only
    bool credito = false;      // the receivables screen lists customer credits only
    bool somenteLancamento = false;
};

// The settlement's values kept after the dialog closed, for the opening screen.
struct UltimaBaixa {
    QString nrReciboBaixa;
    QString dsLancamentoBaixa;
    QString dsStatusBaixa;
    QString obsQuitacaoParcial;
};
UltimaBaixa& ultimaBaixa();

// "Baixa de documentos": the open instalments of one person as tickable lines, the amount to
// settle split over nine means of payment, and "Con&firmar" running the settlement in one
// transaction; after the commit the cheques, the card document and the receipt print.
class TFrmReceberParcial : public QDialog, public zv::vendas::TBaixaEmLiberacao {
    Q_OBJECT
public:
    TFrmReceberParcial(const AberturaBaixa& abertura, QWidget* pai = nullptr);
    ~TFrmReceberParcial() override;

    QLabel *Label7, *Label6, *Label5, *Label4, *LblConvenio, *LblCredito, *LblListados, *Label10, *Label16, *Label17;
    QScrollArea* ScrollBox1;
    QListWidget* CheckListBox1;
    QLineEdit *m_EdtSomaCheque, *EdtTotal, *m_EdtBaixa, *m_EdtAcrescimo;
    QDateEdit* DtBaixas;
    QLineEdit *EdtDinheiro, *EdtChequeV, *EdtChequeP, *EdtDeposito, *EdtCredito, *edtCartao, *EdtBoleto, *edtTransf, *edtPix;
    QLineEdit* EdtObs;
    QComboBox *CbnmBanco, *CbConta;
    QCheckBox* chkbxVencimento;
    QDateEdit *dtVencimentoINI, *dtVencimentoFIM;
    QCheckBox *CbImprime, *CheckBox1;
    QPushButton *BtnMarcarTodas, *Button1, *BtnSelecionadas, *BtnConfirmar, *BtnCancelar;
    QAction *Descontonabaixa1, *Dardescontoemporcentagem1, *Selecionarapenasumlanamento1;

    // TBaixaEmLiberacao
    void habilitaBaixa(bool habilita) override;
    QLineEdit* EdtSomaCheque() override { return m_EdtSomaCheque; }
    QLineEdit* EdtAcrescimo() override { return m_EdtAcrescimo; }
    QLineEdit* EdtBaixa() override { return m_EdtBaixa; }

    void RecarregaParcelas();
    void ReselecionaParcelas();
    void CheckListBox1ClickCheck();
    void EdtBaixaExit();
    void EdtAcrescimoExit();
    void EdtCreditoExit();
    void EdtSomaChequeExit();
    void HabilitaContaBancaria();
    void CbnmBancoClick();
    void BtnMarcarTodasClick();
    void Button1Click();
    void BtnSelecionadasClick();
    void chkbxVencimentoClick();
    void Selecionarapenasumlanamento1Click();
    void Descontonabaixa1Click();
    void Dardescontoemporcentagem1Click();
    void BtnConfirmarClick();

    // Ticks or unticks a line as the user would (then the tick handler runs).
    void marcaLinha(int linha, bool marcada);
    bool linhaMarcada(int linha) const;
    const QList<LinhaBaixa>& linhas() const { return m_linhas; }
    bool modoDesconto() const;
    int cont = 0, parcSel = 0;
    double auxiliarAcrescimo = 0;
    zv::Currency vTotalSelecao;

    // What follows the commit and the input box of the single-launch list; tests replace them.
    std::function<ResultadoCartaoBaixa(const PedidoCartaoBaixa&)> geraCartao = geraReceberCartao;
    std::function<ResultadoReciboBaixa(const PedidoReciboBaixa&)> imprimeRecibo = imprimeReciboBaixa;
    std::function<zv::vendas::ResultadoChequesBaixa(QWidget*, const zv::vendas::PedidoChequesBaixa&)> cadastraCheques;
    std::function<std::optional<QString>(QWidget*)> pedeLancamento;
    // The supervisor release of the discount commands ("1" value, "5" percent).
    std::function<void(TFrmReceberParcial*, const QString&)> liberaDesconto;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void liga();
    void preencheLista(const QList<LinhaBaixa>& linhas);
    void mostraLinhas();
    zv::Currency valor(const QLineEdit* e) const;
    zv::Currency valor(const QLabel* l) const;
    zv::Currency somaMarcadas() const;
    zv::Currency creditoMostrado() const;
    void formataCampo(QLineEdit* e);
    MeiosBaixa meios() const;
    bool verificaAntesDeGravar();
    void aposGravar(const ResultadoEfetivacao& r, const MeiosBaixa& m);
    void geraDocumentoCartao(const MeiosBaixa& m);
    void abreDesconto(const QString& modo);

    QWidget* m_corpo = nullptr;
    AberturaBaixa m_abertura;
    QList<LinhaBaixa> m_linhas;
    QList<bool> m_habilitadas;
    LargurasBaixa m_larguras{};
    bool m_marcando = false;
};

// Opens the settlement over the opening screen: asks "Baixa somente neste lançamento deste
// devedor?" and shows the dialog modally. Answers whether a settlement was written.
bool abreBaixa(AberturaBaixa abertura);

// Whether the discount commands are open in this installation (Quillon.ini [RECEBER]
// DescontoNaBaixa lists the installation flags; none by default).
bool descontoNaBaixaHabilitado();

} // namespace zv::receber
