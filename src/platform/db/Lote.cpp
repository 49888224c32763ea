#include "platform/db/Lote.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"

#include <QRegularExpression>
#include <algorithm>

namespace zv::db {

namespace {

// Rows per statement of `valoresPorLinha` values each, beside `fixos` values bound once per statement.
int linhasPorComando(const QSqlDatabase& db, qsizetype valoresPorLinha, qsizetype fixos = 0)
{
    const int limite = ehSQLite(db) ? ValoresPorComandoSQLite : ValoresPorComandoPostgres;
    return int(std::clamp<qsizetype>((limite - fixos) / std::max<qsizetype>(1, valoresPorLinha), 1, LinhasPorComando));
}

// The SQL type a VALUES column of this value is cast to (the engines cannot infer it there);
// empty for a null value.
QString tipoValor(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return QStringLiteral("BIGINT");
    case QMetaType::QString:
        return QStringLiteral("TEXT");
    default:
        throw zv::Erro(QStringLiteral("Valor de tipo não previsto numa gravação em lote (%1).")
                           .arg(QString::fromLatin1(v.typeName())));
    }
}

QString tipoDe(const std::vector<LinhaAtualizacao>& linhas, size_t j)
{
    for (const LinhaAtualizacao& l : linhas) {
        const QString tipo = tipoValor(l.valores[j].second);
        if (!tipo.isEmpty())
            return tipo;
    }
    return QStringLiteral("TEXT");
}

// The same value to bind: equal, of one type, both null or neither (an empty text is not a null one).
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    const bool nuloA = a.typeId() == QMetaType::QString ? a.toString().isNull() : a.isNull();
    const bool nuloB = b.typeId() == QMetaType::QString ? b.toString().isNull() : b.isNull();
    return nuloA == nuloB && a == b;
}

QRegularExpression marcaDe(const QString& nome)
{
    return QRegularExpression(QLatin1Char(':') + QRegularExpression::escape(nome) + QStringLiteral("(?![A-Za-z0-9_])"));
}

QString trocaParametro(QString texto, const QString& nome, const QString& por)
{
    return texto.replace(marcaDe(nome), por);
}

} // namespace

void insereEmLote(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas,
                  const std::vector<QVariantList>& linhas, const QString& sufixo)
{
    if (linhas.empty())
        return;
    const QString t = identificador(tabela);
    QStringList cols;
    for (const QString& c : colunas)
        cols << identificador(c);
    const int porComando = linhasPorComando(db, colunas.size());
    for (size_t inicio = 0; inicio < linhas.size(); inicio += size_t(porComando)) {
        const size_t n = std::min(linhas.size() - inicio, size_t(porComando));
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(t, cols.join(QStringLiteral(", ")));
        // Positional markers: SQLite finds a named one by walking the list of names, which makes
        // thousands of them cost the square of their number.
        QString marcas = QStringLiteral("(?");
        for (qsizetype c = 1; c < colunas.size(); ++c)
            marcas += QStringLiteral(", ?");
        marcas += QLatin1Char(')');
        sql.reserve(sql.size() + int(n) * (marcas.size() + 2));
        for (size_t r = 0; r < n; ++r) {
            if (r > 0)
                sql += QStringLiteral(", ");
            sql += marcas;
        }
        if (!sufixo.isEmpty())
            sql += QLatin1Char(' ') + sufixo;
        Consulta q(db, sql);
        int k = 0;
        for (size_t r = 0; r < n; ++r) {
            const QVariantList& linha = linhas[inicio + r];
            if (linha.size() != colunas.size())
                throw zv::Erro(QStringLiteral("Linha com %1 valores para %2 colunas de %3.")
                                   .arg(linha.size()).arg(colunas.size()).arg(tabela));
            for (const QVariant& v : linha)
                q.paramPosicional(k++, v);
        }
        q.executa();
    }
}

void atualizaEmLote(const QSqlDatabase& db, const QString& tabela, const QString& chave, const QString& atribuicoes,
                   const QString& filtro, const std::vector<LinhaAtualizacao>& linhas)
{
    if (linhas.empty())
        return;
    const QString t = identificador(tabela);
    const QString k = identificador(chave);
    const auto& nomes = linhas.front().valores;
    for (const LinhaAtualizacao& l : linhas) {
        bool iguais = l.valores.size() == nomes.size();
        for (size_t j = 0; iguais && j < nomes.size(); ++j)
            iguais = l.valores[j].first == nomes[j].first;
        if (!iguais)
            throw zv::Erro(QStringLiteral("Linhas de uma gravação em lote de %1 com parâmetros diferentes.").arg(tabela));
    }
    // Parameters with one value in every row are bound once; the others go into the VALUES list.
    std::vector<size_t> variam;
    QString sets = atribuicoes;
    QString onde = filtro;
    for (size_t j = 0; j < nomes.size(); ++j) {
        const QVariant& primeiro = nomes[j].second;
        bool constante = true;
        for (const LinhaAtualizacao& l : linhas)
            if (!mesmoValor(l.valores[j].second, primeiro)) {
                constante = false;
                break;
            }
        if (constante)
            continue;
        // A parameter holding, row by row, the values of an earlier one shares its VALUES column.
        size_t coluna = 0;
        while (coluna < variam.size()
               && !std::all_of(linhas.begin(), linhas.end(), [&](const LinhaAtualizacao& l) {
                      return mesmoValor(l.valores[variam[coluna]].second, l.valores[j].second);
                  }))
            ++coluna;
        const QString nome = QStringLiteral("zv_v.zv_p") + QString::number(coluna);
        sets = trocaParametro(sets, nomes[j].first, nome);
        onde = trocaParametro(onde, nomes[j].first, nome);
        if (coluna == variam.size())
            variam.push_back(j);
    }
    QStringList tipos;
    QStringList colunasV{QStringLiteral("zv_k")};
    for (size_t p = 0; p < variam.size(); ++p) {
        tipos << tipoDe(linhas, variam[p]);
        colunasV << QStringLiteral("zv_p") + QString::number(p);
    }
    // The parameters left in the texts (the same value in every row) become positional markers too,
    // bound after the VALUES list in the order they appear.
    QVariantList constantes;
    const auto posicional = [&](const QString& texto) {
        static const QRegularExpression marca(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        QString r;
        qsizetype de = 0;
        for (auto it = marca.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString nome = m.captured(1);
            const auto achado = std::find_if(nomes.begin(), nomes.end(), [&](const auto& par) { return par.first == nome; });
            if (achado == nomes.end())
                throw zv::Erro(QStringLiteral("Parâmetro :%1 sem valor numa gravação em lote de %2.").arg(nome, tabela));
            // Typed like the VALUES list, so an expression such as ":x * 2" keeps the value's type.
            const QVariant& v = achado->second;
            const bool tipado = !v.isNull() && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                                                || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                                                || v.typeId() == QMetaType::QString);
            r += texto.mid(de, m.capturedStart() - de)
                + (tipado ? QStringLiteral("CAST(? AS %1)").arg(tipoValor(v)) : QStringLiteral("?"));
            de = m.capturedEnd();
            constantes << v;
        }
        return r + texto.mid(de);
    };
    const QString setsPosicionais = posicional(sets);
    const QString ondePosicional = posicional(onde);
    QString tipoChave = tipoValor(linhas.front().chave);
    if (tipoChave.isEmpty())
        throw zv::Erro(QStringLiteral("Linha sem chave numa gravação em lote de %1.").arg(tabela));

    const int porComando = linhasPorComando(db, qsizetype(variam.size()) + 1, constantes.size());
    for (size_t inicio = 0; inicio < linhas.size(); inicio += size_t(porComando)) {
        const size_t n = std::min(linhas.size() - inicio, size_t(porComando));
        QString valores;
        for (size_t r = 0; r < n; ++r) {
            valores += (r == 0 ? QStringLiteral("(") : QStringLiteral(", ("));
            valores += QStringLiteral("CAST(? AS %1)").arg(tipoChave);
            for (size_t p = 0; p < variam.size(); ++p)
                valores += QStringLiteral(", CAST(? AS %1)").arg(tipos[int(p)]);
            valores += QLatin1Char(')');
        }
        Consulta q(db, QStringLiteral("WITH zv_v (%1) AS (VALUES %2) UPDATE %3 SET %4 FROM zv_v WHERE %3.%5 = zv_v.zv_k%6")
                           .arg(colunasV.join(QStringLiteral(", ")), valores, t, setsPosicionais, k,
                                ondePosicional.isEmpty() ? QString() : QLatin1Char(' ') + ondePosicional));
        int pos = 0;
        for (size_t r = 0; r < n; ++r) {
            const LinhaAtualizacao& l = linhas[inicio + r];
            q.paramPosicional(pos++, l.chave);
            for (size_t p = 0; p < variam.size(); ++p)
                q.paramPosicional(pos++, l.valores[variam[p]].second);
        }
        for (const QVariant& v : constantes)
            q.paramPosicional(pos++, v);
        q.executa();
    }
}

} // namespace zv::db
