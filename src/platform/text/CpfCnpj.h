#pragma once
#include <QString>

// CPF and CNPJ numbers as they are stored, compared, printed, sent in files and typed. A CNPJ may
// carry capital letters in its first twelve places (the alphanumeric CNPJ, "12.ABC.345/01DE-35");
// its two check characters are digits. A CPF is digits only. Every screen, print, slip, bank file,
// NF-e and export goes through these, so a number is never cut to its digits on one road and kept
// whole on another.
namespace zv::documento {

// The number's own characters: digits and letters (letters as capitals), in order, without the
// mask's points, bars, dashes and blanks: what is stored, compared and written into files.
// "12.abc.345/01de-35" gives "12ABC34501DE35".
QString caracteres(const QString& texto);

// A CNPJ of 14 characters in its mask, "12.ABC.345/01DE-35" (whatever points, bars and dashes it was
// stored with); any other text as it is, trimmed.
QString formataCnpj(const QString& texto);
// A CPF of 11 characters in its mask, "123.456.789-09"; any other text as it is, trimmed.
QString formataCpf(const QString& texto);
// 11 characters as a CPF, 14 as a CNPJ; any other text as it is, trimmed.
QString formataCpfCnpj(const QString& texto);

// The input masks of the boxes a CPF or CNPJ is typed in (blank "_"). The CNPJ's first twelve
// places take digits or letters (turned into capitals as typed), its last two digits only.
// `obrigatorio` false lets each place stay empty (a number typed in part).
QString mascaraEntradaCnpj(bool obrigatorio = true);
QString mascaraEntradaCpf(bool obrigatorio = true);

} // namespace zv::documento
