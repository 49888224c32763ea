/*
 * Lists the surveys the DAO returns for a pair of dates and hands one survey number back to
 * whoever opened the dialog. Lista refills the grid when the dialog is built and whenever either
 * date changes, and escolhe reads the number from the first cell of a row, keeps it and closes the
 * dialog. The caller runs the dialog and then reads escolhido.
 */
#include "purchasing/concorrencia/ConsultaCotacaoConcorrente.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "products/concorrencia/DAOPrecoConcorrente.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormConsultaCotacaoConcorrente::TFormConsultaCotacaoConcorrente(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConsultaCotacaoConcorrente"));
    setWindowTitle(QStringLiteral("Consulta cotação de preço no concorrente"));
    auto* raiz = new QVBoxLayout(this);
    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    periodo->addWidget(RotuloCampo(this, "LblPeriodo", QStringLiteral("Período"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(DtFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    DBGrid1 = GradeLista(this, "DBGrid1", {QStringLiteral("Lancto"), QStringLiteral("Data"), QStringLiteral("Incluido_Alterado_Por")});
    raiz->addWidget(DBGrid1, 1);
    LblListados = new QLabel(this);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(LblListados, 1);
    baixo->addWidget(BtnSair);
    raiz->addLayout(baixo);
    resize(520, 360);
    // Connected after both dates are set to today, so building the dialog queries once, through
    // the Lista call at the end, and not once per setDate.
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { Lista(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { Lista(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { escolhe(r); });
    // With no current row currentRow is -1 and row 0 is taken, so this button picks the first
    // survey listed; on an empty grid escolhe finds no row 0 and the number stays 0.
    connect(BtnSair, &QPushButton::clicked, this, [this] { escolhe(DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow()); });
    Lista();
}

void TFormConsultaCotacaoConcorrente::Lista()
{
    const auto linhas = TDAOPrecoConcorrente::consulta(ConexaoAtual(), DtInicial->date(), DtFinal->date());
    DBGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        PoeCelulaLista(DBGrid1, i, 0, QString::number(linhas[i].id));
        PoeCelulaLista(DBGrid1, i, 1, linhas[i].data.toString(QStringLiteral("dd/MM/yyyy")));
        PoeCelulaLista(DBGrid1, i, 2, linhas[i].usuario);
    }
    LblListados->setText(QStringLiteral("Listados --> ") + QString::number(linhas.size()));
}

void TFormConsultaCotacaoConcorrente::escolhe(int linha)
{
    // A row outside the grid leaves m_escolhido as it was, yet the dialog is still accepted, so
    // the caller has to test the number and not the dialog's result.
    if (linha >= 0 && linha < DBGrid1->rowCount() && DBGrid1->item(linha, 0))
        m_escolhido = DBGrid1->item(linha, 0)->text().toInt();
    accept();
}

#include "moc_ConsultaCotacaoConcorrente.cpp"
