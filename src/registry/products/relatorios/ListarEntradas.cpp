/*
 * Shows the entries of one product in a read-only grid, newest first. The constructor builds the
 * window with an empty grid; abreProduto then sets the product's name and has carrega run the
 * query and fill the rows. It can be called again for another product, as the grid is emptied
 * before each fill.
 */
#include "products/relatorios/ListarEntradas.h"

#include "platform/db/Consulta.h"
#include "platform/report/Mascara.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmListarEntradas::TfrmListarEntradas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmListarEntradas"));
    setWindowTitle(QStringLiteral("Entradas do produto"));
    setMinimumSize(520, 320);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("PRODUTO:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    lblProduto = new QLabel(this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setFont(negrito);
    topo->addWidget(Label1);
    topo->addWidget(lblProduto, 1);
    raiz->addLayout(topo);

    // The four columns follow the order of the query's select list, and carrega fills them by
    // position, so a change here must be made there too.
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Última compra"), QStringLiteral("Lançamento"),
                                        QStringLiteral("Quantidade"), QStringLiteral("Valor Unitário")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 110);
    DBGrid1->setColumnWidth(1, 130);
    DBGrid1->setColumnWidth(2, 110);
    raiz->addWidget(DBGrid1, 1);

    auto* base = new QHBoxLayout;
    base->addStretch();
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    BtnSair->setToolTip(QStringLiteral("Fecha este formulário"));
    base->addWidget(BtnSair);
    raiz->addLayout(base);
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing destroys the window, so it must be created with new, and a pointer to it is invalid
    // once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmListarEntradas::abreProduto(const zv::cadprodutos::ProdutoAberto& produto)
{
    lblProduto->setText(produto.descricao);
    carrega(produto.cdProduto);
}

void TfrmListarEntradas::carrega(int cdProduto)
{
    // An item belongs to its entry by number, person and status together, so the join needs all
    // three to keep entries with the same number apart. Sorting by the first column puts the
    // latest date on top and entries without a date at the end; the remaining keys give entries of
    // the same day a fixed order.
    zv::db::Consulta q(db(), QStringLiteral("SELECT L.Dt_Efefiva_E_S, L.dsLancamento, I.nrQtd, I.vlUnitario "
                                            "FROM Lancto L "
                                            "INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento "
                                            "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                                            "WHERE L.dsStatus = 'C' AND I.cdProduto = :CDPRODUTO "
                                            "ORDER BY 1 DESC NULLS LAST, L.dsLancamento DESC, L.cdPessoa, I.cdIteLcto NULLS FIRST"));
    q.param(QStringLiteral("CDPRODUTO"), cdProduto);
    q.executa();
    // Dropping the old rows also deletes their items, so nothing of the previous product remains,
    // even when the new one has no entries.
    DBGrid1->setRowCount(0);
    while (q.proxima()) {
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        // Values are turned into text here, so the grid holds formatted strings and not numbers or
        // dates; sorting it by column would compare text.
        const QString textos[] = {zv::rel::formata(q.valor(0), QStringLiteral("dd/mm/yyyy")), q.valor(1).toString(),
                                  zv::rel::formata(q.valor(2), QStringLiteral("0.00")),
                                  zv::rel::formata(q.valor(3), QStringLiteral("#,##0.00"))};
        for (int c = 0; c < 4; ++c) {
            // The table takes ownership of the item through setItem, so it is not deleted here.
            auto* item = new QTableWidgetItem(textos[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(linha, c, item);
        }
    }
}

#include "moc_ListarEntradas.cpp"
