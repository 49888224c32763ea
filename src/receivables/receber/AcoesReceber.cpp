#include "receivables/receber/AcoesReceber.h"

namespace zv::receber {

Ganchos<bool(const PedidoBaixa&)>& baixasReceber()
{
    static Ganchos<bool(const PedidoBaixa&)> g;
    return g;
}

Ganchos<bool(const PedidoBaixaData&)>& baixasPorData()
{
    static Ganchos<bool(const PedidoBaixaData&)> g;
    return g;
}

Ganchos<bool(QWidget*)>& jurosReceber()
{
    static Ganchos<bool(QWidget*)> g;
    return g;
}

Ganchos<bool(QWidget*, QLineEdit*)>& saidaTaxaJuros()
{
    static Ganchos<bool(QWidget*, QLineEdit*)> g;
    return g;
}

Ganchos<bool(QWidget*)>& impressaoReceber()
{
    static Ganchos<bool(QWidget*)> g;
    return g;
}

QString mensagemIndisponivel()
{
    return QStringLiteral("Esta função não está disponível nesta instalação!");
}

} // namespace zv::receber
