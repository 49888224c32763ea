#pragma once
#include "products/consulta/ConsultaProduto.h"
#include "frame/forms/TelaMdi.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TGrupoOpcoes;

namespace zv::db {
class Consulta;
}

namespace zv::cadprodutos {

// --- The stock list of the similar-products screen (the former procedure SP_CON_ESTOQUE_VORN) ---
// One text parameter carries the search text, the others are null. OPCAO "0": code equal to
// CDPRODUTO (empty: all, not a whole number: none); "1": NMPRODUTO the beginning of the name,
// C_BARRAS the beginning of the barcode, or NMPRODUTO2 anywhere in the name; "3": the beginning of
// the reference; "4": the beginning of the group's name. Texts compared without case and
// accents; a "%" the user types is kept. DSATIVO "S": active products only; null: all.
struct ParametrosConsultaEstoque {
    QString OPCAO = QStringLiteral("1");
    QVariant DSATIVO, CDPRODUTO, NMPRODUTO, C_BARRAS, DSREFERENCIA, NMGRUPO, NMPRODUTO2;
};
// Opened, with the columns "Código", "Código_Barras", "Referência", "Descrição", "Fabricante",
// "Preco" (retail price), "Valor" (the running promotion's price, 0 without one), "Estoque",
// "Unidade", "Embalagem", "Prateleira", "Grupo", "Peso".
std::unique_ptr<zv::db::Consulta> ConsultaEstoqueVORN(const QSqlDatabase& db, const ParametrosConsultaEstoque& p);

// --- The similar pairs (table ProdutoSimilar), without widgets ---
// A list item: the name padded to 40, " - ", the code with at least `digitos` digits, " - ", the
// reference. The code starts at character 44.
QString ItemSimilar(const QString& nome, int codigo, const QString& referencia, int digitos);
// The code read from character 44 of an item (0 when there is none).
int CodigoItemSimilar(const QString& item);
// Rewrites the pairs (X, Y) of product X with `similares`, in one transaction with the event log.
void GravaSimilares(const QSqlDatabase& db, int cdProduto, const QList<int>& similares);
// Removes the pair in both directions, in one transaction with the event log.
void RemoveSimilar(const QSqlDatabase& db, int cdProduto, int cdSimilar);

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
    bool m_porReferencia = false;
    int m_casasPreco = 2;
};

} // namespace zv::cadprodutos
