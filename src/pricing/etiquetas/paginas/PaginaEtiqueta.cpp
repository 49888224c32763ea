/*
 * Common base of the label pages: it keeps the reference to the shared screen, names each page and
 * makes named check boxes with their starting state.
 */
#include "pricing/etiquetas/paginas/PaginaEtiqueta.h"

#include <QCheckBox>

namespace zv::precos {

PaginaEtiqueta::PaginaEtiqueta(TelaEtiqueta& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

QCheckBox* PaginaEtiqueta::caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

} // namespace zv::precos
