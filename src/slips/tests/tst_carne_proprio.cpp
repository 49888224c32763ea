/*
 * Drives the booklet printing of the slip screen from the click to the stored rows. The fixture
 * replaces the screen's shared print hook with one that builds the report and keeps its page model
 * and barcode text, so a test can read what a coupon shows. Each test stores instalments, opens
 * the screen on that customer's list, clicks print and compares the kept coupons with the slip,
 * instalment and counter records. The instalments must be stored before the screen opens, since
 * typing the customer there lists them. Slip numbers start at 123 because the counter stands at
 * 122 until a slip is stored.
 */
#include "PreviaRelatorio.h"
#include "TesteBoletos.h"
#include "platform/report/Relatorio.h"
#include "slips/proprio/ConfigBoleto.h"
#include "slips/proprio/GradeParcelasBoleto.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// A booklet: one coupon per open instalment of the period, each stored in its own transaction
// with its own number and printed straight away.
class CarneProprio : public TesteBoletos {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the hook is swapped only while
        // the base set-up is in place.
        TesteBoletos::SetUp();
        m_anterior = TfrmConfigBoleto::impressaoCarne();
        TfrmConfigBoleto::impressaoCarne() = [this](zv::rel::Relatorio& rel) {
            Cupom c;
            // A report without this element leaves the barcode text empty, which the test of 44
            // digits then catches, instead of dereferencing null here.
            const auto* barras = rel.elemento(QStringLiteral("CodBarra2"));
            c.codigoBarras = barras ? barras->texto : QString();
            c.modelo = rel.monta();
            m_cupons.push_back(c);
        };
    }
    void TearDown() override
    {
        // The hook is reached through the class and outlives the fixture, while the lambda holds
        // this test's "this". Left in place, a later print would write to a destroyed m_cupons.
        TfrmConfigBoleto::impressaoCarne() = m_anterior;
        TesteBoletos::TearDown();
    }

    // Gives null when the menu item does not open the screen, so callers assert on the result
    // before using it.
    TfrmConfigBoleto* abreCarne()
    {
        auto* t = abreItem<TfrmConfigBoleto>("MiBoleto", 48, QStringLiteral("V"));
        if (!t)
            return nullptr;
        // The period covers the whole of 2026, so the instalments the tests make with due dates in
        // that year fall inside it.
        t->DTInicial->setDate(QDate(2026, 1, 1));
        t->DTFinal->setDate(QDate(2026, 12, 31));
        t->edtCdCliente->setFocus();
        zv::teste::digita(t->edtCdCliente, QStringLiteral("10"));
        // Taking the focus off the customer field ends the typing, and the pending events are then
        // run, so the grid is filled before the caller counts its rows.
        t->DTInicial->setFocus();
        zv::teste::processa();
        t->ckCarne->setChecked(true);
        return t;
    }

    struct Cupom {
        QString codigoBarras;
        std::shared_ptr<zv::rel::ModeloPaginas> modelo;
    };
    // Grows by one entry per report printed and is not emptied between clicks: a test that clicks
    // twice sees the sum.
    std::vector<Cupom> m_cupons;
    std::function<void(zv::rel::Relatorio&)> m_anterior;
};

TEST_F(CarneProprio, TresParcelasDaoTresCuponsDeNumerosSeguidosCadaUmComSeuValorNasBarras)
{
    tresParcelas();
    // Gives the account a beneficiary name of its own, so the checks on Cedente and Cedente2 can
    // tell where the printed name comes from.
    sql(QStringLiteral("UPDATE Banco SET nmCliente = 'CEDENTE DA CONTA'"));
    auto* t = abreCarne();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->grade->listados(), 3);
    // No row is marked, so the screen's own amount stays at zero. The coupons must take their
    // amounts from the instalments, not from this field.
    EXPECT_EQ(t->edtValor->text(), QStringLiteral("0,00"));

    t->btnImprimir->click();
    ASSERT_EQ(m_cupons.size(), 3u) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    // The barcode holds the amount in cents on ten digits: 25,50 is 2550 and becomes 0000002550.
    // It starts at index 9, after bank (3), currency (1), check digit (1) and due-date factor (4).
    const QStringList valores{QStringLiteral("0000010000"), QStringLiteral("0000005000"), QStringLiteral("0000002550")};
    const QStringList impressos{QStringLiteral("100,00"), QStringLiteral("50,00"), QStringLiteral("25,50")};
    for (int i = 0; i < 3; ++i) {
        const Cupom& c = m_cupons[size_t(i)];
        ASSERT_EQ(c.codigoBarras.size(), 44) << i;
        // The keys encode the coupon's own value, the one it prints.
        EXPECT_EQ(c.codigoBarras.mid(9, 10), valores[i]) << i;
        ASSERT_TRUE(c.modelo);
        EXPECT_EQ(c.modelo->quantidadePaginas(), 1);
        EXPECT_EQ(c.modelo->textosDe(QStringLiteral("ValorDocumento2")), QStringList{impressos[i]});
        // With i = 0 the text begins "09/00000000123-", portfolio and number. The check digit
        // after the hyphen is left out of the comparison.
        EXPECT_TRUE(c.modelo->textosDe(QStringLiteral("NossoNumero2")).value(0).startsWith(QStringLiteral("09/0000000012%1-").arg(3 + i)));
        EXPECT_TRUE(c.modelo->textosDe(QStringLiteral("Instrucoes")).value(0).endsWith(QStringLiteral("1001-%1").arg(i + 1)));
        // The beneficiary is the account's, on both parts.
        EXPECT_EQ(c.modelo->textosDe(QStringLiteral("Cedente")), QStringList{QStringLiteral("CEDENTE DA CONTA")}) << i;
        EXPECT_EQ(c.modelo->textosDe(QStringLiteral("Cedente2")), QStringList{QStringLiteral("CEDENTE DA CONTA")}) << i;
    }
    zv::teste::fotoPagina(*m_cupons[0].modelo, 0, QStringLiteral("carne_cupom1.png"));

    // Amounts are compared as whole cents, so the way the database writes decimals does not
    // matter.
    EXPECT_EQ(coluna(QStringLiteral("SELECT NumBoleto || '|' || NumDocumento || '|' || CAST(CAST(Valor * 100 AS INTEGER) AS VARCHAR(20)) "
                                    "FROM Boleto ORDER BY cdBoleto")),
              (QStringList{QStringLiteral("00000000123|1001-1|10000"), QStringLiteral("00000000124|1001-2|5000"),
                           QStringLiteral("00000000125|1001-3|2550")}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsBoleto FROM Parcela ORDER BY nrParcelas")),
              (QStringList{QStringLiteral("00000000123"), QStringLiteral("00000000124"), QStringLiteral("00000000125")}));
    // Three slips took the counter from 122 to 125: one step each, with no gap.
    EXPECT_EQ(contador(), 125);
    EXPECT_EQ(eventos(), QStringList(3, QStringLiteral("Impressão de boleto bancario A4||14|7")));
}

// A partly received instalment: its coupon charges what is still owed (100,00 less 40,00), in
// figures, in the bars and in the stored slip, as the single slip does.
TEST_F(CarneProprio, CupomDeParcelaParcialmentePagaCobraOSaldo)
{
    contaBradesco();
    cliente(10, QStringLiteral("MARIA DA SILVA"));
    // The third value is the amount already received, so 60,00 is still owed: 6000 cents in the
    // bars and in the stored slip.
    documento(QStringLiteral("1001"), 10, {{"100", QDate(2026, 4, 10), "40"}});
    auto* t = abreCarne();
    ASSERT_NE(t, nullptr);
    t->btnImprimir->click();
    ASSERT_EQ(m_cupons.size(), 1u) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(m_cupons[0].codigoBarras.mid(9, 10), QStringLiteral("0000006000"));
    EXPECT_EQ(m_cupons[0].modelo->textosDe(QStringLiteral("ValorDocumento2")), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(CAST(Valor * 100 AS INTEGER) AS VARCHAR(20)) FROM Boleto")), QStringList{"6000"});
}

TEST_F(CarneProprio, CupomQueNaoSeGravaNaoImprimeENadaDeleFica)
{
    tresParcelas();
    auto* t = abreCarne();
    ASSERT_NE(t, nullptr);
    // Set after the list is loaded, so the failure strikes at the storing of the slip. Number,
    // instalment and print must then all stay as they were before the click.
    recusa(QStringLiteral("Boleto"), QStringLiteral("INSERT"));
    t->btnImprimir->click();
    EXPECT_TRUE(m_cupons.empty());
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível salvar os dados. Motivo: ")));
    // The number meant for the failed coupon is not used up: the counter still stands at 122.
    EXPECT_EQ(contador(), 122);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsBoleto IS NOT NULL")).toInt(), 0);
}

// A booklet renumbering the rows marked in a list loaded earlier. Another workstation settled one
// of them before the click: the first coupon is refused naming it, nothing stored or printed. On
// a list nobody changed, the renumbered instalments' own coupons carry their new document.
TEST_F(CarneProprio, RenumberingMarkedRowsAnotherStationChangedIsRefusedAndLaterCouponsCarryTheNewDocument)
{
    tresParcelas();
    documento(QStringLiteral("2002"), 10, {{"30", QDate(2026, 7, 10)}});
    // The refused pass must come first: it stores nothing, so the second pass finds the same four
    // open instalments and the same counter.
    for (const bool outraMudou : {true, false}) {
        auto* t = abreCarne();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->grade->listados(), 4);
        // 1001-3 and 2002-1 marked, to be renumbered "NF 9".
        duploCliqueLinha(t->grade->SGConsulta, 2);
        duploCliqueLinha(t->grade->SGConsulta, 3);
        zv::teste::digita(t->edtNumDoc, QStringLiteral("NF 9"));
        // The change has to fall between the loading of the list and the click, otherwise the
        // screen would have listed the new state and found no difference.
        if (outraMudou)
            outraEstacaoQuita(QStringLiteral("2002-1"));
        // Leaves only the messages of the click, as the text list is compared whole below.
        mensagens().limpa();
        zv::teste::clica(t->btnImprimir);
        if (outraMudou) {
            // The settled row is the last of the four, yet even the coupon of 1001-1 is absent:
            // the refusal comes before the first coupon.
            EXPECT_TRUE(m_cupons.empty());
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QStringLiteral("Não foi possível salvar os dados. Motivo: Desde que a lista foi carregada, em "
                                                 "outra estação: a parcela 2002-1 do lançamento 2002 foi baixada. Nada foi "
                                                 "gravado: liste as parcelas novamente.")});
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
            EXPECT_EQ(coluna(QStringLiteral("SELECT dsDocumento || '|' || COALESCE(dsBoleto, '-') FROM Parcela "
                                            "ORDER BY dtVencimento")),
                      (QStringList{QStringLiteral("1001-1|-"), QStringLiteral("1001-2|-"), QStringLiteral("1001-3|-"),
                                   QStringLiteral("2002-1|-")}));
            EXPECT_EQ(contador(), 122);
            // Opens 2002-1 again. Otherwise the second pass would not start from four open
            // instalments.
            sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 0, dtPagamento = NULL"));
        } else {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(m_cupons.size(), 4u);
            // Only the two marked rows take "NF 9". The others keep their document, and each slip
            // keeps its own entry, 1001 or 2002, even where the document is now the same.
            EXPECT_EQ(coluna(QStringLiteral("SELECT NumBoleto || '|' || dsLancamento || '|' || NumDocumento FROM Boleto "
                                            "ORDER BY cdBoleto")),
                      (QStringList{QStringLiteral("00000000123|1001|1001-1"), QStringLiteral("00000000124|1001|1001-2"),
                                   QStringLiteral("00000000125|1001|NF 9"), QStringLiteral("00000000126|2002|NF 9")}));
            EXPECT_EQ(coluna(QStringLiteral("SELECT dsDocumento || '|' || dsBoleto FROM Parcela ORDER BY dtVencimento")),
                      (QStringList{QStringLiteral("1001-1|00000000123"), QStringLiteral("1001-2|00000000124"),
                                   QStringLiteral("NF 9|00000000125"), QStringLiteral("NF 9|00000000126")}));
        }
        t->fecha();
        zv::teste::processa();
    }
}
