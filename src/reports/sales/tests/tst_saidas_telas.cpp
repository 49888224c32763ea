// The synthetic and analytic outgoing screens opened from their menu items, their print runs, and
// the sales-per-hour chart with its print.
#include "TextosTela.h"
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "Tela.h"
#include "platform/report/Verificacao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Pastas.h"
#include "reports/sales/RegistroRelVendas.h"
#include "reports/sales/analitico/RelSaidasAnalitico.h"
#include "reports/sales/horario/GrafVendasHora.h"
#include "reports/sales/sintetico/SaiSintetico.h"
#include "reports/sales/vendedores/SaiVendGrupo.h"
#include "reports/sales/vendedores/GraficoLucratividade.h"
#include "reports/sales/vendedores/FiltroProdutos.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QLineSeries>
#include <QPointer>
#include <QChartView>
#include <QPieSeries>
#include <QKeyEvent>
#include <QWheelEvent>

class SaidasTelas : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        insere(QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("T1")},
                                             {QStringLiteral("dsFlag"), QStringLiteral("T")}, {QStringLiteral("vlValor"), 18.0}});
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsCodtributacao = 'T1'"));
        // Sales at 9, 10 and 11 o'clock of 05/03/2026 and an order the day after.
        const auto venda = [&](const char* n, const char* s, int dia, QTime h, std::initializer_list<Item> itens) {
            lancamento(QString::fromLatin1(n), 300, QString::fromLatin1(s), QDate(2026, 3, dia), itens,
                       {{QStringLiteral("dtDataHora"), QDateTime(QDate(2026, 3, dia), h)}, {QStringLiteral("nrParcelas"), 1}});
        };
        venda("V1", "E", 5, QTime(9, 10), {{1, 2, 2}, {4, 1, 7}});
        venda("V2", "E", 5, QTime(10, 30), {{3, 1, 10}});
        venda("V3", "E", 5, QTime(11, 5), {{1, 1, 2}});
        venda("P1", "F", 6, QTime(15, 0), {{1, 3, 2}});

        EstadoLogin() = TEstadoLogin();
        EstadoLogin().Permissoes[0][0] = QStringLiteral("42");
        EstadoLogin().Permissoes[1][0] = QStringLiteral("701");
        EstadoLogin().Permissoes[2] = {QStringLiteral("824"), {}, {}, {}, QStringLiteral("X"), {}, {}};
        EstadoLogin().Permissoes[3] = {QStringLiteral("710"), {}, {}, {}, QStringLiteral("X"), {}, {}};
        principal = new TFormPrincipal;
        MontaMenuPrincipal(*principal);
        if (!TemTela(QStringLiteral("MiSaidasS")))
            zv::relvendas::registraTelas();
    }
    void TearDown() override
    {
        delete principal;
        EstadoLogin() = TEstadoLogin();
        LojaTeste::TearDown();
    }
    template <class T>
    T* abre(const char* item)
    {
        QAction* a = zv::teste::acha<QAction>(principal, QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled());
        a->trigger();
        auto* t = qobject_cast<T*>(TelaAberta(QString::fromLatin1(item)));
        EXPECT_NE(t, nullptr);
        if (t && qEnvironmentVariableIsSet("ZV_FOTOS")) {
            if (QMdiSubWindow* j = t->janelaMdi())
                j->resize(t->sizeHint() + QSize(16, 40));
            zv::teste::processa();
            zv::teste::foto(t, QString::fromLatin1(item) + QStringLiteral(".png"));
        }
        return t;
    }
    TFormPrincipal* principal = nullptr;
};

TEST_F(SaidasTelas, SinteticoDeSaidas)
{
    auto* t = abre<TFrmSaidSint>("MiSaidasS");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->RgOpcao->currentText(), QStringLiteral("Nenhum"));
    EXPECT_FALSE(t->CmbNome->isEnabled());
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Todos os produtos"));
    EXPECT_EQ(t->RDGTipo->currentText(), QStringLiteral("Todas"));
    EXPECT_EQ(t->CbxTributacao->currentText(), QStringLiteral("<<Todos>>"));
    EXPECT_GE(t->CbxTributacao->findText(QStringLiteral("T1 | 18,00")), 0); // the rate with the decimal comma
    t->DtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    t->RadioGroup1->setCurrentIndex(0); // alphabetical

    // A layout with a selection warns while none is chosen; picking a name copies its code.
    t->RgOpcao->setCurrentIndex(0);
    t->RgOpcaoClick();
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Cliente"));
    t->BitBtn1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Favor selecionar um cliente!")));
    t->CmbNome->setCurrentIndex(t->CmbNome->findText(QStringLiteral("CLIENTE UM")));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("300"));

    // Type "Todas": the linked-launch question, then the preview.
    mensagens().responde({false});
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("saidas_sintetico_previa.png"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Em lançamentos vinculados (Ex.: nota fiscal a partir de um cupom),\n"
                                                  "considerar apenas a última movimentação?")));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")),
              QStringList{QStringLiteral("Relatório de saidas no período de 01/03/2026 a 31/03/2026")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo1")), QStringList{QStringLiteral("Todas as Saídas")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral("Cliente: CLIENTE UM")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QreProduto")),
              (QStringList{QStringLiteral("AGUA"), QStringLiteral("CAFE"), QStringLiteral("DETERGENTE")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QreQtd")),
              (QStringList{QStringLiteral("6,00"), QStringLiteral("1,00"), QStringLiteral("1,00")}));
    zv::teste::fotoPagina(*m, 0, QStringLiteral("saidas_sintetico.png"));

    // The sold-products file instead of the preview.
    t->chkArquivoTexto->setChecked(true);
    mensagens().responde({true, false});
    EXPECT_FALSE(zv::teste::previa([&] { t->BitBtn1Click(); }, {}));
    QFile f(zv::pastas::arquivo(QStringLiteral("ProdutosVendidos.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("|AGUA|6|\r\n|CAFE|1|\r\n|DETERGENTE|1|\r\n"));

    // A period without sales: the message, nothing else.
    t->dtFinal->setDate(QDate(2026, 3, 2));
    mensagens().responde({true});
    EXPECT_FALSE(zv::teste::previa([&] { t->BitBtn1Click(); }, {}));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não existem dados para esse período.")));
}

// The selection line names the customer whose rows are printed: a name of nobody typed over the
// chosen customer leaves no customer, and the print asks for one instead of printing the typed name
// over CLIENTE UM's rows; of two customers called alike, the one chosen is the one printed.
TEST_F(SaidasTelas, SinteticoNomeDigitadoSobreOClienteEscolhido)
{
    insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 304}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE UM")},
                                      {QStringLiteral("Ser"), QStringLiteral("C")}});
    principal->show(); // the clerk's window, whose buttons take the mouse
    auto* t = abre<TFrmSaidSint>("MiSaidasS");
    ASSERT_TRUE(t);
    t->DtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    t->RgOpcao->setCurrentIndex(0);
    t->RgOpcaoClick();
    const int primeiro = t->CmbNome->findData(300), segundo = t->CmbNome->findData(304);
    ASSERT_GE(primeiro, 0);
    ASSERT_GE(segundo, 0);
    t->CmbNome->setCurrentIndex(primeiro);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("300"));
    zv::teste::digitaSobre(t->CmbNome, QStringLiteral("MERCADO NORTE"));
    EXPECT_TRUE(t->EdtCodigo->text().isEmpty());
    mensagens().limpa();
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {}));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Favor selecionar um cliente!")});

    // The second CLIENTE UM keeps his own code: nothing of his in the period.
    t->CmbNome->setCurrentIndex(segundo);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("304"));
    mensagens().limpa();
    mensagens().responde({false});
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {}));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não existem dados para esse período.")));

    // Chosen again, the first one's rows print under his name.
    t->CmbNome->setCurrentIndex(primeiro);
    mensagens().responde({false});
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("300"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral("Cliente: CLIENTE UM")});
    EXPECT_FALSE(m->textosDe(QStringLiteral("QreProduto")).isEmpty());
}

TEST_F(SaidasTelas, AnaliticoDeSaidas)
{
    auto* t = abre<TFrmRelSaidaAnalitica>("MiSaidasA");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cbbTipo->currentText(), QStringLiteral("Vendas (Pedido, NF-e, NFC-e, NFS-e)"));
    EXPECT_EQ(t->cbbTributacao->currentText(), QStringLiteral("<<Todos>>"));
    EXPECT_TRUE(t->chk2->isChecked() && t->chkCkbServicos->isChecked());
    EXPECT_TRUE(t->chkCkbCancelados->isEnabled() && !t->chkCkbCancelados->isChecked());
    EXPECT_TRUE(t->CkBxNFeSemFinanceiro->isEnabled() && t->CkBxNFeSemFinanceiro->isChecked());
    EXPECT_EQ(t->cbbFiltro->count(), 10); // no hospital kinds outside hospital supplies

    // Filter rows: added in the first free row, searched through the magnifier, removed by the X.
    t->buscaFiltro = [](int tipo) -> std::optional<std::pair<QString, QString>> {
        if (tipo == 1)
            return std::pair{QStringLiteral("1"), QStringLiteral("ÁGUA")};
        return std::pair{QStringLiteral("2"), QStringLiteral("LIMPEZA")};
    };
    for (int tipo : {2, 1, 1}) {
        t->cbbFiltro->setCurrentIndex(tipo);
        t->btnAdicionarClick();
    }
    for (int r = 1; r <= 3; ++r)
        t->sgFiltrosClick(r, 1);
    mensagens().responde({true});
    t->sgFiltrosClick(3, 4);
    EXPECT_EQ(t->sgFiltros->rowCount(), 9);
    ASSERT_EQ(t->filtro().linhas.size(), 2);
    EXPECT_EQ(t->filtro().linhas[1].descricao, QStringLiteral("ÁGUA"));

    t->DTinicial->setDate(QDate(2026, 3, 1));
    t->DTfinal->setDate(QDate(2026, 3, 31));
    const auto m = zv::teste::previa([&] { t->btn2Click(); }, QStringLiteral("saidas_analitico_previa.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Saidas Pedido, NF-e, NFC-e, NFS-e ")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblPeriodo")), QStringList{QStringLiteral("01/03/2026 a 31/03/2026")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFiltros")),
              QStringList{QStringLiteral("PRODUTO: AGUA, GRUPO: LIMPEZA,  + NFE SEM FINANCEIRO, COM SERVICO")});
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRExpr5")).isEmpty()); // water is not a cleaning product
    zv::teste::fotoPagina(*m, 0, QStringLiteral("saidas_analitico.png"));

    // Without filters: every sale and the order, grouped per launch.
    mensagens().responde({true, true});
    t->sgFiltrosClick(1, 4);
    t->sgFiltrosClick(1, 4);
    const auto todos = zv::teste::previa([&] { t->btn2Click(); }, {});
    ASSERT_TRUE(todos);
    EXPECT_EQ(todos->textosDe(QStringLiteral("QRExpr1")),
              (QStringList{QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3"), QStringLiteral("P1")}));
}

TEST_F(SaidasTelas, AnaliticoDeSaidasDeConcessionariaMostraOChassi)
{
    // A dealership with batch control: the run unticks the batch box and each item's second line
    // is its chassis (empty for an item that is no vehicle), not its batches.
    EstadoLogin().concessionaria = QStringLiteral("S");
    EstadoLogin().habilitaLoteValidade = true;
    insere(QStringLiteral("IteVeiculo"), {{QStringLiteral("cdProduto"), QStringLiteral("3")},
                                          {QStringLiteral("chassi"), QStringLiteral("9BWZZZ377VT004251")},
                                          {QStringLiteral("nfDeVenda"), QStringLiteral("V2")}});
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrLote = 'L9', dsValidade = '31/01/2027' WHERE dsLancamento = 'V2'"));
    auto* t = abre<TFrmRelSaidaAnalitica>("MiSaidasA");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->chkExibirDadosHospitalares->isChecked());
    t->DTinicial->setDate(QDate(2026, 3, 5));
    t->DTfinal->setDate(QDate(2026, 3, 5));
    const auto m = zv::teste::previa([&] { t->btn2Click(); }, {});
    ASSERT_TRUE(m);
    EXPECT_FALSE(t->chkExibirDadosHospitalares->isChecked());
    const QStringList produtos = m->textosDe(QStringLiteral("QRExpr18"));
    const QStringList linhas = m->textosDe(QStringLiteral("QRLabel26"));
    const QStringList rotulos = m->textosDe(QStringLiteral("QRLabel29"));
    ASSERT_EQ(produtos.size(), 4); // V1's two items, V2's vehicle, V3's item
    ASSERT_EQ(linhas.size(), 4);
    for (int i = 0; i < produtos.size(); ++i) {
        EXPECT_EQ(linhas[i], produtos[i] == QLatin1String("3") ? QStringLiteral("9BWZZZ377VT004251") : QString()) << i;
        EXPECT_EQ(rotulos.value(i), QStringLiteral("Chassi:")) << i;
    }
}

TEST_F(SaidasTelas, GraficoDeVendasPorHora)
{
    auto* t = abre<TFrmRelSaidaAnalitica>("MiSaidasA");
    ASSERT_TRUE(t);
    t->DTinicial->setDate(QDate(2026, 3, 1));
    t->DTfinal->setDate(QDate(2026, 3, 31));
    t->chkbxGraficoVendas->setChecked(true);
    for (QCheckBox* c : {t->chk2, t->chkCkbServicos, t->chkhora, t->CheckBox1})
        EXPECT_FALSE(c->isEnabled() || c->isChecked()) << c->objectName().toStdString();

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    bool visto = false;
    bool cancelado = true, impresso = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* g = qobject_cast<TfrmGrafVendasHora*>(QApplication::activeModalWidget());
        if (!g || visto)
            return;
        visto = true;
        espera.stop();
        EXPECT_EQ(g->vendas().rotulos.size(), 24);
        EXPECT_EQ(g->vendas().tituloEixo, QStringLiteral("Número de Vendas (4)"));
        EXPECT_TRUE(g->grafico->title().startsWith(QStringLiteral("Título: Saidas Pedido, NF-e, NFC-e, NFS-e <br>Filtros: ")));
        zv::teste::foto(g, QStringLiteral("grafico_vendas_hora.png"));
        // The print dialog: cancelled, nothing is printed; accepted, the page is.
        g->PrinterSetupDialog1->setOutputFileName(pdf);
        const auto responde = [&](bool aceita) {
            QTimer::singleShot(50, [aceita] {
                if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                    aceita ? d->accept() : d->reject();
            });
        };
        responde(false);
        cancelado = !g->btnimprimirClick() && !QFile::exists(pdf);
        responde(true);
        impresso = g->btnimprimirClick() && QFile::exists(pdf);
        g->accept();
    });
    espera.start();
    mensagens().responde({false}); // "Quantidade"
    t->btn2Click();
    espera.stop();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(impresso);
}

TEST_F(SaidasTelas, VendasDosVendedores)
{
    // The fixture's sales were made by salesman 400, without discount.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET cdComissao = 400, vlDesconto = 0"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario_Bruto = vlUnitario, vlUnitario_Desc = vlUnitario"));
    auto* t = abre<TFrm_Vend_Grupo>("MiSaidasV");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->RgLayout->ItemIndex(), 0);
    EXPECT_EQ(t->RGFiltro->ItemIndex(), 1);
    EXPECT_FALSE(t->RGFiltro->isEnabled());
    EXPECT_EQ(t->dtInicial->date(), QDate::currentDate());
    EXPECT_EQ(t->CbxVendedor->count(), 1); // JOSE: the manager and the inactive salesman are not listed
    t->dtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    t->BitBtn1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione o vendedor!")));

    // "Por vendedores" with "Nenhum": the combo empties and locks; every salesman is printed.
    t->RgLayout->setItemIndex(2);
    t->RgLayoutClick();
    EXPECT_TRUE(t->RGFiltro->isEnabled());
    t->CbxVendedor->setCurrentIndex(0);
    t->RGFiltro->setItemIndex(0);
    t->RGFiltroClick();
    EXPECT_FALSE(t->CbxVendedor->isEnabled());
    EXPECT_TRUE(t->CbxVendedor->currentText().isEmpty());
    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("vendedores_resumo_previa.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("nmFuncionario")), QStringList{QStringLiteral("JOSE")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlVendas")), QStringList{QStringLiteral("29,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("1")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("vendedores_resumo.png"));

    // Any other layout forces "Vendedor" and unlocks the combo: by customer.
    t->RgLayout->setItemIndex(1);
    t->RgLayoutClick();
    EXPECT_EQ(t->RGFiltro->ItemIndex(), 1);
    EXPECT_FALSE(t->RGFiltro->isEnabled());
    EXPECT_TRUE(t->CbxVendedor->isEnabled());
    t->CbxVendedor->setCurrentIndex(0);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("dsLancamento")), (QStringList{"V1", "V2", "V3", "P1"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("Qrlvenda")), QStringList{QStringLiteral("29,00")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("vendedores_cliente.png"));

    // Per manufacturer: the salesman's line in the header and the commission lines.
    t->RgLayout->setItemIndex(0);
    t->RgLayoutClick();
    t->RgAgrupar->setItemIndex(1);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("nome")), QStringList{QStringLiteral("FABRICA X")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel10")), QStringList{QStringLiteral("Funcionário | Cargo: 400 | JOSE | VENDEDOR")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("vendedores_fabricante.png"));

    // A period without sales.
    t->dtFinal->setDate(QDate(2026, 3, 2));
    EXPECT_FALSE(zv::teste::previa([&] { t->BitBtn1Click(); }, {}));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não há dados para esse período!")));
}

// Text typed over the chosen salesman is no salesman, even with his code beside another name: the
// print asks for one of the list instead of titling JOSE's sales with the typed name.
TEST_F(SaidasTelas, VendasDoVendedorComNomeDigitado)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET cdComissao = 400, vlDesconto = 0"));
    principal->show();
    auto* t = abre<TFrm_Vend_Grupo>("MiSaidasV");
    ASSERT_TRUE(t);
    t->dtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    t->RgLayout->setItemIndex(1);
    t->RgLayoutClick();
    t->CbxVendedor->setCurrentIndex(0);
    const QString jose = t->CbxVendedor->currentText();
    zv::teste::digitaSobre(t->CbxVendedor, QString(jose).replace(QStringLiteral("JOSE"), QStringLiteral("OUTRO")));
    mensagens().limpa();
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {}));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione o vendedor!")});

    zv::teste::digitaSobre(t->CbxVendedor, jose);
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {});
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRLblTitulo")).value(0).startsWith(QStringLiteral("Vend: ") + jose))
        << m->textosDe(QStringLiteral("QRLblTitulo")).value(0).toStdString();
}

// A name typed over the salesman list and confirmed with either Enter key names nobody of the
// list: the print asks for one instead of running for a code read from the typed text.
TEST_F(SaidasTelas, VendedorDigitadoEConfirmadoComEnter)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET cdComissao = 400, vlDesconto = 0"));
    principal->show();
    auto* t = abre<TFrm_Vend_Grupo>("MiSaidasV");
    ASSERT_TRUE(t);
    t->dtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    for (const int layout : {1, 2, 3}) {
        for (const auto& [tecla, mod] : {std::pair{int(Qt::Key_Return), Qt::NoModifier}, std::pair{int(Qt::Key_Enter), Qt::KeypadModifier}}) {
            t->RgLayout->setItemIndex(layout);
            t->RgLayoutClick();
            t->RGFiltro->setItemIndex(1);
            t->RGFiltroClick();
            t->CbxVendedor->setCurrentIndex(0);
            zv::teste::digitaSobre(t->CbxVendedor, QStringLiteral("OUTRO"));
            zv::teste::tecla(t->CbxVendedor->lineEdit(), tecla, mod);
            mensagens().limpa();
            EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {})) << layout;
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione o vendedor!")}) << layout;
            EXPECT_EQ(t->CbxVendedor->count(), 1) << layout;
        }
    }
}

// Each layout of the salesman screen prints the longest launch, customer, salesman, group and
// manufacturer names their columns hold, whole.
TEST_F(SaidasTelas, VendedoresComOsNomesMaisLongos)
{
    const QString w40(40, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET cdComissao = 400, vlDesconto = 0"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario_Bruto = vlUnitario, vlUnitario_Desc = vlUnitario"));
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsLancamento = 'WWWWWWWWWWWW' WHERE dsLancamento = 'V1'"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsLancamento = 'WWWWWWWWWWWW' WHERE dsLancamento = 'V1'"));
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsLancamento_1 = 'WWWWWWWWWWWW' WHERE dsLancamento = 'V2'"));
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = '%1'").arg(w40));
    zv::db::executa(db(), QStringLiteral("UPDATE Funcionario SET nmFuncionario = '%1'").arg(w40));
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = '%1'").arg(QString(20, QLatin1Char('W'))));
    auto* t = abre<TFrm_Vend_Grupo>("MiSaidasV");
    ASSERT_TRUE(t);
    t->dtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    for (const auto& [layout, agrupar] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0}}) {
        t->RgLayout->setItemIndex(layout);
        t->RgLayoutClick();
        t->RgAgrupar->setItemIndex(agrupar);
        t->CbxVendedor->setCurrentIndex(0);
        auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, {});
        ASSERT_TRUE(m) << layout;
        for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
            ADD_FAILURE() << layout << agrupar << " " << c.descricao().toStdString();
        EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "") << layout << agrupar;
    }
}

TEST_F(SaidasTelas, LucratividadeMensal)
{
    // 25 more products of group 2, one sale each in April, profit 1 to 25; product 1 of the
    // fixture sold without recorded cost.
    for (int i = 1; i <= 25; ++i) {
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 100 + i}, {QStringLiteral("nmProduto"), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))},
                                           {QStringLiteral("cdGrupo"), 2}, {QStringLiteral("nrCustofinal_v"), 1.0}});
        lancamento(QStringLiteral("A%1").arg(i), 300, QStringLiteral("E"), QDate(2026, 4, 2), {{100 + i, 1, 1.0 + i}});
    }
    auto* t = abre<TfrmGraficoLucratividade>("miGrafLucratividade");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cbxMes->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->lblvlLucro->text(), QStringLiteral("0,00"));
    t->DtInicial->setDate(QDate(2026, 1, 1));

    // Codes come from the searches only: typed digits are dropped, "*" opens the search, and a
    // product empties the group.
    t->buscaGrupo = [] { return std::optional(std::pair{2, QStringLiteral("LIMPEZA")}); };
    t->buscaProduto = [] { return std::optional(std::pair{101, QStringLiteral("P01")}); };
    const auto digita = [](QWidget* w, const QString& texto) {
        for (QChar c : texto) {
            QKeyEvent e(QEvent::KeyPress, c == QLatin1Char('*') ? Qt::Key_Asterisk : Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    };
    digita(t->edtCdGrupo, QStringLiteral("12"));
    EXPECT_TRUE(t->edtCdGrupo->text().isEmpty());
    digita(t->edtCdGrupo, QStringLiteral("*"));
    EXPECT_EQ(t->edtCdGrupo->text(), QStringLiteral("2"));
    EXPECT_EQ(t->edtnmGrupo->text(), QStringLiteral("LIMPEZA"));
    EXPECT_EQ(t->filtro().grupo, 2);
    digita(t->edtCdProduto, QStringLiteral("*"));
    EXPECT_TRUE(t->edtCdGrupo->text().isEmpty());
    EXPECT_EQ(t->filtro().produto, 101);
    t->edtCdProduto->clear();
    EXPECT_TRUE(t->edtnmProduto->text().isEmpty());
    // Backspace over a searched code takes the code and its name away whole: never "1 | LIMPEZA"
    // charting group 1.
    t->buscaGrupo = [] { return std::optional(std::pair{12, QStringLiteral("HIGIENE")}); };
    digita(t->edtCdGrupo, QStringLiteral("*"));
    ASSERT_EQ(t->edtCdGrupo->text(), QStringLiteral("12"));
    t->edtCdGrupo->end(false);
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(t->edtCdGrupo, &apaga);
    EXPECT_TRUE(t->edtCdGrupo->text().isEmpty());
    EXPECT_TRUE(t->edtnmGrupo->text().isEmpty());
    EXPECT_LT(t->filtro().grupo, 1) << "no group";

    t->SpdBtnPesquisarClick();
    EXPECT_TRUE(t->SpdBtnPesquisar->isEnabled());
    // March: 29 sold, at final cost 6×1 + 3.5 + 4 = 13.5 (no cost recorded); April: 350 sold, cost 25.
    EXPECT_EQ(t->lblvlVendas->text(), QStringLiteral("379,00"));
    EXPECT_EQ(t->lblvlCusto->text(), QStringLiteral("38,50"));
    EXPECT_EQ(t->lblvlLucro->text(), QStringLiteral("340,50"));
    // The pie adds up to "Lucro Bruto".
    auto* pizza = qobject_cast<QPieSeries*>(t->Chart2->chart()->series().value(0));
    ASSERT_TRUE(pizza);
    EXPECT_DOUBLE_EQ(pizza->sum(), 340.5);
    // A new search redraws the month areas: the lines under the old ones go with them.
    auto* area = qobject_cast<QAreaSeries*>(t->Chart1->chart()->series().value(0));
    ASSERT_TRUE(area);
    const QPointer<QLineSeries> linhaAntiga = area->upperSeries();
    t->SpdBtnPesquisarClick();
    EXPECT_TRUE(linhaAntiga.isNull());
    // 28 products: the window shows the last 20; the wheel moves it and stops at the ends.
    EXPECT_EQ(t->primeiraBarra(4), 8);
    const auto roda = [&](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(t->Chart4->viewport(), &e);
        }
    };
    roda(-3);
    EXPECT_EQ(t->primeiraBarra(4), 5);
    auto* eixo = qobject_cast<QBarCategoryAxis*>(t->Chart4->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(eixo);
    EXPECT_EQ(eixo->min(), eixo->at(5));
    EXPECT_EQ(eixo->max(), eixo->at(24));
    roda(10);
    EXPECT_EQ(t->primeiraBarra(4), 8);
    // Two groups: all bars show.
    EXPECT_EQ(t->primeiraBarra(3), 0);

    // At the opening size, with long names and amounts in the millions: axes and value marks in
    // the Portuguese format, and every bar of the product window named whole.
    for (int i = 1; i <= 25; ++i)
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n WHERE cdProduto = :c"),
                        {{"n", QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB. %1").arg(i, 2, 10, QLatin1Char('0'))},
                         {"c", 100 + i}});
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario = vlUnitario * 100000 WHERE cdProduto > 100"));
    principal->resize(1366, 768); // the screen keeps the size it opened with
    principal->show();
    t->SpdBtnPesquisarClick();
    zv::teste::processa();
    EXPECT_LE(t->janelaMdi()->width(), 1366);
    zv::teste::foto(t, QStringLiteral("lucratividade.png"));
    EXPECT_EQ(t->lblvlVendas->text(), QStringLiteral("35.000.029,00"));
    for (QChartView* g : {t->Chart1, t->Chart2, t->Chart3, t->Chart4}) {
        const QStringList textos = zv::teste::textosCena(g);
        EXPECT_EQ(zv::teste::numerosNaoPortugueses(textos), QStringList()) << g->objectName().toStdString();
        EXPECT_EQ(zv::teste::textosCortados(textos), QStringList()) << g->objectName().toStdString();
    }
    EXPECT_TRUE(zv::teste::textosCena(t->Chart1).contains(QStringLiteral("35.000.000,00"))); // April's sales mark
    const QStringList nomes = zv::teste::textosCena(t->Chart4);
    for (int i = 6; i <= 25; ++i)
        EXPECT_TRUE(nomes.contains(QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB. %1").arg(i, 2, 10, QLatin1Char('0'))))
            << i;
}

// The printed picture shows the four charts where the screen shows them: the month charts one above
// the other, the group and product bars whole beside them.
TEST_F(SaidasTelas, LucratividadeMensalImprimeOsGraficosComoNaTela)
{
    auto* t = abre<TfrmGraficoLucratividade>("miGrafLucratividade");
    ASSERT_TRUE(t);
    t->DtInicial->setDate(QDate(2026, 1, 1));
    principal->resize(1366, 768);
    principal->show();
    t->janelaMdi()->resize(t->sizeHint() + QSize(16, 40));
    zv::teste::processa();
    t->SpdBtnPesquisarClick();
    zv::teste::processa();
    const QImage imagem = t->imagemGraficos().convertToFormat(QImage::Format_RGB32);
    const QPoint origem = t->Chart1->geometry().topLeft();
    for (QChartView* g : {t->Chart1, t->Chart2, t->Chart3, t->Chart4}) {
        const QImage tela = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(imagem.copy(QRect(g->geometry().topLeft() - origem, tela.size())), tela) << g->objectName().toStdString();
    }
}

TEST_F(SaidasTelas, ComparativoEMargens)
{
    auto* c = abre<TformComparativoVendaPeriodo>("MIComparativovendasporperiodo");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->cbxFornecedor->currentText(), QStringLiteral("<<Todos>>"));
    EXPECT_EQ(c->dtpInicioPeriodo1->date().day(), 1);
    // A period that ends before it starts: the warning and nothing else.
    c->dtpInicioPeriodo1->setDate(QDate(2026, 2, 1));
    c->dtpFimPeriodo1->setDate(QDate(2026, 1, 28));
    EXPECT_FALSE(zv::teste::previa([&] { c->imprime(); }, {}));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Período incorreto, as datas estão numa ordenação inválida. Corrija e tente novamente.")));
    // Products sold only in period 2 show 0 and growth 0; inactive ones too when unticked.
    c->dtpFimPeriodo1->setDate(QDate(2026, 2, 28));
    c->dtpInicioPeriodo2->setDate(QDate(2026, 3, 1));
    c->dtpFimPeriodo2->setDate(QDate(2026, 3, 31));
    c->ckbProdutosAtivos->setChecked(false);
    auto m = zv::teste::previa([&] { c->imprime(); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("DESCRICAO")), (QStringList{"AGUA", "CAFE", "DETERGENTE"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("VALOR_1")), (QStringList{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("PERCENTUAL_CRESC")), (QStringList{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFiltros")),
              QStringList{QStringLiteral("Todos Grupos, Todos SubGrupos, Todos Fornecedores.")});
    EXPECT_EQ(m->textosDe(QStringLiteral("TotalVALOR_2")), QStringList{QStringLiteral("29,00")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("comparativo.png"));
    c->fecha();

    // Margins: real − theoretical below -5 prints red, above 5 green.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET Margteorica = 60 WHERE cdProduto = 4"));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET Margteorica = 40 WHERE cdProduto = 1"));
    auto* g = abre<TfrmMargemTeoricaMargemReal>("MiMargemTeoricaMargemReal");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->cbxDiferenca->currentText(), QStringLiteral("<<TODAS>>"));
    EXPECT_EQ(g->cbxItem->currentText(), QStringLiteral("<<Todos>>"));
    m = zv::teste::previa([&] { g->imprime(); }, {});
    ASSERT_TRUE(m);
    QMap<QString, QColor> cores;
    QString produto;
    for (const auto& i : m->paginas[0].itens) {
        if (i.nome == QLatin1String("DESCRICAO"))
            produto = i.texto;
        if (i.nome == QLatin1String("DIFERENCA"))
            cores[produto] = i.cor;
    }
    EXPECT_EQ(cores.value(QStringLiteral("DETERGENTE")), QColor(Qt::red));
    EXPECT_EQ(cores.value(QStringLiteral("AGUA")), QColor(Qt::darkGreen));
    EXPECT_TRUE(g->btnImprimir->isEnabled());
    zv::teste::fotoPagina(*m, 0, QStringLiteral("margens.png"));
}

// The period comparison holds a product's longest description (wrapped inside its column) and
// quantities and values of tens of millions whole.
TEST_F(SaidasTelas, ComparativoImprimeOsMaioresValoresInteiros)
{
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n WHERE cdProduto = 1"), {{"n", nome}});
    lancamento(QStringLiteral("G1"), 300, QStringLiteral("E"), QDate(2026, 3, 9), {{1, 12345678.375, 1.01}},
               {{QStringLiteral("nrParcelas"), 1}});
    auto* c = abre<TformComparativoVendaPeriodo>("MIComparativovendasporperiodo");
    ASSERT_TRUE(c);
    c->dtpInicioPeriodo1->setDate(QDate(2026, 3, 1));
    c->dtpFimPeriodo1->setDate(QDate(2026, 3, 31));
    c->dtpInicioPeriodo2->setDate(QDate(2026, 3, 1));
    c->dtpFimPeriodo2->setDate(QDate(2026, 3, 31));
    const auto m = zv::teste::previa([&] { zv::teste::clica(c->btnImprimir); }, {});
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->textosDe(QStringLiteral("DESCRICAO")).contains(nome));
    EXPECT_TRUE(m->textosDe(QStringLiteral("QTDE_1")).contains(QStringLiteral("12345684,375")));
    EXPECT_EQ(zv::teste::textosCortados(*m).join(QLatin1Char(10)).toStdString(), std::string());
    EXPECT_EQ(zv::teste::textosSobrepostos(*m).join(QLatin1Char(10)).toStdString(), std::string());
}

// The margins' "Filtros:" line with the longest names a group, a subgroup, a product and a supplier
// hold prints whole in its own size: it wraps, the column headings moving down (it was shrunk to
// a hardly legible size to fit one line).
TEST_F(SaidasTelas, MargensComFiltrosDeNomesLongos)
{
    const QString quarenta = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n WHERE cdProduto = 1"), {{"n", quarenta}});
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 100"), {{"n", quarenta}});
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = :n WHERE cdGrupo = 1"), {{"n", QString(20, QLatin1Char('W'))}});
    zv::db::executa(db(), QStringLiteral("UPDATE SubGrupo SET nmSubGrupo = :n WHERE cdSubGrupo = 10"), {{"n", QString(20, QLatin1Char('W'))}});
    auto* g = abre<TfrmMargemTeoricaMargemReal>("MiMargemTeoricaMargemReal");
    ASSERT_TRUE(g);
    for (QComboBox* c : {g->cbxGrupo, g->cbxSubGrupo, g->cbxItem, g->cbxFornecedor}) {
        const int i = c->findText(QStringLiteral("WWWWW"), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << c->objectName().toStdString();
        c->setCurrentIndex(i);
    }
    const auto m = zv::teste::previa([&] { g->imprime(); }, QStringLiteral("margens-filtros-longos.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFiltros")).join(QLatin1Char(' ')).count(QStringLiteral("WWWWWWWWWWWWWWWWWWWW")), 4);
    // In the line's own size, never shrunk to fit one line.
    for (const auto& i : m->paginas[0].itens)
        if (i.nome == QLatin1String("QrlFiltros"))
            EXPECT_DOUBLE_EQ(i.fonte.pointSizeF(), 7.0);
    EXPECT_EQ(zv::teste::textosCortados(*m).join(QLatin1Char(10)).toStdString(), std::string());
    EXPECT_EQ(zv::teste::textosSobrepostos(*m).join(QLatin1Char(10)).toStdString(), std::string());
}

// A group typed over the chosen one, then "Imprimir" pressed from the box: a name of the list (in
// any case) prints that group; a name of none is refused, never the report of every group.
TEST_F(SaidasTelas, ComparativoGrupoDigitadoSobreAEscolha)
{
    auto* c = abre<TformComparativoVendaPeriodo>("MIComparativovendasporperiodo");
    ASSERT_TRUE(c);
    principal->show();
    c->dtpInicioPeriodo1->setDate(QDate(2026, 3, 1));
    c->dtpFimPeriodo1->setDate(QDate(2026, 3, 31));
    c->dtpInicioPeriodo2->setDate(QDate(2026, 3, 1));
    c->dtpFimPeriodo2->setDate(QDate(2026, 3, 31));
    const struct {
        const char* digitado;
        const char* filtros; // none: refused
    } casos[] = {{"limpeza", "Somente produtos ativos, Grupo: LIMPEZA, Todos SubGrupos, Todos Fornecedores."},
                 {"NENHUM", nullptr}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        QApplication::setActiveWindow(principal);
        c->cbxGrupo->setCurrentIndex(c->cbxGrupo->findText(QStringLiteral("BEBIDAS | 1")));
        mensagens().limpa();
        zv::teste::digitaSobre(c->cbxGrupo, QString::fromLatin1(caso.digitado));
        c->cbxGrupo->completer()->popup()->hide(); // a click beside the list of matches closes it first
        const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(c->btnImprimir); }, {});
        if (caso.filtros) {
            EXPECT_TRUE(m);
            if (!m)
                continue;
            EXPECT_EQ(m->textosDe(QStringLiteral("QrlFiltros")), QStringList{QString::fromLatin1(caso.filtros)});
            EXPECT_EQ(m->textosDe(QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("DETERGENTE")});
        } else {
            EXPECT_FALSE(m);
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Grupo não encontrado!")});
        }
    }
}

// A group picked from the matches dropped while typing, then Tab: the subgroup and item lists are
// the new group's, as when the group is picked from the list or typed whole.
TEST_F(SaidasTelas, GrupoEscolhidoNasSugestoesRecarregaOsSubgrupos)
{
    auto* g = abre<TfrmMargemTeoricaMargemReal>("MiMargemTeoricaMargemReal");
    ASSERT_TRUE(g);
    principal->show();
    QApplication::setActiveWindow(principal);
    g->cbxGrupo->setCurrentIndex(g->cbxGrupo->findText(QStringLiteral("BEBIDAS | 1")));
    g->cbxGrupo->setFocus();
    zv::teste::processa();
    // The subgroups follow the group on leaving it.
    g->cbxSubGrupo->setFocus();
    zv::teste::processa();
    ASSERT_GE(g->cbxSubGrupo->findText(QStringLiteral("AGUAS"), Qt::MatchStartsWith), 0);
    zv::teste::digitaSobre(g->cbxGrupo, QStringLiteral("LIMP"));
    QAbstractItemView* sugestoes = g->cbxGrupo->completer()->popup();
    ASSERT_TRUE(sugestoes->isVisible());
    zv::teste::tecla(sugestoes, Qt::Key_Down);
    zv::teste::tecla(sugestoes, Qt::Key_Return);
    ASSERT_TRUE(g->cbxGrupo->currentText().startsWith(QStringLiteral("LIMPEZA"))) << g->cbxGrupo->currentText().toStdString();
    zv::teste::tecla(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_LT(g->cbxSubGrupo->findText(QStringLiteral("AGUAS"), Qt::MatchStartsWith), 0);
    EXPECT_GE(g->cbxSubGrupo->findText(QStringLiteral("SABOES"), Qt::MatchStartsWith), 0);
    EXPECT_LT(g->cbxItem->findText(QStringLiteral("AGUA"), Qt::MatchStartsWith), 0);
}

TEST_F(SaidasTelas, AnaliticoDeSaidasNaoParteLancamentosDeMesmoNumero)
{
    // An order and an invoice with one number, person and day: each launch prints once with both
    // its items, not cut in two by the other's items.
    zv::db::executa(db(), QStringLiteral("DELETE FROM IteLcto"));
    zv::db::executa(db(), QStringLiteral("DELETE FROM Lancto"));
    for (const char* s : {"E", "F"})
        lancamento(QStringLiteral("L1"), 300, QString::fromLatin1(s), QDate(2026, 3, 5), {{1, 1, 2}, {4, 1, 7}},
                   {{QStringLiteral("dtDataHora"), QDateTime(QDate(2026, 3, 5), QTime(9, 0))}, {QStringLiteral("nrParcelas"), 1}});
    auto* t = abre<TFrmRelSaidaAnalitica>("MiSaidasA");
    ASSERT_TRUE(t);
    t->DTinicial->setDate(QDate(2026, 3, 1));
    t->DTfinal->setDate(QDate(2026, 3, 31));
    const auto m = zv::teste::previa([&] { zv::teste::clica(t->btn2); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr1")), (QStringList{QStringLiteral("L1"), QStringLiteral("L1")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpTotParc")), (QStringList{QStringLiteral("9,00"), QStringLiteral("9,00")}));
}

TEST_F(SaidasTelas, AnaliticoDeSaidasDeClienteQueTambemEhFornecedor)
{
    // A buyer registered as a customer with a type and also as a supplier: each item prints once
    // and the launch's total is its own (the supplier row doubled every item).
    zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET cdCodigo = 1 WHERE cdPessoa = 300"));
    zv::db::executa(db(), QStringLiteral("DELETE FROM Fornecedor WHERE cdPessoa = 300"));
    insere(QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 300}});
    auto* t = abre<TFrmRelSaidaAnalitica>("MiSaidasA");
    ASSERT_TRUE(t);
    t->DTinicial->setDate(QDate(2026, 3, 1));
    t->DTfinal->setDate(QDate(2026, 3, 31));
    zv::teste::digita(t->edtEdtLancamento, QStringLiteral("V1"));
    const auto m = zv::teste::previa([&] { zv::teste::clica(t->btn2); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("V1")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpTotParc")), QStringList{QStringLiteral("11,00")});
}

TEST_F(SaidasTelas, AnaliticoDeSaidasValoresDigitadosEmOutraCaixa)
{
    // Series, batch and launch typed in lower case find the sale stored in upper case.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsSerie = 'D1' WHERE dsLancamento = 'V2'"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrLote = 'AB12' WHERE dsLancamento = 'V2'"));
    auto* t = abre<TFrmRelSaidaAnalitica>("MiSaidasA");
    ASSERT_TRUE(t);
    t->DTinicial->setDate(QDate(2026, 3, 1));
    t->DTfinal->setDate(QDate(2026, 3, 31));
    for (QLineEdit* campo : {t->edtEdtSerie, t->edtLote, t->edtEdtLancamento}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        zv::teste::digita(campo, campo == t->edtEdtSerie ? QStringLiteral("d1") : campo == t->edtLote ? QStringLiteral("ab12")
                                                                                                      : QStringLiteral("v2"));
        const auto m = zv::teste::previa([&] { zv::teste::clica(t->btn2); }, {});
        ASSERT_TRUE(m);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("V2")});
        campo->clear();
    }
}

// Each salesman report's totals stand under their own column, ending where its figures end, and
// every figure prints inside the page's margins.
TEST_F(SaidasTelas, TotaisDosVendedoresSobSuasColunas)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET cdComissao = 400, vlDesconto = 0"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario_Bruto = vlUnitario, vlUnitario_Desc = vlUnitario"));
    auto* t = abre<TFrm_Vend_Grupo>("MiSaidasV");
    ASSERT_TRUE(t);
    t->dtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    using Pares = QList<std::pair<const char*, const char*>>;
    struct Caso { int layout, agrupar; Pares pares; };
    const Caso casos[] = {
        {2, 0, {{"QrlVendas", "QrlTotVendas"}, {"QrlItens", "QrlTotItens"}, {"QRLblDevolucao", "QRLblTotDev"},
                {"QRLblIteDev", "QRLblTotItens"}, {"QrlGarantia", "QrlTotGarantia"}, {"QRLblVend_Dev", "QRLblTotVend_Dev"}}},
        {0, 0, {{"QrlValorVendas", "QrlTotalVendas"}, {"QrlDevol", "QrlTotalDevol"}, {"QrlTotal", "QrlTotalTotal"}, {"QrlComissao", "QRLabel5"}}},
        {0, 1, {{"QrlValorVendas", "QrlTotalVendas"}, {"QrlDevol", "QrlTotalDevol"}, {"QrlTotal", "QrlTotalTotal"},
                {"QrlPorcDevolvida", "QrlPorcDevolucoes"}}},
    };
    for (const Caso& c : casos) {
        t->RgLayout->setItemIndex(c.layout);
        t->RgLayoutClick();
        t->RgAgrupar->setItemIndex(c.agrupar);
        t->CbxVendedor->setCurrentIndex(0);
        auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, {});
        ASSERT_TRUE(m) << c.layout << c.agrupar;
        for (const auto& [coluna, total] : c.pares) {
            const auto* figura = m->item(0, QString::fromLatin1(coluna));
            const auto* soma = m->item(0, QString::fromLatin1(total));
            ASSERT_TRUE(figura && soma) << coluna;
            EXPECT_NEAR(soma->ret.right(), figura->ret.right(), 0.01) << c.layout << c.agrupar << " " << total;
            EXPECT_LE(figura->ret.right(), m->tamanho.width() - 10 + 0.01) << c.layout << c.agrupar << " " << coluna;
        }
    }
}
