// The pre-sale rules: totals in memory with their rounding, the supplier discount limits, the
// stock checks and the saves with their event-log row, on both engines.
#include "platform/db/Consulta.h"
#include "PrevendaTeste.h"
#include "TextoTeste.h"

#include <gtest/gtest.h>

using zv::teste::erroDe;
using zv::teste::PrevendaTeste;
using zv::teste::moeda;

namespace {

using PrevendaRegras = PrevendaTeste;
using PrevendaSalva = PrevendaTeste;

// An item without a product behind it: the totals read only its sale fields.
TItemPrevenda linhaSolta(double quantidade, double liquido, double bruto = 0, bool promocao = false)
{
    TItemPrevenda i;
    i.setquantidade(quantidade);
    i.setprecoVenda(liquido);
    // bruto stays at 0 for the net-total cases, which need only the quantity and the net price;
    // the promotion split below reads it together with the flag.
    i.setprecoBruto(bruto);
    i.setPromocao_desconto_Item(promocao);
    return i;
}

} // namespace

TEST(PrevendaTotais, LiquidoArredondaACadaLinha)
{
    // In the last case the first line is 0,3333 × 8 = 2,6664, brought to 2,67, and the second adds
    // 3,30, which gives 5,97.
    const struct {
        const char* caso;
        QList<TItemPrevenda> itens;
        const char* esperado;
    } casos[] = {
        {"vazia", {}, "0,00"},
        // The running sum is brought to cents after every line: 0,33 + 0,333 = 0,663 → 0,66, not 0,67.
        {"terços", {linhaSolta(1, 0.333), linhaSolta(1, 0.333)}, "0,66"},
        {"2 × 10,00 com 1,00 de desconto", {linhaSolta(2, 9)}, "18,00"},
        // Halves go away from zero: 0,125 → 0,13; 0,005 + 0,005 → 0,01 then 0,015 → 0,02.
        {"meio centavo", {linhaSolta(1, 0.125)}, "0,13"},
        {"meios acumulados", {linhaSolta(1, 0.005), linhaSolta(1, 0.005)}, "0,02"},
        {"fração de quantidade", {linhaSolta(0.3333, 8), linhaSolta(3, 1.1)}, "5,97"},
    };
    for (const auto& c : casos) {
        // A fresh pre-sale for each case keeps items of one case out of the next, and with nothing
        // set but the items, the total can come only from them.
        TPrevenda p;
        p.itens = c.itens;
        EXPECT_EQ(TNEGPrevenda::getTotalLiquido(p), moeda(c.esperado)) << c.caso;
    }
}

TEST(PrevendaTotais, ValoresComESemPromocao)
{
    TPrevenda p;
    // The gross price counts here, not the net one. Promotion lines: 2 × 10,005 = 20,01 and 1 ×
    // 1,0001. Other lines: 4,125 → 4,13 and 3 × 2,333 = 6,999 → 7,00. Adding those two first and
    // rounding once would give 11,124 → 11,12, so the expected 11,13 pins the rounding per line.
    p.itens = {linhaSolta(2, 9, 10.005, true), linhaSolta(1, 4, 4.125, false), linhaSolta(3, 2, 2.333, false),
               linhaSolta(1, 1, 1.0001, true)};
    // With promotion: held as currency, not brought to cents (20,01 + 1,0001).
    EXPECT_EQ(TNEGPrevenda::GetValorItensComPromocao(p), moeda("21,0101"));
    // Without: each line to cents first (4,13 + 7,00).
    EXPECT_EQ(TNEGPrevenda::GetValorItensSemPromocao(p), moeda("11,13"));
    // No line was given an IPI value, so the total is zero currency.
    EXPECT_EQ(TNEGPrevenda::getTotalIPILiquido(p), zv::Currency());
}

TEST_F(PrevendaRegras, BrutoPelaListaDoCliente)
{
    produto(1, QStringLiteral("ARROZ"), 10, 10.5, 9.25);
    produto(2, QStringLiteral("FEIJAO"), 10, 3.333, 3);
    // The prices on the items differ from the product's list on purpose. Were they used, the gross
    // total would be 2 × 9 + 3 × 3 = 27,00 instead of 30,999.
    TPrevenda p = nova(1, {item(1, 2, 9, 9), item(2, 3, 3, 3)});
    EXPECT_EQ(TNEGPrevenda::getTotalBruto(p), moeda("30,999")); // retail: 21 + 9,999
    // Customer 21 buys at wholesale, so the same items are priced again from the product: 2 × 9,25
    // + 3 × 3,00. Nothing is kept from the first call.
    p.setCliente(TNEGCliente::getCliente(21, false));
    EXPECT_EQ(TNEGPrevenda::getTotalBruto(p), moeda("27,50"));  // wholesale: 18,5 + 9
    p.setCliente(std::nullopt);
    EXPECT_EQ(TNEGPrevenda::getTotalBruto(p), moeda("30,999")); // no customer: retail
}

TEST_F(PrevendaRegras, DescontoLimitadoPeloFornecedor)
{
    produto(1, QStringLiteral("ARROZ"));
    // The item itself is sold 10 % below its gross price. The 8 % case for customer 21 still
    // passes, so the limit is measured against the percentage of the pre-sale and not against the
    // reduction on the line.
    TPrevenda p = nova(1, {item(1, 1, 9, 10)});
    p.setdescontoPercentual(50);
    // Setting off: nothing is checked.
    EXPECT_TRUE(TNEGPrevenda::validarDescontoNosProdutos(p));

    // The setting changes between two calls on the same data, so the check has to read its current
    // value; one kept from the call above would let every case through.
    sql(QStringLiteral("UPDATE Configuracao SET LimitarDescontoFornecedor = 1"));
    const QString excede10 = QStringLiteral("Desconto Máx definido pelo fornecedor é de 10,00% no produto: ARROZ");
    const QString excede8 = QStringLiteral("Desconto Máx definido pelo fornecedor é de 8,00% no produto: ARROZ");
    // The limit is inclusive: 10 passes and 10,01 is refused. A case without erro expects the call
    // to return normally.
    const struct {
        int cliente; // 0: none
        double desconto;
        QString erro;
    } casos[] = {
        {20, 10, {}}, {20, 10.01, excede10}, // natural person: the supplier's 10 %
        {21, 8, {}},  {21, 8.5, excede8},    // legal person: 8 %
        {0, 60, {}},                         // no customer: no limit of a customer applies
    };
    for (const auto& c : casos) {
        // One pre-sale serves all the cases, so customer and discount are both set again in every
        // round.
        p.setCliente(c.cliente ? TNEGCliente::getCliente(c.cliente, false) : std::nullopt);
        p.setdescontoPercentual(c.desconto);
        EXPECT_EQ(erroDe([&] { EXPECT_TRUE(TNEGPrevenda::validarDescontoNosProdutos(p)); }), c.erro)
            << c.cliente << " " << c.desconto;
        // The second form checks the discount given instead of the pre-sale's own.
        p.setdescontoPercentual(0);
        // The pre-sale's own discount is 0 by now, so a refusal can come only from the argument.
        // Four decimals hold 10,01 and 8,5 exactly.
        const zv::Currency desconto = zv::Currency::paraQuatroCasas(c.desconto);
        EXPECT_EQ(erroDe([&] { TNEGPrevenda::validarDescontoNosProdutos(p, desconto); }), c.erro)
            << c.cliente << " " << c.desconto;
    }
}

TEST_F(PrevendaRegras, EstoqueSuficiente)
{
    produto(1, QStringLiteral("ARROZ"), 10);
    produto(2, QStringLiteral("FEIJAO"), 4);
    // Another open pre-sale holds 7 of the rice.
    cabecalho(9);
    // With 7 of the 10 units of rice held by pre-sale 9, only 3 are left for others.
    linha(9, 1, 1, 7, 10, 10);
    // This one asks for 5 of 10 rice and exactly the 4 beans in stock, so it passes on stock alone
    // but collides with the reservation of rice.
    const TPrevenda pouco = nova(1, {item(1, 5, 10, 10), item(2, 4, 8, 8)});
    // Here the beans are short, 5 wanted against 4, while the rice still fits the stock.
    const TPrevenda falta = nova(1, {item(1, 5, 10, 10), item(2, 5, 8, 8)});

    // Negative stock allowed: no check at all.
    sql(QStringLiteral("UPDATE Configuracao SET dsBloqEstqNegativo = 'S', pv_destaque = 'S'"));
    EXPECT_TRUE(TNEGPrevenda::validarEstoqueSuficiente(falta));

    // The two settings are switched separately: this step turns on the stock check and leaves
    // reservations out, so the error names the beans and not the reserved rice.
    sql(QStringLiteral("UPDATE Configuracao SET dsBloqEstqNegativo = 'N', pv_destaque = 'N'"));
    EXPECT_EQ(erroDe([&] { TNEGPrevenda::validarEstoqueSuficiente(falta); }),
              QStringLiteral("O produto FEIJAO não possui estoque suficiente!"));
    EXPECT_TRUE(TNEGPrevenda::validarEstoqueSuficiente(pouco)); // reservations not looked at

    // Reservations now count: 5 wanted + 7 held = 12, above the stock of 10.
    sql(QStringLiteral("UPDATE Configuracao SET pv_destaque = 'S'"));
    EXPECT_EQ(erroDe([&] { TNEGPrevenda::validarEstoqueSuficiente(pouco); }),
              QStringLiteral("O produto ARROZ já está reservado por outra(s) prevenda(s), \r\n"
                             "clique sobre o produto para obter mais detalhes."));
    // 5 wanted + 5 held = 10, equal to the stock, which is still enough.
    sql(QStringLiteral("UPDATE IteOrcamento SET nrQtd = 5 WHERE nrOrcamento = 9"));
    EXPECT_TRUE(TNEGPrevenda::validarEstoqueSuficiente(pouco));
}

TEST_F(PrevendaSalva, ChecagemDaIssue)
{
    // A pre-sale of 2 units at 10,00 with 1,00 discount each totals 18,00 and its discount is 2,00.
    produto(1, QStringLiteral("ARROZ"), 10, 10);
    TPrevenda p = nova(50, {item(1, 2, 9, 10)});
    EXPECT_EQ(TNEGPrevenda::getTotalLiquido(p), moeda("18,00"));
    TNEGPrevenda::inserirPrevenda(p, true);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 50"))), moeda("18,00"));
    // The discount is asked for by number, so it comes from the saved rows and must follow the
    // save: 2 × (10,00 − 9,00).
    EXPECT_EQ(TNEGPrevenda::getDescontoValor(50), moeda("2,00"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 8);
}

TEST_F(PrevendaSalva, RegistraOEventoDaInclusaoOuAlteracao)
{
    produto(1, QStringLiteral("ARROZ"), 10, 10);
    // A quotation logs its discount and the gross total, 2 × 10,00 = 20,00, not the net 17,50. A
    // pre-sale with hidden discount logs neither. Inclusions are logged under user 5, changes
    // under the authoriser, 6.
    const struct {
        bool orcamento, alteracao;
        const char* evento;
        const char* documento;
        const char* valor;
        int usuario;
    } casos[] = {
        {true, false, "Inclusão de Orcamento", "Desc 12,50", "20,00", 5},
        {true, true, "Alteração de Orcamento", "Desc 12,50", "20,00", 6},
        {false, false, "Inclusão PreVenda(Ocultar desconto:S)", "", "0,00", 5},
        {false, true, "Alteração PreVenda(Ocultar desconto:S)", "", "0,00", 6},
    };
    int numero = 60;
    for (const auto& c : casos) {
        // Each case gets its own number, 61 to 64, because the log row is looked up by it below.
        ++numero;
        TPrevenda p = nova(numero, {item(1, 2, 8.75, 10)});
        p.setisOrcamento(c.orcamento);
        p.setisAlteracao(c.alteracao);
        // The authoriser is set for inclusions too, which shows that only a change puts that user
        // in the log.
        p.setAutorizador(TNEGFuncionario::getFuncionario(6));
        p.setdescontoPercentual(12.5);
        p.setisDescontoOculto(QStringLiteral("S"));
        TNEGPrevenda::inserirPrevenda(p, false);
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsDocumento, vlValor, cdUsuario, cdOpcao FROM LogEventos "
                                                "WHERE dsLancamento = :l"));
        q.executa({{"l", QString::number(numero)}});
        ASSERT_TRUE(q.proxima()) << c.evento;
        EXPECT_EQ(q.valor("dsEvento").toString(), QString::fromUtf8(c.evento));
        EXPECT_EQ(q.valor("dsDocumento").toString(), QString::fromUtf8(c.documento)) << c.evento;
        EXPECT_EQ(zv::Currency::deVariant(q.valor("vlValor")), moeda(c.valor)) << c.evento;
        EXPECT_EQ(q.valor("cdUsuario").toInt(), c.usuario) << c.evento;
        EXPECT_EQ(q.valor("cdOpcao").toString(), QStringLiteral("16"));
        // One save leaves exactly one row.
        EXPECT_FALSE(q.proxima());
    }
}

TEST_F(PrevendaSalva, FalhasVoltamComOTituloDaOperacao)
{
    produto(1, QStringLiteral("ARROZ"), 10, 10);
    // A change without the one who authorised it is refused before anything is written.
    TPrevenda alterada = nova(70, {item(1, 1, 10, 10)});
    alterada.setisAlteracao(true);
    EXPECT_EQ(erroDe([&] { TNEGPrevenda::inserirPrevenda(alterada, true); }),
              QStringLiteral("Não foi possível salvar esta Pré Venda \\ Orçamento!\rInforme quem autorizou a alteração."));
    // A failing insert takes no event-log row with it.
    TPrevenda semCliente = nova(71, {item(1, 1, 10, 10)});
    semCliente.setCliente(std::nullopt);
    EXPECT_EQ(erroDe([&] { TNEGPrevenda::inserirPrevenda(semCliente, true); }),
              QStringLiteral("Não foi possível salvar esta Pré Venda \\ Orçamento!\r"
                             "Falha ao inserir pré-venda. Motivo: Cliente não encontrado"));
    // The same pre-sale goes through the other two saves: each puts its own title before the \r,
    // and the reason after it stays the same.
    EXPECT_EQ(erroDe([&] { TNEGPrevenda::inserirNFe(semCliente); }),
              QStringLiteral("Não foi possível salvar esta NFe!\rFalha ao inserir pré-venda. Motivo: Cliente não encontrado"));
    EXPECT_EQ(erroDe([&] { TNEGPrevenda::inserirTransferencia(semCliente); }),
              QStringLiteral("Não foi possível salvar esta transferência!\r"
                             "Falha ao inserir pré-venda. Motivo: Cliente não encontrado"));
    // These counts cover all the refused saves above. The stock is still 10 although two of them
    // were called with true, so a failure leaves no partial write.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 10);

    // The NF-e and transfer saves write the pre-sale without stock or event log.
    TPrevenda nfe = nova(72, {item(1, 1, 10, 10)});
    TNEGPrevenda::inserirNFe(nfe);
    TPrevenda transferencia = nova(73, {item(1, 1, 10, 10)});
    TNEGPrevenda::inserirTransferencia(transferencia);
    // Only 72 and 73 were stored.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 10);

    // A code of zero or below yields no list at all, which differs from an empty list.
    EXPECT_FALSE(TNEGPrevenda::getProdutosVendidosJunto(0));
    EXPECT_FALSE(TNEGPrevenda::getProdutosVendidosJunto(-3));
}
