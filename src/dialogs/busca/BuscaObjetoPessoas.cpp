#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmBuscaPessoa.h"
#include "dialogs/busca/FrmBuscaRecibosParcelas.h"
#include "dialogs/busca/DescricoesSelecao.h"
#include "dialogs/busca/FormSelecionaRegistros.h"

#include <memory>

QPointer<TFormBuscaPessoa> FormBuscaPessoa;
QPointer<TformBuscaRecibosParcelas> formBuscaRecibosParcelas;

namespace {

// Shows a multi-select the facade just created modally; it frees itself when it closes. A failure
// while it is shown frees it and reaches the caller.
template <class Dialogo>
void mostraModal(Dialogo* dialogo)
{
    try {
        dialogo->exec();
    } catch (...) {
        delete dialogo;
        throw;
    }
}

// Creates a dialog; a failure while it fills its list reaches the caller.
template <class Dialogo, class... Args>
Dialogo* cria(Args&&... args)
{
    return new Dialogo(TFormBusca::janelaDona(), std::forward<Args>(args)...);
}

} // namespace

std::optional<TPessoa> TBuscaObjeto::BuscaPessoa(const TTiposPessoas& tiposPessoas, const QString& telefone,
                                                 bool desabilitarAtivos, const QString& filtroInicial, int cdOperador)
{
    std::optional<TPessoa> pessoa;
    FormBuscaPessoa = cria<TFormBuscaPessoa>(tiposPessoas, telefone, pessoa, desabilitarAtivos, filtroInicial, cdOperador);
    FormBuscaPessoa->executa(); // a failing first search frees the dialog and reaches the caller
    return pessoa;
}

void TBuscaObjeto::BuscaRecibosParcelas(QObject* /*AOwner*/, const QString& dsLancamento, const QString& vlParcela,
                                        const QString& cdPessoa, const QString& dsDocumento, const QString& dsStatus,
                                        const QString& dtVencimento)
{
    auto janela = std::make_unique<TformBuscaRecibosParcelas>(nullptr, dtVencimento, dsStatus, dsDocumento, cdPessoa,
                                                              vlParcela, dsLancamento);
    janela->mostra(); // a child window of the main window; it frees itself when closed
    formBuscaRecibosParcelas = janela.release();
}

std::optional<QList<TCentroCusto>>
TBuscaObjeto::GetCentroCustoSelecionados(const QString& tipoStatus, const std::optional<QList<TCentroCusto>>& checkedDefault)
{
    std::optional<QList<TCentroCusto>> lista;
    FormSelecionaCentroCustos = cria<TFormSelecionaRegistros>(DescricoesSelecao::centroCustos(tipoStatus, lista, checkedDefault));
    mostraModal(FormSelecionaCentroCustos.data());
    return lista;
}

std::optional<QList<TPessoa>> TBuscaObjeto::GetFilialSelecionadas(const QString& /*tipoStatus*/,
                                                                  const std::optional<QList<TPessoa>>& checkedDefault)
{
    std::optional<QList<TPessoa>> lista;
    FormSelecionaFiliais = cria<TFormSelecionaRegistros>(DescricoesSelecao::filiais(lista, checkedDefault));
    mostraModal(FormSelecionaFiliais.data());
    return lista;
}

std::optional<QList<TDOMTipoCliente>>
TBuscaObjeto::GetTipoClienteSelecionados(const std::optional<QList<TDOMTipoCliente>>& checkedDefault)
{
    std::optional<QList<TDOMTipoCliente>> lista;
    FormSelecionaTipoCliente = cria<TFormSelecionaRegistros>(DescricoesSelecao::tiposCliente(lista, checkedDefault));
    mostraModal(FormSelecionaTipoCliente.data());
    return lista;
}
