// The analysis screens open from their menu items and print what a buyer asks for.
#include "stock/analises/telas/FormGiro12meses.h"
#include "stock/analises/telas/FrmComparativoEstoque.h"
#include "stock/analises/telas/FrmGeraArqtext.h"
#include "stock/analises/telas/FrmMediaMensal.h"
#include "stock/analises/telas/FrmPontoCritico.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "Tela.h"
#include "TesteTelasEstoque.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Fixture shared by the tests below. It adds nothing but the name handed to the base, which
// supplies the database, the menu, the message log and the open and close helpers the tests call.
class TelasAnalises : public zv::teste::TesteTelasEstoque {
protected:
    TelasAnalises()
        : TesteTelasEstoque(QStringLiteral("analise"))
    {
    }
};

} // namespace

// Opens each screen through its menu item and checks three things in turn: the right widget came
// up, the item is disabled while its screen is open, and the item is enabled again once the screen
// is closed.
TEST_F(TelasAnalises, AbremPeloMenu)
{
    // Each row pairs a menu item with the tag and mode it opens under and the objectName its
    // screen must carry. The tag alone does not identify a screen: 690 serves both MiMediaMensal
    // and miPonto, so the item name is what tells them apart.
    const struct { const char* item; int tag; const char* modo; const char* tela; } itens[] = {
        {"ComparativodoEstoqueXMnimoMximo1", 640, "V", "FormComparativoEstoque"},
        {"GirodoEstoqueMnimoxMximo1", 700, "V", "frmGiroEstoqueMinMax"},
        {"MiMediaMensal", 690, "0", "FormMediaMensal"},
        {"miPonto", 690, "0", "FrmRelPontoCritico"},
        {"miGeraArqTexto", 826, "V", "FrmArqText"},
    };
    for (const auto& i : itens) {
        QWidget* t = abre<QWidget>(i.item, i.tag, i.modo);
        // An ASSERT, since the next line dereferences the pointer; a screen that fails to open
        // ends the whole test here and the later rows are not tried.
        ASSERT_NE(t, nullptr) << i.item;
        EXPECT_EQ(t->objectName(), QString::fromLatin1(i.tela));
        EXPECT_FALSE(item(QString::fromLatin1(i.item))->isEnabled());
        // Closing inside the loop keeps one screen open at a time, and the check after it depends
        // on the close having taken effect by the time the call returns.
        fecha(QString::fromLatin1(i.item));
        EXPECT_TRUE(item(QString::fromLatin1(i.item))->isEnabled()) << i.item;
    }
    // The twelve-month turnover's item is hidden by design; its screen is registered all the same.
    EXPECT_TRUE(TemTela(QStringLiteral("MiGirodosprodutos")));
}

// The twelve-month turnover prints the suggestion; a filter's list fills name and code in the same
// order and picking a name picks its code.
TEST_F(TelasAnalises, GiroDozeMesesImprime)
{
    // The groups go in with BEBIDAS first, so a list left in insertion order would show ALIMENTOS
    // at index 1 and the code check below would see 1 instead of 2.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'BEBIDAS'), (1, 'ALIMENTOS')"));
    // The stock is below zero on purpose. The 36 units sold make 3 a month over twelve months, and
    // 3 at the purchase price of 2.5 give the 7,50 expected below; adding the missing 5 would make
    // 8 units and 20,00.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, vlCompra, dsTIPO_ITEM, cdGrupo) "
                       "VALUES (1, 'SUCO', 'S', -5, 2.5, '00', 2)"));
    // The sale is dated one month back from the station's clock rather than on a fixed day, so it
    // stays inside the twelve months whenever the test runs.
    const QDate mes = zv::db::Relogio::agoraEstacao().date().addMonths(-1);
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('1', 1, 'E', :D)"), {{"D", mes}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES ('1', 1, 'E', 1, 36)"));
    // Built on the stack instead of through the menu helper, so it has to be shown by hand and is
    // destroyed when the test ends.
    TfrmGiro12meses t;
    t.show();
    zv::teste::processa();
    t.rgFiltro->setItemIndex(1);
    // The handler is called directly after the index is set, and the names are counted on the next
    // line, so it must fill both lists before it returns.
    t.rgFiltroClick();
    ASSERT_EQ(t.cbxNome->count(), 2);
    t.cbxNome->setCurrentIndex(1);
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the signal
    // is raised by hand to run what a real pick would run.
    Q_EMIT t.cbxNome->activated(1);
    EXPECT_EQ(t.cbxCodigo->currentText(), QStringLiteral("2"));
    // The helper runs the action and hands back the pages of the preview it brought up, or null
    // when none appeared; that is why the result is asserted before it is read.
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t.BtnImprimir); }, QStringLiteral("analise-giro12.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("SUCO")));
    // Amounts are matched as printed, with a decimal comma. On failure the message lists every
    // text on the page, which shows what was printed instead.
    EXPECT_TRUE(textos.contains(QStringLiteral("7,50"))) << textos.join(QLatin1Char('|')).toStdString();
    // The same product and sale give no rows under option 0, which leads to the empty-result
    // message. The button is checked afterwards because this path ends without a preview and must
    // still enable it again.
    t.rgGiro->setItemIndex(0);
    zv::teste::clica(t.BtnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("A consulta não retornou nenhum resultado.")));
    EXPECT_TRUE(t.BtnImprimir->isEnabled());
}

// The comparison prints its filter line in the stated order; with nothing to list it says so.
TEST_F(TelasAnalises, ComparativoImprime)
{
    // Stock 5 with minimum 5 and maximum 9 sits exactly on the lower limit: the default filter
    // lists the product, while filter 3 further down leaves nothing to print.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, nrQtdMinima, nrQtdMaxima) "
                       "VALUES (1, 'CAFE', 'S', 5, 5, 9)"));
    auto* t = abre<TFormComparativoEstoque>("ComparativodoEstoqueXMnimoMximo1", 640, "V");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cbxGrupo->currentText(), TListaCodigos::Todos);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-comparativo.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("CAFE")));
    // value(0) yields an empty string when the label is not on the page, so a missing label shows
    // up as a failed comparison and not as an index out of range. The separators are part of the
    // expected text: a full stop after the suppliers, commas after the rest.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblFiltros")).value(0),
              QStringLiteral("Todos Fornecedores. Todos Fabricantes, Todos Grupos, Todos SubGrupos, Todos"));
    // The screen stays open between the two prints, so this also shows that the filter is read
    // anew at each press of the button.
    t->rgFiltro->setItemIndex(3);
    zv::teste::clica(t->BtnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhum produto listado!")));
    // A typed name that is no item of the list drops that filter.
    t->cbxGrupo->setCurrentText(QStringLiteral("NAO EXISTE"));
    TListaCodigos::de(t->cbxGrupo)->normaliza();
    EXPECT_EQ(t->cbxGrupo->currentText(), TListaCodigos::Todos);
    EXPECT_FALSE(TListaCodigos::de(t->cbxGrupo)->codigo());
}

// The turnover: blank day fields fall back to 15, 45 and 30; the report prints the ideal stock.
TEST_F(TelasAnalises, GiroDeEstoqueImprime)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GRAOS')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (1, 'DISTRIBUIDORA')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, vlPreco, cdGrupo, cdPessoa) "
                       "VALUES (1, 'FEIJAO', 'S', 5, 2, 1, 1)"));
    // The sale is dated by the server's clock, three days back, which puts it well inside even the
    // shortest of the default periods, 15 days.
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsFlag) VALUES ('V1', 1, 'E', :D, 'S')"),
        {{"D", hoje.addDays(-3)}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES ('V1', 1, 'E', 1, 10)"));
    auto* t = abre<TfrmGiroEstoqueMinMax>("GirodoEstoqueMnimoxMximo1", 700, "V");
    ASSERT_NE(t, nullptr);
    // All three fields are emptied so that none of the values they opened with can reach the
    // report; the printed figures then rest on the fallbacks.
    for (QLineEdit* e : {t->edtGiroMinimo, t->edtGiroMaximo, t->edtGiroIdeal})
        e->clear();
    t->rgAgrupar->setItemIndex(1);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-giro.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    // FEIJAO is the product and GRAOS the name of its group, which must appear with grouping 1 set
    // above; the other two are figures in the printed format.
    for (const char* texto : {"FEIJAO", "GRAOS", "20,00", "30,00"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(texto))) << texto << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t->BtnImprimir->isEnabled());
}

// The buying aid: base January titles the months OUT, NOV, DEZ; the export writes the sheet.
TEST_F(TelasAnalises, AuxilioACompras)
{
    aceitaOrfaos(); // products are removed with a bare statement, their sales left
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'MERCEARIA')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, cdSubGrupo, dsTIPO_ITEM) "
                       "VALUES (1, 'ACUCAR', 'S', 4, 1, '00')"));
    // The sale falls in November 2025 and the base date below in January 2026, so the three months
    // shown before the base lie across the turn of the year.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('1', 1, 'E', :D)"), {{"D", QDate(2025, 11, 3)}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES ('1', 1, 'E', 1, 30)"));
    auto* t = abre<TFormMediaMensal>("MiMediaMensal", 690, "0");
    ASSERT_NE(t, nullptr);
    // The percentage box is hidden until the store is listed in the ini file, which the second
    // half of this test arranges.
    EXPECT_FALSE(t->edtPercentual->isVisible());
    t->dtBase->setDate(QDate(2026, 1, 20));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-media-mensal.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    for (const char* m : {"OUT", "NOV", "DEZ", "ACUCAR", "MERCEARIA", "Markup"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(m))) << m;
    EXPECT_TRUE(t->BtnImprimir->isEnabled());

    // Receives the path of the exported file. It stays empty when no sheet was written, and the
    // assertion below relies on that.
    QString aberta;
    // Replaces the step that opens the finished sheet, so the export only reports its path and no
    // spreadsheet program is started.
    TNEGLoja::defineAbridorPlanilha([&](const QString& arquivo) { aberta = arquivo; });
    zv::teste::clica(t->BtnExportar);
    // The opener is cleared right after use because the lambda holds a reference to a local
    // variable, which would dangle if a later export called it after this test.
    TNEGLoja::defineAbridorPlanilha({});
    ASSERT_FALSE(aberta.isEmpty());
    // Reads the sheet back from disk, so the check covers the file as written and not just the
    // data behind it.
    zv::planilha::LeitorXlsx x(aberta);
    EXPECT_EQ(x.texto(2, 2), QStringLiteral("ACUCAR"));
    // The export leaves a real file behind, and nothing else in the test would delete it.
    QFile::remove(aberta);

    // A store listed under [COMPRAS] SugestaoPedido offers the percentage and prints the suggestion:
    // 30, 0 and 0 before January and 5 in it, stock 4, 50 % more: 11,00.
    fecha(QStringLiteral("MiMediaMensal"));
    // This sale lies in the base month itself. The expected suggestion leaves it out: the three
    // earlier months average (30 + 0 + 0) / 3 = 10, 50 % more is 15, and taking off the stock of 4
    // leaves 11.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('2', 1, 'E', :D)"), {{"D", QDate(2026, 1, 5)}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES ('2', 1, 'E', 1, 5)"));
    sql(QStringLiteral("UPDATE IteLcto SET nrQtd = 30 WHERE dsLancamento = '1'"));
    // Moves the first sale from November to October, so the month with sales is the oldest of the
    // three and the two months without any must still count in the divisor; dividing by one month
    // would give 30 and a far larger suggestion.
    sql(QStringLiteral("UPDATE Lancto SET dtEmissao = :D WHERE dsLancamento = '1'"), {{"D", QDate(2025, 10, 3)}});
    // The store is named in mixed case here and in capitals in the ini file, so the match has to
    // ignore case.
    EstadoLogin().nmEmpresa = QStringLiteral("Loja Modelo");
    // The entry is written before the screen is opened again, since the box is expected to be
    // visible as soon as the screen comes up.
    GravaIniQuillon(QStringLiteral("COMPRAS"), QStringLiteral("SugestaoPedido"), QStringLiteral("LOJA MODELO"));
    t = abre<TFormMediaMensal>("MiMediaMensal", 690, "0");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->edtPercentual->isVisible());
    t->dtBase->setDate(QDate(2026, 1, 20));
    t->edtPercentual->setText(QStringLiteral("50"));
    paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-media-sugestao.png"));
    ASSERT_TRUE(paginas);
    // Looked up by the label's name and not among all the texts, so another 11,00 elsewhere on the
    // page cannot satisfy the check.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblSugestao")).value(0), QStringLiteral("11,00"));
    // A malformed percentage is refused naming its box by the caption beside it.
    t->edtPercentual->setText(QStringLiteral("1,2,3"));
    // The log gathers messages across the whole test; clearing it makes the last one belong to
    // this attempt.
    mensagens().limpa();
    EXPECT_EQ(zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QString()), nullptr);
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("no campo \"% Sugestão Pedido\""))) << mensagens().ultimo().toStdString();
    // A valid percentage is put back so that the export below reaches the search for data and is
    // not stopped by the refusal just tested.
    t->edtPercentual->setText(QStringLiteral("50"));

    t->dtBase->setDate(QDate(2020, 1, 1));
    // Removing the products leaves the report nothing to list, and together with a base date years
    // before any sale it brings out the message for an empty export.
    sql(QStringLiteral("DELETE FROM Produto"));
    zv::teste::clica(t->BtnExportar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhum dado a ser exibido de acordo com os filtros.")));
}

// A name typed over the chosen supplier, group, subgroup or product that names none of the list's
// entries, and "Imprimir" or "Exportar" pressed at once (by the keyboard or a click, the box never
// left by Tab): refused naming the box, which keeps the text and the focus; never the buying aid of
// every product.
TEST_F(TelasAnalises, AuxilioACompraRecusaNomeDigitadoSemEntrada)
{
    // The supplier carries dsFlag 'N'; the tests that need a manufacturer set it to 'S'.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (5, 'ATACADAO', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (5, 'N')"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'MERCEARIA')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'DOCES')"));
    // One product tied to the supplier, the group and the subgroup gives each of the four boxes an
    // entry, so position 0 exists in all of them.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, cdGrupo, cdSubGrupo, dsTIPO_ITEM, cdPessoa) "
                       "VALUES (1, 'ACUCAR', 'S', 4, 1, 1, '00', 5)"));
    auto* t = abre<TFormMediaMensal>("MiMediaMensal", 690, "0");
    ASSERT_NE(t, nullptr);
    // Keyboard focus and mouse clicks need a visible window, and this test checks where the focus
    // ends up.
    t->window()->show();
    // Each box is paired with the exact warning it must give, so a refusal that names the wrong
    // box fails too.
    const struct {
        QComboBox* lista;
        const char* aviso;
    } casos[] = {{t->cbxFornecedor, "Escolha o fornecedor"}, {t->cbxGrupo, "Escolha o grupo"},
                 {t->cbxSubGrupo, "Escolha o subgrupo"}, {t->cbxProduto, "Escolha o produto"}};
    // Four boxes, two buttons and three ways of pressing make 24 rounds, each set up from scratch
    // and undone at its end so that none depends on the one before.
    for (const auto& c : casos)
        for (QPushButton* botao : {t->BtnImprimir, t->BtnExportar})
            for (const char* modo : {"clique", "mouse", "Alt+letra"}) {
                // Names the box, the way of pressing and the button in any failure, as the
                // assertions are shared by all the rounds.
                SCOPED_TRACE(std::string(c.aviso) + " / " + modo + " / " + botao->objectName().toStdString());
                // QApplication::focusWidget returns null while no window of the application is
                // active, so the focus check below would fail without this.
                QApplication::setActiveWindow(t->window());
                // A real entry is chosen before typing. If the screen went by that earlier choice
                // instead of the text now in the box, it would print or export, and the round
                // would fail.
                TListaCodigos::de(c.lista)->escolhePosicao(0);
                c.lista->setFocus();
                // The focus stays in the box after the typing, so the press of the button is the
                // first moment at which the text can be checked.
                zv::teste::digitaSobre(c.lista, QStringLiteral("NINGUEM"));
                mensagens().limpa();
                QString aberta;
                // Set for the print button as well, so an export in any round is caught and its
                // path recorded.
                TNEGLoja::defineAbridorPlanilha([&](const QString& arquivo) { aberta = arquivo; });
                const auto paginas = zv::teste::previa(
                    [&] {
                        if (modo == std::string("mouse"))
                            zv::teste::clicaComMouse(botao);
                        else if (modo == std::string("clique"))
                            zv::teste::clica(botao);
                        else
                            zv::teste::tecla(c.lista, botao == t->BtnImprimir ? Qt::Key_I : Qt::Key_X, Qt::AltModifier);
                    },
                    {});
                // Cleared before the checks because the lambda refers to this round's own
                // variable.
                TNEGLoja::defineAbridorPlanilha({});
                EXPECT_EQ(paginas, nullptr);
                EXPECT_TRUE(aberta.isEmpty());
                // Runs only when a sheet was written against expectation, so that a failing round
                // leaves no file on the disk.
                if (!aberta.isEmpty())
                    QFile::remove(aberta);
                // The whole log is compared, not searched: exactly one message must have been
                // given, and a second one would lengthen the joined text.
                EXPECT_EQ(mensagens().textos().join(QLatin1Char('|')).toStdString(), c.aviso);
                EXPECT_EQ(c.lista->currentText().toStdString(), "NINGUEM");
                EXPECT_EQ(QApplication::focusWidget(), c.lista);
                // Puts the box back to no filter; otherwise the typed name would still be there
                // when the next box is tried, and the warning could name this one.
                TListaCodigos::de(c.lista)->escolheTodos();
            }
}

// The purchase analysis refuses a supplier filter without a supplier, prints the replenishment and
// groups by supplier with its name.
TEST_F(TelasAnalises, AnaliseParaCompraImprime)
{
    // The product below refers to this tax code through dsCodTributacao.
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('01', 'C')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (3, 'ATACADAO', 'F')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (3, 'N')"));
    // The shortage is measured to the minimum: 10 less 3 in stock gives the 7,00 expected below,
    // where the maximum of 20 would give 17,00.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, nrQtdMinima, nrQtdMaxima, dsCodTributacao, cdPessoa) "
                       "VALUES (1, 'OLEO', 'S', 3, 10, 20, '01', 3)"));
    auto* t = abre<TFrmRelPontoCritico>("miPonto", 690, "0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->BtnExportar->toolTip(), QStringLiteral("Exporta os dados do relatório para uma planilha do Excel"));
    // The screen has one box for manufacturers and suppliers alike. Filter 4 turns it to
    // suppliers, so its caption changes while the widget keeps the name cbxFabricante.
    t->rgFiltro->setItemIndex(4);
    t->rgFiltroClick();
    EXPECT_EQ(t->lblFabricante->text(), QStringLiteral("Fornecedor"));
    // The filter is set but no supplier is picked yet, so the export must stop at the warning.
    zv::teste::clica(t->BtnExportar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um fornecedor!")));
    t->cbxFabricante->setCurrentIndex(0);
    // Here the code follows from setCurrentIndex alone, with no activated signal raised by hand as
    // the twelve-month screen needs.
    EXPECT_EQ(t->edtCodFabricante->text(), QStringLiteral("3"));
    t->rgAgrupamento->setItemIndex(1);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-compra.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("OLEO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("7,00"))) << textos.join(QLatin1Char('|')).toStdString();
    // The group heading joins code and name, while the filter line checked next shows the name
    // only.
    EXPECT_TRUE(textos.contains(QStringLiteral("3 - ATACADAO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Filtro por fornecedor: ATACADAO")));
    EXPECT_TRUE(t->BtnImprimir->isEnabled());
    // A replenishment of three decimals prints whole, as the stock beside it does.
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 7.875 WHERE cdProduto = 1"));
    paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QString());
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("2,125"))) << paginas->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("7,875")));
}

// The product list prints its summary and, under "Trib-Icms %", the product's tax situation beside
// its rate; a group filter without a name is refused; an error while building the list is shown,
// not passed over, and the button comes back.
TEST_F(TelasAnalises, ListaDeProdutosImprime)
{
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS')"));
    // Ten units at 10 make the sale total of 100,00. The cost total of 40,00 comes from
    // nrCustofinal_v, 4 each; vlCompra is set to 3 so that using it by mistake would show as
    // 30,00.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, vlPreco, nrCustofinal_v, vlCompra, dsCodTributacao, "
                       "cdGrupo, dsSituacaoTributaria) VALUES (1, 'SUCO', 'S', 10, 10, 4, 3, '01', 1, '060')"));
    auto* t = abre<TFrmArqText>("miGeraArqTexto", 826, "V");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PgPaginas->currentIndex(), 0);
    // The button belongs to the count sheet: it is disabled on page 0 and enabled on page 1, as
    // the next test checks.
    EXPECT_FALSE(t->BtnMontaLista->isEnabled());
    t->rgImprimir->setItemIndex(0);
    t->rgImprimirClick();
    t->rgFiltrar->setItemIndex(1);
    t->rgFiltrarClick();
    // The group filter is on but no name has been picked, so this first press must be refused.
    zv::teste::clica(t->BtnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("É preciso selecionar um grupo, fabricante ou fornecedor!")));
    t->cbxNome->setCurrentIndex(0);
    Q_EMIT t->cbxNome->activated(0);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-lista-produtos.png"));
    ASSERT_TRUE(paginas);
    const QStringList resumo = paginas->textos();
    // The difference is taken on the sale total: (100 - 40) / 100 is 60 %, where the same 60 over
    // the cost would be 150 %.
    for (const char* texto : {"SUCO", "Preço de Venda: 100,00", "Preço de Custo: 40,00", "Diferença %: 60,00", "Margem %: 21,98"})
        EXPECT_TRUE(resumo.contains(QString::fromUtf8(texto))) << texto << resumo.join(QLatin1Char('|')).toStdString();
    // Compares the full list, so the field must be printed exactly once, and as text: a number
    // would lose the leading zero of 060.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBTextSituacao")), QStringList{QStringLiteral("060")});
    EXPECT_TRUE(resumo.contains(QStringLiteral("18,00")));

    // With the table out of reach the list cannot be built. The test asks only for some message,
    // since the wording of a database error is not fixed here.
    escondeTabela(QStringLiteral("Aliquotas"));
    mensagens().limpa();
    zv::teste::clica(t->BtnImprimir);
    EXPECT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(t->BtnImprimir->isEnabled());
}

// The count sheet of the shelf A'1: its products with the total of the printed quantities (1,005
// and 2,005 as they print, 3,01); with no check it refuses; " Marca/Desm. Todos" checks every item.
TEST_F(TelasAnalises, ContagemImprime)
{
    // The doubled quote is SQL's way of writing A'1. A shelf with a quote in its name would break
    // a query that pasted it in unescaped, and the count sheet below has to find its products all
    // the same.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, dsPrateleira) VALUES "
                       "(1, 'PARAFUSO', 'S', 1.005, 'A''1'), (2, 'PORCA', 'S', 2.005, 'A''1'), (3, 'PREGO', 'S', 4, 'B2')"));
    auto* t = abre<TFrmArqText>("miGeraArqTexto", 826, "V");
    ASSERT_NE(t, nullptr);
    t->PgPaginas->setCurrentIndex(1);
    EXPECT_TRUE(t->BtnMontaLista->isEnabled());
    t->rgAgrupar->setItemIndex(3);
    // As with the combo boxes, the grouping's signal is raised by hand after the index is set, so
    // that the list is filled for the new grouping.
    Q_EMIT t->rgAgrupar->clicado(3);
    // Three items: the one that checks everything at position 0, then the shelves A'1 and B2.
    ASSERT_EQ(t->lstItens->count(), 3);
    zv::teste::clica(t->BtnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não existem grupos, fabricantes ou produtos selecionados!")));
    // Position 0 drives the others both ways: checking it checks the last item, and unchecking it
    // below clears that item again.
    t->lstItens->defineMarcado(0, true);
    EXPECT_TRUE(t->lstItens->marcado(2));
    t->lstItens->defineMarcado(0, false);
    EXPECT_FALSE(t->lstItens->marcado(2));
    t->lstItens->defineMarcado(1, true);
    t->ckbEstoque->setChecked(true);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-contagem.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("PARAFUSO")));
    EXPECT_FALSE(textos.contains(QStringLiteral("PREGO")));
    // 1.005 + 2.005 = 3.010, printed as 3,01. Rounding each quantity to two decimals before adding
    // would give 3,00 or 3,02, and counting PREGO from the other shelf would give 7,01.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblTotal")).value(0), QStringLiteral("3,01"));
    // The selection is kept as the plain name with its single quote; any doubling for SQL must not
    // show here.
    EXPECT_EQ(t->Grupos_Selecionados, QStringLiteral("A'1"));

    // The maker's price table with "Aumento (%)" 10,00: 10,00 prints as 11,00.
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('01', 'C')"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (9, 'GERDAU', 'F')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (9, 'S')"));
    // With no WHERE, all three products pass to the maker, the tax code and the group. The
    // wholesale price of 8 differs from the sale price so that a raise of 10 % on the wrong one
    // would print 8,80.
    sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 9, dsCodTributacao = '01', cdGrupo = 1, vlPreco = 10, vlAtacado = 8"));
    t->rgAgrupar->setItemIndex(1);
    Q_EMIT t->rgAgrupar->clicado(1);
    // The item for all at position 0 and the one maker, GERDAU, at position 1.
    ASSERT_EQ(t->lstItens->count(), 2);
    EXPECT_TRUE(t->ckbTabelaPreco->isEnabled());
    t->ckbTabelaPreco->setChecked(true);
    // The price table and the sale price box exclude each other: checking the first disables the
    // second.
    EXPECT_FALSE(t->ckbPrecoVenda->isEnabled());
    t->lstItens->defineMarcado(1, true);
    t->edtAumento->setText(QStringLiteral("10,00"));
    paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("analise-tabela-preco.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("11,00"))) << paginas->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("Tabela de Preço Fabricante: 9")));
}

// A name typed over the chosen group of the products list and printed at once by the button (the
// box never left): the group the text names prints its products under its own name; a name of no
// group is refused and prints nothing (the group chosen before printed its products under the text
// typed). The manufacturer and supplier filters take the same box.
TEST_F(TelasAnalises, ListaDeProdutosComNomeDigitadoSobreOEscolhido)
{
    // Two groups with one product each, so the product printed shows which group the filter really
    // used.
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'LATICINIOS')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, vlPreco, nrCustofinal_v, vlCompra, dsCodTributacao, "
                       "cdGrupo, dsSituacaoTributaria) VALUES (1, 'SUCO', 'S', 10, 10, 4, 3, '01', 1, '060'), "
                       "(2, 'LEITE', 'S', 5, 6, 3, 2, '01', 2, '060')"));
    auto* t = abre<TFrmArqText>("miGeraArqTexto", 826, "V");
    ASSERT_NE(t, nullptr);
    t->rgImprimir->setItemIndex(0);
    t->rgImprimirClick();
    t->rgFiltrar->setItemIndex(1);
    t->rgFiltrarClick();
    struct Caso {
        const char* digitado;
        const char* produto; // printed; none: refused
    };
    // The first name is typed in lower case and must still find LATICINIOS; the second names no
    // group. A null product marks the case that has to be refused.
    for (const Caso& c : {Caso{"laticinios", "LEITE"}, Caso{"NINGUEM", nullptr}}) {
        SCOPED_TRACE(c.digitado);
        // Each case starts again from BEBIDAS, a valid earlier choice, so a screen that kept it
        // would print SUCO and fail.
        t->cbxNome->setCurrentIndex(0);
        Q_EMIT t->cbxNome->activated(0);
        ASSERT_EQ(t->cbxNome->currentText(), QStringLiteral("BEBIDAS"));
        zv::teste::digitaSobre(t->cbxNome, QString::fromUtf8(c.digitado));
        mensagens().limpa();
        auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, {});
        if (!c.produto) {
            EXPECT_FALSE(paginas);
            // The same warning as when nothing was picked, and the only one in the log.
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("É preciso selecionar um grupo, fabricante ou fornecedor!")});
            // There are no pages after a refusal, so the checks of the printed list are skipped.
            continue;
        }
        ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        // The heading carries the group's stored name, not the lower-case text that was typed.
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblFiltro")), QStringList{QStringLiteral("Grupo:   LATICINIOS")});
        EXPECT_TRUE(paginas->textos().contains(QString::fromUtf8(c.produto)));
        EXPECT_FALSE(paginas->textos().contains(QStringLiteral("SUCO")));
    }
}

namespace {

// The product list, the buying aid, the count sheet of every grouping and the maker's price and
// margin tables hold a product's longest values whole: 40-letter product and maker names, a
// 20-letter group, a 15-letter packaging and a 20-letter shelf wrap inside their columns.
TEST_F(TelasAnalises, ValoresLongosInteirosNosRelatorios)
{
    // A fixed day is enough here because the screens' own date fields are set to it further down.
    const QDate hoje(2026, 3, 16);
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (2147483646, 'MMMMMMMMMMMMM MMMMMMMMMMMMM MMMMMMMMMMMM', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (2147483646, 'S')"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'WWWWW WWWWW WWWWW WW')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'WWWWW WWWWW WWWWW WW')"));
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    // The code is the largest 32-bit signed integer, ten digits long. W and M are among the widest
    // letters of a proportional font, and the spaces in the names give the text places to wrap.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal, nrQtdContab, dsTipo_Item, dsAtivo, cdGrupo, cdSubGrupo, "
                       "dsCodTributacao, dsPrateleira, dsUnidade, vlPreco, vlAtacado, vlCompra, vlCustoMedio, nrCustofinal_v, "
                       "cdPessoa, cdPessoa_1, dsReferencia, cdFabricante, cdCodigoDic, dsEmbalagem, dsSituacaoTributaria) VALUES "
                       "(2147483647, 'WWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW', 12345678.375, 12345678.375, '00', 'S', 1, 1, '01', "
                       "'PRAT 12-B ESTANTE 7', 'CX/12', 12345678.91, 12345678.91, 12345678.91, 12345678.91, 12345678.91, "
                       "2147483646, 2147483646, 'REF-ABCD-1234567-XYZ', '789012345678901', 'DIC-ABCD-1234567-XYZ', 'CAIXA 12 X 500G', '0600')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S, dtDataHora) "
                       "VALUES ('123456789012', 2147483646, 'X', :D, :D, :D)"),
        {{"D", hoje}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, fl_Estoque) "
                       "VALUES ('123456789012', 2147483646, 'X', '1', 2147483647, 12345678.375, 1)"));
    // Prints, then asks for the texts that are cut off and those that overlap; both lists must be
    // empty. A failed ASSERT leaves only this lambda, so the reports after it are still tried.
    const auto inteiros = [&](const char* foto, const std::function<void()>& imprime) {
        SCOPED_TRACE(foto);
        const auto paginas = zv::teste::previa(imprime, QString::fromLatin1(foto));
        ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ((zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).join(QLatin1Char('|')).toStdString(), "");
    };
    auto* t = abre<TFrmArqText>("miGeraArqTexto", 826, "V");
    ASSERT_NE(t, nullptr);
    t->dtInicial->setDate(hoje);
    t->dtFinal->setDate(hoje);
    inteiros("analise-lista-longos.png", [&] { zv::teste::clica(t->BtnImprimir); });
    t->PgPaginas->setCurrentIndex(1);
    t->ckbEstoque->setChecked(true);
    // Raising the grouping's signal fills the list anew, so the item for all has to be checked
    // again in each round before printing.
    for (int agrupar : {0, 1, 2, 3, 5, 6}) {
        t->rgAgrupar->setItemIndex(agrupar);
        Q_EMIT t->rgAgrupar->clicado(agrupar);
        t->lstItens->defineMarcado(0, true);
        inteiros(qPrintable(QStringLiteral("analise-contagem-longos-%1.png").arg(agrupar)), [&] { zv::teste::clica(t->BtnImprimir); });
    }
    // The loop ends on another grouping, so the screen is put back to the one by maker before the
    // price table is checked.
    t->rgAgrupar->setItemIndex(1);
    Q_EMIT t->rgAgrupar->clicado(1);
    t->ckbTabelaPreco->setChecked(true);
    t->lstItens->defineMarcado(0, true);
    inteiros("analise-tabela-preco-longos.png", [&] { zv::teste::clica(t->BtnImprimir); });
    // The price table stays checked, so the margins are printed on top of it.
    t->ckbMargens->setChecked(true);
    inteiros("analise-tabela-margens-longos.png", [&] { zv::teste::clica(t->BtnImprimir); });

    auto* m = abre<TFormMediaMensal>("MiMediaMensal", 690, "0");
    ASSERT_NE(m, nullptr);
    m->dtBase->setDate(hoje);
    inteiros("analise-media-longos.png", [&] { zv::teste::clica(m->BtnImprimir); });
}

} // namespace

namespace {

// Two makers of one name: the list puts them by code and the second one picked is the one shown
// and analysed (the first of that name used to take its place).
TEST_F(TelasAnalises, AnaliseParaCompraUsaOFabricanteEscolhidoEntreHomonimos)
{
    // The two makers go in with code 9 before 8, the opposite of the order the list must show, and
    // their products have the same stock and limits, so only the maker decides which one is
    // printed.
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('01', 'C')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (9, 'ACO FORTE', 'F'), (8, 'ACO FORTE', 'F')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (9, 'S'), (8, 'S')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, nrQtdMinima, nrQtdMaxima, dsCodTributacao, cdPessoa_1) "
                       "VALUES (1, 'PREGO', 'S', 3, 10, 20, '01', 8), (2, 'PARAFUSO', 'S', 3, 10, 20, '01', 9)"));
    auto* t = abre<TFrmRelPontoCritico>("miPonto", 690, "0");
    ASSERT_NE(t, nullptr);
    t->rgFiltro->setItemIndex(2);
    t->rgFiltroClick();
    ASSERT_EQ(t->cbxFabricante->count(), 2);
    t->cbxFabricante->setFocus();
    // The box starts with nothing chosen: the first key goes to index 0, code 8, and the second to
    // index 1, code 9. Looking the maker up by name could not tell these two apart.
    zv::teste::tecla(t->cbxFabricante, Qt::Key_Down);
    zv::teste::tecla(t->cbxFabricante, Qt::Key_Down);
    ASSERT_EQ(t->cbxFabricante->currentIndex(), 1);
    EXPECT_EQ(t->edtCodFabricante->text(), QStringLiteral("9"));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, {});
    ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    // PARAFUSO belongs to code 9 and PREGO to code 8, so the printed product proves that the
    // analysis went by the code picked.
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("PARAFUSO")));
    EXPECT_FALSE(paginas->textos().contains(QStringLiteral("PREGO")));
}

} // namespace

namespace {

// The stock comparison and the stock turnover: a name typed over a box's choice and printed at once
// (by the keyboard or a click, the box never left by Tab) prints the entry it names, found whatever
// its case and accents; a name of no entry is refused naming the box, which keeps the text and the
// focus (it used to turn into "<<TODOS>>" and list every product).
TEST_F(TelasAnalises, ComparativoEGiroComNomeDigitadoSobreOEscolhido)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (5, 'ATACADÃO', 'F', 'S'), (6, 'BOM PREÇO', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (5, 'S'), (6, 'S')"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GRÃOS'), (2, 'CEREAIS')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'FEIJÕES'), (2, 'ARROZES')"));
    // The two products share no supplier, maker, group or subgroup, so filtering by any one box
    // must leave exactly one of them.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, nrQtdReal, vlPreco, cdGrupo, cdSubGrupo, cdPessoa, cdPessoa_1) "
                       "VALUES (1, 'FEIJAO', 'S', 5, 2, 1, 1, 5, 5), (2, 'ARROZ', 'S', 5, 2, 2, 2, 6, 6)"));
    struct Caso {
        QComboBox* lista;
        const char* digitado; // names the entry of FEIJAO
        const char* aviso;
    };
    // Tries each box of a screen with a name that matches and one that does not, by mouse and by
    // the other click helper: four rounds a box.
    const auto confere = [&](QPushButton* botao, std::initializer_list<Caso> casos) {
        for (const Caso& k : casos)
            for (const char* digitado : {k.digitado, "NINGUEM"})
                for (bool mouse : {false, true}) {
                    SCOPED_TRACE(std::string(k.aviso) + " / " + digitado + (mouse ? " / mouse" : " / teclado"));
                    QApplication::setActiveWindow(botao->window());
                    // A valid entry is chosen first, so a name that matches nothing has an earlier
                    // choice it could wrongly fall back on.
                    TListaCodigos::de(k.lista)->escolhePosicao(1);
                    k.lista->setFocus();
                    // The matching names are typed without accents and in lower case, while the
                    // stored ones have both accents and capitals: graos must find GRÃOS.
                    zv::teste::digitaSobre(k.lista, QString::fromLatin1(digitado));
                    mensagens().limpa();
                    const auto paginas = zv::teste::previa([&] { mouse ? zv::teste::clicaComMouse(botao) : zv::teste::clica(botao); }, {});
                    // This compares pointers, which works because the loop copies k.digitado
                    // itself; the literal for the name without an entry has another address.
                    if (digitado == k.digitado) {
                        // A failure here returns from the lambda, so the remaining boxes of that
                        // screen are not tried.
                        ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
                        EXPECT_TRUE(paginas->textos().contains(QStringLiteral("FEIJAO")));
                        EXPECT_FALSE(paginas->textos().contains(QStringLiteral("ARROZ")));
                    } else {
                        EXPECT_EQ(paginas, nullptr);
                        EXPECT_EQ(mensagens().textos().join(QLatin1Char('|')).toStdString(), k.aviso);
                        EXPECT_EQ(k.lista->currentText().toStdString(), "NINGUEM");
                        EXPECT_EQ(QApplication::focusWidget(), k.lista);
                    }
                    // Frees the box again so that the next one is tested as the only filter.
                    TListaCodigos::de(k.lista)->escolheTodos();
                }
    };
    auto* c = abre<TFormComparativoEstoque>("ComparativodoEstoqueXMnimoMximo1", 640, "V");
    ASSERT_NE(c, nullptr);
    confere(c->BtnImprimir, {{c->cbxFornecedor, "atacadao", "Escolha o fornecedor"}, {c->cbxFabricante, "atacadao", "Escolha o fabricante"},
                             {c->cbxGrupo, "graos", "Escolha o grupo"}, {c->cbxSubGrupo, "feijoes", "Escolha o subgrupo"}});
    fecha(QStringLiteral("ComparativodoEstoqueXMnimoMximo1"));
    auto* g = abre<TfrmGiroEstoqueMinMax>("GirodoEstoqueMnimoxMximo1", 700, "V");
    ASSERT_NE(g, nullptr);
    confere(g->BtnImprimir, {{g->cbxGrupo, "graos", "Escolha o grupo"}, {g->cbxFabricante, "atacadao", "Escolha o fabricante"}});
}

} // namespace

namespace {

// The purchase analysis, the stock comparison and turnover and the twelve-month turnover hold a
// product's widest values whole: a 20-letter reference, 40-letter product and maker names, a
// 20-letter group, a 6-letter unit, quantities of tens of millions with three decimals and codes of
// ten digits.
class AnalisesLongas : public TelasAnalises {
protected:
    // Fills the database for the tests of this class with one product at its widest values, plus
    // an open purchase order and twelve entries. The base runs first because the inserts need the
    // database it prepares.
    void SetUp() override
    {
        TelasAnalises::SetUp();
        hoje = zv::db::Relogio::agoraServidor(db()).date();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (2147483646, 'MMMMMMMMMMMMM MMMMMMMMMMMMM MMMMMMMMMMMM', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (2147483646, 'S')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2147483645, 'WWWWW WWWWW WWWWW WW')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (2147483644, 'WWWWW WWWWW WWWWW WW')"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
        // The stock is below zero and the minimum far above it, so the shortage is 87654321.375 +
        // 12345678.375 = 99999999.75, as wide as a quantity of this size gets.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal, nrQtdContab, nrQtdMinima, nrQtdMaxima, dsTipo_Item, dsAtivo, "
                           "cdGrupo, cdSubGrupo, dsCodTributacao, dsUnidade, vlPreco, vlCompra, cdPessoa, cdPessoa_1, dsReferencia) VALUES "
                           "(2147483647, 'WWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW', -12345678.375, -12345678.375, 87654321.375, 97654321.375, "
                           "'00', 'S', 2147483645, 2147483644, '01', 'WWWWWW', 12345678.91, 12345678.91, 2147483646, 2147483646, "
                           "'WWWWWWWWWWWWWWWWWWWW')"));
        sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto) VALUES (1)"));
        // Nothing of the order has arrived, so its whole quantity is still outstanding.
        sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) VALUES (1, 2147483647, 12345678.375, 0, 12345678.91)"));
        // Sales, returns and purchases in this month and the three before it.
        for (const char* s : {"E", "G", "C"})
            for (int k = 0; k < 4; ++k) {
                // The status letter and the month's number make the entry's own number, E0 to C3,
                // so the twelve entries do not clash.
                const QString numero = QStringLiteral("%1%2").arg(QLatin1String(s)).arg(k);
                // addMonths falls back to the last day of a shorter month, so each of the four
                // dates lands in a month of its own even when today is the 31st.
                sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S, dsFlag) "
                                   "VALUES (:N, 2147483646, :S, :D, :D2, 'S')"),
                    {{"N", numero}, {"S", QString::fromLatin1(s)}, {"D", hoje.addMonths(-k)}, {"D2", hoje.addMonths(-k)}});
                sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, vlUnitario) "
                                   "VALUES (:N, 2147483646, :S, '1', 2147483647, 12345678.375, 12345678.91)"),
                    {{"N", numero}, {"S", QString::fromLatin1(s)}});
            }
    }
    // Prints through the given action and fails when a text is cut off or lies over another,
    // listing the texts concerned. It leaves the data and the screen as they are, so a test can
    // call it once for each layout.
    void inteiros(const QString& foto, const std::function<void()>& imprime)
    {
        SCOPED_TRACE(foto.toStdString());
        const auto paginas = zv::teste::previa(imprime, foto);
        ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ((zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).join(QLatin1Char('|')).toStdString(), "");
    }
    // Today by the server's clock, read once in SetUp so that all the entries count back from the
    // same day.
    QDate hoje;
};

// Prints the analysis in its three groupings with the one maker chosen, as each grouping lays the
// wide values out differently.
TEST_F(AnalisesLongas, AnaliseParaCompra)
{
    auto* t = abre<TFrmRelPontoCritico>("miPonto", 690, "0");
    ASSERT_NE(t, nullptr);
    t->ckbMaximo->setChecked(false);
    t->rgFiltro->setItemIndex(3);
    t->rgFiltroClick();
    t->cbxFabricante->setCurrentIndex(0);
    for (int agrupamento : {0, 1, 2}) {
        t->rgAgrupamento->setItemIndex(agrupamento);
        inteiros(QStringLiteral("analise-compra-longos-%1.png").arg(agrupamento), [&] { zv::teste::clica(t->BtnImprimir); });
    }
}

// Prints the comparison once and the turnover in three groupings, with the long names chosen in
// the boxes so that the filter line has to hold them too.
TEST_F(AnalisesLongas, ComparativoEGiroDeEstoque)
{
    auto* c = abre<TFormComparativoEstoque>("ComparativodoEstoqueXMnimoMximo1", 640, "V");
    ASSERT_NE(c, nullptr);
    for (QComboBox* l : {c->cbxFornecedor, c->cbxFabricante, c->cbxGrupo, c->cbxSubGrupo})
        TListaCodigos::de(l)->escolhePosicao(0);
    inteiros(QStringLiteral("analise-comparativo-longos.png"), [&] { zv::teste::clica(c->BtnImprimir); });

    // A stock of tens of millions with three decimals, worth as much at its sale price.
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 12345678.375, vlPreco = 1"));
    auto* g = abre<TfrmGiroEstoqueMinMax>("GirodoEstoqueMnimoxMximo1", 700, "V");
    ASSERT_NE(g, nullptr);
    for (QComboBox* l : {g->cbxGrupo, g->cbxFabricante})
        TListaCodigos::de(l)->escolhePosicao(0);
    for (int agrupar : {0, 1, 2}) {
        g->rgAgrupar->setItemIndex(agrupar);
        inteiros(QStringLiteral("analise-giro-longos-%1.png").arg(agrupar), [&] { zv::teste::clica(g->BtnImprimir); });
    }
}

// The twelve-month turnover: a stock below zero of tens of millions, the average of the three months
// sold and a purchase value in the billions.
TEST_F(AnalisesLongas, GiroDozeMeses)
{
    // Lowers the purchase price before the screen opens: 12345678.375 units at 1000 come to about
    // 12 billion, where the seeded price would give fifteen digits.
    sql(QStringLiteral("UPDATE Produto SET vlCompra = 1000"));
    auto* t = abre<TfrmGiro12meses>("MiGirodosprodutos", 710, "V");
    ASSERT_NE(t, nullptr);
    // Changing the filter fills the names anew, so the entry is picked again in each round. Filter
    // 1 is the one by group.
    for (int filtro : {4, 1}) {
        t->rgFiltro->setItemIndex(filtro);
        t->rgFiltroClick();
        t->cbxNome->setCurrentIndex(0);
        Q_EMIT t->cbxNome->activated(0);
        inteiros(QStringLiteral("analise-giro12-longos-%1.png").arg(filtro), [&] { zv::teste::clica(t->BtnImprimir); });
    }
}

} // namespace
