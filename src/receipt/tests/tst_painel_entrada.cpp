// The receipt screen's item panel over the calculation: the acceptance line typed field by field
// (purchase unit, factor, package price, IPI), an invoice quantity of 0, the factor message, and
// the panel helpers (row back into the panel, clearing, enabling, units, batches, deleting a row,
// the insurance, the price-change record).
#include "domain/produtos/ProdutoAlterado.h"
#include "frame/data/Conexoes.h"
#include "frame/shell/RegistroTelas.h"
#include "products/calculadoras/CalculosEntrada.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/painel/ConversaoCompra.h"
#include "receipt/painel/EntradaCalculoTela.h"
#include "receipt/xml/AuxiliaresXML.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QPushButton>
#include <QTableWidget>

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

class PainelEntrada : public EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('CX', 'CAIXA', 0, 2)"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('Z0', 'C', 0, 0)"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, nrQtdReal, nrQtdContab, "
                           "vlCustoMedio, vlPreco, vlAtacado, vlCompra) VALUES (3, 'AGUA MINERAL', 'S', 'UN', 'Z0', 0, 0, 0, 8, 7, 4)"));
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dsPromocao) VALUES (3, 0, 'N')"));
    }
    void TearDown() override
    {
        defineRatiarConhecimentoFrete({});
        EntradaTelaTeste::TearDown();
    }

    // The header of the acceptance line and product 3 chosen by its name.
    void cabecalhoAceite()
    {
        abre();
        TFrmEntradas& t = *tela;
        t.CbxTipo->setCurrentIndex(0);
        t.EdtCfop->setText(QStringLiteral("1102"));
        t.RgFrete->setCurrentIndex(1);
        t.EdtVlFrete->setText(QStringLiteral("12,00"));
        t.EdtTotalProdutos->setText(QStringLiteral("120,00"));
        t.AtualizaCombProdutos();
        t.pgItem->MontaUnidades();
        t.CbxDescricao->setCurrentIndex(t.CbxDescricao->findText(QStringLiteral("AGUA MINERAL")));
        t.CbxDescricaoChange();
        ASSERT_EQ(t.EdtCdCodigo->text(), QStringLiteral("3"));
        t.CbxUnidadeCompra->setCurrentIndex(t.CbxUnidadeCompra->findText(QStringLiteral("CX")));
    }
    // Invoice quantity, package price and factor typed and left in that order.
    void compra(const QString& qtdNota, const QString& fator, const QString& preco)
    {
        TFrmEntradas& t = *tela;
        t.EdtQtdNota->setText(qtdNota);
        t.pgItem->EdtQtdNotaExit();
        t.EdtPrecoEmbalagem->setText(preco);
        t.pgItem->EdtPrecoEmbalagemExit();
        t.EdtQtdEmbalagem->setText(fator);
        t.pgItem->EdtQtdEmbalagemExit();
    }
};

} // namespace

TEST_F(PainelEntrada, LinhaDeAceiteNaTela)
{
    cabecalhoAceite();
    TFrmEntradas& t = *tela;
    EXPECT_EQ(t.CbxUnidade->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(t.EdtPrecoOld->text(), QStringLiteral("8,000"));
    compra(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("60,00"));
    EXPECT_EQ(t.EdtQtdNota->text(), QStringLiteral("2,0000"));
    EXPECT_EQ(t.EdtQtd->text(), QStringLiteral("24,00"));
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("5,00000"));
    EXPECT_EQ(t.EdtPCompra->text(), QStringLiteral("5,00000"));
    EXPECT_EQ(t.EdtFrete->text(), QStringLiteral("12,0000")); // the line's share of the invoice freight

    t.EdtAliquotaIpi->setText(QStringLiteral("5,00"));
    t.pgItem->CalculaPrecoVenda(0);
    EXPECT_EQ(t.LblIpi->text(), QStringLiteral("0,25"));
    EXPECT_EQ(t.LblAquisicao->text(), QStringLiteral("5,750"));
    EXPECT_EQ(t.lblCustoFinal->text(), QStringLiteral("5,75"));
    EXPECT_EQ(t.lblCustoFinal_A->text(), QStringLiteral("5,75"));
    EXPECT_EQ(t.LblPrecoSugerido->text(), QStringLiteral("5,75"));
    EXPECT_EQ(t.LblPrecoSugerido_A->text(), QStringLiteral("5,75"));
    EXPECT_EQ(t.EdtMargem->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.EdtMargem_A->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.EdtIpi->text(), QStringLiteral("6,00"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();

    // With an MVA of 40 % and an ST rate of 18 %: ((5,00 + 0,25 + 0,50) × 1,4) × 18 % = 1,45.
    t.EdtIcmsSub_Prod->setText(QStringLiteral("40,00"));
    t.pgItem->vAliquotaMVA = 18;
    t.pgItem->CalculaPrecoVenda(0);
    EXPECT_EQ(t.LblIcmsSub->text(), QStringLiteral("1,45"));
    EXPECT_EQ(t.LblAquisicao->text(), QStringLiteral("7,200"));

    // A picture of the panel for a person to look at, when asked for.
    const QString pasta = qEnvironmentVariable("ZV_FOTOS");
    if (!pasta.isEmpty()) {
        t.resize(1500, 950);
        t.show();
        t.grab().save(QDir(pasta).filePath(QStringLiteral("painel_entrada.png")));
    }
}

// Without an invoice quantity the stock quantity is 0 and the freight's unit share is 0: no
// division by zero anywhere, no message.
// The freight mode switched away from "Destinatário FOB" with no invoice freight takes the item
// being typed off its freight too, so the line is confirmed as the header now reads.
TEST_F(PainelEntrada, FreteSemFobZeraOFreteDoPainel)
{
    defineRatiarConhecimentoFrete(&xml::ratiarConhecimentoFrete);
    cabecalhoAceite();
    TFrmEntradas& t = *tela;
    t.EdtVlFrete->setText(QStringLiteral("0,00"));
    t.EdtVlFreteCon->setText(QStringLiteral("12,00"));
    compra(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("60,00"));
    ASSERT_EQ(t.EdtFrete->text(), QStringLiteral("12,0000"));
    t.RgFrete->setFocus();
    zv::teste::tecla(t.RgFrete, Qt::Key_Down);
    zv::teste::tecla(t.RgFrete, Qt::Key_Down);
    ASSERT_EQ(t.RgFrete->currentText(), QStringLiteral("Sem Frete"));
    EXPECT_EQ(t.EdtFrete->text(), QStringLiteral("0,00"));
}

TEST_F(PainelEntrada, QuantidadeDaNotaZero)
{
    cabecalhoAceite();
    TFrmEntradas& t = *tela;
    compra(QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("60,00"));
    EXPECT_EQ(t.EdtQtd->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.EdtPCompra->text(), QStringLiteral("5,00000"));
    EXPECT_EQ(t.EdtFrete->text(), QStringLiteral("0,0000"));
    t.EdtFrete->setText(QStringLiteral("12,0000"));
    t.pgItem->CalculaPrecoVenda(3);
    t.pgItem->CalculaPrecoVenda(4);
    EXPECT_EQ(t.LblIcmsFrete->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.LblAquisicao->text(), QStringLiteral("5,000"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();

    // A products total of 0: no freight share, no error.
    t.EdtTotalProdutos->setText(QStringLiteral("0,00"));
    compra(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("60,00"));
    EXPECT_EQ(t.EdtQtd->text(), QStringLiteral("24,00"));
    EXPECT_EQ(t.EdtFrete->text(), QStringLiteral("0,0000"));

    // A factor of 0 is refused and the factor takes the focus again.
    compra(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("60,00"));
    EXPECT_EQ(mensagens().ultimo(), mensagemFatorInvalido());
    EXPECT_EQ(t.EdtQtd->text(), QStringLiteral("24,00"));
}

TEST_F(PainelEntrada, LinhaDaGradeVoltaAoPainelNaNotaXml)
{
    abre();
    TFrmEntradas& t = *tela;
    item(1, QStringLiteral("3,00"), QStringLiteral("4,00"));
    t.isImportacaoXML = true;
    // Column 31 holds the invoice quantity: without it the row buys in the sale unit, factor 1.
    t.SgDados->item(0, 31)->setText(QString());
    t.SgDados->item(0, 63)->setText(QStringLiteral("40,00"));
    t.SgDados->setCurrentCell(0, 1);
    t.SgDadosClick();
    EXPECT_EQ(t.Linha, 1);
    EXPECT_EQ(t.EdtCdCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t.EdtQtd->text(), QStringLiteral("3,0000"));
    EXPECT_EQ(t.EdtPCompra->text(), QStringLiteral("4,0000"));
    EXPECT_EQ(t.EdtQtdNota->text(), t.EdtQtd->text());
    EXPECT_EQ(t.EdtPrecoEmbalagem->text(), t.EdtPCompra->text());
    EXPECT_EQ(t.EdtQtdEmbalagem->text(), QStringLiteral("1,000000"));
    EXPECT_EQ(t.edtMVAXML->text(), QStringLiteral("40,00"));
    EXPECT_EQ(t.EdtPrecoOld->text(), QStringLiteral("10,000"));
    EXPECT_EQ(t.EdtReducaoIcms->text(), QStringLiteral("0,00"));

    // A row without a product shows an empty panel.
    t.SgDados->setRowCount(2);
    t.SgDados->setCurrentCell(1, 0);
    t.SgDadosClick();
    EXPECT_TRUE(t.EdtCdCodigo->text().isEmpty());
    EXPECT_EQ(t.EdtFrete->text(), QStringLiteral("0,0000"));
    EXPECT_EQ(t.EdtPrecoOld_A->text(), QStringLiteral("0,000"));
    EXPECT_EQ(t.EdtPCompra->text(), QStringLiteral("0,00"));
}

// The ST fields of the panel: MVA in `EdtIcmsSub_Prod`, base `EdtBCST`, rate `EdtAliquotaST`, value
// `EdtValorICMSST`; each reaches its own field of the item, its grid column and comes back to the
// same field when the row is loaded into the panel.
TEST_F(PainelEntrada, CamposDeSTDoItem)
{
    sql(QStringLiteral("UPDATE Produto SET MVASTRET = 40 WHERE cdProduto = 1"));
    abre();
    TFrmEntradas& t = *tela;
    const auto rotulo = [&](const char* campo) {
        const QLabel* l = t.findChild<QLabel*>(QStringLiteral("Lbl") + QLatin1String(campo));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(rotulo("EdtIcmsSub_Prod"), QStringLiteral("MVA ST %"));
    EXPECT_EQ(rotulo("EdtBCST"), QStringLiteral("BC ST"));
    EXPECT_EQ(rotulo("EdtAliquotaST"), QStringLiteral("Aliq. ST %"));
    EXPECT_EQ(rotulo("EdtValorICMSST"), QStringLiteral("Valor ST"));

    t.EdtIcmsSub_Prod->setText(QStringLiteral("40,00"));
    t.EdtBCST->setText(QStringLiteral("100,00"));
    t.EdtAliquotaST->setText(QStringLiteral("18,00"));
    t.EdtAliquotaIcms->setText(QStringLiteral("12,00"));
    ASSERT_EQ(item(1, QStringLiteral("3,00"), QStringLiteral("4,00")), 1);
    ASSERT_EQ(t.listaItens.size(), 1);
    const TItensEntrada& it = t.listaItens.back();
    EXPECT_EQ(it.percMVAST(), zv::Currency::deInteiro(40));
    EXPECT_EQ(it.bcICMSST(), zv::Currency::deInteiro(100));
    EXPECT_DOUBLE_EQ(it.aliqICMSST(), 18);
    // Typed: the rate over the ST base less the item's ICMS (12 % of 12,00).
    EXPECT_NEAR(it.vlICMSST(), 18 - 1.44, 1e-9);
    EXPECT_EQ(t.SgDados->item(0, 17)->text(), QStringLiteral("40,00"));
    EXPECT_EQ(t.SgDados->item(0, 46)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t.SgDados->item(0, 47)->text(), QStringLiteral("18,00"));
    EXPECT_EQ(t.SgDados->item(0, 48)->text(), QStringLiteral("16,56"));

    // The row back into the panel (XML receipt): each value in its own field; the MVA is the product's.
    t.pgItem->limpaEditsProdutos();
    t.isImportacaoXML = true;
    t.SgDados->setCurrentCell(0, 1);
    t.SgDadosClick();
    EXPECT_EQ(t.EdtIcmsSub_Prod->text(), QStringLiteral("40,00"));
    EXPECT_EQ(t.EdtBCST->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t.EdtAliquotaST->text(), QStringLiteral("18,00"));
    EXPECT_EQ(t.EdtValorICMSST->text(), QStringLiteral("16,56"));

    // An XML item keeps the ST value the invoice states.
    t.EdtValorICMSST->setText(QStringLiteral("20,00"));
    const std::optional<TItensEntrada> xml = t.pgItem->criarItemEntrada(0);
    ASSERT_TRUE(xml.has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_DOUBLE_EQ(xml->vlICMSST(), 20);
    EXPECT_DOUBLE_EQ(xml->aliqICMSST(), 18);
    EXPECT_EQ(xml->percMVAST(), zv::Currency::deInteiro(40));

    // Leaving the IPI CST writes the ST rate with 2 decimals, the MVA is left as typed.
    t.EdtAliquotaST->setText(QStringLiteral("7"));
    t.EdtIcmsSub_Prod->setText(QStringLiteral("35"));
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(t.EdtCSTIPI, &saida);
    EXPECT_EQ(t.EdtAliquotaST->text(), QStringLiteral("7,00"));
    EXPECT_EQ(t.EdtIcmsSub_Prod->text(), QStringLiteral("35"));

    // An order (kind 1) closes the MVA, the ST rate and the ST base; clearing zeroes them all.
    t.cabecalhoEntrada->HabilitaCamposTipo(1);
    for (QLineEdit* e : {t.EdtIcmsSub_Prod, t.EdtAliquotaST, t.EdtBCST})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    t.pgItem->limpaEditsProdutos();
    for (QLineEdit* e : {t.EdtIcmsSub_Prod, t.EdtAliquotaST, t.EdtBCST, t.EdtValorICMSST, t.EdtRedBCST})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
}

TEST_F(PainelEntrada, LimpaDesativaEAtiva)
{
    abre();
    TFrmEntradas& t = *tela;
    t.LblIpi->setText(QStringLiteral("1,23"));
    t.EdtFrete->setText(QStringLiteral("5"));
    t.EdtCST->setText(QStringLiteral("000"));
    t.pgItem->DesativaEdits();
    for (QWidget* w : {static_cast<QWidget*>(t.EdtQtdNota), static_cast<QWidget*>(t.EdtTotalProdutos),
                       static_cast<QWidget*>(t.CbxNome), static_cast<QWidget*>(t.CbLote), static_cast<QWidget*>(t.CbxDescricao),
                       static_cast<QWidget*>(t.EdtBCIcmsProduto), static_cast<QWidget*>(t.EdtAliquotaST),
                       static_cast<QWidget*>(t.EdtBCST)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(t.LblIpi->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.EdtFrete->text(), QStringLiteral("0,0000"));
    EXPECT_TRUE(t.EdtCST->text().isEmpty());
    EXPECT_FALSE(t.cbxCST_PIS_COFINS->isEnabled());
    t.pgItem->AtivaEdits();
    EXPECT_TRUE(t.EdtQtdNota->isEnabled());
    EXPECT_TRUE(t.EdtMarkup->isEnabled());
    EXPECT_FALSE(t.CbLote->isEnabled()); // left as the transfer set it
}

TEST_F(PainelEntrada, UnidadesELotes)
{
    sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd) VALUES (1, 'L2', 5), (1, 'L1', 3), (2, 'X9', 1)"));
    abre();
    TFrmEntradas& t = *tela;
    t.pgItem->MontaUnidades();
    EXPECT_GE(t.CbxUnidadeCompra->findText(QStringLiteral("CX")), 0);
    EXPECT_GE(t.CbxUnidadeCompra->findText(QStringLiteral("UN")), 0);
    EXPECT_EQ(t.CbxUnidade->count(), t.CbxUnidadeCompra->count());
    EXPECT_EQ(t.CbxUnidadeCompra->currentIndex(), -1);
    t.EdtCdCodigo->setText(QStringLiteral("1"));
    t.pgItem->LocalizaLote();
    ASSERT_EQ(t.CbLote->count(), 2);
    EXPECT_EQ(t.CbLote->itemText(0), QStringLiteral("L1"));

    t.EdtCdCodigo->clear();
    t.pgItem->BtnIteLoteClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Para vincular um lote você deverá selecionar um produto!"));
    t.EdtCdCodigo->setText(QStringLiteral("1"));
    // Without the batch registry (a menu test may have registered the program's screens).
    registraTela(QStringLiteral("TFrmcdLote"), {});
    t.pgItem->BtnIteLoteClick();
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("não disponível")));
    EXPECT_TRUE(t.isEnabled());
}

TEST_F(PainelEntrada, ExcluiLinhaDaGrade)
{
    abre();
    TFrmEntradas& t = *tela;
    item(1, QStringLiteral("2"), QStringLiteral("5,00"));
    item(2, QStringLiteral("1"), QStringLiteral("3,00"));
    EXPECT_EQ(t.LblTroco->text(), QStringLiteral("13,00"));
    EXPECT_FALSE(t.pgItem->HaDescontoItem());
    t.SgDados->item(1, 16)->setText(QStringLiteral("2,0000"));
    EXPECT_TRUE(t.pgItem->HaDescontoItem());

    // "No" keeps the row.
    mensagens().responde({false});
    t.SgDados->setCurrentCell(0, 0);
    t.SgDadosDblClick();
    EXPECT_EQ(t.listaItens.size(), 2);

    // A new row leaves the grid and the list.
    t.SgDadosDblClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja excluir esta linha?"));
    ASSERT_EQ(t.listaItens.size(), 1);
    EXPECT_EQ(t.SgDados->item(0, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(t.LblTroco->text(), QStringLiteral("3,00"));
    EXPECT_EQ(t.Lblitens->text(), QStringLiteral("1"));

    // A stored row of a customer return stays as a deleted row; its total comes off once.
    t.CbxTipo->setCurrentIndex(2);
    t.SgDados->item(0, 21)->setText(QStringLiteral("Salvo"));
    t.EdtTotal->setText(QStringLiteral("10,00"));
    t.SgDados->setCurrentCell(0, 0);
    t.SgDadosDblClick();
    EXPECT_EQ(t.SgDados->item(0, 1)->text(), QStringLiteral("ITEM EXCLUIDO"));
    EXPECT_EQ(t.listaItens.at(0).produto()->descricao(), QStringLiteral("ITEM EXCLUIDO"));
    EXPECT_EQ(t.EdtTotal->text(), QStringLiteral("7,00"));
    t.SgDadosDblClick();
    EXPECT_EQ(t.EdtTotal->text(), QStringLiteral("7,00"));

    // A receipt from an XML deletes nothing.
    t.isImportacaoXML = true;
    mensagens().limpa();
    t.SgDadosDblClick();
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// Deleting a new row above an item with batches: the items below move up one row and their batches
// with them, so "Exibir lotes" and the save find each item's batches under its new row.
TEST_F(PainelEntrada, ExcluirLinhaLevaOsLotesDasLinhasAbaixo)
{
    EstadoLogin().habilitaLoteValidade = true;
    abre();
    TFrmEntradas& t = *tela;
    item(1, QStringLiteral("2"), QStringLiteral("5,00"));
    item(2, QStringLiteral("1"), QStringLiteral("3,00"));
    item(1, QStringLiteral("4"), QStringLiteral("2,00"));
    t.lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("A1"), 1, QDate(2027, 1, 1), {}, 1, 2, false);
    t.lotes().InserirLoteTemporario(QStringLiteral("2"), QStringLiteral("B2"), 1, QDate(2027, 1, 1), {}, 2, 1, false);
    t.lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("C3"), 1, QDate(2027, 1, 1), {}, 3, 4, false);
    mensagens().responde({true});
    t.SgDados->setCurrentCell(0, 0);
    t.SgDadosDblClick();
    ASSERT_EQ(t.listaItens.size(), 2);
    QStringList lotes;
    for (const auto& l : t.lotes().lotes())
        lotes << QStringLiteral("%1/%2/%3").arg(l.cdProduto, l.nrLote).arg(l.cdIteLcto);
    lotes.sort();
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("1/C3/2"), QStringLiteral("2/B2/1")}));
}

// Deleting a new row rewrites the grid from the list: the items' total is that of the items left
// (net of their discounts), and the panel is cleared of what was typed into it.
TEST_F(PainelEntrada, ExcluirLinhaNovaRefazTotalELimpaOPainel)
{
    abre();
    TFrmEntradas& t = *tela;
    t.EdtDesc_Item->setText(QStringLiteral("10,000"));
    item(1, QStringLiteral("2"), QStringLiteral("100,00"));
    t.EdtDesc_Item->setText(QStringLiteral("0,000"));
    item(2, QStringLiteral("1"), QStringLiteral("3,00"));
    t.CarregarItensGrid();
    ASSERT_EQ(t.LblTroco->text(), QStringLiteral("183,00"));
    t.EdtCodigo->setText(QStringLiteral("2"));
    t.EdtQtd->setText(QStringLiteral("7"));
    mensagens().responde({true});
    t.SgDados->setCurrentCell(0, 0);
    t.SgDadosDblClick();
    ASSERT_EQ(t.listaItens.size(), 1);
    EXPECT_EQ(t.LblTroco->text(), QStringLiteral("3,00"));
    EXPECT_TRUE(t.EdtCodigo->text().isEmpty());
    EXPECT_NE(t.EdtQtd->text(), QStringLiteral("7"));
}

TEST_F(PainelEntrada, SeguroDosItens)
{
    abre();
    TFrmEntradas& t = *tela;
    t.EdtSeguro->setText(QStringLiteral("50"));
    t.pgItem->EdtSeguroExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Informe o valor total dos produtos antes de informar o valor do seguro."));
    EXPECT_EQ(t.EdtSeguro->text(), QStringLiteral("0,00"));

    item(1, QStringLiteral("1"), QStringLiteral("20,00"));
    t.EdtTotalProdutos->setText(QStringLiteral("1000,00"));
    t.EdtSeguro->setText(QStringLiteral("50"));
    t.pgItem->EdtSeguroExit();
    EXPECT_EQ(t.EdtSeguro->text(), QStringLiteral("50,00"));
    EXPECT_EQ(t.listaItens.at(0).vlSeguro(), zv::Currency::paraQuatroCasas(1));
    EXPECT_EQ(t.SgDados->item(0, 55)->text(), QStringLiteral("1,00"));
}

// A new price within a cent of the registry's counts as unchanged.
TEST_F(PainelEntrada, RegistroDeAlteracaoDePreco)
{
    abre();
    TFrmEntradas& t = *tela;
    item(1, QStringLiteral("1"), QStringLiteral("6,00"));
    t.SgDados->item(0, 4)->setText(QStringLiteral("10,005"));
    t.SgDados->item(0, 18)->setText(QStringLiteral("9,50"));
    TProdutoAlterado alterado(ConexaoAtual());
    t.pgItem->preencherProdutoAlterado(1, alterado);
    EXPECT_EQ(alterado.cdProduto(), 1);
    EXPECT_EQ(alterado.cdPessoa(), 5);
    EXPECT_EQ(alterado.precoVarejoNovo(), alterado.precoVarejoAntigo());
    EXPECT_EQ(alterado.precoAtacadoAntigo(), zv::Currency::paraQuatroCasas(9));
    EXPECT_EQ(alterado.precoAtacadoNovo(), zv::Currency::paraQuatroCasas(9.5));
    EXPECT_EQ(alterado.precoCompraNovo(), zv::Currency::paraQuatroCasas(6));
    EXPECT_TRUE(alterado.dataAlteracaoVarejo().isValid());
}

// Leaving the retail price: the refusals in their order, the two warnings, then the margin the
// typed price gives and the wholesale exit that confirms the item.
TEST_F(PainelEntrada, SaidaDoPrecoDeVarejo)
{
    cabecalhoAceite();
    TFrmEntradas& t = *tela;
    int confirmacoes = 0;
    t.pgItem->EdtPVenda_AExitGancho = [&] { ++confirmacoes; };
    compra(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("60,00"));
    t.EdtAliquotaIpi->setText(QStringLiteral("5,00"));
    t.pgItem->CalculaPrecoVenda(0);

    struct Caso {
        const char *qtd, *compra, *venda;
        bool semPessoa;
        QString mensagem;
    };
    const Caso recusas[] = {
        {"24,00", "5,00000", "12", true, QStringLiteral("Selecione um destinatário / remetente!")},
        {"0,00", "5,00000", "12", false, QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!")},
        {"24,00", "0", "12", false, QStringLiteral("Digite um valor maior que 0 (zero) para o preço de compra!")},
        {"24,00", "5,00000", "", false, QStringLiteral("Digite um valor válido para o preço de venda de varejo!")},
    };
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const int pessoa = t.CbxCdNome->currentIndex();
        if (c.semPessoa)
            t.CbxCdNome->setCurrentIndex(-1);
        t.EdtQtd->setText(QString::fromLatin1(c.qtd));
        t.EdtPCompra->setText(QString::fromLatin1(c.compra));
        t.EdtPVenda->setText(QString::fromLatin1(c.venda));
        mensagens().limpa();
        t.pgItem->EdtPVendaExit();
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        t.CbxCdNome->setCurrentIndex(pessoa);
    }
    EXPECT_EQ(confirmacoes, 0);

    t.EdtQtd->setText(QStringLiteral("24,00"));
    t.EdtPCompra->setText(QStringLiteral("5,00000"));
    t.EdtPVenda->setText(QStringLiteral("3"));
    mensagens().limpa();
    t.pgItem->EdtPVendaExit();
    EXPECT_EQ(t.EdtPVenda->text(), QStringLiteral("3,000"));
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("O novo preço de venda do varejo é menor que o preço atual do cadastro!"),
                           QStringLiteral("O preço de venda do varejo é R$ 3,00, ou seja, é menor que o custo de aquisição do produto "
                                          "que é de R$ 5,75")}));
    EXPECT_EQ(confirmacoes, 0);

    t.EdtPVenda->setText(QStringLiteral("12"));
    mensagens().limpa();
    t.pgItem->EdtPVendaExit();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(t.EdtMargem->text(), QStringLiteral("108,70"));
    EXPECT_EQ(t.LblPrecoSugerido->text(), QStringLiteral("12,00"));
    EXPECT_EQ(confirmacoes, 1);
}

// The calculators of the product registry read and write the panel through the screen's line.
TEST_F(PainelEntrada, LinhaDosCalculadores)
{
    abre();
    TFrmEntradas& t = *tela;
    EntradaCalculoTela linha(t);
    using zv::cadprodutos::CampoEntrada;
    linha.defineTexto(CampoEntrada::EdtPCompra, QStringLiteral("5,0000"));
    linha.defineTexto(CampoEntrada::LblCustoFinal, QStringLiteral("7,00"));
    linha.defineTexto(CampoEntrada::LblMargem, QStringLiteral("1,40"));
    EXPECT_EQ(t.EdtPCompra->text(), QStringLiteral("5,0000"));
    EXPECT_EQ(t.lblCustoFinal->text(), QStringLiteral("7,00"));
    EXPECT_DOUBLE_EQ(t.pgItem->trabalho.margem, 1.40);
    EXPECT_EQ(linha.texto(CampoEntrada::LblMargem), QStringLiteral("1,40"));
    EXPECT_EQ(linha.ufFornecedor(), QStringLiteral("SP"));
    EXPECT_EQ(linha.tipoEntrada(), 0);

    // The unit-price calculator's answer lands in the panel.
    zv::cadprodutos::CalculoUnidade u;
    u.EdtQtd = QStringLiteral("2");
    u.EdtEmbalagem = QStringLiteral("12");
    u.EdtPrecoEmb = QStringLiteral("60");
    u.confirma(linha);
    EXPECT_EQ(t.EdtPCompra->text(), QStringLiteral("5,0000"));
    EXPECT_EQ(t.EdtQtd->text(), QStringLiteral("24,0000"));
}
