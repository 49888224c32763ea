/*
 * Holds the delivery grid of one launch in memory and applies its rules, without touching the
 * database. carrega fills it, the other methods change or check m_linhas, and m_carregadas keeps
 * the rows as they were read. Methods that answer a text give the message to show, or an empty one
 * when there is nothing to object to.
 */
#include "aftersale/entregas/ModeloEntrega.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include <cmath>

namespace zv::posvenda {

void TModeloEntrega::carrega(const QList<TLinhaEntrega>& linhas, const QList<TItemEntrega>& itens)
{
    m_carregadas = m_linhas = linhas;
    m_itens = itens;
}

// Counted from the grid's rows and not from the item's stored entregue, so a row just added lowers
// the rest before any save. Removed rows count as well.
double TModeloEntrega::falta(int cdProduto) const
{
    double vendido = 0;
    for (const TItemEntrega& i : m_itens)
        if (i.cdProduto == cdProduto)
            vendido += i.vendido;
    for (const TLinhaEntrega& l : m_linhas)
        if (l.cdProduto == cdProduto)
            vendido -= l.nrQtd;
    return vendido;
}

// An empty answer doesn't prove that a row was added: a blank text or a quantity of 0 adds nothing
// and gives no message.
QString TModeloEntrega::adiciona(int cdProduto, const QString& qtdTexto, bool fracionado, const QDateTime& data, int operador)
{
    const QString texto = qtdTexto.trimmed().isEmpty() ? QStringLiteral("0") : qtdTexto.trimmed();
    // A text that is not a quantity is refused, never read as none.
    double q = 0;
    try {
        q = zv::numeroDigitado(texto, QStringLiteral("Quantidade"), {zv::casas::QtdMaxima, true});
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
    // Decimals are counted in the typed text, so trailing zeros count too: "2,500" has three.
    const int virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0 && texto.size() - virgula - 1 > zv::casas::casasQtd(falta(cdProduto)))
        return QStringLiteral("O número de casas decimais é maior do que o permitido.");
    if (q != std::trunc(q) && !fracionado)
        return QStringLiteral("O tipo de unidade do produto selecionado não é fracionada.");
    if (q <= 0)
        return {};
    const TItemEntrega* item = nullptr;
    for (const TItemEntrega& i : m_itens)
        if (i.cdProduto == cdProduto)
            item = &i;
    // Tested before the quantity, since a product outside the launch would otherwise be reported
    // as exceeding what is left.
    if (!item)
        return QStringLiteral("Produto não encontrado!");
    // Compared at the configured decimals because the rest is a difference of doubles: 0.3 sold
    // less 0.1 delivered leaves slightly under 0.2, and a plain comparison would refuse the final
    // 0.2.
    if (zv::casas::comparaQtd(q, falta(cdProduto)) > 0)
        return QStringLiteral("Quantidade informada maior que a quantidade a ser entregue.");
    m_linhas.append({data, operador, cdProduto, item->descricao.left(50), q, false, true});
    return {};
}

QString TModeloEntrega::entregaTudo(const QDateTime& data, int operador)
{
    // Any row blocks this, even an unsaved one, so the full sold quantity can be used below
    // without working out a rest.
    if (!m_linhas.isEmpty())
        return QStringLiteral("Somente permitido quando nenhum item do lançamento tenha sido entregue anteriormente.");
    if (m_itens.isEmpty())
        return QStringLiteral("Todos os produtos já foram entregues.");
    for (const TItemEntrega& i : m_itens)
        m_linhas.append({data, operador, i.cdProduto, i.descricao.left(50), i.vendido, false, true});
    return {};
}

bool TModeloEntrega::podeRemover(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    const TLinhaEntrega& l = m_linhas.at(linha);
    return l.cdOperador != 0 && l.nrQtd > 0 && (l.nova || l.removido);
}

bool TModeloEntrega::marcaRemovido(int linha)
{
    if (!podeRemover(linha))
        return false;
    m_linhas[linha].removido = true;
    return true;
}

bool TModeloEntrega::estorna(int linha)
{
    if (linha < 0 || linha >= m_linhas.size() || !armazenada(m_linhas.at(linha)))
        return false;
    // The row stays in the grid with its sign turned, 3 becoming -3, and the save stores only
    // quantities above zero.
    m_linhas[linha].nrQtd = -m_linhas.at(linha).nrQtd;
    return true;
}

bool TModeloEntrega::exclui(int linha)
{
    if (linha < 0 || linha >= m_linhas.size() || armazenada(m_linhas.at(linha)))
        return false;
    m_linhas.removeAt(linha);
    return true;
}

void TModeloEntrega::alteraData(int linha, const QDate& data)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas[linha].data = QDateTime(data, QTime());
}

QString TModeloEntrega::validaDatas(const QDate& venda, const QDate& dataExecucao) const
{
    for (const TLinhaEntrega& l : m_linhas) {
        const QDate d = l.data.date();
        // Tested first because an invalid date sorts before every valid one and would get the
        // message about the sale date. Both limits are themselves allowed.
        if (!d.isValid())
            return QStringLiteral("Data de entrega inválida.");
        if (d < venda)
            return QStringLiteral("A data de entrega tem que ser maior ou igual a data da venda.");
        if (d > dataExecucao)
            return QStringLiteral("A data de entrega não pode ser maior que hoje.");
    }
    return {};
}

} // namespace zv::posvenda
