/*
 * Runs the screen that asks for the regional rotation print. The option picks whether the first
 * list holds groups, manufacturers or customer types, while the region list is filled once when
 * the form is created. Printing goes through a guard attached to the print button, which is given
 * recusa() for the refusal and imprime() for the work. imprime() queries the rows, derives the
 * column totals from them and passes both to a TFrmRelRegional for preview.
 */
#include "reports/sales/rotatividade/RelVendasRegional.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CorHabilitacao.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "reports/sales/rotatividade/GradeMeses.h"
#include "reports/sales/rotatividade/RelRegional.h"
#include "reports/sales/rotatividade/RotatividadeProdutos.h"
#include "reports/sales/rotatividade/RotatividadeRegional.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

TFrmRelVendasRegional::TFrmRelVendasRegional(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelVendasRegional"));
    setWindowTitle(QStringLiteral("Relatório de Vendas Regionais"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Rotatividade dos produtos"), this, true));
    // The positions 0, 1 and 2 are cast to FiltroRegional and also index the messages in recusa(),
    // so the three orders have to match.
    RGOpcao = new TGrupoOpcoes(QStringLiteral("RGOpcao"), QStringLiteral("Filtro"),
                               {QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"), QStringLiteral("&Tipo de Cliente")}, this,
                               Qt::Horizontal, 3);
    raiz->addWidget(RGOpcao);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    const auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(280);
        return c;
    };
    // The code fields are for display: read-only and out of the focus order, they show the code of
    // the name chosen beside them.
    const auto codigo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(90);
        return e;
    };
    CbGrupo = combo("CbGrupo");
    cbEdtGrupo = codigo("cbEdtGrupo");
    cbRegiao = combo("cbRegiao");
    cbEdtRegiao = codigo("cbEdtRegiao");
    LblNome = RotuloCampo(this, "LblNome", QStringLiteral("Grupo"), CbGrupo);
    g->addWidget(LblNome, 0, 0);
    g->addWidget(CbGrupo, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Código"), cbEdtGrupo), 0, 2);
    g->addWidget(cbEdtGrupo, 0, 3);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Região"), cbRegiao), 1, 0);
    g->addWidget(cbRegiao, 1, 1);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Código"), cbEdtRegiao), 1, 2);
    g->addWidget(cbEdtRegiao, 1, 3);
    Date1 = CampoDataTela(this, "Date1");
    Date1->setToolTip(QStringLiteral("Data de refeência para montar o gráfico"));
    g->addWidget(RotuloCampo(this, "Label5", QStringLiteral("Data de Referência -->"), Date1), 2, 0);
    g->addWidget(Date1, 2, 1);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));
    ajudaRelatorio(this, 99);

    // A listed name gives its code; "<<TODOS>>", a typed name that is not listed or none leave it
    // empty, and an empty code filters nothing.
    (new TListaCodigos(CbGrupo))->mostraCodigoEm(cbEdtGrupo);
    (new TListaCodigos(cbRegiao))->mostraCodigoEm(cbEdtRegiao);
    connect(RGOpcao, &TGrupoOpcoes::clicado, this, [this] { RGOpcaoClick(); });
    // A typed name that names no entry is refused: printing it would head every customer's
    // figures with a filter that was not applied.
    new TImpressaoGuardada(BtnMdImprimir, [this] { imprime(); }, [this] { return recusa(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The window deletes itself when closed, so it has to live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// The option is set before RGOpcaoClick() is called, because that method reads it to decide which
// list to load. The region list does not depend on the option, so it is loaded here and not on
// each click.
void TFrmRelVendasRegional::FormCreate()
{
    TTelaMdi::FormCreate();
    // A fixed 365 days back, which falls one day later than the same date last year when a 29
    // February lies between.
    Date1->setDate(zv::db::Relogio::agoraEstacao().date().addDays(-365));
    RGOpcao->setItemIndex(0);
    RGOpcaoClick();
    TListaCodigos::de(cbRegiao)->preencheRegistros(regioesRotatividade(ConexaoAtual()), TListaCodigos::OfereceTodos::NaoEscolhido);
}

void TFrmRelVendasRegional::RGOpcaoClick()
{
    // With no option selected ItemIndex() can be -1, which the bound turns into the first option.
    const auto opcao = static_cast<FiltroRegional>(qBound(0, RGOpcao->ItemIndex(), 2));
    LblNome->setText(rotuloRegional(opcao));
    // Replaces the entries of the first list with those of the chosen option; the label above
    // changes with them, so the two agree.
    TListaCodigos::de(CbGrupo)->preencheRegistros(listaRegional(ConexaoAtual(), opcao), TListaCodigos::OfereceTodos::NaoEscolhido);
    // The code shown belonged to the previous option's list: a group's 7 must not stay on display
    // beside a list of manufacturers.
    cbEdtGrupo->clear();
    // Every option has a list of its own.
    habilitaComCor(CbGrupo, true);
}

// Checks the first list and looks at the region only when that one passes, so the user gets one
// message at a time. An empty message in the result means that nothing is refused.
RecusaImpressao TFrmRelVendasRegional::recusa() const
{
    // Indexed by option number, so the order is the same as in RGOpcao.
    static const QString avisos[] = {QStringLiteral("Selecione um grupo"), QStringLiteral("Selecione um fabricante"),
                                     QStringLiteral("Selecione um tipo de cliente")};
    RecusaImpressao r = exigeEscolha(TListaCodigos::de(CbGrupo), avisos[qBound(0, RGOpcao->ItemIndex(), 2)], true);
    if (r.mensagem.isEmpty())
        r = exigeEscolha(TListaCodigos::de(cbRegiao), QStringLiteral("Selecione uma região"), true);
    return r;
}

// Goes through the guard instead of calling imprime() directly, so a call from code meets the same
// refusal as a click on the button.
void TFrmRelVendasRegional::BtnMdImprimirClick() { TImpressaoGuardada::de(BtnMdImprimir)->executa(); }

// Expects filters that recusa() has already accepted, as it checks none of them itself.
void TFrmRelVendasRegional::imprime()
{
    FiltroRotatividadeRegional f;
    f.opcao = static_cast<FiltroRegional>(qBound(0, RGOpcao->ItemIndex(), 2));
    // The codes are taken from the lists and not from the display fields beside them.
    f.codigo = TListaCodigos::de(CbGrupo)->codigo();
    f.regiao = TListaCodigos::de(cbRegiao)->codigo();
    f.referencia = Date1->date();
    TFrmRelRegional rel(this);
    zv::rel::Dados linhas = linhasRotatividadeRegional(ConexaoAtual(), f);
    // The totals must be computed before the next statement, which moves linhas into the report
    // and leaves nothing to count on in it.
    rel.defineTotais(totaisRegional(linhas));
    rel.QRMdRel.defineDados(std::move(linhas));
    // Uses the same reference date as the query, so that captions and month values describe the
    // same period.
    rel.defineMeses(GradeMeses(f.referencia).cabecalhos());
    rel.QRLblTitulo->texto = QStringLiteral("Relatório de rotatividade regional");
    // The filter line joins the option's label to the text of the first list, so it shows what the
    // user sees on the screen.
    rel.QRGrupo->texto = rotuloRegional(f.opcao) + QStringLiteral(": ") + CbGrupo->currentText();
    // The report is a local object and ends with this method, so its texts and data are complete
    // before the preview starts.
    rel.Preview();
}

#include "moc_RelVendasRegional.cpp"
