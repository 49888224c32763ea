#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "platform/core/HashSenha.h"
#include "platform/db/Conexao.h"
#include "platform/ui/Guarda.h"

// Test programs run Qt on the offscreen platform with the program's own application object.
// CTest names the engine of each entry: ZV_TEST_MOTOR=sqlite runs on SQLite whatever ZV_TEST_PG
// says; ZV_TEST_MOTOR=postgres takes its server from ZV_TEST_PG_SERVIDOR and reports itself
// skipped (77) when none is named. Run by hand without ZV_TEST_MOTOR, ZV_TEST_PG decides.
namespace {

// Nobody looks at the windows the tests show: the expose and update requests that would paint them
// are dropped, which takes most of a screen test's time. Painting on request (grab(), render())
// still runs, and with ZV_FOTOS set (pictures for a person) windows are painted as usual.
class SemPintura : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Expose)
            return o->isWindowType();
        if (e->type() == QEvent::UpdateRequest)
            return o->isWidgetType() && static_cast<QWidget*>(o)->isWindow();
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QByteArray motor = qgetenv("ZV_TEST_MOTOR");
    if (motor == "sqlite")
        qunsetenv("ZV_TEST_PG");
    if (motor == "postgres") {
        const QByteArray servidor = qgetenv("ZV_TEST_PG_SERVIDOR");
        if (servidor.isEmpty()) {
            std::fputs("Sem servidor PostgreSQL (ZV_TEST_PG_SERVIDOR): testes não executados.\n", stderr);
            return 77;
        }
        qputenv("ZV_TEST_PG", servidor);
    }
    // The tests reach no host but this machine: every transfer elsewhere goes to a proxy on a closed
    // local port and fails at once, as on a workstation whose local network is up without internet
    // (libcurl reads these variables; a transfer given a proxy of its own, like a test's, keeps it).
    for (const char* nome : {"all_proxy", "ALL_PROXY"})
        qputenv(nome, "http://127.0.0.1:1");
    for (const char* nome : {"no_proxy", "NO_PROXY"})
        qputenv(nome, "127.0.0.1,localhost,::1");
    for (const char* nome : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "FTP_PROXY"})
        qunsetenv(nome);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    zv::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zivavideze"));
    SemPintura semPintura;
    if (!qEnvironmentVariableIsSet("ZV_FOTOS"))
        app.installEventFilter(&semPintura);
    zv::hashSenhaComCustoMinimo();
    // SQLite answers unordered rows in the reverse of its usual order: a read that relies on an
    // order it does not state fails here as it would on PostgreSQL.
    zv::db::inverteOrdemNaoDeclarada();
    ::testing::InitGoogleTest(&argc, argv);
    const int r = RUN_ALL_TESTS();
    zv::teste::encerraTestes();
    return r;
}
