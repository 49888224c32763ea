#pragma once
#include "receivables/contas/ModeloContas.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The payables list: one row per instalment of the payable documents (cost type of kind "D"),
// built from the list page's choices with every value bound. With the card listing it unites the
// card administrators' own payables with the card payables listed under their administrator; each
// search mode restricts both parts alike. Balances by the one balance rule
// (zv::dominio::sqlSaldoParcela); the list orders only by a field the grid shows.
namespace zv::pagar {

// Search modes (positions of CbxOrdem).
enum OrdemPagar {
    opTodos = 0, opNome, opCodigo, opLancamento, opDocumento, opVencimento, opEmissao, opObservacao, opBoleto, opPagamento
};
// Status filter (positions of RadioGroup1).
enum SituacaoPagar { spTodas = 0, spAPagar, spParcial, spPagas };

struct FiltroPagar {
    bool cartao = false;   // "&Listar somente cartão de crédito"
    bool credito = false;  // "Somente crédito dos fornecedores": credits ("Y") only; otherwise none
    QVariant cdCusto;      // cost centre; null: "(Todos)"
    int situacao = spAPagar;
    int ordem = opNome;
    bool todosCredores = false; // the creditor combo reads "(Todos)"
    QString codigo;        // the creditor code edit (EdtCdCodigo) as typed
    QString pesquisa;      // the search text (EdtPesquisa)
    QDate inicial, final;  // DtPesquisa1, DtPesquisa2
    QString campoOrdem;    // field of the clicked grid title; empty: the mode's own order
};

using SqlPagar = zv::contas::SqlContas;

// Whether a refresh runs: a search text, a creditor text or a code, or the modes "Vencimento" and
// "Pagamento". Without one the grid keeps its rows.
bool temCriterioPagar(const QString& pesquisa, const QString& textoCredor, const QString& codigo, int ordem);

SqlPagar montaConsultaPagar(const FiltroPagar& f);

// The grid's columns in their designed order (field names, which are also their titles).
QStringList colunasGradePagar();
// Whether the list may be ordered by the field (only the grid's columns).
bool campoOrdenavelPagar(const QString& campo);
// The message for a title that cannot order the list.
QString mensagemCampoNaoOrdenavel();

// The list's model: amounts "0,00", dates "dd/MM/yyyy", each row's colour by its state (green
// settled, red overdue, blue due today, black otherwise; the workstation's date).
class ModeloListaPagar : public zv::contas::ModeloContas {
public:
    using ModeloContas::ModeloContas;
    // Runs the list on the connection; throws zv::db::ErroBanco on failure.
    void carrega(const QSqlDatabase& db, const FiltroPagar& f);
    QVariant data(const QModelIndex& idx, int role = Qt::DisplayRole) const override;
    // The titles are the grid's field names, as written (not as the engine cases them).
    QVariant headerData(int secao, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // The grid's field name of a result column (the engines differ in the case of the names).
    QString campoColuna(int coluna) const;
    // The row of a document key, -1 when it is not listed.
    int localiza(const QString& lancamento, int codPessoa, const QString& status) const;
    // The sum the list page shows: `Valor` for "Todas" and "Pagas", `Saldo` otherwise.
    zv::Currency total(int situacao) const;
};

} // namespace zv::pagar
