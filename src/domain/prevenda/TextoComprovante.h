#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FuncoesTexto.h"

#include <QString>
#include <algorithm>
#include <QStringList>

// What the pre-sale slips share: padding, the number formats, the payment code and the cleaner.
namespace zv::dominio::comprovante {

// Blanks added on the left until the text has at least `n` characters; never cut (on the right:
// CompletaDireita).
inline QString aEsquerda(const QString& texto, int n) { return texto.rightJustified(n, QLatin1Char(' ')); }
// "###,##0.00" and "0.00" with the decimal comma.
inline QString milhar(double valor) { return zv::formataNumero(valor, 2, true); }
inline QString decimal(double valor) { return zv::formataNumero(valor, 2, false); }
// A quantity as "0.00", with every further decimal it has (12,375 kg prints whole, never 12,38).
inline QString quantidade(double qtd) { return zv::formataNumero(qtd, std::max(2, zv::casas::decimaisDe(qtd)), false); }
inline QString linha(int colunas, char c = '-') { return QString(colunas, QLatin1Char(c)); }
// An item's total as its line prints it, to the cent: the slip's totals add these, so the lines of
// the paper add up to the totals under them.
inline zv::Currency totalDaLinha(double qtd, double preco) { return zv::Currency::arredondaCasas(qtd * preco, 2); }
// What the slip's lines come to after the pre-sale's percentage discount, to the cent.
inline zv::Currency totalAPagar(zv::Currency linhas, double descontoPercentual)
{
    return zv::Currency::arredondaCasas(linhas.paraDouble() * (100.0 - descontoPercentual) / 100.0, 2);
}
inline bool emBranco(const QString& texto) { return texto.trimmed().isEmpty(); }

// The payment form code of a pre-sale as an integer; a code that is not one (empty included)
// stops the slip.
inline int codigoPagamento(const QString& codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("A forma de pagamento \"%1\" da pré-venda não é um número inteiro válido.").arg(codigo));
    return n;
}

// The slip's text cleaner: "&", "<" and ">" become blanks and accented Latin letters their base
// letter ("Ação" gives "Acao"); every other character stays.
inline QString limpa(const QString& texto) { return FuncoesDominio::RetiraAcento(texto); }
inline QStringList limpa(QStringList linhas)
{
    for (QString& l : linhas)
        l = limpa(l);
    return linhas;
}

} // namespace zv::dominio::comprovante
