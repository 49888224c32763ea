#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>

// The movements and balance of one of the company's bank accounts over a period: the rows of
// `MovConta` and, with bank control on, the cleared cheques (`Cheque`, status "P") of the account.
// Account numbers are unique across banks, so the movements name their account by number alone.
namespace zv::caixa {

// Position of the type filter ("Todos", "Crédito", "Débito").
enum TipoExtrato { etTodos = 0, etCredito, etDebito };

// The code of the safe's pseudo-bank.
inline constexpr int BancoCofre = 200;

struct FiltroExtrato {
    int cdBanco = 0;
    QString nrConta;
    QDate inicial, final;
    int tipo = etTodos;
    bool controleBancario = false; // cleared cheques listed too
};

struct LinhaExtrato {
    QDate data;
    QString documento;
    QString historico;
    zv::Currency valor;
    QString tipo;       // "C" or "D"
    qint64 numero = 0;  // `cdlancto` of a movement; `nrCodigo` of a cheque
    bool cheque = false; // a cleared cheque, not a movement of this screen
    // The value as the value filter reads it: "1234,50" (the list shows it with the thousands point).
    QString valorTexto() const { return valor.formata(2, false); }
};

struct SaldosConta {
    zv::Currency anterior; // before the first day
    zv::Currency atual;    // at the end of the last day
    zv::Currency creditos; // of the period alone
    zv::Currency debitos;  // of the period alone, positive
};

// A bank or an account of the choice lists: its code and the name shown after " | ".
struct ItemLista {
    QString codigo;
    QString nome;
    QString texto() const { return codigo + QStringLiteral(" | ") + nome; }
};

// Banks with active accounts (active bank and account), each once, plus the safe ("COFRE", code
// 200), kept only where at least one account names the bank; ordered by name.
QList<ItemLista> bancosMovimento(const QSqlDatabase& db);
// Banks with active accounts, each once, ordered by name (the transfer's destination).
QList<ItemLista> bancosDestino(const QSqlDatabase& db);
// The active accounts of a bank, by number; a missing description reads "Nenhuma descrição encontrada".
QList<ItemLista> contasAtivas(const QSqlDatabase& db, int cdBanco);

// The rows of the period ordered by date (movements before cheques of the same day); none without
// a bank or an account.
QList<LinhaExtrato> linhasExtrato(const QSqlDatabase& db, const FiltroExtrato& f);
// The balances of an account for a period (cleared cheques count whether bank control is on or
// not; the type filter plays no part).
SaldosConta saldosConta(const QSqlDatabase& db, int cdBanco, const QString& nrConta, const QDate& inicial,
                        const QDate& final);

// The rows whose history begins with `historico` (case and accents ignored) and whose value text
// begins with `valor`; an empty text keeps every row.
QList<LinhaExtrato> filtraLinhas(const QList<LinhaExtrato>& linhas, const QString& historico, const QString& valor);

// A balance as the previous-balance field shows it: comma decimal, no trailing zeros ("100", "-12,5").
QString textoSaldo(zv::Currency v);

// The statement's sheet name: "<bank name> CC <account description>" without dashes, at most 31
// characters; the bank name alone when that is no valid sheet name.
QString nomePlanilhaExtrato(const QString& nomeBanco, const QString& descricaoConta);
// Writes the rows to a workbook: titles in row 1 ("Data", "Documento", "Valor", "Tipo",
// "Histórico"), one row each below, titles coloured, every cell bordered. Throws zv::Erro.
void exportaExtrato(const QString& arquivo, const QString& nomePlanilha, const QList<LinhaExtrato>& linhas);

// The grid's model over the rows shown: "Data", "Documento", "Histórico", "Valor", "Tipo" and the
// hidden "Numero".
class ModeloExtrato : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    enum Coluna { cData = 0, cDocumento, cHistorico, cValor, cTipo, cNumero, Colunas };

    void defineLinhas(const QList<LinhaExtrato>& linhas);
    const QList<LinhaExtrato>& linhas() const { return m_linhas; }
    // The row at a position; null when out of range.
    const LinhaExtrato* linha(int i) const { return i >= 0 && i < m_linhas.size() ? &m_linhas[i] : nullptr; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex&) const override { return false; }

private:
    QList<LinhaExtrato> m_linhas;
};

} // namespace zv::caixa
