/*
 * Defines the synthetic goods-entry report by product: the choices offered, the titles and
 * messages that go with them, the query, and the creation of the report window through registered
 * factories. Two indexes run through everything, opcao for what the entries are filtered by and
 * tipo for the kind of entry. Lists, titles, labels and SQL conditions all read them by position,
 * so a new or moved choice has to be changed in each place. The query is only prepared here;
 * running it is left to the caller.
 */
#include "receipt/relatorios/SinteticoEntradas.h"

#include "domain/loja/SqlLoja.h"
#include "frame/forms/MdRel.h"

namespace zv::recebimento {

namespace {

// The kind filters: fixed texts, one per item of "Tipo de Entrada".
const char* const FiltrosTipo[] = {
    "and L.dsStatus IN ('C','G','P','O','1','2','D','W','Q')",
    "and I.dsStatus = 'C'",
    "and I.dsStatus = 'D'",
    "and I.dsStatus = 'G'",
    "and I.dsStatus = 'P'",
    "and I.dsStatus = 'O'",
    "and I.dsStatus = '1'",
    "and I.dsStatus IN ('T','7','+')",
    "and I.dsStatus IN ('C','D') and L.dsCancelado IS NULL",
    "and I.dsStatus = 'Q'",
    "and I.dsStatus = 'C' and L.NotaDePedido = 1",
    "and I.dsStatus IN ('2')",
};

} // namespace

// The position is the opcao used by the functions below: 2 is the choice without a filter, and 0,
// 5 and 6 all select by L.cdPessoa.
QStringList opcoesFiltroEntradas()
{
    return {QStringLiteral("Fornecedor"), QStringLiteral("Por Grupo"), QStringLiteral("Nenhum"),
            QStringLiteral("Por Fabricante"), QStringLiteral("Por SubGrupo"), QStringLiteral("Filial"),
            QStringLiteral("Por Cliente")};
}

// The position is the tipo and also the index into FiltrosTipo, so both lists need the same twelve
// entries in the same order.
QStringList tiposEntrada()
{
    return {QStringLiteral("Todas"), QStringLiteral("Nota Fiscal de Compra"), QStringLiteral("Pedido"),
            QStringLiteral("Devl. Clientes"), QStringLiteral("Outras Entradas"), QStringLiteral("Transferência"),
            QStringLiteral("Simples Remessa"), QStringLiteral("Indisponível"), QStringLiteral("NF de Compra / Pedido"),
            QStringLiteral("Garantia"), QStringLiteral("NF Vinda de Pedido"), QStringLiteral("Bonificação / Brinde")};
}

// The wording depends on opcao for purchases alone, types 1, 2, 8 and 10; the others have one
// title each. Type 2 by group gives "Compras com Pedido", by supplier "Compra com Pedido". An
// unknown type gets the title for all entries, matching the query, which falls back to filter 0.
QString tituloSinteticoEntradas(int opcao, int tipo)
{
    // F: supplier, branch and customer; G: group and subgroup; N: none; M: manufacturer.
    const char classe = (opcao == 1 || opcao == 4) ? 'G' : opcao == 2 ? 'N' : opcao == 3 ? 'M' : 'F';
    switch (tipo) {
    case 1:
    case 10:
        return classe == 'F' ? QStringLiteral("Compra Notas Fiscais")
             : classe == 'M' ? QStringLiteral("Notas Fiscais de Compra ")
                             : QStringLiteral("Compras com Notas Fiscais");
    case 2:
        return classe == 'F' || classe == 'M' ? QStringLiteral("Compra com Pedido") : QStringLiteral("Compras com Pedido");
    case 3: return QStringLiteral("Devolução de Cliente");
    case 4: return QStringLiteral("Outras Entradas");
    case 5: return QStringLiteral("Entrada Transferência");
    case 6: return QStringLiteral("Simples Remessa");
    case 7: return QStringLiteral("Entrada Ajuste de Estoque");
    case 8:
        return classe == 'F' ? QStringLiteral("Compra Nota Fiscal / Pedido")
             : classe == 'G' ? QStringLiteral("Compras Nota Fiscal / Pedido")
             : classe == 'N' ? QStringLiteral("Compras Notas Fiscais / Pedido")
                             : QStringLiteral("Compras com Notas Fiscais / Pedido");
    case 9: return QStringLiteral("Entrada garantia");
    case 11: return QStringLiteral("Bonificações / Brindes");
    default: return QStringLiteral("Todas as Entradas");
    }
}

QString linhaPessoaSinteticoEntradas(int opcao, const QString& nome)
{
    static const char* const rotulos[] = {"Fornecedor: ", "Grupo: ", nullptr, "Fabricante: ", "SubGrupo: ", "Filial: ",
                                          "Cliente: "};
    // The range is tested before the array is read. Choice 2 has a null label, so it yields a
    // single space like an index out of range.
    if (opcao < 0 || opcao > 6 || !rotulos[opcao])
        return QStringLiteral(" ");
    return QString::fromLatin1(rotulos[opcao]) + nome;
}

// Choice 2 gets an empty text because it needs no name; the others name what is still to be
// selected.
QString avisoSemNome(int opcao)
{
    switch (opcao) {
    case 0: return QStringLiteral("Favor selecionar um fornecedor!");
    case 1: return QStringLiteral("Favor selecionar um grupo!");
    case 3: return QStringLiteral("Favor selecionar um fabricante!");
    case 4: return QStringLiteral("Favor selecionar um SubGrupo!");
    case 5: return QStringLiteral("Favor selecionar uma filial!");
    case 6: return QStringLiteral("Favor selecionar um cliente!");
    default: return {};
    }
}

ConsultaPreparada consultaSinteticoEntradas(const FiltroSinteticoEntradas& f)
{
    // Each product's figures rounded where they are grouped, as they print (both engines alike).
    const QString valor = SqlLoja::arredonda(QStringLiteral("SUM(I.nrQtd * I.vlUnitario_Desc)"), 2);
    // Rounding applies to the sum, not to each item: two items of 1.004 add up to 2.008 and print
    // 2.01, where rounding them first would give 2.00. The same expression feeds both Compra and
    // Valor.
    ConsultaPreparada c(QStringLiteral(
        "SELECT COUNT(L.dsLancamento) AS nrSaidas, P.nmProduto, P.cdProduto, P.cdFabricante, P.dsReferencia, P.dsMercosul,\n"
        "  I.dsPis_CST, I.dsCofins_CST, P.nrQtdReal, P.dsUnidade, ") + valor + QStringLiteral(" AS Compra,\n"
        "  ") + SqlLoja::arredonda(QStringLiteral("SUM(I.nrQtd)"), 3) + QStringLiteral(" AS Quantidade, P.dsPrateleira, ") + valor
        + QStringLiteral(" AS Valor, P.vlPreco, P.nrIpi,\n"
        "  COALESCE(P.nrCustoAquisicao, 0) AS nrCustoAquisicao, P.vlCompra AS vlComp,"));
    // With the option on, vlAtacado comes reduced by the given percentage, 200 with 10 giving 180,
    // under the same alias, so the reader of the rows needs no second case.
    c << (f.precoVenda ? QStringLiteral("  (P.vlAtacado - (P.vlAtacado * :PORC / 100)) AS vlAtacado")
                       : QStringLiteral("  P.vlAtacado"));
    c << QStringLiteral(
        "FROM Produto P, IteLcto I, Lancto L\n"
        "WHERE L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa\n"
        "  AND P.cdProduto = I.cdProduto");
    // One parameter name serves every choice; the column it is compared with changes, so f.codigo
    // must be a code of the kind opcao names.
    switch (f.opcao) {
    case 0:
    case 5:
    case 6: c << QStringLiteral("  AND L.cdPessoa = :CDPESSOA"); break;
    case 1: c << QStringLiteral("  AND P.cdGrupo = :CDPESSOA"); break;
    case 3: c << QStringLiteral("  AND P.cdPessoa_1 = :CDPESSOA"); break;
    case 4: c << QStringLiteral("  AND P.cdSubGrupo = :CDPESSOA"); break;
    default: break;
    }
    c << QStringLiteral("  AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL");
    // Both bounds inclusive, whatever time of day a stored date carries.
    c << (f.porEntrada ? QStringLiteral("  AND L.Dt_Efefiva_E_S >= :DTE1 AND L.Dt_Efefiva_E_S < :DTE2")
                       : QStringLiteral("  AND L.dtEmissao >= :DTE1 AND L.dtEmissao < :DTE2"));
    // An index outside the table becomes 0, which keeps the array access in range and selects the
    // widest filter.
    const int tipo = (f.tipo >= 0 && f.tipo < int(std::size(FiltrosTipo))) ? f.tipo : 0;
    c << QStringLiteral("  ") + QString::fromLatin1(FiltrosTipo[tipo]);
    // Blank or all spaces means no launch filter. Condition and value are added together, so the
    // parameter is bound just when the text contains it.
    if (!f.lancamento.trimmed().isEmpty()) {
        c << QStringLiteral("  AND L.dsLancamento = :DSLANCAMENTO");
        c.param(QStringLiteral("DSLANCAMENTO"), f.lancamento.trimmed());
    }
    // The two CST columns belong to the items, so a product entered under two different values
    // comes out as two rows, each with its own sums. Columns selected from P must be listed here
    // as well.
    c << QStringLiteral(
        "GROUP BY P.nmProduto, P.cdProduto, P.cdFabricante, P.dsReferencia, P.dsMercosul, I.dsPis_CST, I.dsCofins_CST,\n"
        "  P.nrQtdReal, P.dsUnidade, P.dsPrateleira, P.vlPreco, P.nrIpi, P.nrCustoAquisicao, P.vlCompra, P.vlAtacado\n"
        "ORDER BY zv_ordem(P.nmProduto), P.cdProduto, I.dsPis_CST NULLS FIRST, I.dsCofins_CST NULLS FIRST");
    // Choice 2 added no condition above, so its text has no :CDPESSOA to bind. The same pairing
    // holds for :PORC and precoVenda.
    if (f.opcao != 2)
        c.param(QStringLiteral("CDPESSOA"), f.codigo);
    if (f.precoVenda)
        c.param(QStringLiteral("PORC"), f.desconto);
    c.param(QStringLiteral("DTE1"), f.inicio).param(QStringLiteral("DTE2"), f.fim.addDays(1));
    return c;
}

// The list is created on the first call, so code that registers a factory during program start
// finds it ready whatever the initialization order. Every caller gets the same object.
Ganchos<FabricaRelSaiSint>& fabricasRelSaiSint()
{
    static Ganchos<FabricaRelSaiSint> g;
    return g;
}

// Tries the factories in the order funcoes() gives them and keeps the first window produced; a
// factory declines by returning null. The result is null when none is registered or all decline,
// so the caller must test it. Ownership passes to the caller.
std::unique_ptr<TFrmMdRel> criaRelSaiSint(QWidget* dono)
{
    for (const auto& f : fabricasRelSaiSint().funcoes())
        if (auto r = f(dono))
            return r;
    return nullptr;
}

} // namespace zv::recebimento
