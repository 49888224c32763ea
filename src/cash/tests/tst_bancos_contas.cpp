// The account registry: accounts with their person rows, numbers unique across banks, a changed
// number taking its cheques and movements along, and deletes by code refused while movements or
// cheques name the account.
#include "TesteBancos.h"
#include "cash/bancos/CadastroBancos.h"
#include "cash/bancos/CdCCorrente.h"
#include "domain/caixa/DAOMovConta.h"
#include "frame/store/FuncoesRede.h"
#include "ServidoresTeste.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Esquema.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace zv::teste;

namespace {

// The message of the error `corpo` raises; empty when it raises none.
template <class F>
QString erroDe(F&& corpo)
{
    // Only zv::Erro is caught, so an exception of another type still escapes and fails the test.
    // An Erro with an empty message would look the same as no error, so callers compare the text
    // or test isEmpty().
    try {
        corpo();
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
    return {};
}

// Each test starts with two banks, 341 "ITAU" and 1 "BRASIL", and no account. Tests either call
// zv::caixa directly, with dados and carregada supplying the arguments, or drive the
// TFrmCdCCorrente screen, and then read the tables back with SQL.
class Contas : public TesteBancos {
protected:
    void SetUp() override
    {
        TesteBancos::SetUp();
        banco(341, QStringLiteral("ITAU"), QStringLiteral("123"));
        banco(1, QStringLiteral("BRASIL"));
        // An account and its person row share one code, taken after the highest person code. With
        // 40 as the highest here, the first account gets 41, which the screen test below expects
        // literally.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (40, 'CLIENTE')"));
    }
    TFrmCdCCorrente* abreContas() { return abre<TFrmCdCCorrente>("MiContas", 16); }
    // The account as a screen loads it: as stored now.
    zv::caixa::CopiaConta carregada(int cdConta)
    {
        // Both halves of the copy are filled from the same stored row, so it stands for a screen
        // on which nothing was edited yet. A missing account records a test failure and yields
        // default data, instead of reading an empty optional.
        const auto c = TDAOConta::conta(db(), cdConta);
        EXPECT_TRUE(c.has_value());
        return {c.value_or(zv::caixa::DadosConta{}), c.value_or(zv::caixa::DadosConta{})};
    }

    // Fills an account whose name follows its number: "12" gives "CONTA 12", which later checks
    // rely on. cdConta is not set here, so a test that changes an account must assign the code
    // itself before calling alteraConta.
    static zv::caixa::DadosConta dados(int banco, const QString& numero, int agencia = 501)
    {
        zv::caixa::DadosConta d;
        d.cdBanco = banco;
        d.nrConta = numero;
        d.nrAgencia = QString::number(agencia);
        d.dsTipo = QStringLiteral("CC");
        d.nmConta = QStringLiteral("CONTA ") + numero;
        d.dsUF = QStringLiteral("SP");
        d.dsCidade = QStringLiteral("SAO PAULO");
        d.CNPJ = QStringLiteral("12345678000199");
        return d;
    }
    void movimento(const QString& nrConta, const char* tipo, const char* valor)
    {
        // The movement is inserted inside a transaction and confirmed before the helper returns,
        // so it is already stored when the test goes on to change or delete the account.
        zv::db::Transacao t(db());
        TDAOMovConta::insere(db(), {nrConta, QDate(2026, 3, 16), QString::fromLatin1(tipo), zv::Currency::deTexto(QString::fromLatin1(valor)),
                                    {}, QStringLiteral("TRANSFERENCIA"), {}, 0});
        t.confirma();
    }
    static void escolhe(QComboBox* lista, const QString& texto)
    {
        // findText gives -1 for an absent text, and setting that index clears the selection, which
        // the assertion then reports. A fatal assertion leaves only this helper, which has to
        // return void for it to compile; the calling test carries on.
        lista->setCurrentIndex(lista->findText(texto));
        ASSERT_GE(lista->currentIndex(), 0) << texto.toStdString();
    }
};

TEST_F(Contas, NovaContaPelaTelaCriaAPessoaComCodigoNovoEDataDoServidor)
{
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de contas bancárias"));
    // Every bank plus the safe, by name.
    EXPECT_EQ(textos(t->cbxBanco->model(), 0), (QStringList{"1 | BRASIL", "200 | COFRE", "341 | ITAU"}));
    novo(t);
    EXPECT_TRUE(t->ChkAtiva->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), t->cbxBanco);
    escolhe(t->cbxBanco, QStringLiteral("341 | ITAU"));
    digita(t->EdtConta, QStringLiteral("4455"));
    digita(t->EdtAgencia, QStringLiteral("05x01"));
    // The letter typed in the middle is dropped while the leading zero stays in the box. The
    // stored agency is a number, so the same "0501" comes back as 501 in the row checked below.
    EXPECT_EQ(t->EdtAgencia->text(), QStringLiteral("0501"));
    digita(t->EdtTipo, QStringLiteral("CC"));
    digita(t->EdtNome, QStringLiteral("Conta movimento"));
    digita(t->EdtEndereco, QStringLiteral("RUA A"));
    digita(t->EdtNumero, QStringLiteral("10"));
    t->EdtCEP->setText(QStringLiteral("01310100"));
    digita(t->EdtEmail, QStringLiteral("Banco@Loja.com"));
    t->EdtCNPJ->setText(QStringLiteral("12345678000199"));
    // State and city are required, inside the address frame too.
    botao(t, "BtnMdSalvar")->click();
    processa();
    // Only the start of the message is compared, so whatever follows this sentence is not checked
    // here.
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    escolhe(t->CbxEstado, QStringLiteral("SP"));
    processa();
    // The city is typed as free text rather than picked from the list, and the row read below
    // holds it exactly as typed.
    t->CbxCidade->setEditText(QStringLiteral("CIDADE NOVA"));
    foto(t->window(), QStringLiteral("contas-nova.png"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(cdConta AS VARCHAR(10)) || '|' || CAST(cdBanco AS VARCHAR(5)) || '|' || nrConta || '|' "
                                    "|| CAST(nrAgencia AS VARCHAR(10)) || '|' || dsCEP || '|' || CNPJ || '|' || dsEmail || '|' || "
                                    "dsUF || '|' || dsCidade FROM Conta")),
              QStringList{QStringLiteral("41|341|4455|501|01310100|12345678000199|banco@loja.com|SP|CIDADE NOVA")});
    // The person row carries the bank's name, "ITAU", and not the account name "Conta movimento"
    // typed on the screen.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nmPessoa || '|' || Ser || '|' || Existir || '|' || dsAtivo || '|' || dsUsuario "
                                    "FROM Pessoa WHERE cdPessoa = 41")),
              QStringList{QStringLiteral("ITAU|9|J|S|3")});
    // Only the day is compared, since the time moves on between the save and this check. The
    // reference is the database server's clock, not the clock of the machine running the test.
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 41"))).date(),
              zv::db::Relogio::agoraServidor(db()).date());
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Cadastro de conta bancária|4455|1|7")});
    // The bank filter offers only the banks with accounts.
    escolhe(t->CmbConsulta, QStringLiteral("Banco"));
    // Changing the index by code does not emit the combo's activated signal as a user's pick does,
    // so the handler is called directly.
    t->CmbConsultaClick();
    // BRASIL and COFRE were offered for the new account but have no account of their own, so they
    // are missing from this list.
    EXPECT_EQ(textos(t->cbxBancoConsulta->model(), 0), QStringList{"341 | ITAU"});
    EXPECT_EQ(textos(t->ADOQryConsulta, 0), QStringList{"4455"});
}

// A new store's first account: the database as the program's start leaves it holds the banks'
// list, so the account takes its bank from the list; a bank the store removes stays removed at the
// next start.
TEST_F(Contas, PrimeiraContaDeUmaLojaNovaComBancoDaListaEntregue)
{
    // The whole table has to be emptied, including the banks SetUp added, for aplicaEsquema to
    // fill in the list. The end of this test shows the other case: with only bank 341 removed, the
    // same call does not bring it back.
    sql(QStringLiteral("DELETE FROM Banco"));
    zv::db::aplicaEsquema(db());
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    const QStringList bancos = textos(t->cbxBanco->model(), 0);
    // A lower bound rather than an exact count, so the list can gain or lose a few banks. The
    // names checked next go through fromUtf8 because one of them holds an accented letter.
    EXPECT_GT(bancos.size(), 100);
    for (const char* b : {"1 | BCO DO BRASIL S.A.", "237 | BCO BRADESCO S.A.", "341 | ITAÚ UNIBANCO S.A."})
        EXPECT_TRUE(bancos.contains(QString::fromUtf8(b))) << b;
    novo(t);
    escolhe(t->cbxBanco, QStringLiteral("1 | BCO DO BRASIL S.A."));
    digita(t->EdtConta, QStringLiteral("7788"));
    digita(t->EdtAgencia, QStringLiteral("0501"));
    digita(t->EdtTipo, QStringLiteral("CC"));
    digita(t->EdtNome, QStringLiteral("Conta movimento"));
    digita(t->EdtEndereco, QStringLiteral("RUA A"));
    digita(t->EdtNumero, QStringLiteral("10"));
    t->EdtCNPJ->setText(QStringLiteral("12345678000199"));
    escolhe(t->CbxEstado, QStringLiteral("SP"));
    // The next step picks the city from the list, and escolhe fails on a text the list lacks.
    // Pending events therefore run after the state is chosen and before the city is looked up.
    processa();
    escolhe(t->CbxCidade, QStringLiteral("SÃO PAULO"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!")) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(cdBanco AS VARCHAR(5)) || '|' || nrConta FROM Conta")), QStringList{QStringLiteral("1|7788")});

    // Bank 341 has no account here, since the one just saved belongs to bank 1, so the row can be
    // deleted directly.
    sql(QStringLiteral("DELETE FROM Banco WHERE cdBanco = 341"));
    zv::db::aplicaEsquema(db());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Banco WHERE cdBanco = 341")).toInt(), 0);
}

TEST_F(Contas, NumeroDeOutraContaERecusadoNaInclusaoENaAlteracao)
{
    // "12" is the beginning of "123", so accepting the second account shows that numbers are
    // compared whole and not by prefix.
    const int a = zv::caixa::incluiConta(db(), dados(341, QStringLiteral("12")), QStringLiteral("ITAU"));
    const int b = zv::caixa::incluiConta(db(), dados(341, QStringLiteral("123")), QStringLiteral("ITAU"));
    // Codes are handed out in sequence, one per account and person pair. The later check on
    // MAX(cdPessoa) depends on this: a refused insert that left a person row behind would raise
    // the maximum above b.
    EXPECT_EQ(b, a + 1);
    // A's number under another bank: refused, nothing written (no person row either).
    EXPECT_EQ(erroDe([&] { zv::caixa::incluiConta(db(), dados(1, QStringLiteral("12")), QStringLiteral("BRASIL")); }),
              zv::caixa::avisoNumeroEmUso(QStringLiteral("12")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Conta")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(cdPessoa) FROM Pessoa")).toInt(), b);
    // B taking A's number is refused too; keeping its own number is not.
    zv::caixa::DadosConta mudada = dados(341, QStringLiteral("12"));
    // The code is what identifies the account being changed, because the number itself may be what
    // changes.
    mudada.cdConta = b;
    // carregada reads the row again at this moment, so the copy matches what is stored and the
    // refusal can only come from the number being taken.
    EXPECT_FALSE(erroDe([&] { zv::caixa::alteraConta(db(), carregada(mudada.cdConta), mudada, QStringLiteral("ITAU")); }).isEmpty());
    mudada.nrConta = QStringLiteral("123");
    mudada.nmConta = QStringLiteral("NOVO NOME");
    // The account's own stored number must not count as a duplicate. The call passes with "123"
    // unchanged, and the new name is written.
    EXPECT_TRUE(erroDe([&] { zv::caixa::alteraConta(db(), carregada(mudada.cdConta), mudada, QStringLiteral("ITAU")); }).isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrConta || '|' || nmConta FROM Conta ORDER BY cdConta")),
              (QStringList{"12|CONTA 12", "123|NOVO NOME"}));
}

TEST_F(Contas, TerceiraContaComONumeroDeAPelaTelaMostraOMotivo)
{
    // The number holds a letter, so account numbers have to be compared as text, not as integers.
    zv::caixa::incluiConta(db(), dados(341, QStringLiteral("A1")), QStringLiteral("ITAU"));
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    novo(t);
    escolhe(t->cbxBanco, QStringLiteral("1 | BRASIL"));
    // Naming std::pair in the first entry fixes the element type of the whole list, which lets the
    // other entries be bare braces. All the fields must therefore be pointers of the same type.
    for (auto [campo, texto] : {std::pair{t->EdtConta, "A1"}, {t->EdtAgencia, "77"}, {t->EdtTipo, "CC"}, {t->EdtNome, "OUTRA"},
                                {t->EdtEndereco, "RUA B"}, {t->EdtNumero, "1"}})
        digita(campo, QString::fromLatin1(texto));
    escolhe(t->CbxEstado, QStringLiteral("SP"));
    t->CbxCidade->setEditText(QStringLiteral("X"));
    t->EdtCNPJ->setText(QStringLiteral("11222333000181"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    // The screen puts its own sentence first and the reason raised by incluiConta after a carriage
    // return, so the user sees why the number was refused.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possível incluir esta conta.\r") + zv::caixa::avisoNumeroEmUso(QStringLiteral("A1")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Conta")).toInt(), 1);
    // After the refused insert the screen is browsing again; it does not stay in insert mode with
    // the typed data.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

// The e-mail and phone boxes take no more than their columns store (50), however much is typed,
// and what is stored is what the box shows. A longer text that reaches the save another way is
// refused naming its field, on a new account and on a change, and nothing is written.
TEST_F(Contas, EmailETelefoneNoTamanhoDaColunaERecusadosMaioresNaGravacao)
{
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    novo(t);
    escolhe(t->cbxBanco, QStringLiteral("341 | ITAU"));
    for (auto [campo, texto] : {std::pair{t->EdtConta, "4455"}, {t->EdtAgencia, "501"}, {t->EdtTipo, "CC"}, {t->EdtNome, "CONTA"},
                                {t->EdtEndereco, "RUA A"}, {t->EdtNumero, "10"}})
        digita(campo, QString::fromLatin1(texto));
    escolhe(t->CbxEstado, QStringLiteral("SP"));
    t->CbxCidade->setEditText(QStringLiteral("X"));
    t->EdtCNPJ->setText(QStringLiteral("11222333000181"));
    // The length is 36 + 16 + 9 = 61 characters. Cutting at 50 keeps the 36 leading characters and
    // 14 of the x's, so the cut falls inside the run and the end of the address is lost.
    const QString email = QStringLiteral("financeiro.contas.a.pagar.e.receber.") + QString(16, QLatin1Char('x')) + QStringLiteral("@loja.com");
    const QString telefone = QStringLiteral("(11) 3333-4444 / (11) 95555-6666 / (11) 97777-8888 r. 12");
    ASSERT_EQ(email.size(), 61);
    // Guards the test data: with a text of 50 characters or fewer, left(50) would return it whole
    // and the limit would not be exercised.
    ASSERT_GT(telefone.size(), 50);
    digita(t->EdtEmail, email);
    digita(t->EdtTelefone, telefone);
    EXPECT_EQ(t->EdtEmail->text(), email.left(50));
    EXPECT_EQ(t->EdtTelefone->text(), telefone.left(50));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsEmail || '|' || dsTelefone FROM Conta")),
              QStringList{t->EdtEmail->text() + QLatin1Char('|') + t->EdtTelefone->text()});

    // Pairs a field's label, as the refusal message prints it, with a function that sets that
    // field. poe is a plain function pointer, so its lambdas cannot capture anything.
    struct Caso {
        const char* rotulo;
        void (*poe)(zv::caixa::DadosConta&, const QString&);
    };
    const Caso casos[] = {
        {"Email", [](zv::caixa::DadosConta& d, const QString& s) { d.dsEmail = s; }},
        {"Telefone", [](zv::caixa::DadosConta& d, const QString& s) { d.dsTelefone = s; }},
    };
    // The account saved through the screen just above is the only one in the table, so the query
    // needs no condition.
    const int existente = um(QStringLiteral("SELECT cdConta FROM Conta")).toInt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // 51 is one character above the limit, the smallest length that must be refused. The label
        // is used both in the failure trace and as the field name in the expected message.
        const QString recusa = QStringLiteral("O texto de \"%1\" tem 51 caracteres; o máximo é 50.").arg(QLatin1String(c.rotulo));
        // Number 900 is free and bank 1 exists, which leaves the length of the text as the one
        // reason to refuse the insert.
        zv::caixa::DadosConta nova = dados(1, QStringLiteral("900"));
        c.poe(nova, QString(51, QLatin1Char('a')));
        EXPECT_EQ(erroDe([&] { zv::caixa::incluiConta(db(), nova, QStringLiteral("BRASIL")); }), recusa);
        // The change keeps the account's own number, so the number check passes and the refusal
        // again comes from the long text alone.
        zv::caixa::DadosConta mudada = dados(341, QStringLiteral("4455"));
        mudada.cdConta = existente;
        c.poe(mudada, QString(51, QLatin1Char('a')));
        EXPECT_EQ(erroDe([&] { zv::caixa::alteraConta(db(), carregada(mudada.cdConta), mudada, QStringLiteral("ITAU")); }), recusa);
    }
    // Four refused calls later, the table still holds one row with the texts the screen saved:
    // neither number 900 nor the name "CONTA 4455" from dados was written with a part of the data.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrConta || '|' || dsEmail || '|' || dsTelefone FROM Conta")),
              QStringList{QStringLiteral("4455|") + t->EdtEmail->text() + QLatin1Char('|') + t->EdtTelefone->text()});
    // Counts the person rows that accounts create. Person 40 from SetUp was inserted without Ser
    // and is not counted, so 1 means that the refused inserts left no person behind.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = '9'")).toInt(), 1);
}

TEST_F(Contas, NovoNumeroLevaChequesEMovimentosEORenomeiaAPessoa)
{
    // "555" is the beginning of "5550", the other account's number. An update that matched by
    // prefix would also carry the second account's movement along.
    const int a = zv::caixa::incluiConta(db(), dados(341, QStringLiteral("555"), 501), QStringLiteral("ITAU"));
    zv::caixa::incluiConta(db(), dados(1, QStringLiteral("5550"), 501), QStringLiteral("BRASIL"));
    movimento(QStringLiteral("555"), "D", "1000");
    movimento(QStringLiteral("5550"), "C", "1000");
    // The company's cheque on the account, a customer's cheque of another bank with the same number.
    sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdBanco, dsAgencia, nrConta, dsCheque) VALUES "
                       "(1, 341, '501', '555', '000001'), (2, 237, '501', '555', '000002')"));

    // Bank, number and agency all change at once: 341, 555 and 501 become 1, 556 and 502.
    // Dependent rows must therefore be found by the old values, which come from the loaded copy or
    // the stored row, and not by those in d.
    zv::caixa::DadosConta d = dados(1, QStringLiteral("556"), 502);
    d.cdConta = a;
    zv::caixa::alteraConta(db(), carregada(a), d, QStringLiteral("BRASIL"));
    // The movement of 555 now names 556, while the one of 5550 keeps its number.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrConta || '|' || dstipo FROM MovConta ORDER BY cdlancto")),
              (QStringList{"556|D", "5550|C"}));
    // The cheque of bank 341 takes both the new number and the new agency. The cheque of bank 237
    // has the same agency and number but stays as it was, so the bank is part of the match.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrConta || '|' || dsAgencia FROM Cheque ORDER BY nrCodigo")),
              (QStringList{"556|502", "555|501"}));
    // The person row follows the bank: the account moved from ITAU to BRASIL, and its person is
    // renamed accordingly.
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", a}}).toString(), QStringLiteral("BRASIL"));
    EXPECT_EQ(eventos().last(), QStringLiteral("Alteração de conta bancária|556|1|7"));
}

TEST_F(Contas, ExclusaoPeloCodigoRecusadaComMovimentosOuCheques)
{
    // Two banks' accounts: deleting one leaves the other whatever their numbers.
    const int comMovimento = zv::caixa::incluiConta(db(), dados(341, QStringLiteral("100")), QStringLiteral("ITAU"));
    const int comCheque = zv::caixa::incluiConta(db(), dados(341, QStringLiteral("200")), QStringLiteral("ITAU"));
    const int livre = zv::caixa::incluiConta(db(), dados(1, QStringLiteral("300")), QStringLiteral("BRASIL"));
    // Account 100 gets only a movement and account 200 only a cheque, so each of the two reasons
    // to refuse a delete is tested without the other.
    movimento(QStringLiteral("100"), "C", "50");
    sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdBanco, dsAgencia, nrConta, dsCheque) VALUES (1, 341, '501', '200', '9')"));
    // An account in use is reported through the returned value, not by raising an Erro, so the
    // caller has to look at the result.
    EXPECT_EQ(zv::caixa::excluiConta(db(), comMovimento, QStringLiteral("a conta 100")), zv::caixa::Exclusao::EmUso);
    EXPECT_EQ(zv::caixa::excluiConta(db(), comCheque, QStringLiteral("a conta 200")), zv::caixa::Exclusao::EmUso);

    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    foto(t->window(), QStringLiteral("contas-lista.png"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdConta"), livre));
    t->DBGrid1DblClick();
    processa();
    // The answer is set before the click because the confirmation is asked while the click is
    // being handled.
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Conta excluída com sucesso!"));
    // The same steps on an account with a movement: the user confirms, but the delete is still
    // refused and the screen says so.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdConta"), comMovimento));
    t->DBGrid1DblClick();
    processa();
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possível excluir essa conta!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrConta FROM Conta ORDER BY nrConta")), (QStringList{"100", "200"}));
    // The account's person row stays.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :c"), {{"c", livre}}).toInt(), 1);
}

// Another station renames the account shown and marks it inactive before "Excluir": the delete is
// refused naming it, the account stays.
TEST_F(Contas, ExclusaoDeContaAlteradaEmOutraEstacaoRecusada)
{
    const int conta = zv::caixa::incluiConta(db(), dados(1, QStringLiteral("4455")), QStringLiteral("BRASIL"));
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdConta"), conta));
    t->DBGrid1DblClick();
    processa();
    // The update has to come after the account is opened on the screen, so that the copy the
    // screen holds is older than the stored row. It runs on a second connection, as another
    // station's would.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Conta SET nmConta = 'CONTA SALARIOS', ativo = 0 WHERE cdConta = :c"),
                    {{"c", conta}});
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("Nada foi excluído!"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Conta WHERE cdConta = :c"), {{"c", conta}}).toInt(), 1);
}

TEST_F(Contas, CEPPreencheOEnderecoSoEmEdicaoEConectado)
{
    ServidorHttp servidor;
    servidor.resposta = [](const ServidorHttp::Pedido& p) {
        // The reply is URL-encoded in Latin-1: %E3 is "ã" and "+" is a space, so the city reads
        // "São Paulo". Decoding it as UTF-8 would not give the name the city check below expects.
        if (p.alvo.contains("cep=13010000"))
            return ServidorHttp::Resposta{200, "resultado=1&resultado_txt=sucesso&uf=SP&cidade=S%E3o+Paulo&bairro=Centro"
                                               "&tipo_logradouro=Rua&logradouro=Direita", {}};
        return ServidorHttp::Resposta{200, "resultado=0&resultado_txt=erro", {}};
    };
    // The screen takes the service's address from the configuration row, so pointing that row at
    // the local server keeps the lookup inside the test. The port is known only once inicia() has
    // started the server.
    sql(QStringLiteral("UPDATE Configuracao SET dsUrlCEP = :u"), {{"u", QStringLiteral("http://127.0.0.1:%1").arg(servidor.inicia())}});
    // The city is inserted only when the table lacks it, so the test works with or without a
    // municipality list already loaded. Its code is then read back instead of being assumed to be
    // the one inserted.
    if (um(QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE dsUF = 'SP' AND dsMunicipio = 'SÃO PAULO'")).toInt() == 0)
        sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'SÃO PAULO', 'SP')"));
    const QString codigo = um(QStringLiteral("SELECT MIN(cdMunicipio) FROM Municipio WHERE dsUF = 'SP' AND dsMunicipio = 'SÃO PAULO'")).toString();
    InternetConectada() = true;
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);

    // Browsing: the button does nothing.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    t->EdtCEP->setText(QStringLiteral("13010000"));
    t->SpdBtnCEPClick();
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    novo(t);
    t->EdtCEP->setText(QStringLiteral("13010000"));
    clica(t->SpdBtnCEP);
    processa();
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    // The comparison ignores letter case here, while the district and street below must already be
    // in capitals.
    EXPECT_EQ(t->CbxCidade->currentText().toUpper(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), codigo);
    EXPECT_EQ(t->EdtBairro->text(), QStringLiteral("CENTRO"));
    // The street box joins two fields of the reply, the type "Rua" and the name "Direita", in
    // capitals.
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA DIREITA"));

    // A code the service does not know: the message, the address as it was.
    t->EdtCEP->setText(QStringLiteral("99999999"));
    clica(t->SpdBtnCEP);
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("CEP não encontrado."));
    EXPECT_EQ(t->EdtBairro->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(QApplication::focusWidget(), t->EdtCEP);

    // Offline: nothing is asked.
    InternetConectada() = false;
    // The server has already recorded the earlier lookups, so the check compares against the count
    // at this point and not against zero.
    const auto antes = servidor.pedidos().size();
    clica(t->SpdBtnCEP);
    processa();
    EXPECT_EQ(servidor.pedidos().size(), antes);
    // The connected flag is changed through a reference and is not a member of the fixture, so it
    // is set back to connected before the test ends.
    InternetConectada() = true;
}

} // namespace

// An account saved from the copy its screen loaded: another station's change of another field stays,
// its change of the field the user changed refuses the save, nothing written.
TEST_F(Contas, AlteracaoGuardaOQueOutraEstacaoFez)
{
    // dados leaves street and number empty. They are filled here because this account is later
    // saved through the screen, which checks for required fields.
    zv::caixa::DadosConta d = dados(341, QStringLiteral("4455"));
    d.nmLogradouro = QStringLiteral("RUA A");
    d.nrNumero = QStringLiteral("10");
    const int cd = zv::caixa::incluiConta(db(), d, QStringLiteral("ITAU"));
    // COALESCE turns a missing telephone into an empty text; without it, joining a null would make
    // the whole result null.
    const auto guardado = [&] {
        return um(QStringLiteral("SELECT nmConta || '|' || COALESCE(dsTelefone, '') FROM Conta WHERE cdConta = :c"), {{"c", cd}})
            .toString();
    };
    // Runs a command on the second connection. The account's code is bound to :c, so each command
    // passed in has to contain that parameter.
    const auto outra = [&](const char* comando) {
        zv::db::executa(outraEstacao(), QString::fromUtf8(comando), {{"c", cd}});
    };
    TFrmCdCCorrente* t = abreContas();
    ASSERT_NE(t, nullptr);
    abreComMouse(t, QStringLiteral("cdConta"), cd);
    botao(t, "BtnMdAlterar")->click();
    processa();
    substitui(t->EdtNome, QStringLiteral("CONTA MOVIMENTO"));
    // The other station writes after the screen loaded its copy and before the save. The user
    // changed only the name, so writing every field from the screen would erase this telephone.
    outra("UPDATE Conta SET dsTelefone = '7932221111' WHERE cdConta = :c");
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(guardado(), QStringLiteral("CONTA MOVIMENTO|7932221111"));

    // Opening the account again gives the screen a fresh copy with the name saved above. The
    // second round then conflicts on the name alone.
    abreComMouse(t, QStringLiteral("cdConta"), cd);
    botao(t, "BtnMdAlterar")->click();
    processa();
    substitui(t->EdtNome, QStringLiteral("CONTA PAGAMENTOS"));
    outra("UPDATE Conta SET nmConta = 'CONTA SALARIOS' WHERE cdConta = :c");
    // Clears the messages of the first round, because the whole list is compared next and must
    // hold only what this save shows.
    mensagens().limpa();
    botao(t, "BtnMdSalvar")->click();
    processa();
    // The refusal names the account as the screen loaded it, "CONTA MOVIMENTO", and neither the
    // name the user typed nor the one the other station stored.
    EXPECT_EQ(mensagens().textos(),
              QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a conta 4455 - CONTA MOVIMENTO"))});
    EXPECT_EQ(guardado(), QStringLiteral("CONTA SALARIOS|7932221111"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}
