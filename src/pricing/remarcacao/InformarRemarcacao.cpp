#include "pricing/remarcacao/InformarRemarcacao.h"

#include "pricing/remarcacao/RelItensRemarcacao.h"
#include "pricing/remarcacao/RelRemarcacao.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "frame/forms/TitulosGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace zv::precos {
namespace {

enum Col { CCodigo, CDescricao, CMarkup, CCompraAntes, CCustoAntes, CVendaAntes, CMargemAntes, CCompra, CCusto, CSugerido,
           CAlterado, CMargem, CMarcaFigura, CMarca };

// The editor of a price column that reports its text on every key release, before the cell takes it.
class DelegatePrecoDigitado : public QStyledItemDelegate {
public:
    DelegatePrecoDigitado(QObject* pai, std::function<void(int, const QString&)> aoSoltar)
        : QStyledItemDelegate(pai)
        , m_aoSoltar(std::move(aoSoltar))
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        editor->setProperty("linhaPreco", indice.row());
        return editor;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool tratado = QStyledItemDelegate::eventFilter(o, e);
        if (e->type() == QEvent::KeyRelease)
            if (auto* editor = qobject_cast<QLineEdit*>(o))
                m_aoSoltar(editor->property("linhaPreco").toInt(), editor->text());
        return tratado;
    }

private:
    std::function<void(int, const QString&)> m_aoSoltar;
};

QString dois(double v) { return zv::formataNumero(v, 2, false); }

double numeroCelula(const QTableWidget* g, int l, int c)
{
    double v = 0;
    const QTableWidgetItem* i = g->item(l, c);
    return i && zv::configuracao::leDecimal(i->text(), v) ? v : 0;
}

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

const QStringList TiposItem = {
    QStringLiteral("Mercadoria para Revenda|00"), QStringLiteral("Matéria-Prima|01"), QStringLiteral("Embalagem|02"),
    QStringLiteral("Produto em Processo|03"), QStringLiteral("Produto Acabado|04"), QStringLiteral("Subproduto|05"),
    QStringLiteral("Produto Intermediário|06"), QStringLiteral("Material de Uso e Consumo|07"),
    QStringLiteral("Ativo Imobilizado|08"), QStringLiteral("Serviços|09"), QStringLiteral("Outros insumos|10"),
    QStringLiteral("Outras|99"), QStringLiteral("<Nenhum tipo>")};

} // namespace

TfrmInformarRemarcacao::TfrmInformarRemarcacao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmInformarRemarcacao"));
    setWindowTitle(QStringLiteral("Informar Remarcação dos Preços"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // Re-markings done.
    tsRemarcacoes = new QWidget;
    tsRemarcacoes->setObjectName(QStringLiteral("tsRemarcacoes"));
    PageControl1->addTab(tsRemarcacoes, QStringLiteral("Remarcações realizadas"));
    auto* l1 = new QVBoxLayout(tsRemarcacoes);
    auto* busca = new QHBoxLayout;
    dtpInicio = CampoDataTela(tsRemarcacoes, "dtpInicio");
    dtpFim = CampoDataTela(tsRemarcacoes, "dtpFim");
    cbxTipoFiltro = new QComboBox(tsRemarcacoes);
    cbxTipoFiltro->setObjectName(QStringLiteral("cbxTipoFiltro"));
    cbxTipoFiltro->addItems({QStringLiteral("Nenhum"), QStringLiteral("Número da Remarcação"), QStringLiteral("Código do grupo"),
                             QStringLiteral("Nome do grupo"), QStringLiteral("Código do fabricante"),
                             QStringLiteral("Nome do fabricante"), QStringLiteral("Código do fornecedor"),
                             QStringLiteral("Nome do fornecedor"), QStringLiteral("Prateleira")});
    cbxFiltro = new QComboBox(tsRemarcacoes);
    cbxFiltro->setObjectName(QStringLiteral("cbxFiltro"));
    cbxFiltro->setEditable(true);
    cbxFiltro->setEnabled(false);
    cbxFiltro->setMinimumWidth(220);
    busca->addWidget(RotuloCampo(tsRemarcacoes, "lblPeriodo", QStringLiteral("Período"), dtpInicio));
    busca->addWidget(dtpInicio);
    busca->addWidget(RotuloTela(QStringLiteral("a"), tsRemarcacoes));
    busca->addWidget(dtpFim);
    busca->addWidget(RotuloCampo(tsRemarcacoes, "lblFiltro", QStringLiteral("Filtro"), cbxTipoFiltro));
    busca->addWidget(cbxTipoFiltro);
    busca->addWidget(cbxFiltro, 1);
    l1->addLayout(busca);
    sgRemarcacao = grade(tsRemarcacoes, "sgRemarcacao",
                         {QStringLiteral("Remarcação"), QStringLiteral("Data"), QStringLiteral("Dia da remarcação"), QStringLiteral("Usuário")});
    sgRemarcacao->horizontalHeader()->setStretchLastSection(true);
    sgItemRemarcacao = grade(tsRemarcacoes, "sgItemRemarcacao",
                             {QStringLiteral("Remarcação"), QStringLiteral("Cód.Produto"), QStringLiteral("Descrição"),
                              QStringLiteral("Varejo.Antes"), QStringLiteral("Varejo.Depois"), QStringLiteral("Atacado.Antes"),
                              QStringLiteral("Atacado.Depois")});
    sgItemRemarcacao->setColumnWidth(2, 240);
    CabemTitulosGrid(sgRemarcacao);
    CabemTitulosGrid(sgItemRemarcacao);
    l1->addWidget(sgRemarcacao, 1);
    l1->addWidget(sgItemRemarcacao, 2);

    // Manual re-marking.
    tsManual = new QWidget;
    tsManual->setObjectName(QStringLiteral("tsManual"));
    PageControl1->addTab(tsManual, QStringLiteral("Remarcação manual"));
    auto* l2 = new QVBoxLayout(tsManual);
    auto* opcoes = new QHBoxLayout;
    rgPrecos = new TGrupoOpcoes(QStringLiteral("rgPrecos"), QStringLiteral("Preços Alterados"),
                                {QStringLiteral("Preço Varejo"), QStringLiteral("Preço Atacado"), QStringLiteral("Custo Final Varejo"),
                                 QStringLiteral("Custo Final Atacado")},
                                tsManual, Qt::Vertical);
    rgPrecos->setItemIndex(0);
    rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QStringLiteral("Filtro"),
                                {QStringLiteral("&Nenhum"), QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"),
                                 QStringLiteral("Fornece&dor"), QStringLiteral("&Lançamento"), QStringLiteral("&Prateleira"),
                                 QStringLiteral("&Produto")},
                                tsManual, Qt::Horizontal, 4);
    rgFiltro->setItemIndex(0);
    opcoes->addWidget(rgPrecos);
    opcoes->addWidget(rgFiltro, 1);
    l2->addLayout(opcoes);
    auto* campos = new QHBoxLayout;
    lblFiltro = RotuloCampo(tsManual, "lblFiltroManual", QStringLiteral("Filtro: Nenhum"));
    cbxNome = new QComboBox(tsManual);
    cbxNome->setObjectName(QStringLiteral("cbxNome"));
    cbxNome->setEnabled(false);
    cbxNome->setMinimumWidth(220);
    edtCodigo = new QLineEdit(tsManual);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setEnabled(false);
    edtCodigo->setMaximumWidth(90);
    AplicaFiltro(edtCodigo, Filtro::SoDigito);
    edtLancamento = new QLineEdit(tsManual);
    edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    edtLancamento->setPlaceholderText(QStringLiteral("Lançamento"));
    AplicaFiltro(edtLancamento, Filtro::SoDigito);
    edtLancamento->hide();
    cbxTipoItem = new QComboBox(tsManual);
    cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    cbxTipoItem->addItems(TiposItem);
    campos->addWidget(lblFiltro);
    campos->addWidget(cbxNome, 1);
    campos->addWidget(edtCodigo);
    campos->addWidget(edtLancamento);
    campos->addWidget(RotuloCampo(tsManual, "lblTipoItem", QStringLiteral("Tipo do item"), cbxTipoItem));
    campos->addWidget(cbxTipoItem);
    btnMontar = BotaoTela(tsManual, "btnMontar", QStringLiteral("&Montar lista"));
    campos->addWidget(btnMontar);
    l2->addLayout(campos);
    SgDados = grade(tsManual, "SgDados",
                    {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Markup"), QStringLiteral("P. Compra"),
                     QStringLiteral("Custo F."), QStringLiteral("P. Venda"), QStringLiteral("M. Lucro"), QStringLiteral("P. Compra"),
                     QStringLiteral("Custo F."), QStringLiteral("P. Sug."), QStringLiteral("P. Alterado"), QStringLiteral("M. Lucro"),
                     QString(), QString()});
    SgDados->setColumnHidden(CMarca, true);
    SgDados->setColumnWidth(CDescricao, 220);
    SgDados->setColumnWidth(CMarcaFigura, 28);
    CabemTitulosGrid(SgDados);
    SgDados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    SgDados->setMinimumSize(900, 280);
    SgDados->installEventFilter(this);
    l2->addWidget(SgDados, 1);
    auto* pe = new QHBoxLayout;
    chkTodos = new QCheckBox(QStringLiteral("Todos"), tsManual);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    chkTodos->setEnabled(false);
    lblTotal = RotuloCampo(tsManual, "lblTotal", QString());
    pnlMargemNegativa = RotuloCampo(tsManual, "pnlMargemNegativa", QStringLiteral("Margem negativa"));
    pnlMargemNegativa->setStyleSheet(QStringLiteral("background: red; color: white; padding: 2px;"));
    btnRemarcar = BotaoTela(tsManual, "btnRemarcar", QStringLiteral("&Remarcar"));
    btnRemarcar->setToolTip(QStringLiteral("Tornar definitivo o preço do produto, que foi alterado na entrada. "));
    lblLegendaFigura = RotuloCampo(tsManual, "lblLegendaFigura", QStringLiteral("✔"));
    lblLegendaFigura->hide();
    lblLegenda = RotuloCampo(tsManual, "lblLegenda", QString());
    pe->addWidget(chkTodos);
    pe->addWidget(lblLegendaFigura);
    pe->addWidget(lblLegenda);
    pe->addWidget(lblTotal);
    pe->addWidget(pnlMargemNegativa);
    pe->addStretch();
    btnImprimirLista = BotaoTela(tsManual, "btnImprimirLista", QStringLiteral("Imprimir"));
    btnImprimirLista->setToolTip(QStringLiteral("Imprime os itens da tabela acima."));
    pe->addWidget(btnImprimirLista);
    pe->addWidget(btnRemarcar);
    l2->addLayout(pe);

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime as remarcações que estão sendo exibidas na tela."));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));

    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtpInicio->setDate(hoje);
    dtpFim->setDate(hoje);
    btnMontar->setEnabled(false);
    btnRemarcar->setEnabled(false);

    connect(dtpInicio, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { PesquisaRemarcacoes(); }));
    connect(dtpFim, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { PesquisaRemarcacoes(); }));
    connect(cbxTipoFiltro, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { preencheFiltroTexto(); }));
    connect(cbxFiltro, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { PesquisaRemarcacoes(); }));
    connect(sgRemarcacao, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int l, int) { MostraItensDe(l); }));
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
        PesquisaRemarcacoes();
        const bool manual = PageControl1->currentWidget() == tsManual;
        btnMontar->setEnabled(manual);
        btnRemarcar->setEnabled(manual);
        btnImprimir->setEnabled(!manual);
    }));
    connect(rgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { rgFiltroClick(); }));
    connect(rgPrecos, &TGrupoOpcoes::clicado, this, [this] { btnMontar->setEnabled(true); });
    connect(cbxTipoItem, &QComboBox::activated, this, [this] { btnMontar->setEnabled(true); });
    connect(cbxNome, &QComboBox::activated, this, [this](int i) {
        const int filtro = rgFiltro->ItemIndex();
        if (filtro >= 1 && filtro <= 4) {
            edtCodigo->setText(i >= 0 && i < m_codigosFiltro.size() ? QString::number(m_codigosFiltro[i]) : QString());
            btnMontar->setEnabled(true);
        }
    });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (rgFiltro->ItemIndex() == 6 && !edtCodigo->text().isEmpty())
            btnMontar->setEnabled(true);
    });
    connect(btnMontar, &QPushButton::clicked, this, zv::guardado(this, [this] { MontaLista(); }));
    connect(btnRemarcar, &QPushButton::clicked, this, zv::guardado(this, [this] { Remarcar(); }));
    connect(chkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int l = 0; l < SgDados->rowCount(); ++l)
            defineMarca(l, marcado);
    });
    connect(SgDados, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int l, int c) {
        if (c == CMarcaFigura)
            MarcaLinha(l);
    }));
    // Each key released while "P. Alterado" is typed recomputes the row's new margin.
    SgDados->setItemDelegateForColumn(CAlterado, new DelegatePrecoDigitado(SgDados, [this](int l, const QString& texto) {
        zv::guardado(this, [this, l, texto] { RecalculaMargem(l, zv::leNumeroTexto(texto.trimmed()).value_or(0)); })();
    }));
    connect(SgDados, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (c == CAlterado)
            zv::guardado(this, [this, l] { RecalculaMargem(l); })();
    });
    connect(btnImprimirLista, &QPushButton::clicked, this, zv::guardado(this, [this] { ImprimeLista(); }));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { ImprimeRemarcacoes(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
    PesquisaRemarcacoes();
}

void TfrmInformarRemarcacao::preencheFiltroTexto()
{
    const int k = cbxTipoFiltro->currentIndex();
    cbxFiltro->blockSignals(true);
    cbxFiltro->clear();
    cbxFiltro->setEnabled(k != 0);
    const auto lista = [this](const QList<TCodigoNome>& itens) {
        for (const TCodigoNome& i : itens)
            cbxFiltro->addItem(i.nome + QStringLiteral(" | ") + QString::number(i.codigo));
    };
    if (k == 3)
        lista(TDAOLojaConsultas::getGrupos());
    else if (k == 5)
        lista(TDAOLojaConsultas::getFabricantes(true));
    else if (k == 7)
        for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(true, false))
            cbxFiltro->addItem(f.nome + QStringLiteral(" | ") + QString::number(f.codigo));
    else if (k == 8)
        cbxFiltro->addItems(TDAOLojaConsultas::getPrateleiras());
    cbxFiltro->setCurrentIndex(-1);
    cbxFiltro->blockSignals(false);
    PesquisaRemarcacoes();
}

void TfrmInformarRemarcacao::PesquisaRemarcacoes()
{
    if (dtpFim->date() < dtpInicio->date()) {
        zv::mensagens().avisa(QStringLiteral("Período incorreto, as datas estão numa ordenação inválida. Corrija e tente novamente."));
        return;
    }
    const int k = cbxTipoFiltro->currentIndex();
    const QString texto = cbxFiltro->currentText();
    int numero = -1;
    if (!texto.isEmpty() && k >= 1 && k <= 7) {
        const QString parte = (k == 3 || k == 5 || k == 7) ? (texto.contains(QLatin1Char('|')) ? PegaCampo(texto, QStringLiteral("|"), 2) : QString())
                                                           : texto;
        bool ok = false;
        numero = parte.trimmed().toInt(&ok);
        if (!ok)
            numero = 999999;
    }
    const int remarcacao = k == 1 ? numero : -1;
    const int grupo = (k == 2 || k == 3) ? numero : -1;
    const int fabricante = (k == 4 || k == 5) ? numero : -1;
    const int fornecedor = (k == 6 || k == 7) ? numero : -1;
    const QString prateleira = k == 8 ? texto.trimmed() : QString();
    const QList<TRemarcacao> lista = TDAOLojaConsultas::getRemarcacoes(QDateTime(dtpInicio->date(), QTime()), QDateTime(dtpFim->date(), QTime()),
                                                                       fornecedor, fabricante, grupo, prateleira, remarcacao);
    sgRemarcacao->setRowCount(0);
    sgItemRemarcacao->setRowCount(0);
    QStringList itens;
    for (const TRemarcacao& r : lista) {
        const int l = sgRemarcacao->rowCount();
        sgRemarcacao->insertRow(l);
        QString dia = DiaSemana(r.dataHora().date());
        if (!dia.isEmpty())
            dia[0] = dia[0].toUpper();
        QString usuario;
        if (r.cdOperador() != -1)
            if (const auto f = TNEGFuncionario::getFuncionario(r.cdOperador()))
                usuario = f->nome();
        const QString celulas[] = {QString::number(r.codigo()), r.dataHora().toString(QStringLiteral("dd/MM/yyyy hh:mm")), dia, usuario};
        for (int c = 0; c < 4; ++c)
            sgRemarcacao->setItem(l, c, new QTableWidgetItem(celulas[c]));
        for (const TItemRemarcacao& i : r.itens()) {
            const int li = sgItemRemarcacao->rowCount();
            sgItemRemarcacao->insertRow(li);
            const QString ci[] = {QString::number(r.codigo()), QString::number(i.codigoProduto()), i.descricaoProduto(),
                                  i.precoVarejoAntigo().formata(2), i.precoVarejoNovo().formata(2),
                                  i.precoAtacadoAntigo().formata(2), i.precoAtacadoNovo().formata(2)};
            for (int c = 0; c < 7; ++c)
                sgItemRemarcacao->setItem(li, c, new QTableWidgetItem(ci[c]));
            itens << QString::number(i.codigoProduto());
        }
    }
    itens << QStringLiteral("-1");
    ListaItens = itens.join(QLatin1Char(','));
}

void TfrmInformarRemarcacao::MostraItensDe(int linha)
{
    bool ok = false;
    const int codigo = sgRemarcacao->item(linha, 0) ? sgRemarcacao->item(linha, 0)->text().toInt(&ok) : 0;
    if (!ok || codigo <= 0) {
        PesquisaRemarcacoes();
        return;
    }
    const TRemarcacao r = TDAOLojaConsultas::getRemarcacao(codigo);
    sgItemRemarcacao->setRowCount(0);
    for (const TItemRemarcacao& i : r.itens()) {
        const int li = sgItemRemarcacao->rowCount();
        sgItemRemarcacao->insertRow(li);
        const QString ci[] = {QString::number(codigo), QString::number(i.codigoProduto()), i.descricaoProduto(),
                              i.precoVarejoAntigo().formata(2), i.precoVarejoNovo().formata(2),
                              i.precoAtacadoAntigo().formata(2), i.precoAtacadoNovo().formata(2)};
        for (int c = 0; c < 7; ++c)
            sgItemRemarcacao->setItem(li, c, new QTableWidgetItem(ci[c]));
    }
}

void TfrmInformarRemarcacao::rgFiltroClick()
{
    const int i = rgFiltro->ItemIndex();
    cbxNome->clear();
    edtCodigo->clear();
    edtCodigo->setEnabled(i == 6);
    edtLancamento->setVisible(i == 4);
    m_codigosFiltro.clear();
    static const char* const rotulos[] = {"Filtro: Nenhum", "Grupo", "Fabricante", "Fornecedor", "Fornecedor", "Prateleira", "Descrição"};
    lblFiltro->setText(QString::fromUtf8(rotulos[std::clamp(i, 0, 6)]));
    cbxNome->setEnabled(i >= 1 && i <= 5);
    QList<TCodigoNome> itens;
    if (i == 1)
        itens = TDAOLojaConsultas::getGrupos();
    else if (i == 2)
        itens = TDAOLojaConsultas::getFabricantes(false);
    else if (i == 3 || i == 4)
        for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(false, false))
            itens.append({f.codigo, f.nome});
    for (const TCodigoNome& c : itens) {
        cbxNome->addItem(c.nome);
        m_codigosFiltro << c.codigo;
    }
    if (i == 5)
        cbxNome->addItems(TDAOLojaConsultas::getPrateleiras());
    cbxNome->setCurrentIndex(-1);
}

void TfrmInformarRemarcacao::defineMarca(int linha, bool marca)
{
    SgDados->blockSignals(true);
    SgDados->setItem(linha, CMarca, new QTableWidgetItem(marca ? QStringLiteral("S") : QStringLiteral("N")));
    auto* figura = new QTableWidgetItem(marca ? QStringLiteral("✔") : QStringLiteral("✘"));
    figura->setTextAlignment(Qt::AlignCenter);
    figura->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    SgDados->setItem(linha, CMarcaFigura, figura);
    SgDados->blockSignals(false);
}

bool TfrmInformarRemarcacao::marcada(int linha) const
{
    const QTableWidgetItem* i = SgDados->item(linha, CMarca);
    return i && i->text() == QLatin1String("S");
}

void TfrmInformarRemarcacao::MarcaLinha(int linha)
{
    if (numeroCelula(SgDados, linha, CMargem) <= 0) {
        zv::mensagens().avisa(QStringLiteral("Não é possivel remarcar um preço com margem negativa."));
        return;
    }
    defineMarca(linha, !marcada(linha));
}

void TfrmInformarRemarcacao::RecalculaMargem(int linha, std::optional<double> precoDigitado)
{
    const int codigo = SgDados->item(linha, CCodigo) ? SgDados->item(linha, CCodigo)->text().toInt() : 0;
    const double preco = precoDigitado ? *precoDigitado : numeroCelula(SgDados, linha, CAlterado);
    const double margem = novaMargemRemarcacao(codigo, preco, numeroCelula(SgDados, linha, CSugerido),
                                               numeroCelula(SgDados, linha, CMarkup));
    SgDados->blockSignals(true);
    auto* item = new QTableWidgetItem(dois(margem));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    SgDados->setItem(linha, CMargem, item);
    const QColor fundo = margem < 0 ? QColor(Qt::red) : QColor();
    for (int c = 0; c < CMarca; ++c)
        if (QTableWidgetItem* i = SgDados->item(linha, c))
            i->setBackground(fundo.isValid() ? QBrush(fundo) : QBrush());
    SgDados->blockSignals(false);
    if (margem < 0)
        defineMarca(linha, false);
}

void TfrmInformarRemarcacao::MontaLista()
{
    chkTodos->setChecked(false);
    SgDados->setRowCount(0);
    const int modo = rgPrecos->ItemIndex();
    lblLegenda->setText(modo == 1 || modo == 3 ? QStringLiteral("Marcado para Atacado") : QStringLiteral("Marcado para Varejo"));
    lblLegendaFigura->show();
    const int filtro = rgFiltro->ItemIndex();
    if (filtro == 5 && cbxNome->currentText().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione a prateleira!"));
        cbxNome->setFocus();
        return;
    }
    if (filtro >= 1 && filtro <= 4 && edtCodigo->text().isEmpty()) {
        static const char* const avisos[] = {"", "Selecione o grupo!", "Selecione o fabricante!", "Selecione o fornecedor!",
                                             "Selecione o fornecedor!"};
        zv::mensagens().avisa(QString::fromUtf8(avisos[filtro]));
        cbxNome->setFocus();
        return;
    }
    if (filtro == 6 && edtCodigo->text().isEmpty())
        return;
    if (filtro == 4 && edtLancamento->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o número do lançamento!"));
        cbxNome->setFocus();
        return;
    }
    FiltroListaRemarcacao f;
    f.modo = rgPrecos->ItemIndex();
    f.filtro = filtro;
    f.codigo = edtCodigo->text().toInt();
    f.lancamento = edtLancamento->text();
    f.prateleira = cbxNome->currentText();
    f.tipoItem = cbxTipoItem->currentText().contains(QLatin1Char('|')) ? PegaCampo(cbxTipoItem->currentText(), QStringLiteral("|"), 2)
                                                                       : QString();
    m_linhas = montaListaRemarcacao(db(), f);
    const QList<LinhaListaRemarcacao>& linhas = m_linhas;
    SgDados->blockSignals(true);
    for (const LinhaListaRemarcacao& r : linhas) {
        const int l = SgDados->rowCount();
        SgDados->insertRow(l);
        const QString celulas[] = {QString::number(r.cdProduto), r.descricao, dois(r.markup), dois(r.compraAntes), dois(r.custoAntes),
                                   dois(r.vendaAntes), dois(r.margemAntes), dois(r.compra), dois(r.custo), dois(r.sugerido),
                                   dois(r.alterado), dois(r.margem)};
        for (int c = 0; c < 12; ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            if (c != CAlterado)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r.margem < 0)
                item->setBackground(QColor(Qt::red));
            SgDados->setItem(l, c, item);
        }
    }
    SgDados->blockSignals(false);
    for (int l = 0; l < SgDados->rowCount(); ++l)
        defineMarca(l, false);
    lblTotal->setText(QStringLiteral("Total de itens listados: %1").arg(SgDados->rowCount()));
    if (SgDados->rowCount() > 0) {
        chkTodos->setEnabled(true);
        btnRemarcar->setEnabled(true);
        btnMontar->setEnabled(false);
    } else {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum produto listado!"), QStringLiteral("Atenção"));
        btnRemarcar->setEnabled(false);
        chkTodos->setEnabled(false);
    }
}

void TfrmInformarRemarcacao::Remarcar()
{
    btnRemarcar->setEnabled(false);
    if (SgDados->rowCount() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum produto encontrado para remarcação!"),
                               QStringLiteral("Atenção"));
        return;
    }
    // Putting prices into force changes the registry: the screen's right to alter.
    if (VerificaPermissao(QStringLiteral("813"), QStringLiteral("A")) != QLatin1String("S")) {
        btnRemarcar->setEnabled(true);
        return;
    }
    QList<LinhaRemarcada> marcadas;
    for (int l = 0; l < SgDados->rowCount(); ++l)
        if (marcada(l) && SgDados->item(l, CCodigo))
            marcadas.append({SgDados->item(l, CCodigo)->text().toInt(), numeroCelula(SgDados, l, CAlterado)});
    const int codigo = aplicaRemarcacao(db(), marcadas, rgPrecos->ItemIndex(), EstadoLogin().codigoUsuario());
    if (codigo > 0)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Remarção de preços realizada com sucesso!"),
                               QStringLiteral("Confirmação"));
    MontaLista();
}

void TfrmInformarRemarcacao::ImprimeRemarcacoes()
{
    QStringList codigos;
    for (int l = 0; l < sgRemarcacao->rowCount(); ++l)
        if (sgRemarcacao->item(l, 0))
            codigos << sgRemarcacao->item(l, 0)->text();
    if (codigos.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não há dados para serem impressos."));
        return;
    }
    codigos << QStringLiteral("-1");
    const QString filtro = cbxTipoFiltro->currentText() + QStringLiteral(": ") +
                           (cbxFiltro->currentText().isEmpty() ? QStringLiteral("Nenhum") : cbxFiltro->currentText());
    TfrmRelRemarcacao rel(codigos.join(QLatin1Char(',')), ListaItens,
                          dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
                              dtpFim->date().toString(QStringLiteral("dd/MM/yyyy")),
                          filtro);
    rel.Preview();
}

void TfrmInformarRemarcacao::ImprimeLista()
{
    if (m_linhas.isEmpty() || SgDados->rowCount() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Lista de produtos está vazia"), QStringLiteral("Atenção"));
        return;
    }
    // The values as the grid shows them (typed prices and their margins).
    QList<LinhaListaRemarcacao> linhas = m_linhas;
    for (int l = 0; l < SgDados->rowCount() && l < linhas.size(); ++l) {
        linhas[l].alterado = numeroCelula(SgDados, l, CAlterado);
        linhas[l].margem = numeroCelula(SgDados, l, CMargem);
    }
    TfrmRelItensRemarcacao rel(linhas);
    rel.Preview();
}

bool TfrmInformarRemarcacao::eventFilter(QObject* o, QEvent* e)
{
    // Enter marks rows while the grid has the focus: the program's Enter-as-Tab step is off then.
    if (o == SgDados && e->type() == QEvent::FocusIn)
        TFormPrincipal::NaoProcessaMsg();
    else if (o == SgDados && e->type() == QEvent::FocusOut)
        TFormPrincipal::ProcessaMsg();
    if (o == SgDados && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter marks the row when its new price is above the new final cost; it never unmarks.
            const int l = SgDados->currentRow();
            if (l >= 0 && numeroCelula(SgDados, l, CAlterado) > numeroCelula(SgDados, l, CCusto))
                defineMarca(l, true);
            return true;
        }
    }
    return TTelaMdi::eventFilter(o, e);
}

} // namespace zv::precos
