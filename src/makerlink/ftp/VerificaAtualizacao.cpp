/*
 * Checks for updates on a background thread so that slow FTP calls do not block the caller, and
 * raises the notice if either list has something to fetch. The version without arguments collects
 * the server, store code and program folder from the session and passes them to the other. A
 * shared atomic counter tells how many checks are running.
 */
#include "makerlink/ftp/VerificaAtualizacao.h"

#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "makerlink/ftp/FrmPopUpAtualizacao.h"
#include "makerlink/ftp/NEGFtp.h"
#include "platform/core/Pastas.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace {
std::atomic<int>& verificacoesEmAndamento()
{
    static std::atomic<int> n{0};
    return n;
}
} // namespace

bool VerificaSeExisteAtualizacao(const zv::rede::ServidorFtp& servidor, int codigo, const QString& pastaPrograma)
{
    // True means that a check was started, not that an update exists.
    if (TFormPopUpAtualizacao::aberta() || servidor.endereco.trimmed().isEmpty())
        return false;
    ++verificacoesEmAndamento();
    // The arguments are captured by value because the thread outlives this call.
    QThread* t = QThread::create([servidor, codigo, pastaPrograma] {
        // Both lists are read, the general one first: reading the store's makes its folder on the
        // server when it is missing.
        const bool geral = !TNegFtp::getListaArquivosParaDownload(servidor, pastaPrograma).isEmpty();
        const bool daLoja = !TNegFtp::getListaArquivosEspecifico(servidor, codigo, pastaPrograma).isEmpty();
        // Widgets belong to the main thread, so the notice is queued to the application object's
        // thread and not opened here.
        if ((geral || daLoja) && QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { TFormPopUpAtualizacao::mostra(); }, Qt::QueuedConnection);
        --verificacoesEmAndamento();
    });
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
    return true;
}

bool VerificaSeExisteAtualizacao()
{
    const auto& estado = EstadoLogin();
    const zv::rede::ServidorFtp servidor{estado.IpFTP, estado.DsUsuarioFTP, estado.DsSenhaFTP, {}, 15, 300};
    const int codigo = codigoFtp(ConfiguracaoLoja().atual()->texto(QStringLiteral("cdCodFTP")));
    return VerificaSeExisteAtualizacao(servidor, codigo, zv::pastas::programa());
}

int verificacoesAtualizacaoEmAndamento() { return verificacoesEmAndamento().load(); }
