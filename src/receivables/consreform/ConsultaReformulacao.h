#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"
#include "receivables/renegociacao/RelDupliReformula.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The reads of the query and reprint of renegotiation letters, without widgets. Every value is
// bound; dates are bound as dates.
namespace zv::receber::consreform {

// A letter's number as the new document carries it: six digits ("000001").
QString numeroCarta(int nrCarta);
// A letter number typed in the search box: cut to 20 characters, punctuation and every other
// non-digit dropped, read as a number (leading zeros do not matter); none when nothing is left.
std::optional<int> numeroCartaDigitado(const QString& texto);

// One instalment of the document a letter created.
struct NovaParcela {
    QString dsLancamento;
    QString dsDocumento;
    QDate dtVencimento;
    zv::Currency vlValor; // the value it was created with
};
// The document a letter created: the launch numbered by the letter under its person, in the kind
// it was saved with ("B" receivable, "A" payable).
struct DocumentoCarta {
    QString dsStatus;
    QString dsObs;
    QList<NovaParcela> parcelas;
    zv::Currency total() const;
};
std::optional<DocumentoCarta> documentoDaCarta(const QSqlDatabase& db, int nrCarta, int cdPessoa);

// The closing text of the reprinted letter: the table of new instalments, the total, the new
// document's observation and the signature lines.
QStringList linhasCarta(const DocumentoCarta& doc);

// One duplicate per new instalment: the invoice value is the letter's total, the invoice number
// the instalment's launch (the letter number), the emission the letter's date.
QList<DadosDuplicata> duplicatasCarta(const DocumentoCarta& doc, int cdPessoa, const QString& nmPessoa,
                                      const QDate& dtCarta, const QDate& hoje);

// The person of a letter with name; none when no letter has that number.
struct PessoaCarta {
    int cdPessoa = 0;
    QString nmPessoa;
};
std::optional<PessoaCarta> pessoaDaCarta(const QSqlDatabase& db, int nrCarta);

// Where a row of the list of renegotiations comes from.
enum class OrigemLista {
    ParcelaDaCarta = 1,   // a renegotiated instalment, under its letter
    LinhaDeCaixa = 2,     // a cash line of a renegotiated launch, with each instalment the launch holds
    ResultadoDaCarta = 3, // an instalment of the document a letter created
};

// The rows of the list of renegotiations of the period, ordered by person name and kind
// (descending): the renegotiated instalments of the letters dated in the period (nrCarta above
// zero); the cash lines of renegotiated launches made in the period (nrCarta 0, dtCarta the line's
// moment, dtEmissao its cash day, vlvalor its value) with each instalment of the launch; and the
// instalments of the documents those letters created (nrCarta 0). Columns: nmPessoa, dtCarta,
// dslancamento, cdPessoa, dsstatus, vlvalor, nrCarta, dtEmissao, dtvencimento, dsDocumento,
// ValorParcela, origem (OrigemLista).
zv::rel::Dados listaReformulacoes(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);

} // namespace zv::receber::consreform
