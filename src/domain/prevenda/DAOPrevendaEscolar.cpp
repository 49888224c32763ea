#include "domain/prevenda/DAOPrevendaEscolar.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::escalar;

bool TDAOPrevendaEscolar::gravaSequencial(const QSqlDatabase& db, int nrOrcamento, int sequencial)
{
    return zv::db::executa(db,
                   QStringLiteral("UPDATE Orcamento SET nrOrcamentoDia = :seq WHERE nrOrcamento = :nr AND NOT EXISTS "
                                  "(SELECT 1 FROM Orcamento O2 WHERE O2.nrOrcamentoDia = :seq2)"),
                   {{"seq", sequencial}, {"nr", nrOrcamento}, {"seq2", sequencial}})
           == 1;
}

bool TDAOPrevendaEscolar::existeSequencial(const QSqlDatabase& db, int sequencial)
{
    return !escalar(db, QStringLiteral("SELECT 1 FROM Orcamento WHERE nrOrcamentoDia = :seq LIMIT 1"), {{"seq", sequencial}}).isNull();
}

int TDAOPrevendaEscolar::gravaForracao(const QSqlDatabase& db, int nrOrcamento, int sequencial, const QString& forracao)
{
    const QString texto = forracao.left(50);
    if (nrOrcamento > 0)
        return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET tipoForracao = :f WHERE nrOrcamento = :nr"), {{"f", texto}, {"nr", nrOrcamento}});
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET tipoForracao = :f WHERE nrOrcamentoDia = :seq"), {{"f", texto}, {"seq", sequencial}});
}

int TDAOPrevendaEscolar::gravaTurno(const QSqlDatabase& db, int nrOrcamento, int turno)
{
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdTurno = :t WHERE nrOrcamento = :nr"), {{"t", turno}, {"nr", nrOrcamento}});
}

int TDAOPrevendaEscolar::gravaLista(const QSqlDatabase& db, int nrOrcamento, const QString& cdLista)
{
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdLista = :l WHERE nrOrcamento = :nr"), {{"l", cdLista}, {"nr", nrOrcamento}});
}

void TDAOPrevendaEscolar::gravaObservacao(const QSqlDatabase& db, int nrOrcamento, const QString& texto)
{
    zv::db::Transacao t(db);
    zv::db::executa(db,
            QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nr, :m) "
                           "ON CONFLICT (nrOrcamento) DO UPDATE SET dsMemo = excluded.dsMemo"),
            {{"nr", nrOrcamento}, {"m", texto}});
    t.confirma();
}

std::optional<int> TDAOPrevendaEscolar::prevendaDoSequencial(const QSqlDatabase& db, int sequencial)
{
    const QVariant v = escalar(db, QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamentoDia = :seq ORDER BY nrOrcamento LIMIT 1"),
                               {{"seq", sequencial}});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

void TDAOPrevendaEscolar::gravaApelido(const QSqlDatabase& db, int cdPessoa, const QString& apelido)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("UPDATE P_Fisica SET dsNaturalidade = :a WHERE cdPessoa = :cd"), {{"a", apelido.left(35)}, {"cd", cdPessoa}});
    zv::db::executa(db, QStringLiteral("UPDATE P_Juridica SET nmContato = :a WHERE cdPessoa = :cd"), {{"a", apelido.left(35)}, {"cd", cdPessoa}});
    t.confirma();
}

int TDAOPrevendaEscolar::gravaObservacaoItem(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, const QString& observacao)
{
    return zv::db::executa(db, QStringLiteral("UPDATE IteOrcamento SET observacao = :o WHERE nrOrcamento = :nr AND cdIteLcto = :it"),
                   {{"o", observacao.left(200)}, {"nr", nrOrcamento}, {"it", cdIteLcto}});
}

int TDAOPrevendaEscolar::gravaNaoSolicitar(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto, bool naoSolicitar)
{
    return zv::db::executa(db, QStringLiteral("UPDATE IteOrcamento SET naoSolicitar = :n WHERE nrOrcamento = :nr AND cdIteLcto = :it"),
                   {{"n", naoSolicitar ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))}, {"nr", nrOrcamento}, {"it", cdIteLcto}});
}

int TDAOPrevendaEscolar::somaSolicitadoRecebido(const QSqlDatabase& db, int nrOrcamento, int cdProduto, double solicitado,
                                                double recebido)
{
    return zv::db::executa(db, QStringLiteral("UPDATE IteOrcamento SET SOLICITADO = COALESCE(SOLICITADO, 0) + :s, "
                                      "RECEBIDO = COALESCE(RECEBIDO, 0) + :r WHERE nrOrcamento = :nr AND cdProduto = :p"),
                   {{"s", solicitado}, {"r", recebido}, {"nr", nrOrcamento}, {"p", cdProduto}});
}
