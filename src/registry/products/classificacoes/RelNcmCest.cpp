/*
 * Lays out a report of the distinct fiscal classifications used by active products. The
 * constructor does all the work: it runs the statement from sql(), hands the rows to QuickRep1 and
 * builds the bands over them. The bands find their values by the statement's column aliases, so an
 * alias changed in one place must change in the other.
 */
#include "products/classificacoes/RelNcmCest.h"

#include "platform/db/Consulta.h"
#include "frame/forms/TelaMdi.h"

using namespace zv::rel;

namespace zv::cadprodutos {

// DISTINCT works on all six columns, so one NCM and CEST with two PIS rates gives two rows. The
// inner join drops products without a classification, while the left join keeps a classification
// without CEST, with CEST null. NULLS FIRST is spelled out because PostgreSQL would otherwise sort
// nulls last and SQLite first.
QString TFrmRelNcmCest::sql()
{
    return QStringLiteral(
        "SELECT DISTINCT C.cdClassificacao AS NCM, T.CEST, SUBSTR(C.dsPIS, 1, 2) AS CST, C.nrPIS AS PIS, "
        "C.nrCOFINS AS COFINS, SUBSTR(C.dsCOFINS, 1, 2) AS CSTCOFINS "
        "FROM Produto P INNER JOIN ClFiscal C ON P.cdClassificacaoFiscal = C.cdCodigo "
        "LEFT JOIN TB_CEST T ON C.IdCEST = T.idCEST "
        "WHERE P.dsAtivo = 'S' "
        "ORDER BY NCM NULLS FIRST, CEST NULLS FIRST, CST NULLS FIRST, CSTCOFINS NULLS FIRST, PIS NULLS FIRST, COFINS NULLS FIRST");
}

TFrmRelNcmCest::TFrmRelNcmCest(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("FrmRelNcmCest"));
    setWindowTitle(QStringLiteral("Relação de NCM presentes nos produtos ativos"));
    QRLabel8->texto = QStringLiteral("Relação de NCM presentes nos produtos ativos");
    QRLabel8->visivel = true;
    QuickRep1.imprimeVazio = true;

    zv::db::Consulta q(TTelaMdi::db(), sql());
    q.executa();
    QuickRep1.defineDados(Dados::deConsulta(q));

    struct Coluna {
        const char* titulo;
        const char* rotulo;
        const char* campo;
        const char* nome;
        double x, largura;
        bool taxa;
    };
    // Each entry makes a heading and the value below it at the same x and width, which keeps them
    // aligned. A column must end before the next begins: PIS runs from 82 to 110 and CST COFINS
    // starts at 118.
    const Coluna colunas[] = {
        {"NCM", "QRLblNCM", "NCM", "QRDBNCM", 0, 28, false},
        {"CEST", "QRLblCEST", "CEST", "QRDBCEST", 30, 24, false},
        {"CST PIS", "QRLblCSTPis", "CST", "QRDBCSTPis", 58, 22, false},
        {"Alíquota PIS", "QRLblPIS", "PIS", "QRDBPIS", 82, 28, true},
        {"CST COFINS", "QRLblCSTCofins", "CSTCOFINS", "QRDBCSTCofins", 118, 26, false},
        {"Alíquota COFINS", "QRLblCOFINS", "COFINS", "QRDBCOFINS", 148, 34, true},
    };
    const double l = QuickRep1.larguraUtil();
    Banda& titulos = QuickRep1.banda(TipoBanda::CabecalhoColunas, 8);
    titulos.nome = QStringLiteral("QRBandTitulos");
    Banda& det = QuickRep1.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBandDetalhe");
    for (const Coluna& c : colunas) {
        Elemento& t = titulos.texto(c.x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito().chamado(QString::fromLatin1(c.rotulo));
        Elemento& v = det.campo(c.x, 0, c.largura, 5, QString::fromLatin1(c.campo)).chamado(QString::fromLatin1(c.nome));
        if (c.taxa) {
            t.aDireita();
            v.comMascara(QStringLiteral("#,##0.00")).aDireita();
        }
    }
    titulos.linha(0, 7.5, l, 7.5);

    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBandResumo");
    resumo.linha(0, 1, l, 1);
    resumo.texto(0, 3, 24, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(26, 3, 20, 5, Agregado::Contagem, QStringLiteral("NCM")).negrito().chamado(QStringLiteral("QRExprListados"));
}

} // namespace zv::cadprodutos

#include "moc_RelNcmCest.cpp"
