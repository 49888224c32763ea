#pragma once
#include "Espera.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zv::teste {

// Stations that reach the same rows one after the other (PostgreSQL). `outra` is a third station's
// write, left open on the test's connection `db` while they start. Each station runs on a
// connection of its own (opened with `parametros`) in a thread of its own, and starts only once
// every station before it waits for a lock, so they queue in the order given; then `outra` commits
// and every station finishes. Answers, per station, a null text when it saved, else its error's
// detail.
inline std::vector<QString> estacoesNaFila(const QSqlDatabase& db, const zv::db::ParametrosConexao& parametros,
                                           const std::function<void()>& outra,
                                           const std::vector<std::function<void(const QSqlDatabase&)>>& estacoes)
{
    std::vector<QString> desfechos(estacoes.size());
    std::vector<std::unique_ptr<QThread>> linhas;
    const auto esperando = [&db](int quantas) {
        return esperaAte([&] {
            zv::db::escalar(db, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                      "AND wait_event_type = 'Lock'"))
                       .toInt()
                   == quantas;
        });
    };
    bool naFila = true;
    {
        zv::db::Transacao t(db);
        outra();
        for (std::size_t i = 0; i < estacoes.size(); ++i) {
            const QString nome = QStringLiteral("estacaoNaFila%1").arg(i);
            linhas.emplace_back(QThread::create([&estacoes, &desfechos, &parametros, i, nome] {
                try {
                    estacoes[i](zv::db::abre(nome, parametros));
                } catch (const std::exception& e) {
                    desfechos[i] = zv::detalheDe(e);
                }
                zv::db::fecha(nome);
            }));
            linhas.back()->start();
            naFila = naFila && esperando(int(i) + 1);
        }
        t.confirma();
    }
    for (const auto& l : linhas)
        l->wait();
    EXPECT_TRUE(naFila) << "as estações não esperaram umas pelas outras";
    return desfechos;
}

} // namespace zv::teste
