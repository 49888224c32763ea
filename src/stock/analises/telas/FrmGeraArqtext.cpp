#include "stock/analises/telas/FrmGeraArqtext.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MenuAjuda.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

namespace {

const QStringList TiposItem = {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                               QStringLiteral("02 - Embalagem"),               QStringLiteral("03 - Produto em Processo"),
                               QStringLiteral("04 - Produto Acabado"),         QStringLiteral("05 - Subproduto"),
                               QStringLiteral("06 - Produto Intermediário"),   QStringLiteral("07 - Material de Uso e Consumo"),
                               QStringLiteral("08 - Ativo Imobilizado"),       QStringLiteral("09 - Serviços"),
                               QStringLiteral("10 - Outros insumos"),          QStringLiteral("99 - Outras"),
                               QStringLiteral("(Todos)")};
const QString MarcaTodos = QStringLiteral(" Marca/Desm. Todos");

QString tipoItem(const QComboBox* c) { return c->currentText().startsWith(QLatin1Char('(')) ? QString() : c->currentText().left(2); }

QCheckBox* marca(QWidget* pai, QLayout* l, const char* nome, const QString& texto, bool marcado)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcado);
    l->addWidget(c);
    return c;
}

double numero(const QLineEdit* e)
{
    bool ok = false;
    const double v = e->text().trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

QString n2(const zv::Currency& v) { return zv::formataNumero(v.paraDouble(), 2, true); }

} // namespace

TFrmArqText::TFrmArqText(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmArqText"));
    setWindowTitle(QStringLiteral("Impressão de Produtos"));
    auto* raiz = new QVBoxLayout(this);
    PgPaginas = new QTabWidget(this);
    PgPaginas->setObjectName(QStringLiteral("PgPaginas"));
    raiz->addWidget(PgPaginas);

    // First tab: the product list with taxes.
    auto* t1 = new QWidget(PgPaginas);
    t1->setObjectName(QStringLiteral("TabProdutos"));
    auto* l1 = new QGridLayout(t1);
    rgImprimir = new TGrupoOpcoes(QStringLiteral("rgImprimir"), QStringLiteral("Imprimir:"),
                                  {QStringLiteral("&Todos os Produtos"), QStringLiteral("&Vendidos no período abaixo"),
                                   QStringLiteral("&Comprados no período abaixo")},
                                  t1, Qt::Vertical);
    rgImprimir->setItemIndex(1);
    l1->addWidget(rgImprimir, 0, 0);
    auto* per = new QHBoxLayout;
    lblPeriodo = new QLabel(QStringLiteral("Vendidos de:"), t1);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    dtInicial = CampoDataTela(t1, "dtInicial");
    dtFinal = CampoDataTela(t1, "dtFinal");
    lblLancamento = new QLabel(QStringLiteral("Lançamento"), t1);
    edtLancamento = new QLineEdit(t1);
    edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    edtLancamento->setMaximumWidth(100);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPeriodo, dtInicial, dtFinal, lblLancamento, edtLancamento})
        per->addWidget(w);
    per->addStretch();
    l1->addLayout(per, 1, 0, 1, 2);
    rgFiltrar = new TGrupoOpcoes(QStringLiteral("rgFiltrar"), QStringLiteral("Filtrar Por:"),
                                 {QStringLiteral("Todos"), QStringLiteral("Grupo"), QStringLiteral("Fabricante"), QStringLiteral("Fornecedor")}, t1);
    rgFiltrar->setItemIndex(0);
    l1->addWidget(rgFiltrar, 2, 0);
    cbxNome = new QComboBox(t1);
    cbxNome->setObjectName(QStringLiteral("cbxNome"));
    cbxNome->setEditable(true);
    cbxNome->setInsertPolicy(QComboBox::NoInsert);
    cbxNome->setMinimumWidth(260);
    cbxNome->hide();
    l1->addWidget(cbxNome, 2, 1);
    rgOrdenar = new TGrupoOpcoes(QStringLiteral("rgOrdenar"), QStringLiteral("Ordenar Por:"),
                                 {QStringLiteral("&Código do produto"), QStringLiteral("&Descrição do produto"),
                                  QStringLiteral("&Aliquota Tributária"), QStringLiteral("&Margem de Venda")},
                                 t1, Qt::Vertical);
    rgOrdenar->setItemIndex(0);
    l1->addWidget(rgOrdenar, 3, 0);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo do Item:"), t1));
    cbxTipoItem = new QComboBox(t1);
    cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    cbxTipoItem->addItems(TiposItem);
    cbxTipoItem->setCurrentIndex(int(TiposItem.size()) - 1);
    tipo->addWidget(cbxTipoItem);
    l1->addLayout(tipo, 4, 0);
    auto* marcas = new QVBoxLayout;
    ckbPrecoCompra = marca(t1, marcas, "ckbPrecoCompra", QStringLiteral("Imprime preço de compra"), true);
    ckbIpi = marca(t1, marcas, "ckbIpi", QStringLiteral("Imprimir IPI %"), true);
    ckbIcms = marca(t1, marcas, "ckbIcms", QStringLiteral("Imprimir ICMS Crédito %"), true);
    ckbFrete = marca(t1, marcas, "ckbFrete", QStringLiteral("Imprimir Frete R$"), true);
    ckbMargem = marca(t1, marcas, "ckbMargem", QStringLiteral("Imprimir margem %"), true);
    ckbCustoFixo = marca(t1, marcas, "ckbCustoFixo", QStringLiteral("Imprimir Custo Fixo"), true);
    ckbOutrosImpostos = marca(t1, marcas, "ckbOutrosImpostos", QStringLiteral("Imprimir Outros Impostos"), true);
    ckbAtivos = marca(t1, marcas, "ckbAtivos", QStringLiteral("Imprimir Somente os ativos"), true);
    ckbServicos = marca(t1, marcas, "ckbServicos", QStringLiteral("Imprimir os serviços"), false);
    ckbPrecoCusto = marca(t1, marcas, "ckbPrecoCusto", QStringLiteral("Imprime preço de custo"), true);
    ckbCustoAquisicao = marca(t1, marcas, "ckbCustoAquisicao", QStringLiteral("Imprime custo aquisição"), false);
    ckbMarkupNegativo = marca(t1, marcas, "ckbMarkupNegativo", QStringLiteral("Markup negativo"), false);
    l1->addLayout(marcas, 0, 1, 1, 1, Qt::AlignTop);
    PgPaginas->addTab(t1, QStringLiteral("Relação de &Produtos com Impostos"));

    // Second tab: the stock-count sheet.
    auto* t2 = new QWidget(PgPaginas);
    t2->setObjectName(QStringLiteral("TabContagem"));
    auto* l2 = new QGridLayout(t2);
    rgAgrupar = new TGrupoOpcoes(QStringLiteral("rgAgrupar"), QStringLiteral("Agrupar por:"),
                                 {QStringLiteral("Grupo"), QStringLiteral("Fabricante"), QStringLiteral("Todos os produtos"),
                                  QStringLiteral("Prateleira"), QStringLiteral("Fabricante/SubGrupo"), QStringLiteral("Subgrupo de Produtos"),
                                  QStringLiteral("Fornecedor")},
                                 t2, Qt::Vertical);
    rgAgrupar->setItemIndex(0);
    rgOrdem = new TGrupoOpcoes(QStringLiteral("rgOrdem"), QStringLiteral("Ordenar por:"),
                               {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Referência")}, t2, Qt::Vertical);
    rgOrdem->setItemIndex(0);
    rgStatus = new TGrupoOpcoes(QStringLiteral("rgStatus"), QStringLiteral("Status Produto :"),
                                {QStringLiteral("Todos"), QStringLiteral("Ativo"), QStringLiteral("Inativo")}, t2, Qt::Vertical);
    rgStatus->setItemIndex(0);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(rgAgrupar);
    opcoes->addWidget(rgOrdem);
    opcoes->addWidget(rgStatus);
    opcoes->addWidget(new QLabel(QStringLiteral("Tipo do item"), t2));
    cbxTipoItemContagem = new QComboBox(t2);
    cbxTipoItemContagem->setObjectName(QStringLiteral("cbxTipoItemContagem"));
    cbxTipoItemContagem->addItems(TiposItem);
    opcoes->addWidget(cbxTipoItemContagem);
    opcoes->addWidget(new QLabel(QStringLiteral("Sub Grupo"), t2));
    cbxSubGrupo = new QComboBox(t2);
    cbxSubGrupo->setObjectName(QStringLiteral("cbxSubGrupo"));
    opcoes->addWidget(cbxSubGrupo);
    opcoes->addStretch();
    l2->addLayout(opcoes, 0, 0);
    lstItens = new ListaMarcavel(t2);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    lstItens->setMinimumWidth(300);
    l2->addWidget(lstItens, 0, 1);
    auto* m2 = new QVBoxLayout;
    ckbPrecoVenda = marca(t2, m2, "ckbPrecoVenda", QStringLiteral("Imprimir Preço de venda"), true);
    ckbEstoque = marca(t2, m2, "ckbEstoque", QStringLiteral("Imprimir Estoque"), false);
    ckbCodBarras = marca(t2, m2, "ckbCodBarras", QStringLiteral("Imprimir Codigo Barras"), true);
    ckbRefInterna = marca(t2, m2, "ckbRefInterna", QStringLiteral("Imprimir Ref. Interna"), false);
    ckbNomeFabricante = marca(t2, m2, "ckbNomeFabricante", QStringLiteral("Imprimir Nome do Fabricantes"), true);
    ckbLotes = marca(t2, m2, "ckbLotes", QStringLiteral("Exibir lotes"), true);
    ckbTabelaPreco = marca(t2, m2, "ckbTabelaPreco", QStringLiteral("Imprimir tabela de preço"), false);
    ckbMargens = marca(t2, m2, "ckbMargens", QStringLiteral("Imprimir margens"), false);
    ckbCusto = marca(t2, m2, "ckbCusto", QStringLiteral("Imprimir custo"), false);
    ckbTabelaPreco->setEnabled(false);
    ckbMargens->setEnabled(false);
    ckbCusto->setEnabled(false);
    m2->addWidget(new QLabel(QStringLiteral("Aumento (%)"), t2));
    edtAumento = new QLineEdit(QStringLiteral("0,00"), t2);
    edtAumento->setObjectName(QStringLiteral("edtAumento"));
    edtAumento->setMaximumWidth(90);
    AplicaFiltro(edtAumento, Filtro::Valor);
    m2->addWidget(edtAumento);
    m2->addStretch();
    l2->addLayout(m2, 0, 2);
    PgPaginas->addTab(t2, QStringLiteral("Relatório para &Contagem de Estoque"));

    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnMontaLista = BotaoTela(this, "BtnMontaLista", QStringLiteral("&Monta Lista"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnMontaLista->setEnabled(false);
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnMontaLista, BtnSair}));

    connect(rgImprimir, &TGrupoOpcoes::clicado, this, [this] { rgImprimirClick(); });
    connect(rgFiltrar, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { rgFiltrarClick(); }));
    connect(cbxNome, &QComboBox::activated, this, [this](int i) { m_codigo = i >= 0 && i < m_nomes.size() ? m_nomes[i].second : -1; });
    connect(cbxNome->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const int i = cbxNome->findText(cbxNome->currentText(), Qt::MatchFixedString);
        m_codigo = i >= 0 && i < m_nomes.size() && !cbxNome->currentText().isEmpty() ? m_nomes[i].second : -1;
    });
    connect(ckbPrecoCusto, &QCheckBox::clicked, this, [this](bool b) {
        if (b)
            ckbCustoAquisicao->setChecked(false);
    });
    connect(ckbCustoAquisicao, &QCheckBox::clicked, this, [this](bool b) {
        if (b)
            ckbPrecoCusto->setChecked(false);
    });
    connect(ckbCodBarras, &QCheckBox::clicked, this, [this](bool b) { ckbRefInterna->setChecked(!b); });
    connect(ckbRefInterna, &QCheckBox::clicked, this, [this](bool b) { ckbCodBarras->setChecked(!b); });
    connect(ckbTabelaPreco, &QCheckBox::toggled, this, [this](bool b) {
        ckbMargens->setEnabled(b);
        ckbCusto->setEnabled(b);
        for (QCheckBox* c : {ckbPrecoVenda, ckbNomeFabricante, ckbCodBarras, ckbRefInterna})
            c->setEnabled(!b);
    });
    connect(edtAumento, &QLineEdit::editingFinished, this, [this] { edtAumento->setText(zv::formataNumero(numero(edtAumento), 2, false)); });
    connect(lstItens, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (lstItens->row(it) != 0)
            return;
        const bool marcado = it->checkState() == Qt::Checked;
        const QSignalBlocker b(lstItens);
        for (int i = 1; i < lstItens->count(); ++i)
            lstItens->defineMarcado(i, marcado);
    });
    const auto remonta = zv::guardado(this, [this] { BtnMontaListaClick(); });
    connect(rgAgrupar, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] {
                const bool fabricante = rgAgrupar->ItemIndex() == FiltroContagem::Fabricante;
                if (!fabricante)
                    ckbTabelaPreco->setChecked(false);
                ckbTabelaPreco->setEnabled(fabricante);
                BtnMontaListaClick();
            }));
    connect(rgOrdem, &TGrupoOpcoes::clicado, this, remonta);
    connect(rgStatus, &TGrupoOpcoes::clicado, this, remonta);
    connect(PgPaginas, &QTabWidget::currentChanged, this, [this](int i) { BtnMontaLista->setEnabled(i == 1); });
    connect(BtnMontaLista, &QPushButton::clicked, this, remonta);
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The pop-up menu: help (F1, topic 21).
    criaMenuAjuda(this, 21);
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmArqText::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
    ckbLotes->setVisible(EstadoLogin().habilitaLoteValidade);
    PgPaginas->setCurrentIndex(0);
    rgImprimirClick();
    BtnMontaListaClick();
}

void TFrmArqText::rgImprimirClick()
{
    const int i = rgImprimir->ItemIndex();
    lblPeriodo->setText(i == 2 ? QStringLiteral("Recebidos :") : QStringLiteral("Vendidos de:"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblPeriodo, dtInicial, dtFinal})
        w->setVisible(i != 0);
    const bool lancto = i == 2 || rgFiltrar->ItemIndex() == 3;
    lblLancamento->setVisible(lancto);
    edtLancamento->setVisible(lancto);
}

void TFrmArqText::rgFiltrarClick()
{
    static const char* const listas[] = {
        "",
        "SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY nmGrupo, cdGrupo",
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' "
        "AND F.dsFlag = 'S' ORDER BY P.nmPessoa, P.cdPessoa",
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' "
        "ORDER BY P.nmPessoa, P.cdPessoa"};
    const int i = rgFiltrar->ItemIndex();
    m_nomes.clear();
    m_codigo = -1;
    cbxNome->clear();
    cbxNome->setVisible(i > 0);
    rgImprimirClick();
    if (i <= 0)
        return;
    zv::db::Consulta q(db(), QString::fromLatin1(listas[i]));
    q.executa();
    while (q.proxima()) {
        m_nomes.append({q.valor(0).toString(), q.valor(1).toInt()});
        cbxNome->addItem(q.valor(0).toString());
    }
    cbxNome->setCurrentIndex(-1);
    cbxNome->setFocus();
}

FiltroListaProdutos TFrmArqText::filtroLista() const
{
    FiltroListaProdutos f;
    f.imprimir = FiltroListaProdutos::Imprimir(std::max(0, rgImprimir->ItemIndex()));
    f.de = dtInicial->date();
    f.ate = dtFinal->date();
    f.lancamento = edtLancamento->text().trimmed();
    f.filtro = FiltroListaProdutos::Filtro(std::max(0, rgFiltrar->ItemIndex()));
    f.codigo = m_codigo;
    f.ordem = FiltroListaProdutos::Ordem(std::max(0, rgOrdenar->ItemIndex()));
    f.tipoItem = tipoItem(cbxTipoItem);
    f.somenteAtivos = ckbAtivos->isChecked();
    f.servicos = ckbServicos->isChecked();
    f.markupNegativo = ckbMarkupNegativo->isChecked();
    f.precoCusto = ckbPrecoCusto->isChecked();
    return f;
}

FiltroContagem TFrmArqText::filtroContagem() const
{
    FiltroContagem f;
    f.agrupar = FiltroContagem::Agrupar(std::max(0, rgAgrupar->ItemIndex()));
    f.ordem = FiltroContagem::Ordem(std::max(0, rgOrdem->ItemIndex()));
    f.status = FiltroContagem::Status(std::max(0, rgStatus->ItemIndex()));
    f.tipoItem = tipoItem(cbxTipoItemContagem);
    bool ok = false;
    const int sub = cbxSubGrupo->currentText().section(QLatin1Char('|'), 1).trimmed().toInt(&ok);
    f.cdSubGrupo = ok ? sub : -1;
    return f;
}

void TFrmArqText::BtnMontaListaClick()
{
    const FiltroContagem f = filtroContagem();
    cbxSubGrupo->clear();
    if (f.agrupar == FiltroContagem::FabricanteSubGrupo) {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo ORDER BY nmSubGrupo, cdSubGrupo"));
        q.executa();
        cbxSubGrupo->addItem(QString());
        while (q.proxima())
            cbxSubGrupo->addItem(q.valor(0).toString() + QLatin1Char('|') + q.valor(1).toString());
    }
    m_itens = itensContagem(db(), f);
    const QSignalBlocker b(lstItens);
    lstItens->clear();
    lstItens->adicionaItem(MarcaTodos);
    for (const ItemContagem& i : m_itens)
        lstItens->adicionaItem(i.texto);
    lstItens->setSortingEnabled(false);
}

// Errors while building or previewing reach the message service through the button's guard: a
// failed print is never passed over in silence.
void TFrmArqText::BtnImprimirClick()
{
    Grupos_Selecionados.clear();
    if (PgPaginas->currentIndex() == 0) {
        imprimeLista();
        return;
    }
    List_Cod_Grupo.clear();
    List_Fabricante.clear();
    const FiltroContagem f = filtroContagem();
    for (int i = 1; i < lstItens->count() && i - 1 < m_itens.size(); ++i)
        if (lstItens->marcado(i)) {
            List_Cod_Grupo << m_itens[i - 1].valor;
            if (f.agrupar == FiltroContagem::Fabricante || f.agrupar == FiltroContagem::FabricanteSubGrupo
                || f.agrupar == FiltroContagem::Fornecedor)
                List_Fabricante << m_itens[i - 1].valor;
        }
    if (ckbTabelaPreco->isChecked()) {
        if (ckbMargens->isChecked() || ckbCusto->isChecked())
            imprimeTabelaMargens();
        else
            imprimeTabelaPreco();
        return;
    }
    imprimeContagem();
}

void TFrmArqText::imprimeLista()
{
    const FiltroListaProdutos f = filtroLista();
    const QString recusa = confereFiltroListaProdutos(f);
    if (!recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        cbxNome->setFocus();
        return;
    }
    auto q = consultaListaProdutos(f).cria(db());
    q->executa();
    Dados dados = Dados::deConsulta(*q);
    if (dados.vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existe lançamento para ser impresso!"),
                               QStringLiteral("Informação"));
        return;
    }
    QStringList codigos;
    ResumoListaProdutos resumo(f);
    for (int i = 0; i < dados.quantidade(); ++i) {
        codigos << dados.valor(i, QStringLiteral("cdProduto")).toString();
        resumo.soma(dados.valor(i, QStringLiteral("nrQtdReal")).toDouble(), dados.valor(i, QStringLiteral("Qtd")).toDouble(),
                    dados.valor(i, QStringLiteral("vlPreco")).toDouble(), dados.valor(i, QStringLiteral("nrCustofinal_v")).toDouble(),
                    dados.valor(i, QStringLiteral("vlCompra")).toDouble());
    }
    if (f.imprimir != FiltroListaProdutos::Todos)
        Grupos_Selecionados = codigos.join(QLatin1Char(','));

    TRelPaisagem rel(this, tituloListaProdutos(f));
    rel.setWindowTitle(QStringLiteral("Tabela de produtos"));
    rel.QRMdRel.defineDados(dados);
    const double l = rel.larguraUtil;
    static const char* const rotulos[] = {"Fornecedor:   ", "Grupo:   ", "Fabricante:   ", "Fornecedor:   "};
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 23);
    cab.texto(0, 0, 120, 5, QString::fromUtf8(rotulos[f.filtro]) + (f.filtro ? cbxNome->currentText() : QString()))
        .chamado(QStringLiteral("QRLblFiltro"));
    cab.texto(130, 0, 80, 5, QStringLiteral("Nº Nota: ") + edtLancamento->text());
    cab.texto(60, 6, 90, 5, QStringLiteral("Tributos de Compra")).negrito().centralizado();
    cab.texto(152, 6, 40, 5, QStringLiteral("Tributos sobre a Venda")).negrito().centralizado();
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
    double x = 0;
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
    cab.texto(13, 13, 50, 5, QStringLiteral("Descrição")).negrito();
    det.campo(13, 0, 50, 5, QStringLiteral("nmProduto"));
    cab.texto(64, 13, 9, 5, QStringLiteral("Und")).negrito();
    det.campo(64, 0, 9, 5, QStringLiteral("dsUnidade"));
    x = 74;
    coluna(QStringLiteral("C. Médio"), QStringLiteral("vlCustoMedio"), 13);
    coluna(QStringLiteral("P.Compra"), QStringLiteral("vlCompra"), 13, ckbPrecoCompra->isChecked());
    coluna(QStringLiteral("Icms %"), QStringLiteral("nrIcms"), 10, ckbIcms->isChecked());
    coluna(QStringLiteral("IPI %"), QStringLiteral("nrIpi"), 10, ckbIpi->isChecked());
    coluna(QStringLiteral("Frete"), QStringLiteral("nrFrete"), 10, ckbFrete->isChecked());
    coluna(QStringLiteral("IcmsSub R$"), QStringLiteral("MVASTRET"), 14);
    coluna(QStringLiteral("Federais"), QStringLiteral("NrOutrosImpostos"), 12, ckbOutrosImpostos->isChecked());
    coluna(QStringLiteral("Cust Fixo %"), QStringLiteral("NrCustoFixo"), 14, ckbCustoFixo->isChecked());
    coluna(QStringLiteral("Trib-Icms %"), QStringLiteral("vlValor"), 14);
    if (ckbCustoAquisicao->isChecked())
        coluna(QStringLiteral("Aquisição"), QStringLiteral("nrCustoAquisicao"), 14);
    else if (ckbPrecoCusto->isChecked())
        coluna(QStringLiteral("P.Custo"), QStringLiteral("nrCustofinal_v"), 14);
    coluna(QStringLiteral("P. Varejo"), QStringLiteral("vlPreco"), 14);
    coluna(QStringLiteral("Markup"), QStringLiteral("nrMarkup_V"), 12, ckbMargem->isChecked());
    coluna(QStringLiteral("P. Atac"), QStringLiteral("vlAtacado"), 13);
    coluna(QStringLiteral("Qtd"), QStringLiteral("Qtd"), std::max(10.0, l - x));

    Banda& fim = rel.QRMdRel.banda(TipoBanda::Resumo, 52);
    fim.texto(0, 1, 30, 5, QStringLiteral("Listados -->")).negrito();
    fim.total(31, 1, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto"));
    const QString pct0 = zv::formataNumero(resumo.diferencaPercentual(), 2, true);
    const QString pct1 = zv::formataNumero(resumo.margemPercentual(), 2, true);
    const QStringList linhas = {QStringLiteral("Preço de Custo: ") + n2(resumo.custo()), QStringLiteral("Preço de Compra: ") + n2(resumo.compra()),
                                QStringLiteral("Preço de Venda: ") + n2(resumo.venda()), QStringLiteral("Diferença R$: ") + n2(resumo.diferenca()),
                                QStringLiteral("Diferença %: ") + pct0, QStringLiteral("Margem %: ") + pct1};
    for (int i = 0; i < linhas.size(); ++i)
        fim.texto(0, 7 + 5 * i, 90, 5, linhas[i]).chamado(QStringLiteral("QRLblResumo%1").arg(i));
    fim.texto(100, 7, l - 100, 5, QStringLiteral("Valores calculados com base na da quandidade em estoque e custos atuais dos produtos"));
    fim.texto(100, 12, l - 100, 10,
              QStringLiteral("Recomedamos utilizar o relatório de lucratividade, pois o mesmo irá espelhar de forma mais próxima da realidade"))
        .comQuebra(false);
    const char* const notas[] = {"Valor total da nota:", "Desdobramento das dupicatas:", "Frete:", "IPI:", "ICMS"};
    for (int i = 0; i < 5; ++i)
        fim.texto(100, 23 + 5 * i, 80, 5, QString::fromUtf8(notas[i]));
    rel.Preview();
}

void TFrmArqText::imprimeContagem()
{
    if (List_Cod_Grupo.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não existem grupos, fabricantes ou produtos selecionados!"));
        return;
    }
    const FiltroContagem f = filtroContagem();
    auto q = consultaContagem(db(), f, List_Cod_Grupo).cria(db());
    q->executa();
    Dados dados = Dados::deConsulta(*q);
    Grupos_Selecionados = List_Cod_Grupo.join(QLatin1Char(','));
    const bool estoque = ckbEstoque->isChecked();
    TotalContagem total;
    for (int i = 0; i < dados.quantidade(); ++i)
        total.soma(dados.valor(i, QStringLiteral("nrQtdReal")).toDouble());
    const bool lotes = EstadoLogin().ramoAtividade.trimmed().toUpper() == QLatin1String("H") && ckbLotes->isChecked();

    TFrmMdRel rel(this);
    rel.QRLblTitulo->texto = tituloContagem(f.agrupar, cbxSubGrupo->currentText());
    rel.QRMdRel.defineDados(dados);
    const double l = rel.QRMdRel.larguraUtil();
    const bool todos = f.agrupar == FiltroContagem::TodosProdutos;
    const bool refInterna = ckbRefInterna->isChecked();
    const QString grupo = colunaGrupoContagem(f.agrupar);
    if (!grupo.isEmpty())
        rel.QRMdRel.grupo(grupo).cabecalho(7).campo(0, 1, 120, 5, grupo).negrito();
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 6);
    double x = 0;
    const auto coluna = [&](const QString& titulo, const QString& campo, double w, const QString& mascara = {}) {
        cab.texto(x, 0, w, 5, titulo).negrito().tamanhoFonte(7);
        Elemento& e = det.campo(x, 0, w, 5, campo);
        if (!mascara.isEmpty())
            e.comMascara(mascara).aDireita();
        x += w + 1;
    };
    coluna(QStringLiteral("Código"), QStringLiteral("cdProduto"), 12);
    if (todos)
        coluna(refInterna ? QStringLiteral("Ref. Interna") : QStringLiteral("Cód. Barras"),
               refInterna ? QStringLiteral("cdCodigoDic") : QStringLiteral("cdFabricante"), 22);
    else
        coluna(QStringLiteral("Codigo Barras"), QStringLiteral("cdFabricante"), 22);
    coluna(QStringLiteral("Referência"), !todos && refInterna ? QStringLiteral("cdCodigoDic") : QStringLiteral("dsReferencia"), 18);
    coluna(QStringLiteral("Descrição"), QStringLiteral("nmProduto"), 42);
    if (ckbPrecoVenda->isChecked())
        coluna(QStringLiteral("Preço"), QStringLiteral("Preco"), 14, QStringLiteral("0.00"));
    if (ckbNomeFabricante->isChecked()) {
        const bool porPessoa = f.agrupar == FiltroContagem::Fabricante || f.agrupar == FiltroContagem::FabricanteSubGrupo
                               || f.agrupar == FiltroContagem::Fornecedor;
        coluna(porPessoa ? QStringLiteral("Grupo") : QStringLiteral("Fabricante"), porPessoa ? QStringLiteral("nmGrupo") : QStringLiteral("nmPessoa"), 22);
    }
    coluna(QStringLiteral("Und"), QStringLiteral("dsUnidade"), 8);
    coluna(QStringLiteral("Embal."), QStringLiteral("dsEmbalagem"), 9);
    coluna(QStringLiteral("Prat."), QStringLiteral("dsPrateleira"), 10);
    if (estoque)
        coluna(QStringLiteral("Quantd"), QStringLiteral("nrQtdReal"), 13, QStringLiteral("0.00"));
    cab.texto(x, 0, std::max(18.0, l - x), 5, QStringLiteral("Contagem")).negrito();
    det.texto(x, 0, std::max(18.0, l - x), 5, QStringLiteral("[           ]")).aDireita();
    if (lotes) {
        const QSqlDatabase banco = db();
        const bool positivos = ckbMargens->isChecked();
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
        fim.texto(l - 30, 1, 30, 5, zv::formataNumero(total.total().paraDouble(), 2)).aDireita().chamado(QStringLiteral("QRLblTotal"));
    }
    rel.Preview();
}

void TFrmArqText::imprimeTabelaPreco()
{
    const double aumento = numero(edtAumento);
    for (const QString& fabricante : List_Fabricante) {
        auto q = consultaTabelaPreco(fabricante.toInt(), aumento, filtroContagem().ordem).cria(db());
        q->executa();
        TFrmMdRel rel(this);
        rel.setWindowTitle(QStringLiteral("Relatório de Produto"));
        rel.QRLblTitulo->texto = QStringLiteral("Tabela de Preço Fabricante: ") + fabricante;
        rel.QRMdRel.defineDados(Dados::deConsulta(*q));
        rel.QRMdRel.grupo(QStringLiteral("SubGrupo")).cabecalho(7).campo(0, 1, 120, 5, QStringLiteral("SubGrupo")).negrito();
        Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
        Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
        const bool estoque = ckbEstoque->isChecked();
        struct C {
            const char* titulo;
            const char* campo;
            double x, w;
            const char* mascara;
        };
        const C cs[] = {{"Código", "codigo", 0, 12, nullptr},       {"Descrição", "Descricao", 13, 60, nullptr},
                        {"Und", "Und", 74, 8, nullptr},             {"Embalagem", "Complem", 83, 18, nullptr},
                        {"Referência", "Referencia", 102, 22, nullptr}, {"Atacado", "Atacado", 125, 18, "#,##0.00"},
                        {"Varejo", "Varejo", 144, 18, "#,##0.00"},
                        {estoque ? "Estoque" : "Grupo", estoque ? "Estoque" : "Grupo", 163, 30, estoque ? "#,##0.00" : nullptr}};
        for (const C& c : cs) {
            Elemento& t = cab.texto(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
            Elemento& v = det.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
            if (c.mascara) {
                t.aDireita();
                v.comMascara(QString::fromLatin1(c.mascara)).aDireita();
            }
        }
        rel.Preview();
    }
}

void TFrmArqText::imprimeTabelaMargens()
{
    const bool custo = ckbCusto->isChecked();
    for (const QString& fabricante : List_Fabricante) {
        auto q = consultaTabelaMargens(fabricante.toInt()).cria(db());
        q->executa();
        TFrmMdRel rel(this);
        rel.QRLblTitulo->texto = QStringLiteral("Tabela de margens Fabricante: ") + fabricante;
        rel.QRMdRel.defineDados(Dados::deConsulta(*q));
        Grupo& g = rel.QRMdRel.grupo(QStringLiteral("nmSubGrupo"));
        g.cabecalho(7).campo(0, 1, 120, 5, QStringLiteral("nmSubGrupo")).negrito();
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
        QList<C> cs = {{QStringLiteral("Cod"), "cdProduto", 0, 12, false},         {QStringLiteral("Descrição"), "nmProduto", 13, 55, false},
                       {QStringLiteral("UND"), "dsUnidade", 69, 8, false},          {QStringLiteral("Referencia"), "dsReferencia", 78, 20, false},
                       {QStringLiteral("Compra"), custo ? "Compra" : "vlcompra", 99, 16, true}};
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
            }
        }
        rel.Preview();
    }
}
