#pragma once
// An HTTPS server on 127.0.0.1 that asks for a client certificate of its authority (mutual TLS),
// for the tests of the fiscal web-service clients. It runs in a thread of its own with blocking
// sockets; every request is answered by `resposta`, which may also make it wait (time-outs).
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <atomic>
#include <functional>
#include <stdexcept>

class ServidorHttpsTeste : public QThread {
public:
    struct Pedido {
        QByteArray metodo;
        QByteArray alvo;
        QHash<QByteArray, QByteArray> campos; // header names in lower case
        QByteArray corpo;
        QString titularCliente;               // the client certificate's common name
    };
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        QByteArray tipo = "application/soap+xml; charset=utf-8";
        int esperaMs = 0; // waits this long before answering (bounded by the server's stop)
    };
    std::function<Resposta(const Pedido&)> resposta;

    ServidorHttpsTeste(const QByteArray& certificadoPem, const QByteArray& chavePem, const QByteArray& autoridadePem)
    {
        m_config = QSslConfiguration::defaultConfiguration();
        m_config.setLocalCertificate(QSslCertificate(certificadoPem, QSsl::Pem));
        m_config.setPrivateKey(QSslKey(chavePem, QSsl::Rsa, QSsl::Pem));
        m_config.setCaCertificates({QSslCertificate(autoridadePem, QSsl::Pem)});
        m_config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    }
    ~ServidorHttpsTeste() override { para(); }

    quint16 inicia()
    {
        start();
        QElapsedTimer r;
        r.start();
        while (m_porta == 0 && !m_falhou) {
            if (r.elapsed() > 10000)
                break;
            QThread::msleep(5);
        }
        if (m_porta == 0)
            throw std::runtime_error("servidor HTTPS de teste não abriu a porta");
        return m_porta;
    }
    void para()
    {
        m_parar = true;
        wait();
    }
    QList<Pedido> pedidos() const
    {
        QMutexLocker l(&m_trava);
        return m_pedidos;
    }
    int recusas() const { return m_recusas; } // handshakes that failed (no or unknown client certificate)

protected:
    void run() override
    {
        Escuta servidor;
        if (!servidor.listen(QHostAddress::LocalHost, 0)) {
            m_falhou = true;
            return;
        }
        m_porta = servidor.serverPort();
        while (!m_parar) {
            servidor.waitForNewConnection(50);
            while (!servidor.descritores.isEmpty() && !m_parar)
                atende(servidor.descritores.takeFirst());
        }
    }

private:
    class Escuta : public QTcpServer {
    public:
        QList<qintptr> descritores;

    protected:
        void incomingConnection(qintptr d) override { descritores << d; }
    };

    void atende(qintptr descritor)
    {
        QSslSocket s;
        if (!s.setSocketDescriptor(descritor))
            return;
        s.setSslConfiguration(m_config);
        s.startServerEncryption();
        if (!s.waitForEncrypted(5000)) {
            ++m_recusas;
            // The refusal's alert is on its way to the client: let the client read it and close
            // first, since closing now with the client's request unread resets the connection and
            // the client may see the reset in place of the alert.
            if (s.state() != QAbstractSocket::UnconnectedState)
                s.waitForDisconnected(3000);
            s.abort();
            return;
        }
        Pedido p;
        const QList<QByteArray> primeira = linha(s).trimmed().split(' ');
        if (primeira.size() < 2)
            return;
        p.metodo = primeira[0];
        p.alvo = primeira[1];
        for (QByteArray l = linha(s).trimmed(); !l.isEmpty(); l = linha(s).trimmed()) {
            const int i = l.indexOf(':');
            if (i > 0)
                p.campos.insert(l.left(i).trimmed().toLower(), l.mid(i + 1).trimmed());
        }
        const qsizetype tamanho = p.campos.value("content-length").toLongLong();
        while (p.corpo.size() < tamanho && (s.bytesAvailable() > 0 || s.waitForReadyRead(5000)))
            p.corpo += s.read(tamanho - p.corpo.size());
        const QStringList cn = s.peerCertificate().subjectInfo(QSslCertificate::CommonName);
        p.titularCliente = cn.isEmpty() ? QString() : cn.first();
        {
            QMutexLocker l(&m_trava);
            m_pedidos << p;
        }
        const Resposta r = resposta ? resposta(p) : Resposta{404, {}, "text/plain", 0};
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < r.esperaMs && !m_parar)
            QThread::msleep(20);
        s.write("HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: " + r.tipo + "\r\nContent-Length: "
                + QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n" + r.corpo);
        s.flush();
        s.waitForBytesWritten(2000);
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState)
            s.waitForDisconnected(1000);
    }

    static QByteArray linha(QSslSocket& s)
    {
        while (!s.canReadLine())
            if (!s.waitForReadyRead(5000))
                return {};
        return s.readLine();
    }

    QSslConfiguration m_config;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_falhou{false};
    std::atomic<quint16> m_porta{0};
    std::atomic<int> m_recusas{0};
    mutable QMutex m_trava;
    QList<Pedido> m_pedidos;
};
