#pragma once
#include "frame/forms/MdRel.h"

namespace zv::recebimento {

// "Relatório de conferência das entradas": the items of one saved receipt with the invoice's and
// the stock's figures, totals, the invoice footer (filled by Rodape_Nota), the due dates and the
// access key. ADOQryRelDados holds the receipt's conference query.
class TFrmRelEntradaConferencia : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelEntradaConferencia(QWidget* parent = nullptr);

    zv::rel::Banda* QRBandTitulo;
    zv::rel::Banda* QRGroup1;    // header of each launch (dsLancamento)
    zv::rel::Banda* QRBandDetalhe;
    zv::rel::Banda* QRBandResumo;
    zv::rel::Elemento* QRLabel2; // caption over the person ("Cliente" until the print says "Fornecedor")
    zv::rel::Elemento* QRExpr2;  // emission date
    // Footer values.
    zv::rel::Elemento* QRLabel16; // B Cálculo ICMS
    zv::rel::Elemento* QRLabel17; // Valor ICMS
    zv::rel::Elemento* QRLabel18; // B. C. Icms Subst.
    zv::rel::Elemento* QRLabel31; // Valor Icms Sub.
    zv::rel::Elemento* QRLabel19; // V Tot Produtos
    zv::rel::Elemento* QRLabel35; // Tot Nota
    zv::rel::Elemento* QRLabel26; // Frete
    zv::rel::Elemento* QRLabel25; // Tipo Frete
    zv::rel::Elemento* QRLabel27; // Conhecimto
    zv::rel::Elemento* QRLabel28; // Desp Acessórias
    zv::rel::Elemento* QRLabel29; // Valor Total IPI
    zv::rel::Elemento* QRLblDesconto; // % Desconto
    zv::rel::Elemento* QRLblMargemPonderada; // "Margem Lucro Ponderada %": kept off
    zv::rel::Elemento* QRLblVencimentos; // "Vencimentos:" and the installments
    zv::rel::Elemento* QrlChave;         // "Chave de Acesso no caso de NF_e:" and the key
};

} // namespace zv::recebimento
