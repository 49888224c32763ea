/*
 * Drives the supplier registration screen as a user would, with keys, clicks and page changes,
 * then compares the widgets, the messages shown and the database rows. The fixture seeds two
 * suppliers before each test, so codes 1 and 2 are known and exact lists and counts can be
 * asserted. A save is followed by processa before its outcome is read. The form's Status tells
 * browsing (Padrao) from creating (Novo) and changing (Alterar), and a refused save must leave it
 * as it was. The last tests also write through a second station's connection, between the typing
 * and the save, to check that a rating never overwrites someone else's change.
 */
#include "TesteFornecedores.h"

#include "people/fornecedores/AvaliacaoFornecedor.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <functional>

using namespace zv::teste;

namespace {

// A legal maker with two phones and a natural supplier whose stored city is not among its state's
// municipalities.
class TelaFornecedores : public TesteFornecedores {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the rows below are written through the helpers it
        // provides.
        TesteFornecedores::SetUp();
        fornecedor(1, QStringLiteral("Ávila Ferragens"), QStringLiteral("J"), true, QStringLiteral("Campinas"), QStringLiteral("SP"));
        // The trade name carries an accent and the legal name does not, so an assertion can tell
        // which of the two columns filled a field.
        juridica(1, QStringLiteral("11222333000181"), QStringLiteral("Avila Ferragens Ltda"), QStringLiteral("Rita"));
        sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '123456', dsTelefContato = '3333-4444', "
                           "dsRamalContato = '12' WHERE cdPessoa = 1"));
        // The date is bound as a parameter rather than written in the text, which keeps the
        // statement free of any date format. The first test expects it back on the label as
        // 02/03/2026, day first.
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'compras@avila.com', dsEmailNFe = 'nfe@avila.com', vlComissao = 1.5, "
                           "dsUsuario = '7 ANA', dtAlteracao = :d, dsIndIEDest = 1, dsMemo = 'Entrega às terças' WHERE cdPessoa = 1"),
            {{"d", QDate(2026, 3, 2)}});
        telefone(1, 1, QStringLiteral("1111-0001"), QStringLiteral("10"), QStringLiteral("Fixo"));
        telefone(2, 1, QStringLiteral("1111-0002"), QStringLiteral("20"), QStringLiteral("Celular"));
        fornecedor(2, QStringLiteral("Bruno Silva"), QStringLiteral("F"), false, QStringLiteral("Vila Perdida"), QStringLiteral("MG"));
        fisica(2, QStringLiteral("11144477735"), QStringLiteral("Mineiro"), QDate(1970, 5, 1));
        // A NULL freight type has to read back as no choice at all (ItemIndex -1). That differs
        // from 0, which is a real choice: the create test clicks item 0 and finds 0 stored.
        sql(QStringLiteral("UPDATE Fornecedor SET TipoFreteFornecedor = NULL WHERE cdPessoa = 2"));
    }
    // Asks whether the widget itself was hidden. isVisible would also be false for a field on a
    // page that is not the current tab, so it would say nothing about the form's own decision to
    // show the field.
    static bool visivel(QWidget* w) { return !w->isHidden(); }
    // Runs a query whose only parameter is :c and returns its value as text, so numbers are
    // compared as strings. The query is decoded as UTF-8 to keep accented characters intact.
    QString um1(const char* consulta, int cd) { return um(QString::fromUtf8(consulta), {{"c", cd}}).toString(); }
    // The data page is selected before New is clicked, so the fields typed into next are on the
    // page in front.
    void novo()
    {
        pagina(m_forn->PgCtrolMdCadastro, m_forn->TBSheetMdCadastroDados);
        clicaForn("BtnMdNovo");
        processa();
    }
    // Moves the cursor to the start before typing. Otherwise the digits would go in from wherever
    // the cursor stood when the field got the focus, and would land in the wrong places of the
    // mask.
    void digitaMascara(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->setCursorPosition(0);
        digita(e, texto);
    }
    // The focus leaves the city list for the next field (the list's own edit would keep it inside).
    void saiDaCidade()
    {
        // The list must first hold the focus for a later loss of it to happen. Events are
        // processed after each move so that the form reacts to the departure before the test reads
        // the city.
        m_forn->CbxCidade->setFocus();
        processa();
        m_forn->CbxTelefone->setFocus();
        processa();
    }
    // Picks a city by its exact text. findText is case-sensitive by default and returns -1 when
    // nothing matches, which would clear the choice, so callers pass the list's own spelling, such
    // as "BELO HORIZONTE".
    void cidade(const QString& nome)
    {
        m_forn->CbxCidade->setCurrentIndex(m_forn->CbxCidade->findText(nome));
        processa();
    }
};

} // namespace

// Shows the legal supplier and then the natural one on the same form. The order matters: the
// second half also proves that nothing of the first supplier, such as its legal name or its
// phones, stays behind in the fields.
TEST_F(TelaFornecedores, MostraJuridicoEFisicoComCidadeETelefones)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    // Without the discount limit by supplier the two discounts are hidden, without line of business
    // "H" the evaluation pages too.
    EXPECT_FALSE(visivel(t->edtDescontoPFisica) || visivel(t->edtDescontoPJuridica));
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TbAvaliacao)));
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)));

    mostraForn(1);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Ávila Ferragens"));
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 1);
    EXPECT_TRUE(visivel(t->MskCgc) && visivel(t->EdtRazao) && visivel(t->ckbIndIEDest) && visivel(t->MskInscricao));
    EXPECT_FALSE(visivel(t->MskCpf) || visivel(t->MskNascimento) || visivel(t->EdtNaturalidade));
    // The field's text includes the punctuation of its mask, so it is reduced to digits before the
    // comparison.
    EXPECT_EQ(SoDigitos(t->MskCgc->text()), QStringLiteral("11222333000181"));
    EXPECT_EQ(t->MskInscricao->text(), QStringLiteral("123456"));
    EXPECT_EQ(t->EdtRazao->text(), QStringLiteral("Avila Ferragens Ltda"));
    EXPECT_EQ(t->EdtTelContato->text(), QStringLiteral("3333-4444"));
    EXPECT_TRUE(t->CkbFabricante->isChecked());
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    EXPECT_TRUE(t->ckbIndIEDest->isChecked());
    // The stored 1.5 is shown with two decimals and a decimal comma, as 1,50.
    EXPECT_EQ(t->edtComissao->text(), QStringLiteral("1,50"));
    // The discount is filled in although its field is hidden under this configuration. This value
    // and the 15, the 30, the freight and the payment terms below are not set in SetUp itself;
    // they come from the fixture's own seeding.
    EXPECT_EQ(t->edtDescontoPFisica->text(), QStringLiteral("2,50"));
    EXPECT_EQ(t->EdtIR->text(), QStringLiteral("15"));
    EXPECT_EQ(t->EdtDias->text(), QStringLiteral("30"));
    EXPECT_EQ(t->rgFrete->ItemIndex(), 1);
    EXPECT_EQ(t->EdtFormaPagamento->text(), QStringLiteral("30/60 dias"));
    EXPECT_EQ(t->EdtMail->text(), QStringLiteral("compras@avila.com"));
    EXPECT_EQ(t->EdtEmail->text(), QStringLiteral("nfe@avila.com"));
    EXPECT_EQ(t->MmCliente->toPlainText(), QStringLiteral("Entrega às terças"));
    EXPECT_EQ(t->LblCadastro->text(), QStringLiteral("Cadastrado por: 7 ANA Data: 02/03/2026"));
    // The city stored in another case is the municipality's entry, with its code.
    esperaCampinas(t);
    // The first phone with its extension and kind; another chosen shows its own.
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1111-0001"));
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("10"));
    // Index 1 is the second phone seeded, the one with extension 20 and kind Celular.
    escolheTelefone(t, 1);
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Celular"));
    // Browsing: fields locked, the phones reachable.
    EXPECT_TRUE(t->EdtNome->isReadOnly());
    EXPECT_FALSE(t->DtCadastro->isEnabled() || t->rgFrete->isEnabled() || t->ckbIndIEDest->isEnabled());
    EXPECT_TRUE(t->SBtnTelefone->isEnabled() && t->CbxTelefone->isEnabled());
    foto(t, QStringLiteral("fornecedores_dados_juridica.png"));

    // A stored city that is no municipality of the state: its text, no entry, no code.
    mostraForn(2);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_TRUE(visivel(t->MskCpf) && visivel(t->MskNascimento) && visivel(t->EdtNaturalidade) && visivel(t->MskInscricao));
    EXPECT_FALSE(visivel(t->MskCgc) || visivel(t->EdtRazao) || visivel(t->ckbIndIEDest));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("01/05/1970"));
    EXPECT_EQ(t->EdtNaturalidade->text(), QStringLiteral("Mineiro"));
    // Supplier 1 filled this field a moment ago, so an empty text shows that the form clears it
    // even though it is hidden for a natural person.
    EXPECT_TRUE(t->EdtRazao->text().isEmpty());
    EXPECT_FALSE(t->CkbFabricante->isChecked());
    EXPECT_EQ(t->rgFrete->ItemIndex(), -1);
    EXPECT_EQ(t->CbxCidade->currentIndex(), -1);
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("Vila Perdida"));
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    EXPECT_EQ(t->CbxTelefone->count(), 0);
    foto(t, QStringLiteral("fornecedores_dados_fisica.png"));
}

// The discount limits show where the configuration limits discounts by supplier.
TEST_F(TelaFornecedores, DescontosComLimitePorFornecedor)
{
    // Set before the form is opened, so that the form already finds the limit when it decides
    // which fields to show.
    EstadoLogin().LimitarDescontoFornecedor = true;
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    mostraForn(1);
    EXPECT_TRUE(visivel(t->edtDescontoPFisica) && visivel(t->edtDescontoPJuridica));
    EXPECT_EQ(t->edtDescontoPJuridica->text(), QStringLiteral("1,00"));
}

// A legal supplier typed as a clerk does: the proposals of New, the address from the CEP, the first
// phone, a legal name longer than its column; then a natural maker.
TEST_F(TelaFornecedores, IncluiJuridicoEFabricanteFisico)
{
    // Pins the station's clock to 4 May 2026. The registration date proposed by New and the birth
    // date proposed further down, 04/05/2026, are both compared with that day, so the test does
    // not depend on when it runs.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    novo();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    esperaPropostasDoNovo(t, QStringLiteral("131"), 1);
    EXPECT_EQ(t->edtComissao->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtIR->text(), QStringLiteral("0"));
    EXPECT_EQ(t->EdtDias->text(), QStringLiteral("0"));
    EXPECT_EQ(t->rgFrete->ItemIndex(), -1);
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 5, 4));
    EXPECT_TRUE(t->DtCadastro->isEnabled());
    EXPECT_TRUE(t->EdtNome->hasFocus());

    // The vertical bar is dropped while typing and the rest of the name is kept.
    digita(t->EdtNome, QStringLiteral("Tintas|Sul"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("TintasSul"));
    digitaMascara(t->MskCgc, QStringLiteral("11222333000262"));
    // The legal name takes what its column holds, 100 characters, and no more.
    digita(t->EdtRazao, QString(101, QLatin1Char('R')));
    EXPECT_EQ(t->EdtRazao->text(), QString(100, QLatin1Char('R')));
    digitaMascara(t->EdtCep, QStringLiteral("13010000"));
    zv::teste::clica(t->SpdBtnCEP);
    processa();
    // One lookup was made, and it received the eight digits without the mask's punctuation.
    EXPECT_EQ(ceps, (QStringList{"13010000"}));
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(t->EdtBairro->text(), QString(20, QLatin1Char('B')));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA DO CAMPO"));
    // The space is refused in the same way, so "1 00" becomes 100, which is also what the address
    // row holds after the save.
    digita(t->EdtNumero, QStringLiteral("1 00"));
    EXPECT_EQ(t->EdtNumero->text(), QStringLiteral("100"));
    digita(t->CbxTelefone->lineEdit(), QStringLiteral("1999-0000"));
    digita(t->EdtRamal, QStringLiteral("5"));
    digita(t->EdtTipoTel, QStringLiteral("Fixo"));
    digita(t->EdtFormaPagamento, QStringLiteral("28 dias"));
    // The radio buttons are found by object name, the group's name followed by Item and the index.
    // Item 0 moves the group from -1, no choice, to 0.
    t->rgFrete->findChild<QRadioButton*>(QStringLiteral("rgFreteItem0"))->click();
    foto(t, QStringLiteral("fornecedores_novo_juridica.png"));
    clicaForn("BtnMdSalvar");
    processa();
    // The whole list is compared, not just its last entry, so an extra warning or question during
    // the save would fail here as well.
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Padrao);
    const int cd = t->EdtCodigo->text().toInt();
    EXPECT_EQ(cd, 131);
    // The three letters after the bar come from three columns: Ser is F, Existir is J for a legal
    // person, and dsAtivo is S.
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Ser || Existir || dsAtivo FROM Pessoa WHERE cdPessoa = :c", cd),
              QStringLiteral("TintasSul|FJS"));
    EXPECT_EQ(um1("SELECT CGC || '|' || nmRazao FROM P_Juridica WHERE cdPessoa = :c", cd),
              QStringLiteral("11222333000262|") + QString(100, QLatin1Char('R')));
    // Joining NULL with || gives NULL, so COALESCE turns an unset maker flag into a dash. The
    // expected text then reads: no flag, IR 0, term 0, freight 0 and the payment terms.
    EXPECT_EQ(um1("SELECT COALESCE(dsFlag, '-') || '|' || CAST(nrIR AS VARCHAR(10)) || '|' || CAST(nrTR AS VARCHAR(10)) || '|' "
                  "|| CAST(TipoFreteFornecedor AS VARCHAR(10)) || '|' || dsFormaPagamento FROM Fornecedor WHERE cdPessoa = :c",
                  cd),
              QStringLiteral("-|0|0|0|28 dias"));
    EXPECT_EQ(um1("SELECT dsCidade || '|' || cdMunicipio || '|' || dsUf || '|' || nrNumero || '|' || dsCep FROM Endereco "
                  "WHERE cdPessoa = :c",
                  cd),
              QStringLiteral("CAMPINAS|3509502|SP|100|13010000"));
    EXPECT_EQ(um1("SELECT nmTelefone || '|' || dsRamal || '|' || dsTelefone FROM Telefone WHERE cdPessoa = :c", cd),
              QStringLiteral("1999-0000|5|Fixo"));
    // The current row of the list has moved to the new supplier as well, so the list and the data
    // page agree on the record.
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), cd);
    EXPECT_TRUE(t->EdtNome->isReadOnly());

    // A natural maker: its CPF, the birth date proposed, the maker flag.
    mensagens().limpa();
    novo();
    digita(t->EdtNome, QStringLiteral("Zeca Artesão"));
    t->RgPessoaD->findChild<QRadioButton*>(QStringLiteral("RgPessoaDItem0"))->click();
    EXPECT_TRUE(visivel(t->MskCpf) && !visivel(t->MskCgc));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("04/05/2026"));
    digitaMascara(t->MskCpf, QStringLiteral("12345678909"));
    t->CkbFabricante->click();
    // The state is chosen before the city, because the municipalities offered belong to the chosen
    // state.
    t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("MG")));
    cidade(QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3106200"));
    clicaForn("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    const int cd2 = t->EdtCodigo->text().toInt();
    EXPECT_EQ(cd2, 132);
    // The F is Existir, a natural person here, and the S is the maker flag. In the earlier query
    // the F came from Ser, so the same letter has a different meaning in each column.
    EXPECT_EQ(um1("SELECT Existir || dsFlag FROM Pessoa P INNER JOIN Fornecedor C ON C.cdPessoa = P.cdPessoa "
                  "WHERE P.cdPessoa = :c",
                  cd2),
              QStringLiteral("FS"));
    EXPECT_EQ(um1("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = :c", cd2), QStringLiteral("12345678909"));
    // The makers' list shows it beside the first one.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    // Item 2 narrows the list to makers. Supplier 2 and the new 131 drop out because neither has
    // the flag set, which leaves 1 and 132.
    escolhe(t->RgFabricante, 2);
    EXPECT_EQ(lista(), (QStringList{"1", "132"}));
}

// Checks that refuse keep the screen creating, with the focus on the field concerned.
TEST_F(TelaFornecedores, RecusasMantemAEdicao)
{
    // One single creation goes through all the refusals in turn. Each step relies on what the
    // previous ones left typed: the name and state stay, then the city is put right, then the
    // CNPJ, until the record can be saved.
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    novo();
    // A CEP the service does not know: the message, the focus back on the CEP.
    digitaMascara(t->EdtCep, QStringLiteral("99999999"));
    zv::teste::clica(t->SpdBtnCEP);
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"CEP não encontrado."}));
    EXPECT_TRUE(t->EdtCep->hasFocus());
    mensagens().limpa();
    digita(t->EdtNome, QStringLiteral("Sem Cidade"));
    t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("SP")));
    // A city that is no municipality of the state: written as a proper name, without a code.
    digita(t->CbxCidade->lineEdit(), QStringLiteral("vila inventada"));
    saiDaCidade();
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("Vila Inventada"));
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    clicaForn("BtnMdSalvar");
    processa();
    // The save depends on the municipality code, not on the city text: the text is filled in here,
    // yet the empty code is enough to refuse it.
    EXPECT_EQ(mensagens().textos(), (QStringList{"Selecione a cidade novamente"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_FALSE(t->EdtNome->isReadOnly());

    // A municipality typed in any case takes the list's spelling and its code.
    t->CbxCidade->lineEdit()->clear();
    digita(t->CbxCidade->lineEdit(), QStringLiteral("campinas"));
    saiDaCidade();
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3509502"));

    // A CNPJ with wrong check digits stays as typed, selected and focused, to be corrected.
    digitaMascara(t->MskCgc, QStringLiteral("11222333000182"));
    mensagens().limpa();
    clicaForn("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"CNPJ inválido redigite corretamente ou deixe em branco!"}));
    EXPECT_EQ(SoDigitos(t->MskCgc->text()), QStringLiteral("11222333000182"));
    EXPECT_EQ(SoDigitos(t->MskCgc->selectedText()), QStringLiteral("11222333000182"));
    EXPECT_TRUE(t->MskCgc->hasFocus());
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'Sem Cidade'")).toInt(), 0);

    // Another supplier's CNPJ: the question names it; No keeps the screen creating, nothing written.
    digitaMascara(t->MskCgc, QStringLiteral("11222333000181"));
    mensagens().limpa();
    // The answer is queued before the click, because the question is raised and answered while the
    // save is running.
    mensagens().responde({false});
    clicaForn("BtnMdSalvar");
    processa();
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("FORNECEDOR --> 1 - Ávila Ferragens")));
    // Saving a duplicate is never what Enter does.
    EXPECT_EQ(mensagens().registros().back().padrao, zv::Mensagens::Botao::Nao);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_TRUE(t->EdtNome->hasFocus());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'Sem Cidade'")).toInt(), 0);

    // Yes creates it; a change of it is then refused for the same CNPJ, still changing.
    mensagens().limpa();
    // No answer is queued this time and the creation still goes through, so a question without a
    // queued answer counts as Yes in these tests.
    clicaForn("BtnMdSalvar");
    processa();
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!")));
    clicaForn("BtnMdAlterar");
    processa();
    mensagens().limpa();
    clicaForn("BtnMdSalvar");
    processa();
    // The duplicate is treated differently in a change: it ends in a plain refusal as the last
    // message, where the creation only asked. The form stays in Alterar with its fields open.
    ASSERT_EQ(mensagens().textos().size(), 2);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Este CNPJ já está cadastrado com o FORNECEDOR --> 1 - Ávila Ferragens"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(t->EdtNome->isReadOnly());
}

// A change: fields written, the maker flag kept while a product names the supplier as maker.
TEST_F(TelaFornecedores, AlteraERecusaTirarFabricanteComProdutos)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    mostraForn(1);
    clicaForn("BtnMdAlterar");
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    // The registration date can be edited in New but is locked in a change. The phone button goes
    // the other way: it works while browsing and is disabled while changing.
    EXPECT_FALSE(t->DtCadastro->isEnabled());
    EXPECT_TRUE(t->CbxEstado->isEnabled());
    EXPECT_FALSE(t->SBtnTelefone->isEnabled());
    // The field is emptied first, since typing adds to the text already there instead of replacing
    // it.
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Ávila Ferragens e Cia"));
    t->EdtDias->clear();
    clicaForn("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração Ok!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um1("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("Ávila Ferragens e Cia"));
    // The days field was emptied before the save, and the stored term is still the 30 it had: a
    // blank here does not write zero or NULL over it.
    EXPECT_EQ(um1("SELECT nrTR FROM Fornecedor WHERE cdPessoa = :c", 1), QStringLiteral("30"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Ávila Ferragens e Cia"));

    // cdPessoa_1 is the column that names the maker of a product. With this row in place, supplier
    // 1 may no longer lose its maker flag.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdPessoa_1) VALUES (1, 'Martelo', 1)"));
    mensagens().limpa();
    clicaForn("BtnMdAlterar");
    processa();
    t->CkbFabricante->click();
    // Makes sure that the click really cleared the box. Without this the refusal below would prove
    // nothing, and the box found checked afterwards could simply never have changed.
    ASSERT_FALSE(t->CkbFabricante->isChecked());
    clicaForn("BtnMdSalvar");
    processa();
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Existe de algum produto (s) em que este fabricante está presente!")));
    // The refusal puts the check mark back on the screen and leaves S in the database, so the two
    // agree while the form goes on changing.
    EXPECT_TRUE(t->CkbFabricante->isChecked());
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(um1("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = :c", 1), QStringLiteral("S"));
}

// The delete: refused for a supplier with launches; a plain one goes with its rows and the list
// shows the next supplier.
TEST_F(TelaFornecedores, ExcluiRecusadoComLancamentosEAceito)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000001', 2, 'C')"));
    mostraForn(2);
    // Yes is queued for the confirmation, so it is the launch row inserted above that stops the
    // deletion and not the user's answer.
    mensagens().responde({true});
    clicaForn("BtnMdExcluir");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Fornecedor?",
                                                  "Este fornecedor possui lancamentos. você não poderá excluí-lo?"}));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Fornecedor WHERE cdPessoa = :c", 2), QStringLiteral("1"));

    // Answering No deletes nothing.
    sql(QStringLiteral("DELETE FROM Lancto"));
    mensagens().limpa();
    mensagens().responde({false});
    clicaForn("BtnMdExcluir");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Fornecedor?"}));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :c", 2), QStringLiteral("1"));

    mostraForn(1);
    mensagens().limpa();
    mensagens().responde({true});
    clicaForn("BtnMdExcluir");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Fornecedor?", "Fornecedor excluído com sucesso!"}));
    // A table name cannot be bound as a parameter, so it is put into the text, and the code is
    // written out for the same reason of simplicity. P_Fisica is not listed because supplier 1 is
    // a legal person. The table is printed on failure, as the loop would otherwise not show which
    // one kept a row.
    for (const char* tabela : {"Pessoa", "Fornecedor", "P_Juridica", "Endereco", "Telefone"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 1").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    EXPECT_EQ(lista(), (QStringList{"2"}));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Bruno Silva"));
}

// Without the rights of New and Change the screen stays browsing.
TEST_F(TelaFornecedores, SemPermissaoNaoEdita)
{
    // The form is opened with the rights "V" only, which do not cover creating or changing.
    TFrmCdFornecedor* t = abreFornecedores(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    mostraForn(1);
    for (const char* b : {"BtnMdNovo", "BtnMdAlterar"}) {
        // Names the button in the failure output, since both rounds run the same assertions.
        SCOPED_TRACE(b);
        mensagens().limpa();
        clicaForn(b);
        processa();
        EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_TRUE(t->EdtNome->isReadOnly());
        EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Ávila Ferragens"));
    }
}

// The evaluation pages of the line of business "H": the points of the current row, editable after
// Alterar, saved with Salvar on the page.
TEST_F(TelaFornecedores, AvaliacaoNaLinhaH)
{
    EstadoLogin().ramoAtividade = QStringLiteral("H");
    // The five points total 75, and the page is expected to rate the supplier in class 1.
    sql(QStringLiteral("UPDATE Pessoa SET nrAtendimento = 5, nrCompetitividade = 10, nrPontualidade = 15, nrConformidade = 20, "
                       "nrQualidade = 25 WHERE cdPessoa = 1"));
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TbAvaliacao)));
    ASSERT_TRUE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TbPrestadores)));
    // The rating page works on the current row of the list, so the row is located before the page
    // is opened.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 1));
    pagina(t->PgCtrolMdCadastro, t->TbAvaliacao);
    auto* a = t->avaliacao();
    EXPECT_EQ(a->cdPessoa(), 1);
    EXPECT_EQ(a->classificacao(), 1);
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled() || t->BtnMdExcluir->isEnabled() || t->BtnMdImprimir->isEnabled());
    EXPECT_TRUE(t->BtnMdAlterar->isEnabled() && t->BtnMdNovo->isEnabled() && t->BtnMdCancelar->isEnabled());
    foto(t, QStringLiteral("fornecedores_avaliacao.png"));

    clicaForn("BtnMdAlterar");
    processa();
    // On this page Alterar must not switch to the data page, although it is the same button that
    // starts a change there.
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TbAvaliacao);
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
    auto* qualidade = acha<QLineEdit>(t->TbAvaliacao, QStringLiteral("edtqualidade"));
    ASSERT_NE(qualidade, nullptr);
    EXPECT_FALSE(qualidade->isReadOnly() || !qualidade->isEnabled());
    // Replaces the whole text in one step. setText emits textChanged but not textEdited, unlike
    // the typed points in the later rating tests.
    qualidade->setText(QStringLiteral("5"));
    clicaForn("BtnMdSalvar");
    processa();
    // This page confirms with a small "ok", while the data page says "Alteração Ok!". The
    // comparison is case-sensitive, so the two texts cannot be exchanged.
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(um1("SELECT nrQualidade FROM Pessoa WHERE cdPessoa = :c", 1).toDouble(), 5.0);
    // Quality drops from 25 to 5, which brings the total from 75 to 55 and the class from 1 to 2.
    // The class is saved together with the point.
    EXPECT_EQ(um1("SELECT nrClassificacao FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("2"));
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
}

// A create or a change the database refuses: its message, the screen still editing with what was
// typed, nothing written.
TEST_F(TelaFornecedores, FalhaNaGravacaoMantemODigitado)
{
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    // Makes the database refuse inserts into Fornecedor only. Pessoa would still accept its row,
    // so the zero count further down shows that a creation is written entirely or not at all.
    recusa(QStringLiteral("Fornecedor"), QStringLiteral("INSERT"));
    novo();
    digita(t->EdtNome, QStringLiteral("Recusado"));
    t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("SP")));
    cidade(QStringLiteral("CAMPINAS"));
    clicaForn("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Não foi possivel salvar os dados!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Recusado"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'Recusado'")).toInt(), 0);

    // The refused creation is still open, so it is cancelled before another supplier is shown.
    clicaForn("BtnMdCancelar");
    processa();
    // Now the update of Pessoa is refused. The INSERT refusal set earlier does not get in the way,
    // since a change adds no supplier row.
    recusa(QStringLiteral("Pessoa"), QStringLiteral("UPDATE"));
    mostraForn(1);
    clicaForn("BtnMdAlterar");
    processa();
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Nome Novo"));
    mensagens().limpa();
    clicaForn("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Não foi possivel alterar os dados!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Nome Novo"));
    EXPECT_EQ(um1("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("Ávila Ferragens"));
}

// A legal supplier in this month's EFD whose CNPJ is changed: warned, then Yes keeps the CNPJ it had
// (the other changes are saved) and No saves the new one.
TEST_F(TelaFornecedores, CnpjNaEfdDoMes)
{
    // Pins the server's clock, where the create test pinned the station's. The launch below is
    // issued on 2 May 2026, the same month as this 10 May, which is what brings the supplier into
    // the month concerned.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 5, 10), QTime(10, 0)));
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'C')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, dtEmissao) "
                       "VALUES ('000001', 1, 'C', 1, '55', :d)"),
        {{"d", QDate(2026, 5, 2)}});
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    // The order of the rounds matters. After Yes the old CNPJ is still stored, so the second round
    // can change it again and be warned again. With No first, 11222333000262 would already be
    // stored and the second round would change nothing.
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        mostraForn(1);
        clicaForn("BtnMdAlterar");
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        t->MskCgc->clear();
        digitaMascara(t->MskCgc, QStringLiteral("11222333000262"));
        t->EdtNome->clear();
        digita(t->EdtNome, sim ? QStringLiteral("Ávila Nova") : QStringLiteral("Ávila Outra"));
        mensagens().limpa();
        mensagens().responde({sim});
        clicaForn("BtnMdSalvar");
        processa();
        const QStringList textos = mensagens().textos();
        // Stops the test here if the count differs, because the lines below read the entries 0 to
        // 2 by index.
        ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(textos[0].contains(QStringLiteral("CNPJ"))) << textos[0].toStdString();
        EXPECT_EQ(textos[1], QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ"));
        EXPECT_EQ(textos[2], QStringLiteral("Alteração Ok!"));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        // The name is different in each round and must be saved in both; only the CNPJ depends on
        // the answer.
        EXPECT_EQ(um1("SELECT nmPessoa || '|' || CGC FROM Pessoa P INNER JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
                      "WHERE P.cdPessoa = :c",
                      1),
                  sim ? QStringLiteral("Ávila Nova|11222333000181") : QStringLiteral("Ávila Outra|11222333000262"));
    }
}

// The rating pages over the rule, acting as the user: the supplier picked, its rating page,
// Alterar, a point typed, another station's step, Salvar. The rating is one whole written with its
// classification, so a point another station changed — the one typed or another — refuses this
// one's save, naming the supplier, nothing written, the points as stored shown again; a supplier
// deleted meanwhile is refused, no row of it left.
TEST_F(TelaFornecedores, AvaliacaoGuardaOQueOutraEstacaoFez)
{
    EstadoLogin().ramoAtividade = QStringLiteral("H");
    // The way a refusal names the record: article, kind, code and name. The messages expected
    // below are built from it.
    const QString registro = QStringLiteral("o fornecedor 1 - Ávila Ferragens");
    const QString sem = QStringLiteral("Pessoa 0, P_Fisica 0, P_Juridica 0, Endereco 0, Telefone 0, Fornecedor 0");
    const struct {
        const char* nome;
        std::function<void()> outra; // another station's step; none: nothing
        QString mensagem;
        QString gravados;            // atendimento|qualidade|classificação stored after; the rows when deleted
    } casos[] = {
        {"nada", {}, QStringLiteral("Alteração ok!"), QStringLiteral("5|10|2")},
        {"o mesmo ponto", [this] { zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nrQualidade = 25 WHERE cdPessoa = 1")); },
         zv::db::mensagemCopiaAlterada(registro), QStringLiteral("5|25|1")},
        {"outro ponto", [this] { zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nrAtendimento = 0 WHERE cdPessoa = 1")); },
         zv::db::mensagemCopiaAlterada(registro), QStringLiteral("0|20|1")},
        {"o fornecedor excluído", [this] { excluiPessoa(outraEstacao(), 1, QStringLiteral("Fornecedor")); },
         zv::db::mensagemCopiaExcluida(registro), sem},
    };
    // Reads back what was stored in the same form as the expected text. A deleted supplier has no
    // points to read, so its remaining rows are counted per table instead. The casts drop the
    // decimals, so that 5 is compared as 5.
    const auto gravados = [this] {
        if (um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = 1")).toInt() == 0)
            return linhasDaPessoa(db(), 1, QStringLiteral("Fornecedor"));
        return um(QStringLiteral("SELECT CAST(nrAtendimento AS INTEGER) || '|' || CAST(nrQualidade AS INTEGER) || '|' || "
                                 "nrClassificacao FROM Pessoa WHERE cdPessoa = 1"))
            .toString();
    };
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    // The deletion has to be the last case, because the statement that resets the points updates
    // an existing row and cannot bring a deleted one back.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE Pessoa SET nrAtendimento = 5, nrCompetitividade = 10, nrPontualidade = 15, nrConformidade = 20, "
                           "nrQualidade = 20, nrClassificacao = 1, dsClassificacao = '1' WHERE cdPessoa = 1"));
        // Leaves the rating page and enters it again after the reset, so that the points are
        // loaded from the row as it now stands and not kept from the previous round.
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 1));
        pagina(t->PgCtrolMdCadastro, t->TbAvaliacao);
        clicaForn("BtnMdAlterar");
        processa();
        auto* qualidade = acha<QLineEdit>(t->TbAvaliacao, QStringLiteral("edtqualidade"));
        ASSERT_NE(qualidade, nullptr);
        qualidade->setFocus();
        qualidade->selectAll();
        digita(qualidade, QStringLiteral("10"));
        // The other station acts after the point was typed and before Salvar, when the screen
        // already holds its own copy of the rating. An empty function tests as false and is
        // skipped.
        if (c.outra)
            c.outra();
        mensagens().limpa();
        clicaForn("BtnMdSalvar");
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(gravados(), c.gravados);
        // The difference between the two addresses is the index of the case, 1 to 3 here. It works
        // only because the loop takes c by reference; a copy would not lie inside the array.
        if (c.outra)
            foto(t, QStringLiteral("fornecedores_avaliacao_recusada_%1.png").arg(&c - casos));
        // The first part of the stored text is the attendance, for example 0 in 0|20|1. The screen
        // must show that value after the refusal and not the 5 it had loaded. A deleted supplier
        // has no such part, so it is left out.
        if (c.gravados != sem)
            EXPECT_EQ(acha<QLineEdit>(t->TbAvaliacao, QStringLiteral("edtAtendimento"))->text().toDouble(),
                      c.gravados.section(QLatin1Char('|'), 0, 0).toDouble())
                << "the points as stored shown";
        // A refused save may leave the change open, so it is cancelled before the next round picks
        // the supplier again.
        clicaForn("BtnMdCancelar");
        processa();
    }
}

// "Alterar", a point, "Salvar", and again without leaving the page: the second save compares with
// what the first one saved, so it is written (no other station touched the rating); another
// station's change after the first save still refuses the third.
TEST_F(TelaFornecedores, AvaliacaoSalvaDuasVezesSemSairDaPagina)
{
    EstadoLogin().ramoAtividade = QStringLiteral("H");
    sql(QStringLiteral("UPDATE Pessoa SET nrAtendimento = 5, nrCompetitividade = 10, nrPontualidade = 15, nrConformidade = 20, "
                       "nrQualidade = 20, nrClassificacao = 1, dsClassificacao = '1' WHERE cdPessoa = 1"));
    const auto qualidadeGravada = [this] {
        return um(QStringLiteral("SELECT CAST(nrQualidade AS INTEGER) FROM Pessoa WHERE cdPessoa = 1")).toInt();
    };
    TFrmCdFornecedor* t = abreFornecedores();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 1));
    pagina(t->PgCtrolMdCadastro, t->TbAvaliacao);
    // Looked up once and used for all three saves, since the test stays on the same page
    // throughout.
    auto* qualidade = acha<QLineEdit>(t->TbAvaliacao, QStringLiteral("edtqualidade"));
    ASSERT_NE(qualidade, nullptr);
    // Makes one complete change of the quality. The messages are cleared just before Salvar, so
    // the assertions see only what that save said.
    const auto altera = [&](const char* pontos) {
        clicaForn("BtnMdAlterar");
        processa();
        qualidade->setFocus();
        qualidade->selectAll();
        digita(qualidade, QString::fromLatin1(pontos));
        mensagens().limpa();
        clicaForn("BtnMdSalvar");
        processa();
    };
    altera("10");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração ok!")});
    EXPECT_EQ(qualidadeGravada(), 10);
    // The row now holds the 10 from the first save, not the 20 first loaded. Compared with 20,
    // this save would look like another station's change and be refused.
    altera("15");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração ok!")});
    EXPECT_EQ(qualidadeGravada(), 15);
    // The screen last saved 15, so the 25 written here differs from its copy. The 12 typed next
    // must be refused, and the field must show the stored 25 in its place.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nrQualidade = 25 WHERE cdPessoa = 1"));
    altera("12");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o fornecedor 1 - Ávila Ferragens"))});
    EXPECT_EQ(qualidadeGravada(), 25);
    EXPECT_EQ(qualidade->text(), QStringLiteral("25"));
}
