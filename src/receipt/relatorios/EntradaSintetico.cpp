/*
 * Lets the user choose filters for the synthetic entries report and prints it on a shared report
 * layout. Choosing a filter option loads its list of names, and choosing a name fills in the code
 * that goes into the query. BitBtn1Click checks the discount, collects the filter, adapts the
 * layout's elements to the chosen prices, runs the query and opens the preview. The sale-price and
 * last-purchase options exclude each other, and the discount field shows only with the first.
 */
#include "receipt/relatorios/EntradaSintetico.h"
#include "frame/forms/CampoNumero.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/TipoMovRelatorio.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/report/Mascara.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace zv::recebimento;

namespace {

// The name list of each filter option (name first, code second); none for "Nenhum".
QString sqlNomes(int opcao)
{
    // An empty string, as for option 2 or an index of -1, tells RgOpcaoClick that there is no list
    // to load. The column order matters to it: the first becomes the visible text and the second
    // the stored code. Options 0 and 3 read the same tables, the latter limited to suppliers with
    // dsFlag 'S'.
    switch (opcao) {
    case 0:
        return QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                              "WHERE P.Ser = 'F' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    case 1: return QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo");
    case 3:
        return QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                              "WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    case 4: return QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo");
    case 5:
        return QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Filial F ON P.cdPessoa = F.cdPessoa "
                              "WHERE P.Ser = 'I' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    case 6:
        return QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa "
                              "WHERE P.Ser = 'C' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    default: return {};
    }
}

// Indexed by the filter option, so the order must match the cases of sqlNomes and the entries of
// RgOpcao.
const char* const RotulosOpcao[] = {"Fornecedor", "Grupo", "Todos os produtos", "Fabricante", "SubGrupo", "Filial", "Cliente"};

void habilita(zv::rel::Elemento* e, bool sim)
{
    // A layout may lack an element, in which case there is nothing to switch and the call does
    // nothing.
    if (e)
        e->visivel = sim;
}

} // namespace

// Builds and connects the widgets before calling cria() at the end, so whatever that starts finds
// each of them in place.
TFrmEntradaSintetico::TFrmEntradaSintetico(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmEntradaSintetico"));
    setWindowTitle(QStringLiteral("Relatório de Entradas Sintético"));

    auto* raiz = new QVBoxLayout(this);
    auto* banner = RotuloTela(QStringLiteral("Relatório de Entradas Sintético"), this, true);
    raiz->addWidget(banner);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    RgOpcao = new QComboBox(this);
    RgOpcao->setObjectName(QStringLiteral("RgOpcao"));
    // The position of an entry is the option number used by sqlNomes, RotulosOpcao and the query
    // filter, so the order of this list must not change alone.
    RgOpcao->addItems(opcoesFiltroEntradas());
    g->addWidget(RotuloTela(QStringLiteral("Filtro"), this), 0, 0);
    g->addWidget(RgOpcao, 0, 1);
    LblNome = RotuloTela(QStringLiteral("Todos os produtos"), this);
    LblNome->setObjectName(QStringLiteral("LblNome"));
    CmbNome = new QComboBox(this);
    CmbNome->setObjectName(QStringLiteral("CmbNome"));
    CmbNome->setMinimumWidth(260);
    g->addWidget(LblNome, 1, 0);
    g->addWidget(CmbNome, 1, 1, 1, 2);
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    // Not typed by the user: the code follows from the name chosen and is cleared when the option
    // changes.
    EdtCodigo->setEnabled(false);
    EdtCodigo->setMaximumWidth(80);
    g->addWidget(RotuloTela(QStringLiteral("Código"), this), 1, 3);
    g->addWidget(EdtCodigo, 1, 4);

    RDGTipo = new QComboBox(this);
    RDGTipo->setObjectName(QStringLiteral("RDGTipo"));
    RDGTipo->addItems(tiposEntrada());
    g->addWidget(RotuloTela(QStringLiteral("Tipo de Entrada"), this), 2, 0);
    g->addWidget(RDGTipo, 2, 1);

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtrar por data"),
                                   {QStringLiteral("De emissão"), QStringLiteral("Da entrada")}, this);
    // Position 0 filters by issue date; filtro() reads position 1 as the entry date.
    RadioGroup1->setItemIndex(0);
    g->addWidget(RadioGroup1, 3, 0, 1, 2);

    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    periodo->addWidget(RotuloTela(QStringLiteral("Período"), this));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    g->addLayout(periodo, 4, 0, 1, 3);

    EdtLancamento = new QLineEdit(this);
    EdtLancamento->setObjectName(QStringLiteral("EdtLancamento"));
    EdtLancamento->setMaxLength(12);
    g->addWidget(RotuloTela(QStringLiteral("Lançamento"), this), 5, 0);
    g->addWidget(EdtLancamento, 5, 1);

    // Despite its name, CkbCompra is the sale-price option: filtro() passes it on as precoVenda.
    // The last-purchase price has its own box below.
    CkbCompra = new QCheckBox(QStringLiteral("Imprimir preço de venda"), this);
    CkbCompra->setObjectName(QStringLiteral("CkbCompra"));
    ckbUltimaCompra = new QCheckBox(QStringLiteral("Imprimir preço da última compra"), this);
    ckbUltimaCompra->setObjectName(QStringLiteral("ckbUltimaCompra"));
    ckbIPI = new QCheckBox(QStringLiteral("Imprimir IPI"), this);
    ckbIPI->setObjectName(QStringLiteral("ckbIPI"));
    g->addWidget(CkbCompra, 6, 0, 1, 2);
    g->addWidget(ckbUltimaCompra, 7, 0, 1, 2);
    g->addWidget(ckbIPI, 8, 0, 1, 2);
    LblDesconto = RotuloTela(QStringLiteral("Desconto(%]"), this);
    LblDesconto->setObjectName(QStringLiteral("LblDesconto"));
    EdtDesconto = new QLineEdit(QStringLiteral("0,00"), this);
    EdtDesconto->setObjectName(QStringLiteral("EdtDesconto"));
    LblDesconto->setBuddy(EdtDesconto);
    EdtDesconto->setMaximumWidth(80);
    // A percentage taken off the note's amounts.
    ligaNumeroAColuna(EdtDesconto, TipoNumero::Taxa, QStringLiteral("Lancto"), QStringLiteral("vlDesconto"));
    // Lets eventFilter see the field lose focus, which is when the discount is checked.
    EdtDesconto->installEventFilter(this);
    // Label and field start hidden, in step with the unticked CkbCompra; CkbCompraClick shows and
    // hides them afterwards.
    LblDesconto->setVisible(false);
    EdtDesconto->setVisible(false);
    g->addWidget(LblDesconto, 6, 2);
    g->addWidget(EdtDesconto, 6, 3);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    // activated comes only from a choice made by the user. An index set by code does not run the
    // handlers, which is why FormCreate calls RgOpcaoClick itself.
    connect(RgOpcao, &QComboBox::activated, this, [this] { RgOpcaoClick(); });
    connect(CmbNome, &QComboBox::activated, this, [this] { CmbNomeClick(); });
    connect(CkbCompra, &QCheckBox::clicked, this, [this] { CkbCompraClick(); });
    connect(ckbUltimaCompra, &QCheckBox::clicked, this, [this] { ckbUltimaCompraClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // The window frees itself when closed, so no pointer to it may be kept past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmEntradaSintetico::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    // The period starts as the thirty days up to today: opened on the 31st of a month, it begins
    // on the 1st.
    DtInicial->setDate(hoje.addDays(-30));
    dtFinal->setDate(hoje);
    // Option 2 covers all products and needs no name, so the screen opens ready to print. The
    // handler call then brings the label and the disabled name list into line.
    RgOpcao->setCurrentIndex(2);
    RgOpcaoClick();
}

bool TFrmEntradaSintetico::eventFilter(QObject* o, QEvent* e)
{
    // A hidden discount field is not checked. The event goes on to the base class in either case,
    // so the field still handles its own loss of focus.
    if (o == EdtDesconto && e->type() == QEvent::FocusOut && EdtDesconto->isVisible())
        zv::protege(this, [this] { descontoAceito(); });
    return TTelaMdi::eventFilter(o, e);
}

void TFrmEntradaSintetico::RgOpcaoClick()
{
    // Drops the name chosen under the previous option, which means nothing in the new list.
    if (!CmbNome->currentText().isEmpty()) {
        CmbNome->setCurrentIndex(-1);
        CmbNome->setFocus();
    }
    const int opcao = RgOpcao->currentIndex();
    // The bounds turn an index of -1, when nothing is selected, into the first label and so keep
    // the access inside the array.
    LblNome->setText(QString::fromUtf8(RotulosOpcao[qBound(0, opcao, 6)]));
    m_sqlNomes = sqlNomes(opcao);
    // Without this a code from the old list, say a supplier's, could be sent as the code of a
    // group.
    EdtCodigo->clear();
    if (m_sqlNomes.isEmpty()) {
        CmbNome->clear();
        CmbNome->setEnabled(false);
        return;
    }
    CmbNome->setEnabled(true);
    // Each entry keeps its code: two of one name (two suppliers called alike) are two entries.
    const QSignalBlocker bloqueio(CmbNome);
    CmbNome->clear();
    zv::db::Consulta q(db(), m_sqlNomes);
    q.executa();
    while (q.proxima())
        CmbNome->addItem(q.valor(0).toString(), q.valor(1));
    // Adding to an empty combo selects its first entry. Clearing the selection makes the user pick
    // a name, so the text and the code field agree that nothing is chosen.
    CmbNome->setCurrentIndex(-1);
}

void TFrmEntradaSintetico::CmbNomeClick()
{
    // The code of the entry chosen, not of the first one of its name.
    const int i = CmbNome->currentIndex();
    // No selection or no name list gives an empty code, which BitBtn1Click treats as a missing
    // name.
    EdtCodigo->setText(i < 0 || m_sqlNomes.isEmpty() ? QString() : CmbNome->itemData(i).toString());
}

void TFrmEntradaSintetico::CkbCompraClick()
{
    // setChecked does not emit clicked, so unticking the other box does not call its handler and
    // the two cannot call each other in a loop.
    if (CkbCompra->isChecked())
        ckbUltimaCompra->setChecked(false);
    LblDesconto->setVisible(CkbCompra->isChecked());
    EdtDesconto->setVisible(CkbCompra->isChecked());
}

void TFrmEntradaSintetico::ckbUltimaCompraClick()
{
    if (ckbUltimaCompra->isChecked()) {
        // Unticking by code runs no handler, so CkbCompraClick is called directly to hide the
        // discount. It finds its box unticked and leaves this one alone.
        CkbCompra->setChecked(false);
        CkbCompraClick();
    }
}

void TFrmEntradaSintetico::EdtDescontoExit()
{
    const double desconto = numeroDoCampo(EdtDesconto);
    // The field is rewritten with the number as it was read, before the range check, so a refused
    // value is also shown in its normal format.
    mostraNumero(EdtDesconto, desconto);
    // The discount comes off the wholesale price: outside 0..100 it would print a negative price or
    // raise it.
    if (CkbCompra->isChecked())
        zv::exigeFaixa(desconto, QStringLiteral("Desconto"), 0, 100);
}

// Turns the error raised for a discount out of range into a warning and a false result. The field
// regains the focus with its text selected, so typing replaces the wrong value.
bool TFrmEntradaSintetico::descontoAceito()
{
    try {
        EdtDescontoExit();
        return true;
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
        EdtDesconto->setFocus();
        EdtDesconto->selectAll();
        return false;
    }
}

// Takes a snapshot of the controls, so BitBtn1Click works from one set of values from the check of
// the name to the title.
FiltroSinteticoEntradas TFrmEntradaSintetico::filtro() const
{
    FiltroSinteticoEntradas f;
    f.opcao = RgOpcao->currentIndex();
    // An empty code field becomes 0; BitBtn1Click refuses that for the options that need a name.
    f.codigo = EdtCodigo->text().toInt();
    f.nome = CmbNome->currentText();
    f.tipo = RDGTipo->currentIndex();
    f.porEntrada = RadioGroup1->ItemIndex() == 1;
    f.inicio = DtInicial->date();
    f.fim = dtFinal->date();
    f.lancamento = EdtLancamento->text();
    f.precoVenda = CkbCompra->isChecked();
    f.desconto = numeroDoCampo(EdtDesconto);
    return f;
}

void TFrmEntradaSintetico::BitBtn1Click()
{
    // A second click while a report is being prepared or shown is ignored. The destructor of
    // Libera clears the flag on every way out, an early return or an exception included, so the
    // button cannot stay blocked.
    if (m_imprimindo)
        return;
    m_imprimindo = true;
    struct Libera { bool& b; ~Libera() { b = false; } } libera{m_imprimindo};

    // Checked again here because printing does not depend on the focus having left the discount
    // field first.
    if (!descontoAceito())
        return;
    const FiltroSinteticoEntradas f = filtro();
    // All options except 2 need both the visible name and its code: the name is printed and the
    // code selects the rows.
    if (f.opcao != 2 && (f.nome.isEmpty() || EdtCodigo->text().isEmpty())) {
        zv::mensagens().avisa(avisoSemNome(f.opcao));
        return;
    }
    // The report lives until this method returns, and the reference r and the elements found
    // through it are valid only that long. A null result means that the layout could not be
    // provided.
    std::unique_ptr<TFrmMdRel> rel = criaRelSaiSint(this);
    if (!rel) {
        zv::mensagens().avisa(QStringLiteral("O relatório sintético não está disponível nesta instalação."));
        return;
    }
    OrigemRelatorio = QStringLiteral("0");
    auto& r = rel->QRMdRel;
    // Finds an element by name, or gives null where the layout has none; each use below tests for
    // that, so a layout with fewer elements still prints.
    const auto item = [&r](const char* nome) { return r.elemento(QString::fromLatin1(nome)); };
    if (auto* e = item("QRLabel11"))
        e->texto = QStringLiteral("Entradas");
    if (auto* e = item("QrlCompra"))
        e->texto = QStringLiteral("Ult.Compra");
    habilita(item("QRLabel7"), ckbIPI->isChecked());
    habilita(item("QRExpr6"), ckbIPI->isChecked());
    // One set of elements serves both options, so either box switches it on. The sale-price branch
    // below hides QRExpr10 again and must therefore come later.
    const bool compra = ckbUltimaCompra->isChecked() || CkbCompra->isChecked();
    for (const char* nome : {"QrlCompra", "QRExpr8", "QRExpr10"})
        habilita(item(nome), compra);
    // The NCM cell, where the reference prints, shows the reference; the reference cell itself is
    // left out, or it would print the reference a second time over it (and a second reference
    // column in the spreadsheet).
    if (auto* e = item("QRExpNCM"))
        e->coluna = QStringLiteral("dsReferencia");
    habilita(item("QRExpReferencia"), false);

    // Only prepares the query. It is executed after the cells have been pointed at their columns,
    // just before the titles are filled.
    consultaSinteticoEntradas(f).preparaEm(rel->ADOQryRelDados);
    // The sale-price report reuses the purchase layout: quantity and purchase cells are hidden,
    // QRExpr2 shows vlPreco, and QRExpr8, normally the last purchase, shows vlAtacado with its
    // heading changed to match.
    if (f.precoVenda) {
        for (const char* nome : {"QRLabel4", "QreQtd", "QRExpr1", "QRExpr3", "QRExpr10"})
            habilita(item(nome), false);
        if (auto* e = item("QRLabel8"))
            e->texto = QStringLiteral("Venda");
        if (auto* e = item("QRExpr2"))
            e->coluna = QStringLiteral("vlPreco");
        if (auto* e = item("QrlCompra"))
            e->texto = QStringLiteral("Atacado");
        if (auto* e = item("QRExpr8"))
            e->coluna = QStringLiteral("vlAtacado");
        rel->QRLblTitulo->texto.clear();
        if (auto* e = item("QRLblTitulo1"))
            e->texto = QStringLiteral("Desconto: ") + EdtDesconto->text() + QStringLiteral("%");
    } else {
        // Without sale prices both QRExpr2 and QRExpr3 read the Compra column, and the second
        // title line keeps the text of the layout.
        if (auto* e = item("QRLabel8"))
            e->texto = QStringLiteral("Valor");
        if (auto* e = item("QRExpr2"))
            e->coluna = QStringLiteral("Compra");
        if (auto* e = item("QRExpr3"))
            e->coluna = QStringLiteral("Compra");
    }
    rel->ADOQryRelDados.executa();
    // Set after both branches, so the title with the kind and the period appears with either
    // choice of price.
    rel->QRLblTitulo->texto = tituloSinteticoEntradas(f.opcao, f.tipo) + QStringLiteral(" Período: ")
                              + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                              + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    if (auto* e = item("QrlCliente"))
        e->texto = linhaPessoaSinteticoEntradas(f.opcao, f.nome);
    // An empty result previews the empty report: its headers, filters and zero totals.
    rel->QRMdRel.imprimeVazio = true;
    rel->Preview();
}

#include "moc_EntradaSintetico.cpp"
