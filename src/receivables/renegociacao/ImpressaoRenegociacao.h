#pragma once
#include "receivables/renegociacao/RelDupliReformula.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

class QWidget;

namespace zv::receber {

// A renegotiation letter to print: its number, the addressee line and the closing text.
struct CartaParaImprimir {
    int nrCarta = 0;
    QString titulo;      // tituloCarta(...)
    QStringList linhas;  // the closing text, one line each
    bool contato = false;
};

// "A (o)  " + code + " - " + name, the letter's addressee line.
QString tituloCarta(const QString& cdPessoa, const QString& nmPessoa);

// The letter over the Parc_Reformuladas rows of carta.nrCarta: previewed (modal, printing from
// the preview) or printed straight on the default printer. False when a preview had nothing to show.
bool imprimeCarta(const QSqlDatabase& db, const CartaParaImprimir& carta, bool previa, QWidget* pai = nullptr);

// One duplicate per entry, in order, each printed straight on the default printer. A printing
// error (zv::Erro) ends the printing and reaches the caller.
void imprimeDuplicatas(const QSqlDatabase& db, const QList<DadosDuplicata>& duplicatas, QWidget* pai = nullptr);

} // namespace zv::receber
