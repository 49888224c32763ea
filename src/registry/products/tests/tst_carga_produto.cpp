// The product screen's widget-free look-ups and the customer-type links it writes at once.
#include "TesteBanco.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "products/tela/CargaProduto.h"

namespace cp = zv::cadprodutos;

namespace {

class CargaProduto : public zv::teste::TesteBanco {
protected:
    void sql(const QString& comando) { zv::db::executa(db(), comando, {}); }
    void limpa(std::initializer_list<const char*> tabelas)
    {
        for (const char* t : tabelas)
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
};

// The links the user changed from the list loaded are written; another product's links, a product
// not stored and a failed write leave what was stored.
TEST_F(CargaProduto, TiposClienteTrocadosPorInteiroSemPerderOsGravados)
{
    limpa({"Produto_TipoCli", "Produto", "TpCliente"});
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (12, 'PARAFUSO'), (13, 'PREGO')"));
    sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO'), (3, 'FUNCIONARIO')"));
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (13, 2)"));
    const QString registro = QStringLiteral("os tipos de cliente do produto 12 - PARAFUSO");
    const auto grava = [&](int produto, const std::optional<QList<int>>& tipos) {
        cp::gravaTiposClienteDoProduto(db(), produto, cp::tiposClienteDoProduto(db(), produto), tipos, registro);
    };

    grava(12, QList<int>{3, 1});
    EXPECT_EQ(cp::tiposClienteDoProduto(db(), 12), (QList<int>{1, 3}));
    grava(12, QList<int>{2});
    EXPECT_EQ(cp::tiposClienteDoProduto(db(), 12), (QList<int>{2}));
    // Another product's links are never touched.
    EXPECT_EQ(cp::tiposClienteDoProduto(db(), 13), (QList<int>{2}));

    // A new product only shows a proposed code: nothing to link, nothing written.
    EXPECT_THROW(grava(99, QList<int>{1}), zv::Erro);
    EXPECT_THROW(grava(0, QList<int>{1}), zv::Erro);
    EXPECT_TRUE(cp::tiposClienteDoProduto(db(), 99).isEmpty());

    // A write that fails half-way leaves the stored links as they were.
    recusa(QStringLiteral("Produto_TipoCli"), QStringLiteral("DELETE"));
    EXPECT_ANY_THROW(grava(12, QList<int>{1}));
    EXPECT_EQ(cp::tiposClienteDoProduto(db(), 12), (QList<int>{2}));
}

// No selection at all removes every link.
TEST_F(CargaProduto, TiposClienteSemSelecaoRemoveTodos)
{
    limpa({"Produto_TipoCli", "Produto"});
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (12, 'PARAFUSO')"));
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 2), (12, 5)"));
    cp::gravaTiposClienteDoProduto(db(), 12, {2, 5}, std::nullopt, QStringLiteral("os tipos"));
    EXPECT_TRUE(cp::tiposClienteDoProduto(db(), 12).isEmpty());
}

// The NCM of goods carries the PIS situation split from its text and the CEST when it has one.
TEST_F(CargaProduto, NcmDeMercadoriaEDeServico)
{
    limpa({"ClFiscal", "TB_CEST", "clServico"});
    sql(QStringLiteral("INSERT INTO TB_CEST (CEST) VALUES ('1700100')"));
    const QVariant cest = zv::db::escalar(db(), QStringLiteral("SELECT idCEST FROM TB_CEST WHERE CEST = '1700100'"));
    zv::db::executa(db(),
                    QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPIS, IdCEST) "
                                   "VALUES (1, '19053100', 9.25, 1.65, 7.6, '01 - Operação tributável', :cest), "
                                   "(2, '22021000', 0, 0, 0, NULL, NULL)"),
                    {{"cest", cest}});
    sql(QStringLiteral("INSERT INTO ClServico (cdClassificacao) VALUES ('0107')"));
    const int atividade =
        zv::db::escalar(db(), QStringLiteral("SELECT cdAtividade FROM ClServico WHERE cdClassificacao = '0107'")).toInt();

    const auto biscoito = cp::ncmMercadoria(db(), 1);
    ASSERT_TRUE(biscoito);
    EXPECT_EQ(biscoito->mercosul, QStringLiteral("19053100"));
    EXPECT_DOUBLE_EQ(biscoito->taxa, 9.25);
    EXPECT_DOUBLE_EQ(biscoito->pis, 1.65);
    EXPECT_DOUBLE_EQ(biscoito->cofins, 7.6);
    EXPECT_EQ(biscoito->cstPis, QStringLiteral("01"));
    EXPECT_EQ(biscoito->descricaoPis, QStringLiteral("Operação tributável"));
    EXPECT_EQ(biscoito->cest, QStringLiteral("1700100"));
    const auto refrigerante = cp::ncmMercadoria(db(), 2);
    ASSERT_TRUE(refrigerante);
    EXPECT_TRUE(refrigerante->cest.isEmpty());
    EXPECT_FALSE(cp::ncmMercadoria(db(), 3));

    const auto pisCofins = cp::ncmComPisCofins(db(), 1);
    ASSERT_TRUE(pisCofins);
    EXPECT_EQ(pisCofins->first, QStringLiteral("19053100"));
    EXPECT_NEAR(pisCofins->second, 9.25, 1e-9);
    EXPECT_FALSE(cp::ncmComPisCofins(db(), 3));
    EXPECT_EQ(cp::classificacaoServico(db(), atividade), QStringLiteral("0107"));
    EXPECT_FALSE(cp::classificacaoServico(db(), atividade + 1));

    // A typed NCM number finds its row's code (the lowest of several rows); the row code itself,
    // a service code among goods or an unknown number find nothing.
    sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao) VALUES (7, '19053100')"));
    struct Caso { const char* ncm; bool servico; std::optional<int> codigo; };
    for (const Caso& c : {Caso{"19053100", false, 1}, Caso{" 22021000 ", false, 2}, Caso{"1", false, std::nullopt},
                          Caso{"0107", false, std::nullopt}, Caso{"99999999", false, std::nullopt},
                          Caso{"0107", true, atividade}, Caso{"19053100", true, std::nullopt}})
        EXPECT_EQ(cp::codigoDoNcm(db(), QString::fromLatin1(c.ncm), c.servico), c.codigo) << c.ncm << " " << c.servico;
}

} // namespace
