#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

// The folders of issued NF-e and NFS-e XML beside the program: one folder per kind of document
// and one per month ("MM-yyyy" of the server's date at the moment of writing), so that the store
// can hand the authority's documents to its customers.
namespace zv::fiscal {

// "<programa>/Nota Fiscal Eletrônica" and "<programa>/Nota Fiscal de Servico".
QString raizXmlNfe();
QString raizXmlNfse();
// "MM-yyyy".
QString pastaMes(const QDate& data);
// A file name from a launch number or key: letters, digits and "-" stay, every other character
// becomes "_" (a typed "\" or ".." cannot leave the folder); an empty text gives "_". Leading
// zeros are kept.
QString nomeSeguro(const QString& texto);

// Writes `dados` as they are (no re-encoding) into `pasta`/`nome`.xml, creating the folder and
// replacing a file of that name. zv::Erro when the folder or the file cannot be written. Answers
// the file's path.
QString gravaXml(const QString& pasta, const QString& nome, const QByteArray& dados);

struct XmlCancelamentoNfe {
    QString arquivo;      // Cancelamentos/MM-yyyy/<lancto>.xml
    QString distribuicao; // Distribuição/MM-yyyy/<lancto>.xml; empty when the copy failed
};

// The cancellation document of an NF-e: written under "Cancelamentos", then, after `esperaMs`,
// copied under "Distribuição" (its month folder created as well; a failed copy leaves the
// cancellation file as written and is reported by an empty `distribuicao`). The file name is the
// launch number through nomeSeguro.
XmlCancelamentoNfe arquivaCancelamentoNfe(const QString& lancamento, const QByteArray& xml, const QDate& data, int esperaMs = 1000);

// An NFS-e cancellation file under "Nota Fiscal de Servico/Cancelamentos/MM-yyyy".
QString arquivaCancelamentoNfse(const QString& nome, const QByteArray& xml, const QDate& data);

} // namespace zv::fiscal
