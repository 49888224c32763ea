// The customer quote's rules and its save, without widgets.
#include "sales/orcamento/ModeloOrcamentoCliente.h"
#include "platform/db/CopiaRegistro.h"

#include "platform/core/Erro.h"

#include <cmath>

namespace zv::vendas::orcamento {

ModeloOrcamentoCliente::ModeloOrcamentoCliente(int casasPreco) : m_casas(casasValidas(casasPreco)) {}

// Zero, negative values and anything above 5 fall back to 2, so m_casas stays within 1 to 5 for
// the life of the model.
int ModeloOrcamentoCliente::casasValidas(int casasPreco) { return casasPreco <= 0 || casasPreco > 5 ? 2 : casasPreco; }

// Each line is rounded on its own and the gross adds the rounded lines. With two places, three
// lines of 0.333 at 1.01 are 0.34 each and make 1.02, where the unrounded sum would give 1.01.
Currency ModeloOrcamentoCliente::totalLinha(const Linha& l, int casas)
{
    return Currency::arredondaCasas(l.qtd * l.preco, casas);
}

// Quantity and product code must be above zero as well as the price. A product already in the
// quote is not merged: it gets a second line.
bool ModeloOrcamentoCliente::incluiLinha(const Linha& l)
{
    if (l.preco <= 0 || l.qtd <= 0 || l.cdProduto <= 0)
        return false;
    m_linhas.append(l);
    recalcula();
    return true;
}

// An index outside the list is ignored. The lines after the removed one move down by one, so an
// index kept by the caller is stale afterwards.
void ModeloOrcamentoCliente::excluiLinha(int indice)
{
    if (indice < 0 || indice >= m_linhas.size())
        return;
    m_linhas.removeAt(indice);
    recalcula();
}

// Forgets the in-use mark only in memory. Call libera() first, while numero still names the quote,
// or the stored mark stays. The mode, cdResponsavel and previsao are kept.
void ModeloOrcamentoCliente::limpa()
{
    m_linhas.clear();
    m_desconto = 0;
    numero = 0;
    cdCliente = 0;
    chave.clear();
    observacao.clear();
    formaPagamento.clear();
    m_reservado = false;
    m_lido.reset();
    recalcula();
}

// Has to run after each change to the lines or to m_desconto, because both totals are stored. A
// gross of 200.00 with 12.5 percent gives a net of 175.00.
void ModeloOrcamentoCliente::recalcula()
{
    m_bruto = {};
    for (const Linha& l : m_linhas)
        m_bruto = m_bruto + totalLinha(l, m_casas);
    m_liquido = Currency::arredondaCasas(m_bruto.paraDouble() - m_bruto.paraDouble() * m_desconto / 100, m_casas);
}

bool ModeloOrcamentoCliente::defineDesconto(double percentual, double maximo, const Autoriza& autoriza)
{
    bool aceito = true;
    // NaN, infinite and negative input count as no discount and are still answered with true.
    if (!std::isfinite(percentual) || percentual < 0)
        percentual = 0;
    // Against the limit at the three decimals a discount keeps.
    if (zv::arredondaFormatado(percentual, 3) > zv::arredondaFormatado(maximo, 3) && !(autoriza && autoriza())) {
        // A refusal also wipes the discount accepted earlier, unlike defineLiquido(), which keeps
        // it. The question is asked only above the limit, and an empty `autoriza` counts as a no:
        // with a maximum of 10, 10.0004 passes unasked and 10.001 does not.
        percentual = 0;
        aceito = false;
    }
    m_desconto = percentual;
    recalcula();
    return aceito;
}

bool ModeloOrcamentoCliente::defineLiquido(Currency liquido, double maximo, const Autoriza& autoriza)
{
    liquido = Currency::arredondaCasas(liquido, m_casas);
    // A zero gross has to leave here because the discount below divides by it.
    if (m_bruto.ehZero() || liquido > m_bruto) {
        m_desconto = 0;
        recalcula();
        return false;
    }
    // The discount the net amount gives, at the three decimals it is kept with, against the limit.
    const double d = zv::arredondaFormatado((1 - liquido.paraDouble() / m_bruto.paraDouble()) * 100, 3);
    if (d > zv::arredondaFormatado(maximo, 3) && !(autoriza && autoriza())) {
        // The last accepted discount stays, with the net total it gives: the quote never states a
        // discount its total does not apply.
        recalcula();
        return false;
    }
    m_desconto = d;
    // The typed net is stored as it is instead of being recalculated from the rounded discount. On
    // a gross of 10000.00, a typed 6666.67 gives 33.333 percent, which recalcula() would turn into
    // 6666.70.
    m_liquido = liquido;
    return true;
}

// The checks on fields come first, so the database is asked about the key only when all of them
// pass, and only for a new quote.
QString ModeloOrcamentoCliente::verifica() const
{
    if (cdCliente <= 0)
        return QStringLiteral("Selecione um cliente antes de confirmar o orçamento!");
    if (cdResponsavel <= 0)
        return QStringLiteral("Selecione um responsável antes de confirmar o orçamento!");
    // Lines can exist while the gross is zero: 0.001 at 1.00 rounds to 0.00 with two places, and
    // such a quote is refused too.
    if (m_bruto.ehZero() || m_linhas.isEmpty())
        return QStringLiteral("Selecione pelo menos um produto ou serviço, antes de confirmar o orçamento!");
    // carrega() does not fill this field, so a loaded quote passes only once the caller has set
    // it.
    if (formaPagamento.trimmed().isEmpty())
        return QStringLiteral("Insira uma forma de pagamento.");
    if (modo == Modo::Novo && TDAOOrcamentoCliente::numeroPorChave(chave))
        return QStringLiteral("Já existe um orçamento em aberto com esta chave!");
    return {};
}

TOrcamentoCliente ModeloOrcamentoCliente::paraGravar() const
{
    TOrcamentoCliente o;
    o.numero = numero;
    o.cdResponsavel = cdResponsavel;
    o.cdCliente = cdCliente;
    o.previsao = previsao;
    o.desconto = m_desconto;
    o.chave = chave.trimmed();
    o.observacao = observacao;
    o.valorLiquido = m_liquido;
    for (const Linha& l : m_linhas)
        o.linhas.append({l.cdProduto, l.qtd, l.preco});
    return o;
}

// Does not call verifica(); the caller does that first. The model is not updated on success, so
// the number of a new quote reaches the caller only through the result.
ModeloOrcamentoCliente::Resultado ModeloOrcamentoCliente::salva(int cdUsuario)
{
    Resultado r;
    try {
        TOrcamentoCliente o = paraGravar();
        if (modo == Modo::Novo)
            TDAOOrcamentoCliente::insere(o, cdUsuario);
        else
            TDAOOrcamentoCliente::altera(o, cdUsuario, m_lido);
        r.ok = true;
        r.numero = o.numero;
    } catch (const zv::db::CopiaVencida& e) {
        r.mensagem = e.mensagem();
        r.numero = numero;
        r.vencida = true;
        // The in-use mark is no longer this screen's to give back: another station took the quote.
        m_reservado = false;
    } catch (const std::exception& e) {
        r.mensagem = QStringLiteral("Não foi possível salvar este orçamento!\n") + QString::fromUtf8(e.what());
        r.numero = numero;
    }
    return r;
}

QString ModeloOrcamentoCliente::carrega(int numeroOrcamento, const std::function<QString(int)>& nomeProduto)
{
    // Must come before numero is overwritten, since libera() uses it to find the mark of the quote
    // loaded until now.
    libera();
    switch (TDAOOrcamentoCliente::reserva(numeroOrcamento)) {
    case TDAOOrcamentoCliente::Reserva::NaoEncontrado:
        return QStringLiteral("Orçamento não encontrado");
    case TDAOOrcamentoCliente::Reserva::EmUso:
        return QStringLiteral("Pré-Venda/Orçamento já está em uso no caixa!");
    case TDAOOrcamentoCliente::Reserva::Reservado:
        break;
    }
    // Read only after the mark is taken, so that m_lido, which altera() receives at the save, is
    // the quote as it stood under this mark.
    const auto o = TDAOOrcamentoCliente::le(numeroOrcamento);
    if (!o) {
        // Given back directly: m_reservado is still false here, so the model's own libera() would
        // do nothing.
        TDAOOrcamentoCliente::libera(numeroOrcamento);
        return QStringLiteral("Orçamento não encontrado");
    }
    m_reservado = true;
    m_lido = o;
    modo = Modo::Alterar;
    numero = o->numero;
    cdResponsavel = o->cdResponsavel;
    cdCliente = o->cdCliente;
    previsao = o->previsao;
    chave = o->chave;
    observacao = o->observacao;
    // Filled without incluiLinha(), so stored lines are not filtered by its checks and the totals
    // are worked out once, after the discount is set too.
    m_linhas.clear();
    for (const auto& l : o->linhas)
        m_linhas.append({l.cdProduto, nomeProduto ? nomeProduto(l.cdProduto) : QString(), l.qtd, l.preco});
    m_desconto = o->desconto;
    recalcula();
    return {};
}

// Needs a quote loaded by carrega() whose mark is still held; after a save refused as overtaken it
// answers with the error. The model keeps its contents, so clearing it is left to the caller.
ModeloOrcamentoCliente::Resultado ModeloOrcamentoCliente::exclui() const
{
    Resultado r;
    r.numero = numero;
    if (modo != Modo::Alterar || !m_reservado) {
        r.mensagem = QStringLiteral("Orçamento não encontrado");
        return r;
    }
    try {
        TDAOOrcamentoCliente::exclui(numero);
        r.ok = true;
    } catch (const std::exception& e) {
        r.mensagem = QStringLiteral("Não foi possível excluir este orçamento!\n") + QString::fromUtf8(e.what());
    }
    return r;
}

// The flag is dropped even when the database call fails, so a second call does nothing.
void ModeloOrcamentoCliente::libera()
{
    if (m_reservado && numero > 0) {
        try {
            TDAOOrcamentoCliente::libera(numero);
        } catch (const std::exception&) {
            // A mark left behind is released by the next save or clearing of the quote.
        }
    }
    m_reservado = false;
}

} // namespace zv::vendas::orcamento
