#pragma once
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zv::admin {

// The pieces the maintenance screens share.

// The bold, centred title line at the top (object name PnlTitulo).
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

// The "Confirmar" and "Sair" buttons at the bottom right, in a row the screen adds to its layout.
inline QHBoxLayout* criaBotoesConfirmarSair(QWidget* tela, QPushButton*& confirmar, QPushButton*& sair)
{
    confirmar = new QPushButton(QStringLiteral("Con&firmar"), tela);
    confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    sair = new QPushButton(QStringLiteral("Sai&r"), tela);
    sair->setObjectName(QStringLiteral("BtnSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(sair);
    return botoes;
}

} // namespace zv::admin
