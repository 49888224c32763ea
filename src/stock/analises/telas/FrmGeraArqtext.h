#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/analises/ContagemEstoque.h"
#include "stock/analises/ListaProdutosImpostos.h"

#include <QList>
#include <QStringList>

class ListaMarcavel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGrupoOpcoes;

// "Impressão de Produtos": the product list with taxes (first tab) and the stock-count sheet with
// the makers' price and margin tables (second tab).
class TFrmArqText : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmArqText(QWidget* parent = nullptr);

    void BtnImprimirClick();
    void BtnMontaListaClick();
    void rgFiltrarClick();
    void rgImprimirClick();
    zv::estoque::FiltroListaProdutos filtroLista() const;
    zv::estoque::FiltroContagem filtroContagem() const;

    QTabWidget* PgPaginas;
    // First tab.
    TGrupoOpcoes* rgImprimir;
    QLabel* lblPeriodo;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLabel* lblLancamento;
    QLineEdit* edtLancamento;
    TGrupoOpcoes* rgFiltrar;
    QComboBox* cbxNome;
    TGrupoOpcoes* rgOrdenar;
    QComboBox* cbxTipoItem;
    QCheckBox *ckbPrecoCompra, *ckbIpi, *ckbIcms, *ckbFrete, *ckbMargem, *ckbCustoFixo, *ckbOutrosImpostos, *ckbAtivos,
        *ckbServicos, *ckbPrecoCusto, *ckbCustoAquisicao, *ckbMarkupNegativo;
    // Second tab.
    TGrupoOpcoes* rgAgrupar;
    TGrupoOpcoes* rgOrdem;
    TGrupoOpcoes* rgStatus;
    QComboBox* cbxTipoItemContagem;
    ListaMarcavel* lstItens;
    QCheckBox *ckbPrecoVenda, *ckbEstoque, *ckbCodBarras, *ckbRefInterna, *ckbNomeFabricante, *ckbLotes, *ckbTabelaPreco,
        *ckbMargens, *ckbCusto;
    QLineEdit* edtAumento;
    QComboBox* cbxSubGrupo;
    QPushButton* BtnImprimir;
    QPushButton* BtnMontaLista;
    QPushButton* BtnSair;

    // The codes of the products listed for a period, comma-joined (empty for every product), and
    // the values of the checked items of the second tab.
    QString Grupos_Selecionados;
    QStringList List_Cod_Grupo;
    QStringList List_Fabricante;

protected:
    void FormCreate() override;

private:
    void imprimeLista();
    void imprimeContagem();
    void imprimeTabelaPreco();
    void imprimeTabelaMargens();
    QList<QPair<QString, int>> m_nomes; // the names of the name box and their codes
    int m_codigo = -1;                  // the code of the chosen name
    QList<zv::estoque::ItemContagem> m_itens;
};
