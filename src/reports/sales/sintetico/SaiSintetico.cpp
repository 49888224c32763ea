/*
 * Shows the filter window of the synthetic sales report and runs the report from it. The layout
 * chosen in RgOpcao governs the two name lists, and RgOpcaoClick refills, clears or disables them
 * whenever it changes. On printing, BitBtn1Click gathers the controls through filtro(), stops if a
 * needed selection is missing, and sets up a TRelSaiSint with the chosen columns. It then runs the
 * query into that form and ends in either the preview or the text file.
 */
#include "reports/sales/PecasFiltro.h"
#include "reports/sales/sintetico/SaiSintetico.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/MenuAjuda.h"

#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/TipoMovRelatorio.h"
#include "platform/db/NomesCodigos.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"
#include "reports/sales/sintetico/ProdutosVendidos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// The combo box gets the window as its parent, so Qt deletes it along with the window.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens = {}, const QString& dica = {})
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setToolTip(dica);
    return c;
}

// Sets whether the element is printed; a hidden one keeps its place and its settings.
void habilita(zv::rel::Elemento* e, bool sim) { e->visivel = sim; }

} // namespace

TFrmSaidSint::TFrmSaidSint(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmSaidSint"));
    setWindowTitle(QStringLiteral("Relatório de saídas sintético"));
    auto* raiz = new QVBoxLayout(this);
    QLabel* banner = RotuloTela(QStringLiteral("Relatório de Saídas Sintético"), this, true);
    banner->setObjectName(QStringLiteral("PnlTitulo"));
    banner->setToolTip(QStringLiteral("Todas as saídas de produtos agrupadas por produto (simples)"));
    raiz->addWidget(banner);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    // filtro() passes on the positions chosen in these three lists as numbers, so the order of
    // their entries carries meaning and must match what the query functions expect.
    RgOpcao = lista(this, "RgOpcao", layoutsSinteticoSaidas());
    RDGTipo = lista(this, "RDGTipo", tiposSinteticoSaidas(), QStringLiteral("Filtrar as entradas do tipo"));
    RadioGroup1 = lista(this, "RadioGroup1", ordensSinteticoSaidas());
    // No order is chosen at first, and filtro() passes -1 until the user picks one.
    RadioGroup1->setCurrentIndex(-1);
    g->addWidget(RotuloCampo(this, "LblRgOpcao", QStringLiteral("Filtrar Por"), RgOpcao), 0, 0);
    g->addWidget(RgOpcao, 0, 1);
    g->addWidget(RotuloCampo(this, "LblRDGTipo", QStringLiteral("Tipo de Saída"), RDGTipo), 0, 2);
    g->addWidget(RDGTipo, 0, 3);
    g->addWidget(RotuloCampo(this, "LblOrdenacao", QStringLiteral("Ordenação"), RadioGroup1), 0, 4);
    g->addWidget(RadioGroup1, 0, 5);

    CmbNome = lista(this, "CmbNome");
    // The user can type here, so the text may match no entry. The code therefore comes from the
    // attached TListaCodigos and not from the text alone.
    CmbNome->setEditable(true);
    CmbNome->setMinimumWidth(260);
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("Cliente"), CmbNome);
    EdtCodigo = campoFiltro(this, "EdtCodigo");
    // Filled from the chosen name and disabled, so the code cannot be typed apart from its name.
    EdtCodigo->setEnabled(false);
    EdtCodigo->setMaximumWidth(80);
    g->addWidget(Label1, 1, 0);
    g->addWidget(CmbNome, 1, 1, 1, 3);
    g->addWidget(RotuloCampo(this, "LblCodigo", QStringLiteral("Código"), EdtCodigo), 1, 4);
    g->addWidget(EdtCodigo, 1, 5);
    ComboBox1 = lista(this, "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setEnabled(false);
    Label3 = RotuloCampo(this, "Label3", QStringLiteral("Grupo / Vendedor"), ComboBox1);
    Edit1 = campoFiltro(this, "Edit1");
    Edit1->setEnabled(false);
    Edit1->setMaximumWidth(80);
    g->addWidget(Label3, 2, 0);
    g->addWidget(ComboBox1, 2, 1, 1, 3);
    g->addWidget(RotuloCampo(this, "LblCodigo2", QStringLiteral("Código"), Edit1), 2, 4);
    g->addWidget(Edit1, 2, 5);

    EdtLancamento = campoFiltro(this, "EdtLancamento", 0, QStringLiteral("Digite o número do lançamento"));
    Label8 = RotuloCampo(this, "Label8", QStringLiteral("Lançamento"), EdtLancamento);
    EdtCFOP = campoFiltro(this, "EdtCFOP", 4, QStringLiteral("Selecione um CFOP para filtrar no relatório"));
    EdtSerie = campoFiltro(this, "EdtSerie", 2, QStringLiteral("Selecione uma série da nota fiscal para filtrar no relatório"));
    // The list object attached to this combo box is not kept in a variable; later code finds it
    // again with TListaCodigos::de.
    CbxTributacao = lista(this, "CbxTributacao", {},
                          QStringLiteral("Código da alíquota de ICMS ou ISS cadastrada na Impressora Fiscal (PAF-ECF)"));
    (new TListaCodigos(CbxTributacao))->defineTodos(QStringLiteral("<<Todos>>"));
    g->addWidget(Label8, 3, 0);
    g->addWidget(EdtLancamento, 3, 1);
    g->addWidget(RotuloCampo(this, "LblCFOP", QStringLiteral("CFOP"), EdtCFOP), 3, 2);
    g->addWidget(EdtCFOP, 3, 3);
    g->addWidget(RotuloCampo(this, "LblSerie", QStringLiteral("Série"), EdtSerie), 3, 4);
    g->addWidget(EdtSerie, 3, 5);
    g->addWidget(RotuloCampo(this, "LblTributacao", QStringLiteral("Alíq/ICMS"), CbxTributacao), 4, 0);
    g->addWidget(CbxTributacao, 4, 1);
    CBxCstPisCofins = lista(this, "CBxCstPisCofins");
    auto* csts = new TListaCodigos(CBxCstPisCofins);
    csts->defineTodos(QStringLiteral("<<Todos>>"), TListaCodigos::LugarTodos::Inicio);
    csts->preenche(cstsPisCofins(), TListaCodigos::OfereceTodos::Escolhido);
    LblPisCofins = RotuloCampo(this, "LblPisCofins", QStringLiteral("CST Pis/Cofins"), CBxCstPisCofins);
    // Caption and list appear when ChkBxPisCofins is ticked; see ChkBxPisCofinsClick.
    LblPisCofins->setVisible(false);
    CBxCstPisCofins->setVisible(false);
    g->addWidget(LblPisCofins, 4, 2);
    g->addWidget(CBxCstPisCofins, 4, 3, 1, 3);

    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    MskEdtHora1 = campoHoraFiltro(this, "MskEdtHora1");
    MskEdtHora2 = campoHoraFiltro(this, "MskEdtHora2");
    Chkhora = marcaFiltro(this, "Chkhora", QStringLiteral("Hora "),
                    QStringLiteral("Permite filtrar os lançamento no período de tempo específico"));
    periodo->addWidget(RotuloCampo(this, "LblPeriodo", QStringLiteral("Período:"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(MskEdtHora1);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(dtFinal);
    periodo->addWidget(MskEdtHora2);
    periodo->addWidget(Chkhora);
    periodo->addStretch();
    g->addLayout(periodo, 5, 0, 1, 6);

    CkbServicos = marcaFiltro(this, "CkbServicos", QStringLiteral("Imprimir preço de compra"));
    CheckBox1 = marcaFiltro(this, "CheckBox1", QStringLiteral("Imprimir saldo atual"));
    CheckBox2 = marcaFiltro(this, "CheckBox2", QStringLiteral("Imprimir um giro para 30 dias"));
    CkBVlMedio = marcaFiltro(this, "CkBVlMedio", QStringLiteral("Imprimir Valor Médio"));
    chkArquivoTexto = marcaFiltro(this, "chkArquivoTexto", QStringLiteral("Gerar para arquivo texto"),
                            QStringLiteral("Exporta o código,descrição e quantidade vendidas do produto para um arquivo texto "
                                           "de nome ProdutosVendidos.txt na pasta raiz do sistema."));
    ChkBxPisCofins = marcaFiltro(this, "ChkBxPisCofins", QStringLiteral("Imprimir Pis e Cofins"),
                           QStringLiteral("Relatório Sintético de PIS e Cofins..."));
    g->addWidget(CkbServicos, 6, 0, 1, 2);
    g->addWidget(CheckBox1, 6, 2, 1, 2);
    g->addWidget(CheckBox2, 6, 4, 1, 2);
    g->addWidget(CkBVlMedio, 7, 0, 1, 2);
    g->addWidget(chkArquivoTexto, 7, 2, 1, 2);
    g->addWidget(ChkBxPisCofins, 7, 4, 1, 2);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    // "Ajuda..." (F1): help topic 59.
    criaMenuAjuda(this, 59);

    // QComboBox::activated answers to the user's choice and not to setCurrentIndex, so code that
    // changes the layout must call RgOpcaoClick itself, as FormCreate does.
    connect(RgOpcao, &QComboBox::activated, this, zv::guardado(this, [this] { RgOpcaoClick(); }));
    // Each selection's code is the entry its text names, at the position chosen (two customers of one
    // name keep their own codes): a name typed over a choice and naming no entry leaves no code, and
    // the print asks for a selection of the list.
    for (auto [nomes, codigo] : {std::pair{CmbNome, EdtCodigo}, std::pair{ComboBox1, Edit1}}) {
        // Inside this loop the local name hides the helper function lista. RgOpcaoClick, filtro()
        // and BitBtn1Click later find these two objects through TListaCodigos::de.
        auto* lista = new TListaCodigos(nomes);
        lista->mostraCodigoEm(codigo);
    }
    // QCheckBox::clicked is not emitted by setChecked, so ticking the box from code would leave
    // the CST list as it was.
    connect(ChkBxPisCofins, &QCheckBox::clicked, this, [this] { ChkBxPisCofinsClick(); });
    connect(Chkhora, &QCheckBox::clicked, this, [this] { ChkhoraClick(); });
    new TImpressaoGuardada(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // The window deletes itself when closed, so it must be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// Needs the widgets and lists made by the constructor, as the RgOpcaoClick call below works on
// them.
void TFrmSaidSint::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    // Thirty days back to today makes 31 days with both ends counted, which the turnover column
    // takes as 31 / 30 = 1.03 months.
    DtInicial->setDate(hoje.addDays(-30));
    dtFinal->setDate(hoje);
    // Layout 2 is the one that needs no name, so the window opens ready to print. The handler is
    // called by hand because setCurrentIndex does not trigger it.
    RgOpcao->setCurrentIndex(2);
    RgOpcaoClick();
    CheckBox2->setToolTip(QStringLiteral("Imprime uma projeção da quantidade vendida para 30 dias \r"
                                         "Utilizando a seguinte fórmula:                          \r"
                                         "Giro = Quantidade / ((Data final - Data inicial) / 30)  "));
    RDGTipo->setCurrentIndex(0);
}

// Puts the window in step with the chosen layout. It first clears what the former layout left
// behind, then enables, labels and fills the lists that the new one needs.
void TFrmSaidSint::RgOpcaoClick()
{
    // Both the chosen position and the typed text are cleared, so a name from the former layout
    // does not carry over into the new list.
    if (!CmbNome->currentText().isEmpty()) {
        CmbNome->setCurrentIndex(-1);
        CmbNome->setEditText(QString());
        CmbNome->setFocus();
    }
    TListaCodigos::de(CbxTributacao)->preenche(itensTributacao(db()), TListaCodigos::OfereceTodos::Escolhido);

    // The second selection is switched off for every layout here and comes back further down for
    // those that use it.
    ComboBox1->setEditText(QString());
    ComboBox1->setEnabled(false);
    Edit1->clear();
    Label3->setText(QStringLiteral("Grupo / Vendedor"));
    m_sqlNomes2.clear();

    const int l = RgOpcao->currentIndex();
    // This layout takes no name, so the list is emptied and disabled together with its code and
    // query text.
    if (l == 2) {
        Label1->setText(rotuloSelecao(l, false));
        m_sqlNomes.clear();
        CmbNome->clear();
        EdtCodigo->clear();
        CmbNome->setEnabled(false);
    } else if (temPrimeiraSelecao(l)) {
        Label1->setText(rotuloSelecao(l, false));
        m_sqlNomes = sqlSelecaoSaidas(l, false);
        CmbNome->setEnabled(true);
        // No "all" entry is offered here: a layout with a selection needs a definite name, which
        // the print checks.
        TListaCodigos::de(CmbNome)->preenche(zv::db::nomesCodigos(db(), m_sqlNomes), TListaCodigos::OfereceTodos::Nao);
    }
    // Tested apart from the first selection, not as an alternative to it, because a layout may
    // need both names.
    if (temSegundaSelecao(l)) {
        Label3->setText(rotuloSelecao(l, true));
        m_sqlNomes2 = sqlSelecaoSaidas(l, true);
        ComboBox1->setEnabled(true);
        TListaCodigos::de(ComboBox1)->preenche(zv::db::nomesCodigos(db(), m_sqlNomes2), TListaCodigos::OfereceTodos::Nao);
    }
    // Layout 16 reuses the same box for a shelf. filtro() puts the text into f.lancamento in both
    // cases, so its meaning depends on the layout.
    Label8->setText(l == 16 ? QStringLiteral("Prateleira") : QStringLiteral("Lançamento"));
}

void TFrmSaidSint::ChkBxPisCofinsClick()
{
    const bool sim = ChkBxPisCofins->isChecked();
    LblPisCofins->setVisible(sim);
    CBxCstPisCofins->setVisible(sim);
    if (sim)
        TListaCodigos::de(CBxCstPisCofins)->escolheTodos();
}

// Hiding the hour boxes does not clear them. Their texts still reach the filter, and comHora tells
// whether they apply.
void TFrmSaidSint::ChkhoraClick()
{
    MskEdtHora1->setVisible(Chkhora->isChecked());
    MskEdtHora2->setVisible(Chkhora->isChecked());
}

// Copies the controls into a filter without judging them; the check for missing selections is left
// to BitBtn1Click.
FiltroSinteticoSaidas TFrmSaidSint::filtro() const
{
    FiltroSinteticoSaidas f;
    f.layout = RgOpcao->currentIndex();
    // The entries the selections name: the printed line names whose rows are listed.
    const TListaCodigos* primeira = TListaCodigos::de(CmbNome);
    const TListaCodigos* segunda = TListaCodigos::de(ComboBox1);
    // A selection that names no entry becomes 0 here, so BitBtn1Click asks the list itself whether
    // there is a code and does not test for 0.
    f.codigo = primeira->codigoOu(0);
    f.codigo2 = segunda->codigoOu(0);
    f.nome = primeira->nome();
    f.nome2 = segunda->nome();
    f.tipo = RDGTipo->currentIndex();
    f.ordem = RadioGroup1->currentIndex();
    f.inicio = DtInicial->date();
    f.fim = dtFinal->date();
    f.comHora = Chkhora->isChecked();
    f.hora1 = MskEdtHora1->text();
    f.hora2 = MskEdtHora2->text();
    f.pisCofins = ChkBxPisCofins->isChecked();
    // The CST is the first two characters of the entry's text: one beginning with "01" filters by
    // "01". Without the tick or without a code, cstPis keeps its default.
    if (const TListaCodigos* cst = TListaCodigos::de(CBxCstPisCofins); f.pisCofins && cst->codigo())
        f.cstPis = cst->nome().left(2);
    f.lancamento = EdtLancamento->text();
    f.cfop = EdtCFOP->text();
    f.serie = EdtSerie->text();
    // An entry without a code sets no rate filter. Otherwise both the entry's text and the code
    // drawn from it are kept.
    if (const TListaCodigos* aliquota = TListaCodigos::de(CbxTributacao); aliquota->codigo()) {
        f.tributacaoItem = aliquota->nome();
        f.tributacao = codigoTributacao(f.tributacaoItem);
    }
    return f;
}

void TFrmSaidSint::BitBtn1Click()
{
    // Taken once at the start, so the query, the titles and the turnover period work from the same
    // dates and selections.
    FiltroSinteticoSaidas f = filtro();
    // A selection counts only when its text names an entry of its list.
    const QString aviso = avisoSelecaoSaidas(f.layout, TListaCodigos::de(CmbNome)->codigo().has_value(),
                                             TListaCodigos::de(ComboBox1)->codigo().has_value());
    if (!aviso.isEmpty()) {
        zv::mensagens().avisa(aviso);
        return;
    }
    // Asked for the first sale type alone; with the others ultimaMovimentacao keeps its default.
    // The answer must be in the filter before the query is built.
    if (f.tipo == 0)
        f.ultimaMovimentacao = zv::mensagens().pergunta(
            QStringLiteral("Em lançamentos vinculados (Ex.: nota fiscal a partir de um cupom),\n"
                           "considerar apenas a última movimentação?"),
            QStringLiteral("Confirmação"));

    // The pointer owns the form and deletes it on every way out of this method. Having this window
    // as parent does no harm, since a deleted QObject removes itself from its parent.
    auto rel = std::make_unique<TRelSaiSint>(this);
    // The cost and turnover cells compare this value with "1" while printing, so it must be set
    // before the preview. The options below are given by position: cost, turnover, start, end.
    TipoMovRelatorio = QStringLiteral("1");
    rel->opcoesSaida = {CkbServicos->isChecked(), CheckBox2->isChecked(), f.inicio, f.fim};
    rel->QRLabel11->texto = QStringLiteral("Saídas");
    // The form starts out with both of these on Compra. The line and its total move to Valor
    // together, so the total adds up the printed column.
    rel->QRExpr2->coluna = QStringLiteral("Valor");
    rel->QRExpr3->coluna = QStringLiteral("Valor");
    const bool compra = CkbServicos->isChecked();
    // The purchase price has three parts to switch: caption, cell and total.
    for (auto* e : {rel->QrlCompra, rel->QRExpr8, rel->QRExpr10})
        habilita(e, compra);
    habilita(rel->QRLabel1, compra);
    habilita(rel->QrExpr11, compra);
    // The balance is printed in the cost's place, so the cost is hidden again. This has to come
    // after the lines above, which would otherwise bring it back; with both boxes ticked, the
    // purchase price stays and the balance replaces the cost.
    if (CheckBox1->isChecked()) {
        rel->QRLabel7->texto = QStringLiteral("  Saldo");
        habilita(rel->QRLabel7, true);
        habilita(rel->QRExpr6, true);
        rel->QRExpr6->coluna = QStringLiteral("nrqtdreal");
        habilita(rel->QRLabel1, false);
        habilita(rel->QrExpr11, false);
    }
    // Follows the same check box as opcoesSaida.giro; a visible cell without that option would
    // print a fixed "0,00".
    habilita(rel->QRLabel12, CheckBox2->isChecked());
    habilita(rel->QrM_Mensal, CheckBox2->isChecked());
    habilita(rel->QRLblVl_Medio, CkBVlMedio->isChecked());
    habilita(rel->QREVlMedio, CkBVlMedio->isChecked());
    // NCM and CST in place of reference and shelf.
    const bool pis = f.pisCofins;
    rel->QRLblReferencia->texto = pis ? QStringLiteral("NCM") : QStringLiteral("Referência");
    rel->QRLPrateleira->texto = pis ? QStringLiteral("Cst Pis/Cofins") : QStringLiteral("Prateleira");
    // These cells lie over or beside those of the reference and shelf, so exactly one of the two
    // sets is shown.
    for (auto* e : {rel->QRExpNCM, rel->QRExpcstPis, rel->QRExpCofins})
        habilita(e, pis);
    habilita(rel->QRExpReferencia, !pis);
    habilita(rel->QrExpPrateleira, !pis);

    // The order matters: the query is prepared, then executed, and then temLinhas reads its rows
    // into the report.
    consultaSinteticoSaidas(f).preparaEm(rel->ADOQryRelDados);
    rel->ADOQryRelDados.executa();
    rel->QRLblTitulo1->texto = tituloSinteticoSaidas(f);
    if (!rel->temLinhas()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para esse período."));
        return;
    }
    // The file replaces the preview. It takes its columns from the query by name, so the
    // visibility choices above do not affect it, and the function shows its own messages, so its
    // answer is not needed here.
    if (chkArquivoTexto->isChecked()) {
        GerarArquivoProdutosVendidos(*rel);
        return;
    }
    const QString inicio = f.inicio.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // The values go in with a single arg call, so a percent sign in an hour's text would not be
    // taken for a later marker.
    rel->QRLblTitulo->texto = f.comHora ? QStringLiteral("Relatório de saidas no período de %1 %2 a %3 %4")
                                              .arg(inicio, f.hora1, fim, f.hora2)
                                        : QStringLiteral("Relatório de saidas no período de %1 a %2").arg(inicio, fim);
    rel->QrlCliente->texto = linhaSelecaoSinteticoSaidas(f);
    rel->Preview();
}

#include "moc_SaiSintetico.cpp"
