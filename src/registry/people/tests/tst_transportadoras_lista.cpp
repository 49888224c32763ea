/*
 * Drives the list page of the carrier screen through its own widgets and checks which carrier
 * codes the grid shows, in what order, and what the print preview holds. Each test inserts the
 * fixture's people first, opens the screen, then works the kind group, the active-only box and the
 * filter field and text. Expected lists are codes as strings in row order. The screen keeps its
 * filters between steps, so a later step starts from what the earlier one left, and the looped
 * cases set what they depend on again each time.
 */
#include "TesteTransportadoras.h"

#include "platform/report/Modelo.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using namespace zv::teste;
using CampoFiltro = zv::cadastros::CampoFiltroTransportadora;

namespace {

// Two active carriers (legal with three phones, natural) and an inactive legal one whose name
// holds a "%"; a supplier, never listed.
class ListaTransportadoras : public TesteTransportadoras {
protected:
    void SetUp() override
    {
        TesteTransportadoras::SetUp();
        // The accent is there for the search by "avila", and RN1 is the filled RNTC that the
        // ordering test sets against an empty one.
        transportadora(1, QStringLiteral("Ávila Cargas"), QStringLiteral("J"), QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
                       QStringLiteral("RN1"));
        juridica(1, QStringLiteral("11222333000181"), QStringLiteral("Avila Cargas Ltda"), {});
        sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '123456' WHERE cdPessoa = 1"));
        // Two phones share the prefix 1111 and one does not, so a search for "1111" must give two
        // of the three rows.
        telefone(1, 1, QStringLiteral("1111-0001"));
        telefone(2, 1, QStringLiteral("1111-0002"));
        telefone(3, 1, QStringLiteral("3333-0003"));
        transportadora(2, QStringLiteral("Bruno Silva"), QStringLiteral("F"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
        fisica(2, QStringLiteral("11144477735"), {}, QDate(1970, 5, 1));
        sql(QStringLiteral("UPDATE P_Fisica SET dsIdentidade = 'MG-123' WHERE cdPessoa = 2"));
        sql(QStringLiteral("UPDATE Endereco SET dsBairro = 'Vila Nova' WHERE cdPessoa = 2"));
        // The name carries a literal "%", and the last argument makes the carrier inactive, so it
        // shows up only with the active-only box off.
        transportadora(3, QStringLiteral("Casa 100% Fretes"), QStringLiteral("J"), QStringLiteral("ARARAQUARA"), QStringLiteral("SP"),
                       {}, QStringLiteral("N"));
        juridica(3, QStringLiteral("44555666000199"), QStringLiteral("Casa Fretes SA"), {});
        // By name this supplier would sort ahead of the carriers, so if it got into a list it
        // would shift the first row.
        pessoa(4, QStringLiteral("Aaa Fornecedor"), QStringLiteral("F"), QStringLiteral("J"));
        // With an address of its own, the supplier cannot be left out merely for lacking one.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsCidade, dsUf) "
                           "VALUES (4, 4, 'Rua 4', 'CAMPINAS', 'SP')"));
    }
    // A click toggles the box, so it is made only when the state differs; calling this twice with
    // the same value changes nothing.
    void soAtivos(bool marcado)
    {
        if (m_transp->CkbAtivos->isChecked() != marcado)
            m_transp->CkbAtivos->click();
        processa();
    }
};

} // namespace

// The filters of the list page, each chosen as the user does.
TEST_F(ListaTransportadoras, FiltraPorCampoTextoPessoaEAtivos)
{
    struct Caso {
        const char* nome;
        CampoFiltro campo;
        const char* texto;
        // Index in the list's kind group: 0 both kinds, 1 natural, 2 legal.
        int pessoa;
        bool ativos;
        // One code per grid row, so a carrier listed twice appears twice, as in {"1", "1"} for two
        // matching phones.
        QStringList esperados;
    };
    // Texts match from the start of the value: "445" finds 44555666000199 and "111444" finds
    // 11144477735. In "casa%fretes" the typed "%" stands for the " 100% " between the two words.
    // The CNPJ case includes the inactive carriers because its match, carrier 3, is one.
    const Caso casos[] = {
        {"todos os ativos por nome", CampoFiltro::Nome, "", 0, true, {"1", "2"}},
        {"com os inativos", CampoFiltro::Nome, "", 0, false, {"1", "2", "3"}},
        {"nome sem acento nem caixa", CampoFiltro::Nome, "avila", 0, true, {"1"}},
        {"o % do usuário vale no meio", CampoFiltro::Nome, "casa%fretes", 0, false, {"3"}},
        {"nome com apóstrofo não quebra", CampoFiltro::Nome, "d'avila", 0, true, {}},
        {"físicos", CampoFiltro::Nome, "", 1, true, {"2"}},
        {"jurídicos com inativos", CampoFiltro::Nome, "", 2, false, {"1", "3"}},
        {"código do início", CampoFiltro::Codigo, "2", 0, true, {"2"}},
        {"bairro", CampoFiltro::Bairro, "vila", 0, true, {"2"}},
        {"endereço", CampoFiltro::Endereco, "rua 1", 0, true, {"1"}},
        {"um por telefone achado", CampoFiltro::Telefone, "1111", 0, true, {"1", "1"}},
        {"CNPJ", CampoFiltro::Cnpj, "445", 0, false, {"3"}},
        {"CPF", CampoFiltro::Cpf, "111444", 0, true, {"2"}},
    };
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(lista(), (QStringList{"1", "2"}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(t->RgPessoa, c.pessoa);
        soAtivos(c.ativos);
        filtro(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(), c.esperados);
    }
    // Messages are not cleared between cases, so this one check covers the whole loop, the
    // apostrophe included.
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
}

// A document filter searches its own kind's table: choosing it sets the kind back to "Todos", and
// a kind clicked while it is chosen does not stay (the statement would name a missing column).
TEST_F(ListaTransportadoras, DocumentoVoltaPessoaParaTodos)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* nome;
        CampoFiltro campo;
        const char* texto;
        // The kind clicked before the document filter is chosen, and the one clicked while it is
        // on.
        int tipoAntes, tipoDepois;
        QStringList esperados;
    };
    // Each case pairs a document with the opposite kind, so the carrier is found only if the kind
    // really went back to 0.
    const Caso casos[] = {
        {"físicos e CNPJ", CampoFiltro::Cnpj, "112", 1, 1, {"1"}},
        {"jurídicos e CPF", CampoFiltro::Cpf, "111", 2, 2, {"2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A kind does not stay while a document filter is on, so the second case could not set its
        // starting kind without going back to the name first.
        filtro(CampoFiltro::Nome, {});
        escolhe(t->RgPessoa, c.tipoAntes);
        filtro(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
        EXPECT_EQ(lista(), c.esperados);
        escolhe(t->RgPessoa, c.tipoDepois);
        EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
        EXPECT_EQ(lista(), c.esperados);
    }
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
}

// The grid's columns, the order by a clicked title kept across filters until a memo title is
// clicked.
TEST_F(ListaTransportadoras, ColunasEOrdemClicada)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    QHeaderView* cabecalho = t->DBGrid1->horizontalHeader();
    QStringList titulos;
    // The query also has columns the grid hides, such as dsMemo, so only the visible ones are
    // compared.
    for (int c = 0; c < cabecalho->count(); ++c)
        if (!t->DBGrid1->isColumnHidden(c))
            titulos << t->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Transportadora", "Endereço", "Complemento", "Bairro", "Cidade", "CEP", "Estado",
                                    "RNTC", "Número"}));
    foto(t, QStringLiteral("transportadoras_lista.png"));

    const int cidade = t->ADOQryConsulta->record().indexOf(QStringLiteral("Cidade"));
    // CAMPINAS (carrier 2) comes before SAO PAULO (carrier 1), the reverse of the order by name,
    // so an ignored click would fail here.
    Q_EMIT cabecalho->sectionClicked(cidade);
    processa();
    EXPECT_EQ(lista(), (QStringList{"2", "1"}));
    filtro(CampoFiltro::Endereco, QStringLiteral("rua"));
    EXPECT_EQ(lista(), (QStringList{"2", "1"}));

    // The refused click leaves the rows on screen as they were; the order goes back to the name
    // only when the next filter runs.
    t->DBGrid1TitleClick(t->ADOQryConsulta->record().indexOf(QStringLiteral("dsMemo")));
    EXPECT_EQ(mensagens().textos(), (QStringList{"Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar "
                                                 "outra coluna com tipo diferente !"}));
    EXPECT_EQ(lista(), (QStringList{"2", "1"}));
    // "ru" still matches both streets, so only the order can change.
    filtro(CampoFiltro::Endereco, QStringLiteral("ru"));
    EXPECT_EQ(lista(), (QStringList{"1", "2"}));
}

// A clicked title over a column some carriers leave empty (RNTC) lists those carriers first on both
// engines (SQLite and PostgreSQL put a missing value at opposite ends).
TEST_F(ListaTransportadoras, TituloSobreColunaVaziaMesmaOrdemNosDoisMotores)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    // Carrier 1 keeps RN1 and carrier 2 has NULL, so empties first gives 2, 1, which the order by
    // name could not.
    sql(QStringLiteral("UPDATE Transportadora SET dsRNTC = NULL WHERE cdPessoa = 2"));
    Q_EMIT t->DBGrid1->horizontalHeader()->sectionClicked(t->ADOQryConsulta->record().indexOf(QStringLiteral("RNTC")));
    processa();
    EXPECT_EQ(lista(), (QStringList{"2", "1"}));
}

// The print lists every carrier the kind filter and "Só os ativos" let through, by name, with the
// documents of its kind, whatever the filter text; the filter labels follow the choices.
TEST_F(ListaTransportadoras, ImprimeListaComDocumentosEFiltros)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    // The grid is narrowed to one carrier so that two in the print prove the text is not applied
    // there.
    filtro(CampoFiltro::Nome, QStringLiteral("bruno"));
    ASSERT_EQ(lista(), (QStringList{"2"}));
    auto modelo = previa([&] { clicaTransp("BtnMdImprimir"); }, QStringLiteral("transportadoras_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    QStringList todos = textosImpressos(*modelo);
    for (const char* esperado : {"Relatório de Transportadoras", "Físicos & Juridicos", "Só Ativos", "Ávila Cargas", "Bruno Silva",
                                 "11222333000181", "123456", "11144477735", "MG-123", "Rua 2", "Vila Nova", "CAMPINAS",
                                 "C.P.F/C.G.G.", "I.E./C.I.", "Listados ->"})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(todos.contains(QStringLiteral("Casa 100% Fretes")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Aaa Fornecedor")));
    EXPECT_LT(todos.indexOf(QStringLiteral("Ávila Cargas")), todos.indexOf(QStringLiteral("Bruno Silva")));
    // The total is the text printed right after its label; value() returns an empty string past
    // the end, so a missing total fails the comparison instead of going out of range.
    EXPECT_EQ(todos.value(todos.indexOf(QStringLiteral("Listados ->")) + 1), QStringLiteral("2"));

    // Legal carriers, inactive ones too.
    escolhe(t->RgPessoa, 2);
    soAtivos(false);
    modelo = previa([&] { clicaTransp("BtnMdImprimir"); }, QStringLiteral("transportadoras_relatorio_filtrado.png"));
    ASSERT_NE(modelo, nullptr);
    todos = textosImpressos(*modelo);
    // contains() compares whole entries, so "Físicos & Juridicos" would not satisfy it.
    EXPECT_TRUE(todos.contains(QStringLiteral("Juridicos")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Só Ativos")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Ávila Cargas")) && todos.contains(QStringLiteral("Casa 100% Fretes")));
    EXPECT_TRUE(todos.contains(QStringLiteral("44555666000199")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Bruno Silva")));

    // Without the print right nothing is previewed.
    for (auto& linha : EstadoLogin().Permissoes)
        if (linha[0] == QLatin1String("110"))
            linha[5].clear(); // the print right
    // The right is removed with the screen already open, so the button has to look it up when
    // clicked.
    mensagens().limpa();
    EXPECT_EQ(previa([&] { clicaTransp("BtnMdImprimir"); }, QStringLiteral("transportadoras_relatorio_negado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
}
