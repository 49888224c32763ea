#include "busca/FrmBuscaRegiao.h"

#include "pessoas/NEGRegiao.h"

QPointer<TFormBuscaRegiao> FormBuscaRegiao;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisa de Região");
    o.modoInicial = 1;
    o.situacao = false;
    o.conta = false;
    return o;
}

ConsultaRegistro consulta()
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT cdRegiao AS Código, dsRegiao AS Região FROM Regiao ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("ORDER BY dsRegiao")},
               {QStringLiteral("Código"), F::CodigoPrefixo,
                QStringLiteral("WHERE CAST(cdRegiao AS VARCHAR(10)) LIKE :Parametro ORDER BY cdRegiao")},
               {QStringLiteral("Região"), F::Nome, QStringLiteral("WHERE zv_fold(dsRegiao) LIKE zv_fold(:Parametro) ORDER BY dsRegiao")}};
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Região")};
    return c;
}

} // namespace

TFormBuscaRegiao::TFormBuscaRegiao(QWidget* pai, std::optional<TRegiao>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaRegiao"));
    m_resultado.reset();
}

void TFormBuscaRegiao::Escolhe(int codigo) { m_resultado = TNegRegiao::GetRegiao(codigo); }
