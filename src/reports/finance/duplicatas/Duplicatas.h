#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::relfinanceiro {

// A debtor of the duplicates screen: an individual or a legal entity with an address, of kind
// 'C', 'I' or 'T'. `razao` is the legal name of a legal entity but the identity number of an
// individual; `cpf` the CPF or CNPJ; `rg` the state registration.
struct DevedorDuplicata {
    int cdPessoa = 0;
    QString nome, existir, logradouro, complemento, cep, bairro, cidade, uf, razao, cpf, rg;
    bool juridica() const { return existir == QLatin1String("J"); }
    // What the bill's "RG/IE:" shows: the identity number of an individual, the state
    // registration of a legal entity.
    QString rgBoleto() const { return juridica() ? rg : razao; }
};

// Every debtor, ordered by name then code (so the name list and the code list keep one order).
QList<DevedorDuplicata> devedoresDuplicata(const QSqlDatabase& db);
// The debtor of the code from the same list; none when he is not in it.
std::optional<DevedorDuplicata> devedorDuplicata(const QSqlDatabase& db, int cdPessoa);

// One open receivable installment of the debtor as the list shows it. `saldo` is the launch's net
// total (value minus discount plus surcharge), not the installment's balance.
struct ParcelaDuplicata {
    QString dsLancamento, dsDocumento, devedor;
    QDate vencimento, emissao, pagamento;
    zv::Currency valor, amortizado, saldo;
};

// The debtor's open receivable installments: cost centre of kind 'C', launch not cancelled, not a
// customer credit ('Y'), without a card agreement, with a balance left. `lancamento` not empty
// keeps the launches whose number holds it.
QList<ParcelaDuplicata> parcelasDuplicata(const QSqlDatabase& db, int cdPessoa, const QString& lancamento = {});

// A marked installment of the list, by its key within the debtor.
struct MarcaDuplicata {
    QString dsLancamento, dsDocumento;
};

// One trade bill: the installment's balance, the launch's net total.
struct Duplicata {
    QString dsLancamento, dsDocumento, observacao;
    QDate vencimento;
    zv::Currency valor, total;
};

// The bills of the marked installments that are still open under the list's condition, by
// installment number. Another launch or a paid installment of the debtor with the same document
// number prints nothing.
QList<Duplicata> duplicatas(const QSqlDatabase& db, int cdPessoa, const QList<MarcaDuplicata>& marcadas);

// The receipt's items of the marked open installments (the columns of TFrmRel_Recibo's items plus
// dtVencimento), with vlPagamento the open balance.
zv::rel::Dados itensReciboDuplicata(const QSqlDatabase& db, int cdPessoa, const QList<MarcaDuplicata>& marcadas);

} // namespace zv::relfinanceiro
