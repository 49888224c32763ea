/*
 * Builds the label screen in its constructor and afterwards mostly routes: tab changes, button
 * clicks, shortcuts and filtered events end in a call to one of four page objects. The controls
 * are shared between the screen and its pages, so the screen moves focus and grid row itself. The
 * tab index, 0 to 3, decides which buttons are enabled and what Imprimir does. The product look-up
 * opened from the code field reports back through recebeProduto, cancelaConsulta, saiConsulta and
 * consultaFechada.
 */
#include "pricing/etiquetas/FrmImpEtiqueta.h"
#include "pricing/etiquetas/paginas/PaginaArquivo.h"
#include "pricing/etiquetas/paginas/PaginaDireto.h"
#include "pricing/etiquetas/paginas/PaginaEspecificas.h"
#include "pricing/etiquetas/paginas/PaginaSelecao.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"
#include "products/consulta/ConsultaEstoque.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::precos {

namespace et = etiquetas;

TFrmImpEtiqueta::TFrmImpEtiqueta(QWidget* parent)
    : TelaEtiqueta(parent)
{
    setObjectName(QStringLiteral("FrmImpEtiqueta"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
    auto* raiz = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    const QString titulos[] = {QStringLiteral("&Direto Para Impressora"), QStringLiteral("&Específicas"),
                               QStringLiteral("&Gera Arquivo Texto"), QStringLiteral("&Arquivo Gerado")};
    // The pages, each created once (their controls are built after the button column, which keeps
    // the Tab order).
    pgDireto = new PaginaDireto(*this, PageControl1);
    pgEspecificas = new PaginaEspecificas(*this, PageControl1);
    pgSelecao = new PaginaSelecao(*this, PageControl1);
    pgArquivo = new PaginaArquivo(*this, PageControl1);
    // Titles and pages are paired by position, so titulos has to keep the order of paginas(). The
    // resulting tab index is what BtnImprimirClick, PaginaMudou and the F keys compare with.
    for (int i = 0; i < 4; ++i)
        PageControl1->addTab(paginas().at(i), titulos[i]);

    auto* botoes = new QVBoxLayout;
    // Appends each button to the column as it is created, so the order of the calls below is the
    // order on screen and, since Qt follows creation order, also that of the Tab key.
    const auto botao = [&](const char* nome, const QString& texto) {
        QPushButton* b = BotaoTela(this, nome, texto);
        botoes->addWidget(b);
        return b;
    };
    BtnImprimir = botao("BtnImprimir", QStringLiteral("&Imprimir"));
    BtnGeraTexto = botao("BtnGeraTexto", QStringLiteral("&Gera Texto"));
    BtnGeraTexto->setToolTip(QStringLiteral("Gera o layout das etiquetas"));
    BtnClientes = botao("BtnClientes", QStringLiteral("&Clientes"));
    BtnClientes->setToolTip(QStringLiteral("Gera o layout das etiquetas"));
    BtnTlp = botao("BtnTlp", QStringLiteral("TLP 2&844"));
    BtnTlp->setToolTip(QStringLiteral("Gera o layout das etiquetas para a impressora Intermec Easy Coder C4"));
    BtnSalvaTexto = botao("BtnSalvaTexto", QStringLiteral("Sa&lva Texto"));
    BtnSalvaTexto->setToolTip(QStringLiteral("Salva o layout das etiquetas"));
    BtnPrimeiro = botao("BtnPrimeiro", QStringLiteral("&Primeiro"));
    BtnProximo = botao("BtnProximo", QStringLiteral("Pró&ximo"));
    BtnAnterior = botao("BtnAnterior", QStringLiteral("An&terior"));
    BtnUltimo = botao("BtnUltimo", QStringLiteral("Últi&mo"));
    botoes->addStretch();
    BtnAjuda = botao("BtnAjuda", QStringLiteral("Ajuda..."));
    BtnSair = botao("BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(botoes);

    for (PaginaEtiqueta* p : paginas())
        p->monta();

    for (QPushButton* b : {BtnImprimir, BtnGeraTexto, BtnSalvaTexto, BtnTlp, BtnClientes, BtnPrimeiro, BtnProximo, BtnAnterior, BtnUltimo})
        b->setEnabled(false);
    // Connected after the tabs are added: QTabWidget emits currentChanged for the first tab added,
    // when the buttons and controls that PaginaMudou uses do not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int i) { PaginaMudou(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirClick(); }));
    connect(BtnGeraTexto, &QPushButton::clicked, this, zv::guardado(this, [this] { pgSelecao->BtnGeraTextoClick(); }));
    connect(BtnClientes, &QPushButton::clicked, this, zv::guardado(this, [this] { pgSelecao->BtnClientesClick(); }));
    connect(BtnTlp, &QPushButton::clicked, this, zv::guardado(this, [this] { pgSelecao->BtnTlpClick(); }));
    connect(BtnSalvaTexto, &QPushButton::clicked, this, zv::guardado(this, [this] { pgArquivo->BtnSalvaTextoClick(); }));
    // A step of -1 or 1 moves the grid row within 0 to n - 1, while -2 and 2 stand for the first
    // and last row. With 5 rows and row 4 current, a step of 1 gives clamp(5, 0, 4) = 4. With no
    // current row, row() is -1 and either single step lands on row 0.
    const auto navega = [this](int passo) {
        const int n = ModeloPesquisa->rowCount();
        // std::clamp needs a lower bound not above the upper one, which an empty model (n - 1 =
        // -1) would break.
        if (n == 0)
            return;
        int linha = DBGrid1->currentIndex().row();
        linha = passo == -2 ? 0 : passo == 2 ? n - 1 : std::clamp(linha + passo, 0, n - 1);
        DBGrid1->setCurrentIndex(ModeloPesquisa->index(linha, 0));
    };
    connect(BtnPrimeiro, &QPushButton::clicked, this, [navega] { navega(-2); });
    connect(BtnAnterior, &QPushButton::clicked, this, [navega] { navega(-1); });
    connect(BtnProximo, &QPushButton::clicked, this, [navega] { navega(1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [navega] { navega(2); });
    const auto ajuda = [this] { TFrmMdCadastro::ajudas().executa(81); };
    connect(BtnAjuda, &QPushButton::clicked, this, zv::guardado(this, ajuda));
    // The context limits F1 to focus inside this screen, so that it does not answer for other
    // windows; the F keys below do the same.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, this, zv::guardado(this, ajuda), Qt::WidgetWithChildrenShortcut);
    f1->setObjectName(QStringLiteral("AtalhoAjuda"));
    // F2 to F8: the search options of page 2; on the other pages F2 searches the list by code.
    for (int k = 0; k < 7; ++k) {
        // k is the distance from F2: F2 to F7 choose options 0 to 5 and F8 (k = 6) empties the
        // search text; either way the focus goes to the search field. Outside the second tab F3 to
        // F8 reach this handler but do nothing.
        auto* atalho = new QShortcut(QKeySequence(Qt::Key_F2 + k), this, this, zv::guardado(this, [this, k] {
                                         if (PageControl1->currentIndex() == 1) {
                                             if (k == 6)
                                                 EdtPesquisa->clear();
                                             else
                                                 RgPesquisa->setItemIndex(k);
                                             EdtPesquisa->setFocus();
                                         } else if (k == 0) {
                                             pgSelecao->PesquisaPorCodigo();
                                         }
                                     }),
                                     Qt::WidgetWithChildrenShortcut);
        atalho->setObjectName(QStringLiteral("AtalhoF%1").arg(k + 2));
    }
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    PageControl1->setCurrentIndex(0);
    cria();
}

void TFrmImpEtiqueta::BtnImprimirClick()
{
    // The case numbers are tab indexes. The third tab (2) has no case because its output comes
    // from its own buttons, such as Gera Texto.
    switch (PageControl1->currentIndex()) {
    case 0: pgDireto->ImprimirDireto(); break;
    case 1: pgEspecificas->ImprimirEspecificas(); break;
    case 3: pgArquivo->ImprimirArquivo(); break;
    default: break;
    }
}

// Runs on each change of tab and sets the buttons for the new one. Prateleira1 shows on tab 2 and
// is hidden on tabs 1 and 3; tab 0 leaves it as it was.
void TFrmImpEtiqueta::PaginaMudou(int pagina)
{
    BtnImprimir->setEnabled(pagina == 1);
    BtnGeraTexto->setEnabled(pagina == 2);
    BtnSalvaTexto->setEnabled(pagina == 3);
    BtnTlp->setEnabled(pagina == 2);
    for (QPushButton* b : {BtnPrimeiro, BtnProximo, BtnAnterior, BtnUltimo})
        b->setEnabled(pagina == 1);
    if (pagina == 2)
        Prateleira1->setVisible(true);
    else if (pagina == 1 || pagina == 3)
        Prateleira1->setVisible(false);
    if (pagina == 1) {
        pgEspecificas->PesquisaEspecifica();
        EdtPesquisa->setFocus();
    }
}

// Puts the product chosen in the look-up into the code field and the combo, without calling
// EdtCodigoEnter itself. The code ends up selected and focused, so Enter acts on it and typing
// replaces it.
void TFrmImpEtiqueta::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCodigo->setText(QString::number(produto.codigo));
    // The entries carry the product code as their data. Without a matching entry findData gives -1
    // and the description goes in as free text, which Qt accepts only in an editable combo.
    const int indice = ComboBox1->findData(produto.codigo);
    if (indice >= 0)
        ComboBox1->setCurrentIndex(indice);
    else
        ComboBox1->setEditText(produto.descricao);
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

void TFrmImpEtiqueta::cancelaConsulta()
{
    // Index -1 drops the chosen entry; the empty edit text also covers a description that
    // recebeProduto wrote without an entry.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    EdtCodigo->clear();
    EdtCodigo->setFocus();
}

// The look-up's "Sair": the product code is emptied.
void TFrmImpEtiqueta::saiConsulta() { EdtCodigo->clear(); }

void TFrmImpEtiqueta::consultaFechada()
{
    // Undoes the showMinimized of eventFilter. When the parent is not a QMdiSubWindow the cast
    // gives null and there is no window to restore.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
        janela->showNormal();
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

bool TFrmImpEtiqueta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = zv::ehEnter(k);
        // With the option EscolherProduto a * in the code field opens the product look-up and is
        // not typed, because true swallows the key; with the other options it stays an ordinary
        // character. The window is minimized first and consultaFechada restores it.
        if (o == EdtCodigo && k->text() == QLatin1String("*") && pgSelecao->opcao() == et::Opcao::EscolherProduto) {
            zv::protege(this, [this] {
                if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
                    janela->showMinimized();
                if (zv::cadprodutos::TFrmCdEstoque* consulta = zv::cadprodutos::AbreConsultaProduto(this, this, 10))
                    consulta->move(10, 20);
            });
            return true;
        }
        if (o == EdtCodigo && enter) {
            zv::protege(this, [this] { pgSelecao->EdtCodigoEnter(); });
            return true;
        }
        if (o == ComboBox1 && enter) {
            zv::protege(this, [this] { pgSelecao->ComboBox1Enter(); });
            return true;
        }
    }
    // Leaving the quantity field triggers AdicionaEspecifica. The event is not consumed, since the
    // line edit must still process its own loss of focus.
    if (o == EdtQtdEtiquetas && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { pgEspecificas->AdicionaEspecifica(); });
    return TTelaMdi::eventFilter(o, e);
}

// ActivationChange comes both when the window gains and when it loses activation, hence the
// isActiveWindow test. The pointer test covers an event that arrives before the box is built.
void TFrmImpEtiqueta::changeEvent(QEvent* e)
{
    // Whenever the screen comes to the front the changed-products box starts unchecked.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ChkAlterados && ChkAlterados->isChecked()) {
        // setChecked from code does not emit clicked, so the handler is called by hand to follow
        // the change.
        ChkAlterados->setChecked(false);
        pgSelecao->ChkAlteradosClick();
    }
    TTelaMdi::changeEvent(e);
}

// This is the tab order, and the constructor also builds the pages' controls in it, so a change
// here moves the Tab key order too.
QList<PaginaEtiqueta*> TFrmImpEtiqueta::paginas() const { return {pgDireto, pgEspecificas, pgSelecao, pgArquivo}; }

// The pages' handlers, by their names.
void TFrmImpEtiqueta::RgOpcoesDiretoClick() { pgDireto->RgOpcoesDiretoClick(); }
void TFrmImpEtiqueta::ImprimirDireto() { pgDireto->ImprimirDireto(); }
void TFrmImpEtiqueta::PesquisaEspecifica() { pgEspecificas->PesquisaEspecifica(); }
void TFrmImpEtiqueta::AdicionaEspecifica() { pgEspecificas->AdicionaEspecifica(); }
void TFrmImpEtiqueta::ExcluiEspecifica(int linha) { pgEspecificas->ExcluiEspecifica(linha); }
void TFrmImpEtiqueta::ImprimirEspecificas() { pgEspecificas->ImprimirEspecificas(); }
void TFrmImpEtiqueta::RgOpcoesClick() { pgSelecao->RgOpcoesClick(); }
void TFrmImpEtiqueta::EdtCodigoEnter() { pgSelecao->EdtCodigoEnter(); }
void TFrmImpEtiqueta::ComboBox1Enter() { pgSelecao->ComboBox1Enter(); }
void TFrmImpEtiqueta::ComboBox1Escolha(int indice) { pgSelecao->ComboBox1Escolha(indice); }
void TFrmImpEtiqueta::EntradaMarcada(QListWidgetItem* item) { pgSelecao->EntradaMarcada(item); }
void TFrmImpEtiqueta::PesquisaPorCodigo() { pgSelecao->PesquisaPorCodigo(); }
void TFrmImpEtiqueta::SelecionaPrateleira() { pgSelecao->SelecionaPrateleira(); }
void TFrmImpEtiqueta::ChkAlteradosClick() { pgSelecao->ChkAlteradosClick(); }
void TFrmImpEtiqueta::DatasAlteradas() { pgSelecao->DatasAlteradas(); }
void TFrmImpEtiqueta::BtnGeraTextoClick() { pgSelecao->BtnGeraTextoClick(); }
void TFrmImpEtiqueta::BtnClientesClick() { pgSelecao->BtnClientesClick(); }
void TFrmImpEtiqueta::BtnTlpClick() { pgSelecao->BtnTlpClick(); }
void TFrmImpEtiqueta::BtnSalvaTextoClick() { pgArquivo->BtnSalvaTextoClick(); }
void TFrmImpEtiqueta::ImprimirArquivo() { pgArquivo->ImprimirArquivo(); }
et::Opcao TFrmImpEtiqueta::opcao() const { return pgSelecao->opcao(); }
et::Filtro TFrmImpEtiqueta::filtro() const { return pgSelecao->filtro(); }
QList<et::ItemMarcado> TFrmImpEtiqueta::marcados() const { return pgSelecao->marcados(); }

} // namespace zv::precos

#include "moc_FrmImpEtiqueta.cpp"
