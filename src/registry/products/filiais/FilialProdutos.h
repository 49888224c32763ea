#pragma once
#include "products/filiais/ProdutosFilial.h"
#include "frame/forms/TelaMdi.h"

#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace zv::cadprodutos {

// "Seleção de produtos nas filiais": the products a branch carries (iteFilialProduto) with the
// branch's own retail and wholesale prices. On the left the products the chosen branch lacks, on
// the right those it carries. A double click moves one product across, "Ativar Todos" and
// "Desativar Todos" move every listed one, the price panel changes one branch product's prices
// and "Aplicar" changes every listed branch product's prices by a percentage. Every write asks
// right 870 "A" and runs in a transaction of its own on the main connection; a failed one is
// rolled back and shown. Several instances may be open.
class TfrmFilialProdutos : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmFilialProdutos(QWidget* parent = nullptr);

    // Handlers, as the controls run them.
    void cbxFilialClick();
    void cbxGrupoChange();
    void cbxGrupoDestinoChange();
    void AtualizarListaOrigem();
    void AtualizarListaDestino();
    // Activates the source list's current product in the branch with its registry prices.
    void DBGrid3DblClick();
    // Deactivates the branch list's current product, after a question.
    void DBGrid2DblClick();
    // The price panel shows the branch list's current product.
    void CarregarDadosProduto();
    void spdBtnAddAllClick();
    void spdBtnDelAllClick();
    void edtvlPrecoVExit();
    void edtvlPrecoAExit();
    void edtFatorPrecoExit();
    // "Salvar" of the price panel; "Aplicar" of the percentage.
    void btnSalvarPrecoClick();
    void btnAJustarTodosPrecosClick();

    // The chosen branch's person code; none while no branch is chosen.
    std::optional<int> filialEscolhida() const;

    QComboBox *cbxFilial, *cbxGrupo, *cbxSubGrupo, *cbxGrupoDestino, *cbxSubGrupoDestino;
    QLineEdit *edtCodigo, *edtProdutoOrigem, *edtcdProdutoDestino, *edtProdutoDestino, *edtFatorPreco, *edtvlPrecoV,
        *edtvlPrecoA;
    QCheckBox* chkbxAtivos;
    QTableView *DBGrid3, *DBGrid2;
    QSqlQueryModel *adoProdutoOrigem, *adoProdutoDestino;
    QPushButton *spdBtnAddAll, *spdBtnDelAll, *btnAJustarTodosPrecos, *btnSalvarPreco;
    QFrame* pnlAlteraPreco;
    QLabel* lblProduto;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaTela();
    void ligaSinais();
    void MontaComboFilial();
    void MontaComboGrupo(QComboBox* grupo);
    void MontaComboSubGrupo(QComboBox* grupo, QComboBox* subGrupo);
    // Refreshes one side's list unless the combos are being filled or no branch is chosen.
    void atualizaLado(void (TfrmFilialProdutos::*atualiza)());
    // A group chosen on one side: its subgroups refilled, then that side refreshed.
    void mudaGrupo(QComboBox* grupo, QComboBox* subGrupo, void (TfrmFilialProdutos::*atualiza)());

    // The product code of a list row (0 when there is none).
    static int codigoDaLinha(const QSqlQueryModel* lista, int linha);

    int m_casasPreco = 2;
    int m_produtoPainel = 0; // the branch product the price panel shows
    produtosfilial::PrecosCarregados m_precosPainel; // its prices as listed and as shown
    QString m_nomePainel;
    bool m_montando = false;
};

} // namespace zv::cadprodutos
