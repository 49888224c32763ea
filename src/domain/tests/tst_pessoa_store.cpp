#include "domain/documentos/DAODocumento.h"
#include "domain/pessoas/DAOPessoa.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QDate>
#include <QSqlRecord>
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
        EXPECT_TRUE(q.proxima()) << consulta.toStdString();
        QStringList valores;
        for (int i = 0; i < q.registro().count(); ++i)
            valores << (q.valor(i).isNull() ? QStringLiteral("<nulo>") : q.valor(i).toString());
        return valores;
    }

    static TNovaPessoa novaPessoa(bool juridica)
    {
        TNovaPessoa n;
        n.ser = juridica ? QStringLiteral("F") : QStringLiteral("C");
        n.pessoa.nmPessoa = juridica ? QStringLiteral("Distribuidora Ação Ltda") : QStringLiteral("José da Conceição");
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
        int codigo = 0;
        {
            zv::db::Transacao t(db());
            codigo = TDAOPessoa::incluiPessoa(db(), nova);
            ASSERT_GT(codigo, 0);
            EXPECT_EQ(linha(QStringLiteral("SELECT nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dsEmail, vlComissao "
                                           "FROM Pessoa WHERE cdPessoa = :c"), codigo),
                      (QStringList{nova.pessoa.nmPessoa, nova.ser, nova.pessoa.Existir, QStringLiteral("S"),
                                   QStringLiteral("2026-03-14"), QStringLiteral("contato@exemplo.com.br"),
                                   QStringLiteral("1.5")}));
            if (juridica) {
                EXPECT_EQ(linha(QStringLiteral("SELECT CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, "
                                               "dsRamalContato FROM P_Juridica WHERE cdPessoa = :c"), codigo),
                          (QStringList{QStringLiteral("11222333000181"), QStringLiteral("110042490114"),
                                       QStringLiteral("Ação Comércio"), QStringLiteral("Maria"),
                                       QStringLiteral("1133334444"), QStringLiteral("12")}));
            } else {
                EXPECT_EQ(linha(QStringLiteral("SELECT dsCpf, dsIdentidade, dtNascimento, dsNaturalidade "
                                               "FROM P_Fisica WHERE cdPessoa = :c"), codigo),
                          (QStringList{QStringLiteral("52998224725"), QStringLiteral("12.345.678-9"),
                                       QStringLiteral("1980-09-07"), QStringLiteral("Zé")}));
            }
            // Only the part of its kind.
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c")
                             .arg(juridica ? QStringLiteral("P_Fisica") : QStringLiteral("P_Juridica")),
                         {{"c", codigo}}).toInt(), 0);
            EXPECT_EQ(linha(QStringLiteral("SELECT cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsCep, dsBairro, "
                                           "dsCidade, cdMunicipio, dsUf FROM Endereco WHERE cdPessoa = :c"), codigo),
                      (QStringList{QString::number(codigo), QStringLiteral("Rua das Flores"), QStringLiteral("100"),
                                   QStringLiteral("apto 2"), QStringLiteral("13010000"), QStringLiteral("Centro"),
                                   QStringLiteral("Campinas"), QStringLiteral("3509502"), QStringLiteral("SP")}));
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
        TDAOPessoa::grava(db(), TDAOPessoa::Escrita::InsereTransportadora,
                          {{QStringLiteral("CD"), codigo}, {QStringLiteral("DSRNTC"), QStringLiteral("123456789012")}});
        t.confirma();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT dsRNTC FROM Transportadora WHERE cdPessoa = :c"), {{"c", codigo}}).toString(),
              QStringLiteral("123456789012"));

    recusa(QStringLiteral("Transportadora"), QStringLiteral("INSERT"));
    int outro = 0;
    {
        zv::db::Transacao t(db());
        outro = TDAOPessoa::incluiPessoa(db(), novaPessoa(false));
        EXPECT_ANY_THROW(TDAOPessoa::grava(db(), TDAOPessoa::Escrita::InsereTransportadora,
                                           {{QStringLiteral("CD"), outro}, {QStringLiteral("DSRNTC"), QString()}}));
        EXPECT_ANY_THROW(t.confirma());
    }
    EXPECT_GT(outro, codigo);
    EXPECT_EQ(linhasDaPessoa(outro), 0);
    EXPECT_EQ(linhasDaPessoa(codigo), 6); // Pessoa, P_Juridica, Endereco, two phones, Transportadora
}

// The role delete names only role tables: any other name is refused before any SQL runs.
TEST_F(PessoaStore, ApagaPapelSoDasTabelasDePapel)
{
    zv::db::Transacao t(db());
    const int codigo = TDAOPessoa::incluiPessoa(db(), novaPessoa(false));
    EXPECT_EQ(zv::teste::erroDe([&] { TDAOPessoa::apagaPapel(db(), QStringLiteral("Pessoa; DROP TABLE Pessoa"), codigo); }),
              QStringLiteral("Tabela de pessoa desconhecida: Pessoa; DROP TABLE Pessoa"));
    EXPECT_NO_THROW(TDAOPessoa::apagaPapel(db(), QStringLiteral("Cliente"), codigo));
    t.confirma();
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
    const Caso casos[] = {{1, QDate(2026, 1, 10), 0, false},
                          {2, QDate(2026, 1, 31), 0, false},
                          {3, QDate(2026, 1, 10), 7, true},
                          {4, QDate(2026, 2, 20), 0, true}};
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
        const int esperado = c.fica ? 1 : 0;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = :n"), {{"n", c.nrOrcamento}}).toInt(), esperado);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MemoOrcamento WHERE nrOrcamento = :n"), {{"n", c.nrOrcamento}}).toInt(),
                  esperado);
    }
}

} // namespace
