/*
 * Turns the payments and bills of a supplier NF-e into numbered rows and totals for the payment
 * form. At-sight amounts are merged into row 1, bills follow in file order and cards come last.
 * One counter numbers them all, so a row's number and the letter of its document stay in step. The
 * result is built in a local value, so an error thrown halfway hands nothing to the caller.
 */
#include "receipt/xml/PagamentosXML.h"
#include "platform/core/NumeroArquivo.h"

#include "platform/core/Erro.h"

namespace zv::recebimento::xml {

namespace {

const QString Letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWYXZ");

// An amount of the file as the NF-e writes it (decimal point, no thousands, no exponent) as
// money; any other text ("1e3", "1,250", "12.5O") is an error naming the field.
zv::Currency valorXml(const QString& texto, const QString& campo)
{
    double v = 0;
    try {
        v = zv::numeroDeArquivo(texto, campo, zv::FormatoNumero{u'.', false, -1, false});
    } catch (const zv::Erro&) {
        // Rethrown so that the message names the field and quotes the text as the file holds it.
        throw zv::Erro(QStringLiteral("Valor inválido no xml (") + campo + QStringLiteral("): ") + texto);
    }
    return zv::Currency::arredondaCasas(v, 2, campo);
}

// Row 2 of invoice 123 is "123-B"; past row 26 there is no letter and the text ends at the dash.
QString documento(const QString& nrNota, int r) { return nrNota + QLatin1Char('-') + letraParcela(r); }

} // namespace

// 1 gives "A", 24 gives "Y" and 25 gives "X"; 0 or 27 gives an empty text.
QString letraParcela(int n) { return n >= 1 && n <= Letras.size() ? QString(Letras.at(n - 1)) : QString(); }

// Cuts by position without checking the date: "2024-03-09T10:00" gives "09/03/2024", whatever
// follows the tenth character being dropped.
QString CorrigiData(const QString& data) { return data.mid(8, 2) + QLatin1Char('/') + data.mid(5, 2) + QLatin1Char('/') + data.left(4); }

FaturasXML retornaFaturas(const NoXml& doc, const QString& numero, const QDate& hoje, double acrescimo)
{
    const NoXml& inf = infNFe(doc);
    const QString nrNota = numero.isEmpty() ? inf.textoDe(u"ide/nNF") : numero;
    FaturasXML f;
    QList<const NoXml*> pagamentos;
    if (const NoXml* pag = inf.filho(u"pag"))
        pagamentos = pag->todos(u"detPag");

    // At-sight means: each amount summed into its own field and into row 1.
    bool linhaAVista = false;
    zv::Currency aVista;
    for (const NoXml* d : pagamentos) {
        const QString tPag = d->textoDe(u"tPag");
        zv::Currency* destino = nullptr;
        if (tPag == QLatin1String("01"))
            destino = &f.dinheiro;
        else if (tPag == QLatin1String("02"))
            destino = &f.cheque;
        else if (tPag == QLatin1String("16") || tPag == QLatin1String("17") || tPag == QLatin1String("18"))
            destino = &f.deposito;
        // Cards are skipped here too; they get rows of their own after the bills.
        if (!destino)
            continue;
        const zv::Currency v = valorXml(d->textoDe(u"vPag"), QStringLiteral("vPag"));
        *destino += v;
        aVista += v;
        linhaAVista = true;
    }
    // The flag decides, not the sum, so a payment of 0.00 still gets its row.
    if (linhaAVista)
        f.linhas.append({1, documento(nrNota, 1), aVista, hoje, QString()});

    // Bills, then the cards, each on the next row.
    int r = linhaAVista ? 1 : 0;
    zv::Currency parcelado;
    bool leuDup = false;
    if (const NoXml* cobr = inf.filho(u"cobr")) {
        for (const NoXml* dup : cobr->todos(u"dup")) {
            // With an at-sight row present the first bill is row 2, letter B; without one it is
            // row 1, letter A.
            ++r;
            const QString texto = dup->textoDe(u"dVenc");
            const QDate venc = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
            if (!venc.isValid())
                throw zv::Erro(QStringLiteral("Data de vencimento inválida no xml: ") + texto);
            const zv::Currency v = valorXml(dup->textoDe(u"vDup"), QStringLiteral("vDup"));
            f.linhas.append({r, documento(nrNota, r), v, venc, QStringLiteral("Duplicata")});
            parcelado += v;
            leuDup = true;
        }
    }
    bool leuCartao = false;
    for (const NoXml* d : pagamentos) {
        const QString tPag = d->textoDe(u"tPag");
        if (tPag != QLatin1String("03") && tPag != QLatin1String("04"))
            continue;
        ++r;
        const zv::Currency v = valorXml(d->textoDe(u"vPag"), QStringLiteral("vPag"));
        f.linhas.append({r, documento(nrNota, r), v, hoje, QStringLiteral("Cartao")});
        parcelado += v;
        leuCartao = true;
    }
    if (!linhaAVista && !leuDup && !leuCartao)
        throw zv::Erro(QStringLiteral("Fatura(s) não encontrada(s) no xml."));
    // Only the total is raised, the rows keep the file's amounts: bills of 100.00 and 100.00 at 3
    // percent give 206.00.
    if (acrescimo > 0)
        parcelado = zv::Currency::arredondaCasas(parcelado * (1 + acrescimo / 100), 2);
    f.valorParcelado = parcelado;
    return f;
}

FaturasXML retornaFaturas(const QString& arquivo, const QString& nrNota, const QDate& hoje, double acrescimo)
{
    // The tree lives until the call returns, and the result holds no pointer into it.
    return retornaFaturas(leArquivo(arquivo), nrNota, hoje, acrescimo);
}

} // namespace zv::recebimento::xml
