/*
 * Lists stored slips, groups them for a report, totals their balances and deletes single rows.
 * Both queries are put together from shared text fragments that rely on the aliases B for the slip
 * and P for the instalment, and liga then binds the values those fragments name; a fragment that
 * gains a placeholder needs its binding there too. dadosConsulta and totalAReceber work on the
 * rows ConsultarBoleto returns, while AgruparBoletos runs a query of its own.
 */
#include "slips/proprio/ConsultaBoleto.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"
#include "platform/report/Dados.h"

namespace zv::boletos {

namespace {

// The slips whose number holds the typed text.
zv::db::FiltroTexto numeroBoleto(const FiltroConsultaBoleto& f)
{
    // Called once for the SQL and once for the binding, so both come from the same trimmed text.
    return zv::db::filtroTexto(QStringLiteral("B.NumBoleto"), QStringLiteral("numero"), f.numero.trimmed(), zv::db::Busca::Contem);
}

// The option's conditions over Boleto B (period, number, customer), with their bound values.
QString condicoesOpcao(const FiltroConsultaBoleto& f)
{
    using O = FiltroConsultaBoleto::Opcao;
    QString w = f.opcao == O::Vencimento ? QStringLiteral(" WHERE B.dtVencimento >= :dti AND B.dtVencimento <= :dtf")
                                         : QStringLiteral(" WHERE B.dtEmissao >= :dti AND B.dtEmissao <= :dtf");
    if (f.opcao == O::NumBoleto)
        w += QStringLiteral(" AND ") + numeroBoleto(f).sql;
    if (f.opcao == O::Cliente)
        w += QStringLiteral(" AND B.cdPessoa = :cliente");
    return w;
}

// "Recebidos" and "a Receber" over the instalment P.
QString condicaoSituacao(const FiltroConsultaBoleto& f)
{
    using S = FiltroConsultaBoleto::Situacao;
    // In ConsultarBoleto P may be missing from the left join; COALESCE then gives 0, so a slip
    // without an instalment counts as "a Receber". An instalment with 10,00 received out of 100,00
    // already counts as "Recebidos".
    if (f.situacao == S::Recebidos)
        return QStringLiteral(" AND COALESCE(P.vlAmortizado, 0) <> 0");
    if (f.situacao == S::AReceber)
        return QStringLiteral(" AND COALESCE(P.vlAmortizado, 0) = 0");
    return {};
}

// The conditions of the filters over Boleto B, the person PE and the linked instalment P (left
// joined), with their bound values.
QString condicoes(const FiltroConsultaBoleto& f)
{
    using F = FiltroConsultaBoleto::Financeiro;
    // The link is judged by the launch text, not by the join: a slip whose instalment is gone
    // still passes as ComVinculo.
    QString w = condicoesOpcao(f);
    if (f.financeiro == F::ComVinculo)
        w += QStringLiteral(" AND B.dsLancamento <> 'Avulso'");
    else if (f.financeiro == F::SemVinculo)
        w += QStringLiteral(" AND B.dsLancamento = 'Avulso'");
    return w + condicaoSituacao(f);
}

// Binds just the placeholders condicoesOpcao wrote for this option: the period in every case,
// number or customer only when chosen.
void liga(zv::db::Consulta& q, const FiltroConsultaBoleto& f)
{
    q.param(QStringLiteral("dti"), f.de).param(QStringLiteral("dtf"), f.ate);
    if (f.opcao == FiltroConsultaBoleto::Opcao::NumBoleto)
        numeroBoleto(f).vincula(q);
    if (f.opcao == FiltroConsultaBoleto::Opcao::Cliente)
        q.param(QStringLiteral("cliente"), f.cdCliente);
}

// A Boleto row without a matching Pessoa is left out, while one without an instalment stays, with
// its P columns null.
const QString juncoes = QStringLiteral(
    " FROM Boleto B INNER JOIN Pessoa PE ON PE.cdPessoa = B.cdPessoa"
    " LEFT JOIN Parcela P ON P.dsLancamento = B.dsLancamento AND P.cdPessoa = B.cdPessoa"
    " AND P.dsDocumento = B.NumDocumento AND P.dsBoleto = B.NumBoleto");

QDate data(const QVariant& v)
{
    return zv::db::momentoDe(v).date();
}

} // namespace

QList<LinhaConsultaBoleto> ConsultarBoleto(const QSqlDatabase& db, const FiltroConsultaBoleto& filtro)
{
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    zv::db::Consulta q(db);
    // P.dsLancamento is a join key, so it is null just when no instalment matched. A loose slip of
    // 150,00 then shows 0 received and a balance of 150,00. The arg call applies to this literal
    // alone, before the filter text is appended.
    q.prepara(QStringLiteral("SELECT B.cdBoleto, B.NumBoleto, PE.nmPessoa, B.dsLancamento, B.NumDocumento, B.dtEmissao, "
                             "B.dtVencimento, B.Valor, B.cdPessoa, P.dtPagamento, "
                             "CASE WHEN P.dsLancamento IS NULL THEN 0 ELSE COALESCE(P.vlAmortizado, 0) END AS vlAmortizado, "
                             "CASE WHEN P.dsLancamento IS NULL THEN B.Valor ELSE %1 END AS Saldo")
                  .arg(saldo)
              + juncoes + condicoes(filtro) + QStringLiteral(" ORDER BY zv_ordem(PE.nmPessoa), B.cdPessoa NULLS FIRST, B.NumBoleto NULLS FIRST, B.cdBoleto"));
    liga(q, filtro);
    q.executa();
    QList<LinhaConsultaBoleto> linhas;
    while (q.proxima()) {
        LinhaConsultaBoleto l;
        l.cdBoleto = q.valor(QStringLiteral("cdBoleto")).toLongLong();
        l.numBoleto = q.valor(QStringLiteral("NumBoleto")).toString();
        l.nmPessoa = q.valor(QStringLiteral("nmPessoa")).toString();
        l.dsLancamento = q.valor(QStringLiteral("dsLancamento")).toString();
        l.numDocumento = q.valor(QStringLiteral("NumDocumento")).toString();
        l.dtEmissao = data(q.valor(QStringLiteral("dtEmissao")));
        l.dtVencimento = data(q.valor(QStringLiteral("dtVencimento")));
        l.valor = zv::Currency::deVariant(q.valor(QStringLiteral("Valor")));
        l.amortizado = zv::Currency::deVariant(q.valor(QStringLiteral("vlAmortizado")));
        l.saldo = zv::Currency::deVariant(q.valor(QStringLiteral("Saldo")));
        l.dtPagamento = data(q.valor(QStringLiteral("dtPagamento")));
        l.cdPessoa = q.valor(QStringLiteral("cdPessoa")).toInt();
        linhas.append(l);
    }
    return linhas;
}

zv::rel::Dados dadosConsulta(const QList<LinhaConsultaBoleto>& linhas)
{
    // Columns and values are matched by position, so a change here needs the same change in the
    // acrescenta call.
    zv::rel::Dados d({QStringLiteral("NumBoleto"), QStringLiteral("nmPessoa"), QStringLiteral("dsLancamento"),
                      QStringLiteral("NumDocumento"), QStringLiteral("dtEmissao"), QStringLiteral("dtVencimento"),
                      QStringLiteral("Valor"), QStringLiteral("vlAmortizado"), QStringLiteral("Saldo")});
    for (const LinhaConsultaBoleto& l : linhas)
        d.acrescenta({l.numBoleto, l.nmPessoa, l.dsLancamento, l.numDocumento, l.dtEmissao, l.dtVencimento,
                      l.valor.paraVariant(), l.amortizado.paraVariant(), l.saldo.paraVariant()});
    return d;
}

zv::rel::Dados AgruparBoletos(const QSqlDatabase& db, const FiltroConsultaBoleto& filtro)
{
    using F = FiltroConsultaBoleto::Financeiro;
    // The slip rows of the filters, each line of the report once (a slip stored as several rows of
    // one document counts its instalments once), then the instalments of the same customer, launch
    // and document that each line names.
    const QString linhas = QStringLiteral("SELECT DISTINCT B.NumBoleto, B.cdPessoa, B.dsLancamento, B.NumDocumento, B.dtEmissao,"
                                          " B.dtVencimento FROM Boleto B")
                           + condicoesOpcao(filtro);
    // An inner join, so a slip line with no instalment drops out. The link filter here compares
    // slip numbers instead of the 'Avulso' text, hence condicoesOpcao in place of condicoes.
    // COALESCE keeps instalments with a null dsBoleto under SemVinculo, since comparing null would
    // not be true.
    QString parcelas = QStringLiteral(" JOIN Parcela P ON P.dsLancamento = G.dsLancamento AND P.cdPessoa = G.cdPessoa"
                                      " AND P.dsDocumento = G.NumDocumento");
    if (filtro.financeiro == F::ComVinculo)
        parcelas += QStringLiteral(" AND P.dsBoleto = G.NumBoleto");
    else if (filtro.financeiro == F::SemVinculo)
        parcelas += QStringLiteral(" AND COALESCE(P.dsBoleto, '') <> G.NumBoleto");
    parcelas += condicaoSituacao(filtro);
    zv::db::Consulta q(db);
    // DISTINCT in G guards the sum: a document of three instalments of 50,00 stored as three equal
    // slip rows would otherwise join to nine rows and give 450,00 instead of 150,00. Grouping by
    // cdPessoa keeps customers of the same name apart.
    q.prepara(QStringLiteral("SELECT PE.nmPessoa, G.NumBoleto, G.dtEmissao, G.dtVencimento, G.NumDocumento, SUM(P.vlValor) AS Valor"
                             " FROM (")
              + linhas + QStringLiteral(") G") + parcelas
              + QStringLiteral(" INNER JOIN Pessoa PE ON PE.cdPessoa = G.cdPessoa"
                               " GROUP BY PE.nmPessoa, G.cdPessoa, G.NumBoleto, G.dtVencimento, G.dtEmissao, G.NumDocumento"
                               " ORDER BY zv_ordem(PE.nmPessoa), G.cdPessoa, G.NumBoleto NULLS FIRST, G.NumDocumento NULLS FIRST, G.dtVencimento NULLS FIRST"));
    liga(q, filtro);
    q.executa();
    // Filled by column index below, so the SELECT list, these names and the indexes 0 to 5 have to
    // keep one order.
    zv::rel::Dados d({QStringLiteral("nmPessoa"), QStringLiteral("NumBoleto"), QStringLiteral("dtEmissao"),
                      QStringLiteral("dtVencimento"), QStringLiteral("NumDocumento"), QStringLiteral("Valor")});
    while (q.proxima())
        d.acrescenta({q.valor(0).toString(), q.valor(1).toString(), data(q.valor(2)), data(q.valor(3)), q.valor(4).toString(),
                      zv::Currency::deVariant(q.valor(5)).paraVariant()});
    return d;
}

zv::Currency totalAReceber(const QList<LinhaConsultaBoleto>& linhas)
{
    // Loose slips add their full stored value: one of 150,00 and a linked instalment with 40,00
    // open give 190,00.
    zv::Currency total;
    for (const LinhaConsultaBoleto& l : linhas)
        total += l.saldo;
    return total;
}

bool ConsultaBoleto(const QSqlDatabase& db, const QString& numero, int cdPessoa)
{
    return TDAOBoleto::numeroDeOutroCliente(db, numero, cdPessoa);
}

void ExcluiBoleto(const QSqlDatabase& db, qint64 cdBoleto, const QString& numero, zv::Currency valor, int cdUsuario)
{
    // Declared outside the try so that the missing-row case is thrown after it; thrown inside, the
    // catch would replace its text with the general message.
    bool excluido = false;
    try {
        zv::db::Transacao t(db);
        excluido = TDAOBoleto::excluiLinha(db, int(cdBoleto)) == 1;
        if (excluido) {
            QString lancamento = numero;
            lancamento.remove(QLatin1Char(' '));
            // Registered on the same connection before confirma, so the deletion is not confirmed
            // when the log entry throws.
            LogEventos::registra(QStringLiteral("Exclusão de boleto. Cod: ") + QString::number(cdBoleto), lancamento, {}, valor,
                                 cdUsuario, QStringLiteral("3"), {}, db);
            t.confirma();
        }
    } catch (const zv::Erro& e) {
        throw zv::Erro(QStringLiteral("Não foi possível excluir o boleto selecionado. Tente novamente!"), e.mensagem());
    }
    if (!excluido)
        throw zv::Erro(QStringLiteral("O boleto nº %1 já foi excluído em outra estação depois de listado. "
                                      "Liste os boletos novamente.")
                           .arg(numero.trimmed()));
}

} // namespace zv::boletos
