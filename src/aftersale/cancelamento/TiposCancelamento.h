#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QString>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

// The kinds of document the cancellation screen offers, in its three groups, and what the screen
// holds about the document when its Confirm runs.
namespace zv::posvenda {

enum class Grupo { Nenhum, Entradas, Saidas, Outros };

// Captions of the items of each group, in order (the item index is the kind).
const QStringList& itensEntradas();
const QStringList& itensSaidas();
const QStringList& itensOutros();

// A kind cancelled as a launch (Lancto): its letters and the texts of its look-up and event row.
struct TipoLancamento {
    QStringList letras;      // dsStatus of the launch ("P" and "Y" for other entries, "E" and "X" for the sales invoice)
    bool semVinculo = false; // the look-up leaves out launches linked to another (dsLancamento_1 set)
    bool exigeChave = false; // the second letter only with an access key (other entries' "Y")
    QString evento;          // event text; empty: no event row
    QString letraLote;       // the letter of the entry's own batch rows; empty for outputs
};
// The launch kind of a group item; nullopt for the items with an operation of their own.
std::optional<TipoLancamento> tipoLancamento(Grupo grupo, int item);

// The screen's state when Confirm runs.
struct PedidoCancelamento {
    Grupo grupo = Grupo::Nenhum;
    int item = -1;
    QString lancamento;      // EdtLancto
    QString cdPessoa;        // CbxCdPessoa: the looked-up document's own person
    QString rotuloPessoa;    // LblPessoa's caption
    QString justificativa;   // EdtJustificativa
    zv::Currency valor;      // LblValor
    QDate dataEmissao;       // vdata_emissao: the emission date typed to tell two launches apart
    bool propria = false;    // vPropria_Terceiros: issued by the store
    int pessoa() const { return cdPessoa.trimmed().toInt(); }
};

// How a Confirm ended: the screen empties its fields by it.
enum class Desfecho {
    Cancelado,     // done: justification, number, person and value cleared
    Desistiu,      // a question answered No, or a check refused before anything was written
    NaoEncontrado, // the document was not found: focus back to the number
    Falhou,        // rolled back after an error: number and person cleared
};

// What a cancellation says when the first write of its transaction, the claim of its document
// (UPDATE … WHERE <key> AND <not yet cancelled>, DELETE … WHERE <key>), changed no row: another
// workstation cancelled it after the look-up, or it is gone. Nothing is written.
extern const char* const MsgJaCancelado;

// Throws the claim's refusal (MsgJaCancelado) when `linhas`, the rows the claim changed, is 0.
void exigeReclamado(int linhas);

// A check that must still hold when the transaction writes (what the questions read may be stale):
// thrown inside `corpo`, it rolls everything back and its message is shown as a warning (Desistiu).
struct RecusaCancelamento : zv::Erro {
    using zv::Erro::Erro;
};

// Runs `corpo` in one transaction on `db`, run again whole when the engine broke a deadlock.
// The claim's refusal is shown as information (NaoEncontrado). A connection lost on the way is told
// as it turned out (done, not done, or unknown: the look-up of the document `corpo` named, see
// zv::db::nomeiaDocumento); a RecusaCancelamento is shown as a warning (Desistiu); any other
// error rolls back and shows erro(the error's message) (Falhou). Otherwise `sucesso` is shown
// (Cancelado). The engine's text goes to the error log only.
Desfecho executaCancelamento(const QSqlDatabase& db, const std::function<void()>& corpo,
                             const std::function<QString(const QString& mensagem)>& erro, const QString& sucesso);

} // namespace zv::posvenda
