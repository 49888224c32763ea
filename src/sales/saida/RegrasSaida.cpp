#include "sales/saida/RegrasSaida.h"

#include "domain/comum/Dominio.h"
#include "frame/data/DModulo.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>

namespace zv::vendas {

std::optional<EtiquetaBalanca> leEtiquetaBalanca(const QString& codigo, const std::function<bool(const QString&)>& barrasCadastrado)
{
    const QString t = codigo.trimmed();
    if (t.size() < 7 || !t.startsWith(QLatin1Char('2')))
        return std::nullopt;
    const QString inteiro = t.mid(7, 2), fracao = t.mid(9, 3);
    for (const QChar c : inteiro + fracao)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    if (barrasCadastrado && barrasCadastrado(t))
        return std::nullopt;
    const QString quantidade = (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + QLatin1Char('.')
                               + (fracao.isEmpty() ? QStringLiteral("0") : fracao);
    return EtiquetaBalanca{t.left(7), quantidade.toDouble()};
}

AutorizacaoDesconto autorizacaoDesconto(zv::Currency desconto, zv::Currency maximo, bool tem613, bool tem615)
{
    if (desconto > maximo && !tem615)
        return AutorizacaoDesconto::Acima;
    if (desconto > zv::Currency() && !tem613)
        return AutorizacaoDesconto::Dentro;
    return AutorizacaoDesconto::Nenhuma;
}

bool RegrasCredito::algumaAtiva() const
{
    const auto s = [](const QString& v) { return v.trimmed().toUpper() == QLatin1String("S"); };
    return s(dsBloqAtrazo) || s(dsBloqLimite) || s(dsChequeDev);
}

RegrasCredito leRegrasCredito()
{
    const auto c = ConfiguracaoLoja().atual(zv::dominio::conexao());
    RegrasCredito r;
    r.diasAtraso = c->diasAtraso();
    r.dsBloqAtrazo = c->bloqueiaAtraso();
    r.dsBloqLimite = c->bloqueiaLimite();
    r.dsChequeDev = c->bloqueiaChequeDevolvido();
    r.testaFinanceiroPrevenda = c->testaFinanceiroPrevenda().trimmed();
    return r;
}

PosicaoCredito avaliaCredito(int cliente, zv::Currency valorAFaturar, const RegrasCredito& regras, const QDate& hoje)
{
    PosicaoCredito p;
    p.limite = TDModulo::SP_LIBERACAOVENDAS01(cliente);
    p.aVencer = TDModulo::SP_LIBERACAOVENDAS02(QDateTime(hoje.addDays(5000), QTime(0, 0)), cliente);
    if (p.aVencer > zv::Currency())
        p.emAtraso = TDModulo::SP_LIBERACAOVENDAS02(QDateTime(hoje.addDays(-regras.diasAtraso), QTime(0, 0)), cliente);
    p.chequesPre = TDModulo::SP_LIBERACAOVENDAS03(cliente);
    p.devolvidos = TDModulo::SP_LIBERACAOVENDAS04(cliente);
    const auto s = [](const QString& v) { return v.trimmed().toUpper() == QLatin1String("S"); };
    p.bloqueado = (s(regras.dsBloqLimite) && p.limite < valorAFaturar + p.aVencer + p.chequesPre)
                  || (s(regras.dsChequeDev) && p.devolvidos > zv::Currency())
                  || (s(regras.dsBloqAtrazo) && p.emAtraso > zv::Currency());
    return p;
}

} // namespace zv::vendas
