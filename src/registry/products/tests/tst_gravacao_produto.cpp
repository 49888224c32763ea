// The widget-free save of a product: what a new product and a change write, in one transaction
// each, and that a failure at any write leaves the database as it was.
#include "TesteProdutos.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "products/tela/GravacaoProduto.h"
#include "platform/core/Erro.h"

using namespace zv::teste;
using zv::cadprodutos::DadosGravacao;

namespace {

const QString Fci = QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE");

class GravacaoProduto : public TesteProdutos {
protected:
    // Product 5 ("CAFE 500G", retail 10, invoice description "CAFE TORRADO") with two
    // additional codes.
    void SetUp() override
    {
        TesteProdutos::SetUp();
        produto(5, QStringLiteral("CAFE 500G"), {{QStringLiteral("dsProdutoNota"), QStringLiteral("CAFE TORRADO")},
                                                 {QStringLiteral("vlCompra"), 6.0}});
        for (const char* c : {"501", "502"})
            sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:c, 5)"), {{"c", QString::fromLatin1(c)}});
    }

    // Product 5 as stored, renamed, repriced, with a new invoice description, codes and FCI number.
    DadosGravacao dados()
    {
        DadosGravacao d;
        const auto r = zv::cadprodutos::le(db(), 5);
        EXPECT_TRUE(r.has_value());
        if (r)
            d.registro = *r;
        d.registro.nmProduto = QStringLiteral("cafe 1kg");
        d.registro.dsProdutoNota = QStringLiteral("CAFE TORRADO 1KG");
        d.registro.vlPreco = 12;
        d.registro.cdFabricante = QStringLiteral("7891000100103");
        d.opcoes.usuario = 7;
        d.celulasCodigos = {QStringLiteral("900"), QString(), QStringLiteral(" 901 ")};
        d.promocaoVarejo = 11.5;
        d.codigoFci = Fci;
        d.usuario = 7;
        d.dsEvento = QStringLiteral("Alteração de produto (01/01/2026 00:00:00) ");
        d.notaFiscalAnterior = QStringLiteral("CAFE TORRADO");
        return d;
    }

    // The copy of a product as the screen loads and shows it (product 6 is not stored).
    zv::cadprodutos::CopiaProduto copia(int codigo = 5)
    {
        zv::cadprodutos::CopiaProduto c = zv::cadprodutos::copiaDoProduto(db(), codigo, false);
        const auto r = zv::cadprodutos::le(db(), 5);
        EXPECT_TRUE(r.has_value());
        zv::cadprodutos::OpcoesGravacao o;
        o.usuario = 7;
        zv::cadprodutos::mostraNaCopia(c, r.value_or(zv::cadprodutos::TRegistroProduto()), o,
                                       zv::cadprodutos::codigosAdicionais(db(), 5), QString());
        return c;
    }

    // The price-change record as the screen fills it before the save; the old prices it holds
    // are stale on purpose.
    void preenche(TProdutoAlterado& a)
    {
        a.setcdProduto(5);
        a.setcdPessoa(7);
        a.setprecoCompraAntigo(zv::Currency::deDouble(99));
        a.setprecoVarejoAntigo(zv::Currency::deDouble(99));
        a.setprecoAtacadoAntigo(zv::Currency::deDouble(99));
        a.setprecoCompraNovo(zv::Currency::deDouble(6));
        a.setprecoVarejoNovo(zv::Currency::deDouble(12));
        a.setprecoAtacadoNovo(zv::Currency());
        const QDateTime inicio(QDate(2026, 3, 16), QTime(0, 0));
        a.setdataAlteracaoCompra(inicio);
        a.setdataAlteracaoVarejo(inicio);
        a.setdataAlteracaoAtacado(inicio);
    }

    int conta(const QString& tabela, const QString& onde)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde)).toInt();
    }
    QString codigos(int cd)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :c ORDER BY cdAdicional"));
        q.executa({{"c", cd}});
        QStringList l;
        while (q.proxima())
            l << q.valor(0).toString();
        return l.join(QLatin1Char(','));
    }
};

// The table a case makes the database refuse; empty: nothing refused.
class AlteracaoDireta : public GravacaoProduto, public ::testing::WithParamInterface<const char*> {};

// A change writes the row, the codes, the event row, the fiscal-description history, the FCI
// number and the price-change record (its old prices read from the stored row); a refusal of any
// of them leaves every table as it was.
TEST_P(AlteracaoDireta, GravaTudoOuNada)
{
    const QString recusada = QString::fromLatin1(GetParam());
    if (!recusada.isEmpty())
        recusa(recusada, QStringLiteral("INSERT"));
    TProdutoAlterado alteracao(db());
    preenche(alteracao);
    bool falhou = false;
    try {
        zv::cadprodutos::gravaProdutoAlterado(db(), dados(), 5, copia(), alteracao);
    } catch (const std::exception&) {
        falhou = true;
    }
    EXPECT_EQ(falhou, !recusada.isEmpty());
    const bool gravou = !falhou;
    EXPECT_EQ(um(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = 5")).toString(),
              gravou ? QStringLiteral("CAFE 1KG") : QStringLiteral("CAFE 500G"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 5")).toDouble(), gravou ? 12 : 10);
    EXPECT_EQ(codigos(5), gravou ? QStringLiteral("900,901") : QStringLiteral("501,502"));
    EXPECT_EQ(conta(QStringLiteral("LogEventos"), QStringLiteral("dsLancamento = '5' AND cdOpcao = '1' AND cdUsuario = 7")), gravou ? 1 : 0);
    EXPECT_EQ(conta(QStringLiteral("PRODUTO_ALT_SPED"), QStringLiteral("cdProduto = 5")), gravou ? 1 : 0);
    EXPECT_EQ(conta(QStringLiteral("FCI"), QStringLiteral("cdProduto = 5")), gravou ? 1 : 0);
    EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco"), QStringLiteral("cdProduto = 5")), gravou ? 1 : 0);
    if (gravou) {
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPrecoVarejoAntigo FROM AlteracaoPreco WHERE cdProduto = 5")).toDouble(), 10)
            << "the old price is the stored one, read under the save's lock";
        EXPECT_TRUE(um(QStringLiteral("SELECT DadosAlteracao FROM LogEventos")).toString().contains(
            QStringLiteral("<nmProduto>CAFE 1KG</nmProduto>")));
    }
}

INSTANTIATE_TEST_SUITE_P(GravacaoProduto, AlteracaoDireta,
                         ::testing::Values("", "CodAdicional", "LogEventos", "PRODUTO_ALT_SPED", "FCI", "AlteracaoPreco"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return *i.param ? std::string(i.param) : std::string("NadaRecusado");
                         });

// An unchanged invoice description writes no fiscal-description history; a row gone meanwhile
// stops the change with the product's code in the message.
TEST_F(GravacaoProduto, HistoricoSoComDescricaoNovaELinhaSumida)
{
    TProdutoAlterado alteracao(db());
    preenche(alteracao);
    DadosGravacao d = dados();
    d.registro.dsProdutoNota = QStringLiteral(" CAFE TORRADO ");
    zv::cadprodutos::gravaProdutoAlterado(db(), d, 5, copia(), alteracao);
    EXPECT_EQ(conta(QStringLiteral("PRODUTO_ALT_SPED"), QStringLiteral("1 = 1")), 0);

    try {
        zv::cadprodutos::gravaProdutoAlterado(db(), dados(), 6, copia(6), alteracao);
        ADD_FAILURE() << "a change of a product not stored must fail";
    } catch (const zv::db::CopiaVencida& e) {
        EXPECT_EQ(e.motivo(), zv::db::CopiaVencida::Motivo::Excluido);
        EXPECT_TRUE(zv::mensagemDe(e).contains(QStringLiteral("o produto 6 - "))) << zv::mensagemDe(e).toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("PRODUTO_ALT_SPED"), QStringLiteral("1 = 1")), 0);
}

class InclusaoDireta : public GravacaoProduto, public ::testing::WithParamInterface<const char*> {};

// A new product takes the next code and writes the row, its codes, its promotion row and its FCI
// number; a refusal of any of them leaves no trace of it.
TEST_P(InclusaoDireta, GravaTudoOuNada)
{
    // The group, subgroup and unit product 5 names: a new product's save checks that they exist.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) SELECT 1, 'MERCEARIA' WHERE NOT EXISTS (SELECT 1 FROM Grupo WHERE cdGrupo = 1)"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) SELECT 1, 'CAFES', 1 "
                       "WHERE NOT EXISTS (SELECT 1 FROM SubGrupo WHERE cdSubGrupo = 1)"));
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade) SELECT 'UN', 'UNIDADE' "
                       "WHERE NOT EXISTS (SELECT 1 FROM Unidade WHERE dsUnidade = 'UN')"));
    const QString recusada = QString::fromLatin1(GetParam());
    if (!recusada.isEmpty())
        recusa(recusada, QStringLiteral("INSERT"));
    int codigo = 0;
    try {
        codigo = zv::cadprodutos::gravaProdutoNovo(db(), db(), dados());
    } catch (const std::exception&) {
    }
    EXPECT_EQ(codigo, recusada.isEmpty() ? 6 : 0);
    const bool gravou = codigo == 6;
    EXPECT_EQ(conta(QStringLiteral("Produto"), QStringLiteral("cdProduto = 6 AND nmProduto = 'CAFE 1KG'")), gravou ? 1 : 0);
    EXPECT_EQ(codigos(6), gravou ? QStringLiteral("900,901") : QString());
    EXPECT_EQ(conta(QStringLiteral("ItePromocao"), QStringLiteral("cdProduto = 6 AND vlPreco = 11.5")), gravou ? 1 : 0);
    EXPECT_EQ(conta(QStringLiteral("FCI"), QStringLiteral("cdProduto = 6")), gravou ? 1 : 0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos"), QStringLiteral("1 = 1")), 0) << "the event row follows the commit, in the screen";
    EXPECT_EQ(um(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = 5")).toString(), QStringLiteral("CAFE 500G"));
}

INSTANTIATE_TEST_SUITE_P(GravacaoProduto, InclusaoDireta, ::testing::Values("", "CodAdicional", "ItePromocao", "FCI"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return *i.param ? std::string(i.param) : std::string("NadaRecusado");
                         });

// A barcode another product carries refuses the new product, naming that product.
TEST_F(GravacaoProduto, CodigoDeBarrasDeOutroProdutoRecusaAInclusao)
{
    produto(8, QStringLiteral("CHA MATE"), {{QStringLiteral("cdFabricante"), QStringLiteral("7891000100103")}});
    try {
        zv::cadprodutos::gravaProdutoNovo(db(), db(), dados());
        ADD_FAILURE() << "the barcode of product 8 must refuse the save";
    } catch (const std::exception& e) {
        EXPECT_EQ(zv::mensagemDe(e),
                  QStringLiteral("Este código de barras já está cadastrado com o produto --> CHA MATE"));
    }
    EXPECT_EQ(conta(QStringLiteral("Produto"), QStringLiteral("cdProduto = 9")), 0);
}

} // namespace
