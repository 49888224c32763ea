#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace zv::estoque {

// One line of a product's monthly stock card as the query gives it: a launch of the month (one
// per launch, CFOP and unit price), or the opening balance alone when the month has none.
struct MovimentoCartao {
    QDateTime dtDataHora;
    QString dsLancamento;     // empty on the line of a month without launches
    QString tipo;             // "Entrada" or "Saida"
    QDate data;
    QString dsCFOP;
    double qtdCompras = 0;    // with vlUnitCompras: the entry at one unit price (0 when none)
    double vlUnitCompras = 0;
    double qtdSaidas = 0;     // with vlUnitSaidas: the exit at one unit price
    double vlUnitSaidas = 0;
    double vlCompras() const { return qtdCompras * vlUnitCompras; }
};

struct CartaoEstoque {
    double saldoQtdInicial = 0;  // Saldo_Qtd_Inicial
    double ultimoPrecoEntrada = 0;
    double saldoVlInicial = 0;   // Saldo_Vl_Inicial
    QList<MovimentoCartao> movimentos;
    bool produtoExiste = false;  // false: no row at all
};

// The stock card of product `cdProduto` for the month of `mes`: entries "C", "G", "P", "T", "O"
// dated by their effective date, exits "X", "E", "H", "M", "3" by their issue date; of the entries
// only "C" makes a line of the month. Items that do not move stock (fl_Estoque 0) and cancelled
// launches count nowhere; an exit counts only with dsFlag empty, "2" or "3".
CartaoEstoque cartaoEstoque(const QSqlDatabase& db, int cdProduto, const QDate& mes);

// A printed line of the card with the running balance (every figure as printed: amounts to two
// decimals, quantities with every decimal they have).
struct LinhaCartao {
    MovimentoCartao mov;
    double qtdSaldoInicial = 0, vlSaldoInicial = 0; // before the line
    double qtdSaldo = 0, vlSaldo = 0, vlUnitSaldo = 0;
    QVariant vlUnitSaida, vlSaida;  // null when the line has no exit
    bool cfopCompra = false;        // the CFOP prints under "Compras" (begins with 1, 2 or 3)
    bool cfopSaida = false;         // under "Saídas" (5, 6 or 7)
};
struct ResumoCartao {
    double inicial = 0;
    double qtdCompras = 0, vlCompras = 0;
    double qtdSaidas = 0, vlSaidas = 0;
    double saldo = 0;
};

// Runs the card's lines in order: each starts from the figures the previous one printed.
class SaldoCartao {
public:
    explicit SaldoCartao(const CartaoEstoque& c);
    LinhaCartao proxima(const MovimentoCartao& m);
    const ResumoCartao& resumo() const { return m_resumo; }

private:
    double m_qtdInicial, m_vlInicial;
    double m_qtdSaldo, m_vlSaldo, m_valorUnitarioVenda = 0;
    ResumoCartao m_resumo;
};
QList<LinhaCartao> linhasCartao(const CartaoEstoque& c, ResumoCartao* resumo = nullptr);

} // namespace zv::estoque
