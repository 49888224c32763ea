// Rules of pre-sales: totals in memory, the discount and stock checks and the saves.
#include "domain/prevenda/NEGPrevenda.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/NEGFornecedor.h"
#include "frame/store/NEGLoja.h"

using zv::Currency;

namespace {

// quantidade × preço as currency, then to cents.
Currency aCentavos(double valor) { return Currency::arredondaCasas(Currency::paraQuatroCasas(valor), 2); }

// Adds `valor` to a running sum held as currency.
Currency somaMoeda(Currency total, double valor) { return Currency::paraQuatroCasas(total.paraDouble() + valor); }

void validaLimite(const TItemPrevenda& item, int cdCliente, double desconto)
{
    const double limite = TNEGFornecedor::GetLimiteDescontoFornecedor(cdCliente, item.cdProduto());
    // At the two decimals both percentages show: 10,00 % against a limit of 10,00 % passes.
    if (zv::arredondaFormatado(desconto, 2) > zv::arredondaFormatado(limite, 2))
        throw zv::Erro(QStringLiteral("Desconto Máx definido pelo fornecedor é de ") + zv::formataNumero(limite, 2, false)
                       + QStringLiteral("% no produto: ") + item.descricao());
}

// The supplier limits checked against one discount percentage; without a customer the limit of
// customer code 0 applies.
bool validaDesconto(const TPrevenda& prevenda, double desconto)
{
    if (!TNEGLoja::getConfiguracaoLimitarDescontoFornecedor())
        return true;
    const int cdCliente = prevenda.Cliente() ? prevenda.Cliente()->codigo() : 0;
    for (const TItemPrevenda& item : prevenda.itens)
        validaLimite(item, cdCliente, desconto);
    return true;
}

// Runs a save; a failure is raised again under `titulo`, the caught message on the next line.
template <class F>
void salva(const QString& titulo, F&& corpo)
{
    try {
        corpo();
    } catch (const zv::db::ErroBanco& e) {
        if (zv::db::perdeuAConexao(e))
            throw;
        throw zv::db::ErroBanco(titulo + QLatin1Char('\r') + e.mensagem(), e);
    } catch (const std::exception& e) {
        throw zv::Erro(titulo + QLatin1Char('\r') + zv::mensagemDe(e), zv::detalheDe(e));
    }
}

} // namespace

std::optional<QList<TProdutoVendidoJunto>> TNEGPrevenda::getProdutosVendidosJunto(int codigoProduto)
{
    if (codigoProduto <= 0)
        return std::nullopt;
    return TDAOPrevenda::getProdutosVendidosJunto(codigoProduto);
}

zv::Currency TNEGPrevenda::getTotalBruto(const TPrevenda& prevenda)
{
    // A wholesale customer pays the wholesale list price; no customer, the retail one.
    const bool atacado = prevenda.Cliente() && prevenda.Cliente()->isAtacado();
    Currency total;
    for (const TItemPrevenda& item : prevenda.itens)
        total = somaMoeda(total, item.quantidade() * (atacado ? item.vlAtacado() : item.vlPreco()));
    return total;
}

zv::Currency TNEGPrevenda::getTotalLiquido(const TPrevenda& prevenda)
{
    // The running sum is brought to cents after every line: 0,333 + 0,333 is 0,66, not 0,67.
    Currency total;
    for (const TItemPrevenda& item : prevenda.itens)
        total = aCentavos(total.paraDouble() + item.precoVenda() * item.quantidade());
    return Currency::arredondaCasas(total, 2);
}

zv::Currency TNEGPrevenda::getTotalIPILiquido(const TPrevenda& /*prevenda*/)
{
    // The store in general charges no IPI on pre-sales.
    return {};
}

zv::Currency TNEGPrevenda::GetValorItensComPromocao(const TPrevenda& prevenda)
{
    Currency total;
    for (const TItemPrevenda& item : prevenda.itens)
        if (item.Promocao_desconto_Item())
            total = somaMoeda(total, item.quantidade() * item.precoBruto());
    return total;
}

zv::Currency TNEGPrevenda::GetValorItensSemPromocao(const TPrevenda& prevenda)
{
    Currency total;
    for (const TItemPrevenda& item : prevenda.itens)
        if (!item.Promocao_desconto_Item())
            total += aCentavos(item.quantidade() * item.precoBruto());
    return total;
}

bool TNEGPrevenda::validarDescontoNosProdutos(const TPrevenda& prevenda)
{
    return validaDesconto(prevenda, prevenda.descontoPercentual());
}

bool TNEGPrevenda::validarDescontoNosProdutos(const TPrevenda& prevenda, const zv::Currency& desconto)
{
    return validaDesconto(prevenda, desconto.paraDouble());
}

bool TNEGPrevenda::validarEstoqueSuficiente(const TPrevenda& prevenda)
{
    if (TNEGLoja::getConfiguracaoVenderComEstoqueNegativo())
        return true;
    for (const TItemPrevenda& item : prevenda.itens)
        if (item.nrQtdReal() < item.quantidade())
            throw zv::Erro(QStringLiteral("O produto ") + item.descricao() + QStringLiteral(" não possui estoque suficiente!"));
    if (!TNEGLoja::getConfiguracaoDestacarItensOcupadosPreVenda())
        return true;
    for (const TItemPrevenda& item : prevenda.itens)
        if (!TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(prevenda, item.cdProduto(), item.quantidade()))
            throw zv::Erro(QStringLiteral("O produto ") + item.descricao()
                           + QStringLiteral(" já está reservado por outra(s) prevenda(s), \r\n"
                                            "clique sobre o produto para obter mais detalhes."));
    return true;
}

void TNEGPrevenda::inserirPrevenda(TPrevenda& prevenda, bool baixarEstoque)
{
    salva(QStringLiteral("Não foi possível salvar esta Pré Venda \\ Orçamento!"), [&] {
        // Who signs the event-log row is known before anything is written.
        const std::optional<TFuncionario>& responsavel = prevenda.isAlteracao() ? prevenda.Autorizador() : prevenda.vendedor();
        if (prevenda.isAlteracao() && !responsavel)
            throw zv::Erro(QStringLiteral("Informe quem autorizou a alteração."));
        // The pre-sale and its event-log row are kept together or not at all; a transaction the
        // engine broke to end a deadlock runs again whole.
        zv::db::comRetentativa(zv::dominio::conexao(), [&] {
            TDAOPrevenda::inserirPrevenda(prevenda, false, baixarEstoque);
            const QString numero = QString::number(prevenda.numeroPrevenda());
            const QString alteracao = prevenda.isAlteracao() ? QStringLiteral("Alteração") : QStringLiteral("Inclusão");
            if (prevenda.isOrcamento())
                TNEGLoja::SalvaLogEventos(alteracao + QStringLiteral(" de Orcamento"), numero,
                                          QStringLiteral("Desc ") + zv::formataNumero(prevenda.descontoPercentual(), 2, false),
                                          getTotalBruto(prevenda), responsavel->codigo(), QStringLiteral("16"));
            else
                TNEGLoja::SalvaLogEventos(alteracao + QStringLiteral(" PreVenda(Ocultar desconto:") + prevenda.isDescontoOculto()
                                              + QLatin1Char(')'),
                                          numero, QString(), {}, responsavel->codigo(), QStringLiteral("16"));
        });
    });
}

void TNEGPrevenda::inserirNFe(TPrevenda& prevenda)
{
    salva(QStringLiteral("Não foi possível salvar esta NFe!"), [&] { TDAOPrevenda::inserirPrevenda(prevenda, false, false); });
}

void TNEGPrevenda::inserirTransferencia(TPrevenda& prevenda)
{
    salva(QStringLiteral("Não foi possível salvar esta transferência!"),
          [&] { TDAOPrevenda::inserirPrevenda(prevenda, false, false); });
}
