/*
 * Works out the header's shares, sums and kind-dependent choices purely from the values passed in,
 * so the only state kept here is three function slots held in local statics. registraTelas fills
 * them through the define functions, and the screen reads them back by reference. A slot may be
 * empty, and calling an empty std::function throws, so callers test it first.
 */
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/entrada/CamposEntrada.h"
#include "platform/core/Currency.h"

#include <QStringList>

namespace zv::recebimento {

namespace {

double numeroCelula(const QString& texto) { return numeroDe(texto); }

RatiarConhecimentoFrete& rateio()
{
    static RatiarConhecimentoFrete f;
    return f;
}

InfoTributaria& info()
{
    static InfoTributaria f;
    return f;
}

GravaAlteracaoNota& alteracao()
{
    static GravaAlteracaoNota f;
    return f;
}

} // namespace

// Expenses of 10,00 over products of 200,00 give an item with a gross unit price of 50,00 a share
// of 2,50 per unit, whatever its quantity.
void RateiaDespesasAcessorias(QList<TItensEntrada>& itens, zv::Currency despesas, zv::Currency totalProdutos)
{
    if (!(totalProdutos > zv::Currency()))
        return;
    // Each unit's share keeps the money's four decimals: rounded to the cent per unit, cheap units
    // in a large quantity would carry far more (or less) than the invoice's expenses.
    for (TItensEntrada& it : itens)
        it.setvlDespesasAcc(despesas * it.vlUnitarioBruto() / totalProdutos);
}

QString SomaIpiItens(const QList<LinhaIpi>& linhas)
{
    // Texts are added at four decimals and only the sum is rounded to cents: 0,004 twice gives
    // 0,008 and shows 0,01, where rounding each row first would give 0,00.
    zv::Currency soma;
    for (const LinhaIpi& l : linhas)
        if (!l.ipi.trimmed().isEmpty() && l.descricao != QLatin1String("ITEM EXCLUIDO"))
            soma += zv::Currency::paraQuatroCasas(numeroCelula(l.ipi));
    return zv::formataNumero(soma.arredondaFormatado(2).paraDouble(), 2);
}

int VerificaAlteracao(const QStringList& flags)
{
    for (const QString& f : flags)
        if (!f.isEmpty())
            return 1;
    return 0;
}

TTiposPessoas TiposPessoaDoTipo(int tipo)
{
    switch (tipo) {
    case 2: return {tpCliente};
    case 3: return {tpFabricante};
    case 4: return {tpFilial};
    default: return {tpFornecedor};
    }
}

bool NaoAlteraCadastroNoTipo(int tipo) { return !(tipo == 0 || tipo == 1 || tipo == 4); }

QString CodigosSelecionados(const QStringList& codigos) { return codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QLatin1Char(',')); }

QString EventoLiberacaoCadastro(const QString& dataPrograma)
{
    return QStringLiteral("Liberação de permissão para não alterar o cadastro na entrada. (") + dataPrograma + QStringLiteral(") ");
}

void defineRatiarConhecimentoFrete(RatiarConhecimentoFrete f) { rateio() = std::move(f); }
const RatiarConhecimentoFrete& ratiarConhecimentoFrete() { return rateio(); }
void defineInfoTributaria(InfoTributaria f) { info() = std::move(f); }
void defineGravaAlteracaoNota(GravaAlteracaoNota f) { alteracao() = std::move(f); }
const InfoTributaria& infoTributaria() { return info(); }
const GravaAlteracaoNota& gravaAlteracaoNota() { return alteracao(); }

} // namespace zv::recebimento
