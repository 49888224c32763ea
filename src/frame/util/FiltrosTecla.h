#pragma once
#include "platform/core/NumeroDigitado.h"

#include <QChar>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// Keyboard filters for edits and the required-field check of the save handlers.
//
// A filter receives the typed character by reference and lets it through, rewrites it or drops it
// by setting it to QChar(0). Backspace is QChar(8), Ctrl+V is QChar(22).

// Digits, "*", ",", "-" and backspace; "." becomes ","; anything else is dropped with a beep.
void SoNumeroKeyPress(QChar& tecla);
// Digits and backspace; anything else is dropped with a beep.
void SoDigitoKeyPress(QChar& tecla);
// Everything but digits; digits are dropped silently.
void SemDigitoKeyPress(QChar& tecla);
// A CPF or CNPJ typed without its punctuation: digits, letters (turned into capitals: an
// alphanumeric CNPJ) and backspace; anything else is dropped with a beep. On Ctrl+V the clipboard
// text is reduced to the number's characters (zv::documento::caracteres).
void DocumentoKeyPress(QChar& tecla);
// Everything but "|" (the list-item separator), which is dropped with a beep.
void BloqueiaBarraKeyPress(QChar& tecla);
// Money edits, given the edit's current text: digits, "," "." "-" and backspace only (others are
// dropped with a beep); a minus only in an empty edit and one comma at most (dropped silently);
// "." becomes ",". On Ctrl+V the clipboard text is reduced to digits, a leading minus and the first
// comma, and the paste goes on with that text.
void ValorKeyPress(QChar& tecla, const QString& textoAtual);

// Rate and percentage edits: as SoNumeroKeyPress, and never a thousands point: a typed point is the
// decimal comma, and the text is never rewritten as thousands ("2,501" stays 2,501).
void TaxaKeyPress(QChar& tecla);

enum class Filtro { SoNumero, SoDigito, SemDigito, BloqueiaBarra, Valor, Taxa, Documento };

// Attaches a filter to an edit: every typed key and every paste (keyboard, context menu, middle
// button) goes through it as through the function of the same name. Dropping text onto the edit
// is turned off. Attaching again replaces the previous filter.
// In amount edits (SoNumero, Valor) an amount is typed and pasted with its thousands points:
// a comma or point typed at the end of the text first turns the earlier separators back into
// points when MilharDigitado says they were thousands ("1.234,56" typed gives "1.234,56"), and a
// paste takes the clipboard's amount as ValorKeyPress reduces it (SoNumero included).
void AplicaFiltro(QLineEdit* campo, Filtro filtro);

// The text of an amount edit before a decimal separator is typed at its end: when it holds a
// comma and every separator stands before exactly three digits ("1,234", "1.234,567"), those
// were thousands points, and the text comes back with points ("1.234", "1.234.567"); any other
// text ("12,5", "1,2345", "1234") comes back unchanged.
QString MilharDigitado(const QString& texto);

// The exit check of an amount edit: an empty text or one that the one reader of typed numbers
// (zv::numeroDigitado, with the edit's rule: RegraDoCampo) takes passes; any other text
// ("1,234,56", "12a", "250,,00") is refused with a Portuguese warning naming it and the field, the
// edit gets the focus back with the text selected, and the answer is false. The text is never
// replaced by zero.
bool ConfereValorCampo(QLineEdit* campo);
// How the edit's number is read: the decimals and thousands points its binding to a column gave it
// (frame/forms/CampoNumero.h), else any decimals, with thousands points unless it is a rate edit.
zv::RegraNumero RegraDoCampo(const QLineEdit* campo);
// Whether the edit takes amounts (it has the SoNumero, Valor or Taxa filter attached).
bool CampoDeValor(const QLineEdit* campo);

// Marks a control as required (dynamic property "obrigatorio"); form designs set it. Its caption
// (the label whose buddy it is) shows " *", as on the configuration screen.
void MarcaObrigatorio(QWidget* controle, bool obrigatorio = true);
// Puts " *" on the captions of the required controls inside `raiz` (captions made after the
// controls were marked).
void MarcaRotulosObrigatorios(QWidget* raiz);
// The caption of a control as the user reads it (its label without "&", ":" and " *"; else its
// accessible name); empty when it has none.
QString NomeCampo(const QWidget* controle);
// "Você não preencheu os campos obrigatórios!"
QString TextoCamposObrigatorios();
// The required-field warning naming the control: the text above and, when the control has a
// caption, `Preencha o campo "<caption>".` on a second line.
QString MensagemCampoObrigatorio(const QWidget* controle);
// Checks the required controls among the container's direct children (nested containers are not
// entered), in child order: line edits (a masked one showing only its mask counts as empty),
// plain and rich text edits, combo boxes and list views (nothing selected). At the first empty one
// it warns with MensagemCampoObrigatorio, focuses it and answers false. Enter does not move the
// focus while the check runs.
bool CamposObrigatorios(QWidget* container);

namespace FiltrosTecla {
// The sound of a refused key (QApplication::beep); tests replace it. Answers the previous one.
std::function<void()> trocaBipe(std::function<void()> bipe);
} // namespace FiltrosTecla
