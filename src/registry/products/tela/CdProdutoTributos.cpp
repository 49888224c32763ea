// The tax page "Info. Tributárias de Venda" of the product screen: rate code, tax situation, the
// switch between product and service, substitution and IPI fields.
#include "CdProduto.h"

void TFrmCdProduto::ligaSinaisTributos() {}

bool TFrmCdProduto::saidaTributos(QObject*) { return false; }

void TFrmCdProduto::CbxTributacaoChange() {}
void TFrmCdProduto::AlternaProdutoServico() {}
void TFrmCdProduto::CbxSTChange() {}
void TFrmCdProduto::CbxTributacaoIPIChange() {}
void TFrmCdProduto::CbxSitIPIChange() {}
