// The purchase quantity suggestion: the periods of the sales, the suggested quantity and the
// candidate list read with bound values.
#include "LojaTeste.h"
#include "purchasing/orders/SugestaoCompra.h"
#include "purchasing/orders/TotaisPedidoCompra.h"

#include <gtest/gtest.h>

namespace {

// The suggestion is capped at the maximum stock (not at the quantity still to arrive) and never
// negative.
TEST(SugestaoCompra, LimitadaAoEstoqueMaximoENuncaNegativa)
{
    const struct {
        double media, estoque, aChegar, perdidas, maximo, esperado;
    } casos[] = {
        {40, 5, 0, 0, 30, 30}, // nothing on order: the maximum
        {40, 5, 0, 0, 50, 35}, // below the maximum: the formula
        {40, 5, 10, 0, 50, 25}, // what is on order counts
        {40, 5, 0, 3, 50, 38},  // lost sales add
        {4, 10, 0, 0, 50, 0},   // more in stock than sold: nothing
        {40, 5, 0, 0, 12.3755, 12.376}, // the maximum at the three decimals a quantity shows
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(zv::compras::sugestaoCompra(c.media, c.estoque, c.aChegar, c.perdidas, c.maximo), c.esperado)
            << c.media << " " << c.estoque << " " << c.aChegar << " " << c.maximo;
    EXPECT_DOUBLE_EQ(zv::compras::mediaGiro(2, 3, 2, 3), 3); // 2,5 shown as a whole number
}

// Weekly periods: days 1-7, 8-15, 16-23, 24-31 back from the reference date; monthly: whole calendar
// months, the current one included.
TEST(SugestaoCompra, PeriodosSemanaisEMensais)
{
    const QDate ref(2026, 3, 16);
    const auto semanas = zv::compras::periodosGiro(ref, true);
    ASSERT_EQ(semanas.size(), 4);
    const auto semanaDe = [&](int diasAntes) {
        const QDate d = ref.addDays(-diasAntes);
        for (int i = 0; i < semanas.size(); ++i)
            if (d >= semanas[i].de && d <= semanas[i].ate)
                return i + 1;
        return 0;
    };
    EXPECT_EQ(semanaDe(0), 1);
    EXPECT_EQ(semanaDe(6), 1);
    EXPECT_EQ(semanaDe(7), 2);
    EXPECT_EQ(semanaDe(30), 4);
    EXPECT_EQ(semanaDe(31), 0);
    EXPECT_EQ(semanas[0].titulo, QStringLiteral("1°Semana"));
    const auto meses = zv::compras::periodosGiro(ref, false);
    EXPECT_EQ(meses[0].de, QDate(2026, 3, 1));
    EXPECT_EQ(meses[0].ate, QDate(2026, 3, 31));
    EXPECT_EQ(meses[3].de, QDate(2025, 12, 1));
    EXPECT_EQ(meses[1].titulo, QStringLiteral("2 - 2026"));
}

class SugestaoBanco : public LojaTeste {
protected:
    void produto(int codigo, const QString& nome, int grupo = 1)
    {
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), codigo},
                                           {QStringLiteral("nmProduto"), nome},
                                           {QStringLiteral("dsAtivo"), QStringLiteral("S")},
                                           {QStringLiteral("dsCodTributacao"), QStringLiteral("01")},
                                           {QStringLiteral("cdGrupo"), grupo},
                                           {QStringLiteral("nrQtdReal"), 5.0},
                                           {QStringLiteral("nrQtdMinima"), 10.0},
                                           {QStringLiteral("nrQtdMaxima"), 30.0}});
    }
    QStringList lista(const zv::compras::FiltroLista& f)
    {
        auto q = zv::compras::consultaListaProdutos(f).cria(db());
        q->executa();
        QStringList r;
        while (q->proxima())
            r << q->valor(QStringLiteral("nmProduto")).toString();
        return r;
    }
};

// Net sales of a period: sales less returns, cancelled launches left out; the description search
// binds the typed text, so a comma or a quote in it only narrows the list.
TEST_F(SugestaoBanco, VendasLiquidasEListaPorDescricao)
{
    insere(QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("01")}, {QStringLiteral("dsFlag"), QStringLiteral("C")}});
    produto(1, QStringLiteral("CANETA D'AGUA 0,5"));
    produto(2, QStringLiteral("CANETA AZUL"));
    produto(3, QStringLiteral("LAPIS"));
    lancamento(QStringLiteral("V1"), 9, QStringLiteral("E"), QDate(2026, 3, 10), {{1, 7, 2}});
    lancamento(QStringLiteral("V2"), 9, QStringLiteral("F"), QDate(2026, 3, 11), {{1, 3, 2}});
    lancamento(QStringLiteral("V3"), 9, QStringLiteral("E"), QDate(2026, 3, 12), {{1, 50, 2}}, {{QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    lancamento(QStringLiteral("D1"), 9, QStringLiteral("G"), QDate(2026, 3, 13), {{1, 2, 2}});
    lancamento(QStringLiteral("V4"), 9, QStringLiteral("E"), QDate(2026, 2, 10), {{1, 100, 2}}); // another month
    const auto meses = zv::compras::periodosGiro(QDate(2026, 3, 16), false);
    EXPECT_DOUBLE_EQ(zv::compras::vendasLiquidas(db(), 1, meses[0]), 8);
    EXPECT_DOUBLE_EQ(zv::compras::vendasLiquidas(db(), 1, meses[1]), 100);

    zv::compras::FiltroLista f;
    f.pesquisa = zv::compras::FiltroLista::Descricao;
    f.descricao = QStringLiteral("caneta d'agua 0,");
    EXPECT_EQ(lista(f), QStringList{QStringLiteral("CANETA D'AGUA 0,5")});
    f.descricao = QStringLiteral("CANETA");
    EXPECT_EQ(lista(f), (QStringList{QStringLiteral("CANETA AZUL"), QStringLiteral("CANETA D'AGUA 0,5")}));
    f.pesquisa = zv::compras::FiltroLista::Grupo;
    f.codigo = 0; // "(Todos)"
    EXPECT_EQ(lista(f).size(), 3);
}

} // namespace

// The printed order's "Total R$:" is made of the figures printed above it: 12,375 × 10,50 with IPI
// 5 % and a discount of 10 % print Sub Total 129,94 and Total IPI 6,50, so Total is 129,94 − 12,99 +
// 6,50 = 123,45, not the 123,44 of the four-decimal IPI.
TEST(TotaisPedidoCompra, TotalDosValoresImpressos)
{
    const zv::compras::TotaisPedido t = zv::compras::calculaTotais({{12.375, 10.5, 5, 0, 0}}, 10);
    EXPECT_EQ(t.subTotal.formata(2), QStringLiteral("129,94"));
    EXPECT_EQ(t.ipi.formata(2), QStringLiteral("6,50"));
    EXPECT_EQ(t.total.formata(2), QStringLiteral("123,45"));
    EXPECT_EQ(t.total, t.subTotal - zv::Currency::deTexto(QStringLiteral("12,99")) + t.ipi);
}
