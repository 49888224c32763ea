// Pages 2 to 6 of the commission screen: the print of each page from its controls, the page-4
// interlocks and the reports they preview.
#include "TesteComissao.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Seeds two salespeople at 5 % with one sale each in May, S1 of 100,00 plus a 10,00 surcharge and
// S2 of 200,00. Each test opens the screen over these rows and reads the printed values back from
// the previews by control name.
class TelaAliquotas : public TesteComissao {
protected:
    void SetUp() override
    {
        TesteComissao::SetUp();
        vendedor(20, u("ANA VENDEDORA"), 1, 5);
        vendedor(24, u("JOAO TODOS"), 1, 5); // a salesperson whose name holds "todos"
        pessoa(10, u("CLIENTE UM"), u("C"), u("ARACAJU"));
        // 100,00 with a 10,00 surcharge; JOAO's 200,00.
        lancamento(u("S1"), 10, u("E"), 20, maio(10), "100", "0", 0, {{u("vlAcrescimo"), dinheiro("10")}});
        // The cash row carries the 110,00 actually received, surcharge included, while the
        // commission is expected on 100,00.
        caixa(u("S1"), 10, u("E"), maio(10), "110");
        lancamento(u("S2"), 10, u("E"), 24, maio(11), "200", "0", 0);
        caixa(u("S2"), 10, u("E"), maio(11), "200");
        p->show();
        zv::teste::processa();
    }

    // Opens the screen on page 4 with the whole of May as its period. It returns null when the
    // screen does not open, so callers assert on the result before using it.
    TFrmImpComissao* pagina4()
    {
        auto* t = abre();
        if (!t)
            return nullptr;
        t->PageControl1->setCurrentWidget(t->TabSheet4);
        periodo(t->DtInicial3, t->DtFinal3, maio(1), maio(31));
        return t;
    }
};

// S1 prints 110,00 as its value but 5,00 as its commission: 5 % of 100,00. Counting the surcharge
// would give 5,50.
TEST_F(TelaAliquotas, SalespersonPageRowsAndTotalLeaveTheSurchargeOut)
{
    auto* t = pagina4();
    ASSERT_NE(t, nullptr);
    escolhe(t->CbxNome3, u("ANA VENDEDORA"));
    zv::teste::foto(t->janelaMdi(), u("MiComissoes-vendedor.png"));
    EXPECT_TRUE(t->chkbxCarteiraCliente->isVisibleTo(t));
    // Nothing was typed here; choosing the name brought in the salesperson's own rate.
    EXPECT_EQ(t->edtPercComissao->text(), u("5,00"));
    // Workshop kind on page 1: the returns list of page 4 is still built with its query.
    opcao(t->RgComissoes, 1);
    auto previas = imprime(t, u("aliquotas-vendedor"));
    // The sales list comes first and the returns list second, even though no return was seeded.
    ASSERT_EQ(previas.size(), 2u);
    const auto& vendas = *previas[0];
    zv::teste::fotoPagina(vendas, 0, u("RelComissao-vendedor.png"));
    EXPECT_TRUE(vendas.textos().contains(u("Relatório de Comissões pelas Vendas V")));
    EXPECT_EQ(vendas.textosDe(u("QRExpr5")), QStringList{u("5,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr7")), QStringList{u("5,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr11")), QStringList{u("5,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr6")), QStringList{u("110,00")});
    EXPECT_TRUE(vendas.textosDe(u("QrlSupervisor")).isEmpty());
    EXPECT_TRUE(previas[1]->textos().contains(u("Relatório de Comissões (DEVOLUÇÃO) ")));
    EXPECT_TRUE(previas[1]->textos().contains(u("Total das Devoluções:")));
}

// A 20,00 sale of a manufacturer at 10 %, paid in two cash rows of the same day and the same
// means: the manufacturer page prints it once, 20,00 and 2,00 of commission.
TEST_F(TelaAliquotas, ManufacturerPagePrintsASalePaidInTwoRowsOnce)
{
    pessoa(30, u("FABRICA A"), u("F"), {}, 10);
    grupo(1, u("FERRAGENS"), 0, 0, 0, 100);
    // Ties product 100 to the manufacturer, whose registered 10 % is the rate this page uses.
    sql(u("UPDATE Produto SET cdPessoa_1 = 30 WHERE cdProduto = 100"));
    lancamento(u("S3"), 10, u("E"), 20, maio(12), "20", "0", 100);
    caixa(u("S3"), 10, u("E"), maio(12), "10");
    // Deliberately identical to the row above. If the sale were taken once per cash row, the
    // totals would be 40,00 and 4,00.
    caixa(u("S3"), 10, u("E"), maio(12), "10");
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentWidget(t->TabSheet2);
    escolhe(t->cbxNome1, u("ANA VENDEDORA"));
    periodo(t->dtInicial1, t->dtFinal1, maio(1), maio(31));
    auto previas = imprime(t, u("aliquotas-fabricante-uma-venda"));
    ASSERT_EQ(previas.size(), 2u);
    const auto& vendas = *previas[0];
    // A list of exactly one element shows that the sale has a single line; a check with contains
    // would miss a repeated one.
    EXPECT_EQ(vendas.textosDe(u("QRDBText4")), QStringList{u("S3")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr2")), QStringList{u("20,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr5")), QStringList{u("2,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr6")), QStringList{u("20,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr7")), QStringList{u("2,00")});
}

TEST_F(TelaAliquotas, SupervisorSharesOnlyForEverySalesperson)
{
    auto* t = pagina4();
    ASSERT_NE(t, nullptr);
    escolhe(t->CbxNome3, u("JOAO TODOS"));
    auto previas = imprime(t, u("aliquotas-vendedor-todos-no-nome"));
    ASSERT_FALSE(previas.empty());
    EXPECT_TRUE(previas[0]->textosDe(u("QrlSupervisor")).isEmpty());

    escolhe(t->CbxNome3, TFrmImpComissao::todos());
    EXPECT_FALSE(t->chkbxCarteiraCliente->isVisibleTo(t));
    previas = imprime(t, u("aliquotas-vendedor-todos"));
    ASSERT_FALSE(previas.empty());
    EXPECT_EQ(previas[0]->textosDe(u("QRExpr6")), QStringList{u("310,00")});
    EXPECT_EQ(previas[0]->textosDe(u("QrlSupervisor")), QStringList{u("9,30")});
    EXPECT_EQ(previas[0]->textosDe(u("QrlAuxiliar")), QStringList{u("4,65")});
}

// The summary and the customer portfolio exclude each other: ticking one disables the other, and
// clearing it gives the other back. The steps share one open screen, so each starts from the boxes
// as the last one left them.
TEST_F(TelaAliquotas, Page4InterlocksAndTheEmptyGroupLayout)
{
    auto* t = pagina4();
    ASSERT_NE(t, nullptr);
    escolhe(t->CbxNome3, u("ANA VENDEDORA"));
    zv::teste::clica(t->CBXImprimeRelSintetico);
    EXPECT_FALSE(t->chkbxCarteiraCliente->isEnabled());
    // The second click unticks the summary, without which the portfolio box would still be
    // disabled for the next click.
    zv::teste::clica(t->CBXImprimeRelSintetico);
    zv::teste::clica(t->chkbxCarteiraCliente);
    EXPECT_FALSE(t->CBXImprimeRelSintetico->isChecked());
    EXPECT_FALSE(t->CBXImprimeRelSintetico->isEnabled());
    // Every salesperson chosen over a ticked portfolio clears it, and the summary is offered again.
    escolhe(t->CbxNome3, u("<<Todos>>"));
    EXPECT_FALSE(t->chkbxCarteiraCliente->isChecked());
    EXPECT_TRUE(t->CBXImprimeRelSintetico->isEnabled());
    escolhe(t->CbxNome3, u("ANA VENDEDORA"));

    // The summary per salesperson.
    zv::teste::clica(t->CBXImprimeRelSintetico);
    auto previas = imprime(t, u("aliquotas-resumo-vendedor"));
    // The summary prints alone, with no returns list after it.
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_TRUE(previas[0]->textos().contains(u("ANA VENDEDORA")));
    zv::teste::clica(t->CBXImprimeRelSintetico);

    // The per-group layout with no item in the period: the information box and no preview. Ticked
    // over the summary, it clears the summary as a click does, and the portfolio is offered again.
    zv::teste::clica(t->CBXImprimeRelSintetico);
    EXPECT_FALSE(t->chkbxCarteiraCliente->isEnabled());
    t->CbxKeldor->setChecked(true);
    // setChecked changes the box without emitting clicked, so the click handler is called
    // directly.
    t->CbxKeldorClick();
    EXPECT_FALSE(t->CBXImprimeRelSintetico->isChecked());
    EXPECT_TRUE(t->chkbxCarteiraCliente->isEnabled());
    EXPECT_TRUE(imprime(t, u("aliquotas-keldor")).empty());
    EXPECT_EQ(mensagens().ultimo(), u("Não há dados para exibir nesse período."));
    EXPECT_EQ(mensagens().registros().back().titulo, u("Informação"));
}

// Pages 2, 3 and 6 must refuse to print until a choice is made, while the professional page opens
// on "all" and prints at once.
TEST_F(TelaAliquotas, OtherPagesCheckTheirChoicesAndPrint)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    struct Caso {
        QWidget* pagina;
        QString mensagem;
    } casos[] = {{t->TabSheet2, u("Selecione um funcionário!")},
                 {t->TabSheet3, u("Selecione um funcionário!")},
                 {t->TabSheet6, u("Selecione um Sub Grupo!")}};
    t->PageControl1->setCurrentWidget(t->TabSheet6);
    zv::teste::foto(t->janelaMdi(), u("MiComissoes-subgrupo.png"));
    for (const Caso& c : casos) {
        t->PageControl1->setCurrentWidget(c.pagina);
        // Cleared for each page, because two of them share the same text and a message left from
        // the page before would satisfy the check.
        mensagens().limpa();
        EXPECT_TRUE(imprime(t, u("aliquotas-sem-escolha")).empty());
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
    }

    // Manufacturer page: the sales list and its returns list.
    t->PageControl1->setCurrentWidget(t->TabSheet2);
    escolhe(t->cbxNome1, u("ANA VENDEDORA"));
    periodo(t->dtInicial1, t->dtFinal1, maio(1), maio(31));
    auto previas = imprime(t, u("aliquotas-fabricante"));
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_TRUE(previas[0]->textos().contains(u("Relatório de Comissões pelas Vendas F")));
    EXPECT_TRUE(previas[0]->textos().contains(u("Nome: ANA VENDEDORA          Período 01/05/2024 a 31/05/2024")));

    // Professional page: grouped by professional.
    pessoa(40, u("DRA LUCIA"), u("V"), {}, 10);
    insere(u("Profissional"), {{"cdPessoa", 40}});
    insere(u("Orcamento"), {{"nrOrcamento", 1}, {"cdCliente", 10}, {"cdProfissional", 40}, {"dtEmissao", maio(10)},
                            {"dsImpresso", u("S")}, {"vlValor", dinheiro("220")}, {"nrDesconto", 20.0}});
    t->close();
    zv::teste::processa();
    // Qt holds back deferred deletions until control returns to an event loop. They are delivered
    // here so that a closed window waiting for deletion is gone before abre() runs again, with the
    // new professional already in the database.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t = abre();
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentWidget(t->TabSheet5);
    periodo(t->DtInicialProfissional, t->DtFinalProfissional, maio(1), maio(31));
    EXPECT_EQ(t->CbxProfissional->currentText(), TFrmImpComissao::todos());
    previas = imprime(t, u("aliquotas-profissional"));
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_TRUE(previas[0]->textos().contains(u("DRA LUCIA")));
    // The discount is an amount: 220,00 less 20,00 leaves 200,00, and 10 % of that is 20,00. Read
    // as a percentage it would leave 176,00 and give 17,60.
    EXPECT_EQ(previas[0]->textosDe(u("QRExpr5")), QStringList{u("20,00")});
    zv::teste::fotoPagina(*previas[0], 0, u("RelComissao-profissional.png"));
}

} // namespace
