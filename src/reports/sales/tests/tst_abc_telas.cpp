// The screens of the ABC curves, sales positioning and profitability: opened from their menu
// items, printed through the report engine on both engines.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "Tela.h"
#include "TestePrincipal.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "reports/sales/RegistroRelVendas.h"
#include "reports/sales/abc/CurvaABC.h"
#include "reports/sales/abc/CurvaABC2.h"
#include "reports/sales/abc/RelABC.h"
#include "reports/sales/abc/FrmTop12.h"
#include "reports/sales/abc/Lucratividade.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using zv::teste::acha;

// Opens each of the four screens from its menu item. The item is disabled while its screen is open
// and enabled again once it closes, so a second copy cannot be opened from the menu.
TEST_F(TestePrincipal, TelasDaCurvaABCAbremPeloMenu)
{
    // The screens are registered and the permissions granted before the items are looked up,
    // because the loop requires each item to be enabled.
    zv::relvendas::registraTelas();
    permite(710);
    permite(660);
    permite(630);
    for (const char* nome : {"miABC", "miABC2", "MiTop", "MiLucratividade"}) {
        QAction* a = item(QString::fromLatin1(nome));
        ASSERT_TRUE(a && a->isEnabled()) << nome;
        a->trigger();
        // Pending events are processed before the screen is looked for and photographed, so the
        // opening has taken full effect.
        zv::teste::processa();
        QWidget* t = TelaAberta(QString::fromLatin1(nome));
        ASSERT_NE(t, nullptr) << nome;
        zv::teste::foto(t, QStringLiteral("%1.png").arg(QString::fromLatin1(nome)));
        EXPECT_FALSE(a->isEnabled()) << nome;
        fecha(QString::fromLatin1(nome));
        EXPECT_TRUE(a->isEnabled()) << nome;
    }
}

// Fixture for tests that drive the real forms: sales go into the database, widgets are set as a
// user would set them, and zv::teste::previa() hands back the report that a click produced, or
// null when nothing was printed. The checks read the printed elements by name.
class TelasAbc : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
    }
    void venda(const QString& numero, int dia, int hora, std::initializer_list<Item> itens, int pessoa = 300)
    {
        // Sales get one installment and salesman 400, so they pass filters on those points. The
        // hour goes into dtDataHora, apart from the date, for the test with start and end hours.
        lancamento(numero, pessoa, QStringLiteral("E"), QDate(2023, 5, dia), itens,
                   {{QStringLiteral("dtDataHora"), QDateTime(QDate(2023, 5, dia), QTime(hora, 0))},
                    {QStringLiteral("nrParcelas"), 1}, {QStringLiteral("cdComissao"), 400}});
    }
};

TEST_F(TelasAbc, CurvaPorProdutoImprimeEComparaEstoque)
{
    // Inside the hours the sales add up to 50 + 30 + 15 + 5 = 100. The first and last days each
    // hold one sale inside and one outside the limits, which shows that both hours are applied to
    // their own day.
    venda(QStringLiteral("A1"), 1, 9, {{1, 10, 5}});
    venda(QStringLiteral("A2"), 3, 10, {{3, 3, 10}, {4, 1, 15}});
    venda(QStringLiteral("A3"), 31, 17, {{2, 1, 5}});
    venda(QStringLiteral("A4"), 1, 7, {{4, 1, 50}});  // before the start time
    venda(QStringLiteral("A5"), 31, 19, {{1, 1, 50}}); // after the end time
    venda(QStringLiteral("A6"), 10, 9, {{5, 1, 9}});   // a service: left out with the stock panel

    auto* t = new TFrmCurvaABC;
    t->show();
    // Ticking this box opens the stock panel and also leaves services out of the curve, which is
    // why the 9,00 of product 5 is missing from the total.
    t->CheckBox1->click();
    EXPECT_TRUE(t->Quadro->isVisible());
    t->DtInicial->setDate(QDate(2023, 5, 1));
    t->DtFinal->setDate(QDate(2023, 5, 31));
    // The hour fields appear once the option is ticked, so the tick comes before the hours are
    // typed.
    t->chkhora->click();
    EXPECT_TRUE(t->MskEdtHora1->isVisible());
    t->MskEdtHora1->setText(QStringLiteral("08:00"));
    t->MskEdtHora2->setText(QStringLiteral("18:00"));
    const auto m = zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("RelABC.png"));
    ASSERT_NE(m, nullptr);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("RelABC-pagina.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText1")), (QStringList{"1", "3", "4", "2"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlPercAcumulado")), (QStringList{"50,00", "80,00", "95,00", "100,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTotalVendido")), QStringList{"100,00"});
    // Collects the colour of each running share across the pages, in print order. Navy, green,
    // black and black match the classes A, B, C and C of 50, 80, 95 and 100.
    QList<QColor> cores;
    for (const auto& p : m->paginas)
        for (const auto& i : p.itens)
            if (i.nome == QLatin1String("QrlPercAcumulado"))
                cores << i.cor;
    EXPECT_EQ(cores, (QList<QColor>{QColor(0, 0, 128), QColor(0, 128, 0), QColor(Qt::black), QColor(Qt::black)}));

    // The panel: class sales 50/30/20 and each class's stock at sale price (product 3 is inactive).
    const auto texto = [&](const char* n) { return t->valor(n)->text(); };
    EXPECT_EQ(texto("Label12"), QStringLiteral("50,00"));
    EXPECT_EQ(texto("Label13"), QStringLiteral("30,00"));
    EXPECT_EQ(texto("Label14"), QStringLiteral("20,00"));
    EXPECT_EQ(texto("Label26"), QStringLiteral("100,00"));
    // Stock per class: 20,00 for A, nothing for B because its one product is inactive, and 21,00
    // for C, together 41,00.
    EXPECT_EQ(texto("Label20"), QStringLiteral("20,00"));
    EXPECT_EQ(texto("Label21"), QStringLiteral("0,00"));
    EXPECT_EQ(texto("Label24"), QStringLiteral("21,00"));
    EXPECT_EQ(texto("Label38"), QStringLiteral("41,00"));
    EXPECT_EQ(texto("Label8"), QStringLiteral("20,00 %"));
    EXPECT_EQ(texto("Label30"), QStringLiteral("-30,00"));
    zv::teste::foto(t, QStringLiteral("CurvaABC-quadro.png"));

    // An end hour that is not one: refused with the field's message, nothing runs.
    t->MskEdtHora2->setText(QStringLiteral("24:00"));
    EXPECT_EQ(zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QString()), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Hora final inválida: \"24:00\".")));
    // A valid hour is put back so the next refusal can come from the empty period and not from the
    // hour.
    t->MskEdtHora2->setText(QStringLiteral("18:00"));

    // A period without sales: the message, no report.
    t->DtInicial->setDate(QDate(2023, 4, 1));
    t->DtFinal->setDate(QDate(2023, 4, 30));
    // Changing the dates already clears the panel, before anything is printed, so figures of the
    // old period do not stay beside the new dates.
    EXPECT_EQ(texto("Label12"), QStringLiteral("0,00"));
    EXPECT_EQ(zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QString()), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não há dados neste período para impressão")));
    delete t;
}

// Checks how the mode chosen changes the form: labels, the boxes that are enabled, the lists'
// contents and the code that reaches the filter.
TEST_F(TelasAbc, CurvaPorProdutoModosEAvisos)
{
    auto* t = new TFrmCurvaABC;
    t->show();
    // The mode's handler is called by hand after the index is set, so that labels and lists follow
    // the new mode.
    t->RadioGroup1->setItemIndex(1);
    t->RadioGroup1Click();
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Selecione um Grupo"));
    EXPECT_FALSE(t->CheckBox1->isEnabled());
    // Printing by group without a group chosen is refused with a message and does not fall back to
    // the full curve.
    t->BtnMdImprimir->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Escolha o grupo")));
    t->ComboBox1->setCurrentText(QStringLiteral("LIMPEZA"));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("2"));
    // A text that matches no entry clears the code. If the old 2 stayed, the print would use a
    // group the box no longer shows.
    t->ComboBox1->setCurrentText(QStringLiteral("LIMP"));
    EXPECT_EQ(t->EdtCodigo->text(), QString());

    // Modes 7 to 9 start on "<<TODOS>>" in every combo, without restriction.
    t->RadioGroup1->setItemIndex(9);
    t->RadioGroup1Click();
    EXPECT_EQ(t->Label42->text(), QStringLiteral("SubGrupo"));
    for (QComboBox* c : {t->ComboBox1, t->cbxFornecedor, t->cbxVendedor})
        EXPECT_EQ(c->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->filtro().codigo, 0);
    EXPECT_EQ(t->cbxVendedor->count(), 4); // three subgroups and "<<TODOS>>"
    t->cbxFornecedor->setCurrentText(QStringLiteral("LIMPEZA"));
    Q_EMIT t->cbxFornecedor->activated(t->cbxFornecedor->currentIndex());
    EXPECT_EQ(t->cbxVendedor->count(), 2);

    // "Ajuda..." (F1) on the controls opens help topic 65.
    int contexto = -1;
    const int gancho = TFrmMdCadastro::ajudas().registra([&](int c) { contexto = c; });
    ASSERT_TRUE(t->DtInicial->actions().size() == 1);
    t->DtInicial->actions().first()->trigger();
    EXPECT_EQ(contexto, 65);
    // The handler holds a reference to a local variable, so it must be removed before the test
    // ends. Left registered, a later help request would write to a variable that no longer exists.
    TFrmMdCadastro::ajudas().remove(gancho);
    delete t;
}

// By manufacturer, a product made by a person who is not a supplier counts neither in the total
// nor in the lines: the last running share is 100,00 and the summary equals the total.
TEST_F(TelasAbc, CurvaPorFabricanteFechaEmCem)
{
    // Product 6 has person 301 as manufacturer. Its sale of 40,00 is the one the report has to
    // leave out.
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 6}, {QStringLiteral("nmProduto"), QStringLiteral("OUTRO")},
                                       {QStringLiteral("cdGrupo"), 1}, {QStringLiteral("cdPessoa"), 100}, {QStringLiteral("cdPessoa_1"), 301}});
    insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 201}, {QStringLiteral("nmPessoa"), QStringLiteral("FABRICA Y")},
                                      {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    // Product 4 moves to the new manufacturer, so the curve has two lines to order and accumulate.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = 201 WHERE cdProduto = 4"));
    // Sells 10 × 6,50 = 65,00 and 35,00, which makes 100,00 for the two manufacturers.
    venda(QStringLiteral("B1"), 2, 9, {{1, 10, 6.5}, {4, 1, 35}});
    venda(QStringLiteral("B2"), 3, 9, {{6, 1, 40}});

    auto* t = new TFrmCurvaABC2;
    t->show();
    t->DtInicial->setDate(QDate(2023, 5, 1));
    t->DtFinal->setDate(QDate(2023, 5, 31));
    // The form opens on the grouping by manufacturer without restriction, so the test prints
    // without choosing either.
    EXPECT_EQ(t->ComboBox1->currentText(), QStringLiteral("<<TODOS>>"));
    const auto m = zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("RelABC2.png"));
    ASSERT_NE(m, nullptr);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("RelABC2-pagina.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText2")), (QStringList{"FABRICA X", "FABRICA Y"}));
    // Had the 40,00 entered the total alone, the first share would be 65 / 140 = 46,43 and the
    // last would stop short of 100,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlPercAcumulado")), (QStringList{"65,00", "100,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel11")), QStringList{"100,00"});
    // No returns were seeded, so the difference equals the total sold.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlDiferenca")), QStringList{"100,00"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel3")), QStringList{"Fabricante"});
    delete t;
}

TEST_F(TelasAbc, PosicionamentoPorMesesNaGradeENoRelatorio)
{
    // May gets 1.000,00 + 134,50 + 100,00 = 1.234,50 in three sales with four item lines, and
    // March gets 20,00 in one. April has nothing and must not take up a column.
    venda(QStringLiteral("C1"), 2, 9, {{1, 100, 10}});
    venda(QStringLiteral("C2"), 10, 9, {{3, 1, 34.5}, {4, 2, 50}});
    venda(QStringLiteral("C3"), 15, 9, {{1, 10, 10}});
    lancamento(QStringLiteral("C4"), 300, QStringLiteral("E"), QDate(2023, 3, 10), {{1, 2, 10}}, {{QStringLiteral("nrParcelas"), 1}});

    auto* t = new TfrmTop12;
    t->show();
    t->dtInicial->setDate(QDate(2023, 5, 15));
    // On the form, index 1 is months and index 2 is years. The handler is called by hand here,
    // while the change to years further down goes through a mouse click.
    t->rgOpcoes->setItemIndex(1);
    t->rgOpcoesClick();
    // Twelve periods plus column 0, so period columns start at 1.
    EXPECT_EQ(t->sgTotVendas->columnCount(), 13);
    EXPECT_EQ(t->LblMensagem->text(), QStringLiteral("12 últimos Meses em que foi registrado baixa de vendas"));
    t->BitBtn1->click();
    // Cells without an item read as an empty text, so unused columns can be checked without
    // touching a null pointer. In a period's column the rows are header, sales value, number of
    // sales, item lines, items per sale (4 / 3 = 1,33) and value per sale (1.234,50 / 3 = 411,50).
    const auto celula = [&](int l, int c) {
        const QTableWidgetItem* i = t->sgTotVendas->item(l, c);
        return i ? i->text() : QString();
    };
    // May: 1.234,50 in 3 sales with 4 item lines; March: 20,00 in one sale; April had none.
    EXPECT_EQ((QStringList{celula(0, 1), celula(1, 1), celula(2, 1), celula(3, 1), celula(4, 1), celula(5, 1)}),
              (QStringList{"MAIO/23", "1.234,50", "3", "4", "1,33", "411,50"}));
    EXPECT_EQ((QStringList{celula(0, 2), celula(1, 2), celula(2, 2), celula(5, 2)}), (QStringList{"MARÇO/23", "20,00", "1", "20,00"}));
    // Two months had sales, so the third column stays empty.
    EXPECT_EQ(celula(1, 3), QString());
    zv::teste::foto(t, QStringLiteral("Top12.png"));

    const auto m = zv::teste::previa([&] { t->BitBtn3->click(); }, QStringLiteral("RelTop12.png"));
    ASSERT_NE(m, nullptr);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("RelTop12-pagina.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QR1")), QStringList{"MAIO/23"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRVM1")), QStringList{"411,50"});
    // The summary adds the columns up: 1.234,50 + 20,00 = 1.254,50, in 3 + 1 = 4 sales.
    EXPECT_EQ(m->textosDe(QStringLiteral("qrlblValorVenda")), QStringList{"1.254,50"});
    EXPECT_EQ(m->textosDe(QStringLiteral("qrlblNrVendas")), QStringList{"4"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{"Posicionamento das vendas dos últimos 12 meses"});

    // Years: each column under its own year, 2021's sale under "2021" though 2022 had none; the
    // report prints the grid's headers. A date change empties the grid.
    lancamento(QStringLiteral("C5"), 300, QStringLiteral("E"), QDate(2021, 7, 1), {{1, 3, 10}}, {{QStringLiteral("nrParcelas"), 1}});
    zv::teste::clicaComMouse(zv::teste::acha<QRadioButton>(t, QStringLiteral("rgOpcoesItem2")));
    EXPECT_EQ(t->LblMensagem->text(), QStringLiteral("12 últimos Anos em que foi registrado baixa de vendas"));
    zv::teste::clicaComMouse(t->BitBtn1);
    // The sales of May and March join under 2023, and 3 × 10,00 = 30,00 stands under 2021. The
    // column after them is empty, since 2022 is passed over.
    EXPECT_EQ((QStringList{celula(0, 1), celula(1, 1), celula(0, 2), celula(1, 2), celula(0, 3)}),
              (QStringList{"2023", "1.254,50", "2021", "30,00", QString()}));
    zv::teste::foto(t, QStringLiteral("Top12-anos.png"));
    const auto anos = zv::teste::previa([&] { t->BitBtn3->click(); }, QStringLiteral("RelTop12-anos.png"));
    ASSERT_NE(anos, nullptr);
    EXPECT_EQ(anos->textosDe(QStringLiteral("QR2")), QStringList{"2021"});
    EXPECT_EQ(anos->textosDe(QStringLiteral("QRV2")), QStringList{"30,00"});
    // Moves the date to before the first seeded sale. The old figures disappear at once, and
    // printing is refused with a message.
    t->dtInicial->setDate(QDate(2020, 1, 1));
    EXPECT_EQ(celula(1, 1), QString());
    EXPECT_EQ(zv::teste::previa([&] { t->BitBtn3->click(); }, QString()), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Calcule o posicionamento das vendas!")));
    delete t;
}

// Takes one month through profit and then loss. Sales and cost stay the same, and just the cost
// centres marked change, so the switch of label and sign comes from the expenses.
TEST_F(TelasAbc, LucratividadeLucroEPrejuizo)
{
    insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 50}, {QStringLiteral("dsCusto"), QStringLiteral("DESPESAS GERAIS")},
                                        {QStringLiteral("dsStatus"), QStringLiteral("D")}});
    // Products 1 and 3 share a group and bring 50 + 30 = 80, product 4 brings 15, so the month
    // sells 95,00.
    venda(QStringLiteral("L1"), 2, 9, {{1, 10, 5}, {3, 3, 10}});
    venda(QStringLiteral("L2"), 3, 9, {{4, 1, 15}});
    lancamento(QStringLiteral("P1"), 100, QStringLiteral("A"), QDate(2023, 5, 10), {}, {{QStringLiteral("cdTipo"), 50}, {QStringLiteral("nrParcelas"), 1}});
    // The installment comes to 214,50 + 10,00 − 5,00 = 219,50, and it was paid inside the period.
    insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("P1")}, {QStringLiteral("cdPessoa"), 100},
                                       {QStringLiteral("dsStatus"), QStringLiteral("A")}, {QStringLiteral("dsDocumento"), QStringLiteral("P1")},
                                       {QStringLiteral("vlValor"), QStringLiteral("214.5")}, {QStringLiteral("vlAcrescimo"), QStringLiteral("10")},
                                       {QStringLiteral("vlDesconto"), QStringLiteral("5")}, {QStringLiteral("dtPagamento"), QDate(2023, 5, 20)}});

    auto* t = new TFrmLucratividade;
    t->show();
    t->DtInicial->setDate(QDate(2023, 5, 1));
    t->DtFinal->setDate(QDate(2023, 5, 31));
    t->RGAtacadoVerejo->setItemIndex(0); // retail final cost
    t->RadioGroup1->setItemIndex(1);     // by group
    // The entry that marks all centres is found by its full text, leading blank included. One
    // match confirms the entry exists before the test uses it.
    const auto todos = t->CheckListBox1->findItems(QStringLiteral(" Marca/Desm. Todos os Centros de Custo"), Qt::MatchExactly);
    ASSERT_EQ(todos.size(), 1);

    // No cost centre marked: expenses 0,00 and net equals gross (95,00 − 25,50).
    auto m = zv::teste::previa([&] { t->BitBtn3->click(); }, QStringLiteral("RelatLucratividade.png"));
    ASSERT_NE(m, nullptr);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("RelatLucratividade-pagina.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrLDespesas")), QStringList{"0,00"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlBruto")), QStringList{"69,50"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlLiquido")), QStringList{"69,50"});
    // The first row holds 84,21 % of the sales and is still curve A (navy); the next is C.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlParticipacao")), (QStringList{"84,21", "15,79"}));
    // Reads the colours from the name column. The second line brings the running share to 100, so
    // it goes straight from A to C, and no line is B.
    QList<QColor> cores;
    for (const auto& p : m->paginas)
        for (const auto& i : p.itens)
            if (i.nome == QLatin1String("QRDBText2"))
                cores << i.cor;
    EXPECT_EQ(cores, (QList<QColor>{QColor(0, 0, 128), QColor(Qt::black)}));

    // Expenses of 219,50 turn the period into a loss of 150,00.
    for (int n = 0; n < t->CheckListBox1->count(); ++n)
        if (t->CheckListBox1->item(n)->text() == QLatin1String("DESPESAS GERAIS"))
            t->CheckListBox1->item(n)->setCheckState(Qt::Checked);
    // Checks that ticking the line by its text yields the centre's code, which is what the expense
    // query receives.
    EXPECT_EQ(t->centrosMarcados(), QList<int>{50});
    t->BitBtn1->click();
    EXPECT_EQ(t->Label8->text(), QStringLiteral("95,00"));
    EXPECT_EQ(t->Label6->text(), QStringLiteral("219,50"));
    // Expenses as a percentage of sales: 219,50 / 95,00 = 231,05 %. The figure may pass 100 when
    // there is a loss.
    EXPECT_EQ(t->Label10->text(), QStringLiteral("231,05"));
    // The report is printed again because the first one was made with no centre marked. Net is now
    // 69,50 − 219,50 = −150,00, printed without its sign under the loss label.
    m = zv::teste::previa([&] { t->BitBtn3->click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlLiquidoRotulo")), QStringList{"(=)  Prejuízo no período --------------- R$ "});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlLiquido")), QStringList{"150,00"});
    zv::teste::foto(t, QStringLiteral("Lucratividade.png"));

    // The first item marks every centre; a period without sales prints nothing.
    todos.first()->setCheckState(Qt::Checked);
    // The entry that marks the others is not itself a centre, so it does not appear among the
    // codes.
    EXPECT_EQ(t->centrosMarcados().size(), 2);
    // Changing the marks clears the computed expenses, so the old 219,50 is not left beside a
    // different choice of centres.
    EXPECT_EQ(t->Label6->text(), QStringLiteral("0,00"));
    t->DtInicial->setDate(QDate(2023, 4, 1));
    t->DtFinal->setDate(QDate(2023, 4, 30));
    EXPECT_EQ(zv::teste::previa([&] { t->BitBtn3->click(); }, QString()), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não há dados para a seleção informada")));
    delete t;
}

// With the cost the sale recorded ("Custo final no ato Venda", the screen's default) a line's
// recorded cost is already the cost of its whole quantity: 3 units costing 30,00 in all cost 30,00,
// and 12,375 kg costing 61,88 cost 61,88, not that times the quantity.
TEST_F(TelasAbc, LucratividadeComOCustoDaVendaContaOCustoDaLinhaUmaVez)
{
    // Sells 3 × 20,00 = 60,00 and 12,375 × 10,00 = 123,75, together 183,75. The recorded costs are
    // set straight in the item rows, since venda() does not take them.
    venda(QStringLiteral("C1"), 2, 9, {{1, 3, 20}, {3, 12.375, 10}});
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrCustoVenda = 30 WHERE dsLancamento = 'C1' AND cdProduto = 1"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrCustoVenda = 61.88 WHERE dsLancamento = 'C1' AND cdProduto = 3"));
    auto* t = new TFrmLucratividade;
    t->show();
    t->DtInicial->setDate(QDate(2023, 5, 1));
    t->DtFinal->setDate(QDate(2023, 5, 31));
    // Confirms the form starts on the cost recorded at the sale. With another basis the figures
    // below would not test the stored cost.
    ASSERT_EQ(t->RGAtacadoVerejo->ItemIndex(), 3);
    t->RadioGroup1->setItemIndex(2); // by customer: the one sale on one line
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn3); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText3")), QStringList{"183,75"});
    // 30,00 + 61,88 = 91,88, which leaves a profit of 183,75 − 91,88 = 91,87. Multiplied by the
    // quantity again, the first item alone would cost 90,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText5")), QStringList{"91,88"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlLucro")), QStringList{"91,87"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlBruto")), QStringList{"91,87"});
    delete t;
}

// The grouping's longest name (a customer's 40 characters) prints whole in its column, wrapped
// inside it, beside sales and costs of tens of millions.
TEST_F(TelasAbc, LucratividadeImprimeONomeMaisLongoInteiro)
{
    // Nineteen letters, one blank and twenty letters make 40 characters of a very wide letter,
    // with a single place to wrap. It is a harder case than a usual name of the same length.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 300"), {{"n", nome}});
    // 12.345,375 × 1.000,01 is about 12,3 million, so the number columns are wide on the same line
    // as the long name.
    venda(QStringLiteral("N1"), 2, 9, {{1, 12345.375, 1000.01}});
    auto* t = new TFrmLucratividade;
    t->show();
    t->DtInicial->setDate(QDate(2023, 5, 1));
    t->DtFinal->setDate(QDate(2023, 5, 31));
    t->RadioGroup1->setItemIndex(2); // by customer
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn3); }, QStringLiteral("RelatLucratividade-nomes.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText2")), QStringList{nome});
    // The element's text is complete even when the drawing cuts it, so fit and overlap are checked
    // apart from the text itself.
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
    delete t;
}

// A name typed over an open filter's choice that names none of its entries is refused on Imprimir,
// the box keeping the focus, on both curve screens: never the curve of every one.
TEST_F(TelasAbc, FiltroDigitadoSemEntradaRecusado)
{
    // With a sale stored, a refusal cannot be confused with the message for a period without data.
    venda(QStringLiteral("B1"), 2, 9, {{1, 10, 6.5}});
    auto* porProduto = new TFrmCurvaABC;
    auto* porGrupo = new TFrmCurvaABC2;
    // In mode 9 the first list holds manufacturers and the last one subgroups, which is why the
    // expected messages differ from the name of the widget.
    porProduto->RadioGroup1->setItemIndex(9);
    porProduto->RadioGroup1Click();
    // Each case is one editable list, the button that prints its form, and the warning expected
    // when the typed name is in none of the entries.
    const struct {
        QWidget* tela;
        QPushButton* botao;
        QComboBox* lista;
        const char* aviso;
    } casos[] = {{porProduto, porProduto->BtnMdImprimir, porProduto->ComboBox1, "Escolha o fabricante"},
                 {porProduto, porProduto->BtnMdImprimir, porProduto->cbxVendedor, "Escolha o subgrupo"},
                 {porGrupo, porGrupo->BtnMdImprimir, porGrupo->ComboBox1, "Escolha o cliente"},
                 {porGrupo, porGrupo->BtnMdImprimir, porGrupo->cbxFornecedor, "Escolha o fornecedor"},
                 {porGrupo, porGrupo->BtnMdImprimir, porGrupo->cbxVendedor, "Escolha o vendedor"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        c.tela->show();
        // Focus is checked below, and QApplication::focusWidget() gives a widget of the active
        // window, so the form under test has to be made active first.
        QApplication::setActiveWindow(c.tela);
        // Clears earlier messages, so that the last one read belongs to this case.
        mensagens().limpa();
        zv::teste::digitaSobre(c.lista, QStringLiteral("NINGUEM"));
        EXPECT_EQ(zv::teste::previa([&] { zv::teste::clica(c.botao); }, QString()), nullptr);
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(QApplication::focusWidget(), c.lista);
        TListaCodigos::de(c.lista)->escolheTodos();
    }
    delete porProduto;
    delete porGrupo;
}

// The prints hold the longest values whole: 40-character names in the filter lines and in the
// name columns (wrapping, the lines below moving down), a 20-character reference, tens of millions.
TEST_F(TelasAbc, ImpressoesComOsMaioresValores)
{
    // Forty characters in four words of wide letters, so wrapping has places to break and still
    // needs several lines.
    const QString nome = QStringLiteral("WWWWWWWWW WWWWWWWWW WWWWWWWWW WWWWWWWWWW");
    // No WHERE: the long name, reference and large numbers go to each product, so whichever lines
    // print carry them.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, nrMarkup_V = 9999.99, nrQtdreal = 99999999.999"),
                    {{"n", nome}, {"r", QStringLiteral("REF-0123456789-ABCDE")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n"), {{"n", nome}});
    // The group's name has 20 characters and does not contain the 40-character name, so it adds
    // nothing when that name is counted in a filter line.
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = :n"), {{"n", QStringLiteral("WWWWWWWWW WWWWWWWWWW")}});
    // 9.999.999,999 × 9,99 comes to about 99,9 million, the widest amount in this test.
    venda(QStringLiteral("A1"), 1, 9, {{1, 9999999.999, 9.99}});
    venda(QStringLiteral("A2"), 3, 10, {{3, 1, 1}});

    auto* porProduto = new TFrmCurvaABC;
    porProduto->RadioGroup1->setItemIndex(7);
    porProduto->RadioGroup1Click();
    auto* porGrupo = new TFrmCurvaABC2;
    porGrupo->RadioGroup1->setItemIndex(4); // by customer
    // Entries are chosen by code because the people all have the same name now, and a text would
    // not tell them apart.
    for (TListaCodigos* l : {TListaCodigos::de(porProduto->ComboBox1), TListaCodigos::de(porGrupo->ComboBox1)})
        l->escolhe(300);
    for (TListaCodigos* l : {TListaCodigos::de(porProduto->cbxFornecedor), TListaCodigos::de(porGrupo->cbxFornecedor)})
        l->escolhe(100);
    for (TListaCodigos* l : {TListaCodigos::de(porProduto->cbxVendedor), TListaCodigos::de(porGrupo->cbxVendedor)})
        l->escolhe(400);
    for (QDateEdit* d : {porProduto->DtInicial, porGrupo->DtInicial})
        d->setDate(QDate(2023, 5, 1));
    for (QDateEdit* d : {porProduto->DtFinal, porGrupo->DtFinal})
        d->setDate(QDate(2023, 5, 31));
    auto* posicionamento = new TfrmTop12;
    posicionamento->dtInicial->setDate(QDate(2023, 5, 31));
    // Turns on the three filters of the positioning form before an entry is picked in each list.
    for (QCheckBox* c : {posicionamento->chkFabricante, posicionamento->chkGrupo, posicionamento->chkVendedor})
        c->click();
    for (QComboBox* c : {posicionamento->dblkFabricante, posicionamento->dblkGrupo, posicionamento->dblkVendedor})
        c->setCurrentIndex(1);

    // The curve forms name a customer, a supplier and a salesman, three long names. The
    // positioning form names a manufacturer, a group and a salesman, and the group's shorter name
    // leaves two.
    const struct {
        QWidget* tela;
        QPushButton* botao;
        const char* filtro;
        int nomes; // the long names the filter line holds
    } casos[] = {{porProduto, porProduto->BtnMdImprimir, "QrlFiltro", 3},
                 {porGrupo, porGrupo->BtnMdImprimir, "QrlFiltro", 3},
                 {posicionamento, posicionamento->BitBtn3, "QrlFiltros", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela->objectName().toStdString());
        c.tela->show();
        const auto m = zv::teste::previa([&] { zv::teste::clica(c.botao); }, c.tela->objectName() + QStringLiteral("-maiores.png"));
        ASSERT_NE(m, nullptr);
        // value(0) gives an empty text when the filter line was not printed, so a missing line
        // fails the count and does not read outside the list.
        EXPECT_EQ(m->textosDe(QString::fromLatin1(c.filtro)).value(0).count(nome), c.nomes);
        EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
        EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
    }
    delete porProduto;
    delete porGrupo;
    delete posicionamento;
}

// With 3-decimal quantities the lines print rounded values: the running value and share of the
// last line are the total printed in the summary (the sum of the printed lines) and 100,00.
TEST_F(TelasAbc, CurvasFechamNoTotalDasLinhasImpressas)
{
    // Each line is worth 1,125 and prints as 1,13. Two of them print a total of 2,26, while the
    // unrounded sum of 2,25 would not match the lines above it.
    venda(QStringLiteral("A1"), 1, 9, {{1, 1.125, 1}});
    venda(QStringLiteral("A2"), 3, 10, {{4, 1.125, 1}});
    auto* porProduto = new TFrmCurvaABC;
    auto* porGrupo = new TFrmCurvaABC2;
    // Products 1 and 4 are in different groups, so this grouping also prints two lines and both
    // reports share the expected values.
    porGrupo->RadioGroup1->setItemIndex(2); // by group: one line per product here
    // The two reports use different element names for the line value and the total, so those come
    // from the table. The running value and share have the same names in both.
    const struct {
        QWidget* tela;
        QDateEdit *inicio, *fim;
        QPushButton* botao;
        const char *valor, *total;
    } casos[] = {{porProduto, porProduto->DtInicial, porProduto->DtFinal, porProduto->BtnMdImprimir, "QRDBText5", "QrlTotalVendido"},
                 {porGrupo, porGrupo->DtInicial, porGrupo->DtFinal, porGrupo->BtnMdImprimir, "QRDBText3", "QRLabel11"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela->objectName().toStdString());
        c.tela->show();
        c.inicio->setDate(QDate(2023, 5, 1));
        c.fim->setDate(QDate(2023, 5, 31));
        const auto m = zv::teste::previa([&] { zv::teste::clica(c.botao); }, QString());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->textosDe(QString::fromLatin1(c.valor)), (QStringList{"1,13", "1,13"}));
        // The running value adds the rounded amounts, 1,13 + 1,13, and the shares are taken on the
        // rounded total: 1,13 / 2,26 = 50,00 %.
        EXPECT_EQ(m->textosDe(QStringLiteral("QrlValorAcumulado")), (QStringList{"1,13", "2,26"}));
        EXPECT_EQ(m->textosDe(QStringLiteral("QrlPercAcumulado")), (QStringList{"50,00", "100,00"}));
        EXPECT_EQ(m->textosDe(QString::fromLatin1(c.total)), QStringList{"2,26"});
    }
    delete porProduto;
    delete porGrupo;
}

// "Diferença" is the sold total less the returns total as both print: 100,00 − 1,01 (three returns
// of 0,335) is 98,99, not the 99,00 of the unrounded 1,005.
TEST(ResumoAbc, DiferencaDosTotaisImpressos)
{
    zv::rel::Relatorio r;
    zv::rel::Banda& b = r.banda(zv::rel::TipoBanda::Resumo, 10);
    // The summary's values are placed by element name, so the band must hold elements with these
    // names before defineResumoAbc() runs.
    for (const char* n : {"QrlTotalVendido", "QrlQtdVendida", "QrlTotalDevolvido", "QrlQtdDevolvida", "QrlDiferenca", "QrlDiferencaQtd"})
        b.texto(0, 0, 40, 5, QString()).chamado(QString::fromLatin1(n));
    // The returns total is given as text so that 1,005 arrives exact. It lies halfway between two
    // cents and rounds away from zero to 1,01, and the difference is then taken from that rounded
    // amount.
    defineResumoAbc(r, zv::Currency::deInteiro(100), 10, zv::Currency::deTexto(QStringLiteral("1,005")), 3);
    EXPECT_EQ(r.elemento(QStringLiteral("QrlTotalDevolvido"))->texto, QStringLiteral("1,01"));
    EXPECT_EQ(r.elemento(QStringLiteral("QrlDiferenca"))->texto, QStringLiteral("98,99"));
}
