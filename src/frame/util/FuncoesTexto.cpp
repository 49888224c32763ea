/*
 * Cuts, pads, filters, recases and escapes text for fixed-width lines and XML. The functions leave
 * their arguments untouched and return a new text, with small helpers for trimming, filtering,
 * accent removal and escaping shared between them. Lengths are counted in UTF-16 units, except in
 * cortaCaracteres, which counts code points. Accents and letter case are handled by Latin-1 code,
 * so letters beyond that range pass unchanged. EscapaXML and RetiraAcento exist both globally and
 * in FuncoesDominio and differ in how they treat double quotes, so a caller must pick the right
 * scope.
 */
#include "frame/util/FuncoesTexto.h"

#include "platform/text/CpfCnpj.h"

#include <QTextBoundaryFinder>

namespace {

const QChar Branco(u' ');

// Trims blanks and control characters at both ends.
QString apara(const QString& s)
{
    qsizetype ini = 0;
    qsizetype fim = s.size();
    // Compares the code itself, so a no-break space (160) is kept, which QString::trimmed would
    // remove.
    while (ini < fim && s.at(ini).unicode() <= 32)
        ++ini;
    while (fim > ini && s.at(fim - 1).unicode() <= 32)
        --fim;
    return s.mid(ini, fim - ini);
}

// Leading blanks stay, which lets JustificaTexto keep the indentation of a line.
QString aparaDireita(const QString& s)
{
    qsizetype fim = s.size();
    while (fim > 0 && s.at(fim - 1).unicode() <= 32)
        --fim;
    return s.left(fim);
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything.
QString filtra(const QString& texto, bool (*mantem)(QChar))
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (mantem(c))
            r += c;
    return r;
}

// Latin-1 accented letters to plain ones; "&", "<" and ">" to blanks.
QString semAcento(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        // Each change is one character for one, so length and positions stay. Codes outside the
        // ranges, such as 197 (Å) or 253 (ý), are kept.
        const ushort u = c.unicode();
        if (u == '&' || u == '<' || u == '>') c = Branco;
        else if (u >= 192 && u <= 196) c = u'A';
        else if (u == 199) c = u'C';
        else if (u >= 200 && u <= 203) c = u'E';
        else if (u >= 204 && u <= 207) c = u'I';
        else if (u == 209) c = u'N';
        else if (u >= 210 && u <= 214) c = u'O';
        else if (u >= 217 && u <= 220) c = u'U';
        else if (u >= 224 && u <= 228) c = u'a';
        else if (u == 231) c = u'c';
        else if (u >= 232 && u <= 235) c = u'e';
        else if (u >= 236 && u <= 239) c = u'i';
        else if (u == 241) c = u'n';
        else if (u >= 242 && u <= 246) c = u'o';
        else if (u >= 249 && u <= 252) c = u'u';
    }
    return r;
}

QString escapa(const QString& texto, bool aspas)
{
    QString r;
    r.reserve(texto.size());
    // The result is built in one pass over the source, so the "&" of an inserted entity is not
    // escaped again. Passing an already escaped text does escape its "&" a second time.
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '"':
            if (aspas) { r += QStringLiteral("&quot;"); break; }
            [[fallthrough]];
        default: r += c;
        }
    }
    return r;
}

} // namespace

QString PegaCampo(const QString& texto, const QString& separador, int campo)
{
    // Fields count from 1. An empty separator makes the whole text field 1, and one longer than a
    // character gives an empty answer.
    if (campo < 1 || separador.size() > 1)
        return {};
    QString resto = texto;
    for (int i = 1; i <= campo; ++i) {
        const qsizetype p = separador.isEmpty() ? -1 : resto.indexOf(separador);
        const qsizetype fim = p < 0 ? resto.size() : p;
        if (i == campo)
            return apara(resto.left(fim));
        // Drops the field and its separator: "a;b;c" leaves "b;c" when field 2 is wanted. With no
        // separator left this steps past the end and leaves nothing, so a field beyond the last
        // one is empty.
        resto = resto.mid(fim + 1);
    }
    return {};
}

int ContaCaracter(const QString& caractere, const QString& texto)
{
    if (caractere.size() != 1)
        return 0;
    return int(texto.count(caractere.at(0)));
}

QString PrimeiraPalavra(const QString& texto)
{
    // The added blank makes sure that one is found, so a single word comes back whole. A text that
    // starts with a blank gives an empty word.
    const QString t = texto + QStringLiteral(" X");
    return t.left(t.indexOf(Branco));
}

QString TextoAteCaracter(const QString& texto, QChar caractere)
{
    const qsizetype i = texto.indexOf(caractere); // 0-based: the position p is i + 1
    if (i < 0)
        return {};
    return texto.left(std::max<qsizetype>(0, i - 1));
}

QString RemoveTexto(const QString& texto, const QString& pedaco)
{
    // An empty piece is found at position 0 again and again, so without this exit the loop below
    // would not end.
    if (pedaco.isEmpty())
        return texto;
    QString r = texto;
    qsizetype p;
    // The search restarts from the beginning after each removal, so pieces formed by a removal go
    // too: taking "ab" out of "aabb" leaves "ab" and then nothing.
    while ((p = r.indexOf(pedaco)) >= 0)
        r.remove(p, pedaco.size());
    return r;
}

// Accepts ASCII digits only, where QChar::isDigit would also take the digits of other scripts.
bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

QString SoDigitos(const QString& texto) { return filtra(texto, EhDigito); }

QString SoDigitosTexto(const QString& texto) { return SoDigitos(texto); }

QString SoNumerosVirgula(const QString& texto)
{
    // Points and commas stay but a minus does not: "R$ -1.234,50" gives "1.234,50".
    return filtra(texto, [](QChar c) { return EhDigito(c) || c == u',' || c == u'.'; });
}

QString FormataCNPJ(const QString& cnpj) { return zv::documento::formataCnpj(cnpj); }

QString DocumentosEmpresa(const QString& rotuloCnpj, const QString& cnpj, const QString& inscricao)
{
    QString r = rotuloCnpj + FormataCNPJ(cnpj);
    if (!inscricao.trimmed().isEmpty())
        r += QStringLiteral(" I.E.: ") + inscricao.trimmed();
    return r;
}

QString CompletaDireita(const QString& texto, int tamanho)
{
    return texto.size() >= tamanho ? texto : texto + QString(tamanho - texto.size(), Branco);
}

QString CompletaZerosEsquerda(const QString& texto, int tamanho)
{
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), u'0') + texto;
}

QString Centraliza(int largura, const QString& texto)
{
    // Both halves are rounded down and one column is taken off: 10 characters in a width of 40 get
    // 20 - 5 - 1 = 14 blanks. Nothing is added on the right, and a text too wide is not cut.
    const qsizetype k = largura / 2 - texto.size() / 2 - 1;
    return k > 0 ? QString(k, Branco) + texto : texto;
}

QString JustificaTexto(const QString& texto, int largura)
{
    QString t = texto;
    t.replace(u'\t', Branco);
    const QString inteiro = aparaDireita(t);
    if (inteiro.size() <= largura)
        return inteiro;

    // Longest beginning that ends in a blank and fits the width.
    const qsizetype corte = t.lastIndexOf(Branco, std::max(0, largura - 1));
    // A word longer than the line is cut at the width.
    QString linha = corte < 0 ? t.left(std::max(0, largura)) : aparaDireita(t.left(corte + 1));
    // The widening loop grows the line only at blanks, so a line without one would keep it running
    // forever.
    if (!linha.contains(Branco))
        return linha;

    // Widen from the right: each blank met gets one more beside it, until the width is reached.
    while (linha.size() < largura) {
        // Moving left after an insertion keeps the new blank out of the same pass. "AB CD EF" at
        // width 7 is cut to "AB CD" and needs two passes, one blank each, to become "AB   CD".
        for (qsizetype i = linha.size() - 1; i >= 0 && linha.size() < largura; --i)
            if (linha.at(i) == Branco)
                linha.insert(i, Branco);
    }
    return linha;
}

// Latin-1 capitals lie 32 codes below their small letters: é (233) gives É (201). ÿ (255) is left
// out because 32 below it lies ß (223), not its capital.
QChar MaiusculaLatin1(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 224 && u <= 253) ? QChar(u - 32) : c;
}

QChar MinusculaLatin1(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 192 && u <= 221) ? QChar(u + 32) : c;
}

QString NomeProprio(const QString& texto)
{
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        QChar& c = r[i];
        if (i == 0) {
            c = MaiusculaLatin1(c);
        } else if (r.at(i - 1) == Branco) {
            // "da", "de", "do", "dos" stay lower case when typed so.
            if (c != u'd')
                c = MaiusculaLatin1(c);
        } else if (r.at(i - 1) == u'\'') {
            c = MaiusculaLatin1(c);
            // The letter before the apostrophe was handled two steps earlier and is now made
            // small: "CAIXA D'AGUA" gives "Caixa d'Agua". With the apostrophe at the very start
            // there is no such letter, hence the test on i.
            if (i >= 2)
                r[i - 2] = MinusculaLatin1(r.at(i - 2));
        } else if (c != Branco) {
            c = MinusculaLatin1(c);
        }
    }
    return r;
}

QString TrocaCaracteresEspeciais(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        switch (c.unicode()) {
        // The codes are Latin-1: 178, 179 and 185 are the raised 2, 3 and 1, so "m²" gives "m2".
        case 178: c = u'2'; break;
        case 179: c = u'3'; break;
        case 185: c = u'1'; break;
        case 199:
        case 231: c = u'C'; break;
        default: break;
        }
    }
    return r;
}

// semAcento has already turned "&", "<" and ">" into blanks, so the double quote is all that is
// left to escape.
QString RetiraAcento(const QString& texto) { return ::EscapaXML(semAcento(texto)); }

QString RetiraAcentoSimbolos(const QString& texto)
{
    // Listed symbols become blanks one for one, and accented letters are kept. "&", "<" and ">"
    // are in the list, so the escaping at the end finds only double quotes.
    static const QString simbolos = QStringLiteral("!&(),-./<=>?[\\]{}");
    QString r = texto;
    for (QChar& c : r)
        if (simbolos.contains(c))
            c = Branco;
    return EscapaXML(r);
}

QString EscapaXML(const QString& texto) { return escapa(texto, true); }

QString TiraEspacoDuplo(const QString& texto)
{
    // Two blanks in a row become one, but three or four still leave two. Those at the ends go with
    // the final trim.
    QString r = texto;
    // After a deletion the pass moves on, so the blank that slid in is not compared again.
    for (qsizetype i = 0; i + 1 < r.size(); ++i)
        if (r.at(i) == Branco && r.at(i + 1) == Branco)
            r.remove(i + 1, 1);
    return apara(r);
}

namespace FuncoesDominio {

QString EscapaXML(const QString& texto) { return escapa(texto, false); }

// Double quotes pass unchanged here, and since semAcento has blanked the other three characters,
// the escaping finds nothing to replace.
QString RetiraAcento(const QString& texto) { return FuncoesDominio::EscapaXML(semAcento(texto)); }

} // namespace FuncoesDominio

QString cortaCaracteres(const QString& texto, int largura)
{
    if (texto.size() <= largura)
        return texto; // never more code points than UTF-16 units
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    qsizetype fim = 0;
    int contados = 0;
    for (qsizetype p = limites.toNextBoundary(); p > 0; p = limites.toNextBoundary()) {
        // A character outside the basic plane takes two UTF-16 units but counts as one, so the
        // piece is converted before it is measured.
        const int pontos = int(QStringView(texto).mid(fim, p - fim).toUcs4().size());
        // A grapheme is taken whole or not at all: an "e" followed by a combining accent counts
        // two, so at width 1 the result is empty rather than a bare "e".
        if (contados + pontos > largura)
            break;
        contados += pontos;
        fim = p;
    }
    return texto.left(fim);
}

QString UltimosDezCaracteres(const QString& texto)
{
    return texto.size() > 10 ? texto.right(10) : texto;
}
