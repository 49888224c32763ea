/*
 * Checks the numbers of Brazilian documents, product barcodes and phones by two separate paths.
 * ValidaCPF and the check-digit calculators take bare characters and throw zv::Erro on one they
 * cannot convert. ValidadorDocumento instead picks a motivo function by kind, and that function
 * answers a reason for the user, with the empty text meaning valid. The CPF and CNPJ reasons strip
 * the mask, test length and characters, and only then call CalculaDigitosCPFCNPJ, so bad typing
 * becomes a message and not an exception.
 */
#include "frame/util/Validacao.h"

#include "platform/core/Erro.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Mensagens.h"

#include <QStringList>

namespace {

// Being noreturn, it lets digito and caractereCNPJ convert right after their test: only an
// accepted character gets that far.
[[noreturn]] void erroConversao(QChar c)
{
    throw zv::Erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(c));
}

int digito(QChar c)
{
    if (!EhDigito(c))
        erroConversao(c);
    return c.unicode() - u'0';
}

// A character of a CNPJ base: digits, and capital letters valued by their code minus 48.
int caractereCNPJ(QChar c)
{
    if (!EhDigito(c) && !(c >= u'A' && c <= u'Z'))
        erroConversao(c);
    // "A" (code 65) counts 17 and "Z" (code 90) counts 42. Lower-case letters are refused, which
    // is why motivoCNPJ converts to capitals first.
    return c.unicode() - u'0';
}

// A test, unlike SoDigitos, which filters. The empty text passes, so callers must check emptiness
// or length themselves.
bool soDigitos(const QString& t)
{
    for (QChar c : t)
        if (!EhDigito(c))
            return false;
    return true;
}

// The number without the mask characters a user types (points, slashes, dashes, blanks).
QString semMascara(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c != u'.' && c != u'/' && c != u'-' && !c.isSpace())
            r += c;
    return r;
}

// Needs at least one character, because it reads the first; both callers have checked the length
// by then.
bool todosIguais(const QString& t) { return t.count(t.at(0)) == t.size(); }

QString motivoCPF(const QString& documento)
{
    const QString t = semMascara(documento);
    if (t.isEmpty())
        return QStringLiteral("CPF não informado.");
    if (t.size() != 11 || !soDigitos(t))
        return QStringLiteral("CPF deve ter 11 dígitos.");
    // Repeated-digit numbers pass the check digits but are never issued.
    if (todosIguais(t) || CalculaDigitosCPFCNPJ(t.left(9)) != t)
        return QStringLiteral("CPF inválido.");
    return {};
}

QString motivoCNPJ(const QString& documento)
{
    const QString t = semMascara(documento).toUpper();
    if (t.isEmpty())
        return QStringLiteral("CNPJ não informado.");
    if (t.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 caracteres.");
    // The twelve base characters may be letters but the two check digits may not. This loop must
    // come before CalculaDigitosCPFCNPJ, which throws on any other character.
    for (int i = 0; i < 12; ++i)
        if (!EhDigito(t.at(i)) && !(t.at(i) >= u'A' && t.at(i) <= u'Z'))
            return QStringLiteral("CNPJ inválido.");
    if (!EhDigito(t.at(12)) || !EhDigito(t.at(13)) || todosIguais(t) || CalculaDigitosCPFCNPJ(t.left(12)) != t)
        return QStringLiteral("CNPJ inválido.");
    return {};
}

QString motivoInscricaoEstadual(const QString& documento, const QString& uf)
{
    if (documento.trimmed().isEmpty())
        return QStringLiteral("Inscrição Estadual não informada.");
    if (uf.trimmed().isEmpty())
        return QStringLiteral("UF da Inscrição Estadual não informada.");
    // The number is passed as typed: ValidaInscricaoEstadual drops the mask itself and looks for
    // the leading "P" of SP's rural producers.
    if (!ValidaInscricaoEstadual(documento, uf))
        return QStringLiteral("Inscrição Estadual inválida para a UF %1.").arg(uf);
    return {};
}

// GTIN-8, GTIN-12 (UPC-A), GTIN-13 (EAN-13) and GTIN-14: weights 3 and 1 alternate from the digit
// before the check digit; the check digit completes the sum to a multiple of 10.
QString motivoGTIN(const QString& documento)
{
    const QString t = documento.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Código GTIN não informado.");
    if (!soDigitos(t))
        return QStringLiteral("Código GTIN deve conter apenas dígitos.");
    if (t.size() != 8 && t.size() != 12 && t.size() != 13 && t.size() != 14)
        return QStringLiteral("Código GTIN deve ter 8, 12, 13 ou 14 dígitos.");
    int soma = 0;
    int peso = 3;
    // 4 - peso turns 3 into 1 and 1 into 3.
    for (int i = t.size() - 2; i >= 0; --i, peso = 4 - peso)
        soma += digito(t.at(i)) * peso;
    // For "12345670" the sum is 60, and the outer % 10 turns 10 - 0 into the check digit 0.
    if ((10 - soma % 10) % 10 != digito(t.back()))
        return QStringLiteral("Dígito verificador do código GTIN inválido.");
    return {};
}

} // namespace

bool ValidaCPF(const QString& cpf)
{
    if (cpf.size() != 11)
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = digito(cpf.at(i));
    // The check digit after the first n digits (weights n + 1 down to 2).
    const auto passa = [&d](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (n + 1 - i) * d[i];
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not digits, so the check digit is 0
        // for them.
        return d[n] == 11 - resto || (d[n] == 0 && resto <= 1);
    };
    return passa(9) && passa(10);
}

QString CalculaDigitosCPFCNPJ(const QString& base)
{
    const bool cnpj = base.size() == 12;
    if (base.size() != 9 && !cnpj)
        throw zv::Erro(QStringLiteral("Número inválido"));
    QString texto = base;
    // The second pass runs over the text already extended by the first check digit. For
    // "111444777" the sums are 162 and 204, the remainders 8 and 6, and the result "11144477735".
    for (int vez = 0; vez < 2; ++vez) {
        int soma = 0;
        int peso = 2;
        for (int i = texto.size() - 1; i >= 0; --i) {
            soma += (cnpj ? caractereCNPJ(texto.at(i)) : digito(texto.at(i))) * peso;
            // CNPJ weights go back to 2 after 9; CPF weights keep rising, to 10 in the first pass
            // and 11 in the second.
            if (++peso > 9 && cnpj)
                peso = 2;
        }
        const int resto = soma % 11;
        texto += resto < 2 ? QStringLiteral("0") : QString::number(11 - resto);
    }
    return texto;
}

QString DigitoModulo11(const QString& texto)
{
    int soma = 0;
    int peso = 2;
    for (int i = texto.size() - 1; i >= 0; --i) {
        soma += digito(texto.at(i)) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit "6". Remainders 0,
    // 1 and 10 all end as "1", as does an empty text.
    const int r = 11 - soma % 11;
    return r >= 2 && r <= 9 ? QString::number(r) : QStringLiteral("1");
}

bool ValidaModeloDocumento(const QString& modelo, int pular)
{
    static const QStringList aceitos = {QStringLiteral("S"),  QStringLiteral("01"), QStringLiteral("1B"),
                                        QStringLiteral("02"), QStringLiteral("2D"), QStringLiteral("2E"),
                                        QStringLiteral("04"), QStringLiteral("18"), QStringLiteral("55"),
                                        QStringLiteral("49")};
    // The comparison is exact, so "1" or "s" is refused.
    if (pular == 1 || aceitos.contains(modelo))
        return true;
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                           QStringLiteral("O campo Modelo não esta preenchido corretamente, ou o Modelo não é válido!"));
    return false;
}

bool ValidadorDocumento::valida()
{
    // Each call replaces the previous reason, so msgErro() refers to the last check only.
    switch (m_tipo) {
    case CPF: m_msgErro = motivoCPF(m_documento); break;
    case CNPJ: m_msgErro = motivoCNPJ(m_documento); break;
    case InscricaoEstadual: m_msgErro = motivoInscricaoEstadual(m_documento, m_complemento); break;
    case GTIN: m_msgErro = motivoGTIN(m_documento); break;
    default: m_msgErro = QStringLiteral("Tipo de documento não suportado."); break;
    }
    return m_msgErro.isEmpty();
}

void ValidaDocumento(ValidadorDocumento& validador, int tipo, const QString& documento)
{
    // The complement is not set here: for a state registration the caller must call setComplemento
    // first, or the UF of an earlier check is used.
    validador.setTipo(tipo);
    validador.setDocumento(documento);
    if (!validador.valida())
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, validador.msgErro(), QStringLiteral("Atenção"));
}

bool TelefoneValido(const QString& telefone)
{
    const QString t = telefone.trimmed();
    int digitos = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit alone would also accept digits of other scripts; the code limit keeps "0" to
        // "9".
        if (c.isDigit() && c.unicode() < 128)
            ++digitos;
        else if (!(c == u' ' || c == u'-' || c == u'.' || c == u'/' || c == u'(' || c == u')' || (c == u'+' && i == 0)))
            return false;
    }
    return digitos >= 8;
}
