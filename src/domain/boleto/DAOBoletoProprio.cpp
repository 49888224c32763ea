#include "domain/boleto/DAOBoletoProprio.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace {

QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

qint64 TDAOBoletoProprio::insere(const QSqlDatabase& db, const LinhaBoleto& linha)
{
    const qint64 chave = zv::db::proximaChave(db, QStringLiteral("Boleto"), QStringLiteral("cdBoleto"));
    zv::db::Consulta(db,
                     QStringLiteral("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dtVencimento, dtEmissao, "
                                    "dsLancamento, NumDocumento) VALUES (:cd, :num, :pessoa, :valor, :venc, :emissao, "
                                    ":lanc, :doc)"))
        .executa({{"cd", chave},
                  {"num", linha.numBoleto},
                  {"pessoa", linha.cdPessoa},
                  {"valor", linha.valor.paraVariant()},
                  {"venc", dataOuNulo(linha.dtVencimento)},
                  {"emissao", dataOuNulo(linha.dtEmissao)},
                  {"lanc", linha.dsLancamento},
                  {"doc", linha.numDocumento}});
    return chave;
}

bool TDAOBoletoProprio::exclui(const QSqlDatabase& db, qint64 cdBoleto)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM Boleto WHERE cdBoleto = :cd"), {{"cd", cdBoleto}}) > 0;
}

bool TDAOBoletoProprio::numeroDeOutroCliente(const QSqlDatabase& db, const QString& numBoleto, int cdPessoa)
{
    return !zv::db::escalar(db,
                            QStringLiteral("SELECT 1 FROM Boleto WHERE NumBoleto = :num AND cdPessoa <> :pessoa LIMIT 1"),
                            {{"num", numBoleto}, {"pessoa", cdPessoa}})
                .isNull();
}

bool TDAOBoletoProprio::marcaBoletoParcela(const QSqlDatabase& db, const ChaveParcela& chave, const QString& numBoleto)
{
    return zv::db::executa(db,
                           QStringLiteral("UPDATE Parcela SET dsBoleto = :num WHERE dsLancamento = :lanc AND "
                                          "cdPessoa = :pessoa AND dsStatus = :status AND nrParcelas = :nr"),
                           {{"num", numBoleto},
                            {"lanc", chave.dsLancamento},
                            {"pessoa", chave.cdPessoa},
                            {"status", chave.dsStatus},
                            {"nr", chave.nrParcelas}})
        > 0;
}

bool TDAOBoletoProprio::renumeraParcela(const QSqlDatabase& db, const ChaveParcela& chave, const QString& documento)
{
    return zv::db::executa(db,
                           QStringLiteral("UPDATE Parcela SET dsDocumento = :doc WHERE dsLancamento = :lanc AND "
                                          "cdPessoa = :pessoa AND dsStatus = :status AND nrParcelas = :nr"),
                           {{"doc", documento},
                            {"lanc", chave.dsLancamento},
                            {"pessoa", chave.cdPessoa},
                            {"status", chave.dsStatus},
                            {"nr", chave.nrParcelas}})
        > 0;
}

bool TDAOBoletoProprio::documentoEmOutraParcela(const QSqlDatabase& db, const ChaveParcela& chave, const QString& documento)
{
    return !zv::db::escalar(db,
                            QStringLiteral("SELECT 1 FROM Parcela WHERE dsLancamento = :lanc AND cdPessoa = :pessoa AND "
                                           "dsStatus = :status AND dsDocumento = :doc AND "
                                           "(nrParcelas IS NULL OR nrParcelas <> :nr) LIMIT 1"),
                            {{"lanc", chave.dsLancamento},
                             {"pessoa", chave.cdPessoa},
                             {"status", chave.dsStatus},
                             {"doc", documento},
                             {"nr", chave.nrParcelas}})
                .isNull();
}
