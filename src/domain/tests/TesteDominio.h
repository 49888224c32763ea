#pragma once
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "TesteBanco.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zv::teste {

// The database fixture of the domain tests with the few statements they all write.
class TesteDominio : public TesteBanco {
protected:
    void sql(const QString& comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), comando, valores); }
    QVariant um(const QString& consulta, zv::db::Parametros valores = {}) { return zv::db::escalar(db(), consulta, valores); }

    // INSERT INTO tabela (…) VALUES (…) with every value bound.
    void insere(const char* tabela, zv::db::Parametros valores)
    {
        QList<std::pair<QString, QVariant>> v;
        for (const auto& [c, valor] : valores)
            v.append({QString::fromLatin1(c), valor});
        zv::teste::insere(db(), QString::fromLatin1(tabela), v);
    }
};

// The message of the error `corpo` raises; empty when it raises none.
template <class F>
QString erroDe(F&& corpo)
{
    try {
        corpo();
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
    return {};
}

} // namespace zv::teste
