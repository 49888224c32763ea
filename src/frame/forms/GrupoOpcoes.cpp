#include "frame/forms/GrupoOpcoes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TGrupoOpcoes::TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* parent,
                           Qt::Orientation direcao, int colunas)
    : QGroupBox(titulo, parent)
    , m_grupo(new QButtonGroup(this))
{
    setObjectName(nome);
    m_colunas = colunas;
    QLayout* l = colunas > 0 ? static_cast<QLayout*>(new QGridLayout(this))
                 : direcao == Qt::Horizontal ? static_cast<QLayout*>(new QHBoxLayout(this))
                                             : static_cast<QLayout*>(new QVBoxLayout(this));
    l->setContentsMargins(8, 4, 8, 4);
    defineItens(itens);
    connect(m_grupo, &QButtonGroup::idClicked, this, &TGrupoOpcoes::clicado);
}

int TGrupoOpcoes::ItemIndex() const { return m_grupo->checkedId(); }

void TGrupoOpcoes::setItemIndex(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice)) {
        b->setChecked(true);
        return;
    }
    // No item chosen: an exclusive group keeps one checked unless exclusivity is lifted.
    m_grupo->setExclusive(false);
    for (QAbstractButton* b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

QString TGrupoOpcoes::itemAtual() const
{
    const QAbstractButton* b = m_grupo->checkedButton();
    return b ? b->text() : QString();
}

void TGrupoOpcoes::defineItens(const QStringList& itens)
{
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    auto* caixa = qobject_cast<QBoxLayout*>(layout());
    if (caixa && caixa->count() > 0 && caixa->itemAt(caixa->count() - 1)->spacerItem())
        delete caixa->takeAt(caixa->count() - 1);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        b->setObjectName(objectName() + QStringLiteral("Item") + QString::number(i));
        m_grupo->addButton(b, i);
        if (auto* grade = qobject_cast<QGridLayout*>(layout()))
            grade->addWidget(b, i / m_colunas, i % m_colunas);
        else
            caixa->addWidget(b);
    }
    if (caixa && qobject_cast<QHBoxLayout*>(caixa))
        caixa->addStretch(1);
}

QStringList TGrupoOpcoes::itens() const
{
    QStringList t;
    for (QAbstractButton* b : m_grupo->buttons())
        t << b->text();
    return t;
}

void TGrupoOpcoes::habilitaItem(int indice, bool habilita)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->setEnabled(habilita);
}

#include "moc_GrupoOpcoes.cpp"
