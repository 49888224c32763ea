/*
 * Checks a product's column values before they are written and names the offending field as the
 * screen does. Both checks walk a list of column and value pairs, pick values by the type the
 * QVariant holds, and hand each picked value to a shared rule that throws on refusal, so the first
 * bad field ends the walk. Both take the field's name for the message from the same label lookup.
 * Nothing is changed or converted here.
 */
#include "domain/produtos/NumerosProduto.h"

#include "platform/core/ConfereDocumento.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/LarguraColuna.h"

#include <QHash>

namespace zv::dominio {

// Looks the column up in upper case; a column outside the table comes back exactly as the caller
// spelled it, so a message still names something.
QString rotuloProduto(const QString& coluna)
{
    // Built once, on the first call, and only read afterwards. Keys must be written in upper case,
    // since the lookup upper-cases its argument and a mixed-case key would never be found.
    static const QHash<QString, const char*> rotulos = {
        {QStringLiteral("VLPRECO"), "Preço de venda"},
        {QStringLiteral("PRE_VENDA"), "Preço de venda"},
        {QStringLiteral("VLATACADO"), "Preço de atacado"},
        {QStringLiteral("VLPRECONOVO"), "Novo preço de venda"},
        {QStringLiteral("VLATACADONOVO"), "Novo preço de atacado"},
        {QStringLiteral("VLCOMPRA"), "Preço de compra"},
        {QStringLiteral("PRE_COMPRA"), "Preço de compra"},
        {QStringLiteral("NRQTDREAL"), "Estoque físico"},
        {QStringLiteral("NRQTDCONTAB"), "Estoque contábil"},
        {QStringLiteral("NRQTDMINIMA"), "Quantidade mínima"},
        {QStringLiteral("NRQTDMAXIMA"), "Quantidade máxima"},
        {QStringLiteral("NRQTDATACAREJO"), "Quantidade de atacarejo"},
        {QStringLiteral("VLCUSTOMEDIO"), "Custo médio"},
        {QStringLiteral("VLCUSTOAVULSO"), "Custo avulso"},
        {QStringLiteral("NRCUSTOAQUISICAO"), "Custo de aquisição"},
        {QStringLiteral("NRCUSTOFINAL_V"), "Custo final de varejo"},
        {QStringLiteral("NRCUSTOFINAL_A"), "Custo final de atacado"},
        {QStringLiteral("NRCUSTOFIXO"), "Custo fixo"},
        {QStringLiteral("NRMARGEM"), "Margem de varejo"},
        {QStringLiteral("NRMARGEMATACADO"), "Margem de atacado"},
        {QStringLiteral("MARGTEORICA"), "Margem teórica"},
        {QStringLiteral("NRMARKUP_V"), "Markup de varejo"},
        {QStringLiteral("NRMARKUP_A"), "Markup de atacado"},
        {QStringLiteral("NRPESO"), "Peso"},
        {QStringLiteral("NRPESOBRUTO"), "Peso bruto"},
        {QStringLiteral("NRIPI"), "IPI"},
        {QStringLiteral("NRICMS"), "ICMS"},
        {QStringLiteral("NRICMSSUB"), "ICMS substituto"},
        {QStringLiteral("NRFRETE"), "Frete"},
        {QStringLiteral("NROUTROSIMPOSTOS"), "Outros impostos"},
        {QStringLiteral("NRREDUCAO"), "Redução"},
        {QStringLiteral("NRREDICMSCOMPRA"), "Redução do ICMS de compra"},
        {QStringLiteral("PRECOMAXCONSUMIDOR"), "Preço máximo ao consumidor"},
        {QStringLiteral("NMPRODUTO"), "Descrição"},
        {QStringLiteral("DSPRODUTONOTA"), "Descrição Nota Fiscal"},
        {QStringLiteral("CDFABRICANTE"), "Cód Barras"},
        {QStringLiteral("CEAN"), "cEAN (Und. Compra)"},
        {QStringLiteral("DSREFERENCIA"), "Referência Fábrica"},
        {QStringLiteral("CDCODIGODIC"), "Referência Interna"},
        {QStringLiteral("DSPRATELEIRA"), "Prateleira"},
        {QStringLiteral("DSEMBALAGEM"), "Embalagem"},
        {QStringLiteral("DSUNIDADE"), "Unidade"},
        {QStringLiteral("DSMERCOSUL"), "NCM"},
        {QStringLiteral("DSSITUACAOTRIBUTARIA"), "CST"},
        {QStringLiteral("DSCODTRIBUTACAO"), "Tributação"},
        {QStringLiteral("DSESPECIFICACAO"), "Especificação"},
        {QStringLiteral("DSCFOPD"), "CFOP de venda no estado"},
        {QStringLiteral("DSCFOPF"), "CFOP de venda fora do estado"},
        {QStringLiteral("DSCFOPENTD"), "CFOP de compra no estado"},
        {QStringLiteral("DSCFOPENTF"), "CFOP de compra fora do estado"},
    };
    // A missing key gives a null pointer, which the next line turns into the fallback: "vlPreco"
    // finds "Preço de venda", while an unlisted column keeps its own name.
    const char* rotulo = rotulos.value(coluna.toUpper());
    return rotulo ? QString::fromUtf8(rotulo) : coluna;
}

// Integers, texts and empty variants are skipped by their type. The label is worked out for each
// floating-point value, even one that passes.
void verificaNumerosProduto(const QList<std::pair<QString, QVariant>>& colunas)
{
    for (const auto& [coluna, valor] : colunas)
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
            zv::exigeNumero(valor.toDouble(), rotuloProduto(coluna));
}

// Lengths are always looked up in table Produto, so a column of another table is not measured
// against its own width.
void verificaTextosProduto(const QList<std::pair<QString, QVariant>>& colunas)
{
    for (const auto& [coluna, valor] : colunas) {
        if (valor.typeId() != QMetaType::QString)
            continue;
        const zv::db::MedidaColuna medida = zv::db::medidaColuna(QStringLiteral("Produto"), coluna);
        // Only a text column with a known positive length gives a limit to compare with; a string
        // meant for any other kind of column passes unchecked.
        if (medida.tipo == zv::db::MedidaColuna::Tipo::Texto && medida.comprimento > 0)
            zv::exigeTexto(valor.toString(), rotuloProduto(coluna), medida.comprimento);
    }
}

} // namespace zv::dominio
