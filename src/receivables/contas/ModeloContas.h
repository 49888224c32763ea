#pragma once
#include "platform/db/ModeloInteiro.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

class QSqlDatabase;

namespace zv::contas {

// One list statement of an account screen with its bound values.
struct SqlContas {
    QString sql;
    QVariantMap valores;
};

// Rows a paged list loads at first; each growth doubles it.
constexpr int LinhasPaginaContas = 200;

// The list model of the account screens (receivables, payables): read-only, loaded from one bound
// statement (whole, or a page at a time through the list model's paging: `completa`, `cresce`,
// `leTudo` of zv::db::ModeloInteiro, which the grid's navigation uses), with look-ups by field name
// and the day its row colours compare with.
class ModeloContas : public zv::db::ModeloInteiro {
public:
    using ModeloInteiro::ModeloInteiro;
    // Times the list statement ran since the model was made.
    int listagens() const { return m_listagens; }
    // Runs after every load, the next pages' too, once the columns are known (the screen lays its
    // grid's columns out again).
    void defineAposCarga(std::function<void()> f) { m_aposCarga = std::move(f); }
    // A column's raw value of a row by field name (case-insensitive); null when absent.
    QVariant valorCampo(int linha, const QString& campo) const;
    int colunaCampo(const QString& campo) const;
    // The field name of a result column, as the statement named it (kept at each load).
    QString nomeCampo(int coluna) const { return coluna >= 0 && coluna < m_campos.size() ? m_campos.at(coluna) : QString(); }
    // The day the colours compare with (the workstation's date by default).
    void defineHoje(const QDate& d);

protected:
    // Runs the statement on the connection and fetches every row; throws zv::db::ErroBanco on failure.
    void carregaSql(const QSqlDatabase& db, const SqlContas& s);
    // Runs the statement for its first `linhas` rows only (a LIMIT after its ORDER BY, or where it
    // names :zv_limite; 0: every row); the paging reads more.
    void carregaPagina(const QSqlDatabase& db, const SqlContas& s, int linhas = LinhasPaginaContas);
    QDate hoje() const;
    // A row's text colour by its `Saldo` and `Vencimento`: settled green, overdue red, due today
    // blue, otherwise black; none without a balance.
    QVariant corLinha(int linha) const;
    // After each load, once its columns are known: a subclass keeps what it works out per column.
    virtual void colunasCarregadas() {}

private:
    QVariant valorColuna(int linha, int coluna) const;
    QVariant calculaCor(int linha) const;
    // `relista`: the paging of a list limited to `limite` rows.
    void executa(const QSqlDatabase& db, const SqlContas& s, int limite, std::function<void(int)> relista = {});

    QDate m_hoje;
    // Per load: the field names, the columns the colours read, the day they compare with, and
    // each row's colour once worked out (a grid asks for it once per cell).
    QStringList m_campos;
    int m_colSaldo = -1;
    int m_colVencimento = -1;
    QDate m_hojeCarga;
    mutable std::vector<QVariant> m_cores;
    mutable std::vector<bool> m_corPronta;
    int m_listagens = 0;
    std::function<void()> m_aposCarga;
};

} // namespace zv::contas
