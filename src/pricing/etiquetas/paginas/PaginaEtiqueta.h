#pragma once
#include <QString>
#include <QWidget>

class QCheckBox;

namespace zv::precos {

class TelaEtiqueta;

// One page of the label screen. The screen (TFrmImpEtiqueta) is a coordinator: it creates each
// page once under the page's objectName (TabSheet1 … TabSheet4), keeps a typed pointer to it
// (pgDireto, pgEspecificas, pgSelecao, pgArquivo), builds the button column and hands each button,
// key and field exit to the page that owns it. A page builds and wires its controls in monta()
// (the structs of ControlesEtiqueta.h, which the screen inherits) and keeps its rules in the
// widget-free units of etiquetas/ (SelecaoEtiquetas, LinhasEtiqueta, RelEtiquetas).
class PaginaEtiqueta : public QWidget {
public:
    PaginaEtiqueta(TelaEtiqueta& tela, QWidget* pai, const char* nome);
    virtual void monta() = 0;

protected:
    TelaEtiqueta& tela;

    static QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada = false);
};

} // namespace zv::precos
