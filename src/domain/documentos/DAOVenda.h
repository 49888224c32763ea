#pragma once
#include <optional>
#include "domain/documentos/DAOContas.h"
#include "domain/produtos/DAOLote.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The header of a sale or other outgoing (Lancto), as the sale save writes it. A null QVariant
// writes SQL NULL.
struct TLanctoVenda {
    TChaveDocumento chave;
    int cdComissao = 0;
    QDate dtEmissao;
    int nrParcelas = 0;
    zv::Currency vlValor, vlDesconto, vlAcrescimo;
    QString dsUf;
    int cdTipo = 0;
    zv::Currency vlComissao;
    QVariant cdConvenio, cdCobranca, cdTipoCartao, dsCFOP;
    QString dsFlag;
    QString dsObs;
    QString IND_PGTO;
    int nrReciboCredito = 0; // the receipt that spent the customer's credit for the sale, 0 none
};

// The launch of a card the sale launch does not carry (status "B", issuer "P").
struct TLanctoCartaoVenda {
    TChaveDocumento chave;
    int cdTipo = 0;
    QDate dtEmissao;
    int nrParcelas = 0;
    QString dsUf;
    int cdComissao = 0;
    int cdConvenio = 0;
    QVariant cdTipoCartao;
};

// One item line of an outgoing (IteLcto).
struct TItemVenda {
    QString cdIteLcto;
    int cdProduto = 0;
    double nrQtd = 0;
    double vlUnitario = 0, vlUnitario_Desc = 0, vlUnitario_Bruto = 0;
    QString nrLote;
    QString dsValidade;
    QVariant dsCFOP;          // null: NULL
    double vlCompra = 0, nrCustoAquisicao = 0, nrCustoVenda = 0;
    QVariant nrvalorDesconto; // the spread ratio as text, or null
    int fl_Estoque = 1;
    std::optional<double> nrQtdReal_Anterior; // the product's stock before the sale moved it
};

// One cash-register row of an outgoing (Caixa).
struct TCaixaVenda {
    TChaveDocumento chave;
    int cdOperador = 0;       // cdPessoa_1
    QDate dtData;
    int nrRecibo = 0;         // 0 or less: no receipt
    zv::Currency vlValor;
    QString dsDeb_Cred;
    QString dsExtenso;
    QString dsCaixa;
    QVariant cdTurno;
    QString cd_Caixa = QStringLiteral("1");
    QString dstPag;           // empty: NULL
    QVariant cdParticipante;  // null: NULL
};

// One credit document spent by a sale: its launch and document, and how much of it.
struct TCreditoGasto {
    QString dsLancamento;
    QString dsDocumento;
    zv::Currency valor;
};

// The writes of the sale save over the shared documents (Lancto, IteLcto, Parcela, Caixa, Recibo,
// IteRecibo, Orcamento, IteLote). Every value is bound; each runs on the connection of the caller's
// open transaction, so the whole sale commits or rolls back together.
class TDAOVenda {
public:
    static void insereLancto(const QSqlDatabase& db, const TLanctoVenda& l);
    static void insereLanctoCartao(const QSqlDatabase& db, const TLanctoCartaoVenda& l);
    // The items of a launch, one prepared statement for all.
    static void insereItens(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TItemVenda>& itens);
    // The instalments of one launch, in list order.
    static void insereParcelas(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TParcelaConta>& parcelas);
    // Cash rows in list order; dtEfetiva is the server's current moment.
    static void insereCaixas(const QSqlDatabase& db, const QList<TCaixaVenda>& caixas);
    // A receipt (INSERT … RETURNING); answers its number.
    static int insereRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, int cdVendedor,
                            zv::Currency vlValor, const QVariant& dsObs = {});
    // The line of receipt `nrRecibo` that pays instalment `dsDocumento` of launch `chave`.
    static void insereItemRecibo(const QSqlDatabase& db, int nrRecibo, const TChaveDocumento& chave,
                                 const QString& dsDocumento, zv::Currency vlPagamento, const QDate& dtEmissaoDoc,
                                 const QDate& dtVencimentoDoc, zv::Currency vlValorParcela);
    // Lowers the balance of a batch's adjustment row (launch '', person -1) by the quantity, for
    // each (product, batch, quantity).
    using BaixaLote = TBaixaLote;
    static void baixaLotes(const QSqlDatabase& db, const QList<BaixaLote>& baixas);
    // Closes an open pre-sale with its sale: dsImpresso "S", `dtEntrega` (the server's date), the
    // sale's number, in-use mark released. Only a pre-sale not yet closed ("S") is touched, so two
    // workstations cannot both sell it: answers whether it was closed now.
    static bool fechaPrevenda(const QSqlDatabase& db, int nrOrcamento, const QString& dsLancamento, const QDate& dtEntrega);

    // Spends the chosen credit documents (status "Y") of a customer: under the customer's credit lock
    // each document's balance is read again; when one falls short of what is spent from it, nothing
    // is written and zv::Erro "Crédito insuficiente. Valor de crédito disponível : R$ <balance of the
    // chosen documents>" is raised. Otherwise one Recibo of `valor` (the customer, `data`, the
    // salesman, empty note) and per document an IteRecibo and the amortisation (paid on `data` once
    // used up). Answers the receipt number (0 when nothing is spent).
    static int baixaCreditosEscolhidos(const QSqlDatabase& db, int cdPessoa, const QList<TCreditoGasto>& creditos,
                                       zv::Currency valor, int cdVendedor, const QDate& data);
};

// Reads and writes of the reversal of a saved sale (zv::vendas::EstornoSaida): each undoes one
// write of the save above, on the connection of the caller's open transaction, values bound.
class TDAOVendaEstorno {
public:
    // One item row of a launch as the save's stock step read it.
    struct Item {
        int cdProduto = 0;
        double nrQtd = 0;
        QString nrLote;
        int fl_Estoque = 1;
    };
    static bool existeLancto(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The sale's working date (its cash rows' date, else the launch's emission).
    static QDate emissao(const QSqlDatabase& db, const TChaveDocumento& chave);
    static QList<Item> itens(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The receipts the launch's cash rows name: the sale's at-sight receipt and those of the
    // settlements of its instalments since, whose cash rows carry the launch too.
    static QList<int> recibos(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Only the receipts the sale's own save wrote (its cash rows other than a settlement's).
    static QList<int> recibosDaVenda(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The credit part of the sale's own cash rows ("Credito"; a settlement's are not the sale's),
    // zero without one.
    static zv::Currency creditoGasto(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The receipt that spent the customer's credit for the sale: the one the sale launch names
    // (nrReciboCredito), 0 when it names none. A sale saved before launches kept that link (null)
    // falls back to the receipt written in its transaction just before its at-sight receipt (a
    // smaller number), on the sale's date, of the credit part, with an empty note and items on
    // credit documents ("Y") only, that no other launch names.
    static int reciboDoCredito(const QSqlDatabase& db, const TChaveDocumento& venda, const QDate& data, zv::Currency valor,
                               int antesDe);
    // Gives back to its credit documents what a credit receipt spent and deletes the receipt, under
    // the person's credit lock. The receipt's deletion is the claim: a receipt already gone (undone
    // by another station or another path) gives nothing back again. A line whose credit cannot take
    // it back refuses it all (TDAOParcela::devolveCreditoDoRecibo): the receipt is never deleted
    // without its amount given back.
    static void devolveCredito(const QSqlDatabase& db, int cdPessoa, int nrRecibo);
    // The launches of the cards the sale launch does not carry (status "B", issuer "P", the sale's
    // date, its number with up to four leading zeros, under the customer or a card's person).
    static QList<TChaveDocumento> lanctosCartao(const QSqlDatabase& db, const TChaveDocumento& venda, const QDate& data);
    // Whether an instalment of the launches was settled by anything but the sale's own receipts.
    static bool temParcelaRecebida(const QSqlDatabase& db, const QList<TChaveDocumento>& chaves, const QList<int>& recibosDaVenda);
    // The bank movements of the sale's transfers (number, history, receipt).
    static QList<qint64> movimentosBanco(const QSqlDatabase& db, const QString& dsLancamento, const QList<int>& recibos);
    // Deletes receipts with their items.
    static void excluiRecibos(const QSqlDatabase& db, const QList<int>& recibos);
    // Deletes a launch with its items, instalments and cash rows.
    static void excluiLancamento(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Opens again the pre-sale a sale closed (dsImpresso "N", no delivery date; dsLancamento_1 keeps
    // the launch number, which the next sale of the pre-sale overwrites), only while
    // no sale screen holds it: 1 reopened, 0 no pre-sale closed by that launch, -1 held elsewhere.
    static int reabrePrevenda(const QSqlDatabase& db, int nrOrcamento, const QString& dsLancamento);
};
