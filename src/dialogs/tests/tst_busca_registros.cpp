#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/DescricoesBusca.h"
#include "dialogs/busca/FormBuscaRegistro.h"
#include "platform/db/Consulta.h"
#include "frame/forms/GrupoOpcoes.h"
#include "Tela.h"
#include "domain/tests/TesteDominio.h"
#include "frame/util/FiltrosTecla.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace zv::teste;

namespace {

// The nine dialogs, by a short name.
enum class Tipo { Cliente, ClienteComParcela, Fornecedor, CentroD, CentroC, CentroTodos, TipoCliente, Grupo, SubGrupo, Regiao, Convenio, Medico };

const char* nomeDe(Tipo t)
{
    switch (t) {
    case Tipo::Cliente: return "cliente";
    case Tipo::ClienteComParcela: return "cliente com parcela aberta";
    case Tipo::Fornecedor: return "fornecedor";
    case Tipo::CentroD: return "centro de custo D";
    case Tipo::CentroC: return "centro de custo C";
    case Tipo::CentroTodos: return "centro de custo X";
    case Tipo::TipoCliente: return "tipo de cliente";
    case Tipo::Grupo: return "grupo";
    case Tipo::SubGrupo: return "subgrupo";
    case Tipo::Regiao: return "região";
    case Tipo::Convenio: return "convênio";
    case Tipo::Medico: return "médico";
    }
    return "";
}

// People share one code space: customers 1, 2, 10, 15 (inactive), 100; suppliers 3, 30, 31
// (inactive), 300; agreements 5, 50, 51, 500 and the inactive 52; doctors 7, 70, 700 and the
// inactive 71; a customer-role row of another kind (agreement 5) never shows among customers.
// Names start with distinct letters so that both engines order them alike.
class BuscaRegistros : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
                           "(1, 'ANA SILVA', 'C', 'S', 'F'), (2, 'BRUNO COSTA', 'C', 'S', 'F'), "
                           "(10, 'JOÃO SOUZA', 'C', 'S', 'F'), (15, 'LUCIA LIMA', 'C', 'N', 'F'), "
                           "(100, 'MARIA SILVA', 'C', 'S', 'F'), "
                           "(3, 'COMERCIAL BETA', 'F', 'S', 'J'), (30, 'DISTRIBUIDORA ÁGUA', 'F', 'S', 'J'), "
                           "(31, 'ATACADÃO', 'F', 'N', 'J'), (300, 'FRIGORÍFICO', 'F', 'S', 'J'), "
                           "(5, 'UNIMED', 'V', 'S', 'J'), (50, 'AMIL', 'V', 'S', 'J'), "
                           "(51, 'BRADESCO SAÚDE', 'V', 'S', 'J'), (500, 'CASSI', 'V', 'S', 'J'), "
                           "(52, 'GEAP', 'V', 'N', 'J'), "
                           "(7, 'PAULO RAMOS', 'M', 'S', 'F'), (70, 'HELENA CÂMARA', 'M', 'S', 'F'), "
                           "(71, 'IVO', 'M', 'N', 'F'), (700, 'TERESA', 'M', 'S', 'F')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (3), (30), (31)")); // 300 lacks its row
        // Open installments: customer 1, customer 100 (besides a paid one) and the inactive 15;
        // customer 10 has a paid one only.
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, dtPagamento) VALUES "
                           "('L1', 1, 'C', 'L1-A', 10, NULL), ('L2', 10, 'C', 'L2-A', 10, :pago), "
                           "('L3', 100, 'C', 'L3-A', 10, :pago), ('L3', 100, 'C', 'L3-B', 10, NULL), "
                           "('L4', 15, 'C', 'L4-A', 10, NULL)"),
            {{"pago", QDate(2026, 3, 2)}});
        // Cost centres: 10 is active by dsAtivo but not by dsFlag, 100 the other way round.
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo, dsFlag) VALUES "
                           "(1, 'ALUGUEL', 'D', 'S', 'S'), (10, 'ENERGIA ÁGUA', 'D', 'S', 'N'), "
                           "(12, 'VENDAS', 'C', 'S', 'S'), (100, 'JUROS', 'C', 'N', 'S'), (2, 'SALÁRIOS', 'D', 'S', 'S')"));
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES "
                           "(1, 'VAREJO'), (10, 'ATACADO'), (11, 'CLÍNICA'), (2, 'ESPECIAL')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES "
                           "(1, 'BEBIDAS'), (10, 'DOCES'), (11, 'FRUTAS'), (100, 'LATICÍNIOS'), (2, 'CARNES')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES "
                           "(1, 'SUCOS'), (10, 'REFRIGERANTES'), (100, 'CHÁS'), (2, 'BALAS')"));
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES "
                           "(1, 'CENTRO'), (10, 'NORTE'), (11, 'SÃO JOSÉ'), (2, 'LESTE')"));
    }

    void TearDown() override
    {
        fecha();
        TesteDominio::TearDown();
    }

    // Creates the dialog of `t` (not shown) over the fixture's result variables.
    TFormBusca* cria(Tipo t)
    {
        switch (t) {
        case Tipo::Cliente: return new TFormBuscaRegistro(nullptr, DescricoesBusca::cliente(false, cliente));
        case Tipo::ClienteComParcela: return new TFormBuscaRegistro(nullptr, DescricoesBusca::cliente(true, cliente));
        case Tipo::Fornecedor: return new TFormBuscaRegistro(nullptr, DescricoesBusca::fornecedor(fornecedor));
        case Tipo::CentroD: return new TFormBuscaRegistro(nullptr, DescricoesBusca::centroCusto(QStringLiteral("D"), centro));
        case Tipo::CentroC: return new TFormBuscaRegistro(nullptr, DescricoesBusca::centroCusto(QStringLiteral("C"), centro));
        case Tipo::CentroTodos: return new TFormBuscaRegistro(nullptr, DescricoesBusca::centroCusto(QStringLiteral("X"), centro));
        case Tipo::TipoCliente: return new TFormBuscaRegistro(nullptr, DescricoesBusca::tipoCliente(tipoCliente));
        case Tipo::Grupo: return new TFormBuscaRegistro(nullptr, DescricoesBusca::grupo(grupo));
        case Tipo::SubGrupo: return new TFormBuscaRegistro(nullptr, DescricoesBusca::subGrupo(subgrupo));
        case Tipo::Regiao: return new TFormBuscaRegistro(nullptr, DescricoesBusca::regiao(regiao));
        case Tipo::Convenio: return new TFormBuscaRegistro(nullptr, DescricoesBusca::convenio(convenio));
        case Tipo::Medico: return new TFormBuscaRegistro(nullptr, DescricoesBusca::medico(medico));
        }
        return nullptr;
    }

    // Creates and shows the dialog, as a user sees it opened.
    TFormBusca* abre(Tipo t)
    {
        fecha();
        m_form = cria(t);
        m_form->show();
        processa();
        return m_form;
    }

    void fecha()
    {
        if (m_form)
            delete m_form.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lets deferred deletions run (a closed dialog frees itself).
    static void liberaFechados() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Codes listed, in the list's order.
    static QList<int> listados(TFormBusca* f)
    {
        QList<int> r;
        for (int i = 0; i < f->AdoQryConsulta->rowCount(); ++i)
            r << f->AdoQryConsulta->index(i, 0).data().toInt();
        return r;
    }

    // Sets mode, status and text as the program holds them and searches.
    static QList<int> lista(TFormBusca* f, int modo, const QString& texto, int situacao)
    {
        f->CmbConsulta->setCurrentIndex(modo);
        if (f->RGAtvInatv)
            f->RGAtvInatv->setItemIndex(situacao);
        f->EdtConsulta->setText(texto);
        f->Pesquisa();
        return listados(f);
    }

    // Chooses a mode as the user does (the combo box's activation).
    static void escolheModo(TFormBusca* f, int modo)
    {
        f->CmbConsulta->setCurrentIndex(modo);
        Q_EMIT f->CmbConsulta->activated(modo);
        processa();
    }

    static int linhaAtual(TFormBusca* f) { return f->DBGrid1->currentIndex().row(); }

    static void duploClique(TFormBusca* f) { zv::teste::duploClique(f->DBGrid1); }

    std::optional<TCliente> cliente;
    std::optional<TFornecedor> fornecedor;
    std::optional<TCentroCusto> centro;
    std::optional<TDOMTipoCliente> tipoCliente;
    std::optional<TGrupo> grupo;
    std::optional<TSubgrupo> subgrupo;
    std::optional<TRegiao> regiao;
    std::optional<TConvenio> convenio;
    std::optional<TMedico> medico;
    QPointer<TFormBusca> m_form;
};

} // namespace

TEST_F(BuscaRegistros, CadaDialogoAbreComSeusModosEListaTudo)
{
    const QStringList doisModos{QStringLiteral("Código"), QStringLiteral("Nome")};
    const struct {
        Tipo tipo;
        const char* titulo;
        QStringList modos;
        int modoInicial;
        bool situacao;
        const char* rotulo; // LblListados after the first search
        QList<int> codigos; // listed at opening
        QStringList colunas;
    } casos[] = {
        {Tipo::Cliente, "Pesquisar", doisModos, 1, true, "Listados -> 5", {1, 2, 10, 15, 100}, {"Código", "Nome"}},
        {Tipo::Fornecedor, "Pesquisar", doisModos, 1, true, "Listados -> 4", {31, 3, 30, 300}, {"Código", "Nome"}},
        {Tipo::CentroTodos, "Pesquisar", {"Código", "Descrição"}, 1, true, "Listados -> 5", {1, 10, 100, 2, 12}, {"Código", "Descrição"}},
        {Tipo::TipoCliente, "Pesquisar", {"Todos", "Código", "Descrição"}, 2, false, "Listados -> 4", {10, 11, 2, 1}, {"Código", "Nome"}},
        {Tipo::Grupo, "Pesquisar", {"Todos", "Código", "Grupo"}, 2, true, "Listados", {1, 2, 10, 11, 100}, {"Código", "Grupo"}},
        {Tipo::SubGrupo, "Pesquisar", {"Todos", "Código", "Grupo"}, 2, true, "Listados", {2, 100, 10, 1}, {"Código", "SubGrupo"}},
        {Tipo::Regiao, "Pesquisa de Região", {"Todos", "Código", "Região"}, 1, false, "Listados", {1, 2, 10, 11}, {"Código", "Região"}},
        {Tipo::Convenio, "Pesquisa de Convenios", {"Todos", "Código", "Nome"}, 2, false, "Listados", {50, 51, 500, 5}, {"Código", "Nome"}},
        {Tipo::Medico, "Pesquisa de Médicos", {"Todos", "Código", "Nome"}, 2, false, "Listados", {70, 7, 700}, {"Código", "Nome"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(nomeDe(c.tipo));
        TFormBusca* f = abre(c.tipo);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        QStringList modos;
        for (int i = 0; i < f->CmbConsulta->count(); ++i)
            modos << f->CmbConsulta->itemText(i);
        EXPECT_EQ(modos, c.modos);
        EXPECT_EQ(f->CmbConsulta->currentIndex(), c.modoInicial);
        EXPECT_EQ(f->RGAtvInatv != nullptr, c.situacao);
        if (f->RGAtvInatv) {
            EXPECT_EQ(f->RGAtvInatv->itemAtual(), QStringLiteral("Todos"));
        }
        EXPECT_EQ(f->LblListados->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(listados(f), c.codigos);
        EXPECT_EQ(linhaAtual(f), 0);
        QStringList colunas;
        for (int i = 0; i < f->AdoQryConsulta->columnCount(); ++i)
            colunas << f->AdoQryConsulta->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(colunas, c.colunas);
        EXPECT_EQ(f->EdtConsulta->maxLength(), 35);
        foto(f, QStringLiteral("busca_%1.png").arg(f->objectName()));
    }
}

// Mode, text and status as the user sets them, and the codes listed in the list's order.
TEST_F(BuscaRegistros, FiltrosPorModoTextoESituacao)
{
    enum { Todos = 0, Ativos = 1, Inativos = 2 };
    const struct {
        Tipo tipo;
        int modo;
        const char* texto;
        int situacao;
        QList<int> codigos;
    } casos[] = {
        // Customers: "Código" compares for equality, "Nome" folds case and accents, blanks add nothing.
        {Tipo::Cliente, 0, "1", Todos, {1}},
        {Tipo::Cliente, 0, "", Todos, {1, 2, 10, 15, 100}},
        {Tipo::Cliente, 0, "  ", Todos, {1, 2, 10, 15, 100}},
        {Tipo::Cliente, 0, "abc", Todos, {}},
        {Tipo::Cliente, 0, "99999999999", Todos, {}},
        {Tipo::Cliente, 1, "joao", Todos, {10}},
        {Tipo::Cliente, 1, "   ", Todos, {1, 2, 10, 15, 100}},
        {Tipo::Cliente, 1, "%silva", Todos, {1, 100}},
        {Tipo::Cliente, 1, "silva", Todos, {}},
        {Tipo::Cliente, 1, "", Ativos, {1, 2, 10, 100}},
        {Tipo::Cliente, 1, "", Inativos, {15}},
        {Tipo::Cliente, 1, "l", Inativos, {15}},
        {Tipo::ClienteComParcela, 1, "", Todos, {1, 15, 100}},
        {Tipo::ClienteComParcela, 1, "", Ativos, {1, 100}},
        {Tipo::ClienteComParcela, 0, "10", Todos, {}},
        // Suppliers: the same rules over Ser = 'F'.
        {Tipo::Fornecedor, 0, "3", Todos, {3}},
        {Tipo::Fornecedor, 1, "distribuidora agua", Todos, {30}},
        {Tipo::Fornecedor, 1, " ", Todos, {31, 3, 30, 300}},
        {Tipo::Fornecedor, 1, "", Inativos, {31}},
        // Cost centres: the code as a prefix, the status by dsFlag, the kind from the opening.
        {Tipo::CentroTodos, 0, "1", Todos, {1, 10, 100, 12}},
        {Tipo::CentroTodos, 1, "salarios", Todos, {2}},
        {Tipo::CentroTodos, 1, "   ", Todos, {}},
        {Tipo::CentroTodos, 1, "", Ativos, {1, 100, 2, 12}},
        {Tipo::CentroTodos, 1, "", Inativos, {10}},
        {Tipo::CentroD, 1, "", Todos, {1, 10, 2}},
        {Tipo::CentroC, 1, "", Todos, {100, 12}},
        {Tipo::CentroC, 0, "1", Ativos, {100, 12}},
        // Customer types: "Código" compares for equality; an empty or non-numeric text lists nothing.
        {Tipo::TipoCliente, 1, "1", Todos, {1}},
        {Tipo::TipoCliente, 1, "", Todos, {}},
        {Tipo::TipoCliente, 1, "x1", Todos, {}},
        {Tipo::TipoCliente, 0, "xyz", Todos, {10, 11, 2, 1}},
        {Tipo::TipoCliente, 2, "clinica", Todos, {11}},
        // Groups and subgroups: a code prefix ordered by code; the status box changes nothing.
        {Tipo::Grupo, 1, "1", Todos, {1, 10, 11, 100}},
        {Tipo::Grupo, 2, "laticinios", Todos, {100}},
        {Tipo::Grupo, 0, "zzz", Todos, {1, 2, 10, 11, 100}},
        {Tipo::Grupo, 2, "", Inativos, {1, 2, 10, 11, 100}},
        {Tipo::SubGrupo, 1, "1", Ativos, {1, 10, 100}},
        {Tipo::SubGrupo, 2, "chas", Todos, {100}},
        // Regions, agreements and doctors: a code prefix; agreements and doctors active only.
        {Tipo::Regiao, 1, "1", Todos, {1, 10, 11}},
        {Tipo::Regiao, 2, "sao jose", Todos, {11}},
        {Tipo::Regiao, 0, "", Todos, {1, 2, 10, 11}},
        {Tipo::Convenio, 1, "5", Todos, {5, 50, 51, 500}},
        {Tipo::Convenio, 2, "bradesco saude", Todos, {51}},
        {Tipo::Convenio, 2, "geap", Todos, {}},
        {Tipo::Medico, 1, "7", Todos, {7, 70, 700}},
        {Tipo::Medico, 2, "helena camara", Todos, {70}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << nomeDe(c.tipo) << " modo " << c.modo << " \"" << c.texto << "\" situação " << c.situacao);
        TFormBusca* f = abre(c.tipo);
        EXPECT_EQ(lista(f, c.modo, QString::fromUtf8(c.texto), c.situacao), c.codigos);
    }
}

TEST_F(BuscaRegistros, TeclasNaCaixaDeFiltro)
{
    int bipes = 0;
    auto anterior = FiltrosTecla::trocaBipe([&bipes] { ++bipes; });
    TFormBusca* f = abre(Tipo::Cliente);

    // Up and Down move the list's current row, within its bounds.
    tecla(f->EdtConsulta, Qt::Key_Down);
    tecla(f->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(linhaAtual(f), 2);
    tecla(f->EdtConsulta, Qt::Key_Up);
    EXPECT_EQ(linhaAtual(f), 1);
    for (int i = 0; i < 6; ++i)
        tecla(f->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(linhaAtual(f), 4);
    for (int i = 0; i < 6; ++i)
        tecla(f->EdtConsulta, Qt::Key_Up);
    EXPECT_EQ(linhaAtual(f), 0);

    // In "Nome" mode letters pass and each one searches again.
    digita(f->EdtConsulta, QStringLiteral("jo"));
    EXPECT_EQ(f->EdtConsulta->text(), QStringLiteral("jo"));
    EXPECT_EQ(listados(f), QList<int>{10});
    EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados -> 1"));
    EXPECT_EQ(bipes, 0);

    // Another mode clears the text first, so the whole list comes back.
    escolheModo(f, 0);
    EXPECT_EQ(f->EdtConsulta->text(), QString());
    EXPECT_EQ(listados(f).size(), 5);

    // In "Código" mode only digits and backspace pass; others beep.
    digita(f->EdtConsulta, QStringLiteral("1a0-"));
    EXPECT_EQ(f->EdtConsulta->text(), QStringLiteral("10"));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(listados(f), QList<int>{10});
    tecla(f->EdtConsulta, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(f->EdtConsulta->text(), QStringLiteral("1"));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(listados(f), QList<int>{1});

    // Enter on an empty list leaves the dialog open with no result.
    digita(f->EdtConsulta, QStringLiteral("7"));
    ASSERT_EQ(f->linhas(), 0);
    tecla(f->EdtConsulta, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    liberaFechados();
    ASSERT_FALSE(m_form.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(cliente.has_value());

    // Enter on a row picks it: the customer is loaded by its code and the dialog frees itself.
    escolheModo(f, 1);
    tecla(f->EdtConsulta, Qt::Key_Down);
    tecla(f->EdtConsulta, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    liberaFechados();
    EXPECT_TRUE(m_form.isNull());
    ASSERT_TRUE(cliente.has_value());
    EXPECT_EQ(cliente->codigo(), 2);
    EXPECT_EQ(cliente->nome(), QStringLiteral("BRUNO COSTA"));
    FiltrosTecla::trocaBipe(anterior);
}

TEST_F(BuscaRegistros, EscDuploCliqueESituacao)
{
    // The customer dialog keeps what its result held when created; Esc clears it and closes.
    cliente = TCliente();
    TFormBusca* f = abre(Tipo::Cliente);
    ASSERT_TRUE(cliente.has_value());
    tecla(f->EdtConsulta, Qt::Key_Escape);
    liberaFechados();
    EXPECT_TRUE(m_form.isNull());
    EXPECT_FALSE(cliente.has_value());

    // The others clear it at once.
    regiao = TRegiao();
    abre(Tipo::Regiao);
    EXPECT_FALSE(regiao.has_value());

    // A click on the status box searches again; the count follows.
    f = abre(Tipo::Cliente);
    clica(acha<QRadioButton>(f, QStringLiteral("RGAtvInatvItem2")));
    EXPECT_EQ(listados(f), QList<int>{15});
    EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados -> 1"));

    // A double click picks the current row.
    f = abre(Tipo::Regiao);
    f->DBGrid1->setCurrentIndex(f->AdoQryConsulta->index(3, 1));
    duploClique(f);
    liberaFechados();
    EXPECT_TRUE(m_form.isNull());
    ASSERT_TRUE(regiao.has_value());
    EXPECT_EQ(regiao->cdRegiao(), 11);
    EXPECT_EQ(regiao->dsRegiao(), QStringLiteral("SÃO JOSÉ"));

    // A double click on an empty list closes with no result.
    f = abre(Tipo::Grupo);
    digita(f->EdtConsulta, QStringLiteral("xyz"));
    ASSERT_EQ(f->linhas(), 0);
    duploClique(f);
    liberaFechados();
    EXPECT_TRUE(m_form.isNull());
    EXPECT_FALSE(grupo.has_value());
}

TEST_F(BuscaRegistros, TrocaDeModoDoTipoDeClienteSoPesquisa)
{
    TFormBusca* f = abre(Tipo::TipoCliente);
    digita(f->EdtConsulta, QStringLiteral("va"));
    EXPECT_EQ(listados(f), QList<int>{1});
    escolheModo(f, 0);
    EXPECT_EQ(f->EdtConsulta->text(), QStringLiteral("va"));
    EXPECT_EQ(listados(f).size(), 4);
    // The text is no number: the equality code filter lists nothing instead of failing.
    escolheModo(f, 1);
    EXPECT_EQ(listados(f), QList<int>{});
    EXPECT_TRUE(mensagens().registros().empty());
}

// A pick whose load fails reaches the application-wide handler and the dialog stays open.
TEST_F(BuscaRegistros, FalhaAoCarregarAEscolhaDeixaODialogoAberto)
{
    TFormBusca* f = abre(Tipo::Fornecedor);
    digita(f->EdtConsulta, QStringLiteral("frigo"));
    ASSERT_EQ(listados(f), QList<int>{300}); // a supplier without its Fornecedor row
    tecla(f->EdtConsulta, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    liberaFechados();
    ASSERT_FALSE(m_form.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(fornecedor.has_value());
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().startsWith(QStringLiteral("Erro: ")));
}

namespace {

// Runs `acao` on the modal dialog as soon as it is shown.
void noDialogo(std::function<void(TFormBusca*)> acao)
{
    QTimer::singleShot(0, [acao] {
        auto* f = qobject_cast<TFormBusca*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        acao(f);
    });
}

// Makes the row of `codigo` current and presses Enter in the filter box.
void escolheCodigo(TFormBusca* f, int codigo)
{
    for (int i = 0; i < f->AdoQryConsulta->rowCount(); ++i)
        if (f->AdoQryConsulta->index(i, 0).data().toInt() == codigo)
            f->DBGrid1->setCurrentIndex(f->AdoQryConsulta->index(i, 0));
    tecla(f->EdtConsulta, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

} // namespace

TEST_F(BuscaRegistros, FachadaAbreEsperaEDevolveAEscolha)
{
    const struct {
        const char* nome;
        std::function<std::optional<int>()> chama; // the code of the entity answered
        std::function<QObject*()> variavel;        // the dialog's form variable
        const char* dialogo; // the open dialog's name
        int codigo;
    } casos[] = {
        {"cliente", [] { auto r = TBuscaObjeto::BuscaCliente(true, true); return r ? std::optional(r->codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaCliente.data()); }, "FormBuscaCliente", 100},
        {"fornecedor", [] { auto r = TBuscaObjeto::BuscaFornecedor(); return r ? std::optional(r->codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaFornecedor.data()); }, "FormBuscaFornecedor", 30},
        {"centro", [] { auto r = TBuscaObjeto::BuscaCentroCusto(QStringLiteral("C")); return r ? std::optional(r->cdCentroCusto()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaCentroCusto.data()); }, "FormBuscaCentroCusto", 12},
        {"grupo", [] { auto r = TBuscaObjeto::BuscaGrupo(); return r ? std::optional(r->codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaGrupo.data()); }, "FormBuscaGrupo", 100},
        {"subgrupo", [] { auto r = TBuscaObjeto::BuscaSubGrupo(); return r ? std::optional(r->codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaSubGrupo.data()); }, "FormBuscaSubGrupo", 2},
        {"tipo", [] { auto r = TBuscaObjeto::BuscaTipoCliente(); return r ? std::optional(r->codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaTipoCliente.data()); }, "FormBuscaTipoCliente", 11},
        {"regiao", [] { auto r = TBuscaObjeto::BuscaRegiao(); return r ? std::optional(r->cdRegiao()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaRegiao.data()); }, "FormBuscaRegiao", 10},
        {"convenio", [] { auto r = TBuscaObjeto::BuscaConvenio(); return r ? std::optional(r->Codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(FormBuscaConvenio.data()); }, "FormBuscaConvenio", 500},
        {"medico", [] { auto r = TBuscaObjeto::BuscaMedico(); return r ? std::optional(r->Codigo()) : std::nullopt; },
         [] { return static_cast<QObject*>(formBuscaMedico.data()); }, "formBuscaMedico", 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A pick answers the entity of that row's code; the form variable named the open dialog.
        QString dialogo;
        bool eraAVariavel = false;
        noDialogo([&](TFormBusca* f) {
            dialogo = f->objectName();
            eraAVariavel = c.variavel() == f;
            escolheCodigo(f, c.codigo);
        });
        EXPECT_EQ(c.chama(), std::optional<int>(c.codigo));
        EXPECT_EQ(dialogo, QString::fromLatin1(c.dialogo));
        EXPECT_TRUE(eraAVariavel);
        EXPECT_EQ(c.variavel(), nullptr); // freed on closing

        // Esc right after opening answers none.
        noDialogo([](TFormBusca* f) { tecla(f->EdtConsulta, Qt::Key_Escape); });
        EXPECT_EQ(c.chama(), std::nullopt);
        // So does the close box.
        noDialogo([](TFormBusca* f) { f->close(); });
        EXPECT_EQ(c.chama(), std::nullopt);
    }
    EXPECT_TRUE(mensagens().registros().empty());
}

// A failure while the dialog first fills its list reaches the facade's caller; no dialog is left.
TEST_F(BuscaRegistros, FalhaNaPrimeiraPesquisaChegaAoChamador)
{
    escondeTabela(QStringLiteral("Regiao"));
    bool abriu = false;
    QTimer::singleShot(0, [&abriu] {
        if (auto* w = QApplication::activeModalWidget()) {
            abriu = true;
            w->close();
        }
    });
    EXPECT_THROW(TBuscaObjeto::BuscaRegiao(), zv::db::ErroBanco);
    liberaFechados();
    EXPECT_TRUE(FormBuscaRegiao.isNull());
    processa();
    EXPECT_FALSE(abriu);
}

// A click on a row sends the focus back to the filter box, except in the supplier dialog.
TEST_F(BuscaRegistros, CliqueNaLinhaDevolveOFocoAoFiltro)
{
    for (const auto& [tipo, volta] : {std::pair{Tipo::Cliente, true}, std::pair{Tipo::Fornecedor, false}}) {
        SCOPED_TRACE(nomeDe(tipo));
        TFormBusca* f = abre(tipo);
        f->DBGrid1->setFocus();
        const QModelIndex linha = f->AdoQryConsulta->index(1, 1);
        f->DBGrid1->setCurrentIndex(linha);
        Q_EMIT f->DBGrid1->clicked(linha);
        processa();
        EXPECT_EQ(f->focusWidget(), volta ? static_cast<QWidget*>(f->EdtConsulta) : static_cast<QWidget*>(f->DBGrid1));
        EXPECT_EQ(linhaAtual(f), 1);
    }
}

// A record another station deleted after the list was read: Enter hands nothing back, says who is
// gone, reads the list again and keeps the dialog open.
TEST_F(BuscaRegistros, RegistroExcluidoPorOutraEstacaoNaoEEscolhido)
{
    aceitaOrfaos(); // the other station's deletes are bare statements
    const struct {
        Tipo tipo;
        int codigo;
        const char* exclusao;
        const char* aviso;
    } casos[] = {
        {Tipo::Cliente, 2, "DELETE FROM Pessoa WHERE cdPessoa = 2", "O registro 2 - BRUNO COSTA não está mais cadastrado"},
        {Tipo::Grupo, 11, "DELETE FROM Grupo WHERE cdGrupo = 11", "O registro 11 - FRUTAS não está mais cadastrado"},
        {Tipo::Regiao, 10, "DELETE FROM Regiao WHERE cdRegiao = 10", "O registro 10 - NORTE não está mais cadastrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(nomeDe(c.tipo));
        TFormBusca* f = abre(c.tipo);
        ASSERT_TRUE(listados(f).contains(c.codigo));
        zv::db::executa(outraEstacao(), QString::fromUtf8(c.exclusao));
        mensagens().limpa();
        escolheCodigo(f, c.codigo);
        liberaFechados();
        ASSERT_FALSE(m_form.isNull());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_FALSE(listados(f).contains(c.codigo));
        EXPECT_FALSE(cliente.has_value() || grupo.has_value() || regiao.has_value());
    }
}
