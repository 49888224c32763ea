/*
 * Exercises the professionals' registry both through its screen and through its query and save
 * functions, and checks the outcome in the database. The fixture stores a small set of people; a
 * test then opens the screen with chosen rights, shows a person, presses buttons and compares the
 * messages, the boxes and the stored rows. Answers to questions are queued before the button that
 * asks them. The postal-code lookup and the internet flag are shared by the whole program, so they
 * are put back after each test.
 */
#include "TesteOutrasPartes.h"
#include "CopiaDaTela.h"
#include "people/profissionais/CdProfissional.h"
#include "people/profissionais/ConsultaProfissionais.h"
#include "people/profissionais/GravacaoProfissional.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace zv::teste;
namespace pr = zv::cadastros::profissionais;

namespace {

// Three professionals (natural in Sergipe, legal inactive in São Paulo, legal in Sergipe) and an
// agreement: same role letter "V", but no Profissional row.
class Profissionais : public TesteOutrasPartes {
protected:
    // Names rise with the codes (Ana 1, Bruno 2, Carla 3), so ordering by either reads 1, 2, 3.
    // The expected lists below depend on these people, cities and kinds.
    void SetUp() override
    {
        TesteOutrasPartes::SetUp();
        profissional(1, QStringLiteral("Ana Arquiteta"), QStringLiteral("F"), QStringLiteral("ARACAJU"), QStringLiteral("SE"), QStringLiteral("2800308"));
        fisica(1, QStringLiteral("11144477735"));
        // The 2.5 is shown as "2,50" and must still be stored after a change of kind.
        sql(QStringLiteral("UPDATE Pessoa SET vlComissao = 2.5, dsEmail = 'ana@arq.com' WHERE cdPessoa = 1"));
        telefone(1, 1, QStringLiteral("3211-0000"));
        profissional(2, QStringLiteral("Bruno Engenharia"), QStringLiteral("J"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"),
                     QStringLiteral("3509502"), QStringLiteral("N"));
        juridica(2, QStringLiteral("11222333000181"), QStringLiteral("Bruno Engenharia Ltda"));
        profissional(3, QStringLiteral("Carla Decorações"), QStringLiteral("J"), QStringLiteral("ARACAJU"), QStringLiteral("SE"), QStringLiteral("2800308"));
        juridica(3, QStringLiteral("04252011000110"), QStringLiteral("Carla Decor ME"));
        // Stored with pessoa() alone, so it gets no Profissional row. By name it would sort ahead
        // of the others, which makes it easy to notice if a list let it in.
        pessoa(9, QStringLiteral("Aaa Convênio Saúde"), QStringLiteral("V"), QStringLiteral("J"), QStringLiteral("ARACAJU"), QStringLiteral("SE"));
        juridica(9, QStringLiteral("33000167000101"), QStringLiteral("Convênio Saúde SA"));
    }
    void TearDown() override
    {
        // The postal-code test installs a lambda that refers to a local list of its own. Putting
        // the real lookup back here keeps a later call from using that list after the test has
        // ended.
        TFrmCdProfissional::buscaCep() = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
        InternetConectada() = false;
        TesteOutrasPartes::TearDown();
    }
    void profissional(int cd, const QString& nome, const QString& existir, const QString& cidade, const QString& uf,
                      const QString& cdMunicipio, const QString& ativo = QStringLiteral("S"))
    {
        // The role letter "V" is shared with agreements; the Profissional row added next is what
        // makes this person a professional.
        pessoa(cd, nome, QStringLiteral("V"), existir, cidade, uf, cdMunicipio, ativo);
        sql(QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (:c)"), {{"c", cd}});
    }
    TFrmCdProfissional* abreProfissionais(const QString& modos = QStringLiteral("VNAEI"))
    {
        return abre<TFrmCdProfissional>("MiProfissionais", 255, modos);
    }
    // The list's codes for a filter, through the statement alone.
    QStringList lista(pr::CampoFiltro campo, const QString& texto, int pessoa = 0, int situacao = 0, const QString& ordem = {})
    {
        // For pessoa, 0 is both kinds, 1 natural and 2 legal; for situacao, 0 is all, 1 active and
        // 2 inactive.
        pr::Filtro f;
        f.campo = int(campo);
        f.texto = texto;
        f.pessoa = pessoa;
        f.situacao = situacao;
        f.ordemClicada = ordem;
        auto q = pr::consulta(f).abre();
        QStringList r;
        // Column 0 is the code. Rows are kept in the order they arrive, so a comparison with the
        // result checks the ordering as well as the filter.
        while (q->proxima())
            r << q->valor(0).toString();
        return r;
    }
};

} // namespace

// A new professional of each kind is saved with its commission, kind row, Profissional row,
// municipality and first phone, and shows the same when the screen is opened anew.
TEST_F(Profissionais, SalvaEReabreComComissao)
{
    struct Caso {
        int tipo;
        const char* documento;
        const char* comissao;  // as typed
        const char* mostrada;  // after leaving the box
        double gravada;
    };
    // The first case is a natural person: "5" typed becomes "5,00" in the box and 5.0 in the
    // table. The second is a legal one with the commission left empty, which becomes "0,00" and is
    // stored as 0.
    const Caso casos[] = {{0, "52998224725", "5", "5,00", 5.0}, {1, "45723174000110", "", "0,00", 0.0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        TFrmCdProfissional* t = abreProfissionais();
        ASSERT_NE(t, nullptr);
        aperta(t, "BtnMdNovo");
        ASSERT_TRUE(t->Status == TFrmMdCadastro::Novo);
        EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
        EXPECT_EQ(t->edtComissao->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(t->CkbAtivosD->isChecked());
        // A new professional starts active, and the box is closed so that this cannot be changed
        // while creating.
        EXPECT_FALSE(t->CkbAtivosD->isEnabled());
        EXPECT_EQ(t->DtCadastro->date(), zv::db::Relogio::agoraEstacao().date());
        t->EdtNome->setText(QStringLiteral("Dora Paisagismo"));
        escolheTipo(t->RgPessoaD, c.tipo);
        if (c.tipo == 0) {
            t->MskCpf->setText(QString::fromLatin1(c.documento));
            t->MskNascimento->setText(QStringLiteral("02/03/1985"));
            t->EdtIdentidade->setText(QStringLiteral("1234567"));
        } else {
            t->MskCgc->setText(QString::fromLatin1(c.documento));
            t->EdtRazao->setText(QStringLiteral("Dora Paisagismo Ltda"));
            t->EdtContato->setText(QStringLiteral("Dora"));
        }
        // The text gets its two decimals on leaving the box, not on being set, so the box is
        // entered and then left.
        t->edtComissao->setFocus();
        t->edtComissao->setText(QString::fromLatin1(c.comissao));
        sai(t->edtComissao);
        EXPECT_EQ(t->edtComissao->text(), QString::fromLatin1(c.mostrada));
        t->EdtEndereco->setText(QStringLiteral("Av. Central"));
        t->EdtNumero->setText(QStringLiteral("12"));
        // The state goes before the city: choosing a state empties the municipality code, so the
        // reverse order would lose it.
        escolhe(t->CbxEstado, QStringLiteral("SP"));
        escolhe(t->CbxCidade, QStringLiteral("SAO PAULO"));
        t->CbxTelefone->setEditText(QStringLiteral("3333-0000"));
        t->EdtRamal->setText(QStringLiteral("12"));
        t->EdtTipoTel->setText(QStringLiteral("Fixo"));
        if (c.tipo == 1)
            foto(t->window(), QStringLiteral("profissionais-novo.png"));
        aperta(t, "BtnMdSalvar");
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
        const int cd = t->EdtCodigo->text().toInt();
        // 9 is the highest code the fixture gives out, so a larger one cannot be one of its own
        // people.
        ASSERT_GT(cd, 9);

        // Role, kind and situation in one string: "VFS" for the natural person, "VJS" for the
        // legal one.
        EXPECT_EQ(um(QStringLiteral("SELECT Ser || Existir || dsAtivo FROM Pessoa WHERE cdPessoa = :c"), {{"c", cd}}).toString(),
                  QStringLiteral("V%1S").arg(c.tipo == 0 ? 'F' : 'J'));
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlComissao FROM Pessoa WHERE cdPessoa = :c"), {{"c", cd}}).toDouble(), c.gravada);
        EXPECT_EQ(conta("Profissional", cd), 1);
        // One row in the table of the chosen kind and none in the other.
        EXPECT_EQ(conta(c.tipo == 0 ? "P_Fisica" : "P_Juridica", cd), 1);
        EXPECT_EQ(conta(c.tipo == 0 ? "P_Juridica" : "P_Fisica", cd), 0);
        EXPECT_EQ(endereco(cd), QStringLiteral("SAO PAULO|3550308|SP"));
        EXPECT_EQ(um(QStringLiteral("SELECT nmTelefone || '|' || dsRamal || '|' || dsTelefone FROM Telefone WHERE cdPessoa = :c"),
                     {{"c", cd}}).toString(),
                  QStringLiteral("3333-0000|12|Fixo"));
        EXPECT_EQ(eventos().last(), QStringLiteral("Cadastro de profissional|%1|1|7").arg(cd));

        // Closing and opening again makes the values below come from the database instead of from
        // boxes that still hold what was typed. The old pointer must not be used after this.
        fecha(QStringLiteral("MiProfissionais"));
        t = abreProfissionais();
        ASSERT_NE(t, nullptr);
        mostra(t, cd);
        EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Dora Paisagismo"));
        EXPECT_EQ(t->RgPessoaD->ItemIndex(), c.tipo);
        EXPECT_EQ(t->edtComissao->text(), QString::fromLatin1(c.mostrada));
        // The mask's punctuation is dropped before comparing, since the case holds bare digits
        // such as 52998224725.
        EXPECT_EQ(SoDigitos((c.tipo == 0 ? t->MskCpf : t->MskCgc)->text()), QString::fromLatin1(c.documento));
        // The kind decides which boxes are seen: birth date for a natural person, company name for
        // a legal one.
        EXPECT_EQ(visivel(t->MskNascimento), c.tipo == 0);
        EXPECT_EQ(visivel(t->EdtRazao), c.tipo == 1);
        if (c.tipo == 0)
            EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("02/03/1985"));
        else
            EXPECT_EQ(t->EdtContato->text(), QStringLiteral("Dora"));
        EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("SAO PAULO"));
        EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3550308"));
        EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("3333-0000"));
        if (c.tipo == 0)
            foto(t->window(), QStringLiteral("profissionais-dados.png"));
        fecha(QStringLiteral("MiProfissionais"));
    }
}

// A change of kind moves the professional between the document tables; the Profissional row that
// tells it from an agreement is always written by a save, and stays.
TEST_F(Profissionais, MudarTipoMantemALinhaDeProfissional)
{
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    EXPECT_EQ(t->edtComissao->text(), QStringLiteral("2,50"));
    aperta(t, "BtnMdAlterar");
    escolheTipo(t->RgPessoaD, 1);
    t->MskCgc->setText(QStringLiteral("45723174000110"));
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(conta("P_Fisica", 1), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = 1")).toString(), QStringLiteral("45723174000110"));
    // Exactly one: the save neither drops the row while the person moves from P_Fisica to
    // P_Juridica nor adds a second.
    EXPECT_EQ(conta("Profissional", 1), 1);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlComissao FROM Pessoa WHERE cdPessoa = 1")).toDouble(), 2.5);
    // The whole list is compared, so the move counts as a single change, with no delete or
    // creation logged beside it.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de profissional|1|1|7")});

    // A change of a professional whose Profissional row went missing writes it again.
    sql(QStringLiteral("DELETE FROM Profissional WHERE cdPessoa = 3"));
    // Built by hand and passed straight to altera(). With novo false and code 3 it is a change,
    // and the name, kind and state repeat what is stored, so the missing Profissional row is the
    // point of the save.
    zv::cadastros::TDadosCadastroPessoa d;
    d.novo = false;
    d.cdPessoa = 3;
    d.pessoa.nmPessoa = QStringLiteral("Carla Decorações");
    d.pessoa.Existir = QStringLiteral("J");
    d.endereco.dsUf = QStringLiteral("SE");
    carregaComoATela<zv::cadastros::TDadosCadastroPessoa>(db(), d, pr::copia);
    EXPECT_TRUE(pr::altera(d).ok());
    EXPECT_EQ(conta("Profissional", 3), 1);
}

// The delete asks first; Yes removes the professional with every satellite row, Profissional
// included, in one transaction, and the data page shows the next row.
TEST_F(Profissionais, ExclusaoApagaTudoDoProfissional)
{
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    mensagens().responde({false});
    aperta(t, "BtnMdExcluir");
    // After No the question is the one message: there is no success text, and the row checked
    // below remains.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Confirma a exclusão deste Profissional?")});
    EXPECT_EQ(conta("Profissional", 1), 1);

    mensagens().limpa();
    // No answer is queued this time; the question is then taken as confirmed, which is why the
    // delete goes through.
    aperta(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Profissional excluído com sucesso!"));
    for (const char* tabela : {"Pessoa", "Profissional", "P_Fisica", "Endereco", "Telefone"})
        EXPECT_EQ(conta(tabela, 1), 0) << tabela;
    EXPECT_EQ(conta("Pessoa", 9), 1) << "the agreement stays";
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de profissional.|1|1|7")});
    // Bruno followed Ana in the list, so the page moves on to him instead of keeping the deleted
    // person's data.
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Bruno Engenharia"));
}

// The eleven filters, the kind and the situation; an agreement (role "V" without a Profissional
// row) is never listed.
TEST_F(Profissionais, FiltrosDaLista)
{
    using F = pr::CampoFiltro;
    struct Caso {
        F campo;
        const char* texto;
        int pessoa;
        int situacao;
        QStringList codigos;
    };
    // Text matches from the start, ignoring case, and a leading % lets it match further in:
    // "%enge" finds Bruno Engenharia. CNPJ with empty text still leaves out the natural person.
    // Apelido and Nascimento ignore the text, so "zzz" lists all three. In the last case SE gives
    // 1 and 3, the legal kind leaves 3, and 3 is active.
    const Caso casos[] = {
        {F::Todos, "", 0, 0, {"1", "2", "3"}},
        {F::Nome, "car", 0, 0, {"3"}},
        {F::Nome, "%enge", 0, 0, {"2"}},
        {F::Codigo, "2", 0, 0, {"2"}},
        {F::Cpf, "111", 0, 0, {"1"}},
        {F::Cnpj, "", 0, 0, {"2", "3"}},
        {F::Cnpj, "0425", 0, 0, {"3"}},
        {F::SiglaEstado, "se", 0, 0, {"1", "3"}},
        {F::Cidade, "campi", 0, 0, {"2"}},
        {F::Bairro, "cen", 0, 0, {"1", "2", "3"}},
        {F::Endereco, "rua", 0, 0, {"1", "2", "3"}},
        {F::Apelido, "zzz", 0, 0, {"1", "2", "3"}},
        {F::Nascimento, "zzz", 0, 0, {"1", "2", "3"}},
        {F::Todos, "", 1, 0, {"1"}},
        {F::Todos, "", 2, 0, {"2", "3"}},
        {F::Todos, "", 0, 1, {"1", "3"}},
        {F::Todos, "", 0, 2, {"2"}},
        {F::SiglaEstado, "SE", 2, 1, {"3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.campo)) + " " + c.texto);
        EXPECT_EQ(lista(c.campo, QString::fromUtf8(c.texto), c.pessoa, c.situacao), c.codigos);
    }
    // A clicked column orders the list; a name that is no column of it changes nothing.
    EXPECT_EQ(lista(F::Todos, {}, 0, 0, QStringLiteral("Cidade")), (QStringList{"1", "3", "2"}));
    // The result is the same as with no clicked column.
    EXPECT_EQ(lista(F::Todos, {}, 0, 0, QStringLiteral("1; DROP TABLE Pessoa")), (QStringList{"1", "2", "3"}));

    // The screen: its columns and the count.
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 3"));
    EXPECT_EQ(codigosDe(t->ADOQryConsulta), (QStringList{"1", "2", "3"}));
    // Index 2 is the inactive ones, which leaves Bruno. The pending events are run next, before
    // the list is read.
    escolheTipo(t->RGAtvInatv, 2);
    processa();
    EXPECT_EQ(codigosDe(t->ADOQryConsulta), QStringList{"2"});
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 1"));
    escolheTipo(t->RGAtvInatv, 0);
    foto(t->window(), QStringLiteral("profissionais-lista.png"));
}

// Changing the state without choosing a city again stops the save: a professional's address needs
// a municipality.
TEST_F(Profissionais, EstadoNovoSemCidadeNaoGrava)
{
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    aperta(t, "BtnMdAlterar");
    escolhe(t->CbxEstado, QStringLiteral("MG"));
    // The code goes as soon as the state changes, and its absence is what stops the save below.
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    aperta(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione a cidade novamente"));
    // The user is taken to the box that needs an answer, and the screen stays in change mode so
    // that nothing typed is lost.
    EXPECT_EQ(QApplication::focusWidget(), t->CbxCidade);
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Alterar);
    EXPECT_EQ(endereco(1), QStringLiteral("ARACAJU|2800308|SE"));
}

// A new legal professional with another professional's CNPJ asks first (No saves nothing); an
// agreement's CNPJ is no professional's and asks nothing.
TEST_F(Profissionais, CnpjDeOutroProfissionalPergunta)
{
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    // Messages are cleared on each call, so the checks after it see those of this attempt alone.
    const auto novo = [&](const char* cnpj) {
        mensagens().limpa();
        aperta(t, "BtnMdNovo");
        t->EdtNome->setText(QStringLiteral("Eva Obras"));
        escolheTipo(t->RgPessoaD, 1);
        t->MskCgc->setText(QString::fromLatin1(cnpj));
        escolhe(t->CbxEstado, QStringLiteral("SE"));
        escolhe(t->CbxCidade, QStringLiteral("ARACAJU"));
        aperta(t, "BtnMdSalvar");
    };
    // Queued before novo(), whose limpa() clears the messages but leaves the waiting answer in
    // place.
    mensagens().responde({false});
    novo("04252011000110");
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Este CNPJ já está cadastrado com o PROFISSIONAL --> 3 - Carla Decorações\n \nDeseja cadastrá-lo mesmo assim?"));
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Novo);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'Eva Obras'")).toInt(), 0);
    // The refused save left the screen still creating; cancelling returns it to browsing before
    // New is pressed again.
    aperta(t, "BtnMdCancelar");

    novo("04252011000110"); // Yes
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    novo("33000167000101");
    // The full list is compared, not just the last message, because an unwanted question would
    // show up ahead of the success text.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // Two: the one confirmed with Yes and the one with the agreement's CNPJ. The attempt answered
    // No added none.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Profissional P INNER JOIN Pessoa X ON X.cdPessoa = P.cdPessoa "
                                "WHERE X.nmPessoa = 'Eva Obras'")).toInt(), 2);
}

// Tag 255: new, change, delete and print each need their own mode; without "V" nothing opens.
TEST_F(Profissionais, DireitosRecusados)
{
    for (const DireitoRecusado& c : DireitosRecusados) {
        SCOPED_TRACE(c.botao);
        mensagens().limpa();
        // Rights granted in the previous round are removed first; otherwise they would add up and
        // the missing mode would no longer be missing.
        revoga(255);
        TFrmCdProfissional* t = abreProfissionais(QString::fromLatin1(c.modos));
        ASSERT_NE(t, nullptr);
        // Printing works from the list, while the other buttons act with a person shown.
        if (QLatin1String(c.botao) != QLatin1String("BtnMdImprimir"))
            mostra(t, 1);
        // The same check serves all the buttons: a null result means that no print preview came
        // up.
        EXPECT_TRUE(previa([&] { aperta(t, c.botao); }, QStringLiteral("nada.png")) == nullptr);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_TRUE(t->Status == TFrmMdCadastro::Padrao);
        EXPECT_EQ(conta("Profissional", 1), 1);
        fecha(QStringLiteral("MiProfissionais"));
    }
    mensagens().limpa();
    revoga(255);
    // All modes but V, to show that the others do not open the screen by themselves.
    permite(255, QStringLiteral("NAEI"));
    item(QStringLiteral("MiProfissionais"))->trigger();
    processa();
    EXPECT_EQ(TelaAberta(QStringLiteral("MiProfissionais")), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
}

// The print lists the rows of the list, in its order, with the count.
TEST_F(Profissionais, ImprimeALista)
{
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    auto modelo = previa([&] { aperta(t, "BtnMdImprimir"); }, QStringLiteral("profissionais-relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    QStringList todos;
    // Texts are gathered page by page in printing order, so the positions compared at the end tell
    // which person was printed first.
    for (const auto& p : modelo->paginas)
        for (const auto& i : p.itens)
            todos << i.texto;
    // Each text must match a whole printed item. The count "3" is therefore an item of its own and
    // is not satisfied by a digit inside a phone number.
    for (const char* esperado : {"Lista dos Profissionais", "Ana Arquiteta", "Bruno Engenharia", "Carla Decorações", "79 3211-0000",
                                 "Listados ->", "3"})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(todos.contains(QStringLiteral("Aaa Convênio Saúde")));
    EXPECT_LT(todos.indexOf(QStringLiteral("Ana Arquiteta")), todos.indexOf(QStringLiteral("Bruno Engenharia")));
}

// The postal-code button, while creating or changing and with the internet: the answer's state
// with its municipality and code; a city that is none of the state's municipalities leaves the
// city and the code empty; an unknown code says so.
TEST_F(Profissionais, CepPreencheEnderecoComMunicipio)
{
    QStringList ceps;
    // Stands in for the internet lookup and records each code asked for. For a code it does not
    // know it leaves the answer untouched, which the screen reports as not found.
    TFrmCdProfissional::buscaCep() = [&ceps](const QString& cep, TEnderecoCEP& e) {
        ceps << cep;
        // Blanks arrive as plus signs in the answer; the screen must show "Centro Velho" and "RUA
        // DA FRENTE".
        if (cep == QLatin1String("49010000"))
            e = {QStringLiteral("SE"), QStringLiteral("ARACAJU"), QStringLiteral("Centro+Velho"), QStringLiteral("RUA+DA+FRENTE")};
        else if (cep == QLatin1String("31000000"))
            e = {QStringLiteral("MG"), QStringLiteral("VILA+LONGE"), QStringLiteral("Alto"), QStringLiteral("RUA+B")};
    };
    InternetConectada() = true;
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    // Bruno's address is in Campinas, SP, so a state and city of Sergipe can only come from the
    // lookup.
    mostra(t, 2);
    aperta(t, "BtnMdAlterar");
    t->EdtCep->setText(QStringLiteral("49010000"));
    zv::teste::clica(t->SpeedButton1);
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("ARACAJU"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    EXPECT_EQ(t->EdtBairro->text(), QStringLiteral("Centro Velho"));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA DA FRENTE"));

    t->EdtCep->setText(QStringLiteral("31000000"));
    zv::teste::clica(t->SpeedButton1);
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("MG"));
    // VILA LONGE is not among the municipalities of MG. The city is emptied too, so ARACAJU from
    // the first answer does not stay beside the new state.
    EXPECT_TRUE(t->CbxCidade->currentText().isEmpty());
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());

    t->EdtCep->setText(QStringLiteral("99999999"));
    zv::teste::clica(t->SpeedButton1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("CEP não encontrado."));
    // One lookup per click, in order, each with the eight digits as typed.
    EXPECT_EQ(ceps, (QStringList{"49010000", "31000000", "99999999"}));

    InternetConectada() = false;
    zv::teste::clica(t->SpeedButton1);
    EXPECT_EQ(ceps.size(), 3) << "nothing asked without the internet";
}

// A professional another station deleted while this one changes it: refused naming it, nothing
// written and no orphan row left; deleting one already gone says so.
TEST_F(Profissionais, ProfissionalExcluidoEmOutraEstacao)
{
    TFrmCdProfissional* t = abreProfissionais();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    aperta(t, "BtnMdAlterar");
    ASSERT_TRUE(t->Status == TFrmMdCadastro::Alterar);
    // Selecting everything first makes the typed name replace the old one instead of being added
    // to it.
    t->EdtNome->selectAll();
    digita(t->EdtNome, QStringLiteral("Ana Arquiteta Silva"));
    // Must come after the screen has loaded the person and entered change mode; the save then
    // meets a row that is no longer there.
    excluiPessoa(outraEstacao(), 1, QStringLiteral("Profissional"));
    mensagens().limpa();
    aperta(t, "BtnMdSalvar");
    // The message gives the name as it was loaded, not the "Ana Arquiteta Silva" just typed.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o profissional 1 - Ana Arquiteta"))});
    // Back to browsing, unlike the missing city, which keeps the change open: here there is no row
    // left to correct and save again.
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Padrao);
    // All zeros, Profissional included: a save that rewrites a missing role row must not do so for
    // a person who is gone.
    EXPECT_EQ(linhasDaPessoa(db(), 1, QStringLiteral("Profissional")),
              QStringLiteral("Pessoa 0, P_Fisica 0, P_Juridica 0, Endereco 0, Telefone 0, Profissional 0"));

    mostra(t, 3);
    excluiPessoa(outraEstacao(), 3, QStringLiteral("Profissional"));
    mensagens().limpa();
    mensagens().responde({true});
    aperta(t, "BtnMdExcluir");
    // The last message is read because the delete question comes before it. This one names the
    // professional by code alone.
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o profissional 3")));
}
