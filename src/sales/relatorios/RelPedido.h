#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

namespace zv::vendas {

// The summary of TFrmRelPedido from the launch's values: the surcharge or discount line and the
// total (with both set, the discount wins).
struct ResumoRelPedido {
    QString acreDesc;
    QString totalG;
};
ResumoRelPedido resumoRelPedido(zv::Currency vlValor, zv::Currency vlDesconto, zv::Currency vlAcrescimo);

// "Pedido": a launch's items on a page (the goods-receipt screen prints a customer's return with it
// under the title "Devolução"). The caller rewrites the customer labels, sets ADOQryRelDados
// (cdProduto, nrQtd, vlUnitario, nmProduto, cdFabricante, dsReferencia, vlValor, vlDesconto,
// vlAcrescimo, cdPessoa, dsUnidade, dtEmissao) and previews or prints.
class TFrmRelPedido : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelPedido(QWidget* parent = nullptr);

    zv::rel::Banda* QRBandTitulo;
    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRBand2;
    zv::rel::Elemento* QrlnrOrcamento;
    zv::rel::Elemento* QrlVendedor;
    zv::rel::Elemento* QrlReimpressao;
    zv::rel::Elemento* QrlCliente;
    zv::rel::Elemento* QrlEndereco;
    zv::rel::Elemento* QrlBairro;
    zv::rel::Elemento* QrlCep;
    zv::rel::Elemento* QrlTelefone;
    zv::rel::Elemento* QrlCidade;
    zv::rel::Elemento* QrlCPF;
    zv::rel::Elemento* QrlRG;
    zv::rel::Elemento* QrlComplemento;
    zv::rel::Elemento* QrlAcreDesc;
    zv::rel::Elemento* QrlTotalG;
    zv::rel::Elemento* QrlDinheiro;
    zv::rel::Elemento* QrlChequeV;
    zv::rel::Elemento* QrlChequeP;
    zv::rel::Elemento* QrlCartao;
    zv::rel::Elemento* QrlTroco;
    zv::rel::Elemento* QrlChave;
    zv::rel::Elemento* QrlObservacao;
    zv::rel::Elemento* QrlPromocional;
    zv::rel::Elemento* QrLblDocumento[12];
    zv::rel::Elemento* QrLblVencto[12];
    zv::rel::Elemento* QrLblValor[12];

protected:
    // The company address in QRLblPrograma and the promotional message, from the configuration.
    void QRMdRelBeforePrint() override;

private:
    void QRBand2BeforePrint(const zv::rel::Registro& r);
};

} // namespace zv::vendas
