#pragma once
#include "platform/core/Currency.h"
#include "domain/prevenda/Prevenda.h"

#include <QStringList>
#include <optional>

// The store-settings facade's pre-sale slip (40 columns): its own load of the pre-sale, the amount
// to pay and the slip text. They live in the domain because the frame's store settings cannot see
// the pre-sale entities.
class TDAOLojaPrevenda {
public:
    // The pre-sale with its live items (situation neither "C" nor "T"), ordered by shelf and then
    // product name; none when no such item exists.
    static std::optional<TPrevenda> getPrevenda(int numeroPrevenda);
};

class TNEGLojaPrevenda {
public:
    static std::optional<TPrevenda> getPrevenda(int numeroPrevenda) { return TDAOLojaPrevenda::getPrevenda(numeroPrevenda); }
    // Sum of net unit price × quantity over the items, rounded to four decimals (ties to even)
    // after each addition, then less the pre-sale's discount percentage, rounded the same way.
    static zv::Currency getTotalLiquido(const TPrevenda& prevenda);
    // One entry per slip line (the customer's address entry and the items' last entries may hold
    // line breaks). Raises zv::Erro when the pre-sale loads nothing, its customer is missing, or its
    // payment form code is not an integer.
    static QStringList getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento);
};
