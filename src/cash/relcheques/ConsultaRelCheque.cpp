/*
 * Reads the rows behind the two printed cheque reports and computes the interest of an exchanged
 * cheque. The list query is assembled in steps: fixed joins, conditions that depend on the filter,
 * then the period and order taken from a constant table indexed by the filter field. Chosen values
 * collect in a map under their placeholder names and are bound once the statement is complete. The
 * exchanged-cheques query has a fixed text, and the interest is plain arithmetic on its arguments.
 */
#include "cash/relcheques/ConsultaRelCheque.h"
#include "platform/core/NumeroDigitado.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/text/CpfCnpj.h"

namespace zv::caixa {

namespace {

// What each filter field adds: the date column of the period, the column the text is compared
// with (prefix, case and accents ignored), and the order.
struct CampoFiltro {
    const char* data;
    const char* prefixo;   // nullptr: no text condition (or a special one)
    const char* ordem;
    // nullptr where the variant changes nothing; the plain order then serves both settings.
    const char* ordemVariante;
};

// A row's position is the value of FiltroRelCheques::campo, so moving or inserting rows changes
// what callers select and breaks the two indexes below. A row with a nullptr prefix that is
// neither the code nor the amount ignores the typed text: field 4 filters by registration date
// alone.
const CampoFiltro CamposFiltro[] = {
    {"C.dtBomPara", "P.nmPessoa", "C.dtBomPara, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtBomPara", "P.nmPessoa", "C.dtBomPara, zv_ordem(P.nmPessoa)", "zv_ordem(P.nmPessoa), P.cdPessoa, C.dtBomPara"},
    {"C.dtBomPara", nullptr, "C.dtBomPara, C.cdPessoa", "zv_ordem(P.nmPessoa), P.cdPessoa, C.dtBomPara"}, // code: equality
    {"C.dtBomPara", "B.nmBanco", "C.dtBomPara, zv_ordem(B.nmBanco)", nullptr},
    {"C.dtCadastro", nullptr, "C.dtBomPara, C.dtCadastro, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtBomPara", "C.dsCheque", "C.dtBomPara, C.dsCheque", nullptr},
    {"C.dtDeposito", "C.nrConta", "C.dtDeposito, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtCompensacao", nullptr, "C.dtCompensacao, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtDevolucao", nullptr, "zv_ordem(P.nmPessoa), P.cdPessoa, C.dtDevolucao", nullptr},
    {"C.dtPgto", nullptr, "C.dtPgto, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtProrrogado", nullptr, "C.dtProrrogado, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtBomPara", "C.CpfCnpj", "C.dtBomPara, C.dsCheque", nullptr},
    {"C.dtBomPara", "C.dsCheque", "C.dtBomPara, C.dsCheque", nullptr},
    {"C.dtBomPara", "C.nrConta", "C.dtBomPara, zv_ordem(P.nmPessoa)", nullptr},
    {"C.dtBomPara", "C.dsCorrentista", "C.dtBomPara, zv_ordem(C.dsCorrentista), C.dtCompensacao", nullptr},
    {"C.dtBomPara", nullptr, "C.dtBomPara, zv_ordem(C.dsCorrentista)", nullptr}, // amount: equality
};
constexpr int CampoCodigo = 2;
constexpr int CampoValor = 15;

} // namespace

zv::rel::Dados leRelCheques(const QSqlDatabase& db, const FiltroRelCheques& f)
{
    // A field outside the table, such as -1 or 16, reads row 0 instead of running past the array.
    const CampoFiltro& campo = CamposFiltro[f.campo >= 0 && f.campo < int(std::size(CamposFiltro)) ? f.campo : 0];
    // A bank number may have several rows (one per account): its name is read once per number.
    QString sql = QStringLiteral(
        "SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Correntista, C.dtDeposito, C.cdBanco AS N_Banco, B.nmBanco AS Banco, "
        "C.dsCheque AS Cheque, C.dtBomPara, C.nrConta AS Conta, C.vlCheque AS Valor, C.dtCompensacao AS Data, C.nrCodigo, "
        "C.dsStatus, C.dsDeb_Cred, C.dsMemo, C.cdTroca AS BancoTroca, C.dtCadastro, C.CpfCnpj, C.dsCorrentista, "
        "C.dsVendedor, C.dsNota, J.nmRazao "
        "FROM Pessoa P INNER JOIN Cheque C ON P.cdPessoa = C.cdPessoa "
        "INNER JOIN (SELECT cdBanco, MIN(nmBanco) AS nmBanco FROM Banco GROUP BY cdBanco) B ON B.cdBanco = C.cdBanco "
        "LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
        "WHERE C.dsDeb_Cred = :debCred");
    QVariantMap p{{QStringLiteral("debCred"), f.emitidos ? QStringLiteral("D") : QStringLiteral("C")}};
    if (!f.situacao.isEmpty()) {
        // The exchange bank narrows the list only together with "T"; one left set under another
        // situation is ignored.
        if (f.situacao == QLatin1String("T") && f.bancoTroca) {
            sql += QStringLiteral(" AND C.cdTroca = :troca");
            p.insert(QStringLiteral("troca"), *f.bancoTroca);
        }
        sql += QStringLiteral(" AND C.dsStatus = :situacao");
        p.insert(QStringLiteral("situacao"), f.situacao);
        if (f.situacao == QLatin1String("D")) {
            if (!f.sitDevolvido.isEmpty()) {
                sql += QStringLiteral(" AND C.dsSitCheque = :sitDev");
                p.insert(QStringLiteral("sitDev"), f.sitDevolvido);
            }
            if (f.cobranca)
                sql += QStringLiteral(" AND C.dsCobranca = 'S'");
        }
    }
    const QString texto = f.texto.trimmed();
    if (texto.isEmpty() && f.campo == CampoValor) {
        // "Valor do Cheque" without a text lists the cheques of 0,00, as the screen's list does.
        sql += QStringLiteral(" AND C.vlCheque = :valor");
        p.insert(QStringLiteral("valor"), Currency().paraVariant());
    } else if (!texto.isEmpty()) {
        if (campo.prefixo) {
            const auto filtro = zv::db::filtroTexto(QLatin1String(campo.prefixo), QStringLiteral("texto"), texto,
                                                    zv::db::Busca::ComecaCom);
            sql += QStringLiteral(" AND ") + filtro.sql;
            p.insert(filtro.parametro, filtro.valor);
        } else if (f.campo == CampoCodigo) {
            bool ok = false;
            const qlonglong codigo = texto.toLongLong(&ok);
            sql += QStringLiteral(" AND C.cdPessoa = :codigo");
            // Text that is no whole number, such as "12a", binds a typed null. A comparison with
            // null is never true in SQL, so the list comes back empty rather than unfiltered.
            p.insert(QStringLiteral("codigo"), ok ? QVariant(codigo) : QVariant(QMetaType(QMetaType::LongLong)));
        } else if (f.campo == CampoValor) {
            // Read as every amount box reads it ("1.250" is 1.250,00); "1O,00" is refused naming the field.
            const Currency valor = zv::moedaDigitada(texto, QStringLiteral("Valor do Cheque"));
            sql += QStringLiteral(" AND C.vlCheque = :valor");
            p.insert(QStringLiteral("valor"), valor.paraVariant());
        }
    }
    // The period tests the chosen field's own date column, and a null date is never BETWEEN two
    // others: by clearing date, cheques not yet cleared drop out.
    sql += QStringLiteral(" AND ") + QLatin1String(campo.data) + QStringLiteral(" BETWEEN :de AND :ate");
    p.insert(QStringLiteral("de"), f.de);
    p.insert(QStringLiteral("ate"), f.ate);
    // nrCodigo closes the order so that cheques equal in the other columns keep one sequence from
    // run to run.
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(f.variante && campo.ordemVariante ? campo.ordemVariante : campo.ordem)
           + QStringLiteral(", C.nrCodigo");
    zv::db::Consulta q(db, sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    return zv::rel::Dados::deConsulta(q);
}

zv::rel::Dados leChequesTrocados(const QSqlDatabase& db, int cdTroca, const QDate& de, const QDate& ate)
{
    // The period selects by dtProrrogado, but the rows sort by dtBomPara first because the report
    // groups on it. Within one date the CASE puts cheques without a clearing date after the
    // cleared ones.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT C.dtBomPara, C.cdBanco, C.dsComp, C.dsCheque, C.nrConta, C.vlCheque, C.dtCompensacao, C.dtProrrogado, "
        "P.nmPessoa, P.cdPessoa FROM Cheque C INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
        "WHERE C.dsDeb_Cred = 'C' AND C.dsStatus = 'T' AND C.cdTroca = :troca AND C.dtProrrogado BETWEEN :de AND :ate "
        "ORDER BY C.dtBomPara NULLS FIRST, CASE WHEN C.dtCompensacao IS NULL THEN 1 ELSE 0 END NULLS FIRST, C.dtCompensacao NULLS FIRST, C.nrCodigo"));
    q.executa({{"troca", cdTroca}, {"de", de}, {"ate", ate}});
    return zv::rel::Dados::deConsulta(q);
}

JurosTroca jurosTroca(const QDate& bomPara, const QDate& compensacao, double valor, double taxaMensal)
{
    // The default result has no days at all, which the report can tell apart from a cheque cleared
    // on its own date with 0 days.
    if (!bomPara.isValid() || !compensacao.isValid())
        return {};
    const qint64 dias = bomPara.daysTo(compensacao);
    // Simple interest on a 30-day month, not rounded here: 1000,00 at 3 % for 15 days is 15 × 1000
    // × 0,001 = 15,00. A clearing date before the date for deposit gives negative days and
    // negative interest.
    return {dias, double(dias) * valor * (taxaMensal / 30.0 / 100.0)};
}

QString formataCpfCnpjCheque(const QString& d) { return zv::documento::formataCpfCnpj(d); }

} // namespace zv::caixa
