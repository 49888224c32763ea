/*
 * Seeds a small sales database and turns the result of a prepared statement into comparable text
 * lines. `SetUp` writes the registries, and each test then adds its own launches, items and cash
 * rows before reading a statement back through `linhas`. Launch, item and cash rows are tied
 * together by number, person and status, so a test has to pass the same three values to all three
 * helpers. The helpers write rows independently: none of them checks or updates what another one
 * stored.
 */
#pragma once
#include "TesteModulo.h"
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QStringList>

// A month of sales for the commission pages that take their rate from a registry: two
// salespeople (ANA 10 at 5 %, BETO 11 at 2 %), customers, a walk-in consumer, manufacturers,
// groups, subgroups and a professional; helpers that write launches, items, cash rows and orders.
class TesteAliquotas : public TesteModulo {
protected:
    QSqlDatabase base() const { return db(); }
    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }

    // Converts a text amount for the money columns. Commission rates and the unit price of an item
    // are bound as plain doubles instead.
    static QVariant dinheiro(const char* v) { return zv::Currency::deTexto(QString::fromLatin1(v)).paraVariant(); }

    // `ser` is the kind of person: the seeds use "U" for staff, "C" for customers and "F" for
    // manufacturers. `comissao` is a percentage kept on the person's own row, whatever the kind.
    void pessoa(int codigo, const char* nome, const char* ser, double comissao = 0)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, vlComissao) VALUES (:c, :n, :s, 'S', :v)"),
            {{"c", codigo}, {"n", QString::fromUtf8(nome)}, {"s", QString::fromLatin1(ser)}, {"v", comissao}});
    }
    // Writes the person row and then the customer row with the same code. `carteira` is the code
    // of the salesperson the customer belongs to; 0 stores NULL, meaning no salesperson.
    void cliente(int codigo, const char* nome, double comissao = 0, int carteira = 0)
    {
        pessoa(codigo, nome, "C", comissao);
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdPessoa_1) VALUES (:c, :v)"),
            {{"c", codigo}, {"v", carteira ? QVariant(carteira) : QVariant()}});
    }
    // The address number is fixed at 1, so call this once per person. A person without a call has
    // no address row at all, which is how customer 21 is set up.
    void endereco(int pessoa, const char* cidade)
    {
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, dsCidade) VALUES (:p, 1, :c)"),
            {{"p", pessoa}, {"c", QString::fromUtf8(cidade)}});
    }
    // The manufacturer is a person code and goes into cdPessoa_1, so the person should be seeded
    // with `pessoa` as well.
    void produto(int codigo, int grupo, int subgrupo, int fabricante)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, cdGrupo, cdSubGrupo, cdPessoa_1) VALUES (:c, :g, :s, :f)"),
            {{"c", codigo}, {"g", grupo}, {"s", subgrupo}, {"f", fabricante}});
    }

    void SetUp() override
    {
        // The base set-up runs first because every insert below needs its database.
        TesteModulo::SetUp();
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR')"));
        pessoa(10, "ANA", "U", 5);
        pessoa(11, "BETO", "U", 2);
        for (int f : {10, 11})
            sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, 1, :n)"),
                {{"c", f}, {"n", f == 10 ? QStringLiteral("ANA") : QStringLiteral("BETO")}});
        // The rates differ by source so that a result shows which registry it came from. For
        // 100.00 of product 100 sold by ANA to customer 20, the salesperson's rate gives 5.00, the
        // customer's 4.00, the manufacturer's 10.00 and the subgroup's 3.00. Product 101 cannot
        // tell manufacturer from subgroup, as both hold 1 %.
        cliente(20, "CLIENTE COM CIDADE", 4, 10);
        cliente(21, "CLIENTE SEM ENDERECO", 0, 10);
        cliente(22, "CONSUMIDOR FINAL");
        endereco(20, "Aracaju");
        pessoa(30, "FABRICA A", "F", 10);
        pessoa(31, "FABRICA B", "F", 1);
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'LIMPEZA')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao) VALUES (1, 'SUCOS', 1, 3), (2, 'SABAO', 2, 1)"));
        produto(100, 1, 1, 30);
        produto(101, 2, 2, 31);
    }

    // `emissao` fills both the issue date and the effective date. Leaving `comissao` out stores
    // NULL, which is not the same as passing "0"; `cancelado` is likewise NULL by default.
    void lancamento(const char* numero, int pessoa, const char* status, int vendedor, const QDate& emissao, const char* valor,
                    const char* desconto = "0", const char* acrescimo = "0", const QVariant& cancelado = {}, const char* comissao = nullptr)
    {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdComissao, dtEmissao, Dt_Efefiva_E_S, vlValor, "
                           "vlDesconto, vlAcrescimo, dsCancelado, vlComissao) VALUES (:l, :p, :s, :v, :e, :e2, :valor, :d, :a, :c, :com)"),
            {{"l", QString::fromLatin1(numero)}, {"p", pessoa}, {"s", QString::fromLatin1(status)}, {"v", vendedor},
             {"e", emissao}, {"e2", emissao}, {"valor", dinheiro(valor)}, {"d", dinheiro(desconto)}, {"a", dinheiro(acrescimo)},
             {"c", cancelado}, {"com", comissao ? dinheiro(comissao) : QVariant()}});
    }
    // The launch's own value is not touched: 2 units at 50 match a launch of 100 just because the
    // test passes both figures.
    void item(const char* numero, int pessoa, const char* status, int produto, double qtd, double unitario, const QVariant& cancelado = {})
    {
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario, dsCancelado) "
                           "VALUES (:l, :p, :s, :pr, :q, :u, :c)"),
            {{"l", QString::fromLatin1(numero)}, {"p", pessoa}, {"s", QString::fromLatin1(status)}, {"pr", produto}, {"q", qtd},
             {"u", unitario}, {"c", cancelado}});
    }
    // Without `efetiva` the row takes effect at 10:00 on `data`. Pass it to place the effective
    // moment on another day or hour than the cash date. `tipo` goes to dsCaixa, while the means of
    // payment is fixed as 'Dinheiro'.
    void caixa(const char* numero, int pessoa, const char* status, const QDate& data, const char* valor,
               const char* tipo = "Venda de Produtos", const QDateTime& efetiva = {})
    {
        sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, dtData, dtEfetiva, vlValor, dsExtenso, dsCaixa) "
                           "VALUES (:l, :p, :s, :d, :ef, :v, 'Dinheiro', :t)"),
            {{"l", QString::fromLatin1(numero)}, {"p", pessoa}, {"s", QString::fromLatin1(status)}, {"d", data},
             {"ef", efetiva.isValid() ? QVariant(efetiva) : QVariant(QDateTime(data, QTime(10, 0)))}, {"v", dinheiro(valor)},
             {"t", QString::fromUtf8(tipo)}});
    }

    // The rows of a statement, each as "col1|col2|…" over the named columns (money at two decimals).
    QStringList linhas(const ConsultaPreparada& c, const QStringList& colunas)
    {
        auto q = c.cria(db());
        q->executa();
        QStringList r;
        while (q->proxima()) {
            QStringList campos;
            for (const QString& col : colunas) {
                const QVariant v = q->valor(col);
                // Money is recognised by column name, in any letter case. A money column outside
                // this list falls through to its plain text form, so add its name here to get two
                // decimals.
                static const QStringList valores{QStringLiteral("vlvalor"), QStringLiteral("comissao"), QStringLiteral("percentualcomissao")};
                const bool numero = valores.contains(col.toLower());
                // A column counts as a date by its type or by a name starting with lowercase "dt";
                // the prefix test is case-sensitive. If no valid moment results, the value is
                // printed as text.
                const QDateTime data = v.typeId() == QMetaType::QDate || col.startsWith(QLatin1String("dt")) ? zv::db::momentoDe(v) : QDateTime();
                // NULL is tested first and gives an empty field, so the number of separators stays
                // the same: a NULL between "V1" and 5.00 reads "V1||5.00".
                campos << (v.isNull()      ? QString()
                           : numero        ? zv::Currency::deVariant(v).formata(2, false)
                           : data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : v.toString().trimmed());
            }
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
};
