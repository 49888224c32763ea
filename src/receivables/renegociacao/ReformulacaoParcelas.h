#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The renegotiation of instalments without widgets: the person lists, the listing of a person's
// open instalments, the selected rows, the building of the new schedule and its checks on saving.
namespace zv::receber {

// "Reformular financeiro do:" receivables (0) or payables (1).
enum class ModoReformulacao { Receber = 0, Pagar = 1 };
// "Filtrar por data de" the launch's issue date (0) or the instalment's due date (1).
enum class FiltroDataReformulacao { Emissao = 0, Vencimento = 1 };

struct PessoaReformulacao {
    QString nmPessoa;
    int cdPessoa = 0;
};
// Customers (kind "C") in receivables mode; in payables mode every person not a customer when
// `todasNaoClientes` (the installation's Campo_14 is "1"), else the kinds "D", "T", "P", "F", "I".
// By name.
QList<PessoaReformulacao> pessoasReformulacao(const QSqlDatabase& db, ModoReformulacao modo, bool todasNaoClientes);

// A listed open instalment.
struct ParcelaReformulavel {
    QString Pedido;          // launch number
    QDate dtEmissao;
    QString dslancamento_1;  // invoice number of the launch
    QString dsStatus;
    QString dsDocumento;
    QDate Vencimento;
    int Parcela = 0;
    zv::Currency Valor;      // vlValor + vlAcrescimo
    zv::Currency Saldo;      // the open balance (four decimals)
    QVariant cdComissao;
};

struct FiltroReformulacao {
    int cdPessoa = 0;
    ModoReformulacao modo = ModoReformulacao::Receber;
    FiltroDataReformulacao data = FiltroDataReformulacao::Emissao;
    QDate inicio, fim;       // both included
    QStringList excluidos;   // launch numbers already selected
};
// The open instalments of the person: receivables of kinds "E", "F", "B" not yet paid, or payables
// of kinds "C", "D", "A"; of launches neither cancelled nor of a card; balance above zero; by
// launch number and instalment. Every value bound.
QList<ParcelaReformulavel> parcelasReformulaveis(const QSqlDatabase& db, const FiltroReformulacao& f);

// A row of the selection ("2 - Parcelas a serem Reformuladas").
struct LinhaSelecao {
    QString pedido;
    QDate vencimento;
    zv::Currency valor;      // two decimals, as shown
    zv::Currency saldo;      // two decimals, as shown and recorded in the letter
    QString documento;
    int parcela = 0;
    QDate emissao;
    QString notaFiscal;
    QString vendedor;
    QString flag;            // the launch's kind
    zv::Currency saldoExato; // the balance as stored, to find the instalment unchanged when saving
};
LinhaSelecao linhaSelecao(const ParcelaReformulavel& p);
// The rows of one order (every listed instalment of that launch number), in listing order.
QList<LinhaSelecao> linhasDoPedido(const QList<ParcelaReformulavel>& listagem, const QString& pedido);
// The rows whose launch number is not `pedido`.
QList<LinhaSelecao> removePedido(const QList<LinhaSelecao>& selecao, const QString& pedido);
// Sum of the selected balances (two decimals).
zv::Currency totalSelecao(const QList<LinhaSelecao>& selecao);

// A row of the new schedule ("4 - Parcelas Reformuladas").
struct LinhaNova {
    int ordinal = 0;
    QString documento;
    QDate vencimento;
    zv::Currency valor;
    QString observacao;
    QString vendedor;
};

struct ParametrosMontagem {
    int quantidade = 1;          // Edit2
    QDate primeiroVencimento;    // DT_P_Parcela
    zv::Currency primeiroValor;  // EdtValor_1 (zero: equal parts)
    zv::Currency total;          // Edit1
    int intervalo = 30;          // EdtIntervalo_1, calendar days
    QString base;                // EdtDocumento, else the first selected launch number
    bool comCobranca = false;    // a charge type is chosen: the observations are emptied
    QString vendedor;            // of the first selected row
};
// Document number of row k of n: base "/" k "." n, its last ten characters.
QString documentoReformulado(const QString& base, int k, int n);
// The new schedule; `atual` keeps its observations when no charge type is chosen. Empty when the
// quantity is 0 or less.
QList<LinhaNova> montaReformulacao(const ParametrosMontagem& p, const QList<LinhaNova>& atual = {});

// Settles the rounding cent against the total: a sum one cent above lowers the last instalment,
// one cent below raises the first. Answers whether a value changed.
bool ajustaCentavo(QList<LinhaNova>& linhas, zv::Currency total);
zv::Currency somaLinhas(const QList<LinhaNova>& linhas);
// The documents and due dates: none empty, none equal to the row above, each due date after the
// one above. The message of the first fault; none when the schedule is sound.
std::optional<QString> verificaLinhasNovas(const QList<LinhaNova>& linhas);

} // namespace zv::receber
