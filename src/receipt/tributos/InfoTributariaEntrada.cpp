/*
 * Builds the two-page item detail and moves it through the receipt's items. The constructor
 * creates the read-only edits from tables of captions and control names and registers them in
 * m_campos, which preencherCampos later uses to place the texts from camposTributarios. The
 * buttons and the grid helper share ponteiro: each sets it and then calls mostraItem, which
 * fetches the list again through m_itens. The static abre finds or creates the dialog of a screen,
 * sets the starting position and runs it modally.
 */
#include "receipt/tributos/InfoTributariaEntrada.h"

#include "platform/ui/Guarda.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/tributos/CamposTributarios.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::recebimento {

namespace {

// One caption with its edit; the names must equal those produced by camposTributarios, or the edit
// stays empty.
struct Linha {
    const char* legenda;
    const char* nome;
    const char* porUnidade = nullptr; // the per-unit value beside it
};

// One titled box of a page. The initializer_list does not own its entries: they live only until
// the call of pagina that lists them ends, so a group must not be stored for later.
struct GrupoTributario {
    const char* titulo;
    std::initializer_list<Linha> linhas;
};

// Shows the item of the current grid row in the screen's kept dialog, when there is one.
class RefrescoGrade : public QObject {
public:
    // The dialog is the parent, so this helper, its event filter and its connection go away
    // together with it and never reach a deleted dialog.
    RefrescoGrade(TfrmInfoTributariaEntrada* d, QTableWidget* grade) : QObject(d), dialogo(d), grade(grade)
    {
        grade->installEventFilter(this);
        connect(grade, &QTableWidget::cellClicked, this, [this](int linha, int) { mostra(linha); });
    }
    // Entering the grid shows its current row. The answer is false in every case so that the grid
    // still handles the event itself.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo == grade && e->type() == QEvent::FocusIn)
            mostra(grade->currentRow());
        return false;
    }

private:
    // The grid row is used unchanged as the index in the item list. ponteiro is set as well, so
    // the next button click steps on from the clicked row.
    void mostra(int linha)
    {
        zv::protege(dialogo, [&] {
            dialogo->ponteiro = linha;
            dialogo->mostraItem(linha);
        });
    }
    TfrmInfoTributariaEntrada* dialogo;
    QTableWidget* grade;
};

} // namespace

TfrmInfoTributariaEntrada::TfrmInfoTributariaEntrada(std::function<QList<TItensEntrada>()> itens, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), m_itens(std::move(itens))
{
    setObjectName(QStringLiteral("frmInfoTributariaEntrada"));
    setWindowTitle(QStringLiteral("Informações do Produto"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // Builds one tab: a group box per GrupoTributario, stacked downwards, each with captions in
    // column 0, values in column 1 and per-unit values in column 2.
    const auto pagina = [this](const char* nome, const char* titulo, std::initializer_list<GrupoTributario> grupos, bool comUnidade) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        auto* grade = new QGridLayout(p);
        int linhaGrade = 0;
        // The heading takes a grid row of its own in the third column, above the per-unit edits;
        // the boxes below span all three columns.
        if (comUnidade) {
            auto* t = new QLabel(QStringLiteral("Valor por unidade"), p);
            grade->addWidget(t, linhaGrade++, 2);
        }
        for (const GrupoTributario& g : grupos) {
            auto* caixa = new QGroupBox(QString::fromUtf8(g.titulo), p);
            auto* gl = new QGridLayout(caixa);
            int l = 0;
            for (const Linha& ln : g.linhas) {
                gl->addWidget(new QLabel(QString::fromUtf8(ln.legenda), caixa), l, 0);
                // A line yields one or two edits. "ICMS R$" puts edtValorICMS in column 1 and
                // edtValorICMSUnit in column 2; a line without a per-unit name has a null second
                // entry, which is skipped.
                for (const char* nomeCampo : {ln.nome, ln.porUnidade}) {
                    if (!nomeCampo)
                        continue;
                    auto* e = new QLineEdit(caixa);
                    e->setObjectName(QString::fromLatin1(nomeCampo));
                    e->setReadOnly(true);
                    e->setAlignment(Qt::AlignRight);
                    e->setMinimumWidth(130);
                    // Comparing the pointers is enough here, since nomeCampo is a copy of one of
                    // the two pointers of this line.
                    gl->addWidget(e, l, nomeCampo == ln.nome ? 1 : 2);
                    // The map only refers to the edit, which its group box owns. A name used twice
                    // would replace the earlier edit here and leave that one unfilled.
                    m_campos.insert(e->objectName(), e);
                }
                ++l;
            }
            grade->addWidget(caixa, linhaGrade++, 0, 1, 3);
        }
        // The empty row after the last box takes the spare height, which keeps the boxes together
        // at the top.
        grade->setRowStretch(linhaGrade, 1);
        PageControl1->addTab(p, QString::fromUtf8(titulo));
    };
    pagina("TabDados", "Dados",
           {{"Identificação", {{"Código", "edtCodigo"}, {"Descrição", "edtDescricao"}}},
            {"Quantidade", {{"Qtd Comprada", "edtQtdCompra"}, {"Fator Conversão", "edtFator"}, {"Qtd Calculada", "edtQtdCalc"}}},
            {"Preço",
             {{"Preço Compra", "edtPrecoCompra"},
              {"Custo Aquisição", "edtCustoAquisicao"},
              {"Custo Final Varejo", "edtCustoFVarejo"},
              {"Margem Varejo", "edtMargemV"},
              {"Markup Varejo", "edtMarkupV"},
              {"Preço Varejo", "edtPrecoV"},
              {"Custo Final Atacado", "edtCustoFAtacado"},
              {"Margem Atacado", "edtMargemA"},
              {"Markup Atacado", "edtMarkupA"},
              {"Preço Atacado", "edtPrecoA"}}},
            {"Outros", {{"CST", "edtCST"}, {"NCM", "edtNCM"}, {"CFOP", "edtCFOP"}}}},
           false);
    pagina("TabImpostos", "Impostos",
           {{"ICMS",
             {{"BC ICMS", "edtBCICMS"},
              {"ICMS %", "edtAliqICMS"},
              {"Red. ICMS R$", "edtRedICMS"},
              {"ICMS R$", "edtValorICMS", "edtValorICMSUnit"}}},
            {"ICMS ST",
             {{"BC ICMS ST", "edtBCICMSST"},
              {"ICMS ST %", "edtAliqICMSST"},
              {"MVA %", "edtMVA"},
              {"ICMS ST R$", "edtValorICMSST", "edtValorICMSSTUnit"}}},
            {"IPI",
             {{"CST IPI", "edtCSTIPI"}, {"BC IPI", "edtBCIPI"}, {"IPI %", "edtAliqIPI"}, {"IPI R$", "edtValorIPI", "edtValorIPIUnit"}}},
            {"PIS", {{"CST PIS", "edtCSTPIS"}, {"BC PIS", "edtBCPIS"}, {"PIS R$", "edtValorPIS"}}},
            {"COFINS", {{"CST COFINS", "edtCSTCOFINS"}, {"BC COFINS", "edtBCCOFINS"}, {"COFINS R$", "edtValorCOFINS"}}},
            {"Outros (und)",
             {{"Frete R$", "edtValorFrete"},
              {"Despesas Acessórias R$", "edtValorDespAc"},
              {"Desconto R$", "edtValorDesconto"},
              {"Seguro R$", "edtValorSeguro"}}}},
           true);

    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger a navigation step.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BtnMdPrimeiro = botao("BtnMdPrimeiro", QStringLiteral("&Primeiro"), QStringLiteral("Primeiro registro"));
    BtnMdAnterior = botao("BtnMdAnterior", QStringLiteral("An&terior"), QStringLiteral("Registro anterior"));
    BtnMdProximo = botao("BtnMdProximo", QStringLiteral("Pró&ximo"), QStringLiteral("Próximo registro"));
    BtnMdUltimo = botao("BtnMdUltimo", QStringLiteral("Últi&mo"), QStringLiteral("Último registro"));
    // Escape closes through the one-pixel "Fechar".
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setFixedSize(1, 1);
    btnFechar->setAutoDefault(false);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(BtnMdPrimeiro, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdPrimeiroClick(); }));
    connect(BtnMdAnterior, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdAnteriorClick(); }));
    connect(BtnMdProximo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdProximoClick(); }));
    connect(BtnMdUltimo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdUltimoClick(); }));
    // Rejecting ends exec() and hides the dialog without deleting it, so it can be opened again.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmInfoTributariaEntrada::preencherCampos(const TItensEntrada* item)
{
    if (!item)
        return false;
    // Entries are matched by name, not by position; one without an edit in m_campos is passed
    // over.
    for (const CampoTributario& c : camposTributarios(*item))
        if (QLineEdit* e = m_campos.value(c.nome)) {
            e->setText(c.texto);
            // Setting a text leaves the cursor at its end, so a long description would show its
            // tail instead of its beginning.
            e->setCursorPosition(0);
        }
    return true;
}

bool TfrmInfoTributariaEntrada::mostraItem(int posicao)
{
    // The list is fetched anew for each display and held in this local, because preencherCampos
    // receives a pointer into it. An index outside it, such as -1 for a grid without a current
    // row, changes no field.
    const QList<TItensEntrada> itens = m_itens ? m_itens() : QList<TItensEntrada>();
    if (posicao < 0 || posicao >= itens.size())
        return false;
    return preencherCampos(&itens[posicao]);
}

void TfrmInfoTributariaEntrada::BtnMdPrimeiroClick()
{
    ponteiro = 0;
    mostraItem(ponteiro);
}

void TfrmInfoTributariaEntrada::BtnMdAnteriorClick()
{
    // At the first item the position stays and the item is simply shown again with its current
    // values.
    if (ponteiro > 0)
        --ponteiro;
    mostraItem(ponteiro);
}

void TfrmInfoTributariaEntrada::BtnMdProximoClick()
{
    // The size is asked at each click, so the limit follows a list that has changed. With 3 items
    // the position stops at 2; with none, n - 1 is -1 and it does not move.
    const int n = m_itens ? int(m_itens().size()) : 0;
    if (ponteiro < n - 1)
        ++ponteiro;
    mostraItem(ponteiro);
}

void TfrmInfoTributariaEntrada::BtnMdUltimoClick()
{
    // Five items give position 4; an empty list gives 0 instead of -1.
    ponteiro = std::max(0, int(m_itens ? m_itens().size() : 0) - 1);
    mostraItem(ponteiro);
}

void TfrmInfoTributariaEntrada::abre(QWidget* dono, const QList<TItensEntrada>& itens, int posicao)
{
    // Null when the caller is not the receipt screen, which decides below where the items come
    // from.
    auto* tela = qobject_cast<TFrmEntradas*>(dono);
    auto* d = dono ? dono->findChild<TfrmInfoTributariaEntrada*>(QStringLiteral("frmInfoTributariaEntrada"), Qt::FindDirectChildrenOnly)
                   : nullptr;
    if (!d) {
        // The screen's own list is read at every step; a caller without the screen steps through a copy.
        std::function<QList<TItensEntrada>()> fonte;
        if (tela)
            fonte = [p = QPointer<TFrmEntradas>(tela)] { return p ? p->listaItens : QList<TItensEntrada>(); };
        else
            fonte = [itens] { return itens; };
        d = new TfrmInfoTributariaEntrada(std::move(fonte), dono);
        // Created only along with the dialog: one more per opening would refresh the same fields
        // several times for each click. No pointer is kept, as the dialog owns it.
        if (tela)
            new RefrescoGrade(d, tela->SgDados);
    }
    // Set before the modal loop starts, so that the buttons step from the item the caller asked
    // for.
    d->ponteiro = posicao;
    if (posicao >= 0 && posicao < itens.size())
        d->preencherCampos(&itens[posicao]);
    d->exec();
}

} // namespace zv::recebimento

#include "moc_InfoTributariaEntrada.cpp"
