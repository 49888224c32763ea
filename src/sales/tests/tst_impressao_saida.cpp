#include "ImpressaoVendaTeste.h"

#include "platform/core/Erro.h"
#include "platform/text/Win1252.h"
#include "sales/impressao/ComprovanteSaida.h"

#include <gtest/gtest.h>

using namespace zv::vendas;

namespace {

const char* const kPergunta40 = "Deseja imprimir esse pedido na impressora de 40 colunas?";
const char* const kMeiaFolha = "Imprimir em meia folha?";

QString erroDe(const TSaidaGravada& s)
{
    try {
        ImprimeComprovanteSaida(s);
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
    return {};
}

} // namespace

// The sale slip reaches the print command byte for byte as the golden file (Windows-1252, CR LF,
// the cut command last), and the order prints after it.
TEST_F(TesteImpressaoVenda, ComprovanteDe40ColunasIgualAoArquivoDeReferencia)
{
    EXPECT_EQ(erroDe(saida), QString());
    EXPECT_EQ(perguntas(), QStringList({u(kPergunta40), u(kMeiaFolha)}));
    EXPECT_EQ(recebido(), dado("comprovante_saida.txt"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0]->tamanho, QSizeF(210, 140));
}

// A failing print command is reported to the save (which has already committed and reset the
// screen), and the order still prints.
TEST_F(TesteImpressaoVenda, FalhaDaImpressoraEReportadaEOPedidoSaiMesmoAssim)
{
    comandoImpressao(3);
    const QString erro = erroDe(saida);
    EXPECT_TRUE(erro.startsWith(u("Não foi possível imprimir o comprovante de 40 colunas: A impressão falhou"))) << erro.toStdString();
    EXPECT_EQ(pedidos.size(), 1u);
}

// When the 40-column slip is offered: a payment or kind 2, Texto.txt present, campo_26 "S".
TEST_F(TesteImpressaoVenda, QuandoOComprovanteEOferecido)
{
    struct Caso {
        const char* nome;
        int tipo;
        bool comPagamento;
        bool comTexto;
        const char* campo26;
        bool oferece;
    };
    const Caso casos[] = {
        {"venda com pagamento", 1, true, true, "S", true},
        {"sem Texto.txt", 1, true, false, "S", false},
        {"campo_26 desligado", 1, true, true, "N", false},
        {"outras saídas sem pagamento", 2, false, true, "S", true},
        {"conserto sem pagamento", 3, false, true, "S", false},
    };
    EstadoLogin().dsImprimePedido = u("N");
    for (const Caso& c : casos) {
        mensagens().limpa();
        QFile::remove(zv::pastas::arquivo(u("recebido.txt")));
        saida.tipo = c.tipo;
        saida.pagamento = c.comPagamento ? &pagamento : nullptr;
        EstadoLogin().perguntaComprovante40 = u(c.campo26);
        if (!c.comTexto)
            QFile::remove(zv::pastas::arquivo(u("Texto.txt")));
        else if (!QFile::exists(zv::pastas::arquivo(u("Texto.txt"))))
            QFile(zv::pastas::arquivo(u("Texto.txt"))).open(QIODevice::WriteOnly);
        EXPECT_EQ(erroDe(saida), QString()) << c.nome;
        EXPECT_EQ(perguntas().contains(u(kPergunta40)), c.oferece) << c.nome;
        EXPECT_EQ(!recebido().isEmpty(), c.oferece) << c.nome;
    }
    EXPECT_TRUE(pedidos.empty());
}

// Kind 2 without payment: the "OUTRAS SAIDAS" slip with the reason and no payment lines; a "No"
// prints nothing and the order still follows.
TEST_F(TesteImpressaoVenda, OutrasSaidasSemPagamentoENaoAoComprovante)
{
    saida.tipo = 2;
    saida.pagamento = nullptr;
    saida.temDialogoPagamento = false;
    saida.observacaoPagamento.clear();
    saida.motivo = u("BRINDE DE INAUGURACAO");
    EstadoLogin().dsImprimePedido = u("N");
    EXPECT_EQ(erroDe(saida), QString());
    const QStringList linhas = zv::win1252::decodifica(recebido()).split(u("\r\n"));
    EXPECT_EQ(linhas.value(0), u("      O U T R A S   S A I D A S        "));
    const qsizetype forma = linhas.indexOf(u("Forma de Pagamento: "));
    ASSERT_GT(forma, 0);
    EXPECT_EQ(linhas.mid(forma + 1, 2), QStringList({u("OBS: SEM VALOR FISCAL/SIMPLES CONFERENCIA"), u("BRINDE DE INAUGURACAO")}));

    QFile::remove(zv::pastas::arquivo(u("recebido.txt")));
    EstadoLogin().dsImprimePedido = u("S");
    mensagens().responde({false, true});
    EXPECT_EQ(erroDe(saida), QString());
    EXPECT_TRUE(recebido().isEmpty());
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0]->textosDe(u("QRLblTitulo")), QStringList({u("Outras Saídas")}));
}

// A supplier return asks its own question, prints the return slip and never the order.
TEST_F(TesteImpressaoVenda, DevolucaoAoFornecedorImprimeSoOComprovanteDela)
{
    aceitaOrfaos(); // its fixture re-keys the launch with a bare statement, not its instalments
    sql("UPDATE Lancto SET dsStatus = 'M'");
    sql("UPDATE IteLcto SET dsStatus = 'M'");
    insere("Fornecedor", {{"cdPessoa", 7}});
    saida.tipo = 7;
    saida.dsStatus = u("M");
    saida.pagamento = nullptr;
    EstadoLogin().perguntaComprovante40 = u("N");
    QFile::remove(zv::pastas::arquivo(u("Texto.txt")));
    EXPECT_EQ(erroDe(saida), QString());
    EXPECT_EQ(perguntas(), QStringList({u("Deseja imprimir essa devolução na impressora de 40 colunas?")}));
    EXPECT_TRUE(pedidos.empty());
    const QStringList linhas = zv::win1252::decodifica(recebido()).split(u("\r\n"));
    EXPECT_EQ(linhas.value(0), u("         DEVOLUCAO FORNECEDOR          "));
    EXPECT_EQ(linhas.value(5), u("Fornecedor: JOÃO AÇÃO DA SILVA"));
    EXPECT_EQ(linhas.value(9), QString(39, QLatin1Char('-')));
    EXPECT_EQ(linhas.value(10), u("Funcion.: MARIA"));
    EXPECT_EQ(linhas.value(12), u("Lancamento: 000123 16/03/2026 10:00:00"));
    EXPECT_EQ(linhas.value(17), u("9     ") + u("COLA").leftJustified(40));
    EXPECT_FALSE(linhas.contains(u("Forma de Pagamento: ")));
    EXPECT_EQ(linhas.mid(linhas.size() - 10, 3),
              QStringList({u(" "), u("Assinatura:_____________________________"), u("OBS: SEM VALOR FISCAL/SIMPLES CONFERENCIA")}));
}

// The slip's lines from values: long names and codes, a total above the subtotal, transfers by
// their payment code, the observation's fallback.
TEST(ComprovanteSaida, LinhasDoComprovante)
{
    using namespace zv::vendas::impressao;
    DadosComprovanteSaida d;
    d.tipo = 1;
    d.momento = QDateTime(QDate(2026, 3, 16), QTime(8, 5, 9));
    d.itens = {{QStringLiteral("1234567890"), QString(40, QLatin1Char('X')), 1, 2, 2},
               {QStringLiteral("12345678"), QStringLiteral("AB"), 3, 1.005, 1.005}};
    d.subTotal = zv::Currency::deInteiro(10);
    d.total = zv::Currency::deInteiro(12);
    PagamentoComprovante p;
    p.transferencia = zv::Currency::deInteiro(12);
    p.transferencias = {{QStringLiteral("17"), zv::Currency::deInteiro(5)}, {QStringLiteral("99"), zv::Currency::deInteiro(4)},
                        {QStringLiteral("16"), zv::Currency::deInteiro(3)}};
    d.pagamento = p;
    const QStringList l = TextoComprovanteSaida(d);
    EXPECT_EQ(l.value(18), QStringLiteral("1234567890 ") + QString(31, QLatin1Char('X')));
    EXPECT_EQ(l.value(18).size(), 42);
    EXPECT_EQ(l.value(20), QStringLiteral("12345678 AB").leftJustified(40));
    EXPECT_EQ(l.value(21), QStringLiteral("3,00   1,01     1,01         3,02     "));
    EXPECT_TRUE(l.contains(QStringLiteral("DESCONTO ( R$ ) -2,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("Pedido N.:    16/03/2026 08:05:09")));
    const qsizetype forma = l.indexOf(QStringLiteral("Forma de Pagamento: "));
    EXPECT_EQ(l.mid(forma + 1, 3), QStringList({QStringLiteral("PIX: 5,00"), QStringLiteral("Dep. Bancario: 3,00"),
                                                QStringLiteral("OBS: SEM VALOR FISCAL/SIMPLES CONFERENCIA")}));
    EXPECT_EQ(l.mid(l.size() - 6), finalComprovante());
    EXPECT_EQ(finalComprovante().last(), QString(QChar(27)) + QLatin1Char('m'));
}

// Every item of the launch is on the slip, also a product whose last supplier is the customer.
TEST_F(TesteImpressaoVenda, ItemDeFornecedorQueEOClienteSaiNoComprovante)
{
    sql("UPDATE Produto SET cdPessoa = 7 WHERE cdProduto = 9");
    EstadoLogin().dsImprimePedido = u("N");
    EXPECT_EQ(erroDe(saida), QString());
    const QStringList linhas = zv::win1252::decodifica(recebido()).split(u("\r\n"));
    EXPECT_EQ(linhas.value(18), u("9     ") + u("COLA").leftJustified(34));
    EXPECT_EQ(linhas.value(20), u("10    ") + u("PARAFUSO SEXTAVADO INOX 1/4 COM").leftJustified(34));
}

// A quantity of three decimals prints whole on the 40-column slips (12,375 kg, not 12,38): the
// line's total is that quantity times the price, as printed beside it.
TEST(ComprovanteSaida, QuantidadeDeTresCasasInteira)
{
    using namespace zv::vendas::impressao;
    DadosComprovanteSaida d;
    d.itens = {{QStringLiteral("7"), QStringLiteral("QUEIJO"), 12.375, 10, 10}, {QStringLiteral("8"), QStringLiteral("PAO"), 2, 1, 1}};
    for (const QStringList& l : {TextoComprovanteSaida(d), TextoComprovanteDevolucao(d), TextoReimpressaoPedido(d, false, {})}) {
        EXPECT_TRUE(l.contains(QStringLiteral("12,375 10,00    10,00        123,75   "))) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("2,00   1,00     1,00         2,00     ")));
    }
}
