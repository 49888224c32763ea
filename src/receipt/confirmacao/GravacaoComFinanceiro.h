#pragma once
#include "domain/entrada/Entrada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zv::recebimento {

class TLotesTemporarios;

// Everything the save with a payment part writes, gathered before its transaction starts. The
// receipt (`nota`) carries its payment part (Financeiro) and option (opcaoFinanceiro 1 to 5); the
// payment part also holds the freight bill and ICMS ST payables the freight-bill form collected.
struct GravacaoComFinanceiro {
    TEntrada nota;
    bool regravar = false;      // a reopened or changed receipt: the stored one is removed first
    QString statusGravado;      // its stored status letter (empty: the kind's own)
    qint64 versaoGravada = 0;   // the stamp of the stored copy when it was reopened
    int operador = 0;           // the logged-in user
    QString turno;              // the cash shift
    QDate dtCaixa;              // the cash date
    QString conta;              // the bank account of the deposit/PIX (empty: none)
    zv::Currency credito;       // the supplier's credit spent (only when the store uses credit)
    bool usaCredito = false;    // the store's credit-use setting is "S"
    bool nuvem = false;         // cloud product synchronisation on and configured
    bool remarcacao = false;    // the store's re-marking flag, for the cloud
    TLotesTemporarios* lotes = nullptr; // batch control on: the screen's batches
    int casasQtd = 2;
    QString dataPrograma;       // the program file's date, as the event text ends
    zv::Currency vlTotal;       // the receipt total the event names
};

// The save with a payment part, in ONE transaction (run again whole when the engine breaks it to
// end a deadlock): a receipt saved again claimed first (reclamaEntradaGravada: refused when changed
// or cancelled since it was reopened; the credit its stored payment spent given back), the
// supplier's credit spent (read again under its lock; short: "Crédito insuficiente..."), the stored copy removed, launch, items, registry, stock, purchase-order
// arrival of the kept items, history, the supplier's active flag (purchases and orders), the
// payment rows, the order closed when complete, the freight-bill and ICMS ST payables, the event
// "Entrada com financeiro. (...) ", vehicles and batches. Raises on failure with nothing written.
void GravaEntradaComFinanceiro(const GravacaoComFinanceiro& g);

} // namespace zv::recebimento
