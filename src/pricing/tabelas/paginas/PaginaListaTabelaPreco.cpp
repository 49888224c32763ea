// The page "Consulta em &Lista" of the price-table screen.
#include "pricing/tabelas/paginas/PaginaListaTabelaPreco.h"
#include "pricing/tabelas/paginas/TelaTabelaPreco.h"

#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::precos {

// Builds two grids, one above the other: the tables, and below them the products of the selected
// one, each with its own filter box. Both grids have stretch 1 and so share the spare height
// equally.
void PaginaListaTabelaPreco::monta()
{
    auto* l1 = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    tela.cbxFiltrarPor = new QComboBox(this);
    tela.cbxFiltrarPor->setObjectName(QStringLiteral("cbxFiltrarPor"));
    // CarregaLista and the handler in liga test this index, 0 being the code and 1 the name, so
    // the order of the entries matters.
    tela.cbxFiltrarPor->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    tela.cbxFiltrarPor->setCurrentIndex(1);
    tela.edtFiltro = new QLineEdit(this);
    tela.edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    tela.edtFiltro->setMaxLength(100);
    filtro->addWidget(RotuloCampo(this, "lblFiltrarPor", QStringLiteral("Filtrar Por:"), tela.cbxFiltrarPor));
    filtro->addWidget(tela.cbxFiltrarPor);
    filtro->addWidget(tela.edtFiltro, 1);
    l1->addLayout(filtro);
    tela.sgTabelas = grade(this, "sgTabelas", {QStringLiteral("Código"), QStringLiteral("Ativo"), QStringLiteral("Nome")});
    l1->addWidget(tela.sgTabelas, 1);
    l1->addWidget(RotuloTela(QStringLiteral("Itens vinculados a tabela de preço:"), this, true));
    tela.edtFiltroItens = new QLineEdit(this);
    tela.edtFiltroItens->setObjectName(QStringLiteral("edtFiltroItens"));
    l1->addWidget(tela.edtFiltroItens);
    tela.sgItensLista = grade(this, "sgItensLista",
                              {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    tela.sgItensLista->setColumnWidth(1, 280);
    l1->addWidget(tela.sgItensLista, 1);
}

void PaginaListaTabelaPreco::liga()
{
    connect(tela.edtFiltro, &QLineEdit::textChanged, this, [this] {
        // The list is read again on every keystroke. An error is dropped here so that typing is
        // not interrupted by a message for each key.
        try {
            CarregaLista();
        } catch (const std::exception&) {
        }
    });
    // Clearing the box reloads the list through textChanged. If it was already empty no signal
    // fires, and none is needed, as an empty filter lists the same tables in both modes.
    connect(tela.cbxFiltrarPor, &QComboBox::activated, this, [this](int i) {
        AplicaFiltro(tela.edtFiltro, i == 0 ? Filtro::SoDigito : Filtro::BloqueiaBarra);
        tela.edtFiltro->clear();
    });
    connect(tela.sgTabelas, &QTableWidget::cellClicked, this, zv::guardado(&tela, [this] { MostraItensDaLista(); }));
    // The arrow keys move to another table as a click does: its items are the ones shown below.
    connect(tela.sgTabelas, &QTableWidget::currentCellChanged, this, zv::guardado(&tela, [this](int linha, int, int anterior, int) {
        // Moving between columns of the same row is ignored, which saves reading the same table
        // again.
        if (linha != anterior)
            MostraItensDaLista();
    }));
    connect(tela.sgTabelas, &QTableWidget::cellDoubleClicked, this, zv::guardado(&tela, [this] { tela.PageControl1->setCurrentWidget(tela.tsDados); }));
    connect(tela.edtFiltroItens, &QLineEdit::textChanged, this, zv::guardado(&tela, [this] { MostraItensDaLista(); }));
}

// Fills m_tabelas and the grid together, so row n of the grid is entry n of the list.
// MostraItensDaLista and MostraTabela index by that row; sorting the grid alone would make them
// open the wrong table.
void PaginaListaTabelaPreco::CarregaLista()
{
    const bool porCodigo = tela.cbxFiltrarPor->currentIndex() == 0;
    const QString texto = tela.edtFiltro->text();
    // A code of -1 stands for no code filter. By code, "12" passes 12 and an empty name; by name,
    // the text goes through with -1.
    tela.m_tabelas = TTabelaPreco::Listar(TTelaMdi::db(), porCodigo && !texto.isEmpty() ? texto.toInt() : -1, porCodigo ? QString() : texto);
    tela.sgTabelas->setRowCount(0);
    for (const TTabelaPreco& t : tela.m_tabelas) {
        const int l = tela.sgTabelas->rowCount();
        tela.sgTabelas->insertRow(l);
        const QString c[] = {QString::number(t.cdTabelaPreco), t.dsAtivo, t.nmTabelaPreco};
        for (int i = 0; i < 3; ++i) {
            auto* item = new QTableWidgetItem(c[i]);
            if (t.dsAtivo == QLatin1String("N"))
                item->setForeground(Qt::red);
            tela.sgTabelas->setItem(l, i, item);
        }
    }
    // The products shown belonged to the previous selection, so they go with it.
    tela.sgItensLista->setRowCount(0);
}

void PaginaListaTabelaPreco::MostraItensDaLista()
{
    const int l = tela.linhaAtual();
    // The current row is -1 when nothing is selected, for instance after the grid was emptied.
    if (l < 0 || l >= tela.m_tabelas.size())
        return;
    // A local record is used so that browsing the list does not disturb tabelaPreco_Edicao, which
    // the data page may be editing.
    TTabelaPreco t(TTelaMdi::db());
    t.Buscar(tela.m_tabelas[l].cdTabelaPreco);
    escreveItens(tela.sgItensLista, t.lstProdutos, tela.edtFiltroItens->text());
}

} // namespace zv::precos
