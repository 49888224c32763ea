#include "forms/GrupoOpcoes.h"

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
    QGridLayout* grade = colunas > 0 ? new QGridLayout(this) : nullptr;
    QBoxLayout* l = grade ? nullptr
                    : direcao == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    (grade ? static_cast<QLayout*>(grade) : l)->setContentsMargins(8, 4, 8, 4);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        b->setObjectName(nome + QStringLiteral("Item") + QString::number(i));
        m_grupo->addButton(b, i);
        if (grade)
            grade->addWidget(b, i / colunas, i % colunas);
        else
            l->addWidget(b);
    }
    if (l)
        l->addStretch(1);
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
