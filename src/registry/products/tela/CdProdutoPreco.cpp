// The price page "Composição de Preço" of the product screen: cost composition, margins, markups
// and suggested prices of the retail and wholesale columns.
#include "CdProduto.h"
#include "NumeroTela.h"

using zv::cadprodutos::numero;

void TFrmCdProduto::ligaSinaisPreco() {}

bool TFrmCdProduto::saidaPreco(QObject*) { return false; }

void TFrmCdProduto::RecalculaComposicao() {}
void TFrmCdProduto::CalculaMargemPelaVenda() {}
void TFrmCdProduto::CalculaCustoAquisicao() {}
void TFrmCdProduto::CalculaIcmsVenda() {}
void TFrmCdProduto::CalculaIpiVenda() {}
void TFrmCdProduto::configurarCamposMVA() {}
void TFrmCdProduto::CarregaHistoricoPrecos() {}

void TFrmCdProduto::AplicaDescontoFederal()
{
    Desc_Federal = numero(EdtOutrosImpostos->text()) == 0 ? 0 : vDesc_Federal;
}
void TFrmCdProduto::CalculaCreditoIcms() {}
void TFrmCdProduto::VerificaPrecoVenda() {}
void TFrmCdProduto::AplicaPrecoAtacadoNovo() {}
