#pragma once
#include "platform/db/Consulta.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

// A statement built by the store-settings classes for a report screen: its SQL and the values
// bound so far. The screen binds what is left (period dates and the like) with param() and then
// either prepares its own query with preparaEm() or asks for a new one with cria().
// param() ignores a name the statement does not use, so a screen may bind every value it has
// whatever options shaped the statement.
class ConsultaPreparada {
public:
    ConsultaPreparada() = default;
    explicit ConsultaPreparada(QString sql) : m_sql(std::move(sql)) {}

    const QString& sql() const { return m_sql; }
    // Binds a value (the name without the colon); replaces an earlier value of the same name.
    ConsultaPreparada& param(const QString& nome, const QVariant& valor);
    // The value bound under a name (a null QVariant when none).
    QVariant valor(const QString& nome) const;
    bool usa(const QString& nome) const;
    const QList<QPair<QString, QVariant>>& parametros() const { return m_parametros; }

    // Prepares `consulta` with the statement and binds the values.
    void preparaEm(zv::db::Consulta& consulta) const;
    // A new query on `db` (the calling thread's connection, ConexaoAtual, by default), prepared
    // and bound, not executed.
    std::unique_ptr<zv::db::Consulta> cria(const QSqlDatabase& db) const;
    std::unique_ptr<zv::db::Consulta> cria() const;
    // cria() and executes it.
    std::unique_ptr<zv::db::Consulta> abre() const;

    // Adds ":prefixo1, :prefixo2, …" bound to the values and answers that text, for an
    // "IN (…)" list.
    QString lista(const QString& prefixo, const QList<QVariant>& valores);
    // Appends a line to the statement.
    ConsultaPreparada& operator<<(const QString& linha);

private:
    QString m_sql;
    QList<QPair<QString, QVariant>> m_parametros;
};
