#pragma once
#include <QWidget>

class QLabel;

// "Enviando Email": the small wait window of a background send. The caller creates and shows it,
// starts the sending thread and lets the thread change LblStatus and close it, both through the
// user-interface thread (defineStatus and close are safe to queue from there).
class TFrmAguardaEnvio : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguardaEnvio(QWidget* principal = nullptr);

    QLabel* LblStatus;
    QLabel* Image1;

public Q_SLOTS:
    void defineStatus(const QString& texto);
};
