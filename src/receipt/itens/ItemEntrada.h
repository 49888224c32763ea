#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::recebimento {

// The rules of typing one item into the goods-receipt panel, without widgets: which product a
// typed code names, what the panel takes from it, the federal-tax deduction, the fields' exit
// formats and the refusals of the item's confirmation. The screen copies its fields in and writes
// the answers back.

// One product of the receipt's product list, with the columns the item panel fills from.
struct ProdutoEntrada {
    int cdProduto = 0;
    QString cdCodigoDIC, cdFabricante, nmProduto, dsAtivo;
    double vlPreco = 0, vlAtacado = 0, vlcompra = 0;
    double IcmVenda = 0; // sale ICMS rate after the rate's reduction
    QString dsCFOPEntD, dsCFOPEntF, dsSituacaoTributaria;
    double vlValor = 0, vlAliquotaReduzida = 0, nrCustoAquisicao = 0;
    QString dsUnidade, nmPessoa, dsCodtributacao; // nmPessoa: the maker
    double nrCustoFixo = 0, nrOutrosImpostos = 0, Reducao = 0;
    double AliquotaICMSSubstituto = 0, MVASTRET = 0;
    QString dsMercosul; // the NCM
    double nrMargem = 0, nrMarkup_V = 0, nrMargemAtacado = 0, nrMarkup_A = 0, Margteorica = 0;
    QString dsTIPO_ITEM;
};

// The column a typed code is looked up in.
enum class ChaveProduto { Codigo, Referencia, CodigoBarras };

// "Dar entrada nos produtos pelo campo" (the setting campoEntradaProdutos): "2" the internal
// reference (not during an XML import); "1" with a code of 7 or more characters the barcode;
// otherwise the product code.
ChaveProduto ChaveDoCodigo(const QString& campoEntradaProdutos, bool importacaoXML, const QString& codigo);

// The product of the list (the same products the screen's list holds: ICMS-rated ones, every one
// during an XML import) whose key column equals the code; none when there is none.
std::optional<ProdutoEntrada> LocalizaProdutoEntrada(ChaveProduto chave, const QString& codigo, bool importacaoXML);

// The item CFOP a found product gives, or none when the field keeps what it holds. Purchase
// invoices (and XML imports by product code) take the product's entry CFOP of the supplier's side
// of the border; an empty one is the header CFOP when the code was a product code.
std::optional<QString> CfopDoProduto(int tipo, ChaveProduto chave, bool importacaoXML, const QString& ufPessoa,
                                     const QString& ufLoja, const ProdutoEntrada& p, const QString& cfopCabecalho);

// The tax situations of a product whose ICMS was withheld (ST): "060", "160", "260", "0500", "1500", "2500".
bool isSubstituicao(const QString& cst);

// The federal-tax deduction of a product (percent) and, under regime "R", the PIS/COFINS credit
// rate of its NCM's classification.
struct DescontoFederal {
    double Desc_Federal = 0;
    double vauxi_Credito_PIS_COFINS = 0;
};
DescontoFederal CalculaDescontoFederal(const QString& tpEmpresa, const QString& cstItem, const QString& ncm, double aliqIcmsSimples);

// Region of a state: "NE", "NO" or "SU".
QString RegiaoUF(const QString& uf);

// A field's text normalised on exit: empty → `vazio`, then written with `casas` decimals;
// a text that is not a number becomes `ilegivel`.
QString NormalizaNumero(const QString& texto, int casas, const QString& vazio = QStringLiteral("0"),
                        const QString& ilegivel = QStringLiteral("0,00"));

// Where the item's confirmation sends the focus when it refuses.
enum class FocoItem { Nenhum, CbxNome, EdtQtdNota, Grade, EdtPrecoEmbalagem, EdtPVenda_A, EdtPCompra, EdtMarkup, EdtPVenda, EdtCFOProduto };

struct RecusaItem {
    QString mensagem;
    FocoItem foco = FocoItem::Nenhum;
};

// The panel's values the confirmation checks before the prices are recalculated.
struct ConfirmacaoItem {
    int tipo = 0;
    bool importacaoXML = false;
    bool temPessoa = false;
    QString qtd, pCompra, pVendaA; // as typed
};
// Steps before the recalculation: person, quantity, purchase price, wholesale price.
std::optional<RecusaItem> ConfereItem(const ConfirmacaoItem& c);
// The wholesale price against the wholesale final cost (purchase invoices and orders, outside an
// XML import, not a consumption item); `confere` is the store's setting.
std::optional<RecusaItem> ConfereCustoAtacado(int tipo, bool importacaoEmCurso, bool consumo, bool confere, double pVendaA,
                                              double custoFinalA);
// The CFOPs an item needs (every kind but 1, 4 and 6).
std::optional<RecusaItem> ConfereCfopItem(int tipo, const QString& cfopCabecalho, const QString& cfopItem);

// The store's settings of the receipt (Configuracao; each reads its own column):
// the wholesale price is checked against its final cost unless "N";
bool ConfereCustoAtacadoLigado();
// "Nota vinda de pedido" is offered on purchase invoices only when "S".
bool OfereceNotaDePedido();

// Whether the product is a consumption item (SPED item type "07"), whose price warnings are skipped.
bool isProdutoConsumo(int cdProduto);

// The discount mode's captions: money while the item's label reads "Descto R$".
struct ModoDesconto {
    QString tituloColuna, rotuloItem, rotuloCabecalho;
    bool emValor = false;
};
ModoDesconto AlternaModoDesconto(const QString& rotuloAtual);

} // namespace zv::recebimento
