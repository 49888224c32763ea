/*
 * Locks and opens form fields: text fields through their read-only flag and a repainted base
 * colour, other controls through their enabled state. The lasting mark lives as a dynamic property
 * on the widget itself, apart from the momentary lock, which never touches it.
 */
#include "frame/forms/CampoFixo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
constexpr const char* kMarca = "somenteLeitura";

// Sets a text field's read-only state; false for a control that is not a text field.
bool ajustaLeitura(QWidget* campo, bool fixo)
{
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->setReadOnly(fixo);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(campo))
        t->setReadOnly(fixo);
    else if (auto* t2 = qobject_cast<QTextEdit*>(campo))
        t2->setReadOnly(fixo);
    else
        return false;
    return true;
}
} // namespace

void pintaSomenteLeitura(QWidget* campo, bool somenteLeitura)
{
    QPalette p = campo->palette();
    // The colour comes from the application's palette, not the field's own, so unlocking restores
    // the normal base even after earlier repaints.
    p.setColor(QPalette::Base, QApplication::palette().color(somenteLeitura ? QPalette::Window : QPalette::Base));
    campo->setPalette(p);
}

void travaTexto(QWidget* campo, bool trava)
{
    ajustaLeitura(campo, trava);
    pintaSomenteLeitura(campo, trava);
}

void fixaCampo(QWidget* campo)
{
    campo->setProperty(kMarca, true);
    if (!ajustaLeitura(campo, true)) {
        campo->setEnabled(false);
        return;
    }
    pintaSomenteLeitura(campo, true);
}

void fixaCampo(QWidget* campo, Qt::FocusPolicy foco)
{
    fixaCampo(campo);
    campo->setFocusPolicy(foco);
}

void liberaCampo(QWidget* campo, Qt::FocusPolicy foco)
{
    campo->setProperty(kMarca, false);
    if (!ajustaLeitura(campo, false))
        campo->setEnabled(true);
    campo->setFocusPolicy(foco);
    pintaSomenteLeitura(campo, false);
}

// A widget never marked has no such property; the invalid QVariant reads as false.
bool campoFixo(const QWidget* campo) { return campo->property(kMarca).toBool(); }
