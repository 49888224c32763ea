/*
 * Carries cheque rows of the registry into the database and through their later states. An insert
 * checks the data, then takes a key and writes the row and its event under a retried transaction.
 * A change or a deletion first compares the copy the screen loaded with what is stored now.
 * Clearing and exchanging move status "A" to "P" or "T", with the old status tested in the UPDATE
 * itself. Insert and change share the helpers at the top, so both store texts and dates in one
 * form, and confirma() comes after the event rows so that row and event are kept together.
 */
#include "sales/pagamento/cheque/GravacaoCheque.h"
#include "sales/pagamento/cheque/ValoresCheque.h"

#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <algorithm>
#include <climits>

namespace zv::vendas {

namespace {

// The option code under which the events written here are logged; LojaCheque.cpp passes the same
// "1" for its own cheque event.
const QString OpcaoCadastro = QStringLiteral("1");

// Trims before cutting, so leading blanks do not use up the column's width. A blank text becomes a
// null typed as string, so the column holds NULL and not ''.
QVariant textoDoCheque(const QString& t, int largura)
{
    const QString c = cortaCaracteres(t.trimmed(), largura);
    return c.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c);
}

// An invalid QDate is the empty date of the page and is bound as a typed null.
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// Only an absent value becomes null: a 0 that is present is stored as 0.
QVariant inteiro(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }

// The day comes from the server's clock, so stations whose clocks differ still write and compare
// the same day.
QDate hojeServidor(const QSqlDatabase& db) { return zv::db::Relogio::agoraServidor(db).date(); }

// What became of a cheque that left the open state, by its new state.
QString situacaoDeixada(const QString& status)
{
    if (status == QLatin1String("P"))
        return QStringLiteral("foi compensado");
    if (status == QLatin1String("D"))
        return QStringLiteral("foi devolvido");
    if (status == QLatin1String("C"))
        return QStringLiteral("foi cancelado");
    if (status == QLatin1String("T"))
        return QStringLiteral("foi trocado");
    // Also reached with "A" itself: troca() asks about a cheque that is still open but is not a
    // received one, and a null status arrives here as an empty text.
    return QStringLiteral("foi alterado");
}

// Lets through only the two known marks; anything else becomes empty, which textoDoCheque then
// stores as null.
QString sitCheque(const QString& s)
{
    return (s == QLatin1String("N") || s == QLatin1String("P")) ? s : QString();
}

// The registry's cheque before its transaction: the amount above zero, the paid amount of a
// returned cheque not negative, bank codes not below zero, the texts within their columns.
void verificaCheque(const TDadosChequeCadastro& c)
{
    zv::exigeDinheiro(c.vlCheque, QStringLiteral("Valor"), zv::Sinal::Positivo);
    zv::exigeFaixa(c.vlPgto, QStringLiteral("Valor pago"), 0, double(zv::LimiteDinheiroReais));
    // An int cannot pass INT_MAX, so only the lower bound is tested; the upper one just completes
    // the range handed to the refusal. Bank 0 passes.
    if (c.cdBanco < 0)
        zv::recusaFaixa(QStringLiteral("Banco"), c.cdBanco, 0, INT_MAX);
    // An absent exchange bank passes; the test applies only to a code that was given.
    if (c.cdTroca && *c.cdTroca < 0)
        zv::recusaFaixa(QStringLiteral("Banco de troca"), *c.cdTroca, 0, INT_MAX);
    // These widths repeat the ones textoDoCheque cuts to in inclui() and colunasAlteracao().
    // Change them together with the columns: a larger number here alone would let a text through
    // that is then cut on saving.
    verificaTextosCheque({{"Número", &c.dsCheque, 10},
                          {"Conta", &c.nrConta, 15},
                          {"Agência", &c.dsAgencia, 8},
                          {"Compensação", &c.dsComp, 3},
                          {"CPF/CNPJ", &c.cpfCnpj, 15},
                          {"Correntista", &c.dsCorrentista, 35},
                          {"Telefone", &c.dsTel, 35},
                          {"Vendedor", &c.dsVendedor, 35},
                          {"Nota", &c.dsNota, 100},
                          {"Motivo da devolução", &c.dsAline, 20},
                          {"Observação", &c.dsMemo, 4000}});
}

} // namespace

// The code goes first so that the cut takes the end of the name: 123 and "Maria Aparecida" give
// "123 Maria Apare", 15 characters.
QString TAutorCheque::dsUsuario() const
{
    return cortaCaracteres(QString::number(cdUsuario) + QLatin1Char(' ') + nmUsuario, 15);
}

// Number and account are trimmed as inclui() trims them before storing, so blanks around a typed
// value do not hide a match. It only looks: inclui() does not call it, so the caller has to ask
// before inserting.
bool TGravacaoCheque::duplicado(const QSqlDatabase& db, const QString& dsCheque, const QString& nrConta, int cdPessoa,
                                int cdBanco)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Cheque WHERE dsCheque = :cheque AND nrConta = :conta "
                                               "AND cdPessoa = :pessoa AND cdBanco = :banco LIMIT 1"),
                            {{"cheque", dsCheque.trimmed()}, {"conta", nrConta.trimmed()}, {"pessoa", cdPessoa}, {"banco", cdBanco}})
                .isNull();
}

qint64 TGravacaoCheque::inclui(const QSqlDatabase& db, const TDadosChequeCadastro& c, const TAutorCheque& autor)
{
    // Checked before the transaction, so a refusal takes no key and is not part of what gets
    // retried.
    verificaCheque(c);
    qint64 codigo = 0;
    // The block may run more than once, so it only assigns `codigo` and accumulates nothing
    // outside; the value left at the end belongs to the attempt that succeeded.
    zv::db::comRetentativa(db, [&] {
        codigo = zv::db::proximaChave(db, QStringLiteral("Cheque"), QStringLiteral("nrCodigo"));
        zv::db::Consulta q(db, QStringLiteral(
            "INSERT INTO Cheque (nrCodigo, cdPessoa, cdBanco, dsCheque, vlCheque, dsComp, dtBomPara, dsAgencia, dsMemo, "
            "dtProrrogado, dsVendedor, dsTel, dsNota, dsCorrentista, nrConta, dsDeb_Cred, dsStatus, cdTroca, dtCadastro, "
            "dtDeposito, dtCompensacao, CpfCnpj, dsSitCheque, dtDevolucao, dtPgto, vlPgto, dsCobranca, cdAline, dsAline, "
            "dtAlteracao, dsUsuario) VALUES (:codigo, :pessoa, :banco, :cheque, :valor, :comp, :bompara, :agencia, :memo, "
            ":prorrogado, :vendedor, :tel, :nota, :correntista, :conta, :debcred, :status, :troca, :cadastro, :deposito, "
            ":compensacao, :cpfcnpj, :sit, :devolucao, :pgto, :vlpgto, :cobranca, :aline, :dsaline, :alteracao, :usuario)"));
        // Some values are settled here whatever the page holds: a kind other than "D" is stored as
        // "C", and the exchange bank is kept only with status "T". An absent return reason is null
        // in a new row, while colunasAlteracao() gives it as 0 and an empty text.
        q.params({{"codigo", codigo},
                  {"pessoa", c.cdPessoa},
                  {"banco", c.cdBanco},
                  {"cheque", textoDoCheque(c.dsCheque, 10)},
                  {"valor", c.vlCheque.paraVariant()},
                  {"comp", textoDoCheque(c.dsComp, 3)},
                  {"bompara", data(c.dtBomPara)},
                  {"agencia", textoDoCheque(c.dsAgencia, 8)},
                  {"memo", textoDoCheque(c.dsMemo, 4000)},
                  {"prorrogado", data(c.dtProrrogado)},
                  {"vendedor", textoDoCheque(c.dsVendedor, 35)},
                  {"tel", textoDoCheque(c.dsTel, 35)},
                  {"nota", textoDoCheque(c.dsNota, 100)},
                  {"correntista", textoDoCheque(c.dsCorrentista, 35)},
                  {"conta", textoDoCheque(c.nrConta, 15)},
                  {"debcred", c.dsDebCred == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C")},
                  {"status", c.dsStatus},
                  {"troca", c.dsStatus == QLatin1String("T") ? inteiro(c.cdTroca) : inteiro({})},
                  {"cadastro", data(c.dtCadastro)},
                  {"deposito", data(c.dtDeposito)},
                  {"compensacao", data(c.dtCompensacao)},
                  {"cpfcnpj", textoDoCheque(c.cpfCnpj, 15)},
                  {"sit", textoDoCheque(sitCheque(c.dsSitCheque), 1)},
                  {"devolucao", data(c.dtDevolucao)},
                  {"pgto", data(c.dtPgto)},
                  {"vlpgto", c.vlPgto},
                  {"cobranca", c.cobranca ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))},
                  {"aline", inteiro(c.cdAline)},
                  {"dsaline", textoDoCheque(c.dsAline, 20)},
                  {"alteracao", hojeServidor(db)},
                  {"usuario", autor.dsUsuario()}});
        q.executa();
        // The person chosen may have been deleted by another station since.
        zv::db::exigeNomeadosExistem(db, QStringLiteral("Cheque"), {{QStringLiteral("nrCodigo"), codigo}}, {QStringLiteral("cdPessoa")},
                                     QStringLiteral("o cheque"));
        // The event is registered before nomeiaDocumento because that call needs the number of the
        // event row.
        const int registro = LogEventos::registra(QStringLiteral("Cadastro de cheque Nr: "), c.dsCheque.trimmed(), {}, c.vlCheque,
                                                  autor.cdUsuario, OpcaoCadastro, {}, db);
        LogEventos::nomeiaDocumento(db, QStringLiteral("o cheque ") + c.dsCheque.trimmed(), registro);
    });
    return codigo;
}

// altera() builds the loaded, the shown and the new copy through this one function, so two copies
// differ only where their values differ, not by blanks or by null against empty. A column added
// here joins both the comparison and the write; one left out cannot be changed by altera(). An
// absent cdAline and a 0 look the same here, so going from one to the other is no change. The
// exchange bank is given for any status, and altera() corrects that itself.
zv::db::Colunas TGravacaoCheque::colunasAlteracao(const TDadosChequeCadastro& c)
{
    return {{QStringLiteral("dsCheque"), textoDoCheque(c.dsCheque, 10)},
            {QStringLiteral("vlCheque"), c.vlCheque.paraVariant()},
            {QStringLiteral("dsStatus"), c.dsStatus},
            {QStringLiteral("dsAgencia"), textoDoCheque(c.dsAgencia, 8)},
            {QStringLiteral("dsMemo"), textoDoCheque(c.dsMemo, 4000)},
            {QStringLiteral("dtCadastro"), data(c.dtCadastro)},
            {QStringLiteral("dtBomPara"), data(c.dtBomPara)},
            {QStringLiteral("dtDeposito"), data(c.dtDeposito)},
            {QStringLiteral("CpfCnpj"), textoDoCheque(c.cpfCnpj, 15)},
            {QStringLiteral("dsCorrentista"), textoDoCheque(c.dsCorrentista, 35)},
            {QStringLiteral("dsVendedor"), textoDoCheque(c.dsVendedor, 35)},
            {QStringLiteral("dsTel"), textoDoCheque(c.dsTel, 35)},
            {QStringLiteral("dsNota"), textoDoCheque(c.dsNota, 100)},
            {QStringLiteral("dtCompensacao"), data(c.dtCompensacao)},
            {QStringLiteral("dtProrrogado"), data(c.dtProrrogado)},
            {QStringLiteral("dsSitCheque"), textoDoCheque(sitCheque(c.dsSitCheque), 1)},
            {QStringLiteral("dtDevolucao"), data(c.dtDevolucao)},
            {QStringLiteral("dtPgto"), data(c.dtPgto)},
            {QStringLiteral("vlPgto"), c.vlPgto},
            {QStringLiteral("dsCobranca"), c.cobranca ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("cdAline"), c.cdAline.value_or(0)},
            {QStringLiteral("dsAline"), cortaCaracteres(c.dsAline.trimmed(), 20)},
            {QStringLiteral("cdBanco"), c.cdBanco},
            {QStringLiteral("cdTroca"), inteiro(c.cdTroca)}};
}

QDate TGravacaoCheque::altera(const QSqlDatabase& db, const TDadosChequeCadastro& lido, const TDadosChequeCadastro& mostrado,
                              const TDadosChequeCadastro& c, std::optional<DataDeposito> deposito, const TAutorCheque& autor)
{
    // Only what the user left is checked; `lido` and `mostrado` serve for comparison, so old data
    // outside today's limits does not by itself stop a change.
    verificaCheque(c);
    zv::db::Transacao t(db);
    // Read once, so the date of deposit and the date of change agree even when the save runs
    // across midnight.
    const QDate hoje = hojeServidor(db);
    TDadosChequeCadastro novo = c;
    // Has to come before the columns are built, or the answer would not reach the UPDATE. With a
    // date for deposit of 10 March and a server date of 12 March, Hoje gives 12 March and
    // Programada gives 10 March.
    if (deposito)
        novo.dtDeposito = *deposito == DataDeposito::Hoje ? hoje : c.dtBomPara;
    zv::db::Colunas colunas = colunasAlteracao(novo);
    // Besides the comparison, this copy supplies the exchange bank below: with the shown value put
    // into the new columns too, cdTroca counts as untouched for a status other than "T".
    const zv::db::Colunas comoMostrado = colunasAlteracao(mostrado);
    // The exchange bank is the user's for an exchanged cheque only; otherwise it keeps what is stored.
    if (novo.dsStatus != QLatin1String("T"))
        colunas.insert(QStringLiteral("cdTroca"), comoMostrado.value(QStringLiteral("cdTroca")));
    // Taken from the page's copy and not from `lido`, since the number-change events speak of the
    // number the user saw.
    const QString anterior = mostrado.dsCheque.trimmed();
    // The two copies do different work: `mostrado` tells which fields the user changed, and `lido`
    // tells whether another station changed them since the load. The date of change and the user
    // are passed apart, so they do not count as fields the user touched.
    const QStringList alteradas = zv::db::gravaAlteracoes(
        db, QStringLiteral("Cheque"), {{QStringLiteral("nrCodigo"), lido.nrCodigo}},
        zv::db::CopiaCarregada{colunasAlteracao(lido), comoMostrado}, colunas, QStringLiteral("o cheque ") + lido.dsCheque.trimmed(),
        {{QStringLiteral("dtAlteracao"), hoje}, {QStringLiteral("dsUsuario"), autor.dsUsuario()}});
    // A changed cheque stores an empty return reason as 0 and an empty text; a reason given stays.
    if (!alteradas.isEmpty())
        zv::db::executa(db, QStringLiteral("UPDATE Cheque SET cdAline = COALESCE(cdAline, 0), dsAline = COALESCE(dsAline, '') "
                                           "WHERE nrCodigo = :codigo"),
                        {{"codigo", lido.nrCodigo}});
    const QString numero = novo.dsCheque.trimmed();
    // Not tied to `alteradas`: the event is also written when the user saved without changing a
    // column.
    LogEventos::registra(QStringLiteral("Alteração de cheque Nr: "), numero, {}, novo.vlCheque, autor.cdUsuario, OpcaoCadastro, {}, db);
    // Both sides are trimmed, so blanks alone are no new number. The same sentence is logged
    // twice, once under the old number and once under the new one, so that the change can be found
    // from either.
    if (numero != anterior) {
        const QString evento = QStringLiteral("Alteração de número de cheque: ") + anterior + QStringLiteral(" para ") + numero;
        LogEventos::registra(evento, anterior, {}, novo.vlCheque, autor.cdUsuario, OpcaoCadastro, {}, db);
        LogEventos::registra(evento, numero, {}, novo.vlCheque, autor.cdUsuario, OpcaoCadastro, {}, db);
    }
    t.confirma();
    // This is the date after the deposit answer was applied, which may differ from `c.dtDeposito`;
    // it is invalid when the date was left empty.
    return novo.dtDeposito;
}

void TGravacaoCheque::exclui(const QSqlDatabase& db, const TDadosChequeCadastro& lido, int cdUsuario)
{
    const QString registro = QStringLiteral("o cheque ") + lido.dsCheque.trimmed();
    zv::db::Transacao t(db);
    // What the screen shows of it: its number, amount, situation and dates.
    const zv::db::Colunas todas = colunasAlteracao(lido);
    // A subset on purpose: a change by another station to a column outside this list, such as the
    // telephone, does not stop the deletion. The names must match keys of colunasAlteracao(),
    // because one that is not found is passed over silently.
    zv::db::Colunas mostradas;
    for (const char* c : {"dsCheque", "vlCheque", "dsStatus", "dtBomPara", "dtCompensacao"})
        if (todas.contains(QLatin1String(c)))
            mostradas.insert(QLatin1String(c), todas.value(QLatin1String(c)));
    zv::db::exigeCopiaParaExcluir(db, QStringLiteral("Cheque"), {{QStringLiteral("nrCodigo"), lido.nrCodigo}}, mostradas, registro);
    // No row deleted means the cheque went away after the comparison above. The throw comes before
    // the event and confirma(), so no deletion is logged that this station did not make.
    if (zv::db::executa(db, QStringLiteral("DELETE FROM Cheque WHERE nrCodigo = :codigo"), {{"codigo", lido.nrCodigo}}) == 0)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // The number and amount come from the loaded copy, as the row itself no longer exists.
    LogEventos::registra(QStringLiteral("Exclusão de cheque Nr:"), lido.dsCheque.trimmed(), {}, lido.vlCheque, cdUsuario, OpcaoCadastro,
                         {}, db);
    t.confirma();
}

std::optional<QDate> TGravacaoCheque::compensa(const QSqlDatabase& db, qint64 nrCodigo, DataDeposito deposito, int cdUsuario)
{
    zv::db::Transacao t(db);
    const QDate hoje = hojeServidor(db);
    // One query answers both whether the cheque is still open and which date it was due for
    // deposit.
    zv::db::Consulta aberto(db, QStringLiteral("SELECT dtBomPara FROM Cheque WHERE nrCodigo = :codigo AND dsStatus = 'A'"));
    aberto.executa({{"codigo", nrCodigo}});
    // Leaves before the UPDATE and the event, so a cheque that is gone or no longer open gets no
    // clearing row in the log.
    if (!aberto.proxima())
        return std::nullopt;
    const QVariant bomPara = aberto.valor(0);
    const QDate dtDeposito = deposito == DataDeposito::Hoje ? hoje : zv::db::momentoDe(bomPara).date();
    // The status is tested once more, so a cheque moved to another state after the SELECT is not
    // turned into "P". An invalid date goes in as null through data().
    zv::db::executa(db, QStringLiteral("UPDATE Cheque SET dsStatus = 'P', dtDeposito = :deposito "
                                       "WHERE nrCodigo = :codigo AND dsStatus = 'A'"),
                    {{"deposito", data(dtDeposito)}, {"codigo", nrCodigo}});
    LogEventos::registra(QStringLiteral("Compensação de cheque."), {}, {}, zv::Currency(), cdUsuario, OpcaoCadastro, {}, db);
    t.confirma();
    return dtDeposito;
}

int TGravacaoCheque::compensaVencidos(const QSqlDatabase& db, const QString& debCred, DataDeposito deposito,
                                      bool carimbaCompensacao, int cdUsuario)
{
    zv::db::Transacao t(db);
    const QDate hoje = hojeServidor(db);
    // With Programada the SET reads each row's own dtBomPara, so one statement gives every cheque
    // its own date of deposit.
    QString sql = deposito == DataDeposito::Hoje ? QStringLiteral("UPDATE Cheque SET dsStatus = 'P', dtDeposito = :hoje")
                                                 : QStringLiteral("UPDATE Cheque SET dsStatus = 'P', dtDeposito = dtBomPara");
    // Has to be appended before the WHERE, as it is one more item of the SET list.
    if (carimbaCompensacao)
        sql += QStringLiteral(", dtCompensacao = :hoje");
    // The server's day itself is included: on 10 May cheques for 9 and 10 May are cleared and one
    // for 11 May stays open. A null dtBomPara never satisfies the comparison, so such a cheque
    // stays open too.
    sql += QStringLiteral(" WHERE dsDeb_Cred = :debcred AND dsStatus = 'A' AND dtBomPara <= :hoje");
    const int linhas = zv::db::executa(db, sql, {{"hoje", hoje}, {"debcred", debCred}});
    // The event carries no amount, and a kind other than "D" is worded as received.
    LogEventos::registra(debCred == QLatin1String("D") ? QStringLiteral("Compensação automatica de cheques emitidos")
                                                       : QStringLiteral("Compensação automatica de cheques recebidos"),
                         {}, {}, zv::Currency(), cdUsuario, OpcaoCadastro, {}, db);
    t.confirma();
    return linhas;
}

TGravacaoCheque::TrocaFeita TGravacaoCheque::troca(const QSqlDatabase& db, QList<ChequeListado> listados, int cdTroca,
                                                  int cdUsuario)
{
    // Rows are locked one by one, so a fixed order keeps two stations with overlapping lists from
    // each holding a cheque the other waits for. The list was taken by value, so the caller's
    // order stays as it was.
    std::sort(listados.begin(), listados.end(), [](const ChequeListado& a, const ChequeListado& b) { return a.nrCodigo < b.nrCodigo; });
    zv::db::Transacao t(db);
    const QDate hoje = hojeServidor(db);
    TrocaFeita r;
    for (const ChequeListado& l : listados) {
        // The lock holds the row from this read to the end of the transaction, so the tests below
        // still hold when the UPDATE runs. The name comes from a subselect and not a join, so a
        // cheque whose person is missing still answers a row.
        zv::db::Consulta q(db, QStringLiteral("SELECT C.dsCheque, C.vlCheque, C.dsStatus, C.dsDeb_Cred, (SELECT P.nmPessoa FROM Pessoa P "
                                              "WHERE P.cdPessoa = C.cdPessoa) FROM Cheque C WHERE C.nrCodigo = :codigo")
                                   + zv::db::dialeto::travaParaAlterar(zv::db::motor(db)));
        q.executa({{"codigo", l.nrCodigo}});
        // As the exchange list shows it: its code and person, then its number.
        const QString codigo = QStringLiteral("%1").arg(l.nrCodigo, 6, 10, QLatin1Char('0'));
        // With the row gone there is no name or number to tell, so the message has only the code,
        // padded to six digits: 42 reads 000042.
        if (!q.proxima()) {
            r.deixados << QStringLiteral("o cheque %1 foi excluído").arg(codigo);
            continue;
        }
        const QString numero = QStringLiteral("%1 - %2 (nº %3)")
                                   .arg(codigo, q.valor(4).toString().trimmed(), q.valor(0).toString().trimmed());
        const zv::Currency valor = zv::Currency::deVariant(q.valor(1));
        const QString status = q.valor(2).toString().trimmed();
        // Two reasons share this branch: the cheque left the open state, or it is not a received
        // one.
        if (status != QLatin1String("A") || q.valor(3).toString().trimmed() != QLatin1String("C")) {
            r.deixados << QStringLiteral("o cheque %1 %2").arg(numero, situacaoDeixada(status));
            continue;
        }
        // The user agreed to the amount on the list. A cheque listed at 150 that is now worth 180
        // is left alone and reported with its new amount, so the total exchanged holds no figure
        // he did not see.
        if (valor != l.valor) {
            r.deixados << QStringLiteral("o cheque %1 passou a valer R$ %2").arg(numero, valor.formata(2));
            continue;
        }
        // The date of exchange is kept in dtProrrogado, replacing the date held there.
        zv::db::executa(db, QStringLiteral("UPDATE Cheque SET dsStatus = 'T', dtProrrogado = :hoje, cdTroca = :troca "
                                           "WHERE nrCodigo = :codigo AND dsStatus = 'A' AND dsDeb_Cred = 'C'"),
                        {{"hoje", hoje}, {"troca", cdTroca}, {"codigo", l.nrCodigo}});
        // Counted only here, after all the refusals, so `trocados` and `soma` cover the same
        // cheques and the event below logs that sum.
        ++r.trocados;
        r.soma += valor;
    }
    // One event stands for the whole batch; the cheques left alone are told only through
    // `deixados`.
    if (r.trocados > 0)
        LogEventos::registra(QStringLiteral("Troca de cheques."), {}, {}, r.soma, cdUsuario, OpcaoCadastro, {}, db);
    t.confirma();
    return r;
}

std::optional<QString> TGravacaoCheque::deixouDeEstarAberto(const QSqlDatabase& db, qint64 nrCodigo)
{
    // Read without a lock, so the answer suits a message and does not guarantee the state for a
    // later write.
    const QVariant status =
        zv::db::escalar(db, QStringLiteral("SELECT dsStatus FROM Cheque WHERE nrCodigo = :codigo"), {{"codigo", nrCodigo}});
    // An invalid answer means no row was found. A row whose status is null goes on and is reported
    // as changed.
    if (!status.isValid())
        return QStringLiteral("foi excluído");
    if (status.toString().trimmed() == QLatin1String("A"))
        return std::nullopt;
    return situacaoDeixada(status.toString().trimmed());
}

} // namespace zv::vendas
