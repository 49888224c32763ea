/*
 * Drives the booking screen as a user would, against a small store of five customers and three
 * bookings. Each test opens the screen from its menu item, works its list, data or print page,
 * then compares the controls, the messages collected and the rows left in Agendamento_PreVenda.
 * The fixture's helpers act on the one screen pointer that opening fills, so opening comes first
 * in a test. Changes by a second station go straight to the database between the start of an edit
 * and its save, which is how conflicts are staged.
 */
#include "people/agendamento/CdAgendamento.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "TesteContatos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>

using namespace zv::teste;

namespace {

// Tests share no rows: SetUp writes customers and bookings anew for each one, and the expected
// counts (three bookings, four customers on offer) rest on exactly these. Adding a row here
// changes the lists, the report totals and the row positions checked below.
class Agendamentos : public TesteContatos {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts that follow need its database and the two
        // salesmen, 12 (Ana) and 120 (Beto).
        TesteContatos::SetUp();
        cliente(1, QStringLiteral("Açougue Dona Maria"), 1, 12);
        cliente(2, QStringLiteral("Bar do Zé"), 2, 120);
        cliente(3, QStringLiteral("Casa D'Ávila"), 1, 12);
        // The null salesman lets the save be refused for want of one; this customer has no
        // booking, so he appears in the combo but not in the list.
        cliente(4, QStringLiteral("Doceria Sem Vendedor"), 1, nulo());
        // Inactive through the last argument, so the screen's customer combo must leave him out.
        cliente(5, QStringLiteral("Empório Fechado"), 1, 12, QStringLiteral("N"));
        // Bookings are inserted in this order and later addressed by id 1, 2 and 3, so a new one
        // belongs after them. The empty last argument means not yet settled.
        reserva(1, 12, QDate(2026, 3, 20), {});
        // The one settled booking, closed on the day after the booked one and in mid-afternoon, so
        // that a filter by settlement day has a time of day to cope with.
        reserva(2, 120, QDate(2026, 3, 18), QDateTime(QDate(2026, 3, 19), QTime(15, 0)));
        reserva(3, 12, QDate(2026, 4, 2), {});
    }
    void reserva(int cliente, int vendedor, const QDate& dia, const QDateTime& baixa)
    {
        // An invalid `baixa` is bound as a typed null, so dt_baixa is stored as NULL. The id is
        // not supplied, the table gives it; every booking gets the same remarks, which the tests
        // then look for.
        sql(QStringLiteral("INSERT INTO Agendamento_PreVenda (cod_cliente, cod_usuario, dt_agendamento, dt_baixa, obs) "
                           "VALUES (:c, :v, :d, :b, 'ligar cedo')"),
            {{"c", cliente}, {"v", vendedor}, {"d", dia}, {"b", baixa.isValid() ? QVariant(baixa) : QVariant(QMetaType(QMetaType::QDateTime))}});
    }
    // The item is hidden unless Quillon.ini asks for it.
    void abreTela(const QString& modos = QStringLiteral("VNAEI"))
    {
        // The setting is written before the menu is adapted, and the menu is adapted before the
        // item is triggered; in another order the item would still be hidden when the screen is
        // asked for.
        GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraAgendamento"), QStringLiteral("S"));
        AdaptaMenuAoLogin(*p);
        m_tela = abre<TfrmCdAgendamento>("miAgendamento", 11, modos); // any row: the screen asks none
    }
    // The member hides the helper of the same name inside the class, so the helper has to be
    // called with its full qualification.
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    // Column 2 of the list query carries the customer's name; the names come in the list's own
    // order, so a comparison also checks the sorting.
    QStringList clientes() { return textos(m_tela->ADOQryConsulta, 2); }
    // "cliente|vendedor|dia|obs" of every booking, by key.
    QStringList gravadas()
    {
        // Joining a null to a text gives null in SQL, so the remarks pass through COALESCE or a
        // booking without them would lose its whole line. Ordering by id makes last() the newest
        // booking and first() booking 1.
        return coluna(QStringLiteral("SELECT CAST(cod_cliente AS VARCHAR(10)) || '|' || CAST(cod_usuario AS VARCHAR(10)) || '|' || "
                                     "CAST(dt_agendamento AS VARCHAR(10)) || '|' || COALESCE(obs, '') FROM Agendamento_PreVenda ORDER BY id"));
    }
    void dados() { pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados); }
    // Picks by exact text and takes the first match, so of two customers with one name it can
    // reach the first alone. A name that is not offered gives index -1, which leaves the combo
    // with nothing chosen.
    void escolheCliente(const QString& nome)
    {
        m_tela->cbxCliente->setCurrentIndex(m_tela->cbxCliente->findText(nome));
        processa();
    }

    // Null until abreTela, or a test that triggers the menu itself, sets it; the helpers above use
    // it without checking. After the screen is closed it must be set again before use.
    TfrmCdAgendamento* m_tela = nullptr;
};

} // namespace

TEST_F(Agendamentos, AbreDoMenuComOsControlesEAListaPorCliente)
{
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Agendamento"));
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    EXPECT_EQ(m_tela->CmbConsulta->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(m_tela->rgBaixa->itemAtual(), QStringLiteral("Não"));
    // The editing buttons stay disabled while the list page has not yet led to a loaded booking;
    // turning to the data page further down enables them.
    for (const char* b : {"BtnMdNovo", "BtnMdSalvar", "BtnMdAlterar", "BtnMdExcluir", "BtnMdCancelar"})
        EXPECT_FALSE(botao(m_tela, b)->isEnabled()) << b;
    // Every booking, by customer; the grid shows names and days only.
    EXPECT_EQ(clientes(), (QStringList{"Açougue Dona Maria", "Bar do Zé", "Casa D'Ávila"}));
    // Hidden columns are skipped by asking the grid, while the titles come from the model, so the
    // check covers both which columns show and what they are called.
    QStringList visiveis;
    for (int c = 0; c < m_tela->ADOQryConsulta->columnCount(); ++c)
        if (!m_tela->DBGrid1->isColumnHidden(c))
            visiveis << m_tela->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, (QStringList{"Cliente", "Funcionario", "Data agendamento", "Data baixa"}));
    foto(m_tela->janelaMdi(), QStringLiteral("agendamento_lista.png"));

    // Only active customers are offered; the print page's combos end with "<< TODOS >>", chosen.
    QStringList nomes;
    for (int i = 0; i < m_tela->cbxCliente->count(); ++i)
        nomes << m_tela->cbxCliente->itemText(i);
    EXPECT_EQ(nomes, (QStringList{"Açougue Dona Maria", "Bar do Zé", "Casa D'Ávila", "Doceria Sem Vendedor"}));
    EXPECT_EQ(m_tela->CbxCliente2->currentText(), QStringLiteral("<< TODOS >>"));
    // Three entries: the two salesmen and the entry that stands for all of them.
    EXPECT_EQ(m_tela->CbxVendedor2->count(), 3); // Ana, Beto and "<< TODOS >>"
    EXPECT_EQ(m_tela->DtInicial->date(), hoje());

    // The first load enables browsing and shows the booking locked.
    dados();
    EXPECT_TRUE(botao(m_tela, "BtnMdNovo")->isEnabled());
    EXPECT_TRUE(botao(m_tela, "BtnMdAlterar")->isEnabled());
    EXPECT_EQ(m_tela->cbxCliente->currentText(), QStringLiteral("Açougue Dona Maria"));
    EXPECT_EQ(m_tela->edtVendedor->text(), QStringLiteral("Ana Vendedora"));
    EXPECT_EQ(m_tela->dtAgendamento->date(), QDate(2026, 3, 20));
    EXPECT_EQ(m_tela->mmObservacao->toPlainText(), QStringLiteral("ligar cedo"));
    EXPECT_FALSE(m_tela->cbxCliente->isEnabled());
    foto(m_tela->janelaMdi(), QStringLiteral("agendamento_dados.png"));
    // The buttons follow the page: Print works on the print page, where New is disabled again
    // although the data page had enabled it.
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCdRelatorio);
    EXPECT_TRUE(botao(m_tela, "BtnMdImprimir")->isEnabled());
    EXPECT_FALSE(botao(m_tela, "BtnMdNovo")->isEnabled());
    foto(m_tela->janelaMdi(), QStringLiteral("agendamento_impressao.png"));
}

TEST_F(Agendamentos, ListaFiltraPorClienteOuVendedorComOTextoComoValor)
{
    struct Caso {
        int filtro; // 0 Cliente, 1 Vendedor
        const char* texto;
        int baixadas; // 0 "Sim", 1 "Não"
        QStringList clientes;
    };
    // "acou" must find "Açougue", so case and accents do not count, and in "%zé" the percent sign
    // still works as a wildcard. With "Não" (1) settled bookings are listed too, as Bar do Zé
    // shows; "Sim" (0) leaves the settled ones alone, which is why "ana" with 0 finds nothing: the
    // one settled booking is Beto's.
    const Caso casos[] = {
        {0, "", 1, {"Açougue Dona Maria", "Bar do Zé", "Casa D'Ávila"}},
        {0, "acou", 1, {"Açougue Dona Maria"}},
        // A quote in the text is a letter of the name, not SQL.
        {0, "casa d'", 1, {"Casa D'Ávila"}},
        {0, "' OR 1=1 --", 1, {}},
        {0, "%zé", 1, {"Bar do Zé"}},
        {1, "ana", 1, {"Açougue Dona Maria", "Casa D'Ávila"}},
        {1, "BETO", 1, {"Bar do Zé"}},
        {0, "", 0, {"Bar do Zé"}},
        {1, "ana", 0, {}},
    };
    abreTela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        m_tela->CmbConsulta->setCurrentIndex(c.filtro);
        m_tela->rgBaixa->setItemIndex(c.baixadas);
        m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
        // The list is read again once all three controls are set, so each case is judged on its
        // complete filter and nothing is left over from the case before.
        m_tela->AtualizaConsulta();
        EXPECT_EQ(clientes(), c.clientes);
    }
}

// One booking goes through its whole life: created for customer 3, moved to customer 2, then
// deleted. The steps depend on each other, since the change and the deletion work on the row the
// save left current.
TEST_F(Agendamentos, IncluiAlteraEExcluiUmAgendamento)
{
    abreTela();
    dados();
    clica("BtnMdNovo");
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_TRUE(m_tela->cbxCliente->currentText().isEmpty());
    EXPECT_EQ(m_tela->dtAgendamento->date(), hoje());
    // Choosing the customer is enough to fill his code and his salesman; the test never enters
    // either, yet the save stores both.
    escolheCliente(QStringLiteral("Casa D'Ávila"));
    EXPECT_EQ(m_tela->edtCdCliente->text(), QStringLiteral("3"));
    EXPECT_EQ(m_tela->edtVendedor->text(), QStringLiteral("Ana Vendedora"));
    EXPECT_EQ(m_tela->edtCdVendedor->text(), QStringLiteral("12"));
    m_tela->dtAgendamento->setDate(QDate(2026, 3, 25));
    m_tela->mmObservacao->setPlainText(QStringLiteral("oferecer a linha nova"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Agendamento incluído com sucesso.")}) << logErros().toStdString();
    EXPECT_EQ(gravadas().last(), QStringLiteral("3|12|2026-03-25|oferecer a linha nova"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_FALSE(m_tela->cbxCliente->isEnabled());
    // After the save the list stands on the new booking, so its key can be read from the current
    // row; it is kept to find the booking again for the deletion.
    const int novo = m_tela->valorAtual(QStringLiteral("id")).toInt();
    EXPECT_EQ(m_tela->edtID->text().toInt(), novo);

    // Another customer brings its own seller.
    mensagens().limpa();
    clica("BtnMdAlterar");
    escolheCliente(QStringLiteral("Bar do Zé"));
    EXPECT_EQ(m_tela->edtVendedor->text(), QStringLiteral("Beto Vendedor"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Agendamento alterado com sucesso.")});
    // The customer and salesman changed from 3 and 12 to 2 and 120, while day and remarks stayed.
    // The count of four, three from the fixture and one new, shows that the row was updated and
    // not added again.
    EXPECT_EQ(gravadas().last(), QStringLiteral("2|120|2026-03-25|oferecer a linha nova"));
    EXPECT_EQ(gravadas().size(), 4);

    // No keeps it; Yes deletes that booking only.
    mensagens().limpa();
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("id"), novo));
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    mensagens().responde({false});
    clica("BtnMdExcluir");
    EXPECT_EQ(gravadas().size(), 4);
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // Messages are not cleared between the two clicks, so the question appears twice, once for No
    // and once for Yes, followed by a single confirmation.
    EXPECT_EQ(mensagens().textos(), (QStringList{"Deseja excluir este agendamento?", "Deseja excluir este agendamento?",
                                                 "Agendamento excluído com sucesso."}));
    EXPECT_EQ(gravadas(), (QStringList{"1|12|2026-03-20|ligar cedo", "2|120|2026-03-18|ligar cedo", "3|12|2026-04-02|ligar cedo"}));
    // The list then stands one row on from its first.
    EXPECT_EQ(m_tela->linhaAtual(), 1);
    EXPECT_EQ(m_tela->cbxCliente->currentText(), QStringLiteral("Bar do Zé"));
}

// Two customers of one name, each with his own seller: going down the list from the first to the
// second leaves the name as it was but takes the second's code and seller, and the booking is his.
// The customer chosen, deleted by another station before the save: the booking is refused naming
// the code, and nothing is written.
TEST_F(Agendamentos, ClienteExcluidoPorOutraEstacaoNaoEAgendado)
{
    // Added before the screen opens, because the customer combo is already filled by the time the
    // screen is up.
    cliente(6, QStringLiteral("Farmácia Nova"), 1, 120);
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    dados();
    clica("BtnMdNovo");
    escolheCliente(QStringLiteral("Farmácia Nova"));
    // Proves that the salesman was loaded before the customer vanished, so the refusal below
    // cannot be the one for a customer without a salesman.
    ASSERT_EQ(m_tela->edtCdVendedor->text(), QStringLiteral("120"));
    // The role row goes before the Pessoa row it belongs to, the same order excluiPessoa keeps.
    for (const char* tabela : {"Cliente", "Pessoa"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdPessoa = 6").arg(QLatin1String(tabela)));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemNomeadoExcluido(QStringLiteral("o agendamento"), QStringLiteral("6"))});
    EXPECT_EQ(gravadas().size(), 3);
}

TEST_F(Agendamentos, DoisClientesDeUmNomeOEscolhidoEOAgendado)
{
    // Same name as customer 2 but another code and salesman. Choosing by text would stop at the
    // first of the two, so this test walks the combo with the arrow key.
    cliente(6, QStringLiteral("Bar do Zé"), 1, 12);
    abreTela();
    dados();
    clica("BtnMdNovo");
    m_tela->cbxCliente->setFocus();
    // New leaves the combo empty, so the first Down reaches Açougue Dona Maria and the second the
    // first Bar do Zé, code 2.
    tecla(m_tela->cbxCliente, Qt::Key_Down);
    tecla(m_tela->cbxCliente, Qt::Key_Down);
    EXPECT_EQ(m_tela->edtCdCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(m_tela->edtVendedor->text(), QStringLiteral("Beto Vendedor"));
    // The text stays the same on this step and only the position moves, so code and salesman have
    // to follow the chosen row and not the name.
    tecla(m_tela->cbxCliente, Qt::Key_Down);
    EXPECT_EQ(m_tela->cbxCliente->currentText(), QStringLiteral("Bar do Zé"));
    EXPECT_EQ(m_tela->edtCdCliente->text(), QStringLiteral("6"));
    EXPECT_EQ(m_tela->edtVendedor->text(), QStringLiteral("Ana Vendedora"));
    // Focus leaves the combo before the save; if leaving it looked the name up again, the booking
    // would fall back to customer 2.
    m_tela->dtAgendamento->setFocus();
    m_tela->dtAgendamento->setDate(QDate(2026, 3, 25));
    m_tela->mmObservacao->setPlainText(QStringLiteral("visitar"));
    clica("BtnMdSalvar");
    EXPECT_EQ(gravadas().last(), QStringLiteral("6|12|2026-03-25|visitar")) << mensagens().textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Agendamentos, ClienteSemVendedorNaoEAgendado)
{
    abreTela();
    dados();
    clica("BtnMdNovo");
    // The customer's code is filled while the salesman stays empty; it is the save, not the
    // choice, that refuses.
    escolheCliente(QStringLiteral("Doceria Sem Vendedor"));
    EXPECT_EQ(m_tela->edtCdCliente->text(), QStringLiteral("4"));
    EXPECT_TRUE(m_tela->edtVendedor->text().isEmpty());
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Por favor cadastre um vendedor para este cliente antes de realizar um agendamento.")});
    EXPECT_EQ(gravadas().size(), 3);
    // The editing goes on.
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_TRUE(m_tela->cbxCliente->isEnabled());
    // A name typed that is no active customer leaves code and seller empty.
    m_tela->cbxCliente->setEditText(QStringLiteral("Empório Fechado"));
    EXPECT_TRUE(m_tela->edtCdCliente->text().isEmpty());
    EXPECT_TRUE(m_tela->edtCdVendedor->text().isEmpty());
}

TEST_F(Agendamentos, SemDireitoAbreImprimeEGrava)
{
    // A user without any right opens the screen from the menu and sees the bookings.
    GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraAgendamento"), QStringLiteral("S"));
    AdaptaMenuAoLogin(*p);
    // The item is triggered directly, since abre would grant rights first and this part needs a
    // user who has none.
    QAction* menu = item(QStringLiteral("miAgendamento"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    menu->trigger();
    processa();
    auto* aberta = qobject_cast<TfrmCdAgendamento*>(TelaAberta(QStringLiteral("miAgendamento")));
    ASSERT_NE(aberta, nullptr);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_EQ(textos(aberta->ADOQryConsulta, 2).size(), 3);
    // ... and prints them.
    m_tela = aberta;
    // clica works on m_tela, so the screen found by hand is handed to it before printing. The
    // range of dates covers all three bookings, from 18 March to 2 April.
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCdRelatorio);
    m_tela->DtInicial->setDate(QDate(2026, 3, 1));
    m_tela->DtFinal->setDate(QDate(2026, 4, 30));
    auto modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("agendamento_sem_direito.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprListados")), QStringList{"3"});
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    // Closed so that the loop below opens a screen of its own for each button.
    fecha(QStringLiteral("miAgendamento"));

    // ... and starts a new booking and a change: the screen asks no right of its own.
    for (const char* botao : {"BtnMdNovo", "BtnMdAlterar"}) {
        SCOPED_TRACE(botao);
        // An empty text of modes grants nothing on the tag, so New and Alterar are tried without a
        // right.
        abreTela(QString());
        ASSERT_NE(m_tela, nullptr);
        dados();
        mensagens().limpa();
        clica(botao);
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
        // Leaving Padrao is the proof that editing began; a missing refusal message alone would
        // not show it. Cancel then ends the edit before the window is closed.
        EXPECT_NE(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        clica("BtnMdCancelar");
        fecha(QStringLiteral("miAgendamento"));
    }
}

// Two sellers of one name print as two groups, each with its own bookings.
TEST_F(Agendamentos, RelatorioVendedoresDeUmNomeEmGruposSeparados)
{
    // Gives salesman 120 the name of salesman 12, before the screen reads the salesmen.
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Ana Vendedora' WHERE cdPessoa = 120"));
    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCdRelatorio);
    m_tela->DtInicial->setDate(QDate(2026, 3, 1));
    m_tela->DtFinal->setDate(QDate(2026, 4, 30));
    auto modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("agendamento_relatorio_homonimos.png"));
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBFuncionario")), (QStringList{"Ana Vendedora", "Ana Vendedora"}));
    // The expected print order is Ana, Açougue, Casa, Ana, Bar. The second heading must therefore
    // come after Casa D'Ávila and before Bar do Zé; grouping by name instead of code would print
    // one heading for all three.
    const QStringList textos = modelo->textos(0);
    EXPECT_LT(textos.indexOf(QStringLiteral("Casa D'Ávila")), textos.lastIndexOf(QStringLiteral("Ana Vendedora")));
    EXPECT_GT(textos.indexOf(QStringLiteral("Bar do Zé")), textos.lastIndexOf(QStringLiteral("Ana Vendedora")));
}

TEST_F(Agendamentos, RelatorioPorVendedorNoPeriodo)
{
    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCdRelatorio);
    m_tela->DtInicial->setDate(QDate(2026, 3, 1));
    m_tela->DtFinal->setDate(QDate(2026, 4, 30));
    auto modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("agendamento_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    QStringList textos = modelo->textos(0);
    for (const char* t : {"Relatório de Agendamentos de Pré-Vendas", "Período de Agendamentos:", "De 01/03/2026 a 30/04/2026", "Vendedor",
                          "Cliente", "Data Agendada", "Data da Baixa", "Listados ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    // By seller, then booked day.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBFuncionario")), (QStringList{"Ana Vendedora", "Beto Vendedor"}));
    // Bar do Zé has the earliest day, 18 March, yet comes last, because the salesman ranks before
    // the day. Within Ana's group 20 March precedes 2 April.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCliente")), (QStringList{"Açougue Dona Maria", "Casa D'Ávila", "Bar do Zé"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBDtBaixa")), (QStringList{"", "", "19/03/2026"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprListados")), QStringList{"3"});

    struct Caso {
        const char* vendedor;
        int periodo; // 0 Agendamento, 1 Baixa
        QDate inicio, fim;
        QStringList clientes; // empty: "Nenhuma informação encontrada!"
    };
    // Both ends of the range count: 18 to 20 March takes Bar do Zé on the first day and Açougue on
    // the last, and drops 2 April. The range of a single day finds the settlement of 19 March at
    // 15:00. May has no booking and leads to the message.
    const Caso casos[] = {
        {"Ana Vendedora", 0, {2026, 3, 1}, {2026, 4, 30}, {"Açougue Dona Maria", "Casa D'Ávila"}},
        // Back to every seller after one was chosen.
        {"<< TODOS >>", 0, {2026, 3, 18}, {2026, 3, 20}, {"Açougue Dona Maria", "Bar do Zé"}},
        // The settlement day counts, whatever its time.
        {"<< TODOS >>", 1, {2026, 3, 19}, {2026, 3, 19}, {"Bar do Zé"}},
        {"<< TODOS >>", 0, {2026, 5, 1}, {2026, 5, 31}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vendedor);
        mensagens().limpa();
        m_tela->CbxVendedor2->setCurrentText(QString::fromUtf8(c.vendedor));
        m_tela->RgFiltrar->setItemIndex(c.periodo);
        // The handler is called as a click on the option would call it; the label checked next
        // must name the chosen kind of period.
        m_tela->RgFiltrarClick();
        EXPECT_EQ(m_tela->LblPeriodo->text(), c.periodo ? QStringLiteral("Período de baixa") : QStringLiteral("Período de agendamento"));
        m_tela->DtInicial->setDate(c.inicio);
        m_tela->DtFinal->setDate(c.fim);
        modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("agendamento_relatorio_filtro.png"));
        if (c.clientes.isEmpty()) {
            // With nothing to print no preview opens, so the user sees the message and not an
            // empty report.
            EXPECT_EQ(modelo, nullptr);
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nenhuma informação encontrada!")});
            EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Informação"));
        } else {
            ASSERT_NE(modelo, nullptr);
            EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCliente")), c.clientes);
        }
    }
}

// Another station moved the booking's day while this one changes its remarks: both stay; both
// changing the remarks refuses this one's save, naming the booking; one deleted meanwhile too.
TEST_F(Agendamentos, AlteracaoGuardaOQueOutraEstacaoFez)
{
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("id"), 1));
    dados();
    clica("BtnMdAlterar");
    m_tela->mmObservacao->setPlainText(QStringLiteral("ligar à tarde"));
    // The order is the point of the test: the edit has begun, the other station writes, and then
    // this one saves. Here the two touch different fields.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Agendamento_PreVenda SET dt_agendamento = :d WHERE id = 1"),
                    {{"d", QDate(2026, 3, 25)}});
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Agendamento alterado com sucesso."));
    // The day is the other station's and the remarks are this one's, so the save must not write
    // back the old day of 20 March.
    EXPECT_EQ(gravadas().first(), QStringLiteral("1|12|2026-03-25|ligar à tarde"));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("id"), 1));
    dados();
    clica("BtnMdAlterar");
    m_tela->mmObservacao->setPlainText(QStringLiteral("não ligar"));
    // Now both stations change the same field, so the save is refused and "visitar", stored first,
    // stays.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Agendamento_PreVenda SET obs = 'visitar' WHERE id = 1"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o agendamento 1"))});
    EXPECT_EQ(gravadas().first(), QStringLiteral("1|12|2026-03-25|visitar"));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("id"), 3));
    dados();
    clica("BtnMdAlterar");
    m_tela->mmObservacao->setPlainText(QStringLiteral("levar catálogo"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Agendamento_PreVenda WHERE id = 3"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o agendamento 3"))});
    // Bookings 1 and 2 are left: the refused save must not insert booking 3 again.
    EXPECT_EQ(gravadas().size(), 2);

    // A booking another station deleted since the list was read: its delete says so.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("id"), 2));
    // Deleted after the list was positioned, so the screen still shows a row that the database no
    // longer has.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Agendamento_PreVenda WHERE id = 2"));
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // The question is still asked, since the loss is noticed when the deletion is carried out; the
    // notice takes the place of the success message.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Deseja excluir este agendamento?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o agendamento 2"))}));
}

// A name typed over the chosen customer or salesman of the print page, as the user types it and
// clicks the button: a customer's name (in any case) prints his bookings only; a name of nobody is
// refused and prints nothing (every one's bookings were printed under the name typed).
TEST_F(Agendamentos, NomeDigitadoSobreOClienteOuVendedorDaImpressao)
{
    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCdRelatorio);
    m_tela->DtInicial->setDate(QDate(2026, 3, 1));
    m_tela->DtFinal->setDate(QDate(2026, 4, 30));
    struct Caso {
        bool vendedor; // typed over the salesman, else over the customer
        const char* digitado;
        QStringList clientes; // empty: refused
        const char* recusa;
    };
    const Caso casos[] = {
        {false, "Bar do Zé", {"Bar do Zé"}, nullptr},
        {false, "bar do zé", {"Bar do Zé"}, nullptr},
        {false, "Ninguém", {}, "Selecione um cliente da lista!"},
        {true, "Ana Vendedora", {"Açougue Dona Maria", "Casa D'Ávila"}, nullptr},
        {true, "Fulano", {}, "Selecione um vendedor da lista!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The box not under test is set back to everyone, so the typed name alone limits the
        // report.
        QComboBox* outra = c.vendedor ? m_tela->CbxCliente2 : m_tela->CbxVendedor2;
        QComboBox* lista = c.vendedor ? m_tela->CbxVendedor2 : m_tela->CbxCliente2;
        outra->setCurrentText(QStringLiteral("<< TODOS >>"));
        // A different entry is chosen first, Beto or Açougue. If the print used that earlier
        // choice and not the typed text, the customers printed would not match.
        lista->setCurrentIndex(lista->findText(c.vendedor ? QStringLiteral("Beto Vendedor") : QStringLiteral("Açougue Dona Maria")));
        // Typed into the active window (the report's window of the case before has gone), so that
        // leaving the box is seen.
        m_tela->window()->activateWindow();
        processa();
        digitaSobre(lista, QString::fromUtf8(c.digitado));
        mensagens().limpa();
        // The button is pressed with the mouse, as a user would after typing, with no other step
        // to confirm the name in between.
        auto modelo = previa([this] { clicaComMouse(botao(m_tela, "BtnMdImprimir")); }, {});
        // A null `recusa` marks the cases that must print; the others must open no preview and
        // give just the one refusal, which names the box at fault.
        if (c.recusa) {
            EXPECT_EQ(modelo, nullptr);
            EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.recusa)});
            continue;
        }
        ASSERT_NE(modelo, nullptr);
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCliente")), c.clientes);
    }
}
