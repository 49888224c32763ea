/*
 * Exercises the screen of federation states from its menu item to the database: rates as typed,
 * shown and stored, refused saves, the filtered list, the report, deletes and changes made by
 * another station. The fixture leaves MG and SP as the table's rows and opens the form with a
 * string of modes, which a test can shorten. A typical test locates a record or starts a new one,
 * types, moves the focus so that the field's exit handling runs, saves, and compares widgets,
 * messages, events and table. The last test sits outside the unnamed namespace but can still use
 * its fixture, being in the same translation unit.
 */
#include "TesteTabelas.h"
#include "platform/db/CopiaRegistro.h"
#include "people/parametros/CdEstado.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace zv::teste;

namespace {

class Estados : public TesteTabelas {
protected:
    void SetUp() override
    {
        TesteTabelas::SetUp();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM Estado"));
        // MG has a null aliqCombatePobreza and a different value in each other rate, so a rate
        // lost or swapped by a save shows up. SP has exactly 2 there, the highest rate accepted
        // without a warning, and zeros from nrMVA on.
        sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado, nrIcms, Icms_Revenda, nrIss, aliqCombatePobreza, nrMVA, "
                           "dsInscriEstadContribSubstituto, nrPis, nrConfins, nrImpRenda, nrContSocial, nrSimples, nrIpi) VALUES "
                           "('MG', 'Minas Gerais', 18, 12, 5, NULL, 40, '123', 1.65, 7.6, 1.2, 1.08, 4, 10), "
                           "('SP', 'São Paulo', 18, 12, 2, 2, 0, '', 0, 0, 0, 0, 0, 0)"));
    }
    // Without the "I" in modos the print button answers with a denial, as ImpressaoPedeODireito
    // checks. The result can be null, so callers assert it first.
    TFrmCdEstado* abreEstados(const QString& modos = QStringLiteral("NAEVI"))
    {
        return abre<TFrmCdEstado>("MiEstados", 103, modos);
    }
    // Leaves a field by moving the focus on, as Tab does.
    static void sai(QLineEdit* campo)
    {
        // The field must have the focus before it can lose it: trimming and rate formatting are
        // expected on that exit, and events are processed after each move so that they have run
        // when the text is read.
        campo->setFocus();
        processa();
        campo->nextInFocusChain()->setFocus();
        processa();
    }
};

TEST_F(Estados, AbreDoMenuENovoEstadoGravaAsTaxasEOEvento)
{
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro dos estados da federação"));
    EXPECT_EQ(listados(t->ADOQryConsulta, QStringLiteral("Sigla")), (QStringList{"MG", "SP"}));
    botao(t, "BtnMdNovo");
    foto(t->window(), QStringLiteral("estados-novo.png"));
    // A new state: every rate "0,00", the abbreviation open and focused, typed in upper case.
    EXPECT_TRUE(t->EdtSigla->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), t->EdtSigla);
    EXPECT_EQ(t->EdtIcms->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtPis->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(t->EdtMVA7->isVisibleTo(t->TBSheetMdCadastroDados)) << "not an auto-parts store";
    digita(t->EdtSigla, QStringLiteral("rj"));
    EXPECT_EQ(t->EdtSigla->text(), QStringLiteral("RJ"));
    digita(t->EdtEstado, QStringLiteral("  Rio de Janeiro "));
    sai(t->EdtEstado);
    EXPECT_EQ(t->EdtEstado->text(), QStringLiteral("Rio de Janeiro"));
    t->EdtIcms->clear();
    // A point is taken as the decimal mark too: "20.5" becomes "20,50" on exit and is stored as
    // 20.5.
    digita(t->EdtIcms, QStringLiteral("20.5"));
    sai(t->EdtIcms);
    EXPECT_EQ(t->EdtIcms->text(), QStringLiteral("20,50"));
    // An emptied rate goes back to "0,00" on exit instead of staying blank.
    t->EdtIss->clear();
    sai(t->EdtIss);
    EXPECT_EQ(t->EdtIss->text(), QStringLiteral("0,00"));
    botao(t, "BtnMdSalvar");

    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmEstado FROM Estado WHERE dsUf = 'RJ'")).toString(), QStringLiteral("Rio de Janeiro"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrIcms FROM Estado WHERE dsUf = 'RJ'")).toDouble(), 20.5);
    // Rates that were left alone, and the ISS that was emptied, must all be stored as zero; one
    // sum covers the eight columns.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrMVA + nrPis + nrConfins + nrImpRenda + nrContSocial + nrSimples + nrIpi + nrIss "
                                       "FROM Estado WHERE dsUf = 'RJ'")).toDouble(), 0.0);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de Estado |RJ|7")});
    // After the save the screen browses again, with the key disabled and the name read-only.
    EXPECT_FALSE(t->EdtSigla->isEnabled());
    EXPECT_TRUE(t->EdtEstado->isReadOnly());
}

TEST_F(Estados, AlteracaoGuardaAsTaxasOcultasEOMvaDeQuemNaoEAutoPecas)
{
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("MG")));
    // A null FCP shows as 0,00.
    EXPECT_EQ(t->edtFCP->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtPis->text(), QStringLiteral("1,65"));
    botao(t, "BtnMdAlterar");
    EXPECT_FALSE(t->EdtSigla->isEnabled()) << "the key is not changed";
    EXPECT_EQ(QApplication::focusWidget(), t->EdtEstado);
    t->EdtIcms->selectAll();
    digita(t->EdtIcms, QStringLiteral("17,00"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    zv::db::Consulta c(db(), QStringLiteral("SELECT nrIcms, nrMVA, nrPis, nrConfins, nrImpRenda, nrContSocial, nrSimples, nrIpi, "
                                            "dsInscriEstadContribSubstituto FROM Estado WHERE dsUf = 'MG'"));
    c.executa();
    ASSERT_TRUE(c.proxima());
    // Same order as the SELECT above. Only the first value differs from the fixture (18 became
    // 17); the 40 is nrMVA, whose box is hidden for this kind of store and must not be written
    // back as zero. Column 8 is text and is compared on its own.
    const double esperado[] = {17, 40, 1.65, 7.6, 1.2, 1.08, 4, 10};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(c.valor(i).toDouble(), esperado[i]) << i;
    EXPECT_EQ(c.valor(8).toString(), QStringLiteral("123"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de Estado |MG|7")});
    EXPECT_EQ(QApplication::focusWidget(), t->EdtEstado);
}

TEST_F(Estados, MvaSoParaAutoPecas)
{
    // Set before the form opens, because the MVA box is expected to be visible straight after
    // opening.
    EstadoLogin().ramoAtividade = QStringLiteral("A");
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->EdtMVA7->isVisibleTo(t->TBSheetMdCadastroDados));
    EXPECT_TRUE(t->PnlMVA->isVisibleTo(t->TBSheetMdCadastroDados));
    botao(t, "BtnMdNovo");
    digita(t->EdtSigla, QStringLiteral("PR"));
    t->EdtEstado->setText(QStringLiteral("Paraná"));
    // The comma is the decimal mark, so the stored value is 35.5.
    t->EdtMVA7->setText(QStringLiteral("35,5"));
    botao(t, "BtnMdSalvar");
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrMVA FROM Estado WHERE dsUf = 'PR'")).toDouble(), 35.5);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    foto(t->window(), QStringLiteral("estados-autopecas.png"));
}

// A duplicate abbreviation is told as such; any other failure shows its own reason. Nothing is
// written either way and the screen browses with the abbreviation locked.
TEST_F(Estados, FalhasDaInclusao)
{
    struct Caso {
        const char* sigla;
        bool semLog; // the event table is gone: the insert itself works, the transaction fails
        // Null where the reason comes from the failure itself: only the heading of the message is
        // then compared.
        const char* mensagem;
    };
    // The order matters: the event table stays hidden once the AC case has run, so a case that
    // needs it must come before.
    const Caso casos[] = {{"MG", false, "Sigla já cadastrada!"}, {"AC", true, nullptr}};
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        if (c.semLog)
            escondeTabela(QStringLiteral("LogEventos"));
        mensagens().limpa();
        botao(t, "BtnMdNovo");
        digita(t->EdtSigla, QString::fromLatin1(c.sigla));
        t->EdtEstado->setText(QStringLiteral("Outro nome"));
        botao(t, "BtnMdSalvar");
        if (c.mensagem) {
            EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem));
        } else {
            ASSERT_FALSE(mensagens().textos().isEmpty());
            EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível incluir o estado!\n"))) << mensagens().ultimo().toStdString();
            EXPECT_FALSE(mensagens().contem(QStringLiteral("Sigla já cadastrada!")));
        }
        // Both cases type this name. For AC the insert had worked, so a count of zero shows that
        // it was undone together with the failed event.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE nmEstado = 'Outro nome'")).toInt(), 0) << c.sigla;
        EXPECT_FALSE(t->EdtSigla->isEnabled()) << c.sigla;
        EXPECT_FALSE(t->BtnMdSalvar->isEnabled()) << c.sigla;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT nmEstado FROM Estado WHERE dsUf = 'MG'")).toString(), QStringLiteral("Minas Gerais"));
    // The log entry holds the class and method name as text, so renaming either one breaks this
    // check.
    EXPECT_TRUE(logDeErroTem(QStringLiteral("TFrmCdEstado.BtnMdSalvarClick")));
}

TEST_F(Estados, FundoDeCombateAPobrezaAteDoisPorCento)
{
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    botao(t, "BtnMdNovo");
    // The limit itself is allowed: "2" passes without a word and "2,01" is the first step above
    // it.
    const struct {
        const char* digitado;
        const char* mostrado;
        bool avisa;
    } casos[] = {{"2", "2,00", false}, {"2,01", "2,01", true}, {"1.5", "1,50", false}};
    // The cases share one unsaved insertion, so each starts by emptying the messages and the box.
    for (const auto& c : casos) {
        mensagens().limpa();
        t->edtFCP->clear();
        digita(t->edtFCP, QString::fromLatin1(c.digitado));
        t->EdtIESubstituto->setFocus();
        processa();
        EXPECT_EQ(t->edtFCP->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(mensagens().contem(QStringLiteral("A alíquota do Fundo de Combate a Pobreza não pode exceder os 2%.")), c.avisa) << c.digitado;
        // A refused rate takes the focus back to its box, while an accepted one lets it move on.
        EXPECT_EQ(QApplication::focusWidget() == t->edtFCP, c.avisa) << c.digitado;
    }
}

// In the main window's work area, as a clerk keys it: an FCP rate above 2 % typed and "&Salvar"
// pressed by its Alt+S without leaving the box. The box's exit says why and nothing is saved (it
// used to say "Alteração Ok!" after the warning and store 3,5).
TEST_F(Estados, AltSDepoisDeFcpRecusadoNaoSalva)
{
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("SP")));
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    botao(t, "BtnMdAlterar");
    // Reads the table at each call, so the same lambda serves after the refused save and after the
    // accepted one.
    const auto fcp = [this] { return um(QStringLiteral("SELECT aliqCombatePobreza FROM Estado WHERE dsUf = 'SP'")).toDouble(); };
    t->edtFCP->setFocus();
    t->edtFCP->selectAll();
    digita(t->edtFCP, QStringLiteral("3,5"));
    mensagens().limpa();
    // The shortcut is sent to the box, not a click to the button, so the focus is still in the box
    // when the save is asked for and its exit check has to stop the save.
    tecla(t->edtFCP, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    // The whole list is compared, so a success message following the warning would fail the test.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("A alíquota do Fundo de Combate a Pobreza não pode exceder os 2%.")});
    EXPECT_DOUBLE_EQ(fcp(), 2.0);
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << "still changing";
    EXPECT_EQ(QApplication::focusWidget(), t->edtFCP);

    // Goes on in the same change, without pressing the change button again: the refusal must leave
    // the edit open for a corrected rate.
    t->edtFCP->selectAll();
    digita(t->edtFCP, QStringLiteral("1,5"));
    mensagens().limpa();
    tecla(t->edtFCP, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_DOUBLE_EQ(fcp(), 1.5);
}

// A rate is typed as a person types it (keys, Tab, then Salvar) and never read as thousands: "2,501",
// also with a point typed after it, is refused naming the field and the save writes nothing (no
// FCP of 2501); a rate within its two decimals is shown, stored and read back as typed.
TEST_F(Estados, TaxaDigitadaNuncaViraMilhar)
{
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    const QString campo = QStringLiteral(" no campo \"Alíquota do Fundo de Combate a Pobreza (%)\". ");
    const QString casas = QStringLiteral("\"2,501\" não é um valor válido") + campo + QStringLiteral("Digite o valor com no máximo 2 casas decimais.");
    const QString malformado = QStringLiteral("\"250,,\" não é um valor válido") + campo +
                               QStringLiteral("Digite o valor com vírgula antes dos decimais, sem pontos, por exemplo 2,50.");
    const struct {
        const char* sigla;
        const char* digitado;
        // The text after leaving the box, which can be shorter than what was typed: "2,501." stays
        // as "2,501" and "250,,00" as "250,,". That is why the third case is refused for its form
        // and the first two for their decimals.
        const char* mostrado;
        // Empty for an accepted rate; this is what picks the branch at the end of the loop.
        QString recusa;
        double gravado;
    } casos[] = {{"RA", "2,501", "2,501", casas, 0},
                 {"RB", "2,501.", "2,501", casas, 0},
                 {"RC", "250,,00", "250,,", malformado, 0},
                 {"RD", "1.5", "1,50", {}, 1.5},
                 {"RE", "99,99", "99,99", {}, 99.99}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpa();
        botao(t, "BtnMdNovo");
        digita(t->EdtSigla, QString::fromLatin1(c.sigla));
        digita(t->EdtEstado, QStringLiteral("Teste"));
        t->edtFCP->setFocus(Qt::TabFocusReason);
        // Without the selection the keys would be added to the "0,00" already in the box.
        t->edtFCP->selectAll();
        digita(t->edtFCP, QString::fromLatin1(c.digitado));
        tecla(t->edtFCP, Qt::Key_Tab);
        processa();
        EXPECT_EQ(t->edtFCP->text(), QString::fromLatin1(c.mostrado));
        botao(t, "BtnMdSalvar");
        // No row gives an invalid variant, which tells "nothing written" from a stored rate of 0.
        const QVariant gravado = um(QStringLiteral("SELECT aliqCombatePobreza FROM Estado WHERE dsUf = :uf"),
                                    {{"uf", QString::fromLatin1(c.sigla)}});
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(mensagens().ultimo(), c.recusa);
            EXPECT_EQ(QApplication::focusWidget(), t->edtFCP);
            EXPECT_FALSE(gravado.isValid()) << gravado.toDouble();
            // The refused insertion is still open and must be cancelled before the next case
            // starts a new one.
            botao(t, "BtnMdCancelar");
        } else {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
            EXPECT_DOUBLE_EQ(gravado.toDouble(), c.gravado);
            // Found again in the list, so that the box shows the rate as read back from the record
            // and not the text left from typing.
            ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QString::fromLatin1(c.sigla)));
            EXPECT_EQ(t->edtFCP->text(), QString::fromLatin1(c.mostrado));
        }
    }
    // Catches a rate read as thousands under whatever abbreviation, such as "2,501" stored as
    // 2501.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE aliqCombatePobreza > 100")).toInt(), 0);
}

TEST_F(Estados, ListaFiltraExcluiEImprime)
{
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    foto(t->window(), QStringLiteral("estados-lista.png"));
    // Under this filter "sao" must find "São Paulo", so neither case nor accent counts.
    t->CmbConsulta->setCurrentIndex(2);
    digita(t->edtConsulta, QStringLiteral("sao"));
    EXPECT_EQ(listados(t->ADOQryConsulta, QStringLiteral("Sigla")), QStringList{QStringLiteral("SP")});
    // The text is removed because the report is expected to hold both states, and its count to be
    // 2.
    t->edtConsulta->clear();
    processa();

    // The report of every state, with the count.
    const QStringList textos = textosDaVisualizacao([&] { botao(t, "BtnMdImprimir"); });
    EXPECT_TRUE(textos.contains(QStringLiteral("Relatório de Estados Com Impostos")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Minas Gerais")));
    // MG's nrConfins, 7.6, printed with two decimals.
    EXPECT_TRUE(textos.contains(QStringLiteral("7,60")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Listados ->")));
    EXPECT_TRUE(textos.contains(QStringLiteral("2")));

    // Delete: No keeps it, Yes deletes it with its event.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("SP")));
    mensagens().responde({false});
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Estado")).toInt(), 2);
    // Located again after the refused delete, so that the second one is sure to aim at SP.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("SP")));
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Estado excluído com sucesso!"));
    EXPECT_EQ(listados(t->ADOQryConsulta, QStringLiteral("Sigla")), QStringList{QStringLiteral("MG")});
    // A single event for two presses of the button: the delete answered with No must leave none.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de Estado |SP|7")});
}

TEST_F(Estados, ImpressaoPedeODireito)
{
    TFrmCdEstado* t = abreEstados(QStringLiteral("NAEV"));
    ASSERT_NE(t, nullptr);
    const QStringList textos = textosDaVisualizacao([&] { botao(t, "BtnMdImprimir"); });
    // Nothing may be previewed: the denial comes before any page is made.
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
}

} // namespace

// Another station changed a state's ICMS while this one renames it: its rate stays, and a rate shown
// rounded ("2,01" of 2.006) is no change of this one's; both changing the ICMS refuses this one's
// save, naming the state; a state deleted meanwhile is refused too, and its delete says so.
TEST_F(Estados, AlteracaoGuardaOQueOutraEstacaoFez)
{
    // Three decimals on purpose, so that the stored rate differs from the "2,01" the box shows.
    sql(QStringLiteral("UPDATE Estado SET nrIss = 2.006 WHERE dsUf = 'SP'"));
    TFrmCdEstado* t = abreEstados();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("SP")));
    EXPECT_EQ(t->EdtIss->text(), QStringLiteral("2,01"));
    botao(t, "BtnMdAlterar");
    t->EdtEstado->selectAll();
    digita(t->EdtEstado, QStringLiteral("Estado de São Paulo"));
    // Written after this station's edit began and to a column it does not touch, so the two
    // changes can be merged.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Estado SET nrIcms = 19 WHERE dsUf = 'SP'"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // The name comes from this station and the 19 from the other. The ISS in thousandths must
    // still be 2006; writing the shown "2,01" back would give 2010.
    EXPECT_EQ(um(QStringLiteral("SELECT nmEstado || '|' || CAST(nrIcms AS INTEGER) || '|' || CAST(ROUND(nrIss * 1000) AS INTEGER) "
                                "FROM Estado WHERE dsUf = 'SP'")).toString(),
              QStringLiteral("Estado de São Paulo|19|2006"));

    // Takes up the record as it now stands, ICMS 19, so that the next conflict starts from a fresh
    // copy.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("SP")));
    botao(t, "BtnMdAlterar");
    t->EdtIcms->selectAll();
    digita(t->EdtIcms, QStringLiteral("17,00"));
    // Three values now meet in one column: 19 as first shown, 17 typed here, 20 written by the
    // other station. The save must be refused and the 20 kept.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Estado SET nrIcms = 20 WHERE dsUf = 'SP'"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o estado SP - Estado de São Paulo"))});
    EXPECT_EQ(um(QStringLiteral("SELECT CAST(nrIcms AS INTEGER) FROM Estado WHERE dsUf = 'SP'")).toInt(), 20);

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("MG")));
    botao(t, "BtnMdAlterar");
    t->EdtIcms->selectAll();
    digita(t->EdtIcms, QStringLiteral("17,00"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Estado WHERE dsUf = 'MG'"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o estado MG - Minas Gerais"))});
    // The refused save must not insert the deleted state again.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE dsUf = 'MG'")).toInt(), 0);

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Sigla"), QStringLiteral("SP")));
    // Deleted after this screen located SP, so the record is still shown and its delete button can
    // still be pressed.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Estado WHERE dsUf = 'SP'"));
    mensagens().limpa();
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    // The question comes first; only after the Yes does the delete find the row gone, and it must
    // say so instead of reporting success.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste estado?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o estado SP - Estado de São Paulo"))}));
}
