/*
 * Checks the lookup and insertion of tax rates and of units of measure against a real database,
 * and the starting state of a formula. The database tests first call semeia, then go through the
 * TNEG classes and confirm the outcome by reading back or counting rows. Refused insertions are
 * expected to give an empty optional and leave the stored rows alone, whereas asking the
 * whole-quantity flag of an unknown unit is expected to throw. The formula test needs no database.
 */
#include "domain/classificacao/Ambiente.h"
#include "domain/classificacao/Formula.h"
#include "domain/classificacao/NEGAliquota.h"
#include "domain/classificacao/NEGUnidade.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class AliquotasUnidades : public TesteDominio {
protected:
    // Each database test has to call this itself, as there is no SetUp here to do it. The row
    // counts asserted later start from these two rates and three units.
    void semeia()
    {
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM Aliquotas"));
        // FF leaves both reduction columns null, for the check that a null reduction reads as 0.
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, vlValor, dsFlag, nrReducao, vlAliquotaReduzida) VALUES "
                           "('T1', 18, 'T', 33.33, 12), ('FF', 0, 'F', NULL, NULL)"));
        sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor, nrReducao) VALUES ('05', 5.5, 10)"));
        // CX has a null flag and number, the third case beside 1 and 0.
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES "
                           "('UN', 'UNIDADE', 1, 1), ('KG', 'QUILOGRAMA', 0, 2), ('CX', 'CAIXA', NULL, NULL)"));
    }

    // Everything but the code and value is fixed, and 41.67 and 7 differ from the seeded 33.33 and
    // 12, so a value read back can be told from that of a seeded row.
    static TAliquota aliquota(const QString& codigo, double valor)
    {
        TAliquota a;
        a.setdsCodTributacao(codigo);
        a.setvlValor(valor);
        a.setdsFlag(QStringLiteral("T"));
        a.setnrReducao(41.67);
        a.setvlAliquotaReduzida(7);
        return a;
    }

    // The description carries accents to test the round trip of non-ASCII text, and number 9 is
    // used by no seeded unit.
    static TUnidade unidade(const QString& und, bool fracionado)
    {
        TUnidade u;
        u.setunidade(und);
        u.setdsDescricaoUnidade(QStringLiteral("DESCRIÇÃO ") + und);
        u.setfracionado(fracionado);
        u.setnumero(9);
        return u;
    }
};

} // namespace

TEST_F(AliquotasUnidades, AliquotasPorCodigo)
{
    semeia();
    const auto a = TNEGAliquota::buscarAliquota(QStringLiteral("T1"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dsCodTributacao(), QStringLiteral("T1"));
    EXPECT_DOUBLE_EQ(a->vlValor(), 18);
    EXPECT_EQ(a->dsFlag(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(a->nrReducao(), 33.33);
    EXPECT_DOUBLE_EQ(a->vlAliquotaReduzida(), 12);
    // The stored nrReducao is null here, so 0.0 is the result of reading a null and not a stored
    // zero.
    const auto semReducao = TNEGAliquota::buscarAliquota(QStringLiteral("FF"));
    ASSERT_TRUE(semReducao);
    EXPECT_EQ(semReducao->nrReducao(), 0.0);

    const auto ipi = TNEGAliquota::buscarAliquotaIPI(QStringLiteral("05"));
    ASSERT_TRUE(ipi);
    EXPECT_DOUBLE_EQ(ipi->vlValor(), 5.5);
    EXPECT_TRUE(ipi->dsCodTributacao().isEmpty()) << "da alíquota de IPI só o valor é lido";
    // The seeded row holds a reduction of 10, so 0.0 proves that the column is not carried into
    // the result.
    EXPECT_EQ(ipi->nrReducao(), 0.0);

    // The codes are an unknown one, an empty one and one with quotes that would match every row if
    // it were joined into the SQL text; bound as a value it is just another unknown code.
    for (const char* codigo : {"T2", "", "T1' OR '1'='1"}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(TNEGAliquota::buscarAliquota(QString::fromUtf8(codigo)), std::nullopt);
        EXPECT_EQ(TNEGAliquota::buscarAliquotaIPI(QString::fromUtf8(codigo)), std::nullopt);
    }
}

TEST_F(AliquotasUnidades, InclusaoDeAliquotaLeDeVoltaOuNenhumaSemGravar)
{
    semeia();
    // The returned object must match in all five fields, including the decimal reduction of 41.67.
    const auto nova = TNEGAliquota::InserirAliquota(aliquota(QStringLiteral("T7"), 7));
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->dsCodTributacao(), QStringLiteral("T7"));
    EXPECT_DOUBLE_EQ(nova->vlValor(), 7);
    EXPECT_EQ(nova->dsFlag(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(nova->nrReducao(), 41.67);
    EXPECT_DOUBLE_EQ(nova->vlAliquotaReduzida(), 7);

    // A code already registered or one that does not fit: none, and nothing changes.
    EXPECT_EQ(TNEGAliquota::InserirAliquota(aliquota(QStringLiteral("T1"), 25)), std::nullopt);
    // The refused insertion offered 25, so reading 18 shows that the existing row was not
    // overwritten.
    EXPECT_DOUBLE_EQ(TNEGAliquota::buscarAliquota(QStringLiteral("T1"))->vlValor(), 18);
    EXPECT_EQ(TNEGAliquota::InserirAliquota(aliquota(QStringLiteral("T10"), 10)), std::nullopt);
    // The three rows are T1 and FF from the seed plus T7; neither the repeated T1 nor the
    // three-character T10 added one.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Aliquotas")).toInt(), 3);
    // A refusal is told only through the empty optional; no message to the user may be recorded.
    EXPECT_TRUE(mensagens().registros().empty());
}

TEST_F(AliquotasUnidades, UnidadesLidasComOFlagComoEsta)
{
    semeia();
    const auto un = TNEGUnidade::getUnidade(QStringLiteral("UN"));
    ASSERT_TRUE(un);
    EXPECT_EQ(un->unidade(), QStringLiteral("UN"));
    EXPECT_EQ(un->dsDescricaoUnidade(), QStringLiteral("UNIDADE"));
    EXPECT_TRUE(un->fracionado());
    EXPECT_EQ(un->numero(), 1);
    EXPECT_FALSE(TNEGUnidade::getUnidade(QStringLiteral("KG"))->fracionado());
    EXPECT_EQ(TNEGUnidade::getUnidade(QStringLiteral("LT")), std::nullopt);

    // The stored flag unchanged: 1 means whole quantities only.
    const struct {
        const char* und;
        bool esperado;
    } casos[] = {{"UN", true}, {"KG", false}, {"CX", false}};
    // CX shows that a null flag on an existing row reads as false, which is distinct from the
    // missing row tested next.
    for (const auto& c : casos)
        EXPECT_EQ(TNEGUnidade::isFracionada(QString::fromUtf8(c.und)), c.esperado) << c.und;
    // A unit without its row is refused with its message, never answered with a guessed flag.
    for (const char* und : {"LT", "", "UN' OR '1'='1"}) {
        // The call must throw: reaching ADD_FAILURE means an answer was given. Only zv::Erro is
        // caught, so an exception of another type also fails the test.
        try {
            TNEGUnidade::isFracionada(QString::fromUtf8(und));
            ADD_FAILURE() << und << ": an unregistered unit was answered";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Unidade não encontrada!")) << und;
        }
    }
}

TEST_F(AliquotasUnidades, InclusaoDeUnidade)
{
    semeia();
    // Both flag values are stored, each under a code of its own (PC for true, MT for false),
    // because a repeated code would be refused. Reading the row again through getUnidade tests
    // what was stored and not just the object handed back.
    for (const bool fracionado : {true, false}) {
        const TUnidade u = unidade(fracionado ? QStringLiteral("PC") : QStringLiteral("MT"), fracionado);
        const auto gravada = TNEGUnidade::inserirUnidade(u);
        ASSERT_TRUE(gravada);
        EXPECT_EQ(gravada->unidade(), u.unidade());
        const auto lida = TNEGUnidade::getUnidade(u.unidade());
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->dsDescricaoUnidade(), u.dsDescricaoUnidade());
        EXPECT_EQ(lida->fracionado(), fracionado);
        EXPECT_EQ(lida->numero(), 9);
    }

    // An existing unit: none, the stored row as it was.
    EXPECT_EQ(TNEGUnidade::inserirUnidade(unidade(QStringLiteral("KG"), true)), std::nullopt);
    // The refused unit carried the description "DESCRIÇÃO KG" and the flag true, so the old
    // description here and the false flag below show that neither was written.
    EXPECT_EQ(TNEGUnidade::getUnidade(QStringLiteral("KG"))->dsDescricaoUnidade(), QStringLiteral("QUILOGRAMA"));
    EXPECT_FALSE(TNEGUnidade::isFracionada(QStringLiteral("KG")));
    // A unit that does not fit: none.
    EXPECT_EQ(TNEGUnidade::inserirUnidade(unidade(QStringLiteral("PACOTES"), false)), std::nullopt);
    // Five is the three seeded units plus PC and MT; the refused KG and PACOTES add nothing.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Unidade")).toInt(), 5);

    // Inside the caller's transaction a unit already registered does not spoil the rest of it.
    {
        // The order matters: the refusal of UN comes first, so the insertion of DZ and the commit
        // after it prove that the transaction is still usable.
        zv::db::Transacao t(db());
        EXPECT_EQ(TNEGUnidade::inserirUnidade(unidade(QStringLiteral("UN"), false)), std::nullopt);
        EXPECT_TRUE(TNEGUnidade::inserirUnidade(unidade(QStringLiteral("DZ"), true)));
        EXPECT_NO_THROW(t.confirma());
    }
    // Read after the block has closed the transaction, so DZ is found only if the commit really
    // kept it.
    EXPECT_TRUE(TNEGUnidade::getUnidade(QStringLiteral("DZ")));
}

TEST(Formula, NovaTem99EntradasVazias)
{
    TFormula f;
    // A new formula is not an empty list but 99 blank entries, so code that walks it must expect
    // entries with product code 0.
    ASSERT_EQ(f.listaIngredientes().size(), 99);
    for (const TIngredientes& i : f.listaIngredientes()) {
        EXPECT_EQ(i.cdproduto, 0);
        EXPECT_TRUE(i.nmProduto.isEmpty());
        EXPECT_TRUE(i.dsReferencia.isEmpty());
        EXPECT_EQ(i.quantidade, 0.0);
    }
    // Setting a list replaces all 99 entries instead of filling the first ones, so the size drops
    // to 1 and is not padded back.
    f.setlistaIngredientes({{5, QStringLiteral("FARINHA"), QStringLiteral("F1"), 0.25}});
    ASSERT_EQ(f.listaIngredientes().size(), 1);
    EXPECT_EQ(f.listaIngredientes()[0].cdproduto, 5);
}
