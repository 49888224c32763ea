// The employee registry screen: its list, showing a row, New, Change and the print.
#include "TesteFuncionarios.h"

#include "platform/db/Relogio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace zv::teste;
using zv::cadastros::CampoFiltroFuncionario;

namespace {

// José (3, salesman, born 10/05/1990, two phones), Maria (4, inactive cashier, no birth date),
// Ana (12, salesman) and Bia (13, manager, no natural-person row at all); Rui (20) has no address
// and is never listed.
class TelaFuncionarios : public TesteFuncionarios {
protected:
    // The base SetUp runs first, because the inserts and statements here work on the database it
    // prepares. What an employee is not given here, such as the admission date or the address that
    // later tests expect, comes from the shared fixture.
    void SetUp() override
    {
        TesteFuncionarios::SetUp();
        // Position 1 appears on the screen as "Vendedor", and the "S" or "N" is the active flag.
        // Where the flag is left out, as for Ana, the employee counts as active in the filter
        // tests.
        funcionario(3, QStringLiteral("José Três"), 1, QStringLiteral("S"), QDate(1990, 5, 10), QStringLiteral("11144477735"));
        funcionario(4, QStringLiteral("Maria Quatro"), 2, QStringLiteral("N"));
        funcionario(12, QStringLiteral("Ana Doze"), 1);
        funcionario(13, QStringLiteral("Bia"), 3);
        // The person, address and employee rows of 13 stay, so Bia is still listed while her
        // natural-person fields have nothing to load.
        sql(QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = 13"));
        funcionario(20, QStringLiteral("Rui"), 1);
        // Only the address goes. Rui keeps his person row and is therefore still one of the five
        // employees counted in the NovoFuncionario test.
        sql(QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = 20"));
        sql(QStringLiteral("UPDATE Funcionario SET nmPai = 'Pedro', dsEstCivil = 'Casado', obs = 'Turno da manhã' WHERE cdPessoa = 3"));
        // The second phone has an empty extension on purpose: choosing it must clear the extension
        // field instead of leaving the first phone's 12.
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsRamal) VALUES (1, 3, '3232-1000', '12'), "
                           "(2, 3, '99999-0000', '')"));
    }
    // Reads the date from the database and not from the screen, so it proves what a save wrote. A
    // stored NULL comes back as an invalid QDate, which the tests use to recognise a missing date.
    QDate nascimento(int cd)
    {
        return zv::db::momentoDe(um(QStringLiteral("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = :c"), {{"c", cd}})).date();
    }
    // Lets the pending events run after the click, so that the message, the status and the focus
    // have settled when the caller checks them.
    void salva()
    {
        clica("BtnMdSalvar");
        processa();
    }
    // The grid's visible column titles, left to right.
    QStringList titulosVisiveis() const
    {
        QStringList r;
        const QHeaderView* h = m_tela->DBGrid1->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            // The loop counts positions on the screen, while the hidden flag and the model's
            // titles go by logical column. Without this mapping a moved column would be reported
            // in its model place.
            const int l = h->logicalIndex(v);
            if (!h->isSectionHidden(l))
                r << m_tela->ADOQryConsulta->headerData(l, Qt::Horizontal).toString();
        }
        return r;
    }
};

} // namespace

TEST_F(TelaFuncionarios, AbreDoMenuComAListaEOsDadosDoFuncionario)
{
    // The pointer is checked with ASSERT because the rest of the test dereferences it; an EXPECT
    // would go on and crash.
    TFrmCdFuncionarios* t = abreFuncionarios();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Funcionários"));
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)));
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    // The percent sign is the wildcard, so the screen opens with a name filter that lets every
    // listed employee through.
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
    // By name; the employee without an address is left out.
    EXPECT_EQ(codigos(), (QStringList{"12", "13", "3", "4"}));
    // "Cargo" is expected twice because two visible columns carry that title; both have to stay in
    // their places for the lists to be equal.
    EXPECT_EQ(titulosVisiveis(),
              (QStringList{"Código", "Funcionario", "Cargo", "Salário", "Endereço", "Complemento", "Bairro", "Cidade", "CEP",
                           "Estado", "Desconto máximo (%)", "Com Varejo", "Com Atacado", "Cód. Setor", "Setor", "Observações",
                           "Cargo"}));
    // The inactive employee in red.
    const auto corDaLinha = [t](int linha) {
        // Calls the cell drawing handler directly with an empty style option and reads back the
        // text colour it set, so nothing has to be painted. The row number follows the name order
        // checked above: row 3 is Maria (4), row 2 is José (3).
        QStyleOptionViewItem o;
        t->DBGrid1DrawColumnCell(o, t->ADOQryConsulta->index(linha, 1));
        return o.palette.color(QPalette::Text);
    };
    EXPECT_EQ(corDaLinha(3), QColor(Qt::red));
    EXPECT_NE(corDaLinha(2), QColor(Qt::red));
    foto(t, QStringLiteral("funcionarios_lista.png"));

    // From here on the fields are compared with José's stored row, which was given the most data
    // in SetUp so that an empty field cannot pass for a loaded one.
    mostra(3);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("José Três"));
    EXPECT_EQ(t->CbxCargo->currentText(), QStringLiteral("Vendedor"));
    // Masked fields return their punctuation with the text, so just the digits are compared. For
    // the dismissal date below, an empty mask gives no digits at all.
    EXPECT_EQ(SoDigitos(t->MskCpf->text()), QStringLiteral("11144477735"));
    EXPECT_EQ(t->DtNascimento->data(), QDate(1990, 5, 10));
    EXPECT_EQ(t->DtAdmissao->data(), QDate(2025, 2, 3));
    EXPECT_EQ(SoDigitos(t->MskDemissao->text()), QString());
    EXPECT_EQ(t->EdtSalario->text(), QStringLiteral("2,50"));
    EXPECT_EQ(t->EdtComAtacado->text(), QStringLiteral("1,00"));
    // Amounts show a dot for thousands and a comma for decimals, with two decimal places.
    EXPECT_EQ(t->EdtRemuneracao->text(), QStringLiteral("1.850,50"));
    EXPECT_EQ(t->EdtNaturalidade->text(), QStringLiteral("Campinas"));
    EXPECT_EQ(t->EdtIdentidade->text(), QStringLiteral("123456"));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("Rua das Flores"));
    EXPECT_EQ(SoDigitos(t->MskCep->text()), QStringLiteral("13010000"));
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(t->EdtPai->text(), QStringLiteral("Pedro"));
    EXPECT_EQ(t->EdtCivil->text(), QStringLiteral("Casado"));
    EXPECT_EQ(t->MemoObs->toPlainText(), QStringLiteral("Turno da manhã"));
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    EXPECT_EQ(t->CbxTelefone->count(), 2);
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("3232-1000"));
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("12"));
    escolheTelefone(t, 1);
    EXPECT_EQ(t->EdtRamal->text(), QString());
    // Browsing: fields locked, the phones reachable.
    EXPECT_TRUE(t->EdtNome->isReadOnly());
    // The negated "or" fails as soon as one of the three is enabled, so they must all be locked;
    // the phone check below uses "and" for the opposite case.
    EXPECT_FALSE(t->CbxCargo->isEnabled() || t->DtNascimento->isEnabled() || t->CkbAtivosD->isEnabled());
    EXPECT_TRUE(t->SBtnTelefone->isEnabled() && t->CbxTelefone->isEnabled());
    foto(t, QStringLiteral("funcionarios_dados.png"));

    // Editing: the other way round.
    clica("BtnMdAlterar");
    processa();
    EXPECT_FALSE(t->EdtNome->isReadOnly());
    EXPECT_TRUE(t->CbxCargo->isEnabled() && t->DtNascimento->isEnabled() && t->CkbAtivosD->isEnabled());
    EXPECT_FALSE(t->SBtnTelefone->isEnabled() || t->CbxTelefone->isEnabled());
    // The code identifies the employee's rows in several tables, so it stays locked even while the
    // other fields can be edited.
    EXPECT_TRUE(t->EdtCodigo->isReadOnly());
}

// Every employee's birth date is shown and written back as stored; a missing one leaves the
// picker empty (never the previous employee's date) and stays missing.
TEST_F(TelaFuncionarios, DataDeNascimentoDeCadaFuncionario)
{
    ASSERT_NE(abreFuncionarios(), nullptr);
    mostra(3);
    EXPECT_EQ(m_tela->DtNascimento->data(), QDate(1990, 5, 10));
    // The order matters: 4 is shown right after 3, so a picker that was merely left alone would
    // still hold 10/05/1990.
    mostra(4);
    EXPECT_TRUE(m_tela->DtNascimento->vazia());
    EXPECT_EQ(m_tela->DtNascimento->text(), QStringLiteral("  /  /    "));
    // Its calendar opens on the current month, not on the blank mark's.
    {
        QCalendarWidget* calendario = m_tela->DtNascimento->calendarWidget();
        calendario->window()->show();
        // The expected month comes from the station clock and not from a literal, so the check
        // holds whatever date that clock gives.
        const QDate hoje = zv::db::Relogio::agoraEstacao().date();
        EXPECT_EQ(calendario->yearShown(), hoje.year());
        EXPECT_EQ(calendario->monthShown(), hoje.month());
        // Closes the calendar window again so that it does not stay open over the steps that
        // follow.
        calendario->window()->hide();
    }
    // No natural-person row: nothing of the employee shown before.
    mostra(13);
    EXPECT_TRUE(m_tela->DtNascimento->vazia());
    EXPECT_EQ(SoDigitos(m_tela->MskCpf->text()), QString());
    EXPECT_EQ(m_tela->EdtNaturalidade->text(), QString());

    // Nothing is edited between opening and saving, so any difference in the database comes from
    // the save itself. Going from 4 to 3 to 13 puts an employee without a date after one with a
    // date, where a leftover value would be written to the wrong person.
    for (int cd : {4, 3, 13}) {
        SCOPED_TRACE(cd);
        altera(cd);
        salva();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    }
    // Read only after the three saves, so a save that touched another employee's row would also
    // show here.
    EXPECT_FALSE(nascimento(4).isValid());
    EXPECT_EQ(nascimento(3), QDate(1990, 5, 10));
    // Nothing typed in it: the change makes no natural-person row for the employee without one.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = 13")).toInt(), 0);

    // The user empties the date (Delete over the whole text) and it is stored as missing; typing
    // a date fills the picker again.
    altera(3);
    m_tela->DtNascimento->setFocus();
    // With the whole text selected, Delete acts on the complete date and not on a single day,
    // month or year section.
    m_tela->DtNascimento->selectAll();
    tecla(m_tela->DtNascimento, Qt::Key_Delete);
    EXPECT_TRUE(m_tela->DtNascimento->vazia());
    salva();
    // Confirms that the emptied picker reached the database, and leaves José without a date, so
    // the typing below starts from an empty picker.
    EXPECT_FALSE(nascimento(3).isValid());
    altera(3);
    m_tela->DtNascimento->setFocus();
    digita(m_tela->DtNascimento, QStringLiteral("07"));
    EXPECT_FALSE(m_tela->DtNascimento->vazia());
    // Only the day was typed, so only the day is checked; month and year are whatever the picker
    // fills in.
    EXPECT_EQ(m_tela->DtNascimento->data().day(), 7);
}

TEST_F(TelaFuncionarios, FiltrosDaLista)
{
    const struct {
        CampoFiltroFuncionario campo;
        const char* texto;
        // Number of the radio button to click: 0 lists everyone, 1 the active and 2 the inactive
        // employees, as the cases with an empty text show.
        int situacao;
        // In name order: Ana 12, Bia 13, José 3, Maria 4. "jose" finds José, so case and accents
        // are ignored. "%a" finds names with an "a" anywhere, Maria Quatro included, but not José
        // Três. "caixa" among the active gives nothing, since the only cashier, Maria, is
        // inactive.
        QStringList codigos;
    } casos[] = {
        {CampoFiltroFuncionario::Todos, "", 0, {"12", "13", "3", "4"}},
        {CampoFiltroFuncionario::Codigo, "1", 0, {"12", "13"}},
        {CampoFiltroFuncionario::Nome, "jose", 0, {"3"}},
        {CampoFiltroFuncionario::Nome, "%a", 0, {"12", "13", "4"}},
        {CampoFiltroFuncionario::Cargo, "Vend", 0, {"12", "3"}},
        {CampoFiltroFuncionario::Nome, "", 1, {"12", "13", "3"}},
        {CampoFiltroFuncionario::Nome, "", 2, {"4"}},
        {CampoFiltroFuncionario::Cargo, "caixa", 1, {}},
    };
    ASSERT_NE(abreFuncionarios(), nullptr);
    for (const auto& c : casos) {
        // Puts field, text and situation into a failure message, since the cases share the same
        // expectation line.
        SCOPED_TRACE(QStringLiteral("%1 '%2' %3").arg(int(c.campo)).arg(QString::fromUtf8(c.texto)).arg(c.situacao).toStdString());
        // The button is looked up by an object name built from the case's number; findChild
        // answers null for an unknown name, so renaming the buttons breaks this line.
        m_tela->RGAtvInatv->findChild<QRadioButton*>(QStringLiteral("RGAtvInatvItem%1").arg(c.situacao))->click();
        // The enum value is used as the combo index, so the order of the combo's items has to
        // follow CampoFiltroFuncionario.
        m_tela->CmbConsulta->setCurrentIndex(int(c.campo));
        m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
        // Called once situation, field and text are set, so the codes read next belong to the
        // complete combination and not to a half-changed filter.
        m_tela->AtualizaConsulta();
        EXPECT_EQ(codigos(), c.codigos);
    }
}

// New: the proposed code and defaults, the rules of the fields, the checks before saving and the
// rows written.
TEST_F(TelaFuncionarios, NovoFuncionario)
{
    // A customer whose code lies above the highest employee code, 20. Counting employees alone
    // would propose 21, so 51 proves that the other roles are counted too.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (50, 'Cliente', 'C', 'F', 'S')"));
    TFrmCdFuncionarios* t = abreFuncionarios();
    ASSERT_NE(t, nullptr);
    // The data page is brought to the front because a field on a hidden page cannot hold the
    // keyboard focus that this test checks later.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica("BtnMdNovo");
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    // The largest person code of any role, plus one.
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("51"));
    // A new employee starts active and the box is locked, so he cannot be created inactive from
    // here.
    EXPECT_TRUE(t->CkbAtivosD->isChecked() && !t->CkbAtivosD->isEnabled());
    EXPECT_EQ(t->DtAdmissao->data(), QDate(2026, 3, 16));
    EXPECT_EQ(t->DtNascimento->data(), QDate(2026, 3, 16));
    // Index -1 means nothing chosen. Position and state start that way so that the required-field
    // check has something to catch.
    EXPECT_EQ(t->CbxCargo->currentIndex(), -1);
    EXPECT_EQ(t->CbxEstado->currentIndex(), -1);
    for (QLineEdit* e : {t->EdtSalario, t->EdtComAtacado, t->EdtRemuneracao})
        EXPECT_EQ(e->text(), QStringLiteral("0,00"));
    // No phone is typed on a new employee's page: the phone registry keeps them.
    EXPECT_FALSE(t->SBtnTelefone->isEnabled());
    EXPECT_FALSE(t->CbxTelefone->isEnabled() || t->CbxTelefone->isEditable());

    const struct {
        QLineEdit* campo;
        const char* texto;
        // The text expected once the field is left. The name loses its outer spaces, "12.3" takes
        // the dot as the decimal sign and becomes "12,30", 2500 gains its thousands dot, and
        // "12.345-6 SSP" keeps only the digits 123456.
        const char* aoSair;
    } digitados[] = {
        {t->EdtNome, "  Pedro Novo ", "Pedro Novo"},
        {t->EdtSalario, "12.3", "12,30"},
        {t->EdtComAtacado, "0", "0,00"},
        {t->EdtRemuneracao, "2500", "2.500,00"}, // an amount, as every amount shows
        {t->EdtIdentidade, "12.345-6 SSP", "123456"},
    };
    for (const auto& d : digitados) {
        SCOPED_TRACE(d.campo->objectName().toStdString());
        // The amount fields already hold "0,00"; without clearing, the typed characters would mix
        // with it.
        d.campo->clear();
        digita(d.campo, QString::fromUtf8(d.texto));
        // The fields are compared after the focus leaves them, since the expected form is the one
        // shown on leaving and not the one seen while typing.
        sai(d.campo);
        EXPECT_EQ(d.campo->text(), QString::fromUtf8(d.aoSair));
    }

    // The position and the state are required.
    salva();
    // The state is empty as well, but the message names only the position: the check stops at the
    // first missing field and puts the focus there.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Cargo\"."));
    EXPECT_TRUE(t->CbxCargo->hasFocus());
    // findText answers -1 for an unknown name, which would leave the combo unchosen and make the
    // next save stop at the required-field check again.
    t->CbxCargo->setCurrentIndex(t->CbxCargo->findText(QStringLiteral("Caixa")));
    t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("MG")));
    // A CPF with wrong check digits is refused and stays as typed, selected, to be corrected.
    t->MskCpf->setText(QStringLiteral("11144477700"));
    // José's CPF in SetUp shares the first nine digits and ends in 35, so ending in 00 makes the
    // check digits wrong while the length stays right.
    salva();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("CPF invalido redigite ou deixe em branco!"));
    EXPECT_EQ(SoDigitos(t->MskCpf->text()), QStringLiteral("11144477700"));
    EXPECT_EQ(SoDigitos(t->MskCpf->selectedText()), QStringLiteral("11144477700"));
    EXPECT_TRUE(t->MskCpf->hasFocus());
    // A blank CPF is allowed, as the message says, so clearing it lets the next save get as far as
    // the dismissal date.
    t->MskCpf->clear();
    // A dismissal date that does not exist fails the save and keeps everything typed.
    t->MskDemissao->setText(QStringLiteral("31/02/2026"));
    salva();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possivel salvar os dados! "))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    // The five are the employees of SetUp, Rui included. A sixth would mean that the failed save
    // had left a person row behind.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'U'")).toInt(), 5);
    t->MskDemissao->clear();
    // A date other than the proposed 16/03/2026, so the stored value can only come from the field.
    t->DtNascimento->defineData(QDate(1985, 7, 1));
    salva();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // After the save the list stands on the new employee, found by the code proposed at the start.
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 51);

    // Inner joins across the four tables: the query gives a row only if person, natural person,
    // employee and address were all written for code 51.
    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT P.nmPessoa, P.Ser, P.Existir, P.dsAtivo, P.vlComissao, P.vlComAtacado, P.dtCadastro, F.dsCpf, F.dsIdentidade, "
        "F.dtNascimento, U.cdCargo, U.nmFuncionario, U.vlSalario, U.dtDemissao, U.dtAdmissao, U.vlDesconto, U.cdSetor, E.dsUf "
        "FROM Pessoa P INNER JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa INNER JOIN Funcionario U ON U.cdPessoa = P.cdPessoa "
        "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 51"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toString(), QStringLiteral("Pedro Novo"));
    // The three one-letter columns are joined into one comparison: Ser "U", Existir "F" and
    // dsAtivo "S".
    EXPECT_EQ(q.valor(1).toString() + q.valor(2).toString() + q.valor(3).toString(), QStringLiteral("UFS"));
    // The column names differ from the field names: the 12,30 typed in EdtSalario is stored in
    // Pessoa.vlComissao, while Funcionario.vlSalario receives the 2.500,00 of EdtRemuneracao.
    EXPECT_DOUBLE_EQ(q.valor(4).toDouble(), 12.3);
    EXPECT_DOUBLE_EQ(q.valor(5).toDouble(), 0);
    EXPECT_EQ(zv::db::momentoDe(q.valor(6)).date(), QDate(2026, 3, 16));
    // NULL and an empty text both compare equal to QString() here, so this only says that no CPF
    // was stored.
    EXPECT_EQ(q.valor(7).toString(), QString());
    EXPECT_EQ(q.valor(8).toString(), QStringLiteral("123456"));
    EXPECT_EQ(zv::db::momentoDe(q.valor(9)).date(), QDate(1985, 7, 1));
    EXPECT_EQ(q.valor(10).toInt(), 2);
    EXPECT_EQ(q.valor(11).toString(), QStringLiteral("Pedro Novo"));
    // Formatted with two decimals and without grouping, hence "2500,00" where the field showed
    // "2.500,00".
    EXPECT_EQ(zv::Currency::deVariant(q.valor(12)).formata(2, false), QStringLiteral("2500,00"));
    // The emptied mask is stored as NULL and not as some blank date. The sector, which was never
    // chosen, is NULL as well.
    EXPECT_TRUE(q.valor(13).isNull());
    EXPECT_EQ(zv::db::momentoDe(q.valor(14)).date(), QDate(2026, 3, 16));
    EXPECT_DOUBLE_EQ(q.valor(15).toDouble(), 0);
    EXPECT_TRUE(q.valor(16).isNull());
    EXPECT_EQ(q.valor(17).toString(), QStringLiteral("MG"));
    // One entry, carrying the new person's code. The three refused saves before it must not have
    // logged anything.
    EXPECT_EQ(eventos(), (QStringList{"Cadastro de funcionário |51|1|7"}));
}

// A change writes the screen's columns and leaves the address columns it does not show alone.
TEST_F(TelaFuncionarios, AlteracaoGravaOsCamposDaTela)
{
    ASSERT_NE(abreFuncionarios(), nullptr);
    altera(12);
    m_tela->EdtNome->setText(QStringLiteral("Ana Doze Silva"));
    m_tela->CbxCargo->setCurrentIndex(m_tela->CbxCargo->findText(QStringLiteral("Vendedor")));
    m_tela->MskDemissao->setText(QStringLiteral("15/03/2026"));
    m_tela->EdtEndereco->setText(QStringLiteral("Av. Brasil"));
    m_tela->CbxEstado->setCurrentIndex(m_tela->CbxEstado->findText(QStringLiteral("MG")));
    m_tela->EdtRemuneracao->setText(QStringLiteral("1.999,99"));
    salva();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // The name is kept in both Pessoa and Funcionario, so one edit has to update the two tables.
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa || '|' || nmFuncionario FROM Pessoa P INNER JOIN Funcionario F "
                                "ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 12")).toString(),
              QStringLiteral("Ana Doze Silva|Ana Doze Silva"));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtDemissao FROM Funcionario WHERE cdPessoa = 12"))).date(), QDate(2026, 3, 15));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlSalario FROM Funcionario WHERE cdPessoa = 12"))).formata(2, false),
              QStringLiteral("1999,99"));
    // The street and the state are the new ones, while the number 120 and the city code 3509502
    // keep their stored values. In SQL a NULL part makes the whole joined text NULL, so a wiped
    // column fails the comparison too.
    EXPECT_EQ(um(QStringLiteral("SELECT nmLogradouro || '|' || dsUf || '|' || nrNumero || '|' || cdMunicipio FROM Endereco "
                                "WHERE cdPessoa = 12")).toString(),
              QStringLiteral("Av. Brasil|MG|120|3509502"));
    EXPECT_EQ(eventos(), (QStringList{"Alteração de funcionário|12|1|7"}));
}

// The maximum discount and the sector show only for the installations the setting lists; where
// they are hidden a change keeps the stored values.
TEST_F(TelaFuncionarios, DescontoESetorPorInstalacao)
{
    const struct {
        const char* caso;
        const char* listadas; // Quillon.ini [CADASTROS] FuncionarioDescontoSetor
        // Whether both fields are expected to be visible; it also decides whether the test edits
        // them before saving.
        bool mostra;
        double desconto; // stored after the change
        int setor;
    } casos[] = {
        {"não listada", "", false, 5.125, 1},
        {"listada", "OUTRA LOJA; loja do centro", true, 7.5, 2},
    };
    // More decimals than the field shows: only an untouched column keeps them.
    sql(QStringLiteral("UPDATE Funcionario SET vlDesconto = 5.125 WHERE cdPessoa = 3"));
    // The setting's list is separated by semicolons, and this name matches "loja do centro"
    // despite the capitals and the space after the separator.
    EstadoLogin().flagEmpresa = QStringLiteral("Loja do Centro");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Written before the screen is opened, and the screen is closed at the end of each pass,
        // so every case opens with its own setting.
        GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("FuncionarioDescontoSetor"), QString::fromUtf8(c.listadas));
        TFrmCdFuncionarios* t = abreFuncionarios();
        ASSERT_NE(t, nullptr);
        altera(3);
        // isHidden() gives the field's own state. isVisible() would also be false whenever a
        // parent, such as a page that is not in front, is not showing.
        EXPECT_EQ(!t->EdtDesconto->isHidden(), c.mostra);
        EXPECT_EQ(!t->CbxSetor->isHidden(), c.mostra);
        // Holds in both passes: the sector is loaded even into the hidden combo, and the first
        // pass must leave it at 1, "Loja".
        EXPECT_EQ(t->CbxSetor->currentText(), QStringLiteral("Loja"));
        if (c.mostra) {
            t->EdtDesconto->setText(QStringLiteral("7,5"));
            t->CbxSetor->setCurrentIndex(t->CbxSetor->findText(QStringLiteral("Escritório")));
        }
        salva();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
        // The unlisted case has to run first, since it needs the 5.125 set above; the listed one
        // then replaces it with 7.5.
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlDesconto FROM Funcionario WHERE cdPessoa = 3")).toDouble(), c.desconto);
        EXPECT_EQ(um(QStringLiteral("SELECT cdSetor FROM Funcionario WHERE cdPessoa = 3")).toInt(), c.setor);
        fecha(QStringLiteral("MiFuncio"));
    }
}

TEST_F(TelaFuncionarios, SemCargoCadastradoAvisaEAbre)
{
    aceitaOrfaos(); // its fixture removes the positions employees name with a bare statement
    // Employees still refer to these positions, which is why aceitaOrfaos() has to come before it.
    sql(QStringLiteral("DELETE FROM Cargo"));
    ASSERT_NE(abreFuncionarios(), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Para cadastrar os funcionários você deverá cadastrar primeiro pelo menos um "
                                                  "Cargo!\r \rAcesse o menu de cadastro e selecione a opção Parametros e em "
                                                  "seguida Cargos dos Funcionários")));
    // The warning does not stop the screen from opening; the position combo is simply empty.
    EXPECT_EQ(m_tela->CbxCargo->count(), 0);
}

// The print lists what the list shows (same situation and filter), landscape, with the count.
TEST_F(TelaFuncionarios, ImprimeOsFuncionariosDaLista)
{
    ASSERT_NE(abreFuncionarios(), nullptr);
    // The filter is set through the screen's own controls and AtualizaConsulta is not called, so
    // the print has to follow what the user entered.
    m_tela->CmbConsulta->setCurrentIndex(int(CampoFiltroFuncionario::Cargo));
    m_tela->edtConsulta->setText(QStringLiteral("vend"));
    processa();
    // Runs the click and hands back the model of the report it produced, or null when no report
    // comes up; the refusal below relies on the null.
    const auto modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("funcionarios_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    // With a single page, the texts of page 0 are the whole report, so Maria's absence below
    // covers all of it.
    ASSERT_EQ(modelo->quantidadePaginas(), 1);
    const QStringList textos = modelo->textos(0);
    for (const char* t : {"Relatório de Funcionários", "Código", "Funcionário", "Cargo", "Endereço", "Bairro", "Cidade", "Uf",
                          "Ana Doze", "José Três", "Rua das Flores", "Campinas", "Listados ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(textos.contains(QStringLiteral("Maria Quatro")));
    // Ana and José, the two salesmen; the count follows the filter and not the number of
    // employees.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprListados")), (QStringList{"2"}));
    // Wider than high, which is what makes the page landscape.
    EXPECT_GT(modelo->tamanho.width(), modelo->tamanho.height());

    // Without the print right nothing is printed.
    for (auto& linha : EstadoLogin().Permissoes)
        if (linha[0] == QLatin1String("13"))
            linha[5].clear();
    // The right was cleared while the screen was already open, so the refusal shows that it is
    // looked up at the click and not only when the screen opens.
    EXPECT_EQ(previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("funcionarios_relatorio_negado.png")), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));
}
