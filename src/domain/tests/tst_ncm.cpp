// Fiscal classifications (NCM): reads, the insert with the most common tax data, the four update
// forms, and the validation against the imported official NCM list.
#include "TesteBanco.h"
#include "domain/classificacao/DaoNcmOficial.h"
#include "domain/classificacao/NegNcm.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QFile>
#include <QVariant>

using zv::db::escalar;
using zv::db::executa;

namespace {

// The CST texts have one layout: two digits, " - ", then the description. The reads depend on it:
// the CST is the first two characters, and the description starts at position 5.
const QString PisBasica = QStringLiteral("01 - Operação Tributável com Alíquota Básica");
const QString PisZero = QStringLiteral("06 - Operação Tributável a Alíquota Zero");
// The "(Cofins)" ending sets this text apart from PisZero, so an update that took the COFINS
// description from TB_PIS would show in the stored value.
const QString CofinsZero = QStringLiteral("06 - Operação Tributável a Alíquota Zero (Cofins)");
// CST 07 goes into neither TB_PIS nor TB_COFINS; it exists only as stored text in classification
// 5. That lets the tests tell a lookup in the classifications from one in the CST tables.
const QString Isenta = QStringLiteral("07 - Operação Isenta da Contribuição");

} // namespace

// Seeds four classifications, the CST tables and four products for each test, and offers helpers
// to insert a classification and to read one raw column. The reads go through TNegNcm, while
// coluna looks past it at what was really stored.
class Ncm : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        executa(db(), QStringLiteral("INSERT INTO TB_CEST (idCEST, CEST, Descricao) VALUES (1, '0300700', 'Refrigerantes'), "
                                     "(2, '2002500', 'Perfumes')"));
        // CST 04 is here but in no classification, the reverse of 07. CST 49 is in neither place,
        // which drives the last update case.
        const std::initializer_list<std::pair<int, QString>> situacoes = {
            {1, PisBasica}, {6, PisZero}, {4, QStringLiteral("04 - Operação Tributável Monofásica - Revenda a Alíquota Zero")}};
        // The fixture's own rows stand alone: the schema's published ones make way.
        executa(db(), QStringLiteral("DELETE FROM TB_PIS"));
        executa(db(), QStringLiteral("DELETE FROM TB_COFINS"));
        for (const auto& [cd, ds] : situacoes) {
            executa(db(), QStringLiteral("INSERT INTO TB_PIS (cdPis, dsPis) VALUES (:cd, :ds)"), {{"cd", cd}, {"ds", ds}});
            executa(db(), QStringLiteral("INSERT INTO TB_COFINS (cdCofins, dsCofins) VALUES (:cd, :ds)"),
                    {{"cd", cd}, {"ds", cd == 6 ? CofinsZero : ds}});
        }
        // Rows 1 and 3 share rates and CST, which makes theirs the most common combination. Rows 2
        // and 5 share the rates 0/0/0 but not the CST: grouped by rates alone, they would tie with
        // 1 and 3 at two uses each.
        classificacao(1, "22021000", "Refrigerantes", 9.25, 1.65, 7.6, PisBasica, 1);
        classificacao(2, "19059090", "Pães", 0, 0, 0, PisZero, 0);
        classificacao(3, "21069090", "Preparações", 9.25, 1.65, 7.6, PisBasica, 0);
        // Code 4 is left out on purpose: with four rows and a highest code of 5, the next code
        // must be 6, so a code taken from the row count would show.
        classificacao(5, "33049990", "Cosméticos", 0, 0, 0, Isenta, 1);
        // Row 5 is the one the update test rewrites, so it starts with a value in each optional
        // column that an update may keep, replace or empty.
        executa(db(), QStringLiteral("UPDATE ClFiscal SET EX_IPI = '001', MemoAdic = 'antigo', dsCodigoNaturezaReceita = '101' "
                                     "WHERE cdCodigo = 5"));
        // Products 10 and 13 share classification 1, so a list of classifications in use must drop
        // the repeat. Classifications 3 and 5 have no product and must not appear in it.
        executa(db(), QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdClassificacaoFiscal) VALUES "
                                     "(10, 'Refrigerante lata', 1), (11, 'Pão de forma', 2), (12, 'Sem NCM', NULL), "
                                     "(13, 'Refrigerante 2L', 1)"));
    }

    void classificacao(int cd, const char* ncm, const char* ds, double taxa, double pis, double cofins,
                       const QString& situacao, int cest)
    {
        // The one :sit value fills both dsPis and dsCofins, so a seeded row starts with the same
        // CST text for both taxes. A cest of 0 is bound as a typed NULL, meaning no CEST.
        executa(db(), QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, "
                                     "nrCOFINS, dsPis, dsCofins, IdCEST) VALUES (:cd, :ncm, :ds, :taxa, :pis, :cofins, "
                                     ":sit, :sit, :cest)"),
                {{"cd", cd}, {"ncm", QString::fromUtf8(ncm)}, {"ds", QString::fromUtf8(ds)}, {"taxa", taxa},
                 {"pis", pis}, {"cofins", cofins}, {"sit", situacao},
                 {"cest", cest > 0 ? QVariant(cest) : QVariant(QMetaType::fromType<int>())}});
    }

    QVariant coluna(int cdCodigo, const char* nome)
    {
        // A column name can't be a bound parameter, so it is put into the SQL text as it stands.
        // For that reason an expression such as COALESCE(...) works here too; pass only literals
        // written in the tests.
        return escalar(db(), QStringLiteral("SELECT %1 FROM ClFiscal WHERE cdCodigo = :cd").arg(QString::fromLatin1(nome)),
                       {{"cd", cdCodigo}});
    }
};

TEST_F(Ncm, LeituraPorNcmTrazSituacaoPisECest)
{
    const auto n = TNegNcm::GetNCM(QStringLiteral("22021000"));
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->codigo(), 1);
    EXPECT_EQ(n->descricao(), QStringLiteral("Refrigerantes"));
    EXPECT_DOUBLE_EQ(n->vlTaxa(), 9.25);
    EXPECT_DOUBLE_EQ(n->nrPIS(), 1.65);
    EXPECT_DOUBLE_EQ(n->nrCOFINS(), 7.6);
    EXPECT_EQ(n->CSTPIS(), QStringLiteral("01"));
    EXPECT_EQ(n->descPIS(), QStringLiteral("Operação Tributável com Alíquota Básica"));
    EXPECT_EQ(n->CEST(), QStringLiteral("0300700"));
    // Row 1 has a COFINS CST and a CEST id stored, yet this read leaves both unset in the entity.
    // Set them before passing such an entity to an update with a description, where an idCEST of 0
    // clears the stored CEST.
    EXPECT_TRUE(n->CSTCOFINS().isEmpty());
    EXPECT_EQ(n->idCEST(), 0);

    EXPECT_EQ(TNegNcm::GetNCM(QStringLiteral("19059090"))->CEST(), QString()); // no CEST: the outer join keeps the row
    EXPECT_FALSE(TNegNcm::GetNCM(QStringLiteral("99999999")).has_value());
}

// The overload by internal code returns a plain TNcm, not an optional. A caller recognises a
// missing classification by codigo() being 0, with empty texts and zero rates.
TEST_F(Ncm, LeituraPorCodigoInternoSempreDaUmaClassificacao)
{
    const TNcm achada = TNegNcm::GetNCM(2);
    EXPECT_EQ(achada.codigo(), 2);
    EXPECT_EQ(achada.ncm(), QStringLiteral("19059090"));
    EXPECT_EQ(achada.descricao(), QStringLiteral("Pães"));

    const TNcm vazia = TNegNcm::GetNCM(999);
    EXPECT_EQ(vazia.codigo(), 0);
    EXPECT_TRUE(vazia.ncm().isEmpty());
    EXPECT_TRUE(vazia.descricao().isEmpty());
    EXPECT_EQ(vazia.vlTaxa(), 0);
}

// Both reads go from the product to its classification: product 10 leads to row 1, whose text "01
// - ..." gives CST 01. A product without a classification and an unknown product both give an
// empty string, so callers can't tell the two apart.
TEST_F(Ncm, LeiturasPorProdutoECst)
{
    struct Caso { int produto; QString ncm, cst; };
    for (const Caso& c : {Caso{10, QStringLiteral("22021000"), QStringLiteral("01")},
                          Caso{11, QStringLiteral("19059090"), QStringLiteral("06")},
                          Caso{12, {}, {}},   // product without classification
                          Caso{999, {}, {}}}) // no such product
    {
        EXPECT_EQ(TNegNcm::getNCMProduto(c.produto), c.ncm) << c.produto;
        EXPECT_EQ(TNegNcm::getCstPis(c.produto), c.cst) << c.produto;
    }
    // The description keeps the separator that follows the code.
    EXPECT_EQ(TNegNcm::getDescricaoCst(QStringLiteral("07")), QStringLiteral(" - Operação Isenta da Contribuição"));
    // The two lookups search different places. getDescricaoCst finds 07 in the stored
    // classifications but not 04; getDescricaoCst_PIS finds 04 in TB_PIS but not 07. Each answers
    // an empty string for what it lacks.
    EXPECT_EQ(TNegNcm::getDescricaoCst(QStringLiteral("04")), QString());
    EXPECT_EQ(TNegNcm::getDescricaoCst_PIS(QStringLiteral("04")),
              QStringLiteral(" - Operação Tributável Monofásica - Revenda a Alíquota Zero"));
    EXPECT_EQ(TNegNcm::getDescricaoCst_PIS(QStringLiteral("07")), QString());
}

TEST_F(Ncm, ClassificacoesEmUsoUmaVezCadaPorNcm)
{
    QStringList ncms;
    for (const TNcm& n : TNegNcm::GetNCMsVinculadosAosProdutos())
        ncms << n.ncm() + QLatin1Char('/') + QString::number(n.codigo());
    // The order is by NCM, not by internal code: 19059090 comes first although its code is 2.
    // Joining both values in one string checks order, code and absence of repeats together.
    EXPECT_EQ(ncms, QStringList({QStringLiteral("19059090/2"), QStringLiteral("22021000/1")}));

    executa(db(), QStringLiteral("DELETE FROM Produto"));
    EXPECT_TRUE(TNegNcm::GetNCMsVinculadosAosProdutos().isEmpty());
}

// The caller gives only the NCM and the description. The insert takes the highest code plus one
// and copies rates and CST texts from the combination most classifications use, here that of rows
// 1 and 3.
TEST_F(Ncm, NovoNcmCopiaDadosMaisComunsSobONovoCodigo)
{
    TNcm novo;
    novo.setncm(QStringLiteral("09012100"));
    novo.setdescricao(QStringLiteral("Café torrado"));
    const auto gravado = TNegNcm::inserirNCM(novo);
    ASSERT_TRUE(gravado.has_value());
    EXPECT_EQ(gravado->codigo(), 6);
    EXPECT_EQ(gravado->descricao(), QStringLiteral("Café torrado"));
    EXPECT_DOUBLE_EQ(gravado->vlTaxa(), 9.25); // two classifications share 9.25 / 1.65 / 7.6 / CST 01
    EXPECT_DOUBLE_EQ(gravado->nrPIS(), 1.65);
    EXPECT_DOUBLE_EQ(gravado->nrCOFINS(), 7.6);
    EXPECT_EQ(coluna(6, "dsPis").toString(), PisBasica);
    EXPECT_EQ(coluna(6, "dsCofins").toString(), PisBasica);
    // The CEST is not part of what is copied, even though row 1, one of the two source rows, has
    // one.
    EXPECT_TRUE(coluna(6, "IdCEST").isNull());

    // Inside the caller's transaction each insert takes the next code, and the caller's rollback undoes them.
    {
        // Nothing commits this transaction, so leaving the block rolls it back. The inserts must
        // therefore join it rather than commit on their own, and the second must see the first's
        // uncommitted row to reach code 8.
        zv::db::Transacao t(db());
        novo.setncm(QStringLiteral("09012200"));
        EXPECT_EQ(TNegNcm::inserirNCM(novo)->codigo(), 7);
        novo.setncm(QStringLiteral("09012300"));
        EXPECT_EQ(TNegNcm::inserirNCM(novo)->codigo(), 8);
    }
    EXPECT_EQ(escalar(db(), QStringLiteral("SELECT MAX(cdCodigo) FROM ClFiscal")).toInt(), 6);
}

TEST_F(Ncm, NovoNcmEmTabelaVaziaEEmEmpate)
{
    // Products 10, 11 and 13 still point at classifications, so these references are cleared
    // before the rows they name are deleted.
    executa(db(), QStringLiteral("UPDATE Produto SET cdClassificacaoFiscal = NULL"));
    executa(db(), QStringLiteral("DELETE FROM ClFiscal"));
    TNcm novo;
    novo.setncm(QStringLiteral("09012100"));
    novo.setdescricao(QStringLiteral("Café"));
    const auto primeiro = TNegNcm::inserirNCM(novo); // the first classification gets code 1
    ASSERT_TRUE(primeiro.has_value());
    EXPECT_EQ(primeiro->codigo(), 1);
    // With no classification to copy from, the insert still succeeds and leaves the CST text NULL.
    EXPECT_TRUE(coluna(1, "dsPis").isNull());

    // Every combination used once: the smallest burden wins, alike on both engines.
    executa(db(), QStringLiteral("DELETE FROM ClFiscal"));
    // A loses with 9.25 against 3.65. B and C have equal rates and differ only in CST, and B's 01
    // is expected over C's 06 although C has the lower code. The new code follows the highest one,
    // 9, not the last inserted, 2.
    classificacao(4, "22021000", "A", 9.25, 1.65, 7.6, PisBasica, 0);
    classificacao(9, "19059090", "B", 3.65, 0.65, 3, PisBasica, 0);
    classificacao(2, "21069090", "C", 3.65, 0.65, 3, PisZero, 0);
    novo.setncm(QStringLiteral("09012200"));
    const auto desempate = TNegNcm::inserirNCM(novo);
    ASSERT_TRUE(desempate.has_value());
    EXPECT_EQ(desempate->codigo(), 10);
    EXPECT_DOUBLE_EQ(desempate->vlTaxa(), 3.65);
    EXPECT_EQ(coluna(10, "dsPis").toString(), PisBasica);
}

// Each case resets row 5, updates it through the entity, compares the raw columns and then reads
// it back by its new NCM. The entity's contents choose the form: a description first, then a
// revenue nature, then the PIS CST.
TEST_F(Ncm, AlteracaoGravaCadaCampoDeCadaFormaEGuardaADescricaoDaSituacao)
{
    struct Caso {
        const char* nome;
        QString descricao, natureza, cstPis, cstCofins, descPis;
        int idCest;
        // Expected afterwards.
        QString dsClassificacao;
        // These are variants so that a case can expect NULL: a cleared CEST is NULL, while an
        // emptied revenue nature is an empty string.
        QVariant idCestGravado, naturezaGravada;
        QString dsPis, dsCofins;
    };
    const QVariant semCest(QMetaType::fromType<int>());
    // The cases also fix which form wins. The second has CST 07 and a description, and its revenue
    // nature is cleared, so the description outranks the 04 to 09 rule. The third has CST 06 and a
    // revenue nature, which is stored.
    const QList<Caso> casos = {
        // With a description: every column, the CST descriptions from TB_PIS / TB_COFINS.
        {"descricao", QStringLiteral("Perfumes"), QStringLiteral("201"), QStringLiteral("01"), QStringLiteral("06"), {}, 2,
         QStringLiteral("Perfumes"), 2, QStringLiteral("201"), PisBasica, CofinsZero},
        // With a description, no CEST and no revenue nature: both cleared; CST unchanged keeps its description.
        {"descricao sem CEST", QStringLiteral("Perfumes"), {}, QStringLiteral("07"), QStringLiteral("07"), {}, 0,
         QStringLiteral("Perfumes"), semCest, QString(""), Isenta, Isenta},
        // Revenue nature given: description kept, CEST kept when none is given.
        {"natureza", {}, QStringLiteral("301"), QStringLiteral("06"), QStringLiteral("06"), {}, 0,
         QStringLiteral("Cosméticos"), 1, QStringLiteral("301"), PisZero, CofinsZero},
        // PIS CST 04 to 09 without revenue nature: the revenue nature stays as stored.
        {"CST 04 a 09", {}, {}, QStringLiteral("07"), QStringLiteral("07"), {}, 2,
         QStringLiteral("Cosméticos"), 2, QStringLiteral("101"), Isenta, Isenta},
        // Any other CST: the revenue nature is emptied; a CST unknown everywhere takes the entity's
        // PIS description, or stands alone.
        {"outro CST", {}, {}, QStringLiteral("49"), QStringLiteral("49"), QStringLiteral("Outras Operações de Saída"), 0,
         QStringLiteral("Cosméticos"), 1, QString(""), QStringLiteral("49 - Outras Operações de Saída"), QStringLiteral("49")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this reset a case would start from the previous one's result, and "kept" values
        // such as CEST 1 or nature 101 would depend on the order of the cases.
        executa(db(), QStringLiteral("UPDATE ClFiscal SET cdClassificacao = '33049990', dsClassificacao = 'Cosméticos', "
                                     "dsPis = :s, dsCofins = :s, IdCEST = 1, dsCodigoNaturezaReceita = '101' WHERE cdCodigo = 5"),
                {{"s", Isenta}});
        TNcm n;
        // The internal code finds the row; the NCM is just another column to write, and changes
        // here from 33049990 to 33049991.
        n.setcodigo(5);
        n.setncm(QStringLiteral("33049991"));
        n.setdescricao(c.descricao);
        n.setvlTaxa(3.65);
        n.setnrPIS(0.65);
        n.setnrCOFINS(3);
        n.setCSTPIS(c.cstPis);
        n.setCSTCOFINS(c.cstCofins);
        n.setdescPIS(c.descPis);
        n.setidCEST(c.idCest);
        n.setdsCodigoNaturezaReceita(c.natureza);
        n.setEX_IPI(QStringLiteral("002"));
        n.setMemoAdic(QStringLiteral("novo texto"));
        ASSERT_TRUE(TNegNcm::updateNcmAliquotaPisCofins(n));

        EXPECT_EQ(coluna(5, "cdClassificacao").toString(), QStringLiteral("33049991"));
        EXPECT_EQ(coluna(5, "dsClassificacao").toString(), c.dsClassificacao);
        EXPECT_DOUBLE_EQ(coluna(5, "vlTaxa").toDouble(), 3.65);
        EXPECT_DOUBLE_EQ(coluna(5, "nrPIS").toDouble(), 0.65);
        EXPECT_DOUBLE_EQ(coluna(5, "nrCOFINS").toDouble(), 3);
        EXPECT_EQ(coluna(5, "EX_IPI").toString(), QStringLiteral("002"));
        EXPECT_EQ(coluna(5, "MemoAdic").toString(), QStringLiteral("novo texto"));
        const QVariant idCest = coluna(5, "IdCEST");
        // NULL is compared before the number because toInt() turns NULL into 0, which would hide
        // the difference.
        EXPECT_EQ(idCest.isNull(), c.idCestGravado.isNull());
        if (!c.idCestGravado.isNull()) {
            EXPECT_EQ(idCest.toInt(), c.idCestGravado.toInt());
        }
        // A NULL would come back as 'nulo' and fail, so this proves that the update stores an
        // empty string when it clears the revenue nature.
        EXPECT_EQ(coluna(5, "COALESCE(dsCodigoNaturezaReceita, 'nulo')").toString(), c.naturezaGravada.toString());
        EXPECT_EQ(coluna(5, "dsPis").toString(), c.dsPis);
        EXPECT_EQ(coluna(5, "dsCofins").toString(), c.dsCofins);
        // The reads find the CST and its description in the stored text.
        const auto lida = TNegNcm::GetNCM(QStringLiteral("33049991"));
        ASSERT_TRUE(lida.has_value());
        EXPECT_EQ(lida->CSTPIS(), c.cstPis);
        // mid(5) skips the two digits and the " - ", so "49 - Outras Operações de Saída" must read
        // back as "Outras Operações de Saída".
        EXPECT_EQ(lida->descPIS(), c.dsPis.mid(5));
    }
    EXPECT_EQ(coluna(1, "dsClassificacao").toString(), QStringLiteral("Refrigerantes")); // only its own row

    // A classification another station deleted meanwhile: nothing stored, and the answer says so.
    executa(outraEstacao(), QStringLiteral("DELETE FROM ClFiscal WHERE cdCodigo = 5"));
    TNcm n;
    n.setcodigo(5);
    n.setncm(QStringLiteral("33049991"));
    n.setdescricao(QStringLiteral("Cosméticos"));
    EXPECT_FALSE(TNegNcm::updateNcmAliquotaPisCofins(n));
}

// Adds the official list to the Ncm fixture. Validation and import work on the NcmOficial table,
// which starts empty, so each test inserts the codes it needs or imports them from a file.
class NcmOficial : public Ncm {
protected:
    // An invalid QDate, written {} by the callers, is stored as a typed NULL and means that the
    // period is open on that side.
    void oficial(const char* codigo, const QDate& inicio, const QDate& fim)
    {
        const QVariant semData(QMetaType::fromType<QDate>());
        executa(db(), QStringLiteral("INSERT INTO NcmOficial (cdNcm, dsNcm, dtInicio, dtFim) VALUES (:c, 'x', :i, :f)"),
                {{"c", QString::fromLatin1(codigo)}, {"i", inicio.isValid() ? QVariant(inicio) : semData},
                 {"f", fim.isValid() ? QVariant(fim) : semData}});
    }

    QString arquivo(const QByteArray& conteudo)
    {
        // Each call overwrites the same file in the test's folder. The QFile closes when the
        // function returns, so the content is on disk before the importer opens the path.
        const QString caminho = pasta() + QStringLiteral("/ncm.json");
        QFile f(caminho);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }

    int oficiais() { return escalar(db(), QStringLiteral("SELECT COUNT(*) FROM NcmOficial")).toInt(); }
};

// Both ends of the period count: 03011100, in force on 16/03/2026 alone, is valid, while a code
// that ended on the 15th or starts on the 17th is not. 22021000 has no dates and is always in
// force.
TEST_F(NcmOficial, ValidaCodigoVigenteNaDataDeExecucao)
{
    // Run date of the tests: 16/03/2026.
    oficial("01012100", QDate(2022, 4, 1), QDate(9999, 12, 31));
    oficial("22021000", {}, {});
    oficial("02011000", QDate(2017, 1, 1), QDate(2026, 3, 15));
    oficial("09999999", QDate(2026, 3, 17), {});
    oficial("03011100", QDate(2026, 3, 16), QDate(2026, 3, 16));
    struct Caso { QString ncm; bool valido; };
    // Dots and outer spaces are ignored, and exactly eight digits must remain: "0101.21" leaves
    // six, "010121000" has nine, and "0101A100" contains a letter.
    for (const Caso& c : {Caso{QStringLiteral("01012100"), true}, Caso{QStringLiteral("0101.21.00"), true},
                          Caso{QStringLiteral(" 2202.10.00 "), true}, Caso{QStringLiteral("03011100"), true},
                          Caso{QStringLiteral("02011000"), false},  // no longer in force
                          Caso{QStringLiteral("09999999"), false},  // not yet in force
                          Caso{QStringLiteral("01012199"), false},  // not in the list
                          Caso{QStringLiteral("0101.21"), false}, Caso{QStringLiteral("010121000"), false},
                          Caso{QStringLiteral("0101A100"), false}, Caso{QString(), false}})
        EXPECT_EQ(TNegNcm::ValidarNCM_ReceitaFederal(c.ncm), c.valido) << c.ncm.toStdString();
}

// An empty list raises an error instead of answering false, so a user is told to import the table
// rather than that a good code is invalid.
TEST_F(NcmOficial, ListaVaziaPedeAImportacao)
{
    try {
        TNegNcm::ValidarNCM_ReceitaFederal(QStringLiteral("01012100"));
        FAIL() << "a lista vazia não valida nada";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Importe a tabela NCM"))) << e.mensagem().toStdString();
    }
}

// Of the six items, "01", "01.01" and "0101.2" are headings with fewer than eight digits and are
// skipped. The other three are stored, including 0201.10.00, whose period is already over: the
// import keeps it and validation refuses it.
TEST_F(NcmOficial, ImportacaoTrazAListaPelosCodigosDeOitoDigitos)
{
    oficial("99999999", {}, {});
    const QByteArray json = R"({
      "Data_Ultima_Atualizacao_NCM": "Vigente a partir de 01/04/2022",
      "Ato": "Resolução Gecex nº 272/2021",
      "Nomenclaturas": [
        {"Codigo": "01", "Descricao": "Animais vivos.", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
        {"Codigo": "01.01", "Descricao": "Cavalos, asininos e muares, vivos.", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
        {"Codigo": "0101.2", "Descricao": "- Cavalos:", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
        {"Codigo": "0101.21.00", "Descricao": "-- Reprodutores de raça pura", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999",
         "Tipo_Ato_Ini": "Res Camex", "Numero_Ato_Ini": "000125", "Ano_Ato_Ini": "2016"},
        {"Codigo": "0101.29.00", "Descricao": "-- Outros", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
        {"Codigo": "0201.10.00", "Descricao": "- Carcaças", "Data_Inicio": "01/01/2017", "Data_Fim": "31/12/2021"}
      ]
    })";
    // The file starts with a UTF-8 byte order mark, which the importer must skip because it is not
    // part of the JSON.
    EXPECT_EQ(TNegNcm::importaNcmOficial(arquivo("\xEF\xBB\xBF" + json)), 3);
    // The code the newer list leaves out stays, closed the day before the import.
    EXPECT_EQ(oficiais(), 4);
    // Since the end date itself still counts as in force, closing on the 15th is what makes the
    // code invalid from the import day, the 16th.
    EXPECT_EQ(escalar(db(), QStringLiteral("SELECT dtFim FROM NcmOficial WHERE cdNcm = '99999999'")).toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(escalar(db(), QStringLiteral("SELECT dsNcm FROM NcmOficial WHERE cdNcm = '01012100'")).toString(),
              QStringLiteral("-- Reprodutores de raça pura"));
    // The file's dates are day/month/year, and 31/12/9999 is stored as that date, not turned into
    // NULL.
    EXPECT_EQ(escalar(db(), QStringLiteral("SELECT dtFim FROM NcmOficial WHERE cdNcm = '01012100'")).toDate(), QDate(9999, 12, 31));
    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal(QStringLiteral("0101.29.00")));
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal(QStringLiteral("0201.10.00"))); // ended in 2021
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal(QStringLiteral("99999999")));   // no longer in force
}

// An import is all or nothing: a file it can't accept raises zv::Erro and leaves the stored list
// as it was.
TEST_F(NcmOficial, ArquivoQueNaoEATabelaNcmMantemAListaAtual)
{
    oficial("01012100", {}, {});
    struct Caso { const char* nome; QByteArray conteudo; };
    // One bad item refuses the whole file: the item without a code stands beside a good
    // 0101.29.00, which must not be stored. A file with chapters alone is refused too, as it has
    // no eight-digit code to replace the list with.
    const QList<Caso> casos = {
        {"não é JSON", "Codigo;Descricao\n0101.21.00;Cavalos\n"},
        {"lista JSON", R"([{"Codigo": "0101.21.00"}])"},
        {"sem Nomenclaturas", R"({"Ato": "x", "Itens": []})"},
        {"só capítulos", R"({"Nomenclaturas": [{"Codigo": "01", "Descricao": "Animais vivos."}]})"},
        {"item sem código", R"({"Nomenclaturas": [{"Descricao": "Cavalos"}, {"Codigo": "0101.29.00"}]})"},
        {"data em outro formato", R"({"Nomenclaturas": [{"Codigo": "0101.21.00", "Data_Inicio": "2022-04-01"}]})"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(TNegNcm::importaNcmOficial(arquivo(c.conteudo)), zv::Erro);
        EXPECT_EQ(oficiais(), 1);
        // The count alone would miss a code that was kept but closed by a half-done import, so the
        // code must also still be in force.
        EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal(QStringLiteral("01012100")));
    }
    // A path that can't be opened gives the same error type as bad content, so callers need only
    // one handler.
    EXPECT_THROW(TNegNcm::importaNcmOficial(pasta() + QStringLiteral("/nao-existe.json")), zv::Erro);
    EXPECT_EQ(oficiais(), 1);
}
