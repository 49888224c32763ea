// The item panel's price calculation without widgets: the receipt's acceptance line, the modes and
// the sides they compute, the net price, the freight of the line (the cost rules divide it by the
// quantity), the sale IPI as an amount, the PIS/COFINS totals and the purchase-unit conversion.
#include "receipt/itens/TributosItem.h"
#include "receipt/painel/CalculoPreco.h"
#include "receipt/painel/ConversaoCompra.h"
#include "TesteBanco.h"

#include <gtest/gtest.h>

using namespace zv::recebimento;

namespace {

class CalculoEntrada : public zv::teste::TesteBanco {
protected:
    // Regime "N", purchase invoice, "Destinatário FOB"; a product without other taxes, fixed cost,
    // sale ICMS or sale IPI; 24 units at 5,00000 with 5 % IPI and the line's freight 12,0000.
    static ContextoPreco contexto()
    {
        ContextoPreco c;
        c.tpEmpresa = QStringLiteral("N");
        c.dsUf = c.vUf = QStringLiteral("SP");
        c.tpFrete = 1;
        return c;
    }
    static PainelPreco linha()
    {
        PainelPreco p;
        p.EdtPCompra = QStringLiteral("5,00000");
        p.EdtQtd = QStringLiteral("24,00");
        p.EdtAliquotaIpi = QStringLiteral("5,00");
        p.EdtFrete = QStringLiteral("12,0000");
        p.EdtPVenda = p.EdtPrecoOld = QStringLiteral("10,000");
        p.EdtPVenda_A = p.EdtPrecoOld_A = QStringLiteral("9,000");
        p.EdtTotalProdutos = QStringLiteral("120,00");
        p.EdtVlFrete = QStringLiteral("12,00");
        return p;
    }
};

} // namespace

TEST_F(CalculoEntrada, LinhaDeAceiteNoModoZero)
{
    PainelPreco p = linha();
    ASSERT_TRUE(CalculaPrecoVenda(p, contexto(), 0));
    EXPECT_EQ(p.LblPCompDesc, QStringLiteral("5,00000"));
    EXPECT_EQ(p.LblIpi, QStringLiteral("0,25"));
    EXPECT_EQ(p.LblAquisicao, QStringLiteral("5,750")); // P + IPI + F, F = 12,0000 / 24
    EXPECT_EQ(p.LblCustoFinal, QStringLiteral("5,75"));
    EXPECT_EQ(p.lblCustoFinal_A, QStringLiteral("5,75"));
    EXPECT_EQ(p.LblPrecoSugerido, QStringLiteral("5,75"));
    EXPECT_EQ(p.LblPrecoSugerido_A, QStringLiteral("5,75"));
    EXPECT_EQ(p.EdtMargem, QStringLiteral("0,00"));
    EXPECT_EQ(p.EdtMargem_A, QStringLiteral("0,00"));
    EXPECT_EQ(p.EdtIpi, QStringLiteral("6,00"));
    EXPECT_EQ(p.LblUltCompra, QStringLiteral("5,250"));
}

// The item's freight is the line's: the unit share times the quantity, so the cost rules that
// divide it by the quantity see the unit share again.
TEST_F(CalculoEntrada, FreteDaLinhaEQuantidadeZero)
{
    PainelPreco p = linha();
    p.EdtFrete = QStringLiteral("0,0000");
    CalculaFrete(p, contexto());
    EXPECT_EQ(p.EdtFrete, QStringLiteral("12,0000"));
    EXPECT_DOUBLE_EQ(freteUnitario(p), 0.5);

    // No quantity: the unit freight is 0 and the calculation goes on without it.
    for (const char* qtd : {"0", "", "0,00"}) {
        SCOPED_TRACE(qtd);
        PainelPreco z = linha();
        z.EdtQtd = QString::fromLatin1(qtd);
        EXPECT_DOUBLE_EQ(freteUnitario(z), 0);
        ASSERT_TRUE(CalculaPrecoVenda(z, contexto(), 3));
        EXPECT_EQ(z.LblAquisicao, QStringLiteral("5,250"));
        EXPECT_EQ(z.LblIcmsFrete, QStringLiteral("0,00"));
        CalculaFrete(z, contexto());
        EXPECT_EQ(z.EdtFrete, QStringLiteral("0,0000"));
    }
    // A products total of 0 gives no share instead of a division by zero.
    EXPECT_EQ(freteDaLinha(12, 0, 0, 5, 24), QStringLiteral("0,0000"));
    EXPECT_EQ(freteDaLinha(10, 2, 120, 5, 24), QStringLiteral("12,0000"));
}

// "Emitente CIF": the freight is the supplier's, not part of the acquisition cost.
TEST_F(CalculoEntrada, FreteDoEmitenteForaDoCusto)
{
    PainelPreco p = linha();
    ContextoPreco c = contexto();
    c.tpFrete = 0;
    ASSERT_TRUE(CalculaPrecoVenda(p, c, 0));
    EXPECT_EQ(p.LblAquisicao, QStringLiteral("5,250"));
    PainelPreco f = linha();
    f.EdtFrete = QStringLiteral("3,0000");
    CalculaFrete(f, c);
    EXPECT_EQ(f.EdtFrete, QStringLiteral("3,0000"));
}

// The acquisition cost by regime, state and CST: 5,00 net, IPI 0,25, unit freight 0,50, ICMS 12 %.
TEST_F(CalculoEntrada, CustoDeAquisicaoPorRegime)
{
    struct Caso {
        const char *regime, *ufPessoa, *cst;
        double credito; // PIS/COFINS credit rate
        const char* aquisicao;
    };
    const Caso casos[] = {
        {"N", "SP", "000", 0, "5,090"},    // P - I + IPI + F + ST - IF (IF = 0,06)
        {"R", "SP", "000", 9.25, "4,628"}, // … less the PIS/COFINS credit on P
        {"S", "SP", "000", 0, "5,750"},    // same state: P + IPI + F
        {"S", "RJ", "0500", 0, "5,150"},   // other state, CST 500: P + IPI + F + ST - I
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regime) + k.ufPessoa + k.cst);
        PainelPreco p = linha();
        p.EdtAliquotaIcms = QStringLiteral("12,00");
        p.EdtCST = QString::fromLatin1(k.cst);
        ContextoPreco c = contexto();
        c.tpEmpresa = QString::fromLatin1(k.regime);
        c.vUf = QString::fromLatin1(k.ufPessoa);
        c.vauxi_Credito_PIS_COFINS = k.credito;
        ASSERT_TRUE(CalculaPrecoVenda(p, c, 0));
        EXPECT_EQ(p.LblIcms, QStringLiteral("0,60"));
        EXPECT_EQ(p.LblAquisicao, QString::fromLatin1(k.aquisicao));
    }
}

// The sale IPI is a rate: the final cost takes price × rate / 100 on each side's price.
TEST_F(CalculoEntrada, IpiDeVendaComoValor)
{
    PainelPreco p = linha();
    p.EdtPVenda = QStringLiteral("20,000");
    p.EdtPVenda_A = QStringLiteral("10,000");
    ContextoPreco c = contexto();
    c.aliquotaIPIVenda = 10;
    ASSERT_TRUE(CalculaPrecoVenda(p, c, 0));
    EXPECT_EQ(p.LblCustoFinal, QStringLiteral("7,75"));   // 5,75 + 2,00
    EXPECT_EQ(p.lblCustoFinal_A, QStringLiteral("6,75")); // 5,75 + 1,00
}

// Which side each mode computes, and when it gives up without touching the panel.
TEST_F(CalculoEntrada, ModosELados)
{
    const QString marca = QStringLiteral("99,99");
    struct Caso {
        int tipo;
        bool varejo, atacado;
    };
    const Caso casos[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, true, false}, {4, false, true}, {5, true, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        PainelPreco p = linha();
        p.EdtMarkup = p.EdtMarkup_A = QStringLiteral("20,00");
        p.LblCustoFinal = p.lblCustoFinal_A = marca;
        ASSERT_TRUE(CalculaPrecoVenda(p, contexto(), k.tipo));
        EXPECT_EQ(p.LblCustoFinal != marca, k.varejo);
        EXPECT_EQ(p.lblCustoFinal_A != marca, k.atacado);
    }

    struct Recusa {
        int tipo, tipoEntrada;
        const char *compra, *varejo, *atacado;
    };
    const Recusa recusas[] = {{0, 3, "5,00", "10,00", "9,00"}, {0, 7, "5,00", "10,00", "9,00"}, {0, 0, "0,00", "10,00", "9,00"},
                              {3, 0, "", "10,00", "9,00"},     {2, 0, "5,00", "0,00", "9,00"},  {1, 0, "5,00", "10,00", "0"}};
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(QStringLiteral("recusa %1/%2").arg(r.tipo).arg(r.tipoEntrada).toStdString());
        PainelPreco p = linha();
        p.EdtPCompra = QString::fromLatin1(r.compra);
        p.EdtPVenda = QString::fromLatin1(r.varejo);
        p.EdtPVenda_A = QString::fromLatin1(r.atacado);
        p.LblAquisicao = marca;
        ContextoPreco c = contexto();
        c.tipoEntrada = r.tipoEntrada;
        EXPECT_FALSE(CalculaPrecoVenda(p, c, r.tipo));
        EXPECT_EQ(p.LblAquisicao, marca);
    }
}

// Mode 2: the typed retail price sets the margin over the final cost; the markup follows it.
TEST_F(CalculoEntrada, PrecoDigitadoDefineMargem)
{
    PainelPreco p;
    p.EdtPCompra = QStringLiteral("10,00000");
    p.EdtQtd = QStringLiteral("1,00");
    p.EdtPVenda = QStringLiteral("12,000");
    p.EdtPrecoOld = QStringLiteral("11,000");
    ASSERT_TRUE(CalculaPrecoVenda(p, contexto(), 2));
    EXPECT_EQ(p.LblCustoFinal, QStringLiteral("10,00"));
    EXPECT_EQ(p.EdtMargem, QStringLiteral("20,00"));
    EXPECT_EQ(p.LblPrecoSugerido, QStringLiteral("12,00"));
    EXPECT_EQ(p.LblMarkup, QStringLiteral("16,67"));
    EXPECT_EQ(p.EdtMarkup, QStringLiteral("16,67"));
}

TEST_F(CalculoEntrada, PrecoLiquidoComDescontos)
{
    // An item discount of 100 %: a net price of 0,001, never 0.
    PainelPreco p = linha();
    p.EdtDesc_Item = QStringLiteral("100,00");
    ASSERT_TRUE(CalculaPrecoVenda(p, contexto(), 0));
    EXPECT_EQ(p.LblPCompDesc, QStringLiteral("0,001"));

    // A header discount in money of 10,00 on products of 100,00.
    PainelPreco h = linha();
    h.StaticText7 = QStringLiteral("Desconto R$");
    h.EdtDesconto = QStringLiteral("10,00");
    h.EdtTotalProdutos = QStringLiteral("100,00");
    ASSERT_TRUE(CalculaPrecoVenda(h, contexto(), 0));
    EXPECT_EQ(h.LblPCompDesc, QStringLiteral("4,50000"));
    EXPECT_EQ(h.LblIpi, QStringLiteral("0,23"));
}

TEST_F(CalculoEntrada, RateiosDoItem)
{
    PainelPreco p = linha();
    p.EdtPCompra = QStringLiteral("6,00");
    p.EdtQtd = QStringLiteral("10,00");
    p.EdtTotalProdutos = QStringLiteral("600,00");
    p.EdtVlFrete = QStringLiteral("0,00");
    p.EdtDespesasAcessorias = QStringLiteral("60,00");
    p.EdtSeguro = QStringLiteral("30,00");
    p.EdtDesconto = QStringLiteral("30,00");
    p.Label35 = QStringLiteral("Descto R$");
    p.EdtFrete = QStringLiteral("1,0000");
    CalculaFrete(p, contexto());
    EXPECT_EQ(p.EdtFrete, QStringLiteral("1,0000")); // no invoice freight: the item's stays
    EXPECT_EQ(p.EdtvOutros, QStringLiteral("0,60000"));
    EXPECT_EQ(p.edtIteSeg, QStringLiteral("0,30000"));
    EXPECT_EQ(p.EdtDesc_Item, QStringLiteral("3,00"));
    EXPECT_EQ(RateiaDescontoEmValor(10, 6, 30, 0), QStringLiteral("0,00"));
}

TEST_F(CalculoEntrada, TotaisDePisCofins)
{
    const auto item = [](const char* cst, double qtd, double unitario, double frete, double ipi, double seguro) {
        TItensEntrada it;
        it.setcstPIS(QString::fromLatin1(cst));
        it.setqtd(qtd);
        it.setvlUnitario(zv::Currency::paraQuatroCasas(unitario));
        it.setvlFrete(zv::Currency::paraQuatroCasas(frete));
        it.setvlIPI(zv::Currency::paraQuatroCasas(ipi));
        it.setvlSeguro(zv::Currency::paraQuatroCasas(seguro));
        it.setbcPis(zv::Currency::paraQuatroCasas(1));
        it.setaliqPIS(1.65);
        it.setaliqCofins(7.6);
        it.setvlPIS(zv::Currency::paraQuatroCasas(0.11));
        it.setvlCofins(zv::Currency::paraQuatroCasas(0.22));
        return it;
    };
    QList<TItensEntrada> itens{item("50", 2, 10, 1, 0.5, 0), item("53", 2, 10, 0, 0, 0.25), item("70", 5, 10, 0, 0, 0)};
    QString pis, cofins;
    const zv::Currency bases = calcularTotalPISCOFINS(itens, QStringLiteral("R"), pis, cofins);
    EXPECT_EQ(itens[0].bcPis(), zv::Currency::paraQuatroCasas(21.5));
    EXPECT_EQ(itens[0].bcCofins(), zv::Currency::paraQuatroCasas(21.5));
    EXPECT_EQ(itens[0].vlPIS(), zv::Currency::paraQuatroCasas(0.35));
    EXPECT_EQ(itens[0].vlCofins(), zv::Currency::paraQuatroCasas(1.63));
    // The insurance is per stock unit: two units take it twice.
    EXPECT_EQ(itens[1].bcPis(), zv::Currency::paraQuatroCasas(20.5));
    EXPECT_EQ(itens[2].vlPIS(), zv::Currency::paraQuatroCasas(0.11)); // not a credit CST: kept, not counted
    EXPECT_EQ(bases, zv::Currency::paraQuatroCasas(42));
    EXPECT_EQ(pis, QStringLiteral("0,69"));    // 1,65 % of 42,00 = 0,693
    EXPECT_EQ(cofins, QStringLiteral("3,19")); // 7,6 % of 42,00 = 3,192

    QString pisN, cofinsN;
    EXPECT_EQ(calcularTotalPISCOFINS(itens, QStringLiteral("N"), pisN, cofinsN), zv::Currency());
    EXPECT_EQ(pisN, QStringLiteral("0,80")); // the items' own values: 0,35 + 0,34 + 0,11
}

TEST_F(CalculoEntrada, ConversaoDaUnidadeDeCompra)
{
    ConversaoCompra c;
    c.unidadeCompra = QStringLiteral("CX");
    c.unidadeVenda = QStringLiteral("UN");
    c.EdtQtdNota = QStringLiteral("2,0000");
    c.EdtQtdEmbalagem = QStringLiteral("12");
    c.EdtPrecoEmbalagem = QStringLiteral("60,00000");
    ASSERT_TRUE(aplicaFator(c, false, 2));
    EXPECT_EQ(c.EdtQtdEmbalagem, QStringLiteral("12,000000"));
    EXPECT_EQ(c.EdtQtd, QStringLiteral("24,00"));
    EXPECT_EQ(c.Edit1, QStringLiteral("5,00000"));
    EXPECT_EQ(c.EdtPCompra, QStringLiteral("5,00000"));

    // Without an invoice quantity the stock quantity is 0; a typed stock quantity finds no factor.
    ConversaoCompra z = c;
    z.EdtQtdNota = QStringLiteral("0,0000");
    ASSERT_TRUE(aplicaFator(z, false, 2));
    EXPECT_EQ(z.EdtQtd, QStringLiteral("0,00"));
    z.EdtQtd = QStringLiteral("24,00");
    EXPECT_FALSE(fatorDaQuantidade(z, false));
    ConversaoCompra q = c;
    q.EdtQtd = QStringLiteral("24,00");
    q.EdtQtdEmbalagem = QStringLiteral("1");
    ASSERT_TRUE(fatorDaQuantidade(q, false));
    EXPECT_EQ(q.EdtQtdEmbalagem, QStringLiteral("12,000000"));

    // The factor's exit: empty is the least factor, 0 and text are refused.
    struct Caso {
        const char* fator;
        const char* normalizado;
        bool aceito;
    };
    const Caso casos[] = {{"", "0,000001", true}, {"0", "0,000000", false}, {"abc", "0", false}, {"0,0000001", "0,000000", false},
                          {"1,5", "1,500000", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fator);
        ConversaoCompra f = c;
        f.EdtQtdEmbalagem = QString::fromLatin1(k.fator);
        EXPECT_EQ(aplicaFator(f, false, 2), k.aceito);
        EXPECT_EQ(f.EdtQtdEmbalagem, QString::fromLatin1(k.normalizado));
    }
    EXPECT_EQ(mensagemFatorInvalido(), QStringLiteral("O valor para o fator de conversão deve ser maior que zero."));

    // Same purchase and sale unit without a factor: factor 1 and one unit.
    ConversaoCompra u;
    u.unidadeCompra = QStringLiteral("un");
    u.unidadeVenda = QStringLiteral("UN");
    u.EdtQtdEmbalagem = QStringLiteral("0");
    u.EdtPrecoEmbalagem = QStringLiteral("7,00");
    u.EdtPCompra = QStringLiteral("7,00");
    u.EdtAliquotaIcms = QStringLiteral("18,00");
    Calcula_Preco(u, false);
    EXPECT_EQ(u.EdtQtdEmbalagem, QStringLiteral("1"));
    EXPECT_EQ(u.EdtQtd, QStringLiteral("1,00"));
    EXPECT_EQ(u.Edit1, QStringLiteral("7,00000"));
    EXPECT_EQ(u.EdtBCIcmsProduto, QStringLiteral("7,00"));
    u.EdtAliquotaIcms = QStringLiteral("0");
    Calcula_Preco(u, false);
    EXPECT_EQ(u.EdtBCIcmsProduto, QStringLiteral("0,00"));
    u.EdtBCIcmsProduto = QStringLiteral("3,00");
    Calcula_Preco(u, true); // an XML receipt keeps the invoice's base
    EXPECT_EQ(u.EdtBCIcmsProduto, QStringLiteral("3,00"));

    EXPECT_EQ(normalizaQtdNota(QString()), QStringLiteral("0,0000"));
    EXPECT_EQ(normalizaQtdNota(QStringLiteral("x")), QStringLiteral("0,00"));
    EXPECT_EQ(normalizaPrecoEmbalagem(QStringLiteral("60")), QStringLiteral("60,00000"));
    EXPECT_EQ(normalizaBCIcms(QStringLiteral("12,345")), QStringLiteral("12,35"));
}

TEST(CalculoEntradaRegras, IcmsParaIcmsST)
{
    struct Caso {
        const char *produto, *nota;
        bool regra;
    };
    const Caso casos[] = {{"060", "000", true},   {"060", "010", false}, {"0500", "0102", true}, {"0500", "0202", false},
                          {"000", "000", false},  {"060", "00", false},  {"160", "090", false}, {"2500", "0900", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.produto) + "/" + k.nota);
        EXPECT_EQ(isRegra_ICMS_para_ICMSST(QString::fromLatin1(k.produto), QString::fromLatin1(k.nota)), k.regra);
    }
}
