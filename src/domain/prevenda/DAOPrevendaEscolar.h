#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// A school-book pre-sale's follow-up columns as a screen loaded them: the guarded writes below
// compare with it. `orcamento` holds tipoForracao, cdTurno, cdLista and nrOrcamentoDia as read.
struct TCopiaPrevendaEscolar {
    int nrOrcamento = 0;
    zv::db::Colunas orcamento;
    std::optional<QString> memo; // dsMemo; none: the pre-sale had no note row
};

// The writes of the school-book follow-up on pre-sales, their items and notes. Each change of a
// loaded value compares, under the row's lock, what is stored with what the screen loaded and
// writes only the column changed; another station's change of that same column (or the row gone)
// since the load refuses it with zv::db::CopiaVencida, nothing written. Each runs in a transaction
// of its own or joins one open on `db`.
class TDAOPrevendaEscolar {
public:
    // The pre-sale as `nrOrcamento` names it in a refusal: "a pré-venda 500".
    static QString registro(int nrOrcamento);
    // The pre-sale's follow-up columns and note as stored (none: no such pre-sale).
    static std::optional<TCopiaPrevendaEscolar> leCopia(const QSqlDatabase& db, int nrOrcamento);
    // The columns of `novo` (of those the copy holds) that differ from the copy, written.
    static void alteraOrcamento(const QSqlDatabase& db, const TCopiaPrevendaEscolar& carregada, const zv::db::Colunas& novo);
    // The sequential number changed, unless another pre-sale already has the new one: false then,
    // nothing written.
    static bool alteraSequencial(const QSqlDatabase& db, const TCopiaPrevendaEscolar& carregada, int sequencial);
    // Whether any pre-sale has the sequential number.
    static bool existeSequencial(const QSqlDatabase& db, int sequencial);
    // The lining type of every pre-sale with the sequential number (none loaded: the action of a
    // sequential typed alone). Answers the rows changed.
    static int gravaForracaoDoSequencial(const QSqlDatabase& db, int sequencial, const QString& forracao);
    // The pre-sale's general note: updated, or inserted when it had none (a note another station
    // wrote meanwhile refuses it).
    static void alteraObservacao(const QSqlDatabase& db, const TCopiaPrevendaEscolar& carregada, const QString& texto);
    // The first pre-sale with the sequential number.
    static std::optional<int> prevendaDoSequencial(const QSqlDatabase& db, int sequencial);
    // A book line: its observation, and whether it stays out of the next purchase order, each
    // against the value the screen read.
    static void alteraObservacaoItem(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, const QString& carregada,
                                     const QString& observacao);
    static void alteraNaoSolicitar(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, bool carregado, bool naoSolicitar);
    // The book orders: adds to the quantities of the pre-sale's lines of the product requested from
    // suppliers (SOLICITADO) and received for it (RECEBIDO); a null quantity counts as 0.
    static int somaSolicitadoRecebido(const QSqlDatabase& db, int nrOrcamento, int cdProduto, double solicitado,
                                      double recebido);
};
