/*
 * Builds the small widgets and layout pieces that the product screen's pages are assembled from,
 * so the same kind of field looks and behaves alike on each page. The constructor names the page;
 * the other functions are static and keep no state. The field builders return widgets without a
 * parent: placing one with par, codigoNome or a page's own layout gives it its owner. The value
 * and heading fields start from edit and then add their own alignment, filter or lock.
 */
#include "products/tela/paginas/PaginaProduto.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/SaidaNumero.h"
#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::cadprodutos {

PaginaProduto::PaginaProduto(TFrmCdProduto& t, const char* nome)
    : tela(t)
{
    // The screen and the tests find the page by this name; fromLatin1 keeps it to plain Latin-1
    // names.
    setObjectName(QString::fromLatin1(nome));
}

QLineEdit* PaginaProduto::edit(const char* nome, int largura, int maximo)
{
    auto* e = nomeia(new QLineEdit, nome);
    // Zero means no limit of its own: the box keeps Qt's default width and length.
    if (largura > 0)
        e->setMinimumWidth(largura);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

QLineEdit* PaginaProduto::campoDoProduto(const char* nome, int largura, const char* coluna, int maximo)
{
    QLineEdit* e = edit(nome, largura);
    // With maximo at 0 the column decides the length; a positive value is the page's shorter
    // limit.
    limitaAColuna(e, QStringLiteral("Produto"), QString::fromLatin1(coluna), maximo);
    return e;
}

QLineEdit* PaginaProduto::codigoDoProduto(const char* nome, int largura, const char* coluna)
{
    QLineEdit* e = edit(nome, largura);
    limitaCodigoAColuna(e, QStringLiteral("Produto"), QString::fromLatin1(coluna));
    return e;
}

QLineEdit* PaginaProduto::valor(const char* nome)
{
    auto* e = edit(nome);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(80);
    AplicaFiltro(e, Filtro::SoNumero);
    // A text that is no number is refused on leaving the box and stops the save, wherever its page is.
    confereNumeroNaSaida(e);
    return e;
}

QLineEdit* PaginaProduto::cabecalho(const char* nome)
{
    auto* e = edit(nome);
    // Qt::NoFocus keeps the heading out of reach of both Tab and the mouse.
    fixaCampo(e, Qt::NoFocus);
    // Drawn as any field until the record's state paints the locked ones, as the screen always showed it.
    pintaSomenteLeitura(e, false);
    return e;
}

QLabel* PaginaProduto::rotulo(const char* nome, const QString& texto)
{
    return nomeia(new QLabel(texto), nome);
}

QLabel* PaginaProduto::valorRotulo(const char* nome)
{
    auto* l = rotulo(nome, QStringLiteral("0,00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QComboBox* PaginaProduto::combo(const char* nome, const QStringList& itens, int largura)
{
    auto* c = nomeia(new QComboBox, nome);
    c->addItems(itens);
    // addItems selects the first item of an empty box, so the choice is cleared here: no entry
    // looks chosen until the load or the user picks one.
    c->setCurrentIndex(-1);
    if (largura > 0)
        c->setMinimumWidth(largura);
    return c;
}

QCheckBox* PaginaProduto::marca(const char* nome, const QString& texto)
{
    return nomeia(new QCheckBox(texto), nome);
}

QDateEdit* PaginaProduto::campoData(const char* nome) { return CampoDataTela(nullptr, nome); }

QPushButton* PaginaProduto::botaoBusca(const char* nome, const QString& dica)
{
    auto* b = nomeia(new QPushButton(QStringLiteral("...")), nome);
    b->setToolTip(dica);
    b->setFixedWidth(28);
    return b;
}

void PaginaProduto::par(QGridLayout* g, int linha, int coluna, QLabel* r, QWidget* w, int colunas)
{
    auto* caixa = new QVBoxLayout;
    caixa->setSpacing(1);
    if (r) {
        // The buddy ties the caption to its control, so a caption with an & shortcut moves the
        // focus there.
        r->setBuddy(w);
        caixa->addWidget(r);
    }
    caixa->addWidget(w);
    g->addLayout(caixa, linha, coluna, 1, colunas);
}

void PaginaProduto::par(QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* w, int colunas)
{
    // The caption has no parent yet; the grid's widget takes it over when the layout is added.
    par(g, linha, coluna, new QLabel(texto), w, colunas);
}

QWidget* PaginaProduto::codigoNome(QWidget* codigo, QPushButton* busca, QWidget* nome)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    codigo->setMaximumWidth(80);
    l->addWidget(codigo);
    if (busca)
        l->addWidget(busca);
    // The name takes the width left over, while the code stays at 80 pixels or less.
    l->addWidget(nome, 1);
    return w;
}

QTableWidget* PaginaProduto::grade(const char* nome, const QStringList& titulos)
{
    // The table starts with one empty row, so a rowCount of 1 does not mean there is data.
    auto* g = nomeia(new QTableWidget(1, int(titulos.size())), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace zv::cadprodutos
