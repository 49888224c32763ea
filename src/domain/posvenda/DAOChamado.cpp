/*
 * Reads, checks and writes service calls and the materials used in them. A new call is checked,
 * numbered, inserted and then given its materials; a change or a settle instead compares the call
 * as loaded, as shown and as left by the user, and writes through gravaCopia. Writes take the
 * caller's Transacao and never commit it, so an exception thrown halfway must reach the caller and
 * keep it from committing. Reads need only a connection, and carrega yields the copy that altera
 * and baixa later expect back as their loaded state.
 */
#include "domain/posvenda/DAOChamado.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Referencias.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

#include <QSet>
#include <vector>

using zv::dominio::dataOuNula;

namespace {

// Limits in characters that verificaValores refuses to exceed; an hour text such as "10:00:00"
// uses all 8.
constexpr int LarguraContato = 20;
constexpr int LarguraHora = 8;

// The arrival and departure times are time-of-day values in timestamp columns: they are kept on
// the day the store's older data used for a time alone, so that only the time part carries meaning.
const QDate DiaDasHoras(1899, 12, 30);


// An absent time becomes a null that still carries the timestamp type. A valid one gets the fixed
// day: 14:30 is bound as 1899-12-30 14:30.
QVariant horaOuNulo(const QTime& h)
{
    return h.isValid() ? QVariant(QDateTime(DiaDasHoras, h)) : QVariant(QMetaType(QMetaType::QDateTime));
}

// The inverse of horaOuNulo: whatever day is stored is dropped, and a value that holds no valid
// moment gives an invalid time, which the call's fields read as none.
QTime horaDe(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.time() : QTime();
}

// The length test is needed because contains looks for a substring: empty text, or "CP" within
// "CPGR", would otherwise be accepted.
void exigeLetra(const QString& valor, const QString& letras, const QString& campo)
{
    if (valor.size() != 1 || !letras.contains(valor))
        throw zv::Erro(QStringLiteral("O campo \"%1\" tem um valor inválido (%2).").arg(campo, valor));
}

// Makes the call's stored materials those of `itens`: stored ones updated, new ones inserted and
// the ones the user removed deleted, all in the caller's transaction.
void gravaItens(const QSqlDatabase& db, int cdChamado, const QList<TItemChamado>& itens)
{
    // The product codes stored before any write. They decide below between update and insert, and
    // at the end which rows have to go.
    QSet<int> guardados;
    {
        zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto FROM IteChamado WHERE cdChamado = :c"));
        q.executa({{"c", cdChamado}});
        while (q.proxima())
            guardados.insert(q.valor(0).toInt());
    }
    QSet<int> mantidos;
    zv::db::Consulta atualiza(db, QStringLiteral("UPDATE IteChamado SET nrQtd = :nrQtd, vlUnitario = :vlUnitario, dsTipo = :dsTipo "
                                                 "WHERE cdChamado = :cdChamado AND cdProduto = :cdProduto"));
    zv::db::Consulta insere(db, QStringLiteral("INSERT INTO IteChamado (cdChamado, cdProduto, nrQtd, vlUnitario, dsTipo) "
                                               "VALUES (:cdChamado, :cdProduto, :nrQtd, :vlUnitario, :dsTipo)"));
    std::vector<QVariantList> novos;
    // Both statements bind the same five names, so one call serves either. With products 1 and 2
    // stored and 2 and 3 given, 2 is updated, 3 inserted and 1 deleted at the end. The list must
    // hold each product once, as verificaItens ensures: guardados does not grow here, so a
    // repeated new product would be inserted twice.
    for (const TItemChamado& i : itens) {
        zv::db::Consulta& q = guardados.contains(i.cdProduto) ? atualiza : insere;
        q.executa({{"cdChamado", cdChamado},
                   {"cdProduto", i.cdProduto},
                   {"nrQtd", i.nrQtd},
                   {"vlUnitario", i.vlUnitario.paraVariant()},
                   {"dsTipo", QString(i.dsTipo)}});
        // Only inserted rows are collected for the existence check; a row that was merely updated
        // keeps the product it already had.
        if (!guardados.contains(i.cdProduto))
            novos.push_back({i.cdProduto});
        mantidos.insert(i.cdProduto);
    }
    // The products added, checked after the write inside the call's transaction.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteChamado"), {QStringLiteral("cdProduto")}, novos,
                                          QStringLiteral("os itens do chamado"));
    // Removes what was stored but is missing from the list, so an empty list deletes all the
    // materials of the call.
    zv::db::Consulta apaga(db, QStringLiteral("DELETE FROM IteChamado WHERE cdChamado = :c AND cdProduto = :p"));
    for (int produto : guardados)
        if (!mantidos.contains(produto))
            apaga.executa({{"c", cdChamado}, {"p", produto}});
}

} // namespace

void TDAOChamado::InsereVisitas(zv::db::Transacao& t, const QList<TVisitaChamado>& visitas)
{
    const QSqlDatabase& db = t.db();
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, dsCausa, cdPessoa, cdPessoa_1, "
                             "hrmarcada, dsContato) VALUES (:cdChamado, 'A', 'P', :dtData, :dsCausa, :cdPessoa, "
                             ":cdPessoa_1, :hrmarcada, :dsContato)"));
    for (const TVisitaChamado& v : visitas) {
        // A visit without a technician binds a null typed as integer in place of an untyped
        // variant.
        const QVariant tecnico = v.cdTecnico.isValid() ? v.cdTecnico : QVariant(QMetaType(QMetaType::Int));
        // The number is requested anew for each visit, inside the loop. The hour is written in the
        // form textoHora gives, without a leading zero, because conflito compares hours as text. A
        // contact longer than 20 characters is cut here, whereas insere refuses it.
        q.executa({{"cdChamado", zv::db::proximaChave(db, QStringLiteral("Chamado"), QStringLiteral("cdChamado"))},
                   {"dtData", v.data},
                   {"dsCausa", QStringLiteral("Visita preventiva")},
                   {"cdPessoa", v.cdPessoa},
                   {"cdPessoa_1", tecnico},
                   {"hrmarcada", QStringLiteral("8:00:00")},
                   {"dsContato", v.contato.left(20)}});
        // Runs after each insert, so a failure leaves rows already written in the transaction, and
        // the caller must not commit them.
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Chamado"), {QStringLiteral("cdPessoa"), QStringLiteral("cdPessoa_1")},
                                              {QVariantList{v.cdPessoa, tecnico}}, QStringLiteral("a visita"));
    }
}

// The date is the only condition: calls dated on `corte` itself are included, whatever their
// status, while a call without a date never matches. Materials are not touched.
void TDAOChamado::FechaAte(zv::db::Transacao& t, const QDate& corte)
{
    zv::db::executa(t.db(), QStringLiteral("UPDATE Chamado SET dsStatus = 'F' WHERE dtData <= :DATA1"), {{"DATA1", corte}});
}

// 9:05 gives "9:05:00". An invalid time gives "0:00:00", the value conflito ignores, so a call
// with no hour set does not occupy a slot.
QString TDAOChamado::textoHora(const QTime& hora)
{
    return (hora.isValid() ? hora : QTime(0, 0)).toString(QStringLiteral("H:mm:ss"));
}

// Stops at the first item that breaks a rule. It reads nothing from the database: whether the
// product exists is left to the writes.
void TDAOChamado::verificaItens(const QList<TItemChamado>& itens)
{
    QSet<int> vistos;
    for (const TItemChamado& i : itens) {
        // Added to the field names so that the message tells which item of the list is wrong.
        const QString n = QStringLiteral(" (produto %1)").arg(i.cdProduto);
        if (i.cdProduto <= 0)
            throw zv::Erro(QStringLiteral("Selecione um produto!"));
        if (vistos.contains(i.cdProduto))
            throw zv::Erro(QStringLiteral("Produto já digitado!") + n);
        vistos.insert(i.cdProduto);
        zv::exigePositivo(i.nrQtd, QStringLiteral("Quantidade") + n);
        zv::exigeDinheiro(i.vlUnitario, QStringLiteral("Valor Unt") + n);
        // Quantity and unit value can each be within range and still multiply to more than the
        // money limit, so the product of the two is checked as well.
        zv::exigeFaixa(i.nrQtd * i.vlUnitario.paraDouble(), QStringLiteral("Total") + n, 0,
                       double(zv::LimiteDinheiroReais));
        exigeLetra(QString(i.dsTipo), QStringLiteral("CV"), QStringLiteral("Saída") + n);
    }
}

// Checks the whole call, not just what changed, and throws at the first failure, so the order here
// decides which message the user sees.
void TDAOChamado::verificaValores(const TLinhaChamado& c)
{
    if (c.cdPessoa <= 0)
        throw zv::Erro(QStringLiteral("Selecione o cliente do chamado!"));
    // carrega turns a null technician into 0, so a preventive visit stored without one is refused
    // here until a technician is chosen.
    if (c.cdPessoa_1 <= 0)
        throw zv::Erro(QStringLiteral("Selecione o técnico do chamado!"));
    if (!c.dtData.isValid())
        throw zv::Erro(QStringLiteral("Data inválida!"));
    exigeLetra(c.dsTipo, QStringLiteral("CPGR"), QStringLiteral("Tipo"));
    exigeLetra(c.dsStatus, QStringLiteral("AFC"), QStringLiteral("Status"));
    zv::exigeTexto(c.dsContato, QStringLiteral("Solicitante"), LarguraContato);
    zv::exigeTexto(c.hrmarcada, QStringLiteral("Hora Marcada"), LarguraHora);
    // An absent closing time is skipped, not treated as empty text, because such a call does not
    // write that column.
    if (c.hrEncerramento)
        zv::exigeTexto(*c.hrEncerramento, QStringLiteral("Hora Encerramento"), LarguraHora);
    verificaItens(c.itens);
}

int TDAOChamado::insere(zv::db::Transacao& t, const TLinhaChamado& c)
{
    // Comes before the number is taken, so a call with bad values is refused without touching the
    // tables.
    verificaValores(c);
    const QSqlDatabase& db = t.db();
    const int numero = int(zv::db::proximaChave(db, QStringLiteral("Chamado"), QStringLiteral("cdChamado")));
    // Every optional value is bound as a typed null when absent: dates through dataOuNula, times
    // through horaOuNulo, and the closing time as a null string.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, dsCausa, cdPessoa, cdPessoa_1, "
                                   "hrmarcada, dsContato, solucao, dtChegada, hrChegada, dtSaida, hrSaida, hrEncerramento) "
                                   "VALUES (:cdChamado, :dsStatus, :dsTipo, :dtData, :dsCausa, :cdPessoa, :cdPessoa_1, "
                                   ":hrmarcada, :dsContato, :solucao, :dtChegada, :hrChegada, :dtSaida, :hrSaida, :hrEncerramento)"),
                    {{"cdChamado", numero},
                     {"dsStatus", c.dsStatus},
                     {"dsTipo", c.dsTipo},
                     {"dtData", c.dtData},
                     {"dsCausa", c.dsCausa},
                     {"cdPessoa", c.cdPessoa},
                     {"cdPessoa_1", c.cdPessoa_1},
                     {"hrmarcada", c.hrmarcada},
                     {"dsContato", c.dsContato},
                     {"solucao", c.solucao},
                     {"dtChegada", dataOuNula(c.dtChegada)},
                     {"hrChegada", horaOuNulo(c.hrChegada)},
                     {"dtSaida", dataOuNula(c.dtSaida)},
                     {"hrSaida", horaOuNulo(c.hrSaida)},
                     {"hrEncerramento", c.hrEncerramento ? QVariant(*c.hrEncerramento) : QVariant(QMetaType(QMetaType::QString))}});
    // The customer and technician chosen may have been deleted by another station since.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("Chamado"), {{QStringLiteral("cdChamado"), numero}},
                                 {QStringLiteral("cdPessoa"), QStringLiteral("cdPessoa_1")}, QStringLiteral("o chamado"));
    // The materials carry the call's number, so they follow the insert of the call itself.
    gravaItens(db, numero, c.itens);
    return numero;
}

namespace {

// The columns of a call as its writes bind them: one rule for the copy loaded and the one saved.
zv::db::Colunas colunasChamado(const TLinhaChamado& c)
{
    // The key cdChamado is left out because gravaCopia passes it separately. Dates and times go
    // through the same conversions for every copy, so an untouched field gives equal values on
    // both sides and does not look changed.
    zv::db::Colunas r{{QStringLiteral("dsStatus"), c.dsStatus},
                      {QStringLiteral("cdPessoa"), c.cdPessoa},
                      {QStringLiteral("cdPessoa_1"), c.cdPessoa_1},
                      {QStringLiteral("dsTipo"), c.dsTipo},
                      {QStringLiteral("dtData"), c.dtData},
                      {QStringLiteral("dtChegada"), dataOuNula(c.dtChegada)},
                      {QStringLiteral("hrChegada"), horaOuNulo(c.hrChegada)},
                      {QStringLiteral("dtSaida"), dataOuNula(c.dtSaida)},
                      {QStringLiteral("hrmarcada"), c.hrmarcada},
                      {QStringLiteral("hrSaida"), horaOuNulo(c.hrSaida)},
                      {QStringLiteral("dsCausa"), c.dsCausa},
                      {QStringLiteral("solucao"), c.solucao},
                      {QStringLiteral("dsContato"), c.dsContato}};
    // The closing time is written only by the register that keeps it.
    if (c.hrEncerramento)
        r.insert(QStringLiteral("hrEncerramento"), *c.hrEncerramento);
    return r;
}

// nmProduto is left out: it comes from the join with Produto and is not a column of IteChamado.
QList<zv::db::Colunas> colunasItens(const QList<TItemChamado>& itens)
{
    QList<zv::db::Colunas> r;
    for (const TItemChamado& i : itens)
        r << zv::db::Colunas{{QStringLiteral("cdProduto"), i.cdProduto},
                             {QStringLiteral("nrQtd"), i.nrQtd},
                             {QStringLiteral("vlUnitario"), i.vlUnitario.paraVariant()},
                             {QStringLiteral("dsTipo"), QString(i.dsTipo)}};
    return r;
}

// The shared write of altera and baixa. The call's row is compared with both the loaded and the
// shown copy, so a value the register merely displays differently is not taken for a user's
// change: "08:00:00" shown as "8:00:00" and left alone stays as stored. The number comes from `c`,
// which must name the same call as the other two copies.
void gravaCopia(const QSqlDatabase& db, const TLinhaChamado& lido, const TLinhaChamado& mostrado, const TLinhaChamado& c)
{
    const zv::db::Colunas chave{{QStringLiteral("cdChamado"), c.cdChamado}};
    const QString registro = TDAOChamado::registro(c.cdChamado);
    zv::db::gravaAlteracoes(db, QStringLiteral("Chamado"), chave, zv::db::CopiaCarregada{colunasChamado(lido), colunasChamado(mostrado)},
                            colunasChamado(c), registro);
    // The materials are matched by product code between the loaded list and the new one; the shown
    // copy's list is not used.
    zv::db::gravaListaAlterada(db, QStringLiteral("IteChamado"), chave, {QStringLiteral("cdProduto")}, colunasItens(lido.itens),
                               colunasItens(c.itens), registro);
}

} // namespace

QString TDAOChamado::registro(int cdChamado) { return QStringLiteral("o chamado %1").arg(cdChamado); }

// All of `c` is checked, including fields the user left alone, so a stored value that breaks a
// rule has to be corrected before anything else can be saved.
void TDAOChamado::altera(zv::db::Transacao& t, const TLinhaChamado& lido, const TLinhaChamado& mostrado, const TLinhaChamado& c)
{
    verificaValores(c);
    gravaCopia(t.db(), lido, mostrado, c);
}

void TDAOChamado::baixa(zv::db::Transacao& t, const TLinhaChamado& lido, const TLinhaChamado& mostrado, const TBaixaChamado& b)
{
    // Only what the settle itself brings is checked, not the customer, technician or scheduled
    // time, which come from the shown copy.
    verificaItens(b.itens);
    if (b.hrEncerramento)
        zv::exigeTexto(*b.hrEncerramento, QStringLiteral("Hora Encerramento"), LarguraHora);
    const QSqlDatabase& db = t.db();
    // The claim: the call is still there and still open, as it was when loaded.
    const auto atual = zv::db::leLinhaTravada(db, QStringLiteral("Chamado"), {{QStringLiteral("cdChamado"), b.cdChamado}},
                                              {QStringLiteral("dsStatus")});
    // No row means the call was deleted after the load, which is reported differently from a
    // change.
    if (!atual)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro(b.cdChamado));
    // Both the locked row and the loaded copy must be open. If it was loaded as "A" and another
    // station cancelled it, the row now says "C" and the settle is refused; a call loaded as "F"
    // is refused even if it has been reopened since.
    if (atual->value(QStringLiteral("dsStatus")).toString() != QLatin1String("A") || lido.dsStatus != QLatin1String("A"))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, registro(b.cdChamado));
    // Status "F", the solution, both times; the dates and the closing time only when given.
    TLinhaChamado c = mostrado;
    // The copy starts from what was shown, so each field not assigned below equals the shown one
    // and counts as unchanged. The number is taken from `b`, the call just claimed.
    c.cdChamado = b.cdChamado;
    c.dsStatus = QStringLiteral("F");
    // The requested service stays editable in the settle: what the screen shows is stored.
    c.dsCausa = b.dsCausa;
    c.solucao = b.solucao;
    // The times are assigned without a test, unlike the dates below: an invalid time replaces the
    // shown one and is written as null.
    c.hrChegada = b.hrChegada;
    c.hrSaida = b.hrSaida;
    // An invalid date means "not given", so the shown date remains and the column is not seen as
    // changed.
    if (b.dtChegada.isValid())
        c.dtChegada = b.dtChegada;
    if (b.dtSaida.isValid())
        c.dtSaida = b.dtSaida;
    if (b.hrEncerramento)
        c.hrEncerramento = b.hrEncerramento;
    // This is the complete list, not an addition: a loaded material missing from it counts as
    // removed.
    c.itens = b.itens;
    // The loaded copy is passed on, not the row just locked, because the claim read only the
    // status; changes to other columns must still be detected against the load.
    gravaCopia(db, lido, mostrado, c);
}

int TDAOChamado::exclui(zv::db::Transacao& t, int cdChamado)
{
    // The materials go first, so that no IteChamado row is left pointing to a deleted call. Their
    // count is dropped; the answer comes from the second delete alone.
    zv::db::executa(t.db(), QStringLiteral("DELETE FROM IteChamado WHERE cdChamado = :c"), {{"c", cdChamado}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM Chamado WHERE cdChamado = :c"), {{"c", cdChamado}});
}

QList<TItemChamado> TDAOChamado::itens(const QSqlDatabase& db, int cdChamado)
{
    // The left join keeps a material whose product no longer exists; its name then comes back
    // empty. The order by product code gives the list a stable sequence.
    zv::db::Consulta q(db, QStringLiteral("SELECT I.cdProduto, I.nrQtd, I.vlUnitario, I.dsTipo, P.nmProduto FROM IteChamado I "
                                          "LEFT JOIN Produto P ON P.cdProduto = I.cdProduto WHERE I.cdChamado = :c "
                                          "ORDER BY I.cdProduto"));
    q.executa({{"c", cdChamado}});
    QList<TItemChamado> r;
    while (q.proxima()) {
        TItemChamado i;
        i.cdProduto = q.valor(0).toInt();
        i.nrQtd = q.valor(1).toDouble();
        i.vlUnitario = zv::Currency::deVariant(q.valor(2));
        // Any letter other than "C" is a sale, as the screens show it.
        i.dsTipo = q.valor(3).toString() == QLatin1String("C") ? QLatin1Char('C') : QLatin1Char('V');
        i.nmProduto = q.valor(4).toString();
        r << i;
    }
    return r;
}

std::optional<TLinhaChamado> TDAOChamado::carrega(const QSqlDatabase& db, int cdChamado)
{
    // The values below are read by position, so a column added or moved in this list changes the
    // indexes that follow it.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdChamado, dtData, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1, dsContato, "
                                          "dsCausa, solucao, dtChegada, hrChegada, dtSaida, hrSaida, hrEncerramento "
                                          "FROM Chamado WHERE cdChamado = :c"));
    q.executa({{"c", cdChamado}});
    if (!q.proxima())
        return std::nullopt;
    TLinhaChamado c;
    c.cdChamado = q.valor(0).toInt();
    c.dtData = zv::db::momentoDe(q.valor(1)).date();
    c.hrmarcada = q.valor(2).toString();
    c.dsTipo = q.valor(3).toString();
    c.dsStatus = q.valor(4).toString();
    c.cdPessoa = q.valor(5).toInt();
    c.cdPessoa_1 = q.valor(6).toInt();
    c.dsContato = q.valor(7).toString();
    c.dsCausa = q.valor(8).toString();
    c.solucao = q.valor(9).toString();
    c.dtChegada = zv::db::momentoDe(q.valor(10)).date();
    // Stored as a full timestamp on the fixed day; horaDe keeps the time alone, and a null becomes
    // an invalid time.
    c.hrChegada = horaDe(q.valor(11));
    c.dtSaida = zv::db::momentoDe(q.valor(12)).date();
    c.hrSaida = horaDe(q.valor(13));
    // Null leaves the field absent instead of empty, and colunasChamado then omits the column, so
    // a register that does not keep the closing time never writes it.
    if (!q.valor(14).isNull())
        c.hrEncerramento = q.valor(14).toString();
    // Read by a second query, reached only when the call exists.
    c.itens = itens(db, cdChamado);
    return c;
}

std::optional<TConflitoChamado> TDAOChamado::conflito(const QSqlDatabase& db, int cdTecnico, const QDate& data,
                                                      const QString& hrmarcada)
{
    // Hours are compared as text, so `hrmarcada` must have the form of textoHora: "08:00:00" would
    // not find a call stored at "8:00:00". The inner joins require the technician to have a
    // Funcionario row and the customer a Pessoa row. No call is excluded, so when a stored call is
    // being edited the answer may be that very call; cdChamado lets the caller tell.
    zv::db::Consulta q(db, QStringLiteral("SELECT C.cdChamado, C.dtData, C.hrmarcada, P.nmPessoa FROM Chamado C "
                                          "JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1 "
                                          "JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                                          "WHERE C.dtData = :dtData AND C.hrmarcada = :hrmarcada AND C.hrmarcada <> '0:00:00' "
                                          "AND F.cdPessoa = :cdTecnico ORDER BY C.cdChamado"));
    q.executa({{"dtData", data}, {"hrmarcada", hrmarcada}, {"cdTecnico", cdTecnico}});
    if (!q.proxima())
        return std::nullopt;
    // Only the first match is answered, the one with the lowest number, even if several calls
    // share the slot.
    return TConflitoChamado{q.valor(0).toInt(), zv::db::momentoDe(q.valor(1)).date(), q.valor(2).toString(), q.valor(3).toString()};
}

int TDAOChamado::proximoNumero(const QSqlDatabase& db)
{
    // MAX over an empty table is null, which COALESCE turns into 0, giving 1; with 41 as the
    // largest the answer is 42. Nothing is reserved, so two stations may be shown the same number.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdChamado), 0) + 1 FROM Chamado")).toInt();
}
