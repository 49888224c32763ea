// The customer screen's printing and maintenance contracts: the print button (the customer report
// from the list page, the contract report from the other pages), the page "Contratos" with the
// visit button and the report filters of the page "Relatórios". The contract pages exist only
// where the installation keeps contracts (zv::cadastros::contratosClientes).
#include "people/clientes/CdCliente.h"

#include "people/clientes/ContratosCliente.h"
#include "people/clientes/RelCliente.h"
#include "people/clientes/RelClienteContratos.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::combo;
using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::TGradeCampos;
namespace contratos = zv::cadastros::contratos;

namespace {

// Added to ComboBox2 without data, which is how ComboBox2Change tells it from a model.
// imprimeContratos recognises it by comparing the whole text, so the leading space counts.
const QString Todos = QStringLiteral(" <Todos>");


// Position of the first item whose data equals the code, both compared as text. With items
// carrying 12 and 30, code 30 gives 1. A null or empty code, or one that is not in the list, gives
// -1, which the callers pass to setCurrentIndex to show nothing chosen.
int indiceDoCodigo(const QComboBox* c, const QVariant& codigo)
{
    const QString procurado = codigo.toString();
    if (procurado.isEmpty())
        return -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).isValid() && c->itemData(i).toString() == procurado)
            return i;
    return -1;
}

// Digits 0 to 9 only (a "\\d" would let other scripts' digits in, which no reader takes).
void somenteDigitos(QLineEdit* e)
{
    // The star also accepts an empty box, so the user can clear it before typing a new number. The
    // box is the validator's parent and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// The whole number typed in a contract box, read by the one reader of whole numbers (blank is 0);
// zv::Erro naming `rotulo` when it is no number or passes `maximo` (the box's digits).
int inteiroDaCaixa(const QLineEdit* e, const QString& rotulo, int maximo)
{
    return zv::inteiroDoCampo(e->text(), rotulo, 0, maximo);
}

// Same words as the captions placed in the grid, so an error raised by inteiroDaCaixa names the
// box as the user sees it.
const QString RotuloVisitas = QStringLiteral("Visitas");
const QString RotuloRamais = QStringLiteral("Ramais");

} // namespace

// Builds the controls of both contract pages without testing m_contratos; preparaContratos later
// decides whether the tabs show and fills the technicians and models. The signals are connected
// last, after the initial values are in place.
void TFrmCdCliente::montaContratos()
{
    QWidget* p = TBSheetContratos;
    EdtContrato = editDaColuna(p, "EdtContrato", "Cliente", "dsContrato");
    EdtDataChegada = campoData(p, "EdtDataChegada");
    EdtDataSaida = campoData(p, "EdtDataSaida");
    // The two digits allowed here go with the limit of 99 that EdtVisitasExit, contratoDaTela and
    // Button1Click give to inteiroDaCaixa; change them together.
    EdtVisitas = edit(p, "EdtVisitas", 2, QStringLiteral("Quantidade de visitas no período do contrato"));
    somenteDigitos(EdtVisitas);
    EdtVisitas->setText(QStringLiteral("0"));
    CBStatus = combo(p, "CBStatus");
    // An item's position is the contract's status number: carregaContrato selects by tpStatus,
    // contratoDaTela returns the index, and Button1Click compares it with StatusContrato::Aberto.
    // Reordering the items would change the meaning of contracts already saved.
    CBStatus->addItems(zv::cadastros::itensStatusContrato());
    CBStatus->setCurrentIndex(0);
    CbxEquipamento = combo(p, "CbxEquipamento");
    CbxEquipamento->setMinimumWidth(caracteres(CbxEquipamento, 30));
    EdtNrObjeto = edit(p, "EdtNrObjeto", 0);
    // Four digits, matching the 9999 that contratoDaTela accepts.
    EdtRamais = edit(p, "EdtRamais", 4);
    somenteDigitos(EdtRamais);
    EdtEquipamento = editDaColuna(p, "EdtEquipamento", "Cliente", "dsEquipamentos");
    Edtoutros = editDaColuna(p, "Edtoutros", "Cliente", "dsOutros");
    CBTecnico = combo(p, "CBTecnico");
    CBTecnico->setMinimumWidth(caracteres(CBTecnico, 30));
    CBCodigoTec = edit(p, "CBCodigoTec", 0);
    // These two show the codes behind the equipment and technician combos. They are more than
    // display: contratoDaTela takes the codes from here and not from the combos, so any code that
    // changes a combo with its signals blocked must also set its box.
    for (QLineEdit* e : {EdtNrObjeto, CBCodigoTec}) {
        e->setReadOnly(true);
        e->setProperty("somenteLeitura", true);
        e->setMaximumWidth(caracteres(e, 8));
    }
    for (QLineEdit* e : {EdtVisitas, EdtRamais})
        e->setMaximumWidth(caracteres(e, 6));
    EdtContrato->setMaximumWidth(caracteres(EdtContrato, 14));
    Button1 = new QPushButton(QStringLiteral("Clique aqui para abrir os chamados automaticamente"), p);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Agenda todas as visitas para o período do contrato de acordo com a quantidade de "
                                       "visitas pré-estabelecidas"));

    TGradeCampos g(p);
    g.poe("LblContrato", QStringLiteral("Nº Contrato"), EdtContrato, 0, 0);
    g.poe("LblDataChegada", QStringLiteral("Data Inicial"), EdtDataChegada, 0, 1);
    g.poe("LblDataSaida", QStringLiteral("Data Final"), EdtDataSaida, 0, 2);
    g.poe("LblVisitas", QStringLiteral("Visitas"), EdtVisitas, 0, 3);
    g.poe("LblStatus", QStringLiteral("Status"), CBStatus, 0, 4);
    g.poe("LblEquipamento", QStringLiteral("Equipamento"), CbxEquipamento, 1, 0, 3);
    g.poe("LblNrObjeto", QStringLiteral("Código"), EdtNrObjeto, 1, 3);
    g.poe("LblRamais", QStringLiteral("Ramais"), EdtRamais, 1, 4);
    g.poe("LblDetalhes", QStringLiteral("Detalhes do equipamento"), EdtEquipamento, 2, 0, 5);
    g.poe("LblOutros", QStringLiteral("Outros"), Edtoutros, 3, 0, 5);
    g.poe("LblTecnico", QStringLiteral("Técnico responsável"), CBTecnico, 4, 0, 3);
    g.poe("LblCodigoTec", QStringLiteral("Código"), CBCodigoTec, 4, 3);
    g.grade()->addWidget(Button1, 10, 0, 1, 5);
    g.grade()->setRowStretch(11, 1);
    g.grade()->setColumnStretch(5, 1);

    // The contract report's filters.
    QWidget* r = TBSheetRelatorios;
    QStringList status{QStringLiteral("Todos")};
    status << zv::cadastros::itensStatusContrato();
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Status do Contrato"), status, r, Qt::Vertical, 2);
    RadioGroup1->setItemIndex(0);
    ComboBox2 = combo(r, "ComboBox2");
    ComboBox2->setEditable(true);
    // Without this, pressing Enter on a typed text would add it to the list as an item with no
    // code. Typed text stays only text, and imprimeContratos looks up the model it names.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMinimumWidth(caracteres(ComboBox2, 30));
    Edit1 = edit(r, "Edit1", 0);
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(caracteres(Edit1, 8));
    RadioGroup2 = new TGrupoOpcoes(QStringLiteral("RadioGroup2"), QStringLiteral("Periodo"),
                                   {QStringLiteral("Inicial"), QStringLiteral("Final")}, r, Qt::Vertical);
    RadioGroup2->setItemIndex(0);
    dtInicio = campoData(r, "dtInicio");
    dtFim = campoData(r, "dtFim");
    auto* lblEquip = new QLabel(QStringLiteral("Equipamento"), r);
    lblEquip->setObjectName(QStringLiteral("LblComboBox2"));
    lblEquip->setBuddy(ComboBox2);
    auto* lblCodigo = new QLabel(QStringLiteral("Código"), r);
    lblCodigo->setObjectName(QStringLiteral("LblEdit1"));
    auto* lblPeriodo = new QLabel(QStringLiteral("Período Inicial"), r);
    lblPeriodo->setObjectName(QStringLiteral("LblPeriodo"));
    lblPeriodo->setBuddy(dtInicio);
    auto* lblA = new QLabel(QStringLiteral("a"), r);
    lblA->setObjectName(QStringLiteral("LblA2"));
    auto* gr = new QGridLayout(r);
    gr->addWidget(RadioGroup1, 0, 0, 4, 1);
    gr->addWidget(lblEquip, 0, 1);
    gr->addWidget(lblCodigo, 0, 2);
    gr->addWidget(ComboBox2, 1, 1);
    gr->addWidget(Edit1, 1, 2);
    gr->addWidget(RadioGroup2, 2, 1, 2, 1, Qt::AlignTop);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(lblPeriodo);
    periodo->addWidget(dtInicio);
    periodo->addWidget(lblA);
    periodo->addWidget(dtFim);
    periodo->addStretch(1);
    gr->addLayout(periodo, 4, 0, 1, 3);
    gr->setRowStretch(5, 1);
    gr->setColumnStretch(3, 1);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    // currentIndexChanged also fires when code changes the selection, unlike the activated signal
    // used by the data page's combos. That is why filling, loading and clearing these combos is
    // done under a QSignalBlocker.
    connect(CBTecnico, &QComboBox::currentIndexChanged, this, guardado([this] { CBTecnicoChange(); }));
    connect(CbxEquipamento, &QComboBox::currentIndexChanged, this, guardado([this] { CbxEquipamentoChange(); }));
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, guardado([this] { ComboBox2Change(); }));
    connect(Button1, &QPushButton::clicked, this, guardado([this] { Button1Click(); }));
    zv::cadastros::aoSair(EdtVisitas, [this] { EdtVisitasExit(); });
}

// The technicians and the equipment models, the report's dates and the contract pages: only
// where contracts are kept.
void TFrmCdCliente::preparaContratos()
{
    const int contratos = PgCtrolMdCadastro->indexOf(TBSheetContratos);
    const int relatorios = PgCtrolMdCadastro->indexOf(TBSheetRelatorios);
    // Hiding a tab keeps its page and index in the tab widget, so the second index, taken before
    // this call, is still right on the next line.
    PgCtrolMdCadastro->setTabVisible(contratos, m_contratos);
    PgCtrolMdCadastro->setTabVisible(relatorios, m_contratos);
    if (!m_contratos)
        return;
    // Clearing a combo and adding its first item both move the current index. Unblocked, the
    // handlers would write the first technician's and first model's codes into the code boxes
    // although the user chose nothing.
    const QSignalBlocker s1(CBTecnico), s2(CbxEquipamento), s3(ComboBox2);
    CBTecnico->clear();
    // Lists active persons with Ser 'U' who have an employee row and whose job name, once folded,
    // is one of the four given. The name becomes the item's text and the code its data; the third
    // column is not read.
    zv::db::Consulta t(db(), QStringLiteral("SELECT P.nmPessoa AS Técnico, P.cdPessoa AS Código, C.cdCargo FROM Pessoa P "
                                            "INNER JOIN Funcionario U ON P.cdPessoa = U.cdPessoa "
                                            "INNER JOIN Cargo C ON C.cdCargo = U.cdCargo "
                                            "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' "
                                            "AND zv_fold(C.nmCargo) IN ('vendedor', 'caixa', 'mecanico', 'tecnico') ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    t.executa();
    while (t.proxima())
        CBTecnico->addItem(t.valor(0).toString(), t.valor(1));
    // The first item added to an empty combo becomes current by itself, so the selection has to be
    // removed after filling.
    CBTecnico->setCurrentIndex(-1);
    CbxEquipamento->clear();
    ComboBox2->clear();
    zv::db::Consulta e(db(), QStringLiteral("SELECT dsModelo, nrObjeto FROM Objeto ORDER BY zv_ordem(dsModelo), nrObjeto"));
    e.executa();
    while (e.proxima()) {
        CbxEquipamento->addItem(e.valor(0).toString(), e.valor(1));
        ComboBox2->addItem(e.valor(0).toString(), e.valor(1));
    }
    CbxEquipamento->setCurrentIndex(-1);
    // Appended after the models and then selected, so the report starts without an equipment
    // filter. With three models it sits at index 3.
    ComboBox2->addItem(Todos);
    ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
    dtInicio->setDate(zv::cadastros::hojeEstacao());
    dtFim->setDate(zv::cadastros::hojeEstacao());
    EdtDataChegada->setDate(zv::cadastros::hojeEstacao());
    // The default term is a fixed 365 days, not a calendar year: a contract starting on 1 January
    // of a leap year ends on 31 December of that same year.
    EdtDataSaida->setDate(zv::cadastros::hojeEstacao().addDays(365));
}

void TFrmCdCliente::CBTecnicoChange()
{
    // With no technician chosen the code box is emptied, and contratoDaTela then reads 0.
    CBCodigoTec->setText(CBTecnico->currentIndex() < 0 ? QString() : CBTecnico->currentData().toString());
}

void TFrmCdCliente::CbxEquipamentoChange()
{
    // With nothing chosen the code keeps the last chosen number.
    if (CbxEquipamento->currentIndex() >= 0)
        EdtNrObjeto->setText(CbxEquipamento->currentData().toString());
}

void TFrmCdCliente::ComboBox2Change()
{
    // Choosing the entry for all equipment leaves the last model's code in Edit1. That does no
    // harm in the report, since imprimeContratos checks for that entry before it uses the code.
    if (ComboBox2->currentIndex() >= 0 && ComboBox2->currentData().isValid())
        Edit1->setText(ComboBox2->currentData().toString());
}

void TFrmCdCliente::EdtVisitasExit()
{
    // Rewritten as a whole number; a text the reader cannot take (none passes the box's digits
    // filter) becomes 0, shown before anything is saved.
    int visitas = 0;
    // When the reader throws, the assignment never happens and visitas keeps its 0. A blank box
    // also gives 0, and "07" comes back as "7".
    try {
        visitas = inteiroDaCaixa(EdtVisitas, RotuloVisitas, 99);
    } catch (const zv::Erro&) {
    }
    EdtVisitas->setText(QString::number(visitas));
}

// Fills the contract page from the current record. The combos are set by code with their signals
// blocked, so each code box is written here by hand.
void TFrmCdCliente::carregaContrato()
{
    if (!m_contratos)
        return;
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    EdtContrato->setText(v("Nr_Contrato").toString());
    const QDate inicio = zv::db::momentoDe(v("dtInicio")).date();
    // A missing start date, or one before 1950, counts as not filled in. The stored end date is
    // then ignored as well, and the page proposes today and 365 days later.
    if (!inicio.isValid() || inicio < QDate(1950, 1, 1)) {
        EdtDataChegada->setDate(zv::cadastros::hojeEstacao());
        EdtDataSaida->setDate(zv::cadastros::hojeEstacao().addDays(365));
    } else {
        EdtDataChegada->setDate(inicio);
        const QDate fim = zv::db::momentoDe(v("dtFim")).date();
        // A valid start without an end gets the default term counted from that start, not from
        // today.
        EdtDataSaida->setDate(fim.isValid() ? fim : inicio.addDays(365));
    }
    EdtVisitas->setText(QString::number(v("nrVisitas").toInt()));
    EdtEquipamento->setText(v("dsEquipamentos").toString());
    EdtRamais->setText(QString::number(v("nrRamais").toInt()));
    Edtoutros->setText(v("dsOutros").toString());
    {
        const QSignalBlocker s(CBTecnico);
        const int i = indiceDoCodigo(CBTecnico, v("cdTecnico"));
        CBTecnico->setCurrentIndex(i);
        CBCodigoTec->setText(i >= 0 ? CBTecnico->itemData(i).toString() : QString());
    }
    {
        // A contract without equipment is marked in aqua.
        const QSignalBlocker s(CbxEquipamento);
        const int i = indiceDoCodigo(CbxEquipamento, v("nrObjeto"));
        CbxEquipamento->setCurrentIndex(i);
        // Must be cleared explicitly when nothing is found: CbxEquipamentoChange keeps the last
        // number when the index is -1, so relying on it would leave the previous customer's
        // equipment code in the box, ready to be saved with this one.
        EdtNrObjeto->setText(i >= 0 ? CbxEquipamento->itemData(i).toString() : QString());
        // Starts from the screen's palette and not the combo's own, so the colour set for the
        // previously shown customer is not carried over.
        QPalette cores = palette();
        const QColor fundo = i >= 0 ? cores.color(QPalette::HighlightedText) : QColor(0, 255, 255);
        cores.setColor(QPalette::Base, fundo);
        cores.setColor(QPalette::Button, fundo);
        CbxEquipamento->setPalette(cores);
    }
    const int status = v("tpStatus").toInt();
    // A status outside the list falls back to the first item, so the combo always shows a choice.
    CBStatus->setCurrentIndex(status >= 0 && status < CBStatus->count() ? status : 0);
}

void TFrmCdCliente::novoContrato()
{
    if (!m_contratos)
        return;
    EdtContrato->clear();
    EdtDataChegada->setDate(zv::cadastros::hojeEstacao());
    EdtDataSaida->setDate(zv::cadastros::hojeEstacao().addDays(365));
    EdtVisitas->setText(QStringLiteral("0"));
    EdtRamais->setText(QStringLiteral("0"));
    EdtEquipamento->clear();
    Edtoutros->clear();
    CBStatus->setCurrentIndex(0);
    // As in carregaContrato, the handlers are kept out and the code boxes emptied by hand;
    // otherwise the equipment number of the customer shown before would pass to the new one.
    const QSignalBlocker s1(CBTecnico), s2(CbxEquipamento);
    CBTecnico->setCurrentIndex(-1);
    CBCodigoTec->clear();
    CbxEquipamento->setCurrentIndex(-1);
    EdtNrObjeto->clear();
}

void TFrmCdCliente::habilitaContrato(bool habilita)
{
    // Tests the box itself and not m_contratos: the pointers are null until montaContratos has
    // run, and a call before that must do nothing.
    if (!EdtContrato)
        return;
    for (QLineEdit* e : {EdtContrato, EdtVisitas, EdtRamais, EdtEquipamento, Edtoutros})
        e->setReadOnly(!habilita);
    // Combos and date boxes are disabled, while the text boxes above only become read-only and can
    // still be selected and copied. The two code boxes are in neither list because they stay
    // read-only in every state.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtDataChegada, EdtDataSaida, CBStatus, CbxEquipamento, CBTecnico})
        w->setEnabled(habilita);
}

// Needs the pages built, as it does not test the pointers. It throws zv::Erro when visits or
// extensions cannot be read or exceed their limit, so callers must be ready for that. An empty
// equipment or technician code becomes 0.
zv::cadastros::TContratoCliente TFrmCdCliente::contratoDaTela() const
{
    zv::cadastros::TContratoCliente k;
    k.dsContrato = EdtContrato->text();
    k.dtInicio = EdtDataChegada->date();
    k.dtFim = EdtDataSaida->date();
    k.nrVisitas = inteiroDaCaixa(EdtVisitas, RotuloVisitas, 99);
    k.tpStatus = std::max(0, CBStatus->currentIndex());
    k.nrObjeto = EdtNrObjeto->text().trimmed().toInt();
    k.nrRamais = inteiroDaCaixa(EdtRamais, RotuloRamais, 9999);
    k.dsEquipamentos = EdtEquipamento->text();
    k.dsOutros = Edtoutros->text();
    k.cdTecnico = CBCodigoTec->text().trimmed().toInt();
    return k;
}

// Opens the service calls for the contract's visits. The checks run from the screen's state to its
// fields, each ending with a return, so no question is asked and nothing is written until all have
// passed.
void TFrmCdCliente::Button1Click()
{
    const QString atencao = QStringLiteral("Atenção");
    auto& m = zv::mensagens();
    // Requires the screen to be at rest: while a record is being created or changed, the boxes may
    // hold values that are not saved yet.
    if (Status != Padrao) {
        m.mostra(zv::Mensagens::Tipo::Aviso,
                 QStringLiteral("Antes de abrir um chamado técnico, conclua as alterações na aba dados e clique em salvar!"), atencao);
        return;
    }
    if (CBStatus->currentIndex() != int(zv::cadastros::StatusContrato::Aberto)) {
        m.mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Para abrir um chamado,o status tem que ser \"Aberto\"!"), atencao);
        CBStatus->setFocus();
        return;
    }
    int visitas = 0;
    try {
        visitas = inteiroDaCaixa(EdtVisitas, RotuloVisitas, 99);
    } catch (const zv::Erro& e) {
        m.mostra(zv::Mensagens::Tipo::Aviso, e.mensagem(), atencao);
        EdtVisitas->setFocus();
        return;
    }
    if (visitas == 0) {
        m.mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite um número maior que zero no campo visitas!"), atencao);
        EdtVisitas->setFocus();
        return;
    }
    // With no customer on screen there is nobody to open calls for, so it ends without a message.
    if (EdtCodigo->text().trimmed().isEmpty())
        return;

    // Every question is answered before the calls are written in one short transaction.
    const contratos::TClienteVisitas cliente{EdtCodigo->text().toInt(), EdtNome->text(), EdtCdTipo->text().toInt()};
    const auto pergunta = [&m](const QString& texto, const QString& legenda) {
        zv::SemEnterParaTab sem;
        return m.pergunta(texto, legenda);
    };
    const QList<contratos::TClienteVisitas> escolhidos = contratos::escolheClientes(db(), cliente, CbBtpCli->currentText(), pergunta);
    const contratos::TPlanoVisitas plano{EdtDataChegada->date(), EdtDataSaida->date(), visitas,
                                         CBCodigoTec->text().trimmed().toInt()};
    try {
        contratos::gravaChamados(db(), escolhidos, plano, zv::cadastros::hojeEstacao());
    } catch (const std::exception& e) {
        m.mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Erro ao abrir o(s) chamado(s) técnico(s). Motivo: ") + zv::mensagemDe(e),
                 QStringLiteral("Erro"));
        // After a failure the screen goes through the same path as the cancel button, and the
        // return keeps the success message from showing.
        BtnMdCancelarClick();
        return;
    }
    m.informa(QStringLiteral("Chamados abertos com sucesso!"));
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaCampos(false);
    // Uses the code captured before the questions were asked, so it does not depend on what the
    // code box holds by now.
    AtualizaConsulta(cliente.cdPessoa);
}

// --- Printing ---

void TFrmCdCliente::BtnMdImprimirClick()
{
    // Only the answer "N" stops the printing; any other answer lets it go on.
    if (VerificaPermissao(QStringLiteral("11"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    // Away from the list page, the button does nothing where no contracts are kept.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta)
        imprimeClientes();
    else if (m_contratos)
        imprimeContratos();
}

void TFrmCdCliente::imprimeClientes()
{
    // Read once from the list page's controls as they are now; the same filter drives the
    // grouping, the rows and both heading texts, so the heading describes what is printed.
    const zv::cadastros::FiltroClientes filtro = filtroLista();
    TFrmRelCliente rel(this);
    if (filtro.campo == int(zv::cadastros::CampoFiltroCliente::Bairro))
        rel.agrupaPorBairro();
    zv::cadastros::consultaClientes(filtro).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.QrLblAtivo->texto = TFrmRelCliente::textoSituacao(filtro);
    rel.QRLabel1->texto = TFrmRelCliente::textoFiltro(filtro, CBTpCliente->currentText());
    rel.Preview();
    BtnMdImprimir->setEnabled(true);
}

void TFrmCdCliente::imprimeContratos()
{
    const bool todos = ComboBox2->currentText() == Todos;
    // The equipment is the one the box shows: a model typed over the chosen one names its own (in
    // any case or accents), or none, and is refused; the code chosen before never stays under it.
    if (!todos) {
        // Looked up again at print time because typing in the editable box need not change its
        // index, and ComboBox2Change would then not run.
        const int i = entradaDoTexto(ComboBox2);
        Edit1->setText(i >= 0 && ComboBox2->itemData(i).isValid() ? ComboBox2->itemData(i).toString() : QString());
    }
    if (Edit1->text().trimmed().isEmpty() && !todos) {
        {
            zv::SemEnterParaTab sem;
            zv::mensagens().avisa(QStringLiteral("Selecione o equipamento!"));
        }
        ComboBox2->setFocus();
        return;
    }
    const int status = std::max(0, RadioGroup1->ItemIndex());
    const bool final = RadioGroup2->ItemIndex() == 1;
    TFrmRelClienteBramvista rel(this);
    // An empty optional stands for all equipment, so the code left in Edit1 is not used in that
    // case.
    contratos::consultaRelatorioContratos(status, todos ? std::nullopt : std::optional<int>(Edit1->text().toInt()), final,
                                          dtInicio->date(), dtFim->date())
        .preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    rel.QRLabel1->texto = final ? QStringLiteral("Periodo Final ") : QStringLiteral("Periodo Inicial ");
    rel.QrLblPessoa->texto = data(dtInicio->date()) + QStringLiteral(" à ") + data(dtFim->date());
    rel.QrLblAtivo->texto = QStringLiteral("Equip.: ") + ComboBox2->currentText();
    QStringList nomes{QStringLiteral("Todos")};
    nomes << zv::cadastros::itensStatusContrato();
    rel.QrLblPubPriv->texto = QStringLiteral("Status do contrato: ") + nomes.value(status);
    rel.Preview();
    BtnMdImprimir->setEnabled(true);
}
