/*
 * Reads states, municipalities, phones and the natural or legal row of a person into plain values.
 * Each function runs one query on the connection it is given and keeps nothing between calls.
 * Lists come back empty when no row matches, and the single-row readers then return a default
 * structure.
 */
#include "people/pessoas/LeituraPessoa.h"

#include "platform/db/Consulta.h"

namespace zv::cadastros::leitura {

using zv::db::Consulta;

QStringList estados(const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT dsUf AS Estado FROM Estado ORDER BY dsUf"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

QList<TMunicipio> municipios(const QSqlDatabase& db, const QString& uf)
{
    // The code settles the order of municipalities whose names sort alike, so the list comes out
    // the same on each read.
    Consulta q(db, QStringLiteral("SELECT dsMunicipio, cdMunicipio FROM Municipio WHERE dsUF = :uf ORDER BY zv_ordem(dsMunicipio), cdMunicipio"));
    q.param(QStringLiteral("uf"), uf);
    q.executa();
    QList<TMunicipio> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1)});
    return r;
}

QList<TTelefonePessoa> telefones(const QSqlDatabase& db, const QVariant& cdPessoa)
{
    Consulta q(db, QStringLiteral("SELECT nmTelefone, dsRamal, dsTelefone FROM Telefone WHERE cdPessoa = :codigo ORDER BY cdTelefone"));
    q.param(QStringLiteral("codigo"), cdPessoa);
    q.executa();
    QList<TTelefonePessoa> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString()});
    return r;
}

QString data(const QVariant& valor)
{
    // A value that gives no valid moment reads as empty text; 5 March 2024 reads as "05/03/2024".
    const QDateTime momento = zv::db::momentoDe(valor);
    return momento.isValid() ? momento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

TDadosFisica fisica(const QSqlDatabase& db, const QVariant& cdPessoa)
{
    Consulta q(db, QStringLiteral("SELECT S.dsCpf, S.dsIdentidade, S.dtNascimento, S.dsNaturalidade, S.dsInscricaoEstadual "
                                  "FROM P_Fisica S WHERE S.cdPessoa = :CDPESSOA"));
    q.param(QStringLiteral("CDPESSOA"), cdPessoa);
    q.executa();
    // A missing row looks to the caller just like one whose columns are all empty.
    if (!q.proxima())
        return {};
    // Values fill the structure by position, so the SELECT's column order and the member order
    // must change together. The birth date alone is reformatted on the way.
    return {q.valor(0).toString(), q.valor(1).toString(), data(q.valor(2)), q.valor(3).toString(), q.valor(4).toString()};
}

TDadosJuridica juridica(const QSqlDatabase& db, const QVariant& cdPessoa)
{
    Consulta q(db, QStringLiteral("SELECT J.CGC, J.dsInscricaoEstadual, J.nmRazao, J.nmContato, J.dsTelefContato, J.dsRamalContato "
                                  "FROM P_Juridica J WHERE J.cdPessoa = :CDPESSOA"));
    q.param(QStringLiteral("CDPESSOA"), cdPessoa);
    q.executa();
    if (!q.proxima())
        return {};
    // The same positional rule holds for these six columns.
    return {q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
            q.valor(3).toString(), q.valor(4).toString(), q.valor(5).toString()};
}

} // namespace zv::cadastros::leitura
