/*
 * Checks the cash entries from the stored row to the totals. One group sorts in-memory rows into
 * boxes with caixinhaDe and adds them up with somaLancamentos; a second puts rows in a model and
 * reads them back through its search and order filter. The last group writes Caixa, Lancto,
 * Pessoa, Funcionario and Senha rows to a database and compares what leLancamentos and the
 * operator lists return. The database tests build on the people and employees its SetUp inserts,
 * so expected names and codes refer to those rows.
 */
#include "cash/caixa/LancamentosCaixa.h"
#include "TextoTeste.h"
#include "cash/resumos/ResumoOperador.h"
#include "TesteBanco.h"
#include "platform/db/Consulta.h"

#include <QDateTime>

using namespace zv::caixa;
using zv::Currency;
using zv::teste::u;

namespace {

// Builds a row with just the fields the boxes and sums need. Receipt, launch number and person
// name are not set; the filter tests fill them in afterwards.
LinhaLancamento linha(const char* tipo, const char* forma, const char* categoria, const char* valor)
{
    LinhaLancamento l;
    l.data = QDate(2026, 3, 16);
    l.tipo = u(tipo);
    l.caixa = u(forma);
    l.descricao = u(categoria);
    l.valor = Currency::deTexto(u(valor));
    return l;
}

// Which box a row enters, by direction, means and category.
TEST(CaixinhasCaixa, CadaLinhaEntraNaCaixinhaDoSeuTipoFormaECategoria)
{
    struct Caso {
        const char* tipo;
        const char* forma;
        const char* categoria;
        Caixinha esperada;
    };
    // Direction is part of the key: "Cartão" enters Cartao as a credit and CartaoDebito as a
    // debit. Category matters too, since a cash debit goes to SangDin for either kind of "Sangria"
    // and to DebDinheiro for a payment. Combinations without a box, such as a credit by "Cheque"
    // or a row of direction N, give Nenhuma.
    const Caso casos[] = {
        {"C", "Dinheiro", "Venda de Produtos", Caixinha::CredDinheiro},
        {"C", "Ch a Vista", "Venda de Produtos", Caixinha::ChVista},
        {"C", "Ch a Prazo", "Venda de Produtos", Caixinha::ChPrazo},
        {"C", "Cartão", "Venda de Produtos", Caixinha::Cartao},
        {"C", "Vend Prazo", "Venda de Produtos", Caixinha::VPrazo},
        {"C", "Depóst Bancário", "Recebimento de Contas", Caixinha::Deposito},
        {"C", "Depóst Cartão", "Recebimento de Contas", Caixinha::Deposito},
        {"C", "Dupl Banco", "Recebimento de Contas", Caixinha::Dupbanco},
        {"C", "Credito", "Venda de Produtos", Caixinha::Ticket},
        {"C", "Ticket", "Venda de Produtos", Caixinha::Ticket},
        {"C", "Cheque", "Suprimento", Caixinha::Nenhuma},
        {"D", "Dinheiro", "Pagamento de Contas", Caixinha::DebDinheiro},
        {"D", "Dinheiro", "Sangria", Caixinha::SangDin},
        {"D", "Dinheiro", "Sangria Zivavideze", Caixinha::SangDin},
        {"D", "Ch a Vista", "Pagamento de Contas", Caixinha::PgtoCheque},
        {"D", "Cheque", "Sangria", Caixinha::SangChe},
        {"D", "Compra Prazo", "Entrada", Caixinha::CompAPrazo},
        {"D", "Depóst Bancário", "Pagamento de Contas", Caixinha::CompDep},
        {"D", "Dupl Banco", "Pagamento de Contas", Caixinha::DuplBancoDeb},
        {"D", "Cartão", "Pagamento de Contas", Caixinha::CartaoDebito},
        {"D", "Credito", "Troca Mercadoria", Caixinha::PgtoCredito},
        {"D", "Ticket", "Troca Mercadoria", Caixinha::Nenhuma},
        {"N", "Dinheiro", "Venda de Produtos", Caixinha::Nenhuma},
    };
    // A plain loop over the table does not say which entry failed, so each check prints its
    // direction, means and category.
    for (const Caso& c : casos)
        EXPECT_EQ(caixinhaDe(u(c.tipo), u(c.forma), u(c.categoria)), c.esperada)
            << c.tipo << " " << c.forma << " " << c.categoria;
}

TEST(CaixinhasCaixa, SaldosETotaisSaemDasCaixinhas)
{
    QList<LinhaLancamento> linhas{linha("C", "Dinheiro", "Venda de Produtos", "10,00"),
                                  linha("D", "Dinheiro", "Sangria", "4,00")};
    // The withdrawal lowers the cash balance, 10 - 4 = 6, but stays out of DebDinheiro, which
    // holds only the other cash debits.
    TotaisCaixa t = somaLancamentos(linhas);
    EXPECT_EQ(t.valor(Caixinha::CredDinheiro), Currency::deTexto(u("10")));
    EXPECT_EQ(t.valor(Caixinha::SangDin), Currency::deTexto(u("4")));
    EXPECT_TRUE(t.valor(Caixinha::DebDinheiro).ehZero());
    EXPECT_EQ(t.saldoDinheiro, Currency::deTexto(u("6")));

    // The payment of 7 is added to the same list: 10 - 4 - 7 = -1. The balance may go below zero
    // and is not cut off there.
    linhas << linha("D", "Dinheiro", "Pagamento de Contas", "7,00");
    t = somaLancamentos(linhas);
    EXPECT_EQ(t.saldoDinheiro, Currency::deTexto(u("-1")));

    // A cheque payment does not lower the cheque balance; a cheque withdrawal does.
    linhas = {linha("C", "Ch a Vista", "Venda de Produtos", "50,00"), linha("C", "Ch a Prazo", "Venda de Produtos", "30,00"),
              linha("D", "Ch a Vista", "Pagamento de Contas", "20,00"), linha("D", "Cheque", "Sangria", "15,00"),
              linha("D", "Credito", "Troca Mercadoria", "5,00"), linha("N", "Dinheiro", "Venda de Produtos", "99,00")};
    t = somaLancamentos(linhas);
    EXPECT_EQ(t.valor(Caixinha::PgtoCheque), Currency::deTexto(u("20")));
    // 50 + 30 of cheques received less the withdrawal of 15 gives 65. Subtracting the payment of
    // 20 as well would give 45.
    EXPECT_EQ(t.saldoCheque, Currency::deTexto(u("65")));
    EXPECT_EQ(t.valor(Caixinha::PgtoCredito), Currency::deTexto(u("5")));
    // The credits are the two cheques, 50 + 30 = 80. The row of 99 has direction N and enters
    // neither total.
    EXPECT_EQ(t.totalCreditos, Currency::deTexto(u("80")));
    // 20 + 15 + 5 = 40: the cheque payment counts as a debit here although it leaves the cheque
    // balance alone, and so does the exchange paid by credit.
    EXPECT_EQ(t.totalDebitos, Currency::deTexto(u("40")));
}

TEST(CaixinhasCaixa, CadaSomaParcialFicaComDuasCasas)
{
    // 0,005 + 0,005 kept as the box shows each sum: 0,01 then 0,02.
    const TotaisCaixa t = somaLancamentos({linha("C", "Dinheiro", "Venda de Produtos", "0,005"),
                                           linha("C", "Dinheiro", "Venda de Produtos", "0,005")});
    // Rounding only the final sum would give 0,01, because 0,005 + 0,005 is exactly 0,010.
    EXPECT_EQ(t.valor(Caixinha::CredDinheiro), Currency::deTexto(u("0,02")));
}

// The searches and orders over loaded rows.
class FiltroLancamentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        filtro.setSourceModel(&modelo);
        QList<LinhaLancamento> ls;
        // Adds one row to the list; the date defaults to the 16th, so only a row meant for another
        // day has to name it.
        const auto l = [&](const char* recibo, const char* lancto, const char* nome, const char* valor, QDate d = {2026, 3, 16}) {
            LinhaLancamento x = linha("C", "Dinheiro", "Venda de Produtos", valor);
            x.recibo = u(recibo);
            x.lancamento = u(lancto);
            x.nome = u(nome);
            x.data = d;
            ls << x;
        };
        // Three receipts begin with "12", one is "2" and one is empty. The row without a receipt
        // is also the only one on the 17th, has the lowest value and the first name in the
        // alphabet, so its place shows whether the day is compared first.
        l("12", "000100", "José D'Ávila", "10,00");
        l("120", "000101", "Maria", "9,00");
        l("1234", "000102", "joão", "100,00");
        l("2", "000103", "O'Brien", "9,50");
        l("", "000099", "Ana", "1,00", QDate(2026, 3, 17));
        modelo.defineLinhas(ls);
        filtro.defineOrdem(0);
    }
    // Reads the column through the filter and not from the model, so the result has just the rows
    // that pass the searches, in the order shown.
    QStringList coluna(int c) const
    {
        QStringList r;
        for (int i = 0; i < filtro.rowCount(); ++i)
            r << filtro.index(i, c).data().toString();
        return r;
    }
    // The model is declared before the filter because members are destroyed in reverse order: the
    // filter, which points to the model, goes first.
    TModeloLancamentosCaixa modelo;
    TFiltroLancamentosCaixa filtro;
};

TEST_F(FiltroLancamentos, BuscasSaoPrefixosCombinadosComE)
{
    filtro.defineBuscas(u("12"), {}, {}, {});
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Recibo), (QStringList{u("12"), u("120"), u("1234")}));
    // Both conditions must hold. "9" matches the values 9,00 and 9,50, but the row of 9,50 has
    // receipt 2, so only receipt 120 is left.
    filtro.defineBuscas(u("12"), {}, {}, u("9"));
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Recibo), QStringList{u("120")});
    // Names ignore case and accents; a quote is just a character of the text.
    filtro.defineBuscas({}, {}, u("JOAO"), {});
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Nome), QStringList{u("joão")});
    filtro.defineBuscas({}, {}, u("o'b"), {});
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Nome), QStringList{u("O'Brien")});
    filtro.defineBuscas({}, {}, u("jose d'a"), {});
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Nome), QStringList{u("José D'Ávila")});
    // The percent sign is searched for literally. As a wildcard it would match all five names.
    filtro.defineBuscas({}, {}, u("%"), {});
    EXPECT_EQ(filtro.rowCount(), 0);
    filtro.defineBuscas({}, u("0001"), {}, {});
    // Matches 000100 to 000103. The launch 000099 has only four leading zeros before its first 9,
    // so it does not begin with "0001".
    EXPECT_EQ(filtro.rowCount(), 4);
    filtro.defineBuscas({}, {}, {}, {});
    EXPECT_EQ(filtro.rowCount(), 5);
    // Searching hides rows in the filter and leaves the model untouched, which is why empty
    // searches bring all five back.
    EXPECT_EQ(modelo.rowCount(), 5);
}

TEST_F(FiltroLancamentos, OrdensComparamValoresComoNumerosDentroDoDia)
{
    // As text, "10,00" would come before "9,00"; compared as numbers, 9,00 and 9,50 come first.
    // The 1,00 is the lowest value but belongs to the next day, so it closes the list.
    filtro.defineOrdem(5); // Valor
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Valor),
              (QStringList{u("9,00"), u("9,50"), u("10,00"), u("100,00"), u("1,00")}));
    // Receipts are compared as numbers too: 2 precedes 12, while text order would put it after
    // 1234.
    filtro.defineOrdem(2); // Recibo
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Recibo), (QStringList{u("2"), u("12"), u("120"), u("1234"), u("")}));
    // Case and accents do not decide the order: "joão" precedes "José" by its third letter,
    // although a plain character comparison would put the lower-case name after all the capitals.
    filtro.defineOrdem(7); // Pessoa
    EXPECT_EQ(coluna(TModeloLancamentosCaixa::Nome),
              (QStringList{u("joão"), u("José D'Ávila"), u("Maria"), u("O'Brien"), u("Ana")}));
}

// The entries query on both engines.
class ConsultaLancamentosCaixa : public zv::teste::TesteBanco {
protected:
    // The people cover the cases the operator lists separate: 1 and 2 are active users, 3 is an
    // inactive user, and 10 and 11 are active but have Ser "C".
    void SetUp() override
    {
        TesteBanco::SetUp();
        pessoa(1, "Operador Um", "U", "S");
        pessoa(2, "Operadora Dois", "U", "S");
        pessoa(3, "Operador Inativo", "U", "N");
        pessoa(10, "Cliente Dez", "C", "S");
        pessoa(11, "Convênio Onze", "C", "S");
        // Employee names differ from the person names of the same code, "Func 1" against "Operador
        // Um", so a test can tell which table a name came from.
        for (int f : {1, 2, 3})
            zv::teste::insere(db(), u("Funcionario"), {{u("cdPessoa"), f}, {u("nmFuncionario"), u("Func %1").arg(f)}});
    }
    void pessoa(int cd, const char* nome, const char* ser, const char* ativo)
    {
        zv::teste::insere(db(), u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), u(nome)}, {u("Ser"), u(ser)},
                                              {u("dsAtivo"), u(ativo)}});
    }
    // One row of the Caixa table, written by the tests as a positional list. The order of the
    // fields therefore matters, and a new field belongs at the end with a default so that the
    // existing lists keep their meaning.
    struct Caixa {
        const char* lancto;
        int pessoa;
        const char* status;
        int operador;
        QDate dia;
        const char* valor;
        const char* tipo;
        const char* forma;
        const char* categoria;
        int turno = 1;
        const char* ecf = "01";
        QVariant recibo = {};
        QDateTime hora = {};
    };
    void caixa(const Caixa& c)
    {
        // An hour that was not given is an invalid QDateTime and is stored as null; the receipt is
        // likewise null unless a test passes one.
        zv::teste::insere(db(), u("Caixa"),
                          {{u("dsLancamento"), u(c.lancto)}, {u("cdPessoa"), c.pessoa}, {u("dsStatus"), u(c.status)},
                           {u("cdPessoa_1"), c.operador}, {u("dtData"), c.dia},
                           {u("vlValor"), Currency::deTexto(u(c.valor)).paraVariant()}, {u("dsDeb_Cred"), u(c.tipo)},
                           {u("dsExtenso"), u(c.forma)}, {u("dsCaixa"), u(c.categoria)}, {u("cdTurno"), c.turno},
                           {u("cd_Caixa"), u(c.ecf)}, {u("nrRecibo"), c.recibo},
                           {u("dtDataHora"), c.hora.isValid() ? QVariant(c.hora) : QVariant()}});
    }
    QStringList lanctos(const FiltrosLancamentos& f)
    {
        // Keeps the order in which leLancamentos returns the rows, so comparing the list checks
        // the query's order as well as its content.
        QStringList r;
        for (const LinhaLancamento& l : leLancamentos(db(), f))
            r << l.lancamento;
        return r;
    }
    FiltrosLancamentos dia() const
    {
        FiltrosLancamentos f;
        // The same date at both ends selects that whole day, since the period includes its first
        // and its last day.
        f.inicio = f.fim = hoje;
        return f;
    }
    // A fixed date under the name hoje, so the results do not depend on the day the tests run.
    const QDate hoje{2026, 3, 16};
};

TEST_F(ConsultaLancamentosCaixa, FiltrosCombinamComEEStatusYNuncaAparece)
{
    caixa({"000001", 10, "E", 1, hoje, "400,00", "C", "Dinheiro", "Venda de Produtos", 1, "01"});
    caixa({"000002", 10, "Y", 1, hoje, "50,00", "C", "Dinheiro", "Venda de Produtos"});
    caixa({"000003", 1, "N", 1, hoje, "200,00", "D", "Dinheiro", "Sangria Zivavideze", 3, "02"});
    caixa({"000004", 10, "E", 2, hoje, "30,00", "D", "Dinheiro", "Sangria", 3});
    caixa({"000005", 10, "E", 2, hoje.addDays(-1), "70,00", "C", "Ch a Vista", "Venda de Produtos"});
    caixa({"000006", 10, "E", 2, hoje, "5,00", "N", "Dinheiro", "Venda de Produtos"});

    // 000002 is missing because of its status Y and 000005 because it belongs to the day before.
    // The row of direction N is listed, although it enters no box.
    EXPECT_EQ(lanctos(dia()), (QStringList{u("000001"), u("000003"), u("000004"), u("000006")}));
    FiltrosLancamentos f = dia();
    f.cdOperador = u("2");
    EXPECT_EQ(lanctos(f), (QStringList{u("000004"), u("000006")}));
    f = dia();
    f.turno = 3;
    EXPECT_EQ(lanctos(f), (QStringList{u("000003"), u("000004")}));
    // f is not reset here, so shift 3 still applies. Direction and till number narrow its two rows
    // to 000003, which shows that the filters add up.
    f.tipo = u("Débito");
    f.ecf = u("02");
    EXPECT_EQ(lanctos(f), QStringList{u("000003")});
    // The direction filter: credits, debits.
    f = dia();
    f.tipo = u("Crédito");
    // 000006 has direction N and appears under neither "Crédito" nor "Débito", only when no
    // direction is chosen.
    EXPECT_EQ(lanctos(f), QStringList{u("000001")});
    f.tipo = u("Débito");
    EXPECT_EQ(lanctos(f), (QStringList{u("000003"), u("000004")}));
    // The till withdrawals only: the back office's are not "Sangria".
    f = dia();
    f.categoria = u("Sangria");
    EXPECT_EQ(lanctos(f), QStringList{u("000004")});
    f = dia();
    // The matching cheque entry is from the day before, so the start of the period is moved back
    // one day to reach it.
    f.formaPag = u("Ch a Vista");
    f.inicio = hoje.addDays(-1);
    EXPECT_EQ(lanctos(f), QStringList{u("000005")});
    // A text with quotes or list syntax is a value, never SQL.
    f = dia();
    f.formaPag = u("Dinheiro' OR '1'='1");
    EXPECT_TRUE(lanctos(f).isEmpty());
    f = dia();
    f.cdOperador = u("1) OR (1=1");
    EXPECT_TRUE(lanctos(f).isEmpty());
}

TEST_F(ConsultaLancamentosCaixa, NomeDoRecebimentoVemDoConvenioDoLancamento)
{
    // The launch names customer 10 and agreement 11. The cash row itself refers only to customer
    // 10, so the name "Convênio Onze" can be reached only through this launch.
    zv::teste::insere(db(), u("Lancto"), {{u("dsLancamento"), u("000010")}, {u("cdPessoa"), 10}, {u("dsStatus"), u("R")},
                                          {u("cdConvenio"), 11}});
    caixa({"000010", 10, "R", 1, hoje, "80,00", "C", "Dinheiro", "Recebimento de Contas", 1, "01", 77});
    caixa({"000011", 10, "E", 1, hoje, "15,00", "C", "Dinheiro", "Venda de Produtos"});
    // A launch of status G issued with T and linked to another launch leaves the list.
    zv::teste::insere(db(), u("Lancto"), {{u("dsLancamento"), u("000012")}, {u("cdPessoa"), 10}, {u("dsStatus"), u("G")},
                                          {u("dsEmitente"), u("T")}, {u("dsLancamento_1"), u("000011")}});
    caixa({"000012", 10, "G", 1, hoje, "15,00", "C", "Dinheiro", "Venda de Produtos"});
    const QList<LinhaLancamento> ls = leLancamentos(db(), dia());
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[0].nome, u("Convênio Onze"));
    EXPECT_EQ(ls[0].recibo, u("77"));
    EXPECT_EQ(ls[0].valor, Currency::deTexto(u("80")));
    EXPECT_EQ(ls[0].funcionario, u("Func 1"));
    EXPECT_EQ(ls[1].nome, u("Cliente Dez"));
    // A null receipt becomes an empty text in the row, not "0".
    EXPECT_TRUE(ls[1].recibo.isEmpty());
}

TEST_F(ConsultaLancamentosCaixa, JanelaDeHorasLeODiaEAHora)
{
    caixa({"000020", 10, "E", 1, QDate(2023, 5, 1), "1,00", "C", "Dinheiro", "Venda de Produtos", 1, "01", {},
           QDateTime(QDate(2023, 5, 1), QTime(17, 59, 59))});
    caixa({"000021", 10, "E", 1, QDate(2023, 5, 1), "1,00", "C", "Dinheiro", "Venda de Produtos", 1, "01", {},
           QDateTime(QDate(2023, 5, 1), QTime(18, 0, 0))});
    caixa({"000022", 10, "E", 1, QDate(2023, 5, 2), "1,00", "C", "Dinheiro", "Venda de Produtos", 1, "01", {},
           QDateTime(QDate(2023, 5, 2), QTime(6, 0, 59))});
    caixa({"000023", 10, "E", 1, QDate(2023, 5, 2), "1,00", "C", "Dinheiro", "Venda de Produtos", 1, "01", {},
           QDateTime(QDate(2023, 5, 2), QTime(6, 1, 0))});
    FiltrosLancamentos f;
    f.inicio = QDate(2023, 5, 1);
    f.fim = QDate(2023, 5, 2);
    f.janelaHora = true;
    // The start hour is later than the end hour because each belongs to its own day: the window
    // runs from 18:00 on the 1st to 06:00 on the 2nd. Applying both hours to every day would find
    // nothing.
    f.hora1 = u("18:00");
    f.hora2 = u("06:00");
    // The end counts as a whole minute: 06:00:59 is inside and 06:01:00 is not. At the start,
    // 17:59:59 is out and 18:00:00 is in.
    EXPECT_EQ(lanctos(f), (QStringList{u("000021"), u("000022")}));
    // A half-typed hour lists nothing, without an error.
    f.hora2 = u("0 :  ");
    EXPECT_TRUE(lanctos(f).isEmpty());
}

TEST_F(ConsultaLancamentosCaixa, OperadoresDoPeriodoSaoUsuariosAtivosPorNome)
{
    caixa({"000030", 10, "E", 2, hoje, "1,00", "C", "Dinheiro", "Venda de Produtos"});
    caixa({"000031", 10, "E", 1, hoje, "1,00", "C", "Dinheiro", "Venda de Produtos"});
    caixa({"000032", 10, "E", 3, hoje, "1,00", "C", "Dinheiro", "Venda de Produtos"});
    caixa({"000033", 10, "E", 1, hoje, "1,00", "C", "Dinheiro", "Venda de Produtos"});
    caixa({"000034", 10, "E", 10, hoje.addDays(1), "1,00", "C", "Dinheiro", "Venda de Produtos"});
    const QStringList codigos = codigosOperadoresPeriodo(db(), hoje, hoje);
    // The rows were written for operators 2, 1, 3 and 1 again, and the codes come back sorted and
    // without repeats. Operator 10 worked only on the next day. Inactive operator 3 is still
    // present, since this step looks at movements only.
    EXPECT_EQ(codigos, (QStringList{u("1"), u("2"), u("3")}));
    const QList<Operador> ops = operadoresAtivos(db(), codigos);
    // The second step looks the codes up and drops operator 3, who is inactive.
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].nome, u("Operador Um"));
    EXPECT_EQ(ops[0].codigo, u("1"));
    EXPECT_EQ(ops[1].nome, u("Operadora Dois"));
    // An empty code list means no operators; it must not be taken as "no filter" and return all
    // the active ones.
    EXPECT_TRUE(operadoresAtivos(db(), {}).isEmpty());
    EXPECT_TRUE(codigosOperadoresPeriodo(db(), hoje.addDays(5), hoje.addDays(6)).isEmpty());
    // This list does not depend on a period. Operators 1 and 2 remain: 3 is inactive, and 10 and
    // 11 are active but not users.
    EXPECT_EQ(usuariosAtivos(db()).size(), 2);
}

// The administrator "ADM" logs in without a person or employee row (code 0), and a back-office
// withdrawal may name no person: their movements are listed all the same, ADM's under his login
// name, and ADM is among the operators offered for the period.
TEST_F(ConsultaLancamentosCaixa, MovimentosDoAdmESemPessoaSaoListados)
{
    zv::teste::insere(db(), u("Senha"), {{u("cdPessoa"), 0}, {u("dsNome"), u("ADM")}});
    zv::teste::insere(db(), u("Senha"), {{u("cdPessoa"), 1}, {u("dsNome"), u("UM")}});
    caixa({"000040", 10, "E", 0, hoje, "7,25", "C", "Dinheiro", "Venda de Produtos"});
    // Person 99 has no row in Pessoa, so a query that required a matching person would lose this
    // withdrawal.
    caixa({"000041", 99, "N", 0, hoje, "5,00", "D", "Dinheiro", "Sangria Zivavideze"});
    caixa({"000042", 10, "E", 1, hoje, "1,00", "C", "Dinheiro", "Venda de Produtos"});
    const QList<LinhaLancamento> ls = leLancamentos(db(), dia());
    ASSERT_EQ(ls.size(), 3);
    // Code 0 has no employee row, so the name shown comes from the login row. Operator 1 also has
    // a login name, "UM", but keeps the employee name "Func 1".
    EXPECT_EQ(ls[0].funcionario, u("ADM"));
    EXPECT_EQ(ls[0].nome, u("Cliente Dez"));
    EXPECT_EQ(ls[1].funcionario, u("ADM"));
    EXPECT_EQ(ls[1].valor, Currency::deTexto(u("5")));
    EXPECT_EQ(ls[2].funcionario, u("Func 1"));
    FiltrosLancamentos f = dia();
    // Zero is a real operator code here, so the filter must treat only an empty text as no choice.
    f.cdOperador = u("0");
    EXPECT_EQ(lanctos(f), (QStringList{u("000040"), u("000041")}));

    const QList<Operador> ops = operadoresAtivos(db(), codigosOperadoresPeriodo(db(), hoje, hoje));
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].nome, u("ADM"));
    EXPECT_EQ(ops[0].codigo, u("0"));
    EXPECT_EQ(ops[1].nome, u("Operador Um")) << "a user with a person keeps the person's name";
    // "Resumo 1" finds the operator the list offers.
    const QList<OperadorResumo> resumo = operadoresResumo(db(), 0, hoje, hoje);
    ASSERT_EQ(resumo.size(), 1);
    EXPECT_EQ(resumo[0].nome, u("ADM"));
}

} // namespace
