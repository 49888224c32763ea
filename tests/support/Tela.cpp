#include "Tela.h"

#include <QAbstractItemView>
#include <QMouseEvent>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QDir>
#include <QFileInfo>

// Qt's shortcut dispatch for a synthesised key (exported by Qt GUI for test drivers).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace zv::teste {

void tecla(QWidget* w, int k, Qt::KeyboardModifiers mod, const QString& texto)
{
    // As a key from the keyboard: the window's shortcuts come first (a key a shortcut takes never
    // reaches the widget), as Qt's own test driver does.
    if (qt_sendShortcutOverrideEvent(w, 0, k, mod, texto, false, 1)) {
        processa();
        return;
    }
    QKeyEvent press(QEvent::KeyPress, k, mod, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mod, texto);
    QApplication::sendEvent(w, &release);
    processa();
}

void digita(QWidget* w, const QString& texto)
{
    w->setFocus(Qt::OtherFocusReason);
    for (QChar c : texto) {
        int k = c.toUpper().unicode();
        if (c == QLatin1Char(',')) k = Qt::Key_Comma;
        else if (c == QLatin1Char('.')) k = Qt::Key_Period;
        else if (c == QLatin1Char('-')) k = Qt::Key_Minus;
        // The keys follow the focus as it moves inside the box's window (a box that passes it on);
        // a focus still in another window (a dialog whose activation the platform has not handed
        // over yet) never takes them.
        QWidget* foco = QApplication::focusWidget();
        tecla(foco && foco->window() == w->window() ? foco : w, k, Qt::NoModifier, QString(c));
    }
}

void digitaSobre(QComboBox* lista, const QString& texto)
{
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(lista->lineEdit(), nullptr);
    lista->setFocus(Qt::OtherFocusReason);
    lista->lineEdit()->selectAll();
    digita(lista, texto);
}

void clica(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    b->click();
    processa();
}

void clicaComMouse(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    for (QWidget* f = w; f; f = f->parentWidget()) {
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            f->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (f->isWindow())
            break;
    }
    const QPoint p = w->rect().center();
    QMouseEvent aperta(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
    processa();
}

void digitaNaCelula(QAbstractItemView* grade, const QModelIndex& celula, const QString& texto)
{
    ASSERT_NE(grade, nullptr);
    grade->setFocus(Qt::MouseFocusReason);
    grade->setCurrentIndex(celula);
    processa();
    tecla(grade, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != grade && grade->isAncestorOf(editor)) << "a célula não abriu o editor";
    digita(editor, texto);
}

void duploClique(QAbstractItemView* lista, const QModelIndex& celula)
{
    ASSERT_NE(lista, nullptr);
    QWidget* v = lista->viewport();
    const QPoint p = celula.isValid() ? lista->visualRect(celula).center() : QPoint(5, 5);
    QMouseEvent e(QEvent::MouseButtonDblClick, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &e);
    processa();
}

void processa(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::sendPostedEvents();
        if (ms > 0)
            QThread::msleep(5);
    } while (t.elapsed() < ms);
}

namespace {

void salva(const QImage& img, QWidget* w, const QString& arquivo)
{
    const QString pasta = pastaFotos();
    QDir().mkpath(pasta);
    const QString nome = arquivo.isEmpty() ? w->objectName() + QStringLiteral(".png") : QFileInfo(arquivo).fileName();
    img.save(QDir(pasta).filePath(nome));
}

} // namespace

void foto(QWidget* w, const QString& arquivo)
{
    // Grabbing and compressing hundreds of pictures costs the suite more than the tests
    // themselves: they are made only when a person asked for them.
    if (qEnvironmentVariableIsSet("ZV_FOTOS"))
        salva(w->grab().toImage(), w, arquivo);
}

QImage imagem(QWidget* w, const QString& arquivo)
{
    const QImage img = w->grab().toImage();
    if (qEnvironmentVariableIsSet("ZV_FOTOS"))
        salva(img, w, arquivo);
    return img;
}

QString pastaFotos()
{
    // ZV_FOTOS names a folder that keeps every picture for a person to look at; otherwise the
    // pictures stay next to the test program, in the build folder.
    const QString pasta = qEnvironmentVariable("ZV_FOTOS");
    return pasta.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fotos")) : pasta;
}

} // namespace zv::teste
