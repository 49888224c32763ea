/*
 * Computes the texts of a bank slip, from slip number to barcode picture, in free functions that
 * keep no state between calls. GeraChaves runs the main chain: due-date factor, digit of the slip
 * number, bank key, free field, general digit, then barcode and typeable line. The number it
 * starts from is one formed by FormaNossoNumero, and Define2de5 and GerarImagem turn a code into
 * bars. BancoDasRegras picks the branch in the number, digit and key functions, so a bank added to
 * BancoAtendido needs a branch in each of them. Field widths rest on Formatar, which cuts or fills
 * without reporting it.
 */
#include "slips/chaves/ChavesBoleto.h"

#include "platform/core/Erro.h"

#include <QPainter>

namespace zv::boletos {

namespace {

// Day zero of the due-date factor: this date itself gives factor 0.
const QDate baseFatorVencimento(1997, 10, 7);

int digitoChave(QChar c, const QString& texto)
{
    // QChar::isDigit also accepts the decimal digits of other scripts, whose codes lie above '9'.
    // The second test turns them away, since subtracting '0' from them would give a wrong weight
    // operand.
    if (!c.isDigit() || c.unicode() > '9')
        throw zv::Erro(QStringLiteral("O valor \"%1\" deve conter apenas dígitos para o cálculo do boleto.").arg(texto));
    return c.unicode() - '0';
}

// Slip types are compared in this form, so "g " and "G" choose the same branch.
QString tipoNormalizado(const QString& tipoBoleto) { return tipoBoleto.trimmed().toUpper(); }

bool chaveCaixaOuBrasil(const QString& banco) { return banco == QLatin1String("104") || banco == QLatin1String("001"); }

// The kind and issuer digits a registered slip ("G") carries in its digit and free field: for
// Caixa "14" (registered, issued by the beneficiary), the digits its number is formed and printed
// with; bank 001, which shares the slip types, keeps "24".
QString prefixoRegistrada(const QString& banco)
{
    return banco == QLatin1String("104") ? QStringLiteral("14") : QStringLiteral("24");
}

// Keeps all the digits at whatever length, unlike Formatar, which also cuts and fills to a width.
QString soDigitos(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

// The beneficiary code as the SIGCB free field opens with it: Caixa's seven-digit codes (from
// 1100000) fill its first seven positions without a digit; every other code is followed by its
// modulus-11 digit.
QString codigoBeneficiarioNaChave(const QString& banco, const QString& conta)
{
    // A six-digit code becomes seven positions either way the key needs them: "654321" has the
    // weighted sum 112, remainder 2, digit 9, and so gives "6543219". On this second path a
    // separator left in the account makes Modulo11 throw, while the seven-digit path drops it.
    if (banco == QLatin1String("104") && soDigitos(conta).toLongLong() >= 1100000)
        return Formatar(conta, 7);
    return conta + Modulo11(conta);
}

// Sicoob's slip-number digit: weights 3, 1, 9, 7 … from the left; "0" for a remainder of 0 or 1,
// else 11 - remainder.
QString digitoSicoob(const QString& digitos)
{
    // The weights are taken by position from the left, so the text must have its full fixed width:
    // one missing leading zero would shift them all. "1234" gives 3 + 2 + 27 + 28 = 60, remainder
    // 5, digit 6.
    static const int pesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += digitoChave(digitos.at(i), digitos) * pesos[i % 4];
    const int r = soma % 11;
    return r <= 1 ? QStringLiteral("0") : QString::number(11 - r);
}

// Sicredi's number counts 100 000 slips per generation byte, from 2 to 9.
constexpr qint64 SequenciasPorByteSicredi = 100000;

// The slip's account and number as the loose-field callers give them.
TDadosChave dadosChave(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                       const QString& carteira, const QString& nossoNumero)
{
    // Currency code, due date, value, client code and modality keep their defaults here; a caller
    // whose result depends on one of them sets it afterwards.
    TDadosChave d;
    d.banco = banco;
    d.tipoBoleto = tipoBoleto;
    d.agencia = agencia;
    d.conta = conta;
    d.carteira = carteira;
    d.nossoNumero = nossoNumero;
    return d;
}

} // namespace

bool BancoAtendido(const QString& banco)
{
    // 008 and 053 are listed themselves because the text is compared before BancoDasRegras maps
    // it. The match is on three-digit text, so "1" is not bank 001.
    static const QStringList bancos{QStringLiteral("001"), QStringLiteral("004"), QStringLiteral("008"), QStringLiteral("033"),
                                    QStringLiteral("047"), QStringLiteral("053"), QStringLiteral("104"), QStringLiteral("237"),
                                    QStringLiteral("341"), QStringLiteral("748"), QStringLiteral("756")};
    return bancos.contains(banco.trimmed());
}

QString BancoDasRegras(const QString& banco)
{
    // The trimmed code is what the callers compare, so they need no trimming of their own.
    const QString b = banco.trimmed();
    if (b == QLatin1String("008") || b == QLatin1String("053"))
        return QStringLiteral("033");
    return b;
}

QString CarteiraDoBanco(const QString& banco, const QString& carteira)
{
    if (!carteira.trimmed().isEmpty())
        return carteira.trimmed();
    const QString b = BancoDasRegras(banco);
    if (b == QLatin1String("004"))
        return QStringLiteral("21");
    if (b == QLatin1String("033"))
        return QStringLiteral("101");
    if (b == QLatin1String("748") || b == QLatin1String("756"))
        return QStringLiteral("1");
    // The portfolio is blank at this point, so a bank without a default gets an empty text.
    return carteira.trimmed();
}

// Separators are dropped before cutting: "0165-12" gives cooperative "0165" here and posto "12" in
// PostoSicredi. A shorter agency is filled on the left, "165" to "0165".
QString CooperativaSicredi(const QString& agencia) { return soDigitos(agencia).left(4).rightJustified(4, QLatin1Char('0')); }

QString PostoSicredi(const QString& agencia) { return soDigitos(agencia).mid(4, 2).rightJustified(2, QLatin1Char('0')); }

QString NossoNumeroImpresso(const QString& banco, const QString& nossoNumero, const QString& digito)
{
    // Without a digit the hyphen goes too, so the printed number never ends in a bare "-".
    const QString dv = digito.isEmpty() ? QString() : QLatin1Char('-') + digito;
    const QString n = nossoNumero.trimmed();
    // Only a number of the full eight characters is split: "24323456" with digit 5 prints as
    // "24/323456-5". Any other length is printed as it stands.
    if (BancoDasRegras(banco) == QLatin1String("748") && n.size() == 8)
        return n.left(2) + QLatin1Char('/') + n.mid(2) + dv;
    return n + dv;
}

// Digits beyond the width are lost without an error: "123456" in 4 gives "3456", or "1234" when
// aligned left. Callers that must not lose digits check the range first, as ValorCodigoBarras
// does. Letters, points and hyphens are dropped, so "12-3" in 5 gives "00123".
QString Formatar(const QString& texto, int tamanho, bool alinhaEsquerda, QChar preenche)
{
    if (!preenche.isLetterOrNumber())
        preenche = QLatin1Char(' ');
    QString digitos;
    for (const QChar c : texto.toUpper().trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    if (alinhaEsquerda)
        return digitos.left(tamanho).leftJustified(tamanho, preenche);
    return digitos.right(tamanho).rightJustified(tamanho, preenche);
}

QString Modulo10(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int produto = digitoChave(digitos.at(i), digitos) * peso;
        // A product has at most two digits (9 * 2 = 18), so quotient plus remainder is its digit
        // sum, here 9.
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer modulus turns 10 into 0 and keeps the result to one character. "237" sums 5 + 3 +
    // 4 = 12 and gives 8.
    return QString::number((10 - soma % 10) % 10);
}

QString Modulo11(const QString& digitos, int limite)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitoChave(digitos.at(i), digitos) * peso;
        // After the highest weight the cycle starts again at 2: with the limit 9, the ninth digit
        // from the right has weight 2 again.
        peso = peso >= limite ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one position, so both become
    // "0".
    return r <= 1 ? QStringLiteral("0") : QString::number(11 - r);
}

QString DigitoCodigoBarras(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitoChave(digitos.at(i), digitos) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // The result lies between 1 and 9: remainders 2 to 9 give 9 down to 2, and the other three
    // give 1. A general digit of 0 is never produced.
    return (r == 0 || r == 1 || r == 10) ? QStringLiteral("1") : QString::number(11 - r);
}

// `dv1` goes in as a first guess and comes out as the digit that belongs with the returned one;
// the two are valid only as a pair. An empty `dv1` starts from 0.
QString DigitoAsbace(const QString& chave23, QString& dv1)
{
    int primeiro = dv1.isEmpty() ? 0 : digitoChave(dv1.at(0), dv1);
    // At most ten turns: every first digit is tried once.
    for (int volta = 0; volta < 10; ++volta) {
        const QString s = chave23 + QString::number(primeiro);
        int soma = 0;
        int peso = 2;
        for (qsizetype i = s.size() - 1; i >= 0; --i) {
            soma += digitoChave(s.at(i), s) * peso;
            peso = peso == 7 ? 2 : peso + 1;
        }
        const int r = soma % 11;
        // Remainder 1 would need the second digit 10, so the first digit moves on and the sum is
        // taken again. The first digit has weight 2, so one step takes the remainder from 1 to 3,
        // or to 5 when 9 wraps to 0, and the next turn succeeds.
        if (r != 1) {
            dv1 = QString::number(primeiro);
            return r == 0 ? QStringLiteral("0") : QString::number(11 - r);
        }
        primeiro = primeiro == 9 ? 0 : primeiro + 1;
    }
    dv1 = QString::number(primeiro);
    return QStringLiteral("0");
}

QString CalcularFatorVencimento(const QDate& vencimento)
{
    qint64 dias = baseFatorVencimento.daysTo(vencimento);
    // Day 9999 still gives 9999; day 10000 gives 9000 % 9000 + 1000 = 1000. The cycle is 9000
    // long, so day 18999 gives 9999 and day 19000 gives 1000 again.
    if (dias > 9999)
        dias = (dias - 1000) % 9000 + 1000;
    return QString::number(dias);
}

QString FormaNossoNumero(const QString& banco, const QString& tipoBoleto, qint64 contador, const QString& codigoBanco,
                         const QDate& emissao)
{
    const QString c = QString::number(contador);
    const QString b = BancoDasRegras(banco);
    if (b == QLatin1String("047"))
        return Formatar(c, 8);
    if (b == QLatin1String("004") || b == QLatin1String("756"))
        return Formatar(c, 7);
    if (b == QLatin1String("033"))
        return Formatar(c, 12);
    if (b == QLatin1String("748")) {
        // The year is part of the number, so no number can be formed without a valid issue date.
        if (!emissao.isValid())
            throw zv::Erro(QStringLiteral("O nosso número do Sicredi precisa da data de emissão do boleto."));
        // The generation digit runs from 2 to 9, eight blocks of 100 000. A larger counter would
        // need a two-digit generation and make the number nine characters long.
        if (contador < 0 || contador >= 8 * SequenciasPorByteSicredi)
            throw zv::Erro(QStringLiteral("O nosso número %1 passa do limite do Sicredi (799999). "
                                          "Reinicie o nosso número da conta no cadastro de banco.")
                               .arg(contador));
        // Counter 123456 issued in 2024 gives "24", then 2 + 1 = 3, then "23456": "24323456".
        return QStringLiteral("%1").arg(emissao.year() % 100, 2, 10, QLatin1Char('0'))
               + QString::number(2 + contador / SequenciasPorByteSicredi)
               + Formatar(QString::number(contador % SequenciasPorByteSicredi), 5);
    }
    if (b == QLatin1String("104")) {
        const QString t = tipoNormalizado(tipoBoleto);
        if (t == QLatin1String("S"))
            return QStringLiteral("8") + Formatar(c, 14);
        if (t == QLatin1String("I"))
            return QStringLiteral("24") + Formatar(c, 15);
        if (t == QLatin1String("G"))
            return QStringLiteral("14") + Formatar(c, 15);
        // Other Caixa types keep the bare counter; DigitoNossoNumero and MontaChave fill it to the
        // widths they need.
        return c;
    }
    // The code must have at least seven characters: SequenciaDoNossoNumero finds the counter by
    // cutting exactly seven from the front.
    if (b == QLatin1String("001"))
        return codigoBanco.left(7) + Formatar(c, 10);
    if (b == QLatin1String("237"))
        return Formatar(c, 11);
    if (b == QLatin1String("341"))
        return Formatar(c, 8);
    // An empty number marks a bank without a rule here; no error is thrown.
    return {};
}

qint64 SequenciaDoNossoNumero(const QString& banco, const QString& tipoBoleto, const QString& nossoNumero)
{
    const QString b = BancoDasRegras(banco);
    QString parte = nossoNumero.trimmed();
    if (b == QLatin1String("748")) {
        // The fixed width makes the generation digit sit at index 2. "24323456" gives (3 - 2) *
        // 100000 + 23456 = 123456; the year is dropped, so equal counters of different years give
        // the same result.
        const QString n = Formatar(parte, 8);
        return (n.at(2).unicode() - '2') * SequenciasPorByteSicredi + n.mid(3).toLongLong();
    }
    // The cuts mirror the prefixes FormaNossoNumero adds: one character for "S", two for "I" and
    // "G". A prefix changed there must change here as well.
    if (b == QLatin1String("104")) {
        const QString t = tipoNormalizado(tipoBoleto);
        if (t == QLatin1String("S"))
            parte = parte.mid(1);
        else if (t == QLatin1String("I") || t == QLatin1String("G"))
            parte = parte.mid(2);
    } else if (b == QLatin1String("001")) {
        parte = parte.mid(7);
    }
    // A text that is not a number gives 0, as toLongLong does on failure.
    return parte.toLongLong();
}

QString DigitoNossoNumero(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                          const QString& carteira, const QString& nossoNumero, const QString& codigoCedente)
{
    TDadosChave d = dadosChave(banco, tipoBoleto, agencia, conta, carteira, nossoNumero);
    d.codigoCedente = codigoCedente;
    return DigitoNossoNumero(d);
}

QString DigitoNossoNumero(const TDadosChave& d)
{
    const QString b = BancoDasRegras(d.banco);
    const QString nn = d.nossoNumero.trimmed();
    const QString& agencia = d.agencia;
    const QString& conta = d.conta;
    const QString& carteira = d.carteira;
    const QString& tipoBoleto = d.tipoBoleto;
    // Banco do Nordeste: weights 2 to 8 over the seven digits.
    if (b == QLatin1String("004"))
        return Modulo11(Formatar(nn, 7), 8);
    // Santander: weights 2 to 9 over the twelve digits; a remainder of 10 gives 1 (11 - 10).
    if (b == QLatin1String("033"))
        return Modulo11(Formatar(nn, 12));
    // Sicredi: over cooperative, posto, beneficiary code and the number.
    if (b == QLatin1String("748"))
        return Modulo11(CooperativaSicredi(agencia) + PostoSicredi(agencia) + Formatar(d.codigoCedente, 5) + Formatar(nn, 8));
    // Sicoob: over cooperative, client code (ten digits) and the number, weights 3, 1, 9, 7 from the left.
    if (b == QLatin1String("756"))
        return digitoSicoob(Formatar(agencia, 4) + Formatar(d.codigoCedente, 10) + Formatar(nn, 7));
    // Agency and number go in unfitted, so a separator in either makes Modulo11 throw.
    if (b == QLatin1String("047"))
        return Modulo11(agencia.trimmed() + nn);
    if (chaveCaixaOuBrasil(b)) {
        const QString t = tipoNormalizado(tipoBoleto);
        // A formed "S" number already starts with "8"; taking its last 14 digits and putting the
        // "8" back gives the same 15 digits, and a bare counter works too.
        if (t == QLatin1String("S"))
            return Modulo11(QStringLiteral("8") + Formatar(nn, 14));
        if (t == QLatin1String("I"))
            return Modulo11(Formatar(nn, 17));
        // The two prefix digits are replaced rather than read from the number, so the digit agrees
        // with the prefix MontaChave puts in the key.
        if (t == QLatin1String("G"))
            return Modulo11(prefixoRegistrada(b) + Formatar(nn, 15));
        return Modulo11(Formatar(nn, 10));
    }
    // Weights go from 2 to 7 here, which Modulo11 could do, but remainder 1 must give "P" instead
    // of "0". Portfolio "19" with number "00000000002" sums 4 + 63 + 2 = 69, remainder 3, digit 8.
    // The key of this bank leaves the digit out, so "P" does not reach the barcode.
    if (b == QLatin1String("237")) {
        const QString s = carteira.trimmed() + nn;
        int soma = 0;
        int peso = 2;
        for (qsizetype i = s.size() - 1; i >= 0; --i) {
            soma += digitoChave(s.at(i), s) * peso;
            peso = peso == 7 ? 2 : peso + 1;
        }
        const int r = soma % 11;
        return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("P") : QString::number(11 - r);
    }
    // Only the first five characters of the account count; the sixth is its own check digit.
    if (b == QLatin1String("341"))
        return Modulo10(agencia.trimmed() + conta.left(5).trimmed() + carteira.trimmed() + nn);
    return {};
}

void VerificaCodigoBeneficiarioCaixa(const QString& banco, const QString& tipoBoleto, const QString& conta,
                                     const QString& codigoBanco)
{
    const QString t = tipoNormalizado(tipoBoleto);
    if (banco.trimmed() != QLatin1String("104") || (t != QLatin1String("G") && t != QLatin1String("I")))
        return;
    // With one field blank there is nothing to compare, so the slip passes.
    if (conta.trimmed().isEmpty() || codigoBanco.trimmed().isEmpty())
        return;
    // The codes are compared as texts, so their length cannot overflow a number. One zero is kept,
    // making "000" equal to "0", and "0123456" matches "123456".
    const auto numero = [](const QString& texto) {
        QString d = soDigitos(texto);
        while (d.size() > 1 && d.at(0) == QLatin1Char('0'))
            d.remove(0, 1);
        return d;
    };
    if (numero(conta) == numero(codigoBanco))
        return;
    throw zv::Erro(QStringLiteral("O código do beneficiário da Caixa está diferente nos campos \"Conta Corrente\" (%1) e "
                                  "\"Cadastro no banco\" (%2) da conta: o boleto levaria um e a remessa o outro. "
                                  "Corrija o cadastro de banco.")
                       .arg(conta.trimmed(), codigoBanco.trimmed()));
}

QString MontaChave(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                   const QString& carteira, const QString& nossoNumero, const QString& digitoNossoNumero)
{
    TDadosChave d = dadosChave(banco, tipoBoleto, agencia, conta, carteira, nossoNumero);
    // Only Sicredi's key depends on the value (whether there is one): a slip with a value.
    d.valor = zv::Currency::deInteiro(1);
    return MontaChave(d, digitoNossoNumero);
}

// The digits of the result should add up to 25, or 21 for 341, since CampoLivre fills or cuts on
// the left and would shift the fields of a key with another length. `digitoNossoNumero` is
// expected from DigitoNossoNumero over the same data.
QString MontaChave(const TDadosChave& d, const QString& digitoNossoNumero)
{
    const QString b = BancoDasRegras(d.banco);
    const QString nn = d.nossoNumero.trimmed();
    const QString& agencia = d.agencia;
    const QString& conta = d.conta;
    const QString carteira = CarteiraDoBanco(b, d.carteira);
    const QString& tipoBoleto = d.tipoBoleto;
    // Agency, account with its digit, number, its digit, operation code, "000".
    if (b == QLatin1String("004"))
        return Formatar(agencia, 4) + Formatar(conta, 8) + Formatar(nn, 7) + Formatar(digitoNossoNumero, 1)
               + Formatar(carteira, 2) + QStringLiteral("000");
    // "9", beneficiary code, number with its digit, IOF ("0": not an insurer), modality.
    if (b == QLatin1String("033"))
        return QStringLiteral("9") + Formatar(d.codigoCedente, 7) + Formatar(nn, 12) + Formatar(digitoNossoNumero, 1)
               + QStringLiteral("0") + Formatar(carteira, 3);
    // "1" registered, "1" simple portfolio, number with its digit, cooperative, posto, beneficiary
    // code, "1" with a value ("0" without), "0", and the digit of these 24.
    if (b == QLatin1String("748")) {
        const QString k = QStringLiteral("11") + Formatar(nn, 8) + Formatar(digitoNossoNumero, 1) + CooperativaSicredi(agencia)
                          + PostoSicredi(agencia) + Formatar(d.codigoCedente, 5)
                          + (d.valor.ehZero() ? QStringLiteral("0") : QStringLiteral("1")) + QStringLiteral("0");
        return k + Modulo11(k);
    }
    // Portfolio, cooperative, modality, client code with its digit, number with its digit, instalment "001".
    if (b == QLatin1String("756"))
        return Formatar(carteira, 1) + Formatar(agencia, 4)
               + Formatar(d.modalidade.trimmed().isEmpty() ? QStringLiteral("01") : d.modalidade, 2)
               + Formatar(d.codigoCedente, 7) + Formatar(nn, 7) + Formatar(digitoNossoNumero, 1) + QStringLiteral("001");
    if (b == QLatin1String("047")) {
        // Takes the second and third characters of the agency as stored: "012" gives "12". With
        // account, number and bank code the text has the 23 digits DigitoAsbace expects.
        const QString a = Formatar(agencia.mid(1, 2), 2);
        const QString c = Formatar(conta, 9);
        const QString n = Formatar(nn, 8) + Formatar(digitoNossoNumero, 1);
        const QString k = a + c + n + b;
        QString dv1 = Modulo10(k);
        // This call may change `dv1`, so it has to come before the key is put together. The points
        // in the result are for reading; CampoLivre drops them.
        const QString dv2 = DigitoAsbace(k, dv1);
        return a + QLatin1Char('.') + c + QLatin1Char('.') + n + QLatin1Char('.') + b + QLatin1Char('.') + dv1 + dv2;
    }
    if (chaveCaixaOuBrasil(b)) {
        const QString t = tipoNormalizado(tipoBoleto);
        const QString ct = conta.trimmed();
        // The leading "8" of the number is left out, as only its 14 following digits have room.
        // The key reaches 25 digits when account and agency together have nine.
        if (t == QLatin1String("S"))
            return ct + agencia.trimmed() + QStringLiteral("87") + nn.mid(1);
        if (t == QLatin1String("I") || t == QLatin1String("G")) {
            // The number's first two digits sit at positions 11 and 15 of the free field: its
            // kind ("1" registered, "2" not) and who issues it ("4" the beneficiary).
            const QString n = Formatar(nn, 17);
            // Type "I" takes the two kind digits from the number itself, while "G" uses the fixed
            // prefix whatever the number starts with.
            const QString tipo = t == QLatin1String("I") ? n.left(2) : prefixoRegistrada(b);
            // With "6543219" and number "14000000000000123" this gives "6543219", "000", "1",
            // "000", "4", "000000123": 24 digits, and the Modulo11 over them is the 25th.
            const QString e = codigoBeneficiarioNaChave(b, ct) + n.mid(2, 3) + tipo.at(0) + n.mid(5, 3) + tipo.at(1) + n.mid(8, 9);
            return e + Modulo11(e);
        }
        // Six zeros and 17 digits leave two positions, so the portfolio must have two digits to
        // fill the key.
        return QStringLiteral("000000") + Formatar(nn, 17) + carteira.trimmed();
    }
    if (b == QLatin1String("237"))
        return Formatar(agencia, 4) + Formatar(carteira, 2) + Formatar(nn, 11) + Formatar(conta, 7) + QStringLiteral("0");
    // These 21 digits are in the order CampoLivre cuts by position; a change of width or order
    // here must be made there too.
    if (b == QLatin1String("341"))
        return Formatar(agencia, 4) + Formatar(conta, 6) + Formatar(carteira, 3) + Formatar(nn, 8);
    return {};
}

QString CampoLivre(const QString& banco, const QString& chave)
{
    // Dropping the non-digits removes the points of the 047 key.
    if (banco.trimmed() != QLatin1String("341"))
        return Formatar(chave, 25);
    // Itaú: carteira, slip number, its digit, agency and account, the account's digit, "000". The
    // account's digit is always Modulo10(agency + account): barcode and line carry the same one.
    const QString r = Formatar(chave, 21);
    const QString agenciaConta = r.left(9);
    // Index 9, the stored account digit, is skipped and computed anew. Key "000100002510900000003"
    // gives "109", "00000003", digit 9, "000100002", digit 5 and "000", which is 25 digits.
    return r.mid(10, 3) + r.mid(13, 8) + Modulo10(agenciaConta + r.mid(10)) + agenciaConta + Modulo10(agenciaConta)
           + QStringLiteral("000");
}

QString ValorCodigoBarras(zv::Currency valor)
{
    // Rounding to two places comes first, because the integer division that leaves cents would cut
    // any smaller fraction off.
    const qint64 centavos = valor.arredondaFormatado(2).bruto() / (zv::Currency::Escala / 100);
    // Formatar drops a minus sign, so without this test a negative amount would be coded as a
    // positive one.
    if (centavos < 0)
        throw zv::Erro(QStringLiteral("O valor do boleto não pode ser negativo."));
    // This is the largest number of ten digits; one cent more and Formatar would drop the leading
    // 1 and leave zeros.
    if (centavos > 9999999999LL)
        throw zv::Erro(QStringLiteral("O valor do boleto deve ser menor que R$ 100.000.000,00."));
    return Formatar(QString::number(centavos), 10);
}

QString DigitoGeral(const QString& banco, const QString& moeda, const QString& fator, zv::Currency valor,
                    const QString& campoLivre)
{
    // Bank 3, currency 1, factor 4, value 10 and free field 25 make 43 digits. MontaCodigoBarras
    // must use the same order, with the digit put in as the fifth, or the digit would not match
    // the barcode.
    return DigitoCodigoBarras(banco.trimmed() + moeda.trimmed() + Formatar(fator, 4) + ValorCodigoBarras(valor) + campoLivre);
}

QString MontaCodigoBarras(const QString& banco, const QString& moeda, const QString& digitoGeral, const QString& fator,
                          zv::Currency valor, const QString& campoLivre)
{
    return banco.trimmed() + moeda.trimmed() + digitoGeral + Formatar(fator, 4) + ValorCodigoBarras(valor) + campoLivre;
}

QString MontaLinhaDigitavel(const QString& banco, const QString& moeda, const QString& fator, zv::Currency valor,
                            const QString& campoLivre, const QString& digitoGeral)
{
    // The block's digit is taken over the digits without the point: "237912345" sums 36, so the
    // digit is 4 and the block reads "23791.23454".
    const auto bloco = [](const QString& campo) {
        return campo.left(5) + QLatin1Char('.') + campo.mid(5) + Modulo10(campo);
    };
    const QString campo1 = banco.trimmed() + moeda.trimmed() + campoLivre.left(5);
    // The free field is split 5, 10 and 10. The general digit and the last block, factor and
    // value, get no Modulo10 digit of their own.
    return bloco(campo1) + QLatin1Char(' ') + bloco(campoLivre.mid(5, 10)) + QLatin1Char(' ') + bloco(campoLivre.mid(15, 10))
           + QLatin1Char(' ') + digitoGeral + QLatin1Char(' ') + Formatar(fator, 4) + ValorCodigoBarras(valor);
}

QString CodigoBancoComDigito(const QString& banco)
{
    const QString b = BancoDasRegras(banco);
    // Sicredi prints "X" where the modulus leaves 0.
    if (b == QLatin1String("748"))
        return QStringLiteral("748-X");
    // "237" sums 14 + 9 + 8 = 31, remainder 9, which prints "237-2".
    return b + QLatin1Char('-') + Modulo11(b);
}

QString FormataAgenciaCedente(const QString& banco, const QString& agencia, const QString& conta, const QString& codigoCedente)
{
    const QString b = BancoDasRegras(banco);
    if (b == QLatin1String("004")) {
        // The stored account ends with its digit, so "12345678" is printed as "1234567-8".
        const QString c = Formatar(conta, 8);
        return Formatar(agencia, 4) + QLatin1Char('/') + c.left(7) + QLatin1Char('-') + c.right(1);
    }
    if (b == QLatin1String("033") || b == QLatin1String("756"))
        return Formatar(agencia, 4) + QStringLiteral(" / ") + Formatar(codigoCedente, 7);
    if (b == QLatin1String("748"))
        return CooperativaSicredi(agencia) + QLatin1Char('.') + PostoSicredi(agencia) + QLatin1Char('.') + Formatar(codigoCedente, 5);
    if (b == QLatin1String("237")) {
        // The printed agency has five digits, against four in the key, and both check digits are
        // computed here, not read from the account.
        const QString a = Formatar(agencia, 5);
        const QString c = Formatar(conta, 7);
        return a + QLatin1Char('-') + Modulo11(a) + QStringLiteral(" / ") + c + QLatin1Char('-') + Modulo11(c);
    }
    // The account is expected without a separator: characters one to five are the number and the
    // sixth is the digit.
    if (b == QLatin1String("341"))
        return Formatar(agencia, 4) + QStringLiteral(" / ") + Formatar(conta.left(5), 5) + QLatin1Char('-') + conta.mid(5, 1);
    return agencia.trimmed() + QStringLiteral(" / ") + conta.trimmed();
}

QString FormataAgenciaCaixaCarne(const QString& agencia, const QString& codigo)
{
    const QString a = Formatar(agencia, 4);
    const QString c = Formatar(codigo, 5);
    // The digit is taken over agency, "870000" and code without the points. Agency 1 and code 1
    // sum 2 + 21 + 32 + 5 = 60, remainder 5, and give "0001.870.00000001-6".
    return a + QStringLiteral(".870.000") + c + QLatin1Char('-') + Modulo11(a + QStringLiteral("870000") + c);
}

TChavesBoleto GeraChaves(const TDadosChave& d)
{
    // This test has to come first: for an unknown bank MontaChave returns an empty key, which
    // CampoLivre would fill up to 25 zeros without an error.
    if (!BancoAtendido(d.banco))
        throw zv::Erro(QStringLiteral("Esse Banco não está disponível para emitir o Boleto!!!"));
    // Santander's slips carry 033 in the barcode whichever of its numbers the account has.
    const QString banco = BancoDasRegras(d.banco);
    TChavesBoleto c;
    c.fator = CalcularFatorVencimento(d.vencimento);
    // From here each step uses the one before: the number's digit enters the key, the key gives
    // the free field, and the free field enters the general digit, which barcode and line both
    // carry.
    c.digitoNossoNumero = DigitoNossoNumero(d);
    c.chave = MontaChave(d, c.digitoNossoNumero);
    c.campoLivre = CampoLivre(banco, c.chave);
    c.digitoGeral = DigitoGeral(banco, d.moeda, c.fator, d.valor, c.campoLivre);
    c.codigoBarras = MontaCodigoBarras(banco, d.moeda, c.digitoGeral, c.fator, d.valor, c.campoLivre);
    c.linhaDigitavel = MontaLinhaDigitavel(banco, d.moeda, c.fator, d.valor, c.campoLivre, c.digitoGeral);
    return c;
}

QString Define2de5(const QString& codigo)
{
    static const char* const padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                             "10100", "01100", "00011", "10010", "01010"};
    QString s = codigo;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Erro");
    // Digits are coded in pairs, so the count must be even; a 44-digit barcode needs no filling.
    if (s.size() % 2 != 0)
        s.prepend(QLatin1Char('0'));
    QString r = QStringLiteral("0000");
    for (qsizetype i = 0; i + 1 < s.size(); i += 2) {
        // The first digit of a pair sets the widths of five bars and the second those of the five
        // spaces between them. "12" takes "10001" and "01001" and gives "1001000011".
        const char* barras = padroes[s.at(i).unicode() - '0'];
        const char* espacos = padroes[s.at(i + 1).unicode() - '0'];
        for (int k = 0; k < 5; ++k) {
            r += QLatin1Char(barras[k]);
            r += QLatin1Char(espacos[k]);
        }
    }
    return r + QStringLiteral("100");
}

QImage GerarImagem(const QString& codigo)
{
    const QString padrao = Define2de5(codigo);
    constexpr int altura = 50;
    // The error word cannot be drawn as bars, so it gets a small picture of its own. Drawing text
    // needs a running QGuiApplication.
    if (padrao == QLatin1String("Erro")) {
        QImage img(60, altura, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawText(QRect(0, 0, img.width(), 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
        return img;
    }
    // The width is summed first because the picture cannot grow later. For 44 digits it is 4 + 44
    // * 9 + 5 = 405 pixels, as a digit has three narrow and two wide elements.
    int largura = 0;
    for (const QChar c : padrao)
        largura += c == QLatin1Char('1') ? 3 : 1;
    QImage img(qMax(1, largura), altura, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the spaces are never painted, so their white comes
    // from this fill.
    img.fill(Qt::white);
    QPainter p(&img);
    int x = 0;
    for (qsizetype j = 0; j < padrao.size(); ++j) {
        const int w = padrao.at(j) == QLatin1Char('1') ? 3 : 1;
        // The start has four elements and each pair ten, so the stop begins at an even index and
        // its wide element is a bar.
        if (j % 2 == 0) // odd elements, counted from 1, are bars
            p.fillRect(x, 0, w, altura, Qt::black);
        x += w;
    }
    return img;
}

} // namespace zv::boletos
