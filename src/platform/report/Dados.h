#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace zv::db { class Consulta; }

namespace zv::rel {

// The rows a report prints: named columns and rows of values, read whole from a query or built in
// memory (reports over computed lists). Copies share the rows.
class Dados {
public:
    Dados() = default;
    Dados(const QStringList& colunas, QList<QVariantList> linhas = {});
    // Every row of an executed query, from its first row on.
    static Dados deConsulta(QSqlQuery& consulta);
    static Dados deConsulta(zv::db::Consulta& consulta);

    void acrescenta(QVariantList linha);

    const QStringList& colunas() const;
    int quantidade() const { return m_linhas ? int(m_linhas->size()) : 0; }
    bool vazio() const { return quantidade() == 0; }
    // Position of a column by name (case-insensitive), -1 when missing.
    int coluna(const QString& nome) const;
    QVariant valor(int linha, int coluna) const;
    QVariant valor(int linha, const QString& coluna) const;

private:
    void separa();
    std::shared_ptr<QStringList> m_colunas;
    std::shared_ptr<QHash<QString, int>> m_indice;
    std::shared_ptr<QList<QVariantList>> m_linhas;
};

// One row of the data while it is printed (callbacks read it).
class Registro {
public:
    Registro() = default;
    Registro(const Dados* dados, int linha) : m_dados(dados), m_linha(linha) {}
    bool valido() const { return m_dados && m_linha >= 0 && m_linha < m_dados->quantidade(); }
    int linha() const { return m_linha; }
    // Value of a column; throws zv::Erro when the column does not exist, null without a row.
    QVariant valor(const QString& coluna) const;
    QVariant valor(int coluna) const { return valido() ? m_dados->valor(m_linha, coluna) : QVariant(); }
    QVariant operator[](const QString& coluna) const { return valor(coluna); }
    const Dados* dados() const { return m_dados; }

private:
    const Dados* m_dados = nullptr;
    int m_linha = -1;
};

} // namespace zv::rel
