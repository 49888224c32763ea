// "Con&firmar" of the goods-receipt payment form as a buyer uses it: the freight bill launched
// through its form and saved with the receipt in one transaction, a failed save that leaves
// nothing and asks for the freight bill again, and the bills of an imported NF-e kept open.
#include "frame/forms/GrupoOpcoes.h"
#include "TextoTeste.h"
#include "receipt/confirmacao/ConfirmacaoPagamento.h"
#include "receipt/frete/FrmFrete.h"
#include "receipt/pagamento/MoCaixaE.h"
#include "receipt/xml/FaturasGrade.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::recebimento;
using zv::teste::moeda;

namespace {

class ConfirmacaoTela : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        EstadoLogin().habilitaLoteValidade = false;
        sql(QStringLiteral("UPDATE TpLancto SET dsCusto = 'COMPRAS' WHERE cdTipo = 4"));
        sql(QStringLiteral("DELETE FROM TP_COBRANCA"));
        sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao) VALUES (2, 'DUPLICATA')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (30, 'TRANSPORTES', 'P', 'J', 'S')"));
        sql(QStringLiteral("INSERT INTO Transportadora (cdPessoa) VALUES (30)"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (30, 'PR')"));
        lancamentosFrete() = LancamentosFrete();
        // The real freight-bill form, filled as the buyer does: freight bill "555", one installment.
        GanchosEntrada::defineFormFrete([this](QWidget* dono, int modo, const QString& referencia, zv::Currency valor) {
            ++aberturasFrete;
            TFrmFrete f(dono, modo, referencia, valor);
            f.EdtConhecimento->setText(QStringLiteral("555"));
            f.MontaParcelas();
            f.BtnConfirmarClick();
            return f.resultado();
        });
        // "Con&firmar" of the form: the confirmation the registration sets.
        TFrmMovCaixaE::defineConfirmacao(confirmaPagamentoEntrada);
        TFrmMovCaixaE::defineRetornaFaturas([](const QString& arquivo, QTableWidget* grade, QLineEdit* parcelado, QLineEdit* dinheiro,
                                               QLineEdit* cheque, QLineEdit* deposito, double acrescimo) {
            xml::preencheFaturas(arquivo, grade, parcelado, dinheiro, cheque, deposito, QDate(2026, 3, 16), acrescimo);
        });
    }
    void TearDown() override
    {
        if (TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto())
            f->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TFrmMovCaixaE::defineRetornaFaturas({});
        TFrmMovCaixaE::defineConfirmacao({});
        lancamentosFrete() = LancamentosFrete();
        EntradaTelaTeste::TearDown();
    }

    // A purchase invoice "100" of 1.000,00 (100 × 10,00) of supplier 10.
    void nota(const char* freteConhecimento = "0,00")
    {
        abre();
        cabecalho(QStringLiteral("100"), QStringLiteral("1000,00"));
        item(1, QStringLiteral("100,000"), QStringLiteral("10,00"));
        tela->EdtVlFreteCon->setText(QString::fromLatin1(freteConhecimento));
    }
    // The payment form of option `opcao`, as "&Pagamento" opens it.
    TFrmMovCaixaE* formulario(const char* opcao)
    {
        TFrmMovCaixaE::OpcaoCaixa(QString::fromLatin1(opcao));
        auto* f = new TFrmMovCaixaE(tela.get());
        const bool frete = moeda("0,00") < zv::Currency::deTexto(tela->EdtVlFreteCon->text());
        f->CheckBox1->setChecked(frete);
        f->CheckBox1->setEnabled(frete);
        tela->setEnabled(false);
        f->mostra();
        return f;
    }
    TFrmMovCaixaE* aPrazoEmTres()
    {
        TFrmMovCaixaE* f = formulario("4");
        f->EdtParcelas->setText(QStringLiteral("3"));
        f->EdtParcelasExit();
        return f;
    }
    void fechado()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TFrmMovCaixaE::formAberto(), nullptr);
        EXPECT_TRUE(tela->isEnabled());
    }
    void liberaTrigger(const QString& tabela, const QString& operacao)
    {
        const QString nome = QStringLiteral("tr_recusa_") + tabela + QLatin1Char('_') + operacao;
        sql(emPostgres() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela) : QStringLiteral("DROP TRIGGER %1").arg(nome));
    }
    QString textos() const { return const_cast<ConfirmacaoTela*>(this)->mensagens().textos().join(QStringLiteral(" / ")); }
    // "Con&firmar" answered yes, no conference print: the receipt is saved and the form closes.
    void confirmaSemImpressao(TFrmMovCaixaE* f)
    {
        mensagens().limpa();
        mensagens().responde({true, false});
        zv::teste::clica(f->BtnConfirmar);
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso! Deseja imprimir o relatório de conferência?")))
            << textos().toStdString();
        fechado();
    }

    int aberturasFrete = 0;
};

} // namespace

// 1.000,00 in 3 installments every 30 days with the carrier's freight bill of 50,00: an error in the
// last write leaves nothing (no payable either) and the next attempt opens the freight-bill form
// again; then everything is written once.
TEST_F(ConfirmacaoTela, CompraAPrazoComConhecimentoDeFrete)
{
    nota("50,00");
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    TFrmMovCaixaE* f = aPrazoEmTres();
    EXPECT_EQ(f->celula(2, 1), QStringLiteral("333,34"));
    mensagens().limpa();
    mensagens().responde({true}); // "Confirmar o lançamento?"
    zv::teste::clica(f->BtnConfirmar);
    EXPECT_EQ(aberturasFrete, 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possivel salvar os dados!"))) << textos().toStdString();
    for (const char* t : {"Lancto", "IteLcto", "Parcela", "Caixa", "LogEventos"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), 0) << t;
    fechado();
    EXPECT_EQ(tela->EdtLancto->text(), QStringLiteral("100")); // kept for a new attempt
    EXPECT_FALSE(tela->financeiro.Conhecimento().has_value());
    EXPECT_EQ(lancamentosFrete().FreteLancado, QStringLiteral("N"));

    liberaTrigger(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    f = aPrazoEmTres();
    mensagens().limpa();
    mensagens().responde({true, false}); // confirm; no conference print
    zv::teste::clica(f->BtnConfirmar);
    EXPECT_EQ(aberturasFrete, 2);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso! Deseja imprimir o relatório de conferência?")))
        << textos().toStdString();
    fechado();
    EXPECT_TRUE(tela->EdtLancto->text().isEmpty()); // cleared for the next receipt

    const QDate emissao(2026, 3, 16);
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, vlValor, dtVencimento, vlAmortizado FROM Parcela "
                                            "WHERE cdPessoa = 10 AND dsStatus = 'C' ORDER BY dsDocumento"));
    p.executa();
    for (const auto& [doc, valor, dias] : {std::tuple{"100-A", "333,34", 30}, {"100-B", "333,33", 60}, {"100-C", "333,33", 90}}) {
        ASSERT_TRUE(p.proxima()) << doc;
        EXPECT_EQ(p.valor(0).toString(), QString::fromLatin1(doc));
        EXPECT_EQ(zv::Currency::deVariant(p.valor(1)), moeda(valor)) << doc;
        EXPECT_EQ(zv::db::momentoDe(p.valor(2)).date(), emissao.addDays(dias)) << doc;
        EXPECT_TRUE(zv::Currency::deVariant(p.valor(3)).ehZero()) << doc;
    }
    EXPECT_FALSE(p.proxima());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '100' AND dsStatus = 'C'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '100'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa")), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsExtenso FROM Caixa")).toString(), QStringLiteral("Compra Prazo"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Caixa"))), moeda("1.000,00"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '555' AND cdPessoa = 30 AND dsStatus = 'A'")), 1);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Parcela WHERE cdPessoa = 30 AND dsStatus = 'A'"))),
              moeda("50,00"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE cdPessoa = 30")), 1);
    EXPECT_TRUE(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '2'")).toString().startsWith(
        QStringLiteral("Entrada com financeiro. (")));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM LogEventos WHERE cdOpcao = '2'"))), moeda("1.000,00"));
    EXPECT_EQ(lancamentosFrete().FreteLancado, QStringLiteral("N"));
}

// The whole receipt with finance from its screen: "&Pagamento" runs the screen's checks and opens the
// payment definition, 100,00 go down in cash and the rest in two installments, "Con&firmar" saves
// the receipt, its item and the stock it brings, the payable installments and the cash rows.
TEST_F(ConfirmacaoTela, DaTelaAoFinanceiroGravado)
{
    nota();
    zv::teste::clica(tela->BtnAprazo);
    TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto();
    ASSERT_NE(f, nullptr) << textos().toStdString();
    EXPECT_FALSE(tela->isEnabled());
    f->EdtParcelas->setText(QStringLiteral("2"));
    f->EdtParcelasExit();
    f->EdtDinheiro->setText(QStringLiteral("100"));
    f->EdtDinheiroExit();
    confirmaSemImpressao(f);

    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '100' AND cdPessoa = 10 AND dsStatus = 'C'")), 1);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Lancto WHERE dsLancamento = '100'"))), moeda("1.000,00"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '100' AND cdProduto = 1 AND nrQtd = 100")), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 110);
    const QDate emissao(2026, 3, 16);
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, vlValor, dtVencimento, COALESCE(vlAmortizado, 0) FROM Parcela "
                                            "WHERE cdPessoa = 10 AND dsStatus = 'C' ORDER BY dsDocumento"));
    p.executa();
    QStringList parcelas;
    while (p.proxima())
        parcelas << QStringLiteral("%1 %2 %3 %4").arg(p.valor(0).toString(), zv::Currency::deVariant(p.valor(1)).formata(),
                                                      QString::number(emissao.daysTo(zv::db::momentoDe(p.valor(2)).date())),
                                                      zv::Currency::deVariant(p.valor(3)).formata());
    EXPECT_EQ(parcelas, (QStringList{QStringLiteral("100-A 100,00 0 100,00"), QStringLiteral("100-B 450,00 30 0,00"),
                                     QStringLiteral("100-C 450,00 60 0,00")}));
    zv::db::Consulta c(db(), QStringLiteral("SELECT dsExtenso, dsDeb_Cred, vlValor FROM Caixa WHERE dsLancamento = '100' ORDER BY dsExtenso"));
    c.executa();
    QStringList caixa;
    while (c.proxima())
        caixa << QStringLiteral("%1 %2 %3").arg(c.valor(0).toString(), c.valor(1).toString(), zv::Currency::deVariant(c.valor(2)).formata());
    EXPECT_EQ(caixa, (QStringList{QStringLiteral("Compra Prazo D 900,00"), QStringLiteral("Dinheiro D 100,00")}));
    EXPECT_TRUE(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '2'")).toString().startsWith(
        QStringLiteral("Entrada com financeiro. (")));
}

// Leaving the freight-bill form without confirming stops the confirmation; nothing is saved and
// the next click opens it again. A freight bill of 0,00 never opens it.
TEST_F(ConfirmacaoTela, FormularioDeFreteAbandonadoPara)
{
    GanchosEntrada::defineFormFrete([this](QWidget*, int, const QString&, zv::Currency) {
        ++aberturasFrete;
        return std::optional<TFinanceiro>();
    });
    nota("50,00");
    TFrmMovCaixaE* f = aPrazoEmTres();
    for (int vez = 1; vez <= 2; ++vez) {
        mensagens().responde({true});
        zv::teste::clica(f->BtnConfirmar);
        EXPECT_EQ(aberturasFrete, vez);
        EXPECT_EQ(TFrmMovCaixaE::formAberto(), f);
        EXPECT_EQ(lancamentosFrete().FreteLancado, QStringLiteral("N"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);

    tela->EdtVlFreteCon->setText(QStringLiteral("0,00"));
    mensagens().responde({true, false});
    zv::teste::clica(f->BtnConfirmar);
    EXPECT_EQ(aberturasFrete, 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'C'")), 1) << textos().toStdString();
}

// A freight bill collected for another receipt (cleared since) is not carried into this one: the
// form opens again and only this receipt's freight bill is saved.
TEST_F(ConfirmacaoTela, ConhecimentoDeOutraNotaNaoPassa)
{
    nota("50,00");
    TFreteConhecimento antigo;
    antigo.setnrConhecimento(QStringLiteral("999"));
    antigo.setnrNotaReferenciada(QStringLiteral("99|10"));
    antigo.setcdTransportadora(30);
    antigo.setcdCentroCusto(4);
    antigo.setvlValor(moeda("50,00"));
    antigo.setopcaoFinanceiro(1);
    tela->financeiro.setConhecimento(antigo);
    lancamentosFrete().FreteLancado = QStringLiteral("S");
    TFrmMovCaixaE* f = aPrazoEmTres();
    mensagens().responde({true, false});
    zv::teste::clica(f->BtnConfirmar);
    EXPECT_EQ(aberturasFrete, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'A'")), 1) << textos().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '555' AND dsStatus = 'A'")), 1);
}

// Two installments with one document number are refused before anything is asked.
TEST_F(ConfirmacaoTela, DocumentosRepetidosSaoRecusados)
{
    nota();
    TFrmMovCaixaE* f = aPrazoEmTres();
    f->defineCelula(1, 2, f->celula(1, 1));
    mensagens().limpa();
    zv::teste::clica(f->BtnConfirmar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Erro na digitação dos nºs de documento!")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);
}

// An imported NF-e with a cheque payment of 100,00 and two bills: the form stays on option "4",
// the cheque is paid at once and both bills stay open.
TEST_F(ConfirmacaoTela, XmlComChequeMantemAsDuplicatasAbertas)
{
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("nota.xml"));
    QFile x(arquivo);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe><ide><nNF>100</nNF></ide><cobr>"
            "<dup><nDup>001</nDup><dVenc>2026-04-15</dVenc><vDup>450.00</vDup></dup>"
            "<dup><nDup>002</nDup><dVenc>2026-05-15</dVenc><vDup>450.00</vDup></dup></cobr>"
            "<pag><detPag><tPag>02</tPag><vPag>100.00</vPag></detPag></pag></infNFe></NFe></nfeProc>");
    x.close();
    nota();
    tela->isImportacaoXML = true;
    tela->ArquivoXML = arquivo;
    mensagens().responde({true}); // "Deseja importar as faturas(financeiro) do xml?"
    TFrmMovCaixaE* f = formulario("4");
    EXPECT_EQ(f->opcao(), QLatin1Char('4'));
    EXPECT_EQ(f->EdtChequeV->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->EdtChequeP->text(), QStringLiteral("900,00"));
    EXPECT_EQ(f->celula(1, 3), QStringLiteral("100-C"));
    EXPECT_EQ(f->celula(4, 2), QStringLiteral("Duplicata"));
    f->resize(900, 600);
    zv::teste::foto(f, QStringLiteral("pagamento_xml.png"));
    mensagens().responde({true, false});
    zv::teste::clica(f->BtnConfirmar);
    fechado();
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, vlAmortizado, dtPagamento FROM Parcela WHERE dsStatus = 'C' ORDER BY dsDocumento"));
    p.executa();
    ASSERT_TRUE(p.proxima()) << textos().toStdString();
    EXPECT_EQ(zv::Currency::deVariant(p.valor(1)), moeda("100,00")); // the cheque, paid at once
    for (const char* doc : {"100-B", "100-C"}) {
        ASSERT_TRUE(p.proxima());
        EXPECT_EQ(p.valor(0).toString(), QString::fromLatin1(doc));
        EXPECT_TRUE(zv::Currency::deVariant(p.valor(1)).ehZero()) << doc;
        EXPECT_TRUE(p.valor(2).isNull()) << doc;
    }
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Caixa WHERE dsExtenso = 'Compra Prazo'"))), moeda("900,00"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Caixa WHERE dsExtenso = 'Ch a Vista'"))), moeda("100,00"));
}

// A purchase of 12.345.678,99 (15.241.579 × 0,81) in three installments: the remainder box holds the
// whole amount it shows, and the installments and the "Compra Prazo" cash row add up to the cent.
TEST_F(ConfirmacaoTela, CompraDeMilhoesGravaOValorInteiro)
{
    abre();
    cabecalho(QStringLiteral("101"), QStringLiteral("12345678,99"));
    item(1, QStringLiteral("15241579,00"), QStringLiteral("0,81"));
    TFrmMovCaixaE* f = aPrazoEmTres();
    EXPECT_EQ(f->EdtChequeP->text(), QStringLiteral("12.345.678,99"));
    EXPECT_EQ((QStringList{f->celula(2, 1), f->celula(2, 2), f->celula(2, 3)}),
              (QStringList{QStringLiteral("4.115.226,33"), QStringLiteral("4.115.226,33"), QStringLiteral("4.115.226,33")}));
    confirmaSemImpressao(f);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '101' AND dsStatus = 'C'")), 3);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlValor) FROM Parcela WHERE dsLancamento = '101' AND dsStatus = 'C'"))),
              moeda("12.345.678,99"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Caixa WHERE dsExtenso = 'Compra Prazo'"))),
              moeda("12.345.678,99"));
}

// The document of an installment typed past its column's 15 characters, as the buyer types it in
// the cell: the cell takes no more than the column keeps, and the receipt is saved with what it
// shows instead of failing on a text too long for the database.
TEST_F(ConfirmacaoTela, DocumentoDigitadoNaCelulaParaNaLarguraDaColuna)
{
    const QString vinte = QStringLiteral("NF100-PARCELA-A-XYZ1");
    ASSERT_EQ(vinte.size(), 20);
    nota();
    TFrmMovCaixaE* f = aPrazoEmTres();
    QTableWidget* g = f->SgParcelas;
    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentCell(0, 1);
    zv::teste::tecla(g, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* aberto : g->viewport()->findChildren<QLineEdit*>())
        if (aberto->isVisible())
            editor = aberto;
    ASSERT_NE(editor, nullptr) << "F2 opens the cell's editor";
    editor->selectAll();
    zv::teste::digita(editor, vinte);
    zv::teste::tecla(editor, Qt::Key_Return);
    EXPECT_EQ(f->celula(1, 1), vinte.left(15));

    confirmaSemImpressao(f);
    EXPECT_EQ(um(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsLancamento = '100' AND dsStatus = 'C' AND dsDocumento <> '100-B' "
                                "AND dsDocumento <> '100-C'"))
                  .toString(),
              vinte.left(15));
}

// "Parc" is the grid's fixed column: the buyer cannot clear the number of the second of three
// installments (no editor opens, keys change nothing), and all three reach the payables. An
// installment that holds no number all the same (no screen leaves one) is not dropped from the
// save: the save is refused whole, and no installment is lost unseen.
TEST_F(ConfirmacaoTela, ParcDaSegundaParcelaNaoSeApagaENadaSePerde)
{
    nota();
    TFrmMovCaixaE* f = aPrazoEmTres();
    QTableWidget* g = f->SgParcelas;
    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentCell(1, TFrmMovCaixaE::ColunaParcela);
    for (int k : {int(Qt::Key_F2), int(Qt::Key_Delete), int(Qt::Key_Backspace)})
        zv::teste::tecla(g, k);
    zv::teste::tecla(g, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    for (const QLineEdit* editor : g->viewport()->findChildren<QLineEdit*>())
        EXPECT_FALSE(editor->isVisible()) << "um editor abriu em \"Parc\"";
    EXPECT_EQ(f->celula(TFrmMovCaixaE::ColunaParcela, 2), QStringLiteral("2"));

    f->defineCelula(TFrmMovCaixaE::ColunaParcela, 2, QString());
    mensagens().limpa();
    mensagens().responde({true});
    zv::teste::clica(f->BtnConfirmar);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possivel salvar os dados!"))) << textos().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Parcela")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);
    fechado();

    confirmaSemImpressao(aPrazoEmTres());
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, vlValor FROM Parcela WHERE dsLancamento = '100' AND dsStatus = 'C' "
                                            "ORDER BY dsDocumento"));
    p.executa();
    QStringList parcelas;
    while (p.proxima())
        parcelas << p.valor(0).toString() + QLatin1Char(' ') + zv::Currency::deVariant(p.valor(1)).formata();
    EXPECT_EQ(parcelas, (QStringList{QStringLiteral("100-A 333,34"), QStringLiteral("100-B 333,33"), QStringLiteral("100-C 333,33")}))
        << textos().toStdString();
}
