#include "receivables/receber/TotaisEmSegundoPlano.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"

#include <limits>

namespace zv::receber {

struct TotaisEmSegundoPlano::Trabalho {
    std::atomic<quint64> ultimo{0}; // the latest request: earlier ones still queued are skipped
    QString conexao;                // the worker's connection name, empty until opened
    QString parametros;             // what it was opened with

    void fecha()
    {
        if (!conexao.isEmpty())
            zv::db::fecha(conexao);
        conexao.clear();
    }
};

TotaisEmSegundoPlano::TotaisEmSegundoPlano(QObject* parent)
    : QObject(parent)
    , m_trabalho(std::make_shared<Trabalho>())
{
    m_trabalhador = new QObject;
    m_trabalhador->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_trabalhador, &QObject::deleteLater);
}

TotaisEmSegundoPlano::~TotaisEmSegundoPlano()
{
    if (m_thread.isRunning()) {
        m_trabalho->ultimo.store(std::numeric_limits<quint64>::max());
        // Run on the worker's thread before it stops (its connection belongs to it); the worker
        // never waits for this thread, so waiting here cannot lock.
        QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalho] {
            try {
                t->fecha();
            } catch (...) {
            }
        }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    } else {
        delete m_trabalhador;
    }
}

void TotaisEmSegundoPlano::pede(const QSqlDatabase& db, const FiltroReceber& f)
{
    const quint64 numero = ++m_numero;
    m_trabalho->ultimo.store(numero);
    m_pendente = true;
    const zv::db::ParametrosConexao p = zv::db::parametrosDe(db.connectionName());
    if (!m_thread.isRunning())
        m_thread.start();
    QMetaObject::invokeMethod(m_trabalhador, [this, t = m_trabalho, numero, p, f] {
        if (t->ultimo.load() != numero)
            return; // a later request follows in the queue
        bool ok = false;
        TotaisReceber totais;
        QString motivo, detalhe;
        try {
            if (t->conexao.isEmpty() || t->parametros != p.paraTexto()) {
                t->fecha();
                const QString nome = zv::db::nomeAvulso(QStringLiteral("TotaisReceber"));
                zv::db::abre(nome, p);
                t->conexao = nome;
                t->parametros = p.paraTexto();
            }
            totais = totaisReceber(QSqlDatabase::database(t->conexao, false), f);
            ok = true;
        } catch (const std::exception& e) {
            motivo = zv::mensagemDe(e);
            detalhe = zv::detalheDe(e);
            try {
                t->fecha(); // opened again at the next request
            } catch (...) {
            }
        }
        // The owner outlives its thread (its destructor waits for it); an answer still queued when
        // it goes is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, numero, ok, totais, motivo, detalhe] {
                // The engine's text goes to the log only; the screen shows the message.
                if (!ok)
                    RegistraErro(QStringLiteral("TFrmCdReceber.TotaisReceber"), detalhe);
                chegou(numero, ok, totais, motivo);
            },
            Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void TotaisEmSegundoPlano::descarta()
{
    m_trabalho->ultimo.store(++m_numero);
    m_pendente = false;
}

void TotaisEmSegundoPlano::chegou(quint64 numero, bool ok, const TotaisReceber& totais, const QString& motivo)
{
    if (numero != m_numero || !m_pendente)
        return;
    m_pendente = false;
    if (ok)
        Q_EMIT prontos(totais);
    else
        Q_EMIT falhou(motivo);
}

} // namespace zv::receber

#include "moc_TotaisEmSegundoPlano.cpp"
