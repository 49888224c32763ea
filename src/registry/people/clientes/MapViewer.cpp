/*
 * Composes the search address of a public web map from a customer's address and opens it.
 * MapViewer::url() only builds the QUrl, while abre() looks up the opener on each call, so an
 * opener set by defineAbridor() counts from the next abre() on.
 */
#include "people/clientes/MapViewer.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace zv::cadastros {

namespace {

// One function object for the whole process, empty until defineAbridor() fills it. The reference
// returned lets the setter change the same object that abre() tests.
std::function<void(const QUrl&)>& abridor()
{
    static std::function<void(const QUrl&)> f;
    return f;
}

} // namespace

QUrl MapViewer::url(const QString& logradouro, const QString& numero, const QString& cidade, const QString& uf)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("f"), QStringLiteral("q"));
    q.addQueryItem(QStringLiteral("source"), QStringLiteral("s_q"));
    q.addQueryItem(QStringLiteral("hl"), QStringLiteral("pt-BR"));
    q.addQueryItem(QStringLiteral("geocode"), QString());
    // The address fully percent-encoded: "&", "=", "#" and "+" in it stay part of the value.
    const QString endereco = logradouro + QStringLiteral(", ") + numero + QStringLiteral(", ") + cidade + QLatin1Char('-') + uf;
    // Percent-encoded text is plain ASCII, so fromLatin1 loses nothing: "Rua A, 10" goes in as
    // "Rua%20A%2C%2010".
    q.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(endereco)));
    // A fixed centre point and span for the search.
    q.addQueryItem(QStringLiteral("sll"), QStringLiteral("-23.186453,-46.884453"));
    q.addQueryItem(QStringLiteral("sspn"), QStringLiteral("0.478436,0.545883"));
    q.addQueryItem(QStringLiteral("g"), QString());
    q.addQueryItem(QStringLiteral("ie"), QStringLiteral("UTF8"));
    q.addQueryItem(QStringLiteral("ct"), QStringLiteral("clnk"));
    q.addQueryItem(QStringLiteral("cd"), QStringLiteral("1"));
    QUrl u(QStringLiteral("https://maps.google.com/maps"));
    u.setQuery(q);
    return u;
}

void MapViewer::abre(const QUrl& url)
{
    if (abridor())
        abridor()(url);
    else
        QDesktopServices::openUrl(url);
}

void MapViewer::defineAbridor(std::function<void(const QUrl&)> f) { abridor() = std::move(f); }

} // namespace zv::cadastros
