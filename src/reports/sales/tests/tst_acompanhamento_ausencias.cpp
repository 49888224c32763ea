// Items not sold (or not bought) and customers who did not buy in a period.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Verificacao.h"
#include "reports/sales/acompanhamento/FrmrelNaoVendidos.h"
#include "reports/sales/acompanhamento/RegistroAcompanhamento.h"
#include "reports/sales/acompanhamento/relUltCompraClientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using zv::teste::insere;

namespace {

// Stands for "no value" where an argument must be filled to reach a later one: movimento("V2",
// "E", dia, 2, nulo(), "V0") gives the launch an origin without marking it cancelled.
QVariant nulo() { return QVariant(); }

} // namespace

// Ground shared by the two absence reports: the screens registered, the clock held still, and
// writers for launch and item rows. The derived fixtures call this SetUp first and then insert
// their own products or customers, so a test starts from known dates and rows.
class Ausencias : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::relvendas::registraTelasAcompanhamento();
        p->show();
        // The tests set the start date alone and expect the printed period to end on 31/03/2024,
        // which is this day. Moving the clock changes which launches count as inside the period,
        // and with them the expected lists.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
    }
    // Writes one Lancto row and no item. The defaults give a launch that is neither cancelled nor
    // derived from another, with value 0. The value travels as text with a decimal point, as
    // "123.45", while the print is expected to show "123,45".
    void lancto(const char* numero, int pessoa, const char* status, const QDate& dia, const QVariant& cancelado = {},
                const QVariant& origem = {}, const char* valor = "0")
    {
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), pessoa},
                                                {QStringLiteral("dsStatus"), QString::fromLatin1(status)}, {QStringLiteral("dtEmissao"), dia},
                                                {QStringLiteral("dsCancelado"), cancelado}, {QStringLiteral("dsLancamento_1"), origem},
                                                {QStringLiteral("vlValor"), QString::fromLatin1(valor)}});
    }
    // The item code is fixed at "1" and the quantity at 1, so this suits launches of a single
    // item. The number, person and status repeat those of the launch, and must be given the same
    // values for the two rows to belong together.
    void item(const char* numero, int pessoa, const char* status, const QVariant& produto, const QVariant& cancelado = {})
    {
        insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), pessoa},
                                                 {QStringLiteral("dsStatus"), QString::fromLatin1(status)}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                 {QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrQtd"), 1.0},
                                                 {QStringLiteral("dsCancelado"), cancelado}});
    }
    // A launch of one item.
    void movimento(const char* numero, const char* status, const QDate& dia, const QVariant& produto, const QVariant& cancelado = {},
                   const QVariant& origem = {})
    {
        lancto(numero, 300, status, dia, cancelado, origem);
        // The cancelled mark is not passed on to the item. For V4 the Lancto row alone carries
        // "S", so LEITE counts as not sold only if the report looks at the mark of the launch.
        item(numero, 300, status, produto);
    }
};

// Eight products and eight launches from which the expected lists of the tests below are worked
// out. Adding a product or a launch here can change lists, the count and the totals in several
// tests at once.
class NaoVendidosTela : public Ausencias {
protected:
    void SetUp() override
    {
        Ausencias::SetUp();
        // movimento() writes its launches for person 300, so this row comes before them.
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE")},
                                                {QStringLiteral("Ser"), QStringLiteral("C")}});
        insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("T1")}});
        // The flag "S" makes SV the services rate: ENTREGA uses it and leaves the list when
        // CkbServicos is ticked. T1 has no flag, and XX, the code of GELO, is deliberately given
        // no row.
        insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("SV")}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
        for (const auto& [cd, nome] : {std::pair{1, "BEBIDAS"}, std::pair{2, "LIMPEZA"}})
            insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), cd}, {QStringLiteral("nmGrupo"), QString::fromLatin1(nome)}});
        struct Produto { int cd; const char* nome; const char* trib; int grupo; const char* ativo; double qtd; };
        // DETERGENTE, ENTREGA, FEIJAO and GELO each miss exactly one condition (stock, not a
        // service, active, a rate row), so a filter that stops working lets one known name
        // through. AGUA, BISCOITO, CAFE and LEITE meet them all and are told apart by their
        // launches. Code order and name order are the same here.
        const Produto produtos[] = {
            {1, "AGUA", "T1", 1, "S", 10},      // sold in the period
            {2, "BISCOITO", "T1", 1, "S", 5},   // sold only through a derived launch
            {3, "CAFE", "T1", 1, "S", 4},       // only transferred
            {4, "DETERGENTE", "T1", 2, "S", 0}, // no stock
            {5, "ENTREGA", "SV", 2, "S", 1},    // a service
            {6, "FEIJAO", "T1", 1, "N", 2},     // inactive
            {7, "GELO", "XX", 1, "S", 3},       // tax code without a rate row
            {8, "LEITE", "T1", 1, "S", 2},      // sold by a cancelled launch; bought in the period
        };
        // Cost 1.50 and price 3.00 are the same for all, so the totals of the summary depend on
        // the stock quantities alone.
        for (const Produto& pr : produtos)
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), pr.cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(pr.nome)},
                                                     {QStringLiteral("dsCodTributacao"), QString::fromLatin1(pr.trib)}, {QStringLiteral("cdGrupo"), pr.grupo},
                                                     {QStringLiteral("dsAtivo"), QString::fromLatin1(pr.ativo)}, {QStringLiteral("nrQtdreal"), pr.qtd},
                                                     {QStringLiteral("nrCustoAquisicao"), 1.5}, {QStringLiteral("vlPreco"), 3.0}});
        const QDate dia(2024, 3, 15);
        movimento("V1", "E", dia, 1);
        // The origin V0 marks this sale as derived. It lies inside the period with status E, as V1
        // does, yet BISCOITO must stay among the products not sold.
        movimento("V2", "E", dia, 2, nulo(), QStringLiteral("V0"));
        // Status L is the transfer: CAFE is listed under "not sold" and drops out under "not sold
        // or transferred".
        movimento("V3", "L", dia, 3);
        movimento("V4", "F", dia, 8, QStringLiteral("S"));
        // Lies before 1 March, so it does not take BISCOITO off the list, but it is the date
        // expected in the last sale column.
        movimento("V5", "E", QDate(2024, 1, 10), 2); // before the period: the last sale
        // C1 and C2 are the purchases. C1 is older than the period, so BISCOITO still counts as
        // not bought; C2 is inside it and takes LEITE off that list.
        movimento("C1", "C", QDate(2023, 12, 1), 2);
        movimento("C2", "D", dia, 8);
        // The lists must come out the same with a NULL product among the items. In SQL a NOT IN
        // over a set that holds a NULL matches no row, so a query written that way could lose its
        // whole list to a row like this.
        movimento("V6", "X", dia, nulo()); // an item line without a product
    }
    // Opens the screen through its menu entry and sets the start to 1 March, which leaves V5 and
    // C1 outside the period. The end date stays as the screen opened it. A null result is handed
    // back for the caller's ASSERT_NE to stop the test.
    TFrmNaoVendidos* abre()
    {
        auto* t = abreDoMenu<TFrmNaoVendidos>("MiNaoVendidos", 680, "0", "naovendidos");
        if (t)
            t->DtInicial->setDate(QDate(2024, 3, 1));
        return t;
    }
    // Calls the print handler directly and returns the pages of the preview it raises, or null
    // when there is none; callers check that before reading texts by component name.
    static std::shared_ptr<zv::rel::ModeloPaginas> imprime(TFrmNaoVendidos* t)
    {
        return zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("naovendidos_previa.png"));
    }
};

// Each option lists what the period lacks; the check boxes leave out services, inactive products
// and products without stock; a product whose tax code has no rate row never shows.
TEST_F(NaoVendidosTela, OpcoesEMarcas)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    zv::teste::foto(t, QStringLiteral("naovendidos.png"));
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Todos os produtos"));
    EXPECT_FALSE(t->CmbNome->isEnabled());
    // The flag ativos drives CheckBox1 and estoque drives CheckBox2; a true flag leaves out the
    // inactive products or those without stock.
    struct Caso { const char* nome; int opcao; bool servicos, ativos, estoque; QStringList produtos; const char* titulo; };
    // Worked from the launches: V1 removes AGUA from "not sold", V3 also removes CAFE when
    // transfers count, and C2 removes LEITE from "not bought" while AGUA returns because nobody
    // bought it. With the boxes clear DETERGENTE, ENTREGA and FEIJAO join the list, but GELO still
    // does not.
    const Caso casos[] = {
        {"not sold", 0, true, true, true, {"BISCOITO", "CAFE", "LEITE"}, "Relatório de itens não vendidos"},
        {"not sold or transferred", 1, true, true, true, {"BISCOITO", "LEITE"}, "Relatório de itens não vendidos ou transferidos"},
        {"not bought", 2, true, true, true, {"AGUA", "BISCOITO", "CAFE"}, "Relatório de itens não comprados"},
        {"every box clear", 0, false, false, false, {"BISCOITO", "CAFE", "DETERGENTE", "ENTREGA", "FEIJAO", "LEITE"}, "Relatório de itens não vendidos"},
    };
    // One window serves the four cases, so each turn sets the option and all three boxes; a
    // control left out would keep its state from the case before.
    for (const Caso& c : casos) {
        t->RadioGroup1->setItemIndex(c.opcao);
        t->CkbServicos->setChecked(c.servicos);
        t->CheckBox1->setChecked(c.ativos);
        t->CheckBox2->setChecked(c.estoque);
        const auto m = imprime(t);
        ASSERT_NE(m, nullptr) << c.nome;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmProduto")), c.produtos) << c.nome;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QString::fromUtf8(c.titulo)}) << c.nome;
    }
}

// A product sold only through a derived launch is listed, with its real last sale and purchase;
// the summary values the stock at cost and at price.
TEST_F(NaoVendidosTela, UltimosMovimentosEResumo)
{
    // No option or box is touched, so the three lines expected here also rely on the screen
    // opening on "not sold" with its three boxes ticked.
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = imprime(t);
    ASSERT_NE(m, nullptr);
    // The lines are BISCOITO, CAFE and LEITE. BISCOITO shows V5 of January and not the later V2,
    // which is derived; a transfer gives CAFE no sale date, and neither does a cancelled launch
    // for LEITE.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel8")), (QStringList{"10/01/2024", "", ""}));
    EXPECT_EQ(m->textosDe(QStringLiteral("qrlblUltCompra")), (QStringList{"01/12/2023", "", "15/03/2024"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("Todos os produtos")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel14")), QStringList{QStringLiteral("Período: 01/03/2024 a 31/03/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("3")});
    // Stock of the three lines is 5 + 4 + 2 = 11 units; 11 x 1.50 = 16.50 at cost and 11 x 3.00 =
    // 33.00 at price.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalCusto")), QStringList{QStringLiteral("16,50")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalVenda")), QStringList{QStringLiteral("33,00")});
}

// A product's 20-character reference, 40-character description and 6-letter unit print whole.
TEST_F(NaoVendidosTela, ProdutoComOsTextosMaisLongosInteiro)
{
    // Product 2 is on the list the screen gives by default, so the long texts reach the paper
    // without changing any option.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsReferencia = 'ABCDEFGHIJKLMNOPQRST', dsUnidade = 'PACOTE',"
                                         " nmProduto = 'DESINFETANTE CONCENTRADO LAVANDA EMB. 01' WHERE cdProduto = 2"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = imprime(t);
    ASSERT_NE(m, nullptr);
    QStringList cortes;
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
        cortes << c.descricao();
    // Joining the descriptions before comparing makes a failure name each text that was cut, not
    // just how many.
    EXPECT_EQ(cortes.join(QLatin1Char('\n')).toStdString(), "");
}

// A kind asks for its name; the chosen name fills the code and filters; another option empties it.
TEST_F(NaoVendidosTela, NomeDoFiltro)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->RgOpcao->setItemIndex(1);
    // The index is set first and the click announced after it, so a handler that reads the index
    // finds the new choice. The label and the name box are expected to change as a result.
    Q_EMIT t->RgOpcao->clicado(1);
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Grupo"));
    EXPECT_TRUE(t->CmbNome->isEnabled());
    t->BitBtn1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um Grupo!"));
    // If the name were missing, findText would give -1 and the box would be left without a choice;
    // the check of the code on the next line would then fail.
    t->CmbNome->setCurrentIndex(t->CmbNome->findText(QStringLiteral("LIMPEZA")));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("2"));
    // Both products of LIMPEZA are hidden by the default boxes, ENTREGA as a service and
    // DETERGENTE for its zero stock. CheckBox1 can stay ticked because both are active.
    t->CkbServicos->setChecked(false);
    t->CheckBox2->setChecked(false);
    const auto m = imprime(t);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmProduto")), (QStringList{"DETERGENTE", "ENTREGA"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("Grupo: LIMPEZA")});

    // Changing what the report lists also drops the chosen name, while the filter stays on the
    // group. Printing at once must therefore ask for a group again.
    t->RadioGroup1->setItemIndex(2);
    Q_EMIT t->RadioGroup1->clicado(2);
    EXPECT_TRUE(t->EdtCodigo->text().isEmpty());
    t->BitBtn1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um Grupo!"));
}

// A name typed over the chosen manufacturer undoes the choice and its code: the print asks for one
// of the list instead of naming the typed text over his products; his name typed in full and left is
// him again.
TEST_F(NaoVendidosTela, NomeDigitadoSobreOFabricante)
{
    // The manufacturer is a person with Ser "F" plus a Fornecedor row flagged "S". Both are
    // written before the screen opens, so that the name box can offer him.
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 200}, {QStringLiteral("nmPessoa"), QStringLiteral("FABRICA X")},
                                            {QStringLiteral("Ser"), QStringLiteral("F")}});
    insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 200}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
    // DETERGENTE is the one product tied to this manufacturer, so a print that ignored the filter
    // would show other names beside it.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = 200 WHERE cdProduto = 4"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->RgOpcao->setItemIndex(2);
    Q_EMIT t->RgOpcao->clicado(2);
    t->CmbNome->setCurrentIndex(t->CmbNome->findText(QStringLiteral("FABRICA X")));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("200"));
    t->CkbServicos->setChecked(false);
    // DETERGENTE has zero stock and would be left out with this box ticked.
    t->CheckBox2->setChecked(false);
    zv::teste::digitaSobre(t->CmbNome, QStringLiteral("OUTRA FABRICA"));
    EXPECT_TRUE(t->EdtCodigo->text().isEmpty());
    // A mouse click instead of a direct call to BitBtn1Click, so the edited name box is left the
    // way a user leaves it. No preview may come up, only the message.
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um Fabricante!"));

    // Lower case on purpose: the typed name has to match the entry whatever its case, and the
    // heading must print the spelling of the list, "FABRICA X".
    zv::teste::digitaSobre(t->CmbNome, QStringLiteral("fabrica x"));
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("Fabricante: FABRICA X")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmProduto")), QStringList{QStringLiteral("DETERGENTE")});
}

// Six customers, of whom three must be listed. The report is fed by launches alone, without items,
// since what matters here is who bought, when and for how much.
class NaoCompraramTela : public Ausencias {
protected:
    void SetUp() override
    {
        Ausencias::SetUp();
        insere(db(), QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), 1}, {QStringLiteral("nmTipo"), QStringLiteral("VAREJO")}});
        insere(db(), QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), 1}, {QStringLiteral("dsRegiao"), QStringLiteral("CENTRO")}});
        struct Cliente { int cd; const char* nome; int tipo; int regiao; const char* ativo; const char* existir; };
        // ANA leaves the list through A1, DIEGO because type 9 has no TpCliente row, and FABIO
        // because he is inactive. BRUNO, CARLA and EVA remain. Region 0 is written as NULL further
        // down, so BRUNO has no region at all, yet must still be listed when no region is chosen.
        const Cliente clientes[] = {
            {10, "ANA", 1, 1, "S", "F"},   // bought in the period
            {11, "BRUNO", 1, 0, "S", "F"}, // never bought, no address
            {12, "CARLA", 1, 1, "S", "J"}, // bought after the period
            {13, "DIEGO", 9, 1, "S", "F"}, // no such customer type
            {14, "EVA", 1, 1, "S", "F"},   // her sale in the period was cancelled
            {15, "FABIO", 1, 1, "N", "F"}, // inactive
        };
        for (const Cliente& c : clientes) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(c.nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("dsAtivo"), QString::fromLatin1(c.ativo)},
                                                    {QStringLiteral("Existir"), QString::fromLatin1(c.existir)}});
            insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("cdCodigo"), c.tipo},
                                                     {QStringLiteral("cdRegiao"), c.regiao ? QVariant(c.regiao) : QVariant()}});
        }
        insere(db(), QStringLiteral("Endereco"), {{QStringLiteral("cdPessoa"), 12}, {QStringLiteral("nmLogradouro"), QStringLiteral("RUA B")},
                                                  {QStringLiteral("dsBairro"), QStringLiteral("CENTRO")}, {QStringLiteral("dsCep"), QStringLiteral("49000000")},
                                                  {QStringLiteral("dsCidade"), QStringLiteral("ARACAJU")}, {QStringLiteral("dsUf"), QStringLiteral("SE")}});
        // Two phones for one customer must come out in a single cell, as "1111 * 2222", and not as
        // two lines of CARLA.
        for (const auto& [cd, fone] : {std::pair{1, "1111"}, std::pair{2, "2222"}})
            insere(db(), QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), cd}, {QStringLiteral("cdPessoa"), 12},
                                                      {QStringLiteral("nmTelefone"), QString::fromLatin1(fone)}});
        lancto("A1", 10, "E", QDate(2024, 3, 10));
        // CARLA has two sales outside the period, and the later one, C1, must win with its own
        // number and value. C1 is even later than the fixed day, which shows that the last sale is
        // not limited by the end of the period.
        lancto("C0", 12, "E", QDate(2024, 2, 1), nulo(), nulo(), "10");
        lancto("C1", 12, "F", QDate(2024, 4, 2), nulo(), nulo(), "123.45");
        // Falls inside the period, but the cancelled mark voids it: EVA is listed as one who did
        // not buy, and with no last sale either.
        lancto("E1", 14, "E", QDate(2024, 3, 5), QStringLiteral("S"), nulo(), "50");
    }
    TFrmUltCompraClientes* abre()
    {
        auto* t = abreDoMenu<TFrmUltCompraClientes>("miClientesNaoCompraram", 670, "0", "naocompraram");
        if (t)
            t->DtInicial->setDate(QDate(2024, 3, 1));
        return t;
    }
};

// The customers without a live sale in the period, with their latest sale at any date, phones and
// address; a kind without a name asks for one.
TEST_F(NaoCompraramTela, ListaUltimaCompraTelefonesEEndereco)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    zv::teste::foto(t, QStringLiteral("naocompraram.png"));
    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("naocompraram_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmPessoa")), (QStringList{"BRUNO", "CARLA", "EVA"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel3")), (QStringList{"", "02/04/2024", ""}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel7")), (QStringList{"", "C1", ""}));
    // A customer without a valid sale gets blank date and launch cells but a value of "0,00".
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel8")), (QStringList{"0,00", "123,45", "0,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTelefone")), (QStringList{"", "1111 * 2222", ""}));
    // The separators are printed even when there is no address, hence the bare "- - - - " for
    // BRUNO and EVA.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlEndereco")), (QStringList{"- - - - ", "RUA B- CENTRO- 49000000- ARACAJU- SE", "- - - - "}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("Período de abstenção: 01/03/2024 a 31/03/2024")});

    // A region with no name chosen asks with the customer type's message.
    t->RgOpcao->setItemIndex(2);
    Q_EMIT t->RgOpcao->clicado(2);
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Região"));
    t->BitBtn1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um Tipo de Cliente!"));
    // CENTRO is the one region inserted, so it is the first entry of the list.
    t->CmbNome->setCurrentIndex(0);
    // Option 2 keeps the customers whose Existir is "J". CARLA is the only one, and she belongs to
    // region 1, so she prints alone; the heading gains the region before the period and the kind
    // of person after it.
    t->RGPessoa->setItemIndex(2);
    t->CheckBox1->setChecked(false);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("naocompraram_regiao.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmPessoa")), QStringList{QStringLiteral("CARLA")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel13")),
              QStringList{QStringLiteral("Região: CENTRO  Período de abstenção: 01/03/2024 a 31/03/2024 - Pessoa Jurídica")});
}

// The longest values print whole: a 40-character name (wrapped), a 20-character reference, a
// 15-digit bar code, a 6-character unit, stock and prices in the tens of millions.
TEST_F(NaoVendidosTela, ImpressaoComOsMaioresValores)
{
    // 19 + 1 + 20 = 40 characters of a wide letter, with a single space where the line may wrap.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    // The stock of 1.375 lifts product 4 from zero, so the default boxes let it through. Its code
    // can change here because none of the launches refers to product 4.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, cdFabricante = :b, dsUnidade = 'CAIXAS', nrQtdreal = 1.375, nrCustoAquisicao = 12345678.91, vlPreco = 12345678.91, cdProduto = 99999999 WHERE cdProduto = 4"),
                    {{"n", nome}, {"r", QString(20, QLatin1Char('W'))}, {"b", QStringLiteral("789123456789012")}});
    // The large quantity and the large price sit on different products to keep the totals in
    // range: 1.375 x 12345678.91 is about 17 million, while both on one line would give some 152
    // trillion.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nrQtdreal = 12345678.375, nrCustoAquisicao = 0.01, vlPreco = 0.01 WHERE cdProduto = 3"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("naovendidos_longos.png"));
    ASSERT_NE(m, nullptr);
    
    // Three separate faults are looked for: a text cut by its field, a word broken by the
    // wrapping, and texts printed over each other.
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
// The longest values print whole: a 40-character name, two phones, a 12-character launch, a value
// in the tens of millions and a long address.
TEST_F(NaoCompraramTela, ImpressaoComOsMaioresValores)
{
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n, cdPessoa = 12 WHERE cdPessoa = 12"), {{"n", nome}});
    // C1 is the last sale of CARLA and so the launch that is printed. No item rows exist in this
    // fixture, so renaming it leaves nothing pointing to the old number.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsLancamento = 'WWWWWWWWWWWW', vlValor = 12345678.91 WHERE dsLancamento = 'C1'"));
    // Without a WHERE both phones of CARLA take the longest form, and the two are printed together
    // in one cell.
    zv::db::executa(db(), QStringLiteral("UPDATE Telefone SET nmTelefone = '(079)99999-8888'"));
    zv::db::executa(db(), QStringLiteral("UPDATE Endereco SET nmLogradouro = :n, dsBairro = :b, dsCidade = :n"), {{"n", nome}, {"b", QString(14, QLatin1Char('W')) + " " + QString(15, QLatin1Char('W'))}});
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("naocompraram_longos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
