#pragma once
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "purchasing/orders/ConsultasPedido.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TGrupoOpcoes;

// "Relação de pedidos de compra.": the items list printed from the items consultation.
class TFrmRelPedidosCompra : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelPedidosCompra(QWidget* parent = nullptr);
    void preenche(const zv::compras::FiltroItens& f, const QString& titulo, const QString& filtros);
    zv::rel::Elemento* QRLblFiltros;
};

// "Consultas de Pedidos de Compra": the items of the purchase orders by supplier, product, period,
// order and arrival state, listed and printed.
class TFrmItensPedidosCompra : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmItensPedidosCompra(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QComboBox* CbxFornecedor;
    QLineEdit* EdtCdFornecedor;
    QComboBox* CbxProduto;
    QLineEdit* EdtCdProduto;
    QLineEdit* EdtPedido;
    TGrupoOpcoes* RgOpcoes;
    TGrupoOpcoes* RgOrdem;
    QTableWidget* DbGrid;
    QLabel* LblPedido;
    QLabel* LblEmissao;
    QLabel* LblChegada;
    QLabel* LblFornecedor;
    QLabel* LblCarregando;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;
    QTimer* Timer1;

    void MontaConsultaItens();
    void MontaComboProdutos(const QString& codigoFornecedor);
    void MostraPedidoAtual();
    void FornecedorChange();
    // The supplier code typed names the supplier chosen (Enter, or the box left with another code).
    void assentaFornecedor(bool porEnter);
    void ordenaPelaColuna(int coluna);
    void BtnImprimirClick();
    zv::compras::FiltroItens filtro() const;
    QString linhaFiltros() const;

    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void consultaFechada() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_ordem;
    QList<int> m_produtos;
};
