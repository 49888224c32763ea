/*
 * Holds an SMTP dialogue over each connection that the base class accepts, one connection at a
 * time in the server's thread. The sender, recipients and login gather in a local message as the
 * commands arrive; the end of DATA stores it and starts an empty one. Tests read copies through
 * mensagens(), under the lock that the server's thread takes to add.
 */
#pragma once
// A minimal SMTP server on 127.0.0.1 (plain text, AUTH PLAIN/LOGIN accepted) for the mail tests:
// keeps every message it received with its envelope.
#include "ServidoresTeste.h"

class ServidorSmtpTeste : public ServidorTeste {
public:
    struct Mensagem {
        QByteArray de;
        QList<QByteArray> para;
        QByteArray dados; // the DATA part, dot-unstuffed, without the final "."
        QByteArray autenticacao; // the AUTH line's argument, when one was sent
    };
    // Stops the thread while the message list and this class's atende still exist.
    ~ServidorSmtpTeste() override { para(); }

    QList<Mensagem> mensagens() const
    {
        QMutexLocker l(&m_trava);
        return m_mensagens;
    }

protected:
    void atende(QTcpSocket& s) override
    {
        escreve(s, "220 teste ESMTP\r\n");
        Mensagem m;
        for (;;) {
            const QByteArray l = linha(s);
            // A real line has at least its line ending, so empty means a closed connection or a
            // client silent for too long.
            if (l.isEmpty())
                return;
            const QByteArray cmd = l.trimmed().left(4).toUpper();
            if (cmd == "EHLO" || cmd == "HELO") {
                // The hyphen after 250 announces another line; the space marks the last one.
                escreve(s, "250-teste\r\n250 AUTH PLAIN LOGIN\r\n");
            } else if (cmd == "AUTH") {
                m.autenticacao = l.trimmed().mid(5);
                // LOGIN asks two questions and discards both answers, so only the command's
                // argument is kept.
                if (m.autenticacao.toUpper().startsWith("LOGIN")) {
                    escreve(s, "334 VXNlcm5hbWU6\r\n");
                    linha(s);
                    escreve(s, "334 UGFzc3dvcmQ6\r\n");
                    linha(s);
                } else if (m.autenticacao.trimmed().toUpper() == "PLAIN") {
                    // With no credentials on the command line, they are asked for and joined to
                    // the argument after a space, so both forms of PLAIN are kept alike.
                    escreve(s, "334 \r\n");
                    m.autenticacao += " " + linha(s).trimmed();
                }
                escreve(s, "235 ok\r\n");
            } else if (cmd == "MAIL") {
                // Skips the 10 characters of "MAIL FROM:", and RCPT below the 8 of "RCPT TO:";
                // angle brackets and later parameters stay.
                m.de = l.trimmed().mid(10);
                escreve(s, "250 ok\r\n");
            } else if (cmd == "RCPT") {
                m.para << l.trimmed().mid(8);
                escreve(s, "250 ok\r\n");
            } else if (cmd == "DATA") {
                escreve(s, "354 envie\r\n");
                // The client doubles a dot that begins a line, so "..x" is kept as ".x" and a lone
                // dot can mark the end.
                for (QByteArray d = linha(s); !d.isEmpty() && d != ".\r\n"; d = linha(s))
                    m.dados += d.startsWith("..") ? d.mid(1) : d;
                {
                    // Stored before the 250 reply, so a client told of success finds its message
                    // in the list.
                    QMutexLocker t(&m_trava);
                    m_mensagens << m;
                }
                m = Mensagem();
                escreve(s, "250 recebida\r\n");
            } else if (cmd == "QUIT") {
                escreve(s, "221 tchau\r\n");
                return;
            } else {
                escreve(s, "250 ok\r\n");
            }
        }
    }

private:
    mutable QMutex m_trava;
    QList<Mensagem> m_mensagens;
};
