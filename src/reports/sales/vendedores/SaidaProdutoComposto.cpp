#include "reports/sales/vendedores/SaidaProdutoComposto.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/report/Dados.h"
#include "platform/ui/Guarda.h"
#include "reports/sales/vendedores/ProdutosCompostos.h"
#include "reports/sales/vendedores/RelSaidaProdutoComposto.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

TfrmSaidaProdutoComposto::TfrmSaidaProdutoComposto(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmSaidaProdutoComposto"));
    setWindowTitle(QStringLiteral("Produtos compostos vendidos em um período"));
    auto* raiz = new QVBoxLayout(this);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Ordernar o relatório por"),
                                   {QStringLiteral("Ordem alfabética"), QStringLiteral("Maior valor de venda"),
                                    QStringLiteral("Quantidade vendida")},
                                   this, Qt::Vertical);
    RadioGroup1->setItemIndex(0);
    raiz->addWidget(RadioGroup1);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    periodo->setObjectName(QStringLiteral("GroupBox1"));
    auto* h = new QHBoxLayout(periodo);
    DtInicial = CampoDataTela(periodo, "DtInicial");
    dtFinal = CampoDataTela(periodo, "dtFinal");
    DtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
    h->addWidget(DtInicial);
    h->addWidget(RotuloTela(QStringLiteral("a"), periodo));
    h->addWidget(dtFinal);
    raiz->addWidget(periodo);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

TfrmRelSaidaProdutoComposto* TfrmSaidaProdutoComposto::relatorio() const
{
    return m_relatorio.data();
}

void TfrmSaidaProdutoComposto::btnImprimirClick()
{
    // The button's mark: set while a click is handled, cleared afterwards whatever happens.
    if (btnImprimir->property("tag").toInt() == 1)
        return;
    btnImprimir->setProperty("tag", 1);
    struct Libera {
        QPushButton* b;
        ~Libera() { b->setProperty("tag", 0); }
    } libera{btnImprimir};

    delete m_relatorio;
    m_relatorio = new TfrmRelSaidaProdutoComposto(this);
    m_relatorio->hide();
    const QDate inicio = DtInicial->date(), fim = dtFinal->date();
    auto q = consultaProdutosCompostos(inicio, fim, OrdemProdutosCompostos(qMax(0, RadioGroup1->ItemIndex()))).abre();
    m_relatorio->QuickRep1.defineDados(zv::rel::Dados::deConsulta(*q));
    m_relatorio->QRLabel8->texto = tituloProdutosCompostos(inicio, fim);
    m_relatorio->QuickRep1.titulo = m_relatorio->QRLabel8->texto;
    m_relatorio->QuickRep1.visualizaSemBloquear(this);
}

#include "moc_SaidaProdutoComposto.cpp"
