#pragma once
#include <functional>

class QComboBox;
class QLineEdit;

// A code box (or a name list the user may type in) and what its look-up filled beside it: a name,
// a description, the other list of a code-and-name pair, the screen's chosen person or product.
// A document takes the person, product or account the look-up found, so once the user types in
// the box again nothing may keep showing, or be saved as, the one found before: at the first key
// that changes the text (typed, pasted, cut, undone; never the screen's own setText) what the
// look-up filled is forgotten, and a save that needs it refuses until the box is looked up again
// (Enter, leaving the box, the search dialog).

// Typing in `codigo` runs `esquece`, the screen's own clearing of what the look-up filled.
void esqueceAoDigitar(QLineEdit* codigo, std::function<void()> esquece);

// A list the look-up chose in forgets the choice: no current item and, when it takes typing, no
// text; its signals held, so its change handler does not run.
void esqueceEscolha(QComboBox* lista);

// A code box beside a list of names (an editable combo whose choice the look-up made): typing in
// the code undoes the list's choice (its text emptied, its signals held, so its change handler does
// not empty the code being typed), and typing a name in the list undoes its choice as
// `desfazEscolhaAoDigitar` does and empties the code box.
void ligaCodigoALista(QLineEdit* codigo, QComboBox* lista);

// An editable list (a name combo): typing a name undoes the choice (no current item), keeping the
// text typed and the cursor; the list's signals are held while it does, then `esquece` runs (the
// screen's clearing of the code and the fields the choice filled), once per choice undone, so what
// the user types beside a name of his own is left alone. Leaving the box with a name of the list
// chooses it again (the list matches a whole name on leaving and reports it as the user's choice).
void desfazEscolhaAoDigitar(QComboBox* lista, std::function<void()> esquece = {});

// The entry a list's text names, by the rule of every look-up that identifies a record
// (zv::db::indiceIdentificado): the chosen one while its text is exactly that text (of two entries
// of one name, the one the user chose keeps its own code); else an entry of exactly that text; only
// when none is, one named alike but for case and accents (the chosen one when it is such); of
// several alike, the smallest code the entries carry as data (the first when they carry none).
// -1 for a text that names no entry.
int entradaDoTexto(const QComboBox* lista);

// The entry `texto` names among a list's entries by the same rule, whatever the list's choice: an
// entry of exactly that text; only when none is, one named alike but for case and accents; of
// several, the smallest code the entries carry as data (the first when they carry none). -1 when
// none does. For a name a record stored or a file brought, chosen in a list of names.
int entradaDeNome(const QComboBox* lista, const QString& texto);
