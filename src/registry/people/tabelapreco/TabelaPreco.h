#pragma once
#include "domain/produtos/Produto.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QVariantMap>
#include <QSqlDatabase>
#include <QString>

// A price table of the pre-sale: a name, an active flag and its products, each carrying the
// table's own retail and wholesale prices (vlPreco, vlAtacado) and the registry's final costs.
// The store of TabelaPreco and ItemTabelaPreco: every statement runs on the connection the
// object was made with, with bound values; each write is one transaction, so a failure leaves
// the table as it was.
class TTabelaPreco {
public:
    explicit TTabelaPreco(const QSqlDatabase& conexao);

    int cdTabelaPreco = 0;
    QString nmTabelaPreco;
    QString dsAtivo = QStringLiteral("S");
    QList<TDOMProduto> lstProdutos;

    // The tables (no products) whose code starts with `cdTabelaPreco` (-1: any) and whose name
    // starts with `nmTabelaPreco` (empty: any; case and accents ignored), by code.
    static QList<TTabelaPreco> Listar(const QSqlDatabase& conexao, int cdTabelaPreco, const QString& nmTabelaPreco);
    // Fills this object with the table and its products; a missing table leaves code 0.
    TTabelaPreco& Buscar(int codigo);
    // The table's products by description: code, description, the table's prices, final costs.
    QList<TDOMProduto> Produtos() const;
    // Appends the registry's product with the table's prices; false when no product has the code.
    bool AdicionarProduto(int cdProduto, const zv::Currency& vlPreco, const zv::Currency& vlAtacado);
    // Removes the product from the list; true when one was removed.
    bool RemoverProduto(int cdProduto);
    // Whether the list holds the product.
    bool ContemProduto(int cdProduto) const;

    // The writes answer false on failure and keep its message in ultimoErro(); nothing of a
    // failed write stays. Inserir stores the new code in cdTabelaPreco. Atualizar stores what the
    // user changed from the table as Buscar loaded it (name and flag as changed, the products
    // added, removed or repriced; what another station stored meanwhile in the rest stays) and
    // throws zv::db::CopiaVencida, nothing stored, when the table was deleted or another station
    // changed what the user changed.
    bool Inserir();
    bool Atualizar();
    // Deletes the table with its items; customers linked to it lose the link. Throws
    // zv::db::CopiaVencida (nothing written) when the table is gone already.
    bool Excluir(int codigo);
    const QString& ultimoErro() const { return m_erro; }

    // The checks of a save, before its transaction: a name within 100 characters, the flag, and
    // finite, not negative prices (zv::Erro naming the field).
    void verifica() const;

private:
    void insereItens() const;
    // The table's name and flag and its items, as the save compares them.
    QVariantMap cabecalho() const;
    QList<QVariantMap> itens() const;
    void guardaCarregada();

    QSqlDatabase m_conexao;
    QString m_erro;
    // The table as loaded (Buscar) or last stored: a change writes only what differs from it.
    QVariantMap m_cabecalhoCarregado;
    QList<QVariantMap> m_itensCarregados;
};
