// Promotions: scheduling and the daily switch, start and end now (only what changed is
// counted), the consult save touching only the listed rows, the event snapshot, and the
// search texts matched literally.
#include "pricing/promocoes/Promocoes.h"
#include "domain/loja/FuncoesLoja.h"
#include "platform/core/Erro.h"
#include "TestePrecos.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zv::precos;

namespace {

const QDate Hoje(2026, 3, 16);

class Promocoes : public TestePrecos {
protected:
    GravacaoPromocoes gravacao()
    {
        GravacaoPromocoes g;
        g.db = db();
        g.cdUsuario = 9;
        g.dataExecucao = Hoje;
        return g;
    }
    QString estado(int cd)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsPromocao, vlPreco, vlAtacado, dtInicio FROM ItePromocao WHERE cdProduto = :c"));
        q.executa({{"c", cd}});
        q.proxima();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(q.valor(0).toString())
            .arg(q.valor(1).toDouble())
            .arg(q.valor(2).toDouble())
            .arg(q.valor(3).isNull() ? QStringLiteral("-") : zv::db::momentoDe(q.valor(3)).date().toString(Qt::ISODate));
    }
    // The promotion rows of the products as a screen lists them now.
    PromocoesListadas listadas(const QList<int>& codigos)
    {
        PromocoesListadas l;
        for (int c : codigos)
            l.insert(c, promocaoListada(db(), c, {}));
        return l;
    }
    static QList<int> deLinhas(const QList<LinhaPromocao>& linhas)
    {
        QList<int> c;
        for (const LinhaPromocao& l : linhas)
            c << l.cdProduto;
        return c;
    }
    void agenda(const QList<LinhaPromocao>& linhas) { gravacao().agenda(linhas, listadas(deLinhas(linhas))); }
    void altera(const QList<LinhaPromocao>& linhas) { gravacao().altera(linhas, listadas(deLinhas(linhas))); }
    int desativa(const QList<int>& codigos) { return gravacao().desativa(codigos, listadas(codigos)); }
    int ativa(const QList<int>& codigos) { return gravacao().ativa(codigos, listadas(codigos), Hoje); }
    QList<int> codigos(const ConsultaPreparada& c)
    {
        auto q = c.cria(db());
        q->executa();
        QList<int> r;
        while (q->proxima())
            r << q->valor(0).toInt();
        return r;
    }
};

// Scheduled for today, the promotion is in force after the next login's switch; the scheduling
// marks the product changed and active and logs the row's snapshot.
TEST_F(Promocoes, AgendadaParaHojeEntraEmVigorNoProximoLogin)
{
    produto(1, QStringLiteral("AGUA"), 10, 9, 0, 1, "N");
    agenda({{1, 8.5, 7.25, Hoje, Hoje.addDays(3)}});
    EXPECT_EQ(estado(1), QStringLiteral("N 8.5 7.25 2026-03-16"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Criação de Promoção")});
    const QString xml = um(QStringLiteral("SELECT DadosAlteracao FROM LogEventos")).toString();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Root><row><cdProduto>1</cdProduto>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<dsPromocao>N</dsPromocao>"))) << xml.toStdString();

    AtualizaPromocoes(Hoje);
    EXPECT_EQ(estado(1), QStringLiteral("S 8.5 7.25 2026-03-16"));
}

// End now changes only running promotions that have a retail price, start now only scheduled
// ones; each answers how many changed and logs only those.
TEST_F(Promocoes, AtivarEDesativarContamSoOQueMudou)
{
    produto(1, QStringLiteral("VAREJO E ATACADO"), 10, 9);
    produto(2, QStringLiteral("SO ATACADO"), 10, 9);
    produto(3, QStringLiteral("AGENDADA"), 10, 9);
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 8, vlAtacado = 7, dtInicio = :i, dtFim = :f WHERE cdProduto = 1"),
        {{"i", Hoje}, {"f", Hoje.addDays(5)}});
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 0, vlAtacado = 7, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
        {{"i", Hoje}, {"f", Hoje.addDays(5)}});
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', vlPreco = 8, vlAtacado = 7, dtInicio = :i, dtFim = :f WHERE cdProduto = 3"),
        {{"i", Hoje.addDays(7)}, {"f", Hoje.addDays(9)}});

    EXPECT_EQ(desativa({2}), 0); // wholesale only: nothing changed
    EXPECT_EQ(estado(2), QStringLiteral("S 0 7 2026-03-16"));
    EXPECT_TRUE(eventos().isEmpty());

    EXPECT_EQ(desativa({1, 2, 3}), 1);
    EXPECT_EQ(estado(1), QStringLiteral("N 0 0 -"));
    EXPECT_EQ(estado(3), QStringLiteral("N 8 7 2026-03-23"));

    EXPECT_EQ(ativa({2, 3}), 1); // 2 is running already
    EXPECT_EQ(estado(3), QStringLiteral("S 8 7 2026-03-16"));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtFim FROM ItePromocao WHERE cdProduto = 3"))).date(), Hoje.addDays(9));
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Desativação de Promoção"), QStringLiteral("Ativação de Promoção")}));
}

// Saving on the consult page rewrites the listed rows only: another promotion starting in the
// same period stays scheduled.
TEST_F(Promocoes, SalvarNaConsultaSoReescreveAsLinhasListadas)
{
    produto(1, QStringLiteral("LISTADA"), 10, 9);
    produto(2, QStringLiteral("FORA DA LISTA"), 10, 9);
    agenda({{1, 8, 7, Hoje.addDays(1), Hoje.addDays(4)}, {2, 6, 5, Hoje.addDays(1), Hoje.addDays(4)}});
    altera({{1, 7.5, 6.5, Hoje.addDays(2), Hoje.addDays(5)}});
    EXPECT_EQ(estado(1), QStringLiteral("N 7.5 6.5 2026-03-18"));
    EXPECT_EQ(estado(2), QStringLiteral("N 6 5 2026-03-17"));
    EXPECT_EQ(eventos().last(), QStringLiteral("Alteração de Promoção"));
}

// A running promotion corrected on the consult page stays running while its new dates cover the
// day; moved to start later it waits for them; a scheduled one stays scheduled.
TEST_F(Promocoes, CorrecaoDePromocaoEmVigorNaConsulta)
{
    produto(1, QStringLiteral("EM VIGOR"), 10, 9);
    produto(2, QStringLiteral("ADIADA"), 10, 9);
    produto(3, QStringLiteral("AGENDADA"), 10, 9);
    agenda({{1, 8, 7, Hoje, Hoje.addDays(4)}, {2, 8, 7, Hoje, Hoje.addDays(4)}, {3, 8, 7, Hoje.addDays(1), Hoje.addDays(4)}});
    ativa({1, 2});
    altera({{1, 7.5, 6.5, Hoje.addDays(-1), Hoje.addDays(5)}, {2, 7.5, 6.5, Hoje.addDays(2), Hoje.addDays(5)},
            {3, 7.5, 6.5, Hoje, Hoje.addDays(5)}});
    EXPECT_EQ(estado(1), QStringLiteral("S 7.5 6.5 2026-03-15"));
    EXPECT_EQ(estado(2), QStringLiteral("N 7.5 6.5 2026-03-18"));
    EXPECT_EQ(estado(3), QStringLiteral("N 7.5 6.5 2026-03-16"));
}

// The checks before a save refuse what no promotion can hold; nothing is written.
TEST_F(Promocoes, VerificacaoRecusaLinhasInvalidas)
{
    produto(1, QStringLiteral("AGUA"), 10, 9);
    const QList<LinhaPromocao> invalidas[] = {
        {{1, -1, 0, Hoje, Hoje}},
        {{1, std::numeric_limits<double>::quiet_NaN(), 0, Hoje, Hoje}},
        {{1, 5, 4, Hoje.addDays(2), Hoje}},
        {{1, 5, 4, QDate(), Hoje}},
    };
    for (const auto& linhas : invalidas)
        EXPECT_THROW(agenda(linhas), zv::Erro);
    EXPECT_EQ(estado(1), QStringLiteral("N 0 0 -"));
}

// A quote, "%" and "_" typed in a search box are matched as themselves in both lists.
TEST_F(Promocoes, TextoDeBuscaCasaLiteralmente)
{
    produto(1, QStringLiteral("a'b%c"), 10, 9);
    produto(2, QStringLiteral("a'bxc"), 10, 9);
    produto(3, QStringLiteral("ab"), 10, 9);
    produto(4, QStringLiteral("x a'b% y"), 10, 9);
    FiltroProdutosPromocao f;
    f.texto = QStringLiteral("a'b%");
    EXPECT_EQ(codigos(consultaProdutosPromocao(f)), QList<int>{1});
    f.modo = ModoBuscaPromocao::DescricaoContendo;
    EXPECT_EQ(codigos(consultaProdutosPromocao(f)), (QList<int>{1, 4}));
    f.texto = QStringLiteral("A'B_");
    EXPECT_TRUE(codigos(consultaProdutosPromocao(f)).isEmpty());

    agenda({{1, 8, 7, Hoje, Hoje.addDays(1)}, {2, 8, 7, Hoje, Hoje.addDays(1)}});
    FiltroPromocoes p;
    p.hoje = Hoje;
    p.porCodigo = false;
    p.texto = QStringLiteral("a'b%");
    EXPECT_EQ(codigos(consultaPromocoes(p)), QList<int>{1});
}

} // namespace

// A barcode with letters is found by the text typed in either case, the same rows in the same order
// on both engines (PostgreSQL's LIKE kept the case); "_" is a plain character as in every mode.
TEST_F(Promocoes, CodigoDeBarrasEmQualquerCaixa)
{
    produto(1, QStringLiteral("LUVA"), 10, 9);
    produto(2, QStringLiteral("LIXA"), 10, 9);
    produto(3, QStringLiteral("LONA"), 10, 9);
    produto(4, QStringLiteral("LATA"), 10, 9);
    for (const auto& [cd, barras] : {std::pair{1, "abc-2"}, {2, "ABC-1"}, {3, "7891000000011"}, {4, "ABCX1"}})
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdFabricante = :b WHERE cdProduto = :c"),
                        {{"b", QString::fromLatin1(barras)}, {"c", cd}});
    const struct {
        const char* texto;
        QList<int> codigos;
    } casos[] = {{"abc", {2, 1, 4}}, {"ABC-", {2, 1}}, {"Abc-2", {1}}, {"abc_", {}}, {"789", {3}}};
    for (const auto& c : casos) {
        FiltroProdutosPromocao f;
        f.modo = ModoBuscaPromocao::CodigoBarras;
        f.texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(codigos(consultaProdutosPromocao(f)), c.codigos) << c.texto;
    }
}
