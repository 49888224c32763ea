#include "TesteRecibos.h"
#include "NomeadosTeste.h"
#include "frame/util/FuncoesNumero.h"
#include "payables/recibos/ReciboAvulso.h"

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class ReciboAvulso : public TesteRecibos {
protected:
    void SetUp() override
    {
        TesteRecibos::SetUp();
        pessoa(20, u("FORNECEDOR X"), true, u("12345678901"));
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {1});
    }
    void TearDown() override
    {
        GravaIniQuillon(u("RECIBO"), u("NumeroPeloOrcamento"), QString());
        TesteRecibos::TearDown();
    }
    QString emite(const QString& assinante, const char* valor = "75,00")
    {
        return gravaReciboAvulso(db(), {20, QDate(2024, 3, 30), assinante, moeda(valor), u("Aluguel")});
    }
};

// An issue stores the receipt with its signer (a typed signer without code is the store, 1) and one
// item of the amount, under the number the database gives.
TEST_F(ReciboAvulso, EmissaoGravaReciboComAssinanteEItem)
{
    const QString primeiro = emite(u("FORNECEDOR X | 20"));
    const QString segundo = emite(u("LOJA MODELO LTDA"), "10,00");
    EXPECT_EQ(segundo.toInt(), primeiro.toInt() + 1);
    EXPECT_EQ(coluna(u("SELECT CAST(cdPessoa_1 AS VARCHAR(5)) || ' ' || dsObs FROM Recibo ORDER BY nrRecibo")),
              (QStringList{u("20 Aluguel"), u("1 Aluguel")}));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlPagamento FROM IteRecibo WHERE nrRecibo = :n"), {{"n", primeiro.toInt()}})),
              moeda("75,00"));

    // The reprint shows the stored signer; the store's own code reads back as the store.
    const ReciboCarregado r = carregaRecibo(db(), primeiro.toInt());
    ASSERT_TRUE(r.achado);
    EXPECT_EQ(r.cliente, u("FORNECEDOR X|20"));
    EXPECT_EQ(r.assinante, u("FORNECEDOR X|20"));
    EXPECT_EQ(r.valor, moeda("75,00"));
    EXPECT_EQ(r.data, QDate(2024, 3, 30));
    EXPECT_TRUE(carregaRecibo(db(), segundo.toInt()).assinante.isEmpty());
    EXPECT_FALSE(carregaRecibo(db(), 999).achado);

    // An amount of zero or less, or one past what a document carries, is refused naming the field
    // and stores nothing.
    for (const auto& [valor, mensagem] : {std::pair{"-10,00", "O valor de \"Valor\" deve ser maior que zero (-10,00)."},
                                          std::pair{"0,00", "O valor de \"Valor\" deve ser maior que zero (0,00)."},
                                          std::pair{"1000000000000,00", "O valor de \"Valor\" (1.000.000.000.000,00) ultrapassa o limite "
                                                                        "de 999.999.999.999,99."}}) {
        try {
            emite(u("LOJA MODELO LTDA"), valor);
            ADD_FAILURE() << valor;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem));
        }
        EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), 2);
        EXPECT_EQ(um(u("SELECT COUNT(*) FROM IteRecibo")).toInt(), 2);
    }
}

// Only an installation listed in [RECIBO] NumeroPeloOrcamento numbers its receipts from the quote
// counter (and stores no receipt); every other one stores the receipt.
TEST_F(ReciboAvulso, ContadorDoOrcamentoSoNaInstalacaoListada)
{
    zv::configuracao::gravaColunas(db(), {{u("campo_19"), u("LOJAX")}});
    sql(u("INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT (cdCodigo) DO NOTHING"));
    sql(u("UPDATE Sequencial SET nrOrcamento = 41 WHERE cdCodigo = 1"));
    EXPECT_FALSE(reciboPeloContadorOrcamento());
    emite(u("LOJA MODELO LTDA"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), 1);

    GravaIniQuillon(u("RECIBO"), u("NumeroPeloOrcamento"), u("OUTRA, lojax"));
    EXPECT_TRUE(reciboPeloContadorOrcamento());
    EXPECT_EQ(emite(u("LOJA MODELO LTDA")), u("42"));
    EXPECT_EQ(emite(u("LOJA MODELO LTDA")), u("43"));
    EXPECT_EQ(um(u("SELECT nrOrcamento FROM Sequencial WHERE cdCodigo = 1")).toInt(), 43);
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), 1);
    EXPECT_FALSE(reciboAvulsoSegundaVia());
}

// The payment data of a stored receipt and the balance of a reprint: a receipt of money paid counts
// the person's payables only, one of money received the receivables only, a free receipt nothing.
TEST_F(ReciboAvulso, PagamentoESaldoPeloLadoDoRecibo)
{
    emAberto(u("0900"), 20, true, "30,00");
    emAberto(u("0901"), 20, false, "500,00");
    const int pago = lancamento(u("0001"), 20, false, {{"Dinheiro", "100,00"}, {"Cartão", "50,00"}}, u("Conta de luz"));
    const int recebido = lancamento(u("0002"), 20, true, {{"Dinheiro", "80,00"}});
    // A second document on the same receipt lists each means once still.
    TDAOBaixaParcela::ItemRecibo item;
    item.nrRecibo = pago;
    item.dsLancamento = u("0001");
    item.dsDocumento = u("0001-B");
    item.vlPagamento = moeda("10,00");
    item.cdPessoa = 20;
    item.dsStatus = u("A");
    TDAOBaixaParcela::insereItemRecibo(db(), item);
    const PagamentoRecibo p = pagamentoRecibo(db(), pago);
    EXPECT_EQ(p.direcao, u("D"));
    EXPECT_EQ(p.cdPessoa, 20);
    EXPECT_EQ(p.observacao, u("Conta de luz"));
    EXPECT_EQ(p.meios, (QStringList{u("Dinheiro: R$ 100,00"), u("Cartão: R$ 50,00")}));
    EXPECT_EQ(saldoAtualRecibo(db(), p), moeda("30,00"));
    EXPECT_EQ(saldoAtualRecibo(db(), pagamentoRecibo(db(), recebido)), moeda("500,00"));
    const PagamentoRecibo livre = pagamentoRecibo(db(), emite(u("LOJA MODELO LTDA")).toInt());
    EXPECT_FALSE(livre.temCaixa);
    EXPECT_EQ(saldoAtualRecibo(db(), livre), zv::Currency());
    // The stored signer is not shown for a receipt with cash rows.
    EXPECT_TRUE(carregaRecibo(db(), recebido).assinante.isEmpty());
}

// The 40-column text of the receipt screen: the words on one or two lines (cut at 86), the sentence
// in slices of 47 (cut at 376), a free receipt's cash line, a reprint's means and items.
TEST_F(ReciboAvulso, Texto40Colunas)
{
    TextoReciboAvulso t;
    t.cabecalho = u("CAB");
    t.numero = u("12");
    t.data = u("31/03/2024");
    t.valor = moeda("10,00");
    t.sentenca = sentencaRecibo(u("ANA"), QString());
    t.usuario = u("USUARIO");
    QStringList l = linhasReciboAvulso40(t);
    ASSERT_EQ(t.sentenca.size(), 96);
    EXPECT_EQ(l.mid(0, 12), (QStringList{u("CAB"), u(" "), u("RECIBO      n:  12      Emissão: 31/03/2024"), u(" "),
                                         ValorPorExtenso(u("       10,00")), u(" "), t.sentenca.left(47), t.sentenca.mid(47, 47),
                                         t.sentenca.mid(94), u(" "), u("         FORMA DE PAGAMENTO: "),
                                         u("       Dinheiro.........: 10,00")}));
    EXPECT_FALSE(l.contains(u("LANCAMENTO  EMISSAO    DOCUMENTO    VALOR")));
    EXPECT_EQ(l.mid(12, 9), (QStringList{u(" "), u("      Documento sem valor fiscal"), u(" "), u(" "),
                                         u(" ------------------------------------"), u("                RESPONSAVEL"), u(" "),
                                         QString(41, QLatin1Char('-')), u("USUARIO")}));
    EXPECT_EQ(l.size(), 28);
    EXPECT_EQ(l.last(), QString(QChar(27)) + u("m"));

    // Long words: two lines, the rest cut.
    t.valor = moeda("777777777,77");
    const QString extenso = ValorPorExtenso(u("777777777,77"));
    ASSERT_GT(extenso.size(), 86);
    l = linhasReciboAvulso40(t);
    EXPECT_EQ(l.at(4), extenso.left(46));
    EXPECT_EQ(l.at(5), extenso.mid(46, 40));

    // A sentence above 376 characters: eight slices.
    t.sentenca = sentencaRecibo(QString(150, QLatin1Char('N')), QString(200, QLatin1Char('R')));
    ASSERT_GT(t.sentenca.size(), 376);
    l = linhasReciboAvulso40(t);
    const int inicio = l.indexOf(t.sentenca.left(47));
    ASSERT_GE(inicio, 0);
    EXPECT_EQ(l.mid(inicio, 8).join(QString()), t.sentenca.left(376));
    EXPECT_EQ(l.at(inicio + 8), u(" "));

    // A reprint with cash rows: its means, the note and the items.
    t.sentenca = u("S");
    t.pagamentos = QStringList{u("Dinheiro: R$ 100,00")};
    t.observacao = u("Conta de luz");
    t.itens = {{u("0001"), u("0001"), QDate(2024, 3, 31), moeda("150,00")}};
    l = linhasReciboAvulso40(t);
    const int forma = l.indexOf(u("         FORMA DE PAGAMENTO: "));
    EXPECT_EQ(l.mid(forma, 7), (QStringList{u("         FORMA DE PAGAMENTO: "), u("Dinheiro: R$ 100,00"), u(" "),
                                            u("Obs: Conta de luz"), u(" "), u("LANCAMENTO  EMISSAO    DOCUMENTO    VALOR"),
                                            u("0001        31/03/2024 0001         150,00")}));
}

} // namespace
