#pragma once
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>

// What a person reads on a screen: grid headings, the texts of a chart, the format of its numbers.
namespace zv::teste {

// The headings of a grid's shown columns that are narrower than the heading's own width (cut).
inline QStringList titulosCortados(const QTableView* grade)
{
    QStringList r;
    const QHeaderView* cabecalho = grade->horizontalHeader();
    for (int c = 0; c < cabecalho->count(); ++c)
        if (!grade->isColumnHidden(c) && grade->columnWidth(c) < cabecalho->sectionSizeHint(c))
            r << grade->model()->headerData(c, Qt::Horizontal).toString();
    return r;
}

// The texts a chart (or any graphics view) shows: axis labels, value marks, legend, titles.
inline QStringList textosCena(const QGraphicsView* vista)
{
    QStringList r;
    if (!vista || !vista->scene())
        return r;
    for (const QGraphicsItem* i : vista->scene()->items()) {
        if (!i->isVisible())
            continue;
        if (const auto* t = dynamic_cast<const QGraphicsTextItem*>(i))
            r << t->toPlainText();
        else if (const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(i))
            r << s->text();
    }
    return r;
}

// The texts that show a number in a format other than the Portuguese one ("13.5", "220.00",
// "1.23457e+06"): a point between digits that is not a thousands point, or an exponent.
inline QStringList numerosNaoPortugueses(const QStringList& textos)
{
    static const QRegularExpression Estrangeiro(QStringLiteral("\\d\\.(?!\\d{3}(?!\\d))\\d|\\d[eE][+-]?\\d"));
    QStringList r;
    for (const QString& t : textos)
        if (Estrangeiro.match(t).hasMatch())
            r << t;
    return r;
}

// The texts cut short with an ellipsis ("04/2…", "DESINFET...").
inline QStringList textosCortados(const QStringList& textos)
{
    QStringList r;
    for (const QString& t : textos)
        if (t.endsWith(QLatin1String("...")) || t.endsWith(QChar(0x2026)))
            r << t;
    return r;
}

} // namespace zv::teste
