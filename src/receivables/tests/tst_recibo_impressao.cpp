/*
 * Follows what happens right after a settlement: printing its receipt and creating the card
 * receivable. The receipt tests make a real settlement with efetuaBaixa, hand its result to
 * imprimeReciboBaixa and check the questions asked, the returned result and the output. Answers
 * must be queued before the call, since the questions come up while it runs. Graphic receipts are
 * caught as a preview model, and text receipts by a script that stands in for the printer. The
 * card tests call geraReceberCartao, once by driving its modal dialog and once with the dialog
 * unable to open.
 */
#include "TesteCartaoBaixa.h"
#include "TesteRecibo.h"
#include "Tela.h"
#include "PreviaRelatorio.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "receivables/baixa/AposBaixa.h"
#include "receivables/baixa/BaixaParcelas.h"
#include "receivables/cartao/RecebimentoCartao.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace zv::receber;
using namespace zv::teste;

namespace {

zv::Currency valorDe(const char* v) { return zv::Currency::deTexto(QString::fromUtf8(v)); }

// Keeps the settlement and the printer script apart, so a test that prints only the graphic form
// does not need the script. Settings and captured output live in files, which lets a test change
// the configuration between two prints.
class ImpressaoRecibo : public TesteRecibo {
protected:
    // The check's settlement: instalments of 60,00 and 50,00, 100,00 typed and paid in cash.
    PedidoReciboBaixa baixaDoExemplo()
    {
        pessoa(10, u("Ana Cliente"));
        documento(u("100"), 10, u("F"), 1, {{"60", "0", QDate(2026, 1, 10)}});
        documento(u("200"), 10, u("F"), 1, {{"50", "0", QDate(2026, 2, 10)}});
        FiltroBaixa f;
        f.cdPessoa = 10;
        PedidoEfetivacao p;
        p.cdPessoa = 10;
        p.nmPessoa = u("Ana Cliente");
        p.linhas = carregaParcelas(db(), f);
        // Chooses the rows from the typed amount, as the settlement expects: the marks, their
        // count and their sum must come from the same selection, so all three are copied from this
        // result.
        const Reselecao s = reseleciona(p.linhas, {false, false}, valorDe("100,00"));
        p.marcadas = s.marcadas;
        p.cont = s.cont;
        p.valorBaixa = valorDe("100,00");
        p.valorSelecao = s.soma;
        p.meios.dinheiro = valorDe("100,00");
        p.dtBaixa = QDate(2026, 3, 16);
        p.operador = 7;
        // This writes the settlement, so the parcels have to be loaded and selected before it. The
        // receipt number, the partial note and the selected total exist only in its result, which
        // is why the print request is filled afterwards.
        const ResultadoEfetivacao r = efetuaBaixa(db(), p);

        PedidoReciboBaixa pr;
        pr.dono = m_principal;
        pr.cdPessoa = 10;
        pr.nmPessoa = u("Ana Cliente");
        pr.nomeTela = u("Ana Cliente");
        pr.codigoTela = u("10");
        pr.nrRecibo = r.nrRecibo;
        pr.obsQuitacaoParcial = r.obsQuitacaoParcial;
        pr.dtBaixa = p.dtBaixa;
        pr.valorBaixa = p.valorBaixa;
        // Sum of the two open instalments before the settlement, 60,00 + 50,00.
        pr.totalListado = valorDe("110,00");
        pr.totalSelecao = r.totalSelecao;
        pr.valorSelecao = p.valorSelecao;
        pr.dinheiro = p.meios.dinheiro;
        return pr;
    }
    void comandoImpressora()
    {
        const QString script = zv::pastas::arquivo(u("imprime.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script appends the file it receives as its first argument, so successive copies pile
        // up in recebido.txt and can be counted. The path is quoted in case the folder has spaces.
        f.write(QStringLiteral("#!/bin/sh\ncat \"$1\" >> \"%1\"\n").arg(zv::pastas::arquivo(u("recebido.txt"))).toUtf8());
        // Closed before use so that the whole script is on disk; the execute permission below is
        // needed for it to be run directly as a command.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), script);
    }
    static QString recebido()
    {
        // A missing file gives an empty text, so a test in which nothing was printed fails on its
        // content check instead of on opening. The bytes are read as Latin-1, which matters for
        // accented letters.
        QFile f(zv::pastas::arquivo(QStringLiteral("recebido.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// The graphic receipt of the check's settlement: previewed on half a sheet with both items, the
// partial note and the remaining balance.
TEST_F(ImpressaoRecibo, ReciboGraficoDaBaixaParcial)
{
    const PedidoReciboBaixa pr = baixaDoExemplo();
    ASSERT_FALSE(pr.nrRecibo.isEmpty());
    // The answers are used in the order of the questions: first whether to print, then whether to
    // use half a sheet.
    mensagens().responde({true, true});
    ResultadoReciboBaixa r;
    const auto modelo = previa([&] { r = imprimeReciboBaixa(pr); }, u("recibo_baixa_previa.png"));
    ASSERT_TRUE(modelo);
    EXPECT_TRUE(r.impresso);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(mensagens().textos(), (QStringList{u("Deseja imprimir o recibo?"), u("Imprimir em meia folha?")}));
    EXPECT_EQ(modelo->tamanho, QSizeF(210, 140));
    const QStringList textos = modelo->textos();
    for (const char* t : {"Quitado parcialmente. Documento: 200- Resta :10,00", "Saldo devedor total de: R$ 10,00",
                          "100,00", "60,00", "40,00"})
        EXPECT_TRUE(textos.contains(u(t))) << t;
    EXPECT_EQ(modelo->textosDe(u("QRLblNr")), QStringList{u("Nº ") + pr.nrRecibo});
    EXPECT_EQ(modelo->textosDe(u("QRlblData")), QStringList{u("16/03/2026")});

    // No: nothing is printed.
    mensagens().responde({false});
    EXPECT_FALSE(imprimeReciboBaixa(pr).impresso);
}

// The installations listed print the 40-column text receipt through the counter printer, and
// those listed for it are asked for a second copy; a printing failure comes back to the settlement.
TEST_F(ImpressaoRecibo, ReciboEmTextoComSegundaVia)
{
    const PedidoReciboBaixa pr = baixaDoExemplo();
    comandoImpressora();
    // The list is split at semicolons, and blanks and letter case do not count: " lojax" matches
    // the installation LOJAX.
    GravaIniQuillon(u("RECEBER"), u("ReciboTexto"), u("OUTRA; lojax"));
    GravaIniQuillon(u("RECEBER"), u("ReciboSegundaVia"), u("LOJAX"));
    mensagens().responde({true, true});
    // Called without previa, as the text form opens no preview. It does not ask about half a sheet
    // either, so the second answer goes to the second copy.
    const ResultadoReciboBaixa r = imprimeReciboBaixa(pr);
    EXPECT_TRUE(r.impresso);
    EXPECT_EQ(mensagens().textos(),
              (QStringList{u("Deseja imprimir o recibo?"), u("Deseja imprimir uma segunda via do recibo?")}));
    const QString texto = recebido();
    EXPECT_EQ(texto.count(u("RECIBO      n:  ") + pr.nrRecibo), 2);
    EXPECT_TRUE(texto.contains(u("SALDO DEVEDOR  R$  10,00")));
    EXPECT_TRUE(texto.contains(u("Recebi(emos) de(a) 00010 - Ana Cliente")));

    // With the second-copy list empty and no print command, the next call asks one question and
    // then fails.
    GravaIniQuillon(u("RECEBER"), u("ReciboSegundaVia"), QString());
    GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), QString());
    // Forgets the messages of the first print, so the final check sees only those of the failed
    // one. It also shows that the failure is returned in erro and not displayed as a message.
    mensagens().limpa();
    mensagens().responde({true});
    const ResultadoReciboBaixa falha = imprimeReciboBaixa(pr);
    EXPECT_FALSE(falha.impresso);
    EXPECT_TRUE(falha.erro.startsWith(u("Nenhum comando de impressão")));
    EXPECT_EQ(mensagens().textos(), QStringList{u("Deseja imprimir o recibo?")});
}

// A person the store also owes (a payable of 40,00 open, a launch of kind "A"): the settlement's
// receipts, graphic and text, print as owed what he owes the store only.
TEST_F(ImpressaoRecibo, SaldoDevedorSoDoLadoDoRecibo)
{
    const PedidoReciboBaixa pr = baixaDoExemplo();
    // Added after the settlement, so it cannot be among the selected instalments. Were both sides
    // summed, the balance would read 50,00 instead of 10,00.
    documento(u("300"), 10, u("A"), 1, {{"40", "0", QDate(2026, 4, 10)}});
    mensagens().responde({true, true});
    const auto modelo = previa([&] { imprimeReciboBaixa(pr); }, u("recibo_baixa_saldo.png"));
    ASSERT_TRUE(modelo);
    EXPECT_TRUE(modelo->textos().contains(u("Saldo devedor total de: R$ 10,00"))) << modelo->textos().join(u("|")).toStdString();

    comandoImpressora();
    // Set only now, because it switches the same request from the graphic to the text form, and
    // the preview above needs the graphic one.
    GravaIniQuillon(u("RECEBER"), u("ReciboTexto"), u("LOJAX"));
    mensagens().limpa();
    mensagens().responde({true});
    EXPECT_TRUE(imprimeReciboBaixa(pr).impresso);
    EXPECT_TRUE(recebido().contains(u("SALDO DEVEDOR  R$  10,00"))) << recebido().toStdString();
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class CartaoAposBaixa : public TesteCartaoBaixa {};

// The card document after a settlement: the dialog over the card amount and the settled launch;
// 100,00 in 3 gives 33,33, 33,33 and 33,34.
TEST_F(CartaoAposBaixa, DialogoComOValorDaBaixa)
{
    documento(u("4711"), 10, u("B"), 1, {{"100,00", "100,00", QDate(2026, 3, 1), QDate(2026, 3, 16)}});
    PedidoCartaoBaixa p;
    p.dono = m_principal;
    p.dsLancamento = u("4711");
    p.cdCliente = 10;
    p.valor = valorDe("100,00");
    QStringList valores;
    // Must be armed before geraReceberCartao, which does not return while the dialog is open. The
    // timer fires inside the dialog's own event loop and acts as the user.
    QTimer::singleShot(0, [&] {
        // If another window is active, the assertion leaves only this lambda, not the test.
        auto* d = qobject_cast<TFrmRecebimentoCartao*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblValor->text(), u("100,00"));
        d->CbxPessoa->setCurrentIndex(d->CbxPessoa->findText(u("VISA | 21")));
        d->CbxTipo->setCurrentIndex(3);
        // The index is zero-based, so 2 picks three instalments.
        d->CbxParcelas->setCurrentIndex(2);
        // Read while the dialog is still open, since confirming ends it and the grid may be gone
        // afterwards.
        for (int l = 0; l < d->SgParcelas->rowCount(); ++l)
            valores << d->SgParcelas->item(l, 2)->text();
        d->BtnConfirmar->click();
    });
    const ResultadoCartaoBaixa r = geraReceberCartao(p);
    EXPECT_TRUE(r.gravado);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(valores, (QStringList{u("33,33"), u("33,33"), u("33,34")}));
    // 21 is the code in the entry chosen in the dialog. The discounts of its instalments add up to
    // 4,00 on the 100,00, that is 4 %.
    EXPECT_EQ(m(um(u("SELECT SUM(vlDesconto) FROM Parcela WHERE cdPessoa = 21"))), u("4,00"));
}

// A dialog that cannot be created comes back as an error with nothing written, for the settlement
// to report and offer again.
TEST_F(CartaoAposBaixa, ErroAoCriarODialogoVoltaParaABaixa)
{
    // Hiding this table makes the creation of the dialog fail, so no timer is needed to close one.
    escondeTabela(u("admCartao"));
    PedidoCartaoBaixa p;
    p.dsLancamento = u("4711");
    p.cdCliente = 10;
    p.valor = valorDe("10,00");
    const ResultadoCartaoBaixa r = geraReceberCartao(p);
    EXPECT_FALSE(r.gravado);
    EXPECT_FALSE(r.erro.isEmpty());
    // Looks for a launch of the card's person, the one the successful case writes to, to prove
    // that the failure left none behind.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE cdPessoa = 21")), 0);
}

} // namespace
