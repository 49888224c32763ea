#pragma once
#include "frame/store/RegistrosLoja.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;

namespace zv::relvendas {

// The entry that stands for every name at the end of some lists.
inline const QString TodosLista = QStringLiteral("<<TODOS>>");

// Replaces the names of an editable combo (each with its code), optionally followed by
// "<<TODOS>>", with nothing chosen and no text; the combo's signals are held meanwhile.
void preencheComCodigo(QComboBox* combo, const QList<TCodigoNome>& itens, bool todos = false);
// Keeps `codigo` showing the code of the combo's text when it is a listed name, exactly as
// listed; a typed text that is not, an erased one or "<<TODOS>>" leave it empty.
void ligaCodigo(QComboBox* combo, QLineEdit* codigo);
// The code a field shows, none when it is empty or not a number.
std::optional<int> codigoDoCampo(const QLineEdit* campo);

} // namespace zv::relvendas
