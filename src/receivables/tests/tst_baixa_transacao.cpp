#include "EstacoesNaFila.h"
#include "NomeadosTeste.h"
#include "TextoTeste.h"
#include "TesteReceber.h"
#include "Tela.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/db/Conexao.h"
#include "receivables/baixa/BaixaParcelas.h"
#include "receivables/baixa/ReceberParcial.h"

#include <QListWidget>
#include <QLineEdit>
#include <QAction>
#include <QMutex>
#include <QThread>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>

using namespace zv::receber;
using zv::teste::moeda;

namespace {

class Baixa : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        pessoa(11, u("Bruno Cliente"));
        centroCusto(1, u("Vendas a prazo"));
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    // The customer's only open instalments: 60,00 due first, 50,00 after it.
    void duasParcelas()
    {
        documento(u("100"), 10, u("F"), 1, {{"60", "0", QDate(2026, 1, 10)}});
        documento(u("200"), 10, u("F"), 1, {{"50", "0", QDate(2026, 2, 10)}});
    }
    static AberturaBaixa abertura(int pessoa = 10)
    {
        AberturaBaixa a;
        a.cdPessoa = pessoa;
        a.nmPessoa = u("Ana Cliente");
        a.codigoDigitado = QString::number(pessoa);
        return a;
    }
    // A settlement paid in cash of the listed instalments as ticked.
    PedidoEfetivacao emDinheiro(const QList<bool>& marcadas, const char* valor, const char* selecao)
    {
        FiltroBaixa f;
        f.cdPessoa = 10;
        PedidoEfetivacao p;
        p.cdPessoa = 10;
        p.nmPessoa = u("Ana Cliente");
        p.linhas = carregaParcelas(db(), f);
        p.marcadas = marcadas;
        p.valorBaixa = moeda(valor);
        p.valorSelecao = moeda(selecao);
        p.meios.dinheiro = moeda(valor);
        p.dtBaixa = QDate(2026, 3, 16);
        p.operador = 7;
        return p;
    }
    zv::Currency dinheiroDe(const QString& sql, zv::db::Parametros p = {}) { return zv::Currency::deVariant(um(sql, p)); }
    QDate dataDe(const QString& sql, zv::db::Parametros p = {}) { return zv::db::momentoDe(um(sql, p)).date(); }
    int linhasGravadas()
    {
        return conta(u("SELECT (SELECT COUNT(*) FROM Recibo) + (SELECT COUNT(*) FROM IteRecibo) + (SELECT COUNT(*) FROM Caixa)"
                       " + (SELECT COUNT(*) FROM LogEventos) + (SELECT COUNT(*) FROM MovConta)"));
    }
};

// The settlement a clerk makes: 100,00 typed over 60,00 and 50,00, paid in cash. The oldest is
// settled, the second amortised by 40,00, and one receipt with two items, one cash row and two
// events are written; the receipt print receives the partial note.
TEST_F(Baixa, CemReaisEmDinheiroQuitaAMaisAntigaEAmortizaASegunda)
{
    duasParcelas();
    TFrmReceberParcial d(abertura());
    PedidoReciboBaixa impresso;
    d.imprimeRecibo = [&](const PedidoReciboBaixa& p) {
        impresso = p;
        return ResultadoReciboBaixa{true, {}};
    };
    d.show();
    ASSERT_EQ(d.CheckListBox1->count(), 2);
    EXPECT_EQ(d.EdtTotal->text(), u("110,00"));
    EXPECT_EQ(d.EdtBaixa()->toolTip(), u("Digite aqui o valor para baixa dos documentos"));
    EXPECT_EQ(d.EdtSomaCheque()->toolTip(), u("Soma das parcelas selecionadas"));
    EXPECT_EQ(d.LblListados->text(), u("Listados --> 2"));
    d.marcaLinha(0, true);
    d.marcaLinha(1, true);
    EXPECT_EQ(d.EdtBaixa()->text(), u("110,00"));
    d.EdtBaixa()->setText(u("100,00"));
    d.EdtBaixaExit();
    EXPECT_TRUE(mensagens().contem(u("As parcelas foram re-selecionadas!")));
    EXPECT_TRUE(d.linhaMarcada(0));
    EXPECT_FALSE(d.linhaMarcada(1));
    EXPECT_EQ(d.EdtSomaCheque()->text(), u("60,00"));
    d.EdtDinheiro->setText(u("100,00"));
    zv::teste::foto(&d, u("FrmReceberParcial.png"));
    mensagens().responde({true}); // "Uma das parcelas terá baixa parcial..."
    d.BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(u("Baixa OK!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    EXPECT_EQ(dataDe(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = '100'")), QDate(2026, 3, 16));
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '100'")), moeda("60"));
    EXPECT_TRUE(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = '200'")).isNull());
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '200'")), moeda("40"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo")), 1);
    const int recibo = um(u("SELECT nrRecibo FROM Recibo")).toInt();
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Recibo")), moeda("100"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :n"), {{"n", recibo}}), 2);
    EXPECT_EQ(dinheiroDe(u("SELECT vlPagamento FROM IteRecibo WHERE dsLancamento = '200'")), moeda("40"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Dinheiro' AND dsCaixa = 'Recebimento de Contas'"
                      " AND dsDeb_Cred = 'C' AND cdPessoa = 10 AND cdPessoa_1 = 7 AND nrRecibo = :n"),
                    {{"n", recibo}}),
              1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa")), moeda("100"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '3' AND dsEvento = 'Baixa contas a Receber. Cod: 10'")), 2);
    EXPECT_EQ(impresso.nrRecibo, QString::number(recibo));
    EXPECT_EQ(impresso.obsQuitacaoParcial, u("Quitado parcialmente. Documento: 200- Resta :10,00"));
    EXPECT_EQ(ultimaBaixa().nrReciboBaixa, QString::number(recibo));
    EXPECT_EQ(ultimaBaixa().dsLancamentoBaixa, u("100"));
}

// Hostile or inconsistent numbers given to the settlement of one 10,00 instalment: each is refused
// with its field or its sums named before anything is written.
TEST_F(Baixa, ValoresHostisOuIncoerentesSaoRecusadosSemGravar)
{
    documento(u("300"), 10, u("F"), 1, {{"10", "0", QDate(2026, 1, 10)}});
    const struct {
        const char* caso;
        std::function<void(PedidoEfetivacao&)> muda;
        const char* mensagem;
    } casos[] = {
        {"um milhão em dinheiro", [](PedidoEfetivacao& p) { p.meios.dinheiro = moeda("1000000,00"); }, "A soma de \"Meios de pagamento\" (1.000.000,00)"},
        {"acréscimo negativo", [](PedidoEfetivacao& p) { p.acrescimo = moeda("-9,00"); p.meios.dinheiro = moeda("1,00"); }, "\"Acréscimo\""},
        {"acréscimo de 9·10¹⁴", [](PedidoEfetivacao& p) {
             p.acrescimo = zv::Currency::deInteiro(900000000000000);
             p.meios.dinheiro = p.valorBaixa + p.acrescimo;
         }, "ultrapassa o limite"},
        {"seleção que não é a das parcelas marcadas", [](PedidoEfetivacao& p) { p.valorSelecao = moeda("5,00"); }, "A soma de \"Valor recebido pelas parcelas\" (15,00)"},
        {"baixa menor que a seleção", [](PedidoEfetivacao& p) { p.valorBaixa = moeda("5,00"); p.meios.dinheiro = moeda("5,00"); }, "menor que o valor da seleção"},
        {"dinheiro negativo", [](PedidoEfetivacao& p) { p.meios.dinheiro = moeda("-10,00"); p.meios.cartao = moeda("20,00"); }, "\"Dinheiro\""},
        {"baixa zero", [](PedidoEfetivacao& p) { p.valorBaixa = {}; p.valorSelecao = {}; p.meios.dinheiro = {}; }, "\"Valor da baixa\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoEfetivacao p = emDinheiro({true}, "10,00", "10,00");
        c.muda(p);
        try {
            efetuaBaixa(db(), p);
            ADD_FAILURE() << "aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(linhasGravadas(), 0);
        EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '300'")), zv::Currency());
    }
    // The same instalment settled as the screen asks it is written.
    efetuaBaixa(db(), emDinheiro({true}, "10,00", "10,00"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '300'")), moeda("10,00"));
}

// The same settlement confirmed on a second workstation from the list it loaded before the first
// committed: the instalments no longer hold the balances it read, so it is refused whole.
TEST_F(Baixa, AMesmaBaixaNumaSegundaEstacaoERecusadaSemGravarNada)
{
    duasParcelas();
    const PedidoEfetivacao p = emDinheiro({true, false}, "100,00", "60,00");
    const QString nome = u("EstacaoDois");
    {
        const QSqlDatabase outra = zv::db::abre(nome, zv::db::ParametrosConexao::deTexto(stringConexao()));
        efetuaBaixa(db(), p);
        const int antes = linhasGravadas();
        try {
            efetuaBaixa(outra, p);
            ADD_FAILURE() << "a segunda baixa foi gravada";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(zv::detalheDe(e).contains(u("foi alterada em outra estação"))) << zv::detalheDe(e).toStdString();
        }
        EXPECT_EQ(linhasGravadas(), antes);
        EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '200'")), moeda("40"));
        EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '100'")), moeda("60"));
    }
    zv::db::fecha(nome);
}

// A partial payment on an instalment another workstation amortised meanwhile is refused too.
TEST_F(Baixa, AmortizacaoSobreSaldoJaAlteradoERecusada)
{
    duasParcelas();
    const PedidoEfetivacao p = emDinheiro({false, false}, "30,00", "0,00");
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 5 WHERE dsLancamento = '100'"));
    EXPECT_THROW(efetuaBaixa(db(), p), zv::Erro);
    EXPECT_EQ(linhasGravadas(), 0);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '100'")), moeda("5"));
}

// The discount in discount mode is the exact difference, shared by balance with the remainder on
// the last instalment: the amounts amortised add up to the selection value.
TEST(BaixaDesconto, RepartoExatoComRestoNaUltima)
{
    struct Caso {
        QList<const char*> saldos;
        const char* selecao;
        QList<const char*> descontos;
    };
    const QList<Caso> casos{
        {{"100"}, "97,50", {"2,50"}},
        {{"60", "40"}, "97,50", {"1,50", "1,00"}},
        {{"33,33", "33,33", "33,34"}, "90,00", {"3,33", "3,33", "3,34"}},
        {{"10", "10", "10"}, "29,99", {"0,00", "0,00", "0,01"}},
    };
    for (const Caso& c : casos) {
        QList<zv::Currency> saldos;
        for (const char* s : c.saldos)
            saldos << moeda(s);
        const QList<zv::Currency> d = repartoDesconto(saldos, moeda(c.selecao));
        ASSERT_EQ(d.size(), c.descontos.size());
        zv::Currency pago;
        for (int i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i], moeda(c.descontos[i])) << c.selecao << " #" << i;
            pago += saldos[i] - d[i];
        }
        EXPECT_EQ(pago, moeda(c.selecao));
    }
}

TEST_F(Baixa, DescontoNaBaixaGravaODescontoExatoDeCadaParcela)
{
    documento(u("300"), 10, u("F"), 1, {{"60", "0", QDate(2026, 1, 10)}, {"40", "0", QDate(2026, 2, 10)}});
    PedidoEfetivacao p = emDinheiro({true, true}, "97,50", "97,50");
    p.modoDesconto = true;
    efetuaBaixa(db(), p);
    EXPECT_EQ(dinheiroDe(u("SELECT vlDesconto FROM Parcela WHERE dsDocumento = '300-1/2'")), moeda("1,50"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlDesconto FROM Parcela WHERE dsDocumento = '300-2/2'")), moeda("1,00"));
    EXPECT_EQ(dinheiroDe(u("SELECT SUM(vlAmortizado) FROM Parcela")), moeda("97,50"));
    EXPECT_EQ(dinheiroDe(u("SELECT SUM(vlPagamento) FROM IteRecibo")), moeda("97,50"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NOT NULL AND vlValor + vlAcrescimo - vlAmortizado - vlDesconto = 0")), 2);
    EXPECT_TRUE(um(u("SELECT dsObservacao FROM Parcela WHERE dsDocumento = '300-1/2'")).toString().contains(u("Desconto na baixa R$ 1,50")));
}

// An addition lands on the first instalment settled only; the receipt carries amount + addition.
TEST_F(Baixa, AcrescimoSoNaPrimeiraParcela)
{
    documento(u("400"), 10, u("F"), 1, {{"10", "0", QDate(2026, 1, 10)}, {"10", "0", QDate(2026, 2, 10)}, {"10", "0", QDate(2026, 3, 10)}});
    PedidoEfetivacao p = emDinheiro({true, true, true}, "30,00", "30,00");
    p.acrescimo = moeda("5");
    p.meios.dinheiro = moeda("35");
    efetuaBaixa(db(), p);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAcrescimo FROM Parcela WHERE dsDocumento = '400-1/3'")), moeda("5"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlAcrescimoBaixa FROM Parcela WHERE dsDocumento = '400-1/3'")), moeda("5"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '400-1/3'")), moeda("15"));
    EXPECT_EQ(dinheiroDe(u("SELECT SUM(vlAcrescimo) FROM Parcela")), moeda("5"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlPagamento FROM IteRecibo WHERE dsDocumento = '400-1/3'")), moeda("15"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Recibo")), moeda("35"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NULL")), 0);
}

// An amount that paid part of the one ticked line, then "&Selecionar todas": every line is settled
// whole with the amount the button put in (the part payment chosen before is over).
TEST_F(Baixa, SelecionarTodasDepoisDeBaixaParcialQuitaTodas)
{
    duasParcelas();
    TFrmReceberParcial d(abertura());
    d.imprimeRecibo = [](const PedidoReciboBaixa&) { return ResultadoReciboBaixa{true, {}}; };
    d.show();
    d.marcaLinha(0, true);
    d.EdtBaixa()->setText(u("30,00"));
    d.EdtBaixaExit();
    ASSERT_EQ(d.cont, 1);
    zv::teste::clica(d.BtnMarcarTodas);
    EXPECT_EQ(d.EdtBaixa()->text(), u("110,00"));
    d.EdtDinheiro->setText(u("110,00"));
    mensagens().limpa();
    d.BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(u("Baixa OK!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NULL")), 0);
    EXPECT_EQ(dinheiroDe(u("SELECT SUM(vlAmortizado) FROM Parcela")), moeda("110"));
}

// The reselection for a typed amount: oldest first, a single ticked line paid in part.
TEST(BaixaReselecao, TabelaDeCasos)
{
    struct Caso {
        QList<const char*> saldos;
        QList<bool> marcadas;
        const char* valor;
        QList<bool> esperadas;
        int cont;
        const char* soma;
    };
    const QList<Caso> casos{
        {{"60", "50"}, {true, true}, "100", {true, false}, 0, "60"},
        {{"30", "40", "50"}, {false, true, true}, "70", {true, true, false}, 0, "70"},
        {{"80"}, {true}, "30", {true}, 1, "0"},
        {{"80", "20"}, {true, false}, "80", {true, false}, 0, "80"},
        {{"60", "50"}, {false, false}, "110", {true, true}, 0, "110"},
        {{"60", "50"}, {false, false}, "50", {false, false}, 0, "0"},
    };
    for (const Caso& c : casos) {
        QList<LinhaBaixa> linhas;
        for (const char* s : c.saldos) {
            LinhaBaixa l;
            l.saldo = moeda(s);
            linhas << l;
        }
        const Reselecao x = reseleciona(linhas, c.marcadas, moeda(c.valor));
        EXPECT_EQ(x.marcadas, c.esperadas) << c.valor;
        EXPECT_EQ(x.cont, c.cont) << c.valor;
        EXPECT_EQ(x.soma, moeda(c.soma)) << c.valor;
    }
}

// The single-launch list keeps to the dialog's person and to the list's conditions (no credit,
// no cancelled document, no card document), with the same ten fields as the full list.
TEST_F(Baixa, UmLancamentoSoDaPessoaComOsDezCampos)
{
    // The seed's extra columns go to every launch of that number written so far: these first.
    documento(u("500"), 10, u("E"), 1, {{"95", "0", QDate(2026, 1, 10)}}, {{u("dsCancelado"), u("S")}});
    documento(u("500"), 10, u("B"), 1, {{"99", "0", QDate(2026, 1, 10)}}, {{u("cdConvenio"), 11}});
    documento(u("500"), 10, u("F"), 1, {{"70", "0", QDate(2026, 1, 10)}});
    documento(u("500"), 11, u("F"), 1, {{"80", "0", QDate(2026, 1, 10)}});
    documento(u("500"), 10, u("Y"), 1, {{"90", "0", QDate(2026, 1, 10)}});
    TFrmReceberParcial d(abertura());
    d.pedeLancamento = [](QWidget*) { return std::optional<QString>(u("5.0/0")); };
    d.Selecionarapenasumlanamento1Click();
    ASSERT_EQ(d.CheckListBox1->count(), 1);
    const QStringList campos = d.CheckListBox1->item(0)->text().split(u(" |"));
    ASSERT_EQ(campos.size(), 10);
    EXPECT_EQ(campos[0].trimmed(), u("500"));
    EXPECT_EQ(campos[3].trimmed(), u("70,00"));
    EXPECT_EQ(campos[6].trimmed(), u("F"));
    EXPECT_EQ(campos[7].trimmed(), u("70,00"));
    EXPECT_EQ(campos[8].trimmed(), u("0,00"));
    EXPECT_EQ(campos[9].trimmed(), u("0,00"));
    EXPECT_EQ(d.linhas().first().cdPessoa, 10);

    d.pedeLancamento = [](QWidget*) { return std::optional<QString>(u("999")); };
    d.Selecionarapenasumlanamento1Click();
    EXPECT_TRUE(mensagens().contem(u("Lançamento não encontrado!")));
}

// The settlement list with a long document number and an amount in millions: every value whole in
// its column, the lines of one length, each caption over its column, and nothing cut on screen.
TEST_F(Baixa, ListaMostraColunasInteirasSobSeusTitulos)
{
    documento(u("100"), 10, u("F"), 1, {{"60", "0", QDate(2026, 1, 10)}});
    documento(u("2026000123"), 10, u("F"), 1, {{"1234567,89", "0", QDate(2026, 2, 10)}});
    TFrmReceberParcial d(abertura());
    d.resize(900, 600);
    d.show();
    zv::teste::processa();
    ASSERT_EQ(d.CheckListBox1->count(), 2);
    const QString linha = d.CheckListBox1->item(1)->text();
    EXPECT_EQ(d.CheckListBox1->item(0)->text().size(), linha.size());
    const QStringList campos = linha.split(u(" |"));
    ASSERT_EQ(campos.size(), 10);
    EXPECT_EQ(campos[0].trimmed(), u("2026000123"));
    EXPECT_EQ(campos[1].trimmed(), u("2026000123-1/1"));
    EXPECT_EQ(campos[3].trimmed(), u("1.234.567,89"));
    EXPECT_EQ(campos[7].trimmed(), u("1.234.567,89"));
    const QStringList titulos{u("Lançamento"), u("Documento"), u("Vencimento"), u("Saldo"), u("Emissão"),
                              u("Vend"),       u("Stat"),      u("Valor"),      u("Acréscimo"), u("Desconto")};
    const QString cabecalho = d.Label10->text();
    int inicio = 0;
    for (int i = 0; i < titulos.size(); ++i) {
        EXPECT_EQ(cabecalho.indexOf(titulos[i]), inicio) << titulos[i].toStdString();
        EXPECT_GE(campos[i].size(), titulos[i].size()) << titulos[i].toStdString();
        inicio += int(campos[i].size()) + 2;
    }
    const int largura = d.CheckListBox1->fontMetrics().horizontalAdvance(linha);
    EXPECT_GE(d.CheckListBox1->visualItemRect(d.CheckListBox1->item(1)).width(), largura);
    EXPECT_GE(d.CheckListBox1->viewport()->width(), largura);
    EXPECT_GE(d.Label10->contentsRect().width(), d.Label10->indent() + d.Label10->fontMetrics().horizontalAdvance(cabecalho));
    zv::teste::foto(&d, u("FrmReceberParcial-colunas.png"));
}

// Amounts typed key by key into the means of payment, the focus coming by Tab as the clerk
// brings it: every digit stays, and leaving the field writes the amount "#,##0.00".
TEST_F(Baixa, ValorDigitadoTeclaATeclaNosMeiosDePagamento)
{
    duasParcelas();
    TFrmReceberParcial d(abertura());
    d.show();
    zv::teste::processa();
    d.marcaLinha(0, true);
    const struct {
        const char* campo;
        const char* digitado;
        const char* naTela;   // as typed, a point turned into the comma
        const char* mostrado; // after leaving the field
    } casos[] = {{"EdtDinheiro", "60,00", "60,00", "60,00"},
                 {"EdtDinheiro", "411,52", "411,52", "411,52"},
                 {"EdtDinheiro", "1234,5", "1234,5", "1.234,50"},
                 {"edtCartao", "45", "45", "45,00"},
                 {"EdtChequeV", "7.5", "7,5", "7,50"}};
    for (const auto& c : casos) {
        auto* campo = zv::teste::acha<QLineEdit>(&d, u(c.campo));
        campo->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        ASSERT_EQ(QApplication::focusWidget(), campo) << c.campo;
        zv::teste::digita(campo, u(c.digitado));
        EXPECT_EQ(campo->text(), u(c.naTela)) << c.campo;
        d.BtnCancelar->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        EXPECT_EQ(campo->text(), u(c.mostrado)) << c.campo;
        campo->setText(u("0,00"));
    }
}

// Credit typed above the credit the customer has is refused before anything is written; within
// it, the credit documents are consumed oldest first.
TEST_F(Baixa, CreditoAcimaDoDisponivelERecusado)
{
    EstadoLogin().usoCreditoVenda = u("S");
    documento(u("100"), 10, u("F"), 1, {{"60", "0", QDate(2026, 1, 10)}});
    documento(u("CR1"), 10, u("Y"), 1, {{"20", "0", QDate(2025, 12, 1)}});
    TFrmReceberParcial d(abertura());
    EXPECT_EQ(d.LblCredito->text(), u("20,00"));
    d.marcaLinha(0, true);
    d.EdtCredito->setText(u("30,00"));
    d.EdtDinheiro->setText(u("30,00"));
    d.BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(u("O valor do crédito digitado é maior que o disponível!")));
    EXPECT_EQ(linhasGravadas(), 0);
    EXPECT_TRUE(d.BtnConfirmar->isEnabled());

    d.imprimeRecibo = [](const PedidoReciboBaixa&) { return ResultadoReciboBaixa{}; };
    d.EdtCredito->setText(u("20,00"));
    d.EdtDinheiro->setText(u("40,00"));
    d.BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(u("Baixa OK!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(dataDe(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'CR1'")), QDate(2026, 3, 16));
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'CR1'")), moeda("20"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Credito'")), 1);
}

// An error of the card-document dialog after "Baixa OK!" is reported, the settlement stays, and
// the dialog is offered again.
TEST_F(Baixa, ErroDoDocumentoDoCartaoEAvisadoEOferecidoDeNovo)
{
    duasParcelas();
    TFrmReceberParcial d(abertura());
    d.imprimeRecibo = [](const PedidoReciboBaixa&) { return ResultadoReciboBaixa{}; };
    QList<PedidoCartaoBaixa> chamadas;
    d.geraCartao = [&](const PedidoCartaoBaixa& c) {
        chamadas << c;
        ResultadoCartaoBaixa x;
        if (chamadas.size() == 1)
            x.erro = u("sem administradora");
        else
            x.gravado = true;
        return x;
    };
    d.marcaLinha(0, true);
    d.edtCartao->setText(u("60,00"));
    mensagens().responde({true}); // offer the card dialog again
    d.BtnConfirmarClick();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[0].valor, moeda("60"));
    EXPECT_EQ(chamadas[0].dsLancamento, u("100"));
    EXPECT_EQ(chamadas[0].cdCliente, 10);
    EXPECT_TRUE(mensagens().contem(u("O documento do cartão não foi gravado; a baixa continua gravada.\nMotivo: sem administradora")));
    EXPECT_TRUE(mensagens().contem(u("Deseja gerar o documento do cartão novamente?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Cartão'")), 1);
    EXPECT_FALSE(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = '100'")).isNull());
}

// The discount commands open only in the installations listed in Quillon.ini; the discounted
// selection value may not pass the ticked sum by more than 5,00.
TEST_F(Baixa, ComandosDeDescontoPelaInstalacaoELimiteDeCincoReais)
{
    duasParcelas();
    {
        TFrmReceberParcial d(abertura());
        EXPECT_FALSE(d.Descontonabaixa1->isEnabled());
        EXPECT_FALSE(d.Dardescontoemporcentagem1->isEnabled());
    }
    GravaIniQuillon(u("RECEBER"), u("DescontoNaBaixa"), u("outra;LOJA CENTRO"));
    EstadoLogin().flagEmpresa = u("loja centro");
    TFrmReceberParcial d(abertura());
    EXPECT_TRUE(d.Descontonabaixa1->isEnabled());
    EXPECT_TRUE(d.Dardescontoemporcentagem1->isEnabled());
    QString modo;
    d.liberaDesconto = [&](TFrmReceberParcial* b, const QString& m) {
        modo = m;
        b->EdtSomaCheque()->setEnabled(true);
    };
    d.Descontonabaixa1->trigger();
    EXPECT_EQ(modo, u("1"));
    ASSERT_TRUE(d.modoDesconto());
    d.marcaLinha(0, true);
    d.marcaLinha(1, true);
    struct Caso {
        const char* digitado;
        const char* fica;
        bool recusa;
    };
    for (const Caso& c : {Caso{"115,01", "110,00", true}, Caso{"115,00", "115,00", false}, Caso{"104,50", "104,50", false}}) {
        mensagens().limpa();
        d.EdtSomaCheque()->setText(u(c.digitado));
        d.EdtSomaChequeExit();
        EXPECT_EQ(d.EdtSomaCheque()->text(), u(c.fica)) << c.digitado;
        EXPECT_EQ(mensagens().contem(u("O valor da baixa não pode ser maior ou igual ao valor total da seleção ou acréscimo "
                                       "maior que (R$ 5,00) cinco reais!")),
                  c.recusa)
            << c.digitado;
    }
    EstadoLogin().flagEmpresa.clear();
}

// Instalments due the same day list by launch; the installations listed for it put the older sale
// first, so the settlement consumes it before the newer one.
TEST_F(Baixa, MesmoVencimentoPelaEmissaoNaInstalacao)
{
    documento(u("A1"), 10, u("F"), 1, {{"40", "0", QDate(2026, 1, 10)}}, {{u("dtEmissao"), QDate(2025, 12, 1)}});
    documento(u("B1"), 10, u("F"), 1, {{"30", "0", QDate(2026, 1, 10)}}, {{u("dtEmissao"), QDate(2025, 11, 1)}});
    const auto lancamentos = [](const TFrmReceberParcial& d) {
        QStringList r;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            r << d.CheckListBox1->item(i)->text().section(u(" |"), 0, 0).trimmed();
        return r;
    };
    {
        TFrmReceberParcial d(abertura());
        EXPECT_EQ(lancamentos(d), (QStringList{u("A1"), u("B1")}));
    }
    GravaIniQuillon(u("RECEBER"), u("BaixaPorEmissao"), u("outra;LOJA CENTRO"));
    EstadoLogin().flagEmpresa = u("loja centro");
    TFrmReceberParcial d(abertura());
    EstadoLogin().flagEmpresa.clear();
    EXPECT_EQ(lancamentos(d), (QStringList{u("B1"), u("A1")}));
}

// The opener asks whether only the launch shown is settled and shows the dialog modally over the
// person's instalments ("Devedor", the code in five digits).
TEST_F(Baixa, AberturaSoDoLancamentoMostrado)
{
    duasParcelas();
    AberturaBaixa a = abertura();
    a.dsLancamento = u("200");
    QStringList vistos;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmReceberParcial*>(QApplication::activeModalWidget());
        if (!d)
            return;
        vistos << d->windowTitle() << d->Label4->text() << d->Label6->text() << QString::number(d->CheckListBox1->count())
               << d->linhas().value(0).lancamento;
        d->BtnCancelar->click();
    });
    mensagens().responde({true});
    EXPECT_FALSE(abreBaixa(a));
    EXPECT_TRUE(mensagens().contem(u("Baixa somente neste lançamento deste devedor?")));
    EXPECT_EQ(vistos, (QStringList{u("Baixa de documentos"), u("Devedor"), u("00010"), u("1"), u("200")}));
}

// Two workstations confirm the same settlement at the same moment, each on its own connection:
// one writes it, the other is refused and writes nothing.
TEST_F(Baixa, DuasEstacoesAoMesmoTempoSoUmaGrava)
{
    duasParcelas();
    const PedidoEfetivacao p = emDinheiro({true, false}, "100,00", "60,00");
    const zv::db::ParametrosConexao parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    QMutex mutex;
    int gravadas = 0;
    QStringList recusas;
    auto estacao = [&](const QString& nome) {
        return QThread::create([&, nome] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, parametros);
                efetuaBaixa(c, p);
                QMutexLocker l(&mutex);
                ++gravadas;
            } catch (const std::exception& e) {
                QMutexLocker l(&mutex);
                recusas << zv::detalheDe(e);
            }
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(u("estacaoA")));
    std::unique_ptr<QThread> b(estacao(u("estacaoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_EQ(gravadas, 1);
    ASSERT_EQ(recusas.size(), 1);
    EXPECT_TRUE(recusas[0].contains(u("foi alterada em outra estação"))) << recusas[0].toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa")), 1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '200'")), moeda("40"));
}

// Two workstations settle the same two documents, each ticking a different one and paying part of
// the other: one writes 100 then 200, the other 200 then 100. A third station is still writing
// document 100 when both confirm, so the first waits there and the second reaches it with 200
// already in hand. Each settlement takes its documents in key order before writing: the second
// waits holding nothing, the first commits, and the second is refused by the instalment the first
// changed — never broken off by the server as a deadlock.
TEST_F(Baixa, DuasBaixasEmOrdensOpostasNaoSeTravam)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez";
    duasParcelas();
    const PedidoEfetivacao primeira = emDinheiro({true, false}, "100,00", "60,00"); // 100 whole, 40,00 of 200
    const PedidoEfetivacao segunda = emDinheiro({false, true}, "70,00", "50,00");  // 200 whole, 20,00 of 100
    const std::vector<QString> desfechos = zv::teste::estacoesNaFila(
        db(), zv::db::ParametrosConexao::deTexto(stringConexao()),
        [&] { TDAOLancto::carimba(db(), TChaveDocumento{u("100"), 10, u("F")}); },
        {[&](const QSqlDatabase& c) { efetuaBaixa(c, primeira); }, [&](const QSqlDatabase& c) { efetuaBaixa(c, segunda); }});
    EXPECT_TRUE(desfechos[0].isNull()) << desfechos[0].toStdString();
    EXPECT_TRUE(desfechos[1].contains(u("foi alterada em outra estação"))) << desfechos[1].toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo")), 1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '100'")), moeda("60"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '200'")), moeda("40"));
}

// A payable settlement: no salesman on the receipt, money out of the till ("D", "Pagamento de
// Contas") and, with an account, the bank movement of the deposit under the payables history.
TEST_F(Baixa, BaixaDeContaAPagarComDepositoEmConta)
{
    pessoa(20, u("Fornecedor Um"), u("F"));
    insere(u("Banco"), {{"cdBanco", 1}, {"nmBanco", u("Banco Um")}});
    insere(u("Conta"), {{"cdConta", 3}, {"cdBanco", 1}, {"nrConta", u("12345")}, {"nrAgencia", 10}, {"ativo", 1}});
    documento(u("P1"), 20, u("C"), 1, {{"80", "0", QDate(2026, 1, 10)}}, {{u("cdComissao"), 40}});
    documento(u("P2"), 20, u("X"), 1, {{"70", "0", QDate(2026, 1, 10)}});
    FiltroBaixa f;
    f.receber = false;
    f.cdPessoa = 20;
    PedidoEfetivacao p;
    p.receber = false;
    p.cdPessoa = 20;
    p.nmPessoa = u("Fornecedor Um");
    p.linhas = carregaParcelas(db(), f);
    ASSERT_EQ(p.linhas.size(), 1); // status "X" is no payable
    p.marcadas = {true};
    p.valorBaixa = p.valorSelecao = moeda("80");
    p.meios.deposito = moeda("50");
    p.meios.chequeVista = moeda("30");
    p.nrConta = u("12345");
    p.cdConta = u("3");
    p.dtBaixa = QDate(2026, 3, 16);
    p.operador = 7;
    const ResultadoEfetivacao x = efetuaBaixa(db(), p);
    EXPECT_TRUE(um(u("SELECT cdPessoa_1 FROM Recibo")).isNull());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsDeb_Cred = 'D' AND dsCaixa = 'Pagamento de Contas' AND cdPessoa = 20")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Depóst Bancário' AND dstPag IS NULL AND dsContaCredito = '12345'")), 1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM MovConta WHERE dstipo = 'D' AND nrConta = '12345' AND dsCheque = 'P1'")), moeda("50"));
    EXPECT_EQ(um(u("SELECT dsHistorico FROM MovConta")).toString(), u("PAG DE CONTAS RECIBO: ") + x.nrRecibo + u(" Fornecedor: Fornecedor Um"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '4' AND dsEvento = 'Baixa contas a Pagar. Cod: 20'")), 1);
}

// Card-list mode: the instalments are written under their real debtor, not under the card, and the
// cash rows name that debtor; a deposit is a card deposit without bank payment kind.
TEST_F(Baixa, ListaDeCartaoGravaSobOVerdadeiroDevedor)
{
    pessoa(50, u("Cartao Visa"), u("O"));
    documento(u("C1"), 10, u("B"), 1, {{"30", "0", QDate(2026, 1, 10)}}, {{u("cdConvenio"), 50}});
    FiltroBaixa f;
    f.cdPessoa = 50;
    f.cartao = true;
    PedidoEfetivacao p;
    p.cdPessoa = 50;
    p.cartao = true;
    p.linhas = carregaParcelas(db(), f);
    ASSERT_EQ(p.linhas.size(), 1);
    EXPECT_EQ(p.linhas[0].cdPessoa, 10);
    p.marcadas = {true};
    p.valorBaixa = p.valorSelecao = moeda("30");
    p.meios.deposito = moeda("30");
    p.dtBaixa = QDate(2026, 3, 16);
    p.operador = 7;
    efetuaBaixa(db(), p);
    EXPECT_FALSE(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'C1' AND cdPessoa = 10")).isNull());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE cdPessoa = 10 AND dsExtenso = 'Depóst Cartão' AND dstPag IS NULL")), 1);
    EXPECT_EQ(um(u("SELECT cdPessoa FROM Recibo")).toInt(), 50);
}

// The checks of "Con&firmar": an amount above the sum of all lines is reset on leaving the field;
// means above the amount offer the excess as an addition, which the next confirmation writes on
// the first instalment; means short of it are refused.
TEST_F(Baixa, ConferenciaDosValoresAntesDeGravar)
{
    duasParcelas();
    TFrmReceberParcial d(abertura());
    d.imprimeRecibo = [](const PedidoReciboBaixa&) { return ResultadoReciboBaixa{}; };
    d.EdtBaixa()->setText(u("110,01"));
    d.EdtBaixaExit();
    EXPECT_EQ(d.EdtBaixa()->text(), u("0,00"));
    EXPECT_TRUE(mensagens().contem(u("O valor da baixa não pode ser maior que o somatório de todas as parcelas.")));

    d.marcaLinha(0, true);
    d.EdtDinheiro->setText(u("59,99"));
    d.BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), u("A soma dos valores digitados divergem do valor para baixa."));
    EXPECT_EQ(linhasGravadas(), 0);

    d.EdtDinheiro->setText(u("65,00"));
    mensagens().responde({zv::Mensagens::Botao::Sim});
    d.BtnConfirmarClick();
    EXPECT_EQ(d.EdtAcrescimo()->text(), u("5,00"));
    EXPECT_EQ(linhasGravadas(), 0);
    d.BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(u("Baixa OK!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(dinheiroDe(u("SELECT vlAcrescimoBaixa FROM Parcela WHERE dsLancamento = '100'")), moeda("5"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Recibo")), moeda("65"));
    EXPECT_EQ(d.auxiliarAcrescimo, 5.0);
    EXPECT_EQ(d.EdtAcrescimo()->text(), u("0,00"));
}

} // namespace

