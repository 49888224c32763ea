/*
 * Checks how the configuration's passwords are encrypted, read back and moved on from their older
 * forms. cifra produces a "zv1:" value under a key that comes from the environment or, failing
 * that, from Quillon.ini; decifra takes a stored value plus its column name, because the column
 * decides how an older value is restored. The fixture supplies the program folder and database,
 * and most tests share that one ini key, so the order in which a test creates, overrides or spoils
 * the key matters. Later tests follow encrypted values through the configuration row, the schema
 * upgrade and the rewrite of old forms.
 */
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/PassosEsquema.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/Cifra.h"
#include "LojaTeste.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Esquema.h"

#include <QFile>

using namespace zv::segredos;

namespace {

// A file that can't be opened gives an empty string, so a missing log shows up as a failed search
// in the caller and not as an error here.
QString leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Read afresh from the ini on each call, so it shows whether a step has just written a key; empty
// means no key is there.
QString chaveDoIni() { return LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos")); }

// A key given through the environment while it lives.
class ChaveNoAmbiente {
public:
    // The variable belongs to the whole process, and the destructor removes it without restoring
    // an earlier value. Two of these objects must therefore not overlap: the first to die would
    // take away the other's key.
    explicit ChaveNoAmbiente(const QByteArray& base64) { qputenv("ZIVAVIDEZE_CHAVE_SEGREDOS", base64); }
    ~ChaveNoAmbiente() { qunsetenv("ZIVAVIDEZE_CHAVE_SEGREDOS"); }
};

// Both keys are well formed, 32 bytes before base64, so a failure under ChaveB comes from the key
// being a different one and not from its shape.
const QByteArray ChaveA = QByteArray(32, 'a').toBase64();
const QByteArray ChaveB = QByteArray(32, 'b').toBase64();

} // namespace

// The secrets need a program folder (Quillon.ini, the error log) and, for the readers, a database.
class Segredos : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        // A key left in the environment of whoever runs the tests would win over the ini, and the
        // tests that expect a key to be created there would fail.
        qunsetenv("ZIVAVIDEZE_CHAVE_SEGREDOS");
    }
};

TEST_F(Segredos, CifraEDecifraSemGuardarOTexto)
{
    // The samples cover what a careless conversion would lose: outer spaces, text outside Latin-1,
    // quotes and a semicolon, and a length of 200 characters.
    const QString textos[] = {QStringLiteral("s3nh@"), QStringLiteral(" com espaços "), QStringLiteral("ação ü 日本 ;'\""),
                              QString(200, QLatin1Char('x'))};
    for (const QString& t : textos) {
        const QString guardado = cifra(t);
        EXPECT_TRUE(guardado.startsWith(QLatin1String("zv1:"))) << t.toStdString();
        // Trimmed so that the search is the stricter one: " com espaços " is looked for as "com
        // espaços", which would be found even if only its outer spaces had been lost.
        EXPECT_FALSE(guardado.contains(t.trimmed())) << t.toStdString();
        // Equal passwords give different stored values, so stored values can't be compared with
        // each other; decrypt them first.
        EXPECT_NE(cifra(t), guardado) << "a new nonce each time";
        EXPECT_EQ(decifra(guardado, QStringLiteral("SenhaProxy")), t);
        EXPECT_EQ(decifra(guardado, QStringLiteral("dsSenhaFTP")), t) << "the column only matters for old values";
    }
    // Empty stays empty in both directions, without a prefix, so a column with no password still
    // reads as having none.
    EXPECT_EQ(cifra(QString()), QString());
    EXPECT_EQ(decifra(QString(), QStringLiteral("dsSenhaEmail")), QString());
}

TEST_F(Segredos, ChaveCriadaUmaVezNoQuillonIniOuDadaPeloAmbiente)
{
    // The rest of the test depends on starting without a key: the first cifra below is what has to
    // create it.
    ASSERT_TRUE(chaveDoIni().isEmpty());
    const QString guardado = cifra(QStringLiteral("primeira"));
    const QString chave = chaveDoIni();
    // The ini holds the key as base64 text, so it is decoded before its 32 bytes are counted.
    EXPECT_EQ(QByteArray::fromBase64(chave.toLatin1()).size(), 32);
    cifra(QStringLiteral("segunda"));
    EXPECT_EQ(chaveDoIni(), chave) << "the key is made once";
    // The mask keeps just the two read bits for group and others; an empty result means that
    // neither is set on the file that holds the key.
    EXPECT_EQ(QFile::permissions(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // The environment's key wins over the file's and is never written to it.
    QString doAmbiente;
    {
        // The inner block sets how long the environment key lives. At its closing brace the
        // variable is gone and the ini key counts again, which the checks after it rely on.
        ChaveNoAmbiente a(ChaveA);
        doAmbiente = cifra(QStringLiteral("ambiente"));
        EXPECT_EQ(decifra(doAmbiente, QStringLiteral("SenhaProxy")), QStringLiteral("ambiente"));
        // This value was encrypted under the ini key. While the environment key is in force there
        // is no second try with the ini's, so the result is empty.
        EXPECT_EQ(decifra(guardado, QStringLiteral("SenhaProxy")), QString());
    }
    EXPECT_EQ(chaveDoIni(), chave);
    EXPECT_EQ(decifra(guardado, QStringLiteral("SenhaProxy")), QStringLiteral("primeira"));

    // A key that is set but unusable is never replaced (what it encrypted would be lost).
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), QStringLiteral("curta"));
    // "curta" is present but no usable key, so encrypting throws; the next check shows that the
    // ini text was left alone.
    EXPECT_THROW(cifra(QStringLiteral("x")), zv::Erro);
    EXPECT_EQ(chaveDoIni(), QStringLiteral("curta"));
}

TEST_F(Segredos, ValoresAntigosLidosComoEramGuardados)
{
    const QString ftpAntigo = CifraTexto(QStringLiteral("C"), QStringLiteral("ftp123"));
    // Values without the "zv1:" prefix are restored by column, whatever the case of its name.
    // SenhaProxy and dsSenhaEmail were kept as plain text, so "A1B2" comes back unchanged although
    // it looks like hexadecimal, while the FTP and nrSenhaNDG columns each undo an encoding.
    const struct {
        const char* coluna;
        QString guardado;
        QString esperado;
    } casos[] = {
        {"dsSenhaFTP", ftpAntigo, QStringLiteral("ftp123")},
        {"DSSENHAFTP", ftpAntigo, QStringLiteral("ftp123")},
        {"SenhaProxy", QStringLiteral("proxy!"), QStringLiteral("proxy!")},
        {"SENHAPROXY", QStringLiteral("A1B2"), QStringLiteral("A1B2")},
        {"dsSenhaEmail", QStringLiteral("email 1"), QStringLiteral("email 1")},
        {"dsSenhaFTPImagens", QStringLiteral("5A9B5799A4C647D25D8499"), QStringLiteral("pkwRONTEVH")},
        {"nrSenhaNDG", EmbaralhaTexto(QStringLiteral("portal1")), QStringLiteral("portal1")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(decifra(c.guardado, QString::fromLatin1(c.coluna)), c.esperado) << c.coluna;
    // Nothing here called cifra, so the ini must still have no key.
    EXPECT_TRUE(chaveDoIni().isEmpty()) << "reading never makes a key";
}

TEST_F(Segredos, ChaveErradaDaVazioEUmaLinhaNoLogSemOSegredo)
{
    QString guardado;
    {
        // The key lives only in this block and comes from the environment, so the ini gets none.
        // That is what makes the "sem chave" case below truly keyless.
        ChaveNoAmbiente a(ChaveA);
        guardado = cifra(QStringLiteral("SegredoDaLoja"));
    }
    // Swaps the last six characters for as many others. The length and the prefix stay right, so
    // only a check of the content itself can reject the value.
    const QString danificado = guardado.left(guardado.size() - 6) + QStringLiteral("AAAAAA");
    const struct {
        const char* caso;
        QByteArray chave; // empty: no key set at all
        QString guardado;
    } casos[] = {
        {"outra chave", ChaveB, guardado},
        {"sem chave", QByteArray(), guardado},
        {"valor danificado", ChaveA, danificado},
        {"não é base64", ChaveA, QStringLiteral("zv1:%%%")},
        {"curto demais", ChaveA, QStringLiteral("zv1:AAAA")},
    };
    for (const auto& c : casos) {
        // Each case starts with no log, so the count of one below belongs to this case alone.
        QFile::remove(CaminhoLogErro());
        {
            // The pointer lets a case run with no variable set at all, which differs from setting
            // an empty one; the block ends before the log is read.
            std::unique_ptr<ChaveNoAmbiente> a;
            if (!c.chave.isEmpty())
                a = std::make_unique<ChaveNoAmbiente>(c.chave);
            EXPECT_EQ(decifra(c.guardado, QStringLiteral("dsSenhaEmail")), QString()) << c.caso;
        }
        const QString log = leArquivo(CaminhoLogErro());
        EXPECT_EQ(log.count(QStringLiteral("Não foi possível decifrar a senha guardada em dsSenhaEmail")), 1) << c.caso;
        EXPECT_FALSE(log.contains(QLatin1String("SegredoDaLoja"))) << c.caso;
        // mid(4, 20) skips the four characters of "zv1:" and takes the start of the encrypted
        // part, so the log must not repeat the stored value either.
        EXPECT_FALSE(log.contains(c.guardado.mid(4, 20))) << c.caso;
    }
}

// Needs neither folder nor database, hence no fixture.
TEST(SegredosColunas, SoAsSenhasEOCsc)
{
    // The whole name has to match, ignoring case and outer spaces: " dscsc " counts, while
    // dsSenhaFTPImagens does not, although it begins with dsSenhaFTP.
    const std::pair<const char*, bool> casos[] = {
        {"dsSenhaFTP", true}, {"DSSENHAFTP", true}, {"SenhaProxy", true}, {"SENHAPROXY", true},
        {"dsSenhaEmail", true}, {"dsCSC", true}, {" dscsc ", true}, {"UsuarioProxy", false},
        {"dsSenhaFTPImagens", false}, {"dsEnviaEmail", false}, {"nrSenhaNDG", false}, {"", false},
    };
    for (const auto& [coluna, esperado] : casos)
        EXPECT_EQ(ehSegredo(QString::fromLatin1(coluna)), esperado) << coluna;
}

// The readers of the row decrypt: the login copy and the store setting of the e-mail password.
TEST_F(Segredos, LeitoresDecifram)
{
    const QString email(50, QLatin1Char('e'));
    config(QStringLiteral("dsSenhaFTP"), cifra(QStringLiteral("ftp!")));
    config(QStringLiteral("SenhaProxy"), cifra(QStringLiteral("proxy!")));
    config(QStringLiteral("dsSenhaEmail"), cifra(email));
    config(QStringLiteral("dsCSC"), QStringLiteral("CSC-COMO-DIGITADO"));
    // A separate object, so loading it leaves the session state behind EstadoLogin() out of the
    // test.
    TEstadoLogin copia;
    copia.carregaConfiguracao(db());
    EXPECT_EQ(copia.DsSenhaFTP, QStringLiteral("ftp!"));
    EXPECT_EQ(copia.SENHAPROXY, QStringLiteral("proxy!"));
    EXPECT_EQ(copia.dsSenhaEmail, email);
    EXPECT_EQ(copia.Configuracao(QStringLiteral("SenhaProxy")).toString(), QStringLiteral("proxy!"));
    EXPECT_EQ(copia.Configuracao(QStringLiteral("dsSenhaEmail")).toString(), email);
    EXPECT_EQ(copia.Configuracao(QStringLiteral("DsSenhaFTP")).toString(), QStringLiteral("ftp!"));
    EXPECT_EQ(TNEGLoja::getSenhaEmailConfiguracao(), email);

    // Rows saved before encryption keep working until the next save.
    config(QStringLiteral("dsSenhaFTP"), CifraTexto(QStringLiteral("C"), QStringLiteral("ftp antigo")));
    config(QStringLiteral("SenhaProxy"), QStringLiteral("proxy antigo"));
    config(QStringLiteral("dsSenhaEmail"), QStringLiteral("email antigo"));
    // The object keeps what it read earlier, so the changed row shows only after a second load.
    copia.carregaConfiguracao(db());
    EXPECT_EQ(copia.DsSenhaFTP, QStringLiteral("ftp antigo"));
    EXPECT_EQ(copia.SENHAPROXY, QStringLiteral("proxy antigo"));
    EXPECT_EQ(copia.dsSenhaEmail, QStringLiteral("email antigo"));
    EXPECT_EQ(TNEGLoja::getSenhaEmailConfiguracao(), QStringLiteral("email antigo"));
}

// A database made when the e-mail password had 50 characters and the state portal's 20: the upgrade
// lifts the width, so the encrypted form fits, and keeps the stored value.
TEST_F(Segredos, SenhasDeUmBancoAntigoGanhamEspacoParaOCifrado)
{
    const struct {
        const char* coluna;
        int largura;
    } casos[] = {{"dsSenhaEmail", 50}, {"nrSenhaNDG", 20}};
    for (const auto& c : casos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        zv::db::executa(db(), QStringLiteral("ALTER TABLE Configuracao DROP COLUMN %1").arg(coluna));
        // PostgreSQL enforces the VARCHAR width by itself. The other branch adds a CHECK to get
        // the same refusal; for dsSenhaEmail it reads CHECK (length(dsSenhaEmail) <= 50).
        zv::db::executa(db(), emPostgres()
                                  ? QStringLiteral("ALTER TABLE Configuracao ADD COLUMN %1 VARCHAR(%2)").arg(coluna).arg(c.largura)
                                  : QStringLiteral("ALTER TABLE Configuracao ADD COLUMN %1 VARCHAR(%2) "
                                                   "CHECK (length(%1) <= %2)").arg(coluna).arg(c.largura));
        config(coluna, QStringLiteral("antiga"));
        const QString texto(c.largura, QLatin1Char('s'));
        const QString cifrado = cifra(texto);
        // Proves that the column really is too narrow beforehand: a password that fills the old
        // width no longer fits once encrypted. Without this, the save after the upgrade would
        // prove nothing.
        EXPECT_THROW(config(coluna, cifrado), zv::Erro) << c.coluna;

        // Forgets which steps were applied so that aplicaEsquema runs them again on the rebuilt
        // column. The second pass repeats them over the column already widened in the first, so
        // the steps must tolerate being repeated.
        zv::db::executa(db(), QStringLiteral("DELETE FROM EsquemaAtualizacao"));
        RegistraPassosEsquema();
        zv::db::aplicaEsquema(db());
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT %1 FROM Configuracao").arg(coluna)).toString(), QStringLiteral("antiga"))
            << c.coluna;
        config(coluna, cifrado);
        EXPECT_EQ(decifra(zv::db::escalar(db(), QStringLiteral("SELECT %1 FROM Configuracao").arg(coluna)).toString(), coluna), texto)
            << c.coluna;
    }
    // The e-mail password was saved in the first pass, so this also shows that the second upgrade
    // left it intact.
    EXPECT_EQ(TNEGLoja::getSenhaEmailConfiguracao(), QString(50, QLatin1Char('s')));
}

// The configuration save rewrites encrypted every password still kept in an old form; what is
// already encrypted, empty, or restores to nothing stays as it is.
TEST_F(Segredos, FormasAntigasDaConfiguracaoRegravadasCifradas)
{
    // Comes first because this call also creates the ini key that the test sets aside and puts
    // back later.
    const QString jaCifrada = cifra(QStringLiteral("proxy novo"));
    const struct {
        const char* coluna;
        QString guardado;
        QString senha; // empty: the stored value stays
    } casos[] = {
        {"dsSenhaFTP", CifraTexto(QStringLiteral("C"), QStringLiteral("ftp antigo")), QStringLiteral("ftp antigo")},
        {"SenhaProxy", jaCifrada, QString()},
        {"dsSenhaEmail", QStringLiteral("email antigo"), QStringLiteral("email antigo")},
        {"dsSenhaFTPImagens", QStringLiteral("5A9B5799A4C647D25D8499"), QStringLiteral("pkwRONTEVH")},
        {"nrSenhaNDG", EmbaralhaTexto(QStringLiteral("portal1")), QStringLiteral("portal1")},
    };
    // Reads the column raw, without decrypting, since the test is about the form in which the
    // value is stored.
    const auto le = [this](const char* coluna) {
        return zv::db::escalar(db(), QStringLiteral("SELECT %1 FROM Configuracao").arg(QLatin1String(coluna))).toString();
    };
    for (const auto& c : casos)
        config(QString::fromLatin1(c.coluna), c.guardado);

    // An unusable key: the old forms stay and keep working; one line in the error log.
    const QString chave = chaveDoIni();
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), QStringLiteral("curta"));
    // With "curta" as the key nothing can be encrypted, and the call must neither throw nor change
    // a single column.
    recifraConfiguracao(db());
    for (const auto& c : casos)
        EXPECT_EQ(le(c.coluna), c.guardado) << c.coluna;
    EXPECT_TRUE(leArquivo(CaminhoLogErro()).contains(QStringLiteral("As senhas da configuração seguem na forma antiga")));

    // It has to be the same key as before: SenhaProxy is already encrypted with it and is expected
    // to stay untouched, character for character.
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), chave);
    recifraConfiguracao(db());
    for (const auto& c : casos) {
        const QString agora = le(c.coluna);
        if (c.senha.isEmpty()) {
            EXPECT_EQ(agora, c.guardado) << c.coluna;
            continue;
        }
        EXPECT_TRUE(ehCifrado(agora)) << c.coluna;
        EXPECT_EQ(decifra(agora, QString::fromLatin1(c.coluna)), c.senha) << c.coluna;
    }
    // An old form that restores to nothing is no password to keep.
    config(QStringLiteral("dsSenhaFTP"), QStringLiteral("nao-hexa"));
    // The text can't be restored to a password, so rewriting it would replace the stored value
    // with an encrypted nothing; it is left as it was.
    recifraConfiguracao(db());
    EXPECT_EQ(le("dsSenhaFTP"), QStringLiteral("nao-hexa"));
}
