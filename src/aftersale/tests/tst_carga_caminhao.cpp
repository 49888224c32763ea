#include "aftersale/carga/CargaCaminhao.h"
#include "aftersale/carga/RelCarga.h"
#include "aftersale/entregas/DAOEntrega.h"

#include "LojaTeste.h"
#include "SobreposicaoTextos.h"

#include "frame/session/EstadoLogin.h"
#include "platform/report/Modelo.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Verificacao.h"

using namespace zv::posvenda;

// Sales of 16/03/2026: 000010 of customer 300 (product 1 ×4 on shelf "A1", product 3 ×1 on shelf
// "B'2") without a seller, 000011 of customer 301 (product 4 ×2) by seller 400; customer 301's
// order 000010 (kind F) shares the first's number; 000012 is a cancelled order.
class CargaCaminhao : public LojaTeste {
protected:
    const QDate dia{2026, 3, 16};

    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        const QVariant N = QStringLiteral("N");
        lancamento(QStringLiteral("000010"), 300, QStringLiteral("E"), dia, {{1, 4, 2}, {3, 1, 10}},
                   {{QStringLiteral("vlValor"), 18}, {QStringLiteral("cdImpresso"), N}});
        lancamento(QStringLiteral("000011"), 301, QStringLiteral("E"), dia, {{4, 2, 7}},
                   {{QStringLiteral("vlValor"), 14}, {QStringLiteral("cdComissao"), 400}});
        lancamento(QStringLiteral("000010"), 301, QStringLiteral("F"), dia, {{4, 1, 7}}, {{QStringLiteral("vlValor"), 7}});
        lancamento(QStringLiteral("000012"), 301, QStringLiteral("F"), dia, {{4, 1, 7}},
                   {{QStringLiteral("vlValor"), 7}, {QStringLiteral("dsCancelado"), QStringLiteral("S")}});
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nrPeso = 1.5"));
        insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("000010")}, {QStringLiteral("cdPessoa"), 300},
                                           {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QStringLiteral("1")},
                                           {QStringLiteral("nrParcelas"), 1}, {QStringLiteral("vlValor"), 18},
                                           {QStringLiteral("dtVencimento"), QDate(2026, 4, 16)}});
        insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("000011")}, {QStringLiteral("cdPessoa"), 301},
                                           {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QStringLiteral("1")},
                                           {QStringLiteral("nrParcelas"), 1}, {QStringLiteral("vlValor"), 14},
                                           {QStringLiteral("dtVencimento"), QDate(2026, 4, 16)}});
    }
    TFiltroCarga filtro()
    {
        TFiltroCarga f;
        f.de = dia;
        f.ate = dia;
        return f;
    }
    QStringList chaves(const QList<TDocumentoCarga>& docs)
    {
        QStringList r;
        for (const auto& d : docs)
            r << QStringLiteral("%1/%2/%3").arg(d.chave.dsLancamento).arg(d.chave.cdPessoa).arg(d.chave.dsStatus);
        return r;
    }
    QString impresso(const char* numero, int pessoa, const char* tipo)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT COALESCE(cdImpresso, '') FROM Lancto WHERE dsLancamento = :l AND "
                                                    "cdPessoa = :p AND dsStatus = :s"),
                               {{"l", QString::fromLatin1(numero)}, {"p", pessoa}, {"s", QString::fromLatin1(tipo)}})
            .toString();
    }
};

// A load of the two sales: both sheets list them (the sale without a seller too), the confirmation
// flags exactly those two launches, and with "Não impressas" they leave the list.
TEST_F(CargaCaminhao, CargaDeDuasVendasImprimeAsFolhasEMarcaSoElas)
{
    TFiltroCarga f = filtro();
    const auto lista = TCargaCaminhao::lista(db(), f);
    EXPECT_EQ(chaves(lista), (QStringList{QStringLiteral("000010/300/E"), QStringLiteral("000010/301/F"), QStringLiteral("000011/301/E")}));
    const QStringList numeros{QStringLiteral("000010"), QStringLiteral("000011")};

    // Product 1: 4 sold, 1 already delivered.
    TDAOEntrega::salva(db(), {QStringLiteral("000010"), 300, QStringLiteral("E")}, {},
                       {{QDateTime(dia, QTime()), 400, 1, QStringLiteral("AGUA"), 1, false, true}}, dia, 400, {});
    QStringList produtos;
    for (const auto& l : TCargaCaminhao::produtos(db(), numeros, f, false))
        produtos << QStringLiteral("%1:%2").arg(l.cdProduto).arg(l.entregar);
    EXPECT_EQ(produtos, (QStringList{QStringLiteral("1:3"), QStringLiteral("3:1"), QStringLiteral("4:3")}));

    QStringList clientes;
    for (const auto& l : TCargaCaminhao::clientes(db(), numeros, f))
        clientes << QStringLiteral("%1/%2:%3:%4").arg(l.dsLancamento).arg(l.cdPessoa).arg(l.valor.formata()).arg(l.vendedor);
    EXPECT_EQ(clientes, (QStringList{QStringLiteral("000010/300:18,00:"), QStringLiteral("000011/301:14,00:JOSE VENDEDOR")}));

    EXPECT_EQ(TCargaCaminhao::confirma(db(), {lista[0].chave, lista[2].chave}), 2);
    EXPECT_EQ(impresso("000010", 300, "E"), QStringLiteral("S"));
    EXPECT_EQ(impresso("000011", 301, "E"), QStringLiteral("S"));
    EXPECT_EQ(impresso("000010", 301, "F"), QString());
    EXPECT_EQ(chaves(TCargaCaminhao::lista(db(), f)), QStringList{QStringLiteral("000010/301/F")});
}

// A city typed in two ways by two customers ("CAMPINAS", "Campinas") prints as two whole groups on
// both sheets: the lines of one spelling never interleave with the other's, so each city header
// prints once, over all its lines.
TEST_F(CargaCaminhao, CidadeEscritaDeDoisJeitosNaoSeIntercalaNasFolhas)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Endereco SET dsCidade = 'Campinas' WHERE cdPessoa = 301"));
    lancamento(QStringLiteral("000013"), 301, QStringLiteral("E"), dia, {{2, 1, 5}}, {{QStringLiteral("vlValor"), 5}});
    lancamento(QStringLiteral("000014"), 300, QStringLiteral("E"), dia, {{4, 1, 7}}, {{QStringLiteral("vlValor"), 7}});
    for (const auto& [numero, pessoa] : {std::pair{"000013", 301}, std::pair{"000014", 300}})
        insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), pessoa},
                                           {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QStringLiteral("1")},
                                           {QStringLiteral("nrParcelas"), 1}, {QStringLiteral("vlValor"), 5},
                                           {QStringLiteral("dtVencimento"), QDate(2026, 4, 16)}});
    const QStringList numeros{QStringLiteral("000010"), QStringLiteral("000011"), QStringLiteral("000013"), QStringLiteral("000014")};
    // The city headers a sheet prints: a new one at each change of city down its lines.
    const auto cabecalhos = [](const QStringList& cidades) {
        QStringList r;
        for (const QString& c : cidades)
            if (r.isEmpty() || r.last() != c)
                r << c;
        return r;
    };
    QStringList produtos, clientes;
    for (const auto& l : TCargaCaminhao::produtos(db(), numeros, filtro(), true))
        produtos << l.cidade;
    for (const auto& l : TCargaCaminhao::clientes(db(), numeros, filtro()))
        clientes << l.cidade;
    EXPECT_EQ(cabecalhos(produtos), (QStringList{QStringLiteral("CAMPINAS"), QStringLiteral("Campinas")})) << produtos.join(u',').toStdString();
    EXPECT_EQ(cabecalhos(clientes), (QStringList{QStringLiteral("CAMPINAS"), QStringLiteral("Campinas")})) << clientes.join(u',').toStdString();
}

// Cancelled documents are never listed, whichever boxes are ticked; shelf and address texts with
// quotes are bound, not pasted.
TEST_F(CargaCaminhao, CanceladosNuncaListadosETextosLigados)
{
    const struct {
        bool pedidos, outras;
    } casos[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (const auto& caso : casos) {
        TFiltroCarga f = filtro();
        f.somentePedidos = caso.pedidos;
        f.outrasSaidas = caso.outras;
        f.impressos = TFiltroCarga::Impressos::Ambos;
        EXPECT_FALSE(chaves(TCargaCaminhao::lista(db(), f)).join(QLatin1Char(' ')).contains(QStringLiteral("000012")))
            << caso.pedidos << caso.outras;
    }
    TFiltroCarga f = filtro();
    f.prateleiras = QStringList{QStringLiteral("B'2")};
    const auto lista = TCargaCaminhao::lista(db(), f);
    ASSERT_EQ(chaves(lista), QStringList{QStringLiteral("000010/300/E")});
    EXPECT_DOUBLE_EQ(lista[0].peso, 1.5);
    f.prateleiras.reset();
    f.endereco = TFiltroCarga::Endereco::Bairro;
    f.bairro = QStringLiteral("X' OR '1'='1");
    EXPECT_TRUE(TCargaCaminhao::lista(db(), f).isEmpty());
}

// A document with two carrier rows weighs what its items weigh, once: 000011's 2 × 1,5 kg is 3 kg
// with no route chosen and under the route with one of its carriers.
TEST_F(CargaCaminhao, DuasTransportadorasNaoDobramOPeso)
{
    for (int transportadora : {10, 11})
        insere(QStringLiteral("IteTransportadora"), {{QStringLiteral("dsLancamento"), QStringLiteral("000011")}, {QStringLiteral("cdPessoa"), 301},
                                                     {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdCodigo"), transportadora}});
    const auto lista = TCargaCaminhao::lista(db(), filtro());
    bool achou = false;
    for (const auto& d : lista)
        if (d.chave.dsLancamento == QStringLiteral("000011")) {
            achou = true;
            EXPECT_DOUBLE_EQ(d.peso, 3);
        }
    EXPECT_TRUE(achou);
}

// Both load sheets print a header per city over its lines; the products' sheet grouped by
// product prints none.
TEST(FolhasDeCarga, CabecalhoPorCidade)
{
    const QList<TLinhaCargaProduto> produtos = {{QStringLiteral("ARACAJU"), 1, QStringLiteral("AGUA"), QStringLiteral("UN"), {}, 2, 3},
                                               {QStringLiteral("ARACAJU"), 2, QStringLiteral("GAS"), QStringLiteral("UN"), {}, 1, 1},
                                               {QStringLiteral("LAGARTO"), 1, QStringLiteral("AGUA"), QStringLiteral("UN"), {}, 2, 2}};
    const QStringList numeros{QStringLiteral("000010")};
    struct Caso {
        bool porCidade;
        QStringList cidades;
    };
    for (const Caso& c : {Caso{true, {QStringLiteral("ARACAJU"), QStringLiteral("LAGARTO")}}, Caso{false, {}}}) {
        SCOPED_TRACE(c.porCidade);
        const auto modelo = folhaProdutos(produtos, numeros, QStringLiteral("10,00"), QStringLiteral("Obs:"), c.porCidade)->monta();
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCidade")), c.cidades);
        EXPECT_TRUE(modelo->textos().contains(QStringLiteral("GAS")));
    }
    TLinhaCargaCliente a;
    a.cidade = QStringLiteral("ARACAJU");
    a.dsLancamento = QStringLiteral("000010");
    a.cliente = QStringLiteral("CLIENTE UM");
    TLinhaCargaCliente b = a;
    b.dsLancamento = QStringLiteral("000011");
    TLinhaCargaCliente d = a;
    d.cidade = QStringLiteral("LAGARTO");
    const auto clientes = folhaClientes({a, b, d})->monta();
    EXPECT_EQ(clientes->textosDe(QStringLiteral("QRDBCidade")), (QStringList{QStringLiteral("ARACAJU"), QStringLiteral("LAGARTO")}));
}

// "Entregar" prints every decimal the quantity has, at least the configured ones: 2,125 kg to
// deliver is not 2,13 on a sheet the driver loads by.
TEST(FolhasDeCarga, EntregarComTodasAsCasas)
{
    const int antes = EstadoLogin().CasasQtd;
    EstadoLogin().CasasQtd = 2;
    const QList<TLinhaCargaProduto> produtos = {{QStringLiteral("ARACAJU"), 1, QStringLiteral("AGUA"), QStringLiteral("KG"), {}, 2, 2.125},
                                               {QStringLiteral("ARACAJU"), 2, QStringLiteral("GAS"), QStringLiteral("UN"), {}, 1, 3}};
    const QStringList textos =
        folhaProdutos(produtos, {QStringLiteral("000010")}, QStringLiteral("5,13"), QStringLiteral("Obs:"), false)->monta()->textos();
    EstadoLogin().CasasQtd = antes;
    EXPECT_TRUE(textos.contains(QStringLiteral("2,125"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("3,00")));
    EXPECT_FALSE(textos.contains(QStringLiteral("2,13")));
}

// "Valor Total:" adds the values as their lines print them: 10,005 and 1,005 print 10,01 and 1,01
// and total 11,02.
TEST(FolhasDeCarga, TotalDosClientesSomaAsLinhasImpressas)
{
    TLinhaCargaCliente a;
    a.cidade = QStringLiteral("ARACAJU");
    a.dsLancamento = QStringLiteral("000010");
    a.valor = zv::Currency::deTexto(QStringLiteral("10,005"));
    TLinhaCargaCliente b = a;
    b.dsLancamento = QStringLiteral("000011");
    b.valor = zv::Currency::deTexto(QStringLiteral("1,005"));
    const QStringList textos = folhaClientes({a, b})->monta()->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("10,01"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Valor Total: 11,02"))) << textos.join(QLatin1Char('|')).toStdString();
}

// The customers' sheet prints a 40-character customer and seller name whole: the seller's column
// is narrow, so a long name wraps inside it rather than losing its end.
TEST(FolhasDeCarga, NomesLongosInteirosNaFolhaDeClientes)
{
    TLinhaCargaCliente l;
    l.cidade = QStringLiteral("ARACAJU");
    l.dsLancamento = QStringLiteral("1234567890");
    l.cliente = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA SILV");
    l.cdPessoa = 2147483647;
    l.vendedor = QStringLiteral("JOSÉ ROBERTO DE ALBUQUERQUE CAVALCANTI F");
    l.valor = zv::Currency::deTexto(QStringLiteral("12345678,91"));
    l.vencimento = l.emissao = QDate(2026, 12, 28);
    l.nrParcelas = 12;
    const auto modelo = folhaClientes({l, l})->monta();
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*modelo))
        ADD_FAILURE() << c.descricao().toStdString();
}

// The products' sheet prints its longest values whole and apart: a 40-character product, a
// 20-character shelf, weights in the millions, twenty ticked documents of 10 characters (14 to a
// line) and an observation of the 350 characters the screen takes, above the signature lines.
TEST(FolhasDeCarga, FolhaDeProdutosComOsMaioresValoresInteira)
{
    TLinhaCargaProduto l;
    l.cidade = QStringLiteral("SANTA MARIA DA BOA VISTA DO NORTE SULINO");
    l.cdProduto = 9999999;
    l.nmProduto = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M12 X 150MM R");
    l.dsUnidade = QStringLiteral("KGBRUT");
    l.dsPrateleira = QStringLiteral("CORREDOR 12 PRAT 345");
    l.nrPeso = 999.999;
    l.entregar = 12345.678;
    QStringList numeros;
    for (int i = 0; i < 20; ++i)
        numeros << QStringLiteral("98765432%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString obs = QStringLiteral("Obs: ") + QStringLiteral("ENTREGAR NO PORTAO DOS FUNDOS APOS AS QUATORZE HORAS ").repeated(7).left(345);
    const auto modelo = folhaProdutos({l, l}, numeros, QStringLiteral("1.234.567,89"), obs, true)->monta();
    for (const QString& c : zv::teste::textosCortados(*modelo))
        ADD_FAILURE() << "cortado: " << c.toStdString();
    for (const QString& c : zv::teste::textosSobrepostos(*modelo))
        ADD_FAILURE() << "sobreposto: " << c.toStdString();
}
