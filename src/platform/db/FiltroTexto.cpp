/*
 * Turns typed text into an SQL condition plus the value to bind, and answers the same question in
 * memory for lists. padraoBusca builds the pattern that the filter builders bind and that
 * casaBusca splits and walks. The builders differ in where the text is folded: inside the SQL,
 * here before binding, or here for A to Z alone in codes. A condition holds only a named
 * placeholder, so vincula has to run on the query that carries it.
 */
#include "platform/db/FiltroTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Funcoes.h"

#include <QList>

namespace zv::db {
namespace {

// The leading space separates it from the placeholder name it is appended to. Its character must
// stay the one escapa inserts and pecas reads.
const QLatin1String Escape(" ESCAPE '\\'");

// The text with "\" escaped, and "%" and "_" too where they are plain characters.
QString escapa(QString texto, bool curingas)
{
    // Backslashes go first: done later, this would double those added before "%" and "_". "5%\"
    // becomes "5\%\\".
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    if (!curingas) {
        texto.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        texto.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    }
    return texto;
}

// One element of a LIKE pattern written with ESCAPE '\'.
struct Peca {
    enum Tipo { Letra, Qualquer, Varios } tipo;
    QChar letra;
};

QList<Peca> pecas(const QString& padrao)
{
    QList<Peca> r;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao.at(i);
        // A lone backslash at the end has nothing to escape and falls through to a plain letter.
        if (c == QLatin1Char('\\') && i + 1 < padrao.size())
            r.append(Peca{Peca::Letra, padrao.at(++i)});
        else if (c == QLatin1Char('%'))
            r.append(Peca{Peca::Varios, {}});
        else if (c == QLatin1Char('_'))
            r.append(Peca{Peca::Qualquer, {}});
        else
            r.append(Peca{Peca::Letra, c});
    }
    return r;
}

// LIKE over texts already folded: the classic walk that goes back to the last "%" on a mismatch.
bool casaPadrao(const QString& valor, const QList<Peca>& p)
{
    qsizetype v = 0, k = 0, voltaK = -1, voltaV = 0;
    while (v < valor.size()) {
        if (k < p.size() && p[k].tipo == Peca::Varios) {
            // Marks the piece after the "%" and the value position it was met at, first letting it
            // take nothing. "aab" against "%ab" fails at the second "a", restarts one character
            // later and matches.
            voltaK = ++k;
            voltaV = v;
        } else if (k < p.size() && (p[k].tipo == Peca::Qualquer || p[k].letra == valor.at(v))) {
            ++k;
            ++v;
        } else if (voltaK >= 0) {
            k = voltaK;
            v = ++voltaV;
        } else {
            return false;
        }
    }
    // With the value used up, only "%" can still match, since it accepts nothing.
    while (k < p.size() && p[k].tipo == Peca::Varios)
        ++k;
    return k == p.size();
}

} // namespace

void FiltroTexto::vincula(Consulta& q) const { q.param(parametro, valor); }

QString padraoBusca(const QString& texto, Busca busca)
{
    switch (busca) {
    case Busca::Contem: return QLatin1Char('%') + escapa(texto, false) + QLatin1Char('%');
    case Busca::ComecaCom: return escapa(texto, false) + QLatin1Char('%');
    case Busca::PadraoComecaCom: return escapa(texto, true) + QLatin1Char('%');
    case Busca::Padrao: return escapa(texto, true);
    case Busca::Igual: break;
    }
    // Equality has no wildcards or escapes, so the text goes unescaped.
    return texto;
}

FiltroTexto filtroTexto(const QString& expressao, const QString& parametro, const QString& texto, Busca busca)
{
    FiltroTexto f;
    f.parametro = parametro;
    f.valor = padraoBusca(texto, busca);
    f.sql = busca == Busca::Igual
                ? QStringLiteral("zv_fold(%1) = zv_fold(:%2)").arg(expressao, parametro)
                : QStringLiteral("zv_fold(%1) LIKE zv_fold(:%2)").arg(expressao, parametro) + Escape;
    return f;
}

FiltroTexto filtroTextoDobrado(const QString& colunaDobrada, const QString& parametro, const QString& texto,
                               Busca busca)
{
    FiltroTexto f;
    f.parametro = parametro;
    // Folding leaves "%", "_" and "\" alone, so it can follow the escaping.
    f.valor = dobra(padraoBusca(texto, busca));
    f.sql = busca == Busca::Igual ? QStringLiteral("%1 = :%2").arg(colunaDobrada, parametro)
                                  : QStringLiteral("%1 LIKE :%2").arg(colunaDobrada, parametro) + Escape;
    return f;
}

bool casaBusca(const QString& valor, const QString& texto, Busca busca)
{
    if (valor.isNull())
        return false;
    // Kept off the pattern path, where a typed "%" would act as a wildcard.
    if (busca == Busca::Igual)
        return dobra(valor) == dobra(texto);
    return casaPadrao(dobra(valor), pecas(dobra(padraoBusca(texto, busca))));
}

FiltroTexto filtroCodigo(const QSqlDatabase& db, const QString& coluna, const QString& parametro, const QString& texto,
                         Busca busca)
{
    QString valor = padraoBusca(texto, busca);
    // With Contem, "Ab_É" is bound as "%ab\_É%".
    for (QChar& c : valor)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    const Motor m = motor(db);
    FiltroTexto f;
    f.parametro = parametro;
    f.valor = valor;
    f.sql = busca == Busca::Igual ? QStringLiteral("%1 = :%2").arg(dialeto::codigoSemCaixa(m, coluna), parametro)
                                  : QStringLiteral("%1 LIKE :%2").arg(dialeto::codigoSemCaixaLike(m, coluna), parametro) + Escape;
    return f;
}

} // namespace zv::db
