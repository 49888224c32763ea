// A product change that stores a group or subgroup another station deleted since the choice is
// refused naming the code; nothing of it is stored.
#include "TesteDominio.h"
#include "domain/classificacao/DAOSubGrupo.h"
#include "domain/produtos/DAOProduto.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <gtest/gtest.h>

namespace {

// Each test builds by hand the copy a station would have loaded and the values it wants to store,
// deletes the newly chosen row over a second connection, and then saves through the DAO inside a
// transaction. The save must end in CopiaVencida, whose text names the record and the missing
// code, and the stored rows must still hold the old codes.
class ProdutoEscolhaExcluida : public TesteDominio {};

TEST_F(ProdutoEscolhaExcluida, GrupoOuSubgrupoExcluidoEmOutraEstacaoRecusado)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS'), (2, 'TINTAS')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (10, 'PREGOS', 1), (20, 'ESMALTES', 2)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo) VALUES (12, 'PARAFUSO', 1, 10)"));
    // Matches the stored row (1/10), so the product itself has not changed and only the missing
    // choice can cause the refusal.
    const zv::db::Colunas lido{{QStringLiteral("cdGrupo"), 1}, {QStringLiteral("cdSubGrupo"), 10}};
    const zv::db::Colunas novo{{QStringLiteral("cdGrupo"), 2}, {QStringLiteral("cdSubGrupo"), 20}};
    // Group 2 stays, so of the new pair 2/20 only the subgroup is gone, and the message must name
    // 20.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM SubGrupo WHERE cdSubGrupo = 20"));
    // Stays empty if nothing is thrown, so a save that goes through fails the message comparison
    // below.
    QString mensagem;
    try {
        zv::db::Transacao t(db());
        TDAOProduto::GravaCopia(t, 12, zv::db::CopiaCarregada{lido, {}}, novo, QStringLiteral("o produto 12 - PARAFUSO"), {}, {});
        t.confirma();
    } catch (const zv::db::CopiaVencida& e) {
        mensagem = zv::mensagemDe(e);
    }
    EXPECT_EQ(mensagem, zv::db::mensagemNomeadoExcluido(QStringLiteral("o produto 12 - PARAFUSO"), QStringLiteral("20")));
    // Reading both codes together exposes a half-written change: group 2 still exists, so storing
    // it alone would give 2/10.
    EXPECT_EQ(um(QStringLiteral("SELECT cdGrupo || '/' || cdSubGrupo FROM Produto WHERE cdProduto = 12")).toString(),
              QStringLiteral("1/10"));
}

// The subgroup moved to a group another station deleted meanwhile: refused, its products stay.
TEST_F(ProdutoEscolhaExcluida, SubgrupoMovidoParaGrupoExcluidoRecusado)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS'), (2, 'TINTAS')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao) VALUES (10, 'PREGOS', 1, 0)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo) VALUES (12, 'PARAFUSO', 1, 10)"));
    TDadosSubGrupo lido;
    lido.cdSubGrupo = 10;
    lido.nmSubGrupo = QStringLiteral("PREGOS");
    lido.cdGrupo = 1;
    // Differs from the loaded copy only in the group, 1 to 2.
    TDadosSubGrupo novo = lido;
    novo.cdGrupo = 2;
    // Subgroup 10 and product 12 are still under group 1, so no row refers to group 2 when it
    // goes.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Grupo WHERE cdGrupo = 2"));
    QString mensagem;
    try {
        zv::db::Transacao t(db());
        TDAOSubGrupo::AlteraCopia(t, zv::db::CopiaCarregada{TDAOSubGrupo::Copia(lido), {}}, novo, QStringLiteral("o subgrupo 10 - PREGOS"));
        t.confirma();
    } catch (const zv::db::CopiaVencida& e) {
        mensagem = zv::mensagemDe(e);
    }
    EXPECT_EQ(mensagem, zv::db::mensagemNomeadoExcluido(QStringLiteral("o subgrupo 10 - PREGOS"), QStringLiteral("2")));
    EXPECT_EQ(um(QStringLiteral("SELECT cdGrupo FROM SubGrupo WHERE cdSubGrupo = 10")).toInt(), 1);
    // The product holds its own cdGrupo beside the subgroup's, so it is checked separately.
    EXPECT_EQ(um(QStringLiteral("SELECT cdGrupo FROM Produto WHERE cdProduto = 12")).toInt(), 1);
}

} // namespace
