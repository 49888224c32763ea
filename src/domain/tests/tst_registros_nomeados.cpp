#include "domain/classificacao/NegIngrediente.h"
#include "domain/classificacao/NegIngredienteProduto.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/pessoas/DaoCentroCusto.h"
#include "domain/pessoas/NEGEndereco.h"
#include "domain/produtos/DAOLote.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "NomeadosTeste.h"
#include "TesteDominio.h"

#include <functional>
#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class RegistrosNomeados : public TesteDominio {};

QVariantMap funcionario(const QVariant& cargo, const QVariant& setor)
{
    const QVariant nada;
    return {{QStringLiteral("CDPESSOA"), 50},     {QStringLiteral("CDCARGO"), cargo},   {QStringLiteral("NMFUNCIONARIO"), QStringLiteral("ANA")},
            {QStringLiteral("VLSALARIO"), 0},     {QStringLiteral("DTDEMISSAO"), nada}, {QStringLiteral("NMMAE"), QString()},
            {QStringLiteral("NMPAI"), QString()}, {QStringLiteral("DSINSS"), QString()}, {QStringLiteral("DSISS"), QString()},
            {QStringLiteral("DSCARTRAB"), QString()}, {QStringLiteral("DSESTCIVIL"), QString()}, {QStringLiteral("DTADMISSAO"), nada},
            {QStringLiteral("VLDESCONTO"), 0},    {QStringLiteral("CDSETOR"), setor},   {QStringLiteral("OBS"), QString()}};
}

} // namespace

// A registry save whose record names another one chosen on the screen: another station deletes the
// chosen record between the choice and the save, and the save is refused with the reason, writing
// nothing.
TEST_F(RegistrosNomeados, RecusaORegistroEscolhidoQueOutraEstacaoExcluiu)
{
    struct Caso {
        const char* nome;
        QString apaga;    // the other station's delete of the chosen record
        QString contagem; // the rows the save would write
        std::function<void(const QSqlDatabase&)> salva;
    };
    const auto transacao = [](const QSqlDatabase& db, const std::function<void()>& f) {
        zv::db::Transacao t(db);
        f();
        t.confirma();
    };
    const Caso casos[] = {
        {"o cargo do funcionário", QStringLiteral("DELETE FROM Cargo WHERE cdCargo = 3"), QStringLiteral("SELECT COUNT(*) FROM Funcionario"),
         [&](const QSqlDatabase& db) {
             transacao(db, [&] { TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereFuncionario, funcionario(3, 4)); });
         }},
        {"o setor do funcionário", QStringLiteral("DELETE FROM Setor WHERE cdSetor = 4"), QStringLiteral("SELECT COUNT(*) FROM Funcionario"),
         [&](const QSqlDatabase& db) {
             transacao(db, [&] { TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereFuncionario, funcionario(3, 4)); });
         }},
        {"o grupo do centro de custo", QStringLiteral("DELETE FROM GpCusto WHERE cdCusto = 5"),
         QStringLiteral("SELECT COUNT(*) FROM TpLancto WHERE dsCusto = 'NOVO'"),
         [&](const QSqlDatabase& db) {
             transacao(db, [&] {
                 TDaoCentroCusto::insereCentroCusto(db, 5, QStringLiteral("NOVO"), QStringLiteral("D"), QString(), QStringLiteral("S"));
             });
         }},
        {"o fabricante do lote", QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 60"), QStringLiteral("SELECT COUNT(*) FROM IteLote"),
         [](const QSqlDatabase& db) {
             TLoteCadastro l;
             l.cdProduto = 4;
             l.cdFabricante = 60;
             l.nrLote = QStringLiteral("L1");
             l.quantidade = 2;
             TDAOLote::salvaAjuste(db, l, 2);
         }},
        {"o bairro do endereço de entrega", QStringLiteral("DELETE FROM Bairro WHERE cdBairro = 7"),
         QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega"),
         [](const QSqlDatabase&) {
             TNEGEndereco::SalvaEnderecoEntrega(TEndereco(50, QStringLiteral("RUA UM"), QString(), QStringLiteral("13010000"),
                                                          QStringLiteral("CENTRO"), QStringLiteral("CAMPINAS"), 3509502,
                                                          QStringLiteral("10"), 0, 7, QStringLiteral("SP")),
                                                false);
         }},
        {"o grupo do ingrediente", QStringLiteral("DELETE FROM GrupoIngrediente WHERE cdCodigo = 8"),
         QStringLiteral("SELECT COUNT(*) FROM Ingrediente WHERE dsIngrediente = 'ALHO'"),
         [](const QSqlDatabase&) {
             TIngrediente i;
             i.setdsIngrediente(QStringLiteral("ALHO"));
             i.setcdCodigo(8);
             TNegIngrediente::SalvarIngrediente(i);
         }},
        {"o ingrediente do produto", QStringLiteral("DELETE FROM Ingrediente WHERE cdIngrediente = 9"),
         QStringLiteral("SELECT COUNT(*) FROM IngredienteProduto"),
         [](const QSqlDatabase&) {
             TIngrediente i;
             i.setcdIngrediente(9);
             TIngredienteProduto l;
             l.setcdProduto(4);
             l.setIngrediente(i);
             TNegIngredienteProduto::SalvaIngredienteProduto(l);
         }},
        {"o funcionário do usuário", QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 60"),
         QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'ANA'"),
         [](const QSqlDatabase& db) { SenhaUsuario::insere(db, 60, QStringLiteral("ANA"), QStringLiteral("x")); }},
    };
    for (const Caso& c : casos) {
        for (const char* tabela : {"Funcionario", "TpLancto", "GpCusto", "IteLote", "EnderecoEntrega", "IngredienteProduto",
                                   "Ingrediente", "GrupoIngrediente", "Cargo", "Setor", "Bairro", "Senha", "Pessoa", "Produto"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        zv::teste::poePessoas(db(), {50, 60});
        zv::teste::poeProdutos(db(), {4});
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (3, 'CAIXA')"));
        sql(QStringLiteral("INSERT INTO Setor (cdSetor, dsSetor) VALUES (4, 'LOJA')"));
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (5, 'DESPESAS')"));
        sql(QStringLiteral("INSERT INTO Bairro (cdBairro, dsBairro) VALUES (7, 'CENTRO')"));
        sql(QStringLiteral("INSERT INTO GrupoIngrediente (cdCodigo, nmNome) VALUES (8, 'TEMPEROS')"));
        sql(QStringLiteral("INSERT INTO Ingrediente (cdIngrediente, dsIngrediente, cdCodigo) VALUES (9, 'SAL', 8)"));
        // Without the other station's delete the save goes through.
        c.salva(db());
        EXPECT_EQ(um(c.contagem).toInt(), 1) << c.nome;
        sql(QStringLiteral("DELETE FROM Funcionario"));
        sql(QStringLiteral("DELETE FROM TpLancto WHERE dsCusto = 'NOVO'"));
        for (const char* tabela : {"IteLote", "EnderecoEntrega", "IngredienteProduto", "Senha"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        sql(QStringLiteral("DELETE FROM Ingrediente WHERE dsIngrediente = 'ALHO'"));

        zv::db::executa(outraEstacao(), c.apaga);
        QString erro;
        try {
            c.salva(db());
        } catch (const std::exception& e) {
            erro = zv::mensagemDe(e);
        }
        EXPECT_TRUE(erro.contains(QStringLiteral("não existe mais (outra estação o excluiu)"))) << c.nome << ": " << erro.toStdString();
        EXPECT_EQ(um(c.contagem).toInt(), 0) << c.nome;
    }
}
