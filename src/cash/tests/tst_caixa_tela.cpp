/*
 * Exercises the cash screen through its menu item over a test database, checking the operator
 * list, totals, filters, row navigation, rights per page and the night hour window. Rows are
 * inserted before `abre()`, because the screen has already run its query when the tests read it;
 * the helpers then work on the screen pointer that `abre()` stores. The station clock is fixed so
 * that default dates match the inserted rows. Dialogs are replaced by static hooks, which the
 * teardown clears.
 */
#include "TesteCadastroMenu.h"
#include "TelasCaixa.h"
#include "TextoTeste.h"
#include "cash/caixa/FrmCaixa.h"
#include "cash/caixa/LancamentosCaixa.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace zv::teste;

namespace {

// The helpers `w`, `texto` and `grade` dereference `t`, so they may be called only after `abre()`
// has succeeded; hence the `ASSERT_TRUE(abre())` that opens the tests once their data is in place.
class TelaCaixa : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasCaixa();
        // The screen takes its default period from this clock. Without the fixed day, rows dated
        // `hoje` would fall outside the period whenever the suite runs on another date.
        zv::db::Relogio::fixaEstacao(QDateTime(hoje, QTime(10, 0)));
        pessoa(1, "Ana Operadora", "U", "S");
        pessoa(2, "Bruno Operador", "U", "S");
        pessoa(3, "Carlos Inativo", "U", "N");
        pessoa(10, "Cliente Dez", "C", "S");
        for (int f : {1, 2, 3})
            insere(db(), u("Funcionario"), {{u("cdPessoa"), f}, {u("nmFuncionario"), u("Func %1").arg(f)}});
        // The logged user is operator 1, so a screen opened without the change right shows Ana's
        // entries.
        EstadoLogin().cdUsuario = u("1");
    }
    // The hooks are static and outlive the fixture. One test stores a lambda that captures a local
    // by reference, so leaving it installed would hand a dangling reference to the next caller.
    void TearDown() override
    {
        TFrmCaixa::buscaNomePessoa() = {};
        TFrmCaixa::pedeTexto() = {};
        registraTela(u("MiCaixa"), {});
        TesteCadastroMenu::TearDown();
    }
    void pessoa(int cd, const char* nome, const char* ser, const char* ativo)
    {
        insere(db(), u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), u(nome)}, {u("Ser"), u(ser)}, {u("dsAtivo"), u(ativo)}});
    }
    // `valor` is text with a decimal comma, such as "400,00", converted through Currency. An
    // omitted `dia` is an invalid date and becomes `hoje`; an omitted `recibo` is stored as null.
    // The recipient is fixed at person 10, and dtDataHora is not filled, so the hour window test
    // inserts its own rows.
    void caixa(const char* lancto, int operador, const char* valor, const char* tipo, const char* forma,
               const char* categoria, QVariant recibo = {}, QDate dia = {})
    {
        insere(db(), u("Caixa"),
               {{u("dsLancamento"), u(lancto)}, {u("cdPessoa"), 10}, {u("dsStatus"), u("E")}, {u("cdPessoa_1"), operador},
                {u("dtData"), dia.isValid() ? dia : hoje}, {u("vlValor"), zv::Currency::deTexto(u(valor)).paraVariant()},
                {u("dsDeb_Cred"), u(tipo)}, {u("dsExtenso"), u(forma)}, {u("dsCaixa"), u(categoria)}, {u("cdTurno"), 1},
                {u("cd_Caixa"), u("01")}, {u("nrRecibo"), recibo}});
    }
    // Opens the screen with the change right on tag 32 (every operator, any period) or without it.
    TFrmCaixa* abre(bool liberaOperadores = true, const QString& modos = u("V"))
    {
        // Set before opening, because the operator and date fields are already locked or free by
        // the time the screen is returned.
        EstadoLogin().LiberaCaixaOperadores = liberaOperadores ? u("S") : u("N");
        t = abreItem<TFrmCaixa>("MiCaixa", 32, modos);
        return t;
    }
    template <class W>
    W* w(const char* nome) { return acha<W>(t, u(nome)); }
    QString texto(const char* nome) { return w<QLineEdit>(nome)->text(); }
    // Acts like a user's choice: `setCurrentIndex` alone does not emit `activated`, so the signal
    // is sent by hand and the events are then processed. The assertion leaves only this helper
    // when the item is missing; the calling test goes on.
    static void escolhe(QComboBox* c, const QString& item)
    {
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        processa();
    }
    // Reads the model the view shows, so the result follows both the searches and the chosen
    // order. Hidden columns count in the index; the tests use 1 for the launch, 2 for the receipt
    // and 5 for the value.
    QStringList grade(int coluna)
    {
        QStringList r;
        auto* m = t->DBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }
    // A highlight is a sibling widget named after the control plus "Destaque". Only its existence
    // is tested, so one that was merely hidden would still count as highlighted.
    static bool destacado(QWidget* c)
    {
        return c->parentWidget()->findChild<QWidget*>(c->objectName() + u("Destaque"), Qt::FindDirectChildrenOnly);
    }
    static QStringList itens(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    // Shared by the fixed clock and the default entry date; the two must stay equal for the rows
    // to be in the opening period.
    const QDate hoje{2026, 3, 16};
    TFrmCaixa* t = nullptr;
};

TEST_F(TelaCaixa, AbrePeloMenuComAsCincoPaginasELista)
{
    caixa("000001", 1, "400,00", "C", "Dinheiro", "Venda de Produtos", 5);
    caixa("000002", 2, "200,00", "D", "Dinheiro", "Sangria");
    caixa("000003", 3, "10,00", "C", "Ch a Vista", "Venda de Produtos");
    ASSERT_TRUE(abre());
    EXPECT_EQ(t->windowTitle(), u("Consulta de caixa - Lançamentos"));
    QTabWidget* paginas = t->PgCtrolMdCadastro;
    const QStringList nomes{u("TBSheetMdCadastroConsulta"), u("TbsCaixa"), u("TBSheetMdCadastroDados"),
                            u("TBSheetMdCdRelatorio"), u("TbsImprota")};
    const QStringList titulos{u("Consulta &Lançamentos"), u("Saldos do Cofre"), u("Realizar Suprimentos ou Sangrias"),
                              u("Lançamentos no Cofre"), u("&Fechamento Diário")};
    // Fatal on purpose: the loop below dereferences the widget of each page index.
    ASSERT_EQ(paginas->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(paginas->widget(i)->objectName(), nomes[i]);
        EXPECT_EQ(paginas->tabText(i), titulos[i]);
    }
    EXPECT_EQ(paginas->currentWidget(), t->TBSheetMdCadastroConsulta);
    // The item is disabled while its screen is open; the closing test checks that it comes back.
    EXPECT_FALSE(item(u("MiCaixa"))->isEnabled());

    // Active users with entries in the period, "<Todos>" last and chosen; the inactive one only under "<Todos>".
    EXPECT_EQ(itens(t->CmbConsulta), (QStringList{u("Ana Operadora"), u("Bruno Operador"), u("<Todos>")}));
    EXPECT_EQ(itens(t->CmbCodigo), (QStringList{u("1"), u("2")}));
    EXPECT_EQ(t->CmbConsulta->currentText(), u("<Todos>"));
    EXPECT_EQ(t->CmbCodigo->currentIndex(), -1);
    // Code 3 is here although neither list offers it, which is how the inactive operator's 10,00
    // reaches the totals.
    EXPECT_EQ(t->Lista_Codigos, (QStringList{u("1"), u("2"), u("3")}));
    EXPECT_EQ(t->Codigos_Selecionados, u("1,2,3"));
    EXPECT_EQ(grade(0).size(), 3);
    EXPECT_EQ(t->LblListados->text(), u("Listados --> 3"));
    // Cash balance: 400,00 credit less 200,00 withdrawn gives 200,00. The 10,00 paid by "Ch a
    // Vista" stays out of it but enters the total credit, 400,00 + 10,00 = 410,00.
    EXPECT_EQ(texto("edtCredDinheiro"), u("400,00"));
    EXPECT_EQ(texto("EdtSangDin"), u("200,00"));
    EXPECT_EQ(texto("EdtSaldo"), u("200,00"));
    EXPECT_EQ(texto("EdtChVista"), u("10,00"));
    EXPECT_EQ(t->lblTotalCredito->text(), u("410,00"));
    EXPECT_EQ(t->lblTotalDebito->text(), u("200,00"));
    // The cash sheet reads the cash credits from the base's search box.
    EXPECT_EQ(t->edtConsulta->text(), u("400,00"));
    // The visible columns, in order; the rest hidden.
    QStringList titulosGrade;
    for (int c = 0; c < t->DBGrid1->model()->columnCount(); ++c)
        if (!t->DBGrid1->isColumnHidden(c))
            titulosGrade << t->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulosGrade, (QStringList{u("Data"), u("Lançamento"), u("Recibo"), u("Histórico"), u("Forma Pag."),
                                         u("Valor"), u("Tipo"), u("Pessoa")}));
    // The prints and summaries serve the list page; nothing to add on it.
    for (const char* b : {"BtnMdImprimir", "BtnMdResumo", "BtnResumo2"})
        EXPECT_TRUE(botao(t, b)->isEnabled()) << b;
    for (const char* b : {"BtnMdNovo", "BtnMdSalvar"})
        EXPECT_FALSE(botao(t, b)->isEnabled()) << b;
    EXPECT_TRUE(botao(t, "BtnMdProximo")->isEnabled());
    p->show();
    if (QMdiSubWindow* janela = t->janelaMdi())
        janela->showMaximized();
    processa();
    foto(t, u("caixa_lista.png"));
}

// The name and code lists must stay in step whichever one is used, with the grid, the balance and
// its colour following the chosen operator.
TEST_F(TelaCaixa, EscolherOperadorFiltraSincronizaCodigoEDestaca)
{
    caixa("000001", 1, "400,00", "C", "Dinheiro", "Venda de Produtos");
    caixa("000002", 2, "200,00", "D", "Dinheiro", "Sangria");
    ASSERT_TRUE(abre());
    escolhe(t->CmbConsulta, u("Bruno Operador"));
    EXPECT_EQ(t->CmbCodigo->currentText(), u("2"));
    EXPECT_EQ(grade(1), QStringList{u("000002")});
    EXPECT_TRUE(destacado(t->CmbConsulta));
    // Bruno has only the 200,00 debit, so the balance is 0 - 200,00 and is drawn in red; Ana's
    // positive 400,00 turns it green further down.
    EXPECT_EQ(texto("EdtSaldo"), u("-200,00"));
    EXPECT_EQ(t->EdtSaldo->palette().color(QPalette::Text), QColor(Qt::red));
    p->show();
    if (QMdiSubWindow* janela = t->janelaMdi())
        janela->showMaximized();
    escolhe(t->cbxFormaPag, u("Dinheiro"));
    processa();
    EXPECT_TRUE(destacado(t->cbxFormaPag));
    foto(t, u("caixa_operador.png"));
    // Choosing by code selects the name at the same position.
    t->CmbCodigo->setCurrentIndex(0);
    Q_EMIT t->CmbCodigo->activated(0);
    processa();
    EXPECT_EQ(t->CmbConsulta->currentText(), u("Ana Operadora"));
    EXPECT_EQ(grade(1), QStringList{u("000001")});
    EXPECT_EQ(t->EdtSaldo->palette().color(QPalette::Text), QColor(0, 128, 0));
    escolhe(t->CmbConsulta, u("<Todos>"));
    EXPECT_EQ(t->CmbCodigo->currentIndex(), -1);
    EXPECT_FALSE(destacado(t->CmbConsulta));
    // The payment form is still set to "Dinheiro" here; both rows have that form, so removing the
    // operator filter brings both back.
    EXPECT_EQ(grade(1).size(), 2);

    // A period without entries leaves only "<Todos>".
    t->DtInicial->setDate(hoje.addDays(-10));
    // The start was moved back first, so the period is never inverted between the two changes,
    // each of which may start a query.
    t->DtFinal->setDate(hoje.addDays(-9));
    processa();
    EXPECT_EQ(itens(t->CmbConsulta), QStringList{u("<Todos>")});
    // With no operator in the period the code list becomes "0" instead of an empty text; no person
    // in the fixture has that code.
    EXPECT_EQ(t->Codigos_Selecionados, u("0"));
    EXPECT_EQ(grade(1).size(), 0);
    EXPECT_EQ(texto("edtCredDinheiro"), u("0,00"));
}

// Two operators have entries, but the screen opens fixed on the logged user, and the controls that
// could widen the view are disabled.
TEST_F(TelaCaixa, SemODireitoDeAlterarVeSoOsProprios)
{
    caixa("000001", 1, "400,00", "C", "Dinheiro", "Venda de Produtos");
    caixa("000002", 2, "200,00", "D", "Dinheiro", "Sangria");
    ASSERT_TRUE(abre(false));
    EXPECT_EQ(t->CmbConsulta->currentText(), u("Ana Operadora"));
    EXPECT_EQ(grade(1), QStringList{u("000001")});
    for (QWidget* c : {static_cast<QWidget*>(t->CmbConsulta), static_cast<QWidget*>(t->CmbCodigo),
                       static_cast<QWidget*>(t->DtInicial), static_cast<QWidget*>(t->DtFinal)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

// The logged user has no entries, so the name is not in the list and nothing is selected. This
// must not fall back to all operators: Bruno's 200,00 may appear neither in the grid nor in the
// totals.
TEST_F(TelaCaixa, SemODireitoESemLancamentosNaoListaNada)
{
    caixa("000002", 2, "200,00", "D", "Dinheiro", "Sangria");
    ASSERT_TRUE(abre(false));
    EXPECT_EQ(t->CmbConsulta->currentIndex(), -1);
    EXPECT_EQ(grade(1).size(), 0);
    EXPECT_EQ(texto("EdtSangDin"), u("0,00"));
}

TEST_F(TelaCaixa, BuscasEOrdemSoMexemNaGrade)
{
    caixa("000001", 1, "10,00", "C", "Dinheiro", "Venda de Produtos", 12);
    caixa("000002", 1, "9,00", "C", "Dinheiro", "Venda de Produtos", 120);
    caixa("000003", 1, "100,00", "C", "Dinheiro", "Venda de Produtos", 1234);
    caixa("000004", 1, "1,00", "C", "Dinheiro", "Venda de Produtos", 3);
    ASSERT_TRUE(abre());
    digita(t->edtbuscaRecibo, u("12"));
    processa();
    // Receipt 3 drops out; 12, 120 and 1234 all begin with the typed text, so a partial match is
    // enough.
    EXPECT_EQ(grade(2), (QStringList{u("12"), u("120"), u("1234")}));
    EXPECT_TRUE(destacado(t->edtbuscaRecibo));
    // The totals keep covering every row.
    EXPECT_EQ(texto("edtCredDinheiro"), u("120,00"));
    EXPECT_EQ(t->LblListados->text(), u("Listados --> 4"));
    escolhe(t->cbxOrdem, u("Valor"));
    // The order is numeric: 9,00 comes before 10,00, whereas sorting as text would put it last.
    EXPECT_EQ(grade(5), (QStringList{u("9,00"), u("10,00"), u("100,00")}));
    EXPECT_TRUE(destacado(t->cbxOrdem));
    // The receipt, launch and recipient searches go with a new query; the value search stays.
    t->edtbuscaValor->setText(u("1"));
    processa();
    EXPECT_EQ(grade(5), (QStringList{u("10,00"), u("100,00")}));
    escolhe(t->cbxTipo, u("Crédito"));
    EXPECT_TRUE(t->edtbuscaRecibo->text().isEmpty());
    EXPECT_EQ(t->edtbuscaValor->text(), u("1"));
    // Clearing the receipt search brings back 1,00, whose receipt is 3. The value search "1" still
    // holds back 9,00, and the order by value survives the new query.
    EXPECT_EQ(grade(5), (QStringList{u("1,00"), u("10,00"), u("100,00")}));
    EXPECT_TRUE(destacado(t->cbxTipo));
    EXPECT_FALSE(destacado(t->edtbuscaRecibo));

    // The recipient from the person search.
    TFrmCaixa::buscaNomePessoa() = [] { return std::optional<QString>(u("Cliente")); };
    // Emptied so that 9,00 is listed again; otherwise the recipient search could not show all four
    // rows.
    t->edtbuscaValor->clear();
    t->BtnFornecedor->click();
    processa();
    EXPECT_EQ(t->edtBuscaDestinatario->text(), u("Cliente"));
    EXPECT_EQ(grade(1).size(), 4);
    TFrmCaixa::buscaNomePessoa() = [] { return std::optional<QString>(u("Outro")); };
    t->BtnFornecedor->click();
    processa();
    // All entries belong to "Cliente Dez", so "Outro" matches none and the grid empties.
    EXPECT_EQ(grade(1).size(), 0);
}

TEST_F(TelaCaixa, F3LocalizaOLancamentoExato)
{
    caixa("000001", 1, "10,00", "C", "Dinheiro", "Venda de Produtos");
    // Begins with the number searched below, so a partial match could stop on this row instead of
    // "000002".
    caixa("0000022", 1, "9,00", "C", "Dinheiro", "Venda de Produtos");
    caixa("000002", 1, "100,00", "C", "Dinheiro", "Venda de Produtos");
    ASSERT_TRUE(abre());
    QString titulo;
    TFrmCaixa::pedeTexto() = [&](QWidget*, const QString& tit, const QString&) {
        titulo = tit;
        return std::optional<QString>(u("000002"));
    };
    t->ProcuraLancamentos->trigger();
    processa();
    EXPECT_EQ(titulo, u("Pesquisar número de lançamento"));
    EXPECT_EQ(t->DBGrid1->currentIndex().siblingAtColumn(1).data().toString(), u("000002"));
    // A number that is not found must leave the current row where it was.
    TFrmCaixa::pedeTexto() = [](QWidget*, const QString&, const QString&) { return std::optional<QString>(u("999")); };
    t->ProcuraLancamentos->trigger();
    processa();
    EXPECT_EQ(t->DBGrid1->currentIndex().siblingAtColumn(1).data().toString(), u("000002"));

    // The navigation buttons move in the listed rows.
    botao(t, "BtnMdUltimo")->click();
    // Three rows are listed, so the last is index 2; the clicks that follow go to 1, 0 and 1
    // again.
    EXPECT_EQ(t->DBGrid1->currentIndex().row(), 2);
    botao(t, "BtnMdAnterior")->click();
    EXPECT_EQ(t->DBGrid1->currentIndex().row(), 1);
    botao(t, "BtnMdPrimeiro")->click();
    EXPECT_EQ(t->DBGrid1->currentIndex().row(), 0);
    botao(t, "BtnMdProximo")->click();
    EXPECT_EQ(t->DBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(t->DBGrid1->currentIndex().model(), t->DBGrid1->model());
}

TEST_F(TelaCaixa, PaginasGuardadasEBotoesPorPagina)
{
    // The entry page can start a new record because 834 includes "N"; 835 has only "V", so the
    // same button is refused on the safe page. Nothing is granted for 836.
    permite(833, u("V"));
    permite(834, u("VN"));
    permite(835, u("V"));
    ASSERT_TRUE(abre());
    QList<std::pair<QWidget*, bool>> habilitacoes;
    QList<QWidget*> ativadas;
    int zerados = 0;
    // Installed after opening, so the records hold only what the page changes and clicks below
    // cause.
    t->ganchos.habilitaCampos = [&](QWidget* p, bool h) { habilitacoes.push_back({p, h}); };
    t->ganchos.paginaAtivada = [&](QWidget* p) { ativadas << p; };
    t->ganchos.zeraValores = [&] { ++zerados; };

    // Without the right on 836 the closing page sends the user back to the list.
    pagina(t->PgCtrolMdCadastro, t->TbsImprota);
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    EXPECT_EQ(mensagens().textos().value(0), u("Acesso Negado!"));
    // A refused page never reaches the activation hook, so its loading code does not run.
    EXPECT_TRUE(ativadas.isEmpty());

    pagina(t->PgCtrolMdCadastro, t->TbsCaixa);
    EXPECT_EQ(ativadas.value(0), t->TbsCaixa);
    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    EXPECT_TRUE(botao(t, "BtnMdPrimeiro")->isEnabled());

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    EXPECT_TRUE(botao(t, "BtnMdNovo")->isEnabled());
    EXPECT_FALSE(botao(t, "BtnMdPrimeiro")->isEnabled());
    EXPECT_FALSE(botao(t, "BtnMdImprimir")->isEnabled());
    ASSERT_FALSE(habilitacoes.isEmpty());
    // Entering the page locks its fields. Novo unlocks them, and leaving the edit locks them
    // again, each step being recorded as a page and flag pair.
    EXPECT_EQ(habilitacoes.last(), std::make_pair(static_cast<QWidget*>(t->TBSheetMdCadastroDados), false));
    botao(t, "BtnMdNovo")->click();
    processa();
    EXPECT_EQ(habilitacoes.last(), std::make_pair(static_cast<QWidget*>(t->TBSheetMdCadastroDados), true));
    EXPECT_TRUE(botao(t, "BtnMdSalvar")->isEnabled());
    EXPECT_TRUE(botao(t, "BtnMdCancelar")->isEnabled());
    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    // Salvar goes to the page's save.
    QWidget* salvo = nullptr;
    // Replaces the page's save and ends the edit by the cancel path, which is what locks the
    // fields and restores the buttons checked below.
    t->ganchos.salva = [&](QWidget* p) {
        salvo = p;
        t->BtnMdCancelarClick();
    };
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(salvo, t->TBSheetMdCadastroDados);
    EXPECT_TRUE(botao(t, "BtnMdNovo")->isEnabled());
    EXPECT_FALSE(botao(t, "BtnMdSalvar")->isEnabled());
    EXPECT_EQ(habilitacoes.last(), std::make_pair(static_cast<QWidget*>(t->TBSheetMdCadastroDados), false));

    // Novo on the safe page needs 835 "N": refused, nothing changes.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    // The count is compared because a refused Novo must not call the hook at all, not even with
    // the same values.
    const qsizetype antes = habilitacoes.size();
    botao(t, "BtnMdNovo")->click();
    processa();
    EXPECT_EQ(habilitacoes.size(), antes);
    EXPECT_FALSE(botao(t, "BtnMdSalvar")->isEnabled());
    EXPECT_EQ(mensagens().textos().last(), u("Acesso Negado!"));

    // Back on the list the query runs again, with the screen's reset.
    const int zeradosAntes = zerados;
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    EXPECT_GT(zerados, zeradosAntes);
    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    EXPECT_TRUE(botao(t, "BtnMdUltimo")->isEnabled());
}

// The hour window depends on a setting and on the company flag, both written before the screen
// opens. The setting is a list separated by semicolons, and the match ignores case: "LOJA NOITE"
// accepts "loja noite".
TEST_F(TelaCaixa, AInstalacaoDaJanelaDeHorasFiltraPelaHora)
{
    GravaIniQuillon(u("CAIXA"), u("FiltroHora"), u("outra;LOJA NOITE"));
    EstadoLogin().flagEmpresa = u("loja noite");
    const auto noite = [&](const char* lancto, QDate dia, QTime hora) {
        insere(db(), u("Caixa"), {{u("dsLancamento"), u(lancto)}, {u("cdPessoa"), 10}, {u("dsStatus"), u("E")},
                                  {u("cdPessoa_1"), 1}, {u("dtData"), dia}, {u("dtDataHora"), QDateTime(dia, hora)},
                                  {u("vlValor"), zv::Currency::deTexto(u("5")).paraVariant()}, {u("dsDeb_Cred"), u("C")},
                                  {u("dsExtenso"), u("Dinheiro")}, {u("dsCaixa"), u("Venda de Produtos")}});
    };
    noite("000001", hoje.addDays(-1), QTime(17, 0));
    noite("000002", hoje.addDays(-1), QTime(22, 0));
    noite("000003", hoje, QTime(5, 30));
    noite("000004", hoje, QTime(9, 0));
    ASSERT_TRUE(abre());
    EXPECT_FALSE(t->pnlFiltroHora->isHidden());
    // The window crosses midnight, so the period has to start on the previous day.
    EXPECT_EQ(t->DtInicial->date(), hoje.addDays(-1));
    // Of the four rows, 17:00 yesterday is too early and 09:00 today too late; 22:00 and 05:30
    // remain, and at 5,00 each they total 10,00.
    EXPECT_EQ(grade(1), (QStringList{u("000002"), u("000003")}));
    EXPECT_EQ(texto("edtCredDinheiro"), u("10,00"));
    // A half-typed hour lists nothing and shows no message.
    t->MskEdtHora2->setText(u("1"));
    processa();
    EXPECT_EQ(grade(1).size(), 0);
    EXPECT_EQ(texto("edtCredDinheiro"), u("0,00"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
    t->MskEdtHora2->setText(u("10:00"));
    processa();
    // Moving the end to 10:00 lets in the 09:00 row, while 17:00 of the day before stays out
    // because the start hour is unchanged.
    EXPECT_EQ(grade(1), (QStringList{u("000002"), u("000003"), u("000004")}));
}

// Counterpart of the previous test: without the setting the hour panel is hidden and the period
// starts on the fixed day itself.
TEST_F(TelaCaixa, SemAInstalacaoNaoHaJanelaDeHoras)
{
    ASSERT_TRUE(abre());
    EXPECT_TRUE(t->pnlFiltroHora->isHidden());
    EXPECT_EQ(t->DtInicial->date(), hoje);
}

TEST_F(TelaCaixa, FecharLiberaOItemDoMenu)
{
    ASSERT_TRUE(abre());
    EXPECT_EQ(TFrmCaixa::aberta(), t);
    fecha(u("MiCaixa"));
    EXPECT_TRUE(item(u("MiCaixa"))->isEnabled());
    // The static accessor must return null after closing, or callers would keep using a screen
    // that is gone.
    EXPECT_EQ(TFrmCaixa::aberta(), nullptr);
}

} // namespace
