/*
 * Lays out the printed bookings report. The constructor does all the work: it runs the statement
 * it is given, notes whether there is a first row, then defines the column header, the seller
 * group, the detail line and the summary. Fields are tied to the query by column name, so the
 * aliases Cliente and Funcionario in the SELECT must stay as they are.
 */
#include "people/agendamento/RelAgendamento.h"

#include "people/pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::totalListados;

// The dates are only printed; the filtering is already bound in `consulta`, so the caller must
// pass the same period to both.
TFrmRelAgendamento::TFrmRelAgendamento(const ConsultaPreparada& consulta, const QDate& inicio, const QDate& fim, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelAgendamento"));
    const QString titulo = QStringLiteral("Relatório de Agendamentos de Pré-Vendas");
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;

    consulta.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();
    // next() also moves the query onto its first row, so it is no longer before the start.
    m_temDados = ADOQryRelDados.query().next();

    const double l = QRMdRel.larguraUtil();
    // The period, then the seller's title above the group lines and the booking columns below it.
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 19);
    cabecalho.texto(0, 0, 48, 5, QStringLiteral("Período de Agendamentos:")).negrito().chamado(QStringLiteral("QRLblPeriodoTitulo"));
    cabecalho.texto(49, 0, 70, 5, QStringLiteral("De ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                     + fim.toString(QStringLiteral("dd/MM/yyyy")))
        .chamado(QStringLiteral("QrlPeriodo"));
    // The titles take two rows within the 19-high band: this one spans 6 to 11, the booking
    // columns 12 to 17, and the rule sits at 18.
    cabecalho.texto(0, 6, 40, 5, QStringLiteral("Vendedor")).negrito().chamado(QStringLiteral("QRLblVendedor"));
    // The left positions 10, 110 and 150 are repeated in the detail band; move both together or
    // titles and values drift apart.
    cabecalho.texto(10, 12, 90, 5, QStringLiteral("Cliente")).negrito().chamado(QStringLiteral("QRLblCliente"));
    cabecalho.texto(110, 12, 30, 5, QStringLiteral("Data Agendada")).negrito().chamado(QStringLiteral("QRLblDataAgendada"));
    cabecalho.texto(150, 12, 30, 5, QStringLiteral("Data da Baixa")).negrito().chamado(QStringLiteral("QRLblDataBaixa"));
    cabecalho.linha(0, 18, l, 18);

    // One group per seller by his code: two sellers of one name are two groups.
    Grupo& vendedor = QRMdRel.grupo(QStringLiteral("cod_usuario"));
    Banda& cabGrupo = vendedor.cabecalho(7);
    cabGrupo.campo(0, 1, l, 5, QStringLiteral("Funcionario")).negrito().chamado(QStringLiteral("QRDBFuncionario"));

    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(10, 0, 98, 5, QStringLiteral("Cliente")).chamado(QStringLiteral("QRDBCliente"));
    // The month is "mm" in this mask, whereas the QDate format of the period needs "MM", since
    // "mm" there means minutes.
    detalhe.campo(110, 0, 30, 5, QStringLiteral("dt_agendamento")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBDtAgendamento"));
    // In a report by booked day this can be null, for a booking not yet settled.
    detalhe.campo(150, 0, 30, 5, QStringLiteral("dt_baixa")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBDtBaixa"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    totalListados(resumo);
}

#include "moc_RelAgendamento.cpp"
