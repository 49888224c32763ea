/*
 * Answers whether a CFOP code exists and marks the service CFOPs as a registered schema step. The
 * length check comes before the table is read: "5102" is looked up, "510" is refused at once.
 */
#include "products/consulta/NEGCFOP.h"

#include "domain/classificacao/DAOClFiscal.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <mutex>

namespace zv::cadprodutos {

bool TDAOCFOP::existe(const QString& cfop)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT 0 FROM CFOP WHERE cdCFOP = :CFOP"));
    q.executa({{"CFOP", cfop}});
    return q.proxima();
}

bool TNEGCFOP::existe(const QString& cfop) { return cfop.size() == 4 && TDAOCFOP::existe(cfop); }

int MarcaCfopsServico(const QSqlDatabase& db)
{
    // Confirmed only once the marking has returned; an exception leaves before that.
    zv::db::Transacao t(db);
    const int marcados = zv::dominio::marcaCfopsServico(t);
    t.confirma();
    return marcados;
}

void registraPassosCfop()
{
    // Keeps repeated calls from registering the step twice.
    static std::once_flag feito;
    std::call_once(feito, [] {
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-13.40 CFOP: marca os CFOPs de serviços"),
                                         [](const QSqlDatabase& db) { MarcaCfopsServico(db); });
    });
}

} // namespace zv::cadprodutos
