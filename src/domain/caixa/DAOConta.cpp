/*
 * Reads, inserts, changes and deletes rows of `Conta` through methods that share no state: each
 * works on the connection it is given and opens no transaction of its own. Reading turns a null
 * text into an empty string, and `colunas` turns an empty one back into a null on the way out. The
 * insert and the change both take their values from `colunas`, so what is stored and what is
 * compared have one form. The deletion runs its reference check before it touches the row.
 */
#include "domain/caixa/DAOConta.h"

#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"

namespace {

// Null and "" both count as empty here, so the two end as the same null in the database. The null
// keeps the string type, so the parameter is still bound as text.
QVariant textoNuloTipado(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

} // namespace

QList<TDAOConta::ContaBanco> TDAOConta::contasDoBanco(const QSqlDatabase& db, int cdBanco)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta, nrAgencia FROM Conta WHERE cdBanco = :banco ORDER BY nrConta"));
    q.executa({{"banco", cdBanco}});
    QList<ContaBanco> contas;
    // A null agency is listed as an empty string, and a bank without accounts gives an empty list.
    while (q.proxima())
        contas.append({q.valor(0).toString().trimmed(), q.valor(1).isNull() ? QString() : q.valor(1).toString()});
    return contas;
}

std::optional<int> TDAOConta::contaDoNumero(const QSqlDatabase& db, const QString& nrConta)
{
    // The number is trimmed as `colunas` trims it on the way in, so " 123 " finds the account
    // stored as "123".
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT cdConta FROM Conta WHERE nrConta = :conta"),
                                       {{"conta", nrConta.trimmed()}});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<TDAOConta::DadosConta> TDAOConta::conta(const QSqlDatabase& db, int cdConta)
{
    // The fields below are read by position, 0 to 18 in the order of this list. A column added in
    // the middle shifts every index after it.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdConta, cdBanco, nrConta, nrAgencia, dsTipo, ativo, nmConta, dsContaCredito, "
                                          "nmLogradouro, nrNumero, dsComplemento, dsCEP, dsBairro, dsUF, dsCidade, cdMunicipio, "
                                          "dsEmail, dsTelefone, CNPJ FROM Conta WHERE cdConta = :cd"));
    q.executa({{"cd", cdConta}});
    if (!q.proxima())
        return std::nullopt;
    const auto t = [&](int i) { return q.valor(i).isNull() ? QString() : q.valor(i).toString(); };
    DadosConta d;
    d.cdConta = q.valor(0).toInt();
    d.cdBanco = q.valor(1).toInt();
    d.nrConta = t(2).trimmed();
    d.nrAgencia = t(3);
    d.dsTipo = t(4);
    // Any value but zero counts as active; a null converts to 0 and so reads as inactive.
    d.ativo = q.valor(5).toInt() != 0;
    d.nmConta = t(6);
    d.dsContaCredito = t(7);
    d.nmLogradouro = t(8);
    d.nrNumero = t(9);
    d.dsComplemento = t(10);
    d.dsCEP = t(11);
    d.dsBairro = t(12);
    d.dsUF = t(13);
    d.dsCidade = t(14);
    d.cdMunicipio = t(15);
    d.dsEmail = t(16);
    d.dsTelefone = t(17);
    d.CNPJ = t(18);
    return d;
}

// Texts go as given: the account's save checked them against their columns, and a text past its
// column is refused by the engine, never cut here.
zv::db::Colunas TDAOConta::colunas(const DadosConta& d)
{
    // The agency travels as a number: "0012" is bound as 12 and reads back as "12", and an empty
    // one becomes an integer null. The e-mail is lower-cased here, so an edit that changes only
    // its case does not count as a change. The account number is the one text that stays an empty
    // string instead of turning into null.
    return {{QStringLiteral("cdBanco"), d.cdBanco},
            {QStringLiteral("nrConta"), d.nrConta.trimmed()},
            {QStringLiteral("nrAgencia"), d.nrAgencia.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(d.nrAgencia.toLongLong())},
            {QStringLiteral("dsTipo"), textoNuloTipado(d.dsTipo)},
            {QStringLiteral("ativo"), d.ativo ? 1 : 0},
            {QStringLiteral("nmConta"), textoNuloTipado(d.nmConta)},
            {QStringLiteral("dsContaCredito"), textoNuloTipado(d.dsContaCredito)},
            {QStringLiteral("nmLogradouro"), textoNuloTipado(d.nmLogradouro)},
            {QStringLiteral("nrNumero"), textoNuloTipado(d.nrNumero)},
            {QStringLiteral("dsComplemento"), textoNuloTipado(d.dsComplemento)},
            {QStringLiteral("dsCEP"), textoNuloTipado(d.dsCEP)},
            {QStringLiteral("dsBairro"), textoNuloTipado(d.dsBairro)},
            {QStringLiteral("dsUF"), textoNuloTipado(d.dsUF)},
            {QStringLiteral("dsCidade"), textoNuloTipado(d.dsCidade)},
            {QStringLiteral("cdMunicipio"), textoNuloTipado(d.cdMunicipio)},
            {QStringLiteral("dsEmail"), textoNuloTipado(d.dsEmail.toLower())},
            {QStringLiteral("dsTelefone"), textoNuloTipado(d.dsTelefone)},
            {QStringLiteral("CNPJ"), textoNuloTipado(d.CNPJ)}};
}

void TDAOConta::insere(const QSqlDatabase& db, const DadosConta& d)
{
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, dsTipo, ativo, nmConta, dsContaCredito, nmLogradouro, nrNumero, "
        "dsComplemento, dsCEP, dsBairro, dsUF, dsCidade, cdMunicipio, dsEmail, dsTelefone, CNPJ) VALUES (:cdConta, :cdBanco, "
        ":nrConta, :nrAgencia, :dsTipo, :ativo, :nmConta, :dsContaCredito, :nmLogradouro, :nrNumero, :dsComplemento, :dsCEP, "
        ":dsBairro, :dsUF, :dsCidade, :cdMunicipio, :dsEmail, :dsTelefone, :CNPJ)"));
    // The keys of `colunas` double as placeholder names, so a column added there needs its
    // placeholder in the statement above.
    const zv::db::Colunas valores = colunas(d);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    // Bound apart because `colunas` leaves the key out.
    q.param(QStringLiteral("cdConta"), d.cdConta);
    q.executa();
}

QStringList TDAOConta::alteraCopia(const QSqlDatabase& db, const DadosConta& lido, const DadosConta& mostrado,
                                   const DadosConta& novo, const QString& registro)
{
    // The row is found by the code in `lido`, so a different cdConta in `novo` neither moves the
    // change to another account nor gets written.
    return zv::db::gravaAlteracoes(db, QStringLiteral("Conta"), {{QStringLiteral("cdConta"), lido.cdConta}},
                                   zv::db::CopiaCarregada{colunas(lido), colunas(mostrado)}, colunas(novo), registro);
}

bool TDAOConta::exclui(const QSqlDatabase& db, int cdConta)
{
    // Movements and cheques name the account by its number.
    zv::db::exigeSemReferencias(db, QStringLiteral("Conta"), {{QStringLiteral("cdConta"), cdConta}},
                                {QStringLiteral("MovConta"), QStringLiteral("Cheque")});
    // Runs after the reference check, which stops the method by throwing. The count of deleted
    // rows gives the answer: 0 for an unknown code, hence false.
    return zv::db::executa(db, QStringLiteral("DELETE FROM Conta WHERE cdConta = :cd"), {{"cd", cdConta}}) > 0;
}
