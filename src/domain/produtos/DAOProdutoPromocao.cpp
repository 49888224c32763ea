// Every write of the promotion row ItePromocao, one row per product: the registry's whole row,
// the pricing screens' schedule, start and end, the day's turn at login, and the product file's
// row. Each runs in the caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "domain/comum/Dominio.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/LinhaXml.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::db::Transacao;
using zv::dominio::dataOuNula;

namespace {


// Binds every column of the row under its upper-case name.
void ligaPromocao(Consulta& q, const TLinhaPromocao& p)
{
    // The placeholder names must match the statement texts of both InserePromocao and
    // AlteraPromocao, which share this binding. The four dates go through dataOuNula, so an unset
    // QDate reaches the row as NULL.
    q.param(QStringLiteral("VLPRECO"), p.vlPreco)
        .param(QStringLiteral("DTINICIO"), dataOuNula(p.dtInicio))
        .param(QStringLiteral("DTFIM"), dataOuNula(p.dtFim))
        .param(QStringLiteral("DSPROMOCAO"), p.dsPromocao)
        .param(QStringLiteral("CDPRODUTO"), p.cdProduto)
        .param(QStringLiteral("VLATACADO"), p.vlAtacado)
        .param(QStringLiteral("DTINICIOATACADO"), dataOuNula(p.dtInicioAtacado))
        .param(QStringLiteral("DTFIMATACADO"), dataOuNula(p.dtFimAtacado))
        .param(QStringLiteral("DSPROMOCAOATACADO"), p.dsPromocaoAtacado);
}

} // namespace

// Gives a product its row with both flags 'N' and no dates. AgendaPromocao and AtivaPromocao are
// plain UPDATEs and change nothing for a product without a row, so one has to exist before they
// can work.
void TDAOProduto::InserePromocaoInativa(Transacao& t, int cdProduto, double precoVarejo, double precoAtacado)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                                   "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) VALUES (:codigo, :PRECO, NULL, NULL, "
                                   "'N', :PRECO_A, NULL, NULL, 'N')"),
                    {{"codigo", cdProduto}, {"PRECO", precoVarejo}, {"PRECO_A", precoAtacado}});
}

// A plain INSERT: cdProduto is unique in the table, as the ON CONFLICT of GravaPromocaoArquivo
// requires, so a product that already has its row makes this fail instead of replacing it.
void TDAOProduto::InserePromocao(Transacao& t, const TLinhaPromocao& p)
{
    Consulta q(t.db(), QStringLiteral("INSERT INTO ItePromocao (vlPreco, dtInicio, dtFim, dsPromocao, cdProduto, vlAtacado, "
                                      "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) VALUES (:VLPRECO, :DTINICIO, :DTFIM, "
                                      ":DSPROMOCAO, :CDPRODUTO, :VLATACADO, :DTINICIOATACADO, :DTFIMATACADO, :DSPROMOCAOATACADO)"));
    ligaPromocao(q, p);
    q.executa();
}

// Overwrites all eight columns besides the key, so the caller must pass a completely filled row: a
// field left at its default replaces the stored value, a price with 0 and a date with NULL. A
// product without a row is not reported.
void TDAOProduto::AlteraPromocao(Transacao& t, const TLinhaPromocao& p)
{
    Consulta q(t.db(), QStringLiteral("UPDATE ItePromocao SET vlPreco = :VLPRECO, dsPromocao = :DSPROMOCAO, vlAtacado = :VLATACADO, "
                                      "dsPromocaoAtacado = :DSPROMOCAOATACADO, dtInicio = :DTINICIO, dtFim = :DTFIM, "
                                      "dtInicioAtacado = :DTINICIOATACADO, dtFimAtacado = :DTFIMATACADO WHERE cdProduto = :CDPRODUTO"));
    ligaPromocao(q, p);
    q.executa();
}

// Stores new prices and one period, but never switches a promotion on: the flag can only stay 'S'
// or fall to 'N'. Turning it on is left to AtivaPromocao or AtualizaPromocoesDoDia. The wholesale
// flag and its own dates are not touched.
void TDAOProduto::AgendaPromocao(Transacao& t, int cdProduto, double varejo, double atacado, const QDate& inicio,
                                 const QDate& fim, const QDate& alteracao, const QDate& emVigorHoje)
{
    zv::exigeNumero(varejo, QStringLiteral("Promoção de varejo"));
    zv::exigeNumero(atacado, QStringLiteral("Promoção de atacado"));
    // Both ends of the period count: with emVigorHoje on day 10, a period from 5 to 10 covers it
    // and one from 11 to 20 does not. An invalid emVigorHoje gives false, so a promotion that is
    // running is then switched off.
    const bool cobreHoje = emVigorHoje.isValid() && inicio <= emVigorHoje && fim >= emVigorHoje;
    // The CASE reads dsPromocao as it was before this UPDATE. A running promotion stays 'S' when
    // the new period covers today; one at 'N' stays 'N' even then, so rescheduling does not start
    // it early.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE ItePromocao SET vlPreco = :VLPRECO, dtInicio = :DTINICIAL, dtFim = :DTFINAL, "
                                   "dsPromocao = CASE WHEN :MANTEM = 'S' AND dsPromocao = 'S' THEN 'S' ELSE 'N' END, "
                                   "vlAtacado = :VLPRECOAT WHERE cdProduto = :CDPRODUTO"),
                    {{"VLPRECO", varejo}, {"DTINICIAL", inicio}, {"DTFINAL", fim}, {"VLPRECOAT", atacado},
                     {"MANTEM", cobreHoje ? QStringLiteral("S") : QStringLiteral("N")}, {"CDPRODUTO", cdProduto}});
    // An invalid date means that the caller wants no change mark on the product. A valid one is
    // marked in the same transaction, so schedule and mark are kept or undone together.
    if (alteracao.isValid())
        MarcaAlteracaoAtiva(t, cdProduto, alteracao);
}

// Answers true only when the row went from 'N' to 'S', so a repeated call answers false. The
// scheduled start is replaced by `hoje`, while the end date stays as scheduled.
bool TDAOProduto::AtivaPromocao(Transacao& t, int cdProduto, const QDate& hoje)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', dtInicio = :HOJE "
                                          "WHERE cdProduto = :CDPRODUTO AND dsPromocao = 'N'"),
                           {{"HOJE", hoje}, {"CDPRODUTO", cdProduto}}) > 0;
}

// Answers true only when a row was really ended. Since the retail price becomes 0 and the
// condition asks for one above 0, a second call finds nothing and answers false.
bool TDAOProduto::DesativaPromocao(Transacao& t, int cdProduto)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', dtInicio = NULL, dtFim = NULL, "
                                          "vlPreco = 0, vlAtacado = 0 "
                                          "WHERE cdProduto = :CDPRODUTO AND dsPromocao <> 'N' AND vlPreco > 0"),
                           {{"CDPRODUTO", cdProduto}}) > 0;
}

// The one list behind the SELECT of CopiaPromocao and both the locked read and the comparison of
// ConferePromocao: a column added here is copied and checked at once. The reference stays valid
// because the list is static.
const QStringList& TDAOProduto::ColunasCopiaPromocao()
{
    static const QStringList colunas = {QStringLiteral("vlPreco"), QStringLiteral("vlAtacado"), QStringLiteral("dtInicio"),
                                        QStringLiteral("dtFim"), QStringLiteral("dsPromocao")};
    return colunas;
}

// Takes the unlocked copy that ConferePromocao later receives as `listada`. A product without a
// row gives nullopt, which is different from a row holding nulls.
std::optional<zv::db::Colunas> TDAOProduto::CopiaPromocao(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db, QStringLiteral("SELECT %1 FROM ItePromocao WHERE cdProduto = :CDPRODUTO")
                       .arg(ColunasCopiaPromocao().join(QStringLiteral(", "))));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    zv::db::Colunas c;
    // The SELECT was built from this same list, so position i is column i: value 0 is vlPreco and
    // value 4 is dsPromocao.
    for (int i = 0; i < ColunasCopiaPromocao().size(); ++i)
        c.insert(ColunasCopiaPromocao()[i], q.valor(i));
    return c;
}

// Call it before the write and in the same transaction, so that the row cannot change between
// check and write. It throws Excluido when the row is gone and Alterado when a copied column
// differs, for example a listed price of 10 that is now 9.5.
void TDAOProduto::ConferePromocao(Transacao& t, int cdProduto, const zv::db::Colunas& listada, const QString& registro)
{
    // The row is read under lock before it is compared; an unlocked read would let another
    // workstation change it just after the comparison.
    const std::optional<zv::db::Colunas> atual =
        zv::db::leLinhaTravada(t.db(), QStringLiteral("ItePromocao"), {{QStringLiteral("cdProduto"), cdProduto}},
                               ColunasCopiaPromocao());
    if (!atual)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // Only the copied columns count: a change to the wholesale flag or the wholesale dates alone
    // does not make the copy stale.
    for (const QString& c : ColunasCopiaPromocao())
        if (!zv::db::valoresIguais(atual->value(c), listada.value(c)))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, registro);
}

// Renders all nine columns, including the wholesale flag and dates that the comparison copy leaves
// out. A product without a row gives a null string.
QString TDAOProduto::PromocaoXml(const QSqlDatabase& db, int cdProduto)
{
    static const QStringList colunas = {
        QStringLiteral("cdProduto"),       QStringLiteral("vlPreco"),      QStringLiteral("dtInicio"),
        QStringLiteral("dtFim"),           QStringLiteral("dsPromocao"),   QStringLiteral("vlAtacado"),
        QStringLiteral("dtInicioAtacado"), QStringLiteral("dtFimAtacado"), QStringLiteral("dsPromocaoAtacado")};
    Consulta q(db, QStringLiteral("SELECT %1 FROM ItePromocao WHERE cdProduto = :CDPRODUTO").arg(colunas.join(QStringLiteral(", "))));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        return {};
    return zv::db::linhaXml(q.registro(), colunas);
}

// Writes the row whether or not the product has one. The wholesale dates are not among its
// columns, so an existing row keeps those it has.
void TDAOProduto::GravaPromocaoArquivo(Transacao& t, int cdProduto, const TPromocaoArquivo& p)
{
    zv::exigeNumero(p.vlPreco, QStringLiteral("Preço promocional"));
    zv::exigeNumero(p.vlAtacado, QStringLiteral("Preço promocional de atacado"));
    // `excluded` is the row the INSERT proposed, so the update branch takes the same bound values.
    // A single statement avoids a separate read to choose between insert and update.
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                                   "dsPromocaoAtacado) VALUES (:codigo, :preco, :inicio, :fim, :promocao, :atacado, :promocaoAtacado) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET vlPreco = excluded.vlPreco, dtInicio = excluded.dtInicio, "
                                   "dtFim = excluded.dtFim, dsPromocao = excluded.dsPromocao, vlAtacado = excluded.vlAtacado, "
                                   "dsPromocaoAtacado = excluded.dsPromocaoAtacado"),
                    {{"codigo", cdProduto}, {"preco", p.vlPreco}, {"inicio", dataOuNula(p.dtInicio)}, {"fim", dataOuNula(p.dtFim)},
                     {"promocao", p.dsPromocao}, {"atacado", p.vlAtacado}, {"promocaoAtacado", p.dsPromocaoAtacado}});
}

// Starts what is due, then clears what has ended. Running it again on the same day changes
// nothing: started rows are no longer 'N', and cleared rows have a NULL end that no comparison
// matches.
void TDAOProduto::AtualizaPromocoesDoDia(Transacao& t, const QDate& hoje)
{
    // Comparing the start with tomorrow lets one stored with a time of day count as today: on day
    // 10, a start at 08:00 is before day 11. A row lacking either date is never switched on here.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S' WHERE dtInicio < :AMANHA AND dtFim >= :HOJE "
                                   "AND dsPromocao = 'N'"),
                    {{"AMANHA", hoje.addDays(1)}, {"HOJE", hoje}});
    // The end day is still part of the promotion: on day 10 a row ending on 9 is cleared and one
    // ending on 10 stays. The retail flag is not tested, so a period that passed without ever
    // running is cleared too.
    zv::db::executa(t.db(),
                    // The wholesale promotion has its own flag and dates: while it runs, its price stays.
                    QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', dtInicio = NULL, dtFim = NULL, vlPreco = 0, "
                                   "vlAtacado = CASE WHEN dsPromocaoAtacado = 'S' AND (dtFimAtacado IS NULL OR "
                                   "dtFimAtacado >= :HOJE) THEN vlAtacado ELSE 0 END WHERE dtFim < :HOJE"),
                    {{"HOJE", hoje}});
}

// Once the row is gone, the UPDATEs of this store have no effect on the product until an insert or
// GravaPromocaoArquivo creates it again.
void TDAOProduto::RemovePromocao(Transacao& t, int cdProduto)
{
    zv::db::executa(t.db(), QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = :c"), {{"c", cdProduto}});
}
