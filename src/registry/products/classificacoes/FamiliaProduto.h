#pragma once
#include "products/classificacoes/ConexaoBancoSQL.h"
#include "platform/core/Propriedade.h"
#include "domain/produtos/Produto.h"

#include <QList>
#include <QString>
#include <optional>

namespace zv::cadprodutos {

// A product family: a named set of products, apart from group and subgroup (the bulk price rise
// picks the active products of an active family). Table FamiliaProduto with its items
// IteFamiliaProduto; every statement goes through the command object, with bound values.
class TFamiliaProduto {
public:
    explicit TFamiliaProduto(ConexaoBanco conexaoBanco);

    ZV_PROPRIEDADE(int, cdFamilia) // 0 for a family not stored yet
    ZV_PROPRIEDADE(QString, dsAtivo) // "S" active, "N" inactive
    ZV_PROPRIEDADE(QString, nmFamilia)

public:
    const ConexaoBanco& conexaoBanco() const { return m_conexaoBanco; }
    // The products of the family (code and description at least).
    const QList<TDOMProduto>& lstProdutos() const { return m_lstProdutos; }

    // Stores a new family and its items in one transaction; the key comes back from the insert.
    // False (nothing stored, the code back to 0) when a statement failed; the error is logged.
    bool Inserir();
    // Updates name and flag and replaces the items by the listed products, in one transaction.
    bool Atualizar();
    // Deletes a family with its items, in one transaction.
    bool Excluir(int codigo);
    // Reads a family and its products into this entity; unchanged when there is no such family.
    TFamiliaProduto& Buscar(int codigo);
    // The families whose code begins with `codigo` (-1: any) and whose name begins with `nome`
    // (empty: any; case and accents ignored), by code. They share this entity's command object.
    QList<TFamiliaProduto> Listar(int codigo, const QString& nome);
    // The stored products of this family (code and description), by description.
    QList<TDOMProduto> Produtos();
    // Appends the product of that code, read from the local database; writes nothing. False when
    // there is no such product.
    bool AdicionarProduto(int cdProduto);
    // Takes the product of that code off the list; writes nothing. True when one was removed.
    bool RemoverProduto(int cdProduto);
    bool ProdutoJaAdicionado(int cdProduto) const;

private:
    bool grava(bool inclusao);
    void gravaItens();

    ConexaoBanco m_conexaoBanco;
    QList<TDOMProduto> m_lstProdutos;
};

} // namespace zv::cadprodutos
