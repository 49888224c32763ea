/*
 * Turns an amount and a count into dated instalments for store credit and for cards. The functions
 * in the parcelamento namespace work from their arguments alone, while the store-credit members
 * read the customer row, the settings and the server date and pass them in. Due dates are made
 * first and amounts are then spread over them, one instalment taking the rounding difference so
 * that the sum equals the amount. Store-credit generation replaces the list, card generation
 * appends to it, and only card dates are moved to working days.
 */
#include "sales/pagamento/modelo/Parcelamento.h"
#include "frame/session/Configuracao.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "sales/pagamento/modelo/Feriados.h"

#include <algorithm>

namespace zv::vendas {

namespace parcelamento {

namespace {

// Day `dia` of a month, lowered to the month's last day where the month is shorter; a day of 0 or
// less is the last day too.
QDate diaDoMes(int ano, int mes, int dia)
{
    // Day 31 in February 2024 becomes the 29th, so QDate is never given a day the month lacks.
    const int ultimo = QDate(ano, mes, 1).daysInMonth();
    return QDate(ano, mes, (dia <= 0 || dia > ultimo) ? ultimo : dia);
}

// The year and month `meses` months after the given ones.
std::pair<int, int> somaMeses(int ano, int mes, int meses)
{
    // Counting months from 0 lets the division carry the year: November 2024 plus 3 is 24301,
    // which gives year 2025 and remainder 1, so February.
    const int total = ano * 12 + (mes - 1) + meses;
    return {total / 12, total % 12 + 1};
}

QList<QDate> porDiaDoMes(int n, int primeiroAno, int primeiroMes, int dia, const QDate& base)
{
    QList<QDate> datas;
    for (int k = 0; k < n; ++k) {
        // Each month is counted from the first one, not from the previous date, so a day 31
        // lowered to 28 in February is 31 again in March.
        const auto [ano, mes] = somaMeses(primeiroAno, primeiroMes, k);
        QDate d = diaDoMes(ano, mes, dia);
        if (d < base) {
            const auto [a2, m2] = somaMeses(ano, mes, 12);
            d = diaDoMes(a2, m2, dia);
        }
        datas.append(d);
    }
    return datas;
}

} // namespace

QString tipoVencimentoEfetivo(const QString& tipo)
{
    // The result maps to itself, so applying this again to an effective type, as
    // vencimentosPorTipo does, changes nothing.
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("2") || t == QLatin1String("3") || t == QLatin1String("4"))
        return t;
    return QStringLiteral("I");
}

QList<QDate> vencimentosPorTipo(const QString& tipo, int n, int numDias, int dia1, int dia2, int carencia,
                                const QDate& base)
{
    QList<QDate> datas;
    if (n <= 0 || !base.isValid())
        return datas;
    const QString t = tipoVencimentoEfetivo(tipo);
    if (t == QLatin1String("I") || t == QLatin1String("3")) {
        // Without a number of days (the due field empty or not a number) the step is 30 days.
        const int passo = numDias > 0 ? numDias : 30;
        // Every date is counted from the base: a step of 15 from 1 March gives 16 March, then 31
        // March. The product is taken in 64 bits so that a large step cannot overflow int.
        for (int k = 1; k <= n; ++k)
            datas.append(base.addDays(qint64(k) * passo));
        return datas;
    }
    // With due day 20 and 5 grace days, a base on the 14th gives 19 and keeps this month's 20th; a
    // base on the 16th gives 21 and starts next month.
    if (t == QLatin1String("2")) {
        // The first due date is in the base month unless the grace days pass the due day.
        const int meses = base.day() + carencia > dia1 ? 1 : 0;
        const auto [ano, mes] = somaMeses(base.year(), base.month(), meses);
        return porDiaDoMes(n, ano, mes, dia1, base);
    }
    // "4": one of the two due days, the same for every instalment, from the following month.
    int d1 = dia1, d2 = dia2;
    // The range test below needs the smaller day first, whichever order the customer's days are
    // stored in.
    if (d1 > d2)
        std::swap(d1, d2);
    // With days 10 and 25, a base on the 12th picks 25, while the 5th or the 28th picks 10. A base
    // of 12 March thus starts on 25 April.
    const int dia = (d1 <= base.day() && base.day() < d2) ? d2 : d1;
    const auto [ano, mes] = somaMeses(base.year(), base.month(), 1);
    return porDiaDoMes(n, ano, mes, dia, base);
}

QList<QDate> vencimentosPorPrazos(int n, const DiasVencimento& dias, const QDate& base)
{
    QList<QDate> datas;
    if (n <= 0 || !base.isValid())
        return datas;
    // Bounds the index to the twelve offsets, each counted from the base date and not from the
    // previous instalment.
    const int comPrazo = std::min(n, int(dias.size()));
    for (int k = 0; k < comPrazo; ++k)
        datas.append(base.addDays(dias[k]));
    // Runs only beyond twelve instalments. If the twelfth offset is 360, the thirteenth falls at
    // 390 days and the fourteenth at 420.
    for (int j = 1; j <= n - int(dias.size()); ++j)
        datas.append(datas.at(int(dias.size()) - 1).addDays(qint64(j) * 30));
    return datas;
}

QList<TParcelaPgto> parcelasCrediario(zv::Currency valor, int n, const QList<QDate>& datas)
{
    QList<TParcelaPgto> parcelas;
    if (n <= 0)
        return parcelas;
    // The date functions return an empty list for an invalid base date, so that case ends here as
    // an error instead of an index past the list.
    if (datas.size() < n)
        throw zv::Erro(QStringLiteral("Não foi possível gerar os vencimentos das parcelas!"));
    // 100 in 3 gives 33.33 each and the first becomes 33.34. For 200 the rounded share is 66.67,
    // so the difference is negative and the first becomes 66.66.
    const zv::Currency cada = (valor / std::int64_t(n)).arredondaPar(2);
    for (int i = 0; i < n; ++i) {
        TParcelaPgto p;
        p.valor = cada;
        if (i == 0)
            p.valor += valor - cada * std::int64_t(n);
        p.dataVencimento = datas.at(i);
        parcelas.append(p);
    }
    return parcelas;
}

QList<TParcelaPgto> parcelasCartao(zv::Currency valor, double taxaPercentual, const QString& nomeCartao,
                                   const QList<QDate>& datas)
{
    QList<TParcelaPgto> parcelas;
    const int n = int(datas.size());
    if (n <= 0)
        return parcelas;
    const double taxa = taxaPercentual / 100.0;
    // The fee on the whole amount is rounded once and is the target for the instalment fees. At
    // 2.5 percent, 100 costs 2.50; three fees of 0.83 make 2.49, so the adjusted instalment
    // carries 0.84.
    const zv::Currency taxaTotal = (valor * taxa).arredondaFormatado(2);
    const QString nome = nomeCartao.trimmed().toUpper();
    const bool naUltima = nome == QLatin1String("BANESE") || nome == QLatin1String("BANESECARD");
    // Index that takes both differences, amount and fee: the last instalment for the two card
    // names tested above, the first for other cards. With one instalment both are index 0.
    const int ajustada = naUltima ? n - 1 : 0;
    const zv::Currency cada = (valor / std::int64_t(n)).arredondaFormatado(2);
    const zv::Currency taxaCada = (cada * taxa).arredondaFormatado(2);
    for (int i = 0; i < n; ++i) {
        TParcelaPgto p;
        p.valor = cada;
        p.desconto = taxaCada;
        if (i == ajustada) {
            p.valor += valor - cada * std::int64_t(n);
            p.desconto += taxaTotal - taxaCada * std::int64_t(n);
        }
        p.dataVencimento = datas.at(i);
        parcelas.append(p);
    }
    return parcelas;
}

} // namespace parcelamento

// --- Store credit: the reads and the generators ---

QString TPagamentoEmCrediario::getTipoVencimento(int cdCliente, int& vencimento1, int& vencimento2) const
{
    zv::db::Consulta q(conexao, QStringLiteral("SELECT dsPublicoPrivado AS tipoVencimento, nrDiaVenc, nrDiaVenc2 "
                                               "FROM Cliente WHERE cdPessoa = :cdCliente"));
    q.executa({{"cdCliente", cdCliente}});
    if (!q.proxima()) {
        vencimento1 = 0;
        vencimento2 = 0;
        return QStringLiteral("I");
    }
    // Columns are read by position, so these indexes must follow the order of the SELECT list.
    vencimento1 = q.valor(1).toInt();
    vencimento2 = q.valor(2).toInt();
    return q.valor(0).toString();
}

QString TPagamentoEmCrediario::getFlagEmpresa() const
{
    return ConfiguracaoLoja().atual(conexao)->flagEmpresa().toUpper();
}

QString TPagamentoEmCrediario::getRamoAtividade() const
{
    return ConfiguracaoLoja().atual(conexao)->ramoAtividade();
}

QDateTime TPagamentoEmCrediario::getDataServidor() const { return zv::db::Relogio::agoraServidor(conexao); }

int TPagamentoEmCrediario::getDiasCarencia() const
{
    const int dias = ConfiguracaoLoja().atual(conexao)->diasCarencia();
    // A stored 0 stands for the default, so only non-zero settings take effect as they are.
    return dias == 0 ? 5 : dias;
}

QList<QDate> TPagamentoEmCrediario::gerarVencimentosPorTipo(int codCliente, int numeroParcelas,
                                                            int numDiasVencimento) const
{
    int dia1 = 0, dia2 = 0;
    // The call also fills dia1 and dia2, so it has to come before the date calculation that uses
    // them.
    const QString tipo = parcelamento::tipoVencimentoEfetivo(getTipoVencimento(codCliente, dia1, dia2));
    // Only type "2" uses grace days, so the setting is not read for the others.
    const int carencia = tipo == QLatin1String("2") ? getDiasCarencia() : 0;
    return parcelamento::vencimentosPorTipo(tipo, numeroParcelas, numDiasVencimento, dia1, dia2, carencia,
                                            getDataServidor().date());
}

QList<QDate> TPagamentoEmCrediario::gerarVencimentosPorPrazos(int numeroParcelas, const DiasVencimento& diasVenc) const
{
    return parcelamento::vencimentosPorPrazos(numeroParcelas, diasVenc, getDataServidor().date());
}

void TPagamentoEmCrediario::gerarParcelas(int codCliente, int numDiasVencimento)
{
    // valor and numeroParcelas must already be set. Clearing before the database reads keeps
    // instalments of an earlier plan from surviving an exception.
    parcelas.clear();
    if (numeroParcelas <= 0)
        return;
    parcelas = parcelamento::parcelasCrediario(valor, numeroParcelas,
                                               gerarVencimentosPorTipo(codCliente, numeroParcelas, numDiasVencimento));
}

// The customer plays no part here: the offsets alone fix the dates, so no due type is read.
void TPagamentoEmCrediario::gerarParcelas(int /*codCliente*/, const DiasVencimento& diasVenc)
{
    parcelas.clear();
    if (numeroParcelas <= 0)
        return;
    parcelas = parcelamento::parcelasCrediario(valor, numeroParcelas, gerarVencimentosPorPrazos(numeroParcelas, diasVenc));
}

// --- Card receivables ---

QList<QDate> TCartao::gerarVencimentos(qint8 numParcelas, const QDate& dataBase) const
{
    QList<QDate> datas;
    for (int k = 1; k <= numParcelas; ++k) {
        // A term of 30 gives 30, 60 and 90 days from dataBase. Moving one date to a working day
        // does not shift the later ones, as each is counted from the base.
        const int dias = prazoCadastro > 0 ? prazoCadastro * k : 31 * k;
        datas.append(proximoDiaUtil(dataBase.addDays(dias)));
    }
    return datas;
}

void TCartao::gerarParcelas(qint8 numParcelas, const QDate& dataBase)
{
    if (numParcelas <= 0)
        return;
    // A second call adds a second set, so a caller that regenerates must clear parcelas first.
    parcelas.append(parcelamento::parcelasCartao(valor, taxaAdiministracao, nomeCartaoSistema,
                                                 gerarVencimentos(numParcelas, dataBase)));
}

} // namespace zv::vendas
