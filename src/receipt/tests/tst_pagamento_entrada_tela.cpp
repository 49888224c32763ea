// The goods-receipt payment form as a buyer uses it: opened by the receipt screen's payment
// buttons after their checks, the installments rebuilt as the amounts are typed, the supplier's
// credit checked, the lists it offers, the bills of an imported XML, and the receipt screen that is
// usable again whatever way the form goes away.
#include "frame/forms/GrupoOpcoes.h"
#include "NomeadosTeste.h"
#include "platform/core/Erro.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/pagamento/MoCaixaE.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::recebimento;

namespace {

class PagamentoEntradaTela : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        EstadoLogin().habilitaLoteValidade = false;
        sql(QStringLiteral("DELETE FROM TpLancto WHERE cdTipo IN (4, 15, 7)"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (4, 'COMPRAS', 'D', 'S'), "
                           "(15, 'PEDIDOS', 'D', 'S'), (7, 'VENDAS', 'C', 'S')"));
        sql(QStringLiteral("DELETE FROM TP_COBRANCA"));
        sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao) VALUES (1, 'BOLETO'), (2, 'DUPLICATA')"));
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        fechaFormulario();
        TFrmMovCaixaE::defineRetornaFaturas({});
        TCabecalhoEntradaTela::defineLiberacao({});
        EntradaTelaTeste::TearDown();
    }

    // A purchase invoice "123" of 1.000,00 (100 × 10,00) from supplier 10, emitted on 02/03/2026.
    void notaValida(const QString& total = QStringLiteral("1000,00"))
    {
        abre();
        cabecalho(QStringLiteral("123"), total);
        tela->EdtTotalProdutos->setText(QStringLiteral("1000,00"));
        item(1, QStringLiteral("100,000"), QStringLiteral("10,00"));
        tela->DtEmissao->setDate(QDate(2026, 3, 2));
    }

    // Opens the payment form straight away (the buttons' checks left out).
    TFrmMovCaixaE* abreFormulario(const char* opcao)
    {
        TFrmMovCaixaE::OpcaoCaixa(QString::fromLatin1(opcao));
        auto* f = new TFrmMovCaixaE(tela.get());
        f->mostra();
        return f;
    }
    void fechaFormulario()
    {
        if (TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto())
            f->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The grid's rows as "Parc Documento Valor Vencimento".
    static QStringList linhas(const TFrmMovCaixaE* f)
    {
        QStringList r;
        for (int l = 1; l <= f->SgParcelas->rowCount(); ++l) {
            if (f->celula(0, l).isEmpty())
                continue;
            r << QStringList{f->celula(0, l), f->celula(1, l), f->celula(2, l), f->celula(3, l)}.join(QLatin1Char(' '));
        }
        return r;
    }
};

} // namespace

// An installment amount the cell's box refuses ("1.250", typed as 1,250 by the key filter: three
// decimals in an amount) is never written to the cell, by Enter or by Tab, and leaving the grid
// then rebalances nothing: the plan stays as it was.
TEST_F(PagamentoEntradaTela, ValorRecusadoNaGradeNaoChegaAParcela)
{
    notaValida();
    TFrmMovCaixaE* f = abreFormulario("4");
    f->EdtParcelas->setText(QStringLiteral("2"));
    f->EdtParcelasExit();
    const QStringList antes = linhas(f);
    ASSERT_EQ(antes, (QStringList{"1 123-A 500,00 01/04/2026", "2 123-B 500,00 01/05/2026"}));
    for (int sai : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Tab)}) {
        SCOPED_TRACE(sai);
        mensagens().limpa();
        zv::teste::digitaNaCelula(f->SgParcelas, f->SgParcelas->model()->index(1, 2), QStringLiteral("1.250"));
        zv::teste::tecla(QApplication::focusWidget(), sai);
        zv::teste::processa();
        EXPECT_FALSE(mensagens().textos().isEmpty()) << "a recusa não foi mostrada";
        EXPECT_EQ(linhas(f), antes);
        f->EdtDinheiro->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        EXPECT_EQ(linhas(f), antes);
    }
}

// "&Pagamento" after its checks: the receipt screen waits, the form shows the supplier and one
// installment of the total 30 days after the emission; three installments and a down payment
// rebuild the grid; "Sai&r" gives the receipt screen back.
TEST_F(PagamentoEntradaTela, PagamentoAbreOFormularioEParcela)
{
    notaValida();
    EXPECT_EQ(tela->BtnAprazo->text(), QStringLiteral("&Pagamento"));
    EXPECT_TRUE(tela->BtnAprazo->isVisibleTo(tela.get()));
    EXPECT_TRUE(tela->BtnCartao->isVisibleTo(tela.get()));
    for (QPushButton* b : {tela->BtnAvista, tela->BtnCheque, tela->BtnPIX})
        EXPECT_FALSE(b->isVisibleTo(tela.get())) << b->objectName().toStdString();

    zv::teste::clica(tela->BtnAprazo);
    TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto();
    ASSERT_NE(f, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(tela->isEnabled());
    EXPECT_EQ(f->opcao(), QLatin1Char('4'));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Entrada de Produtos - Definição das formas de pagamento"));
    EXPECT_EQ(f->LblLancto->text(), QStringLiteral("A Prazo"));
    EXPECT_EQ(f->StaticText5->text(), QStringLiteral("Parcelado R$"));
    EXPECT_EQ(f->CbxPessoa->currentText(), QStringLiteral("DISTRIBUIDORA ALFA"));
    EXPECT_EQ(f->CbxCdPessoa->currentText(), QStringLiteral("10"));
    EXPECT_EQ(linhas(f), QStringList{"1 123-A 1.000,00 01/04/2026"});
    EXPECT_TRUE(f->BtnConfirmar->isEnabled());
    EXPECT_FALSE(f->EdtChequeP->isEnabled());
    for (QLineEdit* e : {f->EdtDinheiro, f->EdtCredito, f->EdtChequeV, f->EdtPix, f->EdtParcelas, f->EdtVencto})
        EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();

    f->EdtParcelas->setText(QStringLiteral("3"));
    f->EdtParcelasExit();
    EXPECT_EQ(linhas(f), (QStringList{"1 123-A 333,34 01/04/2026", "2 123-B 333,33 01/05/2026", "3 123-C 333,33 31/05/2026"}));
    EXPECT_EQ(f->EdtChequeP->text(), QStringLiteral("1.000,00"));

    f->EdtDinheiro->setText(QStringLiteral("100"));
    f->EdtDinheiroExit();
    EXPECT_EQ(f->EdtDinheiro->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->EdtChequeP->text(), QStringLiteral("900,00"));
    EXPECT_EQ(linhas(f), (QStringList{"1 123-A 100,00 02/03/2026", "2 123-B 300,00 01/04/2026", "3 123-C 300,00 01/05/2026",
                                      "4 123-D 300,00 31/05/2026"}));
    EXPECT_TRUE(f->BtnConfirmar->isEnabled());

    // A cash cheque that passes the total is refused back to zero.
    f->EdtChequeV->setText(QStringLiteral("950"));
    f->EdtChequeVExit();
    EXPECT_EQ(f->EdtChequeV->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->EdtChequeP->text(), QStringLiteral("900,00"));

    f->resize(820, 560);
    zv::teste::foto(f, QStringLiteral("pagamento_entrada.png"));

    zv::teste::clica(f->BtnCancelar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    EXPECT_TRUE(tela->isEnabled());
}

// The typed totals are held against the items on a typed receipt only. Products of 1.000,00 with a
// discount of 50,00 make an invoice of 950,00, which the sum of the typed totals (without the
// discount) calls different: typed by hand, "&Pagamento" asks and No stops; imported, the total is
// the supplier's own invoice's and the form opens without the question.
TEST_F(PagamentoEntradaTela, TotaisDigitadosConferidosSoNaNotaDigitada)
{
    const QString pergunta = QStringLiteral("O valor total da nota difere dos valores totais digitados. Deseja prosseguir?");
    const auto nota = [this](bool importada) {
        abre();
        cabecalho(QStringLiteral("123"), QStringLiteral("950,00"));
        tela->EdtTotalProdutos->setText(QStringLiteral("1000,00"));
        item(1, QStringLiteral("100,000"), QStringLiteral("9,50"));
        tela->DtEmissao->setDate(QDate(2026, 3, 2));
        tela->EdtDesconto->setText(QStringLiteral("50,00"));
        tela->isImportacaoXML = importada;
        mensagens().limpa();
    };
    nota(false);
    mensagens().responde({false});
    zv::teste::clica(tela->BtnAprazo);
    EXPECT_TRUE(mensagens().contem(pergunta)) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    EXPECT_TRUE(tela->isEnabled());

    nota(true);
    zv::teste::clica(tela->BtnAprazo);
    EXPECT_FALSE(mensagens().contem(pergunta));
    EXPECT_NE(TFrmMovCaixaE::formAberto(), nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
}

// Editing an installment so the rows miss the total moves the whole difference onto the first
// row when the grid is left; the "Obs" column takes up to 100 characters.
TEST_F(PagamentoEntradaTela, GradeEditadaAcertaAPrimeiraParcela)
{
    notaValida();
    TFrmMovCaixaE* f = abreFormulario("4");
    f->EdtParcelas->setText(QStringLiteral("2"));
    f->EdtParcelasExit();
    f->defineCelula(2, 2, QStringLiteral("600,00"));
    EXPECT_TRUE(f->ConfereParcelas());
    EXPECT_EQ(linhas(f), (QStringList{"1 123-A 400,00 01/04/2026", "2 123-B 600,00 01/05/2026"}));
    EXPECT_EQ(f->SgParcelasGetEditMask(3), QStringLiteral("00/00/0000"));
    EXPECT_EQ(f->SgParcelasGetEditMask(1), QString());
    EXPECT_TRUE(TFrmMovCaixaE::ValidarData(QStringLiteral("31/05/2026")));
    EXPECT_FALSE(TFrmMovCaixaE::ValidarData(QStringLiteral("31/02/2026")));
    EXPECT_FALSE(TFrmMovCaixaE::ValidarData(QStringLiteral("  /  /    ")));
}

// With a down payment, a correction of the grid lands on the first installment, never on the
// "-A" row of the money paid at sight; nor does the one-cent split of the installments.
TEST_F(PagamentoEntradaTela, AcertoDaGradeNaoMexeNaEntradaAVista)
{
    notaValida();
    TFrmMovCaixaE* f = abreFormulario("4");
    f->EdtParcelas->setText(QStringLiteral("2"));
    f->EdtParcelasExit();
    f->EdtDinheiro->setText(QStringLiteral("400"));
    f->EdtDinheiroExit();
    ASSERT_EQ(linhas(f), (QStringList{"1 123-A 400,00 02/03/2026", "2 123-B 300,00 01/04/2026", "3 123-C 300,00 01/05/2026"}));
    f->defineCelula(2, 3, QStringLiteral("350,00"));
    EXPECT_TRUE(f->ConfereParcelas());
    EXPECT_EQ(linhas(f), (QStringList{"1 123-A 400,00 02/03/2026", "2 123-B 250,00 01/04/2026", "3 123-C 350,00 01/05/2026"}));

    f->EdtDinheiro->setText(QStringLiteral("940"));
    f->EdtDinheiroExit();
    f->EdtParcelas->setText(QStringLiteral("7"));
    f->EdtParcelasExit();
    const QStringList l = linhas(f);
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l.at(0), QStringLiteral("1 123-A 940,00 02/03/2026"));
    EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("2 123-B 8,58 "))) << l.at(1).toStdString();
}

// A receipt screen closed under an open payment form takes the form with it.
TEST_F(PagamentoEntradaTela, FormularioSaiComATelaDaEntrada)
{
    notaValida();
    TFrmMovCaixaE* f = abreFormulario("4");
    f->activateWindow();
    f->SgParcelas->setFocus();
    tela.reset();
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFrmMovCaixaE*>(w), nullptr);
}

// A customer return has no payment part: any payment button saves it as it is, with no form.
TEST_F(PagamentoEntradaTela, DevolucaoGravaSemFormulario)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'CLIENTE VAREJO', 'C', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (20, 'SP')"));
    sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP) VALUES ('1202', '', 'DEVOLUCAO') ON CONFLICT DO NOTHING"));
    GanchosEntrada::defineDialogoCredito([](QWidget*) { return CreditoDevolucao{false, 0}; });
    abre();
    tela->CbxTipo->setCurrentIndex(2);
    tela->cabecalhoEntrada->CbxTipoChange();
    escolhePessoa(20);
    cabecalho(QStringLiteral("300"), QStringLiteral("60,00"));
    tela->EdtCfop->setText(QStringLiteral("1202"));
    item(1, QStringLiteral("12,000"), QStringLiteral("5,00"), QStringLiteral("1202"));
    tela->BtnAprazoClick();
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '300' AND cdPessoa = 20 AND dsStatus = 'G'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '300'")), 0);
}

// Bonus entries close the payment buttons; another kind opens them again (the transfer button is
// left alone).
TEST_F(PagamentoEntradaTela, TipoBonificacaoFechaOsBotoes)
{
    // Leaving the bonus kind gives back "Não alterar cadastro", which a supervisor releases.
    TCabecalhoEntradaTela::defineLiberacao([](const QString&, const QString&, int, const QString&) { return true; });
    abre();
    for (int tipo : {6, 0}) {
        tela->CbxTipo->setCurrentIndex(tipo);
        tela->cabecalhoEntrada->CbxTipoChange();
        for (QPushButton* b : {tela->BtnAvista, tela->BtnCartao, tela->BtnCheque, tela->BtnAprazo})
            EXPECT_EQ(b->isEnabled(), tipo != 6) << tipo << " " << b->objectName().toStdString();
        EXPECT_TRUE(tela->BtnPIX->isEnabled());
    }
}

// The card button lists the card administrators; choosing a name picks its code.
TEST_F(PagamentoEntradaTela, CartaoEscolheAAdministradora)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'VISA', 'T', 'J', 'S'), "
                       "(21, 'AMEX', 'T', 'J', 'S')"));
    notaValida();
    zv::teste::clica(tela->BtnCartao);
    TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto();
    ASSERT_NE(f, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->LblLancto->text(), QStringLiteral("Cartão"));
    EXPECT_EQ(f->StaticText5->text(), QStringLiteral("Valor cartão R$"));
    EXPECT_EQ(f->StPessoa->text(), QStringLiteral("Selecione o cartão"));
    ASSERT_EQ(f->CbxPessoa->count(), 2);
    EXPECT_EQ(f->CbxPessoa->itemText(0), QStringLiteral("AMEX"));
    EXPECT_TRUE(f->CbxPessoa->isEnabled());
    f->CbxPessoa->setCurrentIndex(1);
    EXPECT_EQ(f->CbxCdPessoa->currentText(), QStringLiteral("20"));
    f->CbxCdPessoa->setCurrentIndex(0);
    EXPECT_EQ(f->CbxPessoa->currentText(), QStringLiteral("AMEX"));
    // Card payments carry no charge type.
    EXPECT_FALSE(f->CbxTPCobranca->isVisibleTo(f));
    EXPECT_TRUE(f->EdtCdCobranca->text().isEmpty());
}

// A payment form that cannot be built leaves the receipt screen usable, with no form behind.
TEST_F(PagamentoEntradaTela, FalhaAoCriarOFormularioDevolveATela)
{
    notaValida();
    escondeTabela(QStringLiteral("TP_COBRANCA"));
    EXPECT_ANY_THROW(tela->BtnAprazoClick());
    mostraTabela(QStringLiteral("TP_COBRANCA"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFrmMovCaixaE*>(w), nullptr);

    // The next attempt opens it.
    tela->BtnAprazoClick();
    EXPECT_NE(TFrmMovCaixaE::formAberto(), nullptr);
    EXPECT_FALSE(tela->isEnabled());
}

// The buttons' checks stop before any form opens; the screen stays usable.
TEST_F(PagamentoEntradaTela, ChecagensParamAntesDoFormulario)
{
    notaValida(QStringLiteral("0,00"));
    tela->BtnAprazoClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O campo valor total da nota tem que ser maior que 0 (zero) para que seja gerado o "
                                                   "financeiro, clique na opção CONFIRMAR sem financeiro."));
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    EXPECT_TRUE(tela->isEnabled());

    tela->EdtTotal->setText(QStringLiteral("1000,00"));
    tela->EdtLancto->setText(QStringLiteral("  "));
    tela->pgPagamento->BtnPIXClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você precisa digitar um número para este lançamento!"));

    tela->EdtLancto->setText(QStringLiteral("123"));
    tela->DtEmissao->setDate(tela->DtLancto->date().addDays(1));
    tela->BtnAvistaClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Data de emissão maior que a data de recebimento!"));
    EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
    EXPECT_TRUE(tela->isEnabled());
}

// The payment buttons check for a stored receipt of the same number and supplier under the kind's
// own letter (a "Pedido" is stored as "D", "Outras Entradas" as "P"): its own duplicate asks (No
// stops before any form, Yes saves under "0" + the number), a receipt of another kind asks nothing.
TEST_F(PagamentoEntradaTela, DuplicataPelaLetraDoProprioTipo)
{
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (10)"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'VISA', 'T', 'J', 'S')"));
    const QString pergunta = QStringLiteral("Já existe uma nota fiscal com essa numeração para esse fornecedor com a série: 1. "
                                            "Deseja lançar a entrada mesmo assim?");
    struct Caso {
        int tipo;
        const char* guardada; // status letter of the stored receipt "123" of supplier 10
        bool cartao;          // "Cartão" rather than "&Pagamento"
        bool resposta;        // to the duplicate question, when asked
        bool pergunta;
        const char* numero;   // the number the form opens with (none: no form)
    };
    const Caso casos[] = {{1, "D", false, false, true, nullptr}, {1, "D", true, true, true, "0123"},
                          {3, "P", true, false, true, nullptr},  {3, "P", false, true, true, "0123"},
                          {3, "C", false, false, false, "123"},  {1, "C", true, false, false, "123"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1, guardada %2, %3").arg(c.tipo).arg(QLatin1String(c.guardada))
                         .arg(c.cartao ? QStringLiteral("Cartão") : QStringLiteral("Pagamento")).toStdString());
        sql(QStringLiteral("DELETE FROM Lancto"));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsSerie) VALUES ('123', 10, :s, 'T', '1')"),
            {{"s", QString::fromLatin1(c.guardada)}});
        abre();
        tela->CbxTipo->setCurrentIndex(c.tipo);
        tela->cabecalhoEntrada->CbxTipoChange();
        escolhePessoa(10);
        cabecalho(QStringLiteral("123"), QStringLiteral("1000,00"));
        item(1, QStringLiteral("100,000"), QStringLiteral("10,00"));
        tela->DtEmissao->setDate(QDate(2026, 3, 2));
        mensagens().limpa();
        if (c.pergunta)
            mensagens().responde({c.resposta});
        zv::teste::clica(c.cartao ? tela->BtnCartao : tela->BtnAprazo);
        EXPECT_EQ(mensagens().contem(pergunta), c.pergunta) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto();
        EXPECT_EQ(f != nullptr, c.numero != nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(tela->isEnabled(), f == nullptr);
        if (c.numero) {
            EXPECT_EQ(tela->EdtLancto->text(), QString::fromLatin1(c.numero));
        }
        fechaFormulario();
        tela.reset();
    }
}

// Credit above the supplier's balance is refused with the balance; within it, it is a down payment.
TEST_F(PagamentoEntradaTela, CreditoLimitadoAoSaldoDoFornecedor)
{
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('D7', 10, 'Y', 50)"));
    sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, dtVencimento, vlValor, vlAcrescimo, "
                       "vlAmortizado, vlDesconto) VALUES ('D7', 10, 'Y', 'D7-A', :venc, 50, 0, 0, 0)"),
        {{"venc", QDate(2026, 4, 1)}});
    notaValida();
    TFrmMovCaixaE* f = abreFormulario("4");
    f->EdtCredito->setText(QStringLiteral("80"));
    f->EdtCreditoExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ 50,00"));
    EXPECT_EQ(f->EdtCredito->text(), QStringLiteral("0,00"));
    EXPECT_EQ(linhas(f), QStringList{"1 123-A 1.000,00 01/04/2026"});

    f->EdtCredito->setText(QStringLiteral("30"));
    f->EdtCreditoExit();
    EXPECT_EQ(f->EdtCredito->text(), QStringLiteral("30,00"));
    EXPECT_EQ(linhas(f), (QStringList{"1 123-A 30,00 02/03/2026", "2 123-B 970,00 01/04/2026"}));
    EXPECT_EQ(TextoValor(f->getFinanceiro(tela->getEntrada()).vlCredito()), QStringLiteral("30,00"));
}

// The lists: the kind's cost centre preselected, "DUPLICATA" as charge type, the banks with an
// active account and the accounts of the chosen bank; what the confirmation reads back.
TEST_F(PagamentoEntradaTela, ListasEFinanceiroDoFormulario)
{
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco) VALUES (1, 'BANCO DO BRASIL'), (341, 'ITAU')"));
    sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (50, 1, '1234-5', 321, 1), "
                       "(51, 1, '9999-0', 321, 1), (52, 341, '777', 10, 0)"));
    notaValida();
    tela->EdtVlFreteCon->setText(QStringLiteral("50,00"));
    tela->EdtIcmsSub->setText(QStringLiteral("0,00"));
    zv::teste::clica(tela->BtnAprazo);
    TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto();
    ASSERT_NE(f, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->cbxCentroCusto->findText(QStringLiteral("VENDAS | 7")), -1); // debit centres only
    EXPECT_EQ(f->cbxCentroCusto->currentText(), QStringLiteral("COMPRAS | 4"));
    EXPECT_EQ(f->CbxTPCobranca->currentText(), QStringLiteral("DUPLICATA"));
    EXPECT_EQ(f->EdtCdCobranca->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->CheckBox1->isEnabled());
    EXPECT_FALSE(f->RGSubstituto->isEnabled());
    ASSERT_EQ(f->CbnmBanco->count(), 1);
    EXPECT_EQ(f->CbnmBanco->itemText(0), QStringLiteral("BANCO DO BRASIL | 1 | 321"));
    EXPECT_EQ(f->CbConta->count(), 0);
    f->CbnmBanco->setCurrentIndex(0);
    EXPECT_EQ(f->CbConta->count(), 2);
    EXPECT_EQ(f->CbConta->itemText(0), QStringLiteral("1234-5"));

    f->EdtParcelas->setText(QStringLiteral("3"));
    f->EdtParcelasExit();
    // Not an amount: refused naming the field when left and kept as typed, never read as zero.
    f->activateWindow();
    zv::teste::processa();
    f->EdtPix->setFocus(Qt::TabFocusReason);
    f->EdtPix->clear();
    zv::teste::digita(f->EdtPix, QStringLiteral("250,,00"));
    f->EdtDinheiro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->EdtPix->text(), QStringLiteral("250,,00"));
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char('|')).contains(QStringLiteral("\"250,,00\" não é um valor válido no campo \"Depósito / PIX\"")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    f->EdtPix->clear();
    f->EdtPixExit();
    EXPECT_EQ(f->EdtPix->text(), QStringLiteral("0,00"));
    const TEntrada nota = tela->getEntrada();
    const TFinanceiro fin = f->getFinanceiro(nota);
    EXPECT_EQ(fin.cdFornecedor(), 10);
    EXPECT_EQ(fin.cdCentroCusto(), 4);
    EXPECT_EQ(fin.cdCobranca(), 2);
    EXPECT_EQ(fin.nrQtdParcelas(), 3);
    EXPECT_EQ(fin.nrDiasVencimento(), 30);
    EXPECT_EQ(fin.opcaoPagamentoICMSST(), SubstitutoNasParcelas);
    EXPECT_EQ(TextoValor(fin.vlChequePrazo()), QStringLiteral("1.000,00"));
    ASSERT_EQ(fin.Parcelas().size(), 3);
    EXPECT_EQ(fin.Parcelas()[0].documento(), QStringLiteral("123-A"));
    EXPECT_EQ(fin.Parcelas()[0].lancamento(), QStringLiteral("123"));
    EXPECT_EQ(fin.Parcelas()[0].parcela(), QStringLiteral("1"));
    EXPECT_EQ(TextoValor(fin.Parcelas()[0].valor()), QStringLiteral("333,34"));
    EXPECT_EQ(fin.Parcelas()[2].vencimento(), QDate(2026, 5, 31));
    EXPECT_EQ(fin.Parcelas()[2].emissao(), QDate(2026, 3, 2));
}

// An imported receipt's bills: accepted, the grid is the file's and the amounts stay as read;
// unreadable, the form says so and falls back to typing the payment.
TEST_F(PagamentoEntradaTela, FaturasDoXml)
{
    notaValida();
    tela->isImportacaoXML = true;
    tela->ArquivoXML = QStringLiteral("nota.xml");
    QString lido;
    TFrmMovCaixaE::defineRetornaFaturas([&](const QString& arquivo, QTableWidget* grade, QLineEdit* parcelado, QLineEdit*, QLineEdit*,
                                            QLineEdit*, double) {
        lido = arquivo;
        grade->setRowCount(2);
        const QStringList l1{"1", "123-A", "400,00", "01/04/2026", "Duplicata"}, l2{"2", "123-B", "600,00", "01/05/2026", "Duplicata"};
        for (int c = 0; c < 5; ++c) {
            grade->setItem(0, c, new QTableWidgetItem(l1[c]));
            grade->setItem(1, c, new QTableWidgetItem(l2[c]));
        }
        parcelado->setText(QStringLiteral("1000,00"));
    });
    mensagens().responde({true});
    TFrmMovCaixaE* f = abreFormulario("4");
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja importar as faturas(financeiro) do xml?")));
    EXPECT_EQ(lido, QStringLiteral("nota.xml"));
    EXPECT_TRUE(f->vFinanceiroImportado);
    EXPECT_EQ(f->EdtParcelas->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->BtnConfirmar->isEnabled());
    EXPECT_FALSE(f->EdtDinheiro->isEnabled());
    EXPECT_EQ(f->RGSubstituto->ItemIndex(), SubstitutoNasParcelas);
    f->EdtDinheiro->setText(QStringLiteral("10"));
    f->EdtDinheiroExit();
    EXPECT_EQ(linhas(f), (QStringList{"1 123-A 400,00 01/04/2026", "2 123-B 600,00 01/05/2026"}));
    fechaFormulario();

    TFrmMovCaixaE::defineRetornaFaturas([](const QString&, QTableWidget* grade, QLineEdit*, QLineEdit*, QLineEdit*, QLineEdit*, double) {
        grade->setRowCount(1);
        grade->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
        throw zv::Erro(QStringLiteral("sem cobr"));
    });
    mensagens().limpa();
    mensagens().responde({true});
    f = abreFormulario("4");
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Fatura(s) não encontrada(s) no xml.")));
    EXPECT_FALSE(f->vFinanceiroImportado);
    EXPECT_EQ(linhas(f), QStringList{"1 123-A 1.000,00 01/04/2026"});
    EXPECT_TRUE(f->EdtDinheiro->isEnabled());
}

namespace {
class FormularioCaixa : public zv::teste::TesteTela {};
} // namespace

// The base payment form: its controls as every payment screen starts them, the amount fields
// normalised as they are left (no digit limit), the key filters, the person combos in step and
// the date mask of the "Vencimento" column.
TEST_F(FormularioCaixa, ControlesESaidasDosValores)
{
    auto* f = new TFrmMoCaixa;
    f->mostra();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Caixa"));
    EXPECT_EQ(f->celula(0, 0), QStringLiteral("Parc"));
    EXPECT_EQ(f->celula(3, 0), QStringLiteral("Vencimento"));
    EXPECT_EQ(f->celula(4, 0), QStringLiteral("Obs"));
    EXPECT_EQ(f->BtnConfirmar->text(), QStringLiteral("Con&firmar"));
    EXPECT_EQ(f->BtnCancelar->text(), QStringLiteral("Sai&r"));
    EXPECT_EQ(f->StPessoa->text(), QStringLiteral("Dados do Cliente"));
    for (QLineEdit* e : {f->EdtDinheiro, f->EdtChequeV, f->EdtChequeP}) {
        EXPECT_FALSE(e->isEnabled());
        EXPECT_EQ(e->text(), QStringLiteral("0,00"));
    }
    EXPECT_EQ(f->EdtParcelas->text(), QStringLiteral("1"));
    EXPECT_EQ(f->EdtVencto->text(), QStringLiteral("30"));
    EXPECT_FALSE(f->CbxPessoa->isEnabled());

    const struct {
        const char* digitado;
        const char* saida;
    } casos[] = {{"", "0,00"}, {"12", "12,00"}, {"3,5", "3,50"}, {"1234", "1.234,00"}, {"1000000", "1.000.000,00"}, {"9876543,21", "9.876.543,21"}};
    for (const auto& c : casos) {
        f->EdtDinheiro->setText(QString::fromLatin1(c.digitado));
        f->EdtDinheiroExit();
        EXPECT_EQ(f->EdtDinheiro->text(), QString::fromLatin1(c.saida)) << c.digitado;
    }
    // Typed, an amount takes the digits its column keeps; left, it is written back whole, however
    // long, and reads as what it shows.
    f->EdtDinheiro->setEnabled(true);
    f->EdtChequeV->setEnabled(true);
    f->activateWindow();
    zv::teste::processa();
    for (const auto& [digitado, mostrado, saida] :
         {std::tuple{"12345678901", "12345678901", "12.345.678.901,00"}, {"12.345.678,99", "12.345.678,99", "12.345.678,99"},
          {"999999999,99", "999999999,99", "999.999.999,99"}}) {
        f->EdtDinheiro->clear();
        zv::teste::digita(f->EdtDinheiro, QString::fromLatin1(digitado));
        EXPECT_EQ(f->EdtDinheiro->text(), QString::fromLatin1(mostrado)) << digitado;
        f->EdtChequeV->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f->EdtDinheiro->text(), QString::fromLatin1(saida)) << digitado;
        EXPECT_EQ(zv::recebimento::ValorCampo(f->EdtDinheiro->text()), zv::Currency::deTexto(QString::fromLatin1(saida))) << digitado;
    }
    f->EdtChequeP->setText(QStringLiteral("12.345.678,99"));
    EXPECT_EQ(zv::recebimento::ValorCampo(f->EdtChequeP->text()), zv::Currency::deTexto(QStringLiteral("12.345.678,99")));

    // Not an amount, or more cents than an amount has: refused naming the field and kept as typed,
    // the focus kept; the user corrects it.
    for (const char* digitado : {",", "12345678,999"}) {
        mensagens().limpa();
        f->EdtChequeV->setFocus(Qt::TabFocusReason);
        f->EdtChequeV->clear();
        zv::teste::digita(f->EdtChequeV, QString::fromLatin1(digitado));
        f->EdtDinheiro->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f->EdtChequeV->text(), QString::fromLatin1(digitado));
        EXPECT_TRUE(mensagens().textos().join(QLatin1Char('|')).contains(QStringLiteral("\"%1\" não é um valor válido no campo \"Cheque a Vista R$\"").arg(QString::fromLatin1(digitado))))
            << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f->EdtChequeV) << digitado;
        f->EdtChequeV->setText(QStringLiteral("0,00"));
    }

    f->EdtChequeP->setEnabled(true);
    f->EdtChequeP->clear();
    zv::teste::digita(f->EdtChequeP, QStringLiteral("1a2.5"));
    EXPECT_EQ(f->EdtChequeP->text(), QStringLiteral("12,5"));
    f->EdtParcelas->setEnabled(true);
    f->EdtParcelas->clear();
    zv::teste::digita(f->EdtParcelas, QStringLiteral("1,2"));
    EXPECT_EQ(f->EdtParcelas->text(), QStringLiteral("12"));

    f->CbxPessoa->addItems({QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("CAIO")});
    f->CbxCdPessoa->addItems({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    f->CbxPessoa->setCurrentIndex(2);
    EXPECT_EQ(f->CbxCdPessoa->currentText(), QStringLiteral("9"));
    f->CbxCdPessoa->setCurrentIndex(0);
    EXPECT_EQ(f->CbxPessoa->currentText(), QStringLiteral("ANA"));
    f->CbxPessoa->setCurrentIndex(-1);
    EXPECT_EQ(f->CbxCdPessoa->currentText(), QStringLiteral("7"));

    EXPECT_EQ(f->SgParcelasGetEditMask(3), QStringLiteral("00/00/0000"));
    for (int c : {0, 1, 2, 4})
        EXPECT_TRUE(f->SgParcelasGetEditMask(c).isEmpty()) << c;

    QPointer<TFrmMoCaixa> guarda(f);
    f->fecha();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
}
