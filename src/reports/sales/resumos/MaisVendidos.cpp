/*
 * Builds the ranking of products sold in a period as one SQL statement, together with the line of
 * text that describes its filters. The sales part decides which products are listed; returns,
 * purchases and transfers are summed per product in parts of their own and joined to it from the
 * left, so a product that was only returned or bought does not appear. The shared helpers give
 * these four parts the same joins and product conditions, which keeps their quantities comparable.
 * List texts of the form "name | code" are taken apart by codigoDaLista, which the filter line
 * uses to tell a choice from "all".
 */
#include "reports/sales/resumos/MaisVendidos.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "frame/util/FuncoesTexto.h"

namespace zv::relvendas {

namespace {

// The item conditions of every part of the statement: a line cancelled in its document counts in
// none; the product conditions apply only when their code is above 0, so a product whose column is
// empty still counts without the filter.
QString condicoesProduto()
{
    return QStringLiteral("        AND ") + zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado)
           + QStringLiteral(
               "\n"
               "        AND (:CDGRUPO <= 0 OR P.cdGrupo = :CDGRUPO)\n"
               "        AND (:CDSUBGRUPO <= 0 OR P.cdSubGrupo = :CDSUBGRUPO)\n"
               "        AND (:CDFORNECEDOR <= 0 OR P.cdPessoa = :CDFORNECEDOR)\n"
               "        AND (:CDFABRICANTE <= 0 OR P.cdPessoa_1 = :CDFABRICANTE)\n");
}

// A launch is matched by its number, person and status together. With fewer columns, items of
// another launch that shares the number could be added to the sums.
QString juntaItens()
{
    return QStringLiteral(
        "      FROM IteLcto I\n"
        "        INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus\n"
        "        INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n");
}

} // namespace

// For "Tintas | 12" the second field gives 12. A text whose second field is not a whole number
// gives semCodigo, which callers can choose so as to tell "no code" from a real 0.
int codigoDaLista(const QString& texto, int semCodigo)
{
    bool ok = false;
    const int c = PegaCampo(texto, QStringLiteral("|"), 2).toInt(&ok);
    return ok ? c : semCodigo;
}

QString filtrosMaisVendidos(const QString& fabricante, const QString& fornecedor, const QString& grupo,
                            const QString& subgrupo, const QString& rota)
{
    // Writes one piece of the line: the "all" wording when the code is 0 or less, otherwise the
    // label, the name and the ending. The ending is a comma for the first four pieces and empty
    // for the route, which closes the line.
    const auto parte = [](const QString& texto, const char* todos, const char* rotulo, const char* fim) {
        if (codigoDaLista(texto) <= 0)
            return QString::fromUtf8(todos);
        return QString::fromUtf8(rotulo) + PegaCampo(texto, QStringLiteral("|"), 1) + QString::fromUtf8(fim);
    };
    return parte(fabricante, "Todos os Fabricantes, ", "Fabricante: ", ", ")
           + parte(fornecedor, "Todos os Fornecedores, ", "Fornecedor: ", ", ")
           + parte(grupo, "Todos os Grupos, ", "Grupo: ", ", ") + parte(subgrupo, "Todos os SubGrupos, ", "SubGrupo: ", ", ")
           + parte(rota, "Todos as Rotas ", "Rota: ", "");
}

// The sales part groups by product and by the product and promotion columns it shows, and takes
// the latest issue date as the last sale. Purchases are placed in the period by Dt_Efefiva_E_S,
// the other three parts by dtEmissao. The region is tested in the sales part, where the customer
// is joined; the other quantities are totals over all regions.
ConsultaPreparada consultaMaisVendidos(const FiltroMaisVendidos& f)
{
    // Both pieces are built once and inserted in all four parts, so a change to a product
    // condition reaches sales, returns, purchases and transfers alike.
    const QString produto = condicoesProduto(), itens = juntaItens();
    ConsultaPreparada c(
        QStringLiteral(
            "SELECT TOPVENDA.PRODVENDA AS CODIGO, TOPVENDA.REFERENCIAINTERNA, TOPVENDA.DESCRICAO, TOPVENDA.SALDO,\n"
            "  TOPVENDA.VLVENDA, TOPVENDA.CUSTO_AQUISICAO, TOPVENDA.ULT_COMPRA, COALESCE(COMPRA.COMPRAS, 0) AS COMPRAS,\n"
            "  COALESCE(DEVOLUCAO.DEVOLUCAO, 0) AS QTDDEVOLUCAO, TOPVENDA.ULT_VENDA,\n"
            "  COALESCE(TRANSFERENCIA.TRANSFERENCIAS, 0) AS QTDTRANSFERENCIAS, TOPVENDA.VENDA\n"
            "FROM (SELECT I.cdProduto AS PRODVENDA, P.nmProduto AS DESCRICAO, P.dsReferencia AS REFERENCIAINTERNA,\n"
            "        P.nrQtdReal AS SALDO,\n"
            "        CASE WHEN :PRECOPROMOCAO = 1 AND IT.vlPreco > 0 AND IT.dsPromocao = 'S' THEN IT.vlPreco ELSE P.vlPreco END\n"
            "          AS VLVENDA,\n"
            "        P.nrCustoAquisicao AS CUSTO_AQUISICAO, P.dtCompra AS ULT_COMPRA, MAX(L.dtEmissao) AS ULT_VENDA,\n"
            "        SUM(COALESCE(I.nrQtd, 0)) AS VENDA\n")
        + itens
        + QStringLiteral(
            "        INNER JOIN Pessoa PS ON PS.cdPessoa = L.cdPessoa\n"
            "        LEFT JOIN Cliente CL ON PS.cdPessoa = CL.cdPessoa\n"
            // One promotion row at most per product (keyed by product): no sum is multiplied, and a
            // product without one is still listed.
            "        LEFT JOIN ItePromocao IT ON P.cdProduto = IT.cdProduto\n"
            "      WHERE L.dtEmissao >= :DATAINI AND L.dtEmissao < :DATAFIM\n")
        + produto
        + QStringLiteral(
            "        AND (:CDREGIAO <= 0 OR CL.cdRegiao = :CDREGIAO)\n"
            "        AND ") + zv::dominio::sqlLinhaVenda() + QStringLiteral("\n        AND ")
        + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaOuDevolvidoAVista) + QStringLiteral("\n"
            "      GROUP BY I.cdProduto, P.nrQtdReal, P.dtCompra, P.nmProduto, P.dsReferencia, P.vlPreco,\n"
            "        P.nrCustoAquisicao, IT.vlPreco, IT.dsPromocao) TOPVENDA\n"
            "  LEFT JOIN (SELECT P.cdProduto AS PRODDEV, MAX(L.dtEmissao) AS DTDEVOLUCAO,\n"
            "               ") + SqlLoja::arredonda(QStringLiteral("SUM(COALESCE(I.nrQtd, 0))"), 3) + QStringLiteral(" AS DEVOLUCAO\n")
        + itens
        + QStringLiteral("      WHERE L.dtEmissao >= :DATAINI AND L.dtEmissao < :DATAFIM\n") + produto
        + QStringLiteral(
            "        AND L.dsStatus = 'G' AND L.dsCancelado IS NULL\n"
            "      GROUP BY P.cdProduto) DEVOLUCAO ON DEVOLUCAO.PRODDEV = TOPVENDA.PRODVENDA\n"
            "  LEFT JOIN (SELECT P.cdProduto AS PRODCOMPRA, MAX(L.Dt_Efefiva_E_S) AS DTCOMPRA,\n"
            "               ") + SqlLoja::arredonda(QStringLiteral("SUM(COALESCE(I.nrQtd, 0))"), 3) + QStringLiteral(" AS COMPRAS\n")
        + itens
        + QStringLiteral("      WHERE L.Dt_Efefiva_E_S >= :DATAINI AND L.Dt_Efefiva_E_S < :DATAFIM\n") + produto
        // The purchase kinds on the launch as well as on the item (the join makes them one): the
        // planners then see the few purchases of the window and read their items by the launch.
        + QStringLiteral("        AND ") + zv::dominio::sqlLinhaCompra(QStringLiteral("I")) + QStringLiteral(" AND ")
        + zv::dominio::sqlLinhaCompra(QStringLiteral("L")) + QStringLiteral(" AND ") + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::SoVivo)
        + QStringLiteral(
            "\n      GROUP BY P.cdProduto) COMPRA ON COMPRA.PRODCOMPRA = TOPVENDA.PRODVENDA\n"
            "  LEFT JOIN (SELECT P.cdProduto AS PRODTRANSF, ") + SqlLoja::arredonda(QStringLiteral("SUM(COALESCE(I.nrQtd, 0))"), 3) + QStringLiteral(" AS TRANSFERENCIAS\n")
        + itens
        + QStringLiteral("      WHERE L.dtEmissao >= :DATAINI AND L.dtEmissao < :DATAFIM\n") + produto
        + QStringLiteral(
            "        AND L.dsStatus = 'L' AND L.dsCancelado IS NULL\n"
            "      GROUP BY P.cdProduto) TRANSFERENCIA ON TRANSFERENCIA.PRODTRANSF = TOPVENDA.PRODVENDA\n"
            "ORDER BY TOPVENDA.VENDA DESC, zv_ordem(TOPVENDA.DESCRICAO), TOPVENDA.PRODVENDA"));
    // The upper limit is exclusive and set to the day after the end. For 1 to 31 March the
    // statement asks for dates before 1 April, so a launch at 23:59 on the 31st still counts.
    c.param(QStringLiteral("DATAINI"), f.inicio).param(QStringLiteral("DATAFIM"), f.fim.addDays(1));
    // Codes are bound as they come. For 0 or a negative code the first half of its condition is
    // true and the filter drops out.
    c.param(QStringLiteral("CDGRUPO"), f.cdGrupo).param(QStringLiteral("CDSUBGRUPO"), f.cdSubGrupo);
    c.param(QStringLiteral("CDFORNECEDOR"), f.cdFornecedor).param(QStringLiteral("CDFABRICANTE"), f.cdFabricante);
    // The statement compares PRECOPROMOCAO with 1, so the flag is passed as a number.
    c.param(QStringLiteral("CDREGIAO"), f.cdRegiao).param(QStringLiteral("PRECOPROMOCAO"), f.precoPromocao ? 1 : 0);
    return c;
}

} // namespace zv::relvendas
