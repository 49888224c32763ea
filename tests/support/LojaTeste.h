/*
 * Test fixture that fills a store database with small, hand-countable data and reads query results
 * back in one shape. Tests call semeiaCadastros for people, groups and products, then
 * semeiaMovimento for the sales, receipts and stock adjustments that refer to those codes; config
 * changes the settings row in between as needed. The seeding goes through insere, directly or by
 * way of lancamento, which writes a header row and its items under one shared three-column key. On
 * the way back, linhas turns an executed query into maps with lower-case keys, which num and txt
 * rely on, and data evens out how dates arrive.
 */
#pragma once
#include "frame/data/DModulo.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

// The store-settings tests: a fresh database (both engines) with the data module connected, and
// helpers to seed rows and read query results the same way on both engines.
class LojaTeste : public TesteModulo {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteModulo::SetUp();
    }

    // INSERT INTO tabela (…) VALUES (…) with every value bound.
    void insere(const QString& tabela, Valores valores)
    {
        // The qualified name is needed: inside the class, a plain insere would find this member
        // and not the free function that does the work.
        zv::teste::insere(db(), tabela, valores);
    }

    // Sets one column of the configuration row.
    void config(const QString& coluna, const QVariant& valor)
    {
        // A column name cannot be bound as a parameter, so it is spliced into the text and must be
        // a literal chosen by the test; the value is bound. There is no WHERE, so the update
        // relies on the table holding its single row.
        zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET %1 = :v").arg(coluna), {{"v", valor}});
    }

    // A launch and its items (dsLancamento, cdPessoa, dsStatus are the key of both).
    struct Item {
        // Tests fill this by position, so the field order matters: {1, 100, 2, S} is product 1,
        // quantity 100, unit price 2, cancelled "S". A new field belongs at the end, with a
        // default, or the existing lists shift.
        int produto;
        double qtd;
        double unitario;
        // The default is an invalid QVariant, not an empty text, so an item left alone carries no
        // cancellation mark; the same holds for numSerie.
        QVariant cancelado = {};
        QVariant numSerie = {};
        int flEstoque = 2;
    };
    // The header goes in first, then one IteLcto row per item, repeating numero, pessoa and
    // especie so that the items join back to it. The extra columns in outros apply to the header
    // alone and must not repeat one of the four fixed columns, or the INSERT would name that
    // column twice. An empty item list leaves a header without items.
    void lancamento(const QString& numero, int pessoa, const QString& especie, const QVariant& emissao,
                    std::initializer_list<Item> itens, Valores outros = {})
    {
        zv::db::Consulta q(db());
        QStringList colunas{QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"),
                            QStringLiteral("dtEmissao")};
        // The extra names join the list before the placeholders are built from it, so columns and
        // markers stay in step. Each marker is the column name after a colon, which is why the
        // values can later be bound by column name.
        for (const auto& [c, v] : outros)
            colunas << c;
        QStringList marcas;
        for (const QString& c : colunas)
            marcas << QLatin1Char(':') + c;
        // The two-argument arg replaces both markers in one pass, so the column list is not
        // searched again for the second one.
        q.prepara(QStringLiteral("INSERT INTO Lancto (%1) VALUES (%2)")
                      .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        q.param(QStringLiteral("dsLancamento"), numero).param(QStringLiteral("cdPessoa"), pessoa);
        q.param(QStringLiteral("dsStatus"), especie).param(QStringLiteral("dtEmissao"), emissao);
        for (const auto& [c, v] : outros)
            q.param(c, v);
        q.executa();
        // Numbering restarts at 1 for each launch and follows the order of the list. It is stored
        // as text: the two items of V1 become "1" and "2".
        int n = 0;
        for (const Item& i : itens)
            insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), numero},
                                                {QStringLiteral("cdPessoa"), pessoa},
                                                {QStringLiteral("dsStatus"), especie},
                                                {QStringLiteral("cdIteLcto"), QString::number(++n)},
                                                {QStringLiteral("cdProduto"), i.produto},
                                                {QStringLiteral("nrQtd"), i.qtd},
                                                {QStringLiteral("vlUnitario"), i.unitario},
                                                {QStringLiteral("dsCancelado"), i.cancelado},
                                                {QStringLiteral("dsNumSerie"), i.numSerie},
                                                {QStringLiteral("fl_Estoque"), i.flEstoque}});
    }

    // Registries shared by the store-settings tests: people in their roles, groups, products.
    void semeiaCadastros()
    {
        // Ser matches the role table filled further down: "C" goes with Cliente, "U" with
        // Funcionario, "P" with Transportadora, "D" with Diversos and "F" with Fornecedor. Existir
        // is "F" for 300, which gets a P_Fisica row, and "J" for 301, which gets a P_Juridica row.
        // A new person needs both the letter and the role row to show up in queries that join
        // them.
        const auto pessoa = [&](int cd, const QString& nome, const char* ser, const char* existir, const char* ativo) {
            insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), nome},
                                              {QStringLiteral("Ser"), QString::fromLatin1(ser)},
                                              {QStringLiteral("Existir"), QString::fromLatin1(existir)},
                                              {QStringLiteral("dsAtivo"), QString::fromLatin1(ativo)}});
        };
        pessoa(100, QStringLiteral("FORNECEDOR A"), "F", "J", "S");
        pessoa(101, QStringLiteral("FORNECEDOR B"), "F", "J", "N");
        pessoa(102, QStringLiteral("CREDOR C"), "D", "J", "S");
        pessoa(200, QStringLiteral("FABRICA X"), "F", "J", "S");
        pessoa(300, QStringLiteral("CLIENTE UM"), "C", "F", "S");
        pessoa(301, QStringLiteral("EMPRESA DOIS"), "C", "J", "N");
        pessoa(302, QStringLiteral("SEM ENDERECO"), "C", "F", "S");
        pessoa(303, QStringLiteral(""), "C", "F", "S");
        pessoa(400, QStringLiteral("JOSE VENDEDOR"), "U", "F", "S");
        pessoa(401, QStringLiteral("ANA GERENTE"), "U", "F", "S");
        pessoa(402, QStringLiteral("BETO INATIVO"), "U", "F", "N");
        pessoa(500, QStringLiteral("TRANSPORTES Z"), "P", "J", "S");
        // Supplier 200 differs from the other two: its flag is "S" and it has neither payment
        // terms nor freight type. It is also the code that every product below carries in
        // cdPessoa_1, while cdPessoa holds 100, 101 or 102.
        const auto fornecedor = [&](int cd, const char* flag, const QVariant& forma, const QVariant& frete) {
            insere(QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), cd},
                                                  {QStringLiteral("dsFlag"), QString::fromLatin1(flag)},
                                                  {QStringLiteral("dsFormaPagamento"), forma},
                                                  {QStringLiteral("TipoFreteFornecedor"), frete}});
        };
        fornecedor(100, "N", QStringLiteral("30 DIAS"), 0);
        fornecedor(101, "N", QStringLiteral("A VISTA"), 1);
        fornecedor(200, "S", QVariant(), QVariant());
        insere(QStringLiteral("Diversos"), {{QStringLiteral("cdPessoa"), 102}});
        // Customers 302 and 303 get only this row. With no address, phone or document behind them,
        // they drop out of a query that uses an inner join where an outer join would keep them.
        for (int cd : {300, 301, 302, 303})
            insere(QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), cd}});
        insere(QStringLiteral("P_Fisica"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("dsCpf"), QStringLiteral("12345678909")}});
        insere(QStringLiteral("P_Juridica"), {{QStringLiteral("cdPessoa"), 301}, {QStringLiteral("CGC"), QStringLiteral("11222333000181")}});
        insere(QStringLiteral("Endereco"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("dsCidade"), QStringLiteral("CAMPINAS")},
                                            {QStringLiteral("dsUf"), QStringLiteral("SP")}});
        insere(QStringLiteral("Endereco"), {{QStringLiteral("cdPessoa"), 301}, {QStringLiteral("dsCidade"), QStringLiteral("SANTOS")},
                                            {QStringLiteral("dsUf"), QStringLiteral("SP")}});
        // Phone 5 is inserted before phone 3 for the same customer, so insertion order and code
        // order disagree. A query that picks one phone without ordering can thus be told from one
        // that takes the lowest code.
        insere(QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), 5}, {QStringLiteral("cdPessoa"), 300},
                                            {QStringLiteral("nmTelefone"), QStringLiteral("1933330005")}});
        insere(QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), 3}, {QStringLiteral("cdPessoa"), 300},
                                            {QStringLiteral("nmTelefone"), QStringLiteral("1933330003")}});
        insere(QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 1}, {QStringLiteral("nmCargo"), QStringLiteral("VENDEDOR")}});
        insere(QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 2}, {QStringLiteral("nmCargo"), QStringLiteral("GERENTE")}});
        // The short name here differs from the one in Pessoa ("JOSE" against "JOSE VENDEDOR"),
        // which shows the table a name was read from. Employees 400 and 402 share role 1, but 402
        // is inactive, so filtering by role alone returns both.
        const auto funcionario = [&](int cd, const QString& nome, int cargo) {
            insere(QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmFuncionario"), nome},
                                                   {QStringLiteral("cdCargo"), cargo}});
        };
        funcionario(400, QStringLiteral("JOSE"), 1);
        funcionario(401, QStringLiteral("ANA"), 2);
        funcionario(402, QStringLiteral("BETO"), 1);
        insere(QStringLiteral("Transportadora"), {{QStringLiteral("cdPessoa"), 500}});
        insere(QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), 1}, {QStringLiteral("nmGrupo"), QStringLiteral("BEBIDAS")}});
        insere(QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), 2}, {QStringLiteral("nmGrupo"), QStringLiteral("LIMPEZA")}});
        const auto subgrupo = [&](int cd, const QString& nome, int grupo) {
            insere(QStringLiteral("SubGrupo"), {{QStringLiteral("cdSubGrupo"), cd}, {QStringLiteral("nmSubGrupo"), nome},
                                                {QStringLiteral("cdGrupo"), grupo}});
        };
        subgrupo(10, QStringLiteral("REFRIGERANTES"), 1);
        subgrupo(11, QStringLiteral("AGUAS"), 1);
        subgrupo(20, QStringLiteral("SABOES"), 2);
        // Code 1 is the classification every product below points to through
        // cdClassificacaoFiscal.
        insere(QStringLiteral("ClFiscal"), {{QStringLiteral("cdCodigo"), 1}, {QStringLiteral("cdClassificacao"), QStringLiteral("22011000")},
                                            {QStringLiteral("vlTaxa"), 9.25}});
        insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 1}, {QStringLiteral("dsStatus"), QStringLiteral("D")}});
        insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
        // Products: code, name, group, subgroup, supplier, active, item type, stock, minimum, maximum,
        // price, final retail cost, theoretical margin, shelf, purchase price.
        struct P {
            // The rows below are positional, so a field added or moved here must be moved in each
            // of them too.
            int cd; const char* nome; int grupo; int sub; int forn; const char* ativo; const char* tipo;
            double real, min, max, preco, custo, margem; QVariant prateleira; double compra;
        };
        // The numbers sit on limits. Stock equals the minimum in product 1 (10 and 10) and the
        // maximum in product 4 (3 and 3), and is under the minimum in product 2 (0 against 5). The
        // margin over price is (2 - 1) / 2 = 50, (10 - 4) / 10 = 60 and (7 - 3.5) / 7 = 50 for
        // products 1, 3 and 4, against stored margins of 45, 54.99 and 55: differences of 5, 5.01
        // and -5. Product 2 has price zero, and the shelves include blanks, a quote and a null.
        const P produtos[] = {
            {1, "AGUA", 1, 10, 100, "S", "00", 10, 10, 30, 2, 1, 45, QStringLiteral("A1"), 1.5},
            {2, "BOLACHA", 2, 20, 101, "S", "00", 0, 5, 20, 0, 1, 10, QStringLiteral("  "), 0},
            {3, "CAFE", 1, 10, 100, "N", "00", 5, 1, 9, 10, 4, 54.99, QStringLiteral("B'2"), 4},
            {4, "DETERGENTE", 2, 20, 101, "S", "00", 3, 2, 3, 7, 3.5, 55, QStringLiteral("A1"), 3.5},
            {5, "SERVICO", 1, 11, 102, "S", "09", 0, 0, 10, 1, 0, 0, QVariant(), 0},
        };
        // Both stock columns start from the same quantity and all four price columns from the same
        // price, so old and new prices agree until the updates after the loop.
        for (const P& p : produtos)
            insere(QStringLiteral("Produto"),
                   {{QStringLiteral("cdProduto"), p.cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(p.nome)},
                    {QStringLiteral("cdGrupo"), p.grupo}, {QStringLiteral("cdSubGrupo"), p.sub},
                    {QStringLiteral("cdPessoa"), p.forn}, {QStringLiteral("cdPessoa_1"), 200},
                    {QStringLiteral("dsAtivo"), QString::fromLatin1(p.ativo)}, {QStringLiteral("dsTipo_Item"), QString::fromLatin1(p.tipo)},
                    {QStringLiteral("nrQtdreal"), p.real}, {QStringLiteral("nrQtdContab"), p.real},
                    {QStringLiteral("nrQtdMinima"), p.min}, {QStringLiteral("nrQtdMaxima"), p.max},
                    {QStringLiteral("vlPreco"), p.preco}, {QStringLiteral("vlPrecoNovo"), p.preco},
                    {QStringLiteral("vlAtacado"), p.preco}, {QStringLiteral("vlAtacadoNovo"), p.preco},
                    {QStringLiteral("nrCustofinal_v"), p.custo}, {QStringLiteral("Margteorica"), p.margem},
                    {QStringLiteral("dsPrateleira"), p.prateleira}, {QStringLiteral("vlCompra"), p.compra},
                    {QStringLiteral("dsReferencia"), QStringLiteral("R%1").arg(p.cd)}, {QStringLiteral("dsUnidade"), QStringLiteral("UN")},
                    {QStringLiteral("nrFrete"), 0.5}, {QStringLiteral("nrIcms"), 18.0}, {QStringLiteral("nrIpi"), 0.0},
                    {QStringLiteral("MVASTRET"), 0.0}, {QStringLiteral("cdClassificacaoFiscal"), 1}});
        // Runs after the loop, which sets vlPrecoNovo to the current price. Product 1 then goes
        // from 2 to 2.5, and the next update takes product 4's wholesale price from 7 to 6.5: one
        // rise and one fall, in different columns.
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET NaoCreditarIcmsCompra = 1, vlPrecoNovo = 2.5 WHERE cdProduto = 1"));
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlAtacadoNovo = 6.5 WHERE cdProduto = 4"));
        // The only registration date set here, and it falls after the 16/03/2026 that the tests
        // treat as today.
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dtCadastro = :d WHERE cdProduto = 5"), {{"d", QDate(2026, 3, 20)}});
    }

    // Sales and goods receipts from November 2025 to 16/03/2026 (the tests' "today").
    void semeiaMovimento()
    {
        const QVariant S = QStringLiteral("S");
        // The large quantity makes a wrong period visible. From December to February product 1
        // moves 3 + 3 + 2 + 3 = 11 units, counting V2; letting this November sale in gives 111.
        lancamento(QStringLiteral("VN"), 300, QStringLiteral("E"), QDate(2025, 11, 30), {{1, 100, 2}});
        lancamento(QStringLiteral("VD"), 300, QStringLiteral("E"), QDate(2025, 12, 20), {{1, 3, 2}});
        lancamento(QStringLiteral("VJ"), 300, QStringLiteral("E"), QDate(2026, 1, 15), {{1, 3, 2}});
        lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2026, 2, 10), {{1, 2, 2}, {3, 1, 3}});
        // Same customer and product as the others, but with status "X", on the last day of
        // February. A query limited to "E" loses these 3 units.
        lancamento(QStringLiteral("V2"), 300, QStringLiteral("X"), QDate(2026, 2, 28), {{1, 3, 2}});
        // Worth 4 x 2.5 + 1 x 7 = 17, and the only sale that names an employee, 400, in
        // cdComissao.
        lancamento(QStringLiteral("V3"), 300, QStringLiteral("E"), QDate(2026, 3, 5), {{1, 4, 2.5}, {4, 1, 7}},
                   {{QStringLiteral("cdComissao"), 400}});
        // Cancelled on both header and item. With V3 and V5, product 1 sells 4 + 1 = 5 units in
        // March; counting this one gives 105.
        lancamento(QStringLiteral("V4"), 300, QStringLiteral("E"), QDate(2026, 3, 6), {{1, 100, 2, S}},
                   {{QStringLiteral("dsCancelado"), S}});
        // The header mark is "G", not "S", and the item has none, so testing for "S" and testing
        // for any mark give different answers.
        lancamento(QStringLiteral("V5"), 301, QStringLiteral("E"), QDate(2026, 3, 7), {{1, 1, 3}},
                   {{QStringLiteral("dsCancelado"), QStringLiteral("G")}});
        // Issued in the afternoon of the period's last day (a moment where the engine keeps one).
        lancamento(QStringLiteral("V6"), 301, QStringLiteral("E"), QDateTime(QDate(2026, 3, 15), QTime(14, 30)), {{3, 1, 4}});
        lancamento(QStringLiteral("V7"), 302, QStringLiteral("E"), QDate(2026, 3, 16), {{3, 1, 5}});

        // Issued in January but effective on 01/02, so the month it belongs to depends on which of
        // the two dates a query uses.
        lancamento(QStringLiteral("NF0"), 100, QStringLiteral("C"), QDate(2026, 1, 30), {{1, 7, 1.5}},
                   {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 2, 1)}});
        // Worth 10 x 5 + 2.5 x 20 = 100. The fractional quantity shows up any rounding to whole
        // units.
        lancamento(QStringLiteral("NF1"), 100, QStringLiteral("C"), QDate(2026, 3, 3), {{1, 10, 5}, {4, 2.5, 20}},
                   {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 5)}, {QStringLiteral("nrPedidoCompra"), 7},
                    {QStringLiteral("nrChvAcesso"), QStringLiteral("35260311222333000181550010000000011000000010")}});
        // Only the header is cancelled; unlike V4, the item carries no mark. A query that looks at
        // items alone would add these 50 units.
        lancamento(QStringLiteral("NFX"), 100, QStringLiteral("C"), QDate(2026, 3, 5), {{1, 50, 1}},
                   {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 5)}, {QStringLiteral("dsCancelado"), S}});
        lancamento(QStringLiteral("NF2"), 100, QStringLiteral("C"), QDate(2026, 3, 9), {{1, 1, 5}},
                   {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 10)}});

        // Stock adjustments: out, in, and an "in" of a negative quantity marked "X" (an exit).
        lancamento(QStringLiteral("AJ1"), 0, QStringLiteral("-"), QDate(2026, 3, 10), {{1, 2, 0}});
        lancamento(QStringLiteral("AJ2"), 0, QStringLiteral("+"), QDate(2026, 3, 11), {{1, 3, 0}});
        // The QVariant() holds the cancelado position empty so that "X" lands in numSerie. Adding
        // up the "+" rows as stored gives 3 - 1 = 2, and with the 2 units of AJ1 taken out the
        // three adjustments cancel out.
        lancamento(QStringLiteral("AJ3"), 0, QStringLiteral("+"), QDate(2026, 3, 12), {{1, -1, 0, QVariant(), QStringLiteral("X")}});
    }

    // The rows of an executed query: one map per row, column names in lower case.
    static QList<QVariantMap> linhas(zv::db::Consulta& q)
    {
        // The query must already be executed, and reading it here uses up its rows. Lower-case
        // keys hide differences in how engines report column names. If two columns share a name,
        // the later one replaces the earlier, so joined queries need aliases; no rows gives an
        // empty list.
        QList<QVariantMap> r;
        while (q.proxima()) {
            QVariantMap m;
            const QSqlRecord reg = q.registro();
            for (int i = 0; i < reg.count(); ++i)
                m.insert(reg.fieldName(i).toLower(), q.valor(i));
            r << m;
        }
        return r;
    }
    // Dereferences the pointer, so it must hold a query.
    static QList<QVariantMap> linhas(const std::unique_ptr<zv::db::Consulta>& q) { return linhas(*q); }

    // A date column as QDate on both engines (SQLite answers ISO text).
    static QDate data(const QVariant& v)
    {
        // A typed value is converted directly and loses its time of day. Text is cut to its first
        // ten characters, so "2026-03-15T14:30:00" gives 15/03/2026; a null or unreadable value
        // gives an invalid QDate.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate();
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
};

// Column `c` of row `r` as a number, for comparisons with a tolerance.
inline double num(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c).toLower()).toDouble(); }
// Lowers the name to match the keys made by linhas. A column missing from the row reads as empty
// text here and as 0 in num, just like a null, so a misspelt name does not fail by itself.
inline QString txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c).toLower()).toString(); }
