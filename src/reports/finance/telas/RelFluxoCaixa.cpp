/*
 * Prints the caller's lines of text in one summary band on landscape Letter paper, alternating
 * bold labels with right-aligned amounts, and fills in address and city just before printing.
 */
#include "reports/finance/telas/RelFluxoCaixa.h"

using namespace zv::rel;

TFrmRelFluxoCaixa::TFrmRelFluxoCaixa(const QList<QStringList>& linhas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFluxoCaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    QRMdRel.titulo = windowTitle();
    QRMdRel.imprimeVazio = true;
    const double l = cartaPaisagem();
    QRLblPrograma->texto = QStringLiteral("Vorn - v 1.0 ->");
    QRLblEndereco = &QRB1->texto(2, 14, l - 4, 5, QString()).chamado(QStringLiteral("QRLblEndereco"));
    const double altura = 6;
    // A gap of 3 follows each pair of lines: six lines take 6 * 6 + 3 * 3 + 2 = 47.
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, linhas.size() * altura + (linhas.size() / 2) * 3 + 2);
    resumo.nome = QStringLiteral("QRBand1");
    // Eleven equal places fill the width; a twelfth text would start at the right edge.
    const double w = l / 11;
    double y = 1;
    for (int i = 0; i < linhas.size(); ++i) {
        for (int c = 0; c < linhas[i].size(); ++c) {
            Elemento& e = resumo.texto(c * w, y, w - 1, altura - 1, linhas[i][c]).chamado(QStringLiteral("QRLinha%1").arg(i + 1));
            e.tamanhoFonte(7);
            // The index alone tells labels from amounts, so the lines must come in pairs, labels
            // first.
            if (i % 2 == 0)
                e.negrito();
            else
                e.aDireita();
        }
        // The first four lines start at 1, 7, 16 and 22.
        y += altura + (i % 2 == 1 ? 3 : 0);
    }
}

void TFrmRelFluxoCaixa::QRMdRelBeforePrint()
{
    QRLblEndereco->texto = QStringLiteral("Endereço: ") + ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString()
                           + QStringLiteral("     Cidade: ") + ADOQryConfig.valor(0, QStringLiteral("dsCidade")).toString();
}

#include "moc_RelFluxoCaixa.cpp"
