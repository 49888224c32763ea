#include "aftersale/consignacao/ConsultaConsignados.h"
#include "aftersale/consignacao/FormRelConsignados.h"
#include "aftersale/consignacao/RelConsignados.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteBanco.h"
#include "TesteCadastroMenu.h"
#include "platform/db/Relogio.h"
#include "platform/report/Verificacao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace zv::posvenda;
using namespace zv::teste;

namespace {

const QDate kDia10{2026, 3, 10};

// Consignment invoice 000100 of customer 300 (product 1 batch L1: 10 out, 4 still there; product 2
// batch L2: all 5 returned; product 3 an ordinary sale item with a stray balance), invoice 000101
// of customer 301 (two items of product 1 batch L1, 3 and 2 still there), a cancelled consignment
// 000102 of customer 300, and the returns 000200 (6 of product 1) and 000201 (5 of product 2)
// naming 000100. Types 1 and 2 are receivable and payable.
void semeiaConsignados(const QSqlDatabase& db)
{
    const auto ins = [&](const char* tabela, const QList<std::pair<QString, QVariant>>& v) {
        insere(db, QString::fromLatin1(tabela), v);
    };
    ins("TpLancto", {{QStringLiteral("cdTipo"), 1}, {QStringLiteral("dsCusto"), QStringLiteral("VENDAS")}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
    ins("TpLancto", {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsCusto"), QStringLiteral("COMPRAS")}, {QStringLiteral("dsStatus"), QStringLiteral("D")}});
    for (const auto& [cd, nome] : {std::pair{300, "CLIENTE UM"}, std::pair{301, "ANA DOIS"}})
        ins("Pessoa", {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)}, {QStringLiteral("Ser"), QStringLiteral("C")}});
    for (const auto& [cd, nome] : {std::pair{1, "AGUA"}, std::pair{2, "BOLACHA"}, std::pair{3, "CAFE"}})
        ins("Produto", {{QStringLiteral("cdProduto"), cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(nome)}});
    struct Item {
        int produto;
        const char* lote;
        const char* cfop;
        double qtd;
        QVariant saldo;
        QVariant origem;
    };
    const auto lancto = [&](const char* numero, int pessoa, const char* status, const QDate& dia, int tipo, const QVariant& cancelado,
                            std::initializer_list<Item> itens) {
        const QString n = QString::fromLatin1(numero), s = QString::fromLatin1(status);
        ins("Lancto", {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), pessoa}, {QStringLiteral("dsStatus"), s},
                       {QStringLiteral("dtEmissao"), dia}, {QStringLiteral("cdTipo"), tipo}, {QStringLiteral("dsCancelado"), cancelado}});
        int i = 0;
        for (const Item& it : itens)
            ins("IteLcto", {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), pessoa}, {QStringLiteral("dsStatus"), s},
                            {QStringLiteral("cdIteLcto"), QString::number(++i)}, {QStringLiteral("cdProduto"), it.produto},
                            {QStringLiteral("nrLote"), QString::fromLatin1(it.lote)}, {QStringLiteral("dsCFOP"), QString::fromLatin1(it.cfop)},
                            {QStringLiteral("nrQtd"), it.qtd}, {QStringLiteral("vlUnitario"), 2.5},
                            {QStringLiteral("nrSaldoConsignado"), it.saldo}, {QStringLiteral("dsNotaConsignado"), it.origem}});
    };
    const QVariant nulo;
    lancto("000100", 300, "E", kDia10, 1, nulo,
           {{1, "L1", "5917", 10, 4, nulo}, {2, "L2", "6917", 5, 0, nulo}, {3, "L3", "5102", 1, 9, nulo}});
    lancto("000101", 301, "E", kDia10.addDays(1), 1, nulo, {{1, "L1", "5917", 3, 3, nulo}, {1, "L1", "5917", 2, 2, nulo}});
    lancto("000102", 300, "E", kDia10, 1, QStringLiteral("S"), {{1, "L1", "5917", 7, 7, nulo}});
    lancto("000200", 300, "T", kDia10.addDays(2), 2, nulo, {{1, "L1", "1918", 6, nulo, QStringLiteral("000100")}});
    lancto("000201", 300, "T", kDia10.addDays(2), 2, nulo, {{2, "L2", "2918", 5, nulo, QStringLiteral("000100")}});
}

} // namespace

class ConsultaConsignados : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        semeiaConsignados(db());
    }
};

// Who holds what: only outgoing consignment items with a balance, of launches not cancelled,
// summed per customer, product and batch, by customer name; each filter narrows the list (a batch
// typed in another case finds its items).
TEST_F(ConsultaConsignados, ProdutosEmClientesSomaOsSaldosEmAberto)
{
    struct Caso {
        const char* nome;
        TFiltroConsignadosClientes filtro;
        QStringList esperado;
    };
    const QString ana = QStringLiteral("301 ANA DOIS/1/L1:5"), um = QStringLiteral("300 CLIENTE UM/1/L1:4");
    const Caso casos[] = {
        {"sem filtro", {}, {ana, um}},
        {"produto e cliente", {1, 300, {}}, {um}},
        {"lote sem saldo", {0, 0, QStringLiteral("L2")}, {}},
        {"lote", {0, 0, QStringLiteral("L1")}, {ana, um}},
        {"lote digitado em outra caixa", {0, 0, QStringLiteral("l1")}, {ana, um}},
        {"produto sem consignação", {3, 0, {}}, {}},
    };
    for (const Caso& c : casos) {
        QStringList r;
        for (const auto& l : TConsultaConsignados::produtosEmClientes(db(), c.filtro))
            r << QStringLiteral("%1 %2/%3/%4:%5").arg(l.cdPessoa).arg(l.nmPessoa).arg(l.cdProduto).arg(l.lote).arg(l.saldo);
        EXPECT_EQ(r, c.esperado) << c.nome;
    }
}

// A customer holding a product without a batch and in batches: the batch-less line comes first on
// both engines.
TEST_F(ConsultaConsignados, ProdutoSemLotePrimeiroNosDoisMotores)
{
    insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000103")}, {QStringLiteral("cdPessoa"), 301},
                                            {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dtEmissao"), kDia10},
                                            {QStringLiteral("cdTipo"), 1}});
    insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000103")}, {QStringLiteral("cdPessoa"), 301},
                                             {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                             {QStringLiteral("cdProduto"), 1}, {QStringLiteral("dsCFOP"), QStringLiteral("5917")},
                                             {QStringLiteral("nrQtd"), 2.0}, {QStringLiteral("vlUnitario"), 2.5},
                                             {QStringLiteral("nrSaldoConsignado"), 2.0}});
    QStringList r;
    for (const auto& l : TConsultaConsignados::produtosEmClientes(db(), {1, 301, {}}))
        r << QStringLiteral("%1:%2").arg(l.lote).arg(l.saldo);
    EXPECT_EQ(r, (QStringList{QStringLiteral(":2"), QStringLiteral("L1:5")}));
}

// The movements of a period: outgoing consignments and the returns, by date and number; the
// invoice number brings the invoice and every return naming it; cancelled launches never show; a
// batch typed in another case finds its items.
TEST_F(ConsultaConsignados, SaidasERetornosDoPeriodo)
{
    struct Caso {
        const char* nome;
        TFiltroMovimentosConsignados filtro;
        QStringList esperado;
    };
    const QString s100 = QStringLiteral("000100 Saida 10/03 5917 L1 10 4 2,50 - 300-CLIENTE UM");
    const QString s101a = QStringLiteral("000101 Saida 11/03 5917 L1 3 3 2,50 - 301-ANA DOIS");
    const QString s101b = QStringLiteral("000101 Saida 11/03 5917 L1 2 2 2,50 - 301-ANA DOIS");
    const QString e200 = QStringLiteral("000200 Entrada 12/03 1918 L1 6 0 2,50 000100 300-CLIENTE UM");
    const QString s100b = QStringLiteral("000100 Saida 10/03 6917 L2 5 0 2,50 - 300-CLIENTE UM");
    const QString e201 = QStringLiteral("000201 Entrada 12/03 2918 L2 5 0 2,50 000100 300-CLIENTE UM");
    const QDate ate = kDia10.addDays(2);
    const auto f = [&](QDate de, int produto, int cliente, const char* lote, const char* nota, bool saldo) {
        return TFiltroMovimentosConsignados{de, ate, produto, cliente, QString::fromLatin1(lote), QString::fromLatin1(nota), saldo};
    };
    const Caso casos[] = {
        {"produto", f(kDia10, 1, 0, "", "", false), {s100, s101a, s101b, e200}},
        {"nota e seus retornos", f(kDia10, 1, 0, "", "000100", false), {s100, e200}},
        {"somente com saldo", f(kDia10, 1, 0, "", "", true), {s100, s101a, s101b}},
        {"lote e cliente", f(kDia10, 0, 300, "L2", "", false), {s100b, e201}},
        {"lote digitado em outra caixa", f(kDia10, 0, 300, "l2", "", false), {s100b, e201}},
        {"período", f(kDia10.addDays(1), 1, 0, "", "", false), {s101a, s101b, e200}},
    };
    for (const Caso& c : casos) {
        QStringList r;
        for (const auto& m : TConsultaConsignados::movimentos(db(), c.filtro))
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                     .arg(m.dsLancamento, m.tipo, m.data.toString(QStringLiteral("dd/MM")), m.cfop, m.lote)
                     .arg(m.quantidade)
                     .arg(m.saldo)
                     .arg(m.vlUnitario.formata(), m.origem.isEmpty() ? QStringLiteral("-") : m.origem, m.cliente);
        EXPECT_EQ(r, c.esperado) << c.nome;
    }
}

// The movements report prints a customer of the largest code and a 40-character name whole: the
// last column wraps the name rather than lose its end.
TEST_F(ConsultaConsignados, ClienteLongoInteiroNosMovimentos)
{
    TMovimentoConsignado m;
    m.tipo = QStringLiteral("Entrada");
    m.dsLancamento = QStringLiteral("1234567890");
    m.data = kDia10;
    m.cfop = QStringLiteral("1918");
    m.quantidade = 1;
    m.cliente = QStringLiteral("2147483647-MARIA APARECIDA DOS SANTOS OLIVEIRA SILV");
    m.origem = QStringLiteral("1234567890");
    TFrmRelDetalheConsignado rel({m}, QString(), kDia10, kDia10);
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*rel.QRMdRel.monta()))
        ADD_FAILURE() << c.descricao().toStdString();
}

class ConsignadosTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        semeiaConsignados(db());
    }
    // "&Imprimir" clicked: the pages of the report it previewed (null when none).
    static std::shared_ptr<zv::rel::ModeloPaginas> imprime(TFormRelConsignados* t, const QString& foto)
    {
        return previa([&] { clicaComMouse(t->BtnMdImprimir); }, foto);
    }
    // The page "Saídas e Retornos" over the seeded days.
    static void movimentosDoPeriodo(TFormRelConsignados* t)
    {
        pagina(t->PageControl1, t->TabSaidasRetornos);
        t->DtInicial->setDate(kDia10);
        t->DtFinal->setDate(kDia10.addDays(2));
    }
};

// The menu opens the screen; the prints answer only where the store's setting enables them; each
// page prints its report, the movements one only with a product or batch; "Limpar" clears.
TEST_F(ConsignadosTela, ImprimeOsDoisRelatoriosOndeHabilitado)
{
    p->show();
    auto* t = abreItem<TFormRelConsignados>("Consignaes1", 260, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Relatórios para acompanhamento das consignações"));
    EXPECT_EQ(t->PageControl1->currentWidget(), t->TabProdutosClientes);
    EXPECT_EQ(t->DtInicial->date(), zv::db::Relogio::agoraEstacao().date());
    foto(p, QStringLiteral("consignados.png"));

    EXPECT_EQ(imprime(t, QStringLiteral("consignados-off.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Rotina em desenvilvimento. Aguarde!"));

    sql(QStringLiteral("UPDATE Configuracao SET dsRelConsignados = 'S'"));
    auto clientes = imprime(t, QStringLiteral("consignados-clientes.png"));
    ASSERT_NE(clientes, nullptr);
    const QStringList tc = clientes->textos();
    EXPECT_TRUE(tc.contains(QStringLiteral("Localização dos consignados")));
    EXPECT_TRUE(tc.contains(QStringLiteral("301 - ANA DOIS")));
    EXPECT_TRUE(tc.contains(QStringLiteral("300 - CLIENTE UM")));

    movimentosDoPeriodo(t);
    EXPECT_EQ(imprime(t, QStringLiteral("consignados-nada.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um produto ou um lote."));

    t->EdtProduto2->setText(QStringLiteral("1 | AGUA"));
    auto mov = imprime(t, QStringLiteral("consignados-movimentos.png"));
    ASSERT_NE(mov, nullptr);
    const QStringList tm = mov->textos();
    EXPECT_TRUE(tm.contains(QStringLiteral("Lançamentos consignados produto: 1 | AGUA")));
    EXPECT_TRUE(tm.contains(QStringLiteral("000200")));
    // The balances 4, 3 and 2 print; the return's zero balance does not, and the sum takes all.
    EXPECT_TRUE(tm.contains(QStringLiteral("9,00")));
    EXPECT_FALSE(tm.contains(QStringLiteral("0,00")));

    t->EdtNotaFiscal->setText(QStringLiteral("999999"));
    EXPECT_EQ(imprime(t, QStringLiteral("consignados-vazio.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existe dados a serem exibidos nesse período."));

    t->EdtLote->setText(QStringLiteral("L1"));
    t->EdtLote2->setText(QStringLiteral("L1"));
    clica(t->BtnCancelar);
    EXPECT_TRUE(t->EdtLote->text().isEmpty());
    EXPECT_TRUE(t->EdtLote2->text().isEmpty());
    EXPECT_TRUE(t->EdtProduto2->text().isEmpty());
    EXPECT_EQ(t->EdtNotaFiscal->text(), QStringLiteral("999999"));
}

// An order marked "G" became the consignment invoice 000100, whose items carry the goods again:
// neither report counts the marked order. Customer 300 holds 4 of product 1 in batch L1 (not the
// order's 6 more) and the movements of batch L1 add up 4 + 3 + 2, without the order's line.
TEST_F(ConsignadosTela, PedidoQueVirouNotaNaoSomaComANota)
{
    const QString pedido = QStringLiteral("P100");
    insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), pedido}, {QStringLiteral("cdPessoa"), 300},
                                            {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dtEmissao"), kDia10},
                                            {QStringLiteral("cdTipo"), 1}, {QStringLiteral("dsCancelado"), QStringLiteral("G")}});
    insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), pedido}, {QStringLiteral("cdPessoa"), 300},
                                             {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                             {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrLote"), QStringLiteral("L1")},
                                             {QStringLiteral("dsCFOP"), QStringLiteral("5917")}, {QStringLiteral("nrQtd"), 10},
                                             {QStringLiteral("vlUnitario"), 2.5}, {QStringLiteral("nrSaldoConsignado"), 6}});
    sql(QStringLiteral("UPDATE Configuracao SET dsRelConsignados = 'S'"));
    p->show();
    auto* t = abreItem<TFormRelConsignados>("Consignaes1", 260, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);

    digita(t->EdtLote, QStringLiteral("L1"));
    auto clientes = imprime(t, QStringLiteral("consignados-pedido-clientes.png"));
    ASSERT_NE(clientes, nullptr);
    const QStringList tc = clientes->textos();
    EXPECT_TRUE(tc.contains(QStringLiteral("300 - CLIENTE UM")));
    EXPECT_TRUE(tc.contains(QStringLiteral("4,00")));
    EXPECT_FALSE(tc.contains(QStringLiteral("10,00")));

    movimentosDoPeriodo(t);
    digita(t->EdtLote2, QStringLiteral("L1"));
    auto mov = imprime(t, QStringLiteral("consignados-pedido-movimentos.png"));
    ASSERT_NE(mov, nullptr);
    EXPECT_FALSE(mov->textos().contains(pedido));
    EXPECT_EQ(mov->textosDe(QStringLiteral("QRLblTotalSaldo")), QStringList{QStringLiteral("9,00")});
}
