/*
 * Lets the user pick a period and previews the daily sales report for it. The constructor builds
 * the widgets and wires the two buttons, and FormCreate then fills the manufacturer list and sets
 * both dates to the current day. btnImprimirClick reads those widgets, runs the query and loads
 * the rows into a local report object, on which it sets the filter and period texts before the
 * preview. The widgets are the one state the methods share, so they must exist before FormCreate
 * or a print touches them.
 */
#include "reports/sales/resumos/formResumoDiarioVendas.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/resumos/MaisVendidos.h"
#include "reports/sales/resumos/ResumoDiario.h"
#include "reports/sales/resumos/formRelResumoDiarioVendas.h"
#include "frame/util/FuncoesTexto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TfrmResumoDiarioVendas::TfrmResumoDiarioVendas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmResumoDiarioVendas"));
    setWindowTitle(QStringLiteral("Resumo diário das vendas"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Resumo diário das vendas"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    DtInicial = CampoDataTela(this, "DtInicial");
    DtInicial->setToolTip(QStringLiteral("Data Inicial para filtro"));
    dtFinal = CampoDataTela(this, "dtFinal");
    dtFinal->setToolTip(QStringLiteral("Data Final para o filtro"));
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), DtInicial), 0, 0);
    g->addWidget(DtInicial, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), dtFinal), 0, 2);
    g->addWidget(dtFinal, 0, 3);
    // The manufacturer's box stays hidden: the summary does not narrow by it.
    GroupBox1 = new QGroupBox(QStringLiteral("Filtrar por:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gf = new QGridLayout(GroupBox1);
    CbxFabricante = new QComboBox(GroupBox1);
    CbxFabricante->setObjectName(QStringLiteral("CbxFabricante"));
    CbxFabricante->setToolTip(QStringLiteral("Fabricante dos Produtos"));
    CbxFabricante->setEditable(true);
    new TListaCodigos(CbxFabricante, TListaCodigos::Forma::NomeCodigo);
    gf->addWidget(RotuloCampo(GroupBox1, "Label3", QStringLiteral("Fabricante"), CbxFabricante), 0, 0);
    gf->addWidget(CbxFabricante, 0, 1);
    GroupBox1->setVisible(false);
    g->addWidget(GroupBox1, 1, 0, 1, 4);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btnImprimir, BtnSair}));
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the form once its close is accepted, so it has to live on the heap and no pointer
    // to it may be used after fecha().
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays last: FormCreate fills the combo and the dates created above.
    cria();
}

void TfrmResumoDiarioVendas::FormCreate()
{
    TTelaMdi::FormCreate();
    // The box is hidden but still filled, because btnImprimirClick asks this list for its chosen
    // code on each print.
    TListaCodigos::de(CbxFabricante)->preencheRegistros(TDAOLojaConsultas::getFabricantes(true), TListaCodigos::OfereceTodos::Escolhido);
    // One clock reading serves both dates, so the starting period is a single day even if midnight
    // passes between the two setDate calls.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
}

void TfrmResumoDiarioVendas::btnImprimirClick()
{
    const int fabricante = TListaCodigos::de(CbxFabricante)->codigoOu(-1);
    const QString filtros = fabricante <= 0 ? QStringLiteral("Todos Fabricantes, ")
                                            : QStringLiteral("Fabricante: ") + PegaCampo(CbxFabricante->currentText(), QStringLiteral("|"), 1)
                                                  + QStringLiteral(", ");
    auto q = zv::relvendas::consultaResumoDiario(DtInicial->date(), dtFinal->date(), fabricante).abre();
    const auto dados = zv::rel::Dados::deConsulta(*q);
    // The rows are counted before the report exists, so an empty period ends in a message and not
    // in a blank preview.
    if (dados.quantidade() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhuma informação encontrada!"),
                               QStringLiteral("Informação"));
        return;
    }
    // A local object, destroyed when this method returns: data and texts must be set before
    // Preview, and nothing may keep a pointer to it.
    TfrmRelResumoDiarioVendas rel;
    rel.QuickRep1.defineDados(dados);
    rel.QrlFiltros->texto = filtros;
    rel.QrlPeriodo->texto = QStringLiteral("De ") + DtInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                            + dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    rel.Preview();
}

#include "moc_formResumoDiarioVendas.cpp"
