/*
 * Lays out a sales summary with one printed line per salesperson and a totals band. The
 * constructor does all the work: a single table of columns drives the headings, the detail fields
 * and the sums, so adding or moving a column is one edit there. The query must supply each column
 * named in that table, and the caller fills the QrlDados line, which starts empty.
 */
#include "payables/comissao/RelComissaoGrupoSintetico.h"

using namespace zv::rel;

TFrmRelComissaoGrupoSintetico::TFrmRelComissaoGrupoSintetico(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelComissaoGrupoSintetico"));
    setWindowTitle(QStringLiteral("RESUMO DAS VENDAS"));
    QRMdRel.titulo = QStringLiteral("RESUMO DAS VENDAS");
    QRLblTitulo->texto = QStringLiteral("RESUMO DAS VENDAS");
    const double l = QRMdRel.larguraUtil();
    const QString mascara = QStringLiteral("#,##0.00");

    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    titulos.nome = QStringLiteral("QRBandTitulos");
    QrlDados = &titulos.texto(0, 0.5, l, 5, QString()).negrito().chamado(QStringLiteral("QrlDados"));
    const struct {
        const char* titulo;
        const char* letra;
        const char* coluna;
        double x, largura;
    } cols[] = {{"Código", "", "CDCOMISSAO", 0, 16},
                {"Vendedor", "", "NMPESSOA", 18, 62},
                {"R$ Valor Vendas", "A", "VLVENDAS", 82, 27},
                {"R$ Devoluções", "B", "VLDEVOLUCOES", 111, 27},
                {"R$ Diferença", "A - B", "DIFERENCA", 140, 27},
                {"R$ Comissão", "", "VLCOMISSAO", 169, l - 169}};
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBand1");
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.nome = QStringLiteral("QRBand2");
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(18, 1.5, 40, 5, QStringLiteral("Totais R$")).negrito();
    for (const auto& c : cols) {
        // The position decides the kind of column: x = 0 and 18 are text, while 82, 111, 140 and
        // 169 are money and also get the mask, right alignment and a sum.
        const bool valor = c.x > 80;
        Elemento& t = titulos.texto(c.x, 11, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        // Letters sit at height 6, just above the caption at 11, so "A - B" explains the
        // difference column.
        if (*c.letra)
            titulos.texto(c.x, 6, c.largura, 5, QString::fromLatin1(c.letra)).negrito().aDireita();
        Elemento& campo = det.campo(c.x, 0, c.largura, 5, QString::fromLatin1(c.coluna)).chamado(QString::fromLatin1(c.coluna));
        if (QLatin1String(c.coluna) == QLatin1String("NMPESSOA"))
            campo.comQuebra(); // the salesperson's whole name; the line grows
        if (!valor)
            continue;
        t.aDireita();
        campo.comMascara(mascara).aDireita();
        // VLVENDAS, for example, is summed in an element named QrlTotVLVENDAS.
        resumo.total(c.x, 1.5, c.largura, 5, Agregado::Soma, QString::fromLatin1(c.coluna)).emMoeda().comMascara(mascara)
            .negrito().aDireita().chamado(QStringLiteral("QrlTot") + QString::fromLatin1(c.coluna));
    }
    titulos.linha(0, 16.5, l, 16.5);
}

#include "moc_RelComissaoGrupoSintetico.cpp"
