// The customer save and delete without the screen: the checks before the save, the insert, the
// change with its SPED history and the delete with its refusals, on both engines.
#include "TestePessoas.h"
#include "CopiaDaTela.h"
#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Currency.h"
#include "people/clientes/GravacaoCliente.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "platform/db/Consulta.h"
#include "people/pessoas/RegistroPessoa.h"
#include "frame/session/EstadoLogin.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using namespace zv::cadastros;
using TipoRespostaCliente = TRespostaCliente::Tipo;

namespace {

using Textos = LinhasTexto;


// Exercises saving, changing and deleting a customer by calling the clientes functions directly
// and then reading back tables, event records and the error log with SQL. A test starts from a
// valid record built by juridico or fisico, often passes it through gravado to get a stored
// customer as the screen would hold it, alters a few fields and calls the function under test. A
// change needs the order gravado, edit, verifica where the check adjusts data, carregaComoATela,
// altera. EstadoLogin is session state shared with the code under test, so cases that depend on a
// setting switch it before the call.
class GravacaoCliente : public TesteGravacaoPessoa {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the next line replaces the user name in the session.
        // The user's code stays 7, which is why the stored user texts start with "7 " and the
        // expected event rows end in 7.
        TesteGravacaoPessoa::SetUp();
        EstadoLogin().nmUsuario = QStringLiteral("supervisora.ana"); // "7 supervisora.ana" is 17 characters
    }

public:

    // A new legal-person customer as the data page gives it, every check passing.
    static TDadosCliente juridico()
    {
        // Several values are deliberately in typed form, so the insert test can see them
        // normalised: the mixed-case e-mail is stored in lower case, the state registration loses
        // its outer blanks, the postal code loses its mask, "1,50" becomes 1.5 and the limit
        // "1234,567" becomes 1234,57.
        TDadosCliente d;
        d.novo = true;
        d.pessoa.nmPessoa = QStringLiteral("Mercado Boa Vista");
        d.pessoa.Existir = QStringLiteral("J");
        d.pessoa.dtCadastro = QDate(2026, 3, 16);
        d.pessoa.dsEmail = QStringLiteral("Compras@BoaVista.com.br");
        d.pessoa.vlComissao = QStringLiteral("1,50");
        d.juridica.CGC = QString::fromLatin1(CnpjValido);
        d.juridica.dsInscricaoEstadual = QStringLiteral(" 110042490114 ");
        d.juridica.nmRazao = QStringLiteral("Boa Vista Comércio de Alimentos Ltda");
        d.endereco = {QStringLiteral("Rua das Flores"), QStringLiteral("120"), QStringLiteral("Sala 2"),
                      QStringLiteral("01.310-100"), QStringLiteral("Centro"), QStringLiteral("São Paulo"),
                      QStringLiteral("3550308"), QStringLiteral("SP")};
        // verifica refuses a record whose city was not picked from the list, unless the state is
        // "EX", so the base record needs this flag even though the municipality code is filled in.
        d.cidadeSelecionada = true;
        d.telefone = {QStringLiteral("(11) 3333-4444"), QStringLiteral("12"), QStringLiteral("Comercial")};
        d.cdCodigo = QStringLiteral("1");
        d.limite = QStringLiteral("1234,567");
        d.nrDiaVenc = QStringLiteral("0");
        d.cdRegiao = QStringLiteral("2");
        d.regiao = QStringLiteral("Zona Norte");
        d.cdTabelaPreco = QStringLiteral("0");
        d.cdVendedor = QStringLiteral("5");
        d.vendedor = QStringLiteral("Carla Vendas");
        d.descVista = QStringLiteral("2,5");
        return d;
    }
    static TDadosCliente fisico()
    {
        // Starts from the legal person so that address, phone, limit, region and salesman are the
        // same in both. Only name, type and documents differ, and the legal data is emptied so
        // that nothing of it can reach the save.
        TDadosCliente d = juridico();
        d.pessoa.nmPessoa = QStringLiteral("João da Silva");
        d.pessoa.Existir = QStringLiteral("F");
        d.juridica = {};
        d.fisica.dsCpf = QString::fromLatin1(CpfValido);
        // An empty date mask, which the save must treat as no date: the column ends up null
        // instead of receiving the blanks and slashes.
        d.fisica.dtNascimento = QStringLiteral("  /  /    ");
        return d;
    }
    // Saves a new customer and turns the record into the one the screen holds at Change.
    TDadosCliente gravado(TDadosCliente d)
    {
        // The parameter is a copy, so the caller's record stays as it was, while inclui writes the
        // new code into this copy and the return value carries it. The check is EXPECT and not
        // ASSERT because GoogleTest allows ASSERT only in functions returning void.
        const TRespostaCliente r = clientes::inclui(d);
        EXPECT_TRUE(r.ok()) << r.mensagem.toStdString();
        d.novo = false;
        // From here on these fields hold the values before any edit. They must be taken after the
        // save and before the test changes the record, since the SPED checks need both the old and
        // the newly typed document and state.
        d.cnpjAntes = d.juridica.CGC;
        d.cpfAntes = d.fisica.dsCpf;
        d.ufCarregada = d.endereco.dsUf;
        // This is the baseline for the change history: altera writes one row for each SPED field
        // whose value differs from it. Taken after an edit, it would already contain the new value
        // and that edit would leave no history.
        d.antes = d.valoresSped();
        return d;
    }
};

TEST_F(GravacaoCliente, UmClienteJuridicoComCnpjValidoEGravadoInteiroNumaSoTransacao)
{
    // The row with code 41 makes the expected code 42, the largest in Pessoa plus one. It is of
    // kind 'U', not a customer, which shows that the numbering is shared by the kinds of person in
    // the table.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (41, 'Outro', 'U')"));
    TDadosCliente d = juridico();
    ASSERT_TRUE(clientes::verifica(d).ok());
    // perguntaDuplicidade returns an optional text, and an empty one means there is nothing to
    // ask. The person inserted above has no document, so it cannot match.
    ASSERT_FALSE(clientes::perguntaDuplicidade(d));

    const TRespostaCliente r = clientes::inclui(d);
    EXPECT_EQ(r.tipo, TipoRespostaCliente::Ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(d.cdPessoa, 42) << "the code taken is written back";

    // Reads the normalised values back. The user text "7 supervisora.ana" has 17 characters and is
    // cut to 15, which leaves "7 supervisora.a".
    EXPECT_EQ(linhas(QStringLiteral("SELECT nmPessoa, Ser, Existir, dsAtivo, dsEmail, dsUsuario, vlComissao, dsIndIEDest "
                                    "FROM Pessoa WHERE cdPessoa = 42")),
              Textos{QStringLiteral("Mercado Boa Vista|C|J|S|compras@boavista.com.br|7 supervisora.a|1.5|0")});
    EXPECT_EQ(um(QStringLiteral("SELECT dtAlteracao FROM Pessoa WHERE cdPessoa = 42")).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CGC, dsInscricaoEstadual, nmRazao FROM P_Juridica WHERE cdPessoa = 42")),
              Textos{QStringLiteral("11222333000181|110042490114|Boa Vista Comércio de Alimentos Ltda")});
    // Only the table of the person's own type gets a row, so a legal person must not leave an
    // empty one in P_Fisica.
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), 42), 0);
    // COALESCE makes a missing cdMatriz visible as 'nulo', so the test can tell null from 0 or an
    // empty text. The value 5 in cdPessoa_1 is the salesman code typed in cdVendedor.
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsExcluir, cdRegiao, cdPessoa_1, cdTabelaPreco, dsVista, vlDescVista, "
                                    "COALESCE(CAST(cdMatriz AS VARCHAR(10)), 'nulo') FROM Cliente WHERE cdPessoa = 42")),
              Textos{QStringLiteral("S|2|5|0|S|2.5|nulo")});
    // Both sides are turned into Currency before comparing, so the result does not depend on how
    // each engine returns or formats the number.
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT dsLimCredito FROM Cliente WHERE cdPessoa = 42"))),
              zv::Currency::deTexto(QStringLiteral("1234,57")))
        << "the credit limit 1234,567 is stored rounded to two decimals";
    // The address takes the person's code, 42, as its own key, while the phone below has a
    // sequence of its own and starts at 1 in the empty table.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdEndereco, dsCep, cdMunicipio, dsUf, nrNumero FROM Endereco WHERE cdPessoa = 42")),
              Textos{QStringLiteral("42|01310100|3550308|SP|120")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdTelefone, nmTelefone, dsRamal, dsTelefone FROM Telefone WHERE cdPessoa = 42")),
              Textos{QStringLiteral("1|(11) 3333-4444|12|Comercial")});
    EXPECT_EQ(eventos(), Textos{QStringLiteral("Cadastro de cliente|42|1|7")});
}

TEST_F(GravacaoCliente, OCodigoETomadoNaGravacaoENaoOPropostoNoNovo)
{
    // The proposal only reads the next code and reserves nothing, so it may be taken by the time
    // the record is saved.
    const int proposto = TDAOPessoa::codigoProposto(db());
    EXPECT_EQ(proposto, 1) << "an empty table proposes 1";
    // Another workstation saves a person meanwhile: the save takes the next free code.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (1, 'Outra estação', 'C')"));
    // Phone code 7 belongs to person 1, so the phone of the next customer must become 8. This
    // separates the phone sequence from the person's code, which is 2 at that point.
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (7, 1, '1')"));
    TDadosCliente d = fisico();
    // Puts the outdated proposal in the record, as the screen does after New. If inclui trusted
    // it, the insert would clash with the person 1 saved meanwhile. Instead it takes 2 and writes
    // it back over the 1.
    d.cdPessoa = proposto;
    ASSERT_TRUE(clientes::inclui(d).ok());
    EXPECT_EQ(d.cdPessoa, 2);
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 1")).toString(), QStringLiteral("Outra estação"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdTelefone FROM Telefone WHERE cdPessoa = 2")).toInt(), 8);

    // Without a typed phone no phone row; an empty CPF saves; no birth date is null.
    TDadosCliente semFone = fisico();
    semFone.telefone = {};
    semFone.fisica.dsCpf.clear();
    ASSERT_TRUE(clientes::inclui(semFone).ok());
    EXPECT_EQ(conta(QStringLiteral("Telefone"), 3), 0);
    // With COALESCE a null CPF would read '-', so the empty first column proves that an empty text
    // was stored. The birth date is the opposite case: the blank mask from fisico must come out as
    // null.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(dsCpf, '-'), COALESCE(CAST(dtNascimento AS VARCHAR(10)), 'nulo') "
                                    "FROM P_Fisica WHERE cdPessoa = 3")),
              Textos{QStringLiteral("|nulo")})
        << "an empty CPF is an empty text, not null";
}

// Two workstations save a new person at the same moment: the second waits for the first one's code
// and takes the next, instead of reading the same largest code and failing on it.
TEST_F(GravacaoCliente, DuasEstacoesGravandoAoMesmoTempoTomamCodigosSeguidos)
{
    // The response and the record are declared outside the block because the second thread writes
    // to them through references. They are read only after wait() has returned, so no lock is
    // needed around them.
    TRespostaCliente outra;
    TDadosCliente dadosOutra = fisico();
    {
        // This workstation is in the middle of its save: code 1 taken, not yet committed.
        zv::db::Transacao t(db());
        // The code is taken inside the open transaction, which is what makes the other save wait.
        // Until the commit below, the row with code 1 is not visible as committed data to the
        // other connection.
        const int meu = TDAOPessoa::novoCodigo(db());
        ASSERT_EQ(meu, 1);
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (:c, 'Primeira', 'C')"), {{"c", meu}});

        // The connection parameters are read here, before the thread starts, so the other thread
        // only needs its reference to a finished value.
        const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
        std::unique_ptr<QThread> estacao(QThread::create([&] {
            const QString nome = QStringLiteral("estacao2");
            {
                // Qt allows a database connection to be used only in the thread that created it,
                // so the second station opens its own under another name. DefineConexaoDaThread
                // then makes inclui, which receives no connection, use that one. The choice is
                // cleared before the connection is closed, so the thread never points to a closed
                // connection.
                zv::db::abre(nome, p);
                DefineConexaoDaThread(nome);
                outra = clientes::inclui(dadosOutra);
                DefineConexaoDaThread({});
            }
            zv::db::fecha(nome);
        }));
        estacao->start();
        if (emPostgres()) {
            // Commit only once the other save is waiting on this one.
            int voltas = 0;
            // Polls PostgreSQL for a lock request not yet granted, which is the sign that the
            // other save has reached this one and stopped. The limit is 3000 turns of 10 ms, about
            // 30 seconds. If the limit is reached, voltas is exactly 3000 and the assertion below
            // fails instead of the test hanging.
            while (um(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toInt() == 0 && ++voltas < 3000)
                QThread::msleep(10);
            ASSERT_LT(voltas, 3000) << "the other save never waited";
        }
        // The commit must come before the wait. The other save is blocked by this transaction, so
        // waiting for its thread first would leave the two waiting for each other.
        t.confirma();
        estacao->wait();
    }
    EXPECT_EQ(outra.tipo, TipoRespostaCliente::Ok) << outra.mensagem.toStdString();
    // Once the first transaction is committed the second save sees code 1 as the largest and takes
    // 2. Had it read before waiting, it would have chosen 1 too and failed on the key.
    EXPECT_EQ(dadosOutra.cdPessoa, 2);
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 2")).toString(), QStringLiteral("João da Silva"));
}

TEST_F(GravacaoCliente, UmaInclusaoQueFalhaNaoDeixaNadaEVaiParaOLogDeErros)
{
    // Makes the database refuse the insert into Cliente, one of several tables a save writes to.
    // The other tables must then be empty as well, which holds only if they share one transaction
    // that is rolled back.
    recusa(QStringLiteral("Cliente"), QStringLiteral("INSERT"));
    TDadosCliente d = juridico();
    const TRespostaCliente r = clientes::inclui(d);
    EXPECT_EQ(r.tipo, TipoRespostaCliente::Erro);
    // Only the fixed beginning is compared, because what follows "Motivo: " comes from the
    // database and differs between engines. The separator is a lone carriage return, part of the
    // expected text.
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possivel salvar os dados!\rMotivo: "))) << r.mensagem.toStdString();
    EXPECT_EQ(d.cdPessoa, 1) << "the code field keeps the code tried";
    for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Telefone"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;
    EXPECT_TRUE(eventos().empty());
    // The failure is recorded with the user's code and the name of the screen's save handler,
    // although no screen is involved. The log survives the rollback that removed the rows and the
    // event.
    EXPECT_TRUE(logErros().contains(QStringLiteral("| 7 | TFrmCdCliente.BtnMdSalvarClick |"))) << logErros().toStdString();
}

// Each change of a saved legal customer and the history rows (field|content before) it leaves.
TEST_F(GravacaoCliente, AAlteracaoGuardaOConteudoAnteriorDosCamposDoSped)
{
    struct Caso {
        const char* nome;
        std::function<void(TDadosCliente&)> muda;
        Textos historico;
    };
    // The expected rows give the field numbers: 03 name, 05 CNPJ, 08 municipality, 10 street, 11
    // number, 12 complement and 13 district. The notes and the state registration are not among
    // them, so changing only those must leave the history empty.
    const QList<Caso> casos{
        {"nome", [](TDadosCliente& d) { d.pessoa.nmPessoa = QStringLiteral("Boa Vista Atacado"); },
         {QStringLiteral("03|Mercado Boa Vista")}},
        {"só as observações", [](TDadosCliente& d) { d.pessoa.dsMemo = QStringLiteral("Paga em dia"); }, {}},
        {"só o bairro", [](TDadosCliente& d) { d.endereco.dsBairro = QStringLiteral("Lapa"); }, {QStringLiteral("13|Centro")}},
        {"só a inscrição estadual", [](TDadosCliente& d) { d.juridica.dsInscricaoEstadual = QStringLiteral("999"); }, {}},
        {"CNPJ, cidade, rua, número e complemento",
         [](TDadosCliente& d) {
             d.juridica.CGC = QStringLiteral("11444777000161");
             d.endereco.cdMunicipio = QStringLiteral("3509502");
             d.endereco.nmLogradouro = QStringLiteral("Av. Brasil");
             d.endereco.nrNumero = QStringLiteral("9");
             d.endereco.dsComplemento.clear();
         },
         {QStringLiteral("05|11222333000181"), QStringLiteral("08|3550308"), QStringLiteral("10|Rua das Flores"),
          QStringLiteral("11|120"), QStringLiteral("12|Sala 2")}},
        {"para o exterior", [](TDadosCliente& d) { d.endereco.dsUf = QStringLiteral("EX"); d.cidadeSelecionada = false; },
         {QStringLiteral("08|3550308")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case creates another customer in the same database, so the history of the previous
        // one has to go first. The count by date further down is over the whole table and would
        // otherwise include old rows. The repeated CNPJ is no obstacle, since inclui itself does
        // not ask about duplicates.
        sql(QStringLiteral("DELETE FROM PESSOA_ALT_SPED"));
        TDadosCliente d = gravado(juridico());
        c.muda(d);
        // This is more than a check, because verifica may adjust the record. In the case abroad no
        // city is chosen, so it clears the municipality code, and altera then records 3550308 as
        // the content before. The change of state from SP to EX leaves no row of its own.
        ASSERT_TRUE(clientes::verifica(d).ok());
        // Each altera in these tests comes after such a call, which gives the record the copy the
        // screen would hold. It has to be repeated before a second change of the same record,
        // because the first change alters the stored rows.
        carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
        const TRespostaCliente r = clientes::altera(d);
        EXPECT_EQ(r.tipo, TipoRespostaCliente::Ok);
        EXPECT_EQ(r.mensagem, QStringLiteral("Alteração ok!"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT nrCampo, dsConteudoAnterior FROM PESSOA_ALT_SPED WHERE cdPessoa = :c "
                                        "ORDER BY nrCampo"), {{"c", d.cdPessoa}}),
                  c.historico);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PESSOA_ALT_SPED WHERE dtAlteracao = :d"), {{"d", QDate(2026, 3, 16)}})
                      .toInt(), c.historico.size())
            << "dated with the run date";
    }
    // The state abroad is stored with municipality code 9999999.
    EXPECT_EQ(um(QStringLiteral("SELECT cdMunicipio FROM Endereco WHERE dsUf = 'EX'")).toString(), QStringLiteral("9999999"));
}

// The salesman, region, type or price table chosen on the screen is deleted by another station
// before "Salvar": the change is refused naming the code, nothing stored.
TEST_F(GravacaoCliente, AlteracaoComEscolhaExcluidaEmOutraEstacaoRecusada)
{
    // The choices to be deleted exist at first, and their codes differ from the 5 and 2 that
    // juridico uses. A wrongly accepted change would therefore be visible in the Cliente row.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (410, 'Vendedor Novo', 'U')"));
    sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (7, 'Sul')"));
    struct Caso {
        const char* nome;
        std::function<void(TDadosCliente&)> escolhe;
        const char* exclui;
        const char* coluna;
        const char* codigo;
    };
    const Caso casos[] = {
        {"vendedor", [](TDadosCliente& d) { d.cdVendedor = QStringLiteral("410"); d.vendedor = QStringLiteral("Vendedor Novo"); },
         "DELETE FROM Pessoa WHERE cdPessoa = 410", "cdPessoa_1", "410"},
        {"região", [](TDadosCliente& d) { d.cdRegiao = QStringLiteral("7"); d.regiao = QStringLiteral("Sul"); },
         "DELETE FROM Regiao WHERE cdRegiao = 7", "cdRegiao", "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDadosCliente d = gravado(juridico());
        carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
        // The column name is inserted into the text because SQL cannot bind an identifier, while
        // the customer's code is a bound parameter. The value read here is what must still be
        // stored after the refusal.
        const QVariant antes = um(QStringLiteral("SELECT %1 FROM Cliente WHERE cdPessoa = :c").arg(QLatin1String(c.coluna)),
                                  {{"c", d.cdPessoa}});
        // The order reproduces the conflict: the copy is already loaded, the user makes the
        // choice, and only then does the other connection delete the chosen row. The customer's
        // own rows are untouched, so just the choice is out of date.
        c.escolhe(d);
        zv::db::executa(outraEstacao(), QString::fromUtf8(c.exclui));
        QString mensagem;
        // This refusal arrives as a CopiaVencida exception and not as a TRespostaCliente. If
        // altera threw nothing, mensagem would stay empty and the check below would fail. Another
        // kind of exception is not caught and fails the test by itself.
        try {
            clientes::altera(d);
        } catch (const zv::db::CopiaVencida& e) {
            mensagem = zv::mensagemDe(e);
        }
        EXPECT_TRUE(mensagem.contains(QStringLiteral("o código %1 escolhido não existe mais").arg(QLatin1String(c.codigo))))
            << mensagem.toStdString();
        EXPECT_EQ(um(QStringLiteral("SELECT %1 FROM Cliente WHERE cdPessoa = :c").arg(QLatin1String(c.coluna)), {{"c", d.cdPessoa}}),
                  antes);
    }
}

TEST_F(GravacaoCliente, AAlteracaoGravaTudoCortaOUsuarioERegistraOEvento)
{
    TDadosCliente d = gravado(juridico());
    // Erases the user text written by the insert, so the value checked at the end can only come
    // from a change.
    sql(QStringLiteral("UPDATE Pessoa SET dsUsuario = NULL"));
    EstadoLogin().nmUsuario = QStringLiteral("operadora.caixa.noturno"); // longer than the lists' 15
    d.pessoa.nmPessoa = QStringLiteral("Nome Um");
    carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
    ASSERT_TRUE(clientes::altera(d).ok());
    // Moves the baseline to the state after the first change. Without it the second change would
    // compare against "Mercado Boa Vista" and record that instead of "Nome Um".
    d.antes = d.valoresSped();
    d.pessoa.nmPessoa = QStringLiteral("Nome Dois");
    d.limite = QStringLiteral("50");
    d.atacado = true;
    carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
    ASSERT_TRUE(clientes::altera(d).ok());

    // "7 operadora.caixa.noturno" is cut to its first 15 characters, code and blank included: 2
    // for "7 " and 13 for "operadora.cai".
    EXPECT_EQ(linhas(QStringLiteral("SELECT nmPessoa, dsUsuario FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}),
              Textos{QStringLiteral("Nome Dois|7 operadora.cai")});
    // The cast to INTEGER drops the decimals that one engine might print and another not, so "50"
    // can be compared as text.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(dsLimCredito AS INTEGER), dsAtacado, dsExcluir FROM Cliente WHERE cdPessoa = :c"),
                     {{"c", d.cdPessoa}}),
              Textos{QStringLiteral("50|S|S")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrCampo, dsConteudoAnterior FROM PESSOA_ALT_SPED")),
              Textos{QStringLiteral("03|Nome Um")})
        << "a field changed twice on one day keeps the content before the later change";
    // The two changes leave two events even though the history holds a single row: the history is
    // kept per field and day, the events per save.
    EXPECT_EQ(eventos(), (Textos{QStringLiteral("Cadastro de cliente|1|1|7"), QStringLiteral("Alteração de Cliente|1|1|7"),
                                      QStringLiteral("Alteração de Cliente|1|1|7")}));
    EXPECT_EQ(conta(QStringLiteral("Telefone"), d.cdPessoa), 1) << "phones stay";
    EXPECT_EQ(conta(QStringLiteral("Endereco"), d.cdPessoa), 1);
}

TEST_F(GravacaoCliente, TrocarDeFisicaParaJuridicaMoveOsDocumentos)
{
    TDadosCliente d = gravado(fisico());
    ASSERT_EQ(conta(QStringLiteral("P_Fisica"), d.cdPessoa), 1);
    // Only the type and the CNPJ are changed, and the CPF is still in the record. The stored type
    // alone must decide which document table holds the row, so the P_Fisica row has to disappear
    // despite the CPF that remains.
    d.pessoa.Existir = QStringLiteral("J");
    d.juridica.CGC = QString::fromLatin1(CnpjValido);
    carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
    ASSERT_TRUE(clientes::altera(d).ok());
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), d.cdPessoa), 0);
    EXPECT_EQ(conta(QStringLiteral("P_Juridica"), d.cdPessoa), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT Existir FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(), QStringLiteral("J"));
}

TEST_F(GravacaoCliente, UmaAlteracaoQueFalhaVoltaAtrasEVaiParaOLogDeErros)
{
    TDadosCliente d = gravado(juridico());
    // The refusal is on the history insert, so the edit must touch a SPED field for it to be
    // reached. The new name does, since it produces an 03 row, whereas a change of the notes alone
    // would write no history and succeed.
    recusa(QStringLiteral("PESSOA_ALT_SPED"), QStringLiteral("INSERT"));
    d.pessoa.nmPessoa = QStringLiteral("Nome Novo");
    carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
    const TRespostaCliente r = clientes::altera(d);
    EXPECT_EQ(r.tipo, TipoRespostaCliente::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possivel alterar os dados!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(),
              QStringLiteral("Mercado Boa Vista"));
    EXPECT_EQ(conta(QStringLiteral("P_Juridica"), d.cdPessoa), 1) << "the deleted legal row is back";
    EXPECT_EQ(eventos().size(), 1) << "only the creation's event";
    EXPECT_TRUE(logErros().contains(QStringLiteral("TFrmCdCliente.BtnMdSalvarClick"))) << logErros().toStdString();
    EXPECT_EQ(d.pessoa.nmPessoa, QStringLiteral("Nome Novo")) << "the typed data stays for the screen";
}

// The checks before the save: what each answers and which field it focuses.
TEST_F(GravacaoCliente, AsVerificacoesAntesDaGravacao)
{
    // campo is the control to focus, and empty when the check passes. sped has a default so that
    // only the case that needs PIS/COFINS turned on has to mention it.
    struct Caso {
        const char* nome;
        std::function<void(TDadosCliente&)> muda;
        TipoRespostaCliente tipo;
        QString mensagem;
        QString campo;
        bool sped = false;
    };
    const QString obrigatorios = QStringLiteral("Você não preencheu os campos obrigatórios!");
    // Each case breaks one thing in a record that is otherwise valid, so the answer can only come
    // from that field. A salesman needs both name and code. The wrong CNPJ 11222333000182 differs
    // from the valid 11222333000181 in the last check digit only, while an empty mask counts as no
    // CNPJ and passes.
    const QList<Caso> casos{
        {"tudo certo", [](TDadosCliente&) {}, TipoRespostaCliente::Ok, {}, {}},
        {"sem vendedor", [](TDadosCliente& d) { d.vendedor.clear(); }, TipoRespostaCliente::Aviso, QStringLiteral("Selecione o vendedor!"),
         QStringLiteral("CbxVendedor")},
        {"nome do vendedor sem código", [](TDadosCliente& d) { d.cdVendedor.clear(); }, TipoRespostaCliente::Aviso,
         QStringLiteral("Selecione o vendedor!"), QStringLiteral("CbxVendedor")},
        {"sem nome", [](TDadosCliente& d) { d.pessoa.nmPessoa = QStringLiteral("  "); }, TipoRespostaCliente::Aviso, obrigatorios, QStringLiteral("EdtNome")},
        {"sem limite", [](TDadosCliente& d) { d.limite.clear(); }, TipoRespostaCliente::Aviso, obrigatorios, QStringLiteral("EdtLimite")},
        {"sem estado", [](TDadosCliente& d) { d.endereco.dsUf.clear(); }, TipoRespostaCliente::Aviso, obrigatorios, QStringLiteral("CbxEstado")},
        {"sem região", [](TDadosCliente& d) { d.regiao.clear(); }, TipoRespostaCliente::Aviso, obrigatorios, QStringLiteral("CbxRegiao")},
        {"sem razão social, sem SPED", [](TDadosCliente& d) { d.juridica.nmRazao.clear(); }, TipoRespostaCliente::Ok, {}, {}},
        {"sem razão social, com SPED", [](TDadosCliente& d) { d.juridica.nmRazao.clear(); }, TipoRespostaCliente::Aviso, obrigatorios,
         QStringLiteral("EdtRazao"), true},
        {"sem tipo de pessoa", [](TDadosCliente& d) { d.pessoa.Existir.clear(); }, TipoRespostaCliente::Aviso,
         QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica!"), QStringLiteral("RgPessoaD")},
        {"cidade não escolhida", [](TDadosCliente& d) { d.cidadeSelecionada = false; }, TipoRespostaCliente::Erro,
         QStringLiteral("Selecione a cidade novamente"), QStringLiteral("CbxCidade")},
        {"exterior sem cidade", [](TDadosCliente& d) { d.endereco.dsUf = QStringLiteral("EX"); d.cidadeSelecionada = false; },
         TipoRespostaCliente::Ok, {}, {}},
        {"CNPJ com dígito errado", [](TDadosCliente& d) { d.juridica.CGC = QStringLiteral("11222333000182"); }, TipoRespostaCliente::Aviso,
         QStringLiteral("CNPJ invalido redigite ou deixe em branco!"), QStringLiteral("MskCgc")},
        {"CNPJ vazio", [](TDadosCliente& d) { d.juridica.CGC = QStringLiteral("  .   .   /    -  "); }, TipoRespostaCliente::Ok, {}, {}},
        {"CPF com dígito errado",
         [](TDadosCliente& d) { d.pessoa.Existir = QStringLiteral("F"); d.fisica.dsCpf = QStringLiteral("529.982.247-52"); },
         TipoRespostaCliente::Aviso, QStringLiteral("CPF inválido redigite ou deixe em branco!"), QStringLiteral("MskCpf")},
        {"CPF válido", [](TDadosCliente& d) { d.pessoa.Existir = QStringLiteral("F"); d.fisica.dsCpf = QString::fromLatin1(CpfValido); },
         TipoRespostaCliente::Ok, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set for each case, also when false, because the session outlives the case and a true
        // value left over would make the company name required in the following ones.
        EstadoLogin().geraSpedPisCofins = c.sped;
        TDadosCliente d = juridico();
        c.muda(d);
        const TRespostaCliente r = clientes::verifica(d);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.campo, c.campo);
        // Masked document fields also have their content selected for retyping. In this table they
        // are exactly the fields whose name starts with "Msk", and for other fields, or no field,
        // the flag must be false.
        EXPECT_EQ(r.selecionaCampo, c.campo.startsWith(QLatin1String("Msk")));
    }

    // A city not chosen clears the municipality code; abroad the save then stores 9999999.
    TDadosCliente exterior = juridico();
    exterior.endereco.dsUf = QStringLiteral("EX");
    exterior.cidadeSelecionada = false;
    ASSERT_TRUE(clientes::verifica(exterior).ok());
    EXPECT_TRUE(exterior.endereco.cdMunicipio.isEmpty());

    // A CPF of 10 digits cannot be checked: "Número inválido" stops the save before anything is written.
    TDadosCliente curto = fisico();
    // Ten digits are neither empty, which passes, nor a full number with a wrong check digit,
    // which gives a warning with a field to focus. This third outcome is an exception, so a caller
    // of verifica has to handle both ways of being stopped.
    curto.fisica.dsCpf = QStringLiteral("5299822472");
    try {
        clientes::verifica(curto);
        // Reached only when verifica returns normally. Without this line a missing exception would
        // let the test pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Número inválido"));
    }
}

TEST_F(GravacaoCliente, ODocumentoRepetidoDeOutroClientePerguntaAntes)
{
    TDadosCliente primeiro = gravado(juridico());
    // A supplier, kind 'F', with a CNPJ of its own. It tests the restriction to customers, and its
    // code 50 also makes the next customer saved further down number 51.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (50, 'Fornecedor X', 'F')"));
    sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (50, '11444777000161')"));

    EXPECT_FALSE(clientes::perguntaDuplicidade(primeiro)) << "the customer's own code does not count";
    TDadosCliente fornecedor = juridico();
    // Typed with the mask while the supplier's is stored as bare digits. The absence of a question
    // must come from the supplier not being a customer.
    fornecedor.juridica.CGC = QStringLiteral("11.444.777/0001-61");
    EXPECT_FALSE(clientes::perguntaDuplicidade(fornecedor)) << "only customers count";
    TDadosCliente semCnpj = juridico();
    semCnpj.juridica.CGC.clear();
    EXPECT_FALSE(clientes::perguntaDuplicidade(semCnpj));

    TDadosCliente segundo = juridico();
    segundo.pessoa.nmPessoa = QStringLiteral("Filial Boa Vista");
    // The record is new, so its code is only a proposal and must not be used to leave out the
    // customer's own row. Otherwise customer 1, the one that really holds this CNPJ, would be
    // skipped and no question asked.
    segundo.cdPessoa = 1; // proposed on New, since taken by the first one
    EXPECT_EQ(clientes::perguntaDuplicidade(segundo).value_or(QString()),
              QStringLiteral("Este CNPJ já está cadastrado com o\r\nCLIENTE --> 1 - Mercado Boa Vista\r\n\r\n"
                             "CNPJs ou CPFs iguais podem gerar duplicidade de cadastro.\r\n\r\n"
                             "Deseja salvar mesmo correndo risco futuro?"));
    // With SPED Fiscal on, the question ends with a warning about errors in the SPED files instead
    // of the one about duplicate records.
    EstadoLogin().geraSpedFiscal = true;
    TDadosCliente cpf = gravado(fisico());
    // Marking the stored record as new again makes its own row count as somebody else's, which
    // gives a repeated CPF without saving a second customer. Compare the first check of this test,
    // where the same situation with novo false asks nothing.
    cpf.novo = true;
    EXPECT_TRUE(clientes::perguntaDuplicidade(cpf).value_or(QString()).startsWith(
        QStringLiteral("Este CPF já está cadastrado com o\r\nCLIENTE --> 51 - João da Silva\r\n\r\n"
                       "CNPJs ou CPFs iguais podem gerar erro (s) no SPED Fiscal e Contribuições.")));
}

TEST_F(GravacaoCliente, ComSpedAtivoODocumentoEOEstadoDeQuemJaEstaNaEfdDoMesSaoGuardados)
{
    TDadosCliente d = gravado(juridico());
    d.juridica.CGC = QStringLiteral("11444777000161");
    EstadoLogin().geraSpedFiscal = true;
    // The CNPJ already differs from the loaded one and SPED is on, yet nothing is guarded: the
    // customer must also have an invoice in the current month.
    EXPECT_FALSE(clientes::verificaSped(d).recusada);
    EXPECT_TRUE(clientes::verificaSped(d).aviso.isEmpty()) << "no invoice this month: saved without a question";

    // The customer now has an entry issued on 2 March 2026, in the same month as the run date of
    // 16 March, which is what brings the guard into action.
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'C')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, dtEmissao) "
                       "VALUES ('000001', :c, 'C', 1, '55', :d)"),
        {{"c", d.cdPessoa}, {"d", QDate(2026, 3, 2)}});
    // A changed document gets a warning and a question but no refusal, so the user decides. A
    // changed state, tested further down, is refused outright and leaves no choice.
    const clientes::TGuardaSped cnpj = clientes::verificaSped(d);
    EXPECT_FALSE(cnpj.recusada);
    EXPECT_TRUE(cnpj.aviso.startsWith(QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD (SPED) deste mês.\r\n")));
    EXPECT_EQ(cnpj.pergunta, QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ"));
    // Yes: the other changes are saved with the old CNPJ.
    clientes::restauraDocumento(d);
    d.pessoa.nmPessoa = QStringLiteral("Outro Nome");
    carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
    ASSERT_TRUE(clientes::altera(d).ok());
    EXPECT_EQ(um(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(),
              QStringLiteral("11222333000181"));

    // The document is already the old one again, so the answer can only concern the state, which
    // was SP when the record was loaded.
    d.endereco.dsUf = QStringLiteral("RJ");
    const clientes::TGuardaSped estado = clientes::verificaSped(d);
    EXPECT_TRUE(estado.recusada);
    EXPECT_TRUE(estado.aviso.startsWith(QStringLiteral("Não é correto alteração do campo Estado"))) << estado.aviso.toStdString();
    EXPECT_TRUE(estado.aviso.endsWith(QStringLiteral("Fazer um novo cadastro para este CNPJ, ou aguarde a virada do mês.")));

    EstadoLogin().geraSpedFiscal = false;
    EXPECT_FALSE(clientes::verificaSped(d).recusada) << "without SPED nothing is guarded";
}

TEST_F(GravacaoCliente, AExclusaoApagaTudoDoClienteMenosOQueTemEquipamento)
{
    TDadosCliente d = gravado(juridico());
    // The code is kept apart because it is needed for the lookups after the customer is gone.
    const int c = d.cdPessoa;
    // The renaming is there for its side effect: it leaves a row in PESSOA_ALT_SPED, so the delete
    // has history to remove and the count of 0 below means something.
    d.pessoa.nmPessoa = QStringLiteral("Nome Novo");
    carregaComoATela<TDadosCliente>(db(), d, clientes::copia);
    ASSERT_TRUE(clientes::altera(d).ok());
    // nrObjeto 0 marks a quote without equipment, which goes with the customer. The value 8 in the
    // next one means equipment is attached.
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, nrObjeto) VALUES (1, :c, 0)"), {{"c", c}});
    // Another customer's service order: never the delete's (a quote of this customer with equipment
    // keeps the customer, in the table below).
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, nrObjeto) VALUES (2, :c, 8)"), {{"c", c + 1000}});
    sql(QStringLiteral("INSERT INTO itePreco (cdPessoa, cdProduto, vlPreco) VALUES (:c, 1, 2.5)"), {{"c", c}});

    const TRespostaCliente r = clientes::exclui(c, QStringLiteral("J"));
    EXPECT_EQ(r.tipo, TipoRespostaCliente::Ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Cliente excluído com sucesso!"));
    for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Telefone", "Cliente", "PESSOA_ALT_SPED", "itePreco"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela), c), 0) << tabela;
    // One remaining row shows two things at once: the customer's quote 1 was deleted, and the
    // delete did not reach quote 2 of the other customer.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrOrcamento FROM Orcamento")), Textos{QStringLiteral("2")});
    EXPECT_EQ(eventos().back(), "Exclusão de cliente.|1|1|7");
}

// The quotes the delete takes go with their lines and notes: none is left naming a quote that is
// gone, nor holding its products as used.
TEST_F(GravacaoCliente, AExclusaoLevaAsLinhasENotasDosOrcamentos)
{
    const int c = gravado(juridico()).cdPessoa;
    // Two quotes that differ only in the customer, c and c + 1000. Both receive the same lines and
    // note below, so a delete that matched by anything other than the quote's number would be
    // seen.
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, nrObjeto) VALUES (1, :c, 0), (2, :o, 0)"), {{"c", c}, {"o", c + 1000}});
    for (int nr : {1, 2}) {
        sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (:n, 1, 5), (:n2, 2, 6)"), {{"n", nr}, {"n2", nr}});
        sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:n, 'nota')"), {{"n", nr}});
    }
    ASSERT_EQ(clientes::exclui(c, QStringLiteral("J")).tipo, TipoRespostaCliente::Ok);
    // Quote 2 has two lines, and DISTINCT reduces them to one number. The result is a single "2"
    // if the lines of quote 1 are gone and those of quote 2 are still there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT nrOrcamento FROM IteOrcamento")), Textos{QStringLiteral("2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrOrcamento FROM MemoOrcamento")), Textos{QStringLiteral("2")});
}

TEST_F(GravacaoCliente, AExclusaoERecusadaOuSoInativa)
{
    // prepara receives the fixture because the lambdas capture nothing and need its sql and recusa
    // helpers. Its second argument is the code of the customer created for the case.
    struct Caso {
        const char* nome;
        std::function<void(GravacaoCliente&, int)> prepara;
        TipoRespostaCliente tipo;
        QString mensagem;
        QString ativo; // dsAtivo afterwards
    };
    // Entries and equipment are refused with a reason of their own, type Recusa. When the delete
    // fails in the database the answer is Erro with a general text. With cloud synchronisation the
    // answer is the usual success, but the customer is only made inactive: dsAtivo turns to 'N'
    // and his rows remain.
    const QList<Caso> casos{
        {"com lançamento",
         [](GravacaoCliente& t, int c) {
             t.sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('R1', :c, 'R')"), {{"c", c}});
         },
         TipoRespostaCliente::Recusa, QStringLiteral("Este cliente possui lancamentos. Você não poderá excluí-lo!"), QStringLiteral("S")},
        {"com equipamento",
         [](GravacaoCliente& t, int c) {
             t.sql(QStringLiteral("INSERT INTO Objeto (nrObjeto, cdPessoa, dsModelo) VALUES (3, :c, 'Geladeira')"), {{"c", c}});
         },
         TipoRespostaCliente::Recusa, QStringLiteral("Este cliente possui equipamentos. Você não poderá excluí-lo!"), QStringLiteral("S")},
        {"sincronizando com a nuvem",
         [](GravacaoCliente&, int) {
             EstadoLogin().SyncProdutoNuvem = true;
             EstadoLogin().dsIPMaquinaVirtual = QStringLiteral("nuvem.loja.example");
         },
         TipoRespostaCliente::Ok, QStringLiteral("Cliente excluído com sucesso!"), QStringLiteral("N")},
        {"que o banco recusa",
         [](GravacaoCliente& t, int) { t.recusa(QStringLiteral("Cliente"), QStringLiteral("DELETE")); },
         TipoRespostaCliente::Erro, QStringLiteral("Você não pode excluir este cliente!"), QStringLiteral("S")},
        // A quote with equipment attached is not the delete's own row: it keeps naming the customer.
        {"com orçamento de equipamento",
         [](GravacaoCliente& t, int c) {
             t.sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, nrObjeto) VALUES (2, :c, 8)"), {{"c", c}});
         },
         TipoRespostaCliente::Erro, QStringLiteral("Você não pode excluir este cliente!"), QStringLiteral("S")},
        // Any other row naming him (a receipt of his) keeps him too.
        {"com recibo",
         [](GravacaoCliente& t, int c) { t.sql(QStringLiteral("INSERT INTO Recibo (cdPessoa, vlValor) VALUES (:c, 5)"), {{"c", c}}); },
         TipoRespostaCliente::Erro, QStringLiteral("Você não pode excluir este cliente!"), QStringLiteral("S")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const int c = gravado(fisico()).cdPessoa;
        // Read after the customer is created, so his creation event is already counted and a
        // difference afterwards can only come from the delete.
        const Textos eventosAntes = eventos();
        caso.prepara(*this, c);
        const TRespostaCliente r = clientes::exclui(c, QStringLiteral("F"));
        EXPECT_EQ(r.tipo, caso.tipo);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = :c"), {{"c", c}}).toString(), caso.ativo);
        // Holds for the successful case too: making the customer inactive must leave the document,
        // address, phone and Cliente rows in place, one of each.
        for (const char* tabela : {"P_Fisica", "Endereco", "Telefone", "Cliente"})
            EXPECT_EQ(conta(QString::fromLatin1(tabela), c), 1) << tabela << " kept";
        if (caso.tipo == TipoRespostaCliente::Ok)
            EXPECT_EQ(eventos().back(), QStringLiteral("Exclusão de cliente.|%1|1|7").arg(c).toStdString());
        else
            EXPECT_EQ(eventos(), eventosAntes) << "nothing written";
        // Switches synchronisation off again, or the cases after it would take the path that only
        // makes the customer inactive and answer Ok.
        EstadoLogin().SyncProdutoNuvem = false;
    }
}

TEST_F(GravacaoCliente, AProtecaoContraExclusaoVemDoCliente)
{
    // A new customer is stored with dsExcluir 'S', so he starts out unprotected. The flag reads
    // the other way round from the function: 'S' allows the delete and 'N' protects.
    const int c = gravado(juridico()).cdPessoa;
    EXPECT_FALSE(clientes::protegido(c));
    sql(QStringLiteral("UPDATE Cliente SET dsExcluir = 'N' WHERE cdPessoa = :c"), {{"c", c}});
    EXPECT_TRUE(clientes::protegido(c));
}

TEST_F(GravacaoCliente, AInstalacaoListadaCopiaOsPrecosDosProdutosParaONovoCliente)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, vlPreco, vlAtacado) VALUES (10, 'Arroz', 25.9, 22.5)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, vlPreco, vlAtacado) VALUES (11, 'Feijão', 8.75, 7)"));
    // Saved while the products already exist but before the setting is written, so the absence of
    // price rows comes from the setting and not from an empty product table.
    const int semCopia = gravado(fisico()).cdPessoa;
    EXPECT_EQ(conta(QStringLiteral("itePreco"), semCopia), 0) << "other installations copy nothing";

    // The setting names the installation in capitals and the session has it as "Loja Modelo", so
    // the comparison must ignore case. Both sides are needed: the name in the setting and the same
    // name in the session.
    GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("PrecosNovoCliente"), QStringLiteral("LOJA MODELO"));
    EstadoLogin().flagEmpresa = QStringLiteral("Loja Modelo");
    const int comCopia = gravado(fisico()).cdPessoa;
    // Both prices of a product are copied, one row per product. The copy is made by the insert
    // itself, as nothing else is called between the save and this query.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdProduto, vlPreco, vlAtacado FROM itePreco WHERE cdPessoa = :c ORDER BY cdProduto"),
                     {{"c", comCopia}}),
              (Textos{QStringLiteral("10|25.9|22.5"), QStringLiteral("11|8.75|7")}));
}

} // namespace

// The numbers the screen refuses, the save refuses too, before its transaction (imports and other
// callers skip the screen's field checks): each answers a warning naming the field and focusing
// it, and nothing is written. A due day "99999999999" is no longer stored as 0; a base date or two
// due dates need days of the month (1 to 31), a plain customer keeps 0 ("none").
TEST_F(GravacaoCliente, NumerosForaDaFaixaSaoRecusadosAntesDaGravacao)
{
    // Saved once and used as the starting point of the changes. The cases work on copies of it, so
    // a spoiled value does not pass from one case to the next.
    TDadosCliente existente = gravado(juridico());
    // Covers the name and the numeric columns the cases try to spoil. Comparing this one line
    // before and after shows whether any part of a refused change was stored.
    const QString linhaCliente = QStringLiteral("SELECT P.nmPessoa, P.vlComissao, C.dsLimCredito, C.vlDescVista, C.vlDescPrazo, "
                                                "C.nrDiaVenc, C.nrDiaVenc2 FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                                "WHERE P.cdPessoa = :c");
    const Textos antes = linhas(linhaCliente, {{"c", existente.cdPessoa}});
    const int pessoas = um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt();
    const Textos eventosAntes = eventos();
    struct Caso {
        const char* nome;
        std::function<void(TDadosCliente&)> estraga;
        const char* rotulo;
        const char* campo;
    };
    // The values lie just outside the limits where that matters: -0,01 for the credit limit,
    // 100,01 for a discount, 32 for a day. What a due day may be depends on dsPublicoPrivado: with
    // "2", a base date, 0 and 32 are both refused, and with "4" the second day is checked as well,
    // so 10 passes and 40 is the one named.
    const std::vector<Caso> casos = {
        {"limite negativo", [](TDadosCliente& d) { d.limite = QStringLiteral("-0,01"); }, "Limite de Crédito", "EdtLimite"},
        {"limite além da coluna", [](TDadosCliente& d) { d.limite = QStringLiteral("99999999999999999"); }, "Limite de Crédito", "EdtLimite"},
        {"limite que não é número", [](TDadosCliente& d) { d.limite = QStringLiteral("1e308"); }, "Limite de Crédito", "EdtLimite"},
        {"desconto negativo", [](TDadosCliente& d) { d.descVista = QStringLiteral("-1"); }, "Desconto (%)", "EdtDescVista"},
        {"desconto acima de 100", [](TDadosCliente& d) { d.descVista = QStringLiteral("100,01"); }, "Desconto (%)", "EdtDescVista"},
        {"desconto a prazo acima de 100", [](TDadosCliente& d) { d.descPrazo = QStringLiteral("250"); }, "Desc a Prazo", "EdtDescPrazo"},
        {"comissão negativa", [](TDadosCliente& d) { d.pessoa.vlComissao = QStringLiteral("-2,00"); }, "Comissão (%)", "edtComissao"},
        {"dia enorme", [](TDadosCliente& d) { d.nrDiaVenc = QStringLiteral("99999999999"); }, "Dia de vencimento", "EdtDias"},
        {"dia 32", [](TDadosCliente& d) {
             d.dsPublicoPrivado = QStringLiteral("2");
             d.nrDiaVenc = QStringLiteral("32");
         }, "Dia de vencimento", "EdtDias"},
        {"dia negativo", [](TDadosCliente& d) { d.nrDiaVenc = QStringLiteral("-1"); }, "Dia de vencimento", "EdtDias"},
        {"data base sem dia", [](TDadosCliente& d) {
             d.dsPublicoPrivado = QStringLiteral("2");
             d.nrDiaVenc = QStringLiteral("0");
         }, "Dia de vencimento", "EdtDias"},
        {"dia fracionado", [](TDadosCliente& d) { d.nrDiaVenc = QStringLiteral("1,5"); }, "Dia de vencimento", "EdtDias"},
        {"segundo dia 40", [](TDadosCliente& d) {
             d.dsPublicoPrivado = QStringLiteral("4");
             d.nrDiaVenc = QStringLiteral("10");
             d.nrDiaVenc2 = QStringLiteral("40");
         }, "2º Vencimento", "EdtDia2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same expectations serve verifica, inclui and altera, so the three must give the same
        // answer. The label is searched with its quotation marks, so a longer label that merely
        // contains it would not match.
        const auto confere = [&](const TRespostaCliente& r) {
            EXPECT_EQ(r.tipo, TipoRespostaCliente::Aviso);
            EXPECT_TRUE(r.mensagem.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.rotulo)))) << r.mensagem.toStdString();
            EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        };
        TDadosCliente novo = fisico();
        c.estraga(novo);
        confere(clientes::verifica(novo));
        // Called although verifica has just refused the record, as an import that skips the check
        // would do. The number of persons must stay the same, so the refusal comes before anything
        // is inserted.
        confere(clientes::inclui(novo));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), pessoas);

        TDadosCliente alterado = existente;
        // A valid edit alongside the spoiled number. If the change were partly stored, the new
        // name would show up in the compared row.
        alterado.pessoa.nmPessoa = QStringLiteral("Não gravar");
        c.estraga(alterado);
        carregaComoATela<TDadosCliente>(db(), alterado, clientes::copia);
        confere(clientes::altera(alterado));
        EXPECT_EQ(linhas(linhaCliente, {{"c", existente.cdPessoa}}), antes);
        EXPECT_EQ(eventos(), eventosAntes);
    }
    // The edges pass: no limit, 100 % of discount, day 31, and 45 days after the sale.
    TDadosCliente limites = existente;
    limites.limite = QStringLiteral("0");
    limites.descVista = QStringLiteral("100");
    limites.dsPublicoPrivado = QStringLiteral("2");
    limites.nrDiaVenc = QStringLiteral("31");
    carregaComoATela<TDadosCliente>(db(), limites, clientes::copia);
    ASSERT_TRUE(clientes::altera(limites).ok());
    // With "3" the number means days after the sale and not a day of the month, so 45 is accepted
    // here while 32 was refused under "2".
    limites.dsPublicoPrivado = QStringLiteral("3");
    limites.nrDiaVenc = QStringLiteral("45");
    carregaComoATela<TDadosCliente>(db(), limites, clientes::copia);
    ASSERT_TRUE(clientes::altera(limites).ok());
    EXPECT_EQ(um(QStringLiteral("SELECT nrDiaVenc FROM Cliente WHERE cdPessoa = :c"), {{"c", existente.cdPessoa}}).toInt(), 45);
}

// Names and other texts are cut by whole characters, as the database counts them: 39 letters and
// an emoji keep the emoji, 100 emoji keep 40 of them; never a lone half of one ("?" or U+FFFD).
TEST_F(GravacaoCliente, TextosCortadosPorCaracteresInteiros)
{
    // Qt stores this character as two UTF-16 units, so QString lengths and the database's count
    // differ. 39 letters and the emoji are 40 characters but 41 units, and a cut after 40 units
    // would split the emoji.
    const QString emoji = QString::fromUtf8("😀");
    struct Caso { QString nome; QString gravado; };
    // The limit is 40 characters. In the second case 100 emoji are 200 units and 40 emoji, 80
    // units, remain. In the third, letter and accent count separately: 25 pairs are 50 characters
    // and 20 pairs, 40 characters, are kept, so the unit counted is the code point and not the
    // visible letter.
    const Caso casos[] = {
        {QString(39, QLatin1Char('A')) + emoji + QStringLiteral("B"), QString(39, QLatin1Char('A')) + emoji},
        {emoji.repeated(100), emoji.repeated(40)},
        {QStringLiteral("e\u0301").repeated(25), QStringLiteral("e\u0301").repeated(20)}, // letters with a combining accent
    };
    for (const Caso& c : casos) {
        TDadosCliente d = fisico();
        d.fisica.dsCpf.clear();
        d.pessoa.nmPessoa = c.nome;
        ASSERT_TRUE(clientes::inclui(d).ok());
        EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}).toString(), c.gravado);
    }
    // Checks the cutting function directly with another limit: 2 characters keep two whole emoji,
    // which are 4 units, where counting units would keep only one.
    EXPECT_EQ(pessoas::texto(emoji.repeated(3), 2), emoji.repeated(2));
}
