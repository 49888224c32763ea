/*
 * Common base of the finance screen tests: SetUp prepares the main window, the finance screens and
 * the cost types, and the writers then insert rows through sql. Tests call the writers first and
 * open a screen with abre once its data is there. The writers here always use person 1 and insert
 * no such person themselves.
 */
#pragma once
// The finance screens on the main window, with small writers of launches, installments and cheques.
#include "reports/finance/RegistroRelFinanceiro.h"
#include "TestePrincipal.h"

#include "platform/db/Consulta.h"

#include <QDate>

class TesteFinanceiro : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // SetUp runs before each test, so the screens are registered only when one of them is not
        // there yet, which avoids registering them twice.
        if (!TemTela(QStringLiteral("miConPagamentos")))
            zv::relfinanceiro::registraTelas();
        p->show();
        // The launch writers refer to these two codes: 1 for a payable, 2 for a receivable.
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (1, 'DESPESAS', 'D'), (2, 'VENDAS', 'C')"));
    }
    void sql(const QString& s, zv::db::Parametros p = {}) { zv::db::executa(db(), s, p); }

    // The defaults give an uncancelled, unpaid receivable; `vencimento` has to be set by the test.
    struct Conta {
        const char* ds;
        const char* kind = "X";       // the launch's one-letter kind
        bool receber = true;          // cost type 2 (receivable) or 1 (payable)
        QDate vencimento;
        double valor = 0, amortizado = 0;
        QVariant convenio = {};       // the card administrator owing it
        QDate pagamento = {};
        QVariant cancelado = {};
    };
    // One launch with one installment.
    void conta(const Conta& c)
    {
        const QString ds = QString::fromLatin1(c.ds);
        const QString kind = QString::fromLatin1(c.kind);
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, cdConvenio, dsCancelado) "
                           "VALUES (:DS, 1, :ST, :T, :CV, :CA)"),
            {{"DS", ds}, {"ST", kind}, {"T", c.receber ? 2 : 1}, {"CV", c.convenio}, {"CA", c.cancelado}});
        // The document is the launch's code plus "/1", so "A1" becomes "A1/1". An invalid payment
        // date is stored as null, which is how an open installment is written.
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, vlAcrescimo, vlDesconto, "
                           "vlAmortizado, dtVencimento, dtPagamento) VALUES (:DS, 1, :ST, :DOC, :V, 0, 0, :A, :VE, :PG)"),
            {{"DS", ds}, {"ST", kind}, {"DOC", ds + QStringLiteral("/1")}, {"V", c.valor}, {"A", c.amortizado},
             {"VE", c.vencimento}, {"PG", c.pagamento.isValid() ? QVariant(c.pagamento) : QVariant()}});
    }
    // The number is the caller's to choose.
    void cheque(int nr, const char* debCred, const QDate& bomPara, double valor, const char* status = "A")
    {
        sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdPessoa, vlCheque, dsStatus, dsDeb_Cred, dtBomPara) VALUES (:N, 1, :V, :S, :DC, :B)"),
            {{"N", nr}, {"V", valor}, {"S", QString::fromLatin1(status)}, {"DC", QString::fromLatin1(debCred)}, {"B", bomPara}});
    }
    template <class T>
    T* abre(const char* nomeItem, int tag, const char* modo = "V")
    {
        return abreDoMenu<T>(nomeItem, tag, modo, "financeiro");
    }
};
