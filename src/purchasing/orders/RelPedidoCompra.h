#pragma once
#include "frame/forms/MdRel.h"
#include "purchasing/orders/TotaisPedidoCompra.h"

#include <QDate>
#include <QStringList>

namespace zv::compras {

// What the printed order takes from the order screen besides the stored items.
struct CabecalhoImpressao {
    int nrLancto{};
    int cdFuncionario{};      // the employee line
    int cdFornecedor{};
    QString fornecedor;       // as the screen shows it
    QString transportadora;
    QString telefoneTransportadora;
    QDate emissao, previsao;
    QString formaPagamento;
    QStringList observacao;   // up to five lines
    bool cif = false;
    bool imprimeData = true;  // "Imprimir data de impressão"
    bool imprimePrevisao = true;
    bool refInterna = false;
    bool romaneio = false;    // the packing list: no value anywhere
    int casasPreco = 2;
};

} // namespace zv::compras

// "Impressão do Pedido de Compra": the priced order or the packing list "Romaneio de Compra".
class TFrmRelPedidoCompra : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelPedidoCompra(QWidget* parent = nullptr);

    // Reads the order's items and the supplier's address and fills the labels.
    void preenche(const zv::compras::CabecalhoImpressao& c);
    // The totals of the last layout.
    const zv::compras::TotaisPedido& totais() const { return m_totais; }

    zv::rel::Elemento* QRLblFuncionario;
    zv::rel::Elemento* QRLblPedido;
    zv::rel::Elemento* QRLblFornecedor;
    zv::rel::Elemento* QRLblEndereco;
    zv::rel::Elemento* QRLblCep;
    zv::rel::Elemento* QRLblCidade;
    zv::rel::Elemento* QRLblBairro;
    zv::rel::Elemento* QRLblTelefone;
    zv::rel::Elemento* QRLblTransportadora;
    zv::rel::Elemento* QRLblTelTransp;
    zv::rel::Elemento* QRLblCnpj;
    zv::rel::Elemento* QRLblEnderecoEmpresa;
    zv::rel::Elemento* QRLblDataImpressao;
    zv::rel::Elemento* QRLblEmissao;
    zv::rel::Elemento* QRLblPrevisao;
    zv::rel::Elemento* QRLblFormaPgto;
    zv::rel::Elemento* QRLblEntrega;
    zv::rel::Elemento* QRLblFrete;
    zv::rel::Elemento* QRLblObs;
    zv::rel::Elemento* QRLblSubTotal;
    zv::rel::Elemento* QRLblDesconto;
    zv::rel::Elemento* QRLblTotalIPI;
    zv::rel::Elemento* QRLblTotalFrete;
    zv::rel::Elemento* QRLblTotal;
    zv::rel::Elemento* QRLblTotalICMS;
    zv::rel::Elemento* QRLblTotalICMSSub;

protected:
    void QRMdRelBeforePrint() override;

private:
    double m_desconto = 0;
    bool m_romaneio = false;
    zv::compras::TotaisPedido m_totais;
    QList<zv::rel::Elemento*> m_valores; // hidden on the packing list
};
