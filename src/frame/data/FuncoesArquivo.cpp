#include "frame/data/FuncoesArquivo.h"
#include "frame/data/Conexoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/SegredosConfiguracao.h"
#include "platform/db/Relogio.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSysInfo>
#include <memory>

namespace {

const QString ArquivoTiming = QStringLiteral("Inicializacao_Vorn.txt");

// Appends to a log of the program folder, made readable by its owner only from its first byte.
void anexa(const QString& caminho, const QByteArray& linhas)
{
    QFile f(caminho);
    if (!zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Append))
        throw zv::Erro(QStringLiteral("Erro de entrada/saída ao gravar %1.").arg(caminho));
    const bool ok = f.write(linhas) == linhas.size();
    f.close();
    if (!ok)
        throw zv::Erro(QStringLiteral("Erro de entrada/saída ao gravar %1.").arg(caminho));
}

std::unique_ptr<QLockFile>& travaInstancia()
{
    static std::unique_ptr<QLockFile> t;
    return t;
}

// Set once this copy has recorded its database in the workstation's list.
bool& bancoRegistrado()
{
    static bool r = false;
    return r;
}

// Every running copy holds one of these locks for its whole run (a third copy, refused, finds both
// taken), so "another copy runs" stays true for as long as any copy runs, not only the first.
constexpr int VagasTrava = 2;

bool travaOcupada(const QString& caminho)
{
    QLockFile outra(caminho);
    outra.setStaleLockTime(0); // a lock of a process that died is free
    if (!outra.tryLock(0))
        return true;
    outra.unlock();
    return false;
}

} // namespace

QString CaminhoLogErro()
{
    return zv::pastas::arquivo(QFileInfo(zv::pastas::nomeExecutavel()).completeBaseName() + QStringLiteral(".log"));
}

void GravaLogErro(const QString& texto1, const QString& texto2, const QString& texto3, const QString& texto4)
{
    const QString linha = QStringList{texto1, texto2, texto3, texto4}.join(QStringLiteral(" | "));
    // Hidden and system have no equivalent here; the log is readable by its owner only.
    anexa(CaminhoLogErro(), linha.toUtf8() + "\r\n" + QByteArray(84, '-') + "\r\n");
}

void RegistraErro(const QString& classeMetodo, const QString& mensagem)
{
    try {
        // The server's clock where this thread has an open connection, else the workstation's.
        QDateTime agora = QDateTime::currentDateTime();
        try {
            const QSqlDatabase db = ConexaoAtual();
            if (db.isOpen())
                agora = zv::db::Relogio::agoraServidor(db);
        } catch (...) {
        }
        GravaLogErro(agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ") + agora.toString(QStringLiteral("HH:mm:ss")),
                     EstadoLogin().cdUsuario, classeMetodo, mensagem);
    } catch (...) {
    }
}

namespace {
// The configuration secrets report a value that does not decrypt to the error log.
const bool registroSegredos = [] {
    zv::segredos::defineRegistroFalha(RegistraErro);
    return true;
}();
} // namespace

namespace {
QString caminhoConfSQL() { return zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")); }
const QString OrigemConexao = QStringLiteral("ConfSQL.ini [BD] Path");
const QString OrigemSenhaNuvem = QStringLiteral("ConfSQL.ini [NUVEM] Senha");
} // namespace

QString RestauraConexaoConfSQL(const QString& guardada)
{
    return zv::segredos::decifra(guardada.trimmed(), OrigemConexao, zv::segredos::FormaAntiga::Embaralhada);
}

QString LeConexaoConfSQL()
{
    const zv::ArquivoIni ini(caminhoConfSQL());
    return RestauraConexaoConfSQL(ini.le(QStringLiteral("BD"), QStringLiteral("Path")));
}

QString LeSenhaNuvemConfSQL()
{
    const zv::ArquivoIni ini(caminhoConfSQL());
    return zv::segredos::decifra(ini.le(QStringLiteral("NUVEM"), QStringLiteral("Senha")).trimmed(), OrigemSenhaNuvem,
                                 zv::segredos::FormaAntiga::Embaralhada);
}

bool RecifraConfSQL()
{
    const QString caminho = caminhoConfSQL();
    if (!QFileInfo::exists(caminho))
        return false;
    try {
        zv::ArquivoIni ini(caminho);
        bool regravou = false;
        // The connection only when its old form restores to a usable one (a damaged file is left
        // as it was for whoever repairs it).
        const QString conexao = ini.le(QStringLiteral("BD"), QStringLiteral("Path")).trimmed();
        QString restaurada;
        if (!conexao.isEmpty() && !zv::segredos::ehCifrado(conexao) && VerificaConfSQL(restaurada) == EstadoConfSQL::Valido) {
            ini.grava(QStringLiteral("BD"), QStringLiteral("Path"), zv::segredos::cifra(restaurada));
            regravou = true;
        }
        const QString senha = zv::segredos::recifra(ini.le(QStringLiteral("NUVEM"), QStringLiteral("Senha")).trimmed(),
                                                    zv::segredos::FormaAntiga::Embaralhada);
        if (!senha.isEmpty()) {
            ini.grava(QStringLiteral("NUVEM"), QStringLiteral("Senha"), senha);
            regravou = true;
        }
        return regravou;
    } catch (const std::exception& e) {
        // An unusable key or a file that cannot be written: the old forms keep working.
        RegistraErro(QStringLiteral("RecifraConfSQL"), zv::mensagemDe(e));
        return false;
    }
}

EstadoConfSQL VerificaConfSQL(QString& conexao)
{
    conexao.clear();
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ConfSQL.ini"));
    if (!QFileInfo::exists(caminho))
        return EstadoConfSQL::Ausente;
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return EstadoConfSQL::Ilegivel;
    }
    const QString cifrada = zv::ArquivoIni(caminho).le(QStringLiteral("BD"), QStringLiteral("Path")).trimmed();
    if (cifrada.isEmpty())
        return EstadoConfSQL::Vazio;
    const QString texto = RestauraConexaoConfSQL(cifrada);
    // Encrypted with a key this workstation does not have (or damaged after encryption).
    if (zv::segredos::ehCifrado(cifrada) && texto.isEmpty())
        return EstadoConfSQL::OutraChave;
    // A damaged or foreign text restores to control characters or to no database at all.
    for (QChar c : texto)
        if (c.category() == QChar::Other_Control || c.unicode() > 0xFF)
            return EstadoConfSQL::Invalido;
    try {
        if (!zv::db::ParametrosConexao::deTexto(texto).temBanco())
            return EstadoConfSQL::Invalido;
    } catch (const std::exception&) {
        return EstadoConfSQL::Invalido;
    }
    conexao = texto;
    return EstadoConfSQL::Valido;
}

void GravaConexaoConfSQL(const QString& conexao)
{
    zv::ArquivoIni ini(caminhoConfSQL());
    ini.grava(QStringLiteral("BD"), QStringLiteral("Path"), zv::segredos::cifra(conexao));
}

QString LeIniQuillon(const QString& secao, const QString& chave, const QString& padrao)
{
    return zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))).le(secao, chave, padrao);
}

void GravaIniQuillon(const QString& secao, const QString& chave, const QString& valor)
{
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))).grava(secao, chave, valor);
}

bool InstalacaoListada(const QString& secao, const QString& chave, const QString& identidade)
{
    const QString procurada = identidade.trimmed().toUpper();
    if (procurada.isEmpty())
        return false;
    const QStringList lista = LeIniQuillon(secao, chave).toUpper().split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    for (const QString& item : lista)
        if (item.trimmed() == procurada)
            return true;
    return false;
}

void GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo)
{
    const QString caminho = QFileInfo(arquivo).isAbsolute() ? arquivo : zv::pastas::arquivo(arquivo);
    zv::ArquivoIni(caminho).grava(secao, chave, valor);
}

QString CaminhoQuillonEstacao() { return QDir(zv::pastas::estacao()).filePath(QStringLiteral("Quillon.ini")); }

QString CaminhoTravaInstancia(int vaga)
{
    return QDir(zv::pastas::estacao()).filePath(vaga <= 1 ? QStringLiteral("Vorn.lock") : QStringLiteral("Vorn%1.lock").arg(vaga));
}

void LiberaTravaInstancia()
{
    travaInstancia().reset();
    bancoRegistrado() = false;
}

int VerificaBancoEmUso()
{
    try {
        if (!travaInstancia()) {
            // This copy takes a free lock first, then looks whether another copy holds one.
            int minha = 0;
            for (int vaga = 1; vaga <= VagasTrava && !minha; ++vaga) {
                auto trava = std::make_unique<QLockFile>(CaminhoTravaInstancia(vaga));
                trava->setStaleLockTime(0); // a lock of a process that died is taken over
                if (trava->tryLock(0)) {
                    travaInstancia() = std::move(trava);
                    minha = vaga;
                }
            }
            bool outraCopia = !minha;
            for (int vaga = 1; vaga <= VagasTrava && !outraCopia; ++vaga)
                outraCopia = vaga != minha && travaOcupada(CaminhoTravaInstancia(vaga));
            if (!outraCopia)
                return 0;
        }
        const zv::ArquivoIni ini(CaminhoQuillonEstacao());
        if (ini.le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome")).isEmpty())
            return 1;
        return ini.le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome")).isEmpty() ? 1 : 2;
    } catch (...) {
        return 0;
    }
}

void RegistraBancoEmUso(int instancias, const QString& identidade)
{
    try {
        zv::ArquivoIni ini(CaminhoQuillonEstacao());
        if (instancias == 0) {
            ini.grava(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), identidade);
            ini.grava(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), QString());
        } else if (instancias == 1) {
            ini.grava(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), identidade);
        } else {
            return;
        }
        bancoRegistrado() = true;
    } catch (...) {
    }
}

bool BancoJaEmUso(const QString& identidade)
{
    const zv::ArquivoIni ini(CaminhoQuillonEstacao());
    return identidade == ini.le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"))
        || identidade == ini.le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"));
}

void GravaBancoEmUso(const QString& identidade)
{
    // A copy refused at start never recorded itself: the running copies' record stays as it is.
    if (!bancoRegistrado())
        return;
    const int instancias = VerificaBancoEmUso();
    zv::ArquivoIni ini(CaminhoQuillonEstacao());
    if (instancias < 2) {
        ini.grava(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), QString());
        ini.grava(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), QString());
        return;
    }
    if (ini.le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome")) == identidade)
        ini.grava(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"),
                  ini.le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome")));
    ini.grava(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), QString());
}

QString NomeBancoDados(const QString& conexao)
{
    return zv::db::comConexaoAvulsa(QStringLiteral("NomeBancoDados"), zv::db::ParametrosConexao::deTexto(conexao),
                                    [](const QSqlDatabase& db) { return zv::db::nomeBanco(db); });
}

QString NomeComputador() { return QSysInfo::machineHostName(); }
QString NomeMaquina() { return NomeComputador(); }

bool EhServidor()
{
    const auto p = zv::db::ParametrosConexao::deTexto(LeConexaoConfSQL());
    if (p.motor == zv::db::Motor::SQLite)
        return true; // the embedded database always lives on this workstation
    const QString host = p.host.section(QLatin1Char('\\'), 0, 0).trimmed();
    // No host, or a socket folder ("/run/postgresql", "@nome" in the abstract namespace): the
    // PostgreSQL client reaches the server of this workstation through a local socket.
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@')))
        return true;
    const QString nome = host.toUpper();
    return nome == NomeComputador().toUpper() || nome == QLatin1String("(LOCAL)") || nome == QLatin1String(".")
        || nome == QLatin1String("LOCALHOST") || nome == QLatin1String("::1") || nome.startsWith(QLatin1String("127."));
}

namespace {
QElapsedTimer& relogioMonotono()
{
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}
} // namespace

void IniciaCronometro(std::int64_t& tick) { tick = relogioMonotono().elapsed(); }

void GravaTempoInicializacao(std::int64_t inicio, const QString& etapa)
{
    const std::int64_t agora = relogioMonotono().elapsed();
    anexa(zv::pastas::arquivo(ArquivoTiming),
          (etapa + QStringLiteral(" - ") + QString::number(agora - inicio) + QStringLiteral("ms")).toUtf8() + "\r\n");
}

void CriaLogInicializacao()
{
    QFile f(zv::pastas::arquivo(ArquivoTiming));
    f.remove();
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

QDateTime DataArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists() || !info.lastModified().isValid())
        return QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    return info.lastModified();
}

double TamanhoArquivoMB(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
    return double(f.size()) / 1024.0 / 1024.0;
}
