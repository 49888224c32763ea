#pragma once
#include "platform/tef/TrocaArquivos.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace zv::vendas {

// The wait for a card client: the message, the seconds left and "Cancelar espera". The exchange
// runs on its own timer, so the screens behind keep repainting; the dialog closes by itself when
// the exchange ends (answered, timed out or cancelled).
class TfrmAguardaTef : public QDialog {
    Q_OBJECT
public:
    TfrmAguardaTef(QWidget* pai, zv::tef::TrocaArquivos& troca, const QString& mensagem);

    QLabel* lblMensagem;
    QLabel* lblTempo;
    QPushButton* btnCancelarEspera;

    // Waits for the exchange with this dialog up; answers its result.
    static zv::tef::TrocaArquivos::Resultado aguarda(QWidget* pai, zv::tef::TrocaArquivos& troca, const QString& mensagem);

protected:
    void reject() override;

private:
    void atualiza();

    zv::tef::TrocaArquivos& m_troca;
    QTimer* m_relogio;
};

} // namespace zv::vendas
