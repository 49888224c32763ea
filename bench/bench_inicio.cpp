// How long the program takes from its start to the first map of its login window, beside a bare Qt
// window started the same way in the same run. The X server reports each top-level window as it is
// mapped (the bench watches the root window), so the figure is what a person sees, and the windows
// mapped before the login are listed. Runs the program (build/src/app/zivavideze) on a database of
// its own, made once and warmed by a first start, then alternates the two starts and prints the
// median and the slowest of each and their ratio, and the processor time (user + system) each process
// had spent when its window was mapped: the process is stopped at that moment and read from /proc,
// a figure that a loaded machine sways less than the wall clock.
//
//   xvfb-run -a zv_bench_inicio "<connection string>" [vezes=9]
//
// SQLite: "Driver=SQLite;Database=<new file>". PostgreSQL: the server of the string; the database
// zv_bench_inicio on it is dropped and made again.
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

using namespace zv::db;

namespace {

void escreve(const QString& texto)
{
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// The X connection, watching every top-level window mapped on the screen.
class Vigia {
public:
    Vigia()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            throw zv::Erro(QStringLiteral("Sem servidor X (rode com xvfb-run -a)."));
        m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_raiz, XCB_CW_EVENT_MASK, &mascara);
        m_nome = atomo("_NET_WM_NAME");
        m_utf8 = atomo("UTF8_STRING");
        m_pid = atomo("_NET_WM_PID");
        xcb_flush(m_c);
    }
    ~Vigia() { xcb_disconnect(m_c); }

    struct Mapa {
        qint64 ns = -1;
        qint64 cpuNs = -1;  // user + system time of the process when the window was mapped
        qint64 falhas = -1; // its page faults (minor + major) by then
        qint64 cpuPrincipalNs = -1; // user + system time of its main thread alone
        QStringList antes; // titles of the process's windows mapped before
    };

    // Waits for the process `pid` to map a window whose title starts with `titulo`; the time is
    // read from `relogio`. -1 after `limiteMs` without it.
    Mapa espera(qint64 pid, const QString& titulo, const QElapsedTimer& relogio, int limiteMs)
    {
        Mapa m;
        pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
        while (relogio.elapsed() < limiteMs) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(m_c)) {
                const qint64 quando = relogio.nsecsElapsed();
                if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* mn = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                    if (!mn->override_redirect) {
                        // The process is stopped before the window is asked for its owner and
                        // title (two round trips to the server), so its time is the map's; it goes
                        // on when the window is another's.
                        qint64 falhas = -1;
                        qint64 principal = -1;
                        const qint64 cpu = tempoProcessador(pid, falhas, principal);
                        if (propriedade(mn->window, m_pid, XCB_ATOM_CARDINAL).toLongLong() == pid) {
                            const QString t = titulo_(mn->window);
                            if (t.startsWith(titulo)) {
                                m.ns = quando;
                                m.cpuNs = cpu;
                                m.falhas = falhas;
                                m.cpuPrincipalNs = principal;
                                free(ev);
                                return m;
                            }
                            m.antes << t;
                        }
                        ::kill(pid_t(pid), SIGCONT);
                    }
                }
                free(ev);
            }
            poll(&p, 1, 5);
        }
        return m;
    }

private:
    // Stops the process and answers its user + system time (its threads, ended ones included),
    // with its page faults in `falhas` and the time of its main thread alone in `principal` (what
    // the window waited for where the other threads had cores of their own).
    static qint64 tempoProcessador(qint64 pid, qint64& falhas, qint64& principal)
    {
        ::kill(pid_t(pid), SIGSTOP);
        qint64 total = -1;
        if (!leStat(QStringLiteral("/proc/%1/stat").arg(pid), total, &falhas))
            return -1;
        leStat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid), principal, nullptr);
        return total;
    }

    static bool leStat(const QString& caminho, qint64& ns, qint64* falhas)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray linha = f.readAll();
        // The fields after the command name (which may hold spaces): minflt and majflt are the 8th
        // and 10th of them, utime and stime the 12th and 13th, in clock ticks.
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        if (campos.size() < 13)
            return false;
        if (falhas)
            *falhas = campos[7].toLongLong() + campos[9].toLongLong();
        const qint64 ticks = campos[11].toLongLong() + campos[12].toLongLong();
        ns = ticks * (1000000000LL / sysconf(_SC_CLK_TCK));
        return true;
    }

    xcb_atom_t atomo(const char* nome)
    {
        auto* r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    QVariant propriedade(xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo)
    {
        auto* r = xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, nome, tipo, 0, 1024), nullptr);
        QVariant v;
        if (r && xcb_get_property_value_length(r) > 0) {
            const char* dados = static_cast<const char*>(xcb_get_property_value(r));
            if (tipo == XCB_ATOM_CARDINAL)
                v = qint64(*reinterpret_cast<const uint32_t*>(dados));
            else
                v = QString::fromUtf8(dados, xcb_get_property_value_length(r));
        }
        free(r);
        return v;
    }

    QString titulo_(xcb_window_t w)
    {
        const QVariant t = propriedade(w, m_nome, m_utf8);
        return t.isValid() ? t.toString() : propriedade(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).toString();
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_raiz = 0;
    xcb_atom_t m_nome = 0, m_utf8 = 0, m_pid = 0;
};

// Starts `programa` and answers the moment its window titled `titulo` is mapped; the process is
// ended at once.
Vigia::Mapa uma(Vigia& vigia, const QString& programa, const QStringList& argumentos, const QString& titulo)
{
    QProcess proc;
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer relogio;
    relogio.start();
    proc.start(programa, argumentos);
    if (!proc.waitForStarted(10000))
        throw zv::Erro(QStringLiteral("Não iniciou: ") + programa);
    const Vigia::Mapa m = vigia.espera(proc.processId(), titulo, relogio, 60000);
    proc.kill();
    proc.waitForFinished(10000);
    return m;
}

double ms(qint64 ns) { return double(ns) / 1e6; }

struct Serie {
    std::vector<qint64> ns;
    double mediana() const
    {
        auto v = ns;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : ms(v[v.size() / 2]);
    }
    double pior() const { return ns.empty() ? 0 : ms(*std::max_element(ns.begin(), ns.end())); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        escreve(QStringLiteral("uso: xvfb-run -a zv_bench_inicio \"<string de conexão>\" [vezes=9]\n"));
        return 2;
    }
    const int vezes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 9;
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString programa = QFileInfo(bin.filePath(QStringLiteral("../src/app/zivavideze"))).absoluteFilePath();
    const QString janelaNua = bin.filePath(QStringLiteral("zv_bench_janela_nua"));
    try {
        // The program's folder and the workstation's, fresh: ConfSQL.ini and the keys live there.
        QTemporaryDir pasta;
        qputenv("ZIVAVIDEZE_HOME", QFile::encodeName(pasta.path()));
        qputenv("ZIVAVIDEZE_ESTACAO", QFile::encodeName(pasta.filePath(QStringLiteral("estacao"))));
        qunsetenv("QT_QPA_PLATFORM");
        ParametrosConexao p = ParametrosConexao::deTexto(QString::fromLocal8Bit(argv[1]));
        if (p.motor == Motor::PostgreSQL) {
            {
                const QSqlDatabase adm = abre(QStringLiteral("adm"), p);
                executa(adm, QStringLiteral("DROP DATABASE IF EXISTS zv_bench_inicio WITH (FORCE)"));
                executa(adm, QStringLiteral("CREATE DATABASE zv_bench_inicio"));
            }
            fecha(QStringLiteral("adm"));
            p.banco = QStringLiteral("zv_bench_inicio");
        } else if (QFile::exists(p.banco)) {
            throw zv::Erro(QStringLiteral("O arquivo SQLite já existe: use um arquivo novo."));
        }
        GravaConexaoConfSQL(p.paraTexto());
        // The administrator, so that the login (not the first access) opens; the program's own
        // tables come at its first start, which is not timed.
        {
            const QSqlDatabase db = abre(QStringLiteral("preparo"), p);
            aplicaEsquema(db);
            SenhaUsuario::criaAdministrador(db, QStringLiteral("bench-1234"));
        }
        fecha(QStringLiteral("preparo"));
        Vigia vigia;
        const QString titulo = QStringLiteral("Vorn");
        const Vigia::Mapa aquece = uma(vigia, programa, {}, titulo);
        if (aquece.ns < 0)
            throw zv::Erro(QStringLiteral("A janela de login não apareceu (janelas vistas: %1).").arg(aquece.antes.join(QStringLiteral(", "))));
        uma(vigia, janelaNua, {titulo}, titulo);
        uma(vigia, janelaNua, {titulo, QStringLiteral("--texto")}, titulo);
        Serie nua, texto, nossa, cpuNua, cpuTexto, cpuNossa, cpuPrincipal, falhasNua, falhasNossa;
        QStringList antes;
        for (int i = 0; i < vezes; ++i) {
            const Vigia::Mapa a = uma(vigia, janelaNua, {titulo}, titulo);
            const Vigia::Mapa t = uma(vigia, janelaNua, {titulo, QStringLiteral("--texto")}, titulo);
            const Vigia::Mapa b = uma(vigia, programa, {}, titulo);
            if (a.ns < 0 || t.ns < 0 || b.ns < 0)
                throw zv::Erro(QStringLiteral("Uma das janelas não apareceu."));
            nua.ns.push_back(a.ns);
            texto.ns.push_back(t.ns);
            nossa.ns.push_back(b.ns);
            cpuNua.ns.push_back(a.cpuNs);
            cpuTexto.ns.push_back(t.cpuNs);
            cpuNossa.ns.push_back(b.cpuNs);
            cpuPrincipal.ns.push_back(b.cpuPrincipalNs);
            // Counts kept in the series' unit (its median divides by a million).
            falhasNua.ns.push_back(a.falhas * 1000000);
            falhasNossa.ns.push_back(b.falhas * 1000000);
            antes = b.antes;
        }
        escreve(QStringLiteral("início → janela de login mapeada, %1, %2 vezes\n").arg(p.motor == Motor::PostgreSQL ? "PostgreSQL" : "SQLite").arg(vezes));
        escreve(QStringLiteral("  janela Qt nua:  mediana %1 ms, pior %2 ms\n").arg(nua.mediana(), 0, 'f', 1).arg(nua.pior(), 0, 'f', 1));
        escreve(QStringLiteral("  janela Qt com os textos de um login (rótulos, campos, botão): mediana %1 ms, pior %2 ms, "
                               "%3× a nua\n")
                    .arg(texto.mediana(), 0, 'f', 1)
                    .arg(texto.pior(), 0, 'f', 1)
                    .arg(texto.mediana() / nua.mediana(), 0, 'f', 2));
        escreve(QStringLiteral("  zivavideze:     mediana %1 ms, pior %2 ms\n").arg(nossa.mediana(), 0, 'f', 1).arg(nossa.pior(), 0, 'f', 1));
        escreve(QStringLiteral("  razão: %1× (à janela com textos: %2×)\n")
                    .arg(nossa.mediana() / nua.mediana(), 0, 'f', 2)
                    .arg(nossa.mediana() / texto.mediana(), 0, 'f', 2));
        escreve(QStringLiteral("  processador (usuário + sistema) até o mapa: nua mediana %1 ms, zivavideze mediana %2 ms, "
                               "pior %3 ms, razão %4×\n")
                    .arg(cpuNua.mediana(), 0, 'f', 0)
                    .arg(cpuNossa.mediana(), 0, 'f', 0)
                    .arg(cpuNossa.pior(), 0, 'f', 0)
                    .arg(cpuNossa.mediana() / cpuNua.mediana(), 0, 'f', 2));
        escreve(QStringLiteral("  processador da linha principal do zivavideze até o mapa: mediana %1 ms; janela com textos: "
                               "mediana %2 ms\n")
                    .arg(cpuPrincipal.mediana(), 0, 'f', 0)
                    .arg(cpuTexto.mediana(), 0, 'f', 0));
        escreve(QStringLiteral("  falhas de página até o mapa: nua mediana %1, zivavideze mediana %2, razão %3×\n")
                    .arg(falhasNua.mediana(), 0, 'f', 0)
                    .arg(falhasNossa.mediana(), 0, 'f', 0)
                    .arg(falhasNossa.mediana() / falhasNua.mediana(), 0, 'f', 2));
        double carga[3] = {0, 0, 0};
        if (getloadavg(carga, 3) == 3)
            escreve(QStringLiteral("  carga da máquina: %1 %2 %3\n").arg(carga[0], 0, 'f', 2).arg(carga[1], 0, 'f', 2).arg(carga[2], 0, 'f', 2));
        escreve(QStringLiteral("  janelas mapeadas antes do login: %1\n").arg(antes.isEmpty() ? QStringLiteral("nenhuma") : antes.join(QStringLiteral(", "))));
    } catch (const std::exception& e) {
        escreve(QStringLiteral("erro: %1\n").arg(zv::detalheDe(e)));
        return 1;
    }
    return 0;
}
