// Commission rules by discount range: the rule store, the report's lines and the rule screen
// opened from its menu item.
#include "Espera.h"
#include "PreviaRelatorio.h"
#include "TesteCadastroMenu.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/RegistroTelas.h"
#include "payables/RegistroPagar.h"
#include "payables/percentuais/CdPercentuaisComissao.h"
#include "payables/percentuais/DAOPercentualComissao.h"
#include "payables/percentuais/LinhasPercentuaisComissao.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/report/Dados.h"
#include "platform/report/Verificacao.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QMdiSubWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQueryModel>
#include <QThread>

#include <gtest/gtest.h>

using zv::Currency;
using zv::pagar::TDAOPercentualComissao;
using zv::pagar::TRegraComissao;

namespace {

// Takes a point as the decimal separator, as in pc("5.01"), while the texts typed on the screen
// and read from it in the tests use a comma ("5,01"). Expected values are compared as Currency, so
// no binary rounding of a double literal enters them.
Currency pc(const char* texto) { return Currency::deTexto(QString::fromLatin1(texto)); }

// Shared ground of the tests: regra() writes rules through the store, pessoas() and venda() write
// people and sales by plain SQL, and abre() opens the screen from the menu. venda() refers to
// people by code, so the tests that report sales call pessoas() first. An open screen does not
// notice rules written behind its back; call atualizaListaComissao() after adding one.
class PercentuaisComissao : public TesteCadastroMenu {
protected:
    // The order matters: the screens are registered and the menu setting written before the menu
    // is adapted to the login, and the clock is fixed before a test opens the screen, which takes
    // its default period from it.
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        zv::pagar::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        // The print page is expected to open with 01/05/2024 to 31/05/2024, the month of this
        // date. A change here moves that period away from the sales the tests date in May 2024.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        // An installation that pays commissions by discount range shows the item at login.
        GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraPercentuaisComissao"), QStringLiteral("S"));
        // Comes after the setting above has been written, since this is the step that decides
        // which items the login shows.
        AdaptaMenuAoLogin(*p);
        p->show();
        zv::teste::processa();
    }

    // Adds a rule that must not overlap the ones already stored and returns its code, which tests
    // compare with the conflicts reported later. The check inside does not stop the test: an
    // overlapping range is reported as a failure and the helper still returns.
    int regra(const char* inicial, const char* final, const char* comissao)
    {
        TRegraComissao r;
        r.descontoInicial = pc(inicial);
        r.descontoFinal = pc(final);
        r.comissao = pc(comissao);
        const auto res = TDAOPercentualComissao::inclui(db(), r);
        // In the store's results -1 stands for no conflict; another value is the code of the rule
        // that is in the way.
        EXPECT_EQ(res.conflito, -1);
        return res.codigo;
    }

    // Two salespeople (ANA 10, BETO 11), one cashier out of the list's posts (ZECA 12), two customers.
    void pessoas()
    {
        // BETO's post has an accent and ZECA's is not among the sellers' posts, so the list of
        // sellers is tested on both points. SellersByTheirPostInAnyCase rewrites posts 1 and 2 and
        // leaves 3 alone.
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR'), (2, 'TÉCNICO'), (3, 'MOTOBOY')"));
        // One code links the Pessoa and Funcionario rows, and the name is written to both. Tests
        // that need two sellers of one name change it in just one of the two tables.
        for (auto [c, n, cargo] : {std::tuple{10, "ANA", 1}, std::tuple{11, "BETO", 2}, std::tuple{12, "ZECA", 3}}) {
            sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, :n, 'U', 'S')"),
                {{"c", c}, {"n", QString::fromLatin1(n)}});
            sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, :g, :n)"),
                {{"c", c}, {"g", cargo}, {"n", QString::fromLatin1(n)}});
        }
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (20, 'CLIENTE UM', 'C', 'S'), "
                           "(21, 'CLIENTE DOIS', 'C', 'S')"));
    }

    // A sale with its cash entries (payment form, amount).
    void venda(const char* numero, int cliente, int vendedor, const QDate& emissao, const char* valor, const char* desconto,
               std::initializer_list<std::pair<const char*, const char*>> caixa, const QVariant& cancelado = {},
               const char* status = "F")
    {
        // The customer goes to cdPessoa and the seller to cdComissao. The value is the one before
        // the discount: a sale of "100" with "10" off is paid by cash entries of 90. Without a
        // cancelado argument the column receives NULL, and the default status "F" is an ordinary
        // sale, against "G" for a return.
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdComissao, dtEmissao, vlValor, vlDesconto, "
                           "dsCancelado) VALUES (:l, :p, :s, :v, :e, :valor, :desc, :canc)"),
            {{"l", QString::fromLatin1(numero)},
             {"p", cliente},
             {"s", QString::fromLatin1(status)},
             {"v", vendedor},
             {"e", emissao},
             {"valor", pc(valor).paraVariant()},
             {"desc", pc(desconto).paraVariant()},
             {"canc", cancelado}});
        // Each payment repeats the sale's number, person, status and date, which tie it to the
        // sale. The form is read as UTF-8 because names such as "Cartão" have accents; read as
        // Latin-1 it would no longer equal the form checked in the filter.
        for (const auto& [forma, quanto] : caixa)
            sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, dtData, vlValor, dsExtenso, dsCaixa) "
                               "VALUES (:l, :p, :s, :e, :v, :f, 'Venda de Produtos')"),
                {{"l", QString::fromLatin1(numero)},
                 {"p", cliente},
                 {"s", QString::fromLatin1(status)},
                 {"e", emissao},
                 {"v", pc(quanto).paraVariant()},
                 {"f", QString::fromUtf8(forma)}});
    }

    // The modos are the rights the user holds on menu tag 46. The default grants four of them;
    // WritesUnderTheMenusRightOfTag46 passes "V" alone. Callers assert that the result is not null
    // before using it.
    TfrmCdPercentuaisComissao* abre(const QString& modos = QStringLiteral("VNAE"))
    {
        return abreItem<TfrmCdPercentuaisComissao>("miPercentuaisComissao", 46, modos);
    }
    // Finds the button by its object name and then lets pending events run, so that the state and
    // messages a test reads next are those left by the click.
    static void clicaBotao(TFrmMdCadastro* t, const char* nome)
    {
        zv::teste::clica(botao(t, nome));
        zv::teste::processa();
    }
    // Replaces the whole text as a user would. The Tab at the end is essential: leaving the field
    // is what formats "5" as "5,00" and refuses a value outside 0 to 100.
    static void preenche(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        e->del();
        zv::teste::digita(e, texto);
        zv::teste::tecla(e, Qt::Key_Tab);
        zv::teste::processa();
    }
};

// --- The rule store ---

TEST_F(PercentuaisComissao, RangesThatMeetConflictEvenAtABound)
{
    // The two ranges lie 0.01 apart, so they do not meet and both inserts are accepted. Each case
    // below is measured against this pair.
    const int r1 = regra("0", "5", "3");
    const int r2 = regra("5.01", "10", "2");
    // The ignorar field is the code of the rule being changed, or -1 for a new one; conflito is
    // the code expected back. Where a range meets both rules, as 0 to 20 does, the first rule is
    // the one expected.
    struct Caso {
        const char* a;
        const char* b;
        int ignorar;
        int conflito;
    } casos[] = {
        {"5", "8", -1, r1},        // the new minimum on the first rule's bound
        {"10", "12", -1, r2},      // touches the second rule's maximum
        {"10.01", "20", -1, -1},   // just above every range
        {"0", "20", -1, r1},       // holds both rules
        {"1", "2", -1, r1},        // inside the first rule
        {"0", "5", r1, -1},        // a rule changed to its own bounds
        {"0", "5.01", r1, r2},     // ... and stretched onto the next one
    };
    // Bounds belong to their range, so two ranges meet when each starts at or before the end of
    // the other. For 5 to 8 against 0 to 5: 5 <= 5 and 0 <= 8, hence a conflict; for 10.01 to 20
    // against 5.01 to 10: 10.01 > 10, hence none.
    for (const Caso& c : casos)
        EXPECT_EQ(TDAOPercentualComissao::procuraConflito(db(), c.ignorar, pc(c.a), pc(c.b)), c.conflito) << c.a << "-" << c.b;

    // A refused insert writes nothing.
    TRegraComissao nova;
    nova.descontoInicial = pc("5");
    nova.descontoFinal = pc("8");
    nova.comissao = pc("1");
    // The insert makes the conflict check itself, so a caller need not call procuraConflito first.
    // The count that follows still finds the two original rules.
    EXPECT_EQ(TDAOPercentualComissao::inclui(db(), nova).conflito, r1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PercentualComissao")).toInt(), 2);
}

// Two workstations add overlapping ranges at one instant: the second one's check runs while the
// first still holds its transaction open with its rule written. It waits for the first, then sees
// that rule and is refused.
TEST_F(PercentuaisComissao, OverlappingRangesFromTwoStationsAtOnceOneIsRefused)
{
    // The test also reads pg_stat_activity to see the wait, a view that belongs to PostgreSQL.
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite admite um só escritor: a segunda estação já espera ao abrir a transação";
    // Only builds the rule. The regra() helper would not do here: it writes on this station's
    // connection and expects no conflict, while the second insert must run on another connection
    // and be refused.
    const auto faixa = [](const char* a, const char* b, const char* comissao) {
        TRegraComissao r;
        r.descontoInicial = pc(a);
        r.descontoFinal = pc(b);
        r.comissao = pc(comissao);
        return r;
    };
    // The second station opens its own connection from these parameters inside its thread, because
    // Qt allows a QSqlDatabase connection to be used only in the thread that created it.
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    // The thread fills segunda and erro, and the test reads them only after wait() has returned,
    // so they need no lock.
    TDAOPercentualComissao::Resultado primeira, segunda;
    QString erro;
    bool esperou = false;
    // The watching connection stays outside the transaction. PostgreSQL keeps the activity it
    // first showed for as long as a transaction lasts, so polling from inside one could miss the
    // wait.
    zv::db::comConexaoAvulsa(QStringLiteral("olha"), p, [&](const QSqlDatabase& olha) {
        zv::db::Transacao t(db());
        // Runs within the transaction opened above, so the rule is written but not yet committed
        // when the other station starts.
        primeira = TDAOPercentualComissao::inclui(db(), faixa("0", "10", "5"));
        std::unique_ptr<QThread> outra(QThread::create([&] {
            // An exception that left the thread's function would end the whole program. It is kept
            // as text instead, and the test fails on it after the join.
            try {
                segunda = zv::db::comConexaoAvulsa(QStringLiteral("estacaoB"), p, [&](const QSqlDatabase& c) {
                    return TDAOPercentualComissao::inclui(c, faixa("5", "15", "3"));
                });
            } catch (const std::exception& x) {
                erro = zv::detalheDe(x);
            }
        }));
        outra->start();
        // Until the other station waits on a lock, or ends without waiting (which fails below).
        zv::teste::esperaAte([&] {
            // Counts sessions of the whole database that wait on a lock, so the result means what
            // it should only while no other program is using the test database.
            esperou = zv::db::escalar(olha, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                           "AND wait_event_type = 'Lock'"))
                          .toInt()
                > 0;
            return esperou || outra->isFinished();
        });
        // Must come before wait(). The other station is held by a lock of this transaction, so
        // waiting for its thread first would leave the two waiting for each other forever.
        t.confirma();
        outra->wait();
    });
    EXPECT_TRUE(esperou) << "a segunda estação conferiu as faixas sem esperar pela primeira";
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(primeira.conflito, -1);
    // Getting the first rule's code shows that the second station read the rules again after the
    // commit: 5 to 15 meets 0 to 10 between 5 and 10.
    EXPECT_EQ(segunda.conflito, primeira.codigo);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PercentualComissao")).toInt(), 1);
}

// Both bounds count as inside, and a discount in the gap between two rules earns nothing instead
// of taking the nearer rule.
TEST_F(PercentuaisComissao, CommissionOfADiscountFallsInAClosedRangeOrIsZero)
{
    regra("0", "5", "3");
    regra("5.01", "10", "2");
    const auto regras = TDAOPercentualComissao::regras(db());
    // The discount arrives as a double, so a tiny excess such as 10.000000000000002 must still
    // count as 10 and earn 2. The rounding has to be finer than two decimals, though: 5.005 may
    // become neither 5.00 nor 5.01, and its commission is 0.
    const struct {
        double desconto;
        const char* comissao;
    } casos[] = {{5.005, "0"}, {5.0, "3"}, {0, "3"}, {10.0, "2"}, {10.000000000000002, "2"}, {5.01, "2"}, {10.5, "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(zv::pagar::comissaoDoDesconto(regras, c.desconto), pc(c.comissao)) << c.desconto;
}

// --- The report's lines ---

TEST_F(PercentuaisComissao, LineValuesWithoutDivisionByZeroOrNarrowCasts)
{
    regra("0", "5", "3");
    regra("5.01", "10", "2");
    const auto regras = TDAOPercentualComissao::regras(db());
    // Inputs are the sale's value, its discount and one payment; the other four are expected
    // results. The two zero cases guard the two divisions, by the sale's value and by what remains
    // after the discount.
    const struct {
        const char* valor;
        const char* desconto;
        const char* caixa;
        double percDesconto;
        const char* bruto;
        const char* comissao;
        const char* valorComissao;
    } casos[] = {
        {"100", "10", "90", 10, "100", "2", "1.8"},                   // 10 % discount: gross back to 100
        {"100", "5", "95", 5, "100", "3", "2.85"},
        {"0", "0", "50", 0, "50", "3", "1.5"},                        // a sale without value: 0 %, the cash as gross
        {"80", "80", "0", 100, "0", "0", "0"},                        // the whole value discounted
        {"2500000", "100000", "2400000", 4, "2500000", "3", "72000"}, // beyond decimal(10,4)
    };
    for (const auto& c : casos) {
        // For the first row: 10 of 100 is 10 %, the payment of 90 over 0.9 gives a gross of 100,
        // the rule 5.01 to 10 gives 2 %, and 2 % of 90 is 1.8. The commission is taken on the
        // payment, not on the gross. The nullopt leaves the percentage to the rules.
        const auto r = zv::pagar::calculaPercentual(pc(c.valor), pc(c.desconto), pc(c.caixa), regras, std::nullopt);
        EXPECT_DOUBLE_EQ(r.percentualDesconto, c.percDesconto) << c.valor;
        EXPECT_EQ(r.valorBruto, pc(c.bruto)) << c.valor;
        EXPECT_EQ(r.percentualComissao, pc(c.comissao)) << c.valor;
        EXPECT_EQ(r.valorComissao, pc(c.valorComissao)) << c.valor;
    }
    // A fixed commission whatever the discount.
    EXPECT_EQ(zv::pagar::calculaPercentual(pc("100"), pc("10"), pc("90"), regras, 1.5).valorComissao, pc("1.35"));
}

// A line stands for one payment, not one sale, so a sale paid in two forms appears twice. Five
// further sales each test one reason to be kept or left out.
TEST_F(PercentuaisComissao, LinesArePaymentsOfThePeriodsSalesByTheCheckedForms)
{
    pessoas();
    regra("0", "5", "3");
    regra("5.01", "10", "2");
    const QDate maio(2024, 5, 10);
    // With a 10 % discount the rule gives 2 %: 0.80 on the 40 and 1.00 on the 50.
    venda("000001", 20, 10, maio, "100", "10", {{"Dinheiro", "40"}, {"Cartão", "50"}});
    venda("000002", 21, 10, maio, "200", "0", {{"Dinheiro", "200"}}, QStringLiteral("G")); // cancelled "G": reported
    venda("000003", 21, 10, maio, "300", "0", {{"Dinheiro", "300"}}, QStringLiteral("S")); // cancelled: left out
    venda("000004", 20, 11, maio, "100", "0", {{"Ch a Prazo", "100"}});                    // form not checked
    venda("000005", 20, 11, QDate(2024, 6, 1), "100", "0", {{"Dinheiro", "100"}});         // after the period
    venda("000006", 20, 11, maio, "100", "0", {{"Dinheiro", "100"}}, {}, "G");             // a return

    zv::pagar::FiltroPercentuaisComissao f;
    f.inicio = QDate(2024, 5, 1);
    f.fim = QDate(2024, 5, 31);
    f.formas = {QStringLiteral("Dinheiro"), QStringLiteral("Cartão")};
    zv::rel::Dados d = zv::pagar::linhasPercentuaisComissao(db(), f);
    QStringList linhas;
    // Each line is reduced to number, form and commission, so one comparison covers which payments
    // are there, their order and their amounts.
    for (int i = 0; i < d.quantidade(); ++i)
        linhas << d.valor(i, QStringLiteral("dslancamento")).toString() + QLatin1Char('|') + d.valor(i, QStringLiteral("dsextenso")).toString()
                      + QLatin1Char('|') + d.valor(i, QStringLiteral("valorComissao")).value<Currency>().formata(2, false);
    // Sale 000002 has no discount, which falls in the rule 0 to 5: 3 % of 200 is 6,00.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("000001|Dinheiro|0,80"), QStringLiteral("000001|Cartão|1,00"),
                                   QStringLiteral("000002|Dinheiro|6,00")}));

    // One seller, payment forms bound as values (a quote in a form is only text).
    f.cdVendedor = 11;
    f.formas = {QStringLiteral("Ch a Prazo"), QStringLiteral("x') OR ('1'='1")};
    d = zv::pagar::linhasPercentuaisComissao(db(), f);
    // Sale 000004, left out above for its form, is now the one line. Were the second form pasted
    // into the SQL, its quote would end the text and the OR would let in other sales, making the
    // count larger than one.
    ASSERT_EQ(d.quantidade(), 1);
    EXPECT_EQ(d.valor(0, QStringLiteral("dslancamento")).toString(), QStringLiteral("000004"));
    EXPECT_EQ(d.valor(0, QStringLiteral("vendedor")).toString(), QStringLiteral("BETO"));
}

// The report's sellers: the posts in any case, with or without accents; other posts left out.
TEST_F(PercentuaisComissao, SellersByTheirPostInAnyCase)
{
    pessoas();
    const struct { const char *vendedor, *tecnico; } casos[] = {{"Vendedor", "Técnico"}, {"vendedor", "tecnico"}, {"VENDEDOR", "TECNICO"}};
    for (const auto& c : casos) {
        // One statement rewrites both posts, choosing the name by code. Post 3 is outside the
        // WHERE, so ZECA must stay out of the list in every round.
        sql(QStringLiteral("UPDATE Cargo SET nmCargo = CASE cdCargo WHEN 1 THEN :v ELSE :t END WHERE cdCargo IN (1, 2)"),
            {{"v", QString::fromUtf8(c.vendedor)}, {"t", QString::fromUtf8(c.tecnico)}});
        QStringList nomes;
        for (const auto& v : zv::pagar::vendedoresComissao(db()))
            nomes << v.nome;
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO")})) << c.vendedor;
    }
}

// --- The screen ---

TEST_F(PercentuaisComissao, RulesAreAddedChangedAndDeletedOnTheScreen)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Percentuais de Comissão"));
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Comissão"));
    // Written after the screen was opened, so the list has to be refreshed by hand before the
    // screen knows this rule.
    const int r1 = regra("0", "5", "3");
    t->atualizaListaComissao();

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clicaBotao(t, "BtnMdNovo");
    EXPECT_EQ(t->edtComissao->text(), QStringLiteral("0,00"));
    // The range 5 to 8 touches the stored 0 to 5 at its bound, which is enough for the save to be
    // refused.
    preenche(t->edtDescontoMinimo, QStringLiteral("5"));
    preenche(t->edtDescontoMaximo, QStringLiteral("8"));
    preenche(t->edtComissao, QStringLiteral("2"));
    EXPECT_EQ(t->edtDescontoMinimo->text(), QStringLiteral("5,00"));
    clicaBotao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Existe um conflito com a regra da comissão de código: %1").arg(r1));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    // A refused save leaves the screen in the new-rule state with its fields, so the user can
    // correct the range and save again, as the steps below do.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PercentualComissao")).toInt(), 1);

    // Out of 0 to 100: refused on leaving the field.
    preenche(t->edtDescontoMinimo, QStringLiteral("101"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Valores válidos: 0 a 100."));
    preenche(t->edtDescontoMinimo, QStringLiteral("5,01"));
    clicaBotao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // After the save the screen shows the code given to the new rule; the queries below use it to
    // read the stored row.
    const int r2 = t->edtCodigo->text().toInt();
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT descontoInicial FROM PercentualComissao WHERE codigo = :c"), {{"c", r2}})),
              pc("5.01"));
    // The screen's own save refreshes the list, with no call to atualizaListaComissao() here.
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 2);
    zv::teste::foto(t->janelaMdi(), QStringLiteral("miPercentuaisComissao-dados.png"));

    // Change the rule shown: its own bounds do not conflict with itself.
    clicaBotao(t, "BtnMdAlterar");
    preenche(t->edtComissao, QStringLiteral("2,5"));
    clicaBotao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT comissao FROM PercentualComissao WHERE codigo = :c"), {{"c", r2}})), pc("2.5"));

    // Delete, asked first.
    mensagens().responde({true});
    clicaBotao(t, "BtnMdExcluir");
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma a exclusão desta comissão?")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Comissão excluída com sucesso!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT codigo FROM PercentualComissao")), QStringList{QString::number(r1)});
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    zv::teste::foto(t->janelaMdi(), QStringLiteral("miPercentuaisComissao-lista.png"));
}

// Another station changes the commission of the rule shown while this one stretches its maximum:
// each keeps what it changed (the range checked with the stored commission), nothing reverted. A
// rule another station then deletes is said gone by the delete.
TEST_F(PercentuaisComissao, AChangeKeepsWhatAnotherStationChangedMeanwhile)
{
    const int r1 = regra("0", "5", "3");
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->atualizaListaComissao();
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    // Stops the test if another record is shown, as the changes below would then not touch rule
    // r1.
    ASSERT_EQ(t->edtCodigo->text(), QString::number(r1));
    clicaBotao(t, "BtnMdAlterar");
    preenche(t->edtDescontoMaximo, QStringLiteral("6"));
    // Must happen between opening the change and saving it: this screen still shows a commission
    // of 3 while the database now holds 4.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE PercentualComissao SET comissao = 4 WHERE codigo = :c"), {{"c", r1}});
    clicaBotao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT descontoFinal FROM PercentualComissao"))), pc("6"));
    // The screen saved with 3 in its commission field, yet 4 is kept: a field the user did not
    // touch is not written back.
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT comissao FROM PercentualComissao"))), pc("4"));
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT descontoInicial FROM PercentualComissao"))), pc("0"));

    // Then deleted elsewhere while shown here: the delete says so.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM PercentualComissao WHERE codigo = :c"), {{"c", r1}});
    // The user still confirms the deletion; that the rule is gone comes out only when the delete
    // is carried out.
    mensagens().responde({true});
    clicaBotao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a regra de comissão %1").arg(r1)));
}

// New, change and delete ask nothing beyond the menu's 46 "V", as the users' form stores it.
TEST_F(PercentuaisComissao, WritesUnderTheMenusRightOfTag46)
{
    regra("0", "5", "3");
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->atualizaListaComissao();
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    for (const auto& [b, estado] : {std::pair{"BtnMdNovo", TFrmMdCadastro::Novo}, std::pair{"BtnMdAlterar", TFrmMdCadastro::Alterar}}) {
        // Clears the messages so that the check below sees only what this click produced.
        mensagens().limpa();
        clicaBotao(t, b);
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!"))) << b;
        EXPECT_EQ(t->Status, estado) << b;
        // Leaves the edit state, so that the next button starts from the plain view of the stored
        // rule.
        clicaBotao(t, "BtnMdCancelar");
    }
    mensagens().limpa();
    mensagens().responde({true});
    clicaBotao(t, "BtnMdExcluir");
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    // The missing "Acesso Negado!" alone would not prove that the delete ran; the empty table
    // does.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PercentualComissao")).toInt(), 0);
}

// Follows the print page as a user meets it: its defaults, the refusal without a payment form, the
// full report, the report for one seller with a fixed commission, and a period without sales.
// Later steps rely on the choices left by earlier ones.
TEST_F(PercentuaisComissao, PrintPageReportsCommissionsBySeller)
{
    pessoas();
    regra("0", "5", "3");
    regra("5.01", "10", "2");
    venda("000001", 20, 10, QDate(2024, 5, 10), "100", "10", {{"Dinheiro", "40"}, {"Cartão", "50"}});
    // The discount of 5.005 % is chosen to fall between 5 and 5.01, so BETO appears in the report
    // with a commission of zero and is not dropped.
    venda("000002", 21, 11, QDate(2024, 5, 12), "100", "5.005", {{"Dinheiro", "94.995"}});
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    // The month of the workstation's clock; the sellers of the listed posts, then "(Todos)".
    EXPECT_EQ(t->dtInicial->date(), QDate(2024, 5, 1));
    EXPECT_EQ(t->dtFinal->date(), QDate(2024, 5, 31));
    QStringList nomes;
    for (int i = 0; i < t->cbxNome3->count(); ++i)
        nomes << t->cbxNome3->itemText(i);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("(Todos)")}));
    EXPECT_EQ(t->cbxNome3->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(t->cbxCod3->currentText(), QString());

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
    EXPECT_FALSE(t->BtnMdNovo->isEnabled());
    clicaBotao(t, "BtnMdImprimir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione a(s) forma(s) de pagamento."));

    // "Marcar/desmarcar todos": all checked, then all unchecked, then all checked again.
    clicaBotao(t, "btnMarcarTodos");
    EXPECT_EQ(t->clbFormaPagamento->item(9)->checkState(), Qt::Checked);
    clicaBotao(t, "btnMarcarTodos");
    EXPECT_EQ(t->clbFormaPagamento->item(0)->checkState(), Qt::Unchecked);
    // One form checked by hand must not turn the next click into an uncheck. The print that
    // follows needs the forms of both sales checked.
    t->clbFormaPagamento->item(3)->setCheckState(Qt::Checked);
    clicaBotao(t, "btnMarcarTodos");
    EXPECT_EQ(t->clbFormaPagamento->item(0)->checkState(), Qt::Checked);
    zv::teste::foto(t->janelaMdi(), QStringLiteral("miPercentuaisComissao-impressao.png"));

    auto modelo = zv::teste::previa([&] { clicaBotao(t, "BtnMdImprimir"); }, QStringLiteral("RelPercentuaisComissao.png"));
    ASSERT_NE(modelo, nullptr);
    zv::teste::fotoPagina(*modelo, 0, QStringLiteral("RelPercentuaisComissao-pagina.png"));
    const QStringList textos = modelo->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Percentuais de comissão de 01/05/2024 a 31/05/2024")));
    EXPECT_TRUE(textos.contains(QStringLiteral("VENDEDOR: ANA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("VENDEDOR: BETO")));
    // ANA: 40 + 50 paid on a 10 % discount at 2 %; BETO's 5,005 % lies between the ranges: 0 %.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBValorComissao")),
              (QStringList{QStringLiteral("0,80"), QStringLiteral("1,00"), QStringLiteral("0,00")}));
    // One sum for each seller: 0,80 + 1,00 for ANA, and 0,00 for BETO.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprComissaoVendedor")), (QStringList{QStringLiteral("1,80"), QStringLiteral("0,00")}));
    // Each payment is brought back to its gross: 40 / 0.9 and 50 / 0.9 add up to 100 for ANA, and
    // 94.995 / 0.94995 is 100 for BETO.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprBrutoGeral")), QStringList{QStringLiteral("200,00")});
    // Compares only ANA's two lines, both carrying the discount of their sale. BETO's 5.005 % is
    // left out of this check.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBPercDesconto")).mid(0, 2), (QStringList{QStringLiteral("10,00"), QStringLiteral("10,00")}));

    // A fixed 1,50 % on every line, for one seller.
    t->cbxNome3->setCurrentIndex(0);
    EXPECT_EQ(t->cbxCod3->currentText(), QStringLiteral("10"));
    zv::teste::clica(t->chkComissaoFixa);
    EXPECT_TRUE(t->edtComissaoFixa->isEnabled());
    preenche(t->edtComissaoFixa, QStringLiteral("1,5"));
    modelo = zv::teste::previa([&] { clicaBotao(t, "BtnMdImprimir"); }, QStringLiteral("RelPercentuaisComissao-fixa.png"));
    ASSERT_NE(modelo, nullptr);
    // Both of ANA's payments show the fixed percentage in place of the 2 % that the rules gave
    // them in the first report.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBPercComissao")), (QStringList{QStringLiteral("1,50"), QStringLiteral("1,50")}));
    EXPECT_FALSE(modelo->textos().contains(QStringLiteral("VENDEDOR: BETO")));

    // Nothing in the period.
    t->dtInicial->setDate(QDate(2023, 1, 1));
    t->dtFinal->setDate(QDate(2023, 1, 31));
    clicaBotao(t, "BtnMdImprimir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("A consulta não retornou nenhum resultado."));
}


// Of two sellers of one name, the second one chosen on the print page stays chosen (with its own
// code) when the user comes back to the window from another one and the lists are filled again.
TEST_F(PercentuaisComissao, SecondOfTwoSellersOfOneNameStaysChosenWhenTheWindowComesBack)
{
    pessoas();
    sql(QStringLiteral("UPDATE Funcionario SET nmFuncionario = 'ANA' WHERE cdPessoa = 11"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    ASSERT_EQ(t->cbxNome3->itemText(1), QStringLiteral("ANA"));
    t->cbxNome3->setCurrentIndex(1);
    ASSERT_EQ(t->cbxCod3->currentText(), QStringLiteral("11"));
    // Emits the signal the window sends when it is about to be activated, without needing a second
    // window. The second round checks that a choice restored once survives the next refill too.
    for (int vez = 0; vez < 2; ++vez)
        Q_EMIT t->janelaMdi()->aboutToActivate();
    // Restoring the choice by name would stop at the first ANA, index 0 with code 10, and the
    // report would be for the wrong seller.
    EXPECT_EQ(t->cbxNome3->currentIndex(), 1);
    EXPECT_EQ(t->cbxCod3->currentText(), QStringLiteral("11"));
}

// The longest customer name and payment form and amounts of tens of millions print whole; two
// sellers of one name are two groups, each with its own sums.
TEST_F(PercentuaisComissao, LongestValuesPrintWholeAndSellersOfOneNameApart)
{
    pessoas();
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = 'ANA' WHERE cdPessoa = 11"));
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = 'MARIA APARECIDA DOS SANTOS OLIVEIRA PERE' WHERE cdPessoa = 20"));
    // Wide enough for both sales, whose discounts are 10 % or a hair under it, so large
    // commissions are printed as well.
    regra("0", "50", "3");
    venda("000001", 20, 10, QDate(2024, 5, 10), "99999999.99", "9999999.99", {{"Depóst Bancário", "89999999.99"}});
    venda("000002", 20, 11, QDate(2024, 5, 11), "100", "10", {{"Dinheiro", "90"}});
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    clicaBotao(t, "btnMarcarTodos");
    auto modelo = zv::teste::previa([&] { clicaBotao(t, "BtnMdImprimir"); }, QStringLiteral("RelPercentuaisComissao-longo.png"));
    ASSERT_NE(modelo, nullptr);
    zv::teste::fotoPagina(*modelo, 0, QStringLiteral("RelPercentuaisComissao-longo-pagina.png"));
    // Reports a failure for each text that was cut, so one run names them all.
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*modelo))
        ADD_FAILURE() << c.descricao().toStdString();
    // Two sums mean two groups. Grouping by the name alone would join both sellers under ANA and
    // leave a single sum.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprComissaoVendedor")).size(), 2);
}

} // namespace
