/*
 * Runs the position and sector screens, one form class fed by two tables, through the same checks.
 * TelaCargoSetor holds what differs between them, and the tests loop over its two constants,
 * directly or through case rows that point at them. A turn seeds rows by SQL, opens the screen
 * from its menu item with chosen rights, drives it by button name, then compares messages, event
 * rows and table contents. fechaTela has to end the turn, because rights and recorded messages
 * would otherwise reach the next one. Where codes are reused, the table is emptied as well.
 */
#include "people/parametros/CdCargo.h"
#include "platform/db/CopiaRegistro.h"
#include "TextoTeste.h"
#include "people/parametros/FormCdSetor.h"
#include "TesteParametros.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::teste;

namespace {

using TipoMensagem = zv::Mensagens::Tipo;

// What the tests need to tell the two screens apart.
struct TelaCargoSetor {
    // Object name of the menu item; it opens and closes the screen and also names the screenshots.
    const char* item;
    const char* tabela;
    const char* codigo;
    const char* nome;
    // Object name expected on EdtNome: the form has one name field for both screens, but the
    // object is named after the screen.
    const char* campoNome;
    int tamanho;
    // One word used in four places: the third filter, the second column's heading, the name's
    // caption and the message about a required field.
    const char* rotulo;
    const char* titulo;
    // Third part of an event row as eventos() returns it, after the event's text and the record's
    // code.
    const char* opcao;
    const char* eventoInclusao;
    const char* eventoAlteracao;
    const char* eventoExclusao;
    const char* pergunta;
    const char* excluido;
    const char* falhaExclusao;
    // The same refusal is a warning for positions and plain information for sectors, so the kind
    // is compared as well as the text.
    TipoMensagem tipoFalhaExclusao;
};

// Values are matched to the fields by position: a field added in the middle of the struct shifts
// the strings after it without a compile error wherever the types still agree.
const TelaCargoSetor Cargos{"MiCargos", "Cargo", "cdCargo", "nmCargo", "EdtCargo", 20, "Cargo", "Cadastro de cargos dos funcionários", "1",
                  "Cadastro de cargo de funcionário", "Alteração de cargo de funcionário", "Exclusão de cargo de funcionário.",
                  "Confirma a exclusão deste cargo?", "Cargo excluído com sucesso!", "Não foi possível excluir este Cargo.",
                  TipoMensagem::Aviso};
const TelaCargoSetor Setores{"MiSetores", "Setor", "cdSetor", "dsSetor", "EdtSetor", 30, "Setor", "Cadastro de Setores", "7",
                   "Inclusão de Setor de funcionários", "Alteração de setor de funcionários", "Exclusão de setor de funcionários",
                   "Confirma a exclusão deste Setor?", "Setor excluído com sucesso!", "Não é possível excluir este Setor!",
                   TipoMensagem::Informacao};

class CargosSetores : public TesteParametros {
protected:
    // The sectors' item is hidden unless Quillon.ini asks for it.
    void mostraSetores()
    {
        // The setting has to be written before AdaptaMenuAoLogin runs, since it is that call that
        // brings the menu into line with it.
        GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraSetores"), QStringLiteral("S"));
        AdaptaMenuAoLogin(*p);
    }
    TFrmCdCargoSetor* abreTela(const TelaCargoSetor& t, const QString& modos = QStringLiteral("VNAEI"))
    {
        // Compares addresses, not contents: a copy of Setores would not be recognised and its
        // hidden menu item would stay hidden. Pass the constants themselves, by reference or
        // through a pointer.
        if (&t == &Setores && !item(u(t.item))->isVisible())
            mostraSetores();
        // Both screens are opened under tag 102. Among the letters, V is viewing, N adding, A
        // changing and E deleting, as the rights test exercises them.
        m_tela = abre<TFrmCdCargoSetor>(t.item, 102, modos);
        return m_tela;
    }
    void fechaTela(const TelaCargoSetor& t)
    {
        fecha(u(t.item));
        // Emptied so that a turn opened with fewer rights does not keep those of the turn before.
        // The table's rows are left alone, and m_tela keeps its old value, so call abreTela before
        // using it again.
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
        mensagens().limpa();
    }
    void insere(const TelaCargoSetor& t, int codigo, const QString& nome)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while code and name are bound. For positions it reads INSERT INTO Cargo (cdCargo,
        // nmCargo). The screen is bypassed, so no event row comes from it.
        sql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:c, :n)").arg(u(t.tabela), u(t.codigo), u(t.nome)), {{"c", codigo}, {"n", nome}});
    }
    QString nomeDe(const TelaCargoSetor& t, int codigo)
    {
        // A code that does not exist gives an empty string, which is how the deletion test sees
        // that a row has gone.
        return um(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = :c").arg(u(t.tabela), u(t.codigo), u(t.nome)), {{"c", codigo}}).toString();
    }
    int linhas(const TelaCargoSetor& t) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u(t.tabela))).toInt(); }
    // Reads the list as the screen holds it, not the table: column 0 is the code, column 1 the
    // name.
    QStringList listados(int coluna = 1) { return textos(m_tela->ADOQryConsulta, coluna); }
    // The qualification is needed: inside the class this member hides the helper of the same name,
    // and an unqualified call would not find it.
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    void dados() { pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados); }
    void semRecusa()
    {
        // PostgreSQL requires the table in DROP TRIGGER, the other database takes the trigger's
        // name alone. The name has to match the one recusa gives for LogEventos and INSERT.
        sql(emPostgres() ? QStringLiteral("DROP TRIGGER tr_recusa_LogEventos_INSERT ON LogEventos")
                         : QStringLiteral("DROP TRIGGER tr_recusa_LogEventos_INSERT"));
    }
    // Wraps a single state in the type that Status holds, so that EXPECT_EQ compares two values of
    // one type.
    TFrmMdCadastro::TipoStatus status(TFrmMdCadastro::Tstatus s) { return TFrmMdCadastro::TipoStatus(s); }

    // Set by abreTela and used unchecked by listados, clica and dados, so those need an open
    // screen.
    TFrmCdCargoSetor* m_tela = nullptr;
};

} // namespace

TEST_F(CargosSetores, AbremDoMenuComTituloFiltrosColunasEPaginaDeDados)
{
    // The starting menu is checked before mostraSetores changes it; afterwards the sectors' item
    // would be visible whatever the default was.
    EXPECT_TRUE(item(QStringLiteral("MiCargos"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("MiSetores"))->isVisible());
    mostraSetores();
    EXPECT_TRUE(item(QStringLiteral("MiSetores"))->isVisible());
    for (const TelaCargoSetor* t : {&Cargos, &Setores}) {
        SCOPED_TRACE(t->item);
        // Inserted in reverse, so that a list left in insertion order would show Vendedor first
        // and fail.
        insere(*t, 2, QStringLiteral("Vendedor"));
        insere(*t, 1, QStringLiteral("Caixa"));
        abreTela(*t);
        ASSERT_NE(m_tela, nullptr);
        EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), u(t->titulo));
        // The item is disabled while its screen is open and enabled again once it closes, which
        // the end of the turn checks.
        EXPECT_FALSE(item(u(t->item))->isEnabled());
        EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
        QStringList filtros;
        for (int i = 0; i < m_tela->CmbConsulta->count(); ++i)
            filtros << m_tela->CmbConsulta->itemText(i);
        EXPECT_EQ(filtros, (QStringList{QStringLiteral("Todos"), QStringLiteral("Codigo"), u(t->rotulo)}));
        EXPECT_EQ(m_tela->CmbConsulta->currentIndex(), 0);
        // "Todos" lists by name.
        EXPECT_EQ(titulos(m_tela->ADOQryConsulta), (QStringList{QStringLiteral("Código"), u(t->rotulo)}));
        EXPECT_EQ(listados(), (QStringList{QStringLiteral("Caixa"), QStringLiteral("Vendedor")}));
        // Positions hide the print button; sectors show one that prints nothing.
        EXPECT_EQ(botao(m_tela, "BtnMdImprimir")->isVisibleTo(m_tela), t == &Setores);
        foto(m_tela->janelaMdi(), QStringLiteral("%1-lista.png").arg(u(t->item)));

        // The data page takes up the first row of the list, Caixa with code 1, and the next button
        // then follows the list's order to Vendedor.
        dados();
        EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Caixa"));
        EXPECT_EQ(m_tela->EdtNome->objectName(), u(t->campoNome));
        EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
        // Focus goes to the name even while browsing, when it is read-only.
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNome);
        EXPECT_EQ(m_tela->EdtNome->maxLength(), t->tamanho);
        // The name is required: its caption says so.
        EXPECT_EQ(acha<QLabel>(m_tela, QStringLiteral("LblNome"))->text(), u(t->rotulo) + QStringLiteral(" *"));
        clica("BtnMdProximo");
        EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Vendedor"));
        foto(m_tela->janelaMdi(), QStringLiteral("%1-dados.png").arg(u(t->item)));
        // F1: positions add their own help topic to the base form's.
        QList<int> contextos;
        // The listener holds a reference to contextos, which dies with this turn of the loop, so
        // it is removed right after the trigger. Left registered, it would write to a dead list
        // the next time help is asked for.
        const auto chave = TFrmMdCadastro::ajudas().registra([&](int c) { contextos << c; });
        m_tela->Help1->trigger();
        TFrmMdCadastro::ajudas().remove(chave);
        // Order counts here: the base form's topic 0 is reported first, then the positions' own
        // 14.
        EXPECT_EQ(contextos, (t == &Cargos ? QList<int>{0, 14} : QList<int>{0}));
        fechaTela(*t);
        EXPECT_TRUE(item(u(t->item))->isEnabled());
    }
}

TEST_F(CargosSetores, IncluiComOCodigoSeguinteAparadoEAlteraComEvento)
{
    for (const TelaCargoSetor* t : {&Cargos, &Setores}) {
        SCOPED_TRACE(t->item);
        // The events are compared as a complete list at the end, so those of the first screen must
        // not be there when the second one runs.
        sql(QStringLiteral("DELETE FROM LogEventos"));
        abreTela(*t);
        dados();
        // An empty table proposes 1.
        clica("BtnMdNovo");
        EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Novo));
        EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("1"));
        EXPECT_TRUE(m_tela->EdtCodigo->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNome);
        // Typed with blanks on both sides; leaving the field with Tab already trims what is shown,
        // before anything is saved.
        digita(m_tela->EdtNome, QStringLiteral("  Vendedor  "));
        tecla(m_tela->EdtNome, Qt::Key_Tab);
        EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Vendedor"));
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
        EXPECT_EQ(nomeDe(*t, 1), QStringLiteral("Vendedor"));
        EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
        EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
        EXPECT_EQ(listados(), QStringList{QStringLiteral("Vendedor")});

        // The code shown on New is taken again when saving: another workstation took it meanwhile.
        clica("BtnMdNovo");
        EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("2"));
        // Takes code 2 behind the screen's back while it is still showing 2. Saving must move on
        // to 3 and leave this row as it is.
        insere(*t, 2, QStringLiteral("Outra estação"));
        // No Tab this time: the trailing blanks must be gone from the saved name all the same.
        m_tela->EdtNome->setText(QStringLiteral("Caixa  "));
        clica("BtnMdSalvar");
        EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("3"));
        EXPECT_EQ(nomeDe(*t, 3), QStringLiteral("Caixa"));
        EXPECT_EQ(nomeDe(*t, 2), QStringLiteral("Outra estação"));

        clica("BtnMdAlterar");
        EXPECT_FALSE(m_tela->EdtNome->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNome);
        m_tela->EdtNome->setText(QStringLiteral("Caixa Central"));
        // Two inclusions have left their messages by now; without clearing them the exact
        // comparison below would fail.
        mensagens().limpa();
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
        EXPECT_EQ(nomeDe(*t, 3), QStringLiteral("Caixa Central"));
        // Builds the tail that the events share. A first position gives "Cadastro de cargo de
        // funcionário|1|1|7": text, code, option, then the fixed last part.
        const QString opcao = QLatin1Char('|') + u(t->opcao) + QStringLiteral("|7");
        // Three events for three saves. Code 2 has none because it was inserted by SQL and not
        // through the screen.
        EXPECT_EQ(eventos(), (QStringList{u(t->eventoInclusao) + QStringLiteral("|1") + opcao, u(t->eventoInclusao) + QStringLiteral("|3") + opcao,
                                          u(t->eventoAlteracao) + QStringLiteral("|3") + opcao}));
        fechaTela(*t);
    }
}

TEST_F(CargosSetores, FiltrosPorCodigoENome)
{
    struct Caso {
        int filtro;
        const char* texto;
        QStringList codigos;
    };
    // Codes match from their first digit and list by code; names ignore case and accents.
    const Caso casos[] = {
        {1, "1", {"1", "10", "11"}},
        {1, "2", {"2", "20"}},
        {2, "gere", {"10", "2"}},
        {2, "GERÊNCIA G", {"2"}},
        {2, "x%", {}},
        {0, "qualquer", {"11", "10", "2", "20", "1"}},
    };
    for (const TelaCargoSetor* t : {&Cargos, &Setores}) {
        SCOPED_TRACE(t->item);
        insere(*t, 1, QStringLiteral("Vendedor"));
        insere(*t, 2, QStringLiteral("Gerência Geral"));
        insere(*t, 10, QStringLiteral("Gerencia de Loja"));
        insere(*t, 11, QStringLiteral("Caixa"));
        insere(*t, 20, QStringLiteral("MOTOBOY"));
        abreTela(*t);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            // The filter is chosen before the text, and processa lets pending events run before
            // the list is read.
            m_tela->CmbConsulta->setCurrentIndex(c.filtro);
            m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
            processa();
            EXPECT_EQ(listados(0), c.codigos);
        }
        fechaTela(*t);
        sql(QStringLiteral("DELETE FROM %1").arg(u(t->tabela)));
    }
}

TEST_F(CargosSetores, ExcluiEmUmaTransacaoComEventoERecusaOQueUmFuncionarioUsa)
{
    aceitaOrfaos(); // each case ends by emptying the table with a bare statement
    // One employee has position 1 and sector 2: each screen must look at its own column.
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, cdSetor) VALUES (50, 1, 2)"));
    // The two codes are swapped between the screens on purpose. If the sector screen looked at the
    // employee's cdCargo, it would refuse code 1 and let code 2 go, and both checks would fail.
    struct Caso {
        const TelaCargoSetor* tela;
        int emUso;
        int livre;
    };
    const Caso casos[] = {{&Cargos, 1, 2}, {&Setores, 2, 1}};
    for (const Caso& c : casos) {
        const TelaCargoSetor& t = *c.tela;
        SCOPED_TRACE(t.item);
        sql(QStringLiteral("DELETE FROM LogEventos"));
        insere(t, 1, QStringLiteral("Atendente"));
        insere(t, 2, QStringLiteral("Balconista"));
        insere(t, 3, QStringLiteral("Caixa"));
        abreTela(t);
        dados();
        // Steps from the first row until the code matches. The row count check ends the loop at
        // the last row when the code is missing. The ASSERT then leaves just this lambda, not the
        // test, so the steps after a failed search still run.
        auto vaiPara = [&](int codigo) {
            clica("BtnMdPrimeiro");
            while (m_tela->EdtCodigo->text() != QString::number(codigo) && m_tela->linhaAtual() + 1 < m_tela->ADOQryConsulta->rowCount())
                clica("BtnMdProximo");
            ASSERT_EQ(m_tela->EdtCodigo->text(), QString::number(codigo));
        };

        // No: nothing happens.
        vaiPara(c.livre);
        // Queues a No for the next question. The later deletions queue nothing, and their
        // confirmation goes through.
        mensagens().responde({false});
        clica("BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), QStringList{u(t.pergunta)});
        EXPECT_EQ(linhas(t), 3);

        // What an employee names stays.
        vaiPara(c.emUso);
        mensagens().limpa();
        clica("BtnMdExcluir");
        // The question comes before the check for use, so a refused deletion leaves two messages
        // in this order.
        EXPECT_EQ(mensagens().textos(), (QStringList{u(t.pergunta), u(t.falhaExclusao)}));
        EXPECT_EQ(mensagens().registros().back().tipo, t.tipoFalhaExclusao);
        EXPECT_EQ(linhas(t), 3);
        EXPECT_TRUE(eventos().isEmpty());

        // What nobody uses goes, with its event row; the data page then shows the first row.
        vaiPara(c.livre);
        mensagens().limpa();
        clica("BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), (QStringList{u(t.pergunta), u(t.excluido)}));
        EXPECT_TRUE(nomeDe(t, c.livre).isEmpty());
        // For a position with free code 2 the row reads "Exclusão de cargo de funcionário.|2|1|7".
        // The arg calls apply to the tail alone, before it is joined to the event's text.
        EXPECT_EQ(eventos(), QStringList{u(t.eventoExclusao) + QStringLiteral("|%1|%2|7").arg(c.livre).arg(u(t.opcao))});
        EXPECT_EQ(listados(0).size(), 2);
        // The first row left differs by screen: Atendente after position 2 goes, Balconista after
        // sector 1 goes.
        EXPECT_EQ(m_tela->EdtNome->text(), listados().first());
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNome);

        // When the event row cannot be written the delete is undone too.
        recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
        // No employee uses code 3, so the refused event row is the one reason left for this
        // deletion to fail.
        vaiPara(3);
        mensagens().limpa();
        clica("BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), (QStringList{u(t.pergunta), u(t.falhaExclusao)}));
        EXPECT_EQ(nomeDe(t, 3), QStringLiteral("Caixa"));
        // The one event is that of the deletion that succeeded above.
        EXPECT_EQ(eventos().size(), 1);
        // Has to come before the next turn, where the second screen's deletion must be able to
        // write its event.
        semRecusa();
        fechaTela(t);
        // Removes a code the employee still names, which is why orphans were allowed at the start.
        sql(QStringLiteral("DELETE FROM %1").arg(u(t.tabela)));
    }
}

TEST_F(CargosSetores, FalhaAoSalvarDesfazCancelaEAvisa)
{
    // logErro tells whether the failure must also reach the error log; of the four cases, just
    // adding a position does.
    struct Caso {
        const TelaCargoSetor* tela;
        const char* botao;
        const char* mensagem;
        TipoMensagem tipo;
        bool logErro;
    };
    const Caso casos[] = {
        {&Cargos, "BtnMdNovo", "Não foi possível incluir este cargo.", TipoMensagem::Aviso, true},
        {&Setores, "BtnMdNovo", "Não foi possível incluir este setor!", TipoMensagem::Aviso, false},
        {&Cargos, "BtnMdAlterar", "Não foi possivel alterar!", TipoMensagem::Aviso, false},
        {&Setores, "BtnMdAlterar", "Não foi possivel alterar, tente novamente !", TipoMensagem::Informacao, false},
    };
    // The event row fails: the row written before it must not stay.
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    for (const Caso& c : casos) {
        const TelaCargoSetor& t = *c.tela;
        SCOPED_TRACE(std::string(t.item) + " " + c.botao);
        // The first case writes to the log. If the file stayed, its entry would still be found in
        // the later cases, which expect none.
        QFile::remove(CaminhoLogErro());
        insere(t, 1, QStringLiteral("Vendedor"));
        abreTela(t);
        dados();
        // Adding and changing share the steps from here on. After a failed addition the count of 1
        // proves the undo; after a failed change the old name does.
        clica(c.botao);
        m_tela->EdtNome->setText(QStringLiteral("Gerente"));
        mensagens().limpa();
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{u(c.mensagem)});
        EXPECT_EQ(mensagens().registros().back().tipo, c.tipo);
        // The log's contents are appended so that a failure shows what was really written.
        EXPECT_EQ(logErros().contains(QStringLiteral("TFrmCdCargos.BtnMdSalvarClick | ")), c.logErro) << logErros().toStdString();
        EXPECT_EQ(linhas(t), 1);
        EXPECT_EQ(nomeDe(t, 1), QStringLiteral("Vendedor"));
        // Cancelled: browsing the row again.
        EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
        // After a failed addition too, the fields go back to the existing row instead of staying
        // blank or keeping "Gerente".
        EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Vendedor"));
        EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
        fechaTela(t);
        sql(QStringLiteral("DELETE FROM %1").arg(u(t.tabela)));
    }
}

// Both screens, sectors included, need tag 102's rights to add, change or delete.
TEST_F(CargosSetores, DireitosDeIncluirAlterarExcluirENomeObrigatorio)
{
    // The first three cases grant the other rights but not the one the button needs; the last two
    // grant that right alone. Together they show that the button depends on its own letter and on
    // no other.
    struct Caso {
        const char* modos;  // granted besides viewing
        const char* botao;
        TFrmMdCadastro::Tstatus status; // after the click
    };
    const Caso casos[] = {
        {"AE", "BtnMdNovo", TFrmMdCadastro::Padrao},     {"NE", "BtnMdAlterar", TFrmMdCadastro::Padrao},
        {"NA", "BtnMdExcluir", TFrmMdCadastro::Padrao},  {"N", "BtnMdNovo", TFrmMdCadastro::Novo},
        {"A", "BtnMdAlterar", TFrmMdCadastro::Alterar},
    };
    for (const TelaCargoSetor* t : {&Cargos, &Setores}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(t->item) + " " + c.botao + " " + c.modos);
            insere(*t, 1, QStringLiteral("Vendedor"));
            abreTela(*t, QStringLiteral("V") + QString::fromLatin1(c.modos));
            dados();
            clica(c.botao);
            // In this table, staying in Padrao after the click means that the right was refused,
            // so message and read-only state follow from that one value.
            const bool negado = c.status == TFrmMdCadastro::Padrao;
            // The refusal is the sole message, so a deletion without the right is turned down
            // before its confirmation is asked.
            EXPECT_EQ(mensagens().textos(), negado ? QStringList{QStringLiteral("Acesso Negado!")} : QStringList{});
            EXPECT_EQ(m_tela->Status, status(c.status));
            EXPECT_EQ(m_tela->EdtNome->isReadOnly(), negado);
            EXPECT_EQ(linhas(*t), 1);
            fechaTela(*t);
            // The next case inserts code 1 again, and the check on blank names below expects an
            // empty table.
            sql(QStringLiteral("DELETE FROM %1").arg(u(t->tabela)));
        }

        // A name of blanks only is no name.
        abreTela(*t);
        dados();
        clica("BtnMdNovo");
        m_tela->EdtNome->setText(QStringLiteral("   "));
        clica("BtnMdSalvar");
        // The message names the field by its caption, "Cargo" or "Setor". The screen stays in
        // Novo, so the name can be corrected and saved again.
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"%1\".").arg(u(t->rotulo))});
        EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Novo));
        EXPECT_EQ(linhas(*t), 0);
        fechaTela(*t);
    }
}

TEST_F(CargosSetores, VoltarAJanelaMostraAListaComTextoEmBranco)
{
    for (const TelaCargoSetor* t : {&Cargos, &Setores}) {
        SCOPED_TRACE(t->item);
        insere(*t, 1, QStringLiteral("Caixa"));
        abreTela(*t);
        dados();
        // Leftover search text, set while the data page is showing; coming back to the window has
        // to replace it.
        m_tela->edtConsulta->setText(QStringLiteral("abc"));

        // A second window is needed to take the activation away, since it is becoming active again
        // that resets the screen. The MDI area takes ownership of the widget.
        QMdiSubWindow* outra = p->mdi()->addSubWindow(new QWidget);
        outra->show();
        p->mdi()->setActiveSubWindow(outra);
        processa();
        // Added while the other window is in front, so it can appear only if the list is queried
        // again on the way back.
        insere(*t, 2, QStringLiteral("Vendedor"));
        p->mdi()->setActiveSubWindow(m_tela->janelaMdi());
        processa();
        EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
        // One blank, not an empty text.
        EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral(" "));
        EXPECT_EQ(QApplication::focusWidget(), m_tela->edtConsulta);
        // "Todos" lists everything, the new row too.
        EXPECT_EQ(listados(), (QStringList{QStringLiteral("Caixa"), QStringLiteral("Vendedor")}));
        fechaTela(*t);
        outra->close();
        processa();
    }
}

// Positions and sectors, on the code-and-description base: a name another station changed since
// this one showed it refuses this one's change, naming the record, nothing written.
TEST_F(CargosSetores, NomeAlteradoEmOutraEstacaoRecusaAAlteracao)
{
    // How the refusal names the record: by the name this screen loaded, not the one typed here or
    // the one written elsewhere.
    const struct {
        const TelaCargoSetor* tela;
        const char* registro;
    } casos[] = {{&Cargos, "o cargo 1 - Caixa"}, {&Setores, "o setor 1 - Caixa"}};
    for (const auto& c : casos) {
        const TelaCargoSetor& t = *c.tela;
        SCOPED_TRACE(t.item);
        insere(t, 1, QStringLiteral("Caixa"));
        abreTela(t);
        ASSERT_NE(m_tela, nullptr);
        // Puts the list on the record before the data page is opened, which shows the current row.
        ASSERT_TRUE(m_tela->LocalizaConsulta(u(t.codigo), 1));
        dados();
        clica("BtnMdAlterar");
        // Selected first so that the typing replaces the old name instead of adding to it.
        m_tela->EdtNome->selectAll();
        digita(m_tela->EdtNome, QStringLiteral("Operador de caixa"));
        // Runs on a second connection, after the change was begun and before it is saved. Earlier,
        // the screen would have loaded the new name and there would be no conflict.
        zv::db::executa(outraEstacao(), QStringLiteral("UPDATE %1 SET %2 = 'Caixa rápido' WHERE %3 = 1").arg(u(t.tabela), u(t.nome), u(t.codigo)));
        mensagens().limpa();
        clica("BtnMdSalvar");
        // The expected text comes from the same function that words the refusal, so rewording it
        // does not break this test.
        EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(u(c.registro))});
        EXPECT_EQ(nomeDe(t, 1), QStringLiteral("Caixa rápido"));
        fechaTela(t);
    }
}
