#pragma once
#include <vector>
#include "receivables/contas/ModeloContas.h"
#include "platform/core/Currency.h"
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The receivables list: one row per instalment of the receivable documents (cost centre of kind
// "C", not cancelled), built from the list page's filters with every value bound. Balances by
// the one balance rule (zv::dominio::sqlSaldoParcela).
namespace zv::receber {

// Search orders of the list (positions of CbxOrdem).
enum OrdemReceber {
    oTodos = 0, oCliente, oCodigo, oLancamento, oDocumento, oVencimento, oEmissao, oObservacao, oBoleto, oApelido, oSaldo
};
// State filter (positions of RadioGroup1).
enum SituacaoReceber { sNenhum = 0, sAReceber, sParcial, sRecebidas };

struct FiltroReceber {
    bool cartao = false;  // card documents, listed under the card
    bool credito = false; // customer credits ("Y") only; otherwise every other kind
    QVariant cdCusto;     // cost centre; null: all
    int situacao = sAReceber;
    int ordem = oCliente;
    QVariant cdPessoa;    // debtor (or card); null: every debtor
    QString pesquisa;     // free search text (orders 3, 4, 7 to 10)
    QDate inicial, final; // the date range (due dates; issue dates for the order "Emissão")
};

using SqlReceber = zv::contas::SqlContas;

// Whether the filters name a search: a text, a debtor, "every debtor" or the order "Vencimento".
// Without one the list keeps its rows.
bool temCriterio(const FiltroReceber& f, bool todosDevedores);

// The list: the shown columns and the row's keys (cdPessoa, Status, cdConvenio, cdPessoaParcela).
SqlReceber montaConsultaReceber(const FiltroReceber& f);

// What the whole list adds up to, whatever part of it is loaded: its rows, the sum of the
// balances and of the values (value plus addition), each by one aggregate over the same filters.
struct TotaisReceber {
    qint64 linhas = 0;
    zv::Currency saldo;
    zv::Currency valor;
};
SqlReceber montaTotaisReceber(const FiltroReceber& f);
TotaisReceber totaisReceber(const QSqlDatabase& db, const FiltroReceber& f);

// The document's own fields the data page shows (cost centre, dates, totals, taxes, who changed it)
// and its stamp "nrVersao" (TDAOLancto::versao), in one read, by the list row's launch, the
// document's person (cdPessoaParcela) and status; empty when gone.
QSqlRecord documentoReceber(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus);

// The columns the grid shows, in their designed order, and their headings.
QStringList colunasVisiveisReceber();
QString tituloColunaReceber(const QString& campo);
// A result column's field name as the layout file records it (the engines differ in its case).
QString campoColunaReceber(const QString& campo);

// The list's model: amounts "0,00", dates "dd/MM/yyyy", and each row's colour by its state:
// green settled, red overdue, blue due today (the workstation's date), black otherwise; the current
// row in bold.
class ModeloReceber : public zv::contas::ModeloContas {
public:
    using ModeloContas::ModeloContas;
    // Runs the list on the connection, its first page; throws zv::db::ErroBanco on failure.
    void carrega(const QSqlDatabase& db, const FiltroReceber& f);
    QVariant data(const QModelIndex& idx, int role = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // The grid's current row, drawn in bold (-1: none).
    void defineLinhaAtual(int linha);

protected:
    void colunasCarregadas() override;

private:
    std::vector<int> m_tipos; // per result column: how its values show (-1: as read)
    int m_linhaAtual = -1;
};

} // namespace zv::receber
