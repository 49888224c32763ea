#pragma once
#include "products/consulta/ConsultaProduto.h"
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ProdutosSimilares.h"


class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TGrupoOpcoes;

namespace zv::cadprodutos {

// "Cadastro de similares": find a product, "&Montar" its similar list, move candidates into it and
// save (right 58 "A"), or remove one at once (58 "E").
class TFrmCdSimilar : public TTelaMdi, public ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmCdSimilar(QWidget* parent = nullptr);

    // Commands, as the buttons and keys run them.
    void Pesquisa();
    void SelecionaModo(int modo);
    void Montar();
    void Salvar();
    void Cancelar();
    void Adiciona(bool duploClique = false);
    void Remover();
    void EdtCodigoEnter();
    // The grid's current product (0 when the list is empty).
    int produtoAtual() const;
    bool editando() const { return m_produto != 0; }

    // ChamadorConsultaProduto ("*" in EdtCodigo).
    void recebeProduto(const ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

    TGrupoOpcoes* RadioGroup1;
    QComboBox* CmbConsulta;
    QLineEdit* EdtConsulta;
    QCheckBox* CheckBox1;
    QLabel* LblListados;
    QTableView* DBGrid1;
    QSqlQueryModel* QryConsulta;
    QPushButton *BtnProximo, *BtnAnterior, *BtnMontar, *BtnSair, *BtnSalvar, *BtnCancelar, *BtnAdd, *BtnRemover;
    QLabel* LblCodigo;
    QLineEdit* EdtCodigo;
    QLineEdit* CbxDescricao;
    QListWidget* ListBox1;
    QListWidget* ListBox2;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void estadoPesquisa(bool pesquisando);
    void moveCandidato();
    void listaSimilares(int produto);

    int m_produto = 0; // the product being edited (after "&Montar")
    QList<int> m_carregados; // its stored pairs when the lists were loaded: a save writes only the user's changes
    QList<int> m_listados;   // the similars listed then, of either direction: what a removal deletes
    bool m_porReferencia = false;
    int m_casasPreco = 2;
};

} // namespace zv::cadprodutos
