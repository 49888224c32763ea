#pragma once
#include "platform/ui/Guarda.h"

#include <QPushButton>

// The slot of a print or export button: the button stays disabled while its work runs and is enabled
// again afterwards, also when the work failed (the error then reaches the message service).
template <class F>
auto ocupando(QWidget* tela, QPushButton* botao, F acao)
{
    return zv::guardado(tela, [botao, acao] {
        botao->setEnabled(false);
        struct Reabilita {
            QPushButton* b;
            ~Reabilita() { b->setEnabled(true); }
        } r{botao};
        acao();
    });
}
