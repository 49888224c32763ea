// The exchange file's JSON writer.
#include "domain/filiais/EscritorJson.h"

#include "platform/core/Erro.h"

#include <charconv>
#include <cmath>

namespace zv::filiais {

namespace {

void acrescentaHex4(QByteArray& saida, char16_t unidade)
{
    static constexpr char digitos[] = "0123456789ABCDEF";
    saida += "\\u";
    saida += digitos[(unidade >> 12) & 0xF];
    saida += digitos[(unidade >> 8) & 0xF];
    saida += digitos[(unidade >> 4) & 0xF];
    saida += digitos[unidade & 0xF];
}

} // namespace

QByteArray textoJson(QStringView texto)
{
    QByteArray saida;
    saida.reserve(texto.size() + 2);
    saida += '"';
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\b': saida += "\\b"; break;
        case u'\t': saida += "\\t"; break;
        case u'\n': saida += "\\n"; break;
        case u'\f': saida += "\\f"; break;
        case u'\r': saida += "\\r"; break;
        case u'"': saida += "\\\""; break;
        case u'/': saida += "\\/"; break;
        case u'\\': saida += "\\\\"; break;
        default:
            // Only units from 32 to 127 reach the cast to char, so it loses nothing and the output
            // stays ASCII.
            if (u < 32 || u > 127)
                acrescentaHex4(saida, u);
            else
                saida += char(u);
        }
    }
    saida += '"';
    return saida;
}

QByteArray numeroJson(double valor)
{
    if (!std::isfinite(valor))
        throw zv::Erro(QStringLiteral("Valor numérico inválido para o arquivo de importação."),
                       QStringLiteral("NaN ou infinito"));
    if (valor == 0)
        return QByteArrayLiteral("0");

    // 15 significant digits in scientific form: d.dddddddddddddde[+-]x
    char buf[64];
    // std::to_chars ignores the locale, so the separator is always a point. Precision 14 gives one
    // digit before it and 14 after: 12.5 becomes 1.25000000000000e+01. The sign is left out here
    // and put back when the text is assembled.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    const std::string_view sci(buf, r.ptr - buf);
    const auto posE = sci.find('e');
    std::string digitos;
    for (char c : sci.substr(0, posE))
        if (c != '.')
            digitos += c;
    int expoente = 0;
    // std::from_chars accepts a minus but not a plus, so the plus is stepped over. The exponent is
    // taken after rounding, so a value that rounds up to 1E15 is also laid out as one.
    std::from_chars(sci.data() + posE + 1 + (sci[posE + 1] == '+' ? 1 : 0), sci.data() + sci.size(), expoente);
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();

    std::string saida = valor < 0 ? "-" : "";
    if (expoente >= -5 && expoente < 15) {
        if (expoente >= 0) {
            const std::size_t inteiros = std::size_t(expoente) + 1;
            // Digits 3 with exponent 2 need three integer places and are padded to 300; digits 125
            // with exponent 1 are cut after two places, giving 12.5.
            if (digitos.size() <= inteiros) {
                saida += digitos + std::string(inteiros - digitos.size(), '0');
            } else {
                saida += digitos.substr(0, inteiros) + '.' + digitos.substr(inteiros);
            }
        } else {
            // For 0.05 the digits are 5 and the exponent is -2, so one zero goes between the point
            // and the digits.
            saida += "0." + std::string(std::size_t(-expoente - 1), '0') + digitos;
        }
    } else {
        saida += digitos.substr(0, 1);
        if (digitos.size() > 1)
            saida += '.' + digitos.substr(1);
        saida += 'E' + std::to_string(expoente);
    }
    return QByteArray::fromStdString(saida);
}

QByteArray dataJson(const QDateTime& valor)
{
    if (!valor.isValid())
        return QByteArray(DataVaziaJson);
    return (valor.date().toString(u"yyyy-MM-dd") + u'T' + valor.time().toString(u"HH:mm:ss.zzz") + u'Z').toLatin1();
}

// Decides whether a comma is due. A value right after a member name takes none, since membro
// already placed it before the name. Otherwise the innermost open container gets a comma unless
// this is its first element. At the top level the list is empty and nothing is written.
void EscritorJson::antesDoValor()
{
    if (m_aposNome) {
        m_aposNome = false;
        return;
    }
    if (!m_vazio.isEmpty()) {
        if (!m_vazio.last())
            m_texto += ',';
        m_vazio.last() = false;
    }
}

void EscritorJson::iniciaObjeto()
{
    // Has to run before the append: the comma and the "no longer empty" mark belong to the
    // enclosing container, not to the one being opened.
    antesDoValor();
    m_texto += '{';
    m_vazio.append(true);
}

void EscritorJson::terminaObjeto()
{
    m_texto += '}';
    // Needs a matching open call, because removeLast on an empty list is invalid. The parent was
    // already marked as non-empty when this object was opened.
    m_vazio.removeLast();
}

void EscritorJson::iniciaVetor()
{
    antesDoValor();
    m_texto += '[';
    m_vazio.append(true);
}

void EscritorJson::terminaVetor()
{
    m_texto += ']';
    m_vazio.removeLast();
}

void EscritorJson::membro(QAnyStringView nome)
{
    antesDoValor();
    m_texto += textoJson(nome.toString());
    m_texto += ':';
    m_aposNome = true;
}

void EscritorJson::valor(int v)
{
    antesDoValor();
    m_texto += QByteArray::number(v);
}

void EscritorJson::valor(qint64 v)
{
    antesDoValor();
    m_texto += QByteArray::number(v);
}

void EscritorJson::valor(double v)
{
    antesDoValor();
    m_texto += numeroJson(v);
}

void EscritorJson::valor(bool v)
{
    antesDoValor();
    m_texto += v ? "true" : "false";
}

void EscritorJson::valor(QStringView v)
{
    antesDoValor();
    m_texto += textoJson(v);
}

void EscritorJson::valor(const QDateTime& v)
{
    antesDoValor();
    m_texto += '"';
    m_texto += dataJson(v);
    m_texto += '"';
}

void EscritorJson::valorNulo()
{
    antesDoValor();
    m_texto += "null";
}

} // namespace zv::filiais
