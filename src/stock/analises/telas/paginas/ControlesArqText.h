#pragma once

class ListaMarcavel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TGrupoOpcoes;

// The controls of the product-printing screen's pages, in plain structs the screen inherits: the
// pages, the screen and the tests reach a control by its name, and every control keeps it as
// objectName.

// Page "Relação de &Produtos com Impostos" (TabProdutos).
struct ControlesProdutosImpostos {
    TGrupoOpcoes* rgImprimir = nullptr;
    QLabel* lblPeriodo = nullptr;
    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QLabel* lblLancamento = nullptr;
    QLineEdit* edtLancamento = nullptr;
    TGrupoOpcoes* rgFiltrar = nullptr;
    QComboBox* cbxNome = nullptr;
    TGrupoOpcoes* rgOrdenar = nullptr;
    QComboBox* cbxTipoItem = nullptr;
    QCheckBox *ckbPrecoCompra = nullptr, *ckbIpi = nullptr, *ckbIcms = nullptr, *ckbFrete = nullptr, *ckbMargem = nullptr,
              *ckbCustoFixo = nullptr, *ckbOutrosImpostos = nullptr, *ckbAtivos = nullptr, *ckbServicos = nullptr,
              *ckbPrecoCusto = nullptr, *ckbCustoAquisicao = nullptr, *ckbMarkupNegativo = nullptr;
};

// Page "Relatório para &Contagem de Estoque" (TabContagem).
struct ControlesContagemEstoque {
    TGrupoOpcoes* rgAgrupar = nullptr;
    TGrupoOpcoes* rgOrdem = nullptr;
    TGrupoOpcoes* rgStatus = nullptr;
    QComboBox* cbxTipoItemContagem = nullptr;
    ListaMarcavel* lstItens = nullptr;
    QCheckBox *ckbPrecoVenda = nullptr, *ckbEstoque = nullptr, *ckbCodBarras = nullptr, *ckbRefInterna = nullptr,
              *ckbNomeFabricante = nullptr, *ckbLotes = nullptr, *ckbTabelaPreco = nullptr, *ckbMargens = nullptr,
              *ckbCusto = nullptr;
    QLineEdit* edtAumento = nullptr;
    QComboBox* cbxSubGrupo = nullptr;
};
