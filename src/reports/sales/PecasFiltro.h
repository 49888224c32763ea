#pragma once
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/HoraFiltro.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>

// Controls of the sales report filter screens, named after their components.
namespace zv::relvendas {

inline QCheckBox* marcaFiltro(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(dica);
    return c;
}

// An edit of at most `maximo` characters (0: no limit).
inline QLineEdit* campoFiltro(QWidget* pai, const char* nome, int maximo = 0, const QString& dica = {})
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    e->setToolTip(dica);
    return e;
}

// An hour field "hh:mm" starting at "00:00", hidden until its check box shows it.
inline QLineEdit* campoHoraFiltro(QWidget* pai, const char* nome)
{
    QLineEdit* e = campoFiltro(pai, nome);
    e->setInputMask(QStringLiteral("99:99;_"));
    e->setText(QStringLiteral("00:00"));
    e->setMaximumWidth(60);
    e->setVisible(false);
    return e;
}

// Before a run: whether the hour field holds an hour (horaFiltro); if not, its message is shown
// and the field takes the focus.
inline bool confereHoraFiltro(QLineEdit* campo, const char* qual)
{
    try {
        horaFiltro(campo->text(), qual);
        return true;
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
        campo->setFocus();
        return false;
    }
}

} // namespace zv::relvendas
