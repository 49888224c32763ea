// The print page of the product screen: report and filter choices, the print button and the
// spreadsheet export of the inventory.
#include "PlanilhaTeste.h"
#include "TesteCdProduto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

using namespace zv::teste;
using zv::cadprodutos::OpcoesImpressao;

namespace {

class ImpressaoProduto : public TesteCdProduto {
protected:
    // The screen (store of hospital supplies, so "Validade" is offered) on its print page, with
    // two groups, a supplier (100), a maker (200), a customer who is no supplier, a subgroup and
    // two customer types.
    TFrmCdProduto* abreImpressao(const QString& modos = QStringLiteral("VNAEI"))
    {
        EstadoLogin().ramoAtividade = QStringLiteral("H");
        cadastrosBasicos();
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'ELETRICA')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE MAR', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (300, 'S')"));
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADISTA')"));
        TFrmCdProduto* t = abreProdutos(modos);
        if (!t)
            return nullptr;
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
        processa();
        return t;
    }

    // Clicks the radio item with that caption, as the user does.
    static void escolhe(TGrupoOpcoes* grupo, const QString& legenda)
    {
        for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
            if (b->text() == legenda) {
                clica(b);
                processa();
                return;
            }
        ADD_FAILURE() << "no item " << legenda.toStdString();
    }

    static QStringList itens(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

// Which options each report offers: E enabled, D disabled, per report in the order Tabela de
// Preço, Inventário, Validade, Produtos Compostos, Produtos Fabricados.
TEST_F(ImpressaoProduto, OpcoesDeCadaRelatorio)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    const QStringList relatorios{QStringLiteral("Tabela de Preço"), QStringLiteral("Inventário"), QStringLiteral("Validade"),
                                 QStringLiteral("Produtos Compostos"), QStringLiteral("Produtos Fabricados")};
    ASSERT_EQ(t->RGPTipo->itens(), relatorios);
    const std::pair<QWidget*, const char*> estados[] = {
        {t->Data1, "DDEDD"},          {t->Data2, "DDEDD"},
        {t->CBXEstoque, "EDDDD"},     {t->CBXEstoquePositivo, "EDDDD"},
        {t->CBxTpItem2, "EEEDD"},     {t->RGPImprimir, "EEEDD"},
        {t->RgAtacadoVarejo, "EDDDD"}, {t->RgOrdenar, "EDDDD"},
        {t->EdtAumento, "EDDDD"},     {t->CkbPreco, "EDDDD"},
        {t->CkbServicos, "EDDDD"},    {t->CkbFornecedor, "EDDDD"},
        {t->CkbIAtivos, "EDDEE"},     {t->CkbComplemento, "EDDDD"},
        {t->CkbPeso, "EDDDD"},        {t->ckbVarejoDifAtacado, "EDDDD"},
        {t->CheckBox1, "DEDDD"},      {t->CkbLayout, "DEDDD"},
        {t->CkbExcel, "DEDDD"},       {t->CbxTabelaPrecoExcel, "EDDDD"},
        {t->DtInventario, "DDDDD"},   {t->CkbPagina, "DDDDD"}, // the accounting layout is not ticked
    };
    const QColor janela = QApplication::palette().color(QPalette::Base);
    const QColor informacao = QApplication::palette().color(QPalette::ToolTipBase);
    // Each report is reached from another one, so every state is set, not left from the start.
    const int ordem[] = {1, 0, 2, 3, 0, 4, 2};
    for (int r : ordem) {
        SCOPED_TRACE(relatorios[r].toStdString());
        t->CbxTabelaPrecoExcel->setChecked(true);
        escolhe(t->RGPTipo, relatorios[r]);
        for (const auto& [w, e] : estados)
            EXPECT_EQ(w->isEnabled(), e[r] == 'E') << w->objectName().toStdString();
        EXPECT_EQ(t->ckbImprimirItens->isVisible(), r >= 3);
        EXPECT_EQ(t->CbxTabelaPrecoExcel->isChecked(), r == 0) << "other reports untick the spreadsheet";
        EXPECT_EQ(t->EdtAumento->palette().color(QPalette::Base), r == 0 ? janela : informacao);
        const OpcoesImpressao o = t->pgImpressao->opcoesImpressao();
        EXPECT_EQ(int(o.relatorio), r);
        foto(t->window(), QStringLiteral("impressao-produto-relatorio-%1.png").arg(r));
    }
}

// A store of another line of business has no "Validade": the reports keep their captions and the
// first one is chosen.
TEST_F(ImpressaoProduto, SemValidadeOsRelatoriosSeguemPelaLegenda)
{
    cadastrosBasicos();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RGPTipo->itemAtual(), QStringLiteral("Tabela de Preço"));
    EXPECT_EQ(t->pgImpressao->opcoesImpressao().relatorio, OpcoesImpressao::TabelaPreco);
    escolhe(t->RGPTipo, QStringLiteral("Produtos Compostos"));
    EXPECT_EQ(t->pgImpressao->opcoesImpressao().relatorio, OpcoesImpressao::ProdutosCompostos);
    EXPECT_FALSE(t->ckbImprimirItens->isHidden());
    escolhe(t->RGPTipo, QStringLiteral("Produtos Fabricados"));
    EXPECT_EQ(t->pgImpressao->opcoesImpressao().relatorio, OpcoesImpressao::ProdutosFabricados);
    EXPECT_FALSE(t->RGPImprimir->isEnabled());
}

// The accounting layout opens the printed date and the page-2 start; unticking it closes them and
// unticks the page-2 start. The inventory and the composed products follow the box; the price
// table closes the date whatever it says.
TEST_F(ImpressaoProduto, LayoutContabilLiberaDataDoInventario)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    escolhe(t->RGPTipo, QStringLiteral("Inventário"));
    EXPECT_FALSE(t->DtInventario->isEnabled());
    EXPECT_FALSE(t->LblDtImpressa->isEnabled());
    clica(t->CkbLayout);
    EXPECT_TRUE(t->DtInventario->isEnabled());
    EXPECT_TRUE(t->LblDtImpressa->isEnabled());
    EXPECT_TRUE(t->CkbPagina->isEnabled());
    clica(t->CkbPagina);
    t->DtInventario->setDate(QDate(2026, 11, 30));
    foto(t->window(), QStringLiteral("impressao-produto-inventario-contabil.png"));
    const OpcoesImpressao o = t->pgImpressao->opcoesImpressao();
    EXPECT_TRUE(o.layoutContabil);
    EXPECT_TRUE(o.paginaDois);
    EXPECT_EQ(o.dataInventario, QDate(2026, 11, 30));

    clica(t->CkbLayout);
    EXPECT_FALSE(t->CkbPagina->isChecked());
    EXPECT_FALSE(t->CkbPagina->isEnabled());
    EXPECT_FALSE(t->DtInventario->isEnabled());
    EXPECT_FALSE(t->LblDtImpressa->isEnabled());

    clica(t->CkbLayout);
    escolhe(t->RGPTipo, QStringLiteral("Produtos Compostos"));
    EXPECT_TRUE(t->DtInventario->isEnabled());
    EXPECT_FALSE(t->CkbPagina->isEnabled()) << "a report chosen closes the page-2 start";
    escolhe(t->RGPTipo, QStringLiteral("Tabela de Preço"));
    EXPECT_FALSE(t->DtInventario->isEnabled());
    EXPECT_TRUE(t->LblDtImpressa->isEnabled()) << "the caption stays as it was";
}

// Each filter: its caption and its values as "name | code", "(TODOS)" last and chosen; the maker
// and supplier filters untick "Imprimir os fabricantes".
TEST_F(ImpressaoProduto, ListaDeCadaFiltro)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* filtro;
        const char* legenda;
        QStringList valores;
        bool desmarcaFabricantes;
    };
    const Caso casos[] = {
        {"Por Grupo", "Filtro -> Grupo", {"ELETRICA | 2", "FERRAGENS | 1"}, false},
        {"Por Fabricante", "Filtro -> Fabricante", {"FABRICA LUA | 200"}, true},
        {"Por Fornecedor", "Filtro -> Fornecedor", {"DISTRIBUIDORA SOL | 100", "FABRICA LUA | 200"}, true},
        {"Por Sub Grupo", "Filtro -> Sub Grupo", {"PREGOS | 10"}, false},
        {"Por Tipo de Cliente", "Filtro -> Tipo de Cliente", {"ATACADISTA | 2", "VAREJO | 1"}, false},
    };
    EXPECT_EQ(t->Label15->text(), QStringLiteral("Filtro -> Todos"));
    EXPECT_FALSE(t->CBGrupo1->isEnabled());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        t->CkbFornecedor->setChecked(true);
        escolhe(t->RGPImprimir, QString::fromUtf8(c.filtro));
        EXPECT_EQ(t->Label15->text(), QString::fromUtf8(c.legenda));
        EXPECT_TRUE(t->CBGrupo1->isEnabled());
        EXPECT_EQ(itens(t->CBGrupo1), QStringList(c.valores) << QStringLiteral("(TODOS)"));
        EXPECT_EQ(t->CBGrupo1->currentText(), QStringLiteral("(TODOS)"));
        EXPECT_TRUE(t->EdtCdFAb->text().isEmpty());
        EXPECT_EQ(t->CkbFornecedor->isChecked(), !c.desmarcaFabricantes);
        EXPECT_FALSE(t->pgImpressao->opcoesImpressao().temValorFiltro());
    }
    foto(t->window(), QStringLiteral("impressao-produto-filtro.png"));
    escolhe(t->RGPImprimir, QStringLiteral("Nenhum"));
    EXPECT_EQ(t->Label15->text(), QStringLiteral("Filtro -> Sem filtro"));
    EXPECT_EQ(t->CBGrupo1->count(), 0);
    EXPECT_FALSE(t->CBGrupo1->isEnabled());
    EXPECT_EQ(t->pgImpressao->opcoesImpressao().filtro, OpcoesImpressao::Nenhum);
}

// A value chosen gives its code to EdtCdFAb and to the reports; "(TODOS)" clears it, and so does
// choosing a report again, even when the filter stays.
TEST_F(ImpressaoProduto, ValorDoFiltroEscolhidoELimpo)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    escolhe(t->RGPImprimir, QStringLiteral("Por Grupo"));
    t->CBGrupo1->setCurrentIndex(t->CBGrupo1->findText(QStringLiteral("FERRAGENS | 1")));
    EXPECT_EQ(t->EdtCdFAb->text(), QStringLiteral("1"));
    OpcoesImpressao o = t->pgImpressao->opcoesImpressao();
    EXPECT_EQ(o.filtro, OpcoesImpressao::PorGrupo);
    EXPECT_TRUE(o.temValorFiltro());
    EXPECT_EQ(o.valorFiltro, QStringLiteral("FERRAGENS | 1"));
    EXPECT_EQ(o.codigoFiltro, QStringLiteral("1"));

    t->CBGrupo1->setCurrentIndex(t->CBGrupo1->findText(QStringLiteral("(TODOS)")));
    EXPECT_TRUE(t->EdtCdFAb->text().isEmpty());

    t->CBGrupo1->setCurrentIndex(t->CBGrupo1->findText(QStringLiteral("ELETRICA | 2")));
    EXPECT_EQ(t->EdtCdFAb->text(), QStringLiteral("2"));
    escolhe(t->RGPTipo, QStringLiteral("Inventário"));
    EXPECT_EQ(t->RGPImprimir->ItemIndex(), int(OpcoesImpressao::PorGrupo));
    EXPECT_TRUE(t->EdtCdFAb->text().isEmpty());
    EXPECT_TRUE(t->CBGrupo1->currentText().isEmpty());
    o = t->pgImpressao->opcoesImpressao();
    EXPECT_FALSE(o.temValorFiltro());
    EXPECT_TRUE(o.codigoFiltro.isEmpty());
}

// The page's controls as the reports read them: the starting choices, then each box on its own
// field.
TEST_F(ImpressaoProduto, OpcoesLidasDosControles)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    const OpcoesImpressao inicio = t->pgImpressao->opcoesImpressao();
    EXPECT_TRUE(inicio.preco);
    EXPECT_TRUE(inicio.somenteAtivos);
    EXPECT_TRUE(inicio.imprimirItens);
    EXPECT_EQ(inicio.aumento, QStringLiteral("0,00"));
    EXPECT_EQ(inicio.tipoItem, 12);
    EXPECT_EQ(t->CBxTpItem2->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(inicio.codigoTipoItem(), QString());

    const std::pair<QCheckBox*, bool OpcoesImpressao::*> caixas[] = {
        {t->CkbPreco, &OpcoesImpressao::preco},
        {t->CkbServicos, &OpcoesImpressao::servicos},
        {t->CkbIAtivos, &OpcoesImpressao::somenteAtivos},
        {t->CkbFornecedor, &OpcoesImpressao::fornecedor},
        {t->CkbComplemento, &OpcoesImpressao::complemento},
        {t->CkbPeso, &OpcoesImpressao::peso},
        {t->ckbVarejoDifAtacado, &OpcoesImpressao::varejoDifAtacado},
        {t->CBXEstoque, &OpcoesImpressao::estoque},
        {t->CBXEstoquePositivo, &OpcoesImpressao::estoquePositivo},
        {t->CheckBox1, &OpcoesImpressao::semQuantidadeZero},
        {t->CkbExcel, &OpcoesImpressao::excel},
        {t->CkbLayout, &OpcoesImpressao::layoutContabil},
        {t->CkbPagina, &OpcoesImpressao::paginaDois},
        {t->ckbImprimirItens, &OpcoesImpressao::imprimirItens},
        {t->CbxTabelaPrecoExcel, &OpcoesImpressao::tabelaPrecoExcel},
    };
    for (const auto& [caixa, campo] : caixas) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        caixa->setChecked(!caixa->isChecked());
        const OpcoesImpressao o = t->pgImpressao->opcoesImpressao();
        for (const auto& [outra, outroCampo] : caixas)
            EXPECT_EQ(o.*outroCampo, (inicio.*outroCampo) != (outroCampo == campo)) << outra->objectName().toStdString();
        caixa->setChecked(!caixa->isChecked());
    }

    escolhe(t->RgAtacadoVarejo, QStringLiteral("Ambos"));
    escolhe(t->RgOrdenar, QStringLiteral("Por Referência de Fábrica"));
    t->CBxTpItem2->setCurrentIndex(11);
    t->Data1->setDate(QDate(2026, 1, 5));
    t->Data2->setDate(QDate(2026, 2, 6));
    const OpcoesImpressao o = t->pgImpressao->opcoesImpressao();
    EXPECT_EQ(o.atacadoVarejo, OpcoesImpressao::Ambos);
    EXPECT_EQ(o.ordenar, OpcoesImpressao::PorReferencia);
    EXPECT_EQ(o.codigoTipoItem(), QStringLiteral("99"));
    EXPECT_EQ(o.validadeDe, QDate(2026, 1, 5));
    EXPECT_EQ(o.validadeAte, QDate(2026, 2, 6));
}

// Leaving the percentage rewrites it with two decimals; empty reads 0; a negative one is a discount.
TEST_F(ImpressaoProduto, AumentoReescritoAoSair)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* digitado;
        const char* mostrado;
    } casos[] = {{"", "0,00"}, {"-10", "-10,00"}, {"5,5", "5,50"}, {"12,345", "12,35"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        t->EdtAumento->setText(QString::fromUtf8(c.digitado));
        t->pgImpressao->EdtAumentoExit();
        EXPECT_EQ(t->EdtAumento->text(), QString::fromUtf8(c.mostrado));
    }
    t->EdtAumento->setText(QStringLiteral("1-0"));
    EXPECT_THROW(t->pgImpressao->EdtAumentoExit(), zv::Erro);

    // Typed and left as the user does: the key filter turns the point into a comma.
    t->EdtAumento->clear();
    t->EdtAumento->setFocus();
    digita(t->EdtAumento, QStringLiteral("-7.5"));
    t->RgAtacadoVarejo->findChildren<QRadioButton*>().first()->setFocus();
    processa();
    EXPECT_EQ(t->EdtAumento->text(), QStringLiteral("-7,50"));
    EXPECT_EQ(t->pgImpressao->opcoesImpressao().aumento, QStringLiteral("-7,50"));
}

// The print button: a refused right prints nothing; the customer-type filter only for the price
// table; the data page prints the product details only from its "Especificações" page.
TEST_F(ImpressaoProduto, BotaoImprimir)
{
    TFrmCdProduto* t = abreImpressao(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    produto({12, QStringLiteral("PARAFUSO 3MM")});

    // Without the print right: the refusal only, whatever the page asks.
    escolhe(t->RGPTipo, QStringLiteral("Inventário"));
    escolhe(t->RGPImprimir, QStringLiteral("Por Tipo de Cliente"));
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    permite(19, QStringLiteral("I"));
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Esta opção somente disponível para tabela de Preço!")});
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    // The data page: the product details from "Especificações", nothing from another inner page.
    escolhe(t->RGPImprimir, QStringLiteral("Nenhum"));
    listaJa(t, QStringLiteral("12"));
    mostra(t, 12);
    t->PgCtrolDadosProdutos->setCurrentWidget(t->TbSheetGeral);
    processa();
    EXPECT_EQ(previa([t] { t->BtnMdImprimirClick(); }, QStringLiteral("impressao-produto-nada.png")), nullptr);
    t->PgCtrolDadosProdutos->setCurrentWidget(t->TbSheetMdEspecificacao);
    processa();
    ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    ASSERT_EQ(t->PgCtrolDadosProdutos->currentWidget(), t->TbSheetMdEspecificacao) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(previa([t] { t->BtnMdImprimirClick(); }, QStringLiteral("impressao-produto-especificacao.png")), nullptr);
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    for (auto& linha : EstadoLogin().Permissoes)
        if (linha[0] == QLatin1String("19"))
            linha[5].clear(); // the print flag taken back
    mensagens().limpa();
    EXPECT_EQ(previa([t] { t->BtnMdImprimirClick(); }, QStringLiteral("impressao-produto-negado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
}

// The inventory export: sheet "Inventario" under the column names; quantity and price positions
// as numbers with the configured decimals, the rest as text; the header A1..O1 light blue, bold,
// italic and centred, never beyond O; H and I right-aligned; the last row bordered from A to O.
TEST_F(ImpressaoProduto, ExportaInventarioParaPlanilha)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    EstadoLogin().CasasQtd = 3;
    produto({12, QStringLiteral("PARAFUSO 3MM"),
             {{QStringLiteral("nrQtdMinima"), 2.5}, {QStringLiteral("vlCompra"), 4.25}, {QStringLiteral("dsReferencia"), QStringLiteral("007")}}});
    produto({13, QStringLiteral("ARRUELA"), {{QStringLiteral("nrQtdMinima"), 1.0}, {QStringLiteral("vlCompra"), 0.5}}});
    PlanilhaCapturada planilha;
    ASSERT_TRUE(planilha.valida());
    QString& aberto = planilha.aberto;

    // 16 columns: every one a number in the query, so each position shows how it is written.
    QStringList colunas;
    for (int i = 0; i < 16; ++i)
        colunas << QStringLiteral("%1 AS col%2").arg(i == 1 ? QStringLiteral("P.dsReferencia")
                                                     : i % 2 ? QStringLiteral("P.vlCompra")
                                                             : QStringLiteral("P.nrQtdMinima"))
                                                  .arg(i);
    struct Caso {
        bool contabil;
        QList<int> numeros; // columns (from 0) written as numbers
    };
    const Caso casos[] = {{false, {4, 5, 6, 7, 8, 13}}, {true, {2, 3, 4, 8, 13}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contabil ? "contabil" : "lista");
        aberto.clear();
        zv::db::Consulta q(db(), QStringLiteral("SELECT %1 FROM Produto P ORDER BY P.cdProduto").arg(colunas.join(QStringLiteral(", "))));
        q.executa();
        t->pgImpressao->ExportaConsultaExcel(q, c.contabil);
        EXPECT_FALSE(t->pbInventarioExcel->isVisible());
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(aberto, QDir(planilha.pasta()).filePath(QStringLiteral("Inventario.xlsx")));

        const zv::planilha::LeitorXlsx l(aberto);
        EXPECT_EQ(l.planilhas(), QStringList{QStringLiteral("Inventario")});
        ASSERT_EQ(l.ultimaLinha(), 3);
        EXPECT_EQ(l.ultimaColuna(), 16);
        for (int col = 0; col < 16; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(l.texto(1, col + 1).toLower(), QStringLiteral("col%1").arg(col));
            const QVariant v = l.valor(2, col + 1);
            if (c.numeros.contains(col)) {
                EXPECT_EQ(v.typeId(), QMetaType::Double);
                EXPECT_DOUBLE_EQ(v.toDouble(), col % 2 ? 4.25 : 2.5);
            } else {
                EXPECT_EQ(v.typeId(), QMetaType::QString);
            }
        }
        EXPECT_EQ(l.valor(2, 2), QVariant(QStringLiteral("007"))) << "a code stays text, leading zeros kept";

        const EstilosXlsx xlsx(aberto);
        const QByteArray& estilos = xlsx.estilos;
        const QByteArray& folha = xlsx.folha;
        EXPECT_TRUE(estilos.contains("rgb=\"FF9CCFFF\""));
        EXPECT_TRUE(estilos.contains("formatCode=\"0.000##\"")) << "quantities with 3 decimals and every one they have";
        EXPECT_TRUE(estilos.contains("formatCode=\"0.00\"")) << "prices with 2 decimals";

        for (const char* cab : {"A1", "H1", "O1"}) {
            SCOPED_TRACE(cab);
            EXPECT_TRUE(xlsx.temFundo(cab));
            const QByteArray f = xlsx.formato(cab);
            EXPECT_TRUE(f.contains("horizontal=\"center\""));
            EXPECT_NE(f.indexOf("fontId=\""), -1);
            EXPECT_FALSE(f.contains("fontId=\"0\"")) << "bold italic 12";
        }
        EXPECT_FALSE(xlsx.temFundo("P1")) << "only A..O carry the header style";
        EXPECT_TRUE(xlsx.formato("H2").contains("horizontal=\"right\""));
        EXPECT_TRUE(xlsx.formato("I3").contains("horizontal=\"right\""));
        EXPECT_FALSE(xlsx.formato("G2").contains("horizontal=\"right\""));
        EXPECT_TRUE(xlsx.temBorda("A3"));
        EXPECT_TRUE(xlsx.temBorda("O3"));
        EXPECT_FALSE(xlsx.temBorda("P3"));
        EXPECT_FALSE(xlsx.temBorda("A2"));
        EXPECT_TRUE(estilos.contains("<b/><i/><sz val=\"12\"/>"));
        EXPECT_TRUE(folha.contains("<cols>")) << "columns fitted";
    }
}

// A narrow query still gets the header colour on A..O; a file that cannot be replaced gives way to
// a free name, and with none left a message in Portuguese, nothing opened.
TEST_F(ImpressaoProduto, PlanilhaEstreitaEFalhaAoGravar)
{
    TFrmCdProduto* t = abreImpressao();
    ASSERT_NE(t, nullptr);
    PlanilhaCapturada planilha;
    ASSERT_TRUE(planilha.valida());
    QString& aberto = planilha.aberto;
    const QDir pasta(planilha.pasta());

    zv::db::Consulta vazia(db(), QStringLiteral("SELECT P.cdProduto AS Codigo, P.nmProduto AS Descricao FROM Produto P"));
    vazia.executa();
    t->pgImpressao->ExportaConsultaExcel(vazia, false);
    ASSERT_FALSE(aberto.isEmpty());
    const QByteArray folha = zv::teste::leDoZip(aberto, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(folha.contains("<c r=\"O1\"")) << "styled empty header cells up to O";
    EXPECT_FALSE(folha.contains("<c r=\"P1\""));
    const zv::planilha::LeitorXlsx l(aberto);
    EXPECT_EQ(l.texto(1, 1).toLower(), QStringLiteral("codigo")); // PostgreSQL folds the alias
    EXPECT_EQ(l.ultimaLinha(), 1);

    // An older file that cannot be replaced (open in the spreadsheet program): the next free name.
    ASSERT_TRUE(QFile::remove(aberto));
    aberto.clear();
    pasta.mkpath(QStringLiteral("Inventario.xlsx/ocupado"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT P.cdProduto AS Codigo FROM Produto P"));
    q.executa();
    t->pgImpressao->ExportaConsultaExcel(q, true);
    EXPECT_EQ(aberto, pasta.filePath(QStringLiteral("Inventario (2).xlsx")));

    // No name left to write: a message, nothing opened.
    ASSERT_TRUE(QFile::remove(aberto));
    for (int n = 2; n < 100; ++n)
        pasta.mkpath(QStringLiteral("Inventario (%1).xlsx/ocupado").arg(n));
    aberto.clear();
    t->pgImpressao->ExportaConsultaExcel(q, true);
    EXPECT_TRUE(aberto.isEmpty());
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível gravar a planilha do inventário.")))
        << mensagens().ultimo().toStdString();
    EXPECT_FALSE(t->pbInventarioExcel->isVisible());
}

} // namespace
