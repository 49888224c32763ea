/*
 * Places the caller's columns of text side by side in one summary band on Letter paper, all in the
 * constructor, and writes the company address just before printing.
 */
#include "reports/finance/telas/RelFinanceiroMensal.h"

using namespace zv::rel;

TFrmRelFinanceirMensal::TFrmRelFinanceirMensal(const QList<QStringList>& colunas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFinanceirMensal"));
    setWindowTitle(QStringLiteral("Provisão de pagamentos e recebimentos"));
    QRMdRel.titulo = windowTitle();
    QRMdRel.definePapel(Papel::Carta);
    QRMdRel.imprimeVazio = true;
    QRLblPrograma->texto = QStringLiteral("Vorn - v 1.2 -> Provisão de pagamentos e recebimentos");
    const double l = QRMdRel.larguraUtil();
    QRLblEndereco = &QRB1->texto(2, 14, l - 4, 5, QString()).chamado(QStringLiteral("QRLblEndereco"));

    const double linha = 5;
    int linhas = 0;
    for (const QStringList& c : colunas)
        linhas = std::max(linhas, int(c.size()));
    // The band is as tall as the longest column needs: 32 texts take 32 * 5 + 2 = 162. Shorter
    // columns leave blank space below.
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, linhas * linha + 2);
    resumo.nome = QStringLiteral("QRBand1");
    // An empty list takes the full width, which avoids dividing by zero.
    const double w = colunas.isEmpty() ? l : l / colunas.size();
    for (int c = 0; c < colunas.size(); ++c) {
        for (int i = 0; i < colunas[c].size(); ++i) {
            // The texts of one column share a name, QRMemo1 for the first, so the name does not
            // single out a line.
            Elemento& e = resumo.texto(c * w, 1 + i * linha, w - 1, linha, colunas[c][i])
                              .chamado(QStringLiteral("QRMemo%1").arg(c + 1));
            if (i == 0)
                e.negrito();
            if (c > 0)
                e.aDireita();
        }
    }
}

void TFrmRelFinanceirMensal::QRMdRelBeforePrint()
{
    QRLblEndereco->texto = QStringLiteral("Endereço: ") + ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString();
}

#include "moc_RelFinanceiroMensal.cpp"
