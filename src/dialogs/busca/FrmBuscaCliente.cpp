/*
 * Defines the customer search over Pessoa, optionally limited to customers with open installments,
 * and stores the picked customer in the caller's optional. The base class runs the search from the
 * options and statement given by the constructor. The optional is held by reference and must
 * outlive the dialog.
 */
#include "dialogs/busca/FrmBuscaCliente.h"

#include "domain/pessoas/NEGCliente.h"

QPointer<TFormBuscaCliente> FormBuscaCliente;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    o.modoInicial = 1;
    o.situacao = true;
    return o;
}

ConsultaRegistro consulta(bool somenteClientesComParcelasAbertas)
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT cdPessoa AS Código, nmPessoa AS Nome FROM Pessoa WHERE Ser = 'C' ");
    c.ativos = QStringLiteral("AND dsAtivo = 'S' ");
    c.inativos = QStringLiteral("AND dsAtivo = 'N' ");
    // The code must match whole: 12 does not list 120. The name goes through zv_fold on both
    // sides, so column and typed text are compared in the same form.
    c.modos = {{QStringLiteral("Código"), F::CodigoIgual, QStringLiteral("AND cdPessoa = :Parametro ")},
               {QStringLiteral("Nome"), F::Nome, QStringLiteral("AND zv_fold(nmPessoa) LIKE zv_fold(:Parametro) ")}};
    c.modoSoComTexto = true;
    // One installment without a payment date is enough. Being a membership test and not a join, it
    // lists a customer with three such installments once.
    if (somenteClientesComParcelasAbertas)
        c.extras = QStringLiteral("AND cdPessoa IN (SELECT DISTINCT cdPessoa FROM Parcela WHERE dtPagamento IS NULL) ");
    c.ordem = QStringLiteral("ORDER BY nmPessoa");
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Nome")};
    return c;
}

} // namespace

TFormBuscaCliente::TFormBuscaCliente(QWidget* pai, bool somenteClientesComParcelasAbertas, std::optional<TCliente>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta(somenteClientesComParcelasAbertas))
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("FormBuscaCliente"));
}

void TFormBuscaCliente::Escolhe(int codigo) { m_resultado = TNEGCliente::getCliente(codigo, false); }
