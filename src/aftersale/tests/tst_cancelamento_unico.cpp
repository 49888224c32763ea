// A document is cancelled once: two workstations confirming the same cancellation at the same
// moment, or a COMMIT whose answer is lost, never cancel it twice nor report it wrongly; and no
// failed cancellation shows the engine's text.
#include "aftersale/cancelamento/Cancelamento.h"
#include "aftersale/cancelamento/CancelamentoLancamento.h"
#include "aftersale/cancelamento/CancelamentoOutros.h"
#include "aftersale/cancelamento/TiposCancelamento.h"

#include "domain/documentos/DAOLancto.h"
#include "frame/data/Conexoes.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "slips/preimpresso/ModeloBloquete.h"

#include "EstacoesNaFila.h"
#include "LojaTeste.h"
#include "ProxyCorte.h"
#include "TextoTeste.h"

#include <QMutex>
#include <QThread>
#include <functional>
#include <optional>
#include <thread>

using namespace zv::posvenda;
using zv::boletos::TLinhaBloquete;
using zv::boletos::TModeloBloquete;
using zv::teste::u;

namespace {

const QDate DiaDaVenda(2026, 3, 10);
constexpr int ClienteDaVenda = 7;
constexpr int UsuarioDaVenda = 1;

// The message service of two workstations at once: every question answered Yes, every text kept.
class MensagensDasEstacoes : public zv::Mensagens {
public:
    void mostra(Tipo, const QString& texto, const QString& = {}) override
    {
        QMutexLocker l(&m_trava);
        m_textos << texto;
    }
    bool pergunta(const QString&, const QString& = {}) override { return true; }
    bool erroRepetir(const QString&) override { return false; }
    QStringList textos()
    {
        QMutexLocker l(&m_trava);
        return m_textos;
    }

private:
    QMutex m_trava;
    QStringList m_textos;
};

} // namespace

// A 5-unit sale, a settlement receipt of a 100,00 instalment, an assembly of 2 units from 3 of an
// ingredient, and two equal 50,00 supplies of one day with their twins in the safe's book.
class CancelamentoUnico : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        antes = EstadoLogin();
        EstadoLogin().cdUsuario = u("1");
        insere(u("Pessoa"), {{"cdPessoa", ClienteDaVenda}, {"nmPessoa", u("CLIENTE SETE")}, {"Ser", u("C")}});
        insere(u("Pessoa"), {{"cdPessoa", UsuarioDaVenda}, {"nmPessoa", u("OPERADOR UM")}, {"Ser", u("U")}});
        for (int cd : {100, 102, 103})
            insere(u("Produto"),
                   {{"cdProduto", cd}, {"nmProduto", u("PRODUTO %1").arg(cd)}, {"nrQtdReal", 10.0}, {"nrQtdContab", 10.0}});

        lancamento(u("5"), ClienteDaVenda, u("F"), DiaDaVenda, {{100, 5, 10}}, {{u("dsFlag"), 1}, {u("dsCFOP"), u("5102")}});

        lancamento(u("V1"), ClienteDaVenda, u("F"), DiaDaVenda, {});
        insere(u("Parcela"), {{"dsLancamento", u("V1")},
                              {"cdPessoa", ClienteDaVenda},
                              {"dsStatus", u("F")},
                              {"dsDocumento", u("1")},
                              {"vlValor", 100.0},
                              {"vlAmortizado", 100.0},
                              {"dtVencimento", DiaDaVenda},
                              {"dtPagamento", DiaDaVenda}});
        insere(u("Recibo"), {{"nrRecibo", 300}, {"cdPessoa", ClienteDaVenda}, {"dtEmissao", DiaDaVenda}, {"vlValor", 100.0}});
        insere(u("IteRecibo"), {{"nrRecibo", 300}, {"dsLancamento", u("V1")}, {"dsDocumento", u("1")}, {"vlPagamento", 100.0}});
        caixa(u("V1"), ClienteDaVenda, u("F"), 100.0, 300, u("Dinheiro"), u("Recebimento de Contas"), u("C"));

        lancamento(u("000001"), UsuarioDaVenda, u("V"), DiaDaVenda, {{103, 2, 1}, {102, 3, 1, {}, u("1")}});

        for (const char* n : {"000010", "000012"}) {
            lancamento(u(n), UsuarioDaVenda, u("N"), DiaDaVenda, {});
            caixa(u(n), UsuarioDaVenda, u("N"), 50.0, {}, u("Dinheiro"), u("Suprimento"), u("C"));
            insere(u("MovCaixa"), {{"cdPessoa", UsuarioDaVenda},
                                   {"dtData", DiaDaVenda},
                                   {"dsHistorico", u("Suprimento Zivavideze")},
                                   {"vlValor", 50.0},
                                   {"dsFlag", u("Dinheiro")},
                                   {"dsTipo", u("D")}});
        }
    }
    void TearDown() override
    {
        EstadoLogin() = antes;
        LojaTeste::TearDown();
    }

    void caixa(const QString& lancamento, int pessoa, const QString& status, double valor, const QVariant& recibo,
               const QString& extenso, const QString& categoria, const QString& debCred)
    {
        insere(u("Caixa"), {{"dsLancamento", lancamento},
                            {"cdPessoa", pessoa},
                            {"dsStatus", status},
                            {"dtData", DiaDaVenda},
                            {"vlValor", valor},
                            {"nrRecibo", recibo},
                            {"dsExtenso", extenso},
                            {"dsCaixa", categoria},
                            {"dsDeb_Cred", debCred}});
    }
    QVariant valor(const QString& sql) { return zv::db::escalar(db(), sql); }
    double real(const QString& sql) { return valor(sql).toDouble(); }
    int numero(const QString& sql) { return valor(sql).toInt(); }

    static PedidoCancelamento pedido(Grupo grupo, int item, const char* lancamento, int pessoa)
    {
        PedidoCancelamento p;
        p.grupo = grupo;
        p.item = item;
        p.lancamento = u(lancamento);
        p.cdPessoa = QString::number(pessoa);
        p.justificativa = u("Lançado em duplicidade");
        return p;
    }

    TEstadoLogin antes;
};

// Two workstations, each on its own connection and thread, confirm the same cancellation. Both read
// the document before either writes (the test holds what the claim waits for first, the document's
// lock or the table it writes, until both are waiting for it: a clerk sitting on a question while
// another finishes); then one cancels it, the other is refused with nothing written.
TEST_F(CancelamentoUnico, DuasEstacoesCancelamUmaVezSo)
{
    struct Caso {
        const char* nome;
        PedidoCancelamento pedido;
        const char* tabela;                     // what its claim writes first
        std::optional<TChaveDocumento> documento; // whose lock its claim takes before that
        std::function<void()> confere;
    };
    const Caso casos[] = {
        {"venda", pedido(Grupo::Saidas, 1, "5", ClienteDaVenda), "Lancto", TChaveDocumento{u("5"), ClienteDaVenda, u("F")},
         [&] {
             EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 15.0);
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Cancelamento de venda%'")), 1);
         }},
        {"recibo", pedido(Grupo::Outros, 0, "300", ClienteDaVenda), "Recibo", std::nullopt,
         [&] {
             EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'V1'")), 0.0);
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM Recibo")), 0);
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Cancelamento de recebimento%'")), 1);
         }},
        {"montagem", pedido(Grupo::Outros, 7, "000001", UsuarioDaVenda), "Lancto", TChaveDocumento{u("000001"), UsuarioDaVenda, u("V")},
         [&] {
             EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 103")), 8.0);
             EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdContab FROM Produto WHERE cdProduto = 103")), 8.0);
             EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 102")), 13.0);
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Exclusão de Fabricação%'")), 1);
         }},
        {"suprimento", pedido(Grupo::Outros, 3, "000010", UsuarioDaVenda), "Caixa", std::nullopt,
         [&] {
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM MovCaixa WHERE dsHistorico LIKE 'Suprimento%'")), 1);
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '000012'")), 1);
             EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Exclusão de suprimento%'")), 1);
         }},
    };
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    auto nova = std::make_unique<MensagensDasEstacoes>();
    MensagensDasEstacoes* estacoes = nova.get();
    auto anterior = zv::Mensagens::troca(std::move(nova));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Desfecho desfechos[2] = {Desfecho::Desistiu, Desfecho::Desistiu};
        QString erros[2];
        const auto estacao = [&](int i) {
            try {
                zv::db::comConexaoAvulsa(u("cancela"), parametros, [&](const QSqlDatabase& con) {
                    desfechos[i] = confirmaCancelamento(con, c.pedido, {});
                    return 0;
                });
            } catch (const std::exception& e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        };
        {
            zv::db::Transacao barreira(db());
            if (emPostgres()) {
                if (c.documento)
                    TDAOLancto::trava(db(), *c.documento);
                zv::db::executa(db(), u("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(u(c.tabela)));
            }
            std::thread a(estacao, 0), b(estacao, 1);
            if (emPostgres()) {
                // Until both wait for what this transaction holds.
                for (int n = 0; n < 200; ++n) {
                    zv::db::escalar(db(), u("SELECT pg_stat_clear_snapshot()"));
                    if (numero(u("SELECT COUNT(*) FROM pg_stat_activity WHERE pg_backend_pid() = ANY(pg_blocking_pids(pid))"))
                        >= 2)
                        break;
                    QThread::msleep(50);
                }
            } else {
                // SQLite: both wait for the write lock this transaction holds (their reads go on).
                QThread::msleep(500);
            }
            barreira.confirma();
            a.join();
            b.join();
        }
        ASSERT_TRUE(erros[0].isEmpty() && erros[1].isEmpty()) << erros[0].toStdString() << erros[1].toStdString();
        EXPECT_EQ(int(desfechos[0] == Desfecho::Cancelado) + int(desfechos[1] == Desfecho::Cancelado), 1)
            << estacoes->textos().join(u("\n")).toStdString();
        EXPECT_EQ(int(desfechos[0] == Desfecho::NaoEncontrado) + int(desfechos[1] == Desfecho::NaoEncontrado), 1);
        EXPECT_TRUE(estacoes->textos().contains(QString::fromUtf8(MsgJaCancelado)))
            << estacoes->textos().join(u("\n")).toStdString();
        c.confere();
    }
    zv::Mensagens::troca(std::move(anterior));
}

// A COMMIT cut on its way: before the server got it, the cancellation says nothing was written and
// nothing was; after the server answered it, the cancellation is done and says so. Never the
// refusal's headline, never the engine's text.
TEST_F(CancelamentoUnico, CommitPerdidoDizOQueAconteceu)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite não perde a conexão no COMMIT";
    qputenv("PGSSLMODE", "disable");
    zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    zv::teste::ProxyCorte proxy(p.host, p.porta);
    p.host = u("127.0.0.1");
    p.porta = proxy.porta();
    using Corte = zv::teste::ProxyCorte::Corte;
    const QString nome = u("cancelamento_cortado");
    {
        const QSqlDatabase con = zv::db::abre(nome, p);
        proxy.corta(Corte::AntesDoCommit);
        EXPECT_EQ(cancelaLancamento(con, pedido(Grupo::Saidas, 1, "5", ClienteDaVenda)), Desfecho::Falhou);
        EXPECT_TRUE(proxy.cortou());
        const QString dito = mensagens().ultimo();
        EXPECT_TRUE(dito.contains(u("nada foi gravado"))) << dito.toStdString();
        EXPECT_FALSE(dito.contains(u("Você não pode excluir"))) << dito.toStdString();
        EXPECT_FALSE(dito.contains(u("COMMIT"))) << dito.toStdString();
        EXPECT_TRUE(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '5'")).isNull());
        EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 10.0);
        EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos")), 0);

        proxy.corta(Corte::DepoisDoCommit);
        EXPECT_EQ(cancelaLancamento(con, pedido(Grupo::Saidas, 1, "5", ClienteDaVenda)), Desfecho::Cancelado);
        EXPECT_TRUE(proxy.cortou());
        EXPECT_EQ(mensagens().ultimo(), u("Lançamento excluído com sucesso!"));
        EXPECT_EQ(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '5'")).toString(), u("S"));
        EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 15.0);
        EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos")), 1);
    }
    zv::db::fecha(nome);
}

// A cancellation the database refuses halfway rolls back whole and says so in Portuguese: the
// engine's message and the statement go to the log only.
TEST_F(CancelamentoUnico, FalhaNaoMostraTextoDoBanco)
{
    const struct {
        const char* nome;
        PedidoCancelamento pedido;
        const char* tabela;
        const char* operacao;
        const char* titulo;
    } casos[] = {
        {"venda", pedido(Grupo::Saidas, 1, "5", ClienteDaVenda), "Produto", "UPDATE", "Você não pode excluir este lançamento!"},
        {"recibo", pedido(Grupo::Outros, 0, "300", ClienteDaVenda), "Caixa", "DELETE", "Você não pode excluir este Recibo!"},
        {"montagem", pedido(Grupo::Outros, 7, "000001", UsuarioDaVenda), "Produto", "UPDATE", "Você não pode excluir este lançamento!"},
        {"suprimento", pedido(Grupo::Outros, 3, "000010", UsuarioDaVenda), "MovCaixa", "DELETE",
         "Você não pode excluir este suprimento!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        recusa(u(c.tabela), u(c.operacao));
        mensagens().limpa();
        EXPECT_EQ(confirmaCancelamento(db(), c.pedido, {}), Desfecho::Falhou);
        const QString dito = mensagens().ultimo();
        EXPECT_TRUE(dito.startsWith(u(c.titulo))) << dito.toStdString();
        for (const char* tecnico : {"recusado", "DELETE", "UPDATE", "INSERT", "Comando:", "SQL", "COMMIT"})
            EXPECT_FALSE(dito.contains(u(tecnico), Qt::CaseInsensitive)) << dito.toStdString();
        zv::db::executa(db(), emPostgres() ? u("DROP TRIGGER tr_recusa_%1_%2 ON %1").arg(u(c.tabela), u(c.operacao))
                                           : u("DROP TRIGGER tr_recusa_%1_%2").arg(u(c.tabela), u(c.operacao)));
    }
    // Nothing of any of them stayed.
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos")), 0);
    EXPECT_TRUE(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '5'")).isNull());
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM Recibo")), 1);
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM MovCaixa")), 2);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 10.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 103")), 10.0);
}

// Receipt 310 paid 40,00 of instalment V2-1 (100,00) of sale V2, whose V2-2 (50,00) is open too;
// the pre-printed slip's list holds both, marked. A third station is still writing V2 when a
// cancellation of the receipt and the slip's print (document "NF 9" into both observations) reach
// it, in either order. Both take the document before its instalments: the second waits holding
// nothing the first needs, never broken off by the server as a deadlock. The slip after the
// cancellation is refused naming the instalment whose payment went; the cancellation after the
// slip undoes the payment of the printed rows.
TEST_F(CancelamentoUnico, CancelamentoDoReciboEBoletoDasMesmasParcelasNaoSeTravam)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez";
    insere(u("TpLancto"), {{"cdTipo", 2}, {"dsStatus", u("C")}});
    lancamento(u("V2"), ClienteDaVenda, u("F"), DiaDaVenda, {}, {{u("cdTipo"), 2}});
    for (const auto& [documento, valor, pago] : {std::tuple{"V2-1", 100.0, 40.0}, std::tuple{"V2-2", 50.0, 0.0}})
        insere(u("Parcela"), {{"dsLancamento", u("V2")}, {"cdPessoa", ClienteDaVenda}, {"dsStatus", u("F")},
                              {"dsDocumento", u(documento)}, {"vlValor", valor}, {"vlAmortizado", pago},
                              {"dtVencimento", DiaDaVenda.addDays(30)}, {"dsObservacao", u("OBS ANTIGA")}});
    insere(u("Recibo"), {{"nrRecibo", 310}, {"cdPessoa", ClienteDaVenda}, {"dtEmissao", DiaDaVenda}, {"vlValor", 40.0}});
    insere(u("IteRecibo"), {{"nrRecibo", 310}, {"dsLancamento", u("V2")}, {"dsDocumento", u("V2-1")}, {"vlPagamento", 40.0}});
    caixa(u("V2"), ClienteDaVenda, u("F"), 40.0, 310, u("Dinheiro"), u("Recebimento de Contas"), u("C"));

    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    auto nova = std::make_unique<MensagensDasEstacoes>();
    MensagensDasEstacoes* estacoes = nova.get();
    auto anterior = zv::Mensagens::troca(std::move(nova));
    const auto cancela = [&](const QSqlDatabase& c) {
        if (confirmaCancelamento(c, pedido(Grupo::Outros, 0, "310", ClienteDaVenda), {}) != Desfecho::Cancelado)
            throw zv::Erro(estacoes->textos().join(u("\n")));
    };
    // The list as the slip's screen loaded it, every row marked, before either station confirms.
    QList<TLinhaBloquete> marcadas;
    const auto imprime = [&](const QSqlDatabase& c) {
        DefineConexaoDaThread(c.connectionName());
        try {
            TModeloBloquete::gravaImpressao(c, ClienteDaVenda, marcadas, u("NF 9"));
        } catch (...) {
            DefineConexaoDaThread({});
            throw;
        }
        DefineConexaoDaThread({});
    };
    const QString recusa = u("Desde que a lista foi carregada, em outra estação: a parcela V2-1 do lançamento V2 teve um pagamento "
                              "estornado. Nada foi gravado: liste as parcelas novamente.");
    struct Caso {
        const char* ordem;
        bool boletoPrimeiro;
        const char* observacao; // both instalments' afterwards
    };
    for (const Caso& caso : {Caso{"boleto e depois cancelamento", true, "NF 9"}, Caso{"cancelamento e depois boleto", false, "OBS ANTIGA"}}) {
        SCOPED_TRACE(caso.ordem);
        std::vector<std::function<void(const QSqlDatabase&)>> ordem{imprime, cancela};
        if (!caso.boletoPrimeiro)
            std::swap(ordem[0], ordem[1]);
        TModeloBloquete lista;
        lista.carrega(db(), ClienteDaVenda, false, DiaDaVenda, DiaDaVenda.addDays(60));
        ASSERT_EQ(lista.linhas().size(), 2);
        for (int i = 0; i < lista.linhas().size(); ++i)
            lista.alterna(i);
        marcadas = lista.marcadas();
        const std::vector<QString> desfechos = zv::teste::estacoesNaFila(
            db(), parametros, [&] { zv::db::executa(db(), u("SELECT nrVersao FROM Lancto WHERE dsLancamento = 'V2' FOR UPDATE")); },
            ordem);
        const QString boleto = desfechos[caso.boletoPrimeiro ? 0 : 1];
        const QString cancelamento = desfechos[caso.boletoPrimeiro ? 1 : 0];
        EXPECT_TRUE(cancelamento.isNull()) << cancelamento.toStdString();
        if (caso.boletoPrimeiro)
            EXPECT_TRUE(boleto.isNull()) << boleto.toStdString();
        else
            EXPECT_TRUE(boleto.contains(recusa)) << boleto.toStdString();
        EXPECT_EQ(numero(u("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = 310")), 0);
        EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = 'V2-1'")), 0.0);
        EXPECT_EQ(zv::db::escalar(db(), u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'V2' AND dsObservacao = :o"),
                                  {{"o", u(caso.observacao)}})
                      .toInt(),
                  2);
        EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Impressão de boleto bancario Pre-impresso'")),
                  caso.boletoPrimeiro ? 1 : 0);
        // The receipt back, as it was, for the next order.
        zv::db::executa(db(), u("DELETE FROM LogEventos"));
        zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 40, dsObservacao = 'OBS ANTIGA' WHERE dsDocumento = 'V2-1'"));
        zv::db::executa(db(), u("UPDATE Parcela SET dsObservacao = 'OBS ANTIGA' WHERE dsDocumento = 'V2-2'"));
        insere(u("Recibo"), {{"nrRecibo", 310}, {"cdPessoa", ClienteDaVenda}, {"dtEmissao", DiaDaVenda}, {"vlValor", 40.0}});
        zv::db::executa(db(), u("DELETE FROM Caixa WHERE dsLancamento = 'V2'"));
        caixa(u("V2"), ClienteDaVenda, u("F"), 40.0, 310, u("Dinheiro"), u("Recebimento de Contas"), u("C"));
    }
    zv::Mensagens::troca(std::move(anterior));
}
