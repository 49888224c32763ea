// The product's companions: similar products, lost sales and the FCI number. Each runs in the
// caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::db::Transacao;

void TDAOProduto::GravaSimilaresAlterados(Transacao& t, int cdProduto, const QList<int>& carregados,
                                          const QList<int>& similares, const QString& registro)
{
    const auto linhas = [](const QList<int>& codigos) {
        QList<zv::db::Colunas> l;
        for (int c : codigos)
            l.append({{QStringLiteral("cdsimilar"), c}});
        return l;
    };
    const QSqlDatabase& db = t.db();
    zv::db::gravaListaAlterada(db, QStringLiteral("ProdutoSimilar"), {{QStringLiteral("cdproduto"), cdProduto}},
                               {QStringLiteral("cdsimilar")}, linhas(carregados), linhas(similares), registro);
}

int TDAOProduto::RemoveSimilar(Transacao& t, int cdProduto, int cdSimilar)
{
    // The pair in both directions.
    const QString sql = QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = :CDPRODUTO AND cdsimilar = :SIMILAR");
    return zv::db::executa(t.db(), sql, {{"CDPRODUTO", cdProduto}, {"SIMILAR", cdSimilar}})
        + zv::db::executa(t.db(), sql, {{"CDPRODUTO", cdSimilar}, {"SIMILAR", cdProduto}});
}

void TDAOProduto::RegistraVendaPerdida(Transacao& t, int cdProduto, double quantidade, const QDate& data,
                                       std::optional<int> cdPessoa)
{
    // A lost sale names a product that is there (another station may have deleted it meanwhile).
    if (!zv::db::leLinhaTravada(t.db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cdProduto}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("o produto %1").arg(cdProduto));
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data, cdPessoa) "
                                   "VALUES (:CODIGO, :QUANTD, :DATA, :CDPESSOA)"),
                    {{"CODIGO", cdProduto},
                     {"QUANTD", quantidade},
                     {"DATA", data},
                     {"CDPESSOA", cdPessoa ? QVariant(*cdPessoa) : QVariant(QMetaType(QMetaType::Int))}});
    // The seller may have been deleted by another station since the login.
    const QSqlDatabase& db = t.db();
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("VendasPerdidas"), {QStringLiteral("cdPessoa")},
                                          {QVariantList{cdPessoa ? QVariant(*cdPessoa) : QVariant()}},
                                          QStringLiteral("a venda perdida"));
}

void TDAOProduto::GravaFCI(Transacao& t, int cdProduto, const QString& numero)
{
    const QSqlDatabase& con = t.db();
    Consulta atual(con, QStringLiteral("SELECT cdControleFCI FROM FCI WHERE cdproduto = :cdproduto"));
    atual.param(QStringLiteral("cdproduto"), cdProduto);
    atual.executa();
    const bool existe = atual.proxima();
    // Nothing to store, or the same number: the row stays as it is.
    if ((!existe && numero.isEmpty()) || (existe && atual.valor(0).toString() == numero))
        return;
    // One statement for both cases: a row written meanwhile by the goods receipt is replaced the
    // same way, keeping its number as the old one.
    Consulta grava(con, QStringLiteral("INSERT INTO FCI (cdproduto, cdControleFCI) VALUES (:cdproduto, "
                                       ":cdControleFCI) ON CONFLICT (cdproduto) DO UPDATE SET cdControleFCIOLD = "
                                       "FCI.cdControleFCI, cdControleFCI = excluded.cdControleFCI WHERE "
                                       "COALESCE(FCI.cdControleFCI, '') <> COALESCE(excluded.cdControleFCI, '')"));
    grava.param(QStringLiteral("cdproduto"), cdProduto);
    grava.param(QStringLiteral("cdControleFCI"), numero);
    grava.executa();
}

int TDAOProduto::ExcluiVendaPerdida(Transacao& t, int sequencial)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM VendasPerdidas WHERE Sequencial = :CODIGO"), {{"CODIGO", sequencial}});
}
