#include "busca/FrmBuscaSubGrupo.h"

#include "classificacao/NEGSubGrupo.h"

QPointer<TFormBuscaSubGrupo> FormBuscaSubGrupo;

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
    c.base = QStringLiteral("SELECT cdSubGrupo AS Código, nmSubGrupo AS SubGrupo FROM SubGrupo ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("ORDER BY nmSubGrupo")},
               {QStringLiteral("Código"), F::CodigoPrefixo,
                QStringLiteral("WHERE CAST(cdSubGrupo AS VARCHAR(10)) LIKE :Parametro ORDER BY cdSubGrupo")},
               {QStringLiteral("Grupo"), F::Nome, QStringLiteral("WHERE zv_fold(nmSubGrupo) LIKE zv_fold(:Parametro) ORDER BY nmSubGrupo")}};
    c.titulos = {QStringLiteral("Código"), QStringLiteral("SubGrupo")};
    return c;
}

} // namespace

TFormBuscaSubGrupo::TFormBuscaSubGrupo(QWidget* pai, std::optional<TSubgrupo>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaSubGrupo"));
    m_resultado.reset();
}

void TFormBuscaSubGrupo::Escolhe(int codigo) { m_resultado = TNEGSubGrupo::buscarSubGrupo(codigo); }
