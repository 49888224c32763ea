#pragma once
#include "TesteCdProduto.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// The product look-ups' tests: the product screen's fixture, and a modal dialog driven while it
// blocks in exec().
class TesteConsultas : public TesteCdProduto {
protected:
    // Runs `acao` on the modal dialog that the next blocking call opens; when the dialog is still
    // open afterwards it is closed, so a test never hangs on it.
    void noDialogo(std::function<void(QWidget*)> acao)
    {
        QTimer::singleShot(0, p, [acao] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr) << "no modal dialog";
            QPointer<QWidget> vivo(d);
            // The dialog takes the keys (not the main window's shortcuts).
            QApplication::setActiveWindow(d);
            zv::teste::processa();
            acao(d);
            zv::teste::processa();
            if (vivo && vivo->isVisible())
                vivo->close();
        });
    }
    // After a modal dialog: the main window takes the keys again.
    void reativa()
    {
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }
};
