/*
 * An accept thread takes each client of the local port, opens a matching connection to the server
 * and gives the pair to a relay thread, which copies bytes both ways until one side closes, the
 * object stops or a cut falls. A test points its client at porta(), calls corta() just before the
 * save under test and reads cortou() afterwards. Test and relay threads share only atomics for the
 * cut and the stop.
 */
#pragma once
// A TCP relay on 127.0.0.1 between the program and the test's PostgreSQL server that can cut a
// session exactly at its COMMIT: before the server receives it (nothing committed) or after the
// server answered it (committed, the answer lost). The client must not use SSL (the relay reads
// the protocol's messages), so the tests that use it set PGSSLMODE=disable.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zv::teste {

class ProxyCorte {
public:
    enum class Corte { Nenhum, AntesDoCommit, DepoisDoCommit };

    // Binding to port 0 lets the system choose a free port, which getsockname reads back. The
    // socket already listens when the constructor returns, so a client can connect at once.
    ProxyCorte(const QString& host, int porta)
        : m_destino(porta)
        , m_host(host.toStdString())
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t n = sizeof a;
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_escuta, 16) != 0
            || ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("o proxy de teste não abriu a porta");
        m_porta = ntohs(a.sin_port);
        // Started last, when the socket and the port are set and every member is constructed,
        // since the thread uses them straight away.
        m_aceita = std::thread([this] { aceita(); });
    }
    ~ProxyCorte()
    {
        // The loops wake from poll at least every 50 ms and see this flag. The accept thread is
        // joined first, so no relay can be added to m_ligacoes while the loop below joins them.
        m_parar = true;
        if (m_aceita.joinable())
            m_aceita.join();
        std::lock_guard<std::mutex> l(m_trava);
        for (std::thread& t : m_ligacoes)
            t.join();
        ::close(m_escuta);
    }
    ProxyCorte(const ProxyCorte&) = delete;
    ProxyCorte& operator=(const ProxyCorte&) = delete;

    quint16 porta() const { return m_porta; }
    // Arms the cut for the next COMMIT any session sends; it happens once.
    void corta(Corte c) { m_corte = c; m_cortou = false; }
    // Stays true from the cut until the next corta().
    bool cortou() const { return m_cortou; }

private:
    void aceita()
    {
        while (!m_parar) {
            pollfd p{m_escuta, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int cliente = ::accept(m_escuta, nullptr, nullptr);
            if (cliente < 0)
                continue;
            const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(m_destino));
            ::inet_pton(AF_INET, m_host == "localhost" ? "127.0.0.1" : m_host.c_str(), &a.sin_addr);
            // With no server behind it the client is closed too, so it sees a lost connection
            // instead of waiting for an answer.
            if (::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(cliente);
                ::close(servidor);
                continue;
            }
            std::lock_guard<std::mutex> l(m_trava);
            m_ligacoes.emplace_back([this, cliente, servidor] { repassa(cliente, servidor); });
        }
    }

    // send may take only part of the data, so it repeats until all n bytes are gone. MSG_NOSIGNAL
    // turns a write to a closed peer into an error return; without it SIGPIPE would end the test
    // process.
    static bool envia(int fd, const char* dados, ssize_t n)
    {
        while (n > 0) {
            const ssize_t e = ::send(fd, dados, size_t(n), MSG_NOSIGNAL);
            if (e <= 0)
                return false;
            dados += e;
            n -= e;
        }
        return true;
    }

    // Relays one session. In the pattern below, the length 11 counts its own 4 bytes, the 6
    // letters and the final zero, which with the leading Q makes 12 bytes. The literal is split in
    // two because the C of COMMIT would otherwise be read as another digit of the hex escape.
    void repassa(int cliente, int servidor)
    {
        // A simple-query message "COMMIT", as the driver sends it.
        static const QByteArray commit("Q\0\0\0\x0b" "COMMIT\0", 12);
        bool esperaResposta = false;
        char buf[16384];
        while (!m_parar) {
            pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0)
                continue;
            // Any event counts, hang-up and error included: recv then returns 0 or less and the
            // session ends.
            if (p[0].revents) {
                const ssize_t n = ::recv(cliente, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                const Corte c = m_corte;
                if (c != Corte::Nenhum && QByteArray::fromRawData(buf, n).contains(commit)) {
                    // Disarmed before acting, so later COMMITs pass through.
                    m_corte = Corte::Nenhum;
                    // Leaving before envia keeps the COMMIT from the server, which rolls the open
                    // transaction back when its connection closes.
                    if (c == Corte::AntesDoCommit) {
                        m_cortou = true;
                        break;
                    }
                    // This COMMIT is still forwarded below; the cut waits for the server's answer.
                    esperaResposta = true;
                }
                if (!envia(servidor, buf, n))
                    break;
            }
            if (p[1].revents) {
                const ssize_t n = ::recv(servidor, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                // The server's next bytes are taken as the answer to the COMMIT and dropped, so
                // the client sees only a closed connection.
                if (esperaResposta) {
                    m_cortou = true;
                    break;
                }
                if (!envia(cliente, buf, n))
                    break;
            }
        }
        ::close(cliente);
        ::close(servidor);
    }

    int m_escuta = -1;
    int m_destino;
    std::string m_host;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<Corte> m_corte{Corte::Nenhum};
    std::atomic<bool> m_cortou{false};
    std::thread m_aceita;
    std::mutex m_trava;
    std::vector<std::thread> m_ligacoes;
};

} // namespace zv::teste
