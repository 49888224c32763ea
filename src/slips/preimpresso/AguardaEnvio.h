#pragma once
#include <QDialog>

class QLabel;

// "Enviando Email": a small modeless window with a bold centred status line and a picture, shown
// while a background send runs. The caller shows it, starts the send and, on the user-interface
// thread, changes the status (defineStatus) and closes it when the send ends.
class TFrmAguardaEnvio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAguardaEnvio(QWidget* parent = nullptr);
    void defineStatus(const QString& texto);

    QLabel* LblStatus = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
