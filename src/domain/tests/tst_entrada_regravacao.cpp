// A receipt saved again: the average cost its stored items moved is taken back before the new copy
// moves it, and with batch control its batch movements are replaced; the batches a save writes.
#include "frame/session/EstadoLogin.h"
#include "EntradaTeste.h"

#include <gtest/gtest.h>

using zv::teste::EntradaTeste;

namespace {

class EntradaRegravacao : public EntradaTeste {
protected:
    void TearDown() override
    {
        EstadoLogin().habilitaLoteValidade = false;
        EntradaTeste::TearDown();
    }
    int lotes(const char* filtro)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE %1").arg(QLatin1String(filtro))).toInt();
    }
};

} // namespace

// Stock 10 at 5,00; 3 units at 6,00 then 2 at 8,00 of the same product make 5,60. Saving the same
// receipt again (or with another price) gives what one save gives, never an average over the
// average the stored copy already moved; a receipt that left the registry alone leaves the cost too.
TEST_F(EntradaRegravacao, CustoMedioNaoAcumulaAoGravarDeNovo)
{
    struct Caso {
        const char* segundo; // price of the second item on the second save
        bool alteraCadastro;
        double depois1, depois2;
    };
    const Caso casos[] = {{"8,00", true, 5.60, 5.60}, {"10,00", true, 5.60, 5.87}, {"8,00", false, 5.00, 5.00}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segundo);
        sql(QStringLiteral("DELETE FROM Lancto"));
        sql(QStringLiteral("DELETE FROM IteLcto"));
        sql(QStringLiteral("UPDATE Produto SET nrQtdContab = 10, nrQtdReal = 10, vlCustoMedio = 5 WHERE cdProduto = 1"));
        TEntrada n = nota(QStringLiteral("100"), {item(1, 3, "6,00"), item(1, 2, "8,00")});
        n.setalteraCadastro(c.alteraCadastro);
        salva(n);
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), c.depois1);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 15);

        TEntrada nova = nota(QStringLiteral("100"), {item(1, 3, "6,00"), item(1, 2, c.segundo)});
        nova.setalteraCadastro(c.alteraCadastro);
        salva(nova, QStringLiteral("C"));
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), c.depois2);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 15);
        EXPECT_EQ(conta("IteLcto"), 2);
    }
}

// The batches of a save: movement rows with the receipt's keys, and a batch's registry row only the
// first time it arrives. Saving again with batch control removes only this receipt's movements.
TEST_F(EntradaRegravacao, LotesDaEntradaSubstituidosAoGravarDeNovo)
{
    EstadoLogin().habilitaLoteValidade = true;
    const QList<TLoteRecebido> primeira = {{1, QStringLiteral("L1"), 5.004, QDate(2027, 1, 31), QDate(2026, 1, 2), QStringLiteral("1")},
                                           {1, QStringLiteral("L2"), 7, QDate(2027, 2, 28), QDate(2026, 1, 2), QStringLiteral("1")}};
    TEntrada n = nota(QStringLiteral("100"), {item(1, 12, "6,00")});
    salva(n);
    zv::db::comRetentativa(db(), [&] { TNEGEntrada::salvarLotes(primeira, QStringLiteral("100"), 10, QStringLiteral("C"), 2); });
    // Another supplier's receipt of batch L1.
    zv::db::comRetentativa(db(), [&] {
        TNEGEntrada::salvarLotes({{1, QStringLiteral("L1"), 3, {}, {}, QStringLiteral("1")}}, QStringLiteral("7"), 20, QStringLiteral("G"), 2);
    });
    EXPECT_EQ(lotes("dslancamento = '100' AND cdpessoa = 10 AND dsstatus = 'C'"), 2);
    EXPECT_EQ(lotes("cdpessoa = -1 AND nrqtd = 0 AND dslancamento = '' AND dsstatus = ''"), 2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE nrLote = 'L1' AND cdpessoa = 10")).toDouble(), 5.0);
    EXPECT_EQ(um(QStringLiteral("SELECT cdIteLcto FROM IteLote WHERE nrLote = 'L2' AND cdpessoa = 10")).toString(), QStringLiteral("1"));

    salva(n, QStringLiteral("C"));
    EXPECT_EQ(lotes("dslancamento = '100' AND cdpessoa = 10"), 0);
    EXPECT_EQ(lotes("cdpessoa = -1"), 2);
    EXPECT_EQ(lotes("cdpessoa = 20"), 1);
}
