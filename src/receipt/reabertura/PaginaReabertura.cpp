// The goods-receipt screen's reopening page: a saved invoice or order back on the screen
// (BtnMdNovo), the screen side of ReaberturaEntrada.
#include "receipt/reabertura/PaginaReabertura.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/painel/PaginaItem.h"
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

QString dois(zv::Currency v) { return v.formata(2); }

// The box layout (at any depth under `raiz`) that holds the widget directly.
QBoxLayout* caixaDe(QLayout* raiz, QWidget* w)
{
    // Layout items that hold a widget or a spacer have no layout of their own, so the recursion
    // passes null here and ends.
    if (!raiz)
        return nullptr;
    // indexOf is -1 unless the widget sits directly in this layout. A layout of another kind, such
    // as a grid, fails the cast, but its children are still searched.
    if (auto* b = qobject_cast<QBoxLayout*>(raiz); b && b->indexOf(w) >= 0)
        return b;
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* achou = caixaDe(raiz->itemAt(i)->layout(), w))
            return achou;
    return nullptr;
}

} // namespace

PaginaReabertura::PaginaReabertura(TTelaEntrada& tela) : PaginaEntrada(tela, "PaginaReabertura") {}

void PaginaReabertura::monta()
{
    // BtnConfirmar must already exist, as it supplies both the parent and the place. Inserting at
    // its index puts the new button just before it; if no box layout holds it, the button is left
    // outside the layouts.
    t.BtnMdNovo = new QPushButton(QStringLiteral("Localizar"), t.BtnConfirmar->parentWidget());
    t.BtnMdNovo->setObjectName(QStringLiteral("BtnMdNovo"));
    t.BtnMdNovo->setToolTip(QStringLiteral("Localiza uma nota fiscal já salva, por seu número, para realizar uma possível alteração."));
    // Beside the confirmation, at the screen's foot.
    if (QBoxLayout* l = caixaDe(t.BtnConfirmar->parentWidget()->layout(), t.BtnConfirmar))
        l->insertWidget(l->indexOf(t.BtnConfirmar), t.BtnMdNovo);
    connect(t.BtnMdNovo, &QPushButton::clicked, this, zv::guardado(&t, [this] { BtnMdNovoClick(); }));
}

void PaginaReabertura::LimpaGradeItens()
{
    int primeiraVazia = -1;
    for (int l = 1; l < LinhasGrid(t.SgDados); ++l) {
        // Tested before the line is blanked, since afterwards every line would look free.
        if (primeiraVazia < 0 && CelulaGrid(t.SgDados, 0, l).isEmpty())
            primeiraVazia = l;
        for (int c = 0; c < t.SgDados->columnCount(); ++c)
            DefineCelulaGrid(t.SgDados, c, l, QString());
    }
    if (primeiraVazia >= 1)
        t.SgDados->setCurrentCell(primeiraVazia - 1, 0);
}

// Loads a saved entry in a fixed order: permission, key fields, reading, header, items, totals.
// The screen is first changed after reabreEntrada reports success, so a refusal leaves the clerk's
// work as it was.
void PaginaReabertura::BtnMdNovoClick()
{
    if (VerificaPermissao(QStringLiteral("21"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    auto& m = zv::mensagens();
    PedidoReabertura pedido;
    pedido.nrLancto = t.EdtLancto->text().trimmed();
    // Blank becomes 0 here, and text that is not a number also converts to 0. The blank case is
    // stopped by the check below.
    pedido.cdPessoa = t.CbxCdNome->currentText().trimmed().isEmpty() ? 0 : t.CbxCdNome->currentText().trimmed().toInt();
    pedido.tipo = t.CbxTipo->currentIndex();
    pedido.importacaoXML = t.isImportacaoXML;
    pedido.campoEntradaProdutos = EstadoLogin().campoEntradaProdutos;
    if (pedido.nrLancto.isEmpty() || t.CbxCdNome->currentText().trimmed().isEmpty()) {
        m.avisa(mensagemReabertura(EntradaReaberta::Situacao::SemNumero));
        return;
    }
    const EntradaReaberta r = reabreEntrada(ConexaoAtual(), pedido);
    if (r.situacao != EntradaReaberta::Situacao::Reaberta) {
        m.avisa(r.mensagem);
        return;
    }

    t.vLocalizarNota = true;
    t.vStatusGravado = r.status;
    t.vVersaoGravada = r.versao;
    // Supplier and type were part of the key used to find the entry, so they are locked while it
    // is on the screen.
    t.CbxNome->setEnabled(false);
    t.CbxCdNome->setEnabled(false);
    t.CbxTipo->setEnabled(false);
    t.Lblitens->setText(QStringLiteral("0"));
    // Enabled first for the ordinary case; an XML import then locks both quantity fields again.
    t.EdtQtdNota->setEnabled(true);
    if (t.isImportacaoXML) {
        t.EdtQtdNota->setEnabled(false);
        t.EdtQtdEmbalagem->setEnabled(false);
    } else {
        t.LblTroco->setText(QStringLiteral("0,00"));
    }

    t.EdtChave->setText(r.chave);
    t.notaFiscalAvulsa = r.notaAvulsa;
    if (r.notaDePedido) {
        t.chkNotaDePedido->setChecked(true);
        t.chkNotaDePedido->setEnabled(false);
    }
    t.EdtCfop->setText(r.cfop);
    t.EdtCFOProduto->setText(r.cfop);
    t.EdtModelo->setText(r.modelo);
    t.EdtSerie->setText(r.serie);
    // Without a valid stored date the field keeps the one it shows.
    if (r.emissao.isValid())
        t.DtEmissao->setDate(r.emissao);
    if (r.recebimento.isValid())
        t.DtLancto->setDate(r.recebimento);
    t.EdtBaseCalculoIcms->setText(dois(r.bcIcms));
    t.EdtValorIcms->setText(dois(r.vlIcms));
    t.EdtBaseCalcIcmsSub->setText(dois(r.bcIcmsSub));
    // Setting a text from code does not move the focus, so the exit handlers of discount and
    // freight are called by hand, each right after its field is filled. The label says R$
    // beforehand because the stored discount is an amount of money.
    t.EdtDesconto->setText(dois(r.desconto));
    t.StaticText7->setText(QStringLiteral("Desconto R$"));
    if (t.cabecalhoEntrada)
        t.cabecalhoEntrada->EdtDescontoExit();
    t.EdtIcmsSub->setText(dois(r.vlIcmsSub));
    t.EdtvlPIS->setText(dois(r.pis));
    t.EdtvlCOFINS->setText(dois(r.cofins));
    t.EdtTotalProdutos->setText(dois(r.produtos));
    t.EdtVlFrete->setText(dois(r.frete));
    if (t.cabecalhoEntrada)
        t.cabecalhoEntrada->EdtVlFreteExit();
    t.EdtVlFreteCon->setText(dois(r.freteConhecimento));
    if (t.cabecalhoEntrada)
        t.cabecalhoEntrada->EdtVlFreteConExit();
    t.EdtDespesasAcessorias->setText(dois(r.despesas));
    t.EdtTotalIpi->setText(dois(r.ipi));
    // Written after the exit handlers, so the stored total replaces whatever they left in the
    // field.
    t.EdtTotal->setText(dois(r.total));
    t.RgFrete->setCurrentIndex(r.indiceFrete);

    // Old lines go before the new list comes in: after five items, a reopened entry with three
    // would otherwise risk showing two strangers.
    LimpaGradeItens();
    t.listaItens = r.itens;
    // The receipt's batches, so the batch check meets a changed quantity; the save rewrites them.
    if (t.loteHabilitado()) {
        // The temporary table has to be there before the batches are written to it.
        t.lotes().CriarTabelaLoteTemporaria();
        // The factor is quantity over entry quantity: 24 and 2 give 12. If either is zero the
        // factor is 1, which also avoids a division by zero.
        for (const LoteTemporario& l : r.lotes)
            t.lotes().GravarLoteDigitado(l.cdProduto, l.nrLote, l.nrQtd, l.nrQtd != 0 && l.nrQtdEntrada != 0 ? l.nrQtd / l.nrQtdEntrada : 1,
                                       l.validade, l.dtFabricacao, l.cdIteLcto);
    }
    t.CarregarItensGrid();
    // Set again after the grid is loaded, so the stored total stands, now rounded to two places.
    t.EdtTotal->setText(dois(zv::Currency::arredondaCasas(r.total, 2)));
    t.LblTroco->setText(QStringLiteral("0,00"));
    // Outside an XML import the whole total is shown here; for an import it stays at "0,00".
    if (!t.isImportacaoXML)
        t.LblTroco->setText(t.EdtTotal->text());
    t.Lblitens->setText(QString::number(t.listaItens.size()));
    // Comes after the header was filled, so that the stored model does not remain for this type.
    if (t.CbxTipo->currentIndex() == 1) {
        t.EdtModelo->deselect();
        t.EdtModelo->clear();
    }
    m.informa(QStringLiteral("Caso você salve novamente este lançamento, e o mesmo já tenha financeiro, será criado um novo financeiro "
                             "para ele substituindo o antigo."));
}
