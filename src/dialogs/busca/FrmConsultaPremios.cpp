/*
 * Lets a customer's prize be picked from a list and hands it back through the caller's pointer.
 * The constructor clears the caller's variable, builds the widgets, then reads the points and the
 * prizes and fills the table. Row i of the table is item i of m_premios, and Confirmar relies on
 * that to find the prize of the current row. The buttons, the shortcuts and the keys caught by
 * eventFilter lead to the same two methods, Confirmar and Cancelar, which write the result before
 * closing.
 */
#include "dialogs/busca/FrmConsultaPremios.h"

#include "domain/fidelidade/NegPremio.h"
#include "domain/pessoas/NEGCliente.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TFormConsultaPremios> FormConsultaPremios;

namespace {

// The cell has no owner until setItem hands it to the table.
QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* c = new QTableWidgetItem(texto);
    c->setTextAlignment(alinhamento);
    return c;
}

} // namespace

TFormConsultaPremios::TFormConsultaPremios(QWidget* pai, std::optional<TPremio>* premio, const TCliente& cliente)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_premio(premio)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormConsultaPremios"));
    setWindowTitle(QStringLiteral("Consulta de prêmios para escolha do cliente"));
    setModal(true);
    *m_premio = std::nullopt;

    GbDadosCliente = new QGroupBox(QStringLiteral("Dados do Cliente"), this);
    GbDadosCliente->setObjectName(QStringLiteral("GbDadosCliente"));
    auto* tituloCPF = new QLabel(QStringLiteral("CPF/ CNPJ: "), GbDadosCliente);
    tituloCPF->setObjectName(QStringLiteral("LblTituloCPF"));
    LblCPF = new QLabel(GbDadosCliente);
    LblCPF->setObjectName(QStringLiteral("LblCPF"));
    auto* tituloNome = new QLabel(QStringLiteral("Nome........:"), GbDadosCliente);
    tituloNome->setObjectName(QStringLiteral("LblTituloNome"));
    LblNome = new QLabel(GbDadosCliente);
    LblNome->setObjectName(QStringLiteral("LblNome"));
    auto* dados = new QGridLayout(GbDadosCliente);
    dados->addWidget(tituloCPF, 0, 0);
    dados->addWidget(LblCPF, 0, 1);
    dados->addWidget(tituloNome, 1, 0);
    dados->addWidget(LblNome, 1, 1);
    dados->setColumnStretch(1, 1);

    GbPontuacao = new QGroupBox(QStringLiteral("Pontuação:"), this);
    GbPontuacao->setObjectName(QStringLiteral("GbPontuacao"));
    LblPontuacao = new QLabel(GbPontuacao);
    LblPontuacao->setObjectName(QStringLiteral("LblPontuacao"));
    LblPontuacao->setAlignment(Qt::AlignCenter);
    QFont grande = LblPontuacao->font();
    // A 10 point font becomes 18 points.
    grande.setPointSizeF(grande.pointSizeF() * 1.8);
    grande.setBold(true);
    LblPontuacao->setFont(grande);
    GbPontuacao->setMinimumWidth(120);
    auto* pontuacao = new QVBoxLayout(GbPontuacao);
    pontuacao->addWidget(LblPontuacao);

    auto* topo = new QHBoxLayout;
    topo->addWidget(GbDadosCliente, 1);
    topo->addWidget(GbPontuacao);

    SgDados = new QTableWidget(0, NumColunas, this);
    SgDados->setObjectName(QStringLiteral("SgDados"));
    SgDados->setHorizontalHeaderLabels({QStringLiteral("Prêmio"), QStringLiteral("Tipo"), QStringLiteral("Valor"),
                                        QStringLiteral("Codigo do Produto"), QStringLiteral("Descrição do produto"),
                                        QStringLiteral("Id Premio")});
    // Hidden columns keep their place in the numbering, so the Coluna values stay valid.
    SgDados->setColumnHidden(ColCodigoProduto, true);
    SgDados->setColumnHidden(ColIdPremio, true);
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    SgDados->verticalHeader()->hide();
    // The vertical header, though hidden, still governs the row height, fixed here at 35 pixels.
    SgDados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SgDados->verticalHeader()->setDefaultSectionSize(35);
    SgDados->setColumnWidth(ColPremio, 200);
    SgDados->setColumnWidth(ColTipo, 60);
    SgDados->setColumnWidth(ColValor, 90);
    // The last visible column, the product description, takes the width left over.
    SgDados->horizontalHeader()->setStretchLastSection(true);
    // Enter and Esc pressed in the list reach eventFilter before the table handles them.
    SgDados->installEventFilter(this);

    BtnConfirmar = new QPushButton(QStringLiteral("F2 Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then click one
    // of them.
    BtnConfirmar->setAutoDefault(false);
    BtnCancelar = new QPushButton(QStringLiteral("F4 Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(SgDados, 1);
    raiz->addLayout(botoes);
    resize(680, 420);

    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { Confirmar(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { Cancelar(); }));
    // F2 and F4 act at once (a button's own shortcut clicks it a moment later).
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            zv::guardado(this, [this] { Confirmar(); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this,
            zv::guardado(this, [this] { Cancelar(); }));

    LblCPF->setText(cliente.CPF_CNPJ());
    LblNome->setText(cliente.nome());
    LblPontuacao->setText(QString::number(TNEGCliente::GetTotalPontosClienteFidelidade(&cliente)));

    // Kept as a member because Confirmar copies the chosen prize from it. Rows are filled in its
    // order and sorting stays off; sorting the table alone would make a row stand for another
    // prize.
    m_premios = TNegPremio::getPremios(cliente);
    SgDados->setRowCount(int(m_premios.size()));
    for (int i = 0; i < m_premios.size(); ++i) {
        const TPremio& p = m_premios.at(i);
        SgDados->setItem(i, ColPremio, celula(p.dsPremio()));
        SgDados->setItem(i, ColTipo, celula(p.tipo().dsTipo(), Qt::AlignCenter));
        // "0.00": two decimals, no thousands separator.
        SgDados->setItem(i, ColValor, celula(p.vlValor().formata(2, false), Qt::AlignRight | Qt::AlignVCenter));
        // A prize without a product leaves both product cells without an item. For product 15,
        // "Caneca", the hidden cell gets "15" and the description "15 - Caneca".
        if (p.produto()) {
            const QString codigo = QString::number(p.produto()->cdProduto());
            SgDados->setItem(i, ColCodigoProduto, celula(codigo));
            SgDados->setItem(i, ColDescricaoProduto, celula(codigo + QStringLiteral(" - ") + p.produto()->descricao()));
        }
        SgDados->setItem(i, ColIdPremio, celula(QString::number(p.idPremio())));
    }
    // Makes the first prize current, so F2 or Enter can confirm at once; with no prizes the
    // current row stays -1.
    if (!m_premios.isEmpty())
        SgDados->setCurrentCell(0, ColPremio);
    SgDados->setFocus();
}

TFormConsultaPremios::~TFormConsultaPremios() = default;

void TFormConsultaPremios::Confirmar()
{
    // With an empty list the row is -1, so the variable is set to none and the dialog still
    // closes. The prize is copied out before close(), since the dialog and its list are freed
    // afterwards.
    const int linha = SgDados->currentRow();
    *m_premio = linha >= 0 && linha < m_premios.size() ? std::optional<TPremio>(m_premios.at(linha)) : std::nullopt;
    close();
}

// Closing by the title bar does not pass here, yet it also leaves none: the constructor cleared
// the variable and only Confirmar puts a prize in it.
void TFormConsultaPremios::Cancelar()
{
    *m_premio = std::nullopt;
    close();
}

bool TFormConsultaPremios::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == SgDados && e->type() == QEvent::KeyPress) {
        if (zv::ehEnter(static_cast<QKeyEvent*>(e))) {
            zv::protege(this, [this] { zv::porTecla([this] { Confirmar(); }); });
            // True ends the event here, so neither the table nor the dialog handles the same Enter
            // again.
            return true;
        }
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Escape:
            // Takes the place of QDialog's own Esc handling while the list has the focus, so the
            // key does the same as F4.
            zv::protege(this, [this] { zv::porTecla([this] { Cancelar(); }); });
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

// A click that reaches the dialog itself, such as one on its empty background, returns the focus
// to the list, where eventFilter catches Enter and Esc.
void TFormConsultaPremios::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    SgDados->setFocus();
}

#include "moc_FrmConsultaPremios.cpp"
