#include "cash/cofre/DAOMovCaixa.h"

#include "platform/db/Consulta.h"

namespace zv::caixa {

namespace {

// The sum of vlValor of the rows the condition takes, 0 over no row.
zv::Currency somaCofre(const QSqlDatabase& db, const QString& condicao, zv::db::Parametros params)
{
    return zv::Currency::deVariant(
        zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(vlValor), 0) FROM MovCaixa WHERE ") + condicao, params));
}

} // namespace

qint64 TDAOMovCaixa::insere(const QSqlDatabase& db, const Linha& linha)
{
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                                          "VALUES (:PESSOA, :DATA, :HIST, :VALOR, :FLAG, :TIPO) RETURNING cdCodigo"));
    q.executa({{"PESSOA", linha.cdPessoa},
               {"DATA", linha.dtData},
               {"HIST", linha.dsHistorico.left(40)},
               {"VALOR", linha.vlValor.paraVariant()},
               {"FLAG", linha.dsFlag.left(8)},
               {"TIPO", linha.dsTipo}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("O lançamento no cofre não foi gravado!"));
    return q.valor(0).toLongLong();
}

int TDAOMovCaixa::apagaTransportados(const QSqlDatabase& db, const QDate& dia)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM MovCaixa WHERE dtData = :DIA AND dsHistorico IN (:H1, :H2)"),
                           {{"DIA", dia},
                            {"H1", QStringLiteral("Saldo Transp.. Sangria ECF")},
                            {"H2", QStringLiteral("Saldo Transp.. de Caixa")}});
}

QSqlQuery TDAOMovCaixa::lista(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, Filtro filtro)
{
    QString sql = QStringLiteral("SELECT cdCodigo AS \"Código\", dtData AS \"Data\", dsHistorico AS \"Histórico\", "
                                 "vlValor AS \"Valor\", dsTipo AS \"Tipo\", dsFlag AS \"Flag\", cdPessoa FROM MovCaixa WHERE ");
    if (filtro != Filtro::Nenhum)
        sql += QStringLiteral("dsTipo = :TIPO AND ");
    sql += QStringLiteral("dtData BETWEEN :D1 AND :D2 ORDER BY dtData NULLS FIRST, cdCodigo");
    QSqlQuery q(db);
    q.setForwardOnly(false);
    q.prepare(sql);
    if (filtro != Filtro::Nenhum)
        q.bindValue(QStringLiteral(":TIPO"), filtro == Filtro::Credito ? QStringLiteral("C") : QStringLiteral("D"));
    q.bindValue(QStringLiteral(":D1"), inicio);
    q.bindValue(QStringLiteral(":D2"), fim);
    if (!q.exec())
        throw zv::db::ErroBanco(QStringLiteral("Não foi possível ler o livro do cofre!"), q.lastError(), sql);
    return q;
}

TDAOMovCaixa::Saldos TDAOMovCaixa::saldos(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, Filtro filtro)
{
    const QString c = QStringLiteral("C"), d = QStringLiteral("D");
    const QString dinheiro = QStringLiteral("Dinheiro"), cheque = QStringLiteral("Cheque");
    Saldos s;
    s.anterior = somaCofre(db, QStringLiteral("dsTipo = :T AND dtData < :D1"), {{"T", c}, {"D1", inicio}})
                 - somaCofre(db, QStringLiteral("dsTipo = :T AND dtData < :D1"), {{"T", d}, {"D1", inicio}});
    const QString periodo = QStringLiteral("dsTipo = :T AND dtData BETWEEN :D1 AND :D2");
    const QString periodoFlag = periodo + QStringLiteral(" AND dsFlag = :F");
    if (filtro == Filtro::Nenhum) {
        s.atual = s.anterior + somaCofre(db, periodo, {{"T", c}, {"D1", inicio}, {"D2", fim}})
                  - somaCofre(db, periodo, {{"T", d}, {"D1", inicio}, {"D2", fim}});
        const QString ateFim = QStringLiteral("dsTipo = :T AND dsFlag = :F AND dtData <= :D2");
        s.dinheiro = somaCofre(db, ateFim, {{"T", c}, {"F", dinheiro}, {"D2", fim}})
                     - somaCofre(db, ateFim, {{"T", d}, {"F", dinheiro}, {"D2", fim}});
        s.cheque = somaCofre(db, ateFim, {{"T", c}, {"F", cheque}, {"D2", fim}})
                   - somaCofre(db, ateFim, {{"T", d}, {"F", cheque}, {"D2", fim}});
        return s;
    }
    const QString t = filtro == Filtro::Credito ? c : d;
    s.atual = somaCofre(db, periodo, {{"T", t}, {"D1", inicio}, {"D2", fim}});
    s.dinheiro = somaCofre(db, periodoFlag, {{"T", t}, {"D1", inicio}, {"D2", fim}, {"F", dinheiro}});
    s.cheque = somaCofre(db, periodoFlag, {{"T", t}, {"D1", inicio}, {"D2", fim}, {"F", cheque}});
    return s;
}

bool TDAOMovCaixa::exclui(const QSqlDatabase& db, qint64 cdCodigo)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM MovCaixa WHERE cdCodigo = :C"), {{"C", cdCodigo}}) > 0;
}

bool TDAOMovCaixa::existe(const QSqlDatabase& db, qint64 cdCodigo)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM MovCaixa WHERE cdCodigo = :C"), {{"C", cdCodigo}}).isNull();
}

bool TDAOMovCaixa::excluiGemeo(const QSqlDatabase& db, const Linha& g)
{
    const QString sql = QStringLiteral("SELECT MIN(cdCodigo) FROM MovCaixa WHERE cdPessoa = :P AND dtData = :D AND vlValor = :V "
                                       "AND dsTipo = :T AND dsHistorico LIKE :H")
                        + (g.dsFlag.isEmpty() ? QString() : QStringLiteral(" AND dsFlag = :F"));
    // The row is deleted by its own key. Another workstation cancelling the twin of an equal
    // movement may have taken that row meanwhile (its delete changes nothing here): the next one
    // that still matches is this movement's.
    for (;;) {
        qint64 codigo = 0;
        {
            zv::db::Consulta q(db);
            q.prepara(sql);
            q.param(QStringLiteral("P"), g.cdPessoa)
                .param(QStringLiteral("D"), g.dtData)
                .param(QStringLiteral("V"), g.vlValor.paraVariant());
            q.param(QStringLiteral("T"), g.dsTipo).param(QStringLiteral("H"), g.dsHistorico + QLatin1Char('%'));
            if (!g.dsFlag.isEmpty())
                q.param(QStringLiteral("F"), g.dsFlag);
            q.executa();
            if (!q.proxima() || q.valor(0).isNull())
                return false;
            codigo = q.valor(0).toLongLong();
        }
        if (exclui(db, codigo))
            return true;
    }
}

} // namespace zv::caixa
