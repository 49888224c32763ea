#pragma once
#include "frame/forms/TelaMdi.h"
#include "frame/store/RegistrosLoja.h"
#include "products/consulta/ConsultaProduto.h"
#include "sales/consulta/ConsultasPrevenda.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class TGrupoOpcoes;

// "Consulta de pré-vendas / orçamentos": the filtered list of pre-sales and quotes with the items and
// details of the current one, the list's prints, the notice of new pre-sales, the 40-column reprint
// of a web pre-sale, and the deletion, reopening and reversal of a pre-sale. Reads and writes are in
// ConsultasPrevenda and OperacoesPrevenda; this screen copies controls to filters and rows to controls.
class TFrmItensLancamento : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmItensLancamento(QWidget* parent = nullptr);

    // Tab "Prevendas".
    QTabWidget* PageControl1;
    QWidget* tbPrevendas;
    QWidget* tbDados;
    TGrupoOpcoes* RgTipo;
    QDateEdit* DtEntrega;
    QDateEdit* Dt_Final;
    TGrupoOpcoes* RadioGroup1;
    QComboBox* CbxVendedor;
    QLineEdit* EdtCdVendedor;
    QComboBox* CbxCliente;
    QLineEdit* edtcdCliente;
    QComboBox* CbxProduto;
    QLineEdit* EdtCdProduto;
    TGrupoOpcoes* rgExibir;
    TGrupoOpcoes* RgLayout;
    QTableView* DBGrid1;
    QStandardItemModel* ADOQryConsulta;
    QLabel* LblListados;
    QLabel* Label4;
    QLabel* lblProfissional;
    QFrame* pnlNovaPrevedaWeb;
    QPushButton* lblNovaPrevendaWeb;
    QToolButton* lblFecharPnlNovaPrevendaWeb;
    QToolButton* imgSound;
    QToolButton* imgMute;
    QLabel* Label21;
    // Tab "Dados".
    QTableView* DBGrid2;
    QStandardItemModel* ADOQryItens;
    QLineEdit* edtPrevenda;
    QLineEdit* EdtDtEmissao;
    QLineEdit* EdtCodigoCliente;
    QLineEdit* EdtNomeCliente;
    QLineEdit* EdtcodVendedor;
    QLineEdit* EdtNomeVendedor;
    QLineEdit* EdtFormaPagamento;
    QLineEdit* EdtNumeroVenda;
    QLineEdit* EdtValor;
    QPlainTextEdit* memoObservacao;
    // Foot.
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdAnterior;
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QCheckBox* ckbItens;
    QCheckBox* ckbAgruparVendedor;
    QMenu* PopupMenu1;
    QAction* Help1;
    QAction* ProcuraPrvenda1;
    QAction* LocalizarpelondaNotaouCupomFiscal1;
    QAction* EstornaPrVendaPedido1;
    QAction* Cancelarestaprvenda1;
    QAction* ReimprimirprvendaWEB40colunas1;
    QTimer* Timer1;

    int ultimaPrevendaConhecida = -1;
    bool beeparNovaPrevendaWeb = true;

    // The rows listed, in grid order, and the current one (null with an empty list).
    const QList<zv::vendas::consulta::LinhaPrevenda>& linhas() const { return m_linhas; }
    const zv::vendas::consulta::LinhaPrevenda* atual() const;
    void vaiParaLinha(int linha);

    void MontaItens1();
    void MontaItens2();
    void MostraDadosPrevenda();
    void Timer1Timer();
    bool ExisteNovaPrevenda();
    void CarregaAvisoSonoro();
    void imgSoundClick();
    void imgMuteClick();
    void lblNovaPrevendaWebClick();
    void lblFecharPnlNovaPrevendaWebClick();
    void ReimprimirprvendaWEB40colunas1Click();
    void Help1Click();
    void Cancelarestaprvenda1Click();
    void EstornaPrVendaPedido1Click();
    void ProcuraPrvenda1Click();
    void LocalizarpelondaNotaouCupomFiscal1Click();
    void BtnMdImprimirClick();
    void ckbItensClick();
    void ckbAgruparVendedorClick();

    // The filters as the controls give them.
    zv::vendas::consulta::FiltroPrevendas filtro() const;

    // Seams tests replace: the beep of a new pre-sale, the input box of the searches, the folder
    // where print.bat is looked for.
    static std::function<void()>& bipe();
    static std::function<QString(const QString& titulo, const QString& texto)>& pedeTexto();

    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaFiltros(QWidget* pagina);
    void montaDados(QWidget* pagina);
    void montaMenu();
    void liga();
    void PreencheProdutosPrevenda();
    void preencheNomes(QComboBox* cbx, const QList<std::pair<QString, int>>& nomes);
    void nomeMudou(QComboBox* cbx, QLineEdit* codigo);
    void codigoMudou(QComboBox* cbx, QLineEdit* codigo);
    void CbxProdutoChange();
    void EdtCdProdutoChange(bool digitado);
    void filtroMudou();
    void mostraLinhas();
    void encontrada(int linha);
    void imprimeSintetico();
    void ImprimeAgrupadoVendedor();
    void imprimeAnalitico();
    std::optional<int> prevendaDosDados() const;

    QList<zv::vendas::consulta::LinhaPrevenda> m_linhas;
    // The stamp of the sale made of the pre-sale shown, read when it was shown: its reversal claims
    // the sale with it.
    qint64 m_versaoPedido = -1;
    QList<TCodigoNome> m_produtos;
    bool m_montando = false;
};
