#include "slips/motor/ContratoCnab.h"

#include "slips/motor/CampoCnab.h"

namespace zv::boletos {

ContratoCnab contratoCnab(const TComponenteBoleto& c)
{
    using cnab::soDigitosCnab;
    const TBanco& b = c.banco;
    const QString banco = b.numeroBanco().trimmed();
    ContratoCnab r;
    r.agencia = soDigitosCnab(b.agencia());
    r.agenciaDigito = b.digitoAgencia().trimmed();
    r.conta = soDigitosCnab(b.conta());
    r.contaDigito = soDigitosCnab(b.digitoConta()).right(1);
    r.codigoBeneficiario = soDigitosCnab(b.cadastroBanco());
    r.codigoTransmissao = soDigitosCnab(b.agencia_codigoCedente());
    // The account is stored with its check digit as the last character (004 has it split off).
    if (banco != QLatin1String("004") && !r.conta.isEmpty())
        r.conta.chop(1);
    if (banco == QLatin1String("748")) {
        // The cooperative's four digits and the two of its branch (posto).
        if (r.agencia.size() > 4)
            r.agencia = r.agencia.left(r.agencia.size() - 2);
        r.agenciaDigito.clear();
    } else if (r.agencia.size() > 4) {
        // An agency typed with its check digit.
        r.agenciaDigito = r.agencia.right(1);
        r.agencia.chop(1);
    } else {
        r.agenciaDigito = QStringLiteral("0");
    }
    const QString carteira = soDigitosCnab(b.carteira());
    if (banco == QLatin1String("004") && !carteira.isEmpty())
        r.operacaoNordeste = carteira.right(2).rightJustified(2, QLatin1Char('0'));
    if (banco == QLatin1String("756")) {
        const QString modalidade = soDigitosCnab(b.modaliddade());
        if (!modalidade.isEmpty())
            r.modalidadeSicoob = modalidade.right(2).rightJustified(2, QLatin1Char('0'));
        if (!carteira.isEmpty())
            r.carteiraSicoob = carteira.right(1);
    }
    return r;
}

} // namespace zv::boletos
