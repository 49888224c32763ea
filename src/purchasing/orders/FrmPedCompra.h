#pragma once
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "purchasing/orders/ItensPedido.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TGrupoOpcoes;

// "Pedido de Compra": buyers write an order to a supplier, change it, record arrivals (all at once
// or item by item), delete it and print it. The page "&Produtos" also lists candidate products with
// their recent sales and a suggested quantity. The saves go through TDAOPedidoCompra; a failed save
// keeps what was typed so the buyer can retry.
class TFrmPedCompra : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmPedCompra(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Header.
    TGrupoOpcoes* RgTipo;
    QLineEdit* EdtLancto;
    QLineEdit* EdtOperador;
    QDateEdit* DtLancto;
    QDateEdit* DtChegada;
    QTabWidget* PageControl;
    // Page "Fornecedor".
    QComboBox* CbxNome;
    QLineEdit* CbxCdNome;
    // The supplier's registry data, read-only while a supplier is chosen.
    QLineEdit* EdtRazao;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCidade;
    QLineEdit* EdtCep;
    QLineEdit* EdtUf;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtInscricao;
    QLineEdit* EdtCnpj;
    QLabel* LblCadastrado; // "Cadastrado como:" and the supplier's role
    QLineEdit* EdtFormaPGTO;
    QLineEdit* EdtDesc;
    TGrupoOpcoes* RgFrete;
    QComboBox* CbxTransp;
    QLineEdit* EdtCdTransp;
    // The carrier's registry data (read-only).
    QLineEdit* EdtTranspUf;
    QLineEdit* EdtTranspEndereco;
    QLineEdit* EdtTranspCidade;
    QLineEdit* EdtTranspCnpj;
    QLineEdit* EdtTranspInscricao;
    QLineEdit* EdtTranspTelefone;
    QPlainTextEdit* MemoObs;
    QPushButton* SbObservacao; // the supplier's note into the observations
    QLabel* LblContadores;     // "Listados: ", "Soma Recebidos: " of a loaded order
    QPlainTextEdit* MemoEndereco;
    QPlainTextEdit* MemoObs2;
    QPlainTextEdit* MemodsPreVendasSol;
    // Page "&Produtos".
    QLineEdit* EdtCodigo;
    QComboBox* CbxDescricao;
    QLineEdit* EdtQtd;
    QLineEdit* EdtPreco;
    QLineEdit* EdtIpi;
    QLineEdit* EdtIcms;
    QLineEdit* EdtDesconto; // freight percent
    QLineEdit* EdtRefer;
    QLabel* LblProduto;
    QTableWidget* SgDados;
    QLineEdit* EdtTotal;
    QLabel* LblRecebidos;
    QLineEdit* EdtItem;
    QLineEdit* EdtQtdChegada;
    // Search list.
    TGrupoOpcoes* RGCombo;
    TGrupoOpcoes* RGgiro;
    QComboBox* CbxGrupo;
    QPushButton* BtnAvista; // "&Montar Lista"
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckGiro;
    QPushButton* btnSolicitarTudo;
    QTableWidget* SGPesquisa;
    QLabel* LblListados;
    QProgressBar* ProgressBar1; // counts the rows while the list fills
    QAction* ProcuraVendas1; // "Mostrar Vendas" (F11)
    // The input box of the list's searches (tests answer it).
    std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)> m_pedeTexto;
    // Print options.
    QCheckBox* CkbDtSaida;
    QCheckBox* CkbPrevisao;
    TGrupoOpcoes* rgReferencia;
    // Buttons.
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnAprazo;  // "&Excluir"
    QPushButton* BtnCheque;  // "Baixa Total"
    QPushButton* BtnCartao;  // "Baixa &Parcial"
    QPushButton* BtnMdImprimir; // "&Romaneio"
    QPushButton* SBF5;
    QPushButton* BtnSair;

    // The actions (the buttons call them; tests too).
    void BtnConfirmarClick();
    void BtnChequeClick();
    void BtnCartaoClick();
    void BtnAprazoClick();
    void BtnMdImprimirClick();
    void BtnCancelarClick();
    void EdtLanctoExit();
    void EdtCodigoExit();
    void EdtReferExit();
    void EdtQtdChegadaExit();
    void BtnAvistaClick();
    void ProcuraVendas1Click();
    void pintaPerdidas(int linha);
    void SGPesquisaDblClick();
    void SgDadosDblClick(int linha);
    // A quantity typed in the item grid; leaving the grid.
    void SgDadosKeyUp(int linha);
    void SgDadosExit();
    void Formula();
    void btnSolicitarTudoClick();
    void LimpaCampos();
    void RgTipoClick();
    bool modoLivros() const { return m_livros; }
    const zv::compras::ItensPedido& itens() const { return m_itens; }

    // The printing of the order (priced or packing list) after a save or from "&Romaneio".
    void ImprimeOrcamento(int nrLancto, bool romaneio);

    // zv::cadprodutos::ChamadorConsultaProduto
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void consultaFechada() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void MontaCombo();
    void AtualizaCombProdutos();
    void UltimoLancamento();
    void PreencheEnderecoEntrega();
    void CbxNomeChange();
    void CbxTranspChange();
    bool mostraProduto(int cdProduto);
    void LimpaCamposProduto();
    void mostraItens();
    void aplicaBotoes();
    void RGComboClick();
    void CbxGrupoChange();
    void procuraNaLista(int coluna);
    void abrePaginaProdutos();
    QString textoFornecedor() const;
    bool grava(); // true when saved
    int operador() const;

    zv::compras::ItensPedido m_itens;
    std::optional<TPedidoCompra> m_carregado; // the order as loaded (mode "&Alterar / Consultar")
    bool m_livros = false;
    int m_casasQtd = 2;
    int m_casasPreco = 2;
    int m_linhasVazias = 0; // blank rows a deletion leaves at the grid's end (its row count stays)
    int m_marcador = 0; // the row the sales computation fills (0: the current row)
    QString m_produtoNome;
    double m_precoVenda = 0;
    double m_ultimaCompra = 0;
};
