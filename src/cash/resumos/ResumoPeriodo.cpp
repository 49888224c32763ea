/*
 * Computes the cash summary of a period as a table from value label to amount. Six sections,
 * chosen by a flag, select cash rows by category, direction and means of payment; each group found
 * is added under the label its section has for that means. Open balances and the stock value join
 * the table, two cash lines are reduced, and the totals are then built from the labels already
 * present. That order matters, because a total reads the table as it stands at that moment.
 */
#include "cash/resumos/ResumoPeriodo.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

#include <QStringList>

namespace zv::caixa {

namespace {

// What selects the rows of one section. The two pointers refer to string literals, so nothing has
// to be released; a null `categoria` marks a flag that has no section.
struct Secao {
    const char* categoria;
    const char* direcao;
    QStringList meios; // empty: every means
};

// Sales take flags 1 and 2 and purchases ("Entrada") 5 and 6, each pair split into means at sight
// and on term. Flags 3 and 4, the receipts and payments of accounts, are not split and take any
// means.
Secao secao(int flag)
{
    const QStringList vista{QStringLiteral("Dinheiro"), QStringLiteral("Ch a Vista"), QStringLiteral("Depóst Bancário"),
                            QStringLiteral("Depóst Cartão")};
    switch (flag) {
    case 1: return {"Venda de Produtos", "C", vista};
    case 2:
        return {"Venda de Produtos", "C",
                {QStringLiteral("Ch a Prazo"), QStringLiteral("Cartão"), QStringLiteral("Vend Prazo"), QStringLiteral("Credito"),
                 QStringLiteral("Ticket")}};
    case 3: return {"Recebimento de Contas", "C", {}};
    case 4: return {"Pagamento de Contas", "D", {}};
    case 5: return {"Entrada", "D", vista};
    case 6:
        return {"Entrada", "D",
                {QStringLiteral("Ch a Prazo"), QStringLiteral("Cartão"), QStringLiteral("Compra Prazo"),
                 QStringLiteral("Credito"), QStringLiteral("Ticket")}};
    // The null category is what secaoResumoCaixa tests before it builds any query.
    default: return {nullptr, nullptr, {}};
    }
}

// Where a section's row goes: the value label of its means (empty when the section has no line for it).
QString rotuloDe(int flag, const QString& m)
{
    // Decoded as UTF-8 because names such as "Cartão" and "Depóst Bancário" carry accents; read as
    // Latin-1 they would not match.
    const auto e = [&m](const char* t) { return m == QString::fromUtf8(t); };
    switch (flag) {
    case 1:
        if (e("Dinheiro")) return QStringLiteral("QRLDinheiro1");
        if (e("Ch a Vista")) return QStringLiteral("QRLCH_VISTA1");
        if (e("Depóst Bancário") || e("Depóst Cartão")) return QStringLiteral("Qrl_Dep1");
        break;
    case 2:
        if (e("Ch a Prazo")) return QStringLiteral("QRLCH_PRAZO2");
        if (e("Cartão")) return QStringLiteral("QRL_CARTAO2");
        if (e("Vend Prazo")) return QStringLiteral("QRL_CARTEIRA2");
        if (e("Credito") || e("Ticket")) return QStringLiteral("QRL_TIKET2");
        break;
    // Here the two deposits have a line each, while sections 1 and 5 put both on one line.
    case 3:
        if (e("Dinheiro")) return QStringLiteral("QRL_DINHEIRO3");
        if (e("Ch a Vista")) return QStringLiteral("QRL_CH_VISTA3");
        if (e("Ch a Prazo")) return QStringLiteral("QRL_CH_PRAZO3");
        if (e("Depóst Bancário")) return QStringLiteral("QRL_DEP3");
        if (e("Depóst Cartão")) return QStringLiteral("QRL_DEP4");
        if (e("Cartão")) return QStringLiteral("QRL_REC_CARTAO");
        if (e("Dupl Banco")) return QStringLiteral("QRL_REC_DUPLBANCO");
        break;
    // This section reads any means, but only those listed have a line. Another means gives an
    // empty label, and the caller then leaves its amount out of the lines and of the totals.
    case 4:
        if (e("Dinheiro")) return QStringLiteral("QRL_DINHEIRO4");
        if (e("Ch a Vista")) return QStringLiteral("QRL_CH_VISTA4");
        if (e("Credito")) return QStringLiteral("QRL_TIKET4");
        if (e("Depóst Bancário")) return QStringLiteral("QRL_DEPOSITO4");
        if (e("Cartão")) return QStringLiteral("qrl_Pag_Cartao");
        break;
    case 5:
        if (e("Dinheiro")) return QStringLiteral("QRLCompraDinheiro");
        if (e("Ch a Vista")) return QStringLiteral("QRLCompraCH_VISTA1");
        if (e("Depóst Bancário") || e("Depóst Cartão")) return QStringLiteral("QRLCompraDep1");
        break;
    case 6:
        if (e("Ch a Prazo")) return QStringLiteral("QRLCompraCH_PRAZO2");
        if (e("Cartão")) return QStringLiteral("QRLCompraCARTAO2");
        if (e("Compra Prazo")) return QStringLiteral("QRLCompraCARTEIRA2");
        if (e("Credito") || e("Ticket")) return QStringLiteral("QRLCompraTIKET2");
        break;
    default:
        break;
    }
    return {};
}

// Filters by period and category alone; unlike the sections, it looks at neither direction, status
// nor means.
zv::Currency somaCaixa(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, const QString& categoria)
{
    return zv::Currency::deVariant(zv::db::escalar(
        db, QStringLiteral("SELECT COALESCE(SUM(vlValor), 0) FROM Caixa WHERE dtData >= :dt1 AND dtData <= :dt2 AND dsCaixa = :cat"),
        {{"dt1", inicio}, {"dt2", fim}, {"cat", categoria}}));
}

// The open balance of every instalment of the launch types of one direction ("C" receivable, "D" payable).
zv::Currency emAberto(const QSqlDatabase& db, const char* direcao)
{
    // No date of the period takes part, so the result is what is open when the query runs. The
    // direction is read from the launch type's dsStatus, while the dsStatus shared by Lancto and
    // Parcela only helps match an instalment to its launch.
    return zv::Currency::deVariant(zv::db::escalar(
        db,
        QStringLiteral("SELECT COALESCE(SUM(") + zv::dominio::sqlSaldoParcela(QStringLiteral("A"))
            + QStringLiteral("), 0) FROM TpLancto T JOIN Lancto L ON T.cdTipo = L.cdTipo"
                             " JOIN Parcela A ON L.cdPessoa = A.cdPessoa AND L.dsLancamento = A.dsLancamento"
                             " AND L.dsStatus = A.dsStatus WHERE A.dtPagamento IS NULL AND T.dsStatus = :d"),
        {{"d", QString::fromLatin1(direcao)}}));
}

} // namespace

// Gives one line per means found, with both ends of the period included. A means without rows
// gives no line, and an unknown flag gives an empty list.
QList<LinhaSecaoResumo> secaoResumoCaixa(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, int flag)
{
    const Secao s = secao(flag);
    if (!s.categoria)
        return {};
    // COALESCE keeps the rows whose status is null: a plain comparison with 'Y' would be null for
    // them and drop them.
    QString sql = QStringLiteral("SELECT dsExtenso, SUM(vlValor) FROM Caixa WHERE dtData >= :data1 AND dtData <= :data2"
                                 " AND COALESCE(dsStatus, '') <> 'Y' AND dsCaixa = :cat AND dsDeb_Cred = :dc");
    // The marks m0, m1 and so on are written only when the section limits its means; the loop
    // below then binds the same number, which is none for sections 3 and 4.
    if (!s.meios.isEmpty())
        sql += QStringLiteral(" AND dsExtenso ") + zv::db::marcasIn(QStringLiteral("m"), s.meios.size());
    sql += QStringLiteral(" GROUP BY dsExtenso ORDER BY dsExtenso NULLS FIRST");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("data1"), inicio).param(QStringLiteral("data2"), fim);
    q.param(QStringLiteral("cat"), QString::fromUtf8(s.categoria)).param(QStringLiteral("dc"), QString::fromLatin1(s.direcao));
    for (int i = 0; i < s.meios.size(); ++i)
        q.param(QStringLiteral("m") + QString::number(i), s.meios[i]);
    q.executa();
    QList<LinhaSecaoResumo> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), zv::Currency::deVariant(q.valor(1))});
    return r;
}

// The result holds plain amounts by label. Lines that received no row may be absent from it, so
// read them with a default.
ResumoPeriodo calculaResumoPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    ResumoPeriodo r;
    auto& v = r.valores;
    // Section by section; a line fed by two means (the two deposits, credit and ticket) adds both.
    for (int flag : {1, 5, 2, 6, 3, 4})
        for (const LinhaSecaoResumo& l : secaoResumoCaixa(db, inicio, fim, flag)) {
            // Each group is rounded before it is added, so a line equals the sum of its rounded
            // parts: bank deposits of 10.00 and card deposits of 5.50 give 15.50 in Qrl_Dep1.
            const QString rotulo = rotuloDe(flag, l.dsExtenso);
            if (!rotulo.isEmpty())
                v[rotulo] += l.valor.arredondaFormatado(2);
        }
    // Both balances ignore the period, and no total below includes them.
    v[QStringLiteral("QrlReceber")] = emAberto(db, "C").arredondaFormatado(2);
    v[QStringLiteral("QrlPagar")] = emAberto(db, "D").arredondaFormatado(2);
    // Values the stock at the purchase price as it is when the query runs, not at the end of the
    // period: 3 units bought at 12.50 count 37.50. Products with zero or negative quantity are
    // left out, so they cannot lower the value.
    v[QStringLiteral("QrlEstoque")] = zv::Currency::deVariant(
        zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(P.nrQtdreal * P.vlCompra), 0) FROM Produto P"
                                           " JOIN Aliquotas A ON P.dsCodTributacao = A.dsCodTributacao"
                                           " WHERE A.dsFlag = 'C' AND P.dsAtivo = 'S' AND P.nrQtdreal > 0")))
                                          .arredondaFormatado(2);

    // Cash sales net of the goods exchanges, cash payments net of the "Crédito Revelação" rows.
    const zv::Currency trocas = somaCaixa(db, inicio, fim, QStringLiteral("Troca Mercadoria")).arredondaFormatado(2);
    const zv::Currency revelacao = somaCaixa(db, inicio, fim, QStringLiteral("Crédito Revelação")).arredondaFormatado(2);
    // Must come before the totals, which read the reduced amount. A missing line counts as zero,
    // so exchanges of 30.00 in a period without cash sales leave -30.00 here.
    v[QStringLiteral("QRLDinheiro1")] = v.value(QStringLiteral("QRLDinheiro1")) - trocas;
    // The same reduction on the payments side; QrlTotDeb and QRLabel29 below inherit it.
    v[QStringLiteral("QRL_DINHEIRO4")] = v.value(QStringLiteral("QRL_DINHEIRO4")) - revelacao;

    // Reads with value, which gives an empty amount for a label that is absent and does not add it
    // to the table.
    const auto soma = [&v](std::initializer_list<const char*> rotulos) {
        zv::Currency t;
        for (const char* x : rotulos)
            t += v.value(QString::fromLatin1(x));
        return t;
    };
    // The first totals add plain lines only. With cash 470, cheques 100 and deposits 15.50, this
    // one is 585.50.
    v[QStringLiteral("QrlVistaTotal")] = soma({"QRLDinheiro1", "QRLCH_VISTA1", "Qrl_Dep1"});
    v[QStringLiteral("QRLCompraVistaTotal")] = soma({"QRLCompraDinheiro", "QRLCompraCH_VISTA1", "QRLCompraDep1"});
    v[QStringLiteral("QrlVpTotal")] = soma({"QRLCH_PRAZO2", "QRL_CARTAO2", "QRL_CARTEIRA2", "QRL_TIKET2"});
    v[QStringLiteral("QRLCPTotal")] = soma({"QRLCompraCH_PRAZO2", "QRLCompraCARTAO2", "QRLCompraCARTEIRA2", "QRLCompraTIKET2"});
    v[QStringLiteral("QrlrecTotal")] = soma({"QRL_DINHEIRO3", "QRL_CH_VISTA3", "QRL_CH_PRAZO3", "QRL_DEP3", "QRL_DEP4",
                                             "QRL_REC_CARTAO", "QRL_REC_DUPLBANCO"});
    // From here on totals are added to totals, so these lines must stay below the ones that
    // compute their parts; placed earlier, they would read zero.
    v[QStringLiteral("QRLTotalParcial")] = soma({"QrlVistaTotal", "QrlVpTotal"});
    v[QStringLiteral("QRLCompraTotalParcial")] = soma({"QRLCompraVistaTotal", "QRLCPTotal"});
    v[QStringLiteral("QrlTotGeral")] = soma({"QrlVistaTotal", "QrlrecTotal", "QrlVpTotal"});
    v[QStringLiteral("QrlTotDeb")] = soma({"QRL_DINHEIRO4", "QRL_CH_VISTA4", "QRL_TIKET4", "QRL_DEPOSITO4", "qrl_Pag_Cartao"});
    // All that went out: purchases at sight, purchases on term and the accounts paid.
    v[QStringLiteral("QRLabel29")] = soma({"QRLCompraVistaTotal", "QRLCPTotal", "QrlTotDeb"});
    v[QStringLiteral("QrlTotPedidosFaturados")] = v.value(QStringLiteral("QrlVpTotal"));
    v[QStringLiteral("QrlTotPedidosRecebidos")] = v.value(QStringLiteral("QrlrecTotal"));
    // Sales on term less receipts of accounts: 800 sold and 500 received give 300, and the result
    // is negative when receipts are higher. Both figures belong to the period, so a receipt may
    // settle a sale made before it.
    v[QStringLiteral("QrlTotDiferenca")] = v.value(QStringLiteral("QrlVpTotal")) - v.value(QStringLiteral("QrlrecTotal"));
    return r;
}

} // namespace zv::caixa
