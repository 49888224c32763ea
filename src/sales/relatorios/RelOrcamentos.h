#pragma once
#include "platform/report/Relatorio.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

class QWidget;

namespace zv::vendas {

// The reprint of a quote or pre-sale on a half sheet (210 × 140 mm; the reprint screen may ask
// for 297 mm): company header with logo, the number as a Code 128 barcode, the customer block,
// one line per item (gross and net unit prices, line total) and a summary whose totals the form
// computes line by line. The caller gives the rows (`abreOrcamento` or `defineDados`: nrOrcamento,
// nmPessoa, cdProduto, nmProduto, dsUnidade, NrQtd, vlPreco, vlDesconto, nrDesconto, dsPrateleira,
// dsReferencia, cdCodigoDIC, dtEmissao, hrHora, dsCaminho), rewrites the customer labels it knows
// (each label's text is its whole caption) and prints or previews.
class TfrmRelOrcamentos {
public:
    explicit TfrmRelOrcamentos(const QSqlDatabase& db);
    ~TfrmRelOrcamentos();
    TfrmRelOrcamentos(const TfrmRelOrcamentos&) = delete;
    TfrmRelOrcamentos& operator=(const TfrmRelOrcamentos&) = delete;

    // The lines of a stored quote with its header's number, salesman, discount and dates.
    void abreOrcamento(int nrOrcamento);
    void defineDados(zv::rel::Dados dados);
    // Sheet height in mm (140 by default; 297 for a whole A4 sheet).
    void defineAltura(double mm);

    // Moves the shelf, unit, quantity, unit price and net price columns (headings and fields)
    // sideways by `mm` (negative to the left).
    void DeslocaColunas(double mm);

    std::shared_ptr<zv::rel::ModeloPaginas> monta();
    bool Print(QWidget* pai);
    bool Preview(QWidget* pai);

    zv::rel::Relatorio QrMdRel;
    // Running gross and net line totals of the last layout.
    double totalBruto = 0;
    double totalLiquido = 0;

    zv::rel::Banda *RLBand1, *RLBand2, *RLBand3;
    zv::rel::Elemento *qrImage, *QRLblEmpresa, *QrlCnpj, *QRLblPrograma, *QrlTel, *QrlEmail, *QRLblTitulo, *QrlnrOrcamento,
        *RLBarcode, *QrlVendedor, *QrlEmissao, *QrlHora, *QrlValidade, *QrlCliente, *QrlEndereco, *QrlCep, *QrlBairro, *QrlTelefone,
        *QrlCidade, *QrlCPF, *QrlRG, *QrlUF, *QrlComplemento, *QrlReimpressao, *QRLabel1;
    // Column headings: reference, description, shelf, unit, quantity, unit price, net price,
    // internal reference (hidden), total.
    zv::rel::Elemento *RLLabel1, *QRLabel6, *RLLabel5, *QRLabel12, *QRLabel7, *QRLabel8, *RLLabel2, *RLLabel6, *RLLabel9;
    // Line fields; RLLblUnitario, RLLblDesconto and RLLblTotal print the unit, net and total values.
    zv::rel::Elemento *QreProduto, *RLDBText1, *QREDescricao, *RLDBText2, *QreUnidade, *QREQtd, *RLLblUnitario,
        *RLLblDesconto, *RLLblTotal, *RLDBText4, *Image1;
    zv::rel::Elemento *lblSubTotal, *QREDesconto, *lblValorDesconto, *lblTotal, *RLMemo1, *RlblFormaPgto, *qrlPromocional,
        *QrlPrevisao;

private:
    void montaTitulo();
    void montaItens();
    void montaResumo();
    void antesDeImprimir();
    QString formaPagamento(const QVariant& nrOrcamento) const;

    QSqlDatabase m_db;
    int m_casasPreco = 2;
};

} // namespace zv::vendas
