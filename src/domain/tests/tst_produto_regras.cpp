// The product rules' own work: a kit's price spread over its components and the tax situation
// code of a product received from another branch.
#include "domain/produtos/NEGProduto.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

class ProdutoRegras : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) VALUES ('UN', 'UNIDADE', 1)"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 18, 0)"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (10, 'ALFA', 'F', 'J', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (10, 'N')"));
    }

    void produto(int cd, double preco, int tipoComposicao = 0)
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", QStringLiteral("P%1").arg(cd)}, {"dsAtivo", "S"},
                           {"dsCodTributacao", "01"}, {"dsUnidade", "UN"}, {"cdPessoa", 10}, {"vlPreco", preco},
                           {"tipoComposicao", tipoComposicao}});
        insere("ItePromocao", {{"cdProduto", cd}, {"dsPromocao", "N"}});
    }

    void formula(int kit, int componente, double quantidade)
    {
        insere("Formula", {{"cdProduto", kit}, {"cdProdFormula", componente}, {"nrQtd", quantidade}});
    }

    void regime(const char* tpEmpresa)
    {
        sql(QStringLiteral("DELETE FROM Configuracao"));
        insere("Configuracao", {{"cdConfiguracao", 1}, {"tpEmpresa", tpEmpresa}});
    }

    static QHash<int, double> precos(const QList<TDOMProduto>& lista)
    {
        QHash<int, double> h;
        for (const TDOMProduto& p : lista)
            h.insert(p.cdProduto(), p.vlPreco());
        return h;
    }
};

} // namespace

TEST_F(ProdutoRegras, PrecoDoKitEspalhadoPelosComponentes)
{
    produto(1, 60);
    produto(2, 40);
    produto(3, 5);
    produto(10, 120, 2);
    formula(10, 1, 1);
    formula(10, 2, 1);

    // Sold for 90.00: 60 and 40 become 54 and 36.
    QHash<int, double> h = precos(TNEGProduto::RetornarProdutosComponentes(10, 90));
    ASSERT_EQ(h.size(), 2);
    EXPECT_DOUBLE_EQ(h[1], 54);
    EXPECT_DOUBLE_EQ(h[2], 36);

    // Without a price the kit's own retail price (120) is spread.
    for (double semPreco : {0.0, -5.0}) {
        h = precos(TNEGProduto::RetornarProdutosComponentes(10, semPreco));
        EXPECT_DOUBLE_EQ(h[1], 72) << semPreco;
        EXPECT_DOUBLE_EQ(h[2], 48) << semPreco;
    }

    // Quantities weigh in the total: 2 × 5 + 60 = 70 spread to 35.
    produto(11, 0, 2);
    formula(11, 3, 2);
    formula(11, 1, 1);
    h = precos(TNEGProduto::RetornarProdutosComponentes(11, 35));
    EXPECT_DOUBLE_EQ(h[3], 2.5);
    EXPECT_DOUBLE_EQ(h[1], 30);
}

TEST_F(ProdutoRegras, KitSemComponentesSemCargaOuDeTotalZero)
{
    produto(10, 50, 2);
    EXPECT_TRUE(TNEGProduto::RetornarProdutosComponentes(10, 90).isEmpty());
    // A kit that does not load has no price to spread.
    EXPECT_TRUE(TNEGProduto::RetornarProdutosComponentes(999, 0).isEmpty());

    // Components that add up to zero cannot share a price.
    produto(1, 0);
    produto(2, 10);
    formula(10, 1, 3);
    formula(10, 2, 0);
    EXPECT_EQ(erroDe([] { TNEGProduto::RetornarProdutosComponentes(10, 90); }),
              QStringLiteral("Os componentes do produto 10 somam valor zero: não é possível distribuir o preço de venda."));
}

TEST_F(ProdutoRegras, SituacaoTributariaDaImportacaoDeFilial)
{
    const struct {
        const char* regime;
        const char* origem;
        const char* resultado;
    } casos[] = {
        // Normal regime: a CSOSN becomes a CST.
        {"N", "0500", "060"}, {"N", "1500", "160"}, {"N", "2500", "260"}, {"N", "3500", "000"},
        {"N", "0102", "000"}, {"N", "05000", "000"}, {"N", "040", "040"}, {"N", "", ""},
        {"", "0500", "060"},
        // Simplified regime: a CST becomes a CSOSN.
        {"S", "060", "0500"}, {"S", "560", "5500"}, {"S", "860", "8500"}, {"S", "960", "0102"},
        {"S", "000", "0102"}, {"S", "60", "0102"}, {"S", "", "0102"}, {"S", "0102", "0102"},
        {"S", "0500", "0500"},
    };
    for (const auto& c : casos) {
        regime(c.regime);
        EXPECT_EQ(TNEGProduto::alterarCST_importacao_filial(QString::fromLatin1(c.origem)), QString::fromLatin1(c.resultado))
            << c.regime << " " << c.origem;
    }
}
