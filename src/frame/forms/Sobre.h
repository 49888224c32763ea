#pragma once
#include <QDialog>

class QLabel;

// The about form; also the start-up splash.
class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* parent = nullptr);
    // Shows the form at once, painted before the caller goes on.
    void Configura();
    QLabel* LblData() const { return m_lblData; }
    QLabel* LblUltCompilacao() const { return m_lblUltCompilacao; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    static QString textoData(const QString& arquivo);
    QLabel* m_image1;
    QLabel* m_lblData;
    QLabel* m_lblUltCompilacao;
};
