#pragma once
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <atomic>

class QLabel;

// Paces the wait form's animation: it only waits and asks the main thread for the next picture.
class TThreadAguarde : public QThread {
    Q_OBJECT
public:
    void para() { m_parar = true; }

Q_SIGNALS:
    void proximaFigura();

protected:
    void run() override;

private:
    std::atomic<bool> m_parar{false};
};

// "Aguarde..." with an animated picture, shown modeless while a long task runs.
class TformAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TformAguarde(QWidget* parent = nullptr);
    ~TformAguarde() override;
    // Opens and closes the program-wide wait form.
    static void abre();
    static void fecha();
    static TformAguarde* atual();
    bool animando() const { return m_thread != nullptr; }
    int figura() const { return m_figura; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraFigura();
    void paraAnimacao();
    QLabel* m_image1;
    TThreadAguarde* m_thread = nullptr;
    int m_figura = 0;
};
