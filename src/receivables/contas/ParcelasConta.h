#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The instalment grid of the account screens without widgets: rows of texts as the grid shows
// them ("0,00" amounts, "dd/MM/yyyy" dates), the schedule built for a new or changed document,
// and the checks of a save. Receivables and payables share it.
namespace zv::contas {

// Columns of the grid (row 0 holds the headings on the screen; the rows here are the instalments).
enum ColunaParcela {
    cParcela = 0,
    cDocumento,
    cValor,
    cAmortizado,
    cSaldo,
    cVencimento,
    cPagamento,
    cAcrescimo,
    cDesconto,
    cObservacao,
    cNrDocumento,
    kColunasParcela
};
QStringList titulosParcelas();

using LinhaParcela = QStringList; // kColunasParcela cells

// An amount as a cell shows it: two decimals, decimal comma, no thousands point.
QString textoValor(zv::Currency v);
// A cell read as money; an empty cell is zero. Throws zv::Erro on a text that is no number.
zv::Currency valorCelula(const QString& celula);
// The same, with zero for a text that is no number (a field read for a sum or a log line).
zv::Currency valorCelulaOuZero(const QString& celula);
// Whether a cell holds any digit (a typed date or number, not the blank mask).
bool celulaTemDigito(const QString& celula);
// A date cell; invalid for an empty cell or the blank mask "  /  /    ".
QDate dataCelula(const QString& celula);
bool celulaDataVazia(const QString& celula);

// The equal split of a document: instalments 1 to n-1 take the total divided by n rounded to two
// decimals (halves away from zero), the last takes what remains, so the instalments always add up
// to the total (100,00 in 3: 33,33 33,33 33,34). n below 1 counts as 1.
QList<zv::Currency> divideValor(zv::Currency total, int n);
// The total shared in proportion to the weights (each share to the cent, the remainder on the last);
// in equal parts when the weights add up to nothing.
QList<zv::Currency> dividePorPesos(zv::Currency total, const QList<zv::Currency>& pesos);

// The document of instalment k of n: launch "-" k "/" n, cut to its last ten characters.
QString documentoParcela(const QString& lancamento, int k, int n);

// Due dates at the term: the issue date plus term, twice the term, and so on.
QList<QDate> vencimentosPorPrazo(const QDate& emissao, int prazo, int n);

struct DadosGrade {
    int quantidade = 1;
    QString lancamento;
    zv::Currency valor, acrescimo, desconto;
    // New or changed document: documents and due dates are written; otherwise only amounts.
    bool geraDocumentos = false;
    QList<QDate> vencimentos; // one per instalment when geraDocumentos
};

// The rebuilt grid: `quantidade` rows; the amounts from the split of value + increase - discount;
// received "0,00", balance = amount, increase and discount "0,00"; payment, note and the last
// column kept from `atuais` where the row existed.
QList<LinhaParcela> montaParcelas(const DadosGrade& d, const QList<LinhaParcela>& atuais);

// Whether no instalment has received anything ("Amortizado" above zero; an empty or unreadable
// cell counts as zero).
bool semAmortizacao(const QList<LinhaParcela>& linhas);
// The sum of the open balances ("Saldo") of the rows up to the first without a document.
zv::Currency somaSaldos(const QList<LinhaParcela>& linhas);

// A refused grid: the message and the cell the cursor goes to.
struct RecusaGrade {
    QString mensagem;
    int linha = -1; // 0-based instalment row
    int coluna = -1;
    bool recusada() const { return !mensagem.isEmpty(); }
};
// The row checks of a save: document present, value above zero, document of at most ten
// characters, received + discount not above value + increase; then no two equal documents.
RecusaGrade verificaLinhas(const QList<LinhaParcela>& linhas);

// The sum of the instalment values (each rounded to two decimals) up to the first empty value.
zv::Currency somaValores(const QList<LinhaParcela>& linhas);

// The state colour of a list row: settled (balance 0 or less), overdue, due today or later.
enum class EstadoLinha { Quitada, Vencida, VenceHoje, AVencer };
EstadoLinha estadoLinha(zv::Currency saldo, const QDate& vencimento, const QDate& hoje);

// Documents cut to ten characters; answers how many were cut.
int cortaDocumentos(QList<LinhaParcela>& linhas);

} // namespace zv::contas
