// The goods-receipt screen's item rows: the grid row an item fills, appending it, and the grid's
// quantities and negative margins for the checks of the saves.
#include "receipt/tela/MoEntrada.h"

#include "domain/produtos/NEGProduto.h"
#include "frame/forms/FuncoesGrade.h"
#include "receipt/entrada/CamposEntrada.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace zv::recebimento;

// The index is the grid column, and the checks of both saves read the cells back by these numbers,
// so the order is a contract. Columns 35 and 53 are left empty. The item must have a product,
// since the pointer is followed without a test.
QStringList TFrmEntradas::CelulasItem(const TItensEntrada& it) const
{
    const TDOMProduto& p = *it.produto();
    // Four decimals or two, chosen per column; a value read back from its cell carries no more
    // than that.
    const auto n4 = [](double v) { return textoNumero(v, 4); };
    const auto n2 = [](double v) { return textoNumero(v, 2); };
    QStringList c(65);
    c[0] = QString::number(p.cdProduto());
    c[1] = p.descricao();
    c[2] = n4(it.qtd());
    c[3] = n4(it.vlUnitarioBruto().paraDouble());
    c[4] = n4(it.vlVarejo().paraDouble());
    c[5] = n4(it.vlProduto().paraDouble());
    c[6] = n2(it.aliqICMS().paraDouble());
    c[7] = n2(it.vlIPI().paraDouble());
    c[8] = n2(it.bcICMS().paraDouble());
    c[9] = n2(it.aliqIPI());
    c[10] = p.cst();
    c[11] = n4(it.vlDescontoICMS().paraDouble());
    c[12] = n4(it.vlUnitario().paraDouble());
    c[13] = n4(it.vlFrete().paraDouble());
    c[14] = n2(it.margemVarejo());
    c[15] = it.cfop();
    c[16] = n4(it.percDesconto());
    c[17] = n2(it.percMVAST().paraDouble());
    c[18] = n4(it.vlAtacado().paraDouble());
    c[19] = n2(it.margemAtacado());
    c[20] = it.codigoBusca();
    c[21] = it.flag();
    c[22] = n2(it.markupV());
    c[23] = n2(it.markupA());
    c[24] = n2(it.vlCustoFinalA().paraDouble());
    c[25] = n2(it.vlCustoFinalV().paraDouble());
    c[26] = n2(it.vlCustoAquisicao().paraDouble());
    c[27] = it.nrLote();
    c[28] = n4(p.nrQtdReal());
    c[29] = n4(p.nrQtdContab());
    c[30] = it.und();
    c[31] = n4(it.qtd_Compra());
    c[32] = it.und_Compra();
    c[33] = n2(it.fatorConversao());
    c[34] = n4(it.vlUnitarioCompra().paraDouble());
    c[36] = n2(it.percRedICMS().paraDouble());
    c[37] = it.cst_Csosn();
    c[38] = it.cstPIS();
    c[39] = n2(it.vlPIS().paraDouble());
    c[40] = n2(it.aliqPIS());
    c[41] = it.cstCofins();
    c[42] = n2(it.vlCofins().paraDouble());
    c[43] = n2(it.aliqCofins());
    c[44] = it.nrLote().isEmpty() ? QString() : DtValidadeLote->date().toString(QStringLiteral("dd/MM/yyyy"));
    // Both batch dates come from the panel's date boxes, not from the item, so a row with a batch
    // must be built while the panel still shows that batch's dates.
    c[45] = it.nrLote().isEmpty() ? QString() : DtFabricacaoLote->date().toString(QStringLiteral("dd/MM/yyyy"));
    c[46] = n2(it.bcICMSST().paraDouble());
    c[47] = n2(it.aliqICMSST());
    c[48] = n2(it.vlICMSST());
    c[49] = it.cstIPI();
    c[50] = n2(it.bcIPI().paraDouble());
    c[51] = n2(it.percRedICMSST());
    c[52] = n4(it.vlDespesasAcc().paraDouble());
    c[54] = it.codigoFCI();
    c[55] = n2(it.vlSeguro().paraDouble());
    c[56] = it.cEAN();
    c[57] = it.cEANTrib();
    c[58] = n2(it.vlICMSDeson());
    c[59] = n2(it.vlFCP());
    c[60] = n2(it.vlFCPST());
    c[61] = n2(it.vlFCPSTRet());
    c[62] = p.codANP();
    c[63] = n2(it.pMVAXML().paraDouble());
    c[64] = n2(it.vlICMS().paraDouble());
    return c;
}

// Adds the item to the grid, to listaItens and, if it has a batch, to m_lotes. The batch takes the
// purchase quantity and the conversion factor: 5 boxes of 12 go in as quantity 5, factor 12.
// Without a purchase quantity qtd() is used, and without a factor 1.
int TFrmEntradas::AcrescentaItemEntrada(const TItensEntrada& it)
{
    const QStringList c = CelulasItem(it);
    const int linha = AcrescentaItem(c);
    // Appended in step with the grid row, because haLucroNegativo finds the item of row l at
    // position l - 1.
    listaItens.append(it);
    // A batch typed in the panel waits with the receipt's other batches.
    if (loteHabilitado() && !it.nrLote().isEmpty())
        m_lotes.InserirLoteTemporario(c[0], it.nrLote(), it.fatorConversao() > 0 ? it.fatorConversao() : 1, DtValidadeLote->date(),
                                      DtFabricacaoLote->date(), linha, it.qtd_Compra() > 0 ? it.qtd_Compra() : it.qtd(), false);
    // Typed total and item count.
    double soma = 0;
    // Counted again from the whole grid, so deleted rows drop out: rows of 100,00, a deleted 50,00
    // and 30,00 give a total of 130,00 and 2 items.
    int itens = 0;
    for (int r = 1; r < LinhasGrid(SgDados); ++r) {
        if (celula(SgDados, r, 0).isEmpty())
            break;
        if (celula(SgDados, r, 1) == QLatin1String("ITEM EXCLUIDO"))
            continue;
        soma += numeroDe(celula(SgDados, r, 5));
        ++itens;
    }
    // More than a display: verificaModeloTela reads this text back as the items' total of an
    // import.
    LblTroco->setText(zv::formataNumero(soma, 2));
    Lblitens->setText(QString::number(itens));
    return linha;
}

// Adds up by product code, since a product may stand in several rows: two rows of product 15 with
// 2 and 3 give one entry of 5. A product whose rows are all deleted has no entry.
std::map<QString, double> TFrmEntradas::quantidadesGrade() const
{
    std::map<QString, double> r;
    for (int l = 1; l < LinhasGrid(SgDados); ++l) {
        const QString cd = celula(SgDados, l, 0);
        if (cd.isEmpty())
            break;
        if (celula(SgDados, l, 1) != QLatin1String("ITEM EXCLUIDO"))
            r[cd] += numeroDe(celula(SgDados, l, 2));
    }
    return r;
}

// Stops at the first row it refuses, so a second one shows up only on the next attempt. Kinds
// without a margin check, or a setup that accepts losses, return false at once.
bool TFrmEntradas::haLucroNegativo()
{
    if (!ConfereMargemDoTipo(CbxTipo->currentIndex()) || AceitaLucroNegativo())
        return false;
    for (int l = 1; l < LinhasGrid(SgDados); ++l) {
        const QString cd = celula(SgDados, l, 0);
        if (cd.isEmpty())
            break;
        if (l - 1 >= listaItens.size())
            continue;
        // Both margins from the line's prices and final costs as they stand now, not the margins
        // the panel last showed.
        const TItensEntrada& it = listaItens.at(l - 1);
        // A margin of exactly zero passes. The wholesale margin counts only while its price box is
        // visible.
        const bool negativo = MargemDaLinha(it.vlVarejo(), it.vlCustoFinalV(), it.margemVarejo()) < 0
                              || (MargemDaLinha(it.vlAtacado(), it.vlCustoFinalA(), it.margemAtacado()) < 0 && EdtPVenda_A->isVisible());
        if (!negativo)
            continue;
        // Item type "07" may be below cost. The null test only guards the call; a line without a
        // product is not exempt.
        const auto& p = it.produto();
        if (p && p->dsTIPO_ITEM() == QLatin1String("07"))
            continue;
        // The refused row becomes the current one and goes into the item panel, as a click on it does.
        SgDados->setCurrentCell(l - 1, 0);
        // Row l counts the titles as row 0, while QTableWidget does not, hence the l - 1 in the
        // call above. The cell must be current before this handler runs.
        SgDadosClick();
        return true;
    }
    return false;
}
