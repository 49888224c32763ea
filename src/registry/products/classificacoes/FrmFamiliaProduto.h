#pragma once
#include "products/classificacoes/FamiliaProduto.h"
#include "frame/forms/MdCadastro.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::cadprodutos {

// "Família de Produtos": families listed, created, changed, deleted and filled with products.
// New, Change and Delete ask the rights of tag 869 ("N", "A", "E").
class TfrmFamiliaProduto : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TfrmFamiliaProduto(QWidget* parent = nullptr);
    ~TfrmFamiliaProduto() override;

    QLineEdit* EdtConsulta; // the base's filter box
    QTableWidget* sgFamilia;
    QLabel* LblItens;
    QTableWidget* sgFamiliaDetalhe;
    QLineEdit* edtcdFamilia;
    QLineEdit* edtnmFamilia;
    QCheckBox* CkbAtivosD;
    QLineEdit* edtcdProduto;
    QLineEdit* edtnmProduto;
    QPushButton* spdbtnAdicionar;
    QTableWidget* sgDados;
    QLabel* LblRemover;

    // The family being shown or edited.
    const TFamiliaProduto& familiaproduto_Edicao() const { return *m_edicao; }

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdExcluirClick() override;
    // The data page's moves (they read the family of a row of sgFamilia).
    void BtnMdPrimeiroClick();
    void BtnMdAnteriorClick();
    void BtnMdProximoClick();
    void BtnMdUltimoClick();
    void PgCtrolMdCadastroChange() override;
    void CmbConsultaClick() override;
    void EdtConsultaChange() override;
    void spdbtnAdicionarClick();
    void edtcdProdutoChange();
    void sgFamiliaClick(int linha);
    void sgFamiliaDblClick();
    void sgDadosDblClick(int linha);

    void ListarFamilias();
    void ListarFamiliaDetalhes(int cdFamilia);
    void CarregarDados(const TFamiliaProduto& familia);
    void CarregarDadosDetalhe();
    void LimparCampos();
    void HabilitarCampos();
    void DesabilitarCampos();
    bool ValidarCampos();
    void DesabilitarBotoes();
    // 0 browsing, 1 new, 2 change.
    void TrataBotoes(int modo);

protected:
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    int codigoDaLinha(int linha) const;
    void mostraFamiliaDaLinha(int linha);
    void abreFamiliaAtual();
    void edtcdProdutoKeyPress(QKeyEvent* e, bool& consumida);
    void escolheProduto();
    void listaSilenciosa();

    std::unique_ptr<TFamiliaProduto> m_edicao;
};

} // namespace zv::cadprodutos
