#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace zv::cadprodutos {

// The caption of a field on a classification screen: named, on `pai`, with the field as its buddy
// (its mnemonic focuses the field).
inline QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(campo);
    return l;
}

// A field the user never edits (the base keeps it locked).
inline void fixo(QWidget* w)
{
    w->setProperty("somenteLeitura", true);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    } else {
        w->setEnabled(false);
    }
}

} // namespace zv::cadprodutos
