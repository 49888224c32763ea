// The supplier save and delete without the screen (checks, insert, change, delete with their
// refusals) and the supplier evaluation (classification, save and its refusal, the two pages), on
// both engines.
#include "TestePessoas.h"
#include "CopiaDaTela.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/Consulta.h"
#include "people/fornecedores/AvaliacaoFornecedor.h"
#include "people/fornecedores/GravacaoFornecedor.h"
#include "frame/session/EstadoLogin.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using namespace zv::cadastros;
using namespace zv::cadastros::fornecedores;

namespace {

using Linhas = LinhasTexto;

using TipoRespostaFornecedor = TRespostaFornecedor::Tipo;

// A second CNPJ whose check digits are right, different from CnpjValido. Tests use it when a
// supplier has to change document or when a new one must not collide with the first; its
// digits-only form, 11444777000161, is also inserted by hand for a customer.
constexpr const char* OutroCnpj = "11.444.777/0001-61";

// Shared base of the save and evaluation tests. The builders return plain data that a test alters
// before calling inclui, altera or exclui. The helpers below are public because the delete cases
// call them through a GravacaoFornecedor reference from inside a derived test class, which C++
// would refuse for protected members.
class GravacaoFornecedor : public TesteGravacaoPessoa {
protected:
    // The name set here is the second half of the "7 compras" stamp the tests expect in dsUsuario.
    // The 7 is the user code that the event rows and the error log line also carry.
    void SetUp() override
    {
        TesteGravacaoPessoa::SetUp();
        EstadoLogin().nmUsuario = QStringLiteral("compras");
    }

public:
    using TesteBanco::mensagens;

    // A new legal supplier as the data page gives it, every check passing.
    static TDadosGravacaoFornecedor juridico()
    {
        // Several values are typed on purpose in a form that differs from the stored one, so that
        // the tests can see the conversion. novo is not touched, so the result is a create until
        // gravado clears the flag.
        TDadosGravacaoFornecedor d;
        d.pessoa.nmPessoa = QStringLiteral("Distribuidora Sul");
        d.pessoa.Existir = QStringLiteral("J");
        d.pessoa.dtCadastro = QDate(2026, 3, 10);
        d.pessoa.dsEmail = QStringLiteral("Vendas@Sul.com.br");
        d.pessoa.dsEmailNFe = QStringLiteral("NFE@sul.com.br");
        // Numbers use the decimal comma, as on the screen: "2,50" is expected in the column as
        // 2.5, and the discount "5,5" as 5.5.
        d.pessoa.vlComissao = QStringLiteral("2,50");
        d.juridica.CGC = QString::fromLatin1(CnpjValido);
        // The blanks around the number must not reach P_Juridica, where 110042490114 is expected.
        d.juridica.dsInscricaoEstadual = QStringLiteral(" 110042490114 ");
        d.juridica.nmRazao = QStringLiteral("Distribuidora Sul Ltda");
        // The postal code carries its mask: "13.010-000" is stored as 13010000. The municipality
        // code goes with the city and is dropped by verifica when the city was not chosen from the
        // list.
        d.endereco = {QStringLiteral("Av. do Porto"), QStringLiteral("900"), QStringLiteral("Galpão 3"),
                      QStringLiteral("13.010-000"), QStringLiteral("Centro"), QStringLiteral("Campinas"),
                      QStringLiteral("3509502"), QStringLiteral("SP")};
        // Without this flag verifica answers "Selecione a cidade novamente", even though the city
        // text is filled in.
        d.cidadeSelecionada = true;
        d.telefone = {QStringLiteral("(19) 3232-1000"), QStringLiteral("21"), QStringLiteral("Comercial")};
        d.fabricante = true;
        d.nrIR = QStringLiteral("7");
        d.nrTR = QStringLiteral("3");
        // A freight type of 1 is stored as it stands; the tests use -1 for none chosen, and that
        // value is stored too.
        d.tipoFrete = 1;
        d.descontoPFisica = QStringLiteral("5,5");
        d.descontoPJuridica = QStringLiteral("3");
        d.dsFormaPagamento = QStringLiteral("28/35/42 dias");
        return d;
    }
    static TDadosGravacaoFornecedor fisico()
    {
        // Starts from the legal supplier so that address, phone and terms stay the same. The legal
        // part is then emptied, which leaves the CPF as the only document.
        TDadosGravacaoFornecedor d = juridico();
        d.pessoa.nmPessoa = QStringLiteral("Sítio Boa Esperança");
        d.pessoa.Existir = QStringLiteral("F");
        d.juridica = {};
        d.fisica.dsCpf = QString::fromLatin1(CpfValido);
        // What an empty date mask leaves in the field. The save must read it as no date, which
        // ends as 01/01/1900 in P_Fisica.
        d.fisica.dtNascimento = QStringLiteral("  /  /    ");
        d.fabricante = false;
        return d;
    }
    // Saves a new supplier and turns the record into the one the screen holds at Change.
    TDadosGravacaoFornecedor gravado(TDadosGravacaoFornecedor d)
    {
        // inclui writes the code it gave into d.cdPessoa, so the returned copy already points at
        // the stored row. The check below is an EXPECT because an ASSERT can only be used in a
        // function that returns void.
        const TRespostaFornecedor r = fornecedores::inclui(d);
        EXPECT_TRUE(r.ok()) << r.mensagem.toStdString();
        d.novo = false;
        // The document and the state as stored are kept beside the editable ones. verificaSped
        // compares against them, and restauraCnpj puts this CNPJ back, so both must be taken
        // before a test edits d.
        d.cnpjAntes = d.juridica.CGC;
        d.ufCarregada = d.endereco.dsUf;
        // Snapshot of the values tracked for the EFD. altera records in PESSOA_ALT_SPED the old
        // content of those that differ from it, so a test that saves twice must take it again in
        // between.
        d.antes = d.valoresSped();
        return d;
    }
    // cdPessoa is the product's supplier and cdPessoa_1 its maker. A null QVariant leaves that
    // role empty, which lets a test bind a person to a product in one role only.
    void produto(int cd, const QVariant& fornecedor, const QVariant& fabricante)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdPessoa, cdPessoa_1) VALUES (:p, 'Arroz', :f, :m)"),
            {{"p", cd}, {"f", fornecedor}, {"m", fabricante}});
    }
};

// Runs the create in the order of the screen: checks, duplicate question, insert. It then reads
// back each table the save touches.
TEST_F(GravacaoFornecedor, UmFornecedorNovoEGravadoInteiroNumaSoTransacao)
{
    // A customer shares the Pessoa table and its code sequence. With 30 as the highest code, the
    // new supplier must get 31 although the form still holds 5.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (30, 'Um cliente', 'C')"));
    TDadosGravacaoFornecedor d = juridico();
    d.cdPessoa = 5; // proposed on New, long ago
    ASSERT_TRUE(verifica(d).ok());
    ASSERT_FALSE(perguntaDuplicidade(d));

    const TRespostaFornecedor r = inclui(d);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(d.cdPessoa, 31) << "the code given is the largest of every person plus one";

    // Ser is F for a supplier, where the customer above has C, and Existir J marks the legal
    // person. The last column is 0 because naoContribuinte was not set; the change test sets it
    // and expects 1.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nmPessoa, Ser, Existir, dsAtivo, dsEmail, dsEmailNFe, dsUsuario, vlComissao, "
                                    "dsIndIEDest FROM Pessoa WHERE cdPessoa = 31")),
              Linhas{QStringLiteral("Distribuidora Sul|F|J|S|vendas@sul.com.br|nfe@sul.com.br|7 compras|2.5|0")});
    EXPECT_EQ(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 31")).toDate(), QDate(2026, 3, 10));
    // The change date is not part of the form data: it is the day the tests run under, 16/03/2026,
    // while dtCadastro keeps the date typed in the form.
    EXPECT_EQ(um(QStringLiteral("SELECT dtAlteracao FROM Pessoa WHERE cdPessoa = 31")).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CGC, dsInscricaoEstadual, nmRazao FROM P_Juridica WHERE cdPessoa = 31")),
              Linhas{QStringLiteral("11222333000181|110042490114|Distribuidora Sul Ltda")});
    // Existir decides which document table gets a row, so a legal supplier must leave P_Fisica
    // empty.
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), 31), 0);
    // The maker flag is S when the box is checked and NULL otherwise, as the next test shows. The
    // payment terms are free text and go in unchanged.
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsFlag, nrIR, nrTR, TipoFreteFornecedor, DescontoMaxPFisica, DescontoMaxPJuridica, "
                                    "dsFormaPagamento FROM Fornecedor WHERE cdPessoa = 31")),
              Linhas{QStringLiteral("S|7|3|1|5.5|3|28/35/42 dias")});
    // The address takes the person's own code as cdEndereco, hence 31 in the first column.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdEndereco, nmLogradouro, dsCep, dsCidade, cdMunicipio, dsUf, nrNumero "
                                    "FROM Endereco WHERE cdPessoa = 31")),
              Linhas{QStringLiteral("31|Av. do Porto|13010000|Campinas|3509502|SP|900")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT nmTelefone, dsRamal, dsTelefone FROM Telefone WHERE cdPessoa = 31")),
              Linhas{QStringLiteral("(19) 3232-1000|21|Comercial")});
    // One event row for the whole save, holding the description, the code of the supplier and, at
    // the end, the code of the user.
    EXPECT_EQ(eventos(), Linhas{QStringLiteral("Cadastro de fornecedor|31|1|7")});
}

// The Fornecedor columns a create and a change store from the fields as typed (a discount that is
// no number is refused before, AsVerificacoesAntesDaGravacao).
TEST_F(GravacaoFornecedor, OsPrazosEOsDescontosVaziosTemValorProprio)
{
    struct Caso {
        const char* nome;
        bool alteracao;
        std::function<void(TDadosGravacaoFornecedor&)> muda;
        QString fornecedor; // dsFlag (or "nulo")|nrIR|nrTR|TipoFreteFornecedor|DescontoMaxPFisica
    };
    // A typed zero is kept, but an empty or blank field gets a default, and the default for nrTR
    // depends on the operation: 1 on a create, 30 on a change. nrIR falls back to 15 in both. An
    // empty discount becomes 0.
    const QList<Caso> casos{
        {"novo com zeros", false, [](TDadosGravacaoFornecedor& d) { d.nrIR = d.nrTR = QStringLiteral("0"); }, QStringLiteral("S|0|0|1|5.5")},
        {"novo com prazos vazios", false, [](TDadosGravacaoFornecedor& d) { d.nrIR.clear(); d.nrTR = QStringLiteral(" "); },
         QStringLiteral("S|15|1|1|5.5")},
        {"alteração com prazos vazios", true, [](TDadosGravacaoFornecedor& d) { d.nrIR.clear(); d.nrTR.clear(); },
         QStringLiteral("S|15|30|1|5.5")},
        {"não fabricante, sem frete, desconto vazio", false,
         [](TDadosGravacaoFornecedor& d) { d.fabricante = false; d.tipoFrete = -1; d.descontoPFisica = QStringLiteral(" "); },
         QStringLiteral("nulo|7|3|-1|0")},
        {"deixa de ser fabricante sem produtos", true, [](TDadosGravacaoFornecedor& d) { d.fabricante = false; },
         QStringLiteral("nulo|7|3|1|5.5")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the change cases need a stored supplier first. Each turn adds one more supplier
        // with the same CNPJ, so the query below has to select by the code in d.
        TDadosGravacaoFornecedor d = c.alteracao ? gravado(juridico()) : juridico();
        c.muda(d);
        // Passes in the case that drops the maker flag because no product names this supplier as
        // its maker; otherwise the flag would be set back and the expected "nulo" would fail.
        ASSERT_TRUE(verificaFabricante(d).ok());
        // In these tests altera is called only after this load with the supplier's copia, as the
        // screen would do it. Keep that order when adding a change case.
        carregaComoATela<TDadosGravacaoFornecedor>(db(), d, fornecedores::copia);
        const TRespostaFornecedor r = c.alteracao ? altera(d) : inclui(d);
        ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
        // COALESCE turns a NULL flag into the word "nulo", so the comparison can tell NULL from an
        // empty string.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(dsFlag, 'nulo'), nrIR, nrTR, TipoFreteFornecedor, DescontoMaxPFisica "
                                        "FROM Fornecedor WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}),
                  Linhas{c.fornecedor});
    }
}

TEST_F(GravacaoFornecedor, ONascimentoNaoDigitadoFicaEm1900)
{
    // Both forms of an untyped date are covered, the blank mask and the empty string. 05/11/1970
    // proves that the day is read first: it must come back as 5 November, not 11 May.
    const struct {
        const char* digitado;
        QDate gravado;
    } casos[] = {{"  /  /    ", QDate(1900, 1, 1)}, {"", QDate(1900, 1, 1)}, {"16/03/2026", QDate(2026, 3, 16)},
                 {"05/11/1970", QDate(1970, 11, 5)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        TDadosGravacaoFornecedor d = fisico();
        d.fisica.dtNascimento = QString::fromLatin1(c.digitado);
        // Four suppliers with the same CPF are created in a row. That works because inclui does
        // not look for duplicates itself; the caller has to ask through perguntaDuplicidade first.
        ASSERT_TRUE(inclui(d).ok());
        EXPECT_EQ(um(QStringLiteral("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toDate(),
                  c.gravado);
        // The document is stored as digits only, whatever mask the field had.
        EXPECT_EQ(um(QStringLiteral("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(),
                  QStringLiteral("52998224725"));
    }
}

TEST_F(GravacaoFornecedor, UmaInclusaoQueFalhaNaoDeixaNadaEVaiParaOLogDeErros)
{
    // The database is made to refuse the insert into Fornecedor, one of several tables a create
    // fills. Rows written to the others must then be undone by the rollback.
    recusa(QStringLiteral("Fornecedor"), QStringLiteral("INSERT"));
    TDadosGravacaoFornecedor d = juridico();
    const TRespostaFornecedor r = inclui(d);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possivel salvar os dados!"));
    // Whole tables are counted, which works because this test inserts nothing else. LogEventos is
    // in the list because the event must disappear together with the data it describes.
    for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Telefone", "Fornecedor", "LogEventos"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;
    // The user gets only the general message; the log line has the user code, 7, and the name of
    // the operation that failed.
    EXPECT_TRUE(logErros().contains(QStringLiteral("| 7 | TFrmCdFornecedor.BtnMdSalvarClick |"))) << logErros().toStdString();
}

// The checks before the save: what each answers and which field it focuses.
TEST_F(GravacaoFornecedor, AsVerificacoesAntesDaGravacao)
{
    // One refusal per row: muda spoils a supplier that is otherwise valid, so the answer can only
    // come from that change.
    struct Caso {
        const char* nome;
        std::function<void(TDadosGravacaoFornecedor&)> muda;
        TipoRespostaFornecedor tipo;
        QString mensagem;
        QString campo;
        // Off unless a row names it, since only the company name check depends on this setting.
        bool sped = false;
    };
    const QString obrigatorios = QStringLiteral("Você não preencheu os campos obrigatórios!");
    const QString cnpj = QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!");
    const QString cpf = QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!");
    // Builds the change for a natural person with the given CPF. The inner lambda copies the
    // pointer, which stays valid because the callers pass string literals or the constant
    // CpfValido.
    const auto fisica = [](const char* numero) {
        return [numero](TDadosGravacaoFornecedor& d) {
            d.pessoa.Existir = QStringLiteral("F");
            d.fisica.dsCpf = QString::fromLatin1(numero);
        };
    };
    // A document is refused when its check digits are wrong (ending 82 instead of 81) or when it
    // is half typed, but an empty mask counts as left blank and passes. Only the document of the
    // chosen kind of person is checked. For numbers, "1O" with the letter O, "7,5" in a
    // whole-number box and "1.234,5" with a thousands point are refused, while blanks pass.
    const QList<Caso> casos{
        {"tudo certo", [](TDadosGravacaoFornecedor&) {}, TipoRespostaFornecedor::Ok, {}, {}},
        {"sem tipo de pessoa", [](TDadosGravacaoFornecedor& d) { d.pessoa.Existir.clear(); }, TipoRespostaFornecedor::Aviso,
         QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica! No caso de produtor rural selecione Física"),
         QStringLiteral("RgPessoaD")},
        {"CNPJ com dígito errado", [](TDadosGravacaoFornecedor& d) { d.juridica.CGC = QStringLiteral("11.222.333/0001-82"); },
         TipoRespostaFornecedor::Aviso, cnpj, QStringLiteral("MskCgc")},
        {"CNPJ digitado pela metade", [](TDadosGravacaoFornecedor& d) { d.juridica.CGC = QStringLiteral("11.222.333/0001-8 "); },
         TipoRespostaFornecedor::Aviso, cnpj, QStringLiteral("MskCgc")},
        {"CNPJ em branco", [](TDadosGravacaoFornecedor& d) { d.juridica.CGC = QStringLiteral("  .   .   /    -  "); }, TipoRespostaFornecedor::Ok, {}, {}},
        {"CPF com dígito errado", fisica("529.982.247-52"), TipoRespostaFornecedor::Aviso, cpf, QStringLiteral("MskCpf")},
        {"CPF válido", fisica(CpfValido), TipoRespostaFornecedor::Ok, {}, {}},
        {"CPF em branco", fisica("   .   .   -  "), TipoRespostaFornecedor::Ok, {}, {}},
        {"jurídica não olha o CPF", [](TDadosGravacaoFornecedor& d) { d.fisica.dsCpf = QStringLiteral("111"); }, TipoRespostaFornecedor::Ok, {}, {}},
        {"cidade não escolhida", [](TDadosGravacaoFornecedor& d) { d.cidadeSelecionada = false; }, TipoRespostaFornecedor::Erro,
         QStringLiteral("Selecione a cidade novamente"), QStringLiteral("CbxCidade")},
        {"sem nome", [](TDadosGravacaoFornecedor& d) { d.pessoa.nmPessoa = QStringLiteral("  "); }, TipoRespostaFornecedor::Aviso, obrigatorios,
         QStringLiteral("EdtNome")},
        {"sem estado", [](TDadosGravacaoFornecedor& d) { d.endereco.dsUf.clear(); }, TipoRespostaFornecedor::Aviso, obrigatorios, QStringLiteral("CbxEstado")},
        {"sem razão social, sem EFD", [](TDadosGravacaoFornecedor& d) { d.juridica.nmRazao.clear(); }, TipoRespostaFornecedor::Ok, {}, {}},
        {"sem razão social, com EFD", [](TDadosGravacaoFornecedor& d) { d.juridica.nmRazao.clear(); }, TipoRespostaFornecedor::Aviso, obrigatorios,
         QStringLiteral("EdtRazao"), true},
        {"física sem razão social, com EFD",
         [](TDadosGravacaoFornecedor& d) { d.pessoa.Existir = QStringLiteral("F"); d.juridica.nmRazao.clear(); }, TipoRespostaFornecedor::Ok, {}, {}, true},

        // A number that is not one is refused naming its box, never stored as 0 (nor cut).
        {"desconto com a letra O", [](TDadosGravacaoFornecedor& d) { d.descontoPFisica = QStringLiteral("1O,00"); },
         TipoRespostaFornecedor::Aviso, zv::mensagemNumeroInvalido(QStringLiteral("1O,00"), QStringLiteral("Desc P.Fis."), {2, false}),
         QStringLiteral("edtDescontoPFisica")},
        {"desconto com milhar", [](TDadosGravacaoFornecedor& d) { d.descontoPJuridica = QStringLiteral("1.234,5"); },
         TipoRespostaFornecedor::Aviso, zv::mensagemNumeroInvalido(QStringLiteral("1.234,5"), QStringLiteral("Desc P.Juri."), {2, false}),
         QStringLiteral("edtDescontoPJuridica")},
        {"comissão com letra", [](TDadosGravacaoFornecedor& d) { d.pessoa.vlComissao = QStringLiteral("12,5x"); },
         TipoRespostaFornecedor::Aviso, zv::mensagemNumeroInvalido(QStringLiteral("12,5x"), QStringLiteral("Comissão"), {2, false}),
         QStringLiteral("edtComissao")},
        {"dias colados", [](TDadosGravacaoFornecedor& d) { d.nrTR = QStringLiteral("1O"); }, TipoRespostaFornecedor::Aviso,
         QStringLiteral("O valor de \"Dias\" (1O) não é um número inteiro válido."), QStringLiteral("EdtDias")},
        {"intervalo de ressuprimento", [](TDadosGravacaoFornecedor& d) { d.nrIR = QStringLiteral("7,5"); }, TipoRespostaFornecedor::Aviso,
         QStringLiteral("O valor de \"I.R.\" (7,5) não é um número inteiro válido."), QStringLiteral("EdtIR")},
        {"números em branco", [](TDadosGravacaoFornecedor& d) { d.nrIR = d.nrTR = d.descontoPFisica = QStringLiteral(" "); },
         TipoRespostaFornecedor::Ok, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set in each turn, true or false, so that a row with EFD does not leak into the next one.
        EstadoLogin().geraSpedPisCofins = c.sped;
        TDadosGravacaoFornecedor d = juridico();
        c.muda(d);
        // The company name is required only when both conditions hold: the EFD setting is on and
        // the supplier is a legal person.
        EXPECT_EQ(exigeRazaoSocial(d), c.sped && d.ehJuridica());
        const TRespostaFornecedor r = verifica(d);
        EXPECT_EQ(r.tipo, c.tipo);
        // For the accepted rows the message and the field must be empty, not merely ignored.
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.campo, c.campo);
        // Only the masked document fields ask for their text to be selected along with the focus;
        // the others just receive the focus.
        EXPECT_EQ(r.selecionaCampo, c.campo.startsWith(QLatin1String("Msk")));
    }
    // verifica takes the data by reference and changes it, so the copy is examined after the call.
    // The answer itself is covered by the table above.
    TDadosGravacaoFornecedor semCidade = juridico();
    semCidade.cidadeSelecionada = false;
    verifica(semCidade);
    EXPECT_TRUE(semCidade.endereco.cdMunicipio.isEmpty()) << "a city not chosen loses its municipality code";
}

// A CNPJ held by another supplier only asks on create; on change it is refused, unless the
// installation is listed as exempt.
TEST_F(GravacaoFornecedor, ODocumentoRepetidoPerguntaNaInclusaoERecusaNaAlteracao)
{
    // Gets code 1, the first in an empty Pessoa table. The messages below quote that code and its
    // name.
    const TDadosGravacaoFornecedor primeiro = gravado(juridico());
    // A customer with the other CNPJ does not count: only suppliers are compared.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (50, 'Cliente X', 'C')"));
    sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (50, '11444777000161')"));

    EXPECT_FALSE(perguntaDuplicidade(primeiro)) << "the supplier's own code does not count";
    // Same CNPJ as the customer with code 50, and still no question.
    TDadosGravacaoFornecedor outroCnpj = juridico();
    outroCnpj.juridica.CGC = QString::fromLatin1(OutroCnpj);
    EXPECT_FALSE(perguntaDuplicidade(outroCnpj));

    TDadosGravacaoFornecedor segundo = juridico();
    segundo.pessoa.nmPessoa = QStringLiteral("Filial Sul");
    // The code in the form happens to equal that of the supplier holding the CNPJ. The search must
    // not skip code 1 as being the record itself, because this one is new and has no row yet.
    segundo.cdPessoa = 1; // proposed on New, since taken by the first one
    EXPECT_EQ(perguntaDuplicidade(segundo).value_or(QString()),
              QStringLiteral("Este CNPJ já está cadastrado com o\r\nFORNECEDOR --> 1 - Distribuidora Sul\r\n\r\n"
                             "CNPJs ou CPFs iguais podem gerar duplicidade de cadastro.\r\n\r\n"
                             "Deseja salvar mesmo correndo risco futuro?"));
    EXPECT_TRUE(recusaDuplicidade(segundo).ok()) << "a create is never refused";
    // Yes: the second supplier is created with the same CNPJ; its change is then refused.
    TDadosGravacaoFornecedor segundoGravado = gravado(segundo);
    // The highest code is the customer's 50, so the second supplier gets 51 and not the proposed
    // 1.
    ASSERT_EQ(segundoGravado.cdPessoa, 51);
    // Within this test the name hides the fixture's recusa method, so a refusal by the database
    // cannot be set up below this line without qualifying the call.
    const TRespostaFornecedor recusa = recusaDuplicidade(segundoGravado);
    EXPECT_EQ(recusa.tipo, TipoRespostaFornecedor::Recusa);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("Este CNPJ já está cadastrado com o FORNECEDOR --> 1 - Distribuidora Sul"));
    EXPECT_EQ(recusa.campo, QStringLiteral("EdtNome"));

    // The listed installation changes it anyway.
    GravaIniQuillon(QStringLiteral("CADASTROS"), QString::fromLatin1(ChaveDuplicidadeLiberada), QStringLiteral("LOJA A; LOJA B"));
    // The list holds "LOJA A; LOJA B": the match must ignore upper and lower case and the blank
    // after the semicolon.
    EstadoLogin().flagEmpresa = QStringLiteral("Loja B");
    EXPECT_TRUE(recusaDuplicidade(segundoGravado).ok());
    // Not in the list, so the refusal returns. It stays set for the CPF part below, whose refusal
    // depends on it.
    EstadoLogin().flagEmpresa = QStringLiteral("Loja C");
    EXPECT_FALSE(recusaDuplicidade(segundoGravado).ok());

    // The CPF of a natural supplier, with the EFD warning.
    EstadoLogin().geraSpedFiscal = true;
    // The first holder of the CPF. Its code is read from the record instead of written out, as it
    // depends on the rows inserted before. With geraSpedFiscal on, the second paragraph of the
    // question speaks of the EFD instead of duplicate records.
    TDadosGravacaoFornecedor cpf = gravado(fisico());
    TDadosGravacaoFornecedor outroCpf = fisico();
    EXPECT_TRUE(perguntaDuplicidade(outroCpf).value_or(QString()).startsWith(
        QStringLiteral("Este CPF já está cadastrado com o\r\nFORNECEDOR --> %1 - Sítio Boa Esperança\r\n\r\n"
                       "CNPJs ou CPFs iguais podem gerar erro (s) no SPED Fiscal e Contribuições.").arg(cpf.cdPessoa)));
    TDadosGravacaoFornecedor outroCpfGravado = gravado(outroCpf);
    EXPECT_EQ(recusaDuplicidade(outroCpfGravado).mensagem,
              QStringLiteral("Este CPF já está cadastrado com o FORNECEDOR --> %1 - Sítio Boa Esperança").arg(cpf.cdPessoa));
}

TEST_F(GravacaoFornecedor, AAlteracaoGravaOsCamposEMantemOCadastroOriginal)
{
    TDadosGravacaoFornecedor d = gravado(juridico());
    // Another user makes the change. The stamp in Pessoa must still read "7 compras", while the
    // new event must end with 9.
    EstadoLogin().cdUsuario = QStringLiteral("9");
    EstadoLogin().nmUsuario = QStringLiteral("outra");
    d.pessoa.nmPessoa = QStringLiteral("Sul Atacado");
    // ativo false is stored as N in dsAtivo, and naoContribuinte as 1 in dsIndIEDest.
    d.pessoa.ativo = false;
    d.pessoa.dtCadastro = QDate(2020, 1, 1); // the field is locked on change; never written
    d.pessoa.naoContribuinte = true;
    d.endereco.dsBairro = QStringLiteral("Cambuí");
    // Given only to prove that altera ignores it: the phone of the create must still be there.
    d.telefone = {QStringLiteral("(19) 9999-0000"), {}, {}};
    d.dsFormaPagamento = QStringLiteral("à vista");
    ASSERT_TRUE(verifica(d).ok());
    carregaComoATela<TDadosGravacaoFornecedor>(db(), d, fornecedores::copia);
    const TRespostaFornecedor r = altera(d);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Alteração Ok!"));

    EXPECT_EQ(linhas(QStringLiteral("SELECT nmPessoa, dsAtivo, dsIndIEDest, dsUsuario, Ser FROM Pessoa WHERE cdPessoa = :c"),
                     {{"c", d.cdPessoa}}),
              Linhas{QStringLiteral("Sul Atacado|N|1|7 compras|F")})
        << "the creation stamp stays";
    EXPECT_EQ(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(um(QStringLiteral("SELECT dsBairro FROM Endereco WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(),
              QStringLiteral("Cambuí"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsFormaPagamento FROM Fornecedor WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(),
              QStringLiteral("à vista"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}),
              Linhas{QStringLiteral("(19) 3232-1000")})
        << "a change never writes phones";
    // One row for each tracked value that changed, with the old content: 03 for the name and 13
    // for the district. The phone, the payment terms and the active flag changed as well but leave
    // no row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrCampo, dsConteudoAnterior FROM PESSOA_ALT_SPED WHERE cdPessoa = :c ORDER BY nrCampo"),
                     {{"c", d.cdPessoa}}),
              (Linhas{QStringLiteral("03|Distribuidora Sul"), QStringLiteral("13|Centro")}));
    EXPECT_EQ(eventos(), (Linhas{QStringLiteral("Cadastro de fornecedor|1|1|7"), QStringLiteral("Alteração de fornecedor|1|1|9")}));

    // Switching to a natural person moves the documents in the same save.
    d.antes = d.valoresSped();
    // The CNPJ is still in d.juridica. The row in P_Juridica must go all the same, since Existir
    // alone decides which document table is kept.
    d.pessoa.Existir = QStringLiteral("F");
    d.fisica.dsCpf = QString::fromLatin1(CpfValido);
    carregaComoATela<TDadosGravacaoFornecedor>(db(), d, fornecedores::copia);
    ASSERT_TRUE(altera(d).ok());
    EXPECT_EQ(conta(QStringLiteral("P_Juridica"), d.cdPessoa), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}),
              Linhas{QStringLiteral("52998224725")});
    EXPECT_EQ(um(QStringLiteral("SELECT Existir FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(), QStringLiteral("F"));
}

TEST_F(GravacaoFornecedor, UmaAlteracaoQueFalhaVoltaAtras)
{
    TDadosGravacaoFornecedor d = gravado(juridico());
    // Set after gravado, so that the supplier is already stored. Only UPDATE on Pessoa is refused,
    // which lets the other steps of the change run and need undoing.
    recusa(QStringLiteral("Pessoa"), QStringLiteral("UPDATE"));
    d.pessoa.nmPessoa = QStringLiteral("Nome Novo");
    // Switching the kind of person makes the change remove the P_Juridica row and write one in
    // P_Fisica. The counts below tell a real rollback from a change that only skipped the person
    // row.
    d.pessoa.Existir = QStringLiteral("F");
    carregaComoATela<TDadosGravacaoFornecedor>(db(), d, fornecedores::copia);
    const TRespostaFornecedor r = altera(d);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possivel alterar os dados!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(),
              QStringLiteral("Distribuidora Sul"));
    EXPECT_EQ(conta(QStringLiteral("P_Juridica"), d.cdPessoa), 1) << "the deleted legal row is back";
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), d.cdPessoa), 0);
    EXPECT_EQ(eventos().size(), 1u) << "only the creation's event";
}

// The change of a legal supplier already in this month's EFD: guarded whatever the EFD settings.
TEST_F(GravacaoFornecedor, OCnpjEOEstadoDeQuemJaEstaNaEfdDoMesSaoGuardados)
{
    // gravado has filled cnpjAntes and ufCarregada, the two values the guard compares with.
    TDadosGravacaoFornecedor d = gravado(juridico());
    d.juridica.CGC = QString::fromLatin1(OutroCnpj);
    EXPECT_TRUE(verificaSped(d).aviso.isEmpty()) << "no invoice this month: nothing to say";

    // A goods receipt of the supplier's electronic invoice this month.
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'D')"));
    // Type 1 with status D, model 55 and a date of 2 March fall in the same month as the test day,
    // 16 March. That is what brings the supplier into this month's EFD.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, Dt_Efefiva_E_S) "
                       "VALUES ('000001', :c, 'D', 1, '55', :d)"),
        {{"c", d.cdPessoa}, {"d", QDate(2026, 3, 2)}});
    // Proves the starting state: with both settings off, the warnings below cannot come from them.
    ASSERT_FALSE(EstadoLogin().geraSpedFiscal || EstadoLogin().geraSpedPisCofins);
    // A changed CNPJ is not refused outright. The answer has a warning and a question, and the
    // caller acts on the reply: Yes leads to restauraCnpj and saves the rest, No saves the new
    // CNPJ too.
    const TGuardaSped cnpj = verificaSped(d);
    EXPECT_FALSE(cnpj.recusada);
    EXPECT_EQ(cnpj.aviso, QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD (SPED) deste mês.\r\n"
                                         "Esta alteração vai gerar um erro no EFD (SPED).Dica: Fazer um novo cadastro para este "
                                         "CNPJ, ou aguarde a virada do mês."));
    EXPECT_EQ(cnpj.pergunta, QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ"));
    restauraCnpj(d);
    EXPECT_EQ(d.juridica.CGC, QString::fromLatin1(CnpjValido));
    // With the old CNPJ back in place there is no difference left, so the guard falls silent.
    EXPECT_TRUE(verificaSped(d).aviso.isEmpty());

    // A changed state, SP to MG, has no way around it: recusada is true and there is no question
    // to answer.
    d.endereco.dsUf = QStringLiteral("MG");
    const TGuardaSped estado = verificaSped(d);
    EXPECT_TRUE(estado.recusada);
    EXPECT_TRUE(estado.aviso.startsWith(QStringLiteral("Não é correto alteração do campo Estado porque"))) << estado.aviso.toStdString();
    EXPECT_TRUE(estado.pergunta.isEmpty());

    // The state is still the changed one, so it is only the kind of person that lifts the guard.
    d.pessoa.Existir = QStringLiteral("F");
    EXPECT_FALSE(verificaSped(d).recusada) << "a natural supplier is not guarded";
}

TEST_F(GravacaoFornecedor, QuemEFabricanteDeProdutosNaoPerdeAMarca)
{
    TDadosGravacaoFornecedor d = gravado(juridico());
    // The supplier is the maker here and the product has no supplier, so only cdPessoa_1 can cause
    // the refusal.
    produto(1, QVariant(), d.cdPessoa);
    EXPECT_TRUE(verificaFabricante(d).ok()) << "still a maker";
    d.fabricante = false;
    // Takes the record by reference: on a refusal it also sets fabricante back to true, so the
    // caller must show the record again after the call.
    const TRespostaFornecedor r = verificaFabricante(d);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Aviso);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Existe de algum produto (s) em que este fabricante está presente!")));
    EXPECT_EQ(r.campo, QStringLiteral("CkbFabricante"));
    EXPECT_TRUE(d.fabricante) << "the box comes back checked";

    // Being only the supplier of a product does not bind the flag.
    TDadosGravacaoFornecedor outro = gravado(fisico());
    produto(2, outro.cdPessoa, QVariant());
    outro.fabricante = false;
    EXPECT_TRUE(verificaFabricante(outro).ok());
}

TEST_F(GravacaoFornecedor, AExclusaoApagaTudoDoFornecedor)
{
    TDadosGravacaoFornecedor d = gravado(juridico());
    const int c = d.cdPessoa;
    // The new name makes altera write one row to PESSOA_ALT_SPED. Without it the delete would have
    // nothing to clear in that table and the check below would prove nothing.
    d.pessoa.nmPessoa = QStringLiteral("Outro Nome");
    carregaComoATela<TDadosGravacaoFornecedor>(db(), d, fornecedores::copia);
    ASSERT_TRUE(altera(d).ok());
    ASSERT_EQ(conta(QStringLiteral("PESSOA_ALT_SPED"), c), 1);

    // exclui gets the code and the kind of person, not the whole record.
    const TRespostaFornecedor r = exclui(c, QStringLiteral("J"));
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Fornecedor excluído com sucesso!"));
    for (const char* tabela : {"Pessoa", "P_Juridica", "P_Fisica", "Endereco", "Telefone", "Fornecedor", "PESSOA_ALT_SPED"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela), c), 0) << tabela;
    // The code is joined to the description without a space, so the first column reads
    // "fornecedor1" for supplier 1. The delete cases below build the same text with %1.
    EXPECT_EQ(eventos().back(), "Exclusão de fornecedor1|1|1|7");
}

// Refused deletes leave every row; the cloud synchronisation only deactivates.
TEST_F(GravacaoFornecedor, AExclusaoERecusadaOuSoInativa)
{
    struct Caso {
        const char* nome;
        // Gets the fixture and the code of the new supplier, so that a case can insert rows that
        // refer to it.
        std::function<void(GravacaoFornecedor&, int)> prepara;
        TipoRespostaFornecedor tipo;
        QString mensagem;
        QString ativo; // dsAtivo afterwards
    };
    const QString comProduto =
        QStringLiteral("Este fornecedor está informado em produto(s) como fornecedor ou fabricante. Você não poderá excluí-lo!");
    // Sets the switch and the address together, as the state in which a delete only deactivates.
    const auto nuvem = [] {
        EstadoLogin().SyncProdutoNuvem = true;
        EstadoLogin().dsIPMaquinaVirtual = QStringLiteral("nuvem.loja.example");
    };
    // Entries and products, in either role, block the delete. With the cloud on, even a maker of a
    // product is accepted, because the row stays and only dsAtivo becomes N. The last case gets
    // past the checks and fails in the database, so the rows already deleted must come back.
    const QList<Caso> casos{
        {"com lançamento",
         [](GravacaoFornecedor& t, int c) {
             t.sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('E1', :c, 'E')"), {{"c", c}});
         },
         TipoRespostaFornecedor::Recusa, QStringLiteral("Este fornecedor possui lancamentos. você não poderá excluí-lo?"), QStringLiteral("S")},
        {"fornecedor de um produto", [](GravacaoFornecedor& t, int c) { t.produto(7, c, QVariant()); }, TipoRespostaFornecedor::Recusa,
         comProduto, QStringLiteral("S")},
        {"fabricante de um produto", [](GravacaoFornecedor& t, int c) { t.produto(8, 999, c); }, TipoRespostaFornecedor::Recusa, comProduto,
         QStringLiteral("S")},
        {"sincronizando com a nuvem", [nuvem](GravacaoFornecedor&, int) { nuvem(); }, TipoRespostaFornecedor::Ok,
         QStringLiteral("Fornecedor excluído com sucesso!"), QStringLiteral("N")},
        {"sincronizando com a nuvem, fabricante de um produto",
         [nuvem](GravacaoFornecedor& t, int c) { nuvem(); t.produto(9, QVariant(), c); }, TipoRespostaFornecedor::Ok,
         QStringLiteral("Fornecedor excluído com sucesso!"), QStringLiteral("N")},
        {"que o banco recusa", [](GravacaoFornecedor& t, int) { t.recusa(QStringLiteral("Fornecedor"), QStringLiteral("DELETE")); },
         TipoRespostaFornecedor::Erro, QStringLiteral("Você não pode excluir este fornecedor!"), QStringLiteral("S")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new supplier for each case, so rows tied to an earlier one cannot influence the
        // answer.
        const int c = gravado(fisico()).cdPessoa;
        // Taken after the create, whose own event would otherwise look like one written by the
        // refused delete.
        const Linhas eventosAntes = eventos();
        caso.prepara(*this, c);
        const TRespostaFornecedor r = exclui(c, QStringLiteral("F"));
        EXPECT_EQ(r.tipo, caso.tipo);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = :c"), {{"c", c}}).toString(), caso.ativo);
        // These rows must survive in every case, the accepted ones included. P_Juridica is left
        // out because the supplier is a natural person.
        for (const char* tabela : {"P_Fisica", "Endereco", "Telefone", "Fornecedor"})
            EXPECT_EQ(conta(QString::fromLatin1(tabela), c), 1) << tabela << " kept";
        if (caso.tipo == TipoRespostaFornecedor::Ok)
            EXPECT_EQ(eventos().back(), QStringLiteral("Exclusão de fornecedor%1|%1|1|7").arg(c).toStdString());
        else
            EXPECT_EQ(eventos(), eventosAntes) << "nothing written";
        // Without this the last case would only deactivate and would not reach the refused DELETE.
        // The address stays set, so that case also shows that it does not deactivate by itself.
        EstadoLogin().SyncProdutoNuvem = false;
    }
}

// --- Evaluation ---

TEST(ClassificacaoFornecedor, OTotalDaAClassificacaoDeCadaPagina)
{
    // Values on and just under each bound. The supplier page changes class at 75, 50 and 30, the
    // service page at 40, 25 and 15; the bound itself belongs to the better class. 49.5 lies
    // between two whole numbers and must still get a class, 3.
    const struct {
        double total;
        int fornecedor;
        int prestador;
    } casos[] = {{75, 1, 1},  {74.99, 2, 1}, {50, 2, 1}, {49.5, 3, 1}, {49, 3, 1}, {45, 3, 1}, {40, 3, 1},
                 {39.9, 3, 2}, {30, 3, 2},    {29, 4, 2}, {25, 4, 2},   {24, 4, 3},  {15, 4, 3}, {14, 4, 4}, {0, 4, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(classificacaoFornecedor(c.total), c.fornecedor);
        EXPECT_EQ(classificacaoPrestador(c.total), c.prestador);
    }
    // Scores that add up to a band's bound as the screen shows them (0,1 + 64,1 + 10,8 is 75,00),
    // whatever their binary sum (74,99999999999999), are in the band.
    EXPECT_EQ(classificacaoFornecedor(0.1 + 64.1 + 10.8), 1);
    // The same rounding at the other bounds: these sums are 50, 40 and 15 on paper, and each must
    // get the class that starts there.
    EXPECT_EQ(classificacaoFornecedor(0.3 + 32.3 + 17.4), 2);
    EXPECT_EQ(classificacaoPrestador(0.3 + 31.9 + 7.8), 1);
    EXPECT_EQ(classificacaoPrestador(0.1 + 13.2 + 1.7), 3);
}

// Adds the evaluation helpers to the same database and login set-up. The tests here work on one
// supplier with the fixed code 12.
class AvaliacaoFornecedor : public GravacaoFornecedor {
protected:
    // Inserts only the Pessoa row, since the points are columns of that table. The point columns
    // start as NULL. The code is also written into the query of gravados, so the two must change
    // together.
    int fornecedor(const QString& nome = QStringLiteral("Laticínios Serra"))
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (12, :n, 'F', 'S')"), {{"n", nome}});
        return 12;
    }
    // Fills the points by position: five for the supplier page, then three for the service page. A
    // shorter list leaves the rest at their initial zero, so pontos({0, 11}) means only
    // comprometimento is 11. More than eight values would run past the end of campos.
    static TPontosAvaliacao pontos(std::initializer_list<double> v)
    {
        TPontosAvaliacao p;
        // Pointers to members, in the order in which gravados reads the columns, so a list given
        // to pontos can be compared with the stored row from left to right.
        double TPontosAvaliacao::*campos[] = {&TPontosAvaliacao::atendimento,    &TPontosAvaliacao::comprometimento,
                                              &TPontosAvaliacao::pontualidade,   &TPontosAvaliacao::naoConformidade,
                                              &TPontosAvaliacao::qualidade,      &TPontosAvaliacao::atendPrestador,
                                              &TPontosAvaliacao::pontPrestador,  &TPontosAvaliacao::qualPrestador};
        int i = 0;
        for (double x : v)
            p.*campos[i++] = x;
        return p;
    }
    Linhas gravados()
    {
        // The last two columns show as "-" while NULL, which separates a first save from a change:
        // only the latter writes s in them.
        return linhas(QStringLiteral("SELECT nrAtendimento, nrCompetitividade, nrPontualidade, nrConformidade, nrQualidade, "
                                     "nrAtend, nrPont, nrQual, nrClassificacao, dsClassificacao, "
                                     "COALESCE(dsAtendimento, '-'), COALESCE(dsQualidade, '-') FROM Pessoa WHERE cdPessoa = 12"));
    }
};

TEST_F(AvaliacaoFornecedor, AGravacaoLevaAClassificacaoAsDuasColunas)
{
    const int c = fornecedor();
    // The supplier points add up to 5 + 10 + 15 + 20 + 24 = 74, class 2. The service points add up
    // to 45, which would be class 1 on that page, yet both class columns must hold the supplier's
    // 2.
    TRespostaFornecedor r = gravaAvaliacao(c, pontos({5, 10, 15, 20, 24, 5, 15, 25}), true);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Dados Salvos!"));
    EXPECT_EQ(gravados(), Linhas{QStringLiteral("5|10|15|20|24|5|15|25|2|2|-|-")});

    // Now 1 + 2 + 3 + 4 + 4.5 = 14.5, class 4. The service points were not given and go back to 0
    // instead of keeping the earlier values.
    r = gravaAvaliacao(c, pontos({1, 2, 3, 4, 4.5}), false);
    EXPECT_EQ(r.mensagem, QStringLiteral("Alteração ok!"));
    EXPECT_EQ(gravados(), Linhas{QStringLiteral("1|2|3|4|4.5|0|0|0|4|4|s|s")});
}

TEST_F(AvaliacaoFornecedor, PontosAcimaDoMaximoNaoSaoGravados)
{
    const int c = fornecedor();
    // A good save first, so that a refused one has stored values it could damage.
    ASSERT_TRUE(gravaAvaliacao(c, pontos({1, 1, 1, 1, 1}), false).ok());
    const Linhas antes = gravados();
    // Each row goes over one maximum: 5, 10, 15, 20 and 25 on the supplier page, then 5, 15 and 25
    // on the service page. 15.01 shows that a hundredth is enough. In the last row two fields are
    // over, and the first in order is the one reported.
    const struct {
        TPontosAvaliacao pontos;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {pontos({5.5}), "edtAtendimento", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({0, 11}), "edtcomprometimento", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({0, 0, 16}), "edtpontualidade", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({0, 0, 0, 21}), "edtnaoconformidade", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({0, 0, 0, 0, 26}), "edtqualidade", "Ultrapassou a faixa de pontuação. Tente novamente!"},
        {pontos({0, 0, 0, 0, 0, 6}), "Edit3", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({0, 0, 0, 0, 0, 0, 15.01}), "Edit4", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({0, 0, 0, 0, 0, 0, 0, 30}), "Edit5", "Ultrapassou a faixa de pontuação. Tente novamente"},
        {pontos({9, 99}), "edtAtendimento", "Ultrapassou a faixa de pontuação. Tente novamente"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        // The limits hold for a first save and for a change alike, and neither may touch the
        // stored row.
        for (bool novo : {true, false}) {
            const TRespostaFornecedor r = gravaAvaliacao(c, caso.pontos, novo);
            EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Aviso);
            EXPECT_EQ(r.campo, QString::fromLatin1(caso.campo));
            // The messages have accents and are read as UTF-8; the field names are plain ASCII, so
            // Latin-1 will do for them.
            EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(gravados(), antes);
        }
    }
    EXPECT_TRUE(gravaAvaliacao(c, pontos({5, 10, 15, 20, 25, 5, 15, 25}), false).ok()) << "the maxima themselves are fine";
}

TEST_F(AvaliacaoFornecedor, UmaGravacaoQueFalhaAvisaConformeOEstado)
{
    const int c = fornecedor();
    // The points are saved by an UPDATE of the person's row, even on a first save, so this one
    // refusal covers both wordings.
    recusa(QStringLiteral("Pessoa"), QStringLiteral("UPDATE"));
    EXPECT_EQ(gravaAvaliacao(c, pontos({1}), true).mensagem, QStringLiteral("Não foi possivel Salvar os dados!"));
    const TRespostaFornecedor r = gravaAvaliacao(c, pontos({1}), false);
    EXPECT_EQ(r.tipo, TipoRespostaFornecedor::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possivel Alterar os dados!"));
}

// The pages: loading, leaving the points fields, the totals and the save with its refusal.
TEST_F(AvaliacaoFornecedor, AsPaginasTotalizamClassificamEGravam)
{
    const int c = fornecedor();
    // Declared before the window, so it is destroyed after it. The tab widget takes over both
    // pages, which therefore go away with the window while this object still exists.
    TAvaliacaoFornecedor avaliacao;
    QWidget janela;
    auto* abas = new QTabWidget(&janela);
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), &janela);
    salvar->move(600, 430);
    abas->addTab(avaliacao.paginaFornecedor(), TAvaliacaoFornecedor::tituloFornecedor());
    abas->addTab(avaliacao.paginaPrestadores(), TAvaliacaoFornecedor::tituloPrestadores());
    // Tells the evaluation where the focus goes after the last field of a page. The button sits
    // outside the tabs and belongs to the window.
    avaliacao.defineBotaoSalvar(salvar);
    abas->resize(720, 420);
    janela.resize(720, 470);
    // The window has to be shown and active, with its events processed, or
    // QApplication::focusWidget would not report the fields checked below.
    janela.show();
    QApplication::setActiveWindow(&janela);
    zv::teste::processa();
    QWidget* f = avaliacao.paginaFornecedor();
    QWidget* p = avaliacao.paginaPrestadores();
    const auto campo = [&](QWidget* pagina, const char* nome) { return zv::teste::acha<QLineEdit>(pagina, QString::fromLatin1(nome)); };
    // Joins the numbers of the checked buttons among the four. A result of "4" therefore also
    // proves that the other three are clear.
    const auto marcado = [](QWidget* pagina, const char* prefixo) {
        QString r;
        for (int i = 1; i <= 4; ++i)
            if (zv::teste::acha<QRadioButton>(pagina, QString::fromLatin1(prefixo) + QString::number(i))->isChecked())
                r += QString::number(i);
        return r;
    };

    // No stored points: zeros, "Reprovado" on both pages, the fields read-only.
    avaliacao.carrega(c);
    avaliacao.bloqueia();
    EXPECT_EQ(zv::teste::acha<QLabel>(f, QStringLiteral("LblRbFornecedor"))->text(), QStringLiteral("Fornecedor: Laticínios Serra"));
    EXPECT_EQ(campo(f, "edtqualidade")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(campo(f, "Edit1")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(campo(p, "Edit2")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(marcado(f, "RbFornecedor"), QStringLiteral("4"));
    EXPECT_EQ(marcado(p, "RbPrestador"), QStringLiteral("4"));
    EXPECT_FALSE(campo(f, "edtAtendimento")->isEnabled());
    zv::teste::foto(f, QStringLiteral("avaliacao_fornecedor.png"));

    // Unlocks the fields that bloqueia disabled. The button is enabled too, because a disabled
    // widget cannot take the focus the last field sends to it.
    avaliacao.libera();
    salvar->setEnabled(true);
    // Typing and leaving each field: a negative value becomes 0, the total follows.
    const struct {
        const char* campo;
        const char* texto;
    } digitados[] = {{"edtAtendimento", "5"}, {"edtcomprometimento", "-3"}, {"edtpontualidade", "15"},
                     {"edtnaoconformidade", "20"}, {"edtqualidade", "9,5"}};
    // The field is cleared first because it still shows "0,00". The value is checked when Tab
    // leaves the field, so real key events are sent instead of setText.
    for (const auto& d : digitados) {
        QLineEdit* e = campo(f, d.campo);
        e->clear();
        zv::teste::digita(e, QString::fromLatin1(d.texto));
        zv::teste::tecla(e, Qt::Key_Tab);
        zv::teste::processa();
    }
    EXPECT_EQ(campo(f, "edtcomprometimento")->text(), QStringLiteral("0"));
    // 5 + 0 + 15 + 20 + 9,5 = 49,50, with the -3 counted as 0. That is just under 50, hence class
    // 3.
    EXPECT_EQ(campo(f, "Edit1")->text(), QStringLiteral("49,50"));
    EXPECT_EQ(marcado(f, "RbFornecedor"), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), salvar) << "the last field of the page leads to Salvar";
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();

    // Above the maximum: warned on leaving, kept as typed, refused by the save.
    abas->setCurrentWidget(p);
    // The maximum of this field is 15, so 18 is over it.
    QLineEdit* pontualidade = campo(p, "Edit4");
    pontualidade->clear();
    zv::teste::digita(pontualidade, QStringLiteral("18"));
    zv::teste::tecla(pontualidade, Qt::Key_Tab);
    zv::teste::processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente"));
    EXPECT_EQ(pontualidade->text(), QStringLiteral("18"));
    EXPECT_EQ(QApplication::focusWidget(), pontualidade) << "the field takes the focus back";
    // The total counts the value even though it is over the limit: 18 lies between 15 and 25,
    // class 3 on this page.
    EXPECT_EQ(campo(p, "Edit2")->text(), QStringLiteral("18,00"));
    EXPECT_EQ(marcado(p, "RbPrestador"), QStringLiteral("3"));
    zv::teste::foto(p, QStringLiteral("avaliacao_prestadores.png"));

    // The save refuses the value and brings the focus back to its field.
    pontualidade->setText(QStringLiteral("10"));
    // The focus leaves while the field holds a valid 10, so no warning pulls it back. Setting 18
    // by code afterwards puts a bad value in a field without the focus, which leaves the refusal
    // to salva alone.
    salvar->setFocus();
    zv::teste::processa();
    pontualidade->setText(QStringLiteral("18"));
    mensagens().limpa();
    EXPECT_FALSE(avaliacao.salva(false));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente")});
    EXPECT_EQ(QApplication::focusWidget(), pontualidade);
    // The points of the supplier page were valid, but a refusal on the other page must keep them
    // from being stored too.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nrAtendimento IS NOT NULL")).toInt(), 0);

    pontualidade->setText(QStringLiteral("15"));
    mensagens().limpa();
    EXPECT_TRUE(avaliacao.salva(false));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração ok!")});
    // Both class columns hold the 3 of the supplier total, 49,5. The -3 typed earlier is stored as
    // 0.
    EXPECT_EQ(gravados(), Linhas{QStringLiteral("5|0|15|20|9.5|0|15|0|3|3|s|s")});

    // Loaded again, the stored points show as numbers with a comma.
    TAvaliacaoFornecedor outra;
    // A second object, without window or button, reads from the database, so nothing can come from
    // the fields of the first.
    outra.carrega(c);
    EXPECT_EQ(zv::teste::acha<QLineEdit>(outra.paginaFornecedor(), QStringLiteral("edtqualidade"))->text(), QStringLiteral("9,5"));
    EXPECT_EQ(outra.classificacao(), 3);
    // Only the punctuality of the service page has points, so its total is 0 + 15 + 0.
    EXPECT_EQ(outra.pontos().totalPrestador(), 15);
}

} // namespace
