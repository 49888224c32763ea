#pragma once
#include <QString>

// SQL pieces shared by the store-settings statements (one text for both engines).
namespace SqlLoja {

// A launch joined to its items on the three key columns (aliases L and I).
inline const QString ItensDoLancamento = QStringLiteral(
    "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus");

// A decimal number rounded to `casas` decimals (the same on both engines; SQLite has no
// NUMERIC(p,s) rounding of its own).
inline QString arredonda(const QString& expressao, int casas)
{
    return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(expressao).arg(casas);
}

// The decimals a stored quantity is kept to: a sum of quantities rounded to them keeps every
// decimal its lines have (1,125 + 2,25 is 3,375) and drops only binary noise.
inline constexpr int CasasQuantidade = 5;

// "dd/mm/yyyy" of a date expression.
inline QString dataTexto(const QString& data)
{
    const auto doisDigitos = [](const QString& parte) {
        return QStringLiteral("(CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2)))").arg(parte);
    };
    return QStringLiteral("(%1 || '/' || %2 || '/' || CAST(zv_ano(%3) AS VARCHAR(4)))")
        .arg(doisDigitos(QStringLiteral("zv_dia(%1)").arg(data)), doisDigitos(QStringLiteral("zv_mes(%1)").arg(data)),
             data);
}

} // namespace SqlLoja
