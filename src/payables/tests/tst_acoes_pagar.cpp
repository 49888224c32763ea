/*
 * Checks when a payable document, or just its instalments, may be deleted and what each deletion
 * leaves behind. Documents are seeded with the inherited helpers, the deletion functions are
 * called directly on the database, and the outcome is judged by the returned result, the rows left
 * and the logged events. A refused or empty deletion must leave no event.
 */
#include "TesteListaPagar.h"
#include "payables/pagar/ExclusaoPagar.h"

using namespace zv::pagar;

namespace {

class ExclusaoPagar : public TesteListaPagar {
protected:
    void SetUp() override
    {
        TesteListaPagar::SetUp();
        centroCusto(10, u("Fornecedores"));
        pessoa(1, u("ALFA DISTRIBUIDORA"));
    }
    // Person 1 and status "A" are fixed, so documents in these tests must be seeded with the same
    // two values to be found.
    TChaveDocumento chave(const QString& lancamento) { return {lancamento, 1, u("A")}; }
    int parcelas(const QString& lancamento)
    {
        return conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :l"), {{"l", lancamento}});
    }
    int lanctos(const QString& lancamento)
    {
        return conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :l"), {{"l", lancamento}});
    }
    // Counts exact matches of the text, accents included, among events of option '4'.
    int eventos(const QString& texto)
    {
        return conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :t AND cdOpcao = '4'"), {{"t", texto}});
    }
};

// Paid means a payment date or anything amortised: a partly paid instalment blocks deletion too.
TEST_F(ExclusaoPagar, ParcelaPagaOuAmortizada)
{
    documento(u("100"), 1, u("A"), 10, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    documento(u("101"), 1, u("A"), 10,
              {{"50,00", "50,00", QDate(2024, 3, 31), QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    // The second instalment has one cent amortised and no payment date, so only the amount can
    // make the document count as paid.
    documento(u("102"), 1, u("A"), 10, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0,01", QDate(2024, 4, 30)}});
    EXPECT_FALSE(PossuiParcelaPaga(db(), chave(u("100"))));
    EXPECT_TRUE(PossuiParcelaPaga(db(), chave(u("101"))));
    EXPECT_TRUE(PossuiParcelaPaga(db(), chave(u("102"))));
    // Same launch number but another person: the key is compared whole, so the paid instalment of
    // person 1 does not count.
    EXPECT_FALSE(PossuiParcelaPaga(db(), {u("101"), 2, u("A")}));
}

// Deleting a document takes its header, both instalments and its cash row, and logs one event.
TEST_F(ExclusaoPagar, DocumentoDigitadoSaiInteiro)
{
    documento(u("100"), 1, u("A"), 10, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    // A cash row under the same key, to show that the deletion reaches this table too.
    insere(u("Caixa"), {{"dsLancamento", u("100")}, {"cdPessoa", 1}, {"dsStatus", u("A")}, {"dsCaixa", u("Entrada")}});
    EXPECT_EQ(excluiDocumentoPagar(db(), chave(u("100")), u("1"), zv::Currency::deTexto(u("100,00"))),
              ResultadoExclusao::Excluido);
    EXPECT_EQ(lanctos(u("100")), 0);
    EXPECT_EQ(parcelas(u("100")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '100'")), 0);
    EXPECT_EQ(eventos(u("Exclusão de contas a pagar. Cod: 1")), 1);
    // Gone meanwhile: nothing deleted, no event, said so.
    EXPECT_EQ(excluiDocumentoPagar(db(), chave(u("100")), u("1"), {}), ResultadoExclusao::NaoEncontrado);
    // Still 1 after the second call, so the failed attempt added no event.
    EXPECT_EQ(eventos(u("Exclusão de contas a pagar. Cod: 1")), 1);
}

// A payment written after the screen asked still stops both deletions, inside their transaction.
TEST_F(ExclusaoPagar, PagamentoNoMeioTempoRecusa)
{
    documento(u("100"), 1, u("A"), 10, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    ASSERT_FALSE(PossuiParcelaPaga(db(), chave(u("100"))));
    // Stands for a payment made between the screen's question and the deletion: the check above
    // said unpaid, and now the second instalment has 10 amortised.
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 10 WHERE dsLancamento = '100' AND nrParcelas = 2"));
    EXPECT_EQ(excluiDocumentoPagar(db(), chave(u("100")), u("1"), {}), ResultadoExclusao::ParcelaPaga);
    EXPECT_EQ(excluiParcelasPagar(db(), chave(u("100")), u("1"), {}), ResultadoExclusao::ParcelaPaga);
    // The refusal leaves everything in place: the header, both instalments and an empty event log,
    // although just one of the two was paid.
    EXPECT_EQ(lanctos(u("100")), 1);
    EXPECT_EQ(parcelas(u("100")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
}

// Deleting only the instalments keeps the header and logs an event with a text of its own.
TEST_F(ExclusaoPagar, SoParcelasDeixaOCabecalho)
{
    documento(u("200"), 1, u("A"), 10, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    // One item row is enough for PossuiItens to say yes, and its cdPessoa is what pessoaDosItens
    // answers.
    insere(u("IteLcto"), {{"dsLancamento", u("200")}, {"cdPessoa", 1}, {"dsStatus", u("A")}, {"cdIteLcto", u("1")}});
    EXPECT_TRUE(PossuiItens(db(), chave(u("200"))));
    EXPECT_EQ(pessoaDosItens(db(), chave(u("200"))).toInt(), 1);
    // Launch "100" has no items in this test, so the answer is null and not 0.
    EXPECT_TRUE(pessoaDosItens(db(), chave(u("100"))).isNull());
    EXPECT_EQ(excluiParcelasPagar(db(), chave(u("200")), u("1"), zv::Currency::deTexto(u("100,00"))),
              ResultadoExclusao::Excluido);
    EXPECT_EQ(lanctos(u("200")), 1);
    EXPECT_EQ(parcelas(u("200")), 0);
    EXPECT_EQ(eventos(u("Exclusão de parcelas contas a pagar. Cod: 1")), 1);
}

} // namespace
