#pragma once
#include "cash/RegistroCaixa.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "Tela.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

// Registers this library's screens afresh: whatever an earlier test of the process registered or
// removed, each item ends with exactly the library's own factory.
inline void registraTelasCaixa()
{
    for (const char* item : {"MiCaixa", "MiBancos", "MiContas", "MiControle", "MiCartao", "MiAdmCartao", "ResumoCaixa1",
                             "MiCheque", "MiImpChe"})
        registraTela(QString::fromLatin1(item), {});
    zv::caixa::registraTelas();
}

// Opens a listed record of a registry screen as the mouse does: its row found by the list column's
// value, then a double click on it (press, release, the double click and its release).
inline void abreComMouse(TFrmMdCadastro* t, const QString& campo, const QVariant& valor)
{
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    zv::teste::processa();
    ASSERT_TRUE(t->LocalizaConsulta(campo, valor)) << campo.toStdString() << " = " << valor.toString().toStdString();
    QAbstractItemView* v = t->DBGrid1;
    const QPoint ponto = v->visualRect(v->currentIndex()).center();
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, ponto, v->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &e);
    }
    zv::teste::processa();
    ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
}

// Replaces a box's text as the user does: everything selected, the new text typed.
inline void substitui(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    zv::teste::tecla(campo, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(campo, texto);
}
