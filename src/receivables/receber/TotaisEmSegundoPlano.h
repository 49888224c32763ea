#pragma once
#include "receivables/receber/ConsultaReceber.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

namespace zv::receber {

// The count and the sums of the whole receivables list (totaisReceber), worked out on a thread of
// its own over a connection of its own to the same database (opened at the first request, kept
// for the next ones, closed with the object), so the screen's thread never waits for them. The
// answer reaches the object's thread as prontos(); a request overtaken by a later one (the filters
// changed meanwhile) is skipped, or its answer dropped when it was already running.
class TotaisEmSegundoPlano : public QObject {
    Q_OBJECT
public:
    explicit TotaisEmSegundoPlano(QObject* parent = nullptr);
    // Closes the worker's connection and waits for its thread (a pending answer is dropped).
    ~TotaisEmSegundoPlano() override;

    // The totals of `f` on the database `db` is connected to (its connection parameters are read
    // here, on the caller's thread).
    void pede(const QSqlDatabase& db, const FiltroReceber& f);
    // Drops whatever was asked: no answer comes for it.
    void descarta();
    // Whether an answer is still to come for the latest request.
    bool pendente() const { return m_pendente; }

Q_SIGNALS:
    void prontos(const zv::receber::TotaisReceber& totais);
    // The worker's statement failed: the reason.
    void falhou(const QString& motivo);

private:
    struct Trabalho;
    void chegou(quint64 numero, bool ok, const zv::receber::TotaisReceber& totais, const QString& motivo);

    quint64 m_numero = 0; // of the latest request
    bool m_pendente = false;
    QThread m_thread;
    QObject* m_trabalhador = nullptr;    // lives on m_thread
    std::shared_ptr<Trabalho> m_trabalho; // the worker's state, touched on m_thread only (but the latest number)
};

} // namespace zv::receber
