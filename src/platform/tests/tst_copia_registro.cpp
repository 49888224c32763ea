// The save of a record loaded earlier keeps what another station did meanwhile: only the columns the
// user changed are written, and a copy made stale in those columns, or a record deleted since, is
// refused with nothing written.
#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace zv::db;

namespace {

class CopiaRegistro : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        const QString f = m_tmp.filePath(QStringLiteral("c.sql"));
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("CREATE TABLE tCopia (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(20), preco DOUBLE, "
                  "valor NUMERIC(19,4), dia DATE);"
                  "CREATE TABLE tCopiaItem (cd INTEGER NOT NULL, seq INTEGER NOT NULL, texto VARCHAR(20), "
                  "qtd DOUBLE, PRIMARY KEY (cd, seq));");
        arq.close();
        aplicaEsquema(db(), Esquema::le({f}));
        executa(db(), QStringLiteral("INSERT INTO tCopia (cd, nome, preco, valor, dia) "
                                     "VALUES (1, 'ANA', 10, 5.5, '2026-03-16')"));
        executa(db(), QStringLiteral("INSERT INTO tCopiaItem (cd, seq, texto, qtd) VALUES (1, 1, 'A', 1), (1, 2, 'B', 2)"));
    }
    // What another station does, committed on a connection of its own.
    void outraEstacao(const QString& sql) { executa(TesteBanco::outraEstacao(), sql); }
    Colunas carregada() const
    {
        return {{"nome", QStringLiteral("ANA")}, {"preco", 10.0}, {"valor", QStringLiteral("5.5000")},
                {"dia", QDate(2026, 3, 16)}};
    }
    QStringList grava(const Colunas& novo)
    {
        Transacao t(db());
        const QStringList alteradas = gravaAlteracoes(db(), QStringLiteral("tCopia"), {{"cd", 1}}, carregada(), novo,
                                                      QStringLiteral("o registro 1"));
        t.confirma();
        return alteradas;
    }
    QString linha()
    {
        Consulta c(db(), QStringLiteral("SELECT nome, preco, valor FROM tCopia WHERE cd = 1"));
        c.executa();
        if (!c.proxima())
            return QStringLiteral("(nenhuma)");
        return QStringLiteral("%1|%2|%3").arg(c.valor(0).toString()).arg(c.valor(1).toDouble()).arg(c.valor(2).toDouble());
    }
    QString itens()
    {
        Consulta c(db(), QStringLiteral("SELECT seq, texto, qtd FROM tCopiaItem WHERE cd = 1 ORDER BY seq"));
        c.executa();
        QStringList l;
        while (c.proxima())
            l << QStringLiteral("%1:%2:%3").arg(c.valor(0).toInt()).arg(c.valor(1).toString()).arg(c.valor(2).toDouble());
        return l.join(QLatin1Char(' '));
    }

    QTemporaryDir m_tmp;
};

} // namespace

TEST(ValoresIguais, ComoUmaTelaOsCompara)
{
    const struct {
        QVariant a, b;
        bool iguais;
    } casos[] = {
        {QVariant(), QString(), true},
        {QVariant(), QStringLiteral(""), true},
        {QVariant(), 0, true},
        {QVariant(), 0.0, true},
        {QVariant(), false, true},
        {QVariant(), QStringLiteral("x"), false},
        {QVariant(), 1, false},
        {QVariant(), QDate(2026, 3, 16), false},
        {1, QStringLiteral("1.0000"), true},
        {5.5, QStringLiteral("5.5000"), true},
        {qlonglong(7), 7.0, true},
        {true, 1, true},
        {10.0, 12.0, false},
        {QStringLiteral("001"), QStringLiteral("1"), false},
        {QStringLiteral("ANA"), QStringLiteral("ANA"), true},
        {QStringLiteral("ANA"), QStringLiteral("Ana"), false},
        {QStringLiteral(""), 0, false},
        {QDate(2026, 3, 16), QStringLiteral("2026-03-16"), true},
        {QDate(2026, 3, 16), QStringLiteral("2026-03-17"), false},
        {QDateTime(QDate(2026, 3, 16), QTime(10, 0)), QStringLiteral("2026-03-16 10:00:00"), true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(valoresIguais(c.a, c.b), c.iguais) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
        EXPECT_EQ(valoresIguais(c.b, c.a), c.iguais) << c.b.toString().toStdString() << " / " << c.a.toString().toStdString();
    }
}

// What the other station did between the load and the save, and what the save then does.
TEST_F(CopiaRegistro, GravaSoOQueOUsuarioAlterouERecusaOQueOutraEstacaoMudouNoMesmoCampo)
{
    const struct {
        const char* nome;
        const char* outra; // the other station's step; empty: none
        Colunas mudancaDoUsuario;
        const char* recusa; // "" accepted; else the start of the refusal
        const char* depois;
    } casos[] = {
        {"nada mais", "", {{"nome", QStringLiteral("BIA")}}, "", "BIA|10|5.5"},
        {"outro campo", "UPDATE tCopia SET preco = 12 WHERE cd = 1", {{"nome", QStringLiteral("BIA")}}, "", "BIA|12|5.5"},
        {"o mesmo campo", "UPDATE tCopia SET nome = 'CAIO' WHERE cd = 1", {{"nome", QStringLiteral("BIA")}},
         "Outra estação alterou o registro 1", "CAIO|10|5.5"},
        {"o mesmo valor", "UPDATE tCopia SET nome = 'BIA', preco = 12 WHERE cd = 1", {{"nome", QStringLiteral("BIA")}}, "",
         "BIA|12|5.5"},
        {"dinheiro", "UPDATE tCopia SET valor = 6 WHERE cd = 1", {{"valor", QStringLiteral("7.2500")}},
         "Outra estação alterou o registro 1", "ANA|10|6"},
        {"excluído", "DELETE FROM tCopia WHERE cd = 1", {{"nome", QStringLiteral("BIA")}},
         "Outra estação excluiu o registro 1", "(nenhuma)"},
        {"usuário nada mudou", "UPDATE tCopia SET preco = 12 WHERE cd = 1", {}, "", "ANA|12|5.5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(db(), QStringLiteral("DELETE FROM tCopia"));
        executa(db(), QStringLiteral("INSERT INTO tCopia (cd, nome, preco, valor, dia) VALUES (1, 'ANA', 10, 5.5, '2026-03-16')"));
        if (*c.outra)
            outraEstacao(QString::fromUtf8(c.outra));
        Colunas novo = carregada();
        for (auto it = c.mudancaDoUsuario.cbegin(); it != c.mudancaDoUsuario.cend(); ++it)
            novo.insert(it.key(), it.value());
        QString recusa;
        try {
            grava(novo);
        } catch (const CopiaVencida& e) {
            recusa = e.mensagem();
        }
        if (*c.recusa)
            EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.recusa))) << recusa.toStdString();
        else
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        EXPECT_EQ(linha(), QString::fromUtf8(c.depois));
    }
}

TEST_F(CopiaRegistro, SoOsCamposAlteradosSaoGravadosComOCarimboDaAlteracao)
{
    Colunas novo = carregada();
    novo.insert(QStringLiteral("preco"), 11.0);
    Transacao t(db());
    EXPECT_EQ(gravaAlteracoes(db(), QStringLiteral("tCopia"), {{"cd", 1}}, carregada(), novo, QStringLiteral("o registro 1"),
                              {{"dia", QDate(2026, 4, 1)}}),
              QStringList{QStringLiteral("preco")});
    // Nothing changed: the stamp is not written either.
    EXPECT_TRUE(gravaAlteracoes(db(), QStringLiteral("tCopia"), {{"cd", 1}}, novo, novo, QStringLiteral("o registro 1"),
                                {{"dia", QDate(2026, 5, 1)}})
                    .isEmpty());
    t.confirma();
    EXPECT_EQ(linha(), QStringLiteral("ANA|11|5.5"));
    EXPECT_EQ(momentoDe(escalar(db(), QStringLiteral("SELECT dia FROM tCopia WHERE cd = 1"))).date(), QDate(2026, 4, 1));
}

TEST_F(CopiaRegistro, ListaGravaAsDiferencasDoUsuarioEMantemAsDaOutraEstacao)
{
    const QList<Colunas> carregadas = {{{"seq", 1}, {"texto", QStringLiteral("A")}, {"qtd", 1.0}},
                                       {{"seq", 2}, {"texto", QStringLiteral("B")}, {"qtd", 2.0}}};
    const auto grava = [&](const QList<Colunas>& novas) {
        QString recusa;
        try {
            Transacao t(db());
            gravaListaAlterada(db(), QStringLiteral("tCopiaItem"), {{"cd", 1}}, {QStringLiteral("seq")}, carregadas, novas,
                               QStringLiteral("o registro 1"));
            t.confirma();
        } catch (const CopiaVencida& e) {
            recusa = e.mensagem();
        }
        return recusa;
    };
    const auto volta = [&] {
        executa(db(), QStringLiteral("DELETE FROM tCopiaItem"));
        executa(db(), QStringLiteral("INSERT INTO tCopiaItem (cd, seq, texto, qtd) VALUES (1, 1, 'A', 1), (1, 2, 'B', 2)"));
    };
    // The user changes row 1 and adds row 3; the other station added row 4 and changed row 2.
    outraEstacao(QStringLiteral("INSERT INTO tCopiaItem (cd, seq, texto, qtd) VALUES (1, 4, 'D', 4)"));
    outraEstacao(QStringLiteral("UPDATE tCopiaItem SET qtd = 20 WHERE cd = 1 AND seq = 2"));
    EXPECT_EQ(grava({{{"seq", 1}, {"texto", QStringLiteral("A")}, {"qtd", 1.5}},
                     carregadas[1],
                     {{"seq", 3}, {"texto", QStringLiteral("C")}, {"qtd", 3.0}}}),
              QString());
    EXPECT_EQ(itens(), QStringLiteral("1:A:1.5 2:B:20 3:C:3 4:D:4"));

    // The user removes row 2, which the other station changed: refused, nothing written.
    volta();
    outraEstacao(QStringLiteral("UPDATE tCopiaItem SET texto = 'X' WHERE cd = 1 AND seq = 2"));
    EXPECT_TRUE(grava({{{"seq", 1}, {"texto", QStringLiteral("Z")}, {"qtd", 1.0}}}).startsWith(QStringLiteral("Outra estação alterou")));
    EXPECT_EQ(itens(), QStringLiteral("1:A:1 2:X:2"));

    // The user changes row 1, which the other station deleted: refused.
    volta();
    outraEstacao(QStringLiteral("DELETE FROM tCopiaItem WHERE cd = 1 AND seq = 1"));
    EXPECT_FALSE(grava({{{"seq", 1}, {"texto", QStringLiteral("Z")}, {"qtd", 1.0}}, carregadas[1]}).isEmpty());
    EXPECT_EQ(itens(), QStringLiteral("2:B:2"));

    // The user removes row 1, which the other station removed too: no conflict.
    EXPECT_EQ(grava({carregadas[1]}), QString());
    EXPECT_EQ(itens(), QStringLiteral("2:B:2"));

    // A new list holding one key twice is refused, not stored as one of the two rows.
    volta();
    EXPECT_THROW(grava({carregadas[0], carregadas[1], {{"seq", 3}, {"texto", QStringLiteral("C")}, {"qtd", 3.0}},
                        {{"seq", 3}, {"texto", QStringLiteral("E")}, {"qtd", 5.0}}}),
                 zv::Erro);
    EXPECT_EQ(itens(), QStringLiteral("1:A:1 2:B:2"));
}

// A box that shows a value rounded: the rounding is no change of the user's, and a stored value
// still as read is no change of another station's.
TEST_F(CopiaRegistro, ValorMostradoArredondadoNaoContaComoAlteracao)
{
    executa(db(), QStringLiteral("UPDATE tCopia SET preco = 10.005 WHERE cd = 1"));
    CopiaCarregada carregada{{{"nome", QStringLiteral("ANA")}, {"preco", 10.005}},
                             {{"nome", QStringLiteral("ANA")}, {"preco", 10.01}}};
    const auto grava = [&](const Colunas& novo) {
        Transacao t(db());
        const QStringList alteradas =
            gravaAlteracoes(db(), QStringLiteral("tCopia"), {{"cd", 1}}, carregada, novo, QStringLiteral("o registro 1"));
        t.confirma();
        return alteradas;
    };
    EXPECT_EQ(grava({{"nome", QStringLiteral("BIA")}, {"preco", 10.01}}), QStringList{QStringLiteral("nome")});
    EXPECT_EQ(linha(), QStringLiteral("BIA|10.005|5.5"));
    carregada.lido.insert(QStringLiteral("nome"), QStringLiteral("BIA"));
    carregada.mostrado.insert(QStringLiteral("nome"), QStringLiteral("BIA"));
    EXPECT_EQ(grava({{"nome", QStringLiteral("BIA")}, {"preco", 11.0}}), QStringList{QStringLiteral("preco")});
    EXPECT_EQ(linha(), QStringLiteral("BIA|11|5.5"));
}
