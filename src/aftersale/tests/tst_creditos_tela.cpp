#include "aftersale/creditos/cdDevolucao.h"

#include "TelasPosVenda.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TesteCadastroMenu.h"

#include "frame/data/LogEventos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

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
                                         "\rCancele primeiro em Movimentação > Cancelamento a venda ou o recebimento que usou o "
                                         "crédito, o que o devolve; depois exclua o crédito.")});
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsStatus = 'Y'")), QStringList{QStringLiteral("C1")});
}
