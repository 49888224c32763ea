#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Propriedade.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <vector>

// The price-change record: per product, the last change of its retail, wholesale and purchase
// prices (old and new value, date, user), one row of AlteracaoPreco. A screen makes one record on
// its connection, sets every property before each Salvar and reuses it for every product; the
// writes run on that connection, inside the caller's transaction when one is open.
class TProdutoAlterado {
public:
    explicit TProdutoAlterado(const QSqlDatabase& con) : m_conexao(con) {}

    ZV_PROPRIEDADE(int, cdProduto)
    ZV_PROPRIEDADE(zv::Currency, precoVarejoAntigo)
    ZV_PROPRIEDADE(zv::Currency, precoVarejoNovo)
    ZV_PROPRIEDADE(QDateTime, dataAlteracaoVarejo)
    ZV_PROPRIEDADE(QDateTime, dataAlteracaoAtacado)
    ZV_PROPRIEDADE(zv::Currency, precoAtacadoNovo)
    ZV_PROPRIEDADE(zv::Currency, precoAtacadoAntigo)
    ZV_PROPRIEDADE(int, cdPessoa)
    ZV_PROPRIEDADE(QSqlDatabase, conexao)
    ZV_PROPRIEDADE(zv::Currency, precoCompraNovo)
    ZV_PROPRIEDADE(zv::Currency, precoCompraAntigo)
    ZV_PROPRIEDADE(QDateTime, dataAlteracaoCompra)

public:
    // Writes the groups whose new price differs from the old one; the other groups' columns of the
    // row keep what they hold (or stay empty on a new row). No change writes nothing.
    void Salvar();
    // Whether AlteracaoPreco holds a row for cdProduto.
    bool existe() const;
    // Writes many records on `db` as Salvar one after the other would, in a few statements (one
    // batch per set of groups changed, whatever the number of records): a product recorded more
    // than once ends with, per group, what its last record changing that group wrote.
    static void SalvarEmLote(const QSqlDatabase& db, const std::vector<TProdutoAlterado>& registros);
    // The product's record of last price changes (its removal), inside the caller's transaction.
    static void ExcluiDoProduto(const QSqlDatabase& db, int cdProduto);

    // The writers Salvar chooses from. Each writes the product's row with its own group's columns
    // in one statement that inserts the row or updates it in place, so a row already there never
    // makes a statement fail (a failed statement would abort the caller's PostgreSQL transaction).
    void inserirVarejo();
    void inserirAtacado();
    void inserirAtacadoEVarejo();
    void inserirPrecoCompra();
    void alterarVarejo();
    void alterarAtacado();
    void alterarVarejoEAtacado();
    void alterarPrecoCompra();

private:
    void gravaVarejo();
    void gravaAtacado();
    void gravaVarejoEAtacado();
    void gravaCompra();
};
