#include "frame/forms/CampoFixo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
constexpr const char* kMarca = "somenteLeitura";
}

void pintaSomenteLeitura(QWidget* campo, bool somenteLeitura)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(somenteLeitura ? QPalette::Window : QPalette::Base));
    campo->setPalette(p);
}

void fixaCampo(QWidget* campo)
{
    campo->setProperty(kMarca, true);
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->setReadOnly(true);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(campo))
        t->setReadOnly(true);
    else if (auto* t2 = qobject_cast<QTextEdit*>(campo))
        t2->setReadOnly(true);
    else {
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
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->setReadOnly(false);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(campo))
        t->setReadOnly(false);
    else if (auto* t2 = qobject_cast<QTextEdit*>(campo))
        t2->setReadOnly(false);
    else
        campo->setEnabled(true);
    campo->setFocusPolicy(foco);
    pintaSomenteLeitura(campo, false);
}

bool campoFixo(const QWidget* campo) { return campo->property(kMarca).toBool(); }
