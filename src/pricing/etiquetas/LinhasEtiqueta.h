#pragma once
#include "products/tela/EtiquetasProduto.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts of price, shelf and address labels: the label data lines that the store's own label
// program reads (fields ended by ";"), and the command streams of the label printers (EPL2,
// ZPL II, Datamax DPL). Widget-free: each builder takes the values and answers lines.
namespace zv::precos::etiquetas {

// One product as the label lists read it (Produto joined with its promotion row).
struct ProdutoEtiqueta {
    int cdProduto = 0;
    QString nmProduto;
    QString cdFabricante;   // bar code of the unit sold
    double vlPreco = 0;
    double precoPromocao = 0; // ItePromocao.vlPreco
    QString dsReferencia;
    QDate dtAlteracao;      // last price change; invalid when none
    QString dsPrateleira;
    QString cdCodigoDic;
    QString cdPessoa;       // supplier code, as text
};

// The switches of the label screen that shape a product data line.
struct OpcoesLinhaProduto {
    bool pequenas = true;        // "Etiquetas &Pequenas": description cut to 40
    bool imprimePreco = true;    // "Imprimir o Preço dos produtos"
    bool precoPromocao = false;  // "Preço da promoção": the promotion price in field 3
    bool larguraFixa = false;    // fixed-width style (product groups) instead of trimmed
    bool barras12 = false;       // the installation that cuts the bar code to 12 characters
};

// The text padded with blanks on the right / on the left up to n (never shortened), and cut to n.
QString completa(const QString& texto, int n);
QString completaEsquerda(const QString& texto, int n);
QString corta(const QString& texto, int n);
// A price as the labels write it: two decimals with the decimal comma, no thousands ("1234,50").
QString precoEtiqueta(double valor);
// Month and last digit of the year of a date (10/05/2023 gives "053"); empty for an invalid date.
QString codigoData(const QDate& data);

// One product label data line: nine fields, each followed by ";".
QString linhaProduto(const ProdutoEtiqueta& p, const OpcoesLinhaProduto& o);

// One person with the address, as the customer label lists read it.
struct PessoaEtiqueta {
    int cdPessoa = 0;
    QString nmPessoa;
    QString nmLogradouro;
    QString nrNumero;
    QString dsBairro;
    QString dsComplemento;
    QString dsCep;
    QString dsCidade;
    QString dsUF;
    QString cpf;     // CPF or CNPJ
    QString razao;   // company name (legal entity) or identity card (natural person)
    QDate dtCadastro;
};
// Customer address label line (four fields): `escolhidos` for the option that picks persons one by
// one (district written "  district - complement", not padded), otherwise the "all" options.
QString linhaEndereco(const PessoaEtiqueta& p, bool escolhidos);
// Customer data line (five fields) of "&Clientes".
QString linhaDadosCliente(const PessoaEtiqueta& p);

// The EPL2 command blocks of the label screen (layouts A, B and C).
enum class LayoutTela { A, B, C };
// The blocks of one product: layout A writes one per label of `quantidade`, B and C one block.
// `loja` is the installation's shop text that layout A prints.
QStringList blocosTela(LayoutTela layout, const ProdutoEtiqueta& p, int quantidade, const QString& loja);

// The product being edited on the registry form, as its label layouts read it.
using ProdutoRegistro = zv::cadprodutos::EtiquetaProduto;
// The layouts of the registry form's labels: D (ZPL II, 3 across), E (EPL2, 2), F (Datamax DPL, 2),
// G (EPL2, 3), H (EPL2, 2).
enum class LayoutRegistro { D, E, F, G, H };
// Labels across one printed row.
int etiquetasPorLinha(LayoutRegistro layout);
// Printed rows for a number of labels: rounded up to whole rows.
int copiasDeEtiquetas(LayoutRegistro layout, int etiquetas);
// The shop texts some layouts print (E and H: `loja`; H also `loja2`).
struct TextosLoja {
    QString loja;
    QString loja2;
};
// The command file of one layout for `copias` printed rows.
QStringList comandosRegistro(LayoutRegistro layout, const ProdutoRegistro& p, int copias, const TextosLoja& textos);

} // namespace zv::precos::etiquetas
