#include "DiscoProtegido.h"
#include "TesteBanco.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

using namespace zv::db;
using zv::teste::DiscoProtegido;

namespace {

ParametrosConexao sqlite(const QString& arquivo)
{
    ParametrosConexao p;
    p.banco = arquivo;
    return p;
}

} // namespace

class Conexao : public zv::teste::TesteTela {
protected:
    void TearDown() override
    {
        fecha(QStringLiteral("zv_teste_conexao"));
        TesteTela::TearDown();
    }
    static QString nome() { return QStringLiteral("zv_teste_conexao"); }
    // A database file with one table, closed again.
    static void criaBanco(const QString& arquivo)
    {
        {
            const QSqlDatabase db = abre(QStringLiteral("zv_cria"), sqlite(arquivo));
            executa(db, QStringLiteral("CREATE TABLE t (x INTEGER)"));
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        fecha(QStringLiteral("zv_cria"));
    }
};

TEST_F(Conexao, IdentidadeDoBancoPeloCaminhoRealOuServidorPortaENome)
{
    QDir prog(pasta());
    prog.mkpath(QStringLiteral("dados"));
    QTemporaryDir outra;
    criaBanco(prog.filePath(QStringLiteral("loja.db")));
    criaBanco(prog.filePath(QStringLiteral("dados/loja.db")));
    criaBanco(QDir(outra.path()).filePath(QStringLiteral("loja.db")));
    ASSERT_TRUE(QFile::link(prog.filePath(QStringLiteral("loja.db")), prog.filePath(QStringLiteral("atalho.db"))));

    struct Caso { QString a, b; bool mesmo; };
    const QString pg = QStringLiteral("Driver=PostgreSQL;Host=Servidor;Port=5432;Database=loja;User ID=ana;Password=x1");
    const Caso casos[] = {
        {QStringLiteral("Driver=SQLite;Database=loja.db"), QStringLiteral("Driver=SQLite;Database=") + prog.filePath(QStringLiteral("loja.db")), true},
        {QStringLiteral("Driver=SQLite;Database=loja.db"), QStringLiteral("Driver=SQLite;Database=./dados/../loja.db"), true},
        {QStringLiteral("Driver=SQLite;Database=loja.db"), QStringLiteral("Driver=SQLite;Database=atalho.db"), true},
        {QStringLiteral("Driver=SQLite;Database=loja.db"), QStringLiteral("Driver=SQLite;Database=dados/loja.db"), false},
        {QStringLiteral("Driver=SQLite;Database=loja.db"), QStringLiteral("Driver=SQLite;Database=") + QDir(outra.path()).filePath(QStringLiteral("loja.db")), false},
        {pg, QStringLiteral("Driver=PostgreSQL;Host=servidor;Port=5432;Database=loja;User ID=rui;Password=outra"), true},
        {pg, QStringLiteral("Driver=PostgreSQL;Host=servidor;Port=5433;Database=loja;User ID=ana;Password=x1"), false},
        {pg, QStringLiteral("Driver=PostgreSQL;Host=servidor;Port=5432;Database=loja2;User ID=ana;Password=x1"), false},
        {pg, QStringLiteral("Driver=PostgreSQL;Host=outro;Port=5432;Database=loja;User ID=ana;Password=x1"), false},
        {pg, QStringLiteral("Driver=SQLite;Database=loja"), false},
    };
    for (const Caso& c : casos) {
        const QString a = ParametrosConexao::deTexto(c.a).identidade();
        const QString b = ParametrosConexao::deTexto(c.b).identidade();
        EXPECT_EQ(a == b, c.mesmo) << a.toStdString() << " / " << b.toStdString();
    }
    // Neither the user nor the password is part of a server's identity. (A file's identity is its
    // path, whose temporary folder names are random letters: not checked for them.)
    const QString servidor = ParametrosConexao::deTexto(pg).identidade();
    EXPECT_FALSE(servidor.contains(QStringLiteral("x1")) || servidor.contains(QStringLiteral("ana"))) << servidor.toStdString();
}

TEST_F(Conexao, CaminhoRelativoDoSQLiteVemDaPastaDoPrograma)
{
    QTemporaryDir inicio;
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(inicio.path()));
    const QSqlDatabase db = abre(nome(), sqlite(QStringLiteral("relativo.db")));
    QDir::setCurrent(antes);
    EXPECT_TRUE(QFile::exists(zv::pastas::arquivo(QStringLiteral("relativo.db"))));
    EXPECT_FALSE(QFile::exists(QDir(inicio.path()).filePath(QStringLiteral("relativo.db"))));
    EXPECT_EQ(parametrosDe(nome()).banco, zv::pastas::arquivo(QStringLiteral("relativo.db")));
}

TEST_F(Conexao, SemBancoNenhumaConexaoAbre)
{
    for (const char* texto : {"", "Driver=SQLite", "Driver=SQLite;Database=", "Driver=SQLite;Database=  ",
                              "Driver=PostgreSQL;Host=127.0.0.1;Port=1;Database=;User ID=u"}) {
        EXPECT_THROW(abre(nome(), ParametrosConexao::deTexto(QString::fromUtf8(texto))), ErroBanco) << texto;
        EXPECT_FALSE(QSqlDatabase::database(nome(), false).isOpen()) << texto;
    }
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(Conexao, BancoQueNaoPodeSerGravadoEhAvisadoAoAbrir)
{
    const QString arquivo = zv::pastas::arquivo(QStringLiteral("loja.db"));
    criaBanco(arquivo);
    const QString aviso = QStringLiteral("O banco de dados \"%1\" não pode ser gravado.\n"
                                         "Verifique se o arquivo e a pasta dele permitem gravação.")
                              .arg(QDir::toNativeSeparators(arquivo));
    for (DiscoProtegido::Modo modo : {DiscoProtegido::Modo::Arquivo, DiscoProtegido::Modo::Pasta}) {
        DiscoProtegido disco(modo);
        try {
            abre(nome(), sqlite(arquivo));
            ADD_FAILURE() << "abriu o banco protegido, modo " << int(modo);
        } catch (const ErroSomenteLeitura& e) {
            EXPECT_EQ(e.aviso(), aviso);
        }
        EXPECT_FALSE(QSqlDatabase::database(nome(), false).isOpen());
    }
    // The same file, writable again, opens.
    EXPECT_NO_THROW(abre(nome(), sqlite(arquivo)));
    fecha(nome());

    // Real permission bits, where the test user is bound by them.
    if (geteuid() != 0) {
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner);
        EXPECT_THROW(abre(nome(), sqlite(arquivo)), ErroSomenteLeitura);
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(Conexao, ReconexaoNaoCriaDeNovoUmArquivoQueSumiu)
{
    const QString arquivo = zv::pastas::arquivo(QStringLiteral("loja.db"));
    criaBanco(arquivo);
    QSqlDatabase db = abre(nome(), sqlite(arquivo));
    EXPECT_TRUE(responde(db));
    db.close();
    EXPECT_FALSE(responde(db));
    EXPECT_NO_THROW(reconecta(nome()));
    EXPECT_TRUE(responde(QSqlDatabase::database(nome(), false)));
    QSqlDatabase::database(nome(), false).close();
    ASSERT_TRUE(QFile::rename(arquivo, arquivo + QStringLiteral(".movido")));
    EXPECT_THROW(reconecta(nome()), ErroBanco);
    EXPECT_FALSE(QFile::exists(arquivo));
    ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral(".movido"), arquivo));
    EXPECT_NO_THROW(reconecta(nome()));
    EXPECT_EQ(escalar(QSqlDatabase::database(nome(), false), QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
}
