/*
 * Works out minimum and maximum stock from recent sales, saves the figures into the products, and
 * shows or prints the stock position. The choices on screen are gathered by parametros(), which
 * feeds the list, the position query and the print filter. BtnMontaListaClick fills two grids row
 * for row and keeps the stored limits it read in lidos; BtnSalvarClick takes its numbers back from
 * the grids' text and sends those limits along for comparison. ConsultaPosicao fills posicao,
 * which both the row colours and the report use, so it has to run before there is anything to
 * print.
 */
#include "stock/telas/MinimoMaximo.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::estoque;

namespace {

// Each radio button gets its position in textos as its id, and the rest of the screen reads the
// choice through checkedId(). The new button group comes back through grupo and is owned by the
// box. marcado must be a valid index of textos, because button() returns null for an unknown id
// and the result is used at once.
QGroupBox* grupoOpcoes(QWidget* pai, const char* nome, const QString& titulo, const QStringList& textos, QButtonGroup*& grupo, int marcado)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(g);
    grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QRadioButton(textos[i], g);
        b->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nome)).arg(i));
        grupo->addButton(b, i);
        l->addWidget(b);
    }
    grupo->button(marcado)->setChecked(true);
    return g;
}

// Rounds first and then formats with the same number of decimals, so the text is the rounded value
// itself: 12.6 with casas 0 shows 13. BtnSalvarClick reads this text back, which makes the
// rounding part of what is saved.
QString mascara(double v, int casas) { return zv::Currency::arredondaCasas(v, casas).formata(casas, false); }
// A quantity at the configured quantity decimals.
QString qtd(double v) { return zv::casas::formataQtd(v, false); }

// The text colours of the position states, in the order they are tested (the last that holds wins).
const std::pair<int, QColor> Cores[] = {{MaiorQueMedia, QColor(0x00, 0x80, 0x80)}, {Normal, QColor(0xA6, 0xCA, 0xF0)},
                                         {PrecisaRepor, QColor(0x00, 0x80, 0x00)}, {Critico, QColor(0x80, 0x00, 0x80)},
                                         {Excesso, QColor(0x00, 0x00, 0x80)},      {EmFalta, QColor(0xFF, 0x00, 0x00)}};

} // namespace

TFrmMinimoMaximo::TFrmMinimoMaximo(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmMinimoMaximo"));
    setWindowTitle(QStringLiteral("Cálculo do estoque mínimo e máximo dos produtos"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    // The ids follow the texts: 0 is all products, 1 a group, 2 a maker. rgCalcularClick and
    // parametros test these numbers, so reordering the texts changes which query runs.
    rgCalcular = grupoOpcoes(this, "rgCalcular", QStringLiteral("Calcular"),
                             {QStringLiteral("Todos os Produtos"), QStringLiteral("Determinado Grupo"), QStringLiteral("Determinado Fabricante")},
                             calcular, 0);
    topo->addWidget(rgCalcular);
    auto* lg = new QVBoxLayout;
    auto* rotuloNome = RotuloTela(QStringLiteral("Grupo / Fabricante"), this);
    rotuloNome->setObjectName(QStringLiteral("LblNome"));
    CbxNome = new QComboBox(this);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setMinimumWidth(260);
    CbxCodigo = new QComboBox(this);
    CbxCodigo->setObjectName(QStringLiteral("CbxCodigo"));
    lg->addWidget(rotuloNome);
    lg->addWidget(CbxNome);
    lg->addWidget(CbxCodigo);
    ckbVendasPerdidas = new QCheckBox(QStringLiteral("Somar as vendas perdidas as vendas"), this);
    ckbVendasPerdidas->setObjectName(QStringLiteral("ckbVendasPerdidas"));
    ckbTransferencias = new QCheckBox(QStringLiteral("Somar as tranferências as vendas"), this);
    ckbTransferencias->setObjectName(QStringLiteral("ckbTransferencias"));
    ckbTransferencias->setChecked(true);
    lg->addWidget(ckbVendasPerdidas);
    lg->addWidget(ckbTransferencias);
    DtReferencia = CampoDataTela(this, "DtReferencia");
    // The date is shown and cannot be changed here. parametros() does not carry it; the
    // calculations get their dates from Relogio.
    DtReferencia->setEnabled(false);
    lg->addWidget(RotuloTela(QStringLiteral("Data Referência"), this));
    lg->addWidget(DtReferencia);
    topo->addLayout(lg);
    // The id goes unchanged into the periodo parameter and on to periodoMinMax, so the order of
    // these texts has to agree with the periods that function returns. The screen opens on id 2,
    // the last three months.
    rgParametros = grupoOpcoes(this, "rgParametros", QStringLiteral("Usar como parametros"),
                               {QStringLiteral("Últimos 15 dias"), QStringLiteral("Último mês"), QStringLiteral("Últimos 03 meses"),
                                QStringLiteral("Últimos 06 meses"), QStringLiteral("Últimos 12 meses")},
                               parametrosPeriodo, 2);
    topo->addWidget(rgParametros);
    // Here the id is itself the number of decimals: choosing "2 Decimais" gives id 2, which
    // parametros() passes on as casas.
    rgArredondar = grupoOpcoes(this, "rgArredondar", QStringLiteral("Arredondar com"),
                               {QStringLiteral("0 Decimal"), QStringLiteral("1 Decimal"), QStringLiteral("2 Decimais"), QStringLiteral("3 Decimais")},
                               arredondar, 0);
    topo->addWidget(rgArredondar);
    raiz->addLayout(topo);

    PgPaginas = new QTabWidget(this);
    PgPaginas->setObjectName(QStringLiteral("PgPaginas"));
    auto* p1 = new QWidget(PgPaginas);
    p1->setObjectName(QStringLiteral("TsTradicional"));
    auto* l1 = new QVBoxLayout(p1);
    SgDados = GradeLista(p1, "SgDados", {QStringLiteral("Codigo"), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                         QStringLiteral("Média"), QStringLiteral("Mínimo"), QStringLiteral("Máximo")});
    l1->addWidget(SgDados, 1);
    auto* lp = new QHBoxLayout;
    EdtMinimo = new QLineEdit(QStringLiteral("25,00"), p1);
    EdtMinimo->setObjectName(QStringLiteral("EdtMinimo"));
    EdtMaximo = new QLineEdit(QStringLiteral("50,00"), p1);
    EdtMaximo->setObjectName(QStringLiteral("EdtMaximo"));
    // The percentages put on the average to make the minimum and on the minimum to make the maximum.
    for (auto [e, r, coluna] : {std::tuple{EdtMinimo, "% Mínimo", "nrQtdMinima"}, std::tuple{EdtMaximo, "% Máximo", "nrQtdMaxima"}}) {
        e->setMaximumWidth(80);
        ligaNumeroAColuna(e, TipoNumero::Taxa, QStringLiteral("Produto"), QString::fromLatin1(coluna));
        QLabel* rotulo = RotuloTela(QString::fromUtf8(r), p1);
        rotulo->setBuddy(e);
        lp->addWidget(rotulo);
        lp->addWidget(e);
        // Leaving a box rewrites its number in display form. The handler outlives this pass of the
        // loop, so it holds its own copy of the pointer e.
        zv::aoSairDoCampo(e, [this, e] { zv::protege(this, [e] { mostraNumero(e, numeroDoCampo(e)); }); });
    }
    auto* texto = new QLabel(QStringLiteral("Para calcular o estoque médio, será dividida a quantidade vendida do produto pelo parâmetro acima "
                                            "selecionado.  Como sugestão para calcular o estoque mínimo será acrescido o estoque médio de 25%, "
                                            "e para calcular o estoque máximo será acrescido o estoque mínimo de 50%."),
                             p1);
    texto->setWordWrap(true);
    lp->addWidget(texto, 1);
    l1->addLayout(lp);
    PgPaginas->addTab(p1, QStringLiteral("Metodo tradicional sem tempo de reposição"));

    auto* p2 = new QWidget(PgPaginas);
    p2->setObjectName(QStringLiteral("TsReposicao"));
    auto* l2 = new QVBoxLayout(p2);
    SgDados2 = GradeLista(p2, "SgDados2",
                          {QStringLiteral("Codigo"), QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Média"),
                           QStringLiteral("Mínimo"), QStringLiteral("Máximo"), QStringLiteral("Pont Pedido"), QStringLiteral("T. R."),
                           QStringLiteral("Estoque"), QStringLiteral("LEC"), QStringLiteral("I. R."), QStringLiteral("Reposição"),
                           QStringLiteral("a Chegar"), QStringLiteral("Média V Perdidas"), QStringLiteral("Ultima Compra"),
                           QStringLiteral("C Fabricante"), QStringLiteral("Fabricante"), QStringLiteral("Cred ICMS"), QStringLiteral("IPI")});
    l2->addWidget(SgDados2);
    PgPaginas->addTab(p2, QStringLiteral("Método utilizando o tempo de reposição"));
    // The page is hidden but its grid is still filled, since BtnSalvarClick takes the worksheet's
    // figures from it. A hidden tab keeps its index, so the position page remains number 2, the
    // value tested across this class.
    PgPaginas->setTabVisible(1, false);

    auto* p3 = new QWidget(PgPaginas);
    p3->setObjectName(QStringLiteral("TsPosicao"));
    auto* l3 = new QVBoxLayout(p3);
    auto* le = new QHBoxLayout;
    // Same order as Cores: box k switches the colour of Cores[k] on and off, and also selects that
    // state for the report. A state added or moved in one array has to be added or moved in the
    // other, and the loops that count to 6 adjusted.
    const std::pair<const char*, const char*> caixas[] = {
        {"Estoque Maior que Média", "Estoque maior q a média"}, {"Estoque Normal", "Estoque Entre o mínimo e o máximo"},
        {"Precisa Repor", "Estoque menor que a média"},          {"Estoque Crítico", "Estoque menor que o minimo e a média"},
        {"Excesso no Estoque", "Estoque maior que a média e o máximo"}, {"Em Falta", "Estoque igual a zero"}};
    int n = 0;
    for (const auto& [texto, dica] : caixas) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), p3);
        c->setObjectName(QStringLiteral("ckbEstado%1").arg(++n));
        c->setToolTip(QString::fromUtf8(dica));
        c->setChecked(true);
        le->addWidget(c);
        estados << c;
        // A click on a state box queries the position again instead of only repainting, so it also
        // picks up a changed group, maker or period. clicked comes from the user alone; the
        // setChecked above does not raise it.
        connect(c, &QCheckBox::clicked, this, zv::guardado(this, [this] { ConsultaPosicao(); }));
    }
    l3->addLayout(le);
    DbgConsulta = GradeLista(p3, "DbgConsulta", {QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                                 QStringLiteral("Mínimo"), QStringLiteral("Máxima"), QStringLiteral("Estoque"),
                                                 QStringLiteral("Excesso"), QStringLiteral("Média")});
    DbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgConsulta->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l3->addWidget(DbgConsulta, 1);
    PgPaginas->addTab(p3, QStringLiteral("Posição de Estoque"));
    raiz->addWidget(PgPaginas, 1);

    BtnMontaLista = BotaoTela(this, "BtnMontaLista", QStringLiteral("&Monta Lista"));
    BtnSalvar = BotaoTela(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMontaLista, BtnSalvar, BtnImprimir, BtnSair}));

    connect(calcular, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { rgCalcularClick(); }));
    // The lists were worked out with the previous period or rounding, so they are emptied rather
    // than left beside choices they no longer match. A save then finds no rows until the list is
    // built again.
    connect(parametrosPeriodo, &QButtonGroup::idClicked, this, [this] { LimpaGrades(); });
    connect(arredondar, &QButtonGroup::idClicked, this, [this] { LimpaGrades(); });
    connect(CbxNome, &QComboBox::activated, this, [this] { CbxNomeChange(); });
    // Printing belongs to the position page, index 2. Going to another page disables the button
    // and coming back enables it.
    connect(PgPaginas, &QTabWidget::currentChanged, this, [this](int i) { BtnImprimir->setEnabled(i == 2); });
    connect(BtnMontaLista, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMontaListaClick(); }));
    connect(BtnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSalvarClick(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing the window also destroys it, so no code may keep using a pointer to this form after
    // fecha().
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays last: FormCreate uses the date field, the combos, the print button and the grids, and
    // those pointers have no value until the code above has set them.
    cria();
}

void TFrmMinimoMaximo::FormCreate()
{
    TTelaMdi::FormCreate();
    DtReferencia->setDate(zv::db::Relogio::agoraEstacao().date());
    // Matches the opening choice, all products, which needs no name. The print button starts
    // disabled because the first page is in front; currentChanged enables it later.
    CbxNome->setEnabled(false);
    CbxCodigo->setEnabled(false);
    BtnImprimir->setEnabled(false);
    LimpaGrades();
}

// Empties the two suggestion grids only. The position grid, posicao and lidos keep their content,
// so the position can still be printed after the lists are gone.
void TFrmMinimoMaximo::LimpaGrades()
{
    for (QTableWidget* g : {SgDados, SgDados2})
        LimpaGrid(g);
}

// Prepares the name choice for the selected option. The old names go first, since a group's code
// must not be left behind when makers are listed. The combos are filled in code and raise no
// activated signal, so CbxNomeChange does not run from here.
void TFrmMinimoMaximo::rgCalcularClick()
{
    LimpaGrades();
    CbxNome->clear();
    CbxCodigo->clear();
    const int c = calcular->checkedId();
    // Only the name combo is opened to the user. CbxCodigo stays disabled and follows the name
    // through CbxNomeChange.
    CbxNome->setEnabled(c != 0);
    auto* rotulo = findChild<QLabel*>(QStringLiteral("LblNome"));
    rotulo->setText(c == 1 ? QStringLiteral("Grupo") : c == 2 ? QStringLiteral("Fabricante") : QStringLiteral("Grupo / Fabricante"));
    if (c == 0)
        return;
    // Both queries return the name in column 0 and the code in column 1, which lets one loop serve
    // groups and makers. The code as second sort key gives equal names a fixed order.
    zv::db::Consulta q(db(), c == 1 ? QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo")
                                    : QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                                                     "WHERE F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    while (q.proxima()) {
        // The two combos are filled in step, so one index means the same record in both. Two
        // makers with the same name still lead to their own codes, because the link is the
        // position and not the text.
        CbxNome->addItem(q.valor(0).toString());
        CbxCodigo->addItem(q.valor(1).toString());
    }
    // Adding the first item to an empty combo selects it. Going back to -1 makes the user pick a
    // name instead of starting with the first one already chosen.
    CbxNome->setCurrentIndex(-1);
    CbxCodigo->setCurrentIndex(-1);
}

// Carries the index over to the code combo, where parametros() reads the code. The lists belong to
// the previous group or maker and are emptied.
void TFrmMinimoMaximo::CbxNomeChange()
{
    CbxCodigo->setCurrentIndex(CbxNome->currentIndex());
    LimpaGrades();
}

// Reads the screen afresh at each call and keeps nothing, so two calls with a change between them
// give different results. BtnMontaListaClick therefore takes one copy for its list and uses the
// same casas for the calculation and for the cells.
ParametrosMinMax TFrmMinimoMaximo::parametros() const
{
    ParametrosMinMax p;
    const int c = calcular->checkedId();
    p.opcao = c == 1 ? OpcaoMinMax::Grupo : c == 2 ? OpcaoMinMax::Fabricante : OpcaoMinMax::Todos;
    // With all products chosen the code combo is empty and a fixed 1 is passed. Otherwise the text
    // of CbxCodigo is converted, and it becomes 0 while no name is picked.
    p.codigo = c == 0 ? 1 : CbxCodigo->currentText().toInt();
    p.periodo = parametrosPeriodo->checkedId();
    p.pMin = numeroDoCampo(EdtMinimo);
    p.pMax = numeroDoCampo(EdtMaximo);
    p.casas = arredondar->checkedId();
    p.somaPerdidas = ckbVendasPerdidas->isChecked();
    p.somaTransferencias = ckbTransferencias->isChecked();
    return p;
}

void TFrmMinimoMaximo::ConsultaPosicao()
{
    // Kept in the member because pintaPosicao and the report work from these rows, not from the
    // cells. Row order matters: posicao[i] is shown in grid row i + 1, row 0 being the titles.
    posicao = posicaoEstoque(db(), parametros(), zv::db::Relogio::agoraServidor(db()));
    LimpaGrid(DbgConsulta);
    DefineLinhasGrid(DbgConsulta, int(posicao.size()) + 1);
    for (int i = 0; i < posicao.size(); ++i) {
        const LinhaPosicao& l = posicao[i];
        const QString valores[] = {QString::number(l.cdProduto), l.dsReferencia, l.nmProduto, qtd(l.minimo), qtd(l.maximo),
                                   qtd(l.estoque), qtd(l.excesso), qtd(l.media)};
        for (int c = 0; c < 8; ++c)
            DefineCelulaGrid(DbgConsulta, c, i + 1, valores[c]);
    }
    // Has to follow the filling, since the colour is set on items that already exist.
    pintaPosicao();
}

// Colours each row by its states. A row may have several state bits; the loop goes through Cores
// in order and a later match replaces an earlier one, but only states whose box is ticked count.
// With the PrecisaRepor and Critico bits both set the row is purple, and with the Critico box
// unticked it turns green.
void TFrmMinimoMaximo::pintaPosicao()
{
    for (int i = 0; i < posicao.size(); ++i) {
        // A set of bits, one per state, tested below against the masks in Cores.
        const int e = estadosPosicao(posicao[i]);
        QColor cor;
        for (int k = 0; k < 6; ++k)
            if ((e & Cores[k].first) && estados[k]->isChecked())
                cor = Cores[k].second;
        for (int c = 0; c < DbgConsulta->columnCount(); ++c)
            if (QTableWidgetItem* it = DbgConsulta->item(i, c)) // data row i + 1
                it->setForeground(cor.isValid() ? QBrush(cor) : QBrush());
    }
}

void TFrmMinimoMaximo::BtnMontaListaClick()
{
    // The position is renewed from whichever page the button is pressed. With the position page in
    // front that is all that was asked for, and the suggestion lists stay as they were.
    ConsultaPosicao();
    if (PgPaginas->currentIndex() == 2)
        return;
    LimpaGrades();
    const ParametrosMinMax p = parametros();
    const QList<LinhaMinMax> linhas = montaListaMinMax(db(), p, zv::db::Relogio::agoraEstacao().date(), zv::db::Relogio::agoraServidor(db()));
    // Renewed along with the grids, so the stored limits belong to the products now listed. The
    // key is the product code, which the save looks up from column 0 of the grid.
    lidos.clear();
    for (const LinhaMinMax& l : linhas)
        lidos.insert(l.venda.cdProduto, l.venda);
    // One line for the titles and one blank line at the end. With 3 products that is 5 lines: row
    // 0, rows 1 to 3 and an empty row 4, which the save skips because it has no code.
    DefineLinhasGrid(SgDados, int(linhas.size()) + 2);
    DefineLinhasGrid(SgDados2, int(linhas.size()) + 2);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaMinMax& l = linhas[i];
        const int r = i + 1;
        // The first four columns are the same in both grids, and row r is the same product in
        // both. BtnSalvarClick depends on this when it walks one grid and reads the other.
        const QString comuns[] = {QString::number(l.venda.cdProduto), l.venda.dsReferencia, l.venda.nmProduto, qtd(l.media)};
        for (int c = 0; c < 4; ++c) {
            DefineCelulaGrid(SgDados, c, r, comuns[c]);
            DefineCelulaGrid(SgDados2, c, r, comuns[c]);
        }
        DefineCelulaGrid(SgDados, 4, r, mascara(l.tradicional.minimo, p.casas));
        DefineCelulaGrid(SgDados, 5, r, mascara(l.tradicional.maximo, p.casas));
        // These 15 values go to columns 4 to 18, in the order of the titles given to SgDados2.
        // Minimum and maximum come first so that they fall in columns 4 and 5, as in SgDados,
        // where the save reads them. A maker code of 0 is shown as a blank.
        const QString planilha[] = {mascara(l.planilha.minimo, p.casas), mascara(l.planilha.maximo, p.casas), qtd(l.planilha.pontoPedido),
                                    QString::number(l.venda.nrTR), qtd(l.venda.nrQtdReal), mascara(l.planilha.lec, 0),
                                    QString::number(l.venda.nrIR), mascara(l.planilha.reposicao, 0), qtd(l.aChegar),
                                    qtd(l.mediaPerdidas), zv::casas::formataPreco(l.venda.vlCompra, false),
                                    l.cdFabricante ? QString::number(l.cdFabricante) : QString(), l.nmFabricante,
                                    mascara(l.nrICMS, 2), mascara(l.nrIPI, 2)};
        for (int c = 0; c < 15; ++c)
            DefineCelulaGrid(SgDados2, c + 4, r, planilha[c]);
    }
    zv::mensagens().informa(QStringLiteral("A grade está montada até o final!!!"));
}

// Collects all rows before writing any, so an unreadable cell ends the save with the database
// untouched. The numbers are the displayed ones, already rounded to the chosen decimals.
void TFrmMinimoMaximo::BtnSalvarClick()
{
    // From the first page the list's suggestion; with the position page in front the replenishment
    // worksheet's (the method by replenishment time), row by row of the list.
    QTableWidget* origem = PgPaginas->currentIndex() == 2 ? SgDados2 : SgDados;
    QList<MinMaxProduto> linhas;
    // Rows are counted and tested for a code in SgDados whichever grid gives the figures, since
    // both hold the same products on the same rows.
    for (int r = 1; r < LinhasGrid(SgDados); ++r) {
        if (CelulaGrid(SgDados, 0, r).isEmpty())
            continue;
        // The minimum and maximum as the grid shows them; a cell that is no number refuses the save,
        // naming the product, and nothing is written.
        double minimo = 0, maximo = 0;
        try {
            minimo = zv::numeroDigitado(CelulaGrid(origem, 4, r), QStringLiteral("Mínimo"));
            maximo = zv::numeroDigitado(CelulaGrid(origem, 5, r), QStringLiteral("Máximo"));
        } catch (const zv::Erro& e) {
            zv::mensagens().avisa(QStringLiteral("%1\nProduto: %2").arg(e.mensagem(), CelulaGrid(origem, 2, r)));
            return;
        }
        // The limits read earlier start as nullopt and are filled in below when lidos knows the
        // product.
        MinMaxProduto l{CelulaGrid(origem, 0, r).toInt(), minimo, maximo, std::nullopt, CelulaGrid(origem, 2, r)};
        const auto lido = lidos.constFind(l.cdProduto);
        if (lido != lidos.constEnd())
            l.lidos = std::pair{lido->nrQtdMinima, lido->nrQtdMaxima};
        linhas.append(l);
    }
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem produtos selecionados na grade!"));
        return;
    }
    try {
        gravaMinimoMaximo(db(), linhas, EstadoLogin().codigoUsuario());
    } catch (const zv::db::CopiaVencida& e) {
        // Another station changed or deleted a product of the list since it was built.
        zv::mensagens().avisa(e.mensagem());
        // Leaving without touching lidos keeps the limits as first read. Repeating the save
        // compares with the same old values, so the list has to be built again to take in the
        // other station's change.
        return;
    } catch (const zv::Erro&) {
        zv::mensagens().erro(QStringLiteral("Não foi possível alterar os dados!"));
        return;
    }
    // What was saved is the copy a next save of this list compares with.
    for (const MinMaxProduto& l : linhas)
        if (const auto lido = lidos.find(l.cdProduto); lido != lidos.end()) {
            // Suppose 5 and 10 were read and 8 and 12 were saved. Without this step a second save
            // would still present 5 and 10 as the stored limits and be taken for a conflict with
            // its own earlier write.
            lido->nrQtdMinima = l.minimo;
            lido->nrQtdMaxima = l.maximo;
        }
    zv::mensagens().informa(QStringLiteral("Alteração do mínimo e máximo no cadastro dos produtos Ok!"));
}

// Prints from the posicao already loaded, limited to the ticked states; it does not query the
// position again. The button is off meanwhile and comes back both after a failure to gather the
// rows and after the preview.
void TFrmMinimoMaximo::BtnImprimirClick()
{
    BtnImprimir->setEnabled(false);
    int marcados = 0;
    for (int k = 0; k < 6; ++k)
        if (estados[k]->isChecked())
            marcados |= Cores[k].first;
    const ParametrosMinMax p = parametros();
    const PeriodoMinMax& per = periodoMinMax(p.periodo);
    QList<LinhaPosicao> linhas;
    try {
        // The date passed is today on the station's clock less the days of the period: with dias
        // at 15, printing on the 20th passes the 5th.
        linhas = relatorioPosicao(db(), posicao, marcados, zv::db::Relogio::agoraEstacao().date().addDays(-per.dias));
    } catch (const zv::Erro&) {
        zv::mensagens().erro(QStringLiteral("Não foi possível gerar o relatório!"));
        BtnImprimir->setEnabled(true);
        return;
    }
    // There is always a checked button here: one is marked when the group is built, and an
    // exclusive group does not let the user clear it.
    const QString legenda = parametrosPeriodo->checkedButton()->text();
    QString filtro;
    if (p.opcao == OpcaoMinMax::Grupo)
        filtro = QStringLiteral("Grupo: ") + CbxNome->currentText().toUpper() + QStringLiteral(" ") + legenda + QStringLiteral(" Meses");
    else if (p.opcao == OpcaoMinMax::Fabricante)
        filtro = QStringLiteral("Fabricante: ") + CbxNome->currentText().toUpper() + QStringLiteral(" ") + legenda + QStringLiteral(" Meses");
    else
        filtro = QStringLiteral("Todos os produtos Ultimos ") + legenda + QStringLiteral(" Meses");
    {
        // Lives inside its own braces, so the report is destroyed before the button is enabled
        // again.
        TFrmRel_PosicaoEstoque rel(this, linhas, filtro);
        rel.Preview();
    }
    BtnImprimir->setEnabled(true);
}

// Builds the whole layout in the constructor: the rows become a named-column table, and the bands
// refer to those columns by name. The caller only has to call Preview().
TFrmRel_PosicaoEstoque::TFrmRel_PosicaoEstoque(QWidget* parent, const QList<LinhaPosicao>& linhas, const QString& filtro)
    : TFrmMdRel(parent)
{
    using namespace zv::rel;
    setObjectName(QStringLiteral("FrmRel_PosicaoEstoque"));
    QRLblTitulo->texto = QStringLiteral("Posição de estoque no pedido de compra");
    // The values added for each row below must come in this same order. The names are what the
    // detail fields look up, so a renamed column has to be renamed in colunas too.
    Dados dados({QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDMAXIMO"),
                 QStringLiteral("MEDIA"), QStringLiteral("ESTOQUE"), QStringLiteral("QTDEXCESSO"), QStringLiteral("COMPRAS"),
                 QStringLiteral("STATUS")});
    for (const LinhaPosicao& l : linhas)
        dados.acrescenta({l.cdProduto, l.dsReferencia, l.nmProduto, l.maximo, l.media, l.estoque, l.excesso, l.compras, statusPosicao(l)});
    QRMdRel.defineDados(dados);
    // The filter line takes heights 0 to 5 of this band and the column titles 6 to 11, which is
    // why the band is 12 high.
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    Elemento& linhaFiltro = cab.texto(0, 0, 190, 5, filtro).chamado(QStringLiteral("QRLblFiltro"));
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    struct Coluna { const char* titulo; const char* campo; double x, largura; bool numero; };
    // Each column starts one unit after the end of the one before: the description begins at 40
    // and is 45 wide, so the next starts at 86. Widening one means moving all those to its right.
    // The last member marks the numeric columns, which are aligned right and do not wrap.
    static const Coluna colunas[] = {{"Código", "CODIGO", 0, 16, false},       {"Referência", "REFERENCIA", 17, 22, false},
                                     {"Descrição", "DESCRICAO", 40, 45, false}, {"Est_Máximo", "QTDMAXIMO", 86, 19, true},
                                     {"Média", "MEDIA", 106, 14, true},          {"Estoque", "ESTOQUE", 121, 14, true},
                                     {"Excesso", "QTDEXCESSO", 136, 14, true},      {"Compras", "COMPRAS", 151, 14, true},
                                     {"Status", "STATUS", 166, 28, false}};
    for (const Coluna& c : colunas) {
        Elemento& t = cab.texto(c.x, 6, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = det.campo(c.x, 0, c.largura, 5, QString::fromLatin1(c.campo));
        if (c.numero) {
            t.aDireita();
            // Quantities print every decimal they have (a stock of 12,375 is no 12,38).
            v.comMascara(zv::casas::mascaraQtd(false)).aDireita();
        } else {
            // A 40-letter name or a 20-letter reference: the line grows to show it whole.
            v.comQuebra();
        }
    }
    // A 40-letter maker's name with the period: the filter line wraps, the column titles below it.
    cab.quebraEmpurrando(linhaFiltro);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados -->")).negrito();
    // Counts the rows for the "Listados" figure in the summary band.
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}

#include "moc_MinimoMaximo.cpp"
