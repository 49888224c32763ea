/*
 * Looks up, creates and updates the fiscal classifications in ClFiscal, and finds the one a
 * product uses through Produto.cdClassificacaoFiscal. PIS and COFINS situations are stored as one
 * text, "CST - description", so reads cut it by position and writes build it again from the
 * registry tables, the entity or the stored text. New classifications borrow their tax data from
 * the combination most common in the table. The two writing methods work in a transaction, and the
 * update reads the stored row before it decides which texts and columns to write.
 */
#include "domain/classificacao/DaoNcm.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QVariant>

using zv::db::Consulta;

namespace {

// Width of ClFiscal.dsPis / dsCofins.
constexpr int LarguraSituacao = 120;

// The description part of a stored situation text ("01 - Operação tributável" → "Operação
// tributável"): what follows the two-digit code and its separator.
QString descricaoDaSituacao(const QString& situacao)
{
    // For "01 - Operação" this leaves " - Operação", and the loop then drops blanks and hyphens up
    // to the "O". A text holding only the code gives an empty result, which the caller takes as no
    // description.
    QString resto = situacao.mid(2);
    qsizetype i = 0;
    while (i < resto.size() && (resto.at(i).isSpace() || resto.at(i) == QLatin1Char('-')))
        ++i;
    return resto.mid(i).trimmed();
}

// The first situation text of a registry table (TB_PIS / TB_COFINS) whose code is `cst`.
QString situacaoDaTabela(const QString& tabela, const QString& coluna, const QString& chave, const QString& cst)
{
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // come from constants in the code, as they do here; the CST itself is bound. The order by key
    // makes the choice fixed when several rows share a code.
    Consulta q(zv::dominio::conexao(),
               QStringLiteral("SELECT %2 FROM %1 WHERE SUBSTR(%2, 1, 2) = :cst ORDER BY %3 LIMIT 1")
                   .arg(tabela, coluna, chave));
    q.executa({{"cst", cst}});
    return q.proxima() ? q.valor(0).toString() : QString();
}

// The stored "CST - description" text for `cst`: the description from the situation table, else
// `descricaoEntidade`, else the one already stored when the CST did not change, else the CST alone.
QString situacaoGravada(const QString& cst, const QString& tabela, const QString& coluna, const QString& chave,
                        const QString& descricaoEntidade, const QString& gravada)
{
    // Without a CST there is no situation at all: descriptions from other sources are ignored, and
    // the caller stores the result as an empty text.
    if (cst.isEmpty())
        return QString();
    QString descricao = descricaoDaSituacao(situacaoDaTabela(tabela, coluna, chave, cst));
    if (descricao.isEmpty())
        descricao = descricaoEntidade.trimmed();
    // The stored description is reused only under the same code. With "01 - Operação tributável"
    // stored, a change to CST 06 must not carry that description along, so the result is just "06"
    // when no other source has one.
    if (descricao.isEmpty() && gravada.left(2) == cst)
        descricao = descricaoDaSituacao(gravada);
    const QString texto = descricao.isEmpty() ? cst : cst + QStringLiteral(" - ") + descricao;
    // Cut to the column width, counting the code and separator: with " - " and a two-character
    // CST, 115 characters are left for the description.
    return texto.left(LarguraSituacao);
}

// A text parameter: an empty text is stored as an empty text, never as a missing value.
QVariant textoNaoNulo(const QString& valor)
{
    return valor.isNull() ? QVariant(QStringLiteral("")) : QVariant(valor);
}

// A null that still carries the integer type, for binding an absent CEST link.
const QVariant NuloInteiro{QMetaType::fromType<int>()};

} // namespace

// Several classifications may share one NCM code; the one with the lowest cdCodigo is answered.
// The descriptions start at character 6 because "01 - " takes the first five, so they are right
// only for texts in exactly that layout. The LEFT JOIN keeps a classification that has no CEST,
// whose CEST then reads as empty.
std::optional<TNcm> TDaoNcm::GetNCM(const QString& ncm)
{
    Consulta q(zv::dominio::conexao(),
               QStringLiteral("SELECT DISTINCT C.cdClassificacao, C.dsClassificacao, C.cdCodigo, C.vlTaxa, C.nrPIS, "
                              "C.nrCOFINS, SUBSTR(C.dsPis, 1, 2) AS cstPis, SUBSTR(C.dsCofins, 1, 2) AS cstCofins, "
                              "SUBSTR(C.dsPis, 6, 95) AS descPis, SUBSTR(C.dsCofins, 6, 95) AS descCofins, CE.CEST "
                              "FROM ClFiscal C LEFT JOIN TB_CEST CE ON C.IdCEST = CE.idCEST "
                              "WHERE C.cdClassificacao = :ncm ORDER BY C.cdCodigo"));
    q.executa({{"ncm", ncm}});
    if (!q.proxima())
        return std::nullopt;
    TNcm n;
    n.setncm(q.valor(QStringLiteral("cdClassificacao")).toString());
    n.setdescricao(q.valor(QStringLiteral("dsClassificacao")).toString());
    n.setcodigo(q.valor(QStringLiteral("cdCodigo")).toInt());
    n.setvlTaxa(q.valor(QStringLiteral("vlTaxa")).toDouble());
    n.setnrPIS(q.valor(QStringLiteral("nrPIS")).toDouble());
    n.setnrCOFINS(q.valor(QStringLiteral("nrCOFINS")).toDouble());
    n.setCSTPIS(q.valor(QStringLiteral("cstPis")).toString());
    n.setdescPIS(q.valor(QStringLiteral("descPis")).toString());
    n.setCEST(q.valor(QStringLiteral("CEST")).toString());
    return n;
}

// Fills only four fields, unlike the search by NCM code: rates, CST and CEST keep the defaults of
// TNcm. An object from here is therefore not a full copy of the row to edit and store again.
TNcm TDaoNcm::GetNCM(int cdCodigo)
{
    Consulta q(zv::dominio::conexao(),
               QStringLiteral("SELECT DISTINCT C.cdClassificacao, C.dsClassificacao, C.cdCodigo, C.vlTaxa "
                              "FROM ClFiscal C WHERE C.cdCodigo = :cdCodigo"));
    q.executa({{"cdCodigo", cdCodigo}});
    TNcm n;
    if (q.proxima()) {
        n.setncm(q.valor(QStringLiteral("cdClassificacao")).toString());
        n.setdescricao(q.valor(QStringLiteral("dsClassificacao")).toString());
        n.setcodigo(q.valor(QStringLiteral("cdCodigo")).toInt());
        n.setvlTaxa(q.valor(QStringLiteral("vlTaxa")).toDouble());
    }
    return n;
}

// A product without a classification, or one naming a missing row, is dropped by the inner join
// and gives an empty text, the same answer as for an unknown product.
QString TDaoNcm::getNCMProduto(int cdProduto)
{
    return zv::db::escalar(zv::dominio::conexao(),
                           QStringLiteral("SELECT DISTINCT C.cdClassificacao FROM Produto P "
                                          "INNER JOIN ClFiscal C ON P.cdClassificacaoFiscal = C.cdCodigo "
                                          "WHERE P.cdProduto = :cdProduto"),
                           {{"cdProduto", cdProduto}})
        .toString();
}

QString TDaoNcm::getCstPis(int cdProduto)
{
    // The parameter called cdCodigo carries the product's code here, not the classification's.
    return zv::db::escalar(zv::dominio::conexao(),
                           QStringLiteral("SELECT SUBSTR(CL.dsPis, 1, 2) AS CST FROM Produto P "
                                          "INNER JOIN ClFiscal CL ON P.cdClassificacaoFiscal = CL.cdCodigo "
                                          "WHERE P.cdProduto = :cdCodigo"),
                           {{"cdCodigo", cdProduto}})
        .toString();
}

// The cut starts right after the code, so the separator stays in the answer: "01 - Operação" gives
// " - Operação". LENGTH of the whole text is merely a count long enough to reach the end.
QString TDaoNcm::getDescricaoCst(const QString& CST)
{
    return zv::db::escalar(zv::dominio::conexao(),
                           QStringLiteral("SELECT SUBSTR(dsPis, 3, LENGTH(dsPis)) AS descricao FROM ClFiscal "
                                          "WHERE SUBSTR(dsPis, 1, 2) = :CST ORDER BY cdCodigo LIMIT 1"),
                           {{"CST", CST}})
        .toString();
}

QString TDaoNcm::getDescricaoCst_PIS(const QString& CST)
{
    // Reads the registry of situations instead of the classifications, so it can answer for a CST
    // that no classification uses yet.
    return zv::db::escalar(zv::dominio::conexao(),
                           QStringLiteral("SELECT SUBSTR(dsPis, 3, LENGTH(dsPis)) AS descricao FROM TB_PIS "
                                          "WHERE SUBSTR(dsPis, 1, 2) = :CST ORDER BY cdPis LIMIT 1"),
                           {{"CST", CST}})
        .toString();
}

QList<TNcm> TDaoNcm::GetNCMsVinculadosAosProdutos()
{
    // DISTINCT folds the many products sharing a classification into one row. The ORDER BY goes by
    // position, 1 being the NCM code and 3 the internal code, so reordering the selected columns
    // would change the sort.
    Consulta q(zv::dominio::conexao(),
               QStringLiteral("SELECT DISTINCT C.cdClassificacao, C.dsClassificacao, C.cdCodigo, C.vlTaxa "
                              "FROM Produto P INNER JOIN ClFiscal C ON P.cdClassificacaoFiscal = C.cdCodigo "
                              "ORDER BY 1 NULLS FIRST, 3"));
    q.executa();
    QList<TNcm> lista;
    while (q.proxima()) {
        TNcm n;
        n.setncm(q.valor(QStringLiteral("cdClassificacao")).toString());
        n.setdescricao(q.valor(QStringLiteral("dsClassificacao")).toString());
        n.setcodigo(q.valor(QStringLiteral("cdCodigo")).toInt());
        n.setvlTaxa(q.valor(QStringLiteral("vlTaxa")).toDouble());
        lista.append(n);
    }
    return lista;
}

// Only the code and the description are taken from `ncm`; rates or situations set in it are
// ignored in favour of the shared ones. The inner block ends the transaction before the row is
// read back. That read goes by NCM code, so it answers the lowest cdCodigo having that code.
std::optional<TNcm> TDaoNcm::inserirNCM(const TNcm& ncm)
{
    const QSqlDatabase db = zv::dominio::conexao();
    {
        zv::db::Transacao t(db);
        // The tax data most classifications share; ties go to the smallest values, alike on both engines.
        Consulta comum(db, QStringLiteral("SELECT vlTaxa, nrPIS, nrCOFINS, dsPis FROM ClFiscal "
                                          "GROUP BY vlTaxa, nrPIS, nrCOFINS, dsPis "
                                          "ORDER BY COUNT(dsPis) DESC, vlTaxa NULLS LAST, nrPIS NULLS LAST, "
                                          "nrCOFINS NULLS LAST, dsPis NULLS LAST LIMIT 1"));
        comum.executa();
        // Typed nulls stand in when ClFiscal is still empty: the first classification is then
        // stored without rates or situation.
        QVariant vlTaxa{QMetaType::fromType<double>()}, nrPIS = vlTaxa, nrCOFINS = vlTaxa;
        QVariant dsPis{QMetaType::fromType<QString>()};
        if (comum.proxima()) {
            vlTaxa = comum.valor(QStringLiteral("vlTaxa"));
            nrPIS = comum.valor(QStringLiteral("nrPIS"));
            nrCOFINS = comum.valor(QStringLiteral("nrCOFINS"));
            dsPis = comum.valor(QStringLiteral("dsPis"));
        }
        // Taken inside the transaction that also inserts the row, so the key and its use belong to
        // one unit of work.
        const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("ClFiscal"), QStringLiteral("cdCodigo"));
        // The one situation text found fills both dsPis and dsCofins.
        Consulta(db, QStringLiteral("INSERT INTO ClFiscal (cdClassificacao, dsClassificacao, vlTaxa, cdCodigo, nrPIS, "
                                    "nrCOFINS, dsPis, dsCofins, EX_IPI, MemoAdic, IdCEST) "
                                    "VALUES (:cdClassificacao, :dsClassificacao, :vlTaxa, :cdCodigo, :nrPIS, "
                                    ":nrCOFINS, :dsPis, :dsCofins, NULL, NULL, NULL)"))
            .executa({{"cdClassificacao", ncm.ncm()},
                      {"dsClassificacao", ncm.descricao()},
                      {"vlTaxa", vlTaxa},
                      {"cdCodigo", codigo},
                      {"nrPIS", nrPIS},
                      {"nrCOFINS", nrCOFINS},
                      {"dsPis", dsPis},
                      {"dsCofins", dsPis}});
        t.confirma();
    }
    return GetNCM(ncm.ncm());
}

// Works in three steps: build the two situation texts, choose the columns, then write. An empty
// description in `ncm` means "leave the description alone", not "clear it", so the entity's
// content decides how much of the row is replaced.
bool TDaoNcm::updateNcmAliquotaPisCofins(const TNcm& ncm)
{
    const QSqlDatabase db = zv::dominio::conexao();
    zv::db::Transacao t(db);

    const QString cstPis = ncm.CSTPIS().trimmed().left(2);
    const QString cstCofins = ncm.CSTCOFINS().trimmed().left(2);
    // Both stay empty when the code has no row; the update further down then matches nothing and
    // the answer is false.
    QString pisGravado, cofinsGravado;
    {
        Consulta q(db, QStringLiteral("SELECT dsPis, dsCofins FROM ClFiscal WHERE cdCodigo = :cdCodigo"));
        q.executa({{"cdCodigo", ncm.codigo()}});
        if (q.proxima()) {
            pisGravado = q.valor(0).toString();
            cofinsGravado = q.valor(1).toString();
        }
    }
    const QString dsPis = situacaoGravada(cstPis, QStringLiteral("TB_PIS"), QStringLiteral("dsPis"),
                                          QStringLiteral("cdPis"), ncm.descPIS(), pisGravado);
    // No entity description is passed for COFINS, so its text falls back straight from the
    // TB_COFINS table to the stored one.
    const QString dsCofins = situacaoGravada(cstCofins, QStringLiteral("TB_COFINS"), QStringLiteral("dsCofins"),
                                             QStringLiteral("cdCofins"), QString(), cofinsGravado);

    // The columns written depend on what the entity carries: with a description, every column;
    // otherwise no description, the CEST only when one is given, and the revenue nature code set
    // (emptied for CSTs other than 04 to 09) unless the PIS CST is 04 to 09 without one.
    const QString comum = QStringLiteral(
        "UPDATE ClFiscal SET cdClassificacao = :cdClassificacao, vlTaxa = :vlTaxa, nrPIS = :nrPIS, "
        "nrCOFINS = :nrCOFINS, dsPis = :dsPis, dsCofins = :dsCofins, EX_IPI = :EX_IPI, MemoAdic = :MemoAdic");
    const QString onde = QStringLiteral(" WHERE cdCodigo = :CDCODIGO");
    QString sql;
    bool comDescricao = false, comCest = false, comNatureza = false;
    const QString natureza = ncm.dsCodigoNaturezaReceita();
    if (!ncm.descricao().isEmpty()) {
        sql = QStringLiteral(
                  "UPDATE ClFiscal SET cdClassificacao = :cdClassificacao, dsClassificacao = :dsClassificacao, "
                  "vlTaxa = :vlTaxa, nrPIS = :nrPIS, nrCOFINS = :nrCOFINS, dsPis = :dsPis, dsCofins = :dsCofins, "
                  "EX_IPI = :EX_IPI, MemoAdic = :MemoAdic, IdCEST = :IdCEST, "
                  "dsCodigoNaturezaReceita = :dsCodigoNaturezaReceita")
            + onde;
        // With a description the entity is taken as complete, so an empty CEST or revenue nature
        // code in it overwrites the stored one.
        comDescricao = comCest = comNatureza = true;
    } else {
        const int cst = ncm.CSTPIS().left(2).toInt();
        comCest = ncm.idCEST() > 0;
        // CST 06 with no code gives false, and the stored code stays. CST 01 with no code gives
        // true, and the empty text replaces it. An empty CST converts to 0 and so also writes the
        // column.
        comNatureza = !natureza.isEmpty() || cst < 4 || cst > 9;
        sql = comum + (comCest ? QStringLiteral(", IdCEST = :IdCEST") : QString())
            + (comNatureza ? QStringLiteral(", dsCodigoNaturezaReceita = :dsCodigoNaturezaReceita") : QString()) + onde;
    }

    // The values common to both statement forms are bound first; the three flags then add exactly
    // the placeholders their form contains. A new optional column needs its flag in both places.
    Consulta q(db, sql);
    q.params({{"cdClassificacao", textoNaoNulo(ncm.ncm())},
              {"vlTaxa", ncm.vlTaxa()},
              {"nrPIS", ncm.nrPIS()},
              {"nrCOFINS", ncm.nrCOFINS()},
              {"dsPis", textoNaoNulo(dsPis)},
              {"dsCofins", textoNaoNulo(dsCofins)},
              {"EX_IPI", textoNaoNulo(ncm.EX_IPI())},
              {"MemoAdic", textoNaoNulo(ncm.MemoAdic())},
              {"CDCODIGO", ncm.codigo()}});
    if (comDescricao)
        q.param(QStringLiteral("dsClassificacao"), ncm.descricao());
    // Zero or less becomes NULL, which removes the CEST link. This happens only with a description
    // present, because the shorter form leaves the column out unless a CEST is given.
    if (comCest)
        q.param(QStringLiteral("IdCEST"), ncm.idCEST() > 0 ? QVariant(ncm.idCEST()) : NuloInteiro);
    if (comNatureza)
        q.param(QStringLiteral("dsCodigoNaturezaReceita"), textoNaoNulo(natureza));
    q.executa();
    // A classification another station deleted meanwhile is not stored: never "true" for that.
    if (q.linhasAfetadas() == 0)
        return false;
    // Reached only when a row was matched; the false answer above returns with the transaction
    // unconfirmed.
    t.confirma();
    return true;
}
