#pragma once
#include "platform/report/Dados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The receivables report without widgets: the query the print page builds from its choices (every
// value bound), the rows read with their computed columns, and the spreadsheet export.
namespace zv::receber {

// The print page's choices ("Imprime Dad&os" of the receivables screen).
struct FiltroRelReceber {
    enum Tipo { Ambas = 0, AReceber = 1, Recebidas = 2, PorConta = 3, Parcial = 4 };
    enum Filtro { Nenhum = 0, Devedor, Cartao, CentroCusto, TipoCliente, Observacao, Cobranca, Vendedor, Banco };
    enum Grupo { PorData = 0, PorDevedor, PorCentroCusto, PorVendedor };
    enum Data { Vencimento = 0, Emissao, Pagamento };

    int tipo = AReceber;     // RgTipo
    int filtro = Nenhum;     // RgFiltro
    QVariant codigo;         // EdtNome: the chosen code (null: "(Todos)" of the cards)
    QString texto;           // CbxNome's text (the observation typed, with the user's "%")
    int agrupamento = PorData; // RGRelatorio
    int data = Vencimento;   // RGOrdem
    QDate inicial, final;
    QList<int> centrosCusto; // chosen with "Selecionar Centros de Custos"; empty: all
    bool somenteCreditos = false; // "&Listar somente os créditos do cliente"
    bool comCartao = true;        // "com cartão" (filter 0 only)
};

struct SqlRelatorio {
    QString sql;
    QVariantMap valores; // name without ":" → value
};

// The SELECT of one half of an accounts report query, with the columns leRelReceber reads:
// instalments (Parcela A) of documents (Lancto L) whose cost type (TpLancto T) is of kind
// `tipoCusto` ("C" receivables, "D" payables), the person (Pessoa P) joined on `pessoa`
// ("L.cdPessoa" or the card "L.cdConvenio") with its legal and natural person rows; `juncao` adds
// joins. It ends in the WHERE of the kind, to which callers append " AND …".
QString selecaoRelContas(const QString& pessoa, const QString& tipoCusto, const QString& juncao = {});

// One item of the filter value's combo: the text shown and the code it stands for (null for
// "(Todos)").
struct ItemFiltroRel {
    QString texto;
    QVariant codigo;
};
// The items of a filter kind (FiltroRelReceber::Filtro): debtors and salesmen "name | code", cards
// (kind "T" with "(Todos)" last, or "Y" without it when the card option is off), cost centres,
// customer types and collection types by description, the banks of active accounts "code - name"
// with "200 - COFRE" last; none for the observation (typed).
QList<ItemFiltroRel> itensFiltroRel(const QSqlDatabase& db, int filtro, bool cartaoAtivo);

// The report query of the print page (kinds "0"): the customers' instalments and, with filter 0 and
// "com cartão", united with them the instalments owed by cards. Ordered by the date kind and grouping.
SqlRelatorio montaConsultaRelReceber(const FiltroRelReceber& f);

// The open instalments of one customer for the customer-credit print (kind "2"): store credits
// ("Y") or, with `limiteCredito`, the other documents; by name and due date.
SqlRelatorio montaConsultaCreditoCliente(int cdCliente, bool limiteCredito);

// Runs a report query and adds the computed columns: `Parcela` (number "/" count), `Diferenca`
// (days from the due date to the payment date, or to `dataBase` while unpaid), `vlVencido` and
// `vlAVencer` (the balance by the due date against `dataBase`), `CPF/CNPJ` (the document + " .")
// and `Razao` (the company name, else the name).
zv::rel::Dados leRelReceber(const QSqlDatabase& db, const SqlRelatorio& consulta, const QDate& dataBase);

// The customer's cheques as the customer-credit print's header shows them: to clear (status "A",
// and "T" whose clearing date is still ahead of `hoje`) and returned (status "D").
struct ChequesCliente {
    double aCompensar = 0;
    double devolvidos = 0;
};
ChequesCliente chequesCliente(const QSqlDatabase& db, int cdCliente, const QDate& hoje);

// The spreadsheet export of the report rows: the header in row 1 (the visible columns `Código`,
// `Nome`, `Lançamento`, `Documento`, `Parcela`, `Valor`, `vlAmortizado`, `Saldo`, `dtVencimento`,
// `dtPagamento`, `vlDesconto`, `CPF/CNPJ`, `dsObservacao`), one row per record from row 2, dates
// as text after a blank and the instalment with a period appended (so they stay texts), and under
// the last record the sums of F, G, H and K as formulas (none without records: the titles alone).
// Written to `arquivo`.
void exportaRelReceber(const zv::rel::Dados& dados, const QString& arquivo);
// The columns the export writes, in order.
QStringList colunasExportacaoReceber();

} // namespace zv::receber
