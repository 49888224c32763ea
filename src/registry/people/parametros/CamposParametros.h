#pragma once
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

// Field behaviours shared by the parameter registries (states, cities, units, product groups).
namespace zv::cadastros {

// Everything typed or pasted into the edit becomes upper case (the cursor stays where it was).
// `troca` may rewrite the text further before it is put back (e.g. "²" typed as "2").
void maiusculas(QLineEdit* campo, std::function<QString(QString)> troca = {});
// Runs `acao` each time the focus leaves the widget (errors reach the application's handler).
void aoSair(QWidget* campo, std::function<void()> acao);
// Leading and trailing blanks are removed when the focus leaves the edit.
void aparaAoSair(QLineEdit* campo);

// A text edit named `nome` taking at most `tamanho` characters (0: no limit).
QLineEdit* campoTexto(QWidget* pai, const char* nome, int tamanho);

// A percentage or factor as typed ("1,5", "-2", "10,25"), read by the one reader of typed numbers
// (zv::numeroDigitado); an empty text reads as 0, a malformed one is refused (zv::Erro).
double numeroDe(const QString& texto);
// Two decimals with the decimal comma and no thousands separator ("0.00" format): 2 → "2,00".
QString duasCasas(double valor);
// A value field: the numeric key filter, and on leaving it a malformed text is refused naming the
// field (ConfereValorCampo), any other rewritten with two decimals (an empty text becomes "0,00"). `depois` runs after the rewrite.
// A box bound to its column (ligaNumeroAColuna, after this call) keeps its length, its kind's key
// filter and format, and is read by its own rule.
void campoValor(QLineEdit* campo, std::function<void()> depois = {});

// Whether the installation (the configured company identity, Campo_19) is one of those listed in
// Quillon.ini [CADASTROS] under `chave`, separated by "," or ";", compared without case. Per-
// installation fields of the registries are shown only for the installations listed there.
bool instalacaoListada(const QString& chave);

} // namespace zv::cadastros
