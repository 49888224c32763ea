// One item typed end to end on the goods-receipt screen: a package bought by the dozen with the
// invoice's freight paid by the receiver, its IPI, costs and prices; and the same item against an
// invoice quantity of 0, which must neither divide by zero nor take a conversion factor.
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/painel/ItemEntradaTela.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

// Regime "N"; product 7 without other taxes, fixed cost, sale ICMS or sale IPI, whose NCM has no
// fiscal classification; a purchase invoice with CFOP 1102, freight "Destinatário FOB" of 12,00 on
// products of 120,00.
class ItemEntradaAceite : public EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('Z0', 'C', 0)"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, dsMercosul, vlPreco, vlAtacado, "
                           "vlCompra, nrOutrosImpostos, nrCustoFixo) VALUES (7, 'PARAFUSO', 'S', 'UN', 'Z0', '73181500', 8, 7, 4, 0, 0)"));
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dsPromocao) VALUES (7, 0, 'N')"));
        abre(10);
        tela->EdtCfop->setText(QStringLiteral("1102"));
        tela->RgFrete->setCurrentIndex(1);
        tela->EdtVlFrete->setText(QStringLiteral("12,00"));
        tela->EdtTotalProdutos->setText(QStringLiteral("120,00"));
        tela->EdtCodigo->setText(QStringLiteral("7"));
        zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
        ASSERT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("7"));
    }
    // The purchase unit: invoice quantity, package price, then the factor, each left in turn.
    void compra(const QString& qtdNota, const QString& preco, const QString& fator)
    {
        if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        tela->EdtQtdNota->setText(qtdNota);
        tela->pgItem->EdtQtdNotaExit();
        tela->EdtPrecoEmbalagem->setText(preco);
        tela->pgItem->EdtPrecoEmbalagemExit();
        tela->EdtQtdEmbalagem->setText(fator);
        tela->pgItem->EdtQtdEmbalagemExit();
    }
    double rotulo(const char* nome) { return numeroDe(zv::teste::acha<QLabel>(tela.get(), QString::fromLatin1(nome))->text()); }
    // Leaves `de` for `para` as the keyboard does (the window active).
    void sai(QWidget* de, QWidget* para)
    {
        tela->show();
        QApplication::setActiveWindow(tela.get());
        de->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        para->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
    }
};

} // namespace

TEST_F(ItemEntradaAceite, PacoteComFreteDoDestinatarioEIpi)
{
    compra(QStringLiteral("2"), QStringLiteral("60,00"), QStringLiteral("12"));
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("24,00"));
    EXPECT_EQ(tela->EdtPCompra->text(), QStringLiteral("5,00000"));
    // The line's freight: 12,00 / 120,00 of the line's 120,00, not a unit's share.
    EXPECT_EQ(tela->EdtFrete->text(), QStringLiteral("12,0000"));

    // Leaving the IPI rate at 5,00.
    tela->EdtAliquotaIpi->setText(QStringLiteral("5,00"));
    sai(tela->EdtAliquotaIpi, tela->EdtFrete);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tela->EdtCSTIPI->text(), QStringLiteral("49"));
    EXPECT_EQ(tela->LblIpi->text(), QStringLiteral("0,25"));
    EXPECT_EQ(tela->LblAquisicao->text(), QStringLiteral("5,750")); // P + IPI + F
    EXPECT_DOUBLE_EQ(numeroDe(tela->lblCustoFinal->text()), 5.75);
    EXPECT_DOUBLE_EQ(numeroDe(tela->lblCustoFinal_A->text()), 5.75);
    EXPECT_DOUBLE_EQ(rotulo("LblPrecoSugerido"), 5.75);
    EXPECT_DOUBLE_EQ(rotulo("LblPrecoSugerido_A"), 5.75);
    EXPECT_EQ(tela->EdtMargem->text(), QStringLiteral("0,00"));
    EXPECT_EQ(tela->EdtMargem_A->text(), QStringLiteral("0,00"));
    EXPECT_EQ(tela->EdtIpi->text(), QStringLiteral("6,00"));
    zv::teste::foto(tela.get(), QStringLiteral("entrada_item_painel.png"));

    // Confirmed on the wholesale price, the item reaches the grid with the line's freight.
    tela->EdtPVenda_A->setText(QStringLiteral("7,000"));
    tela->itemEntrada->EdtPVenda_AExit();
    ASSERT_EQ(tela->listaItens.size(), 1) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(celula(tela->SgDados, 1, 0), QStringLiteral("7"));
    EXPECT_EQ(celula(tela->SgDados, 1, 2), QStringLiteral("24,0000"));
    EXPECT_EQ(celula(tela->SgDados, 1, 13), QStringLiteral("12,0000"));
    EXPECT_EQ(celula(tela->SgDados, 1, 49), QStringLiteral("49"));
    zv::teste::foto(tela.get(), QStringLiteral("entrada_item_grade.png"));
}

TEST_F(ItemEntradaAceite, QuantidadeDaNotaZeroNaoDivide)
{
    compra(QStringLiteral("0"), QStringLiteral("60,00"), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(numeroDe(tela->EdtQtd), 0);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();

    // Leaving the freight recalculates with a unit freight of 0, without an error.
    tela->EdtFrete->setText(QStringLiteral("12"));
    tela->itemEntrada->EdtFreteExit();
    EXPECT_EQ(tela->EdtFrete->text(), QStringLiteral("12,0000"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_DOUBLE_EQ(rotulo("LblIcmsFrete"), 0);

    // A stock quantity typed after F6 against that invoice quantity gives no factor yet: it stays as
    // typed and unlocked until the invoice quantity is given.
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Liberarocampoquantidade1"))->trigger();
    tela->EdtQtd->setText(QStringLiteral("24"));
    tela->EdtQtdExit();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("24,00"));
    EXPECT_FALSE(tela->EdtQtd->isReadOnly());
}

// A cost that passes the registry's retail price (8,00), the item confirmed from the wholesale price
// without the retail price ever being left: the confirmation works out the retail margin from the
// line as it stands and refuses the item. A line that reached the grid with a margin worked out
// before its cost (the panel's margin left at the registry's) is refused by the save too.
TEST_F(ItemEntradaAceite, CustoAcimaDoVarejoConfirmadoPeloAtacadoRecusado)
{
    EstadoLogin().habilitaLoteValidade = false;
    compra(QStringLiteral("1"), QStringLiteral("20,00"), QStringLiteral("1"));
    tela->EdtPVenda_A->setText(QStringLiteral("30,000"));
    mensagens().responde({true}); // "Confirma o lançamento desse produto?"
    sai(tela->EdtPVenda_A, tela->EdtCodigo);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não é possível salvar um produto código 7 com lucro negativo, ou seja, com prejuízo!")))
        << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(tela->listaItens.isEmpty());
    EXPECT_EQ(tela->EdtPVenda->text(), QStringLiteral("8,00")); // the typed price stays
    EXPECT_LT(numeroDe(tela->EdtMargem), 0);
    EXPECT_GT(numeroDe(tela->lblCustoFinal->text()), 8);

    tela->EdtMargem->setText(QStringLiteral("30,00"));
    const auto linha = tela->pgItem->criarItemEntrada(0);
    ASSERT_TRUE(linha.has_value()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    tela->AcrescentaItemEntrada(*linha);
    tela->EdtLancto->setText(QStringLiteral("100"));
    tela->EdtModelo->setText(QStringLiteral("01"));
    tela->EdtTotal->setText(QStringLiteral("20,00"));
    mensagens().limpa();
    mensagens().responde({true});
    tela->BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possível salvar um produto com lucro negativo, ou seja, com prejuízo!"))
        << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);
}
