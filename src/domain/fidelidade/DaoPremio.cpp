#include "domain/fidelidade/DaoPremio.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Relogio.h"
#include "domain/fidelidade/NegTipoPremio.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

const QString ZerarPontuacao = QStringLiteral("ZERAR PONTUAÇÃO");

// Today by the database server's clock: prizes are valid by whole days, both ends included.
QDate hojeServidor() { return zv::db::Relogio::agoraServidor(conexao()).date(); }

QDateTime diaInteiro(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? QDateTime(m.date(), QTime(0, 0)) : QDateTime();
}

QVariant dia(const QDateTime& m) { return m.isValid() ? QVariant(m.date()) : QVariant(QMetaType::fromType<QDate>()); }

// Each row's prize through getPremio, in the statement's order (its first column is the key).
QList<TPremio> premiosDe(Consulta& q)
{
    QList<TPremio> premios;
    while (q.proxima())
        premios.append(TDaoPremio::getPremio(q.valor(0).toInt()));
    return premios;
}

// A prize's product code, or null for none.
QVariant codigoProduto(const TPremio& premio)
{
    return premio.produto() ? QVariant(premio.produto()->cdProduto()) : QVariant(QMetaType::fromType<int>());
}

} // namespace

TPremio TDaoPremio::getPremio(int idPremio)
{
    Consulta q(conexao(), QStringLiteral("SELECT idPremio, idTipo, dsPremio, nrPontos, cdProduto, vlValor, dtInicio, dtFinal "
                                         "FROM Premio WHERE idPremio = :idPremio"));
    q.executa({{"idPremio", idPremio}});
    TPremio p;
    if (!q.proxima())
        return p;
    p.setidPremio(q.valor(QStringLiteral("idPremio")).toInt());
    p.settipo(TNegTipoPremio::GetTipoPremio(q.valor(QStringLiteral("idTipo")).toInt()));

    const QVariant cdProduto = q.valor(QStringLiteral("cdProduto"));
    std::optional<TDOMProduto> produto;
    if (!cdProduto.isNull())
        produto = TNEGProduto::buscarProduto(cdProduto.toInt(), false);
    p.setproduto(produto);
    // A product given as a prize is worth its current retail price, unless the prize is a
    // percentage. A product that no longer loads leaves the prize without one, at its stored value.
    if (produto && p.tipo().dsTipo() != QLatin1String("%"))
        p.setvlValor(zv::Currency::paraQuatroCasas(produto->vlPreco()));
    else
        p.setvlValor(zv::Currency::deVariant(q.valor(QStringLiteral("vlValor"))));

    p.setdsPremio(texto(q.valor(QStringLiteral("dsPremio"))));
    p.setnrPontos(q.valor(QStringLiteral("nrPontos")).toInt());
    p.setdtInicial(diaInteiro(q.valor(QStringLiteral("dtInicio"))));
    p.setdtFinal(diaInteiro(q.valor(QStringLiteral("dtFinal"))));
    return p;
}

QList<TPremio> TDaoPremio::getPremios(const TCliente& Cliente)
{
    // Customers of prize kind 1 or 2 once ran this statement with a second part joined by UNION:
    // the prizes whose product is active, in stock and of tax flag "S" (kind 1) or "C" (kind 2).
    // Those rows were always among the first part's, so the union returned the same list; every
    // customer gets this one statement.
    const int pontos = TNEGCliente::GetTotalPontosClienteFidelidade(&Cliente);
    Consulta q(conexao(), QStringLiteral("SELECT PR.idPremio, PR.vlValor FROM Premio PR "
                                         "WHERE PR.nrPontos <= :pontosCliente "
                                         "AND :data BETWEEN PR.dtInicio AND PR.dtFinal "
                                         "AND PR.nrPontos > 0 "
                                         "ORDER BY PR.idPremio, PR.vlValor DESC NULLS LAST"));
    q.executa({{"pontosCliente", pontos}, {"data", hojeServidor()}});
    return premiosDe(q);
}

QList<TPremio> TDaoPremio::getPremios()
{
    // SQL Server sorted a missing value last in a descending order, as SQLite does.
    Consulta q(conexao(), QStringLiteral("SELECT idPremio FROM Premio WHERE dsPremio <> :zerar "
                                         "ORDER BY idTipo NULLS FIRST, vlValor DESC NULLS LAST"));
    q.executa({{"zerar", ZerarPontuacao}});
    return premiosDe(q);
}

QList<TPremio> TDaoPremio::getPremiosAtivos()
{
    Consulta q(conexao(), QStringLiteral("SELECT PR.idPremio, PR.vlValor FROM Premio PR "
                                         "WHERE :data BETWEEN PR.dtInicio AND PR.dtFinal ORDER BY PR.idPremio"));
    q.executa({{"data", hojeServidor()}});
    return premiosDe(q);
}

TPremio TDaoPremio::GetPremioZerarPontuacao()
{
    Consulta q(conexao(), QStringLiteral("SELECT idPremio FROM Premio WHERE dsPremio = :zerar ORDER BY idPremio LIMIT 1"));
    q.executa({{"zerar", ZerarPontuacao}});
    return q.proxima() ? getPremio(q.valor(0).toInt()) : TPremio();
}

ConsultaPreparada TDaoPremio::getQueryPremio(int idPremio, const QString& dsPremio)
{
    ConsultaPreparada c(QStringLiteral("SELECT idPremio, idTipo, dsPremio, nrPontos, cdProduto, "
                                       "ROUND(CAST(vlValor AS NUMERIC), 2) AS vlValor, dtInicio, dtFinal "
                                       "FROM Premio WHERE dsPremio <> :zerar"));
    c.param(QStringLiteral("zerar"), ZerarPontuacao);
    if (idPremio > 0) {
        c << QStringLiteral("AND idPremio = :idPremio");
        c.param(QStringLiteral("idPremio"), idPremio);
    }
    // The description as typed (no wildcard added), compared case- and accent-insensitively as
    // every search.
    if (!dsPremio.isEmpty()) {
        const auto filtro = zv::db::filtroTexto(QStringLiteral("dsPremio"), QStringLiteral("dsPremio"), dsPremio, zv::db::Busca::Padrao);
        c << QStringLiteral("AND ") + filtro.sql;
        c.param(filtro.parametro, filtro.valor);
    }
    c << QStringLiteral("ORDER BY idPremio");
    return c;
}

void TDaoPremio::SalvaPremio(const TPremio& premio)
{
    zv::dominio::comMotivo(QString(), [&] {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        zv::db::executa(db, QStringLiteral("INSERT INTO Premio (dsPremio, nrPontos, cdProduto, vlValor, dtInicio, dtFinal, idTipo) "
                                           "VALUES (:DSPREMIO, :NRPONTOS, :CDPRODUTO, :VLVALOR, :DTINICIO, :DTFINAL, :IDTIPO)"),
                        {{"DSPREMIO", premio.dsPremio()},
                         {"NRPONTOS", premio.nrPontos()},
                         {"CDPRODUTO", codigoProduto(premio)},
                         {"VLVALOR", premio.vlValor().paraVariant()},
                         {"DTINICIO", dia(premio.dtInicial())},
                         {"DTFINAL", dia(premio.dtFinal())},
                         {"IDTIPO", premio.tipo().idTipo()}});
        // The product given was chosen on the screen; another station may have deleted it since.
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Premio"),
                                              {{QStringLiteral("cdProduto"), codigoProduto(premio)},
                                               {QStringLiteral("idTipo"), premio.tipo().idTipo()}},
                                              QStringLiteral("o prêmio ") + premio.dsPremio().trimmed());
        t.confirma();
    });
}

void TDaoPremio::AtualizaPremio(int idPremio, const TPremio& premio)
{
    zv::dominio::comMotivo(QString(), [&] {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        zv::db::executa(db, QStringLiteral("UPDATE Premio SET dsPremio = :DSPREMIO, nrPontos = :NRPONTOS, cdProduto = :CDPRODUTO, "
                                           "vlValor = :VLVALOR, dtInicio = :DTINICIO, dtFinal = :DTFINAL, idTipo = :IDTIPO "
                                           "WHERE idPremio = :idPremio"),
                        {{"DSPREMIO", premio.dsPremio()},
                         {"NRPONTOS", premio.nrPontos()},
                         {"CDPRODUTO", codigoProduto(premio)},
                         {"VLVALOR", premio.vlValor().paraVariant()},
                         {"DTINICIO", dia(premio.dtInicial())},
                         {"DTFINAL", dia(premio.dtFinal())},
                         {"IDTIPO", premio.tipo().idTipo()},
                         {"idPremio", idPremio}});
        zv::db::exigeNomeadosExistem(db, QStringLiteral("Premio"), {{QStringLiteral("idPremio"), idPremio}},
                                     {QStringLiteral("cdProduto"), QStringLiteral("idTipo")},
                                     QStringLiteral("o prêmio ") + premio.dsPremio().trimmed());
        t.confirma();
    });
}

void TDaoPremio::ExcuirPremio(int idPremio)
{
    zv::dominio::comMotivo(QString(), [&] {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        // Uses of the prize recorded against customers' points keep it.
        zv::db::exigeSemReferencias(db, QStringLiteral("Premio"), {{QStringLiteral("idPremio"), idPremio}});
        zv::db::executa(db, QStringLiteral("DELETE FROM Premio WHERE idPremio = :idPremio"), {{"idPremio", idPremio}});
        t.confirma();
    });
}

bool TDaoPremio::VerificaSeClienteFoiContempladoFidelidade(const TCliente& Cliente)
{
    const int pontos = TNEGCliente::GetTotalPontosClienteFidelidade(&Cliente);
    Consulta q(conexao(), QStringLiteral("SELECT COUNT(*) AS totPremios FROM Premio "
                                         "WHERE nrPontos <= :pontosCliente "
                                         "AND :hoje BETWEEN dtInicio AND dtFinal AND nrPontos > 0"));
    q.executa({{"pontosCliente", pontos}, {"hoje", hojeServidor()}});
    return q.proxima() && q.valor(0).toInt() > 0;
}
