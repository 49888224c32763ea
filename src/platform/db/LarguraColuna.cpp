#include "platform/db/LarguraColuna.h"

#include "platform/core/Erro.h"
#include "platform/db/Esquema.h"

#include <QHash>
#include <QMutex>

namespace zv::db {

int larguraDe(const QString& tabela, const QString& coluna)
{
    static QMutex trava;
    // Per table (lower case): its columns' declared types, by column name in lower case.
    static QHash<QString, QHash<QString, QString>> tipos;
    QMutexLocker l(&trava);
    auto t = tipos.constFind(tabela.toLower());
    if (t == tipos.constEnd()) {
        const std::optional<Tabela> lida = Esquema::leTabela(arquivosEmbutidos(), tabela);
        if (!lida)
            throw zv::Erro(QStringLiteral("A tabela %1 não está declarada no esquema.").arg(tabela));
        QHash<QString, QString> colunas;
        for (const Coluna& c : lida->colunas)
            colunas.insert(c.nome.toLower(), c.tipo);
        t = tipos.insert(tabela.toLower(), colunas);
    }
    const QString tipo = t->value(coluna.toLower());
    if (tipo.isEmpty())
        throw zv::Erro(QStringLiteral("A coluna %1.%2 não está declarada no esquema.").arg(tabela, coluna));
    // The type as the reader keeps it: upper case, without blanks ("VARCHAR(40)").
    if (!tipo.startsWith(QLatin1String("VARCHAR(")))
        throw zv::Erro(QStringLiteral("A coluna %1.%2 não é um texto de largura declarada (%3).").arg(tabela, coluna, tipo));
    return tipo.mid(8).chopped(1).toInt();
}

} // namespace zv::db
