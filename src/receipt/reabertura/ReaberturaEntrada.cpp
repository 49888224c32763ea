/*
 * Reads a saved invoice or order from the database into an EntradaReaberta, with no widget
 * involved. reabreEntrada checks the request, reads the Lancto header, looks for paid
 * installments, then reads the items and last the batches. The order matters: the header gives the
 * status used by the later queries and the freight used by the items, and the batches are tied to
 * rows the items have just taken. A refusal stops the reading and returns a situation with its
 * message. The small helpers bring stored numbers and codes to the form the screen works with.
 */
#include "receipt/reabertura/ReaberturaEntrada.h"

#include "domain/entrada/Entrada.h"
#include "domain/produtos/NEGProduto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "receipt/painel/CalculoPreco.h"

#include <QMap>
#include <cmath>

using zv::Currency;

namespace zv::recebimento {

namespace {

// Rounded as the screen writes a number with `casas` decimals and reads it back.
double arredondadoNaTela(double v, int n)
{
    // With n = 3, 2.3456 becomes 2345.6, rounds to 2346 and returns as 2.346; halves go away from
    // zero. Adding 0.0 turns a negative zero, as from -0.0001 at two decimals, into a plain zero.
    const double escala = std::pow(10.0, n);
    return std::round(v * escala) / escala + 0.0;
}
// A NULL column converts to 0.0, so it gives a zero amount and not an error.
Currency moedaReaberta(const QVariant& v, int n) { return Currency::arredondaCasas(v.toDouble(), n); }
Currency moedaReaberta(double v, int n) { return Currency::arredondaCasas(v, n); }

int indiceFreteGravado(const QString& codigo)
{
    // Blanks around the code are ignored, so "1 " still gives 1. Whatever is not 0, 1 or 2, an
    // empty or NULL column included, falls to 3, no freight.
    const QString c = codigo.trimmed();
    if (c == QLatin1String("0"))
        return 0;
    if (c == QLatin1String("1"))
        return 1;
    if (c == QLatin1String("2"))
        return 2;
    return 3;
}

} // namespace

QString mensagemReabertura(EntradaReaberta::Situacao s)
{
    // ParcelasPagas and ProdutosExcluidos have no fixed text and return an empty string here,
    // because reabreEntrada writes theirs with the installments or items found.
    switch (s) {
    case EntradaReaberta::Situacao::SemNumero:
        return QStringLiteral("Para esta consulta você devera digitar o número do lançamento e selecionar o fornecedor!");
    case EntradaReaberta::Situacao::TipoInvalido: return QStringLiteral("Somente disponível para Nota Fiscal ou Pedido!");
    case EntradaReaberta::Situacao::NaoEncontrada: return QStringLiteral("Lançamento não encontrado para este fornecedor!!!");
    default: return {};
    }
}

EntradaReaberta reabreEntrada(const QSqlDatabase& db, const PedidoReabertura& pedido)
{
    using S = EntradaReaberta::Situacao;
    EntradaReaberta r;
    // Returns a copy of r as filled so far: a refusal after the header was read still carries
    // header fields, so a caller must test situacao before using anything else. Without its own
    // text the standard one for the situation is taken.
    const auto recusa = [&](S s, const QString& texto = {}) {
        r.situacao = s;
        r.mensagem = texto.isEmpty() ? mensagemReabertura(s) : texto;
        return r;
    };
    const QString numero = pedido.nrLancto.trimmed();
    // A person code of zero or less counts as not chosen.
    if (numero.isEmpty() || pedido.cdPessoa <= 0)
        return recusa(S::SemNumero);
    // This must stay ahead of the header query, which turns the kind into a status and expects 0
    // or 1.
    if (pedido.tipo != 0 && pedido.tipo != 1)
        return recusa(S::TipoInvalido);

    // Values are read by position below, here and in the item query, so a new column belongs at
    // the end of the list or the indices shift. A cancelled launch is filtered out and is
    // therefore reported as not found.
    zv::db::Consulta l(db, QStringLiteral(
        "SELECT nrChvAcesso, NrCod_Sit, NotaDePedido, dsStatus, dsCFOP, dsModelo, dsSerie, dtEmissao, Dt_Efefiva_E_S, "
        "nrBaseCalculoIcms, nrValorIcms, nrBaseIcmsSub, vlDesconto, nrIcmsSub, vlPIS, vlCOFINS, vlvalorProd, vlFrete, "
        "vlFreteConhecimento, vlDesPAcessorias, vlIpi_Nota, vlValor, nrFrete, COALESCE(nrVersao, 0) FROM Lancto WHERE dsLancamento = :LANCTO "
        "AND cdPessoa = :FORNECEDOR AND dsCancelado IS NULL AND dsStatus = :STATUS"));
    l.executa({{"LANCTO", numero}, {"FORNECEDOR", pedido.cdPessoa}, {"STATUS", TEntrada::statusNatureza(pedido.tipo)}});
    if (!l.proxima())
        return recusa(S::NaoEncontrada);
    r.chave = l.valor(0).toString();
    // Compared as a number, so a code stored as "08" matches as well as "8".
    r.notaAvulsa = l.valor(1).toInt() == 8;
    r.notaDePedido = l.valor(2).toInt() != 0;
    r.status = l.valor(3).toString();
    r.cfop = l.valor(4).toString();
    // A launch stored without a model is taken as model 55.
    r.modelo = l.valor(5).toString().isEmpty() ? QStringLiteral("55") : l.valor(5).toString();
    r.serie = l.valor(6).toString();
    r.emissao = l.valor(7).toDate();
    r.recebimento = l.valor(8).toDate();
    r.bcIcms = moedaReaberta(l.valor(9), 2);
    r.vlIcms = moedaReaberta(l.valor(10), 2);
    r.bcIcmsSub = moedaReaberta(l.valor(11), 2);
    r.desconto = moedaReaberta(l.valor(12), 2);
    r.vlIcmsSub = moedaReaberta(l.valor(13), 2);
    r.pis = moedaReaberta(l.valor(14), 2);
    r.cofins = moedaReaberta(l.valor(15), 2);
    r.produtos = moedaReaberta(l.valor(16), 2);
    r.frete = moedaReaberta(l.valor(17), 2);
    r.freteConhecimento = moedaReaberta(l.valor(18), 2);
    r.despesas = moedaReaberta(l.valor(19), 2);
    r.ipi = moedaReaberta(l.valor(20), 2);
    // The total is net of the discount: a vlValor of 1000.00 with a vlDesconto of 50.00 gives
    // 950.00.
    r.total = Currency::arredondaCasas(Currency::deVariant(l.valor(21)) - Currency::deVariant(l.valor(12)), 2);
    r.indiceFrete = indiceFreteGravado(l.valor(22).toString());
    r.versao = l.valor(23).toLongLong();

    // Needs the status just read from the header, and comes before the items so that a refused
    // launch costs no further reading.
    const QStringList pagas = parcelasPagas(db, numero, pedido.cdPessoa, r.status);
    if (!pagas.isEmpty())
        return recusa(S::ParcelasPagas,
                      QStringLiteral("Este lançamento não pode ser alterado: as parcelas %1 já foram pagas.\rEstorne o pagamento antes "
                                     "de alterar o lançamento.")
                          .arg(pagas.join(QStringLiteral(", "))));

    // Produto is joined with LEFT JOIN so that an item whose product was deleted still returns a
    // row, with P.cdProduto NULL, and can be refused by name. Item numbers are ordered as
    // integers, which puts 2 before 10; text order would reverse them and change the grid rows.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.cdProduto, I.nrQtd, I.vlUnitario_Bruto, I.vlVarejo, I.nrAliquotaIcms, I.nrValorIpi, I.vlIcmsDesonerado, "
        "I.vlFCP_OP, I.vlFCP_ST, I.vlFCP_RET, I.nrBaseCalculoIcms, I.nrAliquotaIpi, I.RED_BC, I.vlUnitario, I.vlFrete, "
        "I.vlMargem_Varejo, I.dsCFOP, I.nrvalorDesconto, I.MVAST, I.nrAliquota_ICMS_SUB, I.VlICMS_ST, I.vlAtacado, "
        "I.vlMargem_Atacado, P.cdCodigoDIC, P.nrMarkup_V, P.nrMarkup_A, P.dsUnidade, I.CONV_QTD, I.CONV_UND, "
        "I.CONV_CADA_EMBALAGEM, I.CONV_PRECO_EMB, I.dsCST, I.dsPis_CST, I.vlPis, I.nrAliq_Pis, I.dsCofins_CST, I.vlCofins, "
        "I.nrAliq_Cofins, I.nrBaseIcmsSub, I.dsIPI_CST, I.nrBase_IPI, I.RED_BCST, I.vlDespAcessorias, I.vlSeguro, I.cdIteLcto, "
        "P.cdProduto, F.cdControleFCI FROM IteLcto I LEFT JOIN Produto P ON I.cdProduto = P.cdProduto "
        "LEFT JOIN FCI F ON F.cdproduto = I.cdProduto WHERE I.dsLancamento = :LANCTO AND I.cdPessoa = :FORNECEDOR "
        "AND I.dsStatus = :STATUS ORDER BY CAST(I.cdIteLcto AS INTEGER) NULLS FIRST"));
    q.executa({{"LANCTO", numero}, {"FORNECEDOR", pedido.cdPessoa}, {"STATUS", r.status}});
    // Gathers the items without a product through the whole loop, so that one message names them
    // together.
    QStringList semProduto;
    QMap<QString, int> linhaDoItem; // stored item number → the item's new grid row
    // The internal reference serves as search code only when the setting asks for it and the entry
    // is not an XML import.
    const bool porReferencia = pedido.campoEntradaProdutos == QLatin1String("2") && !pedido.importacaoXML;
    while (q.proxima()) {
        const int cdProduto = q.valor(0).toInt();
        // A NULL in column 45 already shows that the product is gone, which spares the lookup. The
        // lookup can also come back empty, and both cases end in the same refusal.
        std::optional<TDOMProduto> produto = q.valor(45).isNull() ? std::nullopt : TNEGProduto::buscarProduto(cdProduto);
        if (!produto) {
            semProduto << QStringLiteral("item %1 (produto %2)").arg(q.valor(44).toString()).arg(cdProduto);
            continue;
        }
        TItensEntrada it;
        const double qtd = arredondadoNaTela(q.valor(1).toDouble(), 3);
        const double bruto = q.valor(2).toDouble();
        it.setproduto(produto);
        it.setqtd(qtd);
        it.setvlUnitarioBruto(moedaReaberta(bruto, 4));
        it.setvlVarejo(moedaReaberta(q.valor(3), 2));
        // Multiplies the stored quantity and price before any rounding: 1.0004 at 1000.00 gives
        // 1000.40, where the quantity rounded to 1.000 would give 1000.00.
        it.setvlProduto(moedaReaberta(q.valor(1).toDouble() * bruto, 2));
        it.setaliqICMS(moedaReaberta(q.valor(4), 2));
        it.setvlIPI(moedaReaberta(q.valor(5), 2));
        it.setvlICMSDeson(arredondadoNaTela(q.valor(6).toDouble(), 2));
        it.setvlFCP(arredondadoNaTela(q.valor(7).toDouble(), 2));
        it.setvlFCPST(arredondadoNaTela(q.valor(8).toDouble(), 2));
        it.setvlFCPSTRet(arredondadoNaTela(q.valor(9).toDouble(), 2));
        it.setbcICMS(moedaReaberta(q.valor(10), 2));
        it.setaliqIPI(arredondadoNaTela(q.valor(11).toDouble(), 2));
        it.setvlDescontoICMS(moedaReaberta(q.valor(12), 4));
        it.setvlUnitario(moedaReaberta(q.valor(13), 4));
        // The line's freight: as stored without a freight bill; with one, the bill and the invoice
        // freight spread over the products by unit price (the save stores none then).
        if (r.freteConhecimento <= Currency())
            it.setvlFrete(moedaReaberta(q.valor(14), 4));
        else
            it.setvlFrete(Currency::deTexto(freteDaLinha(r.frete.paraDouble(), r.freteConhecimento.paraDouble(), r.produtos.paraDouble(),
                                                         bruto, qtd)));
        it.setmargemVarejo(arredondadoNaTela(q.valor(15).toDouble(), 2));
        it.setcfop(q.valor(16).toString());
        it.setpercDesconto(arredondadoNaTela(q.valor(17).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 4));
        it.setpercMVAST(moedaReaberta(q.valor(18), 4));
        it.setaliqICMSST(arredondadoNaTela(q.valor(19).toDouble(), 2));
        it.setvlICMSST(arredondadoNaTela(q.valor(20).toDouble(), 2));
        it.setvlAtacado(moedaReaberta(q.valor(21), 2));
        it.setmargemAtacado(arredondadoNaTela(q.valor(22).toDouble(), 2));
        it.setcodigoBusca(porReferencia ? q.valor(23).toString() : QString::number(cdProduto));
        it.setflag(QStringLiteral("Salvo"));
        it.setmarkupV(arredondadoNaTela(q.valor(24).toDouble(), 2));
        it.setmarkupA(arredondadoNaTela(q.valor(25).toDouble(), 2));
        it.setund(q.valor(26).toString());
        // The invoice quantity as typed (four decimals) and the factor with its six: a reopened
        // receipt saved again stores what it read.
        it.setqtd_Compra(arredondadoNaTela(q.valor(27).toDouble(), 4));
        it.setund_Compra(q.valor(28).toString());
        it.setfatorConversao(arredondadoNaTela(q.valor(29).toDouble(), 6));
        it.setvlUnitarioCompra(moedaReaberta(q.valor(30), 4));
        it.setcst_Csosn(q.valor(31).toString());
        // The RED_BC column that also fills vlDescontoICMS with four decimals, here with two:
        // 33.3333 becomes 33.33.
        it.setpercRedICMS(moedaReaberta(q.valor(12), 2));
        it.setcstPIS(q.valor(32).toString());
        it.setvlPIS(moedaReaberta(q.valor(33), 2));
        it.setaliqPIS(arredondadoNaTela(q.valor(34).toDouble(), 2));
        it.setcstCofins(q.valor(35).toString());
        it.setvlCofins(moedaReaberta(q.valor(36), 2));
        it.setaliqCofins(arredondadoNaTela(q.valor(37).toDouble(), 2));
        it.setbcICMSST(moedaReaberta(q.valor(38), 2));
        it.setcstIPI(q.valor(39).toString());
        it.setbcIPI(moedaReaberta(q.valor(40), 2));
        it.setpercRedICMSST(arredondadoNaTela(q.valor(41).toDouble(), 2));
        // Stored for the line; the item keeps them per unit.
        it.setvlDespesasAcc(qtd > 0 ? moedaReaberta(q.valor(42).toDouble() / qtd, 2) : Currency());
        it.setvlSeguro(moedaReaberta(q.valor(43), 4));
        it.setcodigoFCI(q.valor(46).toString());
        r.itens.append(it);
        // Stored after the append, so the size is the item's row counted from 1. The key is
        // trimmed the same way when the batches look it up.
        linhaDoItem.insert(q.valor(44).toString().trimmed(), int(r.itens.size()));
    }
    if (!semProduto.isEmpty())
        return recusa(S::ProdutosExcluidos,
                      QStringLiteral("Este lançamento não pode ser alterado: o produto destes itens não existe mais no cadastro: %1.")
                          .arg(semProduto.join(QStringLiteral(", "))));

    // The batches the receipt brought in, on the rows their items take now.
    zv::db::Consulta b(db, QStringLiteral("SELECT cdProduto, nrLote, nrqtd, Validade, dtFabricacao, cdIteLcto FROM IteLote "
                                          "WHERE dslancamento = :LANCTO AND cdpessoa = :FORNECEDOR AND dsstatus = :STATUS "
                                          "ORDER BY cdProduto, nrLote NULLS FIRST"));
    b.executa({{"LANCTO", numero}, {"FORNECEDOR", pedido.cdPessoa}, {"STATUS", r.status}});
    while (b.proxima()) {
        LoteTemporario t;
        t.cdProduto = b.valor(0).toString();
        t.nrLote = b.valor(1).toString();
        t.nrQtd = b.valor(2).toDouble();
        t.validade = b.valor(3).toDate();
        t.dtFabricacao = b.valor(4).toDate();
        // Rows start at 1, which leaves 0 free to mean that the stored item number was not found.
        t.cdIteLcto = linhaDoItem.value(b.valor(5).toString().trimmed(), 0);
        // An older row without its item: the first item of the product.
        if (t.cdIteLcto == 0 || r.itens[t.cdIteLcto - 1].produto()->cdProduto() != b.valor(0).toInt())
            for (int i = 0; i < r.itens.size(); ++i)
                if (r.itens[i].produto()->cdProduto() == b.valor(0).toInt()) {
                    t.cdIteLcto = i + 1;
                    break;
                }
        // A batch with no known item row, and no item of its product to fall back on, is left out
        // of the result.
        if (t.cdIteLcto == 0)
            continue;
        const double fator = r.itens[t.cdIteLcto - 1].fatorConversao();
        // Converts the stock quantity back to the quantity received: 24 units with a factor of 12
        // give 2. Without a positive factor the quantity is kept, which also avoids dividing by
        // zero.
        t.nrQtdEntrada = fator > 0 ? t.nrQtd / fator : t.nrQtd;
        r.lotes.append(t);
    }
    // Set last, since r starts as NaoEncontrada and may count as reopened only when header, items
    // and batches were read.
    r.situacao = S::Reaberta;
    return r;
}

} // namespace zv::recebimento
