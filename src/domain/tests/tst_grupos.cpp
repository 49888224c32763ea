#include "domain/classificacao/NEGGrupo.h"
#include "domain/classificacao/NEGSubGrupo.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QSet>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using zv::teste::TesteDominio;

namespace {

class Grupos : public TesteDominio {
protected:
    // Groups 1 BEBIDAS (app), 2 BOLACHAS (app), 3 DOCES D'ÁGUA (app), 4 BEBEDOURO (not in the app),
    // 5 CERVEJAS BEBIDAS (app: "BE" only in the middle of the name).
    void semeiaGrupos()
    {
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, dsAtivoVORNComanda) VALUES "
                           "(1, 'BEBIDAS', 1), (2, 'BOLACHAS', 1), (3, 'DOCES D''ÁGUA', 1), (4, 'BEBEDOURO', 0), "
                           "(5, 'CERVEJAS BEBIDAS', 1)"));
    }
    // Subgroups: of group 1, 10 SUCOS and 11 REFRIGERANTES (app) and 12 CHÁS (not in the app);
    // of group 2, 20 RECHEADAS (app); group 3 has only 30 BALAS, not in the app.
    void semeiaSubgrupos()
    {
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, dsAtivoVORNComanda) VALUES "
                           "(10, 'SUCOS', 1, 1), (11, 'REFRIGERANTES', 1, 1), (12, 'CHAS', 1, 0), "
                           "(20, 'RECHEADAS', 2, 1), (30, 'BALAS', 3, NULL)"));
    }
};

QStringList nomesGrupos(const std::optional<QList<TGrupo>>& grupos)
{
    QStringList n;
    for (const TGrupo& g : grupos.value_or(QList<TGrupo>()))
        n << g.nome();
    return n;
}

QList<int> codigosSubgrupos(const std::optional<QList<TSubgrupo>>& subgrupos)
{
    QList<int> c;
    for (const TSubgrupo& s : subgrupos.value_or(QList<TSubgrupo>()))
        c << s.codigo();
    return c;
}

} // namespace

TEST_F(Grupos, LeituraPorCodigoEPorProduto)
{
    semeiaGrupos();
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo) VALUES (100, 'SUCO', 1), (101, 'AVULSO', NULL), (102, 'ORFAO', 99)"));

    const auto g = TNEGGrupo::getGrupo(3);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->codigo(), 3);
    EXPECT_EQ(g->nome(), QStringLiteral("DOCES D'ÁGUA"));
    EXPECT_TRUE(g->dsAtivoVORNComanda());
    EXPECT_FALSE(TNEGGrupo::getGrupo(4)->dsAtivoVORNComanda());
    EXPECT_EQ(TNEGGrupo::getGrupo(42), std::nullopt) << "código inexistente: nenhum grupo, nunca um vazio";

    const auto doProduto = TNEGGrupo::buscarGrupo(100);
    ASSERT_TRUE(doProduto);
    EXPECT_EQ(doProduto->codigo(), 1);
    EXPECT_EQ(doProduto->nome(), QStringLiteral("BEBIDAS"));
    for (int semGrupo : {101, 102, 999}) // no group, a group that does not exist, no product
        EXPECT_EQ(TNEGGrupo::buscarGrupo(semGrupo), std::nullopt) << semGrupo;
}

TEST_F(Grupos, ListasPorNomeNenhumaQuandoVazias)
{
    EXPECT_EQ(TNEGGrupo::getGrupos(), std::nullopt);
    EXPECT_EQ(TNEGGrupo::getGrupos(true, QString()), std::nullopt);
    semeiaGrupos();
    EXPECT_EQ(nomesGrupos(TNEGGrupo::getGrupos()),
              QStringList({"BEBEDOURO", "BEBIDAS", "BOLACHAS", "CERVEJAS BEBIDAS", "DOCES D'ÁGUA"}));

    // The app list: only active groups whose name starts with the text, ignoring case and accents;
    // the text is a bound value, a quote in it matches the stored name.
    const struct {
        bool isApp;
        const char* nome;
        QStringList esperado;
    } casos[] = {
        {true, "", {"BEBIDAS", "BOLACHAS", "CERVEJAS BEBIDAS", "DOCES D'ÁGUA"}},
        {false, "", {"BEBIDAS", "BOLACHAS", "CERVEJAS BEBIDAS", "DOCES D'ÁGUA"}},
        {true, "BE", {"BEBIDAS"}},
        {false, "be", {"BEBIDAS"}},
        {true, "bebe", {}},
        {true, "doces d'agua", {"DOCES D'ÁGUA"}},
        {true, "DOCES D'", {"DOCES D'ÁGUA"}},
        {true, "BIDAS", {}},
        {true, "' OR '1'='1", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto lista = TNEGGrupo::getGrupos(c.isApp, QString::fromUtf8(c.nome));
        if (c.esperado.isEmpty())
            EXPECT_EQ(lista, std::nullopt) << "sem grupo: nenhuma lista, nunca uma vazia";
        else
            EXPECT_EQ(nomesGrupos(lista), c.esperado);
    }
}

TEST_F(Grupos, InsercaoTomaProximoCodigoELeDeVoltaPeloCodigo)
{
    // On an empty table the first code is 1.
    TGrupo novo(0, QStringLiteral("BEBIDAS"), true);
    const auto primeiro = TNEGGrupo::InserirGrupo(novo);
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->codigo(), 1);

    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'LIMPEZA')"));
    // A second group of the same name is a group of its own: the answer is the new row, not the first one.
    const auto repetido = TNEGGrupo::InserirGrupo(novo);
    ASSERT_TRUE(repetido);
    EXPECT_EQ(repetido->codigo(), 8);
    EXPECT_EQ(repetido->nome(), QStringLiteral("BEBIDAS"));
    EXPECT_FALSE(repetido->dsAtivoVORNComanda()) << "a inclusão não ativa o grupo no aplicativo";

    zv::db::Consulta q(db(), QStringLiteral("SELECT vlComissao, vlComissao1, vlComissao2, dsLote, vlFator FROM Grupo WHERE cdGrupo = 8"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(q.valor(i).toDouble(), 0.0) << i;
    EXPECT_TRUE(q.valor(3).isNull());
    EXPECT_TRUE(q.valor(4).isNull());

    // A name that does not fit fails: no row, no group, no message.
    EXPECT_EQ(TNEGGrupo::InserirGrupo(TGrupo(0, QString(21, QLatin1Char('X')), false)), std::nullopt);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Grupo")).toInt(), 3);
    EXPECT_TRUE(mensagens().registros().empty());
}

TEST_F(Grupos, AtivacaoNoAplicativoEntraNaTransacaoDoChamador)
{
    semeiaGrupos();
    {
        zv::db::Transacao t(db());
        EXPECT_TRUE(TNEGGrupo::ativarNoVornComanda(4));
        // not confirmed: undone with the caller's transaction
    }
    EXPECT_FALSE(TNEGGrupo::getGrupo(4)->dsAtivoVORNComanda());
    EXPECT_TRUE(TNEGGrupo::ativarNoVornComanda(4));
    EXPECT_TRUE(TNEGGrupo::getGrupo(4)->dsAtivoVORNComanda());
    EXPECT_EQ(nomesGrupos(TNEGGrupo::getGrupos(true, QStringLiteral("BE"))), QStringList({"BEBEDOURO", "BEBIDAS"}));
}

TEST_F(Grupos, SubgruposPorCodigoEListaDoAplicativo)
{
    semeiaGrupos();
    semeiaSubgrupos();
    const auto s = TNEGSubGrupo::buscarSubGrupo(11);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->codigo(), 11);
    EXPECT_EQ(s->nome(), QStringLiteral("REFRIGERANTES"));
    EXPECT_EQ(s->cdGrupo(), 1);
    EXPECT_EQ(TNEGSubGrupo::buscarSubGrupo(13), std::nullopt);

    const struct {
        bool isApp;
        const char* grupo;
        QList<int> esperado;
    } casos[] = {
        {true, "", {20, 11, 10}},
        {false, "", {20, 11, 10}},
        {true, "1", {11, 10}},
        {true, " 2 ", {20}},
        {true, "3", {}}, // only an inactive subgroup
        {true, "9", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        const auto lista = TNEGSubGrupo::getSubGrupos(c.isApp, QString::fromUtf8(c.grupo));
        if (c.esperado.isEmpty())
            EXPECT_EQ(lista, std::nullopt) << "sem subgrupo: nenhuma lista, nunca uma vazia";
        else
            EXPECT_EQ(codigosSubgrupos(lista), c.esperado);
    }
    // The group code is a value, never SQL: a text that is no code cannot widen the filter.
    EXPECT_THROW(TNEGSubGrupo::getSubGrupos(true, QStringLiteral("1 OR 1=1")), zv::Erro);
}

TEST_F(Grupos, InsercaoDeSubgrupoTomaProximoCodigoComComissaoZero)
{
    TSubgrupo novo(0, QStringLiteral("SUCOS"));
    novo.setcdGrupo(1);
    const auto primeiro = TNEGSubGrupo::InserirSubGrupo(novo);
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->codigo(), 1);

    semeiaSubgrupos();
    const auto s = TNEGSubGrupo::InserirSubGrupo(novo);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->codigo(), 31);
    EXPECT_EQ(s->nome(), QStringLiteral("SUCOS"));
    EXPECT_EQ(s->cdGrupo(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT vlComissao FROM SubGrupo WHERE cdSubGrupo = 31")).toDouble(), 0.0);

    TSubgrupo longo(0, QString(21, QLatin1Char('Y')));
    EXPECT_EQ(TNEGSubGrupo::InserirSubGrupo(longo), std::nullopt);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SubGrupo")).toInt(), 7);
}

// Several workstations add groups and subgroups at once, each on a connection of its own: every
// insert gets a code of its own at the first try; none is lost to a repeated key.
TEST_F(Grupos, InclusoesSimultaneasNaoRepetemCodigo)
{
    constexpr int Estacoes = 4;
    constexpr int Inclusoes = 10;
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::atomic<int> falhas{0};
    std::vector<std::unique_ptr<QThread>> estacoes;
    for (int e = 0; e < Estacoes; ++e) {
        estacoes.emplace_back(QThread::create([&, e] {
            const QString nome = QStringLiteral("estacao%1").arg(e);
            zv::db::abre(nome, p);
            DefineConexaoDaThread(nome);
            for (int i = 0; i < Inclusoes; ++i) {
                if (!TNEGGrupo::InserirGrupo(TGrupo(0, QStringLiteral("G%1-%2").arg(e).arg(i), false)))
                    ++falhas;
                TSubgrupo s(0, QStringLiteral("S%1-%2").arg(e).arg(i));
                if (!TNEGSubGrupo::InserirSubGrupo(s))
                    ++falhas;
            }
            DefineConexaoDaThread(QString());
            zv::db::fecha(nome);
        }));
        estacoes.back()->start();
    }
    for (auto& t : estacoes)
        t->wait();
    EXPECT_EQ(falhas.load(), 0);
    for (const char* tabela : {"Grupo", "SubGrupo"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), Estacoes * Inclusoes);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(cdGrupo) FROM Grupo")).toInt(), Estacoes * Inclusoes);
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(cdSubGrupo) FROM SubGrupo")).toInt(), Estacoes * Inclusoes);
}
