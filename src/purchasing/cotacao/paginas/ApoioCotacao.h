#pragma once
#include "frame/util/FuncoesNumero.h"
#include "platform/core/NumeroDigitado.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace zv::compras {

// Small helpers shared by the quotation screen and its pages (both inherit them).
struct ApoioCotacao {
    // The columns of the product grid StringGrid1 (then price and IPI of each supplier) and of the
    // supplier grid StringGrid2.
    enum Coluna { cCodigo, cReferencia, cDescricao, cQtd, cPrimeiroFornecedor };
    enum ColunaFornecedor { fLetra, fCodigo, fNome, fIcms };

    static QString dois(double v) { return zv::formataNumero(v, 2, false); }
    // A number of a box or a cell, by the one reader of typed numbers (blank is 0): a text that is
    // not a number is refused (zv::Erro), never read as 0.
    static double numero(const QString& texto) { return zv::numeroDigitado(texto, {}); }
    static QString seisDigitos(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

    static QLineEdit* campo(QWidget* pai, const char* nome)
    {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    }

    static QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
    {
        auto* g = new QTableWidget(1, static_cast<int>(titulos.size()), pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setHorizontalHeaderLabels(titulos);
        g->verticalHeader()->setVisible(false);
        return g;
    }
};

} // namespace zv::compras
