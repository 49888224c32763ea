#pragma once
#include "frame/util/Cifra.h"

#include <QChar>
#include <QString>
#include <QVariant>

// Text routines shared by screens, reports and domain classes. Every routine takes its inputs by
// value and returns a new text. Positions are counted from 1 in the descriptions; "blank" is the
// space character. Several results keep long-standing quirks that callers rely on (noted below).

// A database value as text: a null value (SQL NULL) gives the empty text.
inline QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The text cut to at most `largura` characters as the database counts them (code points), never
// inside a character: a surrogate pair (an emoji) or a letter with its combining accents stays
// whole or goes.
QString cortaCaracteres(const QString& texto, int largura);

// The n-th field of a list item such as "L0123 | 10/05/2024 | 3", trimmed. Empty when n < 1, when
// the separator is longer than one character, or when the item has fewer fields. An empty
// separator makes field 1 the whole text and every other field empty.
QString PegaCampo(const QString& texto, const QString& separador, int campo);
// How many characters of the text equal the one-character text `caractere` (0 when it is longer).
int ContaCaracter(const QString& caractere, const QString& texto);
// The text before the first blank: the whole text without blanks, empty when it begins with one.
QString PrimeiraPalavra(const QString& texto);
// The first p - 2 characters, p being the position of the first occurrence of the character: for
// "L0123 | 10/05/2024" and "|" it gives "L0123" without the blank before the bar. Empty when the
// character does not occur.
QString TextoAteCaracter(const QString& texto, QChar caractere);
// The text with every occurrence of the piece removed, including occurrences that a removal forms.
QString RemoveTexto(const QString& texto, const QString& pedaco);
// Only the characters "0" to "9", in order.
// "0" to "9" only (no other script's digits).
bool EhDigito(QChar c);
QString SoDigitos(const QString& texto);
QString SoDigitosTexto(const QString& texto);
// Only digits, "," and ".", in order.
QString SoNumerosVirgula(const QString& texto);
// The text followed by blanks up to the length (never shortened).
QString CompletaDireita(const QString& texto, int tamanho);
// A CNPJ as documents print it: its 14 digits (or letters, in an alphanumeric CNPJ) as
// "99.999.999/9999-99", whatever points, bars and dashes it was stored with; any other text as it is
// (zv::documento::formataCnpj).
QString FormataCNPJ(const QString& cnpj);
// The store's documents line of a printed header: the caption ("CNPJ: ") and the formatted CNPJ,
// then " I.E.: " and the state registration only when there is one.
QString DocumentosEmpresa(const QString& rotuloCnpj, const QString& cnpj, const QString& inscricao);
// The text preceded by "0" up to the length (never shortened).
QString CompletaZerosEsquerda(const QString& texto, int tamanho);
// The text preceded by trunc(largura / 2) - trunc(tamanho / 2) - 1 blanks (none when that is 0 or
// less) for the 40-column slips; never cut.
QString Centraliza(int largura, const QString& texto);
// The first line of the text justified to the width: the longest beginning that ends in a blank,
// widened by doubling blanks from the right. Only that line is returned.
QString JustificaTexto(const QString& texto, int largura);
// Name capitalisation: "joao da silva" gives "Joao da Silva", "SANTA BARBARA D'OESTE" gives
// "Santa Barbara d'Oeste".
QString NomeProprio(const QString& texto);
// Case changes over Latin-1 codes only ("a"-"z" and 224-253 against "A"-"Z" and 192-221).
QChar MaiusculaLatin1(QChar c);
QChar MinusculaLatin1(QChar c);
// Superscripts one, two and three become digits; both C-cedillas become "C".
QString TrocaCaracteresEspeciais(const QString& texto);
// Latin-1 accented letters become plain ones, "&", "<" and ">" become blanks, then EscapaXML.
QString RetiraAcento(const QString& texto);
// "!&(),-./<=>?[\]{}" become blanks, then EscapaXML.
QString RetiraAcentoSimbolos(const QString& texto);
// "&", ">", "<" and the double quote as XML entities, each character escaped once.
QString EscapaXML(const QString& texto);
// One left-to-right pass that drops the second blank of each pair, then trimmed: a run of n blanks
// keeps ceil(n / 2) of them ("a   b" gives "a  b").
QString TiraEspacoDuplo(const QString& texto);

// The last ten characters of a text longer than ten, in their order; a shorter text unchanged.
// The instalment labels of the account grids ("launch-k/n") keep their instalment part this way.
QString UltimosDezCaracteres(const QString& texto);

// The copies used by the store-settings and domain classes. PegaCampo, SoDigitos and CodificaSenha
// are the same routines; the XML escaping differs: the double quote is left alone.
namespace FuncoesDominio {
using ::CodificaSenha;
using ::PegaCampo;
using ::SoDigitos;
QString EscapaXML(const QString& texto);
QString RetiraAcento(const QString& texto);
} // namespace FuncoesDominio
