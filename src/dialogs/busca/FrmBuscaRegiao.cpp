/*
 * Sets up the region search for its base class: the title and starting mode, the query over table
 * Regiao, and the step that turns the chosen code into a full region in the caller's variable.
 */
#include "dialogs/busca/FrmBuscaRegiao.h"

#include "domain/pessoas/NEGRegiao.h"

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
    return ConsultaRegistro::tresModos(QStringLiteral("Regiao"), QStringLiteral("cdRegiao"), QStringLiteral("dsRegiao"),
                                       QStringLiteral("Região"), QStringLiteral("Região"));
}

} // namespace

TFormBuscaRegiao::TFormBuscaRegiao(QWidget* pai, std::optional<TRegiao>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaRegiao"));
    // Cleared at opening, so the caller's variable holds no region from an earlier search.
    m_resultado.reset();
}

void TFormBuscaRegiao::Escolhe(int codigo) { m_resultado = TNegRegiao::GetRegiao(codigo); }
