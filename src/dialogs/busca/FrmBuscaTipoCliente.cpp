/*
 * Searches customer types with a query written out here, and loads the chosen code as a full
 * customer type into the caller's variable.
 */
#include "dialogs/busca/FrmBuscaTipoCliente.h"

#include "domain/pessoas/NEGTipoCliente.h"

QPointer<TFormBuscaTipoCliente> FormBuscaTipoCliente;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    o.modoInicial = 2;
    return o;
}

ConsultaRegistro consulta()
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT cdCodigo AS Código, nmTipo AS Nome FROM TpCliente WHERE 1 = 1 ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QString()},
               {QStringLiteral("Código"), F::CodigoIgual, QStringLiteral("AND cdCodigo = :Parametro ")},
               {QStringLiteral("Descrição"), F::Nome, QStringLiteral("AND zv_fold(nmTipo) LIKE zv_fold(:Parametro) ")}};
    c.ordem = QStringLiteral("ORDER BY nmTipo");
    // Titles follow the order of the selected columns: cdCodigo, then nmTipo.
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Nome")};
    return c;
}

} // namespace

TFormBuscaTipoCliente::TFormBuscaTipoCliente(QWidget* pai, std::optional<TDOMTipoCliente>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaTipoCliente"));
    m_resultado.reset();
}

void TFormBuscaTipoCliente::Escolhe(int codigo) { m_resultado = TNEGTipoCliente::getTipoCliente(codigo); }

void TFormBuscaTipoCliente::ModoAlterado() { Pesquisa(); }
