/*
 * Builds the filter screen of the lost sales report and prints from it. Choosing a kind of filter
 * refills the single combo with the records of that kind and rewrites the label beside it.
 * Printing gathers the controls into one FiltroRelVendasPerdidas, validates it, and only then
 * builds the report, whose title, filter line and rows are all drawn from that filter. The indexes
 * of RDGTipo and rgOrdenar are cast straight to enums, so the order of their captions must follow
 * FiltroPerdidas and OrdemPerdidas.
 */
#include "reports/sales/rotatividade/FrmVendasPerdidas.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CorHabilitacao.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/rotatividade/RelVendasPerdidas.h"
#include "reports/sales/rotatividade/RelatorioVendasPerdidas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

TVendasPerdidas::TVendasPerdidas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("VendasPerdidas"));
    setWindowTitle(QStringLiteral("Relatório das vendas perdidas."));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Vendas perdidas registradas"), this, true));
    RDGTipo = new TGrupoOpcoes(QStringLiteral("RDGTipo"), QStringLiteral("Filtrar por:"),
                               {QStringLiteral("&Nenhum"), QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"), QStringLiteral("Fornece&dor")},
                               this, Qt::Horizontal, 2);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Mostrar preço de:"),
                                   {QStringLiteral("Varejo"), QStringLiteral("Atacado")}, this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(RDGTipo, 2);
    topo->addWidget(RadioGroup1, 1);
    raiz->addLayout(topo);
    rgOrdenar = new TGrupoOpcoes(QStringLiteral("rgOrdenar"), QStringLiteral("Ordenar por:"),
                                 {QStringLiteral("Descrição do produto"), QStringLiteral("Código do produto"),
                                  QStringLiteral("Referência do produto"), QStringLiteral("Lançamento")},
                                 this, Qt::Horizontal, 2);
    raiz->addWidget(rgOrdenar);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    CBCliente = new QComboBox(this);
    CBCliente->setObjectName(QStringLiteral("CBCliente"));
    CBCliente->setEditable(true);
    // The combo is editable for typing a name, but Enter must not add the typed text as a new
    // item: it would be an entry with no record behind it.
    CBCliente->setInsertPolicy(QComboBox::NoInsert);
    CBCliente->setMinimumWidth(300);
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setReadOnly(true);
    EdtCodigo->setMaximumWidth(90);
    // Kept in a member, unlike the other captions, because RDGTipoClick rewrites it and
    // BitBtn1Click prints its text.
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("Filtros:"), CBCliente);
    g->addWidget(Label1, 0, 0);
    g->addWidget(CBCliente, 0, 1, 1, 3);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Código"), EdtCodigo), 0, 4);
    g->addWidget(EdtCodigo, 0, 5);
    DtInicial = CampoDataTela(this, "DtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Período:"), DtInicial), 1, 0);
    g->addWidget(DtInicial, 1, 1);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("a"), dtFinal), 1, 2);
    g->addWidget(dtFinal, 1, 3);
    // Each box joins the main layout as it is made, so the order of the calls below is the order
    // on the screen.
    const auto marca = [this, raiz](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        raiz->addWidget(c);
        return c;
    };
    CheckBox1 = marca("CheckBox1", QStringLiteral("&Agrupado por vendedor"));
    CheckBox2 = marca("CheckBox2", QStringLiteral("Produtos com estoque <= quantidade máxima"));
    CheckBox3 = marca("CheckBox3", QStringLiteral("Produtos com estoque <= quantidade mínima"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    (new TListaCodigos(CBCliente))->mostraCodigoEm(EdtCodigo);
    connect(RDGTipo, &TGrupoOpcoes::clicado, this, [this] { RDGTipoClick(); });
    new TImpressaoGuardada(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt destroys the screen once its close is accepted, so a pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// Sets the opening state: no filter, retail price, order by description and a period that starts
// 30 days back (on 31/03 it runs from 01/03 to 31/03). It uses the controls directly, so they must
// all exist before it runs.
void TVendasPerdidas::FormCreate()
{
    TTelaMdi::FormCreate();
    RDGTipo->setItemIndex(0);
    RadioGroup1->setItemIndex(0);
    rgOrdenar->setItemIndex(0);
    habilitaComCor(CBCliente, false);
    // Stays disabled for good: RDGTipoClick gives back the combo alone, and the code is only shown
    // here.
    EdtCodigo->setEnabled(false);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje.addDays(-30));
    dtFinal->setDate(hoje);
}

void TVendasPerdidas::RDGTipoClick()
{
    // An index outside 0 to 3 is pulled into the range (-1 becomes 0, Nenhum), which also keeps
    // the look-up in Rotulos within its four texts.
    const auto tipo = static_cast<FiltroPerdidas>(qBound(0, RDGTipo->ItemIndex(), 3));
    TListaCodigos::de(CBCliente)->preencheRegistros(listaVendasPerdidas(ConexaoAtual(), tipo));
    // A code left from the former kind would belong to a record no longer listed.
    EdtCodigo->clear();
    // One text for each FiltroPerdidas value, in the enum's order. The text also reaches paper,
    // through linhaFiltroVendasPerdidas.
    static const char* const Rotulos[] = {"Filtros: ", "Filtros: Grupo ", "Filtros: Fabricante ", "Filtros: Fornecedor "};
    Label1->setText(QString::fromLatin1(Rotulos[int(tipo)]));
    habilitaComCor(CBCliente, tipo != FiltroPerdidas::Nenhum);
}

// Works from a copy of the controls' values, so the validation, the heading and the query see the
// same filter. The report is a local object: its texts, grouping and rows must be set before
// Preview(), and it is destroyed when the click ends.
void TVendasPerdidas::BitBtn1Click()
{
    FiltroRelVendasPerdidas f;
    f.tipo = static_cast<FiltroPerdidas>(qBound(0, RDGTipo->ItemIndex(), 3));
    f.codigo = TListaCodigos::de(CBCliente)->codigo();
    // Index 1 alone means wholesale; with another index, even none chosen, the retail price is
    // used.
    f.atacado = RadioGroup1->ItemIndex() == 1;
    f.ordem = static_cast<OrdemPerdidas>(qBound(0, rgOrdenar->ItemIndex(), 3));
    f.porVendedor = CheckBox1->isChecked();
    f.ateMaxima = CheckBox2->isChecked();
    f.ateMinima = CheckBox3->isChecked();
    f.inicio = DtInicial->date();
    f.fim = dtFinal->date();
    const QString erro = validaRelVendasPerdidas(f);
    // An empty text means the filter was accepted. Otherwise the message is shown, the focus goes
    // to the combo and neither the report nor its query is started.
    if (!erro.isEmpty()) {
        zv::mensagens().informa(erro);
        CBCliente->setFocus();
        return;
    }
    TFrmRelVendasPerdidas rel(this);
    rel.QRLblTitulo->texto = QStringLiteral("Vendas perdidas de ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                             + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    rel.QrLabelFiltro->texto = linhaFiltroVendasPerdidas(Label1->text(), CBCliente->currentText(), f);
    rel.agrupaPorVendedor(f.porVendedor);
    rel.QRMdRel.defineDados(linhasRelVendasPerdidas(ConexaoAtual(), f));
    rel.Preview();
}

#include "moc_FrmVendasPerdidas.cpp"
