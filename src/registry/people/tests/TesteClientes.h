/*
 * Prepares a small store for tests of the customer registry and drives its screen as a user would.
 * SetUp fills the tables after the base fixture is ready and replaces the shared postcode search
 * and connection flag, which TearDown puts back because they outlive a single test. A test adds
 * its customers with cliente plus fisica or juridica, then calls abreClientes. That call sets
 * m_tela, which codigos, campo, clica and mostra use, so it has to come before them. The postcodes
 * the screen asks for collect in ceps.
 */
#pragma once
#include "TesteParametros.h"
#include "TestePessoas.h"
#include "people/clientes/CdCliente.h"
#include "people/clientes/MapViewer.h"
#include "frame/store/FuncoesRede.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// The customer registry on a small store: two customer types, two regions, three states with
// their municipalities and two salespersons (codes 12 and 120) besides an employee who is not one.
class TesteClientes : public TesteParametros {
protected:
    void SetUp() override
    {
        TesteParametros::SetUp();
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Varejo'), (2, 'Atacado')"));
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Centro'), (2, 'Norte')"));
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM Estado"));
        // No municipality is added below for EX, unlike SP and MG.
        sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado) VALUES ('SP', 'São Paulo'), ('MG', 'Minas Gerais'), ('EX', 'Exterior')"));
        sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'SAO PAULO', 'SP'), "
                           "('3509502', 'CAMPINAS', 'SP'), ('3106200', 'BELO HORIZONTE', 'MG'), ('3503208', 'ARARAQUARA', 'SP')"));
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR'), (2, 'Caixa')"));
        pessoa(12, QStringLiteral("Ana Vendedora"), QStringLiteral("U"));
        pessoa(120, QStringLiteral("Beto Vendedor"), QStringLiteral("U"));
        pessoa(130, QStringLiteral("Caio Caixa"), QStringLiteral("U"));
        // Only 12 and 120 get the VENDEDOR post. As 12 is also the beginning of 120, matching a
        // code by its first digits would confuse the two.
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo) VALUES (12, 1), (120, 1), (130, 2)"));
        // The lambda holds this fixture's address, so it must not stay installed after the test;
        // TearDown replaces it.
        TFrmCdCliente::buscaCep() = [this](const QString& cep, TEnderecoCEP& e) {
            ceps << cep;
            // Any other postcode leaves the address as it was passed in, which stands for "not
            // found". The answer has a 40-letter district and plus signs between the words of the
            // street, so tests can check how the screen treats both.
            if (cep == QLatin1String("13010000"))
                e = {QStringLiteral("SP"), QStringLiteral("CAMPINAS"), QString(40, QLatin1Char('B')), QStringLiteral("RUA+DO+CAMPO")};
        };
        InternetConectada() = true;
    }
    void TearDown() override
    {
        TFrmCdCliente::buscaCep() = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
        // Drops any opener a test has set, so it does not carry over to the next one.
        zv::cadastros::MapViewer::defineAbridor({});
        InternetConectada() = false;
        TesteParametros::TearDown();
    }

    // The registration date is fixed at 1 March 2026 for everyone, so results do not depend on the
    // day the tests run.
    void pessoa(int cd, const QString& nome, const QString& ser, const QString& existir = QStringLiteral("F"),
                const QString& ativo = QStringLiteral("S"))
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro) VALUES (:c, :n, :s, :e, :a, :d)"),
            {{"c", cd}, {"n", nome}, {"s", ser}, {"e", existir}, {"a", ativo}, {"d", QDate(2026, 3, 1)}});
    }
    // A customer with its Cliente row and address; its natural or legal row is added apart.
    void cliente(int cd, const QString& nome, const QString& existir, int vendedor, const QString& cidade, const QString& uf,
                 const QString& ativo = QStringLiteral("S"))
    {
        pessoa(cd, nome, QStringLiteral("C"), existir, ativo);
        // Type 1 (Varejo) and region 1 (Centro) are the same for all customers made here; a test
        // that needs others has to change the row. The salesman goes into cdPessoa_1.
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, cdRegiao, cdPessoa_1, dsAtacado, dsRestricao, dsExcluir, "
                           "dsLimCredito, dsPublicoPrivado, nrDiaVenc, cdTabelaPreco) "
                           "VALUES (:c, 1, 1, :v, 'N', 'N', 'S', 150.5, 'I', 0, 0)"),
            {{"c", cd}, {"v", vendedor}});
        // The person's code doubles as the address code, so customer 5 gets address 5.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:c, :c, 'Rua A', '10', 'Centro', :cidade, :uf, '01001000')"),
            {{"c", cd}, {"cidade", cidade}, {"uf", uf}});
    }
    void fisica(int cd, const QString& cpf, const QString& apelido, const QDate& nascimento)
    {
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade, dtNascimento) VALUES (:c, :cpf, :a, :n)"),
            {{"c", cd}, {"cpf", cpf}, {"a", apelido}, {"n", nascimento}});
    }
    void juridica(int cd, const QString& cnpj, const QString& razao, const QString& contato)
    {
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, nmContato) VALUES (:c, :j, :r, :n)"),
            {{"c", cd}, {"j", cnpj}, {"r", razao}, {"n", contato}});
    }
    void telefone(int cdTelefone, int cd, const QString& numero, const QString& ramal = {}, const QString& tipo = {})
    {
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsRamal, dsTelefone) VALUES (:t, :c, :n, :r, :k)"),
            {{"t", cdTelefone}, {"c", cd}, {"n", numero}, {"r", ramal}, {"k", tipo}});
    }

    TFrmCdCliente* abreClientes(const QString& modos = QStringLiteral("VNAEI"))
    {
        m_tela = abre<TFrmCdCliente>("MiClientes", 11, modos);
        return m_tela;
    }
    // The list's customer codes, in order.
    QStringList codigos() const { return codigosDe(m_tela->ADOQryConsulta); }
    template <class T = QWidget>
    T* campo(const char* nome) const { return zv::teste::acha<T>(m_tela, QString::fromLatin1(nome)); }
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    // Shows the list row of a customer on the data page.
    void mostra(int cd)
    {
        // ASSERT_TRUE leaves only this helper: if the customer is not listed, the failure is
        // recorded and the page stays unchanged, but the calling test goes on.
        ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("Código"), cd));
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    }

    TFrmCdCliente* m_tela = nullptr;
    QStringList ceps;
};
