#pragma once
#include "platform/core/Currency.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::vendas {

// The columns of the cheque grid, in order.
enum ColunaCheque {
    ColNumero = 0, ColBanco, ColDeposito, ColAgencia, ColConta, ColComp, ColValor, ColObservacao,
    ColCpfCnpj, ColTitular, ColTelefone, ColunasCheque
};

// The fields the cheque reader types: the CMC-7 line cut at fixed 1-based positions (bank 2–4,
// agency 5–8, clearing 11–13, cheque 14–19, account 23–32). A short line fills what it reaches.
struct LeituraCmc7 {
    QString banco;
    QString agencia;
    QString compensacao;
    QString cheque;
    QString conta;
};
LeituraCmc7 leLinhaCmc7(const QString& linha);

// The holder's document without its punctuation: its digits and letters (in capitals), an
// alphanumeric CNPJ whole (zv::documento::caracteres).
QString limpaDocumentoTitular(const QString& documento);
// The refusal of a CPF (11 characters) or CNPJ (14) whose check digits do not match; other
// lengths and empty texts pass (empty answer).
QString verificaDocumentoTitular(const QString& documento);

// The cheque rows of the dialog without widgets: eleven text cells each, as typed.
class TGradeCheque {
public:
    static const QStringList& titulos();
    static const QList<int>& larguras();

    int quantidade() const { return int(m_linhas.size()); }
    const QStringList& linha(int i) const { return m_linhas.at(i); }
    QString celula(int linha, int coluna) const { return m_linhas.at(linha).value(coluna); }

    void adiciona(const QStringList& celulas);
    void defineCelula(int linha, int coluna, const QString& texto);
    void remove(int linha);
    void limpa() { m_linhas.clear(); }

    // Rows whose trimmed number is not empty and equals `numero`.
    QList<int> linhasDoNumero(const QString& numero) const;
    // Removes the last row of that number; answers whether one matched.
    bool removeUltimoDoNumero(const QString& numero);

    // Sum of the value cells of the rows with a number (an unreadable value counts 0).
    zv::Currency totalDigitado() const;
    // Every row checked before anything changes: the refusal naming the first bad row, or empty.
    QString verifica() const;
    // The rows as cheques (call after verifica()).
    QList<TCheque> cheques() const;

    // Cell texts as the grid shows them.
    static QString textoValor(zv::Currency v);    // "1234,56"
    static QString textoData(const QDate& d);     // dd/MM/yyyy
    static QDate dataDe(const QString& texto);    // invalid when unreadable
    static bool valorDe(const QString& texto, zv::Currency& valor);

private:
    QList<QStringList> m_linhas;
};

} // namespace zv::vendas
