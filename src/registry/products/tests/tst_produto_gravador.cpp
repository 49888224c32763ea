// The product row has one writer, the product store, with one column map: the registry screen's
// save, the branch import and the bulk cost change all write through it, and what they write reads
// back equal, column by column of the map, on both engines.
#include "TesteProdutos.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/NEGProduto.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "products/filiais/TrocaProdutos.h"
#include "products/tela/CustosMassa.h"
#include "products/tela/RegistroProduto.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A distinct value in every column of the map (names in capitals, as the screen leaves them).
TLinhaProduto cheia(int cd)
{
    TLinhaProduto p;
    p.cdProduto = cd;
    p.nmProduto = QStringLiteral("CAFÉ & LEITE <1>");
    p.dsProdutoNota = QStringLiteral("CAFÉ NOTA");
    p.nrQtdreal = 2;
    p.nrQtdContab = 3;
    p.nrQtdMinima = 1;
    p.nrQtdMaxima = 9;
    p.vlPreco = 10.5;
    p.vlPrecoNovo = 11.5;
    p.vlAtacado = 9.25;
    p.vlAtacadoNovo = 9.75;
    p.dsUnidade = QStringLiteral("UN");
    p.cdGrupo = 1;
    p.nrIpi = 5;
    p.nrIcms = 18;
    p.nrMargem = 30;
    p.nrMargemAtacado = 20;
    p.cdFabricante = QStringLiteral("7891000000011");
    p.dsCodTributacao = QStringLiteral("Z9");
    p.vlCompra = 6.125;
    p.cdPessoa = 12;
    p.dtCompra = QDate(2026, 3, 1);
    p.dsPrateleira = QStringLiteral("C1-P2");
    p.nrFrete = 1.5;
    p.nrPeso = 0.5;
    p.nrPesoBruto = 0.55;
    p.dsEmbalagem = QStringLiteral("CX 12");
    p.vlCustoMedio = 6.5;
    p.dsAtivo = true;
    p.dsReferencia = QStringLiteral("REF-A");
    p.nrReducao = 33.33;
    p.cdPessoa_1 = 11;
    p.nrOutrosImpostos = 2;
    p.nrCustoFixo = 3;
    p.cdCodigoDic = QStringLiteral("DIC-9");
    p.dsMercosul = QStringLiteral("09012100");
    p.cdClassificacaoFiscal = 4;
    p.dsSituacaoTributaria = QStringLiteral("0060");
    p.dtAlteracao = QDate(2026, 3, 16);
    p.nrIcmsSub = 4.5;
    p.dsEspecificacao = QStringLiteral("Torrado e moído");
    p.cdSubGrupo = 1;
    p.cdOperador = 7;
    p.nrMarkup_A = 21;
    p.nrDiasValidade = 90;
    p.PesoVariado = true;
    p.nrMarkup_V = 31;
    p.dtCadastro = QDate(2026, 1, 2);
    p.nrCustofinal_a = 7.5;
    p.nrCustoFinal_A_antes = 7.25;
    p.nrCustofinal_v = 8.5;
    p.nrCustoFinal_V_Antes = 8.25;
    p.nrCustoAquisicao = 6.75;
    p.Margteorica = 12;
    p.MVAST = 40;
    p.MVASTRET = 41;
    p.cdGEAP = QStringLiteral("G1");
    p.cdUnimed = QStringLiteral("U1");
    p.cdSaoLucas = QStringLiteral("S1");
    p.cdSus = QStringLiteral("SUS1");
    p.cdSimpro = QStringLiteral("SP1");
    p.cdANP = QStringLiteral("ANP1");
    p.cdAnvisa = QStringLiteral("AV1");
    p.codigoRegistroMS = QStringLiteral("MS1");
    p.dsTIPO_ITEM = QStringLiteral("00");
    p.dsIPPT = QStringLiteral("T");
    p.TP_PROD = QStringLiteral("G");
    p.IND_MED = QStringLiteral("A");
    p.cdIPI = QStringLiteral("I1");
    p.dsStIPI = QStringLiteral("50");
    p.FlagMvast = QStringLiteral("S");
    p.dsCFOPD = QStringLiteral("5102");
    p.dsCFOPF = QStringLiteral("6102");
    p.dsCFOPEntD = QStringLiteral("1102");
    p.dsCFOPEntF = QStringLiteral("2102");
    p.nrRedIcmsCompra = 10;
    p.DISTRED = 11;
    p.vlCustoAvulso = 5.5;
    p.dsOcultarLote = 1;
    p.dsICMSCombatePobreza = true;
    p.impressoraComanda = QStringLiteral("C");
    p.dsPromocao = QStringLiteral("S");
    p.dsPromocaoVarejo = QStringLiteral("S");
    p.cdNutricionalBalanca = QStringLiteral("NB1");
    p.codPedidoOnline = 321;
    p.ExcluirProdutoFidelidade = true;
    p.nrQtdAtacarejo = 6;
    p.PrecoMaxConsumidor = 15.9;
    p.cEAN = QStringLiteral("7891000000028");
    p.AtivoApp = true;
    p.dsCaminho = QStringLiteral("30");
    p.nrMargem_V_Antes = 29;
    p.nrMargem_A_Antes = 19;
    p.vlCompra_Antes = 6;
    p.nrMarkup_V_Antes = 30;
    p.nrMarkup_A_Antes = 20;
    return p;
}

// The columns of the map whose values differ, "column: read / expected".
QStringList diferencas(const TLinhaProduto& lido, const TLinhaProduto& esperado)
{
    const auto a = TDAOProduto::ValoresLinha(lido, TDAOProduto::ColunasProduto());
    const auto b = TDAOProduto::ValoresLinha(esperado, TDAOProduto::ColunasProduto());
    QStringList d;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second || a[i].second.isNull() != b[i].second.isNull())
            d << QStringLiteral("%1: %2 / %3").arg(a[i].first, a[i].second.toString(), b[i].second.toString());
    return d;
}

class GravadorProduto : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        // The ICMS rate and the unit a product load needs.
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('Z9', 'T', 18) ON CONFLICT DO NOTHING"));
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) VALUES ('UN', 'Unidade', 0) "
                           "ON CONFLICT DO NOTHING"));
    }

    TLinhaProduto le(int cd)
    {
        const std::optional<TLinhaProduto> p = TDAOProduto::LeLinha(db(), cd);
        if (!p)
            ADD_FAILURE() << "produto " << cd << " não gravado";
        return p.value_or(TLinhaProduto());
    }

    // The full row under code `cd`, through the store, with the promotion row a load needs.
    void grava(const TLinhaProduto& p)
    {
        zv::db::Transacao t(db());
        TDAOProduto::InsereLinha(t, p, TDAOProduto::ColunasProduto());
        TDAOProduto::InserePromocaoInativa(t, p.cdProduto, 0, 0);
        t.confirma();
    }
};

} // namespace

TEST_F(GravadorProduto, CadaCaminhoGravaPeloMapaELeIgual)
{
    // The store itself: every column written reads back as it went in.
    grava(cheia(500));
    EXPECT_EQ(diferencas(le(500), cheia(500)), QStringList());

    const struct {
        const char* caso;
        int codigo;
        // Writes product `codigo` (from product 500) and answers the row expected back.
        std::function<TLinhaProduto()> grava;
    } casos[] = {
        {"tela de cadastro: inclusão", 501,
         [this] {
             zv::cadprodutos::TRegistroProduto r = *zv::cadprodutos::le(db(), 500);
             r.cdProduto = 501;
             zv::cadprodutos::OpcoesGravacao o;
             o.informarRemarcacao = true;
             o.usuario = 7;
             zv::cadprodutos::insere(db(), r, o);
             // A new product: both promotion flags "N", the previous final costs are the current
             // ones; the earlier margins, markups and purchase price are not the screen's.
             TLinhaProduto e = cheia(501);
             e.dsPromocao = e.dsPromocaoVarejo = QStringLiteral("N");
             e.nrCustoFinal_A_antes = e.nrCustofinal_a;
             e.nrCustoFinal_V_Antes = e.nrCustofinal_v;
             e.nrMargem_V_Antes = e.nrMargem_A_Antes = e.vlCompra_Antes = e.nrMarkup_V_Antes = e.nrMarkup_A_Antes = 0;
             return e;
         }},
        {"tela de cadastro: alteração", 500,
         [this] {
             zv::cadprodutos::TRegistroProduto r = *zv::cadprodutos::le(db(), 500);
             r.nmProduto = QStringLiteral("CAFÉ ALTERADO");
             r.vlPreco = 12.25;
             r.nrQtdreal = 99;
             r.nrCustofinal_a = 7.75;
             r.nrCustofinal_v = 8.75;
             zv::cadprodutos::OpcoesGravacao o;
             o.informarRemarcacao = true;
             o.usuario = 7;
             EXPECT_TRUE(zv::cadprodutos::altera(db(), r, 500, o));
             // The stock is not editable here: kept; the final costs stored move to "_antes".
             TLinhaProduto e = cheia(500);
             e.nmProduto = QStringLiteral("CAFÉ ALTERADO");
             e.vlPreco = 12.25;
             e.nrCustoFinal_A_antes = 7.5;
             e.nrCustoFinal_V_Antes = 8.5;
             e.nrCustofinal_a = 7.75;
             e.nrCustofinal_v = 8.75;
             return e;
         }},
        {"importação de filial", 600,
         [this] {
             const std::optional<TDOMProduto> carregado = TNEGProduto::buscarProduto(500);
             if (!carregado) {
                 ADD_FAILURE() << "produto 500 não carregado";
                 return TLinhaProduto();
             }
             // The branch's product without people or NCM of its own: the rest is matched locally.
             TDOMProduto p = *carregado;
             p.setcdProduto(600);
             p.setdescricao(QStringLiteral("CAFÉ DA FILIAL"));
             p.setFornecedor(std::nullopt);
             p.setFabricante(std::nullopt);
             p.setncm(std::nullopt);
             zv::cadprodutos::filiais::ChavesComparacao chaves;
             chaves.produto = 1; // by description: the product is new here
             EXPECT_EQ(zv::cadprodutos::filiais::importarProduto(p, chaves),
                       QStringList{QStringLiteral("Produto 600 - CAFÉ DA FILIAL inserido com sucesso.")});
             // The branch's stock and average cost are not this store's; the registration date is
             // today's; the CST becomes this store's; the screen's own columns stay empty.
             TLinhaProduto e = le(500);
             e.cdProduto = 600;
             e.nmProduto = QStringLiteral("CAFÉ DA FILIAL");
             // The row's promotion flags are the promotion row's.
             e.dsPromocao = e.dsPromocaoVarejo = QStringLiteral("N");
             e.nrQtdreal = e.nrQtdContab = e.vlCustoMedio = 0;
             e.dtCadastro = zv::db::Relogio::agoraServidor(db()).date();
             e.dsSituacaoTributaria = TNEGProduto::alterarCST_importacao_filial(e.dsSituacaoTributaria);
             e.cdPessoa = e.cdPessoa_1 = e.cdClassificacaoFiscal = std::nullopt;
             e.dsMercosul = std::nullopt;
             e.nrReducao = e.nrQtdAtacarejo = e.PrecoMaxConsumidor = 0;
             e.cdOperador = 0;
             e.dtAlteracao = QDate();
             e.PesoVariado = e.dsICMSCombatePobreza = e.ExcluirProdutoFidelidade = e.AtivoApp = false;
             e.cdGEAP = e.cdUnimed = e.cdSaoLucas = e.cdSus = e.cdSimpro = e.cdANP = e.cdAnvisa = e.codigoRegistroMS = QString();
             e.cEAN = e.dsCaminho = QString();
             e.dsTIPO_ITEM = e.dsIPPT = e.TP_PROD = e.IND_MED = e.cdIPI = e.dsStIPI = std::nullopt;
             e.impressoraComanda = e.cdNutricionalBalanca = std::nullopt;
             e.codPedidoOnline = std::nullopt;
             return e;
         }},
        {"custos em massa", 500,
         [this] {
             zv::cadprodutos::CustosTela c;
             c.LblCustoFinal = QStringLiteral("9,10");
             c.LblCustoFinal_A = QStringLiteral("8,20");
             c.LblAquisicao = QStringLiteral("7,30");
             c.EdtMargem = QStringLiteral("35");
             c.EdtMargem_A = QStringLiteral("25");
             zv::cadprodutos::MarkupsTela m;
             m.EdtMarkup = QStringLiteral("33,50");
             m.EdtMarkup_A = QStringLiteral("23,50");
             zv::cadprodutos::gravaCustos(db(), 500, c, m);
             TLinhaProduto e = le(500);
             e.nrCustofinal_v = e.nrCustoFinal_V_Antes = 9.10;
             e.nrCustofinal_a = e.nrCustoFinal_A_antes = 8.20;
             e.nrCustoAquisicao = 7.30;
             e.nrMargem = 35;
             e.nrMargemAtacado = 25;
             e.nrMarkup_V = 33.50;
             e.nrMarkup_A = 23.50;
             return e;
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TLinhaProduto esperado = c.grava();
        EXPECT_EQ(diferencas(le(c.codigo), esperado), QStringList());
    }
}

TEST_F(GravadorProduto, NumeroQueNenhumaColunaAceitaNaoGravaNada)
{
    TLinhaProduto p = cheia(700);
    p.vlPreco = std::numeric_limits<double>::infinity();
    zv::db::Transacao t(db());
    EXPECT_THROW(TDAOProduto::InsereLinha(t, p, TDAOProduto::ColunasProduto()), zv::Erro);
    t.desfaz();
    EXPECT_FALSE(TDAOProduto::LeLinha(db(), 700));
    EXPECT_THROW(TDAOProduto::ValoresLinha(p, {QStringLiteral("semColuna")}), zv::Erro);
}
