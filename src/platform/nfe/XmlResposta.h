#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// Reading of the authorities' XML answers (and of our own requests) by element names, without
// namespaces getting in the way; no network and no entity expansion while parsing.
namespace zv::nfe {

class XmlResposta {
public:
    explicit XmlResposta(const QByteArray& xml);
    ~XmlResposta();
    XmlResposta(XmlResposta&&) noexcept;
    XmlResposta& operator=(XmlResposta&&) noexcept;
    XmlResposta(const XmlResposta&) = delete;
    XmlResposta& operator=(const XmlResposta&) = delete;

    bool valido() const;
    // `caminho`: local names joined by "/", the first found anywhere in the document, each next one
    // a child of the one before ("retEnvEvento/retEvento/infEvento/cStat").
    bool acha(const char* caminho) const;
    QString texto(const char* caminho) const;
    // The first procEventoNFe of the answer whose event has the type given and whose registration
    // answered 135 or 155, as a document of its own; empty when none.
    QByteArray procEventoRegistrado(const QString& tipoEvento) const;

    // The procEventoNFe of a registered event: the signed evento of the request and the retEvento
    // of the answer, both copied untouched (their signatures still verify).
    friend QByteArray procEventoNfe(const QByteArray& pedido, const XmlResposta& resposta);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

QByteArray procEventoNfe(const QByteArray& pedido, const XmlResposta& resposta);

} // namespace zv::nfe
