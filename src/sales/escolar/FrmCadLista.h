#pragma once
#include "frame/forms/MdCadastro.h"
#include "domain/pessoas/DadosPessoa.h"
#include "domain/prevenda/DAOPrevendaEscolar.h"
#include "products/consulta/ConsultaProduto.h"
#include "sales/escolar/LinhasLista.h"

#include <QHash>
#include <QSqlQueryModel>
#include <QTableView>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QTableWidget;
namespace zv::vendas::escolar {
struct FiltrosEscolares;
}

// "Cadastro de Lista": the school book lists, per school, grade and exercise year, with their
// books and quantities. The consultation lists one year; the data page creates, changes and
// deletes lists (through ListasEscolares, one transaction each); "&Imprime Dados" holds the
// student panel and the book reports.
class TFrmCadLista : public TFrmMdCadastro, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmCadLista(QWidget* parent = nullptr);

    // How the screen was opened; the main menu sets "C".
    QString Vform = QStringLiteral("C");

    // The list's priced quote ("Orçamento"), set by the book reports; without it the button says
    // the print is not available.
    static std::function<void(TFrmCadLista&)>& impressaoOrcamento();

    // Consultation page.
    QLabel* LblCmbConsulta;
    QLabel* LblMdConsulta;
    QLineEdit* EdtConsulta; // the base's filter text
    QLabel* Label19;
    QComboBox* CbxAnoFiltro;
    QLabel* Label12;
    QLabel* Label2;
    QTableView* DBGrid2;
    QSqlQueryModel* ADOQryItens;
    // Data page.
    QLineEdit* EdtcdLista;
    QComboBox* CbxAno;
    QGroupBox* GroupBox1;
    QLineEdit* EdtcdEscola;
    QComboBox* CBxEscola;
    QLineEdit* EdtcdSerie;
    QComboBox* CBxSerie;
    QGroupBox* GroupBox2;
    QLineEdit* edtcdProd;
    QComboBox* CBxProduto;
    QLineEdit* EdtQtdObj;
    QGroupBox* GroupBox3;
    QTableWidget* StringGrid1;
    QLabel* LblListados;
    // Print page: the book reports and the student panel.
    QGroupBox* RgTipoRel;
    QList<QRadioButton*> RgTipoRelItens;
    QLabel* Label30;
    QComboBox* CbxFiltrarLivrosSolicitados;
    QLabel* Label31;
    QComboBox* CbxFiltrarRelacaoAlunosPreVenda;
    QLabel* Label26;
    QComboBox* CbxOrdenar;
    QCheckBox* CbxExibirProdutos;
    QGroupBox* RgData;
    QList<QRadioButton*> RgDataItens;
    QGroupBox* GrpFiltros;
    QLineEdit* EdtCdPessoa;
    QComboBox* CbxPessoa;
    QLineEdit* edtcdProdFltro;
    QComboBox* CbxProdutoFiltro;
    QLineEdit* EdtCdFornecedor;
    QComboBox* CbxFornecedor;
    QLineEdit* EdtPrevenda;
    QLineEdit* EdtApelido;
    QComboBox* CbxForracao;
    QLineEdit* EdtCdListaImpressao;
    QLineEdit* EdtSequencial;
    QLineEdit* EdtPedido;
    QComboBox* CbxEscolaFiltro;
    QComboBox* CbxSerieFiltro;
    QComboBox* CbxTurno;
    QLabel* LblPeriodo;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLineEdit* EdtObs;
    QCheckBox* CbxSomenteFalta;
    QLabel* LblLivros;
    QTableWidget* SgLivros;
    // Extra buttons.
    QPushButton* btnOrcamento;
    QPushButton* btnAtualizar;
    QPushButton* BtnExport;

    // The list the quote prints: the data page's list when that page is shown, otherwise the
    // consultation's current list; 0 when the consultation has no rows.
    int listaDoOrcamento() const;

    // The lines being edited (the grid shows them).
    const zv::vendas::escolar::LinhasLista& linhas() const { return m_linhas; }

    // Handlers, by their names.
    void btnAtualizarClick();
    void btnOrcamentoClick();
    void CbxAnoFiltroChange();
    void CBxEscolaChange();
    void CBxSerieChange();
    void edtcdProdExit();
    void edtcdProdChange();
    void EdtQtdObjExit();
    void StringGrid1DblClick();
    // Print page.
    int tipoRelatorio() const;
    void RgTipoRelClick();
    void RgDataClick();
    void BtnMdImprimirClick() override;
    void carregaLivros();
    void limpaPainel();
    void EdtCdPessoaExit();
    void CbxPessoaChange();
    void CbxPessoaExit();
    void EdtPrevendaChange();
    void EdtPrevendaExit();
    void EdtSequencialExit();
    void EdtApelidoExit();
    void CbxForracaoExit();
    void CbxTurnoExit();
    void EdtObsExit();
    void EdtCdListaImpressaoExit();
    void CbxEscolaFiltroChange();
    void EdtCdFornecedorExit();
    void CbxFornecedorChange();
    void edtcdProdFltroExit();
    void CbxProdutoFiltroChange();
    void SgLivrosDblClick();
    void SgLivrosExit();
    // The filters as the print page holds them.
    zv::vendas::escolar::FiltrosEscolares filtros() const;

    // ChamadorConsultaProduto: "*" in the code box.
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void FormActivate() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaConsulta();
    void montaDados();
    void montaImpressao();
    void montaFiltros(QWidget* pagina);
    void preencheImpressao();
    void mostraPainel();
    bool trataTeclaImpressao(QObject* alvo, QEvent* e);
    void lembra(QWidget* caixa, const QString& texto) { m_lembrado[caixa] = texto; }
    // The customer's nickname read into its box and kept as the copy its change compares with.
    void mostraApelido(int cdPessoa);
    // The student panel's copy of the pre-sale `nr` (none when the panel did not load it: its
    // boxes' changes are refused, nothing to compare them with).
    const TCopiaPrevendaEscolar& copiaDoPainel(int nr) const;
    // Runs a change of the panel against its copy; refused because another station changed or
    // deleted it meanwhile (zv::db::CopiaVencida): said, and the panel shows what is stored now.
    bool gravaPainel(QWidget* caixa, const std::function<void()>& grava);
    void preencheAnos();
    void carregaItens(int cdLista);
    void mostraLinhas();
    int anoFiltro() const;

    zv::vendas::escolar::LinhasLista m_linhas;
    // The list as it was shown (header and lines): a change saves only what differs from it.
    zv::vendas::escolar::ListaEscolarDados m_carregada;
    QMap<int, double> m_precos; // price of each line's product, for the grid
    bool m_salvandoNovo = false;
    QHash<QWidget*, QString> m_lembrado; // the text a box had when it was entered
    // What the student panel showed, read with it: the pre-sale of its boxes, the book lines'
    // observations (by pre-sale and line) and the customer's nickname.
    std::optional<TCopiaPrevendaEscolar> m_copiaPainel;
    QHash<std::pair<int, int>, QString> m_obsCarregadas;
    zv::dominio::TApelidoPessoa m_apelido;
    QList<std::pair<int, QString>> m_clientes, m_fornecedores;
    bool m_produtoParaFiltro = false; // "*" was pressed in the print page's product code
};
