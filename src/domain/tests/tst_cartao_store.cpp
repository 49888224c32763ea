/*
 * Exercises the card brand and card administrator stores against a test database, from fee and
 * term lookups to listing, saving and deleting. Each test first writes its rows, through the
 * fixture's helpers or the stores' own inserts, then calls the stores and compares either what
 * they return or what the tables hold afterwards. A brand and an administrator are both Pessoa
 * rows with a second row of their own, in Cartao or admCartao, under the same code; a brand points
 * to its administrator through idAdm. Rates per instalment sit in two further tables keyed by the
 * brand's code, and the lookups fall back from them to the brand's own rates.
 */
#include "domain/cartao/DAOAdmCartao.h"
#include "domain/cartao/DAOCartao.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::Currency;
using zv::dominio::TDadosAdmCartao;
using zv::dominio::TDadosCartao;
using zv::dominio::TItemCartao;
using zv::dominio::TParcelamentoCartao;
using zv::teste::TesteDominio;

namespace {

// Expected rates are written with a decimal comma and compared as Currency, so no check depends on
// the rounding of a double.
Currency taxaPct(const char* texto) { return Currency::deTexto(QString::fromLatin1(texto)); }

// The helpers insert straight into the tables rather than through the stores, so a test can set up
// states such as an empty term or a missing rate row. The default rates all differ from one
// another, so a wrong result shows which column was read.
class CartaoStore : public TesteDominio {
protected:
    // Brand `codigo` under administrator `adm` with the given rates and terms.
    void bandeira(int codigo, const char* nome, int adm, const char* ativo = "S", double taxa = 3.5,
                  double taxa11 = 4.0, double taxa12 = 5.0, double taxa20 = 1.25, QVariant prazo = 30,
                  QVariant prazoDebito = 2)
    {
        // Ser 'T' with Existir 'J' is the pair the store's own insert is expected to write for a
        // brand; administrators below carry 'A' instead.
        insere("Pessoa", {{"cdPessoa", codigo}, {"nmPessoa", QString::fromUtf8(nome)}, {"Ser", "T"}, {"Existir", "J"},
                          {"dsAtivo", QString::fromLatin1(ativo)}});
        insere("Cartao", {{"cdPessoa", codigo}, {"nrTaxa", taxa}, {"nrTaxa11", taxa11}, {"nrTaxa12", taxa12},
                          {"nrTaxa20", taxa20}, {"nrPrazo", prazo}, {"nrPrazoDebito", prazoDebito}, {"cdRede", 0},
                          {"idAdm", adm}});
    }
    void administradora(int codigo, const char* nome, int prioridade, const char* ativo = "S")
    {
        insere("Pessoa", {{"cdPessoa", codigo}, {"nmPessoa", QString::fromUtf8(nome)}, {"Ser", "A"}, {"Existir", "J"},
                          {"dsAtivo", QString::fromLatin1(ativo)}});
        insere("admCartao", {{"cdPessoa", codigo}, {"Prioridade", prioridade}});
    }
    // The table decides which kind of sale the rate serves: tb_TaxaCartaoParcelado for "Parc.
    // Loja", tb_TaxaCartaoParceladoADM for "Parc. ADM".
    void taxaParcela(const char* tabela, int cartao, int parcela, const char* taxa)
    {
        insere(tabela, {{"cdCartao", cartao}, {"parcela", parcela}, {"taxa", QString::fromLatin1(taxa)}});
    }
};

} // namespace

TEST_F(CartaoStore, TaxaEPrazoPeloTipoDePagamentoEPelaParcela)
{
    bandeira(10, "VISA", 0);
    // Covers both ways a term can be missing: NULL for nrPrazo and 0 for nrPrazoDebito.
    bandeira(11, "SEM PRAZO", 0, "S", 3.5, 4.0, 5.0, 1.25, QVariant(), 0);
    taxaParcela("tb_TaxaCartaoParcelado", 10, 3, "6.75");
    taxaParcela("tb_TaxaCartaoParcelado", 10, 4, "0");
    // Only instalment 2 has a row here, so "Parc. ADM" in 2 takes 7,1 while 3 instalments fall
    // back to nrTaxa12, which is 5.
    taxaParcela("tb_TaxaCartaoParceladoADM", 10, 2, "7.1");
    const struct {
        int cartao;
        const char* tipo;
        int parcelas;
        const char* taxa;
    } casos[] = {
        {10, "Crédito Vencimento", 1, "3,5"},
        {10, "CRÉDITO VENCIMENTO", 1, "3,5"},
        {10, "Débito", 1, "1,25"},
        {10, "Parc. Loja", 3, "6,75"},  // the per-instalment rate of 3
        {10, "Parc. Loja", 4, "4"},     // stored 0: the brand's nrTaxa11
        {10, "Parc. Loja", 5, "4"},     // no row: nrTaxa11
        {10, "Parc. ADM", 2, "7,1"},
        {10, "parc. adm", 3, "5"},      // no row: nrTaxa12
        {10, "Outra coisa", 2, "3,5"},  // any other kind: nrTaxa
        {99, "Débito", 1, "2"},         // no Cartao row: 2 %
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.cartao).arg(QString::fromUtf8(c.tipo)).arg(c.parcelas).toStdString());
        EXPECT_EQ(TDAOCartao::taxaAdministracao(db(), c.cartao, QString::fromUtf8(c.tipo), c.parcelas), taxaPct(c.taxa));
    }
    // The last argument picks the term: 20 reads nrPrazoDebito, while 10, 11 and 12 go by nrPrazo.
    // With no usable value, or no Cartao row, the answer is 1 day for 20 and 31 days for the
    // others.
    EXPECT_EQ(TDAOCartao::prazoRecebimento(db(), 10, 10), 30);
    EXPECT_EQ(TDAOCartao::prazoRecebimento(db(), 10, 20), 2);
    EXPECT_EQ(TDAOCartao::prazoRecebimento(db(), 11, 11), 31); // empty
    EXPECT_EQ(TDAOCartao::prazoRecebimento(db(), 11, 20), 1);  // 0
    EXPECT_EQ(TDAOCartao::prazoRecebimento(db(), 99, 12), 31); // no row
    EXPECT_EQ(TDAOCartao::prazoRecebimento(db(), 99, 20), 1);
    // Rate and term come back from one call: 6,75 from the row of instalment 3, and 30 days from
    // nrPrazo because the type is 11.
    const auto tp = TDAOCartao::taxaPrazo(db(), 10, TDAOCartao::ParcLoja, 3, 11);
    EXPECT_EQ(tp.taxa, taxaPct("6,75"));
    EXPECT_EQ(tp.prazo, 30);
}

TEST_F(CartaoStore, MarcaPeloNomeDaRedeComApelidosEValoresLigados)
{
    // REDECARD and REDE both exist, so the cases below show which one wins when a received name
    // fits both.
    bandeira(4, "REDECARD", 0);
    bandeira(5, "visanet", 0);
    bandeira(6, "HIPERCARD", 0);
    bandeira(7, "AmericanExpress", 0);
    bandeira(8, "ELO", 0);
    bandeira(12, "REDE", 0);
    bandeira(13, "CRÉDITO D'OESTE", 0);
    const struct {
        const char* recebido;
        std::optional<int> codigo;
    } casos[] = {
        {"VISA", 5},            // CIELO or VISANET; only VISANET exists (case ignored)
        {"CIELO", 5},
        {"MASTERCARD", 4},      // REDECARD before REDE
        {"rede", 4},
        {"HIPER", 6},
        {"AMEX", 7},
        {"elo", 8},
        {"GETNET", std::nullopt}, // unknown: no brand, nobody's fee is taken
        {"", std::nullopt},
        {"CREDITO D'OESTE", 13},  // a quote in the name is a bound value; accents ignored
        {"X') OR 1=1 --", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recebido);
        EXPECT_EQ(TDAOCartao::codigoPorNomeRede(db(), QString::fromUtf8(c.recebido)), c.codigo);
    }
    // No database is passed: this checks only the translation of a received name into the names to
    // look for. Surrounding blanks go, but the letter case stays, so ignoring case is left to the
    // lookup itself.
    EXPECT_EQ(TDAOCartao::nomesNoRegistro(QStringLiteral("SODEXO ALI")), QStringList{QStringLiteral("SODEXO")});
    EXPECT_EQ(TDAOCartao::nomesNoRegistro(QStringLiteral(" Stone ")), QStringList{QStringLiteral("Stone")});
}

TEST_F(CartaoStore, ListasDeAdministradorasEDeBandeiras)
{
    // Codes 20 and 22 share priority 2 to test the tie, and inactive 23 has priority 0, which
    // would put it first if it were not filtered out.
    administradora(20, "CIELO SA", 2);
    administradora(21, "REDE SA", 1);
    administradora(22, "GETNET SA", 2);
    administradora(23, "INATIVA SA", 0, "N");
    bandeira(5, "VISA", 20, "N");    // a default brand: listed although inactive
    bandeira(30, "ELO", 20);
    bandeira(31, "AURA", 20, "N");   // inactive: not offered
    bandeira(32, "MASTER", 21);
    // Lower priority comes first. In the tie 22 precedes 20, which is neither ascending code nor
    // ascending name, so this order must be kept on purpose when the query changes.
    const QList<TItemCartao> esperadas{{21, QStringLiteral("REDE SA")}, {22, QStringLiteral("GETNET SA")},
                                       {20, QStringLiteral("CIELO SA")}};
    EXPECT_EQ(TDAOAdmCartao::administradorasAtivas(db()), esperadas);
    // The unfiltered list also holds inactive 23.
    EXPECT_EQ(TDAOAdmCartao::administradoras(db()).size(), 4);
    const auto bandeiras = TDAOCartao::bandeirasDaAdministradora(db(), 20);
    ASSERT_EQ(bandeiras.size(), 2);
    // ELO (30) before VISA (5): the order follows the name, not the code.
    EXPECT_EQ(bandeiras[0].cdPessoa, 30);
    EXPECT_EQ(bandeiras[0].nmAdministradora, QStringLiteral("CIELO SA"));
    EXPECT_EQ(bandeiras[1].cdPessoa, 5);
    // Administrator 21 is in use through brand 32; no brand points to 22.
    EXPECT_TRUE(TDAOCartao::administradoraEmUso(db(), 21));
    EXPECT_FALSE(TDAOCartao::administradoraEmUso(db(), 22));
    // Only 30 and 32 count. Brand 5 is inactive, and the exception that keeps it in its
    // administrator's list does not apply here.
    EXPECT_EQ(TDAOCartao::bandeirasAtivas(db()).size(), 2);
}

TEST_F(CartaoStore, BandeiraInsereAlteraEGravaTaxasPorParcela)
{
    administradora(20, "CIELO SA", 1);
    // An unrelated person takes code 40, so the new brand is expected to get 41: brands draw their
    // codes from the same sequence as everyone else in Pessoa.
    insere("Pessoa", {{"cdPessoa", 40}, {"nmPessoa", "CLIENTE"}, {"Ser", "C"}});
    TDadosCartao c;
    c.nmPessoa = QStringLiteral("ELO");
    c.ativo = false;
    c.nrTaxa = taxaPct("2,5");
    c.nrTaxa20 = taxaPct("1,1");
    c.nrPrazo = 30;
    c.nrPrazoDebito = 1;
    c.cdRede = 6;
    c.idAdm = 20;
    c.dtCadastro = QDate(2026, 3, 16);
    int codigo = 0;
    {
        zv::db::Transacao t(db());
        codigo = TDAOCartao::insere(db(), c);
        t.confirma();
    }
    EXPECT_EQ(codigo, 41);
    auto lido = TDAOCartao::carrega(db(), codigo);
    ASSERT_TRUE(lido);
    // dsStatus was not set before the insert, so 'S' is the default of a new brand.
    EXPECT_EQ(lido->dsStatus, QStringLiteral("S"));
    EXPECT_FALSE(lido->ativo);
    EXPECT_EQ(lido->nrTaxa, taxaPct("2,5"));
    EXPECT_EQ(lido->idAdm, 20);
    EXPECT_EQ(um(QStringLiteral("SELECT Ser || Existir FROM Pessoa WHERE cdPessoa = 41")).toString(), QStringLiteral("TJ"));
    EXPECT_TRUE(TDAOCartao::isTEF(db(), codigo));

    // The change starts from the loaded record, so fields not touched here, such as nrPrazo, must
    // come through unaltered; the check for 30 below relies on that.
    auto mudado = *lido;
    mudado.nmPessoa = QStringLiteral("ELO CARD");
    mudado.ativo = true;
    mudado.dsStatus = QStringLiteral("N");
    mudado.nrTaxa11 = taxaPct("3,33");
    {
        zv::db::Transacao t(db());
        TDAOCartao::alteraCopia(db(), *lido, *lido, mudado, QStringLiteral("o cartão 41"));
        t.confirma();
    }
    const auto alterado = TDAOCartao::carrega(db(), codigo);
    EXPECT_EQ(alterado->nmPessoa, QStringLiteral("ELO CARD"));
    EXPECT_TRUE(alterado->ativo);
    EXPECT_EQ(alterado->dsStatus, QStringLiteral("N"));
    EXPECT_EQ(alterado->nrTaxa11, taxaPct("3,33"));
    EXPECT_EQ(alterado->nrPrazo, 30);

    // Index i holds the rate of instalment i + 1, so taxas[2] is instalment 3 and taxas[23] is
    // instalment 24. Entries left unset are zero and still get a row each, which is why 24 rows
    // are expected.
    QList<Currency> taxas(24);
    taxas[0] = taxaPct("1,5");
    taxas[2] = taxaPct("-2");  // not above 0: stored 0
    taxas[23] = taxaPct("9,99");
    QList<zv::db::Colunas> linhas;
    for (int i = 0; i < taxas.size(); ++i)
        linhas << TDAOCartao::linhaTaxa(i + 1, taxas[i]);
    // The empty list stands for what was stored before: nothing yet. The second save passes the
    // rows read back instead.
    TDAOCartao::gravaTaxasAlteradas(db(), codigo, TParcelamentoCartao::Loja, {}, linhas, QStringLiteral("o cartão 41"));
    // Saved again from what is stored: the same rows, not doubled.
    TDAOCartao::gravaTaxasAlteradas(db(), codigo, TParcelamentoCartao::Loja,
                                    TDAOCartao::linhasTaxas(db(), codigo, TParcelamentoCartao::Loja), linhas,
                                    QStringLiteral("o cartão 41"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tb_TaxaCartaoParcelado WHERE cdCartao = 41")).toInt(), 24);
    // Saving the Loja rates must leave the ADM table untouched.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tb_TaxaCartaoParceladoADM")).toInt(), 0);
    const QList<Currency> relidas = TDAOCartao::taxasPorParcela(db(), codigo, TParcelamentoCartao::Loja);
    ASSERT_EQ(relidas.size(), 24);
    EXPECT_EQ(relidas[0], taxaPct("1,5"));
    EXPECT_EQ(relidas[2], Currency());
    EXPECT_EQ(relidas[23], taxaPct("9,99"));
    // The lookup used for a sale sees the saved rate up to the last instalment, 24.
    EXPECT_EQ(TDAOCartao::taxaAdministracao(db(), codigo, TDAOCartao::ParcLoja, 24), taxaPct("9,99"));
}

TEST_F(CartaoStore, ExcluirBandeiraNaoDeixaNadaParaQuemHerdarOCodigo)
{
    // Rows left under code 30 would attach themselves to whoever received that code later, so the
    // brand gets a row in each dependent table checked below.
    administradora(20, "CIELO SA", 1);
    bandeira(30, "ELO", 20);
    taxaParcela("tb_TaxaCartaoParcelado", 30, 2, "3");
    taxaParcela("tb_TaxaCartaoParceladoADM", 30, 2, "4");
    insere("Telefone", {{"cdTelefone", 1}, {"cdPessoa", 30}, {"nmTelefone", "32221111"}});
    insere("P_Juridica", {{"cdPessoa", 30}, {"CGC", "11222333000181"}});
    TDAOCartao::exclui(db(), 30);
    for (const char* tabela : {"Cartao", "Pessoa", "Telefone", "P_Juridica"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 30").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    // The rate tables name the brand in cdCartao instead of cdPessoa, hence a loop of their own.
    for (const char* tabela : {"tb_TaxaCartaoParcelado", "tb_TaxaCartaoParceladoADM"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdCartao = 30").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    // The brand's administrator must survive the deletion.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = 20")).toInt(), 1);

    // One failing part undoes the whole deletion.
    bandeira(31, "AURA", 20);
    taxaParcela("tb_TaxaCartaoParcelado", 31, 1, "3");
    // With deletes on Pessoa refused, exclui has to throw. No transaction is opened here, so
    // putting the rate row back is up to exclui itself.
    recusa(QStringLiteral("Pessoa"), QStringLiteral("DELETE"));
    EXPECT_THROW(TDAOCartao::exclui(db(), 31), zv::Erro);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tb_TaxaCartaoParcelado WHERE cdCartao = 31")).toInt(), 1);
    EXPECT_TRUE(TDAOCartao::carrega(db(), 31));
}

TEST_F(CartaoStore, AlterarAdministradoraGuardaAsOutrasColunasDaPessoaJuridicaEDoEndereco)
{
    TDadosAdmCartao a;
    a.pessoa.nmPessoa = QStringLiteral("CIELO SA");
    a.pessoa.dtCadastro = QDate(2026, 3, 16);
    // The CGC and the CEP go in with punctuation and are stored as digits only, as the checks
    // after the insert show.
    a.CGC = QStringLiteral("01.027.058/0001-91");
    a.nmRazao = QStringLiteral("CIELO S.A.");
    a.prioridade = 3;
    a.endereco.nmLogradouro = QStringLiteral("AV BRASIL");
    a.endereco.nrNumero = QStringLiteral("10");
    a.endereco.dsUf = QStringLiteral("SE");
    a.endereco.dsCidade = QStringLiteral("Aracaju");
    a.endereco.cdMunicipio = QStringLiteral("2800308");
    a.endereco.dsCep = QStringLiteral("49.000-000");
    a.telefone.nmTelefone = QStringLiteral("32221111");
    const int codigo = TDAOAdmCartao::insere(db(), a);
    EXPECT_EQ(um(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = :c"), {{"c", codigo}}).toString(),
              QStringLiteral("01027058000191"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsCep FROM Endereco WHERE cdPessoa = :c"), {{"c", codigo}}).toString(),
              QStringLiteral("49000000"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = :c"), {{"c", codigo}}).toInt(), 1);
    EXPECT_EQ(TDAOAdmCartao::prioridade(db(), codigo), 3);

    // Columns another screen wrote.
    sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '27123', nmContato = 'MARIA' WHERE cdPessoa = :c"),
        {{"c", codigo}});
    // The two values are read back as a sum, 7 + 8 = 15; if the change cleared either one, the sum
    // would be NULL and read as 0.
    sql(QStringLiteral("UPDATE Endereco SET cdCidade = 7, cdBairro = 8 WHERE cdPessoa = :c"), {{"c", codigo}});
    // The change of what a screen loaded: the company name, the priority and the number.
    const auto altera = [this](int cd) {
        const auto carregada = TDAOAdmCartao::carrega(db(), cd);
        // A failed ASSERT returns only from this lambda, not from the test, so the checks after
        // the call would still run.
        ASSERT_TRUE(carregada);
        auto nova = *carregada;
        nova.nmRazao = QStringLiteral("CIELO PAGAMENTOS S.A.");
        nova.prioridade = 1;
        nova.endereco.nrNumero = QStringLiteral("20");
        zv::db::Transacao t(db());
        TDAOAdmCartao::alteraCopia(db(), *carregada, *carregada, nova, QStringLiteral("a administradora"));
        t.confirma();
    };
    altera(codigo);
    const auto lido = TDAOAdmCartao::carrega(db(), codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nmRazao, QStringLiteral("CIELO PAGAMENTOS S.A."));
    EXPECT_EQ(lido->prioridade, 1);
    EXPECT_EQ(lido->endereco.nrNumero, QStringLiteral("20"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsInscricaoEstadual || nmContato FROM P_Juridica WHERE cdPessoa = :c"),
                 {{"c", codigo}}).toString(),
              QStringLiteral("27123MARIA"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdCidade + cdBairro FROM Endereco WHERE cdPessoa = :c"), {{"c", codigo}}).toInt(), 15);
    // Changing the administrator must not add a second telephone row.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = :c"), {{"c", codigo}}).toInt(), 1);

    // An administrator lacking its legal row, address and priority gets them on the change.
    administradora(50, "ANTIGA", 0);
    // Only the Pessoa row of 50 remains. Loading must still succeed with the other rows absent,
    // since altera asserts it, and the change must then insert them rather than update nothing.
    sql(QStringLiteral("DELETE FROM admCartao WHERE cdPessoa = 50"));
    altera(50);
    EXPECT_EQ(um(QStringLiteral("SELECT nmRazao FROM P_Juridica WHERE cdPessoa = 50")).toString(),
              QStringLiteral("CIELO PAGAMENTOS S.A."));
    EXPECT_EQ(um(QStringLiteral("SELECT nrNumero FROM Endereco WHERE cdPessoa = 50")).toString(), QStringLiteral("20"));
    EXPECT_EQ(TDAOAdmCartao::prioridade(db(), 50), 1);

    TDAOAdmCartao::exclui(db(), codigo);
    for (const char* tabela : {"Pessoa", "P_Juridica", "Endereco", "Telefone", "admCartao"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(QString::fromLatin1(tabela)),
                     {{"c", codigo}}).toInt(), 0)
            << tabela;
}
