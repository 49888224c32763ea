/*
 * Checks the receipt of a settled launch in its two forms, the 40-column text and the graphic
 * page. Each case stores a launch in the test database, fills a DadosReciboLancamento with the
 * same values and compares what comes out with literal text. The expense built by the fixture and
 * the expected lines in gabaritoDespesa form a pair that two tests share, so a change to one has
 * to be made in the other. Answers to questions have to be queued before the print call that asks
 * them.
 */
#include "TesteRecibos.h"
#include "NomeadosTeste.h"
#include "frame/data/FuncoesBanco.h"
#include "payables/despesas/GravaLancamentoQuitado.h"
#include "platform/text/Win1252.h"

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class ReciboLancamento : public TesteRecibos {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the calls after it work on db(). Person 20 has an
        // 11-digit document, printed as a CPF, and person 21 is the one given a legal name, which
        // the revenue test needs.
        TesteRecibos::SetUp();
        pessoa(20, u("FORNECEDOR X"), true, u("12345678901"));
        pessoa(21, u("CLIENTE Y"), false, u("11222333000144"), u("CLIENTE Y COMERCIO LTDA"));
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {1});
    }
    // The expense of the check: 150,00 paid 100,00 in cash and 50,00 by card.
    DadosReciboLancamento despesa()
    {
        DadosReciboLancamento d;
        d.dsLancamento = u("0001");
        d.cdPessoa = 20;
        // The amounts are given twice, to the stored launch and to the fields below. The amount in
        // words follows the fields, so both sets have to stay equal: 100,00 + 50,00 gives the
        // 150,00 of the expected text.
        d.nrRecibo = lancamento(u("0001"), 20, false, {{"Dinheiro", "100,00"}, {"Cartão", "50,00"}}, u("Conta de luz"));
        d.dinheiro = moeda("100,00");
        d.cartao = moeda("50,00");
        d.observacao = u("Conta de luz");
        return d;
    }
    std::shared_ptr<zv::rel::ModeloPaginas> grafico(const DadosReciboLancamento& d, const QString& foto)
    {
        // The result is null when nothing was printed, so callers test the pointer before reading
        // the page.
        return previa([&] { ImprimeRecibo(nullptr, d); }, foto);
    }
};

// The 40-column receipt of the expense, line by line.
QStringList gabaritoDespesa(int nrRecibo)
{
    const auto u = [](const char* t) { return QString::fromUtf8(t); };
    const QString nr = QString::number(nrRecibo);
    // Position matters here: the words are at index 4 and "Recebi(emos)" at index 7, which the
    // test without words relies on. Apart from the header and the receipt number all is fixed,
    // including the date 31/03/2024 and operator 7.
    return QStringList{
        CabecalhoCupom(),
        u(" "),
        u("RECIBO      n:  ") + nr + u("      Emissão: 31/03/2024"),
        u(" "),
        u("CENTO E CINQUENTA REAIS"),
        u(" "),
        u(" "),
        u("Recebi(emos) de(a) LOJA MODELO LTDA"),
        u(" , a importancia liquida acima discriminada."),
        u("Correspondente ao Recebimento de Titulo(s), para"),
        u("clareza firmo o presente."),
        u(" "),
        u("         FORMA DE PAGAMENTO: "),
        u("       Dinheiro.........: 100,00"),
        u("       Cartao...........: 50,00"),
        u(" "),
        u("Obs: Conta de luz"),
        u("LANCAMENTO  EMISSAO    DOCUMENTO    VALOR"),
        u("0001        31/03/2024 0001         150,00"),
        u(" "),
        u("      Documento sem valor fiscal"),
        u(" "),
        u(" ------------------------------------"),
        u("                RESPONSAVEL"),
        u("-----------------------------------------"),
        u("         Usuario: 7-JOSE CAIXA"),
        u(" "),
        u(" "),
        u(" "),
        QString(QChar(27)) + u("m"),
    };
}

TEST_F(ReciboLancamento, Despesa40ColunasIgualAoGabarito)
{
    const DadosReciboLancamento d = despesa();
    const QStringList esperado = gabaritoDespesa(d.nrRecibo);
    const QStringList linhas = textoRecibo40(d);
    EXPECT_EQ(linhas, esperado) << linhas.join(u("\n")).toStdString();

    // Printed on the counter printer, after the warning about the missing Texto.txt.
    const QString recebido = impressoraDeTeste();
    // The printer output is read back from the file named by recebido, so the test printer has to
    // be set up before this call.
    ImprimeRecibo40(nullptr, d);
    EXPECT_EQ(mensagens().ultimo(),
              u("Arquivo necessário para impressão Texto.txt não encontrado. Após criar o arquivo, click no botão OK"));
    QFile f(recebido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The printed bytes are Windows-1252, so they are decoded before being compared with Unicode
    // text.
    const QString impresso = zv::win1252::decodifica(f.readAll());
    EXPECT_TRUE(impresso.contains(u("       Dinheiro.........: 100,00"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(u("0001        31/03/2024 0001         150,00")));
}

// The same receipt when the expense screen's own save wrote the entry.
TEST_F(ReciboLancamento, Despesa40ColunasDaGravacaoDaTela)
{
    PedidoLancamentoQuitado p;
    p.dsLancamento = u("0001");
    p.dsDocumento = u("0001");
    p.dsObservacao = u("Conta de luz");
    p.cdPessoa = 20;
    p.nmPessoa = u("FORNECEDOR X");
    p.cdTipo = 1;
    // Dates, operator, document and note repeat what the expected lines contain; changing one here
    // breaks the comparison with gabaritoDespesa.
    p.dtPagamento = QDate(2024, 3, 31);
    p.dtData = QDate(2024, 3, 31);
    p.operador = 7;
    p.valores.dinheiro = moeda("100,00");
    p.valores.cartao = moeda("50,00");
    DadosReciboLancamento d;
    d.dsLancamento = p.dsLancamento;
    d.cdPessoa = p.cdPessoa;
    d.nrRecibo = gravaLancamentoQuitado(db(), p);
    d.dinheiro = p.valores.dinheiro;
    d.cartao = p.valores.cartao;
    d.observacao = p.dsObservacao;
    const QStringList linhas = textoRecibo40(d);
    EXPECT_EQ(linhas, gabaritoDespesa(d.nrRecibo)) << linhas.join(u("\n")).toStdString();
}

// The graphic receipt of an expense: the store pays, the creditor signs with his CPF and address;
// the balance counts only his payables (30,00), never his receivables (500,00), and prints always.
// An older receipt of the same launch number and creditor is not the one shown.
TEST_F(ReciboLancamento, DespesaGraficaCredorAssinaComSaldoAPagar)
{
    const int antigo = lancamento(u("0001"), 20, false, {{"Ch a Vista", "80,00"}});
    // Only the launch and its instalment are deleted, so that despesa() can store number 0001
    // again while the older receipt of 80,00 stays as the decoy.
    sql(u("DELETE FROM Parcela WHERE dsLancamento = '0001'"));
    sql(u("DELETE FROM Lancto WHERE dsLancamento = '0001'"));
    const DadosReciboLancamento d = despesa();
    // Without two distinct receipts, the older one first, the checks on number and payment means
    // below would prove nothing.
    ASSERT_GT(d.nrRecibo, antigo);
    // The two amounts differ so that a mix-up shows: only payables give 30,00, while a sum would
    // give 530,00 and a difference 470,00.
    emAberto(u("0900"), 20, true, "30,00");
    emAberto(u("0901"), 20, false, "500,00");

    mensagens().responde({true});
    const auto m = grafico(d, u("recibo_despesa_grafico.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(mensagens().ultimo(), u("Imprimir em meia folha?"));
    // "Yes" to the half sheet gives a page 140 high, against 297 for the whole page further down.
    EXPECT_DOUBLE_EQ(m->tamanho.height(), 140);
    fotoPagina(*m, 0, u("recibo_despesa_pagina.png"));
    EXPECT_EQ(m->textosDe(u("QRLblNr")), QStringList{u("Nº ") + QString::number(d.nrRecibo)});
    // The sentence may come back in several pieces, so they are joined with spaces before the
    // comparison.
    EXPECT_EQ(m->textosDe(u("QRETexto")).join(u(" ")),
              u("Recebi(emos) de(a) LOJA MODELO LTDA a importância líquida acima discriminada. Para clareza firmo o presente."));
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("FORNECEDOR X")});
    EXPECT_EQ(m->textosDe(u("QRLblCGCAssinante")), QStringList{u("CPF: 123.456.789-01")});
    EXPECT_EQ(m->textosDe(u("QRLblEndAssinante")), QStringList{u("RUA B - CENTRO - ARACAJU - SE - 49000000")});
    EXPECT_EQ(m->textosDe(u("QRLblValor")), QStringList{u("R$ 150,00")});
    EXPECT_EQ(m->textosDe(u("QrlForma")), QStringList{u("Forma de Pagamento:  Dinheiro: R$ 100,00 Cartão: R$ 50,00")});
    EXPECT_EQ(m->textosDe(u("QrlRestante")), QStringList{u("Saldo devedor: R$ 30,00")});
    EXPECT_EQ(m->textosDe(u("QRLblObs")), QStringList{u("Conta de luz")});
    EXPECT_EQ(m->textosDe(u("QRLabel13")), QStringList{u("ARACAJU,")});
    // This is the current date of the test environment, not the payment date 31/03/2024 that the
    // 40-column text shows.
    EXPECT_EQ(m->textosDe(u("QRlblData")), QStringList{u("02/04/2024")});
    EXPECT_TRUE(m->textosDe(u("QRLblEmpresa")).isEmpty()); // the company header is not printed
    EXPECT_EQ(m->textosDe(u("dsLancamento")), QStringList{u("0001")});

    // "No" to the half sheet: a whole A4 page.
    mensagens().responde({false});
    const auto inteira = grafico(d, u("recibo_despesa_inteira.png"));
    ASSERT_TRUE(inteira);
    EXPECT_DOUBLE_EQ(inteira->tamanho.height(), 297);
}

// The graphic receipt of a revenue: the debtor's legal name and the note in the text, the store
// signs, the balance counts only the receivables; one document asks no page question.
TEST_F(ReciboLancamento, ReceitaGraficaLojaAssinaComSaldoAReceber)
{
    // Same two open amounts as in the expense test, now for the debtor; here the expected balance
    // is the other one, 500,00.
    emAberto(u("0900"), 21, true, "30,00");
    emAberto(u("0901"), 21, false, "500,00");
    DadosReciboLancamento d;
    d.receita = true;
    d.dsLancamento = u("0002");
    d.cdPessoa = 21;
    d.nrRecibo = lancamento(u("0002"), 21, true, {{"Dinheiro", "60,00"}, {"PIX", "20,00"}}, u("Aluguel de sala"));
    d.dinheiro = moeda("60,00");
    d.pix = moeda("20,00");
    d.observacao = u("Aluguel de sala");
    d.razaoSocial = true;

    const auto m = grafico(d, u("recibo_receita_grafico.png"));
    ASSERT_TRUE(m);
    // No answer was queued, and the empty list proves that no question or warning came up.
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_DOUBLE_EQ(m->tamanho.height(), 140);
    EXPECT_EQ(m->textosDe(u("QRETexto")).join(u(" ")),
              u("Recebi(emos) de(a) CLIENTE Y COMERCIO LTDA , a importância líquida acima discriminada. Correspondente à "
                "Aluguel de sala.Para clareza firmo o presente."));
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("LOJA MODELO LTDA")});
    EXPECT_EQ(m->textosDe(u("QRLblCGCAssinante")), QStringList{u("CNPJ: 12.345.678/0001-90 I.E.: 2701")});
    // The total adds the means in the fields: 60,00 in cash + 20,00 by PIX = 80,00.
    EXPECT_EQ(m->textosDe(u("QRLblValor")), QStringList{u("R$ 80,00")});
    EXPECT_EQ(m->textosDe(u("QrlRestante")), QStringList{u("Saldo devedor: R$ 500,00")});

    // The person's name without "Razão Social", and without a note the shorter text.
    d.razaoSocial = false;
    d.observacao.clear();
    const TextosReciboLancamento t = textosReciboLancamento(db(), d, u("LOJA MODELO LTDA"));
    EXPECT_EQ(t.texto, u("Recebi(emos) de(a) CLIENTE Y, a importância líquida acima discriminada. Para clareza firmo o presente."));
    // For a revenue the text function returns no signer, although the printed page above carries
    // the store's name.
    EXPECT_TRUE(t.assinante.isEmpty());
}

// A receipt without documents prints nothing; an amount of a billion has no words.
TEST_F(ReciboLancamento, SemDocumentoNaoImprimeEValorSemExtenso)
{
    DadosReciboLancamento d = despesa();
    // The receipt row itself is not deleted; losing its items is enough for the print to stop with
    // the message below.
    sql(u("DELETE FROM IteRecibo"));
    EXPECT_FALSE(grafico(d, QString()));
    EXPECT_EQ(mensagens().ultimo(), u("Nenhum recibo encontrado com esse n°!"));

    d.dinheiro = moeda("1000000000,00");
    EXPECT_TRUE(textosReciboLancamento(db(), d, QString()).extenso.isEmpty());
    const QStringList linhas = textoRecibo40(d);
    EXPECT_EQ(linhas.at(4), u(" ")); // straight to the blank lines
    // One place earlier than the index 7 of the expected expense text, because the line with the
    // words is left out and the two blank lines move up.
    EXPECT_EQ(linhas.at(6), u("Recebi(emos) de(a) LOJA MODELO LTDA"));
}

} // namespace
