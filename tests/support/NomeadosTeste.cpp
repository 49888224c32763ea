/*
 * Adds the rows that a test's own data refers to by code or number: cost centres, people, products
 * and bank accounts. Cost centres come from the embedded reference SQL, while the others are made
 * up with the few columns needed. Apart from the GpCusto statements, each row is looked up first
 * and left untouched if present, so data the test seeded earlier wins.
 */
#include "NomeadosTeste.h"

#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace zv::teste {

// An empty codigos means every TpLancto row of the reference text; otherwise only the listed codes
// go in.
void poeCentrosDaLoja(const QSqlDatabase& db, const QList<int>& codigos)
{
    for (const QString& arquivo : zv::db::arquivosEmbutidos()) {
        if (!arquivo.endsWith(QLatin1String("linhas-referencia.sql")))
            continue;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString texto = QString::fromUtf8(f.readAll());
        // Line comments go before the split, since one ahead of a statement would defeat the
        // startsWith tests below. Quoted texts in that SQL must hold neither "--" nor a semicolon.
        texto.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        for (const QString& comando : texto.split(QLatin1Char(';'))) {
            const QString c = comando.trimmed();
            // Runs whole, whatever codigos asks for.
            if (c.startsWith(QLatin1String("INSERT INTO GpCusto")))
                zv::db::executa(db, c);
            if (!c.startsWith(QLatin1String("INSERT INTO TpLancto")))
                continue;
            // One row a line: "(4, 'COMPRA DE MERCADORIA', 1, 'D', 'N', '…', 'S', 'S')".
            static const QRegularExpression linha(
                QStringLiteral("\\((\\d+), '([^']*)', (\\d+), '(\\w)', '(\\w)', '([^']*)', '(\\w)', '(\\w)'\\)"));
            // Rows are taken one at a time so each can be filtered. One that does not fit the
            // eight-field pattern is passed over.
            for (auto it = linha.globalMatch(c); it.hasNext();) {
                const auto m = it.next();
                const int codigo = m.captured(1).toInt();
                // Keeps an existing row, such as codes 1 and 2 from semeiaCadastros.
                if ((!codigos.isEmpty() && !codigos.contains(codigo))
                    || zv::db::escalar(db, QStringLiteral("SELECT 1 FROM TpLancto WHERE cdTipo = :c"), {{"c", codigo}}).isValid())
                    continue;
                zv::db::executa(db,
                                QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsExcluir, dsMemo, dsAtivo, "
                                               "dsFlag) VALUES (:a, :b, :c, :d, :e, :f, :g, :h)"),
                                {{"a", codigo},
                                 {"b", m.captured(2)},
                                 {"c", m.captured(3).toInt()},
                                 {"d", m.captured(4)},
                                 {"e", m.captured(5)},
                                 {"f", m.captured(6)},
                                 {"g", m.captured(7)},
                                 {"h", m.captured(8)}});
            }
        }
    }
}

// Only code and name are filled: 7 becomes "PESSOA 7". A repeated code is found on its second turn
// and skipped.
void poePessoas(const QSqlDatabase& db, const QList<int>& codigos)
{
    for (int c : codigos)
        if (!zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :c"), {{"c", c}}).isValid())
            zv::db::executa(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (:c, :n)"),
                            {{"c", c}, {"n", QStringLiteral("PESSOA %1").arg(c)}});
}

void poeProdutos(const QSqlDatabase& db, const QList<int>& codigos)
{
    for (int c : codigos)
        if (!zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Produto WHERE cdProduto = :c"), {{"c", c}}).isValid())
            zv::db::executa(db, QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (:c, :n)"),
                            {{"c", c}, {"n", QStringLiteral("PRODUTO %1").arg(c)}});
}

// The account number decides whether it exists; if so, cdBanco is ignored.
void poeConta(const QSqlDatabase& db, const QString& nrConta, int cdBanco)
{
    if (zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Conta WHERE nrConta = :n"), {{"n", nrConta}}).isValid())
        return;
    // Next free code: 1 in an empty table, 5 after 1 and 4.
    const int codigo = zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdConta), 0) + 1 FROM Conta")).toInt();
    zv::db::executa(db, QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta) VALUES (:c, :b, :n)"),
                    {{"c", codigo}, {"b", cdBanco}, {"n", nrConta}});
}

} // namespace zv::teste
