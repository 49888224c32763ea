/*
 * Sends the notice of a saved call without blocking the window. All checks and the building of the
 * message happen on the calling thread; a worker thread then does the sending and leaves its
 * outcome in a shared result. The thread's finished signal brings control back, closes the wait
 * window, tells the outcome and enables the register again.
 */
#include "makerlink/chamadostecnicos/email/EnvioEmailChamado.h"

#include "frame/session/EstadoLogin.h"
#include "frame/store/ContaEmailLoja.h"
#include "frame/store/DAOLoja.h"
#include "frame/store/FuncoesRede.h"
#include "platform/ui/Mensagens.h"
#include "slips/preimpresso/AguardaEnvio.h"

#include <QPointer>
#include <QThread>
#include <QWidget>
#include <memory>

namespace zv::chamadostecnicos {

bool EnviaEmailChamado(QWidget* registro, const CamposEmailChamado& campos)
{
    if (!InternetConectada().load())
        return false;
    const auto conta = zv::loja::contaEmailLoja();
    if (!conta) {
        zv::mensagens().avisa(
            QStringLiteral("Email não enviado: a conta de envio de email da loja não está configurada."));
        return false;
    }
    // Trimmed, so an address of blanks alone counts as not configured.
    const QString destino = TDAOLoja::getConfiguracaoEnderecoEmail().trimmed();
    if (destino.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Email não enviado: o email da loja não está configurado."));
        return false;
    }
    // The message is complete here; the worker only talks to the server and touches no widget.
    const zv::email::Mensagem m = mensagemChamado(campos, EstadoLogin().nmEmpresa, conta->usuario, destino);

    auto* aguarda = new TFrmAguardaEnvio(registro);
    // Closing frees the window, which is why the lambda below holds it through a QPointer.
    aguarda->setAttribute(Qt::WA_DeleteOnClose);
    aguarda->setWindowFlag(Qt::WindowStaysOnTopHint);
    aguarda->defineStatus(QStringLiteral("Enviando email..."));
    aguarda->show();
    if (registro)
        registro->setEnabled(false);

    // The worker writes it and the lambda reads it only after the thread has finished, so no lock
    // is needed; shared ownership keeps it alive for whichever ends last.
    auto resultado = std::make_shared<ResultadoEmailChamado>();
    QThread* trabalho = QThread::create([conta = *conta, m, resultado] { *resultado = enviaMensagemChamado(conta, m); });
    // The outcome reaches the user-interface thread through the thread's end; a register closed
    // meanwhile (and its wait window with it) hears nothing.
    QObject* contexto = registro ? static_cast<QObject*>(registro) : static_cast<QObject*>(aguarda);
    QObject::connect(
        trabalho, &QThread::finished, contexto,
        [registro = QPointer<QWidget>(registro), aguarda = QPointer<TFrmAguardaEnvio>(aguarda), resultado] {
            if (aguarda)
                aguarda->close();
            if (resultado->enviado)
                zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, resultado->mensagem, QStringLiteral("Informação"));
            else
                zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, resultado->mensagem, QStringLiteral("Erro"));
            if (registro)
                registro->setEnabled(true);
        },
        Qt::QueuedConnection);
    // The thread is its own receiver here, so it is freed even when the register has gone.
    QObject::connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
    trabalho->start();
    return true;
}

} // namespace zv::chamadostecnicos
