#pragma once
#include "frame/forms/MdRel.h"
#include "purchasing/cotacao/ResultadoCotacao.h"

#include <QList>

// "Relatório da cotação": the collection sheet handed to the suppliers (no values, a line to write
// on under each product) or a result page, grouped by supplier, with each product's last purchase
// price, IPI and manufacturer (in red when the quoted price is above the last purchase price).
class TFrmRel_Cotacao : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRel_Cotacao(QWidget* parent = nullptr);

    // Fills the report: `coleta` chooses the collection sheet; the lines of a result page are those
    // with a supplier, of `cdFornecedor` only when given.
    void preenche(const QString& titulo, int nrCotacao, const QList<zv::compras::TLinhaResultado>& linhas, bool coleta,
                  bool mostraQuantidade, int cdFornecedor = 0);

    zv::rel::Elemento* QRLblCotacao;
    zv::rel::Elemento* QRLblQuantd;
};
