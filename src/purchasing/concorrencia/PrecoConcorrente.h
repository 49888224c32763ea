#pragma once
#include "frame/forms/TelaMdi.h"
#include "products/concorrencia/DAOPrecoConcorrente.h"
#include "products/consulta/ConsultaProduto.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Cadastro de Preços da Concorrência": surveys of up to four competitors' prices for a list of
// the store's products, created, found, changed, cleared and deleted under a survey number.
class TFormPrecoConcorrente : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFormPrecoConcorrente(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QLineEdit* EdtLancamento;
    QDateEdit* DtCadastro;
    QComboBox* CbxConcorrente;
    QPushButton* BtnAddConcorrente;
    QTableWidget* GridConcorrentes; // letters A to D: code and name
    QLineEdit* EdtCdProduto;
    QLineEdit* EdtReferencia;
    QLineEdit* EdtEstoque;
    QLineEdit* EdtDescricao;
    QPushButton* BtnAddProduto;
    QTableWidget* GridProdutos; // code, reference, description, one price per competitor
    QPushButton* BtnNovo;
    QPushButton* BtnLocalizar;
    QPushButton* BtnSalvar;
    QPushButton* BtnExcluir;
    QPushButton* BtnZerar;
    QPushButton* BtnCancelar;
    QPushButton* BtnImprimir;   // the comparison
    QPushButton* BtnFormulario; // the collection sheet
    QPushButton* BtnSair;

    void BtnNovoClick();
    void BtnLocalizarClick();
    void EdtLancamentoExit();
    void BtnAddConcorrenteClick();
    void EdtCdProdutoEnter();
    void BtnAddProdutoClick();
    void GridProdutosDblClick(int linha);
    void BtnZerarClick();
    void BtnSalvarClick();
    void BtnExcluirClick();
    void BtnCancelarClick();
    // Prints the survey of the number field: 1 the collection sheet, 2 the comparison.
    void ImprimeCotacao(int modo);
    void consultaCotacoes(); // "*" in the number field

    // The survey as typed; a price that does not read counts as 0.
    TPesquisaPreco pesquisa() const;
    // The survey loaded here (0: none); only it is ever replaced or deleted.
    int carregada() const { return m_carregada; }

    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void LimpaTela();
    void HabilitaEntrada(bool habilita);
    void MontaComboConcorrentes();
    int concorrentes() const;
    int produtos() const;
    void adicionaColuna(int k);

    int m_carregada = 0;
    // The survey as loaded: its save writes only what the user changed from it.
    std::optional<TPesquisaPreco::Copia> m_copia;
};
