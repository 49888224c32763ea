/*
 * Each write opens a transaction on the current connection, runs its statement and confirms as the
 * last step, so an exception thrown on the way leaves nothing stored. Whether a contact is pending
 * is derived from its call date by one function that insert and change share, which keeps flag and
 * date in agreement. A change passes three states of the contact through the same column helper,
 * so they are compared column by column.
 */
#include "people/telemarketing/GravacaoTelemarketing.h"

#include "domain/comum/Dominio.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QVariant>

namespace zv::cadastros {

// The test is isValid(), so a null date and an impossible one both count as pending.
QString flagContato(const TDadosContato& dados) { return dados.ligacao.isValid() ? QStringLiteral("N") : QStringLiteral("S"); }

int incluiContato(const TDadosContato& dados)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // cdCodigo is not among the columns, so the key in `dados` is ignored; RETURNING hands back
    // the generated one from the same statement.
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
    // The customer and the employee chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Telemarketing"),
                                          {{QStringLiteral("cdPessoa"), dados.cdPessoa}, {QStringLiteral("cdPessoa_1"), dados.cdFuncionario}},
                                          QStringLiteral("o contato"));
    // The check above runs inside the transaction, so when it throws this line is skipped and the
    // new row is not kept.
    t.confirma();
    return chave;
}

namespace {

// The customer and the save day are not among these columns: the first is fixed once the contact
// exists, the second is passed separately. The flag follows the call date, so filling in that date
// alone changes two columns.
zv::db::Colunas colunasContato(const TDadosContato& d)
{
    return {{QStringLiteral("dtData"), d.ligarDia},
            {QStringLiteral("dsMemo"), d.dialogo},
            {QStringLiteral("dsFlag"), flagContato(d)},
            {QStringLiteral("DT_Ligacao"), zv::dominio::dataOuNula(d.ligacao)},
            {QStringLiteral("cdPessoa_1"), d.cdFuncionario}};
}

} // namespace

QString registroContato(int cdCodigo) { return QStringLiteral("o contato %1").arg(cdCodigo); }

void alteraContato(const TDadosContato& lido, const TDadosContato& mostrado, const TDadosContato& novo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // If only the dialogue differs between `mostrado` and `novo`, dsMemo is written together with
    // dtEmissao.
    zv::db::gravaAlteracoes(db, QStringLiteral("Telemarketing"), {{QStringLiteral("cdCodigo"), novo.cdCodigo}},
                            zv::db::CopiaCarregada{colunasContato(lido), colunasContato(mostrado)}, colunasContato(novo),
                            registroContato(novo.cdCodigo), {{QStringLiteral("dtEmissao"), novo.emissao}});
    t.confirma();
}

bool excluiContato(int cdCodigo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The condition is on the key, so the count is 1 for a deleted contact and 0 for one already
    // gone.
    const bool havia =
        zv::db::executa(db, QStringLiteral("DELETE FROM Telemarketing WHERE cdCodigo = :cdCodigo"), {{"cdCodigo", cdCodigo}}) > 0;
    t.confirma();
    return havia;
}

} // namespace zv::cadastros
