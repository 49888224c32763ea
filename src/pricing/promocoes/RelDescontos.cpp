/*
 * Turns a prepared promotions statement into a printed landscape report or a workbook. The report
 * constructor runs the statement at once and then lays out its bands from one column table, so a
 * heading and the value below it share position and width. The export takes its columns from the
 * result itself and follows whatever the statement returns, while the report needs the field names
 * in its table. Neither path sorts or filters rows; that is left to the statement.
 */
#include "pricing/promocoes/RelDescontos.h"

#include "frame/store/ConsultaPreparada.h"
#include "frame/store/NEGLoja.h"
#include "platform/report/Relatorio.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QSqlRecord>

using namespace zv::rel;

namespace zv::precos {

TFrmRelDescontos::TFrmRelDescontos(const ConsultaPreparada& consulta, const QString& subtitulo, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelDescontos"));
    setWindowTitle(QStringLiteral("Descontos de produtos agendados"));
    QRMdRel.titulo = QStringLiteral("Produtos em promoção");
    QRLblTitulo->texto = QStringLiteral("Produtos em promoção");
    // Eleven columns (236 mm): landscape, or the dates would fall off the page.
    cartaPaisagem();
    consulta.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        bool valor;
    };
    // campo has to match a column name the statement returns, accents included; titulo is just the
    // printed heading, so Promoção can stand twice, for the retail and the wholesale promotional
    // price.
    static const Coluna colunas[] = {
        {"Código", "Código", 12, false},        {"Cód. barras", "Código_Barras", 24, false}, {"Referência", "Referência", 18, false},
        {"Descrição", "Descrição", 56, false},  {"P.varejo", "ValorVenda", 15, true},        {"Promoção", "ValorPromocao", 15, true},
        {"P.Atacado", "ValorAtacado", 15, true}, {"Promoção", "PromocaoAtacado", 15, true},  {"Estoque", "Estoque", 15, true},
        {"Data inicial", "Inicio", 20, false},  {"Data final", "Final", 20, false}};
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    cabecalho.texto(0, 0, 200, 5, subtitulo).chamado(QStringLiteral("QRLblSubTitulo"));
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    double x = 0;
    for (const Coluna& c : colunas) {
        Elemento& t = cabecalho.texto(x, 7, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = detalhe.campo(x, 0, c.largura, 5, QString::fromUtf8(c.campo));
        if (c.valor) {
            t.aDireita();
            v.comMascara(QStringLiteral("0.00")).aDireita();
        } else {
            v.comQuebra(); // a long reference or description wraps within its column
        }
        // One millimetre separates the columns: the first starts at 0, the second at 12 + 1 = 13,
        // the third at 13 + 24 + 1 = 38.
        x += c.largura + 1;
    }
    cabecalho.linha(0, 12.5, QRMdRel.larguraUtil(), 12.5);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}

QString exportaPlanilha(const ConsultaPreparada& consulta, const QString& arquivo)
{
    auto q = consulta.abre();
    zv::planilha::EscritorXlsx x(arquivo);
    x.novaPlanilha();
    const QSqlRecord campos = q->registro();
    for (int c = 0; c < campos.count(); ++c)
        x.escreveNegrito(1, c + 1, campos.fieldName(c));
    // A statement with no rows still gives a workbook with its headings.
    int linha = 2;
    while (q->proxima()) {
        for (int c = 0; c < campos.count(); ++c)
            x.escreve(linha, c + 1, q->valor(c));
        ++linha;
    }
    x.ajustaColunas();
    // The workbook is closed before its path is handed over, so the program that opens it reads a
    // finished file.
    x.fecha();
    TNEGLoja::AbrirPlanilha(arquivo);
    return arquivo;
}

} // namespace zv::precos

#include "moc_RelDescontos.cpp"
