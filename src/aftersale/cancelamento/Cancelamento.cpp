/*
 * Decides what the cancellation screen's Confirm does and asks the user before handing over to the
 * operation that changes the database. A request is matched by group and item: first the cases
 * that are refused, then the "Outros" kinds, then the table of documents with their own operation,
 * and last the general launch. Undoing the last price marking is a separate path that goes through
 * a replaceable function.
 */
#include "aftersale/cancelamento/Cancelamento.h"

#include "aftersale/cancelamento/CancelamentoDocumentos.h"
#include "aftersale/cancelamento/CancelamentoLancamento.h"
#include "aftersale/cancelamento/CancelamentoOutros.h"
#include "domain/produtos/NEGRemarcacao.h"
#include "platform/ui/Mensagens.h"

namespace zv::posvenda {

std::function<int()>& cancelaUltimaRemarcacao()
{
    // One object serves the whole program and is returned by reference, so assigning to it changes
    // the operation for every later caller.
    static std::function<int()> operacao = [] { return TNEGRemarcacao::CancelarUltimaRemarcacao(); };
    return operacao;
}

bool confirmaCancelamentoRemarcacao()
{
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma o cancelamento da última remarcação?")))
        return false;
    // The first call fetches the function and the second runs it. A negative answer means there
    // was no marking, zero that no product was restored, and a positive one is the number of
    // products.
    const int restaurados = cancelaUltimaRemarcacao()();
    if (restaurados < 0) {
        zv::mensagens().informa(QStringLiteral("Não há remarcação de preços para cancelar."));
        return false;
    }
    if (restaurados == 0) {
        // Every product of the marking was re-priced since (or there is none): nothing was undone.
        zv::mensagens().informa(QStringLiteral("Nenhum produto da última remarcação foi restaurado: os preços foram alterados depois dela."));
        return false;
    }
    zv::mensagens().informa(restaurados == 1 ? QStringLiteral("Sucesso! 1 produto restaurado.")
                                             : QStringLiteral("Sucesso! %1 produtos restaurados.").arg(restaurados));
    return true;
}

namespace {

struct Proprio {
    Grupo grupo;
    int item;
    const char* pergunta;
    Desfecho (*operacao)(const QSqlDatabase&, const PedidoCancelamento&);
};

const Proprio* proprioDe(Grupo grupo, int item)
{
    // Item numbers repeat between groups: 9 is a pre-sale under Saidas and an envelope under
    // Entradas, so both fields must match. The table is static, which keeps the returned pointer
    // valid.
    static const Proprio proprios[] = {
        {Grupo::Saidas, 9, "Confirma a exclusão desta pré-venda?", ExcluiPreVenda},
        {Grupo::Entradas, 7, "Confirma a exclusão desta Ordem de Serviço?", ExcluiOrdemServico},
        {Grupo::Entradas, 9, "Confirma a exclusão deste envelope?", CancelaEnvelope},
        {Grupo::Saidas, 10, "Confirma o cancelamento deste crédito de revelação?", CancelaCreditoRevelacao},
        {Grupo::Saidas, 11, "Confirma o cancelamento desta ativação?", CancelaAtivacao},
        {Grupo::Entradas, 8, "Confirma a exclusão deste Contrato de Locação?", ExcluiContratoLocacao},
    };
    for (const Proprio& o : proprios)
        if (o.grupo == grupo && o.item == item)
            return &o;
    return nullptr;
}

} // namespace

bool documentoProprio(Grupo grupo, int item) { return proprioDe(grupo, item) != nullptr; }

Desfecho confirmaCancelamento(const QSqlDatabase& db, const PedidoCancelamento& p, const OpcoesCancelamento& opcoes)
{
    if (p.grupo == Grupo::Saidas && p.item == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QString::fromUtf8(MsgAvisoNotaVenda), QStringLiteral("Aviso"));
        return Desfecho::Desistiu;
    }
    // Also catches a group chosen without an item, before "Outros" or the table is looked at.
    if (p.grupo == Grupo::Nenhum || p.item < 0) {
        zv::mensagens().informa(QStringLiteral("Você deve selecionar o tipo do lançamento a ser cancelado!"));
        return Desfecho::Desistiu;
    }
    if (p.grupo == Grupo::Outros)
        return CancelaOutros(db, p, opcoes);
    // Answering No returns before the operation is called, so nothing is written.
    if (const Proprio* o = proprioDe(p.grupo, p.item))
        return zv::mensagens().pergunta(QString::fromUtf8(o->pergunta)) ? o->operacao(db, p) : Desfecho::Desistiu;
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste lançamento?")))
        return Desfecho::Desistiu;
    return cancelaLancamento(db, p, opcoes);
}

} // namespace zv::posvenda
