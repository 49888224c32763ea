#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::caixa {

// The daily closing of the cash office: the day's till rows summed by group and means, the balance
// to carry of each group, the conference against what the operator handed in and the carrying of
// the day's balances into the safe's book. Widget-free; the page "&Fechamento Diário" shows it.

// One group of entries ("Lançamentos no ECF": the till's rows, dsFlag "F"; "Lançamentos na
// Zivavideze": the back-office rows, dsFlag null), in cash and in cheques.
struct GrupoFechamento {
    zv::Currency aberturaDinheiro, aberturaCheque;   // "(+) Abertura / Suprimento"
    zv::Currency sangriaDinheiro, sangriaCheque;     // "(-) Sangria"
    zv::Currency movimentoDinheiro, movimentoCheque; // "(+) Vendas" / "(+) Recebimentos - Pagamentos"

    // "(=) Saldo a Transportar"
    zv::Currency saldoDinheiro() const { return aberturaDinheiro - sangriaDinheiro + movimentoDinheiro; }
    zv::Currency saldoCheque() const { return aberturaCheque - sangriaCheque + movimentoCheque; }
};

struct ImportacaoFechamento {
    QDate dia;
    std::optional<int> operador; // none: "<Todos>"
    GrupoFechamento ecf;         // till entries
    GrupoFechamento retaguarda;  // back-office entries

    // The sums of the two balances as the page shows them, each to the cent: what is carried to the
    // safe is what the closing showed.
    zv::Currency esperadoDinheiro() const { return centavos(ecf.saldoDinheiro()) + centavos(retaguarda.saldoDinheiro()); }
    zv::Currency esperadoCheque() const { return centavos(ecf.saldoCheque()) + centavos(retaguarda.saldoCheque()); }
    static zv::Currency centavos(zv::Currency v) { return zv::Currency::arredondaCasas(v, 2); }
};

// "Importar Lançamentos": the day's rows of one operator, or of all.
ImportacaoFechamento ImportaFechamento(const QSqlDatabase& db, const QDate& dia, std::optional<int> operador);

enum class Veredito { Confere, Sobra, Falta };
// "Confere", "SOBRA DE" or "FALTA DE".
QString TextoVeredito(Veredito v);

struct ConferenciaFechamento {
    Veredito dinheiro = Veredito::Confere;
    Veredito cheque = Veredito::Confere;
    zv::Currency diferencaDinheiro; // absolute
    zv::Currency diferencaCheque;   // absolute
};
// The received amounts against the expected ones, to the cent.
ConferenciaFechamento Confere(zv::Currency esperadoDinheiro, zv::Currency esperadoCheque, zv::Currency recebidoDinheiro,
                              zv::Currency recebidoCheque);

// "Lançamento confirmado com sucesso!"
QString MensagemLancamentoConfirmado();
// The refusal of the carrying while one operator is chosen.
QString MensagemSelecioneTodos();

// "Atualizar Saldos no Cofre": replaces the day's carried rows of the safe's book by the balances
// of an import for "<Todos>" (a cash row and a cheque row, each only when not zero; "C" above zero,
// "D" below) and logs it, in one transaction. Refuses (zv::Erro, nothing written) an import of one
// operator: carrying it would drop the other operators' balances.
void TransportaSaldos(const QSqlDatabase& db, const ImportacaoFechamento& importacao);

// The page's state between an import and the carrying: the carrying is offered only for the
// import of "<Todos>" of the day shown, so a press never wipes a day's carried rows with the
// zeros of a day that was not imported. Any change of day or operator forgets the import.
class TEstadoFechamento {
public:
    void mudaDia(const QDate& dia);
    void mudaOperador(std::optional<int> operador);
    const QDate& dia() const { return m_dia; }
    const std::optional<int>& operador() const { return m_operador; }

    const ImportacaoFechamento& importa(const QSqlDatabase& db);
    const std::optional<ImportacaoFechamento>& importacao() const { return m_importacao; }
    bool podeTransportar() const;
    void transporta(const QSqlDatabase& db);

private:
    QDate m_dia;
    std::optional<int> m_operador;
    std::optional<ImportacaoFechamento> m_importacao;
};

} // namespace zv::caixa
