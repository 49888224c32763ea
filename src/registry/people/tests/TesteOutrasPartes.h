#pragma once
// The other-party registries (branches, professionals) on a small store: three states with a few
// municipalities, and helpers that write a person as those screens keep it.
#include "TesteParametros.h"
#include "TestePessoas.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"

#include <QComboBox>
#include <QLineEdit>

class TesteOutrasPartes : public TesteParametros {
protected:
    void SetUp() override
    {
        TesteParametros::SetUp();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM Estado"));
        sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado) VALUES ('SP', 'São Paulo'), ('MG', 'Minas Gerais'), ('SE', 'Sergipe')"));
        sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'SAO PAULO', 'SP'), "
                           "('3509502', 'CAMPINAS', 'SP'), ('3106200', 'BELO HORIZONTE', 'MG'), ('2800308', 'ARACAJU', 'SE')"));
    }

    // Takes back every right granted on the tag (the next grant is the only one).
    static void revoga(int tag)
    {
        for (auto& linha : EstadoLogin().Permissoes)
            if (linha[0] == QString::number(tag))
                linha[0].clear();
    }

    // A person of role `ser` with its address; its natural or legal row is added apart.
    void pessoa(int cd, const QString& nome, const QString& ser, const QString& existir, const QString& cidade,
                const QString& uf, const QString& cdMunicipio = {}, const QString& ativo = QStringLiteral("S"))
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro) VALUES (:c, :n, :s, :e, :a, :d)"),
            {{"c", cd}, {"n", nome}, {"s", ser}, {"e", existir}, {"a", ativo}, {"d", QDate(2026, 3, 1)}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, cdMunicipio, "
                           "dsUf, dsCep) VALUES (:c, :c2, 'Rua A', '10', 'Centro', :cidade, :m, :uf, '01001000')"),
            {{"c", cd}, {"c2", cd}, {"cidade", cidade}, {"m", cdMunicipio}, {"uf", uf}});
    }
    void fisica(int cd, const QString& cpf, const QString& ie = {})
    {
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsInscricaoEstadual, dtNascimento) VALUES (:c, :cpf, :ie, :n)"),
            {{"c", cd}, {"cpf", cpf}, {"ie", ie}, {"n", QDate(1980, 5, 1)}});
    }
    void juridica(int cd, const QString& cnpj, const QString& razao, const QString& ie = {})
    {
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, dsInscricaoEstadual) VALUES (:c, :j, :r, :ie)"),
            {{"c", cd}, {"j", cnpj}, {"r", razao}, {"ie", ie}});
    }
    void telefone(int cdTelefone, int cd, const QString& numero)
    {
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, nrDDD) VALUES (:t, :c, :n, '79')"),
            {{"t", cdTelefone}, {"c", cd}, {"n", numero}});
    }
    // How many rows of the table hold the person.
    int conta(const char* tabela, int cd)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(QString::fromLatin1(tabela)), {{"c", cd}}).toInt();
    }
    // The stored address as "city|municipality code|state" (a null code reads empty).
    QString endereco(int cd)
    {
        return um(QStringLiteral("SELECT COALESCE(dsCidade, '') || '|' || COALESCE(cdMunicipio, '') || '|' || dsUf FROM Endereco WHERE cdPessoa = :c"),
                  {{"c", cd}}).toString();
    }

    // Chooses a state or a city of the lists as the user does.
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        zv::teste::processa();
    }
    // Clicks a button of the column; the editing buttons from the data page, as the user does.
    static void aperta(TFrmMdCadastro* t, const char* nome)
    {
        QPushButton* b = botao(t, nome);
        ASSERT_NE(b, nullptr) << nome;
        if (b != t->BtnMdImprimir && t->PgCtrolMdCadastro->currentWidget() == t->TBSheetMdCadastroConsulta)
            pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        zv::teste::clica(b);
        zv::teste::processa();
    }
    // Shows the list row of a person on the data page.
    static void mostra(TFrmMdCadastro* t, int cd)
    {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), cd));
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    }
    static void escolheTipo(TGrupoOpcoes* g, int i)
    {
        g->setItemIndex(i);
        Q_EMIT g->clicado(i);
    }
    static bool visivel(const QWidget* w) { return !w->isHidden(); }
};
