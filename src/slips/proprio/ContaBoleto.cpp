/*
 * Reads the bank accounts used for slips from table Banco. One query lists the accounts fit to
 * choose from, and the other loads the full settings of a single account. The bank number and the
 * account text kept in a list entry are the two values the second query matches on, so they must
 * travel unchanged between the two.
 */
#include "slips/proprio/ContaBoleto.h"

#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

namespace zv::boletos {

QList<ItemContaBoleto> contasBoleto(const QSqlDatabase& db)
{
    // COALESCE turns a null into an empty text, so one comparison drops accounts with a null field
    // and those with an empty one.
    zv::db::Consulta q(db,
                       QStringLiteral("SELECT cdBanco, nmBanco, cdAgencia, ContaCorrente FROM Banco "
                                      "WHERE COALESCE(ContaCorrente, '') <> '' AND COALESCE(cdAgencia, '') <> '' "
                                      "ORDER BY zv_ordem(nmBanco), cdBanco, ContaCorrente NULLS FIRST"));
    q.executa();
    QList<ItemContaBoleto> itens;
    while (q.proxima()) {
        ItemContaBoleto item;
        item.cdBanco = q.valor(QStringLiteral("cdBanco")).toInt();
        // Kept untrimmed, because leContaBoleto compares with = and a trimmed copy could miss the
        // row. The trimming below is for display.
        item.contaCorrente = q.valor(QStringLiteral("ContaCorrente")).toString();
        // The number is padded to three digits, so bank 47 shows as "047".
        item.texto = QStringList{q.valor(QStringLiteral("nmBanco")).toString().trimmed(),
                                 QStringLiteral("%1").arg(item.cdBanco, 3, 10, QLatin1Char('0')),
                                 q.valor(QStringLiteral("cdAgencia")).toString().trimmed(), item.contaCorrente.trimmed()}
                         .join(QStringLiteral(" | "));
        itens.append(item);
    }
    return itens;
}

std::optional<ContaBoleto> leContaBoleto(const QSqlDatabase& db, int cdBanco, const QString& contaCorrente)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Banco WHERE cdBanco = :banco AND ContaCorrente = :conta")
                              .arg(zv::db::colunasDe(QStringLiteral("Banco"))));
    q.executa({{"banco", cdBanco}, {"conta", contaCorrente}});
    // No row gives nullopt, which callers must test before they use the settings.
    if (!q.proxima())
        return std::nullopt;
    auto texto = [&](const char* c) { return q.valor(QLatin1String(c)).toString(); };
    ContaBoleto c;
    c.cdBanco = q.valor(QStringLiteral("cdBanco")).toInt();
    c.nmBanco = texto("nmBanco");
    c.LocalPgt = texto("LocalPgt");
    c.Aceite = texto("Aceite");
    c.Carteira = texto("Carteira");
    c.nmCliente = texto("nmCliente");
    c.Instrucoes = texto("Instrucoes");
    c.ContaCorrente = texto("ContaCorrente");
    c.AgenciaCedente = texto("AgenciaCedente");
    c.Especie = texto("Especie");
    c.cdAgencia = texto("cdAgencia");
    c.cdMoeda = texto("cdMoeda");
    c.NossoNumero = q.valor(QStringLiteral("NossoNumero")).toLongLong();
    c.cdCodigoBanco = texto("cdCodigoBanco");
    c.sequencialRemessa = q.valor(QStringLiteral("sequencialRemessa")).toInt();
    c.tpBoleto = texto("tpBoleto");
    c.vlJuros = q.valor(QStringLiteral("vlJuros")).toDouble();
    c.vlMulta = q.valor(QStringLiteral("vlMulta")).toDouble();
    // Stored as a number: zero reads as false and other values as true.
    c.semRegistro = q.valor(QStringLiteral("semRegistro")).toInt() != 0;
    c.dsModalidade = texto("dsModalidade");
    return c;
}

} // namespace zv::boletos
