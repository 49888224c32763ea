// The stamp reads and claims of the document writers reach their rows by key: for a customer with a
// long history they read what they read for a new one, whatever the server's statistics say of the
// tables (none yet, or taken before his history came). PostgreSQL counts, for the open transaction,
// the rows its statements read from each table; SQLite keeps no such count.
#include "NomeadosTeste.h"
#include "TesteDominio.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"

#include <functional>

using zv::teste::TesteDominio;

namespace {

constexpr int Lancamentos = 4000; // of the customer's history, 4 instalments each

class CarimboPorChave : public TesteDominio {
protected:
    // The rows the open transaction's statements read so far: sequential scans' rows and rows fetched
    // through an index, over the tables of the test's schema.
    qint64 lidas()
    {
        return um(QStringLiteral("SELECT COALESCE(SUM(seq_tup_read), 0) + COALESCE(SUM(idx_tup_fetch), 0) "
                                 "FROM pg_stat_xact_user_tables WHERE schemaname = current_schema()"))
            .toLongLong();
    }

    // A customer's history: launches H<primeiro + 1>… of kind F, each with 4 instalments ("<launch>/k"),
    // a receipt of instalment 1 with its cash row, and a slip of instalment 2.
    void historico(int pessoa, int primeiro)
    {
        zv::db::Transacao t(db());
        const zv::db::Parametros n = {{"A", primeiro + 1}, {"N", primeiro + Lancamentos}, {"P", pessoa}};
        const QString serie = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(:A AS INTEGER) UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < :N) ");
        const QString numero = QStringLiteral("'H' || substr(CAST(1000000 + i AS TEXT), 2)");
        sql(serie + QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor, nrVersao) "
                                   "SELECT %1, :P, 'F', 4, 100, i FROM n").arg(numero),
            n);
        sql(QStringLiteral("WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 4) "
                           "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAmortizado) "
                           "SELECT L.dsLancamento, L.cdPessoa, 'F', L.dsLancamento || '/' || CAST(k.j AS TEXT), k.j, 25, 0 "
                           "FROM Lancto L CROSS JOIN k WHERE L.cdPessoa = :P"),
            {{"P", pessoa}});
        sql(QStringLiteral("INSERT INTO Recibo (cdPessoa, vlValor, dsObs) SELECT cdPessoa, 25, dsLancamento FROM Lancto "
                           "WHERE cdPessoa = :P"),
            {{"P", pessoa}});
        sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) SELECT nrRecibo, dsObs, "
                           "dsObs || '/1', 25 FROM Recibo WHERE cdPessoa = :P"),
            {{"P", pessoa}});
        sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, nrRecibo, vlValor, dsDeb_Cred, dsCaixa) "
                           "SELECT dsObs, cdPessoa, 'F', nrRecibo, 25, 'C', 'Recebimento de Contas' FROM Recibo WHERE cdPessoa = :P"),
            {{"P", pessoa}});
        sql(serie + QStringLiteral("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dsLancamento, NumDocumento) "
                                   "SELECT i, CAST(i AS TEXT), :P, 25, %1, %1 || '/2' FROM n").arg(numero),
            n);
        t.confirma();
    }

    // Each stamp read and claim of a writer over one launch of the customer's history (its first
    // instalment's receipt, its second one's slip), run in a transaction rolled back after it: the
    // rows each read, at most `limite`.
    void confereLeituras(int pessoa, int primeiro, const char* estatisticas)
    {
        // A workstation that connects with the history there: no plan of its session was made before.
        zv::db::reconecta(QStringLiteral("Conexao"));
        const int i = primeiro + Lancamentos / 2;
        const QString lancamento = QStringLiteral("H%1").arg(i, 6, 10, QLatin1Char('0'));
        const TChaveDocumento chave{lancamento, pessoa, QStringLiteral("F")};
        const int recibo = um(QStringLiteral("SELECT nrRecibo FROM Recibo WHERE dsObs = :L AND cdPessoa = :P"),
                              {{"L", lancamento}, {"P", pessoa}})
                               .toInt();
        ASSERT_GT(recibo, 0);
        const std::pair<const char*, std::function<void()>> escritas[] = {
            {"linhas do recibo excluídas", [&] { TDAORecibo::excluiItens(db(), recibo); }},
            {"recibo excluído", [&] { TDAORecibo::exclui(db(), recibo); }},
            {"recibo ligado ao crédito", [&] { TDAORecibo::ligaReciboCredito(db(), recibo, recibo); }},
            {"linha nova de recibo",
             [&] {
                 TLinhaIteRecibo l;
                 l.nrRecibo = recibo;
                 l.dsLancamento = lancamento;
                 l.dsDocumento = lancamento + QStringLiteral("/3");
                 l.cdPessoaParcela = pessoa;
                 l.dsStatusParcela = QStringLiteral("F");
                 TDAORecibo::insereItem(db(), l, TDAORecibo::ColunasItem());
             }},
            {"caixa do recibo desfeito", [&] { TDAOCaixa::desfazRecibo(db(), recibo); }},
            {"boleto excluído", [&] { TDAOBoleto::excluiLinha(db(), i); }},
            {"boleto novo",
             [&] {
                 TLinhaBoleto b;
                 b.numBoleto = QStringLiteral("N1");
                 b.cdPessoa = pessoa;
                 b.valor = zv::Currency::deInteiro(25);
                 b.dsLancamento = lancamento;
                 b.numDocumento = lancamento + QStringLiteral("/3");
                 TDAOBoleto::insereLinha(db(), b);
             }},
            {"observação da parcela",
             [&] { TDAOParcela::gravaObservacao(db(), pessoa, lancamento, lancamento + QStringLiteral("/2"), QStringLiteral("X")); }},
            {"baixa estornada",
             [&] { TDAOParcela::estornaBaixa(db(), lancamento, pessoa, chave.dsStatus, lancamento + QStringLiteral("/1"),
                                                zv::Currency::deInteiro(1)); }},
            {"cópia reclamada", [&] { TDAOLancto::reclamaCopia(db(), chave, std::nullopt); }},
            {"carimbo", [&] { TDAOLancto::carimba(db(), chave); }},
            {"versão lida", [&] { TDAOLancto::versao(db(), chave); }},
            {"convênio trocado", [&] { TDAOLancto::mudaConvenio(db(), chave, 7, 8, QDate(2026, 3, 1)); }},
        };
        for (const auto& [nome, escrita] : escritas) {
            zv::db::Transacao t(db());
            const qint64 antes = lidas();
            escrita();
            EXPECT_LE(lidas() - antes, 12) << nome << " (estatísticas " << estatisticas << ")";
        }
    }
};

TEST_F(CarimboPorChave, LeiturasDosEscritoresNaoCrescemComOHistorico)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite não conta as linhas que cada comando lê";
    zv::teste::poePessoas(db(), {50, 60}); // the customers the slips name
    // Tables whose sizes the server knows (vacuumed), nothing of their values (never analysed).
    historico(50, 0);
    for (const char* tabela : {"Lancto", "Parcela", "Recibo", "IteRecibo", "Caixa", "Boleto"})
        sql(QStringLiteral("VACUUM %1").arg(QString::fromLatin1(tabela)));
    confereLeituras(50, 0, "nenhuma");
    // Statistics that know customer 50 but not 60, whose history comes after them.
    for (const char* tabela : {"Lancto", "Parcela", "Recibo", "IteRecibo", "Caixa", "Boleto"})
        sql(QStringLiteral("ANALYZE %1").arg(QString::fromLatin1(tabela)));
    historico(60, Lancamentos);
    confereLeituras(60, Lancamentos, "de antes do histórico");
}

} // namespace
