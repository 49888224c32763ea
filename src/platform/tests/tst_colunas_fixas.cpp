#include "TesteBanco.h"
#include "Tela.h"
#include "platform/ui/ColunasFixas.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>

using namespace zv::teste;

namespace {
class ColunasFixasTeste : public TesteTela {};
} // namespace

// The leading columns stay where they are while the table scrolls sideways, follow it up and down,
// share its current cell, and go away with a count of 0.
TEST_F(ColunasFixasTeste, PrimeirasColunasFicamAoRolarParaOLado)
{
    QTableWidget t(60, 12);
    t.resize(420, 240);
    for (int c = 0; c < 12; ++c)
        t.setColumnWidth(c, 80);
    auto* fixas = new zv::ColunasFixas(&t);
    fixas->defineQuantidade(3);
    t.show();
    processa();
    QTableView* v = fixas->vista();
    ASSERT_TRUE(v->isVisible());
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(v->isColumnHidden(c), c >= 3) << c;
    EXPECT_GE(v->width(), 240);
    EXPECT_LT(v->width(), t.width());

    t.horizontalScrollBar()->setValue(t.horizontalScrollBar()->maximum());
    t.verticalScrollBar()->setValue(t.verticalScrollBar()->maximum());
    processa();
    EXPECT_LT(t.columnViewportPosition(0), 0) << "a tabela não rolou para o lado";
    EXPECT_EQ(v->columnViewportPosition(0), 0);
    EXPECT_EQ(v->verticalScrollBar()->value(), t.verticalScrollBar()->value());
    EXPECT_EQ(v->rowAt(0), t.rowAt(0));

    t.setCurrentCell(58, 1);
    EXPECT_EQ(v->currentIndex(), t.currentIndex());

    // One more column fixed when the table gains columns; none with 0.
    fixas->defineQuantidade(4);
    t.setColumnCount(14);
    processa();
    EXPECT_FALSE(v->isColumnHidden(3));
    EXPECT_TRUE(v->isColumnHidden(13));
    fixas->defineQuantidade(0);
    EXPECT_FALSE(v->isVisible());
}

// A table widget's own model is one of its children and resets as it goes, after the table has
// stopped being a view: the helper must not answer it then (a member call on a half-destroyed
// table, caught by the sanitized build).
TEST_F(ColunasFixasTeste, TabelaDestruidaComOProprioModelo)
{
    auto* t = new QTableWidget(5, 6);
    auto* fixas = new zv::ColunasFixas(t);
    fixas->defineQuantidade(2);
    t->show();
    processa();
    QPointer<QTableView> vista = fixas->vista();
    delete t;
    EXPECT_TRUE(vista.isNull());
}
