// The tax registries and small code tables as both engines build them from the schema files.
#include "ColunasTeste.h"
#include "TesteBanco.h"
#include "platform/db/Consulta.h"

#include <QStringList>
#include <QVariant>

using zv::teste::TesteBanco;

// Adds nothing to TesteBanco; the connection used by the tests comes from there.
class EsquemaFiscal : public TesteBanco {};

// A column missing from the schema would otherwise only show up when some query names it, so each
// table is compared with a written list.
TEST_F(EsquemaFiscal, TabelasTemTodasAsColunas)
{
    // The struct has no name because it is used only here; each entry pairs a table with its
    // expected columns.
    const struct {
        const char* tabela;
        QStringList colunas;
    } casos[] = {
        {"ClFiscal", {"cdCodigo", "cdClassificacao", "dsClassificacao", "vlTaxa", "nrPIS", "nrCOFINS", "dsPIS", "dsCOFINS",
                      "EX_IPI", "MemoAdic", "IdCEST", "dsCodigoNaturezaReceita"}},
        {"tb_Pis", {"cdPis", "dsPis"}},
        {"tb_Cofins", {"cdCofins", "dsCofins"}},
        {"TB_CEST", {"idCEST", "CEST", "Descricao"}},
        {"Aliquotas", {"dsCodTributacao", "dsFlag", "vlValor", "vlAliqFCP", "nrReducao", "vlAliquotaReduzida"}},
        {"AliquotasIPI", {"dsCodTributacao", "vlValor", "nrReducao", "vlAliquotaReduzida"}},
        {"CodigoST", {"dsSituacaoTributaria", "dsDescricao", "dsLei", "AliqCredSN", "MemoAdic"}},
        {"CodigoStIPI", {"dsStIPI", "dsDescricao"}},
        {"CFOP", {"cdCFOP", "cdSubCFOP", "dsCFOP", "dsCFOP_Sai_na_Nota", "FL_AlterarEstoque", "dsStatus",
                  "CFP_flGeraDebitoCredito_ICMS"}},
        {"ClServico", {"cdAtividade", "cdClassificacao", "dsClassificacao"}},
        {"CNAE", {"cdCNAE", "dsCNAE", "dsFlag"}},
        {"TpLancto", {"cdTipo", "dsCusto", "cdCusto", "dsStatus", "dsExcluir", "dsMemo", "dsAtivo", "dsFlag"}},
        {"GpCusto", {"cdCusto", "dsCusto"}},
        {"TP_COBRANCA", {"cdCobranca", "dsDescricao", "cdTipoSped", "dsAlteraExcluir"}},
    };
    // EXPECT lets the loop go on after a failure, so one run reports the gaps of every listed
    // table.
    for (const auto& c : casos) {
        const QStringList ausentes = zv::teste::colunasAusentes(db(), QString::fromLatin1(c.tabela), c.colunas);
        EXPECT_TRUE(ausentes.isEmpty()) << c.tabela << ": " << ausentes.join(QStringLiteral(", ")).toStdString();
    }
}

// Follows one classification through insert and join, to show that the long PIS text survives
// whole and the CEST link resolves.
TEST_F(EsquemaFiscal, ClassificacaoGuardaSituacaoPisDeLarguraInteiraELeCest)
{
    // RETURNING hands back the key the database generated in the same statement, with no second
    // query to find it. That key becomes the classification's IdCEST below.
    const int idCest = zv::db::escalar(db(), QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES (:c, :d) RETURNING idCEST"),
                                       {{"c", QStringLiteral("1700100")}, {"d", QStringLiteral("Água mineral")}})
                           .toInt();
    // The CST, its separator and the description written when the store changes to a taxed regime,
    // filled with accented text to the column's full width in characters.
    QString dsPis = QStringLiteral("01 - OPERAÇÃO TRIBUTÁVEL - BASE DE CÁLCULO = VALOR DA OPERAÇÃO ALÍQUOTA NORMAL(CUMULATIVO/NÃO CUMULATIVO)");
    // The text has 105 characters, so 15 are added. At 120 characters it takes 143 bytes in UTF-8,
    // since 23 of its letters need two bytes; a width counted in bytes would be too small for it.
    dsPis += QString(120 - dsPis.size(), QChar(u'Ç'));
    // If the base text were edited past 120 characters, the padding would be empty and the test
    // would stop here instead of testing another width.
    ASSERT_EQ(dsPis.size(), 120);
    zv::db::executa(db(),
                    QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPIS, "
                                   "dsCOFINS, IdCEST) VALUES (1, :ncm, :ds, 9.25, 1.65, 7.6, :pis, :cofins, :cest)"),
                    {{"ncm", QStringLiteral("22011000")}, {"ds", QStringLiteral("Águas minerais")}, {"pis", dsPis}, {"cofins", dsPis}, {"cest", idCest}});

    // SUBSTR counts from 1, so (1, 2) takes the leading "01". The LEFT JOIN keeps the
    // classification even without a CEST, so a broken link would show as an empty CEST and not as
    // a missing row.
    zv::db::Consulta q(db(), QStringLiteral("SELECT C.dsPis, SUBSTR(C.dsCofins, 1, 2) AS cst, T.CEST FROM ClFiscal C "
                                            "LEFT JOIN TB_CEST T ON C.IdCEST = T.idCEST WHERE C.cdClassificacao = :ncm"));
    q.executa({{"ncm", QStringLiteral("22011000")}});
    ASSERT_TRUE(q.proxima());
    // The whole text is compared, so a cut at the end of the column would be noticed.
    EXPECT_EQ(q.valor(QStringLiteral("dsPis")).toString(), dsPis);
    EXPECT_EQ(q.valor(QStringLiteral("cst")).toString(), QStringLiteral("01"));
    EXPECT_EQ(q.valor(QStringLiteral("CEST")).toString(), QStringLiteral("1700100"));
}
