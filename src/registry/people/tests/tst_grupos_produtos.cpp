/*
 * Exercises the product group screen against a seeded database: the price factor, the boxes that
 * show per installation, adding, changing and deleting groups, the printed report, and edits that
 * collide with another station. Every test starts from the rows SetUp inserts, opens the screen
 * through abreGrupos and drives its widgets directly. Answers to questions are queued on
 * mensagens() before the click that raises them, because the question comes up while the click is
 * being handled. Results are then read back from the message list, the event log and the tables.
 * Login state and INI entries have to be set before the screen is opened, since the tests check
 * what it shows from them.
 */
#include "TesteTabelas.h"
#include "platform/db/CopiaRegistro.h"
#include "people/parametros/CdGrupo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace zv::teste;

namespace {

// The three seeded groups differ on purpose: group 1 has subgroups and products, group 2 has a
// product but no subgroup, and group 3 has a subgroup but no product, which makes it the one that
// can be deleted. Changing these rows shifts the codes, prices and counts expected throughout the
// tests.
class GruposProdutos : public TesteTabelas {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts below run on the database it prepares.
        TesteTabelas::SetUp();
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator, "
                           "dsAtivoVORNComanda, AtivoApp) VALUES (1, 'FERRAGENS', 1.5, 2, 3, 'N', 0, 0, 1), "
                           "(2, 'TINTAS', 0, 0, 0, 'S', 2.5, 1, 0), (3, 'LIMPEZA', 0, 0, 0, 'N', 0, 0, 0)"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (10, 'PREGOS', 1), (11, 'PARAFUSOS', 1), "
                           "(20, 'ACRILICAS', 3)"));
        // Product 101 has weight 0, so the factor must skip it; product 102 has a weight but sits
        // in group 2, so it shows whether repricing stays within the chosen group.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, nrPeso, vlPreco, vlAtacado) VALUES "
                           "(100, 'Prego 2kg', 1, 2, 5, 4.5), (101, 'Brinde', 1, 0, 7, 6), (102, 'Tinta 2kg', 2, 2, 9, 8)"));
    }
    // The installation that sees the factor box (and the batch box when `lote`).
    void instalacaoComFator(bool lote = false)
    {
        EstadoLogin().flagEmpresa = QStringLiteral("Ferragens Silva");
        // The entry is a list separated by semicolons. The identity set above matches its second
        // name despite the space before it and the different letter case.
        GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("GrupoFator"), QStringLiteral("OUTRA; FERRAGENS SILVA"));
        if (lote)
            GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("GrupoLote"), QStringLiteral("ferragens silva"));
    }
    // The letters in modos are the rights granted for the menu item. Leaving out the A, as in
    // "NEVI", takes away the change right that applying the factor requires.
    TFrmCdGrupo* abreGrupos(const QString& modos = QStringLiteral("NAEVI")) { return abre<TFrmCdGrupo>("MiGrupos", 101, modos); }
    // Returns both prices of a product as one text, for example "5,00/4,50" for product 100 as
    // seeded, or an empty string when no such product exists.
    QString precos(int produto)
    {
        zv::db::Consulta c(db(), QStringLiteral("SELECT vlPreco, vlAtacado FROM Produto WHERE cdProduto = :p"));
        c.executa({{"p", produto}});
        return c.proxima() ? zv::formataNumero(c.valor(0).toDouble()) + QLatin1Char('/') + zv::formataNumero(c.valor(1).toDouble()) : QString();
    }
    // Selects the group in the list and then turns to the data page. A failed ASSERT here leaves
    // only this helper, not the calling test, which would carry on with whatever group was
    // current.
    void mostraGrupo(TFrmCdGrupo* t, int codigo)
    {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), codigo));
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
    }
};

TEST_F(GruposProdutos, FatorRecalculaOsPrecosDoGrupoComDireitoEUmEvento)
{
    instalacaoComFator();
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    // isVisibleTo asks whether the box would show if the data page did, so the check holds even
    // while the list page is in front.
    ASSERT_TRUE(t->GBFator->isVisibleTo(t->TBSheetMdCadastroDados));
    EXPECT_FALSE(t->CkbLote->isVisibleTo(t->TBSheetMdCadastroDados));
    mostraGrupo(t, 1);
    foto(t->window(), QStringLiteral("grupos-fator.png"));
    EXPECT_EQ(t->EdtGrupo->text(), QStringLiteral("FERRAGENS"));
    EXPECT_FALSE(t->EdtFator->isReadOnly()) << "usable while browsing";
    t->EdtFator->clear();
    digita(t->EdtFator, QStringLiteral("1,1"));
    // Moving the focus away is what completes the typed "1,1" to "1,10"; the events have to be
    // processed before the text is read.
    t->BtnAplicaFator->setFocus();
    processa();
    EXPECT_EQ(t->EdtFator->text(), QStringLiteral("1,10"));
    // One answer is enough for the three messages expected below: only the first is a question,
    // the other two are notices.
    mensagens().responde({true});
    clica(t->BtnAplicaFator);

    EXPECT_EQ(mensagens().textos(), (QStringList{"Este procedimento altera os preços dos produtos desse grupo.\n"
                                                 "Deseja prosseguir com a aplicação do fator? ",
                                                 "Existem produtos deste grupo com o Peso líquido zerado!\n"
                                                 "Esse fator será aplicado somente nos produtos com peso líquido maior que zero!",
                                                 "Fator aplicado com sucesso!"}));
    // The new price is weight times factor, not old price times factor: 2 x 1,10 = 2,20. Retail
    // and wholesale both receive it, so the former 5,00 and 4,50 end up equal.
    EXPECT_EQ(precos(100), QStringLiteral("2,20/2,20"));
    EXPECT_EQ(precos(101), QStringLiteral("7,00/6,00")) << "weight 0 keeps its prices";
    EXPECT_EQ(precos(102), QStringLiteral("9,00/8,00")) << "another group";
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Aplicação do fator multiplicador no grupo|1|7")});
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlFator FROM Grupo WHERE cdGrupo = 1")).toDouble(), 0.0) << "the factor is not saved";
}

// Nothing is repriced without the change right, with a factor not above zero, or when the user
// says No; the factor is refused before any question.
TEST_F(GruposProdutos, FatorRecusado)
{
    instalacaoComFator();
    // Each row gives the rights, the factor text, the user's answer and the full list of messages
    // expected. The first three rows must stop before the question, so their lists hold the
    // refusal alone.
    const struct {
        const char* modos;
        const char* fator;
        bool resposta;
        QStringList mensagens;
    } casos[] = {
        {"NEVI", "1,10", true, {"Acesso Negado!"}},
        {"NAEVI", "0", true, {"Digite um valor maior que zero para o fator!"}},
        {"NAEVI", "-2", true, {"Digite um valor maior que zero para o fator!"}},
        {"NAEVI", "1,10", false, {"Este procedimento altera os preços dos produtos desse grupo.\nDeseja prosseguir com a aplicação do fator? "}},
    };
    for (const auto& c : casos) {
        // Rights from the previous row are dropped first; otherwise the "A" granted by one case
        // could carry over into another.
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        TFrmCdGrupo* t = abreGrupos(QString::fromLatin1(c.modos));
        ASSERT_NE(t, nullptr);
        mostraGrupo(t, 1);
        // setText bypasses key entry, so "-2" reaches the field whatever typing would allow, and
        // the button's own check is what gets tested.
        t->EdtFator->setText(QString::fromLatin1(c.fator));
        mensagens().limpa();
        if (!c.resposta)
            mensagens().responde({false});
        clica(t->BtnAplicaFator);
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.modos << " " << c.fator;
        EXPECT_EQ(precos(100), QStringLiteral("5,00/4,50"));
        EXPECT_TRUE(eventos().isEmpty());
        // The window is closed so that the next row opens a fresh one under its own rights.
        fecha(QStringLiteral("MiGrupos"));
    }
}

// While a new group is being entered there is no group to reprice: its proposed code may even be
// the group another workstation saved meanwhile. The factor waits for the save.
TEST_F(GruposProdutos, FatorSoDepoisQueONovoGrupoEGravado)
{
    instalacaoComFator();
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    botao(t, "BtnMdNovo");
    // The seeds use codes 1 to 3, so the screen proposes 4. That code is only a proposal until the
    // save.
    ASSERT_EQ(t->EdtCodgrup->text(), QStringLiteral("4"));
    digita(t->EdtGrupo, QStringLiteral("ELETRICOS"));
    // Another workstation saves group 4, with a product, meanwhile.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (4, 'OUTRO')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, nrPeso, vlPreco, vlAtacado) VALUES (103, 'Fio', 4, 3, 8, 7)"));
    t->EdtFator->setText(QStringLiteral("2,00"));
    mensagens().limpa();
    // A Yes is queued although no question is expected. Should the screen ask anyway, the
    // repricing would go ahead and product 103 would show 3 x 2,00 = 6,00 instead of its 8,00.
    mensagens().responde({true});
    clica(t->BtnAplicaFator);
    foto(t->window(), QStringLiteral("grupos-fator-novo.png"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Salve o grupo antes de aplicar o fator multiplicador.")});
    EXPECT_EQ(precos(103), QStringLiteral("8,00/7,00"));
    EXPECT_TRUE(eventos().isEmpty());
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo) << "the entry goes on";

    // Saved, the group takes code 5 and the factor applies to it.
    botao(t, "BtnMdSalvar");
    // Code 4 was taken in the meantime, so the save moves the group to 5. Product 104 is inserted
    // only now because its group code was not known before.
    ASSERT_EQ(t->EdtCodgrup->text(), QStringLiteral("5"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, nrPeso, vlPreco, vlAtacado) VALUES (104, 'Cabo', 5, 3, 8, 7)"));
    t->EdtFator->setText(QStringLiteral("2,00"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnAplicaFator);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Fator aplicado com sucesso!"));
    // Weight 3 times factor 2,00 gives 6,00 for both prices, while product 103 in the other
    // station's group 4 keeps its own.
    EXPECT_EQ(precos(104), QStringLiteral("6,00/6,00"));
    EXPECT_EQ(precos(103), QStringLiteral("8,00/7,00"));
}

TEST_F(GruposProdutos, CaixasPorInstalacaoELoja)
{
    const struct {
        const char* identidade;
        bool fator;
        bool lote;
        bool vorn;
        // Only the value "1" hides the commission fields; "0" and an empty text both leave them
        // showing.
        const char* campo11;
    } casos[] = {
        {"Ferragens Silva", true, true, true, "1"},
        {"Outra Loja", false, false, false, "0"},
        {"", false, false, false, ""},
    };
    GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("GrupoFator"), QStringLiteral("ferragens silva"));
    // The trailing semicolon leaves an empty name at the end of the list. The row with an empty
    // identity checks that it does not match that blank and bring up the batch box.
    GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("GrupoLote"), QStringLiteral("FERRAGENS SILVA;"));
    for (const auto& c : casos) {
        // The three settings are put in place before the screen opens, and the window is closed at
        // the end of the pass, so no row sees the boxes of the one before.
        EstadoLogin().flagEmpresa = QString::fromLatin1(c.identidade);
        EstadoLogin().UsaVornDelivery = c.vorn;
        EstadoLogin().padraoComissao = QString::fromLatin1(c.campo11);
        TFrmCdGrupo* t = abreGrupos();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GBFator->isVisibleTo(t->TBSheetMdCadastroDados), c.fator) << c.identidade;
        EXPECT_EQ(t->CkbLote->isVisibleTo(t->TBSheetMdCadastroDados), c.lote) << c.identidade;
        EXPECT_EQ(t->chkbxVORNComanda->isVisibleTo(t->TBSheetMdCadastroDados), c.vorn) << c.identidade;
        EXPECT_TRUE(t->chkbxAtivoApp->isVisibleTo(t->TBSheetMdCadastroDados));
        const bool taxas = QString::fromLatin1(c.campo11) != QLatin1String("1");
        // The list type is spelled out because the widgets have different classes, and a bare
        // braced list would not settle on one common pointer type.
        for (QWidget* w : std::initializer_list<QWidget*>{t->EdtComissao, t->LblComissao, t->EdtComParc, t->EdtComCartao, t->LblComCartao})
            EXPECT_EQ(w->isVisibleTo(t->TBSheetMdCadastroDados), taxas) << w->objectName().toStdString();
        fecha(QStringLiteral("MiGrupos"));
    }
}

TEST_F(GruposProdutos, NovoGrupoTomaOCodigoNaGravacao)
{
    EstadoLogin().padraoComissao = QStringLiteral("1"); // rates hidden: a new group still saves 0
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    botao(t, "BtnMdNovo");
    foto(t->window(), QStringLiteral("grupos-novo.png"));
    EXPECT_EQ(t->EdtCodgrup->text(), QStringLiteral("4"));
    EXPECT_EQ(t->EdtComissao->text(), QStringLiteral("0,00"));
    EXPECT_EQ(QApplication::focusWidget(), t->EdtGrupo);
    // The spaces at both ends and the bar in the middle must be gone once the field loses the
    // focus, leaving "ELÉTRICOS".
    digita(t->EdtGrupo, QStringLiteral(" ELÉT|RICOS "));
    t->chkbxAtivoApp->setFocus();
    processa();
    EXPECT_EQ(t->EdtGrupo->text(), QStringLiteral("ELÉTRICOS"));
    // Ticks the box, which is why AtivoApp is expected as 1 in the saved row.
    clica(t->chkbxAtivoApp);
    // Another workstation saves group 4 meanwhile.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (4, 'OUTRO')"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // The proposed 4 now belongs to the other workstation, so the save must pick 5 rather than
    // fail or overwrite that row.
    EXPECT_EQ(t->EdtCodgrup->text(), QStringLiteral("5"));
    zv::db::Consulta c(db(), QStringLiteral("SELECT nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator, dsAtivoVORNComanda, "
                                            "AtivoApp FROM Grupo WHERE cdGrupo = 5"));
    c.executa();
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.valor(0).toString(), QStringLiteral("ELÉTRICOS"));
    // These columns are the three rates, the factor and dsAtivoVORNComanda. Column 4, dsLote, is
    // text and is checked apart.
    for (int i : {1, 2, 3, 5, 6})
        EXPECT_DOUBLE_EQ(c.valor(i).toDouble(), 0.0) << i;
    EXPECT_EQ(c.valor(4).toString(), QStringLiteral("N"));
    EXPECT_EQ(c.valor(7).toInt(), 1);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Cadastro de grupo|5|7")});
}

TEST_F(GruposProdutos, AlteracaoDasComissoes)
{
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    mostraGrupo(t, 1);
    EXPECT_EQ(t->EdtComissao->text(), QStringLiteral("1,50"));
    // The name stays locked until the change button is pressed, unlike the factor field, which is
    // usable while browsing.
    EXPECT_TRUE(t->EdtGrupo->isReadOnly());
    botao(t, "BtnMdAlterar");
    t->EdtComParc->setFocus();
    // An emptied rate must turn into "0,00" when the focus moves on, so the seeded 2 is replaced
    // by 0 and not by a blank.
    t->EdtComParc->clear();
    t->EdtComCartao->setFocus();
    processa();
    EXPECT_EQ(t->EdtComParc->text(), QStringLiteral("0,00"));
    t->EdtComCartao->setText(QStringLiteral("4,25"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // One weighted sum checks all three rates: 1,5 untouched, plus 10 x 0 for the cleared one,
    // plus 100 x 4,25 for the new one, 426,5 in total.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlComissao + 10 * vlComissao1 + 100 * vlComissao2 FROM Grupo WHERE cdGrupo = 1")).toDouble(),
                     1.5 + 425);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de grupo|1|7")});
}

// A change cannot erase the group's name: the save names the field and stores nothing.
TEST_F(GruposProdutos, AlteracaoNaoApagaONome)
{
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    mostraGrupo(t, 1);
    const QString nome = um(QStringLiteral("SELECT nmGrupo FROM Grupo WHERE cdGrupo = 1")).toString();
    botao(t, "BtnMdAlterar");
    t->EdtGrupo->clear();
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    ASSERT_EQ(mensagens().textos().size(), 1);
    // Only the start of the message is compared, since the name of the field follows the opening
    // quote.
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"")))
        << mensagens().ultimo().toStdString();
    // The screen stays in change mode after the refusal, so the user can fill in the name and save
    // again.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(um(QStringLiteral("SELECT nmGrupo FROM Grupo WHERE cdGrupo = 1")).toString(), nome);
}

TEST_F(GruposProdutos, ExclusaoLevaOsSubgruposMasNaoComProdutos)
{
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 1));
    // Subgroups follow the group selected in the list, here in code order, 10 before 11, which is
    // not alphabetical.
    EXPECT_EQ(listados(t->ADOQrySubGrupo, QStringLiteral("nmSubGrupo")), (QStringList{"PREGOS", "PARAFUSOS"}));
    foto(t->window(), QStringLiteral("grupos-lista.png"));
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Esse grupo não poderá ser excluido, enquanto o mesmo estiver vinculado a um ou mais produto(s)"));
    // The refusal must come before anything is removed: both subgroups of group 1 are still there.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SubGrupo WHERE cdGrupo = 1")).toInt(), 2);

    // Group 3 has no products, so its delete is accepted and must take subgroup 20 along.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 3));
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Grupo excluído com sucesso!"));
    EXPECT_FALSE(um(QStringLiteral("SELECT cdGrupo FROM Grupo WHERE cdGrupo = 3")).isValid());
    EXPECT_FALSE(um(QStringLiteral("SELECT cdSubGrupo FROM SubGrupo WHERE cdGrupo = 3")).isValid());
    // Just one event is logged for the two attempts; the refused delete leaves no trace.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusaão de grupo|3|7")});
}

TEST_F(GruposProdutos, RelatorioComOuSemSubgrupos)
{
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    // A filter that matches nothing: nothing asked, nothing shown.
    t->edtConsulta->setText(QStringLiteral("99"));
    processa();
    EXPECT_TRUE(textosDaVisualizacao([&] { botao(t, "BtnMdImprimir"); }).isEmpty());
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // Clearing the filter brings all groups back into the list, and the report prints what the
    // list holds.
    t->CmbConsulta->setCurrentIndex(0);
    t->edtConsulta->clear();
    processa();
    mensagens().responde({true});
    QStringList textos = textosDaVisualizacao([&] { botao(t, "BtnMdImprimir"); });
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Exibir os subgrupos dos grupos listados?")});
    for (const char* texto : {"Relatório de grupo dos produtos", "FERRAGENS", "TINTAS", "1,50", "Subgrupos:", "PREGOS", "PARAFUSOS", "ACRILICAS"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto;
    // Group 1 has two subgroups, so a header repeated for each subgroup row would count 2 here.
    EXPECT_EQ(textos.count(QStringLiteral("FERRAGENS")), 1) << "one header per group";

    mensagens().responde({false});
    textos = textosDaVisualizacao([&] { botao(t, "BtnMdImprimir"); });
    // Answering No drops the subgroups but not the groups: LIMPEZA still prints although its only
    // subgroup is left out.
    EXPECT_TRUE(textos.contains(QStringLiteral("LIMPEZA")));
    EXPECT_FALSE(textos.contains(QStringLiteral("PREGOS")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Subgrupos:")));
}

// Two groups of one name print each under its own header, with its own code, rates and subgroups.
TEST_F(GruposProdutos, RelatorioSeparaGruposDeUmNome)
{
    // Group 4 shares the name of seeded group 2. A report that broke its headers on the name alone
    // would merge them and print TINTAS once.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator, "
                       "dsAtivoVORNComanda, AtivoApp) VALUES (4, 'TINTAS', 7.25, 0, 0, 'N', 0, 0, 0)"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (40, 'ESMALTES', 4)"));
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    t->CmbConsulta->setCurrentIndex(0);
    t->edtConsulta->clear();
    processa();
    mensagens().responde({true});
    const QStringList textos = textosDaVisualizacao([&] { botao(t, "BtnMdImprimir"); });
    EXPECT_EQ(textos.count(QStringLiteral("TINTAS")), 2) << "one header per group";
    EXPECT_TRUE(textos.contains(QStringLiteral("4")));
    // Only group 4 has the rate 7,25, so its presence shows that the second header carries its own
    // figures.
    EXPECT_TRUE(textos.contains(QStringLiteral("7,25")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ESMALTES")));
}

} // namespace

// Another station changed the group's commission while this one renames it: both stay and no
// product's price is written; both changing the commission refuses this one's save, naming the group.
TEST_F(GruposProdutos, AlteracaoGuardaOQueOutraEstacaoFez)
{
    TFrmCdGrupo* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    mostraGrupo(t, 1);
    botao(t, "BtnMdAlterar");
    t->EdtGrupo->selectAll();
    digita(t->EdtGrupo, QStringLiteral("FERRAGENS E PREGOS"));
    // The other station writes after this screen has entered change mode, so the screen still
    // holds the old commission of 1,5. Saving that stale value would undo the 4, which is why only
    // the changed name may be written.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Grupo SET vlComissao = 4 WHERE cdGrupo = 1"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Produto SET vlPreco = 6 WHERE cdProduto = 100"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmGrupo || '|' || CAST(vlComissao AS INTEGER) FROM Grupo WHERE cdGrupo = 1")).toString(),
              QStringLiteral("FERRAGENS E PREGOS|4"));
    // The 6,00 is the other station's price and the 4,50 is the seeded wholesale price; saving the
    // group must touch neither.
    EXPECT_EQ(precos(100), QStringLiteral("6,00/4,50"));

    mostraGrupo(t, 1);
    botao(t, "BtnMdAlterar");
    t->EdtComissao->selectAll();
    digita(t->EdtComissao, QStringLiteral("5,00"));
    // Both sides now move the same field away from 4, this screen to 5 and the other station to 3.
    // The save must be refused whole, leaving 3 in the table.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Grupo SET vlComissao = 3 WHERE cdGrupo = 1"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o grupo 1 - FERRAGENS E PREGOS"))});
    EXPECT_EQ(um(QStringLiteral("SELECT CAST(vlComissao AS INTEGER) FROM Grupo WHERE cdGrupo = 1")).toInt(), 3);

    // A group another station deleted since the list was read: its delete says so.
    mostraGrupo(t, 3);
    // The subgroups are removed before their group, so no subgroup is left pointing at a missing
    // one.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM SubGrupo WHERE cdGrupo = 3"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Grupo WHERE cdGrupo = 3"));
    mensagens().limpa();
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    // The question still comes first, since the loss is noticed only after the user confirms;
    // hence the queued Yes.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste grupo?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o grupo 3 - LIMPEZA"))}));
}
