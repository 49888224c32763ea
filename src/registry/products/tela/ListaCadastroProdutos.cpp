#include "products/tela/ListaCadastroProdutos.h"

#include "domain/produtos/ContagemProdutos.h"
#include "products/relatorios/RelProdutos2.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/ModeloInteiro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/NavegacaoLista.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <limits>

// The list page over the list statement of comum/FiltroListaProdutos, read a page at a time through
// the list model's paging (zv::db::ModeloInteiro::paginada): reaching the end of the loaded rows
// doubles the limit and lists again, "Último" lists every row, only while the loaded rows filled the
// limit and the count does not say they are all. The count runs on a thread of its own
// (TContagemProdutos); until it answers the label shows "Listados--> N+" (N the loaded rows).
namespace zv::cadprodutos {

struct TListaCadastroProdutos::Estado {
    std::unique_ptr<TContagemProdutos> contagem;
    quint64 pedido = 0;                 // the count request whose answer counts
    std::optional<FiltroListaProdutos> listado; // the filter of the rows shown
    bool crescendo = false;             // the listing under way only adds rows
    bool cursorEspera = false;          // the typing timer holds the hourglass
    int maisQue = 0;                    // the count stopped at its cap: more than this many match
    int colunaAtivo = -1;               // the listing's dsAtivo column
    QList<int> casas;                   // decimals shown per column (-1: as the value reads)
    QList<bool> quantidades;            // the columns shown as quantities (casas: their least decimals)
};

namespace {
bool mesmoFiltro(const FiltroListaProdutos& a, const FiltroListaProdutos& b)
{
    return a.modo == b.modo && a.texto == b.texto && a.tipoItem == b.tipoItem && a.situacao == b.situacao
           && a.semEstoqueZerado == b.semEstoqueZerado && a.hospitalar == b.hospitalar && a.ordem == b.ordem;
}
} // namespace

TListaCadastroProdutos::TListaCadastroProdutos(TFrmMdCadastro* tela, const ConfiguracaoListaProdutos& configuracao)
    : QWidget(tela->PnlMdConsulta)
    , m_tela(tela)
    , m_cfg(configuracao)
    , m_estado(std::make_unique<Estado>())
{
    setObjectName(QStringLiteral("PnlFiltroProdutos"));

    auto* lblTipo = new QLabel(QStringLiteral("Tipo do item"), this);
    lblTipo->setObjectName(QStringLiteral("LblTipoItem"));
    cbxTipoItem = new QComboBox(this);
    cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    cbxTipoItem->addItems({QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                           QStringLiteral("02 - Embalagem"), QStringLiteral("03 - Produto em Processo"),
                           QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
                           QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"),
                           QStringLiteral("08 - Ativo Imobilizado"), QStringLiteral("09 - Serviços"),
                           QStringLiteral("10 - Outros insumos"), QStringLiteral("99 - Outras"), QStringLiteral("(Todos)")});
    cbxTipoItem->setCurrentIndex(12);
    lblTipo->setBuddy(cbxTipoItem);
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, this);
    RGAtvInatv->setItemIndex(1);
    chkbxZerado = new QCheckBox(QStringLiteral("Não listar produtos com estoque zerado"), this);
    chkbxZerado->setObjectName(QStringLiteral("chkbxZerado"));
    chkbxZerado->hide();
    LblListados = new QLabel(QStringLiteral("Listados--> 0"), this);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    TimerRealizarPesquisa = new QTimer(this);
    TimerRealizarPesquisa->setObjectName(QStringLiteral("TimerRealizarPesquisa"));
    TimerRealizarPesquisa->setInterval(500);
    TimerRealizarPesquisa->setSingleShot(true);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(lblTipo, 0, 0);
    grade->addWidget(cbxTipoItem, 1, 0);
    grade->addWidget(RGAtvInatv, 0, 1, 2, 1);
    grade->addWidget(chkbxZerado, 0, 2);
    grade->addWidget(LblListados, 1, 2);
    grade->setColumnStretch(2, 1);
    if (auto* painel = qobject_cast<QGridLayout*>(tela->PnlMdConsulta->layout()))
        painel->addWidget(this, 2, 0, 1, painel->columnCount());

    tela->CmbConsulta->clear();
    tela->CmbConsulta->addItems(modosListaProdutos(m_cfg.hospitalar, m_cfg.simples));
    tela->CmbConsulta->setCurrentIndex(4);
    m_edtFiltro = tela->edtConsulta;
    m_cmbModo = tela->CmbConsulta;
    m_edtFiltro->installEventFilter(this);

    connect(TimerRealizarPesquisa, &QTimer::timeout, this, zv::guardado(this, [this] {
        if (m_estado->cursorEspera) {
            m_estado->cursorEspera = false;
            QApplication::restoreOverrideCursor();
        }
        AtualizaQryConsulta();
    }));
    connect(cbxTipoItem, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
        if (m_tela->PgCtrolMdCadastro->currentWidget() == m_tela->TBSheetMdCadastroConsulta)
            AtualizaQryConsulta();
    }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { AtualizaQryConsulta(); }));
    connect(chkbxZerado, &QCheckBox::clicked, this, zv::guardado(this, [this] { AtualizaQryConsulta(); }));
    connect(tela->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            zv::guardado(this, [this](int coluna) {
                ordenaPor(m_tela->ADOQryConsulta->record().fieldName(coluna));
            }));
    connect(tela->ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { arrumaColunas(); });
    connect(tela->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            zv::guardado(this, [this](const QModelIndex& atual, const QModelIndex&) {
                Q_EMIT produtoAtualMudou(atual.isValid() ? m_tela->valorAtual(QStringLiteral("Código")) : QVariant());
            }));
    connect(tela->DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            Q_EMIT abreProduto(m_tela->valorAtual(QStringLiteral("Código")).toInt());
    });
}

TListaCadastroProdutos::~TListaCadastroProdutos()
{
    if (m_estado->cursorEspera)
        QApplication::restoreOverrideCursor();
}

FiltroListaProdutos TListaCadastroProdutos::filtro() const
{
    FiltroListaProdutos f;
    f.modo = m_tela->CmbConsulta->currentIndex();
    f.texto = m_tela->edtConsulta->text();
    f.tipoItem = cbxTipoItem->currentIndex();
    f.situacao = RGAtvInatv->ItemIndex();
    f.semEstoqueZerado = chkbxZerado->isChecked();
    f.hospitalar = m_cfg.hospitalar;
    f.ordem = m_ordem;
    return f;
}

void TListaCadastroProdutos::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    FiltroListaProdutos f = filtro();
    f.modo = campoFiltro;
    f.texto = texto;
    if (!pesquisaValida(f))
        return; // the list keeps its rows
    m_carregando = true;
    if (!m_estado->crescendo) {
        // A new filter starts again from the first page; the same one (after a save or a
        // delete) keeps the rows already loaded, so the current product stays in the list.
        if (!m_estado->listado || !mesmoFiltro(*m_estado->listado, f))
            m_limite = LinhasPaginaCadastroProdutos;
        m_total.reset();
        m_estado->maisQue = 0;
        if (m_estado->contagem)
            m_estado->contagem->cancela();
        ++m_estado->pedido;
    }
    m_estado->listado = f;
    // A limit of 0 is every row (after "Último"): the same statement, unbounded.
    preparaListaCadastroProdutos(consulta, m_tela->db(), f, m_limite > 0 ? m_limite : std::numeric_limits<int>::max());
    if (auto* modelo = dynamic_cast<zv::db::ModeloInteiro*>(m_tela->ADOQryConsulta))
        modelo->paginada(m_limite, [this](int linhas) { relista(linhas); });
    // The base lists right after this hook returns; the rows are counted when control returns
    // to the event loop (also when the listing failed: the flag is cleared there).
    QMetaObject::invokeMethod(this, [this] { fimListagem(); }, Qt::QueuedConnection);
}

void TListaCadastroProdutos::fimListagem()
{
    if (!m_carregando)
        return;
    m_carregando = false;
    const bool crescendo = std::exchange(m_estado->crescendo, false);
    const int linhas = m_tela->ADOQryConsulta->rowCount();
    if (m_limite <= 0 || linhas < m_limite) {
        m_total = linhas; // the whole match is loaded
        if (m_estado->contagem)
            m_estado->contagem->cancela();
    } else if (!m_total && !crescendo) {
        if (!m_estado->contagem) {
            m_estado->contagem = std::make_unique<TContagemProdutos>(m_tela->db());
            connect(m_estado->contagem.get(), &TContagemProdutos::contado, this, [this](quint64 pedido, int total) {
                if (pedido != m_estado->pedido)
                    return;
                m_total = total; // the list grows page by page still while more match
                mostraTotal();
                // The user may already wait at the end of the loaded rows.
                QScrollBar* barra = m_tela->DBGrid1->verticalScrollBar();
                const QModelIndex atual = m_tela->DBGrid1->currentIndex();
                if ((barra->maximum() > 0 && barra->value() >= barra->maximum())
                    || (atual.isValid() && atual.row() == m_tela->ADOQryConsulta->rowCount() - 1))
                    zv::protege(this, [this] { zv::lista::cresce(m_tela->DBGrid1); });
            });
        }
        const FiltroListaProdutos f = *m_estado->listado;
        m_estado->pedido = m_estado->contagem->pede(
            // The whole match: the count runs on its own thread and connection, so a broad filter
            // never keeps the user waiting, and the label gives the number itself.
            [f](const QSqlDatabase& db) { return contaListaCadastroProdutos(db, f); });
    }
    mostraTotal();
    if (linhas > 0)
        m_tela->BtnMdImprimir->setEnabled(true);
    Q_EMIT listaAtualizada(linhas);
}

void TListaCadastroProdutos::mostraTotal()
{
    const int linhas = m_tela->ADOQryConsulta->rowCount();
    LblListados->setText(m_total ? QStringLiteral("Listados--> %1").arg(*m_total)
                                 : QStringLiteral("Listados--> %1+").arg(std::max(linhas, m_estado->maisQue)));
}

void TListaCadastroProdutos::aguardaContagem()
{
    if (m_estado->contagem)
        m_estado->contagem->aguardaOcioso();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(this);
}

void TListaCadastroProdutos::relista(int linhas)
{
    // Only while the count, once known, says more match than are loaded.
    if (m_carregando || (m_total && *m_total <= m_tela->ADOQryConsulta->rowCount()))
        return;
    if (!m_estado->listado || !mesmoFiltro(*m_estado->listado, filtro()))
        return; // the filter changed and waits for its own listing
    m_limite = linhas;
    m_estado->crescendo = true;
    m_tela->AtualizaConsulta();
    fimListagem();
}

void TListaCadastroProdutos::EdtConsultaChange()
{
    if (!m_cfg.pesquisaOtimizada) {
        AtualizaQryConsulta();
        return;
    }
    // At most one search per pause in the typing.
    if (!m_estado->cursorEspera) {
        m_estado->cursorEspera = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    TimerRealizarPesquisa->start();
}

void TListaCadastroProdutos::AtualizaQryConsulta()
{
    TimerRealizarPesquisa->stop();
    m_tela->AtualizaConsulta();
}

void TListaCadastroProdutos::ordenaPor(const QString& campo)
{
    if (!colunaOrdenavel(campo))
        return;
    m_ordem = colunaListaProdutos(campo)->campo;
    AtualizaQryConsulta();
}

void TListaCadastroProdutos::imprime() { imprimeListaProdutos(filtro()); }

void TListaCadastroProdutos::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // Runs for every cell drawn or measured: what it needs of the columns is kept per listing.
    if (m_estado->colunaAtivo >= 0
        && indice.sibling(indice.row(), m_estado->colunaAtivo).data().toString() == QLatin1String("N"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
    const int coluna = indice.column();
    const int casas = coluna < m_estado->casas.size() ? m_estado->casas[coluna] : -1;
    if (casas < 0)
        return;
    const QVariant v = indice.data();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && !v.isNull())
        opcao.text = m_estado->quantidades.value(coluna) ? zv::casas::formataQtd(d, false, casas) : zv::formataNumero(d, casas, false);
}

void TListaCadastroProdutos::arrumaColunas()
{
    QSqlQueryModel* modelo = m_tela->ADOQryConsulta;
    QHeaderView* cabecalho = m_tela->DBGrid1->horizontalHeader();
    const QSqlRecord r = modelo->record();
    m_estado->colunaAtivo = r.indexOf(QStringLiteral("dsAtivo"));
    m_estado->casas.fill(-1, r.count());
    m_estado->quantidades.fill(false, r.count());
    for (int i = 0; i < r.count(); ++i) {
        const ColunaListaProdutos* c = colunaListaProdutos(r.fieldName(i));
        if (c) {
            m_estado->casas[i] = c->casas;
            m_estado->quantidades[i] = c->quantidade;
        }
        const bool visivel = c && c->titulo;
        m_tela->DBGrid1->setColumnHidden(i, !visivel);
        if (visivel)
            modelo->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(c->titulo));
    }
    // The default order of the visible columns.
    int visual = 0;
    for (const QString& campo : ordemGradeListaProdutos()) {
        const int logica = r.indexOf(campo);
        if (logica < 0)
            continue;
        const int atual = cabecalho->visualIndex(logica);
        if (atual != visual)
            cabecalho->moveSection(atual, visual);
        ++visual;
    }
}

bool TListaCadastroProdutos::eventFilter(QObject* alvo, QEvent* e)
{
    // Only digits in the modes of codes (product, supplier, maker).
    if (e->type() == QEvent::KeyPress && alvo == m_edtFiltro.data() && m_cmbModo) {
        const int modo = m_cmbModo->currentIndex();
        if (modo == 0 || modo == 7 || modo == 8) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier) && !soDigitosListaProdutos(t))
                return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

} // namespace zv::cadprodutos

#include "moc_ListaCadastroProdutos.cpp"
