#include "TesteBanco.h"
#include "VigiaPermissoes.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

using zv::teste::UmaskAberta;
using zv::teste::VigiaPermissoes;

namespace {

int modoDoArquivo(const QString& caminho)
{
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

void criaComModo(const QString& caminho, const QByteArray& conteudo, int permissoes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), mode_t(permissoes)), 0);
}

} // namespace

// Under an open umask, every private file is 0600 when it appears and stays so while it is written
// (a watcher lists the folder the whole time); a file an older version left wider is narrowed,
// its owner's bits kept.
TEST(ArquivoPrivado, SoODonoLeDesdeOPrimeiroByte)
{
    struct Caso {
        const char* nome;
        int antes; // mode of the file already there; 0: no file
        std::function<void(const QString&)> escreve;
        int depois;
    };
    const auto ini = [](const QString& c) { zv::ArquivoIni(c).grava(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("zv1:AAAA")); };
    const auto anexa = [](const QString& c) {
        QFile f(c);
        ASSERT_TRUE(zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Append));
        f.write("linha\r\n");
    };
    const Caso casos[] = {
        {"INI novo", 0, ini, 0600},
        {"INI de versão antiga", 0644, ini, 0600},
        {"INI regravado", 0600, ini, 0600},
        {"log novo", 0, anexa, 0600},
        {"log de versão antiga", 0666, anexa, 0600},
        {"somente leitura fica somente leitura", 0444, [](const QString& c) { zv::privado::garante(c); }, 0400},
    };
    for (const Caso& k : casos) {
        QTemporaryDir dir;
        const QString caminho = QDir(dir.path()).filePath(QStringLiteral("Arquivo.ini"));
        if (k.antes)
            criaComModo(caminho, "[BD]\r\n", k.antes);
        {
            UmaskAberta umask;
            VigiaPermissoes vigia(dir.path());
            for (int i = 0; i < 20; ++i)
                k.escreve(caminho);
            // At most the old file itself, before it was narrowed.
            const QString antigo = QStringLiteral("Arquivo.ini (%1)").arg(k.antes, 0, 8);
            for (const QString& v : vigia.para())
                EXPECT_EQ(v.toStdString(), antigo.toStdString()) << k.nome;
        }
        EXPECT_EQ(modoDoArquivo(caminho), k.depois) << k.nome;
        EXPECT_TRUE(zv::privado::ehPrivado(caminho)) << k.nome;
    }
    // A folder that does not exist: nothing is made, and the caller learns it.
    EXPECT_FALSE(zv::privado::garante(QStringLiteral("/nao/existe/Arquivo.ini")));
}

// The folders the program makes for private files are its account's only, every level it makes;
// a folder already there is the user's choice and stays as it is.
TEST(ArquivoPrivado, PastasQueOProgramaCriaSoParaODono)
{
    QTemporaryDir dir;
    const QString escolhida = QDir(dir.path()).filePath(QStringLiteral("escolhida"));
    ASSERT_TRUE(QDir().mkdir(escolhida));
    ASSERT_EQ(::chmod(QFile::encodeName(escolhida).constData(), 0755), 0);
    const QString nova = escolhida + QStringLiteral("/Boletos/PDF/04-2026");
    {
        UmaskAberta umask;
        EXPECT_TRUE(zv::privado::criaPasta(nova));
        EXPECT_TRUE(zv::privado::criaPasta(nova)) << "a folder already there";
    }
    EXPECT_EQ(modoDoArquivo(escolhida), 0755);
    for (const QString& p : {escolhida + QStringLiteral("/Boletos"), escolhida + QStringLiteral("/Boletos/PDF"), nova})
        EXPECT_EQ(modoDoArquivo(p), 0700) << p.toStdString();
    // Under a file nothing can be made, and the caller learns it.
    criaComModo(QDir(dir.path()).filePath(QStringLiteral("arquivo")), "x", 0600);
    EXPECT_FALSE(zv::privado::criaPasta(QDir(dir.path()).filePath(QStringLiteral("arquivo/pasta"))));
}

// SQLite makes its -wal and -shm files with the database file's mode: a database made by the
// program is private with all three from its first byte; one left wider by an older version is
// narrowed when it opens.
TEST(ArquivoPrivado, BancoSQLiteComOsArquivosDoDiarioSoParaODono)
{
    QTemporaryDir dir;
    const QString novo = QDir(dir.path()).filePath(QStringLiteral("loja.db"));
    const QString antigo = QDir(dir.path()).filePath(QStringLiteral("antigo.db"));
    const auto usa = [](const QString& nome, const QString& arquivo) {
        zv::db::ParametrosConexao p;
        p.banco = arquivo;
        const QSqlDatabase db = zv::db::abre(nome, p);
        zv::db::executa(db, QStringLiteral("CREATE TABLE IF NOT EXISTS t (x INTEGER)"));
        zv::db::executa(db, QStringLiteral("INSERT INTO t (x) VALUES (1)"));
    };
    // An older version's database, with its write-ahead files, readable by everyone.
    usa(QStringLiteral("zv_antigo"), antigo);
    zv::db::fecha(QStringLiteral("zv_antigo"));
    ASSERT_EQ(::chmod(QFile::encodeName(antigo).constData(), 0644), 0);
    criaComModo(antigo + QStringLiteral("-wal"), {}, 0644);
    criaComModo(antigo + QStringLiteral("-shm"), {}, 0644);
    {
        UmaskAberta umask;
        VigiaPermissoes vigia(dir.path());
        usa(QStringLiteral("zv_novo"), novo);
        const QStringList vistos = vigia.para();
        for (const QString& v : vistos)
            EXPECT_FALSE(v.startsWith(QLatin1String("loja.db"))) << v.toStdString();
        usa(QStringLiteral("zv_antigo"), antigo);
    }
    for (const QString& banco : {novo, antigo})
        for (const char* sufixo : {"", "-wal", "-shm"}) {
            const QString arquivo = banco + QLatin1String(sufixo);
            EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
            EXPECT_EQ(modoDoArquivo(arquivo), 0600) << arquivo.toStdString();
        }
    zv::db::fecha(QStringLiteral("zv_novo"));
    zv::db::fecha(QStringLiteral("zv_antigo"));
}
