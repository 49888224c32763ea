#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The writes of the school-book follow-up on pre-sales, their items and notes, and on the
// customer's nickname. Single statements with bound values; each joins a transaction open on `db`.
class TDAOPrevendaEscolar {
public:
    // Sets the pre-sale's sequential number unless another pre-sale already has it (one
    // conditional statement). False when the number is taken or the pre-sale does not exist.
    static bool gravaSequencial(const QSqlDatabase& db, int nrOrcamento, int sequencial);
    // Whether any pre-sale has the sequential number.
    static bool existeSequencial(const QSqlDatabase& db, int sequencial);
    // The lining type of one pre-sale, or (nrOrcamento 0) of every pre-sale with the sequential.
    static int gravaForracao(const QSqlDatabase& db, int nrOrcamento, int sequencial, const QString& forracao);
    static int gravaTurno(const QSqlDatabase& db, int nrOrcamento, int turno);
    static int gravaLista(const QSqlDatabase& db, int nrOrcamento, const QString& cdLista);
    // The pre-sale's general note: updated, or inserted when it has none.
    static void gravaObservacao(const QSqlDatabase& db, int nrOrcamento, const QString& texto);
    // The first pre-sale with the sequential number.
    static std::optional<int> prevendaDoSequencial(const QSqlDatabase& db, int sequencial);
    // The nickname: dsNaturalidade of a natural person, nmContato of a company (the table that
    // has the person changes).
    static void gravaApelido(const QSqlDatabase& db, int cdPessoa, const QString& apelido);
    // A book line: its observation, and whether it stays out of the next purchase order.
    static int gravaObservacaoItem(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, const QString& observacao);
    static int gravaNaoSolicitar(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, bool naoSolicitar);
    // The book orders: adds to the quantities of the pre-sale's lines of the product requested from
    // suppliers (SOLICITADO) and received for it (RECEBIDO); a null quantity counts as 0.
    static int somaSolicitadoRecebido(const QSqlDatabase& db, int nrOrcamento, int cdProduto, double solicitado,
                                      double recebido);
};
