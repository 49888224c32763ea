/*
 * Reads instalments in the form a list keeps and checks, before an action, that they still stand
 * as listed. sqlColunasListada and parcelaListada are a pair tied by the lst names, and the
 * re-read here goes through both, so the two sides of the comparison come from the same columns
 * and conversions. exigeComoListadas locks the documents, re-reads the rows, compares them and
 * throws one refusal for all the differences, worded by oQueMudou.
 */
#include "domain/documentos/ParcelaListada.h"

#include "domain/documentos/DAOLancto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Transacao.h"

#include <QMap>
#include <algorithm>
#include <optional>
#include <tuple>

namespace zv::dominio {

namespace {

using OrdemChave = std::tuple<QString, int, QString, QString>;

// The instalment's whole key. It sorts the rows, indexes the re-read ones and detects repeats. The
// launch's key comes first, so the instalments of one launch end up side by side.
OrdemChave ordemChave(const TParcelaListada& p)
{
    return std::make_tuple(p.chave.dsLancamento, p.chave.cdPessoa, p.chave.dsStatus, p.dsDocumento);
}

// Reads one instalment by its whole key with the engine's locking clause, so what is compared is
// what the lock holds. It gives nullopt when no row has that key any more. It needs the
// transaction its caller opens, or the lock would end with the statement.
std::optional<TParcelaListada> releSobTrava(const QSqlDatabase& db, const TParcelaListada& l)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT ") + sqlColunasListada(QStringLiteral("A"))
                               + QStringLiteral(" FROM Parcela A WHERE A.dsLancamento = :L AND A.cdPessoa = :P "
                                                "AND A.dsStatus = :S AND A.dsDocumento = :D")
                               + zv::db::dialeto::travaParaAlterar(zv::db::motor(db)));
    q.executa({{"L", l.chave.dsLancamento}, {"P", l.chave.cdPessoa}, {"S", l.chave.dsStatus}, {"D", l.dsDocumento}});
    if (!q.proxima())
        return std::nullopt;
    return parcelaListada(q);
}

// What another station did to the instalment, as the refusal tells it.
QString oQueMudou(const TParcelaListada& listada, const std::optional<TParcelaListada>& atual)
{
    // The first test that matches words the change, so their order matters: an open instalment
    // paid in full since the list has both a payment date and a larger vlAmortizado, and must read
    // "foi baixada" rather than "recebeu um pagamento".
    if (!atual)
        return QStringLiteral("foi excluída ou renumerada");
    if (atual->cancelado && !listada.cancelado)
        return QStringLiteral("teve o lançamento cancelado");
    if (atual->dtPagamento.isValid() && !listada.dtPagamento.isValid())
        return QStringLiteral("foi baixada");
    if (atual->vlAmortizado > listada.vlAmortizado)
        return QStringLiteral("recebeu um pagamento");
    if (atual->vlAmortizado < listada.vlAmortizado)
        return QStringLiteral("teve um pagamento estornado");
    if (atual->dsBoleto.trimmed() != listada.dsBoleto.trimmed())
        return atual->dsBoleto.trimmed().isEmpty() ? QStringLiteral("teve o boleto retirado")
                                                   : QStringLiteral("recebeu o boleto %1").arg(atual->dsBoleto.trimmed());
    // What is left has no wording of its own, such as a new due date, amount or observation.
    return QStringLiteral("foi alterada");
}

} // namespace

QString sqlColunasListada(const QString& parcela)
{
    const QString a = zv::db::identificador(parcela);
    // The cancelled mark comes from an EXISTS, not a join, so it neither adds nor removes rows in
    // the list's query. A NULL dsCancelado counts as not cancelled.
    return QStringLiteral("%1.dsLancamento AS lstLancamento, %1.cdPessoa AS lstPessoa, %1.dsStatus AS lstStatus, "
                          "%1.dsDocumento AS lstDocumento, %1.nrParcelas AS lstParcela, %1.dtVencimento AS lstVencimento, "
                          "%1.vlValor AS lstValor, %1.vlAcrescimo AS lstAcrescimo, %1.vlDesconto AS lstDesconto, "
                          "%1.vlAmortizado AS lstAmortizado, %1.dtPagamento AS lstPagamento, %1.dsBoleto AS lstBoleto, "
                          "%1.dsObservacao AS lstObservacao, "
                          "CASE WHEN EXISTS (SELECT 1 FROM Lancto LC WHERE LC.dsLancamento = %1.dsLancamento "
                          "AND LC.cdPessoa = %1.cdPessoa AND LC.dsStatus = %1.dsStatus AND COALESCE(LC.dsCancelado, 'N') = 'S') "
                          "THEN 1 ELSE 0 END AS lstCancelado")
        .arg(a);
}

TParcelaListada parcelaListada(const zv::db::Consulta& q)
{
    TParcelaListada p;
    p.chave = {q.valor(QStringLiteral("lstLancamento")).toString(), q.valor(QStringLiteral("lstPessoa")).toInt(),
               q.valor(QStringLiteral("lstStatus")).toString()};
    p.dsDocumento = q.valor(QStringLiteral("lstDocumento")).toString();
    p.nrParcela = q.valor(QStringLiteral("lstParcela")).toInt();
    p.dtVencimento = zv::db::momentoDe(q.valor(QStringLiteral("lstVencimento"))).date();
    p.vlValor = zv::Currency::deVariant(q.valor(QStringLiteral("lstValor")));
    p.vlAcrescimo = zv::Currency::deVariant(q.valor(QStringLiteral("lstAcrescimo")));
    p.vlDesconto = zv::Currency::deVariant(q.valor(QStringLiteral("lstDesconto")));
    p.vlAmortizado = zv::Currency::deVariant(q.valor(QStringLiteral("lstAmortizado")));
    const QVariant pagamento = q.valor(QStringLiteral("lstPagamento"));
    // A NULL payment stays an invalid date, which is how oQueMudou tells an open instalment from a
    // settled one.
    p.dtPagamento = pagamento.isNull() ? QDate() : zv::db::momentoDe(pagamento).date();
    p.dsBoleto = q.valor(QStringLiteral("lstBoleto")).toString();
    p.dsObservacao = q.valor(QStringLiteral("lstObservacao")).toString();
    p.cancelado = q.valor(QStringLiteral("lstCancelado")).toInt() != 0;
    return p;
}

void exigeComoListadas(const QSqlDatabase& db, const QList<TParcelaListada>& listadas)
{
    if (listadas.isEmpty())
        return;
    // Inside the caller's transaction the action writes those rows next: their documents are
    // stamped now, before any of the rows is locked. A check alone writes nothing.
    const bool antesDeEscrever = zv::db::Transacao::aberta(db);
    // Whether a transaction was open had to be read before this line, since from here on one is
    // open in either case.
    zv::db::Transacao t(db);
    QList<TParcelaListada> porChave = listadas;
    // The sorted copy sets the order of the locks, so two stations with overlapping rows don't
    // each wait for the other. `listadas` keeps its own order for the message.
    std::sort(porChave.begin(), porChave.end(),
              [](const TParcelaListada& a, const TParcelaListada& b) { return ordemChave(a) < ordemChave(b); });
    // The documents first, in key order, then their rows: the order every claim of a launch, every
    // settlement and every receipt's cancellation keeps.
    QList<TChaveDocumento> documentos;
    for (const TParcelaListada& l : porChave)
        documentos.append(l.chave);
    if (antesDeEscrever) {
        TDAOLancto::reclamaEmOrdem(db, documentos);
    } else {
        // unique drops only neighbours, which is enough because the keys are already sorted: three
        // instalments of one launch give three equal keys in a row and one lock.
        documentos.erase(std::unique(documentos.begin(), documentos.end()), documentos.end());
        for (const TChaveDocumento& c : documentos)
            TDAOLancto::trava(db, c);
    }
    // One locked read for each distinct key. A row that is gone is kept as an empty optional, so a
    // repeat of its key is not looked up again.
    QMap<OrdemChave, std::optional<TParcelaListada>> atuais;
    for (const TParcelaListada& l : porChave)
        if (!atuais.contains(ordemChave(l)))
            atuais.insert(ordemChave(l), releSobTrava(db, l));

    QStringList mudancas;
    QList<OrdemChave> ditas;
    for (const TParcelaListada& l : listadas) {
        const auto& atual = atuais.value(ordemChave(l));
        // Equality covers every field of TParcelaListada, including those with no wording of their
        // own. `ditas` keeps an instalment listed twice from being named twice.
        if ((atual && *atual == l) || ditas.contains(ordemChave(l)))
            continue;
        ditas.append(ordemChave(l));
        mudancas << QStringLiteral("a parcela %1 do lançamento %2 %3")
                        .arg(l.dsDocumento.trimmed(), l.chave.dsLancamento.trimmed(), oQueMudou(l, atual));
    }
    // The refusal waits until all rows are compared, so one message names every changed
    // instalment.
    if (!mudancas.isEmpty())
        throw ParcelasMudaram(QStringLiteral("Desde que a lista foi carregada, em outra estação: %1. "
                                             "Nada foi gravado: liste as parcelas novamente.")
                                  .arg(mudancas.join(QStringLiteral("; "))));
    t.confirma();
}

} // namespace zv::dominio
