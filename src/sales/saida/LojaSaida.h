#pragma once
#include "sales/saida/ItensSaida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The sale screen's reads: the product list, persons and salesmen, batches, compositions and the
// customer's rules. Values bound; read-only (the screen writes nothing but the pre-sale mark,
// through the pre-sale store).
namespace zv::vendas::loja {

// One row of the product list (CarregaProdutos).
struct ProdutoListado {
    int cdProduto = 0;
    QString nmProduto;
    double vlPreco = 0; // retail × the customer's factor, or the promotional price
    double Valor = 0;   // wholesale, likewise
    QString dsUnidade;
    QString cdFabricante; // the barcode
    double nrCustofinal_v = 0;
    double nrCustoAquisicao = 0;
    QString dsReferencia;
    double nrQtdReal = 0;
    double vlCompra = 0;
    QString nmFabricante;
    double vlComissao = 0; // of the product's group
    QString dsFlag;        // tax flag of the product's rate
    int tipoComposicao = 0;
};
// Active products ordered by name: without `todosTipos` items of type "07" are left out, without
// `estoqueNegativo` only those with stock or composite; services always. Prices × `fator`.
QList<ProdutoListado> produtos(double fator, bool todosTipos, bool estoqueNegativo);

// How a typed text names a product: its code, its internal reference, its barcode.
enum class ChaveProduto { Codigo, Referencia, CodigoBarras };
// Whether an active product answers `texto` by that key, listed or not (a product left out of the
// list for want of stock still answers).
bool produtoAtivo(ChaveProduto chave, const QString& texto);
// The sale's answer to a text that named no listed product: "Produto não encontrado." or, for an
// active product without stock, "Quantidade não disponível para este produto.".
QString mensagemProdutoNaoListado(ChaveProduto chave, const QString& texto);

QString flagAliquota(int cdProduto);
bool temFormula(int cdProduto);
QList<ComponenteSaida> composicao(int cdProduto);

// Batches with a balance, oldest expiry first: "lote | dd/mm/aaaa | saldo".
QStringList lotes(int cdProduto);
struct SaldoLote {
    double quantidade = 0;
    QDate validade;
};
SaldoLote saldoLote(const QString& lote, int cdProduto);

// Persons offered for a kind of outgoing, by name: code, name and the customer's own salesman.
struct PessoaSaida {
    int cdPessoa = 0;
    QString nmPessoa;
    QString cdVendedor;
};
QList<PessoaSaida> pessoas(int tipo);
// The one of a code among them; none when the kind does not offer it.
std::optional<PessoaSaida> pessoa(int tipo, int cdPessoa);
struct Vendedor {
    int cdPessoa = 0;
    QString nmPessoa;
    double vlComissao = 0;
};
QList<Vendedor> vendedores();

// A person's name whatever his kind or state (empty when there is none).
QString nomePessoa(int cdPessoa);

// The next order number as a preview (Sequencial.nrPedidos + 1).
int proximoLancamento();

struct RestricaoCliente {
    bool restrito = false;
    QString motivo;
    bool atacado = false;
};
RestricaoCliente restricao(int cdCliente);

// Receipt cost centres: "centre | code".
QList<QPair<QString, int>> centrosCusto();
// The first individual whose nickname holds the text.
std::optional<PessoaSaida> clientePorApelido(const QString& apelido);

} // namespace zv::vendas::loja
