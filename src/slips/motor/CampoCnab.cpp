/*
 * Records are composed by chained calls that append to one string, so the order of the calls is
 * the order of the fields and nothing is placed by position. Each call is meant to add exactly its
 * width, and fecha checks the total before the record becomes bytes with its line end. Reading
 * goes the other way: campo cuts a field out by position, and valorCampo and dataCampo interpret
 * it, keeping an empty field apart from an unreadable one.
 */
#include "slips/motor/CampoCnab.h"

#include "platform/core/Erro.h"
#include "platform/text/CpfCnpj.h"

namespace zv::boletos::cnab {

QString textoCnab(const QString& texto)
{
    // Decomposition splits an accented letter into its base and a combining mark, and the loop
    // drops the mark: "São" gives "SAO". A character with no such base, such as "º", becomes one
    // blank.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const ushort u = c.unicode();
        r += (u >= 32 && u < 127) ? c.toUpper() : QLatin1Char(' ');
    }
    return r;
}

QString soDigitosCnab(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

Linha& Linha::a(const QString& texto, int tamanho)
{
    // The text is converted before it is cut, because dropping marks can change its length.
    m_texto += textoCnab(texto).left(tamanho).leftJustified(tamanho, QLatin1Char(' '));
    return *this;
}

Linha& Linha::n(const QString& digitos, int tamanho)
{
    const QString d = soDigitosCnab(digitos);
    m_texto += d.right(tamanho).rightJustified(tamanho, QLatin1Char('0'));
    return *this;
}

Linha& Linha::documento(const QString& cpfCnpj, int tamanho)
{
    // Letters must survive here, so soDigitosCnab is not used as it is in n.
    const QString d = zv::documento::caracteres(cpfCnpj);
    m_texto += d.right(tamanho).rightJustified(tamanho, QLatin1Char('0'));
    return *this;
}

// The sign is dropped, since the field has no place for it.
Linha& Linha::n(qint64 numero, int tamanho) { return n(QString::number(numero < 0 ? -numero : numero), tamanho); }

Linha& Linha::v(zv::Currency valor, int tamanho, int casas)
{
    // The raw value counts ten-thousandths, so with two decimals the loop divides by 10 twice:
    // 12.34 is 123400 raw and becomes 1234, written in 13 positions as 0000000001234.
    std::int64_t bruto = valor.arredondaFormatado(casas).bruto();
    if (bruto < 0)
        bruto = -bruto;
    for (int i = casas; i < 4; ++i)
        bruto /= 10;
    const QString d = QString::number(bruto);
    // Must be tested before n, which would keep only the last digits and write a smaller amount
    // without any error.
    if (d.size() > tamanho)
        throw zv::Erro(QStringLiteral("Valor %1 não cabe no arquivo de remessa.").arg(valor.formata(2)));
    return n(d, tamanho);
}

Linha& Linha::d(const QDate& data, int tamanho)
{
    if (!data.isValid())
        return zeros(tamanho);
    // Widths other than 6 write eight digits, so callers pass 6 or 8.
    m_texto += data.toString(tamanho == 6 ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
    return *this;
}

Linha& Linha::brancos(int tamanho)
{
    m_texto += QString(tamanho, QLatin1Char(' '));
    return *this;
}

Linha& Linha::zeros(int tamanho)
{
    m_texto += QString(tamanho, QLatin1Char('0'));
    return *this;
}

Linha& Linha::junta(const Linha& trecho, int tamanho)
{
    if (trecho.tamanho() != tamanho)
        throw zv::Erro(QStringLiteral("Trecho do arquivo de remessa com %1 posições em vez de %2.")
                           .arg(trecho.tamanho())
                           .arg(tamanho));
    m_texto += trecho.m_texto;
    return *this;
}

QByteArray Linha::fecha(int largura) const
{
    // A field of the wrong width anywhere in the record shows up here, before the record can reach
    // a file.
    if (m_texto.size() != largura)
        throw zv::Erro(QStringLiteral("Registro do arquivo de remessa com %1 posições em vez de %2.")
                           .arg(m_texto.size())
                           .arg(largura));
    return m_texto.toLatin1() + "\r\n";
}

QString campo(const QByteArray& linha, int inicio, int fim)
{
    // A field that starts past the end of the line is empty; one that starts inside but runs past
    // it comes back short.
    if (inicio < 1 || fim < inicio || linha.size() < inicio)
        return {};
    return QString::fromLatin1(linha.mid(inicio - 1, fim - inicio + 1));
}

namespace {

// Blanks do not pass, so callers trim first and a blank between digits makes the field unreadable.
bool soDigitosOuBrancos(const QString& t)
{
    for (QChar c : t)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return true;
}

} // namespace

std::optional<zv::Currency> valorCampo(const QByteArray& linha, int inicio, int fim, int casas)
{
    const QString d = campo(linha, inicio, fim).trimmed();
    if (d.isEmpty())
        return zv::Currency();
    if (!soDigitosOuBrancos(d) || d.size() > 18)
        return std::nullopt;
    std::int64_t v = d.toLongLong();
    // Reverses the scaling of Linha::v: 0000000001234 with two decimals is 1234, then 123400 raw,
    // which is 12.34.
    for (int i = casas; i < 4; ++i)
        v *= 10;
    return zv::Currency::deBruto(v);
}

std::optional<QDate> dataCampo(const QByteArray& linha, int inicio, int fim)
{
    const QString t = campo(linha, inicio, fim).trimmed();
    if (t.isEmpty())
        return QDate();
    if (!soDigitosOuBrancos(t))
        return std::nullopt;
    // A field of zeros means no date and has to be caught before parsing, which would report it as
    // unreadable.
    if (t.toLongLong() == 0)
        return QDate();
    QDate d;
    if (t.size() == 6) {
        // Qt reads "yy" as 19yy, so 150324 parses as 1924 and is moved to 2024.
        d = QDate::fromString(t, QStringLiteral("ddMMyy"));
        // Two-digit years are of this century.
        if (d.isValid() && d.year() < 2000)
            d = d.addYears(100);
    } else if (t.size() == 8) {
        d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    }
    // Also reached for lengths other than 6 and 8, where `d` was never set.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace zv::boletos::cnab
