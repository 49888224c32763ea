/*
 * Shows a small notice in a corner of the screen saying that an update is available, with one
 * button to start the launcher and one to dismiss it. A guarded static pointer holds the current
 * window: mostra creates one only when that pointer is null, and closing the window deletes it,
 * which clears the pointer for the next notice. Placement happens in showEvent, each time the
 * window is shown.
 */
#include "makerlink/ftp/FrmPopUpAtualizacao.h"

#include "dialogs/busca/BuscaObjeto.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// QPointer becomes null by itself when the widget is destroyed, so nobody has to reset it.
QPointer<TFormPopUpAtualizacao>& referencia()
{
    static QPointer<TFormPopUpAtualizacao> p;
    return p;
}
} // namespace

TFormPopUpAtualizacao::TFormPopUpAtualizacao(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormPopUpAtualizacao"));
    // Closing must also delete the window. If it were merely hidden, referencia() would stay set
    // and mostra would never open another.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(316, 98);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::Box);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(painel);

    auto* atencao = new QLabel(QStringLiteral("Atenção"), painel);
    atencao->setObjectName(QStringLiteral("Label1"));
    atencao->setAlignment(Qt::AlignHCenter);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    atencao->setFont(f);
    QPalette vermelho = atencao->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    atencao->setPalette(vermelho);

    auto* texto = new QLabel(QStringLiteral("Existe uma nova atualização da Quillon Informática"), painel);
    texto->setObjectName(QStringLiteral("Label2"));
    texto->setAlignment(Qt::AlignHCenter);
    texto->setWordWrap(true);
    QFont negrito = texto->font();
    negrito.setBold(true);
    texto->setFont(negrito);

    m_btnAtualizar = new QPushButton(QStringLiteral("   Atualizar"), painel);
    m_btnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    m_btnAtualizar->setFlat(true);
    m_btnFechar = new QPushButton(QStringLiteral("Mais tarde"), painel);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));
    m_btnFechar->setFlat(true);
    connect(m_btnAtualizar, &QPushButton::clicked, this, &TFormPopUpAtualizacao::BtnAtualizarClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &TFormPopUpAtualizacao::BtnFecharClick);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_btnAtualizar);
    botoes->addWidget(m_btnFechar);
    auto* dentro = new QVBoxLayout(painel);
    dentro->setContentsMargins(4, 2, 4, 2);
    dentro->setSpacing(0);
    dentro->addWidget(atencao);
    dentro->addWidget(texto);
    dentro->addLayout(botoes);
}

TFormPopUpAtualizacao::~TFormPopUpAtualizacao() = default;

TFormPopUpAtualizacao* TFormPopUpAtualizacao::aberta() { return referencia().data(); }

void TFormPopUpAtualizacao::mostra()
{
    if (referencia())
        return;
    // Created without a parent, so no other widget frees it; its own close does.
    referencia() = new TFormPopUpAtualizacao;
    referencia()->show();
}

// Leaves the notice open; only the other button calls close().
void TFormPopUpAtualizacao::BtnAtualizarClick() { TBuscaObjeto::AbreLauncher(); }

void TFormPopUpAtualizacao::BtnFecharClick() { close(); }

void TFormPopUpAtualizacao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The offsets are measured from the work area's right and bottom edges. For an area of 1920 by
    // 1040 at 0,0 the window goes to x = 1920 - 316 - 10 = 1594 and y = 1040 - 98 - 55 = 887.
    // Without a primary screen it is not moved.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        move(area.left() + area.width() - width() - 10, area.top() + area.height() - height() - 55);
    }
}

#include "moc_FrmPopUpAtualizacao.cpp"
