// The exchange file's JSON reader: a recursive-descent parser over the line's bytes.
#include "domain/filiais/LeitorJson.h"

#include "platform/core/Erro.h"

#include <charconv>
#include <cmath>

namespace zv::filiais {

// The factories set the kind and the one field that goes with it. The other fields keep their
// defaults, which is why asking for a value of another kind yields an empty one.
ValorJson ValorJson::booleano(bool v)
{
    ValorJson j;
    j.m_tipo = Tipo::Booleano;
    j.m_booleano = v;
    return j;
}

ValorJson ValorJson::numero(double v)
{
    ValorJson j;
    j.m_tipo = Tipo::Numero;
    j.m_numero = v;
    return j;
}

ValorJson ValorJson::texto(QString v)
{
    ValorJson j;
    j.m_tipo = Tipo::Texto;
    j.m_texto = std::move(v);
    return j;
}

ValorJson ValorJson::vetor(std::vector<ValorJson> itens)
{
    ValorJson j;
    j.m_tipo = Tipo::Vetor;
    j.m_itens = std::move(itens);
    return j;
}

ValorJson ValorJson::objeto(std::vector<MembroJson> membros)
{
    ValorJson j;
    j.m_tipo = Tipo::Objeto;
    j.m_membros = std::move(membros);
    return j;
}

QString mensagemLinhaInvalida(const QString& motivo)
{
    return QStringLiteral("Linha inválida no arquivo de importação: ") + motivo;
}

namespace {

// Nesting deeper than this is no exchange line and would only exhaust the stack.
constexpr int ProfundidadeMaxima = 200;

// Walks the bytes with a single cursor, m_p, shared by all the parsing methods. Each one starts on
// the first byte of its token and leaves the cursor just past the last. It holds only a view, so
// the caller's bytes must outlive the parse; the resulting values own their strings.
class Analisador {
public:
    explicit Analisador(QByteArrayView texto) : m_t(texto) {}

    ValorJson documento()
    {
        pulaEspacos();
        ValorJson v = valor(0);
        pulaEspacos();
        if (m_p < m_t.size())
            falha("texto depois do fim do valor");
        return v;
    }

private:
    // Reports wherever the cursor stands, so callers place it on the offending byte first when
    // that matters. The position counts bytes, not characters.
    [[noreturn]] void falha(const char* oque) const
    {
        throw zv::Erro(mensagemLinhaInvalida(QStringLiteral("JSON mal formado.")),
                       QStringLiteral("posição %1: %2").arg(m_p + 1).arg(QString::fromLatin1(oque)));
    }

    bool fim() const { return m_p >= m_t.size(); }
    // The '\0' at the end lets callers compare without a bounds check, as no token starts with it.
    // A real zero byte looks the same, so code that must tell the two apart asks fim().
    char atual() const { return fim() ? '\0' : m_t[m_p]; }

    void pulaEspacos()
    {
        while (!fim() && (atual() == ' ' || atual() == '\t' || atual() == '\n' || atual() == '\r'))
            ++m_p;
    }

    void espera(char c, const char* oque)
    {
        if (atual() != c)
            falha(oque);
        ++m_p;
    }

    void palavra(QByteArrayView w)
    {
        // The length is compared first because sliced() must not reach past the end of the view.
        if (m_t.size() - m_p < w.size() || m_t.sliced(m_p, w.size()) != w)
            falha("valor desconhecido");
        m_p += w.size();
    }

    // The first byte alone picks the kind of value. White space must already be skipped, since a
    // blank here counts as an unexpected byte.
    ValorJson valor(int profundidade)
    {
        // The outermost value has depth 0 and each container adds one, so a value at depth 200 is
        // still read and one at 201 is refused.
        if (profundidade > ProfundidadeMaxima)
            falha("aninhamento profundo demais");
        switch (atual()) {
        case '{': return objeto(profundidade);
        case '[': return vetor(profundidade);
        case '"': return ValorJson::texto(texto());
        case 't': palavra("true"); return ValorJson::booleano(true);
        case 'f': palavra("false"); return ValorJson::booleano(false);
        case 'n': palavra("null"); return {};
        default:
            if (atual() == '-' || (atual() >= '0' && atual() <= '9'))
                return ValorJson::numero(numero());
            falha(fim() ? "fim inesperado" : "valor esperado");
        }
    }

    ValorJson objeto(int profundidade)
    {
        ++m_p; // {
        std::vector<MembroJson> membros;
        pulaEspacos();
        if (atual() == '}') {
            ++m_p;
            return ValorJson::objeto(std::move(membros));
        }
        for (;;) {
            pulaEspacos();
            // This is also reached after a comma, so a trailing one, as in {"a":1,}, is refused
            // here.
            if (atual() != '"')
                falha("nome de membro esperado");
            QString nome = texto();
            pulaEspacos();
            espera(':', "':' esperado");
            pulaEspacos();
            membros.push_back({std::move(nome), valor(profundidade + 1)});
            pulaEspacos();
            if (atual() == ',') {
                ++m_p;
                continue;
            }
            espera('}', "',' ou '}' esperado");
            return ValorJson::objeto(std::move(membros));
        }
    }

    ValorJson vetor(int profundidade)
    {
        ++m_p; // [
        std::vector<ValorJson> itens;
        pulaEspacos();
        if (atual() == ']') {
            ++m_p;
            return ValorJson::vetor(std::move(itens));
        }
        for (;;) {
            pulaEspacos();
            // After a trailing comma, as in [1,], valor() meets the closing bracket and fails.
            itens.push_back(valor(profundidade + 1));
            pulaEspacos();
            if (atual() == ',') {
                ++m_p;
                continue;
            }
            espera(']', "',' ou ']' esperado");
            return ValorJson::vetor(std::move(itens));
        }
    }

    static int hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Plain bytes are not copied one by one: inicioBruto marks the start of a run, which is
    // decoded in one go at the next backslash or closing quote. Both are ASCII and never occur
    // inside a multi-byte UTF-8 sequence, so no character is split.
    QString texto()
    {
        ++m_p; // "
        QString saida;
        qsizetype inicioBruto = m_p; // bytes copied as they stand (UTF-8)
        auto descarrega = [&] {
            if (m_p > inicioBruto)
                saida += QString::fromUtf8(m_t.sliced(inicioBruto, m_p - inicioBruto));
        };
        for (;;) {
            if (fim())
                falha("texto sem aspas de fechamento");
            // Unsigned, because with a signed char the UTF-8 bytes above 127 would be negative and
            // be refused as control characters below.
            const unsigned char c = static_cast<unsigned char>(m_t[m_p]);
            if (c == '"') {
                descarrega();
                ++m_p;
                return saida;
            }
            if (c < 32)
                falha("caractere de controle dentro de texto");
            if (c != '\\') {
                ++m_p;
                continue;
            }
            descarrega();
            ++m_p;
            switch (atual()) {
            case '"': saida += u'"'; break;
            case '\\': saida += u'\\'; break;
            case '/': saida += u'/'; break;
            case 'b': saida += u'\b'; break;
            case 'f': saida += u'\f'; break;
            case 'n': saida += u'\n'; break;
            case 'r': saida += u'\r'; break;
            case 't': saida += u'\t'; break;
            case 'u': {
                char16_t unidade = 0;
                for (int i = 1; i <= 4; ++i) {
                    // The cursor is still on the u, so the digits lie at offsets 1 to 4. A missing
                    // digit counts as a bad one, and the cursor moves to it before failing. For
                    // 00E9 the unit grows 0, 0, 14, 233, which is é.
                    const int h = m_p + i < m_t.size() ? hex(m_t[m_p + i]) : -1;
                    if (h < 0) {
                        m_p += i;
                        falha("escape \\u sem quatro dígitos hexadecimais");
                    }
                    unidade = char16_t(unidade * 16 + h);
                }
                // UTF-16 units as they come: a pair of surrogate escapes makes one character.
                saida += QChar(unidade);
                // Stops on the last digit; the step shared by all escapes after the switch then
                // moves past it.
                m_p += 4;
                break;
            }
            default:
                falha("escape desconhecido");
            }
            ++m_p;
            inicioBruto = m_p;
        }
    }

    // Checks the JSON grammar by hand before converting, since std::from_chars would also take
    // forms that JSON forbids, such as "1." or "inf". A leading zero ends the integer part: in 012
    // only the 0 is consumed, and the caller then fails on the 1.
    double numero()
    {
        const qsizetype inicio = m_p;
        auto digitos = [&] {
            const qsizetype antes = m_p;
            while (atual() >= '0' && atual() <= '9')
                ++m_p;
            return m_p - antes;
        };
        if (atual() == '-')
            ++m_p;
        if (atual() == '0')
            ++m_p;
        else if (digitos() == 0)
            falha("número mal formado");
        if (atual() == '.') {
            ++m_p;
            if (digitos() == 0)
                falha("número mal formado");
        }
        if (atual() == 'e' || atual() == 'E') {
            ++m_p;
            if (atual() == '+' || atual() == '-')
                ++m_p;
            if (digitos() == 0)
                falha("número mal formado");
        }
        double v = 0;
        const auto r = std::from_chars(m_t.data() + inicio, m_t.data() + m_p, v);
        // A well-formed number can still be too large for a double, such as 1E999.
        if (r.ec != std::errc() || !std::isfinite(v))
            falha("número fora da faixa");
        return v;
    }

    QByteArrayView m_t;
    qsizetype m_p = 0;
};

} // namespace

ValorJson leJson(QByteArrayView texto)
{
    return Analisador(texto).documento();
}

ValorJson leLinhaJson(QByteArrayView linha)
{
    // The line feed goes first because it is the last byte of a CR LF pair; only then is the
    // carriage return at the end.
    if (linha.endsWith('\n'))
        linha.chop(1);
    if (linha.endsWith('\r'))
        linha.chop(1);
    // Catches lines of nothing but white space too, so they get the "empty line" reason instead of
    // a JSON syntax error.
    if (linha.trimmed().isEmpty())
        throw zv::Erro(mensagemLinhaInvalida(QStringLiteral("linha vazia.")));
    ValorJson v = leJson(linha);
    if (v.tipo() != ValorJson::Tipo::Objeto)
        throw zv::Erro(mensagemLinhaInvalida(QStringLiteral("a linha não é um objeto JSON.")));
    return v;
}

} // namespace zv::filiais
