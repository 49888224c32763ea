/*
 * Turns the rows of the book query into the panel's lines and takes the pre-sale boxes from the
 * last row, next to the fixed choices for lining and shift.
 */
#include "sales/escolar/PainelLivros.h"

#include "frame/util/FuncoesTexto.h"

namespace zv::vendas::escolar {

QStringList tiposForracao()
{
    return {QStringLiteral("Vinitac"), QStringLiteral("NF/NE"), QString::fromUtf8("Só Forrar"), QString::fromUtf8("Só etiquetar"),
            QString::fromUtf8("Observação"), QStringLiteral("Personalizado"), QStringLiteral("Nenhuma")};
}

QStringList turnos() { return {QString(), QString::fromUtf8("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite")}; }

PainelLivros PainelLivros::carrega(const QSqlDatabase& db, const FiltrosEscolares& f)
{
    PainelLivros p;
    // Spaces alone count as no number; the empty panel goes back with temLinhas false.
    if (f.cdCliente <= 0 && f.prevenda.trimmed().isEmpty())
        return p;
    const zv::rel::Dados d = livrosPainel(db, f);
    const auto v = [&d](int i, const char* c) { return d.valor(i, QString::fromLatin1(c)); };
    for (int i = 0; i < d.quantidade(); ++i)
        p.linhas << LinhaLivro{v(i, "TITULO").toString(), v(i, "nrQtd").toDouble(), v(i, "Recebido").toDouble(),
                               v(i, "observacao").toString(), v(i, "cdIteLcto").toInt(), v(i, "nrOrcamento").toInt()};
    if (d.vazio())
        return p;
    // Not below 0, since the empty result has returned above. When the rows come from several
    // pre-sales, the last one fills the boxes.
    const int u = d.quantidade() - 1;
    p.temLinhas = true;
    p.forracao = v(u, "tipoForracao").toString();
    // Position 5, counted from 0, is "Personalizado"; an item inserted before it in tiposForracao
    // would shift this default.
    if (p.forracao.isEmpty())
        p.forracao = tiposForracao().at(5);
    // No sequential is an empty box on both engines (a NULL number reads "0" on PostgreSQL).
    p.sequencial = ::texto(v(u, "nrOrcamentoDia"));
    p.turno = v(u, "cdTurno").toInt();
    p.memo = v(u, "dsMemo").toString();
    p.cdLista = v(u, "cdLista").toString().trimmed();
    p.cdEscola = v(u, "cdEscola").toInt();
    p.cdSerie = v(u, "cdSerie").toInt();
    return p;
}

} // namespace zv::vendas::escolar
