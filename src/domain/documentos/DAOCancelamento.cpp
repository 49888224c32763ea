#include "domain/documentos/DAOCancelamento.h"

#include "platform/db/Consulta.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace {

const QString PorChave = QStringLiteral(" WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S");


// Runs `sql` (ending in PorChave) with the key and the extra values bound.
int executaPorChave(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c,
                    const QList<QPair<QString, QVariant>>& outros = {})
{
    zv::db::Consulta q(db);
    q.prepara(sql);
    q.param(QStringLiteral("L"), c.dsLancamento).param(QStringLiteral("P"), c.cdPessoa).param(QStringLiteral("S"), c.dsStatus);
    for (const auto& [nome, valor] : outros)
        q.param(nome, valor);
    q.executa();
    return q.linhasAfetadas();
}

} // namespace

int TDAOCancelamento::excluiLancto(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return executaPorChave(db, QStringLiteral("DELETE FROM Lancto") + PorChave, chave);
}

int TDAOCancelamento::excluiItens(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return executaPorChave(db, QStringLiteral("DELETE FROM IteLcto") + PorChave, chave);
}

int TDAOCancelamento::excluiCaixas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return executaPorChave(db, QStringLiteral("DELETE FROM Caixa") + PorChave, chave);
}

int TDAOCancelamento::excluiCaixasDeCaixa(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& categoria,
                                          const QString& especie)
{
    QList<QPair<QString, QVariant>> p{{QStringLiteral("C"), categoria + QLatin1Char('%')}};
    QString sql = QStringLiteral("DELETE FROM Caixa") + PorChave + QStringLiteral(" AND dsCaixa LIKE :C");
    if (!especie.isEmpty()) {
        sql += QStringLiteral(" AND dsExtenso = :E");
        p.append({QStringLiteral("E"), especie});
    }
    return executaPorChave(db, sql, chave, p);
}

int TDAOCancelamento::excluiParcelas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return executaPorChave(db, QStringLiteral("DELETE FROM Parcela") + PorChave, chave);
}

int TDAOCancelamento::marcaCancelado(const QSqlDatabase& db, const TChaveDocumento& chave, const QDateTime& momento,
                                     const QString& justificativa)
{
    // COALESCE: a launch never cancelled has dsCancelado NULL, and NULL <> 'S' is not true.
    return executaPorChave(db,
                           QStringLiteral("UPDATE Lancto SET dsCancelado = 'S', dtCancelamento = :D, dsObs = :OBS") + PorChave
                               + QStringLiteral(" AND COALESCE(dsCancelado, 'N') <> 'S'"),
                           chave, {{QStringLiteral("D"), momento}, {QStringLiteral("OBS"), justificativa}});
}

int TDAOCancelamento::desvinculaDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    return zv::db::executa(db, QStringLiteral("UPDATE Lancto SET dsLancamento_1 = NULL, dsCancelado = NULL WHERE dsLancamento = :L "
                                              "AND cdPessoa = :P AND dsStatus IN ('F', 'G', 'K', 'H', 'Q', 'R')"),
                           {{"L", dsLancamento}, {"P", cdPessoa}});
}

int TDAOCancelamento::excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Caixa WHERE dsStatus = 'A' AND EXISTS (SELECT 1 FROM Lancto L "
                                       "WHERE L.dsLancamento = Caixa.dsLancamento AND L.cdPessoa = Caixa.cdPessoa AND L.dsStatus = 'A' "
                                       "AND L.dsLancamento_1 = :L AND L.cdMedico = :F)"),
                    {{"L", dsLancamento}, {"F", cdFornecedor}});
    return zv::db::executa(db, QStringLiteral("DELETE FROM Lancto WHERE dsLancamento_1 = :L AND cdMedico = :F AND dsStatus = 'A'"),
                           {{"L", dsLancamento}, {"F", cdFornecedor}});
}

int TDAOCancelamento::liberaOrcamento(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente, Orcamento modo)
{
    const QString impresso = modo == Orcamento::Reaproveita
                                 ? QStringLiteral("CASE WHEN COALESCE(nrObjeto, 0) > 0 THEN 'A' ELSE 'N' END")
                                 : QStringLiteral("'C'");
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdProfissional = NULL, dsImpresso = %1, dsLancamento_1 = NULL, "
                                              "dsEmUso = 'N' WHERE dsLancamento_1 = :L AND cdCliente = :P")
                                   .arg(impresso),
                           {{"L", dsLancamento}, {"P", cdCliente}});
}

int TDAOCancelamento::excluiOrcamento(const QSqlDatabase& db, int nrOrcamento)
{
    const int linhas = zv::db::executa(db, QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento = :N"), {{"N", nrOrcamento}});
    zv::db::executa(db, QStringLiteral("DELETE FROM MemoOrcamento WHERE nrOrcamento = :N"), {{"N", nrOrcamento}});
    return linhas;
}

int TDAOCancelamento::excluiAbertura(const QSqlDatabase& db, int cdPessoa, int cdTurno, const QDate& dia)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM AbreCupom WHERE cdPessoa = :P AND cdTurno = :T AND dtCaixa = :D"),
                           {{"P", cdPessoa}, {"T", cdTurno}, {"D", dia}});
}

int TDAOCancelamento::excluiAtivacoes(const QSqlDatabase& db, const QString& dsLancamento)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM Ativacao WHERE dsLancamento = :L"), {{"L", dsLancamento}});
}
