#pragma once
#include "DModulo.h"
#include "TesteBanco.h"
#include "db/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

// The store-settings tests: a fresh database (both engines) with the data module connected, and
// helpers to seed rows and read query results the same way on both engines.
class LojaTeste : public zv::teste::TesteBanco {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteBanco::SetUp();
        m_dm = new TDModulo;
        m_dm->conecta(stringConexao());
    }
    void TearDown() override
    {
        delete m_dm;
        TesteBanco::TearDown();
    }

    // INSERT INTO tabela (…) VALUES (…) with every value bound.
    void insere(const QString& tabela, Valores valores)
    {
        QStringList colunas, marcas;
        for (const auto& [c, v] : valores) {
            colunas << c;
            marcas << QLatin1Char(':') + c;
        }
        zv::db::Consulta q(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (const auto& [c, v] : valores)
            q.param(c, v);
        q.executa();
    }

    // Sets one column of the configuration row.
    void config(const QString& coluna, const QVariant& valor)
    {
        zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET %1 = :v").arg(coluna), {{"v", valor}});
    }

    // A launch and its items (dsLancamento, cdPessoa, dsStatus are the key of both).
    struct Item {
        int produto;
        double qtd;
        double unitario;
        QVariant cancelado = {};
        QVariant numSerie = {};
        int flEstoque = 2;
    };
    void lancamento(const QString& numero, int pessoa, const QString& especie, const QVariant& emissao,
                    std::initializer_list<Item> itens, Valores outros = {})
    {
        zv::db::Consulta q(db());
        QStringList colunas{QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"),
                            QStringLiteral("dtEmissao")};
        for (const auto& [c, v] : outros)
            colunas << c;
        QStringList marcas;
        for (const QString& c : colunas)
            marcas << QLatin1Char(':') + c;
        q.prepara(QStringLiteral("INSERT INTO Lancto (%1) VALUES (%2)")
                      .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        q.param(QStringLiteral("dsLancamento"), numero).param(QStringLiteral("cdPessoa"), pessoa);
        q.param(QStringLiteral("dsStatus"), especie).param(QStringLiteral("dtEmissao"), emissao);
        for (const auto& [c, v] : outros)
            q.param(c, v);
        q.executa();
        int n = 0;
        for (const Item& i : itens)
            insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), numero},
                                                {QStringLiteral("cdPessoa"), pessoa},
                                                {QStringLiteral("dsStatus"), especie},
                                                {QStringLiteral("cdIteLcto"), QString::number(++n)},
                                                {QStringLiteral("cdProduto"), i.produto},
                                                {QStringLiteral("nrQtd"), i.qtd},
                                                {QStringLiteral("vlUnitario"), i.unitario},
                                                {QStringLiteral("dsCancelado"), i.cancelado},
                                                {QStringLiteral("dsNumSerie"), i.numSerie},
                                                {QStringLiteral("fl_Estoque"), i.flEstoque}});
    }

    // The rows of an executed query: one map per row, column names in lower case.
    static QList<QVariantMap> linhas(zv::db::Consulta& q)
    {
        QList<QVariantMap> r;
        while (q.proxima()) {
            QVariantMap m;
            const QSqlRecord reg = q.registro();
            for (int i = 0; i < reg.count(); ++i)
                m.insert(reg.fieldName(i).toLower(), q.valor(i));
            r << m;
        }
        return r;
    }
    static QList<QVariantMap> linhas(const std::unique_ptr<zv::db::Consulta>& q) { return linhas(*q); }

    // A date column as QDate on both engines (SQLite answers ISO text).
    static QDate data(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate();
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }

    TDModulo* m_dm = nullptr;
};

// Column `c` of row `r` as a number, for comparisons with a tolerance.
inline double num(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c).toLower()).toDouble(); }
inline QString txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c).toLower()).toString(); }
