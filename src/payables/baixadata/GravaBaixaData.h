#pragma once
#include "payables/baixadata/ListaBaixaData.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The batch settlement by due date without widgets: the refusals before it and the transaction
// that settles every ticked instalment in full (receipt, receipt item, instalment, cash row, bank
// movement) and logs the batch once.
namespace zv::pagar {

// "Pago com", by index: "Dinheiro", "CH a Vista", "CH a Prazo", "Dep Bancário", "Dup. ou Boleto",
// "Pix", "Transferência".
QStringList formasBaixaData();
// Whether the form goes through a bank account ("Dep Bancário", "Pix", "Transferência").
bool formaBancariaBaixaData(int forma);

// What the refusals look at.
struct ConferenciaBaixaData {
    zv::Currency valorSelecionado;
    int forma = -1;             // none chosen
    bool controleBancario = false;
    QString textoConta;         // the account box's text
    bool contaDaLista = false;  // the text is one of the listed accounts
};
// The refusal's message, empty when the settlement may run.
QString recusaBaixaData(const ConferenciaBaixaData& c);

struct PedidoGravaBaixaData {
    QString vTipo;
    QList<LinhaBaixaData> linhas; // the ticked rows, in list order
    QDate dtBaixa;                // "Dia da baixa"
    int forma = 0;
    bool controleBancario = false;
    QString linhaBanco;           // the bank box's text
    QString linhaConta;           // the account box's text
    bool contaDaLista = false;    // an account entry chosen from the list
    int operador = 0;
    QVariant turno;               // the user's cash turn (null: none)
    QDate dtData;                 // the start-up date
    zv::Currency valorSelecionado; // "Valor selecionado": the event's amount
};

// Settles the rows in one transaction and answers the receipt numbers written, in row order. An
// instalment that is no longer open with the balance listed (settled or changed meanwhile on
// another workstation) rolls the whole batch back: zv::Erro tells which.
QList<int> efetuaBaixaData(const QSqlDatabase& db, const PedidoGravaBaixaData& p);

} // namespace zv::pagar
