#include "receipt/painel/ConversaoCompra.h"

#include "receipt/painel/NumerosPainel.h"

using namespace zv::recebimento::painel;

namespace zv::recebimento {

QString mensagemFatorInvalido() { return QStringLiteral("O valor para o fator de conversão deve ser maior que zero."); }

namespace {

// Empty reads "0"; a number is rewritten with `casas` decimals, anything else becomes `padrao`.
QString normaliza(const QString& texto, int casas, const QString& padrao, const QString& vazio = QStringLiteral("0"))
{
    const QString t = texto.trimmed().isEmpty() ? vazio : texto;
    bool ok = false;
    const double v = num(t, &ok);
    return ok ? fmt(v, casas) : padrao;
}

} // namespace

QString normalizaQtdNota(const QString& texto) { return normaliza(texto, 4, QStringLiteral("0,00")); }
QString normalizaPrecoEmbalagem(const QString& texto) { return normaliza(texto, 5, QStringLiteral("0,00")); }
QString normalizaBCIcms(const QString& texto) { return normaliza(texto, 2, QStringLiteral("0,00")); }
QString normalizaFator(const QString& texto) { return normaliza(texto, 6, QStringLiteral("0"), QStringLiteral("0,000001")); }

QString textoQuantidade(double qtd, int casasQtd)
{
    if (casasQtd < 0 || casasQtd > 5)
        casasQtd = 2;
    return fmt(qtd, casasQtd);
}

void Calcula_Preco(ConversaoCompra& c, bool isImportacaoXML)
{
    if (c.unidadeCompra.trimmed().toUpper() == c.unidadeVenda.trimmed().toUpper() && num(c.EdtQtdEmbalagem) == 0) {
        c.EdtQtdEmbalagem = QStringLiteral("1");
        c.EdtQtd = QStringLiteral("1,00");
    }
    const double preco = num(c.EdtPrecoEmbalagem);
    const double fator = num(c.EdtQtdEmbalagem);
    c.Edit1 = preco > 0 && fator > 0 ? fmt(preco / fator, 5) : QStringLiteral("0,00");
    if (isImportacaoXML)
        return;
    const double aliquota = num(c.EdtAliquotaIcms);
    if (aliquota > 0)
        c.EdtBCIcmsProduto = fmt(num(c.EdtQtd) * num(c.EdtPCompra), 2);
    else if (aliquota == 0)
        c.EdtBCIcmsProduto = QStringLiteral("0,00");
}

namespace {

// The unit price follows the package price when there is one; a price typed straight into the unit
// price (no package price) stays as typed.
void precoDaEmbalagem(ConversaoCompra& c)
{
    if (num(c.EdtPrecoEmbalagem) > 0)
        c.EdtPCompra = c.Edit1;
}

} // namespace

bool aplicaFator(ConversaoCompra& c, bool isImportacaoXML, int casasQtd)
{
    c.EdtQtdEmbalagem = normalizaFator(c.EdtQtdEmbalagem);
    const double fator = num(c.EdtQtdEmbalagem);
    if (fator < FatorMinimo)
        return false;
    c.EdtQtd = textoQuantidade(num(c.EdtQtdNota) * fator, casasQtd);
    Calcula_Preco(c, isImportacaoXML);
    precoDaEmbalagem(c);
    return true;
}

void atualizaQuantidade(ConversaoCompra& c, bool isImportacaoXML, int casasQtd)
{
    bool ok = false;
    const double fator = num(c.EdtQtdEmbalagem, &ok);
    // A factor not yet valid waits for its own exit, which tells what is wrong with it; without an
    // invoice quantity a stock quantity typed after unlocking it stays.
    if (ok && fator >= FatorMinimo && num(c.EdtQtdNota) > 0)
        c.EdtQtd = textoQuantidade(num(c.EdtQtdNota) * fator, casasQtd);
    Calcula_Preco(c, isImportacaoXML);
    precoDaEmbalagem(c);
}

bool fatorDaQuantidade(ConversaoCompra& c, bool isImportacaoXML)
{
    const double nota = num(c.EdtQtdNota);
    // Without an invoice quantity no factor turns it into the stock quantity.
    if (!(nota > 0))
        return false;
    const double fator = num(c.EdtQtd) / nota;
    if (fator < FatorMinimo)
        return false;
    c.EdtQtdEmbalagem = fmt(fator, 6);
    Calcula_Preco(c, isImportacaoXML);
    precoDaEmbalagem(c);
    return true;
}

} // namespace zv::recebimento
