#pragma once
#include "domain/compras/Cotacao.h"
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "purchasing/cotacao/ConsultasCotacao.h"
#include "purchasing/cotacao/PlanilhaCotacao.h"
#include "purchasing/cotacao/ResultadoCotacao.h"
#include "purchasing/cotacao/SelecaoProdutos.h"

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TGrupoOpcoes;
namespace zv {
class ColunasFixas;
}

// "Cotação de preços": the buyer lists products and the suppliers asked for prices (letters A to
// Z without W and Y), types or imports each supplier's price and IPI, stores the quotation, sees
// the lowest, second and third offers per product and turns the lowest into purchase orders.
class TFrmCotacao : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmCotacao(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Header.
    TGrupoOpcoes* RgTipo;
    QLineEdit* EdtLancamento;
    QDateEdit* DtLancto;
    QTabWidget* PageControl1;
    // Page "Coleta de preços".
    QTableWidget* StringGrid2; // suppliers: letter, code, name, ICMS
    QComboBox* CbxFornecedor;
    QPushButton* BtnAdd;
    QLineEdit* EdtCdProduto;
    QComboBox* CbxProduto;
    QLineEdit* EdtReferencia;
    QLineEdit* EdtEstoque;
    QLineEdit* EdtQtd;
    QPushButton* BitBtn2; // "A&dd" a product
    QTableWidget* StringGrid1; // products and each supplier's price and IPI
    zv::ColunasFixas* m_colunasFixas = nullptr;
    QCheckBox* CheckBox1;
    TGrupoOpcoes* RadioGroup1;
    QCheckBox* CkbExcel;
    // Result pages.
    QTableWidget* StringGrid3;
    QTableWidget* StringGrid4;
    QTableWidget* StringGrid5;
    QLabel* Label7;
    // Buttons.
    QPushButton* SBF5;
    QPushButton* BtnCompra;
    QPushButton* BtnAprazo;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnExportar;
    QPushButton* btnImportar;
    QPushButton* BtnCartao;
    QPushButton* BtnSair;
    QAction* Ajuda1;             // "Ajuda" (F1)
    QAction* SelecionaProdutos1; // "Seleciona produtos..." (F11)

    // Tests answer these: the input box, the file to import, the file a sheet is written to.
    std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)> m_pedeTexto;
    std::function<QString()> m_escolheArquivo;
    std::function<QString()> m_arquivoPlanilha;

    void RgTipoClick();
    void CarregaCotacao();
    void BtnAddClick();
    void BitBtn2Click();
    void EdtCdProdutoEnter();
    void EdtQtdExit();
    void StringGrid1DblClick(int linha);
    // Leaving the product grid: every filled cell from the quantity on reads as its value with two
    // decimals (a text that is no number stays as typed; the save counts it as 0).
    void StringGrid1Exit();
    void BtnConfirmarClick();
    void BtnAprazoClick();
    void BtnCancelarClick();
    void PageControl1Change(int pagina);
    void BtnCompraClick();
    void BtnExportarClick();
    void btnImportarClick();
    void SelecionaProdutosClick();
    void BtnCartaoClick();
    // A product marked in the selection dialog: appended with quantity 0 unless already listed
    // (a product twice would make the quotation unsavable).
    void importaSelecionado(const zv::compras::TProdutoSelecao& p);

    // The screen's quotation as typed (numbers that do not read count as 0).
    TCotacao cotacao() const;
    // The quotation loaded or saved here (0: none); only it is ever replaced or deleted.
    int carregada() const { return m_carregada; }
    const zv::compras::TResultadoCotacao& resultado() const { return m_resultado; }

    // zv::cadprodutos::ChamadorConsultaProduto
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void consultaFechada() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void ProximaCotacao();
    void LimpaTela();
    void mostra(const TCotacao& c);
    void mostraPrecos(const TCotacao& c);
    void adicionaColunasFornecedor(int k);
    void adicionaProduto(int cdProduto, const QString& referencia, const QString& descricao, double qtd);
    void mostraResultado(QTableWidget* grade, const QList<zv::compras::TLinhaResultado>& linhas);
    void aplicaBotoes();
    bool grava();
    int numeroMostrado() const;
    int fornecedores() const;
    void CbxFornecedorChange();
    void CbxProdutoChange();
    zv::compras::TCabecalhoPlanilha cabecalho() const;
    void exportaPrimeiraPagina();
    QList<zv::compras::TLinhaResultado> linhasColeta() const;

    QList<zv::compras::TFornecedorLista> m_listaFornecedores;
    QList<zv::compras::TProdutoLista> m_listaProdutos;
    zv::compras::TResultadoCotacao m_resultado;
    int m_carregada = 0;
    int m_cdFornecedor = 0;
    double m_icmsFornecedor = 0;
};
