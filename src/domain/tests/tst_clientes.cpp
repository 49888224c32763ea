/*
 * Checks the customer rules against a real test database: reading a customer, discounts and
 * restrictions, joining and leaving the loyalty scheme, net purchases and points. A test first
 * seeds rows straight into the tables through the fixture's helpers, then calls the static methods
 * of the rules or data-access classes and compares what they return or leave stored. The expected
 * dates rest on a current day of 16/03/2026. The points tests build on the others: the window
 * gives the first day that counts, the net purchases from there are summed, and the factor turns
 * the sum into points.
 */
#include "frame/data/DModulo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/fidelidade/NEGUsoPontos.h"
#include "domain/pessoas/NegFator.h"
#include "TesteDominio.h"
#include "FidelidadeTeste.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <utility>

using zv::Currency;
using zv::teste::TesteDominio;
using zv::teste::em;
using zv::teste::reais;

namespace {



// The helpers insert rows directly, without the checks of the rules under test, so a test can set
// up states such as a supplier with a Cliente row. The factor is the exception: it is saved
// through its own rule.
class Clientes : public TesteDominio {
protected:
    // Ser is the role ("C" customer, "F" supplier) and Existir the kind of person ("F" physical,
    // "J" legal), so the same letter "F" means different things in the two arguments. With the
    // defaults the row is an active physical person in the customer role, still without its
    // Cliente row.
    void pessoa(int cd, const QString& nome, const char* ser = "C", const char* existir = "F", const char* ativo = "S")
    {
        insere("Pessoa", {{"cdPessoa", cd}, {"nmPessoa", nome}, {"Ser", QString::fromLatin1(ser)},
                          {"Existir", QString::fromLatin1(existir)}, {"dsAtivo", QString::fromLatin1(ativo)}});
    }
    // A customer with its Cliente row.
    void cliente(int cd, const QString& nome, const char* existir = "F", const char* ativo = "S")
    {
        pessoa(cd, nome, "C", existir, ativo);
        insere("Cliente", {{"cdPessoa", cd}});
    }
    // Sets one column of an existing Cliente row, so the insert must come first: for a code
    // without a row the UPDATE matches nothing. The column name goes into the SQL text and the
    // value is bound. A plain char literal as second argument picks this overload, a QString the
    // one that inserts.
    void cliente(int cd, const char* coluna, const QVariant& valor)
    {
        zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET %1 = :v WHERE cdPessoa = :cd").arg(QString::fromLatin1(coluna)),
                        {{"v", valor}, {"cd", cd}});
    }
    // Saves a loyalty factor through the rule and returns the id the database gave it. The id is
    // read back as the largest one, which holds as long as ids grow and nothing else saves a
    // factor in between.
    int fator(const char* ds, const char* valor, int dias)
    {
        TFator f;
        f.setdsFator(QString::fromLatin1(ds));
        f.setvlFator(reais(valor));
        f.setdiasExpiracao(dias);
        TNegFator::SalvaFator(f);
        return zv::db::escalar(db(), QStringLiteral("SELECT MAX(idFator) FROM Fator")).toInt();
    }
    // A launch of the customer, issued on the day of its moment.
    void lancto(const char* numero, int cd, const char* status, const QDateTime& momento, const QVariant& cancelado = {})
    {
        // With cancelado left out the column is written as null, which the purchase sums treat
        // like "N": the launch counts.
        insere("Lancto", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QString::fromLatin1(status)},
                          {"dtEmissao", momento.date()}, {"dtDataHora", momento}, {"dsCancelado", cancelado}});
    }
    // One payment row of a launch, tied to it by number, customer and status together. The
    // defaults describe a product sale paid in cash; extenso and categoria are read as UTF-8
    // because tests pass accented text there.
    void caixa(const char* numero, int cd, const char* status, const char* valor, const char* extenso = "Dinheiro",
               const char* categoria = "Venda de Produtos")
    {
        insere("Caixa", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QString::fromLatin1(status)},
                         {"vlValor", reais(valor).paraVariant()}, {"dsExtenso", QString::fromUtf8(extenso)},
                         {"dsCaixa", QString::fromUtf8(categoria)}});
    }
    // One product line of a launch, under the same three-part key as the cash row. Its worth is
    // quantity times unit price, so 2 at 10.0 stands for 20.
    void item(const char* numero, int cd, const char* status, int produto, double qtd, double unitario)
    {
        insere("IteLcto", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QString::fromLatin1(status)},
                           {"cdProduto", produto}, {"nrQtd", qtd}, {"vlUnitario", unitario}});
    }
    // A paid sale: the launch and its one cash row.
    void venda(const char* numero, int cd, const QDateTime& momento, const char* valor)
    {
        lancto(numero, cd, "F", momento);
        caixa(numero, cd, "F", valor);
    }
    // Products 1 (kept out of the loyalty scheme) and 2, 3 (counted).
    void semeiaProdutos()
    {
        insere("Produto", {{"cdProduto", 1}, {"nmProduto", QStringLiteral("BRINDE")}, {"ExcluirProdutoFidelidade", 1}});
        insere("Produto", {{"cdProduto", 2}, {"nmProduto", QStringLiteral("ARROZ")}, {"ExcluirProdutoFidelidade", 0}});
        // The exclusion flag is left out here, so the row takes the column's default instead of an
        // explicit 0.
        insere("Produto", {{"cdProduto", 3}, {"nmProduto", QStringLiteral("FEIJAO")}});
    }
    // Reads the customer whether active or not. When there is none it records a failure and
    // returns an empty customer, so the calling test goes on without dereferencing an empty
    // optional.
    TCliente doBanco(int cd)
    {
        const auto c = TNEGCliente::getCliente(cd, false);
        EXPECT_TRUE(c) << cd;
        return c.value_or(TCliente());
    }
};

// Keeps the order of the list, so comparing the codes also checks the sorting and that no customer
// is repeated.
QList<int> codigosDosClientes(const QList<TCliente>& lista)
{
    QList<int> c;
    for (const TCliente& cl : lista)
        c << cl.codigo();
    return c;
}

} // namespace

// Fills one customer with a value for nearly every field, so that a field read from the wrong
// column or table shows up, then repeats the read for a legal person and for a person in another
// role.
TEST_F(Clientes, LeituraDoClienteComFatorEEnderecoLimpo)
{
    const int idFator = fator("OURO", "0,10", 30);
    cliente(10, QStringLiteral("MARIA DA SILVA"));
    insere("P_Fisica", {{"cdPessoa", 10}, {"dsCpf", QStringLiteral(" 123456789 ")}, {"dsNaturalidade", QStringLiteral("MARIAZINHA")}});
    // A decoy: a physical person who also has a P_Juridica row. The nickname must follow the kind
    // of person, not whichever row exists.
    insere("P_Juridica", {{"cdPessoa", 10}, {"nmContato", QStringLiteral("NAO E DELA")}});
    cliente(10, "vlDescVista", 2.5);
    cliente(10, "dsAtacado", QStringLiteral("S"));
    cliente(10, "idFator", idFator);
    cliente(10, "dtFidelizacao", QDate(2026, 3, 6));
    cliente(10, "DSISENTO", 1);
    cliente(10, "dsPrevenda", QStringLiteral("ENTREGAR NA PORTA"));
    cliente(10, "dsMotivo", QStringLiteral("MOTIVO"));
    sql(QStringLiteral("UPDATE Pessoa SET dtCadastro = '2025-01-20' WHERE cdPessoa = 10"));
    insere("Endereco", {{"cdPessoa", 10}, {"nmLogradouro", QStringLiteral("RUA D'ÁGUA")}, {"dsCidade", QStringLiteral("SÃO PAULO")}});

    const auto c = TNEGCliente::getCliente(10, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->codigo(), 10);
    EXPECT_EQ(c->nome(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(c->isPessoaFisica());
    EXPECT_EQ(c->CPF_CNPJ(), QStringLiteral("123456789")) << "sem os brancos das pontas";
    EXPECT_EQ(c->apelido(), QStringLiteral("MARIAZINHA")) << "o apelido da pessoa física, não o contato";
    // The cast makes the call use the base class's apelido. TCliente has its own method of that
    // name, and the two answer differently for the same object.
    EXPECT_TRUE(static_cast<const TPessoa&>(*c).apelido().isEmpty()) << "o apelido da pessoa é outro campo";
    EXPECT_DOUBLE_EQ(c->descontoPercentual(), 2.5);
    EXPECT_TRUE(c->isAtacado());
    EXPECT_FALSE(c->atacado()) << "a leitura preenche isAtacado; atacado é o que se grava";
    EXPECT_EQ(c->observacaoPrevenda(), QStringLiteral("ENTREGAR NA PORTA"));
    EXPECT_EQ(c->dsIsento(), QStringLiteral("1"));
    EXPECT_EQ(c->cdTabelaPreco(), 0) << "sem tabela de preço: 0";
    EXPECT_EQ(c->dtCadastro().date(), QDate(2025, 1, 20));
    // em takes the day before the month: em(6, 3) is 6 March 2026 at the start of the day.
    EXPECT_EQ(c->dtFidelizacao(), em(6, 3));
    EXPECT_TRUE(c->ativo());
    ASSERT_TRUE(c->fator());
    EXPECT_EQ(c->fator()->idFator(), idFator);
    EXPECT_EQ(c->fator()->vlFator(), reais("0,10"));
    // The rules read adds the cleaned main address; the data-access read has none.
    ASSERT_TRUE(c->endereco());
    // Cleaning turns the apostrophe into a space and drops the accents, so "RUA D'ÁGUA" comes out
    // as "RUA D AGUA".
    EXPECT_EQ(c->endereco()->nmLogradouro(), QStringLiteral("RUA D AGUA"));
    EXPECT_EQ(c->endereco()->dsCidade(), QStringLiteral("SAO PAULO"));
    EXPECT_FALSE(TDAOCliente::getCliente(10, true)->endereco());

    // A legal person: nickname from the contact, document from the CNPJ; no factor when none is set.
    cliente(11, QStringLiteral("EMPRESA LTDA"), "J", "N");
    insere("P_Juridica", {{"cdPessoa", 11}, {"CGC", QStringLiteral("11222333000181")}, {"nmContato", QStringLiteral("JOAO")},
                          {"nmRazao", QStringLiteral("EMPRESA DE TESTE LTDA")}});
    cliente(11, "cdTabelaPreco", 4);
    EXPECT_EQ(TNEGCliente::getCliente(11, true), std::nullopt) << "inativo com somenteAtivo: nenhum";
    const auto j = TNEGCliente::getCliente(11, false);
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->ativo());
    EXPECT_FALSE(j->isPessoaFisica());
    EXPECT_EQ(j->apelido(), QStringLiteral("JOAO"));
    EXPECT_EQ(j->CPF_CNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(j->razaoSocial(), QStringLiteral("EMPRESA DE TESTE LTDA"));
    EXPECT_EQ(j->cdTabelaPreco(), 4);
    EXPECT_FALSE(j->fator());
    EXPECT_FALSE(j->dtFidelizacao().isValid());

    // Another role never reads as a customer, even with a Cliente row.
    pessoa(12, QStringLiteral("FORNECEDOR"), "F", "J");
    insere("Cliente", {{"cdPessoa", 12}});
    for (bool somenteAtivo : {true, false}) {
        EXPECT_EQ(TNEGCliente::getCliente(12, somenteAtivo), std::nullopt);
        // Code 99 has no rows in this test; a missing person and one in the wrong role both read
        // as no customer, not as an error.
        EXPECT_EQ(TNEGCliente::getCliente(99, somenteAtivo), std::nullopt);
    }
}

// The default customer is found by the word "consumidor" in the name. The seeded names, codes and
// roles are chosen so that dropping one of the conditions would pick another row.
TEST_F(Clientes, ClientePadraoEClientesDeBoleto)
{
    EXPECT_EQ(TNEGCliente::GetClientePadrao(), std::nullopt);
    // Codes 3 and 4 are lower than the expected 7 and their names match too; 3 fails for being
    // inactive and 4 for being a supplier.
    cliente(3, QStringLiteral("CONSUMIDOR INATIVO"), "F", "N");
    pessoa(4, QStringLiteral("CONSUMIDOR FORNECEDOR"), "F", "J");
    cliente(9, QStringLiteral("BETO CONSUMIDOR"));
    // Inserted after code 9 and written in mixed case with an accent, so neither insertion order
    // nor an exact text match would lead to it.
    cliente(7, QStringLiteral("dona Consumídora|final"));
    cliente(5, QStringLiteral("ANA"));
    const auto padrao = TNEGCliente::GetClientePadrao();
    ASSERT_TRUE(padrao);
    EXPECT_EQ(padrao->codigo(), 7) << "o de menor código entre os ativos, sem olhar caixa nem acento";
    EXPECT_FALSE(padrao->endereco());

    // Slip customers by name, active or not; with the filter only those with an open installment.
    const auto parcela = [&](const char* doc, int cd, const QVariant& pagamento) {
        // The installments share one launch number and differ by document and customer. A null
        // payment date is what makes an installment open.
        insere("Parcela", {{"dsLancamento", QStringLiteral("L1")}, {"cdPessoa", cd}, {"dsStatus", QStringLiteral("F")},
                           {"dsDocumento", QString::fromLatin1(doc)}, {"vlValor", reais("10").paraVariant()},
                           {"dtPagamento", pagamento}});
    };
    parcela("1", 9, QVariant());
    parcela("2", 9, QVariant()); // two open installments: the customer once
    parcela("3", 5, QDate(2026, 3, 1));
    parcela("4", 3, QVariant());
    parcela("5", 4, QVariant()); // not a customer
    // The order is that of the names: ANA, BETO, CONSUMIDOR INATIVO, dona Consumídora. Supplier 4
    // is missing although it has an open installment.
    EXPECT_EQ(codigosDosClientes(TNEGCliente::getClientesBoleto(false)), QList<int>({5, 9, 3, 7}));
    // Customer 5 drops out because its installment was paid on 1 March, and 7 because it has none.
    EXPECT_EQ(codigosDosClientes(TNEGCliente::getClientesBoleto(true)), QList<int>({9, 3}));
}

TEST_F(Clientes, ApelidoTipoEEnderecoEmTexto)
{
    cliente(1, QStringLiteral("FISICA"), "F");
    insere("P_Fisica", {{"cdPessoa", 1}, {"dsNaturalidade", QStringLiteral("FIFI")}});
    cliente(2, QStringLiteral("JURIDICA"), "J");
    insere("P_Juridica", {{"cdPessoa", 2}, {"nmContato", QStringLiteral("JUJU")}});
    EXPECT_EQ(TNEGCliente::getApelido(1), QStringLiteral("FIFI"));
    EXPECT_EQ(TNEGCliente::getApelido(2), QStringLiteral("JUJU"));
    EXPECT_EQ(TNEGCliente::getApelido(99), QString());
    EXPECT_EQ(TNEGCliente::getTipoPessoa(1), QStringLiteral("F"));
    EXPECT_EQ(TNEGCliente::getTipoPessoa(2), QStringLiteral("J"));
    EXPECT_EQ(TNEGCliente::getTipoPessoa(99), QString());

    // Each part only when filled; the lines are split by a carriage return alone.
    const struct {
        // Case 10 keeps the two spaces after the number even without a district, and loses the
        // whole complement line. Case 12 shows that the line break comes with the city, not with
        // the state: without a city, the state follows the district on the same line after one
        // space.
        int cd;
        const char *rua, *numero, *bairro, *complemento, *cidade, *uf;
        const char* esperado;
    } casos[] = {
        {10, "RUA A", "12", nullptr, nullptr, "CAMPINAS", nullptr, "RUA A\rNR: 12  \rCIDADE: CAMPINAS"},
        {11, "RUA B", "7", "CENTRO", "FUNDOS", "SANTOS", "SP", "RUA B\rNR: 7  BAIRRO: CENTRO\rCOMPLEMENTO: FUNDOS\rCIDADE: SANTOS ESTADO: SP"},
        {12, nullptr, nullptr, "JARDIM", nullptr, nullptr, "MG", "BAIRRO: JARDIM ESTADO: MG"},
        {13, "", "", "", "", "", "", ""},
    };
    // A nullptr becomes a database null, while an empty text stays an empty string, so the cases
    // cover both ways a part can be unfilled.
    const auto opcional = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cd);
        insere("Endereco", {{"cdPessoa", c.cd}, {"nmLogradouro", opcional(c.rua)}, {"nrNumero", opcional(c.numero)},
                            {"dsBairro", opcional(c.bairro)}, {"dsComplemento", opcional(c.complemento)},
                            {"dsCidade", opcional(c.cidade)}, {"dsUf", opcional(c.uf)}});
        const QString texto = TNEGCliente::getEndereco(c.cd);
        EXPECT_EQ(texto, QString::fromUtf8(c.esperado));
        EXPECT_FALSE(texto.contains(QLatin1Char('\n')));
    }
    EXPECT_EQ(TNEGCliente::getEndereco(99), QString());
}

TEST_F(Clientes, DescontosLimiteERestricao)
{
    // Cash discount and price factor: null is 0 (factor 1), as is a person without a Cliente row.
    const struct {
        int cd;
        QVariant desconto;
        // The price factor is 1 - discount / 100: 5 gives 0.95, 100 gives 0. A negative discount
        // is a surcharge, so -10 gives 1.1 and is not clamped.
        double percentual, fatorPreco;
    } descontos[] = {
        {1, QVariant(), 0, 1},
        {2, 5.0, 5, 0.95},
        {3, -10.0, -10, 1.1},
        {4, 100.0, 100, 0},
    };
    for (const auto& d : descontos) {
        SCOPED_TRACE(d.cd);
        cliente(d.cd, QStringLiteral("C"));
        cliente(d.cd, "vlDescVista", d.desconto);
        EXPECT_DOUBLE_EQ(TNEGCliente::getDescontoPercentual(d.cd), d.percentual);
        EXPECT_DOUBLE_EQ(TNEGCliente::getPercentualDoPrecoComDescontoDecimal(d.cd), d.fatorPreco);
    }
    pessoa(50, QStringLiteral("SEM LINHA DE CLIENTE"));
    EXPECT_DOUBLE_EQ(TNEGCliente::getDescontoPercentual(50), 0);
    EXPECT_DOUBLE_EQ(TNEGCliente::getPercentualDoPrecoComDescontoDecimal(50), 1);

    // The second discount kept in dsMotivo: a number with comma or point, two decimals half away from zero.
    const struct {
        // The value 2,675 tells decimal rounding from binary: as a double it lies slightly below
        // 2.675 and would round to 2,67, while the exact decimal gives 2,68. The negative case
        // shows that the rounding goes away from zero, not upwards.
        int cd;
        QVariant motivo;
        const char* esperado; // nullptr: the error
    } selvane[] = {
        {10, QStringLiteral("5"), "5"},        {11, QStringLiteral("5,5"), "5,5"},  {12, QStringLiteral("5.5"), "5,5"},
        {13, QStringLiteral("2,675"), "2,68"}, {14, QStringLiteral("-2,675"), "-2,68"}, {15, QVariant(), "0"},
        {16, QStringLiteral(""), "0"},         {17, QStringLiteral("x"), nullptr},  {18, QStringLiteral("5%"), nullptr},
    };
    for (const auto& s : selvane) {
        SCOPED_TRACE(s.cd);
        cliente(s.cd, QStringLiteral("C"));
        cliente(s.cd, "dsMotivo", s.motivo);
        if (s.esperado) {
            EXPECT_EQ(TNEGCliente::getDescontoSelvane(s.cd), reais(s.esperado));
            continue;
        }
        // Text that is not a plain number, "5%" included, must raise the error instead of counting
        // as 0 or as its leading digits. The try block is used rather than EXPECT_THROW because
        // the message shown to the user is compared as well.
        try {
            TNEGCliente::getDescontoSelvane(s.cd);
            ADD_FAILURE() << "esperava o erro";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("O desconto do cliente está definido incorretamente. Verifique no cadastro do cliente!"));
        }
    }
    EXPECT_EQ(TNEGCliente::getDescontoSelvane(99), Currency()) << "sem cliente: 0";

    cliente(20, QStringLiteral("C"));
    cliente(20, "dsLimCredito", reais("1500,5").paraVariant());
    EXPECT_EQ(TNEGCliente::getLimiteCredito(20), reais("1500,50"));
    // Customer 1 comes from the discount loop above, which never set its credit limit.
    EXPECT_EQ(TNEGCliente::getLimiteCredito(1), Currency()) << "limite nulo: 0";
    EXPECT_EQ(TNEGCliente::getLimiteCredito(99), Currency()) << "sem cliente: 0";

    // Pre-sale restriction: "S" in any case; the reason only then, the out text emptied otherwise.
    const struct {
        int cd;
        QVariant restricao;
        bool restrito;
    } restricoes[] = {{30, QStringLiteral("S"), true}, {31, QStringLiteral("s"), true}, {32, QStringLiteral("N"), false},
                      {33, QVariant(), false}};
    for (const auto& r : restricoes) {
        SCOPED_TRACE(r.cd);
        cliente(r.cd, QStringLiteral("C"));
        cliente(r.cd, "dsRestricao", r.restricao);
        // The reason is stored for the unrestricted customers too, so an empty out text there
        // means that it was held back, not that there was none.
        cliente(r.cd, "dsMotivo", QStringLiteral("CHEQUE SEM FUNDO"));
        // Starts with leftover text to prove that the call clears the argument when there is no
        // restriction.
        QString motivo = QStringLiteral("resto de outra consulta");
        EXPECT_EQ(TNEGCliente::possuiRestricaoPrevenda(r.cd, motivo), r.restrito);
        EXPECT_EQ(motivo, r.restrito ? QStringLiteral("CHEQUE SEM FUNDO") : QString());
    }
    QString motivo = QStringLiteral("x");
    EXPECT_FALSE(TNEGCliente::possuiRestricaoPrevenda(99, motivo));
    EXPECT_TRUE(motivo.isEmpty());
    QString restricao = QStringLiteral("x");
    // Customer 30 is restricted for pre-sale, yet the financial check answers false and empties
    // the text: the "S" in dsRestricao does not carry over to it.
    EXPECT_FALSE(TNEGCliente::possuiRestricaoFinanceira(30, restricao));
    EXPECT_TRUE(restricao.isEmpty());
}

// The two checks hand the decision to release procedures registered by number, 2 for late payment
// and 4 for returned cheques. Handlers registered here record the arguments and return a chosen
// amount.
TEST_F(Clientes, AtrasoEChequeDevolvidoPelosProcedimentosDeLiberacao)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET dsDiasAtrazo = 10"));
    QVariantList args2, args4;
    // Both handlers capture this variable by reference, so assigning to it changes the answer of
    // both procedures without registering them again. Its initial value is zero, which means
    // neither late nor returned.
    zv::Currency resposta;
    const int k2 = TDModulo::registraLiberacao(2, [&](const QVariantList& a) { args2 = a; return resposta; });
    const int k4 = TDModulo::registraLiberacao(4, [&](const QVariantList& a) { args4 = a; return resposta; });

    EXPECT_FALSE(TDAOCliente::emAtraso(42));
    ASSERT_EQ(args2.size(), 2);
    // The server's date (16/03/2026) minus the configured 10 days, at the day's start, and the code.
    EXPECT_EQ(args2.at(0).toDateTime(), em(6, 3));
    EXPECT_EQ(args2.at(1).toInt(), 42);
    EXPECT_FALSE(TDAOCliente::possuiChequeDevolvido(42));
    EXPECT_EQ(args4, QVariantList({42}));

    // The answer is true from the smallest amount above zero. Zero and negative amounts read as
    // false, so the test is "greater than zero", not "different from zero".
    resposta = zv::Currency::deTexto(QStringLiteral("0,01"));
    EXPECT_TRUE(TDAOCliente::emAtraso(42));
    EXPECT_TRUE(TDAOCliente::possuiChequeDevolvido(42));
    resposta = zv::Currency::deInteiro(-1);
    EXPECT_FALSE(TDAOCliente::emAtraso(42));
    EXPECT_FALSE(TDAOCliente::possuiChequeDevolvido(42));

    // The handlers hold references to this test's local variables, so they are taken out, by the
    // keys received on registration, before those variables go away.
    TDModulo::removeLiberacao(2, k2);
    TDModulo::removeLiberacao(4, k4);
}

// The word may stand anywhere in the type's name. "CREDITO" shares its first letters and must
// still read false.
TEST_F(Clientes, CrediarioPeloNomeDoTipoSemCaixaNemAcento)
{
    const struct {
        int cd;
        const char* tipo;
        bool crediario;
    } casos[] = {
        {1, "CREDIÁRIO", true},     {2, "CREDIARIO", true},  {3, "Cliente crediário", true},
        {4, "crediario especial", true}, {5, "A VISTA", false}, {6, "CREDITO", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        insere("TpCliente", {{"cdCodigo", c.cd}, {"nmTipo", QString::fromUtf8(c.tipo)}});
        cliente(100 + c.cd, QStringLiteral("C"));
        // Links the customer to the type just inserted; the customers get the codes 101 to 106.
        cliente(100 + c.cd, "cdCodigo", c.cd);
        EXPECT_EQ(TNEGCliente::isCliente_Crediario(QString::number(100 + c.cd)), c.crediario);
    }
    cliente(200, QStringLiteral("SEM TIPO"));
    // 200 has no type and 999 is no customer. Since 101 by itself is a credit customer, the last
    // text reading false shows that the whole text must be a number, not just its start.
    for (const char* codigo : {"200", "999", "", "101 OR 1=1"})
        EXPECT_FALSE(TNEGCliente::isCliente_Crediario(QString::fromLatin1(codigo))) << codigo;
    // Blanks around the code are ignored.
    EXPECT_TRUE(TNEGCliente::isCliente_Crediario(QStringLiteral(" 101 ")));
}

TEST_F(Clientes, AtacadoLidoNumaConexaoPropria)
{
    cliente(1, QStringLiteral("ATACADO"));
    cliente(1, "dsAtacado", QStringLiteral("S"));
    cliente(2, QStringLiteral("VAREJO"));
    cliente(2, "dsAtacado", QStringLiteral("N"));
    // Qt gives the connection names in no defined order, so they are sorted before the lists are
    // compared.
    const auto conexoes = [] {
        QStringList n = QSqlDatabase::connectionNames();
        n.sort();
        return n;
    };
    const QStringList antes = conexoes();
    EXPECT_TRUE(TNEGCliente::clienteAtacado(stringConexao(), 1));
    EXPECT_FALSE(TNEGCliente::clienteAtacado(stringConexao(), 2));
    EXPECT_FALSE(TNEGCliente::clienteAtacado(stringConexao(), 99));
    EXPECT_EQ(conexoes(), antes) << "a conexão própria é fechada e removida";
    // When opening fails the caller gets the error, and the half-made connection must be gone as
    // well, as the next check confirms.
    EXPECT_THROW(TNEGCliente::clienteAtacado(QStringLiteral("Driver=Desconhecido;Database=x"), 1), zv::Erro);
    EXPECT_EQ(conexoes(), antes);
}

TEST_F(Clientes, FidelizaEDesvincula)
{
    const int idFator = fator("OURO", "0,10", 30);
    cliente(1, QStringLiteral("FIEL"));
    TCliente c = doBanco(1);
    EXPECT_FALSE(TNEGCliente::isClienteFidelizado(c));

    // The moment passed is 10:20:34 on the 16th; the stored date must be the start of that day.
    // The customer is read again afterwards, so the checks look at the database and not at the
    // object passed in.
    TNEGCliente::FidelizaCliente(c, *TNegFator::getFator(idFator), em(16, 3, 10, 0).addSecs(1234));
    c = doBanco(1);
    EXPECT_EQ(c.dtFidelizacao(), em(16, 3)) << "a data cortada no dia";
    ASSERT_TRUE(c.fator());
    EXPECT_EQ(c.fator()->idFator(), idFator);
    EXPECT_TRUE(TNEGCliente::isClienteFidelizado(c));

    // Enrolled needs both the date and the factor.
    TCliente semFator = c;
    semFator.setfator(std::nullopt);
    EXPECT_FALSE(TNEGCliente::isClienteFidelizado(semFator));
    TCliente semData = c;
    semData.setdtFidelizacao(QDateTime());
    EXPECT_FALSE(TNEGCliente::isClienteFidelizado(semData));

    TNEGCliente::DesvincularClienteFidelidade(c);
    c = doBanco(1);
    EXPECT_FALSE(c.fator());
    EXPECT_FALSE(c.dtFidelizacao().isValid());
    // The factor must go back to null in the table, not to 0.
    EXPECT_TRUE(zv::db::escalar(db(), QStringLiteral("SELECT idFator FROM Cliente WHERE cdPessoa = 1")).isNull());
}

// Each launch from V1 to V9 tests one condition of the sum. The amounts that must stay out are
// 1000, so one wrongly counted would stand out in the total.
TEST_F(Clientes, ComprasLiquidasDoPeriodo)
{
    semeiaProdutos();
    cliente(10, QStringLiteral("COMPRADOR"));
    cliente(11, QStringLiteral("OUTRO"));
    venda("V1", 10, em(1, 3, 0, 0), "100");          // first day at its start
    lancto("V2", 10, "E", em(15, 3, 23, 59));        // last day at its end
    caixa("V2", 10, "E", "50,25", "Cartão");
    venda("V3", 10, em(16, 3, 0, 0), "1000");        // the day after
    venda("V4", 10, em(28, 2, 23, 59), "1000");      // the day before
    lancto("V5", 10, "F", em(10, 3, 9, 0), QStringLiteral("S")); // cancelled
    caixa("V5", 10, "F", "1000");
    // An explicit "N" counts as not cancelled, just like null.
    lancto("V6", 10, "B", em(10, 3, 9, 0), QStringLiteral("N"));
    caixa("V6", 10, "B", "10");
    lancto("V7", 10, "A", em(10, 3, 9, 0));          // not a sale kind
    caixa("V7", 10, "A", "1000");
    lancto("V8", 10, "F", em(10, 3, 9, 0));
    // The filter works on the payment row, not on the launch: the store credit stays out while the
    // 5 paid in cash on the same launch counts.
    caixa("V8", 10, "F", "1000", "Credito");        // paid with store credit
    caixa("V8", 10, "F", "5");
    lancto("V9", 10, "F", em(10, 3, 9, 0));
    // Money received for accounts is not a product sale, although the launch itself would qualify.
    caixa("V9", 10, "F", "1000", "Dinheiro", "Recebimento de Contas");
    venda("V1", 11, em(10, 3, 9, 0), "1000");         // another customer's launch of the same number
    // Items of excluded products come off by the launch's issue day; cancelled launches do not.
    item("V1", 10, "F", 1, 2, 10.0);
    // Product 2 is not excluded, so its 30 is not taken off.
    item("V1", 10, "F", 2, 1, 30.0);
    item("V2", 10, "E", 1, 0.5, 10.5);
    // The purchase was cancelled and never entered the sum, so its excluded item must not reduce
    // it either.
    item("V5", 10, "F", 1, 1, 100.0);
    // The same launch number under customer 11: matching items by number alone would take off
    // another 100.
    item("V1", 11, "F", 1, 1, 100.0);

    const TCliente c = doBanco(10);
    // 100 + 50,25 + 10 + 5 paid, less 20 + 5,25 of excluded products; the period is whole days.
    EXPECT_EQ(TNEGCliente::GetValorLiquidoComprasCliente(em(1, 3, 18, 0), em(15, 3, 8, 0), c), reais("140,00"));
    // From the 2nd to the 14th V1 and V2 fall out together with their items, leaving 10 of V6 and
    // 5 of V8.
    EXPECT_EQ(TNEGCliente::GetValorLiquidoComprasCliente(em(2, 3), em(14, 3), c), reais("15,00"));

    // More excluded than paid gives 0, never a negative value.
    cliente(20, QStringLiteral("BRINDES"));
    venda("W1", 20, em(10, 3, 9, 0), "100");
    // 100 paid less 130 excluded would be -30.
    item("W1", 20, "F", 1, 1, 130.0);
    EXPECT_EQ(TNEGCliente::GetValorLiquidoComprasCliente(em(1, 3), em(15, 3), doBanco(20)), Currency());
}

// The window starts at the latest use or reset that was not cancelled; with none, at the joining
// date. In both cases it reaches back no further than the factor's days: with 30 days, to 14
// February.
TEST_F(Clientes, JanelaDosPontos)
{
    // Today is the workstation's 16/03/2026; prize 1 resets the points, prize 2 is an ordinary one.
    insere("Premio", {{"idPremio", 1}, {"dsPremio", QStringLiteral("ZERAR PONTUAÇÃO")}, {"nrPontos", 1}});
    insere("Premio", {{"idPremio", 2}, {"dsPremio", QStringLiteral("CAFETEIRA")}, {"nrPontos", 100}});
    struct Evento {
        QDateTime momento;
        bool zera = false;
        bool cancelado = false;
    };
    const struct {
        const char* caso;
        QDateTime adesao;
        int dias;
        QList<Evento> eventos; // in the order they were recorded
        // Age is counted in full days: a use on 13 February at 23:00 is 30 days and some hours old
        // and is kept, one at 0:00 is 31 and gives way to 14 February. In the last case the
        // joining date of 6 March does not count, because a valid use exists, even an expired one.
        QDateTime esperado;
    } casos[] = {
        {"aderiu há 10 dias", em(6, 3), 30, {}, em(6, 3)},
        {"aderiu há 40 dias", em(4, 2), 30, {}, em(14, 2)},
        {"aderiu há 30 dias", em(14, 2), 30, {}, em(14, 2)},
        {"sem adesão", QDateTime(), 30, {}, em(14, 2)},
        {"uso há 5 dias e zerou há 2", em(1, 1), 30, {{em(11, 3, 10, 30)}, {em(14, 3, 9, 0), true}}, em(14, 3, 9, 0)},
        {"zerou há 5 dias e uso há 2", em(1, 1), 30, {{em(11, 3, 10, 30), true}, {em(14, 3, 15, 0)}}, em(14, 3, 15, 0)},
        {"uso cancelado não conta", em(1, 1), 30, {{em(1, 3, 8, 0)}, {em(14, 3, 15, 0), false, true}}, em(1, 3, 8, 0)},
        {"só uso cancelado", em(6, 3), 30, {{em(14, 3, 15, 0), false, true}}, em(6, 3)},
        {"uso há 30 dias e horas", em(1, 1), 30, {{em(13, 2, 23, 0)}}, em(13, 2, 23, 0)},
        {"uso há 31 dias", em(1, 1), 30, {{em(13, 2, 0, 0)}}, em(14, 2)},
        {"uso há 40 dias", em(6, 3), 30, {{em(5, 2, 12, 0)}}, em(14, 2)},
    };
    int cd = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++cd;
        cliente(cd, QString::fromUtf8(c.caso));
        int n = 0;
        for (const Evento& e : c.eventos) {
            const QString numero = QStringLiteral("U%1").arg(++n);
            // A reset is recorded without a sale of its own.
            if (!e.zera)
                lancto(numero.toLatin1().constData(), cd, "F", e.momento, e.cancelado ? QVariant(QStringLiteral("S")) : QVariant());
            // A reset row carries a launch number that has no launch behind it, so a read that
            // demanded the matching launch, for instance to see whether it was cancelled, would
            // lose the reset.
            insere("UsoPontos", {{"idPremio", e.zera ? 1 : 2}, {"cdPessoa", cd}, {"dsLancamento", numero},
                                 {"dsStatus", QStringLiteral("F")}, {"dtUso", e.momento}});
        }
        // Built in memory with the code, the joining date and the factor. The Cliente row holds no
        // joining date, so the one used must come from this object.
        TCliente cliente;
        cliente.setcodigo(cd);
        cliente.setdtFidelizacao(c.adesao);
        TFator f;
        f.setdiasExpiracao(c.dias);
        cliente.setfator(f);
        EXPECT_EQ(TNEGUsoPontos::GetUltimaDataDeUsoDePontos(cliente), c.esperado);
    }
}

TEST_F(Clientes, PontosDoClienteFidelizado)
{
    const int dezPorCento = fator("DEZ", "0,10", 30);
    const int doisPorCento = fator("DOIS", "0,02", 30);
    const struct {
        int cd;
        int idFator;
        const char* compras;
        // Points are the net purchases times the factor, rounded once: 125 x 0,02 = 2,5 gives 3,
        // while 124,75 x 0,02 = 2,495 gives 2. Rounding first to two decimals would make it 2,50
        // and then 3.
        int pontos;
    } casos[] = {
        {1, dezPorCento, "250", 25},
        {2, doisPorCento, "125", 3},      // 2,5: half away from zero
        {3, doisPorCento, "124,75", 2},   // 2,495
        {4, dezPorCento, "4,99", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cd);
        cliente(c.cd, QStringLiteral("FIEL"));
        cliente(c.cd, "idFator", c.idFator);
        cliente(c.cd, "dtFidelizacao", QDate(2026, 3, 6));
        const QByteArray numero = "P" + QByteArray::number(c.cd);
        // The 10th lies between joining on the 6th and yesterday, the 15th, so this sale is the
        // one that counts. The temporary byte array lives until the call returns, which keeps the
        // pointer valid.
        venda((numero + "a").constData(), c.cd, em(10, 3, 9, 0), c.compras);
        // Neither today's purchases (the count stops yesterday) nor those before joining count.
        venda((numero + "b").constData(), c.cd, em(16, 3, 8, 0), "1000");
        venda((numero + "c").constData(), c.cd, em(5, 3, 9, 0), "1000");
        const TCliente cliente = doBanco(c.cd);
        EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(&cliente), c.pontos);
    }

    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(nullptr), 0);
    cliente(9, QStringLiteral("NAO FIEL"));
    // The purchase would be worth 25 points at a factor of 0,10; without a factor and a joining
    // date it gives none.
    venda("N1", 9, em(10, 3, 9, 0), "250");
    const TCliente naoFiel = doBanco(9);
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(&naoFiel), 0);
}
