/*
 * Lists active doctors and hands the picked one back to the caller: the options and the query
 * description go to TFormBuscaRegistro, which Escolhe serves by loading the doctor by code.
 */
#include "dialogs/busca/FrmBuscaMedico.h"

#include "domain/pessoas/NEGMedico.h"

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
    return ConsultaRegistro::tresModos(QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"),
                                       QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("dsAtivo = 'S' AND Ser = 'M'"));
}

} // namespace

TformBuscaMedico::TformBuscaMedico(QWidget* pai, std::optional<TMedico>& resultado)
    : TFormBuscaRegistro(pai, opcoes(), consulta())
    , m_resultado(resultado)
{
    setObjectName(QStringLiteral("formBuscaMedico"));
    // Emptied before any pick, so a value the caller held earlier cannot be taken for a choice.
    m_resultado.reset();
}

void TformBuscaMedico::Escolhe(int codigo) { m_resultado = TNEGMedico::GetMedico(codigo); }
