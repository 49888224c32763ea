/*
 * Drives one exchange from request to result. inicia writes the request and waits for the status
 * file, while aguardaResposta goes straight to the wait for the answer; passaPara opens each wait,
 * verifica looks at the folder on each tick, and conclui ends the run. Both entry points reset the
 * result, so an object can be used again. The first look happens inside the starting call, so
 * signals can fire before it returns and must be connected beforehand.
 */
#include "platform/tef/TrocaArquivos.h"

#include "platform/core/Erro.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>

namespace zv::tef {

TrocaArquivos::TrocaArquivos(Protocolo protocolo, QString pastaRequisicao, QString pastaResposta, QObject* pai)
    : QObject(pai), m_protocolo(std::move(protocolo)), m_pastaRequisicao(std::move(pastaRequisicao)),
      m_pastaResposta(std::move(pastaResposta))
{
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &TrocaArquivos::verifica);
}

void TrocaArquivos::defineEsperas(int reconhecimentoMs, int respostaMs, int intervaloMs)
{
    // A wait already running keeps its limit, which passaPara copied when it began.
    m_esperaReconhecimentoMs = reconhecimentoMs;
    m_esperaRespostaMs = respostaMs;
    // A zero interval would make the timer fire on every pass of the event loop.
    m_timer.setInterval(qMax(1, intervaloMs));
}

void TrocaArquivos::inicia(const QStringList& linhas, bool esperaResposta, const QString& identificacao, bool fimDeLinha)
{
    m_esperaResposta = esperaResposta;
    m_identificacao = identificacao;
    m_resposta.clear();
    m_erro.clear();
    m_resultado = Resultado::Nenhum;
    m_reconhecida = false;
    QDir().mkpath(m_pastaResposta);
    try {
        escreveRequisicao(m_pastaRequisicao, m_protocolo, linhas, fimDeLinha);
    } catch (const zv::Erro& e) {
        m_erro = e.mensagem();
        conclui(Resultado::Falha);
        return;
    }
    passaPara(Estado::AguardandoReconhecimento, m_esperaReconhecimentoMs);
}

void TrocaArquivos::aguardaResposta(const QString& identificacao)
{
    m_esperaResposta = true;
    // The earlier exchange already saw the request taken.
    m_reconhecida = true;
    m_identificacao = identificacao;
    m_resposta.clear();
    m_erro.clear();
    m_resultado = Resultado::Nenhum;
    passaPara(Estado::AguardandoResposta, m_esperaRespostaMs);
}

void TrocaArquivos::cancela()
{
    // With no wait running there is nothing to stop, and concluida is not emitted a second time.
    if (terminou() || m_estado == Estado::Parada)
        return;
    // A request still lying in the folder was not taken: withdrawn, the client never sees it.
    if (m_estado == Estado::AguardandoReconhecimento)
        QFile::remove(QDir(m_pastaRequisicao).filePath(m_protocolo.requisicao));
    conclui(Resultado::Cancelada);
}

QString TrocaArquivos::caminhoResposta() const { return QDir(m_pastaResposta).filePath(m_protocolo.resposta); }

int TrocaArquivos::restanteMs() const
{
    if (m_estado != Estado::AguardandoReconhecimento && m_estado != Estado::AguardandoResposta)
        return 0;
    // A tick can come after the limit: 8000 ms allowed and 8120 elapsed gives 0, not -120.
    return int(qMax<qint64>(0, m_limiteMs - m_relogio.elapsed()));
}

TrocaArquivos::Resultado TrocaArquivos::aguarda()
{
    // The exchange may have ended inside inicia; concluida would then have fired already and the
    // loop would never quit.
    if (!terminou() && m_estado != Estado::Parada) {
        QEventLoop laco;
        connect(this, &TrocaArquivos::concluida, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return m_resultado;
}

void TrocaArquivos::passaPara(Estado e, int limiteMs)
{
    m_estado = e;
    m_limiteMs = limiteMs;
    // The clock restarts for each wait, so a status file seen after 3 s still leaves the answer
    // its full time.
    m_relogio.start();
    m_timer.start();
    Q_EMIT mudouEstado();
    // Looks at once, so a file already there does not wait for the first tick.
    verifica();
}

void TrocaArquivos::conclui(Resultado r)
{
    m_timer.stop();
    // Result and state are set before the signals, so slots read the final values.
    m_resultado = r;
    m_estado = Estado::Concluida;
    Q_EMIT mudouEstado();
    Q_EMIT concluida();
}

void TrocaArquivos::verifica()
{
    QDir resp(m_pastaResposta);
    if (m_estado == Estado::AguardandoReconhecimento) {
        // The file is checked before the clock, so one found by a late tick still counts.
        if (resp.exists(m_protocolo.status)) {
            m_reconhecida = true;
            if (m_apagaStatus)
                resp.remove(m_protocolo.status);
            if (!m_esperaResposta) {
                conclui(Resultado::Reconhecida);
                return;
            }
            passaPara(Estado::AguardandoResposta, m_esperaRespostaMs);
            return;
        }
        if (m_relogio.elapsed() >= m_limiteMs) {
            // Not taken: withdrawn, so a client started later never runs a request nobody awaits.
            QFile::remove(QDir(m_pastaRequisicao).filePath(m_protocolo.requisicao));
            conclui(Resultado::SemReconhecimento);
        }
        return;
    }
    if (m_estado != Estado::AguardandoResposta)
        return;
    if (resp.exists(m_protocolo.resposta)) {
        const QStringList linhas = leLinhas(resp.filePath(m_protocolo.resposta));
        // A file that reads as empty counts as not yet arrived, and the next tick tries again.
        if (!linhas.isEmpty()) {
            if (!m_identificacao.isEmpty() && identificacaoDe(linhas) != m_identificacao) {
                // An answer to another transaction: thrown away, this one is still awaited.
                apaga(m_pastaResposta, {m_protocolo.resposta, m_protocolo.status});
            } else {
                m_resposta = linhas;
                conclui(Resultado::Respondida);
                return;
            }
        }
    }
    // Also reached after a stale answer is deleted; the clock was not restarted, so such answers
    // cannot prolong the wait.
    if (m_relogio.elapsed() >= m_limiteMs)
        conclui(Resultado::TempoEsgotado);
}

} // namespace zv::tef

#include "moc_TrocaArquivos.cpp"
