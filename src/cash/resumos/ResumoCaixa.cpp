/*
 * Stores and reads the closing summaries, one row per operator and day, and decides whether typed
 * amounts may be saved. A page reads a row with le, keeps that copy and hands it back to
 * salvaCopia, which inserts a new row through salva or writes only the amounts that differ from
 * the copy. Amounts are rounded to two decimals on the way in and on the way out, so a loaded copy
 * and the stored row compare equal. No state is kept between calls; what must stay consistent is
 * guarded by transactions and, in salvaCopia, by a lock.
 */
#include "cash/resumos/ResumoCaixa.h"
#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

namespace zv::caixa {

bool podeSalvarResumo(const QString& cdOperador, const QString& dinheiroRecebido, const QString& chequeRecebido)
{
    // A code made only of blanks counts as no operator chosen.
    if (cdOperador.trimmed().isEmpty())
        return false;
    // A received amount that is no amount cannot be saved (its box refuses it, naming it).
    try {
        const zv::Currency d = zv::moedaDigitada(dinheiroRecebido, QStringLiteral("Dinheiro recebido"));
        const zv::Currency c = zv::moedaDigitada(chequeRecebido, QStringLiteral("Cheque recebido"));
        return d + c > zv::Currency();
    } catch (const zv::Erro&) {
        return false;
    }
}

// The ON CONFLICT clause needs a unique key on exactly CdPessoa and DtResumo; without one the
// database rejects the statement. On a conflict the four amounts are replaced whatever they held,
// so a caller that must respect another station's save goes through salvaCopia.
void TDAOResumoCaixa::salva(const QSqlDatabase& db, const ResumoDia& r)
{
    // Holds the insert and the operator check together: when the check throws, confirma is not
    // reached. salvaCopia calls this with its own transaction open, so Transacao has to accept
    // being nested.
    zv::db::Transacao t(db);
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO ResumoCaixa (CdPessoa, DtResumo, VlDinCaixa, VlChequeCaixa, VlRecbDin, VlRecbCheque)"
                                   " VALUES (:CdPessoa, :DtResumo, :VlDinCaixa, :VlChequeCaixa, :VlRecbDin, :VlRecbCheque)"
                                   " ON CONFLICT (CdPessoa, DtResumo) DO UPDATE SET VlDinCaixa = excluded.VlDinCaixa,"
                                   " VlChequeCaixa = excluded.VlChequeCaixa, VlRecbDin = excluded.VlRecbDin,"
                                   " VlRecbCheque = excluded.VlRecbCheque"),
                    {{"CdPessoa", r.cdPessoa},
                     {"DtResumo", r.dia},
                     {"VlDinCaixa", r.dinheiroSistema.arredondaFormatado(2).paraVariant()},
                     {"VlChequeCaixa", r.chequeSistema.arredondaFormatado(2).paraVariant()},
                     {"VlRecbDin", r.dinheiroRecebido.arredondaFormatado(2).paraVariant()},
                     {"VlRecbCheque", r.chequeRecebido.arredondaFormatado(2).paraVariant()}});
    // The operator chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ResumoCaixa"), {QStringLiteral("CdPessoa")}, {QVariantList{r.cdPessoa}},
                                          QStringLiteral("o resumo do caixa"));
    t.confirma();
}

// The operator and day of the result come from the arguments, not from the row; only the four
// amounts are read.
std::optional<ResumoDia> TDAOResumoCaixa::le(const QSqlDatabase& db, int cdPessoa, const QDate& dia)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT VlDinCaixa, VlChequeCaixa, VlRecbDin, VlRecbCheque FROM ResumoCaixa "
                                          "WHERE CdPessoa = :CdPessoa AND DtResumo = :DtResumo"));
    q.executa({{"CdPessoa", cdPessoa}, {"DtResumo", dia}});
    if (!q.proxima())
        return std::nullopt;
    // The indexes follow the SELECT list, which is in the same order as the amounts of ResumoDia.
    // Reorder one and the other has to follow, or cash and cheques change places.
    const auto valor = [&q](int i) { return zv::Currency::deVariant(q.valor(i)).arredondaFormatado(2); };
    return ResumoDia{cdPessoa, dia, valor(0), valor(1), valor(2), valor(3)};
}

QString TDAOResumoCaixa::nome(int cdPessoa, const QDate& dia)
{
    return QStringLiteral("o resumo do caixa do operador %1 de %2").arg(cdPessoa).arg(dia.toString(QStringLiteral("dd/MM/yyyy")));
}

// Rounds a copy and leaves `r` as it was. A page can keep the result as its next loaded copy after
// a save.
ResumoDia TDAOResumoCaixa::comoGravado(const ResumoDia& r)
{
    ResumoDia g = r;
    // Goes through pointers so that the fields of `g` themselves change, not copies of them.
    for (zv::Currency* v : {&g.dinheiroSistema, &g.chequeSistema, &g.dinheiroRecebido, &g.chequeRecebido})
        *v = v->arredondaFormatado(2);
    return g;
}

namespace {

// Both sides of the comparison in salvaCopia come from here, with the same columns in the same
// order. Rounding first keeps a difference below the cent from counting as a change: 10.001 and
// 10.00 both give 10.00.
zv::db::Colunas valoresResumo(const ResumoDia& r)
{
    const ResumoDia g = TDAOResumoCaixa::comoGravado(r);
    return {{QStringLiteral("VlDinCaixa"), g.dinheiroSistema.paraVariant()},
            {QStringLiteral("VlChequeCaixa"), g.chequeSistema.paraVariant()},
            {QStringLiteral("VlRecbDin"), g.dinheiroRecebido.paraVariant()},
            {QStringLiteral("VlRecbCheque"), g.chequeRecebido.paraVariant()}};
}

} // namespace

void TDAOResumoCaixa::salvaCopia(const QSqlDatabase& db, const std::optional<ResumoDia>& carregado, const ResumoDia& r)
{
    zv::db::Transacao t(db);
    // The lock is named by operator and day, for example "ResumoCaixa.21.2026-03-16", so other
    // operators and days do not wait. It must come before the read below: otherwise two stations
    // could both find no row, and the second save would replace the first.
    zv::db::travaAteOFim(db, QStringLiteral("ResumoCaixa.%1.%2").arg(r.cdPessoa).arg(r.dia.toString(Qt::ISODate)));
    const QString registro = nome(r.cdPessoa, r.dia);
    if (!carregado) {
        // A row another station saved since this page read none: its amounts are not this page's to replace.
        if (le(db, r.cdPessoa, r.dia))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, registro);
        salva(db, r);
    } else {
        // The key only locates the row; it is kept apart from the amounts because those alone are
        // compared and written.
        const zv::db::Colunas chave{{QStringLiteral("CdPessoa"), r.cdPessoa}, {QStringLiteral("DtResumo"), r.dia}};
        zv::db::gravaAlteracoes(db, QStringLiteral("ResumoCaixa"), chave, valoresResumo(*carregado), valoresResumo(r), registro);
    }
    t.confirma();
}

QStringList TDAOResumoCaixa::operadoresDoPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT CdPessoa FROM ResumoCaixa WHERE DtResumo >= :DATA1 AND DtResumo <= :DATA2"
                                          " ORDER BY CdPessoa NULLS FIRST"));
    q.executa({{"DATA1", inicio}, {"DATA2", fim}});
    QStringList r;
    while (q.proxima())
        r << QString::number(q.valor(0).toLongLong());
    return r;
}

// Both ends of the period are included. The inner join leaves out a summary whose operator has no
// Pessoa row.
QList<TDAOResumoCaixa::Linha> TDAOResumoCaixa::conferencia(const QSqlDatabase& db, const QDate& inicio, const QDate& fim,
                                                           int cdOperador)
{
    QString sql = QStringLiteral("SELECT P.nmPessoa, R.DtResumo, R.VlDinCaixa, R.VlChequeCaixa, R.VlRecbDin, R.VlRecbCheque"
                                 " FROM ResumoCaixa R JOIN Pessoa P ON P.cdPessoa = R.CdPessoa"
                                 " WHERE R.DtResumo >= :Data1 AND R.DtResumo <= :Data2");
    // This test and the one before the binding must stay alike, so that :cdPessoa is bound exactly
    // when the text contains it.
    if (cdOperador != 0)
        sql += QStringLiteral(" AND R.CdPessoa = :cdPessoa");
    // cdResumo settles the order of several operators on the same day, so repeated readings list
    // them alike.
    sql += QStringLiteral(" ORDER BY R.DtResumo NULLS FIRST, R.cdResumo");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("Data1"), inicio).param(QStringLiteral("Data2"), fim);
    if (cdOperador != 0)
        q.param(QStringLiteral("cdPessoa"), cdOperador);
    q.executa();
    QList<Linha> r;
    while (q.proxima()) {
        Linha l;
        l.operador = q.valor(0).toString();
        l.dia = zv::db::momentoDe(q.valor(1)).date();
        l.dinheiroSistema = zv::Currency::deVariant(q.valor(2)).arredondaFormatado(2);
        l.chequeSistema = zv::Currency::deVariant(q.valor(3)).arredondaFormatado(2);
        l.dinheiroRecebido = zv::Currency::deVariant(q.valor(4)).arredondaFormatado(2);
        l.chequeRecebido = zv::Currency::deVariant(q.valor(5)).arredondaFormatado(2);
        r << l;
    }
    return r;
}

} // namespace zv::caixa
