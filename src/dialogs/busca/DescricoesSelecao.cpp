/*
 * Describes the multi-selection dialogs as data: captions, a function that lists the records, the
 * codes checked at opening and the two functions that write the caller's result. The starting
 * codes are taken from `checkedDefault` at once, whereas listing, confirming and leaving happen
 * later through the stored callbacks. Those callbacks keep a reference to the caller's
 * `resultado`, which has to outlive the description, and copies of whatever else they need.
 */
#include "dialogs/busca/DescricoesSelecao.h"

#include "domain/pessoas/NEGPEssoa.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "domain/pessoas/NegCentroCusto.h"

namespace DescricoesSelecao {

namespace {

// The codes of the caller's checked records.
template <class T, class Codigo>
QList<int> codigos(const std::optional<QList<T>>& lista, Codigo codigo)
{
    // An absent list and an empty one give the same answer: no codes.
    QList<int> r;
    if (lista)
        for (const T& t : *lista)
            r << codigo(t);
    return r;
}

// "Confirmar" loads each checked code through `carrega`; nothing checked writes none.
template <class T, class Carrega>
std::function<void(const QList<int>&)> confirmaCarregando(std::optional<QList<T>>& resultado, Carrega carrega)
{
    return [&resultado, carrega](const QList<int>& codigos) {
        // The caller thus gets an absent result, not an empty list, when nothing is checked, and
        // needs only one test for "no selection".
        if (codigos.isEmpty()) {
            resultado.reset();
            return;
        }
        // The records gather in a local list first, so a load that throws halfway leaves the
        // earlier result whole. They keep the order of the codes received.
        QList<T> lista;
        for (int codigo : codigos)
            lista.append(carrega(codigo));
        resultado = lista;
    };
}

} // namespace

DescricaoSelecao filiais(std::optional<QList<TPessoa>>& resultado, const std::optional<QList<TPessoa>>& checkedDefault)
{
    DescricaoSelecao d;
    d.nome = QStringLiteral("FormSelecionaFiliais");
    d.titulo = QStringLiteral("Selecione as Filiais");
    d.primeiroItem = QStringLiteral(" Marca/Desm. Todas as filiais");
    d.textoSair = QStringLiteral("Cancelar");
    // The argument is ignored: `somenteAtivos` stays empty in this description, so the dialog has
    // no box to restrict the list.
    d.registros = [](bool) {
        QList<RegistroSelecao> r;
        for (const TPessoa& p : TNEGPEssoa::getPessoas({tpFilial}))
            r.append({p.nome(), p.codigo()});
        return r;
    };
    d.marcados = codigos(checkedDefault, [](const TPessoa& p) { return p.codigo(); });
    d.confirma = confirmaCarregando(resultado, [](int codigo) { return TNEGPEssoa::getPessoa(codigo); });
    // `checkedDefault` is copied into the callback, so leaving restores the records as they were
    // at opening, without loading them again, even if the caller passed the same variable for both
    // parameters.
    d.sai = [&resultado, checkedDefault] { resultado = checkedDefault; };
    return d;
}

DescricaoSelecao centroCustos(const QString& tipoStatus, std::optional<QList<TCentroCusto>>& resultado,
                              const std::optional<QList<TCentroCusto>>& checkedDefault)
{
    DescricaoSelecao d;
    d.nome = QStringLiteral("FormSelecionaCentroCustos");
    d.titulo = QStringLiteral("Selecione os Centros de Custos");
    d.primeiroItem = QStringLiteral(" Marca/Desm. Todos os Centros de Custo");
    d.textoSair = QStringLiteral("Sair");
    d.somenteAtivos = QStringLiteral("Listar Somente os Ativos");
    // `tipoStatus` is copied because the listing runs after this function has returned. The state
    // of the check box arrives as the argument, so each call reads the list anew for that state.
    d.registros = [tipoStatus](bool somenteAtivos) {
        QList<RegistroSelecao> r;
        for (const TCentroCusto& c : TNegCentroCusto::GetCentrosCustos(tipoStatus, somenteAtivos ? QStringLiteral("1") : QString()))
            r.append({c.dsCentroCusto(), c.cdCentroCusto()});
        return r;
    };
    d.marcados = codigos(checkedDefault, [](const TCentroCusto& c) { return c.cdCentroCusto(); });
    d.confirma = confirmaCarregando(resultado, [](int codigo) { return TNegCentroCusto::GetCentroCusto(codigo); });
    // Unlike the other two selections, leaving drops the result even when records were checked at
    // opening, so `checkedDefault` serves only for the starting checks.
    d.sai = [&resultado] { resultado.reset(); };
    return d;
}

DescricaoSelecao tiposCliente(std::optional<QList<TDOMTipoCliente>>& resultado,
                              const std::optional<QList<TDOMTipoCliente>>& checkedDefault)
{
    DescricaoSelecao d;
    d.nome = QStringLiteral("FormSelecionaTipoCliente");
    d.titulo = QStringLiteral("Selecione os Tipos de Cliente");
    d.primeiroItem = QStringLiteral(" Marca/Desm. Todas Os Tipos Cliente");
    d.textoSair = QStringLiteral("Cancelar");
    // There is no status to filter by in this dialog, hence the unused argument.
    d.registros = [](bool) {
        QList<RegistroSelecao> r;
        for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente())
            r.append({t.tipo(), t.codigo()});
        return r;
    };
    d.marcados = codigos(checkedDefault, [](const TDOMTipoCliente& t) { return t.codigo(); });
    // A type deleted meanwhile keeps the code checked: the link's save refuses it by that code.
    d.confirma = confirmaCarregando(resultado, [](int codigo) {
        TDOMTipoCliente t = TNEGTipoCliente::getTipoCliente(codigo);
        t.setcodigo(codigo);
        return t;
    });
    // Gives back the original records, not ones rebuilt from the codes, so they come through
    // unchanged.
    d.sai = [&resultado, checkedDefault] { resultado = checkedDefault; };
    return d;
}

} // namespace DescricoesSelecao
