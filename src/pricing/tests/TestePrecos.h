#pragma once
#include "platform/db/Consulta.h"
#include "TesteModulo.h"

#include <QString>
#include <QVariant>
#include <ostream>

// Texts in the tests' failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace precos_teste {

inline void insere(const QSqlDatabase& db, const char* tabela, zv::db::Parametros valores)
{
    QList<std::pair<QString, QVariant>> v;
    for (const auto& [c, valor] : valores)
        v.append({QString::fromLatin1(c), valor});
    zv::teste::insere(db, QString::fromLatin1(tabela), v);
}

// The tax-rate row every product names, two groups and a supplier.
inline void semeia(const QSqlDatabase& db)
{
    insere(db, "Aliquotas", {{"dsCodTributacao", "01"}, {"dsFlag", "T"}, {"vlValor", 18.0}, {"nrReducao", 0.0}});
    insere(db, "Grupo", {{"cdGrupo", 1}, {"nmGrupo", "BEBIDAS"}});
    insere(db, "Grupo", {{"cdGrupo", 2}, {"nmGrupo", "LIMPEZA"}});
    insere(db, "Pessoa", {{"cdPessoa", 100}, {"nmPessoa", "FORNECEDOR A"}, {"Ser", "F"}, {"dsAtivo", "S"}});
}

// A product of a group at these prices (pending = in force), with its promotion row.
inline void produto(const QSqlDatabase& db, int cd, const QString& nome, double varejo, double atacado = 0, double compra = 0,
                    int grupo = 1, const char* ativo = "S")
{
    insere(db, "Produto", {{"cdProduto", cd}, {"nmProduto", nome}, {"cdGrupo", grupo}, {"cdPessoa", 100},
                           {"dsAtivo", ativo}, {"dsCodTributacao", "01"}, {"vlPreco", varejo}, {"vlPrecoNovo", varejo},
                           {"vlAtacado", atacado}, {"vlAtacadoNovo", atacado}, {"vlCompra", compra},
                           {"dsReferencia", QStringLiteral("R%1").arg(cd)}, {"dsUnidade", "UN"}, {"dsTipo_Item", "00"}});
    insere(db, "ItePromocao", {{"cdProduto", cd}, {"vlPreco", 0.0}, {"vlAtacado", 0.0}, {"dsPromocao", "N"},
                               {"dsPromocaoAtacado", "N"}});
}

} // namespace precos_teste

// The pricing tests' database: the data module connected, two groups, a supplier and helpers
// to register products (each with its tax-rate row and its promotion row, as the registry makes
// them) and read single values.
class TestePrecos : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        precos_teste::semeia(db());
    }

    void insere(const char* tabela, zv::db::Parametros valores) { precos_teste::insere(db(), tabela, valores); }
    void sql(const QString& comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), comando, valores); }
    QVariant um(const QString& consulta, zv::db::Parametros valores = {}) { return zv::db::escalar(db(), consulta, valores); }

    void produto(int cd, const QString& nome, double varejo, double atacado = 0, double compra = 0, int grupo = 1,
                 const char* ativo = "S")
    {
        precos_teste::produto(db(), cd, nome, varejo, atacado, compra, grupo, ativo);
    }
    double preco(const char* coluna, int cd)
    {
        return um(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :c").arg(QLatin1String(coluna)), {{"c", cd}}).toDouble();
    }
    int conta(const QString& tabelaEFiltro)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM ") + tabelaEFiltro).toInt();
    }
    // The event texts written, in order.
    QStringList eventos()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }
};
