/*
 * Lists the instalments of one card of a payment with their due dates and, where the company flag
 * allows it, writes the edited dates back. The constructor copies the dates into the grid as text,
 * so edits stay in the grid until btnConfirmarClick parses them into the payment. Cancelling
 * closes the dialog without touching the payment. The grid row number is the link between the two
 * sides.
 */
#include "sales/cartao/AlteraVencCartao.h"

#include "frame/session/EstadoLogin.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::vendas {

// The payment is held by reference and must outlive the dialog. The index has to be a valid
// position in the card list, because it is read here without a check;
// TPassoCartaoVenda::consultarParcelas tests it first.
TFrmAlteraVencCartao::TFrmAlteraVencCartao(QWidget* dono, TPagamentoComposto& pagamento, int indiceCartao)
    : QDialog(dono), posicao(indiceCartao), m_pagamento(pagamento)
{
    setObjectName(QStringLiteral("FrmAlteraVencCartao"));
    setWindowTitle(QStringLiteral("Consulta parcela(s) do cartão crédito."));
    const TCartao& cartao = pagamento.cartao.cartoes.at(indiceCartao);
    // Decided once, when the dialog opens. The flag's case does not matter, since it is
    // upper-cased before the comparison.
    m_editavel = EstadoLogin().flagEmpresa.toUpper() == FlagAlteraVencimento;

    auto* raiz = new QVBoxLayout(this);
    lbl1 = new QLabel(QStringLiteral("Bandeira: ") + cartao.nomeRede, this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    raiz->addWidget(lbl1);
    sgCartao = new QTableWidget(int(cartao.parcelas.size()), 2, this);
    sgCartao->setObjectName(QStringLiteral("sgCartao"));
    sgCartao->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Vencimento")});
    sgCartao->verticalHeader()->hide();
    sgCartao->horizontalHeader()->setStretchLastSection(true);
    // Row i holds instalment i of the list and shows it as i + 1. Confirming reads the rows back
    // by the same index, so the grid must not be sorted or have rows inserted.
    for (int i = 0; i < cartao.parcelas.size(); ++i) {
        auto* numero = new QTableWidgetItem(QString::number(i + 1));
        // The instalment number stays read-only even when the grid accepts edits; only the due
        // date column can be typed in.
        numero->setFlags(numero->flags() & ~Qt::ItemIsEditable);
        sgCartao->setItem(i, 0, numero);
        sgCartao->setItem(i, 1, new QTableWidgetItem(cartao.parcelas.at(i).dataVencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    sgCartao->setEditTriggers(m_editavel ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    raiz->addWidget(sgCartao);

    btnConfirmar = new QPushButton(QStringLiteral("F2 &Alterar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("F4 Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnConfirmar, btnCancelar})
        b->setAutoDefault(false);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(btnConfirmar);
    linha->addWidget(btnCancelar);
    raiz->addLayout(linha);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ppmAlteraVenc"));
    QAction* alterar = menu->addAction(QStringLiteral("Alterar"));
    alterar->setShortcut(QKeySequence(Qt::Key_F2));
    QAction* cancelar = menu->addAction(QStringLiteral("Cancelar"));
    cancelar->setShortcut(QKeySequence(Qt::Key_F4));
    // Adding the actions to the dialog itself lets F2 and F4 work while the popup menu is closed.
    addAction(alterar);
    addAction(cancelar);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
    connect(btnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { btnConfirmarClick(); }));
    connect(alterar, &QAction::triggered, this, zv::guardado(this, [this] { btnConfirmarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancelar, &QAction::triggered, this, &QDialog::reject);
    resize(320, 300);
}

void TFrmAlteraVencCartao::btnConfirmarClick()
{
    // Without permission to edit, the button only closes the dialog and no date is written.
    if (m_editavel) {
        auto& parcelas = m_pagamento.cartao.cartoes[posicao].parcelas;
        for (int i = 0; i < parcelas.size() && i < sgCartao->rowCount(); ++i) {
            // A cell without an item reads as empty text, which does not parse as a date.
            // Impossible days fail as well: 31/02/2024 gives an invalid QDate.
            const QDate d = QDate::fromString(sgCartao->item(i, 1) ? sgCartao->item(i, 1)->text().trimmed() : QString(),
                                              QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) {
                zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                                       QStringLiteral("Você digitou uma data inválida para o vencimento do cartão"),
                                       QStringLiteral("Erro"));
                break;
            }
            parcelas[i].dataVencimento = d;
        }
    }
    accept();
}

} // namespace zv::vendas

#include "moc_AlteraVencCartao.cpp"
