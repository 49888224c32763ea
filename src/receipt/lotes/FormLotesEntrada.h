#pragma once
#include "receipt/lotes/LotesDoItem.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zv::recebimento {

class TLotesTemporarios;

// A row of the receipt's item grid as the batch dialog moves through it.
struct ItemDoLote {
    QString cdProduto;
    QString descricao;
    double fator = 1;
};

// "Lotes": the batches of one receipt item, listed with the product's registry batches, added,
// changed and removed in the receipt's batch store (the receipt's save writes them to IteLote).
// Opened from the receipt grid's "Exibir lotes".
class TfrmLotesEntrada : public QDialog {
    Q_OBJECT
public:
    // The receipt grid's row `linha` (none when it holds no product).
    using FonteItem = std::function<std::optional<ItemDoLote>(int linha)>;

    TfrmLotesEntrada(TLotesTemporarios& lotes, FonteItem itens, int linha, QWidget* parent = nullptr,
                     std::optional<EntradaEmEdicao> reaberta = std::nullopt);

    // The data tab from the list's current row.
    void atualizarCampos();
    // The batch being changed is a registry ("Cadastro") row.
    bool alterandoLoteDoCadastro = false;
    // The receipt grid row whose batches are shown.
    int LinhaItemLote = 0;

    QLabel* lblItem;
    QTabWidget* pgcLotes;
    QWidget* tbsLotes;
    QWidget* tbsDados;
    QTableWidget* grdLotes;
    QComboBox* cbxCampo;
    QLineEdit* edtBusca;
    QPushButton* btnBuscar;
    QPushButton* btnVoltar;
    QLineEdit* edtLote;
    QLineEdit* edtQuantidade;
    QDateEdit* dtValidade;
    QDateEdit* dtFabricacao;
    QLineEdit* edtQuantAposConfirmacao;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnFechar;
    QMenu* pmItens;
    QAction* ProdutoAnterior1;
    QAction* ProximoProduto1;

    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void btnCancelarClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void Buscar();
    void btnVoltarClick();
    void edtQuantidadeChange();
    void ProdutoAnteriorClick();
    void ProximoProdutoClick();

    // The rows listed (after the search).
    const QList<LinhaLoteItem>& linhas() const { return m_linhas; }
    int linhaAtual() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void monta();
    void liga();
    void carrega(const QString& loteAtual = {});
    void mostraLinhas(const QString& loteAtual);
    void ControlaBotoes(const QString& acao);
    void habilitaCampos(bool habilita, bool numero);
    bool vaiParaItem(int linha);

    TLotesTemporarios& m_lotes;
    TLotesDoItem m_item;
    FonteItem m_itens;
    ItemDoLote m_atual;
    QList<LinhaLoteItem> m_todas;
    QList<LinhaLoteItem> m_linhas;
    bool m_editando = false;
};

// The receipt screen's "Exibir lotes" (GanchosEntrada::DialogoLotes): the dialog over the screen's
// batch store, moving along the screen's item grid.
void abreLotesEntrada(QWidget* dono, TLotesTemporarios& lotes, const QString& cdProduto, const QString& descricao, double fator,
                      int item);

} // namespace zv::recebimento
