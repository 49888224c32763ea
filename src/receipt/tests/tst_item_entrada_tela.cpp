// The item panel and the header of the goods-receipt screen at work: a typed code fills the panel,
// the confirmation's refusals, the grid refilled from the list, the stock quantity and its factor,
// the discount mode, the header's checks and spreading, the person search, the entry kind, the
// guarded registry switch and the functions of later parts.
#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmLiberaAutorizacao.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/painel/ItemEntradaTela.h"
#include "products/consulta/Cfop.h"
#include "products/consulta/ConsultaEstoque.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>
#include <QApplication>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QCheckBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

class ItemEntradaTela : public EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 11, dsCFOPEntD = '1403', dsCFOPEntF = '2403', nrMargem = 30, "
                           "Margteorica = 25, nrMargemAtacado = 20 WHERE cdProduto = 2"));
        sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = '0500', MVASTRET = 40 WHERE cdProduto = 1"));
    }
    void TearDown() override
    {
        TCabecalhoEntradaTela::defineBuscaPessoa({});
        TCabecalhoEntradaTela::defineLiberacao({});
        defineRatiarConhecimentoFrete({});
        defineInfoTributaria({});
        defineGravaAlteracaoNota({});
        EntradaTelaTeste::TearDown();
    }
    // Types a code in EdtCodigo and presses Enter.
    void codigo(const QString& cd)
    {
        tela->EdtCodigo->setText(cd);
        zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
    }
    // Puts a typed item of `cd` into the list through the panel's confirmation.
    void confirma(int cd, const QString& qtd, const QString& preco, const QString& atacado = QStringLiteral("9,000"))
    {
        codigo(QString::number(cd));
        tela->EdtQtdNota->setText(qtd);
        tela->EdtQtd->setText(qtd);
        tela->EdtPCompra->setText(preco);
        tela->EdtPrecoEmbalagem->setText(preco);
        if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        tela->EdtPVenda_A->setText(atacado);
        tela->itemEntrada->EdtPVenda_AExit();
    }
};

} // namespace

TEST_F(ItemEntradaTela, CodigoDigitadoPreencheOPainel)
{
    abre(11); // a supplier of RJ
    tela->EdtCfop->setText(QStringLiteral("2102"));
    codigo(QStringLiteral("2"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(tela->CbxDescricao->currentText(), QStringLiteral("FEIJAO"));
    EXPECT_EQ(tela->EdtPVenda->text(), QStringLiteral("10,00"));
    EXPECT_EQ(tela->EdtPVenda_A->text(), QStringLiteral("9,000"));
    EXPECT_EQ(tela->EdtCFOProduto->text(), QStringLiteral("2403")); // the product's, of the other side of the border
    EXPECT_EQ(tela->EdtMargem->text(), QStringLiteral("30,00"));
    EXPECT_EQ(tela->EdtMarkup->text(), QStringLiteral("25,00"));
    EXPECT_EQ(tela->EdtMargem_A->text(), QStringLiteral("20,00"));
    EXPECT_EQ(tela->EdtQtdEmbalagem->text(), QStringLiteral("1,00"));
    EXPECT_EQ(tela->CbxUnidade->currentText(), QStringLiteral("UN")); // the sale unit, from the screen's unit list
    EXPECT_GE(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")), 0);
    EXPECT_EQ(zv::teste::acha<QLabel>(tela.get(), QStringLiteral("LblFabricante"))->text(), QStringLiteral("ATACADO RIO"));
    EXPECT_DOUBLE_EQ(tela->pgItem->vAliquota, 18);
    // Not a substitution product: the MVA field is closed.
    EXPECT_FALSE(tela->EdtIcmsSub_Prod->isEnabled());

    // An inactive product may come in, with a word; a substitution product opens the MVA field.
    sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = 1"));
    mensagens().limpa();
    codigo(QStringLiteral("1"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Este produto não está ativo no momento, caso seja incluso neste lançamento, ele se "
                                                   "tornará ativo automaticamente!"));
    EXPECT_TRUE(tela->EdtIcmsSub_Prod->isEnabled());
    EXPECT_EQ(tela->EdtIcmsSub_Prod->text(), QStringLiteral("40,00"));

    // A code of no product leaves the panel as it was.
    mensagens().limpa();
    codigo(QStringLiteral("99"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Produto não encontrado."));
    EXPECT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("1"));
}

// A factor changed while an invoice is being imported reloads the product's margins as a typed code
// loads them: both markups from its theoretical margin.
TEST_F(ItemEntradaTela, FatorNaImportacaoRecarregaAsMargensDoCodigo)
{
    sql(QStringLiteral("UPDATE Produto SET nrMarkup_V = 40, nrMarkup_A = 35 WHERE cdProduto = 2"));
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    codigo(QStringLiteral("2"));
    ASSERT_EQ(tela->EdtMarkup->text(), QStringLiteral("25,00"));
    tela->terminouImporta = false;
    tela->EdtQtdNota->setText(QStringLiteral("2"));
    tela->EdtQtdEmbalagem->setText(QStringLiteral("12"));
    tela->pgItem->EdtQtdEmbalagemExit();
    for (QWidget* w : std::initializer_list<QWidget*>{tela->EdtMarkup, tela->EdtMarkup_A})
        EXPECT_EQ(static_cast<QLineEdit*>(w)->text(), QStringLiteral("25,00")) << w->objectName().toStdString();
    EXPECT_EQ(tela->LblMKV->text(), QStringLiteral("25,00"));
    EXPECT_EQ(tela->LblMKA->text(), QStringLiteral("25,00"));
}

TEST_F(ItemEntradaTela, PedidoZeraOMvaDoProdutoDeSubstituicao)
{
    abre();
    tela->CbxTipo->setCurrentIndex(1);
    tela->cabecalhoEntrada->CbxTipoChange();
    escolhePessoa(10);
    codigo(QStringLiteral("1"));
    EXPECT_EQ(tela->EdtIcmsSub_Prod->text(), QStringLiteral("0,00"));
    EXPECT_DOUBLE_EQ(tela->pgItem->vAliquotaMVA, 0);
    // The order's fiscal fields are closed, with model and series "01".
    EXPECT_FALSE(tela->EdtAliquotaIcms->isEnabled());
    EXPECT_FALSE(tela->EdtCfop->isEnabled());
    EXPECT_EQ(tela->EdtModelo->text(), QStringLiteral("01"));
    EXPECT_EQ(tela->EdtSerie->text(), QStringLiteral("01"));
    // Back to a purchase invoice, everything opens again with model 55.
    tela->CbxTipo->setCurrentIndex(0);
    tela->cabecalhoEntrada->CbxTipoChange();
    EXPECT_TRUE(tela->EdtAliquotaIcms->isEnabled());
    EXPECT_TRUE(tela->EdtCfop->isEnabled());
    EXPECT_EQ(tela->EdtModelo->text(), QStringLiteral("55"));
    EXPECT_TRUE(tela->EdtSerie->text().isEmpty());
}

TEST_F(ItemEntradaTela, ConfirmacaoRecusaEFocaOCampo)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    tela->CbxCdNome->setCurrentIndex(-1);
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um destinatário / remetente!"));
    EXPECT_TRUE(tela->listaItens.isEmpty());

    escolhePessoa(10);
    mensagens().limpa();
    confirma(1, QStringLiteral("0"), QStringLiteral("5,00"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!"));
    mensagens().limpa();
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"), QStringLiteral("0"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Digite um valor válido para o preço de venda de atacado!"));
    // Answering No to the confirmation adds nothing.
    mensagens().limpa();
    mensagens().responde({false});
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma o lançamento desse produto?")));
    EXPECT_TRUE(tela->listaItens.isEmpty());
}

TEST_F(ItemEntradaTela, ItensConfirmadosReescrevemAGrade)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"));
    ASSERT_EQ(tela->listaItens.size(), 1) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(LinhasGrid(tela->SgDados), 2);
    confirma(2, QStringLiteral("1,00"), QStringLiteral("4,00"));
    confirma(1, QStringLiteral("3,00"), QStringLiteral("5,00"));
    ASSERT_EQ(tela->listaItens.size(), 3);
    EXPECT_EQ(LinhasGrid(tela->SgDados), 4);
    EXPECT_EQ(tela->Lblitens->text(), QStringLiteral("3"));
    EXPECT_EQ(celula(tela->SgDados, 2, 0), QStringLiteral("2"));
    EXPECT_EQ(tela->LblTroco->text(), QStringLiteral("29,00"));
    // The panel is empty again for the next item.
    EXPECT_TRUE(tela->EdtCodigo->text().isEmpty());
    EXPECT_TRUE(tela->EdtCdCodigo->text().isEmpty());
    // An empty list leaves one empty data row.
    tela->listaItens.clear();
    tela->CarregarItensGrid();
    EXPECT_EQ(LinhasGrid(tela->SgDados), 2);
    EXPECT_TRUE(celula(tela->SgDados, 1, 0).isEmpty());
    EXPECT_EQ(tela->LblTroco->text(), QStringLiteral("0,00"));
}

// The wholesale price below its final cost is refused unless the store turned the check off.
TEST_F(ItemEntradaTela, CustoDoAtacadoConferidoPelaConfiguracao)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"), QStringLiteral("1,000"));
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char('/')).contains(QStringLiteral("O preço de venda do atacado é R$ 1,00")))
        << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(tela->listaItens.isEmpty());
    sql(QStringLiteral("UPDATE Configuracao SET EntradaConfereCustoAtacado = 'N'"));
    mensagens().limpa();
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"), QStringLiteral("1,000"));
    EXPECT_EQ(tela->listaItens.size(), 1) << mensagens().textos().join(QLatin1Char('/')).toStdString();
}

TEST_F(ItemEntradaTela, QuantidadeDeEstoqueDaFatorETrava)
{
    abre();
    codigo(QStringLiteral("1"));
    EXPECT_TRUE(tela->EdtQtd->isReadOnly());
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Liberarocampoquantidade1"))->trigger();
    EXPECT_FALSE(tela->EdtQtd->isReadOnly());
    // Against an invoice quantity of 0 no factor is worked out (no division by zero): the typed
    // quantity waits, unlocked, for the invoice quantity.
    tela->EdtQtdNota->setText(QStringLiteral("0,0000"));
    tela->EdtQtd->setText(QStringLiteral("24"));
    tela->EdtQtdExit();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(tela->EdtQtd->isReadOnly());
    // 24 units against 2 packages: factor 12, locked again, two quantity decimals.
    mensagens().limpa();
    tela->EdtQtdNota->setText(QStringLiteral("2,0000"));
    tela->EdtPrecoEmbalagem->setText(QStringLiteral("60,00000"));
    tela->EdtQtd->setText(QStringLiteral("24"));
    tela->EdtQtdExit();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tela->EdtQtdEmbalagem->text(), QStringLiteral("12,000000"));
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("24,00"));
    EXPECT_EQ(tela->EdtPCompra->text(), QStringLiteral("5,00000"));
    EXPECT_TRUE(tela->EdtQtd->isReadOnly());
}

// The units counted first: a stock quantity unlocked with F6 and typed while "Qtd Nota" is still 0
// lets the clerk go on to "Qtd Nota" without a message and keeps the 24; leaving "Qtd Nota" at 2
// works out the factor 12 from them and locks the stock quantity again.
TEST_F(ItemEntradaTela, QuantidadeDeEstoqueAntesDaQtdNotaNaoPrendeOFoco)
{
    abre();
    tela->window()->show();
    QApplication::setActiveWindow(tela->window());
    codigo(QStringLiteral("1"));
    tela->EdtQtdNota->setText(QStringLiteral("0,0000"));
    const auto estoque = [&] { return tela->EdtQtd->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Liberarocampoquantidade1"))->trigger();
    ASSERT_FALSE(tela->EdtQtd->isReadOnly());
    tela->EdtQtd->setFocus();
    zv::teste::tecla(tela->EdtQtd, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(tela->EdtQtd, QStringLiteral("24"));
    mensagens().limpa();
    tela->EdtQtdNota->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(tela->EdtQtdNota->hasFocus());
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(estoque(), 24) << tela->EdtQtd->text().toStdString();
    zv::teste::tecla(tela->EdtQtdNota, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(tela->EdtQtdNota, QStringLiteral("2"));
    tela->EdtPrecoEmbalagem->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tela->EdtQtdEmbalagem->text(), QStringLiteral("12,000000"));
    EXPECT_EQ(estoque(), 24) << tela->EdtQtd->text().toStdString();
    EXPECT_TRUE(tela->EdtQtd->isReadOnly());
}

TEST_F(ItemEntradaTela, IpiDigitadoDaCst49EModoDeDesconto)
{
    abre();
    codigo(QStringLiteral("1"));
    tela->EdtAliquotaIpi->setText(QStringLiteral("5"));
    tela->itemEntrada->EdtAliquotaIpiExit();
    EXPECT_EQ(tela->EdtAliquotaIpi->text(), QStringLiteral("5,00"));
    EXPECT_EQ(tela->EdtCSTIPI->text(), QStringLiteral("49"));

    QAction* modo = zv::teste::acha<QAction>(tela.get(), QStringLiteral("DescontoemRou1"));
    modo->trigger();
    EXPECT_EQ(tela->LblDescItem->text(), QStringLiteral("Descto R$"));
    EXPECT_EQ(tela->StaticText7->text(), QStringLiteral("Desconto R$"));
    EXPECT_EQ(tela->SgDados->horizontalHeaderItem(16)->text(), QStringLiteral("Desc Item $"));
    modo->trigger();
    EXPECT_EQ(tela->LblDescItem->text(), QStringLiteral("Descto %"));
    EXPECT_EQ(tela->SgDados->horizontalHeaderItem(16)->text(), QStringLiteral("Desc Item %"));
    // With an item discounted the mode stays.
    DefineCelulaGrid(tela->SgDados, 0, 1, QStringLiteral("1"));
    DefineCelulaGrid(tela->SgDados, 16, 1, QStringLiteral("5,0000"));
    modo->trigger();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Já existe itens com desconto lançados, exclua-os antes de realizar a mudança do tipo de desconto."));
    EXPECT_EQ(tela->LblDescItem->text(), QStringLiteral("Descto %"));
}

// Ctrl+F2 turns the item discount into money for the whole receipt: each item typed afterwards
// takes its 5,00 as money, never as 5 % of its purchase price, and the header's discount is no
// longer copied to the items as a percentage.
TEST_F(ItemEntradaTela, DescontoEmValorValeParaOsItensSeguintes)
{
    abre();
    tela->window()->show();
    QApplication::setActiveWindow(tela->window());
    tela->EdtCfop->setText(QStringLiteral("1102"));
    zv::teste::tecla(tela->EdtCodigo, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_EQ(tela->LblDescItem->text(), QStringLiteral("Descto R$"));
    for (int produto : {1, 2}) {
        SCOPED_TRACE(produto);
        codigo(QString::number(produto));
        for (QLineEdit* e : {tela->EdtQtdNota, tela->EdtQtd})
            e->setText(QStringLiteral("1,00"));
        for (QLineEdit* e : {tela->EdtPCompra, tela->EdtPrecoEmbalagem})
            e->setText(QStringLiteral("200,00"));
        tela->EdtDesc_Item->setFocus(Qt::TabFocusReason);
        tela->EdtDesc_Item->clear();
        zv::teste::digita(tela->EdtDesc_Item, QStringLiteral("5,00"));
        zv::teste::tecla(tela->EdtDesc_Item, Qt::Key_Tab);
        EXPECT_EQ(tela->LblDescItem->text(), QStringLiteral("Descto R$"));
        EXPECT_EQ(tela->LblPCompDesc->text(), QStringLiteral("200,00")) << "the discount taken as a percentage";
        if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        tela->EdtPVenda->setText(QStringLiteral("300,000"));
        tela->EdtPVenda_A->setText(QStringLiteral("300,000"));
        tela->itemEntrada->EdtPVenda_AExit();
    }
    ASSERT_EQ(tela->listaItens.size(), 2) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    const QString descontoItem = tela->EdtDesc_Item->text();
    tela->EdtDesconto->setText(QStringLiteral("10"));
    tela->EdtDescontoExit();
    EXPECT_EQ(tela->EdtDesc_Item->text(), descontoItem) << "the header's money copied to the item as a percentage";
}

TEST_F(ItemEntradaTela, CabecalhoConfereTotalDosProdutosEEspalhaDespesas)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    struct Caso {
        QLineEdit* campo;
        void (TCabecalhoEntradaTela::*saida)();
        QString mensagem;
    };
    const Caso casos[] = {
        {tela->EdtDespesasAcessorias, &TCabecalhoEntradaTela::EdtDespesasAcessoriasExit,
         QStringLiteral("Informe o valor total dos produtos antes de informar o valor das despesas ac.")},
        {tela->EdtVlFrete, &TCabecalhoEntradaTela::EdtVlFreteExit,
         QStringLiteral("Informe o valor total dos produtos antes de informar o valor do frete.")},
        {tela->EdtVlFreteCon, &TCabecalhoEntradaTela::EdtVlFreteConExit,
         QStringLiteral("Informe o valor total dos produtos antes de informar o valor do conhecimento.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        mensagens().limpa();
        tela->EdtTotalProdutos->setText(QStringLiteral("0,00"));
        c.campo->setText(QStringLiteral("10"));
        // Through std::invoke: GCC 12 at -O0 checks the object of `(a->b->*f)()` at a wrong
        // address under the sanitizer.
        std::invoke(c.saida, tela->cabecalhoEntrada);
        ASSERT_EQ(mensagens().registros().size(), 1u);
        EXPECT_EQ(mensagens().registros().front().texto, c.mensagem);
        EXPECT_EQ(mensagens().registros().front().titulo, QStringLiteral("Atenção!"));
        EXPECT_EQ(c.campo->text(), QStringLiteral("0,00"));
        // At 0 no word is said.
        mensagens().limpa();
        c.campo->setText(QString());
        std::invoke(c.saida, tela->cabecalhoEntrada);
        EXPECT_TRUE(mensagens().textos().isEmpty());
    }

    confirma(1, QStringLiteral("4,00"), QStringLiteral("2,50"));
    ASSERT_EQ(tela->listaItens.size(), 1);
    tela->EdtTotalProdutos->setText(QStringLiteral("100"));
    tela->EdtDespesasAcessorias->setText(QStringLiteral("10"));
    tela->cabecalhoEntrada->EdtDespesasAcessoriasExit();
    EXPECT_EQ(tela->EdtDespesasAcessorias->text(), QStringLiteral("10,00"));
    EXPECT_EQ(tela->listaItens.at(0).vlDespesasAcc(), zv::Currency::paraQuatroCasas(0.25));
    EXPECT_EQ(celula(tela->SgDados, 1, 52), QStringLiteral("0,2500"));
    EXPECT_EQ(tela->SomaIpiItens(), QStringLiteral("0,00"));
}

// The freight bill's spreading is a later part's: unset, the screen says so when there is something
// to spread; set, the freight mode and the bill's exit run it over the items.
TEST_F(ItemEntradaTela, RateioDoConhecimentoPeloGancho)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    confirma(1, QStringLiteral("4,00"), QStringLiteral("2,50"));
    tela->EdtTotalProdutos->setText(QStringLiteral("100,00"));
    tela->EdtVlFreteCon->setText(QStringLiteral("10"));
    mensagens().limpa();
    tela->cabecalhoEntrada->EdtVlFreteConExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Rateio do conhecimento de frete: função não disponível nesta instalação."));

    RateioFrete recebido;
    defineRatiarConhecimentoFrete([&](QList<TItensEntrada>& itens, const RateioFrete& d) {
        recebido = d;
        for (auto& it : itens)
            it.setvlFrete(zv::Currency::paraQuatroCasas(0.25));
    });
    tela->RgFrete->setCurrentIndex(1);
    tela->cabecalhoEntrada->RgFreteChange();
    EXPECT_EQ(recebido.tpFrete, 1);
    EXPECT_EQ(recebido.conhecimento, zv::Currency::paraQuatroCasas(10));
    EXPECT_EQ(recebido.totalProdutos, zv::Currency::paraQuatroCasas(100));
    EXPECT_EQ(celula(tela->SgDados, 1, 13), QStringLiteral("0,2500"));
}

TEST_F(ItemEntradaTela, PesquisaDePessoaPeloAsterisco)
{
    abre();
    TTiposPessoas pedidos;
    TCabecalhoEntradaTela::defineBuscaPessoa([&](const TTiposPessoas& tipos) -> std::optional<TPessoa> {
        pedidos = tipos;
        TPessoa p;
        p.setcodigo(11);
        p.setnome(QStringLiteral("ATACADO RIO"));
        return p;
    });
    zv::teste::tecla(tela->CbxCdNome, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_TRUE(pedidos.contem(tpFornecedor));
    EXPECT_EQ(tela->CbxCdNome->currentText(), QStringLiteral("11"));
    EXPECT_EQ(tela->CbxNome->currentText(), QStringLiteral("ATACADO RIO"));
    EXPECT_EQ(tela->vUf, QStringLiteral("RJ"));
    // Cancelled: both combos stay empty.
    TCabecalhoEntradaTela::defineBuscaPessoa([](const TTiposPessoas&) -> std::optional<TPessoa> { return std::nullopt; });
    tela->cabecalhoEntrada->CbxCdNomeKeyPress();
    EXPECT_EQ(tela->CbxCdNome->currentIndex(), -1);
    EXPECT_EQ(tela->CbxNome->currentIndex(), -1);
}

// From "Outras Entradas" (registry kept) to a purchase invoice the registry would change: a
// supervisor must release it; refused, the box is ticked again.
TEST_F(ItemEntradaTela, NaoAlterarCadastroPedeLiberacao)
{
    abre();
    QStringList pedidos;
    bool libera = false;
    TCabecalhoEntradaTela::defineLiberacao([&](const QString& tag, const QString& acao, int usuario, const QString&) {
        pedidos << tag + acao + QString::number(usuario);
        return libera;
    });
    tela->CbxTipo->setCurrentIndex(3);
    tela->cabecalhoEntrada->CbxTipoChange();
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    EXPECT_TRUE(pedidos.isEmpty()); // ticking needs no release
    tela->CbxTipo->setCurrentIndex(0);
    tela->cabecalhoEntrada->CbxTipoChange();
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("21A5")});
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '2'")), 0);

    libera = true;
    tela->EdtLancto->setText(QStringLiteral("777"));
    tela->CheckBox1->click();
    EXPECT_EQ(pedidos.size(), 2);
    EXPECT_FALSE(tela->CheckBox1->isChecked());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '2' AND dsLancamento = '777' "
                                   "AND dsEvento LIKE 'Liberação de permissão para não alterar o cadastro%'")),
              1);
    // Clearing the screen resets the box by the kind without asking.
    tela->CbxTipo->setCurrentIndex(0);
    tela->CheckBox1->click(); // ticked by the user: no release needed
    EXPECT_EQ(pedidos.size(), 2);
    tela->Cancelar();
    EXPECT_FALSE(tela->CheckBox1->isChecked());
    EXPECT_EQ(pedidos.size(), 2);
}

TEST_F(ItemEntradaTela, TipoDecideCadastroBotoesENotaDePedido)
{
    abre();
    EXPECT_FALSE(tela->chkNotaDePedido->isVisibleTo(tela.get()));
    tela->CbxTipo->setCurrentIndex(6);
    tela->cabecalhoEntrada->CbxTipoChange();
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    EXPECT_TRUE(tela->BtnConfirmar->isEnabled());
    for (QPushButton* b : {tela->BtnAvista, tela->BtnCartao, tela->BtnCheque, tela->BtnAprazo})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(tela->CbxCdNome->currentIndex(), -1);

    // A store that takes invoices from orders sees the box on purchase invoices only.
    sql(QStringLiteral("UPDATE Configuracao SET EntradaNotaDePedido = 'S'"));
    TCabecalhoEntradaTela::defineLiberacao([](const QString&, const QString&, int, const QString&) { return true; });
    tela->CbxTipo->setCurrentIndex(0);
    tela->cabecalhoEntrada->CbxTipoChange();
    EXPECT_TRUE(tela->chkNotaDePedido->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->chkNotaDePedido->isChecked());
    tela->CbxTipo->setCurrentIndex(2);
    tela->cabecalhoEntrada->CbxTipoChange();
    EXPECT_FALSE(tela->chkNotaDePedido->isVisibleTo(tela.get()));
}

// The batch registry, the purchase-order look-up, the item's tax detail and the item change file
// belong to later parts: disabled until they are registered.
TEST_F(ItemEntradaTela, FuncoesDePartesPosterioresDesabilitadasAteORegistro)
{
    // A menu test may have registered the program's screens (the batch registry among them).
    registraTela(QStringLiteral("TFrmcdLote"), {});
    abre();
    EXPECT_FALSE(zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"))->isEnabled());
    EXPECT_FALSE(zv::teste::acha<QAction>(tela.get(), QStringLiteral("miSalvarAlteracaoNota"))->isEnabled());
    EXPECT_FALSE(tela->ExibirImpostos1->isEnabled());
    EXPECT_FALSE(tela->BtnIteLote->isEnabled());
    tela.reset();

    QWidget* consulta = nullptr;
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [&](QWidget* pai) {
        consulta = new QWidget(pai);
        return consulta;
    });
    registraTela(QStringLiteral("TFrmcdLote"), [](QWidget* pai) { return new QWidget(pai); });
    QList<int> posicoes;
    defineInfoTributaria([&](QWidget*, const QList<TItensEntrada>&, int posicao) { posicoes << posicao; });
    abre();
    QAction* pedidos = zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"));
    EXPECT_TRUE(pedidos->isEnabled());
    EXPECT_TRUE(tela->ExibirImpostos1->isEnabled());
    EXPECT_TRUE(tela->BtnIteLote->isEnabled());
    pedidos->trigger();
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(tela->Codigos_Selecionados, QStringLiteral("0"));
    EXPECT_EQ(consulta->property("cdPessoa").toInt(), 10);
    delete consulta;
    // The batch button needs a product first.
    mensagens().limpa();
    tela->BtnIteLote->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Para vincular um lote você deverá selecionar um produto!"));
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), {});
    registraTela(QStringLiteral("TFrmcdLote"), {});
}

TEST_F(ItemEntradaTela, AjudaDaTelaETopico32)
{
    abre();
    QList<int> contextos;
    const int chave = TFrmMdCadastro::ajudas().registra([&](int c) { contextos << c; });
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Ajuda1"))->trigger();
    TFrmMdCadastro::ajudas().remove(chave);
    EXPECT_EQ(contextos, QList<int>{32});
}

// "*" opens the look-ups: the CFOPs of the supplier's side of the border and the products in their
// goods-receipt mode, which hand their choice back to the panel.
TEST_F(ItemEntradaTela, AsteriscoAbreAsConsultas)
{
    sql(QStringLiteral("UPDATE CFOP SET dsCFOP_Sai_na_Nota = 'COMPRA'"));
    abre(11); // a supplier of RJ
    const auto aberta = []<typename T>(T*) -> T* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
                return f;
        return nullptr;
    };
    const auto solta = [] {
        for (int i = 0; i < 3; ++i) {
            zv::teste::processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    zv::teste::tecla(tela->EdtCfop, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    auto* cfop = aberta(static_cast<zv::cadprodutos::TFrmCFOP*>(nullptr));
    ASSERT_NE(cfop, nullptr);
    EXPECT_EQ(cfop->vTipoForm, 3);
    const QString primeiro = cfop->ADOQryConsulta->record(0).value(QStringLiteral("cdCFOP")).toString();
    ASSERT_TRUE(primeiro.startsWith(QLatin1Char('1')));
    cfop->Seleciona();
    solta();
    EXPECT_EQ(tela->EdtCfop->text(), primeiro);

    zv::teste::tecla(tela->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    zv::cadprodutos::TFrmCdEstoque* produtos = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(produtos, nullptr);
    EXPECT_EQ(produtos->vTipoForm, 4);
    EXPECT_EQ(produtos->chamador(), tela->itemEntrada);
    EXPECT_FALSE(tela->EdtCodigo->text().contains(QLatin1Char('*')));
    zv::cadprodutos::ProdutoConsultado escolhido;
    escolhido.codigo = 2;
    escolhido.descricao = QStringLiteral("FEIJAO");
    escolhido.preco = zv::Currency::paraQuatroCasas(10);
    tela->itemEntrada->recebeProduto(escolhido);
    produtos->fecha();
    solta();
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_EQ(tela->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(tela->CbxDescricao->currentText(), QStringLiteral("FEIJAO"));
    zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("2"));
}

// Leaving the product look-up without a pick: Esc empties the panel's product (description, maker,
// previous price "0,00" and the code), "Sair" empties the code.
TEST_F(ItemEntradaTela, ConsultaProdutosSemEscolha)
{
    abre();
    const auto consulta = [this] {
        zv::teste::tecla(tela->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        return zv::cadprodutos::ConsultaProdutoAberta();
    };
    const auto solta = [] {
        for (int i = 0; i < 3; ++i) {
            zv::teste::processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    codigo(QStringLiteral("2"));
    ASSERT_EQ(tela->CbxDescricao->currentText(), QStringLiteral("FEIJAO"));
    tela->LblFabricante->setText(QStringLiteral("FABRICA"));
    tela->EdtPrecoOld->setText(QStringLiteral("12,00"));

    zv::cadprodutos::TFrmCdEstoque* produtos = consulta();
    ASSERT_NE(produtos, nullptr);
    zv::teste::tecla(produtos->edtConsulta, Qt::Key_Escape);
    solta();
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_EQ(tela->EdtCodigo->text(), QString());
    EXPECT_EQ(tela->CbxDescricao->currentText(), QString());
    EXPECT_EQ(tela->LblFabricante->text(), QString());
    EXPECT_EQ(tela->EdtPrecoOld->text(), QStringLiteral("0,00"));

    tela->EdtCodigo->setText(QStringLiteral("2"));
    produtos = consulta();
    ASSERT_NE(produtos, nullptr);
    produtos->BtnMdSair->click();
    solta();
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_EQ(tela->EdtCodigo->text(), QString());
}

// The CFOP look-up hands its pick to the field it was opened from: the invoice's CFOP also becomes
// the line's, with its nature and its extension, which the receipt carries; the line's CFOP leaves the
// invoice's alone; Esc empties the field it was opened from (the invoice's takes the line's along).
TEST_F(ItemEntradaTela, ConsultaCfopPreencheNotaELinha)
{
    sql(QStringLiteral("UPDATE CFOP SET cdSubCFOP = '07', dsCFOP_Sai_na_Nota = 'OUTRA ENTRADA DE MERCADORIA OU' WHERE cdCFOP = '1949'"));
    sql(QStringLiteral("UPDATE CFOP SET dsCFOP_Sai_na_Nota = 'COMPRA USO CONSUMO' WHERE cdCFOP = '1556'"));
    abre(11); // a supplier of RJ: kinds 3 and 5
    const auto consulta = [this](QLineEdit* campo, const QString& filtro) {
        zv::teste::tecla(campo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        zv::cadprodutos::TFrmCFOP* aberta = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<zv::cadprodutos::TFrmCFOP*>(w); f && f->isVisible())
                aberta = f;
        if (aberta)
            aberta->edtConsulta->setText(filtro);
        return aberta;
    };
    const auto solta = [] {
        for (int i = 0; i < 3; ++i) {
            zv::teste::processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

    auto* nota = consulta(tela->EdtCfop, QStringLiteral("1949"));
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->vTipoForm, 3);
    nota->Seleciona();
    solta();
    EXPECT_EQ(tela->EdtCfop->text(), QStringLiteral("1949"));
    EXPECT_EQ(tela->EdtCFOProduto->text(), QStringLiteral("1949"));
    EXPECT_EQ(tela->Label42->text(), QStringLiteral("OUTRA ENTRADA DE MERCADORIA OU"));
    tela->resize(1280, 900);
    zv::teste::foto(tela.get(), QStringLiteral("entrada_cfop_natureza.png"));
    EXPECT_EQ(tela->vCFopExtendido, QStringLiteral("07"));
    EXPECT_EQ(tela->getEntrada().CFOPExtendido(), QStringLiteral("07"));

    auto* linha = consulta(tela->EdtCFOProduto, QStringLiteral("1556"));
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->vTipoForm, 5);
    linha->Seleciona();
    solta();
    EXPECT_EQ(tela->EdtCFOProduto->text(), QStringLiteral("1556"));
    EXPECT_EQ(tela->EdtCfop->text(), QStringLiteral("1949"));
    EXPECT_EQ(tela->vCFopExtendido, QStringLiteral("07"));

    linha = consulta(tela->EdtCFOProduto, QString());
    ASSERT_NE(linha, nullptr);
    linha->Cancela();
    solta();
    EXPECT_TRUE(tela->EdtCFOProduto->text().isEmpty());
    EXPECT_EQ(tela->EdtCfop->text(), QStringLiteral("1949"));

    tela->EdtCFOProduto->setText(QStringLiteral("1556"));
    nota = consulta(tela->EdtCfop, QString());
    ASSERT_NE(nota, nullptr);
    nota->Cancela();
    solta();
    EXPECT_TRUE(tela->EdtCfop->text().isEmpty());
    EXPECT_TRUE(tela->EdtCFOProduto->text().isEmpty());
    EXPECT_TRUE(tela->vCFopExtendido.isEmpty());
}

// PIS and COFINS of a typed item are rounded from their decimal values: 1 × 510,00 at CST 50 pays
// PIS 8,42 (1,65 % is 8,415), and 1 × 3,75 pays COFINS 0,29 (7,6 % is 0,285).
TEST_F(ItemEntradaTela, PisCofinsArredondadosDoValorDecimal)
{
    EstadoLogin().tpEmpresa = QStringLiteral("S");
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    const struct { const char* preco; const char* pis; const char* cofins; } casos[] = {{"510,00", "8,42", "38,76"}, {"3,75", "0,06", "0,29"}};
    for (const auto& c : casos) {
        codigo(QStringLiteral("1"));
        if (tela->cbxCST_PIS_COFINS->findText(QStringLiteral("50")) < 0)
            tela->cbxCST_PIS_COFINS->addItem(QStringLiteral("50"));
        tela->cbxCST_PIS_COFINS->setCurrentText(QStringLiteral("50"));
        tela->EdtQtdNota->setText(QStringLiteral("1,000"));
        tela->EdtQtd->setText(QStringLiteral("1,000"));
        tela->EdtPCompra->setText(QString::fromLatin1(c.preco));
        tela->EdtPrecoEmbalagem->setText(QString::fromLatin1(c.preco));
        if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        tela->EdtPVenda->setText(QStringLiteral("999,00"));
        tela->EdtPVenda_A->setText(QStringLiteral("999,000"));
        tela->itemEntrada->EdtPVenda_AExit();
        ASSERT_FALSE(tela->listaItens.isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
        const TItensEntrada& it = tela->listaItens.back();
        ASSERT_EQ(it.cstPIS(), QStringLiteral("50"));
        EXPECT_EQ(it.vlPIS().formata(2), QString::fromLatin1(c.pis)) << c.preco;
        EXPECT_EQ(it.vlCofins().formata(2), QString::fromLatin1(c.cofins)) << c.preco;
    }
}

// Entering the PIS/COFINS CST under the real-profit regime proposes it; a bonus item asks whether it
// is resold, whatever the regime.
TEST_F(ItemEntradaTela, CstPisCofinsPropostoAoEntrar)
{
    EstadoLogin().tpEmpresa = QStringLiteral("R");
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    codigo(QStringLiteral("2"));
    ASSERT_TRUE(tela->cbxCST_PIS_COFINS->isEnabled());
    tela->cbxCST_PIS_COFINS->setCurrentIndex(-1);
    tela->itemEntrada->cbxCST_PIS_COFINSEnter();
    ASSERT_GE(tela->cbxCST_PIS_COFINS->findText(QStringLiteral("50")), 0);
    EXPECT_EQ(tela->cbxCST_PIS_COFINS->currentText(), QStringLiteral("50"));

    EstadoLogin().tpEmpresa = QStringLiteral("N");
    tela->CbxTipo->setCurrentIndex(6);
    tela->cabecalhoEntrada->CbxTipoChange();
    mensagens().limpa();
    tela->itemEntrada->cbxCST_PIS_COFINSEnter();
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros().front().texto, QStringLiteral("Esse item de bonificação ou brinde, vai ser revendido?"));
    EXPECT_EQ(mensagens().registros().front().titulo, QStringLiteral("Aviso"));
}

// The header's amounts are written with 2 decimals on exit (an empty or unreadable text reads 0); a
// header percentage becomes the next items' discount.
TEST_F(ItemEntradaTela, CabecalhoFormataValoresEDescontoPadrao)
{
    abre();
    const struct {
        QLineEdit* campo;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {tela->EdtBaseCalculoIcms, "", "0,00"},   {tela->EdtValorIcms, "12,5", "12,50"}, {tela->EdtBaseCalcIcmsSub, "7", "7,00"},
        {tela->EdtIcmsSub, "1.234,5", "1.234,50"}, {tela->EdtTotalIpi, "9", "9,00"},    {tela->EdtTotalProdutos, "", "0,00"},
    };
    for (const auto& c : casos) {
        c.campo->setText(QString::fromLatin1(c.digitado));
        if (c.campo == tela->EdtTotalProdutos)
            tela->cabecalhoEntrada->EdtTotalProdutosExit();
        else
            tela->cabecalhoEntrada->EdtValorExit(c.campo);
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.esperado)) << c.campo->objectName().toStdString();
    }
    // Not an amount: refused naming the field when left, kept as typed, never 0,00.
    mensagens().limpa();
    tela->window()->show();
    QApplication::setActiveWindow(tela->window());
    tela->EdtTotalIpi->setFocus(Qt::TabFocusReason);
    tela->EdtTotalIpi->clear();
    zv::teste::digita(tela->EdtTotalIpi, QStringLiteral("250,,00"));
    zv::teste::tecla(tela->EdtTotalIpi, Qt::Key_Tab);
    EXPECT_EQ(tela->EdtTotalIpi->text(), QStringLiteral("250,,00"));
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char('|')).contains(QStringLiteral("\"250,,00\" não é um valor válido no campo \"Valor Total IPI\"")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    tela->EdtTotalIpi->setText(QStringLiteral("0,00"));
    tela->EdtTotal->setText(QStringLiteral("  "));
    tela->EdtTotalExit();
    EXPECT_EQ(tela->EdtTotal->text(), QStringLiteral("0,00"));
    tela->EdtDesconto->setText(QStringLiteral("5"));
    tela->EdtDescontoExit();
    EXPECT_EQ(tela->EdtDesconto->text(), QStringLiteral("5,00"));
    EXPECT_EQ(tela->EdtDesc_Item->text(), QStringLiteral("5,00"));
    // In money the header discount is spread by the calculation instead.
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("DescontoemRou1"))->trigger();
    tela->EdtDesc_Item->setText(QStringLiteral("0,00"));
    const QString descontoItem = tela->EdtDesc_Item->text();
    tela->EdtDesconto->setText(QStringLiteral("10"));
    tela->EdtDescontoExit();
    EXPECT_EQ(tela->EdtDesc_Item->text(), descontoItem) << "the header's money copied to the item as a percentage";
}

// Without a replacement the program's supervisor release is asked: a wrong password counts against
// the shared refusal limit, and leaving the dialog keeps the registry box ticked.
TEST_F(ItemEntradaTela, LiberacaoPeloDialogoDoSupervisor)
{
    TFormLiberaAutorizacao::zeraRecusas();
    TFormLiberaAutorizacao::defineAtraso([](int) { return 0; });
    abre();
    tela->CbxTipo->setCurrentIndex(3);
    tela->cabecalhoEntrada->CbxTipoChange();
    ASSERT_TRUE(tela->CheckBox1->isChecked());
    bool viuDialogo = false;
    QTimer::singleShot(0, [&] {
        TFormLiberaAutorizacao* f = FormLiberaAutorizacao;
        if (!f)
            return;
        viuDialogo = true;
        f->cbbUsuario->setEditText(QStringLiteral("NINGUEM"));
        f->EdtSenha->setText(QStringLiteral("errada"));
        f->EdtSenhaKeyPress();
        f->reject();
    });
    tela->CheckBox1->click();
    EXPECT_TRUE(viuDialogo);
    EXPECT_EQ(TFormLiberaAutorizacao::recusas(), 1);
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    TFormLiberaAutorizacao::zeraRecusas();
    TFormLiberaAutorizacao::defineAtraso({});
}

// An imported invoice's item confirmed in the panel replaces its own row (marked changed) without
// the question, while the import is running; nothing is appended.
TEST_F(ItemEntradaTela, ItemImportadoSubstituiSuaLinha)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    confirma(1, QStringLiteral("2,00"), QStringLiteral("5,00"));
    confirma(2, QStringLiteral("1,00"), QStringLiteral("4,00"));
    ASSERT_EQ(tela->listaItens.size(), 2);
    tela->isImportacaoXML = true;
    tela->terminouImporta = false;
    tela->SgDados->setCurrentCell(0, 0);
    mensagens().limpa();
    confirma(1, QStringLiteral("3,00"), QStringLiteral("5,00"));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Confirma o lançamento desse produto?")));
    ASSERT_EQ(tela->listaItens.size(), 2);
    EXPECT_EQ(tela->listaItens.at(0).isModificado(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(tela->listaItens.at(0).qtd(), 3);
    EXPECT_EQ(celula(tela->SgDados, 2, 0), QStringLiteral("2"));
}

// Clearing the screen after an imported receipt opens the header and the item panel again for the
// next, typed receipt, with the fields of its kind, and zeroes the receipt's PIS and COFINS totals.
TEST_F(ItemEntradaTela, CancelarReabreCamposDepoisDeImportacao)
{
    struct Caso {
        int tipo;
        bool fiscaisAbertos;
        const char* modelo;
    };
    for (const Caso& c : {Caso{0, true, "55"}, Caso{1, false, "01"}}) {
        SCOPED_TRACE(c.tipo);
        abre();
        TFrmEntradas& t = *tela;
        t.CbxTipo->setCurrentIndex(c.tipo);
        t.pgItem->DesativaEdits();
        t.EdtvlPIS->setText(QStringLiteral("16,50"));
        t.EdtvlCOFINS->setText(QStringLiteral("76,00"));
        t.LblTributacao->setText(QStringLiteral("FF"));
        t.Cancelar();
        for (QWidget* w : std::initializer_list<QWidget*>{t.EdtLancto, t.EdtQtdNota, t.EdtPrecoEmbalagem, t.EdtCodigo, t.CbxDescricao,
                                                          t.EdtTotal, t.EdtTotalProdutos, t.CbLote})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(t.EdtBaseCalculoIcms->isEnabled(), c.fiscaisAbertos);
        EXPECT_EQ(t.EdtModelo->text(), QString::fromLatin1(c.modelo));
        EXPECT_EQ(t.EdtvlPIS->text(), QStringLiteral("0,00"));
        EXPECT_EQ(t.EdtvlCOFINS->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(t.LblTributacao->text().isEmpty());
    }
    // A store that picks products by code keeps the list by name closed.
    EstadoLogin().dsEscolheProduto = QStringLiteral("N");
    abre();
    tela->pgItem->DesativaEdits();
    tela->Cancelar();
    EXPECT_FALSE(tela->CbxDescricao->isEnabled());
    EXPECT_TRUE(tela->EdtCodigo->isEnabled());
}

// A batch the product does not have: Yes opens the batch registry of the item's product and keeps
// the typed batch in the box; No empties the box and opens nothing.
TEST_F(ItemEntradaTela, LoteInexistenteAbreCadastroDeLotes)
{
    QList<QWidget*> abertos;
    registraTela(QStringLiteral("TFrmcdLote"), {}); // an earlier test of the process may have registered the program's
    registraTela(QStringLiteral("TFrmcdLote"), [&](QWidget* pai) {
        abertos << new QWidget(pai);
        return abertos.last();
    });
    abre();
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim);
        abertos.clear();
        tela->EdtCdCodigo->setText(QStringLiteral("1"));
        tela->CbLote->setEditText(QStringLiteral("L-77"));
        mensagens().limpa();
        mensagens().responde({sim});
        tela->pgItem->CbLoteExit();
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Lote inexistente, deseja cadastra-lo agora?")));
        EXPECT_EQ(abertos.size(), sim ? 1 : 0);
        EXPECT_EQ(tela->CbLote->currentText(), sim ? QStringLiteral("L-77") : QString());
        qDeleteAll(abertos);
    }
    registraTela(QStringLiteral("TFrmcdLote"), {});
}

// A code typed over the product looked up (without Enter) forgets it at once: the panel no longer
// names it, and confirming the item takes no product the code box does not show.
TEST_F(ItemEntradaTela, CodigoDigitadoSobreOConsultadoEsqueceOProduto)
{
    abre();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    zv::teste::digita(tela->EdtCodigo, QStringLiteral("1"));
    zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
    ASSERT_EQ(tela->CbxDescricao->currentText(), QStringLiteral("ARROZ"));
    zv::teste::tecla(tela->EdtCodigo, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(tela->EdtCodigo, QStringLiteral("2"));
    EXPECT_EQ(tela->EdtCdCodigo->text(), QString());
    EXPECT_EQ(tela->CbxDescricao->currentText(), QString());
    tela->EdtQtdNota->setText(QStringLiteral("2,00"));
    tela->EdtQtd->setText(QStringLiteral("2,00"));
    tela->EdtPCompra->setText(QStringLiteral("5,00"));
    tela->EdtPrecoEmbalagem->setText(QStringLiteral("5,00"));
    if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
        tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
    tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
    tela->EdtPVenda_A->setText(QStringLiteral("9,000"));
    tela->itemEntrada->EdtPVenda_AExit();
    EXPECT_TRUE(tela->listaItens.isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    // Looked up, the code typed is the item.
    zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(tela->CbxDescricao->currentText(), QStringLiteral("FEIJAO"));
}
