// The goods-receipt screen's item grid: rewritten from its item list, its drawing, click (an XML
// row into the panel), double-click (deleting a row) and pop-up entries.
#include "receipt/tela/MoEntrada.h"

#include "frame/forms/FuncoesGrade.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/painel/NumerosPainel.h"
#include "receipt/painel/PaginaItem.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace zv::recebimento;
using zv::recebimento::painel::fmt;
using zv::recebimento::painel::num;

// Writes one item into grid row linha, where row 0 is the title row and items start at 1.
// CelulasItem returns the cells in column order, so the position in that list is the column
// number. Clearing columns 44, 45, 53 and 62 needs a list of at least 63 cells.
void TFrmEntradas::PreencherItemGrid(const TItensEntrada& item, int linha)
{
    QStringList c = CelulasItem(item);
    // Batch dates, the XML subtotal and the fuel code are not shown again.
    for (int coluna : {44, 45, 53, 62})
        c[coluna].clear();
    for (int coluna = 0; coluna < c.size(); ++coluna)
        DefineCelulaGrid(SgDados, coluna, linha, c.at(coluna));
}

// Rewrites the whole grid from listaItens, then refreshes the item total and count and empties the
// product fields of the panel. Call it after changing the list, because what stood in the grid
// before is lost.
void TFrmEntradas::CarregarItensGrid()
{
    // Read before LimpaGrid, which may lose the selection; 0 means that no row was current.
    const int atual = SgDados->currentRow() + 1;
    LimpaGrid(SgDados);
    LblTroco->setText(QStringLiteral("0,00"));
    // The row count includes the title row and never goes below 2, so an empty list still leaves
    // one blank line. Three items give 4 rows.
    DefineLinhasGrid(SgDados, listaItens.size() > 1 ? listaItens.size() + 1 : 2);
    // An item without a product leaves its row blank instead of being closed up, so list index i
    // keeps matching grid row i + 1. The deletion by double-click relies on that match.
    for (int i = 0; i < listaItens.size(); ++i)
        if (listaItens.at(i).produto())
            PreencherItemGrid(listaItens.at(i), i + 1);
    LblTroco->setText(TEntrada::getValorTotal(listaItens).formata());
    Lblitens->setText(QString::number(listaItens.size()));
    const int ultima = LinhasGrid(SgDados) - 1;
    // Puts the selection back on the same row, or on the last one if the grid got shorter. With
    // row 5 selected and three items left, ultima is 3 and the widget's row index becomes 2, the
    // third item.
    if (atual >= 1)
        SgDados->setCurrentCell(std::min(atual, ultima) - 1, SgDados->currentColumn() < 0 ? 0 : SgDados->currentColumn());
    {
        // The two combos are silenced while they are emptied, so that their change handlers do not
        // run as if the operator had picked a product.
        const QSignalBlocker b1(CbxDescricao), b2(CbxCdDescricao);
        CbxDescricao->setCurrentIndex(-1);
        CbxCdDescricao->setCurrentIndex(-1);
        if (CbxDescricao->isEditable())
            CbxDescricao->clearEditText();
    }
    pgItem->limpaEditsProdutos();
    EdtCdCodigo->clear();
    EdtCodigo->clear();
}

void TFrmEntradas::VerificaAlteracao()
{
    QStringList flags;
    // Collects column 21, the flag, of each item row. The decision is made by the function of the
    // same name in the namespace, which has to be qualified because this method hides it.
    for (int l = 1; l < LinhasGrid(SgDados); ++l)
        flags << celula(SgDados, l, 21);
    vAlteracao = zv::recebimento::VerificaAlteracao(flags);
}

QString TFrmEntradas::SomaIpiItens() const
{
    QList<LinhaIpi> linhas;
    // Pairs the description with the IPI value of each row, so the summing function can judge a
    // row by its description as well as its amount.
    for (int l = 1; l < LinhasGrid(SgDados); ++l)
        linhas.append({celula(SgDados, l, 1), celula(SgDados, l, 7)});
    return zv::recebimento::SomaIpiItens(linhas);
}

namespace zv::recebimento {

// Rows of an XML receipt are drawn red until their item is confirmed in the panel (column 35 "S").
class DesenhoGradeEntrada : public QStyledItemDelegate {
public:
    // The grid becomes the delegate's parent and so destroys it, since setItemDelegate takes no
    // ownership.
    DesenhoGradeEntrada(TFrmEntradas& tela) : QStyledItemDelegate(tela.SgDados), m_tela(tela) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcao);
        if (m_tela.isImportacaoXML) {
            // The model's row index starts at 0, without the title row. A cell that was never
            // written has no item and counts as not yet confirmed.
            const QTableWidgetItem* flag = m_tela.SgDados->item(indice.row(), 35);
            const bool conferido = flag && flag->text() == QLatin1String("S");
            o.palette.setColor(QPalette::Text, conferido ? Qt::black : Qt::red);
            // Selected rows use another palette colour, so the pending state needs its own light
            // red to stay visible on the highlight.
            o.palette.setColor(QPalette::HighlightedText, conferido ? Qt::white : QColor(255, 200, 200));
        }
        QStyledItemDelegate::paint(pintor, o, indice);
        if (m_tela.isImportacaoXML) {
            // The frame is drawn after the base painting, which would otherwise cover it. It is
            // one pixel smaller on the right and bottom because drawRect goes one pixel beyond the
            // rectangle's size. The painter is shared between cells, hence the save and restore.
            pintor->save();
            pintor->setPen(Qt::gray);
            pintor->drawRect(o.rect.adjusted(0, 0, -1, -1));
            pintor->restore();
        }
    }

private:
    TFrmEntradas& m_tela;
};

} // namespace zv::recebimento

// Runs after montaGrade, which creates popupGrid; the two entries added here follow the ones made
// there.
void TFrmEntradas::ligaGrade()
{
    SgDados->setItemDelegate(new DesenhoGradeEntrada(*this));
    connect(SgDados, &QTableWidget::cellClicked, this, zv::guardado(this, [this] { SgDadosClick(); }));
    connect(SgDados, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] { SgDadosDblClick(); }));
    auto* naoEncontrados = popupGrid->addAction(QStringLiteral("Nf-e Produtos não encontrados..."));
    naoEncontrados->setObjectName(QStringLiteral("NfeProdutosNaoEncontrados1"));
    connect(naoEncontrados, &QAction::triggered, this, zv::guardado(this, [this] { NfeProdutosNaoEncontrados(); }));
    auto* pelaChave = popupGrid->addAction(QStringLiteral("Importar NF-e através da chave de acesso..."));
    pelaChave->setObjectName(QStringLiteral("ImportarChave1"));
    connect(pelaChave, &QAction::triggered, this, zv::guardado(this, [this] { ImportarPelaChave(); }));
}

void TFrmEntradas::SgDadosClick()
{
    // Linha counts from 1, like the grid helpers, while currentRow counts from 0.
    Linha = SgDados->currentRow() + 1;
    if (isImportacaoXML)
        pgItem->CarregaEditsProduto(Linha);
}

void TFrmEntradas::SgDadosDblClick()
{
    // Rows of an imported XML are not deleted by double-click.
    if (isImportacaoXML)
        return;
    const int linha = SgDados->currentRow() + 1;
    const auto cel = [&](int coluna) { return celula(SgDados, linha, coluna); };
    if (linha < 1 || cel(0).trimmed().isEmpty())
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        EdtCodigo->setFocus();
        return;
    }
    // Done while the row still has its code and number, since the batches are found by both.
    if (loteHabilitado())
        lotes().ExcluirLoteTemporario(cel(0), linha, QStringLiteral("todos"));
    // Quantity times purchase price, read before the row is changed: 3 units at 10,50 give 31,50.
    const double valorLinha = num(cel(2)) * num(cel(3));
    const auto baixaTroco = [&] { LblTroco->setText(fmt(num(LblTroco->text()) - valorLinha, 2)); };
    const int indice = linha - 1;
    // A filled flag in column 21 marks a row of a stored receipt; a row typed now has it blank.
    if (!cel(21).trimmed().isEmpty()) {
        // A row of a stored receipt stays as a deleted row; a return lowers its total once.
        if (CbxTipo->currentIndex() == 2 && cel(1) != QLatin1String("ITEM EXCLUIDO"))
            EdtTotal->setText(fmt(num(EdtTotal->text()) - num(cel(5)), 2));
        baixaTroco();
        SgDados->item(indice, 1)->setText(QStringLiteral("ITEM EXCLUIDO"));
        // The list gets the same mark as the grid, since a later rewriting of the grid takes its
        // text from the list. The product is copied, changed and set back into the item.
        if (indice < listaItens.size() && listaItens[indice].produto()) {
            TDOMProduto p = *listaItens[indice].produto();
            p.setdescricao(QStringLiteral("ITEM EXCLUIDO"));
            listaItens[indice].setproduto(p);
        }
    } else {
        // A new row leaves the list and the grid is rewritten from it: the items' total is that of
        // the items left (net of their discounts) and the panel is cleared, as after a confirmation.
        baixaTroco();
        if (indice < listaItens.size())
            listaItens.removeAt(indice);
        // The rows below move up by one, so after deleting row 3 the old row 4 is row 3, and its
        // scratch batches have to follow.
        if (loteHabilitado())
            lotes().RenumerarAposExclusao(linha);
        CarregarItensGrid();
    }
    Lblitens->setText(QString::number(listaItens.size()));
    EdtCodigo->setFocus();
}

void TFrmEntradas::NfeProdutosNaoEncontrados()
{
    QString lista;
    // Index 0 is skipped, so entries start at 1 and stop at 999. The barcode comes from the same
    // index of vetor2, or is left blank where that list is shorter. With no names found, no
    // message appears.
    for (int i = 1; i < vetor.size() && i <= 999; ++i)
        if (!vetor.at(i).isEmpty())
            lista += vetor.at(i) + QStringLiteral("  Cód Barra:") + (i < vetor2.size() ? vetor2.at(i) : QString())
                     + QStringLiteral("\r");
    if (!lista.isEmpty())
        zv::mensagens().informa(QStringLiteral("Produtos não encontrados:\r\r") + lista);
}

void TFrmEntradas::ImportarPelaChave() { EdtModelo->setText(QStringLiteral("55")); }
