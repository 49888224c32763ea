// The product's prices per branch (iteFilialProduto) and its fiscal-description history
// (PRODUTO_ALT_SPED). Each write runs in the caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Transacao;

// Maintains price rows keyed by product and branch, and closes the periods of replaced fiscal
// descriptions. Inserts, deletes and percentage adjustments go straight to SQL, while edits of
// loaded data go to shared helpers that receive both the loaded and the new values.
// PrecosNasFiliais reads rows in the same type GravaFiliaisAlteradas takes for its two lists, and
// CopiaPrecoNaFilial builds the columns AlteraPrecoNaFilialCopia writes. Nothing here commits:
// each write uses the connection of the transaction passed in, so its outcome rests with the
// caller.
bool TDAOProduto::InsereNaFilial(Transacao& t, int cdFilial, int cdProduto, const zv::Currency& vlPreco,
                                 const zv::Currency& vlAtacado, bool mantemExistente)
{
    // With mantemExistente, a row that conflicts with an existing one is skipped and its stored
    // prices stay untouched. Without it, the conflict is left for the database to reject.
    const QString sql = mantemExistente
        ? QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) "
                         "VALUES (:CDFILIAL, :CDPRODUTO, :VLPRECO, :VLATACADO) ON CONFLICT DO NOTHING")
        : QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) "
                         "VALUES (:CDFILIAL, :CDPRODUTO, :VLPRECO, :VLATACADO)");
    const bool inserido = zv::db::executa(t.db(), sql,
                                          {{"CDFILIAL", cdFilial},
                                           {"CDPRODUTO", cdProduto},
                                           {"VLPRECO", vlPreco.paraVariant()},
                                           {"VLATACADO", vlAtacado.paraVariant()}})
        > 0;
    // The branch and the product were chosen on a screen; another station may have deleted either since.
    const QSqlDatabase& db = t.db();
    // The product is the row's own record (a part), which an insert's check leaves out: the row as
    // stored is checked whole, the product included.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("iteFilialProduto"),
                                 {{QStringLiteral("cdFilial"), cdFilial}, {QStringLiteral("cdProduto"), cdProduto}},
                                 {QStringLiteral("cdFilial"), QStringLiteral("cdProduto")},
                                 QStringLiteral("o produto %1 na filial %2").arg(cdProduto).arg(cdFilial));
    // False means the existing row was kept. The check above has run in that case too, so a
    // skipped insert still requires the branch and the product to exist.
    return inserido;
}

// Answers whether a row was deleted; a product that had no price in the branch gives false.
bool TDAOProduto::RemoveDaFilial(Transacao& t, int cdFilial, int cdProduto)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM iteFilialProduto WHERE cdFilial = :CDFILIAL AND cdProduto = :CDPRODUTO"),
                           {{"CDFILIAL", cdFilial}, {"CDPRODUTO", cdProduto}})
        > 0;
}

QList<TDAOProduto::TPrecoFilial> TDAOProduto::PrecosNasFiliais(const QSqlDatabase& db, int cdProduto)
{
    // valor(0) to valor(2) below follow this column order, so a change to the SELECT must be made
    // there too.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdFilial, vlPreco, vlAtacado FROM iteFilialProduto WHERE cdProduto = :CDPRODUTO "
                                          "ORDER BY cdFilial"));
    q.executa({{"CDPRODUTO", cdProduto}});
    QList<TPrecoFilial> precos;
    while (q.proxima())
        precos.append({q.valor(0).toInt(), zv::Currency::deVariant(q.valor(1)), zv::Currency::deVariant(q.valor(2))});
    return precos;
}

// The product code is passed once as the owner of all the rows, and cdFilial tells them apart
// within it; this is why linhas carries no cdProduto.
void TDAOProduto::GravaFiliaisAlteradas(Transacao& t, int cdProduto, const QList<TPrecoFilial>& carregadas,
                                        const QList<TPrecoFilial>& novas, const QString& registro)
{
    // Both lists pass through this one conversion, so an unchanged price has the same form on the
    // loaded and the new side.
    const auto linhas = [](const QList<TPrecoFilial>& lista) {
        QList<zv::db::Colunas> l;
        for (const TPrecoFilial& f : lista)
            l.append({{QStringLiteral("cdFilial"), f.cdFilial},
                      {QStringLiteral("vlPreco"), f.vlPreco.paraVariant()},
                      {QStringLiteral("vlAtacado"), f.vlAtacado.paraVariant()}});
        return l;
    };
    const QSqlDatabase& db = t.db();
    zv::db::gravaListaAlterada(db, QStringLiteral("iteFilialProduto"), {{QStringLiteral("cdProduto"), cdProduto}},
                               {QStringLiteral("cdFilial")}, linhas(carregadas), linhas(novas), registro);
}

// A further price column would have to be added here as well as in linhas, PrecosNasFiliais and
// both INSERT texts.
zv::db::Colunas TDAOProduto::CopiaPrecoNaFilial(const zv::Currency& vlPreco, const zv::Currency& vlAtacado)
{
    return {{QStringLiteral("vlPreco"), vlPreco.paraVariant()}, {QStringLiteral("vlAtacado"), vlAtacado.paraVariant()}};
}

void TDAOProduto::AlteraPrecoNaFilialCopia(Transacao& t, int cdFilial, int cdProduto, const zv::db::CopiaCarregada& carregada,
                                           const zv::Currency& vlPreco, const zv::Currency& vlAtacado, const QString& registro)
{
    const QSqlDatabase& db = t.db();
    zv::db::gravaAlteracoes(db, QStringLiteral("iteFilialProduto"),
                            {{QStringLiteral("cdFilial"), cdFilial}, {QStringLiteral("cdProduto"), cdProduto}}, carregada,
                            CopiaPrecoNaFilial(vlPreco, vlAtacado), registro);
}

// Multiplies the stored prices, so no earlier read is needed, but a second call compounds: 10 with
// factor 1.1 becomes 11, then 12.1. A missing row changes nothing and raises no error here.
void TDAOProduto::ReajustaPrecoNaFilial(Transacao& t, int cdFilial, int cdProduto, double fator)
{
    // The cast holds the factor to six decimals and the result is rounded to four: 12.50 by
    // 1.033333 is 12.9166625, stored as 12.9167.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE iteFilialProduto SET vlPreco = ROUND(vlPreco * CAST(:FATOR AS NUMERIC(19,6)), 4), "
                                   "vlAtacado = ROUND(vlAtacado * CAST(:FATOR1 AS NUMERIC(19,6)), 4) "
                                   "WHERE cdProduto = :CDPRODUTO AND cdFilial = :CDFILIAL"),
                    {{"FATOR", fator}, {"FATOR1", fator}, {"CDPRODUTO", cdProduto}, {"CDFILIAL", cdFilial}});
}

// Call it when the description changes, with the text being replaced; the new text is not recorded
// here.
void TDAOProduto::GravaDescricaoSpedAnterior(Transacao& t, int cdProduto, const QString& descricaoAnterior, const QDate& hoje)
{
    const QSqlDatabase& db = t.db();
    // The old description was last valid for a whole day yesterday, so its period ends there.
    const QDate fim = hoje.addDays(-1);
    const QVariant ultimo = zv::db::escalar(
        db, QStringLiteral("SELECT dtFim FROM PRODUTO_ALT_SPED WHERE cdProduto = :PRODUTO AND dtFim IS NOT NULL "
                           "ORDER BY dtFim DESC NULLS LAST LIMIT 1"),
        {{"PRODUTO", cdProduto}});
    // Periods follow on without gaps: with the last one ended on 31 January and a change on 10
    // March, the new one runs from 1 February to 9 March. The first period of a product starts at
    // InicioHistoricoSped.
    const QDate inicio = ultimo.isValid() && !ultimo.isNull() ? ultimo.toDate().addDays(1) : InicioHistoricoSped;
    // On a second change the same day the last end is already yesterday, so inicio would be today,
    // after fim. This test stops that inverted period from being inserted.
    const bool jaRegistrado = zv::db::escalar(db, QStringLiteral("SELECT 1 FROM PRODUTO_ALT_SPED WHERE cdProduto = :PRODUTO "
                                                                 "AND dtFim = :DATA_FIM"),
                                              {{"PRODUTO", cdProduto}, {"DATA_FIM", fim}})
                                  .isValid();
    // The period up to yesterday already holds the description of yesterday; the in-between
    // description of an earlier change today was never valid for a whole day.
    if (jaRegistrado)
        return;
    // The column holds 50 characters, as the fiscal description.
    zv::db::executa(db, QStringLiteral("INSERT INTO PRODUTO_ALT_SPED (cdProduto, dsDescricao, dtIni, dtFim) "
                                       "VALUES (:PRODUTO, :DESCRICAO_ANT, :DTINI, :DTFIM)"),
                    {{"PRODUTO", cdProduto}, {"DESCRICAO_ANT", descricaoAnterior.left(50)}, {"DTINI", inicio}, {"DTFIM", fim}});
}
