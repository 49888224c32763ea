#pragma once
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Pieces of the product details windows (this one and the product look-up's).
namespace zv::especificacao {
// A caption, bold unless told otherwise.
QLabel* Rotulo(QWidget* pai, const QString& texto, bool negrito = true);
// A value label named `nome`, its text selectable with the mouse.
QLabel* Valor(QWidget* pai, const char* nome);
// The windows' sky-blue background.
void FundoCeu(QWidget* janela);
// The middle of the window: on the left the product's data above "Especificações gerais" and the
// description, on the right "Foto" above the picture.
QHBoxLayout* Meio(QWidget* janela, QLayout* dados, QPlainTextEdit* descricao, QLabel* foto);
} // namespace zv::especificacao

// What the product details window reads of the list it was opened from: the current row and a step
// along the list (the product search offers it).
class TListaEspecificacao {
public:
    virtual int codigoAtual() const = 0;
    virtual QVariant valorAtual(const QString& coluna) const = 0;
    virtual void moveLinha(int passo) = 0;
    // The list's window: the owner of the details windows while it is open.
    virtual QWidget* janelaLista() = 0;

protected:
    ~TListaEspecificacao() = default;
};

// The product details of the search's current row: its additional codes, general description
// (dsEspecificacao), barcode, maker, reference, code and picture (from a file or an http(s) link).
// A borderless sky-blue window, shown without blocking the search; "Próximo" and "Anterior" step
// the search's list and show the next product's window. Esc closes it. While the search is open the
// window is its child (a modal dialog lets only its own windows take input); when the search
// closes, the window stays open on its own.
class TFrmEspecificacao2 : public QWidget {
    Q_OBJECT
public:
    // Opens the window of the search's current row, centred on the search.
    static TFrmEspecificacao2* Abre(TListaEspecificacao* lista);

    QTableWidget* SgCodigos;
    QPlainTextEdit* MemEspecificacao;
    QLabel* LblProduto;
    QLabel* LblCodigoBarras;
    QLabel* LblFabricante;
    QLabel* LblReferencia;
    QLabel* LblCodigo;
    QLabel* ImgFoto;
    QPushButton* BtnProximo;
    QPushButton* BtnAnterior;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TFrmEspecificacao2(QWidget* dono, int codigo);
    void Carrega(TListaEspecificacao* lista);
    void CarregaFoto(const QString& caminho);
    void Passo(int passo);

    int m_codigo;
    TListaEspecificacao* m_lista = nullptr;
    QPointer<QWidget> m_janelaLista; // the list is usable while its window lives
};
