// The statements of the commission pages that take their rate from a registry (manufacturer,
// customer, salesperson, professional, subgroup), on both engines.
#include "TesteAliquotas.h"
#include "payables/comissao/ConsultasAliquotas.h"

#include <gtest/gtest.h>

namespace A = zv::pagar::aliquotas;

namespace {

const QDate Dia10(2024, 5, 10);
const QDate Dia11(2024, 5, 11);

class ConsultasAliquotas : public TesteAliquotas {
protected:
    A::FiltroAliquotas maio(int codigo, int ordem = 0) const
    {
        A::FiltroAliquotas f;
        f.inicio = QDate(2024, 5, 1);
        f.fim = QDate(2024, 5, 31);
        f.codigo = codigo;
        f.ordem = ordem;
        return f;
    }
};

// Each sale counts once, whatever sale cash rows it has: two rows on two days, or two rows of the
// same day paid the same way, give one line per manufacturer on the first day, never the value
// twice. Cancelled items are left out.
TEST_F(ConsultasAliquotas, ManufacturerPageCountsEachSaleOnceAndLeavesCancelledItemsOut)
{
    lancamento("000001", 20, "F", 10, Dia10, "100");
    item("000001", 20, "F", 100, 2, 10);
    item("000001", 20, "F", 100, 1, 50, QStringLiteral("S")); // cancelled: not counted
    item("000001", 20, "F", 101, 1, 30);
    caixa("000001", 20, "F", Dia11, "40", "Venda de Produtos", QDateTime(Dia11, QTime(9, 0)));
    caixa("000001", 20, "F", Dia10, "60", "Venda de Produtos", QDateTime(Dia10, QTime(9, 0)));
    lancamento("000002", 20, "F", 11, Dia10, "100"); // another salesperson's
    item("000002", 20, "F", 100, 1, 100);
    caixa("000002", 20, "F", Dia10, "100");
    lancamento("000003", 20, "F", 10, Dia11, "20"); // 20,00 at 10 %, two rows paid the same way
    item("000003", 20, "F", 100, 1, 20);
    caixa("000003", 20, "F", Dia11, "10", "Venda de Produtos", QDateTime(Dia11, QTime(9, 0)));
    caixa("000003", 20, "F", Dia11, "10", "Venda de Produtos", QDateTime(Dia11, QTime(9, 0)));

    const QStringList colunas{QStringLiteral("Nome"), QStringLiteral("dsDocumento"), QStringLiteral("dtPagamento"),
                              QStringLiteral("vlValor"), QStringLiteral("Comissao")};
    EXPECT_EQ(linhas(A::fabricante(maio(10, 1)), colunas),
              (QStringList{QStringLiteral("FABRICA A|000001|10/05/2024|20,00|2,00"), QStringLiteral("FABRICA A|000003|11/05/2024|20,00|2,00"),
                           QStringLiteral("FABRICA B|000001|10/05/2024|30,00|0,30")}));

    lancamento("D00001", 20, "G", 10, Dia11, "10");
    item("D00001", 20, "G", 100, 1, 10);
    item("D00001", 20, "G", 100, 1, 99, QStringLiteral("S"));
    EXPECT_EQ(linhas(A::fabricanteDevolucoes(maio(10)), {QStringLiteral("Nome"), QStringLiteral("vlValor"), QStringLiteral("Comissao")}),
              QStringList{QStringLiteral("FABRICA A|10,00|1,00")});
}

// Cash rows keep the moment they were written: a sale paid at 23:59 is in a period ending that day,
// and its payment column is the day itself (the report prints and groups it as a date).
TEST_F(ConsultasAliquotas, ManufacturerPageTakesCashMomentsAsDays)
{
    lancamento("000001", 20, "F", 10, Dia10, "100");
    item("000001", 20, "F", 100, 1, 100);
    caixa("000001", 20, "F", Dia10, "100", "Venda de Produtos", QDateTime(Dia10, QTime(23, 59, 59)));
    const struct {
        QDate fim;
        int linhas;
    } periodos[] = {{QDate(2024, 5, 31), 1}, {Dia10, 1}, {Dia10.addDays(-1), 0}};
    for (const auto& p : periodos) {
        A::FiltroAliquotas f = maio(10);
        f.fim = p.fim;
        auto q = A::fabricante(f).cria(db());
        q->executa();
        int n = 0;
        while (q->proxima()) {
            ++n;
            EXPECT_EQ(zv::db::momentoDe(q->valor(QStringLiteral("dtPagamento"))), QDateTime(Dia10, QTime(0, 0)));
        }
        EXPECT_EQ(n, p.linhas) << p.fim.toString(Qt::ISODate).toStdString();
    }
}

// A sale paid on two days (60,00 and 40,00 of 100,00) is billed and commissioned once, on the first
// day, not 200,00 at 8,00; a cancelled sale counts nowhere, one cancelled as "G" does.
TEST_F(ConsultasAliquotas, CustomerPageCountsEachSaleOnceAndReturnsOfCustomersWithoutAddress)
{
    lancamento("000001", 20, "F", 10, Dia10, "100");
    caixa("000001", 20, "F", Dia10, "60");
    caixa("000001", 20, "F", Dia11, "40");
    caixa("000001", 20, "F", Dia11, "1", "Recebimento de Contas"); // not a sale row
    lancamento("000002", 20, "F", 10, Dia10, "50", "0", "0", QStringLiteral("S")); // cancelled
    caixa("000002", 20, "F", Dia10, "50");
    lancamento("000003", 20, "E", 10, Dia10, "30", "0", "0", QStringLiteral("G")); // cancelled "G": counted
    caixa("000003", 20, "E", Dia10, "30");
    const QStringList colunas{QStringLiteral("dsDocumento"), QStringLiteral("vlValor"), QStringLiteral("Comissao")};
    EXPECT_EQ(linhas(A::cliente(maio(10)), colunas),
              (QStringList{QStringLiteral("000001|100,00|4,00"), QStringLiteral("000003|30,00|1,20")}));

    // Returns keep their stored commission; a customer without an address row is listed too.
    lancamento("D00001", 21, "G", 10, Dia11, "15", "0", "0", {}, "0.75");
    lancamento("D00002", 20, "G", 10, Dia11, "20", "0", "0", {}, "1");
    EXPECT_EQ(linhas(A::clienteDevolucoes(maio(10, 1)), {QStringLiteral("Nome"), QStringLiteral("dsCidade"), QStringLiteral("vlValor"),
                                                         QStringLiteral("Comissao")}),
              (QStringList{QStringLiteral("CLIENTE COM CIDADE|Aracaju|20,00|1,00"), QStringLiteral("CLIENTE SEM ENDERECO||15,00|0,75")}));
}

TEST_F(ConsultasAliquotas, CustomerPortfolioListsTheCustomersSalesWhoeverSold)
{
    lancamento("000050", 20, "F", 11, Dia10, "100", "0", "0", {}, "3"); // BETO to ANA's portfolio customer
    caixa("000050", 20, "F", Dia10, "60");
    caixa("000050", 20, "F", Dia11, "40"); // paid on two days: still one line
    lancamento("000051", 22, "F", 10, Dia10, "100", "0", "0", {}, "3"); // ANA to a customer outside her portfolio
    caixa("000051", 22, "F", Dia10, "100");
    EXPECT_EQ(linhas(A::carteiraCliente(maio(10)), {QStringLiteral("dsDocumento"), QStringLiteral("cdComissao"), QStringLiteral("Comissao")}),
              QStringList{QStringLiteral("000050|10|3,00")});
    lancamento("D00050", 21, "G", 11, Dia11, "40", "0", "0", {}, "1.2");
    EXPECT_EQ(linhas(A::carteiraClienteDevolucoes(maio(10)), {QStringLiteral("Nome"), QStringLiteral("cdComissao"), QStringLiteral("Comissao")}),
              QStringList{QStringLiteral("CLIENTE SEM ENDERECO|10|1,20")});
}

TEST_F(ConsultasAliquotas, SalespersonPageCommissionLeavesTheSurchargeOut)
{
    lancamento("000010", 21, "F", 10, Dia10, "100", "0", "10"); // 100,00 with a 10,00 surcharge
    caixa("000010", 21, "F", Dia10, "110", "Recebimento de Contas");
    lancamento("000011", 20, "F", 10, Dia11, "200");
    lancamento("000011", 20, "B", 10, Dia11, "50"); // its receivable launch counts in the base
    caixa("000011", 20, "F", Dia11, "200");
    lancamento("000012", 20, "F", 10, Dia11, "70"); // no cash row: not listed
    lancamento("000013", 20, "F", 11, Dia11, "80"); // BETO's
    caixa("000013", 20, "F", Dia11, "80");
    const QStringList colunas{QStringLiteral("dsDocumento"), QStringLiteral("vlValor"), QStringLiteral("Comissao"),
                              QStringLiteral("percentualComissao")};
    EXPECT_EQ(linhas(A::vendedor(maio(10, 3), std::nullopt), colunas),
              (QStringList{QStringLiteral("000010|110,00|5,00|5,00"), QStringLiteral("000011|250,00|12,50|5,00")}));
    // "<<Todos>>": every salesperson at each one's own rate.
    EXPECT_EQ(linhas(A::vendedor(maio(0, 3), std::nullopt), colunas).size(), 3);

    // Returns at the salesperson's rate, the customer without address included.
    lancamento("D00001", 21, "G", 10, Dia11, "20");
    EXPECT_EQ(linhas(A::vendedorDevolucoes(maio(10), std::nullopt), {QStringLiteral("Nome"), QStringLiteral("dsCidade"), QStringLiteral("Comissao")}),
              QStringList{QStringLiteral("CLIENTE SEM ENDERECO||1,00")});

    // The summary: the net values of the sales with a cash row, per salesperson by name.
    EXPECT_EQ(linhas(A::resumoVendedor(maio(0)), {QStringLiteral("nmPessoa"), QStringLiteral("vlValor")}),
              (QStringList{QStringLiteral("ANA|310,00"), QStringLiteral("BETO|80,00")}));
}

TEST_F(ConsultasAliquotas, PortfolioCountsTheCustomersSalesAtTheBoundRate)
{
    lancamento("000020", 20, "F", 11, Dia10, "100"); // BETO sells to ANA's portfolio customer: ANA's
    caixa("000020", 20, "F", Dia10, "100");
    lancamento("000021", 22, "F", 11, Dia10, "100"); // BETO to the walk-in consumer: not ANA's
    caixa("000021", 22, "F", Dia10, "100");
    lancamento("000022", 22, "F", 10, Dia10, "40"); // ANA to the walk-in consumer: hers
    caixa("000022", 22, "F", Dia10, "40");
    // The rate as the screen holds it, with two decimals.
    const QStringList r = linhas(A::vendedor(maio(10, 3), 2.499), {QStringLiteral("dsDocumento"), QStringLiteral("Comissao"),
                                                                   QStringLiteral("percentualComissao")});
    EXPECT_EQ(r, (QStringList{QStringLiteral("000020|2,50|2,50"), QStringLiteral("000022|1,00|2,50")}));
}

TEST_F(ConsultasAliquotas, GroupLayoutProfessionalAndSubgroupPages)
{
    lancamento("000030", 20, "F", 10, Dia10, "100");
    item("000030", 20, "F", 100, 2, 10);
    item("000030", 20, "F", 101, 1, 30);
    caixa("000030", 20, "F", Dia10, "50");
    lancamento("000033", 20, "F", 10, Dia10, "500"); // its only item cancelled; paid in June
    item("000033", 20, "F", 100, 1, 500, QStringLiteral("S"));
    caixa("000033", 20, "F", QDate(2024, 6, 5), "500");
    EXPECT_EQ(linhas(A::resumoVendedorGrupo(maio(10)), {QStringLiteral("nmPessoa"), QStringLiteral("nmGrupo"), QStringLiteral("vlvalor")}),
              (QStringList{QStringLiteral("ANA|BEBIDAS|20,00"), QStringLiteral("ANA|LIMPEZA|30,00")}));

    // Subgroups: the sale counts when its last cash row is a sale row of the period.
    lancamento("000031", 20, "F", 10, Dia10, "10");
    item("000031", 20, "F", 100, 1, 10);
    caixa("000031", 20, "F", Dia10, "5");
    caixa("000031", 20, "F", QDate(2024, 6, 2), "5");
    EXPECT_EQ(linhas(A::subGrupo(maio(0, 0), 0), {QStringLiteral("dsDocumento"), QStringLiteral("vlValor"), QStringLiteral("Comissao")}),
              (QStringList{QStringLiteral("000030|20,00|0,60"), QStringLiteral("000030|30,00|0,30")}));
    EXPECT_EQ(linhas(A::subGrupo(maio(10, 0), 2), {QStringLiteral("dsDocumento"), QStringLiteral("vlValor")}),
              QStringList{QStringLiteral("000030|30,00")});

    // Professionals: printed orders only, at their value less the discount.
    pessoa(40, "DRA. LUCIA", "V", 10);
    sql(QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (40)"));
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, cdProfissional, dtEmissao, dsImpresso, vlValor, nrDesconto) "
                       "VALUES (1, 20, 40, :d, 'S', :v, 20), (2, 20, 40, :d2, 'N', :v2, 0)"),
        {{"d", Dia10}, {"v", dinheiro("220")}, {"d2", Dia10}, {"v2", dinheiro("999")}});
    EXPECT_EQ(linhas(A::profissional(maio(40)), {QStringLiteral("vendedor"), QStringLiteral("dsDocumento"), QStringLiteral("vlValor"),
                                                 QStringLiteral("Comissao")}),
              QStringList{QStringLiteral("DRA. LUCIA|1|200,00|20,00")});
}

TEST_F(ConsultasAliquotas, EffectiveDateTextIsDayMonthTwoDigitYear)
{
    lancamento("000040", 20, "F", 10, QDate(2024, 3, 7), "10");
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT ") + A::dataCurta(QStringLiteral("Dt_Efefiva_E_S"))
                                         + QStringLiteral(" FROM Lancto WHERE dsLancamento = '000040'")).toString(),
              QStringLiteral("07-03-24"));
}

} // namespace
