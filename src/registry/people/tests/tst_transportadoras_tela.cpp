/*
 * Works the data page of the carrier screen as a clerk would: shows a row, presses New, Change or
 * Delete, types, saves, and compares the fields, the messages, the status and the rows read
 * straight from the database. The status tells which step the screen is in: New and Change leave
 * Padrao, a completed save comes back to it, and a save refused by a check stays where it was.
 * Changes made elsewhere are played through a second connection, outraEstacao(), while this screen
 * is in use. Messages pile up in one shared list, so a test clears it before a step whose messages
 * it compares exactly.
 */
#include "TesteTransportadoras.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace zv::teste;

namespace {

// A legal carrier with its RNTC and two phones, and a natural one; a supplier besides them.
class TelaTransportadoras : public TesteTransportadoras {
protected:
    void SetUp() override
    {
        TesteTransportadoras::SetUp();
        // The city is stored as "Campinas" while the municipality list writes it in capitals,
        // which the display test relies on.
        transportadora(1, QStringLiteral("Rápido Sul"), QStringLiteral("J"), QStringLiteral("Campinas"), QStringLiteral("SP"),
                       QStringLiteral("RN0000000001"));
        juridica(1, QStringLiteral("11222333000181"), QStringLiteral("Rápido Sul Transportes Ltda"), QStringLiteral("Rita"));
        sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '123456', dsTelefContato = '3333-4444', "
                           "dsRamalContato = '12' WHERE cdPessoa = 1"));
        // The two addresses differ so that a swap would show: dsEmail belongs to EdtEmail and
        // dsEmailNFe to EdtMail.
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'frete@rapido.com', dsEmailNFe = 'nfe@rapido.com', "
                           "dsHomePage = 'rapido.com', dsMemo = 'Coleta às terças' WHERE cdPessoa = 1"));
        // Phone codes run over the whole table, not per person: with 1 and 2 taken here, the next
        // phone saved gets 3. The different extensions show which phone is selected.
        telefone(1, 1, QStringLiteral("1111-0001"), QStringLiteral("10"));
        telefone(2, 1, QStringLiteral("1111-0002"), QStringLiteral("20"));
        // This carrier gets no phone, so showing it after carrier 1 proves that the phone list is
        // emptied.
        transportadora(2, QStringLiteral("Bruno Carretos"), QStringLiteral("F"), QStringLiteral("BELO HORIZONTE"),
                       QStringLiteral("MG"));
        fisica(2, QStringLiteral("11144477735"), QStringLiteral("Uberaba"), QDate(1970, 5, 1));
        sql(QStringLiteral("UPDATE P_Fisica SET dsIdentidade = 'MG-123' WHERE cdPessoa = 2"));
    }
    // Asks whether the widget itself was hidden. isVisible() would also be false for a field on a
    // page that is not in front, whatever its own state.
    static bool visivel(QWidget* w) { return !w->isHidden(); }
    // Queries join several columns with "||" so that one comparison covers them all. A NULL in one
    // of them makes the whole text NULL and fails the comparison, hence the COALESCE where a
    // column may be empty.
    QString um1(const char* consulta, int cd) { return um(QString::fromUtf8(consulta), {{"c", cd}}).toString(); }
    QDate data(const char* consulta, int cd) { return zv::db::momentoDe(um(QString::fromUtf8(consulta), {{"c", cd}})).date(); }
    // Turns to the data page first, so that the fields typed into next are on the page in front.
    void novo()
    {
        pagina(m_transp->PgCtrolMdCadastro, m_transp->TBSheetMdCadastroDados);
        clicaTransp("BtnMdNovo");
    }
    // Typing in a masked field fills it from the cursor on, so the cursor goes to the start first.
    // Only the digits are passed, and the mask supplies the separators: "15081980" ends up as
    // 15/08/1980.
    void digitaMascara(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->setCursorPosition(0);
        digita(e, texto);
    }
    // The state goes first and its events are processed before the city is looked up, so the
    // search runs on that state's list. setCurrentIndex does not emit activated, the signal of a
    // user's choice, so it is emitted by hand for the city.
    void estadoCidade(const QString& uf, const QString& cidade)
    {
        TFrmCdTransportadora* t = m_transp;
        t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(uf));
        processa();
        const int i = t->CbxCidade->findText(cidade);
        t->CbxCidade->setCurrentIndex(i);
        Q_EMIT t->CbxCidade->activated(i);
        processa();
    }
    // Closes the screen and opens it again from the menu, on the carrier's row.
    void reabre(int cd)
    {
        // The rights of the earlier opening are cleared before the screen opens again, and
        // m_linhas goes back to 0 with them.
        fecha(QStringLiteral("MiTransportadora"));
        m_linhas = 0;
        EstadoLogin().limpaPermissoes();
        // ASSERT_NE returns from the function it stands in, which is why this helper has to return
        // void.
        ASSERT_NE(abreTransportadoras(), nullptr);
        if (!m_transp->CkbAtivos->isChecked())
            m_transp->CkbAtivos->click();
        mostraTransp(cd);
    }
};

} // namespace

// A row on the data page: the legal carrier's documents, RNTC, city with its code and phones; the
// natural carrier's fields instead of the legal ones.
TEST_F(TelaTransportadoras, MostraJuridicoEFisico)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Transportadoras"));
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)));
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
    EXPECT_TRUE(t->CkbAtivos->isChecked());
    // By name, Bruno comes before Rápido, although its code is the higher one.
    EXPECT_EQ(lista(), (QStringList{"2", "1"}));

    mostraTransp(1);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Rápido Sul"));
    EXPECT_EQ(t->EdtRNTC->text(), QStringLiteral("RN0000000001"));
    // This group has no entry for both kinds: 0 is natural and 1 legal, one less than the same
    // kinds in RgPessoa on the list page.
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 1);
    EXPECT_TRUE(visivel(t->MskCgc) && visivel(t->MskInscricao) && visivel(t->EdtRazao) && visivel(t->EdtContato));
    // EXPECT_FALSE over an "or" requires each of the four fields to be hidden; one left showing
    // fails it.
    EXPECT_FALSE(visivel(t->MskCpf) || visivel(t->MskNascimento) || visivel(t->EdtIdentidade) || visivel(t->EdtNaturalidade));
    // The field's text includes the mask's punctuation, so only its digits are compared.
    EXPECT_EQ(SoDigitos(t->MskCgc->text()), QStringLiteral("11222333000181"));
    EXPECT_EQ(t->MskInscricao->text(), QStringLiteral("123456"));
    EXPECT_EQ(t->EdtRazao->text(), QStringLiteral("Rápido Sul Transportes Ltda"));
    EXPECT_EQ(t->EdtRamalContato->text(), QStringLiteral("12"));
    EXPECT_EQ(t->EdtEmail->text(), QStringLiteral("frete@rapido.com"));
    EXPECT_EQ(t->EdtMail->text(), QStringLiteral("nfe@rapido.com"));
    EXPECT_EQ(t->EdtHomePage->text(), QStringLiteral("rapido.com"));
    EXPECT_EQ(t->MmCliente->toPlainText(), QStringLiteral("Coleta às terças"));
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 3, 1));
    // The city stored in another case is the municipality's entry, with its code.
    esperaCampinas(t);
    // The first phone with its extension; another chosen shows its own.
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1111-0001"));
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("10"));
    escolheTelefone(t, 1);
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("20"));
    // Browsing: fields locked, the phones reachable.
    EXPECT_TRUE(t->EdtNome->isReadOnly() && t->EdtRNTC->isReadOnly());
    EXPECT_FALSE(t->DtCadastro->isEnabled() || t->RgPessoaD->isEnabled() || t->CbxCidade->isEnabled());
    EXPECT_TRUE(t->SBtnTelefone->isEnabled() && t->CbxTelefone->isEnabled());
    foto(t, QStringLiteral("transportadoras_dados_juridica.png"));

    // Going straight from the legal to the natural carrier also checks that nothing of the first
    // is left behind, not even in a field now hidden, such as the legal name.
    mostraTransp(2);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_TRUE(visivel(t->MskCpf) && visivel(t->MskNascimento) && visivel(t->EdtIdentidade) && visivel(t->EdtNaturalidade));
    EXPECT_FALSE(visivel(t->MskCgc) || visivel(t->MskInscricao) || visivel(t->EdtRazao));
    EXPECT_EQ(SoDigitos(t->MskCpf->text()), QStringLiteral("11144477735"));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("01/05/1970"));
    EXPECT_EQ(t->EdtIdentidade->text(), QStringLiteral("MG-123"));
    EXPECT_EQ(t->EdtNaturalidade->text(), QStringLiteral("Uberaba"));
    EXPECT_TRUE(t->EdtRazao->text().isEmpty());
    EXPECT_EQ(t->CbxTelefone->count(), 0);
    foto(t, QStringLiteral("transportadoras_dados_fisica.png"));
}

// New carriers typed as a clerk does, saved and opened again: a legal one with its RNTC and first
// phone, then a natural one. The code is taken when saving, not when New was pressed.
TEST_F(TelaTransportadoras, IncluiJuridicoComRntcEFisicoEReabre)
{
    // With the station's clock fixed, the dates that New proposes are known beforehand: 04/05/2026
    // for both the registration and the birth date.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    novo();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    // 131 is only a proposal at this point; no row holds it until the save.
    esperaPropostasDoNovo(t, QStringLiteral("131"), -1);
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 5, 4));
    EXPECT_TRUE(t->DtCadastro->isEnabled());
    EXPECT_TRUE(t->EdtNome->hasFocus());
    // Meanwhile another workstation registers a person: the code moves on.
    pessoa(131, QStringLiteral("Outra"), QStringLiteral("C"));

    // The spaces around the name are removed when the focus leaves the field, so sai() has to run
    // before the comparison.
    digita(t->EdtNome, QStringLiteral("  Via Norte "));
    sai(t->EdtNome);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Via Norte"));
    // The kind comes before the documents because choosing it decides which document fields are
    // shown.
    escolhe(t->RgPessoaD, 1);
    digitaMascara(t->MskCgc, QStringLiteral("11222333000262"));
    // The letter is dropped while typing, so "12a3" leaves 123.
    digita(t->MskInscricao, QStringLiteral("12a3"));
    EXPECT_EQ(t->MskInscricao->text(), QStringLiteral("123"));
    digita(t->EdtRazao, QStringLiteral("Via Norte Logística SA"));
    // The field stops at 12 characters: "RNTC-" and seven digits fit, and the final 456 is lost.
    // The save must then store the shortened text.
    digita(t->EdtRNTC, QStringLiteral("RNTC-0000123456"));
    EXPECT_EQ(t->EdtRNTC->text(), QStringLiteral("RNTC-0000123"));
    digita(t->EdtNumero, QStringLiteral("1 00"));
    EXPECT_EQ(t->EdtNumero->text(), QStringLiteral("100"));
    digita(t->EdtMail, QStringLiteral("NFe@Via.com"));
    EXPECT_EQ(t->EdtMail->text(), QStringLiteral("nfe@via.com"));
    // Choosing the city from the list is what gives the address its municipality code, checked
    // below as 3503208.
    estadoCidade(QStringLiteral("SP"), QStringLiteral("ARARAQUARA"));
    digitaMascara(t->EdtCep, QStringLiteral("14800000"));
    // The phone is typed into the combo's own edit, since a new carrier has no phone to choose
    // from.
    digita(t->CbxTelefone->lineEdit(), QStringLiteral("1699-0000"));
    digita(t->EdtRamal, QStringLiteral("7"));
    foto(t, QStringLiteral("transportadoras_novo_juridica.png"));
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // The other workstation took 131 after New was pressed, so the save has to move on to 132 and
    // show it.
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("132"));
    // "PJS" is three columns in a row: Ser P, Existir J for legal, and dsAtivo S for active.
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Ser || Existir || dsAtivo || '|' || dsEmailNFe FROM Pessoa WHERE cdPessoa = :c", 132),
              QStringLiteral("Via Norte|PJS|nfe@via.com"));
    EXPECT_EQ(um1("SELECT CGC || '|' || dsInscricaoEstadual || '|' || nmRazao FROM P_Juridica WHERE cdPessoa = :c", 132),
              QStringLiteral("11222333000262|123|Via Norte Logística SA"));
    EXPECT_EQ(um1("SELECT dsRNTC FROM Transportadora WHERE cdPessoa = :c", 132), QStringLiteral("RNTC-0000123"));
    // The address takes the person's code, 132, as its own. The postal code is stored without the
    // mask's punctuation, and the numeric code is cast so that it can be joined to text.
    EXPECT_EQ(um1("SELECT dsCidade || '|' || cdMunicipio || '|' || dsUf || '|' || dsCep || '|' || CAST(cdEndereco AS VARCHAR(10)) "
                  "FROM Endereco WHERE cdPessoa = :c",
                  132),
              QStringLiteral("ARARAQUARA|3503208|SP|14800000|132"));
    // One phone, the next code of the whole table, without a kind.
    EXPECT_EQ(um1("SELECT CAST(cdTelefone AS VARCHAR(10)) || '|' || nmTelefone || '|' || dsRamal || '|' || COALESCE(dsTelefone, '') "
                  "FROM Telefone WHERE cdPessoa = :c",
                  132),
              QStringLiteral("3|1699-0000|7|"));
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), 132), 0);
    // The event carries the code finally saved, not the one first proposed.
    EXPECT_EQ(eventos(), (QStringList{"Cadastro de transportadora|132|1|7"}));

    // A natural carrier: its birth date and documents; no phone typed, no phone row.
    mensagens().limpa();
    // New is pressed again on the same open screen, so fields filled for the legal carrier must
    // not get into this one.
    novo();
    digita(t->EdtNome, QStringLiteral("Zeca Fretes"));
    escolhe(t->RgPessoaD, 0);
    EXPECT_TRUE(visivel(t->MskCpf) && !visivel(t->MskCgc));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("04/05/2026"));
    digitaMascara(t->MskCpf, QStringLiteral("52998224725"));
    // The field already holds the proposed date; typing from its start replaces it digit by digit.
    digitaMascara(t->MskNascimento, QStringLiteral("15081980"));
    digita(t->EdtIdentidade, QStringLiteral("SP-99"));
    digita(t->EdtNaturalidade, QStringLiteral("Santos"));
    estadoCidade(QStringLiteral("MG"), QStringLiteral("BELO HORIZONTE"));
    foto(t, QStringLiteral("transportadoras_novo_fisica.png"));
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    EXPECT_EQ(um1("SELECT Existir FROM Pessoa WHERE cdPessoa = :c", 133), QStringLiteral("F"));
    // The registration date was not typed here, so the stored one is the proposal from the fixed
    // clock.
    EXPECT_EQ(data("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = :c", 133), QDate(2026, 5, 4));
    EXPECT_EQ(um1("SELECT dsCpf || '|' || dsIdentidade || '|' || dsNaturalidade FROM P_Fisica WHERE cdPessoa = :c", 133),
              QStringLiteral("52998224725|SP-99|Santos"));
    EXPECT_EQ(conta(QStringLiteral("Telefone"), 133), 0);
    EXPECT_EQ(conta(QStringLiteral("Transportadora"), 133), 1);

    // Opened again from the menu, both show what was typed.
    reabre(132);
    // The first screen was closed, so its pointer must not be used any more; m_transp points to
    // the one just opened.
    t = m_transp;
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Via Norte"));
    EXPECT_EQ(t->EdtRNTC->text(), QStringLiteral("RNTC-0000123"));
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 1);
    EXPECT_EQ(SoDigitos(t->MskCgc->text()), QStringLiteral("11222333000262"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("ARARAQUARA"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3503208"));
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1699-0000"));
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("7"));
    mostraTransp(133);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("15/08/1980"));
    EXPECT_EQ(t->EdtIdentidade->text(), QStringLiteral("SP-99"));
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("BELO HORIZONTE"));
}

// A change keeps the registration date and the phones; a natural carrier's birth date left empty
// keeps the stored one; turning it legal moves its documents to the legal table.
TEST_F(TelaTransportadoras, AlteraMantemNascimentoEMudaTipo)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    // Carrier 2 has no phone in the fixture. This one is added so that the test can see it survive
    // both changes.
    telefone(3, 2, QStringLiteral("3100-0000"));
    mostraTransp(2);
    clicaTransp("BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(t->DtCadastro->isEnabled());
    EXPECT_FALSE(t->CbxTelefone->isEnabled() || t->SBtnTelefone->isEnabled());
    // An empty date counts as not given and leaves 1970-05-01 in place, while a half-typed one
    // stops the save, as the refusal test shows.
    t->MskNascimento->clear();
    t->EdtRNTC->setText(QStringLiteral("NOVO"));
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração Ok!"}));
    EXPECT_EQ(data("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = :c", 2), QDate(1970, 5, 1));
    EXPECT_EQ(um1("SELECT dsIdentidade FROM P_Fisica WHERE cdPessoa = :c", 2), QStringLiteral("MG-123"));
    EXPECT_EQ(um1("SELECT dsRNTC FROM Transportadora WHERE cdPessoa = :c", 2), QStringLiteral("NOVO"));

    mensagens().limpa();
    clicaTransp("BtnMdAlterar");
    // Switching the kind empties the documents of the old one on screen at once; their row in
    // P_Fisica goes only with the save.
    escolhe(t->RgPessoaD, 1);
    EXPECT_TRUE(SoDigitos(t->MskCpf->text()).isEmpty());
    digitaMascara(t->MskCgc, QStringLiteral("11222333000181"));
    digita(t->EdtRazao, QStringLiteral("Bruno Carretos ME"));
    // The carrier was active, so one click makes it inactive, and the check below reads "JN":
    // legal, not active.
    t->CkbAtivosD->click();
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração Ok!"}));
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), 2), 0);
    EXPECT_EQ(um1("SELECT CGC || '|' || nmRazao FROM P_Juridica WHERE cdPessoa = :c", 2),
              QStringLiteral("11222333000181|Bruno Carretos ME"));
    EXPECT_EQ(um1("SELECT Existir || dsAtivo FROM Pessoa WHERE cdPessoa = :c", 2), QStringLiteral("JN"));
    EXPECT_EQ(data("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = :c", 2), QDate(2026, 3, 1));
    EXPECT_EQ(conta(QStringLiteral("Telefone"), 2), 1);
    // One event for each of the two saves, both under carrier 2.
    EXPECT_EQ(eventos(), (QStringList{"Alteracão de transportadora|2|1|7", "Alteracão de transportadora|2|1|7"}));
}

// The save's checks, each stopping it with its message, the field focused, nothing written.
TEST_F(TelaTransportadoras, SalvarRecusadoPelasVerificacoes)
{
    struct Caso {
        const char* nome;
        // Runs with the screen in New and the name already typed, so it has to supply the rest and
        // leave a single thing wrong.
        std::function<void(TFrmCdTransportadora*)> preenche;
        const char* mensagem;
        // Object name of the widget that must have the focus after the refusal.
        const char* campo;
    };
    // Fills what the other checks ask of a legal carrier, so that a case using it fails only for
    // its own reason. The cases hold it by reference, so it has to outlive the loop.
    const auto juridico = [this](TFrmCdTransportadora* t) {
        escolhe(t->RgPessoaD, 1);
        estadoCidade(QStringLiteral("SP"), QStringLiteral("CAMPINAS"));
    };
    const Caso casos[] = {
        {"sem tipo de pessoa", [this](TFrmCdTransportadora*) { estadoCidade(QStringLiteral("SP"), QStringLiteral("CAMPINAS")); },
         "Você deve especificar se o cliente é pessoa física ou jurídica!", "RgPessoaD"},
        {"CNPJ com dígito errado",
         [&](TFrmCdTransportadora* t) {
             juridico(t);
             // Differs from the valid 11222333000181 in the last check digit only.
             digitaMascara(t->MskCgc, QStringLiteral("11222333000180"));
         },
         "CNPJ inválido redigite ou deixe em branco!", "MskCgc"},
        {"CPF pela metade",
         [this](TFrmCdTransportadora* t) {
             escolhe(t->RgPessoaD, 0);
             estadoCidade(QStringLiteral("SP"), QStringLiteral("CAMPINAS"));
             // Five of the eleven digits.
             digitaMascara(t->MskCpf, QStringLiteral("11144"));
         },
         "CPF invalido redigite ou deixe em branco!", "MskCpf"},
        {"nascimento pela metade",
         [this](TFrmCdTransportadora* t) {
             escolhe(t->RgPessoaD, 0);
             estadoCidade(QStringLiteral("SP"), QStringLiteral("CAMPINAS"));
             // New proposes a full date; without clearing it, the typed digits would overwrite
             // only its start and leave a year in place.
             t->MskNascimento->clear();
             // Gives 31/02 and no year.
             digitaMascara(t->MskNascimento, QStringLiteral("3102"));
         },
         "Data de nascimento inválida!", "MskNascimento"},
        {"cidade digitada fora da lista",
         [&](TFrmCdTransportadora* t) {
             juridico(t);
             t->CbxCidade->lineEdit()->clear();
             digita(t->CbxCidade->lineEdit(), QStringLiteral("vila d'água"));
             // The focus leaves the list for another field (the list's own edit would keep it inside).
             t->CbxCidade->setFocus();
             processa();
             t->EdtNome->setFocus();
             processa();
             // A city typed freely is written as a proper name, with no municipality code.
             EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("Vila d'Água"));
             EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
         },
         "Selecione a cidade novamente", "CbxCidade"},
        {"estado trocado depois da cidade",
         [&](TFrmCdTransportadora* t) {
             juridico(t);
             // The chosen city belonged to SP, so after the change it no longer fits the state and
             // must be chosen again.
             t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("MG")));
         },
         "Selecione a cidade novamente", "CbxCidade"},
        {"razão social sob a EFD",
         [&](TFrmCdTransportadora* t) {
             // Set after New was pressed, so the save must read the flag at that moment. The same
             // carrier without a legal name is saved at the end of the test with the flag off.
             EstadoLogin().geraSpedPisCofins = true;
             juridico(t);
         },
         "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Razão Social\".", "EdtRazao"},
    };
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    // Counted once before the loop and again after it, so a single row written by one of the
    // refused saves would show.
    const int pessoas = um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One case turns the flag on; resetting it here keeps the cases independent of their
        // order.
        EstadoLogin().geraSpedPisCofins = false;
        mensagens().limpa();
        novo();
        digita(t->EdtNome, QStringLiteral("Nova"));
        c.preenche(t);
        clicaTransp("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), (QStringList{QString::fromUtf8(c.mensagem)}));
        // The screen stays in New with what was typed, so the clerk can correct it and save again.
        EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QWidget* campo = acha<QWidget>(t, QString::fromLatin1(c.campo));
        // A group or an editable combo hands the focus to a widget inside it, so a focused
        // descendant counts as well.
        EXPECT_TRUE(foco == campo || campo->isAncestorOf(foco)) << foco->objectName().toStdString();
        // Leaves New, so that the next case can press it again from a clean start.
        clicaTransp("BtnMdCancelar");
    }
    // The wrong CNPJ was emptied; a legal carrier without legal name saves when no EFD is on.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), pessoas);
    EstadoLogin().geraSpedPisCofins = false;
    mensagens().limpa();
    novo();
    digita(t->EdtNome, QStringLiteral("Nova"));
    juridico(t);
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
}

// Without the rights of tag 110 the buttons do nothing but say so.
TEST_F(TelaTransportadoras, DireitosNovoAlterarExcluir)
{
    struct Caso {
        const char* botao;
        const char* modos; // the rights given besides the view
    };
    // Each string leaves out just the letter its button needs: N for new, A for change, E for
    // delete. The other rights are given, so the refusal can come only from the missing one.
    const Caso casos[] = {{"BtnMdNovo", "VAEI"}, {"BtnMdAlterar", "VNEI"}, {"BtnMdExcluir", "VNAI"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // The rights are given when the screen opens, so the previous case's must be cleared first
        // and its screen closed at the end of the loop.
        m_linhas = 0;
        EstadoLogin().limpaPermissoes();
        mensagens().limpa();
        TFrmCdTransportadora* t = abreTransportadoras(QString::fromLatin1(c.modos));
        ASSERT_NE(t, nullptr);
        mostraTransp(1);
        clicaTransp(c.botao);
        // For Delete, this single message also shows that the right is checked before any
        // confirmation is asked.
        EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_TRUE(t->EdtNome->isReadOnly());
        EXPECT_EQ(conta(QStringLiteral("Pessoa"), 1), 1);
        fecha(QStringLiteral("MiTransportadora"));
    }
}

// A carrier that launches (Lancto) or purchase orders name is never deleted: nothing goes, and
// the user is told why. Neither is one whose delete is not confirmed.
TEST_F(TelaTransportadoras, ExclusaoRecusadaComLancamentoOuPedido)
{
    struct Caso {
        const char* nome;
        const char* preparo;    // SQL run before the delete; null: none
        bool confirma;          // the answer to "Confirma a exclusão desta transportadora?"
        const char* mensagem;   // shown after the question; null: none
    };
    const Caso casos[] = {
        {"com lançamento", "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000123', 1, 'E')", true,
         "Esta transportadora possui lançamentos e não poderá ser excluída!"},
        {"com pedido de compra", "INSERT INTO PedidoCompra (nrLancto, cdTransp) VALUES (77, 1)", true,
         "Esta Transportadora não poderá ser excluída pois possui pedidos de compra realizados com a mesma!"},
        {"não confirmada", nullptr, false, nullptr},
    };
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the row left by the previous case, so that each refusal has one cause. In the
        // unconfirmed case nothing but the answer holds the carrier.
        sql(QStringLiteral("DELETE FROM Lancto"));
        sql(QStringLiteral("DELETE FROM PedidoCompra"));
        if (c.preparo)
            sql(QString::fromUtf8(c.preparo));
        mensagens().limpa();
        mostraTransp(1);
        // The question comes up during the click, so its answer has to be queued beforehand.
        mensagens().responde({c.confirma});
        clicaTransp("BtnMdExcluir");
        // The question comes first even for a carrier that cannot be deleted; the reason follows
        // only after a yes.
        QStringList esperadas{QStringLiteral("Confirma a exclusão desta transportadora?")};
        if (c.mensagem)
            esperadas << QString::fromUtf8(c.mensagem);
        EXPECT_EQ(mensagens().textos(), esperadas);
        for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Transportadora"})
            EXPECT_EQ(conta(QString::fromLatin1(tabela), 1), 1) << tabela;
        EXPECT_EQ(conta(QStringLiteral("Telefone"), 1), 2);
        // A refused delete leaves no event either.
        EXPECT_TRUE(eventos().isEmpty());
    }
}

// Without launches or orders the carrier goes with every row of its own, in one transaction with
// its event; the list's first row is shown afterwards.
TEST_F(TelaTransportadoras, ExcluiComSatelites)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    // Launches of another person do not hold this one.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000123', 2, 'E')"));
    mostraTransp(1);
    // No answer is queued here; the deletion that follows shows the question being taken as a yes.
    clicaTransp("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(),
              (QStringList{"Confirma a exclusão desta transportadora?", "Transportadora excluída com sucesso!"}));
    // P_Fisica had no row for this legal carrier to begin with; it is listed so that both kinds'
    // tables are known to be empty.
    for (const char* tabela : {"Pessoa", "P_Juridica", "P_Fisica", "Endereco", "Telefone", "Transportadora"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela), 1), 0) << tabela;
    EXPECT_EQ(conta(QStringLiteral("Pessoa"), 2), 1);
    EXPECT_EQ(eventos(), (QStringList{"Exclusão de transportadora|1|1|7"}));
    EXPECT_EQ(lista(), (QStringList{"2"}));
    // The data page must move on to a remaining carrier and not keep showing the deleted one.
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

// Another station changed the carrier's RNTC and e-mail while this one renames it: both stay; both
// changing the RNTC refuses this one's save, naming the carrier, nothing written.
TEST_F(TelaTransportadoras, AlteracaoGuardaOQueOutraEstacaoFez)
{
    TFrmCdTransportadora* t = abreTransportadoras();
    ASSERT_NE(t, nullptr);
    mostraTransp(1);
    clicaTransp("BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Rápido Sul Cargas"));
    // Written after Change was pressed, so the screen's copy still has RN0000000001 and the old
    // e-mail when it saves.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Transportadora SET dsRNTC = 'RN0000000002' WHERE cdPessoa = 1"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET dsEmail = 'coleta@rapido.com' WHERE cdPessoa = 1"));
    mensagens().limpa();
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // The name is this station's and the other two are the other's: fields not touched here must
    // not be written back with their old values.
    EXPECT_EQ(um1("SELECT P.nmPessoa || '|' || P.dsEmail || '|' || T.dsRNTC FROM Pessoa P JOIN Transportadora T "
                  "ON T.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :c", 1),
              QStringLiteral("Rápido Sul Cargas|coleta@rapido.com|RN0000000002"));

    // Shows the carrier again, so the second round starts from RN0000000002.
    mostraTransp(1);
    clicaTransp("BtnMdAlterar");
    t->EdtRNTC->clear();
    digita(t->EdtRNTC, QStringLiteral("RN0000000003"));
    // Both stations now start from 0002, one typing 0003 and the other storing 0004. The same
    // field changed on both sides cannot be merged.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Transportadora SET dsRNTC = 'RN0000000004' WHERE cdPessoa = 1"));
    mensagens().limpa();
    clicaTransp("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a transportadora 1 - Rápido Sul Cargas"))});
    // Unlike a refusal by the field checks, this one ends the change and goes back to browsing.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um1("SELECT dsRNTC FROM Transportadora WHERE cdPessoa = :c", 1), QStringLiteral("RN0000000004"));

    // Deleted meanwhile by another station: its delete says so.
    excluiPessoa(outraEstacao(), 1, QStringLiteral("Transportadora"));
    mensagens().limpa();
    mensagens().responde({true});
    clicaTransp("BtnMdExcluir");
    // Only the last message is compared, because the confirmation question comes before it.
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a transportadora 1")));
    // The deleted carrier must also be gone from the list, not merely reported as missing.
    EXPECT_FALSE(t->LocalizaConsulta(QStringLiteral("Código"), 1));
}
