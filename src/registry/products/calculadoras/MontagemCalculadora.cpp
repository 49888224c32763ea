/*
 * Builds the boxes, buttons and layout of the calculator dialogs and decides which focus losses
 * count as leaving a box. The widgets belong to the parent they are given, and monta() is meant
 * for a dialog that has no layout yet.
 */
#include "products/calculadoras/MontagemCalculadora.h"

#include <QDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::cadprodutos::calculadora {

QLineEdit* campo(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setToolTip(dica);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(120);
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    // Qt turns this on for buttons inside a QDialog, where Enter in a box would then click one of
    // them.
    b->setAutoDefault(false);
    return b;
}

void monta(QDialog* dialogo, const QList<QPair<QString, QWidget*>>& linhas, QPushButton* confirmar, QPushButton* cancelar)
{
    auto* campos = new QFormLayout;
    for (const auto& [rotulo, w] : linhas)
        campos->addRow(rotulo, w);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    auto* raiz = new QVBoxLayout(dialogo);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

bool saidaDeCampo(const QDialog* dialogo, const QEvent* e)
{
    // The type is tested first because the cast below is valid only for focus events.
    if (e->type() != QEvent::FocusOut || !dialogo->isVisible())
        return false;
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(e)->reason();
    // A popup, such as the box's context menu, takes the focus only for a while, so the value is
    // not yet finished.
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

} // namespace zv::cadprodutos::calculadora
