#pragma once
#include "products/classificacoes/ConexaoBancoSQL.h"
#include "platform/core/Propriedade.h"
#include "domain/produtos/Produto.h"

#include <QList>
#include <QVariantMap>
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
    // Stores what the user changed from the family as Buscar loaded it, in one transaction: name and
    // flag as changed, the products added and removed; what another station stored meanwhile in
    // the rest stays. Throws zv::db::CopiaVencida (nothing stored) when the family was deleted or
    // another station changed the name or flag the user changed; false on any other failure.
    bool Atualizar();
    // Deletes a family with its items, in one transaction; throws zv::db::CopiaVencida (nothing
    // written) when the family is gone already.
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
    // The family's name and flag, and its products' codes, as the stores compare them.
    QVariantMap cabecalho() const;
    QList<int> codigosProdutos() const;

    ConexaoBanco m_conexaoBanco;
    QList<TDOMProduto> m_lstProdutos;
    // The family as loaded (Buscar) or last stored: a change writes only what differs from it.
    QVariantMap m_cabecalhoCarregado;
    QList<int> m_produtosCarregados;
};

} // namespace zv::cadprodutos
