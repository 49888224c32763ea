-- The items of composed and manufactured products: one row per Formula row, with the component's
-- name for documents, barcode, unit, reference and tax code, its quantity in one unit of the
-- product and its value in that unit at the retail and at the wholesale price.
CREATE VIEW viewMontagemProdutos AS
SELECT F.cdProduto, F.cdProdFormula, P.dsProdutoNota, P.cdFabricante AS codigoBarras, P.dsUnidade,
       P.dsReferencia, F.nrQtd,
       COALESCE(F.nrQtd, 0) * COALESCE(P.vlPreco, 0) AS vlItemVarejo,
       COALESCE(F.nrQtd, 0) * COALESCE(P.vlAtacado, 0) AS vlItemAtacado,
       P.dsCodTributacao
FROM Formula F
INNER JOIN Produto P ON P.cdProduto = F.cdProdFormula;
