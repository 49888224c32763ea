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


// The observation at its longest (350 characters) prints whole on the products' sheet, the
// signature lines below it rather than over it.
TEST(FolhasDeCarga, ObservacaoLongaNaoCobreAsAssinaturas)
{
    const QList<TLinhaCargaProduto> produtos = {{QStringLiteral("ARACAJU"), 1, QStringLiteral("AGUA"), QStringLiteral("UN"), {}, 2, 3}};
    QString obs = QStringLiteral("Obs:");
    while (obs.size() < 350)
        obs += QStringLiteral(" ENTREGAR PELA MANHA NO PORTAO DOS FUNDOS");
    obs = obs.left(350);
    const auto modelo = folhaProdutos(produtos, {QStringLiteral("000010")}, QStringLiteral("6,00"), obs, true)->monta();
    EXPECT_EQ(zv::teste::textosSobrepostos(*modelo), QStringList{});
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*modelo))
        ADD_FAILURE() << c.descricao().toStdString();
}
