/*
 * Turns the data typed for a bank movement into `MovConta` rows and records each operation in the
 * event log. `recusaLancamento` checks the data before an entry or a change opens its transaction;
 * a deletion goes straight to comparing the loaded copy with the table. Rows are built by
 * `movimentoDe`, so written and compared values share the same trimming and cuts. The event is
 * registered inside the transaction, and `confirma` comes last: an exception on the way leaves
 * neither movement nor log row.
 */
#include "cash/movimento/LancamentoBancario.h"

#include "domain/caixa/DAOMovConta.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

namespace zv::caixa {

namespace {

const QString OpcaoMovimentoBancario = QStringLiteral("21");

// The document is trimmed before the cut to 10, so leading blanks don't use up its length; the
// history is cut to 230 but keeps its outer blanks. The bank code is not carried over, since the
// account number alone identifies the account.
TDAOMovConta::Movimento movimentoDe(const DadosLancamento& d)
{
    TDAOMovConta::Movimento m;
    m.nrConta = d.origem.nrConta.trimmed();
    m.dtdata = d.data;
    m.dstipo = d.letraTipo();
    m.vlValor = d.valor;
    m.dsCheque = d.documento.trimmed().left(10);
    m.dsHistorico = d.historico.left(230);
    return m;
}

// Trimmed on both sides because the stored or chosen number may carry blanks: "123 " and "123" of
// the same bank are one account.
bool mesmaConta(const ContaLancamento& a, const ContaLancamento& b)
{
    return a.cdBanco == b.cdBanco && a.nrConta.trimmed() == b.nrConta.trimmed();
}

// `registra` runs first, as the argument, and its result tells `nomeiaDocumento` which event
// receives the document name. Both use the caller's connection, which keeps them in its open
// transaction.
void registraEvento(const QSqlDatabase& db, const QString& evento, qint64 lancamento, zv::Currency valor)
{
    LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento bancário ") + QString::number(lancamento),
                                LogEventos::registra(evento, QString::number(lancamento), QString(), valor,
                                                     EstadoLogin().codigoUsuario(), OpcaoMovimentoBancario, QString(), db));
}

} // namespace

QString historicoTransferenciaEmitida(const ContaLancamento& destino)
{
    return QStringLiteral("Transferência emitida para o Banco: ") + destino.nomeBanco + QStringLiteral(" Conta: ")
           + destino.nrConta.trimmed();
}

QString historicoTransferenciaRecebida(const ContaLancamento& origem)
{
    return QStringLiteral("Transferência recebida do Banco: ") + origem.nomeBanco + QStringLiteral(" Conta: ")
           + origem.nrConta.trimmed();
}

QString recusaLancamento(const DadosLancamento& d, bool novo)
{
    if (d.origem.cdBanco <= 0 || d.origem.nrConta.trimmed().isEmpty())
        return QStringLiteral("Escolha o banco e a conta do lançamento!");
    if (!d.data.isValid())
        return QStringLiteral("Informe a data do lançamento!");
    if (d.documento.trimmed().isEmpty() || d.historico.trimmed().isEmpty())
        return QStringLiteral("Você não preencheu os campos obrigatórios!");
    if (d.valor <= zv::Currency())
        return QStringLiteral("Informe um valor maior que zero para o lançamento!");
    // A change touches a single row and never its destination, so these checks apply to new
    // entries only. An empty destination can't pass for the origin in the first one, because the
    // origin was already required to have a bank and an account.
    if (novo && d.tipo == tlTransferencia) {
        if (mesmaConta(d.origem, d.destino))
            return QStringLiteral("Banco e conta de origem igual a de destino.");
        if (d.destino.cdBanco <= 0 || d.destino.nrConta.trimmed().isEmpty())
            return QStringLiteral("Escolha o banco e a conta de destino da transferência!");
    }
    return {};
}

QList<qint64> incluiLancamento(const QSqlDatabase& db, const DadosLancamento& d)
{
    if (const QString recusa = recusaLancamento(d, true); !recusa.isEmpty())
        throw zv::Erro(recusa);
    QList<qint64> numeros;
    zv::db::Transacao t(db);
    numeros << TDAOMovConta::insere(db, movimentoDe(d));
    if (d.tipo == tlTransferencia) {
        // The credit starts as a second copy of the same data, so date, value and document match
        // the debit. Only the account, the letter and the history differ; a transfer of 50 gives
        // "D" 50 on the origin and "C" 50 on the destination.
        TDAOMovConta::Movimento credito = movimentoDe(d);
        credito.nrConta = d.destino.nrConta.trimmed();
        credito.dstipo = QStringLiteral("C");
        credito.dsHistorico = historicoTransferenciaRecebida(d.origem).left(230);
        numeros << TDAOMovConta::insere(db, credito);
    }
    // For a transfer the last number is the credit row's, so the single event points to the
    // destination's movement.
    registraEvento(db, QStringLiteral("Inclusão de Movimenteção Bancária "), numeros.constLast(), d.valor);
    t.confirma();
    return numeros;
}

void alteraLancamento(const QSqlDatabase& db, const CopiaLancamento& carregado, const DadosLancamento& d)
{
    if (const QString recusa = recusaLancamento(d, false); !recusa.isEmpty())
        throw zv::Erro(recusa);
    const qint64 cdlancto = carregado.cdlancto;
    zv::db::Transacao t(db);
    // All three copies pass through `movimentoDe`, so a difference in outer blanks of the
    // document, such as "77 " against "77", doesn't count as a change by the user.
    TDAOMovConta::alteraCopia(db, cdlancto, movimentoDe(carregado.lido), movimentoDe(carregado.mostrado), movimentoDe(d),
                              QStringLiteral("o lançamento bancário %1").arg(cdlancto));
    registraEvento(db, QStringLiteral("Alteração de Movimenteção Bancária "), cdlancto, zv::Currency());
    t.confirma();
}

void excluiLancamento(const QSqlDatabase& db, const CopiaLancamento& carregado, zv::Currency valor)
{
    const qint64 cdlancto = carregado.cdlancto;
    zv::db::Transacao t(db);
    // What the page shows of it: its date, kind, amount and history.
    const zv::db::Colunas lidas = TDAOMovConta::colunas(movimentoDe(carregado.lido));
    // The names must match the keys given by `colunas`: a name not found there would yield an
    // invalid value and spoil the comparison. Columns outside this set take no part in it.
    zv::db::Colunas mostradas;
    for (const char* c : {"dtdata", "dstipo", "vlValor", "dsHistorico"})
        mostradas.insert(QLatin1String(c), lidas.value(QLatin1String(c)));
    zv::db::exigeCopiaParaExcluir(db, QStringLiteral("MovConta"), {{QStringLiteral("cdlancto"), cdlancto}}, mostradas,
                                  QStringLiteral("o lançamento bancário %1").arg(cdlancto));
    // A row that passed the comparison may still be gone by now; a delete that finds nothing is
    // reported as a stale copy instead of being logged as done.
    if (!TDAOMovConta::exclui(db, cdlancto))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("o lançamento bancário %1").arg(cdlancto));
    registraEvento(db, QStringLiteral("Exclusão de Movimenteção Bancária "), cdlancto, valor);
    t.confirma();
}

} // namespace zv::caixa
