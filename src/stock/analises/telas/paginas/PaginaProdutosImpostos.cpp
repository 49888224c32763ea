// The page "Relação de &Produtos com Impostos" of the product-printing screen.
#include "stock/analises/telas/paginas/PaginaProdutosImpostos.h"
#include "frame/session/CasasDecimais.h"
#include "stock/analises/telas/paginas/TelaArqText.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Identificacao.h"
#include "platform/core/Currency.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

namespace {

QString n2(const zv::Currency& v) { return zv::formataNumero(v.paraDouble(), 2, true); }

} // namespace

// Creates the controls as children of the page but keeps their pointers in tela, where the screen
// and the other methods here reach them. It connects nothing: liga uses these pointers, so it has
// to run after this.
void PaginaProdutosImpostos::monta()
{
    auto* l1 = new QGridLayout(this);
    // The position of each option is its meaning: filtroLista casts the index to
    // FiltroListaProdutos::Imprimir and rgImprimirClick tests for 0 and 2. Moving or inserting an
    // option means changing the enum and those tests too.
    tela.rgImprimir = new TGrupoOpcoes(QStringLiteral("rgImprimir"), QStringLiteral("Imprimir:"),
                                       {QStringLiteral("&Todos os Produtos"), QStringLiteral("&Vendidos no período abaixo"),
                                        QStringLiteral("&Comprados no período abaixo")},
                                       this, Qt::Vertical);
    // Starts on the products sold in the period, which is why the period label below is created
    // with "Vendidos de:".
    tela.rgImprimir->setItemIndex(1);
    l1->addWidget(tela.rgImprimir, 0, 0);
    auto* per = new QHBoxLayout;
    tela.lblPeriodo = new QLabel(QStringLiteral("Vendidos de:"), this);
    tela.lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    tela.dtInicial = CampoDataTela(this, "dtInicial");
    tela.dtFinal = CampoDataTela(this, "dtFinal");
    tela.lblLancamento = new QLabel(QStringLiteral("Lançamento"), this);
    tela.edtLancamento = new QLineEdit(this);
    tela.edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    tela.edtLancamento->setMaximumWidth(100);
    for (QWidget* w : std::initializer_list<QWidget*>{tela.lblPeriodo, tela.dtInicial, tela.dtFinal, tela.lblLancamento, tela.edtLancamento})
        per->addWidget(w);
    per->addStretch();
    l1->addLayout(per, 1, 0, 1, 2);
    // Here too the index is the value: it is cast to FiltroListaProdutos::Filtro, picks the
    // heading label in imprimeLista, and 3 (Fornecedor) brings up the Lançamento field.
    tela.rgFiltrar = new TGrupoOpcoes(QStringLiteral("rgFiltrar"), QStringLiteral("Filtrar Por:"),
                                      {QStringLiteral("Todos"), QStringLiteral("Grupo"), QStringLiteral("Fabricante"), QStringLiteral("Fornecedor")}, this);
    tela.rgFiltrar->setItemIndex(0);
    l1->addWidget(tela.rgFiltrar, 2, 0);
    tela.cbxNome = new QComboBox(this);
    tela.cbxNome->setObjectName(QStringLiteral("cbxNome"));
    tela.cbxNome->setEditable(true);
    // The box accepts typing but must not add the typed text as an entry: its rows have to stay in
    // step with m_nomes, because a picked row is turned into a code by its position.
    tela.cbxNome->setInsertPolicy(QComboBox::NoInsert);
    tela.cbxNome->setMinimumWidth(260);
    tela.cbxNome->hide();
    l1->addWidget(tela.cbxNome, 2, 1);
    // The order of these options follows FiltroListaProdutos::Ordem, to which filtroLista casts
    // the index.
    tela.rgOrdenar = new TGrupoOpcoes(QStringLiteral("rgOrdenar"), QStringLiteral("Ordenar Por:"),
                                      {QStringLiteral("&Código do produto"), QStringLiteral("&Descrição do produto"),
                                       QStringLiteral("&Aliquota Tributária"), QStringLiteral("&Margem de Venda")},
                                      this, Qt::Vertical);
    tela.rgOrdenar->setItemIndex(0);
    l1->addWidget(tela.rgOrdenar, 3, 0);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo do Item:"), this));
    tela.cbxTipoItem = new QComboBox(this);
    tela.cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    tela.cbxTipoItem->addItems(tiposItem());
    // Preselects the last entry that tiposItem() returns, so the starting choice depends on the
    // order of that list.
    tela.cbxTipoItem->setCurrentIndex(int(tiposItem().size()) - 1);
    tipo->addWidget(tela.cbxTipoItem);
    l1->addLayout(tipo, 4, 0);
    auto* marcas = new QVBoxLayout;
    tela.ckbPrecoCompra = marca(this, marcas, "ckbPrecoCompra", QStringLiteral("Imprime preço de compra"), true);
    tela.ckbIpi = marca(this, marcas, "ckbIpi", QStringLiteral("Imprimir IPI %"), true);
    tela.ckbIcms = marca(this, marcas, "ckbIcms", QStringLiteral("Imprimir ICMS Crédito %"), true);
    tela.ckbFrete = marca(this, marcas, "ckbFrete", QStringLiteral("Imprimir Frete R$"), true);
    tela.ckbMargem = marca(this, marcas, "ckbMargem", QStringLiteral("Imprimir margem %"), true);
    tela.ckbCustoFixo = marca(this, marcas, "ckbCustoFixo", QStringLiteral("Imprimir Custo Fixo"), true);
    tela.ckbOutrosImpostos = marca(this, marcas, "ckbOutrosImpostos", QStringLiteral("Imprimir Outros Impostos"), true);
    tela.ckbAtivos = marca(this, marcas, "ckbAtivos", QStringLiteral("Imprimir Somente os ativos"), true);
    tela.ckbServicos = marca(this, marcas, "ckbServicos", QStringLiteral("Imprimir os serviços"), false);
    tela.ckbPrecoCusto = marca(this, marcas, "ckbPrecoCusto", QStringLiteral("Imprime preço de custo"), true);
    tela.ckbCustoAquisicao = marca(this, marcas, "ckbCustoAquisicao", QStringLiteral("Imprime custo aquisição"), false);
    tela.ckbMarkupNegativo = marca(this, marcas, "ckbMarkupNegativo", QStringLiteral("Markup negativo"), false);
    l1->addLayout(marcas, 0, 1, 1, 1, Qt::AlignTop);
}

// Connects the controls made by monta. Of these handlers, rgFiltrarClick is the one that queries
// the database, and it is the one wrapped in guardado.
void PaginaProdutosImpostos::liga()
{
    connect(tela.rgImprimir, &TGrupoOpcoes::clicado, this, [this] { rgImprimirClick(); });
    connect(tela.rgFiltrar, &TGrupoOpcoes::clicado, this, zv::guardado(&tela, [this] { rgFiltrarClick(); }));
    // A picked entry gives its code by position, since two entries may share a name and the text
    // could not tell them apart. An index outside m_nomes leaves no code (-1).
    connect(tela.cbxNome, &QComboBox::activated, this, [this](int i) { m_codigo = i >= 0 && i < m_nomes.size() ? m_nomes[i].second : -1; });
    // Typed text has no position, so it is matched by name when the user presses Enter or leaves
    // the box.
    connect(tela.cbxNome->lineEdit(), &QLineEdit::editingFinished, this, [this] { acertaCodigo(); });
    // Checking one of the two cost columns unchecks the other, though both may be off. The signal
    // is clicked, which setChecked does not emit, so the two handlers do not set each other off.
    connect(tela.ckbPrecoCusto, &QCheckBox::clicked, this, [this](bool b) {
        if (b)
            tela.ckbCustoAquisicao->setChecked(false);
    });
    connect(tela.ckbCustoAquisicao, &QCheckBox::clicked, this, [this](bool b) {
        if (b)
            tela.ckbPrecoCusto->setChecked(false);
    });
}

// Adjusts the period and Lançamento fields to the choices made. It reads both option groups, so
// rgFiltrarClick calls it as well when the filter changes.
void PaginaProdutosImpostos::rgImprimirClick()
{
    const int i = tela.rgImprimir->ItemIndex();
    tela.lblPeriodo->setText(i == 2 ? QStringLiteral("Recebidos :") : QStringLiteral("Vendidos de:"));
    // Listing all products (0) uses no period, so the label and both dates disappear together.
    for (QWidget* w : std::initializer_list<QWidget*>{tela.lblPeriodo, tela.dtInicial, tela.dtFinal})
        w->setVisible(i != 0);
    // Either choice is enough: sold products (1) filtered by supplier (3) show the field, and so
    // do bought products (2) under any filter.
    const bool lancto = i == 2 || tela.rgFiltrar->ItemIndex() == 3;
    tela.lblLancamento->setVisible(lancto);
    tela.edtLancamento->setVisible(lancto);
}

// Brings m_codigo into line with the text in the box. The code already held is tried first, so a
// picked entry is not replaced by another of the same name; otherwise the text is looked up, and
// -1 is left when nothing matches.
void PaginaProdutosImpostos::acertaCodigo()
{
    const QString texto = tela.cbxNome->currentText();
    // The entry chosen, still shown, keeps its own code (two suppliers of one name stay apart).
    for (const auto& [nome, codigo] : m_nomes)
        if (codigo == m_codigo && nome == texto)
            return;
    // The name exactly as listed first, else alike but for case and accents; of several, the
    // smallest code.
    QStringList nomes;
    // Filled in the same order as nomes, so the index that comes back also points into m_nomes.
    QList<qint64> codigos;
    for (const auto& [nome, codigo] : m_nomes) {
        nomes << nome;
        codigos << codigo;
    }
    // An empty box is not looked up at all: it means that no name was chosen.
    const int i = texto.isEmpty() ? -1 : zv::db::indiceIdentificado(nomes, texto, codigos);
    m_codigo = i >= 0 ? m_nomes[i].second : -1;
}

// Gives the name as it is listed, not as it was typed, so the report heading shows the listed
// spelling. The result is empty when no entry has the current code.
QString PaginaProdutosImpostos::nomeEscolhido() const
{
    for (const auto& [nome, codigo] : m_nomes)
        if (codigo == m_codigo)
            return nome;
    return {};
}

// Rebuilds the name box for the chosen filter. The old names and code are dropped first, so a code
// from one filter, say a group, cannot be taken for a manufacturer's under the next.
void PaginaProdutosImpostos::rgFiltrarClick()
{
    const int i = tela.rgFiltrar->ItemIndex();
    m_nomes.clear();
    m_codigo = -1;
    tela.cbxNome->clear();
    tela.cbxNome->setVisible(i > 0);
    rgImprimirClick();
    if (i <= 0)
        return;
    // The entries go into the box in the order of m_nomes; the handler of a picked entry in liga
    // relies on equal positions.
    m_nomes = nomesFiltroListaProdutos(TTelaMdi::db(), FiltroListaProdutos::Filtro(i));
    for (const auto& [nome, codigo] : m_nomes)
        tela.cbxNome->addItem(nome);
    // Adding items to an empty combo box makes the first one current. Clearing that keeps the box
    // in agreement with m_codigo, which is -1 until a name is chosen.
    tela.cbxNome->setCurrentIndex(-1);
    tela.cbxNome->setFocus();
}

// Copies the state of the controls into a filter. The name's code comes from m_codigo and not from
// the text in the box, so acertaCodigo must have run before, as imprimeLista makes sure.
FiltroListaProdutos PaginaProdutosImpostos::filtroLista() const
{
    FiltroListaProdutos f;
    // ItemIndex may be -1 when no option is marked; max turns that into the first option, so the
    // cast does not get a negative value. The filter and the order below do the same.
    f.imprimir = FiltroListaProdutos::Imprimir(std::max(0, tela.rgImprimir->ItemIndex()));
    f.de = tela.dtInicial->date();
    f.ate = tela.dtFinal->date();
    f.lancamento = tela.edtLancamento->text().trimmed();
    f.filtro = FiltroListaProdutos::Filtro(std::max(0, tela.rgFiltrar->ItemIndex()));
    f.codigo = m_codigo;
    f.ordem = FiltroListaProdutos::Ordem(std::max(0, tela.rgOrdenar->ItemIndex()));
    f.tipoItem = tipoItem(tela.cbxTipoItem);
    f.somenteAtivos = tela.ckbAtivos->isChecked();
    f.servicos = tela.ckbServicos->isChecked();
    f.markupNegativo = tela.ckbMarkupNegativo->isChecked();
    f.precoCusto = tela.ckbPrecoCusto->isChecked();
    return f;
}

// Checks the filter, runs the query, adds up the summary and lays out the report, in that order. A
// refused filter or an empty result ends it with a message before any report is created.
void PaginaProdutosImpostos::imprimeLista()
{
    // The box's text, also typed and not yet left, finds its entry or none (refused below).
    acertaCodigo();
    const FiltroListaProdutos f = filtroLista();
    const QString recusa = confereFiltroListaProdutos(f);
    if (!recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        tela.cbxNome->setFocus();
        return;
    }
    auto q = consultaListaProdutos(f).cria(TTelaMdi::db());
    q->executa();
    Dados dados = Dados::deConsulta(*q);
    if (dados.vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existe lançamento para ser impresso!"),
                               QStringLiteral("Informação"));
        return;
    }
    // One pass over the rows collects the product codes and feeds the summary. The codes keep the
    // order of the list: rows 12, 40 and 7 give "12,40,7".
    QStringList codigos;
    ResumoListaProdutos resumo(f);
    for (int i = 0; i < dados.quantidade(); ++i) {
        codigos << dados.valor(i, QStringLiteral("cdProduto")).toString();
        resumo.soma(dados.valor(i, QStringLiteral("nrQtdReal")).toDouble(), dados.valor(i, QStringLiteral("Qtd")).toDouble(),
                    dados.valor(i, QStringLiteral("vlPreco")).toDouble(), dados.valor(i, QStringLiteral("nrCustofinal_v")).toDouble(),
                    dados.valor(i, QStringLiteral("vlCompra")).toDouble());
    }
    if (f.imprimir != FiltroListaProdutos::Todos)
        tela.Grupos_Selecionados = codigos.join(QLatin1Char(','));

    TRelPaisagem rel(&tela, tituloListaProdutos(f));
    rel.setWindowTitle(QStringLiteral("Tabela de produtos"));
    rel.QRMdRel.defineDados(dados);
    const double l = rel.larguraUtil;
    // Indexed by f.filtro, so there must be a label for every filter option, in the same order.
    // With option 0 the label is printed with no name after it.
    static const char* const rotulos[] = {"Fornecedor:   ", "Grupo:   ", "Fabricante:   ", "Fornecedor:   "};
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 23);
    cab.texto(0, 0, 120, 5, QString::fromUtf8(rotulos[f.filtro]) + (f.filtro ? nomeEscolhido() : QString()))
        .chamado(QStringLiteral("QRLblFiltro"));
    cab.texto(130, 0, 80, 5, QStringLiteral("Nº Nota: ") + tela.edtLancamento->text());
    cab.texto(60, 6, 90, 5, QStringLiteral("Tributos de Compra")).negrito().centralizado();
    cab.texto(152, 6, 40, 5, QStringLiteral("Tributos sobre a Venda")).negrito().centralizado();
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
    double x = 0;
    // Places a title and its field at x, then moves x on by the width plus 1. A column not shown
    // leaves x alone, so the next ones close the gap: after C. Médio (70 to 83) x is 84, where
    // Icms % starts if P.Compra is off; otherwise it starts at 98.
    const auto coluna = [&](const QString& titulo, const QString& campo, double w, bool mostra = true, const QString& mascara = QStringLiteral("0.00")) {
        if (!mostra)
            return;
        cab.texto(x, 13, w, 5, titulo).negrito().tamanhoFonte(6).aDireita();
        Elemento& e = det.campo(x, 0, w, 5, campo);
        if (!mascara.isEmpty())
            e.comMascara(mascara).aDireita();
        x += w + 1;
    };
    cab.texto(0, 13, 12, 5, QStringLiteral("Código")).negrito();
    det.campo(0, 0, 12, 5, QStringLiteral("cdProduto")).comMascara(QStringLiteral("0000"));
    cab.texto(13, 13, 46, 5, QStringLiteral("Descrição")).negrito();
    det.campo(13, 0, 46, 5, QStringLiteral("nmProduto")).comQuebra(); // a long name wraps, the line growing to hold it
    cab.texto(60, 13, 9, 5, QStringLiteral("Und")).negrito();
    det.campo(60, 0, 9, 5, QStringLiteral("dsUnidade"));
    // Code, description and unit have fixed places, the unit ending at 69; the movable columns
    // start after it.
    x = 70;
    coluna(QStringLiteral("C. Médio"), QStringLiteral("vlCustoMedio"), 13);
    coluna(QStringLiteral("P.Compra"), QStringLiteral("vlCompra"), 13, tela.ckbPrecoCompra->isChecked());
    coluna(QStringLiteral("Icms %"), QStringLiteral("nrIcms"), 10, tela.ckbIcms->isChecked());
    coluna(QStringLiteral("IPI %"), QStringLiteral("nrIpi"), 10, tela.ckbIpi->isChecked());
    coluna(QStringLiteral("Frete"), QStringLiteral("nrFrete"), 10, tela.ckbFrete->isChecked());
    coluna(QStringLiteral("IcmsSub R$"), QStringLiteral("MVASTRET"), 14);
    coluna(QStringLiteral("Federais"), QStringLiteral("NrOutrosImpostos"), 12, tela.ckbOutrosImpostos->isChecked());
    coluna(QStringLiteral("Cust Fixo %"), QStringLiteral("NrCustoFixo"), 14, tela.ckbCustoFixo->isChecked());
    // The ICMS column: the product's tax situation and its tax code's rate side by side.
    cab.texto(x, 13, 18, 5, QStringLiteral("Trib-Icms %")).negrito().tamanhoFonte(6).aDireita();
    det.campo(x, 0, 6, 5, QStringLiteral("dsSituacaoTributaria")).chamado(QStringLiteral("QRDBTextSituacao"));
    det.campo(x + 6, 0, 12, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("0.00")).aDireita();
    // Two fields share this title, 6 and 12 wide, so coluna cannot place them. The step is the
    // same as it would take: 18 plus 1.
    x += 19;
    // At most one cost column is printed, the acquisition cost taking precedence; with both checks
    // off there is none.
    if (tela.ckbCustoAquisicao->isChecked())
        coluna(QStringLiteral("Aquisição"), QStringLiteral("nrCustoAquisicao"), 14);
    else if (tela.ckbPrecoCusto->isChecked())
        coluna(QStringLiteral("P.Custo"), QStringLiteral("nrCustofinal_v"), 14);
    coluna(QStringLiteral("P. Varejo"), QStringLiteral("vlPreco"), 14);
    coluna(QStringLiteral("Markup"), QStringLiteral("nrMarkup_V"), 12, tela.ckbMargem->isChecked());
    // With all the optional columns and one cost column shown, this one ends at 249 and the
    // quantity starts at 250. The quantity takes what is left of the width, but at least 10, and
    // so widens when columns are switched off.
    coluna(QStringLiteral("P. Atac"), QStringLiteral("vlAtacado"), 13);
    // The quantity: at least two decimals and every one it has.
    coluna(QStringLiteral("Qtd"), QStringLiteral("Qtd"), std::max(10.0, l - x), true, zv::casas::mascaraQtd(false, 2));

    Banda& fim = rel.QRMdRel.banda(TipoBanda::Resumo, 52);
    fim.texto(0, 1, 30, 5, QStringLiteral("Listados -->")).negrito();
    fim.total(31, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto"));
    // The percentages come from the accumulated sums, so they are read after the loop has fed
    // every row to resumo.
    const QString pct0 = zv::formataNumero(resumo.diferencaPercentual(), 2, true);
    const QString pct1 = zv::formataNumero(resumo.margemPercentual(), 2, true);
    const QStringList linhas = {QStringLiteral("Preço de Custo: ") + n2(resumo.custo()), QStringLiteral("Preço de Compra: ") + n2(resumo.compra()),
                                QStringLiteral("Preço de Venda: ") + n2(resumo.venda()), QStringLiteral("Diferença R$: ") + n2(resumo.diferenca()),
                                QStringLiteral("Diferença %: ") + pct0, QStringLiteral("Margem %: ") + pct1};
    // The six lines stand 5 apart, from 7 to 32, and are named QRLblResumo0 to QRLblResumo5 by
    // position; reordering linhas changes which name holds which figure.
    for (int i = 0; i < linhas.size(); ++i)
        fim.texto(0, 7 + 5 * i, 90, 5, linhas[i]).chamado(QStringLiteral("QRLblResumo%1").arg(i));
    fim.texto(100, 7, l - 100, 5, QStringLiteral("Valores calculados com base na da quandidade em estoque e custos atuais dos produtos"));
    fim.texto(100, 12, l - 100, 10,
              QStringLiteral("Recomedamos utilizar o relatório de lucratividade, pois o mesmo irá espelhar de forma mais próxima da realidade"))
        .comQuebra(false);
    // Labels alone, with no value beside them. The last one starts at 43 and ends at 48, inside
    // the band's height of 52.
    const char* const notas[] = {"Valor total da nota:", "Desdobramento das dupicatas:", "Frete:", "IPI:", "ICMS"};
    for (int i = 0; i < 5; ++i)
        fim.texto(100, 23 + 5 * i, 80, 5, QString::fromUtf8(notas[i]));
    rel.Preview();
}
