#pragma once
#include "purchasing/cotacao/paginas/ApoioCotacao.h"

#include <QWidget>

class QKeyEvent;

namespace zv::compras {

class TelaCotacao;

// One page of the quotation screen. The screen (TFrmCotacao) is a coordinator: it creates each
// page once, adds it to PageControl1, keeps a typed pointer to it (pgColeta, pgResultados) and
// asks the pages for a field's exit and key. A page builds its controls in monta() (the structs of
// ControlesCotacao.h, which the screen inherits), wires them in liga() and keeps its rules in the
// widget-free units of cotacao/ (ResultadoCotacao, PlanilhaCotacao, SelecaoProdutos).
class PaginaCotacao : public QWidget, protected ApoioCotacao {
public:
    PaginaCotacao(TelaCotacao& tela, QWidget* pai, const char* nome);

    virtual void monta() = 0;
    virtual void liga() {}
    virtual bool saida(QObject* alvo)
    {
        Q_UNUSED(alvo);
        return false;
    }
    // true: the page used the key.
    virtual bool tecla(QObject* alvo, QKeyEvent* e)
    {
        Q_UNUSED(alvo);
        Q_UNUSED(e);
        return false;
    }

protected:
    TelaCotacao& tela;
};

} // namespace zv::compras
