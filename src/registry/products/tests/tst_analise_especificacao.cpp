// The yearly sales chart of a product (monthly sale counts, the twenty products sold together,
// the year's borders) and the product details viewer (additional codes, text, photo, moving along
// the look-up's rows).
#include "TesteConsultas.h"
#include "products/consulta/AnaliseVendaProduto.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/DadosEspecificacao.h"
#include "products/consulta/Especificacao.h"

#include <QChart>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zv::teste;
using zv::cadprodutos::TfrmAnaliseVendaProduto;

namespace {

class AnaliseVenda : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        produto({1, QStringLiteral("MARTELO BOLA")});
        produto({2, QStringLiteral("PREGO 10")});
        produto({3, QStringLiteral("LIXA")});
        // Sales of 2024 with product 1: A and B in January (B with product 2 on two rows), C in
        // March, G on 31/12. Left out: D (no value), E (status P), F (2023), H (no product 1).
        venda("A", 'E', QDate(2024, 1, 10), 100, {1, 2});
        venda("B", 'X', QDate(2024, 1, 20), 50, {1, 2, 2});
        venda("C", 'E', QDate(2024, 3, 5), 30, {1, 3});
        venda("D", 'E', QDate(2024, 3, 6), 0, {1, 3});
        venda("E", 'P', QDate(2024, 4, 1), 20, {1, 3});
        venda("F", 'E', QDate(2023, 12, 31), 20, {1, 3});
        venda("G", 'E', QDate(2024, 12, 31), 10, {1});
        venda("H", 'E', QDate(2024, 1, 1), 10, {2, 3});
    }

    void venda(const char* numero, char status, const QDate& data, double valor, const QList<int>& produtos)
    {
        const QString n = QString::fromLatin1(numero), s = QString(QLatin1Char(status));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, vlValor) "
                           "VALUES (:n, 100, :s, :d, :v)"),
            {{"n", n}, {"s", s}, {"d", data}, {"v", valor}});
        int item = 0;
        for (int pr : produtos)
            sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                               "VALUES (:n, 100, :s, :i, :p, 1)"),
                {{"n", n}, {"s", s}, {"i", QString::number(++item)}, {"p", pr}});
    }
};

TEST_F(AnaliseVenda, ContagensPorMesEVendidosJuntos)
{
    const auto meses = zv::cadprodutos::VendasPorMes(db(), 1, 2024);
    QStringList m;
    for (const auto& v : meses)
        m << QStringLiteral("%1:%2").arg(v.mes).arg(v.vezes);
    EXPECT_EQ(m, (QStringList{"1:2", "3:1", "12:1"}));

    const auto juntos = zv::cadprodutos::VendidosJuntos(db(), 1, 2024);
    ASSERT_EQ(juntos.size(), 2);
    EXPECT_EQ(juntos[0].cdProduto, 2);
    EXPECT_EQ(juntos[0].nmProduto, QStringLiteral("PREGO 10"));
    EXPECT_EQ(juntos[0].juntos, 3) << "two rows of one sale count twice";
    EXPECT_EQ(juntos[0].primario, 4);
    EXPECT_DOUBLE_EQ(juntos[0].frequencia, 75.0);
    EXPECT_EQ(juntos[1].cdProduto, 3);
    EXPECT_DOUBLE_EQ(juntos[1].frequencia, 25.0);

    EXPECT_TRUE(zv::cadprodutos::VendasPorMes(db(), 1, 2023).size() == 1);
    EXPECT_TRUE(zv::cadprodutos::VendidosJuntos(db(), 1, 2025).isEmpty());
}

// Only the twenty most frequent; a frequency with its two decimals.
TEST_F(AnaliseVenda, VinteMaisFrequentes)
{
    QList<int> itens{1};
    for (int pr = 101; pr <= 122; ++pr)
        itens << pr;
    itens << 122;
    venda("I", 'E', QDate(2025, 5, 5), 10, itens);
    venda("J", 'E', QDate(2025, 6, 5), 10, {1});
    venda("K", 'E', QDate(2025, 7, 5), 10, {1});
    const auto juntos = zv::cadprodutos::VendidosJuntos(db(), 1, 2025);
    ASSERT_EQ(juntos.size(), 20);
    EXPECT_EQ(juntos[0].cdProduto, 122);
    EXPECT_DOUBLE_EQ(juntos[0].frequencia, 66.67);
    EXPECT_DOUBLE_EQ(juntos[1].frequencia, 33.33);
}

// The screen from its menu item: the description on leaving the code, "&Montar" draws the months
// and lists the products sold together; a year without sales; an invalid product.
TEST_F(AnaliseVenda, TelaPeloMenu)
{
    permite(824);
    auto* t = abrePeloMenu<TfrmAnaliseVendaProduto>(QStringLiteral("miAnaliseVendaProdutos"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Análise de venda de produtos"));
    EXPECT_EQ(t->lblTotal->text(), QStringLiteral("Nenhuma busca realizada"));
    EXPECT_EQ(t->dtAnoBase->date(), QDate(2015, 4, 20));

    mensagens().limpa();
    clica(t->BtnMontar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um produto válido.")});

    digita(t->edtcdProduto, QStringLiteral("1"));
    t->edtcdProdutoExit();
    EXPECT_EQ(t->edtDescricao->text(), QStringLiteral("MARTELO BOLA"));
    t->dtAnoBase->setDate(QDate(2024, 6, 1));
    clica(t->BtnMontar);
    QStringList pontos;
    for (const QPointF& pt : t->serie->points())
        pontos << QStringLiteral("%1:%2").arg(pt.x()).arg(pt.y());
    EXPECT_EQ(pontos, (QStringList{"1:2", "3:1", "12:1"}));
    // Each month is marked with its count as every number prints: a month of 1.234 sales reads
    // "1.234" (the chart's own labels read "1234", and "1.23457e+06" from a million).
    t->serie->append(5, 1234);
    t->serie->append(6, 1234567);
    QStringList marcas;
    for (QGraphicsItem* i : t->grafico->childItems())
        if (auto* m = dynamic_cast<QGraphicsSimpleTextItem*>(i); m && m->isVisible())
            marcas << m->text();
    marcas.sort();
    EXPECT_EQ(marcas, (QStringList{"1", "1", "1.234", "1.234.567", "2"}));
    t->serie->remove(6, 1234567);
    t->serie->remove(5, 1234);
    ASSERT_EQ(t->dados->rowCount(), 2);
    EXPECT_EQ(t->dados->item(0, 1)->text(), QStringLiteral("PREGO 10"));
    EXPECT_EQ(t->dados->item(0, 2)->text(), QStringLiteral("3"));
    EXPECT_EQ(t->dados->item(0, 3)->text(), QStringLiteral("75,00"));
    EXPECT_EQ(t->lblTotal->text(), QStringLiteral("MARTELO BOLA - Comprado x4 vezes"));
    foto(t, QStringLiteral("AnaliseVendaProduto.png"));

    t->dtAnoBase->setDate(QDate(2020, 1, 1));
    clica(t->BtnMontar);
    EXPECT_TRUE(t->serie->points().isEmpty());
    EXPECT_EQ(t->dados->rowCount(), 0);
    EXPECT_EQ(t->lblTotal->text(), QStringLiteral("MARTELO BOLA - Comprado x vezes"));

    for (const char* texto : {"abc", "999"}) {
        t->edtcdProduto->setText(QString::fromLatin1(texto));
        t->edtcdProdutoExit();
        EXPECT_EQ(t->edtDescricao->text(), QString()) << texto;
    }

    // The code of the product charted erased, then "&Montar": no product, no chart of the one before.
    t->edtcdProduto->setText(QStringLiteral("1"));
    t->edtcdProdutoExit();
    ASSERT_EQ(t->edtDescricao->text(), QStringLiteral("MARTELO BOLA"));
    t->edtcdProduto->setFocus();
    t->edtcdProduto->selectAll();
    tecla(t->edtcdProduto, Qt::Key_Delete);
    mensagens().limpa();
    clicaComMouse(t->BtnMontar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um produto válido.")});
    EXPECT_TRUE(t->edtDescricao->text().isEmpty());
    EXPECT_EQ(t->lblTotal->text(), QStringLiteral("MARTELO BOLA - Comprado x vezes")) << "the chart stays as it was";
}

// "*" opens the product look-up for the chart (kind 14, no "<<Todos>>" nor "07" among the item
// types); Esc there empties the code.
TEST_F(AnaliseVenda, EscNaConsultaEsvaziaOCodigo)
{
    permite(824);
    auto* t = abrePeloMenu<TfrmAnaliseVendaProduto>(QStringLiteral("miAnaliseVendaProdutos"));
    ASSERT_NE(t, nullptr);
    t->edtcdProduto->setText(QStringLiteral("1"));
    tecla(t->edtcdProduto, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    zv::cadprodutos::TFrmCdEstoque* c = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vTipoForm, 14);
    EXPECT_EQ(c->CBxTpItem->findText(QStringLiteral("<<Todos>>")), -1);
    tecla(c->edtConsulta, Qt::Key_Escape);
    processa();
    EXPECT_EQ(t->edtcdProduto->text(), QString());
}

// --- Product details viewer ---

// A look-up's rows as the viewer sees them.
class Linhas : public zv::cadprodutos::NavegacaoConsultaProduto {
public:
    explicit Linhas(QList<int> c) : codigos(std::move(c)) {}
    int produtoAtual() const override { return codigos.value(linha); }
    bool proximoProduto() override { return linha + 1 < codigos.size() ? (++linha, true) : false; }
    bool produtoAnterior() override { return linha > 0 ? (--linha, true) : false; }
    QList<int> codigos;
    int linha = 0;
};

class Especificacao : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        ASSERT_TRUE(pasta.isValid());
        QImage foto(40, 20, QImage::Format_RGB32);
        foto.fill(Qt::red);
        arquivo = pasta.filePath(QStringLiteral("foto.png"));
        ASSERT_TRUE(foto.save(arquivo));
        produto({1, QStringLiteral("FURADEIRA"),
                 {{QStringLiteral("dsEspecificacao"), QStringLiteral("500 W, 220 V")},
                  {QStringLiteral("dsCaminho"), arquivo},
                  {QStringLiteral("dsReferencia"), QStringLiteral("FX-500")},
                  {QStringLiteral("cdFabricante"), QStringLiteral("7891234567895")}}});
        produto({2, QStringLiteral("BROCA")});
        produto({3, QStringLiteral("SERRA"), {{QStringLiteral("dsCaminho"), QStringLiteral("HTTP://fotos.invalid/serra.png")}}});
        for (int i = 1; i <= 9; ++i)
            sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:c, 1)"),
                {{"c", QStringLiteral("AD%1").arg(i)}});
    }
    // The viewer on screen (closed ones wait for their deletion).
    zv::cadprodutos::TFrmEspecificacao* aberto() const
    {
        for (auto* w : p->findChildren<zv::cadprodutos::TFrmEspecificacao*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QTemporaryDir pasta;
    QString arquivo;
};

TEST_F(Especificacao, MostraOProdutoAtualEAnda)
{
    Linhas linhas({1, 2, 3});
    mensagens().limpa();
    QPointer<zv::cadprodutos::TFrmEspecificacao> v = zv::cadprodutos::AbreEspecificacao(linhas, p);
    ASSERT_TRUE(v);
    EXPECT_EQ(mensagens().textos(), QStringList()) << "a photo from a file";
    EXPECT_FALSE(v->Image1->pixmap().isNull());
    EXPECT_EQ(v->Memo1->toPlainText(), QStringLiteral("500 W, 220 V"));
    EXPECT_EQ(v->LblProduto->text(), QStringLiteral("FURADEIRA"));
    EXPECT_EQ(v->LblCod->text(), QStringLiteral("1"));
    EXPECT_EQ(v->LblRefer->text(), QStringLiteral("FX-500"));
    EXPECT_EQ(v->LblCdBarras->text(), QStringLiteral("7891234567895"));
    EXPECT_EQ(v->LblFab->text(), QStringLiteral("FABRICA LUA"));
    EXPECT_EQ(v->SgCodigos->item(0, 0)->text(), QStringLiteral("Código 1"));
    QStringList adicionais;
    for (int c = 0; c < v->SgCodigos->columnCount(); ++c)
        adicionais << v->SgCodigos->item(1, c)->text();
    EXPECT_EQ(adicionais, (QStringList{"AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7"}));
    foto(v, QStringLiteral("Especificacao.png"));

    // Next: a product without a photo path reports it and shows the viewer all the same.
    clica(v->btnNext);
    processa();
    EXPECT_TRUE(!v || !v->isVisible()) << "the viewer closed";
    auto* segundo = aberto();
    ASSERT_NE(segundo, nullptr);
    EXPECT_EQ(linhas.linha, 1);
    EXPECT_EQ(segundo->LblProduto->text(), QStringLiteral("BROCA"));
    EXPECT_EQ(segundo->SgCodigos->item(1, 0)->text(), QString());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Erro ao buscar a foto!")});

    // An address in capitals is a file path: not found.
    mensagens().limpa();
    clica(segundo->btnNext);
    processa();
    auto* terceiro = aberto();
    ASSERT_NE(terceiro, nullptr);
    EXPECT_EQ(terceiro->LblProduto->text(), QStringLiteral("SERRA"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Erro ao buscar a foto!")});
    EXPECT_TRUE(terceiro->Image1->pixmap().isNull());

    clica(terceiro->btnPrior);
    processa();
    EXPECT_EQ(linhas.linha, 1);
    QPointer<zv::cadprodutos::TFrmEspecificacao> quarto = aberto();
    ASSERT_TRUE(quarto);
    EXPECT_EQ(quarto->LblProduto->text(), QStringLiteral("BROCA"));
    tecla(quarto->Memo1, Qt::Key_Escape);
    EXPECT_EQ(aberto(), nullptr) << "Esc closes the viewer";
}

// The viewer's read without the viewer: every additional code (the viewer shows seven), the maker's
// name, and nothing for a code that names no product.
TEST_F(Especificacao, LeituraSemTela)
{
    const auto d = zv::cadprodutos::LeEspecificacao(db(), 1);
    EXPECT_TRUE(d.encontrado);
    EXPECT_EQ(d.adicionais.size(), 9);
    EXPECT_EQ(d.especificacao, QStringLiteral("500 W, 220 V"));
    EXPECT_EQ(d.caminho, arquivo);
    EXPECT_EQ(d.referencia, QStringLiteral("FX-500"));
    EXPECT_EQ(d.fabricante, QStringLiteral("FABRICA LUA"));
    const auto nada = zv::cadprodutos::LeEspecificacao(db(), 99);
    EXPECT_FALSE(nada.encontrado);
    EXPECT_TRUE(nada.adicionais.isEmpty() && nada.nome.isEmpty() && nada.caminho.isEmpty());
}

} // namespace
