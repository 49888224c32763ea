#pragma once
#include "domain/produtos/ListaProdutos.h"
#include "products/consulta/ConsultaProduto.h"
#include "frame/forms/MdCadastro.h"

#include <QPointer>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class TGrupoOpcoes;

namespace zv::cadprodutos {

class TFormConsultaVendas;

// "Consulta de Produtos": lists products with prices and stock (ListaProdutosVORN) and hands the
// chosen row to the screen that opened it. The dialog is non-modal; the calling screen is held
// through a QPointer, so a screen closed while the dialog is open is never written.
class TFrmCdEstoque : public TFrmMdCadastro, public NavegacaoConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmCdEstoque(QWidget* parent = nullptr);
    ~TFrmCdEstoque() override;

    // The caller kind (0: the toolbar's plain look-up; 3, 4, 7–12, 14–17: the calling screens).
    int vTipoForm = 0;
    // False: service products are left out (purchase orders).
    bool IncluirServicos = true;
    // Year of the inventory caller (kind 16).
    int AnoInventario = 1;

    // The screen that receives the chosen row: `tela` is the QObject behind `chamador` (usually the
    // same object); once `tela` is destroyed the chamador is never called again.
    void defineChamador(QWidget* tela, ChamadorConsultaProduto* chamador);
    ChamadorConsultaProduto* chamador() const;

    // Runs the search with the current controls and caller kind.
    void AtualizaQryConsulta();
    // Kinds 14, 15, 16: removes "<<Todos>>" and "07 - Material de Uso e Consumo" from the item
    // types and selects the first one (which searches again).
    void RestringeTiposItem();

    // The current row as a caller receives it; false when the list is empty.
    bool produtoConsultado(ProdutoConsultado& produto) const;

    // NavegacaoConsultaProduto (the product details viewer).
    int produtoAtual() const override;
    bool proximoProduto() override;
    bool produtoAnterior() override;

    // The dialog's commands (the pop-up entries and keys run them).
    void SelecionaModo(int modo);           // F2…F7, F9, Ctrl+P
    void ListaSimilares();                  // F8
    void RegistraVendaPerdida();            // F10: asks the quantity (with 516 "N", else "Acesso Negado!")
    bool GravaVendaPerdida(const QString& resposta); // F10 with the answer given; true when saved
    void VisualizaVendas();                 // F11
    void ConsultaEspecificacao();           // F12
    void LimpaTextoPesquisa();              // Alt+Backspace
    void Seleciona();                       // Enter in the search box
    void Cancela();                         // Esc in the search box
    void Sai();                             // "Sai&r"

    // Components, by their names.
    TGrupoOpcoes* RadioGroup1;
    QComboBox* CBxTpItem;
    QCheckBox* CheckBox1;
    QLabel* LblListados;
    QTimer* TimerRealizarPesquisa;
    // The sales window opened by F11, while it is open.
    QPointer<TFormConsultaVendas> FormConsultaVendas;

    // True while the grid shows the similar-products list (F8).
    bool listandoSimilares() const { return m_similares; }

    // The dialog's client area: 921 x 444 (or what the controls need, when more).
    QSize sizeHint() const override;

protected:
    void FormCreate() override;
    void FormClose() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void EdtConsultaChange() override;
    void EdtConsultaKeyDown(int tecla) override;
    void DBGrid1DblClick() override {}
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;

private:
    void montaTela();
    void aplicaEstadoSalvo();
    void gravaEstado();
    void formataColunas();
    void mostraContagem();
    void carrega(const ParametrosListaProdutos& p);

    QSet<QObject*> m_comAtalhos; // controls where the pop-up keys work
    QPointer<QWidget> m_tela;
    ChamadorConsultaProduto* m_chamador = nullptr;
    bool m_similares = false;
    bool m_modoBarras = false;
    int m_casasPreco = 2; // for this dialog only; -1 shows the plain value
    ParametrosListaProdutos m_parametros; // those of the last search (F8 starts from them)
};

// Opens the look-up for a calling screen (non-modal, a child window of the main window). One
// dialog per caller: a second call for the same `telaChamadora` raises the open dialog and answers
// it. `chamador` may be null (a plain look-up). The dialog becomes the program's current look-up.
TFrmCdEstoque* AbreConsultaProduto(QWidget* telaChamadora, ChamadorConsultaProduto* chamador, int vTipoForm);
// The look-up opened last, while it is open (null otherwise).
TFrmCdEstoque* ConsultaProdutoAberta();

} // namespace zv::cadprodutos
