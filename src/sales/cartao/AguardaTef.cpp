/*
 * Shows a modal wait while a TEF exchange runs. The caller enters through aguarda, which opens the
 * dialog only for an exchange still in progress and then answers the exchange's own result, not
 * the dialog's code. A 200 ms timer and the exchange's state signal both refresh the countdown,
 * and the end of the exchange closes the dialog.
 */
#include "sales/cartao/AguardaTef.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv::vendas {

// The exchange is held by reference and must outlive the dialog. The window flags give a title bar
// without a close button.
TfrmAguardaTef::TfrmAguardaTef(QWidget* pai, zv::tef::TrocaArquivos& troca, const QString& mensagem)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_troca(troca)
{
    setObjectName(QStringLiteral("frmAguardaTef"));
    setWindowTitle(QStringLiteral("TEF"));
    setModal(true);
    setMinimumWidth(340);
    auto* raiz = new QVBoxLayout(this);
    lblMensagem = new QLabel(mensagem, this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    QFont f = lblMensagem->font();
    f.setBold(true);
    lblMensagem->setFont(f);
    lblTempo = new QLabel(this);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    btnCancelarEspera = new QPushButton(QStringLiteral("Cancelar espera"), this);
    btnCancelarEspera->setObjectName(QStringLiteral("btnCancelarEspera"));
    // Otherwise Enter could press the button and cancel the exchange by accident.
    btnCancelarEspera->setAutoDefault(false);
    raiz->addWidget(lblMensagem);
    raiz->addWidget(lblTempo);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(btnCancelarEspera);
    raiz->addLayout(linha);

    connect(btnCancelarEspera, &QPushButton::clicked, this, [this] { m_troca.cancela(); });
    connect(&m_troca, &zv::tef::TrocaArquivos::concluida, this, &QDialog::accept);
    connect(&m_troca, &zv::tef::TrocaArquivos::mudouEstado, this, &TfrmAguardaTef::atualiza);
    m_relogio = new QTimer(this);
    connect(m_relogio, &QTimer::timeout, this, &TfrmAguardaTef::atualiza);
    m_relogio->start(200);
    atualiza();
}

void TfrmAguardaTef::atualiza()
{
    // Rounds up to whole seconds, so 1 ms left still shows 1 s and 2001 ms shows 3 s; 0 appears
    // only when no time is left.
    const int segundos = (m_troca.restanteMs() + 999) / 1000;
    const bool reconhecendo = m_troca.estado() == zv::tef::TrocaArquivos::Estado::AguardandoReconhecimento;
    lblTempo->setText((reconhecendo ? QStringLiteral("Aguardando o módulo TEF: %1 s") : QStringLiteral("Tempo restante: %1 s"))
                          .arg(segundos));
}

void TfrmAguardaTef::reject()
{
    // Esc is the cancel button: the exchange ends and closes the dialog.
    m_troca.cancela();
    // If the exchange has not ended yet after the cancel, the dialog stays open and concluida
    // closes it later.
    if (m_troca.terminou())
        QDialog::reject();
}

zv::tef::TrocaArquivos::Resultado TfrmAguardaTef::aguarda(QWidget* pai, zv::tef::TrocaArquivos& troca, const QString& mensagem)
{
    if (!troca.terminou()) {
        TfrmAguardaTef d(pai, troca, mensagem);
        // Checked again after construction: once concluida has been emitted, nothing would close a
        // dialog opened afterwards.
        if (!troca.terminou())
            d.exec();
    }
    return troca.resultado();
}

} // namespace zv::vendas

#include "moc_AguardaTef.cpp"
