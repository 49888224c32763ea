#include "domain/financeiro/DAOTipoCobranca.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QSet>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <vector>

using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

class TiposCobrancaStore : public TesteDominio {};

// A new type takes the largest code plus one (1 on an empty table), SPED type "99" and 'S'; only the
// description changes afterwards; a delete removes the row; what the caller rolls back is not kept.
TEST_F(TiposCobrancaStore, IncluiAlteraExclui)
{
    qint64 primeiro = 0;
    {
        zv::db::Transacao t(db());
        primeiro = TDAOTipoCobranca::Insere(t, QStringLiteral("CARNÊ D'ÁGUA"));
        t.confirma();
    }
    EXPECT_EQ(primeiro, 1);
    insere("TP_COBRANCA", {{"cdCobranca", 7}, {"dsDescricao", QStringLiteral("DUPLICATA")}, {"cdTipoSped", QStringLiteral("00")}});
    EXPECT_EQ(TDAOTipoCobranca::ProximoCodigo(db()), 8);
    qint64 segundo = 0;
    {
        zv::db::Transacao t(db());
        segundo = TDAOTipoCobranca::Insere(t, QStringLiteral("BOLETO"));
        TDAOTipoCobranca::Altera(t, primeiro, QStringLiteral("CARNÊ D'ÁGUA"), QStringLiteral("CARNÊ"));
        TDAOTipoCobranca::Altera(t, 7, QStringLiteral("DUPLICATA"), QStringLiteral("DUPLICATA MERCANTIL"));
        t.confirma();
    }
    EXPECT_EQ(segundo, 8);
    const QString linha = QStringLiteral("SELECT dsDescricao || '|' || cdTipoSped || '|' || COALESCE(dsAlteraExcluir, '-') "
                                         "FROM TP_COBRANCA WHERE cdCobranca = :c");
    EXPECT_EQ(um(linha, {{"c", primeiro}}).toString(), QStringLiteral("CARNÊ|99|S"));
    EXPECT_EQ(um(linha, {{"c", 7}}).toString(), QStringLiteral("DUPLICATA MERCANTIL|00|-"));
    EXPECT_EQ(um(linha, {{"c", segundo}}).toString(), QStringLiteral("BOLETO|99|S"));

    {
        zv::db::Transacao t(db());
        TDAOTipoCobranca::Exclui(t, segundo);
        t.confirma();
    }
    {
        // Not confirmed: neither the insert nor the delete is kept.
        zv::db::Transacao t(db());
        TDAOTipoCobranca::Insere(t, QStringLiteral("PROVISÓRIO"));
        TDAOTipoCobranca::Exclui(t, primeiro);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TP_COBRANCA")).toInt(), 2);
    EXPECT_TRUE(um(linha, {{"c", segundo}}).isNull());
}

// A row marked 'N' is neither changed nor deleted, by any path through the store; 'S', another
// letter and null allow both.
TEST_F(TiposCobrancaStore, LinhaProtegidaRecusaAlteracaoEExclusao)
{
    struct Caso {
        int codigo;
        QVariant marca;
        bool protegido;
    };
    const Caso casos[] = {{1, QStringLiteral("N"), true}, {2, QStringLiteral("S"), false}, {3, QVariant(), false}, {4, QStringLiteral("X"), false}};
    for (const Caso& c : casos)
        insere("TP_COBRANCA", {{"cdCobranca", c.codigo}, {"dsDescricao", QStringLiteral("ORIGINAL")}, {"cdTipoSped", QStringLiteral("00")},
                               {"dsAlteraExcluir", c.marca}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TDAOTipoCobranca::Protegido(db(), c.codigo), c.protegido);
        const QString alterar = erroDe([&] {
            zv::db::Transacao t(db());
            TDAOTipoCobranca::Altera(t, c.codigo, QStringLiteral("ORIGINAL"), QStringLiteral("NOVA"));
            t.confirma();
        });
        EXPECT_EQ(alterar, c.protegido ? QStringLiteral("Proibido alterar este Tipo de cobrança!") : QString());
        EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA WHERE cdCobranca = :c"), {{"c", c.codigo}}).toString(),
                  c.protegido ? QStringLiteral("ORIGINAL") : QStringLiteral("NOVA"));
        const QString excluir = erroDe([&] {
            zv::db::Transacao t(db());
            TDAOTipoCobranca::Exclui(t, c.codigo);
            t.confirma();
        });
        EXPECT_EQ(excluir, c.protegido ? QStringLiteral("Proibido excluir este Tipo de cobrança!") : QString());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TP_COBRANCA WHERE cdCobranca = :c"), {{"c", c.codigo}}).toInt(),
                  c.protegido ? 1 : 0);
    }
}

// Two workstations save new types at the same moment, each on its own connection and thread: every
// save takes a code of its own at the first try; none fails on a repeated key.
TEST_F(TiposCobrancaStore, InclusoesSimultaneasTomamCodigosDistintos)
{
    constexpr int Inclusoes = 25;
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::atomic<int> falhas{0};
    std::latch largada(2);
    std::vector<std::unique_ptr<QThread>> estacoes;
    for (int e = 0; e < 2; ++e) {
        estacoes.emplace_back(QThread::create([&, e] {
            const QString nome = QStringLiteral("cobranca%1").arg(e);
            {
                const QSqlDatabase conexao = zv::db::abre(nome, p);
                largada.arrive_and_wait();
                for (int i = 0; i < Inclusoes; ++i) {
                    try {
                        zv::db::Transacao t(conexao);
                        TDAOTipoCobranca::Insere(t, QStringLiteral("T%1-%2").arg(e).arg(i));
                        t.confirma();
                    } catch (const std::exception&) {
                        ++falhas;
                    }
                }
            }
            zv::db::fecha(nome);
        }));
        estacoes.back()->start();
    }
    for (auto& t : estacoes)
        t->wait();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT cdCobranca) FROM TP_COBRANCA")).toInt(), 2 * Inclusoes);
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(cdCobranca) FROM TP_COBRANCA")).toInt(), 2 * Inclusoes);
}

} // namespace
