#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>

// The column maps of the shared documents' row types (Parcela, Caixa, Recibo, IteRecibo): each
// column by its name with the value its row member binds. A write names the columns it stores;
// a column it does not name keeps the schema's default.
namespace zv::dominio::documentos {

// A null text, an invalid date or moment and an empty optional bind SQL NULL; money binds as the
// exact decimal text.
inline QVariant valorColuna(const QString& v) { return v; }
inline QVariant valorColuna(int v) { return v; }
inline QVariant valorColuna(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
inline QVariant valorColuna(const zv::Currency& v) { return v.paraVariant(); }
inline QVariant valorColuna(const std::optional<zv::Currency>& v)
{
    return v ? v->paraVariant() : QVariant(QMetaType(QMetaType::QString));
}
inline QVariant valorColuna(const QDate& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType(QMetaType::QDate)); }
inline QVariant valorColuna(const QDateTime& v)
{
    return v.isValid() ? QVariant(v) : QVariant(QMetaType(QMetaType::QDateTime));
}

// A row member from a caller's variant: a code is none when null or not a whole number; a text is
// NULL when null.
inline std::optional<int> codigoOuNulo(const QVariant& v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isNull() || !ok ? std::nullopt : std::optional<int>(n);
}
inline QString textoOuNulo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

template <class Linha>
struct Coluna {
    const char* nome;
    QVariant (*valor)(const Linha&);
};

#define ZV_COLUNA_DOCUMENTO(Linha, membro)                                                                          \
    zv::dominio::documentos::Coluna<Linha>                                                                          \
    {                                                                                                               \
        #membro, [](const Linha& l) { return zv::dominio::documentos::valorColuna(l.membro); }                     \
    }

// The map of one table's row type.
template <class Linha>
class MapaColunas {
public:
    MapaColunas(const char* tabela, std::initializer_list<Coluna<Linha>> colunas) : m_tabela(tabela), m_colunas(colunas) {}

    // Every column of the map, in its order.
    QStringList nomes() const
    {
        QStringList r;
        for (const Coluna<Linha>& c : m_colunas)
            r << QString::fromLatin1(c.nome);
        return r;
    }

    // The values of the named columns, in the order named, by the map's spelling of each name;
    // zv::Erro for a name the map lacks (a fault of the program, never of the data).
    QList<std::pair<QString, QVariant>> valores(const Linha& l, const QStringList& nomes) const
    {
        QList<std::pair<QString, QVariant>> r;
        for (const QString& nome : nomes)
            r.append({QString::fromLatin1(coluna(nome).nome), coluna(nome).valor(l)});
        return r;
    }

    // "a, b, c" and ":a, :b, :c" of the named columns, by the map's spelling; a column of
    // `expressoes` takes that SQL text (fixed by the program) in place of its marker.
    std::pair<QString, QString> insercao(const QStringList& nomes, const QList<std::pair<QString, QString>>& expressoes = {}) const
    {
        QStringList colunas, marcas;
        for (const QString& nome : nomes) {
            const QString c = QString::fromLatin1(coluna(nome).nome);
            colunas << c;
            QString marca = QLatin1Char(':') + c;
            for (const auto& [coluna, expressao] : expressoes)
                if (coluna.compare(c, Qt::CaseInsensitive) == 0)
                    marca = expressao;
            marcas << marca;
        }
        return {colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))};
    }

private:
    const Coluna<Linha>& coluna(const QString& nome) const
    {
        for (const Coluna<Linha>& c : m_colunas)
            if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
                return c;
        throw zv::Erro(QStringLiteral("Coluna de %1 desconhecida: %2").arg(QLatin1String(m_tabela), nome));
    }

    const char* m_tabela;
    QList<Coluna<Linha>> m_colunas;
};

} // namespace zv::dominio::documentos
