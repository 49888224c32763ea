#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

// The distribution XML of an event registered earlier, asked of the NF-e component.
namespace zv::fiscal {

struct ResultadoDistribuicao {
    QString arquivo;  // the file written; empty when the component gave no document
    QString mensagem; // the component's message
};

// Hands the event request `xmlPedido` to the NF-e component; the document it answers is written
// under "Nota Fiscal Eletrônica/Distribuição/MM-yyyy" (month of `data`) as `nome` (through
// nomeSeguro). A component that is not available or fails throws zv::Erro with its message.
ResultadoDistribuicao geraXmlDistribuicao(const QByteArray& xmlPedido, const QString& nome, const QDate& data);

} // namespace zv::fiscal
