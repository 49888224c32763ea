#include "PassosBoleto.h"
#include "PreviaRelatorio.h"
#include "TesteReceber.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "receivables/juros/CalculoJuros.h"
#include "receivables/juros/cdRecJuros.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;
using namespace zv::receber;

namespace {

// Fine and daily interest of one instalment: once the fine, simple interest per day on the balance,
// two decimals; rates at or below zero charge nothing.
TEST(AcrescimoAtraso, MultaUmaVezJurosSimplesPorDia)
{
    struct Caso {
        const char* saldo;
        double multa, juros;
        int dias;
        const char* esperado;
    } casos[] = {
        {"1000,00", 2, 0.033, 30, "29,90"}, {"1000,00", 2, 0.033, 10, "23,30"}, {"100,00", 2, 0.33, 10, "5,30"},
        {"1000,00", 0, 0, 30, "0,00"},      {"1000,00", -2, -1, 30, "0,00"},    {"333,33", 0, 0.1, 1, "0,33"},
        {"0,00", 2, 0.033, 30, "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(acrescimoAtraso(zv::Currency::deTexto(QString::fromUtf8(c.saldo)), c.multa, c.juros, c.dias).formata(2, false),
                  QString::fromUtf8(c.esperado))
            << c.saldo << " " << c.multa << " " << c.juros << " " << c.dias;
}

class Juros : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        permite(true);
        pessoa(10, u("Ana Cliente"));
        pessoa(11, u("Bruno Cliente"));
        centroCusto(1, u("Vendas a prazo"));
        hoje = zv::db::Relogio::agoraEstacao().date();
    }
    void TearDown() override
    {
        delete tela;
        processa();
        TesteReceber::TearDown();
    }
    // Tag 26 with every mode, or without "A".
    static void permite(bool alterar)
    {
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = QStringLiteral("26");
        for (int i = 1; i <= 6; ++i)
            linha[i] = QStringLiteral("X");
        if (!alterar)
            linha[2].clear();
    }
    FiltroJuros filtro(int pessoa) const
    {
        FiltroJuros f;
        f.cdPessoa = pessoa;
        f.inicial = hoje.addDays(-3650);
        f.final = hoje;
        f.dataInicio = hoje;
        f.base = hoje;
        return f;
    }
    QVariant parcela(const QString& lancamento, int n, const char* coluna)
    {
        return um(u("SELECT %1 FROM Parcela WHERE dsLancamento = :l AND nrParcelas = :n").arg(QString::fromUtf8(coluna)),
                  {{"l", lancamento}, {"n", n}});
    }
    QString dinheiroParcela(const QString& lancamento, int n, const char* coluna)
    {
        return zv::Currency::deVariant(parcela(lancamento, n, coluna)).formata(2, false);
    }
    QDate vencimento(const QString& lancamento, int n)
    {
        return zv::db::momentoDe(parcela(lancamento, n, "dtVencimento")).date();
    }
    TFrmCdRecJuros* abreForm(int pessoa, const QString& nome, const QString& juros, const QString& multa)
    {
        OrigemJuros o;
        o.cdPessoa = pessoa;
        o.nomeDevedor = nome;
        o.juros = juros;
        o.multa = multa;
        o.aposSalvar = [this] { ++atualizacoes; };
        auto* f = new TFrmCdRecJuros(o);
        f->mostra();
        processa();
        return f;
    }
    static QString celula(QTableWidget* g, int linha, int coluna)
    {
        return g->item(linha, coluna) ? g->item(linha, coluna)->text() : QString();
    }

    QDate hoje;
    TFrmCdRecJuros* tela = nullptr;
    int atualizacoes = 0;
};

} // namespace

// Only the debtor's open instalments due before today (or the run date) are listed: not customer
// credit, not card documents, not settled ones, not another debtor's; a launch limits the list.
TEST_F(Juros, ListaAsParcelasVencidasDoDevedor)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}, {"500,00", "0", hoje}, {"80,00", "0", hoje.addDays(-1)}});
    documento(u("101"), 10, u("B"), 1, {{"200,00", "200,00", hoje.addDays(-40), hoje.addDays(-35)}, {"70,00", "20,00", hoje.addDays(-5)}});
    documento(u("102"), 10, u("Y"), 1, {{"300,00", "0", hoje.addDays(-20)}});
    documento(u("103"), 10, u("B"), 1, {{"400,00", "0", hoje.addDays(-20)}}, {{"cdConvenio", 55}});
    documento(u("104"), 11, u("B"), 1, {{"600,00", "0", hoje.addDays(-20)}});

    const QList<ParcelaJuros> l = carregaParcelasJuros(db(), filtro(10));
    QStringList vistas;
    for (const ParcelaJuros& p : l)
        vistas << p.dsLancamento + u("/") + QString::number(p.nrParcela) + u(" ") + p.celulas[jSaldo] + u(" ") + p.celulas[jAtraso];
    EXPECT_EQ(vistas, (QStringList{u("100/1 1.000,00 30"), u("101/2 50,00 5"), u("100/3 80,00 1")}));
    EXPECT_EQ(l[0].celulas[jVencimento], hoje.addDays(-30).toString(u("dd/MM/yyyy")));
    EXPECT_EQ(l[0].celulas[jStatus], u("B"));

    FiltroJuros f = filtro(10);
    f.lancamento = u(" 101 ");
    ASSERT_EQ(carregaParcelasJuros(db(), f).size(), 1);
    // A final date after the run date is cut back to it: today's instalment stays out.
    f = filtro(10);
    f.final = hoje.addDays(10);
    EXPECT_EQ(carregaParcelasJuros(db(), f).size(), 3);
}

// The save adds the surcharge, takes the discount and the whole note (up to the column's 500
// characters: not 20, nor the 200 the grid lets one type) and moves the due date to today, with one
// event-log row.
TEST_F(Juros, SalvarAcrescentaOAcrescimoEMoveOVencimento)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
    zv::db::executa(db(), u("UPDATE Parcela SET vlAcrescimo = :a"), {{"a", dinheiro("5,00")}});
    GravacaoJuros g;
    g.cdPessoa = 10;
    g.listadas = carregaParcelasJuros(db(), filtro(10));
    ASSERT_EQ(g.listadas.size(), 1);
    QList<QStringList> linhas{g.listadas[0].celulas};
    EXPECT_EQ(calculaJurosMulta(linhas, 2, 0.033).formata(2, false), u("30,05"));
    const QString nota = QString(250, QLatin1Char('x'));
    linhas[0][jObservacao] = nota;
    linhas[0][jDesconto] = u("1,50");
    g.linhas = linhas;
    g.hoje = hoje;
    ASSERT_TRUE(salvaJuros(db(), g));
    EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlAcrescimo"), u("35,05"));
    EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlDesconto"), u("1,50"));
    EXPECT_EQ(vencimento(u("100"), 1), hoje);
    EXPECT_EQ(parcela(u("100"), 1, "dsObservacao").toString(), nota);
}

// Without tag 26 "A" nothing is written; an instalment changed on another workstation after the
// listing rolls the whole save back.
TEST_F(Juros, SalvarExigeODireitoENaoSobrescreveOutraEstacao)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}, {"1000,00", "0", hoje.addDays(-20)}});
    GravacaoJuros g;
    g.cdPessoa = 10;
    g.listadas = carregaParcelasJuros(db(), filtro(10));
    QList<QStringList> linhas;
    for (const ParcelaJuros& p : g.listadas)
        linhas << p.celulas;
    calculaJurosMulta(linhas, 2, 0.033);
    g.linhas = linhas;
    g.hoje = hoje;

    permite(false);
    EXPECT_FALSE(salvaJuros(db(), g));
    EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlAcrescimo"), u("0,00"));

    permite(true);
    // Hostile amounts are refused before anything is written, naming the instalment's field.
    const struct {
        int coluna;
        const char* valor;
        const char* mensagem;
    } recusas[] = {
        {jAcrescimo, "-900,00", "O valor de \"Acréscimo da parcela 1 do lançamento 100\" não pode ser negativo (-900,00)."},
        {jDesconto, "-1,00", "O valor de \"Desconto da parcela 1 do lançamento 100\" não pode ser negativo (-1,00)."},
        {jDesconto, "5000,00",
         "O valor de \"Desconto da parcela 1 do lançamento 100\" (5.000,00) não pode ser maior que o da parcela (1.029,90)."},
        {jAcrescimo, "1000000000000,00",
         "O valor de \"Acréscimo da parcela 1 do lançamento 100\" (1.000.000.000.000,00) ultrapassa o limite de 999.999.999.999,99."},
    };
    for (const auto& r : recusas) {
        GravacaoJuros hostil = g;
        hostil.linhas[0][r.coluna] = u(r.valor);
        try {
            salvaJuros(db(), hostil);
            ADD_FAILURE() << r.valor;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(r.mensagem));
        }
        EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlAcrescimo"), u("0,00"));
        EXPECT_EQ(dinheiroParcela(u("100"), 2, "vlAcrescimo"), u("0,00"));
        EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlDesconto"), u("0,00"));
    }
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = :a WHERE nrParcelas = 2"), {{"a", dinheiro("100,00")}});
    EXPECT_THROW(salvaJuros(db(), g), ParcelaAlterada);
    EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlAcrescimo"), u("0,00"));
    EXPECT_EQ(vencimento(u("100"), 1), hoje.addDays(-30));
}

// The form: 1.000,00 thirty days overdue, fine 2 % and 0,033 % a day show 29,90; "&Salvar" adds it
// to the surcharge, moves the due date to today and asks the opener to refresh.
TEST_F(Juros, FormCalculaESalva)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
    tela = abreForm(10, u("Ana Cliente"), u("0,033"), u("2,00"));
    auto* grade = acha<QTableWidget>(tela, u("SgContas"));
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(tela->EdtJuros->text(), u("0,033"));
    EXPECT_EQ(tela->EdtMulta->text(), u("2,000"));
    EXPECT_EQ(tela->EdtTotal->text(), u("1.000,00"));
    EXPECT_FALSE(tela->BtnMdSalvar->isEnabled());
    clica(acha<QPushButton>(tela, u("BtnMdExcluir")));
    EXPECT_EQ(celula(grade, 0, jAcrescimo), u("29,90"));
    EXPECT_EQ(tela->LblTotal->text(), u("29,90"));
    EXPECT_EQ(tela->LblValorTotal->text(), u("1.029,90"));
    foto(tela, u("juros_form.png"));
    ASSERT_TRUE(tela->BtnMdSalvar->isEnabled());
    clica(tela->BtnMdSalvar);
    processa();
    tela = nullptr; // closed after the save
    EXPECT_TRUE(mensagens().contem(u("Alteração Ok!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlAcrescimo"), u("29,90"));
    EXPECT_EQ(vencimento(u("100"), 1), hoje);
    EXPECT_EQ(atualizacoes, 1);
}

// Rates typed as a person types them (keys, Tab, then Calcular and Salvar): every decimal a rate
// keeps is shown and charged; a malformed rate is refused naming its box, keeps the focus and
// computes nothing, never a rate of zero.
TEST_F(Juros, TaxaDigitadaInteiraOuRecusada)
{
    pessoa(12, u("Carla Cliente"));
    const struct {
        int pessoa;
        const char* documento;
        const char* campo;
        const char* digitado;
        const char* mostrado; // none: refused
        const char* acrescimo;
    } casos[] = {{10, "301", "EdtMulta", "2,125", "2,125", "21,25"},
                 {11, "302", "EdtJuros", "0,1", "0,100", "30,00"},
                 {12, "303", "EdtMulta", "250,,00", nullptr, "0,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        documento(u(c.documento), c.pessoa, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
        tela = abreForm(c.pessoa, u("Cliente"), u("0"), u("0"));
        auto* e = acha<QLineEdit>(tela, u(c.campo));
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        mensagens().limpa();
        digita(e, u(c.digitado));
        tecla(e, Qt::Key_Tab);
        processa();
        if (c.mostrado) {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u(" / ")).toStdString();
            EXPECT_EQ(e->text(), u(c.mostrado));
            clica(tela->BtnMdExcluir);
            EXPECT_EQ(tela->LblTotal->text(), u(c.acrescimo));
            clica(tela->BtnMdSalvar);
            processa();
            tela = nullptr; // closed after the save
        } else {
            const QString recusa = u("\"250,,00\" não é um valor válido no campo \"Multa em (%)\".");
            EXPECT_TRUE(mensagens().ultimo().startsWith(recusa)) << mensagens().ultimo().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), e);
            clica(tela->BtnMdExcluir);
            EXPECT_TRUE(mensagens().ultimo().contains(recusa)) << mensagens().ultimo().toStdString();
            EXPECT_FALSE(tela->BtnMdSalvar->isEnabled());
        }
        EXPECT_EQ(dinheiroParcela(u(c.documento), 1, "vlAcrescimo"), u(c.acrescimo));
    }
}

// The form listed the debtor's overdue instalment; another workstation then wrote a slip over it
// (the pre-printed slip's note, the own slip's document number), which moves the document's stamp
// as every writer of its rows does. "&Salvar" is refused by name, writes no interest, and the
// instalment keeps what the slip wrote.
TEST_F(Juros, FormNaoDesfazOBoletoDeOutraEstacao)
{
    int n = 0;
    for (const PassoBoleto passo : {PassoBoleto::ObservacaoPreImpresso, PassoBoleto::RenumeracaoProprio}) {
        SCOPED_TRACE(nomePasso(passo));
        const QString lancamento = u("%1").arg(200 + ++n);
        documento(lancamento, 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
        tela = abreForm(10, u("Ana Cliente"), u("0,033"), u("2,00"));
        const QPointer<TFrmCdRecJuros> aberta(tela);
        clica(acha<QPushButton>(tela, u("BtnMdExcluir")));
        ASSERT_TRUE(tela->BtnMdSalvar->isEnabled());
        passoBoleto(outraEstacao(), passo, {lancamento, 10, u("B")}, 1, u("BOLETO 0077"));
        const QString doBoleto =
            um(u("SELECT COALESCE(dsObservacao, '') || '|' || dsDocumento FROM Parcela WHERE dsLancamento = :l"), {{"l", lancamento}})
                .toString();
        mensagens().limpa();
        clica(tela->BtnMdSalvar);
        processa();
        EXPECT_TRUE(mensagens().contem(u("O lançamento %1 foi alterado em outra estação depois de listado. Nada foi gravado: "
                                         "confira as parcelas listadas novamente.")
                                           .arg(lancamento)))
            << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_FALSE(mensagens().contem(u("Alteração Ok!")));
        EXPECT_EQ(dinheiroParcela(lancamento, 1, "vlAcrescimo"), u("0,00"));
        EXPECT_EQ(vencimento(lancamento, 1), hoje.addDays(-30));
        EXPECT_EQ(um(u("SELECT COALESCE(dsObservacao, '') || '|' || dsDocumento FROM Parcela WHERE dsLancamento = :l"),
                     {{"l", lancamento}})
                      .toString(),
                  doBoleto);
        EXPECT_EQ(atualizacoes, 0);
        delete aberta.data(); // a save that went through would have closed it
        tela = nullptr;
        zv::db::executa(db(), u("DELETE FROM Parcela"));
        zv::db::executa(db(), u("DELETE FROM Lancto"));
    }
}

// A user without tag 26 "A" cannot save: "Acesso Negado!", nothing written, the form stays open.
TEST_F(Juros, FormSemDireitoNaoSalva)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
    permite(false);
    tela = abreForm(10, u("Ana Cliente"), u("0,033"), u("2"));
    clica(tela->BtnMdExcluir);
    clica(tela->BtnMdSalvar);
    processa();
    EXPECT_TRUE(mensagens().contem(u("Acesso Negado!")));
    EXPECT_FALSE(mensagens().contem(u("Alteração Ok!")));
    EXPECT_EQ(dinheiroParcela(u("100"), 1, "vlAcrescimo"), u("0,00"));
    EXPECT_EQ(vencimento(u("100"), 1), hoje.addDays(-30));
    EXPECT_TRUE(tela->isVisible());
}

// Without overdue balance the computation says so and the form closes.
TEST_F(Juros, FormSemParcelasVencidasFecha)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(5)}});
    tela = abreForm(10, u("Ana Cliente"), u("0,033"), u("2"));
    QPointer<TFrmCdRecJuros> viva(tela);
    clica(tela->BtnMdExcluir);
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mensagens().contem(u("Este cliente não possui parcelas vencidas!")));
    EXPECT_TRUE(viva.isNull());
    tela = nullptr;
}

// Each workstation prints its own simulation: the rows are the form's own, never another's.
TEST_F(Juros, SimulacaoDeCadaEstacaoTemSoAsSuasLinhas)
{
    documento(u("100"), 10, u("B"), 1, {{"1000,00", "0", hoje.addDays(-30)}});
    documento(u("200"), 11, u("B"), 1, {{"500,00", "0", hoje.addDays(-10)}, {"400,00", "0", hoje.addDays(-3)}});
    tela = abreForm(10, u("Ana Cliente"), u("0,033"), u("2"));
    TFrmCdRecJuros* outra = abreForm(11, u("Bruno Cliente"), u("0,1"), u("0"));
    clica(tela->BtnMdExcluir);
    clica(outra->BtnMdExcluir);
    const auto segunda = previa([&] { clica(outra->BitBtn1); }, u("juros_simulacao_b.png"));
    const auto primeira = previa([&] { clica(tela->BitBtn1); }, u("juros_simulacao_a.png"));
    delete outra;
    ASSERT_TRUE(primeira && segunda);
    EXPECT_EQ(primeira->textosDe(u("QRDBText1")), QStringList{u("100-1/1")});
    EXPECT_EQ(segunda->textosDe(u("QRDBText1")), (QStringList{u("200-1/2"), u("200-2/2")}));
    EXPECT_EQ(primeira->textosDe(u("QRDBText3")), QStringList{u("29,90")});
    EXPECT_EQ(primeira->textosDe(u("QRExprTotal")), QStringList{u("1.029,90")});
    EXPECT_EQ(segunda->textosDe(u("QRExprAcrescimo")), QStringList{u("6,20")});
    EXPECT_EQ(primeira->textosDe(u("QRLblCliente")), QStringList{u("Cliente: Ana Cliente")});
    EXPECT_EQ(primeira->textosDe(u("QRLblTitulo")), QStringList{u("Simulação de pagamento saldo devedor")});
    fotoPagina(*primeira, 0, u("juros_simulacao_pagina.png"));
}
