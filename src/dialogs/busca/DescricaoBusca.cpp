/*
 * Builds the SQL of a registry search from ready-made pieces and chooses the value to bind for the
 * filter text. `tresModos` prepares the pieces of the common three-mode search, `clausulaNome`
 * writes the condition of a name mode, and `monta` joins everything for a given mode, text and
 * status. Nothing is run here. The value `monta` binds has to suit the condition written in the
 * mode's clause, so the two change together.
 */
#include "dialogs/busca/DescricaoBusca.h"

#include "platform/db/FiltroTexto.h"

#include <QMetaType>

ConsultaRegistro::Montada ConsultaRegistro::monta(int modo, const QString& texto, int situacao) const
{
    Montada r;
    r.sql = base;
    if (situacao == 1)
        r.sql += ativos;
    else if (situacao == 2)
        r.sql += inativos;

    // An index out of range, such as -1 when no mode is chosen, adds nothing of any mode; `extras`
    // and `ordem` are still appended.
    if (modo >= 0 && modo < modos.size()) {
        const Modo& m = modos[modo];
        if (m.filtro == Filtro::Nenhum) {
            r.sql += m.clausula;
        } else if (!modoSoComTexto || !texto.trimmed().isEmpty()) {
            r.sql += m.clausula;
            r.temParametro = true;
            if (m.filtro == Filtro::CodigoIgual) {
                bool ok = false;
                const int codigo = texto.trimmed().toInt(&ok);
                // A null compares equal to no code: a text that is no number lists nothing.
                r.parametro = ok ? QVariant(codigo) : QVariant(QMetaType(QMetaType::Int));
            } else if (m.filtro == Filtro::Nome) {
                // `clausulaNome` uses the same PadraoComecaCom: condition and pattern have to
                // agree on it.
                r.parametro = zv::db::padraoBusca(texto, zv::db::Busca::PadraoComecaCom);
            } else {
                // The text is not trimmed here: "12" binds "12%", which finds 12, 120 and 1234,
                // and an empty text binds "%".
                r.parametro = texto + QLatin1Char('%');
            }
        }
    }
    // These come after the mode's clause, so a mode that carries its own ORDER BY needs both left
    // empty.
    r.sql += extras;
    r.sql += ordem;
    return r;
}

QString ConsultaRegistro::clausulaNome(const QString& coluna)
{
    return zv::db::filtroTexto(coluna, QStringLiteral("Parametro"), {}, zv::db::Busca::PadraoComecaCom).sql;
}

QList<int> ConsultaRegistro::modosCodigo() const
{
    QList<int> r;
    for (int i = 0; i < modos.size(); ++i)
        if (modos[i].filtro == Filtro::CodigoIgual || modos[i].filtro == Filtro::CodigoPrefixo)
            r << i;
    return r;
}

ConsultaRegistro ConsultaRegistro::tresModos(const QString& tabela, const QString& codigo, const QString& nome,
                                             const QString& tituloNome, const QString& modoNome, const QString& onde)
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT %1 AS Código, %2 AS %3 FROM %4 ").arg(codigo, nome, tituloNome, tabela);
    QString e = QStringLiteral("WHERE ");
    // Given a condition, the base takes the WHERE and the modes go on with AND; without one, each
    // filtering mode opens the WHERE itself. `onde` is not put in parentheses, so one containing
    // OR must bring its own.
    if (!onde.isEmpty()) {
        c.base += QStringLiteral("WHERE ") + onde + QLatin1Char(' ');
        e = QStringLiteral("AND ");
    }
    // Names in the reader's order (their key), codes as numbers.
    const QString ordemNome = QStringLiteral("zv_ordem(%1), %2").arg(nome, codigo);
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("ORDER BY ") + ordemNome},
               {QStringLiteral("Código"), F::CodigoPrefixo,
                e + QStringLiteral("CAST(%1 AS VARCHAR(10)) LIKE :Parametro ORDER BY %1").arg(codigo)},
               {modoNome, F::Nome, e + QStringLiteral("%1 ORDER BY %2").arg(clausulaNome(nome), ordemNome)}};
    c.titulos = {QStringLiteral("Código"), tituloNome};
    return c;
}
