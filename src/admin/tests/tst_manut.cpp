/*
 * Drives the maintenance screen against a test database and checks what each choice leaves behind
 * in the tables. A test seeds rows on both sides of the cut-off dates, opens the screen, ticks
 * choices and confirms, then compares the messages shown, the remaining rows and the log rows of
 * option 14. The days offered by the screen partly come from row 1 of Configuracao, so that row
 * has to be written before the screen opens. The expected dates hold for a fixture date of
 * 16/03/2026: 30 days back is 14/02/2026, 60 is 15/01/2026 and 365 is 16/03/2025.
 */
#include "TesteManutencao.h"
#include "admin/manutencao/Manut.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::teste;

namespace {
const QString Sucesso = QStringLiteral("Manutenção realizada com sucesso!");
const QString Falha = QStringLiteral("Não foi possível completar esta rotina!");
// The tests compare the whole message list, this question followed by the outcome, so an extra or
// missing message fails them too.
const QString PerguntaManutencao = QStringLiteral("Tem certeza que deseja realizar a manutenção do cadastro?");
} // namespace

class ManutTela : public TesteManutencao {
protected:
    void SetUp() override
    {
        TesteManutencao::SetUp();
        // An UPDATE of an absent row changes nothing, so the base SetUp runs first and row 1 must
        // exist by then. The purge tests depend on these 30 and 60 days whenever they type no days
        // of their own.
        sql(QStringLiteral("UPDATE Configuracao SET dsDesativaCliente = 30, DiasOrcamento = 60 WHERE cdConfiguracao = 1"));
    }

    TFrmManut* abreTela()
    {
        // The menu's view right and the delete right that runs the purge.
        TFrmManut* f = abre<TFrmManut>(QStringLiteral("MiManuCadastro"), 470, QStringLiteral("VE"));
        // A null form is handed back instead of asserted, because ASSERT_NE works only in
        // functions that return void. The callers assert it before they touch a member.
        if (f)
            f->mostra();
        processa();
        return f;
    }
    // Checks the boxes and their days, confirms, answers the question with Yes.
    void executa(TFrmManut* f, std::initializer_list<std::pair<QCheckBox*, QLineEdit*>> escolhas, const QString& dias = {})
    {
        for (const auto& [cb, e] : escolhas) {
            cb->setChecked(true);
            // A null dias leaves the days the screen loaded, and a null line edit marks a choice
            // ticked without touching its days.
            if (e && !dias.isNull())
                e->setText(dias);
        }
        // Clearing first makes the list hold this run's messages alone. No answer is queued here,
        // so the run relies on Yes being the default reply.
        mensagens().limpa();
        clica(f->BtnConfirmar);
        processa();
    }

    void produto(int cd, double estoque, int composicao = 0)
    {
        // One value fills both quantities, so a product made with 0 has stock in neither. It
        // starts as 'S', so a later 'N' can only come from the run.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdreal, nrQtdContab, tipoComposicao, dsAtivo) "
                           "VALUES (:c, :n, :q, :q, :t, 'S')"),
            {{"c", cd}, {"n", QStringLiteral("Produto %1").arg(cd)}, {"q", estoque}, {"t", composicao}});
    }
    void lancto(const QString& nr, int pessoa, const QString& status, const QDate& emissao)
    {
        // Items in IteLcto repeat number, person and status to name their launch, so a test that
        // adds items has to use the same three values.
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES (:l, :p, :s, :d)"),
            {{"l", nr}, {"p", pessoa}, {"s", status}, {"d", emissao}});
    }
    void pessoa(int cd, const QString& ser, const QDate& cadastro)
    {
        // The registration date matters as much as the launches: for a customer it can prevent
        // inactivation on its own.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dtCadastro, dsAtivo) VALUES (:c, :n, :s, :d, 'S')"),
            {{"c", cd}, {"n", QStringLiteral("Pessoa %1").arg(cd)}, {"s", ser}, {"d", cadastro}});
    }
    QString ativo(const QString& tabela, const QString& chave, int cd)
    {
        // Table and key names cannot be bound as SQL parameters, so they are put into the text and
        // only the code is bound. A null result becomes a text that equals neither S nor N, so a
        // deleted row cannot pass for either.
        const QVariant v = um(QStringLiteral("SELECT dsAtivo FROM %1 WHERE %2 = :c").arg(tabela, chave), {{"c", cd}});
        return v.isNull() ? QStringLiteral("<sem linha>") : v.toString();
    }
    // A confirmed run that succeeds adds one such row however many choices it had; a declined or
    // failed one adds none.
    int eventos14() { return conta(QStringLiteral("LogEventos"), QStringLiteral("cdOpcao = '14'")); }
};

TEST_F(ManutTela, DiasVemDaConfiguracaoESeguemSuasCaixas)
{
    // These values differ from those of SetUp, which proves that the boxes read the row. 1200 also
    // has four digits: the limit of three holds for typing, not for a loaded value.
    sql(QStringLiteral("UPDATE Configuracao SET dsDesativaCliente = 1200, DiasOrcamento = 45 WHERE cdConfiguracao = 1"));
    TFrmManut* f = abreTela();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Manutenção dos cadastros"));
    foto(f->janelaMdi() ? static_cast<QWidget*>(f->janelaMdi()) : f, QStringLiteral("manutencao.png"));
    struct Caso {
        QCheckBox* caixa;
        QLineEdit* dias;
        const char* inicial;
        bool segue; // the days box follows its check box
    } casos[] = {
        {f->CheckBox1, f->EdtProduto, "1200", true},  {f->CheckBox2, f->EdtCliente, "1200", true},
        {f->CheckBox3, f->EdtFornecedor, "1200", true}, {f->CheckBox4, f->EdtPrevenda, "45", false},
        {f->CheckBox5, f->EdtAjuste, "365", true},   {f->CheckBox7, f->EdtChamados, "365", true},
    };
    for (const Caso& c : casos) {
        const std::string nome = c.caixa->objectName().toStdString();
        EXPECT_EQ(c.dias->text(), QString::fromLatin1(c.inicial)) << nome;
        EXPECT_FALSE(c.dias->isEnabled()) << nome;
        c.caixa->setChecked(true);
        // EdtPrevenda is the exception: it stays closed even while its box is ticked, so its 45
        // days can be changed only in the configuration.
        EXPECT_EQ(c.dias->isEnabled(), c.segue) << nome;
        if (c.segue) {
            // Digits only, three typed at most; left empty it shows 0.
            c.dias->setFocus();
            c.dias->clear();
            // The letter and the minus sign are dropped, which leaves 12345, and the limit of
            // three digits keeps 123.
            digita(c.dias, QStringLiteral("1a2-345"));
            EXPECT_EQ(c.dias->text(), QStringLiteral("123")) << nome;
            c.dias->clear();
            // The 0 is filled in when the field loses the focus, so the field needs the focus
            // first and the events must run before the text is read.
            tecla(c.dias, Qt::Key_Tab);
            processa();
            EXPECT_EQ(c.dias->text(), QStringLiteral("0")) << nome;
        }
        c.caixa->setChecked(false);
        EXPECT_FALSE(c.dias->isEnabled()) << nome;
    }
    EXPECT_EQ(f->CheckBox6->toolTip(), QStringLiteral("Exclui todos os produtos que nunca foram usados pelo sistema"));
}

TEST_F(ManutTela, ProdutosParadosSaoDesativadosENuncaUsadosExcluidos)
{
    const QDate recente(2026, 3, 1), antiga(2026, 1, 1); // cut-off at 30 days: 14/02/2026
    // These products have no stock and are not composed, so only the rows that name them set them
    // apart. 15 gets no such row at all, while 3 and 4 below test composition and stock.
    for (int cd : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        produto(cd, 0);
    produto(3, 0, 1);
    produto(4, 5);
    lancto(QStringLiteral("V1"), 50, QStringLiteral("V"), recente);
    lancto(QStringLiteral("V2"), 50, QStringLiteral("V"), antiga);
    // The item with a NULL product is deliberate: in SQL a NOT IN over a list that holds a NULL
    // matches no row, so a purge built that way would leave every product as it was.
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto) VALUES ('V1', 50, 'V', 1), "
                       "('V2', 50, 'V', 2), ('V1', 50, 'V', NULL)"));
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dtEmissao) VALUES (1, :r)"), {{"r", recente}});
    sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdProduto) VALUES (1, 5)"));
    sql(QStringLiteral("INSERT INTO Cotacao (nrCotacao, dtData, dsFlag) VALUES (1, :r, 'A'), (2, :a, 'A')"), {{"r", recente}, {"a", antiga}});
    sql(QStringLiteral("INSERT INTO IteCotacao (nrCotacao, cdProduto) VALUES (1, 6), (2, 8)"));
    sql(QStringLiteral("INSERT INTO Chamado (cdChamado, dtData, dsStatus) VALUES (1, :r, 'A')"), {{"r", recente}});
    sql(QStringLiteral("INSERT INTO IteChamado (cdChamado, cdProduto) VALUES (1, 7)"));
    // Kept by the deletion of products never used, each by one table.
    sql(QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (10, 11)"));
    sql(QStringLiteral("INSERT INTO iteEnvelope (cdProduto) VALUES (12)"));
    sql(QStringLiteral("INSERT INTO PRODUTO_ALT_SPED (cdProduto, dsDescricao, dtIni, dtFim) VALUES (13, 'Antigo', :a, :a)"), {{"a", antiga}});
    sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 1, 14)"));
    // 16: an ingredient of product 1's formula, named by nothing else.
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 16, 2, 0)"));
    // 17: named by a lost sale only, which no list of the purge reads: a row still naming it keeps it.
    sql(QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd) VALUES (17, 1)"));
    // 9 goes with its additional barcode; 17 keeps its own.
    sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES ('7890000000009', 9), ('7890000000017', 17)"));

    TFrmManut* f = abreTela();
    ASSERT_NE(f, nullptr);
    // No days are passed, so the 30 from SetUp stand and the cut-off is 14/02/2026.
    executa(f, {{f->CheckBox1, f->EdtProduto}});
    EXPECT_EQ(mensagens().textos(), (QStringList{PerguntaManutencao, Sucesso}));
    // The run clears the box it carried out, so the next run below executes CheckBox6 alone.
    EXPECT_FALSE(f->CheckBox1->isChecked());
    struct Caso {
        int cd;
        const char* ativo;
        const char* porque;
    } casos[] = {
        {1, "S", "sold after the cut-off"},
        {2, "N", "sold only before the cut-off"},
        {3, "S", "a composed product is never inactivated"},
        {4, "S", "has stock"},
        {5, "S", "on a recent purchase order"},
        {6, "S", "on a recent quotation"},
        {7, "S", "on a recent service call"},
        {8, "N", "only on an old quotation"},
        {9, "N", "no movement at all"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ativo(QStringLiteral("Produto"), QStringLiteral("cdProduto"), c.cd), QString::fromLatin1(c.ativo)) << c.cd << ": " << c.porque;

    // This choice looks at use, not at the active flag or the stock: 2 and 8 are inactive now but
    // stay because rows name them, while 3 and 4 are active, 4 even with 5 in stock, and still go.
    executa(f, {{f->CheckBox6, nullptr}});
    EXPECT_EQ(mensagens().textos(), (QStringList{PerguntaManutencao, Sucesso}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdProduto FROM Produto ORDER BY cdProduto")),
              (QStringList{"1", "2", "5", "6", "7", "8", "10", "11", "12", "13", "14", "16", "17"}))
        << "never used: 3, 4, 9 and 15 go; each table that uses a product keeps it";
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdProduto FROM CodAdicional ORDER BY cdProduto")), QStringList{"17"})
        << "a product that goes takes its own rows with it";
    // Two confirmed runs, one log row each.
    EXPECT_EQ(eventos14(), 2);
}

TEST_F(ManutTela, ClientesEFornecedoresSemMovimento)
{
    const QDate antiga(2026, 1, 1), recente(2026, 3, 1), ontem = Hoje.addDays(-1);
    pessoa(1, QStringLiteral("C"), antiga);  // launch after the cut-off
    pessoa(2, QStringLiteral("C"), antiga);  // launch only before it
    pessoa(3, QStringLiteral("C"), ontem);   // registered after the cut-off, no launch
    pessoa(4, QStringLiteral("C"), antiga);  // launch today
    pessoa(5, QStringLiteral("F"), ontem);   // supplier without launches
    pessoa(6, QStringLiteral("F"), antiga);  // supplier with a recent launch
    lancto(QStringLiteral("A1"), 1, QStringLiteral("V"), recente);
    lancto(QStringLiteral("A2"), 2, QStringLiteral("V"), antiga);
    lancto(QStringLiteral("A4"), 4, QStringLiteral("V"), Hoje);
    lancto(QStringLiteral("A6"), 6, QStringLiteral("E"), recente);

    TFrmManut* f = abreTela();
    ASSERT_NE(f, nullptr);
    // Both choices run together with a cut-off of 14/02/2026.
    executa(f, {{f->CheckBox2, f->EdtCliente}, {f->CheckBox3, f->EdtFornecedor}}, QStringLiteral("30"));
    // Persons 3 and 5 were both registered yesterday and have no launch, yet only supplier 5
    // becomes inactive: a recent registration protects customers, not suppliers.
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa BETWEEN 1 AND 6 ORDER BY cdPessoa")),
              (QStringList{"S", "N", "S", "S", "N", "S"}));
    // 0 days: every customer registered up to today without a launch today.
    executa(f, {{f->CheckBox2, f->EdtCliente}}, QStringLiteral("0"));
    // With 0 days the cut-off is today, so the launch of 01/03 no longer saves customer 1 and
    // yesterday's registration no longer saves 3. Supplier 5 is not reactivated, and 6 is
    // untouched because the supplier choice was not ticked.
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa BETWEEN 1 AND 6 ORDER BY cdPessoa")),
              (QStringList{"N", "N", "N", "S", "N", "S"}));
}

TEST_F(ManutTela, OrcamentosAjustesEChamadosAntigos)
{
    const QDate antiga(2025, 1, 1), recente(2026, 1, 20), corteAjuste(2025, 3, 16);
    // Quotes: cut-off at 60 days, 15/01/2026.
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, dtEmissao, nrObjeto) VALUES (1, :a, 0), (2, :a, 5), (3, :r, 0)"),
        {{"a", antiga}, {"r", recente}});
    // Memo 99 belongs to no quote, to see whether the purge also removes memos that were already
    // orphaned.
    sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (1, 'um'), (2, 'dois'), (3, 'três'), (99, 'sem orçamento')"));
    // Stock adjustments: cut-off at 365 days, 16/03/2025, included.
    int n = 0;
    // One old launch for each status, J1 to J7. Only J7, with status V, is not treated as an
    // adjustment and must survive.
    for (const char* s : {"S", "T", "6", "7", "+", "-", "V"})
        lancto(QStringLiteral("J%1").arg(++n), 1, QString::fromLatin1(s), antiga);
    lancto(QStringLiteral("J-corte"), 1, QStringLiteral("T"), corteAjuste);
    // One day after the cut-off, the first date that is kept.
    lancto(QStringLiteral("J-novo"), 1, QStringLiteral("S"), corteAjuste.addDays(1));
    // Service calls: cut-off at 365 days.
    sql(QStringLiteral("INSERT INTO Chamado (cdChamado, dtData, dsStatus) VALUES (1, :a, 'A'), (2, :a, 'C'), (3, :c, 'A'), (4, :r, 'A')"),
        {{"a", antiga}, {"c", corteAjuste}, {"r", recente}});

    TFrmManut* f = abreTela();
    ASSERT_NE(f, nullptr);
    // The null line edits leave the loaded days in force: 60 for quotes, 365 for adjustments and
    // service calls.
    executa(f, {{f->CheckBox4, nullptr}, {f->CheckBox5, nullptr}, {f->CheckBox7, nullptr}});
    EXPECT_EQ(mensagens().textos(), (QStringList{PerguntaManutencao, Sucesso}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrOrcamento FROM Orcamento ORDER BY nrOrcamento")), (QStringList{"2", "3"}))
        << "an old quote with an object stays";
    // Memo 1 goes with its quote and 99 goes because it has none.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrOrcamento FROM MemoOrcamento ORDER BY nrOrcamento")), (QStringList{"2", "3"}));
    // J1 to J6 and J-corte go, the last one dated exactly on the cut-off.
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento FROM Lancto ORDER BY dsLancamento")), (QStringList{"J-novo", "J7"}));
    // Old service calls are not deleted but set to F, whether they were A or C before; call 3, on
    // the cut-off day, is included.
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsStatus FROM Chamado ORDER BY cdChamado")), (QStringList{"F", "F", "F", "A"}));
    // Three choices in one run still write a single log row.
    EXPECT_EQ(eventos14(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '14'")).toString(),
              QStringLiteral("Exclusão de dados obsoletos"));
    for (QCheckBox* cb : {f->CheckBox4, f->CheckBox5, f->CheckBox7})
        EXPECT_FALSE(cb->isChecked()) << cb->objectName().toStdString();
}

// The purge of old quotes and stock adjustments takes their lines with them: no quote line or
// adjustment item is left naming a document that is gone (nor holding its product as used).
TEST_F(ManutTela, ExpurgoLevaAsLinhasDosOrcamentosEAjustes)
{
    const QDate antiga(2025, 1, 1), recente(2026, 1, 20);
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, dtEmissao, nrObjeto) VALUES (1, :a, 0), (3, :r, 0)"),
        {{"a", antiga}, {"r", recente}});
    // Quotes 1 and 3 share product 14, so the lines must be removed by quote number and not by
    // product.
    sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 1, 14), (1, 2, 15), (3, 1, 14)"));
    lancto(QStringLiteral("J1"), 1, QStringLiteral("S"), antiga);
    lancto(QStringLiteral("J2"), 1, QStringLiteral("S"), recente);
    // The third item carries the number of J1 under status V. It belongs to another document, so
    // removal by number alone would wrongly take it.
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto) VALUES ('J1', 1, 'S', 14), "
                       "('J2', 1, 'S', 14), ('J1', 1, 'V', 15)"));

    TFrmManut* f = abreTela();
    ASSERT_NE(f, nullptr);
    executa(f, {{f->CheckBox4, nullptr}, {f->CheckBox5, nullptr}});
    EXPECT_EQ(mensagens().textos(), (QStringList{PerguntaManutencao, Sucesso}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrOrcamento FROM IteOrcamento ORDER BY nrOrcamento")), QStringList{"3"});
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || dsStatus FROM IteLcto ORDER BY dsLancamento, dsStatus")),
              (QStringList{"J1V", "J2S"}));
}

TEST_F(ManutTela, SemEscolhaSoORegistroENaoConfirmadoNada)
{
    TFrmManut* f = abreTela();
    ASSERT_NE(f, nullptr);
    // Queues a No for the question, which must end the run before it writes anything, the log row
    // included.
    mensagens().responde({false});
    clica(f->BtnConfirmar);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{PerguntaManutencao});
    EXPECT_EQ(eventos14(), 0);

    // A run with nothing ticked is still confirmed, reported as a success and logged.
    executa(f, {});
    EXPECT_EQ(mensagens().textos(), (QStringList{PerguntaManutencao, Sucesso}));
    executa(f, {});
    EXPECT_EQ(eventos14(), 2);
    EXPECT_TRUE(f->BtnConfirmar->isEnabled());
}

TEST_F(ManutTela, UmErroDesfazAsEscolhasAnterioresDaMesmaExecucao)
{
    // Registered long ago and without launches, this customer would become N under CheckBox2, so
    // an S at the end proves the rollback.
    pessoa(2, QStringLiteral("C"), QDate(2025, 1, 1));
    struct Caso {
        const char* nome;
        std::function<void(TFrmManut*)> estraga;
        std::function<QCheckBox*(TFrmManut*)> falha; // the choice that fails
    } casos[] = {
        {"comando que falha", [this](TFrmManut*) { escondeTabela(QStringLiteral("Chamado")); }, [](TFrmManut* f) { return f->CheckBox7; }},
        {"caixa de dias vazia",
         [](TFrmManut* f) {
             f->CheckBox5->setChecked(true);
             // Emptied by code, without the focus leaving the field, so it is not filled with 0
             // and the run meets an empty text.
             f->EdtAjuste->setText(QString());
         },
         [](TFrmManut* f) { return f->CheckBox5; }},
    };
    for (const Caso& c : casos) {
        TFrmManut* f = abreTela();
        ASSERT_NE(f, nullptr) << c.nome;
        c.estraga(f);
        QCheckBox* ultima = c.falha(f);
        // CheckBox2 is carried out first and succeeds; the failure comes in the later choice.
        executa(f, {{f->CheckBox2, f->EdtCliente}, {ultima, nullptr}});
        EXPECT_EQ(mensagens().textos(), (QStringList{PerguntaManutencao, Falha})) << c.nome;
        EXPECT_EQ(ativo(QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"), 2), QStringLiteral("S")) << c.nome << ": undone";
        EXPECT_EQ(eventos14(), 0) << c.nome;
        // The rollback covers the database but not the screen: the cleared box shows that its
        // statement ran, and the one still ticked shows where the run stopped.
        EXPECT_FALSE(f->CheckBox2->isChecked()) << c.nome << ": the box of a statement that ran stays cleared";
        EXPECT_TRUE(ultima->isChecked()) << c.nome;
        EXPECT_TRUE(f->BtnConfirmar->isEnabled()) << c.nome;
        // Closed so that the next case opens a fresh form, without the ticks and the emptied days
        // of this one.
        fecha(QStringLiteral("MiManuCadastro"));
    }
}
