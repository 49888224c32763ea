#pragma once
#include <QChar>

class QLineEdit;

// The one key rule of every CFOP box that requires a first digit (5 sale in the state, 6 sale out
// of it, 1 and 2 the entries): digits only, four at most, and the text as it will stand, however it
// was typed (over a selection, at the start, by Delete), must begin with `primeiro` or be empty;
// any other change is dropped silently. A text the program puts in the box is not checked.
void FiltroCfop(QLineEdit* campo, QChar primeiro);
