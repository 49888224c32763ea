#pragma once
#include <QLabel>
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

} // namespace zv::cadprodutos
