// The product search: the product list routine (every mode and filter, on both engines), the
// dialog (pick, modes, item type, price decimals, INI state, the wait, similar products, lost sales)
// and the product details window.
#include "NomeadosTeste.h"
#include "dialogs/busca/BuscaObjeto.h"
#include "domain/produtos/ContagemProdutos.h"
#include "dialogs/busca/FrmBuscaProduto.h"
#include "dialogs/busca/FrmConsultaEspecificacao2.h"
#include "domain/produtos/ListaProdutos.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "frame/forms/GrupoOpcoes.h"
#include "Tela.h"
#include "domain/tests/TesteDominio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

// The search's schema step runs on every database of this program, as in the program itself.
const bool PassosRegistrados = (zv::dominio::registraPassosBuscaProduto(), true);

// Products: 1 "CAFÉ PILÃO 500G" (on promotion), 2 "Café Melitta 250g" (no stock, an in-store
// barcode), 3 "AÇÚCAR UNIÃO 1KG" (inactive, item type 04, an additional code), 4 "SERVIÇO DE
// ENTREGA" (a service), 5 "BISCOITO CAFÉ", 6 "CAFETEIRA ELÉTRICA". Similar pairs (1, 5) and (6, 1).
class BuscaProdutoBase : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 18, 0)"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'MERCEARIA')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (11, 'INDÚSTRIA PILÃO', 'F', 'S')"));
        produto(1, "CAFÉ PILÃO 500G", "7891000000011", "AbC-1", "I001", "C1-P2", "S", "00", 10, 12.5);
        produto(2, "Café Melitta 250g", "2000002000001", "X-9", "I002", "C2-P1", "S", "00", 0, 7.25);
        produto(3, "AÇÚCAR UNIÃO 1KG", "7891000000028", "UNI-1", "I003", "C3-P1", "N", "04", 5, 4.1);
        produto(4, "SERVIÇO DE ENTREGA", "", "", "", "", "S", "09", 1, 15);
        produto(5, "BISCOITO CAFÉ", "7891000000035", "BIS-5", "I005", "C1-P3", "S", "00", 3, 3.3);
        produto(6, "CAFETEIRA ELÉTRICA", "7891000000042", "CAF-6", "I006", "C9-P9", "S", "00", 2, 99.9);
        sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 9.99, vlAtacado = 8.99 WHERE cdProduto = 1"));
        insere("CodAdicional", {{"cdAdicional", "7899999000012"}, {"cdProduto", 3}});
        insere("ProdutoSimilar", {{"cdproduto", 1}, {"cdsimilar", 5}});
        insere("ProdutoSimilar", {{"cdproduto", 6}, {"cdsimilar", 1}});
    }

    void produto(int cd, const char* nome, const char* barras, const char* ref, const char* dic, const char* prat,
                 const char* ativo, const char* tipo, double estoque, double preco)
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", QString::fromUtf8(nome)}, {"cdFabricante", barras},
                           {"dsReferencia", ref}, {"cdCodigoDic", dic}, {"dsPrateleira", prat}, {"dsAtivo", ativo},
                           {"dsTIPO_ITEM", tipo}, {"nrQtdreal", estoque}, {"vlPreco", preco}, {"vlAtacado", preco * 0.9},
                           {"dsCodTributacao", "01"}, {"dsUnidade", "UN"}, {"cdGrupo", 1}, {"cdPessoa_1", 11},
                           {"tipoComposicao", 0}});
        insere("ItePromocao", {{"cdProduto", cd}, {"dsPromocao", "N"}, {"vlPreco", 0}, {"vlAtacado", 0}});
    }

    // More products than the list's first screen: 230 "PRODUTO A 1001"…"PRODUTO A 1230" and 230
    // "PRODUTO B 1231"…"PRODUTO B 1460" (codes as their numbers), active, in stock.
    void semeiaCatalogoGrande()
    {
        sql(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 460) "
                           "INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsTIPO_ITEM, nrQtdreal) "
                           "SELECT 1000 + i, CASE WHEN i <= 230 THEN 'PRODUTO A ' ELSE 'PRODUTO B ' END "
                           "|| CAST(1000 + i AS VARCHAR(10)), 'S', '00', 1 FROM n"));
    }

    QList<int> lista(const ParametrosListaProdutos& p)
    {
        QList<int> r;
        auto q = ListaProdutosVORN(db(), p);
        while (q->proxima())
            r << q->valor(QStringLiteral("Código")).toInt();
        return r;
    }

    // SQLite's plan of a prepared list statement (EXPLAIN QUERY PLAN with its values bound in the
    // order of the markers), in lower case.
    QString planoNoSQLite(zv::db::Consulta& q)
    {
        QSqlQuery plano(db());
        plano.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + q.query().lastQuery());
        const QVariantList valores = q.query().boundValues();
        for (int i = 0; i < valores.size(); ++i)
            plano.bindValue(i, valores[i]);
        EXPECT_TRUE(plano.exec());
        QString passos;
        while (plano.next())
            passos += plano.value(3).toString() + QLatin1Char('\n');
        return passos.toLower();
    }

    // PostgreSQL's plan of a prepared list statement, in lower case, with the given ways of reading
    // closed for it (a transaction of its own). EXPLAIN takes no prepared values: each one is
    // written as a literal, longer names first.
    QString planoNoPostgres(const zv::db::Consulta& q, std::initializer_list<const char*> desligados)
    {
        QString consulta = q.sql();
        auto valores = q.nomeados();
        std::sort(valores.begin(), valores.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        for (const auto& [nome, valor] : valores) {
            const bool numero = valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::Double;
            consulta.replace(nome, numero ? valor.toString()
                                          : QLatin1Char('\'') + valor.toString().replace(QLatin1Char('\''), QLatin1String("''"))
                                                + QLatin1Char('\''));
        }
        zv::db::Transacao t(db());
        for (const char* desliga : desligados)
            sql(QStringLiteral("SELECT set_config('%1', 'off', true)").arg(QLatin1String(desliga)));
        QSqlQuery explica(db());
        EXPECT_TRUE(explica.exec(QStringLiteral("EXPLAIN ") + consulta)) << consulta.toStdString();
        QString passos;
        while (explica.next())
            passos += explica.value(0).toString() + QLatin1Char('\n');
        return passos.toLower();
    }
};

using ListaProdutos = BuscaProdutoBase;

TEST_F(ListaProdutos, CadaOpcaoSelecionaOQueDizEContaOMesmo)
{
    struct Caso {
        int opcao;
        const char* pesquisa;
        const char* ativo;
        const char* flag;
        const char* tipo;
        QList<int> codigos;
    };
    const Caso casos[] = {
        // description begins with, case and accents ignored, ordered by description
        {1, "cafe", "S", nullptr, "%", {2, 1, 6}},
        {1, "CAFÉ P", "S", nullptr, "%", {1}},
        {1, "caf%g", "S", nullptr, "%", {2, 1}},           // the user's "%" is a wildcard
        {1, "", "S", nullptr, "%", {5, 2, 1, 6, 4}},       // empty text: every active product
        {1, "acucar", "S", nullptr, "%", {}},              // inactive
        {1, "acucar", "%", nullptr, "%", {3}},
        {5, "CAFE", "S", nullptr, "%", {5, 2, 1, 6}},      // contains
        {5, "etric", "S", nullptr, "%", {6}},
        {0, "3", "%", nullptr, "%", {3}},                  // code: that number only
        {0, "1", "S", nullptr, "%", {1}},
        {0, "1a", "%", nullptr, "%", {}},
        {0, "", "S", nullptr, "%", {1, 2, 4, 5, 6}},       // ordered by code
        {2, "789100000002", "%", nullptr, "%", {3}},       // barcode prefix
        {2, "7899999000012", "%", nullptr, "%", {3}},      // or an additional code, whole
        {2, "7899999", "%", nullptr, "%", {}},
        {2, "78910", "S", nullptr, "%", {1, 5, 6}},        // ordered by barcode
        {2, "2000002", "S", nullptr, "%", {2}},
        {4, "78999", "%", nullptr, "%", {3}},              // additional codes only
        {4, "78910", "%", nullptr, "%", {}},
        {3, "abc", "S", nullptr, "%", {1}},                // factory reference, case ignored
        {3, "", "S", nullptr, "%", {4, 1, 5, 6, 2}},       // ordered by reference
        {7, "i00", "S", nullptr, "%", {1, 2, 5, 6}},       // internal reference
        {8, "c1-", "S", nullptr, "%", {1, 5}},             // shelf
        {6, "1", "S", nullptr, "%", {5, 6}},               // similar both ways
        {6, "5", "S", nullptr, "%", {1}},
        {6, "", "S", nullptr, "%", {}},
        {1, "", "S", "C", "%", {5, 2, 1, 6}},              // goods only: no service
        {1, "", "%", nullptr, "09", {4}},                  // item type
        {1, "", "%", nullptr, "04", {3}},
    };
    for (const Caso& c : casos) {
        ParametrosListaProdutos p;
        p.OPCAO = c.opcao;
        p.PESQUISA = QString::fromUtf8(c.pesquisa);
        p.DSATIVO = QString::fromLatin1(c.ativo);
        p.DSFLAG_S = c.flag ? QVariant(QString::fromLatin1(c.flag)) : QVariant();
        p.TIPO_PRODUTO = QString::fromLatin1(c.tipo);
        SCOPED_TRACE(QStringLiteral("opção %1, \"%2\"").arg(c.opcao).arg(p.PESQUISA).toStdString());
        EXPECT_EQ(lista(p), c.codigos);
        EXPECT_EQ(ContaProdutosVORN(db(), p), c.codigos.size());
    }
    ParametrosListaProdutos invalida;
    invalida.OPCAO = 9;
    EXPECT_FALSE(erroDe([&] { ListaProdutosVORN(db(), invalida); }).isEmpty());
}

TEST_F(ListaProdutos, ColunasPrecosDePromocaoELimite)
{
    ParametrosListaProdutos p;
    p.PESQUISA = QStringLiteral("café");
    auto q = ListaProdutosVORN(db(), p, 2);
    const QStringList esperadas = {"Código", "Código_Barras", "Referência", "Descrição", "Fabricante", "Preco",
                                   "Valor", "cdcodigodic", "Prateleira", "Estoque", "Pedido", "Unidade", "Embalagem",
                                   "Peso", "Grupo", "Fornecedor", "dsFLAG", "dsPromocao"};
    QStringList colunas;
    for (int i = 0; i < q->registro().count(); ++i)
        colunas << q->registro().fieldName(i);
    EXPECT_EQ(colunas, esperadas);
    QList<int> codigos;
    while (q->proxima()) {
        codigos << q->valor(0).toInt();
        if (q->valor(0).toInt() == 1) {
            EXPECT_DOUBLE_EQ(q->valor(QStringLiteral("Preco")).toDouble(), 9.99); // the running promotion's
            EXPECT_DOUBLE_EQ(q->valor(QStringLiteral("Valor")).toDouble(), 8.99);
            EXPECT_EQ(q->valor(QStringLiteral("dsPromocao")).toString(), "S");
            EXPECT_EQ(q->valor(QStringLiteral("Fabricante")).toString(), QStringLiteral("INDÚSTRIA PILÃO"));
            EXPECT_EQ(q->valor(QStringLiteral("Grupo")).toString(), "MERCEARIA");
            EXPECT_EQ(q->valor(QStringLiteral("dsFLAG")).toString(), "C");
        } else {
            EXPECT_EQ(q->valor(QStringLiteral("dsPromocao")).toString(), "N");
            EXPECT_DOUBLE_EQ(q->valor(QStringLiteral("Preco")).toDouble(), 7.25);
        }
    }
    EXPECT_EQ(codigos, (QList<int>{2, 1})); // the first two of three
    EXPECT_EQ(ContaProdutosVORN(db(), p), 3);
}

TEST_F(ListaProdutos, ColunasDobradasAcompanhamQualquerGravacao)
{
    // Whoever writes the product (insert or change, any statement), the search sees it.
    sql(QStringLiteral("UPDATE Produto SET nmProduto = 'PÃO FRANCÊS', dsPrateleira = 'Z9' WHERE cdProduto = 6"));
    ParametrosListaProdutos p;
    p.PESQUISA = QStringLiteral("pao fr");
    EXPECT_EQ(lista(p), (QList<int>{6}));
    p.OPCAO = 8;
    p.PESQUISA = QStringLiteral("z9");
    EXPECT_EQ(lista(p), (QList<int>{6}));
    p.OPCAO = 1;
    p.PESQUISA = QStringLiteral("cafeteira");
    EXPECT_TRUE(lista(p).isEmpty());
    produto(7, "ÓLEO DE SOJA", "7891000000059", "", "", "", "S", "00", 1, 8);
    p.PESQUISA = QStringLiteral("oleo");
    EXPECT_EQ(lista(p), (QList<int>{7}));
}

// A keystroke loads the first screen without counting: the whole list's number comes with it only
// when the screen holds all of it.
TEST_F(ListaProdutos, PrimeiraTelaSoTrazOTotalQuandoCabeInteira)
{
    semeiaCatalogoGrande();
    struct Caso { const char* pesquisa; int limite; int linhas; int resposta; int contagem; };
    const Caso casos[] = {
        {"produto", 200, 200, -1, 460},      // more may follow: the count runs apart
        {"produto a", 200, 200, -1, 230},
        {"produto a 100", 200, 9, 9, 9},     // fewer than a screen: that is the count
        {"produto", 0, 460, 460, 460},       // the whole list
        {"produto", 460, 460, -1, 460},      // exactly full: more may still follow
        {"nada disso", 200, 0, 0, 0},
    };
    QSqlQueryModel modelo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("\"%1\", limite %2").arg(QString::fromLatin1(c.pesquisa)).arg(c.limite).toStdString());
        ParametrosListaProdutos p;
        p.PESQUISA = QString::fromLatin1(c.pesquisa);
        EXPECT_EQ(CarregaListaProdutos(&modelo, db(), p, c.limite), c.resposta);
        EXPECT_EQ(modelo.rowCount(), c.linhas);
        EXPECT_EQ(ContaProdutosVORN(db(), p), c.contagem);
    }
}

// "Descrição Contendo" on PostgreSQL reads a trigram index of the folded description (the server
// of the tests has the extension); SQLite has no such index. The step is recorded on both.
TEST_F(ListaProdutos, DescricaoContendoTemIndiceDeTrigramasNoPostgres)
{
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EsquemaAtualizacao WHERE dsPasso = :p"),
                 {{"p", QStringLiteral("2026-12-12.21 Produto: índice de trigramas da descrição")}}).toInt(), 1);
    if (!emPostgres()) {
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                                    "AND lower(name) = 'ix_produto_dsnomebusca_trgm'")).toInt(), 0);
        return;
    }
    // With every other way closed, the planner reaches the text through that index.
    zv::db::Transacao t(db());
    for (const char* desliga : {"enable_seqscan", "enable_indexscan", "enable_indexonlyscan"})
        sql(QStringLiteral("SELECT set_config('%1', 'off', true)").arg(QLatin1String(desliga)));
    QSqlQuery plano(db()); // EXPLAIN is run as it stands (it cannot be prepared)
    ASSERT_TRUE(plano.exec(QStringLiteral("EXPLAIN SELECT cdProduto FROM Produto WHERE dsNomeBusca LIKE '%cafe%'")));
    QString texto;
    while (plano.next())
        texto += plano.value(0).toString() + QLatin1Char('\n');
    EXPECT_TRUE(texto.contains(QLatin1String("ix_produto_dsnomebusca_trgm"))) << texto.toStdString();
    ParametrosListaProdutos p;
    p.OPCAO = 5;
    p.PESQUISA = QStringLiteral("ETRIC");
    EXPECT_EQ(lista(p), (QList<int>{6}));
}

// A text without three characters in a row gives the trigram index nothing to look up: offered it,
// PostgreSQL's planner may read the whole index (every product) for a rare text of two letters. The
// list (and the count, through the same filter) leaves it the description index; a longer text still
// reaches the trigrams.
TEST_F(ListaProdutos, DescricaoContendoCurtaNaoLeOIndiceDeTrigramas)
{
    if (!emPostgres())
        GTEST_SKIP() << "só o PostgreSQL tem o índice de trigramas";
    const auto plano = [&](const QString& texto, int limite) {
        ParametrosListaProdutos p;
        p.OPCAO = 5;
        p.PESQUISA = texto;
        p.DSATIVO = QStringLiteral("%"); // the description alone: no other index serves the filter
        p.TIPO_PRODUTO = QStringLiteral("%");
        zv::db::Consulta q(db());
        PreparaListaProdutos(q, db(), p, limite);
        // With every other way closed, the planner takes the trigram index wherever it may.
        return planoNoPostgres(q, {"enable_seqscan", "enable_indexscan", "enable_indexonlyscan"});
    };
    for (const char* curto : {"xy", "a", "é", "o_e", "x%y"}) {
        const QString passos = plano(QString::fromUtf8(curto), 100);
        EXPECT_FALSE(passos.contains(QLatin1String("trgm"))) << curto << "\n" << passos.toStdString();
    }
    const QString longo = plano(QStringLiteral("xyz"), 100);
    EXPECT_TRUE(longo.contains(QLatin1String("ix_produto_dsnomebusca_trgm"))) << longo.toStdString();
}

// "Descrição Contendo" answers exactly what LIKE over the folded description answers, whichever
// way it is read (on SQLite: the trigram table's candidates for a rare text of three characters or
// more, the description index for a short or common one), after products are renamed and removed.
TEST_F(ListaProdutos, DescricaoContendoIgualAoLikeEmQualquerTexto)
{
    // 2 100 products sharing "ITEM COMUM" (more candidates than the trigram path takes).
    sql(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100) "
                       "INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsTIPO_ITEM, nrQtdreal) "
                       "SELECT 1000 + i, 'ITEM COMUM ' || CAST(i AS VARCHAR(10)), 'S', '00', 1 FROM n"));
    produto(7, "100% ALGODÃO", "", "", "", "", "S", "00", 1, 8);
    produto(8, "CAFÉ_EXPRESSO MOÍDO", "", "", "", "", "S", "00", 1, 8);
    produto(9, "MAÇÃ VERDE", "", "", "", "", "S", "00", 1, 8);
    produto(10, "TUBO 3/4\" PVC", "", "", "", "", "S", "00", 1, 8);
    sql(QStringLiteral("UPDATE Produto SET nmProduto = 'PÃO FRANCÊS' WHERE cdProduto = 6"));
    sql(QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = 5 OR cdsimilar = 5"));
    sql(QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = 5"));
    sql(QStringLiteral("DELETE FROM Produto WHERE cdProduto = 5"));

    const auto referencia = [&](const QString& texto, int limite) {
        QString consulta = QStringLiteral("SELECT cdProduto FROM Produto WHERE dsAtivo = 'S' AND zv_fold(nmProduto) LIKE zv_fold(:p) "
                                          "ORDER BY dsNomeBusca, cdProduto");
        if (limite > 0)
            consulta += QStringLiteral(" LIMIT %1").arg(limite);
        zv::db::Consulta q(db(), consulta);
        q.executa({{"p", QStringLiteral("%") + texto + QStringLiteral("%")}});
        QList<int> r;
        while (q.proxima())
            r << q.valor(0).toInt();
        return r;
    };
    const char* textos[] = {"caf", "CAFÉ", "cafe", "af", "a", "100%", "%", "_", "o_e", "é_e", "é%mo", "ção", "pão fr",
                            "cafeteira", "biscoito", "item comum", "comum 2", "m 20", "tem co", "xyz", "ssos", "4\" pvc", "\"", "o 3/4\""};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        ParametrosListaProdutos p;
        p.OPCAO = 5;
        p.PESQUISA = texto;
        for (int limite : {0, 200}) {
            SCOPED_TRACE(QStringLiteral("\"%1\", limite %2").arg(texto).arg(limite).toStdString());
            QList<int> r;
            auto q = ListaProdutosVORN(db(), p, limite);
            while (q->proxima())
                r << q->valor(QStringLiteral("Código")).toInt();
            EXPECT_EQ(r, referencia(texto, limite));
        }
        EXPECT_EQ(ContaProdutosVORN(db(), p), referencia(texto, 0).size()) << t;
    }
    // On SQLite a rare text is looked up in the trigram table, not walked along the descriptions.
    if (!emPostgres()) {
        ParametrosListaProdutos p;
        p.OPCAO = 5;
        p.PESQUISA = QStringLiteral("francê");
        zv::db::Consulta q(db());
        PreparaListaProdutos(q, db(), p, 200);
        const QString passos = planoNoSQLite(q);
        EXPECT_TRUE(passos.contains(QLatin1String("virtual table index"))) << passos.toStdString();
    }
}

// "Cod Adicional" lists the products one of whose codes begins with the text, in code order, the
// same rows whether many codes share that beginning (the first screen then walks the products) or
// few do (their codes are gathered first).
TEST_F(ListaProdutos, CodAdicionalIgualComMuitosOuPoucosCodigos)
{
    // 2 200 products 2001…4200, every third inactive, each with three codes "78" + its number (+ "1",
    // + "2") and every fifth with a fourth, "79" + its number: more codes begin with "7" and "78"
    // than the first screen gathers.
    sql(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2200) "
                       "INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsTIPO_ITEM, nrQtdreal) "
                       "SELECT 2000 + i, 'PRODUTO ' || CAST(i AS VARCHAR(10)), CASE WHEN i % 3 = 0 THEN 'N' ELSE 'S' END, "
                       "'00', 1 FROM n"));
    for (const char* fim : {"", "1", "2"})
        sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) "
                           "SELECT '78' || CAST(cdProduto AS VARCHAR(10)) || '%1', cdProduto FROM Produto WHERE cdProduto > 2000")
                .arg(QLatin1String(fim)));
    sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) "
                       "SELECT '79' || CAST(cdProduto AS VARCHAR(10)), cdProduto FROM Produto WHERE cdProduto > 2000 "
                       "AND cdProduto % 5 = 0"));
    const auto referencia = [&](const QString& texto, int limite) {
        QString consulta = QStringLiteral("SELECT cdProduto FROM Produto P WHERE dsAtivo = 'S' AND EXISTS (SELECT 1 FROM "
                                          "CodAdicional A WHERE A.cdProduto = P.cdProduto AND A.cdAdicional LIKE :p) "
                                          "ORDER BY cdProduto");
        if (limite > 0)
            consulta += QStringLiteral(" LIMIT %1").arg(limite);
        zv::db::Consulta q(db(), consulta);
        q.executa({{"p", texto + QStringLiteral("%")}});
        QList<int> r;
        while (q.proxima())
            r << q.valor(0).toInt();
        return r;
    };
    for (const char* t : {"7", "78", "79", "7899999", "7821", "782100", "9"}) {
        const QString texto = QString::fromLatin1(t);
        ParametrosListaProdutos p;
        p.OPCAO = 4;
        p.DSATIVO = QStringLiteral("S");
        p.PESQUISA = texto;
        for (int limite : {0, 200}) {
            SCOPED_TRACE(QStringLiteral("\"%1\", limite %2").arg(texto).arg(limite).toStdString());
            QList<int> r;
            auto q = ListaProdutosVORN(db(), p, limite);
            while (q->proxima())
                r << q->valor(QStringLiteral("Código")).toInt();
            EXPECT_EQ(r, referencia(texto, limite));
        }
        EXPECT_EQ(ContaProdutosVORN(db(), p), referencia(texto, 0).size()) << t;
    }
    // The first screen of a beginning that many codes share walks the products.
    ParametrosListaProdutos p;
    p.OPCAO = 4;
    p.DSATIVO = QStringLiteral("S");
    p.PESQUISA = QStringLiteral("78");
    zv::db::Consulta q(db());
    PreparaListaProdutos(q, db(), p, 200);
    EXPECT_TRUE(q.sql().contains(QLatin1String("EXISTS (SELECT 1 FROM CodAdicional A WHERE A.cdProduto = P.cdProduto")))
        << q.sql().toStdString();
}

// Barcodes and additional codes with letters are found by the text typed in either case, the same
// rows in the same order on both engines (PostgreSQL's LIKE kept the case: "abc" missed "ABC123"
// there, and it ordered the barcodes by their capitals); codes alike but for case come by product
// code. Digits, "%" and "_" work as before. An additional code typed whole in the barcode mode names
// the products whose code is exactly so, else those whose code is alike but for case.
TEST_F(ListaProdutos, CodigosComLetrasEmQualquerCaixa)
{
    produto(7, "LÂMPADA LED", "ABC123", "", "", "", "S", "00", 1, 8);
    produto(8, "LUVA", "abc124", "", "", "", "S", "00", 1, 8);
    produto(9, "LIXA", "Abc123", "", "", "", "S", "00", 1, 8);
    produto(10, "LONA", "ABD_9", "", "", "", "S", "00", 1, 8);
    produto(11, "LATA", "ABDX9", "", "", "", "S", "00", 1, 8);
    produto(12, "LIMA", "", "", "", "", "S", "00", 1, 8);
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = NULL WHERE cdProduto = 12"));
    for (const auto& [codigo, produto] : {std::pair{"XYZ-77", 7}, {"xyz-78", 8}, {"QR77", 9}, {"qr77", 10}})
        insere("CodAdicional", {{"cdAdicional", codigo}, {"cdProduto", produto}});
    struct Caso {
        int opcao;
        const char* texto;
        QList<int> codigos;
    };
    const Caso casos[] = {
        {2, "abc", {7, 9, 8}},    // "ABC123" and "Abc123" by product code, then "abc124"
        {2, "ABC", {7, 9, 8}},
        {2, "aBc12", {7, 9, 8}},
        {2, "ABC124", {8}},
        {2, "abd_", {10, 11}},    // the user's "_" and "%" are wildcards
        {2, "abd%9", {10, 11}},
        {2, "abdx", {11}},
        {2, "789100000002", {3}}, // digits as before
        {2, "2000002000001", {2}}, // an in-store barcode: its leading part
        {2, "QR77", {9}},         // an additional code exactly so
        {2, "qr77", {10}},
        {2, "Qr77", {9, 10}},     // none exactly so: those alike but for case
        {2, "xyz-77", {7}},
        {2, "", {12, 4, 2, 1, 3, 5, 6, 7, 9, 8, 10, 11}}, // every product by barcode, none first
        {4, "xyz", {7, 8}},
        {4, "XYZ-7", {7, 8}},
        {4, "Qr", {9, 10}},
        {4, "q_7", {9, 10}},
        {4, "%77", {7, 9, 10}},
        {4, "7899999", {3}},
        {4, "xyz-78", {8}},
    };
    for (const Caso& c : casos) {
        ParametrosListaProdutos p;
        p.OPCAO = c.opcao;
        p.DSATIVO = QStringLiteral("%");
        p.PESQUISA = TextoPesquisaProdutos(c.opcao, QString::fromUtf8(c.texto));
        for (int limite : {0, 100}) {
            SCOPED_TRACE(QStringLiteral("opção %1, \"%2\", limite %3").arg(c.opcao).arg(p.PESQUISA).arg(limite).toStdString());
            QList<int> r;
            auto q = ListaProdutosVORN(db(), p, limite);
            while (q->proxima())
                r << q->valor(QStringLiteral("Código")).toInt();
            EXPECT_EQ(r, c.codigos);
        }
        EXPECT_EQ(ContaProdutosVORN(db(), p), c.codigos.size()) << c.opcao << " " << c.texto;
    }
}

// The searches by code reach their codes along the codes' prefix indexes on both engines: the
// barcode's for "Código de Barras", the additional codes' for "Cod Adicional".
TEST_F(ListaProdutos, CodigosLidosPeloIndiceDePrefixo)
{
    const auto plano = [&](int opcao, const QString& texto) {
        ParametrosListaProdutos p;
        p.OPCAO = opcao;
        p.PESQUISA = texto;
        zv::db::Consulta q(db());
        PreparaListaProdutos(q, db(), p, 100);
        // On PostgreSQL a table this small is read whole unless that way is closed.
        return emPostgres() ? planoNoPostgres(q, {"enable_seqscan"}) : planoNoSQLite(q);
    };
    for (const char* texto : {"abc", "7891"}) {
        const QString barras = plano(2, QString::fromLatin1(texto));
        EXPECT_TRUE(barras.contains(QLatin1String("ix_produto_cdfabricante_prefixo"))) << texto << "\n" << barras.toStdString();
        const QString adicional = plano(4, QString::fromLatin1(texto));
        EXPECT_TRUE(adicional.contains(QLatin1String("ix_codadicional_prefixo"))) << texto << "\n" << adicional.toStdString();
    }
}

TEST(RegrasBuscaProduto, CodigoDeBarrasDaLojaVaiCortadoEm7)
{
    struct Caso { int opcao; const char* texto; const char* enviado; };
    const Caso casos[] = {
        {2, "2000123004567", "2000123"}, // in-store barcode: its leading part
        {2, "7891000000011", "7891000000011"},
        {2, "20", "20"},
        {1, "2000123004567", "2000123004567"}, // other modes send the whole text
        {0, "2000123004567", "2000123004567"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoPesquisaProdutos(c.opcao, QString::fromLatin1(c.texto)), QString::fromLatin1(c.enviado)) << c.texto;
}

// Prices with the configured decimals, six and seven included (a price of 1234567,5 at six is
// 1234567,500000, not 1234567,5); 0 and above 7 show two.
TEST(RegrasBuscaProduto, CasasDosPrecos)
{
    struct Caso { int casas; const char* texto; };
    const Caso casos[] = {
        {0, "12,50"}, {1, "12,5"}, {2, "12,50"}, {3, "12,500"}, {4, "12,5000"}, {5, "12,50000"},
        {6, "12,500000"}, {7, "12,5000000"}, {8, "12,50"}, {-1, "12,50"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFormBuscaProduto::textoPreco(12.5, c.casas), QString::fromLatin1(c.texto)) << c.casas;
    EXPECT_EQ(TFormBuscaProduto::textoPreco(1234567.5, 6), QStringLiteral("1234567,500000"));
    EXPECT_TRUE(TFormBuscaProduto::textoPreco(QVariant(), 2).isEmpty());
}

TEST(RegrasBuscaProduto, QuantidadeDaVendaPerdida)
{
    struct Caso { const char* resposta; std::optional<double> quantidade; };
    const Caso casos[] = {
        {"2.5abc", 2.5},          // two, a period, five and letters: 2,5
        {"2,5", 2.5},
        {" 3 un", 3.0},
        {"abc", std::nullopt},    // nothing left
        {"", std::nullopt},
        {"1.2.3", std::nullopt},  // no number
        {"123456789012345678", 12345678901234.0}, // cut to 14
        {"1O,00", std::nullopt},          // a letter O for a zero: no number, never 1
        {"2 caixas de 12", std::nullopt}, // two numbers, never 212
        {"1,2,3", std::nullopt},
        {"1.250", 1250.0},                // thousands, as every box reads them
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFormBuscaProduto::quantidadeVendaPerdida(QString::fromLatin1(c.resposta)), c.quantidade) << c.resposta;
}

// The dialog, with the store's settings as given.
class DialogoBuscaProduto : public BuscaProdutoBase {
protected:
    void SetUp() override
    {
        BuscaProdutoBase::SetUp();
        m_login = EstadoLogin();
        configura(2, QStringLiteral("N"));
        zv::teste::poePessoas(db(), {7}); // the logged-in seller a lost sale is recorded for
    }
    void TearDown() override
    {
        TFormBuscaProduto::defineEntradaQuantidade({});
        delete m_form.data();
        EstadoLogin() = m_login;
        BuscaProdutoBase::TearDown();
    }
    TEstadoLogin m_login;

    void configura(int casas, const QString& otimiza)
    {
        sql(QStringLiteral("UPDATE Configuracao SET CasasPreco = :c, campo_41 = :o"), {{"c", casas}, {"o", otimiza}});
        EstadoLogin().carregaConfiguracao(db()); // as a login reads them
    }

    TFormBuscaProduto* abre(bool somenteProdutos = false)
    {
        m_form = new TFormBuscaProduto(nullptr, &m_resultado, QStringLiteral("7"), QString(), somenteProdutos);
        FormBuscaProduto = m_form;
        m_form->show();
        m_form->activateWindow();
        processa();
        return m_form;
    }

    QList<int> listados() const
    {
        QList<int> r;
        for (int i = 0; i < m_form->AdoQryConsulta->rowCount(); ++i)
            r << m_form->AdoQryConsulta->record(i).value(0).toInt();
        return r;
    }

    void fecha()
    {
        m_form->close();
        processa();
    }

    QPointer<TFormBuscaProduto> m_form;
    std::optional<TDOMProduto> m_resultado;
};

TEST_F(DialogoBuscaProduto, DigitaCafeVeCafeEscolheEORetornaOProduto)
{
    abre();
    EXPECT_EQ(m_form->windowTitle(), "Pesquisar Produto");
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 1); // "Descrição - F3"
    EXPECT_EQ(m_form->CBxTpItem->currentText(), "<<Todos>>");
    EXPECT_TRUE(m_form->CheckBox1->isChecked());
    EXPECT_FALSE(m_resultado.has_value());
    digita(m_form->EdtConsulta, QStringLiteral("cafe"));
    EXPECT_EQ(listados(), (QList<int>{2, 1, 6}));
    EXPECT_EQ(m_form->AdoQryConsulta->record(1).value(QStringLiteral("Descrição")).toString(), QStringLiteral("CAFÉ PILÃO 500G"));
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 3");
    EXPECT_EQ(m_form->ultimosParametros().PESQUISA, "cafe");
    foto(m_form, QStringLiteral("busca_produto.png"));
    tecla(m_form->EdtConsulta, Qt::Key_Down);
    tecla(m_form->EdtConsulta, Qt::Key_Return);
    ASSERT_TRUE(m_resultado.has_value());
    EXPECT_EQ(m_resultado->cdProduto(), 1);
    EXPECT_EQ(m_resultado->descricao(), QStringLiteral("CAFÉ PILÃO 500G"));
}

// The shelf column stands right after the packing whatever number of searches ran before.
TEST_F(DialogoBuscaProduto, PrateleiraFicaDepoisDaEmbalagemEmCadaPesquisa)
{
    abre();
    QHeaderView* h = m_form->DBGrid1->horizontalHeader();
    const auto coluna = [&](const QString& titulo) {
        for (int i = 0; i < m_form->AdoQryConsulta->columnCount(); ++i)
            if (m_form->AdoQryConsulta->headerData(i, Qt::Horizontal).toString() == titulo)
                return h->visualIndex(i);
        return -1;
    };
    ASSERT_GE(coluna(QStringLiteral("Embalagem")), 0);
    EXPECT_EQ(coluna(QStringLiteral("Prateleira")), coluna(QStringLiteral("Embalagem")) + 1);
    // Each key runs the search again: an odd and an even number of loads.
    for (QChar c : QStringLiteral("cafe")) {
        digita(m_form->EdtConsulta, QString(c));
        EXPECT_EQ(coluna(QStringLiteral("Prateleira")), coluna(QStringLiteral("Embalagem")) + 1) << m_form->EdtConsulta->text().toStdString();
    }
    EXPECT_EQ(listados(), (QList<int>{2, 1, 6}));
}

TEST_F(DialogoBuscaProduto, FachadaDevolveOEscolhidoOuNenhumComEsc)
{
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormBuscaProduto*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(FormBuscaProduto.data(), f);
        digita(f->EdtConsulta, QStringLiteral("biscoito"));
        tecla(f->EdtConsulta, Qt::Key_Return);
    });
    const auto escolhido = TBuscaObjeto::BuscaProduto(QStringLiteral("7"));
    ASSERT_TRUE(escolhido.has_value());
    EXPECT_EQ(escolhido->cdProduto(), 5);

    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormBuscaProduto*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        tecla(f->EdtConsulta, Qt::Key_Escape);
    });
    EXPECT_FALSE(TBuscaObjeto::BuscaProduto(QStringLiteral("7")).has_value());
    processa();
    EXPECT_TRUE(FormBuscaProduto.isNull()); // freed on closing
}

TEST_F(DialogoBuscaProduto, ModosTipoDoItemEAtivos)
{
    abre(true); // products only: no service
    digita(m_form->EdtConsulta, QStringLiteral("x"));
    tecla(m_form->EdtConsulta, Qt::Key_F2); // code mode: the text is cleared (a search)
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(m_form->EdtConsulta->text().isEmpty());
    EXPECT_EQ(m_form->ultimosParametros().OPCAO, 0);
    EXPECT_EQ(listados(), (QList<int>{1, 2, 5, 6}));
    EXPECT_EQ(m_form->ultimosParametros().DSFLAG_S.toString(), "C");
    tecla(m_form->EdtConsulta, Qt::Key_F9);
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 6);
    tecla(m_form->EdtConsulta, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 7);
    digita(m_form->EdtConsulta, QStringLiteral("c1"));
    EXPECT_EQ(m_form->ultimosParametros().OPCAO, 8);
    EXPECT_EQ(listados(), (QList<int>{1, 5}));

    // Item type: "<<Todos>>" sends "%", "99 - Outras" sends "99", "04 - …" sends "04".
    struct Caso { int indice; const char* enviado; };
    for (const Caso& c : {Caso{12, "%"}, Caso{11, "99"}, Caso{4, "04"}}) {
        m_form->CBxTpItem->setCurrentIndex(c.indice);
        Q_EMIT m_form->CBxTpItem->activated(c.indice);
        EXPECT_EQ(m_form->ultimosParametros().TIPO_PRODUTO, QString::fromLatin1(c.enviado));
    }
    tecla(m_form->EdtConsulta, Qt::Key_F3);
    m_form->CBxTpItem->setCurrentIndex(4);
    Q_EMIT m_form->CBxTpItem->activated(4);
    EXPECT_TRUE(listados().isEmpty()); // sugar is inactive
    m_form->CheckBox1->click();
    EXPECT_EQ(m_form->ultimosParametros().DSATIVO, "%");
    EXPECT_EQ(listados(), (QList<int>{3}));
}

// With the filter empty, a change of mode (its key, or the saved mode coming back at the opening)
// searches in that mode: the mode shown used to change while the list stayed the mode's before.
TEST_F(DialogoBuscaProduto, ModoComFiltroVazioListaNoModoNovo)
{
    abre();
    ASSERT_TRUE(m_form->EdtConsulta->text().isEmpty());
    ASSERT_EQ(m_form->ultimosParametros().OPCAO, 1);
    tecla(m_form->EdtConsulta, Qt::Key_F2);
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(m_form->ultimosParametros().OPCAO, 0);
    fecha();
    abre();
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(m_form->ultimosParametros().OPCAO, 0);
}

TEST_F(DialogoBuscaProduto, EstadoGravadoAoFecharERestauradoAoAbrir)
{
    abre();
    tecla(m_form->EdtConsulta, Qt::Key_F7);
    digita(m_form->EdtConsulta, QStringLiteral("caf"));
    m_form->CBxTpItem->setCurrentIndex(0);
    Q_EMIT m_form->CBxTpItem->activated(0);
    m_form->CheckBox1->click();
    tecla(m_form->EdtConsulta, Qt::Key_Down);
    tecla(m_form->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(listados(), (QList<int>{5, 2, 1, 6}));
    EXPECT_EQ(m_form->codigoAtual(), 1);
    fecha();
    const QString s = QStringLiteral("FormBuscaProduto");
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("RadioGroup1.ItemIndex")), "5");
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("CBxTpItem.ItemIndex")), "0");
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("EdtConsulta.Text")), "caf");
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("CheckBox1.checked")), "False");
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("cdproduto.setado")), "1");

    abre();
    EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 5);
    EXPECT_EQ(m_form->CBxTpItem->currentIndex(), 0);
    EXPECT_EQ(m_form->EdtConsulta->text(), "caf");
    EXPECT_FALSE(m_form->CheckBox1->isChecked());
    EXPECT_EQ(m_form->ultimosParametros().OPCAO, 5);
    EXPECT_EQ(m_form->ultimosParametros().DSATIVO, "%");
    EXPECT_EQ(m_form->ultimosParametros().TIPO_PRODUTO, "00");
    EXPECT_EQ(m_form->codigoAtual(), 1); // back on the saved product
    EXPECT_EQ(m_form->EdtConsulta->selectedText(), "caf");

    // An empty list saves an empty code, and the next opening positions nowhere.
    digita(m_form->EdtConsulta, QStringLiteral("zzz"));
    EXPECT_TRUE(listados().isEmpty());
    fecha();
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("cdproduto.setado"), QStringLiteral("?")), "");
    abre();
    EXPECT_EQ(m_form->codigoAtual(), -1);
}

// The state left by the clerk's keys ("Código" by F2, "09 - Serviços" chosen in the type list,
// the filter empty, Esc) comes back as it was shown: the list is of that type only, with the wait
// off and on (it used to list every product under "09 - Serviços").
TEST_F(DialogoBuscaProduto, EstadoRestauradoListaOQueMostra)
{
    for (const char* espera : {"N", "S"}) {
        SCOPED_TRACE(espera);
        configura(2, QStringLiteral("N"));
        abre();
        tecla(m_form->EdtConsulta, Qt::Key_F2);
        m_form->CBxTpItem->setFocus();
        m_form->CBxTpItem->setCurrentIndex(0);
        for (int i = 0; i < 9; ++i)
            tecla(m_form->CBxTpItem, Qt::Key_Down);
        ASSERT_EQ(m_form->CBxTpItem->currentText(), QStringLiteral("09 - Serviços"));
        EXPECT_EQ(listados(), QList<int>{4});
        tecla(m_form->EdtConsulta, Qt::Key_Escape);
        processa();
        ASSERT_TRUE(m_form.isNull() || !m_form->isVisible());

        configura(2, QString::fromLatin1(espera));
        abre();
        EXPECT_EQ(m_form->RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(m_form->CBxTpItem->currentText(), QStringLiteral("09 - Serviços"));
        EXPECT_EQ(listados(), QList<int>{4});
        EXPECT_EQ(m_form->ultimosParametros().TIPO_PRODUTO, QStringLiteral("09"));
        EXPECT_EQ(m_form->ultimosParametros().OPCAO, 0);
        fecha();
    }
}

TEST_F(DialogoBuscaProduto, EsperaSoPesquisaQuandoOTempoAcaba)
{
    configura(2, QStringLiteral("S"));
    abre();
    ASSERT_TRUE(m_form->esperaLigada());
    EXPECT_EQ(m_form->TimerRealizarPesquisa->interval(), 500);
    EXPECT_FALSE(m_form->TimerRealizarPesquisa->isActive());
    const int antes = m_form->totalListado();
    digita(m_form->EdtConsulta, QStringLiteral("cafe"));
    EXPECT_EQ(m_form->totalListado(), antes); // nothing searched yet
    EXPECT_TRUE(m_form->ultimosParametros().PESQUISA.isEmpty());
    EXPECT_TRUE(m_form->TimerRealizarPesquisa->isActive());
    m_form->TimerRealizarPesquisa->stop();
    tecla(m_form->EdtConsulta, Qt::Key_Left); // arrows never start the wait
    EXPECT_FALSE(m_form->TimerRealizarPesquisa->isActive());
    tecla(m_form->EdtConsulta, Qt::Key_End);
    ASSERT_TRUE(m_form->TimerRealizarPesquisa->isActive());
    m_form->TimerRealizarPesquisa->setInterval(1);
    m_form->TimerRealizarPesquisa->start();
    processa(50);
    EXPECT_FALSE(m_form->TimerRealizarPesquisa->isActive());
    EXPECT_EQ(m_form->ultimosParametros().PESQUISA, "cafe");
    EXPECT_EQ(listados(), (QList<int>{2, 1, 6}));

    configura(2, QStringLiteral("s")); // lower case: no wait
    fecha();
    abre();
    EXPECT_FALSE(m_form->esperaLigada());
}

// With the wait on, a key or button that acts on the list while the wait still runs (a scanner's
// Enter right after the digits) acts on the list of the text typed: it used to take the row of the
// list shown before the typing.
TEST_F(DialogoBuscaProduto, TeclaDuranteAEsperaAgeSobreOTextoDigitado)
{
    configura(2, QStringLiteral("S"));
    enum Efeito { Escolhe, VendaPerdida, Posiciona };
    const struct {
        const char* nome;
        std::function<void(TFormBuscaProduto*)> acao;
        Efeito efeito;
    } casos[] = {
        {"Enter", [](TFormBuscaProduto* f) { tecla(f->EdtConsulta, Qt::Key_Return); }, Escolhe},
        {"Enter do teclado numérico", [](TFormBuscaProduto* f) { tecla(f->EdtConsulta, Qt::Key_Enter, Qt::KeypadModifier); },
         Escolhe},
        {"F10 (venda perdida)", [](TFormBuscaProduto* f) { tecla(f->EdtConsulta, Qt::Key_F10); }, VendaPerdida},
        {"seta para baixo", [](TFormBuscaProduto* f) { tecla(f->EdtConsulta, Qt::Key_Down); }, Posiciona},
        {"Próximo", [](TFormBuscaProduto* f) { clica(f->BtnProximo); }, Posiciona},
    };
    TFormBuscaProduto::defineEntradaQuantidade([](QWidget*) -> std::optional<QString> { return QStringLiteral("3"); });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_resultado.reset();
        sql(QStringLiteral("DELETE FROM VendasPerdidas"));
        for (const char* chave : {"EdtConsulta.Text", "cdproduto.setado"})
            GravaIniQuillon(QStringLiteral("FormBuscaProduto"), QString::fromLatin1(chave), QString());
        abre();
        ASSERT_EQ(m_form->codigoAtual(), 5); // the opening list: "BISCOITO CAFÉ" first
        digita(m_form->EdtConsulta, QStringLiteral("cafe pi"));
        ASSERT_TRUE(m_form->TimerRealizarPesquisa->isActive());
        c.acao(m_form);
        switch (c.efeito) {
        case Escolhe:
            ASSERT_TRUE(m_resultado.has_value());
            EXPECT_EQ(m_resultado->cdProduto(), 1);
            break;
        case VendaPerdida:
            EXPECT_EQ(um(QStringLiteral("SELECT cdProduto FROM VendasPerdidas")).toInt(), 1);
            break;
        case Posiciona:
            EXPECT_EQ(m_form->ultimosParametros().PESQUISA, QStringLiteral("cafe pi"));
            EXPECT_EQ(m_form->codigoAtual(), 1); // the only product of the text
            break;
        }
        if (m_form)
            fecha();
    }
}

TEST_F(DialogoBuscaProduto, SimilaresComF8AteOTextoMudar)
{
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("cafe pi"));
    ASSERT_EQ(m_form->codigoAtual(), 1);
    const QColor normal = m_form->DBGrid1->palette().color(QPalette::Base);
    m_form->CheckBox1->click(); // similar products are listed active only, whatever the box says
    tecla(m_form->EdtConsulta, Qt::Key_F8);
    EXPECT_TRUE(m_form->listandoSimilares());
    EXPECT_EQ(m_form->ultimosParametros().OPCAO, 6);
    EXPECT_EQ(m_form->ultimosParametros().PESQUISA, "1");
    EXPECT_EQ(m_form->ultimosParametros().DSATIVO, "S");
    EXPECT_EQ(listados(), (QList<int>{5, 6}));
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 2");
    EXPECT_NE(m_form->DBGrid1->palette().color(QPalette::Base), normal);
    digita(m_form->EdtConsulta, QStringLiteral("n"));
    EXPECT_FALSE(m_form->listandoSimilares());
    EXPECT_EQ(m_form->DBGrid1->palette().color(QPalette::Base), normal);

    // On an empty list F8 searches with an empty code.
    digita(m_form->EdtConsulta, QStringLiteral("zzz"));
    tecla(m_form->EdtConsulta, Qt::Key_F8);
    EXPECT_TRUE(m_form->ultimosParametros().PESQUISA.isEmpty());
    EXPECT_TRUE(listados().isEmpty());
}

// F10 with an answer that is not one number ("1O,00", "2 caixas de 12") tells "Quantidade inválida!"
// and records no lost sale.
TEST_F(DialogoBuscaProduto, VendaPerdidaComQuantidadeMalformadaNaoGrava)
{
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("biscoito"));
    for (const char* resposta : {"1O,00", "2 caixas de 12"}) {
        SCOPED_TRACE(resposta);
        mensagens().limpa();
        TFormBuscaProduto::defineEntradaQuantidade([resposta](QWidget*) -> std::optional<QString> { return QString::fromUtf8(resposta); });
        tecla(m_form->EdtConsulta, Qt::Key_F10);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Quantidade inválida!")});
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas")).toInt(), 0);
    }
}

TEST_F(DialogoBuscaProduto, VendaPerdidaGravaDataQuantidadeECodigoTipados)
{
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("biscoito"));
    QStringList respostas = {QStringLiteral("2.5xy"), QStringLiteral("abc")};
    TFormBuscaProduto::defineEntradaQuantidade([&](QWidget*) -> std::optional<QString> { return respostas.takeFirst(); });
    tecla(m_form->EdtConsulta, Qt::Key_F10);
    tecla(m_form->EdtConsulta, Qt::Key_F10); // nothing to keep: nothing saved, nothing shown
    EXPECT_TRUE(m_form->isVisible()); // the dialog stays open
    EXPECT_TRUE(mensagens().textos().isEmpty());
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, nrQtd, data, cdPessoa FROM VendasPerdidas"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toInt(), 5);
    EXPECT_DOUBLE_EQ(q.valor(1).toDouble(), 2.5);
    EXPECT_EQ(zv::db::momentoDe(q.valor(2)).date(), QDate(2026, 3, 16)); // the server's date
    EXPECT_EQ(q.valor(3).toInt(), 7);
    EXPECT_FALSE(q.proxima());
    // Typed columns: the date compares as a date, the quantity adds as a number.
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(nrQtd) * 2 FROM VendasPerdidas WHERE data = :d"), {{"d", QDate(2026, 3, 16)}}).toDouble(), 5.0);

    // A failing insert saves nothing and says so.
    escondeTabela(QStringLiteral("VendasPerdidas"));
    respostas = {QStringLiteral("1")};
    tecla(m_form->EdtConsulta, Qt::Key_F10);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possível salvar!"));

    // An empty list asks nothing.
    digita(m_form->EdtConsulta, QStringLiteral("zzz"));
    bool perguntou = false;
    TFormBuscaProduto::defineEntradaQuantidade([&](QWidget*) -> std::optional<QString> { perguntou = true; return {}; });
    tecla(m_form->EdtConsulta, Qt::Key_F10);
    EXPECT_FALSE(perguntou);
}

// A product another station deleted after the list was read: F10 records no lost sale for it and
// Enter hands nothing back as if Esc were pressed; both say so, keep the dialog open and list anew.
TEST_F(DialogoBuscaProduto, ProdutoExcluidoPorOutraEstacaoNaoEEscolhidoNemPerdido)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the product's rows
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("cafe"));
    ASSERT_EQ(listados(), (QList<int>{2, 1, 6}));
    sql(QStringLiteral("DELETE FROM VendasPerdidas"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 2"));
    TFormBuscaProduto::defineEntradaQuantidade([](QWidget*) -> std::optional<QString> { return QStringLiteral("3"); });
    mensagens().limpa();
    tecla(m_form->EdtConsulta, Qt::Key_F10);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O produto 2 não está mais cadastrado.")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas")).toInt(), 0);
    EXPECT_EQ(listados(), (QList<int>{1, 6}));

    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 1"));
    mensagens().limpa();
    tecla(m_form->EdtConsulta, Qt::Key_Return);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O produto 1 não está mais cadastrado.")});
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_FALSE(m_resultado.has_value());
    EXPECT_EQ(listados(), QList<int>{6});
}

TEST_F(DialogoBuscaProduto, ListaMostraPrecosComAsCasasConfiguradas)
{
    configura(4, QStringLiteral("N"));
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("cafe"));
    EXPECT_EQ(m_form->casasPreco(), 4);
    // Row 2 ("CAFÉ PILÃO") is on promotion: its retail price 9,99 with four decimals.
    const QModelIndex preco = m_form->AdoQryConsulta->index(1, 5);
    EXPECT_EQ(m_form->textoCelula(preco), "9,9900");
    foto(m_form, QStringLiteral("busca_produto_4casas.png"));
}

// The stock column shows at least its three decimals and every one the stock has, whatever the
// configured two: 12345,678 is not 12345,68, 2 is 2,000.
TEST_F(DialogoBuscaProduto, EstoqueComTodasAsCasas)
{
    EstadoLogin().CasasQtd = 2;
    sql(QStringLiteral("UPDATE Produto SET nrQtdreal = 12345.678, nrQtdContab = 12345.678 WHERE cdProduto = 1"));
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("cafe"));
    QStringList estoques;
    for (int r = 0; r < m_form->AdoQryConsulta->rowCount(); ++r)
        estoques << m_form->textoCelula(m_form->AdoQryConsulta->index(r, 9));
    EXPECT_TRUE(estoques.contains(QStringLiteral("12345,678"))) << estoques.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(estoques.contains(QStringLiteral("2,000"))) << estoques.join(QLatin1Char('|')).toStdString();
}

TEST_F(DialogoBuscaProduto, EspecificacaoMostraCodigosTextoEFoto)
{
    QImage imagem(64, 48, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("cafe.png"));
    ASSERT_TRUE(imagem.save(arquivo));
    sql(QStringLiteral("UPDATE Produto SET dsEspecificacao = 'Torrado e moído.', dsCaminho = :c WHERE cdProduto = 1"),
        {{"c", arquivo}});
    sql(QStringLiteral("UPDATE Produto SET dsCaminho = '/nao/existe/foto.jpg' WHERE cdProduto = 6"));
    for (int i = 1; i <= 8; ++i)
        insere("CodAdicional", {{"cdAdicional", QStringLiteral("7890000%1").arg(i)}, {"cdProduto", 1}});
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("cafe"));
    tecla(m_form->EdtConsulta, Qt::Key_Down);
    ASSERT_EQ(m_form->codigoAtual(), 1);
    tecla(m_form->EdtConsulta, Qt::Key_F12);
    const auto abertas = [this] {
        QList<TFrmEspecificacao2*> r;
        for (TFrmEspecificacao2* j : m_form->findChildren<TFrmEspecificacao2*>())
            if (j->isVisible())
                r << j;
        return r;
    };
    auto janelas = abertas();
    ASSERT_EQ(janelas.size(), 1);
    TFrmEspecificacao2* e = janelas.first();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->SgCodigos->horizontalHeaderItem(0)->text(), "Código 1");
    EXPECT_EQ(e->SgCodigos->horizontalHeaderItem(6)->text(), "Código 7");
    EXPECT_EQ(e->SgCodigos->item(0, 0)->text(), "78900001");
    EXPECT_EQ(e->SgCodigos->item(0, 7)->text(), "78900008"); // the eighth: there, out of sight
    EXPECT_EQ(e->MemEspecificacao->toPlainText(), "Torrado e moído.");
    EXPECT_EQ(e->LblProduto->text(), QStringLiteral("CAFÉ PILÃO 500G"));
    EXPECT_EQ(e->LblCodigoBarras->text(), "7891000000011");
    EXPECT_EQ(e->LblFabricante->text(), QStringLiteral("INDÚSTRIA PILÃO"));
    EXPECT_EQ(e->LblReferencia->text(), "AbC-1");
    EXPECT_EQ(e->LblCodigo->text(), "1");
    EXPECT_FALSE(e->ImgFoto->pixmap().isNull());
    EXPECT_TRUE(mensagens().textos().isEmpty());
    foto(e, QStringLiteral("especificacao_produto.png"));

    // "Próximo": the search moves one row and the next product's window opens; no picture there.
    clica(e->BtnProximo);
    processa();
    EXPECT_EQ(m_form->codigoAtual(), 6);
    janelas = abertas();
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_EQ(janelas.first()->LblCodigo->text(), "6");
    EXPECT_TRUE(janelas.first()->ImgFoto->pixmap().isNull());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro ao buscar a foto!"));

    // The window outlives the search; Esc closes it.
    QPointer<TFrmEspecificacao2> janela = janelas.first();
    fecha();
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    tecla(janela, Qt::Key_Escape);
    processa();
    EXPECT_TRUE(janela.isNull() || !janela->isVisible());
    delete janela.data();
}

// The dialog over a catalogue larger than the first screen: the count arrives after the list.
class DialogoBuscaProdutoGrande : public DialogoBuscaProduto {
protected:
    void SetUp() override
    {
        DialogoBuscaProduto::SetUp();
        semeiaCatalogoGrande();
    }

    // Lets the background count of the list shown arrive: once the counter is idle its answer is
    // posted, and the event loop hands it over.
    void esperaContagem()
    {
        if (m_form->contagem())
            m_form->contagem()->aguardaOcioso();
        processa();
        EXPECT_TRUE(m_form->totalConhecido());
    }

    static int conexoesDeContagem()
    {
        int n = 0;
        for (const QString& c : QSqlDatabase::connectionNames())
            n += c.startsWith(QLatin1String("ContagemProdutos")) ? 1 : 0;
        return n;
    }
};

TEST_F(DialogoBuscaProdutoGrande, ListaMostraAPrimeiraTelaEAContagemChegaDepois)
{
    // The opening search, before any event runs: the first screen and "+".
    m_form = new TFormBuscaProduto(nullptr, &m_resultado, QStringLiteral("7"), QString(), false);
    EXPECT_EQ(m_form->AdoQryConsulta->rowCount(), LinhasPrimeiraTelaProdutos);
    EXPECT_FALSE(m_form->totalConhecido());
    EXPECT_EQ(m_form->LblListados->text(), QStringLiteral("Listados--> %1+").arg(LinhasPrimeiraTelaProdutos));
    QList<int> contados;
    QObject::connect(m_form, &TFormBuscaProduto::totalContado, m_form, [&](int n) { contados << n; });
    m_form->show();
    esperaContagem();
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 465"); // five of the small catalogue and 460
    EXPECT_EQ(m_form->totalListado(), 465);
    EXPECT_EQ(m_form->AdoQryConsulta->rowCount(), LinhasPrimeiraTelaProdutos);
    foto(m_form, QStringLiteral("busca_produto_contagem.png"));

    m_form->EdtConsulta->setText(QStringLiteral("produto a"));
    EXPECT_EQ(m_form->LblListados->text(), QStringLiteral("Listados--> %1+").arg(LinhasPrimeiraTelaProdutos));
    esperaContagem();
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 230");
    EXPECT_EQ(contados, (QList<int>{465, 230}));

    // A list within one screen is its own count: nothing to wait for.
    m_form->EdtConsulta->setText(QStringLiteral("produto a 100"));
    EXPECT_TRUE(m_form->totalConhecido());
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 9");

    // The count runs on a connection of its own, gone with the dialog.
    EXPECT_EQ(conexoesDeContagem(), 1);
    delete m_form.data();
    EXPECT_EQ(conexoesDeContagem(), 0);
}

TEST_F(DialogoBuscaProdutoGrande, ContagemDeUmaPesquisaAnteriorEhDescartada)
{
    abre();
    esperaContagem();
    QList<int> contados;
    QObject::connect(m_form, &TFormBuscaProduto::totalContado, m_form, [&](int n) { contados << n; });

    // The count of "produto" is on its way when the next text already has its number.
    m_form->EdtConsulta->setText(QStringLiteral("produto"));
    m_form->contagem()->aguardaOcioso();
    m_form->EdtConsulta->setText(QStringLiteral("produto a 100"));
    processa();
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 9");
    EXPECT_TRUE(contados.isEmpty());

    // … and when the next text waits for a count of its own: only that one is shown.
    m_form->EdtConsulta->setText(QStringLiteral("produto"));
    m_form->contagem()->aguardaOcioso();
    m_form->EdtConsulta->setText(QStringLiteral("produto a"));
    m_form->contagem()->aguardaOcioso();
    processa();
    EXPECT_EQ(contados, (QList<int>{230}));
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 230");
}

// The keys on the list itself: Ctrl+End and End reach the last product of every one that matches
// (they stopped at the first screen's last row), Down on the last row loaded goes on to the next,
// Ctrl+Home and Home come back to the first.
TEST_F(DialogoBuscaProdutoGrande, TeclasDaListaChegamAoUltimoProduto)
{
    abre();
    esperaContagem();
    const struct {
        const char* nome;
        int tecla;
        Qt::KeyboardModifiers mod;
        int linha;  // the row current before the key
        int codigo; // the product current after it
    } casos[] = {{"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 0, 1460},
                 {"End", Qt::Key_End, Qt::NoModifier, 0, 1460},
                 {"seta para baixo na última linha carregada", Qt::Key_Down, Qt::NoModifier, LinhasPrimeiraTelaProdutos - 1,
                  1001 + LinhasPrimeiraTelaProdutos}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_form->EdtConsulta->clear();
        digita(m_form->EdtConsulta, QStringLiteral("produto"));
        ASSERT_EQ(m_form->AdoQryConsulta->rowCount(), LinhasPrimeiraTelaProdutos);
        m_form->DBGrid1->setFocus();
        m_form->DBGrid1->setCurrentIndex(m_form->AdoQryConsulta->index(c.linha, 0));
        tecla(m_form->DBGrid1, c.tecla, c.mod);
        processa();
        EXPECT_EQ(m_form->codigoAtual(), c.codigo);
        EXPECT_GT(m_form->AdoQryConsulta->rowCount(), LinhasPrimeiraTelaProdutos);
        tecla(m_form->DBGrid1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(m_form->codigoAtual(), 1001);
    }
}

// The product saved at closing comes back as the current row at the next opening also when it lies
// past the list's first screen (it used to open on the first row).
TEST_F(DialogoBuscaProdutoGrande, ProdutoGravadoAlemDaPrimeiraTelaVoltaAoAbrir)
{
    abre();
    digita(m_form->EdtConsulta, QStringLiteral("produto"));
    clica(m_form->BtnUltimo);
    ASSERT_EQ(m_form->codigoAtual(), 1460);
    fecha();
    abre();
    EXPECT_EQ(m_form->EdtConsulta->text(), QStringLiteral("produto"));
    EXPECT_EQ(m_form->codigoAtual(), 1460);
}

TEST_F(DialogoBuscaProdutoGrande, IrAlemDasLinhasCarregadasTrazOResto)
{
    abre();
    esperaContagem();
    QList<int> contados;
    QObject::connect(m_form, &TFormBuscaProduto::totalContado, m_form, [&](int n) { contados << n; });
    // "Último" before the count arrives: the whole list, on its last row, counted by itself.
    m_form->EdtConsulta->setText(QStringLiteral("produto"));
    ASSERT_FALSE(m_form->totalConhecido());
    clica(m_form->BtnUltimo);
    EXPECT_EQ(m_form->AdoQryConsulta->rowCount(), 460);
    EXPECT_EQ(m_form->codigoAtual(), 1460);
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 460");
    m_form->contagem()->aguardaOcioso();
    processa(); // the first screen's count, if it ran, is no longer awaited
    EXPECT_TRUE(contados.isEmpty());
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 460");

    // Down on the last row loaded brings the rest and moves on.
    m_form->EdtConsulta->setText(QStringLiteral("produto b"));
    m_form->moveLinha(LinhasPrimeiraTelaProdutos - 1);
    ASSERT_EQ(m_form->codigoAtual(), 1230 + LinhasPrimeiraTelaProdutos);
    tecla(m_form->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(m_form->AdoQryConsulta->rowCount(), 230);
    EXPECT_EQ(m_form->codigoAtual(), 1231 + LinhasPrimeiraTelaProdutos);
    EXPECT_EQ(m_form->LblListados->text(), "Listados--> 230");
}

} // namespace
