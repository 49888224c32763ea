// The goods-receipt screen's item grid rewritten from its item list, and the screen's handlers that
// hand over to the item panel and the header (created here, so the screen's own unit needs neither).
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/MoEntrada.h"
#include "receipt/itens/ItemEntradaTela.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace zv::recebimento;

void TFrmEntradas::PreencherItemGrid(const TItensEntrada& item, int linha)
{
    QStringList c = CelulasItem(item);
    // Batch dates, the XML subtotal and the fuel code are not shown again.
    for (int coluna : {44, 45, 53, 62})
        c[coluna].clear();
    for (int coluna = 0; coluna < c.size(); ++coluna)
        DefineCelulaGrid(SgDados, coluna, linha, c.at(coluna));
}

void TFrmEntradas::CarregarItensGrid()
{
    const int atual = SgDados->currentRow() + 1;
    LimpaGrid(SgDados);
    LblTroco->setText(QStringLiteral("0,00"));
    DefineLinhasGrid(SgDados, listaItens.size() > 1 ? listaItens.size() + 1 : 2);
    for (int i = 0; i < listaItens.size(); ++i)
        if (listaItens.at(i).produto())
            PreencherItemGrid(listaItens.at(i), i + 1);
    LblTroco->setText(textoNumero(TEntrada::getValorTotal(listaItens).paraDouble(), 2));
    Lblitens->setText(QString::number(listaItens.size()));
    const int ultima = LinhasGrid(SgDados) - 1;
    if (atual >= 1)
        SgDados->setCurrentCell(std::min(atual, ultima) - 1, SgDados->currentColumn() < 0 ? 0 : SgDados->currentColumn());
    {
        const QSignalBlocker b1(CbxDescricao), b2(CbxCdDescricao);
        CbxDescricao->setCurrentIndex(-1);
        CbxCdDescricao->setCurrentIndex(-1);
        if (CbxDescricao->isEditable())
            CbxDescricao->clearEditText();
    }
    limpaEditsProdutos();
    EdtCdCodigo->clear();
    EdtCodigo->clear();
}

void TFrmEntradas::VerificaAlteracao()
{
    QStringList flags;
    for (int l = 1; l < LinhasGrid(SgDados); ++l)
        flags << celula(SgDados, l, 21);
    vAlteracao = zv::recebimento::VerificaAlteracao(flags);
}

QString TFrmEntradas::SomaIpiItens() const
{
    QList<LinhaIpi> linhas;
    for (int l = 1; l < LinhasGrid(SgDados); ++l)
        linhas.append({celula(SgDados, l, 1), celula(SgDados, l, 7)});
    return zv::recebimento::SomaIpiItens(linhas);
}

TFrmEntradas::~TFrmEntradas()
{
    // The item and header handlers filter the children's events: they go first, so the children
    // destroyed afterwards never reach a handler over a half-destroyed screen.
    delete itemEntrada;
    delete cabecalhoEntrada;
}

void TFrmEntradas::ligaItemECabecalho()
{
    itemEntrada = new TItemEntradaTela(*this);
    cabecalhoEntrada = new TCabecalhoEntradaTela(*this);
    // The unit lists come with the screen and with every refresh of the product list.
    MontaUnidades();
    connect(SBF5, &QPushButton::clicked, this, [this] { MontaUnidades(); });
}

void TFrmEntradas::CbxTipoChange()
{
    if (cabecalhoEntrada)
        cabecalhoEntrada->CbxTipoChange();
}

void TFrmEntradas::EdtQtdExit()
{
    TFrmMdMovimento::EdtQtdExit();
    if (itemEntrada)
        itemEntrada->EdtQtdExit();
}

void TFrmEntradas::EdtDescontoExit()
{
    TFrmMdMovimento::EdtDescontoExit();
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtDescontoExit();
}

void TFrmEntradas::EdtTotalExit()
{
    TFrmMdMovimento::EdtTotalExit();
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtTotalExit();
}
