#pragma once
#include "forms/MdCadastro.h"

#include <QGroupBox>
#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMdiSubWindow;

namespace zv::cadastros {

// The value a list filter binds: the typed text with "%" appended, so it matches from the start
// of the value; `limite` > 0 keeps only that many characters (the lists that hold the text in a
// 40-character variable).
QString textoFiltro(const QString& texto, int limite = 0);

} // namespace zv::cadastros

// A radio group: a framed caption with one radio button per item (named <group>Item<n>); the
// chosen item is ItemIndex (-1 for none).
class TGrupoOpcoes : public QGroupBox {
    Q_OBJECT
public:
    TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* parent,
                 Qt::Orientation direcao = Qt::Horizontal);
    int ItemIndex() const;
    void setItemIndex(int indice);
    QString itemAtual() const;

Q_SIGNALS:
    // A click on an item (not a change made by the program).
    void clicado(int indice);

private:
    QButtonGroup* m_grupo;
};

// A registry screen of the parameter tables: FormActivate runs every time its window is activated
// (also when the user comes back to it from another window), and a few builders of the data page.
class TFrmCdParametro : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdParametro(QWidget* parent = nullptr);

    virtual void FormActivate() {}

protected:
    bool event(QEvent* e) override;

    // An edit placed directly on the data page (so the required-field check sees it).
    QLineEdit* campoDados(const char* nome, int tamanho, const QString& dica);
    QLabel* rotuloDados(const char* nome, const QString& texto, QWidget* campo);
    // Width of an edit for `caracteres` characters.
    static int largura(const QWidget* w, int caracteres);
    // Hides the list columns of these names after every listing.
    void escondeColunas(const QStringList& colunas);

private:
    QPointer<QMdiSubWindow> m_janela;
    QStringList m_ocultas;
};
