/*
 * Defines the cost-centre search over TpLancto and loads the picked record into the caller's
 * optional. The constructor hands the options and the statement to the base class, which runs the
 * search and returns the pick through Escolhe. The result is held by reference, so the caller's
 * optional must outlive the dialog.
 */
#include "dialogs/busca/FrmBuscaCentroCusto.h"

#include "domain/pessoas/NegCentroCusto.h"

QPointer<TFormBuscaCentroCusto> FormBuscaCentroCusto;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    // Index into the modes listed in consulta(): 1 is "Descrição".
    o.modoInicial = 1;
    o.situacao = true;
    return o;
}

ConsultaRegistro consulta(const QString& tipoStatus)
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    // The neutral condition lets every later clause begin with AND.
    c.base = QStringLiteral("SELECT T.cdTipo AS Código, T.dsCusto AS Descrição FROM TpLancto T WHERE 1 = 1 ");
    c.ativos = QStringLiteral("AND T.dsFlag = 'S' ");
    c.inativos = QStringLiteral("AND T.dsFlag = 'N' ");
    // The code is cast to text because LIKE compares text.
    c.modos = {{QStringLiteral("Código"), F::CodigoPrefixo, QStringLiteral("AND CAST(T.cdTipo AS VARCHAR(10)) LIKE :Parametro ")},
               {QStringLiteral("Descrição"), F::Nome, QStringLiteral("AND zv_fold(T.dsCusto) LIKE zv_fold(:Parametro) ")}};
    if (tipoStatus == QLatin1String("D"))
        c.extras = QStringLiteral("AND T.dsStatus = 'D' ");
    else if (tipoStatus == QLatin1String("C"))
        c.extras = QStringLiteral("AND T.dsStatus = 'C' ");
    c.ordem = QStringLiteral("ORDER BY T.dsCusto");
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Descrição")};
    return c;
}

} // namespace

TFormBuscaCentroCusto::TFormBuscaCentroCusto(QWidget* pai, const QString& tipoStatus, std::optional<TCentroCusto>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta(tipoStatus))
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaCentroCusto"));
    // Emptied at opening, so a close without a pick leaves no earlier cost centre behind.
    m_resultado.reset();
}

void TFormBuscaCentroCusto::Escolhe(int codigo) { m_resultado = TNegCentroCusto::GetCentroCusto(codigo); }
