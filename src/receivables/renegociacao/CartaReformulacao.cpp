/*
 * Prepares what is printed once a renegotiation is stored: the closing lines of the letter and one
 * record per duplicate. The letter takes its instalments and balances from the database, so
 * novasParcelasCarta has to run after the new launch was written, while the duplicates are filled
 * from the rows and the selection the caller still holds in memory.
 */
#include "receivables/renegociacao/CartaReformulacao.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace zv::receber {

QList<NovaParcelaCarta> novasParcelasCarta(const QSqlDatabase& db, const QString& carta, const QString& status, int cdPessoa)
{
    // The columns are read by position below: document, due date, then the balance computed by the
    // shared expression put in place of %1.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDocumento, dtVencimento, %1 AS Saldo FROM Parcela"
                                          " WHERE dsLancamento = :CARTA AND dsStatus = :FL_STATUS AND cdPessoa = :COD_CLIENTE"
                                          " ORDER BY nrParcelas NULLS FIRST")
                               .arg(zv::dominio::sqlSaldoParcela()));
    q.executa({{"CARTA", carta}, {"FL_STATUS", status}, {"COD_CLIENTE", cdPessoa}});
    QList<NovaParcelaCarta> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), zv::db::momentoDe(q.valor(1)).date(), zv::Currency::deVariant(q.valor(2))});
    return r;
}

namespace {

QString semBrancosFinais(QString t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}

} // namespace

QString primeiroPedaco(const QString& linha, int largura)
{
    const QString t = semBrancosFinais(QString(linha).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    if (t.size() <= largura)
        return t;
    // The search starts at the position just after the width, so a word that ends exactly there
    // stays whole: with width 5, "abcde fgh" gives "abcde". "abcdefgh" has no blank to break at
    // and is cut to "abcde" as well. A blank at position 0 does not count as a break.
    const qsizetype branco = t.lastIndexOf(QLatin1Char(' '), largura);
    return semBrancosFinais(branco > 0 ? t.left(branco) : t.left(largura));
}

QStringList pedacosObservacoes(const QStringList& observacoes)
{
    // Every piece of each line, wrapped at blanks to 60 characters: nothing typed is left out of
    // the letter the customer gets.
    QStringList r;
    for (const QString& o : observacoes) {
        QString resto = semBrancosFinais(QString(o).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        // The body runs before the test, so an empty observation line still gives one empty piece
        // and keeps its place in the letter. The blanks at the break are dropped after each piece,
        // so the next one starts with a word.
        do {
            const QString pedaco = primeiroPedaco(resto, 60);
            r.append(pedaco);
            resto = resto.mid(pedaco.size());
            while (resto.startsWith(QLatin1Char(' ')))
                resto.remove(0, 1);
        } while (!resto.isEmpty());
    }
    return r;
}

QStringList linhasCarta(const QList<NovaParcelaCarta>& novas, const QStringList& observacoes)
{
    const QString vazia = QStringLiteral("     ");
    QStringList r{vazia, QStringLiteral("DUPLICATA             VENCIMENTO               VALOR")};
    zv::Currency soma;
    for (const NovaParcelaCarta& n : novas) {
        r.append(n.dsDocumento + QString(12, QLatin1Char(' ')) + n.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                 QString(15, QLatin1Char(' ')) + n.Saldo.formata(2));
        // The total adds the balances read from the database, the same figures printed on the
        // lines above it.
        soma += n.Saldo;
    }
    r.append(QStringLiteral("   Total --->") + QString(34, QLatin1Char(' ')) + soma.formata(2));
    r.append(pedacosObservacoes(observacoes));
    for (int i = 0; i < 5; ++i)
        r.append(vazia);
    r.append(QStringLiteral("    Atenciosamente, _________________________________"));
    return r;
}

QList<DadosDuplicata> duplicatasReformulacao(int cdPessoa, const QString& nomePessoa, zv::Currency total,
                                             const QList<LinhaSelecao>& selecao, const QList<LinhaNova>& novas,
                                             const QStringList& observacoes, const QDate& hoje)
{
    QList<DadosDuplicata> r;
    for (int k = 0; k < novas.size(); ++k) {
        DadosDuplicata d;
        d.cdPessoa = cdPessoa;
        d.nomeSacado = nomePessoa;
        d.valorFatura = total;
        // Paired by position only: with two selected rows and three new instalments, the third
        // duplicate has no invoice number.
        d.numeroFatura = k < selecao.size() ? selecao[k].pedido : QString();
        d.valor = novas[k].valor;
        // Same rule as gravaReformulacao uses when it stores the instalment, blanks out and then
        // ten characters, so the paper and the stored row carry the same number.
        d.nrOrdem = QString(novas[k].documento).remove(QLatin1Char(' ')).left(10);
        d.vencimento = novas[k].vencimento;
        d.impressao = hoje;
        d.emissao = hoje;
        d.observacao = observacoes;
        r.append(d);
    }
    return r;
}

} // namespace zv::receber
