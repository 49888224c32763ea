/*
 * Shows one month of open amounts, one row per day, and can print what it shows. Changing the
 * month or either box puts the grid back to zeros, so the figures on screen go with the choices
 * beside them until the user builds again. Building checks the month text, queries the database
 * and hands the result to the same drawing method that shows the zeros. Printing runs no query: it
 * copies the cell texts, so the grid must be built first or the print carries zeros.
 */
#include "reports/finance/telas/ConsultaFinanceiro.h"

#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/telas/RelFinanceiroMensal.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace zv::relfinanceiro;

namespace {

// Kept in column order, which the values array in mostra must follow too. The letters A to D are
// the ones the balance formula on the form refers to.
const char* const Titulos[] = {"Período", "(A)   Cont a Pagar", "(B) Cont a Receber", "(C)   Cheq a Pagar", "(D) Cheq a Receber",
                               "Saldo"};

} // namespace

TFrmConsultaFinanceiro::TFrmConsultaFinanceiro(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmConsultaFinanceiro"));
    setWindowTitle(QStringLiteral("Resumo Financeiro Mensal"));
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    MskMes_Ano = new QLineEdit(this);
    MskMes_Ano->setObjectName(QStringLiteral("MskMes_Ano"));
    // In a Qt mask 0 is an optional digit and 9 a required one, and text() leaves blanks out. With
    // the first digit empty the text is "5/2024", six characters, which BitBtn2Click refuses;
    // "05/2024" has the seven it wants.
    MskMes_Ano->setInputMask(QStringLiteral("09/9999;_"));
    MskMes_Ano->setMaximumWidth(90);
    esquerda->addWidget(RotuloCampo(this, "lblMes_Ano", QStringLiteral("Mês / Ano"), MskMes_Ano));
    esquerda->addWidget(MskMes_Ano);
    CheckBox1 = new QCheckBox(QStringLiteral("Visualizar os cheques"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Somar Cart Crédito"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(QStringLiteral("Soma a coluna contas a receber o que tem a receber dos cartões de crédito"));
    esquerda->addWidget(CheckBox1);
    esquerda->addWidget(CheckBox2);
    auto* formula = RotuloTela(QStringLiteral("Saldo = (B+D) - (A+C)"), this, true);
    formula->setToolTip(QStringLiteral("Fórmula utilizada para calcular o saldo"));
    esquerda->addWidget(formula);
    auto* explica = RotuloTela(QStringLiteral("Serão listadas somente os lançamentos em aberto e os cheques a compensar. "
                                              "A tabela tende a esvaziar à medida que as contas são baixadas e os cheques "
                                              "compensados. Indicado para visualização das provisões de pagamentos e "
                                              "recebimentos dos próximos meses."),
                               this);
    explica->setWordWrap(true);
    explica->setMaximumWidth(200);
    esquerda->addWidget(explica);
    esquerda->addStretch();
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Montar"));
    BitBtn2->setToolTip(QStringLiteral("Monta a grade ao lado"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn1->setToolTip(QStringLiteral("Imprime a grade ao lado"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {BitBtn2, BitBtn1, BtnSair})
        esquerda->addWidget(b);
    raiz->addLayout(esquerda);

    // Row 0 carries the headings as ordinary cells, which is why both built-in headers are hidden
    // and printing can read titles and amounts the same way. Rows 1 to 31 match the day numbers
    // directly.
    StringGrid1 = new QTableWidget(32, 6, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Each column holds its heading (bold) and its largest amount whole: a running balance of a
    // month in the tens of millions reaches the thousands of millions.
    const int valor = QFontMetrics(StringGrid1->font()).horizontalAdvance(QStringLiteral("-9.999.999.999,99")) + 16;
    int larguraTotal = 20;
    for (int c = 0; c < 6; ++c) {
        auto* it = new QTableWidgetItem(QString::fromUtf8(Titulos[c]));
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
        it->setBackground(palette().button());
        StringGrid1->setItem(0, c, it);
        const int titulo = QFontMetrics(f).horizontalAdvance(it->text()) + 16;
        // The widest need wins: a fixed floor, the bold heading or, in the amount columns, the
        // sample amount. Column 0 passes 0 for the sample because it holds dates, so it stays at
        // 90 unless its heading is wider.
        const int largura = std::max({c == 0 ? 90 : 135, titulo, c == 0 ? 0 : valor});
        StringGrid1->setColumnWidth(c, largura);
        larguraTotal += largura;
    }
    StringGrid1->setMinimumSize(larguraTotal, 420);
    raiz->addWidget(StringGrid1, 1);

    // These are connected last because inicializaGrade writes to StringGrid1, which has to exist
    // by then. Ticking CheckBox1 or setting the mask earlier therefore triggers nothing.
    connect(MskMes_Ano, &QLineEdit::textChanged, this, [this] { inicializaGrade(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { inicializaGrade(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { inicializaGrade(); });
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing destroys the window, so no pointer to it or its widgets may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmConsultaFinanceiro::FormCreate()
{
    // Two-digit month and four-digit year fill the mask completely, so the starting value passes
    // the length check. Setting it already clears the grid through textChanged; the call below
    // makes the first drawing independent of that signal.
    MskMes_Ano->setText(zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("MM/yyyy")));
    inicializaGrade();
}

QString TFrmConsultaFinanceiro::celula(int linha, int coluna) const
{
    // The table returns null for a cell that was never set, and that reads as empty text.
    const QTableWidgetItem* it = StringGrid1->item(linha, coluna);
    return it ? it->text() : QString();
}

void TFrmConsultaFinanceiro::inicializaGrade()
{
    // A default summary goes through mostra like real data, so the date column is also rewritten
    // with the month now in the mask.
    ResumoMensal vazio;
    mostra(vazio);
}

void TFrmConsultaFinanceiro::mostra(const ResumoMensal& r)
{
    const QString mes = MskMes_Ano->text();
    // All 31 rows are written whatever the month's length, so no row keeps text from an earlier
    // build. The array counts from 0: day 31 reads dias[30].
    for (int dia = 1; dia <= 31; ++dia) {
        const DiaResumoMensal& d = r.dias[dia - 1];
        const zv::Currency valores[] = {d.pagar, d.receber, d.chequesPagar, d.chequesReceber, d.saldo};
        // Day 5 with "03/2024" in the mask gives "05/03/2024". The table owns its items, and
        // setItem deletes the one it replaces, so repeated drawing does not pile them up.
        StringGrid1->setItem(dia, 0, new QTableWidgetItem(QStringLiteral("%1/").arg(dia, 2, 10, QLatin1Char('0')) + mes));
        for (int c = 1; c <= 5; ++c) {
            auto* it = new QTableWidgetItem(valores[c - 1].formata(2));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Amounts below zero are drawn in red.
            if (valores[c - 1] < zv::Currency())
                it->setForeground(Qt::red);
            StringGrid1->setItem(dia, c, it);
        }
    }
}

void TFrmConsultaFinanceiro::BitBtn2Click()
{
    // Clearing first means that a refused month leaves zeros on screen, not the figures of the
    // previous build.
    inicializaGrade();
    const QString texto = MskMes_Ano->text();
    const auto mesAno = texto.size() == 7 ? mesAnoDoTexto(texto) : std::nullopt;
    if (!mesAno) {
        zv::mensagens().informa(QStringLiteral("Selecione um periodo corretamente! MÊS e ANO"));
        return;
    }
    mostra(resumoMensal(db(), mesAno->first, mesAno->second, CheckBox1->isChecked(), CheckBox2->isChecked()));
}

void TFrmConsultaFinanceiro::BitBtn1Click()
{
    // The report takes the grid turned on its side: six lists, one per column, each with 32 texts
    // whose first is the heading.
    QList<QStringList> colunas(6);
    for (int linha = 0; linha < 32; ++linha)
        for (int c = 0; c < 6; ++c)
            colunas[c].append(celula(linha, c));
    TFrmRelFinanceirMensal rel(colunas, this);
    rel.Preview();
}

#include "moc_ConsultaFinanceiro.cpp"
