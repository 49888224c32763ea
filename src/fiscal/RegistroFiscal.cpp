#include "fiscal/RegistroFiscal.h"

#include "admin/configuracao/FerramentasConfiguracao.h"
#include "fiscal/nfe/CartaCorrecao.h"
#include "fiscal/nfe/ConsultaNFe.h"
#include "fiscal/nfe/ConsultaNFemitidas.h"
#include "fiscal/nfe/Contingencia.h"
#include "fiscal/nfe/GeraDist.h"
#include "fiscal/nfe/InstalacaoNfe.h"
#include "fiscal/piscofins/PisCofins.h"
#include "fiscal/registros/RegistroRegistros.h"
#include "fiscal/relatorios/CustoVenda.h"
#include "fiscal/relatorios/EstornoCreditoICMS.h"
#include "fiscal/relatorios/RelatorioFinanceiro.h"
#include "fiscal/utilitarios/InutilizaNF.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/nfe/NfeUtil.h"

namespace zv::fiscal {

void registraTelas()
{
    registraRegistros();
    registraTela(QStringLiteral("RelatriodeEstornodeCrditodeICMS1"), [](QWidget* pai) { return new TFormEstornoCreditoICMS(pai); });
    registraTela(QStringLiteral("miCustoVendas"), [](QWidget* pai) { return new TFrmCustoVenda(pai); });
    registraTela(QStringLiteral("RelatrioFinanceiro1"), [](QWidget* pai) { return new TFormRelatorioFinanceiro(pai); });
    registraTela(QStringLiteral("MiPisCofins"), [](QWidget* pai) { return new TFrmPisCofins(pai); });
    registraTela(QStringLiteral("miInutilizacaoNfe"), [](QWidget* pai) { return new TFrmInutilizaNF(pai); });
    registraTela(QStringLiteral("ConsultadeNFe1"), [](QWidget* pai) { return new TFrmConsultaNFe(pai); });
    registraTela(QStringLiteral("GeraXMLdedistribuio1"), [](QWidget* pai) { return new TFrmGeraDist(pai); });
    registraTela(QStringLiteral("CartadeCorreoEletrnica1"), [](QWidget* pai) { return new TFrmCartaCorrecao(pai); });
    registraTela(QStringLiteral("NotaFiscaEletrnicadeContingncia1"), [](QWidget* pai) { return new TFrmContingencia(pai); });
    // Opened after the technician's password (the menu asks it).
    registraTela(QStringLiteral("ConsultaNumeracaoNF"), [](QWidget* pai) { return new TFrmConsultaNFemitidas(pai); });
    // The program's own NF-e and NFS-e component; the configuration's file picker stays the
    // certificate choice of a program run without it.
    instalaComponenteNfe();
    zv::nfe::defineEscolhaCertificado([](QWidget* pai) -> std::optional<zv::nfe::CertificadoNfe> {
        const auto c = zv::admin::EscolherCertificado(pai);
        if (!c)
            return std::nullopt;
        return zv::nfe::CertificadoNfe{c->nome, c->numeroSerie};
    });
}

} // namespace zv::fiscal
