#include "domain/entrada/Entrada.h"

#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Natureza {
    const char* status;
    const char* nome;
};

const std::array<Natureza, 8> naturezas{{
    {"C", "Nota Fiscal de Compra"},
    {"D", "Pedido"},
    {"G", "Devl. Clientes"},
    {"P", "Outras Entradas"},
    {"O", "Transferência"},
    {"1", "Simples Remessa"},
    {"2", "Bonificação / Brinde"},
    {"Q", "Garantia Fornecedor"},
}};

} // namespace

namespace {

QString doItem(const char* campo, int numero) { return QStringLiteral("%1 (item %2)").arg(QString::fromUtf8(campo)).arg(numero); }

// exigeNumero with the field's name built only for a refusal: a save checks some twenty numbers of
// each of hundreds of items.
void exigeDoItem(double valor, const char* campo, int numero)
{
    if (!std::isfinite(valor) || std::fabs(valor) > zv::LimiteValor)
        zv::exigeNumero(valor, doItem(campo, numero));
}

// Quantity times net unit value, to four decimals (ties to even).
zv::Currency totalDoItem(const TItensEntrada& item, int numero)
{
    exigeDoItem(item.qtd(), "Quantidade", numero);
    const double total = item.qtd() * item.vlUnitario().paraDouble();
    exigeDoItem(total, "Total", numero);
    return zv::Currency::paraQuatroCasas(total);
}

} // namespace

zv::Currency TEntrada::getValorTotal(const QList<TItensEntrada>& listaItens)
{
    zv::Currency total;
    for (int i = 0; i < listaItens.size(); ++i) {
        const TItensEntrada& item = listaItens[i];
        if (item.produto() && item.produto()->descricao() == QLatin1String("ITEM EXCLUIDO"))
            continue;
        // Each product is taken to four decimals (ties to even) before it is added.
        const zv::Currency linha = totalDoItem(item, i + 1);
        try {
            total += linha;
        } catch (const zv::Erro&) {
            zv::recusaLimite(QStringLiteral("Total dos itens"), zv::textoNumero(total.paraDouble() + linha.paraDouble()));
        }
    }
    return total;
}

void TEntrada::verificaItem(const TItensEntrada& item, int numero)
{
    const std::pair<const char*, double> numeros[] = {
        {"Quantidade", item.qtd()},
        {"Fator de conversão", item.fatorConversao()},
        {"Quantidade de compra", item.qtd_Compra()},
        {"Alíquota de PIS", item.aliqPIS()},
        {"Alíquota de COFINS", item.aliqCofins()},
        {"Desconto (%)", item.percDesconto()},
        {"Alíquota de IPI", item.aliqIPI()},
        {"Alíquota de ICMS ST", item.aliqICMSST()},
        {"Valor do ICMS ST", item.vlICMSST()},
        {"Redução do ICMS ST", item.percRedICMSST()},
        {"Markup de varejo", item.markupV()},
        {"Margem de varejo", item.margemVarejo()},
        {"Margem de atacado", item.margemAtacado()},
        {"Markup de atacado", item.markupA()},
        {"ICMS desonerado", item.vlICMSDeson()},
        {"Valor do FCP", item.vlFCP()},
        {"Valor do FCP ST", item.vlFCPST()},
        {"Valor do FCP ST retido", item.vlFCPSTRet()},
    };
    for (const auto& [campo, valor] : numeros)
        exigeDoItem(valor, campo, numero);
    if (const auto& p = item.produto()) {
        // The registry's values before the receipt go into the conference rows.
        const std::pair<const char*, double> anteriores[] = {
            {"Preço de compra anterior", p->ValorCompra()},
            {"Preço de varejo anterior", p->vlPreco()},
            {"Preço de atacado anterior", p->vlAtacado()},
            {"Markup de varejo anterior", p->ValorMarkupV()},
            {"Markup de atacado anterior", p->ValorMarkupA()},
        };
        for (const auto& [campo, valor] : anteriores)
            exigeDoItem(valor, campo, numero);
    }
    // The line amounts the save stores: the total, the accessory expenses of the quantity; money,
    // each within one entry's limit.
    const std::pair<const char*, double> valores[] = {{"Total", item.qtd() * item.vlUnitario().paraDouble()},
                                                      {"Despesas acessórias", item.qtd() * item.vlDespesasAcc().paraDouble()}};
    for (const auto& [campo, valor] : valores) {
        exigeDoItem(valor, campo, numero);
        zv::exigeDinheiro(zv::Currency::paraQuatroCasas(valor), doItem(campo, numero), zv::Sinal::Qualquer);
    }
}

void TEntrada::verificaValores() const
{
    const QList<TItensEntrada>& itens = ListaItensNotaEntrada();
    // The items the save writes: up to the first one without a product, the excluded ones left out.
    for (int i = 0; i < itens.size() && itens[i].produto() && itens[i].produto()->cdProduto() != 0; ++i)
        if (itens[i].produto()->descricao() != QLatin1String("ITEM EXCLUIDO"))
            verificaItem(itens[i], i + 1);
    getValorTotal(itens);
    // The launch's amount: the total with its discount added back (a percentage of it).
    const double total = vlTotal().paraDouble(), desconto = vlDesconto().paraDouble();
    const double bruto = !isDescontoPercentual() ? total + desconto : desconto < 100 ? total * 100 / (100 - desconto) : total;
    zv::exigeNumero(bruto, QStringLiteral("Valor da entrada"));
    zv::exigeDinheiro(zv::Currency::paraQuatroCasas(bruto), QStringLiteral("Valor da entrada"), zv::Sinal::Qualquer);
}

QString TEntrada::statusNatureza(int tpNaturezaOp)
{
    if (tpNaturezaOp < 0 || tpNaturezaOp >= int(naturezas.size()))
        return {};
    return QString::fromLatin1(naturezas[tpNaturezaOp].status);
}

bool TEntrada::statusDeEntrada(const QString& dsStatus)
{
    return std::any_of(naturezas.cbegin(), naturezas.cend(),
                       [&](const Natureza& n) { return dsStatus == QLatin1String(n.status); });
}

QString TEntrada::nomeNatureza(int tpNaturezaOp)
{
    if (tpNaturezaOp < 0 || tpNaturezaOp >= int(naturezas.size()))
        return {};
    return QString::fromUtf8(naturezas[tpNaturezaOp].nome);
}
