// The goods-receipt screen's reopening of a saved invoice or order (BtnMdNovo): the screen side
// of ReaberturaEntrada.
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/entrada/MoEntrada.h"
#include "receipt/reabertura/ReaberturaEntrada.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::recebimento;

namespace {

QString dois(zv::Currency v) { return v.formata(2, false); }

// The box layout (at any depth under `raiz`) that holds the widget directly.
QBoxLayout* caixaDe(QLayout* raiz, QWidget* w)
{
    // Ends the recursion: a layout item that holds a widget or a spacer returns a null layout,
    // which arrives here as raiz.
    if (!raiz)
        return nullptr;
    // indexOf finds direct children only, so a match is the box that really holds the widget and
    // not an outer one.
    if (auto* b = qobject_cast<QBoxLayout*>(raiz); b && b->indexOf(w) >= 0)
        return b;
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* achou = caixaDe(raiz->itemAt(i)->layout(), w))
            return achou;
    return nullptr;
}

} // namespace

// Creates the button under the confirmation's own parent, so BtnConfirmar must already exist and
// its parent should have its layout. Inserting at the confirmation's index puts the new button
// just before it.
void TFrmEntradas::montaReabertura()
{
    BtnMdNovo = new QPushButton(QStringLiteral("Localizar"), BtnConfirmar->parentWidget());
    BtnMdNovo->setObjectName(QStringLiteral("BtnMdNovo"));
    BtnMdNovo->setToolTip(QStringLiteral("Localiza uma nota fiscal já salva, por seu número, para realizar uma possível alteração."));
    // Beside the confirmation, at the screen's foot.
    if (QBoxLayout* l = caixaDe(BtnConfirmar->parentWidget()->layout(), BtnConfirmar))
        l->insertWidget(l->indexOf(BtnConfirmar), BtnMdNovo);
    connect(BtnMdNovo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdNovoClick(); }));
}

void TFrmEntradas::LimpaGradeItens()
{
    // Row 0 holds the headings, so the data starts at row 1. The first blank row has to be noted
    // before its cells are cleared, because afterwards every row looks blank.
    int primeiraVazia = -1;
    for (int l = 1; l < LinhasGrid(SgDados); ++l) {
        if (primeiraVazia < 0 && CelulaGrid(SgDados, 0, l).isEmpty())
            primeiraVazia = l;
        for (int c = 0; c < SgDados->columnCount(); ++c)
            DefineCelulaGrid(SgDados, c, l, QString());
    }
    // Leaves the cursor on the last filled row: with rows 1 to 3 filled and row 4 blank it goes to
    // row 3. If no row was blank the cursor stays where it is.
    if (primeiraVazia >= 1)
        SgDados->setCurrentCell(primeiraVazia - 1, 0);
}

// Runs in two halves: first the permission, the request and the reading, any of which can stop it
// with the fields untouched, then the filling of the screen from the result.
void TFrmEntradas::BtnMdNovoClick()
{
    if (VerificaPermissao(QStringLiteral("21"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    auto& m = zv::mensagens();
    PedidoReabertura pedido;
    pedido.nrLancto = EdtLancto->text().trimmed();
    // Text that is not a number also gives 0, which reabreEntrada refuses with the same message as
    // an empty person.
    pedido.cdPessoa = CbxCdNome->currentText().trimmed().isEmpty() ? 0 : CbxCdNome->currentText().trimmed().toInt();
    pedido.tipo = CbxTipo->currentIndex();
    pedido.importacaoXML = isImportacaoXML;
    pedido.campoEntradaProdutos = EstadoLogin().campoEntradaProdutos;
    if (pedido.nrLancto.isEmpty() || CbxCdNome->currentText().trimmed().isEmpty()) {
        m.avisa(mensagemReabertura(EntradaReaberta::Situacao::SemNumero));
        return;
    }
    const EntradaReaberta r = reabreEntrada(ConexaoAtual(), pedido);
    if (r.situacao != EntradaReaberta::Situacao::Reaberta) {
        m.avisa(r.mensagem);
        return;
    }

    vLocalizarNota = true;
    vStatusGravado = r.status;
    // Person and kind are part of the key the launch was found by, so they are locked once it is
    // loaded.
    CbxNome->setEnabled(false);
    CbxCdNome->setEnabled(false);
    CbxTipo->setEnabled(false);
    Lblitens->setText(QStringLiteral("0"));
    EdtQtdNota->setEnabled(true);
    if (isImportacaoXML) {
        EdtQtdNota->setEnabled(false);
        EdtQtdEmbalagem->setEnabled(false);
    } else {
        LblTroco->setText(QStringLiteral("0,00"));
    }

    EdtChave->setText(r.chave);
    notaFiscalAvulsa = r.notaAvulsa;
    if (r.notaDePedido) {
        chkNotaDePedido->setChecked(true);
        chkNotaDePedido->setEnabled(false);
    }
    EdtCfop->setText(r.cfop);
    EdtCFOProduto->setText(r.cfop);
    EdtModelo->setText(r.modelo);
    EdtSerie->setText(r.serie);
    // A launch stored without a date leaves the field showing the date it already had; the receipt
    // date below works the same way.
    if (r.emissao.isValid())
        DtEmissao->setDate(r.emissao);
    if (r.recebimento.isValid())
        DtLancto->setDate(r.recebimento);
    EdtBaseCalculoIcms->setText(dois(r.bcIcms));
    EdtValorIcms->setText(dois(r.vlIcms));
    EdtBaseCalcIcmsSub->setText(dois(r.bcIcmsSub));
    EdtDesconto->setText(dois(r.desconto));
    StaticText7->setText(QStringLiteral("Desconto R$"));
    // Setting text by code moves no focus, so the field's exit step is called directly, as for the
    // two freight fields below. The header object may be absent, hence the test.
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtDescontoExit();
    EdtIcmsSub->setText(dois(r.vlIcmsSub));
    EdtvlPIS->setText(dois(r.pis));
    EdtvlCOFINS->setText(dois(r.cofins));
    EdtTotalProdutos->setText(dois(r.produtos));
    EdtVlFrete->setText(dois(r.frete));
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtVlFreteExit();
    EdtVlFreteCon->setText(dois(r.freteConhecimento));
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtVlFreteConExit();
    EdtDespesasAcessorias->setText(dois(r.despesas));
    EdtTotalIpi->setText(dois(r.ipi));
    EdtTotal->setText(dois(r.total));
    RgFrete->setCurrentIndex(r.indiceFrete);

    // The old rows are emptied before listaItens is replaced and CarregarItensGrid runs, so a
    // shorter receipt leaves no rows of the previous one behind.
    LimpaGradeItens();
    listaItens = r.itens;
    // The receipt's batches, so the batch check meets a changed quantity; the save rewrites them.
    if (loteHabilitado()) {
        m_lotes.CriarTabelaLoteTemporaria();
        // The conversion factor is worked back from the two quantities: 24 in stock over 2
        // received gives 12. If either is zero, 1 is passed, which also avoids a division by zero.
        // The item row stored in each batch refers to listaItens as just assigned.
        for (const LoteTemporario& l : r.lotes)
            m_lotes.GravarLoteDigitado(l.cdProduto, l.nrLote, l.nrQtd, l.nrQtd != 0 && l.nrQtdEntrada != 0 ? l.nrQtd / l.nrQtdEntrada : 1,
                                       l.validade, l.dtFabricacao, l.cdIteLcto);
    }
    CarregarItensGrid();
    // Written again after the exit steps and the grid loading, so the field ends with the launch's
    // own total whatever those put there. LblTroco copies the field's text and must come after it.
    EdtTotal->setText(dois(zv::Currency::arredondaCasas(r.total, 2)));
    LblTroco->setText(QStringLiteral("0,00"));
    if (!isImportacaoXML)
        LblTroco->setText(EdtTotal->text());
    Lblitens->setText(QString::number(listaItens.size()));
    // An order shows no model. reabreEntrada supplies 55 for an empty one, so without this the
    // field would show it.
    if (CbxTipo->currentIndex() == 1) {
        EdtModelo->deselect();
        EdtModelo->clear();
    }
    m.informa(QStringLiteral("Caso você salve novamente este lançamento, e o mesmo já tenha financeiro, será criado um novo financeiro "
                             "para ele substituindo o antigo."));
}
