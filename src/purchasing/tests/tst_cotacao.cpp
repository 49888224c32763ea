// Supplier quotations: numbering and saving, the ranking of the offers, the purchase orders of the
// lowest prices, the spreadsheet exchanged with a supplier; and the competitor price surveys.
#include "LojaTeste.h"
#include "SobreposicaoTextos.h"
#include "domain/compras/DAOCotacao.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "purchasing/cotacao/PedidosCotacao.h"
#include "purchasing/cotacao/PlanilhaCotacao.h"
#include "purchasing/cotacao/RelResult_Cotacao.h"
#include "purchasing/cotacao/ResultadoCotacao.h"
#include "purchasing/cotacao/SelecaoProdutos.h"
#include "products/concorrencia/DAOPrecoConcorrente.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace zv::compras;

// Two workstations run `salva` at the same moment, each on its own connection and thread, a few
// times each; answers the numbers taken.
QList<int> duasEstacoes(const QString& conexao, const std::function<int(const QSqlDatabase&)>& salva, QStringList& erros)
{
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(conexao);
    QList<int> numeros;
    QMutex mutex;
    auto estacao = [&](const QString& nome) {
        return QThread::create([&, nome] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                for (int i = 0; i < 4; ++i) {
                    const int n = salva(c);
                    QMutexLocker l(&mutex);
                    numeros << n;
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA"))), b(estacao(QStringLiteral("estacaoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

class Cotacao : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        const QStringList fornecedores{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMA")};
        for (int i = 0; i < fornecedores.size(); ++i)
            insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 40 + i}, {QStringLiteral("nmPessoa"), fornecedores[i]},
                                              {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        const QStringList nomes{QStringLiteral("ARROZ"), QStringLiteral("BOLO"), QStringLiteral("CAFE"), QStringLiteral("DOCE")};
        for (int i = 0; i < nomes.size(); ++i)
            insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), i + 1}, {QStringLiteral("nmProduto"), nomes[i]},
                                               {QStringLiteral("dsReferencia"), QStringLiteral("R") + QString::number(i + 1)},
                                               {QStringLiteral("dsEmbalagem"), QStringLiteral("CX12")}, {QStringLiteral("dsUnidade"), QStringLiteral("UN")},
                                               {QStringLiteral("dsAtivo"), QStringLiteral("S")}, {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("00")}});
    }
    int conta(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p).toInt(); }

    // Four products (quantities 1 to 4) quoted among suppliers A, B and C without prices.
    static TCotacao quatroProdutos()
    {
        TCotacao c;
        c.dtData = QDate(2026, 3, 16);
        for (int i = 0; i < 3; ++i)
            c.fornecedores << TFornecedorCotacao{40 + i, QString(), 12.0 + i};
        const QStringList nomes{QStringLiteral("ARROZ"), QStringLiteral("BOLO"), QStringLiteral("CAFE"), QStringLiteral("DOCE")};
        for (int i = 0; i < 4; ++i)
            c.produtos << TProdutoCotacao{i + 1, QStringLiteral("R") + QString::number(i + 1), nomes[i], double(i + 1), {}};
        return c;
    }
};

// The offers ranked as a buyer reads them: ties go to the supplier with the earlier letter; a
// rank without a supplier stays empty; no offer, no rank.
TEST(ResultadoCotacao, ClassificaMenorSegundoETerceiroPreco)
{
    const struct {
        const char* caso;
        QList<double> valores;
        std::array<int, 3> esperado;
    } casos[] = {
        {"empate no menor", {10.5, 10.5, 11}, {0, 1, 2}},
        {"empate no segundo lugar", {12, 9, 9}, {1, 2, 0}},
        {"dois no segundo valor, nenhum acima", {8, 10, 10}, {0, 1, -1}},
        {"sem preço não concorre", {0, 7, 0, 5}, {3, 1, -1}},
        {"três iguais", {4, 4, 4}, {0, 1, 2}},
        {"uma só oferta", {0, 3}, {1, -1, -1}},
        {"nenhuma oferta", {0, 0}, {-1, -1, -1}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(classificaOfertas(c.valores), c.esperado) << c.caso;
    EXPECT_DOUBLE_EQ(valorOferta({10, 5}), 10.5);
}

// A new quotation takes its number in the save; saving it again replaces only its own rows, and a
// quotation stored meanwhile by another workstation under the number first shown is kept.
TEST_F(Cotacao, NumeroReservadoNaGravacaoNuncaApagaOutraCotacao)
{
    EXPECT_EQ(TDAOCotacao::proximoNumero(db()), 1);
    TCotacao minha = quatroProdutos();
    // Another workstation stores quotation 1 after this one was shown "000001".
    TCotacao outra;
    outra.produtos << TProdutoCotacao{4, {}, {}, 9, {}};
    ASSERT_EQ(TDAOCotacao::salva(db(), outra, 3), 1);
    minha.produtos[0].precos = {{10, 5}, {11, 0}, {0, 0}};
    minha.nrCotacao = TDAOCotacao::salva(db(), minha, 3);
    EXPECT_EQ(minha.nrCotacao, 2);
    minha.carregada = TDAOCotacao::carrega(db(), 2)->carregada;
    minha.produtos.removeLast();
    EXPECT_EQ(TDAOCotacao::salva(db(), minha, 3), 2); // a second save keeps the number
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteCotacao WHERE nrCotacao = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteCotacao WHERE nrCotacao = 2")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PrecoCotacao WHERE nrCotacao = 2")), 9); // zero prices included
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '6'")), 3);

    const std::optional<TCotacao> lida = TDAOCotacao::carrega(db(), 2);
    ASSERT_TRUE(lida);
    ASSERT_EQ(lida->fornecedores.size(), 3);
    EXPECT_EQ(lida->fornecedores[1].nmPessoa, QStringLiteral("BETA"));
    EXPECT_DOUBLE_EQ(lida->fornecedores[2].nrICMS, 14);
    EXPECT_DOUBLE_EQ(lida->produtos[0].preco(0).vlPreco, 10);
    EXPECT_DOUBLE_EQ(lida->produtos[0].preco(0).nrIPI, 5);
    EXPECT_DOUBLE_EQ(lida->produtos[2].nrQtd, 3);

    // A quotation of products only (the minimum and maximum stock screen) loads without suppliers.
    const std::optional<TCotacao> semFornecedor = TDAOCotacao::carrega(db(), 1);
    ASSERT_TRUE(semFornecedor);
    EXPECT_TRUE(semFornecedor->fornecedores.isEmpty());
    TDAOCotacao::exclui(db(), 2, 3);
    EXPECT_FALSE(TDAOCotacao::carrega(db(), 2));
    EXPECT_TRUE(TDAOCotacao::carrega(db(), 1));
}

// Two workstations saving new quotations at once keep every one, each under its own number.
TEST_F(Cotacao, DuasEstacoesGravamCotacoesNovasSemPerder)
{
    QStringList erros;
    const QList<int> numeros = duasEstacoes(stringConexao(), [](const QSqlDatabase& c) { return TDAOCotacao::salva(c, quatroProdutos(), 3); }, erros);
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(numeros, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteCotacao")), 8 * 4);
}

// "&G Pedido": one open order per winning supplier with the quoted price without IPI; a failing
// work table writes no order and no event, and the failure reaches the caller.
TEST_F(Cotacao, PedidosDoMenorPrecoUmPorFornecedorOuNenhum)
{
    TCotacao c = quatroProdutos();
    c.nrCotacao = 7;
    c.fornecedores[0].nmPessoa = QStringLiteral("ALFA");
    c.fornecedores[1].nmPessoa = QStringLiteral("BETA");
    c.fornecedores[2].nmPessoa = QStringLiteral("GAMA");
    c.produtos[0].precos = {{10, 0}, {9, 0}, {9.5, 0}}; // B
    c.produtos[1].precos = {{5, 10}, {5.4, 0}, {0, 0}}; // B (5,40 < 5,50)
    c.produtos[2].precos = {{3, 0}, {4, 0}, {0, 0}};    // A
    // product 4 has no offer: no line, no item
    const TResultadoCotacao r = calculaResultado(c);
    ASSERT_EQ(r.paginas[0].size(), 3);
    EXPECT_EQ(TResultadoCotacao::cotados(r.paginas[1]), 3);
    EXPECT_EQ(TResultadoCotacao::cotados(r.paginas[2]), 1);

    insere(QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), 123}, {QStringLiteral("dsFlag"), QStringLiteral("N")}});
    const QList<int> numeros = geraPedidosCotacao(db(), c.nrCotacao, r.paginas[0], 3);
    EXPECT_EQ(numeros, (QList<int>{124, 125}));
    EXPECT_EQ(mensagemPedidosGerados(numeros),
              QStringLiteral("Pedido de compra gerado com sucesso! Os pedidos gerados são os de número: #000124#000125"));
    EXPECT_EQ(conta(QStringLiteral("SELECT cdPessoa_1 FROM PedidoCompra WHERE nrLancto = 124")), 41);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = 124")), 2);
    EXPECT_DOUBLE_EQ(zv::db::escalar(db(), QStringLiteral("SELECT vlUnitario FROM ItePedComp WHERE nrLancto = 125")).toDouble(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '6' AND dsLancamento = '125'")), 1);

    // Two lines claiming the same page row make the work table refuse the second.
    QList<TLinhaResultado> falha = r.paginas[0];
    const int pedidos = conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra"));
    const int eventos = conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos"));
    EXPECT_THROW(geraPedidosCotacao(db(), c.nrCotacao, falha << falha, 3), std::exception);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra")), pedidos);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), eventos);
}

// The collection sheet goes out; the supplier types prices in F and IPI in E, keeps fewer rows or
// reorders them; the import lands each price on its product by code and the next save keeps all
// four products.
TEST_F(Cotacao, PlanilhaDoFornecedorVoltaPeloCodigo)
{
    QTemporaryDir pasta;
    TCotacao c = quatroProdutos();
    c.nrCotacao = TDAOCotacao::salva(db(), c, 3);
    c.carregada = TDAOCotacao::carrega(db(), c.nrCotacao)->carregada;
    const QString coleta = pasta.filePath(QStringLiteral("coleta.xlsx"));
    exportaColeta(db(), coleta, {QStringLiteral("LOJA"), QStringLiteral("RUA A"), c.nrCotacao}, c, true);
    {
        const zv::planilha::LeitorXlsx l(coleta);
        EXPECT_EQ(l.texto(3, 1), QStringLiteral("Cotação N° => 000001"));
        EXPECT_EQ(l.texto(4, 5), QStringLiteral("IPI"));
        EXPECT_EQ(l.texto(4, 6), QStringLiteral("PRECO"));
        EXPECT_EQ(l.texto(6, 3), QStringLiteral("BOLO"));
        EXPECT_EQ(l.texto(6, 7), QStringLiteral("CX12"));
    }
    // Returned with three rows, reordered, prices as numbers or typed texts, and one unknown code.
    const QString volta = pasta.filePath(QStringLiteral("volta.xlsx"));
    {
        zv::planilha::EscritorXlsx x(volta);
        const struct {
            int codigo;
            QVariant ipi, preco;
        } linhas[] = {{4, 0.0, 7.25}, {2, QStringLiteral("5"), QStringLiteral("3,50")}, {99, 0.0, 1.0}, {1, 10.0, 12.0}};
        int l = 5;
        for (const auto& r : linhas) {
            x.escreve(l, 1, r.codigo);
            x.escreve(l, 5, r.ipi);
            x.escreve(l, 6, r.preco);
            ++l;
        }
        x.fecha();
    }
    const TImportacaoPrecos imp = importaPrecos(volta, c, 1);
    EXPECT_EQ(imp.atualizados, 3);
    EXPECT_EQ(imp.desconhecidos, QList<int>{99});
    TDAOCotacao::salva(db(), c, 3);
    const std::optional<TCotacao> lida = TDAOCotacao::carrega(db(), c.nrCotacao);
    ASSERT_TRUE(lida);
    ASSERT_EQ(lida->produtos.size(), 4);
    const double esperado[][2] = {{12, 10}, {3.5, 5}, {0, 0}, {7.25, 0}}; // ARROZ, BOLO, CAFE, DOCE
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(lida->produtos[i].preco(1).vlPreco, esperado[i][0]) << i;
        EXPECT_DOUBLE_EQ(lida->produtos[i].preco(1).nrIPI, esperado[i][1]) << i;
        EXPECT_DOUBLE_EQ(lida->produtos[i].preco(0).vlPreco, 0) << i;
    }
    TCotacao semFornecedor = quatroProdutos();
    EXPECT_THROW(importaPrecos(volta, semFornecedor, 3), zv::Erro);
}

class PesquisaConcorrente : public Cotacao {
protected:
    void SetUp() override
    {
        Cotacao::SetUp();
        for (int cd : {10, 20, 30})
            insere(QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), cd}, {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA %1").arg(cd)}});
    }
    static TPesquisaPreco pesquisa(std::initializer_list<int> concorrentes)
    {
        TPesquisaPreco p;
        p.cdUsuario = 3;
        p.dtCadastro = QDate(2026, 3, 16);
        for (int cd : concorrentes) {
            TConcorrente c;
            c.cdConcorrente = cd;
            p.concorrentes << c;
        }
        for (int prod : {1, 2}) {
            TPesquisaPreco::Produto x;
            x.cdProduto = prod;
            for (int cd : concorrentes)
                x.precos << zv::Currency::deDouble(cd + prod / 100.0);
            p.produtos << x;
        }
        return p;
    }
};

// Competitors added as 30, 10, 20 load as A = 10, B = 20, C = 30, each price in its product's row;
// a loaded survey saved again replaces its own rows only.
TEST_F(PesquisaConcorrente, CarregaConcorrentesPeloCodigoESubstituiSoAPropria)
{
    const int primeira = TDAOPrecoConcorrente::salva(db(), pesquisa({30, 10, 20}));
    const int segunda = TDAOPrecoConcorrente::salva(db(), pesquisa({10}));
    EXPECT_EQ(primeira, 1);
    EXPECT_EQ(segunda, 2);
    std::optional<TPesquisaPreco> p = TDAOPrecoConcorrente::carrega(db(), primeira);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->concorrentes.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const int cd = 10 * (k + 1);
        EXPECT_EQ(p->concorrentes[k].cdConcorrente, cd);
        EXPECT_EQ(p->concorrentes[k].nmConcorrente, QStringLiteral("LOJA %1").arg(cd));
        EXPECT_EQ(p->produtos[1].preco(k), zv::Currency::deDouble(cd + 0.02)) << k;
    }
    p->concorrentes.removeLast();
    EXPECT_EQ(TDAOPrecoConcorrente::salva(db(), *p), primeira);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePrecoConcorrente WHERE id_PrecoConcorrente = 1")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePrecoConcorrente WHERE id_PrecoConcorrente = 2")), 2);
    TDAOPrecoConcorrente::exclui(db(), primeira, 3);
    EXPECT_FALSE(TDAOPrecoConcorrente::cotacaoExiste(db(), primeira));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ConcorrentesCotacao")), 1);
    EXPECT_EQ(TDAOPrecoConcorrente::ultimoLancamento(db()), 3);
}

// Two workstations saving new surveys at once keep both.
TEST_F(PesquisaConcorrente, DuasEstacoesGravamPesquisasNovasSemPerder)
{
    QStringList erros;
    const QList<int> numeros = duasEstacoes(stringConexao(), [](const QSqlDatabase& c) { return TDAOPrecoConcorrente::salva(c, pesquisa({10, 20})); }, erros);
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(numeros, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePrecoConcorrente")), 8 * 4);
}

// A quotation's quantities are optional ("0,00"): "&G Pedido" still writes one open order per winning
// supplier, its items without a quantity for the buyer to complete (it used to refuse the whole
// generation: "Quantidade (item 1)").
TEST_F(Cotacao, PedidosDeCotacaoSemQuantidadeFicamAbertos)
{
    TCotacao c = quatroProdutos();
    c.nrCotacao = 7;
    for (TProdutoCotacao& p : c.produtos)
        p.nrQtd = 0;
    c.produtos[0].precos = {{10, 0}, {9, 0}, {9.5, 0}}; // B
    c.produtos[1].precos = {{3, 0}, {0, 0}, {0, 0}};    // A
    const QList<int> numeros = geraPedidosCotacao(db(), c.nrCotacao, calculaResultado(c).paginas[0], 3);
    EXPECT_EQ(numeros, (QList<int>{1, 2}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra WHERE dsFlag = 'N'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrQtd = 0")), 2);
}

// The lost-sales and minimum-stock list of the product selection is in name order as the other
// lists are, case and accents folded (it used to put lower case and accented names last).
TEST_F(Cotacao, SelecaoPerdidasEMinimoEmOrdemDeNome)
{
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 5}, {QStringLiteral("nmProduto"), QStringLiteral("ÁGUA")},
                                       {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 6}, {QStringLiteral("nmProduto"), QStringLiteral("abacate")},
                                       {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    QStringList nomes;
    for (const TProdutoSelecao& p : perdidasEMinimo(db(), FiltroSelecao::Nenhum, 0, QDate(2026, 3, 1), QDate(2026, 3, 16)))
        nomes << p.nmProduto;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("abacate"), QStringLiteral("ÁGUA"), QStringLiteral("ARROZ"), QStringLiteral("BOLO"),
                                  QStringLiteral("CAFE"), QStringLiteral("DOCE")}));
}

// "Pesquisar por referência" finds a reference that begins with the text typed in another case or
// without its accents.
TEST_F(Cotacao, SelecaoAchaReferenciaEmOutraCaixa)
{
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 7}, {QStringLiteral("nmProduto"), QStringLiteral("CHAPA")},
                                       {QStringLiteral("dsReferencia"), QStringLiteral("AÇO-10")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    EXPECT_EQ(produtoPorReferencia(db(), QStringLiteral("aco")), 7);
    EXPECT_EQ(produtoPorReferencia(db(), QStringLiteral("r3")), 3);
    EXPECT_EQ(produtoPorReferencia(db(), QStringLiteral("X")), 0);
}

// The result print holds the widest values of its columns whole: a 20-letter reference, 40-letter
// product and manufacturer names (the manufacturer's used to be cut at about 23 letters), a price
// and a total in the millions and a quantity of three decimals.
TEST_F(Cotacao, ResultadoImpressoComColunasInteiras)
{
    insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 60}, {QStringLiteral("nmPessoa"), QStringLiteral("MAMAO MORANGO DISTRIBUIDORA DE ALIMENTOS")},
                                      {QStringLiteral("Ser"), QStringLiteral("F")}});
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 123456}, {QStringLiteral("nmProduto"), QStringLiteral("MOLHO DE TOMATE MAMMA MIA DOMINGO 340GRM")},
                                       {QStringLiteral("dsReferencia"), QStringLiteral("REF-ABC-1234567890XY")}, {QStringLiteral("cdPessoa_1"), 60},
                                       {QStringLiteral("vlCompra"), 1234567.89}, {QStringLiteral("nrIPI"), 18.5}});
    TLinhaResultado l;
    l.linha = 1;
    l.cdProduto = 123456;
    l.dsReferencia = QStringLiteral("REF-ABC-1234567890XY");
    l.nmProduto = QStringLiteral("MOLHO DE TOMATE MAMMA MIA DOMINGO 340GRM");
    l.nrQtd = 12.375;
    l.fornecedor = 0;
    l.cdFornecedor = 40;
    l.nmFornecedor = QStringLiteral("ALFA");
    l.vlPreco = 1234567.89;
    l.nrIPI = 18.5;
    l.nrICMS = 18;
    TFrmRel_Cotacao r;
    r.preenche(QStringLiteral("Coleta do 1º menor Preço"), 1, {l}, false, true);
    const auto m = r.QRMdRel.monta();
    EXPECT_TRUE(m->textos().contains(QStringLiteral("MAMAO MORANGO DISTRIBUIDORA DE ALIMENTOS")));
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList());
}

} // namespace
