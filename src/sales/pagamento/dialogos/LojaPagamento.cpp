/*
 * Runs short SELECTs with bound values and turns their rows into text items for lists, or into a
 * single answer about a customer. Nothing is kept between calls, so each call queries again. The
 * codes travel inside the item text, which means that the column order of a SELECT fixes where
 * each code stands in its item. Questions about credit go to TCreditoFornecedor instead of being
 * put in SQL here.
 */
#include "sales/pagamento/dialogos/LojaPagamento.h"

#include "domain/comum/Dominio.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "platform/db/Consulta.h"

namespace zv::vendas::lojapagamento {

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Each row's first `campos` columns joined by " | ".
QStringList itensJuntos(Consulta& q, int campos)
{
    // The SELECT must return at least `campos` columns. A null column becomes empty text but keeps
    // its separator, so the later fields do not shift.
    QStringList itens;
    while (q.proxima()) {
        QStringList partes;
        for (int i = 0; i < campos; ++i)
            partes << q.valor(i).toString();
        itens << partes.join(QStringLiteral(" | "));
    }
    return itens;
}

} // namespace

bool podeComprarAPrazo(int cdCliente)
{
    // A missing row and an empty dsVista both differ from "S", so both allow the purchase.
    return dsVista(cdCliente).value_or(QString()) != QLatin1String("S");
}

std::optional<QString> dsVista(int cdCliente)
{
    Consulta q(conexao(), QStringLiteral("SELECT dsVista FROM Cliente WHERE cdPessoa = :codigo"));
    q.executa({{"codigo", cdCliente}});
    if (!q.proxima())
        return std::nullopt;
    // Trimming and upper case make " s" count as "S". A null column comes back as an empty string,
    // which keeps it apart from a missing row.
    return q.valor(0).toString().trimmed().toUpper();
}

QStringList tiposCobranca()
{
    Consulta q(conexao(), QStringLiteral("SELECT cdCobranca, dsDescricao FROM TP_COBRANCA ORDER BY cdCobranca"));
    q.executa();
    return itensJuntos(q, 2);
}

QStringList bancosTransferencia()
{
    // The agency may be null: such accounts come first within their bank, and their item ends in
    // an empty third field.
    Consulta q(conexao(), QStringLiteral("SELECT B.nmBanco, B.cdBanco, C.nrAgencia FROM Banco B "
                                         "INNER JOIN Conta C ON B.cdBanco = C.cdBanco WHERE C.ativo = 1 "
                                         "ORDER BY zv_ordem(B.nmBanco), B.cdBanco, C.nrAgencia NULLS FIRST"));
    q.executa();
    return itensJuntos(q, 3);
}

QStringList contasTransferencia(int cdBanco, const QString& agencia)
{
    Consulta q(conexao(), QStringLiteral("SELECT C.nrConta, C.cdConta FROM Conta C INNER JOIN Banco B "
                                         "ON C.cdBanco = B.cdBanco WHERE C.cdBanco = :banco AND C.nrAgencia = :agencia "
                                         "AND C.ativo = 1 ORDER BY C.nrConta, C.cdConta"));
    // The agency is a number; a bank item without one matches no account.
    bool numero = false;
    const int nrAgencia = agencia.trimmed().toInt(&numero);
    // An equality test against a bound NULL never holds in SQL, so the list comes back empty.
    // Binding the 0 that toInt() returns on failure would instead match an agency stored as 0.
    q.executa({{"banco", cdBanco}, {"agencia", numero ? QVariant(nrAgencia) : QVariant(QMetaType::fromType<int>())}});
    return itensJuntos(q, 2);
}

zv::Currency saldoCredito(int cdCliente) { return TCreditoFornecedor::saldo(cdCliente); }

std::optional<CreditoLancamento> creditoDoLancamento(int cdCliente, const QString& lancamento)
{
    // Stops a blank entry from matching an instalment whose launch is blank.
    if (lancamento.trimmed().isEmpty())
        return std::nullopt;
    // The first match wins, so the order in which parcelas() returns the instalments decides which
    // one is reported.
    for (const TParcelaCredito& p : TCreditoFornecedor::parcelas(cdCliente))
        if (p.lancamento == lancamento.trimmed())
            return CreditoLancamento{p.documento, p.vencimento, p.saldo};
    return std::nullopt;
}

} // namespace zv::vendas::lojapagamento
