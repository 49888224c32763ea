#include "busca/FrmBuscaMedico.h"

#include "pessoas/NEGMedico.h"

QPointer<TformBuscaMedico> formBuscaMedico;

namespace {

TFormBusca::Opcoes opcoes()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisa de Médicos");
    o.modoInicial = 2;
    o.situacao = false;
    o.conta = false;
    o.redimensiona = true;
    return o;
}

ConsultaRegistro consulta()
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT cdPessoa AS Código, nmPessoa AS Nome FROM Pessoa WHERE dsAtivo = 'S' AND Ser = 'M' ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("ORDER BY nmPessoa")},
               {QStringLiteral("Código"), F::CodigoPrefixo,
                QStringLiteral("AND CAST(cdPessoa AS VARCHAR(10)) LIKE :Parametro ORDER BY cdPessoa")},
               {QStringLiteral("Nome"), F::Nome, QStringLiteral("AND zv_fold(nmPessoa) LIKE zv_fold(:Parametro) ORDER BY nmPessoa")}};
    c.titulos = {QStringLiteral("Código"), QStringLiteral("Nome")};
    return c;
}

} // namespace

TformBuscaMedico::TformBuscaMedico(QWidget* pai, std::optional<TMedico>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("formBuscaMedico"));
    m_resultado.reset();
}

void TformBuscaMedico::Escolhe(int codigo) { m_resultado = TNEGMedico::GetMedico(codigo); }
