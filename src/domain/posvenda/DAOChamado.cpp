#include "domain/posvenda/DAOChamado.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

void TDAOChamado::InsereVisitas(zv::db::Transacao& t, const QList<TVisitaChamado>& visitas)
{
    const QSqlDatabase& db = t.db();
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, dsCausa, cdPessoa, cdPessoa_1, "
                             "hrmarcada, dsContato) VALUES (:cdChamado, 'A', 'P', :dtData, :dsCausa, :cdPessoa, "
                             ":cdPessoa_1, :hrmarcada, :dsContato)"));
    for (const TVisitaChamado& v : visitas) {
        const QVariant tecnico = v.cdTecnico.isValid() ? v.cdTecnico : QVariant(QMetaType(QMetaType::Int));
        q.executa({{"cdChamado", zv::db::proximaChave(db, QStringLiteral("Chamado"), QStringLiteral("cdChamado"))},
                   {"dtData", v.data},
                   {"dsCausa", QStringLiteral("Visita preventiva")},
                   {"cdPessoa", v.cdPessoa},
                   {"cdPessoa_1", tecnico},
                   {"hrmarcada", QStringLiteral("8:00:00")},
                   {"dsContato", v.contato.left(20)}});
    }
}

void TDAOChamado::FechaAte(zv::db::Transacao& t, const QDate& corte)
{
    zv::db::executa(t.db(), QStringLiteral("UPDATE Chamado SET dsStatus = 'F' WHERE dtData <= :DATA1"), {{"DATA1", corte}});
}
