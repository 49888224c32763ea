#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A radio group: a framed caption with one radio button per item (named <group>Item<n>); the
// chosen item is ItemIndex (-1 for none). With `colunas` > 0 the items fill that many columns, row
// by row.
class TGrupoOpcoes : public QGroupBox {
    Q_OBJECT
public:
    TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* parent,
                 Qt::Orientation direcao = Qt::Horizontal, int colunas = 0);
    int ItemIndex() const;
    void setItemIndex(int indice);
    QString itemAtual() const;
    // Replaces the items (none chosen afterwards) and lists them.
    void defineItens(const QStringList& itens);
    QStringList itens() const;
    void habilitaItem(int indice, bool habilita);

Q_SIGNALS:
    // A click on an item (not a change made by the program).
    void clicado(int indice);

private:
    QButtonGroup* m_grupo;
    int m_colunas = 0;
};
