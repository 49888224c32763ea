#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// E-mail through libcurl: the message in MIME form and its sending over SMTP.
namespace zv::email {

struct Anexo {
    QString nome;     // file name shown to the recipient
    QByteArray dados;
    QByteArray tipo = "application/octet-stream";
};

struct Mensagem {
    QString remetenteNome;
    QString remetenteEndereco;
    QString destinatarioNome;
    QString destinatarioEndereco;
    QStringList copias; // addresses in copy (Cc header and recipients), blanks and empty ones skipped
    QString assunto;
    QStringList linhas; // the plain body, one text line each
    QString html;       // an HTML body (text/html); with lines too, both go as alternatives
    std::vector<Anexo> anexos;
    QDateTime data;     // the Date header; now when invalid
};

// The account that sends. `servidor` is "host", "host:porta" or a URL ("smtps://host:465",
// "smtp://host:587"); a bare host means implicit TLS on 465. Over "smtp://" the connection must
// turn to TLS (STARTTLS) unless `exigeTls` is false, which only tests on the local machine use.
// The server's certificate is always verified.
struct ContaSmtp {
    QString servidor;
    QString usuario;
    QString senha;
    bool exigeTls = true;
};

// The URL the account's server stands for.
QString urlServidor(const QString& servidor);
// The message as sent (CR LF lines, UTF-8 texts, base64 body and attachments).
QByteArray montaMime(const Mensagem& m);
// Sends the message; zv::rede::ErroRede (a zv::Erro) with the reason on failure, never the password.
void envia(const ContaSmtp& conta, const Mensagem& m);

} // namespace zv::email
