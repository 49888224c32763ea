#include "slips/motor/ContaBanco.h"

namespace zv::boletos {

ContaBruta contaBruta(const TBanco& banco)
{
    // The inverse of the split TDAOBanco::separaAgenciaConta makes by bank.
    const QString b = banco.numeroBanco().trimmed();
    ContaBruta r{banco.agencia().trimmed(), banco.conta().trimmed()};
    if (b == QLatin1String("237") || b == QLatin1String("001")) {
        r.agencia = banco.agencia().trimmed() + banco.digitoAgencia().trimmed();
        r.conta = banco.conta().trimmed() + banco.digitoConta().trimmed();
    } else if (b == QLatin1String("004") || b == QLatin1String("047")) {
        r.conta = banco.conta().trimmed() + banco.digitoConta().trimmed();
    }
    return r;
}

} // namespace zv::boletos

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

} // namespace

QString formaNossoNumeroConta(const TBanco& banco, const QString& nossoNumero)
{
    const QString b = banco.numeroBanco().trimmed();
    const QString digitos = digitosConta(nossoNumero);
    const QString exemplo = FormaNossoNumero(b, banco.tipoBoleto(), 0, banco.cadastroBanco());
    if (digitos.size() >= exemplo.size() && exemplo.size() > 1)
        return FormaNossoNumero(b, banco.tipoBoleto(), SequenciaDoNossoNumero(b, banco.tipoBoleto(), digitos),
                                banco.cadastroBanco());
    return FormaNossoNumero(b, banco.tipoBoleto(), digitos.toLongLong(), banco.cadastroBanco());
}

void calculaChavesTitulo(const TBanco& banco, TTituloBoleto& t)
{
    const ContaBruta bruta = contaBruta(banco);
    TDadosChave d;
    d.banco = banco.numeroBanco().trimmed();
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
    const TChavesBoleto k = GeraChaves(d);
    t.DigitoNossoNumero = k.digitoNossoNumero;
    t.CodigoBarras = k.codigoBarras;
    t.LinhaDigitavel = k.linhaDigitavel;
}

} // namespace zv::boletos
