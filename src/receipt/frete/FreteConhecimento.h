#pragma once
#include "domain/documentos/Parcela.h"
#include "domain/entrada/Financeiro.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zv::recebimento {

// The freight-bill form without widgets: its lists, the installments and the payable it answers.
// Mode 1 is the carrier's freight bill, mode 2 the ICMS ST payable owed to a creditor.
namespace frete {

enum Modo { ModoConhecimento = 1, ModoSubstituto = 2 };

// A carrier (mode 1) or creditor (mode 2) offered by name.
struct PessoaFrete {
    QString nome;
    int codigo = 0;
    QString uf;
};
// Mode 1: active carriers (role "P") with an address; mode 2: every person but customers with an
// address. By name.
QList<PessoaFrete> pessoas(int modo);

// A debit cost type offered by description.
struct CustoFrete {
    QString descricao;
    int codigo = 0;
};
// Active debit cost types by description.
QList<CustoFrete> centrosCusto();
// Mode 1: the freight cost type 24 "FRETE" is made sure of (inserted when missing, never renamed).
void preparaModo(int modo);

// The installments of a payable: `quantidade` rows, documents "<numero>-A", "-B"... (the sequence
// with Y before X; no letter beyond the 26th), the value divided in equal parts of two decimals
// with the remainder on the first (their sum is the value), the first due `dias` after the
// emission and each next one `dias` after the one before.
QList<TParcela> geraParcelas(const QString& numero, int quantidade, int dias, const QDate& emissao, zv::Currency valor);

// What the user filled in on the form.
struct DadosFrete {
    int modo = ModoConhecimento;
    QString nrNota;        // "receipt number|supplier code"
    std::optional<PessoaFrete> pessoa;
    QString numero;        // freight-bill number (mode 1) or launch (mode 2)
    QDate emissao;
    int quantidade = 1;
    int dias = 30;
    zv::Currency valor;
    int opcaoFinanceiro = 0; // 0 "Com Financeiro", 1 "Sem Financeiro" (mode 2: always 0)
    int cdCentroCusto = 0;   // 0: none chosen
    QList<TParcela> parcelas;
    QList<QString> vencimentosDigitados; // the due-date cells as typed, one per installment
};

// A refusal: the message and the control that takes the focus (its object name; empty: none).
struct RecusaFrete {
    QString mensagem;
    QString campo;
    bool aviso = false; // a warning box (else a plain message)
};
// The confirmation's checks in the form's order; none when it may save.
std::optional<RecusaFrete> confere(const DadosFrete& d);

// The payment part the form answers: the freight bill (mode 1) or the ICMS ST payable (mode 2),
// written later by the receipt's save inside its transaction. The installments are generated when
// the form has none yet (a confirmation before any generation still has its installments).
TFinanceiro financeiro(const DadosFrete& d);

} // namespace frete
} // namespace zv::recebimento
