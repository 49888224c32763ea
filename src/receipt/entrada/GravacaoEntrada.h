#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/entrada/Entrada.h"

#include <QSqlDatabase>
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
    qint64 versaoGravada = 0;   // the stamp of the stored copy when it was reopened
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

// A receipt saved again: its first writes, in both saves. The claim of the stored copy the screen
// reopened (TDAOLancto::CopiaDesatualizada with MsgEntradaAlterada when another station cancelled,
// removed or saved it again since), the instalments paid since refused, the supplier's credit its
// payment spent given back; and a customer return whose credit was spent in part is refused when
// the save writes no credit (`gravaCredito`), since the spending would be left naming nothing.
inline constexpr const char* MsgEntradaAlterada =
    "Este lançamento foi alterado ou cancelado em outra estação depois de localizado. Nada foi gravado! "
    "Localize-o novamente para alterá-lo.";
void reclamaEntradaGravada(const QSqlDatabase& db, const TChaveDocumento& gravada, qint64 versao, bool gravaCredito);

// The save without a payment part, in ONE transaction (run again whole when the engine breaks it
// to end a deadlock): the stored copy claimed (reclamaEntradaGravada) and removed, launch, items, registry, stock, purchase order,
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
