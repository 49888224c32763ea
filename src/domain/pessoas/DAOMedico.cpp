/*
 * Looks up one person by code and role letter "M" and returns it as a TMedico.
 */
#include "domain/pessoas/DAOMedico.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

TMedico TDAOMedico::GetMedico(int cdPessoa)
{
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = :ser AND cdPessoa = :cdPessoa"));
    q.executa({{"ser", QStringLiteral("M")}, {"cdPessoa", cdPessoa}});
    TMedico m;
    // A code held by a person of another role gives no row, leaving m as constructed.
    if (q.proxima()) {
        m.setCodigo(q.valor(QStringLiteral("cdPessoa")).toInt());
        m.setNome(texto(q.valor(QStringLiteral("nmPessoa"))));
    }
    return m;
}
