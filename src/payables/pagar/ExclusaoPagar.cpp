/*
 * Deletes a payable document, or just its instalments, provided nothing was paid on it. Each
 * deletion first removes the unpaid instalments and then looks for a paid one; if one remains, the
 * transaction is rolled back and the result tells the caller why. Otherwise the event is logged on
 * the same connection and committed together with the deletion.
 */
#include "payables/pagar/ExclusaoPagar.h"

#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::pagar {

namespace {

// The SQL given here has to use these three parameter names, which together form the document's
// key.
QVariant primeiroValor(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c)
{
    return zv::db::escalar(db, sql, {{"LANCAMENTO", c.dsLancamento}, {"PESSOA", c.cdPessoa}, {"STATUS", c.dsStatus}});
}

void registraExclusao(const QSqlDatabase& db, const QString& evento, const TChaveDocumento& c, zv::Currency valor)
{
    // The inner call runs first: registra writes the event, and its result is passed on to
    // nomeiaDocumento.
    LogEventos::nomeiaDocumento(
        db, QStringLiteral("a exclusão do lançamento ") + c.dsLancamento,
        LogEventos::registra(evento, c.dsLancamento, {}, valor, EstadoLogin().codigoUsuario(), QStringLiteral("4"), {}, db));
}

} // namespace

// Either sign of payment is enough: an instalment with a payment date but an amount of 0 counts as
// paid. COALESCE makes a NULL amount count as 0.
bool PossuiParcelaPaga(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return primeiroValor(db,
                         QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :LANCAMENTO"
                                        " AND dsStatus = :STATUS AND cdPessoa = :PESSOA"
                                        " AND (dtPagamento IS NOT NULL OR COALESCE(vlAmortizado, 0) > 0)"),
                         chave)
               .toInt() > 0;
}

namespace {

// Inside the caller's transaction: deletes the instalments that nothing was paid on, then answers
// false when one that was paid remains (a payment may have been written since the screen asked).
bool apagaParcelasAbertas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // With three unpaid instalments and one paid, the three are already deleted when this answers
    // false, so the caller must roll back to restore them.
    TDAOContas::apagaParcelasSemPagamento(db, chave);
    return !PossuiParcelaPaga(db, chave);
}

} // namespace

QString mensagemParcelaPaga()
{
    return QStringLiteral("Exclua o pagamento no menu de MOVIMENTAÇÃO>CANCELAMENTO, para poder excluir esse lançamento!");
}

QString mensagemLancamentoNaoEncontrado()
{
    return QStringLiteral("Este lançamento não foi encontrado. Nada foi excluído!");
}

bool PossuiItens(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return TDAOContas::temItens(db, chave);
}

QVariant pessoaDosItens(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return primeiroValor(db,
                         QStringLiteral("SELECT cdPessoa FROM IteLcto WHERE dsLancamento = :LANCAMENTO"
                                        " AND cdPessoa = :PESSOA AND dsStatus = :STATUS ORDER BY cdIteLcto NULLS FIRST LIMIT 1"),
                         chave);
}

ResultadoExclusao excluiDocumentoPagar(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& codigoCredor,
                                       zv::Currency valor)
{
    zv::db::Transacao t(db);
    if (!apagaParcelasAbertas(db, chave)) {
        t.desfaz();
        return ResultadoExclusao::ParcelaPaga;
    }
    // Cash rows, instalments and header go together: no instalment outlives its document.
    if (TDAOContas::apagaDocumento(db, chave) == 0) {
        t.desfaz();
        return ResultadoExclusao::NaoEncontrado;
    }
    registraExclusao(db, QStringLiteral("Exclusão de contas a pagar. Cod: ") + codigoCredor, chave, valor);
    t.confirma();
    return ResultadoExclusao::Excluido;
}

// The header stays in place here, so unlike excluiDocumentoPagar this never answers NaoEncontrado;
// a key without instalments passes the check as well.
ResultadoExclusao excluiParcelasPagar(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& codigoCredor,
                                      zv::Currency valor)
{
    zv::db::Transacao t(db);
    if (!apagaParcelasAbertas(db, chave)) {
        t.desfaz();
        return ResultadoExclusao::ParcelaPaga;
    }
    registraExclusao(db, QStringLiteral("Exclusão de parcelas contas a pagar. Cod: ") + codigoCredor, chave, valor);
    t.confirma();
    return ResultadoExclusao::Excluido;
}

} // namespace zv::pagar
