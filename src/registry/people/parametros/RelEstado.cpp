/*
 * Runs the query of states and tax rates in the constructor, then builds the report from a table
 * of columns. One pass over that table places each heading and the field beneath it, so the two
 * bands cannot drift apart, and a summary band counts the states listed.
 */
#include "people/parametros/RelEstado.h"

#include "platform/report/Relatorio.h"

using namespace zv::rel;

TFrmRelEstado::TFrmRelEstado(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelEstado"));
    setWindowTitle(QStringLiteral("Relatório de Estados"));
    QRMdRel.titulo = QStringLiteral("Relatório de Estados");
    QRLblTitulo->texto = QStringLiteral("Relatório de Estados Com Impostos");
    ADOQryRelDados.prepara(QStringLiteral("SELECT dsUf, nmEstado, nrIcms, nrConfins, nrPis, nrImpRenda, nrContSocial, nrIss, nrIpi, "
                                          "nrSimples FROM Estado ORDER BY dsUf"));
    ADOQryRelDados.executa();

    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
    };
    // Array order is print order from left to right, and each field name must also appear in the
    // SELECT above.
    static const Coluna colunas[] = {{"UF", "dsUf", 10},          {"Estado", "nmEstado", 44},   {"Icms", "nrIcms", 16},
                                     {"Cofins", "nrConfins", 16}, {"Pis", "nrPis", 16},         {"I.Renda", "nrImpRenda", 16},
                                     {"C.Social", "nrContSocial", 17}, {"Iss", "nrIss", 16},    {"Ipi", "nrIpi", 16},
                                     {"Simples", "nrSimples", 17}};
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    double x = 0;
    for (const Coluna& c : colunas) {
        // Tells rate columns from the first two by position: UF starts at 0, Estado at 0 + 10 + 1
        // = 11 and Icms at 11 + 44 + 1 = 56, the first at or past 54. Widening or reordering the
        // leading columns can change which ones are right-aligned and shown with two decimals.
        const bool taxa = x >= 54;
        const QString nome = QString::fromLatin1(c.campo);
        Elemento& titulo = cabecalho.texto(x, 1, c.largura, 5, QString::fromLatin1(c.titulo)).negrito();
        titulo.chamado(QStringLiteral("QRLbl") + nome);
        Elemento& valor = detalhe.campo(x, 0, c.largura, 5, nome).chamado(QStringLiteral("QRDB") + nome);
        if (taxa) {
            titulo.aDireita();
            valor.comMascara(QStringLiteral("##0.00")).aDireita();
        }
        x += c.largura + 1;
    }
    cabecalho.linha(0, 6.5, QRMdRel.larguraUtil(), 6.5);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}

#include "moc_RelEstado.cpp"
