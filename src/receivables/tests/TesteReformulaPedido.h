/*
 * Builds complete credit orders for the reformulation tests and reads their money values back as
 * text. SetUp() provides the units, products and people that the orders refer to. pedido() then
 * writes items, header, instalments and cash row from one total, so they agree with each other. It
 * leaves the products' nrQtdReal as it was. The two readers return formatted amounts that a test
 * can compare directly.
 */
#pragma once
#include "TesteReceber.h"

#include <QDate>

// The order reformulation tests: customer 10 "Ana Cliente", customer 11 "Bruno Cliente",
// salesman 40, products 1 "Produto A" (UN, whole units), 2 "Produto B" (KG, fractions) and 3
// "Vasilhame" (CXR), and a credit order with its items, instalments and credit-sale cash row.
class TesteReformulaPedido : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        pessoa(11, u("Bruno Cliente"));
        pessoa(40, u("Vendedor Um"), u("U"));
        pessoa(41, u("Vendedor Dois"), u("U"));
        // fracionado runs opposite to its name here: 1 marks a unit sold whole, such as UN, and 0
        // one that takes fractions, such as KG.
        insere(u("Unidade"), {{"dsUnidade", u("UN")}, {"dsDescricaoUnidade", u("Unidade")}, {"fracionado", 1}});
        insere(u("Unidade"), {{"dsUnidade", u("KG")}, {"dsDescricaoUnidade", u("Quilo")}, {"fracionado", 0}});
        insere(u("Unidade"), {{"dsUnidade", u("CXR")}, {"dsDescricaoUnidade", u("Caixa retornável")}, {"fracionado", 1}});
        produto(1, "Produto A", "UN");
        produto(2, "Produto B", "KG");
        produto(3, "Vasilhame", "CXR");
    }

    void produto(int cd, const char* nome, const char* unidade)
    {
        insere(u("Produto"), {{"cdProduto", cd}, {"nmProduto", u(nome)}, {"dsUnidade", u(unidade)}, {"nrQtdReal", 10.0},
                              {"dsAtivo", u("S")}});
    }

    struct Item {
        int cdProduto;
        double qtd;
        double unitario;
    };
    // A credit order ("F") of customer `cliente` by salesman 40 emitted on `emissao`: its items, n
    // instalments splitting the total (the last takes the rest) and the "Vend Prazo" cash row.
    void pedido(const QString& lancamento, int cliente, std::initializer_list<Item> itens, int n,
                const QDate& emissao = QDate(2026, 3, 10))
    {
        double total = 0;
        int linha = 0;
        for (const Item& i : itens) {
            total += i.qtd * i.unitario;
            // Items are numbered from 1 in the order given, and the number is stored as text.
            // Gross and net unit price start equal, so the order carries no item discount.
            insere(u("IteLcto"), {{"dsLancamento", lancamento}, {"cdPessoa", cliente}, {"dsStatus", u("F")},
                                  {"cdIteLcto", QString::number(++linha)}, {"cdProduto", i.cdProduto}, {"nrQtd", i.qtd},
                                  {"vlUnitario", i.unitario}, {"vlUnitario_Bruto", i.unitario}});
        }
        const zv::Currency valor = zv::Currency::deDouble(total);
        insere(u("Lancto"), {{"dsLancamento", lancamento}, {"cdPessoa", cliente}, {"dsStatus", u("F")},
                             {"cdComissao", 40}, {"dtEmissao", emissao}, {"nrParcelas", n}, {"vlValor", valor.paraVariant()},
                             {"vlDesconto", dinheiro("0")}, {"vlAcrescimo", dinheiro("0")}, {"cdCobranca", 1}});
        // Rounding the share to cents can leave a difference, which the last instalment absorbs so
        // that the sum is exactly the order's value: 100,00 in 3 gives 33,33, 33,33 and 100,00 -
        // 66,66 = 33,34. n must be at least 1, since it is the divisor.
        const zv::Currency parte = (valor / std::int64_t(n)).arredondaFormatado(2);
        for (int k = 1; k <= n; ++k) {
            const zv::Currency v = k < n ? parte : valor - parte * std::int64_t(n - 1);
            // Due dates fall every 30 days, not on the same day of the month: an order of
            // 10/03/2026 is due on 09/04 and 09/05.
            insere(u("Parcela"), {{"dsLancamento", lancamento}, {"cdPessoa", cliente}, {"dsStatus", u("F")},
                                  {"dsDocumento", QStringLiteral("%1-%2/%3").arg(lancamento).arg(k).arg(n)},
                                  {"nrParcelas", k}, {"vlValor", v.paraVariant()}, {"vlAcrescimo", dinheiro("0")},
                                  {"vlDesconto", dinheiro("0")}, {"vlAmortizado", dinheiro("0")},
                                  {"dtVencimento", emissao.addDays(30 * k)}});
        }
        // One row holds the whole order value on the issue date, whatever the number of
        // instalments.
        insere(u("Caixa"), {{"dsLancamento", lancamento}, {"cdPessoa", cliente}, {"dsStatus", u("F")},
                            {"dtData", emissao}, {"vlValor", valor.paraVariant()}, {"dsExtenso", u("Vend Prazo")}});
    }

    QStringList valoresParcelas(const QString& lancamento, int cliente)
    {
        // Returns the amounts in instalment order, so a test compares the list by position: 3
        // items of 10,00 in two instalments give "15,00" and "15,00". An order that does not exist
        // gives an empty list.
        zv::db::Consulta q(db(), u("SELECT vlValor FROM Parcela WHERE dsLancamento = :l AND cdPessoa = :c "
                                   "AND dsStatus = 'F' ORDER BY nrParcelas"));
        q.executa({{"l", lancamento}, {"c", cliente}});
        QStringList r;
        while (q.proxima())
            r << zv::Currency::deVariant(q.valor(0)).formata(2, false);
        return r;
    }
    QString dinheiroDe(const QString& sql, zv::db::Parametros p = {})
    {
        return zv::Currency::deVariant(um(sql, p)).formata(2, false);
    }
};
