/*
 * Shows the stored bank-return records of a period and runs their settlement on a worker thread.
 * The date, bank, type and situation choices are gathered into one filter, whose result fills
 * m_registros and the grid row by row in the same order. A pass copies the records still to
 * settle, remembers their grid rows and hands the copies to TTrabalhoBaixa, whose signals update
 * the rows and finally show the summary. The flag g_ociosa spans the pass: it goes false before
 * the worker starts and true again when the summary arrives or the page is destroyed. Printing
 * runs its own query and does not use the grid.
 */
#include "slips/retorno/PaginaBaixaAutomatica.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "slips/retorno/RelRetorno.h"
#include "slips/retorno/TrabalhoBaixa.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::boletos;

namespace {

// Doubles as the marker for no bank chosen: the code compares the box's text with it, so the item
// added and the comparisons must use this same constant.
const QString SelecioneBanco = QStringLiteral("<< Selecione o banco >>");
// Shared by all instances of the page, so a pass started in one also blocks the button's action in
// another.
bool g_ociosa = true;

// The order must match the header labels, the widths and the texts built in mostraLinha, which are
// all placed by position.
enum ColunaBaixa { bxStatus, bxDtOcorrencia, bxNossoNumero, bxVencimento, bxDoc, bxRecebido, bxJuros, bxCodigo, bxCliente, bxDataBaixa, bxValorBaixa, bxSituacao };

// An invalid date becomes an empty cell.
QString dataBaixa(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TPaginaBaixaAutomatica::TPaginaBaixaAutomatica(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TbsBaixaAutomatica"));
    DTIniBaixa = CampoDataTela(this, "DTIniBaixa");
    DTFinBaixa = CampoDataTela(this, "DTFinBaixa");
    // The starting values are set before the signals are connected further down, so none of them
    // triggers a query while the page is being built.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTIniBaixa->setDate(hoje);
    DTFinBaixa->setDate(hoje);
    RGBoletoBaixa = new TGrupoOpcoes(QStringLiteral("RGBoletoBaixa"), QStringLiteral("Boleto:"),
                                     {QStringLiteral("Todos"), QStringLiteral("A Baixar"), QStringLiteral("Baixados"),
                                      QStringLiteral("Erro na Baixa")},
                                     this);
    // Index 1 is "A Baixar", the same index that CarregaTiposRetornoBaixa and BtnBaixarClick rely
    // on.
    RGBoletoBaixa->setItemIndex(1);
    CbnmBanco = new QComboBox(this);
    CbnmBanco->setObjectName(QStringLiteral("CbnmBanco"));
    CbnmBanco->setToolTip(QStringLiteral("Banco que a ser Creditado ..."));
    CBxTipoRetornoBaixar = new QComboBox(this);
    CBxTipoRetornoBaixar->setObjectName(QStringLiteral("CBxTipoRetornoBaixar"));
    CBxTipoRetornoBaixar->setToolTip(QStringLiteral("Tipo de Retorno informado pelo Banco"));
    CBxTipoRetornoBaixar->addItem(QStringLiteral("TODOS"));
    SGBaixaAuto = new QTableWidget(0, 12, this);
    SGBaixaAuto->setObjectName(QStringLiteral("SGBaixaAuto"));
    SGBaixaAuto->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Dt Ocorrencia"), QStringLiteral("Nosso Número"),
                                            QStringLiteral("Vencimento"), QStringLiteral("Nº Doc"), QStringLiteral("R$ Recebido"),
                                            QStringLiteral("Juros"), QStringLiteral("Código"), QStringLiteral("Cliente"),
                                            QStringLiteral("Data Baixa"), QStringLiteral("Valor Baixa"), QStringLiteral("Situação")});
    const int larguras[] = {130, 90, 110, 85, 80, 85, 50, 56, 154, 85, 80, 90};
    for (int c = 0; c < 12; ++c)
        SGBaixaAuto->setColumnWidth(c, larguras[c]);
    SGBaixaAuto->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGBaixaAuto->setSelectionMode(QAbstractItemView::SingleSelection);
    SGBaixaAuto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGBaixaAuto->verticalHeader()->hide();
    BtnBaixar = BotaoTela(this, "BtnBaixar", QStringLiteral("&Baixar"));
    BtnBaixar->setToolTip(QStringLiteral("Baixar o Boletos Listados Acima"));
    BtnImprimirBaixa = BotaoTela(this, "BtnImprimirBaixa", QStringLiteral("&Imprimir"));

    auto* topo = new QGridLayout;
    topo->addWidget(RotuloCampo(this, "LblPeriodoBaixa", QStringLiteral("Periodo de Recebimento do(s) Arquivo(s)"), DTIniBaixa), 0, 0, 1, 3);
    topo->addWidget(DTIniBaixa, 1, 0);
    topo->addWidget(RotuloCampo(this, "LblA", QStringLiteral("a"), DTFinBaixa), 1, 1);
    topo->addWidget(DTFinBaixa, 1, 2);
    topo->addWidget(RGBoletoBaixa, 0, 3, 2, 1);
    topo->addWidget(RotuloCampo(this, "LblBanco", QStringLiteral("Banco"), CbnmBanco), 2, 0, 1, 3);
    topo->addWidget(RotuloCampo(this, "LblTipoRetornoBaixar", QStringLiteral("Filtrar por tipo de retorno"), CBxTipoRetornoBaixar), 2, 3);
    topo->addWidget(CbnmBanco, 3, 0, 1, 3);
    topo->addWidget(CBxTipoRetornoBaixar, 3, 3);
    topo->setColumnStretch(3, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(SGBaixaAuto, 1);
    l->addLayout(LinhaBotoes({BtnBaixar, BtnImprimirBaixa}));

    // The types depend on the period, so they are reloaded before the list, which filters by the
    // type then selected.
    auto recarrega = [this] {
        CarregaTiposRetornoBaixa();
        // While the dates are being typed no message: an empty bank choice only empties the list.
        if (CbnmBanco->currentText() != SelecioneBanco)
            ListaBaixaAutomatica();
        else
            SGBaixaAuto->setRowCount(0);
    };
    connect(DTIniBaixa, &QDateEdit::dateChanged, this, zv::guardado(this, recarrega));
    connect(DTFinBaixa, &QDateEdit::dateChanged, this, zv::guardado(this, recarrega));
    // activated is emitted only when the user picks an item, so refilling the boxes from code does
    // not start a listing.
    connect(CbnmBanco, &QComboBox::activated, this, zv::guardado(this, [this] { ListaBaixaAutomatica(); }));
    connect(CBxTipoRetornoBaixar, &QComboBox::activated, this, zv::guardado(this, [this] { ListaBaixaAutomatica(); }));
    connect(RGBoletoBaixa, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { ListaBaixaAutomatica(); }));
    connect(BtnBaixar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnBaixarClick(); }));
    connect(BtnImprimirBaixa, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirBaixaClick(); }));
}

TPaginaBaixaAutomatica::~TPaginaBaixaAutomatica()
{
    // Disconnecting first keeps outcomes still queued from reaching a page being destroyed, and
    // wait() lets the running pass finish. aoTerminar will then not run, so the flag is released
    // here; otherwise no later pass could start.
    if (m_trabalho) {
        m_trabalho->disconnect(this);
        m_trabalho->wait();
        g_ociosa = true;
    }
}

bool TPaginaBaixaAutomatica::ociosa() { return g_ociosa; }

// An empty answer leaves the box as it is. Otherwise the placeholder goes in last and is selected,
// so the user has to choose the bank to credit again after each reload.
void TPaginaBaixaAutomatica::CarregaBancosCredito()
{
    const QStringList itens = bancosCredito(TTelaMdi::db());
    if (itens.isEmpty())
        return;
    CbnmBanco->clear();
    CbnmBanco->addItems(itens);
    CbnmBanco->addItem(SelecioneBanco);
    CbnmBanco->setCurrentIndex(CbnmBanco->count() - 1);
}

void TPaginaBaixaAutomatica::CarregaTiposRetornoBaixa()
{
    // The current choice is read before clear() and looked up again in the new list by its text.
    const QString texto = CBxTipoRetornoBaixar->currentText();
    const QStringList tipos = tiposRetornoBaixa(TTelaMdi::db(), DTIniBaixa->date(), DTFinBaixa->date());
    CBxTipoRetornoBaixar->clear();
    CBxTipoRetornoBaixar->addItems(tipos);
    int indice = tipos.indexOf(texto);
    // While "A Baixar" is selected, the type with code 06 replaces the kept choice, since only
    // paid records can be settled. Without it, and with the old text gone, the first item is
    // selected.
    if (RGBoletoBaixa->ItemIndex() == 1) {
        for (int i = 0; i < tipos.size(); ++i)
            if (codigoOcorrencia(tipos[i]) == QLatin1String("06"))
                indice = i;
    }
    CBxTipoRetornoBaixar->setCurrentIndex(indice >= 0 ? indice : 0);
}

// With comBanco false the bank code keeps its default value; the report uses it that way.
FiltroBaixa TPaginaBaixaAutomatica::filtro(bool comBanco) const
{
    FiltroBaixa f;
    f.de = DTIniBaixa->date();
    f.ate = DTFinBaixa->date();
    if (comBanco)
        f.cdBanco = PegaCampo(CbnmBanco->currentText(), QStringLiteral("|"), 2).trimmed();
    f.ocorrencia = CBxTipoRetornoBaixar->currentText();
    // The group's index is cast straight to the enum, so the options and SituacaoBaixa must keep
    // the same order. The bound turns -1, no option selected, into 0.
    f.situacao = SituacaoBaixa(qBound(0, RGBoletoBaixa->ItemIndex(), 3));
    return f;
}

// Returns false only when no bank is chosen, after telling the user; an empty result still returns
// true. BtnBaixarClick uses this to stop before a pass.
bool TPaginaBaixaAutomatica::ListaBaixaAutomatica()
{
    if (CbnmBanco->currentIndex() < 0 || CbnmBanco->currentText() == SelecioneBanco) {
        zv::mensagens().informa(QStringLiteral("Selecione um banco!"));
        return false;
    }
    SGBaixaAuto->setRowCount(0);
    m_registros = listaBaixa(TTelaMdi::db(), filtro(true));
    // The rows must exist before mostraLinha places items in them. Row i of the grid is
    // m_registros[i], which aoBaixar relies on.
    SGBaixaAuto->setRowCount(int(m_registros.size()));
    for (int i = 0; i < m_registros.size(); ++i)
        mostraLinha(i);
    return true;
}

// Rebuilds all the cells of one row from its record, so it serves both the first listing and the
// update after a settlement. The table owns the items and deletes the old one when setItem
// replaces it.
void TPaginaBaixaAutomatica::mostraLinha(int i)
{
    const RegistroRetorno& r = m_registros[i];
    const QStringList textos{r.ocorrencia,
                             dataBaixa(r.dtOcorrencia),
                             r.nossoNumero,
                             dataBaixa(r.dtVencimento),
                             r.documento,
                             r.valorDocumento.formata(2),
                             r.valorJuros.formata(2),
                             r.cdPessoa > 0 ? QString::number(r.cdPessoa) : QString(),
                             r.nomeCliente,
                             dataBaixa(r.dtConfBaixaAuto),
                             r.dsPago == 1 ? r.vlValorPago.formata(2) : QString(),
                             textoSituacao(r.dsPago)};
    // Green for settled, red for refused, and the default colour for the rest.
    const QBrush cor = r.dsPago == 1 ? QBrush(Qt::darkGreen) : r.dsPago == 2 ? QBrush(Qt::red) : QBrush();
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (c == bxRecebido || c == bxJuros || c == bxValorBaixa)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setForeground(cor);
        SGBaixaAuto->setItem(i, c, item);
    }
}

// Only the types are refreshed on entry; the list waits for a choice or for the button.
void TPaginaBaixaAutomatica::entra() { CarregaTiposRetornoBaixa(); }

void TPaginaBaixaAutomatica::BtnBaixarClick()
{
    if (!g_ociosa)
        return;
    // Settling receivables is the receivables settlement permission.
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("B")) != QLatin1String("S"))
        return;
    // The list is forced to "A Baixar" and read again, so the pass covers what is stored now and
    // what the user sees when asked to confirm. The situation comes first because the type
    // selection depends on it.
    RGBoletoBaixa->setItemIndex(1);
    CarregaTiposRetornoBaixa();
    if (!ListaBaixaAutomatica())
        return;
    QList<RegistroRetorno> aFazer;
    m_linhasDoPasso.clear();
    for (int i = 0; i < m_registros.size(); ++i)
        if (aBaixar(m_registros[i])) {
            // The worker counts positions in aFazer, not grid rows, so each record's row is kept
            // alongside. If rows 0 and 2 are to be settled, position 1 leads to row 2.
            aFazer << m_registros[i];
            m_linhasDoPasso << i;
        }
    if (aFazer.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existe boleto para dar baixa!"));
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Efetuar a baixa dos boletos?")))
        return;
    ContextoBaixa ctx;
    // Field 4 of the bank text is the account to credit, while filtro takes the bank code from
    // field 2.
    ctx.nrConta = PegaCampo(CbnmBanco->currentText(), QStringLiteral("|"), 4).trimmed();
    ctx.operador = EstadoLogin().cdUsuario.toInt();
    // A blank shift becomes a null variant, because toInt would turn it into shift 0.
    ctx.turno = EstadoLogin().TurnoAtual.trimmed().isEmpty() ? QVariant() : QVariant(EstadoLogin().TurnoAtual.toInt());
    ctx.dtExecucao = zv::db::Relogio::dataExecucao();
    // Set before the thread starts, so that a second click finds the pass already under way.
    g_ociosa = false;
    m_resumo = {};
    BtnBaixar->setEnabled(false);
    m_trabalho = new TTrabalhoBaixa(aFazer, ctx, this);
    connect(m_trabalho, &TTrabalhoBaixa::baixou, this, zv::guardado(this, [this](int i, const ResultadoBaixa& r) { aoBaixar(i, r); }));
    connect(m_trabalho, &TTrabalhoBaixa::terminou, this, zv::guardado(this, [this](const ResumoBaixa& r) { aoTerminar(r); }));
    // The worker deletes itself once its thread has finished. This connection has the worker as
    // receiver, so the destructor's disconnect(this) leaves it in place.
    connect(m_trabalho, &QThread::finished, m_trabalho, &QObject::deleteLater);
    m_trabalho->start();
}

// Runs for each outcome during the pass. It brings the record in memory into line with what was
// stored and redraws its row, without a new query.
void TPaginaBaixaAutomatica::aoBaixar(int indice, const ResultadoBaixa& r)
{
    if (indice < 0 || indice >= m_linhasDoPasso.size())
        return;
    const int linha = m_linhasDoPasso[indice];
    if (linha >= m_registros.size())
        return;
    RegistroRetorno& reg = m_registros[linha];
    if (r.desfecho == DesfechoBaixa::Baixado) {
        reg.dsPago = 1;
        reg.dtConfBaixaAuto = zv::db::Relogio::dataExecucao();
        reg.vlValorPago = r.valorPago;
    } else if (r.desfecho == DesfechoBaixa::ErroNaBaixa) {
        reg.dsPago = 2;
    } else {
        m_falhas << reg.nossoNumero;
    }
    if (linha < SGBaixaAuto->rowCount())
        mostraLinha(linha);
}

void TPaginaBaixaAutomatica::aoTerminar(const ResumoBaixa& resumo)
{
    // The flag is released before the message is shown, and esperaFim ends its loop on it. The
    // list is read again after the message, and passoTerminado goes out last, when the page
    // already shows the stored state.
    m_resumo = resumo;
    g_ociosa = true;
    BtnBaixar->setEnabled(true);
    QString texto = resumo.texto();
    for (const QString& n : std::as_const(m_falhas))
        texto += QStringLiteral("\nProblema ao realizar a baixa do boleto ") + n;
    m_falhas.clear();
    zv::mensagens().mostra(resumo.falhas + resumo.erroNaBaixa > 0 ? zv::Mensagens::Tipo::Aviso : zv::Mensagens::Tipo::Informacao, texto);
    if (CbnmBanco->currentText() != SelecioneBanco)
        ListaBaixaAutomatica();
    Q_EMIT passoTerminado();
}

// For callers that must not go on while a pass is running; returns at once if there is no worker.
void TPaginaBaixaAutomatica::esperaFim()
{
    if (!m_trabalho)
        return;
    // wait() blocks this thread, so the signals the worker sent meanwhile are still queued when it
    // returns. The loop below delivers them until aoTerminar sets the flag.
    m_trabalho->wait();
    // Delivers the worker's last queued outcomes (the rows and the summary) before going on.
    while (!g_ociosa)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void TPaginaBaixaAutomatica::BtnImprimirBaixaClick()
{
    // The report follows the period, type and situation on screen but not the bank box, so it can
    // be printed with no bank chosen and may hold records that the grid does not show.
    const FiltroBaixa f = filtro(false);
    const QList<RegistroRetorno> registros = listaBaixa(TTelaMdi::db(), f);
    if (registros.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum dado para listar"), QStringLiteral("Atenção"));
        return;
    }
    TfrmRelRetorno rel(this);
    QString periodo = QStringLiteral("Período de ") + QStringLiteral(" ") + dataBaixa(f.de) + QStringLiteral(" à ") + dataBaixa(f.ate);
    switch (f.situacao) {
    case SituacaoBaixa::ABaixar: periodo += QStringLiteral(" - Boletos a Baixar"); break;
    case SituacaoBaixa::Baixados: periodo += QStringLiteral(" - Boletos Baixados"); break;
    case SituacaoBaixa::ErroNaBaixa: periodo += QStringLiteral(" - Boletos Erro na Baixa"); break;
    case SituacaoBaixa::Todos: break;
    }
    rel.QRLblPeriodo->texto = periodo;
    rel.QuickRep1.defineDados(zv::rel::Dados(colunasRelRetorno(), dadosRelRetorno(registros)));
    rel.Preview();
}

#include "moc_PaginaBaixaAutomatica.cpp"
