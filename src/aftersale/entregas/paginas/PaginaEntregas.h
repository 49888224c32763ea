#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QTableWidget;

namespace zv::posvenda {

class TelaEntrega;

// One page of the delivery screen. The screen (TFrmEntrega) is a coordinator: it creates each page
// once under the page's objectName (TabLista, TabDados, TabImprimir), keeps a typed pointer to it
// (pgLista, pgDados, pgImpressao) and offers the services one page asks of another (TelaEntrega).
// A page builds its controls in monta() (the structs of ControlesEntrega.h, which the screen
// inherits), wires them in liga() once every page is built, and keeps its rules in the widget-free
// TModeloEntrega and the store TDAOEntrega.
class PaginaEntregas : public QWidget {
public:
    PaginaEntregas(TelaEntrega& tela, QWidget* pai, const char* nome);
    virtual void monta() = 0;
    virtual void liga() = 0;

protected:
    TelaEntrega& tela;

    // The screen's rights tag.
    static inline const QString Tag = QStringLiteral("251");
    // A read-only grid selecting whole rows.
    static QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos);
    static QComboBox* lista(QWidget* pai, const char* nome);
};

} // namespace zv::posvenda
