#include "stock/movimento/telas/FrmEstoquePeriodo.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/movimento/EstoquePeriodo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::estoque;
using namespace zv::rel;

namespace {

// Serves both as a caption and as a marker: the name and item type lists offer it, and the code
// recognises it by comparing text. Every use must go through this constant.
const QString TodosFiltro = QStringLiteral("(Todos)");

// This array and the two after it are indexed by the button id of rgFiltrar, 1 to 4. Entry 0
// belongs to "Nenhum" and only keeps the positions aligned.
const char* const Rotulos[] = {"", "Grupo de produtos", "Subgrupo de produtos", "Fabricante", "Fornecedor"};
const char* const Avisos[] = {"", "Selecione um grupo de produto!", "Selecione um subgrupo!", "Selecione um fabricante!",
                              "Selecione um fornecedor!"};
const char* const Legendas[] = {"", "Grupo -> ", "Subgrupo -> ", "Fabricante -> ", "Fornecedor -> "};

// The list of a filter option: names and codes in name order.
ListasFiltro::Itens listaOpcao(const QSqlDatabase& db, int opcao)
{
    // Expects an option from 1 to 4, with 4 handled by default. rgFiltrarClick returns before
    // calling it when the option is 0.
    switch (opcao) {
    case 1: return ListasFiltro::grupos(db);
    case 2: return ListasFiltro::subgrupos(db);
    case 3: return ListasFiltro::fabricantesPessoaF(db);
    default: return ListasFiltro::fornecedoresPessoaF(db);
    }
}

// The cream and button-face backgrounds of the lines, alternating.
const QColor Creme(255, 251, 240);
const QColor FaceBotao(240, 240, 240);

} // namespace

// Creates the widgets with "Nenhum" checked and the name list disabled. The dates are set later,
// in FormCreate.
TFrmEstoque::TFrmEstoque(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmEstoque"));
    setWindowTitle(QStringLiteral("Relatório do Estoque"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório do Estoque por Período"), this, true));
    auto* lp = new QHBoxLayout;
    dtpInicial = CampoDataTela(this, "dtpInicial");
    dtpInicial->setToolTip(QStringLiteral("Data inicial do período"));
    dtpFinal = CampoDataTela(this, "dtpFinal");
    dtpFinal->setToolTip(QStringLiteral("Data final do período"));
    lp->addWidget(dtpInicial);
    lp->addWidget(RotuloTela(QStringLiteral("a"), this));
    lp->addWidget(dtpFinal);
    lp->addStretch();
    raiz->addLayout(lp);
    auto* gb = new QGroupBox(QStringLiteral("Filtrar:"), this);
    gb->setObjectName(QStringLiteral("rgFiltrar"));
    auto* gl = new QGridLayout(gb);
    rgFiltrar = new QButtonGroup(gb);
    // The position of each caption becomes its button id, which selects the list in listaOpcao and
    // the texts in Rotulos, Avisos and Legendas. Reordering the captions means reordering all of
    // those.
    const QStringList opcoes = {QStringLiteral("Nenhum"), QStringLiteral("Por Grupo"), QStringLiteral("Por Subgrupo"),
                                QStringLiteral("Por Fabricante"), QStringLiteral("Por Fornecedor")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], gb);
        b->setObjectName(QStringLiteral("rgFiltrar%1").arg(i));
        rgFiltrar->addButton(b, i);
        gl->addWidget(b, i / 2, i % 2);
    }
    rgFiltrar->button(0)->setChecked(true);
    raiz->addWidget(gb);
    auto* ln = new QGridLayout;
    lblNome = RotuloCampo(this, "lblNome", QString());
    cbxNome = new QComboBox(this);
    cbxNome->setObjectName(QStringLiteral("cbxNome"));
    cbxNome->setToolTip(QStringLiteral("Selecone o filtro"));
    // Editable so that a name can be typed; NoInsert keeps Enter from adding the typed text as a
    // row, which would break the row match with cbxCodigo.
    cbxNome->setEditable(true);
    cbxNome->setInsertPolicy(QComboBox::NoInsert);
    cbxNome->setMinimumWidth(320);
    cbxNome->setEnabled(false);
    cbxCodigo = new QComboBox(this);
    cbxCodigo->setObjectName(QStringLiteral("cbxCodigo"));
    cbxCodigo->setEnabled(false);
    cbxCodigo->setMinimumWidth(80);
    ln->addWidget(lblNome, 0, 0);
    ln->addWidget(RotuloTela(QStringLiteral("Código"), this), 0, 1);
    ln->addWidget(cbxNome, 1, 0);
    ln->addWidget(cbxCodigo, 1, 1);
    raiz->addLayout(ln);
    cbxTipoItem = new QComboBox(this);
    cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    cbxTipoItem->addItems({QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"), QStringLiteral("02 - Embalagem"),
                           QStringLiteral("03 - Produto em Processo"), QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
                           QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"),
                           QStringLiteral("08 - Ativo Imobilizado"), QStringLiteral("09 - Serviços"), QStringLiteral("10 - Outros insumos"),
                           QStringLiteral("99 - Outras"), TodosFiltro});
    cbxTipoItem->setCurrentIndex(cbxTipoItem->count() - 1);
    auto* lt = new QHBoxLayout;
    lt->addWidget(RotuloTela(QStringLiteral("Tipo do Item"), this));
    lt->addWidget(cbxTipoItem);
    lt->addStretch();
    raiz->addLayout(lt);
    ckbAtivos = new QCheckBox(QStringLiteral("Somente produtos ativos"), this);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setChecked(true);
    ckbEstoque = new QCheckBox(QStringLiteral("Exibir a Coluna Estoque"), this);
    ckbEstoque->setObjectName(QStringLiteral("ckbEstoque"));
    raiz->addWidget(ckbAtivos);
    raiz->addWidget(ckbEstoque);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    connect(rgFiltrar, &QButtonGroup::idClicked, this, zv::guardado(this, [this](int id) { rgFiltrarClick(id); }));
    // activated reports user choices only. The selections made by rgFiltrarClick do not pass here,
    // which is why it sets cbxCodigo itself.
    connect(cbxNome, &QComboBox::activated, this, [this](int i) { cbxNomeChange(i); });
    // A name typed over the chosen group, subgroup, manufacturer or supplier undoes the choice and its
    // code: the print asks for one of the list rather than title another's rows with the typed text.
    desfazEscolhaAoDigitar(cbxNome, [this] { cbxNomeChange(-1); });
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    ajudaRelatorio(this, 61);
    // Closing destroys the screen, so it must be created with new and not used after fecha().
    setAttribute(Qt::WA_DeleteOnClose);
}

// Starts with a period of a single day, today, in both fields.
void TFrmEstoque::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtpInicial->setDate(hoje);
    dtpFinal->setDate(hoje);
}

// Reloads both combos for the chosen option, dropping the previous selection. Option 0 leaves them
// empty, with the name list disabled.
void TFrmEstoque::rgFiltrarClick(int opcao)
{
    cbxNome->clear();
    cbxCodigo->clear();
    if (opcao <= 0) {
        cbxNome->setEnabled(false);
        lblNome->clear();
        return;
    }
    lblNome->setText(QString::fromUtf8(Rotulos[opcao]));
    cbxNome->setEnabled(true);
    // Both combos gain one row per item in the same pass. That equal numbering is what lets
    // cbxNomeChange go from a name to its code by index alone.
    for (const auto& [nome, codigo] : listaOpcao(db(), opcao)) {
        cbxNome->addItem(nome);
        cbxCodigo->addItem(QString::number(codigo));
    }
    // Added to the names only, so its index is one past the last code. With three groups, names
    // run from 0 to 3 and codes from 0 to 2, and index 3 fails the range test in cbxNomeChange.
    cbxNome->addItem(TodosFiltro);
    cbxNome->setCurrentIndex(cbxNome->count() - 1);
    cbxCodigo->setCurrentIndex(-1);
    cbxNome->setFocus();
}

void TFrmEstoque::cbxNomeChange(int indice)
{
    if (indice < 0 || indice >= cbxCodigo->count() || cbxNome->currentText() == TodosFiltro) {
        cbxCodigo->setCurrentIndex(-1);
        return;
    }
    cbxCodigo->setCurrentIndex(indice);
}

// Checks the filter, runs the query and prints. Nothing is laid out when the filter is incomplete
// or no row comes back.
void TFrmEstoque::btnImprimirClick()
{
    const int opcao = rgFiltrar->checkedId();
    const bool todos = cbxNome->currentText() == TodosFiltro;
    const QString codigoTexto = cbxCodigo->currentIndex() >= 0 ? cbxCodigo->currentText() : QString();
    if (opcao > 0 && codigoTexto.isEmpty() && !todos) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QString::fromUtf8(Avisos[opcao]), QStringLiteral("Atenção"));
        cbxNome->setFocus();
        return;
    }
    FiltroEstoquePeriodo f;
    f.de = dtpInicial->date();
    f.ate = dtpFinal->date();
    f.opcao = opcao;
    f.codigo = todos ? 0 : codigoTexto.toInt();
    f.apenasAtivos = ckbAtivos->isChecked();
    if (cbxTipoItem->currentText() != TodosFiltro)
        f.tipoItem = cbxTipoItem->currentText().left(2);
    const QList<LinhaEstoquePeriodo> linhas = estoquePeriodo(db(), f);

    QString legenda;
    if (opcao > 0)
        legenda = todos ? TodosFiltro
                        : QString::fromUtf8(Legendas[opcao]) + cbxNome->itemText(cbxNome->currentIndex()) + QLatin1Char(',');
    legenda += QStringLiteral("Tipo do Item: ") + cbxTipoItem->currentText() + QStringLiteral(" Período: ")
        + f.de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") + f.ate.toString(QStringLiteral("dd/MM/yyyy"));
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existe dados para ser impresso!"));
        return;
    }
    // Row values are matched to these names by position. Vermelho has no column of its own: it
    // carries divergente() to the row callback, which colours the balance.
    Dados dados({QStringLiteral("cdProduto"), QStringLiteral("nmproduto"), QStringLiteral("nrQtdreal"), QStringLiteral("nrQtdcontab"),
                 QStringLiteral("SaldoAnterior"), QStringLiteral("Entradas"), QStringLiteral("Saidas"), QStringLiteral("Saldo"),
                 QStringLiteral("nmGrupo"), QStringLiteral("nmSubGrupo"), QStringLiteral("Vermelho")});
    for (const LinhaEstoquePeriodo& l : linhas)
        dados.acrescenta({l.cdProduto, l.nmProduto, l.nrQtdReal, l.nrQtdContab, l.saldoAnterior, l.entradas, l.saidas, l.saldo, l.nmGrupo,
                          l.nmSubGrupo, l.divergente()});

    TFrmMdRel rel(this);
    rel.setObjectName(QStringLiteral("FrmRelEstoquePerido"));
    rel.setWindowTitle(QStringLiteral("Relatório do Estoque no Período"));
    Relatorio& r = rel.QRMdRel;
    r.definePapel(Papel::Carta);
    const double l = r.larguraUtil();
    rel.QRLblTitulo->texto = QStringLiteral("Relatório do estoque");
    r.defineDados(dados);
    const bool estoque = ckbEstoque->isChecked();
    Banda& cab = r.banda(TipoBanda::CabecalhoColunas, 12);
    cab.texto(0, 0, l, 5, legenda).chamado(QStringLiteral("QRLblGrupo"));
    if (opcao > 0) {
        // Only the subgroup filter breaks the report by subgroup. Manufacturer and supplier
        // reports are grouped by product group, like option 1, and without a filter there are no
        // group headings.
        const QString coluna = opcao == 2 ? QStringLiteral("nmSubGrupo") : QStringLiteral("nmGrupo");
        r.grupo(coluna).cabecalho(6).campo(0, 0.5, l, 5, coluna).negrito();
    }
    // Position, width, heading and field of each column. The numeric columns start at 78, a limit
    // the loop below uses to decide format and alignment.
    const struct { const char* titulo; const char* campo; double x, w; } cols[] = {
        {"Código", "cdProduto", 0, 14},        {"Descrição", "nmproduto", 15, 62},  {"Qtd.Atual", "nrQtdreal", 78, 18},
        {"Estoque", "nrQtdcontab", 97, 18},    {"S. Anterior", "SaldoAnterior", 116, 18}, {"Entradas", "Entradas", 135, 18},
        {"Saídas", "Saidas", 154, 18},         {"Saldo", "Saldo", 173, l - 173},
    };
    Banda& det = r.banda(TipoBanda::Detalhe, 5);
    // Must remain the first element of the band, because the callback below reaches it through
    // elementos.front().
    det.retangulo(0, 0, l, 5, 0).acompanhaBanda(); // the line's background, painted per line below, as tall as the line
    for (const auto& k : cols) {
        const QString campo = QString::fromLatin1(k.campo);
        // Leaving the column out does not move the others: the space from 97 to 115 stays blank.
        if (!estoque && campo == QLatin1String("nrQtdcontab"))
            continue;
        Elemento& t = cab.texto(k.x, 6, k.w, 5, QString::fromUtf8(k.titulo)).negrito();
        // Naming the element after its field is what lets the callback find "Saldo".
        Elemento& v = det.campo(k.x, 0, k.w, 5, campo).chamado(campo);
        // Only the code, at 0, and the description, at 15, lie before this limit. A text column
        // placed after it would receive the number mask.
        if (k.x >= 78) {
            t.aDireita();
            v.comMascara(zv::casas::mascaraQtd(false, 3)).aDireita(); // at least "0.000"
        }
        if (campo == QLatin1String("nmproduto"))
            v.comQuebra(); // a long name wraps, the line growing to hold it
    }
    cab.linha(0, 11.5, l, 11.5);
    // Runs for each detail row and changes the band's own elements. Both colours are therefore set
    // on every call; otherwise the red of one row would carry over to the next. It captures
    // nothing, so it does not depend on this method's variables.
    det.antesDeImprimir = [](Banda& b, const Registro& x) {
        b.elementos.front().fundo = x.linha() % 2 == 0 ? Creme : FaceBotao;
        if (Elemento* s = b.elemento(QStringLiteral("Saldo")))
            s->cor = x.valor(QStringLiteral("Vermelho")).toBool() ? QColor(Qt::red) : QColor(Qt::black);
        return true;
    };
    Banda& s = r.banda(TipoBanda::Resumo, 7);
    s.texto(0, 1, 24, 5, QStringLiteral("Listados -->")).negrito();
    // Counts rows through the product code; the quantities are not totalled.
    s.total(24, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto")).chamado(QStringLiteral("QRLblListados"));
    rel.Preview();
}

#include "moc_FrmEstoquePeriodo.cpp"
