#pragma once
#include "frame/forms/MdCadastro.h"
#include "products/consulta/ConsultaProduto.h"
#include "sales/escolar/LinhasLista.h"

#include <functional>

class QGroupBox;
class QTableWidget;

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
    // Print page (filled by the student panel and the book reports).
    QComboBox* CbxEscolaFiltro;
    QComboBox* CbxProdutoFiltro;
    QTableWidget* SgLivros;
    // Extra buttons.
    QPushButton* btnOrcamento;
    QPushButton* btnAtualizar;
    QPushButton* BtnExport;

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
    void preencheAnos();
    void carregaItens(int cdLista);
    void mostraLinhas();
    int anoFiltro() const;

    zv::vendas::escolar::LinhasLista m_linhas;
    QMap<int, double> m_precos; // price of each line's product, for the grid
    bool m_salvandoNovo = false;
};
