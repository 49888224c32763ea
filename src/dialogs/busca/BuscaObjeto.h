#pragma once
#include "domain/classificacao/Grupo.h"
#include "domain/classificacao/Ingrediente.h"
#include "domain/classificacao/Subgrupo.h"
#include "domain/fidelidade/Premio.h"
#include "domain/pessoas/CentroCusto.h"
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/Convenio.h"
#include "domain/pessoas/Fornecedor.h"
#include "domain/pessoas/Medico.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/Regiao.h"
#include "domain/pessoas/TipoCliente.h"
#include "domain/pessoas/TipoPessoa.h"
#include "domain/produtos/Produto.h"

#include <QList>
#include <QString>
#include <optional>

class QObject;

// The one entry point through which a screen lets the user pick a domain object. Each operation
// opens its dialog (owned by the application window, freed when it closes), waits until it closes
// and answers what was chosen: the entity loaded by its code, or none. Errors while the dialog is
// created or first fills its list reach the caller; later ones go to the application-wide handler
// and the dialog stays open.
class TBuscaObjeto {
public:
    TBuscaObjeto() = delete;

    // Customers ("Pesquisar"); with the first flag only those with an unpaid installment. The
    // second flag is accepted and has no effect.
    static std::optional<TCliente> BuscaCliente(bool somenteClientesComParcelasAbertas = false,
                                                bool desabilitarFiltroAtivos = false);
    // People of the given kinds ("Pesquisar").
    static std::optional<TPessoa> BuscaPessoa(const TTiposPessoas& tiposPessoas, const QString& telefone = {},
                                              bool desabilitarAtivos = false, const QString& filtroInicial = {},
                                              int cdOperador = -1);
    // Products ("Pesquisar Produto").
    static std::optional<TDOMProduto> BuscaProduto(const QString& cdOperador, const QString& tipoComposicao = {},
                                                   bool somenteProdutos = false);
    // Cost centres of kind "D" or "C" (any other text: both).
    static std::optional<TCentroCusto> BuscaCentroCusto(const QString& tipoStatus);
    static std::optional<TGrupo> BuscaGrupo();
    static std::optional<TIngrediente> BuscaIngrediente();
    static std::optional<TSubgrupo> BuscaSubGrupo();
    static std::optional<TDOMTipoCliente> BuscaTipoCliente();
    static std::optional<TRegiao> BuscaRegiao();
    static std::optional<TMedico> BuscaMedico();
    static std::optional<TConvenio> BuscaConvenio();
    static std::optional<TFornecedor> BuscaFornecedor();
    // The prize a customer takes for his loyalty points; none without a dialog when his points
    // reach no current prize.
    static std::optional<TPremio> BuscaPremios(const TCliente& Cliente);

    // The receipts that paid an installment and what else they paid: a window of its own, shown
    // without waiting (the call returns at once). `AOwner` is not used.
    static void BuscaRecibosParcelas(QObject* AOwner, const QString& dsLancamento, const QString& vlParcela,
                                     const QString& cdPessoa, const QString& dsDocumento, const QString& dsStatus,
                                     const QString& dtVencimento);

    // A supervisor's release of one right (tag and action letter) for a user who lacks it. True
    // when released; the same value is left in `TemPermissao`.
    static bool LiberaAutorizacao(const QString& vTag, const QString& vColuna, bool& TemPermissao, int cdfuncionario,
                                  const QString& nomeUsuarioLogado);

    // Multi-selects: a new list of the checked records; none when nothing is checked. Leaving
    // without confirming answers none for cost centres and the caller's `checkedDefault` for
    // branches and customer types.
    static std::optional<QList<TCentroCusto>>
    GetCentroCustoSelecionados(const QString& tipoStatus, const std::optional<QList<TCentroCusto>>& checkedDefault);
    static std::optional<QList<TPessoa>> GetFilialSelecionadas(const QString& tipoStatus,
                                                               const std::optional<QList<TPessoa>>& checkedDefault);
    static std::optional<QList<TDOMTipoCliente>>
    GetTipoClienteSelecionados(const std::optional<QList<TDOMTipoCliente>>& checkedDefault);

    // Start-up calls it once the main window exists; it does nothing.
    static void AbreLauncher() {}
};
