/*
 * Lets the user choose a filter and a period, prints the ABC curve of sales by product and, on
 * request, compares each class with the stock. The filter's option index, the mode, steers
 * everything: which lists are loaded, what must be chosen before printing and how the filter is
 * described on paper. The print button goes through a guard that holds both the refusal test and
 * the run. imprime reads the lines, builds the curve and leaves the class summary in `resumo`,
 * from which calculaQuadro fills the panel afterwards.
 */
#include "reports/sales/abc/CurvaABC.h"

#include "frame/data/FuncoesBanco.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/PecasFiltro.h"
#include "reports/sales/abc/RelABC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// The texts of one mode: the option's caption, the first combo's caption, the message when nothing
// is chosen there, and the start of the filter line on the report. They are UTF-8 literals, hence
// the fromUtf8 at each use.
struct Modo {
    const char* item;
    const char* rotulo;
    const char* aviso;
    const char* filtro;
};
// The position is the mode, 0 to 9, that the lists, recusa, textoFiltro and the filter passed to
// the query work with, so an entry inserted in the middle shifts them all. From 7 on three combos
// are used; their `aviso` is empty because recusa has its own texts for them.
const Modo Modos[] = {
    {"&Nenhum", "Grupo / Fabricante", "", "Filtro --> Nenhum"},
    {"&Grupo", "Selecione um Grupo", "Escolha o grupo", "Filtro (Grupo) --> "},
    {"&Fabricante", "Selecione um Fabricante", "Escolha o fabricante", "Filtro (Fabricante) --> "},
    {"Cliente &Atacado", "Selecione um cliente atacado", "Escolha o cliente", "Filtro (Clientes de Atacado) --> "},
    {"Cliente &Varejo", "Selecione um cliente varejo", "Escolha o cliente", "Filtro (Clientes de Varejo) --> "},
    {"&Sub Grupo", "Selecione um Sub Grupo", "Escolha o subgrupo", "Filtro (SubGrupo) --> "},
    {"F&ornecedor", "Selecione um Fornecedor", "Escolha o fornecedor", "Filtro (Fornecedor) --> "},
    {"Cliente/Fornecedor/Vendedor", "Cliente", "", "Filtro (Cliente\\Fornecedor\\Vendedor) --> "},
    {"Cliente/Fabricante/Vendedor", "Cliente", "", "Filtro (Cliente\\Fabricante\\Vendedor) --> "},
    {"Fabricante/Grupo/SubGrupo", "Fabricante", "", "Filtro (Fabricante\\Grupo\\SubGrupo) --> "},
};

// Entries for the first combo alone; the other two are filled in RadioGroup1Click. Mode 0 has no
// list and gets an empty one.
ListasFiltro::Itens listaModo(const QSqlDatabase& db, int modo)
{
    switch (modo) {
    case 1: return ListasFiltro::grupos(db);
    case 2: case 9: return ListasFiltro::fabricantesAtivos(db);
    case 3: return ListasFiltro::clientesAtacadoAtivos(db);
    case 4: return ListasFiltro::clientesVarejoAtivos(db);
    case 5: return ListasFiltro::subgrupos(db);
    case 6: return ListasFiltro::fornecedoresAtivos(db);
    case 7: case 8: return ListasFiltro::clientesAtivos(db);
    default: return {};
    }
}

// The field starts hidden with a complete hour in it; chkhoraClick shows it.
QLineEdit* hora(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99:99;_"));
    e->setText(QStringLiteral("00:00"));
    e->setMaximumWidth(50);
    e->setVisible(false);
    return e;
}

} // namespace

TFrmCurvaABC::TFrmCurvaABC(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCurvaABC"));
    setWindowTitle(QStringLiteral("Curva ABC Venda / Produto"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório da Curva ABC da Venda / Produto"), this, true));

    CkBxSomenteNFeSemFinac = new QCheckBox(QStringLiteral("Incluir Notas Fiscais sem financeiro"), this);
    CkBxSomenteNFeSemFinac->setObjectName(QStringLiteral("CkBxSomenteNFeSemFinac"));
    CkBxSomenteNFeSemFinac->setToolTip(QStringLiteral("Incluir Notas Fiscais emitidas sem financeiro."));
    CkBxSomenteNFeSemFinac->setChecked(true);
    // Reached by mouse and not by Tab, and a click on it does not take the focus from the field
    // being edited.
    CkBxSomenteNFeSemFinac->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(CkBxSomenteNFeSemFinac);

    QStringList itens;
    // The options are made from the table itself, which keeps the option index and the mode the
    // same number.
    for (const Modo& m : Modos)
        itens << QString::fromUtf8(m.item);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtro"), itens, this, Qt::Horizontal, 3);
    RadioGroup1->setItemIndex(0);
    raiz->addWidget(RadioGroup1);

    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // Each call creates the row's caption, combo and code box, sets the pointers passed to it and
    // returns the list that ties them. The second and third names fit modes 7 and 8; in mode 9
    // cbxFornecedor holds groups and cbxVendedor subgroups.
    m_lista1 = TListaCodigos::monta(this, g, 0, "Label1", QStringLiteral("Grupo / Fabricante"), Label1, "ComboBox1", ComboBox1, "EdtCodigo",
                         EdtCodigo);
    m_lista2 = TListaCodigos::monta(this, g, 1, "Label40", QStringLiteral("Fornecedor"), Label40, "cbxFornecedor", cbxFornecedor, "edtcdFornecedor",
                         edtcdFornecedor);
    m_lista3 = TListaCodigos::monta(this, g, 2, "Label42", QStringLiteral("Vendedor"), Label42, "cbxVendedor", cbxVendedor, "edtcdVendedor",
                         edtcdVendedor);

    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    MskEdtHora1 = hora(this, "MskEdtHora1");
    MskEdtHora2 = hora(this, "MskEdtHora2");
    Label2 = RotuloCampo(this, "Label2", QStringLiteral("a"));
    periodo->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Filtrar vendas de"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(MskEdtHora1);
    periodo->addWidget(Label2);
    periodo->addWidget(DtFinal);
    periodo->addWidget(MskEdtHora2);
    chkhora = new QCheckBox(QStringLiteral("Considerar o horário"), this);
    chkhora->setObjectName(QStringLiteral("chkhora"));
    chkhora->setToolTip(QStringLiteral("Permite filtrar os lançamento no período de tempo específico"));
    periodo->addWidget(chkhora);
    periodo->addStretch();
    raiz->addLayout(periodo);

    CheckBox1 = new QCheckBox(QStringLiteral("Após a impressão visualiar o quadro abaixo % Curva ABC x Estoque"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    raiz->addWidget(CheckBox1);
    const auto nota = [&](const char* nome, const QString& texto) {
        auto* l = RotuloCampo(this, nome, texto);
        l->setWordWrap(true);
        l->setFrameShape(QFrame::Panel);
        raiz->addWidget(l);
    };
    nota("StaticText2", QStringLiteral("Os produtos cuja soma de suas vendas representem até 50% do seu faturamento estarão impressos com a cor azul ( curva A ), os que representam 30% do seu faturamento estarão impressos com a cor verde ( curva B ) e os demais ( curva C ) estarão impressos com a cor preta,  para dar destaque aos mesmos."));
    nota("StaticText1", QStringLiteral("Quando marcado a opção acima serão excluídos os serviços do resultado do relatório, com a finalidade de calcular os valores dos estoques dos produtos, já que os serviços não possuem estoque.  Os valores dos estoques, serão calculados pelo preço de venda."));

    LblStatus = RotuloCampo(this, "LblStatus", QStringLiteral(".............."));
    LblStatus->setStyleSheet(QStringLiteral("color: teal"));
    raiz->addWidget(LblStatus);

    // The stock comparison panel: four class columns and the stock as a whole.
    Quadro = new QGroupBox(this);
    Quadro->setObjectName(QStringLiteral("Quadro"));
    auto* q = new QGridLayout(Quadro);
    // Captions get no object name, as they never change; the value labels made by `val` are named
    // so that valor() can find them again.
    const auto cab = [&](int l, int c, const QString& t, const QString& dica = {}) {
        auto* r = RotuloTela(t, Quadro, true);
        r->setToolTip(dica);
        q->addWidget(r, l, c);
    };
    const auto val = [&](int l, int c, const char* nome, const QString& dica = {}) {
        auto* r = RotuloCampo(Quadro, nome, QStringLiteral("0,00"));
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->setToolTip(dica);
        q->addWidget(r, l, c);
    };
    const QString dicaAbc = QStringLiteral("Valor dos produtos em estoque vendidos no período acima ( quantidade x preço venda )");
    cab(0, 0, QStringLiteral("Venda Curva A"));
    cab(0, 1, QStringLiteral("Venda Curva B"));
    cab(0, 2, QStringLiteral("Venda Curva C"));
    cab(0, 3, QStringLiteral("Venda Total A+B+C"));
    cab(1, 0, QStringLiteral("50 %"));
    cab(1, 1, QStringLiteral("30 %"));
    cab(1, 2, QStringLiteral("20 %"));
    // Row 2 takes the sales, row 4 each class's share, row 5 the stock and row 7 the differences.
    // A label added here must also go into LimpaQuadro and calculaQuadro.
    val(2, 0, "Label12");
    val(2, 1, "Label13");
    val(2, 2, "Label14");
    val(2, 3, "Label26");
    cab(3, 0, QStringLiteral("Valor Estoque A"));
    cab(3, 1, QStringLiteral("Valor Estoque B"));
    cab(3, 2, QStringLiteral("Valor Estoque C"));
    cab(3, 3, QStringLiteral("Valor Estoque A+B+C"), dicaAbc);
    cab(3, 4, QStringLiteral("Valor do Estoque - (A+B+C)"));
    val(4, 0, "Label8");
    val(4, 1, "Label22");
    val(4, 2, "Label23");
    val(5, 0, "Label20");
    val(5, 1, "Label21");
    val(5, 2, "Label24");
    val(5, 3, "Label27", dicaAbc);
    val(5, 4, "Label36", QStringLiteral("Valor total do estoque menos o valor do estoque disponível A+B+C (Quantidade x Pre Venda)"));
    for (int c = 0; c < 4; ++c)
        cab(6, c, QStringLiteral("Diferença"));
    cab(6, 4, QStringLiteral("Valor total do estoque"));
    val(7, 0, "Label30", QStringLiteral("Venda Curva A  -  Valor Estoque A"));
    val(7, 1, "Label32", QStringLiteral("Venda Curva B  -  Valor Estoque B"));
    val(7, 2, "Label34", QStringLiteral("Venda Curva C  -  Valor Estoque C"));
    val(7, 3, "Label28", QStringLiteral("Venda Total ABC  -  Valor Estoque ABC"));
    val(7, 4, "Label38", QStringLiteral("Valor em estoque ( quantidade x preço venda )"));
    Quadro->setVisible(false);
    raiz->addWidget(Quadro);

    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão de relatório"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    BtnMdSair->setToolTip(QStringLiteral("Fecha este formulário"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RadioGroup1Click(); });
    // The panel's figures belong to the choice they were calculated for, so changing a combo, or a
    // date below, sets them back to zero.
    for (QComboBox* c : {ComboBox1, cbxFornecedor, cbxVendedor})
        connect(c, &QComboBox::currentTextChanged, this, [this] { LimpaQuadro(); });
    // Leaving the group combo of mode 9 narrows the subgroups to the chosen group.
    connect(cbxFornecedor, QOverload<int>::of(&QComboBox::activated), this, [this] {
        // `activated` comes from the user's choice and not from filling the list in code. In the
        // other modes the third combo does not depend on this one.
        if (RadioGroup1->ItemIndex() == 9)
            CarregaSubGrupos();
    });
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { LimpaQuadro(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { LimpaQuadro(); });
    connect(chkhora, &QCheckBox::clicked, this, [this] { chkhoraClick(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // The button has no direct connection to imprime: the guard receives the run and the refusal
    // test together, and BtnMdImprimirClick reaches the same guard through the button.
    new TImpressaoGuardada(BtnMdImprimir, [this] { imprime(); }, [this] { return recusa(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    ajudaRelatorio(this, 65, "Ajuda2", true);
    // Closing destroys the screen, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Stands last because FormCreate works on the controls created above.
    cria();
}

void TFrmCurvaABC::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    // Where the previous month has no such day its last one is taken: March 31 gives the end of
    // February.
    DtInicial->setDate(hoje.addMonths(-1));
    DtFinal->setDate(hoje);
    // The handlers are called directly, since setChecked emits no `clicked`; this loads the lists
    // for the starting mode and hides the hour fields.
    RadioGroup1Click();
    chkhora->setChecked(false);
    chkhoraClick();
}

QLabel* TFrmCurvaABC::valor(const char* nome) const
{
    // Gives null for a name the panel does not hold; LimpaQuadro tests for it, calculaQuadro
    // counts on the names being right.
    return Quadro->findChild<QLabel*>(QString::fromLatin1(nome));
}

void TFrmCurvaABC::LimpaQuadro()
{
    for (const char* n : {"Label12", "Label13", "Label14", "Label26", "Label8", "Label22", "Label23", "Label20", "Label21",
                          "Label24", "Label27", "Label30", "Label32", "Label34", "Label28", "Label36", "Label38"})
        if (QLabel* l = valor(n))
            l->setText(QStringLiteral("0,00"));
}

void TFrmCurvaABC::HabilitaCombos(bool sim)
{
    cbxFornecedor->setEnabled(sim);
    cbxVendedor->setEnabled(sim);
}

void TFrmCurvaABC::RadioGroup1Click()
{
    EdtCodigo->clear();
    edtcdFornecedor->clear();
    edtcdVendedor->clear();
    HabilitaCombos(false);
    LimpaQuadro();
    Label42->setText(QStringLiteral("Vendedor"));
    // With no option marked the index would be negative; it is raised to 0, which keeps the access
    // to Modos in range.
    const int modo = qMax(0, RadioGroup1->ItemIndex());
    Label1->setText(QString::fromUtf8(Modos[modo].rotulo));
    const bool tres = modo >= 7;
    ComboBox1->setEnabled(modo > 0);
    m_lista1->preenche(listaModo(db(), modo), tres ? TListaCodigos::OfereceTodos::Escolhido : TListaCodigos::OfereceTodos::Nao);
    if (tres) {
        HabilitaCombos(true);
        // The groups must be loaded before CarregaSubGrupos, which reads the group's code from the
        // second list.
        if (modo == 9) {
            Label40->setText(QStringLiteral("Grupo"));
            m_lista2->preenche(ListasFiltro::grupos(db()), TListaCodigos::OfereceTodos::Escolhido);
            CarregaSubGrupos();
        } else {
            Label40->setText(modo == 7 ? QStringLiteral("Fornecedor") : QStringLiteral("Fabricante"));
            m_lista2->preenche(modo == 7 ? ListasFiltro::fornecedoresAtivos(db()) : ListasFiltro::fabricantesAtivos(db()),
                               TListaCodigos::OfereceTodos::Escolhido);
            m_lista3->preenche(ListasFiltro::vendedoresAtivos(db()), TListaCodigos::OfereceTodos::Escolhido);
        }
    } else {
        // Lists of an earlier mode are emptied, so that no name from them stays behind in the
        // disabled combos.
        m_lista2->preenche({});
        m_lista3->preenche({});
    }
    // Cleared a second time because refilling the lists may have written codes into these boxes.
    EdtCodigo->clear();
    edtcdFornecedor->clear();
    edtcdVendedor->clear();
    // The stock comparison is offered without a filter only.
    CheckBox1->setEnabled(modo == 0);
    // setChecked does not run CheckBox1Click, so the panel has to be hidden here as well.
    if (modo != 0 && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        Quadro->setVisible(false);
    }
}

void TFrmCurvaABC::CarregaSubGrupos()
{
    Label42->setText(QStringLiteral("SubGrupo"));
    edtcdVendedor->clear();
    const int grupo = m_lista2->codigoOu(0);
    m_lista3->preenche(grupo > 0 ? ListasFiltro::subgruposDoGrupo(db(), grupo) : ListasFiltro::subgrupos(db()),
                       TListaCodigos::OfereceTodos::Escolhido);
}

void TFrmCurvaABC::chkhoraClick()
{
    MskEdtHora1->setVisible(chkhora->isChecked());
    MskEdtHora2->setVisible(chkhora->isChecked());
}

void TFrmCurvaABC::CheckBox1Click()
{
    LimpaQuadro();
    if (CheckBox1->isChecked()) {
        // The comparison is set against the stock as it stands now, so the period becomes the
        // month up to the server's date. If that date cannot be read the typed period stays.
        const QDate hoje = QDate::fromString(DataServidor(), QStringLiteral("dd/MM/yyyy"));
        if (hoje.isValid()) {
            DtFinal->setDate(hoje);
            DtInicial->setDate(hoje.addMonths(-1));
        }
    }
    Quadro->setVisible(CheckBox1->isChecked());
    // The window is fitted again to its content, with the panel or without it.
    adjustSize();
}

// Gathers the controls as they stand, without checking them. In mode 9 `codigo`, `fornecedor` and
// `vendedor` carry the manufacturer, group and subgroup codes, because the combos are shared
// between modes.
FiltroCurvaAbc TFrmCurvaABC::filtro() const
{
    FiltroCurvaAbc f;
    f.modo = qMax(0, RadioGroup1->ItemIndex());
    // An empty code box reads as 0, that is, no code.
    f.codigo = EdtCodigo->text().toInt();
    f.fornecedor = edtcdFornecedor->text().toInt();
    f.vendedor = edtcdVendedor->text().toInt();
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    f.horario = chkhora->isChecked();
    // The hours go in as typed; imprime checks them first, and only when the time of day is to be
    // considered.
    f.horaInicial = MskEdtHora1->text();
    f.horaFinal = MskEdtHora2->text();
    f.semFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    // Services have no stock, so the run that feeds the comparison leaves them out.
    f.semServicos = CheckBox1->isChecked();
    return f;
}

QString TFrmCurvaABC::textoFiltro() const
{
    // Mode 0 prints its text alone, modes 1 to 6 add the chosen name, and the modes from 7 on add
    // three names parted by backslashes, as in "A\B\C".
    const int modo = qMax(0, RadioGroup1->ItemIndex());
    QString t = QString::fromUtf8(Modos[modo].filtro);
    if (modo >= 7)
        t += ComboBox1->currentText() + QLatin1Char('\\') + cbxFornecedor->currentText() + QLatin1Char('\\') + cbxVendedor->currentText();
    else if (modo > 0)
        t += ComboBox1->currentText();
    return t;
}

RecusaImpressao TFrmCurvaABC::recusa() const
{
    const int modo = qMax(0, RadioGroup1->ItemIndex());
    // An empty message means that printing may go on; mode 0 keeps this initial value, having
    // nothing to choose.
    RecusaImpressao r;
    if (modo >= 1 && modo <= 6)
        r = exigeEscolha(m_lista1, QString::fromUtf8(Modos[modo].aviso));
    if (modo == 7 || modo == 8) {
        // The lists are tested in screen order and the first refusal is kept, so the user gets one
        // message at a time, for the topmost field.
        r = exigeEscolha(m_lista1, QStringLiteral("Escolha o cliente"));
        if (r.mensagem.isEmpty())
            r = exigeEscolha(m_lista2, modo == 7 ? QStringLiteral("Escolha o fornecedor") : QStringLiteral("Escolha o fabricante"));
        if (r.mensagem.isEmpty())
            r = exigeEscolha(m_lista3, QStringLiteral("Escolha o vendedor"));
    }
    // Manufacturer, group and subgroup may stay open ("<<TODOS>>"), but a name typed over one that
    // names no entry is refused: read as no code it would print the curve of every one.
    if (modo == 9) {
        r = exigeEscolha(m_lista1, QStringLiteral("Escolha o fabricante"));
        if (r.mensagem.isEmpty())
            r = exigeEscolha(m_lista2, QStringLiteral("Escolha o grupo"));
        if (r.mensagem.isEmpty())
            r = exigeEscolha(m_lista3, QStringLiteral("Escolha o subgrupo"));
    }
    return r;
}

void TFrmCurvaABC::BtnMdImprimirClick() { TImpressaoGuardada::de(BtnMdImprimir)->executa(); }

void TFrmCurvaABC::imprime()
{
    const FiltroCurvaAbc f = filtro();
    // The fields are tested one after the other: a wrong first hour shows its message and takes
    // the focus, and the second is not looked at.
    if (f.horario && (!confereHoraFiltro(MskEdtHora1, "inicial") || !confereHoraFiltro(MskEdtHora2, "final")))
        return;
    // Emptied before the query, so the classes of an earlier run cannot remain if this one ends
    // early.
    resumo = ResumoCurva();

    LblStatus->setText(QStringLiteral("Localizando vendas..."));
    // Drawn at once, because the query below blocks the event loop and the text would otherwise
    // appear too late.
    LblStatus->repaint();
    // The product lines once: the sales total is theirs.
    auto linhas = SP_CURVA_ABC(f).cria(db());
    linhas->executa();
    // Copied into memory because the rows are gone through twice, first for the total and then for
    // the curve.
    const zv::rel::Dados lidas = zv::rel::Dados::deConsulta(*linhas);
    const TotalAbc vendas = totalDasLinhas(lidas, QStringLiteral("valor"), QStringLiteral("qtd"));
    // No rows, or sales adding up to zero or less, end the run before the total is passed on to
    // the curve.
    if (vendas.total.bruto() <= 0) {
        zv::mensagens().informa(QStringLiteral("Não há dados neste período para impressão"));
        LblStatus->setText(QStringLiteral("..."));
        return;
    }
    LblStatus->setText(QStringLiteral("Localizando devoluções..."));
    LblStatus->repaint();
    // Returns are read by a query of their own and handed to the report beside the sales; the
    // curve itself is built on the sales total alone.
    const TotalAbc devolucoes = leTotalAbc(consultaDevolucoesCurvaAbc(f), db());
    LblStatus->clear();

    // Besides the report's rows this fills `resumo` with the value and the product codes of each
    // class.
    const zv::rel::Dados dados = dadosDaCurva(lidas, QStringLiteral("valor"), QStringLiteral("codigo"), vendas.total, &resumo);
    auto rel = std::make_unique<TFrmRelABC>(this);
    rel->QRLblTitulo->texto = QStringLiteral("Relatório da Curva ABC no período ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                              + QStringLiteral(" a ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    rel->QrlFiltro->texto = textoFiltro();
    rel->defineCurva(dados, vendas.total, vendas.qtd, devolucoes.total, devolucoes.qtd);
    rel->Preview();
    // The report is freed before the panel is worked out, so Preview must be done with the form
    // when it returns.
    rel.reset();
    // The box can be ticked in mode 0 alone, so the panel always compares a curve without a
    // filter.
    if (CheckBox1->isChecked())
        calculaQuadro();
}

void TFrmCurvaABC::calculaQuadro()
{
    QuadroEstoqueAbc quadro;
    const auto estoque = [&](const QList<int>& codigos, bool todos) {
        auto q = consultaEstoqueCurvaAbc(codigos, todos).cria(db());
        q->executa();
        return q->proxima() ? zv::Currency::deVariant(q->valor(QStringLiteral("VALOR"))) : zv::Currency();
    };
    // Index 0, 1 and 2 stand for classes A, B and C throughout this method.
    for (int c = 0; c < 3; ++c) {
        quadro.venda[c] = resumo.valores[c];
        // A class without products is not queried and keeps the initial stock value of
        // QuadroEstoqueAbc.
        if (!resumo.codigos[c].isEmpty())
            quadro.estoque[c] = estoque(resumo.codigos[c], false);
    }
    quadro.estoqueTotal = estoque({}, true);
    const auto poe = [this](const char* nome, zv::Currency v) { valor(nome)->setText(v.formata(2)); };
    // The labels take their values by object name, so these names must match the ones given to
    // `val` in the constructor.
    poe("Label12", quadro.venda[0]);
    poe("Label13", quadro.venda[1]);
    poe("Label14", quadro.venda[2]);
    poe("Label20", quadro.estoque[0]);
    poe("Label21", quadro.estoque[1]);
    poe("Label24", quadro.estoque[2]);
    poe("Label38", quadro.estoqueTotal);
    // Differences, totals and shares are derived by QuadroEstoqueAbc from the sales and stock set
    // above, so both must be complete before this point.
    poe("Label30", quadro.diferenca(0));
    poe("Label32", quadro.diferenca(1));
    poe("Label34", quadro.diferenca(2));
    poe("Label26", quadro.vendaTotal());
    poe("Label27", quadro.estoqueAbc());
    poe("Label28", quadro.diferencaTotal());
    poe("Label36", quadro.foraDasClasses());
    // Same order as the classes, so one index reaches a class's share and its difference.
    const char* const partes[3] = {"Label8", "Label22", "Label23"};
    const char* const diferencas[3] = {"Label30", "Label32", "Label34"};
    for (int c = 0; c < 3; ++c) {
        valor(partes[c])->setText(quadro.participacao(c));
        // Share and difference take the same colour. Black is set explicitly, or a class that was
        // red in the last run would stay red.
        const QString cor = quadro.abaixoDaReferencia(c) ? QStringLiteral("color: red") : QStringLiteral("color: black");
        valor(partes[c])->setStyleSheet(cor);
        valor(diferencas[c])->setStyleSheet(cor);
    }
}

#include "moc_CurvaABC.cpp"
