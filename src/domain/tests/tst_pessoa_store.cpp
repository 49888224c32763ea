/*
 * Checks what reaches the tables when a person is inserted, changed or given a role, and what is
 * left after a rollback. One insert spreads a person over Pessoa, the natural or legal part,
 * Endereco and Telefone; the tests reach it directly and through the import and the person model,
 * then read the raw columns back with SQL instead of trusting the model's getters. Where a
 * Transacao is opened, its scope decides the outcome: confirma() keeps the rows, and leaving the
 * block without it drops them. The last test covers another clean-up, that of old quotes and their
 * memos.
 */
#include "domain/documentos/DAODocumento.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/pessoas/NovoFornecedor.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QDate>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

using zv::dominio::TNovaPessoa;
using zv::teste::TesteDominio;

namespace {

class PessoaStore : public TesteDominio {
protected:
    // Every row a person's code has in the person's tables.
    int linhasDaPessoa(int codigo)
    {
        int n = 0;
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list, while the code is bound. A legal carrier with two phones counts 6: one row in each
        // table except P_Fisica, and one more in Telefone.
        for (const char* tabela : {"Pessoa", "P_Fisica", "P_Juridica", "Endereco", "Telefone", "Transportadora"})
            n += um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(QString::fromLatin1(tabela)),
                    {{"c", codigo}}).toInt();
        return n;
    }

    // The columns of the one row the statement reads, as texts (null read as "<nulo>").
    QStringList linha(const QString& consulta, int codigo)
    {
        zv::db::Consulta q(db(), consulta);
        q.executa({{"c", codigo}});
        // A missing row is reported without stopping, since gtest's fatal ASSERT macros cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(q.proxima()) << consulta.toStdString();
        QStringList valores;
        // The marker keeps NULL apart from an empty text, which toString() alone would turn into
        // the same value. The comparison of callers below depends on that difference.
        for (int i = 0; i < q.registro().count(); ++i)
            valores << (q.valor(i).isNull() ? QStringLiteral("<nulo>") : q.valor(i).toString());
        return valores;
    }

    static TNovaPessoa novaPessoa(bool juridica)
    {
        // Both the natural and the legal part are filled whatever the kind, so that a test can
        // tell that only the matching one is stored. The values are in typed form, with masks, a
        // decimal comma, capitals in the e-mail and blanks around the state registration, so the
        // stored row shows each conversion.
        TNovaPessoa n;
        n.ser = juridica ? QStringLiteral("F") : QStringLiteral("C");
        n.pessoa.nmPessoa = juridica ? QStringLiteral("Distribuidora Ação Ltda") : QStringLiteral("José da Conceição");
        // Ser and Existir share the letter "F" with different meanings: in Ser it is the supplier
        // role, in Existir the natural person. The legal sample is therefore "F" and "J", the
        // natural one "C" and "F".
        n.pessoa.Existir = juridica ? QStringLiteral("J") : QStringLiteral("F");
        n.pessoa.dtCadastro = QDate(2026, 3, 14);
        n.pessoa.dsEmail = QStringLiteral("Contato@Exemplo.com.br");
        n.pessoa.vlComissao = QStringLiteral("1,50");
        n.fisica = {QStringLiteral("529.982.247-25"), QStringLiteral("12.345.678-9"), QStringLiteral("07/09/1980"),
                    QStringLiteral("Zé"), QString()};
        n.juridica = {QStringLiteral("11.222.333/0001-81"), QStringLiteral(" 110042490114 "), QStringLiteral("Ação Comércio"),
                      QStringLiteral("Maria"), QStringLiteral("1133334444"), QStringLiteral("12")};
        n.endereco = {QStringLiteral("Rua das Flores"), QStringLiteral("100"), QStringLiteral("apto 2"),
                      QStringLiteral("13010-000"), QStringLiteral("Centro"), QStringLiteral("Campinas"),
                      QStringLiteral("3509502"), QStringLiteral("SP")};
        // An empty number is no phone.
        n.telefones = {{QStringLiteral("1932325555"), QStringLiteral("1"), QStringLiteral("Comercial")},
                       {QStringLiteral("  "), {}, {}},
                       {QStringLiteral("19999887766"), {}, QStringLiteral("Celular")}};
        return n;
    }
};

// The one insert writes the person, the part of its kind, the address and the phones, inside the
// caller's transaction (read back there, equal), and the caller's rollback leaves nothing behind.
TEST_F(PessoaStore, UmaInclusaoGravaPessoaParteEnderecoTelefonesNaTransacaoDoChamador)
{
    for (const bool juridica : {false, true}) {
        SCOPED_TRACE(juridica ? "jurídica" : "física");
        const TNovaPessoa nova = novaPessoa(juridica);
        // Declared outside the block so that the rows can still be looked up by code once the
        // guard has rolled back.
        int codigo = 0;
        {
            zv::db::Transacao t(db());
            codigo = TDAOPessoa::incluiPessoa(db(), nova);
            ASSERT_GT(codigo, 0);
            // Read through the same connection, which sees its own uncommitted rows. The e-mail is
            // stored in lower case, "1,50" becomes 1.5, and dsAtivo is "S" although novaPessoa()
            // never sets it.
            EXPECT_EQ(linha(QStringLiteral("SELECT nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dsEmail, vlComissao "
                                           "FROM Pessoa WHERE cdPessoa = :c"), codigo),
                      (QStringList{nova.pessoa.nmPessoa, nova.ser, nova.pessoa.Existir, QStringLiteral("S"),
                                   QStringLiteral("2026-03-14"), QStringLiteral("contato@exemplo.com.br"),
                                   QStringLiteral("1.5")}));
            if (juridica) {
                // The CNPJ loses its mask and is stored as 14 digits; the state registration loses
                // only the blanks around it here.
                EXPECT_EQ(linha(QStringLiteral("SELECT CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, "
                                               "dsRamalContato FROM P_Juridica WHERE cdPessoa = :c"), codigo),
                          (QStringList{QStringLiteral("11222333000181"), QStringLiteral("110042490114"),
                                       QStringLiteral("Ação Comércio"), QStringLiteral("Maria"),
                                       QStringLiteral("1133334444"), QStringLiteral("12")}));
            } else {
                // The CPF is reduced to digits while the identity number keeps its punctuation.
                // The birth date is read day first: "07/09/1980" is 7 September, stored as
                // 1980-09-07.
                EXPECT_EQ(linha(QStringLiteral("SELECT dsCpf, dsIdentidade, dtNascimento, dsNaturalidade "
                                               "FROM P_Fisica WHERE cdPessoa = :c"), codigo),
                          (QStringList{QStringLiteral("52998224725"), QStringLiteral("12.345.678-9"),
                                       QStringLiteral("1980-09-07"), QStringLiteral("Zé")}));
            }
            // Only the part of its kind.
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c")
                             .arg(juridica ? QStringLiteral("P_Fisica") : QStringLiteral("P_Juridica")),
                         {{"c", codigo}}).toInt(), 0);
            // The address takes the person's code as its own cdEndereco as well. The postal code
            // is stored without its hyphen.
            EXPECT_EQ(linha(QStringLiteral("SELECT cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsCep, dsBairro, "
                                           "dsCidade, cdMunicipio, dsUf FROM Endereco WHERE cdPessoa = :c"), codigo),
                      (QStringList{QString::number(codigo), QStringLiteral("Rua das Flores"), QStringLiteral("100"),
                                   QStringLiteral("apto 2"), QStringLiteral("13010000"), QStringLiteral("Centro"),
                                   QStringLiteral("Campinas"), QStringLiteral("3509502"), QStringLiteral("SP")}));
            // Ordering by cdTelefone gives the order of the list. Of its three entries the middle
            // one has a blank number, so two rows are expected and the third entry comes second.
            zv::db::Consulta f(db(), QStringLiteral("SELECT nmTelefone, dsRamal, dsTelefone FROM Telefone "
                                                    "WHERE cdPessoa = :c ORDER BY cdTelefone"));
            f.executa({{"c", codigo}});
            QStringList telefones;
            while (f.proxima())
                telefones << f.valor(0).toString() + u'|' + f.valor(1).toString() + u'|' + f.valor(2).toString();
            EXPECT_EQ(telefones, (QStringList{QStringLiteral("1932325555|1|Comercial"),
                                              QStringLiteral("19999887766||Celular")}));
            // The caller does not confirm: its guard rolls everything back.
        }
        // Zero rows in all six tables also shows that incluiPessoa() commits nothing by itself: a
        // commit inside it would have outlived the caller's rollback.
        EXPECT_EQ(linhasDaPessoa(codigo), 0);
    }
}

// A role write joins the registry's transaction: committed together, or (a failing role row)
// nothing of the person is kept.
TEST_F(PessoaStore, PapelEntraNaTransacaoDoCadastro)
{
    int codigo = 0;
    {
        zv::db::Transacao t(db());
        codigo = TDAOPessoa::incluiPessoa(db(), novaPessoa(true));
        // The role row goes through the same connection before confirma(), so the person and its
        // role become permanent in one step.
        TDAOPessoa::grava(db(), TDAOPessoa::Escrita::InsereTransportadora,
                          {{QStringLiteral("CD"), codigo}, {QStringLiteral("DSRNTC"), QStringLiteral("123456789012")}});
        t.confirma();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT dsRNTC FROM Transportadora WHERE cdPessoa = :c"), {{"c", codigo}}).toString(),
              QStringLiteral("123456789012"));

    // Has to come after the first half, which needs a Transportadora insert to succeed; from here
    // on such an insert fails.
    recusa(QStringLiteral("Transportadora"), QStringLiteral("INSERT"));
    int outro = 0;
    {
        zv::db::Transacao t(db());
        outro = TDAOPessoa::incluiPessoa(db(), novaPessoa(false));
        // The exception is caught inside the block, so the guard is still alive and the caller
        // goes on as if it had ignored the error.
        EXPECT_ANY_THROW(TDAOPessoa::grava(db(), TDAOPessoa::Escrita::InsereTransportadora,
                                           {{QStringLiteral("CD"), outro}, {QStringLiteral("DSRNTC"), QString()}}));
        // A failed write spoils the whole transaction: even a caller that swallowed the error
        // cannot commit a person without its role.
        EXPECT_ANY_THROW(t.confirma());
    }
    // The second person did receive a new code before the role failed, so the zero count below
    // comes from the rollback and not from an insert that never ran.
    EXPECT_GT(outro, codigo);
    EXPECT_EQ(linhasDaPessoa(outro), 0);
    EXPECT_EQ(linhasDaPessoa(codigo), 6); // Pessoa, P_Juridica, Endereco, two phones, Transportadora
}

// Each caller of the one insert keeps the rows it always stored: the registries' form (texts cut,
// documents as digits, empty texts empty, the change stamped with the server's date and the
// logged-in user), the branch import's (values as given, what it does not give NULL, registered on
// the server's date, with the city code) and the person model's save (values as given, its own
// user and commission, no lower-cased e-mail, phones with their area code).
TEST_F(PessoaStore, CadaChamadorGuardaAsLinhasDeSempre)
{
    // Set before any case runs, because the registry's insert stamps dsUsuario from this login.
    // The code, a space and the name are cut to 15 characters: "12 CAIXAPRINCIPAL01" is stored as
    // "12 CAIXAPRINCIP". The import leaves the column NULL and the person model writes its own
    // user.
    EstadoLogin().cdUsuario = QStringLiteral("12");
    EstadoLogin().nmUsuario = QStringLiteral("CAIXAPRINCIPAL01");
    // Taken from the database server, the clock that the stamped dates are expected to follow; the
    // test machine's date may differ.
    const QString hoje = zv::db::Relogio::agoraServidor(db()).date().toString(Qt::ISODate);
    const QString N = QStringLiteral("<nulo>");

    // One way of storing a person and the rows it must leave. grava runs only in the loop at the
    // end and returns the new code. The lists are compared by position with the SELECTs there, so
    // a column added to or moved in one has to be changed in the other.
    struct Caso {
        const char* chamador;
        std::function<int()> grava;
        QStringList pessoa; // nmPessoa Ser Existir dsAtivo dtCadastro dtAlteracao dsUsuario dsTipoRecebimento dsMemo
                            // dsHomePage dsEmail dsEmailNFe vlComissao dsIndIEDest dsSUFRAMA
        QStringList parte;  // the natural (dsCpf … dsInscricaoEstadual) or legal (CGC … dsRamalContato) row
        QStringList endereco; // nmLogradouro nrNumero dsComplemento dsCep dsBairro dsCidade cdMunicipio dsUf cdCidade cdBairro
        QStringList telefones; // nmTelefone|dsRamal|dsTelefone|nrDDD
    };
    const QString nomeLongo = QStringLiteral("José da Conceição Albuquerque Sampaio Neto"); // 42 characters
    const Caso casos[] = {
        {"cadastro",
         [&] {
             // The registry path leaves empty texts, not NULL, in the optional columns of the
             // person, and 0 in dsIndIEDest. The address has no cdCidade or cdBairro and the
             // phones no nrDDD, so those stay NULL.
             TNovaPessoa n = novaPessoa(false);
             n.pessoa.nmPessoa = nomeLongo;
             // Stored without its punctuation, as 12345678.
             n.pessoa.dsSUFRAMA = QStringLiteral("12.345-678");
             zv::db::Transacao t(db());
             const int codigo = TDAOPessoa::incluiPessoa(db(), n);
             t.confirma();
             return codigo;
         },
         {nomeLongo.left(40), QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("2026-03-14"),
          hoje, QStringLiteral("12 CAIXAPRINCIP"), QString(""), QString(""), QString(""),
          QStringLiteral("contato@exemplo.com.br"), QString(""), QStringLiteral("1.5"), QStringLiteral("0"),
          QStringLiteral("12345678")},
         {QStringLiteral("52998224725"), QStringLiteral("12.345.678-9"), QStringLiteral("1980-09-07"), QStringLiteral("Zé"),
          QString("")},
         {QStringLiteral("Rua das Flores"), QStringLiteral("100"), QStringLiteral("apto 2"), QStringLiteral("13010000"),
          QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("3509502"), QStringLiteral("SP"), N, N},
         {QStringLiteral("1932325555|1|Comercial|<nulo>"), QStringLiteral("19999887766||Celular|<nulo>")}},
        {"importação, jurídica",
         [&] {
             zv::dominio::NovoFornecedor novo;
             novo.nome = QStringLiteral("Importadora Sul");
             novo.documento = QStringLiteral("11222333000181");
             novo.razaoSocial = QStringLiteral("Importadora Sul Ltda");
             // The constructor's order is not that of the columns: the complement is the third
             // argument, the street number the eighth ("55") and the state the last. The 77 is
             // stored in cdCidade, while cdBairro stays NULL.
             novo.endereco = TEndereco(0, QStringLiteral("Av. Brasil"), QStringLiteral(""), QStringLiteral("13010000"),
                                       QStringLiteral("Centro"), QStringLiteral("Campinas"), 3509502,
                                       QStringLiteral("55"), 77, 9, QStringLiteral("SP"));
             zv::db::Transacao t(db());
             const int codigo = int(zv::dominio::insereFornecedor(db(), novo));
             t.confirma();
             return codigo;
         },
         {QStringLiteral("Importadora Sul"), QStringLiteral("F"), QStringLiteral("J"), QStringLiteral("S"), hoje, N, N, N,
          N, N, N, N, N, N, N},
         {QStringLiteral("11222333000181"), N, QStringLiteral("Importadora Sul Ltda"), N, N, N},
         {QStringLiteral("Av. Brasil"), QStringLiteral("55"), QString(""), QStringLiteral("13010000"), QStringLiteral("Centro"),
          QStringLiteral("Campinas"), QStringLiteral("3509502"), QStringLiteral("SP"), QStringLiteral("77"), N},
         {}},
        {"importação, física",
         [&] {
             zv::dominio::NovoFornecedor novo;
             novo.nome = QStringLiteral("Ana Lima");
             // Selects P_Fisica for the document and "F" for Existir; the legal case above leaves
             // the flag at its default.
             novo.pessoaFisica = true;
             novo.documento = QStringLiteral("52998224725");
             // Null texts become NULL columns, whereas the empty complement of the legal case was
             // stored as an empty text. A city code of 0 is written as 0, not turned into NULL.
             novo.endereco = TEndereco(0, QStringLiteral("Rua B"), QString(), QString(), QString(), QStringLiteral("Itu"),
                                       3523909, QString(), 0, 0, QStringLiteral("SP"));
             zv::db::Transacao t(db());
             const int codigo = int(zv::dominio::insereFornecedor(db(), novo));
             t.confirma();
             return codigo;
         },
         {QStringLiteral("Ana Lima"), QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("S"), hoje, N, N, N, N, N, N,
          N, N, N, N},
         {QStringLiteral("52998224725"), N, N, N, N},
         {QStringLiteral("Rua B"), N, N, N, N, QStringLiteral("Itu"), QStringLiteral("3523909"), QStringLiteral("SP"),
          QStringLiteral("0"), N},
         {}},
        {"modelo de pessoa",
         [&] {
             TPessoa p;
             p.setnome(nomeLongo);
             // Stored as "D" in Ser, although letraTipoPessoa() has no letter for a creditor: the
             // save has its own way to that letter.
             p.settipoPessoa(tpCredor);
             p.setisPessoaFisica(true);
             p.setativo(true);
             // Given to the person and not to the part set further down, yet it must end up in
             // P_Fisica.dsCpf, as digits only.
             p.setCPF_CNPJ(QStringLiteral("529.982.247-25"));
             // Only the day is kept: the time 09:30 does not reach dtCadastro, which reads
             // 2026-03-10.
             p.setdtCadastro(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
             p.setdsEmail(QStringLiteral("Maria@Exemplo.com"));
             p.setdsUsuario(QStringLiteral("caixa1"));
             p.setvlComissao(2.5);
             p.setdsIndIEDest(true);
             TPessoaFisicaJuridica parte;
             parte.setdsIdentidade(QStringLiteral("MG-1"));
             parte.setdtNascimento(QDateTime(QDate(1975, 5, 20), QTime(0, 0)));
             p.setpessoaFisicaJuridica(parte);
             // Unlike the import, the model's save stores neither of the codes 5 and 6: cdCidade
             // and cdBairro stay NULL. The postal code "13.010-000" is still reduced to its
             // digits.
             p.setendereco(TEndereco(0, QStringLiteral("Rua A"), QStringLiteral(""), QStringLiteral("13.010-000"),
                                     QStringLiteral("Centro"), QStringLiteral("Campinas"), 3509502, QStringLiteral("10"),
                                     5, 6, QStringLiteral("SP")));
             TTelefone f;
             f.setnumero(QStringLiteral("1999998888"));
             f.settipo(QStringLiteral("CELULAR"));
             // Longer than what is stored: nrDDD keeps the first two characters, "01".
             f.setddd(QStringLiteral("019"));
             p.settelefones({f});
             // Called without a connection or a surrounding transaction, unlike the other cases.
             // It puts the new code into p, and that is where the next line gets it from.
             TDAOPessoa::SalvarPessoa(p);
             return p.codigo();
         },
         {nomeLongo.left(40), QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("2026-03-10"),
          hoje, QStringLiteral("caixa1"), N, N, N, QStringLiteral("Maria@Exemplo.com"), N, QStringLiteral("2.5"),
          QStringLiteral("1"), N},
         {QStringLiteral("52998224725"), QStringLiteral("MG-1"), QStringLiteral("1975-05-20"), N, N},
         {QStringLiteral("Rua A"), QStringLiteral("10"), QString(""), QStringLiteral("13010000"), QStringLiteral("Centro"),
          QStringLiteral("Campinas"), QStringLiteral("3509502"), QStringLiteral("SP"), N, N},
         {QStringLiteral("1999998888|<nulo>|CELULAR|01")}},
    };
    // The rows of earlier cases stay in the database while later ones run, so each check below
    // filters by the code its own case returned.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.chamador);
        const int codigo = caso.grava();
        ASSERT_GT(codigo, 0);
        EXPECT_EQ(linha(QStringLiteral("SELECT nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dtAlteracao, dsUsuario, "
                                       "dsTipoRecebimento, dsMemo, dsHomePage, dsEmail, dsEmailNFe, vlComissao, dsIndIEDest, "
                                       "dsSUFRAMA FROM Pessoa WHERE cdPessoa = :c"), codigo),
                  caso.pessoa);
        // The number of expected columns tells the kind: six for a legal person's row, five for a
        // natural one's. A change to either list has to keep the two sizes different.
        const bool juridica = caso.parte.size() == 6;
        EXPECT_EQ(linha(juridica ? QStringLiteral("SELECT CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, "
                                                  "dsRamalContato FROM P_Juridica WHERE cdPessoa = :c")
                                 : QStringLiteral("SELECT dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, "
                                                  "dsInscricaoEstadual FROM P_Fisica WHERE cdPessoa = :c"),
                        codigo),
                  caso.parte);
        EXPECT_EQ(linha(QStringLiteral("SELECT nmLogradouro, nrNumero, dsComplemento, dsCep, dsBairro, dsCidade, "
                                       "cdMunicipio, dsUf, cdCidade, cdBairro FROM Endereco WHERE cdPessoa = :c"), codigo),
                  caso.endereco);
        zv::db::Consulta f(db(), QStringLiteral("SELECT nmTelefone, dsRamal, dsTelefone, nrDDD FROM Telefone "
                                                "WHERE cdPessoa = :c ORDER BY cdTelefone"));
        f.executa({{"c", codigo}});
        QStringList telefones;
        while (f.proxima()) {
            QStringList campos;
            // NULL and empty are told apart in the phones too: a missing extension is empty from
            // the registry and "<nulo>" from the person model.
            for (int i = 0; i < 4; ++i)
                campos << (f.valor(i).isNull() ? N : f.valor(i).toString());
            telefones << campos.join(u'|');
        }
        EXPECT_EQ(telefones, caso.telefones);
    }
}

// The save of a legal person keeps the letters of its state registration ("ISENTO") and drops its
// mask's punctuation; one longer than its column is refused naming the field, nothing written.
TEST_F(PessoaStore, InscricaoEstadualComoDadaOuRecusadaPeloNome)
{
    TPessoa p;
    p.setnome(QStringLiteral("Sitio Boa Vista"));
    p.settipoPessoa(tpCredor);
    p.setisPessoaFisica(false);
    p.setativo(true);
    p.setCPF_CNPJ(QStringLiteral("11222333000181"));
    TPessoaFisicaJuridica parte;
    parte.setdsInscricaoEstadual(QStringLiteral("ISENTO"));
    p.setpessoaFisicaJuridica(parte);
    p.setendereco(TEndereco(0, QStringLiteral("Rua A"), QString(), QString(), QString(), QStringLiteral("Itu"), 3523909,
                            QString(), 0, 0, QStringLiteral("SP")));
    // Leaves the new code in p, which the change further down needs in order to address the same
    // person.
    TDAOPessoa::SalvarPessoa(p);
    ASSERT_GT(p.codigo(), 0);
    const QString ie = QStringLiteral("SELECT dsInscricaoEstadual FROM P_Juridica WHERE cdPessoa = :c");
    EXPECT_EQ(um(ie, {{"c", p.codigo()}}).toString(), QStringLiteral("ISENTO"));

    // The change writes it as given (its mask too); past the column it is refused by name.
    parte.setdsInscricaoEstadual(QStringLiteral("110.042.490.114"));
    p.setpessoaFisicaJuridica(parte);
    QString erro;
    try {
        // The masked text has 15 characters and its digits alone are 12. The insert drops the
        // punctuation and would store the 12, but the change keeps the mask, so the same number no
        // longer fits the column.
        TDAOPessoa::AlterarPessoa(p);
    } catch (const std::exception& e) {
        erro = zv::mensagemDe(e);
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("\"Inscrição Estadual\""))) << erro.toStdString();
    // The earlier value is still there, so the refused change did not touch this column.
    EXPECT_EQ(um(ie, {{"c", p.codigo()}}).toString(), QStringLiteral("ISENTO"));

    // A new legal person keeps the letters of a rural producer's registration.
    TPessoa outra = p;
    // The copy carries p's code, so it is set back to 0, the value p itself had before its first
    // save, to be stored as another person.
    outra.setcodigo(0);
    outra.setCPF_CNPJ(QStringLiteral("11444777000161"));
    // Also 15 characters as typed, but the insert removes the hyphen, the dot and the slash and
    // keeps the letter, which leaves the 12 of "P01234567890".
    parte.setdsInscricaoEstadual(QStringLiteral("P-0123456.7/890"));
    outra.setpessoaFisicaJuridica(parte);
    TDAOPessoa::SalvarPessoa(outra);
    EXPECT_EQ(um(ie, {{"c", outra.codigo()}}).toString(), QStringLiteral("P01234567890"));
}

// The role delete names only role tables: any other name is refused before any SQL runs.
TEST_F(PessoaStore, ApagaPapelSoDasTabelasDePapel)
{
    // The refusal below happens while this transaction is open and does not spoil it: confirma()
    // still succeeds, unlike after the failed role insert in the earlier test.
    zv::db::Transacao t(db());
    const int codigo = TDAOPessoa::incluiPessoa(db(), novaPessoa(false));
    // A table name cannot be bound as a parameter, so it is checked against the known role tables.
    // The exact message is compared, which tells this refusal from an error raised by the
    // database.
    EXPECT_EQ(zv::teste::erroDe([&] { TDAOPessoa::apagaPapel(db(), QStringLiteral("Pessoa; DROP TABLE Pessoa"), codigo); }),
              QStringLiteral("Tabela de pessoa desconhecida: Pessoa; DROP TABLE Pessoa"));
    EXPECT_NO_THROW(TDAOPessoa::apagaPapel(db(), QStringLiteral("Cliente"), codigo));
    t.confirma();
    // Taking a role away leaves the person's own row in place.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :c"), {{"c", codigo}}).toInt(), 1);
}

// The clean-up of old quotes keeps the recent ones and those with an object (service orders), and
// takes the memos of the quotes it removed.
TEST_F(PessoaStore, LimpezaDeOrcamentosAntigos)
{
    struct Caso {
        int nrOrcamento;
        QDate emissao;
        int nrObjeto;
        bool fica;
    };
    // The four rows surround the limit of 31 January 2026. Quote 1 is older and goes; quote 2
    // falls on the limit itself and goes too, so the date is inclusive. Quote 3 is as old as quote
    // 1 but has object 7 and stays; quote 4 is later and stays.
    const Caso casos[] = {{1, QDate(2026, 1, 10), 0, false},
                          {2, QDate(2026, 1, 31), 0, false},
                          {3, QDate(2026, 1, 10), 7, true},
                          {4, QDate(2026, 2, 20), 0, true}};
    // Each quote gets a memo, the kept ones as well, so that removing too many memos would show up
    // just like removing too few.
    for (const Caso& c : casos) {
        insere("Orcamento", {{"nrOrcamento", c.nrOrcamento}, {"dtEmissao", c.emissao}, {"nrObjeto", c.nrObjeto}});
        insere("MemoOrcamento", {{"nrOrcamento", c.nrOrcamento}});
    }
    {
        zv::db::Transacao t(db());
        TDAODocumento::apagaOrcamentosAte(db(), QDate(2026, 1, 31));
        t.confirma();
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nrOrcamento);
        // One expected count serves both tables: a quote and its memo stay or go together.
        const int esperado = c.fica ? 1 : 0;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = :n"), {{"n", c.nrOrcamento}}).toInt(), esperado);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MemoOrcamento WHERE nrOrcamento = :n"), {{"n", c.nrOrcamento}}).toInt(),
                  esperado);
    }
}

} // namespace
