// The reference list beside the schema and the delete's check over it: a row still named elsewhere
// is refused inside the delete's transaction, with the table that names it; what names nothing, or
// is kept named by another row of the target, lets the delete go on.
#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace zv::db;

namespace {

QString escreve(const QTemporaryDir& dir, const QString& nome, const QByteArray& texto)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    return caminho;
}

// The error reading a list gives, or none.
std::optional<QString> erroAoLer(const QStringList& arquivos)
{
    try {
        ListaReferencias::le(arquivos);
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
    return std::nullopt;
}

// Each kind of line is read with its columns, target and reason; a column is found in every
// declaration that holds it, and the references to a table leave its parts out.
TEST(ListaReferencias, LeAsTresFormasEAsAchaPorColunaEPorAlvo)
{
    QTemporaryDir dir;
    const QString f = escreve(dir, QStringLiteral("a.ref"),
                              "# comment\n"
                              "Cliente.cdPessoa => Pessoa.cdPessoa   # the customer's role row\n"
                              "\n"
                              "Cliente.cdPessoa_1 -> Pessoa.cdPessoa\n"
                              "Cheque.cdBanco+nrConta -> Conta.cdBanco+nrConta\n"
                              "Cheque.cdBanco -> Banco.cdBanco\n"
                              "Caixa.cdCaixa : own key\n");
    const ListaReferencias l = ListaReferencias::le({f});
    ASSERT_EQ(l.declaracoes().size(), 5u);
    const Referencia& parte = l.declaracoes()[0];
    EXPECT_EQ(parte.tipo, TipoReferencia::Parte);
    EXPECT_EQ(parte.alvo, QStringLiteral("Pessoa"));
    EXPECT_EQ(parte.origem, QStringLiteral("a.ref:2"));
    const Referencia& composta = l.declaracoes()[2];
    EXPECT_EQ(composta.colunas, (QStringList{QStringLiteral("cdBanco"), QStringLiteral("nrConta")}));
    EXPECT_EQ(composta.chaves, (QStringList{QStringLiteral("cdBanco"), QStringLiteral("nrConta")}));
    EXPECT_EQ(l.declaracoes()[4].tipo, TipoReferencia::Nenhuma);
    EXPECT_EQ(l.declaracoes()[4].motivo, QStringLiteral("own key"));
    // Names compare without regard to case, as the engines take them.
    EXPECT_EQ(l.daColuna(QStringLiteral("CHEQUE"), QStringLiteral("cdbanco")).size(), 2u);
    EXPECT_EQ(l.daColuna(QStringLiteral("Cheque"), QStringLiteral("nrConta")).size(), 1u);
    ASSERT_EQ(l.referenciasA(QStringLiteral("pessoa")).size(), 1u);
    EXPECT_EQ(l.referenciasA(QStringLiteral("pessoa"))[0]->colunas, QStringList{QStringLiteral("cdPessoa_1")});
}

// A reference may list the values that name no row ("| v …") and be one that deletes keep but
// saves do not require ("?": the column may hold an outside code).
TEST(ListaReferencias, ValoresLivresEReferenciaSoDeExclusao)
{
    QTemporaryDir dir;
    const QString f = escreve(dir, QStringLiteral("b.ref"),
                              "Endereco.cdMunicipio -> Municipio.cdMunicipio | 9999999 0000000   # abroad\n"
                              "Cheque.cdBanco+nrConta -> Conta.cdBanco+nrConta ?\n"
                              "Cliente.cdRegiao -> Regiao.cdRegiao\n");
    const ListaReferencias l = ListaReferencias::le({f});
    ASSERT_EQ(l.declaracoes().size(), 3u);
    EXPECT_EQ(l.declaracoes()[0].alvo, QStringLiteral("Municipio"));
    EXPECT_EQ(l.declaracoes()[0].livres, (QStringList{QStringLiteral("9999999"), QStringLiteral("0000000")}));
    EXPECT_FALSE(l.declaracoes()[0].soExclusao);
    EXPECT_EQ(l.declaracoes()[1].chaves, (QStringList{QStringLiteral("cdBanco"), QStringLiteral("nrConta")}));
    EXPECT_TRUE(l.declaracoes()[1].soExclusao);
    EXPECT_TRUE(l.declaracoes()[2].livres.isEmpty());
    EXPECT_FALSE(l.declaracoes()[2].soExclusao);
}

// A malformed line stops the reading, naming its file and line: no sign, no reason, a target whose
// column count differs, a name that is no identifier, a declaration made twice (also in two files).
TEST(ListaReferencias, LinhaMalFormadaEhRecusadaComArquivoELinha)
{
    QTemporaryDir dir;
    const struct {
        const char* texto;
        const char* trecho;
    } casos[] = {
        {"Cliente.cdRegiao Regiao.cdRegiao\n", "x.ref:1"},
        {"\nCliente.cdRegiao :\n", "x.ref:2"},
        {"Cheque.cdBanco+nrConta -> Conta.nrConta\n", "o número de colunas difere"},
        {"Cliente.cd-Regiao -> Regiao.cdRegiao\n", "coluna mal escrita"},
        {"Cliente.cdRegiao -> Regiao.cd Regiao\n", "alvo mal escrito"},
        {"Cliente.cdRegiao -> Regiao.cdRegiao\ncliente.CDREGIAO -> regiao.cdregiao\n", "em x.ref:1 e em x.ref:2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto erro = erroAoLer({escreve(dir, QStringLiteral("x.ref"), c.texto)});
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->contains(QString::fromUtf8(c.trecho))) << erro->toStdString();
    }
    const QString um = escreve(dir, QStringLiteral("um.ref"), "Cliente.cdRegiao -> Regiao.cdRegiao\n");
    const QString outro = escreve(dir, QStringLiteral("outro.ref"), "Cliente.cdRegiao -> Regiao.cdRegiao\n");
    const auto erro = erroAoLer({um, outro});
    ASSERT_TRUE(erro);
    EXPECT_TRUE(erro->contains(QStringLiteral("um.ref:1"))) << erro->toStdString();
    EXPECT_TRUE(erro->contains(QStringLiteral("outro.ref:1"))) << erro->toStdString();
}

class ChecagemReferencias : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        const QString f = escreve(m_dir, QStringLiteral("r.sql"),
                                  "CREATE TABLE tRefAlvo (cd INTEGER NOT NULL PRIMARY KEY, numero INTEGER, conta VARCHAR(10));"
                                  "CREATE TABLE tRefUso (id INTEGER NOT NULL PRIMARY KEY, cdAlvo INTEGER, numero INTEGER, "
                                  "conta VARCHAR(10));"
                                  "CREATE TABLE tRefOutro (id INTEGER NOT NULL PRIMARY KEY, cdAlvo INTEGER);"
                                  "CREATE TABLE tRefParte (cdAlvo INTEGER);");
        aplicaEsquema(db(), Esquema::le({f}));
        m_lista = ListaReferencias::le({escreve(m_dir, QStringLiteral("r.ref"),
                                                "tRefUso.cdAlvo -> tRefAlvo.cd\n"
                                                "tRefUso.numero+conta -> tRefAlvo.numero+conta\n"
                                                "tRefOutro.cdAlvo -> tRefAlvo.cd\n"
                                                "tRefParte.cdAlvo => tRefAlvo.cd\n")});
        executa(db(), QStringLiteral("INSERT INTO tRefAlvo (cd, numero, conta) VALUES (1, 10, 'A'), (2, 10, 'A'), (3, 30, NULL)"));
    }
    // The delete of the rows `chave` names, as a registry's delete runs it: the check, then the
    // delete, in one transaction. Answers the table that refused it, or an empty text when deleted.
    QString exclui(const Colunas& chave, const QStringList& primeiro = {})
    {
        try {
            Transacao t(db());
            exigeSemReferencias(db(), m_lista, QStringLiteral("tRefAlvo"), chave, primeiro);
            Consulta apaga(db(), QStringLiteral("DELETE FROM tRefAlvo WHERE cd = :cd"));
            apaga.executa({{"cd", chave.value(QStringLiteral("cd"))}});
            t.confirma();
        } catch (const RegistroEmUso& e) {
            EXPECT_EQ(e.alvo(), QStringLiteral("tRefAlvo"));
            return e.tabela();
        }
        return {};
    }
    int alvos() { return escalar(db(), QStringLiteral("SELECT COUNT(*) FROM tRefAlvo")).toInt(); }

    QTemporaryDir m_dir;
    ListaReferencias m_lista;
};

// A row named by a reference stays, told by the table that names it; a part of it does not keep it;
// a row nothing names goes.
TEST_F(ChecagemReferencias, LinhaNomeadaFicaEAParteNaoSegura)
{
    executa(db(), QStringLiteral("INSERT INTO tRefUso (id, cdAlvo) VALUES (1, 3)"));
    executa(db(), QStringLiteral("INSERT INTO tRefParte (cdAlvo) VALUES (1)"));
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 3}}), QStringLiteral("tRefUso"));
    EXPECT_EQ(alvos(), 3);
    executa(db(), QStringLiteral("DELETE FROM tRefUso"));
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 3}}), QString());
    EXPECT_EQ(alvos(), 2);
}

// A reference over several columns (a number and an account) is kept named while another row of the
// target holds the same values, and refuses the delete of the last such row; a null among the
// values names nothing.
TEST_F(ChecagemReferencias, OutraLinhaDoAlvoComOsMesmosValoresMantemANomeacao)
{
    executa(db(), QStringLiteral("INSERT INTO tRefUso (id, numero, conta) VALUES (1, 10, 'A'), (2, 30, NULL)"));
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 1}}), QString());
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 2}}), QStringLiteral("tRefUso"));
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 3}}), QString());
    EXPECT_EQ(alvos(), 1);
}

// The tables a delete's rule names first are looked at first, whatever the list's order; a key
// value that is null names the rows whose column is null.
TEST_F(ChecagemReferencias, PrimeiroAsTabelasQueARegraNomeiaEChaveNula)
{
    executa(db(), QStringLiteral("INSERT INTO tRefUso (id, cdAlvo) VALUES (1, 3)"));
    executa(db(), QStringLiteral("INSERT INTO tRefOutro (id, cdAlvo) VALUES (1, 3)"));
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 3}}), QStringLiteral("tRefUso"));
    EXPECT_EQ(exclui({{QStringLiteral("cd"), 3}}, {QStringLiteral("tRefOutro")}), QStringLiteral("tRefOutro"));
    try {
        Transacao t(db());
        exigeSemReferencias(db(), m_lista, QStringLiteral("tRefAlvo"),
                            {{QStringLiteral("numero"), 30}, {QStringLiteral("conta"), QVariant(QMetaType(QMetaType::QString))}});
        ADD_FAILURE() << "a linha 3, de conta nula, é nomeada";
    } catch (const RegistroEmUso& e) {
        EXPECT_EQ(e.tabela(), QStringLiteral("tRefUso"));
    }
}

// The check runs inside the delete's transaction only: outside one, what it reads could change before
// the delete, so it refuses to run.
TEST_F(ChecagemReferencias, SoDentroDaTransacaoDaExclusao)
{
    EXPECT_THROW(exigeSemReferencias(db(), m_lista, QStringLiteral("tRefAlvo"), {{QStringLiteral("cd"), 1}}), zv::Erro);
}

} // namespace
