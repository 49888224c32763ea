#pragma once
#include "receivables/renegociacao/ReformulacaoParcelas.h"
#include "receivables/renegociacao/RelDupliReformula.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// The texts of a renegotiation's letter and duplicates right after its commit, without widgets.
namespace zv::receber {

// A new instalment as the letter lists it.
struct NovaParcelaCarta {
    QString dsDocumento;
    QDate dtVencimento;
    zv::Currency Saldo;
};
// The open instalments of the new document (launch `carta`, kind `status`, the person), by number.
QList<NovaParcelaCarta> novasParcelasCarta(const QSqlDatabase& db, const QString& carta, const QString& status, int cdPessoa);

// The first piece of a line wrapped at blanks to `largura` characters, tabs read as blanks and
// trailing blanks dropped: the whole line when it fits, else its beginning up to the last blank
// within the width (cut at the width when none).
QString primeiroPedaco(const QString& linha, int largura = 60);

// The letter's pieces of each observation line: the whole line wrapped at blanks to 60 characters.
QStringList pedacosObservacoes(const QStringList& observacoes);

// The closing text of the letter: the new instalments with their balances and total, the first
// piece of each observation line, and the signature.
QStringList linhasCarta(const QList<NovaParcelaCarta>& novas, const QStringList& observacoes);

// The duplicates of the schedule on the screen, one per new instalment: the invoice value is the
// total, its number the launch of the selection row of the same position (empty past its end).
QList<DadosDuplicata> duplicatasReformulacao(int cdPessoa, const QString& nomePessoa, zv::Currency total,
                                             const QList<LinhaSelecao>& selecao, const QList<LinhaNova>& novas,
                                             const QStringList& observacoes, const QDate& hoje);

} // namespace zv::receber
