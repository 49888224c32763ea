/*
 * The constructor does all the work: it words the title, runs the prepared list in the report's
 * own query and lays out the column headings, the detail and the closing band. The situation and
 * period only word the title and filter nothing, so the caller must pass the same ones the
 * prepared query was built from.
 */
#include "people/telemarketing/RelTelemarketing.h"

#include "people/pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::totalListados;
using zv::cadastros::SituacaoLigacao;

QString TFrmRelTelemarketing::titulo(SituacaoLigacao situacao, const QDate& inicio, const QDate& fim)
{
    QString t;
    switch (situacao) {
    case SituacaoLigacao::Realizadas:
        t = QStringLiteral("Ligações realizadas de ");
        break;
    case SituacaoLigacao::ARealizar:
        t = QStringLiteral("Ligações a realizar de ");
        break;
    case SituacaoLigacao::Todas:
        t = QStringLiteral("Todas as ligações agendadas de ");
        break;
    }
    // In a QDate format "MM" is the month and "mm" would be minutes; an invalid date becomes empty
    // text.
    return t + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
}

TFrmRelTelemarketing::TFrmRelTelemarketing(const ConsultaPreparada& lista, SituacaoLigacao situacao, const QDate& inicio,
                                           const QDate& fim, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelTelemarketing"));
    // One text serves the window caption, the report and the title label, so the three cannot
    // differ.
    const QString t = titulo(situacao, inicio, fim);
    setWindowTitle(t);
    QRMdRel.titulo = t;
    QRLblTitulo->texto = t;

    // The statement runs again here, so the print shows the rows as they are now, not those the
    // screen loaded earlier.
    lista.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    const double l = QRMdRel.larguraUtil();
    // The detail band repeats these positions and widths (0/18, 22/100, 126/24, and 152 for the
    // last column); move a heading and its field together.
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    cabecalho.texto(0, 1, 18, 5, QStringLiteral("Código")).negrito().aDireita().chamado(QStringLiteral("QRLblCodigo"));
    cabecalho.texto(22, 1, 100, 5, QStringLiteral("Cliente")).negrito().chamado(QStringLiteral("QRLblCliente"));
    cabecalho.texto(126, 1, 24, 5, QStringLiteral("Ligar_Dia")).negrito().chamado(QStringLiteral("QRLblLigarDia"));
    cabecalho.texto(152, 1, l - 152, 5, QStringLiteral("Ligação_Realizada")).negrito().chamado(QStringLiteral("QRLblLigacao"));
    cabecalho.linha(0, 6.5, l, 6.5);

    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 11);
    detalhe.campo(0, 0, 18, 5, QStringLiteral("Código")).aDireita().chamado(QStringLiteral("QRDBCodigo"));
    detalhe.campo(22, 0, 100, 5, QStringLiteral("Cliente")).chamado(QStringLiteral("QRDBCliente"));
    detalhe.campo(126, 0, 24, 5, QStringLiteral("Ligar_Dia")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBLigarDia"));
    detalhe.campo(152, 0, 24, 5, QStringLiteral("DT_Ligacao")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBLigacao"));
    // The dialogue starts at 5.5, under the first row of fields (5 high), and lines up with the
    // customer's name at 22. Wrapping and stretching let a long text go on below its nominal
    // height of 5.
    Elemento& dialogo = detalhe.campo(22, 5.5, l - 22, 5, QStringLiteral("dsMemo")).chamado(QStringLiteral("QRDBDialogo"));
    dialogo.quebraLinha = true;
    dialogo.estica = true;

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    totalListados(resumo);
}

#include "moc_RelTelemarketing.cpp"
