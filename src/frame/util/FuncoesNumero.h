#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// Amounts, numbers, dates and times as the Brazilian screens and prints write them: decimal comma,
// amounts in words for receipts and cheques, weekday and month names.

// The amount in words, upper case without accents: "        1,00" gives "HUM REAL", "     1234,56"
// gives "HUM MIL  E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS" (two blanks
// before the "E" after "MIL"). The amount is written with a decimal comma and two decimals, padded
// with blanks on the left to 12 characters; points and missing padding or decimals are tolerated.
// Throws zv::Erro for a text that is not such an amount or for amounts of a thousand million or more.
QString ValorPorExtenso(const QString& valor);
QString ValorPorExtenso(zv::Currency valor);

// Price rounding to a final 5 or 0 at decimal position p (p = 2: 1,23 gives 1,25 and 1,27 gives
// 1,30; p = 0: 123,4 gives 125; p = -1: 1234,5 gives 1250). Values with fewer than p decimals come
// back unchanged. Throws zv::Erro when the rounded digits do not read back as a number.
double Arredonda(int posicao, double valor);
// valor x percentual / 100 as money (four decimals, ties to even).
zv::Currency CalculaPercentual(double valor, double percentual);
// "0" for n <= 0, otherwise "0." followed by n zeros.
QString MascaraDecimais(int casas);
// The value with n decimals and the decimal comma, without thousands separator ("1234,50").
QString FormataDecimais(int casas, double valor);
// The shortest decimal text of the value (decimal comma), with "0" prepended up to the length.
QString FormataNumeroZeros(int tamanho, double valor);
QString PontoParaVirgula(const QString& texto);
QString PontoVirg(const QString& texto);
// The document number with its instalment suffix: 7 or 8 characters get "-1", 9 or 10 stay as
// they are, any other length gets "-1/1".
QString MontaDocumento(const QString& documento);
int Limita(int valor, int minimo, int maximo);
bool EhMenor(double a, double b);
QVariant EscolheVariant(bool condicao, const QVariant& a, const QVariant& b);
// "H:MM:SS" with the hours without a leading zero ("8:05:09"); an invalid time shows
// "Hora Inválida!" and gives the empty text.
QString FormataHora(const QTime& hora);
// "domingo", "segunda", "terca", "quarta", "quinta", "sexta" or "sabado"; empty for an invalid date.
QString DiaSemana(const QDate& data);
// "janeiro" to "dezembro"; empty outside 1 to 12.
QString NomeMes(int mes);
