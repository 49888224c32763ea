// Product writes besides the whole row: bulk changes (costs, prices, tax codes, stock, the
// maintenance clean-up), removal, composition, similar products, lost sales and the FCI number.
// Each runs in the caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "domain/produtos/TravaProdutos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::db::Transacao;

// Only stored values at or below zero are repaired; null prices fail the <= 0 test and stay null.
// One lock covers the rows of both updates, so its condition has to remain the union of theirs.
void TDAOProduto::CorrigePrecosZerados(Transacao& t)
{
    const QSqlDatabase& db = t.db();
    // The rows in code order first, as every writer of cost takes them.
    zv::dominio::travaProdutosOnde(db, QStringLiteral("vlCompra <= 0 OR vlAtacado <= 0"));
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET vlCompra = :compra WHERE vlCompra <= 0"), {{"compra", 0.10}});
    // A row with vlAtacado 0 and vlPreco 12.50 ends with 12.50 in both wholesale columns, and a
    // different vlAtacadoNovo waiting there is overwritten. Rows with a positive vlAtacado keep
    // both columns.
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET vlAtacado = vlPreco, vlAtacadoNovo = vlPreco WHERE vlAtacado <= 0"));
}

// Works on a copy because the previous-cost fields are filled from the row's own current costs:
// with nrCustofinal_a at 8.40, nrCustoFinal_A_antes becomes 8.40 too. Whatever the caller had put
// in those two fields is ignored.
void TDAOProduto::GravaCustos(Transacao& t, const TLinhaProduto& p)
{
    TLinhaProduto linha = p;
    linha.nrCustoFinal_A_antes = p.nrCustofinal_a;
    linha.nrCustoFinal_V_Antes = p.nrCustofinal_v;
    TEscritaProduto escrita;
    // The list names the cost, markup and margin columns together with the two fields set just
    // above. Another cost field to be handled here needs its column name in this list as well.
    escrita.colunas = {QStringLiteral("nrCustofinal_v"), QStringLiteral("nrCustofinal_a"), QStringLiteral("nrCustoAquisicao"),
                       QStringLiteral("nrMarkup_A"),     QStringLiteral("nrMarkup_V"),     QStringLiteral("nrMargem"),
                       QStringLiteral("nrMargemAtacado"), QStringLiteral("nrCustoFinal_A_antes"),
                       QStringLiteral("nrCustoFinal_V_Antes")};
    AlteraLinha(t, linha, p.cdProduto, escrita);
}

// Copies the state's nrMVA into one product's MVASTRET. The situation code is compared whole, so a
// product with 060 is updated while one with 160 keeps its value.
void TDAOProduto::AplicaMvaDoEstado(Transacao& t, int cdProduto, const QString& uf)
{
    const QSqlDatabase& db = t.db();
    const QVariant mva = zv::db::escalar(db, QStringLiteral("SELECT nrMVA FROM Estado WHERE dsUF = :UF"), {{"UF", uf}});
    // An invalid or null nrMVA is bound as a typed null double. It therefore clears MVASTRET
    // instead of storing 0 or leaving the previous value in place.
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET MVASTRET = :MVASTRET WHERE cdProduto = :CODIGO AND "
                                   "dsSituacaoTributaria IN ('060', '0500')"),
                    {{"MVASTRET", mva.isValid() && !mva.isNull() ? QVariant(mva.toDouble()) : QVariant(QMetaType(QMetaType::Double))},
                     {"CODIGO", cdProduto}});
}

// Changes only the flag, leaving the product row and its companions in place, in contrast to
// Exclui. A code that matches no row changes nothing, and the caller is not told.
void TDAOProduto::Desativa(Transacao& t, int cdProduto)
{
    zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = :CODIGO"), {{"CODIGO", cdProduto}});
}

// Nothing here checks whether the product is in use; that decision belongs to the caller. The
// deletes depend on sharing the caller's transaction: if one fails, a rollback brings back the
// companions already removed.
void TDAOProduto::Exclui(Transacao& t, int cdProduto)
{
    const QSqlDatabase& db = t.db();
    // The companions first: branch prices, fiscal-description history, additional codes,
    // promotion, formula, ingredients, FCI number and the similar pairs on either side.
    zv::db::executa(db, QStringLiteral("DELETE FROM iteFilialProduto WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM PRODUTO_ALT_SPED WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Formula WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM IngredienteProduto WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM FCI WHERE cdproduto = :c"), {{"c", cdProduto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = :c OR cdsimilar = :c2"),
                    {{"c", cdProduto}, {"c2", cdProduto}});
    // The product row goes last, so at no point do the companion rows deleted above refer to a
    // product that is already gone.
    zv::db::executa(db, QStringLiteral("DELETE FROM Produto WHERE cdProduto = :CODIGO"), {{"CODIGO", cdProduto}});
}

// Replaces the whole composition rather than merging it. An empty item list leaves the product
// without Formula rows, yet the composition columns of Produto are still written.
void TDAOProduto::GravaComposicao(Transacao& t, const TComposicaoProduto& c)
{
    const QSqlDatabase& db = t.db();
    // Must precede the inserts: it drops the components no longer in the list and keeps those that
    // remain from being stored twice.
    zv::db::executa(db, QStringLiteral("DELETE FROM Formula WHERE cdProduto = :codigo"), {{"codigo", c.cdProduto}});
    // The statement is built once and executed again for each item with fresh values; qtdFixa is
    // stored as 1 or 0.
    Consulta insere(db, QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) "
                                       "VALUES (:cdProduto, :cdProdFormula, :nrQtd, :qtdFixa)"));
    for (const TComposicaoProduto::Item& i : c.itens)
        insere.executa({{"cdProduto", c.cdProduto}, {"cdProdFormula", i.cdProdFormula}, {"nrQtd", i.nrQtd},
                        {"qtdFixa", i.qtdFixa ? 1 : 0}});
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET tipoComposicao = :tipoComposicao, qtdFabricada = :qtdFabricada, "
                                       "nrRendimento = :nrRendimento WHERE cdProduto = :codigo"),
                    {{"tipoComposicao", c.tipoComposicao}, {"qtdFabricada", c.qtdFabricada},
                     {"nrRendimento", c.nrRendimento}, {"codigo", c.cdProduto}});
}

// Replaces only the pairs in which this product is on the left. For product 10 with 20 and 30, the
// rows (10,20) and (10,30) are written, while an existing (20,10) stays. An empty list just
// removes the left-hand pairs.
void TDAOProduto::GravaSimilares(Transacao& t, int cdProduto, const QList<int>& similares)
{
    const QSqlDatabase& db = t.db();
    zv::db::executa(db, QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = :codigo"), {{"codigo", cdProduto}});
    Consulta insere(db, QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (:CDPRODUTO, :CDSIMILAR)"));
    for (int similar : similares)
        insere.executa({{"CDPRODUTO", cdProduto}, {"CDSIMILAR", similar}});
}

void TDAOProduto::RemoveSimilar(Transacao& t, int cdProduto, int cdSimilar)
{
    // The pair in both directions.
    const QString sql = QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = :CDPRODUTO AND cdsimilar = :SIMILAR");
    // For 10 and 20 this removes (10,20), and the next call, with the values swapped, removes
    // (20,10). A direction that was not stored simply matches no row.
    zv::db::executa(t.db(), sql, {{"CDPRODUTO", cdProduto}, {"SIMILAR", cdSimilar}});
    zv::db::executa(t.db(), sql, {{"CDPRODUTO", cdSimilar}, {"SIMILAR", cdProduto}});
}

// Without a customer, cdPessoa is stored as a typed null, not as 0. The insert does not supply
// Sequencial, the column by which ExcluiVendaPerdida later finds the row.
void TDAOProduto::RegistraVendaPerdida(Transacao& t, int cdProduto, double quantidade, const QDate& data,
                                       std::optional<int> cdPessoa)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data, cdPessoa) "
                                   "VALUES (:CODIGO, :QUANTD, :DATA, :CDPESSOA)"),
                    {{"CODIGO", cdProduto},
                     {"QUANTD", quantidade},
                     {"DATA", data},
                     {"CDPESSOA", cdPessoa ? QVariant(*cdPessoa) : QVariant(QMetaType(QMetaType::Int))}});
}

// Stores the number and keeps the one it replaces: with A1 stored and B2 given, cdControleFCI
// becomes B2 and cdControleFCIOLD becomes A1. An empty number does not delete an existing row; it
// blanks the current number and moves the former one to the old column.
void TDAOProduto::GravaFCI(Transacao& t, int cdProduto, const QString& numero)
{
    const QSqlDatabase& con = t.db();
    // This read only spares needless writes. The row may still change before the upsert runs, so
    // the upsert repeats the comparison itself.
    Consulta atual(con, QStringLiteral("SELECT cdControleFCI FROM FCI WHERE cdproduto = :cdproduto"));
    atual.param(QStringLiteral("cdproduto"), cdProduto);
    atual.executa();
    const bool existe = atual.proxima();
    // Nothing to store, or the same number: the row stays as it is.
    if ((!existe && numero.isEmpty()) || (existe && atual.valor(0).toString() == numero))
        return;
    // One statement for both cases: a row written meanwhile by the goods receipt is replaced the
    // same way, keeping its number as the old one.
    Consulta grava(con, QStringLiteral("INSERT INTO FCI (cdproduto, cdControleFCI) VALUES (:cdproduto, "
                                       ":cdControleFCI) ON CONFLICT (cdproduto) DO UPDATE SET cdControleFCIOLD = "
                                       "FCI.cdControleFCI, cdControleFCI = excluded.cdControleFCI WHERE "
                                       "COALESCE(FCI.cdControleFCI, '') <> COALESCE(excluded.cdControleFCI, '')"));
    grava.param(QStringLiteral("cdproduto"), cdProduto);
    grava.param(QStringLiteral("cdControleFCI"), numero);
    // The right-hand FCI.cdControleFCI is the value before the update, so the order of the two
    // assignments does not matter. Without the closing WHERE, a row that had just received the
    // same number would have its old number overwritten by the current one. ON CONFLICT needs a
    // unique key on cdproduto.
    grava.executa();
}

// The previous text is part of the condition, so a product of this classification whose dsMercosul
// already differs from it is left alone.
void TDAOProduto::RenomeiaNcm(Transacao& t, qint64 cdClassificacao, const QString& anterior, const QString& novo)
{
    // Only this classification's products: a product of another classification with the same NCM,
    // or a service product (whose cdClassificacaoFiscal holds a service code), keeps its text.
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE Produto SET dsMercosul = :NOVO WHERE cdClassificacaoFiscal = :CODIGO "
                                   "AND dsMercosul = :ANTERIOR"),
                    {{"NOVO", novo}, {"CODIGO", cdClassificacao}, {"ANTERIOR", anterior}});
}

// Unlike RenomeiaNcm, this matches by text alone: each product whose dsMercosul equals the
// previous text is changed, whatever its classification.
void TDAOProduto::RenomeiaCtm(Transacao& t, const QString& anterior, const QString& novo)
{
    zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET dsMercosul = :NOVO WHERE dsMercosul = :ANTERIOR"),
                    {{"NOVO", novo}, {"ANTERIOR", anterior}});
}

// Moves products along with their subgroup. Both codes are tested, so products using the same
// subgroup number under another group stay where they are.
void TDAOProduto::MudaGrupoDoSubGrupo(Transacao& t, int cdSubGrupo, int grupoAnterior, int grupoNovo)
{
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE Produto SET cdGrupo = :GRUPO WHERE cdGrupo = :GRUPO_OLD AND cdSubGrupo = :CDSUBGRUPO"),
                    {{"GRUPO", grupoNovo}, {"GRUPO_OLD", grupoAnterior}, {"CDSUBGRUPO", cdSubGrupo}});
}

// Sets retail and wholesale to the same amount, weight times factor: 2.5 with a factor of 40 gives
// 100 in both. Products with a null, zero or negative weight keep their prices. The result is the
// number of products updated.
int TDAOProduto::AplicaFatorDoGrupo(Transacao& t, int cdGrupo, double fator)
{
    return zv::db::executa(
        t.db(), QStringLiteral("UPDATE Produto SET vlPreco = nrPeso * :fator, vlAtacado = nrPeso * :fator2 WHERE cdGrupo = :grupo AND nrPeso > 0"),
        {{"fator", fator}, {"fator2", fator}, {"grupo", cdGrupo}});
}

// Swaps the part of the code after its first character, which is kept. With deRetencao 60,
// paraRetencao 500 and paraDemais 102, 260 becomes 2500 and 000 becomes 0102. A second run would
// no longer find 2500 in the list and would turn it into 2102, so a conversion is applied once.
void TDAOProduto::ReescreveCst(Transacao& t, const QString& deRetencao, const QString& paraRetencao, const QString& paraDemais)
{
    QStringList codigos;
    // Builds the full codes to compare with, one for each leading digit from 0 to 8: for 60, the
    // list runs from 060 to 860.
    for (int origem = 0; origem <= 8; ++origem)
        codigos << QString::number(origem) + deRetencao;
    Consulta q(t.db(),
               QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = CASE WHEN dsSituacaoTributaria %1 "
                              "THEN SUBSTR(dsSituacaoTributaria, 1, 1) || :retencao "
                              "ELSE SUBSTR(dsSituacaoTributaria, 1, 1) || :demais END "
                              "WHERE dsSituacaoTributaria IS NOT NULL AND TRIM(dsSituacaoTributaria) <> :vazio")
                   .arg(zv::db::marcasIn(QStringLiteral("r"), codigos.size())));
    // The prefix and the list must be the ones marcasIn was given above, or the placeholders in
    // the IN clause and the bound values no longer correspond.
    q.paramLista(QStringLiteral("r"), codigos);
    q.executa({{"retencao", paraRetencao}, {"demais", paraDemais}, {"vazio", QStringLiteral("")}});
}

// Has no filter, so the whole product table is updated. The column is MVAST, not the MVASTRET that
// AplicaMvaDoEstado fills.
void TDAOProduto::ZeraMva(Transacao& t)
{
    zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET MVAST = :zero"), {{"zero", 0.0}});
}

void TDAOProduto::ZeraEstoqueConsumo(Transacao& t)
{
    const QSqlDatabase& db = t.db();
    // The rows in code order first, as every writer of stock takes them.
    zv::dominio::travaProdutosOnde(db, QStringLiteral("dsTIPO_ITEM = :consumo"), {{QStringLiteral("consumo"), QStringLiteral("07")}});
    // The condition repeats the one used for the lock, so the update works on the rows already
    // taken in code order. Both stock columns are cleared together.
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET nrQtdReal = :zeroReal, nrQtdContab = :zeroContab "
                                   "WHERE dsTIPO_ITEM = :consumo"),
                    {{"zeroReal", 0.0}, {"zeroContab", 0.0}, {"consumo", QStringLiteral("07")}});
}

// Rows that already hold both percentages are not rewritten. If one differs, both are set: 3 and 5
// stored with 3 and 6 given writes 3 and 6. A null column does not count as different.
void TDAOProduto::AplicaPercentuaisCusto(Transacao& t, const QVariant& outrosImpostos, const QVariant& custoFixo)
{
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE Produto SET nrOutrosImpostos = :outros, nrCustoFixo = :custo "
                                   "WHERE nrOutrosImpostos <> :outros2 OR nrCustoFixo <> :custo2"),
                    {{"outros", outrosImpostos}, {"custo", custoFixo}, {"outros2", outrosImpostos}, {"custo2", custoFixo}});
}

// Applies only where both stock columns and tipoComposicao are exactly 0; a null in one of them
// keeps the product as it is. The IS NOT NULL tests matter because a single null in a NOT IN list
// makes the condition unknown, and no product would then be deactivated.
void TDAOProduto::DesativaSemMovimentoDesde(Transacao& t, const QDate& corte)
{
    // A product stays active while it is an item of a launch, purchase order, quotation or service
    // call dated on or after the cut-off. Null product codes of those tables never match.
    Consulta q(t.db(), QStringLiteral(
        "UPDATE Produto SET dsAtivo = 'N' WHERE nrQtdreal = 0 AND nrQtdContab = 0 AND tipoComposicao = 0 "
        "AND cdProduto NOT IN ("
        "SELECT I.cdProduto FROM IteLcto I, Lancto L WHERE L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa "
        "AND L.dsStatus = I.dsStatus AND L.dtEmissao >= :DATA1 AND I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
        "UNION SELECT I.cdProduto FROM ItePedComp I, PedidoCompra P WHERE P.nrLancto = I.nrLancto AND P.dtEmissao >= :DATA2 "
        "AND I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
        "UNION SELECT I.cdProduto FROM IteCotacao I, Cotacao P WHERE P.nrCotacao = I.nrCotacao AND P.dtData >= :DATA3 "
        "GROUP BY I.cdProduto "
        "UNION SELECT I.cdProduto FROM IteChamado I, Chamado P WHERE P.cdChamado = I.cdChamado AND P.dtData >= :DATA4 "
        "GROUP BY I.cdProduto)"));
    // The same date is bound under four names, one for each branch of the union. The comparison is
    // inclusive, so a document dated on the cut-off itself keeps its products active.
    q.executa({{"DATA1", corte}, {"DATA2", corte}, {"DATA3", corte}, {"DATA4", corte}});
}

// Use is counted without a date limit: a single old quotation line keeps a product, and so does an
// entry in PRODUTO_ALT_SPED. Stock and dsAtivo play no part, so an active product with stock but
// no such rows is deleted.
void TDAOProduto::ExcluiSemUso(Transacao& t)
{
    // Similar products pair two products: a product of either side is in use.
    zv::db::executa(t.db(), QStringLiteral(
        "DELETE FROM Produto WHERE cdProduto NOT IN ("
        "SELECT I.cdProduto FROM IteLcto I WHERE I.cdProduto IS NOT NULL GROUP BY I.cdProduto "
        "UNION SELECT W.cdProduto FROM ItePedComp W WHERE W.cdProduto IS NOT NULL GROUP BY W.cdProduto "
        "UNION SELECT Z.cdProduto FROM IteCotacao Z GROUP BY Z.cdProduto "
        "UNION SELECT M.cdproduto FROM ProdutoSimilar M GROUP BY M.cdproduto "
        "UNION SELECT M.cdsimilar FROM ProdutoSimilar M GROUP BY M.cdsimilar "
        "UNION SELECT L.cdProduto FROM IteOrcamento L WHERE L.cdProduto IS NOT NULL GROUP BY L.cdProduto "
        "UNION SELECT N.cdProduto FROM IteChamado N GROUP BY N.cdProduto "
        "UNION SELECT J.cdProduto FROM iteEnvelope J WHERE J.cdProduto IS NOT NULL GROUP BY J.cdProduto "
        "UNION SELECT J.cdProduto FROM PRODUTO_ALT_SPED J GROUP BY J.cdProduto)"));
}

// Returns the number of rows deleted, so 0 tells the caller that the entry was not there.
int TDAOProduto::ExcluiVendaPerdida(Transacao& t, int sequencial)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM VendasPerdidas WHERE Sequencial = :CODIGO"), {{"CODIGO", sequencial}});
}
