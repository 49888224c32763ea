/*
 * Compares the version this workstation holds with the one stored in the database, then publishes
 * the local file, installs the stored copy or leaves both alone. A timer tick enters through
 * disparaAtualizacao, which claims a process-wide flag and runs executa on a worker thread; some
 * results go back to the main thread as a queued message. executa reads the stored version text
 * first and fetches the stored bytes only when that version is newer. Besides the flag, a
 * mutex-guarded map of the versions installed in this run carries over from one pass to the next.
 */
#include "makerlink/atualizacao/Atualizacao.h"

#include "domain/programas/DAOProgramasQuillon.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/Principal.h"
#include "makerlink/atualizacao/AssinaturaPrograma.h"
#include "makerlink/atualizacao/VersaoPrograma.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <atomic>
#include <mutex>

namespace zv::makerlink {

namespace {

const QString Origem = QStringLiteral("TAtualizacao.Execute");

// `qual` only words the message: a stored "2.1" gives 'Versão guardada inválida: "2.1".'
VersaoPrograma versaoOuErro(const QString& texto, const QString& qual)
{
    const auto v = leVersao(texto);
    if (!v)
        throw zv::Erro(QStringLiteral("Versão %1 inválida: \"%2\".").arg(qual, texto));
    return *v;
}

QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    return f.readAll();
}

// The program file with its signature, as version `versao`, when the signature verifies; nullopt
// (logged) otherwise.
std::optional<TLinhaProgramaQuillon> programaLocalAssinado(const AmbienteAtualizacao& a, const QString& versao)
{
    TLinhaProgramaQuillon l;
    l.cdSistema = a.cdSistema;
    l.nrVersao = versao;
    l.dsBinary = leArquivo(a.caminhoExecutavel);
    // A signature file that cannot be opened leaves dsAssinatura empty, which assinaturaValida
    // rejects, so a missing signature and a wrong one end in the same logged refusal.
    QFile f(TAtualizacao::caminhoAssinatura(a.caminhoExecutavel));
    if (f.open(QIODevice::ReadOnly))
        l.dsAssinatura = f.readAll();
    if (!assinaturaValida(l.dsBinary, l.dsAssinatura, a.chavePublica)) {
        RegistraErro(Origem, QStringLiteral("O executável %1 (versão %2) não tem assinatura válida do fabricante: não foi publicado.")
                                 .arg(a.caminhoExecutavel, versao));
        return std::nullopt;
    }
    return l;
}

// The versions installed in this run, by program file. Once a stored copy is in place, the file
// holds that version while the process still runs the one it started with: the passes after it
// compare with what was installed, so a copy is installed once. The record holds while the file is
// the one installed (same size and modification time); a file put there since by other means
// counts as the running version again.
struct Instalacao {
    VersaoPrograma versao;
    qint64 tamanho = -1;
    QDateTime modificado;
};
// The key is the path text exactly as passed, so reading and recording must use the same spelling
// of it. `trava` guards every access to the map.
struct Instaladas {
    std::mutex trava;
    QHash<QString, Instalacao> porArquivo;
};
Instaladas& instaladas()
{
    static Instaladas i;
    return i;
}
std::optional<VersaoPrograma> versaoInstalada(const QString& caminho)
{
    Instaladas& i = instaladas();
    const std::lock_guard<std::mutex> trava(i.trava);
    const auto it = i.porArquivo.constFind(caminho);
    if (it == i.porArquivo.constEnd())
        return std::nullopt;
    // The file is looked at afresh on each call. An entry that no longer matches stays in the map
    // and is merely ignored; the next install of that path overwrites it.
    const QFileInfo fi(caminho);
    if (fi.size() != it->tamanho || fi.lastModified() != it->modificado)
        return std::nullopt;
    return it->versao;
}
// Call it only once the new file bears the program's name: size and time are taken from whatever
// lies at `caminho` at that moment.
void registraInstalada(const QString& caminho, const VersaoPrograma& v)
{
    Instaladas& i = instaladas();
    const std::lock_guard<std::mutex> trava(i.trava);
    const QFileInfo fi(caminho);
    i.porArquivo.insert(caminho, {v, fi.size(), fi.lastModified()});
}

std::atomic<bool>& emAndamento()
{
    static std::atomic<bool> a{false};
    return a;
}

} // namespace

QString TAtualizacao::caminhoAssinatura(const QString& caminhoExecutavel)
{
    return caminhoExecutavel + QStringLiteral(".assinatura");
}

QString TAtualizacao::caminhoCopiaAntiga(const QString& caminhoExecutavel, const QString& nomePrograma)
{
    // For "Vorn.exe" and the program name "Vorn" this gives "OLD_Vorn.exe" in the same folder; a
    // file without an extension gives "OLD_Vorn", with no trailing dot.
    const QFileInfo fi(caminhoExecutavel);
    const QString sufixo = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
    return fi.absoluteDir().filePath(QStringLiteral("OLD_") + nomePrograma + sufixo);
}

bool TAtualizacao::substituiExecutavel(const QString& caminho, const QByteArray& bytes, const QString& nomePrograma,
                                       QString* erro)
{
    // The temporary file lies in the program's own folder, so the renames below stay on one volume
    // and need no copying of bytes.
    const QString temporario = caminho + QStringLiteral(".novo");
    const auto falha = [&](const QString& motivo) {
        QFile::remove(temporario);
        if (erro)
            *erro = motivo;
        return false;
    };
    QFile::remove(temporario);
    {
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return falha(QStringLiteral("Não foi possível criar %1: %2").arg(temporario, f.errorString()));
        // A short write, a failed flush or an error on closing (a full disk, for instance) is
        // caught while the program file is still untouched.
        if (f.write(bytes) != bytes.size() || !f.flush())
            return falha(QStringLiteral("Não foi possível gravar %1: %2").arg(temporario, f.errorString()));
        f.close();
        if (f.error() != QFileDevice::NoError)
            return falha(QStringLiteral("Não foi possível gravar %1: %2").arg(temporario, f.errorString()));
        // Copied while `caminho` still names the current program; on Unix the new file would
        // otherwise lack the execute permission.
        f.setPermissions(QFile::permissions(caminho));
    }
    const QString antigo = caminhoCopiaAntiga(caminho, nomePrograma);
    // QFile::rename does not overwrite an existing target, so an earlier old copy has to go first.
    // Windows lets a running executable be renamed but not overwritten, which is why the file is
    // moved aside.
    QFile::remove(antigo);
    if (!QFile::rename(caminho, antigo))
        return falha(QStringLiteral("Não foi possível mover %1 para %2.").arg(caminho, antigo));
    // Between the two renames no file bears the program's name. If the second one fails, the old
    // file is moved back before the failure is reported.
    if (!QFile::rename(temporario, caminho)) {
        QFile::rename(antigo, caminho);
        return falha(QStringLiteral("Não foi possível pôr %1 no lugar de %2.").arg(temporario, caminho));
    }
    return true;
}

ResultadoAtualizacao TAtualizacao::executa(const QSqlDatabase& db, const AmbienteAtualizacao& a)
{
    if (a.chavePublica.isEmpty())
        return ResultadoAtualizacao::Desligada;
    const VersaoPrograma rodando = versaoOuErro(a.versao, QStringLiteral("do programa"));
    // What the program file holds now: the version installed in this run, else the running one.
    const VersaoPrograma local = versaoInstalada(a.caminhoExecutavel).value_or(rodando);
    const QString textoLocal = comparaVersoes(local, rodando) == 0 ? a.versao : textoVersao(local);
    const std::optional<QString> guardada = TDAOProgramasQuillon::versao(db, a.cdSistema);

    // No stored version at all leads to an insert, a blank one to an update. This comes before
    // trocaLigada is asked, so a first publication does not depend on that switch.
    if (!guardada || guardada->trimmed().isEmpty()) {
        const auto programa = programaLocalAssinado(a, textoLocal);
        if (!programa)
            return ResultadoAtualizacao::Recusada;
        if (guardada)
            TDAOProgramasQuillon::altera(db, *programa);
        else
            TDAOProgramasQuillon::insere(db, *programa);
        return ResultadoAtualizacao::Publicada;
    }
    if (!TDAOProgramasQuillon::trocaLigada(db, a.cdSistema))
        return ResultadoAtualizacao::TrocaDesligada;

    const VersaoPrograma versaoGuardada = versaoOuErro(*guardada, QStringLiteral("guardada"));
    const int c = comparaVersoes(versaoGuardada, local);
    if (c == 0)
        return ResultadoAtualizacao::Igual;
    if (c < 0) {
        const auto programa = programaLocalAssinado(a, textoLocal);
        if (!programa)
            return ResultadoAtualizacao::Recusada;
        TDAOProgramasQuillon::altera(db, *programa);
        return ResultadoAtualizacao::Publicada;
    }

    // This is a second query, so the row may have changed since its version was read. A vanished
    // row throws; a row replaced by a file of another version fails the comparison with
    // versaoGuardada below.
    const auto guardado = TDAOProgramasQuillon::programa(db, a.cdSistema);
    if (!guardado)
        throw zv::Erro(QStringLiteral("O programa guardado deixou de existir durante a atualização."));
    if (!assinaturaValida(guardado->dsBinary, guardado->dsAssinatura, a.chavePublica)) {
        RegistraErro(Origem, QStringLiteral("A cópia guardada da versão %1 não tem assinatura válida do fabricante: não foi instalada.")
                                 .arg(*guardada));
        return ResultadoAtualizacao::Recusada;
    }
    // The version text beside the bytes is not signed; the one marked inside the signed file is.
    // An older signed file stored under a newer version text is never installed.
    const std::optional<VersaoPrograma> noArquivo = versaoNoArquivo(guardado->dsBinary);
    if (!noArquivo || comparaVersoes(*noArquivo, versaoGuardada) != 0 || comparaVersoes(*noArquivo, local) <= 0) {
        RegistraErro(Origem, QStringLiteral("A cópia guardada como versão %1 traz no próprio arquivo a versão %2 (esta estação tem a "
                                            "%3): não foi instalada.")
                                 .arg(*guardada, noArquivo ? textoVersao(*noArquivo) : QStringLiteral("(nenhuma)"),
                                      textoVersao(local)));
        return ResultadoAtualizacao::Recusada;
    }
    QString erro;
    if (!substituiExecutavel(a.caminhoExecutavel, guardado->dsBinary, a.nomePrograma, &erro)) {
        RegistraErro(Origem, erro);
        return ResultadoAtualizacao::FalhaGravacao;
    }
    registraInstalada(a.caminhoExecutavel, *noArquivo);
    // Kept beside the new file, so this workstation can publish it again.
    QFile assinatura(caminhoAssinatura(a.caminhoExecutavel));
    if (assinatura.open(QIODevice::WriteOnly | QIODevice::Truncate))
        assinatura.write(guardado->dsAssinatura);
    return ResultadoAtualizacao::Instalada;
}

bool atualizacaoEmAndamento() { return emAndamento().load(); }

bool disparaAtualizacao(const AmbienteAtualizacao& ambiente)
{
    if (ambiente.chavePublica.isEmpty() || !DModulo)
        return false;
    // compare_exchange_strong sets the flag only if it was false, in one atomic step, so two
    // callers cannot both start a pass.
    bool livre = false;
    if (!emAndamento().compare_exchange_strong(livre, true))
        return false;
    // The environment is captured by value, because the caller's object may be gone by the time
    // the thread uses it.
    QThread* t = QThread::create([ambiente] {
        // Whatever happens: the connection goes with the thread that opened it (Qt's connections
        // belong to one thread; the next pass opens it again on its own), and the next tick always
        // runs a new pass.
        struct Libera {
            ~Libera()
            {
                // The flag is cleared last, so no new pass can open the connection of this fixed
                // name while it is still being closed. The catch keeps an exception from leaving
                // the destructor, which would end the program, and lets the flag be cleared even
                // when closing fails.
                try {
                    DefineConexaoDaThread({});
                    zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexaoThread));
                } catch (...) {
                }
                emAndamento().store(false);
            }
        } libera;
        try {
            // abreConexaoThread has to be called in here, on the worker, for the connection to
            // belong to this thread.
            const ResultadoAtualizacao r = TAtualizacao::executa(DModulo->abreConexaoThread(), ambiente);
            // Only an install (1) and a failed replacement (2) are shown to the user; every other
            // result maps to 0 and shows nothing.
            const int opcao = r == ResultadoAtualizacao::Instalada ? 1 : r == ResultadoAtualizacao::FalhaGravacao ? 2 : 0;
            if (opcao != 0 && QCoreApplication::instance())
                QMetaObject::invokeMethod(QCoreApplication::instance(), [opcao] { TFormPrincipal::mensagemAtualizacao(opcao); },
                                          Qt::QueuedConnection);
        } catch (const std::exception& e) {
            RegistraErro(Origem, zv::detalheDe(e));
        } catch (...) {
            RegistraErro(Origem, QStringLiteral("Erro desconhecido na atualização do executável."));
        }
    });
    // Connected before start(), so a pass that ends at once still has its thread object deleted.
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
    return true;
}

// cdSistema and nomePrograma keep the defaults of the struct, 1 and "Vorn".
AmbienteAtualizacao ambienteAtual()
{
    AmbienteAtualizacao a;
    a.caminhoExecutavel = zv::pastas::caminhoExecutavel();
    a.versao = QCoreApplication::applicationVersion();
    a.chavePublica = chavePublicaAtualizacao();
    return a;
}

} // namespace zv::makerlink
