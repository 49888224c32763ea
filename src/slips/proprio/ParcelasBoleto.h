#pragma once
#include "domain/documentos/ParcelaListada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class TParcela;

namespace zv::boletos {

// One open receivable instalment as the slip screens list it.
struct ParcelaBoleto {
    QString lancamento;
    QString documento;
    QString dsStatus;
    int cdPessoa = 0;
    int nrParcela = 0;
    QDate emissao;
    QDate vencimento;
    zv::Currency acrescimo;  // the launch's surcharge
    zv::Currency desconto;   // the launch's discount
    zv::Currency valor;      // instalment value plus surcharge
    zv::Currency amortizado; // paid plus discount
    zv::Currency saldo;
    QString boleto;          // slip number already in the instalment
    bool marcada = false;
    TParcelaListada listada; // the row as the list read it, for the action's re-read
};

// The instalment as the domain's store takes it (launch, person, kind and number).
TParcela parcelaDominio(const ParcelaBoleto& p);

// The customer's open receivable instalments due in the period (both days included), by due date:
// launches of kinds E, X, F and B, not cancelled, of a receivable launch type, and not of a card
// agreement unless `comConvenios` (the second slip screen lists those too).
QList<ParcelaBoleto> parcelasAbertas(const QSqlDatabase& db, int cdPessoa, const QDate& de, const QDate& ate,
                                     bool comConvenios = false);

// The marks of the selection grid, without widgets: at most `limite` instalments per slip, the
// count and the value (sum of the marked balances).
class SelecaoParcelas {
public:
    explicit SelecaoParcelas(int limite = 20) : m_limite(limite) {}

    void define(QList<ParcelaBoleto> parcelas);
    void limpa() { define({}); }
    const QList<ParcelaBoleto>& parcelas() const { return m_parcelas; }
    int limite() const { return m_limite; }

    // Toggles one row (a double click); false when marking it would pass the limit.
    bool alterna(int indice);
    // Marks every row from the top; false when it stopped at the limit with rows left over.
    bool marcaTodos();
    void desmarcaTodos();

    int quantidade() const { return m_quantidade; }
    zv::Currency valor() const { return m_valor; }
    QList<ParcelaBoleto> marcadas() const;
    // The row marked last among those still marked (-1 when none is marked).
    int ultimaMarcada() const { return m_ordem.isEmpty() ? -1 : m_ordem.last(); }
    // The latest due date among the marked rows, never earlier than `inicio`.
    QDate maiorVencimento(const QDate& inicio) const;
    // The documents of the marked rows joined by ", ".
    QString documentos() const;

private:
    QList<ParcelaBoleto> m_parcelas;
    int m_limite;
    QList<int> m_ordem; // the marked rows in the order they were marked
    int m_quantidade = 0;
    zv::Currency m_valor;
};

} // namespace zv::boletos
