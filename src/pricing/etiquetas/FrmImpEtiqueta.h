#pragma once
#include "frame/forms/TelaMdi.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"
#include "products/consulta/ConsultaProduto.h"

#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QAction;
class QStandardItemModel;
class TGrupoOpcoes;

namespace zv::precos {

// "Impressão de Etiquetas": price, shelf and address labels. Page 1 prints label sheets of one
// product, customer type or customer; page 2 sheets of products found with the stock search;
// page 3 turns a selection of products, groups or persons into label data lines or printer
// commands (SelecaoEtiquetas); page 4 shows, saves and hands off the generated text.
class TFrmImpEtiqueta : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmImpEtiqueta(QWidget* parent = nullptr);

    // Page 1
    void RgOpcoesDiretoClick();
    void ImprimirDireto();
    // Page 2
    void PesquisaEspecifica();
    void AdicionaEspecifica();
    void ExcluiEspecifica(int linha);
    void ImprimirEspecificas();
    // Page 3
    void RgOpcoesClick();
    void EdtCodigoEnter();
    void ComboBox1Enter();
    void ComboBox1Escolha(int indice);
    void EntradaMarcada(QListWidgetItem* item);
    void PesquisaPorCodigo();
    void SelecionaPrateleira();
    void ChkAlteradosClick();
    void DatasAlteradas();
    void BtnGeraTextoClick();
    void BtnClientesClick();
    void BtnTlpClick();
    // Page 4
    void BtnSalvaTextoClick();
    void ImprimirArquivo();
    // "&Imprimir" of the page shown.
    void BtnImprimirClick();
    void PaginaMudou(int pagina);

    // The save dialog (tests answer it): the chosen path, empty when cancelled.
    using EscolheArquivo = std::function<QString(QWidget* pai, const QString& proposto)>;
    static EscolheArquivo& salvaComo();

    // The option of page 3 (Opcao::Nenhuma when none is chosen).
    etiquetas::Opcao opcao() const;
    etiquetas::Filtro filtro() const;
    // The checked entries of the list (the mark-all entry left out), in list order.
    QList<etiquetas::ItemMarcado> marcados() const;

    QTabWidget* PageControl1;
    QPushButton *BtnImprimir, *BtnGeraTexto, *BtnSalvaTexto, *BtnTlp, *BtnClientes, *BtnPrimeiro, *BtnProximo, *BtnAnterior,
        *BtnUltimo, *BtnAjuda, *BtnSair;
    // Page 1
    TGrupoOpcoes* RgOpcoesDireto;
    QLabel* LblDireto;
    QComboBox* CbxCodigoDireto;
    QComboBox* CbxNomeDireto;
    QLineEdit* EdtQtdLinhas;
    // Page 2
    TGrupoOpcoes* RgPesquisa;
    QLineEdit* EdtPesquisa;
    QCheckBox* ChkAtivos;
    QTableView* DBGrid1;
    QStandardItemModel* ModeloPesquisa;
    QLabel* LblListados;
    QLineEdit* EdtQtdEtiquetas;
    QTableWidget* SgDados;
    TGrupoOpcoes* RgTipoEtiqueta;
    // Page 3
    TGrupoOpcoes* RgOpcoes;
    TGrupoOpcoes* RgFiltrar;
    QLineEdit* EdtCodigo;
    QComboBox* ComboBox1;
    QListWidget* ListBox1;
    QCheckBox *ChkPequenas, *ChkImprimePreco, *ChkPrecoPromocao, *ChkSomentePromocao, *ChkFisica, *ChkJuridica, *ChkAlterados;
    QDateEdit* DtInicio;
    QDateEdit* DtFim;
    QLabel* LblA;
    QProgressBar* ProgressBar1;
    QAction* Prateleira1;
    // Page 4
    QPlainTextEdit* Editor;
    QString PathName;

    // The product look-up in its label mode ("*" in the code field).
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void consultaFechada() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void montaDireto(QWidget* pagina);
    void montaEspecificas(QWidget* pagina);
    void montaSelecao(QWidget* pagina);
    void montaArquivo(QWidget* pagina);
    void limpaSelecao();
    void adicionaMarcaTodos();
    void adicionaProdutos(const QList<etiquetas::ProdutoEtiqueta>& produtos);
    QListWidgetItem* novoItem(const QString& texto, int codigo);
    bool perguntaQuantidade(QListWidgetItem* item);
    void mostraTexto(const QStringList& linhas, bool desabilitaClientes);
    etiquetas::OpcoesLinhaProduto opcoesLinha() const;

    QHash<int, etiquetas::PessoaEtiqueta> m_pessoas;
    QList<etiquetas::ProdutoEtiqueta> m_produtosCombo;
    QList<std::pair<int, QString>> m_gruposCombo;
    bool m_marcando = false;
};

} // namespace zv::precos
