#include "TesteFornecedores.h"

#include "platform/report/Modelo.h"

#include <QHeaderView>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTableView>

using namespace zv::teste;
using CampoFornecedor = zv::cadastros::CampoFiltroFornecedor;

namespace {

// Three listed suppliers: a legal maker with two phones, an inactive natural supplier and a legal
// supplier whose name holds a "%"; one supplier without an address and a customer, never listed.
class ListaFornecedores : public TesteFornecedores {
protected:
    void SetUp() override
    {
        TesteFornecedores::SetUp();
        fornecedor(1, QStringLiteral("Ávila Ferragens"), QStringLiteral("J"), true, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        juridica(1, QStringLiteral("11222333000181"), QStringLiteral("Avila Ferragens Ltda"), QStringLiteral("Rita"));
        telefone(1, 1, QStringLiteral("1111-0001"));
        telefone(2, 1, QStringLiteral("1111-0002"));
        telefone(3, 1, QStringLiteral("3333-0003"));
        fornecedor(2, QStringLiteral("Bruno Silva"), QStringLiteral("F"), false, QStringLiteral("CAMPINAS"), QStringLiteral("SP"),
                   QStringLiteral("N"));
        fisica(2, QStringLiteral("11144477735"), {}, QDate(1970, 5, 1));
        sql(QStringLiteral("UPDATE Endereco SET dsBairro = 'Vila Nova' WHERE cdPessoa = 2"));
        fornecedor(3, QStringLiteral("Casa 100% Tintas"), QStringLiteral("J"), false, QStringLiteral("ARARAQUARA"), QStringLiteral("SP"));
        juridica(3, QStringLiteral("44555666000199"), QStringLiteral("Casa Tintas SA"), {});
        fornecedor(4, QStringLiteral("Aaa Sem Endereco"), QStringLiteral("J"), false, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        sql(QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = 4"));
        cliente(5, QStringLiteral("Abel Cliente"), QStringLiteral("J"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
    }
};

} // namespace

// The filters of the list page, each from the screen's start ("Nome", "%", every radio on "Todos").
TEST_F(ListaFornecedores, FiltraPorCampoTextoPessoaTipoESituacao)
{
    struct Caso {
        const char* nome;
        CampoFornecedor campo;
        const char* texto;
        int pessoa, tipo, situacao;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"abertura: todos por nome", CampoFornecedor::Nome, "%", 0, 0, 0, {"1", "2", "3"}},
        {"nome sem acento nem caixa", CampoFornecedor::Nome, "avila", 0, 0, 0, {"1"}},
        {"o % do usuário vale no meio", CampoFornecedor::Nome, "casa%tintas", 0, 0, 0, {"3"}},
        {"nome com apóstrofo não quebra", CampoFornecedor::Nome, "d'avila", 0, 0, 0, {}},
        {"físicos", CampoFornecedor::Nome, "", 1, 0, 0, {"2"}},
        {"jurídicos", CampoFornecedor::Nome, "", 2, 0, 0, {"1", "3"}},
        {"só os fornecedores", CampoFornecedor::Nome, "", 0, 1, 0, {"2", "3"}},
        {"só os fabricantes", CampoFornecedor::Nome, "", 0, 2, 0, {"1"}},
        {"ativos", CampoFornecedor::Nome, "", 0, 0, 1, {"1", "3"}},
        {"inativos", CampoFornecedor::Nome, "", 0, 0, 2, {"2"}},
        {"código do início", CampoFornecedor::Codigo, "3", 0, 0, 0, {"3"}},
        {"bairro", CampoFornecedor::Bairro, "vila", 0, 0, 0, {"2"}},
        {"endereço", CampoFornecedor::Endereco, "rua 3", 0, 0, 0, {"3"}},
        {"um por telefone achado", CampoFornecedor::Telefone, "1111", 0, 0, 0, {"1", "1"}},
        {"CNPJ", CampoFornecedor::Cnpj, "11222", 0, 0, 0, {"1"}},
        {"CPF", CampoFornecedor::Cpf, "111444", 0, 0, 0, {"2"}},
        {"todos: sem texto", CampoFornecedor::Todos, "zzz", 0, 0, 0, {"1", "2", "3"}},
    };
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 3"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(t->RgPessoa, c.pessoa);
        escolhe(t->RgFabricante, c.tipo);
        escolhe(t->RGAtvInatv, c.situacao);
        filtro(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(), c.esperados);
    }
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
}

// The CNPJ and CPF filters search every kind: a kind chosen before is set back to "Todos".
TEST_F(ListaFornecedores, DocumentoVoltaPessoaParaTodos)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    escolhe(t->RgPessoa, 1);
    filtro(CampoFornecedor::Cnpj, QStringLiteral("44555"));
    EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
    EXPECT_EQ(lista(), (QStringList{"3"}));
    // A kind clicked while a document filter is chosen does not stay either.
    escolhe(t->RgPessoa, 2);
    EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
    EXPECT_EQ(lista(), (QStringList{"3"}));
}

// The grid's columns and titles, the order by a clicked title kept across filters, inactive rows in red.
TEST_F(ListaFornecedores, ColunasOrdemClicadaECores)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    QHeaderView* cabecalho = t->DBGrid1->horizontalHeader();
    QStringList titulos;
    for (int v = 0; v < cabecalho->count(); ++v) {
        const int c = cabecalho->logicalIndex(v);
        if (!t->DBGrid1->isColumnHidden(c))
            titulos << t->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Código", "Fornecedor", "Email", "HomePage", "Cadastro", "Ativo", "Endereço", "Complemento",
                                    "Bairro", "Cidade", "CEP", "Estado"}));
    foto(t, QStringLiteral("fornecedores_lista.png"));

    // By city: Araraquara, Campinas, São Paulo; still so with the CPF filter of every digit.
    const int cidade = t->ADOQryConsulta->record().indexOf(QStringLiteral("Cidade"));
    Q_EMIT cabecalho->sectionClicked(cidade);
    processa();
    EXPECT_EQ(lista(), (QStringList{"3", "2", "1"}));
    filtro(CampoFornecedor::Endereco, QStringLiteral("rua"));
    EXPECT_EQ(lista(), (QStringList{"3", "2", "1"}));

    // The inactive supplier's cells are written in red, the others not.
    const auto corDe = [t](int linha) {
        QStyleOptionViewItem opcao;
        opcao.palette.setColor(QPalette::Text, Qt::black);
        t->DBGrid1DrawColumnCell(opcao, t->ADOQryConsulta->index(linha, 1));
        return opcao.palette.color(QPalette::Text);
    };
    EXPECT_EQ(corDe(1), QColor(Qt::red));
    EXPECT_NE(corDe(2), QColor(Qt::red));
    // The registration day as a date on both engines.
    QStyleOptionViewItem cadastro;
    t->DBGrid1DrawColumnCell(cadastro, t->ADOQryConsulta->index(0, t->ADOQryConsulta->record().indexOf(QStringLiteral("dtCadastro"))));
    EXPECT_EQ(cadastro.text, QStringLiteral("01/03/2026"));
}

// The print lists every supplier the radio filters let through, by name, with the phones of each
// joined by " * ", whatever the filter text; the filter labels follow the radios.
TEST_F(ListaFornecedores, ImprimeListaComTelefonesEFiltros)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    filtro(CampoFornecedor::Nome, QStringLiteral("casa"));
    ASSERT_EQ(lista(), (QStringList{"3"}));
    const auto textos = [](const zv::rel::ModeloPaginas& m) {
        QStringList r;
        for (const auto& p : m.paginas)
            for (const auto& i : p.itens)
                r << i.texto;
        return r;
    };
    auto modelo = previa([&] { clicaForn("BtnMdImprimir"); }, QStringLiteral("fornecedores_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    QStringList todos = textos(*modelo);
    for (const char* esperado : {"Relatório de Fornecedores", "Físicos & Juridicos", "Todos", "Ávila Ferragens", "Bruno Silva",
                                 "Casa 100% Tintas", "1111-0001 * 1111-0002 * 3333-0003", "Rua 2", "Vila Nova", "CAMPINAS"})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(todos.contains(QStringLiteral("Aaa Sem Endereco")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Abel Cliente")));
    // The report names its persons after the suppliers unless a registry renames it.
    EXPECT_TRUE(todos.contains(QStringLiteral("Fornecedor")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Credores")));
    EXPECT_LT(todos.indexOf(QStringLiteral("Ávila Ferragens")), todos.indexOf(QStringLiteral("Bruno Silva")));
    EXPECT_LT(todos.indexOf(QStringLiteral("Bruno Silva")), todos.indexOf(QStringLiteral("Casa 100% Tintas")));

    // Legal makers that are active: one row, the labels of the kind and the situation.
    escolhe(t->RgPessoa, 2);
    escolhe(t->RgFabricante, 2);
    escolhe(t->RGAtvInatv, 1);
    modelo = previa([&] { clicaForn("BtnMdImprimir"); }, QStringLiteral("fornecedores_relatorio_filtrado.png"));
    ASSERT_NE(modelo, nullptr);
    todos = textos(*modelo);
    EXPECT_TRUE(todos.contains(QStringLiteral("Juridicos")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Ativos")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Ávila Ferragens")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Casa 100% Tintas")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Bruno Silva")));

    // Without the print right nothing is previewed.
    for (auto& linha : EstadoLogin().Permissoes)
        if (linha[0] == QLatin1String("12"))
            linha[5].clear(); // the print right
    mensagens().limpa();
    EXPECT_EQ(previa([&] { clicaForn("BtnMdImprimir"); }, QStringLiteral("fornecedores_relatorio_negado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
}
