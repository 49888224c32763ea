#pragma once
#include "platform/report/Relatorio.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zv::vendas {

// The order print of a launch on a half sheet (210 × 140 mm) or, when the caller asks, on A4:
// company header with logo and the order number as a Code 128 barcode, the customer block, one
// row per item (gross and net unit prices, net line total) and a summary with the totals, the
// payment amounts, twelve instalment slots, the observation and the signature. Filled by the
// after-save print of the sale, the reprint, the pre-sale consultation, the renegotiation and
// the receipt: the caller creates it, rewrites the labels it knows (each label's text is its whole
// caption), gives it the items (abreItens or ADOQryRelDados) and prints or previews it.
class TfrmRelPedidos {
public:
    // FormCreate: logo, the configuration's company name, address and promotional message, the
    // quantity and price masks.
    explicit TfrmRelPedidos(const QSqlDatabase& db);
    ~TfrmRelPedidos();
    TfrmRelPedidos(const TfrmRelPedidos&) = delete;
    TfrmRelPedidos& operator=(const TfrmRelPedidos&) = delete;

    // The items of one launch (IteLcto with Produto and the launch's values) as the report's data.
    void abreItens(const QString& dsStatus, const QString& dsLancamento, int cdPessoa);
    // Items given by the caller: nmProduto, dsUnidade, cdFabricante, cdProduto, nrQtd,
    // dsReferencia, nrLote, vlUnitario, vlUnitario_Bruto, vlValor, vlDesconto, vlAcrescimo, ….
    void defineDados(zv::rel::Dados dados);

    // The half sheet (true) or A4.
    void defineMeiaFolha(bool meiaFolha);

    // Lays the report out (the band events run).
    std::shared_ptr<zv::rel::ModeloPaginas> monta();
    // Print dialog and printing, through the print seam; false when nothing was printed.
    bool Print(QWidget* pai);
    bool Preview(QWidget* pai);

    // How a laid-out order reaches the printer; tests replace it to read the pages.
    using Impressao = std::function<bool(TfrmRelPedidos& relatorio, QWidget* pai)>;
    static Impressao& impressao();

    zv::rel::Relatorio QrMdRel;
    // The sums of the printed lines' gross and net totals, from the last layout.
    double totalBruto = 0;
    double totalLiquido = 0;

    zv::rel::Banda* matedate;
    zv::rel::Banda* RLBand2;
    zv::rel::Banda* RLBand3;
    zv::rel::Elemento* RLI_logo;
    zv::rel::Elemento* QRLblEmpresa;
    zv::rel::Elemento* QRLblPrograma;
    zv::rel::Elemento* QRLblTitulo;
    zv::rel::Elemento* RLBarcode;
    zv::rel::Elemento* QrlCliente;
    zv::rel::Elemento* QrlEndereco;
    zv::rel::Elemento* QrlComplemento;
    zv::rel::Elemento* QrlCep;
    zv::rel::Elemento* QrlNr;
    zv::rel::Elemento* QrlBairro;
    zv::rel::Elemento* QrlTelefone;
    zv::rel::Elemento* QrlCidade;
    zv::rel::Elemento* QrlCPF;
    zv::rel::Elemento* QrlRG;
    zv::rel::Elemento* qrlblEmissao;
    zv::rel::Elemento* qrlTipoCobranca;
    zv::rel::Elemento* QrlnrOrcamento;
    zv::rel::Elemento* QrlVendedor;
    zv::rel::Elemento* QrlReimpressao;
    zv::rel::Elemento* qrlblReimpressao;
    zv::rel::Elemento* qrsysHora;
    zv::rel::Elemento* QrlApelido;
    zv::rel::Elemento* QreQtd;
    zv::rel::Elemento* QrePreco;
    zv::rel::Elemento* RLDBResult2;
    zv::rel::Elemento* QreTotal;
    zv::rel::Elemento* lblSubTotal;
    zv::rel::Elemento* lblTotal;
    zv::rel::Elemento* QRLD;
    zv::rel::Elemento* QrlAcreDesc;
    zv::rel::Elemento* QrlDescPorc;
    zv::rel::Elemento* QrlTotalG;
    zv::rel::Elemento* RlListados;
    zv::rel::Elemento* QrlDinheiro;
    zv::rel::Elemento* QrlChequeV;
    zv::rel::Elemento* QrlPrazo;
    zv::rel::Elemento* QrlCartao;
    zv::rel::Elemento* QRLabel14; // the caption of QrlCartao
    zv::rel::Elemento* QrlTroco;
    zv::rel::Elemento* qrlCredito;
    zv::rel::Elemento* QrlDepBanc;
    zv::rel::Elemento* QrlChave;
    zv::rel::Elemento* QrlObservacao;
    zv::rel::Elemento* qrlPromocional;
    // Instalment slots 1 to 12 (index 0 to 11).
    zv::rel::Elemento* QrLblDocumento[12];
    zv::rel::Elemento* QrLblVencto[12];
    zv::rel::Elemento* QrLblValor[12];

private:
    void montaTitulo();
    void montaItens();
    void montaResumo();
    void antesDeImprimir();
    void RLBand3BeforePrint();

    QSqlDatabase m_db;
    int m_casasPreco = 2;
};

} // namespace zv::vendas
