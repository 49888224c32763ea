#pragma once
#include <QDate>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantMap>

class QSqlDatabase;

namespace zv::contas {

// One list statement of an account screen with its bound values.
struct SqlContas {
    QString sql;
    QVariantMap valores;
};

// The list model of the account screens (receivables, payables): read-only, loaded whole from one
// bound statement, with look-ups by field name and the day its row colours compare with.
class ModeloContas : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // A column's raw value of a row by field name (case-insensitive); null when absent.
    QVariant valorCampo(int linha, const QString& campo) const;
    int colunaCampo(const QString& campo) const;
    // The day the colours compare with (the workstation's date by default).
    void defineHoje(const QDate& d) { m_hoje = d; }

protected:
    // Runs the statement on the connection and fetches every row; throws zv::db::ErroBanco on failure.
    void carregaSql(const QSqlDatabase& db, const SqlContas& s);
    QDate hoje() const;
    // A row's text colour by its `Saldo` and `Vencimento`: settled green, overdue red, due today
    // blue, otherwise black; none without a balance.
    QVariant corLinha(int linha) const;

private:
    QDate m_hoje;
};

} // namespace zv::contas
