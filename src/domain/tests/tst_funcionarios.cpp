/*
 * Runs employee lookup, login, permissions, lists by post and commission against employees seeded
 * for each test. Login names and stored passwords sit in Senha, permissions hang on the login
 * name, and posts come from Cargo, so one employee is put together from several tables.
 * TNEGFuncionario is tested for the most part, with TDAOFuncionario called directly where its two
 * list flags matter. Lookup by code gives nothing for an inactive or unknown employee, while a
 * refused login raises an error that erroDe returns as text.
 */
#include "frame/data/SenhaUsuario.h"
#include "platform/db/Consulta.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "frame/util/Cifra.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

// Hashing takes a moment: each password is hashed once for the whole program.
const QString& hashDe(const QString& senha)
{
    // The static map outlives the single tests, so the hash seeded by SetUp and the one a test
    // later expects for the same password are the same text.
    static QHash<QString, QString> hashes;
    auto it = hashes.find(senha);
    if (it == hashes.end())
        it = hashes.insert(senha, SenhaUsuario::geraHash(senha));
    return *it;
}

// Writes each permission as tag and letter, such as "11V", keeping order and duplicates, so that a
// whole list can be compared at once.
QStringList permissoes(const TFuncionario& f)
{
    QStringList p;
    for (const TPermissao& x : f.permissoes)
        p << QString::number(x.codigoPermissao()) + x.letraTipoPermissao();
    return p;
}

// Seeds one employee for each situation the tests need: active or inactive, with or without a
// login, hashed or legacy password.
class Funcionarios : public TesteDominio {
protected:
    // Employees: 30 ANA (salesperson, login ANA), 31 BRUNO (courier, legacy login LEG), 32 CARLA
    // (waiter, no login), 33 DAVI (inactive salesperson, login DAVI), 34 EVA (inactive courier).
    // Login SEMFUNC belongs to no employee.
    void SetUp() override
    {
        // The base version no longer runs by itself once overridden, and it has to come before the
        // inserts.
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR'), (2, 'MOTOBOY'), (3, 'GARCOM')"));
        // Active state and commission are stored with the person, not with the employee. The short
        // names here differ from nmFuncionario below, which is the name the tests expect back.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, vlComissao) VALUES "
                           "(30, 'ANA', 'U', 'F', 'S', 3.5), (31, 'BRUNO', 'U', 'F', 'S', NULL), "
                           "(32, 'CARLA', 'U', 'F', 'S', 0), (33, 'DAVI', 'U', 'F', 'N', 2), (34, 'EVA', 'U', 'F', 'N', 0)"));
        // BRUNO's null discount limit is there to be read as zero, next to CARLA's stored 0.
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlDesconto) VALUES "
                           "(30, 1, 'ANA VENDEDORA', 5.5), (31, 2, 'BRUNO MOTOBOY', NULL), (32, 3, 'CARLA GARCOM', 0), "
                           "(33, 1, 'DAVI VENDEDOR', 10), (34, 2, 'EVA MOTOBOY', 0)"));
        // Code 77 has no row in Pessoa or Funcionario, so SEMFUNC has a correct password but
        // nobody behind it. LEG is stored with the older CodificaSenha encoding, the others as
        // hashes, and login has to accept both.
        sql(QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (30, 'ANA', :ana), (33, 'DAVI', :davi), "
                           "(31, 'LEG', :leg), (77, 'SEMFUNC', :semfunc)"),
            {{"ana", hashDe(QStringLiteral("segredo"))},
             {"davi", hashDe(QStringLiteral("davi123"))},
             {"leg", CodificaSenha(QStringLiteral("abc"), QStringLiteral("C"))},
             {"semfunc", hashDe(QStringLiteral("segredo"))}});
        // ANA: tag 11 include and view, tag 12 every mode, tag 11 include once more (not merged).
        sql(QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar, dsImprimir, "
                           "dsBaixa) VALUES ('ANA', 11, 'X', NULL, '', 'X', 'N', NULL)"));
        // An 'X' grants the mode of its column; the null, empty and 'N' marks of the row before
        // this one grant nothing. Six marks here give the letters N, A, E, B, V and I, in that
        // order and not in the order of the columns.
        sql(QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar, dsImprimir, "
                           "dsBaixa) VALUES ('ANA', 12, 'X', 'X', 'X', 'X', 'X', 'X')"));
        // Repeats a right that ANA already has, so her list must show "11N" twice.
        sql(QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsIncluir) VALUES ('ANA', 11, 'X')"));
        sql(QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsAlterar) VALUES ('DAVI', 5, 'X')"));
    }
};

} // namespace

// Looks employees up by code. The result is an optional, empty for inactive and unknown codes, and
// it brings the login and its permissions along when there are any.
TEST_F(Funcionarios, PorCodigoComLoginEPermissoes)
{
    const auto ana = TNEGFuncionario::getFuncionario(30);
    // Stops the test if nobody was found, since the lines below dereference the optional.
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->codigo(), 30);
    EXPECT_EQ(ana->nome(), QStringLiteral("ANA VENDEDORA"));
    EXPECT_EQ(ana->usuario(), QStringLiteral("ANA"));
    EXPECT_EQ(ana->senha(), hashDe(QStringLiteral("segredo"))) << "o valor gravado, nunca a senha digitada";
    // 55000 ten-thousandths are 5.5, the seeded vlDesconto.
    EXPECT_EQ(ana->descontoMaximo(), zv::Currency::deBruto(55000));
    EXPECT_FALSE(ana->pessoaFisicaJuridica());
    // Row by row in tag order (the rows have no key: then by their marks, an empty one first).
    EXPECT_EQ(permissoes(*ana), (QStringList{QStringLiteral("11N"), QStringLiteral("11N"), QStringLiteral("11V"),
                                             QStringLiteral("12N"), QStringLiteral("12A"), QStringLiteral("12E"),
                                             QStringLiteral("12B"), QStringLiteral("12V"), QStringLiteral("12I")}));
    // Tag and letter must both match: 11 with V is granted, 11 with A fails on the letter and 13
    // with N fails on the tag.
    EXPECT_TRUE(TNEGFuncionario::possuiPermissao(*ana, TPermissao(11, QLatin1Char('V'))));
    EXPECT_FALSE(TNEGFuncionario::possuiPermissao(*ana, TPermissao(11, QLatin1Char('A'))));
    EXPECT_FALSE(TNEGFuncionario::possuiPermissao(*ana, TPermissao(13, QLatin1Char('N'))));

    // Without a login: no user, no rights; null discount limit reads zero.
    const auto carla = TNEGFuncionario::getFuncionario(32);
    ASSERT_TRUE(carla);
    EXPECT_TRUE(carla->usuario().isEmpty());
    EXPECT_TRUE(carla->permissoes.isEmpty());
    EXPECT_EQ(TNEGFuncionario::getFuncionario(31)->descontoMaximo(), zv::Currency());

    // DAVI has a login and a permission of his own, yet being inactive is enough to give no
    // result.
    for (int nenhum : {33, 34, 99}) // inactive, inactive, nobody
        EXPECT_EQ(TNEGFuncionario::getFuncionario(nenhum), std::nullopt) << nenhum;
}

// Tests the login with user and password. Blank input gets a message of its own, and every refusal
// after that gets one common message, whether the user, the password or the employee is at fault.
TEST_F(Funcionarios, LoginDeLiberacao)
{
    const QString incorretos = QStringLiteral("Usuário ou senha incorretos!");
    // Two spaces count as a blank user or password, but "segredo " is refused, so a password that
    // isn't blank is compared with its spaces. An empty erro means that the login must succeed and
    // return codigo.
    const struct {
        const char* usuario;
        const char* senha;
        QString erro;
        int codigo;
    } casos[] = {
        {"", "  ", QStringLiteral("Digite a senha!"), 0}, // the password is tested first
        {"ANA", "", QStringLiteral("Digite a senha!"), 0},
        {"  ", "segredo", QStringLiteral("Informe o usuário!"), 0},
        {"ANA", "segredo", {}, 30},
        {"ana", "segredo", {}, 30}, // login names compare without regard to case
        {"ANA", "errada", incorretos, 0},
        {"ANA", "segredo ", incorretos, 0},
        {"ANA", "' OR '1'='1", incorretos, 0},
        {"NINGUEM", "segredo", incorretos, 0},
        {"DAVI", "davi123", incorretos, 0},    // correct, but the employee is inactive
        {"SEMFUNC", "segredo", incorretos, 0}, // correct, but no employee
        {"LEG", "abc", {}, 31},                // legacy shifted password
        {"LEG", "abd", incorretos, 0},
    };
    for (const auto& c : casos) {
        const QString usuario = QString::fromUtf8(c.usuario);
        const QString senha = QString::fromUtf8(c.senha);
        // Declared outside the lambda so that the employee it assigns can still be checked after
        // erroDe returns.
        TFuncionario f;
        EXPECT_EQ(erroDe([&] { f = TNEGFuncionario::getFuncionario(usuario, senha); }), c.erro) << c.usuario << "/" << c.senha;
        if (c.erro.isEmpty()) {
            EXPECT_EQ(f.codigo(), c.codigo) << c.usuario;
            // Holds for hashed and legacy logins alike: for LEG the stored text must differ from
            // the typed "abc" too.
            EXPECT_NE(f.senha(), senha) << "a entidade guarda o valor gravado";
        }
    }
    const TFuncionario ana = TNEGFuncionario::getFuncionario(QStringLiteral("ANA"), QStringLiteral("segredo"));
    EXPECT_EQ(ana.nome(), QStringLiteral("ANA VENDEDORA"));
    EXPECT_EQ(ana.usuario(), QStringLiteral("ANA"));
    EXPECT_EQ(ana.senha(), hashDe(QStringLiteral("segredo")));
    // Three entries for tag 11, the repeated one included, plus six for tag 12.
    EXPECT_EQ(permissoes(ana).size(), 9);
    EXPECT_TRUE(ana.possuiPermissao(TPermissao(12, QLatin1Char('B'))));

    // A refusal is logged, without the typed text.
    EXPECT_GT(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Senha recusada%'")).toInt(), 0);
    // Both words were typed as passwords in refused cases above, so either would turn up here if
    // the log kept the typed text.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE '%errada%' OR dsEvento LIKE '%davi123%'")).toInt(), 0);
}

// Gets just the employee's code from a login, under the same checks as the full login.
TEST_F(Funcionarios, CodigoPeloLogin)
{
    EXPECT_EQ(TNEGFuncionario::getCodigoFuncionario(QStringLiteral("ANA"), QStringLiteral("segredo")), 30);
    EXPECT_EQ(TNEGFuncionario::getCodigoFuncionario(QStringLiteral("LEG"), QStringLiteral("abc")), 31);
    // With both fields empty the password message comes first; the next line shows the user
    // message once a password is given.
    EXPECT_EQ(erroDe([] { TNEGFuncionario::getCodigoFuncionario(QString(), QString()); }), QStringLiteral("Digite a senha!"));
    EXPECT_EQ(erroDe([] { TNEGFuncionario::getCodigoFuncionario(QString(), QStringLiteral("x")); }), QStringLiteral("Informe o usuário!"));
    EXPECT_EQ(erroDe([] { TNEGFuncionario::getCodigoFuncionario(QStringLiteral("ANA"), QStringLiteral("x")); }),
              QStringLiteral("Usuário ou senha incorretos!"));
    // An inactive person's correct login releases nothing.
    EXPECT_EQ(erroDe([] { TNEGFuncionario::getCodigoFuncionario(QStringLiteral("DAVI"), QStringLiteral("davi123")); }),
              QStringLiteral("Usuário ou senha incorretos!"));
}

// The lists are compared with their order, and the inactive DAVI and EVA must be missing from each
// of them.
TEST_F(Funcionarios, ListasDeFuncionariosEMotoboys)
{
    auto nomes = [](const QList<TFuncionario>& lista) {
        QStringList n;
        for (const TFuncionario& f : lista)
            n << f.nome();
        return n;
    };
    // BRUNO is active but is a courier, and this list leaves couriers out.
    EXPECT_EQ(nomes(TNEGFuncionario::getFuncionarios()), (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("CARLA GARCOM")}));
    // With the first flag set and the second not, ANA the salesperson drops out too. The opposite
    // setting below brings back both her and the courier.
    EXPECT_EQ(nomes(TDAOFuncionario::getFuncionarios(true, false)), QStringList{QStringLiteral("CARLA GARCOM")});
    EXPECT_EQ(nomes(TDAOFuncionario::getFuncionarios(false, true)),
              (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("BRUNO MOTOBOY"), QStringLiteral("CARLA GARCOM")}));
    // The inactive courier is left out.
    EXPECT_EQ(nomes(TNEGFuncionario::getMotoboys()), QStringList{QStringLiteral("BRUNO MOTOBOY")});
}

// A post's name is the same post in any case and with or without its accents.
TEST_F(Funcionarios, CargoEmQualquerCaixaEComAcento)
{
    auto nomes = [](const QList<TFuncionario>& lista) {
        QStringList n;
        for (const TFuncionario& f : lista)
            n << f.nome();
        return n;
    };
    // The seed already covers the unaccented "GARCOM", so these rows add the accented spelling in
    // three casings.
    const struct { const char *vendedor, *motoboy, *garcom; } casos[] = {
        {"Vendedor", "Motoboy", "Garçom"},
        {"vendedor", "motoboy", "garçom"},
        {"VENDEDOR", "MOTOBOY", "GARÇOM"},
    };
    for (const auto& c : casos) {
        // Adds the current spelling to a failure message, as the expected lists are the same in
        // each round.
        SCOPED_TRACE(c.motoboy);
        // Renames all three posts in one statement and keeps their codes, so the employees stay
        // linked to them. ELSE applies to code 3, the one post left.
        sql(QStringLiteral("UPDATE Cargo SET nmCargo = CASE cdCargo WHEN 1 THEN :v WHEN 2 THEN :m ELSE :g END"),
            {{"v", QString::fromUtf8(c.vendedor)}, {"m", QString::fromUtf8(c.motoboy)}, {"g", QString::fromUtf8(c.garcom)}});
        EXPECT_EQ(nomes(TNEGFuncionario::getFuncionarios()), (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("CARLA GARCOM")}));
        EXPECT_EQ(nomes(TDAOFuncionario::getFuncionarios(true, false)), QStringList{QStringLiteral("CARLA GARCOM")});
        EXPECT_EQ(nomes(TNEGFuncionario::getMotoboys()), QStringList{QStringLiteral("BRUNO MOTOBOY")});
    }
}

// BRUNO's null commission and the unknown code 99 both give 0. DAVI still gives 2, so unlike the
// lookup by code this one does not depend on being active.
TEST_F(Funcionarios, Comissao)
{
    const struct {
        int codigo;
        double comissao;
    } casos[] = {{30, 3.5}, {31, 0}, {33, 2}, {99, 0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TNEGFuncionario::getComissao(c.codigo), c.comissao) << c.codigo;
}
