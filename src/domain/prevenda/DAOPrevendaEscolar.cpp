/*
 * Loads one pre-sale's follow-up columns and note into a copy, then writes single changes back
 * only while the stored values still match it. leCopia fills the copy, the screen keeps it, and
 * alteraOrcamento, alteraSequencial and alteraObservacao take it back; the two item-line setters
 * receive the loaded value directly instead. Those writes open a transaction, and one that throws
 * or returns before confirma leaves nothing written. gravaForracaoDoSequencial and
 * somaSolicitadoRecebido compare with no copy and open no transaction.
 */
#include "domain/prevenda/DAOPrevendaEscolar.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Colunas;
using zv::db::CopiaVencida;
using zv::db::escalar;

namespace {

Colunas chaveOrcamento(int nrOrcamento) { return {{QStringLiteral("nrOrcamento"), nrOrcamento}}; }

Colunas chaveItem(int nrOrcamento, int cdIteLcto)
{
    return {{QStringLiteral("nrOrcamento"), nrOrcamento}, {QStringLiteral("cdIteLcto"), cdIteLcto}};
}

// The pre-sale's row held until the commit; gone since the load: refused.
void travaOrcamento(const QSqlDatabase& db, int nrOrcamento)
{
    // The column list is empty because only the row's existence and its lock matter here.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Orcamento"), chaveOrcamento(nrOrcamento), {}))
        throw CopiaVencida(CopiaVencida::Motivo::Excluido, TDAOPrevendaEscolar::registro(nrOrcamento));
}

} // namespace

QString TDAOPrevendaEscolar::registro(int nrOrcamento) { return QStringLiteral("a pré-venda %1").arg(nrOrcamento); }

std::optional<TCopiaPrevendaEscolar> TDAOPrevendaEscolar::leCopia(const QSqlDatabase& db, int nrOrcamento)
{
    // The LEFT JOIN keeps a pre-sale that has no note row.
    zv::db::Consulta q(db, QStringLiteral("SELECT O.tipoForracao, O.cdTurno, O.cdLista, O.nrOrcamentoDia, M.nrOrcamento, M.dsMemo "
                                          "FROM Orcamento O LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
                                          "WHERE O.nrOrcamento = :nr"));
    q.executa({{"nr", nrOrcamento}});
    if (!q.proxima())
        return std::nullopt;
    TCopiaPrevendaEscolar c;
    c.nrOrcamento = nrOrcamento;
    // Values stay as the database gave them, nulls included, since later writes compare against
    // them.
    c.orcamento = {{QStringLiteral("tipoForracao"), q.valor(0)},
                   {QStringLiteral("cdTurno"), q.valor(1)},
                   {QStringLiteral("cdLista"), q.valor(2)},
                   {QStringLiteral("nrOrcamentoDia"), q.valor(3)}};
    // Tests the joined key, not dsMemo: a note row with a null text still counts as present, so
    // alteraObservacao updates it instead of inserting a second one.
    if (!q.valor(4).isNull())
        c.memo = q.valor(5).toString();
    return c;
}

void TDAOPrevendaEscolar::alteraOrcamento(const QSqlDatabase& db, const TCopiaPrevendaEscolar& carregada, const Colunas& novo)
{
    zv::db::Transacao t(db);
    zv::db::gravaAlteracoes(db, QStringLiteral("Orcamento"), chaveOrcamento(carregada.nrOrcamento),
                            zv::db::CopiaCarregada{carregada.orcamento, carregada.orcamento}, novo, registro(carregada.nrOrcamento));
    t.confirma();
}

bool TDAOPrevendaEscolar::alteraSequencial(const QSqlDatabase& db, const TCopiaPrevendaEscolar& carregada, int sequencial)
{
    zv::db::Transacao t(db);
    // Every pre-sale's number is held until the commit, so two stations never give one number twice.
    zv::db::travaAteOFim(db, QStringLiteral("Orcamento.nrOrcamentoDia"));
    // Comes before the duplicate check, so a deleted pre-sale raises CopiaVencida even when the
    // number is also taken.
    travaOrcamento(db, carregada.nrOrcamento);
    // The pre-sale itself is left out of the search: if 500 already has 12, saving 12 again is no
    // clash.
    if (!escalar(db, QStringLiteral("SELECT 1 FROM Orcamento WHERE nrOrcamentoDia = :seq AND nrOrcamento <> :nr LIMIT 1"),
                 {{"seq", sequencial}, {"nr", carregada.nrOrcamento}})
             .isNull())
        return false;
    // Joins the transaction opened above, so both locks last until the confirma below.
    alteraOrcamento(db, carregada, {{QStringLiteral("nrOrcamentoDia"), sequencial}});
    t.confirma();
    return true;
}

bool TDAOPrevendaEscolar::existeSequencial(const QSqlDatabase& db, int sequencial)
{
    // SELECT 1 can't yield null, so a null answer means no row matched.
    return !escalar(db, QStringLiteral("SELECT 1 FROM Orcamento WHERE nrOrcamentoDia = :seq LIMIT 1"), {{"seq", sequencial}}).isNull();
}

int TDAOPrevendaEscolar::gravaForracaoDoSequencial(const QSqlDatabase& db, int sequencial, const QString& forracao)
{
    // Text beyond 50 characters is cut silently, whereas inserirPrevenda refuses it.
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET tipoForracao = :f WHERE nrOrcamentoDia = :seq"),
                           {{"f", forracao.left(50)}, {"seq", sequencial}});
}

void TDAOPrevendaEscolar::alteraObservacao(const QSqlDatabase& db, const TCopiaPrevendaEscolar& carregada, const QString& texto)
{
    zv::db::Transacao t(db);
    const int nr = carregada.nrOrcamento;
    // Locks the pre-sale's row first because a note row may not exist yet to be locked; two
    // stations adding a first note queue here.
    travaOrcamento(db, nr);
    const Colunas chave = chaveOrcamento(nr);
    const Colunas novo{{QStringLiteral("dsMemo"), texto}};
    if (carregada.memo) {
        zv::db::gravaAlteracoes(db, QStringLiteral("MemoOrcamento"), chave, {{QStringLiteral("dsMemo"), *carregada.memo}}, novo,
                                registro(nr));
    } else {
        // A note another station wrote since the load is not this screen's to replace.
        const auto atual = zv::db::leLinhaTravada(db, QStringLiteral("MemoOrcamento"), chave, {QStringLiteral("dsMemo")});
        if (atual) {
            // A row appeared though the load saw none, so it is checked against a blank note
            // before being replaced.
            zv::db::confereCopia(atual, Colunas{{QStringLiteral("dsMemo"), QString()}}, novo, registro(nr));
            zv::db::atualizaColunas(db, QStringLiteral("MemoOrcamento"), chave, novo);
        } else {
            zv::db::executa(db, QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nr, :m)"),
                            {{"nr", nr}, {"m", texto}});
        }
    }
    t.confirma();
}

std::optional<int> TDAOPrevendaEscolar::prevendaDoSequencial(const QSqlDatabase& db, int sequencial)
{
    // Several pre-sales may share a number; the order makes the answer stable, so with 500 and 510
    // both on 12 it is 500.
    const QVariant v = escalar(db, QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamentoDia = :seq ORDER BY nrOrcamento LIMIT 1"),
                               {{"seq", sequencial}});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

void TDAOPrevendaEscolar::alteraObservacaoItem(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, const QString& carregada,
                                               const QString& observacao)
{
    zv::db::Transacao t(db);
    // The new observation is cut to 200 characters before it is compared and written.
    zv::db::gravaAlteracoes(db, QStringLiteral("IteOrcamento"), chaveItem(nrOrcamento, cdIteLcto),
                            {{QStringLiteral("observacao"), carregada}}, {{QStringLiteral("observacao"), observacao.left(200)}},
                            registro(nrOrcamento));
    t.confirma();
}

void TDAOPrevendaEscolar::alteraNaoSolicitar(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, bool carregado,
                                             bool naoSolicitar)
{
    // Unmarked is NULL, not 0, in both the compared and the written value.
    const auto valor = [](bool v) { return v ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)); };
    zv::db::Transacao t(db);
    zv::db::gravaAlteracoes(db, QStringLiteral("IteOrcamento"), chaveItem(nrOrcamento, cdIteLcto),
                            {{QStringLiteral("naoSolicitar"), valor(carregado)}},
                            {{QStringLiteral("naoSolicitar"), valor(naoSolicitar)}}, registro(nrOrcamento));
    t.confirma();
}

int TDAOPrevendaEscolar::somaSolicitadoRecebido(const QSqlDatabase& db, int nrOrcamento, int cdProduto, double solicitado,
                                                double recebido)
{
    // Adds inside the statement, so additions from two stations both count and no loaded copy is
    // needed. Each line of the product receives the full amounts: NULL plus 3 becomes 3, and 2
    // plus 3 becomes 5.
    return zv::db::executa(db, QStringLiteral("UPDATE IteOrcamento SET SOLICITADO = COALESCE(SOLICITADO, 0) + :s, "
                                      "RECEBIDO = COALESCE(RECEBIDO, 0) + :r WHERE nrOrcamento = :nr AND cdProduto = :p"),
                   {{"s", solicitado}, {"r", recebido}, {"nr", nrOrcamento}, {"p", cdProduto}});
}
