#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>

// "Resumo das Vendas ": one line per salesperson with the sales (query columns cdComissao,
// nmPessoa, vlValor), the returns of the period, the difference and the commission at the
// salesperson's own rate (0,00 when the returns exceed the sales), and the totals. The period is
// the salesperson page's (read from the open commission screen when it is open).
class TFrmRelComissaoSintetico : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelComissaoSintetico(QWidget* parent = nullptr);

    QDate DtInicial;
    QDate DtFinal;

    // What one line shows, from its sales, returns and rate.
    struct Linha {
        zv::Currency vendas, devolucoes, diferenca, comissao;
    };
    static Linha calculaLinha(zv::Currency vendas, zv::Currency devolucoes, double percentual);

    zv::rel::Elemento* QrlDados;
    zv::rel::Elemento* QrlVlDevolucao;
    zv::rel::Elemento* QrlDiferenca;
    zv::rel::Elemento* QrlComissao;

protected:
    void QRMdRelBeforePrint() override;

private:
    Linha linha(const zv::rel::Registro& r) const;
    QHash<int, zv::Currency> m_devolucoes; // per salesperson, read before each layout
    QHash<int, double> m_percentuais;
};
