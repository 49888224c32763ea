#pragma once
#include "platform/core/Currency.h"

#include <QString>
#include <functional>
#include <optional>

namespace zv::vendas {

// The kinds of outgoing (RgTipo items 0 to 7): caption, launch status letter and type code.
struct TipoSaida {
    const char* caption;
    const char* status;
    const char* tipo;
};
inline constexpr TipoSaida TiposSaida[] = {
    {"&1 Pré Venda/OS", "F", "6"},  {"&2 Pedido", "F", "6"},       {"&3 Outras Saidas", "H", "7"},
    {"&4 Conserto", "I", "8"},      {"&5 Demonstração", "J", "9"}, {"&6 Doação", "R", "10"},
    {"&7 Transferência", "L", "11"}, {"&8 Dev Forneced", "M", "12"},
};

// A scale label: "2" followed by at least six more characters. The product is found by the first
// seven characters (its barcode); the quantity is characters 8 and 9, a comma and characters 10
// to 12 ("2123456" "01234" check digit: 1,234), the characters a shorter label lacks read as none
// (a label of seven characters has quantity 0). A code that is itself a registered barcode
// (`barrasCadastrado`) is no label: the barcode wins.
struct EtiquetaBalanca {
    QString codigoBarras;
    double quantidade = 0;
};
std::optional<EtiquetaBalanca> leEtiquetaBalanca(const QString& codigo,
                                                 const std::function<bool(const QString&)>& barrasCadastrado = {});

// Which supervisor release a discount needs: none, within the configured maximum (the operator
// lacks tag 613) or above it (he lacks 615). A discount exactly at the maximum is within it.
enum class AutorizacaoDesconto { Nenhuma, Dentro, Acima };
AutorizacaoDesconto autorizacaoDesconto(zv::Currency desconto, zv::Currency maximo, bool tem613, bool tem615);
inline QString bannerDesconto(AutorizacaoDesconto a)
{
    return a == AutorizacaoDesconto::Acima ? QStringLiteral(">> Desconto acima do limite <<")
                                           : QStringLiteral(">> Desconto dentro do limite <<");
}

// The customer credit rules (usuarioSemRestrincoesFinanceiras): the figures of the release
// procedures and whether the store's rules block the sale.
struct PosicaoCredito {
    zv::Currency limite;      // L
    zv::Currency aVencer;     // O: every open instalment
    zv::Currency emAtraso;    // V: overdue beyond the tolerance
    zv::Currency chequesPre;  // C
    zv::Currency devolvidos;  // R
    bool bloqueado = false;
};
struct RegrasCredito {
    QString dsBloqAtrazo;
    QString dsBloqLimite;
    QString dsChequeDev;
    QString testaFinanceiroPrevenda;
    int diasAtraso = 0;
    bool algumaAtiva() const;
};
// Reads the rules of the store's configuration row.
RegrasCredito leRegrasCredito();
// The position of the customer for a sale of `valorAFaturar`, `hoje` being the working date.
PosicaoCredito avaliaCredito(int cliente, zv::Currency valorAFaturar, const RegrasCredito& regras, const QDate& hoje);

} // namespace zv::vendas
