/*
 * Stores and reads school lists: one header row in ListaEscolar, its lines in ItensLista, product
 * data joined from Produto. Both saves, salva and altera, validate first, then open a transaction
 * and write the header before the lines. They differ in the lines: salva deletes and reinserts
 * them, while altera compares the loaded copy with the edited one and hands both to the shared
 * change-writing helpers. An exception on any write path leaves before confirma is reached. The
 * filtered search is built in two halves, SQL text in sqlConsulta and values in preparaConsulta,
 * which must agree on the parameters.
 */
#include "sales/escolar/ListasEscolares.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QSet>

namespace zv::vendas::escolar {

namespace {

// Stops at the first problem, header before lines, so the user gets one message at a time. A list
// without lines passes. The cost is one product query per line, since nomeProduto goes to the
// database.
void validaLista(const QSqlDatabase& db, const ListaEscolarDados& l)
{
    if (l.cdEscola <= 0)
        throw zv::Erro(QStringLiteral("Selecione uma Escola!"));
    if (l.cdSerie <= 0)
        throw zv::Erro(QStringLiteral("Selecione uma Série!"));
    // Both limits are accepted values. The 0 of a fresh ListaEscolarDados is refused here, so the
    // date built later from the year is valid.
    if (l.ano < 1900 || l.ano > 9999)
        throw zv::Erro(QStringLiteral("Informe o exercício (ano) da lista!"));
    QSet<int> vistos;
    for (const ItemLista& i : l.itens) {
        // With products 7, 9, 7 the third line is refused, before its quantity or its product is
        // looked at.
        if (vistos.contains(i.cdObjeto))
            throw zv::Erro(QStringLiteral("O produto %1 está mais de uma vez na lista!").arg(i.cdObjeto));
        vistos.insert(i.cdObjeto);
        if (i.qtd <= 0)
            throw zv::Erro(QStringLiteral("A quantidade do produto %1 deve ser maior que zero!").arg(i.cdObjeto));
        if (!ListasEscolares::nomeProduto(db, i.cdObjeto))
            throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado!").arg(i.cdObjeto));
    }
}

// Needs l.cdLista already set and no lines stored under it: salva calls this after writing the
// header, inside its own transaction.
void insereItens(const QSqlDatabase& db, const ListaEscolarDados& l)
{
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO ItensLista (cdLista, cdObjeto, dsObjeto, qtd, nrOrdem) VALUES (:l, :o, :d, :q, :n)"));
    int ordem = 0;
    std::vector<QVariantList> livros;
    for (const ItemLista& i : l.itens) {
        // The increment comes before the use, so three lines are numbered 1, 2, 3; the readers
        // sort by this number. The name is cut to 50 characters exactly as colunasItens cuts it.
        q.executa({{"l", l.cdLista}, {"o", i.cdObjeto}, {"d", i.dsObjeto.left(50)}, {"q", i.qtd}, {"n", ++ordem}});
        // One row of key values per line, in the same order as the column list passed to the check
        // below.
        livros.push_back({i.cdObjeto});
    }
    // A book another station deleted after it was put on the list refuses the save.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ItensLista"), {QStringLiteral("cdObjeto")}, livros,
                                          ListasEscolares::nome(l.cdLista));
}

} // namespace

QDate ListasEscolares::dataExercicio(int ano)
{
    return QDate(ano, 1, 1);
}

// The server's clock is used so that a station with a wrong date still starts from the same year
// as the others.
int ListasEscolares::anoServidor(const QSqlDatabase& db)
{
    return zv::db::Relogio::agoraServidor(db).date().year();
}

// DISTINCT works on the year, not on the stored date, so lists of one year kept on different days
// give a single entry.
QList<int> ListasEscolares::anos(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT zv_ano(Ano) FROM ListaEscolar WHERE Ano IS NOT NULL ORDER BY 1 NULLS FIRST"));
    q.executa();
    QList<int> r;
    while (q.proxima())
        r << q.valor(0).toInt();
    return r;
}

int ListasEscolares::proximoCodigoProposto(const QSqlDatabase& db)
{
    // COALESCE covers the empty table, where MAX is NULL: the proposal is then 1, and 42 when the
    // largest code is 41. Nothing is reserved, so two stations may be shown the same number.
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(MAX(cdLista), 0) + 1 FROM ListaEscolar"));
    q.executa();
    return q.proxima() ? q.valor(0).toInt() : 1;
}

namespace {

// The school's or the grade's name beginning with the text, case and accents ignored.
zv::db::FiltroTexto filtroNome(FiltroLista filtro, const QString& texto)
{
    // Any filter other than Escola falls to the grade's name, so callers pass only Escola or Serie
    // here.
    return zv::db::filtroTexto(filtro == FiltroLista::Escola ? QStringLiteral("E.dsEscola") : QStringLiteral("S.dsSerie"),
                               QStringLiteral("texto"), texto, zv::db::Busca::ComecaCom);
}

} // namespace

QString ListasEscolares::sqlConsulta(FiltroLista filtro, const QString& texto)
{
    // The year condition is always present, so each filter can be appended with a plain AND.
    QString sql = QStringLiteral(
        "SELECT L.cdLista, S.dsSerie AS Serie, COALESCE(E.dsEscola, '') AS Escola, zv_ano(L.Ano) AS Ano, L.cdEscola, L.cdSerie "
        "FROM ListaEscolar L JOIN SerieEscolar S ON S.cdSerie = L.cdSerie "
        "LEFT JOIN Escola E ON E.cdEscola = L.cdEscola WHERE zv_ano(L.Ano) = :anoExercicio");
    if (!texto.isEmpty()) {
        switch (filtro) {
        // The code is compared as text, because the search is by its first digits: 12 finds 12,
        // 120 and 1234.
        case FiltroLista::Codigo: sql += QStringLiteral(" AND CAST(L.cdLista AS VARCHAR(12)) LIKE :texto"); break;
        case FiltroLista::Escola:
        case FiltroLista::Serie: sql += QStringLiteral(" AND ") + filtroNome(filtro, texto).sql; break;
        case FiltroLista::Todos: break;
        }
    }
    // The codes after each name keep two schools or grades of the same name apart, and cdLista
    // last makes the order complete, so equal rows do not change places between runs.
    return sql + QStringLiteral(" ORDER BY zv_ordem(E.dsEscola), L.cdEscola NULLS FIRST, zv_ordem(S.dsSerie), L.cdSerie NULLS FIRST, L.cdLista");
}

void ListasEscolares::preparaConsulta(zv::db::Consulta& q, int ano, FiltroLista filtro, const QString& texto)
{
    q.prepara(sqlConsulta(filtro, texto));
    q.param(QStringLiteral("anoExercicio"), ano);
    // In these cases sqlConsulta wrote no :texto, so there is nothing more to bind.
    if (texto.isEmpty() || filtro == FiltroLista::Todos)
        return;
    if (filtro == FiltroLista::Codigo) {
        QString padrao = texto;
        // Percent and underscore are LIKE wildcards; typed ones are dropped so they cannot widen
        // the search. The text 1_2 is searched as 12%.
        padrao.remove(QLatin1Char('%')).remove(QLatin1Char('_'));
        q.param(QStringLiteral("texto"), padrao + QLatin1Char('%'));
    } else {
        // Built again from the same filter and text as in sqlConsulta, so the values bound belong
        // to the condition written there.
        filtroNome(filtro, texto).vincula(q);
    }
}

QSqlQuery ListasEscolares::consulta(const QSqlDatabase& db, int ano, FiltroLista filtro, const QString& texto)
{
    zv::db::Consulta q(db);
    preparaConsulta(q, ano, filtro, texto);
    q.executa();
    // The query is moved out already executed, because its wrapper ends with this function; the
    // caller only steps through the rows.
    return std::move(q.query());
}

QSqlQuery ListasEscolares::itens(const QSqlDatabase& db, int cdLista)
{
    // Total uses the product's current price, not one kept with the list: 3 units at 12.50 give
    // 37.50, and a later price change shows in old lists too. Lines with no order number count as
    // 0 and come first, by product code.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.cdObjeto AS CdObjeto, I.dsObjeto, I.qtd, P.nmProduto, I.qtd * P.vlPreco AS Total, P.cdProduto, "
        "P.dsPrateleira, P.cdFabricante, P.dsReferencia, P.vlPreco, P.nrQtdReal, P.dsUnidade "
        "FROM ItensLista I JOIN Produto P ON P.cdProduto = I.cdObjeto WHERE I.cdLista = :cdLista "
        "ORDER BY COALESCE(I.nrOrdem, 0), I.cdObjeto"));
    q.executa({{"cdLista", cdLista}});
    return std::move(q.query());
}

// Unlike itens, this does not join Produto, so a line whose product is gone is still loaded.
// validaLista then refuses to save the list until that line is removed.
std::optional<ListaEscolarDados> ListasEscolares::carrega(const QSqlDatabase& db, int cdLista)
{
    zv::db::Consulta c(db, QStringLiteral("SELECT cdEscola, cdSerie, zv_ano(Ano) FROM ListaEscolar WHERE cdLista = :l"));
    c.executa({{"l", cdLista}});
    if (!c.proxima())
        return std::nullopt;
    ListaEscolarDados l;
    l.cdLista = cdLista;
    // A NULL school or grade converts to 0, which validaLista treats as not chosen.
    l.cdEscola = c.valor(0).toInt();
    l.cdSerie = c.valor(1).toInt();
    l.ano = c.valor(2).toInt();
    zv::db::Consulta i(db, QStringLiteral(
        "SELECT cdObjeto, dsObjeto, qtd FROM ItensLista WHERE cdLista = :l ORDER BY COALESCE(nrOrdem, 0), cdObjeto"));
    i.executa({{"l", cdLista}});
    while (i.proxima())
        l.itens << ItemLista{i.valor(0).toInt(), i.valor(1).toString(), i.valor(2).toInt()};
    return l;
}

void ListasEscolares::salva(const QSqlDatabase& db, ListaEscolarDados& lista)
{
    validaLista(db, lista);
    // The work is done on a copy so the caller's list gets its new code only after the commit. If
    // the save fails, lista.cdLista is still 0 and a retry inserts again instead of updating a row
    // that was never kept.
    ListaEscolarDados l = lista;
    const QDateTime data(dataExercicio(l.ano), QTime(0, 0));
    zv::db::Transacao t(db);
    if (l.cdLista == 0) {
        l.cdLista = static_cast<int>(zv::db::proximaChave(db, QStringLiteral("ListaEscolar"), QStringLiteral("cdLista")));
        zv::db::executa(db, QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (:l, :s, :a, :e)"),
                        {{"l", l.cdLista}, {"s", l.cdSerie}, {"a", data}, {"e", l.cdEscola}});
    } else {
        const int n = zv::db::executa(db, QStringLiteral("UPDATE ListaEscolar SET cdSerie = :s, Ano = :a, cdEscola = :e WHERE cdLista = :l"),
                                      {{"l", l.cdLista}, {"s", l.cdSerie}, {"a", data}, {"e", l.cdEscola}});
        // No row matched means the list was deleted meanwhile. Throwing here comes before its
        // lines are touched.
        if (n != 1)
            throw zv::Erro(QStringLiteral("A lista %1 não existe mais!").arg(l.cdLista));
        // Every stored line goes, including those another station added since the load; altera is
        // the method that keeps them.
        zv::db::executa(db, QStringLiteral("DELETE FROM ItensLista WHERE cdLista = :l"), {{"l", l.cdLista}});
    }
    // The school and the grade chosen may have been deleted by another station meanwhile.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ListaEscolar"),
                                          {{QStringLiteral("cdSerie"), l.cdSerie}, {QStringLiteral("cdEscola"), l.cdEscola}},
                                          nome(l.cdLista));
    // Serves both branches: a new list has no lines yet and a changed one has just lost its own,
    // so numbering from 1 meets no older line.
    insereItens(db, l);
    t.confirma();
    lista.cdLista = l.cdLista;
}

namespace {

// The header's columns as the writer binds them.
zv::db::Colunas colunasLista(const ListaEscolarDados& l)
{
    // altera passes both the loaded and the edited header through here, so an unchanged year
    // becomes the same date on both sides and compares equal.
    return {{QStringLiteral("cdEscola"), l.cdEscola},
            {QStringLiteral("cdSerie"), l.cdSerie},
            {QStringLiteral("Ano"), QDateTime(ListasEscolares::dataExercicio(l.ano), QTime(0, 0))}};
}

// The lines' columns as the writer binds them (the order apart: it follows the user's list).
QList<zv::db::Colunas> colunasItens(const ListaEscolarDados& l)
{
    QList<zv::db::Colunas> r;
    for (const ItemLista& i : l.itens)
        r << zv::db::Colunas{{QStringLiteral("cdObjeto"), i.cdObjeto},
                             {QStringLiteral("dsObjeto"), i.dsObjeto.left(50)},
                             {QStringLiteral("qtd"), i.qtd}};
    return r;
}

} // namespace

QString ListasEscolares::nome(int cdLista) { return QStringLiteral("a lista escolar %1").arg(cdLista); }

// The key comes from carregada, so lista.cdLista plays no part in which rows are written. The
// steps depend on their order: validation, header, lines, then the numbering, which reads the
// lines as just written.
void ListasEscolares::altera(const QSqlDatabase& db, const ListaEscolarDados& carregada, const ListaEscolarDados& lista)
{
    validaLista(db, lista);
    const zv::db::Colunas chave{{QStringLiteral("cdLista"), carregada.cdLista}};
    zv::db::Transacao t(db);
    // The screen shows the year only: a year stored on another day than 1 January (older rows) is,
    // while its year is the one loaded, the copy as read, not another station's change.
    zv::db::CopiaCarregada copia{colunasLista(carregada), colunasLista(carregada)};
    {
        zv::db::Consulta a(db, QStringLiteral("SELECT zv_ano(Ano), Ano FROM ListaEscolar WHERE cdLista = :l"));
        a.executa({{"l", carregada.cdLista}});
        // A year stored as 10 March would differ from the 1 January built by colunasLista, so the
        // value read replaces it in the copy. When the stored year is no longer the loaded one,
        // the copy stays as it was and the difference remains to be found.
        if (a.proxima() && !a.valor(1).isNull() && a.valor(0).toInt() == carregada.ano)
            copia.lido.insert(QStringLiteral("Ano"), a.valor(1));
    }
    // The header first (its lock, and a list deleted meanwhile), then its lines.
    zv::db::gravaAlteracoes(db, QStringLiteral("ListaEscolar"), chave, copia, colunasLista(lista), nome(carregada.cdLista));
    // cdObjeto identifies a line within the list, which is why validaLista must have refused
    // repeated products before this call.
    zv::db::gravaListaAlterada(db, QStringLiteral("ItensLista"), chave, {QStringLiteral("cdObjeto")}, colunasItens(carregada),
                               colunasItens(lista), nome(carregada.cdLista));
    // The lines' order only when the user's list is not the one loaded: an untouched list keeps the
    // order stored, another station's included.
    const auto codigos = [](const ListaEscolarDados& d) {
        QList<int> c;
        for (const ItemLista& i : d.itens)
            c << i.cdObjeto;
        return c;
    };
    // Adding, removing or moving a line changes the sequence of codes. A new quantity alone does
    // not, and then no order number is written.
    if (codigos(lista) != codigos(carregada)) {
        // The user's lines in his order, then the lines another station added meanwhile, after his
        // in their stored order: each line has a number of its own.
        QList<int> ordem = codigos(lista);
        // Read after the lines were saved, so it holds the user's additions and lacks his
        // removals. If he left 5, 3 and the table holds 3, 5, 9, the order becomes 5, 3, 9,
        // numbered 1, 2, 3.
        zv::db::Consulta guardadas(db, QStringLiteral("SELECT cdObjeto FROM ItensLista WHERE cdLista = :l "
                                                      "ORDER BY COALESCE(nrOrdem, 0), cdObjeto"));
        guardadas.executa({{"l", carregada.cdLista}});
        while (guardadas.proxima())
            if (const int o = guardadas.valor(0).toInt(); !ordem.contains(o))
                ordem << o;
        zv::db::Consulta numera(db, QStringLiteral("UPDATE ItensLista SET nrOrdem = :n WHERE cdLista = :l AND cdObjeto = :o"));
        int n = 0;
        // Runs after the reading loop has finished, because it changes the column that query sorts
        // by. A code with no stored row updates nothing and merely leaves a gap in the numbers.
        for (int o : ordem)
            numera.executa({{"n", ++n}, {"l", carregada.cdLista}, {"o", o}});
    }
    t.confirma();
}

// References are checked before anything is deleted, and the lines go before the header they
// belong to.
void ListasEscolares::exclui(const QSqlDatabase& db, int cdLista)
{
    zv::db::Transacao t(db);
    // Pre-sales made from the list keep it (they name it in Orcamento.cdLista).
    zv::db::exigeSemReferencias(db, QStringLiteral("ListaEscolar"), {{QStringLiteral("cdLista"), cdLista}});
    zv::db::executa(db, QStringLiteral("DELETE FROM ItensLista WHERE cdLista = :l"), {{"l", cdLista}});
    // The header's row count is what tells that the list was already gone; deleting the lines of a
    // missing list just matches none.
    if (zv::db::executa(db, QStringLiteral("DELETE FROM ListaEscolar WHERE cdLista = :l"), {{"l", cdLista}}) == 0)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nome(cdLista));
    t.confirma();
}

QList<std::pair<int, QString>> ListasEscolares::produtosAtivos(const QSqlDatabase& db)
{
    // Without COALESCE a NULL item type would make NOT IN yield NULL, and the product would drop
    // out of the list.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT cdProduto, nmProduto FROM Produto WHERE dsAtivo = 'S' "
        "AND COALESCE(dsTIPO_ITEM, '') NOT IN ('07', '08', '10') ORDER BY zv_ordem(nmProduto), cdProduto"));
    q.executa();
    QList<std::pair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// Does not look at dsAtivo or the item type, unlike produtosAtivos, so a product deactivated after
// it was listed is still found and its list can still be saved.
std::optional<ListasEscolares::Produto> ListasEscolares::produto(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmProduto, vlPreco FROM Produto WHERE cdProduto = :p"));
    q.executa({{"p", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    return Produto{q.valor(0).toString(), q.valor(1).toDouble()};
}

std::optional<QString> ListasEscolares::nomeProduto(const QSqlDatabase& db, int cdProduto)
{
    const auto p = produto(db, cdProduto);
    // A product with an empty name still gives a value, an empty string; only a missing product
    // gives nothing. validaLista relies on that difference.
    return p ? std::optional<QString>(p->nome) : std::nullopt;
}

} // namespace zv::vendas::escolar
