#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::db {
class Transacao;
}

// The store of the collection types (TP_COBRANCA), its only writer. Types created here are SPED
// title type "99" and may be changed and deleted ('S'); a row marked 'N' in dsAlteraExcluir was
// put there otherwise and is neither changed nor deleted. Writes run in the caller's transaction,
// so the row and the registry's event row commit or roll back together. Every value is bound.
class TDAOTipoCobranca {
public:
    // Inserts the description under a new code (the largest plus one, taken under the column's
    // lock, so two workstations saving at once take two codes) and answers the code.
    static qint64 Insere(zv::db::Transacao& t, const QString& descricao);
    // Changes the description of the code, loaded earlier as `carregada`: written only when the
    // user changed it, and refused (zv::db::CopiaVencida) when another station changed it or deleted
    // the row since; a protected row is refused (zv::Erro with the registry's message) and nothing is
    // written.
    static void Altera(zv::db::Transacao& t, qint64 codigo, const QString& carregada, const QString& descricao);
    // Deletes the row of the code; a protected row is refused as Altera does. Answers the rows
    // deleted (0: it was gone already).
    static int Exclui(zv::db::Transacao& t, qint64 codigo);
    // How a refusal names a type: "o tipo de cobrança 3 - CARNÊ".
    static QString Registro(qint64 codigo, const QString& descricao);

    // Whether the row of the code is marked 'N' (neither changed nor deleted).
    static bool Protegido(const QSqlDatabase& db, qint64 codigo);
    // The code a new row is offered; the insert takes it again.
    static qint64 ProximoCodigo(const QSqlDatabase& db);
};
