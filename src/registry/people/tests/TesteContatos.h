#pragma once
#include "TesteParametros.h"
#include "TestePessoas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/MenuPrincipal.h"

#include <QDate>

// The contact tools on a small store: two customer types; the employees Ana (12) and Beto (120),
// both salespersons, and Caio (130), no longer active; customers with and without a salesman.
class TesteContatos : public TesteParametros {
protected:
    void SetUp() override
    {
        TesteParametros::SetUp();
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Varejo'), (2, 'Atacado')"));
        pessoa(12, QStringLiteral("Ana Vendedora"), QStringLiteral("U"));
        pessoa(120, QStringLiteral("Beto Vendedor"), QStringLiteral("U"));
        pessoa(130, QStringLiteral("Caio Antigo"), QStringLiteral("U"), QStringLiteral("N"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (12, 'ANA'), (120, 'BETO'), (130, 'CAIO')"));
    }

    void pessoa(int cd, const QString& nome, const QString& ser, const QString& ativo = QStringLiteral("S"))
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro) VALUES (:c, :n, :s, 'F', :a, :d)"),
            {{"c", cd}, {"n", nome}, {"s", ser}, {"a", ativo}, {"d", QDate(2025, 7, 1).addDays(cd)}});
    }
    // A customer of a type (null: none) with its salesman (null: none).
    void cliente(int cd, const QString& nome, const QVariant& tipo, const QVariant& vendedor, const QString& ativo = QStringLiteral("S"))
    {
        pessoa(cd, nome, QStringLiteral("C"), ativo);
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, cdPessoa_1) VALUES (:c, :t, :v)"), {{"c", cd}, {"t", tipo}, {"v", vendedor}});
    }
    static QVariant nulo() { return QVariant(QMetaType(QMetaType::Int)); }
    static QDate hoje() { return zv::teste::momentoPadrao().date(); }
    template <class T = QWidget>
    static T* em(QWidget* tela, const char* nome) { return zv::teste::acha<T>(tela, QString::fromLatin1(nome)); }
};
