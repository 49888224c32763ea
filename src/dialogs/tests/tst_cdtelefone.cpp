/*
 * Drives the phone form the way a user would and checks the outcome on three sides: what the
 * widgets show, which messages came up and what the Telefone table holds. The fixture seeds the
 * table; abre hands the person's code and name over through static members, opens the form and
 * lets pending events run, since activation is what lists the phones. The helpers that read
 * widgets go through m_tela, so abre must come before them. Several tests also change the table
 * with direct SQL while the form is open, to see how activating, saving and deleting treat rows
 * that have gone stale.
 */
#include "dialogs/telas/CdTelefone.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/CopiaRegistro.h"
#include "Tela.h"
#include "TesteTelaMdi.h"
#include "platform/ui/FiltroTeclado.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

using namespace zv::teste;

namespace {

// Person 10 has "3333-1234" in two area codes and one mobile; person 20 has the same number too.
class CadastroTelefone : public TesteTelaMdi {
protected:
    // The keys are fixed at 1 to 4 because the tests look rows up by key and expect the next phone
    // saved through the form to get 5. Adding a row here also shifts the table counts of 4 they
    // compare with.
    void SetUp() override
    {
        // The base class comes first: db() is used right after it.
        TesteTelaMdi::SetUp();
        zv::db::executa(db(), QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nrDDD, nmTelefone, dsRamal, dsTelefone) VALUES "
                                             "(1, 10, '41', '3333-1234', NULL, 'Residencial'), "
                                             "(2, 10, '43', '3333-1234', '12', 'Comercial'), "
                                             "(3, 10, '41', '99999-0000', NULL, 'Celular'), "
                                             "(4, 20, '41', '3333-1234', NULL, 'Residencial')"));
    }

    // Code and name are set before the form opens because abre(pai) takes neither; the form picks
    // them up from the static members. Calling this again while the form exists yields the same
    // form, turned to the new person unless a phone is being typed.
    void abre(const QString& codigo, const QString& nome, QWidget* pai = nullptr)
    {
        TFrmCdTelefone::FormQueChamamouC(codigo);
        TFrmCdTelefone::FormQueChamamouN(nome);
        m_tela = TFrmCdTelefone::abre(pai);
        // Activation is delivered as an event, so without this the list could still be unread when
        // a test looks at it.
        processa();
    }

    // Looks the button up again at each call, so m_tela must already be set.
    QPushButton* botao(const char* nome) { return acha<QPushButton>(m_tela, QString::fromLatin1(nome)); }
    // The enabled buttons among the visible ones, in column order.
    QStringList habilitados()
    {
        // isVisibleTo asks whether a button would show inside the form, whatever the state of the
        // windows around it. The result follows the order of the names in the loop, and the
        // expected lists must be written in that same order. Cutting the five letters of "BtnMd"
        // turns "BtnMdNovo" into "Novo".
        QStringList r;
        for (const char* n : {"BtnMdNovo", "BtnMdAlterar", "BtnMdSalvar", "BtnMdCancelar", "BtnMdExcluir", "BtnMdPrimeiro",
                              "BtnMdAnterior", "BtnMdProximo", "BtnMdUltimo", "BtnMdImprimir", "BtnMdSair"})
            if (botao(n)->isVisibleTo(m_tela) && botao(n)->isEnabled())
                r << QString::fromLatin1(n).mid(5);
        return r;
    }
    // The listed phones as "DDD número".
    QStringList listados()
    {
        QStringList r;
        for (int i = 0; i < m_tela->ADOQryConsulta->rowCount(); ++i) {
            // Fields are read by name, so reordering the query's columns does not disturb this.
            // Seeded phone 2 comes out as "43 3333-1234".
            const QSqlRecord l = m_tela->ADOQryConsulta->record(i);
            r << l.value(QStringLiteral("nrDDD")).toString() + QLatin1Char(' ') + l.value(QStringLiteral("nmTelefone")).toString();
        }
        return r;
    }
    // The data page's phone fields: DDD, number, extension, kind.
    QStringList campos()
    {
        return {m_tela->EdtNrDDD->text(), m_tela->EdtTelefone->text(), m_tela->EdtRamal->text(), m_tela->EdtTipo->text()};
    }
    bool camposTravados()
    {
        // True takes all four fields locked; one that accepts typing makes it false. A false
        // result therefore does not tell which field is open.
        return m_tela->EdtNrDDD->isReadOnly() && m_tela->EdtTelefone->isReadOnly() && m_tela->EdtRamal->isReadOnly()
            && m_tela->EdtTipo->isReadOnly();
    }
    void pagina(QWidget* p)
    {
        // Switching the page triggers the form's own handling, which reloads the list or fills the
        // data fields, just as a click on the tab would.
        m_tela->PgCtrolMdCadastro->setCurrentWidget(p);
        processa();
    }
    // A phone row as "pessoa|DDD|número|ramal|tipo", or empty when the key does not exist.
    QString linha(int cdTelefone)
    {
        // Reads straight from the table instead of through the form, so a test sees what was
        // really stored and not what the widgets claim.
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdPessoa, nrDDD, nmTelefone, dsRamal, dsTelefone FROM Telefone WHERE cdTelefone = :c"));
        q.executa({{"c", cdTelefone}});
        // An existing row gives four bars even with empty fields, so an empty text can only mean
        // that the key is gone.
        if (!q.proxima())
            return {};
        // A NULL becomes an empty text between two bars: phone 1, with no extension, reads
        // "10|41|3333-1234||Residencial".
        QStringList v;
        for (int i = 0; i < 5; ++i)
            v << q.valor(i).toString();
        return v.join(QLatin1Char('|'));
    }
    QString logErros()
    {
        // A log that does not exist cannot be opened and counts as empty, so a test may search the
        // text without checking for the file first.
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Status holds a TipoStatus, so a single Tstatus is wrapped in one to be compared with it.
    TFrmMdCadastro::TipoStatus status(TFrmMdCadastro::Tstatus s) { return TFrmMdCadastro::TipoStatus(s); }

    // Not owned by the fixture. Null until abre runs, and the widget helpers use it without
    // checking.
    TFrmCdTelefone* m_tela = nullptr;
};

// The buttons left on while browsing the list. The data page adds Novo, Alterar and Excluir in
// front, which matches the order habilitados reports.
const QStringList Navegacao{QStringLiteral("Anterior"), QStringLiteral("Proximo"), QStringLiteral("Sair")};
// The buttons while a phone is being added or changed: moving to another row and starting another
// edit are off until Salvar or Cancelar.
const QStringList Edicao{QStringLiteral("Salvar"), QStringLiteral("Cancelar"), QStringLiteral("Sair")};

} // namespace

TEST_F(CadastroTelefone, AbreNaListaDaPessoaEMostraALinhaNaPaginaDeDados)
{
    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    ASSERT_NE(m_tela->janelaMdi(), nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Telefones"));
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    // The page is found by its widget, so the check survives a change in the order of the tabs.
    const int impressao = m_tela->PgCtrolMdCadastro->indexOf(m_tela->TBSheetMdCdRelatorio);
    EXPECT_FALSE(m_tela->PgCtrolMdCadastro->isTabVisible(impressao));
    for (const char* oculto : {"BtnMdPrimeiro", "BtnMdUltimo", "BtnMdImprimir"})
        EXPECT_FALSE(botao(oculto)->isVisibleTo(m_tela)) << oculto;
    EXPECT_EQ(habilitados(), Navegacao);

    // The person instead of a filter.
    EXPECT_FALSE(m_tela->CmbConsulta->isVisibleTo(m_tela));
    EXPECT_EQ(m_tela->EdtCdPessoa->text(), QStringLiteral("10"));
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral("Maria Souza"));
    EXPECT_TRUE(m_tela->EdtCdPessoa->isReadOnly());
    EXPECT_TRUE(m_tela->edtConsulta->isReadOnly());
    EXPECT_EQ(acha<QLabel>(m_tela, QStringLiteral("LblCdPessoa"))->text(), QStringLiteral("Código"));
    EXPECT_EQ(acha<QLabel>(m_tela, QStringLiteral("Label1"))->text(), QStringLiteral("Nome"));

    // Only this person's numbers, by number; the keys are not shown.
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("41 3333-1234"), QStringLiteral("43 3333-1234"), QStringLiteral("41 99999-0000")}));
    // The key columns stay in the model, hidden in the grid, because the form still needs
    // cdTelefone to find its row again. Just the titles a user sees are gathered.
    QStringList titulos;
    for (int c = 0; c < m_tela->ADOQryConsulta->columnCount(); ++c)
        if (!m_tela->DBGrid1->isColumnHidden(c))
            titulos << m_tela->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("DDD"), QStringLiteral("Número"), QStringLiteral("Ramal"), QStringLiteral("Tipo")}));
    foto(m_tela, QStringLiteral("cdtelefone-lista.png"));

    // The data page: the current row, browsing, the phone's fields locked; the person never editable.
    pagina(m_tela->TBSheetMdCadastroDados);
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("10"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Maria Souza"));
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("41"), QStringLiteral("3333-1234"), QString(), QStringLiteral("Residencial")}));
    EXPECT_TRUE(camposTravados());
    EXPECT_EQ(habilitados(), (QStringList{QStringLiteral("Novo"), QStringLiteral("Alterar"), QStringLiteral("Excluir")} + Navegacao));
    // Proximo also moves the row while the data page is showing: from key 1, area code 41, to key
    // 2, area code 43.
    clica(botao("BtnMdProximo"));
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("43"), QStringLiteral("3333-1234"), QStringLiteral("12"), QStringLiteral("Comercial")}));
    foto(m_tela, QStringLiteral("cdtelefone-dados.png"));
    clica(botao("BtnMdAlterar"));
    EXPECT_TRUE(m_tela->EdtCodigo->isReadOnly());
    EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
    EXPECT_FALSE(m_tela->EdtTelefone->isReadOnly());

    // Back to the list: listed again, the editing buttons off.
    pagina(m_tela->TBSheetMdCadastroConsulta);
    // The change begun with Alterar was neither saved nor cancelled; leaving for the list is
    // enough to drop it and return to browsing.
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
    EXPECT_EQ(habilitados(), Navegacao);
}

TEST_F(CadastroTelefone, PessoaSemTelefonesIncluiOPrimeiroComONumeroAparado)
{
    zv::FiltroTeclado::instala(); // Enter moves on, as in the program
    abre(QStringLiteral("30"), QStringLiteral("João Lima"));
    EXPECT_TRUE(listados().isEmpty());
    pagina(m_tela->TBSheetMdCadastroDados);
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("30"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("João Lima"));
    // Four empty texts: with no row to show, the phone's fields are blank while code and name
    // still come from abre.
    EXPECT_EQ(campos(), QStringList(4));

    clica(botao("BtnMdNovo"));
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Novo));
    EXPECT_EQ(habilitados(), Edicao);
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNrDDD);
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("30"));
    // The area code takes two digits only; Enter goes on through the phone's fields.
    digita(m_tela->EdtNrDDD, QStringLiteral("4a-19"));
    // Of "4a-19" the letter and the dash are refused, 4 and 1 fill the two places, and the 9 no
    // longer fits.
    EXPECT_EQ(m_tela->EdtNrDDD->text(), QStringLiteral("41"));
    tecla(m_tela->EdtNrDDD, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtTelefone);
    // Typed with two spaces in front and one behind; leaving the field with Enter is what trims
    // them.
    digita(m_tela->EdtTelefone, QStringLiteral("  3232-0000 "));
    tecla(m_tela->EdtTelefone, Qt::Key_Return);
    EXPECT_EQ(m_tela->EdtTelefone->text(), QStringLiteral("3232-0000"));
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtRamal);
    digita(m_tela->EdtRamal, QStringLiteral("123456"));
    // The extension holds four characters, so the 5 and the 6 are dropped.
    EXPECT_EQ(m_tela->EdtRamal->text(), QStringLiteral("1234"));
    tecla(m_tela->EdtRamal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtTipo);
    digita(m_tela->EdtTipo, QStringLiteral("Comercial"));
    // Spaces that never left the field are cut on saving as well.
    m_tela->EdtTelefone->setText(QStringLiteral(" 3232-0000  "));
    clica(botao("BtnMdSalvar"));

    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // The seeded keys end at 4, so the new phone gets 5. The row belongs to person 30 and carries
    // the trimmed number.
    EXPECT_EQ(linha(5), QStringLiteral("30|41|3232-0000|1234|Comercial"));
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
    EXPECT_TRUE(camposTravados());
    EXPECT_EQ(listados(), QStringList{QStringLiteral("41 3232-0000")});
    // After the insert the current row is the new phone, so Alterar or Excluir pressed next would
    // act on it.
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdTelefone")).toInt(), 5);
    EXPECT_EQ(habilitados(), (QStringList{QStringLiteral("Novo"), QStringLiteral("Alterar"), QStringLiteral("Excluir")} + Navegacao));
}

// The number is free text of up to 15 characters: a service number or a note typed with it is stored.
TEST_F(CadastroTelefone, NumeroCurtoOuComTextoEGravadoComoDigitado)
{
    // The second text is exactly 15 characters long (9 for the number, a space and 5 letters), so
    // it would lose its last letter if the limit were any lower.
    for (const char* numero : {"190", "9999-1234 RECAD"}) {
        SCOPED_TRACE(numero);
        abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
        pagina(m_tela->TBSheetMdCadastroDados);
        clica(botao("BtnMdNovo"));
        m_tela->EdtNrDDD->setText(QStringLiteral("41"));
        m_tela->EdtTelefone->setText(QString::fromLatin1(numero));
        // Messages pile up across the passes of the loop; clearing them here lets the check below
        // expect exactly one.
        mensagens().limpa();
        clica(botao("BtnMdSalvar"));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
        // Searching for the full text finds the row just when nothing was cut, reformatted or
        // stripped on the way to the table.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone WHERE nmTelefone = :n"), {{"n", QString::fromLatin1(numero)}}).toInt(),
                  1);
    }
}

TEST_F(CadastroTelefone, CamposObrigatoriosVaziosNadaGravam)
{
    struct Caso {
        const char* ddd;
        const char* numero;
        const char* foco;
        const char* mensagem;
    };
    // When a required field is empty the message names it, and the focus must land on that same
    // field. With the area code missing, "DDD" is named although the number is filled in.
    const char* semDDD = "Você não preencheu os campos obrigatórios!\nPreencha o campo \"DDD\".";
    const char* semNumero = "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Telefone\".";
    // A number of spaces only counts as empty.
    for (const Caso& c : {Caso{"", "3232-0000", "EdtNrDDD", semDDD}, Caso{"41", "", "EdtTelefone", semNumero},
                          Caso{"41", "   ", "EdtTelefone", semNumero}}) {
        SCOPED_TRACE(std::string(c.ddd) + "/" + c.numero);
        abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
        pagina(m_tela->TBSheetMdCadastroDados);
        clica(botao("BtnMdNovo"));
        m_tela->EdtNrDDD->setText(QString::fromLatin1(c.ddd));
        m_tela->EdtTelefone->setText(QString::fromLatin1(c.numero));
        m_tela->EdtTipo->setText(QStringLiteral("Casa"));
        mensagens().limpa();
        clica(botao("BtnMdSalvar"));
        // These messages have accented letters and must be read as UTF-8; fromLatin1, which serves
        // for the plain texts around it, would garble them.
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Stops the test before the next line would use a null focus widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // What was typed stays for the user to correct.
        EXPECT_EQ(m_tela->EdtTelefone->text(), QString::fromLatin1(c.numero).trimmed());
        EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Novo));
        // Still the four seeded rows: the check for empty fields comes before anything is written.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt(), 4);
        // Leaves the insert before the next case. A form still in Novo keeps what was typed when
        // it is opened again, and the next case would start on the leftovers.
        clica(botao("BtnMdCancelar"));
    }
}

TEST_F(CadastroTelefone, ExcluiSoALinhaAtualEOMesmoNumeroEmOutroDDDFica)
{
    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    pagina(m_tela->TBSheetMdCadastroDados);
    clica(botao("BtnMdProximo")); // 43 3333-1234
    // Makes sure the row about to be deleted is key 2, since the number alone would also match key
    // 1.
    ASSERT_EQ(m_tela->valorAtual(QStringLiteral("cdTelefone")).toInt(), 2);

    // No: nothing goes; the list is read again and shows its first row.
    mensagens().responde({false});
    clica(botao("BtnMdExcluir"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Confirma a exclusão deste telefone?")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt(), 4);
    // Answering no sends the form back to the first row, which is why Proximo has to be pressed
    // again before the second attempt.
    EXPECT_EQ(m_tela->linhaAtual(), 0);
    EXPECT_EQ(campos().at(0), QStringLiteral("41"));

    clica(botao("BtnMdProximo"));
    // Drops the question asked in the first attempt, so that the list compared below holds just
    // this attempt's two messages.
    mensagens().limpa();
    mensagens().responde({true});
    clica(botao("BtnMdExcluir"));
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste telefone?"),
                                                 QStringLiteral("Telefone excluído com sucesso!")}));
    // Gone by key, while key 1 with the same number for the same person remains: a delete by
    // person and number would have taken both.
    EXPECT_TRUE(linha(2).isEmpty());
    // The same number in the other area code, and another person's, stay.
    EXPECT_EQ(linha(1), QStringLiteral("10|41|3333-1234||Residencial"));
    EXPECT_EQ(linha(4), QStringLiteral("20|41|3333-1234||Residencial"));
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("41 3333-1234"), QStringLiteral("41 99999-0000")}));
    EXPECT_EQ(m_tela->linhaAtual(), 0);
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("41"), QStringLiteral("3333-1234"), QString(), QStringLiteral("Residencial")}));
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
}

TEST_F(CadastroTelefone, AlteraPelaChaveDaLinhaECancelarDevolveALinha)
{
    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    pagina(m_tela->TBSheetMdCadastroDados);
    clica(botao("BtnMdAlterar"));
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Alterar));
    m_tela->EdtTipo->setText(QStringLiteral("Outro"));
    clica(botao("BtnMdCancelar"));
    // The kind reads "Residencial" again and not "Outro": cancelling puts the current row's values
    // back into the fields.
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("41"), QStringLiteral("3333-1234"), QString(), QStringLiteral("Residencial")}));
    EXPECT_TRUE(camposTravados());

    // The second "3333-1234" of the person changes alone.
    clica(botao("BtnMdProximo"));
    clica(botao("BtnMdAlterar"));
    EXPECT_EQ(habilitados(), Edicao);
    m_tela->EdtNrDDD->setText(QStringLiteral("44"));
    m_tela->EdtTelefone->setText(QStringLiteral("3030-4040"));
    m_tela->EdtRamal->setText(QStringLiteral("7"));
    m_tela->EdtTipo->setText(QStringLiteral("Escritório"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // All four fields changed under key 2, so the row had to be found by its key; area code and
    // number no longer match what was listed.
    EXPECT_EQ(linha(2), QStringLiteral("10|44|3030-4040|7|Escritório"));
    EXPECT_EQ(linha(1), QStringLiteral("10|41|3333-1234||Residencial"));
    EXPECT_EQ(linha(4), QStringLiteral("20|41|3333-1234||Residencial"));
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
    EXPECT_TRUE(camposTravados());
    // The new number sorts ahead of "3333-1234", so the row's place in the list says nothing here.
    // The key shows that the changed phone is still the current one.
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdTelefone")).toInt(), 2);
}

TEST_F(CadastroTelefone, CodigoENomeCortadosECodigoQueNaoENumeroNadaLista)
{
    TFrmCdTelefone::FormQueChamamouC(QStringLiteral("1234567890"));
    TFrmCdTelefone::FormQueChamamouN(QString(45, QLatin1Char('A')) + QStringLiteral("XYZ"));
    // The code is cut to 8 characters, and the name below from 48 (45 letters A plus "XYZ") to 40,
    // already when they are handed over and before a form opens.
    EXPECT_EQ(TFrmCdTelefone::codigoPessoa(), QStringLiteral("12345678"));
    EXPECT_EQ(TFrmCdTelefone::nomePessoa(), QString(40, QLatin1Char('A')));

    // Text in the code reaches the list as a value, never as SQL: nothing listed, no error.
    for (const QString& codigo : {QStringLiteral("10 OR 1=1"), QStringLiteral("abc"), QString()}) {
        abre(codigo, QStringLiteral("Ninguém"));
        EXPECT_TRUE(listados().isEmpty()) << codigo.toStdString();
        // The same cut shows in the field: "10 OR 1=1" has 9 characters and appears as "10 OR 1=".
        EXPECT_EQ(m_tela->EdtCdPessoa->text(), codigo.left(8));
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().ultimo().toStdString();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt(), 4);
}

TEST_F(CadastroTelefone, FalhaAoSalvarAvisaEVoltaANavegacaoOuMantemAAlteracao)
{
    struct Caso {
        const char* codigo; // the person of the form
        const char* botao;
        const char* mensagem;
        // Whether the failure must leave a line in the error log. The failed inserts do; the
        // failed change just shows its message.
        bool registraErro;
    };
    const Caso casos[] = {
        // A code that is not a number is no person to insert for.
        {"abc", "BtnMdNovo", "Não foi possivel salvar os dados!", true},
        // The table gone (renamed below): insert and update fail in the database.
        {"10", "BtnMdNovo", "Não foi possivel salvar os dados!", true},
        {"10", "BtnMdAlterar", "Não foi possivel alterar os dados!", false},
    };
    // In the cases of person 10 the table is hidden while saving, whereas "abc" fails with the
    // table in place, because of the code itself.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.botao);
        // Starts each case with no log, so a line left by an earlier one cannot pass for this
        // one's.
        QFile::remove(CaminhoLogErro());
        abre(QString::fromLatin1(c.codigo), QStringLiteral("Maria Souza"));
        pagina(m_tela->TBSheetMdCadastroDados);
        // Taken while still browsing, to compare once the insert has failed: the first phone's
        // fields for person 10, four empty texts for "abc".
        const QStringList antes = campos();
        clica(botao(c.botao));
        m_tela->EdtNrDDD->setText(QStringLiteral("41"));
        m_tela->EdtTelefone->setText(QStringLiteral("1111-2222"));
        // Hidden only now, after the list was read and the edit begun; any earlier and opening the
        // form would fail instead of the save.
        if (QLatin1String(c.codigo) == QLatin1String("10"))
            escondeTabela(QStringLiteral("Telefone"));
        mensagens().limpa();
        clica(botao("BtnMdSalvar"));
        // Brought back before the checks, since the count at the end of the loop reads this table.
        if (QLatin1String(c.codigo) == QLatin1String("10"))
            mostraTabela(QStringLiteral("Telefone"));

        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
        EXPECT_EQ(logErros().contains(QStringLiteral("16/03/2026 | 10:00:00 | 7 | TFrmCdTelefone.BtnMdSalvarClick | ")),
                  c.registraErro)
            << logErros().toStdString();
        // The two edits end differently on failure: an insert is given up and the form returns to
        // browsing, a change stays open so that the user can try again.
        if (QLatin1String(c.botao) == QLatin1String("BtnMdNovo")) {
            // A failed insert is cancelled: browsing, the current row back.
            EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
            EXPECT_TRUE(camposTravados());
            EXPECT_EQ(campos(), antes);
        } else {
            // A failed change keeps changing with what was typed.
            EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Alterar));
            EXPECT_EQ(m_tela->EdtNrDDD->text(), QStringLiteral("41"));
            EXPECT_EQ(m_tela->EdtTelefone->text(), QStringLiteral("1111-2222"));
            clica(botao("BtnMdCancelar"));
        }
        // Neither the failed inserts nor the failed change left the typed number in the table.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone WHERE nmTelefone = '1111-2222'")).toInt(), 0);
    }
}

TEST_F(CadastroTelefone, FalhaAoExcluirAvisaEMantemOTelefone)
{
    // The database refuses every delete of a phone.
    QSqlQuery q(db());
    // PostgreSQL needs a function for the trigger to call, hence two statements; the other form is
    // SQLite's, where the trigger carries its own body. Both raise an error before the row is
    // removed.
    const QStringList comandos = emPostgres()
        ? QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"),
                      QStringLiteral("CREATE TRIGGER tr_recusa_exclusao BEFORE DELETE ON Telefone FOR EACH ROW "
                                     "EXECUTE FUNCTION recusa_exclusao()")}
        : QStringList{QStringLiteral("CREATE TRIGGER tr_recusa_exclusao BEFORE DELETE ON Telefone "
                                     "BEGIN SELECT RAISE(ABORT, 'recusado'); END")};
    // Run in list order, because the PostgreSQL trigger refers to the function created just before
    // it.
    for (const QString& c : comandos)
        ASSERT_TRUE(q.exec(c)) << q.lastError().text().toStdString();

    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    pagina(m_tela->TBSheetMdCadastroDados);
    clica(botao("BtnMdProximo"));
    mensagens().responde({true});
    clica(botao("BtnMdExcluir"));
    // The question and then the refusal. A wrong count stops the test here, before the last
    // message is examined.
    ASSERT_EQ(mensagens().registros().size(), 2u);
    // A refused delete is reported as information, unlike a failed save, which is reported as an
    // error.
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Informacao);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não pode excluir este telefone!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt(), 4);
    // The failed delete also reads the list again and goes to the first row, although phone 2 was
    // the current one.
    EXPECT_EQ(m_tela->linhaAtual(), 0);
}

TEST_F(CadastroTelefone, CadaAtivacaoListaDeNovoNaPaginaDaLista)
{
    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    pagina(m_tela->TBSheetMdCadastroDados);
    ASSERT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));

    // Another window comes to the front; a phone is added meanwhile; the form comes back.
    QMdiArea* mdi = m_principal->mdi();
    // A second window in the same area, needed so that the form can lose the activation and get it
    // back.
    QMdiSubWindow* outra = mdi->addSubWindow(new QWidget);
    outra->show();
    mdi->setActiveSubWindow(outra);
    processa();
    // Written directly to the table, so the form has no way of knowing about it until it lists
    // again.
    zv::db::executa(db(), QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nrDDD, nmTelefone) VALUES (9, 10, '42', '1000-2000')"));
    mdi->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
    // "1000-2000" sorts ahead of "3333-1234", so the added phone comes first.
    EXPECT_EQ(listados().first(), QStringLiteral("42 1000-2000"));
    EXPECT_EQ(habilitados(), Navegacao);

    // Opened for another person: the same form, now with that person's phones.
    TFrmCdTelefone* primeira = m_tela;
    abre(QStringLiteral("20"), QStringLiteral("Pedro Alves"));
    EXPECT_EQ(m_tela, primeira);
    // The form's window and the empty one: opening the form for another person added no window.
    EXPECT_EQ(mdi->subWindowList().size(), 2);
    EXPECT_EQ(listados(), QStringList{QStringLiteral("41 3333-1234")});
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral("Pedro Alves"));
}

TEST_F(CadastroTelefone, SemAreaDaJanelaPrincipalAbreComoJanelaSobreQuemChamou)
{
    QWidget chamador;
    chamador.show();
    // Without a main area the form has nowhere to be hosted and opens on its own, with the caller
    // as its parent.
    TTelaMdi::defineAreaPrincipal(nullptr);
    abre(QStringLiteral("20"), QStringLiteral("Pedro Alves"), &chamador);
    // Restored before the first ASSERT, which would leave the test on failure and skip anything
    // placed after it.
    TTelaMdi::defineAreaPrincipal(m_principal->mdi());
    ASSERT_NE(m_tela, nullptr);
    EXPECT_EQ(m_tela->janelaMdi(), nullptr);
    EXPECT_TRUE(m_tela->isWindow());
    EXPECT_EQ(m_tela->parentWidget(), &chamador);
    // Activated as a window of its own: the person's phones listed.
    EXPECT_EQ(listados(), QStringList{QStringLiteral("41 3333-1234")});
}

// Another station changed the phone's extension while this one changes its kind: both stay; both
// changing the number refuses this one's save, naming the phone; a phone deleted meanwhile refuses
// the save, and its delete says it is gone.
TEST_F(CadastroTelefone, AlteracaoGuardaOQueOutraEstacaoFez)
{
    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    pagina(m_tela->TBSheetMdCadastroDados);
    ASSERT_EQ(m_tela->valorAtual(QStringLiteral("cdTelefone")).toInt(), 1);
    clica(botao("BtnMdAlterar"));
    m_tela->EdtTipo->selectAll();
    digita(m_tela->EdtTipo, QStringLiteral("Comercial"));
    // Has to fall between Alterar and Salvar: by then the form holds its copy of the row, with the
    // extension still empty.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Telefone SET dsRamal = '22' WHERE cdTelefone = 1"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // The kind comes from this station and the 22 from the other. Writing back every field of the
    // form would have erased the extension.
    EXPECT_EQ(linha(1), QStringLiteral("10|41|3333-1234|22|Comercial"));

    // Goes to the phone by its key, so the next step does not depend on where the save left the
    // current row.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdTelefone"), 1));
    clica(botao("BtnMdAlterar"));
    m_tela->EdtTelefone->selectAll();
    digita(m_tela->EdtTelefone, QStringLiteral("3333-9999"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Telefone SET nmTelefone = '3333-0000' WHERE cdTelefone = 1"));
    mensagens().limpa();
    clica(botao("BtnMdSalvar"));
    // The phone is named by the number it had when the edit began, neither the typed "3333-9999"
    // nor the other station's "3333-0000".
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o telefone 3333-1234"))});
    // A conflict ends the edit, unlike a database failure, which keeps a change open.
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Padrao));
    EXPECT_EQ(linha(1), QStringLiteral("10|41|3333-0000|22|Comercial"));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdTelefone"), 3));
    clica(botao("BtnMdAlterar"));
    m_tela->EdtTipo->selectAll();
    digita(m_tela->EdtTipo, QStringLiteral("Pessoal"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Telefone WHERE cdTelefone = 3"));
    mensagens().limpa();
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o telefone 99999-0000"))});
    // The save must not bring the deleted phone back as a new row.
    EXPECT_TRUE(linha(3).isEmpty());

    // The form still lists phone 2 when it is deleted elsewhere, so the user can ask to delete a
    // row that no longer exists.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdTelefone"), 2));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Telefone WHERE cdTelefone = 2"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(botao("BtnMdExcluir"));
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste telefone?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o telefone 3333-1234"))}));
}

// A phone being typed survives the window losing and getting back the focus, also when the phone
// button of another person is pressed meanwhile: it is saved for the person it was typed for, whose
// list the form keeps showing; the next activation turns to the person asked for.
TEST_F(CadastroTelefone, TelefoneSendoDigitadoFicaAoVoltarAJanela)
{
    abre(QStringLiteral("10"), QStringLiteral("Maria Souza"));
    pagina(m_tela->TBSheetMdCadastroDados);
    clica(botao("BtnMdNovo"));
    digita(m_tela->EdtNrDDD, QStringLiteral("42"));
    digita(m_tela->EdtTelefone, QStringLiteral("3030-4040"));

    QMdiArea* mdi = m_principal->mdi();
    QMdiSubWindow* outra = mdi->addSubWindow(new QWidget);
    outra->show();
    mdi->setActiveSubWindow(outra);
    processa();
    mdi->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    // Activation would normally turn to the list page and read it again; during an insert that
    // would throw away what was typed, so the form stays where it is.
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroDados);
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Novo));
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("42"), QStringLiteral("3030-4040"), QString(), QString()}));

    mdi->setActiveSubWindow(outra);
    processa();
    // Sets the new person while the insert for person 10 is still open. The request is not lost,
    // just put off until an activation finds the form browsing.
    abre(QStringLiteral("20"), QStringLiteral("Pedro Alves"));
    EXPECT_EQ(m_tela->Status, status(TFrmMdCadastro::Novo));
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("10"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Maria Souza"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // Saved under person 10 although 20 was the last one asked for. Extension and kind were left
    // blank, hence the two bars at the end.
    EXPECT_EQ(linha(5), QStringLiteral("10|42|3030-4040||"));
    // The three seeded phones of person 10 plus the new one; person 20 would list a single phone.
    EXPECT_EQ(listados().size(), 4);
    EXPECT_EQ(m_tela->EdtCdPessoa->text(), QStringLiteral("10"));

    // With the insert saved nothing holds the form back, so leaving and returning is enough to
    // apply the person set earlier, without another call to abre.
    mdi->setActiveSubWindow(outra);
    processa();
    mdi->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("41 3333-1234")});
    EXPECT_EQ(m_tela->EdtCdPessoa->text(), QStringLiteral("20"));
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral("Pedro Alves"));
}
