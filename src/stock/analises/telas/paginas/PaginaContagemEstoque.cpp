// The page "Relatório para &Contagem de Estoque" of the product-printing screen.
#include "stock/analises/telas/paginas/PaginaContagemEstoque.h"
#include "stock/analises/telas/paginas/TelaArqText.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

namespace {

// Caption of row 0 of lstItens, the row that ticks or clears the others. It has no entry in
// m_itens, so list row i stands for m_itens[i - 1].
const QString MarcaTodos = QStringLiteral(" Marca/Desm. Todos");

} // namespace

// Lays the page out in three columns: the choices, the list of items and the tick boxes. Controls
// are stored in the screen's fields, which is how the other methods reach them. The page's own
// handlers are connected in liga(), so they do not run for the starting values set here, and
// lstItens stays empty until BtnMontaListaClick() fills it.
void PaginaContagemEstoque::monta()
{
    auto* l2 = new QGridLayout(this);
    // The order of the captions is part of the logic: filtroContagem() casts the chosen index
    // straight to FiltroContagem::Agrupar, and likewise for rgOrdem and rgStatus. Moving or
    // inserting a caption without changing the enum would make the page query by another grouping.
    tela.rgAgrupar = new TGrupoOpcoes(QStringLiteral("rgAgrupar"), QStringLiteral("Agrupar por:"),
                                      {QStringLiteral("Grupo"), QStringLiteral("Fabricante"), QStringLiteral("Todos os produtos"),
                                       QStringLiteral("Prateleira"), QStringLiteral("Fabricante/SubGrupo"), QStringLiteral("Subgrupo de Produtos"),
                                       QStringLiteral("Fornecedor")},
                                      this, Qt::Vertical);
    tela.rgAgrupar->setItemIndex(0);
    tela.rgOrdem = new TGrupoOpcoes(QStringLiteral("rgOrdem"), QStringLiteral("Ordenar por:"),
                                    {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Referência")}, this, Qt::Vertical);
    tela.rgOrdem->setItemIndex(0);
    tela.rgStatus = new TGrupoOpcoes(QStringLiteral("rgStatus"), QStringLiteral("Status Produto :"),
                                     {QStringLiteral("Todos"), QStringLiteral("Ativo"), QStringLiteral("Inativo")}, this, Qt::Vertical);
    tela.rgStatus->setItemIndex(0);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(tela.rgAgrupar);
    opcoes->addWidget(tela.rgOrdem);
    opcoes->addWidget(tela.rgStatus);
    opcoes->addWidget(new QLabel(QStringLiteral("Tipo do item"), this));
    tela.cbxTipoItemContagem = new QComboBox(this);
    tela.cbxTipoItemContagem->setObjectName(QStringLiteral("cbxTipoItemContagem"));
    tela.cbxTipoItemContagem->addItems(tiposItem());
    opcoes->addWidget(tela.cbxTipoItemContagem);
    opcoes->addWidget(new QLabel(QStringLiteral("Sub Grupo"), this));
    tela.cbxSubGrupo = new QComboBox(this);
    tela.cbxSubGrupo->setObjectName(QStringLiteral("cbxSubGrupo"));
    opcoes->addWidget(tela.cbxSubGrupo);
    opcoes->addStretch();
    l2->addLayout(opcoes, 0, 0);
    tela.lstItens = new ListaMarcavel(this);
    tela.lstItens->setObjectName(QStringLiteral("lstItens"));
    tela.lstItens->setMinimumWidth(300);
    l2->addWidget(tela.lstItens, 0, 1);
    auto* m2 = new QVBoxLayout;
    tela.ckbPrecoVenda = marca(this, m2, "ckbPrecoVenda", QStringLiteral("Imprimir Preço de venda"), true);
    tela.ckbEstoque = marca(this, m2, "ckbEstoque", QStringLiteral("Imprimir Estoque"), false);
    tela.ckbCodBarras = marca(this, m2, "ckbCodBarras", QStringLiteral("Imprimir Codigo Barras"), true);
    tela.ckbRefInterna = marca(this, m2, "ckbRefInterna", QStringLiteral("Imprimir Ref. Interna"), false);
    tela.ckbNomeFabricante = marca(this, m2, "ckbNomeFabricante", QStringLiteral("Imprimir Nome do Fabricantes"), true);
    tela.ckbLotes = marca(this, m2, "ckbLotes", QStringLiteral("Exibir lotes"), true);
    tela.ckbTabelaPreco = marca(this, m2, "ckbTabelaPreco", QStringLiteral("Imprimir tabela de preço"), false);
    tela.ckbMargens = marca(this, m2, "ckbMargens", QStringLiteral("Imprimir margens"), false);
    tela.ckbCusto = marca(this, m2, "ckbCusto", QStringLiteral("Imprimir custo"), false);
    // These three start disabled because the starting grouping is not by maker and no toggled
    // signal has run yet to set them. The state must agree with what the handlers in liga() would
    // give.
    tela.ckbTabelaPreco->setEnabled(false);
    tela.ckbMargens->setEnabled(false);
    tela.ckbCusto->setEnabled(false);
    auto* rotuloAumento = new QLabel(QStringLiteral("Aumento (%)"), this);
    m2->addWidget(rotuloAumento);
    tela.edtAumento = new QLineEdit(QStringLiteral("0,00"), this);
    rotuloAumento->setBuddy(tela.edtAumento);
    tela.edtAumento->setObjectName(QStringLiteral("edtAumento"));
    tela.edtAumento->setMaximumWidth(90);
    // A percentage put on the products' prices.
    ligaNumeroAColuna(tela.edtAumento, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("nrMargem"));
    m2->addWidget(tela.edtAumento);
    m2->addStretch();
    l2->addLayout(m2, 0, 2);
}

// Wires the rules between the controls. Clicks on the grouping, order and status rebuild the item
// list; the item type and sub group boxes are not connected here, so a change in them counts from
// the next time the filter is read.
void PaginaContagemEstoque::liga()
{
    // The two boxes behave as a pair with exactly one ticked after a click. The signal is clicked,
    // which setChecked() does not emit, so changing the partner does not call its handler back.
    connect(tela.ckbCodBarras, &QCheckBox::clicked, this, [this](bool b) { tela.ckbRefInterna->setChecked(!b); });
    connect(tela.ckbRefInterna, &QCheckBox::clicked, this, [this](bool b) { tela.ckbCodBarras->setChecked(!b); });
    // Listens to toggled and not clicked because the grouping handler below also unticks this box
    // by code, and the other boxes must follow then too. The price table has fixed columns, so the
    // four column choices are disabled while it is on; they keep their ticks.
    connect(tela.ckbTabelaPreco, &QCheckBox::toggled, this, [this](bool b) {
        tela.ckbMargens->setEnabled(b);
        tela.ckbCusto->setEnabled(b);
        for (QCheckBox* c : {tela.ckbPrecoVenda, tela.ckbNomeFabricante, tela.ckbCodBarras, tela.ckbRefInterna})
            c->setEnabled(!b);
    });
    // Writes the number read from the field back into it, so that what is shown after editing is
    // the value the price table will use.
    connect(tela.edtAumento, &QLineEdit::editingFinished, this,
            zv::guardado(this, [this] { mostraNumero(tela.edtAumento, numeroDoCampo(tela.edtAumento)); }));
    // Only a change in row 0 is passed on to the other rows. Ticking or clearing a single item
    // leaves row 0 as it was, so row 0 does not tell whether the whole list is ticked.
    connect(tela.lstItens, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (tela.lstItens->row(it) != 0)
            return;
        const bool marcado = it->checkState() == Qt::Checked;
        // Without the blocker each row set in the loop would emit itemChanged and enter this
        // handler again.
        const QSignalBlocker b(tela.lstItens);
        for (int i = 1; i < tela.lstItens->count(); ++i)
            tela.lstItens->defineMarcado(i, marcado);
    });
    const auto remonta = zv::guardado(&tela, [this] { BtnMontaListaClick(); });
    // The price table is offered only when grouping by maker. The box is unticked before it is
    // disabled, since a disabled box keeps its tick and imprime() looks only at the tick; the
    // unticking also runs the toggled handler, which gives the column choices back.
    connect(tela.rgAgrupar, &TGrupoOpcoes::clicado, this, zv::guardado(&tela, [this] {
                const bool fabricante = tela.rgAgrupar->ItemIndex() == FiltroContagem::Fabricante;
                if (!fabricante)
                    tela.ckbTabelaPreco->setChecked(false);
                tela.ckbTabelaPreco->setEnabled(fabricante);
                BtnMontaListaClick();
            }));
    connect(tela.rgOrdem, &TGrupoOpcoes::clicado, this, remonta);
    connect(tela.rgStatus, &TGrupoOpcoes::clicado, this, remonta);
}

// Reads the controls anew on each call, so the list and the report may see different choices if a
// box was changed between them. A group with no choice has index -1, which std::max turns into the
// first option.
FiltroContagem PaginaContagemEstoque::filtroContagem() const
{
    FiltroContagem f;
    f.agrupar = FiltroContagem::Agrupar(std::max(0, tela.rgAgrupar->ItemIndex()));
    f.ordem = FiltroContagem::Ordem(std::max(0, tela.rgOrdem->ItemIndex()));
    f.status = FiltroContagem::Status(std::max(0, tela.rgStatus->ItemIndex()));
    f.tipoItem = tipoItem(tela.cbxTipoItemContagem);
    bool ok = false;
    // Takes what follows the first "|": "Parafusos | 12" gives 12. The blank entry and an empty
    // box give no number, and cdSubGrupo becomes -1.
    const int sub = tela.cbxSubGrupo->currentText().section(QLatin1Char('|'), 1).trimmed().toInt(&ok);
    f.cdSubGrupo = ok ? sub : -1;
    return f;
}

// Rebuilds the sub group box and the item list from the current choices. m_itens and the rows of
// lstItens must be filled together and in the same order, because imprime() finds an item's value
// by its row number. Ticks set by the user in the old rows are lost.
void PaginaContagemEstoque::BtnMontaListaClick()
{
    // Read before the sub group box is cleared, so that the sub group chosen still reaches
    // itensContagem().
    const FiltroContagem f = filtroContagem();
    tela.cbxSubGrupo->clear();
    if (f.agrupar == FiltroContagem::FabricanteSubGrupo) {
        // The blank first entry is the one selected after filling, so a freshly filled box sets no
        // sub group.
        tela.cbxSubGrupo->addItem(QString());
        tela.cbxSubGrupo->addItems(subGruposContagem(TTelaMdi::db()));
    }
    m_itens = itensContagem(TTelaMdi::db(), f);
    // Held to the end of the method, so clearing and filling the list does not set off the handler
    // of row 0.
    const QSignalBlocker b(tela.lstItens);
    tela.lstItens->clear();
    tela.lstItens->adicionaItem(MarcaTodos);
    for (const ItemContagem& i : m_itens)
        tela.lstItens->adicionaItem(i.texto);
    tela.lstItens->setSortingEnabled(false);
}

// Entry point of printing: turns the ticked rows into lists of values kept in the screen, then
// picks one of three reports. The lists are emptied first so that a second printing does not add
// to the first. The reports below read these lists and must not be called before they are filled.
void PaginaContagemEstoque::imprime()
{
    tela.List_Cod_Grupo.clear();
    tela.List_Fabricante.clear();
    const FiltroContagem f = filtroContagem();
    // Starts at 1 to pass over the row that marks everything, and the second test keeps i - 1
    // inside m_itens. With rows 1 and 3 ticked, m_itens[0] and m_itens[2] are taken.
    for (int i = 1; i < tela.lstItens->count() && i - 1 < m_itens.size(); ++i)
        if (tela.lstItens->marcado(i)) {
            tela.List_Cod_Grupo << m_itens[i - 1].valor;
            // In these three groupings the item's value also goes to List_Fabricante, the list
            // that the two price table reports loop over.
            if (f.agrupar == FiltroContagem::Fabricante || f.agrupar == FiltroContagem::FabricanteSubGrupo
                || f.agrupar == FiltroContagem::Fornecedor)
                tela.List_Fabricante << m_itens[i - 1].valor;
        }
    // The price table takes over the whole printing. With ckbMargens or ckbCusto ticked it becomes
    // the margins report; with neither it is the plain table.
    if (tela.ckbTabelaPreco->isChecked()) {
        if (tela.ckbMargens->isChecked() || tela.ckbCusto->isChecked())
            imprimeTabelaMargens();
        else
            imprimeTabelaPreco();
        return;
    }
    imprimeContagem();
}

// Prints the count sheet: one query for all the chosen items, columns placed from left to right
// according to the tick boxes, and a blank bracket on each line to write the counted quantity in.
// Stops with a message before any query when nothing is ticked.
void PaginaContagemEstoque::imprimeContagem()
{
    if (tela.List_Cod_Grupo.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não existem grupos, fabricantes ou produtos selecionados!"));
        return;
    }
    const FiltroContagem f = filtroContagem();
    auto q = consultaContagem(TTelaMdi::db(), f, tela.List_Cod_Grupo).cria(TTelaMdi::db());
    q->executa();
    Dados dados = Dados::deConsulta(*q);
    tela.Grupos_Selecionados = tela.List_Cod_Grupo.join(QLatin1Char(','));
    const bool estoque = tela.ckbEstoque->isChecked();
    // The quantity total is added up here from the loaded rows and printed as ready text in the
    // closing band, while the number of products is counted by the report itself.
    TotalContagem total;
    for (int i = 0; i < dados.quantidade(); ++i)
        total.soma(dados.valor(i, QStringLiteral("nrQtdReal")).toDouble());
    // Lots are printed only when the login's line of business is "H", compared without regard to
    // spaces or case; the tick box alone is not enough.
    const bool lotes = EstadoLogin().ramoAtividade.trimmed().toUpper() == QLatin1String("H") && tela.ckbLotes->isChecked();

    TFrmMdRel rel(&tela);
    rel.QRLblTitulo->texto = tituloContagem(f.agrupar, tela.cbxSubGrupo->currentText());
    rel.QRMdRel.defineDados(dados);
    const double l = rel.QRMdRel.larguraUtil();
    const bool todos = f.agrupar == FiltroContagem::TodosProdutos;
    const bool refInterna = tela.ckbRefInterna->isChecked();
    const QString grupo = colunaGrupoContagem(f.agrupar);
    // A grouping with no group column gives an empty name, and the sheet then runs without group
    // headers.
    if (!grupo.isEmpty())
        rel.QRMdRel.grupo(grupo).cabecalho(7).campo(0, 1, 120, 5, grupo).negrito();
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 6);
    double x = 0;
    // Adds a column to the heading and detail bands at the same place, then moves x past it with a
    // gap of 1. The order of the calls is thus the order on paper, and a column left out closes
    // up. With the price and name boxes ticked and no stock, the columns end at x = 166: 12, 22,
    // 18, 37, 19, 22, 8, 9 and 10 plus nine gaps.
    const auto coluna = [&](const QString& titulo, const QString& campo, double w, const QString& mascara = {}) {
        cab.texto(x, 0, w, 5, titulo).negrito().tamanhoFonte(7);
        Elemento& e = det.campo(x, 0, w, 5, campo);
        if (!mascara.isEmpty())
            e.comMascara(mascara).aDireita();
        // Names, packaging and shelf wrap inside their column, the line growing to hold them whole.
        if (QStringList{QStringLiteral("nmProduto"), QStringLiteral("nmPessoa"), QStringLiteral("nmGrupo"), QStringLiteral("dsEmbalagem"),
                        QStringLiteral("dsPrateleira")}
                .contains(campo))
            e.comQuebra();
        x += w + 1;
    };
    coluna(QStringLiteral("Código"), QStringLiteral("cdProduto"), 12);
    // The internal reference has a different place in each layout. When listing all products it
    // replaces the bar code in this column; in the other groupings the bar code stays and the
    // internal reference takes the "Referência" column below.
    if (todos)
        coluna(refInterna ? QStringLiteral("Ref. Interna") : QStringLiteral("Cód. Barras"),
               refInterna ? QStringLiteral("cdCodigoDic") : QStringLiteral("cdFabricante"), 22);
    else
        coluna(QStringLiteral("Codigo Barras"), QStringLiteral("cdFabricante"), 22);
    coluna(QStringLiteral("Referência"), !todos && refInterna ? QStringLiteral("cdCodigoDic") : QStringLiteral("dsReferencia"), 18);
    // The price as wide as a price in the millions ("1.234.567,89"), the description narrower for it.
    coluna(QStringLiteral("Descrição"), QStringLiteral("nmProduto"), tela.ckbPrecoVenda->isChecked() ? 37 : 42);
    if (tela.ckbPrecoVenda->isChecked())
        coluna(QStringLiteral("Preço"), QStringLiteral("Preco"), 19, QStringLiteral("#,##0.00"));
    if (tela.ckbNomeFabricante->isChecked()) {
        // In these groupings the extra column shows the product's group instead of the maker's
        // name.
        const bool porPessoa = f.agrupar == FiltroContagem::Fabricante || f.agrupar == FiltroContagem::FabricanteSubGrupo
                               || f.agrupar == FiltroContagem::Fornecedor;
        coluna(porPessoa ? QStringLiteral("Grupo") : QStringLiteral("Fabricante"), porPessoa ? QStringLiteral("nmGrupo") : QStringLiteral("nmPessoa"), 22);
    }
    coluna(QStringLiteral("Und"), QStringLiteral("dsUnidade"), 8);
    coluna(QStringLiteral("Embal."), QStringLiteral("dsEmbalagem"), 9);
    coluna(QStringLiteral("Prat."), QStringLiteral("dsPrateleira"), 10);
    if (estoque)
        coluna(QStringLiteral("Quantd"), QStringLiteral("nrQtdReal"), 13, zv::casas::mascaraQtd(false));
    // The counting column takes the width that is left, but never less than 18. It must come after
    // the last call of coluna(), when x has its final value.
    cab.texto(x, 0, std::max(18.0, l - x), 5, QStringLiteral("Contagem")).negrito();
    det.texto(x, 0, std::max(18.0, l - x), 5, QStringLiteral("[           ]")).aDireita();
    if (lotes) {
        const QSqlDatabase banco = TTelaMdi::db();
        const bool positivos = tela.ckbMargens->isChecked();
        // The lots go under the line's columns, one per text line. The function looks up the lots
        // of the row it is given, so the sheet needs one more query for each product it is run on.
        // It captures the connection and the flag by value and does not depend on the local
        // variables.
        det.calculado(12, 5, l - 12, 5, [banco, positivos](const Registro& r) {
               auto lq = consultaLotesContagem(r.valor(QStringLiteral("cdProduto")).toInt(), positivos).cria(banco);
               lq->executa();
               QStringList ls;
               while (lq->proxima())
                   ls << QStringLiteral("N° Lote: %1   Validade: %2   Qtd Lote: %3")
                             .arg(lq->valor(0).toString(), zv::db::momentoDe(lq->valor(1)).date().toString(QStringLiteral("dd/MM/yyyy")),
                                  zv::formataNumero(lq->valor(2).toDouble(), 2));
               return QVariant(ls.join(QLatin1Char('\n')));
           }).comQuebra();
    }
    Banda& fim = rel.QRMdRel.banda(TipoBanda::Resumo, 7);
    fim.texto(0, 1, 25, 5, QStringLiteral("Listados ->")).negrito();
    fim.total(26, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto"));
    if (estoque) {
        fim.texto(l - 70, 1, 40, 5, QStringLiteral("Quantd Total -->")).negrito();
        fim.texto(l - 30, 1, 30, 5, total.texto()).aDireita().chamado(QStringLiteral("QRLblTotal"));
    }
    rel.Preview();
}

// Makes a separate report for each ticked maker, with its own query, title and preview. The
// increase is read once, before the loop, so the same percentage goes into every maker's query.
void PaginaContagemEstoque::imprimeTabelaPreco()
{
    const double aumento = numeroDoCampo(tela.edtAumento);
    for (const QString& fabricante : tela.List_Fabricante) {
        auto q = consultaTabelaPreco(fabricante.toInt(), aumento, filtroContagem().ordem).cria(TTelaMdi::db());
        q->executa();
        TFrmMdRel rel(&tela);
        rel.setWindowTitle(QStringLiteral("Relatório de Produto"));
        rel.QRLblTitulo->texto = QStringLiteral("Tabela de Preço Fabricante: ") + fabricante;
        rel.QRMdRel.defineDados(Dados::deConsulta(*q));
        rel.QRMdRel.grupo(QStringLiteral("SubGrupo")).cabecalho(7).campo(0, 1, 120, 5, QStringLiteral("SubGrupo")).negrito();
        Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
        Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
        const bool estoque = tela.ckbEstoque->isChecked();
        struct C {
            const char* titulo;
            const char* campo;
            double x, w;
            QString mascara; // right-aligned when set
        };
        // Positions are fixed here, each x being the previous x plus its width plus 1: 13 + 60 + 1
        // = 74. A change of width must be carried on to the columns after it. The last column is
        // the stock or the group; only the stock has a mask, so only it is right-aligned, while
        // the group wraps.
        const C cs[] = {{"Código", "codigo", 0, 12, {}},       {"Descrição", "Descricao", 13, 60, {}},
                        {"Und", "Und", 74, 8, {}},             {"Embalagem", "Complem", 83, 18, {}},
                        {"Referência", "Referencia", 102, 22, {}}, {"Atacado", "Atacado", 125, 18, "#,##0.00"},
                        {"Varejo", "Varejo", 144, 18, "#,##0.00"},
                        {estoque ? "Estoque" : "Grupo", estoque ? "Estoque" : "Grupo", 163, 30, estoque ? zv::casas::mascaraQtd() : QString()}};
        for (const C& c : cs) {
            Elemento& t = cab.texto(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
            Elemento& v = det.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
            if (!c.mascara.isEmpty()) {
                t.aDireita();
                v.comMascara(c.mascara).aDireita();
            } else if (c.x > 0) {
                v.comQuebra(); // a long name, packaging or group wraps, the line growing to hold it
            }
        }
        rel.Preview();
    }
}

// Like the price table, makes one report per ticked maker, but its query takes no increase, order
// or status. ckbCusto decides the columns: when it is ticked the cost layout is printed even if
// ckbMargens is ticked too.
void PaginaContagemEstoque::imprimeTabelaMargens()
{
    const bool custo = tela.ckbCusto->isChecked();
    for (const QString& fabricante : tela.List_Fabricante) {
        auto q = consultaTabelaMargens(fabricante.toInt()).cria(TTelaMdi::db());
        q->executa();
        TFrmMdRel rel(&tela);
        rel.QRLblTitulo->texto = QStringLiteral("Tabela de margens Fabricante: ") + fabricante;
        rel.QRMdRel.defineDados(Dados::deConsulta(*q));
        Grupo& g = rel.QRMdRel.grupo(QStringLiteral("nmSubGrupo"));
        g.cabecalho(7).campo(0, 1, 120, 5, QStringLiteral("nmSubGrupo")).negrito();
        // The footer belongs to the group, so the products are counted for each sub group and not
        // once for the report.
        Banda& rod = g.rodape(7);
        rod.texto(0, 1, 25, 5, QStringLiteral("Listados ->")).negrito();
        rod.total(26, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto"));
        Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
        Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
        struct C {
            QString titulo;
            const char* campo;
            double x, w;
            bool numero;
        };
        // The titles and fields up to "Compra" are common to both layouts, except that the
        // purchase column reads a different field in each. numero marks the columns that are
        // right-aligned with two decimals.
        QList<C> cs = {{QStringLiteral("Cod"), "cdProduto", 0, 12, false},         {QStringLiteral("Descrição"), "nmProduto", 13, 55, false},
                       {QStringLiteral("UND"), "dsUnidade", 69, 8, false},          {QStringLiteral("Referencia"), "dsReferencia", 78, 20, false},
                       {QStringLiteral("Compra"), custo ? "Compra" : "vlcompra", 99, 16, true}};
        // Both layouts continue at x = 116. The cost layout ends at 145 and the margins one at
        // 175, so the group column, fixed at 176, keeps its place and leaves a blank stretch in
        // the cost layout.
        if (custo)
            cs += {{QStringLiteral("IPI"), "nrIpi", 116, 12, true}, {QStringLiteral("Custo"), "vlcompra", 129, 16, true}};
        else
            cs += {{QStringLiteral("MV"), "nrMargem", 116, 12, true},         {QStringLiteral("Varejo"), "vlPreco", 129, 16, true},
                   {QStringLiteral("MA"), "nrMargemAtacado", 146, 12, true}, {QStringLiteral("Atacado"), "vlAtacado", 159, 16, true}};
        cs += {{QStringLiteral("Grupo"), "nmGrupo", 176, 20, false}};
        for (const C& c : cs) {
            Elemento& t = cab.texto(c.x, 0, c.w, 5, c.titulo).negrito();
            Elemento& v = det.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
            if (c.numero) {
                t.aDireita();
                v.comMascara(QStringLiteral("#,##0.00")).aDireita();
            } else if (c.x > 0) {
                v.comQuebra(); // a long name or group wraps, the line growing to hold it
            }
        }
        rel.Preview();
    }
}
