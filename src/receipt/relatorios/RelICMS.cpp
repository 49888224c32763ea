/*
 * Turns a side, a document kind and a period chosen on screen into either printed ICMS reports or
 * a workbook. The summary query from consultaResumoIcms runs inside the report object that would
 * print it, and its rows decide whether anything comes out at all. The export path ends once the
 * workbook is opened, while the print path goes on to a second report by item with a query of its
 * own. Side and kind travel as plain item indexes, so the order of the radio items is a contract
 * with the queries.
 */
#include "receipt/relatorios/RelICMS.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/NEGLoja.h"
#include "platform/ui/Mensagens.h"
#include "receipt/relatorios/RelatoriosIcms.h"
#include "receipt/relatorios/ResumoIcms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

using namespace zv::recebimento;

TFrmRelICMS::TFrmRelICMS(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRelICMS"));
    setWindowTitle(QStringLiteral("Relatorio de ICMS das Notas Fiscais"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de ICMS de Crédito e Débito"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    RGDeb_Cred = new TGrupoOpcoes(QStringLiteral("RGDeb_Cred"), QStringLiteral("Tipo"),
                                  {QStringLiteral("Crédito"), QStringLiteral("Débito")}, this, Qt::Vertical);
    RGDeb_Cred->setItemIndex(0);
    // The item order fixes opcao in the credit query: 0 asks for dsEmitente 'P', 1 for 'T', 2 for
    // dsStatus 'G', and 3 reaches the default branch. Moving an item changes what it selects.
    RGEntradas = new TGrupoOpcoes(QStringLiteral("RGEntradas"), QStringLiteral("Lançamentos de"),
                                  {QStringLiteral("NF de &Entrada"), QStringLiteral("NF de Com&pra"),
                                   QStringLiteral("NF de Devolução de Cliente"), QStringLiteral("Todas as notas")},
                                  this, Qt::Vertical);
    RGEntradas->setItemIndex(0);
    RGSaidas = new TGrupoOpcoes(QStringLiteral("RGSaidas"), QStringLiteral("Lançamentos de"),
                                {QStringLiteral("NF de &Saída"), QStringLiteral("NFCe"), QStringLiteral("&Cupons Fiscais"),
                                 QStringLiteral("NF de Dev Fornecedor"), QStringLiteral("Todas as notas")},
                                this, Qt::Vertical);
    RGSaidas->setItemIndex(0);
    // Credit is the initial side, so the debit kinds start hidden until RGDeb_CredClick swaps the
    // two groups.
    RGSaidas->setVisible(false);
    g->addWidget(RGDeb_Cred, 0, 0);
    g->addWidget(RGEntradas, 0, 1);
    g->addWidget(RGSaidas, 0, 2);

    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    periodo->addWidget(RotuloTela(QStringLiteral("Período"), this));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(DtFinal);
    periodo->addStretch();
    g->addLayout(periodo, 1, 0, 1, 3);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir forma de pagamento no relatório"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Exportar relatório para o Excel"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    g->addWidget(CheckBox1, 2, 0, 1, 3);
    g->addWidget(CheckBox2, 3, 0, 1, 3);

    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    connect(RGDeb_Cred, &TGrupoOpcoes::clicado, this, [this] { RGDeb_CredClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmRelICMS::FormCreate()
{
    TTelaMdi::FormCreate();
    // Both ends start at today, so an untouched screen reports a single day. The two fields must
    // already exist when this runs.
    DtInicial->setDate(QDate::currentDate());
    DtFinal->setDate(QDate::currentDate());
}

void TFrmRelICMS::RGDeb_CredClick()
{
    RGEntradas->setVisible(RGDeb_Cred->ItemIndex() == 0);
    RGSaidas->setVisible(RGDeb_Cred->ItemIndex() == 1);
}

// QTemporaryFile puts a unique part in place of XXXXXX when it opens the file, and fileName()
// gives the final name from then on. With auto-remove off the empty file outlives f and keeps the
// name taken until the export writes to it.
QString TFrmRelICMS::arquivoPlanilha() const
{
    QTemporaryFile f(QDir::temp().filePath(QStringLiteral("ResumoICMS_XXXXXX.xlsx")));
    f.setAutoRemove(false);
    f.open();
    return f.fileName();
}

void TFrmRelICMS::BtnMdImprimirClick()
{
    BtnMdImprimir->setEnabled(false);
    // The destructor enables the button again on every way out, early returns and exceptions
    // included.
    struct Libera { QPushButton* b; ~Libera() { b->setEnabled(true); } } libera{BtnMdImprimir};

    const int lado = RGDeb_Cred->ItemIndex() == 1 ? 1 : 0;
    // Each group keeps its own index, so the hidden one must not be read: index 2 means dsStatus
    // 'G' on the credit side and model '2D' on the debit side.
    const int opcao = lado == 0 ? RGEntradas->ItemIndex() : RGSaidas->ItemIndex();
    const QDate ini = DtInicial->date(), fim = DtFinal->date();
    TFRMRELICMS2 resumo(CheckBox1->isChecked(), this);
    const QString titulo = tituloResumoIcms(lado, ini, fim);
    resumo.QRLblTitulo->texto = titulo;
    consultaResumoIcms(lado, opcao, ini, fim).preparaEm(resumo.ADOQryRelDados);
    resumo.ADOQryRelDados.executa();
    const zv::rel::Dados linhas = zv::rel::Dados::deConsulta(resumo.ADOQryRelDados);
    if (linhas.vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existe dados neste período para impressão!"));
        return;
    }
    // The workbook takes the rows already read and replaces both reports, so CheckBox1 has no
    // effect on it.
    if (CheckBox2->isChecked()) {
        const QString arquivo = arquivoPlanilha();
        exportaResumoIcms(linhas, arquivo);
        TNEGLoja::AbrirPlanilha(arquivo);
        return;
    }
    TNEGLoja::criarFormAguarde();
    resumo.Preview();
    TNEGLoja::destruirFormAguarde();

    TfrmRelICMSDetalhado detalhe;
    detalhe.QRLblTitulo->texto = titulo + QStringLiteral(" (Detalhamento por item)");
    // The period is bound twice under separate names, and the kind goes as text here, unlike in
    // the summary query.
    TNEGLojaConsultas::getQueryRelatorioICMSDetalhado(lado, QString::number(opcao), ini, fim)
        .param(QStringLiteral("DTINI"), ini)
        .param(QStringLiteral("DTFIM"), fim)
        .param(QStringLiteral("DTINI_1"), ini)
        .param(QStringLiteral("DTFIM_1"), fim)
        .preparaEm(detalhe.ADOQryRelDados);
    detalhe.ADOQryRelDados.executa();
    // first() is false on an empty result, so a detail without rows is not previewed.
    if (detalhe.ADOQryRelDados.query().first())
        detalhe.Preview();
}

#include "moc_RelICMS.cpp"
