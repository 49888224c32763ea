// Inventory reports of the product screen: the accounting layout and the inventory list.
#include "products/tela/CdProduto.h"

#include "platform/db/Consulta.h"
#include "products/inventario/ConsultaInventario.h"
#include "products/inventario/RelInvCont.h"
#include "products/inventario/RelInvRep.h"
#include "platform/ui/Mensagens.h"

using zv::cadprodutos::OpcoesImpressao;

void TFrmCdProduto::ImprimeInventario() { ImprimeInventario(opcoesImpressao()); }

void TFrmCdProduto::ImprimeInventario(const OpcoesImpressao& opcoes)
{
    // Yes adds freight and the IPI share to the purchase price (and, in the accounting layout, to
    // the acquisition cost); nothing else is added.
    const bool agregaIpiFrete = zv::mensagens().pergunta(QStringLiteral("Agregar IPI e Frete ao preço de compra do produto?"));
    bool custoMedio = false;
    if (opcoes.layoutContabil)
        custoMedio = zv::mensagens().pergunta(QStringLiteral(
            "Selecione \"Sim\" para imprimir no relatório o custo médio do produto, ou \"Não\" para imprimir o preço da "
            "ultima compra!"));

    if (opcoes.excel) {
        const auto consulta = opcoes.layoutContabil ? zv::cadprodutos::inventarioContabil(opcoes, agregaIpiFrete, true)
                                                    : zv::cadprodutos::inventarioLista(opcoes, agregaIpiFrete, true);
        zv::db::Consulta q(db());
        consulta.executa(q);
        ExportaConsultaExcel(q, opcoes.layoutContabil);
        return;
    }
    if (opcoes.layoutContabil) {
        TRelInvCont rel(opcoes, agregaIpiFrete, custoMedio);
        rel.Preview();
    } else {
        TFrmRelInvRep rel(opcoes, agregaIpiFrete);
        rel.Preview();
    }
}
