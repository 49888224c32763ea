/*
 * Builds the statement and the bound values of the report on items sold in a set of launches;
 * nothing runs here, the caller gets both in one SqlRelatorio. The text is a template whose
 * numbered places take the launch filter, the person column, the sale-line condition and the item
 * order. Launch numbers and the person code travel beside it as named values, so the markers in
 * the text and the keys in the map have to agree.
 */
#include "receivables/relatorios/VendasRelacionadas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/OrdemItem.h"
#include "platform/db/Consulta.h"

namespace zv::receber {

SqlRelatorio montaConsultaVendasRelacionadas(const QStringList& lancamentos, int cdPessoa, bool cartao)
{
    SqlRelatorio r;
    QStringList unicos = lancamentos;
    // Duplicates go first because one marker is made per entry: "10", "20", "10" leaves two
    // entries, and the loop below fills LANC0 and LANC1.
    unicos.removeDuplicates();
    // No launch: a statement that answers nothing, rather than an empty IN list.
    const QString lista = unicos.isEmpty() ? QStringLiteral("IN (NULL)") : zv::db::marcasIn(QStringLiteral("LANC"), unicos.size());
    // %1 is the launch filter, %2 the card or customer column, %3 the sale-line condition and %4
    // the last tie-break of the order. The joins are inner ones, so an item without a matching
    // product, group or customer row drops out of the report.
    r.sql = QStringLiteral(
                "SELECT L.dsLancamento AS dsLancamento, L.cdPessoa AS cdCliente, L.dtEmissao AS dtEmissao,"
                " L.Dt_Efefiva_E_S AS Dt_Efefiva_E_S, L.dsCFOP AS dsCFOP, L.cdComissao AS cdComissao,"
                " L.dsCancelado AS dsCancelado, L.vlValor AS vlValor, L.vlDesconto AS vlDesconto,"
                " L.nrValorIcms AS nrValorIcms, L.cdPaciente AS cdPaciente, L.cdConvenio_H AS cdConvenio_H,"
                " L.cdMedico AS cdMedico, L.vlAcrescimo AS vlAcrescimo, L.dtMaterial AS dtMaterial, L.vlFrete AS vlFrete,"
                " L.vlIpi_Nota AS vlIpi_Nota, L.nrIcmsSub AS nrIcmsSub, '' AS dsOBS, I.cdIteLcto AS cditelcto,"
                " L.dtCancelamento AS dtCancelamento, L.dtDataHora AS dtDataHora, P.cdFabricante AS cdFabricante,"
                " P.nmProduto AS nmProduto, P.dsReferencia AS dsReferencia, I.nrQtd AS nrQtd, I.vlUnitario AS vlUnitario,"
                " I.nrAliquotaIcms AS nrAliquotaICMS, I.nrAliquotaIpi AS nrAliquotaIPI, I.dsCFOP AS ICFOP,"
                " I.nrLote AS nrLote, I.VlICMS_ST AS vlIcms_ST, I.dsServico AS dsServico,"
                " I.vlUnitario_Bruto AS vlUnitario_Bruto, I.cdProduto AS cdProduto, C.nmPessoa AS nmPessoa,"
                " C.cdPessoa AS cdPessoa, L.dsStatus AS dsStatus, L.dsLancamento_1 AS dsLancamento_1,"
                " 0.0 AS TOTAL_AJUSTE, 0.0 AS TOTAL_ITEM_SEMDESC,"
                // The item's total, so the launch and report totals add up what was sold.
                " COALESCE(I.nrQtd, 0) * COALESCE(I.vlUnitario, 0) AS TOTALITEM"
                " FROM Lancto L"
                " INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus"
                " INNER JOIN Produto P ON I.cdProduto = P.cdProduto"
                " INNER JOIN Grupo G ON P.cdGrupo = G.cdGrupo"
                " INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa"
                " WHERE I.dsCancelado IS NULL AND L.dsCancelado IS NULL AND %3"
                " AND L.dsLancamento %1 AND %2 = :CD"
                " ORDER BY L.dsLancamento, L.dtEmissao NULLS FIRST, zv_ordem(C.nmPessoa), C.cdPessoa, %4")
                .arg(lista, cartao ? QStringLiteral("L.cdConvenio") : QStringLiteral("L.cdPessoa"), zv::dominio::sqlLinhaVenda(),
                     zv::dominio::sqlOrdemItem(QStringLiteral("I")));
    // Runs over the same list that sized the markers. With no launch it adds nothing, which fits
    // the "IN (NULL)" text that has no marker to fill.
    for (int i = 0; i < unicos.size(); ++i)
        r.valores.insert(QStringLiteral("LANC") + QString::number(i), unicos[i]);
    r.valores.insert(QStringLiteral("CD"), cdPessoa);
    return r;
}

} // namespace zv::receber
