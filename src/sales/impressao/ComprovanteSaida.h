#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The 40-column slips of the outgoing-goods screen, built as plain lines from values (no widget,
// no database): the sale slip and the supplier-return slip. The narrow-printer hand-off
// (ImprimeTextoBalcao) writes and prints them.
namespace zv::vendas::impressao {

// One item line pair of a slip.
struct ItemComprovante {
    QString cdProduto;
    QString nmProduto;
    double nrQtd = 0;
    double vlUnitarioBruto = 0;
    double vlUnitario = 0;
};

// The name and address block of the customer (or of the supplier on a return).
struct PessoaComprovante {
    QString nome;
    QString logradouro;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString obsPrevenda; // Cliente.dsPreVenda
};

// An open instalment of the launch as the slip lists it.
struct ParcelaComprovante {
    int nrParcela = 0;
    zv::Currency valor;
    QDate vencimento;
};

// A transfer entry: its payment code (tPag) and value.
struct TransferenciaComprovante {
    QString tPag;
    zv::Currency valor;
};

// The amounts of the sale's composite payment.
struct PagamentoComprovante {
    zv::Currency troco;
    zv::Currency dinheiro;
    zv::Currency credito;
    zv::Currency cheque;
    zv::Currency cartao;
    zv::Currency transferencia;
    QList<TransferenciaComprovante> transferencias;
    zv::Currency crediario;
    QList<ParcelaComprovante> parcelasAbertas;
};

struct DadosComprovanteSaida {
    int tipo = 0;              // RgTipo index 0 to 7
    QString nmEmpresa;
    QString dsLogradouro;      // the company's street line (Configuracao.dsEndereco)
    PessoaComprovante cliente;
    QString vendedor;
    QString lancamento;
    QDateTime momento;         // the workstation's clock at printing
    QList<ItemComprovante> itens;
    zv::Currency subTotal;
    zv::Currency total;
    double descontoPercentual = 0;
    std::optional<PagamentoComprovante> pagamento; // none for kinds without payment
    QString observacao;        // the payment dialog's observation, else the reason; empty: no line
};

// The sale slip, line by line; the last six lines are the paper feed and the cut command.
QStringList TextoComprovanteSaida(const DadosComprovanteSaida& d);

// The supplier-return slip (kind 7): the supplier block, the employee, items and totals.
QStringList TextoComprovanteDevolucao(const DadosComprovanteSaida& d);

// The reprint of an order (or of another outgoing launch when `outrasSaidas`): the sale slip with
// the reprint heading, the launch's stored date and time in `momento`, the names padded to 40
// characters and the given payment lines in place of the payment parts; no observation line.
QStringList TextoReimpressaoPedido(const DadosComprovanteSaida& d, bool outrasSaidas, const QStringList& pagamento);

// "0.00": decimal comma, no thousands separator, two decimals.
QString valorSlip(zv::Currency v);
QString valorSlip(double v);

// The five lines of one blank and ESC "m" (the printer's cut).
QStringList finalComprovante();

} // namespace zv::vendas::impressao
