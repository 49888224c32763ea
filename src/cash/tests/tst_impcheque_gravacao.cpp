// The record of a printed cheque (table Cheque) and the bank's cheque layout (table Banco), and
// the texts and positions of the printed cheque.
#include "NomeadosTeste.h"
#include "SementesBanco.h"
#include "TesteBanco.h"
#include "cash/impcheque/ModeloImpCheque.h"
#include "domain/caixa/LayoutChequeBanco.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "sales/pagamento/cheque/ChequeEmitido.h"

using namespace zv::caixa;
using zv::vendas::ChequeEmitido;
using zv::vendas::GravacaoEmitido;

namespace {

// The tests put rows into Cheque directly with existente(), run the recording functions on
// cheque(), and compare the whole table through linhas(). A change to a row that should have been
// left alone therefore fails the test too.
class GravacaoChequeEmitido : public zv::teste::TesteBanco {
protected:
    // The branch and the store's account the cheques are written for.
    void SetUp() override
    {
        TesteBanco::SetUp();
        zv::teste::poePessoas(db(), {50});
        zv::teste::poeConta(db(), QStringLiteral("12345"), 341);
    }
    // Branch, bank, account and number match the row existente() writes, so the two count as the
    // same cheque unless a test passes another number. The cheque's date and its registration date
    // differ on purpose, so that swapping them would show up in the columns read back.
    ChequeEmitido cheque(const QString& numero = QStringLiteral("000123"))
    {
        ChequeEmitido c;
        c.cdPessoa = 50;
        c.cdBanco = 341;
        c.nrConta = QStringLiteral("12345");
        c.dsAgencia = QStringLiteral("501");
        c.dsCheque = numero;
        c.data = QDate(2026, 10, 15);
        c.valor = zv::Currency::deTexto(QStringLiteral("1234,56"));
        c.dsMemo = QStringLiteral("Aluguel");
        c.dtCadastro = QDate(2026, 3, 16);
        c.dsUsuario = QStringLiteral("7 MARIA");
        return c;
    }
    // Writes a row with the low amount of 10,00, so that an overwrite with 1234,56 is visible.
    // debCred is "D" for an issued cheque and "C" for a received one.
    void existente(int codigo, const char* status, const char* debCred = "D", int pessoa = 50)
    {
        zv::teste::insere(db(), QStringLiteral("Cheque"),
                          {{"nrCodigo", codigo}, {"cdPessoa", pessoa}, {"cdBanco", 341}, {"nrConta", QStringLiteral("12345")},
                           {"dsCheque", QStringLiteral("000123")}, {"dsStatus", QString::fromLatin1(status)},
                           {"dsDeb_Cred", QString::fromLatin1(debCred)},
                           {"vlCheque", zv::Currency::deTexto(QStringLiteral("10")).paraVariant()}});
    }
    // Returns one text per row in key order, such as "8|A|1234,56|D", with two decimals and no
    // thousands separator. An empty table gives an empty list.
    QStringList linhas()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrCodigo, dsStatus, vlCheque, dsDeb_Cred FROM Cheque ORDER BY nrCodigo"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString() + u'|' + q.valor(1).toString() + u'|' + zv::Currency::deVariant(q.valor(2)).formata(2, false)
                     + u'|' + q.valor(3).toString();
        return r;
    }
};

// A new cheque takes the highest key in the table plus one, counting received cheques too: with
// row 7 present it becomes 8. Recording the same cheque again must keep key 8 and change the
// amount in place.
TEST_F(GravacaoChequeEmitido, NovoTomaAProximaChaveEReimpressaoAtualizaNoLugar)
{
    existente(7, "A", "C"); // a received cheque of the same number is another cheque
    // Row 7 has the same bank, account and number but is a credit, so the lookup must report that
    // no issued cheque exists.
    EXPECT_FALSE(zv::vendas::situacaoChequeEmitido(db(), cheque()).has_value());
    const auto r = zv::vendas::gravaChequeEmitido(db(), cheque());
    EXPECT_EQ(r.acao, GravacaoEmitido::Inserido);
    EXPECT_EQ(r.nrCodigo, 8);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("7|A|10,00|C"), QStringLiteral("8|A|1234,56|D")}));
    zv::db::Consulta q(db(), QStringLiteral("SELECT dtBomPara, dtCompensacao, dtCadastro, dsComp, dsAgencia, dsMemo, dsUsuario, "
                                            "dtAlteracao, cdPessoa FROM Cheque WHERE nrCodigo = 8"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    // The cheque's single date fills both dtBomPara and dtCompensacao, while dtCadastro keeps its
    // own.
    EXPECT_EQ(q.valor(0).toDate(), QDate(2026, 10, 15));
    EXPECT_EQ(q.valor(1).toDate(), QDate(2026, 10, 15));
    EXPECT_EQ(q.valor(2).toDate(), QDate(2026, 3, 16));
    // The cheque passed in does not set this value, so the recording must supply it.
    EXPECT_EQ(q.valor(3).toString(), QStringLiteral("006"));
    EXPECT_EQ(q.valor(4).toString(), QStringLiteral("501"));
    EXPECT_EQ(q.valor(5).toString(), QStringLiteral("Aluguel"));
    EXPECT_EQ(q.valor(6).toString(), QStringLiteral("7 MARIA"));
    EXPECT_EQ(q.valor(7).toDate(), zv::teste::momentoPadrao().date()); // the server's date
    EXPECT_EQ(q.valor(8).toInt(), 50);

    // Just the amount changes. It is not part of what identifies a cheque, so the lookup still
    // finds row 8.
    ChequeEmitido outra = cheque();
    outra.valor = zv::Currency::deTexto(QStringLiteral("99,90"));
    EXPECT_EQ(zv::vendas::situacaoChequeEmitido(db(), outra), QStringLiteral("A"));
    const auto r2 = zv::vendas::gravaChequeEmitido(db(), outra);
    EXPECT_EQ(r2.acao, GravacaoEmitido::Atualizado);
    EXPECT_EQ(r2.nrCodigo, 8);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("7|A|10,00|C"), QStringLiteral("8|A|99,90|D")}));

    // Another number is another cheque.
    EXPECT_EQ(zv::vendas::gravaChequeEmitido(db(), cheque(QStringLiteral("000124"))).nrCodigo, 9);
}

// An issued cheque whose status is not "A" must not be touched, and no second row may be inserted
// beside it. An open row of the same cheque takes precedence over a closed one.
TEST_F(GravacaoChequeEmitido, OutraSituacaoFicaComoEstaEOAbertoEOAtualizado)
{
    for (const char* s : {"P", "D", "C", "T"}) {
        SCOPED_TRACE(s);
        // Each pass starts from an empty table, so row 3 is the one candidate. The row of the last
        // pass, with status "T", stays for the check after the loop.
        zv::db::executa(db(), QStringLiteral("DELETE FROM Cheque"));
        existente(3, s);
        EXPECT_EQ(zv::vendas::situacaoChequeEmitido(db(), cheque()), QString::fromLatin1(s));
        const auto r = zv::vendas::gravaChequeEmitido(db(), cheque());
        EXPECT_EQ(r.acao, GravacaoEmitido::Mantido);
        // The amount is still 10,00, which shows that the recording did not write to the row.
        EXPECT_EQ(linhas(), QStringList{QStringLiteral("3|%1|10,00|D").arg(QString::fromLatin1(s))});
    }
    // With a cleared row and an open one of the same cheque, the open one is updated.
    existente(5, "A");
    // Row 3 has the lower key and would come first by order alone, so this also proves that the
    // status decides which row is chosen.
    const auto r = zv::vendas::gravaChequeEmitido(db(), cheque());
    EXPECT_EQ(r.acao, GravacaoEmitido::Atualizado);
    EXPECT_EQ(r.nrCodigo, 5);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("3|T|10,00|D"), QStringLiteral("5|A|1234,56|D")}));
}

// Seeds nothing itself, because the test needs to see a bank that does not exist yet.
class LayoutBanco : public zv::teste::TesteBanco {};

TEST_F(LayoutBanco, LidoGravadoEmTodasAsLinhasDoBancoERecusadoIncompleto)
{
    // A bank without a row gives no layout at all. That differs from the case below, where the
    // bank exists and its margins were never saved: there a layout comes back with empty values.
    EXPECT_FALSE(zv::dominio::leLayoutCheque(db(), 341).has_value());
    sementes::banco(db(), 341, QStringLiteral("ITAU"));
    // A second row for the same bank code with another ContaCorrente. Saving the layout must reach
    // both rows, which the count of 2 below confirms.
    zv::teste::insere(db(), QStringLiteral("Banco"), {{"cdBanco", 341}, {"nmBanco", QStringLiteral("ITAU")}, {"ContaCorrente", QStringLiteral("9")}});
    const auto vazio = zv::dominio::leLayoutCheque(db(), 341);
    ASSERT_TRUE(vazio.has_value());
    EXPECT_FALSE(vazio->esquerda[0].has_value());

    zv::dominio::LayoutChequeBanco l;
    // The lefts run from 0 to 6 and the tops from 9999 down to 9993. This covers both ends of the
    // accepted range, and every value is different, so mixed-up columns would be noticed.
    for (int i = 0; i < 7; ++i) {
        l.esquerda[i] = i;
        l.topo[i] = 9999 - i;
    }
    zv::dominio::gravaLayoutCheque(db(), 341, l);
    const auto lido = zv::dominio::leLayoutCheque(db(), 341);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->esquerda, l.esquerda);
    EXPECT_EQ(lido->topo, l.topo);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Banco WHERE Mar_S_1 = 9999")).toInt(), 2);

    zv::dominio::LayoutChequeBanco ruim = l;
    ruim.topo[3].reset();
    EXPECT_THROW(zv::dominio::gravaLayoutCheque(db(), 341, ruim), zv::Erro);
    // Starting again from the complete layout restores the top removed above, so 10000 is the one
    // reason left for a refusal.
    ruim = l;
    ruim.esquerda[0] = 10000;
    EXPECT_THROW(zv::dominio::gravaLayoutCheque(db(), 341, ruim), zv::Erro);
    // Bank 1 has no row, and the save must report that instead of quietly updating nothing.
    EXPECT_THROW(zv::dominio::gravaLayoutCheque(db(), 1, l), zv::Erro);
    // Still the 0 from the first save, so the refused layouts left the stored margin as it was.
    EXPECT_EQ(zv::dominio::leLayoutCheque(db(), 341)->esquerda[0], 0);
}

// The words are compared exactly, including the 19 leading spaces, the double space after "MIL"
// and the 52 filler characters. An amount that cannot be put into words gives an empty line rather
// than an error.
TEST(ModeloImpCheque, LinhaPorExtensoMesEValor)
{
    EXPECT_EQ(linhaExtensoCheque(QStringLiteral("1234,56")),
              QString(19, u' ') + QStringLiteral("HUM MIL  E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS") +
                  QStringLiteral("  ") + QString(52, u'x'));
    EXPECT_TRUE(linhaExtensoCheque(QStringLiteral("0,00")).isEmpty());
    EXPECT_TRUE(linhaExtensoCheque(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(linhaExtensoCheque(QStringLiteral("1000000000,00")).isEmpty()); // a thousand million: no words
    EXPECT_FALSE(linhaExtensoCheque(QStringLiteral("999999999,99")).isEmpty());

    // The thousands separator is dropped and missing decimals are filled up, and an empty text
    // counts as zero.
    EXPECT_EQ(formataValorCheque(QStringLiteral("1.234,5")), QStringLiteral("1234,50"));
    EXPECT_EQ(formataValorCheque(QStringLiteral("")), QStringLiteral("0,00"));

    const QString meses[] = {QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"), QStringLiteral("abril"),
                             QStringLiteral("maio"), QStringLiteral("junho"), QStringLiteral("julho"), QStringLiteral("agosto"),
                             QStringLiteral("setembro"), QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro")};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(mesCheque(QDate(2026, m, 1)), meses[m - 1]);
}

TEST(ModeloImpCheque, PosicoesDoLayoutAteOPrimeiroValorNuncaSalvo)
{
    // Starts as true so that the check below proves the function clears the flag. Having no layout
    // at all means the design positions and is not reported as incomplete.
    bool incompleto = true;
    EXPECT_EQ(posicoesDoLayout(std::nullopt, &incompleto)[ccValor].esquerda, 491);
    EXPECT_FALSE(incompleto);

    zv::dominio::LayoutChequeBanco l;
    // Lefts are 1000 plus the field index and tops 2000 plus the index, so a result tells which
    // field it came from: 2006 is the top of field 6, the year.
    for (int i = 0; i < 7; ++i) {
        l.esquerda[i] = 1000 + i;
        l.topo[i] = 2000 + i;
    }
    EXPECT_EQ(posicoesDoLayout(l, &incompleto)[ccAno].topo, 2006);
    EXPECT_FALSE(incompleto);
    // Left of the payee is set, its top never saved: the fields from there on keep their design place.
    l.topo[ccNominal].reset();
    // Reading stops at the first empty value. The words (field 1) keep the saved 2001, and the
    // payee (field 2) keeps its saved left 1002 but falls back to 79 for the top. The city after
    // it gets the design left 337 although 1003 was saved.
    const PosicoesCheque p = posicoesDoLayout(l, &incompleto);
    EXPECT_TRUE(incompleto);
    EXPECT_EQ(p[ccExtenso].topo, 2001);
    EXPECT_EQ(p[ccNominal].esquerda, 1002);
    EXPECT_EQ(p[ccNominal].topo, 79);
    EXPECT_EQ(p[ccCidade].esquerda, 337);
    // 96 units make one inch, which is 25.4 mm.
    EXPECT_NEAR(unidadesParaMm(96), 25.4, 1e-9);
}

} // namespace
