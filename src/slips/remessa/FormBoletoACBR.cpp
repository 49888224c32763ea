/*
 * Runs the screen that issues registered slips, from receivable instalments or as loose slips. The
 * chosen account (m_banco), the chosen customer (m_cliente) and the listed instalments
 * (m_parcelas) are the state that most handlers share. Choosing a customer, a period or a filter
 * reloads the list, marking rows adds up the slip's amount, and the print button turns the fields
 * into a PedidoBoletoACBR for emiteBoleto. Printing, e-mail and remittance follow once the slip is
 * stored. The other tabs are separate page objects, kept in step through signals and callbacks set
 * in the constructor.
 */
#include "slips/remessa/FormBoletoACBR.h"

#include "domain/boleto/NEGBanco.h"
#include "domain/boleto/NEGParcela.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/preimpresso/AguardaEnvio.h"
#include "slips/remessa/EmissaoBoletoACBR.h"
#include "slips/remessa/PaginaConsultaACBR.h"
#include "slips/retorno/PaginaBaixaAutomatica.h"
#include "slips/retorno/PaginaRetorno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::boletos;

namespace {

// The order must match the header labels in montaSacado and the list of texts in
// ListaParcelasAbertas. The amounts from pcAcrescimo to pcValor have to stay together, since they
// are right-aligned as a range.
enum ColunaParcela { pcImprimir, pcLancamento, pcDocumento, pcEmissao, pcVencimento, pcAcrescimo, pcDesconto, pcSaldo, pcAmortizado, pcValor, pcBoleto, pcPessoa, pcStatus, pcParcela };

QLineEdit* campoACBR(QWidget* pai, const char* nome, bool leitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
}

QComboBox* caixaACBR(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QCheckBox* marcaACBR(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// The position in this list is the layout index stored in the request and read from the account,
// so entries can't be reordered freely.
QStringList layoutsACBR() { return {QStringLiteral("PADRÃO"), QStringLiteral("CARNÊ"), QStringLiteral("FATURA"), QStringLiteral("ENTREGA")}; }

// The text written here is read back by leMoedaACBR, because the amount fields themselves hold the
// running total of the slip.
QString texto00ACBR(zv::Currency v) { return v.formata(2, false); }

// Text that can't be read as a number counts as a default Currency instead of raising an error;
// anything else is rounded to two decimals.
zv::Currency leMoedaACBR(const QLineEdit* e)
{
    const auto v = zv::leNumeroTexto(e->text());
    return v ? zv::Currency::arredondaCasas(*v, 2) : zv::Currency();
}

int inteiroIniACBR(const QString& secao, const QString& chave, int padrao)
{
    bool ok = false;
    const int v = LeIniQuillon(secao, chave).trimmed().toInt(&ok);
    // A value that isn't a whole number, an empty one included, falls back to `padrao`.
    return ok ? v : padrao;
}

// The account behind a bank box item: fields 2 (bank) and 4 (account).
std::optional<TBanco> bancoDoItemACBR(const QSqlDatabase& db, const QString& item)
{
    // Items have the form "name | bank | agency | account" as built by CarregaBancos, with fields
    // counted from 1: "A | 999 | 12 | 345" gives bank "999" and account "345".
    const QString numero = PegaCampo(item, QStringLiteral("|"), 2).trimmed();
    if (numero.isEmpty())
        return std::nullopt;
    TBanco b = TNEGBanco::getBancoDaConta(db, numero, PegaCampo(item, QStringLiteral("|"), 4).trimmed());
    // A TBanco without a bank number is taken as an account that wasn't found.
    if (b.numeroBanco().isEmpty())
        return std::nullopt;
    return b;
}

} // namespace

TFormBoletoACBR::TFormBoletoACBR(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormBoletoACBR"));
    setWindowTitle(QStringLiteral("Boletos Impressos com Remessa"));
    pcDados = new QTabWidget(this);
    pcDados->setObjectName(QStringLiteral("pcDados"));
    pcDados->addTab(montaSacado(), QStringLiteral("Sacado"));
    pgConsulta = new TPaginaConsultaACBR(this);
    pcDados->addTab(pgConsulta, QStringLiteral("Consulta"));
    pgRetorno = new TPaginaRetorno(this);
    pcDados->addTab(pgRetorno, QStringLiteral("Retorno"));
    pcDados->addTab(montaConfiguracoes(), QStringLiteral("Configurações"));
    pgBaixa = new TPaginaBaixaAutomatica(this);
    pcDados->addTab(pgBaixa, QStringLiteral("Baixa Automática"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(pcDados, 1);
    l->addLayout(LinhaBotoes({BtnSair}));
    resize(1000, 680);

    // The return page reads files through the slip engine, configured for the return account.
    pgRetorno->leRetorno = [](const TBanco& banco, const QString& arquivo) {
        // The component lives just for this call, so the titles returned must not refer to it.
        auto componente = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco, std::nullopt, 0);
        return titulosRetorno(TNEGBoleto::CarregaArquivoRetorno(*componente, arquivo));
    };
    // The Consulta page asks for these settings through callbacks at the moment it needs them, so
    // it sees the current state of the Sacado page and keeps no copy that could go stale.
    pgConsulta->layoutEmissao = [this] { return CbxLayout->currentIndex(); };
    pgConsulta->ocorrenciaEmissao = [this] { return m_ocorrencia; };
    pgConsulta->salvarPdf = [this] { return CkbSalvarPdf->isChecked(); };

    // Connected after the tabs are added: adding the first tab to an empty QTabWidget already
    // changes the current index and would otherwise run pcDadosChange too early.
    connect(pcDados, &QTabWidget::currentChanged, this, zv::guardado(this, [this] { pcDadosChange(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // setCurrentIndex doesn't emit `activated`, so the account is loaded by an explicit call.
    // CBXBancoChange is bypassed because it would write the index back into the page the choice
    // came from.
    connect(pgConsulta, &TPaginaConsultaACBR::bancoEscolhido, this, zv::guardado(this, [this](int indice) {
                CBXBanco->setCurrentIndex(indice);
                SelecionaBancoEmissao();
            }));
    connect(pgRetorno, &TPaginaRetorno::bancoDeixado, this, zv::guardado(this, [this] { GravaConfiguracaoIni(); }));
    // Comes last, when all pages, callbacks and connections are in place.
    cria();
}

TFormBoletoACBR::~TFormBoletoACBR() = default;

// Creates the widgets first, then lays them out, then connects them. All of them are children of
// the page, so Qt deletes them with it, and the members are plain pointers without ownership.
QWidget* TFormBoletoACBR::montaSacado()
{
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TbsSacado"));
    CBXBanco = caixaACBR(p, "CBXBanco");
    // The filter lets eventFilter save the configuration when the focus leaves the box.
    CBXBanco->installEventFilter(this);
    CbxLayout = caixaACBR(p, "CbxLayout");
    CbxLayout->addItems(layoutsACBR());
    CbxCliente = caixaACBR(p, "CbxCliente");
    CbxCliente->setToolTip(QStringLiteral("Cliente que receberá o boleto"));
    CbxCliente->setEditable(true);
    // Typed text must not become an entry: the box should hold nothing but customers in the "name
    // | code" form that CbxClienteChange takes apart.
    CbxCliente->setInsertPolicy(QComboBox::NoInsert);
    EdtEndereco = campoACBR(p, "EdtEndereco", true);
    EdtNumero = campoACBR(p, "EdtNumero", true);
    EdtBairro = campoACBR(p, "EdtBairro", true);
    EdtCidade = campoACBR(p, "EdtCidade", true);
    EdtEstado = campoACBR(p, "EdtEstado", true);
    EdtCep = campoACBR(p, "EdtCep", true);
    // The mask supplies the hyphen, so "12345678" is shown as "12345-678".
    EdtCep->setInputMask(QStringLiteral("99999-999"));
    EdtRazaoSocial = campoACBR(p, "EdtRazaoSocial", true);
    EdtCnpjCpf = campoACBR(p, "EdtCnpjCpf", true);
    RGBoleto = new TGrupoOpcoes(QStringLiteral("RGBoleto"), QStringLiteral("Origem do Boleto:"),
                                {QStringLiteral("Contas a Receber"), QStringLiteral("Avulso")}, p);
    RGBoleto->setItemIndex(0);
    DTInicial = CampoDataTela(p, "DTInicial");
    DTFinal = CampoDataTela(p, "DTFinal");
    EdtDataDocumento = CampoDataTela(p, "EdtDataDocumento");
    EdtDataVencimento = CampoDataTela(p, "EdtDataVencimento");
    EdtDataProcessamento = CampoDataTela(p, "EdtDataProcessamento");
    EdtNumDocumento = campoACBR(p, "EdtNumDocumento");
    limitaAColuna(EdtNumDocumento, QStringLiteral("Boleto"), QStringLiteral("NumDocumento"));
    EdtValor = campoACBR(p, "EdtValor");
    EdtDesconto = campoACBR(p, "EdtDesconto");
    EdtAbatimento = campoACBR(p, "EdtAbatimento");
    // Hidden fields still take part in the issue: btnImprimirClick reads the rebate from this one
    // and the launch from EdtLancamento.
    EdtAbatimento->hide();
    EdtLancamento = campoACBR(p, "EdtLancamento");
    EdtLancamento->hide();
    // The event filter reformats these amounts when the focus leaves them.
    for (QLineEdit* e : {EdtValor, EdtDesconto, EdtAbatimento}) {
        e->setText(QStringLiteral("0,00"));
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
    }
    CkbGerarRemessa = marcaACBR(p, "CkbGerarRemessa", QStringLiteral("Gerar arquivo de Remessa com o serguinte objetivo: "));
    CbxOcorrencia = caixaACBR(p, "CbxOcorrencia");
    CkbIncrementarSequencial = marcaACBR(p, "CkbIncrementarSequencial", QStringLiteral("Incrementar sequencial do arquivo de remessa"));
    CkbSalvarPdf = marcaACBR(p, "CkbSalvarPdf", QStringLiteral("Salvar em PDF"));
    CkbSalvarPdf->setChecked(true);
    CbxMarcar = marcaACBR(p, "CbxMarcar", QStringLiteral("Marcar / Desmarcar todos"));
    CbxFiltro = caixaACBR(p, "CbxFiltro");
    CbxFiltro->addItems({QStringLiteral("Buscar por lançamento"), QStringLiteral("Buscar por documento")});
    EdtFiltro = campoACBR(p, "EdtFiltro");
    // The 14 columns are the entries of ColunaParcela.
    SGConsulta = new QTableWidget(0, 14, p);
    SGConsulta->setObjectName(QStringLiteral("SGConsulta"));
    SGConsulta->setToolTip(QStringLiteral("Boletos existentes"));
    SGConsulta->setHorizontalHeaderLabels({QStringLiteral("Imprimir"), QStringLiteral("Lançamento"), QStringLiteral("Documento"),
                                           QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Acréscimo"),
                                           QStringLiteral("Desconto"), QStringLiteral("Saldo"), QStringLiteral("Amortizado"),
                                           QStringLiteral("Valor"), QStringLiteral("Nº do Boleto"), QStringLiteral("CDPESSOA"),
                                           QStringLiteral("DSSTATUS"), QStringLiteral("NRPARCELA")});
    SGConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    SGConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGConsulta->verticalHeader()->hide();
    SGConsulta->setColumnWidth(pcBoleto, 100);
    // Filled like the others but not shown to the user.
    for (int c : {int(pcPessoa), int(pcStatus), int(pcParcela)})
        SGConsulta->setColumnHidden(c, true);
    LblListados = RotuloCampo(p, "LblListados", QStringLiteral("Listados ---------> 0"));
    LblSelecionados = RotuloCampo(p, "LblSelecionados", QStringLiteral("Selecionados--> 0"));
    CkbEnviarEmail = marcaACBR(p, "CkbEnviarEmail", QStringLiteral("Enviar email para"));
    CkbEnviarEmail->setChecked(true);
    EdtEmail = campoACBR(p, "EdtEmail");
    btnImprimir = BotaoTela(p, "btnImprimir", QStringLiteral("&Imprimir"));

    auto* g = new QGridLayout;
    // `r` is the current grid row; the last widget placed in a row advances it with r++, so a new
    // widget has to go before that one or start a row of its own.
    int r = 0;
    g->addWidget(RotuloCampo(p, "LblBanco", QStringLiteral("Banco | Número | Agência | Conta Corrente"), CBXBanco), r, 0, 1, 4);
    g->addWidget(RotuloCampo(p, "LblLayout", QStringLiteral("Layout do Boleto"), CbxLayout), r++, 4, 1, 2);
    g->addWidget(CBXBanco, r, 0, 1, 4);
    g->addWidget(CbxLayout, r++, 4, 1, 2);
    g->addWidget(RotuloCampo(p, "LblSacado", QStringLiteral("Sacado"), CbxCliente), r, 0, 1, 4);
    g->addWidget(RotuloCampo(p, "LblCnpjCpf", QStringLiteral("CNPJ / CPF"), EdtCnpjCpf), r++, 4, 1, 2);
    g->addWidget(CbxCliente, r, 0, 1, 4);
    g->addWidget(EdtCnpjCpf, r++, 4, 1, 2);
    auto* endereco = new QGridLayout;
    const std::pair<const char*, QLineEdit*> partes[] = {{"Endereço Completo", EdtEndereco}, {"Nº", EdtNumero},
                                                        {"Bairro", EdtBairro},              {"Cidade", EdtCidade},
                                                        {"Estado", EdtEstado},              {"CEP", EdtCep},
                                                        {"Razão Social", EdtRazaoSocial}};
    int col = 0;
    // The label and its field share a column, and the increment comes with the second of the two.
    for (const auto& [rotulo, edit] : partes) {
        endereco->addWidget(new QLabel(QString::fromUtf8(rotulo), p), 0, col);
        endereco->addWidget(edit, 1, col++);
    }
    // Column 0 is the street and column 6 the legal name, the two longest texts.
    endereco->setColumnStretch(0, 3);
    endereco->setColumnStretch(6, 2);
    g->addLayout(endereco, r++, 0, 1, 6);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(p, "LblPeriodo", QStringLiteral("Período de vencimento"), DTInicial));
    periodo->addWidget(DTInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), p));
    periodo->addWidget(DTFinal);
    periodo->addStretch();
    g->addWidget(RGBoleto, r, 0, 1, 2);
    g->addLayout(periodo, r++, 2, 1, 4);
    auto* dados = new QGridLayout;
    const std::pair<const char*, QWidget*> campos[] = {{"Data Documento", EdtDataDocumento}, {"Data Vencimento", EdtDataVencimento},
                                                      {"Data Processamento", EdtDataProcessamento}, {"Num. Documento ", EdtNumDocumento},
                                                      {"Valor(R$)", EdtValor},                   {"Desconto(R$)", EdtDesconto}};
    col = 0;
    for (const auto& [rotulo, w] : campos) {
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo), p), 0, col);
        dados->addWidget(w, 1, col++);
    }
    dados->setColumnStretch(3, 2);
    g->addLayout(dados, r++, 0, 1, 6);
    g->addWidget(CkbGerarRemessa, r, 0, 1, 2);
    g->addWidget(CbxOcorrencia, r, 2, 1, 2);
    g->addWidget(CkbIncrementarSequencial, r, 4);
    g->addWidget(CkbSalvarPdf, r++, 5);
    g->addWidget(CbxMarcar, r, 0);
    g->addWidget(CbxFiltro, r, 1);
    g->addWidget(EdtFiltro, r++, 2, 1, 2);
    g->addWidget(SGConsulta, r++, 0, 1, 6);
    // `r` has already moved past the table's row, so r - 1 is the table, which takes the spare
    // height.
    g->setRowStretch(r - 1, 1);
    g->addWidget(LblListados, r, 0);
    g->addWidget(LblSelecionados, r, 1);
    g->addWidget(CkbEnviarEmail, r, 2);
    g->addWidget(EdtEmail, r, 3, 1, 2);
    g->addWidget(btnImprimir, r++, 5);
    p->setLayout(g);

    // `activated` is emitted for a choice by the user and not for setCurrentIndex, so code that
    // restores an index has to call the handler itself.
    connect(CBXBanco, &QComboBox::activated, this, zv::guardado(this, [this] { CBXBancoChange(); }));
    connect(CbxCliente, &QComboBox::activated, this, zv::guardado(this, [this] { CbxClienteChange(); }));
    // The slip goes to the customer the box names: a name typed over the chosen one takes him and his
    // instalments away until an entry of the list is chosen again (leaving the box with a whole
    // entry of the list chooses it), and the slip asks for the customer meanwhile.
    desfazEscolhaAoDigitar(CbxCliente, [this] {
        LimpaSacado();
        ListaParcelasAbertas();
    });
    // The fields are switched first. Listing afterwards empties the table when "Avulso" was chosen
    // and fills it again for receivables if there is a customer.
    connect(RGBoleto, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] {
                RGBoletoClick();
                ListaParcelasAbertas();
            }));
    for (QDateEdit* d : {DTInicial, DTFinal})
        connect(d, &QDateEdit::dateChanged, this, zv::guardado(this, [this] {
                    // FormCreate sets both dates in a row; without this test each change would run
                    // its own query before the form is ready.
                    if (!m_carregando)
                        ListaParcelasAbertas();
                }));
    // `textEdited` reacts to typing alone, so each keystroke queries the instalments again and
    // drops the marks made so far.
    connect(EdtFiltro, &QLineEdit::textEdited, this, zv::guardado(this, [this] { ListaParcelasAbertas(); }));
    connect(SGConsulta, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) { SGConsultaDblClick(linha); }));
    connect(CbxMarcar, &QCheckBox::clicked, this, zv::guardado(this, [this] { CbxMarcarClick(); }));
    connect(CbxOcorrencia, &QComboBox::activated, this, [this](int i) { m_ocorrencia = i; });
    // Incrementing the sequence has no meaning without a remittance file, so its tick goes with
    // the other one. `clicked` isn't emitted by setChecked, so restoring the settings doesn't
    // trigger this.
    connect(CkbGerarRemessa, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!marcado)
            CkbIncrementarSequencial->setChecked(false);
    });
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    return p;
}

QWidget* TFormBoletoACBR::montaConfiguracoes()
{
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TbsConfiguracoes"));
    auto* f = new QFormLayout(p);
    // Holds the addresses of the member pointers, so the loop below can create each field and
    // store it in its member. `nomes` runs in parallel and must keep the same order and length, or
    // fields get the wrong object name.
    const std::pair<const char*, QLineEdit**> campos[] = {
        {"Código do banco", &EdtCfgNumeroBanco},     {"Nome do banco", &EdtCfgNomeBanco},
        {"Agência", &EdtCfgAgencia},                 {"Conta Corrente", &EdtCfgConta},
        {"Agência/Código Cedente", &EdtCfgAgenciaCedente}, {"Remessa", &EdtCfgRemessa},
        {"Moeda", &EdtCfgMoeda},                     {"Carteira", &EdtCfgCarteira},
        {"Espécie", &EdtCfgEspecie},                 {"Aceite", &EdtCfgAceite},
        {"Código no banco", &EdtCfgCodigoBanco},     {"Cliente", &EdtCfgCliente},
        {"Local de Pagamento", &EdtCfgLocalPgto},    {"Instruções:", &EdtCfgInstrucoes},
        {"Nosso número", &EdtCfgNossoNumero},        {"Tipo Cedente (Digitos)", &EdtCfgTipoCedente}};
    const char* nomes[] = {"EdtCfgNumeroBanco", "EdtCfgNomeBanco", "EdtCfgAgencia",      "EdtCfgConta",
                           "EdtCfgAgenciaCedente", "EdtCfgRemessa", "EdtCfgMoeda",      "EdtCfgCarteira",
                           "EdtCfgEspecie",     "EdtCfgAceite",    "EdtCfgCodigoBanco", "EdtCfgCliente",
                           "EdtCfgLocalPgto",   "EdtCfgInstrucoes", "EdtCfgNossoNumero", "EdtCfgTipoCedente"};
    int i = 0;
    for (const auto& [rotulo, destino] : campos) {
        *destino = campoACBR(p, nomes[i++], true);
        f->addRow(QString::fromUtf8(rotulo), *destino);
    }
    CBxLayoutBoletConf = caixaACBR(p, "CBxLayoutBoletConf");
    CBxLayoutBoletConf->addItems(layoutsACBR());
    // Shows the account's own layout for information; the layout used for printing is the one in
    // CbxLayout.
    CBxLayoutBoletConf->setEnabled(false);
    f->addRow(QStringLiteral("Layout do Boleto"), CBxLayoutBoletConf);
    return p;
}

// The boxes have to be filled before LeConfiguracaoIni restores the saved positions, since an
// index is checked against the number of entries. The period dates are set under m_carregando, and
// one listing follows when they are complete.
void TFormBoletoACBR::FormCreate()
{
    m_carregando = true;
    CarregaBancos();
    CarregaOcorrenciasRemessa();
    pgBaixa->CarregaBancosCredito();
    pcDados->setCurrentIndex(0);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    for (QDateEdit* d : {pgConsulta->dtInicialPesq, pgConsulta->dtFinalPesq, DTInicial, DTFinal, pgBaixa->DTIniBaixa, pgBaixa->DTFinBaixa})
        d->setDate(hoje);
    EdtDataDocumento->setDate(hoje);
    // A new slip falls due tomorrow by default; LimpaDadosBoleto sets the same dates after an
    // issue.
    EdtDataVencimento->setDate(hoje.addDays(1));
    EdtDataProcessamento->setDate(hoje);
    RGBoletoClick();
    m_carregando = false;
    ListaParcelasAbertas();
    LeConfiguracaoIni();
    pgRetorno->reiniciaFiltro();
}

// The customers are loaded when the window is shown, not while it is built. The test for an empty
// box avoids reloading them, and losing the choice, each time the window is shown again.
void TFormBoletoACBR::showEvent(QShowEvent* e)
{
    TTelaMdi::showEvent(e);
    if (CbxCliente->count() == 0)
        CarregaClientes();
}

bool TFormBoletoACBR::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == CBXBanco)
            GravaConfiguracaoIni();
        // Normalises the amount on leaving the field: "12,5" becomes "12,50", and unreadable text
        // becomes "0,00".
        if (auto* edit = qobject_cast<QLineEdit*>(o); edit && (edit == EdtValor || edit == EdtDesconto || edit == EdtAbatimento))
            edit->setText(texto00ACBR(leMoedaACBR(edit)));
    }
    if (e->type() == QEvent::KeyPress && (o == EdtValor || o == EdtDesconto)) {
        // Digits, one comma and the editing keys only.
        const auto* k = static_cast<QKeyEvent*>(e);
        // Arrow keys give an empty text and Backspace or Ctrl+V a non-printable character, so they
        // pass. A letter such as "a" is swallowed by returning true; a period is let through like
        // the comma.
        const QString t = k->text();
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit() && t != QLatin1String(",") && t != QLatin1String("."))
            return true;
    }
    return TTelaMdi::eventFilter(o, e);
}

bool TFormBoletoACBR::FormCloseQuery()
{
    // A settlement pass still running writes its rows on its own connection: wait for its end.
    pgBaixa->esperaFim();
    return true;
}

// The two remittance ticks have no saving of their own, so changes made to them after the bank box
// was last left are stored here.
void TFormBoletoACBR::FormClose() { GravaConfiguracaoIni(); }

// The item text doubles as the key of the account: bancoDoItemACBR takes fields 2 and 4 from it,
// so the order of the parts must not change.
void TFormBoletoACBR::CarregaBancos()
{
    QStringList itens;
    for (const TBanco& b : TNEGBanco::getBancos(db()))
        itens << b.nomeBanco() + QStringLiteral(" | ") + b.numeroBanco() + QStringLiteral(" | ") + b.agencia()
                     + QStringLiteral(" | ") + b.conta();
    if (itens.isEmpty())
        return;
    CBXBanco->clear();
    CBXBanco->addItems(itens);
    // The pages receive the same list in the same order, which is why a plain index can be passed
    // between CBXBanco and the box of the Consulta page.
    pgConsulta->defineBancos(itens);
    pgRetorno->defineBancos(itens);
}

// An occurrence is identified by its position in this list: m_ocorrencia holds that index and goes
// into the request as it is.
void TFormBoletoACBR::CarregaOcorrenciasRemessa()
{
    QStringList descricoes;
    for (const TOcorrenciaRemessa& o : TNEGBoleto::GetOcorrenciasRemessa())
        descricoes << o.descricao;
    CbxOcorrencia->clear();
    CbxOcorrencia->addItems(descricoes);
    CbxOcorrencia->setCurrentIndex(0);
    pgConsulta->defineOcorrencias(descricoes);
    m_ocorrencia = 0;
}

// The issue box leaves out customers flagged as not taking slips, while the Consulta page gets
// them all, since it also looks up slips that already exist.
void TFormBoletoACBR::CarregaClientes()
{
    m_carregando = true;
    CbxCliente->clear();
    CbxCliente->addItems(clientesBoleto(db(), true));
    // Filling an empty box selects its first entry, so the selection is removed: no customer may
    // appear chosen while m_cliente is empty.
    CbxCliente->setCurrentIndex(-1);
    pgConsulta->defineClientes(clientesBoleto(db(), false));
    m_carregando = false;
}

// Restores the ticks first and selects the account last, because SelecionaBancoEmissao clears the
// ticks again when the account has no remittance. In the reverse order such an account could end
// up with them set.
void TFormBoletoACBR::LeConfiguracaoIni()
{
    CkbIncrementarSequencial->setChecked(inteiroIniACBR(QStringLiteral("BANCOPADRAO"), QStringLiteral("INCREMENTAR_SEQUENCIAL_REMESSA"), 1) == 1);
    CkbGerarRemessa->setChecked(inteiroIniACBR(QStringLiteral("BANCOPADRAO"), QStringLiteral("GERAR_ARQUIVO_REMESSA"), 0) == 1);
    // The saved position may no longer exist. With three accounts, a stored 5 falls back to 0;
    // with no accounts the result is -1.
    const int emissao = inteiroIniACBR(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), 0);
    const int retorno = inteiroIniACBR(QStringLiteral("BANCOPADRAORETORNO"), QStringLiteral("INDICE"), 0);
    CBXBanco->setCurrentIndex(emissao >= 0 && emissao < CBXBanco->count() ? emissao : (CBXBanco->count() > 0 ? 0 : -1));
    pgRetorno->CbxBancoRetorno->setCurrentIndex(retorno >= 0 && retorno < pgRetorno->CbxBancoRetorno->count()
                                                    ? retorno
                                                    : (pgRetorno->CbxBancoRetorno->count() > 0 ? 0 : -1));
    // A saved return account that can't be loaded must not stop the form from opening, so the
    // error is swallowed and the first entry is shown instead.
    try {
        pgRetorno->CbxBancoRetornoChange();
    } catch (const std::exception&) {
        pgRetorno->CbxBancoRetorno->setCurrentIndex(pgRetorno->CbxBancoRetorno->count() > 0 ? 0 : -1);
    }
    // Called explicitly because setCurrentIndex above doesn't emit `activated`.
    CBXBancoChange();
}

void TFormBoletoACBR::GravaConfiguracaoIni()
{
    // No selection (-1) is stored as 0, so the next start shows the first account.
    GravaIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), QString::number(qMax(0, CBXBanco->currentIndex())));
    GravaIniQuillon(QStringLiteral("BANCOPADRAORETORNO"), QStringLiteral("INDICE"),
                    QString::number(qMax(0, pgRetorno->CbxBancoRetorno->currentIndex())));
    GravaIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("INCREMENTAR_SEQUENCIAL_REMESSA"),
                    CkbIncrementarSequencial->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    GravaIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("GERAR_ARQUIVO_REMESSA"),
                    CkbGerarRemessa->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Carries the choice over to the Consulta page, then loads the account. The opposite direction
// goes through the bancoEscolhido connection in the constructor.
void TFormBoletoACBR::CBXBancoChange()
{
    pgConsulta->CbxBancoConsulta->setCurrentIndex(CBXBanco->currentIndex());
    SelecionaBancoEmissao();
}

// Loads the account named in the box from the database, keeps it in m_banco and shows its data on
// the Configurações tab. It also sets the layout and the remittance options, so calling it again
// replaces a layout picked by hand.
void TFormBoletoACBR::SelecionaBancoEmissao()
{
    const auto banco = bancoDoItemACBR(db(), CBXBanco->currentText());
    if (!banco)
        return;
    // Accounts pass here when semRegistro() answers true; on false the user is warned and the box
    // is emptied.
    if (!banco->semRegistro()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Não é possível gerar boletos com registro para esse banco!"),
                               QStringLiteral("Atenção"));
        CBXBanco->setCurrentIndex(-1);
        // The box names no account now: no slip goes out on the one chosen before it.
        m_banco.reset();
        return;
    }
    m_banco = banco;
    EdtCfgNumeroBanco->setText(banco->numeroBanco());
    EdtCfgNomeBanco->setText(banco->nomeBanco());
    EdtCfgAgencia->setText(banco->agencia());
    EdtCfgConta->setText(banco->conta());
    EdtCfgAgenciaCedente->setText(banco->agencia_codigoCedente());
    EdtCfgRemessa->setText(banco->layoutRemessa());
    EdtCfgMoeda->setText(banco->moeda());
    EdtCfgCarteira->setText(banco->carteira());
    EdtCfgEspecie->setText(banco->especie());
    EdtCfgAceite->setText(banco->aceite());
    EdtCfgCodigoBanco->setText(banco->cadastroBanco());
    EdtCfgCliente->setText(banco->nomeCedente());
    EdtCfgLocalPgto->setText(banco->localPgto());
    EdtCfgInstrucoes->setText(banco->instrucoes());
    EdtCfgNossoNumero->setText(banco->nossoNumero());
    EdtCfgTipoCedente->setText(banco->dsTipoCedente());
    // Keeps the index within the four entries of layoutsACBR: a stored 7 becomes 3 and a -1
    // becomes 0.
    const int layout = qBound(0, banco->layoutBoleto(), 3);
    for (QComboBox* c : {CbxLayout, pgConsulta->CBxLayoutBoletoConsulta, CBxLayoutBoletConf})
        c->setCurrentIndex(layout);
    const bool remessa = banco->GeraRemessa();
    CkbGerarRemessa->setEnabled(remessa);
    CbxOcorrencia->setEnabled(remessa);
    CkbIncrementarSequencial->setEnabled(remessa);
    // Disabling a check box leaves its tick in place, and btnImprimirClick looks at the tick
    // alone, so it has to be removed. Changing to an account with remittance doesn't bring the
    // ticks back, and GravaConfiguracaoIni stores them as they are now.
    if (!remessa) {
        CkbGerarRemessa->setChecked(false);
        CkbIncrementarSequencial->setChecked(false);
    }
}

void TFormBoletoACBR::CbxClienteChange()
{
    const QString codigo = PegaCampo(CbxCliente->currentText(), QStringLiteral("|"), 2).trimmed();
    // The address the slip is mailed to is the new customer's (his instalments fill it), never the
    // one before's.
    EdtEmail->clear();
    if (codigo.isEmpty()) {
        LimpaSacado();
        return;
    }
    // m_cliente has to be set before the next two calls, since both the address and the list of
    // instalments are taken from it.
    m_cliente = TNEGCliente::getCliente(codigo.toInt(), false);
    MostraEnderecoSacado();
    ListaParcelasAbertas();
}

// Each address field is written even when the customer has no address, so nothing of the previous
// customer stays on the screen.
void TFormBoletoACBR::MostraEnderecoSacado()
{
    if (!m_cliente) {
        LimpaSacado();
        return;
    }
    const auto& e = m_cliente->endereco();
    EdtEndereco->setText(e ? e->nmLogradouro() : QString());
    EdtNumero->setText(e ? e->nrNumero() : QString());
    EdtBairro->setText(e ? e->dsBairro() : QString());
    EdtCidade->setText(e ? e->dsCidade() : QString());
    EdtEstado->setText(e ? e->dsUF() : QString());
    EdtCep->setText(e ? e->dsCep() : QString());
    EdtCnpjCpf->setText(m_cliente->CPF_CNPJ());
    EdtRazaoSocial->setText(m_cliente->razaoSocial());
}

// Drops the customer together with everything shown about him. The table isn't touched, so the
// handler for typed names calls ListaParcelasAbertas afterwards, which empties it once m_cliente
// is gone.
void TFormBoletoACBR::LimpaSacado()
{
    m_cliente.reset();
    for (QLineEdit* e : {EdtEmail, EdtEndereco, EdtNumero, EdtBairro, EdtCidade, EdtEstado, EdtCep, EdtCnpjCpf, EdtRazaoSocial})
        e->clear();
}

// Starts a new selection. The row number in the table is the index into m_parcelas, and
// m_ordemMarcas stores such row numbers, so all three are emptied together. The amounts go back to
// zero because they are sums over marks that no longer exist.
void TFormBoletoACBR::ListaParcelasAbertas()
{
    SGConsulta->setRowCount(0);
    m_parcelas.clear();
    m_ordemMarcas.clear();
    // Becomes true again once the query has returned; if it throws, btnImprimirClick sees no
    // loaded list and refuses the issue.
    m_listaCarregada = false;
    LblSelecionados->setText(QStringLiteral("Selecionados--> 0"));
    EdtValor->setText(QStringLiteral("0,00"));
    EdtAbatimento->setText(QStringLiteral("0,00"));
    EdtDesconto->setText(QStringLiteral("0,00"));
    // Loose slips have no instalments, and without a customer there is nothing to look up. The
    // reset above applies in both cases.
    if (RGBoleto->ItemIndex() != 0 || !m_cliente)
        return;
    const QString filtro = EdtFiltro->text().trimmed();
    const bool porLancamento = CbxFiltro->currentIndex() == 0;
    // The filter goes to either the launch or the document argument, depending on CbxFiltro, and
    // the other stays empty.
    m_parcelas = TNegParcela::getParcelas(db(), *m_cliente, DTInicial->date(), DTFinal->date(), TTipoParcela::tpReceber,
                                          porLancamento ? filtro : QString(), porLancamento ? QString() : filtro);
    m_listaCarregada = true;
    LblListados->setText(QStringLiteral("Listados ---------> ") + QString::number(m_parcelas.size()));
    if (!m_parcelas.isEmpty()) {
        // The address comes from the person on the first instalment, or from the chosen customer
        // if the instalment carries none.
        const auto& pessoa = m_parcelas.first().pessoa();
        const int codigo = pessoa ? pessoa->codigo() : m_cliente->codigo();
        EdtEmail->setText(zv::db::escalar(db(), QStringLiteral("SELECT dsEmailNFe FROM Pessoa WHERE cdPessoa = :C"), {{"C", codigo}})
                              .toString()
                              .trimmed());
    }
    SGConsulta->setRowCount(int(m_parcelas.size()));
    for (int i = 0; i < m_parcelas.size(); ++i) {
        const TParcela& p = m_parcelas[i];
        // The "N" or "S" in this column is the mark itself: SGConsultaDblClick and CbxMarcarClick
        // read it to decide what to do. The remaining texts follow the order of ColunaParcela.
        const QStringList textos{QStringLiteral("N"),
                                 p.lancamento(),
                                 p.documento(),
                                 p.emissao().toString(QStringLiteral("dd/MM/yyyy")),
                                 p.vencimento().toString(QStringLiteral("dd/MM/yyyy")),
                                 texto00ACBR(p.acrescimo()),
                                 texto00ACBR(p.desconto()),
                                 texto00ACBR(p.saldo()),
                                 texto00ACBR(p.amortizado()),
                                 texto00ACBR(p.valor()),
                                 p.numeroBoleto(),
                                 p.pessoa() ? QString::number(p.pessoa()->codigo()) : QString::number(m_cliente->codigo()),
                                 p.dsStatus(),
                                 p.parcela()};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Without the editable flag the cells can't be typed into; marks change through the
            // handlers, which keep the amount in step.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            if (c >= pcAcrescimo && c <= pcValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SGConsulta->setItem(i, c, item);
        }
    }
}

// Marks a row and carries it into the slip fields. `perguntar` is false when all rows are marked
// at once, so the user isn't asked about every instalment that already has a slip.
void TFormBoletoACBR::selecionaParcela(int linha, bool perguntar)
{
    TParcela& p = m_parcelas[linha];
    // A refusal returns before anything has changed, so the row stays unmarked and the amount as
    // it was.
    if (perguntar && !p.numeroBoleto().trimmed().isEmpty()
        && !zv::mensagens().pergunta(QStringLiteral("Já existe um boleto para esse lançamento. Deseja gerar um novo boleto?")))
        return;
    SGConsulta->item(linha, pcImprimir)->setText(QStringLiteral("S"));
    // The open balance is added, not the original value: from "0,00", balances of 150,00 and 80,50
    // give "150,00" and then "230,50".
    EdtValor->setText(texto00ACBR(leMoedaACBR(EdtValor) + p.saldo()));
    EdtNumDocumento->setText(p.documento());
    EdtLancamento->setText(p.lancamento());
    p.setselecionadaParaBoleto(true);
    // Removing the row before appending keeps it in the list once, with the latest mark at the
    // end, which is where desmarcaParcela looks.
    m_ordemMarcas.removeAll(linha);
    m_ordemMarcas.append(linha);
}

void TFormBoletoACBR::desmarcaParcela(int linha)
{
    TParcela& p = m_parcelas[linha];
    SGConsulta->item(linha, pcImprimir)->setText(QStringLiteral("N"));
    if (EdtValor->text() != QLatin1String("0,00")) {
        EdtValor->setText(texto00ACBR(leMoedaACBR(EdtValor) - p.saldo()));
        p.setselecionadaParaBoleto(false);
        m_ordemMarcas.removeAll(linha);
    }
    // The slip carries the document and launch of the last row marked of those still marked,
    // never those of a row taken off the slip.
    if (m_ordemMarcas.isEmpty()) {
        EdtNumDocumento->clear();
        EdtLancamento->clear();
    } else {
        // If rows 0, 2 and 1 were marked in that order and row 1 is taken off, the list ends in 2
        // and that row supplies both texts.
        const TParcela& ultima = m_parcelas[m_ordemMarcas.last()];
        EdtNumDocumento->setText(ultima.documento());
        EdtLancamento->setText(ultima.lancamento());
    }
}

void TFormBoletoACBR::atualizaContadores(bool porMarcarTodos)
{
    const int n = TNegParcela::GetTotalParcelasSelecionadas(m_parcelas);
    LblSelecionados->setText((porMarcarTodos ? QStringLiteral("Selecionados -> ") : QStringLiteral("Selecionados--> ")) + QString::number(n));
    // The due date is set again after each change of marks, from the list and today's date. A date
    // typed by hand therefore has to be entered after the last mark.
    EdtDataVencimento->setDate(TNegParcela::GetMaiorDataVencimento(m_parcelas, zv::db::Relogio::agoraEstacao().date()));
}

void TFormBoletoACBR::SGConsultaDblClick(int linha)
{
    // The row indexes m_parcelas directly, so it is checked against that list. A disabled table
    // means a loose slip.
    if (linha < 0 || linha >= m_parcelas.size() || !SGConsulta->isEnabled())
        return;
    if (SGConsulta->item(linha, pcImprimir)->text() == QLatin1String("N"))
        selecionaParcela(linha, true);
    else
        desmarcaParcela(linha);
    // Runs for marking and unmarking alike, after the flags of the instalments have changed, since
    // the count is taken from them.
    atualizaContadores(false);
}

void TFormBoletoACBR::CbxMarcarClick()
{
    for (int i = 0; i < m_parcelas.size(); ++i) {
        // Rows already in the wanted state are skipped; marking one twice would add its balance to
        // the amount twice.
        const bool marcada = SGConsulta->item(i, pcImprimir)->text() == QLatin1String("S");
        if (CbxMarcar->isChecked() && !marcada)
            selecionaParcela(i, false);
        else if (!CbxMarcar->isChecked() && marcada)
            desmarcaParcela(i);
        atualizaContadores(true);
    }
}

// For receivables the amount and the document come from the marked rows, so those fields are
// locked, while a loose slip has them typed in and the table is locked instead. The due date stays
// open in both cases. The pale background marks the locked side.
void TFormBoletoACBR::RGBoletoClick()
{
    const bool receber = RGBoleto->ItemIndex() == 0;
    DTInicial->setEnabled(receber);
    DTFinal->setEnabled(receber);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtDataDocumento, EdtDataProcessamento, EdtNumDocumento, EdtValor, EdtDesconto})
        w->setEnabled(!receber);
    EdtDataVencimento->setEnabled(true);
    SGConsulta->setEnabled(receber);
    const QString fundo = receber ? QStringLiteral("background-color: #ffffe1;") : QString();
    EdtValor->setStyleSheet(fundo);
    EdtDesconto->setStyleSheet(fundo);
    SGConsulta->setStyleSheet(receber ? QString() : QStringLiteral("background-color: #ffffe1;"));
}

// Checks the input, issues the slip and then prints, mails and remits it. Everything up to
// emiteBoleto can fail without leaving a trace; from there on the slip exists, and a failure is
// reported without undoing it.
void TFormBoletoACBR::btnImprimirClick()
{
    btnImprimir->setEnabled(false);
    // The guard enables the button again on every way out, early returns included. While it is
    // disabled, a second click can't start another issue from the same marks.
    const auto reabilita = qScopeGuard([this] { btnImprimir->setEnabled(true); });
    const bool avulso = RGBoleto->ItemIndex() == 1;
    const auto erro = [](const std::exception& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, zv::mensagemDe(e), QStringLiteral("Erro"));
    };
    // Declared outside the try block because the component, which holds the title, is needed again
    // for printing and for the remittance.
    BoletoEmitidoACBR emitido;
    PedidoBoletoACBR p;
    try {
        if (!avulso && (!m_listaCarregada || TNegParcela::GetTotalParcelasSelecionadas(m_parcelas) == 0))
            throw zv::Erro(QStringLiteral("Nenhuma parcela selecionada."));
        if (!m_banco)
            throw zv::Erro(QStringLiteral("Erro ao configurar componente ACBr. \r\n") + QStringLiteral("Selecione um banco!"));
        // A loose slip bypasses the list of instalments, which can't be loaded without a customer,
        // so the customer is checked separately.
        if (avulso && !m_cliente)
            throw zv::Erro(QStringLiteral("Selecione o cliente que receberá o boleto!"));
        // The account is read again by its number, so the slip uses its data as stored now and not
        // as it was when the box was last changed.
        p.banco = TNEGBanco::getBancoDaConta(db(), m_banco->numeroBanco(), m_banco->conta());
        p.cliente = m_cliente;
        p.layout = CbxLayout->currentIndex();
        p.ocorrencia = m_ocorrencia;
        p.avulso = avulso;
        p.dtDocumento = EdtDataDocumento->date();
        p.dtVencimento = EdtDataVencimento->date();
        p.dtProcessamento = EdtDataProcessamento->date();
        p.numeroDocumento = EdtNumDocumento->text().trimmed();
        p.valor = leMoedaACBR(EdtValor);
        p.abatimento = leMoedaACBR(EdtAbatimento);
        p.desconto = leMoedaACBR(EdtDesconto);
        p.lancamento = EdtLancamento->text();
        // The whole list goes along with its marks; emiteBoleto picks out the selected ones and
        // compares them with the database under lock.
        p.parcelas = m_parcelas;
        // The slip is marked remitted only once its remittance file has been written.
        p.gerarRemessa = false;
        emitido = emiteBoleto(db(), p, EstadoLogin().cdUsuario.toInt());
    } catch (const std::exception& e) {
        // Nothing was stored, so the marks and fields are left as they are and the user can try
        // again.
        erro(e);
        return;
    }

    // After the commit: print and PDF, e-mail, remittance. A failure here leaves the slip stored.
    const QString nome = m_cliente ? m_cliente->nome() : QString();
    TResultadoImpressao impressao;
    try {
        // The number used in the file name exists only after the issue, and the path in the result
        // is what the e-mail attaches.
        impressao = TNEGBoleto::ImprimirBoleto(*emitido.componente, CkbSalvarPdf->isChecked(),
                                               TNEGBoleto::NomeArquivoPdf(nome, emitido.nossoNumero));
    } catch (const std::exception& e) {
        erro(e);
        // The slip is already stored. Clearing the form and listing again keeps the same marks
        // from being issued a second time; e-mail and remittance are skipped.
        LimpaDadosBoleto();
        return;
    }
    // Sending needs the tick, an address and ambienteNFe equal to 1; if one of them is missing,
    // the step is passed over without a message.
    if (CkbEnviarEmail->isChecked() && !EdtEmail->text().trimmed().isEmpty() && EstadoLogin().ambienteNFe == 1) {
        // Sent in the background; the outcome, or why nothing was sent (no PDF, no account), is shown.
        auto* aguarda = new TFrmAguardaEnvio(this);
        // The window frees itself on closing, so it must not be used after close().
        aguarda->setAttribute(Qt::WA_DeleteOnClose);
        // Filled in when sending doesn't start, and read right after the call. The callback may
        // run after this method has returned, so it gets its result as an argument and must not
        // capture this variable.
        TResultadoEmail recusa;
        const bool iniciou = TNEGBoleto::enviarBoleto_Email(
            impressao.arquivoPdf, EdtEmail->text().trimmed(), nome, this,
            [aguarda = QPointer<TFrmAguardaEnvio>(aguarda)](const TResultadoEmail& r) {
                // The user may have closed the window before the sending ended; the QPointer is
                // null then.
                if (aguarda)
                    aguarda->close();
                zv::mensagens().mostra(r.enviado ? zv::Mensagens::Tipo::Informacao : zv::Mensagens::Tipo::Aviso, r.mensagem);
            },
            &recusa);
        if (iniciou) {
            aguarda->show();
        } else {
            // The window was never shown, but close() still deletes it through the attribute set
            // above.
            aguarda->close();
            zv::mensagens().avisa(recusa.mensagem);
        }
    }
    if (CkbGerarRemessa->isChecked()) {
        try {
            // Marks the stored slip as remitted together with writing the file. On failure the
            // slip remains issued but unremitted, and the Consulta page can still remit it.
            remeteEmitido(emitido, CkbIncrementarSequencial->isChecked());
        } catch (const std::exception& e) {
            erro(e);
        }
    }
    // Has to come after the remittance: it selects the account again, which may clear the
    // remittance ticks read above.
    LimpaDadosBoleto();
}

// Prepares the form for the next slip but keeps the customer, the period and the filter. Listing
// again drops the marks and shows the slip numbers just written to the instalments.
void TFormBoletoACBR::LimpaDadosBoleto()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    EdtDataDocumento->setDate(hoje);
    EdtDataVencimento->setDate(hoje.addDays(1));
    EdtDataProcessamento->setDate(hoje);
    EdtNumDocumento->clear();
    EdtLancamento->clear();
    // setChecked doesn't emit `clicked`, so CbxMarcarClick doesn't run and no row is unmarked one
    // by one.
    CbxMarcar->setChecked(false);
    ListaParcelasAbertas();
    // Reads the account again, so the Configurações tab shows it as it stands after the issue.
    SelecionaBancoEmissao();
}

// The list of issued slips is refreshed on entering any tab but the settlement one, so slips
// issued on the Sacado page are there when the Consulta page opens.
void TFormBoletoACBR::pcDadosChange()
{
    if (pcDados->currentWidget() == pgBaixa)
        pgBaixa->entra();
    else
        pgConsulta->ListaBoletosEmitidos();
}

#include "moc_FormBoletoACBR.cpp"
