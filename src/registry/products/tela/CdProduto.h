#pragma once
#include "frame/forms/MdCadastro.h"
#include "domain/pessoas/TipoCliente.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "products/comum/OpcoesImpressao.h"
#include "products/tela/GravacaoProduto.h"
#include "products/tela/paginas/ControlesGeral.h"
#include "products/tela/paginas/ControlesPreco.h"
#include "products/tela/paginas/ControlesSped.h"
#include "products/tela/paginas/ControlesTributos.h"
#include "products/tela/paginas/ControlesEspecificacao.h"
#include "products/tela/paginas/ControlesFormula.h"
#include "products/tela/paginas/ControlesImpressao.h"
#include "products/tela/paginas/ControlesIngredientes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class TGrupoOpcoes;

namespace zv::cadprodutos {
class AcoesMassaProduto;
class PaginaEspecificacao;
class PaginaFormula;
class PaginaImpressao;
class PaginaIngredientes;
class PaginaProduto;
class TListaCadastroProdutos;
class PaginaGeral;
class PaginaTributos;
class PaginaPreco;
class PaginaSped;
class ComposicaoPreco;
struct ContextoPreco;
struct ValoresPreco;

// Store settings the product screen works with, read once when it is created. Empty values get
// the screen's own defaults here: the program-wide configuration copy stays as it was.
struct ConfiguracaoTelaProduto {
    QString tpEmpresa;      // tax regime: "N", "S", "R", "E"; empty or a blank reads "N"
    QString ramoAtividade;        // line of business: "O", "A", "D" veterinary, "H" hospital supplies
    QString liberaEstoqueCadastro;       // "S" allows editing the stock quantities; empty reads "N"
    QString MostraPedido;   // "N" hides the "Pedido" quantity; empty or a blank reads "S"
    QString atacadista;       // "S" wholesaler
    QString dsUf;           // the store's state
    int CasasPreco = 2;
    bool informarRemarcacao = false;
    bool habilitaLoteValidade = false;
    bool nuvem = false;     // cloud product replication configured
    bool delivery = false;  // the order-taking app is in use
    double aliqIcmsSimples = 0;

    // From the login's configuration copy, with the defaults applied.
    static ConfiguracaoTelaProduto daSessao();
    bool saude() const { return ramoAtividade == QLatin1String("H") || ramoAtividade == QLatin1String("D"); }
    // The stock quantities are typed on the screen and written by a change.
    bool estoqueEditavel() const { return liberaEstoqueCadastro == QLatin1String("S"); }
};

// The federal deduction of a product: the share of the federal taxes on the sale that is not due.
// Products whose NCM carries no PIS and COFINS (rate 0) keep those contributions out of the
// federal-tax percentage: 3,65 % under presumed profit, 9,25 % under real profit.
constexpr double DeducaoPisCofinsPresumido = 3.65;
constexpr double DeducaoPisCofinsReal = 9.25;

// Works out the deduction: the simplified-regime ICMS rate when the regime is "S" and the CSOSN
// (characters 2 to 4 of the ICMS situation) is "500"; then, when the NCM row exists with a zero
// PIS+COFINS rate, the deduction of presumed or real profit.
double DeducaoFederal(const QString& regime, const QString& situacao, double aliqIcmsSimples, bool temNcm,
                      double taxaPisCofins);

// "Simples Nacional", "Lucro Presumido", "Simples Excesso" or "Lucro Real"; empty for another letter.
QString NomeRegimeTributario(const QString& regime);

} // namespace zv::cadprodutos

// The product registry screen "Cadastro de produtos": the list of products, the product's data on
// seven inner pages and the print page. Loading a product fills the data pages from the list row
// and a few look-ups and works the margins and markups back from the stored prices.
//
// Units: CdProduto.cpp (states, pages, navigation, locking the fields), CdProdutoTela.cpp (the
// controls), CdProdutoCarga.cpp (loading a product), CdProdutoPreparo.cpp (creation, New, value
// edits); the pages in paginas/, the bulk actions in AcoesMassaProduto.
class TFrmCdProduto : public TFrmMdCadastro,
                      public zv::cadprodutos::ControlesGeral,
                      public zv::cadprodutos::ControlesTributos,
                      public zv::cadprodutos::ControlesPreco,
                      public zv::cadprodutos::ControlesSped,
                      public zv::cadprodutos::ControlesEspecificacao,
                      public zv::cadprodutos::ControlesFormula,
                      public zv::cadprodutos::ControlesIngredientes,
                      public zv::cadprodutos::ControlesImpressao {
    Q_OBJECT
    // The inner pages work on the screen's record and controls.
    friend class zv::cadprodutos::PaginaGeral;
    friend class zv::cadprodutos::PaginaTributos;
    friend class zv::cadprodutos::PaginaPreco;
    friend class zv::cadprodutos::PaginaSped;
    friend class zv::cadprodutos::PaginaEspecificacao;
    friend class zv::cadprodutos::PaginaFormula;
    friend class zv::cadprodutos::PaginaIngredientes;
    friend class zv::cadprodutos::PaginaImpressao;
    friend class zv::cadprodutos::AcoesMassaProduto;
public:
    explicit TFrmCdProduto(QWidget* parent = nullptr);
    ~TFrmCdProduto() override;

    // Inner pages by index.
    enum Pagina { Geral = 0, InfoTributaria, ComposicaoPreco, Sped, Especificacao, Formula, Ingredientes };

    // --- Operations shared by the parts of the screen ---
    void AtualizaQryConsulta();
    // Shows the list's current product on the pages and keeps its copy: the base form's load (the
    // row read again and the product's copy in one read). "Nenhum produto encontrado." without one.
    void CarregarCampos();
    void BloqueiaCampos();
    void DesbloqueiaCampos();
    void MostraRegimeTributario();
    void MarcaPrecoAlterado();
    bool ExistePessoaCadastrada(const QString& tipo);
    bool ExisteGrupoCadastrado(const QString& tipo);

    // Handlers.
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void PgCtrolDadosProdutosChange();
    // False keeps the current inner page (a new product with required fields missing).
    bool PgCtrolDadosProdutosChanging(int atual);
    void Navega(void (TFrmMdCadastro::*movimento)());

    const zv::cadprodutos::ConfiguracaoTelaProduto& configuracao() const { return m_config; }

    // Set while the screen moves to the supplier field: the price fields it leaves run no exit.
    bool semSaidasPreco = false;


protected:

    // --- Saving: the checks before the writes (CdProdutoSalvar.cpp) ---
    void BtnMdSalvarClick() override;
    // Whether the barcode the product had when the change began may still be replaced.
    bool PodeAlterarCodigoBarras(const QString& codigoBarras);
    // Whether the barcode was sold through the fiscal printer this month (reducaoz_r5).
    bool ExisteNaReducaoZDoMes(const QString& codigoBarras);
    // The chain's three parts: both states, a new product, a changed one; false stops the save.
    bool verificaSalvarComum();
    bool verificaSalvarNovo();
    bool verificaSalvarAlteracao();
    // The required controls among the direct children of each container; at the first empty one
    // the required-field check reports it, then the page comes to the front with it focused.
    bool obrigatoriosPreenchidos(QWidget* pagina, std::initializer_list<QWidget*> conjuntos);
    // Brings the data page and its inner page to the front and focuses the control (selecting
    // its text when asked).
    void mostraPaginaSalvar(QWidget* pagina, QWidget* foco, bool seleciona = false);

    // --- Saving: the database writes and the branch list (CdProdutoGravacao.cpp) ---
    // The writes of a new product and of a changed one, after the checks passed.
    void GravaProdutoNovo();
    void GravaProdutoAlterado();
    // Keeps the loaded product as the copy a change compares with: the stored row read again
    // (`releitura`, at the end of every load) and what the screen shows (again when a change begins).
    void guardaCopiaCarregada(bool releitura);
    zv::cadprodutos::CopiaProduto m_copia;
    // Browsing the product just saved: standard buttons, the list on its row, fields locked.
    void mostraProdutoGravado(int codigo);
public:
    // The branches (person codes) that carry the shown product; none while branch
    // synchronisation is off. Loaded with the product, written by the save of a product.
    std::optional<QList<int>> filiaisProduto;
    // A product was saved since the screen opened.
    bool salvouOProduto = false;
protected:

    // --- Deleting (CdProdutoExclusao.cpp) ---
    // Deletes the shown product (zv::cadprodutos::excluiProduto), or deactivates it under cloud
    // synchronisation, after the delete right and the user's confirmation.
    void BtnMdExcluirClick() override;

public:
    // The screen's price-change record on the main connection, made on first use and reused for
    // every product; preencherProdutoAlterado fills it, the save of a change stores it.
    TProdutoAlterado& produtoAlterado();
protected:
    std::unique_ptr<TProdutoAlterado> m_produtoAlterado;

    // --- Field events and the list's actions (CdProdutoCampos.cpp) ---
public:
    // Wires the data pages' fields to their pages' handlers and the list's actions below; called
    // once by ligaSinais().
    void ligaSinaisCampos();
    // The list's pop-up menu: the entries of the list's product, the designed column order.
    void Listarentradasdoproduto1Click();
    void ImprimirEtiquetas1Click();
    void Resetaaordermdascolunas1Click();
    // Sorts the list by the column of the title clicked; a BLOB or memo column is refused.
    void DBGrid1TitleClick(int coluna);
    // The base form's help, then the screen's own help context.
    void Help1Click() override;
    // Key and focus events of the data pages' fields (their event filter), handed to the pages.
    bool eventoCampo(QObject* alvo, QEvent* e);

protected:
    // --- Code fields and look-ups (CdProdutoCodigos.cpp) ---
    // Warns and answers true when two additional codes of SgCodigos are equal.
    bool ExistemCodigosAdicionaisIguais();
    // Blanks every stored column position of the list grid.
    void ResetaOrdemColunas();
    // Stores the list grid's present column order (run when the user moves a column).
    void SalvaOrdemColunas();
    // The list grid's column moves, stored at once.
    void ligaOrdemColunas();
    // Each page's own wiring, then the general page's code fields.
    void ligaPaginas();
    // Puts the list grid's columns in the open screen's order (m_ordemColunas).
    void AplicaOrdemColunas();
    // A stored order applied to the grid's columns (field names, left to right): for each stored
    // position in turn, the column bound to the stored name trades places with the column there.
    // A name of no column (empty, a reset's blank, a field the list lost) leaves its position.
    static QStringList aplicaOrdemColunas(QStringList colunas, const QStringList& salvos);

    // --- Fiscal details (CdProdutoFiscal.cpp) ---
    // The latest server moment at which a launch of kind "C" or "P" holding the product was
    // recorded (null when there is none).
    QDateTime DataUltimaMovimentacao();
    // The key filters of the CFOP edits (their look-up, first digit and exit on the tax page), the
    // fiscal fields' masks and the SPED reduction's exit (the SPED page's).
    void ligaSinaisFiscal();

    // Code fields: the list grid's column order of the open screen (field names, left to right;
    // empty: the designed order), whether the stored order is still to be applied, and whether
    // the columns are being placed by the program (not moved by the user).
    QStringList m_ordemColunas;
    bool m_aplicarOrdemSalva = false;
    bool m_arrumandoColunas = false;
    bool m_ordemLigada = false;

public:
    // The print button: the print page's dispatch.
    void BtnMdImprimirClick() override;

    // --- Customer types and branches of the product (CdProdutoTipoCliente.cpp) ---
    // The customer types linked to the shown product, as stored (loaded with the product).
    std::optional<QList<TDOMTipoCliente>> tiposClienteProduto;

public:


    // --- The screen's own fields ---
    QString PARAM;
    bool Clickou = false;
    double vDesc_Federal = 0;
    double Desc_Federal = 0;
    double vauxi_Credito_PIS_COFINS = 0;
    double vAliquota = 0;
    QString caminho;
    QString infoMVA;
    std::array<QString, 11> valores_temp;
    // The server moment at which the shown product was loaded; the save compares it with the
    // product's last movement, a server time too.
    QDateTime dtInicioSessao;
    // Put aside when a change begins, for the save.
    QString notaFiscalAnterior;
    QString codBarrasAnterior;

    // --- Components ---
    // The list page's filters, query, count and growth (created with the screen's set-up).
    zv::cadprodutos::TListaCadastroProdutos* lista = nullptr;
    QTabWidget* PgCtrolDadosProdutos;
    QWidget* TbSheetGeral;
    QWidget* TabSheetInfoTributaria;
    QWidget* TabSheetComposicaoPreco;
    QWidget* TbShtSped;
    QWidget* TbSheetMdEspecificacao;
    QWidget* TabSheFormula;
    QWidget* TbSheetIngredientes;
    // The inner pages (each the widget of its tab), created once with the screen.
    zv::cadprodutos::PaginaGeral* pgGeral = nullptr;
    zv::cadprodutos::PaginaTributos* pgTributos = nullptr;
    zv::cadprodutos::PaginaPreco* pgPreco = nullptr;
    zv::cadprodutos::PaginaSped* pgSped = nullptr;
    // The pages with their own class, in tab order.
    zv::cadprodutos::PaginaEspecificacao* pgEspecificacao = nullptr;
    zv::cadprodutos::PaginaFormula* pgFormula = nullptr;
    zv::cadprodutos::PaginaIngredientes* pgIngredientes = nullptr;
    // The print page (on the base form's report page) and the bulk actions of the pop-up menu.
    zv::cadprodutos::PaginaImpressao* pgImpressao = nullptr;
    zv::cadprodutos::AcoesMassaProduto* massa = nullptr;
    const QList<zv::cadprodutos::PaginaProduto*>& paginas() const { return m_paginas; }
    QMenu* menuProduto;
    QAction* aaaa1;
    QAction* CustodeMercadorias1;
    QAction* GravaTrasf1;
    QAction* ColarMVAdocadastrodeestadossomentepAutopeas1;
    QAction* ImprimirEtiquetas1;
    QAction* Listarentradasdoproduto1;
    QAction* Resetaaordermdascolunas1;


protected:
    void FormCreate() override;
    void FormShow();
    // The base form's reload of the current row: only the data page shows a product (any page
    // when CarregarCampos asks).
    void CarregaCampos() override;
    // The pages filled from the current row, the product's copy kept (inside CarregaRegistro).
    void mostraProduto();
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void EdtConsultaChange() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Work of the price, tax, formula and branch parts that the load calls in its order; each
    // fills its own controls.
    virtual void limparValoresTemp() { valores_temp.fill({}); }
    // The product's branch list (CdProdutoGravacao.cpp).
    virtual void MontarProdutosFiliais(int cdProduto);
    // The product's customer types into tiposClienteProduto (CdProdutoTipoCliente.cpp).
    virtual void MontarProdutosTipoCliente();
    // FCI number of the shown product and whether it may be typed (CdProdutoFiscal.cpp).
    virtual void CarregaFCI();
    virtual void verificaCodigoFCI();
    // Fills the price-change record from the stored prices (CdProdutoAlteracoes.cpp).
    virtual void preencherProdutoAlterado();
    // Item type "07" (consumption material): the price fields that do not apply, opened again or
    // closed (CdProdutoFiscal.cpp).
    virtual void ExibiCamposConsumo();
    virtual void OcultaCamposConsumo();
    // The SPED page's header and factor fields (CdProdutoCampos.cpp).
    virtual void preencherCamposFator();
    // The purchase factor column (CdProdutoFiscal.cpp).
    virtual void CriaCampoFatorCompra();
    virtual void PreencheUnidades();
    // The list grid's stored column order (CdProdutoCodigos.cpp).
    virtual void CarregaOrdemColunas();
    void LimpaCodigosAdicionais();
    // Empties the fields of "Geral", "Info. Tributárias de Venda", "Composição de Preço" and
    // "Especificações" (a new empty product).
    void LimpaPaginas();

private:
    void montaTela();
    void ligaSinais();
    void preparaConfiguracao();
    void preencheListas();
    void avisaPreRequisitos();
    void dadosTributarios();
    void leCodigosAdicionais(int produto);
    QWidget* focoDaPagina(bool abrindo) const;
    void voltaParaGeral();

    // The list's current product (an empty record when the list has none).
    QSqlRecord linhaLista() const;
    bool temLinhaLista() const;

    zv::cadprodutos::ConfiguracaoTelaProduto m_config;
    QList<zv::cadprodutos::PaginaProduto*> m_paginas;
    QHash<QString, QString> m_descricaoST; // ICMS situation code -> description
    bool m_mudandoPagina = false;
    bool m_semRecarga = false;
    bool m_carregaProduto = false; // CarregarCampos is loading: the product shows whatever the page
    int m_paginaDados = 0;
};
