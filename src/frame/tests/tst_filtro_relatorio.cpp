// The report screens' filter kit: the name-and-code picker and its "<<TODOS>>" rule, the guarded
// print button, the help item and the standard pick lists.
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/MdCadastro.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "Tela.h"
#include "TesteBanco.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zv::teste;

namespace {

const TListaCodigos::Itens Cores = {{QStringLiteral("AZUL"), 7}, {QStringLiteral("Verde"), 3}};

class FiltroRelatorio : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        auto* v = new QVBoxLayout(&tela);
        combo = new QComboBox(&tela);
        combo->setEditable(true);
        codigo = new QLineEdit(&tela);
        outro = new QLineEdit(&tela);
        botao = new QPushButton(QStringLiteral("&Imprimir"), &tela);
        for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(codigo), static_cast<QWidget*>(outro),
                           static_cast<QWidget*>(botao)})
            v->addWidget(w);
    }
    void mostra()
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        processa();
    }

    QWidget tela;
    QComboBox* combo = nullptr;
    QLineEdit* codigo = nullptr;
    QLineEdit* outro = nullptr;
    QPushButton* botao = nullptr;
};

} // namespace

// The three ways a list offers "<<TODOS>>", and the code field following the text: a listed name
// exactly as listed gives its code; "<<TODOS>>", an erased text or another case give none.
TEST_F(FiltroRelatorio, NomesComCodigoAoLado)
{
    auto* lista = new TListaCodigos(combo);
    lista->mostraCodigoEm(codigo);
    EXPECT_EQ(TListaCodigos::de(combo), lista);

    struct Caso {
        TListaCodigos::OfereceTodos todos;
        int entradas;
        QString texto;
    };
    const Caso casos[] = {
        {TListaCodigos::OfereceTodos::Nao, 2, QString()},
        {TListaCodigos::OfereceTodos::Escolhido, 3, TListaCodigos::Todos},
        {TListaCodigos::OfereceTodos::NaoEscolhido, 3, QString()},
    };
    for (const Caso& c : casos) {
        lista->preenche(Cores, c.todos);
        EXPECT_EQ(combo->count(), c.entradas);
        EXPECT_EQ(combo->currentText(), c.texto);
        EXPECT_EQ(lista->todos(), c.texto == TListaCodigos::Todos);
        EXPECT_EQ(lista->valida(), c.texto == TListaCodigos::Todos);
        EXPECT_FALSE(lista->codigo());
        EXPECT_TRUE(codigo->text().isEmpty());
    }
    EXPECT_EQ(combo->itemText(2), TListaCodigos::Todos); // always the last entry

    combo->setEditText(QStringLiteral("Verde"));
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
    EXPECT_EQ(lista->codigo(), 3);
    EXPECT_EQ(lista->nome(), QStringLiteral("Verde"));
    // Typed in another case it still names its entry, which prints under its registered name.
    combo->setEditText(QStringLiteral("VERDE"));
    EXPECT_EQ(codigo->text(), QStringLiteral("3"));
    EXPECT_EQ(lista->nome(), QStringLiteral("Verde"));
    combo->setEditText(QStringLiteral("VERDES"));
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_FALSE(lista->valida());
    EXPECT_EQ(lista->codigoOu(0), 0);
    // An erased text is no entry, not even that of a person registered without a name.
    lista->preenche({{QString(), 5}, {QStringLiteral("AZUL"), 7}, {QStringLiteral("Verde"), 3}}, TListaCodigos::OfereceTodos::Nao);
    combo->setEditText(QString());
    EXPECT_FALSE(lista->codigo());
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_TRUE(lista->escolhe(7));
    EXPECT_EQ(codigo->text(), QStringLiteral("7"));
    EXPECT_FALSE(lista->escolhe(99));
    lista->escolheTodos();
    EXPECT_TRUE(lista->todos());
    EXPECT_TRUE(codigo->text().isEmpty());
}

// "name | code" entries: the code is the second field; typing turns to upper case, and leaving
// the combo with a text that names no entry puts back the "every one" entry, in the screen's own
// spelling when it has one.
TEST_F(FiltroRelatorio, NomeBarraCodigoEmMaiusculas)
{
    TListaCodigos* lista = TListaCodigos::criaEscolha(&tela, "cbxGrupo", QStringLiteral("Grupo dos produtos"));
    QComboBox* c = lista->combo();
    static_cast<QVBoxLayout*>(tela.layout())->addWidget(c);
    lista->preenche(Cores);
    EXPECT_EQ(c->itemText(0), QStringLiteral("AZUL | 7"));
    EXPECT_TRUE(lista->todos());
    mostra();

    int saidas = 0;
    QObject::connect(lista, &TListaCodigos::saiu, [&] { ++saidas; });
    c->setFocus();
    processa();
    c->lineEdit()->selectAll();
    digita(c, QStringLiteral("verde | 3"));
    c->completer()->popup()->hide();
    EXPECT_EQ(c->currentText(), QStringLiteral("VERDE | 3"));
    EXPECT_EQ(lista->codigo(), 3);
    EXPECT_EQ(lista->nome(), QStringLiteral("VERDE"));
    c->setEditText(QStringLiteral("NAO EXISTE"));
    outro->setFocus();
    processa();
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(c->currentText(), TListaCodigos::Todos);
    EXPECT_FALSE(lista->codigo());

    lista->defineTodos(QStringLiteral("<<Todos>>"));
    lista->preenche(Cores, TListaCodigos::OfereceTodos::Escolhido);
    EXPECT_EQ(c->currentText(), QStringLiteral("<<Todos>>"));
    EXPECT_TRUE(lista->todos());
    c->setEditText(QStringLiteral("x"));
    lista->normaliza();
    EXPECT_EQ(c->currentText(), QStringLiteral("<<Todos>>"));
}

// The "every one" entry a screen puts first, in its own spelling: chosen after filling (or not),
// found again when a text names no entry. A choice is held by its position: two entries of one name
// keep their codes apart (the first one's code used to be taken); a read-only code list beside
// lists the codes in the same order and stands on the chosen one.
TEST_F(FiltroRelatorio, TodosPrimeiroEEscolhaPorPosicao)
{
    const TListaCodigos::Itens homonimos = {{QStringLiteral("ANA"), 5}, {QStringLiteral("JOSE"), 8}, {QStringLiteral("JOSE"), 9}};
    auto* naoEditavel = new QComboBox(&tela);
    auto* codigos = new QComboBox(&tela);
    codigos->setEnabled(false);
    auto* lista = new TListaCodigos(naoEditavel);
    lista->mostraCodigoEm(codigos);
    lista->defineTodos(QStringLiteral("TODOS"), TListaCodigos::LugarTodos::Inicio);
    lista->preenche(homonimos, TListaCodigos::OfereceTodos::Escolhido);
    QStringList entradas;
    for (int i = 0; i < naoEditavel->count(); ++i)
        entradas << naoEditavel->itemText(i);
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("TODOS"), QStringLiteral("ANA"), QStringLiteral("JOSE"), QStringLiteral("JOSE")}));
    EXPECT_EQ(naoEditavel->currentIndex(), 0);
    EXPECT_TRUE(lista->todos());
    EXPECT_FALSE(lista->codigo());
    EXPECT_EQ(codigos->count(), 3);
    EXPECT_EQ(codigos->currentIndex(), -1);

    ASSERT_TRUE(lista->escolhePosicao(3));
    EXPECT_EQ(lista->codigo(), 9);
    EXPECT_EQ(codigos->currentText(), QStringLiteral("9"));
    ASSERT_TRUE(lista->escolhe(8));
    EXPECT_EQ(naoEditavel->currentIndex(), 2);
    EXPECT_EQ(lista->codigo(), 8);
    EXPECT_FALSE(lista->escolhePosicao(4));
    lista->escolheTodos();
    EXPECT_EQ(naoEditavel->currentIndex(), 0);
    EXPECT_EQ(codigos->currentIndex(), -1);

    // Any picker: the second "JOSE" chosen is his, never the first one's.
    auto* outra = new TListaCodigos(combo);
    outra->preenche(homonimos, TListaCodigos::OfereceTodos::NaoEscolhido);
    outra->escolhePosicao(2);
    EXPECT_EQ(outra->codigo(), 9);

    // Editable, "every one" first and not chosen; a text naming no entry turns into it.
    auto* editavel = new TListaCodigos(combo);
    editavel->defineTodos(QStringLiteral("<<Todos>>"), TListaCodigos::LugarTodos::Inicio);
    editavel->preenche(homonimos, TListaCodigos::OfereceTodos::NaoEscolhido);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("<<Todos>>"));
    EXPECT_TRUE(combo->currentText().isEmpty());
    editavel->escolhePosicao(3);
    EXPECT_EQ(editavel->codigo(), 9);
    combo->setEditText(QStringLiteral("JOSE")); // typed: the current entry shows it still
    EXPECT_EQ(editavel->codigo(), 9);
    combo->setEditText(QStringLiteral("NINGUEM"));
    editavel->normaliza();
    EXPECT_TRUE(editavel->todos());
    EXPECT_FALSE(editavel->codigo());
}

// The print button: a refusal is shown and focuses its field, and nothing prints; a run disables
// the button, refuses a second run meanwhile and gives the button its state back even when the
// print fails, whose error reaches the application-wide handler.
TEST_F(FiltroRelatorio, ImpressaoGuardada)
{
    mostra();
    QString recusa = QStringLiteral("Escolha o cliente");
    int impressoes = 0;
    bool habilitadoDurante = true;
    bool segunda = true;
    bool falha = false;
    auto* guarda = new TImpressaoGuardada(
        botao,
        [&] {
            ++impressoes;
            habilitadoDurante = botao->isEnabled();
            segunda = TImpressaoGuardada::de(botao)->executa();
            if (falha)
                throw std::runtime_error("sem papel");
        },
        [&] { return RecusaImpressao{recusa, outro}; });
    EXPECT_EQ(TImpressaoGuardada::de(botao), guarda);

    botao->click();
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Escolha o cliente"));
    processa();
    EXPECT_EQ(QApplication::focusWidget(), outro);

    recusa.clear();
    EXPECT_TRUE(guarda->executa());
    EXPECT_EQ(impressoes, 1);
    EXPECT_FALSE(habilitadoDurante);
    EXPECT_FALSE(segunda);
    EXPECT_TRUE(botao->isEnabled());

    QStringList erros;
    zv::defineTratadorErros([&](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    falha = true;
    botao->click();
    zv::defineTratadorErros({});
    EXPECT_EQ(impressoes, 2);
    EXPECT_EQ(erros, QStringList{QStringLiteral("sem papel")});
    EXPECT_TRUE(botao->isEnabled());
}

// The help item: the screen's pop-up menu under the item's own name, and with `nosControles` the
// pop-up menu of each control as well; F1 and the item open the screen's context.
TEST_F(FiltroRelatorio, AjudaNaTelaENosControles)
{
    QMenu* menu = ajudaRelatorio(&tela, 65, "Ajuda2", true);
    mostra();
    QList<int> abertos;
    const int chave = TFrmMdCadastro::ajudas().registra([&](int contexto) { abertos << contexto; });
    outro->setFocus();
    processa();
    tecla(outro, Qt::Key_F1);
    ASSERT_EQ(outro->actions().size(), 1);
    outro->actions().first()->trigger();
    TFrmMdCadastro::ajudas().remove(chave);

    EXPECT_EQ(abertos, (QList<int>{65, 65}));
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(menu->actions().first()->objectName(), QStringLiteral("Ajuda2"));
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Ajuda..."));
    EXPECT_EQ(outro->contextMenuPolicy(), Qt::ActionsContextMenu);
}

// The standard lists keep their selections: active persons in their roles, groups and a group's
// subgroups, each by name.
class ListasPadrao : public TesteBanco {};

TEST_F(ListasPadrao, CadaListaComSuaSelecao)
{
    const char* const linhas[] = {
        "INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'GRAOS'), (1, 'BEBIDAS')",
        "INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (5, 'CAFE', 2), (6, 'AGUA', 1), (4, 'ARROZ', 2)",
        "INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (10, 'FABRICA', 'F', 'S'), (11, 'ATACADISTA', 'F', 'S'), "
        "(12, 'FECHADA', 'F', 'N'), (20, 'JOAO', 'C', 'S'), (21, 'ANA', 'C', 'S'), (30, 'VENDEDOR', 'U', 'S'), "
        "(31, 'CAIXA', 'U', 'S'), (40, 'VISA', 'T', 'S')",
        "INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (10, 'S'), (11, 'N'), (12, 'S')",
        "INSERT INTO Cliente (cdPessoa, dsAtacado) VALUES (20, 'S'), (21, NULL)",
        "INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR'), (2, 'CAIXA')",
        "INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (30, 1, 'ZECA'), (31, 2, 'BIA')",
        "INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (2, 'NORTE'), (1, 'CENTRO')",
    };
    for (const char* s : linhas)
        zv::db::Consulta(db(), QString::fromUtf8(s)).executa();

    using I = ListasFiltro::Itens;
    const auto p = [](const char* n, int c) { return std::pair<QString, int>(QString::fromUtf8(n), c); };
    EXPECT_EQ(ListasFiltro::grupos(db()), (I{p("BEBIDAS", 1), p("GRAOS", 2)}));
    EXPECT_EQ(ListasFiltro::subgrupos(db()), (I{p("AGUA", 6), p("ARROZ", 4), p("CAFE", 5)}));
    EXPECT_EQ(ListasFiltro::subgruposDoGrupo(db(), 2), (I{p("ARROZ", 4), p("CAFE", 5)}));
    EXPECT_EQ(ListasFiltro::subgruposDoGrupo(db(), -1), I{});
    EXPECT_EQ(ListasFiltro::fabricantesAtivos(db()), (I{p("FABRICA", 10)}));
    EXPECT_EQ(ListasFiltro::fabricantes(db()), (I{p("FABRICA", 10), p("FECHADA", 12)}));
    EXPECT_EQ(ListasFiltro::fornecedoresAtivos(db()), (I{p("ATACADISTA", 11), p("FABRICA", 10)}));
    EXPECT_EQ(ListasFiltro::fornecedores(db()), (I{p("ATACADISTA", 11), p("FABRICA", 10), p("FECHADA", 12)}));
    EXPECT_EQ(ListasFiltro::clientesAtivos(db()), (I{p("ANA", 21), p("JOAO", 20)}));
    EXPECT_EQ(ListasFiltro::clientesAtacadoAtivos(db()), (I{p("JOAO", 20)}));
    EXPECT_EQ(ListasFiltro::clientesVarejoAtivos(db()), (I{p("ANA", 21)}));
    EXPECT_EQ(ListasFiltro::vendedoresAtivos(db()), (I{p("CAIXA", 31), p("VENDEDOR", 30)}));
    EXPECT_EQ(ListasFiltro::vendedoresDoCargo(db()), (I{p("ZECA", 30)}));
    EXPECT_EQ(ListasFiltro::usuarios(db()), (I{p("CAIXA", 31), p("VENDEDOR", 30)}));
    EXPECT_EQ(ListasFiltro::fabricantesPessoaF(db()), (I{p("FABRICA", 10), p("FECHADA", 12)}));
    EXPECT_EQ(ListasFiltro::fornecedoresPessoaF(db()), (I{p("ATACADISTA", 11), p("FABRICA", 10), p("FECHADA", 12)}));
    EXPECT_EQ(ListasFiltro::regioes(db()), (I{p("CENTRO", 1), p("NORTE", 2)}));
    EXPECT_EQ(ListasFiltro::cartoes(db()), (I{p("VISA", 40)}));
}

// Two persons of one name, stored the higher code first, come in code order in every list, on
// both engines.
TEST_F(ListasPadrao, MesmoNomePeloCodigo)
{
    const char* const linhas[] = {
        "INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (52, 'MARIA', 'C', 'S'), (51, 'MARIA', 'C', 'S'), "
        "(62, 'SOL', 'F', 'S'), (61, 'SOL', 'F', 'S'), (72, 'RUI', 'U', 'S'), (71, 'RUI', 'U', 'S')",
        "INSERT INTO Cliente (cdPessoa, dsAtacado) VALUES (52, 'S'), (51, 'S')",
        "INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (62, 'S'), (61, 'S')",
        "INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR')",
        "INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (72, 1, 'RUI'), (71, 1, 'RUI')",
    };
    for (const char* s : linhas)
        zv::db::Consulta(db(), QString::fromUtf8(s)).executa();

    using I = ListasFiltro::Itens;
    const auto dois = [](const char* n, int c) {
        const QString nome = QString::fromUtf8(n);
        return I{{nome, c}, {nome, c + 1}};
    };
    const struct {
        const char* lista;
        I (*ler)(const QSqlDatabase&);
        I esperado;
    } casos[] = {
        {"clientesAtivos", ListasFiltro::clientesAtivos, dois("MARIA", 51)},
        {"clientesAtacadoAtivos", ListasFiltro::clientesAtacadoAtivos, dois("MARIA", 51)},
        {"fabricantesAtivos", ListasFiltro::fabricantesAtivos, dois("SOL", 61)},
        {"fornecedores", ListasFiltro::fornecedores, dois("SOL", 61)},
        {"fabricantesPessoaF", ListasFiltro::fabricantesPessoaF, dois("SOL", 61)},
        {"pessoasFornecedor", ListasFiltro::pessoasFornecedor, dois("SOL", 61)},
        {"vendedoresAtivos", ListasFiltro::vendedoresAtivos, dois("RUI", 71)},
        {"funcionariosUsuariosAtivos", ListasFiltro::funcionariosUsuariosAtivos, dois("RUI", 71)},
        {"vendedoresRota", ListasFiltro::vendedoresRota, dois("RUI", 71)},
        {"usuarios", ListasFiltro::usuarios, dois("RUI", 71)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.ler(db()), c.esperado) << c.lista;
}

// Every way of changing a picker's choice announces it once, as the lists that depend on it need:
// a pick from the drop-down, a pick from the matches while typing, a name typed and the box left,
// Backspace over the name, the text cleared; leaving again with the same choice, or the list filled
// again by the screen, announces nothing.
TEST_F(FiltroRelatorio, CadaEscolhaMudadaAnunciadaUmaVez)
{
    TListaCodigos* lista = TListaCodigos::criaEscolha(&tela, "cbxGrupo");
    QComboBox* c = lista->combo();
    static_cast<QVBoxLayout*>(tela.layout())->addWidget(c);
    lista->preenche(Cores);
    mostra();
    QList<QString> anuncios;
    QObject::connect(lista, &TListaCodigos::mudou, [&] {
        anuncios << (lista->todos() ? QStringLiteral("*") : QString::number(lista->codigoOu(-1)));
    });
    const auto sai = [&] {
        outro->setFocus();
        processa();
    };
    struct Passo {
        const char* nome;
        std::function<void()> faz;
        QList<QString> esperado;
    };
    const std::vector<Passo> passos = {
        {"escolha na lista", [&] { c->setFocus(); processa(); c->setCurrentIndex(1); Q_EMIT c->activated(1); }, {QStringLiteral("3")}},
        {"sai sem mudar", sai, {}},
        {"nome digitado e Tab", [&] { digitaSobre(c, QStringLiteral("AZUL | 7")); c->completer()->popup()->hide(); sai(); },
         {QStringLiteral("7")}},
        {"sugestao escolhida", [&] {
             digitaSobre(c, QStringLiteral("VER"));
             QAbstractItemView* sugestoes = c->completer()->popup();
             ASSERT_TRUE(sugestoes->isVisible());
             tecla(sugestoes, Qt::Key_Down);
             tecla(sugestoes, Qt::Key_Return);
             sai();
         }, {QStringLiteral("3")}},
        {"Backspace", [&] { c->setFocus(); processa(); c->lineEdit()->end(false); tecla(c, Qt::Key_Backspace); sai(); },
         {QStringLiteral("*")}},
        {"nome de novo", [&] { digitaSobre(c, QStringLiteral("VERDE | 3")); c->completer()->popup()->hide(); sai(); },
         {QStringLiteral("3")}},
        {"texto apagado", [&] { c->setFocus(); processa(); c->lineEdit()->selectAll(); tecla(c, Qt::Key_Delete); sai(); },
         {QStringLiteral("*")}},
        {"lista preenchida de novo", [&] { lista->preenche(Cores); }, {}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        anuncios.clear();
        p.faz();
        EXPECT_EQ(anuncios, p.esperado);
    }
}
