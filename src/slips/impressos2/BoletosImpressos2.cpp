/*
 * Runs the screen that issues bank slips for one customer on one bank account. CbxBancoChange
 * loads the account into m_conta, CarregarDados loads the customer into m_cdCliente, and both
 * reload the instalment grid, whose marks atualizaMarcacao turns into amount, document and due
 * date. In standalone mode (ckAvulso) the grid is off and the user types these values.
 * btnImprimirClick checks the input, copies it with pedido, has EmissaoImpressos2 store the slips,
 * then prints them and writes remittance files. Two menu actions join remittance files and report
 * a slip paid elsewhere. While FormCreate fills the widgets, m_carregando holds back the reloads.
 */
#include "slips/impressos2/BoletosImpressos2.h"

#include "domain/boleto/NEGBanco.h"
#include "domain/pessoas/NEGCliente.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/impressos2/RelRecebimentoBoleto.h"
#include "slips/impressos2/RemessaImpressos2.h"
#include "slips/motor/ContaBanco.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/proprio/ContaBoleto.h"
#include "slips/proprio/GradeParcelasBoleto.h"
#include "slips/proprio/PaginaConsultaBoleto.h"
#include "slips/proprio/SacadoCliente.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zv::boletos;

namespace {

// Makes a named line edit owned by its parent. Read-only is the default because these fields
// mainly show account or customer data; only the document number and the protest days pass false,
// and ckAvulsoClick lifts the lock from edtValor and edtDesconto.
QLineEdit* campoImpressos2(QWidget* pai, const char* nome, bool somenteLeitura = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

QCheckBox* opcaoImpressos2(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Wraps the Qt dialogs in three replaceable functions, which the menu actions call through
// dialogos(). Cancelling a file dialog gives an empty list or an empty string, and the callers
// take either as a silent end of the action.
TFrmBoletosImpressos2::Dialogos dialogosPadraoImpressos2()
{
    TFrmBoletosImpressos2::Dialogos d;
    d.abreArquivos = [](QWidget* pai, const QString& pasta) {
        return QFileDialog::getOpenFileNames(pai, QString(), pasta, QStringLiteral("Arquivo texto (*.txt)"));
    };
    d.salvaArquivo = [](QWidget* pai, const QString& sugestao) {
        return QFileDialog::getSaveFileName(pai, QString(), sugestao, QStringLiteral("Arquivo texto (*.txt)"));
    };
    // The optional keeps two outcomes apart: Cancel gives nullopt, while OK on a blank box gives
    // an empty string. InformarPagamentoaobanco1Click leaves on the first and asks again on the
    // second.
    d.pedeNossoNumero = [](QWidget* pai) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(pai, QStringLiteral("Digite o nosso número do boleto"),
                                                QStringLiteral("Nosso número"), QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return t;
    };
    return d;
}

} // namespace

// Returns a reference to one set shared by all windows of this class and built on the first call.
// Replacing a member changes that dialog for later calls everywhere, until restauraDialogos puts
// the Qt ones back.
TFrmBoletosImpressos2::Dialogos& TFrmBoletosImpressos2::dialogos()
{
    static Dialogos d = dialogosPadraoImpressos2();
    return d;
}

void TFrmBoletosImpressos2::restauraDialogos()
{
    dialogos() = dialogosPadraoImpressos2();
}

// The order matters: liga connects widgets that montaSacado and montaConfiguracoes create, so both
// must run before it. The pages are made without a parent because addTab hands them over to
// pcDados, which then owns them.
TFrmBoletosImpressos2::TFrmBoletosImpressos2(QWidget* parent) : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmBoletosImpressos2"));
    setWindowTitle(QStringLiteral("Boletos Impressos 2"));
    pcDados = new QTabWidget(this);
    pcDados->setObjectName(QStringLiteral("pcDados"));
    tsSacado = new QWidget;
    tsSacado->setObjectName(QStringLiteral("tsSacado"));
    tsConsulta = new TPaginaConsultaBoleto;
    tsConfiguracoes = new QWidget;
    tsConfiguracoes->setObjectName(QStringLiteral("tsConfiguracoes"));
    pcDados->addTab(tsSacado, QStringLiteral("Sacado"));
    pcDados->addTab(tsConsulta, QStringLiteral("Consulta"));
    pcDados->addTab(tsConfiguracoes, QStringLiteral("Configurações"));
    montaSacado();
    montaConfiguracoes();

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir..."));
    btnImprimir->setToolTip(QStringLiteral("Imprimir boletos"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));

    // The pop-up menu of the screen.
    Unirarquivosderemessa1 = new QAction(QStringLiteral("Unir arquivos de remessa (em testes)"), this);
    Unirarquivosderemessa1->setObjectName(QStringLiteral("Unirarquivosderemessa1"));
    InformarPagamentoaobanco1 = new QAction(QStringLiteral("Informar boleto pago fora de instituição bancária"), this);
    InformarPagamentoaobanco1->setObjectName(QStringLiteral("InformarPagamentoaobanco1"));
    // The hint says what the item does: it writes ("Gera") a new remittance file.
    InformarPagamentoaobanco1->setToolTip(QStringLiteral("Gera um novo arquivo de remessa"));
    tsSacado->setContextMenuPolicy(Qt::ActionsContextMenu);
    tsSacado->addAction(Unirarquivosderemessa1);
    tsSacado->addAction(InformarPagamentoaobanco1);

    auto* l = new QVBoxLayout(this);
    l->addWidget(pcDados, 1);
    l->addLayout(LinhaBotoes({btnImprimir, BtnMdSair}));
    liga();
    cria();
}

TFrmBoletosImpressos2::~TFrmBoletosImpressos2() = default;

void TFrmBoletosImpressos2::montaSacado()
{
    QWidget* p = tsSacado;
    auto* gbBanco = new QGroupBox(QStringLiteral("Selecione o Banco"), p);
    gbBanco->setObjectName(QStringLiteral("gbBanco"));
    CbxBanco = new QComboBox(gbBanco);
    CbxBanco->setObjectName(QStringLiteral("CbxBanco"));
    CbxBanco->setMinimumWidth(380);
    edtCdBanco = campoImpressos2(gbBanco, "edtCdBanco");
    edtCdBanco->setMaximumWidth(50);
    auto* lb = new QHBoxLayout(gbBanco);
    lb->addWidget(CbxBanco, 1);
    lb->addWidget(edtCdBanco);

    auto* gbCliente = new QGroupBox(QStringLiteral("Dados do Cliente"), p);
    gbCliente->setObjectName(QStringLiteral("gbCliente"));
    CbnmCliente = new QComboBox(gbCliente);
    CbnmCliente->setObjectName(QStringLiteral("CbnmCliente"));
    CbnmCliente->setMinimumWidth(300);
    edtCdCliente = campoImpressos2(gbCliente, "edtCdCliente");
    edtCdCliente->setMaximumWidth(80);
    edtCGCCPF = campoImpressos2(gbCliente, "edtCGCCPF");
    LblRazao = RotuloCampo(gbCliente, "LblRazao", QString());
    edtEndereco = campoImpressos2(gbCliente, "edtEndereco");
    edtBairro = campoImpressos2(gbCliente, "edtBairro");
    edtCidade = campoImpressos2(gbCliente, "edtCidade");
    edtEstado = campoImpressos2(gbCliente, "edtEstado");
    edtEstado->setMaximumWidth(40);
    edtCEP = campoImpressos2(gbCliente, "edtCEP");
    // The mask supplies the hyphen: 12345678 is shown as 12345-678, and text() returns it with the
    // hyphen, which is the form pedido passes on. Unfilled places show as underscores.
    edtCEP->setInputMask(QStringLiteral("99999-999;_"));
    auto* gc = new QGridLayout(gbCliente);
    gc->addWidget(RotuloCampo(gbCliente, "lblCliente", QStringLiteral("Cliente:"), CbnmCliente), 0, 0);
    gc->addWidget(CbnmCliente, 0, 1, 1, 3);
    gc->addWidget(RotuloCampo(gbCliente, "lblCdCliente", QStringLiteral("Código:"), edtCdCliente), 0, 4);
    gc->addWidget(edtCdCliente, 0, 5);
    gc->addWidget(RotuloCampo(gbCliente, "lblCGCCPF", QStringLiteral("CPF/CNPJ:"), edtCGCCPF), 1, 0);
    gc->addWidget(edtCGCCPF, 1, 1);
    gc->addWidget(LblRazao, 1, 2, 1, 4);
    gc->addWidget(RotuloCampo(gbCliente, "lblEndereco", QStringLiteral("Endereço:"), edtEndereco), 2, 0);
    gc->addWidget(edtEndereco, 2, 1);
    gc->addWidget(RotuloCampo(gbCliente, "lblBairro", QStringLiteral("Bairro:"), edtBairro), 2, 2);
    gc->addWidget(edtBairro, 2, 3, 1, 3);
    gc->addWidget(RotuloCampo(gbCliente, "lblCidade", QStringLiteral("Cidade:"), edtCidade), 3, 0);
    gc->addWidget(edtCidade, 3, 1);
    gc->addWidget(RotuloCampo(gbCliente, "lblEstado", QStringLiteral("UF:"), edtEstado), 3, 2);
    gc->addWidget(edtEstado, 3, 3);
    gc->addWidget(RotuloCampo(gbCliente, "lblCEP", QStringLiteral("CEP:"), edtCEP), 3, 4);
    gc->addWidget(edtCEP, 3, 5);
    gc->setColumnStretch(1, 1);
    gc->setColumnStretch(3, 1);

    DTInicial = CampoDataTela(p, "DTInicial");
    DTFinal = CampoDataTela(p, "DTFinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(p, "lblPeriodo", QStringLiteral("Vencimento de"), DTInicial));
    periodo->addWidget(DTInicial);
    periodo->addWidget(RotuloCampo(p, "lblAte", QStringLiteral("até"), DTFinal));
    periodo->addWidget(DTFinal);
    periodo->addStretch();
    grade = new TGradeParcelasBoleto(p);
    // This screen issues slips for card-agreement sales as well.
    grade->listaConvenios(true);
    grade->setToolTip(QStringLiteral("Boletos existentes"));
    grade->CbxMarcar->hide();

    auto* gbBoleto = new QGroupBox(p);
    gbBoleto->setObjectName(QStringLiteral("gbBoleto"));
    DtDocumento = CampoDataTela(gbBoleto, "DtDocumento");
    DtVencimento = CampoDataTela(gbBoleto, "DtVencimento");
    DtProcessamento = CampoDataTela(gbBoleto, "DtProcessamento");
    edtNumDoc = campoImpressos2(gbBoleto, "edtNumDoc", false);
    limitaAColuna(edtNumDoc, QStringLiteral("Boleto"), QStringLiteral("NumDocumento"));
    // Read-only until ckAvulso is ticked: in grid mode the amount is the total of the marked
    // instalments, written by atualizaMarcacao, and a typed one would not match them.
    edtValor = campoImpressos2(gbBoleto, "edtValor");
    edtValor->setAlignment(Qt::AlignRight);
    // Up to "99.999.999,99": the most a slip's bar code carries.
    ligaNumeroAColuna(edtValor, TipoNumero::Valor, QStringLiteral("Boleto"), QStringLiteral("Valor"), -1, 13);
    edtDesconto = campoImpressos2(gbBoleto, "edtDesconto");
    edtDesconto->setAlignment(Qt::AlignRight);
    ligaNumeroAColuna(edtDesconto, TipoNumero::Valor, QStringLiteral("Boleto"), QStringLiteral("vlDesconto"), -1, 13);
    Lblqtdnrdoc = RotuloCampo(gbBoleto, "Lblqtdnrdoc", QStringLiteral("0"));
    auto* gb = new QGridLayout(gbBoleto);
    gb->addWidget(RotuloCampo(gbBoleto, "lblDtDocumento", QStringLiteral("Data Documento"), DtDocumento), 0, 0);
    gb->addWidget(DtDocumento, 1, 0);
    gb->addWidget(RotuloCampo(gbBoleto, "lblDtVencimento", QStringLiteral("Data Vencimento"), DtVencimento), 0, 1);
    gb->addWidget(DtVencimento, 1, 1);
    gb->addWidget(RotuloCampo(gbBoleto, "lblDtProcessamento", QStringLiteral("Data Processamento"), DtProcessamento), 0, 2);
    gb->addWidget(DtProcessamento, 1, 2);
    gb->addWidget(RotuloCampo(gbBoleto, "lblNumDoc", QStringLiteral("Nº Documento"), edtNumDoc), 0, 3);
    gb->addWidget(edtNumDoc, 1, 3);
    gb->addWidget(RotuloCampo(gbBoleto, "lblValor", QStringLiteral("Valor"), edtValor), 0, 4);
    gb->addWidget(edtValor, 1, 4);
    gb->addWidget(RotuloCampo(gbBoleto, "lblDesconto", QStringLiteral("Desconto"), edtDesconto), 0, 5);
    gb->addWidget(edtDesconto, 1, 5);
    gb->addWidget(RotuloCampo(gbBoleto, "lblQtd", QStringLiteral("Qtd. Documentos"), Lblqtdnrdoc), 0, 6);
    gb->addWidget(Lblqtdnrdoc, 1, 6);

    ckAvulso = opcaoImpressos2(p, "ckAvulso", QStringLiteral("Boleto Avulso"));
    ckAvulso->setToolTip(QStringLiteral("Marque para gerar um boleto avulso"));
    CbxBoletoIndividual =
        opcaoImpressos2(p, "CbxBoletoIndividual", QStringLiteral("Gerar um boleto para cada parcela selecionada acima"));
    // Nothing is marked yet. atualizaMarcacao shows the box once two instalments are marked, since
    // with one there is nothing to split.
    CbxBoletoIndividual->hide();
    CbxAlterarVencimento = opcaoImpressos2(p, "CbxAlterarVencimento",
                                           QStringLiteral("Alterar datas do documento, vencimento e processamento do boleto"));
    CbxAlterarVencimento->setToolTip(QStringLiteral("Por padrão, a data de vencimento é a da parcela"));
    CbxImprimirDiretamente = opcaoImpressos2(p, "CbxImprimirDiretamente", QStringLiteral("Imprimir em PDF"));
    CbxRetirarJurosMulta = opcaoImpressos2(p, "CbxRetirarJurosMulta", QStringLiteral("Retirar Juros e Multa"));
    CbxGeraArquivoRemessa = opcaoImpressos2(p, "CbxGeraArquivoRemessa", QStringLiteral("Gerar arquivo de Remessa"));
    CbxProtesto = opcaoImpressos2(p, "CbxProtesto", QStringLiteral("Informar Protesto ao banco após"));
    EdtDiasProtesto = campoImpressos2(p, "EdtDiasProtesto", false);
    EdtDiasProtesto->setMaximumWidth(50);
    AplicaFiltro(EdtDiasProtesto, Filtro::SoDigito);
    auto* gbLayout = new QGroupBox(QStringLiteral("Layout do Boleto"), p);
    gbLayout->setObjectName(QStringLiteral("gbLayout"));
    CbxLayout = new QComboBox(gbLayout);
    CbxLayout->setObjectName(QStringLiteral("CbxLayout"));
    // FormCreate, FormClose and btnImprimirClick keep the position in this list, so a new order
    // changes which layout a stored index selects. Index 0 is special: pedido sends no layout name
    // for it.
    CbxLayout->addItems(TContaCorrenteCobreBemX::LayoutsBoleto());
    (new QVBoxLayout(gbLayout))->addWidget(CbxLayout);

    auto* opcoes = new QGridLayout;
    opcoes->addWidget(ckAvulso, 0, 0);
    opcoes->addWidget(CbxBoletoIndividual, 1, 0);
    opcoes->addWidget(CbxAlterarVencimento, 2, 0);
    opcoes->addWidget(CbxImprimirDiretamente, 3, 0);
    opcoes->addWidget(CbxRetirarJurosMulta, 0, 1);
    opcoes->addWidget(CbxGeraArquivoRemessa, 1, 1);
    auto* protesto = new QHBoxLayout;
    protesto->addWidget(CbxProtesto);
    protesto->addWidget(EdtDiasProtesto);
    protesto->addWidget(new QLabel(QStringLiteral("dias"), p));
    protesto->addStretch();
    opcoes->addLayout(protesto, 2, 1);
    opcoes->addWidget(gbLayout, 0, 2, 4, 1);

    auto* l = new QVBoxLayout(p);
    l->addWidget(gbBanco);
    l->addWidget(gbCliente);
    l->addLayout(periodo);
    l->addWidget(grade, 1);
    l->addWidget(gbBoleto);
    l->addLayout(opcoes);
}

// Builds the read-only page that CbxBancoChange fills with the account's settings. The fields are
// more than display: EdtLayRemessa decides whether a remittance file may be written, and
// edtAgencia and edtContaCorrente feed the calculation of the check digit.
void TFrmBoletosImpressos2::montaConfiguracoes()
{
    QWidget* p = tsConfiguracoes;
    edtNmBanco = campoImpressos2(p, "edtNmBanco");
    edtLocalPg = campoImpressos2(p, "edtLocalPg");
    edtAceite = campoImpressos2(p, "edtAceite");
    edtCarteira = campoImpressos2(p, "edtCarteira");
    edtCliente = campoImpressos2(p, "edtCliente");
    MMInstrucoes = new QPlainTextEdit(p);
    MMInstrucoes->setObjectName(QStringLiteral("MMInstrucoes"));
    MMInstrucoes->setReadOnly(true);
    MMInstrucoes->setMaximumHeight(70);
    edtContaCorrente = campoImpressos2(p, "edtContaCorrente");
    edtAgenciaCedente = campoImpressos2(p, "edtAgenciaCedente");
    edtCodigoBanco = campoImpressos2(p, "edtCodigoBanco");
    edtRemessa = campoImpressos2(p, "edtRemessa");
    edtEspecie = campoImpressos2(p, "edtEspecie");
    edtAgencia = campoImpressos2(p, "edtAgencia");
    edtMoeda = campoImpressos2(p, "edtMoeda");
    EdtTpBoleto = campoImpressos2(p, "EdtTpBoleto");
    EdtLayRemessa = campoImpressos2(p, "EdtLayRemessa");
    EdtJuros = campoImpressos2(p, "EdtJuros");
    EdtMulta = campoImpressos2(p, "EdtMulta");
    edtNossoNum = campoImpressos2(p, "edtNossoNum");
    edtDgtNossoNum = campoImpressos2(p, "edtDgtNossoNum");
    const QList<std::pair<QString, QWidget*>> campos{
        {QStringLiteral("Nome do banco"), edtNmBanco},     {QStringLiteral("Local de Pagamento"), edtLocalPg},
        {QStringLiteral("Aceite"), edtAceite},             {QStringLiteral("Carteira"), edtCarteira},
        {QStringLiteral("Cliente"), edtCliente},           {QStringLiteral("Conta Corrente"), edtContaCorrente},
        {QStringLiteral("Agência/Cedente"), edtAgenciaCedente}, {QStringLiteral("Código no banco"), edtCodigoBanco},
        {QStringLiteral("Remessa"), edtRemessa},           {QStringLiteral("Espécie"), edtEspecie},
        {QStringLiteral("Agência"), edtAgencia},           {QStringLiteral("Moeda"), edtMoeda},
        {QStringLiteral("Tipo Boleto"), EdtTpBoleto},      {QStringLiteral("Layout Remessa"), EdtLayRemessa},
        {QStringLiteral("Juros (% ao dia)"), EdtJuros},    {QStringLiteral("Multa (%)"), EdtMulta},
        {QStringLiteral("Último nosso número"), edtNossoNum},     {QStringLiteral("Dígito"), edtDgtNossoNum}};
    auto* g = new QGridLayout;
    // Two fields to a row, each with a label and an edit, make four columns. Field 5 goes to row 5
    // / 2 = 2, with its label in column 1 * 2 = 2 and its edit in column 3.
    for (int i = 0; i < campos.size(); ++i) {
        auto* r = new QLabel(campos[i].first, p);
        r->setBuddy(campos[i].second);
        g->addWidget(r, i / 2, (i % 2) * 2);
        g->addWidget(campos[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // First free row, rounded up so that an odd count does not put the instructions over the last
    // field: 18 fields fill rows 0 to 8 and give 9, and 17 would give 9 too.
    const int fim = int(campos.size() + 1) / 2;
    g->addWidget(new QLabel(QStringLiteral("Instruções:"), p), fim, 0);
    g->addWidget(MMInstrucoes, fim, 1, 1, 3);
    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch();
}

void TFrmBoletosImpressos2::liga()
{
    connect(CbxBanco, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
                if (!m_carregando)
                    CbxBancoChange();
            }));
    // The activated signal comes only from a choice by the user, unlike currentIndexChanged.
    // CarregarDados sets the index of this same box, so the other signal would make it run again
    // from inside itself.
    connect(CbnmCliente, &QComboBox::activated, this,
            zv::guardado(this, [this] { CarregarDados(CbnmCliente->currentData().toInt()); }));
    // Shared by both period dates. It does nothing while FormCreate sets them, nor in standalone
    // mode, where the grid has to stay empty.
    auto remonta = zv::guardado(this, [this] {
        if (!m_carregando && !ckAvulso->isChecked())
            MontaGrid();
    });
    connect(DTInicial, &QDateEdit::dateChanged, this, remonta);
    connect(DTFinal, &QDateEdit::dateChanged, this, remonta);
    connect(grade, &TGradeParcelasBoleto::marcacaoMudou, this, zv::guardado(this, [this] { atualizaMarcacao(); }));
    connect(ckAvulso, &QCheckBox::toggled, this, zv::guardado(this, [this] { ckAvulsoClick(); }));
    connect(CbxAlterarVencimento, &QCheckBox::toggled, this, zv::guardado(this, [this] { CbxAlterarVencimentoClick(); }));
    connect(CbxBoletoIndividual, &QCheckBox::toggled, this, zv::guardado(this, [this] { CbxBoletoIndividualClick(); }));
    // On leaving an amount field its text is read and written back, so the user sees the amount as
    // the program understood it. The pointer e is captured by value because the loop variable is
    // gone when the handler runs.
    for (QLineEdit* e : {edtValor, edtDesconto})
        zv::aoSairDoCampo(e, [this, e] { zv::protege(this, [e] { mostraValor(e, valorDoCampo(e)); }); });
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, zv::guardado(this, [this] { fecha(); }));
    connect(Unirarquivosderemessa1, &QAction::triggered, this, zv::guardado(this, [this] { Unirarquivosderemessa1Click(); }));
    connect(InformarPagamentoaobanco1, &QAction::triggered, this,
            zv::guardado(this, [this] { InformarPagamentoaobanco1Click(); }));
    connect(pcDados, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                if (pcDados->currentWidget() == tsConsulta)
                    tsConsulta->entra();
            }));
}

// Fills the lists and sets the starting state under m_carregando. The first item added to an empty
// combo box already changes its index, and setting a date can fire dateChanged; without the flag
// the account and the grid would be loaded several times from half-filled widgets. With the flag
// down, one explicit CbxBancoChange does the loading.
void TFrmBoletosImpressos2::FormCreate()
{
    m_carregando = true;
    for (const auto& item : contasBoleto(db())) {
        CbxBanco->addItem(item.texto);
        // Each entry carries the bank code under UserRole and the account under UserRole + 1.
        // CbxBancoChange needs both, since one bank can have several accounts.
        CbxBanco->setItemData(CbxBanco->count() - 1, item.cdBanco, Qt::UserRole);
        CbxBanco->setItemData(CbxBanco->count() - 1, item.contaCorrente, Qt::UserRole + 1);
    }
    for (const auto& [codigo, nome] : clientesImpressos2(db()))
        CbnmCliente->addItem(nome, codigo);
    // Filling the box has selected its first customer. Index -1 undoes this, so that no customer
    // looks chosen before CarregarDados has loaded one.
    CbnmCliente->setCurrentIndex(-1);
    const QDate hoje = QDate::currentDate();
    for (QDateEdit* d : {DTInicial, DTFinal, DtDocumento, DtVencimento, DtProcessamento})
        d->setDate(hoje);
    for (QWidget* w : {static_cast<QWidget*>(DtDocumento), static_cast<QWidget*>(DtVencimento),
                       static_cast<QWidget*>(DtProcessamento), static_cast<QWidget*>(edtNumDoc)})
        w->setEnabled(false);
    edtValor->setText(QStringLiteral("0,00"));
    edtDesconto->setText(QStringLiteral("0,00"));
    // The workstation's last account and layout; a missing or unreadable entry gives the second
    // account (the first when there is only one) and the first layout.
    bool ok = false;
    int indice = LeIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), QStringLiteral("1")).toInt(&ok);
    if (!ok)
        indice = 1;
    // With three accounts, a stored 2 selects the third, while 5 or -1 selects the first. With no
    // accounts the index is -1 and CbxBancoChange leaves m_conta empty.
    CbxBanco->setCurrentIndex(indice >= 0 && indice < CbxBanco->count() ? indice : (CbxBanco->count() ? 0 : -1));
    const int layout = LeIniQuillon(QStringLiteral("LAYOUTBOLETOPADRAO"), QStringLiteral("INDICE"), QStringLiteral("0")).toInt();
    CbxLayout->setCurrentIndex(layout >= 0 && layout < CbxLayout->count() ? layout : 0);
    // Interest and fine may be left out only where the installation allows it.
    CbxRetirarJurosMulta->setVisible(LeIniQuillon(QStringLiteral("BOLETOSIMPRESSOS2"), QStringLiteral("RETIRAR_JUROS_MULTA"),
                                                  QStringLiteral("N"))
                                         .compare(QLatin1String("S"), Qt::CaseInsensitive)
                                     == 0);
    m_carregando = false;
    pcDados->setCurrentWidget(tsSacado);
    CbxBancoChange();
}

void TFrmBoletosImpressos2::FormClose()
{
    try {
        GravaIniQuillon(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), QString::number(CbxBanco->currentIndex()));
        GravaIniQuillon(QStringLiteral("LAYOUTBOLETOPADRAO"), QStringLiteral("INDICE"), QString::number(CbxLayout->currentIndex()));
    } catch (const std::exception&) {
        // The workstation's choices are a convenience: failing to keep them is not worth a message.
    }
}

// Loads the account chosen in CbxBanco into m_conta and the settings page, then reloads the grid
// unless the slip is standalone. btnImprimirClick also calls it after an issue, whether it worked
// or failed, to read the account again from the database. An account that is not found leaves
// m_conta empty and the fields blank, and printing is then refused.
void TFrmBoletosImpressos2::CbxBancoChange()
{
    // Emptied before anything is read: if the lookup throws, the screen is left without an account
    // instead of keeping the previous one's data under the new name.
    m_conta.reset();
    for (QLineEdit* e : {edtCdBanco, edtNmBanco, edtLocalPg, edtAceite, edtCarteira, edtCliente, edtContaCorrente,
                         edtAgenciaCedente, edtCodigoBanco, edtRemessa, edtEspecie, edtAgencia, edtMoeda, EdtTpBoleto,
                         EdtLayRemessa, EdtJuros, EdtMulta, edtNossoNum, edtDgtNossoNum})
        e->clear();
    MMInstrucoes->clear();
    const int i = CbxBanco->currentIndex();
    if (i >= 0) {
        // Pads the bank code to three digits, as the comparisons further down expect: 47 becomes
        // 047.
        const QString numero = QStringLiteral("%1").arg(CbxBanco->itemData(i, Qt::UserRole).toInt(), 3, 10, QLatin1Char('0'));
        // The account chosen, by bank and account: two accounts of one bank never share a counter.
        const TBanco b = TNEGBanco::getBanco(db(), numero, CbxBanco->itemData(i, Qt::UserRole + 1).toString());
        if (!b.numeroBanco().isEmpty()) {
            m_conta = b;
            edtCdBanco->setText(b.numeroBanco());
            edtNmBanco->setText(b.nomeBanco());
            edtLocalPg->setText(b.localPgto());
            edtAceite->setText(b.aceite());
            edtCarteira->setText(b.carteira());
            edtCliente->setText(b.nomeCedente());
            MMInstrucoes->setPlainText(b.instrucoes());
            edtContaCorrente->setText(CbxBanco->itemData(i, Qt::UserRole + 1).toString());
            edtAgenciaCedente->setText(b.agencia_codigoCedente());
            edtCodigoBanco->setText(b.cadastroBanco());
            edtRemessa->setText(QStringLiteral("%1").arg(b.sequencialRemessa().toInt(), 7, 10, QLatin1Char('0')));
            edtEspecie->setText(b.especie());
            edtAgencia->setText(contaBruta(b).agencia);
            edtMoeda->setText(b.moeda());
            EdtTpBoleto->setText(b.tipoBoleto());
            EdtLayRemessa->setText(b.layoutRemessa());
            EdtJuros->setText(b.jurosDia().formata(2));
            EdtMulta->setText(b.multaAtraso().formata(2));
            // An account without a number to go on from: the number and its digit stay empty.
            if (TNEGBanco::SemNossoNumero(db(), numero, edtContaCorrente->text())) {
                zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nosso número inválido! Verifique no cadastro de bancos."),
                                       QStringLiteral("Atenção"));
                // The return below skips the MontaGrid at the end of the method, so the grid has
                // to be reloaded here.
                if (!ckAvulso->isChecked())
                    MontaGrid();
                return;
            }
            // The last number issued on the account; each slip takes the next from the counter.
            edtNossoNum->setText(b.nossoNumero());
            // The number's check digit as the bank computes it (047, 237 and 341; none for the others here).
            const QString banco = b.numeroBanco();
            edtDgtNossoNum->clear();
            if (banco == QLatin1String("047") || banco == QLatin1String("237") || banco == QLatin1String("341")) {
                const QString conta = edtContaCorrente->text();
                // Branch and account come from the fields filled above, so those must be set
                // first. For 341 only the first five characters of the account go in: 123456 is
                // cut to 12345. On failure the digit stays blank from the clear above, and the
                // account can still be used.
                try {
                    edtDgtNossoNum->setText(zv::boletos::DigitoNossoNumero(
                        banco, b.tipoBoleto(), edtAgencia->text(), banco == QLatin1String("341") ? conta.left(5) : conta,
                        b.carteira(), b.nossoNumero()));
                } catch (const std::exception&) {
                    // An account whose settings cannot form the digit shows none.
                }
            }
        }
    }
    if (!ckAvulso->isChecked())
        MontaGrid();
}

// Puts the screen back to no customer; m_cdCliente 0 is what the checks before printing look for.
// atualizaMarcacao then works out count and amount from the emptied grid, but in standalone mode
// it returns at once, so amounts typed there survive a change of customer.
void TFrmBoletosImpressos2::limpaCliente()
{
    m_cdCliente = 0;
    for (QLineEdit* e : {edtCdCliente, edtCGCCPF, edtEndereco, edtBairro, edtCidade, edtEstado, edtCEP})
        e->clear();
    LblRazao->clear();
    grade->limpa();
    atualizaMarcacao();
}

// Loads a customer into the fields and reloads the grid. The lookup comes before limpaCliente, so
// if it throws, the earlier customer stays complete on the screen. A code of 0 or less, as an
// entry without data gives, is not looked up: the fields are only cleared, and printing is refused
// until a customer is loaded.
void TFrmBoletosImpressos2::CarregarDados(int cdPessoa)
{
    const auto cliente = cdPessoa > 0 ? TNEGCliente::getCliente(cdPessoa, false) : std::nullopt;
    limpaCliente();
    if (!cliente)
        return;
    m_cdCliente = cliente->codigo();
    edtCdCliente->setText(QString::number(m_cdCliente));
    const int i = CbnmCliente->findData(m_cdCliente);
    if (i >= 0)
        CbnmCliente->setCurrentIndex(i);
    const auto sacado = zv::boletos::sacadoDoCliente(*cliente);
    LblRazao->setText(sacado.razaoSocial);
    // The mask depends on the customer's document and must be set before the text, since setText
    // fits the characters into the mask in force. In the other order the new number would pass
    // through the previous customer's mask.
    edtCGCCPF->setInputMask(sacado.mascaraDocumento);
    edtCGCCPF->setText(sacado.documento);
    edtEndereco->setText(sacado.endereco(QStringLiteral(",")));
    edtBairro->setText(sacado.bairro);
    edtCidade->setText(sacado.cidade);
    edtEstado->setText(sacado.uf);
    edtCEP->setText(sacado.cep);
    if (!ckAvulso->isChecked())
        MontaGrid();
}

// Reloads the grid for the current customer and period, then brings the slip's fields in line with
// what is marked afterwards. Every caller first makes sure that ckAvulso is off.
void TFrmBoletosImpressos2::MontaGrid()
{
    grade->MontaGrid(m_cdCliente, DTInicial->date(), DTFinal->date());
    atualizaMarcacao();
}

// Turns the marks in the grid into the slip's data, on every change of marks and after each
// reload. In standalone mode it returns at once, or it would overwrite what the user typed. Rows
// marked in the order 0, 2, 1 give the document of row 1 but the due date of row 2.
void TFrmBoletosImpressos2::atualizaMarcacao()
{
    if (ckAvulso->isChecked())
        return;
    const auto& s = grade->selecao();
    Lblqtdnrdoc->setText(QString::number(s.quantidade()));
    mostraValor(edtValor, s.valor());
    const QList<ParcelaBoleto> marcadas = s.marcadas();
    // The document of the row marked last (of those still marked: never one taken off the slip);
    // the due date of the last marked row in grid order, the latest.
    if (s.ultimaMarcada() >= 0)
        edtNumDoc->setText(s.parcelas().at(s.ultimaMarcada()).documento);
    else
        edtNumDoc->clear();
    // With nothing marked the due date stays as it was. It is also left alone while
    // CbxAlterarVencimento is ticked, so that marking another row does not undo the user's own
    // date.
    if (!marcadas.isEmpty()) {
        if (!CbxAlterarVencimento->isChecked())
            DtVencimento->setDate(marcadas.last().vencimento);
    }
    // One slip for each instalment makes sense from two marks up. Going back to one hides the box
    // and also unticks it, because pedido would still read a hidden tick; the untick runs
    // CbxBoletoIndividualClick, which unlocks the PDF option.
    CbxBoletoIndividual->setVisible(marcadas.size() >= 2);
    if (marcadas.size() < 2)
        CbxBoletoIndividual->setChecked(false);
}

// Switches between a slip made from marked instalments and a standalone one with typed values.
// Both amounts go back to 0,00 in either direction, so that a typed amount cannot pass for a total
// of instalments, or the reverse.
void TFrmBoletosImpressos2::ckAvulsoClick()
{
    const bool avulso = ckAvulso->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(DtDocumento), static_cast<QWidget*>(DtVencimento),
                       static_cast<QWidget*>(DtProcessamento), static_cast<QWidget*>(edtNumDoc)})
        w->setEnabled(avulso);
    edtValor->setReadOnly(!avulso);
    edtDesconto->setReadOnly(!avulso);
    edtValor->setText(QStringLiteral("0,00"));
    edtDesconto->setText(QStringLiteral("0,00"));
    Lblqtdnrdoc->setText(QStringLiteral("0"));
    grade->setEnabled(!avulso);
    DTInicial->setEnabled(!avulso);
    DTFinal->setEnabled(!avulso);
    CbxAlterarVencimento->setEnabled(!avulso);
    if (avulso) {
        // ckAvulso is already ticked here, and two handlers rely on it: atualizaMarcacao ignores
        // the emptied grid, and CbxAlterarVencimentoClick, run if the next line removes a tick,
        // keeps the three dates open instead of locking them.
        grade->limpa();
        CbxAlterarVencimento->setChecked(false);
        CbxBoletoIndividual->setChecked(false);
        CbxBoletoIndividual->hide();
        edtValor->setFocus();
    } else {
        // The two boxes need no reset on the way back: both were unticked on entering standalone
        // mode, and since then one was disabled and the other hidden.
        MontaGrid();
    }
}

void TFrmBoletosImpressos2::CbxAlterarVencimentoClick()
{
    const bool alterar = CbxAlterarVencimento->isChecked() || ckAvulso->isChecked();
    for (QDateEdit* d : {DtDocumento, DtVencimento, DtProcessamento})
        d->setEnabled(alterar);
    if (CbxAlterarVencimento->isChecked())
        DtDocumento->setFocus();
}

// Separate slips and the PDF option exclude each other: ticking this box unticks and locks the
// other. Unticking it only unlocks, so the earlier PDF choice does not come back.
void TFrmBoletosImpressos2::CbxBoletoIndividualClick()
{
    if (CbxBoletoIndividual->isChecked())
        CbxImprimirDiretamente->setChecked(false);
    CbxImprimirDiretamente->setEnabled(!CbxBoletoIndividual->isChecked());
}

// Copies the state of the screen into one request, so that the issue works on fixed values and not
// on live widgets. It checks nothing: its callers first make sure that there is an account and a
// customer. The amount is read from its field in both modes; in grid mode that is the total of the
// marked instalments.
PedidoImpressos2 TFrmBoletosImpressos2::pedido() const
{
    PedidoImpressos2 p;
    if (m_conta)
        p.conta = *m_conta;
    p.sacado = {m_cdCliente,     CbnmCliente->currentText(), edtCGCCPF->text(), edtEndereco->text(),
                edtBairro->text(), edtCidade->text(),         edtEstado->text(), edtCEP->text()};
    p.avulso = ckAvulso->isChecked();
    if (!p.avulso)
        p.parcelas = grade->selecao().marcadas();
    p.individual = CbxBoletoIndividual->isChecked();
    p.alterarDatas = CbxAlterarVencimento->isChecked();
    p.valorAvulso = valorDoCampo(edtValor);
    p.desconto = valorDoCampo(edtDesconto);
    p.numDocumento = edtNumDoc->text().trimmed();
    p.dtDocumento = DtDocumento->date();
    p.dtVencimento = DtVencimento->date();
    p.dtProcessamento = DtProcessamento->date();
    p.retirarJurosMulta = CbxRetirarJurosMulta->isVisible() && CbxRetirarJurosMulta->isChecked();
    // 0 stands for no protest, so days left in the field without the tick are ignored.
    p.diasProtesto = CbxProtesto->isChecked() ? EdtDiasProtesto->text().toInt() : 0;
    p.layout = CbxLayout->currentIndex() >= 1 ? CbxLayout->currentText() : QString();
    // The folder doubles as the switch for remittance files: btnImprimirClick writes them only
    // when it is filled in.
    if (CbxGeraArquivoRemessa->isChecked())
        p.pastaRemessa = pastaRemessaImpressos2();
    return p;
}

// Asks first, then opens the folder through the hook in TNEGBoleto::ganchos(). The hook can be
// unset, and then a yes opens nothing.
void TFrmBoletosImpressos2::perguntaPasta(const QString& pergunta, const QString& titulo)
{
    if (zv::mensagens().pergunta(pergunta, titulo) && TNEGBoleto::ganchos().abrePasta)
        TNEGBoleto::ganchos().abrePasta(pastaRemessaImpressos2());
}

// Works in three stages: check the input, store the slips, then print and write files. The checks
// come first because nothing should be stored from incomplete input, and the first one that fails
// ends the method. An error thrown while storing ends it with nothing printed. From then on the
// slips exist, so errors are collected and shown together near the end instead of stopping the
// rest.
void TFrmBoletosImpressos2::btnImprimirClick()
{
    GravaIniQuillon(QStringLiteral("LAYOUTBOLETOPADRAO"), QStringLiteral("INDICE"), QString::number(CbxLayout->currentIndex()));
    // The lambda returns nothing, so "return aviso(...)" both shows the warning and leaves this
    // void method. A null foco leaves the focus where it is.
    auto aviso = [](const QString& texto, QWidget* foco) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção"));
        if (foco)
            foco->setFocus();
    };
    if (!m_conta)
        return aviso(QStringLiteral("Selecione o banco!"), CbxBanco);
    if (m_cdCliente <= 0)
        return aviso(QStringLiteral("Selecione o cliente!"), CbnmCliente);
    // The amount checks apply to standalone slips only, as in grid mode the user cannot type in
    // these fields. This one comes first because the comparisons below need fields that hold a
    // valid amount.
    if (ckAvulso->isChecked() && !(ConfereValorCampo(edtValor) && ConfereValorCampo(edtDesconto)))
        return;
    if (ckAvulso->isChecked() && valorDoCampo(edtValor) <= zv::Currency())
        return aviso(QStringLiteral("Digite um valor maior que zero!"), edtValor);
    // An equal discount is refused too, as it would leave nothing to pay: on 100,00 a discount of
    // 99,99 passes and 100,00 does not.
    if (ckAvulso->isChecked() && valorDoCampo(edtDesconto) >= valorDoCampo(edtValor))
        return aviso(QStringLiteral("O valor do desconto não pode ser maior que o valor do boleto!"), edtDesconto);
    // Tested before storing; otherwise the slips would already exist when the missing layout came
    // to light.
    if (CbxGeraArquivoRemessa->isChecked() && EdtLayRemessa->text().trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                               QStringLiteral("Informe o layout do arquivo de remessa no cadastro de bancos!"),
                               QStringLiteral("Erro"));
        return;
    }
    // An empty field converts to 0, so ticking the box without giving days is refused here.
    if (CbxProtesto->isChecked() && EdtDiasProtesto->text().toInt() <= 0)
        return aviso(QStringLiteral("Informe a quantidade de dias para o protesto desse boleto!"), EdtDiasProtesto);
    if (!ckAvulso->isChecked() && grade->selecao().quantidade() == 0)
        return aviso(QStringLiteral("Escolha o(s) Documento(s) para gerar o Boleto!"), nullptr);

    // Taken once, before the issue: the stages below read p.individual and p.pastaRemessa from
    // this copy, so they follow the same choices the slips were stored with.
    const PedidoImpressos2 p = pedido();
    ResultadoImpressos2 r;
    try {
        r = EmissaoImpressos2(db(), EstadoLogin().cdUsuario.toInt()).emite(p);
    } catch (const zv::Erro& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, e.mensagem(), QStringLiteral("Erro"));
        // Account and grid are read again, so that a new attempt starts from what the database
        // holds now.
        CbxBancoChange();
        return;
    }
    // Stored: now the prints and the remittance files, each slip on its own.
    QStringList falhas = r.falhas;
    QStringList pdfs;
    int remessas = 0;
    for (const BoletoImpressos2& b : r.boletos) {
        // Each slip has its own try: a failure is noted with the slip's number and the loop goes
        // on. Printing comes before the remittance file, so a slip that fails to print gets no
        // file and is not counted in remessas.
        try {
            // "Imprimir em PDF": the engine writes the PDF itself, in the slips' PDF folder.
            if (CbxImprimirDiretamente->isChecked() && !p.individual)
                pdfs << QDir::toNativeSeparators(b.componente->ImprimeBoletosSemPreview());
            else
                b.componente->ImprimeBoletos();
            if (!p.pastaRemessa.isEmpty()) {
                b.componente->GravaArquivoRemessa();
                ++remessas;
            }
        } catch (const zv::Erro& e) {
            falhas << QStringLiteral("%1: %2").arg(b.nossoNumero, e.mensagem());
        }
    }
    if (!pdfs.isEmpty())
        zv::mensagens().informa(QStringLiteral("Boleto salvo em PDF: ") + pdfs.join(QStringLiteral(", ")));
    // The customer signs for the slips stored by this action.
    QStringList numeros;
    // Slips whose print failed are included as well, because the receipt covers everything that
    // was stored.
    for (const BoletoImpressos2& b : r.boletos)
        numeros << b.nossoNumero;
    if (!numeros.isEmpty()) {
        TFormRelRecebimentoBoleto rel(CbnmCliente->currentText(), this);
        rel.QRMdRel.defineDados(dadosRecebimentoBoleto(db(), numeros));
        rel.Preview();
    }
    if (!falhas.isEmpty())
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                               QStringLiteral("Erro ao gerar boleto. Motivo: ") + falhas.join(QLatin1Char('\n')),
                               QStringLiteral("Erro"));
    // Asked once, however many files were written, and not at all when there were none.
    if (remessas > 0)
        perguntaPasta(QStringLiteral("Deseja abrir a pasta repositório do arquivo de remessa?"), QStringLiteral("Confirmação"));
    // Puts back the layout saved at the start, with the same range check as in FormCreate.
    // CbxBancoChange then reads the account again, since the last number and the remittance
    // counter on the screen date from before this issue.
    const int layout = LeIniQuillon(QStringLiteral("LAYOUTBOLETOPADRAO"), QStringLiteral("INDICE"), QStringLiteral("0")).toInt();
    CbxLayout->setCurrentIndex(layout >= 0 && layout < CbxLayout->count() ? layout : 0);
    CbxBancoChange();
}

// Joins several remittance files into one. The sources are read into memory and joined before the
// target is chosen, so the target may even be one of them. Cancelling either dialog ends the
// action before gravaUniao is reached.
void TFrmBoletosImpressos2::Unirarquivosderemessa1Click()
{
    const QString pasta = pastaRemessaImpressos2();
    zv::privado::criaPasta(pasta);
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Selecione os arquivos que deseja unir."),
                           QStringLiteral("Atenção"));
    const QStringList arquivos = dialogos().abreArquivos(this, pasta);
    if (arquivos.isEmpty())
        return;
    QList<QByteArray> conteudos;
    for (const QString& a : arquivos) {
        QFile f(a);
        // One unreadable file stops the whole join, as leaving it out would give a result that
        // silently lacks its slips.
        if (!f.open(QIODevice::ReadOnly))
            throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(a)));
        conteudos << f.readAll();
    }
    // The two lists run in parallel: content i belongs to file i, so the loop above must not skip
    // a file.
    const QStringList linhas = uneRemessas(conteudos, arquivos);
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                           QStringLiteral("Novo arquivo gerado com sucesso. Selecione o local de destino!"),
                           QStringLiteral("Atenção"));
    const QString destino = dialogos().salvaArquivo(this, QDir(pasta).filePath(nomeArquivoUniao(QDate::currentDate())));
    if (destino.isEmpty())
        return;
    gravaUniao(linhas, destino);
    perguntaPasta(QStringLiteral("Arquivo de remessa salvo com sucesso!\nDeseja abrir a pasta?"), QStringLiteral("Informação"));
}

// Writes a remittance file that tells the bank a slip was paid elsewhere. The user gives the
// slip's number first; the rest comes from the screen, which is then checked for customer and
// amounts with the same tests as in btnImprimirClick.
void TFrmBoletosImpressos2::InformarPagamentoaobanco1Click()
{
    QString numero;
    // Spaces alone count as no answer: the box comes back until something is typed or the user
    // cancels.
    while (numero.trimmed().isEmpty()) {
        const auto resposta = dialogos().pedeNossoNumero(this);
        // Cancelling leaves the action: the box is not forced on the user.
        if (!resposta)
            return;
        numero = *resposta;
    }
    auto aviso = [](const QString& texto, QWidget* foco) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção"));
        if (foco)
            foco->setFocus();
    };
    if (m_cdCliente <= 0)
        return aviso(QStringLiteral("Selecione o cliente!"), CbnmCliente);
    if (ckAvulso->isChecked() && !(ConfereValorCampo(edtValor) && ConfereValorCampo(edtDesconto)))
        return;
    if (ckAvulso->isChecked() && valorDoCampo(edtValor) <= zv::Currency())
        return aviso(QStringLiteral("Digite um valor maior que zero!"), edtValor);
    if (ckAvulso->isChecked() && valorDoCampo(edtDesconto) >= valorDoCampo(edtValor))
        return aviso(QStringLiteral("O valor do desconto não pode ser maior que o valor do boleto!"), edtDesconto);
    // The layout is required whatever CbxGeraArquivoRemessa says, because this action is about
    // writing a remittance file. Having no account at all gives the same message.
    if (!m_conta || EdtLayRemessa->text().trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                               QStringLiteral("Informe o layout do arquivo de remessa no cadastro de bancos!"),
                               QStringLiteral("Erro"));
        return;
    }
    try {
        // The folder is passed separately because pedido fills pastaRemessa only when
        // CbxGeraArquivoRemessa is ticked. The amount is what edtValor shows: the total of the
        // marked instalments in grid mode, the typed value in standalone mode.
        gravaAvisoPagamento(pedido(), numero, valorDoCampo(edtValor), pastaRemessaImpressos2());
    } catch (const zv::Erro& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, e.mensagem(), QStringLiteral("Erro"));
        return;
    }
    perguntaPasta(QStringLiteral("Deseja abrir a pasta repositório do arquivo de remessa?"), QStringLiteral("Confirmação"));
}

#include "moc_BoletosImpressos2.cpp"
