#include "domain/pessoas/DaoCentroCusto.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;

namespace {

const QString SelectCentroCusto = QStringLiteral("SELECT cdTipo, dsCusto, dsStatus, dsExcluir, dsFlag, dsMemo FROM TpLancto ");

// The entity's activity comes from dsFlag; the list filter tests dsAtivo (both are kept as stored).
TCentroCusto centroCustoDaLinha(const Consulta& q)
{
    TCentroCusto c;
    c.setcdCentroCusto(q.valor(QStringLiteral("cdTipo")).toInt());
    c.setdsCentroCusto(texto(q.valor(QStringLiteral("dsCusto"))));
    c.settipo(texto(q.valor(QStringLiteral("dsStatus"))));
    c.setativo(zv::dominio::flagS(q.valor(QStringLiteral("dsFlag"))));
    c.setaplicacao(texto(q.valor(QStringLiteral("dsMemo"))));
    return c;
}

TCentroCusto primeiro(Consulta& q)
{
    return q.proxima() ? centroCustoDaLinha(q) : TCentroCusto();
}

} // namespace

TCentroCusto TDaoCentroCusto::GetCentroCusto(int codigo)
{
    Consulta q(zv::dominio::conexao(), SelectCentroCusto + QStringLiteral("WHERE cdTipo = :codigo ORDER BY dsCusto"));
    q.executa({{"codigo", codigo}});
    return primeiro(q);
}

TCentroCusto TDaoCentroCusto::GetCentroCustoPorDescricao(const QString& dsCentroCusto)
{
    Consulta q(zv::dominio::conexao(),
               SelectCentroCusto + QStringLiteral("WHERE zv_fold(dsCusto) = zv_fold(:dsCusto) ORDER BY dsCusto, cdTipo"));
    q.executa({{"dsCusto", dsCentroCusto}});
    return primeiro(q);
}

QList<TCentroCusto> TDaoCentroCusto::GetCentrosCustos(const QString& tipo, const QString& ativos)
{
    QString sql = SelectCentroCusto + QStringLiteral("WHERE dsStatus = :tipo ");
    const bool filtra = ativos == QLatin1String("1") || ativos == QLatin1String("0");
    if (filtra)
        sql += QStringLiteral("AND dsAtivo = :dsAtivo ");
    sql += QStringLiteral("ORDER BY dsCusto, cdTipo");
    Consulta q(zv::dominio::conexao(), sql);
    q.param(QStringLiteral("tipo"), tipo);
    if (filtra)
        q.param(QStringLiteral("dsAtivo"), ativos == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N"));
    q.executa();
    QList<TCentroCusto> centros;
    while (q.proxima())
        centros.append(centroCustoDaLinha(q));
    return centros;
}
