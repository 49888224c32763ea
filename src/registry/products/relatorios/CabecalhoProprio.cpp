/*
 * Builds the common parts of reports that have no base form: first the page header, then the title
 * and detail bands from a table of columns. Both functions add to the caller's report, and what
 * they return refers to elements inside it, so it must not be used after the report is gone.
 */
#include "products/relatorios/CabecalhoProprio.h"

#include "platform/report/Visualizador.h"

using namespace zv::rel;

CabecalhoProprio montaCabecalhoProprio(Relatorio& r, const QString& empresa, const QString& titulo)
{
    // The paper is set before the usable width is read, as the positions below derive from that
    // width.
    r.definePapel(Papel::Carta);
    r.imprimeVazio = true;
    r.titulo = titulo;
    r.antesDeImprimir = [] { Visualizador::maximizaTodos(); };
    const double l = r.larguraUtil();
    Banda& b = r.banda(TipoBanda::CabecalhoPagina, 17);
    b.nome = QStringLiteral("QRBandCabecalho");
    CabecalhoProprio c;
    c.QRLblEmpresa = &b.texto(0, 0, l - 50, 6, empresa).negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblEmpresa"));
    b.texto(l - 48, 0, 24, 5, QStringLiteral("Página:")).aDireita().chamado(QStringLiteral("QRLblPagina"));
    b.sistema(l - 23, 0, 23, 5, Sistema::Pagina).aDireita().chamado(QStringLiteral("QRSysPagina"));
    b.sistema(l - 48, 5.5, 48, 5, Sistema::Data).aDireita().chamado(QStringLiteral("QRSysData"));
    c.QRLblTitulo = &b.texto(0, 9, l, 6, titulo).negrito().tamanhoFonte(11).centralizado().chamado(QStringLiteral("QRLblTitulo"));
    b.linha(0, 16, l, 16);
    return c;
}

Banda& montaColunasProprias(Relatorio& r, std::span<const ColunaPropria> colunas)
{
    Banda& titulos = r.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& det = r.banda(TipoBanda::Detalhe, 5);
    for (const ColunaPropria& c : colunas) {
        const QString nome = QString::fromUtf8(c.nome);
        Elemento& t = titulos.texto(c.x, 0, c.largura, 5, QString::fromUtf8(c.titulo)).negrito()
                          .chamado(QStringLiteral("QRLbl") + nome);
        // A null mask becomes an empty string here. With nome "Total" the pair is named QRLblTotal
        // and QRDBTotal.
        Elemento& d = det.campo(c.x, 0, c.largura, 5, QString::fromUtf8(c.campo)).comMascara(QString::fromUtf8(c.mascara))
                          .chamado(QStringLiteral("QRDB") + nome);
        if (c.direita) {
            t.aDireita();
            d.aDireita();
        }
    }
    const double l = r.larguraUtil();
    titulos.linha(0, 5.5, l, 5.5);
    return det;
}
