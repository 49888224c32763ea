#pragma once
#include "slips/retorno/BaixaAutomatica.h"

#include <QList>
#include <QThread>

// One automatic settlement pass on a worker thread with a database connection of its own (opened
// with the main connection's parameters and closed at the end), so the screens keep repainting and
// the main connection's other work never joins its transactions. Each record is settled in its own
// transaction; its outcome comes back to the screen's thread through baixou(), the totals through
// terminou().
class TTrabalhoBaixa : public QThread {
    Q_OBJECT
public:
    TTrabalhoBaixa(QList<zv::boletos::RegistroRetorno> registros, zv::boletos::ContextoBaixa ctx, QObject* parent = nullptr);

Q_SIGNALS:
    // `indice` is the record's position in the list handed over.
    void baixou(int indice, const zv::boletos::ResultadoBaixa& resultado);
    void terminou(const zv::boletos::ResumoBaixa& resumo);

protected:
    void run() override;

private:
    QList<zv::boletos::RegistroRetorno> m_registros;
    zv::boletos::ContextoBaixa m_ctx;
};
