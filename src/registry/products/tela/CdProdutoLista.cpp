// The list page's query (interim: code prefix only).
#include "tela/CdProduto.h"

#include "db/Consulta.h"

#include <QLineEdit>

void TFrmCdProduto::AtualizaQryConsulta() { AtualizaConsulta(); }

// The field chosen for the search is ignored: texto is matched against the product code whatever
// campoFiltro says.
void TFrmCdProduto::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    // All joins are inner, so a product appears only with a matching group, subgroup, person and
    // ItePromocao row, and once for each ItePromocao row it has. The code is cast to text so that
    // LIKE can compare its first digits.
    consulta.prepara(QStringLiteral(
        "SELECT P.cdProduto AS Código, P.nmProduto AS Descrição, P.cdFabricante AS CodBarras, P.dsReferencia AS Referencia, "
        "S.nmPessoa AS Fabricante, P.dsPrateleira AS Prateleira, G.nmGrupo AS Grupo, W.nmSubGrupo, P.nrFrete AS Frete, "
        "P.dsUnidade AS Und, P.dsEmbalagem AS Embalagem, P.nrPeso AS Peso, P.nrQtdContab AS Estoque, P.nrQtdReal AS Pedido, "
        "P.nrQtdMinima AS QtdMinima, P.nrQtdMaxima AS QtdMaxima, P.vlPreco AS PrecoVenda, P.vlCompra AS PrecoCompra, "
        "P.vlCustoMedio AS CustoMedio, P.nrIcmsSub AS IcmsSub, P.dsCodTributacao AS Tribut, P.nrIpi AS IPI, P.nrIcms AS ICMS, "
        "P.nrReducao AS Reducao, P.cdPessoa AS CdFornecedor, P.nrMargem AS Margem, P.dsSituacaoTributaria AS ST, "
        "P.dsTIPO_ITEM AS Tipo_Item, P.dsIPPT AS Indicador_Produção, I.vlPreco AS PrecoPromocao, I.vlAtacado AS "
        "AtacadoPromocao, I.dsPromocao AS PromocaoVarejo, COALESCE(P.nrRedIcmsCompra, 0) AS Red_Icms_Compra, P.* "
        "FROM Grupo G INNER JOIN Produto P ON G.cdGrupo = P.cdGrupo INNER JOIN Pessoa S ON P.cdPessoa_1 = S.cdPessoa "
        "INNER JOIN ItePromocao I ON P.cdProduto = I.cdProduto INNER JOIN SubGrupo W ON P.cdSubGrupo = W.cdSubGrupo "
        "WHERE CAST(P.cdProduto AS VARCHAR(10)) LIKE :codigo ORDER BY P.cdProduto"));
    // "12" becomes "12%" and finds 12, 120 and 1234. An empty text and a lone "%" both become "%",
    // which filters nothing out.
    consulta.param(QStringLiteral("codigo"), (texto == QLatin1String("%") ? QString() : texto) + QLatin1Char('%'));
}
