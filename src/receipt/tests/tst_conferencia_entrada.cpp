// The prints of a saved goods receipt: the conference report with its footer and due dates, the
// before/after prices, the customer's return receipt, and the item change file.
#include "EntradaTelaTeste.h"
#include "NomeadosTeste.h"
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "frame/shell/RegistroTelas.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/impressao/DadosImpressao.h"
#include "receipt/impressao/ImpressaoEntrada.h"
#include "receipt/impressao/RelEntradaAntesDepois.h"
#include "receipt/impressao/RelEntradaConferencia.h"
#include "receipt/pedidos/cdConsultaPedido.h"
#include "receipt/xml/AlteracaoNotaXML.h"
#include "platform/report/Verificacao.h"
#include "sales/relatorios/RelPedido.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

using namespace zv::recebimento;

// DescontoRodape takes the screen's own texts. With emValor the discount is an amount and is
// turned into a share of the products: 5,00 of 200,00 is 5 / 200 × 100 = 2,50. Without it the
// figure is already a percentage and passes through, an empty text becoming 0,00. The last case
// shows that the thousands dot is read as a separator: 1.000,00 of 4.000,00 is 25,00.
TEST(RodapeConferencia, DescontoSempreEmPercentualETipoDeFrete)
{
    const struct {
        const char* desconto;
        const char* produtos;
        bool emValor;
        const char* esperado;
    } casos[] = {
        {"5,00", "200,00", true, "2,50"},
        {"5,00", "0,00", true, "0,00"}, // no products: no division by zero
        {"2,50", "200,00", false, "2,50"},
        {"", "200,00", false, "0,00"},
        {"1.000,00", "4.000,00", true, "25,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DescontoRodape(QString::fromLatin1(c.desconto), QString::fromLatin1(c.produtos), c.emValor), QString::fromLatin1(c.esperado))
            << c.desconto << " " << c.produtos;
    // The position in this list is the code passed to TipoFreteRodape, so the order is part of the
    // check: 0 is CIF and 3 is SEM FRETE.
    const QStringList tipos{QStringLiteral("CIF"), QStringLiteral("FOB"), QStringLiteral("TERCEIROS"), QStringLiteral("SEM FRETE")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TipoFreteRodape(i), tipos[i]);
}

// Fixture for the printed outputs. Some tests store rows directly and print them, so that only the
// report is under test; others fill in the entry screen and confirm, catching what the save sends
// to the print hooks.
class ConferenciaEntrada : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the next call already uses db().
        EntradaTelaTeste::SetUp();
        zv::teste::poeCentrosDaLoja(db());
    }
    // A stored receipt of one item without the screen.
    void lancamento(const QString& numero, const QString& status, int produto, double qtd)
    {
        // Number, person and status letter together identify a receipt, so calls that differ only
        // in the letter store separate ones. The supplier is fixed at 10 and the header total at
        // 100 whatever the item is worth, so a test should not compare item totals with the
        // header.
        zv::teste::insere(db(), QStringLiteral("Lancto"),
                          {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), 10}, {QStringLiteral("dsStatus"), status},
                           {QStringLiteral("cdTipo"), status == QLatin1String("C") ? 4 : 16}, {QStringLiteral("dtEmissao"), QDate(2026, 3, 10)},
                           {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 16)}, {QStringLiteral("vlValor"), QStringLiteral("100")}});
        // The item repeats the header's three key values, which tie it to its receipt. Its own
        // number is fixed at 1: a test that needs a second item inserts it itself with another
        // cdIteLcto.
        zv::teste::insere(db(), QStringLiteral("IteLcto"),
                          {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), 10}, {QStringLiteral("dsStatus"), status},
                           {QStringLiteral("cdIteLcto"), QStringLiteral("1")}, {QStringLiteral("cdProduto"), produto},
                           {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("vlUnitario"), 5.0}, {QStringLiteral("vlUnitario_Bruto"), 5.0}});
    }
    // Gives the first text printed under a control's name, or an empty string if the control
    // printed nothing. A control that repeats on each item line therefore shows only its first
    // line here; use textosDe to check them all.
    static QString texto(const zv::rel::ModeloPaginas& m, const char* nome)
    {
        const QStringList t = m.textosDe(QString::fromLatin1(nome));
        return t.isEmpty() ? QString() : t.first();
    }
};

// Two kinds of receipt with one number and supplier never print as one: the status letter selects.
TEST_F(ConferenciaEntrada, SelecionaPeloNumeroFornecedorELetraDoRecebimento)
{
    // Both receipts have number 500 and supplier 10. Different products make it visible in the
    // print which of them was selected.
    lancamento(QStringLiteral("500"), QStringLiteral("C"), 1, 12);
    lancamento(QStringLiteral("500"), QStringLiteral("P"), 2, 3);
    for (const auto& [letra, produto] : {std::pair{"C", "ARROZ"}, std::pair{"P", "FEIJAO"}}) {
        ReciboImpresso r{QStringLiteral("500"), 10, QString::fromLatin1(letra)};
        auto rel = PreparaConferencia(nullptr, r);
        const auto m = rel->QRMdRel.monta();
        const QStringList textos = m->textos();
        EXPECT_TRUE(textos.contains(QString::fromLatin1(produto))) << letra;
        // The absence check is the one that matters: a selection by number and supplier alone
        // would print both products and still pass the check above. The comparison is on the first
        // character because letra is a plain char pointer.
        EXPECT_FALSE(textos.contains(QString::fromLatin1(letra[0] == 'C' ? "FEIJAO" : "ARROZ"))) << letra;
        EXPECT_EQ(texto(*m, "QRLabel2"), QStringLiteral("Fornecedor"));
        // No installments are stored yet and comFinanceiro has not been set, so the label stands
        // alone.
        EXPECT_EQ(texto(*m, "QRLblVencimentos"), QStringLiteral("Vencimentos:"));
    }
    // With a payment part the installments follow "Vencimentos:", each closed by " - ".
    for (const auto& [doc, valor, vence] : {std::tuple{"500-1", "100", QDate(2026, 4, 15)}, std::tuple{"500-2", "50", QDate(2026, 5, 15)}})
        zv::teste::insere(db(), QStringLiteral("Parcela"),
                          {{QStringLiteral("dsLancamento"), QStringLiteral("500")}, {QStringLiteral("cdPessoa"), 10},
                           {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("dsDocumento"), QString::fromLatin1(doc)},
                           {QStringLiteral("vlValor"), QString::fromLatin1(valor)}, {QStringLiteral("dtVencimento"), vence}});
    ReciboImpresso r{QStringLiteral("500"), 10, QStringLiteral("C")};
    // Must be set before PreparaConferencia, which already writes the due dates into the label;
    // the check below reads that label without building any page.
    r.comFinanceiro = true;
    auto rel = PreparaConferencia(nullptr, r);
    // Each installment begins with a space and ends with " - ", hence the two spaces between the
    // first and the second and the dash left at the end. The stored 100 prints as 100,00.
    EXPECT_EQ(rel->QRLblVencimentos->texto, QStringLiteral("Vencimentos: 500-1 100,00 15/04/2026 -  500-2 50,00 15/05/2026 - "));
}

// A note of 12.345.678,99 prints every figure whole: the gross and net amounts and their totals,
// the purchase price and the package price, however narrow their columns.
TEST_F(ConferenciaEntrada, NotaDeMilhoesImprimeTodosOsDigitos)
{
    zv::teste::insere(db(), QStringLiteral("Lancto"),
                      {{QStringLiteral("dsLancamento"), QStringLiteral("501")}, {QStringLiteral("cdPessoa"), 10},
                       {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdTipo"), 4},
                       {QStringLiteral("dtEmissao"), QDate(2026, 3, 10)}, {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 16)},
                       {QStringLiteral("vlValor"), QStringLiteral("12345678.99")}});
    // Quantity and both conversion factors are 1, so no multiplication changes the figure: the
    // line values, the one-line totals and the package price must all show the same digits.
    zv::teste::insere(db(), QStringLiteral("IteLcto"),
                      {{QStringLiteral("dsLancamento"), QStringLiteral("501")}, {QStringLiteral("cdPessoa"), 10},
                       {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                       {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 1.0}, {QStringLiteral("vlUnitario"), 12345678.99},
                       {QStringLiteral("vlUnitario_Bruto"), 12345678.99}, {QStringLiteral("CONV_QTD"), 1.0},
                       {QStringLiteral("CONV_CADA_EMBALAGEM"), 1.0}, {QStringLiteral("CONV_PRECO_EMB"), 12345678.99},
                       {QStringLiteral("nrValorIPI"), 12345678.99}});
    // This price belongs to the product and not to the receipt's item, so the inserts above cannot
    // set it.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 12345678.99 WHERE cdProduto = 1"));
    auto rel = PreparaConferencia(nullptr, ReciboImpresso{QStringLiteral("501"), 10, QStringLiteral("C")});
    const auto m = rel->QRMdRel.monta();
    zv::teste::fotoPagina(*m, 0, QStringLiteral("conferencia_milhoes.png"));
    // Amounts print with thousands dots, while the prices checked below print without them. The
    // two spellings differ, so a price can never be counted as an amount or the other way round.
    for (const char* nome : {"QRExprBruto", "QRExprLiquido", "QRExprTotBruto", "QRExprTotLiquido", "QRExprTotIPI"})
        EXPECT_EQ(texto(*m, nome), QStringLiteral("12.345.678,99")) << nome;
    const QStringList textos = m->textos();
    EXPECT_GE(textos.count(QStringLiteral("12345678,99")), 3) << textos.join(QLatin1Char('|')).toStdString(); // prices
    // Drawn whole: no figure cut by its column, every total the sum of its lines.
    EXPECT_EQ(zv::rel::problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
}

// Each line's gross and net value prints to the cent and the totals add what the lines print: two
// items of 1 × 1,006 print 1,01 each and 2,02 in total (the unrounded sum, 2,012, printed 2,01).
TEST_F(ConferenciaEntrada, TotaisSomamAsLinhasImpressas)
{
    lancamento(QStringLiteral("502"), QStringLiteral("C"), 1, 1);
    // Inserted without prices: the update below gives both items theirs. The number 2 keeps it
    // apart from the item 1 that lancamento stored.
    zv::teste::insere(db(), QStringLiteral("IteLcto"),
                      {{QStringLiteral("dsLancamento"), QStringLiteral("502")}, {QStringLiteral("cdPessoa"), 10},
                       {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdIteLcto"), QStringLiteral("2")},
                       {QStringLiteral("cdProduto"), 2}, {QStringLiteral("nrQtd"), 1.0}});
    // Has to follow both inserts, or the second item would be left without a price. It replaces
    // the 5.0 that lancamento gave the first one.
    sql(QStringLiteral("UPDATE IteLcto SET vlUnitario = 1.006, vlUnitario_Bruto = 1.006 WHERE dsLancamento = '502'"));
    auto rel = PreparaConferencia(nullptr, ReciboImpresso{QStringLiteral("502"), 10, QStringLiteral("C")});
    const auto m = rel->QRMdRel.monta();
    // Compares the whole list of printed texts, so both lines are checked and a missing or extra
    // line fails too.
    for (const char* nome : {"QRExprBruto", "QRExprLiquido"})
        EXPECT_EQ(m->textosDe(QString::fromLatin1(nome)), (QStringList{QStringLiteral("1,01"), QStringLiteral("1,01")})) << nome;
    for (const char* nome : {"QRExprTotBruto", "QRExprTotLiquido"})
        EXPECT_EQ(texto(*m, nome), QStringLiteral("2,02")) << nome;
    EXPECT_EQ(zv::rel::problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
}

// The product data is built in memory and handed over inside the receipt, so this checks the
// layout alone: which columns appear with and without the payment part.
TEST_F(ConferenciaEntrada, AntesEDepoisComESemFinanceiro)
{
    ProdutoAntesDepois p;
    p.cdProduto = 1;
    p.nmProduto = QStringLiteral("ARROZ");
    // The two members of each pair differ (5 and 6, 100 and 66.67), so the 6,00 and 66,67 expected
    // below show that the members without the underscore reached the page.
    p._vlCompra = 5;
    p.vlCompra = 6;
    p._MarkupV = 100;
    p.MarkupV = 66.67;
    ReciboImpresso r{QStringLiteral("500"), 10, QStringLiteral("C"), true, {p}};
    const auto semFinanceiro = PreparaAntesDepois(r)->QRMdRel.monta();
    EXPECT_TRUE(semFinanceiro->textos().contains(QStringLiteral("Margem Real")));
    // A column left out of the layout gives an empty list here, not a blank text.
    EXPECT_TRUE(semFinanceiro->textosDe(QStringLiteral("QRDBText6")).isEmpty());
    EXPECT_TRUE(semFinanceiro->textos().contains(QStringLiteral("6,00")));
    // Only this flag changes between the two prints, so every difference between the pages comes
    // from it.
    r.comFinanceiro = true;
    const auto comFinanceiro = PreparaAntesDepois(r)->QRMdRel.monta();
    EXPECT_TRUE(comFinanceiro->textos().contains(QStringLiteral("Markup Varejo")));
    EXPECT_EQ(comFinanceiro->textosDe(QStringLiteral("QRDBText7")), QStringList{QStringLiteral("66,67")});
    EXPECT_TRUE(comFinanceiro->textos().contains(QStringLiteral("Conferência de Lançamento de  Entrada - Antes e Depois")));
}

// The before/after page of a saved receipt prints what the registry holds afterwards: with "Não
// alterar cadastro" the product keeps its prices, and so does the page's "Depois"; otherwise the
// item's new prices.
TEST_F(ConferenciaEntrada, AntesEDepoisImprimeOQueOCadastroGuardou)
{
    EstadoLogin().habilitaLoteValidade = false;
    std::shared_ptr<zv::rel::ModeloPaginas> pagina;
    // Replaces the real printing, so no preview opens during the save. The hook is also called for
    // the conference report; only the call flagged anteseDepois is kept. It writes to a local
    // variable and must not be called once the test has ended.
    GanchosEntrada::defineImprimeConferencia([&](QWidget*, const ReciboImpresso& r) {
        if (r.anteseDepois)
            pagina = PreparaAntesDepois(r)->QRMdRel.monta();
    });
    struct Caso {
        const char* numero;
        bool naoAlterarCadastro;
        QStringList linha; // purchase, retail and wholesale price, each before and after
    };
    // The item is typed at 5,50 in both cases. With the box ticked each price repeats itself;
    // without it the purchase price goes from 38,00 to 5,50, the retail price from 40,00 to 10,00
    // and the wholesale price from 39,00 to 9,00.
    const Caso casos[] = {
        {"101", true, {"38,00", "38,00", "40,00", "40,00", "39,00", "39,00"}},
        {"102", false, {"38,00", "5,50", "40,00", "10,00", "39,00", "9,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Puts the starting prices back for each case, so the "before" figures do not depend on
        // what an earlier case saved.
        sql(QStringLiteral("UPDATE Produto SET vlCompra = 38, vlPreco = 40, vlAtacado = 39 WHERE cdProduto = 1"));
        // Forgets the page of the previous case; otherwise a save that printed nothing would be
        // judged by the old page.
        pagina.reset();
        abre();
        // The header total must match the item added below: 12 × 5,50 = 66,00.
        cabecalho(QString::fromLatin1(c.numero), QStringLiteral("66,00"));
        tela->CheckBox1->setChecked(c.naoAlterarCadastro);
        item(1, QStringLiteral("12,000"), QStringLiteral("5,50"));
        // Clears old messages, so the success message looked for after the save can only come from
        // this one.
        mensagens().limpa();
        // The answers are used in the order in which the questions come up, so they have to be
        // queued before the confirmation starts.
        mensagens().responde({true, true}); // confirm; print the conference
        tela->BtnConfirmarClick();
        ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
            << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        ASSERT_NE(pagina, nullptr);
        ASSERT_EQ(pagina->quantidadePaginas(), 1);
        QStringList linha;
        // Goes through the page by printed line and finds the one holding the product name; the
        // texts to its right are the six prices in column order. If no line has the name, linha
        // stays empty and the comparison fails.
        for (const auto& l : zv::rel::linhasDeTexto(pagina->paginas[0])) {
            QStringList textos;
            for (const zv::rel::ItemPagina* it : l)
                textos << it->texto;
            if (const qsizetype i = textos.indexOf(QStringLiteral("ARROZ")); i >= 0)
                linha = textos.mid(i + 1);
        }
        EXPECT_EQ(linha, c.linha);
        // Checks the stored price as well as the paper: 40 when the registry was to be left alone,
        // 10 when the item's price was to be taken over.
        EXPECT_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 1")).toDouble(), c.naoAlterarCadastro ? 40 : 10);
    }
}

// A customer return prints its receipt on the order report, with the salesperson and the credit.
TEST_F(ConferenciaEntrada, DevolucaoComCreditoNoRelatorioDoPedido)
{
    EstadoLogin().habilitaLoteValidade = false;
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'CLIENTE VAREJO', 'C', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf, nmLogradouro, dsBairro, dsCidade, dsCep) VALUES "
                       "(20, 'SP', 'RUA DAS FLORES 10', 'CENTRO', 'CAMPINAS', '13000000')"));
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (1, 20, '1932320000')"));
    // The fixture may already hold this code, so a duplicate is ignored rather than failing the
    // test.
    sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP) VALUES ('1202', '', 'DEVOLUCAO') ON CONFLICT DO NOTHING"));
    // Stands in for the commission dialog and answers at once: give the credit, and reverse the
    // commission of salesperson 5. Both answers must show up on the receipt.
    GanchosEntrada::defineDialogoCredito([](QWidget*) { return CreditoDevolucao{true, 5}; });
    std::shared_ptr<zv::rel::ModeloPaginas> pagina;
    // This print needs the entry screen as well as the receipt, so the owner handed to the hook
    // has to be a TFrmEntradas. The page is built inside the hook, while the screen is still there
    // to be read.
    GanchosEntrada::defineImprimeDevolucao([&](QWidget* dono, const ReciboImpresso& r) {
        auto rel = PreparaDevolucao(*qobject_cast<TFrmEntradas*>(dono), r);
        pagina = rel->QRMdRel.monta();
        zv::teste::fotoPagina(*pagina, 0, QStringLiteral("devolucao_entrada.png"));
    });
    abre();
    // Index 2 is the customer return. The change handler is then called directly, so the screen is
    // in that mode before the customer and the items are entered.
    tela->CbxTipo->setCurrentIndex(2);
    tela->cabecalhoEntrada->CbxTipoChange();
    escolhePessoa(20);
    cabecalho(QStringLiteral("300"), QStringLiteral("60,00"));
    tela->EdtCfop->setText(QStringLiteral("1202"));
    item(1, QStringLiteral("12,000"), QStringLiteral("5,00"), QStringLiteral("1202"));
    tela->BtnConfirmarClick();
    // When nothing was printed, the messages shown by the screen usually tell why the save was
    // refused, so they are added to the failure.
    ASSERT_NE(pagina, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(texto(*pagina, "QRLblTitulo"), QStringLiteral("**Devolução**"));
    // The 5 comes from the dialog hook above and the name from the person's record.
    EXPECT_EQ(texto(*pagina, "QrlVendedor"), QStringLiteral("Vendedor: 5-ANA"));
    EXPECT_EQ(texto(*pagina, "QrlCliente"), QStringLiteral("CLIENTE VAREJO"));
    EXPECT_EQ(texto(*pagina, "QrlCidade"), QStringLiteral("Cidade..: CAMPINAS"));
    EXPECT_EQ(texto(*pagina, "QrlTelefone"), QStringLiteral("Telefone: 1932320000"));
    EXPECT_EQ(texto(*pagina, "QrlTotalG"), QStringLiteral("60,00"));
    EXPECT_EQ(texto(*pagina, "QrlnrOrcamento"), QStringLiteral("300"));
    // Only the end of the note is compared, so whatever text stands before the CFOP does not
    // matter to this test.
    EXPECT_TRUE(texto(*pagina, "QrlObservacao").endsWith(QStringLiteral("  CFOP: 1202  Gerou crédito para o cliente")))
        << texto(*pagina, "QrlObservacao").toStdString();
    EXPECT_TRUE(pagina->textosDe(QStringLiteral("QrlDinheiro")).isEmpty());
    EXPECT_TRUE(pagina->textos().contains(QStringLiteral("ARROZ")));
    // No salesperson (0) and a code that belongs to nobody (999) both print the same wording
    // instead of an empty name.
    EXPECT_EQ(VendedorDevolucao(0), QStringLiteral("Vendedor: não Informado"));
    EXPECT_EQ(VendedorDevolucao(999), QStringLiteral("Vendedor: não Informado"));
}

TEST_F(ConferenciaEntrada, ArquivoDeAlteracoesUmaLinhaPorItem)
{
    const QString arquivo = arquivoAlteracaoNota();
    // An empty list still leaves a file behind, and an empty one, so a reader never finds it
    // missing.
    GravaAlteracaoNotaEntrada(nullptr, {});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().isEmpty());
    // Closed before the next write, so that the file can be written again and the second open
    // reads it from the start.
    f.close();
    TItensEntrada a, b;
    a.setproduto(TDOMProduto(1, QStringLiteral("ARROZ")));
    a.setcfop(QStringLiteral("1102"));
    a.setvlVarejo(zv::Currency::deTexto(QStringLiteral("10,50")));
    b.setproduto(TDOMProduto(2, QStringLiteral("FEIJAO")));
    GravaAlteracaoNotaEntrada(nullptr, {a, b});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Not an exact count, because a line break after the last item makes split return one more,
    // empty, element.
    ASSERT_GE(linhas.size(), 2);
    // The order of the keys is fixed, with mvast first. A QJsonObject sorts its keys and would put
    // cdProduto ahead of it, so the lines cannot simply be written from one.
    EXPECT_TRUE(linhas[0].startsWith("{\"mvast\"")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains("\"cdProduto\":1")) << linhas[0].toStdString();
    // The amount is a JSON number with a decimal point, although it was read from the text 10,50.
    EXPECT_TRUE(linhas[0].contains("\"precoVarejo\":10.5")) << linhas[0].toStdString();
    // The second item has neither CFOP nor price and still gets its own line.
    EXPECT_TRUE(linhas[1].contains("\"cdProduto\":2"));
}

// A purchase invoice takes the outstanding item of an open order through F7 and is saved: the
// order is arrived in full and closed, the conference previews with the discount as a percentage,
// then the before/after prices.
TEST_F(ConferenciaEntrada, PedidoPeloF7SalvoComConferenciaEAntesDepois)
{
    EstadoLogin().habilitaLoteValidade = false;
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag) VALUES (700, 10, 'N')"));
    // Ten ordered and four already arrived leave six outstanding, the quantity the look-up must
    // bring to the item panel.
    zv::teste::insere(db(), QStringLiteral("ItePedComp"),
                      {{QStringLiteral("nrLancto"), 700}, {QStringLiteral("cdIteLcto"), 1}, {QStringLiteral("cdProduto"), 2},
                       {QStringLiteral("nrQtd"), 10.0}, {QStringLiteral("nrQtdChegada"), 4.0}, {QStringLiteral("vlUnitario"), 20.0},
                       {QStringLiteral("nrIpi"), 0.0}, {QStringLiteral("nrIcms"), 0.0}, {QStringLiteral("nrFrete"), 0.0}});
    // The look-up screen is created by its registered name, so it has to be registered before the
    // action is triggered.
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    // The real print function is used here, so the previews open as modal windows and have to be
    // closed by the timer further down.
    GanchosEntrada::defineImprimeConferencia(&ImprimeConferencia);
    abre();
    tela->show();
    // The receipt's total is the products less the discount: 200,00 − 5,00 = 195,00.
    cabecalho(QStringLiteral("900"), QStringLiteral("195,00"));
    tela->EdtTotalProdutos->setText(QStringLiteral("200,00"));
    // With this label the 5,00 is an amount and not a percentage, which is why the footer is
    // expected to show 2,50.
    tela->StaticText7->setText(QStringLiteral("Desconto R$"));
    tela->EdtDesconto->setText(QStringLiteral("5,00"));
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"))->trigger();
    TFrmCdConsultaPedido* c = nullptr;
    // The action does not hand back the window it opens, so it is looked for among the top-level
    // ones. Hidden windows of the same type are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
            c = achada;
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->ADOQryConsulta->rowCount(), 1);
    // The row has to be current before Return is sent, since Return takes the selected order item.
    c->DBGrid1->setCurrentIndex(c->ADOQryConsulta->index(0, 0));
    c->EdtConsultaKeyDown(Qt::Key_Return);
    // Lets pending events run before the entry screen's fields are read.
    zv::teste::processa();
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("6,00")); // the configured two quantity decimals
    EXPECT_EQ(tela->vNrPedidoCompra, QStringLiteral("700"));
    // The panel confirms the order's item: 6 × 20,00; a typed item completes the 200,00.
    tela->EdtPVenda->setText(QStringLiteral("30,00"));
    tela->EdtPVenda_A->setText(QStringLiteral("28,00"));
    tela->EdtMargem->setText(QStringLiteral("50,00"));
    tela->EdtCFOProduto->setText(QStringLiteral("1102"));
    // Adds the unit only if the list lacks it, so the search below cannot return -1 and leave the
    // box without a selection.
    if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
        tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
    tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
    // The result is empty when the panel refuses the item; the messages then give the reason. The
    // item only joins the receipt with the AcrescentaItemEntrada call that follows.
    const auto pedido = tela->pgItem->criarItemEntrada(0);
    ASSERT_TRUE(pedido.has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    tela->AcrescentaItemEntrada(*pedido);
    // 8 × 10,00 = 80,00, which with the order's 120,00 makes the 200,00 of products in the header.
    ASSERT_GE(item(1, QStringLiteral("8,000"), QStringLiteral("10,00")), 0);

    std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> previas;
    QTimer espera;
    espera.setInterval(10);
    // BtnConfirmarClick does not return while a preview is open, but the preview's own event loop
    // keeps timers running. Each tick that finds a preview copies its pages, as the window is
    // about to go, and accepts it so that the save can carry on to the next. Ticks without a
    // preview do nothing.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            previas.push_back(std::make_shared<zv::rel::ModeloPaginas>(v->modelo()));
            zv::teste::fotoPagina(v->modelo(), 0, QStringLiteral("conferencia_entrada_%1.png").arg(previas.size()));
            v->accept();
        }
    });
    // Must be running before the confirmation, or the first preview would wait for a user and the
    // test would hang.
    espera.start();
    tela->BtnConfirmarClick();
    espera.stop();
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    // The 4 that had arrived plus the 6 received now complete the 10 ordered, and with that the
    // order's flag goes from N to S.
    EXPECT_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 700")).toDouble(), 10.0);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 700")).toString(), QStringLiteral("S"));
    // The order of the two matters: the conference comes first and the before/after prices second.
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_EQ(texto(*previas[0], "QRLblDesconto"), QStringLiteral("2,50"));
    EXPECT_EQ(texto(*previas[0], "QRLabel19"), QStringLiteral("200,00"));
    EXPECT_EQ(texto(*previas[0], "QRLabel25"), QStringLiteral("SEM FRETE")); // the screen's default mode
    EXPECT_TRUE(previas[0]->textos().contains(QStringLiteral("FEIJAO")));
    EXPECT_TRUE(previas[0]->textos().contains(QStringLiteral("ARROZ")));
    EXPECT_TRUE(previas[1]->textos().contains(QStringLiteral("Conferência de Lançamento de  Entrada - Antes e Depois")));
}

// The order taken by F7 is deleted, or closed by another station's receipt, between the look-up and
// "Confirmar": the receipt is refused naming the order, nothing stored and no arrival counted.
TEST_F(ConferenciaEntrada, PedidoExcluidoOuEncerradoAntesDeConfirmar)
{
    EstadoLogin().habilitaLoteValidade = false;
    // Each case gives the commands the other station runs, the refusal expected and the arrived
    // quantity afterwards. The -1 means that the order's line no longer exists; the 10 is what the
    // other station stored, with this receipt's 6 not added to it.
    const struct {
        const char* caso;
        QStringList comandos;
        const char* recusa;
        double chegada; // what the order's line holds afterwards
    } casos[] = {
        {"excluído",
         {QStringLiteral("DELETE FROM ItePedComp WHERE nrLancto = 700"), QStringLiteral("DELETE FROM PedidoCompra WHERE nrLancto = 700")},
         "O pedido de compra 700 foi excluído por outra estação. Nada foi gravado.", -1},
        {"encerrado por outra entrada",
         {QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = 10 WHERE nrLancto = 700"),
          QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'S' WHERE nrLancto = 700")},
         "O pedido de compra 700 foi encerrado por outra estação. Nada foi gravado.", 10},
    };
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts again from the same open order with 4 of 10 arrived, since the one
        // before has deleted or closed it.
        sql(QStringLiteral("DELETE FROM ItePedComp"));
        sql(QStringLiteral("DELETE FROM PedidoCompra"));
        sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag) VALUES (700, 10, 'N')"));
        zv::teste::insere(db(), QStringLiteral("ItePedComp"),
                          {{QStringLiteral("nrLancto"), 700}, {QStringLiteral("cdIteLcto"), 1}, {QStringLiteral("cdProduto"), 2},
                           {QStringLiteral("nrQtd"), 10.0}, {QStringLiteral("nrQtdChegada"), 4.0}, {QStringLiteral("vlUnitario"), 20.0},
                           {QStringLiteral("nrIpi"), 0.0}, {QStringLiteral("nrIcms"), 0.0}, {QStringLiteral("nrFrete"), 0.0}});
        mensagens().limpa();
        abre();
        tela->show();
        // The whole receipt is the order's outstanding item: 6 × 20,00 = 120,00.
        cabecalho(QStringLiteral("900"), QStringLiteral("120,00"));
        zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"))->trigger();
        TFrmCdConsultaPedido* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
                d = achada;
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->ADOQryConsulta->rowCount(), 1);
        d->DBGrid1->setCurrentIndex(d->ADOQryConsulta->index(0, 0));
        d->EdtConsultaKeyDown(Qt::Key_Return);
        zv::teste::processa();
        // The screen must already hold the order number at this point; otherwise the receipt would
        // not depend on the order and nothing would be refused.
        ASSERT_EQ(tela->vNrPedidoCompra, QStringLiteral("700"));
        tela->EdtPVenda->setText(QStringLiteral("30,00"));
        tela->EdtPVenda_A->setText(QStringLiteral("28,00"));
        tela->EdtMargem->setText(QStringLiteral("50,00"));
        tela->EdtCFOProduto->setText(QStringLiteral("1102"));
        if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        const auto pedido = tela->pgItem->criarItemEntrada(0);
        ASSERT_TRUE(pedido.has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        tela->AcrescentaItemEntrada(*pedido);

        // Runs through a second connection, after the item has joined the receipt and before the
        // confirmation. The screen gets no notice of it, so the save itself has to look at the
        // order again.
        for (const QString& comando : c.comandos)
            zv::db::executa(outraEstacao(), comando);
        tela->BtnConfirmarClick();
        zv::teste::processa();
        // The expected texts contain accented letters, so they are read as UTF-8 and not as
        // Latin-1 like the plain ones elsewhere.
        EXPECT_TRUE(mensagens().contem(QString::fromUtf8(c.recusa))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")));
        // Header and items are counted separately, so a save that stopped halfway would show up as
        // well.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '900'")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '900'")).toInt(), 0);
        // A deleted line gives an invalid value, which is mapped to -1 to keep it apart from a
        // stored quantity of zero.
        const QVariant chegou = um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 700"));
        EXPECT_EQ(chegou.isValid() ? chegou.toDouble() : -1.0, c.chegada);
        // Drops this case's screen and lets pending events finish before the next case opens
        // another one and searches the top-level windows again.
        tela.reset();
        zv::teste::processa();
    }
}
