/*
 * Takes the month's stock and consignment snapshots and saves the rows a user types over a stock
 * snapshot. GeraInventario writes the month's Inventario row and then has SP_INVENTARIO copy the
 * products in the same transaction, so a month is either taken whole or not at all.
 * GeraHistoricoConsignacao does its copy in a single INSERT from a SELECT. Both read first whether
 * the month is there and rely on its unique key for the case where two workstations pass that
 * check together. GravaItensInventario checks the numbers, locks the products and then, row by
 * row, merges over the copy the screen loaded, updates or inserts.
 */
#include "domain/loja/Inventario.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "platform/core/LimiteNumero.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace {

// Values of the snapshot's ten-digit, three-decimal columns.
constexpr double LimiteDecimal = 9999999.999;

// The value to three decimals; false when it does not fit.
bool decimal103(const QVariant& v, QVariant& saida, bool nuloComoZero)
{
    // The caller chooses what null means: the quantities of SP_INVENTARIO stay null, its costs
    // become 0. The null carries the double type, so it is bound as a number without a value.
    if (v.isNull()) {
        saida = nuloComoZero ? QVariant(0.0) : QVariant(QMetaType(QMetaType::Double));
        return true;
    }
    // Rounding comes before the range test, so 9999999.9994 becomes 9999999.999 and fits, while
    // 9999999.9996 becomes 10000000 and is refused. The limit goes through the same rounding so
    // that both sides are compared as the same kind of double. NaN needs the isfinite test, since
    // a comparison with it is false and would let it pass.
    const double d = zv::arredondaFormatado(v.toDouble(), 3);
    if (!std::isfinite(d) || std::fabs(d) > zv::arredondaFormatado(LimiteDecimal, 3))
        return false;
    saida = d;
    return true;
}

// Columns of Ite_Inventario in the snapshot's order, with the product column each one copies.
const char* const Quantidades[] = {"nrqtdreal", "nrqtdcontab", "vlcustomedio"};
// Order matters here: SP_INVENTARIO treats the first two entries as the money columns by their
// index. The names also serve as SELECT columns, INSERT columns and parameter names, so a new
// entry must exist in both tables.
const char* const Custos[] = {"nrcustofinal_v", "nrcustofinal_a", "NRMARGEM", "NRICMS", "NRREDUCAO", "NROUTROSIMPOSTOS",
                              "NRCUSTOFIXO", "NRICMSSUB", "NRMARGEMATACADO", "VLATACADO", "NRMARKUP_A", "NRMARKUP_V",
                              "MARGTEORICA", "NRCUSTOAQUISICAO", "MVAST", "MVASTRET", "NRREDICMSCOMPRA"};

QString latin1(const char* s) { return QString::fromLatin1(s); }

} // namespace

// January steps back to December of the year before: a date in January 2024 gives 122023, one in
// April 2023 gives 32023. The keys do not sort by time, as 122023 is greater than 12024, so
// compare them for equality only.
int ChaveInventario(const QDate& data)
{
    int mes = data.month() - 1;
    int ano = data.year();
    if (mes == 0) {
        mes = 12;
        --ano;
    }
    return QStringLiteral("%1%2").arg(mes).arg(ano, 4, 10, QLatin1Char('0')).toInt();
}

QString ChaveConsignacao(const QDate& data)
{
    // The month is padded to two digits and the trip through int drops the zero again: April 2023
    // goes from "042023" to "42023", October 2023 stays "102023". Unlike ChaveInventario, this
    // takes the date's own month.
    return QString::number(QStringLiteral("%1%2").arg(data.month(), 2, 10, QLatin1Char('0')).arg(data.year(), 4, 10, QLatin1Char('0')).toInt());
}

void SP_INVENTARIO(const QSqlDatabase& db, int ANO, const QString& DSALTERACAO)
{
    zv::db::Transacao t(db);
    // Read once, so that every row of the snapshot carries the same moment, taken from the server
    // and not from the workstation's clock.
    const QDateTime agora = zv::db::Relogio::agoraServidor(db);

    QStringList colunasProduto = {QStringLiteral("cdproduto"), QStringLiteral("vlcompra"), QStringLiteral("vlpreco"),
                                  QStringLiteral("nripi"), QStringLiteral("nrfrete"), QStringLiteral("DSICMSCOMBATEPOBREZA")};
    for (const char* c : Quantidades)
        colunasProduto << latin1(c);
    for (const char* c : Custos)
        colunasProduto << latin1(c);
    // The alias is needed only in the statement. The rows are read back by the bare column name,
    // which QSqlRecord matches without regard to case.
    QStringList selecao;
    for (const QString& c : colunasProduto)
        selecao << QStringLiteral("P.") + c;

    // Products with a rate row not flagged "S" for their tax code; codes below 1 are not taken.
    zv::db::Consulta produtos(db, QStringLiteral("SELECT ") + selecao.join(QStringLiteral(", "))
                                      + QStringLiteral(" FROM Produto P WHERE P.cdProduto >= 1 AND EXISTS (SELECT 1 FROM "
                                                       "Aliquotas A WHERE A.dsCodTributacao = P.dsCodTributacao AND "
                                                       "A.dsFlag <> 'S') ORDER BY P.cdProduto"));
    produtos.executa();
    // The selection is read to its end before the first insert, so reading and writing do not
    // alternate on the one connection.
    std::vector<QSqlRecord> linhas;
    while (produtos.proxima())
        linhas.push_back(produtos.registro());

    // The column list and the parameter list both come from this list, so they cannot fall out of
    // step. Each name in it must be bound in the loop below under the same spelling.
    QStringList colunas = {QStringLiteral("cdproduto"), QStringLiteral("nrqtdreal"), QStringLiteral("nrqtdcontab"),
                           QStringLiteral("vlcompra"), QStringLiteral("vlpreco"), QStringLiteral("vlcustomedio"),
                           QStringLiteral("dsalteracao"), QStringLiteral("dtdata"), QStringLiteral("ano"),
                           QStringLiteral("nripi"), QStringLiteral("nrfrete")};
    for (const char* c : Custos)
        colunas << latin1(c);
    colunas << QStringLiteral("DSICMSCOMBATEPOBREZA");
    QStringList marcas;
    for (const QString& c : colunas)
        marcas << QLatin1Char(':') + c;
    // A row already kept for the month (an inventory corrected by hand) stays as it is.
    zv::db::Consulta insere(db, QStringLiteral("INSERT INTO Ite_Inventario (") + colunas.join(QStringLiteral(", "))
                                    + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", "))
                                    + QStringLiteral(") ON CONFLICT (ano, cdproduto) DO NOTHING"));

    // One prepared statement serves all products. Every parameter is bound again in each round,
    // nulls included, so that no value of the previous product carries over.
    for (const QSqlRecord& p : linhas) {
        insere.param(QStringLiteral("cdproduto"), p.value(QStringLiteral("cdproduto")));
        // A quantity or average cost that does not fit ends the whole snapshot with an error
        // naming product and column, whereas costs that do not fit only blank that product's
        // costs.
        for (const char* c : Quantidades) {
            QVariant v;
            if (!decimal103(p.value(latin1(c)), v, false))
                throw zv::Erro(QStringLiteral("Valor fora do limite no produto %1 (%2).")
                                   .arg(p.value(QStringLiteral("cdproduto")).toString(), latin1(c)));
            insere.param(latin1(c), v);
        }
        for (const char* c : {"vlcompra", "vlpreco", "nripi", "nrfrete"})
            insere.param(latin1(c), p.value(latin1(c)));
        // Only the first character of the mark is kept. GeraInventario passes "N"; a later save by
        // hand replaces it with the mark of the typed row.
        insere.param(QStringLiteral("dsalteracao"), DSALTERACAO.left(1));
        insere.param(QStringLiteral("dtdata"), agora);
        insere.param(QStringLiteral("ano"), ANO);

        // Costs and rates to three decimals; when one does not fit, the product keeps its quantities
        // and prices with 0 as final costs and nothing further.
        std::vector<QVariant> custos;
        // Whether the costs fit is settled for the whole set before any is bound, because a
        // failure late in the list also discards the values already converted. If NRICMS fails,
        // the three before it are dropped too, and the && skips the conversion of those after it.
        bool cabe = true;
        for (const char* c : Custos) {
            QVariant v;
            cabe = cabe && decimal103(p.value(latin1(c)), v, true);
            custos.push_back(v);
        }
        for (int i = 0; i < int(std::size(Custos)); ++i) {
            QVariant v = custos[i];
            if (!cabe)
                v = i < 2 ? QVariant(0.0) : QVariant(QMetaType(QMetaType::Double));
            // The two final costs are money columns; the rest are doubles like the product's.
            if (i < 2)
                v = zv::Currency::deDouble(v.toDouble()).paraVariant();
            insere.param(latin1(Custos[i]), v);
        }
        // Copied without rounding, but it follows the costs: when they do not fit, it is null as
        // well.
        insere.param(QStringLiteral("DSICMSCOMBATEPOBREZA"),
                     cabe ? p.value(QStringLiteral("DSICMSCOMBATEPOBREZA")) : QVariant(QMetaType(QMetaType::Int)));
        insere.executa();
    }
    t.confirma();
}

bool GeraInventario(const QSqlDatabase& db, int ANO)
{
    // Read before t opens, because afterwards the connection is in a transaction either way.
    const bool externa = zv::db::Transacao::aberta(db);
    try {
        zv::db::Transacao t(db);
        if (zv::db::escalar(db, QStringLiteral("SELECT ANO FROM Inventario WHERE ANO = :ANO"), {{"ANO", ANO}}).isValid())
            return false;
        // This insert comes before the copy because it is the one that reports a clash with
        // another workstation: the inserts of SP_INVENTARIO pass over rows that already exist. It
        // also spares the loser the copying of all products.
        zv::db::executa(db, QStringLiteral("INSERT INTO Inventario (dsFlag, ANO) VALUES ('N', :ANO)"), {{"ANO", ANO}});
        SP_INVENTARIO(db, ANO, QStringLiteral("N"));
        t.confirma();
        return true;
    } catch (const zv::db::ErroBanco& e) {
        // Another workstation took the month's snapshot at the same moment: its copy stands.
        if (e.violacaoUnica() && !externa)
            return false;
        // Inside a caller's transaction even the duplicate key goes up, since the failed statement
        // concerns the caller's own writes too and he has to decide about them.
        throw;
    }
}

bool GeraHistoricoConsignacao(const QSqlDatabase& db, const QString& Ano)
{
    const bool externa = zv::db::Transacao::aberta(db);
    try {
        zv::db::Transacao t(db);
        // This asks only whether any consignment exists, not whether one is open. If all are
        // settled, the INSERT below writes no row and the answer is still true; with no row to
        // mark the month, the next call goes through it again.
        if (zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Consignacao LIMIT 1")).isNull()) {
            t.confirma();
            return false;
        }
        if (zv::db::escalar(db, QStringLiteral("SELECT Ano FROM HistoricoConsignacao WHERE Ano = :ANO"), {{"ANO", Ano}}).isValid()) {
            t.confirma();
            return false;
        }
        // One row per customer and product, summed over all his consignments, counting only lines
        // with something still open. Lines of 10 with nrqtdBaixa 4 and of 5 with nrqtdBaixa 5 give
        // Saldo 6, nrQtd 10 and nrQtdBaixa 4, because the settled line is left out of all three
        // sums. A line whose nrqtdBaixa is null fails the comparison and is left out too.
        zv::db::executa(db,
                        QStringLiteral(
                            "INSERT INTO HistoricoConsignacao (Ano, cdCliente, cdProduto, Saldo, nrQtd, nrQtdBaixa) "
                            "SELECT CAST(:ANO AS VARCHAR(6)), C.cdCliente, I.cdProduto, SUM(I.nrqtd) - SUM(I.nrqtdBaixa), "
                            "SUM(I.nrqtd), SUM(I.nrqtdBaixa) "
                            "FROM ITEConsignacao I INNER JOIN Consignacao C ON C.cdConsignacao = I.cdConsignacao "
                            "INNER JOIN Pessoa P ON P.cdPessoa = C.cdCliente "
                            "WHERE (I.nrqtd - I.nrqtdBaixa) > 0 AND I.cdProduto IS NOT NULL "
                            "GROUP BY C.cdCliente, I.cdProduto"),
                        {{"ANO", Ano}});
        t.confirma();
        return true;
    } catch (const zv::db::ErroBanco& e) {
        // The same rule as in GeraInventario: a duplicate key means the month was taken meanwhile,
        // and it is answered with false only when the transaction was opened here.
        if (e.violacaoUnica() && !externa)
            return false;
        throw;
    }
}

int GravaItensInventario(const QSqlDatabase& db, int ANO, const QList<TItemInventarioManual>& itens, int cdUsuario)
{
    for (const TItemInventarioManual& i : itens) {
        const QString p = QStringLiteral(" do produto %1").arg(i.cdProduto);
        // Prices and costs are never negative; the counted quantity may be (stock sold ahead of its entry).
        zv::exigeFaixa(i.vlCompra, QStringLiteral("Preço de compra") + p, 0);
        zv::exigeFaixa(i.vlPreco, QStringLiteral("Preço de venda") + p, 0);
        zv::exigeFaixa(i.vlCustoMedio, QStringLiteral("Custo médio") + p, 0);
        zv::exigeNumero(i.nrQtdContab, QStringLiteral("Quantidade") + p);
    }
    // What the save leaves in the month's rows, the later of a product given twice: after a lost
    // COMMIT, finding them so on a new session tells that the save went through.
    QHash<int, TItemInventarioManual> finais;
    for (const TItemInventarioManual& i : itens)
        finais.insert(i.cdProduto, i);
    // The rows and the month are captured by value, so the check does not depend on the caller's
    // list and can run on the connection it is given.
    const zv::db::VerificaDocumento gravado = [finais, ANO](const QSqlDatabase& nova) {
        for (const TItemInventarioManual& i : finais) {
            zv::db::Consulta q(nova, QStringLiteral("SELECT vlCompra, vlPreco, vlCustoMedio, nrQtdContab FROM Ite_Inventario "
                                                    "WHERE cdProduto = :CD AND ano = :ANO"));
            q.executa({{"CD", i.cdProduto}, {"ANO", ANO}});
            if (!q.proxima())
                return false;
            // A row saved over its copy holds the user's values only where he changed them.
            const double novos[4] = {i.vlCompra, i.vlPreco, i.vlCustoMedio, i.nrQtdContab};
            // Without a copy all four values must match. With one, a price shown as 10 and typed
            // as 12 must read 12, while a price left at 10 may read 11, because another station
            // may have changed it and this save did not write it.
            for (int c = 0; c < 4; ++c)
                if ((!i.copia || i.copia->mostrado[c] != novos[c]) && q.valor(c).toDouble() != novos[c])
                    return false;
        }
        return true;
    };
    int inseridos = 0;
    // The products in code order before the first write, as every writer of their stock and cost,
    // under the deadlock retry: two workstations saving the same month wait for each other.
    zv::db::comRetentativa(db, [&] {
        // The block may run again after a deadlock, so the count starts over; otherwise rows of
        // the broken attempt would be counted as well.
        inseridos = 0;
        QList<int> produtos;
        for (const TItemInventarioManual& i : itens)
            produtos << i.cdProduto;
        zv::dominio::travaProdutos(db, produtos, zv::dominio::TravaProduto::Alterar);
        // A product given twice: its first copy against its last values, written once.
        QHash<int, std::optional<TItemInventarioManual::Copia>> copias;
        // insert would replace an earlier entry, hence the contains test. A product whose first
        // row has no copy is kept here without one, so all its rows take the plain update below in
        // turn and the last one stands.
        for (const TItemInventarioManual& i : itens)
            if (!copias.contains(i.cdProduto))
                copias.insert(i.cdProduto, i.copia);
        for (int n = 0; n < itens.size(); ++n) {
            const TItemInventarioManual& i = itens[n];
            // value() returns a temporary, which the const reference keeps alive until the end of
            // this round.
            const std::optional<TItemInventarioManual::Copia>& copia = copias.value(i.cdProduto);
            if (copia) {
                // Only the last row of a product is merged: with product 7 at positions 0 and 3,
                // position 0 is skipped. Writing both would let the second comparison meet the
                // first one's write in a row that is supposed to be unchanged since it was loaded.
                bool depois = false;
                for (int m = n + 1; m < itens.size() && !depois; ++m)
                    depois = itens[m].cdProduto == i.cdProduto;
                if (depois)
                    continue;
                // The names follow the order of the arrays in Copia and of novos, since one index
                // c reads all of them.
                const QStringList nomes{QStringLiteral("vlCompra"), QStringLiteral("vlPreco"), QStringLiteral("vlCustoMedio"),
                                        QStringLiteral("nrQtdContab")};
                const double novos[4] = {i.vlCompra, i.vlPreco, i.vlCustoMedio, i.nrQtdContab};
                zv::db::Colunas lido, mostrado, novo;
                for (int c = 0; c < 4; ++c) {
                    lido.insert(nomes[c], copia->lido[c]);
                    mostrado.insert(nomes[c], copia->mostrado[c]);
                    novo.insert(nomes[c], novos[c]);
                }
                const zv::db::Colunas chave{{QStringLiteral("cdProduto"), i.cdProduto}, {QStringLiteral("ano"), ANO}};
                const QString registro = QStringLiteral("o produto %1 no inventário de %2").arg(i.cdProduto).arg(ANO, 6, 10, QLatin1Char('0'));
                const std::optional<zv::db::Colunas> atual = zv::db::leLinhaTravada(db, QStringLiteral("Ite_Inventario"), chave, nomes);
                // A row that exists is merged, even if it appeared after the product was typed. A
                // row that was shown but is gone also goes in, so that confereCopia can refuse it.
                // Only a product absent both then and now falls through to the plain write.
                if (atual || copia->noInventario) {
                    const QStringList alteradas = zv::db::confereCopia(atual, zv::db::CopiaCarregada{lido, mostrado}, novo, registro);
                    zv::db::Colunas escritas;
                    for (const QString& c : alteradas)
                        escritas.insert(c, novo.value(c));
                    // The mark is written only together with a changed value, so saving a row
                    // untouched does not flag it as altered.
                    if (!escritas.isEmpty())
                        escritas.insert(QStringLiteral("dsAlteracao"), i.dsAlteracao.left(10));
                    zv::db::atualizaColunas(db, QStringLiteral("Ite_Inventario"), chave, escritas);
                    continue;
                }
            }
            const zv::db::Parametros valores = {{"VLCOMPRA", i.vlCompra}, {"VLPRECO", i.vlPreco}, {"CUSTOMEDIO", i.vlCustoMedio},
                                                {"QUANT", i.nrQtdContab}, {"ALT", i.dsAlteracao.left(10)},
                                                {"CD", i.cdProduto}, {"ANO", ANO}};
            // The update is tried first and its row count tells whether the month has the product;
            // with none touched, the insert below uses the same values.
            if (zv::db::executa(db, QStringLiteral("UPDATE Ite_Inventario SET vlCompra = :VLCOMPRA, vlPreco = :VLPRECO, vlCustoMedio = :CUSTOMEDIO, "
                                                   "nrQtdContab = :QUANT, dsAlteracao = :ALT WHERE cdProduto = :CD AND ano = :ANO"),
                                valores)
                > 0)
                continue;
            zv::db::executa(db, QStringLiteral("INSERT INTO Ite_Inventario (vlCompra, vlPreco, vlCustoMedio, nrQtdContab, dsAlteracao, cdProduto, ano) "
                                               "VALUES (:VLCOMPRA, :VLPRECO, :CUSTOMEDIO, :QUANT, :ALT, :CD, :ANO)"),
                            valores);
            ++inseridos;
            // The event goes through the same connection as the insert, and only new rows are
            // logged, not updates.
            LogEventos::registra(QStringLiteral("Inserção do produto %1 no inventário de %2").arg(i.cdProduto).arg(ANO, 6, 10, QLatin1Char('0')),
                                 QString::number(i.cdProduto), QString(), zv::Currency(), cdUsuario, QStringLiteral("0"), QString(), db);
        }
        zv::db::nomeiaDocumento(db, QStringLiteral("o inventário de %1").arg(ANO), gravado);
    });
    // A product new to the month and given twice counts once, as its second row finds the first
    // one's insert and updates it.
    return inseridos;
}
