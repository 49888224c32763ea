#include "platform/db/LarguraColuna.h"

#include "platform/core/Erro.h"
#include "platform/db/Esquema.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace zv::db {

namespace {

// The declared type of a column ("VARCHAR(40)", "NUMERIC(19,4)" …, upper case, as the reader keeps it).
QString tipoDeclarado(const QString& tabela, const QString& coluna)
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
    return tipo;
}

int comPontos(int digitosInteiros)
{
    return digitosInteiros + (digitosInteiros > 0 ? (digitosInteiros - 1) / 3 : 0);
}

} // namespace

int larguraDe(const QString& tabela, const QString& coluna)
{
    const QString tipo = tipoDeclarado(tabela, coluna);
    if (!tipo.startsWith(QLatin1String("VARCHAR(")))
        throw zv::Erro(QStringLiteral("A coluna %1.%2 não é um texto de largura declarada (%3).").arg(tabela, coluna, tipo));
    return tipo.mid(8).chopped(1).toInt();
}

MedidaColuna medidaColuna(const QString& tabela, const QString& coluna)
{
    static const QRegularExpression re(QStringLiteral(R"(^([A-Z ]+?)\s*(?:\((\d+)(?:,(\d+))?\))?$)"));
    const QRegularExpressionMatch m = re.match(tipoDeclarado(tabela, coluna).trimmed().toUpper());
    MedidaColuna c;
    if (!m.hasMatch())
        return c;
    const QString nome = m.captured(1);
    const int a = m.captured(2).toInt();
    const auto e = [&nome](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (nome == QLatin1String(n))
                return true;
        return false;
    };
    if (e({"VARCHAR", "CHAR", "CHARACTER", "CHARACTERVARYING", "TEXT"})) {
        c.tipo = MedidaColuna::Tipo::Texto;
        c.comprimento = a;
    } else if (e({"INTEGER", "INT", "IDENTITY"})) {
        c.tipo = MedidaColuna::Tipo::Inteiro;
        c.digitos = 9;
    } else if (e({"SMALLINT"})) {
        c.tipo = MedidaColuna::Tipo::Inteiro;
        c.digitos = 4;
    } else if (e({"BIGINT"})) {
        c.tipo = MedidaColuna::Tipo::Inteiro;
        c.digitos = 18;
    } else if (e({"NUMERIC", "DECIMAL", "MONEY"})) {
        c.tipo = MedidaColuna::Tipo::Decimal;
        c.digitos = a > 0 ? a : 19;
        c.escala = a > 0 ? m.captured(3).toInt() : 4;
    } else if (e({"DOUBLE", "DOUBLEPRECISION", "REAL", "FLOAT"})) {
        c.tipo = MedidaColuna::Tipo::Real;
        c.digitos = 15;
    }
    return c;
}

int MedidaColuna::caracteres(int casas) const
{
    switch (tipo) {
    case Tipo::Texto:
        return comprimento;
    case Tipo::Inteiro:
        return digitos + 1;
    case Tipo::Decimal: {
        const int mostradas = casas < 0 ? escala : casas;
        return 1 + comPontos(digitos - escala) + (mostradas > 0 ? 1 + mostradas : 0);
    }
    case Tipo::Real: {
        const int mostradas = casas < 0 ? 5 : casas;
        return 1 + comPontos(digitos - mostradas) + (mostradas > 0 ? 1 + mostradas : 0);
    }
    case Tipo::Outro:
        break;
    }
    return 0;
}

} // namespace zv::db
