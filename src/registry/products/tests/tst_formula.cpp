// The formula page of the product screen: choosing components (typed or through the look-up),
// the grid's rows and fixed quantities, storing in one transaction with its right, the possible
// stock, the items view and the formula print with a simulated production run.
#include "TesteConsultas.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/FuncoesGrade.h"
#include "products/tela/FormulaProduto.h"
#include "products/tela/ListaCadastroProdutos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlRecord>
#include <QTableWidget>

using namespace zv::teste;
namespace cp = zv::cadprodutos;

namespace {

const QString JaExiste = QStringLiteral("Já existe esse produto para esta fórmula!");

class Formula : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        EstadoLogin().CasasQtd = 2;
        // 50 a manufactured bread; its components 61 (flour, stock 40) and 62 (yeast, stock 3);
        // 63 inactive; 64 a bag (item type "02": packaging).
        produto({50, QStringLiteral("PÃO CASEIRO"),
                 {{QStringLiteral("tipoComposicao"), 1}, {QStringLiteral("dsProdutoNota"), QStringLiteral("PAO CASEIRO")},
                  {QStringLiteral("vlPreco"), 20.0}, {QStringLiteral("nrCustofinal_v"), 15.0}}});
        produto({61, QStringLiteral("FARINHA"),
                 {{QStringLiteral("dsProdutoNota"), QStringLiteral("FARINHA DE TRIGO")}, {QStringLiteral("dsUnidade"), QStringLiteral("KG")},
                  {QStringLiteral("nrQtdReal"), 40.0}, {QStringLiteral("vlPreco"), 5.0}, {QStringLiteral("vlAtacado"), 4.0},
                  {QStringLiteral("vlCompra"), 2.5}, {QStringLiteral("nrCustoAquisicao"), 3.0},
                  {QStringLiteral("cdFabricante"), QStringLiteral("7890000000611")}, {QStringLiteral("dsReferencia"), QStringLiteral("F-1")},
                  {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("01")}}});
        produto({62, QStringLiteral("FERMENTO"),
                 {{QStringLiteral("dsProdutoNota"), QStringLiteral("FERMENTO BIOLOGICO")}, {QStringLiteral("nrQtdReal"), 3.0},
                  {QStringLiteral("vlPreco"), 2.0}, {QStringLiteral("vlAtacado"), 1.5}, {QStringLiteral("vlCompra"), 1.0},
                  {QStringLiteral("nrCustoAquisicao"), 4.0}}});
        produto({63, QStringLiteral("SAL ANTIGO"), {{QStringLiteral("dsAtivo"), QStringLiteral("N")}}});
        produto({64, QStringLiteral("SACO"),
                 {{QStringLiteral("dsProdutoNota"), QStringLiteral("SACO PAPEL")}, {QStringLiteral("nrQtdReal"), 100.0},
                  {QStringLiteral("nrCustoAquisicao"), 1.0}, {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("02")}}});
    }

    // The product screen from its menu item, showing the formula page of product 50.
    TFrmCdProduto* abreFormula(const QString& modos = QStringLiteral("VNAEI"), int codigo = 50)
    {
        TFrmCdProduto* t = abreProdutos(modos);
        if (!t)
            return nullptr;
        listaPorCodigo(t, QString::number(codigo));
        mostra(t, codigo);
        t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Formula);
        processa();
        return t;
    }

    template <typename T = QWidget>
    T* w(TFrmCdProduto* t, const char* nome) { return acha<T>(t, QString::fromLatin1(nome)); }

    // Types a component code and presses Enter in it.
    void codigo(TFrmCdProduto* t, const QString& c)
    {
        auto* e = w<QLineEdit>(t, "EdtCdCodigo");
        e->clear();
        digita(e, c);
        tecla(e, Qt::Key_Return);
        processa();
    }
    // Types a component and its quantity, Enter in the quantity.
    void inclui(TFrmCdProduto* t, const QString& c, const QString& quantidade)
    {
        codigo(t, c);
        auto* q = w<QLineEdit>(t, "EdtQtdFormula");
        q->clear();
        digita(q, quantidade);
        tecla(q, Qt::Key_Return);
        processa();
    }
    QStringList coluna(TFrmCdProduto* t, int c)
    {
        QStringList r;
        for (int linha = 1; linha < LinhasGrid(t->SgFormulacao); ++linha)
            r << CelulaGrid(t->SgFormulacao, c, linha);
        return r;
    }
    // A double click on a row, as the mouse gives it: the click that starts it, then the double click.
    void clicaDuasVezes(TFrmCdProduto* t, int linha)
    {
        clicaLinha(t, linha);
        duploClique(t->SgFormulacao, t->SgFormulacao->model()->index(linha - 1, 1));
        processa();
    }
    // A click on a row of the grid, as the mouse gives it (press, then release).
    void clicaLinha(TFrmCdProduto* t, int linha)
    {
        QTableWidget* g = t->SgFormulacao;
        const QPoint p = g->visualRect(g->model()->index(linha - 1, 1)).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        }
        processa();
    }
    QString componente(TFrmCdProduto* t) { return w<QComboBox>(t, "CbdescFormula")->currentText(); }
    QStringList formula(int produto = 50)
    {
        QStringList r;
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProdFormula, nrQtd, qtdFixa FROM Formula WHERE cdProduto = :p ORDER BY cdProdFormula"));
        q.executa({{"p", produto}});
        while (q.proxima())
            r << QStringLiteral("%1:%2:%3").arg(q.valor(0).toString(), zv::formataNumero(q.valor(1).toDouble(), 2, false),
                                               q.valor(2).toString());
        return r;
    }
    int eventos() { return um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '1' AND dsLancamento = '50'")).toInt(); }
};

// Typed (Enter or leaving the field) or picked in the look-up, a component must be an active
// product other than the product itself; anything else empties the code and the name.
TEST_F(Formula, ComponenteAtivoENaoOProprioProduto)
{
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    auto* cd = w<QLineEdit>(t, "EdtCdCodigo");
    struct Caso {
        const char* codigo;
        const char* nome; // empty: refused
        const char* unidade;
    };
    const Caso casos[] = {{"61", "FARINHA", "KG"}, {"63", "", ""}, {"50", "", ""}, {"999", "", ""}, {"62", "FERMENTO", "UN"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Enter in the code.
        codigo(t, QString::fromLatin1(c.codigo));
        EXPECT_EQ(componente(t), QString::fromUtf8(c.nome));
        EXPECT_EQ(cd->text(), *c.nome ? QString::fromLatin1(c.codigo) : QString());
        EXPECT_EQ(w<QLineEdit>(t, "edtUnidadeF")->text(), QString::fromLatin1(c.unidade));
        // Typed and left with the mouse: the same checks.
        cd->clear();
        w<QComboBox>(t, "CbdescFormula")->setEditText(QStringLiteral("antes"));
        digita(cd, QString::fromLatin1(c.codigo));
        w<QLineEdit>(t, "EdtQtdFormula")->setFocus(Qt::MouseFocusReason);
        processa();
        EXPECT_EQ(componente(t), QString::fromUtf8(c.nome));
        EXPECT_EQ(cd->text(), *c.nome ? QString::fromLatin1(c.codigo) : QString());
    }

    // Through the look-up ("*" in the code): it lists active products, the product itself too,
    // which the page refuses.
    const struct {
        const char* filtro;
        const char* nome;
    } consultas[] = {{"farinha", "FARINHA"}, {"pão", ""}};
    for (const auto& c : consultas) {
        SCOPED_TRACE(c.filtro);
        cd->clear();
        noDialogo([&](QWidget* d) {
            digita(acha<QLineEdit>(d, QStringLiteral("EdtConsulta")), QString::fromUtf8(c.filtro));
            processa();
            tecla(acha<QLineEdit>(d, QStringLiteral("EdtConsulta")), Qt::Key_Return);
        });
        tecla(cd, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        reativa();
        EXPECT_EQ(componente(t), QString::fromUtf8(c.nome));
        EXPECT_EQ(cd->text(), *c.nome ? QStringLiteral("61") : QString());
        EXPECT_FALSE(cd->text().contains(QLatin1Char('*')));
    }
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
}

// Adding rows: the grid keeps one empty row at its end; a component twice, an empty code, a
// quantity not above 0 and a simple product are refused with their messages; an inactive code
// put in the field without leaving it is refused too. Nothing is stored before saving.
TEST_F(Formula, IncluiLinhasERecusas)
{
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->SgFormulacao->columnCount(), 7);
    EXPECT_EQ(t->SgFormulacao->horizontalHeaderItem(6)->text(), QStringLiteral("Qtd Fixa?"));
    EXPECT_EQ(LinhasGrid(t->SgFormulacao), 2);
    inclui(t, QStringLiteral("61"), QStringLiteral("2"));
    inclui(t, QStringLiteral("62"), QStringLiteral("0,5"));
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", "62", ""}));
    EXPECT_EQ(coluna(t, 1), (QStringList{"FARINHA", "FERMENTO", ""}));
    EXPECT_EQ(coluna(t, 3), (QStringList{"2,000", "0,500", ""}));
    EXPECT_EQ(coluna(t, 4), (QStringList{"40,00", "3,00", ""}));
    EXPECT_EQ(coluna(t, 5), (QStringList{"5,00", "2,00", ""}));
    EXPECT_EQ(coluna(t, 6), (QStringList{"0", "0", ""}));
    EXPECT_EQ(w<QLineEdit>(t, "EdtQtdFormula")->text(), QStringLiteral("0,000"));
    EXPECT_TRUE(w<QLineEdit>(t, "EdtCdCodigo")->hasFocus());
    EXPECT_TRUE(formula().isEmpty());
    EXPECT_TRUE(mensagens().textos().isEmpty());

    struct Caso {
        const char* codigo;
        const char* quantidade;
        int tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"61", "1", 1, "Já existe esse produto para esta fórmula!"},
        {"", "1", 1, "Já existe esse produto para esta fórmula!"},
        {"64", "0", 1, "Não é permitido inserir um produto com quantidade menor ou igual a zero."},
        {"64", "1", 0, "Informe o tipo da composição do produto: \"Fabricado\" ou \"Composto\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        mensagens().limpa();
        t->cbxTipoComposicao->setCurrentIndex(c.tipo);
        inclui(t, QString::fromLatin1(c.codigo), QString::fromLatin1(c.quantidade));
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(coluna(t, 0), (QStringList{"61", "62", ""}));
        EXPECT_TRUE(w<QLineEdit>(t, "EdtCdCodigo")->hasFocus());
    }
    t->cbxTipoComposicao->setCurrentIndex(1);
    // An inactive code that never left its field.
    mensagens().limpa();
    auto* q = w<QLineEdit>(t, "EdtQtdFormula");
    q->setFocus();
    processa();
    w<QLineEdit>(t, "EdtCdCodigo")->setText(QStringLiteral("63"));
    q->setText(QStringLiteral("1"));
    tecla(q, Qt::Key_Return);
    processa();
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", "62", ""}));
    EXPECT_TRUE(w<QLineEdit>(t, "EdtCdCodigo")->text().isEmpty());
    EXPECT_TRUE(formula().isEmpty());
}

// A click toggles "Qtd Fixa?" of the row; a double click removes the row after a question; the
// rows below move up and the row count stays.
TEST_F(Formula, MarcaFixaERemoveLinha)
{
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    inclui(t, QStringLiteral("61"), QStringLiteral("2"));
    inclui(t, QStringLiteral("62"), QStringLiteral("0,5"));
    inclui(t, QStringLiteral("64"), QStringLiteral("1"));
    clicaLinha(t, 1);
    EXPECT_EQ(coluna(t, 6), (QStringList{"1", "0", "0", ""}));
    clicaLinha(t, 3);
    clicaLinha(t, 3);
    EXPECT_EQ(coluna(t, 6), (QStringList{"1", "0", "0", ""}));
    foto(t->janelaMdi(), QStringLiteral("formula_pagina.png"));

    mensagens().responde({false});
    clicaDuasVezes(t, 2);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja excluir esta linha?")});
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", "62", "64", ""}));
    mensagens().responde({true});
    clicaDuasVezes(t, 2);
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", "64", "", ""}));
    EXPECT_EQ(coluna(t, 6), (QStringList{"1", "0", "", ""}));
    EXPECT_EQ(t->SgFormulacao->currentRow(), 2) << "the first empty row";
    // The freed row is taken by the next component.
    inclui(t, QStringLiteral("62"), QStringLiteral("1"));
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", "64", "62", "", ""}));
}

// Storing replaces the stored formula with the grid's rows, with the type and the simulation
// values, and writes the event-log row, all or nothing; a composed product keeps no fixed marks.
TEST_F(Formula, GravaNumaTransacao)
{
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 64, 1, 0)"));
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(coluna(t, 0), (QStringList{"64", ""}));
    inclui(t, QStringLiteral("61"), QStringLiteral("2"));
    clicaLinha(t, 2);
    t->edtQtdFabricada->setText(QStringLiteral("10,000"));
    t->edtQtdRendimento->setText(QStringLiteral("7,000"));
    clica(w<QPushButton>(t, "BtSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(formula(), (QStringList{"61:2,00:1", "64:1,00:0"}));
    EXPECT_EQ(um(QStringLiteral("SELECT qtdFabricada FROM Produto WHERE cdProduto = 50")).toDouble(), 10);
    EXPECT_EQ(um(QStringLiteral("SELECT nrRendimento FROM Produto WHERE cdProduto = 50")).toDouble(), 7);
    EXPECT_EQ(eventos(), 1);
    EXPECT_TRUE(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE dsLancamento = '50'"))
                    .toString()
                    .startsWith(QStringLiteral("Alteração/Inclusao de formula de produto (")));

    // A failing write (the event row refused after the rows) keeps what was stored: no row, type
    // or event.
    ASSERT_EQ(coluna(t, 0).size(), 3);
    mensagens().limpa();
    t->cbxTipoComposicao->setCurrentIndex(2);
    const QStringList naGrade = coluna(t, 0);
    escondeTabela(QStringLiteral("LogEventos"));
    clica(w<QPushButton>(t, "BtSalvar"));
    mostraTabela(QStringLiteral("LogEventos"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Cancelada: ")});
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_EQ(formula(), (QStringList{"61:2,00:1", "64:1,00:0"}));
    EXPECT_EQ(um(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 50")).toInt(), 1);
    EXPECT_EQ(eventos(), 1);
    EXPECT_EQ(coluna(t, 0), naGrade) << "the grid keeps its rows";

    // As a composed product the fixed mark is not kept.
    mensagens().limpa();
    clica(w<QPushButton>(t, "BtSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(formula(), (QStringList{"61:2,00:0", "64:1,00:0"}));
    EXPECT_EQ(um(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 50")).toInt(), 2);
    EXPECT_EQ(eventos(), 2);
}

// Without the right to alter products nothing is stored.
TEST_F(Formula, SemDireitoDeAlterarNaoGrava)
{
    TFrmCdProduto* t = abreFormula(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    inclui(t, QStringLiteral("61"), QStringLiteral("2"));
    clica(w<QPushButton>(t, "BtSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_TRUE(formula().isEmpty());
    EXPECT_EQ(eventos(), 0);
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", ""}));
}

// Choosing "Produto Simples" asks before dropping the rows; No keeps them and storing keeps both
// the type and the rows. Only the user's choice asks: loading a product does not.
TEST_F(Formula, TipoSimplesPerguntaAntesDePerderAsLinhas)
{
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 61, 2, 1)"));
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    const QString pergunta = QStringLiteral("Tornando o tipo de composição \"Simples\", a composição atual será perdida. Deseja continuar?");
    mensagens().responde({false});
    t->cbxTipoComposicao->setCurrentIndex(0);
    Q_EMIT t->cbxTipoComposicao->activated(0);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{pergunta});
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", ""}));
    EXPECT_EQ(t->SgFormulacao->columnCount(), 6);
    clica(w<QPushButton>(t, "BtSalvar"));
    EXPECT_EQ(formula(), QStringList{"61:2,00:0"});
    EXPECT_EQ(um(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 50")).toInt(), 0);

    mensagens().limpa();
    mensagens().responde({true});
    t->cbxTipoComposicao->setCurrentIndex(1);
    Q_EMIT t->cbxTipoComposicao->activated(1);
    EXPECT_EQ(coluna(t, 6), (QStringList{"0", ""})) << "rows of another type are proportional";
    t->cbxTipoComposicao->setCurrentIndex(0);
    Q_EMIT t->cbxTipoComposicao->activated(0);
    EXPECT_EQ(mensagens().textos(), QStringList{pergunta});
    EXPECT_EQ(coluna(t, 0), QStringList{""});
}

// "Estoque possível -->": the kits the stored formula's component stock allows.
TEST_F(Formula, EstoquePossivelDaFormulaGravada)
{
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 61, 2, 0), (50, 62, 0.5, 0)"));
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    // 40 / 2 = 20 and 3 / 0,5 = 6 (at the configured two quantity decimals).
    EXPECT_EQ(w<QLabel>(t, "LblTotal")->text(), QStringLiteral("6,00"));
    EXPECT_EQ(coluna(t, 0), (QStringList{"61", "62", ""}));
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 1 WHERE cdProduto = 62"));
    // Adding a row shows the stored formula's figure again, not the grid's.
    inclui(t, QStringLiteral("64"), QStringLiteral("1"));
    EXPECT_EQ(w<QLabel>(t, "LblTotal")->text(), QStringLiteral("2,00"));
}

// Raw material of a run: fixed rows once, the others times the quantity made; the yield over it.
TEST(FormulaSimulacao, MateriaPrimaFixaEProporcional)
{
    struct Caso {
        QList<cp::ItemFormula> itens;
        double quantidade;
        double rendimento;
        double materiaPrima;
        std::optional<double> percentual;
    };
    const Caso casos[] = {
        {{{61, 2, true}, {62, 0.5, false}}, 10, 7, 7, 0},
        {{{61, 2, false}, {62, 0.5, false}}, 10, 20, 25, -20},
        {{{61, 2, true}, {62, 0.5, true}}, 10, 5, 2.5, 100},
        {{{61, 2, true}}, 1, 3, 2, 50},
        {{}, 10, 7, 0, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.materiaPrima);
        const double mp = cp::quantidadeMateriaPrima(c.itens, c.quantidade);
        EXPECT_DOUBLE_EQ(mp, c.materiaPrima);
        const auto p = cp::rendimentoPercentual(c.rendimento, mp);
        ASSERT_EQ(p.has_value(), c.percentual.has_value());
        if (p) {
            EXPECT_NEAR(*p, *c.percentual, 1e-9);
        }
    }
}

// The items view that the composed-products report and the sales read: its ten columns, one row
// per formula row, values of one unit of the product.
TEST_F(Formula, VisaoMontagemProdutos)
{
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 61, 2, 1), (50, 62, 0.5, 0)"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM viewMontagemProdutos WHERE cdProduto = :c ORDER BY cdProdFormula"));
    q.executa({{"c", 50}});
    QStringList nomes;
    const QSqlRecord r = q.query().record();
    for (int i = 0; i < r.count(); ++i)
        nomes << r.fieldName(i).toLower();
    EXPECT_EQ(nomes, (QStringList{"cdproduto", "cdprodformula", "dsprodutonota", "codigobarras", "dsunidade", "dsreferencia",
                                  "nrqtd", "vlitemvarejo", "vlitematacado", "dscodtributacao"}));
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("cdProdFormula")).toInt(), 61);
    EXPECT_EQ(q.valor(QStringLiteral("dsProdutoNota")).toString(), QStringLiteral("FARINHA DE TRIGO"));
    EXPECT_EQ(q.valor(QStringLiteral("codigoBarras")).toString(), QStringLiteral("7890000000611"));
    EXPECT_EQ(q.valor(QStringLiteral("dsUnidade")).toString(), QStringLiteral("KG"));
    EXPECT_EQ(q.valor(QStringLiteral("dsReferencia")).toString(), QStringLiteral("F-1"));
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlItemVarejo")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlItemAtacado")).toDouble(), 8);
    EXPECT_EQ(q.valor(QStringLiteral("dsCodTributacao")).toString(), QStringLiteral("T1"));
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("cdProdFormula")).toInt(), 62);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlItemVarejo")).toDouble(), 1);
    EXPECT_FALSE(q.proxima());
}

// The formula print: a manufactured product made 10 at a time yielding 7, with a fixed row of 2
// and a proportional one of 0,5, has 7 of raw material and a yield of 0 %. Components and
// packaging print in groups, with their share of the cost. The grid lists the rows by component
// code whatever order the rows were written in (a component saved again since moves on the server).
TEST_F(Formula, RelatorioDaFormula)
{
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 64, 1, 0), (50, 62, 0.5, 0), "
                       "(50, 61, 2, 1)"));
    sql(QStringLiteral("UPDATE Produto SET nmProduto = nmProduto WHERE cdProduto = 61"));
    TFrmCdProduto* t = abreFormula();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(coluna(t, 6), (QStringList{"1", "0", "0", ""}));
    // The proportional bag would add 10: the check's formula has the two rows only.
    sql(QStringLiteral("UPDATE Formula SET qtdFixa = 1 WHERE cdProdFormula = 64"));
    sql(QStringLiteral("UPDATE Formula SET nrQtd = 0 WHERE cdProdFormula = 64"));
    t->edtQtdFabricada->setText(QStringLiteral("10"));
    t->edtQtdRendimento->setText(QStringLiteral("7"));
    auto modelo = previa([&] { clica(w<QPushButton>(t, "BBtnImpFormula")); }, QStringLiteral("formula_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlQtdMateriaPrima")), QStringList{"Quantidade Matéria Prima: 7,000"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlRendimentoPercent")), QStringList{"Rendimento (%): 0,00%"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlRendimento")), QStringList{"Rendimento: 7"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlQtd")), QStringList{"Quantidade Fabricada: 10 UN"});
    // Cost of the components: 2 x 3 + 0,5 x 4 + 0 x 1 = 8; ten made: 80; per unit of yield 80 / 7.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlCustoFabricacao")), QStringList{"Custo Fabricação R$: 80,00"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlCustoProducao")), QStringList{"Custo Produção R$: 11,43"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBTituloProduto")), QStringList{"PRODUTO FABRICADO"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBTipoPF")), (QStringList{"COMPONENTES", "EMBALAGENS"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBDescricaoPF")), (QStringList{"FARINHA DE TRIGO", "FERMENTO BIOLOGICO", "SACO PAPEL"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBcustoTotalPF")), (QStringList{"6,00", "2,00", "0,00"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBpercentualDoCustoTotal")), (QStringList{"75,00", "25,00", "0,00"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBquantidadeF")), (QStringList{"2,00", "0,50", "0,00"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBmarkup")), QStringList{"25,00"});
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprCustoTotal")), QStringList{"8,00"});
    const QStringList textos = modelo->textos(0);
    for (const char* texto : {"Impressão de Produtos Compostos/Fabricados", "Cust Unit Produção", "% Total", "100%",
                              "Custo Produção R$ = Custo Fabricação / Rendimento"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto;

    // A yield not above 0 becomes the quantity made, on the page too.
    t->edtQtdRendimento->setText(QStringLiteral("0"));
    modelo = previa([&] { clica(w<QPushButton>(t, "BBtnImpFormula")); }, QStringLiteral("formula_relatorio_rendimento.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(t->edtQtdRendimento->text(), QStringLiteral("10"));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("qrlRendimentoPercent")), QStringList{"Rendimento (%): 42,86%"});
}

// Another station changed the formula after the page loaded it: the save writes only the rows the
// user changed and keeps the others as stored; a row the user removed that the other station
// changed, or a product deleted meanwhile, refuses the save (nothing written) and the page shows
// the stored formula again.
TEST_F(Formula, SalvaSoOQueOUsuarioMudou)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the product's rows
    const QString registro = QStringLiteral("a fórmula do produto 50 - PÃO CASEIRO");
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // nullptr: nothing
        bool removeSaco;          // the user removes row 64; otherwise adds component 61
        QString mensagem;
        QStringList gravada;
    } casos[] = {
        {"a mesma linha mudou", "UPDATE Formula SET nrQtd = 3 WHERE cdProduto = 50 AND cdProdFormula = 64", true,
         zv::db::mensagemCopiaAlterada(registro), {"64:3,00:0"}},
        {"outra linha entrou", "INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 62, 0.5, 0)", false,
         QStringLiteral("Inclusão Ok!"), {"61:2,00:0", "62:0,50:0", "64:1,00:0"}},
        {"nada mudou", nullptr, true, QStringLiteral("Inclusão Ok!"), {}},
        {"produto excluído", "DELETE FROM Produto WHERE cdProduto = 50", false, zv::db::mensagemCopiaExcluida(registro),
         {"64:1,00:0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Formula"));
        sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (50, 64, 1, 0)"));
        TFrmCdProduto* t = abreFormula();
        ASSERT_NE(t, nullptr);
        if (c.removeSaco) {
            mensagens().responde({true});
            clicaDuasVezes(t, 1);
        } else {
            inclui(t, QStringLiteral("61"), QStringLiteral("2"));
        }
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        clica(w<QPushButton>(t, "BtSalvar"));
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(formula(), c.gravada);
        // A refused save shows the stored formula again.
        if (c.mensagem == zv::db::mensagemCopiaAlterada(registro)) {
            EXPECT_EQ(coluna(t, 0), (QStringList{"64", ""}));
        }
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }
}

} // namespace
