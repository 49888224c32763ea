#pragma once
#include "frame/forms/MdRel.h"

#include <QHash>

// "Relátorio da Posição Financeira da Empresa": the figures of the financial position screen in
// five sections (cheques, stock, bank, cash book, accounts).
class TFrmRelPosicaoFinanceira : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelPosicaoFinanceira(QWidget* parent = nullptr);

    // The printed text of a figure, by the name of the screen's box ("Edit1" …); the label is
    // named "QRLbl" followed by it.
    void defineFigura(const QString& campo, const QString& texto);

protected:
    void QRMdRelBeforePrint() override;

private:
    QHash<QString, zv::rel::Elemento*> m_figuras;
    zv::rel::Elemento* QRLblEndereco;
};
