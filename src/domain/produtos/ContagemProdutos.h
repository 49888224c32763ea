#pragma once
#include "domain/produtos/ListaProdutos.h"
#include "platform/db/Conexao.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

// Prepares a connection that runs product counts (the counting thread's own): no parallel
// workers on PostgreSQL; on SQLite the database file read through memory mapping and a larger
// page cache.
void preparaConexaoContagem(const QSqlDatabase& db);

// Counts product lists (ContaProdutosVORN) away from the screen, so a keystroke of the product
// search waits only for the list's first screen. The count runs on a thread of this object's own,
// started at the first request, with a connection of its own to the database of the connection
// given at creation: opened on that thread and declared as its connection (zv::dominio::conexao()
// there answers it), closed when the thread ends (when this object goes). An in-memory SQLite
// database, which no second connection reaches, is counted on the caller's connection instead;
// the answer still comes through the event loop.
// Only the latest request matters: one asked while another waits replaces it. Each answer carries
// its request's number, so the caller drops an answer of an older request already under way.
class TContagemProdutos : public QObject {
    Q_OBJECT
public:
    explicit TContagemProdutos(const QSqlDatabase& origem, QObject* pai = nullptr);
    // Waits for a count under way, ends the thread and its connection.
    ~TContagemProdutos() override;

    // Asks for the count of the list `parametros` selects; answers the request's number (from 1).
    quint64 pede(const ParametrosListaProdutos& parametros);
    // The same for any count: `contagem` runs on the counting thread with its connection (it must
    // not touch the caller's objects); its answer or failure comes as for a product list.
    quint64 pede(std::function<int(const QSqlDatabase&)> contagem);
    // Forgets the request still waiting, if any (a count under way runs to its end).
    void cancela();
    // Blocks until no request waits and no count runs: every answer is then posted (tests).
    void aguardaOcioso();

Q_SIGNALS:
    // Posted to the receivers' threads: the number of rows of request `pedido`.
    void contado(quint64 pedido, int total);
    // The count of request `pedido` failed (`erro` the engine's text, for the error log).
    void falhou(quint64 pedido, const QString& erro);

private:
    struct Pedido {
        quint64 numero = 0;
        std::function<int(const QSqlDatabase&)> contagem;
    };
    void trabalha();
    void conta(const Pedido& p, const QSqlDatabase& db);

    zv::db::ParametrosConexao m_conexao;
    QSqlDatabase m_origem; // the caller's connection (in-memory SQLite only)
    bool m_mesmaConexao = false;
    quint64 m_ultimo = 0;
    std::mutex m_trava;
    std::condition_variable m_sinal;
    std::optional<Pedido> m_pendente;
    bool m_ocupado = false;
    bool m_parar = false;
    std::unique_ptr<QThread> m_linha;
};
