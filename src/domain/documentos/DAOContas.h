#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/documentos/LinhaParcela.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The header of an account document (receivable or payable) as the account screens write it.
// A null QVariant code writes SQL NULL.
struct TCabecalhoConta {
    TChaveDocumento chave;
    QDate dtEmissao;
    int nrParcelas = 0;
    zv::Currency vlValor, vlDesconto, vlAcrescimo;
    QVariant cdTipo, cdComissao, cdConvenio, cdCobranca;
    QString dsUf;
    QString dsUsuario;
    QDate dtAlteracao;
    zv::Currency nrBaseCalculoIcms, nrValorIcms, nrBaseIcmsSub, nrIcmsSub, vlvalorProd, vlIpi_Nota, vlDesPAcessorias;
    QString dsSerie;
    QString dsModelo, dsCFOP; // the invoice's model and CFOP; empty: NULL
    QDate dtSaida; // Dt_Efefiva_E_S
};

// What a payable header holds besides the account header. A null QVariant writes SQL NULL; an
// empty text writes NULL too.
struct TComplementoPagar {
    QString dsLancamento_1;  // launch of the linked freight bill
    QVariant cdPaciente;     // its carrier
    QString dsDocContabil;   // "S": sent to the accountant
    zv::Currency vlFreteConhecimento, vlFrete;
    QString dsCFOP, dsModelo;
};

// One instalment of an account document as its grid holds it.
struct TParcelaConta {
    int nrParcela = 0;
    QString dsDocumento;
    zv::Currency vlValor, vlAcrescimo, vlDesconto, vlAmortizado;
    QDate dtVencimento; // invalid: NULL
    QDate dtPagamento;  // invalid: NULL (open)
    QString dsObservacao;
};

// The Parcela row of instalment `p` of the document `chave`, its note cut to 200 characters.
TLinhaParcela linhaParcelaConta(const TChaveDocumento& chave, const TParcelaConta& p);

// The writes and small reads of the account screens over the shared documents (Lancto, Parcela,
// IteLcto, Caixa, Orcamento). Every value is bound; the writes run on the connection of the
// caller's open transaction.
class TDAOContas {
public:
    static void insereLancto(const QSqlDatabase& db, const TCabecalhoConta& c);
    // Rewrites the header's values (not its key); answers the rows changed.
    static int alteraLancto(const QSqlDatabase& db, const TCabecalhoConta& c);
    static void insereParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p);
    // Rewrites document, amounts (not the amount received), dates and note of instalment nrParcela.
    static int alteraParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p);
    // The rewrite some installations use: open instalments above a count, a settled instalment's
    // dates, note, document, increase and discount (only while it still balances), an open one.
    static int apagaAbertasAcima(const QSqlDatabase& db, const TChaveDocumento& chave, int quantidade);
    static int alteraParcelaQuitada(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p);
    // An open instalment while its amount received is still `amortizado` (what the screen read).
    static int apagaParcelaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, zv::Currency amortizado);
    static bool existeParcela(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela);
    // Whether an instalment numbered above `quantidade` has received anything (vlAmortizado > 0).
    static bool temAmortizadaAcima(const QSqlDatabase& db, const TChaveDocumento& chave, int quantidade);
    static int apagaParcelasAcima(const QSqlDatabase& db, const TChaveDocumento& chave, int quantidade);
    static int apagaParcelas(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The document's instalments that have neither a payment date nor an amount amortised (checked
    // again on a row a concurrent settlement just wrote); answers the rows deleted.
    static int apagaParcelasSemPagamento(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The whole document: its cash rows, instalments and header. Answers the header rows deleted.
    static int apagaDocumento(const QSqlDatabase& db, const TChaveDocumento& chave);
    static bool existeLancto(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Whether a receivable typed by hand ("B") with that launch, person and cost centre exists.
    static bool existeLanctoNoCentro(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipo,
                                     const QString& dsStatus);
    // Whether the document has items (it came from a sale or a receipt).
    static bool temItens(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The document's instalments as XML: one element "row" per instalment (ordered by number) under
    // "Root", one child per column that is not null, for the event log's change data.
    static QString xmlParcelas(const QSqlDatabase& db, const TChaveDocumento& chave);

    // Moves the document to another person: its header, instalments, items and cash rows, so the
    // document and what hangs on it keep one key. Answers the header rows moved (0: nothing moved).
    static int mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa);
    // Sets the card (cdConvenio) of the document whose current card is `cartaoAtual`; with a valid
    // `emissao` only when the issue date matches. Answers the rows changed.
    static int mudaConvenio(const QSqlDatabase& db, const TChaveDocumento& chave, int cartaoAtual, int novoCartao,
                            const QDate& emissao = {});
    // The linked launch (dsLancamento_1) of a document; empty when none.
    static QString lanctoVinculado(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Moves a cancelled-flag "D" consumer invoice (status "E", model "65") of `pessoaAtual` to
    // `novaPessoa` with its instalments, items and cash rows; answers the rows moved.
    static int mudaPessoaNotaConsumidor(const QSqlDatabase& db, const QString& dsLancamento, int pessoaAtual,
                                        int novaPessoa);
    // Quotes and orders: the customer of quote `nrOrcamento` (when it is `clienteAtual`'s, or any
    // customer when `clienteAtual` is null), and of the quote that names the launch as its sale.
    static int mudaClienteOrcamento(const QSqlDatabase& db, int nrOrcamento, const QVariant& clienteAtual, int novoCliente);
    static QVariant orcamentoDaVenda(const QSqlDatabase& db, const QString& dsLancamento);

    // Payable documents: the header with the freight link, accounting flag, CFOP and model.
    static void insereLanctoPagar(const QSqlDatabase& db, const TCabecalhoConta& c, const TComplementoPagar& p);
    // The change of a payable header (cost type, user, dates, freight link, accounting flag, count,
    // freight value, discount, increase; the carrier when given). Answers the rows changed.
    static int alteraLanctoPagar(const QSqlDatabase& db, const TCabecalhoConta& c, const TComplementoPagar& p);
    // alteraParcela only while the instalment's amount received is still `amortizado` (what the
    // screen read): 0 rows when it was settled meanwhile or no longer exists.
    static int alteraParcelaSemBaixaNova(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p,
                                         zv::Currency amortizado);
    // Whether an instalment numbered above `quantidade` has received anything or has a payment date.
    static bool temBaixaAcima(const QSqlDatabase& db, const TChaveDocumento& chave, int quantidade);

    // Credits from returned goods: one launch of kind "Y" with its one instalment, whose open
    // balance (sqlSaldoParcela) is the credit still to spend.
    struct TCreditoDevolucao {
        TChaveDocumento chave;   // number, person, "Y"
        QDate dtEmissao;
        int cdComissao = 0;      // the salesperson (also the instalment's document, as text)
        zv::Currency vlValor;
        int cdTipo = 2;          // 2 customer, 1 supplier
        QString dsObs;
        zv::Currency vlAmortizado; // what a new credit has already used (0)
    };
    // The launch and its instalment.
    static void insereCredito(const QSqlDatabase& db, const TCreditoDevolucao& c);
    // The credit's launch as stored while it stands (no card, not cancelled): salesperson, emission,
    // value, kind and note (an empty note for none); nullopt when there is none.
    static std::optional<TCreditoDevolucao> leCredito(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Rewrites the credit that was loaded as `original` (never the one a changed number on screen
    // names): header and instalment, not the amount used; a person other than the original's moves
    // the credit to it first. Answers the header rows changed (0: the credit no longer exists).
    static int alteraCredito(const QSqlDatabase& db, const TChaveDocumento& original, const TCreditoDevolucao& c);
    // The credit's launch with its instalment (and any cash row), so no instalment is left to come
    // back as spendable credit under a new launch of that number and person.
    static int apagaCredito(const QSqlDatabase& db, const TChaveDocumento& chave);
};
