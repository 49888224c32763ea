#include "TesteMedicos.h"

#include "people/medicos/GravacaoMedico.h"
#include "people/pessoas/RelMedico.h"
#include "platform/db/Relogio.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace zv::teste;
using zv::cadastros::CampoFiltroMedico;

namespace {

// Three doctors and patients in São Paulo and Minas, one of them in a city that is no municipality,
// a patient without an address (never listed) and a customer (another role).
class Medicos : public TesteMedicos {
protected:
    void SetUp() override
    {
        TesteMedicos::SetUp();
        medico(1, QStringLiteral("Dr. João Álvares"), QStringLiteral("M"), QStringLiteral("11144477735"), QStringLiteral("SP1234"),
               QDate(1970, 5, 1));
        medico(2, QStringLiteral("Ana Paciente"), QStringLiteral("X"), QStringLiteral("22233344405"), QStringLiteral(""), QDate(1985, 1, 31),
               QStringLiteral("Vila Perdida"), QStringLiteral("MG"));
        medico(3, QStringLiteral("joana médica"), QStringLiteral("M"), QString(), QStringLiteral("MG777"), QDate(1985, 2, 1),
               QStringLiteral("belo horizonte"), QStringLiteral("MG"));
        pessoa(4, QStringLiteral("Jonas Sem Endereço"), QStringLiteral("X"));
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (4, '')"));
        cliente(5, QStringLiteral("João Cliente"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        fisica(5, QStringLiteral("33344455506"), QString(), QDate(1970, 5, 1));
        telefone(1, 1, QStringLiteral("1111-0001"), QStringLiteral("10"), QStringLiteral("Consultório"));
        telefone(2, 1, QStringLiteral("1111-0002"), QString(), QStringLiteral("Celular"));
    }
    QStringList lista() const { return codigosDe(m_med->ADOQryConsulta); }
    QString um1(const char* consulta, int cd) { return um(QString::fromUtf8(consulta), {{"c", cd}}).toString(); }
    void novo()
    {
        clicaEm(m_med, "BtnMdNovo");
        ASSERT_EQ(m_med->Status, TFrmMdCadastro::Novo);
    }
    int total() { return um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(); }
    // "Salvar como" (New keeps the last row's choice).
    void paciente(bool sim = true)
    {
        m_med->rgTipo->findChild<QRadioButton*>(sim ? QStringLiteral("rgTipoItem1") : QStringLiteral("rgTipoItem0"))->click();
    }
};

} // namespace

// The check: a doctor typed in São Paulo keeps his city (and its municipality code) after
// saving and opening the screen again; a stored city that is no municipality stays as its text.
TEST_F(Medicos, CidadeDeQualquerEstadoGuardadaEMostradaDeNovo)
{
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    novo();
    // The largest code plus one (the store's employees hold 12, 120 and 130).
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("131"));
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 5, 4));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("04/05/2026"));
    EXPECT_TRUE(t->CkbAtivosD->isChecked() && !t->CkbAtivosD->isEnabled());
    EXPECT_EQ(t->CbxEstado->currentIndex(), -1);
    EXPECT_TRUE(t->EdtNome->hasFocus());
    // The list's first row is a patient: New keeps that choice until the user changes it.
    EXPECT_EQ(t->rgTipo->ItemIndex(), 1);
    paciente(false);
    digita(t->EdtNome, QStringLiteral("Dr. Paulo Souza"));
    digita(t->edtCRM, QStringLiteral("sp9876"));
    EXPECT_EQ(t->edtCRM->text(), QStringLiteral("SP9876"));
    digitaMascara(t->MskCpf, QStringLiteral("52998224725"));
    digitaMascara(t->MskNascimento, QStringLiteral("02031960"));
    escolhe(t->CbxEstado, QStringLiteral("SP"));
    // Every municipality of the state, not a fixed list.
    EXPECT_EQ(textos(t->CbxCidade->model(), 0), (QStringList{"ARARAQUARA", "CAMPINAS", "SAO PAULO"}));
    escolhe(t->CbxCidade, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    digita(t->CbxTelefone->lineEdit(), QStringLiteral("3333-0000"));
    digita(t->EdtRamal, QStringLiteral("7"));
    foto(t, QStringLiteral("medicos_novo.png"));
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    const int cd = t->EdtCodigo->text().toInt();
    EXPECT_EQ(cd, 131);
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Ser || Existir || dsAtivo FROM Pessoa WHERE cdPessoa = :c", cd),
              QStringLiteral("Dr. Paulo Souza|MFS"));
    EXPECT_EQ(um1("SELECT dsCpf || '|' || dsInscricaoEstadual || '|' || CAST(dtNascimento AS VARCHAR(10)) FROM P_Fisica "
                  "WHERE cdPessoa = :c", cd),
              QStringLiteral("52998224725|SP9876|1960-03-02"));
    EXPECT_EQ(um1("SELECT dsCidade || '|' || cdMunicipio || '|' || dsUf FROM Endereco WHERE cdPessoa = :c", cd),
              QStringLiteral("SAO PAULO|3550308|SP"));
    EXPECT_EQ(um1("SELECT nmTelefone || '|' || dsRamal FROM Telefone WHERE cdPessoa = :c", cd), QStringLiteral("3333-0000|7"));

    fecha(QStringLiteral("MiMedico"));
    t = abreMedicos();
    ASSERT_NE(t, nullptr);
    mostraCodigo(t, cd);
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("02/03/1960"));

    // Stored in another case: the municipality's entry with its code.
    mostraCodigo(t, 3);
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3106200"));
    // No municipality of that name: the text stays, without a code, and a change keeps it.
    mostraCodigo(t, 2);
    EXPECT_EQ(t->CbxCidade->currentIndex(), -1);
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("Vila Perdida"));
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    foto(t, QStringLiteral("medicos_dados_paciente.png"));
    mensagens().limpa();
    clicaEm(t, "BtnMdAlterar");
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração Ok!"}));
    EXPECT_EQ(um1("SELECT dsCidade || '|' || COALESCE(cdMunicipio, '') || '|' || dsUf FROM Endereco WHERE cdPessoa = :c", 2),
              QStringLiteral("Vila Perdida||MG"));

    // A change of state empties the city and its code.
    clicaEm(t, "BtnMdAlterar");
    escolhe(t->CbxEstado, QStringLiteral("SP"));
    EXPECT_TRUE(t->CbxCidade->currentText().isEmpty() && t->EdtCdMunicipio->text().isEmpty());
}

// Showing a row, then the change: the role and a blanked birth date stay as stored, the rest is
// written; the phones come from the phone registry.
TEST_F(Medicos, MostraEAlteraSemMudarPapelNemNascimento)
{
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    mostraCodigo(t, 1);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Dr. João Álvares"));
    EXPECT_EQ(t->rgTipo->ItemIndex(), 0);
    EXPECT_EQ(t->edtCRM->text(), QStringLiteral("SP1234"));
    EXPECT_EQ(SoDigitos(t->MskCpf->text()), QStringLiteral("11144477735"));
    EXPECT_EQ(t->EdtIdentidade->text(), QStringLiteral("RG1"));
    EXPECT_EQ(t->EdtNaturalidade->text(), QStringLiteral("Santos"));
    EXPECT_EQ(t->EdtComplemento->text(), QStringLiteral("Sala 2"));
    EXPECT_EQ(t->CbxTelefone->count(), 2);
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Consultório"));
    escolheTelefone(t, 1);
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Celular"));
    EXPECT_TRUE(t->EdtNome->isReadOnly() && t->SBtnTelefone->isEnabled());
    foto(t, QStringLiteral("medicos_dados_medico.png"));

    clicaEm(t, "BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(t->EdtNome->isReadOnly() || t->SBtnTelefone->isEnabled());
    t->EdtNome->setText(QStringLiteral("  Dr. João A. Álvares  "));
    sai(t->EdtNome);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Dr. João A. Álvares"));
    // The role stays as created: its choice is closed while changing.
    EXPECT_FALSE(t->rgTipo->isEnabled());
    paciente();
    EXPECT_EQ(t->rgTipo->ItemIndex(), 0);
    t->MskNascimento->clear();
    t->EdtEmail->setText(QStringLiteral("joao@clinica.com"));
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração Ok!"}));
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Ser || '|' || dsEmail FROM Pessoa WHERE cdPessoa = :c", 1),
              QStringLiteral("Dr. João A. Álvares|M|joao@clinica.com"));
    EXPECT_EQ(um1("SELECT CAST(dtNascimento AS VARCHAR(10)) FROM P_Fisica WHERE cdPessoa = :c", 1), QStringLiteral("1970-05-01"));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = :c", 1), QStringLiteral("2"));
    // A partly typed birth date is refused on change too, nothing written.
    mensagens().limpa();
    clicaEm(t, "BtnMdAlterar");
    digitaMascara(t->MskNascimento, QStringLiteral("3102"));
    t->EdtEmail->setText(QStringLiteral("outro@clinica.com"));
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Não foi possivel alterar os dados!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(um1("SELECT dsEmail FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("joao@clinica.com"));
}

// The checks of a new person: required fields, a whole birth date, and the CPF once per role.
TEST_F(Medicos, InclusaoRecusadaSemObrigatoriosDataInteiraOuCpfRepetidoNoPapel)
{
    struct Caso {
        const char* nome;
        const char* nascimento; // typed; null keeps the proposed date
        const char* uf;
        const char* cpf;
        bool paciente;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", nullptr, "SP", "", false, "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Nome\"."},
        {"Sem Estado", nullptr, "", "", false, "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Estado\"."},
        {"Sem Data", "", "SP", "", false, "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Data de Nasc.\"."},
        {"Data Inválida", "31022020", "SP", "", false, "Não foi possivel salvar os dados!"},
        {"Data Parcial", "3102", "SP", "", false, "Não foi possivel salvar os dados!"},
        {"Outro Médico", nullptr, "SP", "11144477735", false, "Este CPF já está cadastrado com o Médico --> 1 - Dr. João Álvares"},
        {"Outro Paciente", nullptr, "SP", "22233344405", true, "Este CPF já está cadastrado com o Paciente --> 2 - Ana Paciente"},
    };
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    const int pessoas = total();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens().limpa();
        novo();
        paciente(c.paciente);
        digita(t->EdtNome, QString::fromUtf8(c.nome));
        // New proposes the workstation's date; a case with a date of its own empties the box first.
        if (c.nascimento) {
            t->MskNascimento->clear();
            digitaMascara(t->MskNascimento, QString::fromUtf8(c.nascimento));
        }
        if (*c.uf)
            escolhe(t->CbxEstado, QString::fromUtf8(c.uf));
        if (*c.cpf)
            digitaMascara(t->MskCpf, QString::fromUtf8(c.cpf));
        clicaEm(t, "BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Still inserting, with what was typed; nothing stored.
        EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
        EXPECT_EQ(t->EdtNome->text(), QString::fromUtf8(c.nome));
        EXPECT_EQ(total(), pessoas);
        clicaEm(t, "BtnMdCancelar");
    }
    // The same CPF under the other role is accepted.
    mensagens().limpa();
    novo();
    paciente();
    digita(t->EdtNome, QStringLiteral("João Paciente"));
    digitaMascara(t->MskNascimento, QStringLiteral("15011980"));
    digitaMascara(t->MskCpf, QStringLiteral("11144477735"));
    escolhe(t->CbxEstado, QStringLiteral("MG"));
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    EXPECT_EQ(um(QStringLiteral("SELECT Ser FROM Pessoa P JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                                "WHERE F.dsCpf = '11144477735' AND P.cdPessoa <> 1")).toString(),
              QStringLiteral("X"));
}

// The delete asks first (No leaves the person shown) and removes the person with every satellite
// row; it never removes a person of another role.
TEST_F(Medicos, ExcluiComPerguntaETodasAsLinhas)
{
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    mostraCodigo(t, 1);
    mensagens().responde({false});
    clicaEm(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Médico?"}));
    EXPECT_EQ(conta(QStringLiteral("Pessoa"), 1), 1);
    // Not confirmed: nothing happens, the doctor shown stays on the page.
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 1);

    mostraCodigo(t, 1);
    mensagens().limpa();
    mensagens().responde({true});
    clicaEm(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Médico?", "Médico excluído com sucesso!"}));
    for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Telefone"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela), 1), 0) << tabela;
    EXPECT_EQ(lista(), (QStringList{"2", "3"}));

    // A customer's code reaching the delete is refused, nothing removed.
    const auto r = zv::cadastros::medicos::exclui(5, false);
    EXPECT_EQ(r.mensagem, QStringLiteral("Você não pode excluir esse Paciente!"));
    for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Cliente"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela), 5), 1) << tabela;
}

// The list's filters: name and CRM from the start, case and accents ignored; the birth-date
// period with both days in; only doctors and patients with an address.
TEST_F(Medicos, FiltrosDaLista)
{
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    struct Caso {
        CampoFiltroMedico campo;
        const char* texto;
        QDate de, ate;
        QStringList codigos;
    };
    const Caso casos[] = {
        {CampoFiltroMedico::Todos, "", {}, {}, {"2", "1", "3"}},
        {CampoFiltroMedico::Nome, "", {}, {}, {"2", "1", "3"}},
        {CampoFiltroMedico::Nome, "JOA", {}, {}, {"3"}},
        {CampoFiltroMedico::Nome, "%jo", {}, {}, {"1", "3"}},
        {CampoFiltroMedico::Nome, "dr. joão á", {}, {}, {"1"}},
        {CampoFiltroMedico::Nome, "%médica", {}, {}, {"3"}},
        {CampoFiltroMedico::Nome, "Jonas", {}, {}, {}},
        {CampoFiltroMedico::CRM, "mg", {}, {}, {"3"}},
        {CampoFiltroMedico::CRM, "", {}, {}, {"2", "3", "1"}},
        {CampoFiltroMedico::DataNascimento, "", QDate(1985, 1, 31), QDate(1985, 2, 1), {"2", "3"}},
        {CampoFiltroMedico::DataNascimento, "", QDate(1970, 1, 1), QDate(1985, 1, 30), {"1"}},
        {CampoFiltroMedico::DataNascimento, "", QDate(1985, 2, 1), QDate(1985, 1, 31), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.campo)) + " " + c.texto);
        if (c.campo == CampoFiltroMedico::DataNascimento) {
            filtra(t, int(c.campo));
            t->dtData1->setDate(c.de);
            t->dtData2->setDate(c.ate);
            processa();
        } else {
            filtra(t, int(c.campo), QString::fromUtf8(c.texto));
        }
        EXPECT_EQ(lista(), c.codigos);
        EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> %1").arg(c.codigos.size()));
        const bool periodo = c.campo == CampoFiltroMedico::DataNascimento;
        EXPECT_EQ(t->LblMdConsulta->text(), periodo ? QStringLiteral("Período de Nascimento") : QStringLiteral("Texto para Pesquisa"));
        EXPECT_EQ(t->edtConsulta->isVisible(), !periodo);
        EXPECT_EQ(t->dtData1->isVisible(), periodo);
    }
    foto(t, QStringLiteral("medicos_lista_periodo.png"));
    filtra(t, int(CampoFiltroMedico::Todos));
    EXPECT_EQ(titulos(t->ADOQryConsulta).mid(0, 4), (QStringList{"Código", "CRM", "Nome", "Tipo"}));
    EXPECT_EQ(t->ADOQryConsulta->record(0).value(QStringLiteral("Cadastrado")).toString(), QStringLiteral("Paciente"));
    foto(t, QStringLiteral("medicos_lista.png"));
}

// The menu opens the screen for a user without any right; "N", "A", "E" and "I" of the customers'
// tag 11 guard its buttons.
TEST_F(Medicos, AbreParaTodosEOsBotoesPedemATag11)
{
    item(QStringLiteral("MiMedico"))->trigger();
    processa();
    EXPECT_NE(TelaAberta(QStringLiteral("MiMedico")), nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    fecha(QStringLiteral("MiMedico"));

    const int pessoas = total();
    for (const DireitoRecusado& c : DireitosRecusados) {
        SCOPED_TRACE(c.botao);
        semDireitos();
        TfrmCdMedico* t = abreMedicos(QString::fromLatin1(c.modos));
        ASSERT_NE(t, nullptr);
        if (c.botao != std::string("BtnMdImprimir"))
            mostraCodigo(t, 1);
        mensagens().limpa();
        mensagens().responde({true});
        const auto paginas = previa([&] { clicaEm(t, c.botao); }, QString());
        EXPECT_EQ(paginas, nullptr);
        EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
        // Still browsing: nothing to save.
        EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
        EXPECT_EQ(total(), pessoas);
        EXPECT_EQ(conta(QStringLiteral("Pessoa"), 1), 1);
        fecha(QStringLiteral("MiMedico"));
    }
}

// The print lists the rows of the list, in its order: two lines per person with CRM, CPF, birth
// date and every phone.
TEST_F(Medicos, ImprimeAsLinhasDaLista)
{
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    filtra(t, int(CampoFiltroMedico::Nome), QStringLiteral("%jo"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    const auto paginas = previa([&] { clicaEm(t, "BtnMdImprimir"); }, QStringLiteral("medicos_relatorio.png"));
    ASSERT_NE(paginas, nullptr);
    const QStringList textos = paginas->textos(0);
    for (const char* esperado : {"Consulta Médicos", "Código", "CRM", "Telefone", "UF", "Dr. João Álvares", "SP1234",
                                 "11144477735", "01/05/1970", "1111-0001 * 1111-0002", "joana médica", "MG777", "Listados ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(textos.contains(QStringLiteral("Ana Paciente")));
    EXPECT_LT(textos.indexOf(QStringLiteral("Dr. João Álvares")), textos.indexOf(QStringLiteral("joana médica")));
    EXPECT_EQ(textos.at(textos.indexOf(QStringLiteral("Listados ->")) + 1), QStringLiteral("2"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
}

// Another station changed the doctor's CRM while this one changes it too: refused naming the doctor,
// nothing written; its change of another field (the e-mail) stays under this one's change of the CRM.
TEST_F(Medicos, AlteracaoGuardaOQueOutraEstacaoFez)
{
    TfrmCdMedico* t = abreMedicos();
    ASSERT_NE(t, nullptr);
    mostraCodigo(t, 1);
    clicaEm(t, "BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->edtCRM->clear();
    digita(t->edtCRM, QStringLiteral("SP9999"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE P_Fisica SET dsInscricaoEstadual = 'SP5555' WHERE cdPessoa = 1"));
    mensagens().limpa();
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o médico 1 - Dr. João Álvares"))});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um1("SELECT dsInscricaoEstadual FROM P_Fisica WHERE cdPessoa = :c", 1), QStringLiteral("SP5555"));

    mostraCodigo(t, 1);
    clicaEm(t, "BtnMdAlterar");
    t->edtCRM->clear();
    digita(t->edtCRM, QStringLiteral("SP9999"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET dsEmail = 'joao@clinica.com' WHERE cdPessoa = 1"));
    mensagens().limpa();
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(um1("SELECT F.dsInscricaoEstadual || '|' || P.dsEmail FROM P_Fisica F JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                  "WHERE F.cdPessoa = :c", 1),
              QStringLiteral("SP9999|joao@clinica.com"));

    // Deleted meanwhile by another station: its delete says so.
    excluiPessoa(outraEstacao(), 1, QString());
    mensagens().limpa();
    mensagens().responde({true});
    clicaEm(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o médico 1")));
}
