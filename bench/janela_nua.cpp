// A bare Qt window: the floor of zv_bench_inicio. It shows one empty top-level window titled with
// the first argument and waits to be ended. With a second argument "--texto" the window holds what
// a login form holds and nothing else (two labels, two fields, a button), the floor of any window
// with text: its first layout loads the fonts.
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("janela"));
    janela.resize(420, 260);
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--texto")) {
        auto* forma = new QFormLayout(&janela);
        forma->addRow(new QLabel(QStringLiteral("Usuário")), new QLineEdit);
        auto* senha = new QLineEdit;
        senha->setEchoMode(QLineEdit::Password);
        forma->addRow(new QLabel(QStringLiteral("Senha")), senha);
        forma->addRow(new QPushButton(QStringLiteral("Entrar")));
    }
    janela.show();
    return app.exec();
}
