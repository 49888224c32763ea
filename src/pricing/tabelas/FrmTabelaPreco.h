#pragma once
#include "frame/forms/TelaMdi.h"

#include "people/tabelapreco/TabelaPreco.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zv::precos {

// "Tabela de Preços (utilizada na PRÉ-VENDA)": the price tables with their own retail and wholesale
// prices per product, stored through TTabelaPreco.
class TfrmTabelaPreco : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmTabelaPreco(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* tsLista;
    QWidget* tsDados;
    QComboBox* cbxFiltrarPor;
    QLineEdit* edtFiltro;
    QTableWidget* sgTabelas;
    QLineEdit* edtFiltroItens;
    QTableWidget* sgItensLista;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QCheckBox* chkAtivo;
    QLineEdit* edtCdProduto;
    QLineEdit* edtDescricao;
    QLineEdit* edtVarejoAtual;
    QLineEdit* edtAtacadoAtual;
    QLineEdit* edtNovoVarejo;
    QLineEdit* edtNovoAtacado;
    QPushButton* btnAdicionar;
    QComboBox* cbxTipoPercentual;
    QLineEdit* edtPercentual;
    QPushButton* btnCalcular;
    QPushButton* btnImportar;
    QTableWidget* sgItens;
    QLabel* lblTotalItens;
    QPushButton* btnPrimeiro;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnUltimo;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;

    void CarregaLista();
    void MostraItensDaLista();
    void MostraTabela(int linha);
    void PreencheItens();
    void ProdutoDigitado();
    bool AdicionaProduto();
    void Calcular();
    void Importar();
    void Salvar();
    void Excluir();
    void Novo();
    void Alterar();
    void Cancelar();

    TTabelaPreco tabelaPreco_Edicao;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void botoesNavegacao(bool habilita);
    void editando(bool sim);
    bool descontoPermitido(double atual, double novo);
    int linhaAtual() const;
    QList<TTabelaPreco> m_tabelas;
};

} // namespace zv::precos
