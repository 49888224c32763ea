// One whole sale as the clerk makes it: the "Saída de Produtos" screen opened from its menu item,
// the items typed by code, the real payment dialog (cash with change and three store-credit
// instalments) and the real save and slip, checked in the rows written and the slip printed.
#include "GravacaoTeste.h"
#include "NomeadosTeste.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "sales/gravacao/LigacaoGravacao.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/dialogos/PagamentoSaida.h"
#include "sales/pagamento/dialogos/formPagamento.h"
#include "sales/pagamento/dialogos/formPagamentoCrediario.h"
#include "sales/pagamento/dialogos/formPagamentoDinheiro.h"
#include "sales/saida/FrmSaidas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <deque>

using namespace zv::vendas;

class VendaCompleta : public TesteGravacao {
protected:
    void SetUp() override
    {
        TesteGravacao::SetUp();
        registraPagamentoSaida();
        registraGravacaoSaida();
        descartaPagamentoDaVenda();
        sql(QStringLiteral("UPDATE Cliente SET dsPublicoPrivado = 'I', nrDiaVenc = 30 WHERE cdPessoa = 40"));
        insere("TP_COBRANCA", {{"cdCobranca", 9}, {"dsDescricao", QStringLiteral("CARNE DA LOJA")}});
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Loja Zivavideze', dsEndereco = 'RUA DA ESTANCIA 250'"));
        m_campo26 = EstadoLogin().perguntaComprovante40;
        m_pedido = EstadoLogin().dsImprimePedido;
        EstadoLogin().perguntaComprovante40 = QStringLiteral("S");
        EstadoLogin().dsImprimePedido = QStringLiteral("N");
        // The workstation's narrow printer: a command that keeps a copy of the slip it receives.
        QFile(zv::pastas::arquivo(QStringLiteral("Texto.txt"))).open(QIODevice::WriteOnly);
        const QString script = zv::pastas::arquivo(QStringLiteral("imprime.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(zv::pastas::arquivo(QStringLiteral("recebido.txt"))).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto"), QLatin1Char('"') + script + QLatin1Char('"'));
        // The payment dialog and the dialogs it opens run modally; each is handed to the next step.
        m_executa = TfrmPagamento::executaDialogo();
        TfrmPagamento::executaDialogo() = [this](QDialog* d) {
            if (roteiro.empty()) {
                ADD_FAILURE() << "diálogo inesperado: " << d->objectName().toStdString();
                return 0;
            }
            auto passo = std::move(roteiro.front());
            roteiro.pop_front();
            d->setResult(0);
            passo(d);
            return d->result();
        };
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void TearDown() override
    {
        TfrmPagamento::executaDialogo() = m_executa;
        defineFabricaPagamento({});
        descartaPagamentoDaVenda();
        EstadoLogin().perguntaComprovante40 = m_campo26;
        EstadoLogin().dsImprimePedido = m_pedido;
        TesteGravacao::TearDown();
    }
    template <typename D>
    void quando(std::function<void(D*)> passo)
    {
        roteiro.push_back([passo](QDialog* d) {
            auto* alvo = qobject_cast<D*>(d);
            ASSERT_NE(alvo, nullptr) << d->objectName().toStdString();
            passo(alvo);
        });
    }
    QStringList slip()
    {
        QFile f(zv::pastas::arquivo(QStringLiteral("recebido.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        for (const QString& l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            r << l.trimmed();
        return r;
    }

    std::deque<std::function<void(QDialog*)>> roteiro;

private:
    TfrmPagamento::ExecutaDialogo m_executa;
    QString m_campo26, m_pedido;
};

// An order of 2 × QUEIJO PRATO (20,00) and 1 × PRESUNTO (30,00): 40,00 in cash (50,00 handed over)
// and 30,00 in three store-credit instalments. Written: the launch, its items, the stock, the
// instalments (the cash one paid), the cash rows with the receipt, and the slip that tells the same.
TEST_F(VendaCompleta, DaTelaAoComprovante)
{
    permite(22);
    item(QStringLiteral("MiSaidas"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    ASSERT_NE(t, nullptr);
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    t->EdtCdCliente->setText(QStringLiteral("40"));
    t->EdtCdClienteEnter();
    t->EdtCdClienteExit();
    t->CbxNome->setCurrentIndex(t->CbxCdNome->findText(QStringLiteral("30")));
    t->CbxNomeChange();
    for (const auto& [codigo, qtd] : {std::pair{"1", "2"}, std::pair{"2", "1"}}) {
        t->EdtCodigo->setText(QString::fromLatin1(codigo));
        t->EdtCodigoEnter();
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        t->EdtQtdExit();
    }
    ASSERT_EQ(t->itens.linhas.size(), 2) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("70,00"));

    roteiro.push_back([this](QDialog* d) {
        auto* f = qobject_cast<TfrmPagamento*>(d);
        ASSERT_NE(f, nullptr) << d->objectName().toStdString();
        EXPECT_EQ(f->lblTotal->text(), QStringLiteral("70,00"));
        quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* p) {
            p->edtValor->setText(QStringLiteral("40"));
            p->edtRecebido->setText(QStringLiteral("50,00"));
            zv::teste::clica(p->btnConfirmar);
        });
        zv::teste::clica(f->btnDinheiro);
        EXPECT_EQ(f->lblTrocoDinheiro->text(), QStringLiteral("10,00"));
        quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* p) {
            EXPECT_EQ(p->edtValor->text(), QStringLiteral("30,00"));
            p->edtNumParcelas->setText(QStringLiteral("3"));
            p->cbxTipoCobranca->setCurrentIndex(p->cbxTipoCobranca->findText(QStringLiteral("CARNE DA LOJA"), Qt::MatchContains));
            zv::teste::clica(p->btnConfirmar);
        });
        zv::teste::clica(f->btnCrediario);
        ASSERT_TRUE(f->btnConfirmar->isEnabled()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString() << " | "
                                                  << f->lblDinheiro->text().toStdString() << " " << f->lblCrediario->text().toStdString();
        zv::teste::clica(f->btnConfirmar);
    });
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_TRUE(roteiro.empty());
    ASSERT_EQ(conta("Lancto"), 1) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();

    // The launch, its items and the stock.
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus, cdComissao, nrParcelas, IND_PGTO, cdCobranca FROM Lancto")),
              QStringList{QStringLiteral("000123|40|F|30|4|1|9")});
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Lancto")), r(70));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdProduto, CAST(nrQtd AS INTEGER) FROM IteLcto WHERE dsLancamento = '000123' "
                                    "ORDER BY cdProduto")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|1")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdProduto, CAST(nrQtdReal AS INTEGER) FROM Produto ORDER BY cdProduto")),
              (QStringList{QStringLiteral("1|98"), QStringLiteral("2|99")}));

    // The instalments: the cash one paid on the day, then the three of the store credit.
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, vlValor, COALESCE(vlAmortizado, 0), dtVencimento FROM Parcela "
                                            "WHERE dsLancamento = '000123' ORDER BY nrParcelas"));
    p.executa();
    QStringList parcelas, noComprovante;
    while (p.proxima()) {
        const QDate vencimento = zv::db::momentoDe(p.valor(3)).date();
        parcelas << QStringLiteral("%1 %2 %3").arg(p.valor(0).toString(), zv::Currency::deVariant(p.valor(1)).formata(),
                                                    zv::Currency::deVariant(p.valor(2)).formata());
        if (parcelas.size() > 1) {
            EXPECT_GT(vencimento, hoje());
            noComprovante << QStringLiteral("Parcela %1: R$ %2 Venc: %3")
                                 .arg(parcelas.size())
                                 .arg(zv::Currency::deVariant(p.valor(1)).formata(), vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            EXPECT_EQ(vencimento, hoje());
        }
    }
    EXPECT_EQ(parcelas, (QStringList{QStringLiteral("000123-1/4 40,00 40,00"), QStringLiteral("000123-2/4 10,00 0,00"),
                                     QStringLiteral("000123-3/4 10,00 0,00"), QStringLiteral("000123-4/4 10,00 0,00")}));

    // The cash rows, the cash one on the receipt of 40,00.
    const QString recibo = um(QStringLiteral("SELECT nrRecibo FROM Recibo")).toString();
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Recibo")), r(40));
    zv::db::Consulta c(db(), QStringLiteral("SELECT dsExtenso, dsDeb_Cred, vlValor, COALESCE(nrRecibo, 0) FROM Caixa "
                                            "WHERE dsLancamento = '000123' ORDER BY dsExtenso"));
    c.executa();
    QStringList caixa;
    while (c.proxima())
        caixa << QStringLiteral("%1 %2 %3 %4").arg(c.valor(0).toString(), c.valor(1).toString(),
                                                   zv::Currency::deVariant(c.valor(2)).formata(), c.valor(3).toString());
    EXPECT_EQ(caixa, (QStringList{QStringLiteral("Dinheiro C 40,00 ") + recibo, QStringLiteral("Vend Prazo C 30,00 0")}));

    // The slip printed after the commit tells the same sale.
    const QStringList comprovante = slip();
    for (const QString& linha : QStringList{QStringLiteral("Pedido N.: 000123   16/03/2026 10:00:00"),
                                            QStringLiteral("TOTAL ======>   70,00"), QStringLiteral("A vista: 40,00"),
                                            QStringLiteral("A prazo: 30,00")} + noComprovante)
        EXPECT_TRUE(comprovante.contains(linha)) << linha.toStdString() << "\n" << comprovante.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(noComprovante.size(), 3);

    // The screen is ready for the next sale.
    EXPECT_TRUE(t->itens.linhas.isEmpty());
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000124"));
}

// A sale of 1.249,06: the sale screen, the payment dialog over it and the cash dialog show the
// amount the same way, with the thousands point, and the amount shown in the cash field is read
// back as the whole amount.
TEST_F(VendaCompleta, ValorComMilharNaVendaENoPagamento)
{
    produto(3, "MOEDOR DE CAFE", 1249.06, 100);
    permite(22);
    item(QStringLiteral("MiSaidas"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    ASSERT_NE(t, nullptr);
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    t->EdtCdCliente->setText(QStringLiteral("40"));
    t->EdtCdClienteEnter();
    t->EdtCdClienteExit();
    t->CbxNome->setCurrentIndex(t->CbxCdNome->findText(QStringLiteral("30")));
    t->CbxNomeChange();
    t->EdtCodigo->setText(QStringLiteral("3"));
    t->EdtCodigoEnter();
    t->EdtQtd->setText(QStringLiteral("1"));
    t->EdtQtdExit();
    ASSERT_EQ(t->itens.linhas.size(), 1) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("1.249,06"));

    roteiro.push_back([this](QDialog* d) {
        auto* f = qobject_cast<TfrmPagamento*>(d);
        ASSERT_NE(f, nullptr) << d->objectName().toStdString();
        EXPECT_EQ(f->lblTotal->text(), QStringLiteral("1.249,06"));
        EXPECT_EQ(f->lblSubtotal->text(), QStringLiteral("1.249,06"));
        quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* p) {
            EXPECT_EQ(p->edtValor->text(), QStringLiteral("1.249,06"));
            p->edtRecebido->setText(QStringLiteral("1.300,00"));
            zv::teste::clica(p->btnConfirmar);
        });
        zv::teste::clica(f->btnDinheiro);
        EXPECT_EQ(f->lblDinheiro->text(), QStringLiteral("1.249,06"));
        EXPECT_EQ(f->lblTrocoDinheiro->text(), QStringLiteral("50,94"));
        ASSERT_TRUE(f->btnConfirmar->isEnabled()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        zv::teste::clica(f->btnConfirmar);
    });
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_TRUE(roteiro.empty());
    ASSERT_EQ(conta("Lancto"), 1) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Lancto")), r(1249.06));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Recibo")), r(1249.06));
}

// A confirmed payment whose save was refused stays on the screen, and the next confirm shows its
// dialog again: closing that dialog without confirming saves nothing (it used to save at once, the
// payment still marked confirmed from before); only its own confirm saves.
TEST_F(VendaCompleta, PagamentoMostradoDeNovoPedeNovaConfirmacao)
{
    permite(22);
    item(QStringLiteral("MiSaidas"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    ASSERT_NE(t, nullptr);
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    t->EdtCdCliente->setText(QStringLiteral("40"));
    t->EdtCdClienteEnter();
    t->EdtCdClienteExit();
    t->CbxNome->setCurrentIndex(t->CbxCdNome->findText(QStringLiteral("30")));
    t->CbxNomeChange();
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->EdtCodigoEnter();
    t->EdtQtd->setText(QStringLiteral("2"));
    t->EdtQtdExit();
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("40,00"));
    // A save refused (rolled back): the screen keeps its lines and its confirmed payment.
    const GravacaoSaida gravacao = gravacaoSaida();
    int gravacoes = 0;
    defineGravacaoSaida([&gravacoes](TFrmSaidas&) { ++gravacoes; });

    roteiro.push_back([](QDialog* d) {
        auto* f = qobject_cast<TfrmPagamento*>(d);
        ASSERT_NE(f, nullptr);
        f->miFinalizacaoRapida->trigger();
    });
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(gravacoes, 1);

    roteiro.push_back([](QDialog* d) { zv::teste::tecla(d, Qt::Key_Escape); });
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(gravacoes, 1);
    ASSERT_NE(pagamentoAtual(), nullptr);
    EXPECT_FALSE(pagamentoAtual()->confirmado);

    roteiro.push_back([](QDialog* d) { zv::teste::clica(qobject_cast<TfrmPagamento*>(d)->btnConfirmar); });
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(gravacoes, 2);
    EXPECT_TRUE(roteiro.empty());
    defineGravacaoSaida(gravacao);
}
