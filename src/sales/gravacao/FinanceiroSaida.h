#pragma once
#include "domain/documentos/DAOVenda.h"
#include "sales/gravacao/DadosSaida.h"

#include <QSqlDatabase>
#include <QString>

namespace zv::vendas {

// The financial rows of a saved outgoing, written inside the save's transaction: customer credit
// spent, the instalments of the launch, one cash row per means of payment, the at-sight receipt,
// bank movements of transfers, cheques and the launches of the cards the sale launch does not carry.
class TFinanceiroSaida {
public:
    TFinanceiroSaida(const QSqlDatabase& db, const TDadosSaida& dados, int cdCliente, const QString& dsStatus, int n);
    void defineLancamento(const QString& dsLancamento) { m_lancamento = dsLancamento; }

    // Spends the customer credit of the payment: exactly the credit documents chosen in the payment
    // dialog, or, when none was named (automatic mode), the open ones in their order. A balance short
    // of the credit part refuses the save ("Crédito insuficiente. …"). Answers the receipt that
    // spent it (0: none), which the sale launch keeps so its reversal gives back exactly that credit.
    int BaixaCreditoCliente();
    // The at-sight receipt, which carries no launch number and is written before it is taken;
    // answers its number (0: nothing paid at sight).
    int GravaRecibo();
    // Instalments, cash rows, the receipt's item and bank movements (after GravaRecibo, with the
    // launch defined).
    void GravaFinanceiro();
    void GravaCheques();
    void GravaLancamentosCartoes(const QString& uf);
    // Whether the payment writes the launch number outside the launch's own rows, instalments,
    // cash rows and receipt item: bank movements of transfers, listed cheques, card launches.
    bool numeroForaDoLancamento() const;

private:
    // Whether cards the sale launch does not carry get launches of their own.
    bool lancamentosCartoes() const;
    void GravaCaixa(int nrRecibo, const QString& debCred, zv::Currency valor, const QString& extenso,
                    const QString& caixa, const QString& tPag = {}, const QString& participante = {});

    QSqlDatabase m_db;
    const TDadosSaida& m_d;
    const TPagamentoComposto* m_p;
    int m_cliente;
    QString m_status;
    int m_n;
    QString m_lancamento;
    int m_recibo = 0;
    // The sale launch's rows, written together at the end of GravaFinanceiro.
    QList<TCaixaVenda> m_caixas;
    QList<TParcelaConta> m_parcelas;
};

} // namespace zv::vendas
