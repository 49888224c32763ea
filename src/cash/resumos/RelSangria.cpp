/*
 * Lists either the cash withdrawals or the cash supplies of a period and shows them as a report
 * with a total. imprimeListaCofre runs the sequence: permission check, query through leListaCofre,
 * construction of the form, a notice if nothing was found, then the preview. The list type passed
 * in selects both the records read and the report title. The form works from the rows it is handed
 * and does not query the database itself.
 */
#include "cash/resumos/RelSangria.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

using namespace zv::rel;

namespace zv::caixa {

// Returns one LinhaSangria per result row, ordered by entry, or an empty list when nothing
// matches. The joins are inner, so a cash row without a matching Lancto or Pessoa record is left
// out, and one with several matches appears several times and counts as often in the total. Both
// dates are included.
QList<LinhaSangria> leListaCofre(const QSqlDatabase& db, ListaCofre lista, const QDate& inicio, const QDate& fim)
{
    const bool sangria = lista == ListaCofre::Sangrias;
    zv::db::Consulta q(db, QStringLiteral("SELECT C.dsLancamento, C.dtData, P.nmPessoa, L.dsObs, C.vlValor FROM Caixa C"
                                          " JOIN Lancto L ON L.dsLancamento = C.dsLancamento AND L.cdPessoa = C.cdPessoa"
                                          " AND L.dsStatus = C.dsStatus"
                                          " JOIN Pessoa P ON C.cdPessoa = P.cdPessoa"
                                          " WHERE C.dsStatus = 'N' AND (C.dsCaixa = :c1 OR C.dsCaixa = :c2)"
                                          " AND C.dtData >= :dtData1 AND C.dtData <= :dtData2"
                                          " ORDER BY C.dsLancamento NULLS FIRST, C.cdCaixa"));
    // Each list type covers two values of dsCaixa, compared in full and not by prefix, so a
    // further variant needs its own parameter.
    q.executa({{"c1", sangria ? QStringLiteral("Sangria") : QStringLiteral("Suprimento")},
               {"c2", sangria ? QStringLiteral("Sangria Zivavideze") : QStringLiteral("Suprimento Zivavideze")},
               {"dtData1", inicio},
               {"dtData2", fim}});
    QList<LinhaSangria> r;
    while (q.proxima()) {
        LinhaSangria l;
        l.lancamento = q.valor(0).toString();
        l.data = zv::db::momentoDe(q.valor(1)).date();
        l.caixa = q.valor(2).toString();
        // Limits the reason to its first 50 characters; shorter texts stay whole.
        l.motivo = q.valor(3).toString().left(50);
        l.valor = zv::Currency::deVariant(q.valor(4));
        r << l;
    }
    return r;
}

void imprimeListaCofre(QWidget* pai, ListaCofre lista, const QDate& inicio, const QDate& fim)
{
    // Checked before the query runs, so any answer other than "S" ends here without touching the
    // cash records.
    if (VerificaPermissao(QStringLiteral("834"), QStringLiteral("I")) != QLatin1String("S"))
        return;
    TFrmRelSangria rel(lista, inicio, fim, leListaCofre(ConexaoAtual(), lista, inicio, fim), pai);
    // The condition covers the message alone. With no rows the notice appears first and the
    // preview then opens with an empty report.
    if (rel.QRMdRel.dados().quantidade() == 0)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Não foi encontrado lançamentos para este período!"));
    rel.Preview();
}

} // namespace zv::caixa

TFrmRelSangria::TFrmRelSangria(zv::caixa::ListaCofre lista, const QDate& inicio, const QDate& fim,
                               const QList<zv::caixa::LinhaSangria>& linhas, QWidget* parent)
    : TFrmMdRel(parent)
{
    const QString titulo = lista == zv::caixa::ListaCofre::Sangrias ? QStringLiteral("Relatório das sangrias")
                                                                    : QStringLiteral("Relatório dos suprimentos");
    setObjectName(QStringLiteral("FrmRelSangria"));
    setWindowTitle(QStringLiteral("Relatório das sangrias"));
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.imprimeVazio = true;

    QList<QVariantList> dados;
    // The values follow the order of the column names given to defineDados, not that of the
    // printed columns. The amount goes in as a number so it can be masked and summed.
    for (const zv::caixa::LinhaSangria& l : linhas)
        dados.append({l.data, l.lancamento, l.caixa, l.motivo, l.valor.paraDouble()});
    QRMdRel.defineDados(Dados({QStringLiteral("dtdata"), QStringLiteral("dsLancamento"), QStringLiteral("nmPessoa"),
                               QStringLiteral("dsObs"), QStringLiteral("vlValor")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    const QString dia = QStringLiteral("dd/MM/yyyy");
    Banda& cab = QRMdRel.banda(TipoBanda::Titulo, 8);
    QRLblPeriodo = &cab.texto(0, 1, l, 5, QStringLiteral("Período: ") + inicio.toString(dia) + QStringLiteral(" a ")
                                              + fim.toString(dia))
                        .chamado(QStringLiteral("QRLblPeriodo"));

    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
    };
    // Width of the amount column. The reason takes what is left: with l = 190 it is 64 wide, from
    // 95 to 159, and the amount starts at 160.
    const double valor = 30;
    const Coluna cols[] = {{"Data", "dtdata", 0, 22},
                           {"Lançamento", "dsLancamento", 23, 25},
                           {"Caixa", "nmPessoa", 49, 45},
                           {"Motivo", "dsObs", 95, l - 95 - valor - 1},
                           {"Valor", "vlValor", l - valor, valor}};
    Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBand1");
    // Creates heading and field together from one table entry. Formatting is chosen by field name,
    // so renaming a field means updating the comparisons here as well.
    for (const Coluna& k : cols) {
        Elemento& t = colunas.texto(k.x, 1, k.largura, 5, QString::fromUtf8(k.titulo)).negrito();
        Elemento& v = det.campo(k.x, 0, k.largura, 5, QString::fromLatin1(k.campo));
        if (QLatin1String(k.campo) == QLatin1String("vlValor")) {
            t.aDireita();
            v.comMascara(QStringLiteral("#,##0.00")).aDireita();
        } else if (QLatin1String(k.campo) == QLatin1String("dtdata")) {
            v.comMascara(QStringLiteral("dd/mm/yyyy"));
        } else if (QLatin1String(k.campo) == QLatin1String("nmPessoa") || QLatin1String(k.campo) == QLatin1String("dsObs")) {
            // The operator's name and the reason wrap whole; the line grows.
            v.comQuebra().chamado(QStringLiteral("QRDB") + QString::fromLatin1(k.campo));
        }
    }
    colunas.linha(0, 6.5, l, 6.5);

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBand2");
    resumo.linha(0, 0.5, l, 0.5);
    // The caption ends 1 before the amount column, so with l = 190 it runs from 115 to 159.
    resumo.texto(l - valor - 45, 2, 44, 5, QStringLiteral("Total Líquido ->")).negrito().aDireita();
    // The band sums vlValor itself, so no counter is kept or reset here: rows of 50.00 and 120.00
    // print 170.00.
    resumo.total(l - valor, 2, valor, 5, Agregado::Soma, QStringLiteral("vlValor"))
        .comMascara(QStringLiteral("#,##0.00"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprTotal"));
}

#include "moc_RelSangria.cpp"
