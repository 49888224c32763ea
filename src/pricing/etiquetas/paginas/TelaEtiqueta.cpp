/*
 * Holds the replaceable save dialog: salvaComo() returns a reference to a static function object,
 * so assigning to it changes the dialog for every later caller.
 */
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"

#include <QFileDialog>

namespace zv::precos {

TelaEtiqueta::EscolheArquivo& TelaEtiqueta::salvaComo()
{
    static EscolheArquivo f = [](QWidget* pai, const QString& proposto) {
        return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar etiquetas"), proposto,
                                            QStringLiteral("Plain text files (*.txt);;Rich text files (*.rtf);;All files (*)"));
    };
    return f;
}

} // namespace zv::precos
