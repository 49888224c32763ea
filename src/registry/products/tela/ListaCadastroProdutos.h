#pragma once
#include "products/comum/FiltroListaProdutos.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QModelIndex;
class QStyleOptionViewItem;
class QTimer;
class TFrmMdCadastro;
class TGrupoOpcoes;

namespace zv::db {
class Consulta;
}

// The list page of the product registry screen: the filter modes, the extra filters, the list
// statement and its count, the list read a page at a time (its model's paging: the grid's
// navigation reads more as the user goes), the typing timer and the grid's columns.
//
// The widget works on the registry base form's own list controls (CmbConsulta, edtConsulta,
// DBGrid1 over ADOQryConsulta) and adds its controls to the form's filter panel PnlMdConsulta.
// The screen creates it once (after its own set-up) and hands three hooks to it:
//   MontaConsulta(...)        → lista->MontaConsulta(consulta, campoFiltro, texto);
//   EdtConsultaChange()       → lista->EdtConsultaChange();      (instead of the base's)
//   DBGrid1DrawColumnCell(..) → base first, then lista->DBGrid1DrawColumnCell(opcao, indice);
// and names "Código" its key column (defineCampoChave), so a new listing stays on the shown product.
namespace zv::cadprodutos {

class TListaCadastroProdutos : public QWidget {
    Q_OBJECT
public:
    TListaCadastroProdutos(TFrmMdCadastro* tela, const ConfiguracaoListaProdutos& configuracao);
    ~TListaCadastroProdutos() override;

    // Components, by their names.
    QComboBox* cbxTipoItem;
    TGrupoOpcoes* RGAtvInatv;
    QCheckBox* chkbxZerado; // hidden
    QLabel* LblListados;
    QTimer* TimerRealizarPesquisa;

    // The screen's hooks (see above).
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto);
    void EdtConsultaChange();
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice);

    // Lists again from the first page (AtualizaQryConsulta of the screen's other parts).
    void AtualizaQryConsulta();
    // Sorts by a list column (a title click); a column outside the whitelist changes nothing.
    void ordenaPor(const QString& campo);
    // "Relatório de Produtos": the print's preview of the list as it is filtered.
    void imprime();

    FiltroListaProdutos filtro() const;
    // The row limit of the current listing (indexContent; 0 once every row was asked for).
    int indexContent() const { return m_limite; }
    // True while a listing is being built (loadingContent).
    bool loadingContent() const { return m_carregando; }
    // The exact number of products the filter selects, once known.
    std::optional<int> total() const { return m_total; }
    const ConfiguracaoListaProdutos& configuracao() const { return m_cfg; }
    // Waits for the count under way and delivers its answer (tests).
    void aguardaContagem();

Q_SIGNALS:
    // The list's current product changed (a null value: no row).
    void produtoAtualMudou(const QVariant& cdProduto);
    // The user asked to open a product (double click or Enter on the list).
    void abreProduto(int cdProduto);
    // A listing ended with `linhas` rows loaded (the screen then refreshes what it shows of the
    // current product: the "Especificações" headings read through leExtras).
    void listaAtualizada(int linhas);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void fimListagem();
    void mostraTotal();
    // The list model's paging: the same filter listed again with `linhas` rows (0: every row).
    void relista(int linhas);
    void arrumaColunas();

    struct Estado;
    TFrmMdCadastro* m_tela;
    // The filter box and mode list the key filter watches, kept apart from the screen: the filter
    // still sees the box's last events while the screen is being destroyed.
    QPointer<QLineEdit> m_edtFiltro;
    QPointer<QComboBox> m_cmbModo;
    ConfiguracaoListaProdutos m_cfg;
    int m_limite = LinhasPaginaCadastroProdutos;
    bool m_carregando = false;
    std::optional<int> m_total;
    QString m_ordem;
    std::unique_ptr<Estado> m_estado;
};

} // namespace zv::cadprodutos
