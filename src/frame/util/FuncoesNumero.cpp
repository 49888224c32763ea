/*
 * Turns amounts, prices, times and dates into Portuguese text, working mostly on digit strings
 * rather than on floating-point arithmetic. An amount in words is first brought to a fixed
 * 12-character text, then cut by position into millions, thousands, units and cents, and the
 * pieces are put into words separately and joined. Price rounding likewise edits the decimal text
 * of the value and reads the result back. Amounts and rounded digits that cannot be read raise
 * zv::Erro, while invalid dates, times and months give an empty text. Only constant tables and one
 * compiled expression outlive a call.
 */
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"

#include <QRegularExpression>

namespace {

const char* const Centenas[] = {"", "CENTO", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS",
                                "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
const char* const Dezenas[] = {"", "DEZ", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA", "SESSENTA",
                               "SETENTA", "OITENTA", "NOVENTA"};
const char* const Unidades[] = {"", "UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE",
                                "DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE", "DEZESSEIS",
                                "DEZESSETE", "DEZOITO", "DEZENOVE"};

// The index is not checked, so callers keep it inside the table: 0 to 9 for Centenas and Dezenas,
// 0 to 19 for Unidades.
QString palavra(const char* const* tabela, int i) { return QString::fromLatin1(tabela[i]); }

// Number of a group, blanks ignored.
int numero(const QString& grupo) { return grupo.trimmed().toInt(); }

// A blank group lies left of the first digit, "000" lies after it. "  0" is neither, so an amount
// below one real still enters the units step.
bool grupoVazio(const QString& grupo) { return grupo.trimmed().isEmpty() || grupo == QLatin1String("000"); }

// One group of three characters in words. With `hum`, a lone one is written "HUM".
QString extensoGrupo(const QString& g, bool hum)
{
    QString t;
    // Padding blanks mark the start of the amount, so only a leading one matches: "1000,00" begins
    // with "HUM MIL", while the "001" of "1001,00" gives plain "UM". The "UM" after the "H" comes
    // from Unidades below.
    if (g == QLatin1String("  1") && hum) {
        t = QStringLiteral("H");
    } else if (g == QLatin1String("100")) {
        return QStringLiteral("CEM");
    } else if (g.at(0) >= u'1' && g.at(0) <= u'9') {
        t = palavra(Centenas, g.at(0).digitValue());
        if (g.mid(1) != QLatin1String("00"))
            t += QStringLiteral(" E ");
    }
    const int n = numero(g.mid(1));
    // 1 to 19 have words of their own; from 20 on, tens and unit are joined, so the "34" of "234"
    // gives "TRINTA E QUATRO". Zero adds nothing.
    if (n >= 1 && n <= 19) {
        t += palavra(Unidades, n);
    } else if (n >= 20) {
        t += palavra(Dezenas, n / 10);
        if (n % 10 != 0)
            t += QStringLiteral(" E ") + palavra(Unidades, n % 10);
    }
    return t;
}

// The amount as "ddddddddd,dd" padded with blanks to 12 characters.
QString normalizaValor(const QString& valor)
{
    QString t = valor.trimmed();
    // Points are dropped wherever they stand, so "1.234,5" and "1234,50" end as the same text.
    t.remove(u'.');
    static const QRegularExpression formato(QStringLiteral("^([0-9]+)(?:,([0-9]{0,2}))?$"));
    const auto m = formato.match(t);
    if (!m.hasMatch())
        throw zv::Erro(QStringLiteral("Valor inválido para escrever por extenso: \"%1\"").arg(valor));
    const QString inteiro = m.captured(1);
    // Nine digits fill the three groups. A tenth would push the comma off position 9, where
    // ValorPorExtenso counts on it; leading zeros count as digits too.
    if (inteiro.size() > 9)
        throw zv::Erro(QStringLiteral("Valor acima do limite para escrever por extenso: %1").arg(valor.trimmed()));
    const QString centavos = m.captured(2).leftJustified(2, u'0');
    return (inteiro + u',' + centavos).rightJustified(12, u' ');
}

// The shortest decimal text of a value, with the decimal comma.
QString textoCurto(double valor) { return PontoParaVirgula(QString::number(valor, 'g', 15)); }

zv::Erro numeroInvalido(const QString& texto)
{
    return zv::Erro(QStringLiteral("'%1' não é um número válido.").arg(texto));
}

} // namespace

QString ValorPorExtenso(const QString& valor)
{
    const QString v = normalizaValor(valor);
    // With the comma at position 9 the groups have fixed places: "     1234,56" gives a blank, b "
    // 1", c "234" and d "56".
    const QString a = v.mid(0, 3), b = v.mid(3, 3), c = v.mid(6, 3), d = v.mid(10, 2);
    const bool semMilhoes = grupoVazio(a);
    const bool semMilhares = grupoVazio(b);
    const qint64 inteiro = v.left(9).trimmed().toLongLong();

    QString milhoes, milhares, unidades, centavos;
    if (!semMilhoes) {
        // One million exactly is singular; 21 or 201 millions are not.
        milhoes = extensoGrupo(a, true) + (numero(a) == 1 ? QStringLiteral(" MILHAO ") : QStringLiteral(" MILHOES "));
        // Both lower groups are skipped below when they are "000", so the currency must be named
        // here: "1000000,00" gives "HUM MILHAO DE REAIS".
        if (b == QLatin1String("000") && c == QLatin1String("000"))
            milhoes += QStringLiteral("DE REAIS");
    }
    if (!semMilhares) {
        milhares = extensoGrupo(b, semMilhoes) + QStringLiteral(" MIL ")
            + (c == QLatin1String("000") ? QStringLiteral("REAIS") : QStringLiteral(" E "));
    }
    if (!grupoVazio(c)) {
        unidades = extensoGrupo(c, semMilhoes && semMilhares);
        // A zero whole part names no currency, so "0,50" gives just "CINQUENTA CENTAVOS" and
        // "0,00" gives the empty text.
        if (inteiro != 0)
            unidades += inteiro == 1 ? QStringLiteral(" REAL") : QStringLiteral(" REAIS");
    }
    if (!d.trimmed().isEmpty() && d != QLatin1String("00")) {
        if (inteiro != 0)
            centavos = QStringLiteral(" E ");
        const int n = d.toInt();
        if (n == 1)
            centavos += QStringLiteral("UM CENTAVO");
        else if (d.at(1) == u'0')
            centavos += palavra(Dezenas, n / 10) + QStringLiteral(" CENTAVOS");
        else if (d.at(0) == u'0' || n <= 19)
            centavos += palavra(Unidades, n) + QStringLiteral(" CENTAVOS");
        else
            centavos += palavra(Dezenas, n / 10) + QStringLiteral(" E ") + palavra(Unidades, n % 10)
                + QStringLiteral(" CENTAVOS");
    }
    return milhoes + milhares + unidades + centavos;
}

QString ValorPorExtenso(zv::Currency valor)
{
    if (valor < zv::Currency())
        throw zv::Erro(QStringLiteral("Valor inválido para escrever por extenso: %1").arg(valor.formata()));
    // The text version accepts two decimals at most, so the amount is brought to two before it is
    // put into words.
    return ValorPorExtenso(valor.formata(2, false));
}

double Arredonda(int posicao, double valor)
{
    // The 15-digit text hides the binary fraction: 1.23 is stored slightly off, yet its text is
    // exactly "1,23", so the digit tested below is the one the user sees.
    const QString texto = textoCurto(valor);
    const qsizetype virgula = texto.indexOf(u',');
    const qsizetype casas = virgula < 0 ? 0 : texto.size() - virgula - 1;
    if (casas < posicao)
        return valor;
    QString digitos = texto;
    digitos.remove(u',');
    const qsizetype cortar = casas - posicao;
    // A negative position needs enough digits left of the comma: at position -1 the value 7 has
    // nothing to round and comes back unchanged.
    if (posicao < 0 && cortar >= digitos.size())
        return valor;
    digitos.chop(cortar);
    if (digitos.isEmpty())
        return valor;

    const QChar ultimo = digitos.back();
    digitos.chop(1);
    // The digits already cut off do not count, so 1,259 at position 2 gives 1,25. A last digit of
    // 0 to 5 becomes 5; 6 to 9 becomes 0 and carries one into the digits before it.
    if (ultimo <= u'5') {
        digitos += u'5';
    } else {
        bool ok = true;
        // A single digit leaves no prefix, which counts as zero: 7 at position 0 gives 10.
        const qint64 prefixo = digitos.isEmpty() ? 0 : digitos.toLongLong(&ok);
        if (!ok)
            throw numeroInvalido(digitos);
        digitos = QString::number(prefixo + 1) + u'0';
    }

    if (posicao < 0) {
        // Puts back the places cut left of the comma: 1234,5 at position -1 is cut to "123",
        // becomes "125" and then "1250".
        digitos += QString(-posicao, u'0');
    } else if (posicao > 0) {
        // Leading zeros lost by the increment come back, so the comma lands before the last p digits.
        if (digitos.size() < posicao)
            digitos = digitos.rightJustified(posicao, u'0');
        digitos.insert(digitos.size() - posicao, u',');
    }
    bool ok = false;
    QString leitura = digitos;
    leitura.replace(u',', u'.');
    const double r = leitura.toDouble(&ok);
    if (!ok)
        throw numeroInvalido(digitos);
    return r;
}

zv::Currency CalculaPercentual(double valor, double percentual)
{
    return zv::Currency::deDouble(valor * (percentual / 100.0));
}

QString MascaraDecimais(int casas)
{
    return casas <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(casas, u'0');
}

QString FormataDecimais(int casas, double valor) { return zv::formataNumero(valor, std::max(casas, 0), false); }

QString FormataNumeroZeros(int tamanho, double valor) { return CompletaZerosEsquerda(textoCurto(valor), tamanho); }

// Thousands points are changed as well: "1.234,5" gives "1,234,5".
QString PontoParaVirgula(const QString& texto)
{
    QString t = texto;
    return t.replace(u'.', u',');
}

QString PontoVirg(const QString& texto)
{
    QString t = texto;
    return t.replace(u',', u'.');
}

QString MontaDocumento(const QString& documento)
{
    const qsizetype n = documento.size();
    if (n == 7 || n == 8)
        return documento + QStringLiteral("-1");
    if (n == 9 || n == 10)
        return documento;
    return documento + QStringLiteral("-1/1");
}

int Limita(int valor, int minimo, int maximo)
{
    if (valor < minimo)
        return minimo;
    if (valor > maximo)
        return maximo;
    return valor;
}

bool EhMenor(double a, double b) { return a < b; }

// Unlike with a plain ?:, both values are evaluated before the call, so neither may rely on the
// condition being true or false.
QVariant EscolheVariant(bool condicao, const QVariant& a, const QVariant& b) { return condicao ? a : b; }

QString FormataHora(const QTime& hora)
{
    if (!hora.isValid()) {
        zv::mensagens().avisa(QStringLiteral("Hora Inválida!"));
        return {};
    }
    return QStringLiteral("%1:%2:%3")
        .arg(hora.hour())
        .arg(hora.minute(), 2, 10, QLatin1Char('0'))
        .arg(hora.second(), 2, 10, QLatin1Char('0'));
}

QString DiaSemana(const QDate& data)
{
    static const char* const dias[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the table has to start with "segunda".
    return data.isValid() ? QString::fromLatin1(dias[data.dayOfWeek() - 1]) : QString();
}

QString NomeMes(int mes)
{
    static const QString meses[] = {
        QStringLiteral("janeiro"),  QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"),    QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),    QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"),  QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    return mes >= 1 && mes <= 12 ? meses[mes - 1] : QString();
}
