// The pre-sale consultation: opened from its menu item, the list and its filters, the items of the
// current pre-sale, the new pre-sale notice, deletion and reopening under the in-use mark, the web
// reprint and the prints.
#include "GravacaoTeste.h"
#include "NomeadosTeste.h"
#include "PreviaRelatorio.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/core/Pastas.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/consulta/FrmItensLancamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace zv::vendas;

namespace {

// Customers 40 MARIA and 41 JOSE, salesman 30; on 16/03/2026: open pre-sales 101 (two lines, 10 %
// discount, professional 50) and 102 (web), launched 103, quote 104, a service order 105, an open
// pre-sale 106 without lines and a printed open pre-sale 107.
class ConsultaPrevenda : public TesteGravacao {
protected:
    void SetUp() override
    {
        TesteGravacao::SetUp();
        pessoa(41, "JOSE CLIENTE");
        pessoa(50, "DR. PAULO", "F");
        prevenda(101, 40, 30, {{1, 2, 20, 20}, {2, 1, 30, 30}}, 10);
        prevenda(102, 41, 30, {{2, 1, 30, 30}});
        prevenda(103, 40, 30, {{1, 1, 20, 20}});
        prevenda(104, 41, 30, {{1, 3, 20, 20}});
        prevenda(105, 40, 30, {{1, 1, 20, 20}});
        prevenda(106, 40, 30, {});
        prevenda(107, 41, 30, {{1, 1, 20, 20}});
        sql(QStringLiteral("UPDATE Orcamento SET dtEmissao = :d, hrHora = :h, vlValor = 20"),
            {{"d", QDate(2026, 3, 16)}, {"h", QDateTime(QDate(2026, 3, 16), QTime(9, 30))}});
        sql(QStringLiteral("UPDATE Orcamento SET vlValor = 63, cdProfissional = 50, dsFormatacao = '1', dsFPagamento = '30 DIAS' "
                           "WHERE nrOrcamento = 101"));
        sql(QStringLiteral("UPDATE Orcamento SET dsVendaWeb = 1, vlValor = 30, dsFormatacao = '0' WHERE nrOrcamento = 102"));
        sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = 'S', dsLancamento_1 = '000103' WHERE nrOrcamento = 103"));
        sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = 'O' WHERE nrOrcamento = 104"));
        sql(QStringLiteral("UPDATE Orcamento SET nrObjeto = 1 WHERE nrOrcamento = 105"));
        sql(QStringLiteral("UPDATE Orcamento SET confirmarImpressao = 1 WHERE nrOrcamento = 107"));
        insere("MemoOrcamento", {{"nrOrcamento", 101}, {"dsMemo", QStringLiteral("ENTREGAR CEDO")}});
        permite(37, QStringLiteral("VAEI"));
        TFrmItensLancamento::bipe() = [this] { ++bipes; };
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void TearDown() override
    {
        TFrmItensLancamento::bipe() = [] {};
        TesteGravacao::TearDown();
    }
    // Pre-sale 107 sold (customer 41, paid in cash), the reversal allowed, and the launched
    // pre-sales listed with 107 picked. Null when the screen did not open on it.
    TFrmItensLancamento* abreComPrevenda107Vendida()
    {
        pagamento->dinheiro.valor = r(70);
        TDadosSaida d = venda();
        d.tipo = 0;
        d.lanctoTela = QStringLiteral("107");
        d.cdCliente = QStringLiteral("41");
        d.linhas = {linha(1, "2", "20,00"), linha(2, "1", "30,00")};
        TGravacaoSaida::SalvaSaida(db(), d);
        permite(23, QStringLiteral("V"));
        TFrmItensLancamento* t = abre();
        if (!t)
            return nullptr;
        escolhe(t->RgTipo, 1);
        t->vaiParaLinha(1);
        return t->atual() && t->atual()->nrOrcamento == 107 ? t : nullptr;
    }
    TFrmItensLancamento* abre()
    {
        item(QStringLiteral("MiLancto"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmItensLancamento*>(TelaAberta(QStringLiteral("MiLancto")));
    }
    static QStringList numeros(TFrmItensLancamento* t)
    {
        QStringList r;
        for (const auto& l : t->linhas())
            r << QString::number(l.nrOrcamento);
        return r;
    }
    static void escolhe(TGrupoOpcoes* g, int i)
    {
        g->setItemIndex(i);
        Q_EMIT g->clicado(i);
    }
    int bipes = 0;
};

} // namespace

TEST_F(ConsultaPrevenda, AbreDoMenuListaEFiltra)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(item(QStringLiteral("MiLancto"))->isEnabled());
    EXPECT_EQ(t->DtEntrega->date(), QDate(2026, 3, 16));
    // Open pre-sales with lines, never a service order or a pre-sale without lines.
    EXPECT_EQ(numeros(t), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("107")}));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("LISTADOS-> 3"));
    EXPECT_EQ(t->Label4->text(), QStringLiteral("VALOR-> R$ 113,00"));
    EXPECT_EQ(t->ADOQryConsulta->item(1, 0)->text(), QStringLiteral("Web"));
    EXPECT_EQ(t->ADOQryConsulta->item(0, 7)->text(), QStringLiteral("A prazo"));
    EXPECT_EQ(t->ADOQryConsulta->item(0, 3)->text(), QStringLiteral("09:30:00"));
    // The printed one is drawn green.
    EXPECT_EQ(t->ADOQryConsulta->item(2, 4)->foreground().color(), QColor(0, 128, 0));
    EXPECT_NE(t->ADOQryConsulta->item(0, 4)->foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(t->lblProfissional->text(), QStringLiteral("Profissional: 50 - DR. PAULO"));
    zv::teste::foto(t->janelaMdi(), QStringLiteral("consulta_prevenda.png"));

    // The tab "Dados": details, note and the items net of the 10 % discount.
    t->PageControl1->setCurrentWidget(t->tbDados);
    EXPECT_EQ(t->edtPrevenda->text(), QStringLiteral("101"));
    EXPECT_EQ(t->EdtFormaPagamento->text(), QStringLiteral("A prazo 30 DIAS"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("63,00"));
    EXPECT_EQ(t->memoObservacao->toPlainText(), QStringLiteral("ENTREGAR CEDO"));
    ASSERT_EQ(t->ADOQryItens->rowCount(), 2);
    EXPECT_EQ(t->ADOQryItens->item(0, 5)->text(), QStringLiteral("18,00"));
    EXPECT_EQ(t->ADOQryItens->item(1, 5)->text(), QStringLiteral("27,00"));
    zv::teste::foto(t->janelaMdi(), QStringLiteral("consulta_prevenda_dados.png"));
    t->PageControl1->setCurrentWidget(t->tbPrevendas);

    struct Caso {
        const char* nome;
        std::function<void()> acao;
        std::vector<const char*> esperado;
    };
    const Caso casos[] = {
        {"todas", [&] { escolhe(t->RgTipo, 3); }, {"101", "102", "103", "104", "107"}},
        {"lançadas", [&] { escolhe(t->RgTipo, 1); }, {"103"}},
        {"orçamentos", [&] { escolhe(t->RgTipo, 2); }, {"104"}},
        {"web", [&] { escolhe(t->RgTipo, 3); escolhe(t->rgExibir, 2); }, {"102"}},
        {"balcão por cliente", [&] { escolhe(t->rgExibir, 1); escolhe(t->RadioGroup1, 2); }, {"104", "107", "101", "103"}},
        {"produto 2 digitado", [&] {
             escolhe(t->rgExibir, 0);
             escolhe(t->RadioGroup1, 0);
             zv::teste::digita(t->EdtCdProduto, QStringLiteral("2"));
         }, {"101", "102"}},
        {"cliente 41", [&] {
             t->EdtCdProduto->clear();
             Q_EMIT t->EdtCdProduto->textEdited(QString());
             zv::teste::digita(t->edtcdCliente, QStringLiteral("41"));
         }, {"102", "104", "107"}},
        {"outro dia", [&] { t->DtEntrega->setDate(QDate(2026, 3, 17)); t->Dt_Final->setDate(QDate(2026, 3, 17)); }, {}},
    };
    for (const Caso& c : casos) {
        c.acao();
        QStringList esperado;
        for (const char* n : c.esperado)
            esperado << QString::fromLatin1(n);
        EXPECT_EQ(numeros(t), esperado) << c.nome;
        EXPECT_EQ(t->LblListados->text(), QStringLiteral("LISTADOS-> %1").arg(c.esperado.size())) << c.nome;
    }
    EXPECT_EQ(t->CbxCliente->currentText(), QStringLiteral("JOSE CLIENTE"));
    // "*" in the product code opens the product look-up; its choice filters by that product.
    zv::teste::digita(t->EdtCdProduto, QStringLiteral("*"));
    ASSERT_NE(zv::cadprodutos::ConsultaProdutoAberta(), nullptr);
    EXPECT_TRUE(t->EdtCdProduto->text().isEmpty());
    zv::cadprodutos::ProdutoConsultado escolhido;
    escolhido.codigo = 2;
    t->recebeProduto(escolhido);
    EXPECT_EQ(t->EdtCdProduto->text(), QStringLiteral("2"));
    EXPECT_EQ(t->CbxProduto->currentText(), QStringLiteral("PRESUNTO | 2"));
    zv::cadprodutos::ConsultaProdutoAberta()->fecha();
    zv::teste::processa();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Esc in the look-up, and its "Sair", empty the product code.
    for (const bool esc : {true, false}) {
        t->EdtCdProduto->setText(QStringLiteral("2"));
        zv::teste::digita(t->EdtCdProduto, QStringLiteral("*"));
        zv::cadprodutos::TFrmCdEstoque* c = zv::cadprodutos::ConsultaProdutoAberta();
        ASSERT_NE(c, nullptr);
        if (esc)
            zv::teste::tecla(c->edtConsulta, Qt::Key_Escape);
        else
            c->BtnMdSair->click();
        zv::teste::processa();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(t->EdtCdProduto->text(), QString()) << (esc ? "Esc" : "Sair");
    }
    // Checking one print option unchecks the other.
    t->ckbAgruparVendedor->click();
    EXPECT_FALSE(t->ckbItens->isChecked());
    t->ckbItens->click();
    EXPECT_FALSE(t->ckbAgruparVendedor->isChecked());
}

// A new open pre-sale raises the notice with a beep each minute until the list is rebuilt; the
// sound choice is kept in the INI file.
TEST_F(ConsultaPrevenda, NovaPrevendaAvisaAteReconstruir)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Timer1->interval(), 60000);
    EXPECT_TRUE(t->Timer1->isActive());
    t->Timer1Timer();
    EXPECT_TRUE(t->pnlNovaPrevedaWeb->isHidden());
    escolhe(t->RgTipo, 2);
    prevenda(120, 41, 30, {{1, 1, 20, 20}});
    sql(QStringLiteral("UPDATE Orcamento SET dtEmissao = :d WHERE nrOrcamento = 120"), {{"d", QDate(2026, 3, 16)}});
    t->Timer1Timer();
    t->Timer1Timer();
    EXPECT_FALSE(t->pnlNovaPrevedaWeb->isHidden());
    EXPECT_EQ(bipes, 2);
    zv::teste::foto(t->janelaMdi(), QStringLiteral("consulta_prevenda_aviso.png"));
    zv::teste::clica(t->lblNovaPrevendaWeb);
    EXPECT_TRUE(t->pnlNovaPrevedaWeb->isHidden());
    EXPECT_EQ(t->RgTipo->ItemIndex(), 0);
    ASSERT_NE(t->atual(), nullptr);
    EXPECT_EQ(t->atual()->nrOrcamento, 120);
    t->Timer1Timer();
    EXPECT_EQ(bipes, 2);

    zv::teste::clica(t->imgSound);
    EXPECT_EQ(LeIniQuillon(QStringLiteral("vorn"), QStringLiteral("consultaPrevenda.beep")), QStringLiteral("False"));
    EXPECT_TRUE(t->imgSound->isHidden());
    prevenda(121, 41, 30, {{1, 1, 20, 20}});
    sql(QStringLiteral("UPDATE Orcamento SET dtEmissao = :d WHERE nrOrcamento = 121"), {{"d", QDate(2026, 3, 16)}});
    t->Timer1Timer();
    EXPECT_FALSE(t->pnlNovaPrevedaWeb->isHidden());
    EXPECT_EQ(bipes, 2);
    zv::teste::clica(t->lblFecharPnlNovaPrevendaWeb);
    EXPECT_TRUE(t->pnlNovaPrevedaWeb->isHidden());
    zv::teste::clica(t->imgMute);
    EXPECT_EQ(LeIniQuillon(QStringLiteral("vorn"), QStringLiteral("consultaPrevenda.beep")), QStringLiteral("True"));
}

// Deleting an open pre-sale takes its lines and note with it and logs it, in one transaction under
// the in-use mark; a pre-sale a sale screen holds, and any row outside "não lançadas", is refused.
TEST_F(ConsultaPrevenda, ExcluiPrevendaAbertaSobAMarcaDeUso)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 102"));
    t->vaiParaLinha(1);
    mensagens().responde({true});
    t->Cancelarestaprvenda1->trigger();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro ao excluir esta pré-venda!")));
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("em uso")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = 102")).toInt(), 1);
    EXPECT_EQ(emUso(102), QStringLiteral("S"));

    t->vaiParaLinha(0);
    mensagens().responde({true});
    t->Cancelarestaprvenda1->trigger();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-Venda excluída com sucesso!"));
    for (const char* tabela : {"Orcamento", "IteOrcamento", "MemoOrcamento"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nrOrcamento = 101").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    EXPECT_EQ(eventos().last(), QStringLiteral("Exclusão de pré-venda 40|9|7"));
    EXPECT_EQ(numeros(t), (QStringList{QStringLiteral("102"), QStringLiteral("107")}));

    escolhe(t->RgTipo, 3);
    t->Cancelarestaprvenda1->trigger();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Só é possível cancelar pré-vendas não lançadas!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 6);
}

// Reopening a launched pre-sale is one conditional write: refused while a sale screen holds it.
TEST_F(ConsultaPrevenda, ReabrePrevendaLancadaSoSemMarca)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    escolhe(t->RgTipo, 1);
    ASSERT_EQ(numeros(t), QStringList{QStringLiteral("103")});
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 103"));
    mensagens().responde({true});
    t->Help1->trigger();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro ao estornar a pré-venda!")));
    EXPECT_EQ(um(QStringLiteral("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = 103")).toString(), QStringLiteral("S"));

    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N' WHERE nrOrcamento = 103"));
    mensagens().responde({true});
    t->Help1->trigger();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-venda estornada com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsImpresso, COALESCE(dsLancamento_1, '') FROM Orcamento WHERE nrOrcamento = 103")),
              QStringList{QStringLiteral("N|")});
    EXPECT_EQ(eventos().last(), QStringLiteral("Extorno de pre_venda|16|7"));
    EXPECT_TRUE(numeros(t).isEmpty());
    // The reversal entry is off unless the installation is listed.
    EXPECT_FALSE(t->EstornaPrVendaPedido1->isVisible());
}

// The reversal from the screen undoes the sale made of the pre-sale and opens it again.
TEST_F(ConsultaPrevenda, EstornaPrevendaEPedido)
{
    TFrmItensLancamento* t = abreComPrevenda107Vendida();
    ASSERT_NE(t, nullptr);
    mensagens().responde({true});
    t->EstornaPrVendaPedido1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-venda e pedido estornados com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000107'")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '000107'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 100);
    EXPECT_EQ(um(QStringLiteral("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = 107")).toString(), QStringLiteral("N"));
    EXPECT_EQ(eventos().last(), QStringLiteral("Extorno de Pré-venda e pedido|16|7"));
}

// A pre-sale found by its number (F3) or by its sale's number (F4) is the one the reversal acts on,
// as when it is clicked: its sale is reversed, not refused as changed since the list.
TEST_F(ConsultaPrevenda, EstornaPrevendaEncontradaPelaBusca)
{
    // Pre-sale 108 sold as well: the launched ones are 103, 107 and 108.
    prevenda(108, 41, 30, {{2, 1, 30, 30}});
    sql(QStringLiteral("UPDATE Orcamento SET dtEmissao = :d, vlValor = 30 WHERE nrOrcamento = 108"), {{"d", QDate(2026, 3, 16)}});
    pagamento->dinheiro.valor = r(30);
    TDadosSaida d = venda();
    d.tipo = 0;
    d.lanctoTela = QStringLiteral("108");
    d.cdCliente = QStringLiteral("41");
    d.linhas = {linha(2, "1", "30,00")};
    d.subTotal = d.total = r(30);
    TGravacaoSaida::SalvaSaida(db(), d);
    pagamento = std::make_unique<TPagamentoComposto>(db());
    TFrmItensLancamento* t = abreComPrevenda107Vendida();
    ASSERT_NE(t, nullptr);
    const auto pergunta = TFrmItensLancamento::pedeTexto();
    const struct {
        Qt::Key tecla;
        const char* resposta;
        const char* venda;
    } casos[] = {{Qt::Key_F3, "107", "000107"}, {Qt::Key_F4, "000108", "000108"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The pre-sale 103 shown, without a sale of its own.
        t->vaiParaLinha(0);
        ASSERT_EQ(t->atual()->nrOrcamento, 103);
        TFrmItensLancamento::pedeTexto() = [&c](const QString&, const QString&) { return QString::fromLatin1(c.resposta); };
        zv::teste::tecla(t->DBGrid1, c.tecla);
        TFrmItensLancamento::pedeTexto() = pergunta;
        ASSERT_EQ(QStringLiteral("%1").arg(t->atual()->nrOrcamento, 6, 10, QLatin1Char('0')), QString::fromLatin1(c.venda));
        mensagens().responde({true});
        t->EstornaPrVendaPedido1Click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-venda e pedido estornados com sucesso!"));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :l"), {{"l", QString::fromLatin1(c.venda)}}).toInt(), 0);
    }
}

// On the tab "Dados" a pre-sale found by F3 is the one shown: deleting it then (F6) deletes the
// pre-sale the screen names, never the one shown before the search.
TEST_F(ConsultaPrevenda, PrevendaAchadaPelaPesquisaEhAMostradaEAExcluida)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentWidget(t->tbDados);
    ASSERT_EQ(t->edtPrevenda->text(), QStringLiteral("101"));
    const auto pergunta = TFrmItensLancamento::pedeTexto();
    TFrmItensLancamento::pedeTexto() = [](const QString&, const QString&) { return QStringLiteral("107"); };
    t->edtPrevenda->setFocus();
    zv::teste::tecla(t->edtPrevenda, Qt::Key_F3);
    TFrmItensLancamento::pedeTexto() = pergunta;
    EXPECT_EQ(t->edtPrevenda->text(), QStringLiteral("107"));
    EXPECT_EQ(t->EdtNomeCliente->text(), QStringLiteral("JOSE CLIENTE"));
    ASSERT_EQ(t->ADOQryItens->rowCount(), 1);
    mensagens().responde({true});
    zv::teste::tecla(t->edtPrevenda, Qt::Key_F6);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-Venda excluída com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamento IN (101, 107)")),
              QStringList{QStringLiteral("101")});
}

// Each operation of the list claims the pre-sale as the list showed it: another station's step
// between the list and the operation (run on a connection of its own) refuses it by name, with
// nothing written. Deleting an open pre-sale whose customer another station changed, or whose
// line it removed (its value recomputed), or which it sold and reversed.
TEST_F(ConsultaPrevenda, ExclusaoRecusaPrevendaMudadaDepoisDaLista)
{
    const struct {
        const char* nome;
        const char* passo;
        const char* ocorreu;
    } casos[] = {
        {"cliente trocado", "UPDATE Orcamento SET cdCliente = 41 WHERE nrOrcamento = 101", "foi alterada"},
        {"linha removida", "DELETE FROM IteOrcamento WHERE nrOrcamento = 101 AND cdIteLcto = 2; "
                           "UPDATE Orcamento SET vlValor = 36 WHERE nrOrcamento = 101", "foi alterada"},
        {"vendida e estornada", "UPDATE Orcamento SET dsLancamento_1 = '000101' WHERE nrOrcamento = 101", "foi reaberta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmItensLancamento* t = abre();
        ASSERT_NE(t, nullptr);
        t->vaiParaLinha(0);
        ASSERT_EQ(t->atual()->nrOrcamento, 101);
        for (const QString& passo : QString::fromUtf8(c.passo).split(QStringLiteral("; ")))
            zv::db::executa(outraEstacao(), passo);
        const QStringList antes = linhas(QStringLiteral("SELECT * FROM Orcamento ORDER BY nrOrcamento"))
                                  + linhas(QStringLiteral("SELECT * FROM IteOrcamento ORDER BY nrOrcamento, cdIteLcto"));
        const int eventosAntes = int(eventos().size());
        mensagens().responde({true});
        t->Cancelarestaprvenda1->trigger();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro ao excluir esta pré-venda!\nA pré-venda nº 101 %1 em outra estação depois "
                                                       "de consultada. Nada foi gravado: consulte-a de novo.")
                                            .arg(QString::fromUtf8(c.ocorreu)));
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Orcamento ORDER BY nrOrcamento"))
                      + linhas(QStringLiteral("SELECT * FROM IteOrcamento ORDER BY nrOrcamento, cdIteLcto")),
                  antes);
        EXPECT_EQ(int(eventos().size()), eventosAntes);
        EXPECT_EQ(emUso(101), QString());
        t->fecha();
        zv::teste::processa();
        sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = 101"));
        sql(QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento = 101"));
        prevenda(101, 40, 30, {{1, 2, 20, 20}, {2, 1, 30, 30}}, 10);
        sql(QStringLiteral("UPDATE Orcamento SET dtEmissao = :d, vlValor = 63 WHERE nrOrcamento = 101"), {{"d", QDate(2026, 3, 16)}});
    }
}

// Reopening a launched pre-sale that another station, since the list, reopened and sold again in
// another sale, or whose sale it cancelled (the pre-sale marked cancelled): refused by name.
TEST_F(ConsultaPrevenda, ReaberturaRecusaPrevendaMudadaDepoisDaLista)
{
    const struct {
        const char* nome;
        const char* passo;
        const char* ocorreu;
    } casos[] = {
        {"vendida de novo", "UPDATE Orcamento SET dsLancamento_1 = '000999' WHERE nrOrcamento = 103", "foi finalizada na venda 000999"},
        {"venda cancelada", "UPDATE Orcamento SET dsImpresso = 'C', dsLancamento_1 = NULL WHERE nrOrcamento = 103", "foi cancelada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = 'S', dsLancamento_1 = '000103' WHERE nrOrcamento = 103"));
        TFrmItensLancamento* t = abre();
        ASSERT_NE(t, nullptr);
        escolhe(t->RgTipo, 1);
        ASSERT_EQ(numeros(t), QStringList{QStringLiteral("103")});
        zv::db::executa(outraEstacao(), QString::fromUtf8(c.passo));
        const QStringList antes = linhas(QStringLiteral("SELECT * FROM Orcamento ORDER BY nrOrcamento"));
        const int eventosAntes = int(eventos().size());
        mensagens().responde({true});
        t->Help1->trigger();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro ao estornar a pré-venda!\nA pré-venda nº 103 %1 em outra estação depois "
                                                       "de consultada. Nada foi gravado: consulte-a de novo.")
                                            .arg(QString::fromUtf8(c.ocorreu)));
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Orcamento ORDER BY nrOrcamento")), antes);
        EXPECT_EQ(int(eventos().size()), eventosAntes);
        t->fecha();
        zv::teste::processa();
    }
}

// The reversal of a pre-sale and its order when another station, since the list, reopened the
// pre-sale (its sale untouched, so the sale's stamp still holds): refused by name, the sale and
// its stock as they were.
TEST_F(ConsultaPrevenda, EstornoRecusaPrevendaMudadaDepoisDaLista)
{
    TFrmItensLancamento* t = abreComPrevenda107Vendida();
    ASSERT_NE(t, nullptr);
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Orcamento SET dsImpresso = 'N', dsLancamento_1 = NULL WHERE nrOrcamento = 107"));
    const QStringList antes = linhas(QStringLiteral("SELECT * FROM Orcamento ORDER BY nrOrcamento"))
                              + linhas(QStringLiteral("SELECT * FROM Lancto ORDER BY dsLancamento, cdPessoa, dsStatus"))
                              + linhas(QStringLiteral("SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto"));
    mensagens().responde({true});
    t->EstornaPrVendaPedido1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro ao estornar a pré-venda!\nA pré-venda nº 107 foi reaberta em outra estação depois "
                                                   "de consultada. Nada foi gravado: consulte-a de novo."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Orcamento ORDER BY nrOrcamento"))
                  + linhas(QStringLiteral("SELECT * FROM Lancto ORDER BY dsLancamento, cdPessoa, dsStatus"))
                  + linhas(QStringLiteral("SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto")),
              antes);
}

// The 40-column reprint is for web pre-sales only, and needs the counter printer's command.
TEST_F(ConsultaPrevenda, ReimprimeSoPrevendaWeb)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    t->ReimprimirprvendaWEB40colunas1->trigger();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Essa pré-venda não foi emitida pelo aplicativo Pré-venda WEB."));
    EXPECT_EQ(mensagens().textos().size(), 1);
    t->vaiParaLinha(1);
    mensagens().responde({true});
    t->ReimprimirprvendaWEB40colunas1->trigger();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Arquivo de impressão Print.bat não encontrado."));

    const QString script = zv::pastas::arquivo(QStringLiteral("imprime.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(zv::pastas::arquivo(QStringLiteral("recebido.txt"))).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GravaIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto"), QLatin1Char('"') + script + QLatin1Char('"'));
    mensagens().responde({true});
    t->ReimprimirprvendaWEB40colunas1->trigger();
    QFile recebido(zv::pastas::arquivo(QStringLiteral("recebido.txt")));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly)) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(recebido.readAll().contains("102"));
}

// The analytic print of the list and the summary of the pre-sale shown on "Dados", which is then
// marked printed.
TEST_F(ConsultaPrevenda, ImprimeAnaliticoESintetico)
{
    TFrmItensLancamento* t = abre();
    ASSERT_NE(t, nullptr);
    auto m = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("consulta_prevenda_analitico.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")),
              QStringList{QStringLiteral("Pré-Vendas em aberto período: 16/03/2026 e 16/03/2026")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")), (QStringList{QStringLiteral("63,00"), QStringLiteral("30,00"), QStringLiteral("20,00")}));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    // Grouped by salesman: one group, the payment form's text per pre-sale.
    zv::teste::clica(t->ckbAgruparVendedor);
    m = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("consulta_prevenda_vendedor.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBTextVendedor")), QStringList{QStringLiteral("VENDEDOR UM")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBTextForma")).value(0), QStringLiteral("A prazo 30 DIAS"));
    zv::teste::clica(t->ckbItens);

    escolhe(t->RgLayout, 1);
    t->PageControl1->setCurrentWidget(t->tbDados);
    m = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("consulta_prevenda_sintetico.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlQtd")), (QStringList{QStringLiteral("1,000"), QStringLiteral("2,000")}));
    EXPECT_EQ(um(QStringLiteral("SELECT confirmarImpressao FROM Orcamento WHERE nrOrcamento = 101")).toInt(), 1);
}
