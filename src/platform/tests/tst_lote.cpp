// Many rows per statement on both engines: every row and value arrives as bound, past the rows of
// one statement, and a batched UPDATE changes each keyed row as its own statement would.
#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Lote.h"
#include "platform/db/Transacao.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using namespace zv::db;

namespace {

class Lote : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        const QString f = m_tmp.filePath(QStringLiteral("lote.sql"));
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("CREATE TABLE tLote (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(20), q DOUBLE, q1 DOUBLE, "
                  "d DATE, tipo VARCHAR(2));");
        arq.close();
        aplicaEsquema(db(), Esquema::le({f}));
    }
    QVariant um(const QString& sql, Parametros p = {}) { return escalar(db(), sql, p); }

    QTemporaryDir m_tmp;
};

// More rows than one statement carries (500), texts with quotes and accents, nulls.
constexpr int TotalDeLinhas = 1203;

std::vector<QVariantList> linhas()
{
    std::vector<QVariantList> l;
    for (int cd = 1; cd <= TotalDeLinhas; ++cd)
        l.push_back({cd, cd % 7 == 0 ? QVariant() : QVariant(QStringLiteral("d'Ávila %1").arg(cd)), cd / 4.0,
                     cd % 3 == 0 ? QStringLiteral("07") : QStringLiteral("00")});
    return l;
}

} // namespace

TEST_F(Lote, InsereTodasAsLinhasComSeusValores)
{
    {
        Transacao t(db());
        insereEmLote(db(), QStringLiteral("tLote"), {QStringLiteral("cd"), QStringLiteral("nome"), QStringLiteral("q"),
                                                     QStringLiteral("tipo")}, linhas());
        t.confirma();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote")).toInt(), TotalDeLinhas);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote WHERE nome IS NULL")).toInt(), TotalDeLinhas / 7);
    EXPECT_EQ(um(QStringLiteral("SELECT nome FROM tLote WHERE cd = 1202")).toString(), QStringLiteral("d'Ávila 1202"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT q FROM tLote WHERE cd = 1203")).toDouble(), 300.75);

    // A suffix after each chunk: a conflict changes the stored row instead.
    insereEmLote(db(), QStringLiteral("tLote"), {QStringLiteral("cd"), QStringLiteral("nome")},
                 {{1, QStringLiteral("NOVO")}, {5000, QStringLiteral("OUTRO")}},
                 QStringLiteral("ON CONFLICT (cd) DO UPDATE SET nome = excluded.nome"));
    EXPECT_EQ(um(QStringLiteral("SELECT nome FROM tLote WHERE cd = 1")).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote")).toInt(), TotalDeLinhas + 1);

    // A failed chunk dooms the transaction: nothing of the call stays.
    EXPECT_THROW(
        {
            Transacao t(db());
            insereEmLote(db(), QStringLiteral("tLote"), {QStringLiteral("cd")}, {{9001}, {9002}, {9001}});
            t.confirma();
        },
        ErroBanco);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote WHERE cd > 9000")).toInt(), 0);
}

TEST_F(Lote, AtualizaCadaLinhaPelaChave)
{
    insereEmLote(db(), QStringLiteral("tLote"),
                 {QStringLiteral("cd"), QStringLiteral("nome"), QStringLiteral("q"), QStringLiteral("tipo")}, linhas());
    // :Q varies, :Q1 (a name that starts with another one) and :D are the same in every row, the key
    // filter leaves out the item type "07"; a null text where the row has none.
    std::vector<LinhaAtualizacao> l;
    for (int cd = 1; cd <= TotalDeLinhas; ++cd)
        l.push_back({cd,
                     {{QStringLiteral("Q"), cd * 0.001},
                      {QStringLiteral("NOME"), cd % 5 == 0 ? QVariant() : QVariant(QStringLiteral("N%1").arg(cd))},
                      {QStringLiteral("Q1"), 2.5},
                      {QStringLiteral("D"), QDate(2026, 3, 16)},
                      {QStringLiteral("TIPO"), QStringLiteral("07")}}});
    Transacao t(db());
    atualizaEmLote(db(), QStringLiteral("tLote"), QStringLiteral("cd"),
                                         QStringLiteral("q = CAST(ROUND(CAST(COALESCE(q, 0) + :Q AS NUMERIC), 3) AS DOUBLE PRECISION), "
                                                        "q1 = :Q1 * 2, nome = :NOME, d = :D"),
                                         QStringLiteral("AND COALESCE(tipo, '') <> :TIPO"), l);
    t.confirma();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote WHERE q1 = 5")).toInt(), TotalDeLinhas - TotalDeLinhas / 3);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT q FROM tLote WHERE cd = 1201")).toDouble(), 301.451);
    EXPECT_EQ(um(QStringLiteral("SELECT nome FROM tLote WHERE cd = 1201")).toString(), QStringLiteral("N1201"));
    EXPECT_TRUE(um(QStringLiteral("SELECT nome FROM tLote WHERE cd = 1195")).isNull());
    EXPECT_EQ(momentoDe(um(QStringLiteral("SELECT d FROM tLote WHERE cd = 1201"))).date(), QDate(2026, 3, 16));
    // The left-out type keeps its row as it was.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT q FROM tLote WHERE cd = 1200")).toDouble(), 300);
    EXPECT_EQ(um(QStringLiteral("SELECT nome FROM tLote WHERE cd = 1200")).toString(), QStringLiteral("d'Ávila 1200"));
    EXPECT_TRUE(um(QStringLiteral("SELECT d FROM tLote WHERE cd = 1200")).isNull());
}

// Parameters with the same values row by row travel once; a value that differs in one row only, and
// an empty text beside null ones, keep their own.
TEST_F(Lote, ValoresIguaisViajamUmaVezSemConfundirVazioComNulo)
{
    insereEmLote(db(), QStringLiteral("tLote"),
                 {QStringLiteral("cd"), QStringLiteral("nome"), QStringLiteral("q"), QStringLiteral("tipo")}, linhas());
    std::vector<LinhaAtualizacao> l;
    for (int cd = 1; cd <= TotalDeLinhas; ++cd) {
        const double v = cd * 0.5;
        l.push_back({cd,
                     {{QStringLiteral("A"), v},
                      {QStringLiteral("B"), v},
                      {QStringLiteral("C"), cd == 600 ? v + 1 : v},
                      {QStringLiteral("N"), cd == 3 ? QVariant(QString()) : QVariant(QStringLiteral(""))},
                      {QStringLiteral("T"), cd == 4 ? QVariant(QStringLiteral("")) : QVariant(QString())}}});
    }
    Transacao t(db());
    atualizaEmLote(db(), QStringLiteral("tLote"), QStringLiteral("cd"), QStringLiteral("q = :A, q1 = :B + :C, nome = :N, tipo = :T"), {}, l);
    t.confirma();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT q FROM tLote WHERE cd = 7")).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT q1 FROM tLote WHERE cd = 7")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT q1 FROM tLote WHERE cd = 600")).toDouble(), 601);
    EXPECT_TRUE(um(QStringLiteral("SELECT nome FROM tLote WHERE cd = 3")).isNull());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote WHERE nome = ''")).toInt(), TotalDeLinhas - 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tLote WHERE tipo IS NULL")).toInt(), TotalDeLinhas - 1);
    EXPECT_EQ(um(QStringLiteral("SELECT tipo FROM tLote WHERE cd = 4")).toString(), QString());
    EXPECT_FALSE(um(QStringLiteral("SELECT tipo FROM tLote WHERE cd = 4")).isNull());
}
