// A receivable document changed from a copy loaded before another workstation's step: an order
// reformulation, interest saved (from the document's screen or from the interest form) or another
// change of the same document, each on a connection of its own, placed between this copy's load and
// its save. The save is refused with nothing written and the other station's work stands; with no
// step between them, the same save goes through.
#include "TesteReformulaPedido.h"
#include "domain/documentos/DAOLancto.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "receivables/juros/CalculoJuros.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/DocumentoReceber.h"
#include "receivables/receber/ListasReceber.h"
#include "receivables/reformulacao/ReformulaPedido.h"
#include "receivables/renegociacao/GravaReformulacao.h"
#include "receivables/renegociacao/ReformulacaoParcelas.h"
#include "Espera.h"

#include <functional>
#include <thread>

using namespace zv::receber;
using namespace zv::contas;

namespace {

class AlteracaoConcorrente : public TesteReformulaPedido {
protected:
    void SetUp() override
    {
        TesteReformulaPedido::SetUp();
        antes = EstadoLogin();
        // Tag 26 with every mode: the interest saves ask for "A".
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("26");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        outra = zv::db::abre(NomeOutra, zv::db::ParametrosConexao::deTexto(stringConexao()));
    }
    void TearDown() override
    {
        outra = {};
        zv::db::fecha(NomeOutra);
        EstadoLogin() = antes;
        TesteReformulaPedido::TearDown();
    }

    // The document as the receivables screen loads it on connection `c`: its own fields with its
    // stamp, then its instalments.
    static DocumentoReceber carrega(const QSqlDatabase& c, const QString& lancamento, int pessoa)
    {
        const QSqlRecord doc = documentoReceber(c, lancamento, pessoa, u("F"));
        DocumentoReceber d;
        d.cabecalho.chave = {lancamento, pessoa, u("F")};
        d.cabecalho.dtEmissao = zv::db::momentoDe(doc.value(u("Emissão"))).date();
        d.cabecalho.nrParcelas = doc.value(u("QtdParcelas")).toInt();
        d.cabecalho.vlValor = zv::Currency::deVariant(doc.value(u("Valor_Lancto")));
        d.cabecalho.vlAcrescimo = zv::Currency::deVariant(doc.value(u("Acréscimo")));
        d.cabecalho.vlDesconto = zv::Currency::deVariant(doc.value(u("Desconto")));
        d.cabecalho.cdComissao = doc.value(u("cdComissao"));
        d.cabecalho.cdCobranca = doc.value(u("cdCobranca"));
        d.codigoDevedor = QString::number(pessoa);
        d.versao = doc.value(u("nrVersao")).toLongLong();
        d.linhas = parcelasDocumento(c, lancamento, u("F"), pessoa, false, nullptr);
        d.recebidoCarregado = recebidoDasLinhas(d.linhas);
        return d;
    }
    // "&Salvar Juros" of the receivables screen on connection `c`, over its own copy: `acrescimo`
    // on every instalment.
    static void salvaJurosNaTela(const QSqlDatabase& c, const QString& lancamento, int pessoa, const char* acrescimo)
    {
        const DocumentoReceber d = carrega(c, lancamento, pessoa);
        JurosDocumento j;
        j.dsLancamento = lancamento;
        j.cdPessoa = pessoa;
        j.dsStatus = u("F");
        j.cdComissao = 40;
        j.valorDocumento = d.cabecalho.vlValor;
        j.linhas = d.linhas;
        for (LinhaParcela& l : j.linhas)
            l[cAcrescimo] = u(acrescimo);
        j.hoje = QDate(2026, 3, 16);
        j.versao = d.versao;
        j.recebidoCarregado = d.recebidoCarregado;
        ASSERT_TRUE(salvaJurosDocumento(c, j));
    }
    // The interest form on connection `c`: the debtor's overdue instalments listed, `acrescimo` on each.
    static void salvaJurosNoFormulario(const QSqlDatabase& c, int pessoa, const char* acrescimo)
    {
        FiltroJuros f;
        f.cdPessoa = pessoa;
        f.inicial = QDate(2020, 1, 1);
        f.final = f.dataInicio = f.base = QDate(2026, 3, 16);
        GravacaoJuros g;
        g.cdPessoa = pessoa;
        g.listadas = carregaParcelasJuros(c, f);
        ASSERT_FALSE(g.listadas.isEmpty());
        for (const ParcelaJuros& p : g.listadas) {
            g.linhas << p.celulas;
            g.linhas.last()[jAcrescimo] = u(acrescimo);
        }
        g.hoje = QDate(2026, 3, 16);
        ASSERT_TRUE(salvaJuros(c, g));
    }
    // What the document holds: header, instalments, the event rows and the stock sold, a line each.
    std::string estado(const QString& lancamento)
    {
        QStringList r;
        for (const QString& sql :
             {u("SELECT vlValor, vlDesconto, vlAcrescimo, nrParcelas, cdComissao FROM Lancto WHERE dsLancamento = :l"),
              u("SELECT nrParcelas, dsDocumento, vlValor, vlAcrescimo, vlAmortizado, dtVencimento, dsObservacao FROM Parcela "
                "WHERE dsLancamento = :l ORDER BY nrParcelas"),
              u("SELECT COUNT(*) FROM LogEventos"), u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")}) {
            zv::db::Consulta q(db(), sql);
            if (sql.contains(u(":l")))
                q.param(u("l"), lancamento);
            q.executa();
            while (q.proxima()) {
                QStringList c;
                for (int i = 0; i < q.registro().count(); ++i)
                    c << q.valor(i).toString();
                r << c.join(u("|"));
            }
        }
        return r.join(u("\n")).toStdString();
    }

    static inline const QString NomeOutra = QStringLiteral("outra_estacao");
    QSqlDatabase outra;
    TEstadoLogin antes;
};

} // namespace

// The order 10 × 1,00 + … of customer 10 in two overdue instalments, loaded by this station's
// receivables screen; its note is changed and saved after the other station's step.
TEST_F(AlteracaoConcorrente, CopiaCarregadaAntesDoPassoDaOutraEstacaoNaoGravaNada)
{
    using namespace zv::receber::reformulacao;
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> outraEstacao; // none: nobody in between
    };
    const Caso casos[] = {
        {"ninguém entre a carga e a gravação", {}},
        {"reformulação do pedido",
         [&](const QString& l) {
             Reformulacao r;
             r.dsLancamento = l;
             r.cdCliente = 10;
             r.versao = versaoPedido(outra, l, 10);
             r.itens = itensPedido(outra, l, 10);
             r.itens[0].excluir = 1;
             ASSERT_EQ(gravaItens(outra, r), ResultadoItens::Ok);
         }},
        {"juros salvos na tela de contas a receber", [&](const QString& l) { salvaJurosNaTela(outra, l, 10, "5,00"); }},
        {"juros salvos no formulário de juros", [&](const QString&) { salvaJurosNoFormulario(outra, 10, "5,00"); }},
        {"outra alteração do documento",
         [&](const QString& l) {
             DocumentoReceber d = carrega(outra, l, 10);
             d.linhas[1][cVencimento] = u("20/04/2026");
             ASSERT_EQ(salvaAlteracao(outra, d, 2, QDate(2026, 3, 16)), QString());
         }},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString lancamento = u("%1").arg(600 + ++n, 6, 10, QLatin1Char('0'));
        pedido(lancamento, 10, {{1, 3, 10.0}}, 2, QDate(2026, 1, 10));
        DocumentoReceber tela = carrega(db(), lancamento, 10);
        ASSERT_EQ(tela.linhas.size(), 2);
        for (LinhaParcela& l : tela.linhas)
            l[cObservacao] = u("anotada nesta estação");
        if (!c.outraEstacao) {
            EXPECT_EQ(salvaAlteracao(db(), tela, 2, QDate(2026, 3, 16)), QString());
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :l AND dsObservacao = 'anotada nesta estação'"),
                            {{"l", lancamento}}),
                      2);
            continue;
        }
        c.outraEstacao(lancamento);
        const std::string daOutra = estado(lancamento);
        try {
            salvaAlteracao(db(), tela, 2, QDate(2026, 3, 16));
            ADD_FAILURE() << "gravou sobre a outra estação";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), mensagemDocumentoDesatualizado(lancamento));
        }
        EXPECT_EQ(estado(lancamento), daOutra);
    }
}

// "&Salvar Juros" of a copy loaded before another station changed the same document is refused
// likewise, and the interest form's listing before another station's change as well.
TEST_F(AlteracaoConcorrente, JurosDeCopiaCarregadaAntesDeOutraAlteracaoNaoGravamNada)
{
    pedido(u("000700"), 10, {{1, 3, 10.0}}, 2, QDate(2026, 1, 10));
    const DocumentoReceber tela = carrega(db(), u("000700"), 10);
    FiltroJuros f;
    f.cdPessoa = 10;
    f.inicial = QDate(2020, 1, 1);
    f.final = f.dataInicio = f.base = QDate(2026, 3, 16);
    GravacaoJuros formulario;
    formulario.cdPessoa = 10;
    formulario.listadas = carregaParcelasJuros(db(), f);
    formulario.hoje = QDate(2026, 3, 16);
    for (const ParcelaJuros& p : formulario.listadas) {
        formulario.linhas << p.celulas;
        formulario.linhas.last()[jAcrescimo] = u("7,00");
    }

    DocumentoReceber d = carrega(outra, u("000700"), 10);
    d.linhas[1][cVencimento] = u("20/04/2026");
    ASSERT_EQ(salvaAlteracao(outra, d, 2, QDate(2026, 3, 16)), QString());
    const std::string daOutra = estado(u("000700"));

    JurosDocumento j;
    j.dsLancamento = u("000700");
    j.cdPessoa = 10;
    j.dsStatus = u("F");
    j.linhas = tela.linhas;
    for (LinhaParcela& l : j.linhas)
        l[cAcrescimo] = u("7,00");
    j.hoje = QDate(2026, 3, 16);
    j.versao = tela.versao;
    j.recebidoCarregado = tela.recebidoCarregado;
    try {
        salvaJurosDocumento(db(), j);
        ADD_FAILURE() << "juros gravados sobre a outra estação";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), mensagemDocumentoDesatualizado(u("000700")));
    }
    EXPECT_THROW(salvaJuros(db(), formulario), ParcelaAlterada);
    EXPECT_EQ(estado(u("000700")), daOutra);
}

// PostgreSQL: an order reformulation and a renegotiation of the same order's instalments at one
// instant. The reformulation claims the order; right then (the seam after its claim) the
// renegotiation starts on a connection of its own and the reformulation goes on only once the
// renegotiation waits for it. Both take the document's lock first, so the renegotiation waits
// there, holding nothing the reformulation needs: no deadlock, the reformulation commits and the
// renegotiation, its listing now stale, is refused by name.
TEST_F(AlteracaoConcorrente, RenegociacaoEReformulacaoNoMesmoInstanteNaoSeTravam)
{
    using namespace zv::receber::reformulacao;
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez";
    insere(u("TP_COBRANCA"), {{"cdCobranca", 3}, {"dsDescricao", u("Carteira")}});
    pedido(u("000800"), 10, {{1, 3, 10.0}}, 2, QDate(2026, 1, 10));
    // The renegotiation of the order's two instalments, as its screen lists and schedules them.
    FiltroReformulacao f;
    f.cdPessoa = 10;
    f.inicio = QDate(2020, 1, 1);
    f.fim = QDate(2030, 1, 1);
    PedidoReformulacao renegociacao;
    renegociacao.cdPessoa = 10;
    for (const ParcelaReformulavel& p : parcelasReformulaveis(db(), f))
        renegociacao.selecao << linhaSelecao(p);
    ASSERT_EQ(renegociacao.selecao.size(), 2);
    renegociacao.total = totalSelecao(renegociacao.selecao);
    ParametrosMontagem m;
    m.quantidade = 1;
    m.primeiroVencimento = QDate(2026, 4, 1);
    m.total = renegociacao.total;
    m.base = u("000001");
    renegociacao.novas = montaReformulacao(m);
    renegociacao.emissao = renegociacao.dataCarta = QDate(2026, 3, 16);
    renegociacao.cdCobranca = 3;

    Reformulacao r;
    r.dsLancamento = u("000800");
    r.cdCliente = 10;
    r.versao = versaoPedido(db(), r.dsLancamento, 10);
    r.itens = itensPedido(db(), r.dsLancamento, 10);
    r.itens[0].excluir = 1;
    QString recusaRenegociacao = u("não correu");
    std::thread estacao;
    struct Junta {
        std::thread& t;
        ~Junta()
        {
            if (t.joinable())
                t.join();
        }
    } junta{estacao};
    r.aposReclamar = [&] {
        if (estacao.joinable())
            return;
        const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
        estacao = std::thread([&, parametros] {
            try {
                zv::db::comConexaoAvulsa(u("renegocia"), parametros, [&](const QSqlDatabase& c) {
                    gravaReformulacao(c, renegociacao);
                    return 0;
                });
                recusaRenegociacao.clear();
            } catch (const ErroReformulacao& e) {
                recusaRenegociacao = e.motivo;
            } catch (const std::exception& e) {
                recusaRenegociacao = QString::fromUtf8(e.what());
            }
        });
        // Until the renegotiation waits for this transaction.
        const bool esperando = zv::teste::esperaAte([&] {
            zv::db::escalar(db(), u("SELECT pg_stat_clear_snapshot()"));
            return conta(u("SELECT COUNT(*) FROM pg_stat_activity WHERE pg_backend_pid() = ANY(pg_blocking_pids(pid))")) == 1;
        });
        ASSERT_TRUE(esperando);
    };
    EXPECT_EQ(gravaItens(db(), r), ResultadoItens::Ok);
    if (estacao.joinable())
        estacao.join();
    EXPECT_EQ(recusaRenegociacao.toStdString(), "A parcela 000800-1/2 do lançamento 000800 foi alterada desde que foi listada. "
                                                "Nada foi gravado: liste as parcelas novamente.");
    EXPECT_EQ(valoresParcelas(u("000800"), 10), (QStringList{u("10,00"), u("10,00")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parc_Reformuladas")), 0);
}
