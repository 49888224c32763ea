#pragma once
#include "domain/entrada/Entrada.h"

#include <QString>
#include <optional>

namespace zv::recebimento {

class TLotesTemporarios;

// Everything the save without a payment part writes, gathered (and every question answered)
// before its transaction starts.
struct GravacaoSemFinanceiro {
    TEntrada nota;
    bool regravar = false;      // a reopened or changed receipt: the stored one is removed first
    QString statusGravado;      // its stored status letter (empty: the kind's own)
    bool gravarCredito = false; // a customer return with credit
    int operador = 0;           // the logged-in user
    QString turno;              // the cash shift
    TLotesTemporarios* lotes = nullptr; // batch control on: the screen's batches
    int casasQtd = 2;
    std::optional<TFinanceiro> conhecimento, substituto; // payables the freight-bill form collected
    QString dataPrograma;       // the program file's date, as the event texts end
    zv::Currency vlTotal;       // the invoice total of the kind's event
    QString documento;          // the number the events name
};

// The save without a payment part, in ONE transaction (run again whole when the engine breaks it
// to end a deadlock): the stored copy removed, launch, items, registry, stock, purchase order,
// history, cash row, return credit, the freight-bill and ICMS ST payables, the event log and the
// batches (the scratch batches emptied in the same transaction). Raises on failure with nothing
// written.
void GravaEntradaSemFinanceiro(const GravacaoSemFinanceiro& g);

// The receipt's vehicles and batches, last writes of both saves inside their transaction (the
// scratch batches are emptied in it too).
void gravaVeiculosELotes(const TEntrada& nota, TLotesTemporarios* lotes, int pessoa, const QString& status, int casasQtd);

// The kind's own event text before the date ("" for kinds 0 and 1).
QString eventoDoTipo(int tipo, bool comCredito);

} // namespace zv::recebimento
