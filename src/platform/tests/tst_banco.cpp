#include "TesteBanco.h"
#include "db/Conexao.h"
#include "db/Consulta.h"
#include "db/Esquema.h"
#include "db/Funcoes.h"
#include "db/Relogio.h"
#include "db/Transacao.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zv::db;

class Banco : public zv::teste::TesteBanco {
protected:
    QVariant um(const QString& sql, Parametros p = {}) { return escalar(db(), sql, p); }

    Esquema esquemaDe(const QString& texto)
    {
        const QString f = m_tmp.filePath(QStringLiteral("e%1.sql").arg(++m_n));
        QFile arq(f);
        EXPECT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write(texto.toUtf8());
        arq.close();
        return Esquema::le({f});
    }

    QTemporaryDir m_tmp;
    int m_n = 0;
};

TEST_F(Banco, FuncoesCompartilhadasDaoOMesmoResultadoNosDoisMotores)
{
    EXPECT_EQ(um(QStringLiteral("SELECT zv_fold(:t)"), {{"t", QStringLiteral("ÁRVORE Ção é")}}).toString(),
              QStringLiteral("arvore cao e"));
    const QDate d(2026, 1, 31);
    EXPECT_EQ(um(QStringLiteral("SELECT zv_ano(:d)"), {{"d", d}}).toInt(), 2026);
    EXPECT_EQ(um(QStringLiteral("SELECT zv_mes(:d)"), {{"d", d}}).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT zv_dia(:d)"), {{"d", d}}).toInt(), 31);
    EXPECT_EQ(um(QStringLiteral("SELECT zv_adddias(:d, 30)"), {{"d", d}}).toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(um(QStringLiteral("SELECT zv_addmeses(:d, 1)"), {{"d", d}}).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(um(QStringLiteral("SELECT zv_difdias(:a, :b)"), {{"a", d}, {"b", QDate(2026, 3, 2)}}).toInt(), 30);
    EXPECT_EQ(um(QStringLiteral("SELECT zv_data(:m)"), {{"m", QDateTime(d, QTime(23, 59, 59))}}).toDate(), d);
    EXPECT_FALSE(um(QStringLiteral("SELECT zv_hora()")).toString().isEmpty());
    EXPECT_TRUE(um(QStringLiteral("SELECT zv_hoje()")).toDate().isValid());
    EXPECT_TRUE(um(QStringLiteral("SELECT zv_fold(NULL)")).isNull());
}

TEST_F(Banco, BuscaSemAcentoNemCaixa)
{
    const Esquema e = esquemaDe(QStringLiteral("CREATE TABLE tBusca (nome VARCHAR(30));"));
    aplicaEsquema(db(), e);
    for (const char* n : {"José da Conceição", "JOSE DA CONCEICAO", "Maria"})
        executa(db(), QStringLiteral("INSERT INTO tBusca (nome) VALUES (:n)"), {{"n", QString::fromUtf8(n)}});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tBusca WHERE zv_fold(nome) LIKE zv_fold(:p)"),
                 {{"p", QStringLiteral("%conceição%")}}).toInt(), 2);
}

TEST_F(Banco, EsquemaCriaTabelasEAcrescentaColunasSemPerderLinhas)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral(
        "-- primeira versão\nCREATE TABLE tCli (\n  cdCli INTEGER NOT NULL PRIMARY KEY,\n  nmCli VARCHAR(5)\n);\n")));
    executa(db(), QStringLiteral("INSERT INTO tCli (cdCli, nmCli) VALUES (1, 'Ana')"));
    // A later definition (another file may declare the same table) adds columns and an index.
    const Esquema v2 = esquemaDe(QStringLiteral(
        "CREATE TABLE tCli (cdCli INTEGER NOT NULL PRIMARY KEY, nmCli VARCHAR(5));\n"
        "CREATE TABLE tCli (vlLimite NUMERIC(19,4), dsAtivo VARCHAR(1) NOT NULL DEFAULT 'S', foto BLOB, dtCad DATE);\n"
        "CREATE TABLE tLog (id IDENTITY, txt TEXT);\n"
        "CREATE UNIQUE INDEX ux_tCli_nm ON tCli (nmCli);"));
    ASSERT_EQ(v2.tabela(QStringLiteral("TCLI"))->colunas.size(), 6u);
    aplicaEsquema(db(), v2);
    aplicaEsquema(db(), v2); // idempotent
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM tCli WHERE cdCli = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmCli FROM tCli WHERE cdCli = 1")).toString(), QStringLiteral("Ana"));
    // Identity keys come back through RETURNING.
    EXPECT_EQ(um(QStringLiteral("INSERT INTO tLog (txt) VALUES ('a') RETURNING id")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("INSERT INTO tLog (txt) VALUES ('b') RETURNING id")).toInt(), 2);
    // Widths are enforced the same on both engines; the unique index holds.
    EXPECT_THROW(executa(db(), QStringLiteral("INSERT INTO tCli (cdCli, nmCli) VALUES (2, 'Longo demais')")), ErroBanco);
    try {
        executa(db(), QStringLiteral("INSERT INTO tCli (cdCli, nmCli) VALUES (3, 'Ana')"));
        FAIL() << "índice único não aplicado";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.violacaoUnica());
    }
}

TEST_F(Banco, EsquemaComErroDeSintaxeDizOnde)
{
    EXPECT_THROW(esquemaDe(QStringLiteral("CREATE TABLE x (a FLOATY);")), zv::Erro);
    EXPECT_THROW(esquemaDe(QStringLiteral("DROP TABLE x;")), zv::Erro);
}

TEST_F(Banco, TransacaoDesfazSemConfirmarEJuntaInternas)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tT (v INTEGER);")));
    {
        Transacao t(db());
        executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (1)"));
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tT")).toInt(), 0);
    {
        Transacao externa(db());
        {
            Transacao interna(db());
            EXPECT_FALSE(interna.externa());
            executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (2)"));
            interna.confirma(); // joins: the outer one decides
        }
        EXPECT_TRUE(Transacao::aberta(db()));
        executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (3)"));
        externa.confirma();
    }
    EXPECT_FALSE(Transacao::aberta(db()));
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(v) FROM tT")).toInt(), 5);
    try {
        Transacao t(db());
        executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (100)"));
        throw zv::Erro(QStringLiteral("falhou"));
    } catch (const zv::Erro&) {
    }
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(v) FROM tT")).toInt(), 5);
}

TEST_F(Banco, ProximoSequencialSoDentroDeTransacao)
{
    EXPECT_THROW(proximoSequencial(db(), QStringLiteral("nrPedidos")), zv::Erro);
    {
        Transacao t(db());
        EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 1);
        EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 2);
        t.confirma();
    }
    {
        Transacao t(db());
        EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 3);
        // not committed: the number goes back
    }
    Transacao t(db());
    EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 3);
    EXPECT_THROW(proximoSequencial(db(), QStringLiteral("nrPedidos; DROP TABLE x")), zv::Erro);
}

TEST_F(Banco, ChaveMaiorMaisUmRepeteATransacaoNaColisao)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tK (cd INTEGER NOT NULL PRIMARY KEY, loja INTEGER, nome VARCHAR(10));")));
    executa(db(), QStringLiteral("INSERT INTO tK (cd, loja, nome) VALUES (1, 1, 'a'), (7, 2, 'b')"));
    int tentativas = 0;
    comRetentativa(db(), [&] {
        ++tentativas;
        const qint64 cd = proximaChave(db(), QStringLiteral("tK"), QStringLiteral("cd"));
        // First attempt: another workstation took the same key a moment before.
        if (tentativas == 1)
            executa(db(), QStringLiteral("INSERT INTO tK (cd, nome) VALUES (:cd, 'outro')"), {{"cd", cd}});
        executa(db(), QStringLiteral("INSERT INTO tK (cd, nome) VALUES (:cd, 'meu')"), {{"cd", cd}});
    });
    EXPECT_EQ(tentativas, 2);
    EXPECT_EQ(um(QStringLiteral("SELECT cd FROM tK WHERE nome = 'meu'")).toInt(), 8);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tK WHERE nome = 'outro'")).toInt(), 0);
    Transacao t(db());
    EXPECT_EQ(proximaChave(db(), QStringLiteral("tK"), QStringLiteral("cd"), QStringLiteral("loja = :l"), {{"l", 1}}), 2);
}

TEST_F(Banco, TabelasTemporariasSaoDaConexao)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE LOTE (x INTEGER);")));
    executa(db(), QStringLiteral("INSERT INTO LOTE (x) VALUES (1)"));
    criaTemporaria(db(), QStringLiteral("LOTE"), QStringLiteral("cdProduto INTEGER, nrQtd DOUBLE PRECISION"));
    executa(db(), QStringLiteral("INSERT INTO LOTE (cdProduto, nrQtd) VALUES (5, 2.5)"));
    // Another workstation's connection does not see it.
    {
        const QSqlDatabase outra = abre(QStringLiteral("outra"), ParametrosConexao::deTexto(stringConexao()));
        EXPECT_EQ(escalar(outra, QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);
        EXPECT_THROW(escalar(outra, QStringLiteral("SELECT nrQtd FROM LOTE")), ErroBanco);
    }
    fecha(QStringLiteral("outra"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtd FROM LOTE")).toDouble(), 2.5);
    apagaTemporaria(db(), QStringLiteral("LOTE"));
    apagaTemporaria(db(), QStringLiteral("LOTE")); // the real table of the same name stays
    EXPECT_EQ(um(QStringLiteral("SELECT x FROM LOTE")).toInt(), 1);
}

TEST_F(Banco, RelogioDoServidor)
{
    EXPECT_EQ(Relogio::agoraServidor(db()), zv::teste::momentoPadrao());
    EXPECT_EQ(Relogio::horaServidor(db()), QStringLiteral("10:00:00"));
    Relogio::libera();
    EXPECT_TRUE(Relogio::agoraServidor(db()).isValid());
    EXPECT_EQ(Relogio::horaServidor(db()).size(), 8);
}

TEST(ParametrosConexao, TextoIdaEVoltaSemExporSenha)
{
    const auto p = ParametrosConexao::deTexto(
        QStringLiteral("Driver=PostgreSQL;Host=srv;Port=5433;Database=loja;User ID=ana;Password=s3gr3d0"));
    EXPECT_EQ(p.motor, Motor::PostgreSQL);
    EXPECT_EQ(p.porta, 5433);
    EXPECT_EQ(ParametrosConexao::deTexto(p.paraTexto()).senha, QStringLiteral("s3gr3d0"));
    EXPECT_FALSE(p.descricaoSegura().contains(QStringLiteral("s3gr3d0")));
    EXPECT_EQ(ParametrosConexao::deTexto(QStringLiteral("Driver=SQLite;Database=/x/y.db")).banco, QStringLiteral("/x/y.db"));
    EXPECT_THROW(ParametrosConexao::deTexto(QStringLiteral("Driver=Oracle")), zv::Erro);
}
