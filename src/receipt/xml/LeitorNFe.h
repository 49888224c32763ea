#pragma once
#include "platform/core/Erro.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zv::recebimento::xml {

// One element of an XML document: its local name (namespace and prefix dropped), its own text and
// its child elements in document order. Attributes are kept by local name.
// The tree is freed without recursion, so a document of any depth cannot exhaust the stack.
struct NoXml {
    QString nome;
    QString texto;
    QList<std::pair<QString, QString>> atributos;
    QList<NoXml> filhos;

    NoXml() = default;
    NoXml(const NoXml&) = default;
    NoXml(NoXml&&) noexcept = default;
    NoXml& operator=(const NoXml&) = default;
    NoXml& operator=(NoXml&&) noexcept = default;
    ~NoXml();

    // The first child with this local name; null when none.
    const NoXml* filho(QStringView nome) const;
    // Every child with this local name, in document order.
    QList<const NoXml*> todos(QStringView nome) const;
    // The text of the child reached by the path of local names ("ide/nNF"); empty when missing.
    QString textoDe(QStringView caminho) const;
    // The element reached by the path of local names; null when missing.
    const NoXml* caminho(QStringView caminho) const;
    QString atributo(QStringView nome) const;
};

// A file the reader refuses outright (too large, nested too deep, too many elements or attributes,
// an undeclared or external entity, an entity whose expansion grows too large): its message says
// why and is shown as it is.
class ErroXmlRecusado : public zv::Erro {
public:
    using zv::Erro::Erro;
};

// No NF-e comes near these: a larger file, or elements nested deeper, are refused before or while
// reading, with a message.
inline constexpr qint64 TamanhoMaximoXml = 20LL * 1024 * 1024;
inline constexpr int ProfundidadeMaximaXml = 100;
// Elements and attributes together: an NF-e of 990 items, each with its taxes, lots and import
// declarations, stays far below. It bounds the tree's memory whatever the file holds.
inline constexpr qint64 NosMaximosXml = 400000;
// Attributes of one element (an NF-e element has a handful): the parser's check for repeated
// attributes takes a time that grows with the square of their number.
inline constexpr int AtributosMaximosXml = 100;

// Reads a whole document. Namespaces are ignored (an NF-e with or without its default namespace,
// or with prefixes, reads the same). Throws zv::Erro when the text is not well-formed XML, is
// larger than TamanhoMaximoXml, nests elements deeper than ProfundidadeMaximaXml, holds more than
// NosMaximosXml elements and attributes or an element with more than AtributosMaximosXml
// attributes, refers to an entity that is not declared in it or is external (such a reference is
// never dropped silently), or to one whose expansion grows past the parser's limit.
NoXml leDocumento(const QByteArray& conteudo);
// The same, from a file; throws zv::Erro when it cannot be read or is too large (checked before
// it is read).
NoXml leArquivo(const QString& caminho);

// The document's access key: infNFe/@Id without its "NFe" prefix. When the authorisation's key
// (protNFe/infProt/chNFe) is present and differs, `divergencia` holds the warning to show; the
// document's own key is the one kept.
struct ChaveAcesso {
    QString chave;
    QString chaveProtocolo;
    QString divergencia;
};
ChaveAcesso chaveAcesso(const NoXml& raiz);

// The infNFe element of a supplier NF-e: under NFe at the root, or under nfeProc/NFe (the
// distribution file). Throws zv::Erro when the document holds none.
const NoXml& infNFe(const NoXml& raiz);

} // namespace zv::recebimento::xml
