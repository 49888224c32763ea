#pragma once
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

// A screen opened from the main menu: a child window of the main window's MDI area (a window of
// its own when there is no main window). FormCreate runs once, before the screen is first shown
// (or where the screen's constructor calls cria()); closing frees the screen and emits fechado(),
// with which the opener may enable its menu item again.
class TTelaMdi : public QWidget {
    Q_OBJECT
public:
    explicit TTelaMdi(QWidget* parent = nullptr);

    // Shows the screen as a child window of the main window (created on the first call).
    void mostra();
    // The child window that hosts the screen; null when it is shown on its own.
    QMdiSubWindow* janelaMdi() const;
    // Closes the screen (and its child window).
    void fecha();

    // Fits a child window into its MDI area: no larger than the area's visible part, wholly
    // inside it (so its borders and buttons show without scrolling the area).
    static void ajustaNaArea(QMdiSubWindow* janela);

    // The MDI area that hosts the screens: the main window declares its own when it is built
    // (cleared when the area is destroyed).
    static void defineAreaPrincipal(QMdiArea* area);
    static QMdiArea* areaPrincipal();

    // The calling thread's connection (the main connection on the screens' thread).
    static QSqlDatabase db();
    // One event-log row through the screens' writer (LogEventos::registra): the run date, the
    // server's time and the logged-in user. Joins the transaction open on the connection.
    static int GravaEvento(const QString& dsEvento, const QString& dsLancamento, const QString& cdOpcao,
                           zv::Currency vlValor = {}, const QString& dsDocumento = {}, const QString& dadosAlteracao = {});

Q_SIGNALS:
    void fechado();

protected:
    // Runs once before the first showing (subclasses call the base first).
    virtual void FormCreate() {}
    // Asked before the screen closes (its window's close button, Sair, the main window's end);
    // false keeps it open.
    virtual bool FormCloseQuery() { return true; }
    // Runs when the screen closes, before it is freed.
    virtual void FormClose() {}

    // Runs FormCreate now, unless it already ran.
    void cria();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_criada = false;
    bool m_fechada = false;
};
