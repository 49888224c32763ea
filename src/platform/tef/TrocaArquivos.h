#pragma once
#include "platform/tef/ArquivosTef.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace zv::tef {

// One request to an outside card client and the wait for what it gives back, as a state machine
// driven by a timer: nothing sleeps, so the screens keep repainting while the client works.
// The request is written under the temporary name and renamed; then the client's status file is
// awaited (the client took the request) and, when asked, its answer file. Each wait has its own
// time limit; cancela() ends the wait at once. An answer carrying another identification is a
// stale one: it is deleted and the wait goes on.
class TrocaArquivos : public QObject {
    Q_OBJECT
public:
    enum class Estado { Parada, AguardandoReconhecimento, AguardandoResposta, Concluida };
    enum class Resultado {
        Nenhum,            // still running (or never started)
        Reconhecida,       // the client took the request (no answer awaited)
        Respondida,        // the answer file arrived: resposta() holds its lines
        SemReconhecimento, // no status file within the time limit
        TempoEsgotado,     // no answer within the time limit
        Cancelada,         // the operator stopped the wait
        Falha              // the request could not be written: erro() says why
    };

    TrocaArquivos(Protocolo protocolo, QString pastaRequisicao, QString pastaResposta, QObject* pai = nullptr);

    // Times of the two waits and the polling interval (ms).
    void defineEsperas(int reconhecimentoMs, int respostaMs, int intervaloMs);
    // The status file of this exchange is left for the caller (the bank's client answers before it).
    void defineApagaStatus(bool apaga) { m_apagaStatus = apaga; }

    // Writes the request and starts waiting. With `esperaResposta` the answer file is awaited after
    // the status file; `identificacao` (when not empty) is what the answer's 001-000 must carry.
    // With `fimDeLinha` false the last line has no line end.
    void inicia(const QStringList& linhas, bool esperaResposta, const QString& identificacao = {},
                bool fimDeLinha = true);
    // Only waits for the answer file (the request was sent by an earlier exchange).
    void aguardaResposta(const QString& identificacao = {});
    // Stops the wait; the request not yet taken by the client is withdrawn.
    void cancela();

    Estado estado() const { return m_estado; }
    Resultado resultado() const { return m_resultado; }
    bool terminou() const { return m_estado == Estado::Concluida; }
    // The client took the request (its status file was seen).
    bool reconhecida() const { return m_reconhecida; }
    // The answer's lines (Respondida); the answer file stays in the answer folder.
    const QStringList& resposta() const { return m_resposta; }
    QString caminhoResposta() const;
    const QString& erro() const { return m_erro; }
    // Milliseconds left in the current wait.
    int restanteMs() const;

    // Runs the event loop until the exchange ends (the screens repaint meanwhile) and answers the result.
    Resultado aguarda();

Q_SIGNALS:
    void mudouEstado();
    void concluida();

private:
    void verifica();
    void conclui(Resultado r);
    void passaPara(Estado e, int limiteMs);

    Protocolo m_protocolo;
    QString m_pastaRequisicao;
    QString m_pastaResposta;
    int m_esperaReconhecimentoMs = 8000;
    int m_esperaRespostaMs = 120000;
    bool m_esperaResposta = false;
    bool m_apagaStatus = true;
    bool m_reconhecida = false;
    QString m_identificacao;
    Estado m_estado = Estado::Parada;
    Resultado m_resultado = Resultado::Nenhum;
    QStringList m_resposta;
    QString m_erro;
    QTimer m_timer;
    QElapsedTimer m_relogio;
    int m_limiteMs = 0;
};

} // namespace zv::tef
