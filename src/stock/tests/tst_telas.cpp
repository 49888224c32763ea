// The stock screens open from their menu items and work as a person uses them. The library's
// screens are registered once per test program and stay registered.
#include "products/tests/ConsultaProdutoTeste.h"
#include "stock/telas/ConsInventario.h"
#include "domain/produtos/ListaProdutos.h"
#include "products/consulta/ConsultaEstoque.h"
#include "stock/telas/FrmRequisicao.h"
#include "stock/telas/MinimoMaximo.h"
#include "stock/telas/MoFabRacao.h"
#include "stock/telas/MoIndustrializacao.h"
#include "stock/telas/RelProducao.h"
#include "stock/producao/MontagemProduto.h"
#include "stock/producao/Industrializacao.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "Tela.h"
#include "TesteTelasEstoque.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include "frame/store/NEGLoja.h"
#include "platform/text/Win1252.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QImage>

namespace {

// The product look-up's list reads the search columns its schema step adds.
const bool PassosBuscaProdutoInventario = (zv::dominio::registraPassosBuscaProduto(), true);

class TelasEstoque : public zv::teste::TesteTelasEstoque {
protected:
    // ARROZ (product 1, 3 in stock) sold 12 on 13/03/2026.
    void arrozVendido()
    {
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GERAL')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (50, 'CLIENTE')"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, cdGrupo, nrQtdReal, nrIR, nrTR) VALUES (1, 'ARROZ', 'S', 1, 3, 0, 0)"));
        const QDate dia(2026, 3, 13);
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('1', 50, 'E', :D)"), {{"D", dia}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) VALUES ('1', 50, 'E', '1', 1, 12)"));
    }
};

TEST_F(TelasEstoque, AbremPeloMenu)
{
    const struct { const char* item; int tag; const char* modo; const char* tela; } itens[] = {
        {"MiFabRacao", 82, "V", "FrmFabRacao"},
        {"miIndustrializacao", 82, "V", "FrmIndustrializacao"},
        {"MiMinimo", 57, "V", "FrmMinimoMaximo"},
        {"mirequisicao", 520, "V", "FormRequisicao"},
        {"MiRelFabRacao", 82, "I", "frmMontagem"},
        {"MiInventario", 24, "V", "frmConsInventario"},
        {"miRelIndustrializar", 82, "I", "frmRelIndustrializacao"},
    };
    for (const auto& i : itens) {
        const QString nome = QString::fromLatin1(i.item);
        QWidget* t = abre<QWidget>(i.item, i.tag, i.modo);
        ASSERT_NE(t, nullptr) << i.item;
        EXPECT_EQ(t->objectName(), QString::fromLatin1(i.tela));
        EXPECT_FALSE(item(nome)->isEnabled());
        fecha(nome);
        EXPECT_TRUE(item(nome)->isEnabled()) << i.item;
    }
}

// The assembly as typed: code and Enter, the quantity, leaving the yield loads the formula, then
// "Con&firmar" records it and the screen is cleared with the next number.
TEST_F(TelasEstoque, FabricacaoPelaTela)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra) "
                       "VALUES (1, 'RACAO', 1, 'S', 'KG', 0, 0, 0), (2, 'MILHO', 0, 'S', 'KG', 100, 100, 0), (3, 'SAL', 0, 'S', 'KG', 10, 10, 0)"));
    sql(QStringLiteral("UPDATE Produto SET nrCustoAquisicao = 1.5 WHERE cdProduto = 2"));
    sql(QStringLiteral("UPDATE Produto SET nrCustoAquisicao = 4 WHERE cdProduto = 3"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 2, 2, 0), (1, 3, 1, 1)"));
    auto* t = abre<TFrmFabRacao>("MiFabRacao", 82, "V");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000001"));
    EXPECT_FALSE(t->BtnConfirmar->isEnabled());
    t->EdtCdProduto->setText(QStringLiteral("1"));
    t->EdtCdProdutoEnter();
    EXPECT_EQ(t->CbxProducao->currentText(), QStringLiteral("RACAO"));
    t->EdtQtdProducao->setText(QStringLiteral("10"));
    t->EdtQtdProducaoExit();
    t->edtQtdRendimentoExit();
    EXPECT_EQ(t->edtQtdRendimento->text(), QStringLiteral("10,00")); // the configured two quantity decimals
    EXPECT_TRUE(t->BtnConfirmar->isEnabled());
    // "Qtd Fixa?" shows a red cross for the proportional item (MILHO) and a green check for the
    // fixed one (SAL).
    auto figura = [&](int linha) {
        const QTableWidgetItem* celula = t->SgDados->item(linha, 5);
        if (!celula || celula->icon().isNull())
            return '-';
        const QImage img = celula->icon().pixmap(16, 16).toImage();
        int verde = 0, vermelho = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() > 128)
                    (c.green() > c.red() ? verde : vermelho) += 1;
            }
        return verde > vermelho ? 'V' : vermelho > verde ? 'X' : '-';
    };
    EXPECT_EQ(CelulaGrid(t->SgDados, 1, 1), QStringLiteral("MILHO"));
    EXPECT_EQ(figura(0), 'X');
    EXPECT_EQ(figura(1), 'V');
    zv::teste::foto(t, QStringLiteral("estoque-fabricacao-formula.png"));
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 80);
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000002"));
    EXPECT_FALSE(t->BtnConfirmar->isEnabled());
}

// A quantity changed after the formula was loaded moves stock by the new quantity while the batch
// and unit costs stay those of the load (10 made: batch 70,00, unit 7,00), as shown on the screen.
TEST_F(TelasEstoque, QuantidadeMudadaDepoisDaFormulaGuardaOsCustosDaCarga)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra) "
                       "VALUES (1, 'RACAO', 1, 'S', 'KG', 0, 0, 0), (2, 'MILHO', 0, 'S', 'KG', 100, 100, 0), (3, 'SAL', 0, 'S', 'KG', 10, 10, 0)"));
    sql(QStringLiteral("UPDATE Produto SET nrCustoAquisicao = 1.5 WHERE cdProduto = 2"));
    sql(QStringLiteral("UPDATE Produto SET nrCustoAquisicao = 4 WHERE cdProduto = 3"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 2, 2, 0), (1, 3, 1, 1)"));
    auto* t = abre<TFrmFabRacao>("MiFabRacao", 82, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::digita(t->EdtCdProduto, QStringLiteral("1"));
    zv::teste::tecla(t->EdtCdProduto, Qt::Key_Return);
    t->EdtQtdProducao->setFocus();
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtQtdProducao, QStringLiteral("10"));
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_Tab);
    t->edtQtdRendimento->setFocus();
    zv::teste::tecla(t->edtQtdRendimento, Qt::Key_Tab);
    ASSERT_TRUE(t->BtnConfirmar->isEnabled()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    t->EdtQtdProducao->setFocus();
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtQtdProducao, QStringLiteral("20"));
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_Tab);
    zv::teste::clica(t->BtnConfirmar);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlValor FROM Lancto WHERE dsLancamento = '000001'")).toDouble(), 70);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrCustoAquisicao FROM IteLcto WHERE dsLancamento = '000001' AND cdProduto = 1")).toDouble(), 70);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlUnitario FROM IteLcto WHERE dsLancamento = '000001' AND cdProduto = 1")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 1")).toDouble(), 7);
}

// Another station takes SAL out of RACAO's formula and deletes it after the formula was loaded:
// "Con&firmar" refuses naming the item, and nothing is recorded nor moved.
TEST_F(TelasEstoque, ItemExcluidoDepoisDaFormulaRecusaAFabricacao)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra) "
                       "VALUES (1, 'RACAO', 1, 'S', 'KG', 0, 0, 0), (2, 'MILHO', 0, 'S', 'KG', 100, 100, 0), (3, 'SAL', 0, 'S', 'KG', 10, 10, 0)"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 2, 2, 0), (1, 3, 1, 1)"));
    auto* t = abre<TFrmFabRacao>("MiFabRacao", 82, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::digita(t->EdtCdProduto, QStringLiteral("1"));
    zv::teste::tecla(t->EdtCdProduto, Qt::Key_Return);
    t->EdtQtdProducao->setFocus();
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtQtdProducao, QStringLiteral("10"));
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_Tab);
    t->edtQtdRendimento->setFocus();
    zv::teste::tecla(t->edtQtdRendimento, Qt::Key_Tab);
    ASSERT_TRUE(t->BtnConfirmar->isEnabled()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Formula WHERE cdProduto = 1 AND cdProdFormula = 3"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 3"));
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não foi possivel salvar os dados!\nProduto 3 - SAL não encontrado! Nada foi gravado; "
                                                  "carregue a fórmula de novo.")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento Ok!")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteLcto")).toInt(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 100);
}

// A code typed over the product whose formula is shown (without Enter) forgets the product and
// its formula: nothing is confirmed for the other product with the first one's items.
TEST_F(TelasEstoque, CodigoDigitadoSobreOProdutoDaFormulaNaoFabricaOutro)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra) "
                       "VALUES (1, 'RACAO', 1, 'S', 'KG', 0, 0, 0), (2, 'MILHO', 0, 'S', 'KG', 100, 100, 0), "
                       "(4, 'RACAO FINA', 1, 'S', 'KG', 0, 0, 0)"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 2, 2, 0)"));
    auto* t = abre<TFrmFabRacao>("MiFabRacao", 82, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::digita(t->EdtCdProduto, QStringLiteral("1"));
    zv::teste::tecla(t->EdtCdProduto, Qt::Key_Return);
    ASSERT_EQ(t->CbxProducao->currentText(), QStringLiteral("RACAO"));
    t->EdtQtdProducao->setFocus();
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtQtdProducao, QStringLiteral("10"));
    zv::teste::tecla(t->EdtQtdProducao, Qt::Key_Tab);
    t->edtQtdRendimento->setFocus();
    zv::teste::tecla(t->edtQtdRendimento, Qt::Key_Tab);
    ASSERT_TRUE(t->BtnConfirmar->isEnabled()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    t->EdtCdProduto->setFocus();
    zv::teste::tecla(t->EdtCdProduto, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtCdProduto, QStringLiteral("4"));
    zv::teste::tecla(t->EdtCdProduto, Qt::Key_Tab);
    EXPECT_EQ(t->CbxProducao->currentText(), QString());
    EXPECT_EQ(LinhasGrid(t->SgDados) > 1 ? CelulaGrid(t->SgDados, 1, 1) : QString(), QString());
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 4")).toDouble(), 0);
}

// "&Salvar" pressed while the position page is in front writes the replenishment worksheet's
// minimum and maximum, not the list's.
TEST_F(TelasEstoque, SalvarMinimoMaximoDaPosicaoGravaAPlanilha)
{
    arrozVendido();
    auto* t = abre<TFrmMinimoMaximo>("MiMinimo", 57, "V");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->BtnImprimir->isEnabled());
    zv::teste::clica(t->BtnMontaLista);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("A grade está montada até o final!!!")));
    EXPECT_EQ(CelulaGrid(t->SgDados, 3, 1), QStringLiteral("4,00")); // 12 in three months
    EXPECT_EQ(CelulaGrid(t->SgDados, 4, 1), QStringLiteral("5"));
    EXPECT_EQ(CelulaGrid(t->SgDados, 5, 1), QStringLiteral("8"));
    EXPECT_EQ(CelulaGrid(t->SgDados2, 4, 1), QStringLiteral("2")); // the worksheet's minimum differs
    t->PgPaginas->setCurrentIndex(2);
    EXPECT_TRUE(t->BtnImprimir->isEnabled());
    EXPECT_EQ(LinhasGrid(t->DbgConsulta), 2);
    zv::teste::foto(t, QStringLiteral("estoque-minimo-posicao.png"));
    const double maximoPlanilha = CelulaGrid(t->SgDados2, 5, 1).toDouble();
    ASSERT_NE(maximoPlanilha, 8);
    zv::teste::clica(t->BtnSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração do mínimo e máximo no cadastro dos produtos Ok!")));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdMinima FROM Produto WHERE cdProduto = 1")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdMaxima FROM Produto WHERE cdProduto = 1")).toDouble(), maximoPlanilha);

    // The report of the position: every checked state, one line per product with its status.
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("estoque-posicao.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Posição de estoque no pedido de compra")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ARROZ")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Estq > Máximo"))) << textos.join(QLatin1Char('|')).toStdString();
}

// Saved from the list, then from the position page's worksheet without building the list again:
// the second save compares with what the first one saved, so it is no other station's change and
// the worksheet's figures are stored.
TEST_F(TelasEstoque, SalvarMinimoMaximoDuasVezesDaMesmaLista)
{
    arrozVendido();
    auto* t = abre<TFrmMinimoMaximo>("MiMinimo", 57, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->BtnMontaLista);
    const QString ok = QStringLiteral("Alteração do mínimo e máximo no cadastro dos produtos Ok!");
    mensagens().limpa();
    zv::teste::clica(t->BtnSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{ok});
    EXPECT_EQ(um(QStringLiteral("SELECT CAST(nrQtdMinima AS INTEGER) || '|' || CAST(nrQtdMaxima AS INTEGER) FROM Produto")).toString(),
              QStringLiteral("5|8"));
    t->PgPaginas->setCurrentIndex(2);
    const double maximoPlanilha = CelulaGrid(t->SgDados2, 5, 1).toDouble();
    ASSERT_NE(maximoPlanilha, 8);
    mensagens().limpa();
    zv::teste::clica(t->BtnSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{ok});
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdMinima FROM Produto WHERE cdProduto = 1")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdMaxima FROM Produto WHERE cdProduto = 1")).toDouble(), maximoPlanilha);
}

// The minimum and maximum saved from the list built earlier keep what another station did since:
// a value the calculation leaves as read is not written (another station's change of it stays), one
// it changes that another station changed meanwhile, or a product deleted, refuses the save by name
// with nothing written (the other station's step between "Monta Lista" and "Salvar").
TEST_F(TelasEstoque, SalvarMinimoMaximoGuardaOQueOutraEstacaoFez)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GERAL')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (50, 'CLIENTE')"));
    const QDate dia(2026, 3, 13);
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('1', 50, 'E', :D)"), {{"D", dia}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) VALUES ('1', 50, 'E', '1', 1, 12)"));
    const QString ok = QStringLiteral("Alteração do mínimo e máximo no cadastro dos produtos Ok!");
    const struct {
        const char* nome;
        const char* outraEstacao;
        QString mensagem;
        const char* arroz; // minimum|maximum of ARROZ afterwards
    } casos[] = {
        {"nada mais", nullptr, ok, "5|8"},
        {"a outra estação mudou o mínimo, que o cálculo não muda", "UPDATE Produto SET nrQtdMinima = 3 WHERE cdProduto = 1", ok, "3|8"},
        {"a outra estação mudou o máximo", "UPDATE Produto SET nrQtdMaxima = 20 WHERE cdProduto = 1",
         zv::db::mensagemCopiaAlterada(QStringLiteral("o produto 1 - ARROZ")), "5|20"},
        {"a outra estação excluiu um produto da lista", "DELETE FROM Produto WHERE cdProduto = 2",
         zv::db::mensagemCopiaExcluida(QStringLiteral("o produto 2 - FEIJAO")), "5|2"},
    };
    auto* t = abre<TFrmMinimoMaximo>("MiMinimo", 57, "V");
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Produto WHERE cdProduto IN (1, 2)"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, cdGrupo, nrQtdReal, nrIR, nrTR, nrQtdMinima, nrQtdMaxima) "
                           "VALUES (1, 'ARROZ', 'S', 1, 3, 0, 0, 5, 2), (2, 'FEIJAO', 'S', 1, 0, 0, 0, 0, 0)"));
        zv::teste::clica(t->BtnMontaLista);
        ASSERT_EQ(CelulaGrid(t->SgDados, 4, 1), QStringLiteral("5"));
        ASSERT_EQ(CelulaGrid(t->SgDados, 5, 1), QStringLiteral("8"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromUtf8(c.outraEstacao));
        mensagens().limpa();
        zv::teste::clica(t->BtnSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(um(QStringLiteral("SELECT CAST(nrQtdMinima AS INTEGER) || '|' || CAST(nrQtdMaxima AS INTEGER) FROM Produto "
                                    "WHERE cdProduto = 1")).toString(),
                  QString::fromUtf8(c.arroz));
    }
}

// The stock position printed for a maker of a 40-letter name, of a product with a 40-letter name and a
// 20-letter reference, stock and maximum in the tens of millions with three decimals: every value
// reads whole, the name and the reference wrapping inside their columns and the filter line above the
// column titles.
TEST_F(TelasEstoque, PosicaoDeEstoqueComValoresLongos)
{
    const QString nome = QStringLiteral("WWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW");
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GERAL')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (50, 'CLIENTE'), (2147483646, :N)"), {{"N", nome}});
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (2147483646, 'S')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsReferencia, dsAtivo, cdGrupo, cdPessoa_1, nrQtdReal, nrIR, nrTR, "
                       "nrQtdMinima, nrQtdMaxima) VALUES (2147483647, :N, 'REF-ABCD-1234567-XYZ', 'S', 1, 2147483646, 12345678.375, 0, 0, "
                       "1234567.5, 23456789.75)"),
        {{"N", nome}});
    const QDate dia(2026, 3, 13);
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('1', 50, 'E', :D)"), {{"D", dia}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) VALUES ('1', 50, 'E', '1', 2147483647, 37037034)"));
    auto* t = abre<TFrmMinimoMaximo>("MiMinimo", 57, "V");
    ASSERT_NE(t, nullptr);
    t->calcular->button(2)->click();
    ASSERT_EQ(t->CbxNome->count(), 1);
    t->CbxNome->setCurrentIndex(0);
    Q_EMIT t->CbxNome->activated(0);
    zv::teste::clica(t->BtnMontaLista);
    t->PgPaginas->setCurrentIndex(2);
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("estoque-posicao-longos.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("12345678,375"))) << paginas->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).join(QLatin1Char('\n')).toStdString(), "");
}

// An open production order changed on the screen is saved only while its rows are still those the
// screen loaded: rows another station saved otherwise since the load refuse the change by name, and
// an order deleted meanwhile is not found; another order's change does not matter. The other
// station's step comes between the load (number and Tab) and the click on Confirmar.
TEST_F(TelasEstoque, OrdemDeProducaoMudadaEmOutraEstacaoNaoESobrescrita)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsTipo_Item, nrQtdReal, nrQtdContab) VALUES "
                       "(10, 'FARINHA', 'S', 'KG', '01', 500, 500), (11, 'SACO', 'S', 'UN', '02', 50, 50), "
                       "(20, 'PAO', 'S', 'UN', '04', 0, 0)"));
    const auto ordem = [] {
        zv::estoque::OrdemProducao o;
        o.dtInicio = QDate(2026, 3, 16);
        o.cdPessoa = o.cdUsuario = 1;
        o.insumos = {{10, "FARINHA", "KG", 100, "MP", 2.0, 0}, {11, "SACO", "UN", 10, "EM", 0.5, 0}};
        o.acabados = {{20, "PAO", "UN", 80, "PA", 2.5625, 5.0}};
        return o;
    };
    const QString mudou = zv::db::mensagemCopiaAlterada(QStringLiteral("a ordem de produção %1"));
    const struct {
        const char* nome;
        const char* outraEstacao; // :ID the order, :OUTRA another order
        QString mensagem;         // empty: saved
        const char* linhas;       // the order's rows afterwards (product:quantity)
    } casos[] = {
        {"nada mais", nullptr, QString(), "10:100|20:80"},
        {"a outra estação mudou outra ordem", "UPDATE ite_Industrializacao SET nrQtd = 90 WHERE industrializacaoID = :OUTRA", QString(),
         "10:100|20:80"},
        {"a outra estação mudou uma linha", "UPDATE ite_Industrializacao SET nrQtd = 120 WHERE industrializacaoID = :ID AND cdProduto = 10",
         mudou, "10:120|11:10|20:80"},
        {"a outra estação excluiu a ordem", "DELETE FROM ite_Industrializacao WHERE industrializacaoID = :ID;DELETE FROM "
         "Industrializacao WHERE industrializacaoID = :ID", QStringLiteral("Lançamento não encontrado."), ""},
    };
    auto* t = abre<TFrmIndustrializacao>("miIndustrializacao", 82, "VAE");
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = zv::estoque::gravaOrdem(db(), ordem());
        const int outra = zv::estoque::gravaOrdem(db(), ordem());
        // "Alterar", the order's number and Tab: its rows are shown.
        zv::teste::clica(qobject_cast<QAbstractButton*>(t->opcoes->button(1)));
        zv::teste::digita(t->EdtLancto, QString::number(id));
        zv::teste::tecla(t->EdtLancto, Qt::Key_Tab);
        ASSERT_EQ(t->insumos.size(), 2) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        // The bag's row taken off with a double click and "Sim" (the first click picks the cell).
        const QModelIndex saco = t->SgMP->model()->index(1, 0);
        for (int vez = 0; vez < 2 && t->insumos.size() == 2; ++vez) {
            mensagens().responde({true});
            zv::teste::duploClique(t->SgMP, saco);
        }
        ASSERT_EQ(t->insumos.size(), 1);
        if (c.outraEstacao)
            for (const QString& comando : QString::fromUtf8(c.outraEstacao).split(QLatin1Char(';')))
                zv::db::executa(outraEstacao(), comando, comando.contains(QLatin1String(":OUTRA")) ? zv::db::Parametros{{"OUTRA", outra}}
                                                                                                    : zv::db::Parametros{{"ID", id}});
        mensagens().limpa();
        zv::teste::clica(t->BtnConfirmar);
        const QString esperada = c.mensagem.isEmpty() ? QStringLiteral("Alteração de Ordem de Produção realizada com sucesso.")
                                                      : c.mensagem.contains(QLatin1String("%1"))
                                                            ? c.mensagem.arg(id, 6, 10, QLatin1Char('0'))
                                                            : c.mensagem;
        EXPECT_EQ(mensagens().textos(), QStringList{esperada});
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, nrQtd FROM ite_Industrializacao WHERE industrializacaoID = :ID "
                                                "ORDER BY cdProduto"));
        q.executa({{"ID", id}});
        QStringList linhas;
        while (q.proxima())
            linhas << q.valor(0).toString() + QLatin1Char(':') + QString::number(q.valor(1).toDouble());
        EXPECT_EQ(linhas.join(QLatin1Char('|')), QString::fromUtf8(c.linhas));
    }
}

// A finalised order looked at in "Alterar ou Consultar" leaves nothing behind when the user goes back
// to "Iniciar uma Ordem de Produção": the new order starts with "Encerrar processo" unticked and
// "Confirmar" enabled; its input and its product, each typed by code with Enter and a quantity,
// are the products of those codes, and the order is saved open.
TEST_F(TelasEstoque, NovaOrdemDepoisDeConsultarUmaFinalizada)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsTipo_Item, nrQtdReal, nrQtdContab) VALUES "
                       "(10, 'FARINHA', 'S', 'KG', '01', 500, 500), (20, 'PAO', 'S', 'UN', '04', 0, 0)"));
    zv::estoque::OrdemProducao o;
    o.dtInicio = QDate(2026, 3, 16);
    o.dtFim = QDate(2026, 3, 17);
    o.cdPessoa = o.cdUsuario = 1;
    o.insumos = {{10, "FARINHA", "KG", 100, "MP", 2.0, 0}};
    o.acabados = {{20, "PAO", "UN", 80, "PA", 2.5, 5.0}};
    const int finalizada = zv::estoque::gravaOrdem(db(), o);
    auto* t = abre<TFrmIndustrializacao>("miIndustrializacao", 82, "VAE");
    ASSERT_NE(t, nullptr);
    zv::teste::clica(qobject_cast<QAbstractButton*>(t->opcoes->button(1)));
    zv::teste::digita(t->EdtLancto, QString::number(finalizada));
    zv::teste::tecla(t->EdtLancto, Qt::Key_Tab);
    ASSERT_TRUE(t->ckbFinalizar->isChecked());
    EXPECT_TRUE(t->dtFim->isEnabled());
    EXPECT_FALSE(t->BtnConfirmar->isEnabled());

    zv::teste::clica(qobject_cast<QAbstractButton*>(t->opcoes->button(0)));
    EXPECT_FALSE(t->ckbFinalizar->isChecked());
    EXPECT_FALSE(t->dtFim->isEnabled());
    ASSERT_TRUE(t->BtnConfirmar->isEnabled());
    for (auto [cod, qtd, texto] : {std::tuple{t->EdtCdMateriaPrima, t->EdtQtdMP, "10"}, std::tuple{t->edtCdAcabado, t->edtQtdPA, "20"}}) {
        zv::teste::digita(cod, QString::fromLatin1(texto));
        zv::teste::tecla(cod, Qt::Key_Return);
        qtd->setFocus(Qt::TabFocusReason); // Tab into the box selects its "0,00"
        qtd->selectAll();
        zv::teste::digita(qtd, QStringLiteral("50"));
        zv::teste::tecla(qtd, Qt::Key_Tab);
    }
    // Each code found by Enter and added with its quantity when the quantity box is left.
    ASSERT_EQ(t->insumos.size() + t->acabados.size(), 2) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(t->insumos[0].cdProduto, 10);
    EXPECT_EQ(t->acabados[0].cdProduto, 20);
    mensagens().limpa();
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão de Ordem de Produção realizada com sucesso.")})
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Industrializacao WHERE dtFim IS NULL")).toInt(), 1);
}

// An input and a finished product chosen from their lists and then another code typed over each,
// left with Tab (no Enter): the quantity adds no row for the product still named in the list, whose
// code is no longer the one shown, but asks for a product.
TEST_F(TelasEstoque, CodigoDigitadoSobreOProdutoEscolhidoNaOrdem)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsTipo_Item, nrQtdReal, nrQtdContab) VALUES "
                       "(10, 'FARINHA', 'S', 'KG', '01', 500, 500), (11, 'SACO', 'S', 'UN', '02', 50, 50), "
                       "(20, 'PAO', 'S', 'UN', '04', 0, 0), (21, 'PAO DOCE', 'S', 'UN', '04', 0, 0)"));
    auto* t = abre<TFrmIndustrializacao>("miIndustrializacao", 82, "VAE");
    ASSERT_NE(t, nullptr);
    const struct { QComboBox* lista; QLineEdit* codigo; QLineEdit* qtd; const char* escolhido; const char* digitado; } casos[] = {
        {t->CbxMateriaPrima, t->EdtCdMateriaPrima, t->EdtQtdMP, "10", "11"},
        {t->cbxAcabado, t->edtCdAcabado, t->edtQtdPA, "20", "21"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhido);
        c.lista->setFocus();
        zv::teste::tecla(c.lista, Qt::Key_Down); // the first entry of the list
        ASSERT_EQ(c.codigo->text(), QString::fromLatin1(c.escolhido));
        c.codigo->setFocus();
        c.codigo->selectAll();
        zv::teste::digita(c.codigo, QString::fromLatin1(c.digitado));
        zv::teste::tecla(c.codigo, Qt::Key_Tab);
        c.qtd->setFocus(Qt::TabFocusReason);
        c.qtd->selectAll();
        mensagens().limpa();
        zv::teste::digita(c.qtd, QStringLiteral("5"));
        zv::teste::tecla(c.qtd, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos().join(QLatin1Char('|')), QStringLiteral("Selecione um produto!"));
    }
    EXPECT_TRUE(t->insumos.isEmpty());
    EXPECT_TRUE(t->acabados.isEmpty());
}

// The production reports list and print what the assembly and the orders recorded; an order
// without input cost shows an empty profitability; percentages show at least two digits ("05 %").
TEST_F(TelasEstoque, RelatoriosDeProducao)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'RACOES')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra, cdGrupo, "
                       "nrCustoAquisicao, dsTIPO_ITEM) VALUES (1, 'RACAO', 1, 'S', 'KG', 0, 0, 0, 1, 0, '04'), "
                       "(2, 'MILHO', 0, 'S', 'KG', 100, 100, 0, 1, 1.5, '01')"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 2, 2, 0)"));
    zv::estoque::Montagem m;
    m.cdProduto = 1;
    m.qtdProducao = 10;
    m.data = QDate(2026, 3, 16);
    m.itens = zv::estoque::carregaFormula(db(), 1);
    zv::estoque::gravaMontagem(db(), m);
    zv::estoque::OrdemProducao o;
    o.dtInicio = QDate(2026, 3, 16);
    o.insumos = {{2, "MILHO", "KG", 10, "MP", 0, 0}};
    o.acabados = {{1, "RACAO", "KG", 9.5, "PA", 0, 5}};
    zv::estoque::gravaOrdem(db(), o);

    auto* f = abre<TfrmMontagem>("MiRelFabRacao", 82, "I");
    ASSERT_NE(f, nullptr);
    zv::teste::clica(f->BtnAtualiza);
    EXPECT_EQ(CelulaGrid(f->grade, 0, 1), QStringLiteral("000001"));
    EXPECT_EQ(CelulaGrid(f->grade, 5, 1), QStringLiteral("30,00"));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(f->BtnImprimir); }, QStringLiteral("estoque-fabricados.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("MILHO")));
    f->dtInicial->setDate(QDate(2026, 3, 17));
    zv::teste::clica(f->BtnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Período incorreto, as datas estão numa ordenação inválida. Corrija e tente novamente.")));

    auto* r = abre<TfrmRelIndustrializacao>("miRelIndustrializar", 82, "I");
    ASSERT_NE(r, nullptr);
    zv::teste::clica(r->BtnAtualiza);
    EXPECT_EQ(LinhasGrid(r->grade), 2);
    EXPECT_EQ(CelulaGrid(r->grade, 5, 1), QString()); // no input cost: no profitability
    EXPECT_EQ(CelulaGrid(r->grade, 6, 1), QStringLiteral("95 %"));
    EXPECT_EQ(CelulaGrid(r->grade, 7, 1), QStringLiteral("05 %")); // whole percentages, at least two digits
    paginas = zv::teste::previa([&] { zv::teste::clica(r->BtnImprimir); }, QStringLiteral("estoque-industrializados.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("Produtos acabados")));

    // Each screen says which report it is.
    const std::pair<QWidget*, QString> cabecalhos[] = {{f, QStringLiteral("Relatório de Produtos Fabricados")},
                                                       {r, QStringLiteral("Relatório de Produtos Industrializados")}};
    for (const auto& [tela, texto] : cabecalhos) {
        bool achou = false;
        for (const QLabel* l : tela->findChildren<QLabel*>())
            achou = achou || (l->text() == texto && l->isVisible());
        EXPECT_TRUE(achou) << texto.toStdString();
    }
}

// A product chosen in a production report's list and then another code typed over its code, the
// print pressed at once: the list no longer names the first product beside the code typed, and the
// print is the typed code's (the list's name and the printed rows never disagree).
TEST_F(TelasEstoque, CodigoDigitadoSobreOProdutoEscolhidoNosRelatoriosDeProducao)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra, "
                       "nrCustoAquisicao, dsTIPO_ITEM) VALUES (1, 'RACAO', 1, 'S', 'KG', 0, 0, 0, 0, '04'), "
                       "(2, 'RACAO FINA', 1, 'S', 'KG', 0, 0, 0, 0, '04'), (3, 'MILHO', 0, 'S', 'KG', 100, 100, 0, 1.5, '01')"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 3, 2, 0), (2, 3, 1, 0)"));
    for (int cd : {1, 2}) {
        zv::estoque::Montagem m;
        m.cdProduto = cd;
        m.qtdProducao = 10;
        m.data = QDate(2026, 3, 16);
        m.itens = zv::estoque::carregaFormula(db(), cd);
        zv::estoque::gravaMontagem(db(), m);
    }
    auto* f = abre<TfrmMontagem>("MiRelFabRacao", 82, "I");
    ASSERT_NE(f, nullptr);
    f->cbxProduto->setFocus();
    f->cbxProduto->setCurrentIndex(f->cbxProduto->findText(QStringLiteral("RACAO | 1")));
    ASSERT_EQ(f->edtCdProduto->text(), QStringLiteral("1"));
    f->edtCdProduto->setFocus();
    f->edtCdProduto->selectAll();
    zv::teste::digita(f->edtCdProduto, QStringLiteral("2"));
    EXPECT_NE(f->cbxProduto->currentText().toStdString(), "RACAO | 1");
    auto paginas = zv::teste::previa([&] { zv::teste::clica(f->BtnImprimir); }, {});
    ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("2 - RACAO FINA - KG")));
    EXPECT_FALSE(paginas->textos().contains(QStringLiteral("1 - RACAO - KG")));
}

// The two production prints hold their longest values whole: 40-character names, 6-character
// units, the largest codes, quantities in the tens of millions with three decimals.
TEST_F(TelasEstoque, RelatoriosDeProducaoComValoresLongos)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'RACOES')"));
    const QString acabado = QStringLiteral("WWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW"), insumo = QStringLiteral("MMMMMMMMMMMMM MMMMMMMMMMMMM MMMMMMMMMMMM");
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, tipoComposicao, dsAtivo, dsUnidade, nrQtdReal, nrQtdContab, vlCompra, "
                       "cdGrupo, nrCustoAquisicao, dsTIPO_ITEM, vlPreco) VALUES "
                       "(2147483647, :A, 1, 'S', 'WWWWWW', 0, 0, 0, 1, 0, '04', 99.99), "
                       "(2147483646, :I, 0, 'S', 'WWWWWW', 0, 0, 0, 1, 9.99, '01', 9.99)"),
        {{"A", acabado}, {"I", insumo}});
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (2147483647, 2147483646, 123.375, 0)"));
    zv::estoque::Montagem m;
    m.cdProduto = 2147483647;
    m.qtdProducao = 98765.375;
    m.data = QDate(2026, 3, 16);
    m.itens = zv::estoque::carregaFormula(db(), 2147483647);
    zv::estoque::gravaMontagem(db(), m);
    zv::estoque::OrdemProducao o;
    o.dtInicio = o.dtFim.emplace(2026, 3, 16);
    o.insumos = {{2147483646, insumo, "WWWWWW", 12345678.375, "MP", 9.99, 0}};
    o.acabados = {{2147483647, acabado, "WWWWWW", 12345670.375, "PA", 9.99, 99.99}};
    zv::estoque::gravaOrdem(db(), o);

    auto* f = abre<TfrmMontagem>("MiRelFabRacao", 82, "I");
    ASSERT_NE(f, nullptr);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(f->BtnImprimir); }, QStringLiteral("estoque-fabricados-longos.png"));
    ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).join(QLatin1Char('\n')).toStdString(), "");
    auto* r = abre<TfrmRelIndustrializacao>("miRelIndustrializar", 82, "I");
    ASSERT_NE(r, nullptr);
    paginas = zv::teste::previa([&] { zv::teste::clica(r->BtnImprimir); }, QStringLiteral("estoque-industrializados-longos.png"));
    ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace

namespace {

// The product look-up left without a pick: Esc and its "Sair" empty the inventory's product code.
TEST_F(TelasEstoque, ConsultaDeProdutosSemEscolhaNoInventario)
{
    const auto semEscolha = zv::teste::saiDaConsultaSemEscolha;
    TfrmConsInventario::Dialogos d;
    TfrmConsInventario t(nullptr, d);
    t.show();
    for (const bool esc : {true, false}) {
        t.EdtCodigo->setText(QStringLiteral("1"));
        semEscolha(&t, &t, 16, esc);
        EXPECT_EQ(t.EdtCodigo->text(), QString()) << (esc ? "Esc" : "Sair");
    }
}

// The inventory month on the screen: the grid keeps the quantities above zero and paints the rows
// changed by hand; the text file is written for the grid's rows, or refused with the product and
// field named and no file; the spreadsheet opens; typed rows are saved into the month.
// A month's row typed on the inventory screen is saved over the row it showed: another station's
// change of a value the user left stays, its change of the same value or the row deleted refuses the
// save by name with nothing written (the other station's step between the typing and Salvar).
TEST_F(TelasEstoque, InventarioDigitadoGuardaOQueOutraEstacaoFez)
{
    cafeNoInventario();
    const QString registro = QStringLiteral("o produto 1 no inventário de 022024");
    const QString ok = QStringLiteral("Inventario alterado com sucesso!");
    const struct {
        const char* nome;
        const char* outraEstacao;
        QString mensagem;
        const char* depois; // quantity|purchase price of the month's row
    } casos[] = {
        {"nada mais", nullptr, ok, "7|2.5"},
        {"a outra estação mudou o preço de compra", "UPDATE Ite_Inventario SET vlCompra = 3 WHERE cdProduto = 1", ok, "7|3"},
        {"a outra estação mudou a quantidade", "UPDATE Ite_Inventario SET nrQtdContab = 5 WHERE cdProduto = 1",
         zv::db::mensagemCopiaAlterada(registro), "5|2.5"},
        {"a outra estação excluiu a linha", "DELETE FROM Ite_Inventario WHERE cdProduto = 1", zv::db::mensagemCopiaExcluida(registro),
         ""},
    };
    TfrmConsInventario::Dialogos d;
    TfrmConsInventario t(nullptr, d);
    t.show();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Ite_Inventario"));
        sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                           "(22024, 1, 4, 2.5, 9.99, 2, 'N')"));
        t.CarregaGrade();
        t.PgPaginas->setCurrentIndex(1);
        mensagens().responde({true});
        zv::teste::clica(t.BtnAlterar);
        // The product's code and Tab, the quantity typed over, then the last box left.
        zv::teste::digita(t.EdtCodigo, QStringLiteral("1"));
        zv::teste::tecla(t.EdtCodigo, Qt::Key_Tab);
        ASSERT_EQ(t.EdtNome->text(), QStringLiteral("CAFE"));
        t.EdtQuantidade->setFocus();
        zv::teste::tecla(t.EdtQuantidade, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t.EdtQuantidade, QStringLiteral("7"));
        t.EdtCustoMedio->setFocus();
        zv::teste::tecla(t.EdtCustoMedio, Qt::Key_Tab);
        ASSERT_EQ(t.entradas.size(), 1);
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromUtf8(c.outraEstacao));
        mensagens().limpa();
        zv::teste::clica(t.BtnSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrQtdContab, vlCompra FROM Ite_Inventario WHERE ano = 22024 AND cdProduto = 1"));
        q.executa();
        const QString depois =
            q.proxima() ? QString::number(q.valor(0).toDouble()) + QLatin1Char('|') + QString::number(q.valor(1).toDouble()) : QString();
        EXPECT_EQ(depois, QString::fromUtf8(c.depois));
        // The next case starts from an empty entry.
        t.BtnCancelarClick();
    }
}

// A number of a typed inventory row, typed as the user does and the box left with Tab, then the row
// added (the last box left) and saved: the largest quantity with its three decimals and the largest
// price shown and stored whole; a malformed number refused naming the box, keeping the focus, and
// no row added with 0.
TEST_F(TelasEstoque, InventarioDigitadoInteiroOuRecusado)
{
    cafeNoInventario();
    const struct {
        const char* caixa;
        const char* coluna;
        const char* digitado;
        const char* mostrado;
        double guardado; // < 0: refused
    } casos[] = {{"EdtQuantidade", "nrQtdContab", "12345678,375", "12345678,375", 12345678.375},
                 {"EdtCompra", "vlCompra", "999999999,99", "999.999.999,99", 999999999.99},
                 {"EdtQuantidade", "nrQtdContab", "250,,00", "250,,00", -1},
                 {"EdtCustoMedio", "vlCustoMedio", "250,,00", "250,,00", -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado);
        sql(QStringLiteral("DELETE FROM Ite_Inventario"));
        TfrmConsInventario t(nullptr, TfrmConsInventario::Dialogos{});
        t.show();
        QApplication::setActiveWindow(&t);
        t.CarregaGrade();
        t.PgPaginas->setCurrentIndex(1);
        mensagens().responde({true});
        zv::teste::clica(t.BtnAlterar);
        zv::teste::digita(t.EdtCodigo, QStringLiteral("1"));
        zv::teste::tecla(t.EdtCodigo, Qt::Key_Tab);
        ASSERT_EQ(t.EdtNome->text(), QStringLiteral("CAFE"));
        auto* caixa = t.findChild<QLineEdit*>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        mensagens().limpa();
        caixa->setFocus(Qt::TabFocusReason);
        caixa->selectAll();
        zv::teste::digita(caixa, QString::fromLatin1(c.digitado));
        zv::teste::tecla(caixa, Qt::Key_Tab);
        zv::teste::processa();
        EXPECT_EQ(caixa->text(), QString::fromLatin1(c.mostrado));
        if (c.guardado < 0) {
            const QString disse = mensagens().textos().join(QLatin1Char('|'));
            EXPECT_TRUE(disse.contains(QStringLiteral("\"250,,00\""))) << disse.toStdString();
            EXPECT_TRUE(disse.contains(caixa == t.EdtQuantidade ? QStringLiteral("\"Quantidade\"") : QStringLiteral("\"Custo Medio\"")))
                << disse.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), caixa);
            EXPECT_TRUE(t.entradas.isEmpty()) << "a malformed number added as " << t.entradas.value(0).nrQtdContab;
        } else {
            // The row goes in when its last box is left.
            t.EdtCustoMedio->setFocus(Qt::TabFocusReason);
            zv::teste::tecla(t.EdtCustoMedio, Qt::Key_Tab);
            ASSERT_EQ(t.entradas.size(), 1);
            mensagens().limpa();
            zv::teste::clica(t.BtnSalvar);
            EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT %1 FROM Ite_Inventario WHERE ano = 22024 AND cdProduto = 1").arg(QString::fromLatin1(c.coluna)))
                                 .toDouble(),
                             c.guardado);
        }
    }
}

// A code typed over the product shown, then left: a code of no product (the question answered
// "Não", or "Sim" and not in the registry) keeps nothing of the product shown before and adds no
// row; the code of another product shows that one and its row goes in.
TEST_F(TelasEstoque, InventarioCodigoDigitadoSobreOProduto)
{
    cafeNoInventario();
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsCodTributacao, dsAtivo, nrQtdContab, vlCompra, vlPreco, vlCustoMedio) "
                       "VALUES (2, 'ACUCAR', 'ACUCAR', '01', 'S', 5, 4, 6, 4)"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                       "(22024, 1, 4, 2.5, 9.99, 2, 'N')"));
    const struct {
        const char* digitado;
        bool incluir; // the answer to "deseja incluí-lo?"
        const char* nome;
        const char* entrada; // code|purchase price of the row added, empty when none
    } casos[] = {{"99", false, "", ""}, {"99", true, "", ""}, {"2", true, "ACUCAR", "2|4"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.incluir ? " Sim" : " Não"));
        TfrmConsInventario t(nullptr, TfrmConsInventario::Dialogos{});
        t.show();
        QApplication::setActiveWindow(&t);
        t.PgPaginas->setCurrentIndex(1);
        zv::teste::clica(t.BtnAlterar);
        zv::teste::digita(t.EdtCodigo, QStringLiteral("1"));
        zv::teste::tecla(t.EdtCodigo, Qt::Key_Tab);
        ASSERT_EQ(t.EdtNome->text(), QStringLiteral("CAFE"));
        t.EdtCodigo->setFocus(Qt::TabFocusReason);
        t.EdtCodigo->selectAll();
        zv::teste::digita(t.EdtCodigo, QString::fromLatin1(c.digitado));
        mensagens().responde({c.incluir});
        zv::teste::tecla(t.EdtCodigo, Qt::Key_Tab);
        zv::teste::processa();
        EXPECT_EQ(t.EdtNome->text(), QString::fromLatin1(c.nome));
        t.EdtCustoMedio->setFocus(Qt::TabFocusReason);
        zv::teste::tecla(t.EdtCustoMedio, Qt::Key_Tab);
        QStringList entradas;
        for (const TItemInventarioManual& i : t.entradas)
            entradas << QString::number(i.cdProduto) + QLatin1Char('|') + QString::number(i.vlCompra);
        EXPECT_EQ(entradas.join(QLatin1Char(',')), QString::fromLatin1(c.entrada));
    }
}

// The inventory print on A4 with the widest values (a 50-character name, a 20-character
// reference, a six-letter unit, tens of millions of a three-decimal quantity and their total), with
// the tax columns and without, at two and four decimals: every text whole, at its size and on the
// page, and the header naming the company (corporate name, CNPJ, state registration and address),
// the title, the sheet and the inventory date.
TEST_F(TelasEstoque, ImpressaoDoInventarioInteira)
{
    const QString nome = QStringLiteral("FERRAMENTA MULTIFUNÇÃO WMW OSCILANTE 300W MAKITA M");
    const QString razao = QStringLiteral("COMÉRCIO ATACADISTA DE MATERIAIS DE CONSTRUÇÃO WEMBLEY MW LT");
    const QString endereco = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA WMW 1234 SALA");
    EstadoLogin().defineConfiguracao(QStringLiteral("dsRazaoSocial"), razao);
    EstadoLogin().defineConfiguracao(QStringLiteral("dsCGC"), QStringLiteral("12ABC34501DE35"));
    EstadoLogin().defineConfiguracao(QStringLiteral("dsInscricao"), QStringLiteral("123.456.789.012"));
    EstadoLogin().defineConfiguracao(QStringLiteral("dsEndereco"), endereco);
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 17, 0)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, cdCodigoDic, dsUnidade, dsMercosul, dsCodTributacao, dsAtivo) "
                       "VALUES (1234567, 'FERRAMENTA', :NM, 'WMW-ABCD/123456-7890', 'UNIDAD', '0901.21.00', '01', 'S')"),
        {{"NM", nome}});
    sql(QStringLiteral("INSERT INTO Inventario (ANO, dsFlag) VALUES (122023, 'N')"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao, nrICMS, nrIPI) "
                       "VALUES (122023, 1234567, 12345678.375, 8.1, 9, 8.1, 'N', 17, 10)"));
    TfrmConsInventario t(nullptr, TfrmConsInventario::Dialogos{});
    t.show();
    t.rgImprimir->button(1)->setChecked(true); // the average cost
    t.EdtTitulo->setText(QStringLiteral("BALANÇO ANUAL DA MATRIZ, DO DEPÓSITO E DAS FILIAIS DO LITORAL NORTE"));
    for (const bool impostos : {false, true}) {
        SCOPED_TRACE(impostos ? "com ICMS e IPI" : "sem impostos");
        t.ckbImpostos->setChecked(impostos);
        t.ckbQuatroCasas->setChecked(impostos);
        auto paginas = zv::teste::previa([&] { zv::teste::clica(t.BtnImprimir); },
                                         impostos ? QStringLiteral("estoque-inventario-impostos.png") : QStringLiteral("estoque-inventario-longos.png"));
        ASSERT_TRUE(paginas) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ((zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).join(QLatin1Char('\n')).toStdString(), "");
        // Nothing shrunk to fit a narrow column either.
        for (const zv::rel::ItemPagina& it : paginas->paginas[0].itens) {
            if (it.tipo == zv::rel::ItemPagina::Tipo::Texto) {
                EXPECT_GE(it.fonte.pointSizeF(), 8) << it.texto.toStdString();
            }
        }
        const QStringList textos = paginas->textos();
        for (const QString& esperado : {razao, QStringLiteral("CNPJ: 12.ABC.345/01DE-35 I.E.: 123.456.789.012"), endereco, QStringLiteral("Folha:"),
                                        QStringLiteral("31/12/2023"), nome, QStringLiteral("12.345.678,375"),
                                        impostos ? QStringLiteral("99.999.994,8375") : QStringLiteral("99.999.994,84")})
            EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << " em " << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(textos.contains(QStringLiteral("10,00")), impostos);
    }
}

// The counted quantities are shown with every decimal counted, in the month's grid and in the
// rows typed: 12.345.678,375 is never shown as 12.345.678,38.
TEST_F(TelasEstoque, InventarioMostraAQuantidadeContadaInteira)
{
    cafeNoInventario();
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsCodTributacao, dsAtivo) VALUES (2, 'SAL', 'SAL', '01', 'S')"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                       "(22024, 1, 12345678.375, 2.5, 9.99, 2, 'N'), (22024, 2, 4, 1, 2, 1, 'N')"));
    TfrmConsInventario t(nullptr, TfrmConsInventario::Dialogos{});
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(CelulaGrid(t.DbgInventario, 2, 1), QStringLiteral("12.345.678,375"));
    EXPECT_EQ(CelulaGrid(t.DbgInventario, 2, 2), QStringLiteral("4,00"));
    t.PgPaginas->setCurrentIndex(1);
    zv::teste::clica(t.BtnAlterar);
    zv::teste::digita(t.EdtCodigo, QStringLiteral("2"));
    zv::teste::tecla(t.EdtCodigo, Qt::Key_Tab);
    t.EdtQuantidade->setFocus(Qt::TabFocusReason);
    t.EdtQuantidade->selectAll();
    zv::teste::digita(t.EdtQuantidade, QStringLiteral("2,125"));
    t.EdtCustoMedio->setFocus(Qt::TabFocusReason);
    zv::teste::tecla(t.EdtCustoMedio, Qt::Key_Tab);
    ASSERT_EQ(t.entradas.size(), 1);
    EXPECT_EQ(CelulaGrid(t.SgEntrada, 4, 1), QStringLiteral("2,125"));
}

// A reference typed in another case finds the month's product of that reference; a product whose
// reference is exactly the text typed comes before one that only differs in case.
TEST_F(TelasEstoque, InventarioAchaAReferenciaEmOutraCaixa)
{
    cafeNoInventario();
    sql(QStringLiteral("UPDATE Produto SET dsReferencia = 'CF-Extra' WHERE cdProduto = 1"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsReferencia, dsCodTributacao, dsAtivo) "
                       "VALUES (3, 'CHA', 'CHA', 'cf-extra', '01', 'S')"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                       "(22024, 1, 4, 2.5, 9.99, 2, 'N'), (22024, 3, 1, 1, 1, 1, 'N')"));
    TfrmConsInventario t(nullptr, TfrmConsInventario::Dialogos{});
    t.show();
    QApplication::setActiveWindow(&t);
    t.PgPaginas->setCurrentIndex(1);
    zv::teste::clica(t.BtnAlterar);
    const struct { const char* digitado; const char* nome; } casos[] = {{"CF-EXTRA", "CAFE"}, {"cf-extra", "CHA"}, {"Cf-Extra", "CAFE"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpa();
        t.EdtCodigo->setFocus(Qt::TabFocusReason);
        t.EdtCodigo->selectAll();
        zv::teste::digita(t.EdtCodigo, QString::fromLatin1(c.digitado));
        zv::teste::tecla(t.EdtCodigo, Qt::Key_Tab);
        EXPECT_EQ(t.EdtNome->text(), QString::fromLatin1(c.nome)) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    }
}

// The print and the spreadsheet list the month's products by the zero-quantity, manufacturer and
// item-type filters only: a product searched in the grid leaves none of the others out.
TEST_F(TelasEstoque, InventarioImpressoSemAPesquisaDaGrade)
{
    cafeNoInventario();
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsCodTributacao, dsAtivo) VALUES (2, 'SAL', 'SAL', '01', 'S')"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                       "(22024, 1, 4, 2.5, 9.99, 2, 'N'), (22024, 2, 3, 1, 2, 1, 'N')"));
    QTemporaryDir pasta;
    TfrmConsInventario::Dialogos d;
    d.arquivoPlanilha = [&] { return pasta.filePath(QStringLiteral("inv.xlsx")); };
    TNEGLoja::defineAbridorPlanilha([](const QString&) {});
    TfrmConsInventario t(nullptr, d);
    t.show();
    t.rgImprimir->button(1)->setChecked(true); // the average cost: no question
    t.rgPesquisa->button(1)->setChecked(true);
    zv::teste::digita(t.EdtPesquisa, QStringLiteral("caf"));
    ASSERT_EQ(t.linhas.size(), 1);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t.BtnImprimir); }, QStringLiteral("estoque-inventario-pesquisa.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("SAL"))) << paginas->textos().join(QLatin1Char('|')).toStdString();
    zv::teste::clica(t.BtnExportarExcel);
    TNEGLoja::defineAbridorPlanilha({});
    const zv::planilha::LeitorXlsx x(pasta.filePath(QStringLiteral("inv.xlsx")));
    QStringList exportadas;
    for (int linha = 5; linha <= x.ultimaLinha(); ++linha)
        if (!x.texto(linha, 2).isEmpty())
            exportadas << x.texto(linha, 4);
    EXPECT_EQ(exportadas, (QStringList{QStringLiteral("CAFE"), QStringLiteral("SAL")}));
}

// The sheet's "Total" of each line is the print's (to the cent here) and its sum is the print's
// total: 1 × 1,005 and 1 × 0,335 are 1,01 and 0,34, summed 1,35, not the 1,34 of the exact figures.
TEST_F(TelasEstoque, PlanilhaDoInventarioComOsTotaisDaImpressao)
{
    cafeNoInventario();
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsCodTributacao, dsAtivo) VALUES (2, 'SAL', 'SAL', '01', 'S')"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                       "(22024, 1, 1, 1, 2, 1.005, 'N'), (22024, 2, 1, 1, 2, 0.335, 'N')"));
    QTemporaryDir pasta;
    TfrmConsInventario::Dialogos d;
    d.arquivoPlanilha = [&] { return pasta.filePath(QStringLiteral("inv.xlsx")); };
    TNEGLoja::defineAbridorPlanilha([](const QString&) {});
    TfrmConsInventario t(nullptr, d);
    t.show();
    t.rgImprimir->button(1)->setChecked(true); // the average cost
    zv::teste::clica(t.BtnExportarExcel);
    TNEGLoja::defineAbridorPlanilha({});
    const zv::planilha::LeitorXlsx x(pasta.filePath(QStringLiteral("inv.xlsx")));
    QList<double> totais;
    for (int linha = 5; linha <= x.ultimaLinha(); ++linha)
        totais << x.valor(linha, 11).toDouble();
    ASSERT_EQ(totais.size(), 3);
    EXPECT_DOUBLE_EQ(totais[0], 1.01);
    EXPECT_DOUBLE_EQ(totais[1], 0.34);
    EXPECT_DOUBLE_EQ(totais[2], 1.35);
}

TEST_F(TelasEstoque, InventarioPelaTela)
{
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 17, 0)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsCodTributacao, dsAtivo, nrQtdContab, vlCompra, vlPreco, vlCustoMedio) "
                       "VALUES (1, 'CAFE', 'CAFE', '01', 'S', 1, 2, 3, 2), (2, 'ACUCAR', 'ACUCAR', '01', 'S', 0, 1, 1, 1), "
                       "(3, 'SAL', 'SAL', '01', 'S', 5, 1, 2, 1)"));
    sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (1, 'N'), (2, 'N'), (3, 'N')"));
    sql(QStringLiteral("INSERT INTO Inventario (ANO, dsFlag) VALUES (22024, 'N')"));
    sql(QStringLiteral("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, vlpreco, vlcustomedio, dsalteracao) VALUES "
                       "(22024, 1, 4, 2.5, 9.99, 2, 'N'), (22024, 2, 0, 1, 1, 1, 'N')"));
    QTemporaryDir pasta;
    QString empresa = QStringLiteral("123456789");
    TfrmConsInventario::Dialogos d;
    d.pedeEmpresa = [&](QWidget*) { return std::optional<QString>(empresa); };
    d.arquivoTexto = [&](QWidget*) { return pasta.filePath(QStringLiteral("inv.txt")); };
    d.arquivoPlanilha = [&] { return pasta.filePath(QStringLiteral("inv.xlsx")); };
    QString aberta;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberta = a; });
    TfrmConsInventario t(nullptr, d);
    t.resize(1100, 700);
    t.show();
    EXPECT_EQ(t.cbxAno->currentText(), QStringLiteral("02/2024"));
    ASSERT_EQ(t.linhas.size(), 1); // the zero quantity is left out
    zv::teste::foto(&t, QStringLiteral("estoque-inventario.png"));

    zv::teste::clica(t.BtnExportarTXT);
    QFile f(pasta.filePath(QStringLiteral("inv.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    ASSERT_EQ(bytes.size(), 802);
    EXPECT_EQ(bytes.mid(15, 7), QByteArray("1234567"));
    EXPECT_EQ(bytes.mid(274, 10), QByteArray("29/02/2024"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    // A quantity too long for its piece: the message names the product and the field, no file.
    QFile::remove(f.fileName());
    sql(QStringLiteral("UPDATE Ite_Inventario SET nrqtdcontab = 1e9 WHERE cdproduto = 1"));
    t.CarregaGrade();
    zv::teste::clica(t.BtnExportarTXT);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("O valor do campo quantidadeInicial do produto 1 não cabe no arquivo do Domínio.")));
    EXPECT_FALSE(QFile::exists(f.fileName()));

    zv::teste::clica(t.BtnExportarExcel);
    EXPECT_EQ(aberta, pasta.filePath(QStringLiteral("inv.xlsx")));
    EXPECT_TRUE(QFile::exists(aberta));
    TNEGLoja::defineAbridorPlanilha({});

    // Typed rows: an existing product updated, one of the registry added.
    mensagens().responde({true});
    t.PgPaginas->setCurrentIndex(1);
    zv::teste::clica(t.BtnAlterar);
    for (const auto& [codigo, qtd] : {std::pair{"1", "7"}, std::pair{"3", "2"}}) {
        t.EdtCodigo->setText(QString::fromLatin1(codigo));
        t.EdtCodigoExit();
        t.EdtQuantidade->setText(QString::fromLatin1(qtd));
        t.EdtCustoMedioExit();
    }
    EXPECT_EQ(t.entradas.size(), 2);
    zv::teste::clica(t.BtnSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inventario alterado com sucesso!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtdcontab FROM Ite_Inventario WHERE ano = 22024 AND cdproduto = 1")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtdcontab FROM Ite_Inventario WHERE ano = 22024 AND cdproduto = 3")).toDouble(), 2);

    // The data page's own export: the month's rows with a quantity (not the zero one), by name.
    EXPECT_EQ(t.BtnExportarDados->text(), QStringLiteral("&Exportar"));
    EXPECT_EQ(t.BtnExportarDados->toolTip(), QStringLiteral("Exportar Dados"));
    QFile::remove(pasta.filePath(QStringLiteral("inv.xlsx")));
    aberta.clear();
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberta = a; });
    zv::teste::foto(&t, QStringLiteral("estoque-inventario-dados.png"));
    zv::teste::clica(t.BtnExportarDados);
    TNEGLoja::defineAbridorPlanilha({});
    ASSERT_EQ(aberta, pasta.filePath(QStringLiteral("inv.xlsx")));
    {
        const zv::planilha::LeitorXlsx x(aberta);
        QStringList exportadas;
        for (int linha = 5; linha <= x.ultimaLinha(); ++linha)
            if (!x.texto(linha, 2).isEmpty())
                exportadas << x.texto(linha, 4) + QLatin1Char('=') + x.texto(linha, 7);
        EXPECT_EQ(exportadas, (QStringList{QStringLiteral("CAFE=7"), QStringLiteral("SAL=2")}));
    }
    t.PgPaginas->setCurrentIndex(0);
    EXPECT_EQ(t.linhas.size(), 2);
    EXPECT_EQ(CelulaGrid(t.DbgInventario, 5, 2), QStringLiteral("S"));
    EXPECT_EQ(t.DbgInventario->item(1, 5)->background().color(), QColor(Qt::red));

    auto paginas = zv::teste::previa([&] { zv::teste::clica(t.BtnImprimir); }, QStringLiteral("estoque-inventario-impressao.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("Inventário")));
    // With four decimals the report's total keeps them as the lines do (7 x 2,50 + 2 x 1,00).
    t.ckbQuatroCasas->setChecked(true);
    paginas = zv::teste::previa([&] { zv::teste::clica(t.BtnImprimir); }, QStringLiteral("estoque-inventario-quatro-casas.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("17,5000")));
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("19,5000"))) << paginas->textos().join(QLatin1Char('|')).toStdString();
    t.ckbQuatroCasas->setChecked(false);

    // The grid comes back to the row last clicked when the first page is shown again.
    t.DbgInventario->setCurrentCell(0, 0);
    Q_EMIT t.DbgInventario->cellClicked(1, 0);
    t.PgPaginas->setCurrentIndex(1);
    t.PgPaginas->setCurrentIndex(0);
    EXPECT_EQ(t.DbgInventario->currentRow(), 1);

    // A long inventory prints as consecutive reports of one batch each (here batches of one row):
    // two rows give two full reports and a last, empty one, each asking its question again.
    t.tamanhoLote = 1;
    mensagens().limpa();
    int relatorios = 0;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            ++relatorios;
            v->accept();
        }
    });
    espera.start();
    zv::teste::clica(t.BtnImprimir);
    espera.stop();
    EXPECT_EQ(relatorios, 3);
    EXPECT_EQ(mensagens().textos().count(QStringLiteral("Agregar IPI, Frete e ICMS Substituto ao custo do produto?")), 3);
    EXPECT_TRUE(t.BtnImprimir->isEnabled());

    // A print that fails reaches the error handler and leaves "&Imprimir" usable.
    t.tamanhoLote = zv::estoque::LoteImpressaoInventario;
    sql(QStringLiteral("DROP TABLE ClFiscal"));
    relatorios = 0;
    espera.start();
    zv::teste::clica(t.BtnImprimir);
    espera.stop();
    EXPECT_EQ(relatorios, 0);
    EXPECT_TRUE(t.BtnImprimir->isEnabled());
    t.close();
}

} // namespace

namespace {

// The requisitions of the day are listed (one at 15:00 too); F2 deletes the current item after the
// question, only for a user holding tag 23.
TEST_F(TelasEstoque, RequisicoesPelaTela)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (1, 'Vendedor', 'U', 'S'), (3, 'CLIENTE', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa) VALUES (1)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (10, 'PARAFUSO'), (11, 'PORCA')"));
    for (int cd : {10, 11})
        sql(QStringLiteral("INSERT INTO Requisicao (nrRequisicao, cdProduto, dtRequisicao, cdVendedor, cdCLiente, dsempresa) "
                           "VALUES (5, :CD, :DT, 1, 3, 'LOJA')"),
            {{"CD", cd}, {"DT", QDateTime(QDate(2026, 3, 16), QTime(15, 0))}});
    auto* t = abre<TFormRequisicao>("mirequisicao", 520, "V");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->linhas.size(), 2);
    EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral(" <<TODOS>>"));
    EXPECT_EQ(t->CbxVendedor->itemText(0), QStringLiteral("VENDEDOR"));

    t->DbgDados->setCurrentCell(1, 0); // the second data row
    t->Help1Click(); // without tag 23: refused
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Requisicao")).toInt(), 2);

    permite(23, QStringLiteral("0"));
    mensagens().responde({true});
    t->DbgDados->setCurrentCell(1, 0);
    t->Help1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Tem certeza que deseja excluir esse item da requisição de Nº \"5\" ?")));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Item excluido com com sucesso!")));
    EXPECT_EQ(t->linhas.size(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT cdProduto FROM Requisicao")).toInt(), 10);
}

// The item another station deleted after the list was read: F2 and "Sim" say so, never that it was
// deleted here, and the list is read again.
TEST_F(TelasEstoque, ItemDeRequisicaoExcluidoEmOutraEstacao)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (1, 'Vendedor', 'U', 'S'), (3, 'CLIENTE', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa) VALUES (1)"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (10, 'PARAFUSO')"));
    sql(QStringLiteral("INSERT INTO Requisicao (nrRequisicao, cdProduto, dtRequisicao, cdVendedor, cdCLiente, dsempresa) "
                       "VALUES (5, 10, :DT, 1, 3, 'LOJA')"),
        {{"DT", QDate(2026, 3, 16)}});
    auto* t = abre<TFormRequisicao>("mirequisicao", 520, "V");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->linhas.size(), 1);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Requisicao"));
    permite(23, QStringLiteral("0"));
    t->DbgDados->setFocus();
    t->DbgDados->setCurrentCell(0, 0);
    mensagens().responde({true});
    zv::teste::tecla(t->DbgDados, Qt::Key_F2);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Item excluido com com sucesso!")));
    EXPECT_TRUE(mensagens().contem(zv::db::mensagemCopiaExcluida(QStringLiteral("o item PARAFUSO da requisição Nº 5"))))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t->linhas.isEmpty());
}

} // namespace

