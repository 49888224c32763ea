#pragma once
#include <QFont>
#include <QLabel>

namespace zv::admin {

// The bold, centred title line at the top of the maintenance screens (object name PnlTitulo).
inline QLabel* criaTitulo(const QString& texto, QWidget* pai)
{
    auto* titulo = new QLabel(texto, pai);
    titulo->setObjectName(QStringLiteral("PnlTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    return titulo;
}

} // namespace zv::admin
