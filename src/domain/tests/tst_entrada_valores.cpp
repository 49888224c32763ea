// Hostile numbers through the goods-receipt save on both engines: a quantity or value that is not a
// number, infinite or past the money type's limits is refused with a message naming the field and
// the item, and nothing is written; a receipt saved before stays as it was.
#include "EntradaTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using zv::teste::EntradaTeste;
using zv::teste::erroDe;

namespace {

using EntradaValores = EntradaTeste;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

struct CasoValores {
    const char* nome;
    std::function<void(TItensEntrada&)> estraga; // applied to the second item
    const char* campo;                           // the field the message names
};

const CasoValores Casos[] = {
    {"quantidade NaN", [](TItensEntrada& i) { i.setqtd(NaN); }, "\"Quantidade (item 2)\""},
    {"quantidade +inf", [](TItensEntrada& i) { i.setqtd(Inf); }, "\"Quantidade (item 2)\""},
    {"quantidade -inf", [](TItensEntrada& i) { i.setqtd(-Inf); }, "\"Quantidade (item 2)\""},
    {"quantidade 1e308", [](TItensEntrada& i) { i.setqtd(1e308); }, "\"Quantidade (item 2)\""},
    {"10^6 x 10^9", [](TItensEntrada& i) {
         i.setqtd(1e6);
         i.setvlUnitario(zv::Currency::deInteiro(1000000000));
     }, "\"Total (item 2)\""},
    {"despesas da quantidade", [](TItensEntrada& i) {
         i.setqtd(1e7);
         i.setvlDespesasAcc(zv::Currency::deInteiro(100000000));
     }, "\"Despesas acessórias (item 2)\""},
    {"margem NaN", [](TItensEntrada& i) { i.setmargemVarejo(NaN); }, "\"Margem de varejo (item 2)\""},
    {"markup infinito", [](TItensEntrada& i) { i.setmarkupA(-Inf); }, "\"Markup de atacado (item 2)\""},
    {"alíquota do IPI infinita", [](TItensEntrada& i) { i.setaliqIPI(Inf); }, "\"Alíquota de IPI (item 2)\""},
    {"ICMS ST NaN", [](TItensEntrada& i) { i.setvlICMSST(NaN); }, "\"Valor do ICMS ST (item 2)\""},
    {"FCP 1e308", [](TItensEntrada& i) { i.setvlFCP(1e308); }, "\"Valor do FCP (item 2)\""},
    {"fator de conversão NaN", [](TItensEntrada& i) { i.setfatorConversao(NaN); }, "\"Fator de conversão (item 2)\""},
    {"preço anterior do cadastro NaN", [](TItensEntrada& i) {
         TDOMProduto p = *i.produto();
         p.setvlPreco(NaN);
         i.setproduto(p);
     }, "\"Preço de varejo anterior (item 2)\""},
};

} // namespace

// Refused before the transaction, naming the field; nothing of the receipt is written, and the
// registry's stock and cost stay.
TEST_F(EntradaValores, NumerosHostisSaoRecusadosSemGravarNada)
{
    for (const CasoValores& c : Casos) {
        SCOPED_TRACE(c.nome);
        TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO")});
        QList<TItensEntrada> itens = n.ListaItensNotaEntrada();
        c.estraga(itens[1]);
        n.setListaItensNotaEntrada(itens);
        const QString erro = erroDe([&] { salva(n); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.campo))) << erro.toStdString();
        for (const char* tabela : {"Lancto", "IteLcto", "ImpressaoConferencia", "Caixa", "LogEntrada"})
            EXPECT_EQ(conta(tabela), 0) << tabela;
        for (int produto : {1, 2}) {
            EXPECT_DOUBLE_EQ(coluna("nrQtdReal", produto), 10);
            EXPECT_DOUBLE_EQ(coluna("nrQtdContab", produto), 10);
            EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", produto), 5);
            EXPECT_DOUBLE_EQ(coluna("vlPreco", produto), 10);
        }
    }
    // The item total alone is checked too, where a receipt is assembled.
    TItensEntrada grande = item(1, 1e6, "1000000000,00");
    EXPECT_TRUE(erroDe([&] { TEntrada::getValorTotal({item(2, 1, "1,00"), grande}); }).contains(QStringLiteral("\"Total (item 2)\"")));
    EXPECT_TRUE(erroDe([&] { TEntrada::getValorTotal({item(1, NaN, "1,00")}); }).contains(QStringLiteral("\"Quantidade (item 1)\"")));
}

// A caller that skips the check before its transaction still writes nothing: the writes check what
// they write, and the receipt saved before (removed first by the save again) comes back whole.
TEST_F(EntradaValores, GravacaoSemAVerificacaoPreviaTambemRecusa)
{
    TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO")});
    salva(n);
    ASSERT_DOUBLE_EQ(coluna("nrQtdReal", 1), 20);

    for (const CasoValores& c : Casos) {
        SCOPED_TRACE(c.nome);
        TEntrada ruim = n;
        QList<TItensEntrada> itens = ruim.ListaItensNotaEntrada();
        c.estraga(itens[1]);
        ruim.setListaItensNotaEntrada(itens);
        const QString erro = erroDe([&] {
            zv::db::Transacao t(db());
            TNEGEntrada::excluirEntrada(ruim, QStringLiteral("C"));
            TNEGEntrada::salvarLancamentoEntrada(ruim);
            t.confirma();
        });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.campo))) << erro.toStdString();
        // An item write called on its own refuses the item too.
        const QString doItem = erroDe([&] {
            zv::db::Transacao t(db());
            TNEGEntrada::inserirEstoque(ruim, 1);
            t.confirma();
        });
        EXPECT_FALSE(doItem.isEmpty());
        EXPECT_EQ(conta("Lancto"), 1);
        EXPECT_EQ(conta("IteLcto"), 2);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 20);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 14);
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), 5.5);
    }
}

// Negative quantities (returns, adjustments) and values at the limits still save: a line and an
// entry just below one entry's limit of money (999.999.999.999,99); at it, the line is refused.
TEST_F(EntradaValores, NegativosEValoresNoLimitePassam)
{
    TItensEntrada caro = item(2, 1, "1,00", "FEIJAO");
    caro.setvlUnitario(zv::Currency::deTexto(QStringLiteral("999999999999,99")));
    caro.setvlUnitarioBruto(caro.vlUnitario());
    TEntrada n = nota(QStringLiteral("100"), {item(1, -2, "6,00"), caro});
    salva(n);
    EXPECT_EQ(conta("IteLcto"), 2);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 8);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Lancto WHERE dsLancamento = '100'"))),
              zv::Currency::deTexto(QStringLiteral("999999999987,99")));

    caro.setqtd(1e12);
    caro.setvlUnitario(zv::Currency::deInteiro(1));
    caro.setvlUnitarioBruto(caro.vlUnitario());
    const QString erro = erroDe([&] { salva(nota(QStringLiteral("101"), {caro})); });
    EXPECT_TRUE(erro.contains(QStringLiteral("\"Total (item 1)\""))) << erro.toStdString();
    EXPECT_EQ(conta("IteLcto", QStringLiteral("101")), 0);
}
