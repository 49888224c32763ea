/*
 * The base class runs the listening loop in its thread and hands each connection to the subclass's
 * atende, closing it afterwards; connections are served one after another. A test builds the
 * server, sets what it should answer, calls inicia() for the port and then runs the code under
 * test. What the server's thread records is kept under a mutex and read back as copies, so a test
 * may look while the server still runs.
 */
#pragma once
// Small HTTP and FTP servers on 127.0.0.1 for the network tests. Each runs in a thread of its own
// with blocking sockets (the code under test blocks the test's thread while it talks to them).
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class ServidorTeste : public QThread {
public:
    ~ServidorTeste() override { para(); }
    // Starts listening; answers the port. A server that cannot listen, or does not within
    // `limiteMs`, fails the test with the reason (std::runtime_error) instead of waiting forever.
    quint16 inicia(int limiteMs = 10000)
    {
        // run() reports back through two atomics: a port other than 0 means it is listening,
        // m_falhou that it gave up.
        start();
        QElapsedTimer relogio;
        relogio.start();
        while (m_porta == 0 && !m_falhou) {
            if (relogio.elapsed() > limiteMs) {
                // The thread is stopped before throwing, so it does not go on running behind a
                // failed test.
                para();
                throw std::runtime_error("servidor de teste não abriu a porta em " + std::to_string(limiteMs) + " ms");
            }
            QThread::msleep(5);
        }
        if (m_falhou) {
            // run() returns right after raising m_falhou, so this wait is short.
            wait();
            QMutexLocker t(&m_travaErro);
            throw std::runtime_error("servidor de teste não abriu a porta: " + m_erro.toStdString());
        }
        return m_porta;
    }
    // Stops the thread; every subclass calls it in its own destructor, while its members still live.
    void para()
    {
        // The loop in run() sees the flag between connections, so a dialogue under way finishes
        // first. A second call, as from the base's destructor, finds the thread ended and returns
        // at once.
        m_parar = true;
        wait();
    }

protected:
    void run() override
    {
        // Created here and not as a member, so that the server and its sockets belong to the
        // thread that uses them.
        QTcpServer servidor;
        if (!servidor.listen(QHostAddress::LocalHost, 0) || servidor.serverPort() == 0) {
            QMutexLocker t(&m_travaErro);
            // The text is written before the flag is raised, so inicia() finds it when it sees the
            // failure.
            m_erro = servidor.errorString();
            m_falhou = true;
            return;
        }
        m_porta = servidor.serverPort();
        while (!m_parar) {
            // The short wait lets the loop look at m_parar about 20 times a second when no client
            // comes.
            if (!servidor.waitForNewConnection(50))
                continue;
            // Destroyed at the end of each turn, before the server that is its parent.
            std::unique_ptr<QTcpSocket> s(servidor.nextPendingConnection());
            atende(*s);
            s->disconnectFromHost();
            if (s->state() != QAbstractSocket::UnconnectedState)
                s->waitForDisconnected(1000);
        }
    }
    virtual void atende(QTcpSocket& s) = 0;

    // The line comes with its ending, so a blank line is "\r\n" and an empty result means the peer
    // closed or sent nothing for 5 seconds.
    static QByteArray linha(QTcpSocket& s)
    {
        while (!s.canReadLine())
            if (!s.waitForReadyRead(5000))
                return {};
        return s.readLine();
    }
    // The thread runs no event loop, so the wait is what pushes the data out to the socket.
    static void escreve(QTcpSocket& s, const QByteArray& dados)
    {
        s.write(dados);
        s.waitForBytesWritten(5000);
    }

    std::atomic<bool> m_parar{false};
    std::atomic<quint16> m_porta{0};

private:
    std::atomic<bool> m_falhou{false};
    QMutex m_travaErro;
    QString m_erro;
};

// Answers every request through `resposta`; keeps the requests it saw.
class ServidorHttp : public ServidorTeste {
public:
    struct Pedido {
        QByteArray alvo;                      // the request target as sent
        // A repeated header keeps its last value.
        QHash<QByteArray, QByteArray> campos; // header names in lower case
        QByteArray metodo;                    // "GET", "POST", …
        QByteArray corpo;                     // the body, by its Content-Length
    };
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        QByteArray cabecalhos; // extra header lines, each ending in \r\n
    };
    // Runs in the server's thread and is read without a lock, so set it before inicia(). When
    // unset, requests get a 404.
    std::function<Resposta(const Pedido&)> resposta;

    // Stops the thread before the members it uses go away (the base's destructor comes too late).
    ~ServidorHttp() override { para(); }

    QList<Pedido> pedidos() const
    {
        QMutexLocker l(&m_trava);
        return m_pedidos;
    }

protected:
    void atende(QTcpSocket& s) override
    {
        Pedido p;
        const QList<QByteArray> primeira = linha(s).trimmed().split(' ');
        // A connection that sends no usable request line is closed without being recorded.
        if (primeira.size() < 2)
            return;
        p.metodo = primeira[0];
        p.alvo = primeira[1];
        // The blank line after the headers ends the loop, and so does a time-out, since both trim
        // to empty.
        for (QByteArray l = linha(s).trimmed(); !l.isEmpty(); l = linha(s).trimmed()) {
            // Only the first colon separates: "Host: a:80" gives "host" and "a:80".
            const int i = l.indexOf(':');
            if (i > 0)
                p.campos.insert(l.left(i).trimmed().toLower(), l.mid(i + 1).trimmed());
        }
        // Without the header this is 0 and no body is read.
        const qsizetype tamanho = p.campos.value("content-length").toLongLong();
        // Bytes that arrived along with the headers are already buffered, so they are checked
        // first; waiting for new ones would stall until the time-out.
        while (p.corpo.size() < tamanho && (s.bytesAvailable() > 0 || s.waitForReadyRead(5000)))
            p.corpo += s.read(tamanho - p.corpo.size());
        {
            // Recorded before the answer is made, and unlocked again so that resposta may itself
            // call pedidos() without a deadlock.
            QMutexLocker l(&m_trava);
            m_pedidos << p;
        }
        const Resposta r = resposta ? resposta(p) : Resposta{404, {}, {}};
        escreve(s, "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " + QByteArray::number(r.corpo.size())
                       + "\r\nConnection: close\r\n" + r.cabecalhos + "\r\n" + r.corpo);
    }

private:
    mutable QMutex m_trava;
    QList<Pedido> m_pedidos;
};

// A minimal passive-mode FTP server with one account and an in-memory file tree.
class ServidorFtpTeste : public ServidorTeste {
public:
    ServidorFtpTeste(QByteArray usuario, QByteArray senha) : m_usuario(std::move(usuario)), m_senha(std::move(senha)) {}
    ~ServidorFtpTeste() override { para(); }

    QHash<QString, QByteArray> arquivos() const
    {
        QMutexLocker l(&m_trava);
        return m_arquivos;
    }
    // Storing "a/b/c.txt" also creates folders "a/b" and "a". The server's thread calls this for
    // uploads too, so the caller must not hold m_trava.
    void poe(const QString& caminho, const QByteArray& dados)
    {
        QMutexLocker l(&m_trava);
        m_arquivos.insert(caminho, dados);
        // The file's folder and every folder above it.
        for (QString p = caminho.section(QLatin1Char('/'), 0, -2); !p.isEmpty(); p = p.section(QLatin1Char('/'), 0, -2))
            m_pastas.insert(p);
    }
    // Uploads (STOR) answer 553 while set.
    void recusaEnvios(bool recusa)
    {
        QMutexLocker l(&m_trava);
        m_recusaEnvios = recusa;
    }
    QStringList comandos() const
    {
        QMutexLocker l(&m_trava);
        return m_comandos;
    }
    // Whether the server holds folder `caminho` ("a/b", from the login folder).
    bool temPasta(const QString& caminho) const
    {
        QMutexLocker l(&m_trava);
        return m_pastas.contains(caminho);
    }

protected:
    // The login, the current folder and the passive listener are locals, so each connection starts
    // afresh, while files, folders and the command log last as long as the server. An empty pasta
    // is the login folder.
    void atende(QTcpSocket& s) override
    {
        QByteArray usuario;
        bool logado = false;
        QString pasta;
        std::unique_ptr<QTcpServer> dados;
        escreve(s, "220 pronto\r\n");
        for (;;) {
            const QByteArray l = linha(s).trimmed();
            if (l.isEmpty())
                return;
            const int espaco = l.indexOf(' ');
            const QByteArray cmd = (espaco < 0 ? l : l.left(espaco)).toUpper();
            const QByteArray resto = espaco < 0 ? QByteArray() : l.mid(espaco + 1);
            const QString arg = QString::fromUtf8(resto);
            {
                QMutexLocker t(&m_trava);
                m_comandos << QString::fromUtf8(cmd == "PASS" ? QByteArray("PASS ") + resto : l);
            }
            // Paths are relative to the current folder: "c.txt" in "a/b" becomes "a/b/c.txt".
            const QString caminho = pasta.isEmpty() ? arg : pasta + QLatin1Char('/') + arg;
            if (cmd == "USER") {
                usuario = resto;
                escreve(s, "331 senha\r\n");
            } else if (cmd == "PASS") {
                logado = usuario == m_usuario && resto == m_senha;
                escreve(s, logado ? "230 ok\r\n" : "530 negado\r\n");
            } else if (cmd == "QUIT") {
                escreve(s, "221 tchau\r\n");
                return;
            } else if (!logado) {
                // USER, PASS and QUIT are tested above this branch, so they are the commands that
                // work before login.
                escreve(s, "530 entre primeiro\r\n");
            } else if (cmd == "PWD") {
                escreve(s, "257 \"/\"\r\n");
            } else if (cmd == "CWD") {
                QMutexLocker t(&m_trava);
                const bool existe = arg == QLatin1String("/") || m_pastas.contains(caminho);
                if (existe)
                    pasta = arg == QLatin1String("/") ? QString() : caminho;
                // Released before replying, since the write may block and the test's thread may
                // want the lock.
                t.unlock();
                escreve(s, existe ? "250 ok\r\n" : "550 nao existe\r\n");
            } else if (cmd == "MKD") {
                QMutexLocker t(&m_trava);
                // Parents are not required or created, and a folder that exists gets the same
                // reply.
                m_pastas.insert(caminho);
                t.unlock();
                escreve(s, "257 criada\r\n");
            } else if (cmd == "TYPE") {
                escreve(s, "200 ok\r\n");
            } else if (cmd == "EPSV" || cmd == "PASV") {
                // Each request opens a fresh listener on a free port, replacing one left unused.
                dados = std::make_unique<QTcpServer>();
                dados->listen(QHostAddress::LocalHost, 0);
                const quint16 p = dados->serverPort();
                // EPSV gives the port whole; PASV splits it into two bytes, so 50000 is sent as
                // 195,80 (195 * 256 + 80).
                escreve(s, cmd == "EPSV" ? "229 passivo (|||" + QByteArray::number(p) + "|)\r\n"
                                         : "227 passivo (127,0,0,1," + QByteArray::number(p / 256) + ','
                                               + QByteArray::number(p % 256) + ")\r\n");
            } else if (cmd == "SIZE") {
                const auto a = arquivos();
                escreve(s, a.contains(caminho) ? "213 " + QByteArray::number(a.value(caminho).size()) + "\r\n"
                                               : QByteArray("550 nao existe\r\n"));
            } else if (cmd == "NLST" && dados) {
                // Names in the current folder that match the argument (all without one; "*.ext" by
                // the ending).
                QByteArray nomes;
                // "*.txt" matches names ending in ".txt", and "*" alone matches everything,
                // because every name ends with the empty text.
                const auto combina = [&arg](const QString& nome) {
                    if (arg.startsWith(QLatin1Char('*')))
                        return nome.endsWith(arg.mid(1));
                    return arg.isEmpty() || nome == arg;
                };
                // Only files directly in the current folder are listed, by name without path.
                for (const QString& a : arquivos().keys())
                    if (a.section(QLatin1Char('/'), 0, -2) == pasta && combina(a.section(QLatin1Char('/'), -1)))
                        nomes += a.section(QLatin1Char('/'), -1).toUtf8() + "\r\n";
                escreve(s, "150 lista\r\n");
                if (dados->waitForNewConnection(5000)) {
                    std::unique_ptr<QTcpSocket> d(dados->nextPendingConnection());
                    escreve(*d, nomes);
                    // Closing the data connection is how the client learns that the list is
                    // complete.
                    d->disconnectFromHost();
                    if (d->state() != QAbstractSocket::UnconnectedState)
                        d->waitForDisconnected(1000);
                }
                // A listener serves one transfer; the next needs a new EPSV or PASV, or it falls
                // through to the 502.
                dados.reset();
                escreve(s, "226 feito\r\n");
            } else if (cmd == "DELE") {
                QMutexLocker t(&m_trava);
                const bool apagou = m_arquivos.remove(caminho) > 0;
                t.unlock();
                escreve(s, apagou ? "250 apagado\r\n" : "550 nao existe\r\n");
            } else if (cmd == "STOR" && [this] { QMutexLocker t(&m_trava); return m_recusaEnvios; }()) {
                // Refused before any data connection is taken. The condition's lambda has released
                // the lock by now.
                escreve(s, "553 recusado\r\n");
            } else if ((cmd == "STOR" || cmd == "RETR") && dados) {
                if (cmd == "RETR" && !arquivos().contains(caminho)) {
                    escreve(s, "550 nao existe\r\n");
                    // The listener is kept, so the client can use it for its next transfer.
                    continue;
                }
                escreve(s, "150 abrindo\r\n");
                if (!dados->waitForNewConnection(5000)) {
                    escreve(s, "425 sem conexao\r\n");
                    continue;
                }
                std::unique_ptr<QTcpSocket> d(dados->nextPendingConnection());
                if (cmd == "STOR") {
                    QByteArray conteudo;
                    // The upload ends when the client closes the data connection or sends nothing
                    // for 3 seconds.
                    while (d->waitForReadyRead(3000))
                        conteudo += d->readAll();
                    // Picks up what arrived together with the close, when the wait already answers
                    // false.
                    conteudo += d->readAll();
                    // Stored before the 226, so a client told of success finds the file in
                    // arquivos().
                    poe(caminho, conteudo);
                } else {
                    escreve(*d, arquivos().value(caminho));
                    d->disconnectFromHost();
                    if (d->state() != QAbstractSocket::UnconnectedState)
                        d->waitForDisconnected(1000);
                }
                d.reset(); // before its server, which owns it
                dados.reset();
                escreve(s, "226 feito\r\n");
            } else {
                escreve(s, "502 nao\r\n");
            }
        }
    }

private:
    QByteArray m_usuario;
    QByteArray m_senha;
    // Guards the four members below. The account above is fixed at construction and needs no lock.
    mutable QMutex m_trava;
    QHash<QString, QByteArray> m_arquivos;
    // Starts with the empty name, so the login folder itself exists.
    QSet<QString> m_pastas{QString()};
    QStringList m_comandos;
    bool m_recusaEnvios = false;
};
