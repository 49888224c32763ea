// The customer and supplier statement: who is listed, which rows a period brings and how each row
// prints on the two halves.
#include "reports/finance/extratos/Extrato.h"
#include "TesteFinanceiro.h"

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class ExtratoTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (20, 'ANA', 'C'), (21, 'TIAGO', 'T'), "
                           "(22, 'FORNECEDORA', 'F'), (23, 'BRUNO', 'U')"));
    }
    void caixa(int recibo, const char* debCred, const char* tipoCaixa, const char* forma, double valor, const QDate& data,
               int pessoa = 20)
    {
        sql(QStringLiteral("INSERT INTO Caixa (nrRecibo, cdPessoa, dsDeb_Cred, dsCaixa, dsExtenso, vlValor, dtData, dsLancamento) "
                           "VALUES (:R, :P, :DC, :C, :F, :V, :D, :L)"),
            {{"R", recibo}, {"P", pessoa}, {"DC", QString::fromLatin1(debCred)}, {"C", QString::fromLatin1(tipoCaixa)},
             {"F", QString::fromLatin1(forma)}, {"V", valor}, {"D", data}, {"L", QStringLiteral("V%1").arg(recibo)}});
    }
    void recibo(int nr, const QDate& emissao, const char* documento, double valor, int pessoa = 20)
    {
        sql(QStringLiteral("INSERT INTO Recibo (nrRecibo, cdPessoa, dtEmissao) VALUES (:N, :P, :D)"), {{"N", nr}, {"P", pessoa}, {"D", emissao}});
        sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) VALUES (:N, 'L9', :DOC, :V)"),
            {{"N", nr}, {"DOC", QString::fromLatin1(documento)}, {"V", valor}});
    }
    const QDate de{2026, 5, 1}, ate{2026, 5, 31};
};

// Customers are kinds 'C' and 'T', suppliers kind 'F', by name.
TEST_F(ExtratoTeste, PessoasDeCadaOpcao)
{
    using P = std::pair<QString, int>;
    EXPECT_EQ(pessoasExtrato(db(), false), (QList<P>{{QStringLiteral("ANA"), 20}, {QStringLiteral("TIAGO"), 21}}));
    EXPECT_EQ(pessoasExtrato(db(), true), (QList<P>{{QStringLiteral("FORNECEDORA"), 22}}));
}

// A cash sale shows on both halves, a sale on credit only as a purchase, a settlement as its cash
// row and its settled documents; cash rows count by their date and receipt items by the receipt's,
// both ends of the period included; two cash rows of one sale and one value are two lines.
TEST_F(ExtratoTeste, LinhasDoClienteNoPeriodo)
{
    caixa(1, "C", "Venda de Produtos", "Dinheiro", 100, de);
    caixa(2, "C", "Venda de Produtos", "Vend Prazo", 50, ate);
    caixa(3, "C", "Recebimento de Contas", "Dinheiro", 30, QDate(2026, 5, 10));
    recibo(3, QDate(2026, 5, 10), "L9/1", 30);
    caixa(4, "C", "Recebimento de Contas", "Dinheiro", 70, QDate(2026, 4, 30));   // before the period
    recibo(4, QDate(2026, 5, 2), "L9/2", 70);                                      // its receipt inside
    caixa(5, "C", "Recebimento de Contas", "Dinheiro", 20, QDate(2026, 5, 3));
    recibo(5, QDate(2026, 6, 1), "L9/3", 20);                                      // receipt after it
    caixa(6, "C", "Venda de Produtos", "Dinheiro", 9, de, 21);                     // another customer
    caixa(1, "C", "Venda de Produtos", "Dinheiro", 100, de);                       // a second slip of 100,00

    const QList<LinhaConsultaExtrato> l = linhasExtrato(db(), false, 20, de, ate);
    QStringList vistos;
    for (const auto& x : l)
        vistos << QStringLiteral("%1:%2:%3").arg(x.recibo).arg(x.doCaixa() ? QStringLiteral("caixa") : x.documento).arg(x.valor.formata());
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1:caixa:100,00"), QStringLiteral("1:caixa:100,00"), QStringLiteral("2:caixa:50,00"), QStringLiteral("3:caixa:30,00"),
                                   QStringLiteral("3:L9/1:30,00"), QStringLiteral("4:L9/2:70,00"), QStringLiteral("5:caixa:20,00")}));

    struct Caso {
        int indice;
        bool compra, pagamento;
        const char* docPagamento;
    };
    const Caso casos[] = {{0, true, true, "1"}, {2, true, false, ""}, {3, false, true, "3"}, {4, false, true, "L9/1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const auto [compra, pagamento] = linhaImpressaExtrato(l[c.indice], false);
        EXPECT_EQ(!compra.vazia(), c.compra);
        EXPECT_EQ(!pagamento.vazia(), c.pagamento);
        if (c.pagamento) {
            EXPECT_EQ(pagamento.documento, QString::fromLatin1(c.docPagamento));
        }
    }
}

// A cash sale without a receipt number comes before the receipts on both engines and prints no
// receipt number (not "0") on its payment half.
TEST_F(ExtratoTeste, VendaSemReciboPrimeiroESemNumero)
{
    caixa(3, "C", "Recebimento de Contas", "Dinheiro", 30, QDate(2026, 5, 10));
    recibo(3, QDate(2026, 5, 10), "L9/1", 30);
    sql(QStringLiteral("INSERT INTO Caixa (nrRecibo, cdPessoa, dsDeb_Cred, dsCaixa, dsExtenso, vlValor, dtData, dsLancamento) "
                       "VALUES (NULL, 20, 'C', 'Venda de Produtos', 'Dinheiro', 10, :D, 'V0')"),
        {{"D", QDate(2026, 5, 4)}});
    const QList<LinhaConsultaExtrato> l = linhasExtrato(db(), false, 20, de, ate);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].lancamento, QStringLiteral("V0"));
    const auto [compra, pagamento] = linhaImpressaExtrato(l[0], false);
    EXPECT_FALSE(compra.vazia());
    ASSERT_FALSE(pagamento.vazia());
    EXPECT_TRUE(pagamento.documento.isEmpty()) << pagamento.documento.toStdString();
}

// On the supplier statement an entry of goods is a purchase with its kind, and each item of a
// payment receipt a payment with its means, once per means.
TEST_F(ExtratoTeste, LinhasDoFornecedor)
{
    caixa(7, "D", "Entrada com Nota", "Vend Prazo", 300, QDate(2026, 5, 5), 22);
    caixa(8, "C", "Pagamento de Contas", "Dinheiro", 100, QDate(2026, 5, 6), 22);
    caixa(8, "C", "Pagamento de Contas", "Ch a Vista", 50, QDate(2026, 5, 6), 22);
    recibo(8, QDate(2026, 5, 6), "E7/1", 150, 22);
    const QList<LinhaConsultaExtrato> l = linhasExtrato(db(), true, 22, de, ate);
    ASSERT_EQ(l.size(), 3);
    const auto [compra, nada] = linhaImpressaExtrato(l[0], true);
    EXPECT_EQ(compra.tipo, QStringLiteral("Entrada com Nota"));
    EXPECT_EQ(compra.valor, Currency::deInteiro(300));
    EXPECT_TRUE(nada.vazia());
    QStringList meios;
    for (int i : {1, 2}) {
        const auto [vazia, pagamento] = linhaImpressaExtrato(l[i], true);
        EXPECT_TRUE(vazia.vazia());
        meios << pagamento.tipo;
    }
    EXPECT_EQ(meios, (QStringList{QStringLiteral("Dinheiro"), QStringLiteral("Ch a Vista")}));
}

} // namespace

#include "reports/finance/extratos/ExtCliente.h"
#include "frame/forms/GrupoOpcoes.h"
#include "PreviaRelatorio.h"
#include "Tela.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

QStringList itens(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// The customer list holds kinds C and T at opening and again after the supplier option; printing
// without a person warns per option; a chosen person's statement previews its lines.
TEST_F(ExtratoTeste, TelaListasEImpressao)
{
    caixa(1, "C", "Venda de Produtos", "Dinheiro", 1234.5, QDate(2026, 5, 4));
    auto* t = abre<TFrmExtratoCli>("MiExCliente", 44, "0");
    ASSERT_NE(t, nullptr);
    const QStringList clientes{QStringLiteral("ANA"), QStringLiteral("TIAGO")};
    EXPECT_EQ(itens(t->CBCliente), clientes);
    t->RGpor->setItemIndex(1);
    t->RGporClick();
    EXPECT_EQ(itens(t->CBCliente), QStringList{QStringLiteral("FORNECEDORA")});
    t->BitBtn1->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você precisa selecionar um fornecedor!"));
    t->RGpor->setItemIndex(0);
    t->RGporClick();
    EXPECT_EQ(itens(t->CBCliente), clientes);
    EXPECT_EQ(itens(t->CBCodigoCli), (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
    t->BitBtn1->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você precisa selecionar um cliente!"));

    t->CBCliente->setCurrentIndex(0);
    t->CBCodigoCli->setCurrentIndex(0);
    t->DTinicial->setDate(de);
    t->DTfinal->setDate(ate);
    const auto paginas = zv::teste::previa([&] { t->BitBtn1->click(); }, QStringLiteral("extrato-cliente.png"));
    ASSERT_NE(paginas, nullptr);
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Extrato Cliente")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cliente: ANA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Período: 01/05/2026 á 31/05/2026")));
    EXPECT_EQ(textos.count(QStringLiteral("1.234,50")), 2);
}

// The documents of one receipt paid in two parts print in the order of their launches and
// numbers, after the receipt's cash rows, on both engines.
TEST_F(ExtratoTeste, DocumentosDoReciboEmOrdem)
{
    caixa(7, "C", "Recebimento de Contas", "Dinheiro", 25, QDate(2026, 5, 2));
    caixa(7, "C", "Recebimento de Contas", "Dinheiro", 30, QDate(2026, 5, 2));
    sql(QStringLiteral("INSERT INTO Recibo (nrRecibo, cdPessoa, dtEmissao) VALUES (7, 20, '2026-05-02')"));
    for (const char* d : {"L7/3", "L7/1", "L5/2", "L7/2", "L5/1"})
        sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) VALUES (7, :L, :D, 5)"),
            {{"L", QString::fromLatin1(d).left(2)}, {"D", QString::fromLatin1(d)}});
    QStringList vistos;
    for (const LinhaConsultaExtrato& l : linhasExtrato(db(), false, 20, de, ate))
        vistos << l.documento;
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("V7"), QStringLiteral("V7"), QStringLiteral("L5/1"), QStringLiteral("L5/2"), QStringLiteral("L7/1"),
                                   QStringLiteral("L7/2"), QStringLiteral("L7/3")}));
}

// A code not loaded typed over the chosen person's and "Imprimir" clicked, again and again (or
// Alt+I): the warning only, the focus back in the code list, never a statement of that code under
// the chosen person's name.
TEST_F(ExtratoTeste, CodigoRecusadoNaoImprimeNaSegundaVez)
{
    auto* t = abre<TFrmExtratoCli>("MiExCliente", 44, "0");
    ASSERT_NE(t, nullptr);
    QApplication::setActiveWindow(t->window());
    t->CBCliente->setCurrentIndex(0);
    t->CBCodigoCli->setCurrentIndex(0);
    t->CBCodigoCli->setFocus();
    zv::teste::processa();
    t->CBCodigoCli->lineEdit()->selectAll();
    zv::teste::digita(t->CBCodigoCli, QStringLiteral("777"));
    for (int vez = 1; vez <= 3; ++vez) {
        mensagens().limpa();
        EXPECT_EQ(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, QString()), nullptr) << vez;
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código não Cadastrado!")) << vez;
        EXPECT_EQ(t->CBCodigoCli->currentText(), QStringLiteral("777")) << vez;
    }
}

// A code typed into the code list and left: a loaded code chooses its person in the name list; a
// code not loaded (a supplier under "Cliente", or nobody's) warns and keeps the focus in the code
// list; an empty code clears both lists without a word. Leaving the name list brings the code
// list to the chosen name.
TEST_F(ExtratoTeste, TelaCodigoDigitado)
{
    auto* t = abre<TFrmExtratoCli>("MiExCliente", 44, "0");
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* codigo;
        const char* mensagem;
        const char* nome;
        bool focoNoCodigo;
    };
    const Caso casos[] = {
        {"21", "", "TIAGO", false},
        {"22", "Código não Cadastrado!", "ANA", true},
        {"777", "Código não Cadastrado!", "ANA", true},
        {"", "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        t->CBCliente->setCurrentIndex(0);
        t->CBCodigoCli->setCurrentIndex(0);
        mensagens().limpa();
        t->CBCodigoCli->setFocus();
        zv::teste::processa();
        t->CBCodigoCli->setEditText(QString::fromLatin1(c.codigo));
        t->DTinicial->setFocus();
        zv::teste::processa();
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t->CBCliente->currentText(), QString::fromLatin1(c.nome));
        EXPECT_EQ(QApplication::focusWidget() == t->CBCodigoCli, c.focoNoCodigo);
    }
    t->CBCliente->setFocus();
    zv::teste::processa();
    t->CBCliente->setCurrentIndex(1);
    t->DTinicial->setFocus();
    zv::teste::processa();
    EXPECT_EQ(t->CBCodigoCli->currentText(), QStringLiteral("21"));
}

} // namespace
