/*
 * Supplies the generic record search with the options and query for subgroups, and loads the
 * chosen one by its code into the optional the caller passed by reference.
 */
#include "dialogs/busca/FrmBuscaSubGrupo.h"

#include "domain/classificacao/NEGSubGrupo.h"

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
    return ConsultaRegistro::tresModos(QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo"), QStringLiteral("nmSubGrupo"),
                                       QStringLiteral("SubGrupo"), QStringLiteral("Grupo"));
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
