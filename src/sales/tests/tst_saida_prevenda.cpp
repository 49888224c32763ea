/*
 * Exercises loading a pre-sale into a sale, first by calling carregaPrevenda directly and then
 * through the exit screen. Both halves turn on the in-use mark in the database: a load sets it
 * when the setting asks for it, a refusal, a cancel or a close gives it back, and emUso reads it.
 * CargaDePrevenda seeds the data and keeps the lines and composites a load fills. PrevendaNaTela
 * inherits that data but checks the lines held by the screen itself. One test runs two loads at
 * once on separate threads and connections.
 */
#include "TesteVendas.h"

#include "domain/prevenda/DAOPrevenda.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"
#include "sales/saida/CargaPrevenda.h"
#include "sales/saida/FrmSaidas.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMutex>
#include <QTableWidget>
#include <QThread>

#include <barrier>
#include <memory>

using namespace zv::vendas;
using S = ResultadoCarga::Situacao;

// GoogleTest builds a new fixture for each test, so ctx, itens and compostos start afresh there;
// within one test, changes to ctx last until the end.
class CargaDePrevenda : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        vendedor(30, "VENDEDOR UM", 2);
        pessoa(40, "MARIA CLIENTE");
        produto(1, "ARROZ", 20, 100, "7891000");
        produto(2, "FEIJAO", 10, 1, "7892000");
        ctx.bloqueiaPrevenda = true;
    }
    // casasQtd is set after the reset, because a fresh TItensSaida has lost it. compostos is not
    // reset here and goes in as the previous load left it.
    ResultadoCarga carrega(const QString& numero)
    {
        itens = TItensSaida();
        itens.casasQtd = 3;
        return carregaPrevenda(numero, ctx, itens, compostos);
    }
    ContextoCarga ctx;
    TItensSaida itens;
    QList<TProdutoComposto> compostos;
};

TEST_F(CargaDePrevenda, CarregaLinhasComDescontoEMarcaEmUso)
{
    // 2 × 20,00 sold at 18,00 and 1 × 10,00 at list price.
    prevenda(500, 40, 30, {{1, 2, 18, 20}, {2, 1, 10, 10}});
    const ResultadoCarga r = carrega(QStringLiteral("500"));
    ASSERT_EQ(r.situacao, S::Carregada) << r.mensagem.toStdString();
    EXPECT_EQ(r.cdCliente, 40);
    EXPECT_EQ(r.cdVendedor, 30);
    EXPECT_DOUBLE_EQ(r.comissao, 2);
    EXPECT_TRUE(r.marcada);
    EXPECT_EQ(emUso(500), QStringLiteral("S"));
    ASSERT_EQ(itens.linhas.size(), 2);
    EXPECT_EQ(itens.linhas[0][ColPVenda], QStringLiteral("18,00"));
    EXPECT_EQ(itens.linhas[0][ColPrecoBruto], QStringLiteral("20,00"));
    // The line total stays at list price, 2 × 20,00, although the line sells at 18,00. The 4,00
    // given away shows in the sale's discount and total instead.
    EXPECT_EQ(itens.linhas[0][ColTotal], QStringLiteral("40,00"));
    EXPECT_EQ(itens.linhas[0][ColCFOP], QStringLiteral("5102"));
    EXPECT_EQ(itens.linhas[0][ColTipo], QStringLiteral("P"));
    EXPECT_EQ(itens.subTotal, QStringLiteral("50,00"));
    // 4,00 off a subtotal of 50,00 is 8 %, written with five decimals, and leaves 46,00;
    // valorDesconto carries the same 4,00 as an amount.
    EXPECT_EQ(itens.desconto, QStringLiteral("8,00000"));
    EXPECT_EQ(itens.total, QStringLiteral("46,00"));
    EXPECT_EQ(r.valorDesconto, zv::Currency::deTexto(QStringLiteral("4")));
    EXPECT_TRUE(itens.existePrecoAlterado());

    // A second workstation finds it marked.
    const ResultadoCarga outra = carrega(QStringLiteral("500"));
    EXPECT_EQ(outra.situacao, S::EmUso);
    EXPECT_EQ(outra.mensagem, QStringLiteral("Esta OS/Pré venda está sendo alterada!"));
    // Without the setting the mark is neither tested nor written.
    ctx.bloqueiaPrevenda = false;
    // The first load left the mark at "S". Releasing it here makes the "N" read at the end proof
    // that a load without the setting writes nothing.
    TDAOPrevenda::liberaUso(500);
    EXPECT_EQ(carrega(QStringLiteral("500")).situacao, S::Carregada);
    EXPECT_EQ(emUso(500), QStringLiteral("N"));
}

TEST_F(CargaDePrevenda, MarcaEmUsoEUmaSoInstrucaoCondicional)
{
    prevenda(501, 40, 30, {{1, 1, 20, 20}});
    EXPECT_TRUE(TDAOPrevenda::marcaEmUso(501));
    // The second taker loses even though both read "N" before.
    EXPECT_FALSE(TDAOPrevenda::marcaEmUso(501));
    // No pre-sale 999 is created here, and the answer is the same false as for one in use: the
    // result alone does not tell the two apart.
    EXPECT_FALSE(TDAOPrevenda::marcaEmUso(999));
    TDAOPrevenda::liberaUso(501);
    EXPECT_TRUE(TDAOPrevenda::marcaEmUso(501));
}

// Two workstations load the same pre-sales at the same moment, each on its own connection and
// thread: every pre-sale goes to exactly one of them, the other is told it is in use. A load that
// read the mark and then wrote it would hand some pre-sale to both.
TEST_F(CargaDePrevenda, DuasEstacoesAoMesmoTempoSoUmaCarrega)
{
    QList<int> numeros;
    for (int nr = 600; nr < 612; ++nr) {
        prevenda(nr, 40, 30, {{1, 1, 20, 20}});
        numeros << nr;
    }
    const zv::db::ParametrosConexao parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    // Guards situacoes and erros, which both threads append to. The test's own thread reads them
    // without it, but only after both waits have returned.
    QMutex mutex;
    QMap<int, QList<S>> situacoes;
    QStringList erros;
    std::barrier juntas(2);
    auto estacao = [&](const QString& nome) {
        // nome is copied because the parameter is gone by the time the thread runs; the rest is
        // captured by reference and outlives the threads. The thread is returned not yet started
        // and owned by the caller.
        return QThread::create([&, nome] {
            bool aberta = false;
            try {
                const QSqlDatabase c = zv::db::abre(nome, parametros);
                // carregaPrevenda receives no connection, so the one just opened is set for this
                // thread. It is opened in here because Qt lets a connection be used only from the
                // thread that created it.
                DefineConexaoDaThread(nome);
                aberta = true;
            } catch (const std::exception& e) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(e);
            }
            for (int nr : numeros) {
                // The arrival must come before the test of aberta: a thread whose connection
                // failed still takes part in each round, or the other would wait at the barrier
                // for good.
                juntas.arrive_and_wait();
                if (!aberta)
                    continue;
                TItensSaida seus;
                seus.casasQtd = 3;
                QList<TProdutoComposto> compostosSeus;
                try {
                    const S s = carregaPrevenda(QString::number(nr), ctx, seus, compostosSeus).situacao;
                    // Locked only after the load has returned; a lock held around it would run the
                    // two loads one after the other and hide the race.
                    QMutexLocker l(&mutex);
                    situacoes[nr] << s;
                } catch (const std::exception& e) {
                    QMutexLocker l(&mutex);
                    erros << zv::detalheDe(e);
                }
            }
            DefineConexaoDaThread({});
            zv::db::fecha(nome);
        });
    };
    // QThread::create leaves ownership with the caller. Both waits must return before these
    // pointers go, since destroying a running QThread aborts the program.
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA")));
    std::unique_ptr<QThread> b(estacao(QStringLiteral("estacaoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_EQ(erros, QStringList());
    for (int nr : numeros) {
        SCOPED_TRACE(nr);
        QList<S> s = situacoes.value(nr);
        // Either station may win, so the pair is sorted. The expected order follows the
        // enumeration's values, with EmUso before Carregada.
        std::sort(s.begin(), s.end());
        EXPECT_EQ(s, (QList<S>{S::EmUso, S::Carregada}));
        EXPECT_EQ(emUso(nr), QStringLiteral("S"));
    }
}

TEST_F(CargaDePrevenda, RecusasSoltamAMarcaENaoDeixamLinhas)
{
    prevenda(502, 40, 30, {{1, 1, 20, 20}, {77, 1, 5, 5}});   // product 77 does not exist
    prevenda(503, 40, 30, {{1, 1, 20, 20}, {2, 3, 10, 10}});  // only 1 of product 2 in stock
    // A service order holding a kit with components.
    produto(10, "KIT", 30, 0, "", "UN", 2);
    insere("Formula", {{"cdProduto", 10}, {"cdProdFormula", 1}, {"nrQtd", 1}});
    prevenda(505, 40, 30, {{10, 1, 30, 30}});
    sql(QStringLiteral("UPDATE Orcamento SET nrObjeto = 3 WHERE nrOrcamento = 505"));
    const struct {
        const char* numero;
        S situacao;
        const char* trecho;
    } casos[] = {
        {"502", S::Recusada, "O produto código 77 não está mais cadastrado"},
        {"503", S::Recusada, "O produto código: 2 - FEIJAO, não tem a quantidade 3,000 disponível em estoque."},
        {"505", S::Recusada, "Não é permitido adicionar ou excluir um item de uma Ordem de Serviço"},
        {"50a", S::NumeroInvalido, "Número de pré-venda inválido"},
        {"9999", S::NaoEncontrada, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const ResultadoCarga r = carrega(QString::fromLatin1(c.numero));
        EXPECT_EQ(r.situacao, c.situacao);
        // The snippets have accented letters, so they are read as UTF-8; fromLatin1, enough for
        // the plain characters of numero, would split each accented letter in two.
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.trecho))) << r.mensagem.toStdString();
        EXPECT_TRUE(itens.linhas.isEmpty());
        EXPECT_FALSE(r.marcada);
    }
    EXPECT_EQ(emUso(502), QStringLiteral("N"));
    EXPECT_EQ(emUso(503), QStringLiteral("N"));
    EXPECT_EQ(emUso(505), QStringLiteral("N"));
    EXPECT_TRUE(compostos.isEmpty());
    // With negative stock allowed the same pre-sale loads.
    ctx.estoqueNegativo = true;
    // Pre-sale 503 asks for 3 of a stock of 1. This load also depends on the earlier refusal
    // having released the mark; otherwise the answer would be EmUso.
    EXPECT_EQ(carrega(QStringLiteral("503")).situacao, S::Carregada);
}

TEST_F(CargaDePrevenda, CompostoSemValorNosComponentesViraUmaLinha)
{
    produto(10, "KIT", 30, 0, "", "UN", 2);
    produto(11, "BRINDE", 0, 50);
    insere("Formula", {{"cdProduto", 10}, {"cdProdFormula", 11}, {"nrQtd", 1}});
    ctx.estoqueNegativo = true;
    prevenda(504, 40, 30, {{10, 2, 30, 30}});
    const ResultadoCarga r = carrega(QStringLiteral("504"));
    ASSERT_EQ(r.situacao, S::Carregada) << r.mensagem.toStdString();
    ASSERT_EQ(itens.linhas.size(), 1);
    // The only component is priced 0, so there is no value to split the kit's price by. The kit
    // stays one line under its own code, 2 × 30,00 = 60,00.
    EXPECT_EQ(itens.linhas[0][ColCodigo], QStringLiteral("10"));
    EXPECT_EQ(itens.linhas[0][ColTotal], QStringLiteral("60,00"));
    ASSERT_EQ(compostos.size(), 1);
    EXPECT_DOUBLE_EQ(compostos[0]._quantidade, 2);
}

class PrevendaNaTela : public CargaDePrevenda {
protected:
    // Grants right 22 and turns the in-use setting on before the menu action opens the screen,
    // then processes events before looking it up. The result is null when no TFrmSaidas is found
    // under that menu name, so callers assert on it first.
    TFrmSaidas* abreSaida()
    {
        permite(22);
        EstadoLogin().BloqueiaPrevenda = true;
        item(QStringLiteral("MiSaidas"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    }
    // Sets the text and calls the exit handler directly, without key or focus events. The tests
    // further down that type on several fields send real keys and a Tab instead.
    void digitaNumero(TFrmSaidas* t, const char* numero)
    {
        t->EdtLancto->setText(QString::fromLatin1(numero));
        t->EdtLanctoExit();
    }
};

TEST_F(PrevendaNaTela, CaixaDeFecharESegundoNumeroSoltamAMarca)
{
    prevenda(510, 40, 30, {{1, 1, 20, 20}});
    prevenda(511, 40, 30, {{2, 1, 10, 10}});
    TFrmSaidas* t = abreSaida();
    ASSERT_NE(t, nullptr);
    digitaNumero(t, "510");
    EXPECT_EQ(t->SgDados->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtCliente->text(), QStringLiteral("MARIA CLIENTE"));
    EXPECT_EQ(emUso(510), QStringLiteral("S"));
    digitaNumero(t, "511");
    EXPECT_EQ(emUso(510), QStringLiteral("N"));
    EXPECT_EQ(emUso(511), QStringLiteral("S"));
    zv::teste::foto(t, QStringLiteral("saida_prevenda.png"));
    // The window's close box, not Sair.
    fecha(QStringLiteral("MiSaidas"));
    EXPECT_EQ(emUso(511), QStringLiteral("N"));
}

TEST_F(PrevendaNaTela, CancelarETrocarDeTipoSoltamAMarca)
{
    prevenda(513, 40, 30, {{1, 1, 20, 20}});
    TFrmSaidas* t = abreSaida();
    ASSERT_NE(t, nullptr);
    digitaNumero(t, "513");
    EXPECT_EQ(emUso(513), QStringLiteral("S"));
    t->BtnCancelarClick();
    EXPECT_EQ(emUso(513), QStringLiteral("N"));
    EXPECT_TRUE(t->itens.linhas.isEmpty());
    // This second load works only because the cancel released the mark; one left at "S" would be
    // answered as in use.
    digitaNumero(t, "513");
    EXPECT_EQ(emUso(513), QStringLiteral("S"));
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    EXPECT_EQ(emUso(513), QStringLiteral("N"));
    // 0 means the screen holds no pre-sale; it has to be cleared together with the mark in the
    // database.
    EXPECT_EQ(t->prevendaMarcada, 0);
}

TEST_F(PrevendaNaTela, OutraEstacaoComAPrevendaEmUsoRecebeAviso)
{
    prevenda(512, 40, 30, {{1, 1, 20, 20}});
    // Written straight to the table, the mark plays another workstation's and gives this screen
    // nothing of its own to release.
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 512"));
    TFrmSaidas* t = abreSaida();
    ASSERT_NE(t, nullptr);
    digitaNumero(t, "512");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Esta OS/Pré venda está sendo alterada!"));
    EXPECT_TRUE(t->itens.linhas.isEmpty());
    fecha(QStringLiteral("MiSaidas"));
    // Not this screen's mark: it stays.
    EXPECT_EQ(emUso(512), QStringLiteral("S"));
}

// Right after the screen opens, a pre-sale loaded by its number takes further items typed by code:
// the product list is there from the opening (it used to wait for F5 or a kind change, and a product
// with stock was refused as if it had none).
TEST_F(PrevendaNaTela, AposCarregarAPrevendaOProdutoDigitadoEntra)
{
    prevenda(510, 40, 30, {{2, 1, 10, 10}});
    TFrmSaidas* t = abreSaida();
    ASSERT_NE(t, nullptr);
    zv::teste::digita(t->EdtLancto, QStringLiteral("510"));
    zv::teste::tecla(t->EdtLancto, Qt::Key_Tab);
    ASSERT_EQ(t->itens.linhas.size(), 1);
    zv::teste::digita(t->EdtCodigo, QStringLiteral("1"));
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Return);
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Tab);
    t->EdtQtd->setFocus();
    // Selects whatever quantity the box already shows, so the 3 typed next replaces that text
    // instead of joining it.
    zv::teste::tecla(t->EdtQtd, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtQtd, QStringLiteral("3"));
    zv::teste::tecla(t->EdtQtd, Qt::Key_Tab);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(t->itens.linhas.size(), 2);
    EXPECT_EQ(t->itens.linhas[1][ColCodigo], QStringLiteral("1"));
    EXPECT_EQ(t->itens.linhas[1][ColQtd], QStringLiteral("3,000"));
}

// The composites of the sale are those of the pre-sale on the screen: another pre-sale typed over it,
// or the same one typed again, starts them afresh, so the save stores no kit the sale does not hold and
// the stock test does not count the kits of the earlier load.
TEST_F(PrevendaNaTela, OutraPrevendaDigitadaNaoHerdaOsCompostosDaAnterior)
{
    produto(10, "KIT", 30, 0, "", "UN", 2);
    produto(11, "COMPONENTE", 15, 3, "", "UN");
    // Each kit takes one of the 3 components in stock, so at most 3 kits can be made.
    insere("Formula", {{"cdProduto", 10}, {"cdProdFormula", 11}, {"nrQtd", 1}});
    prevenda(504, 40, 30, {{10, 2, 30, 30}});
    prevenda(511, 40, 30, {{1, 1, 20, 20}});
    TFrmSaidas* t = abreSaida();
    ASSERT_NE(t, nullptr);
    const auto digitaPrevenda = [t](const char* numero) {
        t->EdtLancto->setFocus();
        zv::teste::tecla(t->EdtLancto, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t->EdtLancto, QString::fromLatin1(numero));
        zv::teste::tecla(t->EdtLancto, Qt::Key_Tab);
    };
    digitaPrevenda("504");
    ASSERT_EQ(t->listaDeProdutosCompostos.size(), 1);
    digitaPrevenda("511");
    ASSERT_EQ(t->itens.linhas.size(), 1);
    EXPECT_EQ(t->itens.linhas[0][ColCodigo], QStringLiteral("1"));
    EXPECT_TRUE(t->listaDeProdutosCompostos.isEmpty());

    // Without the in-use mark the same number reloads: 2 kits of the 3 that can be made, not 2 + 2.
    t->BtnCancelarClick();
    EstadoLogin().BloqueiaPrevenda = false;
    digitaPrevenda("504");
    digitaPrevenda("504");
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(t->listaDeProdutosCompostos.size(), 1);
    // Counting the earlier load as well would give 4 kits, more than the 3 that can be made.
    EXPECT_DOUBLE_EQ(quantidadeComposta(t->listaDeProdutosCompostos, QStringLiteral("10")), 2);
}
