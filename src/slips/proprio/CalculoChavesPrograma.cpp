/*
 * Answers the own screens' questions about slip numbers, check digits, bar code and payee code by
 * passing account data to the slip-key functions. Digit and key calculations share one conversion
 * from account to input record, and the payee code is formatted according to the bank. The class
 * holds no state, so a single instance serves every caller of calculoPadrao.
 */
#include "slips/proprio/ConfigBoleto.h"

#include "platform/db/Relogio.h"
#include "slips/chaves/ChavesBoleto.h"

namespace zv::boletos {

namespace {

// The program's slip-key arithmetic (slips/chaves) behind the interface the own screens use.
class CalculoChavesPrograma : public CalculoChaves {
public:
    QString nossoNumero(const ContaBoleto& conta, qint64 contador) const override
    {
        // Sicredi's number carries the year of the run date.
        return FormaNossoNumero(conta.numeroBanco(), conta.tpBoleto, contador, conta.cdCodigoBanco,
                                zv::db::Relogio::dataExecucao());
    }
    QString digitoNossoNumero(const ContaBoleto& conta, const QString& numero) const override
    {
        return DigitoNossoNumero(dadosConta(conta, numero));
    }
    // The unnamed text argument has no part in the result. Due date and value are added here
    // because dadosConta leaves them unset.
    ChavesBoleto chaves(const ContaBoleto& conta, const QString& numero, const QString&, const QDate& vencimento,
                        zv::Currency valor) const override
    {
        TDadosChave d = dadosConta(conta, numero);
        d.vencimento = vencimento;
        d.valor = valor;
        const TChavesBoleto c = GeraChaves(d);
        // The values are matched by position, so their order must follow the fields of
        // ChavesBoleto.
        return {c.fator, c.chave, c.campoLivre, c.digitoGeral, c.codigoBarras, c.linhaDigitavel};
    }
    QString fator(const QDate& vencimento) const override { return CalcularFatorVencimento(vencimento); }
    QString codigoBancoImpresso(const ContaBoleto& conta) const override { return CodigoBancoComDigito(conta.numeroBanco()); }
    QString agenciaCedente(const ContaBoleto& conta) const override
    {
        // The listed banks have the code built from agency, account and bank code; for the rest
        // the stored text is returned unchanged.
        switch (conta.cdBanco) {
        case 237:
        case 341:
        case 4:
        case 8:
        case 33:
        case 53:
        case 748:
        case 756:
            return FormataAgenciaCedente(conta.numeroBanco(), conta.cdAgencia, conta.ContaCorrente, conta.cdCodigoBanco);
        case 1: {
            // Stored as agency, digit, account and digit: "AAAA-D/CCCCCC-D".
            const QString a = conta.AgenciaCedente;
            // "123456789012" becomes "1234-5/678901-2". A shorter text leaves parts empty but
            // keeps the separators.
            return a.mid(0, 4) + QLatin1Char('-') + a.mid(4, 1) + QLatin1Char('/') + a.mid(5, 6) + QLatin1Char('-') + a.mid(11, 1);
        }
        default:
            return conta.AgenciaCedente;
        }
    }
    QString agenciaCedenteCarne(const ContaBoleto& conta) const override
    {
        return FormataAgenciaCaixaCarne(conta.cdAgencia, conta.ContaCorrente);
    }

private:
    // Copies what depends on the account and the number alone, so the check digit can be computed
    // before a due date or value is known.
    static TDadosChave dadosConta(const ContaBoleto& conta, const QString& numero)
    {
        TDadosChave d;
        d.banco = conta.numeroBanco();
        d.moeda = conta.cdMoeda;
        d.agencia = conta.cdAgencia;
        d.conta = conta.ContaCorrente;
        d.carteira = conta.Carteira;
        d.tipoBoleto = conta.tpBoleto;
        d.nossoNumero = numero;
        d.codigoCedente = conta.cdCodigoBanco;
        d.modalidade = conta.dsModalidade;
        return d;
    }
};

} // namespace

} // namespace zv::boletos

const zv::boletos::CalculoChaves& TfrmConfigBoleto::calculoPadrao()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const zv::boletos::CalculoChavesPrograma calculo;
    return calculo;
}
