#pragma once
#include "domain/documentos/DAOContas.h"
#include "domain/documentos/DAOParcela.h"
#include "receivables/contas/ParcelasConta.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The saves and deletions of a receivable document, without widgets: the screen gathers the
// values, asks its questions first and calls these, each in one transaction with its event-log
// row (option "3").
namespace zv::receber {

// The refusal of a change that would drop instalments that have received something.
QString mensagemParcelasAmortizadas();

struct DocumentoReceber {
    TCabecalhoConta cabecalho; // the key is the document's: debtor of its instalments, status
    QList<zv::contas::LinhaParcela> linhas;
    QString codigoDevedor;     // the debtor code as the screen shows it (event texts)
    // A change: the document's stamp (Lancto.nrVersao) read when the screen loaded it, before its
    // instalments; none claims the document as it stands (not cancelled) whatever changed since.
    std::optional<qint64> versao;
    // A change: the amount received of each instalment as the screen loaded it, by its number (the
    // grid's column is only shown; a settlement or its cancellation changes it). Empty: the grid's.
    QMap<int, zv::Currency> recebidoCarregado;
};

// The amount received of each row of a loaded grid, by its instalment number.
QMap<int, zv::Currency> recebidoDasLinhas(const QList<zv::contas::LinhaParcela>& linhas);

// The instalments of the grid rows: amounts rounded to two decimals, documents without blanks.
// For a change the payment date is set when value + increase equals received + discount (the
// row's payment date, else `hoje`) and cleared otherwise; a new document's are open.
QList<TParcelaConta> parcelasDaGrade(const QList<zv::contas::LinhaParcela>& linhas, bool alteracao, const QDate& hoje);

// A new document: header, instalments and the event log with the instalments as XML.
void salvaNovo(const QSqlDatabase& db, const DocumentoReceber& d);

// A copy loaded earlier and changed since: the document changed, cancelled, deleted or moved to
// another debtor; an instalment it loaded settled, amortised, reopened or removed.
QString mensagemDocumentoDesatualizado(const QString& dsLancamento);
QString mensagemParcelaDesatualizada(int nrParcela);
// An amount received that the change would write over the one loaded (only a settlement or its
// cancellation changes it).
QString mensagemRecebidoDigitado(int nrParcela, zv::Currency digitado, zv::Currency carregado);

// A change: header, then each row updated in place (the `qtdAnterior` rows loaded) or inserted;
// instalments above a lower count are deleted, unless one of them has received something: then
// nothing is written and the answer is mensagemParcelasAmortizadas(). `hoje` is the server's date.
// Empty on success. With `regrava` (installations listed in [RECEBER] RegravaParcelas) the
// instalments are rewritten instead: settled rows keep their amounts and take the grid's dates,
// note, document, increase and discount; every other row is deleted and inserted again from the
// grid. A copy loaded before another workstation changed the document is refused whole with
// zv::Erro (the two messages above): the first write claims the document with the stamp loaded
// (TDAOLancto::reclamaCopia), and each loaded instalment is written only while its amount received
// is the one loaded (a settled one while it still balances). A row whose amount received differs
// from the one loaded is refused before the transaction (mensagemRecebidoDigitado).
QString salvaAlteracao(const QSqlDatabase& db, const DocumentoReceber& d, int qtdAnterior, const QDate& hoje,
                       bool regrava = false);

// The whole document (cash rows, instalments, header) with its event-log row; false when the
// document no longer exists (nothing written). A settlement whose cash rows go with it gives back
// the credit it spent, as its cancellation would (TDAOBaixaParcela::devolveCreditoDaBaixa).
bool excluiDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& codigoDevedor,
                     zv::Currency valor);
// Only the instalments, with their event-log row, claiming the document with the stamp `versao`
// read when the screen loaded it (none: as it stands). An instalment received since the document
// was saved (TDAOParcela::pagasDepoisDaGravacao) refuses it with zv::Erro naming each such
// instalment and its receipt (mensagemParcelasPagas); a document changed, cancelled or gone since
// the load refuses it with mensagemDocumentoDesatualizado. Nothing is deleted then.
QString mensagemParcelasPagas(const QString& dsLancamento, const QList<TDAOParcela::Paga>& pagas);
void excluiParcelas(const QSqlDatabase& db, const TChaveDocumento& chave, std::optional<qint64> versao,
                    const QString& codigoDevedor, zv::Currency valor);

// Who received instalment `dsDocumento` of the document `chave`: the operators of the cash rows of
// the receipts of its person whose lines (IteRecibo) paid it, as "code name" joined by ", "; empty
// when none.
QString operadoresParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento);

} // namespace zv::receber
