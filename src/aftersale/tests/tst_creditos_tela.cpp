#include "aftersale/creditos/cdDevolucao.h"
#include "NomeadosTeste.h"

#include "TelasPosVenda.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TesteCadastroMenu.h"

#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlRecord>

using namespace zv::teste;

class CreditosTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE UM', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (400, 'JOSE VENDEDOR', 'U', 'S')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (400, 'JOSE')"));
        // The store's built-in cost centres, as a new store has them: a supplier's credit goes under
        // 1, which none of them is (a store may have made it, or not).
        zv::teste::poeCentrosDaLoja(db());
    }
};

// A clerk records a customer credit on the screen opened from its menu item; changing it keeps
// the number locked, so the change can only rewrite the credit that was opened.
TEST_F(CreditosTela, NovoCreditoPelaTelaEAlteracaoComNumeroTravado)
{
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Controle de crédito dos clientes oriundos de devolução de produtos"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    digita(t->EditcdLancto, QStringLiteral("v 77"));
    t->EditcdLancto->editingFinished();
    t->CBxNmFunc->setCurrentIndex(t->CBxNmFunc->findText(QStringLiteral("JOSE")));
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("CLIENTE UM | 300")));
    t->EdtValor->setText(QStringLiteral("80,00"));
    t->mmObs->setPlainText(QStringLiteral("TROCA"));
    foto(p, QStringLiteral("credito-cliente.png"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || '/' || CAST(cdPessoa AS VARCHAR(5)) || '/' || CAST(cdComissao AS VARCHAR(5)) "
                                    "FROM Lancto WHERE dsStatus = 'Y'")),
              QStringList{QStringLiteral("V77/300/400")});

    clica(botao(t, "BtnMdAlterar"));
    EXPECT_TRUE(t->EditcdLancto->isReadOnly());
    t->EdtValor->setText(QStringLiteral("90,00"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(CAST(vlValor AS INTEGER) AS VARCHAR(5)) FROM Parcela WHERE dsStatus = 'Y'")),
              QStringList{QStringLiteral("90")});
}

// A name typed over the chosen customer or salesperson undoes the choice: the credit is saved for
// nobody, nor for the one chosen before, until a name of the list is chosen again (leaving the box
// with a whole name of it chooses it).
TEST_F(CreditosTela, NomeDigitadoSobreOEscolhidoNaoGravaOCredito)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (301, 'CLIENTE DOIS', 'C', 'S')"));
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    digita(t->EditcdLancto, QStringLiteral("V78"));
    t->CBxNmFunc->setCurrentIndex(t->CBxNmFunc->findText(QStringLiteral("JOSE")));
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("CLIENTE UM | 300")));
    t->EdtValor->setText(QStringLiteral("80,00"));
    const struct {
        QComboBox* caixa;
        const char* digitado;
        const char* recusa;
    } casos[] = {{t->CbxNome, "MERCADO NORTE", "Selecione um cliente da lista!"},
                 {t->CBxNmFunc, "OUTRO VENDEDOR", "Selecione um vendedor da lista!"}};
    for (const auto& c : casos) {
        const QString antes = c.caixa->currentText();
        digitaSobre(c.caixa, QString::fromLatin1(c.digitado));
        clicaComMouse(botao(t, "BtnMdSalvar"));
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.recusa)) << c.digitado;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'Y'")).toInt(), 0) << c.digitado;
        digitaSobre(c.caixa, antes);
    }
    digitaSobre(t->CbxNome, QStringLiteral("CLIENTE DOIS | 301"));
    clicaComMouse(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || '/' || CAST(cdPessoa AS VARCHAR(5)) || '/' || CAST(cdComissao AS VARCHAR(5)) "
                                    "FROM Lancto WHERE dsStatus = 'Y'")),
              QStringList{QStringLiteral("V78/301/400")});
}

// A name of nobody typed over the chosen customer or salesperson and confirmed with either Enter
// key is not added to the list as an entry of its own (an entry with no code behind it): the list
// keeps its entries and the save asks for one of them.
TEST_F(CreditosTela, NomeDigitadoEConfirmadoComEnterNaoEntraNaLista)
{
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    digita(t->EditcdLancto, QStringLiteral("V79"));
    t->CBxNmFunc->setCurrentIndex(t->CBxNmFunc->findText(QStringLiteral("JOSE")));
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("CLIENTE UM | 300")));
    t->EdtValor->setText(QStringLiteral("80,00"));
    const struct {
        QComboBox* caixa;
        int tecla;
        const char* digitado;
        const char* recusa;
    } casos[] = {{t->CbxNome, Qt::Key_Return, "MERCADO NORTE", "Selecione um cliente da lista!"},
                 {t->CbxNome, Qt::Key_Enter, "MERCADO SUL", "Selecione um cliente da lista!"},
                 {t->CBxNmFunc, Qt::Key_Return, "OUTRO VENDEDOR", "Selecione um vendedor da lista!"},
                 {t->CBxNmFunc, Qt::Key_Enter, "MAIS UM VENDEDOR", "Selecione um vendedor da lista!"}};
    for (const auto& c : casos) {
        const QString antes = c.caixa->currentText();
        const int entradas = c.caixa->count();
        c.caixa->setFocus();
        digitaSobre(c.caixa, QString::fromLatin1(c.digitado));
        tecla(c.caixa->lineEdit(), c.tecla, c.tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, QStringLiteral("\r"));
        processa();
        EXPECT_EQ(c.caixa->count(), entradas) << c.digitado;
        EXPECT_EQ(c.caixa->findText(QString::fromLatin1(c.digitado)), -1) << c.digitado;
        clicaComMouse(botao(t, "BtnMdSalvar"));
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.recusa)) << c.digitado;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'Y'")).toInt(), 0) << c.digitado;
        digitaSobre(c.caixa, antes);
    }
}

// "&Imprimir" on the list page prints the listed credits with the sum of their balances; with
// nothing listed it says so. On the data page with "80 Colunas" it previews the one-page receipt
// of the credit shown.
TEST_F(CreditosTela, ListaImpressaERecibo80Colunas)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (301, 'CLIENTE DOIS', 'C', 'S')"));
    const auto credito = [&](const char* numero, int pessoa, const char* valor) {
        zv::posvenda::TDadosCredito c;
        c.numero = QString::fromLatin1(numero);
        c.emissao = LogEventos::DataExecucao().date();
        c.cdVendedor = 400;
        c.vendedor = QStringLiteral("JOSE");
        c.cdPessoa = pessoa;
        c.valor = zv::Currency::deTexto(QString::fromLatin1(valor));
        c.observacoes = QStringLiteral("TROCA DE 2 CAIXAS");
        ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 400));
    };
    credito("V80", 300, "80");
    credito("V50", 301, "50,5");
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VI"));
    ASSERT_NE(t, nullptr);
    t->CmbConsulta->setCurrentIndex(0);
    t->AtualizaConsulta();
    auto lista = previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("credito-lista.png"));
    ASSERT_NE(lista, nullptr);
    const QStringList textos = lista->textos();
    for (const char* esperado : {"Relação de créditos de clientes", "V80", "V50", "CLIENTE DOIS", "80,00", "50,50", "130,50"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    t->CmbConsulta->setCurrentIndex(1);
    t->edtConsulta->setText(QStringLiteral("NENHUM"));
    t->AtualizaConsulta();
    EXPECT_EQ(previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("credito-lista-vazia.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem dados para serem impressos."));

    t->edtConsulta->setText(QStringLiteral("V80"));
    t->AtualizaConsulta();
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    t->Rb80Colunas->setChecked(true);
    // The receipt leaves the screen usable: with it open, the screen's button prints it again.
    auto* recibo = previaSemBloquear([&] { t->BtnMdImprimirClick(); }, QStringLiteral("credito-recibo.png"));
    ASSERT_NE(recibo, nullptr);
    EXPECT_FALSE(recibo->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(recibo->parentWidget(), t);
    const QStringList r = recibo->modelo().textos();
    for (const char* esperado : {"Comprovante de Crédito de Cliente", "V80", "300 - CLIENTE UM", "80,00", "TROCA DE 2 CAIXAS", "Visto"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    auto* outro = previaSemBloquear([&] { clica(t->BtnMdImprimir); }, QStringLiteral("credito-recibo-2.png"));
    ASSERT_NE(outro, nullptr);
    EXPECT_TRUE(recibo->isVisible());
    recibo->close();
    outro->close();
}

// "&Excluir" on a credit partly spent: the refusal comes before the question, and the credit stays.
TEST_F(CreditosTela, CreditoUsadoRecusadoAntesDaPergunta)
{
    zv::posvenda::TDadosCredito c;
    c.numero = QStringLiteral("C1");
    c.emissao = LogEventos::DataExecucao().date();
    c.cdVendedor = 400;
    c.vendedor = QStringLiteral("JOSE");
    c.cdPessoa = 300;
    c.valor = zv::Currency::deTexto(QStringLiteral("50"));
    ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 400));
    sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 10 WHERE dsLancamento = 'C1' AND dsStatus = 'Y'"));
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VE"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    ASSERT_EQ(t->EditcdLancto->text(), QStringLiteral("C1"));
    mensagens().limpa();
    clica(botao(t, "BtnMdExcluir"));
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O crédito C1 já foi usado e não pode ser excluído:\rCrédito de 50,00 (documento 400), usado 10,00"
                                         "\rCancele primeiro em Movimentação > Cancelamento a venda, a entrada ou o recebimento que "
                                         "usou o crédito, o que o devolve; depois exclua o crédito.")});
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsStatus = 'Y'")), QStringList{QStringLiteral("C1")});
}

namespace {

zv::Currency reais(const char* v)
{
    return zv::Currency::deTexto(QString::fromLatin1(v));
}

} // namespace

// Credits of 50,00, each opened on its screen and then spent by another station (nothing, 20,00 or
// all of it: a sale spends a customer's credit, a goods entry a supplier's), then changed by the
// clerk. A note or a new salesperson keeps what was spent, and the cancellation of what spent it
// gives it all back, whatever document the change wrote on the instalment (a customer return's
// credit names its instalment "<number>-C"). Another supplier takes a credit only while none of it
// was spent: the refusal names what spent it, entries as entries, and nothing changes.
TEST_F(CreditosTela, AlteracaoGuardaOQueFoiGasto)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (401, 'MARIA VENDEDORA', 'U', 'S')"));
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (401, 'MARIA')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (199, 'OUTRO FORNECEDOR', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (199)"));
    enum class Mudanca { Nota, Vendedor, Fornecedor };
    const struct Caso {
        bool fornecedor;
        Mudanca mudanca;
        const char* gasto; // spent after the screen opened it; nullptr: nothing
        bool recusada;
    } casos[] = {
        {false, Mudanca::Nota, nullptr, false},     {false, Mudanca::Nota, "20", false},     {false, Mudanca::Nota, "50", false},
        {false, Mudanca::Vendedor, nullptr, false}, {false, Mudanca::Vendedor, "20", false}, {false, Mudanca::Vendedor, "50", false},
        {true, Mudanca::Vendedor, nullptr, false},  {true, Mudanca::Vendedor, "20", false},  {true, Mudanca::Vendedor, "50", false},
        {true, Mudanca::Fornecedor, nullptr, false}, {true, Mudanca::Fornecedor, "20", true}, {true, Mudanca::Fornecedor, "50", true},
    };
    p->show();
    auto* clientes = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VA"));
    auto* fornecedores = abreItem<TfrmCdCreditoForn>("CrditodeFornecedor1", 253, QStringLiteral("VA"));
    ASSERT_TRUE(clientes && fornecedores);
    const auto saldo = [&](const QString& numero, int pessoa) {
        return zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlValor - COALESCE(vlAmortizado, 0)) FROM Parcela "
                                                          "WHERE dsLancamento = :l AND cdPessoa = :p AND dsStatus = 'Y'"),
                                          {{"l", numero}, {"p", pessoa}}));
    };
    int n = 0;
    for (const Caso& caso : casos) {
        ++n;
        const QString numero = QStringLiteral("R%1").arg(n);
        const int pessoa = caso.fornecedor ? 100 + n : 300 + n;
        SCOPED_TRACE(numero.toStdString());
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:p, :n, :s, 'S')"),
            {{"p", pessoa}, {"n", QStringLiteral("PESSOA %1").arg(pessoa)}, {"s", caso.fornecedor ? "F" : "C"}});
        if (caso.fornecedor)
            sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (:p)"), {{"p", pessoa}});
        zv::posvenda::TDadosCredito c;
        c.numero = numero;
        c.emissao = LogEventos::DataExecucao().date();
        c.cdVendedor = 400;
        c.cdPessoa = pessoa;
        c.valor = reais("50");
        const auto lado = caso.fornecedor ? zv::posvenda::LadoCredito::Fornecedor : zv::posvenda::LadoCredito::Cliente;
        ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), lado, c, 400));
        const QString documento = caso.fornecedor ? QStringLiteral("400") : numero + QStringLiteral("-C");
        sql(QStringLiteral("UPDATE Parcela SET dsDocumento = :d WHERE dsLancamento = :l AND dsStatus = 'Y'"),
            {{"d", documento}, {"l", numero}});

        TFrmCdDevolucao* t = caso.fornecedor ? fornecedores : clientes;
        t->activateWindow();
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        t->CmbConsulta->setCurrentIndex(1);
        t->edtConsulta->setText(numero);
        t->AtualizaConsulta();
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        ASSERT_EQ(t->EditcdLancto->text(), numero);

        // Another station spends the credit while the clerk has it open.
        int recibo = 0;
        const QString gastou = (caso.fornecedor ? QStringLiteral("E") : QStringLiteral("V")) + numero;
        if (caso.gasto) {
            zv::db::comRetentativa(db(), [&] {
                recibo = caso.fornecedor ? TCreditoFornecedor::baixa(pessoa, reais(caso.gasto), 400, QDate(2026, 3, 20))
                                         : TDAOVenda::baixaCreditosEscolhidos(db(), pessoa, {{numero, documento, reais(caso.gasto)}},
                                                                              reais(caso.gasto), 400, QDate(2026, 3, 20));
            });
            ASSERT_GT(recibo, 0);
            sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrReciboCredito) VALUES (:l, :p, :s, :r)"),
                {{"l", gastou}, {"p", pessoa}, {"s", caso.fornecedor ? "C" : "F"}, {"r", recibo}});
        }

        clica(botao(t, "BtnMdAlterar"));
        switch (caso.mudanca) {
        case Mudanca::Nota: t->mmObs->setPlainText(QStringLiteral("SO A NOTA")); break;
        case Mudanca::Vendedor: t->CBxNmFunc->setCurrentIndex(t->CBxNmFunc->findText(QStringLiteral("MARIA"))); break;
        case Mudanca::Fornecedor: t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("OUTRO FORNECEDOR"))); break;
        }
        mensagens().limpa();
        clica(botao(t, "BtnMdSalvar"));
        const QString recusa =
            QStringLiteral("O crédito %1 já foi usado e não pode passar para outro fornecedor:\rCrédito de 50,00 (documento 400), "
                           "usado %2, recibo %3, entrada %4\rNada foi gravado. Para mudá-lo, cancele primeiro em Movimentação > "
                           "Cancelamento a venda, a entrada ou o recebimento que usou o crédito, o que o devolve.")
                .arg(numero, reais(caso.gasto ? caso.gasto : "0").formata())
                .arg(recibo)
                .arg(gastou);
        EXPECT_EQ(mensagens().textos(), QStringList{caso.recusada ? recusa : QStringLiteral("Alteração Ok!")});
        if (caso.recusada)
            clica(botao(t, "BtnMdCancelar"));
        const int dono = caso.mudanca == Mudanca::Fornecedor && !caso.recusada ? 199 : pessoa;
        const zv::Currency gasto = reais(caso.gasto ? caso.gasto : "0");
        EXPECT_EQ(saldo(numero, dono), reais("50") - gasto);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt(), recibo > 0 ? 1 : 0);
        if (recibo == 0)
            continue;
        // What spent it is cancelled: the credit gets all of it back and the receipt goes.
        zv::db::comRetentativa(db(), [&] { TDAOVendaEstorno::devolveCredito(db(), pessoa, recibo); });
        EXPECT_EQ(saldo(numero, dono), reais("50"));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt(), 0);
    }
}

// A credit of 50,00 of which a sale spent 30,00: changed to 20,00 it is refused naming what was spent,
// and nothing is written; 30,00 is accepted.
TEST_F(CreditosTela, ValorAbaixoDoJaUsadoRecusado)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (301, 'PESSOA 301', 'C', 'S')"));
    zv::posvenda::TDadosCredito c;
    c.numero = QStringLiteral("R1");
    c.emissao = LogEventos::DataExecucao().date();
    c.cdVendedor = 400;
    c.cdPessoa = 301;
    c.valor = reais("50");
    ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 400));
    sql(QStringLiteral("UPDATE Parcela SET dsDocumento = 'R1-C' WHERE dsLancamento = 'R1' AND dsStatus = 'Y'"));
    zv::db::comRetentativa(db(), [&] {
        TDAOVenda::baixaCreditosEscolhidos(db(), 301, {{QStringLiteral("R1"), QStringLiteral("R1-C"), reais("30")}}, reais("30"), 400,
                                           QDate(2026, 3, 20));
    });
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VA"));
    ASSERT_NE(t, nullptr);
    const auto altera = [&](const char* valor) {
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        t->CmbConsulta->setCurrentIndex(1);
        t->edtConsulta->setText(QStringLiteral("R1"));
        t->AtualizaConsulta();
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        clica(botao(t, "BtnMdAlterar"));
        t->EdtValor->setFocus();
        t->EdtValor->selectAll();
        digita(t->EdtValor, QString::fromLatin1(valor));
        mensagens().limpa();
        clica(botao(t, "BtnMdSalvar"));
    };
    altera("20,00");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O crédito R1 já teve 30,00 usados; o valor não pode ficar abaixo disso. Nada foi gravado.")});
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Parcela WHERE dsLancamento = 'R1' AND dsStatus = 'Y'"))),
              reais("50"));
    clica(botao(t, "BtnMdCancelar"));
    altera("30,00");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
}

// The clerk opened a credit and another station then changed its value or deleted it: the clerk's
// change is refused, saying nothing was saved, and the screen shows the credit as stored now.
TEST_F(CreditosTela, AlteracaoDeCopiaDesatualizadaRecusada)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the launch's instalments
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    const struct Caso {
        const char* numero;
        const char* outraEstacao; // what the other station does, on its own connection
        const char* gravado; // the stored value and note afterwards; nullptr: no credit
    } casos[] = {
        {"D1", "UPDATE Lancto SET vlValor = 70 WHERE dsLancamento = 'D1' AND dsStatus = 'Y'", "70,00|"},
        {"D2", "UPDATE Lancto SET dsObs = 'OUTRA' WHERE dsLancamento = 'D2' AND dsStatus = 'Y'", "50,00|OUTRA"},
        {"D3", "DELETE FROM Lancto WHERE dsLancamento = 'D3' AND dsStatus = 'Y'", nullptr},
    };
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VA"));
    ASSERT_NE(t, nullptr);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        zv::posvenda::TDadosCredito c;
        c.numero = QString::fromLatin1(caso.numero);
        c.emissao = LogEventos::DataExecucao().date();
        c.cdVendedor = 400;
        c.cdPessoa = 300;
        c.valor = reais("50");
        ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 400));
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        t->CmbConsulta->setCurrentIndex(1);
        t->edtConsulta->setText(c.numero);
        t->AtualizaConsulta();
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        ASSERT_EQ(t->EditcdLancto->text(), c.numero);
        clica(botao(t, "BtnMdAlterar"));
        t->mmObs->setPlainText(QStringLiteral("NOTA DO BALCAO"));
        zv::db::comConexaoAvulsa(QStringLiteral("outra"), parametros, [&](const QSqlDatabase& outra) {
            return zv::db::executa(outra, QString::fromLatin1(caso.outraEstacao));
        });
        mensagens().limpa();
        clica(botao(t, "BtnMdSalvar"));
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("O crédito %1 foi alterado ou excluído em outra estação depois de aberto nesta tela. "
                                             "Nada foi gravado: a lista foi lida de novo; abra o crédito e altere-o outra vez.")
                                  .arg(c.numero)});
        QStringList gravado;
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlValor, COALESCE(dsObs, '') FROM Lancto WHERE dsLancamento = :l"));
        q.executa({{"l", c.numero}});
        while (q.proxima())
            gravado << zv::Currency::deVariant(q.valor(0)).formata(2) + QLatin1Char('|') + q.valor(1).toString();
        EXPECT_EQ(gravado, caso.gravado ? QStringList{QString::fromLatin1(caso.gravado)} : QStringList{});
        // Nothing left in editing: the screen shows the credit as stored.
        EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
        if (caso.gravado)
            EXPECT_EQ(t->EdtValor->text() + QLatin1Char('|') + t->mmObs->toPlainText(), QString::fromLatin1(caso.gravado));
    }
}

// The list's text filters find the credits typed in another case and without accents, the same on
// both engines: "maria" lists the credit of MARIA JOSÉ, "se" every credit of state SE, "ab" the
// credit AB1. Each is a "begins with": a "%" typed is a character, not a wildcard.
TEST_F(CreditosTela, FiltrosDaListaIgnoramCaixaEAcentos)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (302, 'MARIA JOSÉ', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (303, 'mário', 'C', 'S')"));
    const auto credito = [&](const char* numero, int pessoa) {
        zv::posvenda::TDadosCredito c;
        c.numero = QString::fromLatin1(numero);
        c.emissao = LogEventos::DataExecucao().date();
        c.cdVendedor = 400;
        c.cdPessoa = pessoa;
        c.valor = zv::Currency::deTexto(QStringLiteral("10"));
        ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 400));
    };
    credito("V80", 300);
    credito("AB1", 302);
    credito("C9", 303);
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    const auto listados = [&] {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->record(i).value(0).toString();
        r.sort();
        return r;
    };
    const struct {
        const char* campo;
        const char* digitado;
        QStringList creditos;
    } casos[] = {
        {"Lançamento", "ab", {QStringLiteral("AB1")}},
        {"Lançamento", "%1", {}},
        {"Cliente", "maria", {QStringLiteral("AB1")}},
        {"Cliente", "MARIO", {QStringLiteral("C9")}},
        {"Cliente", "m", {QStringLiteral("AB1"), QStringLiteral("C9")}},
        {"Estado", "se", {QStringLiteral("AB1"), QStringLiteral("C9"), QStringLiteral("V80")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        const int i = t->CmbConsulta->findText(QString::fromUtf8(c.campo));
        ASSERT_GE(i, 0);
        t->CmbConsulta->setCurrentIndex(i);
        Q_EMIT t->CmbConsulta->activated(i);
        processa();
        tecla(t->edtConsulta, Qt::Key_A, Qt::ControlModifier);
        digita(t->edtConsulta, QString::fromUtf8(c.digitado));
        processa();
        EXPECT_EQ(listados(), c.creditos);
    }
}

// The list shows the credit's number, date, balance, value, person and salesperson: the codes, the
// state and the observations it reads for the data page stay out of sight, also after a filter
// reads it again, on both screens.
TEST_F(CreditosTela, ListaMostraSoAsColunasDoCredito)
{
    zv::posvenda::TDadosCredito c;
    c.numero = QStringLiteral("V80");
    c.emissao = LogEventos::DataExecucao().date();
    c.cdVendedor = 400;
    c.cdPessoa = 300;
    c.valor = zv::Currency::deTexto(QStringLiteral("80"));
    c.observacoes = QStringLiteral("TROCA");
    ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 400));
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    const auto visiveis = [&] {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->columnCount(); ++i)
            if (!t->DBGrid1->isColumnHidden(i))
                r << t->ADOQryConsulta->headerData(i, Qt::Horizontal).toString();
        return r;
    };
    const QStringList esperadas{QStringLiteral("Lancamento"), QStringLiteral("Emissão"), QStringLiteral("Saldo"),
                                QStringLiteral("Valor"), QStringLiteral("Cliente"), QStringLiteral("Vendedor")};
    EXPECT_EQ(visiveis(), esperadas);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
    t->CmbConsulta->setCurrentIndex(1);
    t->edtConsulta->setText(QStringLiteral("v"));
    t->AtualizaConsulta();
    EXPECT_EQ(visiveis(), esperadas);
}
