/*
 * Cancels the documents that have an operation of their own, and removes the container loans of an
 * order. Each cancellation looks its document up first and passes the answer, its texts and a
 * function with its writes to executa, which runs them in one transaction along with the event
 * row. The number of rows changed by the first write decides whether the document was still there
 * to cancel. The container functions stand apart and serve the cancellation of an order.
 */
#include "aftersale/cancelamento/CancelamentoDocumentos.h"

#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"
#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"
#include "domain/documentos/DAOCancelamento.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"
#include "sales/gravacao/LojaGravacao.h"

#include <functional>

namespace zv::posvenda {
namespace {

// Callers fill this by position, so a reordered field would put the wrong text in a message
// without a compile error. The texts are UTF-8 and are converted with fromUtf8 where used.
struct Textos {
    const char* documento; // as the user knows it, before its number ("o cancelamento da pré-venda ")
    const char* evento;
    const char* naoEncontrado;
    const char* sucesso;
    const char* erro;
};

// The shape all six share: look-up, one transaction with the changes and the event row, the message.
// `alteracoes` answers the rows its first write (the claim of the document, by its key) changed:
// none, and a second workstation cancelled it meanwhile.
Desfecho executa(const QSqlDatabase& db, const PedidoCancelamento& p, const Textos& t, bool encontrado,
                 const std::function<int()>& alteracoes)
{
    // The look-up was done by the caller before the transaction, so it only spares a pointless
    // attempt; the row count checked below is what settles a race between two workstations.
    if (!encontrado) {
        zv::mensagens().informa(QString::fromUtf8(t.naoEncontrado));
        return Desfecho::NaoEncontrado;
    }
    return executaCancelamento(
        db,
        [&] {
            // Zero rows stops the work here, before an event is recorded for a cancellation that
            // another workstation already made.
            exigeReclamado(alteracoes());
            // For pre-sale 120 of person 12 with the reason "erro", the event reads "Exclusão de
            // pré-venda 12 erro" and carries 120 as its document.
            const int registro = LogEventos::registra(
                QString::fromUtf8(t.evento) + p.cdPessoa.trimmed() + QLatin1Char(' ') + p.justificativa, p.lancamento.trimmed(),
                QString(), p.valor, EstadoLogin().codigoUsuario(), QStringLiteral("9"), QString(), db);
            LogEventos::nomeiaDocumento(db, QString::fromUtf8(t.documento) + p.lancamento.trimmed(), registro);
        },
        [&](const QString&) { return QString::fromUtf8(t.erro); }, QString::fromUtf8(t.sucesso));
}

bool existeOrcamento(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    // The deletion receives only the number, so this is where the person is matched too. Text that
    // is not a number converts to 0 and is searched as number 0.
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Orcamento WHERE nrOrcamento = :N AND cdCliente = :P"),
                            {{"N", p.lancamento.trimmed().toInt()}, {"P", p.pessoa()}})
                .isNull();
}

bool existeCaixa(const QSqlDatabase& db, const PedidoCancelamento& p, const char* letra)
{
    // The number is compared as text here, unlike in Orcamento, and dsStatus narrows the match to
    // one kind of cash row.
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Caixa WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S"),
                            {{"L", p.lancamento.trimmed()}, {"P", p.pessoa()}, {"S", QString::fromLatin1(letra)}})
                .isNull();
}

} // namespace

Desfecho ExcluiPreVenda(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    return executa(db, p,
                   {"o cancelamento da pré-venda ", "Exclusão de pré-venda ", "Pré-Venda não encontrada!",
                    "Pré-Venda excluída com sucesso!", "Você não pode excluir esta pré-venda!"},
                   existeOrcamento(db, p), [&] { return TDAOCancelamento::excluiOrcamento(db, p.lancamento.trimmed().toInt()); });
}

// The event row goes inside the transaction too: a deletion is never reported as failed after it
// was committed.
Desfecho ExcluiOrdemServico(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    // Service orders are kept in Orcamento like pre-sales, so the look-up and the deletion are the
    // same and only the texts differ.
    return executa(db, p,
                   {"o cancelamento da ordem de serviço ", "Exclusão de OS ", "Ordem de Serviço não encontrada!",
                    "Ordem de Serviço excluída com sucesso!", "Você não pode excluir esta Ordem de Serviço!"},
                   existeOrcamento(db, p), [&] { return TDAOCancelamento::excluiOrcamento(db, p.lancamento.trimmed().toInt()); });
}

Desfecho ExcluiContratoLocacao(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    // Converted once so that the look-up and the deletion work on the same contract number.
    const int numero = p.lancamento.trimmed().toInt();
    return executa(db, p,
                   {"o cancelamento do contrato de locação ", "Exclusão de Contrato de Locação",
                    "Contrato de locação não encontrado!", "Contrato de locação excluído com sucesso!",
                    "Você não pode excluir este contrato de locação!"},
                   TDAOPosVendaCancelamento::existeContrato(db, numero, p.pessoa()),
                   [&] { return TDAOPosVendaCancelamento::excluiContrato(db, numero); });
}

Desfecho CancelaEnvelope(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    const QString numero = p.lancamento.trimmed();
    return executa(db, p,
                   {"o cancelamento do envelope ", "Cancelamento de Envelope", "Envelope não encontrado!",
                    "Envelope cancelado com sucesso!", "Você não pode cancelar este envelope!"},
                   TDAOPosVendaCancelamento::existeEnvelope(db, numero), [&] {
                       // This count is the claim, so it is kept while the other writes run and
                       // returned at the end. All four writes are done before executa checks it,
                       // which is why they must stay inside its transaction.
                       const int linhas = TDAOPosVendaCancelamento::excluiDadosEnvelope(db, numero);
                       TDAOCancelamento::excluiCaixas(db, {numero, p.pessoa(), QStringLiteral("9")});
                       TDAOCancelamento::excluiLancto(db, {numero, p.pessoa(), QStringLiteral("9")});
                       // The envelope itself remains and only changes its status, to "A" here and
                       // to "E" when its credit is cancelled.
                       TDAOPosVendaCancelamento::situacaoEnvelope(db, numero, QStringLiteral("A"));
                       return linhas;
                   });
}

Desfecho CancelaCreditoRevelacao(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    const QString numero = p.lancamento.trimmed();
    return executa(db, p,
                   {"o cancelamento do crédito de revelação ", "Cancelamento Crédito de revelação",
                    "Crédito de revelação não existe!", "Crédito de revelação cancelado com sucesso!",
                    "Você não pode cancelar este crédito de revelação!"},
                   existeCaixa(db, p, "8"), [&] {
                       // Uses the same number, person and letter "8" as the look-up, so a credit
                       // that was found but yields no deleted row was removed in between.
                       const int linhas = TDAOCancelamento::excluiCaixas(db, {numero, p.pessoa(), QStringLiteral("8")});
                       TDAOCancelamento::excluiLancto(db, {numero, p.pessoa(), QStringLiteral("8")});
                       TDAOPosVendaCancelamento::situacaoEnvelope(db, numero, QStringLiteral("E"));
                       return linhas;
                   });
}

Desfecho CancelaAtivacao(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    const QString numero = p.lancamento.trimmed();
    // Activations are found and deleted by launch number alone; the person of the request plays no
    // part in either.
    const bool existe = !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Ativacao WHERE dsLancamento = :L"), {{"L", numero}}).isNull();
    return executa(db, p,
                   {"o cancelamento da ativação ", "Cancelamento de Ativação", "Ativação não existe!",
                    "Ativação cancelada com sucesso!", "Você não pode cancelar esta ativação!"},
                   existe, [&] { return TDAOCancelamento::excluiAtivacoes(db, numero); });
}

bool PedidoTemVasilhame(const QSqlDatabase& db, const QString& dsLancamento)
{
    // The inner join means an item whose product is no longer in Produto does not count.
    return !zv::db::escalar(db,
                            QStringLiteral("SELECT 1 FROM IteLcto I INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                                           "WHERE I.dsStatus = 'F' AND I.dsLancamento = :L AND P.dsUnidade = 'CXR'"),
                            {{"L", dsLancamento}})
                .isNull();
}

void ExcluiEmprestimoVasilhames(const QSqlDatabase& db, const QString& dsLancamento, const QString& justificativa)
{
    // Works within the caller's transaction. An exception in one of the writes below leaves before
    // confirma is reached.
    zv::db::Transacao t(db);
    // The loan's returns go with it: left behind, they would count against a later loan of that number.
    TDAODevolucaoVasilhames::excluiDoLancamento(db, dsLancamento);
    zv::vendas::TLojaGravacao::excluiEmprestimo(db, dsLancamento);
    // Written after both deletions, so a failure in either leaves no event behind.
    LogEventos::registra(QStringLiteral("EXCLUSÃO DE VASILHAME NA TELA DE CANCELAMENTO DE VENDA ") + justificativa, dsLancamento, QString(),
                         zv::Currency(), EstadoLogin().codigoUsuario(), QStringLiteral("31"), QString(), db);
    t.confirma();
}

} // namespace zv::posvenda
