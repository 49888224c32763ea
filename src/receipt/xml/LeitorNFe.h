#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace zv::recebimento::xml {

// One element of an XML document: its local name (namespace and prefix dropped), its own text and
// its child elements in document order. Attributes are kept by local name.
struct NoXml {
    QString nome;
    QString texto;
    QList<std::pair<QString, QString>> atributos;
    QList<NoXml> filhos;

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

// Reads a whole document. Namespaces are ignored (an NF-e with or without its default namespace,
// or with prefixes, reads the same). Throws zv::Erro when the text is not well-formed XML.
NoXml leDocumento(const QByteArray& conteudo);
// The same, from a file; throws zv::Erro when it cannot be read.
NoXml leArquivo(const QString& caminho);

// The infNFe element of a supplier NF-e: under NFe at the root, or under nfeProc/NFe (the
// distribution file). Throws zv::Erro when the document holds none.
const NoXml& infNFe(const NoXml& raiz);

} // namespace zv::recebimento::xml
