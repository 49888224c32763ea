/*
 * Ties nine text keys to lambdas that build the tax registry screens. Each lambda creates its
 * screen only when it is called, with the parent it is given, so with a non-null parent Qt deletes
 * the screen together with that parent.
 */
#include "fiscal/registros/RegistroRegistros.h"

#include "fiscal/registros/CdAliquota.h"
#include "fiscal/registros/CdCEST.h"
#include "fiscal/registros/CdNaturezaOperacao.h"
#include "fiscal/registros/FormCLServicos.h"
#include "fiscal/registros/cdAliquotaIPI.h"
#include "fiscal/registros/cdCNAE.h"
#include "fiscal/registros/cdCadCFOP.h"
#include "fiscal/registros/cdCodSitTributaria.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::fiscal {

void registraRegistros()
{
    // The keys follow no single pattern of case or prefix (MiAliquotas, miServicos, CNAE1), so a
    // caller has to copy a key exactly rather than derive it.
    registraTela(QStringLiteral("MiAliquotas"), [](QWidget* pai) { return new TFrmCdAliquota(pai); });
    registraTela(QStringLiteral("MiAliquotasIPI"), [](QWidget* pai) { return new TFrmCdAliquotaIPI(pai); });
    registraTela(QStringLiteral("MiSituacaoTributaria"), [](QWidget* pai) { return new TFrmCdCodSitTributaria(pai); });
    registraTela(QStringLiteral("MiSituacaoTributariaIPI"), [](QWidget* pai) { return new TFrmCdCodSitTributariaIPI(pai); });
    registraTela(QStringLiteral("miServicos"), [](QWidget* pai) { return new TFrmCLServicos(pai); });
    registraTela(QStringLiteral("miCEST"), [](QWidget* pai) { return new TfrmCEST(pai); });
    registraTela(QStringLiteral("MiCdCFOP"), [](QWidget* pai) { return new TFrmCdCadastroCFOP(pai); });
    registraTela(QStringLiteral("CNAE1"), [](QWidget* pai) { return new TfrmCadCNAE(pai); });
    registraTela(QStringLiteral("MiNatOperacao"), [](QWidget* pai) { return new TFrmCdNaturezaOperacao(pai); });
}

} // namespace zv::fiscal
