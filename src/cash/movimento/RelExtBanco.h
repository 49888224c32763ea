#pragma once
#include "cash/movimento/ExtratoConta.h"
#include "frame/forms/MdRel.h"

// The printed bank statement of one account: the period, bank, account and previous balance in the
// header, one line per row of the list as it is filtered, the current balance at the end.
class TfrmRelExtBanco : public TFrmMdRel {
    Q_OBJECT
public:
    struct Cabecalho {
        int tipo = zv::caixa::etTodos;
        QDate inicial, final;
        QString banco;           // the bank entry as shown
        QString conta;           // the account entry as shown
        QString saldoAnterior;   // the fields' texts
        QString saldoAtual;
        bool anteriorNegativo = false;
        bool atualNegativo = false;
        bool filtroHistorico = false;
        bool filtroValor = false;
    };
    TfrmRelExtBanco(const Cabecalho& c, const QList<zv::caixa::LinhaExtrato>& linhas, QWidget* parent = nullptr);

    // "Extrato Bancário", "Extrato Bancário - Créditos" or "Extrato Bancário - Débitos".
    static QString titulo(int tipo);
    // "Filtro(s): Histórico e valor", "Filtro(s): Histórico", "Filtro(s): Valor" or empty.
    static QString linhaFiltro(bool historico, bool valor);
};
