/*
 * Drives the card administrator registry through its own buttons and compares the messages shown,
 * the rows stored and the event log with what should follow. A test seeds rows, opens the screen,
 * clicks, then reads the tables back by SQL. The fixture swaps two settings that outlive a test,
 * the postal code look-up and the online flag, and puts them back afterwards. Some tests play two
 * stations, changing rows through a second connection between the screen's load and its save or
 * delete.
 */
#include "cash/cartoes/cdAdmCartao.h"
#include "frame/store/FuncoesRede.h"
#include "TesteCartoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QSqlQueryModel>
#include <QToolButton>

using namespace zv::teste;

namespace {

// Keeps copies of the look-up and the online flag for the length of one test. Both are reached
// through functions that give access to the shared value itself, so what a test assigns outlives
// it unless TearDown writes the copies back.
class CadastroAdministradora : public TesteCartoes {
protected:
    void SetUp() override
    {
        TesteCartoes::SetUp();
        m_cep = TFrmAdmCartao::buscaCep();
        m_online = InternetConectada().load();
        InternetConectada() = true;
    }
    void TearDown() override
    {
        // Matters most for the postal code test: its look-up is a lambda that captures local
        // variables by reference, and those are gone once the test body returns.
        TFrmAdmCartao::buscaCep() = m_cep;
        InternetConectada() = m_online;
        TesteCartoes::TearDown();
    }
    // The letters are the rights granted on item 18. A test passes fewer to see a refusal: with
    // "V" alone the delete ends in "Acesso Negado!" until E is granted.
    TFrmAdmCartao* abreAdm(const QString& modos = QStringLiteral("VNAE"))
    {
        return abreItem<TFrmAdmCartao>("MiAdmCartao", 18, modos);
    }
    static void cidade(TFrmAdmCartao* t, const QString& nome)
    {
        const int i = t->CbxCidade->findText(nome);
        // A fatal assertion leaves only this helper, not the test that called it, so a missing
        // city is reported and the caller still runs its next lines.
        ASSERT_GE(i, 0);
        t->CbxCidade->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to make the screen react as it would to a click.
        Q_EMIT t->CbxCidade->activated(i);
        processa();
    }
    // Fills a new administrator's required fields.
    static void preencheNova(TFrmAdmCartao* t, const QString& cnpj)
    {
        digita(t->EdtNome, QStringLiteral("rede sa"));
        t->MskCgc->setText(cnpj);
        t->EdtRazao->setText(QStringLiteral("REDECARD S.A."));
        t->edtPrioridade->setText(QStringLiteral("2"));
        t->EdtEndereco->setText(QStringLiteral("RUA A"));
        t->EdtNumero->setText(QStringLiteral("5"));
        // The state comes before the city because the city is searched in the list as it stands
        // after the state was chosen; processa() lets that change take effect first.
        t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("SE")));
        processa();
        cidade(t, QStringLiteral("ARACAJU"));
        t->CbxTelefone->setEditText(QStringLiteral("79 3222-0000"));
        t->EdtRamal->setText(QStringLiteral("12"));
        t->EdtTipoTel->setText(QStringLiteral("COMERCIAL"));
    }

    std::function<void(const QString&, TEnderecoCEP&)> m_cep;
    bool m_online = true;
};

} // namespace

// Four presses of save, each getting one check further: missing fields, wrong check digits, the
// repeated CNPJ answered No, and the same question answered Yes. The count of administrators has
// to stay at 1 until the last one.
TEST_F(CadastroAdministradora, NovaComCnpjRepetidoPerguntaECnpjErradoPara)
{
    administradora(20, "CIELO SA", "01027058000191");
    auto* t = abreAdm();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Administradoras de Cartões de Crédito"));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 1"));
    EXPECT_FALSE(t->BtnMdImprimir->isVisible());
    clica(t, "BtnMdNovo");
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("21"));
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    EXPECT_FALSE(t->CkbAtivosD->isEnabled());
    EXPECT_TRUE(t->EdtNome->hasFocus());

    // Required fields first, then the city code, then the CNPJ's check digits.
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().registros().size(), 1u);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    // The root 11222333/0001 has check digits 81. The weighted sum for the first digit is 102,
    // which leaves 3 when divided by 11 and gives 8; for the second it is 120, which leaves 10 and
    // gives 1. Ending in 82 is therefore wrong by the last digit alone.
    preencheNova(t, QStringLiteral("11222333000182"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CNPJ inválido redigite ou deixe em branco!")});
    EXPECT_TRUE(t->CkbAtivosD->isEnabled()); // the save passed the required fields
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM admCartao")).toInt(), 1);

    // Another administrator's CNPJ: asked first; No writes nothing, Yes saves a second one.
    t->MskCgc->setText(QStringLiteral("01027058000191"));
    mensagens().limpa();
    // Queues No for the next question. The later press queues nothing and the record is saved, so
    // an unanswered question counts as Yes here.
    mensagens().responde({false});
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Este CNPJ já está cadastrado com a adiministradora --> 20 - "
                                                               "CIELO SA\n \nDeseja cadastrá-lo mesmo assim?")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM admCartao")).toInt(), 1);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    mensagens().limpa();
    foto(t->janelaMdi(), QStringLiteral("MiAdmCartao-nova.png"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos().last(), QStringLiteral("Inclusão Ok!"));
    // One string covers five tables. The inner joins give no row if one of the five inserts is
    // lacking, and a null column makes the whole concatenation null, so either fails the
    // comparison. AJS is Ser A, Existir J and dsAtivo S; 2800308 is the municipality code that
    // came with the chosen city.
    EXPECT_EQ(um(QStringLiteral("SELECT P.Ser || P.Existir || P.dsAtivo || '|' || P.nmPessoa || '|' || J.CGC || '|' || "
                                "J.nmRazao || '|' || CAST(A.Prioridade AS VARCHAR(2)) || '|' || E.dsCidade || '|' || "
                                "E.cdMunicipio || '|' || T.nmTelefone || '|' || T.dsRamal FROM Pessoa P "
                                "INNER JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa INNER JOIN admCartao A ON A.cdPessoa = P.cdPessoa "
                                "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa INNER JOIN Telefone T ON T.cdPessoa = P.cdPessoa "
                                "WHERE P.cdPessoa = 21"))
                  .toString(),
              QStringLiteral("AJS|REDE SA|01027058000191|REDECARD S.A.|2|ARACAJU|2800308|79 3222-0000|12"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Cadastro de administradora de cartão de crédito|21|1|7")});
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 2"));
}

TEST_F(CadastroAdministradora, AlteracaoGuardaAsOutrasColunasDaPessoaJuridica)
{
    administradora(20, "CIELO SA", "01027058000191");
    // Gives the row values that this test never types on the screen. They have to come out of the
    // save as they went in, which fails if the save blanks the columns it was not asked to change.
    sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '271234567', nmContato = 'MARIA' WHERE cdPessoa = 20"));
    sql(QStringLiteral("UPDATE Endereco SET cdCidade = 7 WHERE cdPessoa = 20"));
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsRamal, dsTelefone) VALUES (1, 20, '32221111', '9', 'FAX')"));
    auto* t = abreAdm();
    ASSERT_NE(t, nullptr);
    abreLinha(t, 0, 0);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("CIELO SA"));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("01.027.058/0001-91"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("ARACAJU"));
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("32221111"));
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("FAX"));
    foto(t->janelaMdi(), QStringLiteral("MiAdmCartao-dados.png"));
    clica(t, "BtnMdAlterar");
    t->EdtRazao->setText(QStringLiteral("CIELO PAGAMENTOS"));
    t->edtPrioridade->setText(QStringLiteral("0"));
    t->CbxEstado->setCurrentIndex(t->CbxEstado->findText(QStringLiteral("BA")));
    processa();
    cidade(t, QStringLiteral("SALVADOR"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(um(QStringLiteral("SELECT nmRazao || '|' || dsInscricaoEstadual || '|' || nmContato FROM P_Juridica WHERE cdPessoa = 20"))
                  .toString(),
              QStringLiteral("CIELO PAGAMENTOS|271234567|MARIA"));
    // The expected text is BA, SALVADOR, 2927408 and 7 run together: state, city and municipality
    // code follow the new choice, while the 7 is the cdCidade set at the start and left alone.
    EXPECT_EQ(um(QStringLiteral("SELECT dsUf || dsCidade || cdMunicipio || CAST(cdCidade AS VARCHAR(3)) FROM Endereco "
                                "WHERE cdPessoa = 20"))
                  .toString(),
              QStringLiteral("BASALVADOR29274087"));
    EXPECT_EQ(um(QStringLiteral("SELECT Prioridade FROM admCartao WHERE cdPessoa = 20")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = 20")).toInt(), 1);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de administradora de cartão de crédito|20|1|7")});

    // A failed change is reported and the screen goes back to browsing.
    recusa(QStringLiteral("admCartao"), QStringLiteral("UPDATE"));
    clica(t, "BtnMdAlterar");
    t->edtPrioridade->setText(QStringLiteral("5"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possivel alterar os dados!")});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um(QStringLiteral("SELECT Prioridade FROM admCartao WHERE cdPessoa = 20")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT nmRazao FROM P_Juridica WHERE cdPessoa = 20")).toString(), QStringLiteral("CIELO PAGAMENTOS"));
}

// Follows the order of the checks on delete: first the brands that name the administrator, then
// the user's right, then the confirmation. A refused step shows its own message and no later one.
TEST_F(CadastroAdministradora, ExclusaoRecusadaQuandoUmaBandeiraANomeia)
{
    administradora(20, "CIELO SA", "01027058000191");
    administradora(21, "REDE SA", "11222333000181");
    bandeira(30, "VISA", 20);
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (1, 21, '32221111')"));
    // Without the delete right the brand's refusal still comes first.
    auto* t = abreAdm(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    // The delete acts on the list's current row, so the test stops here if the code is not found
    // rather than work on another record.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 20));
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Essa administradora não poderá ser excluída porque está "
                                                               "relacionada a pelo menos um cartão de crédito.")});
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 21));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});

    // The right is granted while the window stays open and the next click already obeys it, so it
    // is looked up at the click and not kept from the opening.
    permite(18, QStringLiteral("E"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão desta administradora?"),
                                                 QStringLiteral("Administradora excluída com sucesso!")}));
    for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Telefone", "admCartao"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 21").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de administradora de cartão.|21|1|7")});
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 1"));
}

// "REDE SA" shown on the data page; another station renames it and changes its priority before
// "Excluir": the delete is refused naming it, every row of it stays.
TEST_F(CadastroAdministradora, ExclusaoDeAdministradoraAlteradaEmOutraEstacaoRecusada)
{
    administradora(21, "REDE SA", "11222333000181");
    permite(18, QStringLiteral("E"));
    auto* t = abreAdm();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 21));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    // Confirms that the screen holds the old name before the other station changes it, so the
    // refusal below comes from an out-of-date copy.
    ASSERT_EQ(t->EdtNome->text(), QStringLiteral("REDE SA"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nmPessoa = 'REDE NOVA SA' WHERE cdPessoa = 21"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE admCartao SET Prioridade = 5 WHERE cdPessoa = 21"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("Nada foi excluído!"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM admCartao WHERE cdPessoa = 21")).toInt(), 1);
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(CadastroAdministradora, BuscaDoCep)
{
    administradora(20, "CIELO SA", "01027058000191");
    sql(QStringLiteral("UPDATE Endereco SET dsCep = '49000000' WHERE cdPessoa = 20"));
    QStringList pedidos;
    TEnderecoCEP resposta;
    // Captures by reference, so giving resposta a new value below changes the next answer without
    // installing the look-up again, and pedidos collects the codes it was asked for.
    TFrmAdmCartao::buscaCep() = [&](const QString& cep, TEnderecoCEP& e) {
        pedidos << cep;
        e = resposta;
    };
    auto* t = abreAdm();
    ASSERT_NE(t, nullptr);
    abreLinha(t, 0, 0);
    EXPECT_EQ(t->EdtCep->text(), QStringLiteral("49.000-000"));
    // Only while editing.
    zv::teste::clica(t->SpdBtnCEP);
    EXPECT_TRUE(pedidos.isEmpty());
    clica(t, "BtnMdAlterar");

    // Without a district the code counts as not found.
    resposta = {QStringLiteral("SE"), QStringLiteral("ARACAJU"), {}, QStringLiteral("RUA+X")};
    zv::teste::clica(t->SpdBtnCEP);
    // The field shows 49.000-000 but the request carries the eight bare digits. A single entry
    // also confirms that the click made while browsing asked nothing.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("49000000")});
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CEP não encontrado.")});
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("AV BEIRA MAR"));

    // Plus signs in the reply stand for blanks: BARRA+AVENIDA has to reach the field as BARRA
    // AVENIDA.
    resposta = {QStringLiteral("BA"), QStringLiteral("SALVADOR"), QStringLiteral("BARRA+AVENIDA"), QStringLiteral("RUA+DO+SOL")};
    zv::teste::clica(t->SpdBtnCEP);
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("BA"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("SALVADOR"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("2927408"));
    EXPECT_EQ(t->EdtBairro->text(), QStringLiteral("BARRA AVENIDA"));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA DO SOL"));

    // Offline nothing is asked.
    InternetConectada() = false;
    zv::teste::clica(t->SpdBtnCEP);
    EXPECT_EQ(pedidos.size(), 2);
}

TEST_F(CadastroAdministradora, InclusaoQueFalhaGuardaOQueFoiDigitado)
{
    // The refusal is set on admCartao alone, so empty tables at the end show that the rows of the
    // other four were not left behind. No administrator is seeded, which is why the counts need no
    // WHERE.
    recusa(QStringLiteral("admCartao"), QStringLiteral("INSERT"));
    auto* t = abreAdm();
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    preencheNova(t, QStringLiteral("11222333000181"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possivel salvar os dados!")});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("REDE SA"));
    for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Telefone"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt(), 0) << tabela;
}

// The address look-ups of the card administrator, card brand and bank account registries: a
// municipality registered while the screen is open shows in its city list when the screen is
// activated again, and the city already chosen stays with its code.
TEST_F(CadastroAdministradora, ListaDeCidadesAtualizaAoVoltarATela)
{
    const struct {
        const char* item;
        int tag;
    } casos[] = {{"MiAdmCartao", 18}, {"MiCartao", 18}, {"MiContas", 16}};
    QList<TFrmMdCadastro*> telas;
    for (const auto& c : casos) {
        auto* t = abreItem<TFrmMdCadastro>(c.item, c.tag, QStringLiteral("VNAE"));
        ASSERT_NE(t, nullptr) << c.item;
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        auto* estado = acha<QComboBox>(t, QStringLiteral("CbxEstado"));
        auto* cidade = acha<QComboBox>(t, QStringLiteral("CbxCidade"));
        estado->setCurrentIndex(estado->findText(QStringLiteral("SE")));
        const int i = cidade->findText(QStringLiteral("ARACAJU"));
        ASSERT_GE(i, 0) << c.item;
        cidade->setCurrentIndex(i);
        Q_EMIT cidade->activated(i);
        processa();
        ASSERT_EQ(acha<QLineEdit>(t, QStringLiteral("EdtCdMunicipio"))->text(), QStringLiteral("2800308")) << c.item;
        EXPECT_LT(cidade->findText(QStringLiteral("ESTANCIA")), 0) << c.item;
        telas << t;
    }
    // Registered elsewhere while the three windows are open.
    sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2802106', 'ESTANCIA', 'SE')"));
    for (int n = 0; n < telas.size(); ++n) {
        TFrmMdCadastro* t = telas[n];
        // The windows are taken in opening order, so another one was opened or activated after
        // each of them. This is therefore a real activation, the event the refreshed list depends
        // on.
        p->mdi()->setActiveSubWindow(t->janelaMdi());
        processa();
        auto* cidade = acha<QComboBox>(t, QStringLiteral("CbxCidade"));
        EXPECT_GE(cidade->findText(QStringLiteral("ESTANCIA")), 0) << casos[n].item;
        EXPECT_EQ(acha<QComboBox>(t, QStringLiteral("CbxEstado"))->currentText(), QStringLiteral("SE")) << casos[n].item;
        // Clearing a combo box to refill it drops its selection, so the chosen city and its code
        // have to survive the refresh.
        EXPECT_EQ(cidade->currentText(), QStringLiteral("ARACAJU")) << casos[n].item;
        EXPECT_EQ(acha<QLineEdit>(t, QStringLiteral("EdtCdMunicipio"))->text(), QStringLiteral("2800308")) << casos[n].item;
    }
}

// An administrator saved from the copy its screen loaded: another station's changes of other fields
// (its person and its address) stay, its change of the field the user changed refuses the save.
TEST_F(CadastroAdministradora, AlteracaoGuardaOQueOutraEstacaoFez)
{
    administradora(20, "CIELO SA", "01027058000191");
    const auto outra = [&](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    const auto guardado = [&] {
        return um(QStringLiteral("SELECT J.nmRazao || '|' || COALESCE(P.dsEmail, '') || '|' || E.nrNumero FROM Pessoa P "
                                 "JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                 "WHERE P.cdPessoa = 20"))
            .toString();
    };
    auto* t = abreAdm();
    ASSERT_NE(t, nullptr);
    abreLinha(t, 0, 0);
    clica(t, "BtnMdAlterar");
    substitui(t->EdtRazao, QStringLiteral("CIELO PAGAMENTOS"));
    outra("UPDATE Pessoa SET dsEmail = 'contato@cielo.com.br' WHERE cdPessoa = 20");
    outra("UPDATE Endereco SET nrNumero = '200' WHERE cdPessoa = 20");
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // The result is a merge: the company name from this screen, the e-mail and number 200 from the
    // other station, not the number the screen had loaded.
    EXPECT_EQ(guardado(), QStringLiteral("CIELO PAGAMENTOS|contato@cielo.com.br|200"));

    // Opening the row again takes a fresh copy holding 200. The other station then stores 250
    // while the user types 300, so the stored value no longer equals the copy and the save is
    // refused.
    abreLinha(t, 0, 0);
    clica(t, "BtnMdAlterar");
    substitui(t->EdtNumero, QStringLiteral("300"));
    outra("UPDATE Endereco SET nrNumero = '250' WHERE cdPessoa = 20");
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a administradora de cartão 20 - CIELO SA"))});
    EXPECT_EQ(guardado(), QStringLiteral("CIELO PAGAMENTOS|contato@cielo.com.br|250"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}
