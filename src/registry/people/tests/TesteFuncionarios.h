#pragma once
#include "TesteParametros.h"
#include "TestePessoas.h"
#include "people/funcionarios/AlteraVendedor.h"
#include "people/funcionarios/CdFuncionario.h"
#include "people/funcionarios/DataOpcional.h"
#include "frame/data/SenhaUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>

// The employee registry on a small store: positions "Vendedor", "Caixa" and "Gerente", two
// sectors, two states, and employees added by each test with their address and natural-person rows.
class TesteFuncionarios : public TesteParametros {
protected:
    void SetUp() override
    {
        TesteParametros::SetUp();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM Estado"));
        sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado) VALUES ('SP', 'São Paulo'), ('MG', 'Minas Gerais')"));
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'Vendedor'), (2, 'Caixa'), (3, 'Gerente')"));
        sql(QStringLiteral("INSERT INTO Setor (cdSetor, dsSetor) VALUES (1, 'Loja'), (2, 'Escritório')"));
    }

    // An employee with his Pessoa, Funcionario and Endereco rows; `nascimento` null leaves his
    // P_Fisica row without a birth date.
    void funcionario(int cd, const QString& nome, int cargo, const QString& ativo = QStringLiteral("S"),
                     const QDate& nascimento = {}, const QString& cpf = {})
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro, vlComissao, vlComAtacado) "
                           "VALUES (:c, :n, 'U', 'F', :a, :d, 2.5, 1)"),
            {{"c", cd}, {"n", nome}, {"a", ativo}, {"d", QDate(2026, 1, 5)}});
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, dtAdmissao, vlDesconto, cdSetor) "
                           "VALUES (:c, :cargo, :n, 1850.5, :adm, 5, 1)"),
            {{"c", cd}, {"cargo", cargo}, {"n", nome}, {"adm", QDate(2025, 2, 3)}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep, "
                           "cdMunicipio) VALUES (:c, :c, 'Rua das Flores', '120', 'Centro', 'Campinas', 'SP', '13010000', '3509502')"),
            {{"c", cd}});
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dtNascimento, dsNaturalidade, dsIdentidade) "
                           "VALUES (:c, :cpf, :n, 'Campinas', '123456')"),
            {{"c", cd}, {"cpf", cpf}, {"n", nascimento.isValid() ? QVariant(nascimento) : QVariant(QMetaType(QMetaType::QDate))}});
    }
    // Customers `primeiro` .. `primeiro + quantos - 1` served by the salesman.
    void clientes(int primeiro, int quantos, int vendedor)
    {
        for (int cd = primeiro; cd < primeiro + quantos; ++cd) {
            sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, 'C', 'F', 'S')"),
                {{"c", cd}, {"n", QStringLiteral("Cliente %1").arg(cd)}});
            sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdPessoa_1) VALUES (:c, :v)"), {{"c", cd}, {"v", vendedor}});
        }
    }
    // A user login of the employee with one right.
    void login(const QString& nome, int cdPessoa, const QString& senha)
    {
        // One hash per password for the whole run: hashing is slow by design.
        static QHash<QString, QString> hashes;
        auto it = hashes.find(senha);
        if (it == hashes.end())
            it = hashes.insert(senha, SenhaUsuario::geraHash(senha));
        sql(QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (:c, :n, :s)"),
            {{"c", cdPessoa}, {"n", nome}, {"s", *it}});
        sql(QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsVisualizar) VALUES (:n, 13, 'X')"), {{"n", nome}});
    }
    // Whether the login screen would let the user in: his row, his password and a right.
    bool entra(const QString& nome, const QString& senha)
    {
        const SenhaUsuario::Usuario u = SenhaUsuario::le(db(), nome);
        return u.existe && SenhaUsuario::confere(senha, u.dsSenha) && SenhaUsuario::contaPermissoes(db(), u) > 0;
    }
    // The customers' salesmen, one per customer, in customer order.
    QStringList vendedores(int primeiro, int quantos)
    {
        QStringList r;
        for (int cd = primeiro; cd < primeiro + quantos; ++cd)
            r << um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c"), {{"c", cd}}).toString();
        return r;
    }

    TFrmCdFuncionarios* abreFuncionarios(const QString& modos = QStringLiteral("VNAEI"))
    {
        m_tela = abre<TFrmCdFuncionarios>("MiFuncio", 13, modos);
        return m_tela;
    }
    QStringList codigos() const { return codigosDe(m_tela->ADOQryConsulta); }
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    // Shows the list row of an employee on the data page.
    void mostra(int cd)
    {
        ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("Código"), cd)) << cd;
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    }
    // Shows the employee and presses Alterar.
    void altera(int cd)
    {
        mostra(cd);
        clica("BtnMdAlterar");
        zv::teste::processa();
        ASSERT_EQ(m_tela->Status, TFrmMdCadastro::Alterar);
    }

    TFrmCdFuncionarios* m_tela = nullptr;
};
