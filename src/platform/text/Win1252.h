#pragma once
#include <QByteArray>
#include <QString>

namespace zv::win1252 {

// Unicode character of one Windows-1252 byte (the five unassigned bytes map to the C1 control of the same value).
char16_t paraUnicode(unsigned char byte);
// Windows-1252 byte of a character: the exact byte where the code page has it, otherwise the
// platform's best fit (base letter of an accented Latin letter), otherwise '?'.
unsigned char deUnicode(char16_t c);
// Whole texts.
QByteArray codifica(const QString& texto);
QString decodifica(const QByteArray& bytes);
// A text file of the workstation: UTF-8 when its bytes are valid UTF-8, else Windows-1252.
QString decodificaUtf8OuWin1252(const QByteArray& bytes);

} // namespace zv::win1252
