/*
 * Converts a file's number in two stages. First decimal checks the text against the format and
 * rewrites it with a point, while decimalDe handles blanks and turns a mismatch into an Erro. Then
 * the public readers convert that text to a double or to Currency, and report a failed conversion
 * through the same recusa.
 */
#include "platform/core/NumeroArquivo.h"

#include "platform/core/Erro.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace zv {

namespace {

// The field as an exact decimal text with a point ("-1234.5"), none when it is no number of the format.
std::optional<QString> decimal(const QString& original, const FormatoNumero& f)
{
    QString t = original.trimmed();
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t.remove(0, 1);
    }
    // The sign that is not the decimal separator: a thousands mark when the format allows one,
    // otherwise a reason to refuse the field.
    const QChar outro = f.decimal == u',' ? u'.' : u',';
    QString inteiro = t;
    QString fracao;
    // The split is at the first separator; a second one stays in fracao and fails the digit test
    // below.
    if (const qsizetype d = t.indexOf(f.decimal); d >= 0) {
        inteiro = t.left(d);
        fracao = t.mid(d + 1);
    }
    if (inteiro.contains(outro)) {
        if (!f.milhar)
            return std::nullopt;
        // With a point as the mark, "1.234" passes, while "12.34" and "1234.567" do not.
        const QString grupos = QStringLiteral("^\\d{1,3}(\\%1\\d{3})+$").arg(outro);
        if (!QRegularExpression(grupos).match(inteiro).hasMatch())
            return std::nullopt;
        inteiro.remove(outro);
    }
    static const QRegularExpression digitos(QStringLiteral("^\\d*$"));
    // Either side may be empty but not both: "5," and ",5" are numbers, a lone "-" or "," is not.
    if (!digitos.match(inteiro).hasMatch() || !digitos.match(fracao).hasMatch() || (inteiro.isEmpty() && fracao.isEmpty()))
        return std::nullopt;
    // Decimals are counted as written, zeros included: "1,500" is refused when casas is 2.
    if (f.casas >= 0 && fracao.size() > f.casas)
        return std::nullopt;
    QString r = (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + (fracao.isEmpty() ? QString() : u'.' + fracao);
    return negativo ? u'-' + r : r;
}

Erro recusa(const QString& texto, const QString& local, const FormatoNumero& f)
{
    // The leading space tells localNoArquivo's finished phrase from a bare field name, which still
    // has to be wrapped. Dropping that space there would wrap the phrase twice.
    const QString onde = local.startsWith(QLatin1String(" ")) ? local : local.isEmpty() ? QString() : QStringLiteral(" no campo \"%1\"").arg(local);
    if (texto.trimmed().isEmpty())
        return Erro(QStringLiteral("Valor em branco%1 do arquivo.").arg(onde));
    const QString exemplo = f.decimal == u',' ? (f.milhar ? QStringLiteral("1.234,56") : QStringLiteral("1234,56"))
                                              : (f.milhar ? QStringLiteral("1,234.56") : QStringLiteral("1234.56"));
    const QString casas = f.casas < 0 ? QString()
                          : f.casas == 0 ? QStringLiteral(", sem casas decimais")
                                         : QStringLiteral(", com no máximo %1 casas decimais").arg(f.casas);
    return Erro(QStringLiteral("\"%1\" não é um número válido%2 do arquivo. O arquivo deve trazer os números como %3%4.")
                    .arg(texto.trimmed(), onde, exemplo, casas));
}

QString decimalDe(const QString& texto, const QString& local, const FormatoNumero& f)
{
    // Without vazioZero a blank goes on to decimal, which refuses it for having no digits.
    if (texto.trimmed().isEmpty() && f.vazioZero)
        return QStringLiteral("0");
    const std::optional<QString> d = decimal(texto, f);
    if (!d)
        throw recusa(texto, local, f);
    return *d;
}

} // namespace

QString localNoArquivo(const QString& campo, int linha, int coluna)
{
    QString r = QStringLiteral(" no campo \"%1\"").arg(campo);
    if (linha > 0)
        r += QStringLiteral(" da linha %1").arg(linha);
    if (coluna > 0)
        r += QStringLiteral(", coluna %1,").arg(coluna);
    if (r.endsWith(u','))
        r.chop(1);
    return r;
}

double numeroDeArquivo(const QString& texto, const QString& local, FormatoNumero formato)
{
    bool ok = false;
    const double v = decimalDe(texto, local, formato).toDouble(&ok);
    // A text of 400 digits fits the format but not a double, so it is refused here.
    if (!ok || !std::isfinite(v))
        throw recusa(texto, local, formato);
    return v;
}

Currency moedaDeArquivo(const QString& texto, const QString& local, FormatoNumero formato)
{
    const QString d = decimalDe(texto, local, formato);
    try {
        // Currency reads the decimal text directly, so the amount never passes through a double's
        // binary rounding.
        return Currency::deTexto(d);
    } catch (const Erro&) {
        throw recusa(texto, local, formato);
    }
}

} // namespace zv
