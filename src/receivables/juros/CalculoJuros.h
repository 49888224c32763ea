#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/report/Dados.h"
#include "receivables/contas/ParcelasConta.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Interest and fines on overdue instalments without widgets: the debtor's overdue instalments as
// the interest form lists them, the surcharge of one instalment, the computation over the grid's
// texts, the saves (one transaction each, tag 26 "A" checked first) and the simulation's rows.
namespace zv::receber {

// Columns of the interest form's grid `SgContas`.
enum ColunaJuros {
    jParcela = 0,
    jDocumento,
    jValor,
    jAmortizado,
    jSaldo,
    jVencimento,
    jAcrescimo,
    jDesconto,
    jLancto,
    jAtraso,
    jObservacao,
    jStatus,
    kColunasJuros
};
QStringList titulosJuros();

// Which instalments the interest form lists.
struct FiltroJuros {
    int cdPessoa = 0;
    QDate inicial, final;
    QDate dataInicio;   // the run date: the final date is cut back to it
    QString lancamento; // blank: every document
    QDate base;         // the base date the days overdue count to
};

// One listed instalment: its key and the balance read (what the save expects to find), and the
// grid row's texts.
struct ParcelaJuros {
    QString dsLancamento;
    QString dsStatus;
    int nrParcela = 0;
    zv::Currency saldo;
    qint64 versao = 0;   // its document's stamp (Lancto.nrVersao), read with it
    QStringList celulas; // kColunasJuros texts
};

// The debtor's open instalments due in [inicial, min(final, dataInicio)), other than customer
// credit ("Y") and card documents, by due date and launch.
QList<ParcelaJuros> carregaParcelasJuros(const QSqlDatabase& db, const FiltroJuros& f);

// Fine (once, `multa` % of the balance) plus simple daily interest (`jurosDia` % a day over `dias`),
// rounded to two decimals. Rates at or below zero charge nothing.
zv::Currency acrescimoAtraso(zv::Currency saldo, double multa, double jurosDia, int dias);

// A rate typed into a rate box: decimal comma, a text that is not a number is 0.
double taxaDigitada(const QString& texto);

// Writes the surcharge (column jAcrescimo) of every row from its balance and days; answers the sum.
// A balance cell that is not a number throws zv::Erro.
zv::Currency calculaJurosMulta(QList<QStringList>& linhas, double multa, double jurosDia);
// The sums of the balances and of the surcharges of the rows.
zv::Currency somaColuna(const QList<QStringList>& linhas, int coluna);

// The interest form's save: every listed instalment (rows paired with `listadas` by position)
// gets its surcharge added, its discount and note (up to 200 characters) and today as due date,
// in one transaction with an event-log row (option "3"). Its first writes claim each listed
// document with the stamp read with its instalments, in key order (TDAOLancto::reclamaCopia): a
// document changed, cancelled or removed since the listing, or an instalment no longer open with
// the balance listed, rolls everything back (ParcelaAlterada). False, writing nothing, without the
// right of tag 26 "A".
struct GravacaoJuros {
    int cdPessoa = 0;
    QList<ParcelaJuros> listadas;
    QList<QStringList> linhas;
    QDate hoje;
};
bool salvaJuros(const QSqlDatabase& db, const GravacaoJuros& g);

// An instalment changed on another workstation between listing and save.
class ParcelaAlterada : public zv::Erro {
public:
    using zv::Erro::Erro;
};

// The simulation's rows (DOCUMENTO, LANCTO, VENCIMENTO, VALOR, ACRESCIMO, ATRASO): one per grid row
// with an instalment number, held in memory for this print only.
zv::rel::Dados dadosSimulacao(const QList<QStringList>& linhas);

// --- The receivables screen's overdue grid (`StringGrid1`) ---
// Columns: 0 instalment, 1 due date, 2 days, 3 balance, 4 interest + fine, 5 other fees, 6 corrected.
enum ColunaAtraso { aParcela = 0, aVencimento, aAtraso, aSaldo, aJurosMulta, aOutrasTaxas, aCorrigido };
// Columns 4 and 6 of every row with a balance.
void calculaGradeAtraso(QList<QStringList>& linhas, double jurosDia, double multa);
// "&Atualizar as parcelas": each instalment of the grid with an overdue row gets interest + fine +
// other fees added to its increase and `hoje` as due date.
void aplicaAtrasoNasParcelas(const QList<QStringList>& atraso, QList<zv::contas::LinhaParcela>& parcelas, const QDate& hoje);

// "&Salvar Juros": the document's instalments as the grid shows them.
struct JurosDocumento {
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsStatus;
    QVariant cdTipo, cdComissao; // null: NULL
    zv::Currency valorDocumento;  // for the event log
    QList<zv::contas::LinhaParcela> linhas;
    QDate hoje;
    // The document's stamp and its instalments' amounts received as the screen loaded them (see
    // DocumentoReceber): the save claims the document with the stamp, and writes each instalment
    // only while its amount received is the one loaded.
    std::optional<qint64> versao;
    QMap<int, zv::Currency> recebidoCarregado;
};
// The first row whose value + increase is below received + discount (0-based), -1 when none.
int linhaValoresInvalidos(const QList<zv::contas::LinhaParcela>& linhas);
// One transaction: the header's cost centre and commission employee, every instalment's document,
// increase, discount, note (up to 200 characters), due date and payment date (today for a settled
// row without one), and the event-log row. False, writing nothing, without tag 26 "A". A copy
// loaded before another workstation changed the document, or a row whose amount received is not the
// one loaded, is refused with zv::Erro, nothing written.
bool salvaJurosDocumento(const QSqlDatabase& db, const JurosDocumento& d);

} // namespace zv::receber
