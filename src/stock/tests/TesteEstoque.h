/*
 * A fixture layer that gives the stock tests short ways to run a statement, read one value and
 * insert a product. Its helpers all work on the connection that db() answers, so a test can write
 * and read back through the same one.
 */
#pragma once
#include "platform/db/Consulta.h"
#include "TesteBanco.h"

#include <QString>
#include <QVariant>

namespace zv::teste {

// The database fixture of the stock tests with the statements they share.
class TesteEstoque : public TesteBanco {
protected:
    void sql(const QString& comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), comando, valores); }
    QVariant um(const QString& consulta, zv::db::Parametros valores = {}) { return zv::db::escalar(db(), consulta, valores); }
    // A null result converts to 0, so an expected 0 does not prove that the column was filled.
    double real(const QString& consulta, zv::db::Parametros valores = {}) { return um(consulta, valores).toDouble(); }
    int inteiro(const QString& consulta, zv::db::Parametros valores = {}) { return um(consulta, valores).toInt(); }

    // A product with its stock (both quantities), item type, purchase and acquisition costs and price.
    void produto(int cd, const QString& nome, double estoque, const QString& tipoItem = QStringLiteral("00"),
                 double custo = 0, double preco = 0, int tipoComposicao = 0)
    {
        // One quantity goes to both stock columns and one cost to both cost columns. Tax code,
        // group and supplier are not set here; a test that depends on them updates the row
        // afterwards.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal, nrQtdContab, dsTIPO_ITEM, vlCompra, nrCustoAquisicao, "
                           "vlPreco, tipoComposicao, dsAtivo, dsUnidade) VALUES (:CD, :NM, :Q, :Q2, :T, :C, :C2, :P, :TC, 'S', 'UN')"),
            {{"CD", cd}, {"NM", nome}, {"Q", estoque}, {"Q2", estoque}, {"T", tipoItem}, {"C", custo}, {"C2", custo}, {"P", preco},
             {"TC", tipoComposicao}});
    }
    double estoque(int cd) { return real(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :CD"), {{"CD", cd}}); }
    double contabil(int cd) { return real(QStringLiteral("SELECT nrQtdContab FROM Produto WHERE cdProduto = :CD"), {{"CD", cd}}); }
};

} // namespace zv::teste
