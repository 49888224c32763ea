/*
 * Builds, without running them, the statements that move a provisional sale to its final number:
 * the launch and its items, the cash rows, the instalments and, on request, the receipt's items.
 * Each statement travels with its own named values. The number is not among them, because :valor
 * is filled in when the chain runs. Only the expression for the instalment's document is composed
 * here.
 */
#include "domain/documentos/NumeracaoVenda.h"

#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"

namespace zv::dominio::documentos {

namespace {

// "<number>-k/n" kept to its last 10 characters, k the expression `parcela`; the text is written
// three times, each with its own mark of n (:n0, :n1, :n2).
QString documento(const QString& parcela)
{
    const auto texto = [&](int i) {
        return QStringLiteral("(:valor || '-' || CAST(%1 AS TEXT) || '/' || :n%2)").arg(parcela).arg(i);
    };
    // For number 1234567 and instalment 2 of 12, "1234567-2/12" has 12 characters, so substr
    // starts at 12 - 9 = 3 and keeps "34567-2/12". A text of 10 characters or fewer starts at 1
    // and stays whole.
    return QStringLiteral("substr(%1, CASE WHEN length(%2) > 10 THEN length(%3) - 9 ELSE 1 END)").arg(texto(0), texto(1), texto(2));
}

void ligaParcelas(QList<QPair<QString, QVariant>>& valores, int parcelas)
{
    // These names must match the marks documento() writes, one for each copy of the text.
    for (int i = 0; i < 3; ++i)
        valores.append({QStringLiteral("n%1").arg(i), QString::number(parcelas)});
}

} // namespace

QList<zv::db::Elo> numeraVenda(const TChaveDocumento& provisoria, int parcelas, int nrRecibo)
{
    const QString chave = QStringLiteral(" WHERE dsLancamento = :l AND cdPessoa = :p AND dsStatus = :s");
    const QList<QPair<QString, QVariant>> valores = {
        {QStringLiteral("l"), provisoria.dsLancamento}, {QStringLiteral("p"), provisoria.cdPessoa}, {QStringLiteral("s"), provisoria.dsStatus}};
    // The n values go on a copy, so the launch and cash statements carry just the three values of
    // the key.
    QList<QPair<QString, QVariant>> comParcelas = valores;
    ligaParcelas(comParcelas, parcelas);
    // The statements' texts stand in the tables' writers.
    const QStringList lancto = TDAOLancto::textosNumeracao(chave);
    QList<zv::db::Elo> r = {
        {lancto.at(0), valores},
        {lancto.at(1), valores},
        {TDAOCaixa::textoNumeracao(chave), valores},
        {TDAOParcela::textoNumeracao(documento(QStringLiteral("Parcela.nrParcelas")), chave), comParcelas},
    };
    if (nrRecibo > 0) {
        // k is the literal 1 here, where the instalments' statement uses each row's own
        // nrParcelas.
        QList<QPair<QString, QVariant>> recibo = {{QStringLiteral("r"), nrRecibo}, {QStringLiteral("l"), provisoria.dsLancamento}};
        ligaParcelas(recibo, parcelas);
        r.append(zv::db::Elo{TDAORecibo::textoNumeracaoItem(documento(QStringLiteral("1"))), recibo});
    }
    return r;
}

} // namespace zv::dominio::documentos
