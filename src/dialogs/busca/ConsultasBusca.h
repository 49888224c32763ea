#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// The one-row look-ups of the search dialogs, on the domain's connection.
namespace ConsultasBusca {

// The person's kind (Ser); null when there is no such person.
QVariant serDaPessoa(int cdPessoa);

// What the product details window shows of a product besides its list row.
struct Especificacao {
    QStringList adicionais; // its additional codes, in the order stored
    QString especificacao;
    QString caminho; // of its picture (a file or a link); empty without one
};
Especificacao especificacaoProduto(int cdProduto);

// The receipt's value; null when there is no such receipt.
QVariant valorRecibo(int nrRecibo);

} // namespace ConsultasBusca
