/*
 * Shows a customer's open instalments in a grid and lets the user mark the ones a slip will cover.
 * The marks live in m_selecao and the grid is only a picture of it: each action changes the
 * selection, has mostra redraw the rows and then emits marcacaoMudou for the host screen. Row i of
 * the grid is instalment i of the selection, so the table must not be sorted or reordered on its
 * own. m_carregando keeps the code's own changes to the check box from being taken for the user's.
 */
#include "slips/proprio/GradeParcelasBoleto.h"

#include "frame/forms/TelaMdi.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using zv::boletos::ParcelaBoleto;

TGradeParcelasBoleto::TGradeParcelasBoleto(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GradeParcelasBoleto"));
    SGConsulta = new QTableWidget(this);
    SGConsulta->setObjectName(QStringLiteral("SGConsulta"));
    SGConsulta->setColumnCount(14);
    SGConsulta->setHorizontalHeaderLabels({QStringLiteral("Imprimir"), QStringLiteral("Lançamento"), QStringLiteral("Documento"),
                                           QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Acréscimo"),
                                           QStringLiteral("Desconto"), QStringLiteral("Valor"), QStringLiteral("Amortizado"),
                                           QStringLiteral("Saldo"), QStringLiteral("Nº do Boleto"), QStringLiteral("CDPESSOA"),
                                           QStringLiteral("DSSTATUS"), QStringLiteral("NRPARCELA")});
    // The last three columns carry the person, status and instalment number that tell the rows
    // apart; the user has no need to see them.
    for (int c = 11; c < 14; ++c)
        SGConsulta->setColumnHidden(c, true);
    // One width for each of the eleven visible columns, in column order; a new visible column
    // needs its width here and a higher loop limit.
    const int larguras[] = {62, 75, 85, 80, 80, 70, 70, 75, 80, 70, 100};
    for (int c = 0; c < 11; ++c)
        SGConsulta->setColumnWidth(c, larguras[c]);
    SGConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    SGConsulta->verticalHeader()->hide();
    SGConsulta->verticalHeader()->setDefaultSectionSize(SGConsulta->fontMetrics().height() + 6);

    lblListados = new QLabel(QStringLiteral("Listados --> 0"), this);
    lblListados->setObjectName(QStringLiteral("lblListados"));
    CbxMarcar = new QCheckBox(QStringLiteral("Marcar / Desmarcar todos"), this);
    CbxMarcar->setObjectName(QStringLiteral("CbxMarcar"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(CbxMarcar);
    linha->addStretch();
    linha->addWidget(lblListados);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(SGConsulta, 1);
    l->addLayout(linha);

    connect(SGConsulta, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) { alterna(linha); }));
    // toggled also fires when the code changes the box, unlike clicked, which is why
    // CbxMarcarClick has to test m_carregando.
    connect(CbxMarcar, &QCheckBox::toggled, this, zv::guardado(this, [this] { CbxMarcarClick(); }));
    mostra();
}

void TGradeParcelasBoleto::MontaGrid(int cdPessoa, const QDate& de, const QDate& ate)
{
    // Without a customer no query is made; limpa redraws and emits the signal itself, hence the
    // early return.
    if (cdPessoa <= 0) {
        limpa();
        return;
    }
    // The query runs before the selection is replaced, so if it throws, the former list and marks
    // are still in place.
    m_selecao.define(zv::boletos::parcelasAbertas(TTelaMdi::db(), cdPessoa, de, ate, m_comConvenios));
    // Unticking a ticked box fires toggled. Without the flag CbxMarcarClick would run in the
    // middle of the loading and emit marcacaoMudou an extra time.
    m_carregando = true;
    CbxMarcar->setChecked(false);
    m_carregando = false;
    mostra();
    Q_EMIT marcacaoMudou();
}

void TGradeParcelasBoleto::limpa()
{
    m_selecao.limpa();
    m_carregando = true;
    CbxMarcar->setChecked(false);
    m_carregando = false;
    mostra();
    Q_EMIT marcacaoMudou();
}

void TGradeParcelasBoleto::alterna(int indice)
{
    // The upper limit also refuses the blank row of an empty list: its index is 0 and listados()
    // is 0 as well.
    if (!isEnabled() || indice < 0 || indice >= listados())
        return;
    // A false result means the mark was refused, and the user is told why. The redraw below then
    // shows the marks as the selection really holds them.
    if (!m_selecao.alterna(indice))
        zv::mensagens().avisa(QStringLiteral("Verifique a quantidade de documentos"));
    mostra();
    Q_EMIT marcacaoMudou();
}

void TGradeParcelasBoleto::CbxMarcarClick()
{
    if (m_carregando)
        return;
    if (CbxMarcar->isChecked()) {
        // When not all can be marked the box stays ticked, and the redraw shows which marks the
        // selection made.
        if (!m_selecao.marcaTodos())
            zv::mensagens().avisa(
                QStringLiteral("Este cliente possui ") + QString::number(listados())
                + QStringLiteral(" documentos em aberto para a data selecionada, \rporém o sistema só permite marcar até o "
                                 "20° documento, pois é a quantidade limite por boleto !"));
    } else {
        m_selecao.desmarcaTodos();
    }
    mostra();
    Q_EMIT marcacaoMudou();
}

void TGradeParcelasBoleto::mostra()
{
    // The whole grid is rebuilt from the selection on each call, so no cell has to be kept in step
    // by hand.
    const QList<ParcelaBoleto>& lista = m_selecao.parcelas();
    // One empty row when there is nothing, as the grid always shows a data row.
    SGConsulta->setRowCount(std::max<int>(1, int(lista.size())));
    // Deletes the old cells but leaves the headers and the row count, so an empty list leaves its
    // one row blank.
    SGConsulta->clearContents();
    auto dinheiro = [](zv::Currency v) { return v.formata(2); };
    for (int i = 0; i < lista.size(); ++i) {
        const ParcelaBoleto& p = lista[i];
        // The order must follow the header labels set in the constructor, with the three hidden
        // key values last.
        const QStringList celulas{p.marcada ? QStringLiteral("S") : QStringLiteral("N"),
                                  p.lancamento,
                                  p.documento,
                                  p.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                  p.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                  dinheiro(p.acrescimo),
                                  dinheiro(p.desconto),
                                  dinheiro(p.valor),
                                  dinheiro(p.amortizado),
                                  dinheiro(p.saldo),
                                  p.boleto,
                                  QString::number(p.cdPessoa),
                                  p.dsStatus,
                                  QString::number(p.nrParcela)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Columns 5 to 9, from "Acréscimo" to "Saldo", hold money and are aligned right.
            if (c >= 5 && c <= 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it on the next clearContents.
            SGConsulta->setItem(i, c, item);
        }
    }
    // Counts the list and not the grid rows, so an empty list reads 0 although one row is shown.
    lblListados->setText(QStringLiteral("Listados --> ") + QString::number(lista.size()));
}

#include "moc_GradeParcelasBoleto.cpp"
