#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Funcoes.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <ctime>
#include <set>

using namespace zv::db;

namespace {

// The workstation's time zone set for one test; the one before comes back when the test ends,
// however it ends (an ASSERT returns early).
class FusoDaEstacao {
public:
    explicit FusoDaEstacao(const char* fuso)
        : m_antes(qgetenv("TZ"))
        , m_tinha(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", fuso);
        tzset();
    }
    ~FusoDaEstacao()
    {
        if (m_tinha)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoDaEstacao(const FusoDaEstacao&) = delete;
    FusoDaEstacao& operator=(const FusoDaEstacao&) = delete;

private:
    QByteArray m_antes;
    bool m_tinha;
};

} // namespace

class Banco : public zv::teste::TesteBanco {
protected:
    QVariant um(const QString& sql, Parametros p = {}) { return escalar(db(), sql, p); }

    // Definition files, one per text (empty ones left out), in order.
    QStringList arquivosDe(const QStringList& textos)
    {
        QStringList arquivos;
        for (const QString& t : textos) {
            if (t.isEmpty())
                continue;
            const QString f = m_tmp.filePath(QStringLiteral("e%1.sql").arg(++m_n));
            QFile arq(f);
            EXPECT_TRUE(arq.open(QIODevice::WriteOnly));
            arq.write(t.toUtf8());
            arq.close();
            arquivos << f;
        }
        return arquivos;
    }

    // A definition read from one file per text, in order.
    Esquema esquemaDe(const QString& texto, const QString& outro = {}) { return Esquema::le(arquivosDe({texto, outro})); }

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

// zv_contem answers what LIKE '%part%' answers on SQLite for a part without wildcards: A to Z
// matching a to z, accented letters only themselves, a part at any place of texts shorter and longer
// than a block of sixteen bytes (its first character met again before the match, the match across a
// block's end or at the text's very end), an empty part matching all, a null giving null.
TEST_F(Banco, ContemIgualAoLikeNoSQLite)
{
    if (emPostgres())
        return; // PostgreSQL's search reads its trigram index through LIKE
    executa(db(), QStringLiteral("CREATE TABLE tContem (t VARCHAR(80))"));
    executa(db(), QStringLiteral("CREATE TABLE tTrecho (p VARCHAR(20))"));
    QStringList textos = {QStringLiteral("Frete PAGO"), QStringLiteral("café com açúcar"), QStringLiteral("CAFÉ"),
                          QStringLiteral("aaab"), QStringLiteral("ababac"), QStringLiteral(""), QStringLiteral("ç"),
                          QStringLiteral("€ 12,50 🙂 fim")};
    for (int k = 0; k <= 36; ++k)
        textos << QString(k, QLatin1Char('x')) + QStringLiteral("aBc") + QString(k % 5, QLatin1Char('y'));
    for (const QString& t : textos)
        executa(db(), QStringLiteral("INSERT INTO tContem (t) VALUES (:t)"), {{"t", t}});
    for (const char* p : {"", "a", "A", "pago", "o P", "é", "É", "açú", "ç", "café com açúcar!", "aab", "abac", "abc", "xab",
                          "bcy", "cyy", "xxxxxxxxxxxxxxxxa", "🙂", "🙂 f", "fim", "m", " "})
        executa(db(), QStringLiteral("INSERT INTO tTrecho (p) VALUES (:p)"), {{"p", QString::fromUtf8(p)}});
    executa(db(), QStringLiteral("INSERT INTO tContem (t) VALUES (NULL)"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tContem CROSS JOIN tTrecho "
                                "WHERE zv_contem(t, p) IS NOT (t LIKE '%' || p || '%')")).toInt(), 0);
    EXPECT_GT(um(QStringLiteral("SELECT COUNT(*) FROM tContem CROSS JOIN tTrecho WHERE zv_contem(t, p)")).toInt(), 100);
    EXPECT_TRUE(um(QStringLiteral("SELECT zv_contem(NULL, 'a')")).isNull());
    EXPECT_TRUE(um(QStringLiteral("SELECT zv_contem('a', NULL)")).isNull());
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

// Names in a Brazilian reader's order on both engines, whatever the server's collation: accents and
// case fold to the plain letter, a shorter name before the longer one it starts (the blank counts),
// names alike but for case or accents tie (the next key decides), a null name first; the order in
// memory is the same, and an index on the key serves it.
TEST_F(Banco, NomesNaOrdemDoLeitorNosDoisMotores)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tNome (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(30));")));
    const QStringList esperado{QString(), QStringLiteral("AÇÚCAR"), QStringLiteral("ÁGUA MINERAL"), QStringLiteral("ÁLVARO"),
                               QStringLiteral("ANA"), QStringLiteral("ana maria"), QStringLiteral("ANABELA"), QStringLiteral("ARROZ"),
                               QStringLiteral("ÇAPATARIA"), QStringLiteral("carlos"), QStringLiteral("CARLOS ANDRÉ"),
                               QStringLiteral("ÉRICA"), QStringLiteral("Erica"), QStringLiteral("ZINCO")};
    const QStringList inseridos{QStringLiteral("ZINCO"), QStringLiteral("carlos"), QStringLiteral("ÉRICA"), QStringLiteral("ANA"),
                                QStringLiteral("ÁGUA MINERAL"), QStringLiteral("AÇÚCAR"), QStringLiteral("ARROZ"), QString(),
                                QStringLiteral("Erica"), QStringLiteral("ANABELA"), QStringLiteral("ÁLVARO"),
                                QStringLiteral("ana maria"), QStringLiteral("ÇAPATARIA"), QStringLiteral("CARLOS ANDRÉ")};
    for (int i = 0; i < inseridos.size(); ++i)
        executa(db(), QStringLiteral("INSERT INTO tNome (cd, nome) VALUES (:c, :n)"), {{"c", i + 1}, {"n", inseridos[i]}});
    const auto lista = [&] {
        QStringList r;
        Consulta q(db(), QStringLiteral("SELECT nome FROM tNome ORDER BY zv_ordem(nome), cd"));
        q.executa();
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    };
    EXPECT_EQ(lista(), esperado);
    QStringList emMemoria = inseridos;
    std::stable_sort(emMemoria.begin(), emMemoria.end(), zv::db::antesNaOrdem);
    EXPECT_EQ(emMemoria, esperado);
    executa(db(), QStringLiteral("CREATE INDEX ix_tNome_ordem ON tNome (zv_ordem(nome))"));
    executa(db(), QStringLiteral("INSERT INTO tNome (cd, nome) VALUES (99, 'Ônibus')"));
    QStringList comIndice = esperado;
    comIndice.insert(comIndice.indexOf(QStringLiteral("ZINCO")), QStringLiteral("Ônibus"));
    EXPECT_EQ(lista(), comIndice);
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

// A unique key the existing rows break is not attempted: the applier changes nothing (neither the
// new column nor the key) and names the repeated values; rows with a null in the key do not collide.
TEST_F(Banco, ChaveUnicaSobreLinhasRepetidasParaSemMudarNada)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tConta (cdBanco INTEGER, nrConta VARCHAR(10));")));
    for (const char* linha : {"(1, '10')", "(1, '10')", "(1, '11')", "(2, '10')", "(3, NULL)", "(3, NULL)"})
        executa(db(), QStringLiteral("INSERT INTO tConta (cdBanco, nrConta) VALUES ") + QLatin1String(linha));
    const Esquema v2 = esquemaDe(QStringLiteral(
        "CREATE TABLE tConta (cdBanco INTEGER, nrConta VARCHAR(10), dsNome VARCHAR(20));\n"
        "CREATE UNIQUE INDEX ux_tConta ON tConta (cdBanco, nrConta);"));
    try {
        aplicaEsquema(db(), v2);
        FAIL() << "chave única criada sobre linhas repetidas";
    } catch (const ErroChaveRepetida& e) {
        EXPECT_EQ(e.indice(), QStringLiteral("ux_tConta"));
        EXPECT_EQ(e.mensagem(), QStringLiteral("A atualização do banco de dados foi interrompida: a tabela tConta tem linhas repetidas "
                                               "em (cdBanco, nrConta), que passam a ter uma chave única.\n\n"
                                               "  cdBanco 1, nrConta 10: 2 cadastros\n\n"
                                               "Deixe uma só linha de cada valor repetido e abra o sistema de novo."));
    }
    EXPECT_THROW(um(QStringLiteral("SELECT dsNome FROM tConta")), ErroBanco);
    executa(db(), QStringLiteral("DELETE FROM tConta WHERE cdBanco = 1 AND nrConta = '10'"));
    aplicaEsquema(db(), v2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tConta WHERE dsNome IS NULL")).toInt(), 4);
    EXPECT_THROW(executa(db(), QStringLiteral("INSERT INTO tConta (cdBanco, nrConta) VALUES (1, '11')")), ErroBanco);
    // A key over a column the same upgrade adds: nothing to check, the key is made.
    aplicaEsquema(db(), esquemaDe(QStringLiteral(
        "CREATE TABLE tConta (cdBanco INTEGER, nrConta VARCHAR(10), dsNome VARCHAR(20), nrSeq INTEGER);\n"
        "CREATE UNIQUE INDEX ux_tConta ON tConta (cdBanco, nrConta);\n"
        "CREATE UNIQUE INDEX ux_tConta_seq ON tConta (nrSeq);")));
    executa(db(), QStringLiteral("UPDATE tConta SET nrSeq = 7 WHERE cdBanco = 2"));
    EXPECT_THROW(executa(db(), QStringLiteral("UPDATE tConta SET nrSeq = 7 WHERE cdBanco = 1")), ErroBanco);
}

// A row that belongs to another goes with it, and cannot point at a row that does not exist, on
// both engines (SQLite enforces foreign keys only when the connection asks for it).
TEST_F(Banco, ChaveEstrangeiraApagaEmCascataEBarraOrfao)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral(
        "CREATE TABLE tPai (id INTEGER NOT NULL PRIMARY KEY);\n"
        "CREATE TABLE tFilho (id INTEGER NOT NULL, n INTEGER NOT NULL, PRIMARY KEY (id, n),\n"
        "  FOREIGN KEY (id) REFERENCES tPai (id) ON DELETE CASCADE);")));
    executa(db(), QStringLiteral("INSERT INTO tPai (id) VALUES (1), (2)"));
    executa(db(), QStringLiteral("INSERT INTO tFilho (id, n) VALUES (1, 1), (1, 2), (2, 1)"));
    EXPECT_THROW(executa(db(), QStringLiteral("INSERT INTO tFilho (id, n) VALUES (3, 1)")), ErroBanco);
    executa(db(), QStringLiteral("DELETE FROM tPai WHERE id = 1"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tFilho")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT id FROM tFilho")).toInt(), 2);
}

TEST_F(Banco, EsquemaComErroDeSintaxeDizOnde)
{
    EXPECT_THROW(esquemaDe(QStringLiteral("CREATE TABLE x (a FLOATY);")), zv::Erro);
    EXPECT_THROW(esquemaDe(QStringLiteral("DROP TABLE x;")), zv::Erro);
}

// A view is made after the tables, made again when its text changes, and survives a step that
// changes the type of a column it reads (neither engine changes such a column under a view).
TEST_F(Banco, EsquemaFazVisoesERefazQuandoMudam)
{
    const QString tabela = QStringLiteral("CREATE TABLE tPed (cd INTEGER, vl DOUBLE);\n");
    const Esquema v1 = esquemaDe(tabela + QStringLiteral("-- o dobro\nCREATE VIEW vPed AS\nSELECT cd, vl * 2 AS dobro\nFROM tPed;"));
    aplicaEsquema(db(), v1);
    aplicaEsquema(db(), v1); // idempotent
    executa(db(), QStringLiteral("INSERT INTO tPed (cd, vl) VALUES (1, 1.5)"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT dobro FROM vPed WHERE cd = 1")).toDouble(), 3);

    const Esquema v2 = esquemaDe(tabela + QStringLiteral("CREATE VIEW vPed AS SELECT cd, vl * 3 AS triplo FROM tPed;"));
    aplicaEsquema(db(), v2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT triplo FROM vPed WHERE cd = 1")).toDouble(), 4.5);

    aplicaEsquema(db(), v2, {{QStringLiteral("2026-12-14.7 tPed.vl"), [](const QSqlDatabase& b) {
                                  alteraTipoColuna(b, QStringLiteral("tPed"), QStringLiteral("vl"), QStringLiteral("NUMERIC(19,4)"));
                              }}});
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT triplo FROM vPed WHERE cd = 1")).toDouble(), 4.5);

    // One definition per view.
    EXPECT_THROW(esquemaDe(QStringLiteral("CREATE VIEW vA AS SELECT 1 AS x;"), QStringLiteral("CREATE VIEW vA AS SELECT 2 AS x;")),
                 zv::Erro);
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

// A column whose largest code is already the last an INTEGER holds has no next code: the writer is
// told so in Portuguese on both engines, never given a wrapped negative code nor the engine's text.
TEST_F(Banco, ChaveDepoisDaUltimaPossivelRecusada)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tK (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(10));")));
    executa(db(), QStringLiteral("INSERT INTO tK (cd, nome) VALUES (2147483646, 'a')"));
    {
        Transacao t(db());
        EXPECT_EQ(proximaChave(db(), QStringLiteral("tK"), QStringLiteral("cd")), 2147483647);
    }
    executa(db(), QStringLiteral("INSERT INTO tK (cd, nome) VALUES (2147483647, 'b')"));
    Transacao t(db());
    try {
        proximaChave(db(), QStringLiteral("tK"), QStringLiteral("cd"));
        ADD_FAILURE() << "no refusal";
    } catch (const zv::db::ErroBanco& e) {
        ADD_FAILURE() << "engine error: " << e.mensagem().toStdString();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O maior código deste cadastro já é 2147483647, o último possível: "
                                               "não há código para um novo registro."));
    }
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
    // Inside a transaction open for a while the server's time is the time of the call, not the
    // moment the transaction began (a log row written late in a long save).
    if (!emPostgres())
        return;
    zv::db::Transacao t(db());
    const QDateTime inicio = escalar(db(), QStringLiteral("SELECT CAST(localtimestamp(3) AS timestamp)")).toDateTime();
    escalar(db(), QStringLiteral("SELECT CAST(pg_sleep(0.05) AS text)"));
    EXPECT_GE(inicio.msecsTo(Relogio::agoraServidor(db())), 50);
}

// A value with ';', quotes or spaces at its ends (a password, a folder name) comes back whole and
// never sets another key: "x;Host=outro" in a password must not send the login to another server.
TEST(ParametrosConexao, ValoresComPontoEVirgulaAspasOuEspacosVoltamInteiros)
{
    const QStringList valores = {
        QStringLiteral("x;Host=outro"), QStringLiteral("a;b;c"), QStringLiteral("com \"aspas\""), QStringLiteral("\""),
        QStringLiteral(" espaço nas pontas "), QStringLiteral("100%1%2"), QStringLiteral("=;="), QStringLiteral("simples"),
    };
    for (const QString& v : valores) {
        SCOPED_TRACE(v.toStdString());
        ParametrosConexao p;
        p.motor = Motor::PostgreSQL;
        p.host = QStringLiteral("srv");
        p.porta = 5433;
        p.banco = v;
        p.usuario = v;
        p.senha = v;
        p.esquema = QStringLiteral("t_1");
        const ParametrosConexao q = ParametrosConexao::deTexto(p.paraTexto());
        EXPECT_EQ(q.motor, Motor::PostgreSQL);
        EXPECT_EQ(q.host, QStringLiteral("srv"));
        EXPECT_EQ(q.porta, 5433);
        EXPECT_EQ(q.banco, v);
        EXPECT_EQ(q.usuario, v);
        EXPECT_EQ(q.senha, v);
        EXPECT_EQ(q.esquema, QStringLiteral("t_1"));

        ParametrosConexao arquivo;
        arquivo.banco = QStringLiteral("/dados/") + v + QStringLiteral(".db");
        EXPECT_EQ(ParametrosConexao::deTexto(arquivo.paraTexto()).banco, arquivo.banco);
    }
    // Strings written by hand keep reading as before.
    const auto p = ParametrosConexao::deTexto(QStringLiteral(" driver = PostgreSQL ; Host= srv ;Database=loja;;User ID=ana; Password=a=b"));
    EXPECT_EQ(p.host, QStringLiteral("srv"));
    EXPECT_EQ(p.banco, QStringLiteral("loja"));
    EXPECT_EQ(p.usuario, QStringLiteral("ana"));
    EXPECT_EQ(p.senha, QStringLiteral("a=b"));
}

// The workstation in another zone than the server: a moment comes back as it was written, with its
// date, and the shared date functions see the same day as on SQLite.
TEST_F(Banco, MomentoVoltaIgualComOServidorEmOutroFuso)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tF (cd INTEGER NOT NULL PRIMARY KEY, m TIMESTAMP);")));
    const QString servidor = emPostgres() ? um(QStringLiteral("SHOW TimeZone")).toString() : QString();
    // A zone far from the server's, so a missing conversion shows in the date.
    const FusoDaEstacao fuso(servidor.contains(QStringLiteral("Sao_Paulo")) ? "Asia/Tokyo" : "America/Sao_Paulo");
    const QDateTime m(QDate(2026, 3, 16), QTime(23, 30, 0));
    try {
        reconecta(QStringLiteral("Conexao"));
        executa(db(), QStringLiteral("INSERT INTO tF (cd, m) VALUES (1, :m)"), {{"m", m}});
        EXPECT_EQ(um(QStringLiteral("SELECT m FROM tF WHERE cd = 1")).toDateTime(), m);
        EXPECT_EQ(um(QStringLiteral("SELECT zv_data(m) FROM tF WHERE cd = 1")).toDate(), m.date());
        EXPECT_EQ(um(QStringLiteral("SELECT zv_dia(m) FROM tF WHERE cd = 1")).toInt(), 16);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tF WHERE m = :m"), {{"m", m}}).toInt(), 1);
        // The server's clock (the same machine here) reads as the workstation's wall time.
        Relogio::libera();
        EXPECT_LT(std::abs(Relogio::agoraServidor(db()).secsTo(QDateTime::currentDateTime())), 600);
    } catch (const std::exception& e) {
        ADD_FAILURE() << zv::detalheDe(e).toStdString();
    }
}

// The date functions on stored dates and moments, with and without a time, on a workstation in a
// zone whose past daylight-saving changes skipped midnight (São Paulo, 4 Nov 2018 and 25 Oct 1987)
// or repeated an hour (16 Feb 2019): each answers the date as written, on both engines.
TEST_F(Banco, FuncoesDeDataComODiaComoGravadoEmFusoComHorarioDeVerao)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tD (cd INTEGER NOT NULL PRIMARY KEY, m TIMESTAMP);")));
    const FusoDaEstacao fuso("America/Sao_Paulo");
    struct Caso {
        const char* gravado;
        const char* data; // zv_data; the other functions follow from it
    } casos[] = {
        {"2018-11-04", "2018-11-04"},
        {"2018-11-04T00:30:00.000", "2018-11-04"},
        {"2018-11-03T23:59:59.999", "2018-11-03"},
        {"2019-02-16T23:30:00", "2019-02-16"},
        {"2019-02-17 00:00:00", "2019-02-17"},
        {"1987-10-25", "1987-10-25"},
        {"2024-02-29T10:15", "2024-02-29"},
        {"2026-01-31 23:59:59.123", "2026-01-31"},
        {nullptr, nullptr},
    };
    try {
        reconecta(QStringLiteral("Conexao"));
        int cd = 0;
        for (const Caso& c : casos)
            executa(db(), QStringLiteral("INSERT INTO tD (cd, m) VALUES (:cd, :m)"),
                    {{"cd", ++cd}, {"m", c.gravado ? QVariant(QString::fromLatin1(c.gravado)) : QVariant(QMetaType(QMetaType::QString))}});
        Consulta q(db(), QStringLiteral("SELECT cd, zv_data(m), zv_ano(m), zv_mes(m), zv_dia(m), zv_adddias(m, 1), zv_addmeses(m, 1), "
                                        "zv_difdias(m, :ref), zv_difdias(:ref, m) FROM tD ORDER BY cd"));
        q.executa({{"ref", QDate(2026, 1, 1)}});
        for (const Caso& c : casos) {
            ASSERT_TRUE(q.proxima());
            SCOPED_TRACE(c.gravado ? c.gravado : "nulo");
            const QDate d = c.data ? QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate) : QDate();
            const QStringList esperado = d.isValid()
                ? QStringList{d.toString(Qt::ISODate), QString::number(d.year()), QString::number(d.month()), QString::number(d.day()),
                              d.addDays(1).toString(Qt::ISODate), d.addMonths(1).toString(Qt::ISODate),
                              QString::number(d.daysTo(QDate(2026, 1, 1))), QString::number(QDate(2026, 1, 1).daysTo(d))}
                : QStringList(8, QStringLiteral("nulo"));
            QStringList lido;
            for (int i = 1; i <= 8; ++i) {
                const QVariant v = q.valor(i);
                lido << (v.isNull() ? QStringLiteral("nulo") : i == 1 || i == 5 || i == 6 ? v.toDate().toString(Qt::ISODate) : v.toString());
            }
            EXPECT_EQ(lido.join(QLatin1Char(' ')), esperado.join(QLatin1Char(' ')));
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << zv::detalheDe(e).toStdString();
    }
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

// A part of a transaction that failed dooms the whole: the outer commit undoes everything and
// says so, on both engines, and the connection is ready for the next transaction.
TEST_F(Banco, ParteQueFalhouDesfazATransacaoInteira)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tT (v INTEGER NOT NULL PRIMARY KEY);")));
    executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (1)"));
    const std::vector<std::pair<const char*, std::function<void()>>> falhas = {
        {"etapa interna com exceção tratada", [&] {
             try {
                 Transacao interna(db());
                 executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (20)"));
                 throw zv::Erro(QStringLiteral("falhou"));
             } catch (const zv::Erro&) {
             }
         }},
        {"etapa interna que volta sem confirmar", [&] {
             Transacao interna(db());
             executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (20)"));
         }},
        {"comando que falhou com o erro tratado", [&] {
             try {
                 executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (:v)"), {{"v", 1}});
             } catch (const ErroBanco&) {
             }
         }},
    };
    for (const auto& [caso, falha] : falhas) {
        SCOPED_TRACE(caso);
        {
            Transacao t(db());
            executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (10)"));
            falha();
            if (!emPostgres()) // PostgreSQL refuses every statement after a failed one
                executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (30)"));
            try {
                t.confirma();
                ADD_FAILURE() << "confirmou uma transação com uma parte que falhou";
            } catch (const ErroBanco& e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("A operação foi cancelada porque uma parte dela falhou. Nada foi gravado."));
            }
        }
        EXPECT_FALSE(Transacao::aberta(db()));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tT")).toInt(), 1);
        Transacao t(db());
        executa(db(), QStringLiteral("INSERT INTO tT (v) VALUES (2)"));
        t.confirma();
        executa(db(), QStringLiteral("DELETE FROM tT WHERE v = 2"));
    }
}

// A statement the server may refuse runs in a savepoint: the refusal is an answer, and what the
// transaction wrote before and after it is kept (PostgreSQL would otherwise refuse the rest and
// undo everything at the commit).
TEST_F(Banco, ComandoRecusadoNoPontoDeSalvamentoNaoDerrubaATransacao)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tS (v INTEGER NOT NULL PRIMARY KEY);")));
    const auto linhas = [&] { return um(QStringLiteral("SELECT COUNT(*) FROM tS")).toInt(); };
    {
        Transacao t(db());
        executa(db(), QStringLiteral("INSERT INTO tS (v) VALUES (1)"));
        EXPECT_FALSE(executaSeAceito(db(), QStringLiteral("INSERT INTO tS (v) VALUES (1)")));
        EXPECT_FALSE(executaSeAceito(db(), QStringLiteral("CREATE TABLE tS (v INTEGER)")));
        EXPECT_TRUE(executaSeAceito(db(), QStringLiteral("INSERT INTO tS (v) VALUES (2)")));
        executa(db(), QStringLiteral("INSERT INTO tS (v) VALUES (3)"));
        EXPECT_NO_THROW(t.confirma());
    }
    EXPECT_EQ(linhas(), 3);
    // Outside a transaction it runs on its own.
    EXPECT_TRUE(executaSeAceito(db(), QStringLiteral("INSERT INTO tS (v) VALUES (4)")));
    EXPECT_FALSE(executaSeAceito(db(), QStringLiteral("INSERT INTO tS (v) VALUES (4)")));
    EXPECT_EQ(linhas(), 4);
    // A doomed transaction runs nothing more.
    {
        Transacao t(db());
        EXPECT_THROW(executa(db(), QStringLiteral("INSERT INTO tS (v) VALUES (1)")), ErroBanco);
        EXPECT_FALSE(executaSeAceito(db(), QStringLiteral("INSERT INTO tS (v) VALUES (5)")));
    }
    EXPECT_FALSE(Transacao::aberta(db()));
    EXPECT_EQ(linhas(), 4);
}

// A statement that failed outside this layer (a raw query, a grid's model) inside a transaction:
// PostgreSQL then answers COMMIT with a rollback and no error. confirma() never reports as saved
// what the engine undid.
TEST_F(Banco, ConfirmaNaoDizQueGravouOQueOBancoDesfez)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tC (v INTEGER);")));
    bool confirmou = false;
    {
        Transacao t(db());
        executa(db(), QStringLiteral("INSERT INTO tC (v) VALUES (1)"));
        EXPECT_FALSE(QSqlQuery(db()).exec(QStringLiteral("SELECT * FROM naoexiste")));
        try {
            t.confirma();
            confirmou = true;
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O banco de dados não confirmou a gravação. Nada foi gravado."));
        }
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tC")).toInt(), confirmou ? 1 : 0);
    if (emPostgres()) {
        EXPECT_FALSE(confirmou);
    }
    EXPECT_FALSE(Transacao::aberta(db()));
    Transacao t(db());
    executa(db(), QStringLiteral("INSERT INTO tC (v) VALUES (2)"));
    t.confirma();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tC WHERE v = 2")).toInt(), 1);
}

// A guard begun before the connection was reopened neither commits nor rolls back what is open
// on the new session: the work of the old session is gone, and saying so is the commit's job.
TEST_F(Banco, ConexaoRefeitaNoMeioDaTransacao)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tR (v INTEGER);")));
    for (const bool confirmaAVelha : {false, true}) {
        SCOPED_TRACE(confirmaAVelha);
        std::optional<Transacao> velha(std::in_place, db());
        executa(db(), QStringLiteral("INSERT INTO tR (v) VALUES (1)"));
        reconecta(QStringLiteral("Conexao"));
        Transacao nova(db());
        executa(db(), QStringLiteral("INSERT INTO tR (v) VALUES (2)"));
        if (confirmaAVelha) {
            EXPECT_THROW(velha->confirma(), ErroBanco);
        }
        velha.reset();
        nova.confirma();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tR WHERE v = 1")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tR WHERE v = 2")).toInt(), 2);
}

namespace {
QStringList avisosQt;
void gravaAviso(QtMsgType, const QMessageLogContext&, const QString& texto) { avisosQt << texto; }
} // namespace

// A statement that fails inside a transaction, and the ones prepared before it, leave nothing
// prepared on the server once the transaction ended but the statement that ran well, kept by the
// connection for its next use (one, however many times its text ran), and no "Unable to free
// statement" warning.
TEST_F(Banco, ComandoQueFalhaNaoDeixaComandoPreparadoNoServidor)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tP (v INTEGER NOT NULL PRIMARY KEY);")));
    executa(db(), QStringLiteral("INSERT INTO tP (v) VALUES (1)"));
    auto preparados = [&] {
        return emPostgres() ? um(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt() : 0;
    };
    const int antes = preparados();
    avisosQt.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(gravaAviso);
    int tentativas = 0;
    EXPECT_THROW(comRetentativa(db(), [&] {
        ++tentativas;
        Consulta ok(db(), QStringLiteral("SELECT v FROM tP WHERE v = :v"));
        ok.executa({{"v", 1}});
        executa(db(), QStringLiteral("INSERT INTO tP (v) VALUES (:v)"), {{"v", 1}});
    }), ErroBanco);
    try {
        Transacao t(db());
        Consulta depois(db());
        depois.prepara(QStringLiteral("SELECT v FROM tP WHERE v = :v")).executa({{"v", 1}});
        executa(db(), QStringLiteral("INSERT INTO tP (v) VALUES (:v)"), {{"v", 1}});
    } catch (const ErroBanco&) {
    }
    qInstallMessageHandler(anterior);
    EXPECT_EQ(tentativas, 5); // a collision is retried
    EXPECT_EQ(preparados(), antes + (emPostgres() ? 1 : 0));
    EXPECT_TRUE(avisosQt.filter(QStringLiteral("free statement")).isEmpty()) << avisosQt.join(QLatin1Char('\n')).toStdString();
}

// The user reads Portuguese; the engine's words go to the detail for the log, where a typed
// value appears cut at most. A text with a NUL is refused the same way on both engines.
TEST_F(Banco, ErroDoBancoMostraPortuguesEGuardaODetalheSemOValorInteiro)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tM (nome VARCHAR(200) NOT NULL PRIMARY KEY, curto VARCHAR(3));")));
    const QString longo = QStringLiteral("Cliente com um nome comprido ") + QString(120, QLatin1Char('x')) + QStringLiteral("FIM");
    executa(db(), QStringLiteral("INSERT INTO tM (nome) VALUES (:n)"), {{"n", longo}});
    struct Caso {
        const char* sql;
        QVariant nome;
        QVariant curto;
        QString mensagem;
        QString motor; // what the engine says, in the detail
    };
    const QString motorUnico = emPostgres() ? QStringLiteral("duplicate key") : QStringLiteral("UNIQUE constraint failed");
    const std::vector<Caso> casos = {
        {"INSERT INTO tM (nome, curto) VALUES (:n, :c)", longo, QVariant(QMetaType(QMetaType::QString)),
         QStringLiteral("Já existe um registro com estes dados."), motorUnico},
        {"INSERT INTO tM (nome, curto) VALUES (:n, :c)", QStringLiteral("outro"), QStringLiteral("abcd"),
         QStringLiteral("Um dos textos é maior do que o banco de dados aceita."), QString()},
        {"INSERT INTO tM (nome, curto) VALUES (:n, :c)", QVariant(QMetaType(QMetaType::QString)), QStringLiteral("a"),
         QStringLiteral("Falta preencher um dado obrigatório."), QString()},
        {"INSERT INTO tM (nome, curto) VALUES (:n, :c)", QStringLiteral("com") + QChar(0) + QStringLiteral("nulo"), QStringLiteral("a"),
         QStringLiteral("Um dos textos informados contém um caractere inválido (nulo) e não foi gravado."), QString()},
        {"SELECT nome FROM tM WHERE nome = :n AND curto = :c", QStringLiteral("a") + QChar(0), QStringLiteral("a"),
         QStringLiteral("Um dos textos informados contém um caractere inválido (nulo) e não foi gravado."), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        try {
            executa(db(), QString::fromUtf8(c.sql), {{"n", c.nome}, {"c", c.curto}});
            ADD_FAILURE() << "aceito";
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
            EXPECT_EQ(zv::mensagemDe(e), c.mensagem);
            EXPECT_FALSE(e.detalhe().isEmpty());
            EXPECT_FALSE(e.detalhe().contains(longo));
            EXPECT_FALSE(e.detalhe().contains(QChar(0)));
            if (!c.motor.isEmpty()) {
                EXPECT_TRUE(e.detalhe().contains(c.motor)) << e.detalhe().toStdString();
            }
            EXPECT_TRUE(zv::detalheDe(e).startsWith(c.mensagem + QLatin1Char('\n')));
        }
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tM")).toInt(), 1);
    EXPECT_EQ(valorCortado(longo), longo.left(40) + QStringLiteral("…"));
}

TEST_F(Banco, ColunaDeclaradaDeDuasFormasEhErro)
{
    const QString primeira = QStringLiteral("CREATE TABLE tD (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(10), obs TEXT DEFAULT 'x');");
    struct Caso {
        QString segunda;
        bool aceita;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("CREATE TABLE tD (nome VARCHAR(10), novo DATE);"), true},
        {QStringLiteral("CREATE TABLE tD (cd INTEGER NOT NULL, nome VARCHAR(10), obs TEXT DEFAULT 'x');"), true},
        {QStringLiteral("CREATE TABLE tD (nome VARCHAR(20));"), false},
        {QStringLiteral("CREATE TABLE tD (NOME TEXT);"), false},
        {QStringLiteral("CREATE TABLE tD (cd BIGINT NOT NULL);"), false},
        {QStringLiteral("CREATE TABLE tD (cd INTEGER);"), false},
        {QStringLiteral("CREATE TABLE tD (obs TEXT DEFAULT 'y');"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segunda.toStdString());
        if (c.aceita) {
            EXPECT_NO_THROW(esquemaDe(primeira, c.segunda));
            continue;
        }
        try {
            esquemaDe(primeira, c.segunda);
            ADD_FAILURE() << "declarações diferentes aceitas";
        } catch (const zv::Erro& e) {
            // Names both files.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("e%1.sql").arg(m_n - 1))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("e%1.sql").arg(m_n))) << e.mensagem().toStdString();
        }
    }
}

TEST_F(Banco, PlataformaSozinhaNaoTrazTabelas)
{
    // Schema files belong to the libraries that register them; this program links none.
    EXPECT_TRUE(Esquema::embutido().tabelas.empty());
}

// Upgrade steps run in id order, once per database, each in its own transaction; one that fails
// is undone, not recorded, and stops the ones after it until it succeeds.
TEST_F(Banco, PassosDeAtualizacaoRodamUmaVezEmOrdem)
{
    const Esquema e = esquemaDe(QStringLiteral("CREATE TABLE tV (cd INTEGER NOT NULL PRIMARY KEY, v DOUBLE, nome VARCHAR(5));"));
    aplicaEsquema(db(), e);
    executa(db(), QStringLiteral("INSERT INTO tV (cd, v) VALUES (1, 1.25)"));
    QStringList rodados;
    bool quebra = true;
    const std::vector<PassoAtualizacao> passos = {
        {QStringLiteral("2026-02 ajuste"), [&](const QSqlDatabase& c) {
             rodados << QStringLiteral("ajuste");
             executa(c, QStringLiteral("INSERT INTO tV (cd, v) VALUES (2, 2)"));
             if (quebra)
                 throw zv::Erro(QStringLiteral("quebrou"));
         }},
        {QStringLiteral("2026-03 depois"), [&](const QSqlDatabase&) { rodados << QStringLiteral("depois"); }},
        {QStringLiteral("2026-01 tipo"), [&](const QSqlDatabase& c) {
             rodados << QStringLiteral("tipo");
             alteraTipoColuna(c, QStringLiteral("tV"), QStringLiteral("v"), QStringLiteral("NUMERIC(19,4)"));
         }},
    };
    EXPECT_THROW(aplicaEsquema(db(), e, passos), zv::Erro);
    EXPECT_EQ(rodados, (QStringList{QStringLiteral("tipo"), QStringLiteral("ajuste")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tV")).toInt(), 1);
    quebra = false;
    aplicaEsquema(db(), e, passos);
    aplicaEsquema(db(), e, passos);
    EXPECT_EQ(rodados, (QStringList{QStringLiteral("tipo"), QStringLiteral("ajuste"), QStringLiteral("ajuste"), QStringLiteral("depois")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EsquemaAtualizacao")).toInt(), 3);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT v FROM tV WHERE cd = 1")).toDouble(), 1.25);
    if (emPostgres()) {
        EXPECT_EQ(um(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                    "WHERE attrelid = to_regclass('tv') AND attname = 'v'")).toString(),
                  QStringLiteral("numeric(19,4)"));
        // PostgreSQL widens a text column in place ...
        alteraTipoColuna(db(), QStringLiteral("tV"), QStringLiteral("nome"), QStringLiteral("VARCHAR(10)"));
        executa(db(), QStringLiteral("UPDATE tV SET nome = 'dez letras'"));
    } else {
        // ... SQLite would have to rebuild the table for its width check: refused, nothing changed.
        EXPECT_THROW(alteraTipoColuna(db(), QStringLiteral("tV"), QStringLiteral("nome"), QStringLiteral("VARCHAR(10)")), zv::Erro);
    }
}

// A database already brought to the program's definition is not checked again at the next start:
// a table dropped behind the applier's back stays missing while the definition is the same, and
// only the seed rows are written again. Another definition (a column more, a step more) runs the
// checks, which bring back whatever is missing, and is itself recorded.
TEST_F(Banco, EsquemaSoEhConferidoQuandoADefinicaoMuda)
{
    const QString base = QStringLiteral("CREATE TABLE tA (cd INTEGER NOT NULL PRIMARY KEY, nm VARCHAR(5));\n"
                                        "CREATE TABLE tB (cd INTEGER);\n"
                                        "INSERT INTO tA (cd, nm) VALUES (1, 'UN') ON CONFLICT DO NOTHING;");
    const Esquema v1 = esquemaDe(base);
    aplicaEsquema(db(), v1);
    executa(db(), QStringLiteral("DROP TABLE tB"));
    executa(db(), QStringLiteral("DELETE FROM tA"));
    aplicaEsquema(db(), v1);
    EXPECT_FALSE(existeTabela(db(), QStringLiteral("tB")));
    EXPECT_EQ(um(QStringLiteral("SELECT nm FROM tA WHERE cd = 1")).toString(), QStringLiteral("UN"));

    struct Caso {
        const char* nome;
        QString definicao;
        std::vector<PassoAtualizacao> passos;
    };
    int passosRodados = 0;
    const std::vector<Caso> casos = {
        {"coluna nova", base + QStringLiteral("\nCREATE TABLE tA (ds TEXT);"), {}},
        {"passo novo", base + QStringLiteral("\nCREATE TABLE tA (ds TEXT);"),
         {{QStringLiteral("2026-12-15.1 tA"), [&](const QSqlDatabase&) { ++passosRodados; }}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(db(), QStringLiteral("DROP TABLE IF EXISTS tB"));
        const Esquema e = esquemaDe(c.definicao);
        aplicaEsquema(db(), e, c.passos);
        EXPECT_TRUE(existeTabela(db(), QStringLiteral("tB")));
        // The same definition again: nothing rechecked, the step not run twice.
        executa(db(), QStringLiteral("DROP TABLE tB"));
        aplicaEsquema(db(), e, c.passos);
        EXPECT_FALSE(existeTabela(db(), QStringLiteral("tB")));
    }
    EXPECT_EQ(passosRodados, 1);
    executa(db(), QStringLiteral("INSERT INTO tA (cd, nm, ds) VALUES (2, 'CX', 'caixa')"));
    EXPECT_EQ(um(QStringLiteral("SELECT ds FROM tA WHERE cd = 2")).toString(), QStringLiteral("caixa"));
}

// The seed rows read alone are exactly those of the whole reading: comments, quotes holding ";" or
// "--", a seed over several lines in lower case, and texts that only look like seeds.
TEST_F(Banco, SementesLidasSozinhasSaoAsDaLeituraInteira)
{
    const QString a = QStringLiteral(
        "-- INSERT INTO tA (cd) VALUES (9) ON CONFLICT DO NOTHING;\n"
        "CREATE TABLE tA (cd INTEGER NOT NULL PRIMARY KEY, nm VARCHAR(20) DEFAULT 'INSERT INTO x; ON CONFLICT');\n"
        "insert   into tA (cd, nm)\n  VALUES (1, 'a;b -- c'),\n (2, 'd') -- fim\n  on conflict do nothing;\n"
        "CREATE INDEX iA ON tA (nm);\n");
    const QString b = QStringLiteral("CREATE TABLE tB (cd INTEGER);\n"
                                     "INSERT INTO tB (cd) VALUES (1) ON CONFLICT (cd) DO NOTHING;\n"
                                     "INSERT INTO tA (cd, nm) VALUES (3, '(') ON CONFLICT DO NOTHING");
    const QStringList arquivos = arquivosDe({a, b});
    const QStringList inteira = Esquema::le(arquivos).sementes;
    ASSERT_EQ(inteira.size(), 3);
    EXPECT_EQ(Esquema::leSementes(arquivos), inteira);
    EXPECT_EQ(inteira.value(0), QStringLiteral("insert into tA (cd, nm) VALUES (1, 'a;b -- c'), (2, 'd') on conflict do nothing"));
}

// One table read alone is the table of the whole reading: declared in two files (columns joined,
// the key of the first), beside a table whose name starts with its own, in lower case, with its
// name in comments, quotes, a view and an index; a name declared nowhere gives nothing.
TEST_F(Banco, TabelaLidaSozinhaEhADaLeituraInteira)
{
    const QString a = QStringLiteral(
        "-- CREATE TABLE tA (falsa INTEGER);\n"
        "CREATE TABLE tAB (cd INTEGER NOT NULL PRIMARY KEY, nm VARCHAR(20) DEFAULT 'CREATE TABLE tA (x INTEGER)');\n"
        "create   table ta (\n  cd INTEGER NOT NULL, -- a chave; CREATE TABLE tA\n  nm VARCHAR(10) DEFAULT 'a;b',\n"
        "  PRIMARY KEY (cd)\n);\n"
        "CREATE INDEX iA ON tA (nm);\n"
        "CREATE VIEW vA AS SELECT cd FROM tA;\n");
    const QString b = QStringLiteral("CREATE TABLE tB (cd INTEGER);\n"
                                     "CREATE TABLE TA (ds TEXT, cd INTEGER NOT NULL PRIMARY KEY, vl NUMERIC(19, 4) NOT NULL DEFAULT 0);\n"
                                     "INSERT INTO tA (cd, nm) VALUES (3, 'tA') ON CONFLICT DO NOTHING;");
    const QStringList arquivos = arquivosDe({a, b});
    const Esquema inteira = Esquema::le(arquivos);
    ASSERT_EQ(inteira.tabelas.size(), 3u);
    for (const Tabela& t : inteira.tabelas) {
        SCOPED_TRACE(t.nome.toStdString());
        const std::optional<Tabela> sozinha = Esquema::leTabela(arquivos, t.nome.toUpper());
        ASSERT_TRUE(sozinha);
        EXPECT_TRUE(*sozinha == t);
    }
    const Tabela* ta = inteira.tabela(QStringLiteral("tA"));
    ASSERT_TRUE(ta);
    ASSERT_EQ(ta->colunas.size(), 4u);
    EXPECT_EQ(ta->colunas[3].nome, QStringLiteral("vl"));
    EXPECT_FALSE(Esquema::leTabela(arquivos, QStringLiteral("vA")));
    EXPECT_FALSE(Esquema::leTabela(arquivos, QStringLiteral("t")));
}

// A step's new index gets SQLite statistics only where the database keeps them: one never analysed
// stays so (its plans stay on the default figures), one analysed gets the new index's row too.
// PostgreSQL has nothing to do; a name that is not an identifier never reaches the SQL.
TEST_F(Banco, IndiceNovoGanhaEstatisticasSoOndeOBancoAsTem)
{
    aplicaEsquema(db(), esquemaDe(QStringLiteral("CREATE TABLE tI (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(5));")));
    executa(db(), QStringLiteral("INSERT INTO tI (cd, nome) VALUES (1, 'a'), (2, 'b'), (3, 'a')"));
    EXPECT_THROW(analisaIndiceNovo(db(), QStringLiteral("ix; DROP TABLE tI")), zv::Erro);
    executa(db(), QStringLiteral("CREATE INDEX ix_tI_nome ON tI (nome)"));
    analisaIndiceNovo(db(), QStringLiteral("ix_tI_nome"));
    if (emPostgres())
        return;
    const auto estatisticas = [&] {
        return um(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt() == 0
                   ? QStringList()
                   : QStringList{um(QStringLiteral("SELECT group_concat(idx, ',') FROM sqlite_stat1 WHERE tbl = 'tI'")).toString()};
    };
    EXPECT_EQ(estatisticas(), QStringList());
    executa(db(), QStringLiteral("DROP INDEX ix_tI_nome"));
    executa(db(), QStringLiteral("ANALYZE"));
    executa(db(), QStringLiteral("CREATE INDEX ix_tI_nome ON tI (nome)"));
    EXPECT_EQ(estatisticas(), QStringList{QString()});
    analisaIndiceNovo(db(), QStringLiteral("ix_tI_nome"));
    EXPECT_EQ(estatisticas(), QStringList{QStringLiteral("ix_tI_nome")});
}

TEST(PassosDeAtualizacao, RegistroOrdenadoSemIdRepetido)
{
    registraPassoAtualizacao(QStringLiteral("zz-teste 2"), [](const QSqlDatabase&) {});
    registraPassoAtualizacao(QStringLiteral("zz-teste 1"), [](const QSqlDatabase&) {});
    EXPECT_THROW(registraPassoAtualizacao(QStringLiteral("zz-teste 1"), [](const QSqlDatabase&) {}), zv::Erro);
    EXPECT_THROW(registraPassoAtualizacao(QString(), [](const QSqlDatabase&) {}), zv::Erro);
    QStringList ids;
    for (const PassoAtualizacao& p : passosRegistrados())
        ids << p.id;
    EXPECT_EQ(ids.filter(QStringLiteral("zz-teste")), (QStringList{QStringLiteral("zz-teste 1"), QStringLiteral("zz-teste 2")}));
}

using FixtureSolta = zv::teste::TesteBancoAvulso;

// Rows a test leaves behind never reach the next test, on either engine.
TEST(TesteBancoIsolamento, LinhasDeUmTesteNaoChegamAoSeguinte)
{
    for (int vez = 0; vez < 2; ++vez) {
        FixtureSolta f;
        f.sobe();
        EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT COUNT(*) FROM EsquemaAtualizacao")).toInt(), 0) << "vez " << vez;
        executa(f.db(), QStringLiteral("INSERT INTO EsquemaAtualizacao (dsPasso, dtAplicacao) VALUES (:p, :m)"),
                {{"p", QStringLiteral("deixado")}, {"m", QDateTime(QDate(2026, 1, 2), QTime(3, 4))}});
        f.desce();
    }
}
