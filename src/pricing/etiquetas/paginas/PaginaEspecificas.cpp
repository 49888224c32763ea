/*
 * Finds products with the stock search and collects them, each with a number of sheets, in a grid
 * that is then printed in the chosen label kind. PesquisaEspecifica fills the result table,
 * AdicionaEspecifica copies its current row and the typed quantity into SgDados, and
 * ImprimirEspecificas walks SgDados from the top. The first row of SgDados with an empty code
 * marks the end of the list, so filled rows must stay together at the top with a blank one below
 * them. The columns are read by position in both tables, which ties the three methods to the same
 * column order.
 */
#include "pricing/etiquetas/paginas/PaginaEspecificas.h"
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "pricing/etiquetas/RelEtiquetas.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/ProdutosSimilares.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::precos {

namespace et = etiquetas;

void PaginaEspecificas::monta()
{
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    // The position of each caption is the case number in PesquisaEspecifica; description, index 1,
    // is the starting choice and falls to the default case there.
    tela.RgPesquisa = new TGrupoOpcoes(QStringLiteral("RgPesquisa"), QStringLiteral("Pesquisar por"),
                                  {QStringLiteral("F2 Código"), QStringLiteral("F3 Descrição"), QStringLiteral("F4 Código de Barras"),
                                   QStringLiteral("F5 Referência"), QStringLiteral("F6 Grupo"), QStringLiteral("F7 Descrição Contendo"),
                                   QStringLiteral("F8 Prateleira")},
                                  this, Qt::Horizontal, 4);
    tela.RgPesquisa->setItemIndex(1);
    topo->addWidget(tela.RgPesquisa, 1);
    // The chosen index is cast straight to TipoEspecifica when printing, so the captions must keep
    // the order of that enum.
    tela.RgTipoEtiqueta = new TGrupoOpcoes(QStringLiteral("RgTipoEtiqueta"), QStringLiteral("Tipo de etiqueta"),
                                      {QStringLiteral("&1 Pequena"), QStringLiteral("&2 Preço"), QStringLiteral("&3 Sem Preço"),
                                       QStringLiteral("&4 Referência")},
                                      this, Qt::Vertical);
    tela.RgTipoEtiqueta->setItemIndex(0);
    topo->addWidget(tela.RgTipoEtiqueta);
    l->addLayout(topo);
    auto* busca = new QHBoxLayout;
    tela.EdtPesquisa = new QLineEdit(this);
    tela.EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    tela.EdtPesquisa->setMaxLength(35);
    tela.EdtPesquisa->setToolTip(QStringLiteral("Limpa texto para pesquisa"));
    tela.ChkAtivos = caixa(this, "ChkAtivos", QStringLiteral("&Listar somete produtos ativos"), true);
    tela.LblListados = RotuloCampo(this, "LblListados", QStringLiteral("Listados--> 0"));
    busca->addWidget(tela.EdtPesquisa, 1);
    busca->addWidget(tela.ChkAtivos);
    busca->addWidget(tela.LblListados);
    l->addLayout(busca);
    // The model belongs to the screen, not to this page as the table does.
    tela.ModeloPesquisa = new QStandardItemModel(&tela);
    tela.DBGrid1 = new QTableView(this);
    tela.DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    tela.DBGrid1->setModel(tela.ModeloPesquisa);
    tela.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    tela.DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(tela.DBGrid1, 2);
    auto* qtd = new QHBoxLayout;
    tela.EdtQtdEtiquetas = new QLineEdit(QStringLiteral("0"), this);
    tela.EdtQtdEtiquetas->setObjectName(QStringLiteral("EdtQtdEtiquetas"));
    tela.EdtQtdEtiquetas->setMaximumWidth(80);
    AplicaFiltro(tela.EdtQtdEtiquetas, ::Filtro::SoDigito);
    // The key events of this field go to the screen's own event filter first.
    tela.EdtQtdEtiquetas->installEventFilter(&tela);
    qtd->addWidget(RotuloCampo(this, "LblQtdEtiquetas", QStringLiteral("Qtd. Etiquetas"), tela.EdtQtdEtiquetas));
    qtd->addWidget(tela.EdtQtdEtiquetas);
    qtd->addStretch();
    l->addLayout(qtd);
    tela.SgDados = new QTableWidget(2, 6, this);
    tela.SgDados->setObjectName(QStringLiteral("SgDados"));
    tela.SgDados->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                                        QStringLiteral("Referencia"), QStringLiteral("Cod. Fornecedor"), QStringLiteral("Qtd. Etiquetas")});
    // One blank row is left: it is the end mark that adding and printing look for.
    tela.SgDados->setRowCount(1);
    tela.SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(tela.SgDados, 1);

    // The search runs again at each change of the text, also when code clears the field. For the
    // bar code, index 2, it waits for Enter, so a partly typed code is not searched.
    connect(tela.EdtPesquisa, &QLineEdit::textChanged, this, zv::guardado(&tela, [this] {
                if (tela.RgPesquisa->ItemIndex() != 2)
                    PesquisaEspecifica();
            }));
    connect(tela.EdtPesquisa, &QLineEdit::returnPressed, this, zv::guardado(&tela, [this] { PesquisaEspecifica(); }));
    connect(tela.ChkAtivos, &QCheckBox::toggled, this, zv::guardado(&tela, [this] { PesquisaEspecifica(); }));
    // A new criterion only moves the focus; the rows listed stay until the text changes, Enter is
    // pressed or the active check box is toggled.
    connect(tela.RgPesquisa, &TGrupoOpcoes::clicado, this, [this] { tela.EdtPesquisa->setFocus(); });
    connect(tela.DBGrid1, &QTableView::doubleClicked, this, [this] {
        tela.EdtQtdEtiquetas->setFocus();
        tela.EdtQtdEtiquetas->selectAll();
    });
    // The second argument, the column, is ignored: a double click on any cell offers to remove its
    // row.
    connect(tela.SgDados, &QTableWidget::cellDoubleClicked, this, zv::guardado(&tela, [this](int linha, int) { ExcluiEspecifica(linha); }));
}

void PaginaEspecificas::PesquisaEspecifica()
{
    zv::cadprodutos::ParametrosConsultaEstoque p;
    const QString t = tela.EdtPesquisa->text();
    // An invalid QVariant, not "N", is passed when the box is unchecked.
    p.DSATIVO = tela.ChkAtivos->isChecked() ? QVariant(QStringLiteral("S")) : QVariant();
    // All the criteria are emptied first, so only the one set in the switch carries the typed
    // text.
    p.CDPRODUTO = p.NMPRODUTO = p.C_BARRAS = p.DSREFERENCIA = p.NMGRUPO = p.NMPRODUTO2 = QString();
    // OPCAO is not the index of the radio button. Bar code, description and "description
    // containing" all send "1" and differ only in the field they fill, and the shelf travels in
    // DSREFERENCIA with OPCAO "7".
    switch (tela.RgPesquisa->ItemIndex()) {
    case 0: p.OPCAO = QStringLiteral("0"); p.CDPRODUTO = t; break;
    case 2: p.OPCAO = QStringLiteral("1"); p.C_BARRAS = t; break;
    case 3: p.OPCAO = QStringLiteral("3"); p.DSREFERENCIA = t; break;
    case 4: p.OPCAO = QStringLiteral("4"); p.NMGRUPO = t; break;
    case 5: p.OPCAO = QStringLiteral("1"); p.NMPRODUTO2 = t; break;
    case 6: p.OPCAO = QStringLiteral("7"); p.DSREFERENCIA = t; break;
    default: p.OPCAO = QStringLiteral("1"); p.NMPRODUTO = t; break;
    }
    auto q = zv::cadprodutos::ConsultaEstoqueVORN(TTelaMdi::db(), p);
    // clear() drops the headers and columns along with the rows, so the titles are set again for
    // each search.
    tela.ModeloPesquisa->clear();
    // These are the column names asked of the query, and their order fixes the column numbers of
    // the table. AdicionaEspecifica reads columns 0, 2, 3, 5 and 12 by number, so a column added
    // or moved here must be followed there.
    const QStringList colunas = {QStringLiteral("Código"), QStringLiteral("Código_Barras"), QStringLiteral("Referência"),
                                 QStringLiteral("Descrição"), QStringLiteral("Fabricante"), QStringLiteral("Preco"),
                                 QStringLiteral("Valor"), QStringLiteral("Estoque"), QStringLiteral("Prateleira"),
                                 QStringLiteral("Unidade"), QStringLiteral("Embalagem"), QStringLiteral("Grupo"),
                                 QStringLiteral("Fornecedor"), QStringLiteral("Peso")};
    QStringList titulos = colunas;
    // The query field is still read as "Valor"; only the title shown to the user differs, which is
    // why the titles are a copy.
    titulos[6] = QStringLiteral("Promoção");
    tela.ModeloPesquisa->setHorizontalHeaderLabels(titulos);
    while (q->proxima()) {
        QList<QStandardItem*> linha;
        for (const QString& c : colunas) {
            const QVariant v = q->valor(c);
            QString texto = v.toString();
            if (c == QLatin1String("Estoque"))
                texto = zv::casas::formataQtd(v.toDouble(), false);
            else if (c == QLatin1String("Preco") || c == QLatin1String("Valor"))
                // The price as a plain number (no fixed decimals: "12,5"), every digit of it:
                // 10.999,99 goes to the "Preço" label as "10999,99".
                texto = zv::textoNumero(v.toDouble());
            linha << new QStandardItem(texto);
        }
        tela.ModeloPesquisa->appendRow(linha);
    }
    // Column 13 is "Peso". It is hidden after each search because the columns were built anew.
    tela.DBGrid1->setColumnHidden(13, true);
    tela.LblListados->setText(QStringLiteral("Listados--> %1").arg(tela.ModeloPesquisa->rowCount()));
    // Selecting the first row lets the user add it by typing just a quantity. With no result there
    // is no current row, and AdicionaEspecifica gives up.
    if (tela.ModeloPesquisa->rowCount() > 0)
        tela.DBGrid1->setCurrentIndex(tela.ModeloPesquisa->index(0, 0));
}

// Copies the current search row into the first free row of SgDados, then adds a blank row below.
// In a fresh grid of one row the first product goes to row 0 and the count becomes 2; the next
// goes to row 1 and the count becomes 3.
void PaginaEspecificas::AdicionaEspecifica()
{
    // Empty text or a number too large for an int converts to 0 and is handled as no quantity.
    const int folhas = tela.EdtQtdEtiquetas->text().trimmed().toInt();
    tela.EdtQtdEtiquetas->setText(QString::number(std::max(0, folhas)));
    const int atual = tela.DBGrid1->currentIndex().row();
    // Without a positive quantity or a current row nothing is added and the user is sent back to
    // an empty search field.
    if (folhas <= 0 || atual < 0) {
        tela.EdtQtdEtiquetas->setText(QStringLiteral("0"));
        tela.EdtPesquisa->clear();
        tela.EdtPesquisa->setFocus();
        return;
    }
    const auto valor = [this, atual](int coluna) { return tela.ModeloPesquisa->item(atual, coluna)->text(); };
    int linha = 0;
    // A row is free when its first cell has no item or an empty text, the same test that ends the
    // printing loop.
    while (linha < tela.SgDados->rowCount() && tela.SgDados->item(linha, 0) && !tela.SgDados->item(linha, 0)->text().isEmpty())
        ++linha;
    if (linha >= tela.SgDados->rowCount())
        tela.SgDados->setRowCount(linha + 1);
    // The order follows the headers of SgDados: code, description, price, reference, supplier,
    // sheets. The price is column 5, "Preco", not the promotion in column 6.
    const QStringList celulas = {valor(0), valor(3), valor(5), valor(2), valor(12), QString::number(folhas)};
    for (int c = 0; c < celulas.size(); ++c)
        tela.SgDados->setItem(linha, c, new QTableWidgetItem(celulas.at(c)));
    tela.SgDados->setRowCount(tela.SgDados->rowCount() + 1);
    tela.EdtQtdEtiquetas->setText(QStringLiteral("0"));
    tela.EdtPesquisa->setFocus();
}

// Removing a row moves the later ones up, so no gap is left that would end the printing early.
// Restoring the old row count puts a blank row at the bottom: of two products and one blank row,
// one product and two blank rows remain.
void PaginaEspecificas::ExcluiEspecifica(int linha)
{
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?")))
        return;
    const int linhas = tela.SgDados->rowCount();
    tela.SgDados->removeRow(linha);
    tela.SgDados->setRowCount(linhas);
}

void PaginaEspecificas::ImprimirEspecificas()
{
    if (tela.RgOpcoesDireto->ItemIndex() >= 0 && tela.RgOpcoesDireto->ItemIndex() <= 1 && tela.EdtQtdLinhas->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("É preciso digitar a quantidade de etiquetas!"));
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja imprimir este tipo de etiqueta?")))
        return;
    // With no kind chosen, a negative index is raised to 0, the first kind.
    const auto tipo = static_cast<et::TipoEspecifica>(std::max(0, tela.RgTipoEtiqueta->ItemIndex()));
    const QString empresa = EstadoLogin().nmEmpresa;
    // Cells of a blank row have no item, so a missing item reads as empty text.
    const auto celula = [this](int l, int c) { return tela.SgDados->item(l, c) ? tela.SgDados->item(l, c)->text() : QString(); };
    // Stops at the first row with an empty code. Each sheet is a separate preview: rows with 2 and
    // 3 sheets open five in all.
    for (int l = 0; l < tela.SgDados->rowCount() && !celula(l, 0).isEmpty(); ++l) {
        const et::LinhaEspecifica e{celula(l, 0), celula(l, 1), celula(l, 2), celula(l, 3), celula(l, 4), celula(l, 5).toInt()};
        for (int i = 0; i < e.folhas; ++i)
            et::folhaEspecifica(tipo, e, empresa)->visualiza(&tela);
    }
    // The list starts over after printing, back to the single blank row set up in monta.
    tela.SgDados->clearContents();
    tela.SgDados->setRowCount(1);
    tela.EdtPesquisa->clear();
    tela.EdtPesquisa->setFocus();
}

} // namespace zv::precos
