#pragma once

// For the tests of the screens that open the product look-up: leaves the look-up without a pick.

#include "Tela.h"
#include "products/consulta/ConsultaEstoque.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zv::teste {

// Opens the product look-up for `tela` as caller kind `tipo`, leaves it by Esc or by its "Sair"
// and lets it go.
inline void saiDaConsultaSemEscolha(QWidget* tela, zv::cadprodutos::ChamadorConsultaProduto* chamador, int tipo, bool esc)
{
    zv::cadprodutos::TFrmCdEstoque* c = zv::cadprodutos::AbreConsultaProduto(tela, chamador, tipo);
    ASSERT_NE(c, nullptr);
    if (esc)
        tecla(c->edtConsulta, Qt::Key_Escape);
    else
        c->BtnMdSair->click();
    processa();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace zv::teste
