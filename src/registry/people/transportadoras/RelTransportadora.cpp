/*
 * Lays out the printed carrier list in bands: column titles, one detail per row and a closing
 * total. The constructor only places elements; the rows come later from the statement the caller
 * runs, and the filter labels it keeps are filled by the caller before the preview.
 */
#include "people/transportadoras/RelTransportadora.h"

#include "people/pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::colunasEnderecos;
using zv::cadastros::totalListados;

TFrmRelTransportadora::TFrmRelTransportadora(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelTransportadora"));
    setWindowTitle(QStringLiteral("Relatório de Transportadora"));
    QRMdRel.titulo = QStringLiteral("Relatório de Transportadoras");
    QRLblTitulo->texto = QStringLiteral("Relatório de Transportadoras");

    const double l = cartaPaisagem();

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 10);
    const auto c = colunasEnderecos(cabecalho, detalhe, QStringLiteral("Transportadora"), l);
    QRLblPessoa = c.pessoa;
    QRLblAtivo = c.ativo;
    // The documents' line: the kind's documents come with the row (the statement reads them).
    cabecalho.texto(18, 12, 72, 5, QStringLiteral("C.P.F/C.G.G.")).negrito().chamado(QStringLiteral("QRLblDocumento"));
    cabecalho.texto(92, 12, 72, 5, QStringLiteral("I.E./C.I.")).negrito().chamado(QStringLiteral("QRLblDocumento2"));
    // Both documents repeat the left edge and width of their titles, 18 and 92 by 72, so they line
    // up; the first ends at 90, 2 short of the second.
    QRLblCGC = &detalhe.campo(18, 5, 72, 5, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRLblCGC"));
    QRLblIE = &detalhe.campo(92, 5, 72, 5, QStringLiteral("dsDocumento2")).chamado(QStringLiteral("QRLblIE"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    totalListados(resumo);
}

#include "moc_RelTransportadora.cpp"
