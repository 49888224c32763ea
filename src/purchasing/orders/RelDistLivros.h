#pragma once
#include "frame/forms/MdRel.h"

#include <QList>

// The distribution of the books of an order among the pre-sales it serves: first the books received
// ("Distribuição de livros recebidos"), then those still missing ("Relação de livros que faltam
// chegar"), a group per pre-sale.
class TFrmRelDistLivros : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelDistLivros(QWidget* parent = nullptr);
    // Fills one of the two lists.
    void preenche(int nrLancto, const QList<int>& produtos, bool faltam, int grupoLivros);
    // Both previews, one after the other.
    static void ImprimeRelatorioDeDistribuicaoDeLivros(const QList<int>& produtos, int nrLancto, int grupoLivros);

    zv::rel::Elemento* QRLblPedido;
};
