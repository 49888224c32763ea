#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TFormBuscaProduto;

// The specification of the product search's current row: its additional codes, general
// specification, barcode, maker, reference, code and picture (from a file or an http(s) link). A
// borderless sky-blue window, shown without blocking the search; "Próximo" and "Anterior" step the
// search's list and show the next product's window. Esc closes it. While the search is open the
// window is its child (a modal dialog lets only its own windows take input); when the search
// closes, the window stays open on its own.
class TFrmEspecificacao2 : public QWidget {
    Q_OBJECT
public:
    // Opens the window of the search's current row, centred on the search.
    static TFrmEspecificacao2* Abre(TFormBuscaProduto* busca);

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
    void Carrega(TFormBuscaProduto* busca);
    void CarregaFoto(const QString& caminho);
    void Passo(int passo);

    int m_codigo;
    QPointer<TFormBuscaProduto> m_busca;
};
