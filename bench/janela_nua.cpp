// A bare Qt window: the floor of zv_bench_inicio. It shows one empty top-level window titled with
// the first argument and waits to be ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("janela"));
    janela.resize(420, 260);
    janela.show();
    return app.exec();
}
