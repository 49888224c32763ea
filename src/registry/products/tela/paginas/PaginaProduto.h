#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFrmCdProduto;

namespace zv::cadprodutos {

// One inner page of the product screen. The screen (TFrmCdProduto) is a coordinator: it creates
// each page once (montaTela), adds it to PgCtrolDadosProdutos under the page's objectName, keeps
// a typed pointer to it (pgGeral, pgTributos, ...) and calls the hooks below; it holds no handler
// of a page. A page:
// - builds its controls in monta(). The controls are declared in a plain struct beside the page
//   (ControlesGeral, ...) that the screen inherits, so the load, the save and the other pages
//   reach them by name as the screen's fields (tela.EdtValor) and tests by objectName;
// - wires its handlers in liga(), after every page is built (a handler may read another page's
//   controls);
// - answers the exit of one of its fields in saida() (the screen's focus filter asks the pages
//   in turn) and its coming to the front in entra();
// - keeps its rules in a widget-free model or use case in tela/ (ComposicaoPreco, ...) that
//   validates and calls the stores; the page copies its controls in and out.
class PaginaProduto : public QWidget {
public:
    // `nome`: the page's objectName (the tab's name the tests and help topics know).
    PaginaProduto(TFrmCdProduto& tela, const char* nome);

    virtual void monta() = 0;
    virtual void liga() {}
    // The page came to the front.
    virtual void entra() {}
    // The screen's data page came to the front (a product shown, new or changed).
    virtual void mostraDados() {}
    // A field was left for another one: true when the field is the page's (its exit ran).
    virtual bool saida(QObject* alvo)
    {
        Q_UNUSED(alvo);
        return false;
    }

protected:
    TFrmCdProduto& tela;

    // Builders of the pages' controls: every control gets its name as objectName.
    template <class T>
    static T* nomeia(T* w, const char* nome)
    {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    }
    static QLineEdit* edit(const char* nome, int largura = 0, int maximo = 0);
    // A text box stored in the product's column `coluna`: it takes the column's width, or
    // `maximo` where the page keeps a shorter limit (limitaAColuna, frame/forms/CampoColuna.h).
    static QLineEdit* campoDoProduto(const char* nome, int largura, const char* coluna, int maximo = 0);
    // A code box stored in the product's integer column `coluna`: it holds every code the column
    // keeps (limitaCodigoAColuna).
    static QLineEdit* codigoDoProduto(const char* nome, int largura, const char* coluna);
    // A number edit: right-aligned, the value-edit key filter.
    static QLineEdit* valor(const char* nome);
    // A heading field the user never edits nor reaches with Tab.
    static QLineEdit* cabecalho(const char* nome);
    static QLabel* rotulo(const char* nome, const QString& texto);
    // A caption that holds a value of the cost composition.
    static QLabel* valorRotulo(const char* nome);
    static QComboBox* combo(const char* nome, const QStringList& itens = {}, int largura = 0);
    static QCheckBox* marca(const char* nome, const QString& texto);
    static QDateEdit* campoData(const char* nome);
    static QPushButton* botaoBusca(const char* nome, const QString& dica);
    // Caption above the control, in a grid cell.
    static void par(QGridLayout* g, int linha, int coluna, QLabel* r, QWidget* w, int colunas = 1);
    static void par(QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* w, int colunas = 1);
    // Code, look-up button and name in one row.
    static QWidget* codigoNome(QWidget* codigo, QPushButton* busca, QWidget* nome);
    static QTableWidget* grade(const char* nome, const QStringList& titulos);
};

} // namespace zv::cadprodutos
