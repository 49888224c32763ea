/*
 * Turns a composite payment into label texts and decides whether it, and the instalment rows typed
 * for it, can be accepted. The checks change nothing and show nothing: they return a result with
 * its message, and the caller does the asking or refusing. Amounts are read and written with the
 * same two functions as in the amount dialogs.
 */
#include "sales/pagamento/dialogos/ResumoPagamento.h"

#include "sales/pagamento/dialogos/DialogoValor.h"
#include "sales/pagamento/modelo/Feriados.h"
#include "sales/pagamento/modelo/Pagamento.h"

namespace zv::vendas {

TextosPagamento textosPagamento(const TPagamentoComposto& p)
{
    const auto t = [](zv::Currency v) { return textoValorPagamento(v); };
    TextosPagamento r;
    r.dinheiro = t(p.dinheiro.valor);
    r.cartao = t(p.cartao.valor);
    r.crediario = t(p.crediario.valor);
    r.cheque = t(p.cheque.valor);
    r.transferencia = t(p.transferencia.valor);
    r.credito = t(p.credito.valor);
    r.descontoPorcentagem = p.getDescontoPorcentagem(zv::Currency()).formata(4, false);
    r.desconto = t(p.valorDesconto);
    r.subtotal = t(p.valor);
    // The total is what is due after the discount: 100,00 less 10,00 shows 90,00.
    r.total = t(p.valor - p.valorDesconto);
    r.recebido = t(p.valorRecebido());
    r.troco = t(p.getTrocoEmDinheiro());
    return r;
}

bool podeConfirmarPagamento(const TPagamentoComposto& p)
{
    if (p.restante() != zv::Currency())
        return false;
    // A card whose tpIntegra is not 1 does not hold up the confirm, confirmed or not.
    for (const TCartao& c : p.cartao.cartoes)
        if (c.tpIntegra == 1 && !c.isConfirmado())
            return false;
    return true;
}

std::optional<QDate> dataDigitada(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate d = QDate::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    // QDate places a two-digit year in the 1900s, so 05/03/27 is read as 1927 and the added
    // century makes it 2027.
    for (const QString& formato : {QStringLiteral("dd/MM/yy"), QStringLiteral("d/M/yy")}) {
        const QDate d = QDate::fromString(t, formato);
        if (d.isValid())
            return d.addYears(100);
    }
    return std::nullopt;
}

ConferenciaVencimento confereVencimento(const LinhaParcelaGrade& linha)
{
    const auto d = dataDigitada(linha.vencimento);
    // This has to come before the working-day test, which dereferences the date.
    if (!d)
        return {ConferenciaVencimento::DataInvalida,
                QStringLiteral("A data da parcela ") + linha.numero + QStringLiteral(" é inválida: ") + linha.vencimento};
    if (!isDiaUtil(*d))
        return {ConferenciaVencimento::NaoUtil, QStringLiteral("O vencimento da parcela ") + linha.numero
                                                     + QStringLiteral(", ") + linha.vencimento
                                                     + QStringLiteral(", não é um dia útil. Deseja continuar?")};
    return {};
}

ConferenciaValores confereValoresParcelas(const QList<LinhaParcelaGrade>& linhas, zv::Currency valorCrediario)
{
    zv::Currency soma;
    for (int i = 0; i < linhas.size(); ++i) {
        // The first bad row ends the check, so the sum is compared only when every value is valid.
        const auto v = valorDigitado(linhas[i].valor);
        if (!v || *v <= zv::Currency())
            return {i, QStringLiteral("O valor da parcela ") + linhas[i].numero + QStringLiteral(" é inválido: ")
                           + linhas[i].valor};
        soma += *v;
    }
    // The match must be exact: three rows of 33,33 add up to 99,99 and are refused against 100,00.
    // Index -1 says that no single row is at fault. With no rows the sum is zero, which passes
    // only for a part of zero.
    if (soma != valorCrediario)
        return {-1, QStringLiteral("A soma dos valores das parcelas está diferente do valor no Crediário. Soma: ")
                        + textoValorPagamento(soma)};
    // The index is -1 here as well as for a wrong sum, so only the empty message means that all is
    // well.
    return {};
}

} // namespace zv::vendas
