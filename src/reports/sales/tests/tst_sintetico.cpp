// The synthetic product report form, the sold-products file, the sold-value function and the
// synthetic goods-entry report printed on the form.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/TipoMovRelatorio.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Pastas.h"
#include "platform/text/Win1252.h"
#include "receipt/relatorios/EntradaSintetico.h"
#include "reports/sales/RegistroRelVendas.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"
#include "reports/sales/sintetico/ProdutosVendidos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/report/Verificacao.h"
#include "receipt/relatorios/SinteticoEntradas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>

// Drives the synthetic product reports over a seeded shop database and checks the texts that land
// on the printed pages. Some tests fill the outgoing form by hand with made-up rows or a query,
// while others insert purchase launches, set up the entry screen and capture the preview its
// button opens. Page cells are read back by component name, one text per printed occurrence. The
// tests share process-wide state, such as TipoMovRelatorio, the login's CasasQtd and the
// spreadsheet opener, so a test that changes one of these puts it back.
class Sintetico : public LojaTeste {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base set-up has to be run explicitly, and
        // before the seeding that builds on it.
        LojaTeste::SetUp();
        semeiaCadastros();
        if (!TemTela(QStringLiteral("MiSaidasS")))
            zv::relvendas::registraTelas();
    }
    // Purchase launch `numero` of supplier 100 on 10/03/2024: `qtd` of `produto` at 5,00.
    void recebe(const char* numero, int produto, double qtd)
    {
        // The launch is created with no items because the item goes in by hand below, where the
        // discounted unit price can be set too. Number, person and status are repeated there to
        // tie the item to its launch.
        lancamento(QString::fromLatin1(numero), 100, QStringLiteral("C"), QDate(2024, 3, 10), {});
        insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 100},
                                           {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdProduto"), produto},
                                           {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("vlUnitario"), 5.0},
                                           {QStringLiteral("vlUnitario_Desc"), 5.0}});
    }
    // The screen's preview of March 2024's purchase invoices of FORNECEDOR A.
    static std::shared_ptr<zv::rel::ModeloPaginas> previaDoFornecedorA(TFrmEntradaSintetico& t, const QString& foto)
    {
        // The click handlers are called directly, and the order matters: the supplier is looked up
        // by name only after the option's handler has run. findText gives -1 for a name that is
        // not in the list, which would leave no supplier selected.
        t.RgOpcao->setCurrentIndex(0);
        t.RgOpcaoClick();
        t.CmbNome->setCurrentIndex(t.CmbNome->findText(QStringLiteral("FORNECEDOR A")));
        t.CmbNomeClick();
        t.RDGTipo->setCurrentIndex(1);
        t.DtInicial->setDate(QDate(2024, 3, 1));
        t.dtFinal->setDate(QDate(2024, 3, 31));
        return zv::teste::previa([&] { t.BitBtn1Click(); }, foto);
    }
};

TEST_F(Sintetico, ValorVendidoNosDoisMotores)
{
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 1), {{1, 2, 2.5}, {3, 3, 4}});
    // The item is written directly because the triples given to the launch helper carry a quantity
    // and a price. Leaving both columns out lets the row take whatever the table gives by default.
    insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("V1")}, {QStringLiteral("cdPessoa"), 300},
                                       {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdProduto"), 4}});
    // The function runs inside the SQL, once per item row, so the engine behind db() must provide
    // it under this name and argument order.
    const double total = zv::db::escalar(db(), QStringLiteral(
        "SELECT SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) FROM IteLcto I "
        "WHERE I.dsLancamento = :l"), {{"l", QStringLiteral("V1")}}).toDouble();
    EXPECT_DOUBLE_EQ(total, 17); // 2 × 2,50 + 3 × 4,00; a line without quantity or price is 0
}

TEST_F(Sintetico, MedioEGiroDoFormulario)
{
    // An invalid QVariant stands for "no average". A zero and a null quantity both give it, so
    // callers must test isValid() before using the number.
    EXPECT_FALSE(TRelSaiSint::valorMedio(50.0, 0.0).isValid());
    EXPECT_FALSE(TRelSaiSint::valorMedio(50.0, QVariant()).isValid());
    EXPECT_DOUBLE_EQ(TRelSaiSint::valorMedio(50.0, 4.0).toDouble(), 12.5);
    // The whole of March counts as 1.03 months, so 103 / 1.03 = 100. A single day still counts as
    // 0.03, and 3 / 0.03 = 100, so equal start and end dates never make the divisor zero.
    EXPECT_NEAR(TRelSaiSint::giroMensal(103, QDate(2024, 3, 1), QDate(2024, 3, 31)), 100, 1e-9);
    EXPECT_NEAR(TRelSaiSint::giroMensal(3, QDate(2024, 3, 1), QDate(2024, 3, 1)), 100, 1e-9); // m = 0,03

    // A line whose quantities sum to zero prints an empty average, not a division by zero.
    TRelSaiSint rel;
    // Values match the column names by position, fifteen in each row. AGUA has quantity 0 with
    // value 10, the case that would divide by zero, and CAFE has 4 with value 50.
    zv::rel::Dados d({QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("Quantidade"), QStringLiteral("Valor"),
                      QStringLiteral("Compra"), QStringLiteral("vlComp"), QStringLiteral("nrSaidas"), QStringLiteral("dsReferencia"),
                      QStringLiteral("dsMercosul"), QStringLiteral("dsPrateleira"), QStringLiteral("dsPis_CST"),
                      QStringLiteral("dsCofins_CST"), QStringLiteral("dsUnidade"), QStringLiteral("NrIpi"),
                      QStringLiteral("nrCustoAquisicao")},
                     {{1, QStringLiteral("AGUA"), 0.0, 10.0, 10.0, 1.5, 2, QStringLiteral("R1"), QString(), QString(), QString(),
                       QString(), QStringLiteral("UN"), 0.0, 0.0},
                      {3, QStringLiteral("CAFE"), 4.0, 50.0, 50.0, 4.0, 1, QStringLiteral("R3"), QString(), QString(), QString(),
                       QString(), QStringLiteral("UN"), 0.0, 0.0}});
    rel.QRMdRel.defineDados(d);
    rel.QREVlMedio->visivel = true;
    const auto m = rel.QRMdRel.monta();
    const QStringList medios = m->textosDe(QStringLiteral("QREVlMedio"));
    EXPECT_EQ(medios.value(0), QString());
    // CAFE's 50 / 4 = 12,50 is found at index 1, which shows that AGUA's empty average still takes
    // its own place in the list.
    EXPECT_EQ(medios.value(1), QStringLiteral("12,50"));
    // The rows leave dsMercosul empty and yet both lines print an NCM, so this cell does not take
    // its text from that column.
    EXPECT_EQ(m->textosDe(QStringLiteral("qrlNCM")), (QStringList{QStringLiteral("22011000"), QStringLiteral("22011000")}));
    // Turnover and cost cells keep their design texts unless an outgoing screen fills the form.
    rel.QrM_Mensal->visivel = true;
    // The turnover option is on in both passes and only this global changes. With "0" the cell
    // keeps its "0,00"; with "1" and a period set it is computed.
    TipoMovRelatorio = QStringLiteral("0");
    rel.opcoesSaida.giro = true;
    EXPECT_EQ(rel.QRMdRel.monta()->textosDe(QStringLiteral("QrM_Mensal")).value(1), QStringLiteral("0,00"));
    TipoMovRelatorio = QStringLiteral("1");
    rel.opcoesSaida.inicio = QDate(2024, 3, 1);
    rel.opcoesSaida.fim = QDate(2024, 3, 31);
    // CAFE's quantity 4 over March's 1.03 months is 3.883, printed as 3,88.
    EXPECT_EQ(rel.QRMdRel.monta()->textosDe(QStringLiteral("QrM_Mensal")).value(1), QStringLiteral("3,88"));
    // The global outlives the form, so it is emptied here to keep later tests from printing as an
    // outgoing report.
    TipoMovRelatorio.clear();
}

TEST_F(Sintetico, ArquivoDeProdutosVendidos)
{
    // The rows cover the number format, 12.5 as "12,5", 3.0 as "3" and 1234 without a thousands
    // separator, and an empty manufacturer code, which keeps its separator so that the fields stay
    // in place.
    const zv::rel::Dados d({QStringLiteral("cdFabricante"), QStringLiteral("nmProduto"), QStringLiteral("Quantidade")},
                           {{QStringLiteral("789"), QStringLiteral("AÇÚCAR"), 12.5}, {QString(), QStringLiteral("CAFE"), 3.0},
                            {QStringLiteral("1"), QStringLiteral("X"), 1234.0}});
    EXPECT_EQ(zv::relvendas::linhasProdutosVendidos(d),
              (QStringList{QStringLiteral("789|AÇÚCAR|12,5|"), QStringLiteral("|CAFE|3|"), QStringLiteral("1|X|1234|")}));

    // From a filled form: the file in the program's folder, Windows-1252 with CR LF; Yes opens it.
    TRelSaiSint rel;
    // The alias supplies the column name Quantidade that the file's lines are built from, and the
    // ORDER BY fixes the line order, which the byte comparison below depends on.
    rel.ADOQryRelDados.prepara(QStringLiteral("SELECT cdFabricante, nmProduto, nrQtdReal AS Quantidade FROM Produto "
                                              "WHERE cdProduto IN (1, 3) ORDER BY cdProduto"));
    rel.ADOQryRelDados.executa();
    QString aberto;
    // The replacement opener records the path instead of starting a program. It captures a local
    // variable by reference, so it must be removed before this test ends.
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    // The answer is queued before the call because the question is asked while the file is being
    // generated.
    mensagens().responde({true});
    EXPECT_TRUE(GerarArquivoProdutosVendidos(rel));
    TNEGLoja::defineAbridorPlanilha({});
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ProdutosVendidos.txt"));
    EXPECT_EQ(aberto, caminho);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Arquivo gerado com sucesso. Deseja abrir o arquivo gerado?")));
    QFile f(caminho);
    // The file is opened without the Text flag, so the CR LF pairs reach the comparison
    // untranslated on every platform.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("|AGUA|10|\r\n|CAFE|5|\r\n"));
    // The seeded names in the file are plain ASCII, so the accented encoding is checked
    // separately. The literal is split after \xDA because C and A are hex digits and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(zv::win1252::codifica(QStringLiteral("AÇÚCAR")), QByteArray("A\xC7\xDA" "CAR"));

    // A query without the file's columns: the failure message, nothing opened.
    TRelSaiSint outro;
    outro.ADOQryRelDados.prepara(QStringLiteral("SELECT cdProduto FROM Produto"));
    outro.ADOQryRelDados.executa();
    aberto.clear();
    EXPECT_FALSE(GerarArquivoProdutosVendidos(outro));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Falha ao gerar o arquivo.")));
}

TEST_F(Sintetico, EntradaSinteticaPorFornecedorNoFormulario)
{
    // A product received in two purchase launches: 10 × 5,00 and 4 × 5,00.
    recebe("C1", 1, 10);
    recebe("C2", 1, 4);
    TFrmEntradaSintetico t;
    const auto m = previaDoFornecedorA(t, QStringLiteral("entrada_sintetica_previa.png"));
    ASSERT_TRUE(m);
    // Running the preview also sets this global, so the check holds only after the button's
    // handler has run.
    EXPECT_EQ(OrigemRelatorio, QStringLiteral("0"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Compra Notas Fiscais Período: 01/03/2024 a 31/03/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral("Fornecedor: FORNECEDOR A")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel11")), QStringList{QStringLiteral("Entradas")});
    // Both launches fold into one product line: 10 + 4 = 14 units, 14 × 5,00 = 70,00, and 2
    // launches. With a single line, the report total in QRExpr3 equals the line's value.
    EXPECT_EQ(m->textosDe(QStringLiteral("QreQtd")), QStringList{QStringLiteral("14,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr2")), QStringList{QStringLiteral("70,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr12")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr3")), QStringList{QStringLiteral("70,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpNCM")), QStringList{QStringLiteral("R1")}); // the reference, not the NCM
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRExpr8")).isEmpty()); // last purchase only when asked
    zv::teste::fotoPagina(*m, 0, QStringLiteral("entrada_sintetica.png"));

    // With the sale price: the sale and the discounted wholesale price instead of quantity and value.
    t.CkbCompra->setChecked(true);
    // The handler is called by hand after the box is ticked, so the screen's state follows the box
    // before the next preview.
    t.CkbCompraClick();
    t.EdtDesconto->setText(QStringLiteral("10"));
    const auto v = zv::teste::previa([&] { t.BitBtn1Click(); }, QStringLiteral("entrada_sintetica_venda.png"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->textosDe(QStringLiteral("QRLabel8")), QStringList{QStringLiteral("Venda")});
    // The cells are reused: QRExpr2 held the value 70,00 in the first preview and now holds the
    // sale price, while QRExpr8, empty before, holds 1,80, which is 2,00 less 10%.
    EXPECT_EQ(v->textosDe(QStringLiteral("QRExpr2")), QStringList{QStringLiteral("2,00")});
    EXPECT_EQ(v->textosDe(QStringLiteral("QRExpr8")), QStringList{QStringLiteral("1,80")});
    EXPECT_EQ(v->textosDe(QStringLiteral("QRLblTitulo1")), QStringList{QStringLiteral("Desconto: 10,00%")});
    EXPECT_TRUE(v->textosDe(QStringLiteral("QreQtd")).isEmpty());

    // A launch number with no entry in the period: the empty report is previewed, no message.
    t.CkbCompra->setChecked(false);
    t.CkbCompraClick();
    t.EdtLancamento->setText(QStringLiteral("C9"));
    // Earlier messages are dropped so that the final check sees only what this preview raises.
    mensagens().limpa();
    // This preview goes through the button itself, so the connection from the click to the handler
    // is exercised as well. Supplier and period are still those set for the first preview.
    const auto vazio = zv::teste::previa([&] { t.BitBtn1->click(); }, QStringLiteral("entrada_sintetica_vazia.png"));
    ASSERT_TRUE(vazio);
    EXPECT_TRUE(vazio->textosDe(QStringLiteral("QRExpr2")).isEmpty()); // no line
    EXPECT_EQ(vazio->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral("Fornecedor: FORNECEDOR A")});
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// Every total of the synthetic goods-entry report is the sum of the figures its lines print, on
// both engines, with three quantity decimals: three products each received for 0,125 (0,13 a
// line: 0,39, where the values sum to 0,375) in quantities of 1,125, 2,250 and 0,500 (3,875).
TEST_F(Sintetico, EntradaSinteticaTotaisSaoASomaDasLinhas)
{
    // The number of quantity decimals belongs to the shared login state, so it is saved here and
    // restored once the preview has been taken.
    const int casasAntes = EstadoLogin().CasasQtd;
    EstadoLogin().CasasQtd = 3;
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlCompra = 0.125"));
    // Each product gets one item worth 0.5 × 0.25 = 0.125; the items priced 0 raise only the
    // quantity, as in 0.5 + 0.625 = 1.125 for product 1. These fractions are exact in binary, so
    // the half cent is a true half when it is rounded.
    const struct {
        const char* numero;
        int produto;
        double qtd, unitario;
    } itens[] = {{"C1", 1, 0.5, 0.25}, {"C2", 1, 0.625, 0}, {"C3", 3, 0.5, 0.25}, {"C4", 3, 1.75, 0}, {"C5", 4, 0.5, 0.25}};
    for (const auto& i : itens) {
        // The helper recebe fixes the price at 5,00, so launch and item are inserted here with
        // each entry's own price.
        lancamento(QString::fromLatin1(i.numero), 100, QStringLiteral("C"), QDate(2024, 3, 10), {});
        insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(i.numero)}, {QStringLiteral("cdPessoa"), 100},
                                           {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdProduto"), i.produto},
                                           {QStringLiteral("nrQtd"), i.qtd}, {QStringLiteral("vlUnitario"), i.unitario},
                                           {QStringLiteral("vlUnitario_Desc"), i.unitario}});
    }
    TFrmEntradaSintetico t;
    t.DtInicial->setDate(QDate(2024, 3, 1));
    t.dtFinal->setDate(QDate(2024, 3, 31));
    t.ckbUltimaCompra->setChecked(true);
    const auto m = zv::teste::previa([&] { t.BitBtn1Click(); }, QString());
    // The restore comes before the assertion because a failed ASSERT leaves the test at once and
    // would carry three decimals into later tests.
    EstadoLogin().CasasQtd = casasAntes;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QreQtd")), (QStringList{QStringLiteral("1,125"), QStringLiteral("2,250"), QStringLiteral("0,500")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr2")), QStringList(3, QStringLiteral("0,13")));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr8")), QStringList(3, QStringLiteral("0,13")));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("3,875")});
    // Three lines of 0,13 add up to 0,39, while rounding the raw sum 0.375 would print 0,38.
    // QRExpr10 follows the same rule for the last-purchase column.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr3")), QStringList{QStringLiteral("0,39")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr10")), QStringList{QStringLiteral("0,39")});
    // Joining the list into one string makes a failure show every problem found on the pages, not
    // just their number.
    EXPECT_EQ(zv::rel::problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
    // The statement answers each product's value at the cent on both engines.
    const auto r = linhas(zv::recebimento::consultaSinteticoEntradas(t.filtro()).abre());
    // The size is asserted first because the loop below would pass without checking anything on an
    // empty result.
    ASSERT_EQ(r.size(), 3);
    for (const auto& linha : r)
        EXPECT_DOUBLE_EQ(num(linha, "Compra"), 0.13);
}

// With two quantity decimals configured, received quantities of 1,125 and 2,25 print as they are
// and their total is the sum of the printed lines, 3,375 (not "3,38").
TEST_F(Sintetico, EntradaSinteticaTotalDasQuantidadesComoAsLinhas)
{
    const int antes = EstadoLogin().CasasQtd;
    EstadoLogin().CasasQtd = 2;
    recebe("C1", 1, 1.125);
    recebe("C2", 3, 2.25);
    TFrmEntradaSintetico t;
    const auto m = previaDoFornecedorA(t, QStringLiteral("entrada_sintetica_casas.png"));
    // Restored before the assertion, which may end the test early.
    EstadoLogin().CasasQtd = antes;
    ASSERT_TRUE(m);
    // The configured two decimals do not cut the third: 1,125 keeps its digits and 2,25 gains no
    // zero. The total is therefore 3,375, which a reader can add up from the lines.
    EXPECT_EQ(m->textosDe(QStringLiteral("QreQtd")), (QStringList{QStringLiteral("1,125"), QStringLiteral("2,25")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("3,375")});
}

// The longest values of a line (a 20-character reference and shelf, a 6-letter unit) print whole
// beside a product's NCM, with the reference and shelf or with the NCM and the PIS and COFINS
// codes in their place, every optional column shown.
TEST_F(Sintetico, ValoresMaisLongosImpressosInteiros)
{
    TRelSaiSint rel;
    rel.QRMdRel.defineDados(zv::rel::Dados(
        {QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("Quantidade"), QStringLiteral("Valor"),
         QStringLiteral("Compra"), QStringLiteral("vlComp"), QStringLiteral("nrSaidas"), QStringLiteral("dsReferencia"),
         QStringLiteral("dsMercosul"), QStringLiteral("dsPrateleira"), QStringLiteral("dsPis_CST"), QStringLiteral("dsCofins_CST"),
         QStringLiteral("dsUnidade"), QStringLiteral("NrIpi"), QStringLiteral("nrCustoAquisicao"), QStringLiteral("nrqtdreal")},
        {{1, QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB. 01"), 12345678.375, 1234567890.12, 1234567890.12, 1234567.89,
          99999, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("22011000"), QStringLiteral("PRATELEIRA 12 BLOC B"), QStringLiteral("49"),
          QStringLiteral("49"), QStringLiteral("PACOTE"), 99.99, 1234567.89, 12345678.375}}));
    // The optional columns are switched on together so that each one competes for width on the
    // same line.
    for (auto* e : {rel.QREVlMedio, rel.QRLblVl_Medio, rel.QrM_Mensal, rel.QRLabel12, rel.QRLabel1, rel.QrExpr11})
        e->visivel = true;
    TipoMovRelatorio = QStringLiteral("1");
    // With equal dates the turnover divides by 0.03, so 12345678.375 becomes about 411 million, a
    // far wider text than a full month would give.
    rel.opcoesSaida = {true, true, QDate(2024, 3, 1), QDate(2024, 3, 1)};
    QStringList cortados;
    // The two column sets share the same space on the line, so each gets its own pass with its own
    // headings. The pages are built again in each pass because visibility and headings have
    // changed.
    for (const bool pis : {false, true}) {
        rel.QRLblReferencia->texto = pis ? QStringLiteral("NCM") : QStringLiteral("Referência");
        rel.QRLPrateleira->texto = pis ? QStringLiteral("Cst Pis/Cofins") : QStringLiteral("Prateleira");
        for (auto* e : {rel.QRExpNCM, rel.QRExpcstPis, rel.QRExpCofins})
            e->visivel = pis;
        rel.QRExpReferencia->visivel = rel.QrExpPrateleira->visivel = !pis;
        for (const zv::rel::Corte& c : zv::rel::textosCortados(*rel.QRMdRel.monta()))
            cortados << c.descricao();
    }
    TipoMovRelatorio.clear();
    // The cut texts of both passes are compared as one string, so a failure names each text that
    // did not fit.
    EXPECT_EQ(cortados.join(QLatin1Char('\n')).toStdString(), "");
}
