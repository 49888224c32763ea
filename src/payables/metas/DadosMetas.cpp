/*
 * Computes the periods and sales figures behind sellers' goals, and reads and writes table Meta. A
 * goal's kind decides which one of three item columns is filled; the writes, the repeat check, the
 * sales filter and the list queries all branch on it. New goals go through incluiMetas, which
 * checks, inserts and verifies each one in a single transaction. Edits start from a row of
 * consultaMetas, which colunasDaLinhaMeta turns into the loaded columns that alteraMeta compares
 * with the new ones. The list functions only build SQL with its bound values; running it is left
 * to the caller.
 */
#include "payables/metas/DadosMetas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace zv::pagar {

namespace {

// The select must give the code first and the name second, since the columns are read by position.
QList<ItemMeta> listaMeta(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<ItemMeta> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// The period functions step by months from a first day, because addMonths shortens a day the
// target month lacks: 31 January plus one month is the last day of February.
QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate ultimoDia(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// The columns of the kind: the item's code in its own column, null in the others.
void bindTipo(zv::db::Consulta& q, const Meta& m)
{
    // The nulls carry the column's type, int for the codes and text for dsGeral. Binding all three
    // columns each time means a goal can't be stored with items of two kinds.
    const QVariant nulo(QMetaType(QMetaType::Int));
    q.param(QStringLiteral("cdGrupo"), m.tipo == TipoMeta::Grupo ? QVariant(m.item) : nulo);
    q.param(QStringLiteral("cdFabricante"), m.tipo == TipoMeta::Fabricante ? QVariant(m.item) : nulo);
    q.param(QStringLiteral("dsGeral"), m.tipo == TipoMeta::Geral ? QVariant(textoGeral()) : QVariant(QMetaType(QMetaType::QString)));
}

void bindMeta(zv::db::Consulta& q, const Meta& m)
{
    // Each name must match a placeholder of the INSERT in incluiMetas. The goal's first and last
    // day go to dtInsercaoMeta and dtFinalizacaoMeta, and the number of months goes to
    // vlTotPeriodo.
    q.param(QStringLiteral("cdFuncionario"), m.cdFuncionario);
    q.param(QStringLiteral("inicio"), m.periodo.inicio);
    q.param(QStringLiteral("fim"), m.periodo.fim);
    q.param(QStringLiteral("meses"), m.meses);
    q.param(QStringLiteral("vlValor"), m.vlValor.paraVariant());
    q.param(QStringLiteral("vlVenda"), m.vlVenda.paraVariant());
    bindTipo(q, m);
}

} // namespace

QString textoGeral() { return QStringLiteral("GERAL"); }

QList<ItemMeta> vendedoresMeta(const QSqlDatabase& db)
{
    // The job title is compared in its folded form, so the literal has to stay in lower case. The
    // inner joins leave out a person of kind "U" who has no employee row or no job.
    return listaMeta(db, QStringLiteral("SELECT p.cdPessoa, p.nmPessoa FROM Pessoa p "
                                        "JOIN Funcionario f ON f.cdPessoa = p.cdPessoa "
                                        "JOIN Cargo c ON c.cdCargo = f.cdCargo "
                                        "WHERE p.Ser = 'U' AND p.dsAtivo = 'S' AND zv_fold(c.nmCargo) = 'vendedor' "
                                        "ORDER BY zv_ordem(p.nmPessoa), p.cdPessoa"));
}

QList<ItemMeta> gruposMeta(const QSqlDatabase& db)
{
    return listaMeta(db, QStringLiteral("SELECT cdGrupo, nmGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"));
}

QList<ItemMeta> fabricantesMeta(const QSqlDatabase& db)
{
    // The join with Fornecedor is what demands a supplier row; Ser = 'F' alone would also list
    // persons without one.
    return listaMeta(db, QStringLiteral("SELECT p.cdPessoa, p.nmPessoa FROM Pessoa p "
                                        "JOIN Fornecedor f ON f.cdPessoa = p.cdPessoa "
                                        "WHERE p.dsAtivo = 'S' AND p.Ser = 'F' ORDER BY zv_ordem(p.nmPessoa), p.cdPessoa"));
}

PeriodoMeta periodoBase(const QDate& hoje, int meses)
{
    // Both ends hang on the first day of the current month, so the day of `hoje` has no effect. On
    // 15 May 2024 with 3 months, the start is 1 February and the end is 1 May minus one day, 30
    // April.
    const QDate mes = primeiroDia(hoje);
    return {mes.addMonths(-meses), mes.addDays(-1)};
}

PeriodoMeta periodoMeta(const QDate& hoje, int meses)
{
    const QDate mes = primeiroDia(hoje);
    // The current month belongs to neither period. On 15 May 2024 with 3 months, the goal runs
    // from 1 June to 31 August; the base period for the same call ends on 30 April.
    return {mes.addMonths(1), ultimoDia(mes.addMonths(meses))};
}

// Works back from the stored first day, so an old goal gives the same base period whatever today's
// date is. A goal starting on 1 June 2024 for 3 months goes back to 1 May, then to 1 February
// through 30 April.
PeriodoMeta periodoBaseDaMeta(const QDate& inicioMeta, int meses)
{
    // Registered in the month before the goal's first month.
    return periodoBase(primeiroDia(inicioMeta).addMonths(-1), meses);
}

PeriodoMeta mesAnterior(const QDate& hoje) { return periodoBase(hoje, 1); }

zv::Currency vendasMeta(const QSqlDatabase& db, const FiltroVendasMeta& f)
{
    // An item finds its launch by number, status and person together; joining on fewer of them
    // could pair it with another launch and count it twice. A cancelled launch drops its items
    // even when they are not cancelled themselves.
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(i.nrQtd * i.vlUnitario), 0) FROM IteLcto i "
        "JOIN Lancto l ON l.dsLancamento = i.dsLancamento AND l.dsStatus = i.dsStatus AND l.cdPessoa = i.cdPessoa "
        "JOIN Produto p ON p.cdProduto = i.cdProduto "
        "WHERE i.dsCancelado IS NULL AND l.dsCancelado IS NULL AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("i"))
        + QStringLiteral(" AND l.dtEmissao >= :de AND l.dtEmissao <= :ate");
    if (f.vendedor)
        sql += QStringLiteral(" AND l.cdComissao = :vendedor");
    // A manufacturer matches through either of two product columns. The OR sits in parentheses so
    // that the period and seller conditions still apply to both sides, and a product matching on
    // both is summed once.
    if (f.item && f.tipo == TipoMeta::Grupo)
        sql += QStringLiteral(" AND p.cdGrupo = :item");
    else if (f.item && f.tipo == TipoMeta::Fabricante)
        sql += QStringLiteral(" AND (p.cdPessoa_1 = :item OR p.cdPessoa = :item2)");
    if (f.semVinculados)
        sql += QStringLiteral(" AND l.dsLancamento_1 IS NULL");
    // The bindings below repeat the conditions that built the text. A new filter has to be added
    // in both places, or a placeholder is left without a value or a value without a placeholder.
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("de"), f.periodo.inicio).param(QStringLiteral("ate"), f.periodo.fim);
    if (f.vendedor)
        q.param(QStringLiteral("vendedor"), *f.vendedor);
    if (f.item && f.tipo == TipoMeta::Grupo)
        q.param(QStringLiteral("item"), *f.item);
    else if (f.item && f.tipo == TipoMeta::Fabricante)
        q.param(QStringLiteral("item"), *f.item).param(QStringLiteral("item2"), *f.item);
    q.executa();
    // With no matching sales, COALESCE already gives 0. The 0.0 here covers only a query that
    // returns no row at all.
    const double soma = q.proxima() ? q.valor(0).toDouble() : 0.0;
    return zv::Currency::paraQuatroCasas(soma, QStringLiteral("Vendas"));
}

zv::Currency vendasDaMeta(const QSqlDatabase& db, int vendedor, TipoMeta tipo, std::optional<int> item,
                          const PeriodoMeta& periodo)
{
    FiltroVendasMeta f;
    f.vendedor = vendedor;
    f.tipo = tipo;
    // A general goal covers every product, so an item passed along with it is dropped here.
    f.item = tipo == TipoMeta::Geral ? std::nullopt : item;
    f.periodo = periodo;
    // Only manufacturer goals leave out linked launches, so for the same sales a manufacturer
    // figure can be lower than a group or general one.
    f.semVinculados = tipo == TipoMeta::Fabricante;
    return vendasMeta(db, f);
}

zv::Currency valorPorPercentual(zv::Currency base, double percentual)
{
    // A seller without sales in the base period gets 0 whatever the percentage, as there is
    // nothing to grow from.
    if (base <= zv::Currency())
        return {};
    // The percentage is an increase, not a share: a base of 1000.00 with 10 gives 100.00 + 1000.00
    // = 1100.00, and with 0 it gives the base itself.
    return (base * (percentual / 100.0) + base).arredondaFormatado(2);
}

bool metaAtingida(zv::Currency vendas, zv::Currency meta)
{
    // Rounding both sides first keeps the answer in line with the printed figures: sales of
    // 999.996 print as 1000.00 and reach a goal of 1000.00, which the raw amounts would deny.
    return vendas.arredondaFormatado(2) >= meta.arredondaFormatado(2);
}

MetaRepetida::MetaRepetida()
    : zv::Erro(QStringLiteral("Já existe uma meta nesse período para o vendedor e o item!"))
{
}

bool existeMetaIgual(const QSqlDatabase& db, const Meta& m)
{
    // The first day must be equal, while the stored last day may fall anywhere up to the new one.
    // A stored goal for 1 June to 31 August is therefore a repeat for a new one from 1 June to 30
    // September.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Meta WHERE cdFuncionario = :vendedor AND dtInsercaoMeta = :inicio "
                                 "AND dtFinalizacaoMeta >= :inicio2 AND dtFinalizacaoMeta <= :fim");
    // Only the kind's own column: a group code never matches a manufacturer of the same number.
    if (m.tipo == TipoMeta::Grupo)
        sql += QStringLiteral(" AND cdGrupo = :item");
    else if (m.tipo == TipoMeta::Fabricante)
        sql += QStringLiteral(" AND cdFabricante = :item");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("vendedor"), m.cdFuncionario)
        .param(QStringLiteral("inicio"), m.periodo.inicio)
        .param(QStringLiteral("inicio2"), m.periodo.inicio)
        .param(QStringLiteral("fim"), m.periodo.fim);
    // The general kind adds no item condition above, so there is no :item to bind.
    if (m.tipo != TipoMeta::Geral)
        q.param(QStringLiteral("item"), m.item);
    q.executa();
    return q.proxima() && q.valor(0).toInt() > 0;
}

int incluiMetas(const QSqlDatabase& db, const QList<Meta>& metas)
{
    int chave = 0;
    // One transaction spans the whole list, so an exception from any goal leaves before confirma
    // and takes the earlier inserts with it. An empty list inserts nothing and answers 0.
    zv::db::Transacao t(db);
    for (const Meta& m : metas) {
        // Checked inside the loop and not beforehand, so that two equal goals in the same list are
        // caught too: the second finds the row the first has just inserted.
        if (existeMetaIgual(db, m))
            throw MetaRepetida();
        zv::db::Consulta q(db, QStringLiteral(
                                   "INSERT INTO Meta (cdFuncionario, dtInsercaoMeta, dtFinalizacaoMeta, vlTotPeriodo, vlValor, "
                                   "vlVenda, cdGrupo, cdFabricante, dsGeral, dsStatus) VALUES (:cdFuncionario, :inicio, :fim, "
                                   ":meses, :vlValor, :vlVenda, :cdGrupo, :cdFabricante, :dsGeral, 'A') RETURNING cdMeta"));
        bindMeta(q, m);
        q.executa();
        // The key must be read before the check below, which uses it to find the new row and the
        // codes it names.
        if (q.proxima())
            chave = q.valor(0).toInt();
        // The seller, group or maker chosen may have been deleted by another station since.
        zv::db::exigeNomeadosExistem(db, QStringLiteral("Meta"), {{QStringLiteral("cdMeta"), chave}},
                                     {QStringLiteral("cdFuncionario"), QStringLiteral("cdGrupo"), QStringLiteral("cdFabricante")},
                                     QStringLiteral("a meta"));
    }
    // Reached only when every goal passed both checks.
    t.confirma();
    return chave;
}

zv::db::Colunas colunasMeta(const Meta& m)
{
    // These are the columns alteraMeta compares and writes, and they mirror those of bindTipo and
    // bindMeta; a new goal column belongs in both. Since the other kinds' columns are set to null,
    // changing a goal from group 7 to manufacturer 7 also clears cdGrupo.
    const QVariant nulo(QMetaType(QMetaType::Int));
    return {{QStringLiteral("cdFuncionario"), m.cdFuncionario},
            {QStringLiteral("dtInsercaoMeta"), m.periodo.inicio},
            {QStringLiteral("dtFinalizacaoMeta"), m.periodo.fim},
            {QStringLiteral("vlTotPeriodo"), m.meses},
            {QStringLiteral("vlValor"), m.vlValor.paraVariant()},
            {QStringLiteral("vlVenda"), m.vlVenda.paraVariant()},
            {QStringLiteral("cdGrupo"), m.tipo == TipoMeta::Grupo ? QVariant(m.item) : nulo},
            {QStringLiteral("cdFabricante"), m.tipo == TipoMeta::Fabricante ? QVariant(m.item) : nulo},
            {QStringLiteral("dsGeral"), m.tipo == TipoMeta::Geral ? QVariant(textoGeral()) : QVariant(QMetaType(QMetaType::QString))}};
}

zv::db::Colunas colunasDaLinhaMeta(const QSqlRecord& linha)
{
    // The empty Meta serves only for its column names, which keeps the loaded copy and the written
    // one on the same set of columns. A column absent from the row is entered as null.
    zv::db::Colunas c;
    for (const QString& coluna : colunasMeta(Meta()).keys())
        c.insert(coluna, linha.indexOf(coluna) < 0 ? QVariant() : linha.value(coluna));
    // The list names the general goal's text as its item.
    const QString item = linha.value(QStringLiteral("Item")).toString();
    // The lists have no dsGeral column, so the loop above left it null. It is rebuilt from Item,
    // but only for a general goal; otherwise a group's or manufacturer's name would be taken for
    // the stored text.
    c.insert(QStringLiteral("dsGeral"), tipoDaLinha(item, linha.value(QStringLiteral("cdGrupo")), linha.value(QStringLiteral("cdFabricante")))
                                                == TipoMeta::Geral
                                            ? QVariant(item)
                                            : QVariant(QMetaType(QMetaType::QString)));
    return c;
}

// The wording appears in messages to the user, so it stays in Portuguese.
QString registroMeta(int cdMeta) { return QStringLiteral("a meta %1").arg(cdMeta); }

void alteraMeta(const QSqlDatabase& db, const zv::db::CopiaCarregada& carregada, const Meta& m)
{
    // The comparison with the loaded copy and the write share one transaction; a refusal leaves by
    // exception before confirma.
    zv::db::Transacao t(db);
    // A changed goal is active again.
    zv::db::gravaAlteracoes(db, QStringLiteral("Meta"), {{QStringLiteral("cdMeta"), m.cdMeta}}, carregada, colunasMeta(m),
                            registroMeta(m.cdMeta), {{QStringLiteral("dsStatus"), QStringLiteral("A")}});
    t.confirma();
}

bool excluiMeta(const QSqlDatabase& db, int cdMeta)
{
    zv::db::Transacao t(db);
    // Runs before the DELETE and in the same transaction, so a goal that other rows still refer to
    // is refused while it is still there.
    zv::db::exigeSemReferencias(db, QStringLiteral("Meta"), {{QStringLiteral("cdMeta"), cdMeta}});
    const int n = zv::db::executa(db, QStringLiteral("DELETE FROM Meta WHERE cdMeta = :cdMeta"), {{"cdMeta", cdMeta}});
    t.confirma();
    // No deleted row means the goal was already gone, which is reported as false and not raised as
    // an error.
    return n > 0;
}

namespace {

// One select of a goals list: the goal's columns under the names the lists read. `nomeVendedor`
// names the seller's column (the list page calls it Funcionario, the printed list nmPessoa).
QString selectMetas(const QString& nomeVendedor, const QString& item, const QString& junta)
{
    // The selects are joined by UNION ALL, so they must keep the same columns in the same order;
    // only the seller's column name, the item expression and the join vary. The inner join passed
    // as the last part also picks the kind, since a goal with a null cdGrupo finds no group.
    return QStringLiteral("SELECT m.cdMeta AS Cod, v.nmPessoa AS %1, %2 AS Item, m.vlValor, m.dtInsercaoMeta, "
                          "m.dtFinalizacaoMeta, m.cdGrupo, m.cdFabricante, m.vlTotPeriodo, m.vlVenda, m.cdFuncionario "
                          "FROM Meta m JOIN Pessoa v ON v.cdPessoa = m.cdFuncionario %3")
        .arg(nomeVendedor, item, junta);
}

const QString& juntaGrupo()
{
    static const QString s = QStringLiteral("JOIN Grupo g ON g.cdGrupo = m.cdGrupo");
    return s;
}
const QString& juntaFabricante()
{
    static const QString s = QStringLiteral("JOIN Pessoa fa ON fa.cdPessoa = m.cdFabricante");
    return s;
}

} // namespace

ConsultaPreparada consultaMetas(const FiltroListaMetas& f)
{
    // One select per kind: 1 for groups, 2 for manufacturers, 3 for general goals. Each kind takes
    // its item name from a different place, hence three selects under one outer query.
    ConsultaPreparada c;
    QStringList selects;
    for (int s = 1; s <= 3; ++s) {
        // The number is added to each parameter name, so every select has placeholders of its own,
        // such as :de1, :de2 and :de3, and each is bound separately.
        const QString n = QString::number(s);
        QString sel = s == 1   ? selectMetas(QStringLiteral("Funcionario"), QStringLiteral("g.nmGrupo"), juntaGrupo())
                      : s == 2 ? selectMetas(QStringLiteral("Funcionario"), QStringLiteral("fa.nmPessoa"), juntaFabricante())
                               : selectMetas(QStringLiteral("Funcionario"), QStringLiteral("m.dsGeral"), QString());
        // Gives every select a WHERE, so that the conditions below can all start with AND.
        sel += QStringLiteral(" WHERE m.cdMeta > 0");
        if (s == 3)
            sel += QStringLiteral(" AND m.dsGeral = :geral") + n;
        if (f.vendedor)
            sel += QStringLiteral(" AND m.cdFuncionario = :vendedor") + n;
        // Only the goal's first day is tested. For June, a goal running from 1 June to 31 August
        // is listed, while one that began on 1 May and is still running is not.
        sel += QStringLiteral(" AND m.dtInsercaoMeta >= :de%1 AND m.dtInsercaoMeta <= :ate%1").arg(n);
        // The kind filter; -1 in an item column also marks a goal of another kind.
        if (f.tipo == 1)
            sel += s == 1 ? QStringLiteral(" AND m.cdGrupo > 0") : QStringLiteral(" AND m.cdFabricante = -1");
        else if (f.tipo == 2)
            sel += s == 1 ? QStringLiteral(" AND m.cdGrupo = -1") : QStringLiteral(" AND m.cdFabricante > 0");
        selects << sel;
        if (s == 3)
            c.param(QStringLiteral("geral") + n, textoGeral());
        if (f.vendedor)
            c.param(QStringLiteral("vendedor") + n, *f.vendedor);
        c.param(QStringLiteral("de") + n, f.de).param(QStringLiteral("ate") + n, f.ate);
    }
    // The order stands outside the union, so goals of all kinds are mixed under their seller. The
    // seller's code after the name keeps two sellers of the same name apart, and Cod settles goals
    // with the same first day.
    c << QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral("\nUNION ALL\n"))
      << QStringLiteral(") X ORDER BY zv_ordem(X.Funcionario), X.cdFuncionario, X.dtInsercaoMeta, X.Cod");
    return c;
}

ConsultaPreparada consultaRelatorioMetas(const FiltroRelatorioMetas& f)
{
    ConsultaPreparada c;
    QStringList selects;
    const bool porGrupo = f.filtro == FiltroRelMeta::VendedorGrupo;
    const bool porFabricante = f.filtro == FiltroRelMeta::VendedorFabricante;
    // With Todas, a seller left in the filter is ignored; with the other filters, no seller means
    // all of them.
    const bool porVendedor = f.filtro != FiltroRelMeta::Todas && f.vendedor.has_value();
    for (int s = 1; s <= 3; ++s) {
        // The group and manufacturer lists hold goals of their own kind only.
        if ((porGrupo && s != 1) || (porFabricante && s != 2))
            continue;
        // The number follows the kind and not the position, so a list of manufacturers alone uses
        // :de2 and :ate2.
        const QString n = QString::number(s);
        QString sel = s == 1   ? selectMetas(QStringLiteral("nmPessoa"), QStringLiteral("g.nmGrupo"), juntaGrupo())
                      : s == 2 ? selectMetas(QStringLiteral("nmPessoa"), QStringLiteral("fa.nmPessoa"), juntaFabricante())
                               : selectMetas(QStringLiteral("nmPessoa"), QStringLiteral("m.dsGeral"), QString());
        sel += QStringLiteral(" WHERE m.cdMeta > 0");
        if (s == 3) {
            sel += QStringLiteral(" AND m.dsGeral = :geral") + n;
            c.param(QStringLiteral("geral") + n, textoGeral());
        }
        if (porVendedor) {
            sel += QStringLiteral(" AND m.cdFuncionario = :vendedor") + n;
            c.param(QStringLiteral("vendedor") + n, *f.vendedor);
        }
        // An item counts only for the group and manufacturer filters. The loop has already skipped
        // the other selects by then, so the code is compared with the column of its own kind.
        if ((porGrupo || porFabricante) && f.item) {
            sel += (s == 1 ? QStringLiteral(" AND m.cdGrupo = :item") : QStringLiteral(" AND m.cdFabricante = :item")) + n;
            c.param(QStringLiteral("item") + n, *f.item);
        }
        sel += QStringLiteral(" AND m.dtInsercaoMeta >= :de%1 AND m.dtInsercaoMeta <= :ate%1").arg(n);
        c.param(QStringLiteral("de") + n, f.de).param(QStringLiteral("ate") + n, f.ate);
        selects << sel;
    }
    // With a group or manufacturer filter there is just one select, and the join adds no UNION
    // ALL; the outer query stays the same in both cases.
    c << QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral("\nUNION ALL\n"))
      << QStringLiteral(") X ORDER BY zv_ordem(X.nmPessoa), X.cdFuncionario, X.dtInsercaoMeta, X.Cod");
    return c;
}

TipoMeta tipoDaLinha(const QString& item, const QVariant& cdGrupo, const QVariant& cdFabricante)
{
    // The text is tested first, so a row showing it is general whatever its code columns hold.
    if (item == textoGeral())
        return TipoMeta::Geral;
    if (!cdFabricante.isNull())
        return TipoMeta::Fabricante;
    // The group code decides nothing: a row that is neither general nor has a manufacturer code
    // counts as a group goal, even when cdGrupo is null.
    Q_UNUSED(cdGrupo);
    return TipoMeta::Grupo;
}

} // namespace zv::pagar
