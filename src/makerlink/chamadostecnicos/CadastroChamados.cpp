/*
 * Runs the register of service calls: a filtered list, a data tab and the buttons that create,
 * change, close and delete a call. New and change first ask m_modelo whether they may start, then
 * let the base register's click run, and last switch BtnBaixa off; closing a call has steps of its
 * own. Status tells HabilitaCampos() which fields to open, so it has to be set before that call.
 * concluiCriacao() fills the combos that criaCamposDados() makes and must therefore run after it.
 */
#include "makerlink/chamadostecnicos/CadastroChamados.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/db/Relogio.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace zv::chamadostecnicos;

TFrmCadastroChamados::TFrmCadastroChamados(VarianteChamado variante, OpcoesFiltrosTela filtros, OpcoesLista lista, QWidget* parent)
    : TFrmMdCadastro(parent)
    , m_modelo(std::move(variante))
    , m_opcoesFiltros(std::move(filtros))
    , m_opcoesLista(lista)
{
    setWindowTitle(QStringLiteral("Cadastro de Chamados"));
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroConsulta), QStringLiteral("Consulta em &Lista"));
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroDados), QStringLiteral("&Dados"));
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), QStringLiteral("Imprime Dad&os"));
    BtnBaixa = new QPushButton(QStringLiteral("&Baixa"), PnlMoBotoes);
    BtnBaixa->setObjectName(QStringLiteral("BtnBaixa"));
    // Inserting at the print button's place puts BtnBaixa just before it. In a panel without a box
    // layout the button is made but not placed.
    if (auto* l = qobject_cast<QBoxLayout*>(PnlMoBotoes->layout()))
        l->insertWidget(l->indexOf(BtnMdImprimir), BtnBaixa);
    connect(BtnBaixa, &QPushButton::clicked, this, [this] { BtnBaixaClick(); });
    // Takes m_opcoesFiltros and not the parameter, which has already been moved from.
    const FiltrosListaTela w = montaFiltrosLista(this, m_opcoesFiltros);
    dtInic = w.dtInic;
    dtFin = w.dtFin;
    RGStatus = w.RGStatus;
    RGTipo = w.RGTipo;
    RGPubPriv = w.RGPubPriv;
    CbnmCliente = w.CbnmCliente;
    LblListados = w.LblListados;
    defineCampoChave(QStringLiteral("Número"));
    defineTitulos({QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Hora_Marcada"), QStringLiteral("Tipo"),
                   QStringLiteral("Status"), QStringLiteral("Cliente"), QStringLiteral("Técnico")});
    // The grid shows number, date, scheduled time, customer and technician.
    const auto colunas = [this](int total) {
        // Counting from 0 in the order of the titles above, columns 0 to 2, 5 and 6 stay; type
        // (3), status (4) and whatever follows column 6 are hidden.
        for (int c = 0; c < total; ++c)
            DBGrid1->setColumnHidden(c, c > 2 && c != 5 && c != 6);
    };
    colunas(20);
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this, colunas] {
        LblListados->setText(QStringLiteral("Listados--> %1").arg(ADOQryConsulta->rowCount()));
        colunas(ADOQryConsulta->columnCount());
    });
}

void TFrmCadastroChamados::criaCamposDados(QWidget* d, const QStringList& tipos)
{
    // In these masks a 9 needs a digit and a 0 may stay blank: the time asks for its first digit
    // alone, the date for all eight.
    const QString mascaraHora = QStringLiteral("90:00:00;_");
    const QString mascaraData = QStringLiteral("99/99/9999;_");
    EdtNChamado = campoTexto(d, "EdtNChamado");
    fixaCampo(EdtNChamado);
    DTData = CampoDataTela(d, "DTData");
    EdtHoraMarcada = campoTexto(d, "EdtHoraMarcada", mascaraHora);
    CBTipo = lista(d, "CBTipo");
    CBTipo->addItems(tipos);
    CBStatus = lista(d, "CBStatus");
    // BtnBaixaClick() and NovoRegistro() pick a status by these exact texts, and letraStatus() is
    // given the text shown, so a caption changed here has to change there too.
    CBStatus->addItems({QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    CBTecnico = lista(d, "CBTecnico", true);
    CBCodigoTec = lista(d, "CBCodigoTec");
    fixaCampo(CBCodigoTec);
    CBCliente = lista(d, "CBCliente", true);
    CBCodigocli = lista(d, "CBCodigocli");
    fixaCampo(CBCodigocli);
    EdtContato = campoTexto(d, "EdtContato");
    limitaAColuna(EdtContato, QStringLiteral("Chamado"), QStringLiteral("dsContato"));
    EdtTipoContrato = campoTexto(d, "EdtTipoContrato");
    EdtTipoContrato->setMaxLength(20);
    fixaCampo(EdtTipoContrato, Qt::NoFocus);
    MMcausa = new QPlainTextEdit(d);
    MMcausa->setObjectName(QStringLiteral("MMcausa"));
    MMSolucao = new QPlainTextEdit(d);
    MMSolucao->setObjectName(QStringLiteral("MMSolucao"));
    for (QPlainTextEdit* m : {MMcausa, MMSolucao}) {
        m->setTabChangesFocus(true);
        m->setMaximumHeight(110);
        m->installEventFilter(this);
    }
    EdtDataChegada = campoTexto(d, "EdtDataChegada", mascaraData);
    EdtHoraChegada = campoTexto(d, "EdtHoraChegada", mascaraHora);
    EdtDataSaida = campoTexto(d, "EdtDataSaida", mascaraData);
    EdtHoraSaida = campoTexto(d, "EdtHoraSaida", mascaraHora);
    // The masked time and date edits are checked when left (a masked edit left incomplete gives
    // no editingFinished, so the register's event filter watches the focus).
    for (QLineEdit* e : {EdtHoraMarcada, EdtHoraChegada, EdtHoraSaida, EdtDataChegada, EdtDataSaida}) {
        e->setMaximumWidth(110);
        e->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{CBTipo, CBTecnico, CBCliente, EdtContato, EdtTipoContrato})
        MarcaObrigatorio(w);
    emPar(this, CBTecnico, CBCodigoTec);
    connect(CBCliente, &QComboBox::currentIndexChanged, this, [this] { CBClienteChange(); });
    // A name typed over the chosen technician or customer undoes the choice (his code and what the
    // register shows of him go): a save takes only a person of the list, never the one chosen before.
    desfazEscolhaAoDigitar(CBTecnico, [this] { esqueceEscolha(CBCodigoTec); });
    desfazEscolhaAoDigitar(CBCliente, [this] { CBClienteChange(); });
    // The six columns must stay in step with the cells mostraItens() writes and with the
    // ColDescricao, ColQtd and ColValor positions.
    SgItemChamado = new QTableWidget(0, 6, d);
    SgItemChamado->setObjectName(QStringLiteral("SgItemChamado"));
    SgItemChamado->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Qtd"),
                                              QStringLiteral("Valor Unt"), QStringLiteral("Total"), QStringLiteral("Saída")});
    SgItemChamado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgItemChamado->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgItemChamado->setSelectionMode(QAbstractItemView::SingleSelection);
    SgItemChamado->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    SgItemChamado->verticalHeader()->hide();
}

// Both combos are filled from one list, so the same index gives the customer's code. With no
// choice the index is -1, which empties the code and the contract type without calling
// tipoContrato().
void TFrmCadastroChamados::CBClienteChange()
{
    const int i = CBCliente->currentIndex();
    CBCodigocli->setCurrentIndex(i);
    EdtTipoContrato->setText(i >= 0 ? tipoContrato(db(), CBCliente->itemData(i).toInt()) : QString());
}

void TFrmCadastroChamados::mostraItens(const QList<TItemChamado>& itens)
{
    SgItemChamado->setRowCount(0);
    SgItemChamado->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const TItemChamado& i = itens[r];
        // The total is worked out here from price and quantity: 3 units at 12.50 show 37.50.
        const QStringList celulas{QString::number(i.cdProduto), i.nmProduto, zv::casas::formataQtd(i.nrQtd, false, 3),
                                  i.vlUnitario.formata(2), (i.vlUnitario * i.nrQtd).formata(2), legendaSaida(i.dsTipo)};
        for (int c = 0; c < celulas.size(); ++c)
            SgItemChamado->setItem(r, c, new QTableWidgetItem(celulas[c]));
        // Price and quantity are also kept as values, so that reading them back needs no parsing
        // of the text. item() is null for a cell never set, so this must follow the loop above.
        SgItemChamado->item(r, ColValor)->setData(Qt::UserRole, i.vlUnitario.paraVariant());
        SgItemChamado->item(r, ColQtd)->setData(Qt::UserRole, i.nrQtd);
    }
}

void TFrmCadastroChamados::concluiCriacao()
{
    preencheListas();
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    // Comes last because HabilitaCampos() also sets this button, and it must be off while the list
    // tab is in view.
    BtnBaixa->setEnabled(false);
}

void TFrmCadastroChamados::preencheListas()
{
    enche(CBTecnico, CBCodigoTec, tecnicos(db()));
    const auto cli = clientes(db());
    enche(CBCliente, CBCodigocli, cli);
    const QSignalBlocker b(CbnmCliente);
    enche(CbnmCliente, nullptr, cli);
    CbnmCliente->addItem(QStringLiteral("(Todos)"));
    CbnmCliente->setCurrentIndex(CbnmCliente->count() - 1);
}

FiltroListaChamados TFrmCadastroChamados::filtroLista(int campoFiltro, const QString& texto) const
{
    const FiltrosListaTela w{dtInic, dtFin, RGStatus, RGTipo, RGPubPriv, CbnmCliente, LblListados};
    return filtroDaTela(w, m_opcoesFiltros, campoFiltro, texto);
}

void TFrmCadastroChamados::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The filter widgets do not exist until the constructor has called montaFiltrosLista();
    // without them the query is left as it came.
    if (!dtInic)
        return;
    zv::chamadostecnicos::montaLista(consulta, filtroLista(campoFiltro, texto), m_opcoesLista);
}

CamposDadosChamado TFrmCadastroChamados::camposDados() const
{
    // Filled by position, so the order must be that of the struct's members. Two line edits
    // swapped here would still compile and put a time where a date belongs.
    return {EdtNChamado, DTData,    EdtHoraMarcada, CBTipo,         CBStatus,       CBTecnico,    CBCliente,
            EdtContato,  MMcausa,   MMSolucao,      EdtDataChegada, EdtHoraChegada, EdtDataSaida, EdtHoraSaida};
}

void TFrmCadastroChamados::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    const bool mudaOuBaixa = habilita && (Status == Alterar || Status == Baixa);
    for (QLineEdit* e : {EdtDataChegada, EdtHoraChegada, EdtDataSaida, EdtHoraSaida}) {
        // Arrival and departure have three cases: when reading, enabled but locked by
        // travaTexto(); on a new call, disabled and locked; on a change or a closing, enabled and
        // open.
        e->setEnabled(habilita ? mudaOuBaixa : true);
        travaTexto(e, !mudaOuBaixa);
    }
    if (habilita && Status == Novo)
        CBStatus->setEnabled(false);
    // A closing keeps the call's date, scheduled time, type, people and contact as they were; the
    // arrival and departure fields stay open.
    if (habilita && Status == Baixa) {
        for (QWidget* w : std::initializer_list<QWidget*>{DTData, CBTipo, CBStatus, CBTecnico, CBCliente})
            w->setEnabled(false);
        for (QLineEdit* e : {EdtHoraMarcada, EdtContato})
            travaTexto(e, true);
    }
    // BtnBaixa needs a current record on the data tab and no editing under way.
    BtnBaixa->setEnabled(!habilita && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && temRegistroAtual());
}

void TFrmCadastroChamados::NovoRegistro()
{
    // Read once, so that date and time belong to the same instant even around midnight.
    const QDateTime agora = zv::db::Relogio::agoraEstacao();
    DTData->setDate(agora.date());
    EdtNChamado->setText(QString::number(TDAOChamado::proximoNumero(db())));
    CBStatus->setCurrentText(QStringLiteral("Aberto"));
    CBStatus->setEnabled(false);
    CBTipo->setCurrentIndex(-1);
    EdtHoraMarcada->setText(agora.time().toString(QStringLiteral("hh:mm:ss")));
    EdtHoraChegada->clear();
    EdtHoraSaida->clear();
    DTData->setFocus();
}

void TFrmCadastroChamados::BtnMdNovoClick()
{
    if (!m_modelo.iniciaNovo())
        return;
    TFrmMdCadastro::BtnMdNovoClick();
    BtnBaixa->setEnabled(false);
    DTData->setFocus();
}

void TFrmCadastroChamados::BtnMdAlterarClick()
{
    if (!temRegistroAtual()) {
        avisaForaDaLista();
        return;
    }
    if (!m_modelo.iniciaAlteracao())
        return;
    TFrmMdCadastro::BtnMdAlterarClick();
    BtnBaixa->setEnabled(false);
}

void TFrmCadastroChamados::BtnBaixaClick()
{
    if (!temRegistroAtual()) {
        avisaForaDaLista();
        return;
    }
    // The model is given the status still shown, so this has to come before the combo is set to
    // "Fechado".
    if (!m_modelo.iniciaBaixa(letraStatus(CBStatus->currentText())))
        return;
    TrataBotoesPadrao(this, Baixa);
    Status = Baixa;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    CBStatus->setCurrentText(QStringLiteral("Fechado"));
    HabilitaCampos(true);
    // Today is a proposal for both dates, written in the layout of their mask; the times are left
    // to the user.
    const QString hoje = zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("dd/MM/yyyy"));
    EdtDataChegada->setText(hoje);
    EdtDataSaida->setText(hoje);
    BtnBaixa->setEnabled(false);
    // This is the form's own iniciaBaixa(), not the model's above; it runs once the fields are
    // filled and open.
    iniciaBaixa();
    MMSolucao->setFocus();
}

void TFrmCadastroChamados::BtnMdCancelarClick()
{
    m_modelo.cancela();
    TFrmMdCadastro::BtnMdCancelarClick();
    BtnBaixa->setEnabled(PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && temRegistroAtual());
}

bool TFrmCadastroChamados::Exclui()
{
    // A refused deletion ends like a click on cancel and reports that nothing was deleted.
    if (!ModeloChamado::podeExcluir()) {
        BtnMdCancelarClick();
        return false;
    }
    // The number is looked up by column title, so the name must match the one in defineTitulos().
    // The result is true only when the model reports the deletion as written.
    return m_modelo.exclui(valorAtual(QStringLiteral("Número")).toInt(), db()).gravado();
}

void TFrmCadastroChamados::DBGrid1DblClick()
{
    if (!temRegistroAtual())
        return;
    // An operation left open is dropped before another call is shown, so the model does not go on
    // with the earlier one.
    m_modelo.cancela();
    TFrmMdCadastro::DBGrid1DblClick();
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    BtnBaixa->setEnabled(true);
    BtnMdImprimir->setEnabled(true);
}

void TFrmCadastroChamados::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        m_modelo.cancela();
        BtnBaixa->setEnabled(false);
    } else if (pagina == TBSheetMdCadastroDados) {
        // An edit under way survives the switch to this tab, while going to the list drops it. The
        // report tab matches neither branch and leaves the model alone.
        if (!editando())
            m_modelo.cancela();
        BtnBaixa->setEnabled(!editando() && temRegistroAtual());
    }
}

#include "moc_CadastroChamados.cpp"
