// The twelve-month grid and the monthly product sales rotation.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Verificacao.h"
#include "reports/sales/rotatividade/GradeMeses.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"
#include "reports/sales/rotatividade/RelVendasAno.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace zv::relvendas;
using zv::teste::insere;

// Checks the monthly rotation from two sides: the month arithmetic, highlights and total on plain
// values, then the screen and its printed page. The screen tests share a fixture that fixes the
// clock and stores one client, one group and one product. Each test changes rows and adds sales as
// it needs, grants the right, opens the screen from the menu, picks options and prints. The print
// is caught as a preview whose texts and colours are read by item name. A print that is refused
// gives no preview and leaves a message instead.
TEST(GradeMeses, CabecalhosColunasEDestaques)
{
    // The window is the starting month and the eleven after it, so a start on any day of May 2024
    // ends in April 2025.
    const GradeMeses maio(QDate(2024, 5, 17));
    EXPECT_EQ(maio.cabecalhos().first(), QStringLiteral("05/2024"));
    EXPECT_EQ(maio.cabecalhos().last(), QStringLiteral("04/2025"));
    // Columns count from zero at the starting month: July is two months after May, hence 2.
    EXPECT_EQ(maio.coluna(2024, 7), 2);
    EXPECT_EQ(maio.coluna(2025, 5), -1); // May 2025 is outside the twelve months
    EXPECT_EQ(maio.coluna(2024, 4), -1);
    // One month after 31 January has to land on 29 February; spilling over into March would lose
    // the February column.
    EXPECT_EQ(GradeMeses(QDate(2024, 1, 31)).cabecalhos()[1], QStringLiteral("02/2024")); // the day clamps

    // Months left out of valores stay at zero. An expected maior of -1 means that no month is
    // highlighted as the largest.
    struct Caso { const char* nome; std::map<int, double> valores; int maior, menor; const char* total; };
    // Ties go to the earlier month, for the largest and the smallest alike: with 5 in columns 2
    // and 8, column 2 wins, and column 0 is the first of the zeros. Twelve equal months make
    // column 0 both. In the last case each 0.005 is rounded to 0,01 before adding, so the total is
    // 0,02, where adding first would give 0,01.
    const Caso casos[] = {
        {"equal maxima: the earlier is blue, the first zero red", {{2, 5}, {8, 5}}, 2, 0, "10,00"},
        {"all zero: no blue, the first red", {}, -1, 0, "0,00"},
        {"one month both largest and smallest", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}}, 0, 0, "12,00"},
        {"the total adds the rounded cells", {{0, 0.005}, {1, 0.005}}, 0, 2, "0,02"},
    };
    for (const Caso& c : casos) {
        CelulasMeses cel = celulasZeradas();
        // The highlights and the total are worked out from what textoCelula returns, not from the
        // raw numbers, so they agree with the cells as printed.
        for (const auto& [k, v] : c.valores)
            cel[k] = textoCelula(v);
        const DestaqueMeses d = destaqueMeses(cel);
        EXPECT_EQ(d.maior, c.maior) << c.nome;
        EXPECT_EQ(d.menor, c.menor) << c.nome;
        EXPECT_EQ(totalCelulas(cel), QString::fromLatin1(c.total)) << c.nome;
    }
}

// Holds the data the screen tests start from: client 300, group 1 and product 1, with no sales.
// Tests that need sales add them through venda before printing, and they update the product
// without a WHERE because it is the only one.
class RotatividadeProdutosTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTelasRotatividade();
        p->show();
        // The screen proposes a start one year before this clock, 20 May 2024, which makes the
        // window May 2024 to April 2025. The sale dates in the tests and the columns they expect
        // depend on it.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2025, 5, 20), QTime(10, 0)));
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE")},
                                                {QStringLiteral("Ser"), QStringLiteral("C")}});
        insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), 300}});
        insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), 1}, {QStringLiteral("nmGrupo"), QStringLiteral("BEBIDAS")}});
        insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nmProduto"), QStringLiteral("AGUA")},
                                                 {QStringLiteral("cdGrupo"), 1}, {QStringLiteral("nrQtdReal"), 1234.5},
                                                 {QStringLiteral("dsReferencia"), QStringLiteral("REF-1")}});
    }
    // Stores one sale of product 1 as a header in Lancto and a single item in IteLcto. The two
    // rows carry the same number, person and status, so these must be changed together. The item
    // code is fixed at 1, and each call within a test passes its own number.
    void venda(const char* numero, const QDate& dia, double qtd)
    {
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 300},
                                                {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dtEmissao"), dia}});
        insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 300},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                 {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), qtd},
                                                 {QStringLiteral("vlUnitario"), 1.0}, {QStringLiteral("vlUnitario_Bruto"), 1.0}});
    }
};

// May 2024: 5 in July 2024 (third column) and 5 in January 2025 (ninth); May 2025 counts nowhere.
TEST_F(RotatividadeProdutosTela, MesesDestaquesETotal)
{
    venda("V1", QDate(2024, 7, 31), 5);
    venda("V2", QDate(2025, 1, 1), 5);
    // This sale falls twelve months after the start, one past the last column. If it were counted,
    // the total below would be 17,00 instead of 10,00.
    venda("V3", QDate(2025, 5, 2), 7);
    permite(702, QStringLiteral("0"));
    item(QStringLiteral("miRotatividade"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmRelVendasAno*>(TelaAberta(QStringLiteral("miRotatividade")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DateTimePicker1->date(), QDate(2024, 5, 20));
    zv::teste::foto(t, QStringLiteral("rotatividade_produtos.png"));

    // Option "Grupo" without a choice asks for one.
    t->RGOpcao->setItemIndex(1);
    // The test sends the click signal itself after setting the index, so that whatever the screen
    // ties to a click on the option runs before the print.
    Q_EMIT t->RGOpcao->clicado(1);
    t->BtnMdImprimirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um grupo"));
    // BEBIDAS is the only group, so it sits at index 0; choosing the name must bring its code into
    // the box beside it.
    t->CbxNome->setCurrentIndex(0);
    EXPECT_EQ(t->CbxCodigo->currentText(), QStringLiteral("1"));

    const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("rotatividade_produtos_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->tamanho.width(), m->tamanho.height());
    // The item names stand for positions, not calendar months: JAN heads the first column, which
    // here is May 2024, and DEZ the twelfth. In the same way QRLMAR is the third cell, July 2024,
    // and QRLSET the ninth, January 2025.
    EXPECT_EQ(m->textosDe(QStringLiteral("JAN")), QStringList{QStringLiteral("05/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("DEZ")), QStringList{QStringLiteral("04/2025")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLMAR")), QStringList{QStringLiteral("5,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLSET")), QStringList{QStringLiteral("5,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLTOTAL")), QStringList{QStringLiteral("10,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrEstoque")), QStringList{QStringLiteral("1.234,50")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Rotatividade - Grupo: 1 - BEBIDAS")});
    const auto cor = [&](const char* nome) { return m->item(0, QString::fromLatin1(nome))->cor; };
    // Both sales are of 5, so the earlier month alone is blue and the later one stays black. The
    // first column is red as the first of the months at zero.
    EXPECT_EQ(cor("QRLMAR"), QColor(Qt::blue));
    EXPECT_EQ(cor("QRLJAN"), QColor(Qt::red));
    EXPECT_EQ(cor("QRLSET"), QColor(Qt::black));
}

// With the reference in the stock's place, a 20-character reference prints whole beside a
// 40-character description and a first month of tens of millions.
TEST_F(RotatividadeProdutosTela, ReferenciaMaisLongaInteira)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsReferencia = 'ABCDEFGHIJKLMNOPQRST',"
                                         " nmProduto = 'DESINFETANTE CONCENTRADO LAVANDA EMB. 01'"));
    venda("V1", QDate(2024, 5, 31), 12345678.375); // the first month's cell full
    permite(702, QStringLiteral("0"));
    item(QStringLiteral("miRotatividade"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmRelVendasAno*>(TelaAberta(QStringLiteral("miRotatividade")));
    ASSERT_NE(t, nullptr);
    // The second choice prints the reference in the item that otherwise shows the stock, which is
    // why QrEstoque is read for it below.
    t->RGCampo->setItemIndex(1);
    const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrEstoque")), QStringList{QStringLiteral("ABCDEFGHIJKLMNOPQRST")});
    QStringList cortes;
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
        cortes << c.descricao();
    // Joining the descriptions and comparing with an empty text makes a failure show which texts
    // were cut.
    EXPECT_EQ(cortes.join(QLatin1Char('\n')).toStdString(), "");
}

// A name typed over the chosen manufacturer undoes the choice: the print asks for one of the list
// instead of titling FABRICA X's rotation with the typed text; his name typed in full and left is
// him again.
TEST_F(RotatividadeProdutosTela, NomeDigitadoSobreOFabricante)
{
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 200}, {QStringLiteral("nmPessoa"), QStringLiteral("FABRICA X")},
                                            {QStringLiteral("Ser"), QStringLiteral("F")}});
    // The manufacturer needs a row in Pessoa and one in Fornecedor under the same code; the
    // product then points to him through cdPessoa_1.
    insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 200}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = 200"));
    venda("V1", QDate(2024, 7, 31), 5);
    permite(702, QStringLiteral("0"));
    item(QStringLiteral("miRotatividade"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmRelVendasAno*>(TelaAberta(QStringLiteral("miRotatividade")));
    ASSERT_NE(t, nullptr);
    t->RGOpcao->setItemIndex(2);
    Q_EMIT t->RGOpcao->clicado(2);
    t->CbxFabricante->setCurrentIndex(t->CbxFabricante->findText(QStringLiteral("FABRICA X")));
    EXPECT_EQ(t->EdtCdFabricante->text(), QStringLiteral("200"));
    zv::teste::digitaSobre(t->CbxFabricante, QStringLiteral("OUTRA FABRICA"));
    EXPECT_TRUE(t->EdtCdFabricante->text().isEmpty());
    // A real mouse click is used rather than a direct call to the handler, because it takes the
    // focus from the box and so settles the typed name first.
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um fabricante"));

    // Typed in lower case, the name still finds the entry, and the title shows the code and the
    // spelling of the list.
    zv::teste::digitaSobre(t->CbxFabricante, QStringLiteral("fabrica x"));
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Rotatividade - Fabricante: 200 - FABRICA X")});
}

// A group name typed that names no entry, then the keypad's Enter: the list is not given a new
// entry (one without a code beside it), and the print asks for a group of the list.
TEST_F(RotatividadeProdutosTela, GrupoDigitadoComEnterNaoEntraNaLista)
{
    permite(702, QStringLiteral("0"));
    item(QStringLiteral("miRotatividade"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmRelVendasAno*>(TelaAberta(QStringLiteral("miRotatividade")));
    ASSERT_NE(t, nullptr);
    t->RGOpcao->setItemIndex(1);
    Q_EMIT t->RGOpcao->clicado(1);
    // Starting from a valid choice lets the -1 below show that the typed name undid it.
    t->CbxNome->setCurrentIndex(0);
    zv::teste::digitaSobre(t->CbxNome, QStringLiteral("NAO CADASTRADO"));
    // An editable QComboBox by default adds the typed text to its list on Enter. The count must
    // stay at 1, BEBIDAS alone, since names and codes are kept in two boxes side by side.
    zv::teste::tecla(t->CbxNome->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(t->CbxNome->count(), 1);
    EXPECT_EQ(t->CbxNome->currentIndex(), -1);
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um grupo"));
}

// A 40-character product name prints whole, wrapped in its column, beside a 20-character
// reference and quantities in the tens of millions.
TEST_F(RotatividadeProdutosTela, ImpressaoComOsMaioresValores)
{
    // The name is 19 letters, a blank and 20 letters, 40 in all; the blank is the one place where
    // it can wrap without splitting a word.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, nrQtdReal = 12345678.375"),
                    {{"n", nome}, {"r", QString(20, QLatin1Char('W'))}});
    // The group's name goes into the title, so it is lengthened as well.
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = :n"), {{"n", QString(20, QLatin1Char('W'))}});
    venda("V1", QDate(2024, 7, 31), 12345678.375);
    venda("V2", QDate(2025, 1, 1), 5);
    permite(702, QStringLiteral("0"));
    item(QStringLiteral("miRotatividade"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmRelVendasAno*>(TelaAberta(QStringLiteral("miRotatividade")));
    ASSERT_NE(t, nullptr);
    t->RGOpcao->setItemIndex(1);
    Q_EMIT t->RGOpcao->clicado(1);
    t->CbxNome->setCurrentIndex(0);
    for (int campo : {0, 1}) { // the stock, then the reference
        t->RGCampo->setItemIndex(campo);
        const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("rotatividade_produtos_longos.png"));
        ASSERT_NE(m, nullptr);
        // The three checks complement each other: text may fit by wrapping yet break inside a
        // word, or grow until it covers its neighbour. The option's index is added to tell which
        // pass failed.
        EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{}) << campo;
        EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "") << campo;
        EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{}) << campo;
    }
}
