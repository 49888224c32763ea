// The search list of candidate products on the purchase-order screen's page "&Produtos".
#include "purchasing/orders/pedido/PainelPesquisa.h"
#include "platform/db/Funcoes.h"
#include "purchasing/orders/pedido/TelaPedido.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/prevenda/LivrosEscolares.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/TitulosGrade.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Mensagens.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "purchasing/orders/SugestaoCompra.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::compras {

using zv::mensagens;

// Builds and runs the list of candidate products from which items are ordered, with its widgets
// held by the screen `tela`. The user picks a criterion, which RGComboClick turns into choices,
// and BtnAvistaClick queries the products and fills the rows. Sales, average and suggestion stay
// blank until ProcuraVendas1Click works them out, for one row or for all of them in turn. The
// hidden label LblCodigo carries the chosen product between selection and calculation, and
// `m_marcador` tells a run over all rows from a single one.
void PainelPesquisa::monta(QWidget* pgP, QVBoxLayout* vp)
{
    auto& t = tela;
    auto* pesq = new QHBoxLayout;
    // The order of the options is a contract: RGComboClick and BtnAvistaClick work with the index,
    // and the page tests for index 4, the list of the order's supplier.
    t.RGCombo = new TGrupoOpcoes(QStringLiteral("RGCombo"), QStringLiteral("Pesquisar por"),
                                 {QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"), QStringLiteral("Fornecedor"), QStringLiteral("Descrição"),
                                  QStringLiteral("Lista")},
                                 pgP);
    t.RGCombo->setItemIndex(0);
    t.RGgiro = new TGrupoOpcoes(QStringLiteral("RGgiro"), QStringLiteral("Giro"), {QStringLiteral("&Semanal"), QStringLiteral("&Mensal")}, pgP);
    // Monthly is the starting choice; ProcuraVendas1Click reads index 0 as weekly.
    t.RGgiro->setItemIndex(1);
    t.CbxGrupo = new QComboBox(pgP);
    t.CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    t.CbxGrupo->setEditable(true);
    // Typed text is allowed as a search text but does not become an entry of the list.
    t.CbxGrupo->setInsertPolicy(QComboBox::NoInsert);
    t.CbxGrupo->setMinimumWidth(200);
    t.LblPesquisa = RotuloCampo(pgP, "LblPesquisa", QStringLiteral("Pesquisar por grupo"), t.CbxGrupo);
    t.BtnAvista = BotaoTela(pgP, "BtnAvista", QStringLiteral("&Montar Lista"));
    t.CheckBox1 = new QCheckBox(QStringLiteral("Filtrar: Estoque <= Est. Mínimo"), pgP);
    t.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    t.CheckBox2 = new QCheckBox(QStringLiteral("Filtrar: Vendas perdidas"), pgP);
    t.CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    t.CheckGiro = new QCheckBox(QStringLiteral("Calcular as vendas para todos produtos"), pgP);
    t.CheckGiro->setObjectName(QStringLiteral("CheckGiro"));
    t.btnSolicitarTudo = BotaoTela(pgP, "btnSolicitarTudo", QStringLiteral("Solic. todos"));
    t.LblListados = new QLabel(pgP);
    t.LblListados->setObjectName(QStringLiteral("LblListados"));
    t.LblCodigo = new QLabel(pgP);
    t.LblCodigo->setObjectName(QStringLiteral("LblCodigo"));
    // The label is never shown to the user: it stores the code of the chosen row for
    // ProcuraVendas1Click.
    t.LblCodigo->hide();
    t.Lbl2meses = new QLabel(pgP);
    t.Lbl2meses->setObjectName(QStringLiteral("Lbl2meses"));
    t.ProgressBar1 = new QProgressBar(pgP);
    t.ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Qt shows a moving busy bar when minimum and maximum are both 0, so an idle bar gets the
    // range 0 to 1.
    t.ProgressBar1->setRange(0, 1);
    t.ProgressBar1->setValue(0);
    pesq->addWidget(t.RGCombo);
    pesq->addWidget(t.RGgiro);
    auto* pesq2 = new QVBoxLayout;
    pesq2->addWidget(t.LblPesquisa);
    pesq2->addWidget(t.CbxGrupo);
    auto* pesq3 = new QHBoxLayout;
    pesq3->addWidget(t.BtnAvista);
    pesq3->addWidget(t.btnSolicitarTudo);
    pesq3->addWidget(t.LblListados);
    pesq3->addSpacing(12);
    pesq3->addWidget(RotuloCampo(pgP, "Lbl2mesesTitulo", QStringLiteral("Mês anterior:"), t.Lbl2meses));
    pesq3->addWidget(t.Lbl2meses);
    pesq3->addStretch();
    pesq2->addLayout(pesq3);
    pesq2->addWidget(t.ProgressBar1);
    pesq->addLayout(pesq2);
    auto* filtros = new QVBoxLayout;
    filtros->addWidget(t.CheckBox1);
    filtros->addWidget(t.CheckBox2);
    filtros->addWidget(t.CheckGiro);
    pesq->addLayout(filtros);
    vp->addLayout(pesq);
    // The 22 columns appear in four places that must agree: the headings, the widths, the row
    // values in BtnAvistaClick and the column constants.
    t.SGPesquisa = new QTableWidget(0, 22, pgP);
    t.SGPesquisa->setObjectName(QStringLiteral("SGPesquisa"));
    t.SGPesquisa->setHorizontalHeaderLabels(
        {QStringLiteral("Cód"), QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Est_Mín"), QStringLiteral("Est_Máx"),
         QStringLiteral("Estoque"), QStringLiteral("A Chegar"), QStringLiteral("1°Interv"), QStringLiteral("2°Interv"), QStringLiteral("3°Interv"),
         QStringLiteral("4°Interv"), QStringLiteral("MD.P"), QStringLiteral("SG.COM "), QStringLiteral("UND"), QStringLiteral("Emba"),
         QStringLiteral("Dt Ult Comp"), QStringLiteral("Ult Comp"), QStringLiteral("Markup"), QStringLiteral("Ma Teór"), QStringLiteral("Vend Perd"),
         QStringLiteral("Qtd Oficina"), QStringLiteral("Qtd Solict.")});
    t.SGPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be typed in; code alone changes them, and a double click is free to move the
    // row into the entry.
    t.SGPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A width of 0 marks a column as hidden. It keeps its place, so the indexes of the columns
    // after it do not shift.
    const int larguras[] = {45, 80, 200, 45, 45, 55, 50, 50, 50, 50, 50, 0, 0, 30, 0, 60, 50, 45, 0, 60, 60, 60};
    for (int c = 0; c < 22; ++c) {
        t.SGPesquisa->setColumnWidth(c, larguras[c]);
        t.SGPesquisa->setColumnHidden(c, larguras[c] == 0);
    }
    CabemTitulosGrid(t.SGPesquisa);
    vp->addWidget(t.SGPesquisa, 2);
}

// Connects the panel's widgets and creates the menu actions. The screen is the context of every
// connection, so they end when it is destroyed.
void PainelPesquisa::liga()
{
    auto& t = tela;
    QObject::connect(t.BtnAvista, &QPushButton::clicked, &t, [this] { BtnAvistaClick(); });
    QObject::connect(t.RGCombo, &TGrupoOpcoes::clicado, &t, [this] { RGComboClick(); });
    // A change between weekly and monthly resets the list as well, because the interval columns
    // already calculated would belong to the other kind of period.
    QObject::connect(t.RGgiro, &TGrupoOpcoes::clicado, &t, [this] { RGComboClick(); });
    QObject::connect(t.CbxGrupo, &QComboBox::activated, &t, [this] { CbxGrupoChange(); });
    // Rows found under the other setting of this filter are dropped; the user has to build the
    // list again.
    QObject::connect(t.CheckBox2, &QCheckBox::toggled, &t, [this] { tela.SGPesquisa->setRowCount(0); });
    // A cell chosen by the mouse or the keys (a click also on the cell already chosen).
    QObject::connect(t.SGPesquisa, &QTableWidget::currentCellChanged, &t, [this](int linha) { SGPesquisaSelectCell(linha); });
    // currentCellChanged stays silent when the current cell is clicked again, so this second
    // signal covers that case.
    QObject::connect(t.SGPesquisa, &QTableWidget::cellClicked, &t, [this](int linha) { SGPesquisaSelectCell(linha); });
    // The check box works as a button: ticking it asks, runs the calculation over all rows and
    // unticks itself.
    QObject::connect(t.CheckGiro, &QCheckBox::toggled, &t, [this](bool marcado) {
        if (!marcado)
            return;
        if (mensagens().pergunta(QStringLiteral("Deseja Realmente consultar todos os Lançamentos ?\r Este Processo pode levar alguns minutos !"))) {
            const zv::CursorEspera espera;
            for (int r = 0; r < tela.SGPesquisa->rowCount(); ++r) {
                if (celula(tela.SGPesquisa, r, pCod).trimmed().isEmpty())
                    continue;
                // The marker is the row number plus 1, since 0 means no run. It is set in every
                // round because ProcuraVendas1Click puts it back to 0 when it finishes.
                m_marcador = r + 1;
                ProcuraVendas1Click();
            }
            mensagens().informa(QStringLiteral("Processo de cálculo de vendas finalizado."));
        }
        m_marcador = 0;
        // The signal is blocked so that unticking the box does not call this handler again.
        QSignalBlocker b(tela.CheckGiro);
        tela.CheckGiro->setChecked(false);
    });
    // The list's actions in the screen's pop-up menu.
    const auto acao = [&t](const char* nome, const QString& texto, const QKeySequence& tecla, auto f) {
        auto* a = new QAction(texto, &t);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        // The shortcut works while the focus is on the screen or one of its child widgets.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(a, &QAction::triggered, &t, f);
        t.addAction(a);
        return a;
    };
    acao("Formula1", QStringLiteral("Fórmula"), QKeySequence(Qt::Key_F2), [this] { Formula(); });
    t.ProcuraVendas1 = acao("ProcuraVendas1", QStringLiteral("Mostrar Vendas"), QKeySequence(Qt::Key_F11), [this] { ProcuraVendas1Click(); });
    // Calculating makes no sense without rows: BtnAvistaClick enables the action when it lists
    // something, and CbxGrupoChange disables it again.
    t.ProcuraVendas1->setEnabled(false);
    acao("ConsultaCodigo1", QStringLiteral("Consultar por Código..."), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { procuraNaLista(pCod); });
    acao("ConsultaReferencia1", QStringLiteral("Consultar por Refêrencia..."), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { procuraNaLista(pRef); });
    acao("ConsultaDescricao1", QStringLiteral("Consulta por Descrição..."), QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { procuraNaLista(pDescricao); });
    // The question is kept as a callable in the screen, and procuraNaLista asks through it rather
    // than opening a dialog itself.
    t.m_pedeTexto = [&t](const QString& titulo, const QString& rotulo) { return zv::pedeTextoNaTela(&t, titulo, rotulo); };
}

// Prepares the panel for the criterion chosen: label, choices, empty list and neutral period
// headings. It also runs each time the page is entered with a supplier, so an earlier list does
// not survive that.
void PainelPesquisa::RGComboClick()
{
    auto& t = tela;
    static const QString rotulos[] = {QStringLiteral("Pesquisar por grupo"), QStringLiteral("Pesquisar por fabricante"),
                                      QStringLiteral("Pesquisar último fornecedor"), QStringLiteral("Pesquisar por descrição"),
                                      QStringLiteral("Pesquisar último fornecedor")};
    // With no option chosen the index is -1, which would read before the array; it is treated as
    // the first option.
    const int k = std::max(0, t.RGCombo->ItemIndex());
    t.LblPesquisa->setText(rotulos[k]);
    t.CbxGrupo->clear();
    t.SGPesquisa->setRowCount(0);
    // The period columns lose the dates of the last search.
    const QString periodos[] = {QStringLiteral("1° Intervalo"), QStringLiteral("2° Intervalo"), QStringLiteral("3° Intervalo"),
                                QStringLiteral("4° Intervalo")};
    // ProcuraVendas1Click writes the real periods into these headings, so they must go together
    // with the rows they described.
    for (int i = 0; i < 4; ++i)
        t.SGPesquisa->horizontalHeaderItem(pInterv1 + i)->setText(periodos[i]);
    // The supplier list takes its supplier from the order, so the combo only displays the name and
    // is locked. BtnAvistaClick reads the code from the order's supplier field, as this entry
    // carries none.
    if (k == 4) {
        t.CbxGrupo->addItem(t.CbxNome->currentText());
        t.CbxGrupo->setCurrentIndex(0);
        t.CbxGrupo->setEnabled(false);
        return;
    }
    t.CbxGrupo->setEnabled(true);
    QList<TCodigoNome> itens;
    // Index 4 has already returned, so the default branch is the search by description, which
    // offers the products themselves.
    switch (k) {
    case 0: itens = TDAOLojaConsultas::getGrupos(); break;
    case 1: itens = TDAOLojaConsultas::getFabricantes(true); break;
    case 2:
        for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(true, false))
            itens.append({f.codigo, f.nome});
        break;
    default: itens = TDAOLojaConsultas::getProdutos(0, 0, 0, true, false); break;
    }
    // Each entry reads "name | code". BtnAvistaClick takes the code and the name apart again, so
    // the separator must not change on one side alone.
    for (const TCodigoNome& i : itens)
        t.CbxGrupo->addItem(i.nome + QStringLiteral(" | ") + QString::number(i.codigo));
    // BtnAvistaClick compares with this very text to search without a code.
    t.CbxGrupo->addItem(QStringLiteral("(Todos)"));
    // No entry is preselected, so the user has to choose or type.
    t.CbxGrupo->setCurrentIndex(-1);
    t.CbxGrupo->setFocus();
}

// Another choice makes the rows shown out of date, so they are removed and the sales calculation
// is disabled until a new list is built.
void PainelPesquisa::CbxGrupoChange()
{
    tela.SGPesquisa->setRowCount(0);
    tela.ProcuraVendas1->setEnabled(false);
}

// Turns the choices on the panel into a filter, runs the query and fills the list. The sales
// figures are left out here because they need several further queries for each product.
void PainelPesquisa::BtnAvistaClick()
{
    auto& t = tela;
    const QSqlDatabase db = ConexaoAtual();
    zv::compras::FiltroLista f;
    // The index is cast straight to the enum, so the options of RGCombo and the enumerators must
    // keep the same order.
    f.pesquisa = static_cast<zv::compras::FiltroLista::Pesquisa>(std::max(0, t.RGCombo->ItemIndex()));
    const QString escolha = t.CbxGrupo->currentText();
    // Code 0 stands for all entries of the criterion.
    f.codigo = escolha == QLatin1String("(Todos)") ? 0 : codigoDoItem(escolha);
    if (f.pesquisa == zv::compras::FiltroLista::Lista)
        f.codigo = t.CbxCdNome->text().trimmed().toInt();
    f.descricao = escolha.left(std::max<qsizetype>(0, escolha.lastIndexOf(QLatin1Char('|')))).trimmed();
    if (f.descricao.isEmpty())
        f.descricao = escolha == QLatin1String("(Todos)") ? QString() : escolha.trimmed();
    f.abaixoMinimo = t.CheckBox1->isChecked();
    f.vendasPerdidas = t.CheckBox2->isChecked();
    f.refInterna = t.rgReferencia->ItemIndex() == 0;
    // The date comes from the database server, so a wrong clock on the local machine does not
    // shift the search.
    f.hoje = zv::db::Relogio::agoraServidor(db).date();
    const auto livros = zv::prevenda::LivrosEscolares::le(db);
    f.primeiraPrevenda = livros.primeiraPrevenda;
    f.inicioPrevendas = livros.inicioPedidos;
    f.grupoLivros = livros.grupoLivros;
    auto q = zv::compras::consultaListaProdutos(f).cria(db);
    q->executa();
    // The records are collected before the grid is filled: the progress bar needs their number,
    // and each row runs a further query for the quantity still to arrive.
    QList<QSqlRecord> registros;
    while (q->proxima())
        registros.append(q->registro());
    QTableWidget* g = t.SGPesquisa;
    g->setRowCount(0);
    // The bar counts the rows while the list fills.
    t.ProgressBar1->setRange(0, static_cast<int>(registros.size()));
    t.ProgressBar1->setValue(0);
    int r = 0;
    for (const QSqlRecord& registro : registros) {
        g->setRowCount(r + 1);
        const auto v = [&](const char* c) { return registro.value(QString::fromLatin1(c)); };
        const int codigo = v("cdProduto").toInt();
        // One value for each of the 22 columns, in heading order. The empty ones are the four
        // intervals, the average, the suggestion and the workshop quantity, which
        // ProcuraVendas1Click fills.
        const QStringList linha = {QString::number(codigo), v("Referencia").toString(), v("nmProduto").toString(),
                                   qtd(v("nrQtdMinima").toDouble()), qtd(v("nrQtdMaxima").toDouble()),
                                   qtd(v("nrQtdReal").toDouble()), qtd(TDAOPedidoCompra::quantidadeAChegar(db, codigo)),
                                   QString(), QString(), QString(), QString(), QString(), QString(), v("dsUnidade").toString(),
                                   v("dsEmbalagem").toString(), zv::db::momentoDe(v("dtCompra")).date().toString(QStringLiteral("dd/MM/yyyy")),
                                   dec(v("vlCompra").toDouble(), 2), dec(v("nrMarkup_V").toDouble(), 2), QStringLiteral("0"),
                                   qtd(v("Perdidas").toDouble()), QString(), qtd(v("Solicitar").toDouble())};
        for (int c = 0; c < linha.size(); ++c)
            PoeCelulaLista(g, r, c, linha[c]);
        // Products already in the order are marked in place of their description, as marcaProduto
        // does when an item is added later.
        if (t.m_itens.contem(codigo))
            PoeCelulaLista(g, r, pDescricao, QStringLiteral("Lançado"));
        // Runs after the row is written, because the colour depends on the text in the cell.
        pintaPerdidas(r);
        ++r;
        t.ProgressBar1->setValue(r);
    }
    t.LblListados->setText(QStringLiteral("Listados--> %1").arg(r));
    t.ProcuraVendas1->setEnabled(r > 0);
    if (r == 0)
        mensagens().informa(QStringLiteral("Não foi encontrado nenhum produto"));
    g->setFocus();
}

// Must be called after each write to the lost sales column. The empty brush takes away a red left
// by an earlier value.
void PainelPesquisa::pintaPerdidas(int linha)
{
    // Lost sales above zero stand out in red.
    if (QTableWidgetItem* i = tela.SGPesquisa->item(linha, pPerdidas))
        i->setBackground(texto(i->text()) > 0 ? QBrush(Qt::red) : QBrush());
}

// Remembers the chosen product in the hidden label for the next sales calculation.
void PainelPesquisa::SGPesquisaSelectCell(int linha)
{
    auto& t = tela;
    // A list emptied or rebuilt has no cell chosen.
    if (linha < 0) {
        t.LblCodigo->clear();
        return;
    }
    t.LblCodigo->setText(celula(t.SGPesquisa, linha, pCod).trimmed());
    // The figures above the entry belong to another product by now, so they are blanked;
    // ProcuraVendas1Click fills them for the chosen one.
    t.mostraRotulosProduto(nullptr, 0, 0);
}

// Calculates one row: net sales of four periods, lost sales, workshop quantity, average and
// suggested purchase. It serves the menu action on the current row and the run over all rows,
// which passes the row through `m_marcador`.
void PainelPesquisa::ProcuraVendas1Click()
{
    auto& t = tela;
    QTableWidget* g = t.SGPesquisa;
    // Marker 1 means row 0, marker 2 row 1; marker 0 falls back to the current row.
    const int r = m_marcador > 0 ? m_marcador - 1 : g->currentRow();
    // Covers an empty list and a list without a current row.
    if (r < 0 || r >= g->rowCount())
        return;
    // The label is empty when the calculation is repeated without choosing a cell again, as it is
    // cleared at the end. The code then comes from the row itself.
    const int escolhido = t.LblCodigo->text().trimmed().toInt();
    try {
        const QSqlDatabase db = ConexaoAtual();
        // The row of the all-products run is computed for its own product; one row alone, for the
        // product of the cell chosen.
        const int codigo = m_marcador == 0 && escolhido > 0 ? escolhido : celula(g, r, pCod).trimmed().toInt();
        const bool semanal = t.RGgiro->ItemIndex() == 0;
        // The four periods depend on the server's date and on the weekly or monthly choice.
        const auto periodos = zv::compras::periodosGiro(zv::db::Relogio::agoraServidor(db).date(), semanal);
        double v[4] = {};
        for (int i = 0; i < 4; ++i) {
            v[i] = zv::compras::vendasLiquidas(db, codigo, periodos[i]);
            PoeCelulaLista(g, r, pInterv1 + i, qtd(v[i]));
            // The headings belong to the whole grid, so each calculation sets them again for the
            // periods it used.
            g->horizontalHeaderItem(pInterv1 + i)->setText(periodos[i].titulo);
        }
        // The second period is displayed beside "Mês anterior", which fits monthly periods; a
        // weekly calculation leaves that label as it was.
        if (!semanal)
            t.Lbl2meses->setText(qtd(v[1]));
        CabemTitulosGrid(g); // the periods' headings ("12 - 2025") are wider
        // The chosen cell's product in the labels above the item entry.
        if (escolhido > 0) {
            // The product may be missing, in which case the labels are shown with empty figures.
            const auto p = zv::compras::procuraProduto(db, QString::number(escolhido));
            t.mostraRotulosProduto(p ? &*p : nullptr, TDAOPedidoCompra::quantidadeAChegar(db, escolhido),
                                   zv::compras::quantidadeOficina(db, escolhido));
        }
        // The average of lost sales is taken in relation to the order's date, not today's.
        const double perdidas = zv::compras::mediaVendasPerdidas(db, codigo, t.DtLancto->date());
        PoeCelulaLista(g, r, pPerdidas, dec(perdidas, 2));
        pintaPerdidas(r);
        PoeCelulaLista(g, r, pOficina, qtd(zv::compras::quantidadeOficina(db, codigo)));
        const double media = zv::compras::mediaGiro(v[0], v[1], v[2], v[3]);
        // The average and the suggestion in whole units, as the list's "0" format shows them.
        PoeCelulaLista(g, r, pMedia, dec(media, 0));
        // Stock, quantity to arrive and maximum are read back from the cells, so the suggestion
        // rests on the figures as they were when the list was built.
        const double estoque = texto(celula(g, r, pEstoque));
        const double aChegar = texto(celula(g, r, pAChegar));
        const double maximo = texto(celula(g, r, pMax));
        // The suggestion is worked out from the unrounded average: 12,4 is displayed as 12 but
        // enters the calculation as 12,4.
        PoeCelulaLista(g, r, pSugestao, dec(zv::compras::sugestaoCompra(media, estoque, aChegar, perdidas, maximo), 0));
    } catch (const std::exception& e) {
        // An error is reported and goes no further, so a run over all rows continues with the next
        // one. Cells written before the error keep their new values.
        mensagens().erro(QStringLiteral("Não foi possivel efetuar a operação Motivo -> ") + zv::mensagemDe(e)
                         + QStringLiteral("\nCaso não tenha Selecionado uma Linha da Grade favor Selecione."));
    }
    // Label and marker are reset after success and error alike, so the next calculation does not
    // take over a product or row from this one.
    t.LblCodigo->clear();
    m_marcador = 0;
}

// Displays a fixed text; nothing is calculated here. The figures come from mediaGiro and
// sugestaoCompra, so a change to those calls for a look at this wording.
void PainelPesquisa::Formula()
{
    mensagens().informa(QStringLiteral(
        "Cálculos para pedido de Compra:\r \r \rA média é calulada por duas opções: \r1° giro mensal soma todos os lancamentos do produto "
        "nos últimos 4 meses e divide por 4 para dar a média \r2º Opção: Giro semanal soma todos os lancamentos durante as 4 últimas "
        "semanas e divide por  4 dar a média \rA sugestão de Compra e calulado por :\rSugestão de Compra = (( Estoque Atual + "
        "Quantidade a Chegar ) - (Media))+VendasPerdidas                   \r Se a Sugestão de Compra for maior que o Estoque Máximo o "
        "sistema sugere o Estoque Máximo para a Sugestão de Compra\rSe a Sugestão de Compra for menor que o Estoque Máximo o sistema "
        "sugere a Sugestão de Compra calcula pela fórmula acima"));
}

// Serves the three search actions, which differ just in the column passed. It moves the current
// cell to the match and does nothing when none is found.
void PainelPesquisa::procuraNaLista(int coluna)
{
    auto& t = tela;
    const std::optional<QString> r = t.m_pedeTexto(QStringLiteral("Pesquisar por código"), QStringLiteral("Entre com o código do produto."));
    // An empty optional means no answer was given; an empty answer is treated the same way.
    if (!r || r->isEmpty())
        return;
    // The first row whose cell is the answer; only when none is, the first one alike but for case
    // and accents ("bolo" finds BOLO), never a variant before the row of the very text.
    const QString dobrada = zv::db::dobra(r->trimmed());
    // Holds the first row that is merely alike, with -1 for none yet. For rows "Bolo" and "bolo"
    // and the answer "bolo", the first is remembered here but the second is chosen, because the
    // scan goes on until an exact match.
    int parecida = -1;
    for (int l = 0; l < t.SGPesquisa->rowCount(); ++l) {
        const QString texto = celula(t.SGPesquisa, l, coluna);
        if (texto == *r) {
            // Moving the current cell fires currentCellChanged, so the product found is also noted
            // by SGPesquisaSelectCell.
            t.SGPesquisa->setCurrentCell(l, coluna);
            return;
        }
        if (parecida < 0 && zv::db::dobra(texto.trimmed()) == dobrada)
            parecida = l;
    }
    if (parecida >= 0)
        t.SGPesquisa->setCurrentCell(parecida, coluna);
}

// Writes a text into the description of every row with this product code; there is no early exit,
// so repeated rows change together. A product that is not listed changes nothing. The page passes
// "Lançado" when an item is added and the description when it is deleted.
void PainelPesquisa::marcaProduto(int codigo, const QString& texto)
{
    QTableWidget* g = tela.SGPesquisa;
    for (int r = 0; r < g->rowCount(); ++r)
        if (celula(g, r, pCod).trimmed().toInt() == codigo)
            PoeCelulaLista(g, r, pDescricao, texto);
}

} // namespace zv::compras
