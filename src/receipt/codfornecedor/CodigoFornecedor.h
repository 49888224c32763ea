#pragma once
#include <QPair>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The supplier's codes of its items (table CodFornecedor: supplier, supplier's code → own product)
// and the look-up of the invoice's issuer that the XML import uses. CodFornecedor holds one row
// per (cdFornecedor, codigo): linking a code that has a row moves it to the new product.
namespace zv::recebimento {

class TCodigoFornecedor {
public:
    // novo: the instance writes on `conexao`.
    explicit TCodigoFornecedor(const QSqlDatabase& conexao);

    QString codigo_produto;            // own product code
    QString codigo_fornecedor;         // supplier person code
    QString codigo_produto_fornecedor; // the supplier's code
    void setcodigo_produto(const QString& v) { codigo_produto = v; }
    void setcodigo_fornecedor(const QString& v) { codigo_fornecedor = v; }
    void setcodigo_produto_fornecedor(const QString& v) { codigo_produto_fornecedor = v; }
    QSqlDatabase conexao() const { return m_conexao; }

    // The link of the properties, added or moved to codigo_produto (joins the caller's
    // transaction). False on a failure, whose message ultimoErro() keeps. `carregado` is the
    // product the screen showed linked to the code when it loaded (empty: unlinked); given, the
    // stored link is read under its lock and a link another station made, moved or removed since
    // then (to anything but codigo_produto) refuses the save, nothing written, with
    // zv::db::CopiaVencida naming the code (registro()).
    bool salvar(const std::optional<QString>& carregado = std::nullopt);
    // The supplier's code as a sentence names it: "o vínculo do código B2 do fornecedor 10".
    QString registro() const;
    // Moves the existing link to codigo_produto; false when it fails or there is none.
    bool alterar();
    // Removes every code of the supplier for codigo_produto; false when it fails.
    bool excluir();
    // The message of the last failed salvar (empty when none failed).
    static QString ultimoErro();

    // The product linked to the supplier's code; empty when there is none.
    static QString existe(const QSqlDatabase& db, const QString& fornecedor, const QString& codigo);
    static QString existe(const QString& fornecedor, const QString& codigo);
    // A supplier's code of the own product (the lowest); empty when there is none.
    static QString existe_codigo(const QSqlDatabase& db, const QString& fornecedor, const QString& produto);
    static QString existe_codigo(const QString& fornecedor, const QString& produto);

    // The person code of the invoice's issuer by its CNPJ or CPF (11 characters), searched among
    // the persons the entry kind (index of CbxTipo) receives from: suppliers (0, 1, 3, 6, 7),
    // customers (2), branches (4), branches and suppliers (5). Not found: the screen's message is
    // shown and the result is empty.
    static QString buscar_Fornecedor(const QSqlDatabase& db, const QString& cnpj, int tipoEntrada);
    static QString buscar_Fornecedor(const QString& cnpj, int tipoEntrada);

    // Name and code of every supplier (Ser "F" or "I"), by name.
    static QList<QPair<QString, QString>> fornecedores(const QSqlDatabase& db);

private:
    QSqlDatabase m_conexao;
};

} // namespace zv::recebimento
