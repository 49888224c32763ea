#pragma once
// Reading and writing the receipt screen's numbers (decimal comma, as typed).
#include "frame/forms/FuncoesGrade.h"
#include "platform/core/Erro.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTableWidget>

namespace zv::recebimento {

// A number as the receipt's boxes, cells and captions hold it (comma or point as the decimal
// separator); blank is 0, and a text that is not a number is refused (zv::Erro), never read as 0.
inline double numeroDe(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    if (const std::optional<double> v = zv::leNumeroTexto(texto))
        return *v;
    throw zv::Erro(QStringLiteral("\"%1\" não é um valor válido.").arg(texto.trimmed()));
}
// A box's number read by the one reader of typed numbers, with every decimal the screen wrote in
// it; a malformed text is refused (zv::Erro naming the field), never read as 0. A blank box is 0.
inline double numeroDe(const QLineEdit* e)
{
    return zv::numeroDigitado(e->text(), NomeCampo(e), {-1, RegraDoCampo(e).milhar});
}
inline zv::Currency moedaDe(const QLineEdit* e) { return zv::Currency::paraQuatroCasas(numeroDe(e)); }

// A number as the grid and the edits show it: `casas` decimals, decimal comma, no thousands.
inline QString textoNumero(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The text of a cell of an item grid by its numbering (row 0 the titles, items from 1).
inline QString celula(const QTableWidget* g, int linha, int coluna) { return CelulaGrid(g, coluna, linha); }

// Whether the event is a field losing its focus to another field of the window (not to another
// window, a popup or the menu bar): the moment a field's exit runs.
inline bool saidaDeCampo(QEvent* e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

} // namespace zv::recebimento
