/*
 * Takes one typed receipt item from its code to a product row, a CFOP, a federal deduction,
 * normalised field texts and the refusals that stop its confirmation. ChaveDoCodigo picks the key
 * column, LocalizaProdutoEntrada searches by it, and the same key goes on to CfopDoProduto with
 * the product found, because an empty CFOP is handled differently per key. The checks answer an
 * empty optional when the item may go on, otherwise a message and the field to focus. No state is
 * kept here between calls, so the caller carries the key, the product and the discount label from
 * one step to the next.
 */
#include "receipt/itens/ItemEntrada.h"
#include "frame/session/Configuracao.h"

#include "frame/data/Conexoes.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/Consulta.h"

#include <cmath>

namespace zv::recebimento {

namespace {

// NULL columns count as 0, so a product joined to no rate row gets zero rates.
double real(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// QString::number writes a dot whatever the locale, so swapping it is enough; no thousands
// separator is added: 1234.5 with 2 decimals gives "1234,50".
QString textoComCasas(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The product list's columns; the rate row gives the ICMS of the sale, the maker his name.
const char* const kSelecaoProduto =
    "SELECT P.cdProduto, P.cdCodigoDic, P.cdFabricante, P.nmProduto, P.dsAtivo, P.vlPreco, P.vlAtacado, P.vlCompra, "
    "A.vlValor - ((A.vlValor * COALESCE(A.nrReducao, 0)) / 100) AS IcmVenda, P.dsCFOPEntD, P.dsCFOPEntF, "
    "P.dsSituacaoTributaria, A.vlValor, A.vlAliquotaReduzida, P.nrCustoAquisicao, P.dsUnidade, F.nmPessoa, "
    "P.dsCodTributacao, P.nrCustoFixo, P.nrOutrosImpostos, P.nrReducao AS Reducao, P.nrIcmsSub AS AliquotaICMSSubstituto, "
    "P.MVASTRET, P.dsMercosul, P.nrMargem, P.nrMarkup_V, P.nrMargemAtacado, P.nrMarkup_A, P.Margteorica, P.dsTIPO_ITEM "
    "FROM Produto P LEFT JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
    "LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1 "
    "WHERE (:xml = 1 OR A.dsFlag = 'C') AND %1 ORDER BY P.cdProduto LIMIT 1";

// The query must already stand on a row. Columns are read by name, so an alias renamed in
// kSelecaoProduto must be renamed here too.
ProdutoEntrada leProduto(const zv::db::Consulta& q)
{
    ProdutoEntrada p;
    p.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
    p.cdCodigoDIC = q.valor(QStringLiteral("cdCodigoDic")).toString();
    p.cdFabricante = q.valor(QStringLiteral("cdFabricante")).toString();
    p.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
    p.dsAtivo = q.valor(QStringLiteral("dsAtivo")).toString();
    p.vlPreco = real(q.valor(QStringLiteral("vlPreco")));
    p.vlAtacado = real(q.valor(QStringLiteral("vlAtacado")));
    p.vlcompra = real(q.valor(QStringLiteral("vlCompra")));
    // Already reduced by the SELECT: a rate of 18 with a reduction of 10 arrives as 18 - 1.8 =
    // 16.2, while vlValor below keeps the full 18.
    p.IcmVenda = real(q.valor(QStringLiteral("IcmVenda")));
    p.dsCFOPEntD = q.valor(QStringLiteral("dsCFOPEntD")).toString().trimmed();
    p.dsCFOPEntF = q.valor(QStringLiteral("dsCFOPEntF")).toString().trimmed();
    p.dsSituacaoTributaria = q.valor(QStringLiteral("dsSituacaoTributaria")).toString().trimmed();
    p.vlValor = real(q.valor(QStringLiteral("vlValor")));
    p.vlAliquotaReduzida = real(q.valor(QStringLiteral("vlAliquotaReduzida")));
    p.nrCustoAquisicao = real(q.valor(QStringLiteral("nrCustoAquisicao")));
    p.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString().trimmed();
    p.nmPessoa = q.valor(QStringLiteral("nmPessoa")).toString();
    p.dsCodtributacao = q.valor(QStringLiteral("dsCodTributacao")).toString().trimmed();
    p.nrCustoFixo = real(q.valor(QStringLiteral("nrCustoFixo")));
    p.nrOutrosImpostos = real(q.valor(QStringLiteral("nrOutrosImpostos")));
    // This is the product's own reduction; the rate row's nrReducao is used up inside IcmVenda and
    // not returned.
    p.Reducao = real(q.valor(QStringLiteral("Reducao")));
    p.AliquotaICMSSubstituto = real(q.valor(QStringLiteral("AliquotaICMSSubstituto")));
    p.MVASTRET = real(q.valor(QStringLiteral("MVASTRET")));
    p.dsMercosul = q.valor(QStringLiteral("dsMercosul")).toString().trimmed();
    p.nrMargem = real(q.valor(QStringLiteral("nrMargem")));
    p.nrMarkup_V = real(q.valor(QStringLiteral("nrMarkup_V")));
    p.nrMargemAtacado = real(q.valor(QStringLiteral("nrMargemAtacado")));
    p.nrMarkup_A = real(q.valor(QStringLiteral("nrMarkup_A")));
    p.Margteorica = real(q.valor(QStringLiteral("Margteorica")));
    p.dsTIPO_ITEM = q.valor(QStringLiteral("dsTIPO_ITEM")).toString().trimmed();
    return p;
}

} // namespace

ChaveProduto ChaveDoCodigo(const QString& campoEntradaProdutos, bool importacaoXML, const QString& codigo)
{
    // During an XML import setting "2" falls through to the product code.
    if (campoEntradaProdutos.trimmed() == QLatin1String("2") && !importacaoXML)
        return ChaveProduto::Referencia;
    // With setting "1", "7891234" (7 characters) is searched as a barcode and "123456" as a
    // product code. Blanks around the code don't count towards the length.
    if (campoEntradaProdutos.trimmed() == QLatin1String("1") && codigo.trimmed().size() > 6)
        return ChaveProduto::CodigoBarras;
    return ChaveProduto::Codigo;
}

std::optional<ProdutoEntrada> LocalizaProdutoEntrada(ChaveProduto chave, const QString& codigo, bool importacaoXML)
{
    const QString valor = codigo.trimmed();
    // A blank code ends here, before any query is run.
    if (valor.isEmpty())
        return std::nullopt;
    QString filtro;
    QVariant chaveBind = valor;
    switch (chave) {
    case ChaveProduto::Referencia: filtro = QStringLiteral("P.cdCodigoDic = :chave"); break;
    case ChaveProduto::CodigoBarras: filtro = QStringLiteral("P.cdFabricante = :chave"); break;
    case ChaveProduto::Codigo: {
        bool ok = false;
        const qlonglong n = valor.toLongLong(&ok);
        // The code is bound as a 32-bit integer, so the range is checked before the cast:
        // "3000000000" parses as a number but is answered as not found, like "12A" or "-5".
        if (!ok || n > 2147483647 || n < 0)
            return std::nullopt;
        filtro = QStringLiteral("P.cdProduto = :chave");
        chaveBind = static_cast<int>(n);
        break;
    }
    }
    // Only the fixed column condition is put into the SQL text; the typed value travels as the
    // bound :chave. If several products share a reference or barcode, the ORDER BY and LIMIT 1
    // return the one with the lowest cdProduto.
    zv::db::Consulta q(ConexaoAtual(), QString::fromLatin1(kSelecaoProduto).arg(filtro));
    // Binding xml as 1 switches off the A.dsFlag = 'C' condition. That condition also drops
    // products with no rate row, so those are found only during an import.
    q.executa({{"xml", importacaoXML ? 1 : 0}, {"chave", chaveBind}});
    if (!q.proxima())
        return std::nullopt;
    return leProduto(q);
}

std::optional<QString> CfopDoProduto(int tipo, ChaveProduto chave, bool importacaoXML, const QString& ufPessoa, const QString& ufLoja,
                                     const ProdutoEntrada& p, const QString& cfopCabecalho)
{
    // No value means "leave the field alone", which differs from the empty text the last return
    // may give.
    if (!(tipo == 0 || (chave == ChaveProduto::Codigo && importacaoXML)))
        return std::nullopt;
    // Equal states take dsCFOPEntD, different ones dsCFOPEntF. The state texts are compared
    // exactly as passed.
    const QString doProduto = ufPessoa == ufLoja ? p.dsCFOPEntD : p.dsCFOPEntF;
    if (doProduto.isEmpty() && chave == ChaveProduto::Codigo)
        return cfopCabecalho;
    // May be empty when the product was found by reference or barcode: the header CFOP replaces an
    // empty one only for a product code.
    return doProduto;
}

bool isSubstituicao(const QString& cst)
{
    static const QStringList st = {QStringLiteral("060"), QStringLiteral("160"), QStringLiteral("260"),
                                   QStringLiteral("0500"), QStringLiteral("1500"), QStringLiteral("2500")};
    // The whole code must match once trimmed: "0500" is in the list, "500" is not.
    return st.contains(cst.trimmed());
}

DescontoFederal CalculaDescontoFederal(const QString& tpEmpresa, const QString& cstItem, const QString& ncm, double aliqIcmsSimples)
{
    DescontoFederal r;
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT cdCodigo, vlTaxa FROM ClFiscal WHERE cdClassificacao = :cd"));
    q.executa({{"cd", ncm}});
    // Kept apart from the rate, because an NCM with no classification row and one whose rate is 0
    // or NULL lead to different deductions below.
    const bool temClassificacao = q.proxima();
    const double taxa = temClassificacao ? real(q.valor(1)) : 0;
    r.vauxi_Credito_PIS_COFINS = tpEmpresa == QLatin1String("R") ? taxa : 0;
    // Regime "S" looks at the item's CST alone, classified or not: "0500" holds "500" from its
    // second character and takes the Simples rate, while "0102" leaves the deduction at 0.
    if (tpEmpresa == QLatin1String("S") && cstItem.mid(1, 3) == QLatin1String("500"))
        r.Desc_Federal = aliqIcmsSimples;
    // Needs a classification row with rate 0. An unknown NCM or a positive rate leaves the
    // deduction at 0, here and for regime "R" below.
    if (temClassificacao && taxa == 0 && tpEmpresa == QLatin1String("N"))
        r.Desc_Federal = 3.65;
    if (temClassificacao && taxa == 0 && tpEmpresa == QLatin1String("R"))
        r.Desc_Federal = 9.25;
    return r;
}

// Matches exact upper-case codes; whatever is in neither list, an empty text included, answers
// "SU".
QString RegiaoUF(const QString& uf)
{
    static const QStringList ne = {QStringLiteral("AL"), QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("MA"), QStringLiteral("PB"),
                                   QStringLiteral("PI"), QStringLiteral("PE"), QStringLiteral("RN"), QStringLiteral("SE")};
    static const QStringList no = {QStringLiteral("AC"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("PA"),
                                   QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("TO")};
    if (ne.contains(uf))
        return QStringLiteral("NE");
    if (no.contains(uf))
        return QStringLiteral("NO");
    return QStringLiteral("SU");
}

namespace {

// A box's number by the one reader of typed numbers ("1.500" one thousand five hundred, a blank 0);
// none when the text is no number.
std::optional<double> numeroDaCaixa(const QString& texto)
{
    try {
        return zv::numeroDigitado(texto, {});
    } catch (const zv::Erro&) {
        // Only zv::Erro is taken as "not a number"; other exceptions go on to the caller.
        return std::nullopt;
    }
}

} // namespace

QString NormalizaNumero(const QString& textoCampo, int casas, const QString& vazio, const QString& ilegivel)
{
    // The replacement for a blank is parsed and formatted like typed text, so "0" with 2 decimals
    // comes out as "0,00".
    const QString t = textoCampo.trimmed().isEmpty() ? vazio : textoCampo;
    const std::optional<double> v = numeroDaCaixa(t);
    // "1.500" with 2 decimals becomes "1500,00". The unreadable answer is returned as given,
    // without applying the decimals.
    return v ? textoComCasas(*v, casas) : ilegivel;
}

// The first failed check wins, so the order here is the order in which the user meets the
// messages.
std::optional<RecusaItem> ConfereItem(const ConfirmacaoItem& c)
{
    if (!c.temPessoa)
        return RecusaItem{QStringLiteral("Selecione um destinatário / remetente!"), FocoItem::CbxNome};
    // A text that is no number counts as none: the item is refused as one without it.
    const auto acimaDeZero = [](const QString& t) {
        const std::optional<double> v = numeroDaCaixa(t);
        return v && *v > 0;
    };
    // In an XML import the quantity and purchase price refusals send the focus to the grid instead
    // of the panel's boxes.
    if (!acimaDeZero(c.qtd))
        return RecusaItem{QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!"),
                          c.importacaoXML ? FocoItem::Grade : FocoItem::EdtQtdNota};
    // Kind 2 may go without a purchase price and, below, without a wholesale price, but not
    // without a quantity.
    if (!acimaDeZero(c.pCompra) && c.tipo != 2)
        return RecusaItem{QStringLiteral("Digite um valor maior que 0 (zero) para o preço de compra!"),
                          c.importacaoXML ? FocoItem::Grade : FocoItem::EdtPrecoEmbalagem};
    if ((c.pVendaA == QLatin1String(" ") || !acimaDeZero(c.pVendaA)) && c.tipo != 2)
        return RecusaItem{QStringLiteral("Digite um valor válido para o preço de venda de atacado!"), FocoItem::EdtPVenda_A};
    return std::nullopt;
}

std::optional<RecusaItem> ConfereCustoAtacado(int tipo, bool importacaoEmCurso, bool consumo, bool confere, double pVendaA, double custoFinalA)
{
    // The comparison is strict and on unrounded values: a cost equal to the price passes, a cost
    // of 10.01 against a price of 10.00 is refused.
    if (!confere || consumo || importacaoEmCurso || !(tipo == 0 || tipo == 1) || !(custoFinalA > pVendaA))
        return std::nullopt;
    return RecusaItem{QStringLiteral("O preço de venda do atacado é R$ ") + zv::formataNumero(pVendaA, 2)
                          + QStringLiteral(", ou seja, é menor que o custo de aquisição do produto que é de R$ ") + zv::formataNumero(custoFinalA, 2),
                      FocoItem::EdtMarkup};
}

std::optional<RecusaItem> ConfereCfopItem(int tipo, const QString& cfopCabecalho, const QString& cfopItem)
{
    // One blank CFOP of the two is enough to refuse, and the focus goes to the item's field even
    // when the blank one is the header's.
    if ((cfopCabecalho.trimmed().isEmpty() || cfopItem.trimmed().isEmpty()) && tipo != 1 && tipo != 4 && tipo != 6)
        return RecusaItem{QStringLiteral("Preencha o campo CFOP"), FocoItem::EdtCFOProduto};
    return std::nullopt;
}

bool ConfereCustoAtacadoLigado() { return ConfiguracaoLoja().atual()->entradaConfereCustoAtacado(); }

bool OfereceNotaDePedido() { return ConfiguracaoLoja().atual()->entradaNotaDePedido(); }

bool isProdutoConsumo(int cdProduto)
{
    // Compared as text after trimming, so a NULL or empty type is not consumption.
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT dsTIPO_ITEM FROM Produto WHERE cdProduto = :cdProduto"),
                           {{"cdProduto", cdProduto}})
               .toString()
               .trimmed()
           == QLatin1String("07");
}

ModoDesconto AlternaModoDesconto(const QString& rotuloAtual)
{
    // The label on screen is the mode's only state: "Descto %" switches to money, any other text
    // to percent. A caption changed in one place only would break the toggle.
    if (rotuloAtual == QLatin1String("Descto %"))
        return {QStringLiteral("Desc Item $"), QStringLiteral("Descto R$"), QStringLiteral("Desconto R$"), true};
    return {QStringLiteral("Desc Item %"), QStringLiteral("Descto %"), QStringLiteral("Desconto (%)"), false};
}

} // namespace zv::recebimento
