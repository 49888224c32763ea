/*
 * Holds two stock report screens, one comparing stock with the minimum and maximum quantities and
 * one showing turnover in days, and the report builder they share. Each screen fills its combo
 * boxes in FormCreate, and on printing turns the choices into a prepared statement and a filter
 * line. relatorioFiltrado runs the statement, stops with a message when there are no rows, and
 * otherwise builds the common frame and calls back to the screen for its columns. The screen
 * previews the result only if a report came back.
 */
#include "stock/analises/telas/FrmComparativoEstoque.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/ComparativoGiro.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QFormLayout>
#include <functional>
#include <memory>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

namespace {

// Reduces the supplier records to the code and name pairs that preencheRegistros takes, keeping
// the order in which they arrive.
QList<TCodigoNome> fornecedores()
{
    QList<TCodigoNome> r;
    for (const TDadosFornecedor& f : TNEGLojaConsultas::getFornecedores(true, false))
        r.append({f.codigo, f.nome});
    return r;
}

// Pairs a box's code, -1 when it has none, with its name. The filter line is built from these
// pairs, while the statement reads the same codes directly.
EscolhaLista escolha(const QComboBox* c) { return {TListaCodigos::de(c)->codigoOu(-1), TListaCodigos::de(c)->nome()}; }

// The lines of a report: column heads over the detail fields (x, width in mm, mask).
struct Coluna {
    // Decoded as UTF-8 because headings carry accents, as in "Código". The field name below is
    // read as Latin-1 and must be a column of the statement.
    const char* titulo;
    const char* campo;
    // Measured from the left edge of the band. The tables below leave 1 mm between neighbours, so
    // widening a column means moving those after it.
    double x, largura;
    QString mascara; // right-aligned when set
    bool quebra = false; // a long text wraps, the line growing to hold it
};
// Places each heading at height y of the heading band and its field at the top of the detail band,
// with the same x and width so that they stay aligned. Only the headings need y, since the filter
// line sits above them.
void colunas(Banda& titulos, double y, Banda& det, std::initializer_list<Coluna> cs)
{
    for (const Coluna& c : cs) {
        Elemento& t = titulos.texto(c.x, y, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = det.campo(c.x, 0, c.largura, 5, QString::fromLatin1(c.campo));
        if (c.quebra)
            v.comQuebra();
        // Any mask right-aligns the column, whether it formats a number or a date, so the purchase
        // date with "dd/mm/yyyy" is right-aligned too.
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            v.comMascara(c.mascara).aDireita();
        }
    }
}

// The report of both screens: the statement's rows under the newer base's header with the title,
// "Filtros:" and the filter line (wrapping whole, the column heads moving down), and "Listados ->"
// with the count; none without rows (the message is shown). `preenche` lays the columns out.
struct RelatorioFiltrado {
    // Owns the report form, and is null when the statement gave no rows, which is what the callers
    // test before previewing.
    std::unique_ptr<TformMDRel3> rel;
    // cab and fim point at bands inside the report that rel owns, so they must not be used after
    // rel is gone. Moving the struct is harmless to them, because the form itself stays where it
    // is on the heap.
    Banda* cab = nullptr;
    Banda* fim = nullptr;
};
// Steps that depend on one another: the rows are read first, then the page is turned, then its
// width is measured, then the bands are made, and only then does the screen add its columns.
// alturaTitulos must leave room for the filter line and for every row of headings that preenche
// adds.
RelatorioFiltrado relatorioFiltrado(QWidget* pai, const ConsultaPreparada& c, const QString& titulo, const QString& filtros,
                                    double alturaTitulos, bool paisagem, const std::function<void(RelatorioFiltrado&)>& preenche)
{
    auto q = c.cria(TTelaMdi::db());
    q->executa();
    Dados dados = Dados::deConsulta(*q);
    // Tested before the form is created. The empty result returned here has a null rel, so the
    // caller has nothing more to report.
    if (dados.vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhum produto listado!"), QStringLiteral("Informação"));
        return {};
    }
    RelatorioFiltrado r{std::make_unique<TformMDRel3>(pai)};
    // Must come before larguraUtil below, as the filter line and the screens' columns are sized
    // from the width of the page in use.
    if (paisagem)
        deitaRelatorio(*r.rel, Papel::Carta);
    r.rel->QRLabel8->texto = titulo;
    r.rel->QRLabel8->visivel = true;
    r.rel->QuickRep1.defineDados(dados);
    const double l = r.rel->QuickRep1.larguraUtil();
    r.cab = &r.rel->QuickRep1.banda(TipoBanda::CabecalhoColunas, alturaTitulos);
    r.cab->texto(0, 0, 16, 5, QStringLiteral("Filtros:")).negrito();
    // Starts at 16 mm, where the "Filtros:" label ends, and takes the rest of the width. The
    // reference is kept because its wrapping is set only at the end.
    Elemento& linhaFiltros = r.cab->texto(16, 0, l - 16, 5, filtros).chamado(QStringLiteral("QRLblFiltros"));
    r.fim = &r.rel->QuickRep1.banda(TipoBanda::Resumo, 7);
    r.fim->texto(0, 1, 25, 5, QStringLiteral("Listados ->")).negrito();
    // Counts over cdProduto, so a statement used with this frame has to return that column.
    r.fim->total(26, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto"));
    preenche(r);
    // Comes after preenche because the headings it moves down must already be in the band. Called
    // earlier, a filter line of two or more lines would have no headings to push and would run
    // over those added later.
    r.cab->quebraEmpurrando(linhaFiltros);
    return r;
}

// A name typed over a box's choice must name one of its entries (exactly, or alike but for case and
// accents) when the print starts, by a key or a click: otherwise it is refused naming the box, which
// keeps the text and the focus (read as no code it would list every product).
void recusaNomeSemEntrada(QPushButton* botao, std::function<void()> imprime,
                          std::initializer_list<std::pair<QComboBox*, const char*>> listas)
{
    // An initializer_list does not own its elements, which last only until the caller's statement
    // ends. The copy in a QList is what the lambda below can capture by value and still read when
    // the button is used later.
    const QList<std::pair<QComboBox*, const char*>> avisos(listas);
    for (const auto& par : avisos)
        TListaCodigos::de(par.first)->retemSaidaPara({botao});
    // The check is handed over apart from the print action, and runs over the boxes in the order
    // listed, which is the order the screen shows them in.
    new TImpressaoGuardada(botao, std::move(imprime), [avisos] { return exigeEscolhas(avisos); });
}

// Three characters, digits only, so the text is 0 to 999 or empty. The starting text of each field
// is repeated as the second argument of diasGiro in BtnImprimirClick, so change the two together.
QLineEdit* campoDias(QWidget* pai, const char* nome, const char* inicial)
{
    auto* e = new QLineEdit(QString::fromLatin1(inicial), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(3);
    e->setMaximumWidth(60);
    AplicaFiltro(e, Filtro::SoDigito);
    return e;
}

} // namespace

// Lays out the stock option, the four choice boxes and the buttons. The members keep only the
// combo boxes; the code list behind each one is fetched with TListaCodigos::de whenever it is
// needed.
TFormComparativoEstoque::TFormComparativoEstoque(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormComparativoEstoque"));
    setWindowTitle(QStringLiteral("Comparativo do Estoque X (Mínimo/Máximo)"));
    auto* raiz = new QVBoxLayout(this);
    // The position of the chosen option goes to the statement as a number, and its caption goes to
    // the filter line. Reordering the captions would change what is listed.
    rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QStringLiteral("Filtro"),
                                {QStringLiteral("Todos"), QStringLiteral("Estoque menor igual quantidade mínima"),
                                 QStringLiteral("Estoque maior igual quantidade máxima"),
                                 QStringLiteral("Estoque maior que mínima e menor que máxima")},
                                this, Qt::Vertical);
    rgFiltro->setItemIndex(0);
    raiz->addWidget(rgFiltro);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* fl = new QFormLayout(filtros);
    cbxFornecedor = TListaCodigos::criaEscolha(filtros, "cbxFornecedor", QStringLiteral("Fornecedor dos produtos"))->combo();
    cbxFabricante = TListaCodigos::criaEscolha(filtros, "cbxFabricante", QStringLiteral("Fabricante dos Produtos"))->combo();
    cbxGrupo = TListaCodigos::criaEscolha(filtros, "cbxGrupo", QStringLiteral("Grupo dos produtos"))->combo();
    cbxSubGrupo = TListaCodigos::criaEscolha(filtros, "cbxSubGrupo", QStringLiteral("SubGrupo dos produtos"))->combo();
    fl->addRow(QStringLiteral("Fornecedor"), cbxFornecedor);
    fl->addRow(QStringLiteral("Fabricante"), cbxFabricante);
    fl->addRow(QStringLiteral("Grupo"), cbxGrupo);
    fl->addRow(QStringLiteral("SubGrupo"), cbxSubGrupo);
    raiz->addWidget(filtros);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnSair}));
    // Leaving the group box reloads the subgroups for that group. With no group chosen the code is
    // -1, the same value FormCreate uses for the first load, so clearing the group brings that
    // first list back.
    connect(TListaCodigos::de(cbxGrupo), &TListaCodigos::saiu, this,
            zv::guardado(this, [this] { TListaCodigos::de(cbxSubGrupo)->preencheRegistros(TNEGLojaConsultas::getSubgrupos(TListaCodigos::de(cbxGrupo)->codigoOu(-1))); }));
    recusaNomeSemEntrada(BtnImprimir, [this] { BtnImprimirClick(); },
                         {{cbxFornecedor, "Escolha o fornecedor"}, {cbxFabricante, "Escolha o fabricante"},
                          {cbxGrupo, "Escolha o grupo"}, {cbxSubGrupo, "Escolha o subgrupo"}});
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// The base class runs first, then the lists are loaded. Subgroups are asked for with -1 as no
// group can have been chosen yet.
void TFormComparativoEstoque::FormCreate()
{
    TTelaMdi::FormCreate();
    TListaCodigos::de(cbxFornecedor)->preencheRegistros(fornecedores());
    TListaCodigos::de(cbxFabricante)->preencheRegistros(TNEGLojaConsultas::getFabricantes(true));
    TListaCodigos::de(cbxGrupo)->preencheRegistros(TNEGLojaConsultas::getGrupos());
    TListaCodigos::de(cbxSubGrupo)->preencheRegistros(TNEGLojaConsultas::getSubgrupos(-1));
}

void TFormComparativoEstoque::BtnImprimirClick()
{
    // Done before any code or name is read, since the same boxes feed both the statement and the
    // filter line and the two must tell the same choice.
    for (QComboBox* l : {cbxFornecedor, cbxFabricante, cbxGrupo, cbxSubGrupo})
        TListaCodigos::de(l)->normaliza();
    // A 20-letter reference, a wrapping name and quantities of tens of millions with their
    // decimals, whole on the portrait page.
    RelatorioFiltrado r = relatorioFiltrado(
        this,
        TNEGLojaConsultas::getQueryComparativoEstoque(rgFiltro->ItemIndex(), TListaCodigos::de(cbxFornecedor)->codigoOu(-1), TListaCodigos::de(cbxGrupo)->codigoOu(-1),
                                                      TListaCodigos::de(cbxSubGrupo)->codigoOu(-1), TListaCodigos::de(cbxFabricante)->codigoOu(-1)),
        QStringLiteral("Comparativo do Estoque X (Mínimo/Máximo)"),
        filtroComparativoEstoque(escolha(cbxFornecedor), escolha(cbxFabricante), escolha(cbxGrupo), escolha(cbxSubGrupo),
                                 rgFiltro->itemAtual()),
        13, false, [](RelatorioFiltrado& r) {
            // The three quantity columns are placed back from the right edge and the description
            // takes what is left. With l = 190 it is 59 mm wide, from 64 to 123, and "Qtd Mínima"
            // starts at 124.
            const double l = r.rel->QuickRep1.larguraUtil();
            const QString qtd = zv::casas::mascaraQtd(false);
            Banda& det = r.rel->QuickRep1.banda(TipoBanda::Detalhe, 5);
            // The filter line takes 0 to 5 mm of the band, so headings at 7 end at 12, inside the
            // 13 mm asked for above.
            colunas(*r.cab, 7, det,
                    {{"Código", "cdProduto", 0, 16, {}}, {"Referência", "dsReferencia", 17, 46, {}},
                     {"Descrição", "nmProduto", 64, l - 64 - 67, {}, true}, {"Qtd Mínima", "nrQtdMinima", l - 66, 21, qtd},
                     {"Qtd Máxima", "nrQtdMaxima", l - 44, 21, qtd}, {"Estoque", "nrQtdreal", l - 22, 22, qtd}});
        });
    // rel is null when nothing was listed, and the message has been shown by then.
    if (r.rel)
        r.rel->Preview();
}

// Same pattern as the other screen, with three day fields and a grouping option. The positions in
// rgFiltro and rgAgrupar are passed on as numbers, so the order of their captions matters.
TfrmGiroEstoqueMinMax::TfrmGiroEstoqueMinMax(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmGiroEstoqueMinMax"));
    setWindowTitle(QStringLiteral("Estoque"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Giro do Estoque (Mínimo/Máximo)"), this, true));
    auto* dias = new QFormLayout;
    edtGiroMinimo = campoDias(this, "edtGiroMinimo", "15");
    edtGiroMaximo = campoDias(this, "edtGiroMaximo", "45");
    edtGiroIdeal = campoDias(this, "edtGiroIdeal", "30");
    dias->addRow(QStringLiteral("Giro Mínimo (dias)"), edtGiroMinimo);
    dias->addRow(QStringLiteral("Giro Máximo (dias)"), edtGiroMaximo);
    dias->addRow(QStringLiteral("Giro Ideal (dias)"), edtGiroIdeal);
    raiz->addLayout(dias);
    rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QString(),
                                {QStringLiteral("Todos"), QStringLiteral("Igual ou menor que o Min."), QStringLiteral("Igual ou maior que o Máx.")},
                                this);
    rgFiltro->setItemIndex(0);
    rgAgrupar = new TGrupoOpcoes(QStringLiteral("rgAgrupar"), QStringLiteral("Agrupar por:"),
                                 {QStringLiteral("Nenhum"), QStringLiteral("Por Grupo"), QStringLiteral("Por Fabricante")}, this);
    rgAgrupar->setItemIndex(0);
    raiz->addWidget(rgFiltro);
    raiz->addWidget(rgAgrupar);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* fl = new QFormLayout(filtros);
    cbxGrupo = TListaCodigos::criaEscolha(filtros, "cbxGrupo", QStringLiteral("Grupo dos produtos"))->combo();
    cbxFabricante = TListaCodigos::criaEscolha(filtros, "cbxFabricante", QStringLiteral("Fabricante dos Produtos"))->combo();
    fl->addRow(QStringLiteral("Grupo"), cbxGrupo);
    fl->addRow(QStringLiteral("Fabricante"), cbxFabricante);
    raiz->addWidget(filtros);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnSair}));
    recusaNomeSemEntrada(BtnImprimir, [this] { BtnImprimirClick(); },
                         {{cbxGrupo, "Escolha o grupo"}, {cbxFabricante, "Escolha o fabricante"}});
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TfrmGiroEstoqueMinMax::FormCreate()
{
    TTelaMdi::FormCreate();
    TListaCodigos::de(cbxGrupo)->preencheRegistros(TNEGLojaConsultas::getGrupos());
    TListaCodigos::de(cbxFabricante)->preencheRegistros(TNEGLojaConsultas::getFabricantes(true));
}

// The day fields appear on screen as minimum, maximum, ideal, but the statement takes them as
// minimum, ideal, maximum. Keep to the parameter order when changing this call.
void TfrmGiroEstoqueMinMax::BtnImprimirClick()
{
    TListaCodigos::de(cbxGrupo)->normaliza();
    TListaCodigos::de(cbxFabricante)->normaliza();
    // Read once and used twice, by the statement and by the layout, so the rows and the group
    // heading follow the same choice. The lambda captures it by value.
    const int agrupar = rgAgrupar->ItemIndex();
    // Twelve columns, quantities of tens of millions with their decimals among them, whole on one
    // line: Letter landscape; a long name wraps.
    RelatorioFiltrado r = relatorioFiltrado(
        this,
        TNEGLojaConsultas::getQueryGiroEstoque(agrupar, diasGiro(edtGiroMinimo->text(), 15), diasGiro(edtGiroIdeal->text(), 30),
                                               diasGiro(edtGiroMaximo->text(), 45), TListaCodigos::de(cbxGrupo)->codigoOu(-1), TListaCodigos::de(cbxFabricante)->codigoOu(-1),
                                               rgFiltro->ItemIndex()),
        QStringLiteral("Giro do Estoque (Mínimo x Máximo)"), filtroGiroEstoque(escolha(cbxFabricante), escolha(cbxGrupo)), 19, true,
        [agrupar](RelatorioFiltrado& r) {
            const double l = r.rel->QuickRep1.larguraUtil();
            const QString qtd = zv::casas::mascaraQtd(false);
            Banda& cab = *r.cab;
            // Headings that span several columns, one row above the column heads. "Estoque" covers
            // 101 to 160, from Atual to the end of Máx (141 + 19), and "Última Compra" covers 161
            // to 198, Data and Qtd. They must move with those columns.
            cab.texto(101, 7, 59, 5, QStringLiteral("Estoque")).negrito().centralizado();
            cab.texto(161, 7, 37, 5, QStringLiteral("Última Compra")).negrito().centralizado();
            if (agrupar > 0) {
                // Choice 1 groups by nmGrupo and choice 2 by nmPessoa, the maker's name here.
                // Choice 0 adds no group band. A group heading is only useful if rows with the
                // same key come together, which is why the statement is given agrupar too.
                const QString chave = agrupar == 1 ? QStringLiteral("nmGrupo") : QStringLiteral("nmPessoa");
                r.rel->QuickRep1.grupo(chave).cabecalho(6).campo(0, 0, 120, 5, chave).negrito();
            }
            Banda& det = r.rel->QuickRep1.banda(TipoBanda::Detalhe, 5);
            // Headings at 13 end at 18, within the 19 mm band and below the spanning heads, which
            // end at 12. The last column takes the width beyond 236, so with l = 260 it gets 24
            // mm.
            colunas(cab, 13, det,
                    {{"Código", "cdProduto", 0, 16, {}}, {"Descrição", "nmProduto", 17, 48, {}, true}, {"Und", "dsUnidade", 66, 14, {}},
                     {"Giro", "Giro", 81, 19, qtd}, {"Atual", "EstoqueAtual", 101, 19, qtd}, {"Ideal", "EstoqueIdeal", 121, 19, qtd},
                     {"Máx", "EstoqueMaximo", 141, 19, qtd}, {"Data", "dtEmissao", 161, 17, "dd/mm/yyyy"},
                     {"Qtd", "nrQtd", 179, 19, qtd}, {"Valor", "Valor", 199, 22, "#,##0.00"}, {"%", "XRANK", 222, 13, "0.00"},
                     {"Vendas Perdidas", "VendasPerdidas", 236, l - 236, qtd}});
            r.fim->texto(150, 1, 48, 5, QStringLiteral("Totais (por preço de venda) ->")).negrito();
            // Uses the x and width of the "Valor" column (199 and 22) and its mask, so the sum
            // stands right under the amounts. The label before it ends at 150 + 48 = 198.
            r.fim->total(199, 1, 22, 5, Agregado::Soma, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
        });
    if (r.rel)
        r.rel->Preview();
}

#include "moc_FrmComparativoEstoque.cpp"
