#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace zv::vendas {

// The payment of one sale, held in memory before anything is written: the total, the discount and
// one part per means of payment. The payment dialog makes it and owns it; the method dialogs fill
// its parts; the sale save reads it. Amounts are zv::Currency (four decimals); dates are whole days.
// Lists hold their entries by value: a part owns what it lists.

// One instalment of store credit or of a card.
struct TParcelaPgto {
    zv::Currency valor;
    zv::Currency desconto;  // cards: the administrator's fee on this instalment; 0 for store credit
    QDate dataVencimento;
    QString observacao;     // typed in the payment dialog's instalment grid
};

// Base of every payment part.
class TPagamento {
public:
    zv::Currency valor;
};

class TPagamentoEmDinheiro : public TPagamento {
public:
    zv::Currency recebido;  // cash handed over (at least valor when change is due)
    QString numeroRecibo;   // set by the sale save
};

// Day offsets of the store-credit plan by terms (diasVenc1 … diasVenc12).
using DiasVencimento = std::array<int, 12>;

// Store-credit instalments; the generators are in Parcelamento.cpp.
class TPagamentoEmCrediario : public TPagamento {
public:
    // The largest count a plan may have (the count is a signed 8-bit number).
    static constexpr int MaximoParcelas = 127;

    explicit TPagamentoEmCrediario(const QSqlDatabase& conexao = {});
    TPagamentoEmCrediario(const QSqlDatabase& conexao, int cdTipoCobranca, const QString& descTipoCobranca,
                          int numParcelas, zv::Currency valor);

    QList<TParcelaPgto> parcelas;
    int codigoTipoCobranca = 0;
    QString descricaoTipoCobranca;
    qint8 numeroParcelas = 0;

    // Rebuild `parcelas` for `numeroParcelas` instalments of `valor`: by the customer's due type
    // (every numDiasVencimento days for types "I" and "3"), or by day offsets. The base date is the
    // server's date. The list is cleared first, so a failure leaves the part without instalments.
    void gerarParcelas(int codCliente, int numDiasVencimento);
    void gerarParcelas(int codCliente, const DiasVencimento& diasVenc);

    // The customer's due type with its two due days; a customer without a `Cliente` row is "I", 0, 0.
    // The type is as stored (the generators read an empty or unknown type as "I").
    QString getTipoVencimento(int cdCliente, int& vencimento1, int& vencimento2) const;
    QString getFlagEmpresa() const;      // the setting flagEmpresa, upper case
    QString getRamoAtividade() const;    // the setting ramoAtividade, as stored
    QDateTime getDataServidor() const;   // the server's current moment
    int getDiasCarencia() const;         // the setting diasCarencia; 5 when 0
    QList<QDate> gerarVencimentosPorTipo(int codCliente, int numeroParcelas, int numDiasVencimento) const;
    QList<QDate> gerarVencimentosPorPrazos(int numeroParcelas, const DiasVencimento& diasVenc) const;

    // valor 0, count 0, charge type 0, description empty, no instalments.
    void esvazia();

private:
    // Sets the store-credit part's amount, count and charge type; false (the part emptied) when
    // the amount is not above zero.
    bool preparaCrediario(zv::Currency valor, int numParcelas, int codTipoCobranca, const QString& descTipoCobranca);

    QSqlDatabase conexao;
};

// One credit of the customer used in the payment.
class TCredito : public TPagamento {
public:
    QString lancamento;
    QDate vencimento;
    QString documento;
    bool usouTotal = false;
};

class TPagamentoEmCredito : public TPagamento {
public:
    QList<TCredito> listaDeCredito;
};

class TCheque {
public:
    QString numeroBanco;
    QString compensacao;
    QString nomeTitular;
    QString CnpjTitular;
    QString foneTitular;
    QString observacao;
    QString agencia;
    QString numeroConta;
    QString numeroCheque;  // the key used for removal
    zv::Currency valor;
    QDate data;            // good for deposit from

    // Dated on the working date (the server's date read at start-up).
    bool isAVista() const;
    // Over the cheques of pagamentoAtual (0 without one): dated on the working date / after it.
    // Cheques dated before the working date are in neither sum.
    static zv::Currency getValorChequeAVista();
    static zv::Currency getValorChequeAPrazo();
};

class TPagamentoEmCheque : public TPagamento {
public:
    QList<TCheque> cheques;
    // Removes every cheque of this part with that number; the part's valor is not changed.
    // Answers whether one was removed.
    bool removerCheque(const QString& numeroDoCheque);
    // Sums of this part's cheques dated on / after `dataTrabalho`.
    zv::Currency valorAVista(const QDate& dataTrabalho) const;
    zv::Currency valorAPrazo(const QDate& dataTrabalho) const;
};

// One card transaction. The terminal exchange and the card look-ups fill it; here are its fields
// and its receivable instalments.
class TCartao {
public:
    TCartao() = default;

    bool credito = false;
    int codigo = 0;                  // person code of the card in `Cartao`
    double taxaAdiministracao = 0;   // percent (2.5 means 2.5 %)
    int prazoCadastro = 0;           // days until the administrator pays
    QString identificacao;
    QString finalizacaoCancelamento;
    QString documentoFiscalVinculado;
    zv::Currency valor;
    QString nomeRede;
    QString nomeCartaoSistema;
    QString TipoPagamentoSistema;    // "Crédito Vencimento", "Débito", "Parc. Loja" or "Parc. ADM"
    QString numeroTransacaoNSU;
    QString tipoTransacao;
    QString numeroLoteTransacao;
    QString finalizacao;
    QDate dataTransacao;
    QString horaTransacao;
    QString nomeArquivoRetorno;
    int numeroParcelas = 0;
    int tpIntegra = 0;               // 1 card-terminal protocol, 2 typed from a POS machine
    QString CNPJ;
    QString tBand;
    QString cAut;
    QList<TParcelaPgto> parcelas;

    bool isConfirmado() const { return confirmado; }
    void setConfirmado(bool v) { confirmado = v; }

    // Appends numParcelas receivable instalments (values, fees and due dates moved to working days)
    // to `parcelas`; nothing when numParcelas is 0 or less.
    void gerarParcelas(qint8 numParcelas, const QDate& dataBase);
    // dataBase + prazoCadastro·k (31·k without a term), each moved forward to a working day.
    QList<QDate> gerarVencimentos(qint8 numParcelas, const QDate& dataBase) const;

private:
    bool confirmado = false;
};

class TPagamentoEmCartao : public TPagamento {
public:
    // A sale's document scheme keys at most seven cards.
    static constexpr int MaximoCartoes = 7;

    explicit TPagamentoEmCartao(const QSqlDatabase& conexao = {});

    QList<TCartao> cartoes;  // in the order they were authorised

    // Removes the card at `indice` (from 0) and subtracts its valor; throws zv::Erro outside the list.
    void cancelarCartao(qint8 indice);

    const QSqlDatabase& banco() const { return conexao; }
    const QString& getPastaRequisicao() const { return pastaRequisicao; }
    const QString& getPastaResposta() const { return pastaResposta; }
    const QString& getPastaRequisicaoBanese() const { return pastaRequisicaoBanese; }
    const QString& getPastaRespostaBanese() const { return pastaRespostaBanese; }

private:
    QSqlDatabase conexao;
    QString pastaRequisicao = QStringLiteral("C:\\TEF_DIAL\\Req\\");
    QString pastaResposta = QStringLiteral("C:\\TEF_DIAL\\Resp\\");
    QString pastaRequisicaoBanese = QStringLiteral("C:\\Bcard\\Req\\");
    QString pastaRespostaBanese = QStringLiteral("C:\\Bcard\\Resp\\");
};

class TTransferencia : public TPagamento {
public:
    QString tPag;
    QString participante;
    int _index = 0;  // its number, shown in the payment dialog's grid and used to remove it
    QString _conta;
};

class TPagamentoEmTransferencia : public TPagamento {
public:
    QList<TTransferencia> listaTransferencias;
    zv::Currency recebido;
    QString conta;  // the current account of the last transfer added

    // The number a new transfer gets: the largest number in the list plus one, so a number is
    // never given twice while its transfer is listed.
    int proximoIndice() const;
    // Removes the transfer with that number and subtracts its valor; answers whether one was removed.
    bool removerTransferencia(int idTransf);
};

class TPagamentoComposto : public TPagamento {
public:
    explicit TPagamentoComposto(const QSqlDatabase& conexao = {});
    TPagamentoComposto(const TPagamentoComposto&) = delete;
    TPagamentoComposto& operator=(const TPagamentoComposto&) = delete;

    zv::Currency valorDesconto;
    TPagamentoEmDinheiro dinheiro;
    TPagamentoEmCrediario crediario;
    TPagamentoEmCredito credito;
    TPagamentoEmCheque cheque;
    TPagamentoEmCartao cartao;
    TPagamentoEmTransferencia transferencia;
    bool confirmado = false;
    bool imprimirRecibo = false;
    QString cnpj_Emitente;
    QString uf_emitente;
    QString numeroDaNota;
    QString codigoDestinatario;

    const QSqlDatabase& banco() const { return conexao; }

    // Sum of the six parts' valor.
    zv::Currency montante() const;
    // Cash, customer credit, cheques (whatever their date) and transfers.
    zv::Currency valorPagoAvista() const;
    // Cash handed over less cash applied.
    zv::Currency getTrocoEmDinheiro() const;
    // valor − valorDesconto − montante: what the dialogs measure against; the confirm needs 0.
    zv::Currency restante() const;
    // montante + change: what the payment dialog shows as received.
    zv::Currency valorRecebido() const;
    // valorDesconto / (valor − valoresAcessorios) × 100 to four decimals; 0 when the divisor is 0.
    zv::Currency getDescontoPorcentagem(zv::Currency valoresAcessorios) const;
    QString getNumeroNotaFiscal() const { return {}; }

    void addPagamentoEmDinheiro(zv::Currency valor, zv::Currency trocoPara);
    void addPagamentoEmCheque(zv::Currency valor);
    void addPagamentoEmCredito(zv::Currency valor);
    void addPagamentoEmTransferencia(zv::Currency valor, const QString& contaCorrente, const QString& tPag,
                                     const QString& participante);
    // valor > 0: sets the store-credit part and generates its instalments; otherwise empties it.
    // A count outside 0 … 127 throws zv::Erro before anything changes.
    void addPagamentoEmCrediario(int codCliente, zv::Currency valor, int numParcelas, int numDiasVencimento,
                                 int codTipoCobranca, const QString& descTipoCobranca);
    void addPagamentoEmCrediario(int codCliente, zv::Currency valor, int numParcelas, const DiasVencimento& diasVenc,
                                 int codTipoCobranca, const QString& descTipoCobranca);
    // Clears the payment; the cheque list and the credit list stay; the cards only with excluirCartao.
    void excluirFormasDePagamento(bool excluirCartao);

private:
    // Sets the store-credit part's amount, count and charge type; false (the part emptied) when
    // the amount is not above zero.
    bool preparaCrediario(zv::Currency valor, int numParcelas, int codTipoCobranca, const QString& descTipoCobranca);

    QSqlDatabase conexao;
};

// The composite payment being edited (none outside a payment). Not owned: the payment dialog
// owns its payment and clears the reference when it ends it.
TPagamentoComposto* pagamentoAtual();
void definePagamentoAtual(TPagamentoComposto* pagamento);

// Makes a payment the current one for a scope and puts the previous one back at its end.
class PagamentoAtualEscopo {
public:
    explicit PagamentoAtualEscopo(TPagamentoComposto* pagamento);
    ~PagamentoAtualEscopo();
    PagamentoAtualEscopo(const PagamentoAtualEscopo&) = delete;
    PagamentoAtualEscopo& operator=(const PagamentoAtualEscopo&) = delete;

private:
    TPagamentoComposto* m_anterior;
};

} // namespace zv::vendas
