#pragma once
#include "domain/entrada/ItensEntrada.h"
#include "platform/core/Currency.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/entrada/ParcelasPagas.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::recebimento {

// What the receipt screen asks to reopen: number and person typed, the entry kind chosen.
struct PedidoReabertura {
    QString nrLancto;
    int cdPessoa = 0;
    int tipo = 0;                 // index of the kind combo: only 0 (invoice) and 1 (order)
    bool importacaoXML = false;   // the search code is then the product code
    QString campoEntradaProdutos;              // "2": products are entered by their internal reference
};

// A saved receipt read back for the screen: the launch's header, its items and the batches they
// brought in (keyed by the items' new grid rows).
struct EntradaReaberta {
    enum class Situacao { Reaberta, SemNumero, TipoInvalido, NaoEncontrada, ParcelasPagas, ProdutosExcluidos };
    Situacao situacao = Situacao::NaoEncontrada;
    QString mensagem; // the refusal's text

    QString status;
    qint64 versao = 0; // the launch's stamp, read with its header: the save refuses a copy changed since
    QString chave;
    bool notaAvulsa = false;
    bool notaDePedido = false;
    QString cfop, modelo, serie;
    QDate emissao, recebimento;
    zv::Currency bcIcms, vlIcms, bcIcmsSub, vlIcmsSub, desconto, pis, cofins, produtos, frete, freteConhecimento, despesas, ipi, total;
    int indiceFrete = 3; // RgFrete: 0 CIF, 1 FOB, 2 Terceiros, 3 Sem Frete
    QList<TItensEntrada> itens;
    QList<LoteTemporario> lotes;
};

// The refusals and the not-found message of the reopening, as the screen shows them.
QString mensagemReabertura(EntradaReaberta::Situacao s);

// Reads a saved invoice (kind 0, status "C") or order (kind 1, "D") of that number and person for
// a change. Refused, naming them, when an installment of it was already paid (saving again would
// delete the payment's installment and leave its receipt behind) or when an item's product no
// longer exists (the item would be silently dropped).
EntradaReaberta reabreEntrada(const QSqlDatabase& db, const PedidoReabertura& pedido);

} // namespace zv::recebimento
