/*
 * Asks for a period and a minimum discount percentage and previews the sales whose discount
 * reaches it. The constructor builds the controls, and FormCreate fills in the dates. While the
 * user works, the event filter watches the percentage field and has its text tidied when the focus
 * leaves it. Printing reads the three fields afresh, prepares the discount query inside a report
 * object, runs it and opens the preview only when a row came back. The fields themselves are the
 * one state these steps share.
 */
#include "reports/sales/resumos/FrmRelVendSimplificado.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/resumos/DescontosVendas.h"
#include "reports/sales/resumos/RelVendasSimplificad.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmRelVendasSimplificado::TFrmRelVendasSimplificado(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelVendasSimplificado"));
    setWindowTitle(QStringLiteral("Relatório dos descontos nas vendas "));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de descontos concedidos nas vendas"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    DTinicial = CampoDataTela(this, "DTinicial");
    DTinicial->setToolTip(QStringLiteral("Digite a data inicial do período"));
    DTfinal = CampoDataTela(this, "DTfinal");
    DTfinal->setToolTip(QStringLiteral("Digite a data final do período"));
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), DTinicial), 0, 0);
    g->addWidget(DTinicial, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), DTfinal), 0, 2);
    g->addWidget(DTfinal, 0, 3);
    edtDesconto = new QLineEdit(QStringLiteral("0,00"), this);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtDesconto->setToolTip(QStringLiteral("Porcentagem de desconto"));
    edtDesconto->setAlignment(Qt::AlignRight);
    // A discount percentage, as the largest one the settings allow is kept.
    ligaNumeroAColuna(edtDesconto, TipoNumero::Taxa, QStringLiteral("Configuracao"), QStringLiteral("dsPorcDesconto"));
    // Without this the screen's eventFilter would not see the focus leave the percentage field,
    // and edtDescontoExit would not run.
    edtDesconto->installEventFilter(this);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Desconto a partir de (%)"), edtDesconto), 1, 0, 1, 2);
    g->addWidget(edtDesconto, 1, 2, 1, 2);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprimir o relatório"));
    btn1 = BotaoTela(this, "btn1", QStringLiteral("Sai&r"));
    btn1->setToolTip(QStringLiteral("Sair"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btnImprimir, btn1}));
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); });
    connect(btn1, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing deletes the screen, so it has to be created with new and no pointer to it may be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmRelVendasSimplificado::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate inicio = zv::db::Relogio::dataExecucao();
    // Both ends start on the same day, so an untouched period covers a single day.
    DTinicial->setDate(inicio);
    DTfinal->setDate(inicio);
}

bool TFrmRelVendasSimplificado::eventFilter(QObject* objeto, QEvent* evento)
{
    // The event is not consumed: after the correction it goes on to the base class, and the line
    // edit still handles its own loss of focus.
    if (objeto == edtDesconto && evento->type() == QEvent::FocusOut)
        zv::protege(this, [this] { edtDescontoExit(); });
    return TTelaMdi::eventFilter(objeto, evento);
}

void TFrmRelVendasSimplificado::edtDescontoExit()
{
    const zv::Currency v = valorDoCampo(edtDesconto);
    // A negative percentage becomes zero, so -5 is shown as zero, while 7.5 keeps its value and is
    // merely written back through mostraValor.
    mostraValor(edtDesconto, v <= zv::Currency() ? zv::Currency() : v);
}

void TFrmRelVendasSimplificado::btnImprimirClick()
{
    // The report and its query live on the stack, so they last until this method returns, by
    // either path.
    TfrmRelVendasSimplificad rel(this);
    zv::relvendas::consultaDescontosVendas(DTinicial->date(), DTfinal->date(), valorDoCampo(edtDesconto))
        .preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    // Fetching the first row tells whether there is anything to print; with none the user gets the
    // message and no preview opens.
    if (!rel.ADOQryRelDados.proxima()) {
        zv::mensagens().informa(QStringLiteral("Não existem lançamentos para esse período"));
        return;
    }
    rel.QRLblTitulo->texto = QStringLiteral("Relatório De Descontos nas Vendas");
    rel.Preview();
}

#include "moc_FrmRelVendSimplificado.cpp"
