#pragma once
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/NumeroDigitado.h"

#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QWidget>

namespace zv::compras {

// Small helpers shared by the purchase-order screen, its pages and its search list (the pages and
// the list inherit them, the screen names them).
struct ApoioPedido {
    // The columns of the item grid SgDados and of the search list SGPesquisa.
    enum ColunaItem { cItem, cCodigo, cReferencia, cDescricao, cQtdPed, cQtdCheg, cTotal, cIpi, cIcms, cFrete, cPreco, cSaldo, cRefForn, cQtdBanco, cChegBanco };
    enum ColunaPesquisa {
        pCod, pRef, pDescricao, pMin, pMax, pEstoque, pAChegar, pInterv1, pMedia = 11, pSugestao, pUnd, pEmba, pDtCompra, pUltCompra,
        pMarkup, pMaTeor, pPerdidas, pOficina, pSolicitar
    };

    static QLineEdit* campo(QWidget* pai, const char* nome, int maximo = 0)
    {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (maximo > 0)
            e->setMaxLength(maximo);
        return e;
    }

    // A number typed in a box or a cell, read by the one reader of typed numbers (blank is 0): a
    // text that is not a number is refused (zv::Erro naming the box), never read as 0.
    static double texto(const QString& t) { return zv::numeroDigitado(t, {}); }
    static double numero(const QLineEdit* e) { return zv::numeroDigitado(e->text(), NomeCampo(e), RegraDoCampo(e)); }

    // The text of a cell (row 0 is the first data row); empty when the cell has none.
    static QString celula(const QTableWidget* g, int linha, int coluna)
    {
        const QTableWidgetItem* i = g->item(linha, coluna);
        return i ? i->text() : QString();
    }

    static QString dec(double v, int casas) { return zv::formataNumero(v, casas, false); }
    // A quantity as quantities are shown: every decimal it has, at least the configured ones.
    static QString qtd(double v) { return zv::casas::formataQtd(v, false); }

    // The code after the last "|" of a pick-list item ("name | code").
    static int codigoDoItem(const QString& texto)
    {
        const qsizetype p = texto.lastIndexOf(QLatin1Char('|'));
        return p < 0 ? 0 : texto.mid(p + 1).trimmed().toInt();
    }
};

} // namespace zv::compras
