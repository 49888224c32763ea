#include "reports/sales/resumos/FormSaidasAnaliticoFinanceiro.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/TipoMovRelatorio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "receipt/relatorios/RelEntCompleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {
const QString SqlFornecedores = QStringLiteral(
    "SELECT P.nmPessoa AS Fornecedor, P.cdPessoa AS Codigo FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
    "ORDER BY P.nmPessoa, P.cdPessoa");
}

TFrmSaidasAnaliticoFinanceiro::TFrmSaidasAnaliticoFinanceiro(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmSaidasAnaliticoFinanceiro"));
    setWindowTitle(QStringLiteral("Relatório de Saídas com Financeiro"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de Saídas com Financeiro"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    RDGSelecao = new TGrupoOpcoes(QStringLiteral("RDGSelecao"), QStringLiteral("Selecionar"),
                                  {QStringLiteral("Todos"), QStringLiteral("Por Fornecedor")}, this);
    RDGSelecao->setItemIndex(0);
    g->addWidget(RDGSelecao, 0, 0, 1, 4);
    CBCliente = new QComboBox(this);
    CBCliente->setObjectName(QStringLiteral("CBCliente"));
    CBCliente->setEditable(true);
    CBCliente->setInsertPolicy(QComboBox::NoInsert);
    CBCliente->setMinimumWidth(280);
    CBCodigoCli = new QComboBox(this);
    CBCodigoCli->setObjectName(QStringLiteral("CBCodigoCli"));
    CBCodigoCli->setEditable(true);
    CBCodigoCli->setMaximumWidth(90);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Destinatário / Remetente"), CBCliente), 1, 0);
    g->addWidget(CBCliente, 1, 1);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Código"), CBCodigoCli), 1, 2);
    g->addWidget(CBCodigoCli, 1, 3);

    EdtLancamento = new QLineEdit(this);
    EdtLancamento->setObjectName(QStringLiteral("EdtLancamento"));
    EdtLancamento->setToolTip(QStringLiteral("Selecione o número de um lançamento para filtro no relatório"));
    EdtCFOP = new QLineEdit(this);
    EdtCFOP->setObjectName(QStringLiteral("EdtCFOP"));
    EdtCFOP->setMaxLength(4);
    EdtSerie = new QLineEdit(this);
    EdtSerie->setObjectName(QStringLiteral("EdtSerie"));
    EdtSerie->setMaxLength(2);
    auto* campos = new QHBoxLayout;
    campos->addWidget(RotuloCampo(this, "Label8", QStringLiteral("Lançamento"), EdtLancamento));
    campos->addWidget(EdtLancamento);
    campos->addWidget(RotuloCampo(this, "Label6", QStringLiteral("CFOP"), EdtCFOP));
    campos->addWidget(EdtCFOP);
    campos->addWidget(RotuloCampo(this, "Label7", QStringLiteral("Série"), EdtSerie));
    campos->addWidget(EdtSerie);
    campos->addStretch();
    g->addLayout(campos, 2, 0, 1, 4);

    auto* periodo = new QHBoxLayout;
    DTinicial = CampoDataTela(this, "DTinicial");
    DTfinal = CampoDataTela(this, "DTfinal");
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("Emitidas de:"), DTinicial);
    periodo->addWidget(Label1);
    periodo->addWidget(DTinicial);
    periodo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), DTfinal));
    periodo->addWidget(DTfinal);
    periodo->addStretch();
    g->addLayout(periodo, 3, 0, 1, 4);

    CheckBox3 = new QCheckBox(QStringLiteral("Imprimir IPI e ICMS"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setToolTip(QStringLiteral("Imprime o vendedor para as vendas e a observação para doação/conserto/demonstração"));
    CheckBox3->setChecked(true);
    CkbCancelados = new QCheckBox(QStringLiteral("Imprimir cancelados"), this);
    CkbCancelados->setObjectName(QStringLiteral("CkbCancelados"));
    CkbCancelados->setVisible(false);
    g->addWidget(CheckBox3, 4, 0, 1, 2);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn1->setToolTip(QStringLiteral("Imprime o relatório"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    connect(RDGSelecao, &TGrupoOpcoes::clicado, this, [this] { RDGSelecaoClick(); });
    connect(CBCliente, &QComboBox::currentIndexChanged, this, [this] { CBClienteChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmSaidasAnaliticoFinanceiro::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTinicial->setDate(hoje.addDays(-30));
    DTfinal->setDate(hoje);
    RDGSelecaoClick();
}

void TFrmSaidasAnaliticoFinanceiro::RDGSelecaoClick()
{
    const bool porFornecedor = RDGSelecao->ItemIndex() == 1;
    CBCliente->blockSignals(true);
    CBCliente->clear();
    CBCodigoCli->clear();
    CBCliente->setEnabled(porFornecedor);
    CBCodigoCli->setEnabled(false);
    CBCliente->setStyleSheet(porFornecedor ? QString() : QStringLiteral("QComboBox { background: #ffffe1; }"));
    CBCodigoCli->setStyleSheet(QStringLiteral("QComboBox { background: #ffffe1; }"));
    if (porFornecedor) {
        zv::db::Consulta q(db(), SqlFornecedores);
        PreencheLista(q, CBCliente);
        CBCliente->setCurrentIndex(-1);
    }
    CBCliente->blockSignals(false);
}

void TFrmSaidasAnaliticoFinanceiro::CBClienteChange()
{
    CBCodigoCli->clear();
    if (RDGSelecao->ItemIndex() != 1 || CBCliente->currentText().isEmpty())
        return;
    zv::db::Consulta q(db(), SqlFornecedores);
    q.executa();
    while (q.proxima())
        if (q.valor(0).toString() == CBCliente->currentText()) {
            CBCodigoCli->setEditText(q.valor(1).toString());
            return;
        }
}

FiltroSaidasFinanceiro TFrmSaidasAnaliticoFinanceiro::filtro() const
{
    FiltroSaidasFinanceiro f;
    f.porFornecedor = RDGSelecao->ItemIndex() == 1 && !CBCliente->currentText().isEmpty();
    f.cdPessoa = CBCodigoCli->currentText().toInt();
    f.inicio = DTinicial->date();
    f.fim = DTfinal->date();
    f.lancamento = EdtLancamento->text();
    return f;
}

void TFrmSaidasAnaliticoFinanceiro::imprime(const ConsultaPreparada& consulta, const QString& titulo)
{
    auto q = consulta.abre();
    TFrmRelEntCompleto rel(this);
    rel.defineDados(zv::rel::Dados::deConsulta(*q));
    rel.QRMdRel.imprimeVazio = true; // an empty report is shown too, and the run goes on
    if (CheckBox3->isChecked())
        rel.habilitaImpostos(true);
    rel.QRLblCliente->texto = QStringLiteral("Fornecedor");
    rel.QRLblRecebimento->visivel = false;
    rel.QRDBRecebimento->visivel = false;
    for (zv::rel::Elemento* e : {rel.QRLblTransportadora, rel.QRLblVlFrete, rel.QRDBFrete, rel.QRLblTotFrete, rel.QRLblTotSubs,
                                 rel.QRLblTotIpi, rel.QRLblTotIcms})
        e->visivel = false;
    rel.defineTitulo(titulo);
    rel.defineGrupo(QStringLiteral("dsLancamento"));
    rel.Preview();
}

void TFrmSaidasAnaliticoFinanceiro::BitBtn1Click()
{
    if (m_imprimindo)
        return;
    m_imprimindo = true;
    struct Libera { bool& b; ~Libera() { b = false; } } libera{m_imprimindo};

    TipoMovRelatorio = QStringLiteral("0");
    if (RDGSelecao->ItemIndex() == 1 && CBCliente->currentText().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione a pessoa!"));
        CBCliente->setFocus();
        return;
    }
    const FiltroSaidasFinanceiro f = filtro();
    const QString periodo = Label1->text() + QStringLiteral("  ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                            + QStringLiteral(" a ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    imprime(consultaSaidasComFinanceiro(f), QStringLiteral("Relatório de Saídas com Financeiro   ") + periodo);
    imprime(consultaNfVendaAvulsa(f), QStringLiteral("Relatório dos lançamentos de NF Venda avulsos no financeiro    ") + periodo);
    TipoMovRelatorio = QStringLiteral("0");
    imprime(consultaSaidasSemFinanceiro(f), QStringLiteral("Relatório de Saídas sem Financeiro   ") + periodo);
}
