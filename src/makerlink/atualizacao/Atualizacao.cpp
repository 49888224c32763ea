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
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>

namespace zv::makerlink {

namespace {

const QString Origem = QStringLiteral("TAtualizacao.Execute");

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

// The running file with its signature, when the signature verifies; nullopt (logged) otherwise.
std::optional<TLinhaProgramaQuillon> programaLocalAssinado(const AmbienteAtualizacao& a)
{
    TLinhaProgramaQuillon l;
    l.cdSistema = a.cdSistema;
    l.nrVersao = a.versao;
    l.dsBinary = leArquivo(a.caminhoExecutavel);
    QFile f(TAtualizacao::caminhoAssinatura(a.caminhoExecutavel));
    if (f.open(QIODevice::ReadOnly))
        l.dsAssinatura = f.readAll();
    if (!assinaturaValida(l.dsBinary, l.dsAssinatura, a.chavePublica)) {
        RegistraErro(Origem, QStringLiteral("O executável %1 (versão %2) não tem assinatura válida do fabricante: não foi publicado.")
                                 .arg(a.caminhoExecutavel, a.versao));
        return std::nullopt;
    }
    return l;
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
    const QFileInfo fi(caminhoExecutavel);
    const QString sufixo = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
    return fi.absoluteDir().filePath(QStringLiteral("OLD_") + nomePrograma + sufixo);
}

bool TAtualizacao::substituiExecutavel(const QString& caminho, const QByteArray& bytes, const QString& nomePrograma,
                                       QString* erro)
{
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
        if (f.write(bytes) != bytes.size() || !f.flush())
            return falha(QStringLiteral("Não foi possível gravar %1: %2").arg(temporario, f.errorString()));
        f.close();
        if (f.error() != QFileDevice::NoError)
            return falha(QStringLiteral("Não foi possível gravar %1: %2").arg(temporario, f.errorString()));
        f.setPermissions(QFile::permissions(caminho));
    }
    const QString antigo = caminhoCopiaAntiga(caminho, nomePrograma);
    QFile::remove(antigo);
    if (!QFile::rename(caminho, antigo))
        return falha(QStringLiteral("Não foi possível mover %1 para %2.").arg(caminho, antigo));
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
    const VersaoPrograma local = versaoOuErro(a.versao, QStringLiteral("do programa"));
    const std::optional<QString> guardada = TDAOProgramasQuillon::versao(db, a.cdSistema);

    if (!guardada || guardada->trimmed().isEmpty()) {
        const auto programa = programaLocalAssinado(a);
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

    const int c = comparaVersoes(versaoOuErro(*guardada, QStringLiteral("guardada")), local);
    if (c == 0)
        return ResultadoAtualizacao::Igual;
    if (c < 0) {
        const auto programa = programaLocalAssinado(a);
        if (!programa)
            return ResultadoAtualizacao::Recusada;
        TDAOProgramasQuillon::altera(db, *programa);
        return ResultadoAtualizacao::Publicada;
    }

    const auto guardado = TDAOProgramasQuillon::programa(db, a.cdSistema);
    if (!guardado)
        throw zv::Erro(QStringLiteral("O programa guardado deixou de existir durante a atualização."));
    if (!assinaturaValida(guardado->dsBinary, guardado->dsAssinatura, a.chavePublica)) {
        RegistraErro(Origem, QStringLiteral("A cópia guardada da versão %1 não tem assinatura válida do fabricante: não foi instalada.")
                                 .arg(*guardada));
        return ResultadoAtualizacao::Recusada;
    }
    QString erro;
    if (!substituiExecutavel(a.caminhoExecutavel, guardado->dsBinary, a.nomePrograma, &erro)) {
        RegistraErro(Origem, erro);
        return ResultadoAtualizacao::FalhaGravacao;
    }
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
    bool livre = false;
    if (!emAndamento().compare_exchange_strong(livre, true))
        return false;
    QThread* t = QThread::create([ambiente] {
        // Whatever happens: the connection goes with the thread that opened it (Qt's connections
        // belong to one thread; the next pass opens it again on its own), and the next tick always
        // runs a new pass.
        struct Libera {
            ~Libera()
            {
                try {
                    DefineConexaoDaThread({});
                    zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexaoThread));
                } catch (...) {
                }
                emAndamento().store(false);
            }
        } libera;
        try {
            const ResultadoAtualizacao r = TAtualizacao::executa(DModulo->abreConexaoThread(), ambiente);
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
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
    return true;
}

AmbienteAtualizacao ambienteAtual()
{
    AmbienteAtualizacao a;
    a.caminhoExecutavel = zv::pastas::caminhoExecutavel();
    a.versao = QCoreApplication::applicationVersion();
    a.chavePublica = chavePublicaAtualizacao();
    return a;
}

} // namespace zv::makerlink
