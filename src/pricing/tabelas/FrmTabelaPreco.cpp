/*
 * Builds the price-table window and routes its work to two tab pages, one listing the tables and
 * one showing or editing a single table. The constructor creates the pages first, then the button
 * column, and connects the signals last, because the handlers use all of them. Switching tabs
 * drives the state: the data page loads the current row and enables its buttons, while the list
 * page turns them off and reloads the list. Both pages work on the controls of this window,
 * received by reference, and the methods at the end only forward to the page that does the work.
 */
#include "pricing/tabelas/FrmTabelaPreco.h"
#include "pricing/tabelas/paginas/PaginaDadosTabelaPreco.h"
#include "pricing/tabelas/paginas/PaginaListaTabelaPreco.h"

#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace zv::precos {

// Runs in a fixed order: pages, buttons, opening state, connections, first load of the list. A
// step moved earlier could use a control that is still null.
TfrmTabelaPreco::TfrmTabelaPreco(QWidget* parent)
    : TelaTabelaPreco(parent)
{
    setObjectName(QStringLiteral("frmTabelaPreco"));
    setWindowTitle(QStringLiteral("Tabela de Preços (utilizada na PRÉ-VENDA)"));
    auto* raiz = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // The pages, each built once, in the Tab order; wired once the button column is built.
    pgLista = new PaginaListaTabelaPreco(*this, PageControl1);
    // The tab handler compares the current widget with tsDados, so these pointers must name the
    // same widgets that are added as tabs.
    tsLista = pgLista;
    PageControl1->addTab(pgLista, QStringLiteral("Consulta em &Lista"));
    pgLista->monta();
    pgDados = new PaginaDadosTabelaPreco(*this, PageControl1);
    tsDados = pgDados;
    PageControl1->addTab(pgDados, QStringLiteral("&Dados"));
    pgDados->monta();

    auto* botoes = new QVBoxLayout;
    btnNovo = BotaoTela(this, "btnNovo", QStringLiteral("&Novo"));
    btnAlterar = BotaoTela(this, "btnAlterar", QStringLiteral("&Alterar"));
    btnSalvar = BotaoTela(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = BotaoTela(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = BotaoTela(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnPrimeiro = BotaoTela(this, "btnPrimeiro", QStringLiteral("&Primeiro"));
    btnAnterior = BotaoTela(this, "btnAnterior", QStringLiteral("An&terior"));
    btnProximo = BotaoTela(this, "btnProximo", QStringLiteral("Pró&ximo"));
    btnUltimo = BotaoTela(this, "btnUltimo", QStringLiteral("Últi&mo"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    raiz->addLayout(botoes);

    // Opening: fields locked, every record button off until a table is shown on the data page.
    pgDados->editando(false);
    botoesNavegacao(false);
    // btnSair is left out of both loops, so the window can be closed from either page.
    for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir})
        b->setEnabled(false);

    pgLista->liga();
    // Connected only now because adding the first tab already emits currentChanged, at a time when
    // the buttons do not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
        if (PageControl1->currentWidget() == tsDados) {
            // The table is shown before the buttons are enabled. btnSalvar and btnCancelar are not
            // enabled here, as showing a table does not start an edit.
            MostraTabela(linhaAtual());
            botoesNavegacao(true);
            btnNovo->setEnabled(true);
            btnAlterar->setEnabled(true);
            btnExcluir->setEnabled(true);
        } else {
            botoesNavegacao(false);
            for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir})
                b->setEnabled(false);
            // Reloading on return lets the list pick up what was changed on the data page.
            CarregaLista();
        }
    }));
    pgDados->liga();
    connect(btnNovo, &QPushButton::clicked, this, zv::guardado(this, [this] { Novo(); }));
    connect(btnAlterar, &QPushButton::clicked, this, zv::guardado(this, [this] { Alterar(); }));
    connect(btnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { Salvar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { Cancelar(); }));
    connect(btnExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { Excluir(); }));
    // Makes a click handler from a function that gives the target row. The row is worked out at
    // the click, not now, because the selection and the row count change. linha is captured by
    // value since the parameter is gone by then.
    const auto vai = [this](std::function<int()> linha) {
        return zv::guardado(this, [this, linha] {
            const int l = linha();
            // Moves past either end are ignored: from row 0 "Anterior" gives -1, and from row 4 of
            // 5 "Próximo" gives 5. With no rows, "Primeiro" gives 0 and "Último" -1, both refused
            // too.
            if (l < 0 || l >= sgTabelas->rowCount())
                return;
            // Selects the row in the list as well, so the list and the data page stay on the same
            // table.
            sgTabelas->selectRow(l);
            MostraTabela(l);
        });
    };
    connect(btnPrimeiro, &QPushButton::clicked, this, vai([] { return 0; }));
    connect(btnAnterior, &QPushButton::clicked, this, vai([this] { return linhaAtual() - 1; }));
    connect(btnProximo, &QPushButton::clicked, this, vai([this] { return linhaAtual() + 1; }));
    connect(btnUltimo, &QPushButton::clicked, this, vai([this] { return sgTabelas->rowCount() - 1; }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
    // A failure here would otherwise leave the constructor and no window would open. The list is
    // loaded again whenever the user comes back from the data page.
    try {
        CarregaLista();
    } catch (const std::exception&) {
        // Opening goes on without the list.
    }
}

// These forwards need pgLista and pgDados, which the constructor sets before it connects any
// signal.
void TfrmTabelaPreco::CarregaLista() { pgLista->CarregaLista(); }
void TfrmTabelaPreco::MostraItensDaLista() { pgLista->MostraItensDaLista(); }
void TfrmTabelaPreco::MostraTabela(int linha) { pgDados->MostraTabela(linha); }
void TfrmTabelaPreco::PreencheItens() { pgDados->PreencheItens(); }
void TfrmTabelaPreco::ProdutoDigitado() { pgDados->ProdutoDigitado(); }
// Passes on the page's own result, so the caller learns whether the page reported success.
bool TfrmTabelaPreco::AdicionaProduto() { return pgDados->AdicionaProduto(); }
void TfrmTabelaPreco::Calcular() { pgDados->Calcular(); }
void TfrmTabelaPreco::Importar() { pgDados->Importar(); }
void TfrmTabelaPreco::Salvar() { pgDados->Salvar(); }
void TfrmTabelaPreco::Excluir() { pgDados->Excluir(); }
void TfrmTabelaPreco::Novo() { pgDados->Novo(); }
void TfrmTabelaPreco::Alterar() { pgDados->Alterar(); }
void TfrmTabelaPreco::Cancelar() { pgDados->Cancelar(); }

} // namespace zv::precos

#include "moc_FrmTabelaPreco.cpp"
