/*
 * Defines the group search over table Grupo and loads the picked group into the caller's optional,
 * which is held by reference and must outlive the dialog.
 */
#include "dialogs/busca/FrmBuscaGrupo.h"

#include "domain/classificacao/NEGGrupo.h"

QPointer<TFormBuscaGrupo> FormBuscaGrupo;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    // Opens in the third mode, the one that filters by name.
    o.modoInicial = 2;
    o.situacao = true;
    o.conta = false;
    return o;
}

ConsultaRegistro consulta()
{
    return ConsultaRegistro::tresModos(QStringLiteral("Grupo"), QStringLiteral("cdGrupo"), QStringLiteral("nmGrupo"),
                                       QStringLiteral("Grupo"), QStringLiteral("Grupo"));
}

} // namespace

TFormBuscaGrupo::TFormBuscaGrupo(QWidget* pai, std::optional<TGrupo>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaGrupo"));
    // Clears any earlier group, so only a pick leaves a value.
    m_resultado.reset();
}

void TFormBuscaGrupo::Escolhe(int codigo) { m_resultado = TNEGGrupo::getGrupo(codigo); }
