/*
 * Hands out and maintains the document numbers in Sequencial and SequencialNFC, and saves the
 * Contabilista row. Taking a number requires a transaction the caller has already opened, so a
 * rollback undoes the number together with the document; the functions that save values open a
 * Transacao themselves. Those that receive the values a screen loaded pass old and new to
 * gravaAlteracoes, while the others write the new values directly.
 */
#include "frame/data/Contadores.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Transacao.h"

#include <QStringList>

namespace zv::contadores {

qint64 proximoSequencial(const QSqlDatabase& db, const QString& coluna)
{
    if (!zv::db::Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("O número do documento deve ser tomado dentro de uma transação."));
    // A column name cannot be bound as a parameter, so it passes through identificador before it
    // enters the SQL text.
    const QString c = zv::db::identificador(coluna);
    // The row lock of the UPDATE orders concurrent writers: the second one waits for the first to end
    // and then counts on from its committed number. The counters' row is made the first time only.
    const QString conta = QStringLiteral("UPDATE Sequencial SET %1 = COALESCE(%1, 0) + 1 WHERE cdCodigo = 1 RETURNING %1").arg(c);
    // RETURNING gives the new number in the same statement: a stored 41 comes back as 42, and a
    // NULL counter as 1. A null answer therefore means that row 1 does not exist.
    QVariant v = zv::db::escalar(db, conta);
    if (v.isNull()) {
        // ON CONFLICT covers two first-time writers meeting: the one whose insert is dropped goes
        // on to count from the other's row.
        zv::db::executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT (cdCodigo) DO NOTHING"));
        v = zv::db::escalar(db, conta);
    }
    return v.toLongLong();
}

// Counts like proximoSequencial, but the number is formatted inside the SQL and goes to the
// statements in seguintes through encadeia. A result still null after the row has been made is an
// error here.
QString proximoSequencialEncadeado(const QSqlDatabase& db, const QString& coluna, const QString& formato,
                                   const QList<zv::db::Elo>& seguintes)
{
    if (!zv::db::Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("O número do documento deve ser tomado dentro de uma transação."));
    const QString c = zv::db::identificador(coluna);
    // formato is an SQL expression with %1 in place of the column. With "'A' || %1" and a column
    // nrPedido, the statement ends in RETURNING 'A' || nrPedido AS valor.
    const zv::db::Elo conta{QStringLiteral("UPDATE Sequencial SET %1 = COALESCE(%1, 0) + 1 WHERE cdCodigo = 1 RETURNING %2 AS valor")
                                .arg(c, formato.arg(c)),
                            {}};
    QVariant v = zv::db::encadeia(db, conta, seguintes);
    if (v.isNull()) {
        zv::db::executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT (cdCodigo) DO NOTHING"));
        v = zv::db::encadeia(db, conta, seguintes);
    }
    if (v.isNull())
        throw zv::Erro(QStringLiteral("Não foi possível tomar o número do documento."));
    return v.toString();
}

zv::db::Elo numeraEventos(const QList<int>& registros)
{
    zv::db::Elo e{QStringLiteral("UPDATE LogEventos SET dsLancamento = :valor WHERE cdSequencial ")
                      + zv::db::marcasIn(QStringLiteral("ev"), registros.size()),
                  {}};
    // The names ev0, ev1 and so on must keep the prefix and count given to marcasIn above. The
    // :valor mark gets no value in this function.
    for (int i = 0; i < registros.size(); ++i)
        e.valores.append({QStringLiteral("ev%1").arg(i), registros[i]});
    return e;
}

void defineUltimos(const QSqlDatabase& db, const QList<QPair<QString, qlonglong>>& ultimos)
{
    // An empty list would leave the SET clause without columns, which is not valid SQL, so nothing
    // is opened or written.
    if (ultimos.isEmpty())
        return;
    zv::db::Transacao t(db);
    QStringList sets;
    // Two pairs give "a = :n0, b = :n1"; the loop that binds the values below relies on the same
    // numbering.
    for (int i = 0; i < ultimos.size(); ++i)
        sets << zv::db::identificador(ultimos[i].first) + QStringLiteral(" = :n%1").arg(i);
    zv::db::Consulta q(db, QStringLiteral("UPDATE Sequencial SET %1 WHERE cdCodigo = 1").arg(sets.join(QStringLiteral(", "))));
    for (int i = 0; i < ultimos.size(); ++i)
        q.param(QStringLiteral("n%1").arg(i), ultimos[i].second);
    q.executa();
    t.confirma();
}

void defineUltimoNFC(const QSqlDatabase& db, const QString& serie, qlonglong ultimo)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("UPDATE SequencialNFC SET nrNFC = :n WHERE nrSerie = :serie"),
                    {{"n", ultimo}, {"serie", serie}});
    t.confirma();
}

void gravaContabilista(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& valores)
{
    zv::db::Transacao t(db);
    const bool existe = !zv::db::escalar(db, QStringLiteral("SELECT CDCODIGO FROM Contabilista LIMIT 1")).isNull();
    QStringList colunas, marcas;
    for (int i = 0; i < valores.size(); ++i) {
        colunas << zv::db::identificador(valores[i].first);
        marcas << QStringLiteral(":c%1").arg(i);
    }
    zv::db::Consulta q(db);
    if (existe) {
        QStringList sets;
        for (int i = 0; i < colunas.size(); ++i)
            sets << colunas[i] + QStringLiteral(" = ") + marcas[i];
        // Aims at the lowest code, so a single row changes even if the table holds several.
        q.prepara(QStringLiteral("UPDATE Contabilista SET %1 WHERE CDCODIGO = (SELECT MIN(CDCODIGO) FROM Contabilista)")
                      .arg(sets.join(QStringLiteral(", "))));
    } else {
        q.prepara(QStringLiteral("INSERT INTO Contabilista (%1) VALUES (%2)")
                      .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    }
    for (int i = 0; i < valores.size(); ++i)
        q.param(marcas[i], valores[i].second);
    q.executa();
    t.confirma();
}

Numeracao leNumeracao(const QSqlDatabase& db, const QStringList& colunas)
{
    Numeracao n;
    // With no columns requested the SELECT list would be empty, so this query is skipped and only
    // the NFC series are read.
    if (!colunas.isEmpty()) {
        QStringList lidas;
        for (const QString& c : colunas)
            lidas << QStringLiteral("COALESCE(%1, 0)").arg(zv::db::identificador(c));
        zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Sequencial WHERE cdCodigo = 1").arg(lidas.join(QStringLiteral(", "))));
        q.executa();
        // Without row 1 each requested column is reported as 0, as a NULL counter is through
        // COALESCE, so the caller finds an entry for every name it asked for.
        const bool ha = q.proxima();
        for (int i = 0; i < colunas.size(); ++i)
            n.sequencial.insert(colunas[i], ha ? q.valor(i).toLongLong() : 0);
    }
    zv::db::Consulta q(db, QStringLiteral("SELECT nrSerie, nrNFC FROM SequencialNFC ORDER BY nrSerie"));
    q.executa();
    while (q.proxima())
        n.nfc.insert(q.valor(0).toString(), q.valor(1).toLongLong());
    return n;
}

void gravaUltimosAlterados(const QSqlDatabase& db, const QHash<QString, qlonglong>& carregados,
                           const QList<QPair<QString, qlonglong>>& novos, const QString& registro)
{
    if (novos.isEmpty())
        return;
    zv::db::Transacao t(db);
    // Makes sure row 1 exists before gravaAlteracoes works on it; an existing row is left
    // untouched.
    zv::db::executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT (cdCodigo) DO NOTHING"));
    zv::db::Colunas antes, depois;
    for (const auto& [coluna, numero] : novos) {
        // A column absent from carregados counts as loaded with 0, the value leNumeracao reports
        // for an empty counter.
        antes.insert(coluna, carregados.value(coluna));
        depois.insert(coluna, numero);
    }
    zv::db::gravaAlteracoes(db, QStringLiteral("Sequencial"), {{QStringLiteral("cdCodigo"), 1}}, antes, depois, registro);
    t.confirma();
}

void gravaUltimoNFCAlterado(const QSqlDatabase& db, const QString& serie, std::optional<qlonglong> carregado,
                            qlonglong novo, const QString& registro)
{
    zv::db::Transacao t(db);
    const zv::db::Colunas chave{{QStringLiteral("nrSerie"), serie}};
    // An empty carregado means the screen found no row for this series. The table is read again
    // inside the transaction, so a row made in the meantime is not inserted a second time.
    if (!carregado && !zv::db::leLinhaTravada(db, QStringLiteral("SequencialNFC"), chave, {})) {
        // A series without its counter yet (a new till's series): the counter starts here, at the
        // number typed, instead of the typed number being dropped under a success message.
        zv::db::executa(db, QStringLiteral("INSERT INTO SequencialNFC (nrSerie, nrNFC) VALUES (:serie, :nfc)"),
                        {{"serie", serie}, {"nfc", novo}});
        t.confirma();
        return;
    }
    // A row made since the screen read the series counts as a change made elsewhere.
    const zv::db::Colunas antes{{QStringLiteral("nrNFC"), carregado ? QVariant(*carregado) : QVariant(qlonglong(-1))}};
    zv::db::gravaAlteracoes(db, QStringLiteral("SequencialNFC"), chave, antes, {{QStringLiteral("nrNFC"), novo}}, registro);
    t.confirma();
}

void gravaContabilistaAlterado(const QSqlDatabase& db, const QVariant& codigo, const zv::db::CopiaCarregada& carregada,
                               const zv::db::Colunas& novo, const QString& registro)
{
    zv::db::Transacao t(db);
    QVariant chave = codigo;
    // A null codigo means the caller has no row to name, so the lowest existing code is taken. If
    // the table is empty, gravaContabilista inserts the row under a Transacao of its own, and this
    // outer one still has to be confirmed before returning.
    if (chave.isNull()) {
        chave = zv::db::escalar(db, QStringLiteral("SELECT MIN(CDCODIGO) FROM Contabilista"));
        if (chave.isNull()) {
            QList<QPair<QString, QVariant>> valores;
            for (auto it = novo.cbegin(); it != novo.cend(); ++it)
                valores << qMakePair(it.key(), it.value());
            gravaContabilista(db, valores);
            t.confirma();
            return;
        }
    }
    zv::db::gravaAlteracoes(db, QStringLiteral("Contabilista"), {{QStringLiteral("CDCODIGO"), chave}}, carregada, novo, registro);
    t.confirma();
}

} // namespace zv::contadores
