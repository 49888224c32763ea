#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One till operator's summary of a period ("Resumo &1"): what the till took in by category and
// means of payment, openings, supplies and withdrawals, and the totals that close the till.

namespace zv::caixa {

struct OperadorResumo {
    int cdPessoa = 0;
    QString nome;
};
// The operator when he has cash rows of the summary's categories in the period (none otherwise).
QList<OperadorResumo> operadoresResumo(const QSqlDatabase& db, int cdOperador, const QDate& inicio, const QDate& fim);

struct SomasOperador {
    // Every amount by its value label ("QrlAbertura", "QrlDinheiroN", …), rounded to two decimals.
    QHash<QString, zv::Currency> valores;
    zv::Currency valor(const char* rotulo) const { return valores.value(QString::fromLatin1(rotulo)); }
    zv::Currency total() const;      // left "Total:"
    zv::Currency total2() const;     // "Total + Aberturas - Sangria Dinheiro"
    zv::Currency totalFora() const;  // right "Total:"
    zv::Currency fechamento() const; // "Fech. do caixa (Z):"
    zv::Currency parcelaGeral() const { return total() + totalFora() - valor("QrlSangriaD"); }
};
SomasOperador somasOperador(const QSqlDatabase& db, int cdOperador, const QDate& inicio, const QDate& fim);

// The value labels in print order, left column then right, with their captions.
struct LinhaResumoOperador {
    const char* rotulo;
    const char* nome;
};
const QList<LinhaResumoOperador>& linhasEsquerda();
const QList<LinhaResumoOperador>& linhasDireita();

} // namespace zv::caixa

// "Resumo das vendas dos caixas": one band per operator, the grand total at the end.
class TFrmRelResumoCaixa : public TFrmMdRel {
    Q_OBJECT
public:
    // `fechamento`: the installation's closing variant ("Fech. do caixa (Z):" in place of the totals).
    TFrmRelResumoCaixa(const QList<zv::caixa::OperadorResumo>& operadores, const QDate& inicio, const QDate& fim,
                       bool fechamento, const QSqlDatabase& db, QWidget* parent = nullptr);

    zv::rel::Elemento* QrlPeriodo;

protected:
    void QRMdRelBeforePrint() override { m_totalGeral = zv::Currency(); }

private:
    QList<zv::caixa::SomasOperador> m_somas;
    zv::Currency m_totalGeral;
};
