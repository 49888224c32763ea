#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Relatorio.h"
#include "reports/finance/cobranca/ExtratoParcelas.h"

#include <QList>
#include <QString>

class QWidget;

namespace zv::relfinanceiro::cobranca {

// "Extrato de duplicatas": the statement letter on a 210 × 260 mm page: the company, "EXTRATO
// FINANCEIRO", the two lines addressed to the customer, one row per chosen installment, the total
// of their balances and the signer.
class TfrmRelExtratoParcela {
public:
    struct Cabecalho {
        QString empresa, cgc, endereco, cidade, data, linha1, linha2, assinante;
    };
    TfrmRelExtratoParcela(const Cabecalho& cab, const QList<LinhaExtrato>& linhas);

    bool Preview(QWidget* pai);

    zv::rel::Relatorio QRMdRel;
};

} // namespace zv::relfinanceiro::cobranca
