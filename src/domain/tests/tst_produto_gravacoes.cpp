// What each product write stores: every operation of the product, promotion and batch stores runs
// on the same three products, their promotion rows and batch rows, and the test compares the
// tables before and after, column by column. A write that touches one column more or less, or
// another row, shows as a difference.
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/DAOEntrada.h"
#include "domain/loja/FuncoesLoja.h"
#include "domain/produtos/DAOLote.h"
#include "domain/produtos/DAOProduto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "NomeadosTeste.h"
#include "TesteDominio.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>

using zv::db::Transacao;
using zv::teste::TesteDominio;

namespace {

// Fixed so that expected dates can be written out. It falls after the end of product 2's promotion
// (10 March) and before the start of product 1's (20 March).
const QDate Hoje(2026, 3, 16);

// A stored value as text, the same on both engines: NULL, numbers to 12 digits, dates in ISO.
QString comoTextoGravado(const QVariant& v)
{
    // Tested before the type, because a null number would otherwise convert to 0 and a change
    // between NULL and 0 would go unseen.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Going through double gives integers and reals one spelling: 20 and 20.0 both become
        // "20", and 12 digits hide rounding noise in the last places.
        return QString::number(v.toDouble(), 'g', 12);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime m = v.toDateTime();
        // A date column read as a date with time at midnight becomes the plain date; any other
        // time is kept, so it still shows as a difference.
        return m.time() == QTime(0, 0) ? m.date().toString(Qt::ISODate) : m.toString(Qt::ISODate);
    }
    default:
        break;
    }
    // Covers dates that arrive as text: "2026-03-16 00:00:00.000" becomes "2026-03-16", while text
    // with a time other than midnight, or that is no date, is returned unchanged.
    static const QRegularExpression dia(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})([T ]00:00:00(\\.0+)?Z?)?$"));
    const QString texto = v.toString();
    const auto m = dia.match(texto);
    return m.hasMatch() ? m.captured(1) : texto;
}

// Every row of a table by its key, each as column (lower case) -> value text.
using TabelaLida = QMap<QString, QMap<QString, QString>>;

// The names in `chave` must be lower case, because le() lowers the column names before looking
// them up; a name in another case would find nothing and give an empty key part.
struct Estrutura {
    const char* nome;
    QStringList chave;
};

// The position in this array links a snapshot to its table name in diferencas. IteLote needs five
// key columns because one batch has an adjustment row plus a row for each receipt: "1|L1||-1|" and
// "1|L1|E-1|20|E" are both batch L1. A table not listed here is not compared, whatever a write
// does to it.
const Estrutura Tabelas[] = {
    {"Produto", {QStringLiteral("cdproduto")}},
    {"ItePromocao", {QStringLiteral("cdproduto")}},
    {"IteLote",
     {QStringLiteral("cdproduto"), QStringLiteral("nrlote"), QStringLiteral("dslancamento"), QStringLiteral("cdpessoa"),
      QStringLiteral("dsstatus")}},
};

// Seeds the rows once per test and lets grava run each case on them and roll it back. Expected
// lists are therefore always relative to the values in SetUp: changing a seeded value can add or
// remove expected lines, since a write that stores the value already there leaves no difference.
class GravacoesProduto : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        // Physical and accounting stock differ (20 and 18), as do the retail and wholesale prices
        // and costs, so a write to the wrong column of a pair shows up.
        insere("Produto", {{"cdProduto", 1},
                           {"nmProduto", QStringLiteral("CAFE")},
                           {"vlPreco", 10.0},
                           {"vlPrecoNovo", 10.0},
                           {"vlAtacado", 9.0},
                           {"vlAtacadoNovo", 9.0},
                           {"vlCompra", 5.0},
                           {"nrQtdreal", 20.0},
                           {"nrQtdContab", 18.0},
                           {"nrQtdMinima", 1.0},
                           {"nrQtdMaxima", 50.0},
                           {"dsAtivo", QStringLiteral("S")},
                           {"dtAlteracao", QDate(2026, 1, 2)},
                           {"nrCustofinal_a", 6.0},
                           {"nrCustofinal_v", 7.0},
                           {"nrCustoFinal_A_antes", 5.5},
                           {"nrCustoFinal_V_Antes", 6.5},
                           {"ETIQUETA_IMP", 3},
                           {"cdGrupo", 4},
                           {"cdSubGrupo", 8},
                           {"nrPeso", 2.0},
                           {"dsSituacaoTributaria", QStringLiteral("060")},
                           {"MVASTRET", 10.0},
                           {"MVAST", 5.0},
                           {"dsMercosul", QStringLiteral("09012100")},
                           {"cdClassificacaoFiscal", 77},
                           {"dsTIPO_ITEM", QStringLiteral("00")},
                           {"nrOutrosImpostos", 1.0},
                           {"nrCustoFixo", 2.0},
                           {"cdPessoa_1", 30}});
        // The zero wholesale and purchase prices feed the zeroed-price correction, and dsAtivo "N"
        // lets the scheduling case show the product being reactivated. It shares group 4 with
        // product 1 but has another subgroup and no weight, which separates the cases that select
        // by those columns.
        insere("Produto", {{"cdProduto", 2},
                           {"nmProduto", QStringLiteral("ACUCAR")},
                           {"vlPreco", 4.0},
                           {"vlPrecoNovo", 4.0},
                           {"vlAtacado", 0.0},
                           {"vlAtacadoNovo", 0.0},
                           {"vlCompra", 0.0},
                           {"nrQtdreal", 5.0},
                           {"nrQtdContab", 5.0},
                           {"dsAtivo", QStringLiteral("N")},
                           {"cdGrupo", 4},
                           {"cdSubGrupo", 9},
                           {"nrPeso", 0.0},
                           {"dsSituacaoTributaria", QStringLiteral("141")},
                           {"MVAST", 0.0},
                           {"dsMercosul", QStringLiteral("17019900")},
                           {"cdClassificacaoFiscal", 78},
                           {"dsTIPO_ITEM", QStringLiteral("07")},
                           {"nrOutrosImpostos", 1.0},
                           {"nrCustoFixo", 3.0}});
        // Has no promotion row, so the promotion writes must insert one, and leaves most columns
        // unset, so it shows how the table-wide updates treat products without a value.
        insere("Produto", {{"cdProduto", 3}, {"nmProduto", QStringLiteral("SEM PROMOCAO")}, {"vlPreco", 1.0}});
        // Scheduled but not running: the flag is "N" and the start lies after Hoje.
        insere("ItePromocao", {{"cdProduto", 1},
                               {"vlPreco", 8.0},
                               {"dtInicio", QDate(2026, 3, 20)},
                               {"dtFim", QDate(2026, 3, 30)},
                               {"dsPromocao", QStringLiteral("N")},
                               {"vlAtacado", 7.0},
                               {"dsPromocaoAtacado", QStringLiteral("N")}});
        // Still flagged as running although its end date has passed, which is what the day's
        // turnover must close.
        insere("ItePromocao", {{"cdProduto", 2},
                               {"vlPreco", 3.5},
                               {"dtInicio", QDate(2026, 3, 1)},
                               {"dtFim", QDate(2026, 3, 10)},
                               {"dsPromocao", QStringLiteral("S")},
                               {"vlAtacado", 0.0},
                               {"dsPromocaoAtacado", QStringLiteral("N")}});
        // Batch L1 of product 1: its adjustment row and one receipt's row; batch L9 of product 2
        // only adjusted.
        lote(1, QStringLiteral("L1"), QStringLiteral("LOTE UM"), 4, QString(), -1, QString());
        lote(1, QStringLiteral("L1"), QString(), 6, QStringLiteral("E-1"), 20, QStringLiteral("E"));
        lote(2, QStringLiteral("L9"), QStringLiteral("LOTE NOVE"), 2, QString(), -1, QString());
        // SP has a rate and MG has none, for the two outcomes of AplicaMvaDoEstado. The upsert
        // sets the rate whether or not the state's row already exists, and the null is given the
        // type double so that it is bound as a number.
        for (const auto& [uf, mva] : {std::pair{"SP", QVariant(40.0)}, std::pair{"MG", QVariant()}})
            sql(QStringLiteral("INSERT INTO Estado (dsUf, nrMVA) VALUES (:uf, :mva) ON CONFLICT (dsUf) DO UPDATE SET nrMVA = excluded.nrMVA"),
                {{"uf", QString::fromLatin1(uf)}, {"mva", mva.isNull() ? QVariant(QMetaType(QMetaType::Double)) : mva}});
    }

    void lote(int produto, const QString& nrLote, const QString& dsLote, double qtd, const QString& lancamento, int pessoa,
              const QString& status)
    {
        // A null lancamento or status is stored as an empty string, because both are part of the
        // key: as NULL they would make the key read "1|L1|NULL|-1|NULL" instead of "1|L1||-1|".
        // Rows without a receipt also get no cdIteLcto.
        insere("IteLote", {{"cdFabricante", 30},
                           {"cdProduto", produto},
                           {"nrLote", nrLote},
                           {"dsLote", dsLote},
                           {"Validade", QDate(2026, 12, 31)},
                           {"dtFabricacao", QDate(2026, 1, 1)},
                           {"nrqtd", qtd},
                           {"dslancamento", lancamento.isNull() ? QStringLiteral("") : lancamento},
                           {"cdpessoa", pessoa},
                           {"dsstatus", status.isNull() ? QStringLiteral("") : status},
                           {"cdIteLcto", lancamento.isEmpty() ? QVariant() : QVariant(QStringLiteral("1"))}});
    }

    TabelaLida le(const Estrutura& e)
    {
        // Selecting every column means a write to a column no case mentions is still caught.
        zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(e.nome)));
        q.executa();
        TabelaLida t;
        while (q.proxima()) {
            const QSqlRecord r = q.registro();
            QMap<QString, QString> linha;
            for (int i = 0; i < r.count(); ++i)
                linha.insert(r.fieldName(i).toLower(), comoTextoGravado(r.value(i)));
            QStringList chave;
            for (const QString& c : e.chave)
                chave << linha.value(c);
            // Rows with equal keys would overwrite each other here and one would drop out of the
            // comparison, so the key columns must identify a row.
            t.insert(chave.join(QLatin1Char('|')), linha);
        }
        return t;
    }

    // The snapshots keep the order of Tabelas, which diferencas relies on to pair them by index.
    QList<TabelaLida> fotografia()
    {
        QList<TabelaLida> f;
        for (const Estrutura& e : Tabelas)
            f << le(e);
        return f;
    }

    // "Tabela chave coluna=valor" of each changed column, "+Tabela chave coluna=valor" of each non-null
    // column of a new row, "-Tabela chave" of a removed row; sorted.
    static QStringList diferencas(const QList<TabelaLida>& antes, const QList<TabelaLida>& depois)
    {
        QStringList d;
        for (qsizetype i = 0; i < antes.size(); ++i) {
            const QString nome = QLatin1String(Tabelas[i].nome);
            for (auto a = antes[i].cbegin(); a != antes[i].cend(); ++a) {
                if (!depois[i].contains(a.key())) {
                    d << QStringLiteral("-%1 %2").arg(nome, a.key());
                    // A removed row is reported by its key alone; without this jump the lookup
                    // below would use a key that `depois` does not have.
                    continue;
                }
                // Both snapshots come from SELECT * on the same table, so going through the new
                // row's columns covers the old row's as well. For example, stock going from 20 to
                // 22.5 gives "Produto 1 nrqtdreal=22.5".
                const auto& novo = depois[i][a.key()];
                for (auto c = novo.cbegin(); c != novo.cend(); ++c)
                    if (a.value().value(c.key()) != c.value())
                        d << QStringLiteral("%1 %2 %3=%4").arg(nome, a.key(), c.key(), c.value());
            }
            // Null columns of a new row are left out, so an expected list shows a column left
            // empty by not naming it.
            for (auto n = depois[i].cbegin(); n != depois[i].cend(); ++n)
                if (!antes[i].contains(n.key()))
                    for (auto c = n.value().cbegin(); c != n.value().cend(); ++c)
                        if (c.value() != QLatin1String("NULL"))
                            d << QStringLiteral("+%1 %2 %3=%4").arg(nome, n.key(), c.key(), c.value());
        }
        // Gives the same order as ordenada gives the expected list, so cases can list their lines
        // in any order.
        d.sort();
        return d;
    }

    // Runs `corpo` in a transaction that the writes join and answers what changed; the transaction
    // is then rolled back, so that every case starts from the same rows.
    QStringList grava(const std::function<void(Transacao&)>& corpo)
    {
        // Opened before the first snapshot, so that both snapshots and the write see the same
        // transaction.
        Transacao t(db());
        const QList<TabelaLida> antes = fotografia();
        corpo(t);
        const QStringList d = diferencas(antes, fotografia());
        // Must come after the second snapshot, which would otherwise read the restored rows and
        // report no change.
        t.desfaz();
        return d;
    }
};

// `grava` may hold EXPECT checks of its own for return values; `esperado` holds only what changed
// in the tables, and an empty list demands that nothing did.
struct Caso {
    const char* caso;
    std::function<void(Transacao&)> grava;
    QStringList esperado;
};

QStringList ordenada(QStringList l)
{
    l.sort();
    return l;
}

// Comparing one joined text rather than lists makes a failure print readable lines, and the trace
// adds the name of the case.
void confere(const Caso& c, const QStringList& obtido)
{
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(obtido.join(QLatin1Char('\n')).toStdString(), ordenada(c.esperado).join(QLatin1Char('\n')).toStdString());
}

TEST_F(GravacoesProduto, Precos)
{
    // Repricing for retail writes both retail prices and the previous retail cost, and for
    // wholesale the matching three columns. The zero correction gives product 2 a purchase price
    // of 0.1 and its retail price, 4, as wholesale, but leaves product 3 alone. The group factor
    // multiplies the weight: 2 x 3.5 = 7 for both prices of product 1, while product 2, of the
    // same group with weight 0, is skipped, hence the count of 1.
    const Caso casos[] = {
        {"aumento em vigor",
         [](Transacao& t) {
             // With false the new prices take effect at once, in the current columns as well as in
             // the "novo" ones.
             TDAOProduto::GravaAumentoPreco(t, {1, 6.0, 12.0, 11.0}, false, Hoje);
         },
         {"Produto 1 vlpreconovo=12", "Produto 1 vlpreco=12", "Produto 1 vlatacadonovo=11", "Produto 1 vlatacado=11",
          "Produto 1 vlcompra=6", "Produto 1 dtalteracao=2026-03-16"}},
        {"aumento para remarcar",
         [](Transacao& t) {
             // With true only the "novo" column changes and vlpreco stays at 10 until the
             // relabelling. An absent value leaves its columns alone, and the next case shows that
             // with no values at all not even dtalteracao is written.
             TDAOProduto::GravaAumentoPreco(t, {1, std::nullopt, 12.0, std::nullopt}, true, Hoje);
         },
         {"Produto 1 vlpreconovo=12", "Produto 1 dtalteracao=2026-03-16"}},
        {"aumento sem preço", [](Transacao& t) { TDAOProduto::GravaAumentoPreco(t, {1, {}, {}, {}}, false, Hoje); }, {}},
        {"remarcação no varejo", [](Transacao& t) { TDAOProduto::GravaPrecoRemarcado(t, 1, false, 12, 7.5); },
         {"Produto 1 vlpreco=12", "Produto 1 vlpreconovo=12", "Produto 1 nrcustofinal_v_antes=7.5"}},
        {"remarcação no atacado", [](Transacao& t) { TDAOProduto::GravaPrecoRemarcado(t, 1, true, 11, 6.25); },
         {"Produto 1 vlatacado=11", "Produto 1 vlatacadonovo=11", "Produto 1 nrcustofinal_a_antes=6.25"}},
        {"remarcação desfeita", [](Transacao& t) { TDAOProduto::RestauraPrecosEmVigor(t, 1, 9.5, 8.5); },
         {"Produto 1 vlpreco=9.5", "Produto 1 vlatacado=8.5"}},
        {"preços zerados corrigidos", [](Transacao& t) { TDAOProduto::CorrigePrecosZerados(t); },
         {"Produto 2 vlcompra=0.1", "Produto 2 vlatacado=4", "Produto 2 vlatacadonovo=4"}},
        {"fator do grupo", [](Transacao& t) { EXPECT_EQ(TDAOProduto::AplicaFatorDoGrupo(t, 4, 3.5), 1); },
         {"Produto 1 vlpreco=7", "Produto 1 vlatacado=7"}},
        {"custos em massa",
         [](Transacao& t) {
             // Seven values set here become nine changed columns: the two final costs are also
             // copied to the "antes" columns, which take the new 7.5 and 8 and not the 6 and 7
             // being replaced.
             TLinhaProduto p;
             p.cdProduto = 1;
             p.nrCustofinal_v = 8;
             p.nrCustofinal_a = 7.5;
             p.nrCustoAquisicao = 6.5;
             p.nrMarkup_A = 1.5;
             p.nrMarkup_V = 1.75;
             p.nrMargem = 30;
             p.nrMargemAtacado = 20;
             TDAOProduto::GravaCustos(t, p);
         },
         {"Produto 1 nrcustofinal_v=8", "Produto 1 nrcustofinal_a=7.5", "Produto 1 nrcustoaquisicao=6.5",
          "Produto 1 nrmarkup_a=1.5", "Produto 1 nrmarkup_v=1.75", "Produto 1 nrmargem=30", "Produto 1 nrmargematacado=20",
          "Produto 1 nrcustofinal_a_antes=7.5", "Produto 1 nrcustofinal_v_antes=8"}},
    };
    for (const Caso& c : casos)
        confere(c, grava(c.grava));
}

TEST_F(GravacoesProduto, Promocoes)
{
    // Passing Hoje to AgendaPromocao also stamps dtalteracao and reactivates the product; without
    // it Produto is untouched. Scheduling sets the flag to "N", which shows only for product 2
    // since product 1 already had it. Activation moves the start from 20 March to the given day
    // and keeps the end; deactivation clears both dates and zeroes the price. Each answers false
    // and writes nothing when the promotion is already in the requested state.
    const Caso casos[] = {
        {"agendada com alteração do produto",
         [](Transacao& t) { TDAOProduto::AgendaPromocao(t, 2, 7.5, 6.5, QDate(2026, 4, 1), QDate(2026, 4, 10), Hoje); },
         {"ItePromocao 2 vlpreco=7.5", "ItePromocao 2 dtinicio=2026-04-01", "ItePromocao 2 dtfim=2026-04-10",
          "ItePromocao 2 dspromocao=N", "ItePromocao 2 vlatacado=6.5", "Produto 2 dtalteracao=2026-03-16", "Produto 2 dsativo=S"}},
        {"agendada sem alteração",
         [](Transacao& t) { TDAOProduto::AgendaPromocao(t, 1, 7.5, 6.5, QDate(2026, 4, 1), QDate(2026, 4, 10)); },
         {"ItePromocao 1 vlpreco=7.5", "ItePromocao 1 dtinicio=2026-04-01", "ItePromocao 1 dtfim=2026-04-10",
          "ItePromocao 1 vlatacado=6.5"}},
        {"ativada", [](Transacao& t) { EXPECT_TRUE(TDAOProduto::AtivaPromocao(t, 1, Hoje)); },
         {"ItePromocao 1 dspromocao=S", "ItePromocao 1 dtinicio=2026-03-16"}},
        {"ativada já em curso", [](Transacao& t) { EXPECT_FALSE(TDAOProduto::AtivaPromocao(t, 2, Hoje)); }, {}},
        {"desativada", [](Transacao& t) { EXPECT_TRUE(TDAOProduto::DesativaPromocao(t, 2)); },
         {"ItePromocao 2 dspromocao=N", "ItePromocao 2 dtinicio=NULL", "ItePromocao 2 dtfim=NULL", "ItePromocao 2 vlpreco=0"}},
        {"desativada sem estar em curso", [](Transacao& t) { EXPECT_FALSE(TDAOProduto::DesativaPromocao(t, 1)); }, {}},
        {"do arquivo sobre a existente",
         [](Transacao& t) {
             // The row is replaced in full: the null end date erases the stored 30 March instead
             // of keeping it.
             TDAOProduto::GravaPromocaoArquivo(t, 1, {6, QDate(2026, 5, 1), QDate(), QStringLiteral("S"), 5, QStringLiteral("S")});
         },
         {"ItePromocao 1 vlpreco=6", "ItePromocao 1 dtinicio=2026-05-01", "ItePromocao 1 dtfim=NULL",
          "ItePromocao 1 dspromocao=S", "ItePromocao 1 vlatacado=5", "ItePromocao 1 dspromocaoatacado=S"}},
        {"do arquivo sem linha",
         [](Transacao& t) {
             // Product 3 has no row, so the same call inserts one. Its null start date is missing
             // from the expected lines because null columns of new rows are not reported.
             TDAOProduto::GravaPromocaoArquivo(t, 3, {2.5, QDate(), QDate(2026, 6, 1), QStringLiteral("N"), 0,
                                                      QStringLiteral("N")});
         },
         {"+ItePromocao 3 cdproduto=3", "+ItePromocao 3 vlpreco=2.5", "+ItePromocao 3 dtfim=2026-06-01",
          "+ItePromocao 3 dspromocao=N", "+ItePromocao 3 vlatacado=0", "+ItePromocao 3 dspromocaoatacado=N"}},
        {"inativa de um produto novo", [](Transacao& t) { TDAOProduto::InserePromocaoInativa(t, 3, 1.25, 1); },
         {"+ItePromocao 3 cdproduto=3", "+ItePromocao 3 vlpreco=1.25", "+ItePromocao 3 dspromocao=N",
          "+ItePromocao 3 vlatacado=1", "+ItePromocao 3 dspromocaoatacado=N"}},
        {"virada do dia", [](Transacao&) { AtualizaPromocoes(QDate(2026, 3, 20)); },
         {"ItePromocao 1 dspromocao=S", "ItePromocao 2 dspromocao=N", "ItePromocao 2 dtinicio=NULL", "ItePromocao 2 dtfim=NULL",
          "ItePromocao 2 vlpreco=0"}},
    };
    // The turnover case takes only a date and no transaction, so its writes must join the one
    // grava opened for the rollback to undo them. On 20 March product 1 starts, its start date
    // being that same day, and product 2, which ended on the 10th, is closed.
    for (const Caso& c : casos)
        confere(c, grava(c.grava));
}

TEST_F(GravacoesProduto, EstoqueECusto)
{
    // MovimentaEstoque adds a signed quantity to both stocks: 20 + 2.5 = 22.5 and 18 + 2.5 = 20.5,
    // and writes the purchase price only when one is given. The sale takes separate lists for
    // physical and accounting stock, and repeated products add up: product 1 loses 2 + 0.5 from
    // 20, leaving 17.5, and 3 from 18, leaving 15. An unknown product makes the checked calls
    // answer false without a write.
    const Caso casos[] = {
        {"movimento da produção", [](Transacao& t) { EXPECT_TRUE(TDAOProduto::MovimentaEstoque(t, 1, 2.5)); },
         {"Produto 1 nrqtdreal=22.5", "Produto 1 nrqtdcontab=20.5"}},
        {"montagem com preço de compra", [](Transacao& t) { EXPECT_TRUE(TDAOProduto::MovimentaEstoque(t, 1, -1.25, 5.25)); },
         {"Produto 1 nrqtdreal=18.75", "Produto 1 nrqtdcontab=16.75", "Produto 1 vlcompra=5.25"}},
        {"movimento de produto inexistente", [](Transacao& t) { EXPECT_FALSE(TDAOProduto::MovimentaEstoque(t, 99, 1)); }, {}},
        {"mínimo e máximo", [](Transacao& t) { EXPECT_TRUE(TDAOProduto::GravaMinimoMaximo(t, 1, 2, 40)); },
         {"Produto 1 nrqtdminima=2", "Produto 1 nrqtdmaxima=40"}},
        {"mínimo e máximo de produto inexistente",
         [](Transacao& t) { EXPECT_FALSE(TDAOProduto::GravaMinimoMaximo(t, 99, 2, 40)); }, {}},
        {"baixa da venda",
         [](Transacao& t) { TDAOProduto::BaixarEstoques(t.db(), {{1, 2.0}, {2, 1.0}, {1, 0.5}}, {{1, 3.0}}); },
         {"Produto 1 nrqtdreal=17.5", "Produto 1 nrqtdcontab=15", "Produto 2 nrqtdreal=4"}},
        {"baixa física e contábil avulsas",
         [](Transacao&) {
             // The single-product calls each touch one stock only, and take no transaction, so
             // they too depend on joining the open one.
             TDAOProduto::BaixarEstoqueFisico(1, 1.5);
             TDAOProduto::BaixarEstoqueContabil(2, 2);
         },
         {"Produto 1 nrqtdreal=18.5", "Produto 2 nrqtdcontab=3"}},
        {"estoque de consumo zerado", [](Transacao& t) { TDAOProduto::ZeraEstoqueConsumo(t); },
         {"Produto 2 nrqtdreal=0", "Produto 2 nrqtdcontab=0"}},
        {"composição",
         [](Transacao& t) {
             TComposicaoProduto c;
             c.cdProduto = 1;
             c.tipoComposicao = 2;
             c.qtdFabricada = 10;
             c.nrRendimento = 0.5;
             // The component does not appear in the expected lines, because only the tables in
             // Tabelas are compared; this case checks just the product's own columns.
             c.itens = {{2, 3, true}};
             // Loaded as stored: a simple product, no simulation values, no components.
             TComposicaoProduto lida;
             lida.cdProduto = 1;
             lida.qtdFabricada = 0;
             lida.nrRendimento = 0;
             TDAOProduto::GravaComposicaoAlterada(t, lida, lida, c, QStringLiteral("o produto 1"));
         },
         {"Produto 1 tipocomposicao=2", "Produto 1 qtdfabricada=10", "Produto 1 nrrendimento=0.5"}},
    };
    for (const Caso& c : casos)
        confere(c, grava(c.grava));
}

// Most of these writes select products by a column other than the key, so the untouched products
// matter as much as the changed ones: each expected list also states which of the three rows must
// not match.
TEST_F(GravacoesProduto, EtiquetasArquivoEImpostos)
{
    // The printed labels add up, 3 + 4 = 7. A state without a rate writes NULL over the stored 10,
    // while product 2, with situation 141, keeps its value. RenomeiaNcm needs classification and
    // code to match together: 78 goes with 17019900, so asking for 78 with 09012100 changes
    // nothing. ReescreveCst keeps the first digit and replaces the other two: 060 ends in 60 and
    // becomes 010, and 141 falls to the other value and becomes 100.
    const Caso casos[] = {
        {"etiquetas impressas", [](Transacao& t) { EXPECT_TRUE(TDAOProduto::SomaEtiquetasImpressas(t, 1, 4)); },
         {"Produto 1 etiqueta_imp=7"}},
        {"etiquetas de produto inexistente", [](Transacao& t) { EXPECT_FALSE(TDAOProduto::SomaEtiquetasImpressas(t, 99, 4)); }, {}},
        {"colunas do arquivo", [](Transacao& t) { TDAOProduto::GravaColunasArquivo(t, 1, QStringLiteral("T"), 5); },
         {"Produto 1 dspiscofins=T", "Produto 1 nrqtdpromocao=5"}},
        {"colunas do arquivo sem PIS", [](Transacao& t) { TDAOProduto::GravaColunasArquivo(t, 1, std::nullopt, 6); },
         {"Produto 1 nrqtdpromocao=6"}},
        {"MVA do estado", [](Transacao& t) { TDAOProduto::AplicaMvaDoEstado(t, 1, QStringLiteral("SP")); },
         {"Produto 1 mvastret=40"}},
        {"estado sem MVA", [](Transacao& t) { TDAOProduto::AplicaMvaDoEstado(t, 1, QStringLiteral("MG")); },
         {"Produto 1 mvastret=NULL"}},
        {"MVA fora da substituição", [](Transacao& t) { TDAOProduto::AplicaMvaDoEstado(t, 2, QStringLiteral("SP")); }, {}},
        {"desativado", [](Transacao& t) { TDAOProduto::Desativa(t, 1); }, {"Produto 1 dsativo=N"}},
        {"NCM renomeado",
         [](Transacao& t) { TDAOProduto::RenomeiaNcm(t, 77, QStringLiteral("09012100"), QStringLiteral("09012200")); },
         {"Produto 1 dsmercosul=09012200"}},
        {"NCM de outra classificação",
         [](Transacao& t) { TDAOProduto::RenomeiaNcm(t, 78, QStringLiteral("09012100"), QStringLiteral("09012200")); }, {}},
        {"CTM renomeado", [](Transacao& t) { TDAOProduto::RenomeiaCtm(t, QStringLiteral("17019900"), QStringLiteral("1234")); },
         {"Produto 2 dsmercosul=1234"}},
        {"grupo do subgrupo", [](Transacao& t) { TDAOProduto::MudaGrupoDoSubGrupo(t, 8, 4, 5); }, {"Produto 1 cdgrupo=5"}},
        {"CST do regime",
         [](Transacao& t) { TDAOProduto::ReescreveCst(t, QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("00")); },
         {"Produto 1 dssituacaotributaria=010", "Produto 2 dssituacaotributaria=100"}},
        {"MVA zerado", [](Transacao& t) { TDAOProduto::ZeraMva(t); }, {"Produto 1 mvast=0", "Produto 3 mvast=0"}},
        // Product 3 never had either value: it takes both.
        {"percentuais de custo", [](Transacao& t) { TDAOProduto::AplicaPercentuaisCusto(t, 1.0, 3.0); },
         {"Produto 1 nrcustofixo=3", "Produto 3 nrcustofixo=3", "Produto 3 nroutrosimpostos=1"}},
        {"excluído com a promoção e o lote", [](Transacao& t) { TDAOProduto::Exclui(t, 2); },
         {"-Produto 2", "-ItePromocao 2", "-IteLote 2|L9||-1|"}},
    };
    // Rows already holding the target value give no line: product 2 has the cost percentages 1 and
    // 3 from the start, and product 1 only the first. ZeraMva likewise lists product 3, whose
    // value was unset, but not product 2, already at 0. MudaGrupoDoSubGrupo moves subgroup 8 only,
    // so product 2, in subgroup 9 of the same group, stays in group 4.
    for (const Caso& c : casos)
        confere(c, grava(c.grava));
}

TEST_F(GravacoesProduto, Lotes)
{
    // The batches' makers.
    zv::teste::poePessoas(db(), {30, 31});
    // A batch with a receipt cannot be deleted: exclui answers false for L1 and changes nothing,
    // while L9, which has only its adjustment row, goes. Removing by document does the reverse,
    // taking the receipt's row and leaving the adjustment row as it was.
    const Caso casos[] = {
        {"ajuste de um lote recebido",
         [this](Transacao&) {
             // The 12 is the batch's wanted total, not the adjustment: the receipt accounts for 6,
             // so the adjustment row goes from 4 to 12 - 6 = 6, which is also the value returned.
             // Name and dates are written to every row of the batch, but the received quantity
             // stays.
             EXPECT_EQ(TDAOLote::salvaAjuste(db(), {1, 30, QStringLiteral("L1"), QStringLiteral("LOTE NOVO"), QDate(2027, 1, 31),
                                                    QDate(2026, 2, 1), 12},
                                             3),
                       6.0);
         },
         {"IteLote 1|L1||-1| nrqtd=6", "IteLote 1|L1||-1| dslote=LOTE NOVO", "IteLote 1|L1||-1| validade=2027-01-31",
          "IteLote 1|L1||-1| dtfabricacao=2026-02-01", "IteLote 1|L1|E-1|20|E dslote=LOTE NOVO",
          "IteLote 1|L1|E-1|20|E validade=2027-01-31", "IteLote 1|L1|E-1|20|E dtfabricacao=2026-02-01"}},
        {"ajuste de um lote novo",
         [this](Transacao&) {
             // With no receipts the whole 3 goes into a new adjustment row, keyed by empty
             // document and status and person -1.
             TDAOLote::salvaAjuste(db(), {2, 31, QStringLiteral("L2"), QStringLiteral("DOIS"), QDate(2027, 2, 1), QDate(), 3}, 3);
         },
         {"+IteLote 2|L2||-1| cdfabricante=31", "+IteLote 2|L2||-1| cdproduto=2", "+IteLote 2|L2||-1| nrlote=L2",
          "+IteLote 2|L2||-1| dslote=DOIS", "+IteLote 2|L2||-1| validade=2027-02-01", "+IteLote 2|L2||-1| nrqtd=3",
          "+IteLote 2|L2||-1| dslancamento=", "+IteLote 2|L2||-1| cdpessoa=-1", "+IteLote 2|L2||-1| dsstatus="}},
        {"exclusão de um lote recebido", [this](Transacao&) { EXPECT_FALSE(TDAOLote::exclui(db(), 1, QStringLiteral("L1"))); }, {}},
        {"exclusão de um lote só ajustado", [this](Transacao&) { EXPECT_TRUE(TDAOLote::exclui(db(), 2, QStringLiteral("L9"))); },
         {"-IteLote 2|L9||-1|"}},
        {"ao estoque livre",
         [this](Transacao&) {
             // Here the 2 is added to the adjustment row, 4 + 2 = 6, unlike the total given to
             // salvaAjuste. With false the name and dates passed in are ignored for a batch that
             // exists.
             TDAOLote::adicionaAoPool(db(), {1, 30, QStringLiteral("L1"), QStringLiteral("X"), QDate(2027, 1, 1), QDate(), 2}, false);
         },
         {"IteLote 1|L1||-1| nrqtd=6"}},
        {"ao estoque livre com dados",
         [this](Transacao&) {
             // With true the name and dates overwrite the adjustment row, the null manufacturing
             // date included, but the row of receipt E-1 keeps its own.
             TDAOLote::adicionaAoPool(db(), {1, 30, QStringLiteral("L1"), QStringLiteral("X"), QDate(2027, 1, 1), QDate(), 2}, true);
         },
         {"IteLote 1|L1||-1| nrqtd=6", "IteLote 1|L1||-1| dslote=X", "IteLote 1|L1||-1| validade=2027-01-01",
          "IteLote 1|L1||-1| dtfabricacao=NULL"}},
        {"ao estoque livre de um lote novo",
         [this](Transacao&) {
             // A new batch takes its name from the arguments even with false, since there is no
             // stored row to preserve.
             TDAOLote::adicionaAoPool(db(), {2, 31, QStringLiteral("L5"), QStringLiteral("C"), QDate(), QDate(), 1.5}, false);
         },
         {"+IteLote 2|L5||-1| cdfabricante=31", "+IteLote 2|L5||-1| cdproduto=2", "+IteLote 2|L5||-1| nrlote=L5",
          "+IteLote 2|L5||-1| dslote=C", "+IteLote 2|L5||-1| nrqtd=1.5", "+IteLote 2|L5||-1| dslancamento=",
          "+IteLote 2|L5||-1| cdpessoa=-1", "+IteLote 2|L5||-1| dsstatus="}},
        {"do documento",
         [this](Transacao&) { EXPECT_EQ(TDAOLote::excluiDoDocumento(db(), QStringLiteral("E-1"), 20, QStringLiteral("E")), 1); },
         {"-IteLote 1|L1|E-1|20|E"}},
        {"baixa da venda",
         [](Transacao& t) {
             // The trailing space in "L1 " must not prevent the match: 4 - 1.5 = 2.5 leaves the
             // adjustment row, not the receipt's. The item without a batch number changes no row,
             // so product 2's L9 stays at 2.
             TDAOVenda::baixaLotes(t.db(), {{1, QStringLiteral("L1 "), 1.5}, {2, QString(), 1}});
         },
         {"IteLote 1|L1||-1| nrqtd=2.5"}},
        {"recebidos na entrada",
         [](Transacao&) {
             // One received batch produces two rows: the receipt's, with quantity 2 and the item
             // "2" in cditelcto, and an adjustment row at 0, which later adjustments and sales can
             // then update. The maker 30 is not among the arguments; it matches the cdPessoa_1
             // seeded for product 1.
             TDAOEntrada::salvarLotes({{1, QStringLiteral("L3"), 2.0, QDate(2027, 6, 30), QDate(), QStringLiteral("2")}},
                                      QStringLiteral("E-2"), 20, QStringLiteral("E"), 3);
         },
         {"+IteLote 1|L3|E-2|20|E cdfabricante=30", "+IteLote 1|L3|E-2|20|E cdproduto=1", "+IteLote 1|L3|E-2|20|E nrlote=L3",
          "+IteLote 1|L3|E-2|20|E dslote=", "+IteLote 1|L3|E-2|20|E validade=2027-06-30", "+IteLote 1|L3|E-2|20|E nrqtd=2",
          "+IteLote 1|L3|E-2|20|E dslancamento=E-2", "+IteLote 1|L3|E-2|20|E cdpessoa=20", "+IteLote 1|L3|E-2|20|E dsstatus=E",
          "+IteLote 1|L3|E-2|20|E cditelcto=2", "+IteLote 1|L3||-1| cdfabricante=30", "+IteLote 1|L3||-1| cdproduto=1",
          "+IteLote 1|L3||-1| nrlote=L3", "+IteLote 1|L3||-1| dslote=", "+IteLote 1|L3||-1| validade=2027-06-30",
          "+IteLote 1|L3||-1| nrqtd=0", "+IteLote 1|L3||-1| dslancamento=", "+IteLote 1|L3||-1| cdpessoa=-1",
          "+IteLote 1|L3||-1| dsstatus="}},
    };
    for (const Caso& c : casos)
        confere(c, grava(c.grava));
}

} // namespace
