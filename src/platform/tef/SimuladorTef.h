#pragma once
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace zv::tef {

// Stands in for the outside card clients: it watches the request folders, takes each request
// (deleting it), acknowledges it with the status file and answers as its mode says. Tests and
// demonstrations use it; it follows only the folders, file names and line layouts the program binds.
class SimuladorTef : public QObject {
    Q_OBJECT
public:
    enum class Modo {
        Aprova,      // acknowledges and approves sales and cancellations
        Recusa,      // acknowledges and declines them (009-000 = 1, operator text in 030-000)
        SoReconhece, // acknowledges every request and never answers
        Mudo         // takes nothing: no status file, no answer
    };

    SimuladorTef(QString pastaRequisicao, QString pastaResposta, QObject* pai = nullptr);
    // The bank's own client (pergunta.txt / status.txt / resposta.txt) in its two folders.
    void defineBanese(const QString& pastaRequisicao, const QString& pastaResposta);

    Modo modo = Modo::Aprova;
    // Lines the approval of a sale adds after the fixed ones (e.g. "018-000 = 3", "011-000 = 11").
    QStringList camposAprovacao = {QStringLiteral("010-000 = VISA"), QStringLiteral("010-003 = 00001"),
                                   QStringLiteral("011-000 = 10"), QStringLiteral("012-000 = 000123456789"),
                                   QStringLiteral("013-000 = 654321"), QStringLiteral("027-000 = FIN0001")};
    // The operator text of a decline.
    QString mensagemRecusa = QStringLiteral("TRANSACAO NEGADA");
    // Confirmations (CNF) are acknowledged only while this holds.
    bool reconheceConfirmacao = true;
    // The bank client's answer code ("00" approved) and its receipt text.
    QString codigoBanese = QStringLiteral("00");
    QString comprovanteBanese;

    // Every request taken, in order (lines as written by the program).
    QList<QStringList> requisicoes;
    QList<QStringList> requisicoesBanese;

    void inicia(int intervaloMs = 20);
    void para();

private:
    void verifica();
    void atende(const QStringList& linhas);
    void atendeBanese(const QStringList& linhas);
    void escreveResposta(const QString& pasta, const QString& nome, const QStringList& linhas);

    QString m_pastaRequisicao;
    QString m_pastaResposta;
    QString m_pastaRequisicaoBanese;
    QString m_pastaRespostaBanese;
    QTimer m_timer;
};

} // namespace zv::tef
