#include "TesteClientes.h"
#include "people/clientes/RelCliente.h"
#include "SobreposicaoTextos.h"

#include "frame/forms/GrupoOpcoes.h"

#include <QDateEdit>

using namespace zv::teste;
using zv::cadastros::CampoFiltroCliente;
using zv::cadastros::FiltroClientes;

namespace {

// Three customers in two districts: a natural person with three phones and a seller, a company,
// and an inactive wholesale customer.
class RelatorioClientes : public TesteClientes {
protected:
    void SetUp() override
    {
        TesteClientes::SetUp();
        cliente(1, QStringLiteral("Maria da Silva"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        fisica(1, QStringLiteral("11144477735"), QStringLiteral("Mari"), QDate(1980, 1, 15));
        sql(QStringLiteral("UPDATE P_Fisica SET dsIdentidade = '22.333.444-5' WHERE cdPessoa = 1"));
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'maria@exemplo.com.br' WHERE cdPessoa = 1"));
        telefone(1, 1, QStringLiteral("1111-1111"), QStringLiteral("10"));
        telefone(2, 1, QStringLiteral("2222-2222"));
        telefone(3, 1, QStringLiteral("3333-3333"));
        cliente(2, QStringLiteral("Comércio Ávila Ltda"), QStringLiteral("J"), 120, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
        juridica(2, QStringLiteral("11222333000181"), QStringLiteral("Avila Comercio de Tintas"), QStringLiteral("Rui"));
        sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '110042490114' WHERE cdPessoa = 2"));
        sql(QStringLiteral("UPDATE Endereco SET dsBairro = 'Jardim Paulista' WHERE cdPessoa = 2"));
        cliente(3, QStringLiteral("Bruno Atacadista"), QStringLiteral("F"), 1, QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
                QStringLiteral("N"));
        sql(QStringLiteral("UPDATE Cliente SET dsAtacado = 'S' WHERE cdPessoa = 3"));
    }
    void filtra(TFrmCdCliente* t, CampoFiltroCliente campo, const QString& texto)
    {
        t->CmbConsulta->setCurrentIndex(int(campo));
        t->CmbConsultaClick();
        t->edtConsulta->setText(texto);
        processa();
    }
};

} // namespace

// The report lists what the list shows, grouped under each district when the list is filtered by
// district, two lines per customer with two of the phones, the documents and the seller.
TEST_F(RelatorioClientes, ListaAgrupadaPorBairroComTelefonesDocumentosEVendedor)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    filtra(t, CampoFiltroCliente::Bairro, QStringLiteral("%"));
    auto modelo = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->titulo, QStringLiteral("Relatório de Clientes"));
    EXPECT_TRUE(modelo->paisagem);
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRGrupoBairro")), (QStringList{"Bairro: Centro", "Bairro: Jardim Paulista"}));
    const QStringList textos = modelo->textos();
    for (const char* esperado : {"Bairro contendo: %", "Físicos e Jurídicos", "Maria da Silva", "Rua A, 10", "1111-1111 / 2222-2222",
                                 "maria@exemplo.com.br", "SAO PAULO/SP", "11144477735", "22.333.444-5", "Ana Vendedora",
                                 "Avila Comercio de Tintas", "11222333000181", "110042490114", "Beto Vendedor"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("3333-3333")));
    // Centro holds Maria and Bruno, Jardim Paulista the company.
    EXPECT_LT(textos.indexOf(QStringLiteral("Bruno Atacadista")), textos.indexOf(QStringLiteral("Bairro: Jardim Paulista")));
    EXPECT_GT(textos.indexOf(QStringLiteral("Comércio Ávila Ltda")), textos.indexOf(QStringLiteral("Bairro: Jardim Paulista")));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprListados")), QStringList{"3"});

    // Another filter: no groups, only the rows the list shows, the subtitle follows the radios.
    filtra(t, CampoFiltroCliente::Nome, QStringLiteral("b"));
    t->RGAtvInatv->setItemIndex(2);
    t->RGTipoCliente->setItemIndex(1);
    t->RgPessoa->setItemIndex(1);
    modelo = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_nome.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_TRUE(modelo->textosDe(QStringLiteral("QRGrupoBairro")).isEmpty());
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCliente")), QStringList{"Bruno Atacadista"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QrLblAtivo")), QStringList{"Inativos - Atacado - Físicos  "});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRLabel1")), QStringList{"Nome contendo: b"});
}

// The subtitle repeats the list's filters.
TEST(RelatorioClientesSubtitulo, RepeteOsFiltrosDaLista)
{
    using F = CampoFiltroCliente;
    struct Caso {
        F campo;
        const char* texto;
        bool tipo, restricao;
        const char* esperado;
    } casos[] = {
        {F::DataNascimento, "", false, false, " Nascidos de: 01/02/2024 e 29/02/2024"},
        {F::DataCadastro, "", false, false, " Cadastrados entre: 01/02/2024 a 29/02/2024"},
        {F::MesNascimento, "03", false, false, " Aniversariantes do mês: MARÇO"},
        {F::TabelaPreco, "varejo", false, false, " "},
        {F::Cidade, "camp", false, false, "Cidade contendo: camp"},
        {F::Nome, "ma", true, true, "Nome contendo: ma    Tipo Cliente: Atacado Clientes com Restrição"},
    };
    for (const Caso& c : casos) {
        FiltroClientes f;
        f.campo = int(c.campo);
        f.texto = QString::fromUtf8(c.texto);
        f.inicio = QDate(2024, 2, 1);
        f.fim = QDate(2024, 2, 29);
        if (c.tipo)
            f.tipoCliente = 2;
        f.restricao = c.restricao;
        EXPECT_EQ(TFrmRelCliente::textoFiltro(f, QStringLiteral("Atacado")), QString::fromUtf8(c.esperado)) << c.esperado;
    }

    struct Situacao {
        int situacao, atacado, pessoa;
        const char* esperado;
    } situacoes[] = {
        {0, 0, 0, "Físicos e Jurídicos"},
        {1, 2, 2, "Ativos - Varejo - Jurídicos "},
        {2, 0, 1, "Inativos - Físicos  "},
    };
    for (const Situacao& s : situacoes) {
        FiltroClientes f;
        f.situacao = s.situacao;
        f.atacado = s.atacado;
        f.pessoa = s.pessoa;
        EXPECT_EQ(TFrmRelCliente::textoSituacao(f), QString::fromUtf8(s.esperado));
    }
}

// The print asks for the print right first; outside the list page a store without contracts
// prints nothing.
// The longest values print whole: a name filling its column in capitals, a long company name,
// e-mail, city and seller wrap inside their columns, nothing cut or laid over another text.
TEST_F(RelatorioClientes, ValoresLongosImpressosInteiros)
{
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :n, dsEmail = :e WHERE cdPessoa = 2"),
        {{"n", QStringLiteral("WWWMMM COMÉRCIO ATACADISTA DE TINTAS LTD")},
         {"e", QStringLiteral("financeiro.contasapagar@supermercadosboavista.com.br")}});
    sql(QStringLiteral("UPDATE P_Juridica SET nmRazao = :r WHERE cdPessoa = 2"),
        {{"r", QStringLiteral("AVILA COMERCIO ATACADISTA DE TINTAS E VERNIZES DO INTERIOR PAULISTA LTDA")}});
    sql(QStringLiteral("UPDATE Endereco SET dsCidade = 'SAO JOSE DO RIO PARDO DAS MONTANHAS' WHERE cdPessoa = 2"));
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = 'BETO VENDEDOR DE ATACADO DO INTERIOR' WHERE cdPessoa = 120"));
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    filtra(t, CampoFiltroCliente::Nome, QStringLiteral("%"));
    auto modelo = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_longos.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(zv::teste::textosCortados(*modelo), QStringList());
    for (int p = 0; p < modelo->quantidadePaginas(); ++p)
        EXPECT_EQ(zv::teste::textosSobrepostos(*modelo, p), QStringList()) << p;
}

TEST_F(RelatorioClientes, DireitoDeImprimirEPaginaDeDados)
{
    TFrmCdCliente* t = abreClientes(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    EXPECT_EQ(previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("clientes_relatorio_negado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
    fecha(QStringLiteral("MiClientes"));

    t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    mensagens().limpa();
    EXPECT_EQ(previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("clientes_relatorio_dados.png")), nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}
