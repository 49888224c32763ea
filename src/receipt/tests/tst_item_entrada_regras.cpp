// The rules of typing an item and of the receipt header, without the screen: which product a code
// names, the item CFOP, the federal deduction, the exit formats, the confirmation's refusals, the
// conversion factor, the ICMS-to-ST rule, the expenses' spreading and the store's settings.
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/itens/ItemEntrada.h"
#include "receipt/itens/TributosItem.h"
#include "EntradaTelaTeste.h"

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

// Shared rows for tests that call the receipt rules as plain functions. Only the product lookup
// reads products 3 and 4; tests that pass all their inputs as arguments don't depend on them.
// Products 1 and 2 and the Configuracao row, which some tests update or query, are not inserted
// here and must already exist once the base set-up has run.
class ItemEntradaRegras : public EntradaTelaTeste {
protected:
    void SetUp() override
    {
        // Has to come before the inserts, which add to the database that the base class prepares.
        EntradaTelaTeste::SetUp();
        // Product 3: an ISS-rated service (not in a purchase's list), product 4 with a reduced rate,
        // its barcode, reference, entry CFOPs and the maker 11.
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao, vlAliquotaReduzida) VALUES "
                           "('S1', 'S', 5, 0, 0), ('R1', 'C', 18, 50, 9)"));
        // Its rate S1 has dsFlag 'S' where R1 has 'C'; the lookup test relies on this product
        // being left out or let in by the last argument alone.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, vlPreco) VALUES "
                           "(3, 'CONSERTO', 'S', 'UN', 'S1', 30)"));
        // The barcode is stored in cdFabricante and the reference in cdCodigoDic, while the maker
        // is cdPessoa_1. Code, barcode and reference all differ, so a match shows which column was
        // searched. dsAtivo is 'N' and the lookup tests still expect the product, so being
        // inactive does not hide it.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, vlPreco, vlAtacado, vlCompra, "
                           "cdFabricante, cdCodigoDic, dsCFOPEntD, dsCFOPEntF, cdPessoa_1, dsMercosul, nrIcmsSub, MVASTRET, "
                           "dsSituacaoTributaria, nrMargem, Margteorica, nrMargemAtacado) VALUES "
                           "(4, 'OLEO', 'N', 'UN', 'R1', 12, 11, 7, '7891000100103', 'REF-4', '1403', '2403', 11, '15079011', 17, "
                           "40, '060', 30, 25, 20)"));
    }
};

} // namespace

TEST_F(ItemEntradaRegras, ChaveDoCodigoPelaConfiguracaoETamanho)
{
    // With setting "1" the length decides: six characters are a product code, seven a barcode.
    // Setting "2" means the reference, except in an import, which goes by code whatever the
    // length. An empty setting means the code, even for thirteen digits.
    const struct {
        const char* campo14;
        bool xml;
        const char* codigo;
        ChaveProduto chave;
    } casos[] = {
        {"1", false, "123456", ChaveProduto::Codigo},       {"1", false, "1234567", ChaveProduto::CodigoBarras},
        {"2", false, "1234567", ChaveProduto::Referencia},  {"2", true, "1234567", ChaveProduto::Codigo},
        {"2", true, "12", ChaveProduto::Codigo},            {"", false, "7891000100103", ChaveProduto::Codigo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo14) + "/" + c.codigo);
        EXPECT_EQ(ChaveDoCodigo(QString::fromLatin1(c.campo14), c.xml, QString::fromLatin1(c.codigo)), c.chave);
    }
}

TEST_F(ItemEntradaRegras, LocalizaProdutoPorCadaChaveNaListaDaEntrada)
{
    const auto p = LocalizaProdutoEntrada(ChaveProduto::CodigoBarras, QStringLiteral("7891000100103"), false);
    // An assertion that stops the test, because the lines below dereference the optional.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->cdProduto, 4);
    EXPECT_DOUBLE_EQ(p->IcmVenda, 9); // 18 less its 50 % reduction
    // The stored reduced rate agrees with the derived one: 18 × (1 - 50/100) = 9.
    EXPECT_DOUBLE_EQ(p->vlAliquotaReduzida, 9);
    EXPECT_EQ(p->nmPessoa, QStringLiteral("ATACADO RIO"));
    EXPECT_DOUBLE_EQ(p->AliquotaICMSSubstituto, 17);
    EXPECT_EQ(LocalizaProdutoEntrada(ChaveProduto::Referencia, QStringLiteral("REF-4"), false)->cdProduto, 4);
    EXPECT_EQ(LocalizaProdutoEntrada(ChaveProduto::Codigo, QStringLiteral("4"), false)->cdProduto, 4);
    // The barcode is not a product code; a code that is no number finds nothing.
    EXPECT_FALSE(LocalizaProdutoEntrada(ChaveProduto::Codigo, QStringLiteral("7891000100103"), false));
    // The text begins with 4, which is a real product, so a conversion that stopped at the first
    // non-digit would wrongly find it. The whole text has to be a number.
    EXPECT_FALSE(LocalizaProdutoEntrada(ChaveProduto::Codigo, QStringLiteral("4' OR 1=1"), false));
    // A service is out of a typed receipt's list, in an imported one's.
    EXPECT_FALSE(LocalizaProdutoEntrada(ChaveProduto::Codigo, QStringLiteral("3"), false));
    EXPECT_TRUE(LocalizaProdutoEntrada(ChaveProduto::Codigo, QStringLiteral("3"), true));
}

TEST_F(ItemEntradaRegras, CfopDoItemPeloLadoDaFronteira)
{
    ProdutoEntrada p;
    p.dsCFOPEntD = QStringLiteral("1403");
    p.dsCFOPEntF = QStringLiteral("2403");
    // Left as constructed, with both CFOPs empty, to reach the cases where the product has none to
    // offer.
    ProdutoEntrada semCfop;
    const struct {
        int tipo;
        ChaveProduto chave;
        bool xml;
        const char* uf;
        const ProdutoEntrada* produto;
        // Two kinds of "nothing" must stay apart: nullopt leaves the item's CFOP as it is, while
        // an optional holding an empty QString overwrites it with empty text.
        std::optional<QString> esperado;
    } casos[] = {
        {0, ChaveProduto::Codigo, false, "SP", &p, QStringLiteral("1403")},
        {0, ChaveProduto::Codigo, false, "RJ", &p, QStringLiteral("2403")},
        {0, ChaveProduto::Codigo, false, "SP", &semCfop, QStringLiteral("1102")},    // the header's
        {0, ChaveProduto::CodigoBarras, false, "SP", &semCfop, QString()},           // written empty
        {3, ChaveProduto::Codigo, false, "SP", &p, std::nullopt},                    // other kinds keep it
        {3, ChaveProduto::Codigo, true, "RJ", &p, QStringLiteral("2403")},           // an import by code
        {3, ChaveProduto::Referencia, true, "RJ", &p, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The fixed "SP" is the state compared with the row's. SP against SP takes dsCFOPEntD
        // (1403), RJ against SP takes dsCFOPEntF (2403). The last argument is the header's CFOP,
        // used only when a type 0 item found by code has none of its own.
        EXPECT_EQ(CfopDoProduto(c.tipo, c.chave, c.xml, QString::fromLatin1(c.uf), QStringLiteral("SP"), *c.produto, QStringLiteral("1102")),
                  c.esperado);
    }
}

TEST_F(ItemEntradaRegras, DescontoFederalPeloRegimeEClassificacao)
{
    // One classification with rate 0 and one with 9,25, since the rate decides whether regime "R"
    // gets a deduction or a credit. NCM 99999999 is left out on purpose to cover a product without
    // classification.
    sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, vlTaxa) VALUES (1, '15079011', 0), (2, '22021000', 9.25)"));
    // For "R", a rate of 0 gives a deduction of 9,25 and no credit, and a rate of 9,25 gives the
    // reverse. "N" deducts 3,65 on the classified NCM and 0 on the unknown one. "S" with 0500
    // returns the 4 passed as last argument without needing a classification; with 0102 it returns
    // 0.
    const struct {
        const char* regime;
        const char* cst;
        const char* ncm;
        double federal, credito;
    } casos[] = {
        {"N", "000", "15079011", 3.65, 0}, {"R", "000", "15079011", 9.25, 0}, {"R", "000", "22021000", 0, 9.25},
        {"N", "000", "99999999", 0, 0},    {"S", "0500", "99999999", 4, 0},   {"S", "0102", "15079011", 0, 0},
        {"E", "000", "15079011", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + c.cst + c.ncm);
        const DescontoFederal d = CalculaDescontoFederal(QString::fromLatin1(c.regime), QString::fromLatin1(c.cst), QString::fromLatin1(c.ncm), 4);
        EXPECT_DOUBLE_EQ(d.Desc_Federal, c.federal);
        EXPECT_DOUBLE_EQ(d.vauxi_Credito_PIS_COFINS, c.credito);
    }
}

TEST_F(ItemEntradaRegras, RegiaoENormalizacaoDosCampos)
{
    EXPECT_EQ(RegiaoUF(QStringLiteral("BA")), QStringLiteral("NE"));
    EXPECT_EQ(RegiaoUF(QStringLiteral("AM")), QStringLiteral("NO"));
    EXPECT_EQ(RegiaoUF(QStringLiteral("SP")), QStringLiteral("SU"));
    // A missing state falls back to the same region as SP instead of giving empty text.
    EXPECT_EQ(RegiaoUF(QString()), QStringLiteral("SU"));
    // A lone point is a thousands mark when three digits follow ("1.500" is 1500,00) and a decimal
    // mark in "2.5". Unreadable text gives the fixed "0,00" whatever the places asked for: "abc"
    // with 4 is not "0,0000". The output never carries thousands points.
    const struct {
        const char* texto;
        int casas;
        const char* esperado;
    } casos[] = {{"", 2, "0,00"}, {"5", 2, "5,00"}, {"5,5", 4, "5,5000"}, {"1.234,5", 2, "1234,50"}, {"abc", 2, "0,00"},
                 {"abc", 4, "0,00"}, {"2.5", 3, "2,500"},
                 // Read as every typed number: thousands points, never a second decimal point.
                 {"1.500", 2, "1500,00"}, {"1.2.3", 2, "0,00"}, {"1e3", 2, "0,00"}};
    for (const auto& c : casos)
        EXPECT_EQ(NormalizaNumero(QString::fromUtf8(c.texto), c.casas), QString::fromLatin1(c.esperado)) << c.texto;
}

TEST_F(ItemEntradaRegras, RecusasDaConfirmacaoDoItem)
{
    // Builds one confirmation and returns its refusal, or nothing if the item is accepted. Each
    // refused call below has a single bad value, so these cases do not fix the order in which the
    // checks run.
    const auto item = [](int tipo, bool pessoa, const char* qtd, const char* compra, const char* atacado, bool xml = false) {
        ConfirmacaoItem c;
        c.tipo = tipo;
        c.temPessoa = pessoa;
        c.importacaoXML = xml;
        c.qtd = QString::fromLatin1(qtd);
        c.pCompra = QString::fromLatin1(compra);
        c.pVendaA = QString::fromLatin1(atacado);
        return ConfereItem(c);
    };
    EXPECT_EQ(item(0, false, "1", "1", "1")->foco, FocoItem::CbxNome);
    EXPECT_EQ(item(0, true, "0", "1", "1")->mensagem, QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!"));
    // An unreadable quantity is refused like a zero one, and in an import the focus goes to the
    // grid.
    EXPECT_EQ(item(0, true, "x", "1", "1", true)->foco, FocoItem::Grade);
    EXPECT_EQ(item(0, true, "1", "0", "1")->foco, FocoItem::EdtPrecoEmbalagem);
    EXPECT_EQ(item(0, true, "1", "1", "0,00")->mensagem, QStringLiteral("Digite um valor válido para o preço de venda de atacado!"));
    // A blank wholesale price counts as missing, just like "0,00".
    EXPECT_EQ(item(0, true, "1", "1", " ")->foco, FocoItem::EdtPVenda_A);
    // A customer return takes a purchase and a wholesale price of 0.
    EXPECT_FALSE(item(2, true, "1", "0", "0,00"));
    EXPECT_FALSE(item(0, true, "2", "5", "9"));

    // The refused case: the check is on, and 5 is below the cost of 5,75. The next four calls each
    // change one argument of it, showing that every condition is enough on its own to skip the
    // check.
    const auto custo = ConfereCustoAtacado(0, false, false, true, 5, 5.75);
    ASSERT_TRUE(custo);
    EXPECT_EQ(custo->mensagem, QStringLiteral("O preço de venda do atacado é R$ 5,00, ou seja, é menor que o custo de aquisição do produto que "
                                              "é de R$ 5,75"));
    EXPECT_FALSE(ConfereCustoAtacado(0, false, false, false, 5, 5.75)); // the store turned it off
    EXPECT_FALSE(ConfereCustoAtacado(0, true, false, true, 5, 5.75));   // an import running
    EXPECT_FALSE(ConfereCustoAtacado(0, false, true, true, 5, 5.75));   // a consumption item
    EXPECT_FALSE(ConfereCustoAtacado(3, false, false, true, 5, 5.75));
    // Here the price decides: 6 is above 5,75.
    EXPECT_FALSE(ConfereCustoAtacado(1, false, false, true, 6, 5.75));

    // The item's own CFOP, the third argument, is what must be filled; the header's 1102 does not
    // stand in for it. Types 1 and 6 accept both empty.
    EXPECT_EQ(ConfereCfopItem(0, QStringLiteral("1102"), QString())->mensagem, QStringLiteral("Preencha o campo CFOP"));
    EXPECT_FALSE(ConfereCfopItem(1, QString(), QString()));
    EXPECT_FALSE(ConfereCfopItem(6, QString(), QString()));
    EXPECT_FALSE(ConfereCfopItem(0, QStringLiteral("1102"), QStringLiteral("1102")));
}

// The switches that were tied to one store's identity are settings: by default the wholesale cost is
// checked and "Nota vinda de pedido" is not offered.
TEST_F(ItemEntradaRegras, ConfiguracoesDaEntradaComSeusPadroes)
{
    EXPECT_TRUE(ConfereCustoAtacadoLigado());
    EXPECT_FALSE(OfereceNotaDePedido());
    // NULL must behave like the untouched defaults, so a store that never set these columns keeps
    // the check on and the order option off.
    sql(QStringLiteral("UPDATE Configuracao SET EntradaConfereCustoAtacado = NULL, EntradaNotaDePedido = NULL"));
    EXPECT_TRUE(ConfereCustoAtacadoLigado());
    EXPECT_FALSE(OfereceNotaDePedido());
    // The lower-case 's' counts as yes. The new values show on the very next call, so earlier
    // results are not held.
    sql(QStringLiteral("UPDATE Configuracao SET EntradaConfereCustoAtacado = 'N', EntradaNotaDePedido = 's'"));
    EXPECT_FALSE(ConfereCustoAtacadoLigado());
    EXPECT_TRUE(OfereceNotaDePedido());
}

TEST_F(ItemEntradaRegras, ConsumoSubstituicaoEModoDeDesconto)
{
    // Product 1 is left unchanged as the counter-case.
    sql(QStringLiteral("UPDATE Produto SET dsTIPO_ITEM = '07' WHERE cdProduto = 2"));
    EXPECT_TRUE(isProdutoConsumo(2));
    EXPECT_FALSE(isProdutoConsumo(1));
    // The origin digit in front may be 0, 1 or 2, but it must be there: "0500" is substitution and
    // the bare "500" is not.
    for (const char* cst : {"060", "160", "260", "0500", "1500", "2500"})
        EXPECT_TRUE(isSubstituicao(QString::fromLatin1(cst))) << cst;
    for (const char* cst : {"000", "010", "0102", "500", ""})
        EXPECT_FALSE(isSubstituicao(QString::fromLatin1(cst))) << cst;
    // The current label is the only state: it is passed in, and the returned labels describe the
    // opposite mode. Feeding rotuloItem back, as done below, must therefore return to the
    // percentage, so the label texts cannot change on one side only.
    const ModoDesconto emValor = AlternaModoDesconto(QStringLiteral("Descto %"));
    EXPECT_TRUE(emValor.emValor);
    EXPECT_EQ(emValor.tituloColuna, QStringLiteral("Desc Item $"));
    EXPECT_EQ(emValor.rotuloCabecalho, QStringLiteral("Desconto R$"));
    const ModoDesconto volta = AlternaModoDesconto(emValor.rotuloItem);
    EXPECT_FALSE(volta.emValor);
    EXPECT_EQ(volta.rotuloItem, QStringLiteral("Descto %"));
    EXPECT_EQ(volta.tituloColuna, QStringLiteral("Desc Item %"));
}

// An invoice quantity of 0 gives no factor (refused by its message), never a division by zero.
TEST_F(ItemEntradaRegras, FatorDeConversaoDaQuantidadeDeEstoque)
{
    // Stock quantity over invoice quantity: 24 / 2 = 12 stock units for each invoiced one.
    EXPECT_EQ(FatorConversao(24, 2), std::optional<double>(12));
    EXPECT_EQ(FatorConversao(24, 0), std::nullopt);
    EXPECT_EQ(FatorConversao(24, -1), std::nullopt);
    EXPECT_EQ(FatorConversao(0, 2), std::nullopt);
    // 1 / 3000000 is about 0,00000033, so two positive quantities can still give no factor.
    EXPECT_EQ(FatorConversao(1, 3000000), std::nullopt); // below 0,000001
    EXPECT_EQ(MensagemFator(), QStringLiteral("O valor para o fator de conversão deve ser maior que zero."));
    EXPECT_EQ(FormataQuantidade(24, 2), std::optional<QString>(QStringLiteral("24,00")));
    // Rounds to the nearest instead of cutting off, which would give 2.
    EXPECT_EQ(FormataQuantidade(2.6, 0), std::optional<QString>(QStringLiteral("3")));
    // Five decimal places are not supported: the result is empty and callers have to check it
    // before use.
    EXPECT_EQ(FormataQuantidade(2.5, 5), std::nullopt);
}

TEST_F(ItemEntradaRegras, RegraDoIcmsParaIcmsSTEUsoDoItem)
{
    // A substitution CST on the receiving side is necessary but not enough; the issuer's CST must
    // also qualify. 0500 passes with 0102 and fails with 0202, and fails too with the two-digit
    // "00". The origin digits need not match: 2500 with 0101 passes.
    const struct {
        const char* dest;
        const char* emit;
        bool esperado;
    } casos[] = {{"060", "000", true},   {"060", "010", false},  {"0500", "0102", true}, {"0500", "0202", false},
                 {"000", "000", false},  {"0500", "00", false},  {"160", "190", false},  {"260", "0900", false},
                 {"2500", "0101", true}};
    for (const auto& c : casos)
        EXPECT_EQ(isRegra_ICMS_para_ICMSST(QString::fromLatin1(c.dest), QString::fromLatin1(c.emit)), c.esperado) << c.dest << "/" << c.emit;
    // Type 6 reverses the answer: the inputs that give "1" for type 0 give "0" for type 6, and the
    // other way round.
    EXPECT_EQ(UsoDoItem(0, QStringLiteral("1556"), true), QStringLiteral("1"));
    EXPECT_EQ(UsoDoItem(0, QStringLiteral("1102"), false), QStringLiteral("0"));
    EXPECT_EQ(UsoDoItem(6, QStringLiteral("1102"), false), QStringLiteral("1"));
    EXPECT_EQ(UsoDoItem(6, QStringLiteral("1556"), true), QStringLiteral("0"));
}

TEST_F(ItemEntradaRegras, FornecedorQueTambemFabrica)
{
    // Only the flag 'S' counts. Codes 5 and 0, which get no row here, must give false and not an
    // error.
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (10, 'S'), (11, 'N')"));
    EXPECT_TRUE(verificarFornecedorFabricante(10));
    EXPECT_FALSE(verificarFornecedorFabricante(11));
    EXPECT_FALSE(verificarFornecedorFabricante(5));
    EXPECT_FALSE(verificarFornecedorFabricante(0));
}

TEST_F(ItemEntradaRegras, DespesasAcessoriasSomasEListasDoCabecalho)
{
    // Each unit's share is its gross price × expenses / products total: 2,50 × 10 / 100 = 0,25 and
    // 7,33 × 10 / 100 = 0,733, kept to four places.
    QList<TItensEntrada> itens(2);
    itens[0].setvlUnitarioBruto(zv::Currency::paraQuatroCasas(2.5));
    itens[1].setvlUnitarioBruto(zv::Currency::paraQuatroCasas(7.33));
    RateiaDespesasAcessorias(itens, zv::Currency::paraQuatroCasas(10), zv::Currency::paraQuatroCasas(100));
    EXPECT_EQ(itens[0].vlDespesasAcc(), zv::Currency::paraQuatroCasas(0.25));
    EXPECT_EQ(itens[1].vlDespesasAcc(), zv::Currency::paraQuatroCasas(0.733));
    // Without a products total nothing is spread.
    RateiaDespesasAcessorias(itens, zv::Currency::paraQuatroCasas(50), zv::Currency());
    // Still the 0,25 of the first call: a zero total leaves earlier shares untouched, neither
    // clearing them nor dividing by zero.
    EXPECT_EQ(itens[0].vlDespesasAcc(), zv::Currency::paraQuatroCasas(0.25));
    // Cheap units in a large quantity: the lines' expenses (share × quantity, as the save stores
    // them) add up to the invoice's 7,77, not 9,00 with the share rounded to the cent per unit.
    QList<TItensEntrada> baratos(2);
    baratos[0].setvlUnitarioBruto(zv::Currency::paraQuatroCasas(3.333));
    baratos[1].setvlUnitarioBruto(zv::Currency::paraQuatroCasas(0.10));
    RateiaDespesasAcessorias(baratos, zv::Currency::paraQuatroCasas(7.77), zv::Currency::paraQuatroCasas(1000));
    // 300 units at 3,333 plus one at 0,10 make up the 1000 total. The shares are 0,0259 and
    // 0,0008, so 300 × 0,0259 + 0,0008 = 7,7708, which rounds to 7,77. Rounding the ratio 0,00777
    // to four places before multiplying would give 0,0260 a unit and about 7,80.
    const zv::Currency linhas = baratos[0].vlDespesasAcc() * std::int64_t(300) + baratos[1].vlDespesasAcc();
    EXPECT_EQ(linhas.arredondaFormatado(2), zv::Currency::paraQuatroCasas(7.77));

    // The excluded row is skipped and the empty amount counts as zero: 1,25 + 0,30 = 1,55.
    // Counting the excluded row would give 10,55.
    EXPECT_EQ(SomaIpiItens({{QStringLiteral("ARROZ"), QStringLiteral("1,25")},
                            {QStringLiteral("ITEM EXCLUIDO"), QStringLiteral("9,00")},
                            {QStringLiteral("FEIJAO"), QString()},
                            {QStringLiteral("OLEO"), QStringLiteral("0,30")}}),
              QStringLiteral("1,55"));
    EXPECT_EQ(VerificaAlteracao({QString(), QString()}), 0);
    // One filled entry is enough to report a change.
    EXPECT_EQ(VerificaAlteracao({QString(), QStringLiteral("Salvo")}), 1);
    // With nothing selected the list is "0", never empty text.
    EXPECT_EQ(CodigosSelecionados({}), QStringLiteral("0"));
    EXPECT_EQ(CodigosSelecionados({QStringLiteral("1"), QStringLiteral("4")}), QStringLiteral("1,4"));
    EXPECT_TRUE(TiposPessoaDoTipo(2).contem(tpCliente));
    EXPECT_TRUE(TiposPessoaDoTipo(3).contem(tpFabricante));
    EXPECT_TRUE(TiposPessoaDoTipo(4).contem(tpFilial));
    EXPECT_TRUE(TiposPessoaDoTipo(0).contem(tpFornecedor));
    EXPECT_FALSE(TiposPessoaDoTipo(0).contem(tpCliente));
    // Only types 0, 1 and 4 give false; the loop also pins the other types up to 7 to true, so
    // changing any of them shows here.
    for (int tipo = 0; tipo < 8; ++tipo)
        EXPECT_EQ(NaoAlteraCadastroNoTipo(tipo), !(tipo == 0 || tipo == 1 || tipo == 4)) << tipo;
}
