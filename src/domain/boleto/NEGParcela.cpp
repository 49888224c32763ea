#include "domain/boleto/NEGParcela.h"

#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"

#include <algorithm>

namespace {

template <class F>
auto comPrefixoParcela(const QString& prefixo, F&& corpo) -> decltype(corpo())
{
    try {
        return corpo();
    } catch (const std::exception& e) {
        throw zv::Erro(prefixo + QStringLiteral(" \r\n") + zv::mensagemDe(e), zv::detalheDe(e));
    }
}

} // namespace

QList<TParcela> TNegParcela::getParcelas(const QSqlDatabase& db, const TCliente& cliente, const QDate& dtInicial,
                                         const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                         const QString& dsDocumento)
{
    return comPrefixoParcela(QStringLiteral("Erro ao buscar as parcelas."), [&] {
        return TDAOParcelaBoleto::getParcelas(db, cliente, dtInicial, dtFinal, tipoParcela, dsLancamento, dsDocumento);
    });
}

QString TNegParcela::GetDocumentosSelecionados(const QList<TParcela>& listaParcelas)
{
    QStringList docs;
    for (const TParcela& p : listaParcelas)
        if (p.selecionadaParaBoleto())
            docs << p.documento();
    return docs.join(QStringLiteral(", "));
}

int TNegParcela::GetTotalParcelasSelecionadas(const QList<TParcela>& listaParcelas)
{
    return int(std::count_if(listaParcelas.begin(), listaParcelas.end(),
                             [](const TParcela& p) { return p.selecionadaParaBoleto(); }));
}

zv::Currency TNegParcela::GetTotalSaldoSelecionado(const QList<TParcela>& listaParcelas)
{
    zv::Currency total;
    for (const TParcela& p : listaParcelas)
        if (p.selecionadaParaBoleto())
            total += p.saldo();
    return total;
}

QDate TNegParcela::GetMaiorDataVencimento(const QList<TParcela>& listaParcelas, const QDate& hoje)
{
    const QDate amanha = (hoje.isValid() ? hoje : zv::db::Relogio::agoraEstacao().date()).addDays(1);
    QDate maior = amanha;
    for (const TParcela& p : listaParcelas)
        if (p.selecionadaParaBoleto() && p.vencimento() > maior)
            maior = p.vencimento();
    return maior;
}

void TNegParcela::AtualizaNossoNumero(const QSqlDatabase& db, const TParcela& parcela, const QString& nossoNumero)
{
    comPrefixoParcela(QStringLiteral("Erro ao atualizar nosso número da parcela."),
               [&] { TDAOParcelaBoleto::AtualizaNossoNumero(db, parcela, nossoNumero); });
}

bool TNegParcela::VerificaSeParcelaEstaPaga(const QSqlDatabase& db, const QString& cdPessoa, const QString& nossoNumero,
                                            const QString& documento)
{
    return comPrefixoParcela(QStringLiteral("Erro ao buscar a dados da parcela."),
                      [&] { return TDAOParcelaBoleto::VerificaSeParcelaEstaPaga(db, cdPessoa, nossoNumero, documento); });
}
