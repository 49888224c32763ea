/*
 * Turns values into the text a report prints under a mask, and reads printed figures back into
 * numbers. A mask is parsed once per thread into a MascaraLida, whose kind decides the path in
 * formata: number sections, date tokens or an edit pattern with places to fill. Quoted literals
 * are recognised by varre, on which the splitting, the classifying and the number parsing rest.
 * Output follows Brazilian use, with a decimal comma, points between thousands and Portuguese
 * month and day names, whatever the system's locale.
 */
#include "platform/report/Mascara.h"

#include "platform/core/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

namespace zv::rel {

namespace {

bool ehCitacao(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// Walks a mask telling for each character whether it is a quote mark or inside a quoted literal.
template <typename F>
void varre(const QString& m, F&& f)
{
    // The quote mark that opened the literal, null outside one. Only the same mark closes it, so
    // the other kind inside is plain text, and a literal left open runs to the end of the mask.
    QChar aspas;
    for (QChar c : m) {
        if (!aspas.isNull()) {
            const bool fecha = c == aspas;
            if (fecha)
                aspas = QChar();
            f(c, true, fecha);
        } else if (ehCitacao(c)) {
            aspas = c;
            f(c, true, true);
        } else {
            f(c, false, false);
        }
    }
}

// Splits a mask at ';' outside quoted literals.
QStringList secoes(const QString& m)
{
    // Starts with one empty section, so at(0) exists even for an empty mask. Empty sections are
    // kept: "0;;-" gives three.
    QStringList partes{QString()};
    varre(m, [&](QChar c, bool citado, bool) {
        if (!citado && c == QLatin1Char(';'))
            partes << QString();
        else
            partes.last() += c;
    });
    return partes;
}

// The mask without its quoted literals (to look at its placeholders).
QString semLiterais(const QString& m)
{
    QString s;
    varre(m, [&](QChar c, bool citado, bool) { if (!citado) s += c; });
    return s;
}

// Literal text of a prefix or suffix: quote marks removed.
QString literal(const QString& m)
{
    QString s;
    varre(m, [&](QChar c, bool, bool aspa) { if (!aspa) s += c; });
    return s;
}

// Puts a point wherever the digits still to come are a multiple of three: "1234567" gets one
// before index 1 and one before index 4, giving "1.234.567".
QString agrupa(const QString& inteiro)
{
    QString r;
    const int n = inteiro.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteiro.at(i);
    }
    return r;
}

// One section of a number mask. The integer part is filled with zeros up to minInteiro; the
// decimals are rounded to maxDecimais and then lose trailing zeros down to minDecimais.
struct FormatoNumero {
    QString prefixo, sufixo;
    int minInteiro = 0;
    int minDecimais = 0;
    int maxDecimais = 0;
    bool milhar = false;
};

// Reads one section. In "R$ #,##0.00" the pattern runs from index 3 to 10: the prefix is "R$ ",
// the integer part "#,##0" gives minInteiro 1 and milhar true, and the fraction "00" gives two
// decimals at least and at most.
FormatoNumero leFormato(const QString& secao)
{
    FormatoNumero f;
    // The number pattern is the run of # 0 , . starting at the first # or 0 outside quotes.
    int inicio = -1, fim = -1, i = -1;
    // The counter moves on quoted characters too, so the indexes fit the section as written. The
    // run grows only while its characters touch; a placeholder after a gap goes to the suffix as
    // text.
    varre(secao, [&](QChar c, bool citado, bool) {
        ++i;
        if (citado)
            return;
        const bool digito = c == QLatin1Char('#') || c == QLatin1Char('0');
        const bool sep = c == QLatin1Char(',') || c == QLatin1Char('.');
        if (inicio < 0) {
            if (digito)
                inicio = fim = i;
        } else if (fim == i - 1 && (digito || sep)) {
            fim = i;
        }
    });
    // Without placeholders the section is all prefix, and its zero minimums let a zero vanish: a
    // third section "-" prints a zero as just "-".
    if (inicio < 0) {
        f.prefixo = literal(secao);
        return f;
    }
    // A point right before the first placeholder belongs to the pattern (".00").
    if (inicio > 0 && secao.at(inicio - 1) == QLatin1Char('.'))
        --inicio;
    f.prefixo = literal(secao.left(inicio));
    f.sufixo = literal(secao.mid(fim + 1));
    const QString padrao = secao.mid(inicio, fim - inicio + 1);
    const int ponto = padrao.indexOf(QLatin1Char('.'));
    const QString inteiro = ponto < 0 ? padrao : padrao.left(ponto);
    const QString fracao = ponto < 0 ? QString() : padrao.mid(ponto + 1);
    f.minInteiro = int(inteiro.count(QLatin1Char('0')));
    f.milhar = inteiro.contains(QLatin1Char(','));
    // The last 0 sets the minimum, even after a #: "0.0#" gives 1 to 2 decimals, while "0.#0"
    // gives exactly 2.
    for (int i = 0; i < fracao.size(); ++i) {
        if (fracao.at(i) == QLatin1Char('0') || fracao.at(i) == QLatin1Char('#'))
            ++f.maxDecimais;
        if (fracao.at(i) == QLatin1Char('0'))
            f.minDecimais = f.maxDecimais;
    }
    return f;
}

// Digits of |valor| rounded to the format's decimals: integer and fraction parts.
void digitos(const QVariant& valor, double numero, int casas, QString* inteiro, QString* fracao)
{
    QString s;
    // A Currency is formatted by its own type without passing through a double, as long as four
    // decimals are enough. The sign goes and the comma becomes a point, so that both branches meet
    // the split below in the same form.
    if (valor.metaType() == QMetaType::fromType<zv::Currency>() && casas <= 4) {
        s = valor.value<zv::Currency>().formata(casas, false);
        if (s.startsWith(QLatin1Char('-')))
            s.remove(0, 1);
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        s = QString::number(std::fabs(zv::arredondaFormatado(numero, casas)), 'f', casas);
    }
    const int p = s.indexOf(QLatin1Char('.'));
    *inteiro = p < 0 ? s : s.left(p);
    *fracao = p < 0 ? QString() : s.mid(p + 1);
}

// A mask as read once: its kind, its sections and, for a number mask, each section's format; its
// spreadsheet format; for a date mask, whether it prints the time of day.
struct MascaraLida {
    TipoMascara tipo = TipoMascara::Nenhuma;
    QStringList partes;
    // Filled for number masks alone, index for index with partes.
    std::vector<FormatoNumero> formatos;
    QString planilha;
    bool usaHora = false;
};

// Tells the kind of a mask from its characters outside quotes. "#,##0.00" is a number,
// "99/99/9999" an edit mask and "dd/mm/yyyy" a date. Digit placeholders are looked for before date
// letters, so a mask holding both is never a date.
TipoMascara leTipoMascara(const QString& mascara)
{
    if (mascara.isEmpty())
        return TipoMascara::Nenhuma;
    const QStringList partes = secoes(mascara);
    const QString s = semLiterais(mascara);
    const bool marcadores = s.contains(QLatin1Char('0')) || s.contains(QLatin1Char('9')) || s.contains(QLatin1Char('#'));
    if (marcadores) {
        // Only the first section is looked at, so "0.00;(0.00)" stays a number. The search for a
        // minus starts at index 1: "00000-000" is an edit mask, while the leading minus of "-0.00"
        // is a sign.
        const QString primeira = semLiterais(partes.at(0));
        if (primeira.contains(QLatin1Char('9')) || primeira.contains(QLatin1Char('/')) || primeira.contains(QLatin1Char('('))
            || primeira.indexOf(QLatin1Char('-'), 1) > 0)
            return TipoMascara::Edicao;
        // A lone 0 or 1 as the second of three sections marks the edit form, as in "000000;0;_",
        // whose third section gives the filler character.
        if (partes.size() == 3 && (partes.at(1) == QLatin1String("0") || partes.at(1) == QLatin1String("1")))
            return TipoMascara::Edicao;
        return TipoMascara::Numero;
    }
    for (QChar c : s) {
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            return TipoMascara::Data;
    }
    return TipoMascara::Nenhuma;
}

// The mask as a spreadsheet number format: "dd/mm/yyyy hh:nn" becomes "dd/mm/yyyy hh:mm". Edit
// masks and masks without a kind give an empty format.
QString lePlanilha(const QString& mascara, TipoMascara tipo)
{
    if (tipo != TipoMascara::Numero && tipo != TipoMascara::Data)
        return {};
    // Quoted literals in double quotes; minutes as "mm" (the spreadsheet reads "mm" after hours as minutes).
    QString r;
    varre(mascara, [&](QChar c, bool citado, bool aspa) {
        if (aspa)
            r += QLatin1Char('"');
        else if (!citado && tipo == TipoMascara::Data && c.toLower() == QLatin1Char('n'))
            r += QLatin1Char('m');
        else
            r += c;
    });
    return r;
}

// The masks a report prints with are few and printed over and over: each is read once per thread.
std::shared_ptr<const MascaraLida> lida(const QString& mascara)
{
    // One cache per thread, so it needs no lock. The entries are shared pointers, so a mask in use
    // by a caller outlives the clearing below.
    thread_local QHash<QString, std::shared_ptr<const MascaraLida>> lidas;
    const auto achada = lidas.constFind(mascara);
    if (achada != lidas.cend())
        return *achada;
    auto m = std::make_shared<MascaraLida>();
    m->tipo = leTipoMascara(mascara);
    m->partes = secoes(mascara);
    if (m->tipo == TipoMascara::Numero)
        for (const QString& parte : m->partes)
            m->formatos.push_back(leFormato(parte));
    m->planilha = lePlanilha(mascara, m->tipo);
    // Only hours, minutes, seconds and milliseconds read the time of day.
    varre(mascara, [&](QChar c, bool citado, bool) {
        // The letter m is not tested: aplicaData reads it as minutes only after an h, and the h
        // has already set the flag.
        if (!citado && QStringLiteral("hnszHNSZ").contains(c))
            m->usaHora = true;
    });
    // Masks can be built at run time, so the cache has a ceiling; past it, it starts again from
    // empty.
    if (lidas.size() >= 512)
        lidas.clear();
    lidas.insert(mascara, m);
    return m;
}

// Prints a number by its sections: positive, negative, zero. Under "#,##0.00", -1234.5 gives the
// digits "1234" and "50", is grouped to "1.234" and prints "-1.234,50"; under "0.00;(0.00)" it
// prints "(1234,50)".
QString aplicaNumero(const QVariant& valor, double numero, const MascaraLida& mascara)
{
    const QStringList& partes = mascara.partes;
    const FormatoNumero* f = &mascara.formatos.at(0);
    QString inteiro, fracao;
    digitos(valor, numero, f->maxDecimais, &inteiro, &fracao);
    // Zero is judged on the rounded digits: -0.004 with two decimals is "0" and "00", so it prints
    // without a minus and takes the zero section.
    const bool zero = QString(inteiro + fracao).count(QLatin1Char('0')) == inteiro.size() + fracao.size();
    bool sinal = !zero && numero < 0;
    // An empty section counts as missing and leaves the first one in force. The digits are worked
    // out again because the chosen section may have another number of decimals.
    if (zero && partes.size() >= 3 && !partes.at(2).isEmpty()) {
        f = &mascara.formatos.at(2);
        digitos(valor, numero, f->maxDecimais, &inteiro, &fracao);
    } else if (sinal && partes.size() >= 2 && !partes.at(1).isEmpty()) {
        f = &mascara.formatos.at(1);
        digitos(valor, numero, f->maxDecimais, &inteiro, &fracao);
        sinal = false; // the negative section writes its own sign
    }
    while (fracao.size() > f->minDecimais && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    // Without a 0 before the point a lone zero is dropped: 0.5 under "#.00" prints ",50".
    if (inteiro == QLatin1String("0") && f->minInteiro == 0)
        inteiro.clear();
    // Filled before grouping, so the added zeros are grouped as well: 1234 under "000,000" becomes
    // "001234" and then "001.234".
    while (inteiro.size() < f->minInteiro)
        inteiro.prepend(QLatin1Char('0'));
    if (f->milhar)
        inteiro = agrupa(inteiro);
    QString r = f->prefixo + inteiro;
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    r += f->sufixo;
    // The sign goes before the prefix: -5 under "R$ 0.00" prints "-R$ 5,00", a form numeroImpresso
    // reads back as negative.
    return sinal ? QLatin1Char('-') + r : r;
}

const char* const MesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const Meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                             "agosto", "setembro", "outubro", "novembro", "dezembro"};
// Indexed by QDate::dayOfWeek() - 1, so Monday comes first. The names are UTF-8 and must be read
// with fromUtf8.
const char* const DiasCurtos[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
const char* const Dias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira",
                            "sábado", "domingo"};

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Reads runs of one letter, in either case, as tokens whose length picks the form. "dd/mm/yyyy
// hh:mm" on 5 March 2024 at 14:07 gives "05/03/2024 14:07": the first "mm" is the month, the
// second follows an hour. The date must be valid, because its month and weekday index the name
// tables.
QString aplicaData(const QDate& d, const QTime& t, const QString& mascara)
{
    QString r;
    bool depoisDeHora = false; // "m" right after an hour token means minutes
    const int n = mascara.size();
    for (int i = 0; i < n;) {
        const QChar c = mascara.at(i);
        if (ehCitacao(c)) {
            const int f = mascara.indexOf(c, i + 1);
            // A quote without its closing mark prints the rest of the mask as text.
            r += mascara.mid(i + 1, (f < 0 ? n : f) - i - 1);
            i = f < 0 ? n : f + 1;
            continue;
        }
        const QChar l = c.toLower();
        int k = i;
        while (k < n && mascara.at(k).toLower() == l)
            ++k;
        const int q = k - i;
        if (l == QLatin1Char('d')) {
            if (q == 1) r += QString::number(d.day());
            else if (q == 2) r += doisDigitos(d.day());
            else if (q == 3) r += QString::fromUtf8(DiasCurtos[d.dayOfWeek() - 1]);
            else r += QString::fromUtf8(Dias[d.dayOfWeek() - 1]);
            depoisDeHora = false;
        } else if (l == QLatin1Char('m') && depoisDeHora && q <= 2) {
            r += q == 1 ? QString::number(t.minute()) : doisDigitos(t.minute());
            depoisDeHora = false;
        } else if (l == QLatin1Char('m')) {
            if (q == 1) r += QString::number(d.month());
            else if (q == 2) r += doisDigitos(d.month());
            else if (q == 3) r += QString::fromUtf8(MesesCurtos[d.month() - 1]);
            else r += QString::fromUtf8(Meses[d.month() - 1]);
        } else if (l == QLatin1Char('y')) {
            // One or two letters give the last two digits of the year, three or more give four
            // digits.
            r += q <= 2 ? doisDigitos(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (l == QLatin1Char('h')) {
            r += q == 1 ? QString::number(t.hour()) : doisDigitos(t.hour());
            depoisDeHora = true;
        } else if (l == QLatin1Char('n')) {
            r += q == 1 ? QString::number(t.minute()) : doisDigitos(t.minute());
            depoisDeHora = false;
        } else if (l == QLatin1Char('s')) {
            r += q == 1 ? QString::number(t.second()) : doisDigitos(t.second());
            depoisDeHora = false;
        } else if (l == QLatin1Char('z')) {
            r += q >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            r += mascara.mid(i, q);
            i = k;
            continue;
        }
        i = k;
    }
    return r;
}

// Fills the places of the first section with the value's letters and digits, from left to right.
// "1234567" under "00000-000;0;_" has seven characters for eight places and prints "12345-67_";
// without a third section the filler is a space.
QString aplicaEdicao(const QString& texto, const QString& mascara)
{
    const QStringList partes = secoes(mascara);
    const QString m = partes.at(0);
    const QChar branco = partes.size() >= 3 && !partes.at(2).isEmpty() ? partes.at(2).at(0) : QLatin1Char(' ');
    auto ehDigito = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('9') || c == QLatin1Char('#'); };
    auto ehMarcador = [&](QChar c) {
        return ehDigito(c) || QStringLiteral("LlAaCc").contains(c);
    };
    // Only digit placeholders: the value's digits fill them (a stored "12.345.678/0001-90" and
    // "12345678000190" print the same). A value whose letters and digits fill every placeholder
    // exactly is a number with letters (an alphanumeric CNPJ, "12.ABC.345/01DE-35"): it prints
    // whole, its letters in their places.
    bool soDigitos = true;
    int marcadores = 0;
    for (int i = 0; i < m.size(); ++i) {
        // A backslash makes the next character literal, so it is not counted as a place here nor
        // filled in the loop below.
        if (m.at(i) == QLatin1Char('\\')) { ++i; continue; }
        if (ehMarcador(m.at(i))) {
            ++marcadores;
            if (!ehDigito(m.at(i)))
                soDigitos = false;
        }
    }
    QString entrada;
    for (QChar c : texto)
        if (c.isLetterOrNumber())
            entrada += c;
    if (soDigitos && entrada.size() != marcadores) {
        QString digitos;
        for (QChar c : entrada)
            if (c.isDigit())
                digitos += c;
        entrada = digitos;
    }
    // A value with nothing to fill in prints as empty text, not as the bare punctuation of the
    // mask.
    if (entrada.isEmpty())
        return {};
    QString r;
    int p = 0;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < m.size())
                r += m.at(++i);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            continue;
        } else if (ehMarcador(c)) {
            // Characters beyond the last place are left out; places beyond the last character get
            // the filler.
            r += p < entrada.size() ? entrada.at(p++) : branco;
        } else {
            r += c;
        }
    }
    return r;
}

// The text of a value without a mask, also the input of edit masks. A moment at midnight prints as
// a date alone.
QString semMascara(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime m = v.toDateTime();
        return m.time() == QTime(0, 0) ? m.toString(QStringLiteral("dd/MM/yyyy"))
                                       : m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints "0,3".
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        break;
    }
    // Compared apart from the switch because the id of a registered type is known only at run time
    // and cannot be a case label.
    if (v.metaType() == QMetaType::fromType<zv::Currency>())
        return v.value<zv::Currency>().formata(2);
    return v.toString();
}

} // namespace

TipoMascara tipoMascara(const QString& mascara)
{
    return mascara.isEmpty() ? TipoMascara::Nenhuma : lida(mascara)->tipo;
}

// Reads a value as a double. On false the output is left untouched, so callers set their own start
// value.
bool comoNumero(const QVariant& v, double* numero)
{
    if (v.isNull())
        return false;
    if (v.metaType() == QMetaType::fromType<zv::Currency>()) {
        *numero = v.value<zv::Currency>().paraDouble();
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        *numero = v.toDouble();
        return true;
    case QMetaType::QString: case QMetaType::QByteArray: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        // The form with a decimal point is tried first and the Brazilian one only if it fails:
        // "1.234,56" gives 1234.56 on the second try, but "1.234" is already taken as 1.234 on the
        // first.
        double d = s.toDouble(&ok);
        if (!ok) {
            QString br = s;
            br.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            d = br.toDouble(&ok);
        }
        if (ok)
            *numero = d;
        return ok;
    }
    default:
        return false;
    }
}

QDateTime comoMomento(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QTime:
        // A time alone needs some date: this one is day zero of OLE Automation dates.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QString: {
        QString s = v.toString().trimmed();
        // Turns "2024-03-05 14:07:00" into the ISO form with a T. If that still does not parse,
        // the first ten characters are tried as a date; text that is neither gives an invalid
        // moment.
        if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
            s[10] = QLatin1Char('T');
        QDateTime m = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!m.isValid())
            m = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
        return m;
    }
    default:
        return {};
    }
}

// Null prints as empty text under any mask. A value that cannot be read as the number or date its
// mask asks for prints as its plain text, so bad data shows on the page without stopping the
// report.
QString formata(const QVariant& valor, const QString& mascara)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (mascara.isEmpty())
        return semMascara(valor);
    const auto m = lida(mascara);
    switch (m->tipo) {
    case TipoMascara::Numero: {
        double n = 0;
        return comoNumero(valor, &n) ? aplicaNumero(valor, n, *m) : valor.toString();
    }
    case TipoMascara::Data: {
        // A date under a mask without the time of day needs not the moment its day starts at.
        if (valor.typeId() == QMetaType::QDate && !m->usaHora) {
            const QDate d = valor.toDate();
            return d.isValid() ? aplicaData(d, QTime(0, 0), mascara) : valor.toString();
        }
        const QDateTime momento = comoMomento(valor);
        return momento.isValid() ? aplicaData(momento.date(), momento.time(), mascara) : valor.toString();
    }
    case TipoMascara::Edicao:
        // The value goes in as its unmasked text: a date first becomes "05/03/2024", and its eight
        // digits then fill "99/99/9999".
        return aplicaEdicao(semMascara(valor), mascara);
    case TipoMascara::Nenhuma:
        break;
    }
    return semMascara(valor);
}

// The value as it stands after rounding to the printed decimals: 2.567 with two gives 2.57. The -1
// that casasMascara answers for a mask that is not a number falls out at the first test, and so do
// infinities, NaN and magnitudes over 1e14 further down.
std::optional<zv::Currency> valorImpresso(const QVariant& valor, int casas)
{
    if (casas < 0 || casas > 4)
        return std::nullopt;
    if (valor.metaType() == QMetaType::fromType<zv::Currency>())
        return valor.value<zv::Currency>().arredondaFormatado(casas);
    double d = 0;
    if (!comoNumero(valor, &d) || !std::isfinite(d) || std::fabs(d) > 1e14)
        return std::nullopt;
    return zv::Currency::paraQuatroCasas(zv::arredondaFormatado(d, casas));
}

// Decimals of the first section alone, counting optional ones: "0.##" gives 2. Masks that are not
// numbers give -1, distinct from a number mask with no decimals.
int casasMascara(const QString& mascara)
{
    if (mascara.isEmpty())
        return -1;
    const auto m = lida(mascara);
    return m->tipo == TipoMascara::Numero ? m->formatos.at(0).maxDecimais : -1;
}

// Reads a printed figure back in millionths. In "R$ 1.234,50" the figure is "1.234,50"; the
// integer part becomes "1234", the fraction is filled to "500000", and the result is 1234500000.
// On false the output is not written.
bool numeroImpresso(const QString& texto, qint64* milionesimos)
{
    const QString t = texto.trimmed();
    int inicio = -1, fim = -1;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool parte = c.isDigit() || ((c == QLatin1Char('.') || c == QLatin1Char(',')) && inicio >= 0);
        if (c.isDigit() && inicio < 0)
            inicio = i;
        else if (inicio >= 0 && !parte)
            break;
        if (inicio >= 0)
            fim = i;
    }
    if (inicio < 0)
        return false;
    // Digits after the figure mean the text is not a single number: in "05/03/2024" the slash ends
    // the figure at "05" and the rest rejects it.
    for (int i = fim + 1; i < t.size(); ++i)
        if (t.at(i).isDigit())
            return false;
    // Drops separators that end the figure and belong to the sentence, as in "10." or "10,".
    while (fim > inicio && !t.at(fim).isDigit())
        --fim;
    const QString figura = t.mid(inicio, fim - inicio + 1);
    const int virgula = int(figura.indexOf(QLatin1Char(',')));
    QString inteiro = virgula < 0 ? figura : figura.left(virgula);
    QString fracao = virgula < 0 ? QString() : figura.mid(virgula + 1);
    inteiro.remove(QLatin1Char('.'));
    // A second comma, or a point after the comma, is no valid figure. Twelve integer digits and
    // six decimals make at most 18 digits, which fit in a qint64.
    if (fracao.contains(QLatin1Char('.')) || fracao.contains(QLatin1Char(',')) || fracao.size() > 6 || inteiro.size() > 12)
        return false;
    qint64 v = 0;
    for (QChar c : inteiro + fracao.leftJustified(6, QLatin1Char('0')))
        v = v * 10 + c.digitValue();
    // The sign: a minus right before the figure, or a figure in parentheses.
    const QString antes = t.left(inicio).remove(QLatin1Char(' '));
    // Spaces were removed from the text before the figure, so "- 5,00" and "-R$ 5,00" both count
    // as negative, like "(5,00)".
    if (antes.endsWith(QLatin1Char('-')) || antes.endsWith(QLatin1Char('(')) || antes.endsWith(QLatin1String("-R$")))
        v = -v;
    *milionesimos = v;
    return true;
}

// Empty for a mask that is neither number nor date, which leaves the cell without a format of its
// own.
QString formatoPlanilha(const QString& mascara)
{
    return mascara.isEmpty() ? QString() : lida(mascara)->planilha;
}

} // namespace zv::rel
