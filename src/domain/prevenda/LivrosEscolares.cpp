#include "domain/prevenda/LivrosEscolares.h"

#include "frame/session/Configuracao.h"

#include <algorithm>

namespace zv::prevenda {

namespace {
int leInteiro(const QSqlDatabase& db, const char* coluna, int padrao)
{
    const QVariant v = LeValorConfiguracao(db, QString::fromLatin1(coluna));
    bool ok = false;
    const int n = v.isNull() ? 0 : v.toInt(&ok);
    return ok ? n : padrao;
}
} // namespace

LivrosEscolares LivrosEscolares::le(const QSqlDatabase& db)
{
    LivrosEscolares l;
    l.primeiraPrevenda = std::max(0, leInteiro(db, "nrPrimeiraPrevendaEscolar", PrimeiraPrevendaEscolarPadrao));
    l.grupoLivros = leInteiro(db, "cdGrupoLivros", GrupoLivrosPadrao);
    return l;
}

} // namespace zv::prevenda
