#pragma once
// The column map of a document row (one plain struct per table, one entry per column): how each
// member is bound into its column and read back from it. A document store builds its INSERT and
// UPDATE texts from the names a path writes, so a column the path does not name is not written
// (the schema's default applies) and every path of the table shares one statement text.
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace zv::dominio::documentos {

// ---- values as the columns take them (an empty optional, an invalid date: NULL) ----

inline QVariant paraColuna(const QString& v) { return v; } // a null QString binds NULL
inline QVariant paraColuna(int v) { return v; }
inline QVariant paraColuna(qint64 v) { return v; }
inline QVariant paraColuna(double v) { return v; }
inline QVariant paraColuna(zv::Currency v) { return v.paraVariant(); }
inline QVariant paraColuna(const QDate& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType(QMetaType::QDate)); }
inline QVariant paraColuna(const QDateTime& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType(QMetaType::QDateTime)); }

template <class T> QMetaType tipoNulo() { return QMetaType::fromType<T>(); }
template <> inline QMetaType tipoNulo<zv::Currency>() { return QMetaType::fromType<double>(); }

template <class T>
QVariant paraColuna(const std::optional<T>& v)
{
    return v ? paraColuna(*v) : QVariant(tipoNulo<T>());
}

// ---- and back ----

inline void deColuna(const QVariant& v, QString& m) { m = v.toString(); }
inline void deColuna(const QVariant& v, int& m) { m = v.toInt(); }
inline void deColuna(const QVariant& v, qint64& m) { m = v.toLongLong(); }
inline void deColuna(const QVariant& v, double& m) { m = v.toDouble(); }
inline void deColuna(const QVariant& v, zv::Currency& m) { m = zv::Currency::deVariant(v); }
inline void deColuna(const QVariant& v, QDate& m) { m = v.isNull() ? QDate() : zv::db::momentoDe(v).date(); }
inline void deColuna(const QVariant& v, QDateTime& m) { m = v.isNull() ? QDateTime() : zv::db::momentoDe(v); }

template <class T>
void deColuna(const QVariant& v, std::optional<T>& m)
{
    if (v.isNull()) {
        m.reset();
        return;
    }
    T t{};
    deColuna(v, t);
    m = t;
}

// A code or a text a caller holds as a QVariant (null or invalid: none; a code that is not a whole
// number: none, so a stray text never stores as code 0).
inline std::optional<int> inteiroOpcional(const QVariant& v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isNull() || !v.isValid() || !ok ? std::nullopt : std::optional<int>(n);
}
inline std::optional<QString> textoOpcional(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<QString>(v.toString());
}

// A floating-point value that no column accepts (NaN, infinite, past the money type's limits) is
// refused naming the column; every other value passes.
inline void verificaNumero(const QString&, const QString&) {}
inline void verificaNumero(int, const QString&) {}
inline void verificaNumero(qint64, const QString&) {}
inline void verificaNumero(zv::Currency, const QString&) {}
inline void verificaNumero(const QDate&, const QString&) {}
inline void verificaNumero(const QDateTime&, const QString&) {}
inline void verificaNumero(double v, const QString& coluna) { zv::exigeNumero(v, coluna); }
template <class T>
void verificaNumero(const std::optional<T>& v, const QString& coluna)
{
    if (v)
        verificaNumero(*v, coluna);
}

// One column of the row type `Linha`.
template <class Linha>
struct Coluna {
    QString nome;
    QVariant (*valor)(const Linha&); // the member as bound, after its check
    void (*le)(Linha&, const QVariant&);
};

// Entry of the member `membro` of `Linha`, under the column of the same name.
#define ZV_COLUNA_DOCUMENTO(Linha, membro)                                                                    \
    zv::dominio::documentos::Coluna<Linha>                                                                    \
    {                                                                                                         \
        QStringLiteral(#membro),                                                                              \
            [](const Linha& l) {                                                                              \
                zv::dominio::documentos::verificaNumero(l.membro, QStringLiteral(#membro));                   \
                return zv::dominio::documentos::paraColuna(l.membro);                                         \
            },                                                                                                \
            [](Linha& l, const QVariant& v) { zv::dominio::documentos::deColuna(v, l.membro); }               \
    }

// The map of a table: its columns in the table's order, the first `chaves` being the row's key,
// which every insert writes and every update names in its WHERE.
template <class Linha>
class MapaColunas {
public:
    MapaColunas(QString tabela, QList<Coluna<Linha>> colunas, int chaves)
        : m_tabela(std::move(tabela)), m_colunas(std::move(colunas)), m_chaves(chaves)
    {
        for (const auto& c : m_colunas)
            m_nomes << c.nome;
    }

    const QString& tabela() const { return m_tabela; }
    const QStringList& nomes() const { return m_nomes; }
    QStringList chaves() const { return m_nomes.mid(0, m_chaves); }

    // The map's entry of a column, whatever the case of its name; zv::Erro for a column the map
    // lacks or, with `semChave`, for a key column (a fault of the program, never of the data).
    const Coluna<Linha>& coluna(const QString& nome, bool semChave = false) const
    {
        for (qsizetype i = 0; i < m_colunas.size(); ++i)
            if (m_colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0) {
                if (semChave && i < m_chaves)
                    break;
                return m_colunas[i];
            }
        throw zv::Erro(QStringLiteral("Coluna desconhecida em %1: %2").arg(m_tabela, nome));
    }

    // The entries of `colunas`, looked up once for many rows.
    QList<const Coluna<Linha>*> entradas(const QStringList& colunas) const
    {
        QList<const Coluna<Linha>*> r;
        r.reserve(colunas.size());
        for (const QString& nome : colunas)
            r << &coluna(nome);
        return r;
    }

    // The values of `colunas` in that order, under the map's names.
    QList<std::pair<QString, QVariant>> valores(const Linha& l, const QStringList& colunas) const
    {
        QList<std::pair<QString, QVariant>> r;
        r.reserve(colunas.size());
        for (const QString& nome : colunas) {
            const Coluna<Linha>& c = coluna(nome);
            r.append({c.nome, c.valor(l)});
        }
        return r;
    }

    // "a, b, c" and ":a, :b, :c" of `colunas`, by the map's spelling, for an INSERT; a column of
    // `expressoes` takes that SQL text (fixed by the program, never data) in place of its marker.
    std::pair<QString, QString> insercao(const QStringList& colunas,
                                         const QList<std::pair<QString, QString>>& expressoes = {}) const
    {
        QStringList nomes, marcas;
        for (const QString& nome : colunas) {
            const QString n = coluna(nome).nome;
            nomes << n;
            QString marca = QLatin1Char(':') + n;
            for (const auto& [c, expressao] : expressoes)
                if (c.compare(n, Qt::CaseInsensitive) == 0)
                    marca = expressao;
            marcas << marca;
        }
        return {nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))};
    }

    // The key columns followed by `colunas` (which must not name a key column twice).
    QStringList comChave(const QStringList& colunas) const
    {
        QStringList r = chaves();
        for (const QString& nome : colunas)
            r << coluna(nome, true).nome;
        return r;
    }

    // "UPDATE <table> SET c = :c, … WHERE k = :k AND …" of the non-key `colunas`, run with the
    // row's values; answers the rows changed. Nothing to set changes nothing.
    int altera(const QSqlDatabase& db, const Linha& l, const QStringList& colunas) const
    {
        if (colunas.isEmpty())
            return 0;
        QStringList sets, onde;
        for (const QString& nome : colunas) {
            const QString n = coluna(nome, true).nome;
            sets << QStringLiteral("%1 = :%1").arg(n);
        }
        for (const QString& k : chaves())
            onde << QStringLiteral("%1 = :%1").arg(k);
        zv::db::Consulta q(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                   .arg(m_tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND "))));
        for (const auto& [nome, valor] : valores(l, chaves() + colunas))
            q.param(nome, valor);
        q.executa();
        return q.linhasAfetadas();
    }

    // A row of a query that selected every column of the map.
    Linha le(const zv::db::Consulta& q) const
    {
        Linha l;
        for (const auto& c : m_colunas)
            c.le(l, q.valor(c.nome));
        return l;
    }

private:
    QString m_tabela;
    QList<Coluna<Linha>> m_colunas;
    QStringList m_nomes;
    int m_chaves = 0;
};

// The WHERE of a document's own rows, bound by executaPorChave.
inline const QString PorChave = QStringLiteral(" WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S");

// Runs `sql` (ending in PorChave and an optional condition) with the document's key and the extra
// values bound; the rows changed.
inline int executaPorChave(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c,
                           const QList<std::pair<QString, QVariant>>& outros = {})
{
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("L"), c.dsLancamento).param(QStringLiteral("P"), c.cdPessoa).param(QStringLiteral("S"), c.dsStatus);
    for (const auto& [nome, valor] : outros)
        q.param(nome, valor);
    q.executa();
    return q.linhasAfetadas();
}

} // namespace zv::dominio::documentos
