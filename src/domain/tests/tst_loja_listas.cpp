// Shared look-up lists and single-value look-ups.
#include "LojaTeste.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/pessoas/NEGCliente.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"

#include <map>

namespace {

// Runs the store's list and single-value look-ups against a seeded database and compares the
// answers with exact expected values. The fixture seeds before each test, so a test may rename,
// add or delete rows without disturbing the next. Lists are reduced to their names and compared
// whole, which checks content, order and the absence of duplicates at once. The tests cover
// filters, sort order with accented names, look-ups that find nothing, and searches in lists that
// were read earlier.
template <typename Lista>
QStringList nomesDaLista(const Lista& lista)
{
    // Order and repeats are kept as read: sorting or merging here would hide exactly the errors
    // the comparisons look for.
    QStringList r;
    for (const auto& item : lista)
        r << item.nome;
    return r;
}

} // namespace

// Fixture for the look-up tests. The names and codes the tests expect come from the seeding in
// SetUp, so a change to the seed data changes the expected values below.
class Listas : public LojaTeste {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, which runs only because it is called here, and it
        // comes before the seeding.
        LojaTeste::SetUp();
        semeiaCadastros();
    }
    // Inserts one quote with no items; a test that needs items adds them itself. When doDia is
    // left out, an invalid QVariant is handed on as the number of the day.
    void orcamento(int numero, int cliente, int objeto, const char* impresso, QVariant doDia = {})
    {
        insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), numero}, {QStringLiteral("cdCliente"), cliente},
                                             {QStringLiteral("nrObjeto"), objeto},
                                             {QStringLiteral("dsImpresso"), QString::fromLatin1(impresso)},
                                             {QStringLiteral("nrOrcamentoDia"), doDia}});
    }
};

TEST_F(Listas, ListasDeCadastros)
{
    using L = QStringList;
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getClientes(false)), (L{"CLIENTE UM", "EMPRESA DOIS", "SEM ENDERECO"}));
    // With true, EMPRESA DOIS drops out while SEM ENDERECO stays, so a customer without an address
    // still counts as an entry.
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getClientes(true)), (L{"CLIENTE UM", "SEM ENDERECO"}));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getFabricantes(false)), (L{"FABRICA X"}));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getFornecedores(false, false)), (L{"FABRICA X", "FORNECEDOR A", "FORNECEDOR B"}));
    // With both flags true the creditor comes in and FORNECEDOR B goes out. The positions used
    // below follow from the name order: 0 is CREDOR C and 2 is FORNECEDOR A.
    const QList<TDadosFornecedor> comCredores = TNEGLojaConsultas::getFornecedores(true, true);
    EXPECT_EQ(nomesDaLista(comCredores), (L{"CREDOR C", "FABRICA X", "FORNECEDOR A"}));
    EXPECT_EQ(comCredores[0].dsFormaPagamento, QString()); // a creditor has no supplier row
    EXPECT_EQ(comCredores[2].dsFormaPagamento, QStringLiteral("30 DIAS"));
    EXPECT_EQ(comCredores[2].TipoFreteFornecedor, QStringLiteral("0"));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getFuncionarios(false)), (L{"ANA", "JOSE"}));
    const QList<TCodigoNome> vendedores = TNEGLojaConsultas::getFuncionarios(true);
    EXPECT_EQ(nomesDaLista(vendedores), (L{"JOSE"}));
    EXPECT_EQ(vendedores[0].codigo, 400);
    // The salesperson's post is found in any case.
    for (const char* cargo : {"Vendedor", "vendedor", "VENDEDOR "}) {
        // The third spelling also ends in a blank, so the match has to ignore trailing space as
        // well as case. That spelling stays in the table for the rest of the test.
        zv::db::executa(db(), QStringLiteral("UPDATE Cargo SET nmCargo = :n WHERE cdCargo = 1"), {{"n", QString::fromLatin1(cargo)}});
        EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getFuncionarios(true)), (L{"JOSE"})) << cargo;
    }
    // A customer named only with blanks is no entry of the customer lists.
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = '   ' WHERE nmPessoa = 'EMPRESA DOIS'"));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getClientes(false)), (L{"CLIENTE UM", "SEM ENDERECO"}));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getGrupos()), (L{"BEBIDAS", "LIMPEZA"}));
    // Here -1 means no filter, and gives the subgroups of all groups. Zero is taken as a real
    // group code, matches nothing and gives an empty list.
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getSubgrupos(-1)), (L{"AGUAS", "REFRIGERANTES", "SABOES"}));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getSubgrupos(1)), (L{"AGUAS", "REFRIGERANTES"}));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getSubgrupos(0)), L{});
    // Non-blank shelves, each once.
    EXPECT_EQ(TNEGLojaConsultas::getPrateleiras(), (L{"A1", "B'2"}));
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getProdutos(-1, -1, -1, false, false)), (L{"AGUA", "BOLACHA", "CAFE", "DETERGENTE"}));
    // The three codes narrow the list together: from the four products above only AGUA is left.
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getProdutos(1, 10, 100, true, false)), (L{"AGUA"}));
    // No quote has been entered yet, so the list is empty although products exist. It fills only
    // once quote 1 has items.
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getProdutosPrevenda()), L{});
    orcamento(1, 300, 0, "N");
    for (int item : {1, 2})
        insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 1}, {QStringLiteral("cdIteLcto"), item},
                                                {QStringLiteral("cdProduto"), item == 1 ? 4 : 1}});
    // Product 1 goes in a second time, as item 3, to check that a repeated product is listed once.
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 1}, {QStringLiteral("cdIteLcto"), 3},
                                            {QStringLiteral("cdProduto"), 1}});
    // The items hold products 4, 1 and 1. The result is AGUA, then DETERGENTE: one entry for each
    // product, by name and not by item order.
    EXPECT_EQ(nomesDaLista(TNEGLojaConsultas::getProdutosPrevenda()), (L{"AGUA", "DETERGENTE"}));
    const QList<TCodigoNome> transportadores = TDAOLojaConsultas::getTransportadores();
    EXPECT_EQ(nomesDaLista(transportadores), (L{"TRANSPORTES Z"}));
    EXPECT_EQ(transportadores[0].codigo, 500);
    // One carrier by its code; a person who is no carrier is refused.
    EXPECT_EQ(TDAOLojaConsultas::getTransportador(500).nome, QStringLiteral("TRANSPORTES Z"));
    // Written out as try and catch because the text of the message is checked too, which
    // EXPECT_THROW alone would not do.
    try {
        TDAOLojaConsultas::getTransportador(300);
        ADD_FAILURE() << "uma pessoa que não é transportadora foi aceita";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Transportador não encontrado."));
    }
}

// Names with accents, a cedilla and lower case come in the reader's order on both engines: "água"
// with the A, "carlos" with the C, "AÇÚCAR" before "ACÚSTICO" (not after Z, nor by character code).
TEST_F(Listas, NomesNaOrdemDoLeitor)
{
    using L = QStringList;
    // Renames one row. Table and column names cannot be bound as SQL parameters, so they are put
    // into the text, while the new name and the code are bound. The text is read as UTF-8, since
    // Latin-1 would garble the accented names.
    const auto nome = [&](const char* tabela, const char* coluna, const char* chave, int codigo, const char* texto) {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = :n WHERE %3 = :c")
                                .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave));
        zv::db::executa(db(), sql, {{"n", QString::fromUtf8(texto)}, {"c", codigo}});
    };
    nome("Pessoa", "nmPessoa", "cdPessoa", 300, "ÉRICA");
    nome("Pessoa", "nmPessoa", "cdPessoa", 301, "carlos");
    nome("Pessoa", "nmPessoa", "cdPessoa", 302, "ÁGUIA SERVIÇOS");
    nome("Pessoa", "nmPessoa", "cdPessoa", 303, "Zélia");
    nome("Pessoa", "nmPessoa", "cdPessoa", 100, "ÇARAGUÁ MATERIAIS");
    nome("Pessoa", "nmPessoa", "cdPessoa", 200, "casa do pão");
    nome("Produto", "nmProduto", "cdProduto", 1, "água mineral");
    nome("Produto", "nmProduto", "cdProduto", 2, "AÇÚCAR");
    nome("Produto", "nmProduto", "cdProduto", 3, "ÉCLAIR");
    nome("Produto", "nmProduto", "cdProduto", 4, "ACÚSTICO");
    nome("Grupo", "nmGrupo", "cdGrupo", 1, "limpeza");
    nome("Grupo", "nmGrupo", "cdGrupo", 2, "ÉPOCA");
    nome("Funcionario", "nmFuncionario", "cdPessoa", 400, "élson");
    nome("Funcionario", "nmFuncionario", "cdPessoa", 401, "FÁBIO");

    // The boleto list is compared by customer code, with the names taken from the general list. A
    // code missing there would yield an empty name and so fail the comparison.
    std::map<int, QString> nomes;
    for (const auto& c : TNEGLojaConsultas::getClientes(false))
        nomes[c.codigo] = c.nome;
    QStringList boleto;
    for (const TCliente& c : TNEGCliente::getClientesBoleto(false))
        boleto << nomes[c.codigo()];

    // All lists are read while this table is built, hence after every rename above. In the
    // suppliers, ÇARAGUÁ precedes casa because R comes before S once cedilla and case are set
    // aside; by character code FORNECEDOR B would come first and ÇARAGUÁ last.
    const struct {
        const char* lista;
        QStringList lidos, esperados;
    } casos[] = {
        {"clientes", nomesDaLista(TNEGLojaConsultas::getClientes(false)), L{"ÁGUIA SERVIÇOS", "carlos", "ÉRICA", "Zélia"}},
        {"clientes do boleto", boleto, L{"ÁGUIA SERVIÇOS", "carlos", "ÉRICA", "Zélia"}},
        {"fornecedores", nomesDaLista(TNEGLojaConsultas::getFornecedores(false, false)),
         L{"ÇARAGUÁ MATERIAIS", "casa do pão", "FORNECEDOR B"}},
        {"produtos", nomesDaLista(TNEGLojaConsultas::getProdutos(-1, -1, -1, false, false)),
         L{"AÇÚCAR", "ACÚSTICO", "água mineral", "ÉCLAIR"}},
        {"grupos", nomesDaLista(TNEGLojaConsultas::getGrupos()), L{"ÉPOCA", "limpeza"}},
        {"funcionários", nomesDaLista(TNEGLojaConsultas::getFuncionarios(false)), L{"élson", "FÁBIO"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.lidos, c.esperados) << c.lista;
}

// Each look-up is tried with a hit and, in most cases, a miss. A miss is no error here: it gives
// an empty optional, an empty string, false or a default.
TEST_F(Listas, ConsultasDeUmValor)
{
    EXPECT_FALSE(TNEGLojaConsultas::getFornecedor(QString()).has_value());
    const auto fornecedor = TNEGLojaConsultas::getFornecedor(QStringLiteral("101"));
    ASSERT_TRUE(fornecedor.has_value());
    EXPECT_EQ(fornecedor->nome, QStringLiteral("FORNECEDOR B"));
    EXPECT_EQ(fornecedor->dsFormaPagamento, QStringLiteral("A VISTA"));
    EXPECT_EQ(fornecedor->TipoFreteFornecedor, QStringLiteral("1"));
    EXPECT_FALSE(TNEGLojaConsultas::getFornecedor(QStringLiteral("300")).has_value()); // a customer
    // The code is taken as one value. Text that is not a plain number finds no supplier instead of
    // widening the search.
    EXPECT_FALSE(TNEGLojaConsultas::getFornecedor(QStringLiteral("1 OR 1=1")).has_value());

    config(QStringLiteral("dsUf"), QStringLiteral("SP"));
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Fábrica x' WHERE cdPessoa = 200"));
    // The name is stored in mixed case and returned in capitals, and the accented letter has to be
    // raised too: á becomes Á.
    EXPECT_EQ(TNEGLojaConsultas::getNomePessoa(200), QStringLiteral("FÁBRICA X"));
    EXPECT_EQ(TNEGLojaConsultas::getNomePessoa(999), QString());
    EXPECT_EQ(TNEGLojaConsultas::getSerPessoa(102), QStringLiteral("D"));
    EXPECT_EQ(TNEGLojaConsultas::getSerPessoa(999), QString());

    orcamento(1, 300, 5, "S", 7);
    orcamento(2, 301, 0, "N");
    EXPECT_TRUE(TNEGLojaConsultas::existeOS(300));
    // Customer 301 does have a quote, number 2, but with object 0 and "N"; having a quote is not
    // enough to count.
    EXPECT_FALSE(TNEGLojaConsultas::existeOS(301));
    EXPECT_TRUE(TNEGLojaConsultas::getOsFechada(1));
    EXPECT_FALSE(TNEGLojaConsultas::getOsFechada(2));
    EXPECT_FALSE(TNEGLojaConsultas::getOsFechada(999));
    // Despite its name this returns the next free number: the highest is 7, so 8. Quote 2, without
    // a number, does not disturb it, and an empty table starts at 1.
    EXPECT_EQ(TNEGLojaConsultas::getMaxSequencialLivros(), 8);
    zv::db::executa(db(), QStringLiteral("DELETE FROM Orcamento"));
    EXPECT_EQ(TNEGLojaConsultas::getMaxSequencialLivros(), 1);

    lancamento(QStringLiteral("NF1"), 100, QStringLiteral("C"), QDate(2026, 3, 3), {},
               {{QStringLiteral("nrChvAcesso"), QStringLiteral("3526")}});
    EXPECT_EQ(TNEGLojaConsultas::getChaveAcessoNotaEntrada(QStringLiteral("NF1"), 100), QStringLiteral("3526"));
    // The invoice number alone does not identify an invoice: the same number under person 101
    // finds no key.
    EXPECT_EQ(TNEGLojaConsultas::getChaveAcessoNotaEntrada(QStringLiteral("NF1"), 101), QString());

    insere(QStringLiteral("Municipio"), {{QStringLiteral("cdMunicipio"), QStringLiteral("3509502")},
                                         {QStringLiteral("dsMunicipio"), QStringLiteral("CAMPINAS")}});
    EXPECT_TRUE(TNEGLojaConsultas::codigoMunicipioValido(QStringLiteral("3509502")));
    EXPECT_FALSE(TNEGLojaConsultas::codigoMunicipioValido(QStringLiteral("1")));

    zv::db::executa(db(), QStringLiteral("DELETE FROM CFOP")); // the table comes seeded with the official codes
    insere(QStringLiteral("CFOP"), {{QStringLiteral("cdCFOP"), QStringLiteral("1102")}, {QStringLiteral("FL_AlterarEstoque"), 0}});
    insere(QStringLiteral("CFOP"), {{QStringLiteral("cdCFOP"), QStringLiteral("5405")}});
    // Only the explicit 0 switches stock movement off. A null flag or an unknown code, as in the
    // next two checks, leaves it on.
    EXPECT_FALSE(TNEGLojaConsultas::getAlterarEstoque(QStringLiteral("1102")));
    EXPECT_TRUE(TNEGLojaConsultas::getAlterarEstoque(QStringLiteral("5405"))); // null flag
    EXPECT_TRUE(TNEGLojaConsultas::getAlterarEstoque(QStringLiteral("5102"))); // not in the table

    EXPECT_TRUE(TNEGLojaConsultas::isProdutoQueZeraIcmsCredito(QStringLiteral("1")));
    EXPECT_FALSE(TNEGLojaConsultas::isProdutoQueZeraIcmsCredito(QStringLiteral("4")));
    EXPECT_FALSE(TNEGLojaConsultas::isProdutoQueZeraIcmsCredito(QStringLiteral("999")));
}

// These searches work on a list the caller has already read, so a result depends on the filters
// that list was read with.
TEST_F(Listas, BuscasEmListasJaLidas)
{
    const QList<TCodigoNome> produtos = TNEGLojaConsultas::getProdutos(-1, -1, -1, false, false);
    // The index counts from zero in name order: AGUA, BOLACHA, CAFE, DETERGENTE, so product 3 sits
    // at 2. It is a position, not a code.
    EXPECT_EQ(TNEGLoja::getIndiceListaProdutos(produtos, QStringLiteral("3")), 2);
    EXPECT_EQ(TNEGLoja::getIndiceListaProdutos(produtos, QStringLiteral("99")), -1);
    EXPECT_EQ(TNEGLoja::getIndiceListaProdutos({}, QStringLiteral("x")), -1); // nothing to convert against
    EXPECT_EQ(TNEGLoja::getProduto(produtos, QStringLiteral("4"))->nome, QStringLiteral("DETERGENTE"));
    EXPECT_FALSE(TNEGLoja::getProduto(produtos, QStringLiteral("99")).has_value());
    // With entries to compare against, a code that is not a number throws, whereas a numeric code
    // that is absent gives an empty optional.
    EXPECT_THROW(TNEGLoja::getProduto(produtos, QStringLiteral("x")), zv::Erro);
    const QList<TDadosFornecedor> fornecedores = TNEGLojaConsultas::getFornecedores(false, false);
    EXPECT_EQ(TNEGLojaConsultas::getFornecedor(fornecedores, QStringLiteral("100"))->nome, QStringLiteral("FORNECEDOR A"));
    EXPECT_FALSE(TNEGLojaConsultas::getFornecedor(fornecedores, QStringLiteral("102")).has_value());
    // An empty code throws here, unlike the overload without a list, which answers an empty code
    // with an empty optional.
    EXPECT_THROW(TNEGLojaConsultas::getFornecedor(fornecedores, QStringLiteral("")), zv::Erro);
}
