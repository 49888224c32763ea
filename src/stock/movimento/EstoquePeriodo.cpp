/*
 * Works out each filtered product's opening stock, entries, exits and balance for a period. It
 * goes through the database twice: estoquePeriodo first adds up the period's movements per product
 * code in a hash, then reads the products chosen by consultaEstoquePeriodo and matches the two in
 * memory. The movement query does not apply the product filter, so sums for products outside it
 * are gathered but not looked up.
 */
#include "stock/movimento/EstoquePeriodo.h"

#include "domain/documentos/OrdemItem.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <cmath>

namespace zv::estoque {

namespace {

// Each character is one launch status. The sets are searched with contains(), so a status must be
// checked to be exactly one character long before it is looked up here.
const QString SaidasPeriodo = QStringLiteral("EFXM3HIJKLZ");
const QString EntradasPeriodo = QStringLiteral("CGPO1W");

// Running sums of one product; `aberto` tells that the opening stock was already taken from its
// first movement.
struct Somas {
    bool aberto = false;
    double anterior = 0, entradas = 0, saidas = 0;
};

} // namespace

bool LinhaEstoquePeriodo::divergente() const
{
    // The balance is the result of adding and subtracting doubles, so it goes through comparaQtd
    // instead of a plain !=.
    return zv::casas::comparaQtd(saldo, nrQtdReal) != 0;
}

ConsultaPreparada consultaEstoquePeriodo(const FiltroEstoquePeriodo& f)
{
    ConsultaPreparada c(QStringLiteral("SELECT P.cdProduto, P.dsReferencia, P.nmProduto, P.nrQtdReal, P.nrQtdContab, G.nmGrupo, "
                                       "SB.nmSubGrupo FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                                       "INNER JOIN SubGrupo SB ON SB.cdSubGrupo = P.cdSubGrupo WHERE"));
    // The text above ends in WHERE, so both branches must supply a condition; the optional ones
    // after it begin with AND.
    c << (f.apenasAtivos ? QStringLiteral("P.dsAtivo = 'S'") : QStringLiteral("P.dsAtivo <> '.'"));
    if (!f.tipoItem.isEmpty()) {
        c << QStringLiteral("AND P.dsTipo_Item = :TIPO");
        c.param(QStringLiteral("TIPO"), f.tipoItem);
    }
    // Indexed by `opcao`, so the order of the names matters and `filtra` must hold before the
    // lookup. Option 3 with code 12 adds "AND P.cdPessoa_1 = :CODIGO" and binds 12.
    static const char* const colunas[] = {nullptr, "P.cdGrupo", "P.cdSubGrupo", "P.cdPessoa_1", "P.cdPessoa"};
    const bool filtra = f.opcao >= 1 && f.opcao <= 4;
    if (filtra && f.codigo > 0) {
        c << QStringLiteral("AND %1 = :CODIGO").arg(QLatin1String(colunas[f.opcao]));
        c.param(QStringLiteral("CODIGO"), f.codigo);
    }
    // Options 1, 3 and 4 sort by group, option 2 by subgroup. The code after each name keeps two
    // groups of the same name from mixing their products.
    c << (!filtra ? QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto")
          : f.opcao == 2 ? QStringLiteral("ORDER BY zv_ordem(SB.nmSubGrupo), SB.cdSubGrupo, zv_ordem(P.nmProduto), P.cdProduto")
                         : QStringLiteral("ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto), P.cdProduto"));
    return c;
}

QList<LinhaEstoquePeriodo> estoquePeriodo(const QSqlDatabase& db, const FiltroEstoquePeriodo& f)
{
    // The movements of the period: recorded from the first day's midnight to before the next
    // day after the last, so a movement at any time of the last day counts.
    zv::db::Consulta m(db, QStringLiteral("SELECT I.cdProduto, L.dsStatus, I.nrQtd, I.nrQtdReal_Anterior, I.nrBaseIcmsSub "
                                          "FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento "
                                          "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                                          "WHERE I.nrQtdReal_Anterior IS NOT NULL AND L.dsCancelado IS NULL "
                                          "AND L.dtDataHora >= :DTINI AND L.dtDataHora < :DTFIN "
                                          "ORDER BY I.cdProduto NULLS FIRST, L.dtDataHora NULLS FIRST, L.dsLancamento, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I")));
    m.executa({{"DTINI", f.de}, {"DTFIN", f.ate.addDays(1)}});
    QHash<int, Somas> somas;
    while (m.proxima()) {
        Somas& s = somas[m.valor(0).toInt()];
        const QString status = m.valor(1).toString().trimmed();
        const double qtd = m.valor(2).toDouble();
        const bool ajuste = status == QLatin1String("=");
        // Rows arrive in recording order within a product, so the first one carries the opening
        // stock. This runs before the status checks, so a movement counted on neither side still
        // opens the product.
        if (!s.aberto) {
            s.aberto = true;
            s.anterior = (ajuste ? m.valor(4) : m.valor(3)).toDouble();
        }
        // An empty string is contained in any string, and a longer one such as "FX" would match a
        // run of letters.
        if (status.size() != 1)
            continue;
        // An adjustment takes its side from its sign: -3 adds 3 to the exits, 3 adds 3 to the
        // entries, 0 adds nothing.
        if (SaidasPeriodo.contains(status) || (ajuste && qtd < 0))
            s.saidas += std::abs(qtd);
        else if (EntradasPeriodo.contains(status) || (ajuste && qtd > 0))
            s.entradas += std::abs(qtd);
    }

    const auto q = consultaEstoquePeriodo(f).cria(db);
    q->executa();
    QList<LinhaEstoquePeriodo> r;
    while (q->proxima()) {
        LinhaEstoquePeriodo l;
        l.cdProduto = q->valor(QStringLiteral("cdProduto")).toInt();
        l.dsReferencia = q->valor(QStringLiteral("dsReferencia")).toString();
        l.nmProduto = q->valor(QStringLiteral("nmProduto")).toString();
        l.nrQtdReal = q->valor(QStringLiteral("nrQtdReal")).toDouble();
        l.nrQtdContab = q->valor(QStringLiteral("nrQtdContab")).toDouble();
        l.nmGrupo = q->valor(QStringLiteral("nmGrupo")).toString();
        l.nmSubGrupo = q->valor(QStringLiteral("nmSubGrupo")).toString();
        const auto it = somas.constFind(l.cdProduto);
        if (it == somas.cend()) {
            // Without movements the current stock serves as both opening stock and balance.
            l.saldoAnterior = l.saldo = l.nrQtdReal;
        } else {
            l.saldoAnterior = it->anterior;
            l.entradas = it->entradas;
            l.saidas = it->saidas;
            // An opening stock of 10 with 5 in and 3 out gives 12.
            l.saldo = l.saldoAnterior + l.entradas - l.saidas;
        }
        r.append(l);
    }
    return r;
}

} // namespace zv::estoque
