#include "pricing/tabelas/FrmTabelaPreco.h"

#include "pricing/tabelas/FiltraProdutoTabelaPreco.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::precos {
namespace {

QString quatro(double v) { return zv::formataNumero(v, 4); }

double numero(const QLineEdit* e)
{
    double v = 0;
    return zv::configuracao::leDecimal(e->text(), v) ? v : 0;
}

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QLineEdit* campo(QWidget* pai, const char* nome, bool leitura, Filtro filtro = Filtro::SoNumero)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (!leitura)
        AplicaFiltro(e, filtro);
    return e;
}

void escreveItens(QTableWidget* g, const QList<TDOMProduto>& itens, const QString& filtro = {})
{
    g->setRowCount(0);
    for (const TDOMProduto& p : itens) {
        if (!filtro.isEmpty() && !p.descricao().toUpper().contains(filtro.toUpper())
            && !QString::number(p.cdProduto()).contains(filtro))
            continue;
        const int l = g->rowCount();
        g->insertRow(l);
        const QString c[] = {QString::number(p.cdProduto()), p.descricao(), quatro(p.vlPreco()), quatro(p.vlAtacado())};
        for (int i = 0; i < 4; ++i)
            g->setItem(l, i, new QTableWidgetItem(c[i]));
    }
}

} // namespace

TfrmTabelaPreco::TfrmTabelaPreco(QWidget* parent)
    : TTelaMdi(parent)
    , tabelaPreco_Edicao(TTelaMdi::db())
{
    setObjectName(QStringLiteral("frmTabelaPreco"));
    setWindowTitle(QStringLiteral("Tabela de Preços (utilizada na PRÉ-VENDA)"));
    auto* raiz = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    tsLista = new QWidget;
    tsLista->setObjectName(QStringLiteral("tsLista"));
    PageControl1->addTab(tsLista, QStringLiteral("Consulta em &Lista"));
    auto* l1 = new QVBoxLayout(tsLista);
    auto* filtro = new QHBoxLayout;
    cbxFiltrarPor = new QComboBox(tsLista);
    cbxFiltrarPor->setObjectName(QStringLiteral("cbxFiltrarPor"));
    cbxFiltrarPor->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    cbxFiltrarPor->setCurrentIndex(1);
    edtFiltro = new QLineEdit(tsLista);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setMaxLength(100);
    filtro->addWidget(RotuloCampo(tsLista, "lblFiltrarPor", QStringLiteral("Filtrar Por:"), cbxFiltrarPor));
    filtro->addWidget(cbxFiltrarPor);
    filtro->addWidget(edtFiltro, 1);
    l1->addLayout(filtro);
    sgTabelas = grade(tsLista, "sgTabelas", {QStringLiteral("Código"), QStringLiteral("Ativo"), QStringLiteral("Nome")});
    l1->addWidget(sgTabelas, 1);
    l1->addWidget(RotuloTela(QStringLiteral("Itens vinculados a tabela de preço:"), tsLista, true));
    edtFiltroItens = new QLineEdit(tsLista);
    edtFiltroItens->setObjectName(QStringLiteral("edtFiltroItens"));
    l1->addWidget(edtFiltroItens);
    sgItensLista = grade(tsLista, "sgItensLista",
                         {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    sgItensLista->setColumnWidth(1, 280);
    l1->addWidget(sgItensLista, 1);

    tsDados = new QWidget;
    tsDados->setObjectName(QStringLiteral("tsDados"));
    PageControl1->addTab(tsDados, QStringLiteral("&Dados"));
    auto* l2 = new QGridLayout(tsDados);
    edtCodigo = campo(tsDados, "edtCodigo", true);
    edtNome = new QLineEdit(tsDados);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(100);
    chkAtivo = new QCheckBox(QStringLiteral("Ati&vo"), tsDados);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    l2->addWidget(RotuloCampo(tsDados, "lblCodigo", QStringLiteral("Código"), edtCodigo), 0, 0);
    l2->addWidget(edtCodigo, 1, 0);
    l2->addWidget(RotuloCampo(tsDados, "lblNome", QStringLiteral("Nome"), edtNome), 0, 1, 1, 4);
    l2->addWidget(edtNome, 1, 1, 1, 4);
    l2->addWidget(chkAtivo, 1, 5);
    edtCdProduto = campo(tsDados, "edtCdProduto", false, Filtro::SoDigito);
    edtDescricao = campo(tsDados, "edtDescricao", true);
    edtVarejoAtual = campo(tsDados, "edtVarejoAtual", true);
    edtAtacadoAtual = campo(tsDados, "edtAtacadoAtual", true);
    edtNovoVarejo = campo(tsDados, "edtNovoVarejo", false);
    edtNovoAtacado = campo(tsDados, "edtNovoAtacado", false);
    const std::pair<const char*, QLineEdit*> produto[] = {{"Produto", edtCdProduto},           {"Descrição", edtDescricao},
                                                          {"Varejo atual", edtVarejoAtual},    {"Atacado atual", edtAtacadoAtual},
                                                          {"Novo varejo", edtNovoVarejo},      {"Novo atacado", edtNovoAtacado}};
    int col = 0;
    for (const auto& [rotulo, e] : produto) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), tsDados);
        l->setBuddy(e);
        l2->addWidget(l, 2, col);
        l2->addWidget(e, 3, col++);
    }
    btnAdicionar = BotaoTela(tsDados, "btnAdicionar", QStringLiteral("Adicionar"));
    l2->addWidget(btnAdicionar, 3, col);
    cbxTipoPercentual = new QComboBox(tsDados);
    cbxTipoPercentual->setObjectName(QStringLiteral("cbxTipoPercentual"));
    cbxTipoPercentual->addItems({QStringLiteral("Ambos"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    edtPercentual = campo(tsDados, "edtPercentual", false);
    edtPercentual->setToolTip(QStringLiteral("Diminui ou aumenta o preço em percentual"));
    btnCalcular = BotaoTela(tsDados, "btnCalcular", QStringLiteral("Calcular"));
    btnImportar = BotaoTela(tsDados, "btnImportar", QStringLiteral("Importar Produtos"));
    auto* calculo = new QHBoxLayout;
    calculo->addWidget(cbxTipoPercentual);
    calculo->addWidget(RotuloCampo(tsDados, "lblPercentual", QStringLiteral("Percentual de aumento"), edtPercentual));
    calculo->addWidget(edtPercentual);
    calculo->addWidget(btnCalcular);
    calculo->addStretch();
    calculo->addWidget(btnImportar);
    l2->addLayout(calculo, 4, 0, 1, 7);
    sgItens = grade(tsDados, "sgItens", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    sgItens->setColumnWidth(1, 300);
    sgItens->setMinimumHeight(240);
    l2->addWidget(sgItens, 5, 0, 1, 7);
    lblTotalItens = RotuloCampo(tsDados, "lblTotalItens", QStringLiteral("Total de itens listados - > 0"));
    l2->addWidget(lblTotalItens, 6, 0, 1, 3);
    l2->addWidget(RotuloTela(QStringLiteral("** Clique duas vezes no produto para remover da lista"), tsDados), 6, 3, 1, 4);

    auto* botoes = new QVBoxLayout;
    btnNovo = BotaoTela(this, "btnNovo", QStringLiteral("&Novo"));
    btnAlterar = BotaoTela(this, "btnAlterar", QStringLiteral("&Alterar"));
    btnSalvar = BotaoTela(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = BotaoTela(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = BotaoTela(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnPrimeiro = BotaoTela(this, "btnPrimeiro", QStringLiteral("&Primeiro"));
    btnAnterior = BotaoTela(this, "btnAnterior", QStringLiteral("An&terior"));
    btnProximo = BotaoTela(this, "btnProximo", QStringLiteral("Pró&ximo"));
    btnUltimo = BotaoTela(this, "btnUltimo", QStringLiteral("Últi&mo"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    raiz->addLayout(botoes);

    edtCdProduto->installEventFilter(this);
    edtNovoAtacado->installEventFilter(this);
    // Opening: fields locked, every record button off until a table is shown on the data page.
    editando(false);
    botoesNavegacao(false);
    for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir})
        b->setEnabled(false);

    connect(edtFiltro, &QLineEdit::textChanged, this, [this] {
        try {
            CarregaLista();
        } catch (const std::exception&) {
        }
    });
    connect(cbxFiltrarPor, &QComboBox::activated, this, [this](int i) {
        AplicaFiltro(edtFiltro, i == 0 ? Filtro::SoDigito : Filtro::BloqueiaBarra);
        edtFiltro->clear();
    });
    connect(sgTabelas, &QTableWidget::cellClicked, this, zv::guardado(this, [this] { MostraItensDaLista(); }));
    connect(sgTabelas, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] { PageControl1->setCurrentWidget(tsDados); }));
    connect(edtFiltroItens, &QLineEdit::textChanged, this, zv::guardado(this, [this] { MostraItensDaLista(); }));
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
        if (PageControl1->currentWidget() == tsDados) {
            MostraTabela(linhaAtual());
            botoesNavegacao(true);
            btnNovo->setEnabled(true);
            btnAlterar->setEnabled(true);
            btnExcluir->setEnabled(true);
        } else {
            botoesNavegacao(false);
            for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir})
                b->setEnabled(false);
            CarregaLista();
        }
    }));
    connect(edtCdProduto, &QLineEdit::textChanged, this, zv::guardado(this, [this] { ProdutoDigitado(); }));
    connect(btnAdicionar, &QPushButton::clicked, this, zv::guardado(this, [this] { AdicionaProduto(); }));
    connect(btnCalcular, &QPushButton::clicked, this, zv::guardado(this, [this] { Calcular(); }));
    connect(btnImportar, &QPushButton::clicked, this, zv::guardado(this, [this] { Importar(); }));
    connect(sgItens, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int l, int) {
        if (!btnSalvar->isEnabled() || !sgItens->item(l, 0))
            return;
        if (zv::mensagens().pergunta(QStringLiteral("\"%1\" será removida da lista. Deseja continuar?").arg(sgItens->item(l, 1)->text()))) {
            tabelaPreco_Edicao.RemoverProduto(sgItens->item(l, 0)->text().toInt());
            PreencheItens();
        }
    }));
    connect(btnNovo, &QPushButton::clicked, this, zv::guardado(this, [this] { Novo(); }));
    connect(btnAlterar, &QPushButton::clicked, this, zv::guardado(this, [this] { Alterar(); }));
    connect(btnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { Salvar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { Cancelar(); }));
    connect(btnExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { Excluir(); }));
    const auto vai = [this](std::function<int()> linha) {
        return zv::guardado(this, [this, linha] {
            const int l = linha();
            if (l < 0 || l >= sgTabelas->rowCount())
                return;
            sgTabelas->selectRow(l);
            MostraTabela(l);
        });
    };
    connect(btnPrimeiro, &QPushButton::clicked, this, vai([] { return 0; }));
    connect(btnAnterior, &QPushButton::clicked, this, vai([this] { return linhaAtual() - 1; }));
    connect(btnProximo, &QPushButton::clicked, this, vai([this] { return linhaAtual() + 1; }));
    connect(btnUltimo, &QPushButton::clicked, this, vai([this] { return sgTabelas->rowCount() - 1; }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
    try {
        CarregaLista();
    } catch (const std::exception&) {
        // Opening goes on without the list.
    }
}

bool TfrmTabelaPreco::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the product code and the wholesale price has its own meaning there: the program's
    // Enter-as-Tab step is off while they have the focus.
    if ((o == edtCdProduto || o == edtNovoAtacado) && e->type() == QEvent::FocusIn)
        TFormPrincipal::NaoProcessaMsg();
    else if ((o == edtCdProduto || o == edtNovoAtacado) && e->type() == QEvent::FocusOut)
        TFormPrincipal::ProcessaMsg();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == edtCdProduto && k->text() == QLatin1String("*")) {
            zv::guardado(this, [this] {
                if (const auto p = TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario))
                    edtCdProduto->setText(QString::number(p->cdProduto()));
            })();
            return true;
        }
        if (o == edtCdProduto && enter) {
            zv::guardado(this, [this] { ProdutoDigitado(); })();
            return false;
        }
        if (o == edtNovoAtacado && enter) {
            zv::guardado(this, [this] {
                if (AdicionaProduto())
                    edtNome->setFocus();
            })();
            return true;
        }
    }
    return TTelaMdi::eventFilter(o, e);
}

int TfrmTabelaPreco::linhaAtual() const { return sgTabelas->currentRow(); }

void TfrmTabelaPreco::botoesNavegacao(bool habilita)
{
    for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(habilita);
}

void TfrmTabelaPreco::editando(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(edtNome), static_cast<QWidget*>(chkAtivo), static_cast<QWidget*>(edtCdProduto),
                       static_cast<QWidget*>(edtNovoVarejo), static_cast<QWidget*>(edtNovoAtacado),
                       static_cast<QWidget*>(btnAdicionar), static_cast<QWidget*>(cbxTipoPercentual),
                       static_cast<QWidget*>(edtPercentual), static_cast<QWidget*>(btnCalcular), static_cast<QWidget*>(btnImportar)})
        w->setEnabled(sim);
    btnSalvar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    for (QPushButton* b : {btnNovo, btnAlterar, btnExcluir})
        b->setEnabled(!sim);
    botoesNavegacao(!sim);
}

void TfrmTabelaPreco::CarregaLista()
{
    const bool porCodigo = cbxFiltrarPor->currentIndex() == 0;
    const QString texto = edtFiltro->text();
    m_tabelas = TTabelaPreco::Listar(db(), porCodigo && !texto.isEmpty() ? texto.toInt() : -1, porCodigo ? QString() : texto);
    sgTabelas->setRowCount(0);
    for (const TTabelaPreco& t : m_tabelas) {
        const int l = sgTabelas->rowCount();
        sgTabelas->insertRow(l);
        const QString c[] = {QString::number(t.cdTabelaPreco), t.dsAtivo, t.nmTabelaPreco};
        for (int i = 0; i < 3; ++i) {
            auto* item = new QTableWidgetItem(c[i]);
            if (t.dsAtivo == QLatin1String("N"))
                item->setForeground(Qt::red);
            sgTabelas->setItem(l, i, item);
        }
    }
    sgItensLista->setRowCount(0);
}

void TfrmTabelaPreco::MostraItensDaLista()
{
    const int l = linhaAtual();
    if (l < 0 || l >= m_tabelas.size())
        return;
    TTabelaPreco t(db());
    t.Buscar(m_tabelas[l].cdTabelaPreco);
    escreveItens(sgItensLista, t.lstProdutos, edtFiltroItens->text());
}

void TfrmTabelaPreco::MostraTabela(int linha)
{
    tabelaPreco_Edicao = TTabelaPreco(db());
    if (linha >= 0 && linha < m_tabelas.size())
        tabelaPreco_Edicao.Buscar(m_tabelas[linha].cdTabelaPreco);
    edtCodigo->setText(tabelaPreco_Edicao.cdTabelaPreco ? QString::number(tabelaPreco_Edicao.cdTabelaPreco) : QString());
    edtNome->setText(tabelaPreco_Edicao.nmTabelaPreco);
    chkAtivo->setChecked(tabelaPreco_Edicao.dsAtivo == QLatin1String("S"));
    PreencheItens();
}

void TfrmTabelaPreco::PreencheItens()
{
    escreveItens(sgItens, tabelaPreco_Edicao.lstProdutos);
    if (sgItens->rowCount() > 0)
        sgItens->setCurrentCell(sgItens->rowCount() - 1, 0);
    lblTotalItens->setText(QStringLiteral("Total de itens listados - > %1").arg(sgItens->rowCount()));
}

void TfrmTabelaPreco::ProdutoDigitado()
{
    bool ok = false;
    const int codigo = edtCdProduto->text().toInt(&ok);
    const std::optional<TDOMProduto> p = ok ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    if (!p) {
        edtDescricao->clear();
        edtVarejoAtual->clear();
        edtAtacadoAtual->clear();
        return;
    }
    edtDescricao->setText(p->descricao());
    edtVarejoAtual->setText(quatro(p->vlPreco()));
    edtAtacadoAtual->setText(quatro(p->vlAtacado()));
    double varejo = p->vlPreco();
    double atacado = p->vlAtacado();
    const double pct = numero(edtPercentual);
    if (pct != 0) {
        const int tipo = cbxTipoPercentual->currentIndex();
        if (tipo != 2)
            varejo *= pct / 100 + 1;
        if (tipo != 1)
            atacado *= pct / 100 + 1;
    }
    edtNovoVarejo->setText(quatro(varejo));
    edtNovoAtacado->setText(quatro(atacado));
}

bool TfrmTabelaPreco::descontoPermitido(double atual, double novo)
{
    const double desconto = atual > 0 ? zv::Currency::paraQuatroCasas((1 - novo / atual) * 100).paraDouble() : 0;
    if (desconto > EstadoLogin().dsPorcDesconto && VerificaPermissao(QStringLiteral("615"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return false;
    }
    if (VerificaPermissao(QStringLiteral("613"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

bool TfrmTabelaPreco::AdicionaProduto()
{
    bool ok = false;
    const int codigo = edtCdProduto->text().toInt(&ok);
    const std::optional<TDOMProduto> p = ok ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    if (!p) {
        zv::mensagens().avisa(QStringLiteral("Nenhum produto foi selecionado"));
        edtCdProduto->setFocus();
        return false;
    }
    if (tabelaPreco_Edicao.ContemProduto(codigo)) {
        for (int l = 0; l < sgItens->rowCount(); ++l)
            if (sgItens->item(l, 0) && sgItens->item(l, 0)->text().toInt() == codigo)
                sgItens->setCurrentCell(l, 0);
        zv::mensagens().avisa(QStringLiteral("Produto já existe dentro desta tabela de preços"));
        edtCdProduto->selectAll();
        return false;
    }
    double varejo = numero(edtNovoVarejo);
    double atacado = numero(edtNovoAtacado);
    if (!(varejo > 0))
        varejo = p->vlPreco();
    if (!(atacado > 0))
        atacado = p->vlAtacado();
    if (!descontoPermitido(p->vlPreco(), varejo) || !descontoPermitido(p->vlAtacado(), atacado))
        return false;
    tabelaPreco_Edicao.AdicionarProduto(codigo, zv::Currency::paraQuatroCasas(varejo), zv::Currency::paraQuatroCasas(atacado));
    PreencheItens();
    for (QLineEdit* e : {edtCdProduto, edtDescricao, edtVarejoAtual, edtAtacadoAtual})
        e->clear();
    edtNovoVarejo->setText(QStringLiteral("0,00"));
    edtNovoAtacado->setText(QStringLiteral("0,00"));
    edtCdProduto->setFocus();
    return true;
}

void TfrmTabelaPreco::Calcular()
{
    if (edtPercentual->text().trimmed().isEmpty())
        return;
    const double pct = numero(edtPercentual);
    if (pct < -EstadoLogin().dsPorcDesconto && VerificaPermissao(QStringLiteral("615"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return;
    }
    if (VerificaPermissao(QStringLiteral("613"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return;
    }
    {
        zv::CursorEspera espera;
        btnCalcular->setEnabled(false);
        const double fator = pct / 100 + 1;
        const int tipo = cbxTipoPercentual->currentIndex();
        for (TDOMProduto& item : tabelaPreco_Edicao.lstProdutos) {
            const std::optional<TDOMProduto> atual = TNEGProduto::buscarProduto(item.cdProduto());
            if (!atual)
                continue;
            if (tipo != 2)
                item.setvlPreco(fator * atual->vlPreco());
            if (tipo != 1)
                item.setvlAtacado(fator * atual->vlAtacado());
        }
        btnCalcular->setEnabled(true);
    }
    PreencheItens();
}

void TfrmTabelaPreco::Importar()
{
    TfrmFiltraProdutoTabelaPreco filtro(this);
    if (filtro.exec() != QDialog::Accepted)
        return;
    {
        zv::CursorEspera espera;
        btnImportar->setEnabled(false);
        const QList<TDOMProduto> produtos =
            TNEGProduto::getProdutos(QStringLiteral("00,01,02,03,04,05,06,07,08,09,10,99"), true, false, QString(), filtro.codigoGrupo,
                                     filtro.codigoSubGrupo, filtro.codigoFornecedor, filtro.codigoFabricante);
        for (const TDOMProduto& p : produtos)
            if (!tabelaPreco_Edicao.ContemProduto(p.cdProduto()))
                tabelaPreco_Edicao.lstProdutos.append(p);
        btnImportar->setEnabled(true);
    }
    PreencheItens();
}

void TfrmTabelaPreco::Novo()
{
    if (VerificaPermissao(QStringLiteral("863"), QStringLiteral("N")) != QLatin1String("S"))
        return;
    MostraTabela(-1);
    chkAtivo->setChecked(true);
    editando(true);
    edtNome->setFocus();
}

void TfrmTabelaPreco::Alterar()
{
    if (VerificaPermissao(QStringLiteral("863"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    if (edtCodigo->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Nenhuma tabela de preço foi encontrada."));
        return;
    }
    editando(true);
    edtNome->setFocus();
}

void TfrmTabelaPreco::Cancelar()
{
    if (!zv::mensagens().pergunta(QStringLiteral("As mudanças realizadas serão descartadas. Deseja continuar?")))
        return;
    MostraTabela(linhaAtual());
    editando(false);
}

void TfrmTabelaPreco::Salvar()
{
    // Below cost: the first product whose table price is under its final cost.
    for (int l = 0; l < sgItens->rowCount(); ++l) {
        const int codigo = sgItens->item(l, 0) ? sgItens->item(l, 0)->text().toInt() : 0;
        for (const TDOMProduto& p : tabelaPreco_Edicao.lstProdutos) {
            if (p.cdProduto() != codigo || !(p.vlPreco() < p.nrCustoFinal_v() || p.vlAtacado() < p.nrCustoFinal_a()))
                continue;
            sgItens->setCurrentCell(l, 0);
            if (TNEGLoja::getBloquearVendaAbaixoDoCustoFinal()
                && VerificaPermissao(QStringLiteral("631"), QStringLiteral("V")) != QLatin1String("S")) {
                zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, p.descricao() + QStringLiteral(" está abaixo do custo final"),
                                       QStringLiteral("Atenção"));
                return;
            }
            l = sgItens->rowCount();
            break;
        }
    }
    if (edtNome->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("O preenchimento do nome da tabela de preços é obrigatório"));
        edtNome->setFocus();
        return;
    }
    tabelaPreco_Edicao.nmTabelaPreco = edtNome->text();
    tabelaPreco_Edicao.dsAtivo = chkAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (edtCodigo->text().toInt() != 0) {
        if (!tabelaPreco_Edicao.Atualizar()) {
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao alterar os dados\n") + tabelaPreco_Edicao.ultimoErro());
            return;
        }
        GravaEvento(QStringLiteral("Alteração de Tabela de Preço"), tabelaPreco_Edicao.nmTabelaPreco, QStringLiteral("1"));
    } else {
        if (!tabelaPreco_Edicao.Inserir()) {
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao salvar os dados\n") + tabelaPreco_Edicao.ultimoErro());
            return;
        }
        edtCodigo->setText(QString::number(tabelaPreco_Edicao.cdTabelaPreco));
        CarregaLista();
        GravaEvento(QStringLiteral("Cadastro de Tabela de Preço"), tabelaPreco_Edicao.nmTabelaPreco, QStringLiteral("1"));
    }
    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso"));
    editando(false);
}

void TfrmTabelaPreco::Excluir()
{
    if (VerificaPermissao(QStringLiteral("863"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    if (edtCodigo->text().toInt() == 0) {
        zv::mensagens().avisa(QStringLiteral("Nenhuma tabela de preço foi encontrada."));
        return;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir esta tabela de preço?"), zv::Mensagens::Botao::Nao))
        return;
    if (!tabelaPreco_Edicao.Excluir(edtCodigo->text().toInt())) {
        zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao realizar a operação"));
        return;
    }
    GravaEvento(QStringLiteral("Exclusão de Tabela de Preço."), tabelaPreco_Edicao.nmTabelaPreco, QStringLiteral("1"));
    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso"));
    PageControl1->setCurrentWidget(tsLista);
    CarregaLista();
}

} // namespace zv::precos
