/*
 * Builds a MIME message and sends it over SMTP. envia turns the account's server into a URL, sets
 * login, TLS and the envelope's recipients on a Transferencia, then gives it the text from
 * montaMime and runs it. The envelope decides who receives the message and the headers only show
 * it, so both take their copies from copiasValidas.
 */
#include "platform/mail/Email.h"

#include "platform/http/Curl.h"
#include "platform/http/Transferencia.h"

#include <QLocale>
#include <QUuid>
#include <cstdlib>
#include <memory>

namespace zv::email {
namespace {

// A header text: plain ASCII as it is, anything else as an RFC 2047 encoded word.
QByteArray cabecalhoTexto(const QString& texto)
{
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() < 32 || c.unicode() > 126)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    // "Olá" becomes =?UTF-8?B?T2zDoQ==?=.
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

QByteArray endereco(const QString& nome, const QString& email)
{
    const QByteArray e = "<" + email.trimmed().toUtf8() + ">";
    if (nome.trimmed().isEmpty())
        return e;
    QString n = nome.trimmed();
    // A quote inside the name would end the quoted form below too early.
    n.remove(QLatin1Char('"'));
    // An encoded word goes without quotes, as mail readers do not decode one inside a quoted
    // string.
    return cabecalhoTexto(n).startsWith("=?") ? cabecalhoTexto(n) + " " + e : "\"" + n.toLatin1() + "\" " + e;
}

QByteArray base64EmLinhas(const QByteArray& dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray r;
    // MIME allows at most 76 characters in a base64 line: 100 bytes give 136 characters, in lines
    // of 76 and 60. Each line ends in CR LF, the last too, so a boundary can follow directly.
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

// Line breaks and other control characters cannot reach a header (no header injection).
QString umaLinha(QString t)
{
    for (QChar& c : t)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return t;
}

// The copy addresses that reach the envelope and the Cc header: trimmed, empty ones left out.
QStringList copiasValidas(const QStringList& copias)
{
    QStringList r;
    for (const QString& c : copias)
        if (!umaLinha(c).trimmed().isEmpty())
            r << umaLinha(c).trimmed();
    return r;
}

// One body part: its headers and its text in base64.
QByteArray parteTexto(const QByteArray& tipo, const QString& texto)
{
    return "Content-Type: " + tipo + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
           + base64EmLinhas(texto.toUtf8());
}

} // namespace

QString urlServidor(const QString& servidor)
{
    const QString s = servidor.trimmed();
    if (s.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive))
        return s;
    return s.contains(QLatin1Char(':')) ? QStringLiteral("smtps://") + s : QStringLiteral("smtps://") + s + QStringLiteral(":465");
}

QByteArray montaMime(const Mensagem& m)
{
    // The parts' contents are base64, whose alphabet has no "_", so the boundary cannot appear
    // inside them.
    const QByteArray fronteira = "=_zv_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QDateTime data = m.data.isValid() ? m.data : QDateTime::currentDateTime();
    QByteArray r;
    r += "From: " + endereco(umaLinha(m.remetenteNome), umaLinha(m.remetenteEndereco)) + "\r\n";
    r += "To: " + endereco(umaLinha(m.destinatarioNome), umaLinha(m.destinatarioEndereco)) + "\r\n";
    const QStringList copias = copiasValidas(m.copias);
    if (!copias.isEmpty()) {
        QList<QByteArray> cc;
        for (const QString& c : copias)
            cc << endereco(QString(), c);
        r += "Cc: " + cc.join(", ") + "\r\n";
    }
    r += "Subject: " + cabecalhoTexto(umaLinha(m.assunto)) + "\r\n";
    // The sign is written apart, so hours and minutes come from the absolute value: -12600 seconds
    // are -210 minutes, written "-0330".
    const int minutos = data.offsetFromUtc() / 60;
    const QString fuso = QStringLiteral("%1%2%3")
                             .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
    // The C locale gives the English day and month names that the Date header requires, whatever
    // the user's language.
    r += "Date: " + QLocale::c().toString(data, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() + fuso.toLatin1() + "\r\n";
    r += "MIME-Version: 1.0\r\n";
    r += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    r += "--" + fronteira + "\r\n";
    const QByteArray texto = parteTexto("text/plain", m.linhas.join(QStringLiteral("\r\n")));
    // Without HTML the text part goes even when there are no lines, so the message always has a
    // body part.
    if (m.html.isEmpty()) {
        r += texto;
    } else if (m.linhas.isEmpty()) {
        r += parteTexto("text/html", m.html);
    } else {
        // Both bodies: the reader shows the richest it can.
        const QByteArray alternativa = "=_zv_alt_" + QUuid::createUuid().toByteArray(QUuid::Id128);
        r += "Content-Type: multipart/alternative; boundary=\"" + alternativa + "\"\r\n\r\n";
        // The order matters: readers prefer the last alternative they can show, so the HTML comes
        // after the plain text.
        r += "--" + alternativa + "\r\n" + texto;
        r += "--" + alternativa + "\r\n" + parteTexto("text/html", m.html);
        r += "--" + alternativa + "--\r\n";
    }
    for (const Anexo& a : m.anexos) {
        // The name stands between quotes in two headers, so its own quotes are dropped.
        const QByteArray nome = cabecalhoTexto(umaLinha(a.nome)).replace('"', "");
        r += "--" + fronteira + "\r\n";
        r += "Content-Type: " + a.tipo + "; name=\"" + nome + "\"\r\n";
        r += "Content-Transfer-Encoding: base64\r\n";
        r += "Content-Disposition: attachment; filename=\"" + nome + "\"\r\n\r\n";
        r += base64EmLinhas(a.dados);
    }
    r += "--" + fronteira + "--\r\n";
    return r;
}

void envia(const ContaSmtp& conta, const Mensagem& m)
{
    const QString url = urlServidor(conta.servidor);
    rede::Transferencia t(url, "smtp,smtps");
    // Callers may hold a database transaction open meanwhile: a dead server must not keep it long.
    t.tempos(15, 60);
    // An account without a user sends without logging in.
    if (!conta.usuario.isEmpty())
        t.conta(conta.usuario, conta.senha);
    if (url.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive))
        curl_easy_setopt(t.handle(), CURLOPT_USE_SSL, conta.exigeTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    const QByteArray de = m.remetenteEndereco.trimmed().toUtf8();
    curl_easy_setopt(t.handle(), CURLOPT_MAIL_FROM, ("<" + de + ">").constData());
    const QByteArray para = "<" + m.destinatarioEndereco.trimmed().toUtf8() + ">";
    std::unique_ptr<curl_slist, zv::curl::LiberaLista> lista(curl_slist_append(nullptr, para.constData()));
    for (const QString& c : copiasValidas(m.copias))
        lista.reset(curl_slist_append(lista.release(), ("<" + c.toUtf8() + ">").constData()));
    // libcurl keeps only the pointer, so `lista` has to live until executa returns.
    curl_easy_setopt(t.handle(), CURLOPT_MAIL_RCPT, lista.get());
    // The transfer keeps its own copy of the message, so the temporary may go before executa.
    t.envia(montaMime(m));
    t.executa(QStringLiteral("Envio de e-mail por"));
}

} // namespace zv::email
