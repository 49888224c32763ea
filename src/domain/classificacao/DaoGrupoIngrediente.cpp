/*
 * Reads the ingredient groups in code order into value objects, one object for each row, on the
 * shared domain connection.
 */
#include "domain/classificacao/DaoGrupoIngrediente.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

QList<TGrupoIngrediente> TDaoGrupoIngrediente::GetGrupoIngredientes()
{
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT cdCodigo, nmNome, qtdMaxItemSelecionado FROM GrupoIngrediente ORDER BY cdCodigo"));
    q.executa();
    QList<TGrupoIngrediente> grupos;
    while (q.proxima()) {
        TGrupoIngrediente g;
        g.setcdCodigo(q.valor(QStringLiteral("cdCodigo")).toInt());
        g.setnmNome(texto(q.valor(QStringLiteral("nmNome"))));
        // The limit comes from qtdMaxItemSelecionado although the setter is named differently; a
        // NULL there reads as 0.
        g.setqtdItemSelecionar(q.valor(QStringLiteral("qtdMaxItemSelecionado")).toInt());
        grupos.append(g);
    }
    return grupos;
}
