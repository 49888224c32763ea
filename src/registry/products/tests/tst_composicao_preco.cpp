// The cost composition and price formation chain of the price page, without the screen.
#include "TesteBanco.h"
#include "TextosLegiveis.h"
#include "frame/session/EstadoLogin.h"
#include "products/tela/ComposicaoPreco.h"

#include <gtest/gtest.h>

using zv::cadprodutos::ComposicaoPreco;
using zv::cadprodutos::ContextoPreco;
using zv::cadprodutos::ValoresPreco;

namespace {

const QString AvisoSugerido = QStringLiteral("O preço de venda deste produto é menor que o preço sugerido!");

// A store in SP buying from MG under presumed profit, two price decimals; a page whose labels
// show "0,00" as the screen starts them.
class ComposicaoPrecoTeste : public zv::teste::TesteTela {
protected:
    ValoresPreco v;
    ContextoPreco c;

    void SetUp() override
    {
        TesteTela::SetUp();
        v = ValoresPreco{};
        c = ContextoPreco{};
        c.config.tpEmpresa = QStringLiteral("N");
        c.config.dsUf = QStringLiteral("SP");
        c.config.CasasPreco = 2;
        v.Edt_Uf_Forneced = QStringLiteral("MG");
        v.CbxST = QStringLiteral("000");
        v.CbxTributacao = QStringLiteral("T1");
        for (QString* s : {&v.LblIcms, &v.LblIpi, &v.LblCompraIpi, &v.LblIcms_Sub, &v.LblFrete, &v.LblIcmsFrete,
                           &v.LblAquisicao, &v.LblOutrosImpostos, &v.LblOutrosImpostos_A, &v.LblIcmsC01, &v.LblIcmsC02,
                           &v.LblIcmsC02_A, &v.LblCustoFixo, &v.LblCustoFixo_A, &v.lblvIpiVarejo, &v.lblvIpiAtacado,
                           &v.LblCustoFinal, &v.LblCustoFinal_A, &v.LblMargem, &v.LblMargem_A, &v.LblPrecoSugerido,
                           &v.LblPrecoSugerido_A, &v.EdtMargem, &v.EdtMargem_A, &v.EdtMarkup, &v.EdtMarkup_A,
                           &v.EdtValorImposto, &v.EdtOutrosImpostos, &v.EdtCustoFixo})
            *s = QStringLiteral("0,00");
    }

    ComposicaoPreco composicao() { return ComposicaoPreco(v, c); }

    // No control may ever show a non-number.
    void semTextoInvalido()
    {
        for (const QString* s : {&v.LblIcms, &v.LblFrete, &v.LblAquisicao, &v.LblCustoFinal, &v.LblCustoFinal_A,
                                 &v.EdtMargem, &v.EdtMargem_A, &v.LblMargem, &v.LblMargem_A, &v.EdtMarkup, &v.EdtMarkup_A,
                                 &v.LblPrecoSugerido, &v.LblPrecoSugerido_A})
            EXPECT_FALSE(s->contains(QLatin1String("nan"), Qt::CaseInsensitive)
                         || s->contains(QLatin1String("inf"), Qt::CaseInsensitive))
                << s->toStdString();
    }
};

// The margin and markup worked back from the typed retail price: other taxes and fixed cost on
// the price and on the acquisition cost, the ICMS debit on the price, left out under the
// simplified regime (whose other-taxes rate is the store's simplified rate).
TEST_F(ComposicaoPrecoTeste, MargemEMarkupPelaVenda)
{
    struct Caso {
        const char* regime;
        const char* preco;
        int casas;
        bool remarcacao;
        const char* outros;
        const char* fixo;
        const char* icms;
        const char* final;
        const char* margem;
        const char* margemValor;
        const char* markup;
        const char* precoMostrado;
    };
    const Caso casos[] = {
        {"N", "10,00", 2, false, "1,00", "0,50", "1,80", "8,30", "20,48", "1,700", "17,00", "10,00"},
        {"S", "10,00", 2, false, "1,00", "0,50", "0,00", "6,50", "53,85", "3,500", "35,00", "10,00"},
        // With re-marking the pending price counts, not the current one.
        {"N", "7,00", 2, true, "1,00", "0,50", "1,80", "8,30", "20,48", "1,700", "17,00", "7,00"},
        // An empty price becomes 0,001: shown as zero with two decimals, kept with three.
        {"N", "", 2, false, "0,00", "0,50", "0,00", "5,50", "-100,00", "-5,500", "0,00", "0,00"},
        {"N", "", 3, false, "0,00", "0,50", "0,00", "5,50", "-99,98", "-5,499", "-549900,00", "0,001"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regime) + " '" + k.preco + "'");
        SetUp();
        c.config.tpEmpresa = QString::fromLatin1(k.regime);
        c.config.CasasPreco = k.casas;
        c.config.informarRemarcacao = k.remarcacao;
        c.AliquotaSimples = 0.10;
        v.EdtValCompra = QStringLiteral("5,00");
        v.EdtValor = QString::fromLatin1(k.preco);
        v.edtValorNovo = QStringLiteral("10,00");
        v.LblAquisicao = QStringLiteral("5,00");
        v.EdtOutrosImpostos = QStringLiteral("10,00");
        v.EdtCustoFixo = QStringLiteral("10,00");
        v.EdtValorImposto = QStringLiteral("18,00");
        v.LblIcmsC01 = QStringLiteral("18,00");
        v.Edt_Uf_Forneced = QStringLiteral("SP"); // no ICMS debit of an out-of-state purchase under Simples
        if (c.config.tpEmpresa != QLatin1String("S"))
            v.Edt_Uf_Forneced = QStringLiteral("MG");
        composicao().CalculaMargemPelaVenda();
        EXPECT_EQ(v.LblOutrosImpostos, QString::fromLatin1(k.outros));
        EXPECT_EQ(v.LblCustoFixo, QString::fromLatin1(k.fixo));
        EXPECT_EQ(v.LblIcmsC02, QString::fromLatin1(k.icms));
        EXPECT_EQ(v.LblCustoFinal, QString::fromLatin1(k.final));
        EXPECT_EQ(v.EdtMargem, QString::fromLatin1(k.margem));
        EXPECT_EQ(v.LblMargem, QString::fromLatin1(k.margemValor));
        EXPECT_EQ(v.EdtMarkup, QString::fromLatin1(k.markup));
        EXPECT_EQ(v.EdtValor, QString::fromLatin1(k.precoMostrado));
        semTextoInvalido();
    }
}

// A typed price below the suggested one is reported once and kept; a final cost of zero gives a
// margin of zero, a price of zero a markup of zero.
TEST_F(ComposicaoPrecoTeste, PrecoAbaixoDoSugeridoEDivisoesPorZero)
{
    v.EdtValCompra = QStringLiteral("5,00");
    v.LblPrecoSugerido = QStringLiteral("12,000");
    v.EdtValor = QStringLiteral("10,00");
    composicao().CalculaMargemPelaVenda();
    EXPECT_EQ(mensagens().textos(), QStringList{AvisoSugerido});
    EXPECT_EQ(v.EdtValor, QStringLiteral("10,00"));
    EXPECT_EQ(v.LblPrecoSugerido, QStringLiteral("10,00"));

    mensagens().limpa();
    v.LblAquisicao = QStringLiteral("0,00");
    v.EdtValor = QStringLiteral("0");
    composicao().CalculaMargemPelaVenda();
    EXPECT_EQ(v.LblCustoFinal, QStringLiteral("0,00"));
    EXPECT_EQ(v.EdtMargem, QStringLiteral("0,00"));
    EXPECT_EQ(v.EdtMarkup, QStringLiteral("0,00"));
    semTextoInvalido();
}

// The acquisition cost by regime, tax situation and supplier's state.
TEST_F(ComposicaoPrecoTeste, CustoDeAquisicao)
{
    struct Caso {
        const char* nome;
        const char* regime;
        const char* situacao;
        const char* ufFornecedor;
        const char* reducaoCompra;
        const char* credPisCofins;
        const char* mvaRetido; // empty: the retained MVA is hidden
        const char* icms;
        const char* sinal;
        const char* icmsFrete;
        const char* icmsSub;
        const char* aquisicao;
    };
    const Caso casos[] = {
        {"normal", "N", "000", "MG", "0", "0", "", "12,00", "( - )", "0,60", "0,00", "102,40"},
        {"retido sem crédito", "N", "060", "MG", "0", "0", "", "12,00", "(=)", "0,60", "0,00", "114,40"},
        {"redução do crédito", "N", "000", "MG", "50", "0", "", "6,00", "( - )", "0,60", "0,00", "108,40"},
        {"lucro real tira o crédito de PIS/COFINS", "R", "000", "MG", "0", "9,25", "", "12,00", "( - )", "0,60", "0,00",
         "93,15"},
        {"ICMS substituto", "N", "060", "MG", "0", "0", "40,00", "12,00", "(=)", "0,60", "16,98", "131,38"},
        {"simples no estado", "S", "0102", "SP", "0", "0", "", "0,00", "( - )", "0,00", "0,00", "115,00"},
        {"simples fora do estado", "S", "0102", "MG", "0", "0", "", "12,00", "( - )", "0,00", "0,00", "121,00"},
        {"simples fora, retido", "S", "0500", "MG", "0", "0", "", "0,00", "(=)", "0,00", "0,00", "115,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        c.config.tpEmpresa = QString::fromLatin1(k.regime);
        v.vAliquota = 18;
        v.CbxST = QString::fromLatin1(k.situacao);
        v.Edt_Uf_Forneced = QString::fromLatin1(k.ufFornecedor);
        v.EdtValCompra = QStringLiteral("100,00");
        v.EdtIcms = QStringLiteral("12,00");
        v.EdtIpi = QStringLiteral("10,00");
        v.EdtFrete = QStringLiteral("5,00");
        v.EdtValorImposto = QStringLiteral("18,00");
        v.EdtRedIcmComp = QString::fromLatin1(k.reducaoCompra);
        v.edtAliqCredPisCofins = QString::fromLatin1(k.credPisCofins);
        v.Edt_IcmsSub = QStringLiteral("18,00");
        v.EdtMVASTRETVisivel = *k.mvaRetido != 0;
        v.EdtMVASTRET = QString::fromLatin1(k.mvaRetido);
        v.LblIcmsC02 = QStringLiteral("3,00");
        ComposicaoPreco cp = composicao();
        EXPECT_TRUE(cp.CalculaCustoAquisicao());
        EXPECT_EQ(v.LblIcms, QString::fromLatin1(k.icms));
        EXPECT_EQ(v.creditoRetido ? QStringLiteral("(=)") : QStringLiteral("( - )"), QString::fromLatin1(k.sinal));
        EXPECT_EQ(v.LblIpi, QStringLiteral("10,00"));
        EXPECT_EQ(v.LblCompraIpi, QStringLiteral("110,00"));
        EXPECT_EQ(v.LblFrete, QStringLiteral("5,00"));
        EXPECT_EQ(v.LblIcmsFrete, QString::fromLatin1(k.icmsFrete));
        EXPECT_EQ(v.LblIcms_Sub, QString::fromLatin1(k.icmsSub));
        EXPECT_EQ(v.LblAquisicao, QString::fromLatin1(k.aquisicao));
        if (*k.mvaRetido) {
            EXPECT_EQ(v.LblIcmsC02, QStringLiteral("0,00")) << "no ICMS debit on a product whose ICMS was withheld";
        }
    }
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// Without a purchase price the freight share is "0,00"; without the supplier's state nothing is
// worked out and the user is told to choose the supplier first.
TEST_F(ComposicaoPrecoTeste, CustoSemPrecoDeCompraOuSemFornecedor)
{
    v.EdtValCompra = QStringLiteral("0,00");
    v.EdtFrete = QStringLiteral("5,00");
    ComposicaoPreco cp = composicao();
    EXPECT_TRUE(cp.CalculaCustoAquisicao());
    EXPECT_EQ(v.LblFrete, QStringLiteral("0,00"));
    EXPECT_EQ(v.LblAquisicao, QStringLiteral("5,00"));
    EXPECT_FALSE(cp.faltouFornecedor);

    v.Edt_Uf_Forneced.clear();
    v.EdtValCompra = QStringLiteral("100,00");
    ComposicaoPreco sem = composicao();
    EXPECT_FALSE(sem.CalculaCustoAquisicao());
    EXPECT_TRUE(sem.faltouFornecedor);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Para calcular o custo dos produtos você deverá primeiro selecionar um fornecedor!")});
    EXPECT_EQ(v.LblAquisicao, QStringLiteral("5,00"));
}

// Which substitution MVA field shows, by regime and tax situation.
TEST_F(ComposicaoPrecoTeste, CamposDeMva)
{
    struct Caso {
        const char* regime;
        const char* situacao;
        bool marcado;
        bool substitutoAntes; // the substitute MVA showed before
        bool substituto;
        bool retido;
        bool icmsSubFixo;
        const char* mvast;
        const char* mvastRet;
        const char* outros;
    };
    const Caso casos[] = {
        {"N", "060", false, false, false, true, false, "", "35,00", "7,50"},
        {"N", "090", false, false, false, true, false, "", "35,00", "7,50"},
        {"N", "010", false, false, true, false, true, "35,00", "", "7,50"},
        {"N", "0010", false, false, false, false, false, "", "", "7,50"},
        {"N", "000", false, true, false, false, false, "", "", "7,50"},
        {"N", "000", true, false, true, false, false, "35,00", "", "7,50"},
        {"S", "0400", false, true, true, false, false, "", "", "4,00"},
        {"S", "0500", false, false, false, true, false, "", "35,00", "4,00"},
        {"S", "0201", false, false, true, false, true, "35,00", "", "4,00"},
        {"S", "0102", false, true, false, false, false, "", "", "4,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regime) + " " + k.situacao);
        SetUp();
        c.config.tpEmpresa = QString::fromLatin1(k.regime);
        c.AliquotaSimples = 0.04;
        c.mvastGravado = 35;
        v.CbxST = QString::fromLatin1(k.situacao);
        v.CkbMVAST = k.marcado;
        v.EdtMVAST.clear();
        v.EdtMVASTRET.clear();
        v.EdtMVASTVisivel = k.substitutoAntes;
        v.EdtOutrosImpostos = QStringLiteral("7,50");
        v.Edt_IcmsSub = QStringLiteral("12,00");
        v.LblIcms_Sub = QStringLiteral("3,00");
        composicao().configurarCamposMVA();
        EXPECT_EQ(v.EdtMVASTVisivel, k.substituto);
        EXPECT_EQ(v.EdtMVASTRETVisivel, k.retido);
        EXPECT_EQ(v.lblMVAVisivel, k.retido);
        EXPECT_EQ(v.Edt_IcmsSubSomenteLeitura, k.icmsSubFixo);
        EXPECT_EQ(v.Edt_IcmsSub, k.icmsSubFixo ? QStringLiteral("0,00") : QStringLiteral("12,00"));
        EXPECT_EQ(v.EdtMVAST, QString::fromLatin1(k.mvast));
        EXPECT_EQ(v.EdtMVASTRET, QString::fromLatin1(k.mvastRet));
        EXPECT_EQ(v.EdtOutrosImpostos, QString::fromLatin1(k.outros));
        // Only the substitute MVA and no MVA clear the substitution ICMS.
        const bool mantem = QByteArray(k.situacao) == "0400" || k.retido;
        EXPECT_EQ(v.LblIcms_Sub, mantem ? QStringLiteral("3,00") : QStringLiteral("0,00"));
    }
}

// The ICMS debit of the sale and the federal-tax lines by regime.
TEST_F(ComposicaoPrecoTeste, IcmsEImpostosFederaisDaVenda)
{
    struct Caso {
        const char* regime;
        const char* ufFornecedor;
        const char* icmsCompra;
        const char* debito;
        const char* debitoA;
        const char* creditoIcms;
        const char* aliqCred;
        const char* cred;
        const char* aliqPisCofins;
        const char* pisCofins;
        const char* pisCofinsA;
        const char* aliqIrCsll;
        const char* irCsll;
        const char* irCsllA;
    };
    const Caso casos[] = {
        {"N", "MG", "12,00", "1,80", "1,62", "9,99", "0,00", "0,00", "9,25", "0,93", "0,83", "5,75", "0,58", "0,52"},
        {"R", "MG", "12,00", "1,80", "1,62", "9,99", "9,25", "9,25", "9,25", "0,93", "0,83", "5,75", "0,58", "0,52"},
        {"S", "SP", "12,00", "0,00", "0,00", "9,99", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
        {"S", "MG", "12,00", "18,00", "18,00", "9,99", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
        // Credit rate above the debit rate: no debit and no credit.
        {"S", "MG", "20,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regime) + " " + k.ufFornecedor + " " + k.icmsCompra);
        SetUp();
        c.config.tpEmpresa = QString::fromLatin1(k.regime);
        c.AliquotaSimples = 0.15;
        v.Edt_Uf_Forneced = QString::fromLatin1(k.ufFornecedor);
        v.CbxST = c.config.tpEmpresa == QLatin1String("S") ? QStringLiteral("0102") : QStringLiteral("000");
        v.EdtValCompra = QStringLiteral("100,00");
        v.EdtIcms = QString::fromLatin1(k.icmsCompra);
        v.LblIcms = QStringLiteral("9,99");
        v.LblIcmsC01 = QStringLiteral("18,00");
        v.LblPrecoSugerido = QStringLiteral("10,000");
        v.LblPrecoSugerido_A = QStringLiteral("9,000");
        v.EdtOutrosImpostos = QStringLiteral("15,00");
        v.Edit9 = QStringLiteral("1,65");
        v.Edit11 = QStringLiteral("7,60");
        composicao().CalculaIcmsVenda();
        EXPECT_EQ(v.LblIcmsC02, QString::fromLatin1(k.debito));
        EXPECT_EQ(v.LblIcmsC02_A, QString::fromLatin1(k.debitoA));
        EXPECT_EQ(v.LblIcms, QString::fromLatin1(k.creditoIcms));
        EXPECT_EQ(v.edtAliqCredPisCofins, QString::fromLatin1(k.aliqCred));
        EXPECT_EQ(v.lblCredPisCofins, QString::fromLatin1(k.cred));
        EXPECT_EQ(v.lblAliqDebPisCofins, QString::fromLatin1(k.aliqPisCofins));
        EXPECT_EQ(v.lblDebPisCofins, QString::fromLatin1(k.pisCofins));
        EXPECT_EQ(v.lblDebPisCofins_A, QString::fromLatin1(k.pisCofinsA));
        EXPECT_EQ(v.lblAliqDebIrCsll, QString::fromLatin1(k.aliqIrCsll));
        EXPECT_EQ(v.lblDebIrCsll, QString::fromLatin1(k.irCsll));
        EXPECT_EQ(v.lblDebIrCsll_A, QString::fromLatin1(k.irCsllA));
    }
}

// The sale's IPI is taken on the current prices, at four decimals, shown with two.
TEST_F(ComposicaoPrecoTeste, IpiDaVenda)
{
    v.EdtValor = QStringLiteral("10,05");
    v.EdtVlatacado = QStringLiteral("9,00");
    v.LblPrecoSugerido = QStringLiteral("50,000");
    v.EdtValorIPI = QStringLiteral("5,00");
    composicao().CalculaIpiVenda();
    EXPECT_EQ(v.lblvIpiVarejo, QStringLiteral("0,50"));
    EXPECT_EQ(v.lblvIpiAtacado, QStringLiteral("0,45"));
    v.EdtValorIPI.clear();
    composicao().CalculaIpiVenda();
    EXPECT_EQ(v.lblvIpiVarejo, QStringLiteral("0,00"));
    EXPECT_EQ(v.lblvIpiAtacado, QStringLiteral("0,00"));
}

// The price from the typed markup: the fixed point of price = final cost + price x markup / 100.
// With a final cost that does not depend on the price, markup 20,00 gives margin 25,00.
TEST_F(ComposicaoPrecoTeste, PrecoPeloMarkup)
{
    struct Caso {
        const char* compra;
        const char* icms;
        const char* markup;
        const char* final;
        const char* sugerido;
        const char* margem;
        const char* margemValor;
        const char* preco; // what a new product's price fields take: the price decimals
    };
    const Caso casos[] = {
        {"8,00", "0,00", "20", "8,00", "10,000", "25,00", "2,000", "10,00"},
        {"8,00", "0,00", "50,00", "8,00", "16,000", "100,00", "8,000", "16,00"},
        {"8,00", "0,00", "", "8,00", "8,000", "0,00", "0,000", "8,00"},
        // A suggested price with a third decimal: the price is rounded to cents.
        {"8,00", "0,00", "21,00", "8,00", "10,126", nullptr, "2,126", "10,13"},
        // A credit that cancels the purchase price: a final cost of zero, no division by it.
        {"1,00", "100,00", "20,00", "0,00", "0,000", "0,00", "0,000", "0,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.compra) + " " + k.markup);
        for (bool novo : {false, true}) {
            SetUp();
            c.novo = novo;
            v.EdtValCompra = QString::fromLatin1(k.compra);
            v.EdtIcms = QString::fromLatin1(k.icms);
            v.EdtMarkup = QString::fromLatin1(k.markup);
            v.EdtValor = QStringLiteral("30,00");
            v.edtValorNovo = QStringLiteral("30,00");
            composicao().MarkupVarejo();
            EXPECT_EQ(v.LblCustoFinal, QString::fromLatin1(k.final));
            EXPECT_EQ(v.LblPrecoSugerido, QString::fromLatin1(k.sugerido));
            if (k.margem) {
                EXPECT_EQ(v.EdtMargem, QString::fromLatin1(k.margem));
            }
            EXPECT_EQ(v.LblMargem, QString::fromLatin1(k.margemValor));
            EXPECT_EQ(v.EdtValor, novo ? QString::fromLatin1(k.preco) : QStringLiteral("30,00"));
            EXPECT_EQ(v.edtValorNovo, v.EdtValor);
            semTextoInvalido();
        }
    }

    // The wholesale column: a new product takes the price into the wholesale fields only.
    for (bool novo : {false, true}) {
        SCOPED_TRACE(novo ? "novo" : "existente");
        SetUp();
        c.novo = novo;
        v.EdtValCompra = QStringLiteral("8,00");
        v.EdtMarkup_A = QStringLiteral("20");
        v.EdtValor = QStringLiteral("30,00");
        v.edtValorNovo = QStringLiteral("30,00");
        v.EdtVlatacado = QStringLiteral("25,00");
        v.edtVlAtacadoNovo = QStringLiteral("25,00");
        composicao().MarkupAtacado();
        EXPECT_EQ(v.LblCustoFinal_A, QStringLiteral("8,00"));
        EXPECT_EQ(v.LblPrecoSugerido_A, QStringLiteral("10,000"));
        EXPECT_EQ(v.EdtMargem_A, QStringLiteral("25,00"));
        EXPECT_EQ(v.EdtVlatacado, novo ? QStringLiteral("10,00") : QStringLiteral("25,00"));
        EXPECT_EQ(v.edtVlAtacadoNovo, v.EdtVlatacado);
        EXPECT_EQ(v.EdtValor, QStringLiteral("30,00"));
        EXPECT_EQ(v.edtValorNovo, QStringLiteral("30,00"));
    }
    // A purchase price of zero only reformats the markup.
    SetUp();
    v.EdtValCompra = QStringLiteral("0,00");
    v.EdtMarkup = QStringLiteral("20");
    v.LblPrecoSugerido = QStringLiteral("3,000");
    composicao().MarkupVarejo();
    EXPECT_EQ(v.EdtMarkup, QStringLiteral("20,00"));
    EXPECT_EQ(v.LblPrecoSugerido, QStringLiteral("3,000"));
}

// The margin-driven recompute: the sale's taxes on the suggested price converge in the passes;
// the margin over a final cost of 8,30 (ICMS debit 1,80, other taxes 1,00, fixed cost 0,50)
// gives back the price 10,00 and the markup 17,00.
TEST_F(ComposicaoPrecoTeste, RecalculoPelaMargem)
{
    for (bool novo : {false, true}) {
        SetUp();
        c.novo = novo;
        v.EdtValCompra = QStringLiteral("5,00");
        v.EdtOutrosImpostos = QStringLiteral("10,00");
        v.EdtCustoFixo = QStringLiteral("10,00");
        v.EdtValorImposto = QStringLiteral("18,00");
        v.LblIcmsC01 = QStringLiteral("18,00");
        v.EdtMargem = QStringLiteral("20,48");
        v.EdtMargem_A = QStringLiteral("0,00");
        v.EdtValor = QStringLiteral("11,00");
        v.EdtVlatacado = QStringLiteral("9,00");
        composicao().RecalculaComposicao();
        EXPECT_EQ(v.LblAquisicao, QStringLiteral("5,00"));
        EXPECT_EQ(v.LblIcmsC02, QStringLiteral("1,80"));
        EXPECT_EQ(v.LblOutrosImpostos, QStringLiteral("1,00"));
        EXPECT_EQ(v.LblCustoFixo, QStringLiteral("0,50"));
        EXPECT_EQ(v.LblCustoFinal, QStringLiteral("8,30"));
        EXPECT_EQ(v.LblMargem, QStringLiteral("1,700"));
        EXPECT_EQ(v.LblPrecoSugerido, QStringLiteral("10,000"));
        EXPECT_EQ(v.EdtMarkup, QStringLiteral("17,00"));
        // Wholesale without margin: price = final cost, which has the taxes on that price.
        EXPECT_EQ(v.LblCustoFixo_A, QStringLiteral("0,50"));
        EXPECT_EQ(v.LblMargem_A, QStringLiteral("0,00"));
        EXPECT_EQ(v.LblPrecoSugerido_A, v.LblCustoFinal_A + QLatin1Char('0'));
        EXPECT_EQ(v.EdtValor, QStringLiteral("11,00"));
        EXPECT_EQ(v.edtValorNovo, novo ? QStringLiteral("11,00") : QString());
        EXPECT_EQ(v.edtVlAtacadoNovo, novo ? QStringLiteral("9,00") : QString());
    }

    // No purchase price: nothing is recomputed.
    SetUp();
    v.EdtValCompra = QStringLiteral("0,00");
    v.EdtMargem = QStringLiteral("25,00");
    v.LblPrecoSugerido = QStringLiteral("3,000");
    composicao().RecalculaComposicao();
    EXPECT_EQ(v.LblPrecoSugerido, QStringLiteral("3,000"));
    EXPECT_EQ(v.LblAquisicao, QStringLiteral("0,00"));
}

// Typed pending and current prices: the field is normalised, a price below the suggested one is
// reported, and the margin and markup follow the price.
TEST_F(ComposicaoPrecoTeste, PrecosDigitados)
{
    const auto prepara = [&] {
        SetUp();
        v.EdtValCompra = QStringLiteral("8,00");
        v.LblAquisicao = QStringLiteral("8,00");
        v.LblPrecoSugerido = QStringLiteral("10,000");
        v.LblPrecoSugerido_A = QStringLiteral("10,000");
    };
    // Pending retail price.
    prepara();
    c.novo = true;
    v.edtValorNovo = QStringLiteral("9");
    composicao().PrecoNovoVarejo();
    EXPECT_EQ(mensagens().textos(), QStringList{AvisoSugerido});
    EXPECT_EQ(v.edtValorNovo, QStringLiteral("9,00"));
    EXPECT_EQ(v.EdtValor, QStringLiteral("9,00"));
    EXPECT_EQ(v.LblPrecoSugerido, QStringLiteral("9,00"));
    EXPECT_EQ(v.EdtMargem, QStringLiteral("12,50"));
    EXPECT_EQ(v.LblMargem, QStringLiteral("1,000"));
    EXPECT_EQ(v.EdtMarkup, QStringLiteral("11,11"));

    // Pending wholesale price of a product being changed: the current one stays.
    prepara();
    v.EdtVlatacado = QStringLiteral("7,00");
    v.edtVlAtacadoNovo = QStringLiteral("-3");
    composicao().AplicaPrecoAtacadoNovo();
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O preço de venda de ATACADO deste produto é menor que o preço sugerido!")});
    EXPECT_EQ(v.edtVlAtacadoNovo, QStringLiteral("0,00"));
    EXPECT_EQ(v.EdtVlatacado, QStringLiteral("7,00"));
    EXPECT_EQ(v.EdtMargem_A, QStringLiteral("-100,00"));
    EXPECT_EQ(v.EdtMarkup_A, QStringLiteral("0,00"));
    semTextoInvalido();

    // Current wholesale price: with re-marking the pending price gives the margin.
    for (bool remarcacao : {false, true}) {
        prepara();
        c.config.informarRemarcacao = remarcacao;
        v.EdtVlatacado = QStringLiteral("12");
        v.edtVlAtacadoNovo = QStringLiteral("16,00");
        composicao().PrecoAtacado();
        EXPECT_TRUE(mensagens().textos().isEmpty());
        EXPECT_EQ(v.EdtVlatacado, QStringLiteral("12,00"));
        EXPECT_EQ(v.edtVlAtacadoNovo, QStringLiteral("16,00"));
        EXPECT_EQ(v.EdtMargem_A, remarcacao ? QStringLiteral("100,00") : QStringLiteral("50,00"));
    }
}

// At most one warning, the first that applies; with re-marking the pending price is examined.
TEST_F(ComposicaoPrecoTeste, VerificaPrecoVenda)
{
    struct Caso {
        bool remarcacao;
        const char* atual;
        const char* pendente;
        const char* aviso;
    };
    const Caso casos[] = {
        {false, "5,00", "20,00", "O preço de venda deste produto é menor ou igual ao valor de aquisição do mesmo!"},
        {false, "8,00", "20,00", "O preço de venda deste produto é menor ou igual ao custo final do mesmo!"},
        {false, "9,00", "20,00", "O preço de venda deste produto é menor que o valor sugerido pelo sistema!"},
        {false, "10,00", "5,00", ""},
        {true, "20,00", "6,00", "O preço de venda deste produto é menor ou igual ao custo final do mesmo!"},
        {true, "5,00", "12,00", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.atual) + " " + k.pendente);
        SetUp();
        c.config.informarRemarcacao = k.remarcacao;
        v.LblAquisicao = QStringLiteral("5,00");
        v.LblCustoFinal = QStringLiteral("8,00");
        v.LblPrecoSugerido = QStringLiteral("10,000");
        v.EdtValor = QString::fromLatin1(k.atual);
        v.edtValorNovo = QString::fromLatin1(k.pendente);
        composicao().VerificaPrecoVenda();
        EXPECT_EQ(mensagens().textos(), *k.aviso ? QStringList{QString::fromUtf8(k.aviso)} : QStringList());
    }
}

// The load's margins and markups from the stored prices of both columns.
TEST_F(ComposicaoPrecoTeste, MargensDaCarga)
{
    c.config.informarRemarcacao = true;
    v.EdtValCompra = QStringLiteral("5,00");
    v.EdtOutrosImpostos = QStringLiteral("10,00");
    v.EdtCustoFixo = QStringLiteral("10,00");
    v.EdtValorImposto = QStringLiteral("18,00");
    v.LblIcmsC01 = QStringLiteral("18,00");
    v.EdtValor = QStringLiteral("99,00");
    v.edtValorNovo = QStringLiteral("10,00");
    v.EdtVlatacado = QStringLiteral("99,00");
    v.edtVlAtacadoNovo = QStringLiteral("0,00");
    composicao().MargensDosPrecos();
    EXPECT_EQ(v.LblAquisicao, QStringLiteral("5,00"));
    EXPECT_EQ(v.LblCustoFinal, QStringLiteral("8,30"));
    EXPECT_EQ(v.EdtMargem, QStringLiteral("20,48"));
    EXPECT_EQ(v.LblMargem, QStringLiteral("1,700"));
    EXPECT_EQ(v.EdtMarkup, QStringLiteral("17,00"));
    EXPECT_EQ(v.LblCustoFinal_A, QStringLiteral("5,50"));
    EXPECT_EQ(v.EdtMargem_A, QStringLiteral("-100,00"));
    EXPECT_EQ(v.EdtMarkup_A, QStringLiteral("0,00"));
    semTextoInvalido();
}

// The field exits' normalisations.
TEST(ComposicaoPreco, NormalizacaoDosCampos)
{
    EXPECT_EQ(zv::cadprodutos::normalizaTaxa(QString()), QStringLiteral("0,00"));
    EXPECT_EQ(zv::cadprodutos::normalizaTaxa(QStringLiteral("  ")), QStringLiteral("0,00"));
    EXPECT_EQ(zv::cadprodutos::normalizaTaxa(QStringLiteral("12,345")), QStringLiteral("12,35"));
    EXPECT_EQ(zv::cadprodutos::normalizaTaxa(QStringLiteral("-1,005")), QStringLiteral("-1,01"));
    EXPECT_EQ(zv::cadprodutos::normalizaPreco(QStringLiteral("0"), 3), QStringLiteral("0,001"));
    EXPECT_EQ(zv::cadprodutos::normalizaPreco(QStringLiteral(""), 4), QStringLiteral("0,0010"));
    EXPECT_EQ(zv::cadprodutos::normalizaPreco(QStringLiteral("2,345"), 2), QStringLiteral("2,35"));
}

} // namespace
