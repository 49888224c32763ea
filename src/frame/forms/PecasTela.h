#pragma once
#include <QAbstractItemModel>
#include <QDateEdit>
#include <QFont>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableView>

// Small pieces the screens build themselves from.

// A caption, in bold when asked.
inline QLabel* RotuloTela(const QString& texto, QWidget* pai, bool negrito = false)
{
    auto* l = new QLabel(texto, pai);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A caption named `nome`; with a field, the field is its buddy (its mnemonic focuses the field).
inline QLabel* RotuloCampo(QWidget* pai, const char* nome, const QString& texto, QWidget* campo = nullptr)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (campo)
        l->setBuddy(campo);
    return l;
}

// A date field named `nome`: shown as "dd/MM/yyyy", with the calendar pop-up.
inline QDateEdit* CampoDataTela(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A push button named `nome`.
inline QPushButton* BotaoTela(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The button row at a screen's foot: the buttons at the right, in order.
inline QHBoxLayout* LinhaBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* l = new QHBoxLayout;
    l->addStretch();
    for (QPushButton* b : botoes)
        l->addWidget(b);
    return l;
}

// A read-only grid named `nome` over `modelo`: whole rows, one at a time, no row headers, rows
// as high as the text; `estendeUltima` stretches the last column to the grid's width.
inline QTableView* GradeLeitura(QWidget* pai, const char* nome, QAbstractItemModel* modelo, bool estendeUltima)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setStretchLastSection(estendeUltima);
    return g;
}
