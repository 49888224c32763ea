// The print page of the product screen: the report and filter choices and the spreadsheet export.
#include "tela/CdProduto.h"

#include "db/Consulta.h"

using zv::cadprodutos::OpcoesImpressao;

OpcoesImpressao TFrmCdProduto::opcoesImpressao() const
{
    return {};
}

void TFrmCdProduto::ExportaConsultaExcel(zv::db::Consulta&, bool) {}
