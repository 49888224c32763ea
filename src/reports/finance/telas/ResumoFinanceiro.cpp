/*
 * Shows the company's financial position as five groups of figures, each switched on by its own
 * check box. A click on a box runs calculaGrupo, which queries the database, writes the results
 * into the line edits and derives the differences and totals from those same fields. Leaving a
 * date runs the ticked groups again through recalculaMarcados, and leaving a bank field goes
 * through saiDoBanco. The line edits are the only store of the figures, so printing hands over
 * what they hold and queries nothing here. Basic figures must therefore be written before anything
 * derived from them.
 */
#include "reports/finance/telas/ResumoFinanceiro.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "reports/finance/posicao/PosicaoEmpresa.h"
#include "reports/finance/telas/RelPosicaoFinanceira.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

const QString Zero = QStringLiteral("0,00");

Currency valorDe(const QLineEdit* e) { return valorDoCampo(e); }

// A figure is measured by the column its amounts are summed from.
QLineEdit* figura(QWidget* pai, const char* nome, const char* tabela, const char* coluna, bool editavel = false)
{
    QLineEdit* e = campoNumeroDaColuna(pai, nome, TipoNumero::Valor, QString::fromLatin1(tabela), QString::fromLatin1(coluna), Zero);
    // Read-only unless asked otherwise; Edit12, the investments, is the one figure created as
    // editable.
    e->setReadOnly(!editavel);
    return e;
}

} // namespace

// Builds the widgets, then connects them; no group is computed here, so each figure starts from
// the "0,00" given by figura.
TFrmResumo::TFrmResumo(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmResumo"));
    setWindowTitle(QStringLiteral("Consulta da posição financeira da empresa"));
    auto* raiz = new QVBoxLayout(this);

    auto* periodo = new QGroupBox(QStringLiteral(" Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    dtpInicio = CampoDataTela(periodo, "dtpInicio");
    dtpFim = CampoDataTela(periodo, "dtpFim");
    lp->addWidget(dtpInicio);
    lp->addWidget(RotuloTela(QStringLiteral("a"), periodo));
    lp->addWidget(dtpFim);
    lp->addStretch();
    raiz->addWidget(periodo);

    auto* grade = new QGridLayout;
    // Row 0 of the returned grid belongs to the check box, which spans three columns, so figures
    // start at row 1. The box is handed back through the reference `marca`, which sets the member
    // before the connections below use it.
    auto grupo = [&](int linha, int coluna, const char* nomeCaixa, const QString& caixa, QCheckBox*& marca) {
        auto* gb = new QGroupBox(this);
        auto* l = new QGridLayout(gb);
        marca = new QCheckBox(caixa, gb);
        marca->setObjectName(QString::fromLatin1(nomeCaixa));
        l->addWidget(marca, 0, 0, 1, 3);
        grade->addWidget(gb, linha, coluna);
        return l;
    };
    // The label is created without a parent and the figure with the form as parent; adding them to
    // the layout makes both children of the group box, which then owns them.
    auto linhaFigura = [](QGridLayout* l, int linha, const QString& rotulo, QLineEdit* e) {
        auto* legenda = new QLabel(rotulo);
        legenda->setBuddy(e); // the figure's name in a refusal
        l->addWidget(legenda, linha, 0);
        l->addWidget(e, linha, 1);
    };

    // In these calls the member is assigned inside the argument, so the field is stored and placed
    // in one step.
    QGridLayout* g = grupo(0, 0, "CheckBox1", QStringLiteral("Calcular o valor dos Cheques"), CheckBox1);
    linhaFigura(g, 1, QStringLiteral("Emitidos a compensar ------>"), Edit1 = figura(this, "Edit1", "Cheque", "vlCheque"));
    linhaFigura(g, 2, QStringLiteral("Recebidos a compensar -->"), Edit2 = figura(this, "Edit2", "Cheque", "vlCheque"));
    linhaFigura(g, 3, QStringLiteral("Diferença ------------------------->"), Edit15 = figura(this, "Edit15", "Cheque", "vlCheque"));

    g = grupo(0, 1, "CheckBox5", QStringLiteral("Calcular o saldo em Caixa"), CheckBox5);
    linhaFigura(g, 1, QStringLiteral("Saldo em Dinheiro ----------->"), Edit22 = figura(this, "Edit22", "MovCaixa", "vlValor"));
    linhaFigura(g, 2, QStringLiteral("Saldo em Cheque ------------>"), Edit23 = figura(this, "Edit23", "MovCaixa", "vlValor"));
    linhaFigura(g, 3, QStringLiteral("Total -------------------------------->"), Edit24 = figura(this, "Edit24", "MovCaixa", "vlValor"));

    // This group has a third column for overdue accounts, whose heading takes row 1; its figures
    // therefore begin at row 2, one lower than in the other groups.
    g = grupo(1, 0, "CheckBox2", QStringLiteral("Calcular o valor das Contas"), CheckBox2);
    auto* vencidas = new QLabel(QStringLiteral("Vencidas"));
    vencidas->setToolTip(QStringLiteral("Serão consideradas inadimplentes as contas vencidas há mais de 90 dias e não pagas"));
    g->addWidget(vencidas, 1, 2);
    Edit5 = figura(this, "Edit5", "Parcela", "vlValor");
    Edit6 = figura(this, "Edit6", "Parcela", "vlValor");
    Edit18 = figura(this, "Edit18", "Parcela", "vlValor");
    Edit9 = figura(this, "Edit9", "Parcela", "vlValor");
    Edit10 = figura(this, "Edit10", "Parcela", "vlValor");
    Edit20 = figura(this, "Edit20", "Parcela", "vlValor");
    linhaFigura(g, 2, QStringLiteral("A pagar -->"), Edit5);
    g->addWidget(Edit9, 2, 2);
    linhaFigura(g, 3, QStringLiteral("A receber "), Edit6);
    g->addWidget(Edit10, 3, 2);
    linhaFigura(g, 4, QStringLiteral("Diferença "), Edit18);
    g->addWidget(Edit20, 4, 2);

    g = grupo(1, 1, "CheckBox3", QStringLiteral("Calcular o saldo Bancário (atual)"), CheckBox3);
    linhaFigura(g, 1, QStringLiteral("Saldo de todas as contas ->"), Edit11 = figura(this, "Edit11", "MovConta", "vlValor"));
    // No query fills this field: the user types the amount, and calculaGrupo only clears it when
    // the bank box is unticked.
    linhaFigura(g, 2, QStringLiteral("Investimentos / Aplicações "), Edit12 = figura(this, "Edit12", "MovConta", "vlValor", true));
    Edit12->setToolTip(QStringLiteral("Informe o valor total investido/aplicado"));
    linhaFigura(g, 3, QStringLiteral("Total --------------------------------->"), Edit17 = figura(this, "Edit17", "MovConta", "vlValor"));

    g = grupo(2, 0, "CheckBox4", QStringLiteral("Calcular o valor do estoque (atual)"), CheckBox4);
    linhaFigura(g, 1, QStringLiteral("Saldo X Preço de compra ->"), Edit13 = figura(this, "Edit13", "Produto", "vlCompra"));
    linhaFigura(g, 2, QStringLiteral("Saldo X Preço de venda --->"), Edit14 = figura(this, "Edit14", "Produto", "vlPreco"));
    linhaFigura(g, 3, QStringLiteral("Diferença -------------------------->"), Edit21 = figura(this, "Edit21", "Produto", "vlPreco"));
    raiz->addLayout(grade);

    SpdImprimir = BotaoTela(this, "SpdImprimir", QStringLiteral("&Imprimir"));
    SpdImprimir->setToolTip(QStringLiteral("Imprimir o relatório"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    BtnMdSair->setToolTip(QStringLiteral("Fechar esta janela"));
    raiz->addLayout(LinhaBotoes({SpdImprimir, BtnMdSair}));

    // The same pairing of box and group is held in caixaDo; a new group must be added in both, or
    // its click and its tick state will disagree.
    const std::pair<QCheckBox*, Grupo> caixas[] = {{CheckBox1, Grupo::Cheques}, {CheckBox5, Grupo::Caixa}, {CheckBox2, Grupo::Contas},
                                                   {CheckBox3, Grupo::Banco},   {CheckBox4, Grupo::Estoque}};
    for (const auto& [caixa, grupoDaCaixa] : caixas) {
        // The click comes long after this array is gone, so the lambda keeps its own copy of the
        // group.
        const Grupo gr = grupoDaCaixa;
        // The signal is clicked, not toggled, so ticking a box from code with setChecked computes
        // nothing; calculaGrupo must then be called as well.
        connect(caixa, &QCheckBox::clicked, this, zv::guardado(this, [this, gr] { calculaGrupo(gr, true); }));
    }
    zv::aoSairDoCampo(dtpInicio, zv::guardado(this, [this] { recalculaMarcados(); }));
    zv::aoSairDoCampo(dtpFim, zv::guardado(this, [this] { recalculaMarcados(); }));
    zv::aoSairDoCampo(Edit11, zv::guardado(this, [this] { saiDoBanco(Edit11); }));
    zv::aoSairDoCampo(Edit12, zv::guardado(this, [this] { saiDoBanco(Edit12); }));
    connect(SpdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { SpdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing the window deletes the form and its fields, so a pointer to it must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

// The period starts as the current month up to today by the workstation's clock: on 15 March 2024
// it runs from 1 to 15 March.
void TFrmResumo::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFim->setDate(hoje);
}

// The numbers of the boxes don't follow the order of the enum: Caixa is CheckBox5 and Contas is
// CheckBox2.
QCheckBox* TFrmResumo::caixaDo(Grupo g) const
{
    switch (g) {
    case Grupo::Cheques: return CheckBox1;
    case Grupo::Caixa: return CheckBox5;
    case Grupo::Contas: return CheckBox2;
    case Grupo::Banco: return CheckBox3;
    case Grupo::Estoque: return CheckBox4;
    }
    // Reached only by a value outside the enum, so that the function still returns a valid box.
    return CheckBox1;
}

// The tick state is read here and not passed in, so one call serves both ticking and unticking:
// unticked, the queries are skipped and zeros are written along the same path, which also brings
// the totals back to zero.
void TFrmResumo::calculaGrupo(Grupo g, bool avisa)
{
    const bool calcula = caixaDo(g)->isChecked();
    // Only cheques, cash and accounts use the period; the bank balance and the stock value are
    // current and ignore both dates.
    const QDate de = dtpInicio->date(), ate = dtpFim->date();
    auto poe = [](QLineEdit* e, Currency v) { mostraValor(e, v); };
    // Every difference and total comes from the figures as shown (two decimals).
    auto zeros = [](std::initializer_list<QLineEdit*> l) {
        for (QLineEdit* e : l)
            if (valorDe(e) != Currency())
                return false;
        return true;
    };
    QString aviso;
    switch (g) {
    case Grupo::Cheques:
        // The last argument picks the side: false for issued cheques, true for received ones.
        poe(Edit1, calcula ? chequesACompensar(db(), de, ate, false) : Currency());
        poe(Edit2, calcula ? chequesACompensar(db(), de, ate, true) : Currency());
        // Received minus issued: 250,00 received and 100,00 issued give 150,00, and the result is
        // negative when more was issued. Both fields must already be written, as the values are
        // read back from them.
        poe(Edit15, valorDe(Edit2) - valorDe(Edit1));
        if (zeros({Edit1, Edit2, Edit15}))
            aviso = QStringLiteral("Nenhum cheque encontrado!");
        break;
    case Grupo::Caixa:
        poe(Edit22, calcula ? saldoCaixa(db(), de, ate, QStringLiteral("Dinheiro")) : Currency());
        poe(Edit23, calcula ? saldoCaixa(db(), de, ate, QStringLiteral("Cheque")) : Currency());
        poe(Edit24, valorDe(Edit22) + valorDe(Edit23));
        // The total is left out of the test: 50,00 in money and -50,00 in cheques add up to zero,
        // yet a balance was found.
        if (zeros({Edit22, Edit23}))
            aviso = QStringLiteral("Nenhum saldo encontrado!");
        break;
    case Grupo::Contas:
        // The first flag chooses receivable over payable, the second chooses overdue accounts over
        // those of the period.
        poe(Edit5, calcula ? contasEmAberto(db(), de, ate, false, false) : Currency());
        poe(Edit6, calcula ? contasEmAberto(db(), de, ate, true, false) : Currency());
        poe(Edit9, calcula ? contasEmAberto(db(), de, ate, false, true) : Currency());
        poe(Edit10, calcula ? contasEmAberto(db(), de, ate, true, true) : Currency());
        poe(Edit18, valorDe(Edit6) - valorDe(Edit5));
        poe(Edit20, valorDe(Edit10) - valorDe(Edit9));
        if (zeros({Edit5, Edit6, Edit9, Edit10}))
            aviso = QStringLiteral("Nenhuma conta encontrada!");
        break;
    case Grupo::Banco:
        // Ticking keeps the investments already typed and adds them to the new balance; unticking
        // clears them too, so that the total returns to zero.
        poe(Edit11, calcula ? saldoBancario(db()) : Currency());
        if (!calcula)
            poe(Edit12, Currency());
        poe(Edit17, valorDe(Edit11) + valorDe(Edit12));
        // Only the queried balance counts here, so a zero balance gives the message even when
        // investments were typed.
        if (zeros({Edit11}))
            aviso = QStringLiteral("Nenhum saldo encontrado!");
        break;
    case Grupo::Estoque:
        // False values the stock at purchase price, true at sale price; the difference below is
        // sale minus purchase.
        poe(Edit13, calcula ? valorEstoque(db(), false) : Currency());
        poe(Edit14, calcula ? valorEstoque(db(), true) : Currency());
        poe(Edit21, valorDe(Edit14) - valorDe(Edit13));
        if (zeros({Edit13, Edit14}))
            aviso = QStringLiteral("Nenhum estoque encontrado!");
        break;
    }
    // The message comes last, when the fields already show the zeros it speaks of.
    if (calcula && avisa && !aviso.isEmpty())
        zv::mensagens().informa(aviso);
}

// Messages are off because one change of date may recompute several groups, and each empty one
// would otherwise raise its own. Typed investments survive, since a ticked bank group doesn't
// clear them.
void TFrmResumo::recalculaMarcados()
{
    for (Grupo g : {Grupo::Cheques, Grupo::Estoque, Grupo::Contas, Grupo::Banco, Grupo::Caixa})
        if (caixaDo(g)->isChecked())
            calculaGrupo(g, false);
}

// Runs whether or not the bank box is ticked, so investments can be totalled without a queried
// balance.
void TFrmResumo::saiDoBanco(QLineEdit* campo)
{
    // An emptied field becomes zero before the check, so clearing it is a valid way to enter
    // nothing.
    if (campo->text().trimmed().isEmpty())
        campo->setText(Zero);
    // A text that is not an amount is refused with a warning and keeps the focus.
    if (!ConfereValorCampo(campo))
        return;
    // The rounded amount must be written back first, because the total reads the field: a balance
    // of 100,00 and investments typed as 10,504 give 110,50.
    mostraValor(campo, valorDe(campo).arredondaFormatado(2));
    mostraValor(Edit17, valorDe(Edit11) + valorDe(Edit12));
}

// Prints the figures as they stand, including zeros for unticked groups.
void TFrmResumo::SpdImprimirClick()
{
    TFrmRelPosicaoFinanceira rel(this);
    // Each figure goes to the report under its field's name; a figure added to the form reaches
    // the report only if it is listed here too.
    const std::pair<const char*, QLineEdit*> figuras[] = {
        {"Edit1", Edit1},   {"Edit2", Edit2},   {"Edit15", Edit15}, {"Edit22", Edit22}, {"Edit23", Edit23}, {"Edit24", Edit24},
        {"Edit5", Edit5},   {"Edit6", Edit6},   {"Edit18", Edit18}, {"Edit9", Edit9},   {"Edit10", Edit10}, {"Edit20", Edit20},
        {"Edit11", Edit11}, {"Edit12", Edit12}, {"Edit17", Edit17}, {"Edit13", Edit13}, {"Edit14", Edit14}, {"Edit21", Edit21}};
    for (const auto& [nome, campo] : figuras)
        rel.defineFigura(QString::fromLatin1(nome), valorDoCampo(campo).formata(2));
    // The report is a local object, destroyed on return, so it gets its figures before the preview
    // opens.
    rel.Preview();
}

#include "moc_ResumoFinanceiro.cpp"
