#pragma once
#include "platform/core/Currency.h"

#include <QMutex>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>

class QSqlDatabase;

// The store's settings: the configuration row, read once and kept in memory. Of the Configuracao
// rows the configuration is the one with the smallest key; the reader, the configuration save and
// the login all go through the rule below, so all of them see and write that same row.

// The decimals of prices and of quantities that a store without the setting (a new database, or a
// row from before it existed: NULL) works with; the configuration screen keeps them within 2..10
// and 2..4.
constexpr int CasasPrecoPadrao = 2;
constexpr int CasasQtdPadrao = 2;

// One reading of the configuration row (immutable). Missing columns and a database without the
// row read as null.
class TConfiguracao {
public:
    TConfiguracao() = default;
    explicit TConfiguracao(QSqlRecord linha) : m_linha(std::move(linha)) {}

    // The whole row (every column, as the engine answered it); empty when the table has no row.
    const QSqlRecord& linha() const { return m_linha; }
    bool vazia() const { return m_linha.isEmpty(); }
    // One column (case-insensitive); null when missing.
    QVariant valor(const QString& coluna) const;
    // The listed columns ("a, b, c": fixed names written in code) in that order; empty without a row.
    QSqlRecord colunas(const QString& lista) const;

    // Typed readings, each with one rule for null and unknown values.
    QString texto(const QString& coluna) const;   // null reads ""
    int inteiro(const QString& coluna) const;     // null reads 0
    double real(const QString& coluna) const;     // null reads 0
    zv::Currency moeda(const QString& coluna) const;
    // A number of decimals: null or no whole number reads `padrao`.
    int casas(const QString& coluna, int padrao) const;
    // A flag stored as a Boolean: a number other than 0 (also as text), otherwise the value's truth
    // ("S" and "true" read true, null, "", "0" and "false" false).
    bool ligado(const QString& coluna) const;
    // A check-box column by the configuration screen's rule for it (zv::configuracao::leMarca).
    bool marca(const QString& coluna) const;

private:
    QSqlRecord m_linha;
};

// Holds the settings in force. They are read at the login and after the configuration save; any
// write of Configuracao noticed on this workstation (and a rollback, or a connection to another
// database) has the next reader read the row again, once. Readers never query per read.
class TConfiguracaoLoja : public QObject {
    Q_OBJECT
public:
    TConfiguracaoLoja();

    // The settings in force (read first, on the calling thread's connection or on `db`, when the
    // row may have changed since the last reading).
    std::shared_ptr<const TConfiguracao> atual();
    std::shared_ptr<const TConfiguracao> atual(const QSqlDatabase& db);
    // Reads the row now (the login, the end of the configuration save).
    std::shared_ptr<const TConfiguracao> carrega(const QSqlDatabase& db);

Q_SIGNALS:
    // The settings read differ from the previous ones (the configuration save, another writer);
    // told at the first reading outside a transaction, so never for what a rollback undoes.
    void alterada();

private:
    std::shared_ptr<const TConfiguracao> le(const QSqlDatabase& db, bool sempre);

    QMutex m_trava;
    std::shared_ptr<const TConfiguracao> m_atual;
    std::shared_ptr<const TConfiguracao> m_avisada; // what the listeners heard of last
    quint64 m_versao = 0;
    bool m_pendente = false; // read again since the listeners were last told
};

TConfiguracaoLoja& ConfiguracaoLoja();

// The row with the given columns, from the settings in force; an empty record when there is no row.
QSqlRecord LeConfiguracao(const QSqlDatabase& db, const QString& colunas = QStringLiteral("*"));
// One column of the settings in force; a null value when there is no row.
QVariant LeValorConfiguracao(const QSqlDatabase& db, const QString& coluna);

// Writes of the configuration row: the only statements that change Configuracao. Each joins the
// transaction open on `db` (the caller's unit of work), or runs in one of its own; column names
// are fixed names written in code, values are bound.
namespace zv::configuracao {
// Sets the listed columns of the configuration row.
void gravaColunas(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& valores);
inline void gravaColuna(const QSqlDatabase& db, const QString& coluna, const QVariant& valor)
{
    gravaColunas(db, {qMakePair(coluna, valor)});
}
} // namespace zv::configuracao
