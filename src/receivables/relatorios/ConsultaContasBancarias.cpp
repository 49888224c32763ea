/*
 * Builds, runs and reads the query behind the bank-account print. montaConsultaContasBancarias
 * turns a filter into SQL text plus a map of named values; leContasBancarias binds that map, runs
 * the statement and fills the report rows. They share nothing but the SqlRelatorio passed between
 * them, so a placeholder added to the text needs its value in the map under the same name.
 * imprimeAgenciaConta stands apart and judges the means-of-payment text that a row carries in
 * dsExtenso.
 */
#include "receivables/relatorios/ConsultaContasBancarias.h"

#include "domain/caixa/DAOBanco.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QHash>

namespace zv::receber {

// Starts from a statement that ends in its WHERE clause and appends conditions beginning with AND,
// so the ORDER BY has to come last. Receipts without one of the listed means in Caixa, or without
// a row in MovConta, drop out through the inner joins. If a receipt has such cash rows 10 and 11,
// MIN picks row 10 for all its instalments.
SqlRelatorio montaConsultaContasBancarias(const FiltroContasBancarias& f)
{
    SqlRelatorio r;
    // nmRazao replaces nmPessoa when the person is marked 'J', the document has no cdConvenio, Ser
    // is not 'T' and nmRazao is not blank; failing any of these, nmPessoa stays.
    const QString nome = f.razaoSocial
        ? QStringLiteral("CASE WHEN PS.Existir = 'J' AND L.cdConvenio IS NULL AND COALESCE(PS.Ser, '') <> 'T'"
                         " AND COALESCE(TRIM(J.nmRazao), '') <> '' THEN J.nmRazao ELSE PS.nmPessoa END")
        : QStringLiteral("PS.nmPessoa");
    // One line per installment the receipt settled, with the amount received for it: a receipt
    // paying several installments (of several launches) through the bank prints each once, never
    // its cash row's whole amount per installment. The receipt's first bank cash row gives the means
    // and its first bank movement the account.
    r.sql = QStringLiteral(
                "SELECT I.dsLancamento AS dslancamento, ' ' AS dsDocumento, C.cdPessoa AS cdpessoa,"
                " P.dtPagamento AS dtpagamento, COALESCE(I.vlPagamento, 0) AS Valor,"
                " CASE WHEN C.dsExtenso IN ('Depóst Bancário', 'Depóst Cartão') THEN 'Depósito'"
                " WHEN C.dsExtenso = 'Dupl Banco' THEN 'Duplicata' ELSE C.dsExtenso END AS dsExtenso,"
                " CT.cdBanco AS Banco, CT.nrAgencia AS Agencia, CT.nrConta AS Conta, P.dsObservacao AS dsObservacao,"
                " %1 AS nmPessoa"
                " FROM IteRecibo I"
                " INNER JOIN (SELECT nrRecibo, MIN(cdCaixa) AS cdCaixa FROM Caixa"
                " WHERE dsExtenso IN ('Dupl Banco', 'Depóst Bancário', 'Depóst Cartão', 'Ch a Prazo', 'Ch a Vista')"
                " GROUP BY nrRecibo) CR ON CR.nrRecibo = I.nrRecibo"
                " INNER JOIN Caixa C ON C.cdCaixa = CR.cdCaixa"
                " INNER JOIN (SELECT nrRecibo, MIN(nrConta) AS nrConta FROM MovConta GROUP BY nrRecibo) M"
                " ON M.nrRecibo = CAST(C.nrRecibo AS VARCHAR(20))"
                " INNER JOIN Pessoa PS ON C.cdPessoa = PS.cdPessoa"
                " INNER JOIN Conta CT ON CT.nrConta = M.nrConta"
                " INNER JOIN Lancto L ON L.cdPessoa = C.cdPessoa AND L.dsStatus = C.dsStatus AND L.dsLancamento = I.dsLancamento"
                " INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo"
                " INNER JOIN Parcela P ON P.cdPessoa = L.cdPessoa AND P.dsStatus = L.dsStatus"
                " AND P.dsLancamento = L.dsLancamento AND P.dsDocumento = I.dsDocumento"
                " LEFT JOIN P_Juridica J ON J.cdPessoa = PS.cdPessoa"
                " WHERE T.dsStatus = :STAT")
                .arg(nome);
    r.valores.insert(QStringLiteral("STAT"), f.contasPagar ? QStringLiteral("D") : QStringLiteral("C"));
    // An empty list means no restriction. The values are named by the prefix given to marcasIn
    // plus an index: three centres bind CC0, CC1 and CC2.
    if (!f.centrosCusto.isEmpty()) {
        r.sql += QStringLiteral(" AND T.cdTipo ") + zv::db::marcasIn(QStringLiteral("CC"), f.centrosCusto.size());
        for (int i = 0; i < f.centrosCusto.size(); ++i)
            r.valores.insert(QStringLiteral("CC") + QString::number(i), f.centrosCusto[i]);
    }
    // An f.ordem outside 0 to 2 falls back to the payment date. Both ends of the period are
    // included, and a row whose chosen date is null fails BETWEEN and is left out.
    static const char* datas[] = {"P.dtVencimento", "L.dtEmissao", "P.dtPagamento"};
    r.sql += QStringLiteral(" AND %1 BETWEEN :dtInicial AND :dtFinal")
                 .arg(QString::fromLatin1(datas[(f.ordem >= 0 && f.ordem < 3) ? f.ordem : 2]));
    r.valores.insert(QStringLiteral("dtInicial"), f.inicial);
    r.valores.insert(QStringLiteral("dtFinal"), f.final);
    // COALESCE makes a null dsDocContabil count among the others in case 1; the values 2 and -1
    // add no condition.
    if (f.documentos == 0)
        r.sql += QStringLiteral(" AND L.dsDocContabil = 'S'");
    else if (f.documentos == 1)
        r.sql += QStringLiteral(" AND COALESCE(L.dsDocContabil, '') <> 'S'");

    // Blank text switches the filter off, whatever position f.filtro holds.
    const QString valor = f.valor.trimmed();
    if (!valor.isEmpty()) {
        // "name | code" gives the code after the bar; "code - bank" the code before the hyphen.
        const QVariant codigo = valor.section(QLatin1Char('|'), 1, 1).trimmed().toInt();
        // Both readings are made before the filter is known, and the branches below use the one
        // that fits: "Shop | 42" gives codigo 42, "12 - North" gives banco 12. A part that is not
        // a number becomes 0.
        const QVariant banco = valor.section(QLatin1Char('-'), 0, 0).trimmed().toInt();
        // The parameter name is fixed, so a second call would overwrite the first value; the
        // branches below exclude one another and call this at most once.
        auto condicao = [&](const char* coluna, const QVariant& v) {
            r.sql += QStringLiteral(" AND %1 = :CODIGO").arg(QString::fromLatin1(coluna));
            r.valores.insert(QStringLiteral("CODIGO"), v);
        };
        if (f.filtro == 1) {
            condicao("L.cdPessoa", codigo);
        } else if (f.contasPagar) {
            if (f.filtro == 2)
                condicao("T.cdCusto", codigo);
            else if (f.filtro == 5)
                condicao("CT.cdBanco", banco);
        } else if (f.filtro == 2) {
            // This choice binds no CODIGO; it accepts whatever card the document has.
            if (valor == QLatin1String("(Todos)"))
                r.sql += QStringLiteral(" AND L.cdConvenio IS NOT NULL");
            else
                condicao("L.cdConvenio", codigo);
        } else if (f.filtro == 5) {
            // The notes matched by the pattern typed (its wildcards kept), case and accents ignored.
            const auto obs = zv::db::filtroTexto(QStringLiteral("P.dsObservacao"), QStringLiteral("OBS"), f.valor, zv::db::Busca::Padrao);
            // The pattern was built from f.valor, not from the trimmed copy, so blanks typed at
            // its ends are passed on.
            r.sql += QStringLiteral(" AND ") + obs.sql;
            r.valores.insert(obs.parametro, obs.valor);
        } else if (f.filtro == 8) {
            condicao("CT.cdBanco", banco);
        }
    }
    // The sort does not follow f.ordem: a print whose period is on the due date still runs by
    // payment date, then bank and account, with launch and document settling ties.
    r.sql += QStringLiteral(" ORDER BY P.dtPagamento NULLS FIRST, CT.cdBanco, CT.nrConta, I.dsLancamento NULLS FIRST, I.dsDocumento NULLS FIRST");
    return r;
}

bool imprimeAgenciaConta(const QString& dsExtenso)
{
    // The accented word needs QStringLiteral, since QLatin1String would take its UTF-8 bytes for
    // separate characters and not match. The prefix covers 'Ch a Prazo' and 'Ch a Vista';
    // 'Depósito' and 'Duplicata' give true.
    return dsExtenso != QLatin1String("Dinheiro") && dsExtenso != QStringLiteral("Cartão")
           && !dsExtenso.startsWith(QLatin1String("Ch"));
}

zv::rel::Dados leContasBancarias(const QSqlDatabase& db, const SqlRelatorio& consulta)
{
    zv::db::Consulta q(db, consulta.sql);
    for (auto it = consulta.valores.cbegin(); it != consulta.valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    // The rows below are filled by position, so this list and the values given to acrescenta must
    // keep the same order and length.
    zv::rel::Dados dados({QStringLiteral("dslancamento"), QStringLiteral("dsDocumento"), QStringLiteral("cdpessoa"),
                          QStringLiteral("dtpagamento"), QStringLiteral("Valor"), QStringLiteral("dsExtenso"),
                          QStringLiteral("Banco"), QStringLiteral("Agencia"), QStringLiteral("Conta"),
                          QStringLiteral("dsObservacao"), QStringLiteral("nmPessoa"), QStringLiteral("BancoNome")});
    QHash<int, QString> nomes; // each bank's name read once per print
    while (q.proxima()) {
        const QString banco = q.valor(QStringLiteral("Banco")).toString().trimmed();
        bool numero = false;
        const int cdBanco = banco.toInt(&numero);
        // A bank that is empty or not a whole number is looked up under key 0, while the printed
        // code stays the text as read.
        const int chave = numero ? cdBanco : 0;
        // Testing contains, rather than an empty name, also spares a second lookup for a bank
        // whose name came back empty.
        if (!nomes.contains(chave))
            nomes.insert(chave, TDAOBanco::getNomeBanco(db, chave));
        const QString agencia = q.valor(QStringLiteral("Agencia")).toString().trimmed();
        const QVariant conta = q.valor(QStringLiteral("Conta"));
        dados.acrescenta({q.valor(QStringLiteral("dslancamento")).toString(), QStringLiteral(" "),
                          q.valor(QStringLiteral("cdpessoa")).toInt(),
                          zv::db::momentoDe(q.valor(QStringLiteral("dtpagamento"))).date(),
                          zv::Currency::deVariant(q.valor(QStringLiteral("Valor"))).paraDouble(),
                          q.valor(QStringLiteral("dsExtenso")).toString(), banco,
                          agencia.isEmpty() ? QStringLiteral(" ") : agencia,
                          conta.isNull() ? QStringLiteral(" ") : conta.toString(),
                          q.valor(QStringLiteral("dsObservacao")).toString(), q.valor(QStringLiteral("nmPessoa")).toString(),
                          banco + QStringLiteral(" - ") + nomes.value(chave)});
    }
    return dados;
}

} // namespace zv::receber
