/*
 * Transfers a mapped invoice from TfrmCodFornecedor into the goods-receipt screen, much as if it
 * had been typed there. ImportarNfe copies the header, then the items row by row, and finally
 * refreshes the grid and the totals. The item edit fields serve as a shared buffer: transfereItem
 * fills them, runs the price rules on them, has criarItemEntrada build the item and clears them
 * for the next row. A failure on the way cancels the whole receipt, so a partly transferred
 * invoice does not stay on the screen.
 */
#include "receipt/importacao/ImportarNfe.h"

#include "domain/classificacao/DAOUnidade.h"
#include "frame/data/DModulo.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "receipt/codfornecedor/CodFornecedor.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/painel/PaginaItem.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/importacao/TransferenciaNfe.h"
#include "receipt/painel/ItemEntradaTela.h"
#include "receipt/xml/AuxiliaresXML.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace zv::recebimento {

namespace {

// A row that cannot become a receipt item: the transfer stops and names it.
struct FalhaItem {
    // Rows count from 1, as the message shows them. The struct does not derive from
    // std::exception, so ImportarNfe needs a separate catch clause for it.
    int linha;
    QString codigo, descricao, motivo;
};

QString dec(double v, int casas) { return textoNumero(v, casas); }

// A cell's own number (decimal comma, no thousands), 0 when it does not read.
double celulaNum(const QString& c) { return numeroDe(c); }

// Spreads a line amount over its units: 30,00 over 12 units gives 2,5 each. A quantity that is
// zero or unreadable gives 0 instead of a division by zero.
double porUnidade(const QString& valor, const QString& quantidade)
{
    const double q = celulaNum(quantidade);
    return q != 0 ? celulaNum(valor) / q : 0;
}

void transfereCabecalho(const NotaImportada& n, TfrmCodFornecedor& form, TFrmEntradas& t)
{
    const CabecalhoNotaImportada& c = n.cabecalho;
    // Off for the whole transfer; fechaTransferencia turns it on again after the last item.
    t.terminouImporta = false;
    t.isImportacaoXML = true;
    t.EdtModelo->setText(QStringLiteral("55"));
    // A series already in the field, such as the one ImportaXML put there, is kept; a blank one
    // becomes 01.
    if (t.EdtSerie->text().trimmed().isEmpty())
        t.EdtSerie->setText(QStringLiteral("01"));
    if (c.dtEmissao.isValid())
        t.DtEmissao->setDate(c.dtEmissao);
    t.Lblitens->setText(QStringLiteral("0"));
    t.LblTroco->setText(QStringLiteral("0,00"));
    t.EdtChave->setText(c.chave);
    // The type must not change from here on: the list searched for the supplier belongs to it, and
    // criarItemEntrada receives its index for each item.
    t.CbxTipo->setEnabled(false);

    // Matches the whole code, so 12 does not find 123. A supplier missing from the list stops the
    // transfer before an item has been touched.
    const int i = t.CbxCdNome->findText(c.cdFornecedor.trimmed());
    if (i < 0)
        throw zv::Erro(QStringLiteral("O fornecedor %1 não está na lista de pessoas desta natureza de operação.").arg(c.cdFornecedor));
    t.CbxCdNome->setCurrentIndex(i);
    // Called directly, so that its effects are in place before the state and the remaining header
    // fields are set.
    t.CbxCdNomeChange();
    t.EdtCFOProduto->clear();
    t.vUf = zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT dsUf FROM Endereco WHERE cdPessoa = :cdPessoa"),
                            {{"cdPessoa", c.cdFornecedor.toInt()}})
                .toString()
                .left(2);
    t.EdtPedido->clear();

    t.RgFrete->setCurrentIndex(importacao::indiceFrete(c.modFrete));

    const QString numero = importacao::numeroNotaEntrada(c.nrNota);
    form.EdtLancto->setText(numero);
    t.EdtLancto->setText(numero);

    const auto dois = [](const QString& v) { return dec(importacao::valorNum(v), 2); };
    // For an invoice flagged as a service by ImportaXML these fields are left as they are; the
    // product total and the invoice total below are transferred either way.
    if (!t.vServico) {
        t.EdtBaseCalculoIcms->setText(dois(c.vBC));
        t.EdtValorIcms->setText(dois(c.vICMS));
        t.EdtBaseCalcIcmsSub->setText(dois(c.vBCST));
        t.EdtDesconto->setText(dois(c.vDesc));
        t.EdtIcmsSub->setText(dois(c.vST));
        t.LblTroco->setText(dois(c.vProd));
        t.EdtVlFrete->setText(dois(c.vFrete));
        t.EdtDespesasAcessorias->setText(dois(c.vOutro));
        t.EdtSeguro->setText(dois(c.vSeg));
        t.EdtTotalIpi->setText(dois(c.vIPI));
    }
    t.EdtTotalProdutos->setText(dois(c.vProd));
    t.EdtTotal->setText(dois(c.vNF));
    // Emptied before the first item, because transfereItem appends to this list.
    t.listaItens.clear();
}

// The invoice's unit selected as the purchase unit, registered first when missing; an item without
// a unit is bought in the product's sale unit.
void unidadeDoItem(const QString& uCom, TFrmEntradas& t)
{
    if (uCom.trimmed().isEmpty()) {
        const int i = t.CbxUnidadeCompra->findText(t.CbxUnidade->currentText().trimmed(), Qt::MatchFixedString);
        if (i >= 0)
            t.CbxUnidadeCompra->setCurrentIndex(i);
        return;
    }
    const QString codigo = importacao::unidadeDaNota(uCom.trimmed());
    try {
        if (!TDAOUnidade::getUnidade(codigo)) {
            TUnidade u;
            u.setunidade(codigo);
            u.setdsDescricaoUnidade(codigo + QLatin1Char('.'));
            u.setfracionado(false);
            TDAOUnidade::inserirUnidade(u);
            // Reloads the units; without it the search below could not find the one just
            // registered.
            t.pgItem->MontaUnidades();
        }
    } catch (const std::exception&) {
        // A unit that cannot be registered leaves the product's own unit.
    }
    // A unit registered in another case is the same unit.
    const int i = t.CbxUnidadeCompra->findText(codigo, Qt::MatchFixedString);
    // With no match the selection stays as it was, which is also the outcome when registering
    // failed.
    if (i >= 0)
        t.CbxUnidadeCompra->setCurrentIndex(i);
}

// Loads the product into the item panel by its own code, lays the invoice values over it, runs the
// price rules, selects the unit and lets the panel build the item. The order counts, since each
// stage works on fields the earlier ones filled. A row that cannot go through throws a FalhaItem
// carrying its number and the supplier's code and description.
void transfereItem(const ItemNotaImportada& it, int linha, TFrmEntradas& t)
{
    using namespace colnf;
    const QSqlDatabase db = ConexaoAtual();
    const QString codigo = it[CodProprio].trimmed();
    const auto falha = [&](const QString& motivo) { return FalhaItem{linha, it[CodFornecedor], it[DescricaoFornecedor], motivo}; };
    bool ok = false;
    const int cdProduto = codigo.toInt(&ok);
    // A row without a link has no number in this column, so the failed conversion is what reveals
    // it.
    if (!ok)
        throw falha(QStringLiteral("o item não está vinculado a um produto"));

    // The invoice's own code wins; the product's is fetched when that cell is blank.
    QString cst = it[CST];
    if (cst.trimmed().isEmpty())
        cst = zv::db::escalar(db, QStringLiteral("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = :CODIGO"),
                              {{"CODIGO", cdProduto}})
                  .toString();

    t.EdtCodigo->setText(codigo);
    // The SemGtin marker, in upper or lower case, becomes an empty barcode; other text passes
    // unchanged.
    const auto gtin = [](const QString& g) { return g.trimmed().compare(SemGtin, Qt::CaseInsensitive) == 0 ? QString() : g; };
    t.edtCEAN->setText(gtin(it[cEAN]));
    t.edtCEANTrib->setText(gtin(it[cEANTrib]));
    t.edtIcmsDeson->setText(it[vICMSDeson]);
    t.edtFCP->setText(it[vFCP]);
    t.edtFCPST->setText(it[vFCPST]);
    t.edtFCPRet->setText(it[vFCPSTRet]);
    t.EdtANP->setText(it[cProdANP]);

    // Both fields are cleared before the lookup so that the comparison after it sees this row's
    // result. A code left from the previous row could otherwise pass for a product that was not
    // found.
    t.CbxDescricao->setCurrentIndex(-1);
    t.EdtCdCodigo->clear();
    t.itemEntrada->EdtCodigoKeyPress();
    // Compared with the parsed number, so a linked code written 0042 still matches a field showing
    // 42.
    if (t.EdtCdCodigo->text().trimmed() != QString::number(cdProduto))
        throw falha(QStringLiteral("o produto %1 não foi encontrado").arg(codigo));

    // A zv::Erro raised while reading values is rethrown below with the row's identity. The
    // FalhaItem for excess decimals, thrown inside this block, is of another type and passes
    // straight through.
    try {
        t.EdtBCIcmsProduto->setText(dec(importacao::valorNum(it[vBC]), 2));
        t.EdtAliquotaIcms->setText(dec(celulaNum(it[pICMS]), 2));
        t.edtIcmsDebito->setText(dec(celulaNum(it[vICMS]), 2));
        t.EdtReducaoIcms->setText(dec(celulaNum(it[pRedBC]), 2));
        t.EdtBCST->setText(dec(importacao::valorNum(it[vBCST]), 2));
        t.EdtAliquotaST->setText(dec(celulaNum(it[pICMSST]), 2));
        t.EdtValorICMSST->setText(dec(importacao::valorNum(it[vICMSST]), 2));
        t.EdtAliquotaIpi->setText(dec(celulaNum(it[pIPI]), 2));
        t.EdtRedBCST->setText(dec(celulaNum(it[pRedBCST]), 2));
        t.EdtIpi->setText(dec(importacao::valorNum(it[vIPI]), 2));
        t.edtMVAXML->setText(dec(importacao::valorNum(it[pMVAST]), 2));
        t.EdtCSTIPI->setText(it[CSTIPI]);
        t.EdtBCIPI->setText(dec(importacao::valorNum(it[BaseIPI]), 2));
        t.EdtFCI->setText(it[nFCI]);
        t.EdtCST->setText(cst);

        // Quantity, unit price and discount use the strict reader, while celulaNum would quietly
        // turn unreadable text into 0. With two quantity decimals configured, 1,125 refuses the
        // row and 1,12 passes.
        const double qtd = importacao::valorEstrito(it[Quantidade], QStringLiteral("quantidade"));
        // The stock quantity is kept with the store's quantity decimals: an invoice quantity with
        // more would be booked cut, short of the invoice line.
        if (zv::casas::decimaisDe(qtd) > zv::casas::quantidade())
            throw falha(QStringLiteral("a quantidade %1 tem mais casas decimais do que as %2 da configuração de quantidade da loja")
                            .arg(importacao::FormataValor(it[Quantidade]))
                            .arg(zv::casas::quantidade()));
        const double unitario = importacao::valorEstrito(it[vUnCom], QStringLiteral("valor unitário"));
        t.EdtQtd->setText(importacao::FormataValor(it[Quantidade]));
        // A surcharge then replaces this text with two decimals: 10,0000 at 5 % becomes 10,50. The
        // variable unitario keeps the invoice's price for the discount calculation.
        t.EdtPCompra->setText(dec(unitario, 4));
        // The installation's surcharge raises the purchase price as it raises the bills.
        if (const double acrescimo = t.acrescimoFaturas(); acrescimo > 0)
            t.EdtPCompra->setText(dec(importacao::valorNum(t.EdtPCompra->text()) * (1 + acrescimo / 100), 2));
        t.EdtDespesasItem->setText(dec(porUnidade(it[vOutro], it[Quantidade]), 5));
        // The discount amount becomes a percentage of the invoice's own gross, before any
        // surcharge: 2,50 off 10 units at 5,00 is 2,5 * 100 / 50, so 5 %. A gross of zero gives 0.
        const double bruto = unitario * qtd;
        const double desconto = importacao::valorEstrito(it[vDesc], QStringLiteral("desconto"));
        if (t.LblDescItem)
            t.LblDescItem->setText(QStringLiteral("Descto %"));
        t.EdtDesc_Item->setText(dec(bruto != 0 ? desconto * 100 / bruto : 0, 4));
        t.EdtFrete->setText(dec(celulaNum(it[vFrete]), 5));
        t.EdtSeguroItem->setText(dec(porUnidade(it[vSeg], it[Quantidade]), 5));
        // The sale prices do not come from the invoice: whatever the fields hold after the product
        // lookup is read strictly and written back with four decimals.
        t.EdtPVenda->setText(dec(importacao::valorEstrito(t.EdtPVenda->text(), QStringLiteral("preço de venda")), 4));
        t.EdtPVenda_A->setText(dec(importacao::valorEstrito(t.EdtPVenda_A->text(), QStringLiteral("preço de atacado")), 4));
        // The line is treated as packages of one. Copying after the surcharge keeps the package
        // price equal to the purchase price.
        t.EdtQtdNota->setText(t.EdtQtd->text());
        t.EdtQtdEmbalagem->setText(QStringLiteral("1"));
        t.EdtPrecoEmbalagem->setText(t.EdtPCompra->text());

        // Material for use and consumption: sold at cost plus 10 % before the price rules run.
        const QString tipoItem = zv::db::escalar(db, QStringLiteral("SELECT dsTIPO_ITEM FROM Produto WHERE cdProduto = :cd"),
                                                 {{"cd", cdProduto}})
                                     .toString()
                                     .trimmed();
        if (tipoItem == QLatin1String("07")) {
            // The purchase price may already carry the surcharge, so the 10 % goes on top of it:
            // 10,50 gives 11,55.
            const QString preco = dec(importacao::valorEstrito(t.EdtPCompra->text(), QStringLiteral("preço de compra")) * 1.1, 2);
            t.EdtPVenda->setText(preco);
            t.EdtPVenda_A->setText(preco);
        }
    } catch (const zv::Erro& e) {
        throw falha(e.mensagem());
    }

    // The price rules as typed; a failure in one of them leaves the values as they are.
    const auto regra = [&](auto&& f) {
        // Each rule gets its own guard, so a failing one does not keep the following ones from
        // running.
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    regra([&] { t.pgItem->CalculaPrecoVenda(0); });
    regra([&] { t.pgItem->EdtQtdEmbalagemExit(); });
    // The rules share the same edit fields, each starting from what the one before left, so a
    // different order can change the resulting prices.
    for (int modo : {3, 4, 1, 2})
        regra([&] { t.pgItem->CalculaPrecoVenda(modo); });

    // Selected before the item is built, so that the unit is in the panel when criarItemEntrada
    // runs.
    unidadeDoItem(it[uCom], t);

    std::optional<TItensEntrada> item = t.pgItem->criarItemEntrada(t.CbxTipo->currentIndex());
    if (!item)
        throw falha(QStringLiteral("o item foi recusado"));
    if (it.veiculo) {
        // The invoice is read-only here, so a copy of the vehicle receives the store's product
        // code before it joins the item.
        TVeiculo v = *it.veiculo;
        v.setcdProduto(codigo);
        item->setveic(v);
    }
    t.listaItens.append(*item);
    t.pgItem->limpaEditsProdutos();

    // The batches read from the XML, under the own product and this item's row.
    if (t.loteHabilitado())
        for (const LoteNotaImportada& l : it.lotes)
            t.lotes().InserirLoteTemporario(codigo, l.nLote, 1, l.dVal, l.dFab, linha, l.qLote, true);
}

// Closes the transfer once the items are in the list: shows them in the grid, raises the total by
// the surcharge and decides what becomes of the freight.
void fechaTransferencia(TFrmEntradas& t)
{
    t.CarregarItensGrid();
    t.terminouImporta = true;
    t.EdtTotal->setText(dec(importacao::valorEstrito(t.EdtTotal->text(), QStringLiteral("valor total da nota")), 2));
    // Applied after the strict reading, so an unreadable total stops the import first. A total of
    // 1000,00 with a 5 % surcharge becomes 1050,00.
    if (const double acrescimo = t.acrescimoFaturas(); acrescimo > 0)
        t.EdtTotal->setText(dec(importacao::valorNum(t.EdtTotal->text()) * (1 + acrescimo / 100), 2));
    t.pgItem->DesativaEdits();
    xml::TotaisZerarFrete z;
    // Read back from the screen, so the total handed to ZerarFrete already includes the surcharge.
    z.total = importacao::valorNum(t.EdtTotal->text());
    z.produtos = importacao::valorNum(t.EdtTotalProdutos->text());
    z.desconto = importacao::valorNum(t.EdtDesconto->text());
    z.ipi = importacao::valorNum(t.EdtTotalIpi->text());
    z.icmsST = importacao::valorNum(t.EdtIcmsSub->text());
    z.seguro = importacao::valorNum(t.EdtSeguro->text());
    if (xml::ZerarFrete(z)) {
        // The grid was filled earlier by CarregarItensGrid, so the freight must be zeroed in the
        // items and in the cells, or the two would disagree. Grid rows of items start at 1.
        for (TItensEntrada& it : t.listaItens)
            it.setvlFrete(zv::Currency());
        for (int l = 1; l <= t.listaItens.size(); ++l)
            DefineCelulaGrid(t.SgDados, 13, l, QStringLiteral("0,00"));
    } else {
        // The items keep their freight here, and the index taken from the invoice in
        // transfereCabecalho is replaced by 1.
        t.RgFrete->setCurrentIndex(1);
    }
}

// The message comes first and the receipt is cancelled once it has been closed; the inner block
// ends the guard between the two.
void cancelaTransferencia(TFrmEntradas& t, const QString& mensagem)
{
    {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().erro(mensagem);
    }
    t.Cancelar();
}

} // namespace

// Nothing is returned to the caller: success leaves the filled receipt, and failure shows a
// message and cancels it. The screen is enabled first because the transfer works through its
// fields.
void ImportarNfe(TfrmCodFornecedor& form, TFrmEntradas& entrada)
{
    TFrmEntradas& t = entrada;
    t.setEnabled(true);
    // A copy, so the loop does not depend on what happens to the form's data during the transfer.
    const NotaImportada nota = form.nota();
    try {
        t.isImportacaoXML = true;
        t.AtualizaCombProdutos();
        transfereCabecalho(nota, form, t);
        for (int l = 1; l <= nota.itens.size(); ++l) {
            // Grid rows count from 0 and item rows from 1. Selecting the row in progress leaves
            // the failing one marked in the mapping form.
            form.SgProdutos->setCurrentCell(l - 1, 0);
            transfereItem(nota.itens[l - 1], l, t);
        }
        fechaTransferencia(t);
    } catch (const FalhaItem& f) {
        // The three texts go in through a single arg() call, which replaces them in one pass, so a
        // description containing %4 is not taken for a placeholder.
        cancelaTransferencia(t, QStringLiteral("Não foi possível importar o item da linha %1 (%2 - %3): %4.\r\n"
                                               "A entrada foi cancelada; importe o XML novamente.")
                                    .arg(f.linha)
                                    .arg(f.codigo, f.descricao, f.motivo));
    } catch (const std::exception& e) {
        cancelaTransferencia(t, QStringLiteral("Não foi possível importar a nota fiscal: %1\r\nA entrada foi cancelada; importe o XML "
                                               "novamente.")
                                    .arg(QString::fromUtf8(e.what())));
    }
}

} // namespace zv::recebimento
