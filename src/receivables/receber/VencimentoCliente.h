#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The due dates of a customer's instalments by his due-date type (Cliente.dsPublicoPrivado):
// "I" and "3" a term in days, "2" one fixed day a month, "4" two fixed days a month, empty (no
// Cliente row) or another letter the term as typed.
namespace zv::receber {

struct VencimentoCliente {
    QString tipo;
    int dia1 = 0; // the day of "2"; the smaller day of "4"
    int dia2 = 0; // the larger day of "4"
};

// The customer's type and days (a null day reads as 0); an empty type without a Cliente row.
VencimentoCliente DadosVencimentoCliente(const QSqlDatabase& db, int cdPessoa);

// Day `dia` of that month, clamped to the month's length; a day outside 1 to 31 (0 for an empty
// column) is the month's last day.
QDate diaDoMes(int ano, int mes, int dia);

// The first due date: issue + term for a term type; for "2" the fixed day of the issue month, or
// of the next month when it falls before the issue; for "4" the first day of the pair not closer
// than `diasCarencia` to the issue, else the first day of the next month.
QDate PrimeiroVencimento(const VencimentoCliente& v, int prazo, const QDate& emissao, int diasCarencia);

// The due date of instalment n (n >= 2) after the first due date: each is the fixed day of its
// own month (clamped), never a day carried over from a shorter month.
QDate VencimentoParcela(const VencimentoCliente& v, int prazo, int n, const QDate& primeiro);

// Whether the type has fixed days (the term edit is then read-only).
inline bool temDiaFixo(const VencimentoCliente& v)
{
    return v.tipo == QLatin1String("2") || v.tipo == QLatin1String("4");
}

} // namespace zv::receber
