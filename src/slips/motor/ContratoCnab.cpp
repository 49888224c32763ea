/*
 * Splits a component's bank account into the separate parts a remittance file carries. The general
 * values are filled in first; bank 748 then overwrites agency, account and digit, while the
 * bank-specific choices at the end are filled whatever the bank.
 */
#include "slips/motor/ContratoCnab.h"

#include "slips/motor/CampoCnab.h"
#include "slips/motor/ContaBanco.h"

namespace zv::boletos {

ContratoCnab contratoCnab(const TComponenteBoleto& c)
{
    using cnab::soDigitosCnab;
    const TBanco& b = c.banco;
    const QString banco = b.numeroBanco().trimmed();
    ContratoCnab r;
    // The account as stored (ContaCorrente): its number and, as its last character, its digit.
    const QString conta = soDigitosCnab(contaBruta(b).conta);
    // The last digit is taken as the check digit: "123456" gives "12345" and "6". An account
    // without digits leaves both parts empty.
    r.conta = conta.left(qMax<qsizetype>(0, conta.size() - 1));
    r.contaDigito = conta.right(1);
    r.agencia = soDigitosCnab(b.agencia());
    r.agenciaDigito = digitoAgenciaRemessa(b);
    r.codigoBeneficiario = soDigitosCnab(b.cadastroBanco());
    r.codigoTransmissao = soDigitosCnab(b.agencia_codigoCedente());
    if (banco == QLatin1String("748")) {
        r.agencia = cooperativaSicredi(b);
        const ContaRemessa k = contaRemessaSicredi(b);
        r.conta = k.numero;
        r.contaDigito = k.digito;
    }
    r.carteiraNordeste = carteiraRemessaNordeste(b);
    r.tipoCobrancaSantander = tipoCobrancaSantander(b);
    r.modalidadeSicoob = modalidadeSicoob(b);
    r.carteiraSicoob = carteiraConta(b).right(1);
    return r;
}

} // namespace zv::boletos
