// The reprint of quotes, pre-sales and orders: the number check, the 80-column reports filled for a
// number and the 40-column order slip.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "TesteVendas.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/forms/GrupoOpcoes.h"
#include "sales/reimpressao/PreparaReimpressao.h"
#include "sales/reimpressao/Reimpressao.h"
#include "sales/relatorios/RelOrcamentos.h"
#include "sales/relatorios/RelPedidos.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "platform/report/SaidaTexto.h"
#include "platform/text/Win1252.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace zv::vendas;
using namespace zv::vendas::reimpressao;

namespace {

// An order 000050 of customer 300 (salesman 400) on 02/05/2025: 2 × AGUA at 2,00 (gross 2,50) and
// 1 × CAFE at 10,00, paid with both kinds of cheque and on credit, two open instalments.
void semeiaPedido(const QSqlDatabase& db, const QString& status = QStringLiteral("F"))
{
    // Every date of the order derives from this day, so the instalments fall due 30 and 60 days
    // later, on 01/06/2025 and 01/07/2025. The slip's expected texts spell those dates out, so
    // moving the day means changing them too.
    const QDate dia(2025, 5, 2);
    // The launch number, the person and the status together tie the header to its items, its Caixa
    // rows and its instalments, so the four inserts must repeat the same three values. vlValor is
    // the net total, 2 × 2,00 + 10,00 = 14,00.
    zv::teste::insere(db, QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000050")}, {QStringLiteral("cdPessoa"), 300},
                                                     {QStringLiteral("dsStatus"), status}, {QStringLiteral("dtEmissao"), dia},
                                                     {QStringLiteral("dtDataHora"), QDateTime(dia, QTime(14, 30, 5))},
                                                     {QStringLiteral("cdComissao"), 400}, {QStringLiteral("vlValor"), 14.0},
                                                     {QStringLiteral("dsObs"), QStringLiteral("ENTREGA SABADO")}});
    // Numbers the lines from 1. cdIteLcto is stored as text, hence the conversion in the insert.
    int n = 0;
    // Net and gross differ for product 1 alone: net 2 × 2,00 + 10,00 = 14,00 against gross 2 ×
    // 2,50 + 10,00 = 15,00. The discount of 1,00 that the slip must print comes from this gap.
    const struct { int produto; double qtd, liq, bruto; } itens[] = {{1, 2, 2, 2.5}, {3, 1, 10, 10}};
    for (const auto& i : itens)
        zv::teste::insere(db, QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000050")}, {QStringLiteral("cdPessoa"), 300},
                                                          {QStringLiteral("dsStatus"), status}, {QStringLiteral("cdIteLcto"), QString::number(++n)},
                                                          {QStringLiteral("cdProduto"), i.produto}, {QStringLiteral("nrQtd"), i.qtd},
                                                          {QStringLiteral("vlUnitario"), i.liq}, {QStringLiteral("vlUnitario_Bruto"), i.bruto}});
    // The three amounts add up to the order's 14,00. The texts matter as much as the values: the
    // reports tell the kinds of payment apart by dsExtenso, and one test deletes the "Vend Prazo"
    // row by that text.
    const struct { const char* extenso; double valor; } caixa[] = {{"Ch a Vista", 3}, {"Ch a Prazo", 4}, {"Vend Prazo", 7}};
    for (const auto& c : caixa)
        zv::teste::insere(db, QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), QStringLiteral("000050")}, {QStringLiteral("cdPessoa"), 300},
                                                        {QStringLiteral("dsStatus"), status}, {QStringLiteral("dtData"), dia},
                                                        {QStringLiteral("vlValor"), c.valor}, {QStringLiteral("dsExtenso"), QString::fromUtf8(c.extenso)},
                                                        {QStringLiteral("dsCaixa"), QStringLiteral("Venda de Produtos")}});
    // Two instalments of 3,50 split the 7,00 of the "Vend Prazo" row. The document text carries
    // number and count, "000050-1/2" and "000050-2/2".
    for (int i = 1; i <= 2; ++i)
        zv::teste::insere(db, QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("000050")}, {QStringLiteral("cdPessoa"), 300},
                                                          {QStringLiteral("dsStatus"), status}, {QStringLiteral("dsDocumento"), QStringLiteral("000050-%1/2").arg(i)},
                                                          {QStringLiteral("nrParcelas"), i}, {QStringLiteral("vlValor"), 3.5},
                                                          {QStringLiteral("dtVencimento"), dia.addDays(30 * i)}});
}

// Gives the tests that call the report functions directly a seeded database and a fixed number
// format; the tests that go through the screen use TelaReimpressao instead.
class Reimpressao : public LojaTeste {
protected:
    // The base set-up runs first, then the register rows that the orders and quotes refer to. The
    // decimal places live in the session state, which outlasts a single test, so they are set
    // again before each one: the expected texts, such as "3,50", count on two decimals.
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        EstadoLogin().CasasPreco = 2;
        EstadoLogin().CasasQtd = 2;
    }
};

} // namespace

// Takes the order through the whole 80-column path: the existence check, the filling of the report
// for one number, then the layout, whose texts are read back by element name.
TEST_F(Reimpressao, PedidoEm80ColunasSomaOsChequesELeParcelas)
{
    semeiaPedido(db());
    EXPECT_TRUE(existePedido(db(), QStringLiteral("000050")));
    EXPECT_FALSE(existePedido(db(), QStringLiteral("000051")));
    TfrmRelPedidos r(db());
    // Asserted rather than expected, because all the later checks read what this call puts into
    // the report. It must come before monta, which lays out the report as it stands.
    ASSERT_TRUE(preparaPedido(r, db(), QStringLiteral("000050"), true));
    auto m = r.monta();
    zv::teste::fotoPagina(*m, 0, QStringLiteral("reimpressao_pedido.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Pedido")});
    // Cash and post-dated cheques together: 3,00 + 4,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlChequeV")), QStringList{QStringLiteral("7,00")});
    // The same 7,00 as the cheques by coincidence of the seed: this one is the "Vend Prazo" row,
    // which is also the sum of the two instalments of 3,50.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlPrazo")), QStringList{QStringLiteral("7,00")});
    // The second instalment goes to the second slot of the form, so the slots follow the
    // instalment order.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrLblDocumento2")), QStringList{QStringLiteral("000050-2/2")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrLblValor1")), QStringList{QStringLiteral("3,50")});
    // The name is looked up from the order's cdComissao, 400; the order itself stores just the
    // code.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlVendedor")), QStringList{QStringLiteral("Vendedor: JOSE VENDEDOR")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlReimpressao")), QStringList{QStringLiteral("Reimpressao")});
}

TEST_F(Reimpressao, PedidoEm40Colunas)
{
    // Status "H" instead of the default "F" is what leads to the "OUTRAS SAIDAS" title below. All
    // the rows get the same status, so items and payments still match their header.
    semeiaPedido(db(), QStringLiteral("H"));
    // The slip comes back as a list of lines, with no report form involved. An empty list would
    // make first() invalid, so emptiness is asserted before it.
    const QStringList l = comprovantePedido(db(), QStringLiteral("000050"));
    ASSERT_FALSE(l.isEmpty());
    // The title is padded to the full width: 5 blanks, 28 characters of text and 7 blanks make 40.
    // QStringList::contains also compares whole lines, so the blanks in the expectations below
    // count as well.
    EXPECT_EQ(l.first(), QStringLiteral("     REIMPRESSAO DE OUTRAS SAIDAS       "));
    EXPECT_TRUE(l.contains(QStringLiteral("Pedido N.: 000050   02/05/2025 14:30:05")));
    // Gross 2 × 2,50 + 10,00 = 15,00; net 14,00.
    EXPECT_TRUE(l.contains(QStringLiteral("SUB TOTAL ==>   15,00")));
    // Gross less net, 15,00 - 14,00.
    EXPECT_TRUE(l.contains(QStringLiteral("DESCONTO ( R$ ) 1,00")));
    // The percentage is taken of the gross total: 1,00 / 15,00 × 100 = 6,666…, printed as 6,67.
    EXPECT_TRUE(l.contains(QStringLiteral("DESCONTO (  % ) 6,67")));
    // Here each Caixa row has its own line, unlike the 80-column report, which adds the two kinds
    // of cheque into one figure.
    EXPECT_TRUE(l.contains(QStringLiteral("Ch a Vista: 3,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("Ch a Prazo: 4,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("Vend Prazo: 7,00")));
    // Instalments are listed indented by two blanks, and the last check of this test recognises
    // them by that prefix.
    EXPECT_TRUE(l.contains(QStringLiteral("  Parcela 2: R$ 3,50 Venc: 01/07/2025")));
    // The name alone fills 40 characters after the code.
    EXPECT_TRUE(l.contains(QStringLiteral("1     ") + QStringLiteral("AGUA").leftJustified(40)));

    // Weighed goods: two lines of 0,445 × 3,00 print 1,34 each, and the totals are their 2,68.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrQtd = 0.445, vlUnitario = 3, vlUnitario_Bruto = 3"));
    // Both items now have the same quantity and price. Rounding each line first gives 1,34 + 1,34
    // = 2,68, while summing 1,335 + 1,335 before rounding would give 2,67, which no longer matches
    // the printed lines. Net equals gross here, so subtotal and total agree.
    const QStringList pesados = comprovantePedido(db(), QStringLiteral("000050"));
    EXPECT_TRUE(pesados.contains(QStringLiteral("SUB TOTAL ==>   2,68"))) << pesados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pesados.contains(QStringLiteral("TOTAL ======>   2,68")));

    // Items all free of charge: no discount to measure.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario = 0, vlUnitario_Bruto = 0"));
    // The gross total is the divisor of the percentage, and here it is zero. The slip must print
    // 0,00 instead of the result of a division by zero.
    EXPECT_TRUE(comprovantePedido(db(), QStringLiteral("000050")).contains(QStringLiteral("DESCONTO (  % ) 0,00")));
    // Without a "Vend Prazo" row no instalment is listed.
    zv::db::executa(db(), QStringLiteral("DELETE FROM Caixa WHERE dsExtenso = 'Vend Prazo'"));
    // The two Parcela rows are still in the database at this point, so the listing hangs on the
    // "Vend Prazo" payment and not on whether instalments exist.
    for (const QString& linha : comprovantePedido(db(), QStringLiteral("000050")))
        EXPECT_FALSE(linha.startsWith(QStringLiteral("  Parcela"))) << linha.toStdString();
}

// The 40-column payment lines write amounts of a thousand or more as the slip does: "0.00",
// without a thousands separator.
TEST(ReimpressaoPagamento, LinhasDe40ColunasSemSeparadorDeMilhar)
{
    // The payment lines are built from plain values, so this test needs no database or fixture.
    // Note that "Dinheiro" comes out under the caption "A vista", while "Vend Prazo" keeps its own
    // text.
    const QList<PagamentoCaixa> caixa{{QStringLiteral("Dinheiro"), zv::Currency::deTexto(QStringLiteral("1234,56"))},
                                      {QStringLiteral("Vend Prazo"), zv::Currency::deTexto(QStringLiteral("2000"))}};
    // Two instalments of 1000,00 make up the 2000,00 on credit. In the result they come straight
    // after the "Vend Prazo" line, and the whole list is compared, so order and number of lines
    // are part of the rule.
    const QList<impressao::ParcelaComprovante> parcelas{{1, zv::Currency::deTexto(QStringLiteral("1000")), QDate(2025, 6, 1)},
                                                        {2, zv::Currency::deTexto(QStringLiteral("1000")), QDate(2025, 7, 1)}};
    EXPECT_EQ(linhasPagamento(caixa, parcelas),
              (QStringList{QStringLiteral("A vista: 1234,56"), QStringLiteral("Vend Prazo: 2000,00"),
                           QStringLiteral("  Parcela 1: R$ 1000,00 Venc: 01/06/2025"),
                           QStringLiteral("  Parcela 2: R$ 1000,00 Venc: 01/07/2025")}));
}

TEST_F(Reimpressao, OrcamentoEm80Colunas)
{
    // Quote 15 names the salesman in cdPessoa and the customer in cdCliente, whereas an order
    // keeps its customer in cdPessoa. The value of 20,00 is the first item's 2 × 10,00, without
    // the cancelled line.
    insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdPessoa"), 400}, {QStringLiteral("cdCliente"), 300},
                                         {QStringLiteral("dsFlag"), QStringLiteral("C")}, {QStringLiteral("dsImpresso"), QStringLiteral("P")},
                                         {QStringLiteral("nrDesconto"), 0.0}, {QStringLiteral("dsFormatacao"), QStringLiteral("0")},
                                         {QStringLiteral("vlValor"), 20.0}});
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdIteLcto"), 1}, {QStringLiteral("cdProduto"), 1},
                                            {QStringLiteral("nrQtd"), 2.0}, {QStringLiteral("vlPreco"), 10.0}, {QStringLiteral("vlDesconto"), 10.0}});
    // A cancelled line is left out.
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdIteLcto"), 2}, {QStringLiteral("cdProduto"), 3},
                                            {QStringLiteral("nrQtd"), 1.0}, {QStringLiteral("vlPreco"), 30.0}, {QStringLiteral("dsSituacao"), QStringLiteral("C")}});
    // The observation is kept in a table of its own, and printing it depends on the answer to a
    // question, which the callback below gives.
    insere(QStringLiteral("MemoOrcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("dsMemo"), QStringLiteral("LEVAR NOTA")}});
    EXPECT_TRUE(existeOrcamento(db(), QStringLiteral("15")));
    EXPECT_FALSE(existeOrcamento(db(), QStringLiteral("16")));
    // The flag is session state, so it is put back after the preparation to keep it from reaching
    // later tests. The layout runs after the reset and still hides the column, which shows that
    // the choice is made while the report is built and prepared.
    EstadoLogin().dsOcultaReferencia = true;
    TfrmRelOrcamentos r(db());
    QStringList perguntas;
    // The question goes through a callback, so no message box is needed here. This one records
    // each question and answers yes, which is why the memo text is expected in the pages.
    preparaOrcamento(r, db(), 15, true, [&](const QString& p) { perguntas << p; return true; });
    EstadoLogin().dsOcultaReferencia = false;
    auto m = r.monta();
    zv::teste::fotoPagina(*m, 0, QStringLiteral("reimpressao_prevenda.png"));
    // Comparing the whole list also proves that the question is put exactly once.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Imprimir o campo OBSERVAÇÃO?")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Pré-Venda")});
    EXPECT_EQ(m->textosDe(QStringLiteral("RLMemo1")), QStringList{QStringLiteral("LEVAR NOTA")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QREDescricao")), QStringList{QStringLiteral("AGUA")});
    EXPECT_TRUE(m->textosDe(QStringLiteral("RLDBText1")).isEmpty()); // the reference column hidden
    // With the reference column hidden, the description starts at the left edge of RLLabel1, so no
    // gap is left in the line.
    EXPECT_DOUBLE_EQ(r.QREDescricao->ret.left(), r.RLLabel1->ret.left());
    // Had the cancelled line counted, the total would be 20,00 + 30,00 = 50,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("lblTotal")), QStringList{QStringLiteral("20,00")});
    // A number with no quote raises zv::Erro rather than leaving an empty report, so a caller has
    // to check the number with existeOrcamento first or handle the exception.
    EXPECT_THROW(preparaOrcamento(r, db(), 99, true, [](const QString&) { return false; }), zv::Erro);
}

// An order's lines come in the configured print order whatever order the database keeps them in:
// the entered order past the ninth line (the line number is a text, "10" after "9"), and the
// product group then name.
TEST_F(Reimpressao, ItensDoPedidoNaOrdemConfigurada)
{
    insere(QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000060")}, {QStringLiteral("cdPessoa"), 300},
                                      {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dtEmissao"), QDate(2025, 5, 2)}});
    // Line n sells product 113 - n, of group 1 when even and 2 when odd.
    for (int n = 1; n <= 12; ++n) {
        // Codes run from 112 down to 101 as the lines go up, so sorting by product code cannot be
        // mistaken for the entered order.
        const int produto = 113 - n;
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), produto}, {QStringLiteral("nmProduto"), QStringLiteral("ITEM %1").arg(produto)},
                                           {QStringLiteral("cdGrupo"), produto % 2 == 0 ? 1 : 2}});
        // The line number goes in as text. Sorted as text it would run 1, 10, 11, 12, 2 and give
        // 112, 103, 102, 101, 111, which the first expectation rules out.
        insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000060")}, {QStringLiteral("cdPessoa"), 300},
                                           {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("cdIteLcto"), QString::number(n)},
                                           {QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrQtd"), 1.0}, {QStringLiteral("vlUnitario"), 1.0}});
    }
    // Fetches the items with the given print order and reduces them to their product codes, in row
    // order, so that one list comparison checks the whole sequence.
    const auto produtos = [this](int ordem) {
        const zv::rel::Dados d = itensPedido(db(), QStringLiteral("000060"), ordem);
        QList<int> r;
        for (int i = 0; i < d.quantidade(); ++i)
            r << d.valor(i, QStringLiteral("cdProduto")).toInt();
        return r;
    };
    EXPECT_EQ(produtos(4), (QList<int>{112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101})); // "ORDEM DE INSERÇÃO"
    // Group 1 holds the even codes and group 2 the odd ones. Inside a group the names sort as
    // text, and since all of them end in three digits, that is also numeric order.
    EXPECT_EQ(produtos(5), (QList<int>{102, 104, 106, 108, 110, 112, 101, 103, 105, 107, 109, 111})); // "GRUPO DO PRODUTO"
}

class TelaReimpressao : public TesteVendas {};

TEST_F(TelaReimpressao, AbreDoMenuConfereONumeroEImprime)
{
    // The order seeded below refers to customer 300 and products 1 and 3, so these are registered
    // here; this fixture does not call semeiaCadastros.
    pessoa(300, "CLIENTE UM");
    produto(1, "AGUA", 2.5, 10);
    produto(3, "CAFE", 10, 5);
    semeiaPedido(db());
    // The permission is granted before the menu item is used, as the screen is opened through the
    // menu like a user would.
    permite(413, QStringLiteral("V"));
    item(QStringLiteral("MiReimpressao"))->trigger();
    zv::teste::processa();
    // The open screen is found by the name of its menu item. The cast also checks its type, and
    // the assert stops the test before a null pointer is used.
    auto* t = qobject_cast<TFrmReimpressao*>(TelaAberta(QStringLiteral("MiReimpressao")));
    ASSERT_NE(t, nullptr);
    // The menu item stays disabled while its screen is open, so a second copy cannot be started
    // from it.
    EXPECT_FALSE(item(QStringLiteral("MiReimpressao"))->isEnabled());
    zv::teste::foto(t->janelaMdi(), QStringLiteral("reimpressao_tela.png"));
    // The field's own caption until an option is clicked, then the option's.
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Nº Orçamento / Pré-venda"));
    // The index is set and the click handler is then called directly; the caption follows the
    // index that the handler finds.
    t->RgOpcao->setItemIndex(1);
    t->RgOpcaoClick();
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Número do Pedido"));
    t->RgOpcao->setItemIndex(0);
    t->RgOpcaoClick();
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Nº Orçamento ou Pré-venda"));
    t->RgOpcao->setItemIndex(1);
    t->RgOpcaoClick();
    t->EdtLancto->setText(QStringLiteral("999"));
    // Leaving the field is what checks the number. Option 1 has been chosen just before, so 999 is
    // looked up as an order: the message appears and the field is emptied.
    t->EdtLanctoExit();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Saída não encontrada!")));
    EXPECT_TRUE(t->EdtLancto->text().isEmpty());
    t->EdtLancto->setText(QStringLiteral("000050"));
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    mensagens().responde({false}); // a whole A4 sheet
    // The helper performs the click and hands back the pages of the preview it caught. Without a
    // preview the pointer is null, and the failure text then lists the messages that were shown.
    auto m = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("reimpressao_previa.png"));
    ASSERT_NE(m, nullptr) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m->textos().contains(QStringLiteral("Pedido")));
}

// Without the laser or USB printer setting the quote's 80-column reprint prints in text mode;
// with it, through the print dialog. "N", which the configuration box writes unticked, is no
// laser printer.
TEST_F(Reimpressao, OrcamentoEmModoTextoSemImpressoraLaser)
{
    insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdPessoa"), 400}, {QStringLiteral("cdCliente"), 300},
                                         {QStringLiteral("dsImpresso"), QStringLiteral("P")}, {QStringLiteral("nrDesconto"), 0.0}});
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdIteLcto"), 1}, {QStringLiteral("cdProduto"), 1},
                                            {QStringLiteral("nrQtd"), 2.0}, {QStringLiteral("vlPreco"), 10.0}, {QStringLiteral("vlDesconto"), 10.0}});
    // Of the four values just "S" selects the laser path; the others, an unset column included,
    // leave the report in text mode.
    const struct { QVariant valor; bool texto; } casos[] = {
        {QVariant(), true}, {QStringLiteral(""), true}, {QStringLiteral("N"), true}, {QStringLiteral("S"), false}};
    for (const auto& c : casos) {
        // The setting is written before the report is created and prepared, and each round builds
        // a new report, so no case inherits the mode of the one before.
        zv::configuracao::gravaColuna(db(), QStringLiteral("Campo_24"), c.valor);
        TfrmRelOrcamentos r(db());
        preparaOrcamento(r, db(), 15, true, [](const QString&) { return false; });
        EXPECT_EQ(bool(r.QrMdRel.impressoraTexto), c.texto) << '"' << c.valor.toString().toStdString() << '"';
    }
}

// From the screen: the preview's print button hands the quote as text to the counter printer's
// command (Texto.txt, Windows-1252, CR LF).
TEST_F(TelaReimpressao, OrcamentoSemImpressoraLaserSaiEmTextoPeloComando)
{
    pessoa(300, "CLIENTE UM");
    produto(1, "AGUA", 2.5, 10);
    prevenda(15, 300, 300, {{1, 2, 10, 10}});
    // A small shell script takes the printer's place: it copies the file it is given to
    // recebido.txt, where the test can read what would have been printed.
    const QString script = zv::pastas::arquivo(QStringLiteral("imprime.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // QString::arg replaces %1 with the target path and leaves the shell's own $1 alone. Both are
    // quoted in the script, so paths with blanks work.
    f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(zv::pastas::arquivo(QStringLiteral("recebido.txt"))).toUtf8());
    f.close();
    // A newly written file has no execute permission, and the script could not be run as a command
    // without it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The path is stored inside quotes, so a blank in it does not split the command.
    GravaIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto"), QLatin1Char('"') + script + QLatin1Char('"'));
    // As the configuration screen saves its box unticked.
    zv::configuracao::gravaColuna(db(), QStringLiteral("Campo_24"), QStringLiteral("N"));

    permite(413, QStringLiteral("V"));
    item(QStringLiteral("MiReimpressao"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmReimpressao*>(TelaAberta(QStringLiteral("MiReimpressao")));
    ASSERT_NE(t, nullptr);
    t->EdtLancto->setText(QStringLiteral("15"));
    mensagens().responde({true}); // half sheet
    bool previa = false;
    // The click on BtnImprimir does not return while the preview is open as a modal window. The
    // timer keeps firing in the preview's own event loop, which makes it the one place from which
    // the test can press the preview's button.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // Until the preview is the active modal window the cast gives null, and the tick does
        // nothing but wait for the next one, 10 ms later.
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            previa = true;
            zv::teste::clica(v->findChild<QToolButton*>(QStringLiteral("btnImprimir")));
            // Closing the preview after printing lets the click that opened it return; otherwise
            // the test would hang there.
            v->accept();
        }
    });
    // Started before the click, since nothing after the click runs until the preview closes.
    espera.start();
    zv::teste::clica(t->BtnImprimir);
    espera.stop();

    EXPECT_TRUE(previa);
    // The script creates this file, so being able to open it proves that the command ran and had
    // finished by the time the click returned.
    QFile recebido(zv::pastas::arquivo(QStringLiteral("recebido.txt")));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly)) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    const QByteArray bytes = recebido.readAll();
    // Compared as bytes: in Windows-1252 the "é" is a single byte, in UTF-8 two, so text sent in
    // the wrong encoding would not match.
    EXPECT_TRUE(bytes.contains(zv::win1252::codifica(QStringLiteral("Pré-Venda")))) << bytes.toStdString();
    // Splitting on CR LF checks the line ends too: with bare LF the text would stay in one piece
    // and break the width limit below.
    const QStringList linhas = zv::win1252::decodifica(bytes).split(QStringLiteral("\r\n"));
    // The item's line: code, name and the line total on one line, in the grid's 80 columns.
    bool achou = false;
    for (const QString& l : linhas) {
        EXPECT_LE(l.size(), zv::rel::ColunasDaGrade) << l.toStdString();
        const qsizetype nome = l.indexOf(QStringLiteral("AGUA"));
        // Before the name there must be nothing but the code 1, and the line must end in the
        // total. The test for a position above 0 rules out both "not found" (-1) and a name with
        // no code in front.
        achou = achou || (nome > 0 && l.left(nome).trimmed() == QStringLiteral("1") && l.trimmed().endsWith(QStringLiteral("20,00")));
    }
    EXPECT_TRUE(achou) << zv::win1252::decodifica(bytes).toStdString();
}
