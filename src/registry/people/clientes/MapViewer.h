#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace zv::cadastros {

// Shows a customer's address on a public web map: the map service's search page, opened in the
// desktop's browser.
class MapViewer {
public:
    // The search page of an address: street, number, city and state go into the query's "q" value
    // encoded, so no character of the address can add or change a key of the query.
    static QUrl url(const QString& logradouro, const QString& numero, const QString& cidade, const QString& uf);
    // Opens the page; tests replace the opener (an empty function restores the desktop's).
    static void abre(const QUrl& url);
    static void defineAbridor(std::function<void(const QUrl&)> abridor);
};

} // namespace zv::cadastros
