/*
 * Checks how the product screen's texts and combo positions become values of a product record, and
 * how that record is stored, changed and read back. The conversion rules run without a database.
 * The other tests start from the record of exemplo(), mostly insert it first, then call one group
 * of functions and compare the result through le, leExtras, snapshotXml or plain SQL.
 * OpcoesGravacao carries what the record does not hold, such as the user, whether the product is a
 * service and which fields may be written. A change or a snapshot needs its row to be stored
 * already.
 */
#include "TesteProdutos.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "products/tela/RegistroProduto.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using zv::cadprodutos::altera;
using zv::cadprodutos::codigoImpressoraComanda;
using zv::cadprodutos::codigoIndicadorProducao;
using zv::cadprodutos::codigoReferenciaST;
using zv::cadprodutos::codigosAdicionais;
using zv::cadprodutos::codigoTipoItem;
using zv::cadprodutos::codigoTipoMedicamento;
using zv::cadprodutos::garanteUnidadeServico;
using zv::cadprodutos::gravaCodigosAdicionais;
using zv::cadprodutos::grupoDe;
using zv::cadprodutos::inserePromocao;
using zv::cadprodutos::inteiroOuZero;
using zv::cadprodutos::le;
using zv::cadprodutos::leExtras;
using zv::cadprodutos::numeroTela;
using zv::cadprodutos::OpcoesGravacao;
using zv::cadprodutos::proximoCodigo;
using zv::cadprodutos::snapshotXml;
using zv::cadprodutos::textoOuNulo;
using zv::cadprodutos::TRegistroProduto;

namespace {

// A product with a distinct value in every column the screen fills.
TRegistroProduto exemplo()
{
    // The names and the reference are in small letters and one name holds "&" and "<", so that the
    // capitals applied on saving and the escaping in the snapshot both show up in what is read
    // back.
    TRegistroProduto r;
    // The tests look the row up by this code; insere stores the code it is given, and a caller
    // that wants the next free one asks proximoCodigo first.
    r.cdProduto = 7;
    r.nmProduto = QStringLiteral("café & leite <1>");
    r.dsProdutoNota = QStringLiteral("café nota");
    r.nrQtdreal = 2;
    r.nrQtdContab = 3;
    r.nrQtdMinima = 1;
    r.nrQtdMaxima = 9;
    r.vlPreco = 10.5;
    // The pending prices differ from the current ones (11.5 against 10.5, 9.75 against 9.25),
    // which is what makes the effect of informarRemarcacao visible.
    r.vlPrecoNovo = 11.5;
    r.vlAtacado = 9.25;
    r.vlAtacadoNovo = 9.75;
    r.dsUnidade = QStringLiteral("UN");
    r.cdGrupo = 1;
    r.nrIpi = 5;
    r.nrIcms = 18;
    r.nrMargem = 30;
    r.nrMargemAtacado = 20;
    r.cdFabricante = QStringLiteral("7891000000011");
    r.dsCodTributacao = QStringLiteral("01");
    r.vlCompra = 6.1;
    r.cdPessoa = 12;
    r.dtCompra = QDate(2026, 3, 1);
    r.dsPrateleira = QStringLiteral("C1-P2");
    r.dsReferencia = QStringLiteral("ref-a");
    r.cdPessoa_1 = 11;
    // The NCM text is kept only along with this code: when the classification is reset before an
    // insert, dsMercosul is stored empty.
    r.cdClassificacaoFiscal = 4;
    r.dsMercosul = QStringLiteral("09012100");
    r.dsSituacaoTributaria = QStringLiteral("000");
    r.dtAlteracao = QDate(2026, 3, 16);
    r.dsEspecificacao = QStringLiteral("Torrado e moído");
    r.cdSubGrupo = 1;
    r.dtCadastro = QDate(2026, 3, 16);
    // An insert copies these two costs to the "_antes" columns as well; a change moves the stored
    // ones there before writing the new ones.
    r.nrCustofinal_a = 7.5;
    r.nrCustofinal_v = 8.5;
    r.Margteorica = 12;
    r.cdSus = QStringLiteral("SUS1");
    r.dsTIPO_ITEM = QStringLiteral("00");
    r.cdIPI = std::nullopt;
    r.FlagMvast = true;
    r.dsOcultarLote = true;
    r.impressoraComanda = QStringLiteral("C");
    r.codPedidoOnline = 321;
    r.AtivoApp = true;
    return r;
}

class RegistroProduto : public TesteProdutos {
protected:
    // Reads one value by plain SQL, for columns checked as stored and not through the record, such
    // as the promotion flags and the previous final costs. When no row matches, the variant is
    // invalid, and the refusal test relies on that.
    QVariant um(const QString& s, zv::db::Parametros p = {}) { return zv::db::escalar(db(), s, p); }
};

} // namespace

TEST(RegrasCampoProduto, TextosEIndicesDosControlesViramValoresDaLinha)
{
    // With a comma present the dots separate thousands, so "1.234,56" is 1234.56; without one the
    // dot is the decimal mark, so "1.5" is 1.5. Blanks around the number are dropped, and both
    // "NAN" and an empty text count as 0.
    const struct {
        const char* texto;
        double numero;
    } numeros[] = {{"1.234,56", 1234.56}, {"1,5", 1.5}, {"1.5", 1.5}, {" 7 ", 7}, {"NAN", 0}, {"", 0}, {"-2,5", -2.5}};
    for (const auto& c : numeros)
        EXPECT_DOUBLE_EQ(numeroTela(QString::fromLatin1(c.texto)), c.numero) << c.texto;
    // A text that is no number is refused, never read as 0.
    for (const char* malformado : {"abc", "2,,5", "1,2,3", "12,5O"})
        EXPECT_THROW(numeroTela(QString::fromLatin1(malformado)), zv::Erro) << malformado;

    EXPECT_EQ(grupoDe(QStringLiteral("10025")), 10025); // the whole code, never group 1002
    EXPECT_EQ(grupoDe(QStringLiteral("123456")), 123456);
    EXPECT_EQ(grupoDe(QStringLiteral("12")), 12);
    EXPECT_EQ(grupoDe(QStringLiteral("")), 0);
    // Unlike numeroTela, this conversion does not refuse what it cannot take: a fraction such as
    // "3,5" gives 0, not 3 and not an exception.
    EXPECT_EQ(inteiroOuZero(QStringLiteral("3,5")), 0);
    EXPECT_EQ(inteiroOuZero(QStringLiteral("30")), 30);

    // No selection is null; the "none" entries store the empty text.
    using Regra = std::optional<QString> (*)(int);
    // The rules share one signature, so a single table can drive them all. An index of -1 is a
    // combo box without selection. The position is not the code itself: for the item type, 11
    // gives "99", 12 is the "none" entry with an empty text, and 13 is past the list and gives
    // null.
    const struct {
        Regra regra;
        int indice;
        std::optional<QString> codigo;
    } combos[] = {
        {codigoTipoItem, -1, std::nullopt},        {codigoTipoItem, 0, QStringLiteral("00")},
        {codigoTipoItem, 10, QStringLiteral("10")}, {codigoTipoItem, 11, QStringLiteral("99")},
        {codigoTipoItem, 12, QString()},           {codigoTipoItem, 13, std::nullopt},
        {codigoIndicadorProducao, 0, QStringLiteral("T")}, {codigoIndicadorProducao, 1, QStringLiteral("P")},
        {codigoIndicadorProducao, -1, std::nullopt},
        {codigoTipoMedicamento, 2, QStringLiteral("E")}, {codigoTipoMedicamento, 3, QString()},
        {codigoReferenciaST, 4, QStringLiteral("U")}, {codigoReferenciaST, 5, QString()},
        {codigoImpressoraComanda, 0, QStringLiteral("N")}, {codigoImpressoraComanda, 3, QStringLiteral("C")},
        {codigoImpressoraComanda, -1, std::nullopt},
    };
    // The comparison is between optionals, so a null and a present but empty text count as
    // different.
    for (const auto& c : combos)
        EXPECT_EQ(c.regra(c.indice), c.codigo) << c.indice;
    // Here an empty text does become null, the opposite of the "none" entries above.
    EXPECT_EQ(textoOuNulo(QString()), std::nullopt);
    EXPECT_EQ(textoOuNulo(QStringLiteral("53")), QStringLiteral("53"));
}

// Two inserts with opposite options: the first as a service with re-marking off, the second as
// goods with re-marking on, no classification and the SUS field hidden.
TEST_F(RegistroProduto, InsercaoGravaAsColunasComAsRegrasDaLoja)
{
    OpcoesGravacao o;
    o.usuario = 7;
    o.servico = true; // a service is saved with unit "SER"
    TRegistroProduto r = exemplo();
    {
        zv::db::Transacao t(db());
        // The table is empty, so the next code is 1 and replaces the 7 of exemplo(). The code is
        // taken and used inside one transaction, and without confirma() the row would be gone at
        // the end of the block.
        r.cdProduto = proximoCodigo(db());
        zv::cadprodutos::insere(db(), r, o);
        t.confirma();
    }
    ASSERT_EQ(r.cdProduto, 1);
    const auto lido = le(db(), 1);
    ASSERT_TRUE(lido);
    // Accented letters are raised too: "café" comes back as "CAFÉ".
    EXPECT_EQ(lido->nmProduto, QStringLiteral("CAFÉ & LEITE <1>"));
    EXPECT_EQ(lido->dsProdutoNota, QStringLiteral("CAFÉ NOTA"));
    EXPECT_EQ(lido->dsReferencia, QStringLiteral("REF-A"));
    EXPECT_EQ(lido->dsUnidade, QStringLiteral("SER"));
    // Re-marking off: the pending prices follow the current ones.
    EXPECT_DOUBLE_EQ(lido->vlPrecoNovo, 10.5);
    EXPECT_DOUBLE_EQ(lido->vlAtacadoNovo, 9.25);
    // The operator comes from o.usuario; exemplo() does not set it.
    EXPECT_EQ(lido->cdOperador, 7);
    EXPECT_EQ(lido->cdSus, QStringLiteral("SUS1"));
    EXPECT_EQ(lido->dtCompra, QDate(2026, 3, 1));
    EXPECT_EQ(lido->dtCadastro, QDate(2026, 3, 16));
    EXPECT_EQ(lido->cdPessoa, 12);
    EXPECT_EQ(lido->cdIPI, std::nullopt);
    // exemplo() leaves this field untouched, and it reads back null just like cdIPI, which was set
    // to null: le does not turn a null column into an empty text.
    EXPECT_EQ(lido->dsIPPT, std::nullopt);
    EXPECT_EQ(lido->impressoraComanda, QStringLiteral("C"));
    EXPECT_EQ(lido->codPedidoOnline, 321);
    EXPECT_EQ(lido->cdNutricionalBalanca, std::nullopt);
    // exemplo() does not touch dsAtivo or PesoVariado, so these checks also fix what a new product
    // gets without a choice: active, and not of variable weight.
    EXPECT_TRUE(lido->FlagMvast && lido->dsOcultarLote && lido->AtivoApp && lido->dsAtivo);
    EXPECT_FALSE(lido->PesoVariado);
    // Both final-cost pairs get the current costs; both promotion flags "N".
    EXPECT_EQ(um(QStringLiteral("SELECT CAST(nrCustoFinal_A_antes AS VARCHAR(10)) || '|' || CAST(nrCustoFinal_V_Antes AS VARCHAR(10)) "
                                "|| '|' || dsPromocao || dsPromocaoVarejo || '|' || dsAtivo || FlagMvast FROM Produto"))
                  .toString(),
              QStringLiteral("7.5|8.5|NN|SS"));

    // Re-marking on keeps the pending prices as typed; a classification missing empties the NCM;
    // with the SUS field hidden, cdSus is the user's code.
    o.informarRemarcacao = true;
    o.servico = false;
    o.campoSusVisivel = false;
    TRegistroProduto s = exemplo();
    s.cdProduto = 2;
    s.cdClassificacaoFiscal.reset();
    zv::cadprodutos::insere(db(), s, o);
    const auto outro = le(db(), 2);
    ASSERT_TRUE(outro);
    EXPECT_DOUBLE_EQ(outro->vlPrecoNovo, 11.5);
    EXPECT_DOUBLE_EQ(outro->vlAtacadoNovo, 9.75);
    EXPECT_EQ(outro->dsUnidade, QStringLiteral("UN"));
    EXPECT_EQ(outro->dsMercosul, QString());
    EXPECT_EQ(outro->cdClassificacaoFiscal, std::nullopt);
    // The user's number as text, taken from o.usuario, in place of the "SUS1" the record carries.
    EXPECT_EQ(outro->cdSus, QStringLiteral("7"));
}

TEST_F(RegistroProduto, AlteracaoMoveOsCustosAnterioresEMantemOQueNaoEscreve)
{
    OpcoesGravacao o;
    o.usuario = 7;
    zv::cadprodutos::insere(db(), exemplo(), o);
    // The insert stores both flags as "N"; setting them to "S" behind its back shows whether a
    // later change overwrites them.
    sql(QStringLiteral("UPDATE Produto SET dsPromocao = 'S', dsPromocaoVarejo = 'S' WHERE cdProduto = 7"));

    // The cases run in order on the same row, so each expectation includes what earlier passes
    // stored. The second pass writes 40 and 50; the third may not write the stock, and still
    // expects 40 and 50 instead of the 2 and 3 first inserted.
    struct Caso {
        bool estoque;
        bool margemTeorica;
        double qtdReal, qtdContab, margem;
    };
    // Stock and theoretical margin are written only where the options say so.
    const Caso casos[] = {{false, false, 2, 3, 12}, {true, false, 40, 50, 12}, {false, true, 40, 50, 99}};
    // Follows the retail final cost stored at the start of each pass: 8.5, then 9.5, then 10.5.
    // Every pass writes one more than that and expects the old value in nrCustoFinal_V_Antes.
    double custoV = 8.5;
    for (const Caso& c : casos) {
        o.estoqueEditavel = c.estoque;
        o.margemTeoricaVisivel = c.margemTeorica;
        o.servico = true; // a change writes the unit shown, service or not
        TRegistroProduto r = exemplo();
        r.nrQtdreal = 40;
        r.nrQtdContab = 50;
        r.Margteorica = 99;
        r.nrCustofinal_v = custoV + 1;
        r.nrCustofinal_a = 100;
        // A date that must not reach the row: a change keeps the registration date of the insert.
        r.dtCadastro = QDate(2030, 1, 1);
        r.nmProduto = QStringLiteral("novo nome");
        ASSERT_TRUE(altera(db(), r, 7, o));
        const auto lido = le(db(), 7);
        ASSERT_TRUE(lido);
        EXPECT_DOUBLE_EQ(lido->nrQtdreal, c.qtdReal) << c.estoque;
        EXPECT_DOUBLE_EQ(lido->nrQtdContab, c.qtdContab) << c.estoque;
        EXPECT_DOUBLE_EQ(lido->Margteorica, c.margem) << c.margemTeorica;
        EXPECT_EQ(lido->nmProduto, QStringLiteral("NOVO NOME"));
        EXPECT_EQ(lido->dsUnidade, QStringLiteral("UN"));
        EXPECT_EQ(lido->dtCadastro, QDate(2026, 3, 16));
        EXPECT_DOUBLE_EQ(lido->nrCustofinal_v, custoV + 1);
        // The previous final costs, read in the same statement.
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrCustoFinal_V_Antes FROM Produto WHERE cdProduto = 7")).toDouble(), custoV);
        custoV += 1;
        EXPECT_EQ(um(QStringLiteral("SELECT dsPromocao || dsPromocaoVarejo FROM Produto WHERE cdProduto = 7")).toString(),
                  QStringLiteral("SS"));
    }
    // The wholesale cost was 100 in every pass, so from the second pass on the previous cost is
    // 100 too, and the 7.5 of the insert is no longer kept anywhere.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrCustoFinal_A_antes FROM Produto WHERE cdProduto = 7")).toDouble(), 100);

    // A changed code renames the row; a row that is not there changes nothing.
    TRegistroProduto r = exemplo();
    // The third argument of altera finds the stored row, while the code inside the record is the
    // one written; here 7 becomes 70.
    r.cdProduto = 70;
    EXPECT_TRUE(altera(db(), r, 7, o));
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdProduto FROM Produto")), QStringList{QStringLiteral("70")});
    // Code 7 no longer exists after the renaming, so the same call now answers false; it neither
    // throws nor creates a row.
    EXPECT_FALSE(altera(db(), r, 7, o));
}

TEST_F(RegistroProduto, GravacoesEntramNaTransacaoDeQuemChama)
{
    OpcoesGravacao o;
    zv::cadprodutos::insere(db(), exemplo(), o);
    // The unit has to be missing beforehand, otherwise garanteUnidadeServico would have nothing to
    // insert and the rollback could not be seen.
    sql(QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'SER'"));
    {
        // The functions below receive the connection and not this object, yet must take part in
        // its transaction. If one of them committed on its own, its writes would outlive the block
        // and the checks after it would fail.
        zv::db::Transacao t(db());
        TRegistroProduto r = exemplo();
        r.nmProduto = QStringLiteral("DESFEITO");
        altera(db(), r, 7, o);
        gravaCodigosAdicionais(db(), 7, {QStringLiteral("111")});
        inserePromocao(db(), 7, 1, 2);
        garanteUnidadeServico(db());
        // no confirma(): everything is rolled back
    }
    EXPECT_EQ(le(db(), 7)->nmProduto, QStringLiteral("CAFÉ & LEITE <1>"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CodAdicional")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItePromocao")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Unidade WHERE dsUnidade = 'SER'")).toInt(), 0);
}

TEST_F(RegistroProduto, UnidadeDeServicoPromocaoECodigosAdicionais)
{
    // The schema seeds the service unit; the save creates it again when it is gone, once.
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricaoUnidade FROM Unidade WHERE dsUnidade = 'SER'")).toString(),
              QStringLiteral("Serviços"));
    sql(QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'SER'"));
    garanteUnidadeServico(db());
    // The second call finds the unit present and must leave it alone; the list compared next has
    // exactly one row.
    garanteUnidadeServico(db());
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsUnidade || '|' || dsDescricaoUnidade || '|' || CAST(fracionado AS VARCHAR(2)) "
                                    "FROM Unidade WHERE dsUnidade = 'SER'")),
              QStringList{QStringLiteral("SER|Serviços|0")});

    // The arguments are the retail price and then the wholesale one. The row starts with both
    // flags "N" and no start date, so it puts no promotion in force.
    inserePromocao(db(), 7, 1.5, 1.25);
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(vlPreco AS VARCHAR(10)) || '|' || CAST(vlAtacado AS VARCHAR(10)) || '|' || "
                                    "dsPromocao || dsPromocaoAtacado || '|' || COALESCE(CAST(dtInicio AS VARCHAR(10)), 'nulo') "
                                    "FROM ItePromocao")),
              QStringList{QStringLiteral("1.5|1.25|NN|nulo")});

    // Filled cells only, trimmed, cut to 20 characters, seven at most; a second save replaces
    // them, and an empty grid deletes them all.
    gravaCodigosAdicionais(db(), 7, {QStringLiteral(" 111 "), QString(), QStringLiteral("123456789012345678901234"),
                                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                     QStringLiteral("7"), QStringLiteral("8")});
    // Of the nine cells one is empty, which leaves eight; the limit of seven then drops "8". The
    // order is that of text, so the long code comes before "3".
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = 7 ORDER BY cdAdicional")),
              (QStringList{QStringLiteral("111"), QStringLiteral("12345678901234567890"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    // Highest as text, not as a number: "7" comes ahead of the code of 20 digits.
    EXPECT_EQ(codigosAdicionais(db(), 7).first(), QStringLiteral("7")); // highest first
    gravaCodigosAdicionais(db(), 7, {QStringLiteral("999")});
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = 7")), QStringList{QStringLiteral("999")});
    // A cell holding only blanks is trimmed to nothing and counts as empty.
    gravaCodigosAdicionais(db(), 7, {QString(), QStringLiteral("  ")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CodAdicional")).toInt(), 0);
}

TEST_F(RegistroProduto, SnapshotTrazALinhaComoOsNomesDeclaradosSemNulos)
{
    OpcoesGravacao o;
    o.usuario = 7;
    zv::cadprodutos::insere(db(), exemplo(), o);
    const QString xml = snapshotXml(db(), 7);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Root><row><cdProduto>7</cdProduto><nmProduto>CAFÉ &amp; LEITE &lt;1&gt;</nmProduto>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</row></Root>")));
    // The snapshot takes its values from the stored row: nrCustoFinal_V_Antes and tipoComposicao
    // are not set by exemplo(). Each flag appears as its column holds it, "S" for dsAtivo but 0
    // for PesoVariado, and dates are written year first.
    for (const char* parte : {"<vlPreco>10.5</vlPreco>", "<dtCompra>2026-03-01</dtCompra>", "<cdPessoa_1>11</cdPessoa_1>",
                              "<dsAtivo>S</dsAtivo>", "<PesoVariado>0</PesoVariado>", "<nrCustoFinal_V_Antes>8.5</nrCustoFinal_V_Antes>",
                              "<tipoComposicao>0</tipoComposicao>", "<cdSus>SUS1</cdSus>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(parte))) << parte << " " << qPrintable(xml);
    // Null columns are left out (as FOR XML leaves them), and so are the search's folded copies.
    for (const char* ausente : {"<cdIPI>", "<dsIPPT>", "<cdNutricionalBalanca>", "Busca>", "<dsnomebusca>"})
        EXPECT_FALSE(xml.contains(QString::fromLatin1(ausente), Qt::CaseInsensitive)) << ausente;
    // A code without a row gives an empty text, not a <Root> with nothing inside.
    EXPECT_EQ(snapshotXml(db(), 8), QString());
}

TEST_F(RegistroProduto, ExtrasDoProdutoLidosPeloCodigo)
{
    OpcoesGravacao o;
    o.usuario = 7;
    zv::cadprodutos::insere(db(), exemplo(), o);
    const auto e = leExtras(db(), 7);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->dsEspecificacao, QStringLiteral("Torrado e moído"));
    EXPECT_EQ(e->cdSus, QStringLiteral("SUS1"));
    EXPECT_EQ(e->cdOperador, 7);
    EXPECT_EQ(e->dtAlteracao, QDate(2026, 3, 16));
    // A missing product gives no extras at all, whereas its additional codes are simply an empty
    // list.
    EXPECT_FALSE(leExtras(db(), 8));
    EXPECT_TRUE(codigosAdicionais(db(), 8).isEmpty());

    // The shelf life as stored: a product without one reads empty, never "0".
    const struct {
        // The first value is a null that still carries the integer type, so that the update below
        // stores NULL in the column. The field is read as text because a number could not tell "no
        // shelf life" from 0 days.
        QVariant guardado;
        const char* lido;
    } validades[] = {{QVariant(QMetaType(QMetaType::Int)), ""}, {0, "0"}, {45, "45"}};
    for (const auto& v : validades) {
        sql(QStringLiteral("UPDATE Produto SET nrDiasValidade = :dias WHERE cdProduto = 7"), {{"dias", v.guardado}});
        const auto lido = leExtras(db(), 7);
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->nrDiasValidade, QString::fromLatin1(v.lido)) << v.guardado.toString().toStdString();
    }
}

// The screen's save refuses, before its transaction, a number no column can take (a value typed
// past the limits, or handed over by another caller), naming the field; nothing is written.
TEST_F(RegistroProduto, NumerosHostisSaoRecusadosSemGravarNada)
{
    OpcoesGravacao o;
    o.usuario = 7;
    // A change writes the stock quantities only with this option on, and two of the cases below
    // spoil exactly those.
    o.estoqueEditavel = true;
    zv::cadprodutos::insere(db(), exemplo(), o);
    const QVariant preco = um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 7"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        // Spoils one field of an otherwise valid record, so the refusal can only come from that
        // field.
        std::function<void(TRegistroProduto&)> estraga;
        const char* campo;
    };
    // Besides NaN and both infinities there are finite numbers that are simply too large, 1e308
    // and 1e16, so a test for finiteness alone would not be enough.
    const Caso casos[] = {
        {[&](TRegistroProduto& r) { r.vlPreco = nan; }, "Preço de venda"},
        {[&](TRegistroProduto& r) { r.vlAtacado = -inf; }, "Preço de atacado"},
        {[&](TRegistroProduto& r) { r.vlCompra = 1e308; }, "Preço de compra"},
        {[&](TRegistroProduto& r) { r.nrQtdreal = inf; }, "Estoque físico"},
        {[&](TRegistroProduto& r) { r.nrQtdContab = 1e16; }, "Estoque contábil"},
        {[&](TRegistroProduto& r) { r.vlCustoMedio = nan; }, "Custo médio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The quotes are part of the searched text: the message must carry the field's label
        // between them.
        const QString campo = QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.campo));
        TRegistroProduto novo = exemplo();
        // Code 8 is free, so finding no row under it afterwards proves that the insert wrote
        // nothing.
        novo.cdProduto = 8;
        c.estraga(novo);
        try {
            // A try block instead of EXPECT_THROW, because the message has to be examined too; the
            // line after this call is reached only if the insert was accepted.
            zv::cadprodutos::insere(db(), novo, o);
            ADD_FAILURE() << "gravado";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(campo)) << e.mensagem().toStdString();
        }
        EXPECT_FALSE(um(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = 8")).isValid());

        TRegistroProduto alterado = exemplo();
        // In most cases the record's price equals the stored one, so the price alone would not
        // reveal a write; the changed name would.
        alterado.nmProduto = QStringLiteral("NAO GRAVAR");
        c.estraga(alterado);
        EXPECT_THROW(altera(db(), alterado, 7, o), zv::Erro);
        EXPECT_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 7")), preco);
        EXPECT_NE(um(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = 7")).toString(), QStringLiteral("NAO GRAVAR"));
    }
}
