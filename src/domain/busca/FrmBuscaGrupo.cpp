#include "busca/FrmBuscaGrupo.h"

#include "classificacao/NEGGrupo.h"

QPointer<TFormBuscaGrupo> FormBuscaGrupo;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    o.modoInicial = 2;
    o.situacao = true;
    o.conta = false;
    return o;
}

ConsultaRegistro consulta()
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT cdGrupo AS Código, nmGrupo AS Grupo FROM Grupo ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("ORDER BY nmGrupo")},
               {QStringLiteral("Código"), F::CodigoPrefixo,
                QStringLiteral("WHERE CAST(cdGrupo AS VARCHAR(10)) LIKE :Parametro ORDER BY cdGrupo")},
               {QStringLiteral("Grupo"), F::Nome, QStringLiteral("WHERE zv_fold(nmGrupo) LIKE zv_fold(:Parametro) ORDER BY nmGrupo")}};
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Grupo")};
    return c;
}

} // namespace

TFormBuscaGrupo::TFormBuscaGrupo(QWidget* pai, std::optional<TGrupo>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaGrupo"));
    m_resultado.reset();
}

void TFormBuscaGrupo::Escolhe(int codigo) { m_resultado = TNEGGrupo::getGrupo(codigo); }
