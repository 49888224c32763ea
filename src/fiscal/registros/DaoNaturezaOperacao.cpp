/*
 * Reads and writes TB_NaturezaOperacao for the natures screen and for callers that need one nature
 * or a list of them. The writes use the connection of the transaction they are given and leave its
 * confirmation to the caller. The reads run on the current connection and turn rows into entities
 * through one shared function, so their queries must select the same three columns.
 */
#include "fiscal/registros/DaoNaturezaOperacao.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace {

// Expects the query to stand on a row. A null type converts to 0 and a null description to an
// empty text.
TNaturezaOperacao naturezaDaLinha(const zv::db::Consulta& q)
{
    TNaturezaOperacao n;
    n.setidNatOperacao(q.valor(QStringLiteral("id_NatOperacao")).toInt());
    n.setdsNatOperacao(q.valor(QStringLiteral("dsNatOperacao")).toString());
    n.setitTipo(q.valor(QStringLiteral("itTipo")).toInt());
    return n;
}

} // namespace

int TDaoNaturezaOperacao::SalvaNaturezaOperacao(zv::db::Transacao& t, const TNaturezaOperacao& natureza)
{
    // Inserting and learning the code are one statement, so no other station's insert can come
    // between them.
    return zv::db::escalar(t.db(),
                           QStringLiteral("INSERT INTO TB_NaturezaOperacao (dsNatOperacao, itTipo) VALUES (:dsNatOperacao, :itTipo) "
                                          "RETURNING id_NatOperacao"),
                           {{"dsNatOperacao", natureza.dsNatOperacao()}, {"itTipo", natureza.itTipo()}})
        .toInt();
}

void TDaoNaturezaOperacao::AlteraNaturezaOperacao(zv::db::Transacao& t, const TNaturezaOperacao& carregada,
                                                  const TNaturezaOperacao& natureza)
{
    // Both copies pass through the same conversion, so "no type" is null on either side and
    // compares as equal. Loaded with -1 and saved with 1, the type goes from null to 1.
    const auto colunas = [](const TNaturezaOperacao& n) -> zv::db::Colunas {
        return {{"dsNatOperacao", n.dsNatOperacao()}, {"itTipo", n.itTipo() < 0 ? QVariant() : QVariant(n.itTipo())}};
    };
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("TB_NaturezaOperacao"), {{"id_NatOperacao", carregada.idNatOperacao()}},
                            colunas(carregada), colunas(natureza),
                            QStringLiteral("a natureza de operação %1").arg(carregada.idNatOperacao()));
}

bool TDaoNaturezaOperacao::DeletaNaturezaOperacao(zv::db::Transacao& t, int idNatureza)
{
    // Checked before the DELETE and in the same transaction.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("TB_NaturezaOperacao"), {{QStringLiteral("id_NatOperacao"), idNatureza}});
    // One affected row means the nature was deleted; zero, for a code that is no longer there,
    // answers false.
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM TB_NaturezaOperacao WHERE id_NatOperacao = :id_NatOperacao"),
                           {{"id_NatOperacao", idNatureza}})
        == 1;
}

TNaturezaOperacao TDaoNaturezaOperacao::GetNaturezaOperacao(int idNatureza)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT id_NatOperacao, dsNatOperacao, itTipo FROM TB_NaturezaOperacao "
                                                      "WHERE id_NatOperacao = :id_NatOperacao"));
    q.param(QStringLiteral("id_NatOperacao"), idNatureza).executa();
    return q.proxima() ? naturezaDaLinha(q) : TNaturezaOperacao();
}

QList<TNaturezaOperacao> TDaoNaturezaOperacao::GetNaturezasOperacao(int tipo)
{
    QString sql = QStringLiteral("SELECT id_NatOperacao, dsNatOperacao, itTipo FROM TB_NaturezaOperacao WHERE 1 = 1 ");
    if (tipo >= 0)
        sql += QStringLiteral("AND itTipo = :itTipo ");
    sql += QStringLiteral("ORDER BY zv_ordem(dsNatOperacao), id_NatOperacao");
    zv::db::Consulta q(ConexaoAtual(), sql);
    // Repeats the test that added the placeholder; the two must agree, or the query and its
    // parameters no longer match.
    if (tipo >= 0)
        q.param(QStringLiteral("itTipo"), tipo);
    q.executa();
    QList<TNaturezaOperacao> lista;
    while (q.proxima())
        lista.append(naturezaDaLinha(q));
    return lista;
}

int TDaoNaturezaOperacao::ProximoCodigo()
{
    // MAX over an empty table is null, hence the COALESCE. Codes 1, 2 and 7 give 8: gaps are not
    // filled.
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT COALESCE(MAX(id_NatOperacao), 0) + 1 FROM TB_NaturezaOperacao"))
        .toInt();
}
