/*
 * Each function inserts one row through zv::teste::insere, one function for each of Banco, Conta,
 * MovConta and Cheque. The rows are tied only by values the caller repeats: cdBanco links a bank
 * to its accounts and cheques, and nrConta links an account to its movements and cheques. Amounts
 * arrive as text and are parsed by Currency before they are bound.
 */
#pragma once
#include "TesteBanco.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Rows of banks, accounts, movements and cheques for the bank tests, every value bound.
namespace sementes {

inline void banco(const QSqlDatabase& db, int cdBanco, const QString& nome, int ativo = 1)
{
    zv::teste::insere(db, QStringLiteral("Banco"), {{"cdBanco", cdBanco}, {"nmBanco", nome}, {"ativo", ativo}});
}

// The name is a QVariant, so a test can also pass a null one.
inline void conta(const QSqlDatabase& db, int cdConta, int cdBanco, const QString& nrConta, const QVariant& nome, int ativo = 1)
{
    zv::teste::insere(db, QStringLiteral("Conta"),
                      {{"cdConta", cdConta}, {"cdBanco", cdBanco}, {"nrConta", nrConta}, {"nmConta", nome}, {"ativo", ativo}});
}

// The row carries nrConta but neither cdConta nor cdBanco, so it can't tell apart accounts of two
// banks that share a number.
inline void movimento(const QSqlDatabase& db, int numero, const QString& nrConta, const QDate& data, const char* tipo,
                      const char* valor, const QString& historico, const QString& documento = QStringLiteral("DOC"))
{
    zv::teste::insere(db, QStringLiteral("MovConta"),
                      {{"cdlancto", numero}, {"nrConta", nrConta}, {"dtdata", data}, {"dstipo", QString::fromLatin1(tipo)},
                       {"vlValor", zv::Currency::deTexto(QString::fromLatin1(valor)).paraVariant()}, {"dsCheque", documento},
                       {"dsHistorico", historico}});
}

// A cheque of the bank and account: "C" received, "D" issued; status "P" cleared.
inline void cheque(const QSqlDatabase& db, int nrCodigo, int cdBanco, const QString& nrConta, const QDate& bomPara,
                   const char* status, const char* debCred, const char* valor, const QString& nota = QStringLiteral("CHEQUE"))
{
    // The cheque number is nrCodigo padded with zeros to six digits: 12 gives "000012", while
    // 1234567 keeps its seven.
    zv::teste::insere(db, QStringLiteral("Cheque"),
                      {{"nrCodigo", nrCodigo}, {"cdBanco", cdBanco}, {"nrConta", nrConta}, {"dtBomPara", bomPara},
                       {"dsStatus", QString::fromLatin1(status)}, {"dsDeb_Cred", QString::fromLatin1(debCred)},
                       {"vlCheque", zv::Currency::deTexto(QString::fromLatin1(valor)).paraVariant()},
                       {"dsCheque", QStringLiteral("%1").arg(nrCodigo, 6, 10, QLatin1Char('0'))}, {"dsNota", nota}});
}

} // namespace sementes
