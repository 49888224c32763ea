/*
 * Lists, checks and writes the commission rules, and picks the commission that a discount earns.
 * Inclusion and alteration share one path inside a transaction: take the common lock, look for an
 * overlapping range, write and confirm. An overlap is returned as the code of the rule met, with
 * nothing written, so callers must test conflito before they trust the result. Deletion skips the
 * lock, since removing a range cannot create an overlap.
 */
#include "payables/percentuais/DAOPercentualComissao.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <cmath>

namespace zv::pagar {

namespace {

// The columns are read by name, so each query that feeds this must select all four of them.
TRegraComissao regraDaLinha(const zv::db::Consulta& q)
{
    TRegraComissao r;
    r.codigo = q.valor(QStringLiteral("codigo")).toInt();
    r.descontoInicial = zv::Currency::deVariant(q.valor(QStringLiteral("descontoInicial")));
    r.descontoFinal = zv::Currency::deVariant(q.valor(QStringLiteral("descontoFinal")));
    r.comissao = zv::Currency::deVariant(q.valor(QStringLiteral("comissao")));
    return r;
}

// A typed number as the filter and the fields read it: comma or point, 0 when it is not one.
zv::Currency numeroFiltro(const QString& texto)
{
    // With the comma turned into a point, "7,5" reads as 7.5. Thousands separators are not
    // understood: "1.234,56" becomes "1.234.56", which is no number and gives zero.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e12)
        return {};
    return zv::Currency::paraQuatroCasas(v);
}

// Tells whether the stored range i to f meets the range a to b: it holds a, holds b, or lies
// wholly inside. Bounds belong to the range, so 0 to 10 conflicts with 10 to 20 but not with 10,01
// to 20. The third test catches 5 to 8 against 0 to 20, where neither end of the new range falls
// in the stored one.
bool encontra(zv::Currency i, zv::Currency f, zv::Currency a, zv::Currency b)
{
    return (i <= a && f >= a) || (i <= b && f >= b) || (i > a && f < b);
}

// Two stations checking ranges at once see each other's rule only once it is committed: every
// check of a write takes this lock first, so the second waits for the first to end and then
// reads its rule.
void travaRegras(const QSqlDatabase& db) { zv::db::travaAteOFim(db, QStringLiteral("PercentualComissao.faixas")); }

} // namespace

void TDAOPercentualComissao::preparaLista(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT codigo, descontoInicial, descontoFinal, comissao FROM PercentualComissao");
    const QString filtro = texto.trimmed();
    QVariant valor;
    if (!filtro.isEmpty()) {
        switch (campoFiltro) {
        case FiltroCodigo: {
            bool ok = false;
            const int codigo = filtro.toInt(&ok);
            sql += QStringLiteral(" WHERE codigo = :valor");
            // Text that is not a whole number searches for -1, which finds nothing as long as
            // codes are positive, instead of listing every rule.
            valor = ok ? codigo : -1;
            break;
        }
        case FiltroDescontoInicial:
            sql += QStringLiteral(" WHERE descontoInicial = :valor");
            valor = numeroFiltro(filtro).paraVariant();
            break;
        case FiltroDescontoFinal:
            sql += QStringLiteral(" WHERE descontoFinal = :valor");
            valor = numeroFiltro(filtro).paraVariant();
            break;
        case FiltroComissao:
            sql += QStringLiteral(" WHERE comissao = :valor");
            valor = numeroFiltro(filtro).paraVariant();
            break;
        default:
            break;
        }
    }
    // The code breaks ties between equal commissions, so the order stays the same from one reading
    // to the next.
    sql += QStringLiteral(" ORDER BY comissao NULLS FIRST, codigo");
    consulta.prepara(sql);
    // Without a filter text, or with an unknown filter field, the statement has no :valor to bind.
    if (valor.isValid())
        consulta.param(QStringLiteral("valor"), valor);
}

QList<TRegraComissao> TDAOPercentualComissao::regras(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT codigo, descontoInicial, descontoFinal, comissao FROM PercentualComissao ORDER BY codigo"));
    q.executa();
    QList<TRegraComissao> r;
    while (q.proxima())
        r << regraDaLinha(q);
    return r;
}

// Returns the lowest code among the rules that meet the range, or -1. An alteration passes its own
// code in ignorar, as the stored version of the rule would otherwise conflict with the new one.
int TDAOPercentualComissao::procuraConflito(const QSqlDatabase& db, int ignorar, zv::Currency a, zv::Currency b)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT codigo, descontoInicial, descontoFinal, comissao FROM PercentualComissao "
                                          "WHERE codigo <> :ignorar ORDER BY codigo"));
    q.executa({{"ignorar", ignorar}});
    while (q.proxima()) {
        const TRegraComissao r = regraDaLinha(q);
        if (encontra(r.descontoInicial, r.descontoFinal, a, b))
            return r.codigo;
    }
    return -1;
}

TDAOPercentualComissao::Resultado TDAOPercentualComissao::inclui(const QSqlDatabase& db, const TRegraComissao& regra)
{
    Resultado r;
    zv::db::Transacao t(db);
    travaRegras(db);
    r.conflito = procuraConflito(db, -1, regra.descontoInicial, regra.descontoFinal);
    // Leaves before the INSERT and without confirming, so the table stays as it was.
    if (r.conflito != -1)
        return r;
    {
        zv::db::Consulta q(db, QStringLiteral("INSERT INTO PercentualComissao (descontoInicial, descontoFinal, comissao) "
                                              "VALUES (:descontoInicial, :descontoFinal, :comissao) RETURNING codigo"));
        q.executa({{"descontoInicial", regra.descontoInicial.paraVariant()},
                   {"descontoFinal", regra.descontoFinal.paraVariant()},
                   {"comissao", regra.comissao.paraVariant()}});
        if (!q.proxima())
            throw zv::Erro(QStringLiteral("A regra de comissão não foi gravada."));
        r.codigo = q.valor(0).toInt();
    } // the statement ends before the commit
    t.confirma();
    return r;
}

// The code is left out because it is the key, which altera passes separately. These names are also
// the ones the screen copies into m_copia, so a new column has to be added here to be compared and
// written.
zv::db::Colunas TDAOPercentualComissao::colunas(const TRegraComissao& regra)
{
    return {{QStringLiteral("descontoInicial"), regra.descontoInicial.paraVariant()},
            {QStringLiteral("descontoFinal"), regra.descontoFinal.paraVariant()},
            {QStringLiteral("comissao"), regra.comissao.paraVariant()}};
}

QString TDAOPercentualComissao::registro(int codigo) { return QStringLiteral("a regra de comissão %1").arg(codigo); }

TDAOPercentualComissao::Resultado TDAOPercentualComissao::altera(const QSqlDatabase& db, const zv::db::CopiaCarregada& carregada,
                                                                 const TRegraComissao& regra)
{
    Resultado r;
    r.codigo = regra.codigo;
    zv::db::Transacao t(db);
    travaRegras(db);
    const zv::db::Colunas chave{{QStringLiteral("codigo"), regra.codigo}};
    const zv::db::Colunas novo = colunas(regra);
    // Read only after the lock is held, so the range check below works on values that another
    // range write cannot change meanwhile.
    const auto atual = zv::db::leLinhaTravada(db, QStringLiteral("PercentualComissao"), chave, novo.keys());
    const QStringList alteradas = zv::db::confereCopia(atual, carregada, novo, registro(regra.codigo));
    // The range as it will stand: the bounds the user changed, the stored ones otherwise.
    const auto limite = [&](const QString& coluna, zv::Currency digitado) {
        // If only the final bound was retyped, from 10 to 15, and the stored initial bound is now
        // 3, the check runs on 3 to 15 whatever the field shows. The lambda reads atual without
        // testing it, so confereCopia has to run first.
        return alteradas.contains(coluna) ? digitado : zv::Currency::deVariant(atual->value(coluna));
    };
    r.conflito = procuraConflito(db, regra.codigo, limite(QStringLiteral("descontoInicial"), regra.descontoInicial),
                                 limite(QStringLiteral("descontoFinal"), regra.descontoFinal));
    if (r.conflito != -1)
        return r;
    zv::db::gravaAlteracoes(db, QStringLiteral("PercentualComissao"), chave, carregada, novo, registro(regra.codigo));
    t.confirma();
    return r;
}

bool TDAOPercentualComissao::exclui(const QSqlDatabase& db, int codigo)
{
    zv::db::Transacao t(db);
    // The check for references shares the transaction with the DELETE and comes before it.
    zv::db::exigeSemReferencias(db, QStringLiteral("PercentualComissao"), {{QStringLiteral("codigo"), codigo}});
    const int n = zv::db::executa(db, QStringLiteral("DELETE FROM PercentualComissao WHERE codigo = :codigo"), {{"codigo", codigo}});
    t.confirma();
    return n > 0;
}

zv::Currency comissaoDoDesconto(const QList<TRegraComissao>& regras, double desconto)
{
    // A discount worked out over a zero total is infinite or not a number; it earns no commission.
    if (!std::isfinite(desconto))
        return {};
    // The quotient of two amounts carries binary noise (10,00 of 100,00 may read 10.000000000000002):
    // compared at eight decimals, a discount on a bound counts as on it.
    const double d = std::round(desconto * 1e8) / 1e8;
    // The first range that holds the discount wins, both bounds included, so the order of the list
    // matters if ranges overlap. A discount outside every range earns zero.
    for (const TRegraComissao& r : regras)
        if (r.descontoInicial.paraDouble() <= d && d <= r.descontoFinal.paraDouble())
            return r.comissao;
    return {};
}

} // namespace zv::pagar
