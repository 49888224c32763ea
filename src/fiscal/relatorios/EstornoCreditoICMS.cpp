/*
 * Prints the ICMS credit reversal from a screen that gathers a period, a rate and a set of product
 * groups. FormCreate loads the groups as "name | code" texts with all of them marked, and
 * gruposMarcados reads the codes back out of those texts. One click on print turns the rate into a
 * factor and uses the same inputs for two prints in a row: first the detail, then the totals by
 * product. The detail query decides whether there is anything to show, so an empty one ends the
 * run before the totals.
 */
#include "fiscal/relatorios/EstornoCreditoICMS.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "fiscal/relatorios/EstornoIcms.h"
#include "fiscal/relatorios/RelEstornoCreditoICMS.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/report/Dados.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::fiscal;

TFormEstornoCreditoICMS::TFormEstornoCreditoICMS(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormEstornoCreditoICMS"));
    setWindowTitle(QStringLiteral("Relatório de Estorno de Crédito de ICMS"));
    auto* raiz = new QVBoxLayout(this);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    dtInicial = CampoDataTela(periodo, "dtInicial");
    dtInicial->setToolTip(QStringLiteral("Data inicial."));
    dtFinal = CampoDataTela(periodo, "dtFinal");
    dtFinal->setToolTip(QStringLiteral("Data final."));
    lp->addWidget(dtInicial);
    lp->addWidget(RotuloTela(QStringLiteral("a"), periodo));
    lp->addWidget(dtFinal);
    lp->addStretch();
    raiz->addWidget(periodo);
    auto* la = new QHBoxLayout;
    edtAliquota = new QLineEdit(QStringLiteral("0,00"), this);
    edtAliquota->setObjectName(QStringLiteral("edtAliquota"));
    edtAliquota->setMaximumWidth(90);
    // The rate of the credit taken back, as an item's ICMS rate is kept.
    ligaNumeroAColuna(edtAliquota, TipoNumero::Taxa, QStringLiteral("IteLcto"), QStringLiteral("nrAliquotaIcms"), 4);
    QLabel* rotuloAliquota = RotuloTela(QStringLiteral("Alíquota de estorno"), this);
    rotuloAliquota->setBuddy(edtAliquota);
    la->addWidget(rotuloAliquota);
    la->addWidget(edtAliquota);
    la->addStretch();
    raiz->addLayout(la);
    CbxGrupo = new ListaMarcavel(this);
    CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    CbxGrupo->setMinimumHeight(160);
    raiz->addWidget(CbxGrupo, 1);
    CbxMarcarTodos = new QCheckBox(QStringLiteral("Selecionar todos os grupos"), this);
    CbxMarcarTodos->setObjectName(QStringLiteral("CbxMarcarTodos"));
    raiz->addWidget(CbxMarcarTodos);

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, BtnSair}));

    connect(CbxMarcarTodos, &QCheckBox::clicked, this, [this] { CbxMarcarTodosClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt destroys the form once it closes, so it has to live on the heap and nobody may keep a
    // pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Kept last: FormCreate uses the list, the check box and both date fields, which are all in
    // place only from here on.
    cria();
}

void TFormEstornoCreditoICMS::FormCreate()
{
    TTelaMdi::FormCreate();
    // The code is kept nowhere but in the item's text, so the "name | code" layout must stay as
    // gruposMarcados expects it.
    for (const TCodigoNome& g : TNEGLojaConsultas::getGrupos())
        CbxGrupo->adicionaItem(g.nome + QStringLiteral(" | ") + QString::number(g.codigo));
    // Setting the box from code does not emit clicked, so the handler is called by hand to mark
    // the items.
    CbxMarcarTodos->setChecked(true);
    CbxMarcarTodosClick();
    dtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
}

// Copies the state of the box to every item, so clearing it unmarks the whole list.
void TFormEstornoCreditoICMS::CbxMarcarTodosClick()
{
    for (int i = 0; i < CbxGrupo->count(); ++i)
        CbxGrupo->defineMarcado(i, CbxMarcarTodos->isChecked());
}

QList<int> TFormEstornoCreditoICMS::gruposMarcados() const
{
    QList<int> r;
    for (int i = 0; i < CbxGrupo->count(); ++i)
        if (CbxGrupo->marcado(i))
            r << PegaCampo(CbxGrupo->item(i)->text(), QStringLiteral("|"), 2).toInt();
    return r;
}

void TFormEstornoCreditoICMS::btnImprimirClick()
{
    const std::optional<zv::Currency> fator = fatorEstorno(numeroDoCampo(edtAliquota));
    if (!fator) {
        zv::mensagens().avisa(QStringLiteral("Alíquota terá que ser maior que zero."));
        return;
    }
    const QList<int> grupos = gruposMarcados();
    // Asked here so the user gets a message; the query builder throws on an empty list.
    if (grupos.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione ao menos um grupo."));
        return;
    }
    const QDate ini = dtInicial->date(), fim = dtFinal->date();
    {
        // The detail form has its own block, so it and its query are gone before the second form
        // is built.
        TFormRelEstornoCreditoICMS rel(this);
        consultaEstornoDetalhado(grupos, *fator, ini, fim).preparaEm(rel.ADOQryRelDados);
        rel.ADOQryRelDados.executa();
        // first() doubles as the test for rows. The return leaves the whole method, not just the
        // block.
        if (!rel.ADOQryRelDados.query().first()) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para esse período."),
                                   QStringLiteral("Informação"));
            return;
        }
        rel.Preview();
    }
    TFormRelEstornoCreditoICMS rel(this);
    // The totals are shown straight from qrResumo, without Preview(), so FormCreate is called here
    // to put the company name in their heading.
    rel.FormCreate();
    consultaEstornoTotalizado(grupos, *fator, ini, fim).preparaEm(rel.qryResumo);
    rel.qryResumo.executa();
    rel.qrResumo.defineDados(zv::rel::Dados::deConsulta(rel.qryResumo));
    rel.qrResumo.visualiza(&rel);
}

#include "moc_EstornoCreditoICMS.cpp"
