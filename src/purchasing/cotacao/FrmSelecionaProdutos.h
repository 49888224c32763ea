#pragma once
#include "purchasing/cotacao/SelecaoProdutos.h"

#include <QDialog>
#include <functional>
#include <optional>

class ListaMarcavel;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Selecionar produtos para cotação": a check list of all active products, or of those with lost
// sales and stock at or below the minimum, optionally of one group, manufacturer or supplier; the
// marked products go into the quotation's price grid.
class TFrmSelecionaProd : public QDialog {
    Q_OBJECT
public:
    // `importa` receives each marked product, in list order.
    TFrmSelecionaProd(std::function<void(const zv::compras::TProdutoSelecao&)> importa, QWidget* parent = nullptr);

    TGrupoOpcoes* RDGTipo;
    QLabel* LblFiltro;
    QComboBox* CBCliente;
    QLineEdit* EdtCodigo;
    QDateEdit* DtInicial;
    QDateEdit* dtFinal;
    ListaMarcavel* CheckListBox1;
    QPushButton* BtnLista;
    QPushButton* BitBtn1; // "Localizar &Cód."
    QPushButton* BitBtn2; // "Localizar &Ref."
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QAction* Pesquisarporcdigo1;
    QAction* PesquisarporReferencia1;

    // The input box of the searches (tests answer it).
    std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)> m_pedeTexto;

    void RDGTipoClick();
    void CBClienteChange();
    void BtnListaClick();
    void CheckListBox1Click(int indice);
    void Pesquisarporcdigo1Click();
    void PesquisarporReferencia1Click();
    void BtnMdImprimirClick();

    // The products of the list, item by item (the toggle item first, with code 0).
    const QList<zv::compras::TProdutoSelecao>& itens() const { return m_itens; }

private:
    zv::compras::FiltroSelecao filtro() const;
    void mostraLista(const QList<zv::compras::TProdutoSelecao>& produtos);

    std::function<void(const zv::compras::TProdutoSelecao&)> m_importa;
    QList<zv::compras::TOpcaoFiltro> m_opcoes;
    QList<zv::compras::TProdutoSelecao> m_itens;
    bool m_porReferencia = false;
};
