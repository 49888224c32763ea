#include "receipt/relatorios/RelEntradaComp.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/TipoMovRelatorio.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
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

using namespace zv::recebimento;

namespace {
const QString SqlFornecedores = QStringLiteral(
    "SELECT P.nmPessoa AS Fornecedor, P.cdPessoa AS Codigo FROM Pessoa P, Fornecedor F "
    "WHERE P.cdPessoa = F.cdPessoa ORDER BY P.nmPessoa");
}

TFrmRelEntradaComp::TFrmRelEntradaComp(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelEntradaComp"));
    setWindowTitle(QStringLiteral("Relatório de Entradas"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de Entradas com Financeiro"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    RDGSelecao = new TGrupoOpcoes(QStringLiteral("RDGSelecao"), QStringLiteral("Selecionar"),
                                  {QStringLiteral("Todos"), QStringLiteral("Por Fornecedor")}, this);
    RDGSelecao->setItemIndex(0);
    g->addWidget(RDGSelecao, 0, 0, 1, 2);
    CBCliente = new QComboBox(this);
    CBCliente->setObjectName(QStringLiteral("CBCliente"));
    CBCliente->setMinimumWidth(280);
    CBCodigoCli = new QComboBox(this);
    CBCodigoCli->setObjectName(QStringLiteral("CBCodigoCli"));
    CBCodigoCli->setEditable(true);
    CBCodigoCli->setMaximumWidth(90);
    g->addWidget(RotuloTela(QStringLiteral("Destinatário / Remetente"), this), 1, 0);
    g->addWidget(CBCliente, 1, 1);
    g->addWidget(RotuloTela(QStringLiteral("Código"), this), 1, 2);
    g->addWidget(CBCodigoCli, 1, 3);

    auto* periodo = new QHBoxLayout;
    Label1 = RotuloTela(QStringLiteral("Emitidas de"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DTinicial = CampoDataTela(this, "DTinicial");
    DTfinal = CampoDataTela(this, "DTfinal");
    periodo->addWidget(Label1);
    periodo->addWidget(DTinicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(DTfinal);
    periodo->addStretch();
    g->addLayout(periodo, 2, 0, 1, 4);

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Pesquisar por data de"),
                                   {QStringLiteral("Emissão"), QStringLiteral("Recebimento")}, this);
    RadioGroup1->setItemIndex(0);
    RadioGroup2 = new TGrupoOpcoes(QStringLiteral("RadioGroup2"), QStringLiteral("Imprimir"),
                                   {QStringLiteral("Razão Social"), QStringLiteral("Nome de Fantasia")}, this);
    RadioGroup2->setItemIndex(1);
    g->addWidget(RadioGroup1, 3, 0, 1, 2);
    g->addWidget(RadioGroup2, 3, 2, 1, 2);

    EdtLancamento = new QLineEdit(this);
    EdtLancamento->setObjectName(QStringLiteral("EdtLancamento"));
    EdtLancamento->setMaxLength(12);
    g->addWidget(RotuloTela(QStringLiteral("Lançamento/Conhecimento"), this), 4, 0);
    g->addWidget(EdtLancamento, 4, 1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* e : {Edit1, Edit2}) {
        AplicaFiltro(e, Filtro::SoDigito);
        e->setMaxLength(9);
        e->setMaximumWidth(90);
    }
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(RotuloTela(QStringLiteral("Digite o código do centro de custo Icms Substituto e Conhecimento de Frete"), this));
    tipos->addWidget(Edit1);
    tipos->addWidget(Edit2);
    tipos->addStretch();
    g->addLayout(tipos, 5, 0, 1, 4);
    auto* explica = new QLabel(QStringLiteral(
        "Somente constarão neste relatório as Notas Fiscais de compra de mercadorias para revenda, e os seus respectivos "
        "lançamentos de Frete e ICMS Subistituto relacionados as notas fiscais, e cujos os códigos dos respectivos Centros "
        "de Custos sejam informados nos campos ao lado."), this);
    explica->setWordWrap(true);
    g->addWidget(explica, 6, 0, 1, 4);

    CheckBox3 = new QCheckBox(QStringLiteral("Imprimir IPI e ICMS"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setChecked(true);
    g->addWidget(CheckBox3, 7, 0, 1, 2);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    connect(RDGSelecao, &TGrupoOpcoes::clicado, this, [this] { RDGSelecaoClick(); });
    connect(CBCliente, &QComboBox::currentIndexChanged, this, [this] { CBClienteChange(); });
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RadioGroup1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmRelEntradaComp::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    DTinicial->setDate(hoje.addDays(-30));
    DTfinal->setDate(hoje);
    RDGSelecaoClick();
}

void TFrmRelEntradaComp::RDGSelecaoClick()
{
    const bool porFornecedor = RDGSelecao->ItemIndex() == 1;
    CBCliente->blockSignals(true);
    CBCliente->clear();
    CBCodigoCli->clear();
    CBCliente->setEnabled(porFornecedor);
    CBCodigoCli->setEnabled(false);
    CBCliente->setStyleSheet(porFornecedor ? QString() : QStringLiteral("QComboBox { background: #ffffe1; }"));
    if (porFornecedor) {
        zv::db::Consulta q(db(), SqlFornecedores);
        PreencheLista(q, CBCliente);
        CBCliente->setCurrentIndex(-1);
    }
    CBCliente->blockSignals(false);
}

void TFrmRelEntradaComp::CBClienteChange()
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

void TFrmRelEntradaComp::RadioGroup1Click()
{
    Label1->setText(RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Recebidas de: ") : QStringLiteral("Emitidas de: "));
}

FiltroEntradaCompleta TFrmRelEntradaComp::filtro() const
{
    FiltroEntradaCompleta f;
    f.porFornecedor = RDGSelecao->ItemIndex() == 1 && !CBCliente->currentText().isEmpty();
    f.cdPessoa = CBCodigoCli->currentText().toInt();
    f.inicio = DTinicial->date();
    f.fim = DTfinal->date();
    f.porRecebimento = RadioGroup1->ItemIndex() == 1;
    f.razaoSocial = RadioGroup2->ItemIndex() == 0;
    f.lancamento = EdtLancamento->text();
    f.tipo1 = Edit1->text();
    f.tipo2 = Edit2->text();
    return f;
}

bool TFrmRelEntradaComp::imprime(const ConsultaPreparada& consulta, const QString& titulo)
{
    auto q = consulta.abre();
    TFrmRelEntCompleto rel(this);
    rel.defineDados(zv::rel::Dados::deConsulta(*q));
    if (rel.vazio())
        return false;
    rel.habilitaImpostos(CheckBox3->isChecked());
    rel.QRLblCliente->texto = QStringLiteral("Fornecedor");
    rel.defineTitulo(titulo);
    rel.defineGrupo(QStringLiteral("dsLancamento"));
    rel.Preview();
    return true;
}

void TFrmRelEntradaComp::BitBtn1Click()
{
    if (m_imprimindo)
        return;
    m_imprimindo = true;
    struct Libera { bool& b; ~Libera() { b = false; } } libera{m_imprimindo};

    OrigemRelatorio = QStringLiteral("0");
    if (RDGSelecao->ItemIndex() == 1 && CBCliente->currentText().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione a pessoa!"));
        CBCliente->setFocus();
        return;
    }
    FiltroEntradaCompleta f;
    try {
        f = filtro();
        tiposLancamento(f.tipo1, f.tipo2);
    } catch (const std::exception& e) {
        zv::mensagens().avisa(QString::fromUtf8(e.what()));
        Edit1->setFocus();
        return;
    }
    const QString periodo = Label1->text() + QStringLiteral("  ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                            + QStringLiteral(" a ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    QString titulo1 = QStringLiteral("Relatório de Entrada Analítico com Financeiro   ") + periodo;
    if (!f.lancamento.trimmed().isEmpty())
        titulo1 += QStringLiteral(" Lancto nº - > ") + f.lancamento.trimmed();
    if (!imprime(consultaEntradasComFinanceiro(f), titulo1))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para esse período"),
                               QStringLiteral("Aviso"));
    imprime(consultaNotasSomentePagar(f),
            QStringLiteral("Relatório de NF Compra, lançadons somente no contas a pagar    ") + periodo);
    if (!imprime(consultaEntradasSemFinanceiro(f), QStringLiteral("Relatório de Entradas sem Financeiro   ") + periodo))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para esse período"),
                               QStringLiteral("Aviso"));
}
