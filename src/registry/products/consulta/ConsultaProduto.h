#pragma once
#include "platform/core/Currency.h"

#include <QString>

namespace zv::cadprodutos {

// One row of the product look-up ("Consulta de Produtos"), as it is handed to the screen that
// opened the dialog. Texts are the grid's; prices and quantities as stored.
struct ProdutoConsultado {
    int codigo = 0;            // "Código"
    QString codigoBarras;      // "Código_Barras"
    QString referencia;        // "Referência"
    QString descricao;         // "Descrição"
    QString fabricante;        // "Fabricante"
    zv::Currency preco;        // "Preco": retail price
    zv::Currency valor;        // "Valor": wholesale price, the one returned to callers
    QString unidade;           // "Unidade"
    QString embalagem;         // "Embalagem"
    double estoque = 0;        // "Estoque"
    double peso = 0;           // "Peso"
    QString prateleira;        // "Prateleira"
    QString grupo;             // "Grupo"
    QString fornecedor;        // "Fornecedor"
};

// A screen that opens the product look-up implements this. The dialog holds the screen through a
// QPointer, so nothing is written into a screen that was closed while the dialog stayed open.
class ChamadorConsultaProduto {
public:
    virtual ~ChamadorConsultaProduto() = default;
    // Enter on a listed row: the caller fills its own controls from the row.
    virtual void recebeProduto(const ProdutoConsultado& produto) = 0;
    // Esc in the search box: the caller clears the controls the look-up fills.
    virtual void cancelaConsulta() {}
    // "Sai&r": the caller empties its code field.
    virtual void saiConsulta() {}
    // The dialog closed (by any way): the caller takes its window back.
    virtual void consultaFechada() {}
};

// What the product details viewer needs of the look-up that opened it: the current row and moving
// it to the next or previous row.
class NavegacaoConsultaProduto {
public:
    virtual ~NavegacaoConsultaProduto() = default;
    virtual int produtoAtual() const = 0;    // 0 when no row is current
    virtual bool proximoProduto() = 0;       // false at the last row
    virtual bool produtoAnterior() = 0;      // false at the first row
};

} // namespace zv::cadprodutos
