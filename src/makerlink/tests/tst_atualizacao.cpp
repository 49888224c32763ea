#include "domain/programas/DAOProgramasQuillon.h"
#include "frame/data/FuncoesArquivo.h"
#include "makerlink/atualizacao/AssinaturaPrograma.h"
#include "makerlink/atualizacao/Atualizacao.h"
#include "makerlink/atualizacao/VersaoPrograma.h"
#include "platform/db/Consulta.h"
#include "Espera.h"
#include "TesteModulo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

using namespace zv::makerlink;

namespace {

// An Ed25519 key pair made for the test, standing for the maker's.
class Chave {
public:
    Chave() : m_chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~Chave() { EVP_PKEY_free(m_chave); }
    QByteArray publica() const
    {
        unsigned char* der = nullptr;
        const int n = i2d_PUBKEY(m_chave, &der);
        QByteArray r(reinterpret_cast<const char*>(der), n);
        OPENSSL_free(der);
        return r;
    }
    QByteArray assina(const QByteArray& dados) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t n = 64;
        QByteArray r(64, '\0');
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_chave);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(r.data()), &n,
                       reinterpret_cast<const unsigned char*>(dados.constData()), dados.size());
        EVP_MD_CTX_free(ctx);
        return r;
    }

private:
    EVP_PKEY* m_chave;
};

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString logErros() { return QString::fromUtf8(conteudo(CaminhoLogErro())); }

// A program file that marks `versao` inside itself, as the real program does.
QByteArray arquivoDaVersao(const char* conteudo, const char* versao)
{
    return QByteArray(conteudo) + '\0' + QByteArray(ZV_MARCA_VERSAO) + versao + '\0' + "resto do arquivo";
}

const QByteArray Rodando = arquivoDaVersao("executavel em uso", "2.1.305.9");
const QByteArray Guardado = arquivoDaVersao("executavel guardado", "2.1.306.0");

class Atualizacao : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        m_amb.caminhoExecutavel = m_pasta.filePath(QStringLiteral("zivavideze"));
        m_amb.versao = QStringLiteral("2.1.305.9");
        m_amb.chavePublica = m_maker.publica();
        grava(m_amb.caminhoExecutavel, Rodando);
    }
    void assinaLocal(const Chave& chave) { grava(TAtualizacao::caminhoAssinatura(m_amb.caminhoExecutavel), chave.assina(Rodando)); }
    void guarda(const QString& versao, const QVariant& flag, const QByteArray& assinatura, const QByteArray& arquivo = Guardado)
    {
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO ProgramasQuillon (cdSistema, nrVersao, dsBinary, Flag, dsAssinatura) "
                                       "VALUES (1, :v, :b, :f, :a)"),
                        {{"v", versao.isNull() ? QVariant() : QVariant(versao)}, {"b", arquivo}, {"f", flag}, {"a", assinatura}});
    }
    QString versaoGuardada() { return zv::db::escalar(db(), QStringLiteral("SELECT nrVersao FROM ProgramasQuillon WHERE cdSistema = 1")).toString(); }

    QTemporaryDir m_pasta;
    Chave m_maker;
    Chave m_outra;
    AmbienteAtualizacao m_amb;
};

TEST(VersaoPrograma, ComparaNumericamenteEExigeQuatroNumeros)
{
    EXPECT_GT(comparaVersoes(*leVersao(QStringLiteral("2.10.0.0")), *leVersao(QStringLiteral("2.9.0.0"))), 0);
    EXPECT_GT(comparaVersoes(*leVersao(QStringLiteral("2.1.306.0")), *leVersao(QStringLiteral("2.1.305.9"))), 0);
    EXPECT_LT(comparaVersoes(*leVersao(QStringLiteral("2.1.9.0")), *leVersao(QStringLiteral("2.1.10.0"))), 0);
    EXPECT_EQ(comparaVersoes(*leVersao(QStringLiteral(" 2. 1.305 .7")), *leVersao(QStringLiteral("2.1.305.7"))), 0);
    for (const char* ruim : {"0", "", "2.1.305", "2.1.305.7.1", "2.1.x.7"})
        EXPECT_FALSE(leVersao(QString::fromLatin1(ruim))) << ruim;
}

// The version marked inside a program file: the search text itself (followed by its NUL) is no
// version; two marks with different versions give none.
TEST(VersaoPrograma, VersaoMarcadaNoArquivo)
{
    const QByteArray marca(ZV_MARCA_VERSAO);
    const QByteArray nul(1, '\0');
    struct Caso {
        QByteArray bytes;
        const char* esperada; // nullptr: none
    };
    const Caso casos[] = {
        {"abc" + nul + marca + "4.3.7.0" + nul + "xyz", "4.3.7.0"},
        {marca + nul + "lixo" + marca + "4.3.7.0" + nul, "4.3.7.0"},
        {marca + "4.3.7.0" + nul + marca + "4.3.7.0" + nul, "4.3.7.0"},
        {marca + "4.3.7.0" + nul + marca + "4.3.8.0" + nul, nullptr},
        {marca + "4.3.7" + nul, nullptr},
        {marca + "4.3.7.0", nullptr},
        {"sem marca nenhuma", nullptr},
    };
    for (const Caso& c : casos) {
        const auto v = versaoNoArquivo(c.bytes);
        if (c.esperada)
            EXPECT_EQ(v ? textoVersao(*v) : QString(), QString::fromLatin1(c.esperada)) << c.bytes.toStdString();
        else
            EXPECT_FALSE(v) << c.bytes.toStdString();
    }
}

// Each stored state against the running 2.1.305.9 whose own signature file verifies.
TEST_F(Atualizacao, DecideEntrePublicarInstalarOuNada)
{
    enum class Ass { Valida, Nenhuma, OutraChave, BytesAlterados };
    struct Caso {
        const char* nome;
        bool temLinha;
        const char* versao;
        int flag;
        Ass assinatura;
        ResultadoAtualizacao esperado;
        QString versaoDepois;
        QByteArray arquivoDepois;
        QByteArray guardado = Guardado; // the stored file (signed as the case says)
    };
    // Files the maker really signed, stored under a version text that is not theirs.
    const QByteArray antigo = arquivoDaVersao("executavel antigo", "2.1.300.0");
    const QByteArray mesmo = arquivoDaVersao("executavel em uso", "2.1.305.9");
    const QByteArray semMarca = "executavel sem versao marcada";
    const QString rodando = QStringLiteral("2.1.305.9");
    const Caso casos[] = {
        {"tabela vazia publica", false, "", 0, Ass::Valida, ResultadoAtualizacao::Publicada, rodando, Rodando},
        {"guardada mais nova e assinada instala", true, "2.1.306.0", 1, Ass::Valida, ResultadoAtualizacao::Instalada,
         QStringLiteral("2.1.306.0"), Guardado},
        {"guardada sem assinatura é recusada", true, "2.1.306.0", 1, Ass::Nenhuma, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.306.0"), Rodando},
        {"assinada por outra chave é recusada", true, "2.1.306.0", 1, Ass::OutraChave, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.306.0"), Rodando},
        {"bytes alterados depois de assinados", true, "2.1.306.0", 1, Ass::BytesAlterados, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.306.0"), Rodando},
        {"troca desligada", true, "2.1.306.0", 0, Ass::Valida, ResultadoAtualizacao::TrocaDesligada, QStringLiteral("2.1.306.0"),
         Rodando},
        {"mesma versão", true, "2.1.305.9", 1, Ass::Valida, ResultadoAtualizacao::Igual, rodando, Rodando},
        {"guardada mais velha é substituída", true, "2.1.9.0", 1, Ass::Valida, ResultadoAtualizacao::Publicada, rodando, Rodando},
        {"versão mais velha guardada como mais nova é recusada", true, "2.1.306.0", 1, Ass::Valida, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.306.0"), Rodando, antigo},
        {"a mesma versão guardada como mais nova é recusada", true, "2.1.306.0", 1, Ass::Valida, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.306.0"), Rodando, mesmo},
        {"arquivo sem versão marcada é recusado", true, "2.1.306.0", 1, Ass::Valida, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.306.0"), Rodando, semMarca},
        {"versão marcada diferente da guardada é recusada", true, "2.1.307.0", 1, Ass::Valida, ResultadoAtualizacao::Recusada,
         QStringLiteral("2.1.307.0"), Rodando},
    };
    assinaLocal(m_maker);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        zv::db::executa(db(), QStringLiteral("DELETE FROM ProgramasQuillon"));
        grava(m_amb.caminhoExecutavel, Rodando);
        QFile::remove(TAtualizacao::caminhoCopiaAntiga(m_amb.caminhoExecutavel, m_amb.nomePrograma));
        if (c.temLinha) {
            QByteArray ass;
            if (c.assinatura == Ass::Valida)
                ass = m_maker.assina(c.guardado);
            else if (c.assinatura == Ass::OutraChave)
                ass = m_outra.assina(c.guardado);
            else if (c.assinatura == Ass::BytesAlterados)
                ass = m_maker.assina(c.guardado + "x");
            guarda(QString::fromLatin1(c.versao), c.flag, ass, c.guardado);
        }
        EXPECT_EQ(TAtualizacao::executa(db(), m_amb), c.esperado);
        EXPECT_EQ(versaoGuardada(), c.versaoDepois);
        EXPECT_EQ(conteudo(m_amb.caminhoExecutavel), c.arquivoDepois);
        if (c.esperado == ResultadoAtualizacao::Publicada) {
            const auto linha = TDAOProgramasQuillon::programa(db(), 1);
            ASSERT_TRUE(linha);
            EXPECT_EQ(linha->dsBinary, Rodando);
            EXPECT_TRUE(assinaturaValida(linha->dsBinary, linha->dsAssinatura, m_amb.chavePublica));
            EXPECT_TRUE(TDAOProgramasQuillon::trocaLigada(db(), 1));
        }
        if (c.esperado == ResultadoAtualizacao::Instalada) {
            EXPECT_EQ(conteudo(TAtualizacao::caminhoCopiaAntiga(m_amb.caminhoExecutavel, m_amb.nomePrograma)), Rodando);
            EXPECT_EQ(conteudo(TAtualizacao::caminhoAssinatura(m_amb.caminhoExecutavel)), m_maker.assina(Guardado));
            assinaLocal(m_maker);
        }
        if (c.esperado == ResultadoAtualizacao::Recusada) {
            EXPECT_TRUE(logErros().contains(QStringLiteral("não foi instalada")));
            EXPECT_FALSE(QFile::exists(TAtualizacao::caminhoCopiaAntiga(m_amb.caminhoExecutavel, m_amb.nomePrograma)));
        }
    }
}

// After an installation the program still runs its old version, but its file holds the new one:
// the next passes install nothing (the old-copy backup and the file stay), and once a newer copy is
// stored, the installed file is the one compared (and published when it is the newer).
TEST_F(Atualizacao, UmaInstalacaoSoUmaVez)
{
    // Each test has its own folder, so the installation of another test does not count here.
    guarda(QStringLiteral("2.1.306.0"), 1, m_maker.assina(Guardado));
    ASSERT_EQ(TAtualizacao::executa(db(), m_amb), ResultadoAtualizacao::Instalada);
    const QString copiaAntiga = TAtualizacao::caminhoCopiaAntiga(m_amb.caminhoExecutavel, m_amb.nomePrograma);
    for (int passada = 0; passada < 2; ++passada) {
        SCOPED_TRACE(passada);
        EXPECT_EQ(TAtualizacao::executa(db(), m_amb), ResultadoAtualizacao::Igual);
        EXPECT_EQ(conteudo(m_amb.caminhoExecutavel), Guardado);
        EXPECT_EQ(conteudo(copiaAntiga), Rodando);
    }
    EXPECT_EQ(versaoGuardada(), QStringLiteral("2.1.306.0"));

    // Another workstation stored an older version meanwhile: the installed file goes back in,
    // under its own version.
    zv::db::executa(db(), QStringLiteral("UPDATE ProgramasQuillon SET nrVersao = '2.1.305.0'"));
    EXPECT_EQ(TAtualizacao::executa(db(), m_amb), ResultadoAtualizacao::Publicada);
    EXPECT_EQ(versaoGuardada(), QStringLiteral("2.1.306.0"));
    const auto linha = TDAOProgramasQuillon::programa(db(), 1);
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->dsBinary, Guardado);
    EXPECT_EQ(conteudo(copiaAntiga), Rodando);
}

// A workstation whose own file is not signed by the maker publishes nothing; without a key the
// self-update does nothing at all.
TEST_F(Atualizacao, ArquivoLocalSemAssinaturaNaoPublicaESemChaveNadaRoda)
{
    for (bool outraChave : {false, true}) {
        if (outraChave)
            assinaLocal(m_outra);
        EXPECT_EQ(TAtualizacao::executa(db(), m_amb), ResultadoAtualizacao::Recusada);
        EXPECT_FALSE(TDAOProgramasQuillon::versao(db(), 1));
    }
    EXPECT_TRUE(logErros().contains(QStringLiteral("não foi publicado")));

    assinaLocal(m_maker);
    m_amb.chavePublica.clear();
    EXPECT_EQ(TAtualizacao::executa(db(), m_amb), ResultadoAtualizacao::Desligada);
    EXPECT_FALSE(TDAOProgramasQuillon::versao(db(), 1));
}

// The new file cannot be written: the running file stays, under its own name and unchanged, and
// the timer's pass tells the user in an error box titled "Erro".
TEST_F(Atualizacao, GravacaoQueFalhaMantemOExecutavel)
{
    guarda(QStringLiteral("2.1.306.0"), 1, m_maker.assina(Guardado));
    // A folder where the temporary file would go makes its creation fail (also for the superuser).
    ASSERT_TRUE(QDir().mkpath(m_amb.caminhoExecutavel + QStringLiteral(".novo")));
    EXPECT_EQ(TAtualizacao::executa(db(), m_amb), ResultadoAtualizacao::FalhaGravacao);
    EXPECT_EQ(conteudo(m_amb.caminhoExecutavel), Rodando);
    EXPECT_FALSE(QFile::exists(TAtualizacao::caminhoCopiaAntiga(m_amb.caminhoExecutavel, m_amb.nomePrograma)));

    mensagens().limpa();
    ASSERT_TRUE(disparaAtualizacao(m_amb));
    ASSERT_TRUE(zv::teste::esperaAte([] { return !atualizacaoEmAndamento(); }));
    ASSERT_TRUE(zv::teste::esperaAte([this] { return !mensagens().registros().empty(); }));
    const auto& aviso = mensagens().registros().back();
    EXPECT_EQ(aviso.tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_EQ(aviso.titulo, QStringLiteral("Erro"));
    EXPECT_EQ(aviso.texto, QStringLiteral("Ocorreu um problema durante a atualização. O sistema não foi atualizado"));
    EXPECT_EQ(conteudo(m_amb.caminhoExecutavel), Rodando);
}

// The timer's tick: a pass on the data module's second connection; a pass that fails (a stored "0")
// is logged and the next tick runs a new pass, which installs and tells the user.
TEST_F(Atualizacao, TickRodaNaThreadEOProximoTickRodaAposErro)
{
    GravaIniQuillon(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica"), QString::fromLatin1(m_maker.publica().toBase64()));
    const AmbienteAtualizacao atual = ambienteAtual();
    EXPECT_EQ(atual.chavePublica, m_maker.publica());
    EXPECT_EQ(atual.versao, QCoreApplication::applicationVersion());

    const auto espera = [] {
        QDeadlineTimer prazo(30000);
        while (atualizacaoEmAndamento() && !prazo.hasExpired())
            QThread::msleep(10);
        ASSERT_FALSE(atualizacaoEmAndamento());
        QCoreApplication::processEvents();
    };
    guarda(QStringLiteral("0"), 1, m_maker.assina(Guardado));
    ASSERT_TRUE(disparaAtualizacao(m_amb));
    espera();
    EXPECT_TRUE(logErros().contains(QStringLiteral("Versão guardada inválida")));
    EXPECT_EQ(conteudo(m_amb.caminhoExecutavel), Rodando);

    zv::db::executa(db(), QStringLiteral("UPDATE ProgramasQuillon SET nrVersao = '2.1.306.0'"));
    ASSERT_TRUE(disparaAtualizacao(m_amb));
    espera();
    EXPECT_EQ(conteudo(m_amb.caminhoExecutavel), Guardado);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Vorn foi atualizado(a).\nAs alterações terão efeito após sua reinicialização.")));
}

} // namespace
