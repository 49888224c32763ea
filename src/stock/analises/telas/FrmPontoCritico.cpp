/*
 * Selects products to buy by group, maker or supplier and by stock below the maximum or minimum,
 * then prints the analysis or exports it. The filter option decides which lists are loaded and
 * enabled. The codes beside the names, not the names themselves, feed filtro(), and executa()
 * checks that filter before it runs the query. Export and print share the query and part ways
 * after it, with the report laid out by hand on two lines for each product.
 */
#include "stock/analises/telas/FrmPontoCritico.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

TFrmRelPontoCritico::TFrmRelPontoCritico(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelPontoCritico"));
    setWindowTitle(QStringLiteral("Análise para Compra de Produtos"));
    auto* raiz = new QVBoxLayout(this);
    rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QStringLiteral("Filtro"),
                                {QStringLiteral("&Nenhum"), QStringLiteral("Por &Grupo"), QStringLiteral("Por &Fabricante"),
                                 QStringLiteral("Grupo e Fabricante"), QStringLiteral("F&ornecedor")},
                                this, Qt::Horizontal, 2);
    rgFiltro->setItemIndex(0);
    raiz->addWidget(rgFiltro);
    auto* g = new QGridLayout;
    cbxGrupo = new QComboBox(this);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    cbxGrupo->setMinimumWidth(280);
    cbxCodGrupo = new QComboBox(this);
    cbxCodGrupo->setObjectName(QStringLiteral("cbxCodGrupo"));
    lblFabricante = new QLabel(QStringLiteral("Fabricante"), this);
    lblFabricante->setObjectName(QStringLiteral("lblFabricante"));
    cbxFabricante = new QComboBox(this);
    cbxFabricante->setObjectName(QStringLiteral("cbxFabricante"));
    edtCodFabricante = new QLineEdit(this);
    edtCodFabricante->setObjectName(QStringLiteral("edtCodFabricante"));
    // Read-only because the code follows the entry picked in cbxFabricante, and filtro() takes the
    // person's code from this text.
    edtCodFabricante->setReadOnly(true);
    edtCodFabricante->setMaximumWidth(90);
    g->addWidget(new QLabel(QStringLiteral("Grupo"), this), 0, 0);
    g->addWidget(cbxGrupo, 1, 0);
    g->addWidget(cbxCodGrupo, 1, 1);
    g->addWidget(lblFabricante, 2, 0);
    g->addWidget(cbxFabricante, 3, 0);
    g->addWidget(edtCodFabricante, 3, 1);
    raiz->addLayout(g);
    ckbMaximo = new QCheckBox(QStringLiteral("Produtos com estoque < quantidade máxima"), this);
    ckbMaximo->setObjectName(QStringLiteral("ckbMaximo"));
    ckbMaximo->setChecked(true);
    ckbMinimo = new QCheckBox(QStringLiteral("Produtos com estoque < quantidade mínima"), this);
    ckbMinimo->setObjectName(QStringLiteral("ckbMinimo"));
    raiz->addWidget(ckbMaximo);
    raiz->addWidget(ckbMinimo);
    rgOrdem = new TGrupoOpcoes(QStringLiteral("rgOrdem"), QStringLiteral("Ordenar Por:"),
                               {QStringLiteral("R&eferencia"), QStringLiteral("&Descrição"), QStringLiteral("Re&posição")}, this);
    rgOrdem->setItemIndex(0);
    rgAgrupamento = new TGrupoOpcoes(QStringLiteral("rgAgrupamento"), QStringLiteral("Agrupamento"),
                                     {QStringLiteral("Não Agrupar"), QStringLiteral("Fornecedor"), QStringLiteral("Fabricante")}, this);
    rgAgrupamento->setItemIndex(0);
    raiz->addWidget(rgOrdem);
    raiz->addWidget(rgAgrupamento);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnExportar = BotaoTela(this, "BtnExportar", QStringLiteral("E&xportar"));
    BtnExportar->setToolTip(QStringLiteral("Exporta os dados do relatório para uma planilha do Excel"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnExportar, BtnSair}));
    // Matches the starting option, "Nenhum", which needs none of these lists; rgFiltroClick
    // enables them when the option changes.
    for (QComboBox* c : {cbxGrupo, cbxCodGrupo, cbxFabricante})
        habilita(c, false);
    edtCodFabricante->setEnabled(false);
    // Takes no keyboard focus, since its row is meant to follow the one chosen in cbxGrupo.
    cbxCodGrupo->setFocusPolicy(Qt::NoFocus);
    connect(rgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { rgFiltroClick(); }));
    // The same index works in both lists because rgFiltroClick fills them from the same rows in
    // the same order. Sorting or filtering one of them alone would pair a name with another
    // group's code.
    connect(cbxGrupo, &QComboBox::activated, this, [this](int i) { cbxCodGrupo->setCurrentIndex(i); });
    // The code of the entry picked, held by the entry itself: of two makers of one name, the one
    // picked is the one analysed.
    connect(cbxFabricante, &QComboBox::currentIndexChanged, this, [this](int i) {
        // With no entry selected the index is -1 and itemData gives an invalid value, which
        // empties the code field.
        const QVariant codigo = cbxFabricante->itemData(i);
        edtCodFabricante->setText(codigo.isValid() ? codigo.toString() : QString());
    });
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); });
    connect(BtnExportar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnExportarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// Enables or disables a list and changes its background to match. The two colours come from the
// form's palette and not from the list's own, so repeated calls do not build on a colour set
// earlier.
void TFrmRelPontoCritico::habilita(QComboBox* lista, bool sim)
{
    lista->setEnabled(sim);
    QPalette p = lista->palette();
    p.setColor(QPalette::Base, sim ? palette().color(QPalette::Window) : palette().color(QPalette::ToolTipBase));
    lista->setPalette(p);
}

// Reloads the lists for the chosen option: 0 none, 1 group, 2 maker, 3 group and maker, 4
// supplier. These numbers are positions in the caption list of the constructor, so a new or moved
// caption changes their meaning here. The lists are filled afresh on each click, and an earlier
// choice is dropped.
void TFrmRelPontoCritico::rgFiltroClick()
{
    const int f = rgFiltro->ItemIndex();
    if (f == 2 || f == 3 || f == 4) {
        QString sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                                     "WHERE P.Ser = 'F'");
        // The supplier option lists every person the base query returns; the two maker options
        // keep just those flagged 'S'.
        if (f != 4)
            sql += QStringLiteral(" AND F.dsFlag = 'S'");
        zv::db::Consulta q(db(), sql + QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
        q.executa();
        // Adding the first item to an empty combo box selects it, which would put that person's
        // code in the code field. Signals stay blocked until the index is back at -1, and because
        // that change is silent too, the code field is cleared by hand afterwards.
        cbxFabricante->blockSignals(true);
        cbxFabricante->clear();
        while (q.proxima())
            cbxFabricante->addItem(q.valor(0).toString(), q.valor(1).toInt());
        cbxFabricante->setCurrentIndex(-1);
        cbxFabricante->blockSignals(false);
        edtCodFabricante->clear();
    }
    zv::db::Consulta grupos(db(), QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"));
    grupos.executa();
    cbxGrupo->clear();
    cbxCodGrupo->clear();
    // Name and code go into the two lists row by row, which keeps their indexes equal.
    while (grupos.proxima()) {
        cbxGrupo->addItem(grupos.valor(0).toString());
        cbxCodGrupo->addItem(grupos.valor(1).toString());
    }
    const bool grupo = f == 1 || f == 3;
    const bool pessoa = f == 2 || f == 3 || f == 4;
    habilita(cbxGrupo, grupo);
    habilita(cbxCodGrupo, grupo);
    habilita(cbxFabricante, pessoa);
    edtCodFabricante->setEnabled(pessoa);
    // Both group lists start at their first entry; without a group filter they are cleared.
    cbxGrupo->setCurrentIndex(grupo ? 0 : -1);
    // Set here as well because setCurrentIndex does not emit activated, the signal that otherwise
    // moves the code list along with the names.
    cbxCodGrupo->setCurrentIndex(grupo ? 0 : -1);
    if (!pessoa) {
        cbxFabricante->setCurrentIndex(-1);
        edtCodFabricante->clear();
    }
    if (f == 2)
        lblFabricante->setText(QStringLiteral("Fabricante"));
    else if (f == 4)
        lblFabricante->setText(QStringLiteral("Fornecedor"));
}

// Turns the state of the screen into the filter that executa() checks and queries with. It changes
// nothing on the form.
FiltroAnaliseCompra TFrmRelPontoCritico::filtro() const
{
    FiltroAnaliseCompra f;
    // The position of the option is cast straight to the enum, so captions and enum values must
    // keep the same order. A negative index counts as the first option; the order and grouping
    // below follow the same rule.
    f.filtro = FiltroAnaliseCompra::Filtro(std::max(0, rgFiltro->ItemIndex()));
    bool ok = false;
    const int grupo = cbxCodGrupo->currentText().toInt(&ok);
    // An empty code field fails the conversion and becomes -1, which stands for no choice; the
    // person's code below is treated alike.
    f.cdGrupo = ok ? grupo : -1;
    const int pessoa = edtCodFabricante->text().toInt(&ok);
    f.cdPessoa = ok ? pessoa : -1;
    f.abaixoMaximo = ckbMaximo->isChecked();
    f.abaixoMinimo = ckbMinimo->isChecked();
    f.ordem = FiltroAnaliseCompra::Ordem(std::max(0, rgOrdem->ItemIndex()));
    f.agrupamento = FiltroAnaliseCompra::Agrupamento(std::max(0, rgAgrupamento->ItemIndex()));
    return f;
}

// Runs the analysis for both outputs, with exportar choosing the spreadsheet over the preview. A
// filter that is refused ends here with its message, before the database is queried.
void TFrmRelPontoCritico::executa(bool exportar)
{
    const FiltroAnaliseCompra f = filtro();
    const QString recusa = confereFiltroAnaliseCompra(f);
    if (!recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        return;
    }
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    auto q = consultaAnaliseCompra(f, hoje).cria(db());
    q->executa();
    // The spreadsheet is written from the query itself, so the columns, titles and groups laid out
    // below affect only the printed report.
    if (exportar) {
        TNEGLoja::ExportarQueryParaExcel(*q, true, QStringLiteral("Análise para Compra de Produtos"), false, QString());
        return;
    }
    TRelPaisagem rel(this, QStringLiteral("Relatório para análise de compra"));
    rel.QRMdRel.defineDados(Dados::deConsulta(*q));
    const double l = rel.larguraUtil;
    QString titulo;
    const QString grupo = cbxGrupo->currentText().toUpper();
    const QString pessoa = cbxFabricante->currentText().toUpper();
    // Names the chosen group or person at the top of the sheet; with no filter the title stays
    // empty.
    switch (f.filtro) {
    case FiltroAnaliseCompra::PorGrupo: titulo = QStringLiteral("Filtro por grupo: ") + grupo; break;
    case FiltroAnaliseCompra::PorFabricante: titulo = QStringLiteral("Filtro por fabricante: ") + pessoa; break;
    case FiltroAnaliseCompra::GrupoEFabricante: titulo = QStringLiteral("Filtro por Grupo/Fabricante:") + grupo + QStringLiteral(" / ") + pessoa; break;
    case FiltroAnaliseCompra::PorFornecedor: titulo = QStringLiteral("Filtro por fornecedor: ") + pessoa; break;
    case FiltroAnaliseCompra::Nenhum: break;
    }
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 23);
    cab.texto(0, 0, l, 5, titulo).negrito().chamado(QStringLiteral("QRLblFiltro"));
    cab.texto(0, 6, 20, 5, QStringLiteral("Código")).negrito();
    // A reference of 20 wide letters and a name of 40 fit their columns whole.
    cab.texto(21, 6, 48, 5, QStringLiteral("Referência")).negrito();
    cab.texto(70, 6, 100, 5, QStringLiteral("Descrição")).negrito();
    // Each product takes two lines in a band 11 high: code, reference and description at 0, and
    // the figures from the table below at 5.
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 11);
    det.campo(0, 0, 20, 5, QStringLiteral("CÓDIGO"));
    det.campo(21, 0, 48, 5, QStringLiteral("REFERÊNCIA"));
    det.campo(70, 0, 120, 5, QStringLiteral("DESCRIÇÃO"));
    const QStringList meses = mesesAnaliseCompra(zv::db::Relogio::agoraEstacao().date());
    const QString qtd = zv::casas::mascaraQtd(false);
    struct C {
        QString sobre, titulo;
        const char* campo;
        double x, w;
        QString mascara;
    };
    // Each entry holds an upper title, a lower title, the query column, the left edge, the width
    // and the mask. Neighbours are 1 apart: the stock runs from 0 to 16 and the next column starts
    // at 17. Widening one means moving those after it, and the last takes what is left of the page
    // from 234. The month list must hold at least four names.
    const C cs[] = {{{}, QStringLiteral("Estoque"), "ESTOQUE", 0, 16, qtd},
                    {{}, QStringLiteral("Qtd Min"), "QTD_MIN", 17, 15, qtd},
                    {{}, QStringLiteral("Qtd Max"), "QTD_MAX", 33, 14, qtd},
                    {QStringLiteral("Qtd a"), QStringLiteral("Chegar"), "QTD_A_CHEGAR", 48, 14, qtd},
                    {QStringLiteral("Custo"), QStringLiteral("Rep."), "Custo_Reposição", 63, 19, "#,##0.00"}, // a cost in the millions
                    {{}, QStringLiteral("Devoluç."), "DEVOLUÇÃO", 83, 15, qtd},
                    {{}, QStringLiteral("O.S"), "QTD_OS", 99, 13, qtd},
                    {QStringLiteral("Ultima Compra"), QStringLiteral("Valor"), "VL_ÚLTIMA_COMPRA", 113, 17, "#,##0.00"},
                    {{}, QStringLiteral("Data"), "DATA_ÚLTIMA_ENTRADA", 131, 18, "dd/MM/yyyy"},
                    {{}, QStringLiteral("Qtd"), "QTD_ÚLTIMA_COMPRA", 150, 15, zv::casas::mascaraQtd()},
                    {QStringLiteral("Últimas Vendas"), meses[0], "Mês1", 166, 16, qtd},
                    {{}, meses[1], "Mês2", 183, 16, qtd},
                    {{}, meses[2], "Mês3", 200, 16, qtd},
                    {{}, meses[3], "Mês4", 217, 16, qtd},
                    {{}, QStringLiteral("Rep."), "REPOSIÇÃO", 234, l - 234, qtd}};
    for (const C& c : cs) {
        // The upper title gets a width of 40 whatever its column, so it can stand over several:
        // "Ultima Compra" starts at 113 and reaches 153, above the value and the date.
        if (!c.sobre.isEmpty())
            cab.texto(c.x, 12, 40, 5, c.sobre).negrito();
        cab.texto(c.x, 17, c.w, 5, c.titulo).negrito().aDireita();
        // The column names contain accents and are held as plain bytes, so they are decoded as
        // UTF-8; this source must stay saved in that encoding for the names to be found.
        det.campo(c.x, 5, c.w, 5, QString::fromUtf8(c.campo)).comMascara(c.mascara).aDireita();
    }
    if (f.agrupamento != FiltroAnaliseCompra::NaoAgrupar) {
        const bool fornecedor = f.agrupamento == FiltroAnaliseCompra::Fornecedor;
        // The result carries two person codes: cdPessoa is used for the supplier and cdPessoa_1
        // for the maker.
        const QString chave = fornecedor ? QStringLiteral("cdPessoa") : QStringLiteral("cdPessoa_1");
        Banda& gb = rel.QRMdRel.grupo(chave).cabecalho(7);
        gb.texto(0, 1, 25, 5, fornecedor ? QStringLiteral("Fornecedor:") : QStringLiteral("Fabricante:")).negrito();
        const QSqlDatabase banco = db();
        // Key and database handle are captured by value, because the report stores this function
        // and calls it later with the record for the heading.
        gb.calculado(26, 1, 150, 5, [chave, banco](const Registro& r) {
              const QVariant codigo = r.valor(chave);
              const QVariant nome = zv::db::escalar(banco, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :codigo"),
                                                    {{"codigo", codigo}});
              // A code 12 whose person is found prints as 12, a dash and the name; when the lookup
              // gives null, the heading shows 12 alone.
              return QVariant(codigo.toString() + (nome.isNull() ? QString() : QStringLiteral(" - ") + nome.toString()));
          }).negrito();
    }
    Banda& fim = rel.QRMdRel.banda(TipoBanda::Resumo, 7);
    fim.texto(0, 1, 25, 5, QStringLiteral("Listados ->")).negrito();
    // Counts products through their code column, which gives the number of lines listed.
    fim.total(26, 1, 20, 5, Agregado::Contagem, QStringLiteral("CÓDIGO"));
    rel.Preview();
}

#include "moc_FrmPontoCritico.cpp"
