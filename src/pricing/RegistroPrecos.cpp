/*
 * Ties menu keys to small factories that build each screen under the parent widget passed in, so
 * registering creates no screen. The same call hooks this library's label writer into the product
 * form, and keeps that hook single when it runs again.
 */
#include "pricing/RegistroPrecos.h"

#include "frame/shell/RegistroTelas.h"
#include "products/tela/EtiquetasProduto.h"
#include "pricing/alteracoes/FrmRelAlteracaoPreco.h"
#include "pricing/aumento/FrmAumento.h"
#include "pricing/etiquetas/FrmImpEtiqueta.h"
#include "pricing/etiquetas/InstalacaoEtiquetas.h"
#include "pricing/importacao/FrmAtualizaProduto.h"
#include "pricing/promocoes/CdDesconto.h"
#include "pricing/remarcacao/InformarRemarcacao.h"
#include "pricing/tabelas/FrmTabelaPreco.h"

namespace zv::precos {

void registraTelas()
{
    registraTela(QStringLiteral("Promoes1"), [](QWidget* pai) { return new TFrmCdDesconto(pai); });
    registraTela(QStringLiteral("miRemarcacaoPreco"), [](QWidget* pai) { return new TfrmInformarRemarcacao(pai); });
    registraTela(QStringLiteral("MIPrecosporcliente"), [](QWidget* pai) { return new TfrmTabelaPreco(pai); });
    registraTela(QStringLiteral("miPrecosAlterados"), [](QWidget* pai) { return new TfrmRelAlteracaoPreco(pai); });
    registraTela(QStringLiteral("MiAumento"), [](QWidget* pai) { return new TFrmAumento(pai); });
    registraTela(QStringLiteral("Mietiqueta"), [](QWidget* pai) { return new TFrmImpEtiqueta(pai); });
    registraTela(QStringLiteral("miAtualiza"), [](QWidget* pai) { return new TFrmAtualizaProd(pai); });
    // The product form's "Imprimir Etiquetas...": one writer, however often the screens register.
    static int ganchoEtiquetas = 0;
    // The static id survives between calls: it is 0 on the first one, and later calls drop the
    // writer added before they add it again. Without the removal each call would leave one more
    // writer.
    zv::cadprodutos::ganchosEtiquetas().remove(ganchoEtiquetas);
    ganchoEtiquetas = zv::cadprodutos::ganchosEtiquetas().registra(&etiquetas::imprimeEtiquetasRegistro);
}

} // namespace zv::precos
