// The quotation and competitor survey screens from the main menu: rights, a new number taken at the
// save, the result pages and the orders, the spreadsheet import, and the survey's load order.
#include "products/tests/ConsultaProdutoTeste.h"
#include "PreviaRelatorio.h"
#include "TestePrincipal.h"
#include "domain/compras/DAOCotacao.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"
#include "platform/db/Relogio.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "purchasing/RegistroCompras.h"
#include "purchasing/concorrencia/FolhaPesquisaPreco.h"
#include "purchasing/concorrencia/PrecoConcorrente.h"
#include "purchasing/cotacao/FrmSelecionaProdutos.h"
#include "purchasing/cotacao/MoCotacao.h"
#include "domain/produtos/ListaProdutos.h"
#include "products/consulta/ConsultaEstoque.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The product look-up's list reads the search columns its schema step adds.
const bool PassosBuscaProdutoCotacao = (zv::dominio::registraPassosBuscaProduto(), true);

class TelaCotacao : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiCotacao")))
            zv::compras::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("3");
        using zv::teste::insere;
        const QStringList fornecedores{QStringLiteral("ALFA"), QStringLiteral("BETA")};
        for (int i = 0; i < fornecedores.size(); ++i) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 40 + i}, {QStringLiteral("nmPessoa"), fornecedores[i]},
                                                    {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 40 + i}});
        }
        const QStringList nomes{QStringLiteral("AGUA"), QStringLiteral("BOLO"), QStringLiteral("CAFE")};
        for (int i = 0; i < nomes.size(); ++i)
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), i + 1}, {QStringLiteral("nmProduto"), nomes[i]},
                                                     {QStringLiteral("dsAtivo"), QStringLiteral("S")}, {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("00")}});
        TNEGLoja::defineAbridorPlanilha([](const QString&) {});
    }
    void TearDown() override
    {
        TNEGLoja::defineAbridorPlanilha({});
        TestePrincipal::TearDown();
    }
    int conta(const QString& sql) { return zv::db::escalar(db(), sql).toInt(); }
    // Quotation 1 alone (supplier ALFA; AGUA 3 at 2,00, BOLO 5 at 10,00), loaded on the screen.
    void carregaCotacao1(TFrmCotacao* t)
    {
        for (const char* tabela : {"PrecoCotacao", "IteCotacao", "Cotacao"})
            zv::db::executa(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        TCotacao cotacao;
        cotacao.fornecedores << TFornecedorCotacao{40, QStringLiteral("ALFA"), 0};
        cotacao.produtos << TProdutoCotacao{1, {}, {}, 3, {{2, 0}}} << TProdutoCotacao{2, {}, {}, 5, {{10, 0}}};
        ASSERT_EQ(TDAOCotacao::salva(db(), cotacao, 3), 1);
        t->RgTipo->setItemIndex(1);
        t->RgTipoClick();
        t->EdtLancamento->setText(QStringLiteral("1"));
        t->EdtQtd->setFocus(); // leaving the number loads the quotation
        zv::teste::processa();
        ASSERT_EQ(t->carregada(), 1);
    }
    template <class T> T* abre(const QString& item, int tag)
    {
        permite(tag, QStringLiteral("V"));
        p->show();
        QAction* a = this->item(item);
        EXPECT_TRUE(a && a->isEnabled());
        a->trigger();
        zv::teste::processa();
        return qobject_cast<T*>(TelaAberta(item));
    }
    static void fornecedor(TFrmCotacao* t, const QString& nome)
    {
        t->CbxFornecedor->setCurrentText(nome);
        t->BtnAddClick();
    }
    static void produto(TFrmCotacao* t, int codigo, const QString& qtd)
    {
        t->EdtCdProduto->setText(QString::number(codigo));
        t->EdtCdProdutoEnter();
        t->EdtQtd->setText(qtd);
        t->BitBtn2Click();
    }
};

// New mode shows the next number, but the save takes its own: a quotation another workstation
// stored meanwhile under the number shown is kept. Saving needs "N", changing "A", deleting "E".
TEST_F(TelaCotacao, NovaCotacaoNaoApagaADeOutraEstacaoEPedeDireitos)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtLancamento->text(), QStringLiteral("000001"));
    fornecedor(t, QStringLiteral("ALFA"));
    fornecedor(t, QStringLiteral("BETA"));
    fornecedor(t, QStringLiteral("ALFA"));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Este fornecedor já faz parte desta cotação!")));
    produto(t, 2, QStringLiteral("5"));
    produto(t, 1, QStringLiteral("3"));
    produto(t, 1, QStringLiteral("3"));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Este produto já faz parte desta cotação!")));
    EXPECT_EQ(t->StringGrid1->columnCount(), 8);
    EXPECT_EQ(t->StringGrid1->horizontalHeaderItem(7)->text(), QStringLiteral(" IPI - B"));
    DefineCelulaGrid(t->StringGrid1, 4, 1, QStringLiteral("10,00")); // BOLO, A
    DefineCelulaGrid(t->StringGrid1, 6, 1, QStringLiteral("9,50"));  // BOLO, B
    DefineCelulaGrid(t->StringGrid1, 4, 2, QStringLiteral("2"));     // AGUA, A
    DefineCelulaGrid(t->StringGrid1, 3, 2, QStringLiteral("12,375")); // AGUA's quantity
    // Leaving the grid writes the typed prices with two decimals, a quantity with every decimal it has.
    t->StringGrid1->setFocus();
    zv::teste::processa();
    t->EdtQtd->setFocus();
    zv::teste::processa();
    EXPECT_EQ(CelulaGrid(t->StringGrid1, 4, 2), QStringLiteral("2,00"));
    EXPECT_EQ(CelulaGrid(t->StringGrid1, 3, 2), QStringLiteral("12,375"));
    EXPECT_EQ(CelulaGrid(t->StringGrid1, 3, 1), QStringLiteral("5,00"));

    TCotacao outra;
    outra.produtos << TProdutoCotacao{3, {}, {}, 1, {}};
    ASSERT_EQ(TDAOCotacao::salva(db(), outra, 9), 1);

    // The menu's right (80 "V") is all the saves and the delete ask.
    t->BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento OK!")));
    EXPECT_EQ(t->EdtLancamento->text(), QStringLiteral("000002"));
    EXPECT_EQ(t->carregada(), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteCotacao WHERE nrCotacao = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PrecoCotacao WHERE nrCotacao = 2")), 4);
    // Reloaded in product-name order with each price on its product.
    EXPECT_EQ(CelulaGrid(t->StringGrid1, 2, 1), QStringLiteral("AGUA"));
    EXPECT_EQ(CelulaGrid(t->StringGrid1, 4, 2), QStringLiteral("10,00"));
    zv::teste::foto(t, QStringLiteral("cotacao_coleta.png"));

    // A second save changes the same quotation.
    t->BtnConfirmarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cotacao")), 2);

    // Results: BOLO lowest at B, AGUA only at A; "&G Pedido" writes one order per supplier.
    t->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(t->Label7->text(), QStringLiteral("Cotados: 2"));
    EXPECT_TRUE(t->BtnCompra->isEnabled());
    EXPECT_FALSE(t->BtnConfirmar->isEnabled());
    EXPECT_EQ(t->StringGrid3->item(1, 8)->text(), QStringLiteral("BETA"));
    zv::teste::foto(t, QStringLiteral("cotacao_menor_preco.png"));
    // The print of the page: the last purchase in red where the quoted price is above it.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = 40, vlCompra = CASE cdProduto WHEN 1 THEN 1 ELSE 20 END"));
    mensagens().responde({false, false}); // all suppliers together, no spreadsheet
    const auto m = zv::teste::previa([&] { t->BtnCartaoClick(); }, QStringLiteral("cotacao_rel_menor.png"));
    ASSERT_TRUE(m);
    const QStringList textos = m->textos();
    for (const char* esperado : {"Coleta do 1º menor Preço", "Cotação n° --> 000002", "BETA", "Listados ->", "2"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    QMap<QString, QColor> cores; // last purchase price by its text
    for (const zv::rel::ItemPagina& i : m->paginas[0].itens)
        if (i.nome == QLatin1String("QRLblUltPreco"))
            cores.insert(i.texto, i.cor);
    EXPECT_EQ(cores.value(QStringLiteral("1,00")), QColor(Qt::red));
    EXPECT_EQ(cores.value(QStringLiteral("20,00")), QColor(Qt::black));

    t->BtnCompraClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Pedido de compra gerado com sucesso! Os pedidos gerados são os de número: #000001#000002")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp")), 2);
    t->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(t->Label7->text(), QStringLiteral("Cotados: 1"));
    EXPECT_FALSE(t->BtnCompra->isEnabled());
    t->PageControl1->setCurrentIndex(0);

    mensagens().responde({true});
    t->BtnAprazoClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Cotação excluída com sucesso!")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cotacao")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cotacao WHERE nrCotacao = 1")), 1);
}

// "&G Pedido" carries a product's reference of 20 characters whole into the order's item, as the
// order screen and its print read it back; on a database made when the item's reference had 15
// characters too, once its upgrade step ran.
TEST_F(TelaCotacao, PedidoGeradoLevaAReferenciaInteira)
{
    // The column as older databases have it (SQLite holds the width as the column's check).
    if (zv::db::ehSQLite(db())) {
        for (const char* sql : {"ALTER TABLE ItePedComp DROP COLUMN dsReferForn",
                                "ALTER TABLE ItePedComp ADD COLUMN dsReferForn VARCHAR(15) CHECK (length(dsReferForn) <= 15)"})
            zv::db::executa(db(), QString::fromLatin1(sql));
    } else {
        zv::db::executa(db(), QStringLiteral("ALTER TABLE ItePedComp ALTER COLUMN dsReferForn TYPE VARCHAR(15)"));
    }
    for (const zv::db::PassoAtualizacao& passo : zv::db::passosRegistrados())
        if (passo.id.contains(QStringLiteral("ItePedComp: referência")))
            passo.corpo(db());
    const QString referencia = QStringLiteral("REF-ABCDEFGHIJ-12345");
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsReferencia = :r WHERE cdProduto = 1"), {{"r", referencia}});
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    carregaCotacao1(t);
    t->PageControl1->setCurrentIndex(1);
    t->BtnCompraClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Pedido de compra gerado com sucesso! Os pedidos gerados são os de número: #000001")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    const auto pedido = TDAOPedidoCompra::carrega(db(), 1);
    ASSERT_TRUE(pedido);
    QStringList referencias;
    for (const TItemPedidoCompra& it : pedido->itens)
        if (it.cdProduto == 1)
            referencias << it.dsReferForn;
    EXPECT_EQ(referencias.join(QLatin1Char('|')), referencia);
}

// Another station changed a quotation after it was loaded: the user's change of a quantity keeps
// the other station's price; a change of the same quantity, or of a quotation deleted meanwhile,
// is refused, nothing saved.
TEST_F(TelaCotacao, AlteracaoSoDoQueOUsuarioMudou)
{
    const struct Caso {
        const char* nome;
        const char* outraEstacao;
        const char* recusa; // "alterou", "excluiu"; nullptr: saved
        const char* gravada; // quantity of BOLO|ALFA's price of AGUA
    } casos[] = {
        {"outro campo", "UPDATE PrecoCotacao SET vlPreco = 2.4 WHERE nrCotacao = 1 AND cdProduto = 1", nullptr, "8|2.4"},
        {"o mesmo campo", "UPDATE IteCotacao SET nrQtd = 6 WHERE nrCotacao = 1 AND cdProduto = 2", "alterou", "6|2"},
        {"excluída", "DELETE FROM Cotacao WHERE nrCotacao = 1", "excluiu", ""},
        {"nada mudou", nullptr, nullptr, "8|2"},
    };
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    permite(80, QStringLiteral("A"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        carregaCotacao1(t);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(CelulaGrid(t->StringGrid1, 2, 2), QStringLiteral("BOLO"));
        DefineCelulaGrid(t->StringGrid1, 3, 2, QStringLiteral("8"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        t->BtnConfirmarClick();
        const QString registro = QStringLiteral("a cotação 1");
        EXPECT_EQ(mensagens().textos().value(0), !c.recusa ? QStringLiteral("Lançamento OK!")
                                                 : QLatin1String(c.recusa) == QLatin1String("excluiu")
                                                     ? zv::db::mensagemCopiaExcluida(registro)
                                                     : zv::db::mensagemCopiaAlterada(registro));
        zv::db::Consulta q(db(), QStringLiteral("SELECT I.nrQtd, P.vlPreco FROM Cotacao C JOIN IteCotacao I ON I.nrCotacao = C.nrCotacao "
                                                "AND I.cdProduto = 2 JOIN PrecoCotacao P ON P.nrCotacao = C.nrCotacao "
                                                "AND P.cdProduto = 1 WHERE C.nrCotacao = 1"));
        q.executa();
        QString gravada;
        if (q.proxima())
            gravada = QString::number(q.valor(0).toDouble()) + QLatin1Char('|') + QString::number(q.valor(1).toDouble());
        EXPECT_EQ(gravada, QString::fromLatin1(c.gravada));
    }
}

// Another station changed a competitor survey after it was loaded: the user's change of one price
// keeps the other station's change of another; a change of the same price, or of a survey deleted
// meanwhile, is refused, nothing saved.
TEST_F(TelaCotacao, PesquisaDeConcorrentesAlteradaSoNoQueOUsuarioMudou)
{
    const struct Caso {
        const char* nome;
        QStringList outraEstacao;
        const char* recusa; // "alterou", "excluiu"; nullptr: saved
        QStringList precos; // competitor:price stored afterwards
    } casos[] = {
        {"outro preço", {"UPDATE ItePrecoConcorrente SET vlPreco = 4.9 WHERE cdConcorrente = 20"}, nullptr, {"10:3,50", "20:4,90"}},
        {"o mesmo preço", {"UPDATE ItePrecoConcorrente SET vlPreco = 3.8 WHERE cdConcorrente = 10"}, "alterou", {"10:3,80", "20:4,00"}},
        {"excluída",
         {"DELETE FROM ItePrecoConcorrente", "DELETE FROM ConcorrentesCotacao", "DELETE FROM PrecoConcorrente"},
         "excluiu",
         {}},
        {"nada mudou", {}, nullptr, {"10:3,50", "20:4,00"}},
    };
    for (int cd : {10, 20})
        zv::teste::insere(db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), cd},
                                                                 {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA %1").arg(cd)}});
    TFormPrecoConcorrente* t = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
    ASSERT_NE(t, nullptr);
    permite(120, QStringLiteral("A"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"ItePrecoConcorrente", "ConcorrentesCotacao", "PrecoConcorrente"})
            zv::db::executa(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        TPesquisaPreco p;
        p.cdUsuario = 3;
        p.concorrentes << TConcorrente{10, QStringLiteral("LOJA 10"), {}, {}} << TConcorrente{20, QStringLiteral("LOJA 20"), {}, {}};
        p.produtos << TPesquisaPreco::Produto{2, {}, {}, {zv::Currency::deDouble(3), zv::Currency::deDouble(4)}};
        const int id = TDAOPrecoConcorrente::salva(db(), p);
        t->BtnLocalizarClick();
        t->EdtLancamento->setText(QString::number(id));
        t->EdtLancamentoExit();
        ASSERT_EQ(t->carregada(), id);
        DefineCelulaGrid(t->GridProdutos, 3, 1, QStringLiteral("3,50"));
        for (const QString& comando : c.outraEstacao)
            zv::db::executa(outraEstacao(), comando);
        mensagens().limpa();
        mensagens().responde({false}); // no collection sheet
        t->BtnSalvarClick();
        const QString registro = QStringLiteral("a cotação de preços dos concorrentes %1").arg(id);
        EXPECT_EQ(mensagens().textos().value(0),
                  !c.recusa ? QStringLiteral("Inclusão realizada com sucesso! Deseja imprimir relatório para coleta de preços?")
                  : QLatin1String(c.recusa) == QLatin1String("excluiu") ? zv::db::mensagemCopiaExcluida(registro)
                                                                        : zv::db::mensagemCopiaAlterada(registro));
        QStringList precos;
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdConcorrente, vlPreco FROM ItePrecoConcorrente ORDER BY cdConcorrente"));
        q.executa();
        while (q.proxima())
            precos << q.valor(0).toString() + QLatin1Char(':') + zv::Currency::deVariant(q.valor(1)).formata(2);
        EXPECT_EQ(precos, c.precos);
    }
}

// A quotation another station deleted while this one showed it: the delete says it was gone, with
// no success and no event.
TEST_F(TelaCotacao, ExclusaoDeCotacaoJaExcluida)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    permite(80, QStringLiteral("AE"));
    carregaCotacao1(t);
    if (HasFatalFailure())
        return;
    for (const char* tabela : {"PrecoCotacao", "IteCotacao", "Cotacao"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    mensagens().limpa();
    mensagens().responde({true});
    t->BtnAprazo->click();
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a cotação 1")));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Cotação excluída com sucesso!")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Exclusão de cotação.'")), 0);
}

// "Im&portar" puts a supplier's returned prices on the products by code; a letter without a
// supplier is refused.
TEST_F(TelaCotacao, ImportaPrecosDoFornecedorPeloCodigo)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->btnImportar->isEnabled());
    fornecedor(t, QStringLiteral("ALFA"));
    fornecedor(t, QStringLiteral("BETA"));
    for (int c : {1, 2, 3})
        produto(t, c, QStringLiteral("1"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("volta.xlsx"));
    {
        zv::planilha::EscritorXlsx x(arquivo);
        x.escreve(5, 1, 3);
        x.escreve(5, 5, 4.0);
        x.escreve(5, 6, 8.5);
        x.escreve(6, 1, 1);
        x.escreve(6, 6, 2.25);
        x.fecha();
    }
    QString letra = QStringLiteral("Y");
    t->m_pedeTexto = [&](const QString&, const QString&) { return std::optional<QString>(letra); };
    t->m_escolheArquivo = [&] { return arquivo; };
    t->btnImportarClick();
    EXPECT_EQ(mensagens().textos().last(), QStringLiteral("Digite uma Letra que represente um Fornecedor!"));
    letra = QStringLiteral("b");
    t->btnImportarClick();
    const TCotacao c = t->cotacao();
    ASSERT_EQ(c.produtos.size(), 3);
    EXPECT_DOUBLE_EQ(c.produtos[0].preco(1).vlPreco, 2.25);
    EXPECT_DOUBLE_EQ(c.produtos[1].preco(1).vlPreco, 0);
    EXPECT_DOUBLE_EQ(c.produtos[2].preco(1).vlPreco, 8.5);
    EXPECT_DOUBLE_EQ(c.produtos[2].preco(1).nrIPI, 4);
    EXPECT_DOUBLE_EQ(c.produtos[2].preco(0).vlPreco, 0);
}

// "Imprimir a coluna quantidade" unticked: the save before the collection sheet keeps it unticked,
// so neither the sheet nor the result print shows quantities; the result's totals still multiply by
// them (AGUA 3 × 2,00, BOLO 5 × 10,00).
TEST_F(TelaCotacao, ColunaQuantidadeEscondidaComTotaisCertos)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    carregaCotacao1(t);
    permite(80, QStringLiteral("A"));
    zv::teste::clica(t->CheckBox1);
    ASSERT_FALSE(t->CheckBox1->isChecked());
    const auto coleta = zv::teste::previa([&] { zv::teste::clica(t->BtnCartao); }, QStringLiteral("cotacao_coleta_sem_qtd.png"));
    ASSERT_TRUE(coleta);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento OK!")));
    EXPECT_FALSE(t->CheckBox1->isChecked());
    EXPECT_TRUE(coleta->textosDe(QStringLiteral("QRDBQuantidade")).isEmpty());
    EXPECT_TRUE(coleta->textos().contains(QStringLiteral("Quantd")));

    // "Exportar": saved again first, the collection spreadsheet leaves the quantities out as well,
    // its column heading kept for the supplier's layout.
    QString planilha;
    TNEGLoja::defineAbridorPlanilha([&](const QString& arquivo) { planilha = arquivo; });
    mensagens().limpa();
    mensagens().responde({false}); // this quotation's sheet, not every quotation
    zv::teste::clica(t->BtnExportar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento OK!")));
    EXPECT_FALSE(t->CheckBox1->isChecked());
    ASSERT_FALSE(planilha.isEmpty());
    {
        const zv::planilha::LeitorXlsx l(planilha);
        EXPECT_EQ(l.texto(4, 4), QStringLiteral("QUANTIDADE"));
        EXPECT_EQ((QStringList{l.texto(5, 3), l.texto(6, 3)}), (QStringList{QStringLiteral("AGUA"), QStringLiteral("BOLO")}));
        for (int linha : {5, 6})
            EXPECT_FALSE(l.valor(linha, 4).isValid()) << "linha " << linha;
    }
    QFile::remove(planilha);

    t->PageControl1->setCurrentIndex(1);
    mensagens().responde({false, false}); // all suppliers together, no spreadsheet
    const auto resultado = zv::teste::previa([&] { zv::teste::clica(t->BtnCartao); }, QStringLiteral("cotacao_rel_sem_qtd.png"));
    ASSERT_TRUE(resultado);
    EXPECT_TRUE(resultado->textosDe(QStringLiteral("QRDBQuantidade")).isEmpty());
    EXPECT_FALSE(resultado->textos().contains(QStringLiteral("Quantd")));
    EXPECT_EQ(resultado->textosDe(QStringLiteral("QRExprTotal")), (QStringList{QStringLiteral("6,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(resultado->textosDe(QStringLiteral("QRExprSoma")), QStringList{QStringLiteral("56,00")});
}

// The selection dialog carries each product's code with its item: a reference longer than its place and a
// six-digit code still reach the quotation as the right product; a product already listed is not
// added again.
TEST_F(TelaCotacao, SelecaoDeProdutosLevaOCodigoDoItem)
{
    zv::teste::insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("T1")}, {QStringLiteral("dsFlag"), QStringLiteral("T")}});
    zv::teste::insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 123456},
                                                         {QStringLiteral("nmProduto"), QStringLiteral("ABACAXI EM CALDA LATA GRANDE")},
                                                         {QStringLiteral("dsReferencia"), QStringLiteral("REF-MUITO-LONGA-2")},
                                                         {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsCodTributacao = 'T1'"));
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    produto(t, 2, QStringLiteral("4"));
    TFrmSelecionaProd d([t](const zv::compras::TProdutoSelecao& p) { t->importaSelecionado(p); }, t);
    mensagens().responde({true}); // all products
    d.BtnListaClick();
    ASSERT_EQ(d.CheckListBox1->count(), 5);
    EXPECT_EQ(d.CheckListBox1->item(0)->text(), QStringLiteral(" Marca/Desm. Todos"));
    zv::teste::foto(&d, QStringLiteral("selecao_produtos.png"));
    d.CheckListBox1->defineMarcado(0, true); // the toggle marks every product
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(d.CheckListBox1->marcado(i)) << i;
    d.BtnMdImprimirClick();
    QList<int> codigos;
    for (const TProdutoCotacao& p : t->cotacao().produtos)
        codigos << p.cdProduto;
    EXPECT_EQ(codigos, (QList<int>{2, 123456, 1, 3}));
    EXPECT_DOUBLE_EQ(t->cotacao().produtos[0].nrQtd, 4);

    d.m_pedeTexto = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("123456")); };
    d.Pesquisarporcdigo1Click();
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(d.CheckListBox1->marcado(i), d.itens()[i].cdProduto == 123456) << i;
}

// Two suppliers of one name in the selection's filter: the second, chosen with the keys, is the one
// whose code filters the list (the first one of the name was taken).
TEST_F(TelaCotacao, SelecaoPorFornecedorDeMesmoNome)
{
    for (int cd : {71, 72})
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QStringLiteral("ACME")},
                                                            {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    TFrmSelecionaProd d([](const zv::compras::TProdutoSelecao&) {});
    d.show();
    QApplication::setActiveWindow(&d);
    zv::teste::clica(zv::teste::acha<QAbstractButton>(&d, QStringLiteral("RDGTipoItem3")));
    const int primeiro = d.CBCliente->findText(QStringLiteral("ACME"));
    ASSERT_GE(primeiro, 0);
    ASSERT_EQ(d.CBCliente->itemText(primeiro + 1), QStringLiteral("ACME"));
    d.CBCliente->setFocus();
    d.CBCliente->setCurrentIndex(primeiro);
    EXPECT_EQ(d.EdtCodigo->text(), QStringLiteral("71"));
    zv::teste::tecla(d.CBCliente, Qt::Key_Down);
    EXPECT_EQ(d.CBCliente->currentIndex(), primeiro + 1);
    EXPECT_EQ(d.EdtCodigo->text(), QStringLiteral("72"));
}

// Two suppliers of one name on the collection page: the second, chosen with the keys, is the
// supplier "Add" puts on the quotation, not the first one of the name.
TEST_F(TelaCotacao, ColetaComFornecedorDeMesmoNome)
{
    using zv::teste::insere;
    for (int cd : {71, 72}) {
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QStringLiteral("ACME")},
                                                {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), cd}});
    }
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    const int primeiro = t->CbxFornecedor->findText(QStringLiteral("ACME"));
    ASSERT_GE(primeiro, 0);
    ASSERT_EQ(t->CbxFornecedor->itemText(primeiro + 1), QStringLiteral("ACME"));
    t->CbxFornecedor->setFocus();
    t->CbxFornecedor->setCurrentIndex(primeiro);
    zv::teste::tecla(t->CbxFornecedor, Qt::Key_Down);
    ASSERT_EQ(t->CbxFornecedor->currentIndex(), primeiro + 1);
    zv::teste::clica(t->BtnAdd);
    ASSERT_EQ(t->cotacao().fornecedores.size(), 1);
    EXPECT_EQ(t->cotacao().fornecedores[0].cdPessoa, 72);
}

// The supplier list's letter, code and name, and the price grid's product code, cannot be typed
// over: what is stored is the supplier and the product the rows name. The rate beside them is typed.
TEST_F(TelaCotacao, CodigosENomesDasGradesNaoSeDigitam)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    fornecedor(t, QStringLiteral("ALFA"));
    produto(t, 1, QStringLiteral("3"));
    const auto digitaNaCelula = [](QTableWidget* g, int linha, int coluna, const QString& texto) {
        g->setFocus();
        g->setCurrentCell(linha, coluna);
        zv::teste::digita(g, texto);
        QWidget* editor = QApplication::focusWidget();
        zv::teste::tecla(editor ? editor : g, Qt::Key_Return);
        zv::teste::processa();
    };
    for (int coluna : {0, 1, 2})
        digitaNaCelula(t->StringGrid2, 0, coluna, QStringLiteral("4"));
    digitaNaCelula(t->StringGrid1, 0, 0, QStringLiteral("3"));
    digitaNaCelula(t->StringGrid2, 0, 3, QStringLiteral("7"));
    const TCotacao c = t->cotacao();
    // The survey's product grid: code, reference and description are fixed the same way.
    {
        zv::teste::insere(db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), 10},
                                                                 {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA 10")}});
        TFormPrecoConcorrente* s = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
        ASSERT_NE(s, nullptr);
        s->BtnNovoClick();
        s->CbxConcorrente->setCurrentText(QStringLiteral("LOJA 10 | 10"));
        s->BtnAddConcorrenteClick();
        s->EdtCdProduto->setText(QStringLiteral("1"));
        s->EdtCdProdutoEnter();
        s->BtnAddProdutoClick();
        const QString codigo = CelulaGrid(s->GridProdutos, 0, 1);
        ASSERT_EQ(codigo, QStringLiteral("1"));
        for (int coluna : {0, 1, 2})
            digitaNaCelula(s->GridProdutos, 0, coluna, QStringLiteral("3"));
        EXPECT_EQ(CelulaGrid(s->GridProdutos, 0, 1), codigo);
    }
    ASSERT_EQ(c.fornecedores.size(), 1);
    EXPECT_EQ(c.fornecedores[0].cdPessoa, 40);
    EXPECT_EQ(t->StringGrid2->item(0, 2)->text(), QStringLiteral("ALFA"));
    EXPECT_DOUBLE_EQ(c.fornecedores[0].nrICMS, 7);
    ASSERT_EQ(c.produtos.size(), 1);
    EXPECT_EQ(c.produtos[0].cdProduto, 1);
}

// The survey screen: competitors added as 30, 10, 20 come back as A = 10, B = 20, C = 30 with each
// price in its product's row; a typed point is a comma; saving needs "N".
TEST_F(TelaCotacao, PesquisaDeConcorrentesGravaECarrega)
{
    for (int cd : {10, 20, 30})
        zv::teste::insere(db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), cd},
                                                                 {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA %1").arg(cd)}});
    TFormPrecoConcorrente* t = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->BtnSalvar->isEnabled());
    t->BtnNovoClick();
    EXPECT_EQ(t->EdtLancamento->text(), QStringLiteral("1"));
    for (int cd : {30, 10, 20}) {
        t->CbxConcorrente->setCurrentText(QStringLiteral("LOJA %1 | %1").arg(cd));
        t->BtnAddConcorrenteClick();
    }
    for (int c : {1, 2}) {
        t->EdtCdProduto->setText(QString::number(c));
        t->EdtCdProdutoEnter();
        t->BtnAddProdutoClick();
    }
    ASSERT_EQ(t->GridProdutos->columnCount(), 6);
    // BOLO (row 2): 30 -> 3,00  10 -> 1,00  20 -> 2,00
    for (int k = 0; k < 3; ++k)
        DefineCelulaGrid(t->GridProdutos, 3 + k, 2, QStringLiteral("%1,00").arg(k == 0 ? 3 : k));
    zv::teste::foto(t, QStringLiteral("preco_concorrente.png"));
    t->BtnSalvarClick();
    EXPECT_EQ(mensagens().textos().last(), QStringLiteral("Acesso Negado!"));
    permite(120, QStringLiteral("N"));
    mensagens().responde({false}); // no collection sheet
    t->BtnSalvarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão realizada com sucesso! Deseja imprimir relatório para coleta de preços?")));

    t->BtnLocalizarClick();
    t->EdtLancamento->setText(QStringLiteral("1"));
    t->EdtLancamentoExit();
    EXPECT_EQ(t->carregada(), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t->GridConcorrentes->item(k, 1)->text(), QString::number(10 * (k + 1)));
        EXPECT_EQ(CelulaGrid(t->GridProdutos, 3 + k, 2), QStringLiteral("%1,00").arg(k + 1));
    }
    EXPECT_TRUE(t->BtnExcluir->isEnabled());

    // The comparison: BOLO sells at 2,50, below competitor C's 3,00, in red; AGUA has no group and
    // is left out.
    zv::teste::insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), 1}, {QStringLiteral("nmGrupo"), QStringLiteral("DOCES")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 2.5, cdGrupo = CASE cdProduto WHEN 2 THEN 1 END"));
    const auto m = zv::teste::previa([&] { t->ImprimeCotacao(2); }, QStringLiteral("preco_concorrente_rel.png"));
    ASSERT_TRUE(m);
    const QStringList textos = m->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Empresa A: LOJA 10")));
    EXPECT_TRUE(textos.contains(QStringLiteral("BOLO")));
    EXPECT_FALSE(textos.contains(QStringLiteral("AGUA")));
    const zv::rel::ItemPagina* varejo = m->item(0, QStringLiteral("QRDBVarejo"));
    ASSERT_TRUE(varejo);
    EXPECT_EQ(varejo->cor, QColor(Qt::red));
}

// The retail price against the competitors': red when below any, green when above one priced,
// black otherwise.
TEST(FolhaPesquisaPreco, CorDoPrecoDeVarejo)
{
    using zv::compras::CorVarejo;
    const struct {
        std::array<double, 4> precos;
        CorVarejo esperada;
    } casos[] = {{{12, 9, 0, 0}, CorVarejo::Vermelho}, {{9, 0, 0, 0}, CorVarejo::Verde}, {{10, 0, 0, 0}, CorVarejo::Preto}, {{0, 0, 0, 0}, CorVarejo::Preto}};
    for (const auto& c : casos)
        EXPECT_EQ(zv::compras::corVarejo(10, c.precos), c.esperada) << c.precos[0] << " " << c.precos[1];
}

// On the quotation and on the competitor survey a product code typed over the one looked up
// (without Enter) forgets the product's name: "add" refuses instead of putting the new code beside
// the old product's name; looked up, the code typed goes in with its own name.
TEST_F(TelaCotacao, CodigoDigitadoSobreOProdutoConsultadoNaoEntraComOutroNome)
{
    zv::teste::insere(db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), 10},
                                                             {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA 10")}});
    TFrmCotacao* cotacao = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(cotacao, nullptr);
    TFormPrecoConcorrente* precos = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
    ASSERT_NE(precos, nullptr);
    precos->BtnNovoClick();
    precos->CbxConcorrente->setCurrentText(QStringLiteral("LOJA 10 | 10"));
    precos->BtnAddConcorrenteClick();
    const struct {
        QWidget* tela;
        QLineEdit* codigo;
        const char* botao;
        QTableWidget* grade;
        const char* recusa;
    } casos[] = {
        {cotacao, cotacao->EdtCdProduto, "BitBtn2", cotacao->StringGrid1, "Selecione um produto!"},
        {precos, precos->EdtCdProduto, "BtnAddProduto", precos->GridProdutos, "Selecione um produto."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela->objectName().toStdString());
        QAbstractButton* adiciona = zv::teste::acha<QAbstractButton>(c.tela, QString::fromLatin1(c.botao));
        ASSERT_NE(adiciona, nullptr);
        zv::teste::digita(c.codigo, QStringLiteral("1"));
        zv::teste::tecla(c.codigo, Qt::Key_Return);
        zv::teste::tecla(c.codigo, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(c.codigo, QStringLiteral("2"));
        mensagens().limpa();
        zv::teste::clica(adiciona);
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.recusa)});
        EXPECT_EQ(CelulaGrid(c.grade, 0, 1), QString());
        zv::teste::tecla(c.codigo, Qt::Key_Return);
        zv::teste::clica(adiciona);
        EXPECT_EQ(CelulaGrid(c.grade, 0, 1), QStringLiteral("2"));
        EXPECT_EQ(CelulaGrid(c.grade, 2, 1), QStringLiteral("BOLO"));
    }
}

// The product look-up left without a pick: from the quotation its "Sair" empties the product code;
// from the competitor prices Esc empties it.
TEST_F(TelaCotacao, ConsultaDeProdutosSemEscolha)
{
    const auto semEscolha = zv::teste::saiDaConsultaSemEscolha;
    TFrmCotacao* cotacao = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(cotacao, nullptr);
    cotacao->EdtCdProduto->setText(QStringLiteral("1"));
    semEscolha(cotacao, cotacao, 8, false);
    EXPECT_EQ(cotacao->EdtCdProduto->text(), QString());

    TFormPrecoConcorrente* precos = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
    ASSERT_NE(precos, nullptr);
    precos->EdtCdProduto->setText(QStringLiteral("1"));
    semEscolha(precos, precos, 17, true);
    EXPECT_EQ(precos->EdtCdProduto->text(), QString());
}


// A survey of an earlier day loaded and saved again becomes a survey of the day it was saved, with
// its saving user, as the date shown says.
TEST_F(TelaCotacao, PesquisaDeConcorrentesSalvaDeNovoTomaAData)
{
    zv::teste::insere(db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), 10}, {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA 10")}});
    TPesquisaPreco p;
    p.cdUsuario = 7;
    p.dtCadastro = QDate(2020, 1, 6);
    p.concorrentes << TConcorrente{10, QStringLiteral("LOJA 10"), {}, {}};
    p.produtos << TPesquisaPreco::Produto{2, {}, {}, {zv::Currency::deDouble(3)}};
    const int id = TDAOPrecoConcorrente::salva(db(), p);
    TFormPrecoConcorrente* t = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
    ASSERT_NE(t, nullptr);
    permite(120, QStringLiteral("A"));
    t->BtnLocalizarClick();
    zv::teste::digita(t->EdtLancamento, QString::number(id));
    t->EdtCdProduto->setFocus(); // leaving the number loads the survey
    zv::teste::processa();
    ASSERT_EQ(t->carregada(), id);
    EXPECT_EQ(t->DtCadastro->date(), zv::db::Relogio::dataExecucao());
    mensagens().responde({false}); // no collection sheet
    zv::teste::clicaComMouse(t->BtnSalvar);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dtCadastro FROM PrecoConcorrente WHERE id_PrecoConcorrente = :i"), {{"i", id}}).toDate(),
              zv::db::Relogio::dataExecucao());
    EXPECT_EQ(conta(QStringLiteral("SELECT cdUsuario FROM PrecoConcorrente")), 3);
}

// A returned sheet whose price cell holds a text that is no price ("12,5O", "R$ 9,90", "1e3") is
// refused naming the field, its line and its column, and no price of the sheet is taken: never
// read as 0,00, which would rank the other suppliers first. A typed "1.234,50" is that price.
TEST_F(TelaCotacao, PlanilhaComPrecoQueNaoENumeroRecusada)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    fornecedor(t, QStringLiteral("ALFA"));
    for (int c : {1, 3})
        produto(t, c, QStringLiteral("1"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("volta.xlsx"));
    t->m_pedeTexto = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("A")); };
    t->m_escolheArquivo = [&] { return arquivo; };
    for (const char* preco : {"12,5O", "R$ 9,90", "1e3", "1,2,3"}) {
        SCOPED_TRACE(preco);
        {
            zv::planilha::EscritorXlsx x(arquivo);
            x.escreve(5, 1, 1);
            x.escreve(5, 6, 7.5);
            x.escreve(6, 1, 3);
            x.escreve(6, 6, QString::fromUtf8(preco));
            x.fecha();
        }
        mensagens().limpa();
        t->btnImportarClick();
        ASSERT_EQ(mensagens().textos().size(), 1);
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("\"%1\" não é um número válido no campo \"Preço\" da linha 6, coluna 6 "
                                                       "do arquivo. O arquivo deve trazer os números como 1.234,56.")
                                            .arg(QString::fromUtf8(preco)));
        const TCotacao c = t->cotacao();
        for (const TProdutoCotacao& p : c.produtos)
            EXPECT_DOUBLE_EQ(p.preco(0).vlPreco, 0) << p.cdProduto;
    }
    {
        zv::planilha::EscritorXlsx x(arquivo);
        x.escreve(5, 1, 3);
        x.escreve(5, 6, QStringLiteral("1.234,50"));
        x.fecha();
    }
    mensagens().limpa();
    t->btnImportarClick();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(t->cotacao().produtos[1].preco(0).vlPreco, 1234.5);
}

// "1O" in the quantity box keeps the 1 typed (the box takes numbers only), a text its exit refuses
// stops "Con&firmar"; a supplier's ICMS cell refuses "1,2,3" and keeps its rate: never 0 with
// "Lançamento OK!".
TEST_F(TelaCotacao, QuantidadeEIcmsSoNumeros)
{
    TFrmCotacao* t = abre<TFrmCotacao>(QStringLiteral("MiCotacao"), 80);
    ASSERT_NE(t, nullptr);
    fornecedor(t, QStringLiteral("ALFA"));
    t->EdtQtd->clear();
    zv::teste::digita(t->EdtQtd, QStringLiteral("1O"));
    EXPECT_EQ(t->EdtQtd->text(), QStringLiteral("1"));
    produto(t, 1, QStringLiteral("2"));

    t->StringGrid2->setFocus();
    t->StringGrid2->setCurrentCell(0, 3 /* ICMS */);
    zv::teste::digita(t->StringGrid2, QStringLiteral("7"));
    zv::teste::tecla(QApplication::focusWidget(), Qt::Key_Return);
    zv::teste::processa();
    ASSERT_EQ(t->cotacao().fornecedores.size(), 1);
    EXPECT_DOUBLE_EQ(t->cotacao().fornecedores[0].nrICMS, 7);
    mensagens().limpa();
    t->StringGrid2->setFocus();
    t->StringGrid2->setCurrentCell(0, 3);
    zv::teste::digita(t->StringGrid2, QStringLiteral("1"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("1,2,3"));
    zv::teste::tecla(editor, Qt::Key_Return);
    zv::teste::processa();
    EXPECT_FALSE(mensagens().textos().isEmpty());
    EXPECT_DOUBLE_EQ(t->cotacao().fornecedores[0].nrICMS, 7);

    // The quantity box holding a refused text stops the confirmation: nothing saved.
    t->EdtQtd->setFocus();
    zv::teste::digita(t->EdtQtd, QStringLiteral("1"));
    t->EdtQtd->setText(QStringLiteral("1,2,3"));
    mensagens().limpa();
    zv::teste::clicaComMouse(t->BtnConfirmar);
    zv::teste::processa();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento OK!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cotacao")), 0);
}

// A new survey of LOJA 10 and LOJA 20 whose competitor 20 another station deletes before "&Salvar":
// refused naming him, nothing written.
TEST_F(TelaCotacao, PesquisaDeConcorrenteExcluidoPorOutraEstacaoRecusada)
{
    for (int cd : {10, 20})
        zv::teste::insere(db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), cd},
                                                                 {QStringLiteral("nmConcorrente"), QStringLiteral("LOJA %1").arg(cd)}});
    permite(120, QStringLiteral("N"));
    TFormPrecoConcorrente* t = abre<TFormPrecoConcorrente>(QStringLiteral("miPrecoConcorrente"), 120);
    ASSERT_NE(t, nullptr);
    t->BtnNovoClick();
    for (int cd : {10, 20}) {
        t->CbxConcorrente->setCurrentText(QStringLiteral("LOJA %1 | %1").arg(cd));
        t->BtnAddConcorrenteClick();
    }
    for (int c : {1, 2}) {
        t->EdtCdProduto->setText(QString::number(c));
        t->EdtCdProdutoEnter();
        t->BtnAddProdutoClick();
    }
    DefineCelulaGrid(t->GridProdutos, 3, 1, QStringLiteral("3,50"));
    DefineCelulaGrid(t->GridProdutos, 4, 1, QStringLiteral("4,25"));
    DefineCelulaGrid(t->GridProdutos, 4, 2, QStringLiteral("7,50"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Concorrente WHERE cdConcorrente = 20"));
    mensagens().limpa();
    mensagens().responde({false});
    t->BtnSalvarClick();
    EXPECT_TRUE(mensagens().textos().join(u'|').contains(QStringLiteral("O concorrente 20 foi excluído por outra estação. Nada foi gravado.")))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_FALSE(mensagens().textos().join(u'|').contains(QStringLiteral("sucesso")));
    for (const char* tabela : {"PrecoConcorrente", "ConcorrentesCotacao", "ItePrecoConcorrente"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
}

} // namespace
