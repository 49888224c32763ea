#include "frame/util/Cifra.h"
#include "frame/data/FuncoesArquivo.h"
#include "TesteBanco.h"
#include "VigiaPermissoes.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

using namespace zv::teste;

class Arquivos : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
    }
    void TearDown() override
    {
        LiberaTravaInstancia();
        TesteTela::TearDown();
    }
    static QStringList linhas(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static void vagas(const QString& um, const QString& dois)
    {
        zv::ArquivoIni ini(CaminhoQuillonEstacao());
        ini.grava(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), um);
        ini.grava(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), dois);
    }
    static QString slot(int n)
    {
        return zv::ArquivoIni(CaminhoQuillonEstacao()).le(QStringLiteral("BANCO_EM_USO_%1").arg(n), QStringLiteral("nome"), QStringLiteral("?"));
    }
};

TEST_F(Arquivos, LogDeErrosAcrescentaDuasLinhasPorEntrada)
{
    GravaLogErro(QStringLiteral("16/03/2026 | 10:00:00"), QStringLiteral("7"), QStringLiteral("TFrmCdTelefone.BtnMdSalvarClick"),
                 QStringLiteral("falhou"));
    GravaLogErro(QStringLiteral("16/03/2026 | 10:00:01"), QStringLiteral("7"), QStringLiteral("X.Y"), QStringLiteral("de novo"));
    EXPECT_EQ(QFileInfo(CaminhoLogErro()).dir().absolutePath(), QDir(pasta()).absolutePath());
    EXPECT_TRUE(CaminhoLogErro().endsWith(QStringLiteral(".log")));
    const QStringList l = linhas(CaminhoLogErro());
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("16/03/2026 | 10:00:00 | 7 | TFrmCdTelefone.BtnMdSalvarClick | falhou"));
    EXPECT_EQ(l[1], QString(84, QLatin1Char('-')));
    EXPECT_EQ(l[3], QString(84, QLatin1Char('-')));
    EXPECT_EQ(QFile::permissions(CaminhoLogErro()) & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST_F(Arquivos, ConfSQLGuardaAConexaoEmbaralhadaSoParaODono)
{
    const QString conexao = QStringLiteral("Driver=PostgreSQL;Host=srv;Port=5432;Database=loja;User ID=ana;Password=segredo");
    GravaConexaoConfSQL(conexao);
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ConfSQL.ini"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_FALSE(conteudo.contains("segredo"));
    EXPECT_TRUE(conteudo.startsWith("[BD]\r\nPath=zv1:")) << "encrypted with the secrets key";
    EXPECT_EQ(QFile::permissions(caminho) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(LeConexaoConfSQL(), conexao);
    QFile::remove(caminho);
    EXPECT_EQ(LeConexaoConfSQL(), QString());
}

// A ConfSQL.ini of an older version (scrambled with the key built into the program) is still read,
// then rewritten encrypted with the installation's key; a damaged one is left for whoever repairs it.
TEST_F(Arquivos, ConfSQLAntigoLidoERegravadoCifrado)
{
    qunsetenv("ZIVAVIDEZE_CHAVE_SEGREDOS");
    const QString conexao = QStringLiteral("Driver=PostgreSQL;Host=srv;Port=5432;Database=loja;User ID=ana;Password=segredo");
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ConfSQL.ini"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BD]\r\nPath=" + CifraTexto(QStringLiteral("C"), conexao).toLatin1() + "\r\n[NUVEM]\r\nPorta=5433\r\nSenha="
                + CifraTexto(QStringLiteral("C"), QStringLiteral("nuvem!")).toLatin1() + "\r\n");
    }
    QString lida;
    EXPECT_EQ(VerificaConfSQL(lida), EstadoConfSQL::Valido);
    EXPECT_EQ(lida, conexao);
    EXPECT_EQ(LeSenhaNuvemConfSQL(), QStringLiteral("nuvem!"));

    EXPECT_TRUE(RecifraConfSQL());
    const zv::ArquivoIni ini(caminho);
    EXPECT_TRUE(ini.le(QStringLiteral("BD"), QStringLiteral("Path")).startsWith(QLatin1String("zv1:")));
    EXPECT_TRUE(ini.le(QStringLiteral("NUVEM"), QStringLiteral("Senha")).startsWith(QLatin1String("zv1:")));
    EXPECT_EQ(ini.le(QStringLiteral("NUVEM"), QStringLiteral("Porta")), QStringLiteral("5433"));
    EXPECT_EQ(LeConexaoConfSQL(), conexao);
    EXPECT_EQ(LeSenhaNuvemConfSQL(), QStringLiteral("nuvem!"));
    EXPECT_FALSE(RecifraConfSQL()) << "nothing left in the old form";
    EXPECT_TRUE(zv::privado::ehPrivado(caminho));
    EXPECT_TRUE(zv::privado::ehPrivado(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))));

    // Without the key that encrypted it, the file says so and is left as it was.
    const zv::ArquivoIni quillon(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    const QString chave = quillon.le(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"));
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), QString());
    EXPECT_EQ(VerificaConfSQL(lida), EstadoConfSQL::OutraChave);
    EXPECT_TRUE(lida.isEmpty());
    EXPECT_FALSE(RecifraConfSQL());
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), chave);
    EXPECT_EQ(LeConexaoConfSQL(), conexao);

    // Hexadecimal that restores to no connection is no old connection to keep.
    QFile::remove(caminho);
    zv::ArquivoIni(caminho).grava(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("0123456789ABCDEF"));
    EXPECT_FALSE(RecifraConfSQL());
    EXPECT_EQ(zv::ArquivoIni(caminho).le(QStringLiteral("BD"), QStringLiteral("Path")), QStringLiteral("0123456789ABCDEF"));
}

// Under an open umask, a watcher lists the program folder while the program writes its private
// files: none is ever readable by another account, also not while it is first made.
TEST_F(Arquivos, ArquivosPrivadosDesdeOPrimeiroByte)
{
    qunsetenv("ZIVAVIDEZE_CHAVE_SEGREDOS");
    {
        zv::teste::UmaskAberta umask;
        zv::teste::VigiaPermissoes vigia(pasta());
        GravaLogErro(QStringLiteral("16/03/2026 | 10:00:00"), QStringLiteral("7"), QStringLiteral("X.Y"), QStringLiteral("falhou"));
        RegistraErro(QStringLiteral("X.Z"), QStringLiteral("de novo"));
        // The first encryption also makes Quillon.ini with the key.
        GravaConexaoConfSQL(QStringLiteral("Driver=SQLite;Database=loja.db"));
        GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("OcultaConsCredito"), QStringLiteral("A"));
        const QStringList vistos = vigia.para();
        EXPECT_TRUE(vistos.isEmpty()) << vistos.join(QStringLiteral(", ")).toStdString();
    }
    for (const QString& arquivo : {CaminhoLogErro(), zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")),
                                   zv::pastas::arquivo(QStringLiteral("Quillon.ini"))}) {
        EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
        EXPECT_EQ(QFile::permissions(arquivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << arquivo.toStdString();
    }
}

TEST_F(Arquivos, InstanciasRegistradasNaPastaDaEstacao)
{
    // One place per workstation, whatever folder the program runs from.
    EXPECT_EQ(QFileInfo(CaminhoQuillonEstacao()).absolutePath(), QDir(zv::pastas::estacao()).absolutePath());
    EXPECT_EQ(QFileInfo(CaminhoTravaInstancia()).absolutePath(), QDir(zv::pastas::estacao()).absolutePath());
    EXPECT_NE(QDir(zv::pastas::estacao()).absolutePath(), QDir(pasta()).absolutePath());
    // First copy on the workstation.
    EXPECT_EQ(VerificaBancoEmUso(), 0);
    EXPECT_TRUE(QFile::exists(CaminhoTravaInstancia()));
    RegistraBancoEmUso(0, QStringLiteral("A"));
    EXPECT_EQ(slot(1), QStringLiteral("A"));
    EXPECT_EQ(slot(2), QString());
    // Later calls in the same process read the record.
    EXPECT_EQ(VerificaBancoEmUso(), 1);
    EXPECT_TRUE(BancoJaEmUso(QStringLiteral("A")));
    EXPECT_FALSE(BancoJaEmUso(QStringLiteral("B")));
    RegistraBancoEmUso(1, QStringLiteral("B"));
    EXPECT_EQ(VerificaBancoEmUso(), 2);

    struct Caso { const char* fechando; const char* um; const char* dois; const char* resta1; };
    const Caso casos[] = {
        {"A", "A", "B", "B"},
        {"B", "A", "B", "A"},
    };
    for (const auto& c : casos) {
        vagas(QString::fromUtf8(c.um), QString::fromUtf8(c.dois));
        GravaBancoEmUso(QString::fromUtf8(c.fechando));
        EXPECT_EQ(slot(1), QString::fromUtf8(c.resta1)) << c.fechando;
        EXPECT_EQ(slot(2), QString()) << c.fechando;
    }
    // A single copy at the end leaves both empty.
    vagas(QStringLiteral("A"), QString());
    GravaBancoEmUso(QStringLiteral("A"));
    EXPECT_EQ(slot(1), QString());
    EXPECT_EQ(slot(2), QString());
}

TEST_F(Arquivos, SegundaCopiaNaoTomaATrava)
{
    QLockFile outraCopia(CaminhoTravaInstancia());
    ASSERT_TRUE(outraCopia.tryLock(0));
    vagas(QStringLiteral("A"), QString());
    EXPECT_EQ(VerificaBancoEmUso(), 1);
}

TEST_F(Arquivos, CopiaQueContinuaRodandoSegueContada)
{
    // The first copy has ended; the second (started while the first ran) still runs and holds its
    // lock, its database now first in the record. A new copy is the second one, not the first.
    QLockFile segunda(CaminhoTravaInstancia(2));
    ASSERT_TRUE(segunda.tryLock(0));
    vagas(QStringLiteral("B"), QString());
    EXPECT_EQ(VerificaBancoEmUso(), 1);
    EXPECT_TRUE(BancoJaEmUso(QStringLiteral("B")));
    EXPECT_EQ(slot(1), QStringLiteral("B"));
}

TEST_F(Arquivos, CopiaRecusadaNaoApagaORegistro)
{
    // Two copies run (A and B); a third is refused and ends: the record of the two stays.
    QLockFile primeira(CaminhoTravaInstancia(1));
    QLockFile segunda(CaminhoTravaInstancia(2));
    ASSERT_TRUE(primeira.tryLock(0));
    ASSERT_TRUE(segunda.tryLock(0));
    vagas(QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(VerificaBancoEmUso(), 2);
    GravaBancoEmUso(QStringLiteral("A"));
    EXPECT_EQ(slot(1), QStringLiteral("A"));
    EXPECT_EQ(slot(2), QStringLiteral("B"));
    // A second copy on A's database is refused as well and leaves A recorded.
    segunda.unlock();
    vagas(QStringLiteral("A"), QString());
    EXPECT_EQ(VerificaBancoEmUso(), 1);
    EXPECT_TRUE(BancoJaEmUso(QStringLiteral("A")));
    GravaBancoEmUso(QStringLiteral("A"));
    EXPECT_EQ(slot(1), QStringLiteral("A"));
}

TEST_F(Arquivos, LogDeInicializacaoEDatasDeArquivo)
{
    CriaLogInicializacao();
    std::int64_t tick = 0;
    IniciaCronometro(tick);
    GravaTempoInicializacao(tick, QStringLiteral("Limpeza do vetor de permissões"));
    const QString caminho = zv::pastas::arquivo(QStringLiteral("Inicializacao_Vorn.txt"));
    QStringList l = linhas(caminho);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Limpeza do vetor de permissões - \\d+ms$")).match(l[0]).hasMatch()) << l[0].toStdString();
    CriaLogInicializacao(); // a new login replaces the log
    EXPECT_EQ(QFileInfo(caminho).size(), 0);

    EXPECT_EQ(DataArquivo(QStringLiteral("/nao/existe")), QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    // The program's own file, though the program folder is the test's folder.
    ASSERT_NE(QDir(zv::pastas::programa()).absolutePath(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
    EXPECT_EQ(zv::pastas::caminhoExecutavel(), QCoreApplication::applicationFilePath());
    EXPECT_NE(DataArquivo(zv::pastas::caminhoExecutavel()).date(), QDate(1999, 1, 1));
    EXPECT_EQ(DataArquivo(caminho).date(), QDate::currentDate());
    EXPECT_THROW(TamanhoArquivoMB(QStringLiteral("/nao/existe")), zv::Erro);
    QFile f(zv::pastas::arquivo(QStringLiteral("meio.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(512 * 1024, 'x'));
    f.close();
    EXPECT_DOUBLE_EQ(TamanhoArquivoMB(f.fileName()), 0.5);
}

TEST_F(Arquivos, EhServidorPeloHostDaConexao)
{
    struct Caso { QString host; bool servidor; };
    const Caso casos[] = {
        {QStringLiteral(".\\SQLEXPRESS"), true},
        {QStringLiteral("(local)"), true},
        {NomeComputador().toLower(), true},
        {QStringLiteral("outra-maquina"), false},
        // PostgreSQL on this workstation reached through its local socket: no host, or the
        // socket's folder.
        {QString(), true},
        {QStringLiteral("/var/run/postgresql"), true},
        {QStringLiteral("127.0.0.1"), true},
        {QStringLiteral("::1"), true},
        {QStringLiteral("192.168.0.10"), false},
    };
    for (const auto& c : casos) {
        GravaConexaoConfSQL(QStringLiteral("Driver=PostgreSQL;Host=%1;Database=x").arg(c.host));
        EXPECT_EQ(EhServidor(), c.servidor) << c.host.toStdString();
    }
}
