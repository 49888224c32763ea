/*
 * Tests the branch registry screen from the outside: they press its buttons and fill its fields,
 * then compare the messages, the logged events and the database rows with what a save or delete
 * should leave. Fixture helpers put Pessoa, Filial, document and phone rows in place first, and
 * the screen is opened through the MiFiliais menu item under right 14. A change follows one order:
 * position on the branch, press the change button, edit, save. Expected row values are often
 * joined with "|" into one string, so a single comparison covers several columns.
 */
#include "TesteOutrasPartes.h"
#include "people/filiais/CdFilial.h"
#include "people/filiais/GravacaoFilial.h"
#include "frame/util/FuncoesTexto.h"

#include <QToolButton>

using namespace zv::teste;

namespace {

// Adds the branch specifics to the shared fixture: the screen's menu item and right number, and
// the extra Filial row that makes a person a branch.
class Filiais : public TesteOutrasPartes {
protected:
    // The default letters grant viewing (V), new (N), change (A) and delete (E); a test of refused
    // rights passes a string with one of them left out.
    TFrmCdFilial* abreFiliais(const QString& modos = QStringLiteral("VNAE")) { return abre<TFrmCdFilial>("MiFiliais", 14, modos); }
    // A branch of the given kind with its Filial row and address.
    void filial(int cd, const QString& nome, const QString& existir, const QString& cidade, const QString& uf,
                const QString& cdMunicipio = {})
    {
        // The document row is not inserted here: the caller adds it with juridica() or fisica(),
        // matching the J or F given in existir. The "I" is the Ser value that a branch saved on
        // the screen also gets.
        pessoa(cd, nome, QStringLiteral("I"), existir, cidade, uf, cdMunicipio);
        sql(QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (:c)"), {{"c", cd}});
    }
};

} // namespace

// A new branch is saved with its kind's document row, its Filial row and the chosen municipality,
// and shows the same again when the screen is opened anew. No kind chosen saves a company.
TEST_F(Filiais, SalvaEReabreJuridicaEFisica)
{
    struct Caso {
        int escolha; // -1: none chosen
        const char* documento;
        const char* existir;
    };
    // Choice -1 goes with a CNPJ and must be stored as "J"; choice 0 goes with a CPF and must be
    // stored as "F". On reopening, the first shows index 1 and the second index 0.
    const Caso casos[] = {{-1, "11222333000181", "J"}, {0, "11144477735", "F"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.existir);
        TFrmCdFilial* t = abreFiliais();
        ASSERT_NE(t, nullptr);
        aperta(t, "BtnMdNovo");
        ASSERT_TRUE(t->Status == TFrmMdCadastro::Novo);
        if (c.escolha < 0) {
            EXPECT_EQ(t->RgPessoaD->ItemIndex(), -1) << "no kind chosen on a fresh screen";
        }
        t->EdtNome->setText(QStringLiteral("Filial Centro"));
        // With -1 the radio group is left untouched, so the save itself has to settle on a
        // company; the number then goes into MskCgc, as for a chosen company.
        if (c.escolha >= 0)
            escolheTipo(t->RgPessoaD, c.escolha);
        (c.escolha == 0 ? t->MskCpf : t->MskCgc)->setText(QString::fromLatin1(c.documento));
        // The surrounding blanks are deliberate: the reopened screen must show "123456", without
        // them.
        t->MskInscricao->setText(QStringLiteral(" 123456 "));
        t->EdtRazao->setText(QStringLiteral("Centro Comércio Ltda"));
        t->EdtEndereco->setText(QStringLiteral("Rua das Flores"));
        t->EdtNumero->setText(QStringLiteral("100"));
        t->EdtBairro->setText(QStringLiteral("Centro"));
        // The state has to come before the city, because choosing a state empties the city and
        // loads that state's municipalities.
        escolhe(t->CbxEstado, QStringLiteral("SP"));
        escolhe(t->CbxCidade, QStringLiteral("CAMPINAS"));
        t->EdtCep->setText(QStringLiteral("13010000"));
        t->EdtEmail->setText(QStringLiteral("loja@centro.com"));
        t->EdtEmail_Danfe->setText(QStringLiteral("nfe@centro.com"));
        if (c.escolha < 0)
            foto(t->window(), QStringLiteral("filiais-novo.png"));
        aperta(t, "BtnMdSalvar");
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
        // The code is read from the screen after the save. toInt() gives 0 for an empty or
        // non-numeric text, so the assertion stops the test before the queries below run with a
        // useless code.
        const int cd = t->EdtCodigo->text().toInt();
        ASSERT_GT(cd, 0);

        EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa || '|' || Ser || '|' || Existir || '|' || dsAtivo || '|' || dsEmailNFe "
                                    "FROM Pessoa WHERE cdPessoa = :c"), {{"c", cd}}).toString(),
                  QStringLiteral("Filial Centro|I|%1|S|nfe@centro.com").arg(QString::fromLatin1(c.existir)));
        EXPECT_EQ(conta("Filial", cd), 1);
        // Exactly one document table may hold the branch: 1 and 0 rows for the company, 0 and 1
        // for the natural person.
        EXPECT_EQ(conta("P_Juridica", cd), c.escolha == 0 ? 0 : 1);
        EXPECT_EQ(conta("P_Fisica", cd), c.escolha == 0 ? 1 : 0);
        // The code 3509502 was not entered anywhere above; it must come from picking CAMPINAS in
        // the list.
        EXPECT_EQ(endereco(cd), QStringLiteral("CAMPINAS|3509502|SP"));
        // The loop saves two branches in one test, so the newest event is compared rather than the
        // whole list.
        EXPECT_EQ(eventos().last(), QStringLiteral("Cadastro de filial|%1|1|7").arg(cd));

        // Closing and opening again makes the following checks read stored values instead of text
        // still sitting in the widgets.
        fecha(QStringLiteral("MiFiliais"));
        t = abreFiliais();
        ASSERT_NE(t, nullptr);
        mostra(t, cd);
        EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Filial Centro"));
        EXPECT_EQ(t->RgPessoaD->ItemIndex(), c.escolha == 0 ? 0 : 1);
        QLineEdit* documento = c.escolha == 0 ? t->MskCpf : t->MskCgc;
        EXPECT_TRUE(visivel(documento));
        EXPECT_FALSE(visivel(c.escolha == 0 ? t->MskCgc : t->MskCpf));
        // Comparing digits alone keeps the check independent of any punctuation the mask shows.
        EXPECT_EQ(SoDigitos(documento->text()), QString::fromLatin1(c.documento));
        EXPECT_EQ(t->MskInscricao->text(), QStringLiteral("123456"));
        // The legal name was typed in both cases, but it is stored in P_Juridica, which a natural
        // person has no row in, so it comes back empty for the CPF case.
        EXPECT_EQ(t->EdtRazao->text(), c.escolha == 0 ? QString() : QStringLiteral("Centro Comércio Ltda"));
        esperaCampinas(t);
        EXPECT_EQ(SoDigitos(t->EdtCep->text()), QStringLiteral("13010000"));
        EXPECT_EQ(t->EdtEmail->text(), QStringLiteral("loja@centro.com"));
        EXPECT_TRUE(t->EdtNome->isReadOnly());
        if (c.escolha < 0)
            foto(t->window(), QStringLiteral("filiais-dados.png"));
        fecha(QStringLiteral("MiFiliais"));
    }
}

// A company changed to a natural person loses its legal row (and legal name) and gets a natural one.
TEST_F(Filiais, MudarDeJuridicaParaFisicaTrocaODocumento)
{
    filial(5, QStringLiteral("Filial Sul"), QStringLiteral("J"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("3509502"));
    juridica(5, QStringLiteral("11222333000181"), QStringLiteral("Sul Ltda"));
    TFrmCdFilial* t = abreFiliais();
    ASSERT_NE(t, nullptr);
    mostra(t, 5);
    aperta(t, "BtnMdAlterar");
    escolheTipo(t->RgPessoaD, 0);
    t->MskCpf->setText(QStringLiteral("11144477735"));
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(conta("P_Juridica", 5), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = 5")).toString(), QStringLiteral("11144477735"));
    // "FS" is the new kind F followed by the active flag S.
    EXPECT_EQ(um(QStringLiteral("SELECT Existir || dsAtivo FROM Pessoa WHERE cdPessoa = 5")).toString(), QStringLiteral("FS"));
    // The whole list is compared: swapping the document rows must log nothing beyond the one
    // change event.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de filial realizada com sucesso.|5|1|7")});
}

// Choosing another state empties the city AND its municipality code: saving without a new city
// must not keep the former state's code. A typed city that is no municipality is kept, code empty;
// a city picked from the new list brings its own code.
TEST_F(Filiais, EstadoNovoLimpaCidadeECodigo)
{
    filial(5, QStringLiteral("Filial Sul"), QStringLiteral("J"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("3509502"));
    // The CNPJ is left empty on purpose. The saves below still succeed, since a missing document
    // is accepted and just a wrong one is refused.
    juridica(5, {}, QStringLiteral("Sul Ltda"));
    TFrmCdFilial* t = abreFiliais();
    ASSERT_NE(t, nullptr);
    mostra(t, 5);
    // A precondition: if no code were shown at the start, finding it empty after the state change
    // would prove nothing.
    ASSERT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3509502"));

    aperta(t, "BtnMdAlterar");
    escolhe(t->CbxEstado, QStringLiteral("MG"));
    EXPECT_TRUE(t->CbxCidade->currentText().isEmpty());
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    EXPECT_EQ(t->CbxCidade->count(), 1) << "Minas Gerais' municipalities";
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // The joined address is city, municipality code and state, so "||MG" means that both the city
    // and its code were written empty.
    EXPECT_EQ(endereco(5), QStringLiteral("||MG"));

    aperta(t, "BtnMdAlterar");
    // Selecting the whole text first makes the typing replace what is there. The city is typed and
    // the field left, not picked, so no list entry supplies a code.
    t->CbxCidade->setFocus();
    t->CbxCidade->lineEdit()->selectAll();
    digita(t->CbxCidade, QStringLiteral("Vila Nova"));
    sai(t->CbxCidade);
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(endereco(5), QStringLiteral("Vila Nova||MG"));

    aperta(t, "BtnMdAlterar");
    // The state is not chosen again: the MG list is still loaded, and the pick alone must turn the
    // empty code into 3106200.
    escolhe(t->CbxCidade, QStringLiteral("BELO HORIZONTE"));
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(endereco(5), QStringLiteral("BELO HORIZONTE|3106200|MG"));
}

// A stored city that is none of its state's municipalities shows as text with an empty code (a
// stale code stored with it is not shown), and a save keeps the text with the empty code.
TEST_F(Filiais, CidadeGravadaForaDaListaFicaComoTexto)
{
    filial(6, QStringLiteral("Filial Norte"), QStringLiteral("F"), QStringLiteral("Cidade Velha"), QStringLiteral("SP"),
           QStringLiteral("3550308"));
    fisica(6, {});
    TFrmCdFilial* t = abreFiliais();
    ASSERT_NE(t, nullptr);
    mostra(t, 6);
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("Cidade Velha"));
    // Index -1 is what tells free text from a list entry; the text by itself could look the same
    // in both cases.
    EXPECT_EQ(t->CbxCidade->currentIndex(), -1);
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    // Nothing is edited between the two buttons, yet the save must still replace the stored
    // 3550308 with an empty code.
    aperta(t, "BtnMdAlterar");
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(endereco(6), QStringLiteral("Cidade Velha||SP"));
}

// The checks before the save: a wrong document is emptied and focused, name and state are
// required; nothing is written.
TEST_F(Filiais, DocumentoInvalidoECamposObrigatoriosNaoGravam)
{
    // One refused save: tipo is the radio index, estado tells whether a state gets chosen, and
    // campo is the object name of the widget that must end up with the focus.
    struct Caso {
        int tipo;
        const char* cpf;
        const char* cnpj;
        const char* nome;
        bool estado;
        const char* mensagem;
        const char* campo;
    };
    // Each row breaks one rule and satisfies the others. The CNPJ ends in 2 where the valid one
    // used above ends in 1, the CPF has 10 digits instead of 11, a name of two blanks counts as
    // empty, and the last row leaves the state unchosen.
    const Caso casos[] = {
        {1, "", "11222333000182", "Filial", true, "CNPJ inválido redigite corretamente ou deixe em branco!", "MskCgc"},
        {0, "1114447773", "", "Filial", true, "CPF invalido redigite corretamente ou deixe em branco!", "MskCpf"},
        {0, "", "", "  ", true, "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Nome da Filial\".", "EdtNome"},
        {1, "", "", "Filial", false, "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Estado\".", "CbxEstado"},
    };
    TFrmCdFilial* t = abreFiliais();
    ASSERT_NE(t, nullptr);
    // One screen serves all the rows. A refused save leaves it in the Novo status, so each round
    // ends with Cancel before the next presses New.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        mensagens().limpa();
        aperta(t, "BtnMdNovo");
        escolheTipo(t->RgPessoaD, c.tipo);
        t->EdtNome->setText(QString::fromLatin1(c.nome));
        t->MskCpf->setText(QString::fromLatin1(c.cpf));
        t->MskCgc->setText(QString::fromLatin1(c.cnpj));
        if (c.estado)
            escolhe(t->CbxEstado, QStringLiteral("SE"));
        aperta(t, "BtnMdSalvar");
        // The messages hold accented letters, which take two bytes in UTF-8, so fromLatin1 would
        // garble them; it suffices for the plain ASCII fields.
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(t->Status == TFrmMdCadastro::Novo);
        // focusWidget() returns null when nothing has the focus, and the next line dereferences
        // it.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.campo));
        aperta(t, "BtnMdCancelar");
    }
    // This test inserts no person itself, so the whole table can be counted: any row would come
    // from a save that should have been refused.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), 0);
}

// A branch with launches is never deleted; without them every row of it goes in one transaction.
TEST_F(Filiais, ExclusaoRecusadaComLancamentos)
{
    filial(5, QStringLiteral("Filial Sul"), QStringLiteral("J"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("3509502"));
    juridica(5, {}, QStringLiteral("Sul Ltda"));
    telefone(1, 5, QStringLiteral("3222-0000"));
    // The second branch shows that deleting 5 leaves other branches alone, and gives the list a
    // row to move to afterwards.
    filial(6, QStringLiteral("Filial Norte"), QStringLiteral("F"), QStringLiteral("ARACAJU"), QStringLiteral("SE"), QStringLiteral("2800308"));
    fisica(6, {});
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('L1', 5, 'A')"));
    TFrmCdFilial* t = abreFiliais();
    ASSERT_NE(t, nullptr);
    mostra(t, 5);
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("3222-0000"));

    aperta(t, "BtnMdExcluir");
    // The full list fixes the order: the confirmation is asked first, and the launches are what
    // refuses the delete after it was accepted.
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão desta filial?",
                                                 "Essa filial não poderá ser excluída porque possui lançamentos feitos com seu código"}));
    for (const char* tabela : {"Pessoa", "Filial", "Endereco", "Telefone", "P_Juridica"})
        EXPECT_EQ(conta(tabela, 5), 1) << tabela;

    // Removing the launches is the only change to the data before the second attempt, so its
    // success shows that they alone blocked the first.
    sql(QStringLiteral("DELETE FROM Lancto"));
    mensagens().limpa();
    aperta(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Filial excluída com sucesso!"));
    for (const char* tabela : {"Pessoa", "Filial", "Endereco", "Telefone", "P_Juridica", "P_Fisica"})
        EXPECT_EQ(conta(tabela, 5), 0) << tabela;
    EXPECT_EQ(conta("Filial", 6), 1);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de filial|5|1|7")});
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Filial Norte")) << "the list's first row";
}

// Tag 14: viewing opens the screen, new/change/delete each need their own mode.
TEST_F(Filiais, DireitosRecusados)
{
    filial(5, QStringLiteral("Filial Sul"), QStringLiteral("J"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("3509502"));
    juridica(5, {}, QStringLiteral("Sul Ltda"));
    struct Caso {
        const char* modos;
        const char* botao;
    };
    // Each string lacks exactly the letter its button needs: "VAE" has no N for new, "VNE" no A
    // for change, "VNA" no E for delete.
    const Caso casos[] = {{"VAE", "BtnMdNovo"}, {"VNE", "BtnMdAlterar"}, {"VNA", "BtnMdExcluir"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        mensagens().limpa();
        // Rights are cleared before each opening so that letters granted in the previous round
        // cannot let the button through.
        revoga(14);
        TFrmCdFilial* t = abreFiliais(QString::fromLatin1(c.modos));
        ASSERT_NE(t, nullptr);
        mostra(t, 5);
        aperta(t, c.botao);
        // A single message is expected, so for the delete button the right is checked before the
        // confirmation is asked.
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_TRUE(t->Status == TFrmMdCadastro::Padrao);
        EXPECT_TRUE(t->EdtNome->isReadOnly());
        EXPECT_EQ(conta("Filial", 5), 1);
        fecha(QStringLiteral("MiFiliais"));
    }
    // Without "V" the menu opens nothing.
    mensagens().limpa();
    revoga(14);
    permite(14, QStringLiteral("NAE"));
    // The menu item is triggered directly because no screen is expected; pending events are then
    // processed, so a screen opening late would still be noticed.
    item(QStringLiteral("MiFiliais"))->trigger();
    processa();
    EXPECT_EQ(TelaAberta(QStringLiteral("MiFiliais")), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
}

// Another station changed the branch's e-mail and legal name while this one renames it: both stay,
// only the name is written; a rename by both is refused, naming the branch.
TEST_F(Filiais, AlteracaoGuardaOQueOutraEstacaoFez)
{
    filial(5, QStringLiteral("Filial Sul"), QStringLiteral("J"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("3509502"));
    juridica(5, QStringLiteral("11222333000181"), QStringLiteral("Sul Ltda"));
    TFrmCdFilial* t = abreFiliais();
    ASSERT_NE(t, nullptr);
    mostra(t, 5);
    aperta(t, "BtnMdAlterar");
    t->EdtNome->selectAll();
    digita(t->EdtNome, QStringLiteral("Filial Sul Centro"));
    // These writes go through a second connection and must fall between pressing change and
    // saving, so that the screen holds outdated copies of the e-mail and legal name when it saves.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET dsEmail = 'sul@loja.com' WHERE cdPessoa = 5"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE P_Juridica SET nmRazao = 'Sul Comércio Ltda' WHERE cdPessoa = 5"));
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // The name comes from this screen, the other two values from the other station. Writing back
    // every field would have restored the old "Sul Ltda".
    EXPECT_EQ(um(QStringLiteral("SELECT P.nmPessoa || '|' || P.dsEmail || '|' || J.nmRazao FROM Pessoa P "
                                "JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 5")).toString(),
              QStringLiteral("Filial Sul Centro|sul@loja.com|Sul Comércio Ltda"));

    aperta(t, "BtnMdAlterar");
    t->EdtNome->selectAll();
    digita(t->EdtNome, QStringLiteral("Filial Sul 2"));
    // This time both stations change the same column, which cannot be merged.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Filial Sul Velha' WHERE cdPessoa = 5"));
    mensagens().limpa();
    aperta(t, "BtnMdSalvar");
    // The message carries the name this screen last read, "Filial Sul Centro", neither the typed
    // "Filial Sul 2" nor the other station's "Filial Sul Velha".
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a filial 5 - Filial Sul Centro"))});
    // The refused save also ends the edit: the screen is back in its resting status and the other
    // station's name stays stored.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 5")).toString(), QStringLiteral("Filial Sul Velha"));

    // Deleted meanwhile by another station: its delete says so.
    excluiPessoa(outraEstacao(), 5, QStringLiteral("Filial"));
    mensagens().limpa();
    mensagens().responde({true});
    aperta(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a filial 5")));
    // After the refusal the list must have dropped the branch as well, so searching for code 5
    // finds nothing.
    EXPECT_FALSE(t->LocalizaConsulta(QStringLiteral("Código"), 5));
}
