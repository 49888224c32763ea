/*
 * Builds the SQL of the payables list from a filter and presents its rows to the grid.
 * montaConsultaPagar joins a common SELECT with the filter's conditions, as one query for the
 * plain list or a union of two for the card listing, wraps the result and adds the order. Values
 * typed by the user travel as named parameters beside the text. ModeloListaPagar runs that SQL,
 * then formats, totals and searches the rows by result column name. One table of grid columns
 * governs formatting, header names and which fields may order the list, so the SELECT's aliases
 * must agree with it.
 */
#include "payables/pagar/ConsultaPagar.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Relogio.h"
#include "receivables/contas/ParcelasConta.h"

#include <QSqlRecord>

namespace zv::pagar {

namespace {

// Decides how data() shows a column: Dinheiro with two decimals and right-aligned, Data as
// dd/MM/yyyy, Texto as it comes.
enum class TipoColunaPagar { Texto, Dinheiro, Data };

// campo must equal an alias of selectPagar; some contain accents, which is why it is read as UTF-8
// wherever it is used.
struct ColunaPagar {
    const char* campo;
    TipoColunaPagar tipo;
};

// The grid's columns, bound to the result's names (the titles are the names themselves).
const ColunaPagar kGradePagar[] = {
    {"Lançamento", TipoColunaPagar::Texto},     {"Documento", TipoColunaPagar::Texto},
    {"cdPessoa", TipoColunaPagar::Texto},       {"Credor", TipoColunaPagar::Texto},
    {"Vencimento", TipoColunaPagar::Data},      {"Pagamento", TipoColunaPagar::Data},
    {"Saldo", TipoColunaPagar::Dinheiro},       {"Amortizado", TipoColunaPagar::Dinheiro},
    {"Valor", TipoColunaPagar::Dinheiro},       {"Parcela", TipoColunaPagar::Texto},
    {"dsLancamento_1", TipoColunaPagar::Texto}, {"cdPaciente", TipoColunaPagar::Texto},
    {"Emissão", TipoColunaPagar::Data},         {"cdTipo", TipoColunaPagar::Texto},
    {"dsDocContabil", TipoColunaPagar::Texto},
};

// Ignores case, so a result name spelled with other capitals still finds its entry. Null means
// that the grid does not declare the field; the pointer otherwise refers to the static table and
// stays valid.
const ColunaPagar* colunaGradePagar(const QString& campo)
{
    for (const ColunaPagar& c : kGradePagar)
        if (QString::fromUtf8(c.campo).compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// One SELECT of the list. `pessoa` is the person shown (cdPessoa), `codPessoa` the document's own.
QString selectPagar(const QString& pessoa, const QString& codPessoa, const QString& origem)
{
    // Both halves of the card union come from this text, which keeps their columns equal in number
    // and order as a union requires. Valor already includes the increase and Amortizado the
    // discount: 100 with an increase of 5 is listed as 105. The origin is appended after the
    // placeholders are filled, so its own text is not searched for them.
    return QStringLiteral(
               "SELECT A.dsLancamento AS Lançamento, A.dsDocumento AS Documento, %1 AS cdPessoa,"
               " P.nmPessoa AS Credor, A.dtVencimento AS Vencimento, A.dtPagamento AS Pagamento, %3 AS Saldo,"
               " COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0) AS Amortizado,"
               " COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0) AS Valor, A.nrParcelas AS Parcela,"
               " L.dsLancamento_1 AS dsLancamento_1, L.cdPaciente AS cdPaciente, L.dtEmissao AS Emissão,"
               " T.cdTipo AS cdTipo, L.dsDocContabil AS dsDocContabil, L.dsLancamento AS dslancamento,"
               " %2 AS codPessoa, L.dsStatus AS Status, L.vlAcrescimo AS Acréscimo, L.vlDesconto AS Desconto,"
               " L.dsUsuario AS dsUsuario, L.dtAlteracao AS dtAlteracao, L.vlValor AS Valor_Lancto,"
               " L.Dt_Efefiva_E_S AS dtEfetiva, L.vlFreteConhecimento AS vlFreteConhecimento,"
               " A.dsObservacao AS dsObservacao, L.cdComissao AS cdComissao, L.nrParcelas AS QtdParcelas,"
               " L.dsCFOP AS dsCFOP, L.nrBaseCalculoIcms AS nrBaseCalculoIcms, L.nrValorIcms AS nrValorIcms,"
               " L.nrBaseIcmsSub AS nrBaseIcmsSub, L.nrIcmsSub AS nrIcmsSub, L.vlFrete AS vlFrete, L.nrFrete AS nrFrete,"
               " L.vlvalorProd AS vlvalorProd, L.dsSerie AS dsSerie, L.dsModelo AS dsModelo, L.vlIpi_Nota AS vlIpi_Nota,"
               " A.vlAcrescimo AS vlAcrescimo, A.vlDesconto AS vlDesconto, T.dsCusto AS Cent_Custo,"
               " L.vlDesPAcessorias AS vlDesPAcessorias, A.dsBoleto AS dsBoleto")
               .arg(pessoa, codPessoa, zv::dominio::sqlSaldoParcela(QStringLiteral("A"))) +
           origem;
}

// An instalment belongs to its document by launch number, person and status together; joining on
// fewer would mix documents that share a number. The text ends without a WHERE, so the callers can
// add further joins first.
const QString kJuntaParcela = QStringLiteral(
    " FROM Parcela A"
    " INNER JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa AND L.dsStatus = A.dsStatus"
    " INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo");

// The conditions every part of the list shares: credits, cost centre, status, the mode's own
// condition and its period. `sufixo` keeps each part's parameters apart; `colunaCartao` is the
// column of the card administrator in the card listing (empty in the plain list).
void condicoesPagar(const FiltroPagar& f, const QString& sufixo, const QString& colunaCartao, SqlPagar& r)
{
    // Stores the value under the suffixed name and returns the placeholder for the SQL, so text
    // and binding cannot drift apart: with suffix "1", INICIAL becomes :INICIAL1.
    auto param = [&](const char* nome, const QVariant& valor) {
        const QString n = QString::fromLatin1(nome) + sufixo;
        r.valores.insert(n, valor);
        return QLatin1Char(':') + n;
    };
    auto pessoa = [&](const QString& coluna) {
        bool ok = false;
        const int codigo = f.codigo.trimmed().toInt(&ok);
        // A code that is not a number names nobody.
        r.sql += ok ? QStringLiteral(" AND %1 = %2").arg(coluna, param("CREDOR", codigo)) : QStringLiteral(" AND 1 = 0");
    };
    // The launch and document modes take the text as the pattern the user typed (the launch mode
    // starts the box with "%"); the observation mode the notes beginning with the text.
    auto busca = [&](const QString& coluna, zv::db::Busca modo) {
        // The helper returns the condition, the parameter's name and its value; all three must be
        // taken over together.
        const auto filtro = zv::db::filtroTexto(coluna, QStringLiteral("PESQUISA") + sufixo, f.pesquisa, modo);
        r.valores.insert(filtro.parametro, filtro.valor);
        r.sql += QStringLiteral(" AND ") + filtro.sql;
    };
    // Both ends are included. A row whose date is null satisfies neither comparison and drops out,
    // so a list by payment period leaves out instalments without a payment date.
    auto periodo = [&](const QString& coluna) {
        r.sql += QStringLiteral(" AND %1 >= %2 AND %1 <= %3")
                     .arg(coluna, param("INICIAL", f.inicial), param("FINAL", f.final));
    };
    const bool cartao = !colunaCartao.isEmpty();
    const QString codigo = f.codigo.trimmed();
    const QString texto = f.pesquisa.trimmed();

    // Plain list only: the chosen creditor narrows whatever mode is active. In the card listing
    // the person is filtered solely by the name and code modes below.
    if (!cartao && !f.todosCredores && !codigo.isEmpty())
        pessoa(QStringLiteral("L.cdPessoa"));
    r.sql += f.credito ? QStringLiteral(" AND L.dsStatus = 'Y'") : QStringLiteral(" AND L.dsStatus <> 'Y'");
    // A null cost centre means no restriction.
    if (!f.cdCusto.isNull())
        r.sql += QStringLiteral(" AND T.cdTipo = ") + param("CUSTO", f.cdCusto.toInt());

    // The same expression the SELECT shows as Saldo, so filter and displayed balance agree.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    // An instalment with a balance of 60 and 40 already amortised appears under both spAPagar and
    // spParcial; with nothing amortised or discounted it appears only under spAPagar. spPagas
    // wants a balance of exactly zero, and any other situation adds no condition.
    switch (f.situacao) {
    case spAPagar: r.sql += QStringLiteral(" AND %1 > 0").arg(saldo); break;
    case spParcial:
        r.sql += QStringLiteral(" AND %1 > 0 AND COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0) > 0").arg(saldo);
        break;
    case spPagas: r.sql += QStringLiteral(" AND %1 = 0").arg(saldo); break;
    default: break;
    }

    switch (f.ordem) {
    // The plain list has already handled the creditor above. In the card listing the code is
    // compared with the administrator's column, and an empty code is not a number, so it lists
    // nothing.
    case opNome:
        if (cartao)
            pessoa(colunaCartao);
        break;
    case opCodigo:
        // In the plain list this can repeat the creditor condition added above; the parameter then
        // has the same name and value, so the result does not change.
        if (!codigo.isEmpty())
            pessoa(QStringLiteral("P.cdPessoa"));
        break;
    case opLancamento:
        // The card listing compares even an emptied text: nothing matches an empty pattern.
        if (cartao || !texto.isEmpty())
            busca(QStringLiteral("L.dsLancamento"), zv::db::Busca::Padrao);
        break;
    case opDocumento:
        if (!texto.isEmpty())
            busca(QStringLiteral("A.dsDocumento"), zv::db::Busca::Padrao);
        break;
    case opEmissao: periodo(QStringLiteral("L.dtEmissao")); break;
    case opObservacao:
        if (!texto.isEmpty())
            busca(QStringLiteral("A.dsObservacao"), zv::db::Busca::ComecaCom);
        break;
    // The period on Dt_Efefiva_E_S applies even when no text was typed.
    case opBoleto:
        if (!texto.isEmpty())
            busca(QStringLiteral("A.dsBoleto"), zv::db::Busca::Padrao);
        periodo(QStringLiteral("L.Dt_Efefiva_E_S"));
        break;
    default: break;
    }
    // Gives every mode exactly one period: the issue and boleto modes added theirs in the switch,
    // payment mode uses the payment date and the rest the due date. A new mode with its own date
    // has to be excluded here, or the due date would restrict it as well.
    if (f.ordem == opPagamento)
        periodo(QStringLiteral("A.dtPagamento"));
    else if (f.ordem != opEmissao && f.ordem != opBoleto)
        periodo(QStringLiteral("A.dtVencimento"));
}

// Order used when no grid column was chosen. The names are result aliases, not table columns,
// because the clause is applied outside the wrapped query. The trailing fields settle ties; modes
// without a case of their own follow the due date.
QString ordemPadraoPagar(const FiltroPagar& f)
{
    switch (f.ordem) {
    case opNome:
    case opCodigo: return QStringLiteral(" ORDER BY zv_ordem(Credor), cdPessoa, Vencimento NULLS FIRST, Documento");
    case opLancamento: return QStringLiteral(" ORDER BY dslancamento, Vencimento NULLS FIRST, zv_ordem(Credor), cdPessoa, Documento");
    case opDocumento: return QStringLiteral(" ORDER BY Documento, Vencimento NULLS FIRST, zv_ordem(Credor), cdPessoa");
    case opEmissao: return QStringLiteral(" ORDER BY Emissão NULLS FIRST, zv_ordem(Credor), cdPessoa, Documento");
    case opBoleto: return QStringLiteral(" ORDER BY dtEfetiva NULLS FIRST, zv_ordem(Credor), cdPessoa, Documento");
    case opPagamento: return QStringLiteral(" ORDER BY Pagamento NULLS FIRST, zv_ordem(Credor), cdPessoa, Documento");
    default: return QStringLiteral(" ORDER BY Vencimento NULLS FIRST, zv_ordem(Credor), cdPessoa, Documento");
    }
}

} // namespace

QStringList colunasGradePagar()
{
    QStringList r;
    for (const ColunaPagar& c : kGradePagar)
        r << QString::fromUtf8(c.campo);
    return r;
}

// The same lookup montaConsultaPagar makes, so a field accepted here is one it will really order
// by.
bool campoOrdenavelPagar(const QString& campo)
{
    return colunaGradePagar(campo) != nullptr;
}

QString mensagemCampoNaoOrdenavel()
{
    return QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar outra coluna com tipo "
                          "diferente !");
}

// The due-date and payment modes count as a criterion by themselves; the others need some text,
// creditor or code. The creditor's text is not trimmed, so a lone space there counts.
bool temCriterioPagar(const QString& pesquisa, const QString& textoCredor, const QString& codigo, int ordem)
{
    return !pesquisa.trimmed().isEmpty() || !textoCredor.isEmpty() || !codigo.trimmed().isEmpty() ||
           ordem == opVencimento || ordem == opPagamento;
}

// Returns the complete statement with its parameter values. In the card listing cdPessoa is the
// administrator while codPessoa remains the document's own person; in the plain list the two are
// equal.
SqlPagar montaConsultaPagar(const FiltroPagar& f)
{
    SqlPagar r;
    if (!f.cartao) {
        r.sql = selectPagar(QStringLiteral("P.cdPessoa"), QStringLiteral("P.cdPessoa"),
                            kJuntaParcela + QStringLiteral(" INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
                                                           " WHERE T.dsStatus = 'D' AND L.cdConvenio IS NULL"));
        condicoesPagar(f, {}, {}, r);
    } else {
        // The card administrators' own payables, then the card payables under their administrator.
        r.sql = selectPagar(QStringLiteral("P.cdPessoa"), QStringLiteral("L.cdPessoa"),
                            kJuntaParcela + QStringLiteral(" INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
                                                           " WHERE P.Ser = 'T' AND T.dsStatus = 'D'"
                                                           " AND L.dsCancelado IS NULL AND L.cdConvenio IS NOT NULL"));
        // Each half gets its own suffix because both bind the same parameter names within one
        // statement.
        condicoesPagar(f, QStringLiteral("1"), QStringLiteral("P.cdPessoa"), r);
        // UNION, not UNION ALL: a document whose person is also its cdConvenio, as salvaNovo
        // records for a creditor of kind "T", can come out of both halves as identical rows and
        // must be listed and totalled once.
        r.sql += QStringLiteral(" UNION ");
        r.sql += selectPagar(QStringLiteral("L.cdConvenio"), QStringLiteral("L.cdPessoa"),
                             kJuntaParcela + QStringLiteral(" INNER JOIN Cartao C ON C.cdPessoa = L.cdConvenio"
                                                            " INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa"
                                                            " WHERE P.Ser = 'T' AND T.dsStatus = 'D'"
                                                            " AND L.dsCancelado IS NULL AND L.cdConvenio IS NOT NULL"));
        condicoesPagar(f, QStringLiteral("2"), QStringLiteral("L.cdConvenio"), r);
    }
    // Only a field the grid shows may order the list, named by its result column (the rows as a
    // derived table: the union as a whole, and the creditor's name by its key).
    r.sql = QStringLiteral("SELECT * FROM (") + r.sql + QStringLiteral(") X");
    // The ORDER BY receives the table's spelling, not the text passed in; an unknown or empty
    // field falls back to the mode's default order.
    const ColunaPagar* clicada = colunaGradePagar(f.campoOrdem);
    const QString campo = clicada ? QString::fromUtf8(clicada->campo) : QString();
    // Credor is sorted through zv_ordem, as in the default orders, rather than by the raw name.
    // Other columns put nulls first and then settle ties by document, creditor and launch.
    r.sql += !clicada ? ordemPadraoPagar(f)
             : campo == QLatin1String("Credor") ? QStringLiteral(" ORDER BY zv_ordem(Credor), cdPessoa, Documento")
                                                : QStringLiteral(" ORDER BY %1 NULLS FIRST, Documento, zv_ordem(Credor), cdPessoa, dslancamento").arg(campo);
    return r;
}

void ModeloListaPagar::carrega(const QSqlDatabase& db, const FiltroPagar& f)
{
    carregaSql(db, montaConsultaPagar(f));
}


// Returns the grid's own spelling of the name even if the result reports different capitals;
// columns the grid does not declare keep the name they came with.
QString ModeloListaPagar::campoColuna(int coluna) const
{
    const QString nome = nomeCampo(coluna);
    const ColunaPagar* c = colunaGradePagar(nome);
    return c ? QString::fromUtf8(c->campo) : nome;
}


// Finds a document by its key. It compares codPessoa, not cdPessoa, since the latter holds the
// administrator in the card listing. A document has a row per listed instalment, so this is the
// first of them in the current order, or -1 when none is listed.
int ModeloListaPagar::localiza(const QString& lancamento, int codPessoa, const QString& status) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (valorCampo(i, QStringLiteral("Lançamento")).toString() == lancamento &&
            valorCampo(i, QStringLiteral("codPessoa")).toInt() == codPessoa &&
            valorCampo(i, QStringLiteral("Status")).toString() == status)
            return i;
    return -1;
}

// For open and partly paid lists the total is what remains to be paid; otherwise it is the full
// worth, increase included. With 105 of worth and 40 settled, a row whose balance is 65 adds 65 in
// the first case and 105 in the second.
zv::Currency ModeloListaPagar::total(int situacao) const
{
    const QString campo = situacao == spAPagar || situacao == spParcial ? QStringLiteral("Saldo") : QStringLiteral("Valor");
    zv::Currency soma;
    for (int i = 0; i < rowCount(); ++i)
        soma += zv::Currency::deVariant(valorCampo(i, campo));
    return soma;
}


// Formats only for display; other roles, apart from colour and alignment, pass on what the base
// model gives.
QVariant ModeloListaPagar::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid())
        return {};
    // The colour depends on the row alone, so it is answered before the cell is read.
    if (role == Qt::ForegroundRole)
        return corLinha(idx.row());
    const QVariant v = QSqlQueryModel::data(idx, role);
    if (role == Qt::TextAlignmentRole) {
        const ColunaPagar* c = colunaGradePagar(nomeCampo(idx.column()));
        return c && c->tipo == TipoColunaPagar::Dinheiro ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : v;
    }
    // A null is returned untouched, so an absent amount or date is not formatted as if it had a
    // value.
    if (role != Qt::DisplayRole || v.isNull())
        return v;
    const ColunaPagar* c = colunaGradePagar(nomeCampo(idx.column()));
    if (!c)
        return v;
    if (c->tipo == TipoColunaPagar::Dinheiro)
        return zv::Currency::deVariant(v).formata(2);
    if (c->tipo == TipoColunaPagar::Data) {
        const QDate d = zv::db::momentoDe(v).date();
        // A value that yields no valid date shows as an empty cell.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return v;
}

// Column titles are the field names themselves, so the header can serve to identify the field to
// order by.
QVariant ModeloListaPagar::headerData(int secao, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return campoColuna(secao);
    return QSqlQueryModel::headerData(secao, o, role);
}

} // namespace zv::pagar
