/*
 * Adds writers of launches, items, cash rows, products, groups and persons to the finance test
 * base. Each writer inserts a single row, except venda, which joins a launch and its item. Rows
 * are tied together by document, person and kind, so a test must repeat the same three values in
 * lancto, itemLancto and caixa.
 */
#pragma once
// Writers of sale, purchase and return launches with their items and cash rows, for the charts.
#include "TesteFinanceiro.h"

#include <QDateTime>

class TesteComparativos : public TesteFinanceiro {
protected:
    // The defaults describe a live launch of kind "E" for person 1 in one installment; null
    // variants are stored as null columns.
    struct Lanc {
        const char* ds;
        const char* kind = "E";
        QDate emissao;
        QDate efetiva = {};          // Dt_Efefiva_E_S
        int pessoa = 1;
        QVariant cancelado = {};
        QVariant comissao = {};
        QVariant vinculo = {};       // dsLancamento_1
        int parcelas = 1;
        double valor = 0;            // the launch total
        int tipo = 1;                // cost centre
    };
    void lancto(const Lanc& l)
    {
        // Without an effective date the issue date is stored in its place, so that column stays
        // empty only when neither date is given.
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S, dsCancelado, cdComissao, "
                           "dsLancamento_1, nrParcelas, vlValor, cdTipo) VALUES (:DS, :P, :ST, :E, :EF, :CA, :CO, :V1, :NP, :VL, :T)"),
            {{"DS", QString::fromLatin1(l.ds)}, {"P", l.pessoa}, {"ST", QString::fromLatin1(l.kind)}, {"E", l.emissao},
             {"EF", l.efetiva.isValid() ? QVariant(l.efetiva) : QVariant(l.emissao)}, {"CA", l.cancelado}, {"CO", l.comissao},
             {"V1", l.vinculo}, {"NP", l.parcelas}, {"VL", l.valor}, {"T", l.tipo}});
    }
    // `pessoa` and `kind` must match those of the launch. The launch's own total isn't updated, so
    // a test that needs both must give `valor` to lancto as well.
    void itemLancto(const char* ds, const char* kind, int produto, double qtd, double unitario, int pessoa = 1, QVariant cancelado = {})
    {
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario, dsCancelado) "
                           "VALUES (:DS, :P, :ST, :PR, :Q, :U, :CA)"),
            {{"DS", QString::fromLatin1(ds)}, {"P", pessoa}, {"ST", QString::fromLatin1(kind)}, {"PR", produto}, {"Q", qtd},
             {"U", unitario}, {"CA", cancelado}});
    }
    // A launch with one item of product 1 worth `valor`.
    void venda(const char* ds, const char* kind, const QDate& emissao, double valor, const QDate& efetiva = {})
    {
        // The amount lies only in the item, as quantity 1 at price `valor`; the launch total stays
        // 0. A test of something that reads launch totals has to call lancto itself.
        lancto({.ds = ds, .kind = kind, .emissao = emissao, .efetiva = efetiva});
        itemLancto(ds, kind, 1, 1, valor);
    }
    // Group and manufacturer are variants so that a test can leave either one null.
    void produto(int cd, const char* nome, QVariant grupo, QVariant fabricante = {})
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdPessoa_1) VALUES (:C, :N, :G, :F)"),
            {{"C", cd}, {"N", QString::fromUtf8(nome)}, {"G", grupo}, {"F", fabricante}});
    }
    void grupo(int cd, const char* nome)
    {
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (:C, :N)"), {{"C", cd}, {"N", QString::fromUtf8(nome)}});
    }
    void pessoa(int cd, const char* nome)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:C, :N, 'C', 'S')"),
            {{"C", cd}, {"N", QString::fromUtf8(nome)}});
    }
    // By default a credit in money from a product sale; `efetiva` has no useful default and should
    // be set by the test.
    struct Cx {
        const char* ds;
        const char* kind = "E";
        double valor = 0;
        QDateTime efetiva;
        const char* extenso = "Dinheiro";
        const char* caixa = "Venda de Produtos";
        const char* debCred = "C";
        int pessoa = 1;
    };
    void caixa(const Cx& c)
    {
        // The two descriptive texts are read as UTF-8, so accented values can be written directly
        // in a test.
        sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, vlValor, dtEfetiva, dsExtenso, dsCaixa, dsDeb_Cred) "
                           "VALUES (:DS, :P, :ST, :V, :EF, :EX, :CX, :DC)"),
            {{"DS", QString::fromLatin1(c.ds)}, {"P", c.pessoa}, {"ST", QString::fromLatin1(c.kind)}, {"V", c.valor}, {"EF", c.efetiva},
             {"EX", QString::fromUtf8(c.extenso)}, {"CX", QString::fromUtf8(c.caixa)}, {"DC", QString::fromLatin1(c.debCred)}});
    }
};
