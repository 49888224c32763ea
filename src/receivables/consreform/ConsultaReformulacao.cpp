/*
 * Reads the renegotiation letters from the database and shapes them for the reprint and for the
 * list report. A letter is an integer in Parc_Reformuladas but six-digit text in Lancto and
 * Parcela, and numeroCarta carries it from one side to the other. For a reprint, documentoDaCarta
 * picks the launch and loads its instalments, and linhasCarta and duplicatasCarta then build text
 * and duplicates from that structure without going back to the database. listaReformulacoes runs
 * on its own: it collects rows from three sources in one column layout and sorts them so that the
 * report can group them. The queries are all SELECTs, and no state is kept between calls.
 */
#include "receivables/consreform/ConsultaReformulacao.h"

#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>

namespace zv::receber::consreform {

namespace {

// An invalid date comes out as empty text, so an instalment without a due date leaves a gap in its
// line instead of stopping the letter.
QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The launch a letter created under its person: the kind whose type matches a renegotiation
// (receivable "B" type 22, payable "A" type 25) first.
std::optional<std::pair<QString, QString>> lanctoDaCarta(const QSqlDatabase& db, const QString& numero, int cdPessoa)
{
    // A launch whose kind and type fit a renegotiation sorts as 0 and the others as 1, so an "A"
    // of type 25 wins over a "B" of type 3. When both fit, or neither does, the descending kind
    // puts "B" before "A". LIMIT 1 then keeps a single launch.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT dsStatus, dsObs FROM Lancto WHERE dsLancamento = :CARTA AND cdPessoa = :PESSOA AND dsStatus IN ('B', 'A') "
        "ORDER BY CASE WHEN (dsStatus = 'B' AND cdTipo = 22) OR (dsStatus = 'A' AND cdTipo = 25) THEN 0 ELSE 1 END, "
        "dsStatus DESC LIMIT 1"));
    q.executa({{"CARTA", numero}, {"PESSOA", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    return std::make_pair(q.valor(0).toString(), q.valor(1).toString());
}

} // namespace

// Pads with zeros but does not cut: 42 gives "000042" and 1234567 stays "1234567". The result is
// compared as text with dsLancamento, so the width must stay the one used when launches are
// numbered.
QString numeroCarta(int nrCarta) { return QStringLiteral("%1").arg(nrCarta, 6, 10, QLatin1Char('0')); }

// The cut to 20 characters comes before the trim, so leading blanks count towards it. "000.123-4"
// loses its separators and gives 1234. A blank between digits is not a separator here, so "12 3"
// is no number.
std::optional<int> numeroCartaDigitado(const QString& texto)
{
    // The separators of a typed number go; any other character (a letter: "1O") makes it no number.
    QString digitos;
    for (QChar c : texto.left(20).trimmed())
        if (!QStringLiteral(".,-/\\").contains(c))
            digitos += c;
    for (QChar c : digitos)
        if (!c.isDigit())
            return std::nullopt;
    bool ok = false;
    // The conversion fails on empty text, as when just "-" was typed, and on a number too large
    // for an int, such as 9999999999. Both give no number.
    const int n = digitos.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

zv::Currency DocumentoCarta::total() const
{
    // Summed again at each call and not stored, so it follows whatever parcelas holds at that
    // moment.
    zv::Currency t;
    for (const NovaParcela& p : parcelas)
        t += p.vlValor;
    return t;
}

std::optional<DocumentoCarta> documentoDaCarta(const QSqlDatabase& db, int nrCarta, int cdPessoa)
{
    const QString numero = numeroCarta(nrCarta);
    // The kind chosen here also filters the instalments below. The person may have both an "A" and
    // a "B" launch under this number, and their instalments must not be mixed in one letter.
    const auto lancto = lanctoDaCarta(db, numero, cdPessoa);
    if (!lancto)
        return std::nullopt;
    DocumentoCarta d;
    d.dsStatus = lancto->first;
    d.dsObs = lancto->second;
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT dsLancamento, dsDocumento, dtVencimento, vlValor FROM Parcela "
        "WHERE dsLancamento = :CARTA AND dsStatus = :STATUS AND cdPessoa = :PESSOA ORDER BY nrParcelas NULLS FIRST, dtVencimento NULLS FIRST"));
    // A launch without instalments still gives a document, with parcelas empty. No result at all
    // means that the launch itself was not found.
    q.executa({{"CARTA", numero}, {"STATUS", d.dsStatus}, {"PESSOA", cdPessoa}});
    while (q.proxima())
        d.parcelas << NovaParcela{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toDate(),
                                  zv::Currency::deVariant(q.valor(3))};
    return d;
}

QStringList linhasCarta(const DocumentoCarta& doc)
{
    const QString vazia = QStringLiteral("     ");
    // The list holds 13 entries plus one per instalment: three of heading, two for the total, four
    // blank and four of closing. Two instalments give 15.
    QStringList l{vazia, QStringLiteral("DUPLICATA               VENCIMENTO                  VALOR"), vazia};
    // The gaps are fixed runs of blanks, not padding to a column: the date starts 15 characters
    // after the end of the document, whatever its length.
    for (const NovaParcela& p : doc.parcelas)
        l << p.dsDocumento + QString(15, QLatin1Char(' ')) + dataTexto(p.dtVencimento) + QString(18, QLatin1Char(' ')) +
                p.vlValor.formata(2);
    l << vazia << QStringLiteral("Total --->") + QString(42, QLatin1Char(' ')) + doc.total().formata(2);
    for (int i = 0; i < 4; ++i)
        l << vazia;
    // The observation takes its entry even when it is empty, so the signature stays at the same
    // distance from the total.
    l << doc.dsObs << QStringLiteral("                     Atenciosamente,") << vazia
      << QStringLiteral("             _________________________________");
    return l;
}

QList<DadosDuplicata> duplicatasCarta(const DocumentoCarta& doc, int cdPessoa, const QString& nmPessoa,
                                      const QDate& dtCarta, const QDate& hoje)
{
    QList<DadosDuplicata> r;
    for (const NovaParcela& p : doc.parcelas) {
        DadosDuplicata d;
        d.cdPessoa = cdPessoa;
        d.nomeSacado = nmPessoa;
        // The invoice value is the whole letter and is repeated on the duplicates, while d.valor
        // below is the instalment alone. Three instalments of 100,00 give three duplicates with
        // valorFatura 300,00 and valor 100,00.
        d.valorFatura = doc.total();
        d.numeroFatura = p.dsLancamento;
        d.valor = p.vlValor;
        // Blanks go before the cut, so ten significant characters fit: "000 012 345 6" gives
        // "0000123456", where cutting first would leave "00001234". The copy keeps the
        // instalment's own text unchanged.
        d.nrOrdem = QString(p.dsDocumento).remove(QLatin1Char(' ')).left(10);
        d.vencimento = p.dtVencimento;
        d.emissao = dtCarta;
        d.impressao = hoje;
        r << d;
    }
    return r;
}

std::optional<PessoaCarta> pessoaDaCarta(const QSqlDatabase& db, int nrCarta)
{
    // Parc_Reformuladas has a row per old instalment, so the join can repeat the person, and LIMIT
    // 1 reduces that to one. If several persons share the letter number, the lowest code is taken.
    // The number is bound here as an integer, not as six-digit text.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P JOIN Parc_Reformuladas R "
                                          "ON P.cdPessoa = R.cdPessoa WHERE R.nrCarta = :CARTA ORDER BY P.cdPessoa LIMIT 1"));
    q.executa({{"CARTA", nrCarta}});
    if (!q.proxima())
        return std::nullopt;
    return PessoaCarta{q.valor(0).toInt(), q.valor(1).toString()};
}

zv::rel::Dados listaReformulacoes(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    // The order is a contract by position: the three blocks below append their values in this
    // sequence, and the sort at the end reads indexes 0, 2, 3 and 4. A column added in the middle
    // must be added in all of those places.
    const QStringList colunas{QStringLiteral("nmPessoa"),    QStringLiteral("dtCarta"),      QStringLiteral("dslancamento"),
                              QStringLiteral("cdPessoa"),    QStringLiteral("dsstatus"),     QStringLiteral("vlvalor"),
                              QStringLiteral("nrCarta"),     QStringLiteral("dtEmissao"),    QStringLiteral("dtvencimento"),
                              QStringLiteral("dsDocumento"), QStringLiteral("ValorParcela"), QStringLiteral("origem")};
    QList<QVariantList> linhas;
    // Amounts leave as doubles from all three sources, so a column does not mix the types that the
    // driver returned.
    const auto dinheiro = [](const QVariant& v) { return QVariant(zv::Currency::deVariant(v).paraDouble()); };

    // The renegotiated instalments, with the old launch they came from.
    zv::db::Consulta antigas(db, QStringLiteral(
        "SELECT S.nmPessoa, R.dtCarta, R.dsLancamento, R.cdPessoa, L.dsStatus, L.vlValor, R.nrCarta, R.dtEmissao, "
        "R.dtVencimento, R.dsDocumento, R.vlValor FROM Parc_Reformuladas R JOIN Pessoa S ON S.cdPessoa = R.cdPessoa "
        "LEFT JOIN Lancto L ON L.dsLancamento = R.dsLancamento AND L.cdPessoa = R.cdPessoa AND L.dtEmissao = R.dtEmissao "
        // Only a launch of the letter's own side (its new launch is "A" for payables, "B" for
        // receivables): an order and a payable of one number and date are not both joined.
        "AND (CASE WHEN EXISTS (SELECT 1 FROM Lancto N WHERE N.cdPessoa = R.cdPessoa AND N.dsStatus = 'A' "
        "AND N.dsLancamento = SUBSTR('000000' || CAST(R.nrCarta AS VARCHAR(12)), LENGTH(CAST(R.nrCarta AS VARCHAR(12))) + 1)) "
        "THEN L.dsStatus IN ('C', 'D', 'A') ELSE L.dsStatus IN ('E', 'F', 'B') END) "
        "WHERE R.dtCarta BETWEEN :INICIO AND :FIM ORDER BY R.nrCarta, R.dtEmissao NULLS FIRST, R.dsLancamento, R.dsDocumento"));
    // The SUBSTR in the query pads as numeroCarta does: for 42 it takes '00000042' from position
    // 3, which is '000042'. The LEFT JOIN keeps an old instalment whose launch is no longer found,
    // with an empty kind.
    antigas.executa({{"INICIO", inicio}, {"FIM", fim}});
    while (antigas.proxima()) {
        linhas << QVariantList{antigas.valor(0), antigas.valor(1).toDate(), antigas.valor(2), antigas.valor(3).toInt(),
                               antigas.valor(4).toString(), dinheiro(antigas.valor(5)), antigas.valor(6).toInt(),
                               antigas.valor(7).toDate(), antigas.valor(8).toDate(), antigas.valor(9),
                               dinheiro(antigas.valor(10)), int(OrigemLista::ParcelaDaCarta)};
    }

    // The cash lines of the renegotiated launches made in the period (the whole last day), each
    // with the instalments its launch holds: the sale's own line and the receipts.
    zv::db::Consulta caixa(db, QStringLiteral(
        "SELECT DISTINCT S.nmPessoa, C.dtDataHora, C.dsLancamento, C.cdPessoa, C.dsStatus, C.vlValor, C.dtData, "
        "P.dtVencimento, P.dsDocumento, P.vlValor + COALESCE(P.vlAcrescimo, 0) - COALESCE(P.vlDesconto, 0), P.nrParcelas "
        "FROM Caixa C JOIN Parcela P ON P.dsLancamento = C.dsLancamento AND P.cdPessoa = C.cdPessoa AND P.dsStatus = C.dsStatus "
        "JOIN Pessoa S ON S.cdPessoa = C.cdPessoa "
        "WHERE EXISTS (SELECT 1 FROM Parc_Reformuladas R WHERE R.dsLancamento = C.dsLancamento AND R.cdPessoa = C.cdPessoa) "
        "AND C.dtDataHora >= :INICIO AND C.dtDataHora < :DEPOIS "
        "ORDER BY C.dsLancamento NULLS FIRST, C.dsStatus NULLS FIRST, C.dtDataHora NULLS FIRST, C.vlValor NULLS FIRST, C.dtData NULLS FIRST, P.nrParcelas NULLS FIRST, P.dsDocumento, P.dtVencimento NULLS FIRST"));
    // The upper bound is midnight after the last day and is excluded. For a period ending on 31
    // March, a line of 31 March at 23:59 is in and one of 1 April at 00:00 is out.
    caixa.executa({{"INICIO", QDateTime(inicio, QTime(0, 0))}, {"DEPOIS", QDateTime(fim.addDays(1), QTime(0, 0))}});
    while (caixa.proxima()) {
        // A cash line of a launch with three instalments gives three rows that repeat the same
        // vlvalor, so adding that column up over rows would count the line three times.
        linhas << QVariantList{caixa.valor(0), zv::db::momentoDe(caixa.valor(1)), caixa.valor(2), caixa.valor(3).toInt(),
                               caixa.valor(4).toString(), dinheiro(caixa.valor(5)), 0,
                               zv::db::momentoDe(caixa.valor(6)).date(), caixa.valor(7).toDate(), caixa.valor(8),
                               dinheiro(caixa.valor(9)), int(OrigemLista::LinhaDeCaixa)};
    }

    // The documents the letters created: only the launch numbered by each letter of the person.
    zv::db::Consulta cartas(db, QStringLiteral(
        "SELECT DISTINCT R.nrCarta, R.cdPessoa, S.nmPessoa FROM Parc_Reformuladas R JOIN Pessoa S ON S.cdPessoa = R.cdPessoa "
        "WHERE R.dtCarta BETWEEN :INICIO AND :FIM ORDER BY R.nrCarta"));
    // DISTINCT reduces the several old instalments of a letter to one row per letter and person.
    // Without it the created document would be listed once per old instalment.
    cartas.executa({{"INICIO", inicio}, {"FIM", fim}});
    zv::db::Consulta novas(db, QStringLiteral(
        "SELECT L.dtEmissao, L.dsLancamento, L.cdPessoa, L.dsStatus, L.vlValor, P.dtVencimento, P.dsDocumento, "
        "P.vlValor + COALESCE(P.vlAcrescimo, 0) - COALESCE(P.vlDesconto, 0) FROM Lancto L "
        "JOIN Parcela P ON P.dsLancamento = L.dsLancamento AND P.cdPessoa = L.cdPessoa AND P.dsStatus = L.dsStatus "
        "WHERE L.dsLancamento = :CARTA AND L.cdPessoa = :PESSOA AND L.dsStatus = :STATUS ORDER BY P.nrParcelas NULLS FIRST"));
    while (cartas.proxima()) {
        const int cdPessoa = cartas.valor(1).toInt();
        const QString numero = numeroCarta(cartas.valor(0).toInt());
        // The same choice of launch as in documentoDaCarta, so the list shows the document that
        // the reprint would show. A letter without a launch is skipped here, but its old
        // instalments are already in the list.
        const auto lancto = lanctoDaCarta(db, numero, cdPessoa);
        if (!lancto)
            continue;
        novas.executa({{"CARTA", numero}, {"PESSOA", cdPessoa}, {"STATUS", lancto->first}});
        while (novas.proxima()) {
            const QDate emissao = novas.valor(0).toDate();
            // The new launch's emission fills both dtCarta and dtEmissao, as these rows carry no
            // letter number.
            linhas << QVariantList{cartas.valor(2), emissao, novas.valor(1), cdPessoa, novas.valor(3).toString(),
                                   dinheiro(novas.valor(4)), 0, emissao, novas.valor(5).toDate(), novas.valor(6),
                                   dinheiro(novas.valor(7)), int(OrigemLista::ResultadoDaCarta)};
        }
    }

    // By person, kind descending, then each launch's rows together in the order read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList& a, const QVariantList& b) {
        // Names are compared by their sort key and then by person code, so two persons with the
        // same name do not get their rows interleaved.
        const QByteArray na = zv::db::chaveOrdem(a[0].toString()), nb = zv::db::chaveOrdem(b[0].toString());
        if (na != nb)
            return na < nb;
        if (a[3].toInt() != b[3].toInt())
            return a[3].toInt() < b[3].toInt();
        // Compared the other way round from the fields above, which puts "B" rows before "A" rows
        // of the same person.
        const QString sa = a[4].toString(), sb = b[4].toString();
        if (sa != sb)
            return sa > sb;
        // Rows of one launch compare as equal, and the stable sort leaves them as they were
        // appended: renegotiated instalments, cash lines, created instalments. The report's launch
        // groups need that contiguity.
        return a[2].toString() < b[2].toString();
    });
    return zv::rel::Dados(colunas, linhas);
}

} // namespace zv::receber::consreform
