/*
 * Turns a chosen reading rule into a piece of SQL text for a statement's WHERE, its column names
 * prefixed with the table's alias. The kind conditions are fixed IN lists, while the two
 * cancellation conditions switch on an enum. A condition that holds an OR comes wrapped in
 * parentheses, so joining it to others with AND does not change its meaning.
 */
#include "domain/documentos/CondicoesLeitura.h"

namespace zv::dominio {

namespace {

QString prefixo(const QString& alias)
{
    return alias.isEmpty() ? QString() : alias + QLatin1Char('.');
}

} // namespace

QString sqlLinhaVenda(const QString& alias)
{
    return prefixo(alias) + QStringLiteral("dsStatus IN ('E', 'X', 'F')");
}

QString sqlLinhaDevolucao(const QString& alias)
{
    return prefixo(alias) + QStringLiteral("dsStatus IN ('G', 'Q')");
}

QString sqlLinhaCompra(const QString& alias)
{
    return prefixo(alias) + QStringLiteral("dsStatus IN ('C', 'D')");
}

QString sqlDocumentoVivo(DocumentoVivo regra, const QString& alias)
{
    const QString c = prefixo(alias) + QStringLiteral("dsCancelado");
    switch (regra) {
    case DocumentoVivo::SoVivo: return c + QStringLiteral(" IS NULL");
    case DocumentoVivo::VivoOuNotaFiscal: return QStringLiteral("(%1 IS NULL OR %1 = 'G')").arg(c);
    case DocumentoVivo::VivoOuNotaOuDevolvido: return QStringLiteral("(%1 IS NULL OR %1 IN ('G', 'D'))").arg(c);
    case DocumentoVivo::VivoOuNotaOuDevolvidoAVista:
        return QStringLiteral("(%1 IS NULL OR %1 = 'G' OR (%1 = 'D' AND %2nrParcelas = 1))").arg(c, prefixo(alias));
    case DocumentoVivo::VivoVazioOuNotaFiscal: return QStringLiteral("(%1 IS NULL OR %1 IN ('', 'G'))").arg(c);
    case DocumentoVivo::VivoVazio: return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c);
    }
    // Reached only by a value outside the enumerators, which gets the strictest rule.
    return c + QStringLiteral(" IS NULL");
}

QString sqlItemVivo(ItemVivo regra, const QString& alias)
{
    const QString c = prefixo(alias) + QStringLiteral("dsCancelado");
    switch (regra) {
    case ItemVivo::SoVivo: return c + QStringLiteral(" IS NULL");
    // NULL <> 'S' is unknown in SQL, so without the IS NULL test the items with no mark would drop
    // out.
    case ItemVivo::NaoCancelado: return QStringLiteral("(%1 IS NULL OR %1 <> 'S')").arg(c);
    case ItemVivo::VivoVazio: return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c);
    }
    return c + QStringLiteral(" IS NULL");
}

} // namespace zv::dominio
