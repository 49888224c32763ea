#pragma once
#include "platform/core/Currency.h"
#include "sales/pagamento/cheque/GradeCheque.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::vendas {

class TPagamentoComposto;

// "Cadastro de Cheques": the cheques of a payment typed or read from the cheque reader, collected
// in a grid until their total equals the amount asked for.
// Two roads:
//  - Venda (the sale's payment dialog): the confirm puts the cheques into the cheque part of
//    pagamentoAtual; nothing is written here (the sale save writes the `Cheque` rows).
//  - Baixa (a settlement of receivables or payables, through cadastraChequesDaBaixa): the dialog
//    keeps a payment of its own and the confirm writes the `Cheque` rows at once, in one
//    transaction with their event-log rows, whatever pagamentoAtual holds.
class TfrmCheque : public QDialog {
    Q_OBJECT
public:
    enum class Via { Venda, Baixa };

    // Writes valorEmCheque into EdtSolicitado. `db` is the connection of the reads and writes.
    TfrmCheque(QWidget* dono, zv::Currency valorEmCheque, Via via = Via::Venda, const QSqlDatabase& db = {});
    ~TfrmCheque() override;

    // Set by the callers before showing it.
    int vTipoForm = 2;     // 1 cheques issued by the company ("D"), 2 cheques received ("C")
    QString Pessoa;        // person the cheques belong to (cdPessoa, event text); at most 40
    QString dsVendedor;    // at most 40
    QString dsNota;        // the settled document's launch number in the settlement; at most 40

    // The sale road: the amount still to pay goes to edtValor and EdtSolicitado, the customer to
    // Pessoa, the kind 2; shown modally (a kept dialog shows the cheques typed before).
    // True when the user confirmed: pagamentoAtual's cheque part then holds the grid's cheques.
    bool abreNaVenda(zv::Currency restante, const QString& cdCliente);

    // Writes the amount asked for (EdtSolicitado) and the value edit.
    void defineValorSolicitado(zv::Currency valor);
    // The settlement mode ("Pagar" shows the branch and account lists, "Receber" hides them).
    void defineModoBaixa(const QString& modo);

    Via via() const { return m_via; }
    const TGradeCheque& grade() const { return m_grade; }
    // Codes (nrCodigo) of the rows the settlement road wrote at its last confirm.
    const QList<qint64>& codigosGravados() const { return m_codigos; }
    // The payment the settlement road made for itself (none on the sale road).
    TPagamentoComposto* pagamentoProprio() const { return m_proprio.get(); }

    // The program-wide dialog reference: the dialog a caller keeps for later openings; cleared when
    // that dialog is destroyed.
    static TfrmCheque* atual();
    static void defineAtual(TfrmCheque* dialogo);

    // Outside steps that tests replace: the modal run, and the input box of the deletion by number.
    using Executa = std::function<int(QDialog* dialogo)>;
    static Executa& executa();
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();

    // Handlers (public so that tests drive them as the user's actions do).
    void leLinhaLeitora();         // leaving Edit1
    void atualizaNomeBanco();      // edtBanco / EdtCpfCnpj changed
    void saiBanco();               // leaving edtBanco: the bank's accounts
    bool saiCpfCnpj();             // leaving EdtCpfCnpj; false when the document is refused
    bool adicionaCheque();         // leaving edtValor; false when nothing was added
    void saiGrade();               // leaving the grid: its edits are read and the typed total recomputed
    bool excluiLinha(int linha);   // double-click on a row (0-based cheque row)
    void excluiPorNumero();        // "E&xcluir..."
    bool confirma();               // "Con&firmar"; true when the dialog closed confirmed

    // Components, by their names.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* edtBanco = nullptr;
    QLabel* lbNmBanco = nullptr;
    QLineEdit* edtAgencia = nullptr;
    QLineEdit* edtConta = nullptr;
    QLineEdit* edtComp = nullptr;
    QLineEdit* edtCheque = nullptr;
    QDateEdit* dtDeposito = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* EdtCpfCnpj = nullptr;
    QLineEdit* EdtTitular = nullptr;
    QLineEdit* EdtTelefone = nullptr;
    QLineEdit* MMObs = nullptr;
    QLineEdit* edtVlDigitado = nullptr;
    QLineEdit* EdtSolicitado = nullptr;
    QComboBox* CbxFilial = nullptr;
    QComboBox* CbxConta = nullptr;
    QTableWidget* grdCheque = nullptr;
    QPushButton* BtnConfirmar = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void montaComponentes();
    void ligaComponentes();
    void mostraGrade();
    void mostraTotal();
    void focaLeitora();
    bool confirmaVenda();
    bool confirmaBaixa();

    Via m_via;
    QSqlDatabase m_db;
    TGradeCheque m_grade;
    QList<qint64> m_codigos;
    std::unique_ptr<TPagamentoComposto> m_proprio;
    QList<std::pair<QString, QString>> m_contas; // nrConta, nrAgencia of the bank left last
    QList<std::pair<QString, QString>> m_filiais; // nmPessoa, cdPessoa
    bool m_mostrandoGrade = false;
    bool m_saindo = false; // a field's exit is being answered
};

} // namespace zv::vendas
