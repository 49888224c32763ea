#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace zv::pagar {

// A seller, group or manufacturer list of the goals screen's pages.
inline QComboBox* listaMetas(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(260);
    return c;
}

// The read-only code box beside such a list.
inline QLineEdit* codigoMetas(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(80);
    return e;
}

} // namespace zv::pagar
