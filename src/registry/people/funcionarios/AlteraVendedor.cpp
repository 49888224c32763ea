/*
 * Asks which salesman should take over from the current one and hands his code back to the caller.
 * The constructor builds the window, shows the current salesman and fills the combo with the
 * others; choosing one copies his code to the read-only box, which is what confirming checks and
 * stores. The caller runs the dialog, then reads cdAlteraVend, where an empty text means that
 * nothing was confirmed.
 */
#include "people/funcionarios/AlteraVendedor.h"

#include "frame/data/Conexoes.h"
#include "people/funcionarios/GravacaoFuncionario.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* titulo(const QString& texto, QWidget* pai, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setBuddy(campo);
    return l;
}

// Read-only box that also takes no focus, so Tab passes over it and only the combo and the buttons
// are reached.
QLineEdit* somenteLeitura(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// The window hints leave a title bar without a close button. Esc still rejects the dialog, and the
// stored code is then empty because only BtnMdSalvarClick fills it, just before accepting.
TfrmAlteraVendedor::TfrmAlteraVendedor(QWidget* owner, const QString& nome, const QString& codigo)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAlteraVendedor"));
    setWindowTitle(QStringLiteral("Alteração de Vendedor"));
    setModal(true);

    Edit1 = somenteLeitura("Edit1", this);
    Edit2 = somenteLeitura("Edit2", this);
    CbxVendedor = new QComboBox(this);
    CbxVendedor->setObjectName(QStringLiteral("CbxVendedor"));
    EdtCdVendedor = somenteLeitura("EdtCdVendedor", this);
    lblInf = new QLabel(this);
    lblInf->setObjectName(QStringLiteral("lblInf"));
    {
        QFont f = lblInf->font();
        f.setBold(true);
        lblInf->setFont(f);
        QPalette p = lblInf->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lblInf->setPalette(p);
        lblInf->setWordWrap(true);
    }
    BtnMdSalvar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Confirmar"), this);
    BtnMdSalvar->setObjectName(QStringLiteral("BtnMdSalvar"));
    // With autoDefault off on both buttons, Enter in the combo does not confirm or cancel by
    // accident.
    BtnMdSalvar->setAutoDefault(false);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("C&ancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    // Room for eight digits in the current font plus 20 pixels for the frame and margins.
    const int larguraCodigo = EdtCdVendedor->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 20;
    Edit2->setMaximumWidth(larguraCodigo);
    EdtCdVendedor->setMaximumWidth(larguraCodigo);
    Edit1->setMinimumWidth(320);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    g->addWidget(titulo(QStringLiteral("VENDEDOR ATUAL:"), this, Edit1), 0, 0);
    g->addWidget(titulo(QStringLiteral("Código"), this, Edit2), 0, 1);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->setRowMinimumHeight(2, 10);
    g->addWidget(titulo(QStringLiteral("ALTERAR PARA"), this, CbxVendedor), 3, 0);
    g->addWidget(titulo(QStringLiteral("Código"), this, EdtCdVendedor), 3, 1);
    g->addWidget(CbxVendedor, 4, 0);
    g->addWidget(EdtCdVendedor, 4, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnMdSalvar);
    botoes->addWidget(BitBtn1);

    auto* tela = new QVBoxLayout(this);
    tela->addLayout(g);
    tela->addSpacing(8);
    tela->addWidget(lblInf);
    tela->addSpacing(8);
    tela->addLayout(botoes);

    connect(CbxVendedor, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxVendedorChange(); }));
    connect(BtnMdSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSalvarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));

    // Edit2 must be filled before the combo is built, because MontaComboVendedor reads the current
    // salesman's code from it to leave him out.
    Edit1->setText(nome.toUpper());
    Edit2->setText(codigo);
    MontaComboVendedor();
}

void TfrmAlteraVendedor::MontaComboVendedor()
{
    // Every other active employee whose position is "Vendedor", by name; the item keeps the code.
    const QSignalBlocker sem(CbxVendedor);
    // Adding the first item to an empty combo selects it, so signals are blocked while filling and
    // the index is then set to -1. The user has to choose, and the code box is cleared by hand
    // because CbxVendedorChange does not run here.
    CbxVendedor->clear();
    for (const auto& v : zv::cadastros::funcionarios::outrosVendedores(ConexaoAtual(), Edit2->text().toInt()))
        CbxVendedor->addItem(v.nome, v.codigo);
    CbxVendedor->setCurrentIndex(-1);
    EdtCdVendedor->clear();
}

void TfrmAlteraVendedor::CbxVendedorChange()
{
    // Index -1 means no choice and empties the code box, which BtnMdSalvarClick then refuses.
    const int i = CbxVendedor->currentIndex();
    EdtCdVendedor->setText(i >= 0 ? CbxVendedor->itemData(i).toString() : QString());
}

void TfrmAlteraVendedor::BtnMdSalvarClick()
{
    // Without a choice the dialog stays open after the message, so accept is reached only with a
    // code.
    if (EdtCdVendedor->text().trimmed().isEmpty()) {
        zv::mensagens().erro(QStringLiteral("Por favor selecione um vendedor antes de confimar a alteração."));
        return;
    }
    // Stored before accept, since the caller reads it as soon as exec returns.
    m_cdAlteraVend = EdtCdVendedor->text().trimmed();
    accept();
}

void TfrmAlteraVendedor::BitBtn1Click()
{
    m_cdAlteraVend.clear();
    reject();
}

void TfrmAlteraVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred on the employee screen.
    if (QWidget* dono = parentWidget()) {
        // The owner's centre is taken in screen coordinates and half the dialog's size subtracted:
        // centre (500, 400) with a 400 by 200 dialog puts its top left corner at (300, 300).
        const QPoint centro = dono->mapToGlobal(dono->rect().center());
        move(centro - QPoint(width() / 2, height() / 2));
    }
    CbxVendedor->setFocus();
}

#include "moc_AlteraVendedor.cpp"
