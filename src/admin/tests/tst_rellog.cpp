/*
 * Exercises the event-log viewer through its real form: rows are written to the log, the screen is
 * opened from its menu entry, filters are set on the widgets, and the grid, the counter and the
 * printed pages are read back. Filters combine, and the print is expected to list what the grid
 * lists. List positions and stored option codes differ in places, which several tests depend on.
 * Dialogs opened by the form are modal, so the tests queue a timer before the action that opens
 * one. The XML indentation used by the change-details dialog is also tested without the screen.
 */
#include "TesteManutencao.h"
#include "PreviaRelatorio.h"
#include "frame/data/LogEventos.h"
#include "admin/manutencao/RelLog.h"
#include "platform/report/Modelo.h"
#include "platform/report/Pintor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <functional>

using namespace zv::teste;
using zv::admin::manutencao::codigoDaPosicao;
using zv::admin::manutencao::xmlIndentado;

// Fixture for the tests that need the open form. It seeds three people and offers helpers to write
// log rows and to read the grid as lists of text, in the order the grid shows them.
class RelLogTela : public TesteManutencao {
protected:
    void SetUp() override
    {
        TesteManutencao::SetUp();
        // Person 7 has an accented name of several words, for the name matching and the first-word
        // rule of the print. Person 9 never gets an event and so must stay out of the user list.
        // Code 99, used by some tests, is deliberately nobody.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (7, 'José da Silva'), (8, 'Ana'), (9, 'Sem Eventos')"));
    }

    // One event-log row; answers its sequence number.
    int evento(const QDate& d, const QString& opcao, int usuario, const QString& texto, double valor = 0,
               const QString& lancamento = {}, const QString& dados = {})
    {
        // The invalid QTime makes Qt use midnight for the date value; the hour shown comes from
        // the separate text argument, the same for every row.
        return LogEventos::grava(db(), texto, QDateTime(d, QTime()), QStringLiteral("10:00:00"), lancamento, QString(),
                                 zv::Currency::deDouble(valor), usuario, opcao, dados, 100);
    }

    // Column 0 holds the sequence number that evento returned, so comparing this list checks which
    // rows are listed and also their order.
    QStringList sequencias(TFrmRelLog* f)
    {
        QStringList r;
        for (int i = 0; i < f->ADOQryLog->rowCount(); ++i)
            r << f->ADOQryLog->item(i, 0)->text();
        return r;
    }
    // The tests use column 1 for the user name and 4 for the description; 2, 7 and 8 hold the
    // date, the value and the user code.
    QStringList coluna(TFrmRelLog* f, int c)
    {
        QStringList r;
        for (int i = 0; i < f->ADOQryLog->rowCount(); ++i)
            r << f->ADOQryLog->item(i, c)->text();
        return r;
    }
    // Takes a position in the list, not an option code: position 24 selects code 21.
    void escolheOpcao(TFrmRelLog* f, int posicao) { f->cmbOpcao->setCurrentIndex(posicao); }
    // Prints to the page model and answers the printed sequence of user codes.
    std::shared_ptr<zv::rel::ModeloPaginas> imprime(TFrmRelLog* f) { return f->montaRelatorio()->QuickRep1.monta(); }
};

// Position and code are equal up to 20. Then 21, 22 and 23 stand for codes 22, 23 and 24, while
// OUTROS, code 21, sits at position 24; from 25 on they agree again. Position 0 and positions
// outside the list give an empty code, which means no option filter.
TEST(RelLogOpcoes, PosicoesDaListaDaoOsCodigosEOsTextosDoLog)
{
    struct Caso {
        int posicao;
        const char* codigo;
        const char* texto;
    } casos[] = {
        {0, "", nullptr},
        {1, "1", "CADASTRO"},
        {9, "9", "CANCELAMENTOS"},
        {11, "11", "REFORMULAÇÃO DO FINANCEIROS "},
        {20, "20", "CONFERENCIA DE PRODUTOS"},
        {21, "22", "ALTERAÇÕES PELO VORN_FISCAL"},
        {22, "23", "ORDEM DE SERVIÇO"},
        {23, "24", "BACKUP DO SISTEMA"},
        {24, "21", "OUTROS"},
        {25, "25", "IMPRESSÃO / REIMPRESSÃO DE RECIBO"},
        {33, "33", "ENTREGA DE MERCADORIAS"},
        {34, "", nullptr},
        {-1, "", nullptr},
    };
    TFrmRelLog tela;
    for (const Caso& c : casos) {
        EXPECT_EQ(codigoDaPosicao(c.posicao), QString::fromLatin1(c.codigo)) << c.posicao;
        // A null text marks positions without a text check in this loop: 0 is checked below, and
        // 34 and -1 have no entry.
        if (c.texto) {
            EXPECT_EQ(tela.cmbOpcao->itemText(c.posicao), QString::fromUtf8(c.texto)) << c.posicao;
        }
    }
    EXPECT_EQ(tela.cmbOpcao->count(), 34);
    EXPECT_EQ(tela.cmbOpcao->itemText(0), QStringLiteral("TODOS"));
}

// Each row differs from the others in one detail that a looser filter would miss: "09" against
// "9", a launch number with a trailing blank, a user who is no person, and an event of the day
// before.
TEST_F(RelLogTela, FiltrosDeUsuarioLancamentoOpcaoEPeriodo)
{
    const QString a = QString::number(evento(Hoje, QStringLiteral("13"), 7, QStringLiteral("Senha alterada")));
    const QString b = QString::number(evento(Hoje, QStringLiteral("9"), 8, QStringLiteral("Cancelamento"), 10.5, QStringLiteral("L001")));
    const QString c = QString::number(evento(Hoje, QStringLiteral("09"), 8, QStringLiteral("Código com zero"), 1));
    const QString d = QString::number(evento(Hoje, QStringLiteral("21"), 7, QStringLiteral("Outros")));
    const QString e = QString::number(evento(Hoje, QStringLiteral("24"), 7, QStringLiteral("Backup do sistema")));
    const QString g = QString::number(evento(Hoje, QStringLiteral("22"), 99, QStringLiteral("Sem pessoa")));
    const QString h = QString::number(evento(Hoje, QStringLiteral("23"), 8, QStringLiteral("OS"), 0, QStringLiteral("L001 ")));
    const QString ontem = QString::number(evento(Hoje.addDays(-1), QStringLiteral("9"), 8, QStringLiteral("Ontem"), 2.25, QStringLiteral("L001")));

    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->data1->date(), Hoje);
    EXPECT_EQ(f->data2->date(), Hoje);
    EXPECT_EQ(f->cmbOpcao->currentText(), QStringLiteral("TODOS"));
    // The check: an option-13 row is listed.
    EXPECT_EQ(sequencias(f), (QStringList{a, b, c, d, e, g, h}));
    // Eight rows were written; the one from the day before is outside the opening period, which
    // leaves seven.
    EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados --> 7"));
    // A row whose user is no person is listed with an empty name, with its code.
    const int linhaG = int(sequencias(f).indexOf(g));
    EXPECT_EQ(f->ADOQryLog->item(linhaG, 1)->text(), QString());
    EXPECT_EQ(f->ADOQryLog->item(linhaG, 8)->text(), QStringLiteral("99"));
    EXPECT_EQ(f->ADOQryLog->item(sequencias(f).indexOf(b), 7)->text(), QStringLiteral("10,50"));
    EXPECT_EQ(f->ADOQryLog->item(sequencias(f).indexOf(b), 2)->text(), QStringLiteral("16/03/2026"));
    foto(f->janelaMdi() ? static_cast<QWidget*>(f->janelaMdi()) : f, QStringLiteral("rellog.png"));

    struct Caso {
        const char* nome;
        // Runs on a screen whose filters have just been reset, so each case sets only what it is
        // about.
        std::function<void()> ajusta;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"CANCELAMENTOS compara o código como texto ('9', nunca '09')", [&] { escolheOpcao(f, 9); }, {b}},
        {"OUTROS na posição 24 é o código 21", [&] { escolheOpcao(f, 24); }, {d}},
        {"BACKUP DO SISTEMA é o código 24", [&] { escolheOpcao(f, 23); }, {e}},
        {"ALTERAÇÕES PELO VORN_FISCAL é o código 22", [&] { escolheOpcao(f, 21); }, {g}},
        {"ORDEM DE SERVIÇO é o código 23", [&] { escolheOpcao(f, 22); }, {h}},
        {"SENHA", [&] { escolheOpcao(f, 13); }, {a}},
        {"texto digitado que não é da lista não filtra", [&] { f->cmbOpcao->setEditText(QStringLiteral("CANCEL")); }, {a, b, c, d, e, g, h}},
        {"usuário exato, sem caixa nem acentos", [&] { f->CmbUsuario->setEditText(QStringLiteral("jose da silva")); }, {a, d, e}},
        {"usuário que ninguém tem", [&] { f->CmbUsuario->setEditText(QStringLiteral("Ninguém")); }, {}},
        {"parte do nome não basta", [&] { f->CmbUsuario->setEditText(QStringLiteral("José")); }, {}},
        {"lançamento exato, sem aparar",
         [&] {
             // In Qt, setText does not emit editingFinished, which normally comes from Return or
             // loss of focus, so the test emits it by hand. Of the rows with this launch number
             // only b is listed: h has a trailing blank and ontem is outside the period.
             f->Edit1->setText(QStringLiteral("L001"));
             Q_EMIT f->Edit1->editingFinished();
         },
         {b}},
        {"período de dois dias",
         [&] {
             f->data1->setDate(Hoje.addDays(-1));
             escolheOpcao(f, 9);
         },
         {b, ontem}},
        {"primeira data depois da última", [&] { f->data1->setDate(Hoje.addDays(1)); }, {}},
    };
    for (const Caso& caso : casos) {
        // Clears every filter before the next case. Without this the cases would add up, and the
        // expected rows would depend on their order.
        f->cmbOpcao->setCurrentIndex(0);
        f->CmbUsuario->setEditText(QString());
        f->Edit1->clear();
        Q_EMIT f->Edit1->editingFinished();
        f->data1->setDate(Hoje);
        f->data2->setDate(Hoje);
        caso.ajusta();
        EXPECT_EQ(sequencias(f), caso.esperado) << caso.nome;
        EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados --> %1").arg(caso.esperado.size())) << caso.nome;
    }

    fecha(QStringLiteral("MiLog"));
    // Closing the screen must leave its menu entry usable again.
    EXPECT_TRUE(item(QStringLiteral("MiLog"))->isEnabled());
}

// The total is 10.50 + 2.25 = 12.75. The third event, worth 100 under option 16, would show in the
// sum if the option filter were ignored.
TEST_F(RelLogTela, TotalDosCancelamentosSoComEssaOpcao)
{
    evento(Hoje, QStringLiteral("9"), 8, QStringLiteral("Cancelamento 1"), 10.5);
    evento(Hoje, QStringLiteral("9"), 8, QStringLiteral("Cancelamento 2"), 2.25);
    evento(Hoje, QStringLiteral("16"), 8, QStringLiteral("Pré-venda"), 100);
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->lblValorTotalCancelamento->isVisible());
    escolheOpcao(f, 9);
    EXPECT_TRUE(f->lblValorTotalCancelamento->isVisible());
    EXPECT_EQ(f->lblValorTotalCancelamento->text(), QStringLiteral("Valor Total: R$ 12,75"));
    // Adding up the total moves the current row of the grid; with two cancellations listed, it
    // stops at row 1.
    EXPECT_EQ(f->DBGrid1->currentIndex().row(), 1) << "the walk over the rows ends on the last one";

    auto m = imprime(f);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprValorTotal")), QStringList{QStringLiteral("12,75")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblValorTotal")), QStringList{QStringLiteral("Valor Total: R$")});

    escolheOpcao(f, 16);
    EXPECT_FALSE(f->lblValorTotalCancelamento->isVisible());
    // The print follows the same rule as the screen: under another option the total is left out
    // altogether, not printed as zero.
    EXPECT_TRUE(imprime(f)->textosDe(QStringLiteral("QRExprValorTotal")).isEmpty());
}

// Two people of one name are two entries of the user list; the one chosen lists his own rows, in
// the grid and in the print, and a name typed lists whoever bears it.
TEST_F(RelLogTela, HomonimoEscolhidoNaListaSoComOsSeusEventos)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (20, 'Maria Souza'), (21, 'Maria Souza')"));
    const QString primeira = QString::number(evento(Hoje, QStringLiteral("1"), 20, QStringLiteral("Da primeira")));
    const QString segunda = QString::number(evento(Hoje, QStringLiteral("1"), 21, QStringLiteral("Da segunda")));
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    // Only the two namesakes have events here, so the seeded people are absent and the list
    // indexes 0 and 1 are theirs.
    ASSERT_EQ(f->CmbUsuario->count(), 2);
    f->CmbUsuario->setCurrentIndex(1);
    EXPECT_EQ(sequencias(f), QStringList{segunda});
    EXPECT_EQ(imprime(f)->textosDe(QStringLiteral("QRDBDescricao")), QStringList{QStringLiteral("Da segunda")});
    f->CmbUsuario->setCurrentIndex(0);
    EXPECT_EQ(sequencias(f), QStringList{primeira});
    // Typing replaces the choice of one entry: with no single person selected, the filter goes by
    // name, ignoring case, and both people's rows come back.
    f->CmbUsuario->setEditText(QStringLiteral("maria souza"));
    EXPECT_EQ(sequencias(f), (QStringList{primeira, segunda}));
}

TEST_F(RelLogTela, ListaDeUsuariosSoQuemTemEventos)
{
    // Thirty days old, hence outside the opening period, and yet Ana must be offered: the user
    // list is not limited to the dates on the screen.
    evento(Hoje.addDays(-30), QStringLiteral("1"), 8, QStringLiteral("Antigo"));
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("Hoje"));
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("Hoje de novo"));
    // Code 99 has no name, so it adds nothing to the user list although its row exists.
    evento(Hoje, QStringLiteral("1"), 99, QStringLiteral("Ninguém"));
    // Accented and lower-case names in the reader's order: "Ângela" with the A, "bruno" with the B.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (10, 'Élio'), (11, 'bruno'), (12, 'Ângela')"));
    for (int usuario : {10, 11, 12})
        evento(Hoje, QStringLiteral("1"), usuario, QStringLiteral("Cadastro"));
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    QStringList nomes;
    for (int i = 0; i < f->CmbUsuario->count(); ++i)
        nomes << f->CmbUsuario->itemText(i);
    // Plain character-code order would give Ana, José da Silva, bruno, Ângela, Élio. The expected
    // order therefore proves a comparison that puts accented and lower-case letters with their
    // base letters. José, with two events, appears once.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Ana"), QStringLiteral("Ângela"), QStringLiteral("bruno"), QStringLiteral("Élio"),
                                  QStringLiteral("José da Silva")}));
    EXPECT_EQ(f->CmbUsuario->currentText(), QString()) << "no user filter when the viewer opens";
}

// The administrator ADM is a login without a person (code 0): its rows show its login, its name is
// offered in the user filter and filters its rows, and the print names it too.
TEST_F(RelLogTela, UsuarioADMApareceComOSeuNome)
{
    // No Pessoa row has code 0, so the name shown for this user can only come from dsNome in this
    // table.
    sql(QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (0, 'ADM', 'x')"));
    const QString adm = QString::number(evento(Hoje, QStringLiteral("13"), 0, QStringLiteral("inclusão de senha do usuário: ADM")));
    const QString ana = QString::number(evento(Hoje, QStringLiteral("1"), 8, QStringLiteral("Cadastro")));
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(sequencias(f), (QStringList{adm, ana}));
    EXPECT_EQ(coluna(f, 1), (QStringList{QStringLiteral("ADM"), QStringLiteral("Ana")}));
    QStringList nomes;
    for (int i = 0; i < f->CmbUsuario->count(); ++i)
        nomes << f->CmbUsuario->itemText(i);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ADM"), QStringLiteral("Ana")}));
    // The login is matched like a person's name, without regard to case.
    f->CmbUsuario->setEditText(QStringLiteral("adm"));
    EXPECT_EQ(sequencias(f), QStringList{adm});
    EXPECT_EQ(imprime(f)->textosDe(QStringLiteral("QRLblUsuarioLinha")), QStringList{QStringLiteral("ADM")});
    foto(f->janelaMdi() ? static_cast<QWidget*>(f->janelaMdi()) : f, QStringLiteral("rellog-adm.png"));
}

// Odd codes belong to user 7 and even ones to user 8, and each event's value equals its code, so
// the expected user and value of a printed row follow from its number.
TEST_F(RelLogTela, ImpressaoListaOQueAGradeListaComOCabecalhoDosFiltros)
{
    // One row of every code, two users, one of them a name without blanks.
    for (int codigo = 1; codigo <= 33; ++codigo)
        evento(Hoje, QString::number(codigo), codigo % 2 ? 7 : 8, QStringLiteral("Evento %1").arg(codigo), codigo);
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    // With one event per code, each position must list exactly one row. Going through all 33 also
    // covers the stretch where position and code differ, and shows that the print uses the same
    // translation as the grid.
    for (int pos = 1; pos <= 33; ++pos) {
        escolheOpcao(f, pos);
        const QStringList grade = coluna(f, 4);
        ASSERT_EQ(grade.size(), 1) << pos;
        EXPECT_EQ(imprime(f)->textosDe(QStringLiteral("QRDBDescricao")), grade) << "position " << pos;
    }

    // Position 24 is code 21, an odd one, so its event belongs to José. Option and user alone
    // would still leave one row; the launch number "abc" is what empties the print.
    escolheOpcao(f, 24);
    f->CmbUsuario->setEditText(QStringLiteral("José da Silva"));
    // No editingFinished is emitted this time, so the print has to take the number from the field
    // itself. The heading shows it in capitals, as it does the user name.
    f->Edit1->setText(QStringLiteral("abc"));
    auto m = imprime(f);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblPeriodo")), QStringList{QStringLiteral("PERÍODO: 16/03/2026 a 16/03/2026")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblUsuario")), QStringList{QStringLiteral("NOME USUÁRIO: JOSÉ DA SILVA")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblLancamento")), QStringList{QStringLiteral("NÚMERO DO LANÇAMENTO: ABC")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblEvento")), QStringList{QStringLiteral("EVENTO: OUTROS")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblListados")), QStringList{f->LblListados->text()});
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBDescricao")).isEmpty()) << "the print reads the launch filter too";

    f->Edit1->clear();
    f->CmbUsuario->setEditText(QString());
    escolheOpcao(f, 0);
    m = imprime(f);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblEvento")), QStringList{QStringLiteral("EVENTO: TODOS")});
    const QStringList usuarios = m->textosDe(QStringLiteral("QRLblUsuarioLinha"));
    // Fatal because the entries are indexed just below. Row 0 is code 1, of user 7, and row 1 is
    // code 2, of user 8.
    ASSERT_EQ(usuarios.size(), 33);
    EXPECT_EQ(usuarios[0], QStringLiteral("José")) << "only the first word of the user's name";
    EXPECT_EQ(usuarios[1], QStringLiteral("Ana"));
    // Index 2 is the third row, code 3, whose value 3 is printed with two decimals and a comma.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBValor")).value(2), QStringLiteral("3,00"));
    EXPECT_TRUE(m->textos(0).contains(QStringLiteral("Log de eventos")));
    zv::teste::fotoPagina(*m, 0, QStringLiteral("rellog-impresso.png"));
}

TEST_F(RelLogTela, ProcuraLancamentoMoveParaOPrimeiroIgual)
{
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("A"), 0, QStringLiteral("100"));
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("B"), 0, QStringLiteral("200"));
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("C"), 0, QStringLiteral("200"));
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("D"), 0, QStringLiteral("300"));
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    // The cases run in sequence without a reset. "200" goes to row 1, the first of two equal
    // numbers; an unknown number, the partial "20", an empty answer and Cancel all leave the
    // selection there. Finding "100" from row 3 shows that the search does not merely go forward
    // from the current row.
    struct Caso {
        const char* resposta; // nullptr: Cancel
        int linha;            // current row afterwards
    } casos[] = {{"200", 1}, {"999", 1}, {"20", 1}, {"", 1}, {nullptr, 1}, {"300", 3}, {"100", 0}};
    // The pop-up menu's entry, on F3.
    auto* procura = acha<QAction>(f, QStringLiteral("ProcuraLanamentos1"));
    ASSERT_NE(procura, nullptr);
    EXPECT_EQ(procura->text(), QStringLiteral("Procura Lançamentos..."));
    EXPECT_EQ(procura->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(f->actions().contains(procura));
    for (const Caso& c : casos) {
        QString titulo, rotulo;
        // Queued before the action is triggered, because the modal dialog holds trigger until it
        // closes. The timer fires in the dialog's own event loop and answers it from there. If no
        // dialog is found, the ASSERT leaves only this lambda, and the empty title then fails the
        // check outside.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            titulo = dlg->windowTitle();
            rotulo = dlg->labelText();
            if (c.resposta) {
                dlg->setTextValue(QString::fromLatin1(c.resposta));
                dlg->accept();
            } else {
                dlg->reject();
            }
        });
        procura->trigger();
        processa();
        EXPECT_EQ(titulo, QStringLiteral("Pesquisar número de lançamento"));
        EXPECT_EQ(rotulo, QStringLiteral("Entre com o número do lançamento para pesquisa!"));
        EXPECT_EQ(f->DBGrid1->currentIndex().row(), c.linha) << (c.resposta ? c.resposta : "Cancel");
    }
    // No message box may appear for the numbers that were not found.
    EXPECT_TRUE(mensagens().textos().isEmpty()) << "a search that finds nothing is silent";
}

TEST_F(RelLogTela, DuploCliqueMostraOQueMudou)
{
    // The escaped "&amp;" and the second row with a single field are there to show that the text
    // stays valid XML and that sibling elements keep the same depth.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><row><cdProduto>12</cdProduto>"
                                       "<nmProduto>Café &amp; Leite</nmProduto></row><row><cdProduto>13</cdProduto></row></Root>");
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("Sem dados"));
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("Produto alterado"), 0, {}, xml);
    // The unclosed tags are accepted when the event is stored; the error must appear only when the
    // details are opened.
    evento(Hoje, QStringLiteral("1"), 7, QStringLiteral("Quebrado"), 0, {}, QStringLiteral("<Root><row>"));
    TFrmRelLog* f = abre<TFrmRelLog>(QStringLiteral("MiLog"), 515);
    ASSERT_NE(f, nullptr);
    f->mostra();
    processa();

    // A double-click as the mouse gives it: the first press of the pair selects the cell.
    auto duplo = [&](int linha) {
        duploClique(f->DBGrid1, f->ADOQryLog->index(linha, 4));
        duploClique(f->DBGrid1, f->ADOQryLog->index(linha, 4));
        processa();
    };

    // An empty changed-data column opens nothing.
    duploClique(f->DBGrid1, f->ADOQryLog->index(0, 4));
    bool abriu = false;
    // Besides recording that something opened, this closes it: an unexpected modal dialog would
    // otherwise block the test inside the second click.
    QTimer::singleShot(0, [&] {
        if (auto* d = QApplication::activeModalWidget()) {
            abriu = true;
            d->close();
        }
    });
    duploClique(f->DBGrid1, f->ADOQryLog->index(0, 4));
    processa();
    EXPECT_FALSE(abriu);

    QString operador, data, texto, titulo;
    duploClique(f->DBGrid1, f->ADOQryLog->index(1, 4));
    // The texts are copied while the dialog is open and compared after it has closed, since the
    // click returns only then.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmHistoricoDiff*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle();
        operador = d->lblOperador->text();
        data = d->lbldtData->text();
        texto = d->memoDadosAlteracao->toPlainText();
        foto(d, QStringLiteral("rellog-oquemudou.png"));
        d->accept();
    });
    duploClique(f->DBGrid1, f->ADOQryLog->index(1, 4));
    processa();
    EXPECT_EQ(titulo, QStringLiteral("O que mudou?"));
    EXPECT_EQ(operador, QStringLiteral("José da Silva"));
    EXPECT_EQ(data, QStringLiteral("16/03/2026-10:00:00"));
    // The declaration gets a line of its own, and each level adds two spaces: row has two, its
    // fields have four. The "&amp;" must not be turned into a bare ampersand.
    EXPECT_EQ(texto.toStdString(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n  <row>\n    <cdProduto>12</cdProduto>\n"
                                    "    <nmProduto>Café &amp; Leite</nmProduto>\n  </row>\n  <row>\n"
                                    "    <cdProduto>13</cdProduto>\n  </row>\n</Root>"));

    // Not well-formed: the application-wide handler shows it; the viewer stays open.
    duplo(2);
    // Fatal because the last message is read next, which needs at least one to exist.
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro: "))) << mensagens().ultimo().toStdString();
    EXPECT_NE(TelaAberta(QStringLiteral("MiLog")), nullptr);
}

// Line breaks and blanks between elements are replaced by the new indentation, so three blanks
// before <row/> become two and the empty element keeps its short form. Double blanks inside a text
// and escaped characters in an attribute are content and must not change. A declaration, when
// present, keeps its attributes.
TEST(RelLogXml, IndentaPorNivelEGuardaADeclaracao)
{
    struct Caso {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"<Root><row><a>1</a></row></Root>", "<Root>\n  <row>\n    <a>1</a>\n  </row>\n</Root>"},
        {"<?xml version=\"1.0\" standalone=\"yes\"?>\n<Root>\n   <row/>\n</Root>",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\n<Root>\n  <row/>\n</Root>"},
        {"<Root><row a=\"x &lt; y\"><b>texto com  dois espaços</b></row></Root>",
         "<Root>\n  <row a=\"x &lt; y\">\n    <b>texto com  dois espaços</b>\n  </row>\n</Root>"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(xmlIndentado(QString::fromUtf8(c.entrada)).toStdString(), std::string(c.saida)) << c.entrada;
    // Both bad inputs must throw and not give back partial text: here row is never closed, and the
    // next has no root element at all.
    EXPECT_THROW(xmlIndentado(QStringLiteral("<Root><row></Root>")), zv::Erro);
    EXPECT_THROW(xmlIndentado(QStringLiteral("texto solto")), zv::Erro);
}
