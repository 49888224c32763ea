#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// The settlement of receivables and payables without widgets: the open instalments of one person
// as the dialog lists them, the reselection of instalments for a typed amount and the settlement
// transaction (receipt, receipt items, instalments, cash rows, customer credit, bank movement and
// event log).
namespace zv::receber {

// One listed instalment: the ten fields of its line and the instalment's own person (the real
// debtor when the list is of a card's documents).
struct LinhaBaixa {
    QString lancamento;
    QString documento;
    QDate vencimento;
    zv::Currency saldo;
    QDate emissao;
    QString vendedor; // cdComissao of the launch, may be blank
    QString status;
    zv::Currency valor, acrescimo, desconto;
    int cdPessoa = 0;
};

// The widths, in characters, of the list's ten columns: each as wide as its caption and its
// longest value, and never narrower than the list's usual width (10, and 5 for the salesman).
using LargurasBaixa = std::array<int, 10>;
LargurasBaixa largurasLista(const QList<LinhaBaixa>& linhas);
// The line of the list: the ten fields, each padded to its column's width, joined by " |".
QString textoLinha(const LinhaBaixa& l, const LargurasBaixa& larguras);
// The column captions above the lines, each starting where its column starts.
QString cabecalhoLista(const LargurasBaixa& larguras);

struct FiltroBaixa {
    bool receber = true;            // "Devedor"; false: "Credor"
    int cdPessoa = 0;               // the person (the card in card-list mode)
    bool cartao = false;            // the receivables screen lists card documents only
    bool credito = false;           // the receivables screen lists customer credits only
    bool somenteLancamento = false; // only the launch below
    QString dsLancamento;
    bool filtraVencimento = false;
    QDate vencimentoInicial, vencimentoFinal;
    bool ordemEmissao = false;      // same due date: the older issue first, then the launch
};

// The open instalments of the person (oldest due date first).
QList<LinhaBaixa> carregaParcelas(const QSqlDatabase& db, const FiltroBaixa& f);
// The open instalments of one launch of the same person, selected as the list is, due up to 1000
// days after the settlement date.
QList<LinhaBaixa> parcelasDoLancamento(const QSqlDatabase& db, const FiltroBaixa& f, const QString& lancamento,
                                       const QDate& dtBaixa);
// The launch number typed for the single-launch list: at most 20 characters, without . , - / \.
QString limpaNumeroLancamento(const QString& texto);
// The person's open customer credit (what the settlement can consume of it).
zv::Currency creditoDisponivel(int cdPessoa);

// How the account box writes the active accounts of one bank line: "account number [| account
// code] | description [| credit account]".
struct FormatoLinhaConta {
    bool comCodigo = true;          // the account code after the number
    bool comContaCredito = false;   // the credit account last
    bool daAgencia = true;          // only the accounts of the line's agency, not every one of the bank
    bool semNomeSeEmBranco = false; // "Nenhuma descrição encontrada" for a blank description too, not only a missing one
};

// The list of the bank box (number | name | agency) and of the account box of one bank line,
// active accounts only.
QStringList linhasBancos(const QSqlDatabase& db);
QStringList linhasContas(const QSqlDatabase& db, const QString& linhaBanco, const FormatoLinhaConta& formato = {});
// The branch whose person signs the cheques the company issues; null when there is none.
QVariant pessoaFilial(const QSqlDatabase& db);

// The reselection of instalments for a typed amount.
struct Reselecao {
    QList<bool> marcadas;
    int cont = 0;       // 1: one instalment stays ticked and the amount pays part of it
    int parcSel = 0;
    zv::Currency soma;  // the selection value shown afterwards
};
Reselecao reseleciona(const QList<LinhaBaixa>& linhas, const QList<bool>& marcadas, zv::Currency valor);

struct MeiosBaixa {
    zv::Currency dinheiro, chequeVista, chequePrazo, deposito, credito, cartao, boleto, transferencia, pix;
    zv::Currency soma() const;
    zv::Currency bancarios() const { return boleto + deposito + transferencia + pix; }
    zv::Currency cheques() const { return chequeVista + chequePrazo; }
};

struct PedidoEfetivacao {
    bool receber = true;
    int cdPessoa = 0;        // the dialog's person (the card in card-list mode)
    QString nmPessoa;
    bool cartao = false;     // card-list mode
    QList<LinhaBaixa> linhas;
    QList<bool> marcadas;
    int cont = 0;
    zv::Currency valorBaixa, acrescimo, valorSelecao;
    bool modoDesconto = false;
    MeiosBaixa meios;
    QString nrConta, cdConta; // the chosen account (empty: none)
    QDate dtBaixa;
    QString observacao;
    int operador = 0;
    QVariant turno;
    bool usaCredito = false; // the store's credit setting allows consuming customer credit
};

struct ResultadoEfetivacao {
    QString nrRecibo;
    QString dsLancamento;
    QString dsStatus;
    QString obsQuitacaoParcial;
    zv::Currency totalSelecao;
};

// The discount of each ticked instalment in discount mode: the difference between the ticked
// balances and the selection value, shared in proportion to the balances, each rounded to two
// decimals and the rounding remainder on the last, so the amounts amortised add up to the
// selection value.
QList<zv::Currency> repartoDesconto(const QList<zv::Currency>& saldos, zv::Currency valorSelecao);

// The settlement's numbers, checked before its transaction (zv::Erro naming the field, nothing
// written): the amounts typed of their sign and within one entry's limit, the amount typed not below
// the selection value, what the instalments receive adding up to the amount typed and the means of
// payment to it plus the addition. Answers the partial amount: the amount typed beyond the selection.
zv::Currency verificaBaixa(const PedidoEfetivacao& p, const QList<zv::Currency>& saldos, const QList<zv::Currency>& descontos);

// Runs the settlement in one transaction. Every instalment is written only while it is still open
// with the balance listed: when another workstation settled or changed one meanwhile, or the
// customer credit falls short, nothing is written and zv::Erro tells why.
ResultadoEfetivacao efetuaBaixa(const QSqlDatabase& db, const PedidoEfetivacao& p);

} // namespace zv::receber
