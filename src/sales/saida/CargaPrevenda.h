#pragma once
#include "platform/core/Currency.h"
#include "sales/saida/ItensSaida.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zv::vendas {

// What the load of a pre-sale needs of the store's settings.
struct ContextoCarga {
    bool bloqueiaPrevenda = false;   // the in-use mark is tested, taken and released
    bool conferenciaPrevenda = false; // a pre-sale not yet counted is refused
    bool estoqueNegativo = false;     // dsBloqEstqNegativo "S": no stock test
};

struct ResultadoCarga {
    enum class Situacao {
        NumeroInvalido,        // not a number: nothing loaded
        NaoEncontrada,         // no open pre-sale with live lines: the screen is cleared
        EmUso,                 // held by another workstation
        AguardandoConferencia,
        Recusada,              // a line refused (stock, missing product, components of a service order)
        Carregada,
    };
    Situacao situacao = Situacao::NaoEncontrada;
    QString mensagem;
    QString titulo;
    int numero = 0;
    int cdCliente = 0;
    int cdVendedor = 0;
    double comissao = 0; // the salesman's
    bool lancamentoDeOS = false;
    zv::Currency valorDesconto;
    bool marcada = false; // the in-use mark is held by this load
    QStringList copia;    // the pre-sale as loaded (TDAOPrevenda::copiaParaVenda): the sale refuses another
};

// Loads the pre-sale typed in EdtLancto into the lines (widget-free). Takes the in-use mark in one
// conditional statement; any refusal after it releases the mark, leaves the lines and the
// composite list as they were. `itens` keeps its settings (table, decimals, the discount spread).
ResultadoCarga carregaPrevenda(const QString& numeroTexto, const ContextoCarga& ctx, TItensSaida& itens,
                               QList<TProdutoComposto>& compostos);

} // namespace zv::vendas
