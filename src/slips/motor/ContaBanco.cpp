/*
 * Translates the settings of one bank account into the forms that slips and remittance files need.
 * Most functions read the account and answer a single value, with a default where the setting is
 * empty; they keep no state. For a title the order matters: formaNossoNumeroConta gives the slip
 * number, the caller stores it in the title with the due date and value, and calculaChavesTitulo
 * then derives check digit, barcode and typeable line from them.
 */
#include "slips/motor/ContaBanco.h"

#include "slips/chaves/ChavesBoleto.h"

namespace zv::boletos {

namespace {

QString digitosConta(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// Comparisons through this helper go by the bank whose rules apply, which BancoDasRegras picks,
// and not by the account's own number.
QString regras(const TBanco& banco) { return BancoDasRegras(banco.numeroBanco()); }

} // namespace

ContaBruta contaBruta(const TBanco& banco)
{
    // The inverse of the split TDAOBanco::separaAgenciaConta makes by bank.
    const QString b = banco.numeroBanco().trimmed();
    ContaBruta r{banco.agencia().trimmed(), banco.conta().trimmed()};
    // These two banks store both check digits joined: agency 1234 with digit 5 becomes 12345, and
    // the account likewise. The next branch joins only the account's digit; for any other bank
    // both values are just trimmed.
    if (b == QLatin1String("237") || b == QLatin1String("001")) {
        r.agencia = banco.agencia().trimmed() + banco.digitoAgencia().trimmed();
        r.conta = banco.conta().trimmed() + banco.digitoConta().trimmed();
    } else if (b == QLatin1String("004") || b == QLatin1String("047")) {
        r.conta = banco.conta().trimmed() + banco.digitoConta().trimmed();
    }
    return r;
}

QString formaNossoNumeroConta(const TBanco& banco, const QString& nossoNumero, const QDate& emissao)
{
    const QString b = banco.numeroBanco().trimmed();
    const QString digitos = digitosConta(nossoNumero);
    if (regras(banco) == QLatin1String("748")) {
        // A stored Sicredi number keeps its year: formed again it would take the year of today.
        if (digitos.size() == 8)
            return digitos;
        // A counter value, unlike a stored number, takes its year from `emissao`, so the caller's
        // date decides the number.
        return FormaNossoNumero(b, banco.tipoBoleto(), digitos.toLongLong(), banco.cadastroBanco(), emissao);
    }
    // Forming the number 0 shows how long a formed number is for this account. If that were 7
    // digits, "0000123" would count as already formed and "123" as a counter value.
    const QString exemplo = FormaNossoNumero(b, banco.tipoBoleto(), 0, banco.cadastroBanco());
    // A formed number is taken apart to its sequence and formed again, so a second pass does not
    // treat its fixed parts as counter. An example of one character or less cannot tell the two
    // cases apart, and the input is then taken as a counter.
    if (digitos.size() >= exemplo.size() && exemplo.size() > 1)
        return FormaNossoNumero(b, banco.tipoBoleto(), SequenciaDoNossoNumero(b, banco.tipoBoleto(), digitos),
                                banco.cadastroBanco());
    return FormaNossoNumero(b, banco.tipoBoleto(), digitos.toLongLong(), banco.cadastroBanco());
}

// The title's NossoNumero must already be formed, because it goes into the keys as it stands. The
// three results are written only after GeraChaves returns, so an exception leaves the title's keys
// unchanged.
void calculaChavesTitulo(const TBanco& banco, TTituloBoleto& t)
{
    const ContaBruta bruta = contaBruta(banco);
    TDadosChave d;
    d.banco = banco.numeroBanco().trimmed();
    // An account without a currency code uses "9".
    d.moeda = banco.moeda().trimmed().isEmpty() ? QStringLiteral("9") : banco.moeda().trimmed();
    d.agencia = bruta.agencia;
    d.conta = bruta.conta;
    // Bradesco's free field carries the account without its check digit (the digit the account's
    // split always gives 237 is not part of it).
    if (d.banco == QLatin1String("237"))
        d.conta = banco.conta().trimmed();
    d.carteira = banco.carteira();
    d.tipoBoleto = banco.tipoBoleto();
    d.nossoNumero = t.NossoNumero;
    d.vencimento = t.Vencimento;
    d.valor = t.ValorDocumento;
    d.codigoCedente = banco.cadastroBanco();
    d.modalidade = banco.modaliddade();
    const TChavesBoleto k = GeraChaves(d);
    t.DigitoNossoNumero = k.digitoNossoNumero;
    t.CodigoBarras = k.codigoBarras;
    t.LinhaDigitavel = k.linhaDigitavel;
}

QString carteiraConta(const TBanco& banco) { return CarteiraDoBanco(banco.numeroBanco(), banco.carteira()); }

QString nossoNumeroComDigito(const TTituloBoleto& titulo) { return titulo.NossoNumero.trimmed() + titulo.DigitoNossoNumero; }

QString letraAceite(const TBanco& banco, TAceite aceite)
{
    // Acceptance is tested first, so the bank only matters for a title that is not accepted.
    if (aceite == TAceite::atSim)
        return QStringLiteral("A");
    return regras(banco) == QLatin1String("004") ? QStringLiteral("B") : QStringLiteral("N");
}

QString digitoAgenciaRemessa(const TBanco& banco)
{
    // A digit stored for the remittance wins over every rule below.
    const QString dado = banco.digitoAgenciaBanco().trimmed();
    if (!dado.isEmpty())
        return dado;
    const QString b = regras(banco);
    if (b == QLatin1String("756")) {
        // Modulo11 gets exactly four digits: agency 12 gives 0012, and 12345 gives 2345.
        const QString prefixo = digitosConta(banco.agencia()).right(4).rightJustified(4, QLatin1Char('0'));
        return Modulo11(prefixo);
    }
    if (b == QLatin1String("033"))
        return QStringLiteral("0");
    return banco.digitoAgencia().trimmed();
}

QString carteiraRemessaNordeste(const TBanco& banco)
{
    const QString c = carteiraConta(banco).toUpper();
    if (c == QLatin1String("21") || c == QLatin1String("50"))
        return QStringLiteral("4");
    if (c == QLatin1String("41") || c == QLatin1String("45"))
        return QStringLiteral("5");
    if (c == QLatin1String("31") || c == QLatin1String("46"))
        return QStringLiteral("6");
    if (c == QLatin1String("51"))
        return QStringLiteral("I");
    // A one-character code passes unchanged; of a longer code not listed above, the last character
    // is used.
    return c.right(1);
}

QString tipoCobrancaSantander(const TBanco& banco)
{
    const QString t = banco.tipoCobranca().trimmed().toUpper();
    // Only the first character is used, since the field has one position.
    return t.isEmpty() ? QStringLiteral("5") : t.left(1);
}

QString cooperativaSicredi(const TBanco& banco) { return CooperativaSicredi(contaBruta(banco).agencia); }

QString postoSicredi(const TBanco& banco) { return PostoSicredi(contaBruta(banco).agencia); }

QString codigoBeneficiarioSicredi(const TBanco& banco) { return Formatar(banco.cadastroBanco(), 5); }

ContaRemessa contaRemessaSicredi(const TBanco& banco)
{
    // The account as stored: its number and, as its last character, its digit.
    const QString conta = digitosConta(contaBruta(banco).conta);
    // Stored digits 123456 give number 12345 and digit 6. An empty account gives two empty
    // strings, with qMax keeping the length from going negative.
    ContaRemessa r{conta.left(qMax<qsizetype>(0, conta.size() - 1)), conta.right(1)};
    // Only the number is replaced; the digit still comes from the account.
    if (banco.contaRemessa().trimmed().toUpper() == QLatin1String("B"))
        r.numero = digitosConta(banco.cadastroBanco());
    return r;
}

QString modalidadeSicoob(const TBanco& banco)
{
    const QString m = banco.modaliddade().trimmed();
    // The default is applied before formatting, so an empty modality does not go through Formatar.
    return Formatar(m.isEmpty() ? QStringLiteral("01") : m, 2);
}

QString codigoClienteSicoob(const TBanco& banco) { return Formatar(banco.cadastroBanco(), 7); }

} // namespace zv::boletos
