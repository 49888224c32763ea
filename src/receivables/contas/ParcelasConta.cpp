/*
 * Turns the text cells of an instalment grid into amounts and dates, builds the rows of a schedule
 * and checks them before a save. montaParcelas splits the net total with divideValor and writes
 * the parts back as text; verificaLinhas later reads the cells again and reports the first refusal
 * with its position. The functions hold no state: each works on the rows it is given, and only
 * cortaDocumentos changes them in place.
 */
#include "receivables/contas/ParcelasConta.h"

#include "frame/util/FuncoesTexto.h"

#include <QSet>

namespace zv::contas {

QStringList titulosParcelas()
{
    // The order must follow ColunaParcela, since a heading is matched to its column by position
    // alone.
    return {QStringLiteral("Parcela"),    QStringLiteral("Documento"), QStringLiteral("Valor"),
            QStringLiteral("Amortizado"), QStringLiteral("Saldo"),     QStringLiteral("Vencimento"),
            QStringLiteral("Pagamento"),  QStringLiteral("Acréscimo"), QStringLiteral("Desconto"),
            QStringLiteral("Observação"), QStringLiteral("Nº Documento")};
}

QString textoValor(zv::Currency v)
{
    return v.formata(2);
}

zv::Currency valorCelula(const QString& celula)
{
    const QString t = celula.trimmed();
    return t.isEmpty() ? zv::Currency() : zv::Currency::deTexto(t);
}

bool celulaDataVazia(const QString& celula)
{
    QString t = celula;
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

zv::Currency valorCelulaOuZero(const QString& celula)
{
    try {
        return valorCelula(celula);
    } catch (const std::exception&) {
        return {};
    }
}

bool celulaTemDigito(const QString& celula)
{
    for (QChar c : celula)
        if (c.isDigit())
            return true;
    return false;
}

QDate dataCelula(const QString& celula)
{
    if (celulaDataVazia(celula))
        return {};
    // An impossible date such as 31/02/2024 comes back invalid, just as a blank cell does;
    // celulaDataVazia tells the two apart.
    return QDate::fromString(celula.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QList<zv::Currency> divideValor(zv::Currency total, int n)
{
    n = qMax(1, n);
    const zv::Currency parte = (total / std::int64_t(n)).arredondaFormatado(2);
    QList<zv::Currency> partes;
    zv::Currency acumulado;
    for (int k = 1; k < n; ++k) {
        partes << parte;
        acumulado += parte;
    }
    // The last part absorbs the rounding, in either direction: 200,00 in 3 gives 66,67 and 66,67,
    // then 200,00 - 133,34 = 66,66.
    partes << total - acumulado;
    return partes;
}

QList<zv::Currency> dividePorPesos(zv::Currency total, const QList<zv::Currency>& pesos)
{
    zv::Currency soma;
    for (const zv::Currency& p : pesos)
        soma += p;
    // This guard also keeps the division below from a zero sum. An empty list of weights still
    // yields one part, the whole total, because divideValor counts 0 as 1.
    if (pesos.isEmpty() || soma <= zv::Currency())
        return divideValor(total, int(pesos.size()));
    QList<zv::Currency> partes;
    zv::Currency acumulado;
    for (qsizetype k = 0; k + 1 < pesos.size(); ++k) {
        // Multiplying before dividing keeps the precision of the share: 10,00 by weights 1 and 2
        // gives 10,00 * 1 / 3 = 3,33, and the last part takes 6,67.
        const zv::Currency parte = (total * pesos[k] / soma).arredondaFormatado(2);
        partes << parte;
        acumulado += parte;
    }
    partes << total - acumulado;
    return partes;
}

QString documentoParcela(const QString& lancamento, int k, int n)
{
    // The cut drops the start of the launch and keeps the instalment number: launch 12345678,
    // instalment 10 of 12, becomes "5678-10/12".
    return UltimosDezCaracteres(QStringLiteral("%1-%2/%3").arg(lancamento).arg(k).arg(n));
}

QList<QDate> vencimentosPorPrazo(const QDate& emissao, int prazo, int n)
{
    QList<QDate> r;
    // Each date counts days from the issue date, not calendar months: 10/01/2024 with term 30
    // gives 09/02/2024, then 10/03/2024. An n below 1 gives an empty list.
    for (int k = 1; k <= n; ++k)
        r << emissao.addDays(qint64(prazo) * k);
    return r;
}

QList<LinhaParcela> montaParcelas(const DadosGrade& d, const QList<LinhaParcela>& atuais)
{
    const int n = qMax(1, d.quantidade);
    const QList<zv::Currency> partes = divideValor(d.valor + d.acrescimo - d.desconto, n);
    const QString zero = textoValor({});
    QList<LinhaParcela> linhas;
    for (int k = 1; k <= n; ++k) {
        LinhaParcela l = k <= atuais.size() ? atuais[k - 1] : LinhaParcela();
        // A kept row may be short; padding it makes the writes by column index below valid.
        while (l.size() < kColunasParcela)
            l << QString();
        l[cParcela] = QString::number(k);
        if (d.geraDocumentos) {
            l[cDocumento] = documentoParcela(d.lancamento, k, n);
            // An instalment with no date supplied gets an empty cell, which verificaLinhas
            // refuses.
            l[cVencimento] = k <= d.vencimentos.size() ? d.vencimentos[k - 1].toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        l[cValor] = textoValor(partes[k - 1]);
        l[cAmortizado] = zero;
        l[cSaldo] = textoValor(partes[k - 1]);
        // The document's increase and discount are already inside the split amounts, so repeating
        // them per row would count them twice: 100,00 + 10,00 - 5,00 in 3 is 35,00 each.
        l[cAcrescimo] = zero;
        l[cDesconto] = zero;
        linhas << l;
    }
    return linhas;
}

namespace {

zv::Currency valorOuZero(const QString& celula)
{
    try {
        return valorCelula(celula);
    } catch (const std::exception&) {
        return {};
    }
}

QString celulaDaLinha(const LinhaParcela& l, int coluna)
{
    return coluna < l.size() ? l[coluna] : QString();
}

} // namespace

bool semAmortizacao(const QList<LinhaParcela>& linhas)
{
    for (const LinhaParcela& l : linhas)
        if (valorOuZero(celulaDaLinha(l, cAmortizado)) > zv::Currency())
            return false;
    return true;
}

zv::Currency somaSaldos(const QList<LinhaParcela>& linhas)
{
    zv::Currency soma;
    for (const LinhaParcela& l : linhas) {
        // The first row without a document ends the sum, even if later rows have one.
        if (celulaDaLinha(l, cDocumento).trimmed().isEmpty())
            break;
        soma += valorOuZero(celulaDaLinha(l, cSaldo));
    }
    return soma;
}

RecusaGrade verificaLinhas(const QList<LinhaParcela>& linhas)
{
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaParcela& l = linhas[i];
        const QString doc = celulaDaLinha(l, cDocumento).trimmed();
        if (doc.isEmpty())
            return {QStringLiteral("Digite um conteúdo para o documento!"), i, cDocumento};
        // Rounding comes first, so a value of 0,004 counts as zero and is refused. An unreadable
        // amount is not reported as a refusal: valorCelula's exception passes to the caller.
        const zv::Currency valor = valorCelula(celulaDaLinha(l, cValor)).arredondaFormatado(2);
        if (valor.ehZero())
            return {QStringLiteral("A parcela deverá possuir um valor maior que 0(zero)!"), i, cValor};
        if (doc.size() > 10)
            return {QStringLiteral("O documento possui mais de 10 (dez)  caracteres!"), i, cDocumento};
        // A due date that is no date ("31/02/2024") is refused, never stored as none.
        if (!dataCelula(celulaDaLinha(l, cVencimento)).isValid())
            return {QStringLiteral("Data inválida!"), i, cVencimento};
        const zv::Currency quitado =
            (valorCelula(celulaDaLinha(l, cAmortizado)) + valorCelula(celulaDaLinha(l, cDesconto))).arredondaFormatado(3);
        const zv::Currency devido = (valorCelula(celulaDaLinha(l, cValor)) + valorCelula(celulaDaLinha(l, cAcrescimo))).arredondaFormatado(3);
        // With value 100,00 and no increase, 95,00 received plus 10,00 discount is 105,00 and is
        // refused; exactly 100,00 passes.
        if (quitado > devido)
            return {QStringLiteral("Valor divergente na parcela verifique!"), i, cDocumento};
    }
    // Pairwise, the outer row from the first: the first pair found is told, on its other row.
    for (int i = 0; i < linhas.size(); ++i) {
        // The first loop has already refused empty documents, so two blanks can't be taken for
        // duplicates here.
        const QString doc = celulaDaLinha(linhas[i], cDocumento).trimmed();
        for (int j = i + 1; j < linhas.size(); ++j)
            if (celulaDaLinha(linhas[j], cDocumento).trimmed() == doc)
                return {QStringLiteral("A parcela possui dois documentos iguais!"), j, cDocumento};
    }
    return {};
}

zv::Currency somaValores(const QList<LinhaParcela>& linhas)
{
    zv::Currency soma;
    for (const LinhaParcela& l : linhas) {
        if (celulaDaLinha(l, cValor).trimmed().isEmpty())
            break;
        // Unlike somaSaldos, an unreadable amount throws here instead of counting as zero.
        soma += valorCelula(celulaDaLinha(l, cValor)).arredondaFormatado(2);
    }
    return soma;
}

EstadoLinha estadoLinha(zv::Currency saldo, const QDate& vencimento, const QDate& hoje)
{
    // The balance is tested before the date, so a settled row is never shown as overdue.
    if (saldo <= zv::Currency())
        return EstadoLinha::Quitada;
    // An invalid QDate sorts before valid ones, so without the isValid() test a row with no due
    // date would look overdue.
    if (vencimento.isValid() && vencimento < hoje)
        return EstadoLinha::Vencida;
    if (vencimento.isValid() && vencimento == hoje)
        return EstadoLinha::VenceHoje;
    return EstadoLinha::AVencer;
}

int cortaDocumentos(QList<LinhaParcela>& linhas)
{
    int cortados = 0;
    for (LinhaParcela& l : linhas) {
        if (l.size() > cDocumento && l[cDocumento].size() > 10) {
            // Cutting can make two documents equal: "A1234567890" and "B1234567890" both become
            // "1234567890", which verificaLinhas refuses if it runs afterwards.
            l[cDocumento] = UltimosDezCaracteres(l[cDocumento]);
            ++cortados;
        }
    }
    return cortados;
}

} // namespace zv::contas
