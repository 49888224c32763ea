// The pre-sale writes and the small questions about one pre-sale: the insert with its items and
// stock in one transaction, its refusals, the delete, the recalculated total, the line removal,
// the book-order links, on both engines.
#include "platform/db/Consulta.h"
#include "TextoTeste.h"
#include "platform/db/Transacao.h"
#include "platform/db/Referencias.h"
#include "PrevendaTeste.h"
#include "domain/prevenda/LojaPrevenda.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/EstoqueComposto.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using zv::teste::erroDe;
using zv::teste::PrevendaTeste;
using zv::teste::moeda;

namespace {

using PrevendaEscrita = PrevendaTeste;
using PrevendaConsultas = PrevendaTeste;

} // namespace

// Saves a pre-sale with three lines, reads the stored columns with plain SQL, and only then loads
// it back. Reading the columns directly keeps a mistake shared by the write and the load from
// cancelling itself out.
TEST_F(PrevendaEscrita, GravaCabecalhoObservacaoItensEEstoque)
{
    produto(1, QStringLiteral("ARROZ"), 50, 10);
    // The fractional stock and the quantity of 0.3333 below are there to exercise the rounding of
    // the stock to three decimals.
    produto(2, QStringLiteral("FEIJAO"), 9.5, 8, 7, "KG");
    insere("LocalEntrega", {{"id", 3}, {"descricao", "DEPOSITO"}, {"dsAtivo", "S"}});
    // What the pre-sale names: the batch and the school list (a table of the sales library, which
    // this program's model lacks).
    insere("IteLote", {{"cdProduto", 2}, {"nrLote", "L-7"}});
    zv::db::executa(db(), QStringLiteral("CREATE TABLE IF NOT EXISTS ListaEscolar (cdLista INTEGER NOT NULL PRIMARY KEY)"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO ListaEscolar (cdLista) VALUES (12)"));
    // The arguments are product, quantity, net price and gross price.
    TItemPrevenda arroz = item(1, 2, 9, 10);
    arroz.setPromocao_desconto_Item(true);
    // The text carries the place's code after the bar. Only that code, "3", is stored in
    // ID_Entrega, and the load builds the full text again from the LocalEntrega row.
    arroz.setlocalEntrega(QStringLiteral("DEPOSITO | 3"));
    arroz.setcfop(QStringLiteral("5102"));
    TItemPrevenda feijao = item(2, 0.3333, 8, 8);
    feijao.setlote(QStringLiteral("L-7"));
    feijao.setcdFabricanteLote(10);
    // A cancelled line of the same product as the first. It is written with situation "C" and
    // still counts in the stored total and in the stock, but the load leaves it out.
    TItemPrevenda cancelado = item(1, 1, 10, 10);
    cancelado.setcancelado(true);
    TPrevenda p = nova(41, {arroz, feijao, cancelado});
    p.setobservacao(QStringLiteral("CLIENTE RETIRA"));
    p.setcodigoDaLista(12);
    p.setturno(QStringLiteral("1"));
    p.setconferida(true);
    p.setparcelasCartao(QStringLiteral("3X"));
    p.setvlTaxaEntrega(moeda("4,50"));

    ASSERT_TRUE(TDAOPrevenda::inserirPrevenda(p, false, true));

    zv::db::Consulta cab(db(), QStringLiteral(
        "SELECT cdPessoa, cdCliente, dsFlag, dtEmissao, nrDesconto, dsImpresso, vlValor, cdProfissional, dsFormatacao, "
        "hrHora, dsLancamento_1, cdLista, nrOrcamentoDia, cdTurno, Conferido, vlIPI, dsVendaWeb, dsFPagamento, "
        "vlTaxaEntrega FROM Orcamento WHERE nrOrcamento = 41"));
    cab.executa();
    ASSERT_TRUE(cab.proxima());
    EXPECT_EQ(cab.valor("cdPessoa").toInt(), 5);
    EXPECT_EQ(cab.valor("cdCliente").toInt(), 20);
    EXPECT_EQ(cab.valor("dsFlag").toString(), QStringLiteral("C"));
    EXPECT_EQ(zv::db::momentoDe(cab.valor("dtEmissao")).date(), QDate(2026, 3, 16));
    EXPECT_EQ(cab.valor("dsImpresso").toString(), QStringLiteral("N"));
    // 2 × 9 + 0,3333 × 8 (2,6664 → 2,67) + the cancelled line's 10.
    EXPECT_EQ(zv::Currency::deVariant(cab.valor("vlValor")), moeda("30,67"));
    // The test sets no professional, payment form or daily number, and these are stored as NULL,
    // not as 0 or an empty text. The quote test below sets all three and finds them stored.
    EXPECT_TRUE(cab.valor("cdProfissional").isNull());
    EXPECT_TRUE(cab.valor("dsFormatacao").isNull());
    EXPECT_TRUE(cab.valor("nrOrcamentoDia").isNull());
    EXPECT_FALSE(cab.valor("hrHora").isNull());
    EXPECT_TRUE(cab.valor("dsLancamento_1").isNull());
    EXPECT_EQ(cab.valor("cdLista").toString(), QStringLiteral("12"));
    EXPECT_EQ(cab.valor("cdTurno").toInt(), 1);
    EXPECT_EQ(cab.valor("Conferido").toInt(), 1);
    EXPECT_EQ(cab.valor("dsVendaWeb").toInt(), 0);
    EXPECT_EQ(zv::Currency::deVariant(cab.valor("vlIPI")), zv::Currency());
    EXPECT_EQ(cab.valor("dsFPagamento").toString(), QStringLiteral("3X"));
    EXPECT_EQ(zv::Currency::deVariant(cab.valor("vlTaxaEntrega")), moeda("4,50"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = 41")).toString(), QStringLiteral("CLIENTE RETIRA"));

    // The ORDER BY matters because the rows are checked one after the other; without it the
    // database may return them in any order. The line numbers run from 1 in the order of the item
    // list.
    zv::db::Consulta itens(db(), QStringLiteral(
        "SELECT cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, dsSituacao, descontoItem, cdpessoa, nrLote, dsCFOP, "
        "nrFatorConversao, ID_Entrega, dsServico FROM IteOrcamento WHERE nrOrcamento = 41 ORDER BY cdIteLcto"));
    itens.executa();
    ASSERT_TRUE(itens.proxima());
    EXPECT_EQ(itens.valor("cdIteLcto").toInt(), 1);
    EXPECT_EQ(itens.valor("cdProduto").toInt(), 1);
    // vlPreco holds the net price, 9, and vlDesconto the gross price, 10, not the amount taken
    // off. The discount of a unit is vlDesconto minus vlPreco.
    EXPECT_DOUBLE_EQ(itens.valor("vlPreco").toDouble(), 9);
    EXPECT_DOUBLE_EQ(itens.valor("vlDesconto").toDouble(), 10);
    EXPECT_EQ(itens.valor("dsSituacao").toString(), QString());
    EXPECT_EQ(itens.valor("descontoItem").toInt(), 1);
    // A line without a batch maker stores NULL; the second line, which has one, stores its code
    // 10.
    EXPECT_TRUE(itens.valor("cdpessoa").isNull());
    EXPECT_EQ(itens.valor("dsCFOP").toString(), QStringLiteral("5102"));
    // Nothing in the test sets a conversion factor, so this is the value a new line carries: 1,
    // which leaves quantities as they are.
    EXPECT_DOUBLE_EQ(itens.valor("nrFatorConversao").toDouble(), 1);
    EXPECT_EQ(itens.valor("ID_Entrega").toString(), QStringLiteral("3"));
    EXPECT_TRUE(itens.valor("dsServico").isNull());
    ASSERT_TRUE(itens.proxima());
    EXPECT_EQ(itens.valor("cdIteLcto").toInt(), 2);
    EXPECT_EQ(itens.valor("cdpessoa").toInt(), 10);
    EXPECT_EQ(itens.valor("nrLote").toString(), QStringLiteral("L-7"));
    EXPECT_TRUE(itens.valor("ID_Entrega").isNull());
    ASSERT_TRUE(itens.proxima());
    EXPECT_EQ(itens.valor("dsSituacao").toString(), QStringLiteral("C"));
    // Three items went in, so there must be no fourth row.
    EXPECT_FALSE(itens.proxima());

    // Stock goes down by each line's quantity (the cancelled one too), kept to three decimals.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 47);
    // 9.5 less 0.3333 is 9.1667, kept as 9.167. For product 1 the two lines take 2 and 1 from 50,
    // which leaves 47.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 9.167);

    // The pre-sale reads back as written.
    const TPrevenda lida = TNEGPrevenda::getPrevenda(41, true, true);
    // Two items and not three, because the load skips the cancelled line. Both filters are on, and
    // the header passes them since it was stored as "N".
    ASSERT_EQ(lida.itens.size(), 2);
    EXPECT_EQ(lida.observacao(), QStringLiteral("CLIENTE RETIRA"));
    EXPECT_EQ(lida.itens[0].localEntrega(), QStringLiteral("DEPOSITO | 3"));
    EXPECT_EQ(lida.codigoDaLista(), 12);
}

// The counterpart of the test above: a quote, saved with the last argument false, leaves the stock
// at 50. It also fills the header fields that the other test leaves empty.
TEST_F(PrevendaEscrita, OrcamentoSemBaixaDeEstoque)
{
    produto(1, QStringLiteral("ARROZ"), 50, 10);
    TPrevenda p = nova(42, {item(1, 3, 10, 10)});
    p.setisOrcamento(true);
    p.setcodigoDoProfissional(6);
    p.setnrOrcamentoDia(8);
    p.setcodigoFormaPagamento(QStringLiteral("01"));
    ASSERT_TRUE(TDAOPrevenda::inserirPrevenda(p, false, false));
    EXPECT_EQ(um(QStringLiteral("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("O"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdProfissional FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 6);
    EXPECT_EQ(um(QStringLiteral("SELECT nrOrcamentoDia FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 8);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFormatacao FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("01"));
    EXPECT_EQ(conta("MemoOrcamento", 42), 0); // no note, no row
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 50);
}

// Each case takes a valid pre-sale, spoils one thing and expects the exact message, so a refusal
// can only come from that one change.
TEST_F(PrevendaEscrita, RecusasNaoGravamNada)
{
    produto(1, QStringLiteral("ARROZ"), 50, 10);
    const QString prefixo = QStringLiteral("Falha ao inserir pré-venda. Motivo: ");
    // One refusal: the label shown on failure, the change that spoils the pre-sale, and the reason
    // expected after the common prefix.
    struct Caso {
        const char* caso;
        std::function<void(TPrevenda&)> muda;
        QString motivo;
    };
    // The size of a price is checked before its sign: -1e12 is reported as over the limit, -1 as
    // negative. In the total case the price of 1e7 is itself within the limit, and only 1e6 × 1e7
    // = 1e13 goes over it. For the delivery place only the code after the bar is measured, so
    // "12345678901" counts 11 characters against 10. The other texts are also one or two
    // characters too long, just past the edge.
    const Caso casos[] = {
        {"sem vendedor", [](TPrevenda& p) { p.setvendedor(std::nullopt); }, QStringLiteral("Vendedor não encontrado")},
        {"sem cliente", [](TPrevenda& p) { p.setCliente(std::nullopt); }, QStringLiteral("Cliente não encontrado")},
        {"numero 0", [](TPrevenda& p) { p.setnumeroPrevenda(0); },
         QStringLiteral("Ocorreu um erro ao salvar a pré-venda. Motivo: Pré-Venda com número 0")},
        {"sem itens", [](TPrevenda& p) { p.itens.clear(); }, QStringLiteral("Pré-venda sem itens.")},
        // Hostile numbers: a quantity of zero or less would put stock back, a price must be one a
        // document can carry.
        {"quantidade negativa", [](TPrevenda& p) { p.itens[0].setquantidade(-5); },
         QStringLiteral("O valor de \"Quantidade do produto 1\" (-5) deve ser maior que zero.")},
        {"quantidade zero", [](TPrevenda& p) { p.itens[0].setquantidade(0); },
         QStringLiteral("O valor de \"Quantidade do produto 1\" (0) deve ser maior que zero.")},
        {"preço negativo", [](TPrevenda& p) { p.itens[0].setprecoVenda(-1e12); },
         QStringLiteral("O valor de \"Preço do produto 1\" (-1.000.000.000.000,00) ultrapassa o limite de 999.999.999.999,99.")},
        {"preço abaixo de zero", [](TPrevenda& p) { p.itens[0].setprecoVenda(-1); },
         QStringLiteral("O valor de \"Preço do produto 1\" não pode ser negativo (-1,00).")},
        {"preço não numérico", [](TPrevenda& p) { p.itens[0].setprecoVenda(std::nan("")); },
         QStringLiteral("O valor de \"Preço do produto 1\" não é um número válido.")},
        {"total acima do limite", [](TPrevenda& p) { p.itens[0].setquantidade(1e6); p.itens[0].setprecoVenda(1e7); },
         QStringLiteral("O valor de \"Total do produto 1\" (10.000.000.000.000,00) ultrapassa o limite de 999.999.999.999,99.")},
        // A text too long for its column names its field.
        {"lote longo", [](TPrevenda& p) { p.itens[0].setlote(QString(21, QLatin1Char('L'))); },
         QStringLiteral("O texto de \"Lote do produto 1\" tem 21 caracteres; o máximo é 20.")},
        {"CFOP longo", [](TPrevenda& p) { p.itens[0].setcfop(QStringLiteral("510200")); },
         QStringLiteral("O texto de \"CFOP do produto 1\" tem 6 caracteres; o máximo é 4.")},
        {"código do local de entrega longo",
         [](TPrevenda& p) { p.itens[0].setlocalEntrega(QStringLiteral("DEPÓSITO | 12345678901")); },
         QStringLiteral("O texto de \"Local de entrega do produto 1\" tem 11 caracteres; o máximo é 10.")},
        {"pedido longo", [](TPrevenda& p) { p.setdsReferencia(QString(61, QLatin1Char('P'))); },
         QStringLiteral("O texto de \"Nº do pedido do cliente\" tem 61 caracteres; o máximo é 60.")},
        {"forma de pagamento longa", [](TPrevenda& p) { p.setcodigoFormaPagamento(QString(11, QLatin1Char('F'))); },
         QStringLiteral("O texto de \"Forma de pagamento\" tem 11 caracteres; o máximo é 10.")},
        {"parcelas longas", [](TPrevenda& p) { p.setparcelasCartao(QString(51, QLatin1Char('1'))); },
         QStringLiteral("O texto de \"Parcelas do cartão\" tem 51 caracteres; o máximo é 50.")},
        {"forração longa", [](TPrevenda& p) { p.settipoForracao(QString(51, QLatin1Char('T'))); },
         QStringLiteral("O texto de \"Tipo de forração\" tem 51 caracteres; o máximo é 50.")},
    };
    for (const Caso& c : casos) {
        // A fresh pre-sale for each case, since the change is made on the object and would
        // otherwise carry over into the next one.
        TPrevenda p = nova(43, {item(1, 1, 10, 10)});
        // The note gives the insert something to write to MemoOrcamento, so the empty count of
        // that table below means something.
        p.setobservacao(QStringLiteral("NOTA"));
        c.muda(p);
        EXPECT_EQ(erroDe([&] { TDAOPrevenda::inserirPrevenda(p, false, true); }).toStdString(), (prefixo + c.motivo).toStdString())
            << c.caso;
    }
    // Checked once after all the cases: no case deletes anything, so a row left by any of them
    // would still be here.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MemoOrcamento")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento")).toInt(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 50);
}

// The salesman, the customer or the professional chosen on the screen and deleted by another
// station before the save: the pre-sale is refused naming the code, with nothing written and the
// stock untouched.
TEST_F(PrevendaEscrita, CodigoExcluidoEmOutraEstacaoRecusaAPrevenda)
{
    aceitaOrfaos(); // the other station's bare deletes
    produto(1, QStringLiteral("ARROZ"), 50, 10);
    // repoe holds the values that put the deleted person back after the case, so that the next one
    // starts with all three people present.
    const struct {
        const char* caso;
        int codigo;
        const char* repoe;
    } casos[] = {
        {"vendedor", 5, "(5, 'ANA', 'U', 'F', 'S')"},
        {"cliente", 20, "(20, 'CLIENTE VAREJO', 'C', 'F', 'S')"},
        {"profissional", 6, "(6, 'BETO', 'U', 'F', 'S')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TPrevenda p = nova(44, {item(1, 2, 10, 10)});
        // Set in every case, so that the third has a professional to lose. In the first two,
        // person 6 still exists and only the case's own code is missing.
        p.setcodigoDoProfissional(6);
        // The delete runs on a second connection and after the pre-sale was built, so the object
        // still names a person who is gone. Deleting first would not reproduce that situation.
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = :p"), {{"p", c.codigo}});
        // The expected reason comes from the shared message function, given the pre-sale and the
        // deleted code. The test therefore checks which code is named and does not repeat the
        // wording.
        EXPECT_EQ(erroDe([&] { TDAOPrevenda::inserirPrevenda(p, false, true); }).toStdString(),
                  (QStringLiteral("Falha ao inserir pré-venda. Motivo: ")
                   + zv::db::mensagemNomeadoExcluido(QStringLiteral("a pré-venda 44"), QString::number(c.codigo)))
                      .toStdString());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento")).toInt(), 0);
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 50);
        // Puts the person back with the same code. Without this the next case would lack two
        // people, and the message might name the wrong one.
        zv::db::executa(db(), QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES ")
                                  + QString::fromUtf8(c.repoe));
    }
}

// Makes the database itself fail halfway through a save, which no check made beforehand can
// prevent, and then tests how the insert behaves inside a transaction opened by its caller.
TEST_F(PrevendaEscrita, FalhaNoMeioDesfazTudo)
{
    produto(1, QStringLiteral("ARROZ"), 50, 10);
    produto(2, QStringLiteral("FEIJAO"), 20, 8);
    // The database refuses the second line: the header, the note, the first line and its stock
    // write must go too.
    if (emPostgres()) {
        sql(QStringLiteral("CREATE FUNCTION zv_recusa_segunda() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.cdIteLcto = 2 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$"));
        sql(QStringLiteral("CREATE TRIGGER tr_recusa_segunda BEFORE INSERT ON IteOrcamento FOR EACH ROW "
                           "EXECUTE FUNCTION zv_recusa_segunda()"));
    } else {
        // In SQLite, ABORT undoes only the failing statement and leaves the transaction open. The
        // rows written before it disappear only if the insert rolls the transaction back.
        sql(QStringLiteral("CREATE TRIGGER tr_recusa_segunda BEFORE INSERT ON IteOrcamento WHEN NEW.cdIteLcto = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    TPrevenda p = nova(44, {item(1, 2, 10, 10), item(2, 1, 8, 8)});
    p.setobservacao(QStringLiteral("NOTA"));
    const QString erro = erroDe([&] { TDAOPrevenda::inserirPrevenda(p, false, true); });
    // Only the prefix is compared, because the rest comes from the database and differs between
    // the engines.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha ao inserir pré-venda. Motivo: "))) << erro.toStdString();
    EXPECT_EQ(conta("Orcamento", 44), 0);
    EXPECT_EQ(conta("MemoOrcamento", 44), 0);
    EXPECT_EQ(conta("IteOrcamento", 44), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 50);

    // Inside a caller's transaction the insert joins it: the caller's rollback takes it back.
    TPrevenda boa = nova(45, {item(1, 2, 10, 10)});
    {
        // This transaction is never committed, so leaving the block rolls it back. Inside the
        // block the row is visible; afterwards the row and its stock change must be gone, which
        // would fail if the insert had committed on its own.
        zv::db::Transacao t(db());
        // The refusing trigger is still in place, but this pre-sale has a single line, numbered 1,
        // and passes it.
        ASSERT_TRUE(TDAOPrevenda::inserirPrevenda(boa, false, true));
        EXPECT_EQ(conta("Orcamento", 45), 1);
    }
    EXPECT_EQ(conta("Orcamento", 45), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 50);
}

// Deletes one of two identical pre-sales, so that a delete missing its number condition would show
// in the other.
TEST_F(PrevendaEscrita, ExcluirLevaItensENota)
{
    produto(1, QStringLiteral("ARROZ"));
    for (int nr : {1, 2}) {
        cabecalho(nr);
        linha(nr, 1, 1, 1, 10, 10);
        // The cancelled line has to go with the rest. A delete that filtered on live lines would
        // leave it behind without a header, and the count of 0 below would fail.
        linha(nr, 2, 1, 1, 10, 10, "C");
        insere("MemoOrcamento", {{"nrOrcamento", nr}, {"dsMemo", "NOTA"}});
    }
    TNEGPrevenda::excluirPrevenda(1);
    EXPECT_FALSE(TNEGPrevenda::existe(1));
    EXPECT_EQ(conta("MemoOrcamento", 1), 0);
    EXPECT_EQ(conta("IteOrcamento", 1), 0);
    // The other pre-sale keeps everything.
    EXPECT_TRUE(TNEGPrevenda::existe(2));
    EXPECT_EQ(conta("MemoOrcamento", 2), 1);
    EXPECT_EQ(conta("IteOrcamento", 2), 2);
}

// Follows one pre-sale as lines are added to it: the discount and the total must change with a
// live line and ignore the cancelled and excluded ones.
TEST_F(PrevendaEscrita, DescontoEmValorETotalContamSoItensVivos)
{
    produto(1, QStringLiteral("ARROZ"));
    produto(2, QStringLiteral("FEIJAO"));
    // 2 units at 10,00 with 1,00 off each.
    cabecalho(1);
    // Quantity 2, net 9, gross 10: the discount is 2 × (10 - 9) = 2,00.
    linha(1, 1, 1, 2, 9, 10);
    EXPECT_EQ(TNEGPrevenda::getDescontoValor(1), moeda("2,00"));
    // Cancelled and excluded lines count for neither the discount nor the total.
    linha(1, 2, 2, 3, 5, 8, "C");
    linha(1, 3, 2, 1, 5, 8, "T");
    // This live line adds 0.5 × (8 - 7) = 0,50, which makes 2,50. The two dead lines would have
    // added 9,00 and 3,00.
    linha(1, 4, 2, 0.5, 7, 8);
    EXPECT_EQ(TNEGPrevenda::getDescontoValor(1), moeda("2,50"));
    // A number without a pre-sale gives zero, not an error.
    EXPECT_EQ(TNEGPrevenda::getDescontoValor(99), zv::Currency());

    // Zeroing vlValor first makes sure the value checked below was really written by the
    // recalculation. nrDesconto is a percentage: 18 + 3,50 = 21,50, less 10 %, is 19,35.
    sql(QStringLiteral("UPDATE Orcamento SET nrDesconto = 10, vlValor = 0 WHERE nrOrcamento = 1"));
    TNEGPrevenda::recalculaValorTotal(1);
    // (2 × 9 + 0,5 × 7) less 10 %.
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 1"))), moeda("19,35"));
}

// The quantity applies to each line of the product and is not shared out among them. With two
// lines of 3, removing 1 leaves 2 on both, removing 3 deletes both, and removing 4, more than a
// line holds, changes nothing.
TEST_F(PrevendaEscrita, RemoverItemPelaQuantidade)
{
    produto(1, QStringLiteral("ARROZ"));
    const struct {
        double remover;
        int linhas;
        double restante;
    } casos[] = {{1, 2, 2}, {3, 0, 0}, {4, 2, 3}};
    for (const auto& c : casos) {
        // The lines are deleted before their header, so that none is left pointing at a header
        // that is gone.
        sql(QStringLiteral("DELETE FROM IteOrcamento"));
        sql(QStringLiteral("DELETE FROM Orcamento"));
        cabecalho(1);
        // Two lines of the same product: both are touched.
        linha(1, 1, 1, 3, 10, 10);
        linha(1, 2, 1, 3, 10, 10);
        TNEGPrevenda::removerItemPrevenda(1, 1, c.remover);
        EXPECT_EQ(conta("IteOrcamento", 1), c.linhas) << c.remover;
        // Skipped when no line remains, because MAX over no rows is NULL. With two lines left, the
        // maximum also shows that neither kept more than expected.
        if (c.linhas > 0) {
            EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT MAX(nrQtd) FROM IteOrcamento WHERE nrOrcamento = 1")).toDouble(),
                             c.restante) << c.remover;
        }
    }
}

// A purchase order is tied to a pre-sale through LivroPedido, one row per product. The test looks
// the order up by pre-sale and product, then removes one product and checks that the other stays.
TEST_F(PrevendaEscrita, PedidoDeCompraVinculado)
{
    insere("PedidoCompra", {{"nrLancto", 300}, {"dsFlag", "N"}});
    insere("ItePedComp", {{"nrLancto", 300}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", 2}});
    insere("ItePedComp", {{"nrLancto", 300}, {"cdIteLcto", 2}, {"cdProduto", 2}, {"nrQtd", 1}});
    // These rows are the link: order 300, pre-sale 5 and a product. ItePedComp holds the order's
    // own lines and does not name the pre-sale.
    insere("LivroPedido", {{"nrLancto", 300}, {"nrOrcamento", 5}, {"cdProduto", 1}, {"solicitado", 2}});
    insere("LivroPedido", {{"nrLancto", 300}, {"nrOrcamento", 5}, {"cdProduto", 2}, {"solicitado", 1}});

    EXPECT_EQ(TNEGPrevenda::buscaPedidoDeCompraVinculadoAProduto(5, 1), 300);
    // 0 means no linked order, whether the product is not in the link, as here, or the pre-sale
    // has no link at all, as in the next check.
    EXPECT_EQ(TNEGPrevenda::buscaPedidoDeCompraVinculadoAProduto(5, 9), 0);
    EXPECT_EQ(TNEGPrevenda::buscaPedidoDeCompraVinculadoAProduto(6, 1), 0);

    // Removes the product from both places: the link, so the search gives 0 again, and the order's
    // line in ItePedComp.
    TNEGPrevenda::removerItemDoPedidoDeCompra(5, 1);
    EXPECT_EQ(TNEGPrevenda::buscaPedidoDeCompraVinculadoAProduto(5, 1), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = 300 AND cdProduto = 1")).toInt(), 0);
    // The order's other product stays linked.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = 300")).toInt(), 1);
    EXPECT_EQ(TNEGPrevenda::buscaPedidoDeCompraVinculadoAProduto(5, 2), 300);
}

// Two pre-sales that differ in each property asked about, plus number 3, which does not exist, to
// show how each question treats an unknown number.
TEST_F(PrevendaConsultas, PerguntasSobreUmaPrevenda)
{
    produto(1, QStringLiteral("ARROZ"));
    // Person 6 gets a row in Profissional and person 5 does not. Both are named as professional by
    // a header, but only 6 yields a name.
    sql(QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (6)"));
    cabecalho(1);
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S', simplesRemessa = 1, cdProfissional = 6 WHERE nrOrcamento = 1"));
    linha(1, 1, 1, 1, 10, 10);
    sql(QStringLiteral("UPDATE IteOrcamento SET dsServico = 'MONTAGEM' WHERE nrOrcamento = 1"));
    insere("Comanda", {{"nrOrcamento", 1}});
    cabecalho(2);
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N', cdProfissional = 5 WHERE nrOrcamento = 2"));

    EXPECT_TRUE(TNEGPrevenda::existe(1));
    EXPECT_FALSE(TNEGPrevenda::existe(3));
    EXPECT_TRUE(TDAOPrevenda::emUso(1));
    EXPECT_FALSE(TDAOPrevenda::emUso(2));
    // An unknown number is an error for emUso, while existe and isSimplesRemessa answer false. A
    // caller of emUso therefore has to be ready for the exception.
    EXPECT_EQ(erroDe([] { TDAOPrevenda::emUso(3); }), QStringLiteral("Pré-venda ou orçamento não encontrado"));
    EXPECT_TRUE(TNEGPrevenda::isComanda(1));
    EXPECT_FALSE(TNEGPrevenda::isComanda(2));
    EXPECT_TRUE(TNEGPrevenda::isSimplesRemessa(1));
    EXPECT_FALSE(TNEGPrevenda::isSimplesRemessa(2));
    EXPECT_FALSE(TNEGPrevenda::isSimplesRemessa(3));
    EXPECT_EQ(TNEGPrevenda::getdsServicoItemPrevenda(1, 1), QStringLiteral("MONTAGEM"));
    EXPECT_EQ(TNEGPrevenda::getdsServicoItemPrevenda(1, 2), QString());
    EXPECT_EQ(TNEGPrevenda::getNomeProfissional(1), QStringLiteral("BETO"));
    EXPECT_EQ(TNEGPrevenda::getNomeProfissional(2), QString()); // 5 is no professional

    TNEGPrevenda::ConfirmaImpressao(1);
    EXPECT_EQ(um(QStringLiteral("SELECT confirmarImpressao FROM Orcamento WHERE nrOrcamento = 1")).toInt(), 1);
    // Pre-sale 2 keeps its NULL, which shows that the confirmation is limited to the number given.
    EXPECT_TRUE(um(QStringLiteral("SELECT confirmarImpressao FROM Orcamento WHERE nrOrcamento = 2")).isNull());
}

// The free quantity is the stock less what the live lines of open pre-sales hold. For product 1
// that is 10 - (3 + 1) = 6, so asking for 6 passes and 6.5 does not.
TEST_F(PrevendaConsultas, QuantidadeLivreDescontaPrevendasAbertas)
{
    produto(1, QStringLiteral("ARROZ"), 10);
    produto(2, QStringLiteral("FEIJAO"), 5);
    cabecalho(1);
    linha(1, 1, 1, 3, 10, 10);
    linha(1, 2, 1, 1, 10, 10);
    linha(1, 3, 1, 5, 10, 10, "C"); // cancelled: holds nothing
    cabecalho(2, "S");              // closed: holds nothing
    linha(2, 1, 1, 5, 10, 10);
    // A quote counts as open when it is loaded, but it reserves no stock here. Had it counted, its
    // 5 would have left only 1 free.
    cabecalho(3, "O");              // a quote holds nothing
    linha(3, 1, 1, 5, 10, 10);
    const TPrevenda vazia;
    EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(vazia, 1, 6));
    EXPECT_FALSE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(vazia, 1, 6.5));
    // No line holds product 2, and asking for exactly its stock of 5 is allowed.
    EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(vazia, 2, 5));
    // An unknown product answers false and does not throw.
    EXPECT_FALSE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(vazia, 99, 1));
}

// A line whose situation was stored as NULL (an import, another program) is a live line: it counts
// wherever a cancelled ("C") or excluded ("T") one does not.
TEST_F(PrevendaConsultas, LinhaSemSituacaoEstaViva)
{
    produto(1, QStringLiteral("ARROZ"), 10);
    cabecalho(1);
    linha(1, 1, 1, 2, 9, 10);
    // The NULL situation is written directly. In SQL a comparison such as dsSituacao <> 'C' is not
    // true for NULL, so a query that filters on it without handling NULL would silently drop this
    // line.
    insere("IteOrcamento", {{"nrOrcamento", 1}, {"cdIteLcto", 2}, {"cdProduto", 1}, {"nrQtd", 3}, {"vlPreco", 8.0},
                            {"vlDesconto", 10.0}, {"dsSituacao", QVariant()}, {"nrLote", "L1"}});
    linha(1, 3, 1, 4, 9, 10, "C");
    // The batch holds 10 units of product 1. Among the lines above, only the one without a
    // situation names batch L1.
    insere("IteLote", {{"cdProduto", 1}, {"nrLote", "L1"}, {"nrqtd", 10.0}});
    // Product 50 is composed of one unit of product 1, so the number that can be made equals the
    // free stock of product 1.
    insere("Formula", {{"cdProduto", 50}, {"cdProdFormula", 1}, {"nrQtd", 1.0}});

    // Discount 2 × 1,00 + 3 × 2,00; total 2 × 9,00 + 3 × 8,00.
    EXPECT_EQ(TNEGPrevenda::getDescontoValor(1), moeda("8,00"));
    // The total is 18 + 24 = 42. Without the NULL line it would be 18, and with the cancelled one
    // it would be 36 more.
    TNEGPrevenda::recalculaValorTotal(1);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 1"))), moeda("42,00"));
    // Both live lines hold 5 of the stock of 10.
    const TPrevenda vazia;
    EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(vazia, 1, 5));
    // 10 less 2 and 3 leaves 5, so 5.5 is too much. If the NULL line were ignored, 8 would seem
    // free and this would pass.
    EXPECT_FALSE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(vazia, 1, 5.5));
    // 10 in the batch less the 3 of the NULL line.
    EXPECT_DOUBLE_EQ(TDAOProduto::QuantidadeDispNoLote(QStringLiteral("L1"), 1), 7);
    // 5 free units of the component at one unit each make 5 of the composed product.
    EXPECT_EQ(zv::dominio::getEstoqueProdutoComposto(db(), 50, 1), 5);
    // The loads list both.
    EXPECT_EQ(TNEGPrevenda::getPrevenda(1, false, false).itens.size(), 2);
    // The store's own load is a separate path and returns an optional, so it is checked for a
    // value before its items are read. It must count the same two live lines as the load above.
    const std::optional<TPrevenda> loja = TNEGLojaPrevenda::getPrevenda(1);
    ASSERT_TRUE(loja);
    EXPECT_EQ(loja->itens.size(), 2);
}
