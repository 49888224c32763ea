#pragma once
#include "frame/forms/TelaMdi.h"
#include "pricing/tabelas/paginas/ControlesTabelaPreco.h"

#include "people/tabelapreco/TabelaPreco.h"

#include <QList>

class QTabWidget;

namespace zv::precos {

// The price-table screen as its pages reach it: the page control, the pages themselves, every
// control (ControlesTabelaPreco.h), the tables listed, the table being edited and the services one
// page asks of another through the coordinator. TfrmTabelaPreco derives from it; a page includes
// this header, never the screen's.
class TelaTabelaPreco : public TTelaMdi,
                        public ControlesListaTabelaPreco,
                        public ControlesDadosTabelaPreco,
                        public ControlesBotoesTabelaPreco {
public:
    using TTelaMdi::TTelaMdi;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsLista = nullptr;
    QWidget* tsDados = nullptr;

    TTabelaPreco tabelaPreco_Edicao{TTelaMdi::db()};
    // The tables of the last listing, in the list's order.
    QList<TTabelaPreco> m_tabelas;

    // The row chosen in the list (-1: none).
    int linhaAtual() const;
    void botoesNavegacao(bool habilita);
    // The list page: the tables listed again by its filter.
    virtual void CarregaLista() = 0;
    // The data page: the table of a list row (none for -1) shown.
    virtual void MostraTabela(int linha) = 0;
};

} // namespace zv::precos
