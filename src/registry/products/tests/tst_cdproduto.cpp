/*
 * These tests drive the product screen as a user would, through the menu, list, tabs and buttons,
 * and compare the texts, enabled states and messages it shows with expected values. Most of them
 * store a small catalogue or the basic registries first, set the login state, then open the
 * screen, list by code prefix and move to the data page, where the load happens. That order
 * matters, because the screen takes its settings when it opens and fills its pages from the list
 * row. Messages pile up in a shared recorder, so a test clears it just before the step whose
 * messages it checks. Numbers are compared as formatted text with a decimal comma, which makes the
 * count of decimals part of each expectation.
 */
#include "TesteCdProduto.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/comum/NumeroTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>

using namespace zv::teste;

namespace {

// A double click as the mouse gives it: the press that starts it, then the double click.
void clicaDuasVezes(QTableView* lista, const QModelIndex& celula)
{
    // An item view receives its mouse events on the viewport, not on the view itself, so the
    // events are sent there and the point is in viewport coordinates. An invalid cell, as on an
    // empty list, falls back to (5, 5), a spot near the corner that needs no row.
    QWidget* v = lista->viewport();
    const QPoint p = celula.isValid() ? lista->visualRect(celula).center() : QPoint(5, 5);
    // Only the first press and release are sent here; duploClique adds the double click itself.
    // The buttons argument is the state after the event, so it holds the left button on the press
    // and nothing on the release.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, p, v->mapToGlobal(p), Qt::LeftButton, tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    duploClique(lista, celula);
}

// Returns the texts in the order shown, so comparing the result with a list checks content, order
// and count at once.
QStringList itens(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// The catalogue is a method to call and not part of a common set-up, because some tests need an
// empty registry or just the basic records.
class CdProduto : public TesteCdProduto {
protected:
    // Two products of the supplier 100 and maker 200: 12 with an NCM, prices and extras, 120
    // plain, 1234 a service; 55 inactive.
    void catalogo()
    {
        // The basic records come first: the products below lean on the suppliers, groups, tax
        // codes and fiscal classifications they hold.
        cadastrosBasicos();
        produto({12, QStringLiteral("PARAFUSO 3MM"),
                 aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("PARAFUSO SEXTAVADO 3MM")},
                         {QStringLiteral("cdFabricante"), QStringLiteral("7891234567895")},
                         {QStringLiteral("dsReferencia"), QStringLiteral("PX-3")},
                         {QStringLiteral("vlCompra"), 6.5},
                         {QStringLiteral("nrQtdContab"), 14.5},
                         {QStringLiteral("nrQtdAtacarejo"), 6.0},
                         {QStringLiteral("dsEspecificacao"), QStringLiteral("Aço inox, cabeça sextavada.")},
                         {QStringLiteral("dtCompra"), QDate(2025, 11, 3)},
                         {QStringLiteral("cdSus"), QStringLiteral("7")},
                         {QStringLiteral("dtAlteracao"), QDate(2026, 3, 2)}}),
                 QStringLiteral("S")});
        // Classification 2 is an NCM without PIS/COFINS, while product 12 is shown with
        // classification 1, whose rates are 1.65 and 7.60. The deduction and credit tests depend
        // on this difference between 120 and 12.
        produto({120, QStringLiteral("PREGO 12X12"), {{QStringLiteral("cdClassificacaoFiscal"), 2}}});
        produto({1234, QStringLiteral("INSTALACAO"),
                 {{QStringLiteral("dsCodTributacao"), QStringLiteral("S1")}, {QStringLiteral("cdClassificacaoFiscal"), 5}}});
        produto({55, QStringLiteral("ARRUELA ANTIGA"), {{QStringLiteral("dsAtivo"), QStringLiteral("N")}}});
        // The three codes tell a text order from a numeric one. Descending as text they read 99,
        // 3, 1000, which is what the load test expects; descending as numbers they would read
        // 1000, 99, 3.
        for (const char* c : {"3", "99", "1000"})
            sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:c, 12)"), {{"c", QString::fromLatin1(c)}});
        // CEBOLA goes in before ALHO so that the grid's alphabetical order cannot be mistaken for
        // the insertion order. The next statement links every row of Ingrediente to product 12, so
        // an ingredient stored earlier by other set-up code would be linked too and shift the
        // grid.
        sql(QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES ('CEBOLA', 1), ('ALHO', 1)"));
        sql(QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) SELECT cdIngrediente, 12 FROM Ingrediente"));
    }
};

// The issue's check: a user with the view right opens "Produtos", types 12 in code mode and sees
// the codes that begin with 12 with their count; inactive products are red.
TEST_F(CdProduto, MenuAbreALista_CodigoDoze_TresProdutos_InativosEmVermelho)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de produtos"));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    EXPECT_FALSE(item(QStringLiteral("MiProdutos"))->isEnabled()) << "open at most once";

    // The code search matches a prefix, not the whole code: "12" brings 12, 120 and 1234. Several
    // later tests list with "12" and then move to 120 or 1234 for this reason.
    listaPorCodigo(t, QStringLiteral("12"));
    QStringList codigos;
    for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
        codigos << t->ADOQryConsulta->record(i).value(0).toString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("1234")}));
    EXPECT_EQ(t->lista->LblListados->text(), QStringLiteral("Listados--> 3"));
    foto(t->window(), QStringLiteral("cdproduto-lista.png"));

    // "Todos": the inactive product is listed, drawn in red.
    t->lista->RGAtvInatv->setItemIndex(0);
    // The choice is set first and the click signal is emitted by hand afterwards, so whatever
    // listens to it already finds index 0 selected. The list is then asked for again with the
    // prefix 5, which matches just product 55.
    Q_EMIT t->lista->RGAtvInatv->clicado(0);
    listaPorCodigo(t, QStringLiteral("5"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 55));
    t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(t->linhaAtual(), 0));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 55));
    const QModelIndex inativo = t->ADOQryConsulta->index(t->linhaAtual(), 1);
    // The drawing handler is called directly with an empty style option. It leaves its colour in
    // the option's palette, so the red can be read from there without painting the grid or
    // examining pixels.
    QStyleOptionViewItem opcao;
    t->DBGrid1DrawColumnCell(opcao, inativo);
    EXPECT_EQ(opcao.palette.color(QPalette::Text), QColor(Qt::red));

    fecha(QStringLiteral("MiProdutos"));
    EXPECT_TRUE(item(QStringLiteral("MiProdutos"))->isEnabled()) << "closing enables the item again";
}

// The set-up follows the regime and the line of business.
TEST_F(CdProduto, PreparoSegueRegimeERamo)
{
    cadastrosBasicos();
    struct Caso {
        const char* regime;
        const char* ramo;
        const char* rotuloCst;
        QStringList situacoes;
        bool sped;
        bool saude;
        int relatorios;
    };
    // Each row changes the regime or the line of business so that their effects can be told apart.
    // Regime S swaps the CST caption and codes for the CSOSN ones, and R opens the Sped tab. Lines
    // D and H show the SUS field, and H alone adds a fifth report.
    const Caso casos[] = {
        {"N", "O", "CST ICMS", {QStringLiteral("000"), QStringLiteral("060")}, false, false, 4},
        {"S", "O", "CSOSN ICMS", {QStringLiteral("0102"), QStringLiteral("0500")}, false, false, 4},
        {"R", "D", "CST ICMS", {QStringLiteral("000"), QStringLiteral("060")}, true, true, 4},
        {"N", "H", "CST ICMS", {QStringLiteral("000"), QStringLiteral("060")}, false, true, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + "/" + c.ramo);
        // The login state has to be in place before the screen opens, since the captions, code
        // lists and visible tabs are decided then. A change made after abreProdutos would leave
        // this case checking the previous set-up.
        EstadoLogin().tpEmpresa = QString::fromLatin1(c.regime);
        EstadoLogin().ramoAtividade = QString::fromLatin1(c.ramo);
        TFrmCdProduto* t = abreProdutos();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Label38->text(), QString::fromLatin1(c.rotuloCst));
        // Item 6 of the search combo repeats the caption of the tax page, so both have to change
        // together when the regime does.
        EXPECT_EQ(t->CmbConsulta->itemText(6), QString::fromLatin1(c.rotuloCst));
        EXPECT_EQ(itens(t->CbxST), c.situacoes);
        EXPECT_EQ(t->PgCtrolDadosProdutos->isTabVisible(TFrmCdProduto::Sped), c.sped);
        EXPECT_EQ(t->edtSUS->isVisibleTo(t->TbSheetMdEspecificacao), c.saude);
        EXPECT_EQ(t->RGPTipo->itens().size(), c.relatorios);
        EXPECT_EQ(t->EditRegimeTributario->text(), zv::cadprodutos::NomeRegimeTributario(QString::fromLatin1(c.regime)));
        EXPECT_EQ(itens(t->CbxTributacao), (QStringList{QStringLiteral("S1"), QStringLiteral("T1"), QStringLiteral("T2")}))
            << "exempt codes ('I') stay out";
        // The credit rate can be typed under regime R alone. The fixed-field mark is checked as
        // well as the read-only state, because unlocking the record for a change would otherwise
        // open this edit under the other regimes too.
        EXPECT_EQ(t->edtAliqCredPisCofins->isReadOnly(), QLatin1String(c.regime) != QLatin1String("R"));
        EXPECT_EQ(campoFixo(t->edtAliqCredPisCofins), QLatin1String(c.regime) != QLatin1String("R"))
            << "under Lucro Real the rate stays open when the record's fields are locked and unlocked";
        // The menu item stays disabled while the screen is open, so the screen must be closed here
        // or the next case could not open a new one with its own settings.
        fecha(QStringLiteral("MiProdutos"));
    }
}

// Empty settings get the screen's defaults; the program-wide copies stay as they were.
TEST_F(CdProduto, PadroesDaTelaNaoMudamAConfiguracaoDoPrograma)
{
    cadastrosBasicos();
    // A single space is used instead of an empty text, so this also shows that a blank regime
    // counts as not set.
    EstadoLogin().tpEmpresa = QStringLiteral(" ");
    EstadoLogin().MostraPedido = QString();
    EstadoLogin().liberaEstoqueCadastro = QString();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(EstadoLogin().tpEmpresa, QStringLiteral(" "));
    EXPECT_EQ(EstadoLogin().MostraPedido, QString());
    EXPECT_EQ(EstadoLogin().liberaEstoqueCadastro, QString());
    // configuracao() returns the screen's own settings with the defaults filled in: N for the
    // regime, S for MostraPedido and N for liberaEstoqueCadastro. Writing these into EstadoLogin
    // instead would change other screens that read it, which the three checks above rule out.
    EXPECT_EQ(t->configuracao().tpEmpresa, QStringLiteral("N"));
    EXPECT_EQ(t->configuracao().MostraPedido, QStringLiteral("S"));
    EXPECT_EQ(t->configuracao().liberaEstoqueCadastro, QStringLiteral("N"));
    // Regime "N" in effect: CST codes and the presumed-profit name.
    EXPECT_EQ(itens(t->CbxST), (QStringList{QStringLiteral("000"), QStringLiteral("060")}));
    EXPECT_EQ(t->EditRegimeTributario->text(), QStringLiteral("Lucro Presumido"));
    EXPECT_TRUE(t->EdtQtdReal->isVisibleTo(t->TbSheetGeral));

    // The screen is closed and opened again because the new MostraPedido value is picked up on
    // opening. With "N" the real quantity and its caption disappear, while the accounting quantity
    // stays.
    fecha(QStringLiteral("MiProdutos"));
    EstadoLogin().MostraPedido = QStringLiteral("N");
    t = abreProdutos();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->EdtQtdReal->isVisibleTo(t->TbSheetGeral));
    EXPECT_FALSE(t->LblQtdREal->isVisibleTo(t->TbSheetGeral));
    EXPECT_TRUE(t->EdtQtdContabil->isVisibleTo(t->TbSheetGeral));
}

// An empty registry is reported when the screen opens; the screen opens anyway.
TEST_F(CdProduto, PreRequisitosAvisadosAoAbrir)
{
    const QString sep = QStringLiteral("\r \r");
    const QString inicio = QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos ");
    // The situation codes come with the database; a database that lost them is told so too.
    sql(QStringLiteral("DELETE FROM CodigoST"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    // The whole list is compared, so a missing, repeated or reordered message fails the test. The
    // order is supplier, maker, group, sub-group, tax code, and the first two send the user to the
    // same menu option.
    EXPECT_EQ(mensagens().textos(),
              (QStringList{inicio + QStringLiteral("um fornecedor!") + sep
                               + QStringLiteral("Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"),
                           inicio + QStringLiteral("um fabricante!") + sep
                               + QStringLiteral("Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"),
                           inicio + QStringLiteral("um grupo!") + sep
                               + QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Grupo "
                                                "dos Produtos"),
                           inicio + QStringLiteral("um sub-grupo!") + sep
                               + QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida "
                                                "Sub-Grupos dos Produtos"),
                           inicio + QStringLiteral("um código tributário!") + sep
                               + QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida "
                                                "Situação Tributária")}));
    fecha(QStringLiteral("MiProdutos"));

    // A supplier that is not a maker still lacks the maker; the rest is there.
    cadastrosBasicos();
    // Suppliers and makers share the Fornecedor table and dsFlag tells them apart. With 'N' in
    // every row the supplier check passes and the maker check fails, which leaves one message.
    sql(QStringLiteral("UPDATE Fornecedor SET dsFlag = 'N'"));
    mensagens().limpa();
    ASSERT_NE(abreProdutos(), nullptr);
    EXPECT_EQ(mensagens().textos(),
              (QStringList{inicio + QStringLiteral("um fabricante!") + sep
                           + QStringLiteral("Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes")}));
}

// Loading fills the data pages from the list row and its look-ups.
TEST_F(CdProduto, CarregaProdutoNasPaginas)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("12"));
    // Opening and listing may have left messages, so they are cleared here and the empty list
    // expected after mostra speaks for the load alone.
    mensagens().limpa();
    mostra(t, 12);
    EXPECT_EQ(mensagens().textos(), QStringList());
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("PARAFUSO 3MM"));
    EXPECT_EQ(t->EdtNotaFiscal->text(), QStringLiteral("PARAFUSO SEXTAVADO 3MM"));
    // The number of decimals belongs to the field, not to the value: the factor 6.0 is shown with
    // three, the prices with two, and the stock with the quantity decimals of the configuration.
    EXPECT_EQ(t->EdtFatorAtacarejo->text(), QStringLiteral("6,000"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("10,00"));
    EXPECT_EQ(t->EdtValCompra->text(), QStringLiteral("6,50"));
    // Stock at the configured quantity decimals (two here).
    EXPECT_EQ(t->EdtQtdContabil->text(), QStringLiteral("14,50"));
    EXPECT_EQ(t->EdtEstoqueEspecifc->text(), QStringLiteral("14,50"));
    EXPECT_EQ(t->EdtPesoBruto->text(), QStringLiteral("0,00")) << "an empty gross weight";
    EXPECT_EQ(t->DtCompra->date(), QDate(2025, 11, 3));
    EXPECT_EQ(t->EdtUnd->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(t->CbxFornecedor->text(), QStringLiteral("DISTRIBUIDORA SOL"));
    EXPECT_EQ(t->Edt_Uf_Forneced->text(), QStringLiteral("MG"));
    EXPECT_EQ(t->CmbSubGrupo->text(), QStringLiteral("PREGOS"));
    EXPECT_EQ(t->CbxFabricante->currentText(), QStringLiteral("FABRICA LUA"));
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    EXPECT_EQ(t->CkbAtivosD->toolTip(), QStringLiteral("Ativa ou desativa o produto"));
    EXPECT_EQ(t->EdtCodigoDic->toolTip(), QStringLiteral("Referência ou código interno do produto"));
    // A promotion in force shows its prices.
    EXPECT_EQ(t->edtPromocaoVarejo->text(), QStringLiteral("3,50"));
    EXPECT_EQ(t->edtPromocaoAtacado->text(), QStringLiteral("3,25"));
    // Tax data: goods with the NCM of classification 1.
    EXPECT_EQ(t->Label13->text(), QStringLiteral("Alí ICMS%"));
    EXPECT_EQ(t->EdtValorImposto->text(), QStringLiteral("20,00")) << "rate plus poverty fund";
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73181500"));
    EXPECT_EQ(t->edtCest->text(), QStringLiteral("0100100"));
    EXPECT_EQ(t->Edit8->text(), QStringLiteral("01"));
    EXPECT_EQ(t->Edit9->text(), QStringLiteral("1,65"));
    EXPECT_EQ(t->Edit11->text(), QStringLiteral("7,60"));
    EXPECT_EQ(t->EditDescricaoCST->text(), QStringLiteral("Tributada integralmente"));
    // Extras, headings, additional codes (highest first) and ingredients.
    EXPECT_EQ(t->Memo1->toPlainText(), QStringLiteral("Aço inox, cabeça sextavada."));
    EXPECT_EQ(t->LblCod->text(), QStringLiteral("12 - "));
    EXPECT_EQ(t->LblAlterou->text(), QStringLiteral("Preço alterado por: 7  02/03/2026"));
    EXPECT_EQ(t->edtDiasValidade->text(), QString()) << "a product without a shelf life shows none";
    // The codes fill one row of the grid from left to right, and the fourth cell stays empty
    // because product 12 has three. The order is that of the text: "99" comes before "3", and "3"
    // before "1000".
    EXPECT_EQ(t->SgCodigos->item(0, 0)->text(), QStringLiteral("99"));
    EXPECT_EQ(t->SgCodigos->item(0, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(t->SgCodigos->item(0, 2)->text(), QStringLiteral("1000"));
    EXPECT_EQ(t->SgCodigos->item(0, 3)->text(), QString());
    EXPECT_EQ(CelulaGrid(t->SgIngredienteProduto, 1, 1), QStringLiteral("ALHO"));
    EXPECT_EQ(CelulaGrid(t->SgIngredienteProduto, 1, 2), QStringLiteral("CEBOLA"));
    EXPECT_EQ(LinhasGrid(t->SgIngredienteProduto), 4);
    // The code is repeated in edits outside the main code field, and they have to follow the
    // product loaded or they would name a different one.
    for (QLineEdit* e : {t->Edit1, t->EdtCodigo, t->EdtCodigoProduto})
        EXPECT_EQ(e->text(), QStringLiteral("12"));
    // Every page is brought up once, with the pending events handled before the picture is taken,
    // so that it shows the page fully laid out. The first page is selected again afterwards, since
    // the checks that follow start from it.
    for (int pagina = 0; pagina < t->PgCtrolDadosProdutos->count(); ++pagina) {
        t->PgCtrolDadosProdutos->setCurrentIndex(pagina);
        processa();
        foto(t->window(), QStringLiteral("cdproduto-dados-%1.png").arg(pagina));
    }
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);

    // A service: the municipal service code, the ISS caption; an empty purchase date shows the
    // server's date.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 4, 9), QTime(8, 0)));
    // With the data page in front, moving the list to another row is enough to load that product.
    // Product 1234 has no purchase date, so DtCompra takes the server date fixed just above, 9
    // April 2026, which has to be set before this move.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 1234));
    processa();
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("1234"));
    EXPECT_EQ(t->Label13->text(), QStringLiteral("Alí ISS%"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("1401"));
    EXPECT_EQ(t->DtCompra->date(), QDate(2026, 4, 9));
    EXPECT_EQ(t->edtPromocaoVarejo->text(), QStringLiteral("0,00")) << "no promotion in force";
    EXPECT_EQ(t->SgCodigos->item(0, 0)->text(), QString()) << "the previous product's codes are gone";
}

// The load moment is the server's: the save compares it with movements stamped by the server.
TEST_F(CdProduto, MomentoDaCargaEhDoServidor)
{
    catalogo();
    // The two clocks are fixed almost five years apart, so a load moment taken from the
    // workstation would differ plainly from the expected one. Both are fixed before mostrando,
    // because the moment is recorded during the load.
    const QDateTime servidor(QDate(2026, 5, 20), QTime(14, 30, 5));
    zv::db::Relogio::fixaServidor(servidor);
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2031, 1, 1), QTime(1, 2, 3)));
    TFrmCdProduto* t = mostrando(120);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("120"));
    EXPECT_EQ(t->dtInicioSessao, servidor);
}

// A product for sale without a classification is reported when it is shown; an empty list says so.
TEST_F(CdProduto, AvisosDaCarga)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    // The prefix 5 matches product 55 alone, which is inactive and so left out by the default
    // filter. This gives an empty list although the table has products.
    listaPorCodigo(t, QStringLiteral("5"));
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0) << "the inactive product is not listed";
    mensagens().limpa();
    // Changing to the data page is what starts the load, so the message is cleared before and read
    // after it. BtnMdNovo has to stay enabled, as an empty list must not stop the user from adding
    // a product.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nenhum produto encontrado.")});
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(t->BtnMdNovo->isEnabled());

    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    // The product is changed before the list is run, since the load works from the list row. Item
    // type 00 is the one the message calls "Mercadoria para Revenda", and without a classification
    // it has no NCM to show.
    sql(QStringLiteral("UPDATE Produto SET cdClassificacaoFiscal = NULL, dsTIPO_ITEM = '00' WHERE cdProduto = 120"));
    listaPorCodigo(t, QStringLiteral("120"));
    mensagens().limpa();
    mostra(t, 120);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para Revenda")});
}

// The federal deduction by regime, ICMS situation and the NCM's PIS+COFINS rate.
TEST(DeducaoFederal, PorRegimeSituacaoETaxaDoNcm)
{
    struct Caso {
        const char* regime;
        const char* situacao;
        bool temNcm;
        double taxa;
        double esperado;
    };
    // Regimes R and N give 9.25 and 3.65 when there is an NCM whose rate is zero, and 0 when the
    // rate is above zero or the NCM is missing. Regime S looks at the situation instead: 0500
    // gives the 4.5 passed in, whether the rate is 3 or 0, and 0102 gives 0. Regime E gives 0.
    const Caso casos[] = {
        {"R", "000", true, 0, 9.25},     {"N", "000", true, 0, 3.65},   {"R", "000", true, 9.25, 0},
        {"N", "000", false, 0, 0},       {"S", "0500", true, 3, 4.5},   {"S", "0102", true, 3, 0},
        {"S", "0500", true, 0, 4.5},     {"E", "000", true, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + " " + c.situacao);
        EXPECT_DOUBLE_EQ(zv::cadprodutos::DeducaoFederal(QString::fromLatin1(c.regime), QString::fromLatin1(c.situacao),
                                                         4.5, c.temNcm, c.taxa),
                         c.esperado);
    }
}

// Under real profit the screen takes the deduction of an NCM without PIS/COFINS and no credit;
// with PIS/COFINS the credit is the NCM's rate.
TEST_F(CdProduto, DeducaoECreditoNaCarga)
{
    catalogo();
    EstadoLogin().tpEmpresa = QStringLiteral("R");
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("12"));
    // Product 120 is in the list made with the prefix 12. Its NCM has a zero rate, so under regime
    // R the deduction is 9.25 and there is no credit. Product 12 is the reverse: 1.65 + 7.60 gives
    // a credit of 9.25 and no deduction.
    mostra(t, 120);
    EXPECT_DOUBLE_EQ(t->vDesc_Federal, 9.25);
    EXPECT_DOUBLE_EQ(t->vauxi_Credito_PIS_COFINS, 0);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 12));
    processa();
    EXPECT_DOUBLE_EQ(t->vDesc_Federal, 0);
    EXPECT_DOUBLE_EQ(t->vauxi_Credito_PIS_COFINS, 9.25);

    // VerificaNcm: an unknown code is reported and keeps the deduction; a known one shows its NCM.
    mensagens().limpa();
    // No classification has the code 77, so the NCM of product 12 stays on the screen. Code 2 is
    // then found, and because the deduction was 0 until here, the 9.25 checked at the end can come
    // only from that second call.
    t->pgTributos->VerificaNcm(QStringLiteral("77"), QStringLiteral("R"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("NCM deste produto não foi encontrado, para verificar valor do Pis e do Cofins!"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73181500"));
    t->pgTributos->VerificaNcm(QStringLiteral("2"), QStringLiteral("R"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73170090"));
    EXPECT_DOUBLE_EQ(t->vDesc_Federal, 9.25);
}

// A product without a fiscal classification shows the same costs and margin whichever product was
// shown before it: the deduction of the NCM without PIS/COFINS shown before is not carried over.
TEST_F(CdProduto, ProdutoSemNcmNaoHerdaADeducaoDoAnterior)
{
    catalogo();
    EstadoLogin().tpEmpresa = QStringLiteral("R");
    // The null classification is the point of this product, and the purchase price and other taxes
    // give it costs that a wrong deduction would alter. Its code begins with 12 so that one list
    // holds it together with both products shown before it.
    produto({125, QStringLiteral("PORCA SEM NCM"),
             aVenda({{QStringLiteral("cdClassificacaoFiscal"), QVariant()},
                     {QStringLiteral("vlCompra"), 5.0},
                     {QStringLiteral("nrOutrosImpostos"), 10.0}})});
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("12"));
    // Shows one product, then 125, and returns the cost and margin texts of 125. Anything the
    // first load leaves behind would show up as a difference between two calls.
    const auto custos = [&](int anterior) {
        mostra(t, anterior);
        mostra(t, 125);
        return QStringList{t->LblOutrosImpostos->text(), t->LblCustoFinal->text(), t->EdtMargem->text()};
    };
    // Product 12 leaves a deduction of 0 behind and product 120 leaves 9.25. Equal texts after
    // both mean that loading 125 resets the value instead of keeping the old one.
    const QStringList depoisDoDoze = custos(12);
    EXPECT_EQ(custos(120), depoisDoDoze);
    EXPECT_DOUBLE_EQ(t->vDesc_Federal, 0);
    EXPECT_DOUBLE_EQ(t->vauxi_Credito_PIS_COFINS, 0);
}

// The margins and markups are worked back from the prices over the final cost, each step on the
// rounded text of the previous one. The acquisition cost comes from the cost composition: here the
// purchase price, with no tax on the sale.
TEST_F(CdProduto, MargemEMarkupDosPrecos)
{
    catalogo();
    // All the rates of this tax code are zero, so no tax on the sale enters the cost and the final
    // cost equals the purchase price. The expected margins can then be worked out from two
    // numbers.
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida) "
                       "VALUES ('Z0', 'C', 0, 0, 0, 0)"));
    // The screen is built directly in this test and not through abreProdutos, so its rights are
    // granted here. Right 121 is the one that opens the price composition page.
    permite(19, QStringLiteral("VNAEI"));
    permite(121, QStringLiteral("V"));
    struct Caso {
        double varejo;
        QString aquisicao;
        const char* tipoItem;
        const char* margem;
        const char* margemValor;
        const char* markup;
    };
    // With price 10 and cost 8 the gain is 2: 2 / 8 is a margin of 25%, and 2 / 10 a markup of
    // 20%. Price 0 gives -100% and a markup of 0, and cost 0 gives a margin of 0 and a markup of
    // 100%, so neither case divides by zero. Cost 3 gives 7 / 3 = 233,33% and 7 / 10 = 70%. Item
    // type 07 keeps the gain of 2,000 but shows both percentages as 0.
    const Caso casos[] = {
        {10, QStringLiteral("8,00"), "00", "25,00", "2,000", "20,00"},
        {0, QStringLiteral("8,00"), "00", "-100,00", "-8,000", "0,00"},
        {10, QStringLiteral("0,00"), "00", "0,00", "0,00", "100,00"},
        {10, QStringLiteral("3,00"), "00", "233,33", "7,000", "70,00"},
        {10, QStringLiteral("8,00"), "07", "0,00", "2,000", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.varejo);
        sql(QStringLiteral("UPDATE Produto SET vlPreco = :p, dsTIPO_ITEM = :t, vlCompra = :c, dsCodTributacao = 'Z0' "
                           "WHERE cdProduto = 120"),
            {{"p", c.varejo}, {"t", QString::fromLatin1(c.tipoItem)}, {"c", zv::cadprodutos::numero(c.aquisicao)}});
        // The screen is created after the update and destroyed at the end of the pass, so no cost
        // or margin of one case can reach the next.
        TFrmCdProduto t;
        t.show();
        processa();
        t.CmbConsulta->setCurrentIndex(0);
        t.edtConsulta->setText(QStringLiteral("120"));
        // The list is run by calling its method instead of pressing a key or button. The product
        // has to be listed and located before the data page is shown, because that change of page
        // loads the current row.
        t.lista->AtualizaQryConsulta();
        processa();
        ASSERT_TRUE(t.LocalizaConsulta(QStringLiteral("Código"), 120));
        t.PgCtrolMdCadastro->setCurrentWidget(t.TBSheetMdCadastroDados);
        processa();
        EXPECT_EQ(t.LblCustoFinal->text(), c.aquisicao);
        EXPECT_EQ(t.EdtMargem->text(), QString::fromLatin1(c.margem));
        EXPECT_EQ(t.LblMargem->text(), QString::fromLatin1(c.margemValor));
        EXPECT_EQ(t.EdtMarkup->text(), QString::fromLatin1(c.markup));
        // The load's recompute from the margin may show it with three decimals.
        EXPECT_DOUBLE_EQ(zv::cadprodutos::numero(t.LblPrecoSugerido->text()), c.varejo);
    }
}

// Rights: a change needs 19 "A"; a new product needs 121 "V" (asked silently) and 19 "N".
TEST_F(CdProduto, DireitosDeAlterarEIncluir)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("12"));
    mostra(t, 12);
    mensagens().limpa();
    clica(t->BtnMdAlterar);
    // One denial per click is expected. For a new product it comes from right 19, since the lack
    // of right 121 gives no message, as the next test shows.
    EXPECT_EQ(mensagens().textos(), QStringList{AcessoNegado});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());

    mensagens().limpa();
    clica(t->BtnMdNovo);
    EXPECT_EQ(mensagens().textos(), QStringList{AcessoNegado});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12")) << "the shown product is loaded again";
}

// Right 19 is granted in full and 121 is not, so the refusal of a new product can come from the
// cost right alone. The same missing right hides the price composition tab.
TEST_F(CdProduto, SemDireitoDeCustoNaoIncluiNemVeAPaginaDePrecos)
{
    catalogo();
    permite(19, QStringLiteral("VNAEI"));
    auto* t = abrePeloMenu<TFrmCdProduto>(QStringLiteral("MiProdutos"));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->PgCtrolDadosProdutos->isTabVisible(TFrmCdProduto::ComposicaoPreco));
    listaPorCodigo(t, QStringLiteral("12"));
    mostra(t, 12);
    mensagens().limpa();
    clica(t->BtnMdNovo);
    EXPECT_EQ(mensagens().textos(), QStringList()) << "the cost right is asked without a message";
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

// A change opens the fields; cancelling discards what was typed and locks them again.
TEST_F(CdProduto, AlterarECancelar)
{
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    EXPECT_FALSE(t->CbxTributacao->isEnabled());
    // Browsing opens the batches once their screen is registered.
    EXPECT_EQ(t->BtnIteLote->isEnabled(), TemTela(QStringLiteral("TFrmcdLote")));
    clica(t->BtnMdAlterar);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(t->EdtDescricao->isReadOnly());
    EXPECT_TRUE(t->CbxTributacao->isEnabled());
    EXPECT_TRUE(t->EdtCodProd->isReadOnly()) << "the code is never typed";
    EXPECT_FALSE(t->EdtMercosul->isReadOnly()) << "the NCM number is typed or chosen with *";
    EXPECT_TRUE(t->EdtQtdContabil->isReadOnly()) << "stock is not edited here";
    EXPECT_FALSE(t->BtnIteLote->isEnabled());
    EXPECT_TRUE(t->BtnFotos->isEnabled());
    EXPECT_FALSE(t->CbxTpProduto->isEnabled()) << "medicine fields only for veterinary and hospital stores";
    // Entering the change keeps the invoice description and the bar code as they were stored, so
    // that they can still be compared once the user has typed over them.
    EXPECT_EQ(t->notaFiscalAnterior, QStringLiteral("PARAFUSO SEXTAVADO 3MM"));
    EXPECT_EQ(t->codBarrasAnterior, QStringLiteral("7891234567895"));
    EXPECT_FALSE(t->BtnMdNovo->isEnabled());
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
    // Typing alters the edit alone. After the cancel the stored text is back, so the cancel has to
    // reload the product and not merely lock the fields.
    t->EdtDescricao->setText(QStringLiteral("OUTRO NOME"));
    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("PARAFUSO 3MM"));
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    EXPECT_TRUE(t->BtnMdNovo->isEnabled());
}

// A new product: with a list, the question decides between a copy of the shown product and an
// empty one; the code proposed is the next free one and the costs come from the configuration.
TEST_F(CdProduto, NovoProdutoCopiaOuVazio)
{
    catalogo();
    // The configuration is changed before the screen opens so that both kinds of new product, the
    // copy and the empty one, start with a fixed cost of 12,50. The copy also shows other taxes at
    // 6,00.
    sql(QStringLiteral("UPDATE Configuracao SET NrCustoFixo = 12.5, NrOutrosImpostos = 6"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);

    mensagens().limpa();
    // The answer is queued before the click because the question is asked and answered inside it.
    // True makes a copy of the product shown; false, used further down, gives an empty form.
    mensagens().responde({true});
    clica(t->BtnMdNovo);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja cadastrar um produto semelhante a este?")});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    // The code is one past the highest stored, 1234 + 1, and not the first gap, as 13 is free too.
    // Nothing is written yet, so the same proposal could come up again after a cancel.
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("1235"));
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("PARAFUSO 3MM")) << "a copy keeps the description";
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("10,00"));
    EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("1"));
    // These values identify one product, on invoices or by its codes, so the copy must not repeat
    // them. The stock starts at zero for the same reason, while prices and classification are
    // kept.
    for (QLineEdit* e : {t->EdtNotaFiscal, t->EdtCodFabrica, t->EdtcEAN, t->EdtReferencia})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_EQ(t->EdtQtdContabil->text(), QStringLiteral("0,000"));
    EXPECT_EQ(t->EdtCustoFixo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(t->EdtOutrosImpostos->text(), QStringLiteral("6,00"));
    EXPECT_FALSE(t->EdtDescricao->isReadOnly());
    foto(t->window(), QStringLiteral("cdproduto-novo.png"));

    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12")) << "cancelling shows the list's product again";
    mensagens().responde({false});
    clica(t->BtnMdNovo);
    EXPECT_EQ(t->EdtDescricao->text(), QString());
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtValCompra->text(), QStringLiteral("0,000"));
    EXPECT_EQ(t->EdtReducao->text(), QStringLiteral("0,0000"));
    EXPECT_EQ(t->LblCustoFinal->text(), QStringLiteral("0,00"));
    // The empty form leaves the unit without a choice, so the user has to pick one, whereas the
    // item type starts at its first entry and the product starts active.
    EXPECT_EQ(t->EdtUnd->currentIndex(), -1);
    EXPECT_EQ(t->CbxFornecedor->text(), QString());
    EXPECT_EQ(t->CBxTpItem->currentIndex(), 0);
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    EXPECT_EQ(t->EdtCustoFixo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(t->EditRegimeTributario2->text(), QStringLiteral("Lucro Presumido"));

    // The formula and ingredient pages wait for the save; "Geral" keeps its required fields.
    mensagens().limpa();
    // Two checks guard this move, and the required fields come first. The tab goes back to Geral,
    // and the message names the description alone although other required fields are empty too.
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Formula);
    processa();
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), int(TFrmCdProduto::Geral));
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Descrição\".")})
        << "leaving Geral without the description";
    t->EdtDescricao->setText(QStringLiteral("NOVO"));
    t->EdtNotaFiscal->setText(QStringLiteral("NOVO"));
    t->EdtUnd->setCurrentIndex(0);
    t->CbxCdFornecedor->setText(QStringLiteral("100"));
    t->EdtCdFabricante->setText(QStringLiteral("200"));
    t->EdtCdGrupo->setText(QStringLiteral("1"));
    t->EdtcdSubGrupo->setText(QStringLiteral("10"));
    // With the required fields of Geral filled, the same move gets as far as the second check:
    // formula and ingredients need a product already saved, so the tab returns to Geral again.
    mensagens().limpa();
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Formula);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Salve o produto antes de alterar a formula/ingredientes")});
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), int(TFrmCdProduto::Geral));

    // The tax page needs the ECF code and, for goods, the CST.
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    mensagens().limpa();
    t->CbxTributacao->setCurrentIndex(-1);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Especificacao);
    processa();
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), int(TFrmCdProduto::InfoTributaria));
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Cód Alíquota\".")});
    // The page is put in the state of a service by hand, with the tax code S1 and the ISS caption
    // in Label13. The CST is then emptied to show that it is required for goods and not for
    // services.
    t->CbxTributacao->setCurrentText(QStringLiteral("S1"));
    t->Label13->setText(QStringLiteral("Alí ISS%"));
    t->CbxST->setCurrentIndex(-1);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Especificacao);
    processa();
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), int(TFrmCdProduto::Especificacao)) << "a service needs no CST";
}

// With no product listed there is nothing to copy, so the question is skipped and the empty form
// opens at once. No product is stored either, so the proposed code is 1.
TEST_F(CdProduto, NovoComListaVaziaNaoPergunta)
{
    cadastrosBasicos();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    ASSERT_TRUE(t->BtnMdNovo->isEnabled());
    mensagens().limpa();
    clica(t->BtnMdNovo);
    EXPECT_EQ(mensagens().textos(), QStringList());
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("1"));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
}

// Exits of the value edits.
TEST_F(CdProduto, SaidaDosCamposDeValor)
{
    cadastrosBasicos();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    t->EdtMultiplicador->setText(QStringLiteral("2"));
    // Each row gives the edit, its exit handler, the text typed and the text expected. Blank and
    // negative inputs turn into zero with the field's own decimals, and the sale factor treats
    // "abc" the same way. The purchase price rounds halves up: 4,125 becomes 4,13. The last sale
    // factor, 1,25, stays in its edit and is used after the table.
    confereSaidas(t, {
        {t->EdtFatorAtacarejo, geral(&zv::cadprodutos::PaginaGeral::EdtFatorAtacarejoExit), "", "0,000"},
        {t->EdtFatorAtacarejo, geral(&zv::cadprodutos::PaginaGeral::EdtFatorAtacarejoExit), " ", "0,000"},
        {t->EdtFatorAtacarejo, geral(&zv::cadprodutos::PaginaGeral::EdtFatorAtacarejoExit), "2,5", "2,500"},
        {t->EdtFatorVenda, sped(&zv::cadprodutos::PaginaSped::EdtFatorVendaExit), "-1", "0,000"},
        {t->EdtFatorVenda, sped(&zv::cadprodutos::PaginaSped::EdtFatorVendaExit), "abc", "0,000"},
        {t->EdtFatorVenda, sped(&zv::cadprodutos::PaginaSped::EdtFatorVendaExit), "1,25", "1,250"},
        // A quantity at the configured quantity decimals (two here).
        {t->EdtQtdMinima, geral(&zv::cadprodutos::PaginaGeral::EdtQtdMinimaExit), " ", "0,00"},
        {t->EdtQtdMinima, geral(&zv::cadprodutos::PaginaGeral::EdtQtdMinimaExit), "3,1", "3,10"},
        {t->EdtValCompra, preco(&zv::cadprodutos::PaginaPreco::EdtValCompraExit), "", "0,00"},
        {t->EdtValCompra, preco(&zv::cadprodutos::PaginaPreco::EdtValCompraExit), "-4", "0,00"},
        {t->EdtValCompra, preco(&zv::cadprodutos::PaginaPreco::EdtValCompraExit), "4,125", "4,13"},
    });
    // The product is that of the sale factor left by the table, 1,25, and the multiplier 2 set at
    // the start; the wholesale factor 2,5 has no part in it.
    EXPECT_EQ(t->EdtPVFator->text(), QStringLiteral("2,50")) << "factor times multiplier, price decimals";
    // Unlike the sale factor, this edit refuses a text that is not a number. The handler throws
    // before it writes to the field, so the user's text remains there to be corrected.
    t->EdtQtdMinima->setText(QStringLiteral("x1"));
    EXPECT_THROW(t->pgGeral->EdtQtdMinimaExit(), zv::Erro);
    EXPECT_EQ(t->EdtQtdMinima->text(), QStringLiteral("x1"));
    t->EdtValCompra->setText(QStringLiteral("1,2,3"));
    EXPECT_THROW(t->pgPreco->EdtValCompraExit(), zv::Erro);
    EXPECT_EQ(t->EdtValCompra->text(), QStringLiteral("1,2,3")) << "a text that is not a price stays as typed";
}

// The product details print (Especificações): code and description as title, the price and the text.
TEST_F(CdProduto, ImprimeEspecificacao)
{
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    const auto paginas = previa([t] { t->pgEspecificacao->ImprimeEspecificacao(); }, QStringLiteral("cdproduto-especificacao.png"));
    ASSERT_NE(paginas, nullptr);
    // Stops the test here if no page was produced, since front() on an empty container is
    // undefined behaviour.
    ASSERT_FALSE(paginas->paginas.empty());
    QStringList textos;
    for (const auto& item : paginas->paginas.front().itens)
        textos << item.texto;
    // The title joins the code, a dash and the description with two spaces after the dash, and the
    // comparison includes both.
    EXPECT_TRUE(textos.contains(QStringLiteral("12 -  PARAFUSO 3MM"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("10,00")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Aço inox, cabeça sextavada.")));
}

} // namespace

namespace {

// Choosing a row, navigating, and the print page's buttons by the inner page shown.
TEST_F(CdProduto, EscolhaNavegacaoEPaginaDeImpressao)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("12"));
    // The row is located first so that linhaAtual gives its position. The double click then lands
    // on that row's second column and opens the data page with product 120.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 120));
    clicaDuasVezes(t->DBGrid1, t->ADOQryConsulta->index(t->linhaAtual(), 1));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("120"));
    EXPECT_TRUE(t->CustodeMercadorias1->isVisible());
    EXPECT_TRUE(t->Listarentradasdoproduto1->isVisible());
    // The buttons follow the order of the list, which is 12, 120, 1234: next goes from 120 to
    // 1234, and first goes back to 12.
    clica(t->BtnMdProximo);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("1234"));
    clica(t->BtnMdPrimeiro);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));

    // Over "Especificações" the print page keeps the browsing buttons; over another inner page
    // only printing and leaving remain.
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Especificacao);
    // The inner page is chosen before the print page opens, because the buttons of the print page
    // depend on which inner page was left in front.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    EXPECT_TRUE(t->BtnMdAlterar->isEnabled());
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_FALSE(t->CustodeMercadorias1->isVisible());
    EXPECT_EQ(t->SgCodigos->item(0, 0)->text(), QStringLiteral("99"));
    foto(t->window(), QStringLiteral("cdproduto-impressao.png"));

    // A change from the print page opens only the out-of-state reduction; cancelling returns
    // to the data page.
    clica(t->BtnMdAlterar);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    // The same button that opens the whole form on the data page opens one field here. The
    // description is checked to be still locked, so a change started from the print page cannot
    // reach the rest of the record.
    EXPECT_TRUE(t->edtDistRed->isEnabled());
    EXPECT_FALSE(t->edtDistRed->isReadOnly());
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_FALSE(t->edtDistRed->isEnabled());
    EXPECT_FALSE(t->BtnMdNovo->isEnabled()) << "over Especificações";

    // The same visit is repeated with Geral as the inner page. Now the five record buttons are
    // off, while printing and leaving still work.
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    for (QPushButton* b : {t->BtnMdNovo, t->BtnMdAlterar, t->BtnMdExcluir, t->BtnMdSalvar, t->BtnMdCancelar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_TRUE(t->BtnMdSair->isEnabled());

    // A double click on an empty list changes nothing.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    // No code in the catalogue begins with 9, so the list is empty. The double click then has no
    // valid cell and must not open the data page without a product.
    listaPorCodigo(t, QStringLiteral("9"));
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 0);
    clicaDuasVezes(t->DBGrid1, {});
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
}

// The formula page shows the made quantity and the yield, 1 where none is stored; the formula
// and ingredient pages disable the standard buttons (they save through their own).
TEST_F(CdProduto, PaginaDaFormula)
{
    catalogo();
    // The two values take different paths: 2.5 is shown as stored, while the yield of 0 is
    // replaced by 1, which keeps it usable as a divisor.
    sql(QStringLiteral("UPDATE Produto SET qtdFabricada = 2.5, nrRendimento = 0 WHERE cdProduto = 12"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Formula);
    processa();
    EXPECT_EQ(t->edtQtdFabricada->text(), QStringLiteral("2,50")); // the configured two quantity decimals
    EXPECT_EQ(t->edtQtdRendimento->text(), QStringLiteral("1,00"));
    EXPECT_EQ(t->EdtFormula->text(), QStringLiteral("PARAFUSO 3MM"));
    for (QPushButton* b : {t->BtnMdImprimir, t->BtnMdAlterar, t->BtnMdNovo, t->BtnMdExcluir, t->BtnMdSalvar, t->BtnMdCancelar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Returning to an ordinary page has to enable the buttons again, or a visit to the formula
    // page would leave the record impossible to change.
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);
    processa();
    EXPECT_TRUE(t->BtnMdAlterar->isEnabled());
}

} // namespace

namespace {

// With re-marking informed, the pending prices stand in the current prices' place and the
// markers show a price or final cost not yet re-marked.
TEST_F(CdProduto, MarcasDePrecoAlteradoComRemarcacao)
{
    catalogo();
    // Set before the screen opens, because this setting decides which price edit is visible:
    // edtValorNovo takes the place of EdtValor.
    EstadoLogin().informarRemarcacao = true;
    struct Caso {
        double preco, precoNovo, custoAntes;
        bool marcado;
    };
    // The final cost shown is 0,00 here (no purchase side): a stored cost of 0 reads as unchanged.
    const Caso casos[] = {{10, 11, 0, true}, {10, 10, 0, false}, {10, 10, 5, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.precoNovo);
        // The first case is marked because the pending price 11 differs from 10. The second has
        // equal prices and a stored cost of 0, the same as the cost shown, so nothing is marked.
        // The third has equal prices too, but its stored cost of 5 differs from 0, and that alone
        // sets the marker.
        sql(QStringLiteral("UPDATE Produto SET vlPreco = :p, vlPrecoNovo = :n, nrCustoFinal_V_Antes = :c WHERE cdProduto = 120"),
            {{"p", c.preco}, {"n", c.precoNovo}, {"c", c.custoAntes}});
        TFrmCdProduto* t = abreProdutos();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->EdtValor->isVisibleTo(t->TabSheetComposicaoPreco));
        EXPECT_TRUE(t->edtValorNovo->isVisibleTo(t->TabSheetComposicaoPreco));
        listaPorCodigo(t, QStringLiteral("120"));
        mostra(t, 120);
        EXPECT_EQ(t->shpPrecoAlterado1->isVisibleTo(t->TabSheetComposicaoPreco), c.marcado);
        // The suggested price is worked from the pending price, so the first case shows 11,00 and
        // not the current 10,00.
        EXPECT_EQ(t->LblPrecoSugerido->text(), zv::formataNumero(c.precoNovo, 2, false)) << "the pending price counts";
        fecha(QStringLiteral("MiProdutos"));
    }
}

} // namespace

// At 1366×768 the screen fits the main window's work area with its button column in view (the
// pages scroll), and the retained-MVA sign is a picture rather than a character the font may lack.
TEST_F(CdProduto, CabeEm1366x768ComOsBotoesVisiveis)
{
    catalogo();
    // The window is resized and its events are handled before the screen opens, so that the screen
    // is placed in a work area that already has its final size.
    p->resize(1366, 768);
    processa();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    // The geometry of an MDI child is relative to the viewport of the MDI area, so that viewport
    // is the frame to compare with and not the main window.
    QWidget* area = p->mdi()->viewport();
    ASSERT_NE(t->janelaMdi(), nullptr);
    EXPECT_TRUE(area->rect().contains(t->janelaMdi()->geometry()));
    // The button lies several widgets deep, so its corner is mapped to the work area before the
    // comparison. Its own position would be relative to its parent and prove nothing about being
    // in view.
    const QRect sair(t->BtnMdSair->mapTo(area, QPoint(0, 0)), t->BtnMdSair->size());
    EXPECT_TRUE(area->rect().contains(sair));
    auto* info = acha<QLabel>(t, QStringLiteral("Image2"));
    ASSERT_NE(info, nullptr);
    // An empty text together with a pixmap shows that the sign is drawn as a picture. The tooltip
    // is required as well, because a picture alone does not say what it means.
    EXPECT_TRUE(info->text().isEmpty());
    EXPECT_FALSE(info->pixmap().isNull());
    EXPECT_FALSE(info->toolTip().isEmpty());
    foto(p, QStringLiteral("produto-1366x768.png"));
}
