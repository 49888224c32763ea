#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QString>

namespace zv::recebimento {

// What the receipt prints read and compute, without widgets.

// "% Desconto" of the conference footer, always a percentage: a discount in money (or from an
// XML import) over the products total, "0.00" (0,00 without products); a discount typed as a
// percentage is its own text.
QString DescontoRodape(const QString& desconto, const QString& totalProdutos, bool emValor);
// "Tipo Frete" by the freight mode: 0 "CIF", 1 "FOB", 2 "TERCEIROS", 3 "SEM FRETE".
QString TipoFreteRodape(int modo);

// "Vencimentos:" followed by " document amount due-date - " for each installment of the receipt.
QString VencimentosRecibo(const QString& dsLancamento, int cdPessoa, const QString& dsStatus);

// The customer's address and phone and the returned items of a customer return (kind "G").
struct ClienteDevolucao {
    QString nmPessoa, logradouro, bairro, cidade, cep, telefone;
};
ClienteDevolucao LeClienteDevolucao(int cdPessoa);
zv::rel::Dados ItensDevolucao(const QString& dsLancamento, int cdPessoa);
// "Vendedor: não Informado", or "Vendedor: " + code + "-" + name for a registered person.
QString VendedorDevolucao(int codigoExtornoComissao);
// The observation line of the return receipt.
QString ObservacaoDevolucao(const QDate& emissao, const QDate& recebimento, const QString& cfop, bool gerouCredito);

} // namespace zv::recebimento
