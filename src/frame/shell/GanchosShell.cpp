/*
 * Holds the lists through which other libraries plug into the shell. Each function returns one
 * shared list by reference, created on its first call, so a library may register even during
 * static initialisation, whatever the order.
 */
#include "frame/shell/GanchosShell.h"

namespace GanchosShell {

Ganchos<void(const QSqlDatabase&, const QDate&)>& inventarios()
{
    static Ganchos<void(const QSqlDatabase&, const QDate&)> g;
    return g;
}

Ganchos<void(const QSqlDatabase&, const QDate&)>& historicosConsignacao()
{
    static Ganchos<void(const QSqlDatabase&, const QDate&)> g;
    return g;
}

Ganchos<void(const QDate&)>& atualizacoesDoDia()
{
    static Ganchos<void(const QDate&)> g;
    return g;
}

Ganchos<QString(const QString&, const QDate&)>& turnoDoOperador()
{
    static Ganchos<QString(const QString&, const QDate&)> g;
    return g;
}

} // namespace GanchosShell

Ganchos<bool(const QString&)>& verificacoesCartaCorrecao()
{
    static Ganchos<bool(const QString&)> g;
    return g;
}
