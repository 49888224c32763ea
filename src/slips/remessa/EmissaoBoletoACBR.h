#pragma once
#include "domain/boleto/Boleto.h"
#include "domain/documentos/Parcela.h"
#include "slips/motor/ComponenteBoleto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The issue and remittance of the slip-pack screen, without widgets.
namespace zv::boletos {

// The customers of the customer boxes: "name | code", by name; for the issue box only those that
// take slips (Cliente.naoEmiteBoleto not 1).
QStringList clientesBoleto(const QSqlDatabase& db, bool somenteQueEmitemBoleto);

// What the "Sacado" page collects for one slip.
struct PedidoBoletoACBR {
    TBanco banco;
    std::optional<TCliente> cliente;
    int layout = 0;            // print layout index
    int ocorrencia = 0;        // issue occurrence code
    bool avulso = false;       // origin "Avulso": no instalment is touched
    QDate dtDocumento, dtVencimento, dtProcessamento;
    QString numeroDocumento;
    zv::Currency valor, abatimento, desconto;
    QString lancamento;        // launch of the last instalment selected
    QList<TParcela> parcelas;  // the listed instalments with their marks
    bool gerarRemessa = false; // "Gerar arquivo de Remessa com o serguinte objetivo: "
};

// The slip entity the issue stores: dates, amounts and the account's interest, fine and instructions.
TBoleto montaBoleto(const PedidoBoletoACBR& p);

struct BoletoEmitidoACBR {
    std::unique_ptr<TComponenteBoleto> componente; // holds the one title, for printing and remittance
    TBoleto boleto;                                // stored, with its cdBoleto
    QString nossoNumero;                           // the number stored and written into the instalments
};

// One issue in one transaction: the selected instalments read again under their locks and
// compared with the list (zv::dominio::exigeComoListadas: one another station paid, changed or
// gave a slip since the list was loaded refuses the issue, naming it), then the account's next
// number, the title, the slip row with its event and the slip number into every selected
// instalment. On failure nothing is kept (zv::Erro with the engine's message); print, PDF, e-mail
// and remittance come after it.
BoletoEmitidoACBR emiteBoleto(const QSqlDatabase& db, const PedidoBoletoACBR& p, int cdOperador);

// The remittance file of a slip just issued (the "Gerar arquivo de Remessa"), after its
// print: written in the transaction that moves the remittance counter and marks the slip remitted,
// committed only with the file; refused, no file, when another station deleted, remitted or changed
// the slip since its issue.
void remeteEmitido(BoletoEmitidoACBR& emitido, bool incrementarSequencial);

// Remittance of stored slips (the "Consulta" page). `boletos` are the slips of the file (one, or
// the whole list in its order); `diasProtesto` >= 0 protests the one slip that many days (the
// occurrence "Remessa Protestar" on a single slip). One transaction moves the remittance counter,
// claims each slip as the list showed it and marks it remitted (with its protest terms), stores the
// event "Objetivo da remessa: " + occurrence text and is committed only once the file is written.
// A slip another station deleted, remitted or changed since the list was loaded refuses it all,
// naming each such slip: no file, nothing stored. Answers the file's path.
QString geraRemessa(const QSqlDatabase& db, QList<TBoleto> boletos, int layout, int ocorrencia,
                    const QString& textoOcorrencia, int diasProtesto, int cdOperador);

} // namespace zv::boletos
