#include "people/telemarketing/GravacaoTelemarketing.h"

#include "domain/comum/Dominio.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QVariant>

namespace zv::cadastros {

QString flagContato(const TDadosContato& dados) { return dados.ligacao.isValid() ? QStringLiteral("N") : QStringLiteral("S"); }

int incluiContato(const TDadosContato& dados)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Telemarketing (cdPessoa, dtData, dsMemo, dtEmissao, cdPessoa_1, dsFlag, DT_Ligacao) "
                                          "VALUES (:CODIGO, :DATA1, :TEXTO, :EMISSAO, :CODIGO_1, :FL_FLAG, :DT_Ligacao) RETURNING cdCodigo"));
    q.executa({{"CODIGO", dados.cdPessoa},
               {"DATA1", dados.ligarDia},
               {"TEXTO", dados.dialogo},
               {"EMISSAO", dados.emissao},
               {"CODIGO_1", dados.cdFuncionario},
               {"FL_FLAG", flagContato(dados)},
               {"DT_Ligacao", zv::dominio::dataOuNula(dados.ligacao)}});
    q.proxima();
    const int chave = q.valor(0).toInt();
    // The statement is finished before the commit (SQLite commits no transaction with one open).
    q.query().finish();
    t.confirma();
    return chave;
}

void alteraContato(const TDadosContato& dados)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::executa(db,
                    QStringLiteral("UPDATE Telemarketing SET dtData = :DATA1, dsMemo = :TEXTO, dtEmissao = :EMISSAO, dsFlag = :FL_FLAG, "
                                   "DT_Ligacao = :DT_Ligacao, cdPessoa_1 = :CODIGO_1 WHERE cdCodigo = :cdCodigo"),
                    {{"DATA1", dados.ligarDia},
                     {"TEXTO", dados.dialogo},
                     {"EMISSAO", dados.emissao},
                     {"FL_FLAG", flagContato(dados)},
                     {"DT_Ligacao", zv::dominio::dataOuNula(dados.ligacao)},
                     {"CODIGO_1", dados.cdFuncionario},
                     {"cdCodigo", dados.cdCodigo}});
    t.confirma();
}

void excluiContato(int cdCodigo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM Telemarketing WHERE cdCodigo = :cdCodigo"), {{"cdCodigo", cdCodigo}});
    t.confirma();
}

} // namespace zv::cadastros
