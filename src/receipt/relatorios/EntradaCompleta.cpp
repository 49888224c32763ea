/*
 * Builds the three queries of the analytic entry report and adds up the rows they return. Each
 * builder writes its own joins and fixed conditions, lets filtrosComuns append the period, launch
 * and supplier filters, and passes the result through emOrdem for one common sort order. The three
 * select lists share their column names, so the same report and totaisEntradaCompleta can read
 * whichever query ran. Values travel as named parameters and not as text in the SQL.
 */
#include "receipt/relatorios/EntradaCompleta.h"

#include "frame/data/Conexoes.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <QSet>

namespace zv::recebimento {

namespace {

// Shared by the three queries so that their header columns stay alike; it relies on Lancto having
// the alias L.
const QString ColunasLancto = QStringLiteral(
    "L.dsLancamento_1, L.dtEmissao, L.Dt_Efefiva_E_S, L.dsCFOP, L.vlFreteConhecimento, L.cdComissao, L.dsCancelado,\n"
    "  L.vlValor, L.vlDesconto, L.nrValorIcms, L.vlFrete, L.cdPaciente, L.vlIpi_Nota, L.nrIcmsSub");

// With razaoSocial the query must also join P_Juridica as PJ. A person without that row, or whose
// legal name is blank, falls back to nmPessoa.
QString colunaNome(bool razaoSocial)
{
    return razaoSocial ? QStringLiteral("COALESCE(NULLIF(TRIM(PJ.nmRazao), ''), C.nmPessoa) AS nmPessoa")
                       : QStringLiteral("C.nmPessoa AS nmPessoa");
}

// Appends conditions that begin with AND, so the query handed in must already have its WHERE
// clause and use the alias L.
void filtrosComuns(ConsultaPreparada& c, const FiltroEntradaCompleta& f, bool porRecebimento)
{
    // Both bounds inclusive, whatever time of day a stored date carries.
    c << (porRecebimento ? QStringLiteral("  AND L.Dt_Efefiva_E_S >= :DATAI AND L.Dt_Efefiva_E_S < :DATAF")
                         : QStringLiteral("  AND L.dtEmissao >= :DATAI AND L.dtEmissao < :DATAF"));
    // The upper bound is the day after the last one, compared with "less than": an entry at 18:00
    // on the final day is still included, and one at midnight of the next day is not.
    c.param(QStringLiteral("DATAI"), f.inicio).param(QStringLiteral("DATAF"), f.fim.addDays(1));
    if (!f.lancamento.trimmed().isEmpty()) {
        c << QStringLiteral("  AND L.dsLancamento = :DSLANCAMENTO");
        c.param(QStringLiteral("DSLANCAMENTO"), f.lancamento.trimmed());
    }
    if (f.porFornecedor) {
        c << QStringLiteral("  AND L.cdPessoa = :CDPESSOA");
        c.param(QStringLiteral("CDPESSOA"), f.cdPessoa);
    }
}

// The rows (X) by receipt date, launch and the name shown.
ConsultaPreparada emOrdem(const ConsultaPreparada& c)
{
    // Wrapping the query lets the sort use computed names such as nmPessoa, and works over a
    // SELECT DISTINCT too. The inner query must return the four columns named in the ORDER BY.
    ConsultaPreparada r(QStringLiteral("SELECT * FROM (") + c.sql()
                        + QStringLiteral(") X ORDER BY X.Dt_Efefiva_E_S, X.dsLancamento NULLS FIRST, zv_ordem(X.nmPessoa), X.cdPessoa NULLS FIRST"));
    // The new query starts with the SQL text alone, so the parameters have to be copied or its
    // placeholders would have no values.
    for (const auto& [nome, valor] : c.parametros())
        r.param(nome, valor);
    return r;
}

} // namespace

QList<QVariant> tiposLancamento(const QString& tipo1, const QString& tipo2)
{
    QList<QVariant> r;
    for (const QString& t : {tipo1, tipo2}) {
        const QString s = t.trimmed();
        if (s.isEmpty())
            continue;
        bool ok = false;
        const int n = s.toInt(&ok);
        // Text such as "abc" or "1,5" and negative numbers are rejected here; blank fields were
        // skipped above.
        if (!ok || n < 0)
            throw zv::Erro(QStringLiteral("O código de centro de custo \"%1\" não é um número inteiro.").arg(s));
        r << n;
    }
    // Type 4 joins only when a code was typed: "7" and an empty field give 4 and 7, while two
    // empty fields give an empty list, which each caller treats in its own way.
    if (!r.isEmpty())
        r.prepend(4);
    return r;
}

ConsultaPreparada consultaEntradasComFinanceiro(const FiltroEntradaCompleta& f)
{
    // The join with Parcela makes a launch with three installments appear three times, its header
    // amounts repeated on each row.
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.dsLancamento, P.dsDocumento, L.dsStatus, P.nrParcelas, P.vlValor AS Parcela_Valor, P.dtVencimento,\n"
        "  P.cdPessoa, %1, %2\n"
        "FROM Lancto L\n"
        "INNER JOIN Parcela P ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus\n"
        "INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo\n"
        "INNER JOIN Pessoa C ON L.cdPessoa = C.cdPessoa\n"
        "LEFT JOIN P_Juridica PJ ON L.cdPessoa = PJ.cdPessoa\n"
        "WHERE T.dsStatus = 'D' AND P.vlValor > 0\n"
        "  AND L.dsStatus IN ('C','D','P','O','1','2','W','R')")
                            .arg(ColunasLancto, colunaNome(f.razaoSocial)));
    filtrosComuns(c, f, f.porRecebimento);
    const QList<QVariant> tipos = tiposLancamento(f.tipo1, f.tipo2);
    // With no codes typed no type condition is added, so every launch type with status D in
    // TpLancto is included.
    if (!tipos.isEmpty())
        c << QStringLiteral("  AND L.cdTipo IN (%1)").arg(c.lista(QStringLiteral("TIPO"), tipos));
    return emOrdem(c);
}

ConsultaPreparada consultaNotasSomentePagar(const FiltroEntradaCompleta& f)
{
    // The name is taken from Pessoa directly, since P_Juridica is not joined here; razaoSocial and
    // the two typed codes have no effect on this query.
    ConsultaPreparada c(QStringLiteral(
        "SELECT DISTINCT L.dsLancamento, P.dsDocumento, L.dsStatus, P.nrParcelas, P.vlValor AS Parcela_Valor,\n"
        "  P.dtVencimento, C.cdPessoa, %1, C.nmPessoa AS nmPessoa\n"
        "FROM Lancto L\n"
        "INNER JOIN Parcela P ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus\n"
        "INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo\n"
        "INNER JOIN Pessoa C ON C.cdPessoa = P.cdPessoa\n"
        "WHERE T.cdTipo = 4 AND L.dsStatus = 'A'")
                            .arg(ColunasLancto));
    // The fixed false selects the issue date, whatever f.porRecebimento holds.
    filtrosComuns(c, f, false);
    return emOrdem(c);
}

ConsultaPreparada consultaEntradasSemFinanceiro(const FiltroEntradaCompleta& f)
{
    // Document and due date are typed NULLs and the launch's total stands as Parcela_Valor, which
    // keeps the columns of the installment query. Caixa is tested with EXISTS because a join would
    // repeat the launch for each matching cash row.
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.dsLancamento, CAST(NULL AS VARCHAR(15)) AS dsDocumento, L.dsStatus, L.nrParcelas,\n"
        "  L.vlValor AS Parcela_Valor, CAST(NULL AS DATE) AS dtVencimento, L.cdPessoa, %1, %2\n"
        "FROM Lancto L\n"
        "INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo\n"
        "INNER JOIN Pessoa C ON L.cdPessoa = C.cdPessoa\n"
        "LEFT JOIN P_Juridica PJ ON L.cdPessoa = PJ.cdPessoa\n"
        "WHERE T.dsStatus = 'D'\n"
        "  AND EXISTS (SELECT 1 FROM Caixa X WHERE X.dsLancamento = L.dsLancamento AND X.cdPessoa = L.cdPessoa\n"
        "              AND X.dsStatus = L.dsStatus AND X.dsDeb_Cred = 'N')\n"
        "  AND L.dsStatus IN ('C','P','O','1','2','D','W','R')\n"
        "  AND L.IND_PGTO = '2'")
                            .arg(ColunasLancto, colunaNome(f.razaoSocial)));
    filtrosComuns(c, f, f.porRecebimento);
    QList<QVariant> tipos = tiposLancamento(f.tipo1, f.tipo2);
    // Unlike the query with installments, empty fields here mean type 4 alone, so the type
    // condition is always present.
    if (tipos.isEmpty())
        tipos << 4;
    c << QStringLiteral("  AND L.cdTipo IN (%1)").arg(c.lista(QStringLiteral("TIPO"), tipos));
    return emOrdem(c);
}

QString nomeTransportadora(int cdPessoa)
{
    // Zero means no carrier, and is answered without going to the database.
    if (cdPessoa == 0)
        return {};
    return zv::db::escalar(ConexaoAtual(),
                           QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE Ser = 'P' AND cdPessoa = :CD"),
                           {{"CD", cdPessoa}})
        .toString();
}

TotaisEntradaCompleta totaisEntradaCompleta(const zv::rel::Dados& linhas)
{
    TotaisEntradaCompleta t;
    QSet<QString> vistos;
    const auto moeda = [&](int i, const char* coluna) {
        return zv::Currency::deVariant(linhas.valor(i, QString::fromLatin1(coluna)));
    };
    for (int i = 0; i < linhas.quantidade(); ++i) {
        // Added before the duplicate test, because each row carries its own installment. A launch
        // with three installments of 100.00 and ICMS of 54.00 adds 300.00 here but 54.00 and one
        // launch below.
        t.parcelas += moeda(i, "Parcela_Valor");
        // Number, person and status together identify a launch. The separator keeps "1" with "23"
        // apart from "12" with "3".
        const QString chave = linhas.valor(i, QStringLiteral("dsLancamento")).toString() + QLatin1Char('|')
                              + linhas.valor(i, QStringLiteral("cdPessoa")).toString() + QLatin1Char('|')
                              + linhas.valor(i, QStringLiteral("dsStatus")).toString();
        if (vistos.contains(chave))
            continue;
        vistos.insert(chave);
        ++t.lancamentos;
        t.icms += moeda(i, "nrValorIcms");
        t.ipi += moeda(i, "vlIpi_Nota");
        t.icmsSubst += moeda(i, "nrIcmsSub");
        t.frete += moeda(i, "vlFreteConhecimento");
    }
    return t;
}

} // namespace zv::recebimento
