/*
 * Defines the search for active agreements, kept as Pessoa rows with Ser = 'V', and loads the pick
 * into the caller's optional, which must outlive the dialog.
 */
#include "dialogs/busca/FrmBuscaConvenio.h"

#include "domain/pessoas/NEGConvenio.h"

QPointer<TFormBuscaConvenio> FormBuscaConvenio;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisa de Convenios");
    // The modes count from 0, so 2 is the third, "Nome".
    o.modoInicial = 2;
    o.situacao = false;
    o.conta = false;
    o.redimensiona = true;
    return o;
}

ConsultaRegistro consulta()
{
    // With no status box to filter by, the restriction to active rows is part of the fixed
    // condition.
    return ConsultaRegistro::tresModos(QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"),
                                       QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("dsAtivo = 'S' AND Ser = 'V'"));
}

} // namespace

TFormBuscaConvenio::TFormBuscaConvenio(QWidget* pai, std::optional<TConvenio>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaConvenio"));
    m_resultado.reset();
}

void TFormBuscaConvenio::Escolhe(int codigo) { m_resultado = TNEGConvenio::GetConvenio(codigo); }
