#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The daily closing summaries (`ResumoCaixa`): one row per till operator and day, what the system
// recorded against what the operator handed in.

namespace zv::caixa {

struct ResumoDia {
    int cdPessoa = 0;
    QDate dia;
    zv::Currency dinheiroSistema; // the till's plus the back office's cash balance to carry
    zv::Currency chequeSistema;
    zv::Currency dinheiroRecebido;
    zv::Currency chequeRecebido;
};

// "Salvar Resumo" may run: an operator chosen and something received (an unreadable amount counts 0).
bool podeSalvarResumo(const QString& cdOperador, const QString& dinheiroRecebido, const QString& chequeRecebido);

class TDAOResumoCaixa {
public:
    // Writes the operator's row of the day, or replaces its amounts: one statement, so two
    // workstations saving the same operator and day at once still leave one row.
    static void salva(const QSqlDatabase& db, const ResumoDia& r);
    // The operator's row of the day as stored (amounts to the cent); none when there is none.
    static std::optional<ResumoDia> le(const QSqlDatabase& db, int cdPessoa, const QDate& dia);
    // "Salvar Resumo" of a page that read the operator's row of the day as `carregado` (none: there
    // was none): writes the amounts of `r` that differ from `carregado` (all of them in a new row),
    // keeping the others as stored; refused with zv::db::CopiaVencida, nothing written, when
    // another station saved the row meanwhile (there was none), deleted it, or changed one of those
    // amounts since. The operator and day are held until the commit, so two workstations take turns.
    static void salvaCopia(const QSqlDatabase& db, const std::optional<ResumoDia>& carregado, const ResumoDia& r);
    // `r` as the row stores it (the amounts to the cent), as `le` would read it back.
    static ResumoDia comoGravado(const ResumoDia& r);
    // The summary as a sentence names it: "o resumo do caixa do operador 21 de 16/03/2026".
    static QString nome(int cdPessoa, const QDate& dia);
    // The operators with a summary in the period, in the order read (distinct).
    static QStringList operadoresDoPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);

    // One line of the closing conference: the operator's name, the day, the six amounts.
    struct Linha {
        QString operador;
        QDate dia;
        zv::Currency dinheiroSistema, chequeSistema, dinheiroRecebido, chequeRecebido;
        zv::Currency difDinheiro() const { return dinheiroRecebido - dinheiroSistema; }
        zv::Currency difCheque() const { return chequeRecebido - chequeSistema; }
    };
    // The summaries of the period (of one operator when `cdOperador` is not 0), by day.
    static QList<Linha> conferencia(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, int cdOperador);
};

} // namespace zv::caixa
