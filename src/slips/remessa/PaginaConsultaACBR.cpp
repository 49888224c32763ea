/*
 * Lists stored slips by bank, customer, number, period and status, and reprints, remits or deletes
 * from the row chosen. A change in a filter runs ListaBoletosEmitidos, which refills the grid and
 * m_boletos together, so a grid row number is also the index of its slip; the three button
 * handlers depend on that. The owner fills the bank, occurrence and customer boxes through the
 * define methods, and may set callbacks for the layout, the occurrence and the PDF choice, which
 * have fallback values when unset. Remittance and deletion list again afterwards, since the stored
 * slips may have changed.
 */
#include "slips/remessa/PaginaConsultaACBR.h"

#include "domain/boleto/NEGBanco.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/remessa/EmissaoBoletoACBR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::boletos;

namespace {
// Serves both as the entry added by defineBancos and as the text btnRemessaClick compares with, so
// the two can't drift apart.
const QString TodosBancos = QStringLiteral("<< TODOS >>");
}

// Widgets get their starting values first and the signals are connected last, so building the page
// starts no query. Every widget has this page as its parent and is destroyed with it.
TPaginaConsultaACBR::TPaginaConsultaACBR(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TbsConsulta"));
    CbxBancoConsulta = new QComboBox(this);
    CbxBancoConsulta->setObjectName(QStringLiteral("CbxBancoConsulta"));
    CBxLayoutBoletoConsulta = new QComboBox(this);
    CBxLayoutBoletoConsulta->setObjectName(QStringLiteral("CBxLayoutBoletoConsulta"));
    CBxLayoutBoletoConsulta->addItems({QStringLiteral("PADRÃO"), QStringLiteral("CARNÊ"), QStringLiteral("FATURA"), QStringLiteral("ENTREGA")});
    // Can't be changed by the user here: reprint and remittance take the layout from
    // layoutEmissao, not from this box.
    CBxLayoutBoletoConsulta->setEnabled(false);
    EdtNumBoleto = new QLineEdit(this);
    EdtNumBoleto->setObjectName(QStringLiteral("EdtNumBoleto"));
    EdtNumBoleto->setMaxLength(18);
    cbxClienteConsulta = new QComboBox(this);
    cbxClienteConsulta->setObjectName(QStringLiteral("cbxClienteConsulta"));
    cbxClienteConsulta->setEditable(true);
    // Without this, pressing Enter would add the typed text as an entry, and ListaBoletosEmitidos
    // would then accept it as a known customer.
    cbxClienteConsulta->setInsertPolicy(QComboBox::NoInsert);
    CbxPeriodo = new QComboBox(this);
    CbxPeriodo->setObjectName(QStringLiteral("CbxPeriodo"));
    // The order matters: ListaBoletosEmitidos takes index 0 as the issue date and the other one as
    // the due date.
    CbxPeriodo->addItems({QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    dtInicialPesq = CampoDataTela(this, "dtInicialPesq");
    dtFinalPesq = CampoDataTela(this, "dtFinalPesq");
    // The option's position is cast straight to TVinculoFinanceiro, so reordering these texts
    // changes what is listed. The same holds for rgSituacao and TStatusQuitacao, and RgOrdenar
    // passes its position on as the sort order.
    rgFinanceiro = new TGrupoOpcoes(QStringLiteral("rgFinanceiro"), QStringLiteral("Vínculo com Financeiro"),
                                    {QStringLiteral("Todos"), QStringLiteral("Contas a receber"), QStringLiteral("Avulsos")}, this);
    rgSituacao = new TGrupoOpcoes(QStringLiteral("rgSituacao"), QStringLiteral("Listar"),
                                  {QStringLiteral("Todos"), QStringLiteral("Recebidos"), QStringLiteral("a Receber")}, this);
    RgOrdenar = new TGrupoOpcoes(QStringLiteral("RgOrdenar"), QStringLiteral("Ordenar por"),
                                 {QStringLiteral("Nosso número"), QStringLiteral("Cliente"), QStringLiteral("Documento")}, this);
    for (TGrupoOpcoes* g : {rgFinanceiro, rgSituacao, RgOrdenar})
        g->setItemIndex(0);
    CkbSomenteSemRemessa = new QCheckBox(QStringLiteral("Listar somente os boletos que ainda não foram gerados Remessas"), this);
    CkbSomenteSemRemessa->setObjectName(QStringLiteral("CkbSomenteSemRemessa"));
    CkbSomenteSemRemessa->setChecked(true);
    // The seven columns must stay in step with the header texts, the widths below and the list of
    // texts built for each row in ListaBoletosEmitidos.
    SGListados = new QTableWidget(0, 7, this);
    SGListados->setObjectName(QStringLiteral("SGListados"));
    SGListados->setHorizontalHeaderLabels({QStringLiteral("Nº do Boleto"), QStringLiteral("Cliente"), QStringLiteral("Documento"),
                                           QStringLiteral("Valor"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                           QStringLiteral("Desconto")});
    const int larguras[] = {98, 200, 80, 75, 85, 85, 70};
    for (int c = 0; c < 7; ++c)
        SGListados->setColumnWidth(c, larguras[c]);
    SGListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGListados->setSelectionMode(QAbstractItemView::SingleSelection);
    SGListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGListados->verticalHeader()->hide();
    LblQtdDocumentos = RotuloCampo(this, "LblQtdDocumentos", QStringLiteral("Qtd de Documentos: 0"));
    btnImprimirCons = BotaoTela(this, "btnImprimirCons", QStringLiteral("Re-&Imprimir..."));
    btnRemessa = BotaoTela(this, "btnRemessa", QStringLiteral("Re&messa"));
    BtnMdExcluir = BotaoTela(this, "BtnMdExcluir", QStringLiteral("&Excluir"));
    CbxOcorrenciaReimprimir = new QComboBox(this);
    CbxOcorrenciaReimprimir->setObjectName(QStringLiteral("CbxOcorrenciaReimprimir"));
    EdtDiasProtesto = new QLineEdit(QStringLiteral("20"), this);
    EdtDiasProtesto->setObjectName(QStringLiteral("EdtDiasProtesto"));
    EdtDiasProtesto->setMaximumWidth(50);
    LblDiasProtesto = RotuloCampo(this, "LblDiasProtesto", QStringLiteral("Dias p/ Protestar"), EdtDiasProtesto);
    // The days field stays out of sight until CbxOcorrenciaReimprimirChange receives the protest
    // occurrence.
    LblDiasProtesto->hide();
    EdtDiasProtesto->hide();

    auto* g = new QGridLayout;
    g->addWidget(RotuloCampo(this, "LblBancoConsulta", QStringLiteral("Banco | Número | Agência | Conta Corrente"), CbxBancoConsulta), 0, 0, 1, 3);
    g->addWidget(RotuloCampo(this, "LblLayoutConsulta", QStringLiteral("Layout do Boleto"), CBxLayoutBoletoConsulta), 0, 3);
    g->addWidget(CbxBancoConsulta, 1, 0, 1, 3);
    g->addWidget(CBxLayoutBoletoConsulta, 1, 3);
    g->addWidget(RotuloCampo(this, "LblNumBoleto", QStringLiteral("Nº do Boleto"), EdtNumBoleto), 2, 0);
    g->addWidget(RotuloCampo(this, "LblClienteConsulta", QStringLiteral("Cliente"), cbxClienteConsulta), 2, 1, 1, 3);
    g->addWidget(EdtNumBoleto, 3, 0);
    g->addWidget(cbxClienteConsulta, 3, 1, 1, 3);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(this, "LblPeriodoConsulta", QStringLiteral("Período"), CbxPeriodo));
    periodo->addWidget(CbxPeriodo);
    periodo->addWidget(new QLabel(QStringLiteral("De"), this));
    periodo->addWidget(dtInicialPesq);
    periodo->addWidget(new QLabel(QStringLiteral("à"), this));
    periodo->addWidget(dtFinalPesq);
    periodo->addStretch();
    g->addLayout(periodo, 4, 0, 1, 4);
    g->addWidget(rgFinanceiro, 5, 0);
    g->addWidget(rgSituacao, 5, 1);
    g->addWidget(RgOrdenar, 5, 2, 1, 2);
    g->addWidget(CkbSomenteSemRemessa, 6, 0, 1, 4);
    g->setColumnStretch(1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblQtdDocumentos);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Objetivo da Remessa"), this));
    rodape->addWidget(CbxOcorrenciaReimprimir);
    rodape->addWidget(LblDiasProtesto);
    rodape->addWidget(EdtDiasProtesto);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(SGListados, 1);
    l->addLayout(rodape);
    l->addLayout(LinhaBotoes({btnImprimirCons, btnRemessa, BtnMdExcluir}));

    // One handler shared by the filters; it ignores the signals' arguments because the listing
    // reads every filter from its widget again.
    auto lista = zv::guardado(this, [this] { ListaBoletosEmitidos(); });
    // The last entry stands for all banks and is not announced as a chosen bank. With three banks
    // the entries are 0 to 3: choosing 0, 1 or 2 emits bancoEscolhido, choosing 3 only lists
    // again.
    connect(CbxBancoConsulta, &QComboBox::activated, this, zv::guardado(this, [this](int i) {
                if (i < CbxBancoConsulta->count() - 1)
                    Q_EMIT bancoEscolhido(i);
                ListaBoletosEmitidos();
            }));
    // textEdited and activated fire only for the user's own actions, so filling these widgets from
    // code doesn't query. dateChanged below also fires when code sets a date.
    connect(EdtNumBoleto, &QLineEdit::textEdited, this, lista);
    connect(cbxClienteConsulta, &QComboBox::activated, this, lista);
    // A name typed over the chosen customer takes his slips away until an entry of the list is chosen
    // again (leaving the box with a whole entry chooses it).
    desfazEscolhaAoDigitar(cbxClienteConsulta, lista);
    connect(CbxPeriodo, &QComboBox::activated, this, lista);
    connect(dtInicialPesq, &QDateEdit::dateChanged, this, lista);
    connect(dtFinalPesq, &QDateEdit::dateChanged, this, lista);
    for (TGrupoOpcoes* g2 : {rgFinanceiro, rgSituacao, RgOrdenar})
        connect(g2, &TGrupoOpcoes::clicado, this, lista);
    connect(CkbSomenteSemRemessa, &QCheckBox::clicked, this, lista);
    // The occurrence is no filter, so changing it leaves the list alone.
    connect(CbxOcorrenciaReimprimir, &QComboBox::activated, this, [this](int i) { CbxOcorrenciaReimprimirChange(i); });
    connect(btnImprimirCons, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirConsClick(); }));
    connect(btnRemessa, &QPushButton::clicked, this, zv::guardado(this, [this] { btnRemessaClick(); }));
    connect(BtnMdExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdExcluirClick(); }));
}

// Each text is expected to hold its fields separated by "|", with the bank number second and the
// account fourth, as ListaBoletosEmitidos reads them.
void TPaginaConsultaACBR::defineBancos(const QStringList& itens)
{
    CbxBancoConsulta->clear();
    CbxBancoConsulta->addItems(itens);
    // Must stay last, because the handler of the bank box recognises it by its position.
    CbxBancoConsulta->addItem(TodosBancos);
    CbxBancoConsulta->setCurrentIndex(CbxBancoConsulta->count() - 1);
}

// The position of a description is used as the occurrence code, so the order must agree with
// constants such as OcorrenciaRemessaProtestar.
void TPaginaConsultaACBR::defineOcorrencias(const QStringList& descricoes)
{
    CbxOcorrenciaReimprimir->clear();
    CbxOcorrenciaReimprimir->addItems(descricoes);
    CbxOcorrenciaReimprimir->setCurrentIndex(0);
    // Set by hand because setCurrentIndex doesn't emit activated, so CbxOcorrenciaReimprimirChange
    // isn't called.
    m_ocorrencia = 0;
}

void TPaginaConsultaACBR::defineClientes(const QStringList& itens)
{
    cbxClienteConsulta->clear();
    cbxClienteConsulta->addItems(itens);
    // Filling an empty combo box selects its first entry; -1 undoes that and empties the text,
    // which means no customer filter.
    cbxClienteConsulta->setCurrentIndex(-1);
}

void TPaginaConsultaACBR::CbxOcorrenciaReimprimirChange(int indice)
{
    m_ocorrencia = indice;
    const bool protesto = indice == OcorrenciaRemessaProtestar;
    LblDiasProtesto->setVisible(protesto);
    EdtDiasProtesto->setVisible(protesto);
}

void TPaginaConsultaACBR::ListaBoletosEmitidos()
{
    // A page inside a QTabWidget has the tab's internal QStackedWidget as its parent. While
    // another page is in front, the call returns and keeps the old list; the page must be listed
    // when it comes to the front.
    auto* pilha = qobject_cast<QStackedWidget*>(parentWidget());
    if (pilha && pilha->currentWidget() != this)
        return;
    // Grid and m_boletos are emptied together before anything can return or throw, so no row is
    // left without its slip.
    SGListados->setRowCount(0);
    m_boletos.clear();
    // A customer's text that is no entry of the list lists nothing, never every customer's slips.
    const QString cliente = cbxClienteConsulta->currentText();
    if (!cliente.trimmed().isEmpty() && cbxClienteConsulta->findText(cliente, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        LblQtdDocumentos->setText(QStringLiteral("Qtd de Documentos: 0"));
        return;
    }
    const QString item = CbxBancoConsulta->currentText();
    std::optional<TBanco> banco;
    // For an entry "Banco | 001 | 1234 | 5678", field 2 gives the number "001" and field 4 the
    // account "5678". With no number, banco stays empty and no bank is passed to the query.
    const QString numero = PegaCampo(item, QStringLiteral("|"), 2).trimmed();
    if (!numero.isEmpty())
        banco = TNEGBanco::getBancoDaConta(TTelaMdi::db(), numero, PegaCampo(item, QStringLiteral("|"), 4).trimmed());
    m_boletos = TNEGBoleto::GetBoletos(TTelaMdi::db(), banco, CbxPeriodo->currentIndex() == 0, dtInicialPesq->date(),
                                       dtFinalPesq->date(), TVinculoFinanceiro(qBound(0, rgFinanceiro->ItemIndex(), 2)),
                                       PegaCampo(cliente, QStringLiteral("|"), 2).trimmed(),
                                       EdtNumBoleto->text().trimmed(), TStatusQuitacao(qBound(0, rgSituacao->ItemIndex(), 2)),
                                       CkbSomenteSemRemessa->isChecked(), qBound(0, RgOrdenar->ItemIndex(), 2));
    SGListados->setRowCount(int(m_boletos.size()));
    for (int i = 0; i < m_boletos.size(); ++i) {
        const TBoleto& b = m_boletos[i];
        // Same order as the column headers. A slip may have no customer, and its name is then left
        // blank.
        const QStringList textos{b.banco().nossoNumero(),
                                 b.cliente() ? b.cliente()->nome() : QString(),
                                 b.NumeroDocumento(),
                                 b.ValorDocumento().formata(2),
                                 b.DataDocumento().date().toString(QStringLiteral("dd/MM/yyyy")),
                                 b.DataVencimento().date().toString(QStringLiteral("dd/MM/yyyy")),
                                 b.ValorDesconto().formata(2)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* it = new QTableWidgetItem(textos[c]);
            it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // Columns 3 and 6 are the value and the discount, aligned right so the amounts line
            // up.
            if (c == 3 || c == 6)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SGListados->setItem(i, c, it);
        }
    }
    LblQtdDocumentos->setText(QStringLiteral("Qtd de Documentos: ") + QString::number(m_boletos.size()));
}

// Rebuilds the slip from the stored data in three steps that depend on each other: the component
// is set up for the slip's own bank and customer, the slip is put into it, and then it is printed.
void TPaginaConsultaACBR::btnImprimirConsClick()
{
    const int linha = SGListados->currentRow();
    // currentRow is -1 when no row is current.
    if (linha < 0 || linha >= m_boletos.size())
        return;
    try {
        TBoleto b = m_boletos[linha];
        auto componente = TNEGBoleto::ConfiguraComponenteACBrBoleto(b.banco(), b.cliente(), layoutEmissao ? layoutEmissao() : 0);
        // The occurrence comes from the owner's callback, not from m_ocorrencia, which is used for
        // remittance only.
        TNEGBoleto::GeraBoleto(*componente, b, ocorrenciaEmissao ? ocorrenciaEmissao() : 0);
        TNEGBoleto::ImprimirBoleto(*componente, salvarPdf ? salvarPdf() : true, QStringLiteral("Boleto-") + b.banco().nossoNumero() + QStringLiteral(".pdf"));
    } catch (const std::exception& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, zv::mensagemDe(e), QStringLiteral("Erro"));
    }
}

// Asks twice before writing: first to confirm the purpose, then whether to include only the
// selected slip or the whole list. A row must be current even when the whole list is sent.
void TPaginaConsultaACBR::btnRemessaClick()
{
    const int linha = SGListados->currentRow();
    if (linha < 0 || linha >= m_boletos.size() || SGListados->item(linha, 0)->text().isEmpty())
        return;
    // Remittance goes ahead only with one bank chosen, so the "all banks" entry is refused.
    if (CbxBancoConsulta->currentText().isEmpty() || CbxBancoConsulta->currentText() == TodosBancos) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Selecione um banco!"), QStringLiteral("Atenção"));
        CbxBancoConsulta->setFocus();
        return;
    }
    const QString objetivo = CbxOcorrenciaReimprimir->currentText();
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma que o objetivo da remessa é ") + objetivo, QStringLiteral("Confirmação")))
        return;
    const auto escolha = zv::mensagens().perguntaCancela(
        QStringLiteral("Deseja gerar somente o arquivo do boleto selecionado (SIM)\r\nOu deseja gerar UM ARQUIVO de todos boletos da lista (NAO)?"),
        zv::Mensagens::Botao::Sim, QStringLiteral("Confirmação"));
    if (escolha != zv::Mensagens::Botao::Cancelar) {
        try {
            const bool somenteSelecionado = escolha == zv::Mensagens::Botao::Sim;
            const QList<TBoleto> lista = somenteSelecionado ? QList<TBoleto>{m_boletos[linha]} : m_boletos;
            // -1 means no days were given. It changes only for a single slip with the protest
            // occurrence: "20" gives 20 and "0" is accepted, while "abc", an empty field or "-3"
            // raises the error shown below. The whole list is sent with -1.
            int dias = -1;
            if (somenteSelecionado && m_ocorrencia == OcorrenciaRemessaProtestar) {
                bool ok = false;
                dias = EdtDiasProtesto->text().trimmed().toInt(&ok);
                if (!ok || dias < 0)
                    throw zv::Erro(QStringLiteral("Informe os dias para protestar!"));
            }
            geraRemessa(TTelaMdi::db(), lista, layoutEmissao ? layoutEmissao() : 0, m_ocorrencia, objetivo, dias,
                        EstadoLogin().cdUsuario.toInt());
        } catch (const std::exception& e) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, zv::mensagemDe(e), QStringLiteral("Erro"));
        }
    }
    // Also reached after Cancel or an error in the second step, but not when the purpose is
    // declined, which returns earlier.
    ListaBoletosEmitidos();
}

// The question has No as its default button, so a hasty Enter deletes nothing. If the deletion
// throws, the listing isn't run and the grid stays as it was.
void TPaginaConsultaACBR::BtnMdExcluirClick()
{
    const int linha = SGListados->currentRow();
    if (linha < 0 || linha >= m_boletos.size() || SGListados->item(linha, 0)->text().isEmpty())
        return;
    const TBoleto& b = m_boletos[linha];
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Tem certeza que deseja excluir o boleto de n° ") + b.banco().nossoNumero() + QStringLiteral("?"),
                                        zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação")))
        return;
    TNEGBoleto::DeletaBoleto(TTelaMdi::db(), b, EstadoLogin().cdUsuario.toInt());
    // This empties m_boletos, which b refers into, so b must not be used after this call.
    ListaBoletosEmitidos();
}

#include "moc_PaginaConsultaACBR.cpp"
