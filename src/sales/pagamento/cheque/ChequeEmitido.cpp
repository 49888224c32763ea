/*
 * Looks up and records the cheques the store issues itself, kept as 'D' rows of the Cheque table.
 * Reading the situation and writing both go through procura(), which picks the one row that speaks
 * for a printed cheque. The write checks the text lengths, then works in one transaction: it takes
 * the lock, searches, and leaves the row alone, updates it or inserts a new one. A new row is
 * followed by checks that what it refers to still exists, and a failure there undoes the insert.
 */
#include "sales/pagamento/cheque/ChequeEmitido.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "sales/pagamento/cheque/ValoresCheque.h"

namespace zv::vendas {

namespace {

// The rows of one printed cheque, open ones first, then by code.
const QString SqlMesmoCheque = QStringLiteral(
    "SELECT nrCodigo, dsStatus FROM Cheque WHERE dsCheque = :dsCheque AND cdPessoa = :cdPessoa AND nrConta = :nrConta "
    "AND cdBanco = :cdBanco AND dsDeb_Cred = 'D' "
    "ORDER BY CASE WHEN dsStatus = 'A' THEN 0 ELSE 1 END, nrCodigo");

struct Existente {
    qint64 nrCodigo = 0;
    QString dsStatus;
};

// Only the first row counts, and the query's order makes it the open one if there is one: of rows
// 7 'P' and 9 'A' it returns 9, of 7 'P' and 9 'T' it returns 7. Number and account are trimmed
// and cut exactly as the INSERT does, otherwise a stored cheque would not be found again.
std::optional<Existente> procura(const QSqlDatabase& db, const ChequeEmitido& c)
{
    zv::db::Consulta q(db, SqlMesmoCheque);
    q.executa({{"dsCheque", cortaCaracteres(c.dsCheque.trimmed(), 10)},
               {"cdPessoa", c.cdPessoa},
               {"nrConta", cortaCaracteres(c.nrConta.trimmed(), 15)},
               {"cdBanco", c.cdBanco}});
    if (!q.proxima())
        return std::nullopt;
    // Trimmed because gravaChequeEmitido() compares the status exactly with "A".
    return Existente{q.valor(0).toLongLong(), q.valor(1).toString().trimmed()};
}

// Blank text becomes a NULL of string type, so an optional column never receives an empty string
// from here.
QVariant textoOuNulo(const QString& texto, int largura)
{
    const QString t = cortaCaracteres(texto.trimmed(), largura);
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

// Reads without a lock, so the answer can be outdated by the time the cheque is written;
// gravaChequeEmitido() therefore searches again itself.
std::optional<QString> situacaoChequeEmitido(const QSqlDatabase& db, const ChequeEmitido& c)
{
    const std::optional<Existente> e = procura(db, c);
    if (!e)
        return std::nullopt;
    return e->dsStatus;
}

ResultadoEmitido gravaChequeEmitido(const QSqlDatabase& db, const ChequeEmitido& c)
{
    // Done before the transaction, so a text that is too long is refused without taking the lock,
    // and the cuts to the same widths further down lose nothing.
    verificaTextosCheque({{"Cheque nº", &c.dsCheque, 10}, {"Conta/DAC", &c.nrConta, 15}, {"Agência", &c.dsAgencia, 8},
                          {"Utilizado para", &c.dsMemo, 4000}});
    ResultadoEmitido r;
    zv::db::comRetentativa(db, [&] {
        // The block can run again after a failed attempt, so each run starts from an empty result.
        r = {};
        // The database server's date, so the change date does not depend on the workstation's
        // clock.
        const QDate alteracao = zv::db::Relogio::agoraServidor(db).date();
        // Two workstations printing the same cheque meet here one after the other.
        zv::db::travaAteOFim(db, QStringLiteral("Cheque.nrCodigo"));
        // Has to follow the lock: the second workstation then finds the row the first one inserted
        // and updates it instead of adding a duplicate.
        const std::optional<Existente> e = procura(db, c);
        if (e && e->dsStatus != QLatin1String("A"))
            return; // another situation: its history stays as it is
        const bool novo = !e;
        // A new code is taken while the lock is held, so two stations cannot draw the same one
        // here; an update keeps the code of the row found.
        const qint64 codigo = novo ? zv::db::proximaChave(db, QStringLiteral("Cheque"), QStringLiteral("nrCodigo")) : e->nrCodigo;
        zv::db::Consulta q(db);
        if (novo)
            q.prepara(QStringLiteral(
                "INSERT INTO Cheque (nrCodigo, dtCompensacao, dtBomPara, vlCheque, dsStatus, dsDeb_Cred, dsCheque, nrConta, "
                "cdBanco, cdPessoa, dsComp, dsAgencia, dsMemo, dtCadastro, dsUsuario, dtAlteracao) VALUES (:nrCodigo, :data, "
                ":bomPara, :valor, 'A', 'D', :dsCheque, :nrConta, :cdBanco, :cdPessoa, '006', :dsAgencia, :dsMemo, :dtCadastro, "
                ":dsUsuario, :dtAlteracao)"));
        else
            q.prepara(QStringLiteral(
                "UPDATE Cheque SET dtCompensacao = :data, dtBomPara = :bomPara, vlCheque = :valor, dsAgencia = :dsAgencia, "
                "dsMemo = :dsMemo, dsUsuario = :dsUsuario, dtAlteracao = :dtAlteracao WHERE nrCodigo = :nrCodigo "
                "AND dsStatus = 'A'"));
        // Both statements share the placeholder names from here to dtAlteracao, so one set of
        // bindings serves either. The date for deposit and the clearing date both receive the
        // cheque's date.
        q.param(QStringLiteral("nrCodigo"), codigo);
        q.param(QStringLiteral("data"), c.data);
        q.param(QStringLiteral("bomPara"), c.data);
        q.param(QStringLiteral("valor"), c.valor.paraVariant());
        q.param(QStringLiteral("dsAgencia"), textoOuNulo(c.dsAgencia, 8));
        q.param(QStringLiteral("dsMemo"), textoOuNulo(c.dsMemo, 4000));
        // Not among the texts checked at the start, so a longer user text is cut to 15 characters.
        q.param(QStringLiteral("dsUsuario"), textoOuNulo(c.dsUsuario, 15));
        q.param(QStringLiteral("dtAlteracao"), alteracao);
        // Only the INSERT has these placeholders. An update leaves the identity columns and the
        // registration date as they were.
        if (novo) {
            q.param(QStringLiteral("dsCheque"), cortaCaracteres(c.dsCheque.trimmed(), 10));
            q.param(QStringLiteral("nrConta"), cortaCaracteres(c.nrConta.trimmed(), 15));
            q.param(QStringLiteral("cdBanco"), c.cdBanco);
            q.param(QStringLiteral("cdPessoa"), c.cdPessoa);
            q.param(QStringLiteral("dtCadastro"), c.dtCadastro);
        }
        q.executa();
        // The store's account the cheque is written on, chosen from the bank's accounts, may have
        // been deleted by another station since: checked after the write, inside the transaction.
        if (novo)
            zv::db::exigeNomeadosExistem(db, QStringLiteral("Cheque"), {{QStringLiteral("nrCodigo"), codigo}},
                                         {QStringLiteral("cdPessoa"), QStringLiteral("cdAline")}, QStringLiteral("o cheque"));
        // The bank and the account number together name the account, so both are searched.
        // Throwing here keeps the transaction from committing, and the row just inserted goes with
        // it.
        if (novo && !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Conta WHERE cdBanco = :B AND nrConta = :N"),
                                     {{"B", c.cdBanco}, {"N", cortaCaracteres(c.nrConta.trimmed(), 15)}})
                         .isValid())
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido,
                                       zv::db::CopiaVencida::Texto{zv::db::mensagemNomeadoExcluido(
                                           QStringLiteral("o cheque"), c.nrConta.trimmed())});
        // A new cheque is its own proof of the COMMIT (a changed one existed before it).
        if (novo)
            zv::db::nomeiaDocumento(db, QStringLiteral("o cheque ") + c.dsCheque.trimmed(), [codigo](const QSqlDatabase& nova) {
                // Uses the connection it is handed, not the one of this transaction, and holds the
                // code by value.
                return zv::db::escalar(nova, QStringLiteral("SELECT 1 FROM Cheque WHERE nrCodigo = :C"), {{"C", codigo}})
                    .isValid();
            });
        // Set as the last step, so an attempt that throws earlier never reports a written row.
        r = {novo ? GravacaoEmitido::Inserido : GravacaoEmitido::Atualizado, codigo};
    });
    return r;
}

} // namespace zv::vendas
