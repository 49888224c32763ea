/*
 * Gathers the choices for the financial position report and either previews it or writes it to a
 * workbook. The ids of the two radio groups go straight into the queries, so their numbering is
 * part of the contract. Grouping 3 works on a period with its own query and report; the others
 * work on twelve months from a reference date, and only groupings 0 and 1 can be exported. The
 * click handlers keep the card box, the second date and the export button in line with the
 * choices. They answer user clicks only, so code that checks a radio button must call the handler
 * itself.
 */
#include "reports/finance/telas/FrmImpPosFin.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Relogio.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/posicao/PosicaoFinanceira.h"
#include "reports/finance/telas/RelPosFin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// Each button's id is its position in itens, and the handlers compare those ids with plain
// numbers, so reordering a list changes what is queried. Buttons fill the grid row by row: with
// two columns, item 3 lands in row 1, column 1. The list must not be empty, as button 0 is used
// without a check.
QButtonGroup* grupoOpcoes(QWidget* pai, QBoxLayout* destino, const char* nome, const QString& titulo, const QStringList& itens, int colunas)
{
    auto* gb = new QGroupBox(titulo, pai);
    gb->setObjectName(QString::fromLatin1(nome));
    auto* gl = new QGridLayout(gb);
    auto* grupo = new QButtonGroup(gb);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], gb);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nome)).arg(i));
        grupo->addButton(b, i);
        gl->addWidget(b, i / colunas, i % colunas);
    }
    // One option is checked from the start and the group is exclusive, so checkedId() has a valid
    // id to give whenever the form reads it.
    grupo->button(0)->setChecked(true);
    destino->addWidget(gb);
    return grupo;
}

} // namespace

TFrmPosFin::TFrmPosFin(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmPosFin"));
    setWindowTitle(QStringLiteral("Relatório Sintético da Posição Financeira"));
    auto* raiz = new QVBoxLayout(this);
    // Ids 0 and 1 are the paying side, 2 and 3 the receiving side; RGPRClick relies on that split.
    RGPR = grupoOpcoes(this, raiz, "RGPR", QStringLiteral("Contas"),
                       {QStringLiteral("Pagas (quitadas)"), QStringLiteral("a Pagar"), QStringLiteral("Recebidas (quitadas)"),
                        QStringLiteral("a Receber")},
                       2);
    RgFiltro = grupoOpcoes(this, raiz, "RgFiltro", QStringLiteral("Agrupar Por"),
                           {QStringLiteral("Credor / Devedor"), QStringLiteral("Centro de Custo"),
                            QStringLiteral("Grupo de Centro de Custo (referência)"), QStringLiteral("Grupo de Centro de Custo (período)")},
                           1);
    auto* ld = new QHBoxLayout;
    Date1 = CampoDataTela(this, "Date1");
    Label20 = RotuloCampo(this, "Label20", QStringLiteral("Data de Referência"), Date1);
    date2 = CampoDataTela(this, "date2");
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("à"), date2);
    ld->addWidget(Label20);
    ld->addWidget(Date1);
    ld->addWidget(Label1);
    ld->addWidget(date2);
    ld->addStretch();
    // The second date belongs to grouping 3 alone. It starts hidden to match grouping 0, which is
    // checked at creation, and RgFiltroClick shows it when needed.
    Label1->hide();
    date2->hide();
    raiz->addLayout(ld);
    chkbxCartao = new QCheckBox(QStringLiteral("Considerar cartão de crédito"), this);
    chkbxCartao->setObjectName(QStringLiteral("chkbxCartao"));
    raiz->addWidget(chkbxCartao);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnExportar = BotaoTela(this, "BtnExportar", QStringLiteral("&Exportar"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnExportar, BtnMdSair}));

    ajudaRelatorio(this, 72, "Help1");

    connect(RGPR, &QButtonGroup::idClicked, this, [this](int id) { RGPRClick(id); });
    connect(RgFiltro, &QButtonGroup::idClicked, this, [this](int id) { RgFiltroClick(id); });
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirClick(); }));
    connect(BtnExportar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnExportarClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmPosFin::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    Date1->setDate(hoje);
    date2->setDate(hoje);
    RGPR->button(0)->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called by hand to disable the card box
    // for option 0. The grouping needs no such call because the constructor already leaves its
    // widgets in the state for grouping 0.
    RGPRClick(0);
}

void TFrmPosFin::RGPRClick(int contas)
{
    // The box is unticked as well as disabled because printing and exporting read isChecked()
    // without looking at whether it is enabled. Going from 2 to 0 and back to 2 leaves it
    // unticked.
    if (contas <= 1)
        chkbxCartao->setChecked(false);
    chkbxCartao->setEnabled(contas >= 2);
}

void TFrmPosFin::RgFiltroClick(int agrupar)
{
    // Only groupings 0 and 1 have a workbook layout; BtnExportarClick repeats the limit.
    BtnExportar->setEnabled(agrupar <= 1);
    const bool periodo = agrupar == 3;
    Label1->setVisible(periodo);
    date2->setVisible(periodo);
    Label20->setText(periodo ? QStringLiteral("Período de") : QStringLiteral("Data de Referência"));
}

void TFrmPosFin::BtnImprimirClick()
{
    const int contas = RGPR->checkedId();
    const int agrupar = RgFiltro->checkedId();
    const bool cartao = chkbxCartao->isChecked();
    // The period grouping ends here with its own rows and report, so the twelve-month code below
    // sees only groupings 0 to 2.
    if (agrupar == 3) {
        const auto linhas = posicaoPorPeriodo(db(), contas, Date1->date(), date2->date(), cartao);
        if (linhas.isEmpty()) {
            zv::mensagens().avisa(QStringLiteral("Não existem dados a serem impressos para este período. Segundo relatório."));
            return;
        }
        TFrmRelPosCusto rel(linhas, Date1->date(), date2->date(), this);
        rel.Preview();
        return;
    }
    // The fields are filled by position, so a change in the order of FiltroPosicao must be carried
    // here and to the export. The last one is true for the print and false for the workbook. The
    // same filter goes to the query and the report, which keeps both on one reference date.
    const FiltroPosicao f{contas, agrupar, Date1->date(), cartao, true};
    const auto linhas = posicaoFinanceira(db(), f);
    if (linhas.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não existem dados a serem impressos para este período.!"));
        return;
    }
    TFrmRelPosFin rel(linhas, f, this);
    rel.Preview();
}

void TFrmPosFin::BtnExportarClick()
{
    const int agrupar = RgFiltro->checkedId();
    // The method is public and can be called without the button, so the limit is checked again:
    // the headings below are written for groupings 0 and 1 only.
    if (agrupar > 1)
        return;
    // The workbook takes every cost centre, grouped or not, and the card agreements as the box says.
    const FiltroPosicao f{RGPR->checkedId(), agrupar, Date1->date(), chkbxCartao->isChecked(), false};
    const auto linhas = posicaoFinanceira(db(), f);
    if (linhas.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não existem dados a serem impressos para este período!"));
        return;
    }
    // The time stamp gives exports made in different seconds their own files, such as
    // EstatisticaFinanceira_20240305_142530.xlsx, so a workbook still open is not written over by
    // a later one.
    const QString arquivo = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("EstatisticaFinanceira_%1.xlsx")
                                              .arg(zv::db::Relogio::agoraEstacao().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    zv::planilha::EscritorXlsx x(arquivo);
    zv::planilha::EstiloCelula cabecalho;
    cabecalho.negrito = true;
    cabecalho.fundo = QColor(0xDD, 0xE4, 0xEE);
    cabecalho.borda = true;
    zv::planilha::EstiloCelula texto;
    texto.borda = true;
    zv::planilha::EstiloCelula valor = texto;
    // Negative amounts appear in brackets with R$. The "_)" after positive ones leaves the width
    // of a bracket, which keeps the digits of both lined up.
    valor.formato = QStringLiteral("#,##0.00_);(R$ #,##0.00)");
    QStringList titulos{agrupar == 0 ? QStringLiteral("Codigo") : QStringLiteral("CodTip"),
                        agrupar == 0 ? QStringLiteral("Nome") : QStringLiteral("Tipo")};
    // Starting on day 1 keeps the month steps free of end-of-month adjustments. A reference date
    // of 15/11/2024 gives headings from 11/2024 to 10/2025, and heading k stands above meses[k].
    const QDate inicio(f.referencia.year(), f.referencia.month(), 1);
    for (int k = 0; k < 12; ++k)
        titulos.append(inicio.addMonths(k).toString(QStringLiteral("MM/yyyy")));
    // Sheet rows and columns count from 1 while the list counts from 0, hence c + 1.
    for (int c = 0; c < titulos.size(); ++c)
        x.escreve(1, c + 1, titulos[c], cabecalho);
    // Row 1 holds the headings. After the loop linha is one past the last row written: five
    // records leave it at 7, so the table below spans rows 1 to 6.
    int linha = 2;
    for (const LinhaPosicao& li : linhas) {
        x.escreve(linha, 1, li.codigo, texto);
        x.escreve(linha, 2, li.nome, texto);
        for (int k = 0; k < 12; ++k)
            x.escreve(linha, 3 + k, QVariant::fromValue(li.meses[k]), valor);
        ++linha;
    }
    // The grid as a table in a coloured built-in style (the spreadsheet's colour auto-format).
    x.tabela(1, 1, linha - 1, int(titulos.size()), titulos, 2, 2);
    x.ajustaColunas();
    // The workbook is closed before it is opened for the user, so that the spreadsheet program
    // finds a finished file.
    x.fecha();
    TNEGLoja::AbrirPlanilha(arquivo);
}

#include "moc_FrmImpPosFin.cpp"
