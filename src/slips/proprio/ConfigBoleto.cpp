/*
 * Builds and drives the screen that prepares a bank slip, with pages for the payer, the account
 * settings and the consultation. Choosing an account reads its settings and keeps them as the
 * current account only when the bank can issue slips; choosing a customer fills the payer fields
 * and lists the instalments of the period. Marks in the grid then supply count, value and due
 * date, unless a loose slip is chosen, where value and due date are typed. A loading flag mutes
 * the account and period handlers while code, not the user, changes those controls. The pages must
 * be built before the signals are connected, since the connections use their fields.
 */
#include "slips/proprio/ConfigBoleto.h"
#include "platform/core/DataDigitada.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/pessoas/NEGCliente.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/text/CpfCnpj.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/proprio/GradeParcelasBoleto.h"
#include "slips/proprio/PaginaConsultaBoleto.h"
#include "slips/proprio/SacadoCliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The field belongs to its parent widget, which deletes it. Read-only fields can still be filled
// by code.
QLineEdit* campoConfig(QWidget* pai, const char* nome, bool somenteLeitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

// A date typed as dd/mm/yyyy (the loose slip's due date may be left empty).
QLineEdit* campoData(QWidget* pai, const char* nome)
{
    auto* e = campoConfig(pai, nome);
    // Each 0 in the mask accepts a digit without requiring one, so an untouched field reads as
    // "//" and not as an empty text. Code that tests for an empty date must allow for the slashes.
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setMaximumWidth(95);
    return e;
}

// An invalid date gives an empty text, which leaves a masked field blank.
QString textoData(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmConfigBoleto::TfrmConfigBoleto(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmConfigBoleto"));
    setWindowTitle(QStringLiteral("Configuração do Boleto"));
    pcDados = new QTabWidget(this);
    pcDados->setObjectName(QStringLiteral("pcDados"));
    // The pages are created without a parent; addTab below hands them to the tab widget, which
    // then owns them.
    tsSacado = new QWidget;
    tsSacado->setObjectName(QStringLiteral("tsSacado"));
    tsConfiguracoes = new QWidget;
    tsConfiguracoes->setObjectName(QStringLiteral("tsConfiguracoes"));
    tsConsulta = new TPaginaConsultaBoleto;
    pcDados->addTab(tsSacado, QStringLiteral("Sacado"));
    pcDados->addTab(tsConfiguracoes, QStringLiteral("Configurações"));
    pcDados->addTab(tsConsulta, QStringLiteral("Consulta"));
    montaSacado();
    montaConfiguracoes();

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir..."));
    btnImprimir->setToolTip(QStringLiteral("Imprimir boletos"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(pcDados, 1);
    l->addLayout(LinhaBotoes({btnImprimir, BtnMdSair}));
    // Connects fields of both pages and the two buttons, so it has to follow their creation.
    liga();
    cria();
}

TfrmConfigBoleto::~TfrmConfigBoleto() = default;

// Creates the payer page in two steps: first the controls, then the layouts that place them.
// Labels receive the control they belong to, so the control must exist before its label is made.
void TfrmConfigBoleto::montaSacado()
{
    QWidget* p = tsSacado;
    // The required controls are direct children of the page (the required-field check looks there).
    CBXBanco = new QComboBox(p);
    CBXBanco->setObjectName(QStringLiteral("CBXBanco"));
    CBXBanco->setMinimumWidth(380);
    MarcaObrigatorio(CBXBanco);
    edtCdCliente = campoConfig(p, "edtCdCliente");
    edtCdCliente->setMaximumWidth(90);
    edtCdCliente->setToolTip(QStringLiteral("Digite o código ou * para pesquisar"));
    AplicaFiltro(edtCdCliente, Filtro::SoDigito);
    // Qt calls the event filter installed last first, so the screen sees a typed "*" before a
    // filter installed earlier on the field can reject it as a non-digit.
    edtCdCliente->installEventFilter(this);
    CbnmCliente = new QComboBox(p);
    CbnmCliente->setObjectName(QStringLiteral("CbnmCliente"));
    CbnmCliente->setMinimumWidth(300);
    MarcaObrigatorio(CbnmCliente);
    lblRazao = RotuloCampo(p, "lblRazao", QStringLiteral("Razão Social:"));
    edtRazao = campoConfig(p, "edtRazao", true);
    mskCgc = campoConfig(p, "mskCgc", true);
    // The CNPJ mask is just the starting point: CarregarDados replaces it with the customer's own
    // and limpaCliente puts it back.
    mskCgc->setInputMask(zv::documento::mascaraEntradaCnpj());
    edtEndereco = campoConfig(p, "edtEndereco", true);
    edtBairro = campoConfig(p, "edtBairro", true);
    edtCep = campoConfig(p, "edtCep", true);
    edtUF = campoConfig(p, "edtUF", true);
    edtUF->setMaximumWidth(40);
    edtCidade = campoConfig(p, "edtCidade", true);
    DTInicial = CampoDataTela(p, "DTInicial");
    DTFinal = CampoDataTela(p, "DTFinal");
    grade = new TGradeParcelasBoleto(p);
    lblQtdDoc = RotuloCampo(p, "lblQtdDoc", QStringLiteral("0"));
    // Read-only because the value comes from the marked instalments; ckAvulsoClick opens it for a
    // loose slip.
    edtValor = campoConfig(p, "edtValor", true);
    edtValor->setMaximumWidth(110);
    edtValor->setAlignment(Qt::AlignRight);
    // Up to "99.999.999,99": the most a slip's bar code carries.
    ligaNumeroAColuna(edtValor, TipoNumero::Valor, QStringLiteral("Boleto"), QStringLiteral("Valor"), -1, 13);
    DtVencimento = campoData(p, "DtVencimento");
    // Disabled for the same reason as the value: the marks decide the due date until a loose slip
    // is chosen.
    DtVencimento->setEnabled(false);
    DtDocumento = campoData(p, "DtDocumento");
    DtProcessamento = campoData(p, "DtProcessamento");
    edtNumDoc = campoConfig(p, "edtNumDoc");
    limitaAColuna(edtNumDoc, QStringLiteral("Boleto"), QStringLiteral("NumDocumento"));
    edtNumDoc->setMaximumWidth(130);
    ckAvulso = new QCheckBox(QStringLiteral("Boleto Avulso"), p);
    ckAvulso->setObjectName(QStringLiteral("ckAvulso"));
    ckCarne = new QCheckBox(QStringLiteral("Carnê"), p);
    ckCarne->setObjectName(QStringLiteral("ckCarne"));
    ckCarne->setToolTip(QStringLiteral("Marque para imprimir carnê"));

    auto* g = new QGridLayout;
    g->addWidget(RotuloCampo(p, "lblBanco", QStringLiteral("Banco:"), CBXBanco), 0, 0);
    g->addWidget(CBXBanco, 0, 1, 1, 3);
    g->addWidget(RotuloCampo(p, "lblCdCliente", QStringLiteral("Código(*)"), edtCdCliente), 1, 0);
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtCdCliente);
    linhaCliente->addWidget(RotuloCampo(p, "lblSacado", QStringLiteral("Sacado"), CbnmCliente));
    linhaCliente->addWidget(CbnmCliente, 1);
    g->addLayout(linhaCliente, 1, 1, 1, 3);
    g->addWidget(lblRazao, 2, 0);
    g->addWidget(edtRazao, 2, 1);
    g->addWidget(RotuloCampo(p, "lblCgc", QStringLiteral("CPF/CNPJ:"), mskCgc), 2, 2);
    g->addWidget(mskCgc, 2, 3);
    g->addWidget(RotuloCampo(p, "lblEndereco", QStringLiteral("Endereço:"), edtEndereco), 3, 0);
    g->addWidget(edtEndereco, 3, 1);
    g->addWidget(RotuloCampo(p, "lblBairro", QStringLiteral("Bairro:"), edtBairro), 3, 2);
    g->addWidget(edtBairro, 3, 3);
    g->addWidget(RotuloCampo(p, "lblCidade", QStringLiteral("Cidade:"), edtCidade), 4, 0);
    auto* linhaCidade = new QHBoxLayout;
    linhaCidade->addWidget(edtCidade, 1);
    linhaCidade->addWidget(RotuloCampo(p, "lblUF", QStringLiteral("UF:"), edtUF));
    linhaCidade->addWidget(edtUF);
    g->addLayout(linhaCidade, 4, 1);
    g->addWidget(RotuloCampo(p, "lblCep", QStringLiteral("CEP:"), edtCep), 4, 2);
    g->addWidget(edtCep, 4, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(p, "lblPeriodo", QStringLiteral("Selecione o período de vencimento -->"), DTInicial));
    periodo->addWidget(DTInicial);
    periodo->addWidget(RotuloCampo(p, "lblAte", QStringLiteral("à"), DTFinal));
    periodo->addWidget(DTFinal);
    periodo->addStretch();
    periodo->addWidget(ckAvulso);
    periodo->addWidget(ckCarne);

    auto* rodape = new QGridLayout;
    rodape->addWidget(RotuloCampo(p, "lblQtd", QStringLiteral("Qtd de Documentos:"), lblQtdDoc), 0, 0);
    rodape->addWidget(lblQtdDoc, 0, 1);
    rodape->addWidget(RotuloCampo(p, "lblValor", QStringLiteral("Valor(R$)"), edtValor), 0, 2);
    rodape->addWidget(edtValor, 0, 3);
    rodape->addWidget(RotuloCampo(p, "lblVencimento", QStringLiteral("Data Vencimento"), DtVencimento), 0, 4);
    rodape->addWidget(DtVencimento, 0, 5);
    rodape->addWidget(RotuloCampo(p, "lblNumDoc", QStringLiteral("Num. Documento"), edtNumDoc), 1, 0);
    rodape->addWidget(edtNumDoc, 1, 1);
    rodape->addWidget(RotuloCampo(p, "lblDtDocumento", QStringLiteral("Data Documento"), DtDocumento), 1, 2);
    rodape->addWidget(DtDocumento, 1, 3);
    rodape->addWidget(RotuloCampo(p, "lblDtProcessamento", QStringLiteral("Data Processamento"), DtProcessamento), 1, 4);
    rodape->addWidget(DtProcessamento, 1, 5);
    rodape->setColumnStretch(6, 1);

    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addLayout(periodo);
    l->addWidget(grade, 1);
    l->addLayout(rodape);
    // Called last, when the labels of the page exist.
    MarcaRotulosObrigatorios(p);
}

// Shows the account's settings for reading only. CarregaValoresBanco fills them, except the
// due-date factor, which is set when the user leaves the due date field.
void TfrmConfigBoleto::montaConfiguracoes()
{
    QWidget* p = tsConfiguracoes;
    edtCdBanco = campoConfig(p, "edtCdBanco", true);
    edtNmBanco = campoConfig(p, "edtNmBanco", true);
    edtNossoNum = campoConfig(p, "edtNossoNum", true);
    edtDgtNossoNum = campoConfig(p, "edtDgtNossoNum", true);
    edtDgtNossoNum->setMaximumWidth(40);
    edtLocalPg = campoConfig(p, "edtLocalPg", true);
    edtAceite = campoConfig(p, "edtAceite", true);
    edtCarteira = campoConfig(p, "edtCarteira", true);
    edtCliente = campoConfig(p, "edtCliente", true);
    MMInstrucoes = new QPlainTextEdit(p);
    MMInstrucoes->setObjectName(QStringLiteral("MMInstrucoes"));
    MMInstrucoes->setReadOnly(true);
    MMInstrucoes->setMaximumHeight(70);
    edtContaCorrente = campoConfig(p, "edtContaCorrente", true);
    edtAgenciaCedente = campoConfig(p, "edtAgenciaCedente", true);
    edtEspecie = campoConfig(p, "edtEspecie", true);
    edtAgencia = campoConfig(p, "edtAgencia", true);
    edtMoeda = campoConfig(p, "edtMoeda", true);
    edtCodigoBanco = campoConfig(p, "edtCodigoBanco", true);
    edtRemessa = campoConfig(p, "edtRemessa", true);
    edtTipoBoleto = campoConfig(p, "edtTipoBoleto", true);
    edtJuros = campoConfig(p, "edtJuros", true);
    edtMulta = campoConfig(p, "edtMulta", true);
    edtFatorVenc = campoConfig(p, "edtFatorVenc", true);

    auto* g = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> campos{
        {QStringLiteral("Código do banco"), edtCdBanco}, {QStringLiteral("Nome do banco"), edtNmBanco},
        {QStringLiteral("Nosso número"), edtNossoNum},   {QStringLiteral("Dígito"), edtDgtNossoNum},
        {QStringLiteral("Agência"), edtAgencia},          {QStringLiteral("Conta Corrente"), edtContaCorrente},
        {QStringLiteral("Agência/Código Cedente"), edtAgenciaCedente}, {QStringLiteral("Carteira"), edtCarteira},
        {QStringLiteral("Espécie"), edtEspecie},          {QStringLiteral("Aceite"), edtAceite},
        {QStringLiteral("Moeda"), edtMoeda},              {QStringLiteral("Código no banco"), edtCodigoBanco},
        {QStringLiteral("Remessa"), edtRemessa},          {QStringLiteral("Tipo Boleto"), edtTipoBoleto},
        {QStringLiteral("Juros"), edtJuros},              {QStringLiteral("Multa"), edtMulta},
        {QStringLiteral("Local de Pagamento"), edtLocalPg}, {QStringLiteral("Cliente"), edtCliente},
        {QStringLiteral("Fator Vencimento"), edtFatorVenc}};
    // Two label and field pairs go in each row, so pair 5 lands in row 2, columns 2 and 3.
    for (int i = 0; i < campos.size(); ++i) {
        auto* r = new QLabel(campos[i].first, p);
        r->setBuddy(campos[i].second);
        g->addWidget(r, i / 2, (i % 2) * 2);
        g->addWidget(campos[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // Rounds up so that an odd last pair keeps its row: 19 fields take rows 0 to 9 and the
    // instructions start in row 10.
    const int fim = int(campos.size() + 1) / 2;
    g->addWidget(new QLabel(QStringLiteral("Instruções:"), p), fim, 0);
    g->addWidget(MMInstrucoes, fim, 1, 1, 3);

    // The computed keys; never shown, they hold the last slip's values.
    gbChaves = new QGroupBox(p);
    gbChaves->setObjectName(QStringLiteral("gbChaves"));
    edtChave = campoConfig(gbChaves, "edtChave", true);
    edtLinhaDigitavel = campoConfig(gbChaves, "edtLinhaDigitavel", true);
    edtCodBarras = campoConfig(gbChaves, "edtCodBarras", true);
    edtDigitoGeral = campoConfig(gbChaves, "edtDigitoGeral", true);
    auto* gc = new QGridLayout(gbChaves);
    gc->addWidget(new QLabel(QStringLiteral("Chave Asbace"), gbChaves), 0, 0);
    gc->addWidget(edtChave, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Linha Digitável"), gbChaves), 1, 0);
    gc->addWidget(edtLinhaDigitavel, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Código de Barras"), gbChaves), 2, 0);
    gc->addWidget(edtCodBarras, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Dígito de Auto-Conferência"), gbChaves), 3, 0);
    gc->addWidget(edtDigitoGeral, 3, 1);
    gbChaves->hide();

    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addWidget(gbChaves);
    l->addStretch();
}

// Connects the controls to their handlers. The field handlers rely on signals that tell user
// actions from changes made by code, or on m_carregando where the signal cannot tell them apart.
void TfrmConfigBoleto::liga()
{
    // This signal also fires when code changes the index, as when the first account is added to
    // the empty list, hence the test of the flag.
    connect(CBXBanco, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
                if (!m_carregando)
                    CarregaValoresBanco();
            }));
    zv::aoSairDoCampo(edtCdCliente, [this] { zv::protege(this, [this] { edtCdClienteExit(); }); });
    // The activated signal comes only from a user's choice, so CarregarDados can set the index of
    // this list without calling itself again.
    connect(CbnmCliente, &QComboBox::activated, this, zv::guardado(this, [this] {
                CarregarDados(CbnmCliente->currentData().toInt());
            }));
    // Moving either end of the period reads the list again. A loose slip has no list, and during
    // loading the dates are still being set.
    auto remonta = zv::guardado(this, [this] {
        if (!m_carregando && !ckAvulso->isChecked())
            MontaGrid();
    });
    connect(DTInicial, &QDateEdit::dateChanged, this, remonta);
    connect(DTFinal, &QDateEdit::dateChanged, this, remonta);
    connect(grade, &TGradeParcelasBoleto::marcacaoMudou, this, zv::guardado(this, [this] { atualizaMarcacao(); }));
    connect(ckAvulso, &QCheckBox::toggled, this, zv::guardado(this, [this] { ckAvulsoClick(); }));
    // Reads the typed value and writes it back, so the field ends up in the screen's number
    // format.
    zv::aoSairDoCampo(edtValor, [this] {
        zv::protege(this, [this] { mostraValor(edtValor, valorDoCampo(edtValor)); });
    });
    // The inner handlers copy the field pointers, since they run long after this local function
    // object is gone.
    auto validaData = [this](QLineEdit* c, QWidget* proximo) {
        zv::aoSairDoCampo(c, [this, c, proximo] {
            zv::protege(this, [this, c, proximo] {
                // With its slashes removed, an untouched date is blank and passes without a
                // message. A disabled field is skipped because the user did not type its date.
                if (!c->isEnabled() || QString(c->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
                    return;
                const auto d = leData(c);
                if (!d) {
                    zv::mensagens().avisa(QStringLiteral("Data Inválida"));
                    // Sends the user back to the wrong date; nothing derived from it is updated.
                    c->setFocus();
                    return;
                }
                // Only the due date has a factor. After it is shown, the focus moves on to the
                // value.
                if (c == DtVencimento) {
                    edtFatorVenc->setText(calculoPadrao().fator(*d));
                    if (proximo)
                        proximo->setFocus();
                }
            });
        });
    };
    validaData(DtVencimento, edtValor);
    validaData(DtProcessamento, nullptr);
    // The consultation page is told each time it becomes the current tab, not just the first time.
    connect(pcDados, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                if (pcDados->currentWidget() == tsConsulta)
                    tsConsulta->entra();
            }));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, zv::guardado(this, [this] { fecha(); }));
}

// Fills the lists and starting values with the handlers muted, then loads the chosen account once
// at the end.
void TfrmConfigBoleto::FormCreate()
{
    m_carregando = true;
    for (const auto& item : zv::boletos::contasBoleto(db())) {
        CBXBanco->addItem(item.texto);
        // Bank code and account number travel with each item, as CarregaValoresBanco needs both to
        // read the account.
        CBXBanco->setItemData(CBXBanco->count() - 1, item.cdBanco, Qt::UserRole);
        CBXBanco->setItemData(CBXBanco->count() - 1, item.contaCorrente, Qt::UserRole + 1);
    }
    for (const TCliente& c : TNEGCliente::getClientesBoleto(true))
        CbnmCliente->addItem(c.nome(), c.codigo());
    // A combo box selects its first item by itself when it is filled; this returns it to no
    // customer chosen.
    CbnmCliente->setCurrentIndex(-1);
    const QDate hoje = QDate::currentDate();
    DTInicial->setDate(hoje);
    DTFinal->setDate(hoje);
    DtDocumento->setText(textoData(hoje));
    DtProcessamento->setText(textoData(hoje));
    DtVencimento->setText(textoData(hoje));
    edtValor->setText(QStringLiteral("0,00"));
    // The account chosen last on this workstation (1 = the first).
    const int indice = LeIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), QStringLiteral("1")).toInt();
    // The stored number counts from 1, so 3 selects position 2. Text that is not a number reads as
    // 0, and this or a number past the end falls back to the first account; with no accounts
    // nothing is selected.
    CBXBanco->setCurrentIndex(indice >= 1 && indice <= CBXBanco->count() ? indice - 1 : (CBXBanco->count() ? 0 : -1));
    m_carregando = false;
    pcDados->setCurrentWidget(tsSacado);
    // The selection above was made with the handler muted, so the account has to be loaded
    // explicitly.
    CarregaValoresBanco();
}

// Keeps the position plus one. With no account selected it stores 0, which FormCreate treats as
// out of range and turns into the first account.
void TfrmConfigBoleto::FormClose()
{
    try {
        GravaIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), QString::number(CBXBanco->currentIndex() + 1));
    } catch (const std::exception&) {
        // The workstation's choice is a convenience: failing to keep it is not worth a message.
    }
}

// A "*" in the customer code opens the search instead of being typed: returning true stops the key
// from reaching the field. Comparing the key's text makes it work for whichever key produces the
// character.
bool TfrmConfigBoleto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edtCdCliente && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->text() == QStringLiteral("*")) {
        zv::protege(this, [this] { BuscaCliente(); });
        return true;
    }
    return TTelaMdi::eventFilter(objeto, evento);
}

void TfrmConfigBoleto::CarregaValoresBanco()
{
    // Dropped first and set again only on the last line, so each early return leaves the screen
    // without a current account.
    m_conta.reset();
    const int i = CBXBanco->currentIndex();
    if (i < 0)
        return;
    const int cdBanco = CBXBanco->itemData(i, Qt::UserRole).toInt();
    const auto conta = zv::boletos::leContaBoleto(db(), cdBanco, CBXBanco->itemData(i, Qt::UserRole + 1).toString());
    if (!conta)
        return;
    if (conta->semRegistro) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Não é possível gerar boletos sem registro para esse banco!"),
                               QStringLiteral("Atenção"));
        // Clearing the selection would fire the change handler and enter this method again; the
        // flag prevents that.
        m_carregando = true;
        CBXBanco->setCurrentIndex(-1);
        m_carregando = false;
        return;
    }
    const auto& c = *conta;
    edtNmBanco->setText(c.nmBanco);
    edtLocalPg->setText(c.LocalPgt);
    edtAceite->setText(c.Aceite);
    edtCarteira->setText(c.Carteira);
    edtCliente->setText(c.nmCliente);
    MMInstrucoes->setPlainText(c.Instrucoes);
    edtContaCorrente->setText(c.ContaCorrente);
    edtAgenciaCedente->setText(c.AgenciaCedente);
    edtEspecie->setText(c.Especie);
    edtAgencia->setText(c.cdAgencia);
    edtMoeda->setText(c.cdMoeda);
    edtCodigoBanco->setText(c.cdCodigoBanco);
    // Padded with zeros to seven digits: 42 is shown as 0000042.
    edtRemessa->setText(QStringLiteral("%1").arg(c.sequencialRemessa, 7, 10, QLatin1Char('0')));
    edtTipoBoleto->setText(c.tpBoleto);
    edtJuros->setText(zv::formataNumero(c.vlJuros, 2, false));
    edtMulta->setText(zv::formataNumero(c.vlMulta, 2, false));
    edtCdBanco->setText(c.numeroBanco());
    // The settings of such a bank remain visible, but the slip number is cleared and m_conta stays
    // empty.
    if (!zv::boletos::BancoAtendido(c.numeroBanco())) {
        edtNossoNum->clear();
        edtDgtNossoNum->clear();
        zv::mensagens().avisa(QStringLiteral("Esse Banco não está disponível para emitir o Boleto!!!"));
        return;
    }
    // The number shown is the one the counter holds: the last slip issued on the account.
    edtNossoNum->setText(calculoPadrao().nossoNumero(c, c.NossoNumero));
    // Computed from the number text set just above, so the two lines must keep this order.
    edtDgtNossoNum->setText(calculoPadrao().digitoNossoNumero(c, edtNossoNum->text()));
    m_conta = conta;
}

// Leaving the field empty keeps the current customer. A code too large for an int converts to 0,
// which CarregarDados treats as no customer and clears the screen.
void TfrmConfigBoleto::edtCdClienteExit()
{
    if (edtCdCliente->text().trimmed().isEmpty())
        return;
    CarregarDados(edtCdCliente->text().trimmed().toInt());
}

// The fields are cleared before the search opens, so giving up the search leaves no customer
// selected.
void TfrmConfigBoleto::BuscaCliente()
{
    limpaCliente();
    const auto c = TBuscaObjeto::BuscaCliente(!ckAvulso->isChecked());
    if (c)
        CarregarDados(c->codigo());
}

// Returns the screen to no customer, which m_cdCliente marks with 0, and empties the grid, whose
// rows belonged to the previous one.
void TfrmConfigBoleto::limpaCliente()
{
    m_cdCliente = 0;
    for (QLineEdit* e : {edtCdCliente, edtRazao, edtEndereco, edtBairro, edtCep, edtUF, edtCidade})
        e->clear();
    CbnmCliente->setCurrentIndex(-1);
    mskCgc->setInputMask(zv::documento::mascaraEntradaCnpj());
    mskCgc->clear();
    grade->limpa();
}

// Shows the customer with this code. The read comes before the clearing, so an exception during it
// leaves the current customer on screen; a code of zero or less, or one not found, ends with the
// fields empty.
void TfrmConfigBoleto::CarregarDados(int cdPessoa)
{
    const auto cliente = cdPessoa > 0 ? TNEGCliente::getCliente(cdPessoa, false) : std::nullopt;
    limpaCliente();
    if (!cliente)
        return;
    m_cdCliente = cliente->codigo();
    edtCdCliente->setText(QString::number(m_cdCliente));
    // Looks up by code, not by name. A customer the list does not hold, for instance one found
    // through the search, is added so that it can be selected.
    int i = CbnmCliente->findData(m_cdCliente);
    if (i < 0) {
        CbnmCliente->addItem(cliente->nome(), m_cdCliente);
        i = CbnmCliente->count() - 1;
    }
    CbnmCliente->setCurrentIndex(i);
    const auto sacado = zv::boletos::sacadoDoCliente(*cliente);
    edtRazao->setText(sacado.razaoSocial);
    // The mask must be set before the text, because a masked field fits new text to the mask it
    // has at that moment.
    mskCgc->setInputMask(sacado.mascaraDocumento);
    mskCgc->setText(sacado.documento);
    edtEndereco->setText(sacado.endereco(QStringLiteral(", ")));
    edtBairro->setText(sacado.bairro);
    edtCep->setText(sacado.cep);
    edtUF->setText(sacado.uf);
    edtCidade->setText(sacado.cidade);
    if (!ckAvulso->isChecked())
        MontaGrid();
}

// Lists the current customer's instalments for the period on screen. The code passed is 0 when no
// customer is chosen.
void TfrmConfigBoleto::MontaGrid()
{
    grade->MontaGrid(m_cdCliente, DTInicial->date(), DTFinal->date());
}

// Runs whenever the marks in the grid change. The count is updated in both modes, but for a loose
// slip the value and due date are left alone, since the user types them.
void TfrmConfigBoleto::atualizaMarcacao()
{
    const auto& s = grade->selecao();
    lblQtdDoc->setText(QString::number(s.quantidade()));
    if (!ckAvulso->isChecked()) {
        mostraValor(edtValor, s.valor());
        // The latest due date of the marked rows, never before the run date.
        DtVencimento->setText(textoData(s.maiorVencimento(LogEventos::DataExecucao().date())));
    }
}

// Switches between a slip made from marked instalments and a loose one. Both directions start from
// a value of 0,00, so an amount from the other mode is not carried over.
void TfrmConfigBoleto::ckAvulsoClick()
{
    const bool avulso = ckAvulso->isChecked();
    grade->setEnabled(!avulso);
    edtValor->setText(QStringLiteral("0,00"));
    edtValor->setReadOnly(!avulso);
    DtVencimento->setEnabled(avulso);
    edtNumDoc->setEnabled(true);
    if (avulso) {
        DtVencimento->clear();
        lblQtdDoc->setText(QStringLiteral("0"));
        // The box is already ticked here, so if emptying the grid reports a change of marks,
        // atualizaMarcacao leaves the value and due date as they are.
        grade->limpa();
        edtValor->setFocus();
    } else {
        // Starts again from today's date and a fresh list; later marks replace the date.
        DtVencimento->setText(textoData(QDate::currentDate()));
        MontaGrid();
    }
}

// Accepts a complete, existing date only: 31/02/2024 or a half-filled field gives no value. It
// shows no message, leaving that to the caller.
std::optional<QDate> TfrmConfigBoleto::leData(QLineEdit* c) const
{
    const QDate d = QDate::fromString(c->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// For dates that may be left out: a blank field gives the caller's substitute. Other text goes to
// dataDigitada together with the field's name, which identifies the field being read.
QDate TfrmConfigBoleto::dataDoCampo(QLineEdit* c, const QDate& vazio) const
{
    if (zv::dataEmBranco(c->text()))
        return vazio;
    return zv::dataDigitada(c->text(), NomeCampo(c));
}

#include "moc_ConfigBoleto.cpp"
