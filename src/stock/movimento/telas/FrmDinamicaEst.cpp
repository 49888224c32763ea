/*
 * Builds a filter screen and turns its choices into a printed report of stock movement with a
 * purchase suggestion. A click on a filter or suggestion option runs montaFiltro, which refills
 * the lists from the database, while signal handlers keep the matching code beside each list.
 * btnImprimirClick reads those codes back, refuses a filter that lacks its choice, fetches the
 * products with dinamicaEstoque, works out each row with linhaDinamica and lays out the report
 * before previewing it. Radio button ids tie the parts together: they are positions in the caption
 * lists, and both Opcao and Dias depend on that order.
 */
#include "stock/movimento/telas/FrmDinamicaEst.h"

#include "frame/session/CasasDecimais.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/movimento/DinamicaEstoque.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::estoque;
using namespace zv::rel;

namespace {

// The values equal the button ids of rgFiltro, so the order here must follow the captions given to
// grupoRadio in the constructor. The same number also travels to the query in
// FiltroDinamica::opcao.
enum Opcao { Nenhum, PorGrupo, PorFabricante, GrupoFabricante, PorFornecedor, PorSubGrupo };
// Indexed by the checked id of rgSugestao: id 2 gives 30 days. A new period needs its caption at
// the same position and a wider bound in btnImprimirClick.
const int Dias[] = {8, 15, 30, 45, 90};

// Lays the captions out row by row and gives each button its position as id; with two columns,
// caption 3 lands in row 1, column 1. The object names append the same number, as in "rgFiltro3".
// marcado must be a valid position, because button() returns null for an unknown id and the result
// is used at once.
QButtonGroup* grupoRadio(QWidget* pai, QVBoxLayout* destino, const char* nome, const QString& titulo, const QStringList& textos,
                         int colunas, int marcado)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QGridLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QRadioButton(textos[i], g);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nome)).arg(i));
        grupo->addButton(b, i);
        l->addWidget(b, i / colunas, i % colunas);
    }
    grupo->button(marcado)->setChecked(true);
    destino->addWidget(g);
    return grupo;
}

// Enables or disables a list and tints its field to match. Disabled fields turn pale yellow;
// enabled ones take the window colour at double brightness, capped at full, so a grey of 240
// becomes white.
void habilita(QWidget* w, bool sim)
{
    w->setEnabled(sim);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, sim ? w->palette().color(QPalette::Window).lighter(200) : QColor(255, 255, 225));
    w->setPalette(p);
}

} // namespace

// Creates the widgets with no filter chosen. The lists stay empty and disabled here, since
// montaFiltro does the loading on the first click.
TFrmImpDinamicaEst::TFrmImpDinamicaEst(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImpDinamicaEst"));
    setWindowTitle(QStringLiteral("Acompanhamento da Dinâmica do Estoque"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório da Dinâmica do Estoque ( Vendas )"), this, true));
    rgFiltro = grupoRadio(this, raiz, "rgFiltro", QStringLiteral("Filtro"),
                          {QStringLiteral("&Nenhum"), QStringLiteral("Por &Grupo"), QStringLiteral("Por &Fabricante"),
                           QStringLiteral("Grupo e Fabricante"), QStringLiteral("F&ornecedor"), QStringLiteral("Sub-Grupo do Produto")},
                          2, 0);
    auto* gl = new QGridLayout;
    lblGrupo = RotuloCampo(this, "lblGrupo", QStringLiteral("Grupo"));
    cbxGrupo = new QComboBox(this);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    cbxGrupo->setMinimumWidth(300);
    // Holds the codes of cbxGrupo row for row. It stays disabled because its selection only
    // follows the name list and is never picked by hand.
    cbxCodGrupo = new QComboBox(this);
    cbxCodGrupo->setObjectName(QStringLiteral("cbxCodGrupo"));
    cbxCodGrupo->setEnabled(false);
    lblFabricante = RotuloCampo(this, "lblFabricante", QStringLiteral("Fabricante"));
    cbxFabricante = new QComboBox(this);
    cbxFabricante->setObjectName(QStringLiteral("cbxFabricante"));
    cbxFabricante->setMinimumWidth(300);
    edtCodFabricante = new QLineEdit(this);
    edtCodFabricante->setObjectName(QStringLiteral("edtCodFabricante"));
    edtCodFabricante->setReadOnly(true);
    edtCodFabricante->setMaximumWidth(90);
    gl->addWidget(lblGrupo, 0, 0);
    gl->addWidget(RotuloTela(QStringLiteral("Código"), this), 0, 1);
    gl->addWidget(cbxGrupo, 1, 0);
    gl->addWidget(cbxCodGrupo, 1, 1);
    gl->addWidget(lblFabricante, 2, 0);
    gl->addWidget(RotuloTela(QStringLiteral("Código"), this), 2, 1);
    gl->addWidget(cbxFabricante, 3, 0);
    gl->addWidget(edtCodFabricante, 3, 1);
    raiz->addLayout(gl);
    // Starts on position 2, the 30-day suggestion.
    rgSugestao = grupoRadio(this, raiz, "rgSugestao", QStringLiteral("Mostrar sugestão de compra para"),
                            {QStringLiteral("&8 Dias"), QStringLiteral("&15 Dias"), QStringLiteral("&30 Dias"), QStringLiteral("&45 Dias"),
                             QStringLiteral("&90 Dias")},
                            5, 2);
    rgOrdem = grupoRadio(this, raiz, "rgOrdem", QStringLiteral("Ordenar por"),
                         {QStringLiteral("Vendas dos ultimos 90 dias"), QStringLiteral("Alfabética"), QStringLiteral("Referência"),
                          QStringLiteral("Código")},
                         4, 0);
    ckbAtivos = new QCheckBox(QStringLiteral("Imprimir Somente os produtos ativos"), this);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setChecked(true);
    raiz->addWidget(ckbAtivos);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    habilita(cbxGrupo, false);
    habilita(cbxFabricante, false);
    // idClicked answers user clicks only, so the setChecked calls in grupoRadio and montaFiltro do
    // not come back through here.
    connect(rgFiltro, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { montaFiltro(); }));
    connect(rgSugestao, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { montaFiltro(); }));
    // The two lists share row numbers, so copying the index is enough to show the right code, even
    // when two groups have the same name. Index -1 clears both.
    connect(cbxGrupo, &QComboBox::currentIndexChanged, this, [this](int i) { cbxCodGrupo->setCurrentIndex(i); });
    // This list carries its code as item data instead of in a second combo. With no selection the
    // code field is emptied, which btnImprimirClick later reads as 0.
    connect(cbxFabricante, &QComboBox::currentIndexChanged, this, [this](int i) {
        edtCodFabricante->setText(i >= 0 ? cbxFabricante->itemData(i).toString() : QString());
    });
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    ajudaRelatorio(this, 63);
    // Closing the screen destroys it, so it has to be created with new, and a pointer kept to it
    // is no longer valid after fecha().
    setAttribute(Qt::WA_DeleteOnClose);
}

// Starts the filter over: empties both lists, loads what the checked option needs, then adjusts
// captions and enabled state. Suggestion clicks come here too, so a group or manufacturer picked
// earlier has to be picked again after one.
void TFrmImpDinamicaEst::montaFiltro()
{
    const int opcao = rgFiltro->checkedId();
    rgOrdem->button(0)->setChecked(true);
    cbxGrupo->clear();
    cbxCodGrupo->clear();
    cbxFabricante->clear();
    edtCodFabricante->clear();
    // Fills a list from name and code pairs. codigos may be null, as it is for the manufacturer
    // and supplier list, whose codes are read from the item data.
    auto enche = [](QComboBox* nomes, QComboBox* codigos, const ListasFiltro::Itens& itens) {
        for (const auto& [nome, codigo] : itens) {
            nomes->addItem(nome, codigo);
            if (codigos)
                codigos->addItem(QString::number(codigo));
        }
        // A combo selects its first row by itself when it is filled from empty. Going back to -1
        // keeps that row from passing as the user's choice.
        nomes->setCurrentIndex(-1);
        if (codigos)
            codigos->setCurrentIndex(-1);
    };
    // Separate tests rather than an else chain, because GrupoFabricante fills both lists.
    // Subgroups reuse the group combos and suppliers reuse the manufacturer one, hence the caption
    // changes below.
    if (opcao == PorGrupo || opcao == GrupoFabricante)
        enche(cbxGrupo, cbxCodGrupo, ListasFiltro::grupos(db()));
    if (opcao == PorSubGrupo)
        enche(cbxGrupo, cbxCodGrupo, ListasFiltro::subgrupos(db()));
    if (opcao == PorFabricante || opcao == GrupoFabricante)
        enche(cbxFabricante, nullptr, ListasFiltro::fabricantesPessoaF(db()));
    if (opcao == PorFornecedor)
        enche(cbxFabricante, nullptr, ListasFiltro::fornecedoresPessoaF(db()));
    lblGrupo->setText(opcao == PorSubGrupo ? QStringLiteral("Sub Grupo") : QStringLiteral("Grupo"));
    lblFabricante->setText(opcao == PorFornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("Fabricante"));
    habilita(cbxGrupo, opcao == PorGrupo || opcao == PorSubGrupo || opcao == GrupoFabricante);
    habilita(cbxFabricante, opcao == PorFabricante || opcao == PorFornecedor || opcao == GrupoFabricante);
    // Only the combined filter begins with a group already selected; its manufacturer must still
    // be chosen.
    if (opcao == GrupoFabricante && cbxGrupo->count() > 0)
        cbxGrupo->setCurrentIndex(0);
}

// Checks the choices, runs the query, then builds and previews the report. Each early return
// leaves the screen as it was.
void TFrmImpDinamicaEst::btnImprimirClick()
{
    const int opcao = rgFiltro->checkedId();
    // Zero stands for nothing chosen, here and for pessoa, since toInt() gives 0 for an empty
    // text. The tests below rely on it.
    const int grupo = cbxCodGrupo->currentIndex() >= 0 ? cbxCodGrupo->currentText().toInt() : 0;
    const int pessoa = edtCodFabricante->text().toInt();
    // Returns true in every case so that it can end an && chain: the message appears only when the
    // earlier conditions hold, and the return then follows.
    auto falta = [](const char* texto) {
        zv::mensagens().informa(QString::fromUtf8(texto));
        return true;
    };
    if ((opcao == PorGrupo || opcao == GrupoFabricante) && grupo <= 0 && falta("Selecione um grupo!"))
        return;
    if ((opcao == PorFabricante || opcao == GrupoFabricante) && pessoa <= 0 && falta("Selecione um fabricante!"))
        return;
    if (opcao == PorFornecedor && pessoa <= 0 && falta("Selecione um fornecedor!"))
        return;
    if (opcao == PorSubGrupo && grupo <= 0 && falta("Selecione um sub grupo!"))
        return;
    FiltroDinamica f;
    f.opcao = opcao;
    // With both filters in use, codigo carries the manufacturer and grupo the group: group 12 with
    // manufacturer 340 gives codigo 340 and grupo 12. By group alone, both are 12.
    f.codigo = opcao == PorGrupo || opcao == PorSubGrupo ? grupo : pessoa;
    f.grupo = grupo;
    f.apenasAtivos = ckbAtivos->isChecked();
    f.ordem = rgOrdem->checkedId();
    f.hoje = zv::db::Relogio::agoraEstacao().date();
    f.servidor = zv::db::Relogio::agoraServidor(db()).date();
    const QList<ProdutoDinamica> produtos = dinamicaEstoque(db(), f);
    if (produtos.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhuma informação encontrada!"), QStringLiteral("Informação"));
        return;
    }
    const QString g = cbxGrupo->currentText().toUpper();
    const QString p = cbxFabricante->currentText().toUpper();
    QString titulo;
    switch (opcao) {
    case PorGrupo: titulo = QStringLiteral("Dinâmica do Estoque - Grupo: ") + g; break;
    case PorFabricante: titulo = QStringLiteral("Dinâmica do Estoque - Fabricante: ") + p; break;
    case GrupoFabricante: titulo = QStringLiteral("Dinâmica do Estoque: ") + g + QStringLiteral(" / ") + p; break;
    case PorFornecedor: titulo = QStringLiteral("Dinâmica do Estoque - Fornecedor: ") + p; break;
    case PorSubGrupo: titulo = QStringLiteral("Dinâmica do Estoque - Sub Grupo: ") + g; break;
    default: titulo = QStringLiteral("Dinâmica do Estoque"); break;
    }
    // checkedId() is -1 when no button is checked; the bound turns that into position 0 and keeps
    // the index inside Dias.
    const int dias = Dias[qBound(0, rgSugestao->checkedId(), 4)];
    // The values of each row below are matched to these names by position, so both lists must
    // change together. The layout then finds its fields by name.
    Dados dados({QStringLiteral("cdProduto"), QStringLiteral("dsReferencia"), QStringLiteral("nmProduto"), QStringLiteral("dsUnidade"),
                 QStringLiteral("Estoque"), QStringLiteral("Giro30"), QStringLiteral("Giro60"), QStringLiteral("Giro90"), QStringLiteral("P30"),
                 QStringLiteral("P45"), QStringLiteral("P90"), QStringLiteral("Sugestao"), QStringLiteral("DataCompra"), QStringLiteral("QtdCompra")});
    for (const ProdutoDinamica& x : produtos) {
        const LinhaDinamica l = linhaDinamica(x, dias);
        // The last purchase prints as month and year, March 2024 as 03/24, and a product without a
        // valid purchase date gets a dash.
        dados.acrescenta({x.cdProduto, x.dsReferencia, x.nmProduto, x.dsUnidade, x.nrQtdReal, l.giro30, l.giro60, l.giro90, l.projecao30,
                          l.projecao45, l.projecao90, l.sugestao,
                          x.ultimaCompra.isValid() ? x.ultimaCompra.toString(QStringLiteral("MM/yy")) : QStringLiteral("-"),
                          x.qtdUltimaCompra.toDouble()});
    }
    TFrmMdRel rel(this);
    rel.setObjectName(QStringLiteral("FrmRelDinamicaEst"));
    rel.setWindowTitle(QStringLiteral("Relatório Dinamica do Estoque"));
    Relatorio& r = rel.QRMdRel;
    r.definePapel(Papel::Carta);
    const double w = r.larguraUtil();
    rel.QRLblTitulo->texto = titulo;
    r.defineDados(dados);
    // Two levels of headings: the captions at the top span the column titles placed at 5.5.
    // "Quantidade vendida", from 84 to 121, covers the three Giro columns that run from 85 to 121.
    Banda& cab = r.banda(TipoBanda::CabecalhoColunas, 11);
    cab.texto(84, 0, 37, 5, QStringLiteral("Quantidade vendida")).negrito().centralizado().tamanhoFonte(7);
    cab.texto(122, 0, 37, 5, QStringLiteral("Projeção de venda em")).negrito().centralizado().tamanhoFonte(7);
    cab.texto(159, 0, 14, 5, QStringLiteral("Sugestão")).negrito().centralizado().tamanhoFonte(7);
    cab.texto(174, 0, w - 174, 5, QStringLiteral("Ultima Compra")).negrito().centralizado().tamanhoFonte(7);
    // Numbers: the stock, the quantities sold and bought show at least two decimals and every one
    // they have (stored quantities); the projections and the suggestion, worked out, two.
    enum Numero { Texto, Quantidade, Projecao };
    // One entry sets a column's heading, field, position and width, so heading and value cannot
    // drift apart. The last width takes whatever the paper leaves after 185.
    const struct { const char* titulo; const char* campo; double x, l; Numero numero; } cols[] = {
        {"Cod.", "cdProduto", 0, 10, Texto},        {"Referência", "dsReferencia", 11, 18, Texto}, {"Descricao", "nmProduto", 30, 33, Texto},
        {"Und", "dsUnidade", 64, 8, Texto},         {"Estoque", "Estoque", 72, 12, Quantidade},  {"Giro 30", "Giro30", 85, 12, Quantidade},
        {"Giro 60", "Giro60", 97, 12, Quantidade},  {"Giro 90", "Giro90", 109, 12, Quantidade},  {"30 dias", "P30", 123, 12, Projecao},
        {"45 dias", "P45", 135, 12, Projecao},      {"90 dias", "P90", 147, 12, Projecao},       {"", "Sugestao", 160, 13, Projecao},
        {"Data", "DataCompra", 175, 10, Texto},     {"Quantd", "QtdCompra", 185, w - 185, Quantidade},
    };
    Banda& det = r.banda(TipoBanda::Detalhe, 4.5);
    for (const auto& k : cols) {
        // The suggestion column has an empty title because its heading depends on the chosen
        // period, such as "30 Dias".
        const QString t = k.titulo[0] ? QString::fromUtf8(k.titulo) : QStringLiteral("%1 Dias").arg(dias);
        Elemento& et = cab.texto(k.x, 5.5, k.l, 5, t).negrito().tamanhoFonte(7);
        Elemento& ev = det.campo(k.x, 0, k.l, 4.5, QString::fromLatin1(k.campo)).tamanhoFonte(7);
        // Heading and value are both right-aligned, to keep the title above the digits.
        if (k.numero != Texto) {
            et.aDireita();
            ev.comMascara(k.numero == Quantidade ? zv::casas::mascaraQtd(false, 2) : QStringLiteral("0.00")).aDireita();
        }
        if (QLatin1String(k.campo) == QLatin1String("nmProduto"))
            ev.comQuebra(); // a long name wraps, the line growing to hold it
        if (QLatin1String(k.campo) == QLatin1String("Sugestao"))
            et.chamado(QStringLiteral("QRLblSugestao"));
    }
    cab.linha(0, 10.5, w, 10.5);
    Banda& s = r.banda(TipoBanda::Resumo, 7);
    s.texto(0, 1, 22, 5, QStringLiteral("Listados ->")).negrito();
    // Counts the printed products; no quantity is summed.
    s.total(22, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto"));
    rel.Preview();
}

#include "moc_FrmDinamicaEst.cpp"
