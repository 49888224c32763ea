// Pre-sale data access: the load of one pre-sale with its items and the small questions about one.
#include "domain/prevenda/DAOPrevenda.h"
#include "domain/prevenda/OrdemItensPrevenda.h"

#include "domain/classificacao/NEGUnidade.h"
#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/core/Erro.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesTexto.h"

#include <QSqlRecord>

using zv::db::Consulta;
using zv::dominio::conexao;
using zv::dominio::realOuZero;

namespace {

const QString NaoEncontrada = QStringLiteral("Pré-venda ou orçamento não encontrado.");

// The load's statement; the order and the filters of the caller are appended.
const QString SelectPrevenda = QStringLiteral(
    "SELECT T.nrQtdReal, T.nrQtdContab, T.dsAtivo, T.vlPreco AS precoVarejo, T.vlAtacado AS precoAtacado, "
    "T.vlPrecoNovo, T.vlAtacadoNovo, T.nrMarkup_A, T.nrMarkup_V, T.nrCustoFinal_V, T.nrCustoFinal_A, T.vlCompra, "
    "T.nmProduto, T.dsReferencia, T.cdCodigoDic AS referenciaInterna, T.tipoComposicao, T.cdFabricante, T.dsUnidade, "
    "T.dsPrateleira, T.dsProdutoNota, T.cdIPI, "
    "O.cdPessoa, O.nrOrcamento, O.dsChave, O.nrOrcamentoDia, O.dtEmissao, O.vlValor, O.nrDesconto, O.dsImpresso, "
    "O.cdCliente, O.cdLista, O.dsEmUso AS EmUso, O.cdProfissional, O.dsFormatacao AS codigoFormaPagamento, O.cdTurno, "
    "O.Conferido, O.tipoForracao, O.dsReferencia AS nrPedido, "
    "I.cdProduto, I.nrQtd, COALESCE(I.AliqIPI, 0) AS AliqIPI, I.vlPreco, I.vlDesconto, I.nrLote, "
    "I.cdpessoa AS cdfabricanteLote, I.dsServico, I.nrFatorConversao, I.dsMetragem, I.dsCFOP, I.cdAmbiente, "
    "I.descontoItem, I.itemPromocao, I.ID_Entrega, "
    "CLI.nmPessoa AS nomeCliente, M.dsMemo AS observacao "
    "FROM Orcamento O "
    "LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
    "INNER JOIN Pessoa P ON P.cdPessoa = O.cdPessoa "
    "INNER JOIN Pessoa CLI ON O.cdCliente = CLI.cdPessoa "
    "INNER JOIN IteOrcamento I ON O.nrOrcamento = I.nrOrcamento "
    "INNER JOIN Produto T ON T.cdProduto = I.cdProduto "
    "WHERE COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') AND O.nrOrcamento = :NRORCAMENTO AND O.nrObjeto = 0 ");

// Null and the empty text count as empty; a text of spaces does not.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// A whole number of a text or number column; `padrao` when it is not one.
int inteiroOu(const QVariant& v, int padrao)
{
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" gives the default.
    bool ok = false;
    const int n = texto(v).trimmed().toInt(&ok);
    return ok ? n : padrao;
}

// The percentage a net price takes off its gross price, as currency; 0 for a gross price of 0
// (a line without a price has no discount).
zv::Currency percentualDesconto(double liquido, double bruto)
{
    if (bruto == 0)
        return {};
    // Net 9 on gross 10 gives 10; a net price above the gross gives a negative percentage, 12 on
    // 10 being -20. As currency, the results can be compared between lines without the noise of
    // double arithmetic.
    return zv::Currency::paraQuatroCasas(100 - liquido / bruto * 100);
}

// quantidade × preço as currency, then to cents.
zv::Currency valorDaLinha(double quantidade, double preco)
{
    // Each line is rounded before getPrevenda adds it up, so the totals agree with the line
    // values. Three lines worth 3.333 each add up to 9.99, not 10.00.
    return zv::Currency::arredondaCasas(zv::Currency::paraQuatroCasas(quantidade * preco), 2);
}

// Builds the text shown for a line's delivery place, as description, bar and stored code. A code
// that is missing, not a number or below 1 gives an empty text without a query, and so does a code
// with no matching place.
QString localEntrega(const QVariant& idEntrega)
{
    const int codigo = inteiroOu(idEntrega, 0);
    if (codigo < 1)
        return {};
    Consulta q(conexao(), QStringLiteral("SELECT descricao FROM LocalEntrega WHERE id = :codigo"));
    q.executa({{"codigo", codigo}});
    if (!q.proxima())
        return {};
    return texto(q.valor(0)) + QStringLiteral(" | ") + texto(idEntrega);
}

// Whether the product's unit allows fractions (no unit row: it does), as the product load says.
bool fracionado(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT U.fracionado FROM Unidade U INNER JOIN Produto P ON P.dsUnidade = U.dsUnidade "
                                         "WHERE P.cdProduto = :cdProduto"));
    q.executa({{"cdProduto", cdProduto}});
    if (!q.proxima())
        return true;
    // The stored bit is inverted: a set U.fracionado answers false here.
    return !zv::dominio::bit(q.valor(0));
}

// Turns one joined row into an item, taking product data, line prices, lot, tax rate and delivery
// place from it. Whether the line's discount counts as its own is left to getPrevenda, which needs
// to see the other lines first.
TItemPrevenda itemDaLinha(const QSqlRecord& r, bool usaLote)
{
    // Columns are read by the names and aliases of SelectPrevenda. QSqlRecord answers an unknown
    // name with an invalid value rather than an error, so a renamed alias would quietly read as
    // empty or zero; change both places together.
    const auto v = [&](const char* campo) { return r.value(QString::fromLatin1(campo)); };
    const int cdProduto = v("cdProduto").toInt();
    TItemPrevenda item(cdProduto);
    item.setcdProduto(cdProduto);
    // A description typed on the line replaces the product's name.
    item.setdescricao(vazio(v("dsServico")) ? texto(v("nmProduto")) : texto(v("dsServico")));
    item.setdescricaoNota(texto(v("dsProdutoNota")));
    item.setnrQtdReal(realOuZero(v("nrQtdReal")));
    item.setdsAtivo(texto(v("dsAtivo")) == QLatin1String("S"));
    item.setnrQtdContab(realOuZero(v("nrQtdContab")));
    item.settipoComposicao(static_cast<TTipoComposicaoProduto>(v("tipoComposicao").toInt()));
    item.setreferenciaFabrica(texto(v("dsReferencia")));
    item.setreferenciaInterna(texto(v("referenciaInterna")));
    item.setcodigoBarras(texto(v("cdFabricante")));
    item.setunidade(TNEGUnidade::getUnidade(texto(v("dsUnidade"))));
    item.setprateleira(texto(v("dsPrateleira")));
    // Without lot control the stored lot and its manufacturer are left out even when the row has
    // them.
    if (usaLote) {
        if (!vazio(v("nrLote")))
            item.setlote(texto(v("nrLote")));
        if (!vazio(v("cdfabricanteLote")))
            item.setcdFabricanteLote(v("cdfabricanteLote").toInt());
    }
    // From here to the final costs the values come from the product's record as it is now. The
    // prices this line was sold at are set further down, from vlPreco and vlDesconto of
    // IteOrcamento.
    item.setvlPreco(realOuZero(v("precoVarejo")));
    item.setvlPrecoNovo(realOuZero(v("vlPrecoNovo")));
    item.setvlAtacado(realOuZero(v("precoAtacado")));
    item.setvlAtacadoNovo(realOuZero(v("vlAtacadoNovo")));
    item.setValorMarkupA(realOuZero(v("nrMarkup_A")));
    item.setValorMarkupV(realOuZero(v("nrMarkup_V")));
    item.setValorCompra(realOuZero(v("vlCompra")));
    item.setnrCustoFinal_v(realOuZero(v("nrCustoFinal_V")));
    item.setnrCustoFinal_a(realOuZero(v("nrCustoFinal_A")));
    item.setquantidade(realOuZero(v("nrQtd")));
    item.setprecoVenda(realOuZero(v("vlPreco")));
    // Despite its name, vlDesconto holds the gross unit price, not an amount taken off: 10 there
    // with 9 in vlPreco means 1 off per unit.
    item.setprecoBruto(zv::arredondaFormatado(realOuZero(v("vlDesconto")), 5));
    const double aliqIPI = realOuZero(v("AliqIPI"));
    // A rate of zero or less is stored as no rate at all, so readers of the item have to handle
    // the empty optional.
    if (aliqIPI <= 0) {
        item.setaliquotaIPI(std::nullopt);
    } else {
        TAliquota ipi;
        ipi.setvlValor(aliqIPI);
        item.setaliquotaIPI(ipi);
    }
    // With nothing stored, the item keeps the value it was constructed with.
    if (!vazio(v("itemPromocao")))
        item.setitemPromocao(zv::dominio::bit(v("itemPromocao")));
    item.setfatorConversao(zv::Currency::paraQuatroCasas(realOuZero(v("nrFatorConversao"))));
    // This lookup and the next one run their own queries for each line, so loading a long pre-sale
    // costs several small statements beyond the main one.
    item.setlocalEntrega(localEntrega(v("ID_Entrega")));
    item.setisFracionado(fracionado(cdProduto));
    return item;
}

} // namespace

// Loads a pre-sale or quote in steps: read the joined rows, fill the header from the first, decide
// how the discount was given, then build the items while adding up the totals. The two flags
// narrow what counts as found: one leaves out quotes ('O'), the other finished sales ('S').
TPrevenda TDAOPrevenda::getPrevenda(int numeroPrevenda, bool somenteAberta, bool somentePrevenda)
{
    const int ordenacao = TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda();
    QString sql = SelectPrevenda;
    if (somentePrevenda)
        sql += QStringLiteral("AND O.dsImpresso <> 'O' ");
    if (somenteAberta)
        sql += QStringLiteral("AND O.dsImpresso <> 'S' ");
    sql += zv::prevenda::ordemItens(ordenacao, QStringLiteral("T"), QStringLiteral("I"));

    // The rows are read whole first: the discount pattern looks at all of them before the items
    // are built.
    QList<QSqlRecord> linhas;
    {
        // The inner block ends this query before the lookups below run theirs.
        Consulta q(conexao(), sql);
        q.executa({{"NRORCAMENTO", numeroPrevenda}});
        while (q.proxima())
            linhas.append(q.registro());
    }
    // An unknown number is not the one way to get here. The flags may have filtered the pre-sale
    // out, its lines may all have dsSituacao 'C' or 'T', or one of the inner joins may have found
    // no person or product.
    if (linhas.isEmpty())
        throw zv::Erro(NaoEncontrada);

    // The header columns repeat on every joined row, so the first one is enough.
    const QSqlRecord& cab = linhas.first();
    const auto c = [&](const char* campo) { return cab.value(QString::fromLatin1(campo)); };
    TPrevenda prevenda;
    prevenda.setvendedor(TNEGFuncionario::getFuncionario(c("cdPessoa").toInt()));
    prevenda.setCliente(TNEGCliente::getCliente(c("cdCliente").toInt(), false));
    prevenda.setnumeroPrevenda(c("nrOrcamento").toInt());
    prevenda.setnrOrcamentoDia(c("nrOrcamentoDia").toInt());
    prevenda.setdataEmissao(zv::db::momentoDe(c("dtEmissao")));
    const QString impresso = texto(c("dsImpresso"));
    // Open means not 'S', so a quote ('O') is reported as open as well as being a quote.
    prevenda.setprevendaAberta(impresso != QLatin1String("S"));
    prevenda.setisOrcamento(impresso == QLatin1String("O"));
    prevenda.setcodigoFormaPagamento(texto(c("codigoFormaPagamento")));
    // A list code that is not a whole number becomes -1, which keeps it apart from a stored 0.
    prevenda.setcodigoDaLista(inteiroOu(c("cdLista"), -1));
    prevenda.setobservacao(texto(c("observacao")));
    prevenda.setdsImpresso(impresso);
    prevenda.setemUso(texto(c("EmUso")));
    prevenda.settipoForracao(texto(c("tipoForracao")));
    prevenda.setdsReferencia(texto(c("nrPedido")));
    prevenda.setconferida(zv::dominio::bit(c("Conferido")));
    prevenda.setturno(texto(c("cdTurno")));
    prevenda.setvlValor(zv::Currency::deVariant(c("vlValor")));
    prevenda.setcodigoDoProfissional(c("cdProfissional").toInt());

    // Discount per item or over the whole pre-sale: the whole one while every line takes the same
    // percentage off (a first line without discount followed by discounted ones still counts as
    // the whole); the first line whose percentage differs from a non-zero one before it makes it
    // per item.
    bool descontoPorItem = false;
    // Starts at zero, so the first line can never trigger the difference test below.
    zv::Currency anterior;
    for (const QSqlRecord& r : linhas) {
        const zv::Currency d = percentualDesconto(realOuZero(r.value(QStringLiteral("vlPreco"))),
                                                  realOuZero(r.value(QStringLiteral("vlDesconto"))));
        // Percentages 0, 10, 10 stay a discount over the whole; 10, 10, 0 and 0, 10, 5 become per
        // item at their last line, where the value before it is 10 and differs.
        if (d != anterior && !anterior.ehZero()) {
            descontoPorItem = true;
            break;
        }
        anterior = d;
    }

    const bool usaLote = TNEGLoja::getUsarLoteConfiguracao();
    zv::Currency liquido, bruto;
    for (const QSqlRecord& r : linhas) {
        TItemPrevenda item = itemDaLinha(r, usaLote);
        liquido += valorDaLinha(item.quantidade(), item.precoVenda());
        bruto += valorDaLinha(item.quantidade(), item.precoBruto());
        // A stored per-line flag decides instead of the pattern, from this line on.
        const QVariant descontoItem = r.value(QStringLiteral("descontoItem"));
        if (!vazio(descontoItem))
            descontoPorItem = zv::dominio::bit(descontoItem);
        // Recomputed from the running totals on each line, so the last value set is the one that
        // stays. Lines of 1 at 9 instead of 10 and 2 at 18 instead of 20 total 45 against 50,
        // giving 10 percent. A gross total of zero gives 0 instead of a division by zero.
        if (!descontoPorItem)
            prevenda.setdescontoPercentual(bruto.ehZero() ? 0.0 : (1 - liquido.paraDouble() / bruto.paraDouble()) * 100);
        // Under a whole discount no item is flagged. Under a per-item one each item is, except
        // that a promotion item needs its product to be in promotion now or its gross price to be
        // above its net price.
        if (!descontoPorItem)
            item.setPromocao_desconto_Item(false);
        else if (item.itemPromocao())
            item.setPromocao_desconto_Item(TNEGProduto::VerificaSeProdutoEstaEmPromocao(item.cdProduto())
                                           || item.precoBruto() > item.precoVenda());
        else
            item.setPromocao_desconto_Item(true);
        prevenda.itens.append(item);
    }
    return prevenda;
}

// Any row of Orcamento with the number will do, a quote or a finished sale included.
bool TDAOPrevenda::existe(int numeroPrevenda)
{
    Consulta q(conexao(), QStringLiteral("SELECT 0 FROM Orcamento WHERE nrOrcamento = :numeroPrevenda"));
    q.executa({{"numeroPrevenda", numeroPrevenda}});
    return q.proxima();
}

bool TDAOPrevenda::emUso(int numeroPrevenda)
{
    Consulta q(conexao(), QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = :numeroPrevenda"));
    q.executa({{"numeroPrevenda", numeroPrevenda}});
    // A missing pre-sale throws, so an answer of false does mean that the row exists and is not
    // marked.
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("Pré-venda ou orçamento não encontrado"));
    return texto(q.valor(0)) == QLatin1String("S");
}

// Test and mark are one statement, so of two stations asking together just one gets true. False
// covers both a pre-sale already in use and an unknown number; call existe or emUso to tell them
// apart.
bool TDAOPrevenda::marcaEmUso(int numeroPrevenda)
{
    return zv::db::executa(conexao(),
                           QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' "
                                          "WHERE nrOrcamento = :nrOrcamento AND COALESCE(dsEmUso, 'N') <> 'S'"),
                           {{"nrOrcamento", numeroPrevenda}}) == 1;
}

// Releases by number alone, quotes included, and does not report a number that matched no row.
void TDAOPrevenda::liberaUso(int numeroPrevenda)
{
    zv::db::executa(conexao(), QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N' WHERE nrOrcamento = :nrOrcamento"),
                    {{"nrOrcamento", numeroPrevenda}});
}

bool TDAOPrevenda::isComanda(int numeroPrevenda)
{
    Consulta q(conexao(), QStringLiteral("SELECT 1 FROM Comanda WHERE nrOrcamento = :NRORCAMENTO"));
    q.executa({{"NRORCAMENTO", numeroPrevenda}});
    return q.proxima();
}

bool TDAOPrevenda::isSimplesRemessa(int numeroPrevenda)
{
    Consulta q(conexao(), QStringLiteral("SELECT simplesRemessa FROM Orcamento WHERE nrOrcamento = :NRORCAMENTO"));
    q.executa({{"NRORCAMENTO", numeroPrevenda}});
    // An unknown number answers false; the value is read only after a row was found.
    return q.proxima() && zv::dominio::bit(q.valor(0));
}

zv::Currency TDAOPrevenda::getDescontoValor(int numeroPrevenda)
{
    // Gross less net of every live line, each times its quantity.
    const QVariant v = zv::db::escalar(conexao(),
        QStringLiteral("SELECT SUM((vlDesconto - vlPreco) * nrQtd) AS desconto FROM IteOrcamento "
                       "WHERE nrOrcamento = :numeroPrevenda AND COALESCE(dsSituacao, '') NOT IN ('C', 'T')"),
        {{"numeroPrevenda", numeroPrevenda}});
    // SUM over no lines is NULL, which becomes zero. Gross 10, net 9 and quantity 3 give 3. Unlike
    // the totals in getPrevenda, the lines are not rounded to cents one by one.
    return v.isNull() ? zv::Currency() : zv::Currency::paraQuatroCasas(v.toDouble());
}

// When the product is on several lines, the text of the lowest item number is the one returned,
// even if it is empty.
QString TDAOPrevenda::getdsServicoItemPrevenda(int nrOrcamento, int idProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT dsServico FROM IteOrcamento WHERE nrOrcamento = :NRORCAMENTO "
                                         "AND cdProduto = :PRODUTO ORDER BY cdIteLcto"));
    q.executa({{"NRORCAMENTO", nrOrcamento}, {"PRODUTO", idProduto}});
    return q.proxima() ? texto(q.valor(0)) : QString();
}

// Empty when the pre-sale has no professional, and also when the person it names has no row in
// Profissional.
QString TDAOPrevenda::getNomeProfissional(int numeroPrevenda)
{
    Consulta q(conexao(), QStringLiteral("SELECT COALESCE(P.nmPessoa, '') AS NOME FROM Pessoa P "
                                         "INNER JOIN Profissional PR ON P.cdPessoa = PR.cdPessoa "
                                         "INNER JOIN Orcamento O ON O.cdProfissional = P.cdPessoa "
                                         "WHERE O.nrOrcamento = :NRORCAMENTO"));
    q.executa({{"NRORCAMENTO", numeroPrevenda}});
    return q.proxima() ? texto(q.valor(0)) : QString();
}

int TDAOPrevenda::buscaPedidoDeCompraVinculadoAProduto(int numeroPrevenda, int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT nrLancto FROM LivroPedido WHERE nrOrcamento = :nrOrcamento "
                                         "AND cdProduto = :cdProduto ORDER BY nrLancto"));
    q.executa({{"nrOrcamento", numeroPrevenda}, {"cdProduto", cdProduto}});
    // The lowest entry number wins when several orders match; 0 stands for no linked order.
    return q.proxima() ? q.valor(0).toInt() : 0;
}

bool TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(const TPrevenda& /*prevenda*/, int cdProduto,
                                                            double qtdSolicitada)
{
    const QSqlDatabase db = conexao();
    // A missing product or a null quantity counts as no stock.
    const double estoque = realOuZero(zv::db::escalar(db, QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :CODIGO"),
                                                {{"CODIGO", cdProduto}}));
    // What the open pre-sales hold of the product.
    const double reservado = realOuZero(zv::db::escalar(db,
        QStringLiteral("SELECT SUM(I.nrQtd) AS Qtd FROM Orcamento O INNER JOIN IteOrcamento I ON O.nrOrcamento = I.nrOrcamento "
                       "WHERE I.cdProduto = :CDPRODUTO AND COALESCE(I.dsSituacao, '') <> 'C' AND O.dsImpresso = 'N'"),
        {{"CDPRODUTO", cdProduto}}));
    // With 10 in stock and 4 on open pre-sales, a request for 6 passes and one for 7 does not.
    // Quotes hold nothing back, since the sum takes dsImpresso 'N' alone.
    return qtdSolicitada <= estoque - reservado;
}

// Reads the stored pre-sale under a lock, compares it with what the screen showed and throws when
// they differ. Call it inside the transaction that will do the writing, before the first write, so
// that the row cannot change between this check and that write.
void TDAOPrevenda::exigeComoMostrada(const QSqlDatabase& db, const TPrevendaMostrada& m)
{
    const std::optional<zv::db::Colunas> guardada =
        zv::db::leLinhaTravada(db, QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), m.nrOrcamento}},
                               {QStringLiteral("dsImpresso"), QStringLiteral("dsLancamento_1"), QStringLiteral("cdCliente"),
                                QStringLiteral("cdPessoa"), QStringLiteral("vlValor")});
    // Reads through guardada, so it may be called only in the branches after the test for a
    // missing row. Inside this method it hides the texto function used elsewhere.
    const auto texto = [&](const char* coluna) { return guardada->value(QString::fromLatin1(coluna)).toString().trimmed(); };
    // An empty state counts as 'N', so a row with no state matches a screen that showed 'N'.
    const auto estado = [](const QString& e) { return e.isEmpty() ? QStringLiteral("N") : e; };
    QString ocorreu;
    if (!guardada) {
        ocorreu = QStringLiteral("foi excluída");
    } else if (estado(texto("dsImpresso")) != estado(m.dsImpresso.trimmed()) || texto("dsLancamento_1") != m.dsLancamento_1.trimmed()) {
        // The wording comes from the state stored now, not the one shown. A stored 'S' with
        // dsLancamento_1 holding 812 reads "foi finalizada na venda 812".
        const QString agora = estado(texto("dsImpresso"));
        if (agora == QLatin1String("S"))
            ocorreu = QStringLiteral("foi finalizada na venda %1").arg(texto("dsLancamento_1"));
        else if (agora == QLatin1String("C"))
            ocorreu = QStringLiteral("foi cancelada");
        else if (agora == QLatin1String("N"))
            ocorreu = QStringLiteral("foi reaberta");
        else
            ocorreu = QStringLiteral("foi alterada");
    } else if (guardada->value(QStringLiteral("cdCliente")).toInt() != m.cdCliente
               || guardada->value(QStringLiteral("cdPessoa")).toInt() != m.cdVendedor
               || !(zv::Currency::deVariant(guardada->value(QStringLiteral("vlValor"))) == m.vlValor)) {
        // State and sale number match, but the customer, the seller or the total has changed. This
        // is tested last so that a sale or cancellation is reported as such.
        ocorreu = QStringLiteral("foi alterada");
    }
    // An empty text means that nothing differed, and the method returns without changing any data.
    if (!ocorreu.isEmpty())
        throw zv::Erro(QStringLiteral("A pré-venda nº %1 %2 em outra estação depois de consultada. Nada foi gravado: "
                                      "consulte-a de novo.")
                           .arg(m.nrOrcamento)
                           .arg(ocorreu));
}
