#pragma once
#include <QString>

class QComboBox;

namespace zv::relvendas {

// A "name | code" filter list of a report screen (a TListaCodigos that turns a text naming none of
// its entries into "<<TODOS>>" when the user leaves it): a name typed over the choice must not
// become every entry unseen, as when "Imprimir" is pressed straight from the box. On leaving, a
// typed text that names an entry by its name (exactly, else alike but for case and accents; of
// namesakes the smallest code) chooses that entry; a text naming none shows `aviso` (the box then
// reads "<<TODOS>>"), so the step that left the box does not run. An erased text means every one.
void identificaAoSair(QComboBox* combo, const QString& aviso);

} // namespace zv::relvendas
