#include "PreviaRelatorio.h"
#include "TesteCadastroMenu.h"
#include "TelasCaixa.h"
#include "TextoTeste.h"
#include "cash/caixa/FrmCaixa.h"
#include "cash/cofre/PaginaFechamento.h"
#include "cash/cofre/PaginasSuprimento.h"
#include "cash/resumos/FrmResumoCaixa.h"
#include "cash/resumos/RelCaixa.h"
#include "cash/resumos/ResumoCaixa.h"
#include "cash/resumos/ResumoOperador.h"
#include "cash/resumos/ResumoPeriodo.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <functional>

using namespace zv::teste;
using namespace zv::caixa;
using zv::Currency;

namespace {

QVariant dinheiro(const char* v) { return Currency::deTexto(QString::fromLatin1(v)).paraVariant(); }

// The first text printed under a component name, or empty.
QString impresso(const zv::rel::ModeloPaginas& m, const char* nome)
{
    return m.textosDe(QString::fromLatin1(nome)).value(0);
}

class ResumosCaixa : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasCaixa();
        zv::db::Relogio::fixaEstacao(QDateTime(hoje, QTime(10, 0)));
        for (auto [cd, nome] : {std::pair{1, "ANA GERENTE"}, std::pair{21, "OPERADOR A"}, std::pair{22, "OPERADOR B"}}) {
            insere(db(), u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), u(nome)}, {u("Ser"), u("U")}, {u("dsAtivo"), u("S")}});
            insere(db(), u("Funcionario"), {{u("cdPessoa"), cd}, {u("nmFuncionario"), u(nome)}});
        }
        insere(db(), u("Pessoa"), {{u("cdPessoa"), 30}, {u("nmPessoa"), u("CLIENTE")}, {u("dsAtivo"), u("S")}});
        for (auto [cd, nome] : {std::pair{50, "VISA"}, std::pair{51, "MASTERCARD"}}) {
            insere(db(), u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), u(nome)}, {u("dsAtivo"), u("S")}});
            insere(db(), u("Cartao"), {{u("cdPessoa"), cd}});
        }
        insere(db(), u("TpLancto"), {{u("cdTipo"), 1}, {u("dsCusto"), u("VENDAS")}, {u("dsStatus"), u("C")}});
        EstadoLogin().cdUsuario = u("1");
    }
    void TearDown() override
    {
        registraTela(u("MiCaixa"), {});
        registraTela(u("ResumoCaixa1"), {});
        TesteCadastroMenu::TearDown();
    }

    // The closing summaries of operators 21 (100,00 counted, 95,00 told) and 22 (50,00 and 50,00)
    // today, and the summary screen opened from the menu.
    TFrmResumoCaixa* fechamentoDeDoisOperadores()
    {
        TDAOResumoCaixa::salva(db(), {21, hoje, Currency::deTexto(u("100")), Currency(), Currency::deTexto(u("95")), Currency()});
        TDAOResumoCaixa::salva(db(), {22, hoje, Currency::deTexto(u("50")), Currency(), Currency::deTexto(u("50")), Currency()});
        p->show();
        processa();
        return abreItem<TFrmResumoCaixa>("ResumoCaixa1", 416, u("V"));
    }

    struct Lanc {
        const char* lancamento;
        int cdPessoa;
        const char* status;
        const char* categoria;
        const char* meio;
        const char* tipo;
        const char* valor;
        int operador = 21;
        const char* flag = "F";
        QVariant cdConvenio = {};
        int cdTipoCartao = 0;
        int parcelas = 1;
        int turno = 1;
        QDate dia = {};         // the cash day (today when not given)
        QDateTime efetiva = {}; // the moment the row was written
    };
    // A launch (unless it exists) and its cash row.
    void lanca(const Lanc& l)
    {
        if (um(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :l AND cdPessoa = :p AND dsStatus = :s"),
               {{"l", u(l.lancamento)}, {"p", l.cdPessoa}, {"s", u(l.status)}})
                .toInt()
            == 0)
            insere(db(), u("Lancto"), {{u("dsLancamento"), u(l.lancamento)}, {u("cdPessoa"), l.cdPessoa}, {u("dsStatus"), u(l.status)},
                                       {u("cdTipo"), 1}, {u("dtEmissao"), hoje}, {u("vlValor"), dinheiro(l.valor)},
                                       {u("cdConvenio"), l.cdConvenio}, {u("cdTipoCartao"), l.cdTipoCartao},
                                       {u("nrParcelas"), l.parcelas}});
        insere(db(), u("Caixa"), {{u("dsLancamento"), u(l.lancamento)}, {u("cdPessoa"), l.cdPessoa}, {u("dsStatus"), u(l.status)},
                                  {u("cdPessoa_1"), l.operador}, {u("dtData"), l.dia.isValid() ? l.dia : hoje},
                                  {u("dtEfetiva"), l.efetiva.isValid() ? QVariant(l.efetiva) : QVariant()}, {u("vlValor"), dinheiro(l.valor)},
                                  {u("dsDeb_Cred"), u(l.tipo)}, {u("dsExtenso"), u(l.meio)}, {u("dsCaixa"), u(l.categoria)},
                                  {u("dsFlag"), l.flag ? QVariant(u(l.flag)) : QVariant()}, {u("cdTurno"), l.turno}});
    }
    const QDate hoje{2026, 3, 16};
};

TEST(RegraSalvarResumo, OperadorERecebimento)
{
    struct Caso {
        const char* codigo;
        const char* dinheiro;
        const char* cheque;
        bool pode;
    };
    for (const Caso& c : {Caso{"21", "10,00", "0,00", true}, Caso{"21", "0,00", "0,50", true}, Caso{"21", "0,00", "0,00", false},
                          Caso{"", "10,00", "0,00", false}, Caso{"21", "1,2,3", "0,00", false}})
        EXPECT_EQ(podeSalvarResumo(u(c.codigo), u(c.dinheiro), u(c.cheque)), c.pode) << c.codigo << " " << c.dinheiro;
}

// One row per operator and day: a second save replaces the amounts, also from another connection,
// and a refused write says so and keeps the page as typed.
TEST_F(ResumosCaixa, SalvarResumoUmaLinhaPorOperadorEDia)
{
    ResumoDia r{21, hoje, Currency::deTexto(u("120")) + Currency::deTexto(u("-20")), Currency::deTexto(u("30")),
                Currency::deTexto(u("95")), Currency::deTexto(u("30"))};
    TDAOResumoCaixa::salva(db(), r);
    {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(db(), u("outraEstacao"));
        ASSERT_TRUE(outra.open());
        r.dinheiroRecebido = Currency::deTexto(u("100"));
        TDAOResumoCaixa::salva(outra, r);
        outra.close();
    }
    QSqlDatabase::removeDatabase(u("outraEstacao"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM ResumoCaixa")).toInt(), 1);
    EXPECT_EQ(Currency::deVariant(um(u("SELECT VlDinCaixa FROM ResumoCaixa"))).formata(), u("100,00"));
    EXPECT_EQ(Currency::deVariant(um(u("SELECT VlRecbDin FROM ResumoCaixa"))).formata(), u("100,00"));

    // Through the closing page.
    lanca({"000100", 21, "E", "Venda de Produtos", "Dinheiro", "C", "80"});
    permite(836, u("V"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("V"));
    ASSERT_TRUE(t);
    pagina(t->PgCtrolMdCadastro, t->TbsImprota);
    auto* f = acha<TPaginaFechamento>(t, u("PaginaFechamento"));
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u("OPERADOR A")));
    EXPECT_FALSE(f->BtnResumo->isEnabled());
    f->Button1->click();
    f->Edit16->setText(u("75"));
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->Edit16, &sai);
    ASSERT_TRUE(f->BtnResumo->isEnabled());

    recusa(u("ResumoCaixa"), u("UPDATE"));
    recusa(u("ResumoCaixa"), u("INSERT"));
    f->BtnResumo->click();
    EXPECT_EQ(mensagens().ultimo(), u("Não foi possivel salvar os dados!"));
    EXPECT_TRUE(f->BtnResumo->isEnabled());
    EXPECT_EQ(f->Edit16->text(), u("75,00"));
}

TEST_F(ResumosCaixa, SalvarResumoPelaPaginaGravaEZera)
{
    lanca({"000100", 21, "E", "Venda de Produtos", "Dinheiro", "C", "80"});
    permite(836, u("V"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("V"));
    ASSERT_TRUE(t);
    pagina(t->PgCtrolMdCadastro, t->TbsImprota);
    auto* f = acha<TPaginaFechamento>(t, u("PaginaFechamento"));
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u("OPERADOR A")));
    f->Button1->click();
    f->Edit16->setText(u("75"));
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->Edit16, &sai);
    for (int vez = 0; vez < 2; ++vez) {
        f->Edit16->setText(u("75"));
        QApplication::sendEvent(f->Edit16, &sai);
        f->BtnResumo->click();
        EXPECT_EQ(mensagens().ultimo(), u("Lançamento confirmado com sucesso!"));
    }
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM ResumoCaixa")).toInt(), 1);
    EXPECT_EQ(Currency::deVariant(um(u("SELECT VlDinCaixa FROM ResumoCaixa"))).formata(), u("80,00"));
    EXPECT_EQ(f->Edit16->text(), u("0,00"));
    EXPECT_FALSE(f->BtnResumo->isEnabled());
}

// The operator's summary of the day saved by another station after this page read it is not
// overwritten: "Salvar Resumo" is refused and the page shows the summary as stored; the next press
// writes what the user types over that, keeping an amount another station changed meanwhile.
TEST_F(ResumosCaixa, SalvarResumoNaoSobrepoeODeOutraEstacao)
{
    lanca({"000100", 21, "E", "Venda de Produtos", "Dinheiro", "C", "80"});
    permite(836, u("V"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("V"));
    ASSERT_TRUE(t);
    pagina(t->PgCtrolMdCadastro, t->TbsImprota);
    auto* f = acha<TPaginaFechamento>(t, u("PaginaFechamento"));
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u("OPERADOR A")));
    f->Button1->click();
    substitui(f->Edit16, u("75"));
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->Edit16, &sai);
    ASSERT_TRUE(f->BtnResumo->isEnabled());
    TDAOResumoCaixa::salva(outraEstacao(), {21, hoje, Currency::deTexto(u("80")), Currency(), Currency::deTexto(u("90")), Currency()});
    const auto recebido = [&] { return Currency::deVariant(um(u("SELECT VlRecbDin FROM ResumoCaixa"))).formata(); };
    clica(f->BtnResumo);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaAlterada(u("o resumo do caixa do operador 21 de 16/03/2026")));
    EXPECT_EQ(recebido(), u("90,00"));
    EXPECT_EQ(f->Edit16->text(), u("90,00"));
    foto(f, u("resumo_caixa_recusa.png"));
    // Between the refusal and the next press another station records a cheque received.
    zv::db::executa(outraEstacao(), u("UPDATE ResumoCaixa SET VlRecbCheque = 30 WHERE CdPessoa = 21"));
    substitui(f->Edit16, u("75"));
    QApplication::sendEvent(f->Edit16, &sai);
    clica(f->BtnResumo);
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento confirmado com sucesso!"));
    EXPECT_EQ(recebido(), u("75,00"));
    EXPECT_EQ(Currency::deVariant(um(u("SELECT VlRecbCheque FROM ResumoCaixa"))).formata(), u("30,00"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM ResumoCaixa")).toInt(), 1);
}

// "Resumo &2": two deposit means of one line are added; exchanges leave the cash sales, the
// "Crédito Revelação" rows the cash payments; open balances of the whole store.
TEST_F(ResumosCaixa, ResumoDoPeriodo)
{
    lanca({"000101", 30, "E", "Venda de Produtos", "Depóst Bancário", "C", "100"});
    lanca({"000102", 30, "E", "Venda de Produtos", "Depóst Cartão", "C", "50"});
    lanca({"000103", 30, "E", "Venda de Produtos", "Dinheiro", "C", "1000"});
    lanca({"000104", 30, "E", "Troca Mercadoria", "Dinheiro", "D", "150"});
    lanca({"000105", 30, "P", "Pagamento de Contas", "Dinheiro", "D", "100"});
    lanca({"000106", 30, "P", "Pagamento de Contas", "Dinheiro", "D", "50"});
    lanca({"000107", 30, "E", "Crédito Revelação", "Credito", "C", "20"});
    lanca({"000108", 30, "E", "Venda de Produtos", "Vend Prazo", "C", "300"});
    lanca({"000109", 30, "R", "Recebimento de Contas", "Dinheiro", "C", "120"});
    insere(db(), u("Parcela"), {{u("dsLancamento"), u("000108")}, {u("cdPessoa"), 30}, {u("dsStatus"), u("E")},
                                {u("dsDocumento"), u("000108-1/1")}, {u("vlValor"), dinheiro("300")},
                                {u("vlAmortizado"), dinheiro("40")}, {u("dtVencimento"), hoje.addDays(30)}});

    const ResumoPeriodo r = calculaResumoPeriodo(db(), hoje, hoje);
    EXPECT_EQ(r.valor(u("Qrl_Dep1")).formata(), u("150,00"));
    EXPECT_EQ(r.valor(u("QRLDinheiro1")).formata(), u("850,00"));
    EXPECT_EQ(r.valor(u("QRL_DINHEIRO4")).formata(), u("130,00"));
    EXPECT_EQ(r.valor(u("QrlVistaTotal")).formata(), u("1.000,00"));
    EXPECT_EQ(r.valor(u("QrlReceber")).formata(), u("260,00"));
    EXPECT_EQ(r.valor(u("QrlTotDiferenca")).formata(), u("180,00"));

    permite(32, u("VI"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("VI"));
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->BtnResumo2->isEnabled());
    const auto m = previa([&] { t->BtnResumo2->click(); }, u("resumo_caixa2.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(impresso(*m, "Qrl_Dep1"), u("150,00"));
    EXPECT_EQ(impresso(*m, "QRLDinheiro1"), u("850,00"));
    EXPECT_TRUE(m->textos().contains(u("Resumo do caixa no período de : 16/03/2026 a 16/03/2026")));
    fotoPagina(*m, 0, u("resumo_caixa2_pagina.png"));
}

// An opening made by a user who is not an employee is one of the sheet's rows, as it is one of the
// screen's movements: its money is "Abertura/Suprimento", not cash sales.
TEST_F(ResumosCaixa, FolhaDeCaixaComAberturaDeQuemNaoEFuncionario)
{
    insere(db(), u("Pessoa"), {{u("cdPessoa"), 99}, {u("nmPessoa"), u("ADMIN")}, {u("Ser"), u("U")}, {u("dsAtivo"), u("S")}});
    lanca({"000500", 30, "E", "Venda de Produtos", "Dinheiro", "C", "50"});
    lanca({"000501", 30, "E", "Abertura", "Dinheiro", "C", "100", 99});
    FiltrosLancamentos f;
    f.inicio = f.fim = hoje;
    f.turno = 1;
    const auto linhas = leFolhaCaixa(db(), f, VarianteFolha::Geral, 0);
    QStringList vistos;
    for (const auto& l : linhas)
        vistos << l.lancamento + QLatin1Char(' ') + l.descricao;
    EXPECT_EQ(vistos.size(), leLancamentos(db(), f).size());
    EXPECT_TRUE(vistos.contains(u("000501 Abertura"))) << vistos.join(u(", ")).toStdString();
}

// The cash sheet: card sales and card receipts by kind and brand; a second pass (printing from
// the preview) gives the same figures, also when the period's only card receipt is one receipt
// paid by one card.
TEST_F(ResumosCaixa, FolhaDeCaixaCartoes)
{
    lanca({"000200", 30, "E", "Venda de Produtos", "Cartão", "C", "100", 21, "F", 50, 1, 3});
    // A receipt paid by card: the receipt's launch names no brand; the card launch of the same
    // number and day does.
    lanca({"000300", 30, "R", "Recebimento de Contas", "Cartão", "C", "80"});
    insere(db(), u("Lancto"), {{u("dsLancamento"), u("000300")}, {u("cdPessoa"), 51}, {u("dsStatus"), u("B")}, {u("cdTipo"), 1},
                               {u("dtEmissao"), hoje}, {u("vlValor"), dinheiro("80")}, {u("cdConvenio"), 51},
                               {u("cdTipoCartao"), 2}, {u("nrParcelas"), 1}});
    lanca({"000400", 30, "E", "Venda de Produtos", "Dinheiro", "C", "50"});
    lanca({"000401", 30, "E", "Abertura", "Dinheiro", "C", "100"});

    FiltrosLancamentos f;
    f.inicio = f.fim = hoje;
    f.turno = 1;
    const auto linhas = leFolhaCaixa(db(), f, VarianteFolha::Geral, 0);
    ASSERT_EQ(linhas.size(), 4);
    FiltrosLancamentos debitos = f;
    debitos.tipo = u("Débito");
    EXPECT_TRUE(leFolhaCaixa(db(), debitos, VarianteFolha::Geral, 0).isEmpty());
    TFrmRelCaixa::Cabecalho c;
    c.inicio = c.fim = hoje;
    c.somarAbertura = false;
    TFrmRelCaixa rel(c, linhas, somaLancamentos(leLancamentos(db(), f)), bandeirasFolha(db()));
    for (int passo = 0; passo < 2; ++passo) {
        const auto m = rel.QRMdRel.monta();
        EXPECT_EQ(impresso(*m, "QRLblTipo1"), u("100,00")) << passo;
        EXPECT_EQ(impresso(*m, "QRLblTipo2Recebimento"), u("80,00")) << passo;
        EXPECT_EQ(impresso(*m, "QRMemoCartoes"), u("Mastercard\nVisa")) << passo;
        EXPECT_EQ(impresso(*m, "QRMemoValores"), u("0,00\n100,00")) << passo;
        EXPECT_EQ(impresso(*m, "QRMemoValoresRecebimento"), u("80,00\n0,00")) << passo;
        EXPECT_EQ(impresso(*m, "QRLblAbertura"), u("100,00"));
        EXPECT_EQ(impresso(*m, "QRLblDinheiro"), u("50,00"));
        EXPECT_EQ(impresso(*m, "QRLabel29"), u("Total (- Abertura)"));
        EXPECT_EQ(impresso(*m, "QRLblSaldoDinheiro"), u("50,00"));
        EXPECT_TRUE(m->textos().contains(u("Cartão Deb.")));
    }

    // The card sheet lists the card rows only: the brand's name, the receipt's person.
    f.formaPag = u("Cartão");
    const auto cartoes = leFolhaCaixa(db(), f, VarianteFolha::Cartao, 7);
    ASSERT_EQ(cartoes.size(), 2);
    EXPECT_EQ(cartoes[0].nome, u("CLIENTE"));
    EXPECT_EQ(cartoes[1].nome, u("VISA"));
    EXPECT_EQ(cartoes[1].parcela, u("3 x"));
}

// The cash sheet by category (and in its default order): a category the store named with an accent
// or in lower case takes its place among the others by the reader's order.
TEST_F(ResumosCaixa, FolhaDeCaixaPorCategoriaNaOrdemDoLeitor)
{
    lanca({"000501", 30, "E", "Venda de Produtos", "Dinheiro", "C", "10"});
    lanca({"000502", 30, "E", "Água e Luz", "Dinheiro", "D", "5"});
    lanca({"000503", 30, "E", "bonificação", "Dinheiro", "C", "7"});
    FiltrosLancamentos f;
    f.inicio = f.fim = hoje;
    f.turno = 1;
    for (int ordem : {3, 0}) {
        QStringList categorias;
        for (const LinhaFolhaCaixa& l : leFolhaCaixa(db(), f, VarianteFolha::Geral, ordem))
            categorias << l.descricao;
        EXPECT_EQ(categorias, (QStringList{u("Água e Luz"), u("bonificação"), u("Venda de Produtos")})) << ordem;
    }
}

// Cash rows keep the moment they were written. Every report of one cash day takes the row written
// at 23:59:59 of that day and none of the rows of the days around it, written a minute apart.
TEST_F(ResumosCaixa, RelatoriosDoDiaComLinhasDeUltimaHora)
{
    const struct {
        const char* lancamento;
        QDate dia;
        QTime hora;
        const char* valor;
    } linhas[] = {
        {"000701", hoje.addDays(-1), QTime(23, 59, 30), "7"},
        {"000702", hoje, QTime(0, 0, 30), "20"},
        {"000703", hoje, QTime(23, 59, 59), "30"},
        {"000704", hoje.addDays(1), QTime(0, 0, 30), "9"},
    };
    for (const auto& l : linhas) {
        Lanc v{l.lancamento, 30, "E", "Venda de Produtos", "Dinheiro", "C", l.valor};
        v.dia = l.dia;
        v.efetiva = QDateTime(l.dia, l.hora);
        lanca(v);
    }
    FiltrosLancamentos f;
    f.inicio = f.fim = hoje;
    const auto soma = [](const auto& linhas, auto valor) {
        Currency s;
        for (const auto& l : linhas)
            s += valor(l);
        return s;
    };
    const std::pair<const char*, std::function<Currency()>> relatorios[] = {
        {"lista do caixa", [&] { return soma(leLancamentos(db(), f), [](const LinhaLancamento& l) { return l.valor; }); }},
        {"folha de caixa", [&] { return soma(leFolhaCaixa(db(), f, VarianteFolha::Geral, 0), [](const LinhaFolhaCaixa& l) { return l.valor; }); }},
        {"resumo do período", [&] { return soma(secaoResumoCaixa(db(), hoje, hoje, 1), [](const LinhaSecaoResumo& l) { return l.valor; }); }},
        {"resumo do operador", [&] { return somasOperador(db(), 21, hoje, hoje).total(); }},
        {"fechamento diário", [&] { return ImportaFechamento(db(), hoje, 21).ecf.movimentoDinheiro; }},
    };
    for (const auto& [nome, valor] : relatorios)
        EXPECT_EQ(valor().formata(2, false), u("50,00")) << nome;
}

// The sheet of one turn: each variant (and both halves of the card sheet's union) lists that turn's
// rows only, the turn chosen as its number ("01" to "04" on the screen is the item's position).
TEST_F(ResumosCaixa, FolhaDeCaixaPorTurno)
{
    for (int turno = 1; turno <= 4; ++turno) {
        const QByteArray venda = QByteArray("00050") + QByteArray::number(turno);
        const QByteArray recebido = QByteArray("00060") + QByteArray::number(turno);
        Lanc cartao{venda.constData(), 30, "E", "Venda de Produtos", "Cartão", "C", "10", 21, "F", 50, 1, 1};
        cartao.turno = turno;
        lanca(cartao);
        Lanc recebimento{recebido.constData(), 30, "R", "Recebimento de Contas", "Cartão", "C", "20"};
        recebimento.turno = turno;
        lanca(recebimento);
    }
    const struct {
        int turno;
        QStringList lancamentos;
    } casos[] = {
        {0, {u("000501"), u("000502"), u("000503"), u("000504"), u("000601"), u("000602"), u("000603"), u("000604")}},
        {1, {u("000501"), u("000601")}},
        {3, {u("000503"), u("000603")}},
        {4, {u("000504"), u("000604")}},
    };
    for (const auto& c : casos) {
        FiltrosLancamentos f;
        f.inicio = f.fim = hoje;
        f.turno = c.turno;
        for (VarianteFolha v : {VarianteFolha::Geral, VarianteFolha::Cartao}) {
            QStringList lidos;
            for (const LinhaFolhaCaixa& l : leFolhaCaixa(db(), f, v, 1))
                lidos << l.lancamento;
            lidos.sort();
            EXPECT_EQ(lidos, c.lancamentos) << "turno " << c.turno << (v == VarianteFolha::Geral ? " geral" : " cartões");
        }
    }
}

// "&Imprimir" on the list page: the openings added or not to the credit total, as answered.
TEST_F(ResumosCaixa, FolhaPelaTela)
{
    lanca({"000400", 30, "E", "Venda de Produtos", "Dinheiro", "C", "50"});
    lanca({"000401", 30, "E", "Abertura", "Dinheiro", "C", "100"});
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("VI"));
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->BtnMdImprimir->isEnabled());
    mensagens().responde({true});
    const auto m = previa([&] { t->BtnMdImprimir->click(); }, u("folha_caixa.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(impresso(*m, "QRLabel29"), u("Total (+ Abertura)"));
    EXPECT_EQ(impresso(*m, "QRLblTotalCredito"), u("150,00"));
    EXPECT_EQ(impresso(*m, "QRLblSaldoDinheiro"), u("150,00"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    fotoPagina(*m, 0, u("folha_caixa_pagina.png"));

    // Without the print right nothing is asked or printed.
    for (auto& linha : EstadoLogin().Permissoes)
        if (linha[0] == u("32"))
            linha[5].clear(); // "I"
    const int perguntas = mensagens().textos().size();
    EXPECT_FALSE(previa([&] { t->BtnMdImprimir->click(); }, {}));
    EXPECT_EQ(mensagens().textos().size(), perguntas + 1);
    EXPECT_EQ(mensagens().ultimo(), u("Acesso Negado!"));
}

// The sheet's summary and its rows come from one read made when "&Imprimir" is pressed: an opening
// of 100,00 written after the list was shown (by another workstation) is in the screen's boxes as
// well as in the sheet's rows. The sale of 50,00 prints as cash, the opening apart, the balance
// 50,00; the screen shows the same boxes.
TEST_F(ResumosCaixa, FolhaLeTelaELinhasNumaLeituraSo)
{
    lanca({"000400", 30, "E", "Venda de Produtos", "Dinheiro", "C", "50"});
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("VI"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->edtCredDinheiro->text(), u("50,00"));
    lanca({"000401", 30, "E", "Abertura", "Dinheiro", "C", "100"});
    mensagens().responde({false});
    const auto m = previa([&] { t->BtnMdImprimir->click(); }, {});
    ASSERT_TRUE(m);
    fotoPagina(*m, 0, u("folha_caixa_uma_leitura.png"));
    EXPECT_EQ(impresso(*m, "QRLblAbertura"), u("100,00"));
    EXPECT_EQ(impresso(*m, "QRLblDinheiro"), u("50,00"));
    EXPECT_EQ(impresso(*m, "QRLabel29"), u("Total (- Abertura)"));
    EXPECT_EQ(impresso(*m, "QRLblTotalCredito"), u("50,00"));
    EXPECT_EQ(impresso(*m, "QRLblSaldoDinheiro"), u("50,00"));
    EXPECT_EQ(t->edtCredDinheiro->text(), u("150,00"));
    EXPECT_EQ(t->EdtSaldo->text(), u("150,00"));
}

// "Resumo &1": one operator's amounts by line, the totals, and the grand total that every
// preparation starts again.
TEST_F(ResumosCaixa, ResumoDoOperador)
{
    lanca({"000500", 30, "E", "Venda de Produtos", "Dinheiro", "C", "1000"});             // back office: left
    lanca({"000501", 30, "E", "Venda de Produtos", "Dinheiro", "C", "1070", 21, nullptr});  // no flag: right
    lanca({"000502", 30, "F", "Venda de Produtos", "Dinheiro", "C", "5"});                // status "F": right
    lanca({"000503", 30, "N", "Sangria", "Dinheiro", "D", "30"});
    lanca({"000504", 30, "N", "Abertura", "Dinheiro", "C", "50"});
    lanca({"000505", 30, "X", "Venda de Produtos", "Dinheiro", "C", "9"});                // neither
    lanca({"000506", 30, "E", "Venda de Produtos", "Dinheiro", "C", "40", 22});           // another operator

    const SomasOperador s = somasOperador(db(), 21, hoje, hoje);
    EXPECT_EQ(s.valor("QrlDinheiro").formata(), u("1.000,00"));
    EXPECT_EQ(s.valor("QrlDinheiroN").formata(), u("1.075,00"));
    EXPECT_EQ(s.valor("QrlSangriaD").formata(), u("30,00"));
    EXPECT_EQ(s.total().formata(), u("1.050,00"));
    EXPECT_EQ(s.total2().formata(), u("1.020,00"));
    EXPECT_EQ(s.fechamento().formata(), u("2.095,00"));

    TFrmRelResumoCaixa rel(operadoresResumo(db(), 21, hoje, hoje), hoje, hoje, false, db());
    for (int passo = 0; passo < 2; ++passo) {
        const auto m = rel.QRMdRel.monta();
        EXPECT_EQ(impresso(*m, "QrlTotal"), u("1.050,00"));
        // The right total alone is printed without the thousands point.
        EXPECT_EQ(impresso(*m, "QrlDinheiroN"), u("1.075,00"));
        EXPECT_EQ(impresso(*m, "QrlTotalFora"), u("1075,00"));
        EXPECT_EQ(impresso(*m, "QrlTotalGeral"), u("2.095,00")) << passo;
    }
    // The operator's own code beside his name; the administrator, who has no person, shows none.
    lanca({"000507", 30, "E", "Venda de Produtos", "Dinheiro", "C", "12", 0});
    for (const auto& [codigo, esperado] : {std::pair{21, "21"}, std::pair{0, ""}}) {
        TFrmRelResumoCaixa r(operadoresResumo(db(), codigo, hoje, hoje), hoje, hoje, false, db());
        const auto m = r.QRMdRel.monta();
        EXPECT_EQ(impresso(*m, "QRDBCodigo"), u(esperado)) << codigo;
    }

    // From the screen: with "<Todos>" chosen no report, a word instead.
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("VI"));
    ASSERT_TRUE(t);
    EXPECT_FALSE(previa([&] { t->BtnMdResumo->click(); }, {}));
    EXPECT_EQ(mensagens().ultimo(), u("É preciso selecionar um operador de caixa!"));
    const int i = t->CmbConsulta->findText(u("OPERADOR A"));
    t->CmbConsulta->setCurrentIndex(i);
    t->CmbCodigo->setCurrentIndex(i);
    processa();
    const auto m = previa([&] { t->BtnMdResumo->click(); }, u("resumo_operador.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(impresso(*m, "QrlPeriodo"), u("Período: 16/03/2026 a 16/03/2026"));
}

// The cash-closing summary screen: the operators of the period's summaries, one chosen or all,
// the differences; codes and dates bound.
TEST_F(ResumosCaixa, ResumoDeFechamento)
{
    TDAOResumoCaixa::salva(db(), {21, hoje, Currency::deTexto(u("1100")), Currency(), Currency::deTexto(u("1095")), Currency()});
    TDAOResumoCaixa::salva(db(), {22, hoje, Currency::deTexto(u("50")), Currency::deTexto(u("10")), Currency::deTexto(u("50")),
                                  Currency::deTexto(u("12"))});
    p->show(); // the screen is sized to the shown main window
    processa();
    auto* t = abreItem<TFrmResumoCaixa>("ResumoCaixa1", 416, u("V"));
    ASSERT_TRUE(t);
    QStringList nomes;
    for (int i = 0; i < t->CbxNome->count(); ++i)
        nomes << t->CbxNome->itemText(i);
    EXPECT_EQ(nomes, (QStringList{u("OPERADOR A"), u("OPERADOR B"), u("<<(Todos)>>")}));
    EXPECT_EQ(t->Codigos_Selecionados, u("21,22"));
    t->CbxNome->setCurrentIndex(0);
    EXPECT_EQ(t->CbxCod->text(), u("21"));
    foto(p, u("resumo_fechamento.png"));
    auto m = previa([&] { t->BtnMdImprimir->click(); }, u("resumo_fechamento_previa.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("QRDBDifDin")), QStringList{u("-5,00")});
    // Every amount of this report prints without the thousands point.
    EXPECT_EQ(m->textosDe(u("QRDBVlDinCaixa")), QStringList{u("1100,00")});
    EXPECT_TRUE(m->textosDe(u("QRDBnmPessoa")).isEmpty());

    t->CbxNome->setCurrentIndex(2);
    EXPECT_TRUE(t->CbxCod->text().isEmpty());
    m = previa([&] { t->BtnMdImprimir->click(); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("QRDBDifCheque")), (QStringList{u("0,00"), u("2,00")}));
    EXPECT_EQ(impresso(*m, "QRExprDifDin"), u("-5,00"));
    EXPECT_EQ(impresso(*m, "QRExprVlDinCaixa"), u("1150,00"));

    // An operator chosen, then the period changed: he stays chosen while the period lists him, and
    // when it does not, neither his name nor his code is left to filter the print by.
    t->CbxNome->setCurrentIndex(1);
    ASSERT_EQ(t->CbxCod->text(), u("22"));
    t->DtInicial->setDate(hoje.addDays(-1));
    EXPECT_EQ(t->CbxNome->currentText(), u("OPERADOR B"));
    EXPECT_EQ(t->CbxCod->text(), u("22"));
    t->DtInicial->setDate(hoje.addDays(1));
    t->DtFinal->setDate(hoje.addDays(1));
    EXPECT_EQ(t->CbxNome->count(), 1);
    EXPECT_EQ(t->Codigos_Selecionados, u("0"));
    EXPECT_TRUE(t->CbxNome->currentText().isEmpty());
    EXPECT_TRUE(t->CbxCod->text().isEmpty());
}

// The period line names the operator whose summaries print: a name typed that is no operator of the
// list prints every operator's rows (each under its name) as "<<(Todos)>>", and an emptied box keeps
// no operator chosen before.
TEST_F(ResumosCaixa, ResumoDeFechamentoComNomeDigitado)
{
    auto* t = fechamentoDeDoisOperadores();
    ASSERT_TRUE(t);
    t->CbxNome->setCurrentIndex(0);
    ASSERT_EQ(t->CbxCod->text(), u("21"));
    for (const QString& digitado : {u("OUTRO OPERADOR"), QString()}) {
        if (digitado.isEmpty()) {
            t->CbxNome->setFocus();
            t->CbxNome->lineEdit()->selectAll();
            tecla(t->CbxNome, Qt::Key_Delete);
        } else {
            digitaSobre(t->CbxNome, digitado);
        }
        EXPECT_TRUE(t->CbxCod->text().isEmpty()) << digitado.toStdString();
        auto m = previa([&] { clicaComMouse(t->BtnMdImprimir); }, {});
        ASSERT_TRUE(m);
        const QString periodo = m->textosDe(u("QRLbPeriodo")).value(0);
        EXPECT_TRUE(periodo.endsWith(u("Operador: <<(Todos)>>"))) << periodo.toStdString();
        QStringList operadores = m->textosDe(u("QRDBnmPessoa"));
        operadores.sort();
        EXPECT_EQ(operadores, (QStringList{u("OPERADOR A"), u("OPERADOR B")})) << digitado.toStdString();
    }
}

// Two operators of one name: the second, chosen with the keys, is the operator whose code the
// print takes, not the first one of the name.
TEST_F(ResumosCaixa, ResumoDeFechamentoDeDoisOperadoresDeUmNome)
{
    zv::db::executa(db(), u("UPDATE Funcionario SET nmFuncionario = 'OPERADOR A' WHERE cdPessoa = 22"));
    auto* t = fechamentoDeDoisOperadores();
    ASSERT_TRUE(t);
    t->CbxNome->setFocus();
    tecla(t->CbxNome, Qt::Key_Down);
    ASSERT_EQ(t->CbxCod->text(), u("21"));
    tecla(t->CbxNome, Qt::Key_Down);
    EXPECT_EQ(t->CbxNome->currentText(), u("OPERADOR A"));
    EXPECT_EQ(t->CbxCod->text(), u("22"));
}

// The supply page's lists: the print right of the page, and a word when the period has none.
TEST_F(ResumosCaixa, ListasDeSangriaESuprimento)
{
    insere(db(), u("Lancto"), {{u("dsLancamento"), u("000600")}, {u("cdPessoa"), 21}, {u("dsStatus"), u("N")}, {u("cdTipo"), 1},
                               {u("dtEmissao"), hoje}, {u("dsObs"), u("Troco do dia")}});
    lanca({"000600", 21, "N", "Sangria Zivavideze", "Dinheiro", "D", "200"});
    lanca({"000601", 21, "N", "Sangria", "Dinheiro", "D", "35"});
    permite(834, u("VI"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("V"));
    ASSERT_TRUE(t);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    auto* sup = acha<TPaginaSuprimento>(t, u("PaginaSuprimento"));
    auto m = previa([&] { sup->BitBtn1->click(); }, u("lista_sangrias.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(impresso(*m, "QRExprTotal"), u("235,00"));
    EXPECT_TRUE(m->textos().contains(u("Troco do dia")));
    EXPECT_TRUE(m->textos().contains(u("Relatório das sangrias")));

    m = previa([&] { sup->btn1->click(); }, {});
    ASSERT_TRUE(m);
    EXPECT_EQ(mensagens().ultimo(), u("Não foi encontrado lançamentos para este período!"));
    EXPECT_TRUE(m->textos().contains(u("Relatório dos suprimentos")));
}

} // namespace
