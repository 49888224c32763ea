#pragma once
#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "sales/gravacao/DAOIteComposicao.h"
#include "sales/saida/ItensSaida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zv::vendas {

class TPagamentoComposto;

// One line of the sale grid as the save takes it: its cells read once, at the screen's edge
// (leLinhaDaSaida). Quantities, unit prices and costs are numbers; line amounts are money.
struct TLinhaDaSaida {
    int cdProduto = 0;
    QString descricao;
    double qtd = 0;
    double precoVenda = 0;              // the unit price charged (P.Venda)
    std::optional<double> precoBruto;   // the list price; none when its cell is empty
    zv::Currency total;                 // quantity × price charged, as the grid shows it
    zv::Currency comissao;              // the line's own commission (veterinary line of business)
    QString lote;
    QString validade;
    QString cfop;                       // trimmed; empty: none
    double vlCompra = 0;                // purchase cost, 0 when its cell is not a number
    double nrCustoAquisicao = 0;        // acquisition cost, likewise
};

// A grid line read into its typed form; `numero` (from 1) names the item in a refusal. A code,
// quantity, price, total or commission that is not a number is refused naming the field; an empty
// commission is 0; the costs keep their rule (0 when not a number).
TLinhaDaSaida leLinhaDaSaida(const LinhaSaida& linha, int numero);
// The lines up to the first without a code (the rows after it are not saved).
QList<TLinhaDaSaida> leLinhasDaSaida(const QList<LinhaSaida>& linhas);
// A composite product of the outgoing (the screen's listaDeProdutosCompostos: its grid holds only the
// components): the composite's code, the quantity and that quantity times the product's price, as
// its stored row takes them.
using TCompostoDaSaida = TLinhaIteComposicao;
// The screen's composites in their typed form; `numero` (from 1) names the composite in a refusal
// (a code that is not a number, a quantity or value out of range).
QList<TCompostoDaSaida> leCompostosDaSaida(const QList<TProdutoComposto>& compostos);

// A number of the screen's edits (subtotal, total, discount percentage); refused naming `campo`
// when it is not one.
double leNumeroDaSaida(const QString& texto, const QString& campo);
// A field of a line as a refusal names it: "campo (item n)".
QString campoDoItem(const char* campo, int numero);
// An amount of the screen's edits, to four decimals as the payment takes it.
zv::Currency leValorDaSaida(const QString& texto, const QString& campo);

// Everything the save of an outgoing reads, taken from the sale screen and the login copies before
// the save begins, so the save itself is widget-free.
struct TDadosSaida {
    int tipo = 1;                     // RgTipo index 0 to 7
    bool devolucaoComNota = false;    // kind 7 with ckbDevolucao ticked
    QString lanctoTela;               // EdtLancto: the pre-sale number for kind 0
    std::optional<QStringList> copiaPrevenda; // kind 0: the pre-sale as loaded (TDAOPrevenda::copiaParaVenda)
    QString cdCliente;                // EdtCdCliente
    int cdVendedor = 0;               // CbxCdNome
    zv::Currency subTotal;            // EdtSubTotal (S)
    zv::Currency total;               // EdtTotal (T)
    double descontoPercentual = 0;    // EdtDesconto (d, percent; negative: a surcharge)
    std::optional<QDate> dataTela;    // DtLancto when that picker is enabled
    QString motivo;                   // the observation asked for kinds 2 to 6
    bool temDialogoPagamento = false; // the payment dialog exists (sale kinds)
    QString observacaoPagamento;      // its EdtObservacao
    std::optional<TLogEvento> logEvento; // the supervisor's discount authorisation, if any
    const TPagamentoComposto* pagamento = nullptr; // kinds 0 and 1; null: no composite payment
    QList<TLinhaDaSaida> linhas;      // the grid's lines, up to the first without a code
    QList<TCompostoDaSaida> compostos; // the composite products taken (one per entry), recorded in IteComposicao
    double custoFixoVariavel = 0;     // percent of the price charged added to the cost of sale

    // Login copies.
    QString ramoAtividade;                   // line of business ("D" veterinary)
    QString padraoComissao;                  // commission basis: "0" or empty by group, else by manufacturer
    QString usoCreditoVenda;                  // use of customer credit at the sale ("S" automatic, "D"/"N" selective)
    QString ocultaDescontoDanfe;                  // "0" keeps the discount in the launch, else spreads it into the items
    int cdUsuario = 0;
    QString turno;
    QDate dataTrabalho;               // the server's date read at start-up

    // Shows the launch number once the save is committed (EdtLancto); may be empty.
    std::function<void(const QString&)> mostraNumero;
    // Runs inside the save's transaction right after the customer credit is spent and before the
    // at-sight receipt; may be empty (tests put another writer there).
    std::function<void()> aposCredito;
};

// What a committed save wrote.
struct TSaidaSalva {
    QString dsLancamento;
    QString dsStatus;
    QDate dtEmissao;
    int nrParcelas = 0;      // n of the instalment documents (Lancto.nrParcelas)
    int nrRecibo = 0;        // the at-sight receipt, 0 when none
    zv::Currency vlComissao;
    QString opcao;           // the payment option used for the commission rates
};

} // namespace zv::vendas
