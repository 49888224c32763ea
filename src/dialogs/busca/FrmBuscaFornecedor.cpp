/*
 * Defines the supplier search over the Pessoa rows with Ser = 'F' and loads the picked supplier
 * into the caller's optional. The base class runs the search and calls Escolhe with the chosen
 * code; the optional is held by reference and must outlive the dialog.
 */
#include "dialogs/busca/FrmBuscaFornecedor.h"

#include "domain/pessoas/NEGFornecedor.h"

QPointer<TFormBuscaFornecedor> FormBuscaFornecedor;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    o.modoInicial = 1;
    o.situacao = true;
    o.cliqueVoltaAoFiltro = false;
    return o;
}

ConsultaRegistro consulta()
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT P.cdPessoa AS Código, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'F' ");
    // These two clauses are alternatives for the status box; with "all" neither should restrict
    // the list.
    c.ativos = QStringLiteral("AND P.dsAtivo = 'S' ");
    c.inativos = QStringLiteral("AND P.dsAtivo = 'N' ");
    c.modos = {{QStringLiteral("Código"), F::CodigoIgual, QStringLiteral("AND P.cdPessoa = :Parametro ")},
               {QStringLiteral("Nome"), F::Nome, QStringLiteral("AND zv_fold(P.nmPessoa) LIKE zv_fold(:Parametro) ")}};
    c.modoSoComTexto = true;
    c.ordem = QStringLiteral("ORDER BY P.nmPessoa");
    // Titles go by position, so they must keep the order of the SELECT columns.
    c.titulos = {QStringLiteral("Código"), QStringLiteral("nmPessoa")};
    return c;
}

} // namespace

TFormBuscaFornecedor::TFormBuscaFornecedor(QWidget* pai, std::optional<TFornecedor>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaFornecedor"));
    m_resultado.reset();
}

void TFormBuscaFornecedor::Escolhe(int codigo) { m_resultado = TNEGFornecedor::getFornecedorPorCodigo(codigo); }
