// A registry row still named elsewhere is not deleted: the stores' deletes check the schema's
// reference list inside the delete's transaction, under the delete's lock.
#include "EstacoesNaFila.h"
#include "TesteDominio.h"
#include "domain/pessoas/DAOEstado.h"
#include "domain/pessoas/DAOPessoa.h"
#include "platform/db/Conexao.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class ExclusaoRegistros : public TesteDominio {
protected:
    void pessoa(int cd, const char* ser)
    {
        insere("Pessoa", {{"cdPessoa", cd}, {"nmPessoa", QStringLiteral("PESSOA %1").arg(cd)}, {"Ser", QString::fromLatin1(ser)}});
    }
    // The employee's delete as every person registry runs it, on the given connection: his own rows,
    // his role row, then the person.
    static void excluiFuncionario(const QSqlDatabase& c, int cd)
    {
        zv::db::Transacao t(c);
        TDAOPessoa::apagaDependentes(c, cd);
        TDAOPessoa::apagaPapel(c, QStringLiteral("Funcionario"), cd);
        TDAOPessoa::apagaPessoa(c, cd);
        t.confirma();
    }
    int conta(const char* tabela, int cd)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(QLatin1String(tabela)), {{"c", cd}}).toInt();
    }
};

// A person goes with his own rows (documents, address, phones, delivery addresses, role row), which
// never keep him; a customer naming him as salesman keeps him, and nothing of him is deleted.
TEST_F(ExclusaoRegistros, PessoaVaiComSuasLinhasEFicaEnquantoNomeada)
{
    for (int cd : {10, 11}) {
        pessoa(cd, "U");
        insere("Funcionario", {{"cdPessoa", cd}, {"cdCargo", 1}});
        insere("P_Fisica", {{"cdPessoa", cd}});
        insere("Endereco", {{"cdPessoa", cd}, {"cdEndereco", cd}});
        insere("Telefone", {{"cdTelefone", cd}, {"cdPessoa", cd}});
        insere("EnderecoEntrega", {{"cdPessoa", cd}, {"nmLogradouro", QStringLiteral("RUA")}});
    }
    pessoa(20, "C");
    insere("Cliente", {{"cdPessoa", 20}, {"cdPessoa_1", 11}});

    excluiFuncionario(db(), 10);
    for (const char* t : {"Pessoa", "Funcionario", "P_Fisica", "Endereco", "Telefone", "EnderecoEntrega"})
        EXPECT_EQ(conta(t, 10), 0) << t;

    try {
        excluiFuncionario(db(), 11);
        ADD_FAILURE() << "o vendedor de um cliente foi excluído";
    } catch (const zv::db::RegistroEmUso& e) {
        EXPECT_TRUE(e.em(QStringLiteral("Cliente")));
    }
    for (const char* t : {"Pessoa", "Funcionario", "P_Fisica", "Endereco", "Telefone", "EnderecoEntrega"})
        EXPECT_EQ(conta(t, 11), 1) << t;
}

// A code kept as text in one table and as a number in another names the same row: a municipality
// whose IBGE code a launch carries (as a number) stays; one an address abroad's "9999999" would name
// were it registered goes when nothing carries it.
TEST_F(ExclusaoRegistros, CodigoGuardadoComoTextoOuNumeroNomeiaAMesmaLinha)
{
    if (um(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE dsUf = 'BA'")).toInt() == 0)
        insere("Estado", {{"dsUf", QStringLiteral("BA")}});
    insere("Municipio", {{"cdMunicipio", QStringLiteral("2927408")}, {"dsMunicipio", QStringLiteral("SALVADOR")}, {"dsUF", QStringLiteral("BA")}});
    insere("Municipio", {{"cdMunicipio", QStringLiteral("2910800")}, {"dsMunicipio", QStringLiteral("FEIRA")}, {"dsUF", QStringLiteral("BA")}});
    pessoa(5, "C");
    insere("Lancto", {{"dsLancamento", QStringLiteral("1")}, {"cdPessoa", 5}, {"dsStatus", QStringLiteral("F")}, {"Codigo_Municipio", 2927408}});
    const auto apaga = [this](const QString& codigo) {
        zv::db::Transacao t(db());
        const bool havia = TDAOEstado::apagaMunicipio(db(), codigo);
        t.confirma();
        return havia;
    };
    EXPECT_THROW(apaga(QStringLiteral("2927408")), zv::db::RegistroEmUso);
    EXPECT_TRUE(apaga(QStringLiteral("2910800")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Municipio")).toInt(), 1);
    // The state of the remaining municipality stays with it.
    zv::db::Transacao t(db());
    EXPECT_THROW(TDAOEstado::apagaEstado(db(), QStringLiteral("BA")), zv::db::RegistroEmUso);
}

// Another station names the employee (a customer of his, written and not yet committed) while this
// station deletes him: the delete waits for that write, then sees it and is refused; the employee and
// the customer's salesman stay. A check that read before the other station committed would delete him
// and leave the customer naming nobody.
TEST_F(ExclusaoRegistros, OutraEstacaoNomeiaORegistroEntreAChecagemEAExclusao)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez: a transação da exclusão exclui os outros desde o início";
    pessoa(10, "U");
    insere("Funcionario", {{"cdPessoa", 10}, {"cdCargo", 1}});
    pessoa(20, "C");
    insere("Cliente", {{"cdPessoa", 20}});
    const std::vector<QString> desfechos = zv::teste::estacoesNaFila(
        db(), zv::db::ParametrosConexao::deTexto(stringConexao()),
        [&] { sql(QStringLiteral("UPDATE Cliente SET cdPessoa_1 = 10 WHERE cdPessoa = 20")); },
        {[](const QSqlDatabase& c) { excluiFuncionario(c, 10); }});
    EXPECT_TRUE(desfechos[0].contains(QStringLiteral("Cliente.cdPessoa_1"))) << desfechos[0].toStdString();
    EXPECT_EQ(conta("Pessoa", 10), 1);
    EXPECT_EQ(conta("Funcionario", 10), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = 20")).toInt(), 10);
}

} // namespace
