/*
 * Drives the customer credit screen through its own controls and checks the lists, balances, side
 * figures and printouts it gives. semeia stores one customer's documents and cheques, abre builds
 * and shows the form, and consulta picks an option and enters a customer code; a test runs those
 * it needs in that order, so the form finds its data ready. Messages, typed prompts and previews
 * are caught by helpers, and an answer has to be queued before the action that asks for it.
 */
#include "PreviaRelatorio.h"
#include "TesteReceber.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Relogio.h"
#include "receivables/RegistroReceber.h"
#include "receivables/credito/CdCreditoCliente.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

using namespace zv::teste;

namespace {

// Fixture with two customers: 10 has a limit of 1.000,00 and gets the documents of semeia, while
// 11 has a limit of 700,00 and no instalments. Seeding is left to the tests, so one of them can
// consult a customer with an empty list.
class CreditoCliente : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("34");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        // Taken once per test, so the offsets in semeia and the dates the tests expect count from
        // the same day.
        hoje = zv::db::Relogio::agoraEstacao().date();
        pessoa(10, u("Ana Cliente"));
        insere(u("P_Fisica"), {{"cdPessoa", 10}, {"dsCpf", u("12345678901")}, {"dsIdentidade", u("RG 55")}});
        insere(u("Cliente"), {{"cdPessoa", 10}, {"dsLimCredito", dinheiro("1000,00")}});
        zv::db::executa(db(), u("UPDATE Endereco SET nmLogradouro = 'Rua A', dsBairro = 'Centro' WHERE cdPessoa = 10"));
        pessoa(11, u("Bruno Sem Contas"));
        insere(u("Cliente"), {{"cdPessoa", 11}, {"dsLimCredito", dinheiro("700,00")}});
        centroCusto(1, u("Vendas a prazo"));
    }
    void TearDown() override
    {
        // The form goes before the base class tears down. Deleting null does nothing, so tests
        // that never open the form, or that deleted it and cleared t, pass through here too.
        delete t;
        processa();
        // The hook is static, and one test leaves in it a function that refers to a local list;
        // without this line it would outlive that list.
        TFrmCreditoCliente::pedeTexto() = zv::pedeTextoNaTela;
        TesteReceber::TearDown();
    }
    // Sales, a receivable, a store credit, a card document and a cancelled one; two cheques.
    void semeia()
    {
        // V1 has 300,00 and 150,00 past due, which make the overdue 450,00; V2 adds 200,00 not yet
        // due, for 650,00 open. Dates relative to hoje keep this split whatever day the tests run.
        documento(u("V1"), 10, u("E"), 1, {{"300,00", "0", hoje.addDays(-40)}, {"150,00", "0", hoje.addDays(-5)}},
                  {{"dtEmissao", hoje.addDays(-45)}});
        // The doubled quote stores the document as D'1, which the receipt test later looks for in
        // the printed text.
        zv::db::executa(db(), u("UPDATE Parcela SET dsDocumento = 'D''1' WHERE dsLancamento = 'V1' AND nrParcelas = 1"));
        documento(u("V2"), 10, u("B"), 1, {{"200,00", "0", hoje.addDays(10)}});
        documento(u("C1"), 10, u("Y"), 1, {{"50,00", "0", hoje.addDays(30)}});
        // K1 and X1 are past due as well, so only cdConvenio and dsCancelado keep their 999,00 and
        // 888,00 out of the overdue total.
        documento(u("K1"), 10, u("B"), 1, {{"999,00", "0", hoje.addDays(-20)}}, {{"cdConvenio", 77}});
        documento(u("X1"), 10, u("E"), 1, {{"888,00", "0", hoje.addDays(-20)}}, {{"dsCancelado", u("S")}});
        insere(u("Banco"), {{"cdBanco", 1}, {"nmBanco", u("Banco Um")}});
        // Cheque 1 is the one option 0 lists and gives the 80,00 in Edit2; cheque 2, good for a
        // date 15 days ahead, gives the 120,00 still to clear.
        insere(u("Cheque"), {{"nrCodigo", 1}, {"cdPessoa", 10}, {"cdBanco", 1}, {"dsCheque", u("000101")}, {"vlCheque", dinheiro("80,00")},
                             {"dsStatus", u("D")}, {"dsSitCheque", u("N")}, {"dtCompensacao", hoje.addDays(-3)}});
        insere(u("Cheque"), {{"nrCodigo", 2}, {"cdPessoa", 10}, {"cdBanco", 1}, {"dsCheque", u("000102")}, {"vlCheque", dinheiro("120,00")},
                             {"dsStatus", u("A")}, {"dtBomPara", hoje.addDays(15)}});
    }
    void abre()
    {
        t = new TFrmCreditoCliente;
        t->mostra();
        processa();
    }
    // The option is set first so that it is in place when the customer is loaded. Setting the text
    // does not make the box lose focus, so the exit handler is called directly.
    void consulta(int codigo, int opcao)
    {
        t->RgConsulta->setItemIndex(opcao);
        t->EdtCdCliente->setText(QString::number(codigo));
        t->EdtCdClienteExit();
        processa();
    }
    // Finds the column by its name in the query result. An unknown name yields empty strings, not
    // an error, so a mistyped one shows up as a list of blanks.
    QStringList coluna(const char* campo)
    {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->record(i).value(QString::fromUtf8(campo)).toString();
        return r;
    }

    // Owned by the fixture; a test that deletes it early must set it back to null, or TearDown
    // would delete it twice.
    TFrmCreditoCliente* t = nullptr;
    QDate hoje;
};

} // namespace

TEST_F(CreditoCliente, AbrePeloMenu)
{
    // Both names are first registered empty, so the form that CriaTela builds has to come from
    // registraTelas. The same calls at the end keep the entry from staying for later tests.
    registraTela(u("MiReceber"), {});
    registraTela(u("miCredito"), {});
    zv::receber::registraTelas();
    QWidget* tela = CriaTela(u("miCredito"), nullptr);
    ASSERT_NE(qobject_cast<TFrmCreditoCliente*>(tela), nullptr);
    EXPECT_EQ(tela->windowTitle(), u("Consulta crédito de clientes"));
    delete tela;
    registraTela(u("MiReceber"), {});
    registraTela(u("miCredito"), {});
    zv::receber::retiraGanchos();
}

// Each option lists what stands against the customer's credit and totals it; card documents,
// cancelled ones and other customers never count.
TEST_F(CreditoCliente, OpcoesListamESomam)
{
    semeia();
    abre();
    consulta(10, 0);
    EXPECT_EQ(t->CmbConsulta->currentText(), u("Ana Cliente | 10"));
    EXPECT_EQ(t->LblCPF->text().left(33), u("CPF / CNPJ....:  123.456.789-01 C"));
    EXPECT_EQ(t->Lblend->text(), u("Endereço.......:  Rua A"));
    EXPECT_EQ(coluna("Cheque"), QStringList{u("000101")});
    EXPECT_EQ(t->EdtValor->text(), u("80,00"));
    EXPECT_EQ(t->LblValor->text(), u("Saldo"));
    EXPECT_FALSE(t->BtnMdImprimir->isEnabled());

    // The free limit is worked out for option 2 alone: 1.000,00 - 650,00 = 350,00. Options 1 and 3
    // show 0,00 there although they have a balance.
    struct Caso {
        int opcao;
        QStringList lancamentos;
        const char* saldo;
        const char* limiteMenosSaldo;
    } casos[] = {
        {1, {u("V1"), u("V1")}, "450,00", "0,00"},
        {2, {u("V1"), u("V1"), u("V2")}, "650,00", "350,00"},
        {3, {u("C1")}, "50,00", "0,00"},
    };
    for (const Caso& c : casos) {
        t->RgConsulta->setItemIndex(c.opcao);
        Q_EMIT t->RgConsulta->clicado(c.opcao);
        processa();
        EXPECT_EQ(coluna("Lançamento"), c.lancamentos) << c.opcao;
        EXPECT_EQ(t->EdtValor->text(), QString::fromUtf8(c.saldo)) << c.opcao;
        EXPECT_EQ(t->Edit1->text(), QString::fromUtf8(c.limiteMenosSaldo)) << c.opcao;
        EXPECT_EQ(t->edtConsulta->text(), u("1.000,00"));
        EXPECT_EQ(t->BtnMdImprimir->isEnabled(), c.opcao >= 2);
        if (c.opcao == 2) {
            EXPECT_EQ(t->Edit2->text(), u("80,00"));
            EXPECT_EQ(t->EdtChCompensar->text(), u("120,00"));
            foto(t, u("credito_cliente.png"));
        }
    }
}

// The installations listed for it take the cheques still to clear from "Limite - Saldo" too.
TEST_F(CreditoCliente, LimiteMenosChequesNaInstalacao)
{
    semeia();
    GravaIniQuillon(u("RECEBER"), u("LimiteMenosCheques"), u("outra;LOJA CENTRO"));
    // The list is split at semicolons and compared without regard to case, so "loja centro"
    // matches and gets 1.000,00 - 650,00 - 120,00 = 230,00. The blank identity matches no entry
    // and keeps 350,00.
    for (const auto& [identidade, livre] : {std::pair{"", "350,00"}, std::pair{"loja centro", "230,00"}}) {
        // Set before the form is built; each pass uses a new form, so nothing the form read in one
        // pass carries over to the next.
        EstadoLogin().flagEmpresa = u(identidade);
        abre();
        consulta(10, 2);
        EXPECT_EQ(t->Edit1->text(), u(livre)) << identidade;
        delete t;
        t = nullptr;
        processa();
    }
    EstadoLogin().flagEmpresa.clear();
}

// A customer without instalments: empty list, balance 0,00 and the whole limit free.
TEST_F(CreditoCliente, ClienteSemParcelas)
{
    abre();
    consulta(11, 2);
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
    EXPECT_EQ(t->EdtValor->text(), u("0,00"));
    EXPECT_EQ(t->Edit1->text(), u("700,00"));
    // The items sold of an empty list: a message, not a database error.
    mensagens().limpa();
    t->Relaodeitens1->trigger();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não existem dados para o relatório!")});
}

// By document: the CPF typed with its marks finds the customer; an unknown one says so.
TEST_F(CreditoCliente, LocalizaPorCpf)
{
    semeia();
    abre();
    QStringList respostas{u("123.456.789-01"), u("999.999.999-99")};
    // Each prompt takes the next answer off the list. There are two, one for each click below; a
    // third prompt would call takeFirst on an empty list, which Qt does not allow.
    TFrmCreditoCliente::pedeTexto() = [&](QWidget*, const QString&, const QString&) -> std::optional<QString> {
        return respostas.takeFirst();
    };
    clica(t->SpeedButton1);
    processa();
    EXPECT_EQ(t->EdtCdCliente->text(), u("10"));
    EXPECT_EQ(t->CodigoClienteConsulta, 10);
    clica(t->SpeedButton1);
    processa();
    EXPECT_TRUE(mensagens().contem(u("CPF não encontrado... Tente novamente!")));
}

// The receipt takes every selected row whatever column has the focus; documents are bound (a quote
// inside one is no fault); a single row and "Não" takes every open instalment.
TEST_F(CreditoCliente, ReciboDasParcelasSelecionadas)
{
    semeia();
    abre();
    consulta(10, 2);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 3);
    auto* sel = t->DBGrid1->selectionModel();
    sel->clearSelection();
    t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(2, 1)); // column "Documento" focused
    // Row 1 stays out between the two chosen rows, so the receipt must add up the selection,
    // 300,00 + 200,00 = 500,00, and not the range.
    sel->select(t->ADOQryConsulta->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(t->ADOQryConsulta->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto dois = previa([&] { t->ImprimeRecibodaParcelaSelecionada1->trigger(); }, u("credito_recibo.png"));
    ASSERT_TRUE(dois);
    EXPECT_EQ(dois->textosDe(u("QRLblValor")), QStringList{u("500,00")});
    EXPECT_TRUE(dois->textos().contains(u("D'1")));
    fotoPagina(*dois, 0, u("credito_recibo_pagina.png"));

    sel->clearSelection();
    t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(1, 0));
    // With a single row marked the action asks first, so the answer must be waiting. "Não" widens
    // the receipt to 300,00 + 150,00 + 200,00 = 650,00.
    mensagens().responde({false});
    const auto todas = previa([&] { t->ImprimeRecibodaParcelaSelecionada1->trigger(); }, {});
    ASSERT_TRUE(todas);
    EXPECT_EQ(todas->textosDe(u("QRLblValor")), QStringList{u("650,00")});

    t->RgConsulta->setItemIndex(3);
    Q_EMIT t->RgConsulta->clicado(3);
    mensagens().limpa();
    t->ImprimeRecibodaParcelaSelecionada1->trigger();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Rotina disponível somente quando você selecionar a opção Limite de Crédito!")});
}

// A name typed over the consulted customer takes him away at once: the receipt of his instalments
// and the list of his items, printed from the grid's menu without leaving the box, never name the
// typed text over them.
TEST_F(CreditoCliente, NomeDigitadoSobreOClienteNaoImprimeEmOutroNome)
{
    semeia();
    abre();
    consulta(10, 2);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 3);
    digitaSobre(t->CmbConsulta, u("OUTRA PESSOA"));
    EXPECT_EQ(t->CmbConsulta->currentText(), u("OUTRA PESSOA"));
    // Typing alone must clear the code box, the consulted code and the rows together; if the rows
    // stayed, a printout could set Ana's instalments under the typed name.
    EXPECT_TRUE(t->EdtCdCliente->text().isEmpty());
    EXPECT_EQ(t->CodigoClienteConsulta, 0);
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
    mensagens().limpa();
    mensagens().responde({false, false});
    EXPECT_FALSE(previa([&] { t->ImprimeRecibodaParcelaSelecionada1->trigger(); }, {}));
    EXPECT_FALSE(previa([&] { t->Relaodeitens1->trigger(); }, {}));
    EXPECT_EQ(mensagens().textos(), (QStringList{u("Não existem dados para o relatório!"), u("Não existem dados para o relatório!")}));
}

// The side figures of the last three months.
TEST_F(CreditoCliente, CalculaFigurasDoPeriodo)
{
    semeia();
    // Moves V2 out of the three months, leaving V1 as one purchase of 450,00 and an average of
    // 450,00 / 1. V2 is still open, so the amount to receive stays at 650,00.
    zv::db::executa(db(), u("UPDATE Lancto SET dtEmissao = :d WHERE dsLancamento = 'V2'"), {{"d", hoje.addDays(-200)}});
    const int recibo = zv::db::escalar(db(), u("INSERT INTO Recibo (cdPessoa, dtEmissao, vlValor) VALUES (10, :d, 30) RETURNING nrRecibo"),
                                       {{"d", hoje.addDays(-2)}})
                           .toInt();
    insere(u("IteRecibo"), {{"nrRecibo", recibo}, {"dsLancamento", u("V1")}, {"dsDocumento", u("V1-2/2")}, {"vlPagamento", dinheiro("30,00")}});
    abre();
    consulta(10, 1);
    clica(t->BitBtn1);
    processa();
    EXPECT_EQ(t->EdtQtdCompras->text(), u("1"));
    EXPECT_EQ(t->EdtValorCompras->text(), u("450,00"));
    EXPECT_EQ(t->EdtTicketMedio->text(), u("450,00"));
    EXPECT_EQ(t->edtUltimaCompra->text(), u("450,00"));
    EXPECT_EQ(t->Label15->text(), u("Última compra: ") + hoje.addDays(-45).toString(u("dd/MM/yyyy")));
    EXPECT_EQ(t->EdtReceber->text(), u("650,00"));
    EXPECT_EQ(t->EdtAtraso->text(), u("450,00"));
    EXPECT_EQ(t->EdtChCompensar->text(), u("120,00"));
    EXPECT_EQ(t->EdtRecebimentos->text(), u("30,00"));
    // Option 1 by itself leaves this button disabled; it is enabled once the figures have been
    // calculated.
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
}

// The items sold in the listed launches: only the customer's listed sales, the launches bound.
TEST_F(CreditoCliente, ItensVendidosDosLancamentosListados)
{
    semeia();
    insere(u("Grupo"), {{"cdGrupo", 1}, {"nmGrupo", u("Geral")}});
    insere(u("Produto"), {{"cdProduto", 501}, {"nmProduto", u("Parafuso")}, {"cdGrupo", 1}});
    insere(u("Produto"), {{"cdProduto", 502}, {"nmProduto", u("Martelo")}, {"cdGrupo", 1}});
    insere(u("IteLcto"), {{"dsLancamento", u("V1")}, {"cdPessoa", 10}, {"dsStatus", u("E")}, {"cdIteLcto", 1}, {"cdProduto", 501},
                          {"nrQtd", 3.0}, {"vlUnitario", 150.0}, {"vlUnitario_Bruto", 150.0}});
    // X1 is cancelled and so not in the grid. Its Martelo must be missing from the report, which
    // shows that the items follow the listed launches and not simply the customer.
    insere(u("IteLcto"), {{"dsLancamento", u("X1")}, {"cdPessoa", 10}, {"dsStatus", u("E")}, {"cdIteLcto", 2}, {"cdProduto", 502},
                          {"nrQtd", 1.0}, {"vlUnitario", 888.0}, {"vlUnitario_Bruto", 888.0}});
    abre();
    consulta(10, 1);
    const auto m = previa([&] { t->Relaodeitens1->trigger(); }, u("credito_itens.png"));
    ASSERT_TRUE(m) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(m->textosDe(u("QRExpr5")), QStringList{u("Parafuso")});
    EXPECT_EQ(m->textosDe(u("QRLblTitulo")), QStringList{u("Cliente :Ana Cliente | 10")});
    EXPECT_EQ(m->textosDe(u("QrlFiltros")), QStringList{u("Impresso pela consulta de cliente")});
    fotoPagina(*m, 0, u("credito_itens_pagina.png"));
}

// "&Imprimir": the customer's receivables (limit option) or credits report of kind "2".
TEST_F(CreditoCliente, ImprimeContasOuCreditosDoCliente)
{
    semeia();
    abre();
    consulta(10, 2);
    Q_EMIT t->RgConsulta->clicado(2);
    ASSERT_TRUE(t->BtnMdImprimir->isEnabled());
    const auto contas = previa([&] { clica(t->BtnMdImprimir); }, u("credito_relatorio.png"));
    ASSERT_TRUE(contas) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_TRUE(contas->textos().contains(u("Relatório de Contas a Receber")));
    fotoPagina(*contas, 0, u("credito_relatorio_pagina.png"));
    // The same button now prints the credits report, as the option in force at the click decides
    // which one comes out.
    t->RgConsulta->setItemIndex(3);
    Q_EMIT t->RgConsulta->clicado(3);
    const auto creditos = previa([&] { clica(t->BtnMdImprimir); }, {});
    ASSERT_TRUE(creditos);
    EXPECT_TRUE(creditos->textos().contains(u("Relatório de Créditos")));
}
