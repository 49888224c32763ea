/*
 * Reads and stores what has been delivered of each sale: it lists launches with their delivery
 * state, compares sold and delivered quantities per product, replaces a launch's delivery lines
 * and gathers the data of the delivery note. A launch is identified throughout by its number,
 * person and status together. The lines live in Item_Entrega under one ENTREGA row per launch,
 * which salva locks while it works. salva also writes cdImpresso on the launch, the flag that
 * lancamentos filters by, and fills the TabelaNovas temporary table, from which romaneio can print
 * just the lines added by the last save.
 */
#include "aftersale/entregas/DAOEntrega.h"

#include "domain/documentos/DAOLancto.h"
#include "frame/data/LogEventos.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Referencias.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/LimiteNumero.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace zv::posvenda {

// The name shared by salva, which creates and fills this temporary table, and romaneio, which
// reads it when asked for the new lines; that note therefore depends on a save having been made
// before.
const QString TDAOEntrega::TabelaNovas = QStringLiteral("ItemEntregaNova");

namespace {

// insereLinha writes the same column list to this table and to Item_Entrega, so a column added to
// one must exist in the other. The description's 50 characters are the limit salva checks
// beforehand.
const QString kColunasNovas = QStringLiteral(
    "DsLancamento VARCHAR(10), CdPessoa INTEGER, DsStatus VARCHAR(1), Data TIMESTAMP, CdProduto INTEGER, "
    "CdOperador INTEGER, NrQtd DOUBLE PRECISION, Descri_Produto VARCHAR(50), removido VARCHAR(1)");

// Binds the three parts of the launch key under the names the queries here use, and returns the
// query so that executa can be chained.
zv::db::Consulta& comChave(zv::db::Consulta& q, const TChaveDocumento& c)
{
    return q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus);
}

// Inserts one delivery line in the named table. A table name cannot be a bound parameter, so it
// goes in through arg and must come from the code's own constants; the values are all bound. The
// removed mark is stored as "S" or "N", and readers take anything but "S" as not removed.
void insereLinha(const QSqlDatabase& db, const QString& tabela, const TChaveDocumento& c, const TLinhaEntrega& l)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO %1 (DsLancamento, CdPessoa, DsStatus, Data, CdProduto, CdOperador, NrQtd, "
                                       "Descri_Produto, removido) VALUES (:LANCAMENTO, :PESSOA, :STATUS, :DATA, :PRODUTO, "
                                       ":OPERADOR, :QTD, :DESCRICAO, :REMOVIDO)")
                            .arg(tabela),
                    {{"LANCAMENTO", c.dsLancamento}, {"PESSOA", c.cdPessoa}, {"STATUS", c.dsStatus}, {"DATA", l.data},
                     {"PRODUTO", l.cdProduto}, {"OPERADOR", l.cdOperador}, {"QTD", l.nrQtd}, {"DESCRICAO", l.descricao},
                     {"REMOVIDO", l.removido ? QStringLiteral("S") : QStringLiteral("N")}});
}

} // namespace

// Lists the launches of a period with the optional filters added as text. The person and the
// salesperson are left joins to the same table, so a launch is listed even when either is missing.
QList<TLancamentoEntrega> TDAOEntrega::lancamentos(const QSqlDatabase& db, const TFiltroEntrega& f)
{
    QString sql = QStringLiteral("SELECT L.dsLancamento, L.cdPessoa, L.dsStatus, P.nmPessoa, L.dtEmissao, L.cdImpresso, V.nmPessoa, L.vlValor, L.dsLancamento_1 "
                                 "FROM Lancto L LEFT JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                                 "LEFT JOIN Pessoa V ON V.cdPessoa = L.cdComissao WHERE L.dtEmissao BETWEEN :DE AND :ATE AND ");
    // Orders (status F) count while dsCancelado is blank, G or D; invoices (status E) must have it
    // blank and be of model 55 or 65. salva repeats the cancellation part of this rule before
    // storing, so both places must change together.
    sql += f.pedidos ? QStringLiteral("L.dsStatus = 'F' AND COALESCE(L.dsCancelado, '') IN ('', 'G', 'D')")
                     : QStringLiteral("L.dsStatus = 'E' AND COALESCE(L.dsCancelado, '') = '' AND L.dsModelo IN ('55', '65')");
    // An optional filter appears twice, once as a condition here and once as a bound value below,
    // under the same test. The two tests must stay equal, or a parameter would lack its value or
    // its place in the text.
    const QString numero = f.numero.trimmed();
    if (!numero.isEmpty())
        sql += QStringLiteral(" AND L.dsLancamento = :NUMERO");
    if (f.cdPessoa > 0)
        sql += QStringLiteral(" AND L.cdPessoa = :PESSOA");
    // Sold product and delivery place as existence tests: a launch with several matching items is
    // still listed once. The place code is compared as the items' text.
    const QString item = QStringLiteral(" AND EXISTS (SELECT 1 FROM IteLcto I WHERE I.dsLancamento = L.dsLancamento "
                                        "AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus AND %1)");
    if (f.cdProduto != 0)
        sql += item.arg(QStringLiteral("I.cdProduto = :PRODUTO"));
    if (f.idLocal > 0)
        sql += item.arg(QStringLiteral("I.id_Entrega = :ENTREGA"));
    // A launch whose flag is null or blank counts as still to be delivered, like one marked "N".
    // Other values of the state filter add no condition and list both kinds.
    if (f.estado == TFiltroEntrega::FaltandoEntregar)
        sql += QStringLiteral(" AND COALESCE(L.cdImpresso, '') IN ('', 'N')");
    else if (f.estado == TFiltroEntrega::TotalmenteEntregues)
        sql += QStringLiteral(" AND L.cdImpresso = 'S'");
    sql += QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento, L.cdPessoa");
    zv::db::Consulta q(db, sql);
    // The end date is carried to 23:59:59; as a bare date it would stand for midnight, and a
    // launch issued at 18:30 on the last day would be left out.
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), QDateTime(f.ate, QTime(23, 59, 59)));
    if (!numero.isEmpty())
        q.param(QStringLiteral("NUMERO"), numero);
    if (f.cdPessoa > 0)
        q.param(QStringLiteral("PESSOA"), f.cdPessoa);
    if (f.cdProduto != 0)
        q.param(QStringLiteral("PRODUTO"), f.cdProduto);
    if (f.idLocal > 0)
        q.param(QStringLiteral("ENTREGA"), QString::number(f.idLocal));
    q.executa();
    QList<TLancamentoEntrega> r;
    // The values follow the field order of TLancamentoEntrega, the first three forming the nested
    // key. Reordering the SELECT or the struct means changing this line as well.
    while (q.proxima())
        r.append({{q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString()}, q.valor(3).toString(),
                  zv::db::momentoDe(q.valor(4)).date(), q.valor(5).toString() == QLatin1String("S"), q.valor(6).toString(),
                  zv::Currency::deVariant(q.valor(7)), q.valor(8).toString()});
    return r;
}

// Gives "name | code" texts for people whose Ser is C or I. Only those marked "N" are left out, so
// a person with a blank dsAtivo still appears.
QStringList TDAOEntrega::clientes(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('C', 'I') "
                                          "AND COALESCE(dsAtivo, '') <> 'N' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r.append(q.valor(0).toString().trimmed() + QStringLiteral(" | ") + q.valor(1).toString());
    return r;
}

// Stricter than the list of customers: a product needs dsAtivo = 'S', so a blank or null mark
// leaves it out.
QList<QPair<int, QString>> TDAOEntrega::produtosAtivos(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE dsAtivo = 'S' ORDER BY zv_ordem(nmProduto), cdProduto"));
    q.executa();
    QList<QPair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// Answers true when the product's unit exists with fracionado equal to 0. An unknown product, a
// unit that is not registered or a null mark finds no row and gives false.
bool TDAOEntrega::unidadeFracionada(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT 1 FROM Produto P JOIN Unidade U ON U.dsUnidade = P.dsUnidade "
                                          "WHERE P.cdProduto = :PRODUTO AND U.fracionado = 0"));
    q.executa({{"PRODUTO", cdProduto}});
    return q.proxima();
}

// Reads the stored lines of one launch. The last value marks them as not new, which is how salva
// tells them from the lines added in the grid; a null operator or product reads as 0.
QList<TLinhaEntrega> TDAOEntrega::linhas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT Data, CdOperador, CdProduto, Descri_Produto, NrQtd, removido FROM Item_Entrega "
                                          "WHERE DsLancamento = :LANCAMENTO AND CdPessoa = :PESSOA AND DsStatus = :STATUS "
                                          "ORDER BY Data NULLS FIRST, CdProduto NULLS FIRST"));
    comChave(q, chave).executa();
    QList<TLinhaEntrega> r;
    while (q.proxima())
        r.append({zv::db::momentoDe(q.valor(0)), q.valor(1).toInt(), q.valor(2).toInt(), q.valor(3).toString(),
                  q.valor(4).toDouble(), q.valor(5).toString() == QLatin1String("S"), false});
    return r;
}

// Gives one row per product, with the quantity sold and the quantity delivered. Two items of 3 and
// 2 of the same product with deliveries of 1 and 1 become one row: 5 sold, 2 delivered. idLocal
// narrows the items that are summed as sold, while the delivered sum covers the whole launch.
QList<TItemEntrega> TDAOEntrega::itens(const QSqlDatabase& db, const TChaveDocumento& chave, int idLocal)
{
    // The deliveries are summed in a subquery because joining them to the items would repeat rows:
    // with two items and three deliveries, each quantity would be added several times. The MAX
    // calls just pick the product's texts, which are the same throughout the group.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.cdProduto, MAX(P.nmProduto), SUM(I.nrQtd), MAX(P.cdFabricante), MAX(P.dsReferencia), "
        "COALESCE((SELECT SUM(E.NrQtd) FROM Item_Entrega E WHERE E.DsLancamento = :LANCAMENTO AND E.CdPessoa = :PESSOA "
        "AND E.DsStatus = :STATUS AND E.CdProduto = I.cdProduto), 0) "
        "FROM IteLcto I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
        "WHERE I.dsLancamento = :LANCAMENTO AND I.cdPessoa = :PESSOA AND I.dsStatus = :STATUS%1 "
        "GROUP BY I.cdProduto ORDER BY I.cdProduto NULLS FIRST")
                               .arg(idLocal > 0 ? QStringLiteral(" AND I.id_Entrega = :ENTREGA") : QString()));
    comChave(q, chave);
    // The items keep their place's code as text.
    if (idLocal > 0)
        q.param(QStringLiteral("ENTREGA"), QString::number(idLocal));
    q.executa();
    QList<TItemEntrega> r;
    // The delivered sum is the sixth column of the query but the fourth field of TItemEntrega,
    // hence index 5 before 3 and 4. The places start empty and are filled by the next query.
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toDouble(), q.valor(5).toDouble(), q.valor(3).toString(),
                  q.valor(4).toString(), {}});
    // The places of each product's items (the items keep the place's code as text).
    zv::db::Consulta locais(db, QStringLiteral(
        "SELECT I.cdProduto, LE.descricao FROM IteLcto I JOIN LocalEntrega LE ON CAST(LE.id AS VARCHAR(10)) = I.id_Entrega "
        "WHERE I.dsLancamento = :LANCAMENTO AND I.cdPessoa = :PESSOA AND I.dsStatus = :STATUS "
        "GROUP BY I.cdProduto, LE.descricao ORDER BY I.cdProduto NULLS FIRST, zv_ordem(LE.descricao)"));
    comChave(locais, chave).executa();
    // Each place is appended to the row of its product, separated by ", ". An item without a
    // registered place yields no row in this query, so a product with no places keeps an empty
    // text.
    while (locais.proxima())
        for (TItemEntrega& i : r)
            if (i.cdProduto == locais.valor(0).toInt())
                i.locais += (i.locais.isEmpty() ? QString() : QStringLiteral(", ")) + locais.valor(1).toString().trimmed();
    return r;
}

// Finds the memo of the pre-sale behind a launch. An order's own number is taken as the pre-sale's
// number. For an invoice, the customer's orders that name it are tried first, then the pre-sales
// that name it directly. The customer is part of each search, and an empty text is returned when
// nothing matches.
QString TDAOEntrega::memoOrcamento(const QSqlDatabase& db, const TChaveDocumento& chave, bool pedido)
{
    const QString numero = chave.dsLancamento.trimmed();
    if (numero.isEmpty())
        return {};
    // Pre-sale numbers are integers; launch numbers are text, compared as numbers only when they
    // are digits.
    const auto numeroOrcamento = [](const QString& texto) {
        // "00123" becomes 123, while "A12", a negative number or one too large for an int becomes
        // 0, which memoDe treats as no pre-sale and does not query.
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        return ok && n > 0 ? n : 0;
    };
    // An invalid QVariant means that no memo row exists, while a row with empty text gives a valid
    // one. The loop below relies on this difference: a blank memo ends the search, a missing one
    // lets it go on to the next order.
    const auto memoDe = [&](int nrOrcamento) -> QVariant {
        if (nrOrcamento <= 0)
            return {};
        zv::db::Consulta q(db, QStringLiteral("SELECT M.dsMemo FROM MemoOrcamento M JOIN Orcamento O ON O.nrOrcamento = M.nrOrcamento "
                                              "WHERE O.nrOrcamento = :NR AND O.cdCliente = :PESSOA"));
        q.executa({{"NR", nrOrcamento}, {"PESSOA", chave.cdPessoa}});
        return q.proxima() ? QVariant(q.valor(0).toString()) : QVariant();
    };
    if (pedido)
        return memoDe(numeroOrcamento(numero)).toString();
    // The customer's orders that name this invoice.
    zv::db::Consulta pedidos(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsStatus = 'F' AND cdPessoa = :PESSOA "
                                                "AND dsLancamento_1 = :NOTA ORDER BY dsLancamento"));
    pedidos.executa({{"PESSOA", chave.cdPessoa}, {"NOTA", numero}});
    while (pedidos.proxima()) {
        const QVariant m = memoDe(numeroOrcamento(pedidos.valor(0).toString()));
        if (m.isValid())
            return m.toString();
    }
    // Reached when none of the orders led to a memo; the lowest pre-sale number wins if several
    // name the invoice.
    zv::db::Consulta q(db, QStringLiteral("SELECT M.dsMemo FROM MemoOrcamento M JOIN Orcamento O ON O.nrOrcamento = M.nrOrcamento "
                                          "WHERE O.dsLancamento_1 = :NOTA AND O.cdCliente = :PESSOA ORDER BY O.nrOrcamento"));
    q.executa({{"NOTA", numero}, {"PESSOA", chave.cdPessoa}});
    return q.proxima() ? q.valor(0).toString() : QString();
}

// True when the delivered quantity of each product equals the sold one. Delivering 4 of 5 gives
// false, and so does delivering 6 of 5, because any difference counts. A launch without items is
// not considered delivered.
bool TDAOEntrega::lancamentoEntregue(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    const auto lista = itens(db, chave);
    for (const TItemEntrega& i : lista)
        if (zv::casas::comparaQtd(i.vendido, i.entregue) != 0)
            return false;
    return !lista.isEmpty();
}

namespace {

// The stored rows in one order, to compare two readings of them.
QList<TLinhaEntrega> ordenadas(QList<TLinhaEntrega> l)
{
    // The database may return lines with equal sort columns in any order, so the comparison sorts
    // by all the fields it checks, starting with the moment and the product.
    std::sort(l.begin(), l.end(), [](const TLinhaEntrega& a, const TLinhaEntrega& b) {
        return std::tuple(a.data, a.cdProduto, a.cdOperador, a.nrQtd, a.removido)
            < std::tuple(b.data, b.cdProduto, b.cdOperador, b.nrQtd, b.removido);
    });
    return l;
}

// Compares two readings of the stored lines, whatever their order. Descriptions and the new-line
// mark are left out of the test, and quantities may differ by up to 1e-9 so that floating-point
// noise is not taken for a change.
bool mesmasLinhas(const QList<TLinhaEntrega>& a, const QList<TLinhaEntrega>& b)
{
    if (a.size() != b.size())
        return false;
    const QList<TLinhaEntrega> x = ordenadas(a), y = ordenadas(b);
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i].data != y[i].data || x[i].cdProduto != y[i].cdProduto || x[i].cdOperador != y[i].cdOperador
            || std::abs(x[i].nrQtd - y[i].nrQtd) > 1e-9 || x[i].removido != y[i].removido)
            return false;
    return true;
}

} // namespace

// Replaces the delivery lines of a launch by those of the grid, in one transaction, and returns
// how many new ones were stored. `carregadas` is what the grid first read: if the database no
// longer holds the same lines, ErroEntregaAlterada is thrown. The order is stamp, lock,
// comparison, cancellation check and only then deletion; an exception at any step leaves before
// t.confirma.
int TDAOEntrega::salva(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TLinhaEntrega>& carregadas,
                       const QList<TLinhaEntrega>& grade, const QDate& dataExecucao, int cdUsuario, const QString& evento,
                       const QString& complemento)
{
    // Checked before the transaction: every stored line names a product, a finite quantity and a
    // description that fits its column.
    for (const TLinhaEntrega& l : grade) {
        // The check covers the whole grid, including lines that the loop below leaves out for
        // having no product or quantity.
        zv::exigeNumero(l.nrQtd, QStringLiteral("Qtd Entregue"));
        zv::exigeTexto(l.descricao, QStringLiteral("Descrição"), 50);
    }
    zv::db::Transacao t(db);
    // The launch's stamp first, as every writer of its rows moves it, before the delivery's own lock.
    TDAOLancto::carimba(db, chave);
    // The table of an earlier save may still exist on this connection, and its lines would
    // otherwise be printed as new ones again.
    zv::db::apagaTemporaria(db, TabelaNovas);
    zv::db::criaTemporaria(db, TabelaNovas, kColunasNovas);
    // Makes sure there is a row to lock: a launch's first delivery creates it, and later ones
    // leave it, with its original date, untouched.
    zv::db::executa(db, QStringLiteral("INSERT INTO ENTREGA (DsLancamento, CdPessoa, DsStatus, Data, DsSituacao) "
                                       "VALUES (:LANCAMENTO, :PESSOA, :STATUS, :DATA, 'S') "
                                       "ON CONFLICT (DsLancamento, CdPessoa, DsStatus) DO NOTHING"),
                    {{"LANCAMENTO", chave.dsLancamento}, {"PESSOA", chave.cdPessoa}, {"STATUS", chave.dsStatus},
                     {"DATA", dataExecucao}});
    // The launch's header stays locked to the end: of two workstations saving it, the second reads
    // the rows the first stored and, when they are not the ones its grid read, replaces nothing.
    {
        // The locking suffix comes from the dialect of the engine in use. The rows are read to the
        // end for the sake of the lock; their values are not used.
        zv::db::Consulta trava(db, QStringLiteral("SELECT DsLancamento FROM ENTREGA WHERE DsLancamento = :LANCAMENTO "
                                                  "AND CdPessoa = :PESSOA AND DsStatus = :STATUS%1")
                                       .arg(zv::db::dialeto::travaParaAlterar(zv::db::motor(db))));
        comChave(trava, chave).executa();
        while (trava.proxima()) {
        }
    }
    // The comparison must come after the lock. If two stations both read 2 lines and the first
    // stores a third, the second finds 3 here against its own 2 and stops before deleting
    // anything.
    if (!mesmasLinhas(linhas(db, chave), carregadas))
        throw ErroEntregaAlterada();
    // The launch itself as it stands now (its stamp is held): a sale another station cancelled
    // since the list showed it takes no delivery.
    {
        zv::db::Consulta situacao(db, QStringLiteral("SELECT COALESCE(dsCancelado, '') FROM Lancto WHERE dsLancamento = :LANCAMENTO "
                                                     "AND cdPessoa = :PESSOA AND dsStatus = :STATUS"));
        comChave(situacao, chave).executa();
        // A launch that no longer exists is treated as cancelled. "G" and "D" are accepted for an
        // order but refused for an invoice, as in the list of launches.
        const QString cancelado = situacao.proxima() ? situacao.valor(0).toString().trimmed() : QStringLiteral("S");
        const bool pedido = chave.dsStatus == QLatin1String("F");
        if (!(cancelado.isEmpty() || (pedido && (cancelado == QLatin1String("G") || cancelado == QLatin1String("D")))))
            throw ErroEntregaCancelada(chave.dsLancamento);
    }
    zv::db::exigeNomeadosExistem(db, QStringLiteral("ENTREGA"),
                                 {{QStringLiteral("DsLancamento"), chave.dsLancamento},
                                  {QStringLiteral("CdPessoa"), chave.cdPessoa},
                                  {QStringLiteral("DsStatus"), chave.dsStatus}},
                                 {QStringLiteral("CdPessoa")}, QStringLiteral("a entrega"));
    // The stored lines are deleted and written again from the grid, so a line taken out of the
    // grid disappears with no deletion of its own. This is also why the comparison above has to
    // come first.
    zv::db::Consulta apaga(db, QStringLiteral("DELETE FROM Item_Entrega WHERE DsLancamento = :LANCAMENTO AND CdPessoa = :PESSOA "
                                               "AND DsStatus = :STATUS"));
    comChave(apaga, chave).executa();
    int novas = 0;
    for (const TLinhaEntrega& l : grade) {
        // Lines without a product or with a quantity of zero or less are not stored, so setting a
        // stored line's quantity to 0 removes it. Writing the test as !(x > 0) also drops a NaN,
        // which x <= 0 would let through.
        if (l.cdProduto == 0 || !(l.nrQtd > 0))
            continue;
        insereLinha(db, QStringLiteral("Item_Entrega"), chave, l);
        // New lines are stored twice, in the permanent table and in the temporary one that feeds
        // the note of new deliveries.
        if (l.nova) {
            insereLinha(db, TabelaNovas, chave, l);
            ++novas;
        }
    }
    // Worked out after the inserts, because lancamentoEntregue reads the lines just written. With
    // 5 sold, a grid totalling 5 sets "S"; a later save that lowers it to 3 sets "N" again. Only
    // the cdImpresso column is named for the update.
    TLinhaLancto flag = TDAOLancto::comChave(chave);
    flag.cdImpresso = lancamentoEntregue(db, chave) ? QStringLiteral("S") : QStringLiteral("N");
    TDAOLancto::altera(db, flag, {QStringLiteral("cdImpresso")});
    // An empty event name means that nothing is logged. The record is written on the same
    // connection and before confirma, so it belongs to the same transaction as the delivery.
    if (!evento.isEmpty())
        LogEventos::nomeiaDocumento(
            db, QStringLiteral("a entrega do lançamento ") + chave.dsLancamento,
            LogEventos::registra(evento, chave.dsLancamento, complemento, zv::Currency(), cdUsuario, QStringLiteral("33"), {}, db));
    t.confirma();
    return novas;
}

// Gathers the company's and the customer's data for the top of the delivery note. The address is a
// left join, so a customer without one still gives a name; an unknown person leaves the customer
// fields empty and the company's filled.
TCabecalhoRomaneio TDAOEntrega::cabecalhoRomaneio(const QSqlDatabase& db, int cdPessoa)
{
    TCabecalhoRomaneio c;
    c.empresa = LeValorConfiguracao(db, QStringLiteral("nmEmpresa")).toString();
    c.enderecoEmpresa = LeValorConfiguracao(db, QStringLiteral("dsEndereco")).toString();
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, E.dsUf, E.nmLogradouro, E.nrNumero, E.dsBairro, E.dsCidade, E.dsCep, E.dsComplemento, "
        "(SELECT T.nmTelefone FROM Telefone T WHERE T.cdPessoa = P.cdPessoa ORDER BY T.cdTelefone LIMIT 1) "
        "FROM Pessoa P LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :PESSOA"));
    q.executa({{"PESSOA", cdPessoa}});
    // One row is enough: the phone is the one with the lowest cdTelefone, picked inside the query.
    if (q.proxima()) {
        c.cliente = q.valor(0).toString();
        c.uf = q.valor(1).toString();
        c.endereco = q.valor(2).toString().trimmed();
        // The street number is joined as "street, 120"; when it is blank the comma is left out
        // too.
        if (!q.valor(3).toString().trimmed().isEmpty())
            c.endereco += QStringLiteral(", ") + q.valor(3).toString().trimmed();
        c.bairro = q.valor(4).toString();
        c.cidade = q.valor(5).toString();
        c.cep = q.valor(6).toString();
        c.complemento = q.valor(7).toString();
        c.telefone = q.valor(8).toString();
    }
    return c;
}

// Builds the lines of the delivery note, from the temporary table when `novas` is set and from all
// the stored lines otherwise. The launch is an inner join, so a key without a launch gives an
// empty note, while a missing product or salesperson merely leaves its texts blank.
QList<TLinhaRomaneio> TDAOEntrega::romaneio(const QSqlDatabase& db, const TChaveDocumento& chave, bool novas)
{
    // Joined on the whole launch key and selected by it, bound: another customer's launch of the
    // same number never reaches the note.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT L.dtDataHora, I.Data, I.CdOperador, I.CdProduto, I.Descri_Produto, I.NrQtd, P.dsReferencia, P.cdFabricante, "
        "V.nmPessoa, I.removido FROM %1 I "
        "JOIN Lancto L ON L.dsLancamento = I.DsLancamento AND L.cdPessoa = I.CdPessoa AND L.dsStatus = I.DsStatus "
        "LEFT JOIN Produto P ON P.cdProduto = I.CdProduto LEFT JOIN Pessoa V ON V.cdPessoa = L.cdComissao "
        "WHERE I.DsLancamento = :LANCAMENTO AND I.CdPessoa = :PESSOA AND I.DsStatus = :STATUS ORDER BY I.Data, I.CdProduto NULLS FIRST")
                               .arg(novas ? TabelaNovas : QStringLiteral("Item_Entrega")));
    comChave(q, chave).executa();
    QList<TLinhaRomaneio> r;
    while (q.proxima()) {
        const QDateTime venda = zv::db::momentoDe(q.valor(0));
        TLinhaRomaneio l;
        // The launch text carries the moment of the sale from Lancto, whereas `data` below is the
        // moment of the delivery line itself.
        l.lancamento = chave.dsLancamento + QStringLiteral("  ") + venda.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        l.data = zv::db::momentoDe(q.valor(1));
        l.cdOperador = q.valor(2).toInt();
        l.cdProduto = q.valor(3).toInt();
        l.descricao = q.valor(4).toString();
        l.nrQtd = q.valor(5).toDouble();
        l.refInterna = q.valor(6).toString();
        l.cdFabricante = q.valor(7).toString();
        l.vendedor = q.valor(8).toString();
        // A removed line stays on the note, marked "RM"; the others carry a single space instead
        // of an empty text.
        l.removido = q.valor(9).toString() == QLatin1String("S") ? QStringLiteral("RM") : QStringLiteral(" ");
        r.append(l);
    }
    return r;
}

} // namespace zv::posvenda
