#pragma once
#include "ConsultaTeste.h"
#include "TesteTelaMdi.h"
#include "domain/produtos/ListaProdutos.h"
#include "platform/db/Consulta.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

// The product registry's tests: the test database (both engines) with the product search's schema
// steps, the data module, a main window and user 7, and helpers that seed products with the rows
// the product list demands (group 1 "MERCEARIA" / subgroup 1 "CAFES", maker 11, a promotion row).
class TesteProdutos : public TesteTelaMdi {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'MERCEARIA'), (2, 'BEBIDAS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (1, 'CAFES', 1), (2, 'SUCOS', 2)"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES "
                           "(11, 'INDÚSTRIA PILÃO', 'F', 'S'), (12, 'DISTRIBUIDORA SUL', 'F', 'S'), "
                           "(120, 'OUTRO FORNECEDOR', 'F', 'S')"));
    }

    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }

    void insere(const QString& tabela, const QMap<QString, QVariant>& valores)
    {
        QList<std::pair<QString, QVariant>> v;
        for (auto i = valores.begin(); i != valores.end(); ++i)
            v.append({i.key(), i.value()});
        zv::teste::insere(db(), tabela, v);
    }

    // An active product of group 1, subgroup 1 and maker 11 with its promotion row; `extras`
    // replaces or adds columns.
    void produto(int cd, const QString& nome, Valores extras = {}, bool promocao = true)
    {
        QMap<QString, QVariant> v = {{QStringLiteral("cdProduto"), cd},
                                     {QStringLiteral("nmProduto"), nome},
                                     {QStringLiteral("dsAtivo"), QStringLiteral("S")},
                                     {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("00")},
                                     {QStringLiteral("cdGrupo"), 1},
                                     {QStringLiteral("cdSubGrupo"), 1},
                                     {QStringLiteral("cdPessoa_1"), 11},
                                     {QStringLiteral("cdPessoa"), 12},
                                     {QStringLiteral("nrQtdContab"), 1.0},
                                     {QStringLiteral("vlPreco"), 10.0},
                                     {QStringLiteral("dsUnidade"), QStringLiteral("UN")}};
        for (const auto& [c, valor] : extras)
            v[c] = valor;
        insere(QStringLiteral("Produto"), v);
        if (promocao)
            insere(QStringLiteral("ItePromocao"), {{QStringLiteral("cdProduto"), cd},
                                                    {QStringLiteral("dsPromocao"), QStringLiteral("N")},
                                                    {QStringLiteral("vlPreco"), 0.0},
                                                    {QStringLiteral("vlAtacado"), 0.0}});
    }

    // `quantos` products from code `primeiro` on, named "ITEM <code>", with their promotion rows.
    void muitos(int primeiro, int quantos)
    {
        sql(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < :q) "
                           "INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsTIPO_ITEM, cdGrupo, cdSubGrupo, cdPessoa_1, "
                           "nrQtdContab, dsUnidade) SELECT :p + i, 'ITEM ' || CAST(:p2 + i AS VARCHAR(10)), 'S', '00', 1, 1, 11, 1, "
                           "'UN' FROM n"),
            {{"q", quantos}, {"p", primeiro}, {"p2", primeiro}});
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao, vlPreco, vlAtacado) "
                           "SELECT cdProduto, 'N', 0, 0 FROM Produto WHERE cdProduto BETWEEN :a AND :b"),
            {{"a", primeiro}, {"b", primeiro + quantos - 1}});
    }

    // One column of a query, as text.
    QStringList coluna(const QString& consulta, zv::db::Parametros p = {}) { return zv::teste::primeiraColuna(db(), consulta, p); }
};

// The product search's schema steps run on every database of this program, as in the program.
inline const bool PassosBuscaProdutoRegistrados = (zv::dominio::registraPassosBuscaProduto(), true);
