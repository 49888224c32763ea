/*
 * Runs the screen of the service call register that also sends e-mail: it builds the data and
 * print pages on top of the shared TFrmCadastroChamados, shows and checks a call, saves it and
 * prints it. A loaded call goes from TDAOChamado to the widgets and then to m_modelo; a save goes
 * back through chamadoDaTela to m_modelo, and enviaEmail then reads its texts from the same
 * widgets. Choosing a customer refills the read-only registry and contract fields through
 * CBClienteChange. Names and codes sit in paired lists joined only by index, so both lists of a
 * pair must keep the same order.
 */
#include "makerlink/chamadostecnicos/CdChamadosBramvista.h"

#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "makerlink/chamadostecnicos/CamposChamado.h"
#include "makerlink/chamadostecnicos/FiltrosListaTela.h"
#include "makerlink/chamadostecnicos/DadosClienteChamado.h"
#include "makerlink/chamadostecnicos/ListaChamados.h"
#include "makerlink/chamadostecnicos/email/EnvioEmailChamado.h"
#include "platform/db/Consulta.h"
#include "platform/db/NomesCodigos.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

namespace {

// One text serves three uses: the extra entry of the print page's name lists, the mark that
// RGItemsClick and the list handlers look for, and the name handed to the listing when nobody is
// chosen.
const QString TodosNomes = QStringLiteral("<<TODOS>>");

// The values are the item positions of RGItems, from 0 for a single call to 3 for customer and
// technician together, so the captions in montaImpressao must keep this order.
enum OpcaoImpressaoEmail { ImprimeChamado, ImprimeCliente, ImprimeTecnico, ImprimeClienteTecnico };

// 5 March 2024 becomes "05/03/2024"; an invalid date becomes an empty string.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// A contract date: empty while the edit shows none (its minimum).
QString textoDataContrato(const QDateEdit* d) { return d->date() == d->minimumDate() ? QString() : textoData(d->date()); }

// The list of the register with e-mail: from 1 January to the last day of the current month.
OpcoesFiltrosTela opcoesListaEmail()
{
    // The clock is read once, so year, month and last day come from the same moment.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // On 10 February 2024 the period runs from 1 January 2024 to 29 February 2024, as daysInMonth
    // knows leap years. The type captions and the TipoChamadoFiltro values after them are matched
    // by position, so a new type needs an entry in both, at the same place.
    return {QDate(hoje.year(), 1, 1), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()),
            {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Baixados"), QStringLiteral("Cancelado")},
            QStringLiteral("Tipo do chamado"),
            {QStringLiteral("Todos"), QStringLiteral("Preventivo"), QStringLiteral("Corretivo"), QStringLiteral("Remoto")},
            {TipoChamadoFiltro::Todos, TipoChamadoFiltro::Preventivo, TipoChamadoFiltro::Corretivo, TipoChamadoFiltro::Remoto}};
}

} // namespace

// The pages are built in this constructor because a virtual call made while the base is still
// being constructed would not reach this class's overrides. Both come before concluiCriacao, since
// the methods here use the widgets without testing for null.
TFrmCdChamadosBramvista::TFrmCdChamadosBramvista(QWidget* parent)
    : TFrmCadastroChamados(varianteEmail(), opcoesListaEmail(), OpcoesLista{true, true}, parent)
{
    setObjectName(QStringLiteral("FrmCdChamadosBramvista"));
    montaDados();
    montaImpressao();
    // The list is read once the register is made; the filter box starts empty (a "%" there would
    // be looked for as a character: the filters take the typed text literally).
    concluiCriacao();
}

QSize TFrmCdChamadosBramvista::sizeHint() const
{
    return {1180, 720};
}

// Each band of the page takes two grid rows, labels above and fields below, with l as the running
// row. The steps are ordered: widgets first, then labels that refer to them, then marks, signals
// and tab order.
void TFrmCdChamadosBramvista::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    auto* g = new QGridLayout(d);
    // Comes first because fields such as EdtNChamado, DTData and CBCliente are not made in this
    // method but are placed, labelled and chained below. CarregaCampos looks the type up by its
    // caption, so these three texts have to match what legendaTipo returns.
    criaCamposDados(d, {QStringLiteral("Corretiva"), QStringLiteral("Preventiva"), QStringLiteral("Remoto")});
    EdtHoraEncerramento = campoTexto(d, "EdtHoraEncerramento", QStringLiteral("90:00:00;_"));
    // The customer's registry data: shown, never edited here.
    EdtEndereco = campoTexto(d, "EdtEndereco");
    EdtComplemento = campoTexto(d, "EdtComplemento");
    EdtCep = campoTexto(d, "EdtCep", QStringLiteral("99.999-999;_"));
    EdtBairro = campoTexto(d, "EdtBairro");
    CbxCidade = lista(d, "CbxCidade", true);
    CbxEstado = lista(d, "CbxEstado", true);
    CbxTelefone = lista(d, "CbxTelefone");
    EdtTipoTel = campoTexto(d, "EdtTipoTel");
    EdtCpf = campoTexto(d, "EdtCpf");
    EdtCNPJ = campoTexto(d, "EdtCNPJ");
    GbContrato = new QGroupBox(QStringLiteral("Dados do contrato"), d);
    GbContrato->setObjectName(QStringLiteral("GbContrato"));
    EdtContrato = campoTexto(GbContrato, "EdtContrato");
    // A QDateEdit cannot hold "no date", so its minimum date stands for it: the special text below
    // replaces that date on screen, limpaCliente sets it, and textoDataContrato turns it back into
    // an empty string.
    DateTimePicker1 = CampoDataTela(GbContrato, "DateTimePicker1");
    DateTimePicker2 = CampoDataTela(GbContrato, "DateTimePicker2");
    EdtEquipamento = campoTexto(GbContrato, "EdtEquipamento");
    // A customer without a contract shows the two dates blank.
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2})
        d->setSpecialValueText(QStringLiteral(" "));
    // These fields are filled by CBClienteChange and take no focus. CbxTelefone is left out
    // because the user may still step through the customer's numbers.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtEndereco, EdtComplemento, EdtCep, EdtBairro, CbxCidade, CbxEstado, EdtTipoTel,
                                                      EdtCpf, EdtCNPJ, EdtContrato, DateTimePicker1, DateTimePicker2,
                                                      EdtEquipamento})
        fixaCampo(w, Qt::NoFocus);
    for (QLineEdit* e : {EdtHoraEncerramento, EdtCep})
        e->setMaximumWidth(110);
    // The customer's state from the registry is required too.
    MarcaObrigatorio(CbxEstado);
    // The materials exist but are not entered here: the grid keeps the stored ones out of sight.
    SgItemChamado->hide();

    int l = 0;
    // Adds a label that belongs to a field; colunas is how many grid columns it spans. The text
    // goes through fromUtf8 because the captions are plain char literals with accented letters.
    const auto rotulo = [&](const char* nome, const char* texto, QWidget* campo, int linha, int coluna, int colunas = 1) {
        g->addWidget(RotuloCampo(d, nome, QString::fromUtf8(texto), campo), linha, coluna, 1, colunas);
    };
    rotulo("Label1", "Nº Chamado", EdtNChamado, l, 0);
    rotulo("Label2", "Data", DTData, l, 1);
    rotulo("Label3", "Hora Marcada", EdtHoraMarcada, l, 2);
    rotulo("Label4", "Hora Encerramento", EdtHoraEncerramento, l, 3);
    rotulo("Label5", "Tipo", CBTipo, l, 4);
    rotulo("Label6", "Status", CBStatus, l, 5);
    ++l;
    g->addWidget(EdtNChamado, l, 0);
    g->addWidget(DTData, l, 1);
    g->addWidget(EdtHoraMarcada, l, 2);
    g->addWidget(EdtHoraEncerramento, l, 3);
    g->addWidget(CBTipo, l, 4);
    g->addWidget(CBStatus, l, 5);
    ++l;
    rotulo("Label7", "Técnico", CBTecnico, l, 0, 2);
    rotulo("Label8", "Código", CBCodigoTec, l, 2);
    rotulo("Label9", "Cliente", CBCliente, l, 3, 2);
    rotulo("Label10", "Código", CBCodigocli, l, 5);
    ++l;
    g->addWidget(CBTecnico, l, 0, 1, 2);
    g->addWidget(CBCodigoTec, l, 2);
    g->addWidget(CBCliente, l, 3, 1, 2);
    g->addWidget(CBCodigocli, l, 5);
    ++l;
    rotulo("Label11", "Endereço", EdtEndereco, l, 0, 3);
    rotulo("Label12", "Complemento", EdtComplemento, l, 3);
    rotulo("Label13", "Cep", EdtCep, l, 4);
    rotulo("Label14", "Bairro", EdtBairro, l, 5);
    ++l;
    g->addWidget(EdtEndereco, l, 0, 1, 3);
    g->addWidget(EdtComplemento, l, 3);
    g->addWidget(EdtCep, l, 4);
    g->addWidget(EdtBairro, l, 5);
    ++l;
    rotulo("Label15", "Cidade", CbxCidade, l, 0, 2);
    rotulo("Label16", "Estado", CbxEstado, l, 2);
    rotulo("Label17", "Telefones", CbxTelefone, l, 3);
    rotulo("Label18", "Tipo", EdtTipoTel, l, 4);
    ++l;
    g->addWidget(CbxCidade, l, 0, 1, 2);
    g->addWidget(CbxEstado, l, 2);
    g->addWidget(CbxTelefone, l, 3);
    g->addWidget(EdtTipoTel, l, 4);
    ++l;
    rotulo("Label19", "IE/CPF", EdtCpf, l, 0);
    rotulo("Label20", "CNPJ/RG", EdtCNPJ, l, 1);
    rotulo("Label21", "Solicitante", EdtContato, l, 2, 2);
    rotulo("Label22", "Tipo de contrato", EdtTipoContrato, l, 4, 2);
    ++l;
    g->addWidget(EdtCpf, l, 0);
    g->addWidget(EdtCNPJ, l, 1);
    g->addWidget(EdtContato, l, 2, 1, 2);
    g->addWidget(EdtTipoContrato, l, 4, 1, 2);
    ++l;
    {
        auto* c = new QGridLayout(GbContrato);
        c->addWidget(RotuloCampo(GbContrato, "Label23", QStringLiteral("Nº Contrato"), EdtContrato), 0, 0);
        c->addWidget(RotuloCampo(GbContrato, "Label24", QStringLiteral("Data Inicial"), DateTimePicker1), 0, 1);
        c->addWidget(RotuloCampo(GbContrato, "Label25", QStringLiteral("Data Final"), DateTimePicker2), 0, 2);
        c->addWidget(RotuloCampo(GbContrato, "Label26", QStringLiteral("Equipamento"), EdtEquipamento), 0, 3);
        c->addWidget(EdtContrato, 1, 0);
        c->addWidget(DateTimePicker1, 1, 1);
        c->addWidget(DateTimePicker2, 1, 2);
        c->addWidget(EdtEquipamento, 1, 3);
        c->setColumnStretch(3, 1);
    }
    g->addWidget(GbContrato, l, 0, 1, 6);
    ++l;
    rotulo("Label27", "Serviço Solicitado", MMcausa, l, 0, 3);
    rotulo("Label28", "Solução", MMSolucao, l, 3, 3);
    ++l;
    g->addWidget(MMcausa, l, 0, 1, 3);
    g->addWidget(MMSolucao, l, 3, 1, 3);
    ++l;
    rotulo("Label29", "Data Chegada", EdtDataChegada, l, 0);
    rotulo("Label30", "Hora da Chegada", EdtHoraChegada, l, 1);
    rotulo("Label31", "Data Saida", EdtDataSaida, l, 2);
    rotulo("Label32", "Hora Saída", EdtHoraSaida, l, 3);
    ++l;
    g->addWidget(EdtDataChegada, l, 0);
    g->addWidget(EdtHoraChegada, l, 1);
    g->addWidget(EdtDataSaida, l, 2);
    g->addWidget(EdtHoraSaida, l, 3);
    ++l;
    // By now l is 15. The hidden grid takes no room in the layout, and the stretch on the empty
    // row 16 takes up spare height so the fields stay together at the top.
    g->addWidget(SgItemChamado, l, 0, 1, 6);
    g->setRowStretch(l + 1, 1);
    MarcaRotulosObrigatorios(d);

    // Each telephone entry carries its type as item data, so stepping to another number also
    // changes the type shown; index -1, an empty list, blanks it.
    connect(CbxTelefone, &QComboBox::currentIndexChanged, this, [this](int i) {
        EdtTipoTel->setText(i >= 0 ? CbxTelefone->itemData(i).toString() : QString());
    });
    // The closing time is checked when left, as the other times.
    EdtHoraEncerramento->installEventFilter(this);
    // The keyboard runs through the head, the customer's telephones, the texts, arrival and departure.
    const QList<QWidget*> ordem{DTData,     EdtHoraMarcada, EdtHoraEncerramento, CBTipo,         CBStatus,     CBTecnico,   CBCliente,
                                CbxTelefone, EdtContato,    MMcausa,             MMSolucao,      EdtDataChegada, EdtHoraChegada, EdtDataSaida,
                                EdtHoraSaida};
    // Each call places one widget right after the one before it, so the chain has to be built from
    // front to back: the 15 widgets give 14 pairs, starting with DTData and EdtHoraMarcada.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

// Builds the print page with empty name lists. They are filled in PgCtrolMdCadastroChange, when
// the page is opened, and RGItemsClick then decides which of them can be used.
void TFrmCdChamadosBramvista::montaImpressao()
{
    QWidget* p = TBSheetMdCdRelatorio;
    auto* g = new QGridLayout(p);
    RGItems = new TGrupoOpcoes(QStringLiteral("RGItems"), QStringLiteral("Opões"),
                               {QStringLiteral("Chamados"), QStringLiteral("Cliente"), QStringLiteral("Técnico"),
                                QStringLiteral("Cliente / Técnico")},
                               p, Qt::Vertical);
    // The fields start out for printing a single call; BtnMdImprimirClick reads this index even
    // when the button is pressed on the data page.
    RGItems->setItemIndex(ImprimeChamado);
    Edtcons1 = campoTexto(p, "Edtcons1");
    CBconsulta = lista(p, "CBconsulta", true);
    CBconsulta->setMinimumWidth(260);
    CBCodigo = lista(p, "CBCodigo");
    CBFuncionario = lista(p, "CBFuncionario", true);
    CBFuncionario->setMinimumWidth(260);
    CBcdFuncionario = lista(p, "CBcdFuncionario");
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTInicial = CampoDataTela(p, "DTInicial");
    DTInicial->setDate(hoje);
    DTFinal = CampoDataTela(p, "DTFinal");
    DTFinal->setDate(hoje);
    RGSituacao = new TGrupoOpcoes(QStringLiteral("RGSituacao"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Baixados")}, p);
    RGSituacao->setItemIndex(0);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Situação"),
                                   {QStringLiteral("Todas"), QStringLiteral("Preventivas"), QStringLiteral("Corretivas"), QStringLiteral("Remoto")}, p);
    RadioGroup1->setItemIndex(0);
    RgPeriodo = new TGrupoOpcoes(QStringLiteral("RgPeriodo"), QStringLiteral("Período de atendimento"), {QStringLiteral("Todos")}, p);
    RgPeriodo->setItemIndex(0);
    RgPeriodo->setEnabled(false);

    g->addWidget(RGItems, 0, 0, 4, 1);
    g->addWidget(RotuloCampo(p, "Label40", QStringLiteral("Chamado de"), Edtcons1), 0, 1);
    g->addWidget(Edtcons1, 1, 1);
    g->addWidget(RotuloCampo(p, "Label41", QStringLiteral("Cliente"), CBconsulta), 2, 1);
    g->addLayout(linhaNomeCodigo(CBconsulta, CBCodigo), 3, 1, 1, 3);
    g->addWidget(RotuloCampo(p, "Label42", QStringLiteral("Técnico"), CBFuncionario), 4, 1);
    g->addLayout(linhaNomeCodigo(CBFuncionario, CBcdFuncionario), 5, 1, 1, 3);
    g->addWidget(RotuloCampo(p, "Label43", QStringLiteral("Período"), DTInicial), 6, 1);
    g->addLayout(linhaPeriodo(p, DTInicial, DTFinal), 7, 1, 1, 3);
    auto* situacoes = new QHBoxLayout;
    situacoes->addWidget(RGSituacao);
    situacoes->addWidget(RadioGroup1);
    situacoes->addWidget(RgPeriodo);
    situacoes->addStretch(1);
    g->addLayout(situacoes, 8, 1, 1, 3);
    g->setRowStretch(9, 1);
    g->setColumnStretch(3, 1);

    // RGItemsClick is also called directly after the lists are filled, so a click and the opening
    // of the page leave the fields in the same state.
    connect(RGItems, &TGrupoOpcoes::clicado, this, [this] { RGItemsClick(); });
    // A name chooses the code at its index; "<<TODOS>>" leaves no code, so no condition.
    const auto segue = [this](QComboBox* nomes, QComboBox* codigos) {
        connect(nomes, &QComboBox::currentIndexChanged, this, [nomes, codigos](int i) {
            if (i < 0)
                return;
            if (nomes->itemText(i) == TodosNomes) {
                const QSignalBlocker b(codigos);
                codigos->setCurrentIndex(-1);
            } else {
                codigos->setCurrentIndex(i);
            }
        });
    };
    segue(CBconsulta, CBCodigo);
    segue(CBFuncionario, CBcdFuncionario);
    esqueceNomeAoDigitar(CBconsulta, CBCodigo);
    esqueceNomeAoDigitar(CBFuncionario, CBcdFuncionario);
    // A code picked in its own list takes the name at its place: the listing's line names the
    // customer whose calls it lists.
    connect(CBCodigo, &QComboBox::activated, this, [this](int i) { CBconsulta->setCurrentIndex(i); });
}

// Acts only while the list page is showing, so coming back to the window during work on another
// page moves neither the focus nor the buttons.
void TFrmCdChamadosBramvista::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta)
        return;
    BtnBaixa->setEnabled(false);
    BtnMdImprimir->setEnabled(true);
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

// Empties what was shown for the previous customer, including the e-mail address, so that a mail
// is not addressed to the customer chosen before. It runs before new data is read and also from
// LimpaCampos.
void TFrmCdChamadosBramvista::limpaCliente()
{
    for (QLineEdit* e : {EdtEndereco, EdtComplemento, EdtCep, EdtBairro, EdtTipoTel, EdtCpf, EdtCNPJ, EdtTipoContrato, EdtContrato,
                         EdtEquipamento})
        e->clear();
    for (QComboBox* c : {CbxCidade, CbxEstado, CbxTelefone}) {
        // Clearing changes the current index; the signals are held so that no handler runs on a
        // half-emptied form.
        const QSignalBlocker b(c);
        c->clear();
    }
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2})
        d->setDate(d->minimumDate());
    emailCliente.clear();
}

// Brings the form in line with the entry chosen in CBCliente: the code at the same index, then the
// registry data, telephones, contract and e-mail address read from the database. Without a choice
// it stops after the clearing and makes no query.
void TFrmCdChamadosBramvista::CBClienteChange()
{
    const int i = CBCliente->currentIndex();
    CBCodigocli->setCurrentIndex(i);
    limpaCliente();
    if (i < 0)
        return;
    const DadosClienteChamado c = dadosClienteChamado(db(), CBCliente->itemData(i).toInt());
    EdtTipoContrato->setText(c.tipoContrato);
    emailCliente = c.email;
    EdtEndereco->setText(c.logradouro);
    EdtComplemento->setText(c.complemento);
    EdtCep->setText(c.cep);
    EdtBairro->setText(c.bairro);
    // limpaCliente has emptied these two lists, so the city and state are written as edit text and
    // not selected as entries.
    CbxCidade->setEditText(c.cidade);
    CbxEstado->setEditText(c.uf);
    EdtCpf->setText(c.ieCpf);
    EdtCNPJ->setText(c.cnpjRg);
    {
        // Adding the first item to an empty combo box selects it at once. With the signals held,
        // the index is already 0 when setCurrentIndex runs below, so no change is signalled; that
        // is why the first telephone's type is also written by hand.
        const QSignalBlocker b(CbxTelefone);
        for (const auto& [numero, tipo] : c.telefones)
            CbxTelefone->addItem(numero, tipo);
    }
    CbxTelefone->setCurrentIndex(c.telefones.isEmpty() ? -1 : 0);
    EdtTipoTel->setText(c.telefones.isEmpty() ? QString() : c.telefones.first().second);
    EdtContrato->setText(c.contrato);
    // A missing contract date becomes the edit's minimum, which shows as blank.
    DateTimePicker1->setDate(c.inicioContrato.isValid() ? c.inicioContrato : DateTimePicker1->minimumDate());
    DateTimePicker2->setDate(c.fimContrato.isValid() ? c.fimContrato : DateTimePicker2->minimumDate());
    EdtEquipamento->setText(c.equipamento);
}

// Reads the call again from the database by the number in the current list row, instead of using
// the row's own columns. Without a current row, with a null number, or when the call is not found,
// the form stays as it was.
void TFrmCdChamadosBramvista::CarregaCampos()
{
    if (!temRegistroAtual() || valorAtual(QStringLiteral("Número")).isNull())
        return;
    const auto c = TDAOChamado::carrega(db(), valorAtual(QStringLiteral("Número")).toInt());
    if (!c)
        return;
    mostraChamadoNaTela(camposDados(), *c);
    // A closing time that is absent, or from which leHora gets no time, shows as "00:00:00".
    const auto hora = leHora(c->hrEncerramento.value_or(QString()));
    EdtHoraEncerramento->setText((hora ? *hora : QTime(0, 0)).toString(QStringLiteral("hh:mm:ss")));
    // A letter that is no entry leaves the choice as it was.
    if (const QString t = legendaTipo(c->dsTipo); CBTipo->findText(t) >= 0)
        CBTipo->setCurrentText(t);
    {
        // The index is set with the signals held and CBClienteChange is then called directly. Its
        // work is thus done even when the next call belongs to the same customer, where the index
        // would not change and nothing would be signalled.
        const int i = CBCliente->findData(c->cdPessoa);
        const QSignalBlocker b(CBCliente);
        CBCliente->setCurrentIndex(i);
    }
    CBClienteChange();
    m_itens = c->itens;
    mostraItens(m_itens);
    // Comes after all fields and m_itens are set, because chamadoDaTela reads them: the model
    // receives both the stored call and the same call as the screen gives it back.
    m_modelo.carregou(*c, chamadoDaTela());
    // Settling can be started only from the data page and while no edit is open.
    BtnBaixa->setEnabled(!editando() && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados);
}

// The materials are held twice, in m_itens and in the hidden grid, and both are emptied; a save
// takes them from m_itens.
void TFrmCdChamadosBramvista::LimpaCampos()
{
    TFrmCadastroChamados::LimpaCampos();
    limpaCliente();
    m_itens.clear();
    SgItemChamado->setRowCount(0);
}

// The base sets its state first, and the lines below lay this screen's exceptions over it. One is
// that the closing time stays locked while a call is being settled.
void TFrmCdChamadosBramvista::HabilitaCampos(bool habilita)
{
    TFrmCadastroChamados::HabilitaCampos(habilita);
    if (habilita && Status == Baixa)
        travaTexto(EdtHoraEncerramento, true);
    // The memos take typing in every state; the telephone list only shows another number.
    for (QPlainTextEdit* m : {MMcausa, MMSolucao}) {
        m->setReadOnly(false);
        pintaSomenteLeitura(m, false);
    }
    CbxTelefone->setEnabled(true);
}

// The closing time starts equal to the appointment time left by the base: with 14:30:00 there,
// both edits show 14:30:00.
void TFrmCdChamadosBramvista::NovoRegistro()
{
    TFrmCadastroChamados::NovoRegistro();
    EdtHoraEncerramento->setText(EdtHoraMarcada->text());
}

// Settling starts with both times at zero, replacing whatever the loaded call showed in them.
void TFrmCdChamadosBramvista::iniciaBaixa()
{
    EdtHoraChegada->setText(QStringLiteral("00:00:00"));
    EdtHoraSaida->setText(QStringLiteral("00:00:00"));
}

// Describes the fields to vigiaCampo by role: four times, of which the appointment and closing
// ones are required, two dates and the memos. When it returns true the event is consumed and the
// watched widget does not receive it; otherwise the base has its turn.
bool TFrmCdChamadosBramvista::eventFilter(QObject* alvo, QEvent* e)
{
    CamposVigiados campos;
    campos.horas = {EdtHoraMarcada, EdtHoraEncerramento, EdtHoraChegada, EdtHoraSaida};
    campos.horasExigidas = {EdtHoraMarcada, EdtHoraEncerramento};
    campos.dataChegada = EdtDataChegada;
    campos.dataSaida = EdtDataSaida;
    campos.memos = {MMcausa, MMSolucao};
    if (vigiaCampo(campos, alvo, e))
        return true;
    return TFrmCadastroChamados::eventFilter(alvo, e);
}

// The checks run one after another and stop at the first that fails, so one refusal is handled at
// a time.
bool TFrmCdChamadosBramvista::ValidaCampos()
{
    // Arrival and departure are checked only for a call that already exists; a new one skips both
    // their dates and, below, their times.
    if (Status != Novo && (!confereData(EdtDataSaida) || !confereData(EdtDataChegada)))
        return false;
    if (!confereHora(EdtHoraMarcada) || !confereHora(EdtHoraEncerramento))
        return false;
    if (Status != Novo && (!confereHora(EdtHoraChegada) || !confereHora(EdtHoraSaida)))
        return false;
    // The base's own check is run for a new call only; for the other states the checks above
    // decide alone.
    return Status != Novo || TFrmCadastroChamados::ValidaCampos();
}

// Builds the record both for the save and for the comparison copy given to the model on loading.
// The two uses have to read the fields in the same way, so a field added here counts in both.
TLinhaChamado TFrmCdChamadosBramvista::chamadoDaTela() const
{
    TLinhaChamado c = leChamadoDaTela(camposDados());
    // The closing time as the edit shows it, "00:00:00" when left blank.
    c.hrEncerramento = horaDoCampo(EdtHoraEncerramento->text(), QStringLiteral("Hora de encerramento")).toString(QStringLiteral("hh:mm:ss"));
    // No material is entered here: a save keeps the stored ones.
    c.itens = m_itens;
    return c;
}

// Takes its texts from the widgets and not from the saved record, so it has to run while the form
// still shows the call just saved.
void TFrmCdChamadosBramvista::enviaEmail(ModoEmailChamado modo)
{
    CamposEmailChamado e;
    e.nrChamado = EdtNChamado->text();
    e.data = textoData(DTData->date());
    e.hora = EdtHoraMarcada->text();
    // The people the call was saved for: the chosen entries of the lists.
    e.tecnico = CBTecnico->itemText(CBTecnico->currentIndex());
    // For the technician and the customer the entry at the current index is used, which is empty
    // without a choice. The type and status lists give the text they show.
    e.tipo = CBTipo->currentText();
    e.status = CBStatus->currentText();
    e.cliente = CBCliente->itemText(CBCliente->currentIndex());
    e.endereco = EdtEndereco->text();
    e.cidade = CbxCidade->currentText();
    e.estado = CbxEstado->currentText();
    e.cep = EdtCep->text();
    e.bairro = EdtBairro->text();
    e.complemento = EdtComplemento->text();
    e.telefone = CbxTelefone->currentText();
    e.cnpj = EdtCNPJ->text();
    e.solicitante = EdtContato->text();
    e.tipoContrato = EdtTipoContrato->text();
    e.servicoSolicitado = MMcausa->toPlainText();
    e.nrContrato = EdtContrato->text();
    e.dtInicial = textoDataContrato(DateTimePicker1);
    e.dtFinal = textoDataContrato(DateTimePicker2);
    e.equipamento = EdtEquipamento->text();
    e.solucao = MMSolucao->toPlainText();
    // An arrival or departure date that mascaraVazia reports as empty goes out as an empty string,
    // not as the bare characters of the edit's mask.
    e.dtChegada = mascaraVazia(EdtDataChegada->text()) ? QString() : EdtDataChegada->text();
    e.horaChegada = EdtHoraChegada->text();
    e.dataSaida = mascaraVazia(EdtDataSaida->text()) ? QString() : EdtDataSaida->text();
    e.horaSaida = EdtHoraSaida->text();
    e.modo = modo;
    e.emailCliente = emailCliente;
    EnviaEmailChamado(this, e);
}

// Returns an invalid QVariant when the model stops the save, leaving the number on screen
// untouched. Otherwise it returns the call's number, or 0 when there is none above zero.
QVariant TFrmCdChamadosBramvista::Salva()
{
    // Taken before the save, so that the kind of mail follows the state the save started in,
    // whatever state the model holds afterwards.
    const EstadoChamado antes = m_modelo.estado();
    const Resultado r = m_modelo.salva(chamadoDaTela(), CBTecnico->currentText(), db());
    if (r.desfecho == Resultado::Parado)
        return {};
    EdtNChamado->setText(QString::number(r.cdChamado));
    // A mail goes out only when the result says that something was written. Any state other than
    // new or settling is announced as a change.
    if (r.gravado())
        enviaEmail(antes == EstadoChamado::Novo      ? ModoEmailChamado::Novo
                   : antes == EstadoChamado::Baixa   ? ModoEmailChamado::Baixa
                                                     : ModoEmailChamado::Alterar);
    return r.cdChamado > 0 ? QVariant(r.cdChamado) : QVariant(0);
}

// The base runs first and the button states below are set over its own. Any page that is neither
// the list nor the data page is treated as the print page, where moving between records and
// editing are switched off.
void TFrmCdChamadosBramvista::PgCtrolMdCadastroChange()
{
    TFrmCadastroChamados::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    Edtcons1->setText(EdtNChamado->text());
    if (pagina == TBSheetMdCadastroConsulta) {
        BtnMdImprimir->setEnabled(true);
    } else if (pagina != TBSheetMdCadastroDados) {
        for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo, BtnBaixa})
            b->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
        Edtcons1->setEnabled(false);
        enche(CBconsulta, CBCodigo, clientes(db()));
        {
            // If there were no customers, this would be the first item and would select itself;
            // the signals are held so that the code list's handler does not answer.
            const QSignalBlocker b(CBconsulta);
            CBconsulta->addItem(TodosNomes);
        }
        enche(CBFuncionario, CBcdFuncionario,
              zv::db::nomesCodigos(db(), QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE ser = 'U' ORDER BY zv_ordem(nmPessoa), cdPessoa")));
        {
            const QSignalBlocker b(CBFuncionario);
            CBFuncionario->addItem(TodosNomes);
        }
        RGItemsClick();
    }
}

// Enables the fields that the chosen option uses and resets the rest of the choice. With option 3,
// customer and technician together, both name lists are open and the customer's code can be picked
// too; with option 0 only the call number is open.
void TFrmCdChamadosBramvista::RGItemsClick()
{
    const int opcao = RGItems->ItemIndex();
    const bool cliente = opcao == ImprimeCliente || opcao == ImprimeClienteTecnico;
    const bool tecnico = opcao == ImprimeTecnico || opcao == ImprimeClienteTecnico;
    Edtcons1->setEnabled(opcao == ImprimeChamado);
    if (opcao != ImprimeChamado)
        Edtcons1->clear();
    else
        Edtcons1->setText(EdtNChamado->text());
    CBconsulta->setEnabled(cliente);
    CBCodigo->setEnabled(opcao == ImprimeClienteTecnico);
    CBFuncionario->setEnabled(tecnico);
    CBcdFuncionario->setEnabled(false);
    RGSituacao->setEnabled(true);
    // Every choice starts from "<<TODOS>>": no code, so no condition.
    for (auto [nomes, codigos] : {std::pair{CBconsulta, CBCodigo}, std::pair{CBFuncionario, CBcdFuncionario}}) {
        const QSignalBlocker a(nomes), b(codigos);
        nomes->setCurrentIndex(nomes->findText(TodosNomes));
        codigos->setCurrentIndex(-1);
    }
}

// Chooses what to print from the page showing: the list page prints the filtered list, the others
// follow RGItems and print either one call or a listing. Without the right to print it acts as
// "Cancelar".
void TFrmCdChamadosBramvista::BtnMdImprimirClick()
{
    if (!ModeloChamado::podeImprimir()) {
        BtnMdCancelarClick();
        return;
    }
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        // The printed list takes the same column choice and text as the filter box holds at this
        // moment.
        imprimeListaChamados(this, db(), filtroLista(CmbConsulta->currentIndex(), edtConsulta->text()));
    } else if (RGItems->ItemIndex() == ImprimeChamado) {
        const QString numero = Edtcons1->text().trimmed();
        if (numero.isEmpty()) {
            zv::mensagens().erro(QStringLiteral("Selecione um chamado técnico na aba de consulta!"));
            return;
        }
        // Reached when both names pass: the customer is tested first, and a refusal there leaves
        // the technician untested and prints nothing.
        imprimeFichaChamadoEmail(this, db(), numero.toInt());
    } else if (!recusaNomeDigitado(CBconsulta, QStringLiteral("Selecione um cliente da lista!"))
               && !recusaNomeDigitado(CBFuncionario, QStringLiteral("Selecione um técnico da lista!"))) {
        FiltroListagemEmail f;
        // The table is indexed by the RGItems position. Position 0 was handled above, so its entry
        // serves only when no item is selected and qBound raises -1 to 0.
        const OpcaoListagemEmail opcoes[] = {OpcaoListagemEmail::Cliente, OpcaoListagemEmail::Cliente, OpcaoListagemEmail::Tecnico,
                                             OpcaoListagemEmail::ClienteTecnico};
        f.opcao = opcoes[qBound(0, RGItems->ItemIndex(), 3)];
        f.periodo = {DTInicial->date(), DTFinal->date()};
        const SituacaoRelatorio situacoes[] = {SituacaoRelatorio::Todos, SituacaoRelatorio::Abertos, SituacaoRelatorio::Fechados};
        f.situacao = situacoes[qBound(0, RGSituacao->ItemIndex(), 2)];
        const TipoChamadoFiltro tipos[] = {TipoChamadoFiltro::Todos, TipoChamadoFiltro::Preventivo, TipoChamadoFiltro::Corretivo,
                                           TipoChamadoFiltro::Remoto};
        // The order is that of RadioGroup1, so position 2 gives Corretivo. The type list of the
        // data page starts with "Corretiva" instead, so the two positions must not be exchanged.
        f.tipo = tipos[qBound(0, RadioGroup1->ItemIndex(), 3)];
        if (CBCodigo->currentIndex() >= 0)
            f.cdCliente = CBCodigo->currentData().toInt();
        // The names of the entries chosen, "<<TODOS>>" when none is: what the listing holds.
        const auto nome = [](const QComboBox* nomes) {
            const QString n = nomeEscolhido(nomes);
            return n.isEmpty() ? TodosNomes : n;
        };
        f.nmCliente = nome(CBconsulta);
        if (CBcdFuncionario->currentIndex() >= 0)
            f.cdTecnico = CBcdFuncionario->currentData().toInt();
        f.nmTecnico = nome(CBFuncionario);
        imprimeListagemEmail(this, db(), f);
    }
    // Reached after a print and after a refused name; the two early returns above skip it.
    BtnMdImprimir->setEnabled(true);
}

#include "moc_CdChamadosBramvista.cpp"
