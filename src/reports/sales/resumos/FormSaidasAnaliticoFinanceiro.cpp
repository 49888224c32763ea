/*
 * Shows a filter window and, from one set of choices, prints three reports in turn: outgoing
 * launches with financial records, stand-alone sales invoices in the financial records, and
 * outgoing launches without them. The window is described as data and built by the base class. The
 * imprime() without arguments reads the filter once and calls the other overload for each query,
 * which adapts a shared report layout before previewing it.
 */
#include "reports/sales/resumos/FormSaidasAnaliticoFinanceiro.h"

#include "frame/session/TipoMovRelatorio.h"
#include "receipt/relatorios/RelEntCompleto.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace zv::relvendas;

namespace {

// Rows appear in the order they are added: the base's selection rows, this form's fields, the
// period, then the check boxes. The names given here are the keys by which the constructor finds
// the widgets, so both must change together.
DescricaoTelaFiltros descricao()
{
    using namespace PecasFiltro;
    DescricaoTelaFiltros d;
    d.nome = "FrmSaidasAnaliticoFinanceiro";
    d.titulo = QStringLiteral("Relatório de Saídas com Financeiro");
    d.cabecalho = QStringLiteral("Relatório de Saídas com Financeiro");
    d.linhas = TFrmFiltroFinanceiro::linhasSelecao(true);
    d.linhas << QList<PecaFiltro>{rotulo("Label8", QStringLiteral("Lançamento")),
                                  texto("EdtLancamento", 0, QStringLiteral("Selecione o número de um lançamento para filtro no relatório")),
                                  rotulo("Label6", QStringLiteral("CFOP")), texto("EdtCFOP", 4), rotulo("Label7", QStringLiteral("Série")),
                                  texto("EdtSerie", 2)}
             << TFrmFiltroFinanceiro::linhaPeriodo(QStringLiteral("Emitidas de:"))
             << QList<PecaFiltro>{marca("CheckBox3", QStringLiteral("Imprimir IPI e ICMS"), true,
                                        QStringLiteral("Imprime o vendedor para as vendas e a observação para doação/conserto/demonstração")),
                                  marca("CkbCancelados", QStringLiteral("Imprimir cancelados"), false)};
    d.dicaImprimir = QStringLiteral("Imprime o relatório");
    return d;
}

} // namespace

TFrmSaidasAnaliticoFinanceiro::TFrmSaidasAnaliticoFinanceiro(QWidget* parent)
    : TFrmFiltroFinanceiro(descricao(), parent)
{
    // The pieces can be looked up here because the base constructor has already received the
    // description.
    EdtCFOP = peca<QLineEdit>("EdtCFOP");
    EdtSerie = peca<QLineEdit>("EdtSerie");
    CkbCancelados = peca<QCheckBox>("CkbCancelados");
    // The box exists but is hidden, so it cannot be ticked on the screen; it starts unticked.
    CkbCancelados->setVisible(false);
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

FiltroSaidasFinanceiro TFrmSaidasAnaliticoFinanceiro::filtro() const
{
    FiltroSaidasFinanceiro f;
    preencheSelecao(f);
    return f;
}

// Each call makes its own report object, so texts and visibility changed for one report do not
// carry over to the next.
void TFrmSaidasAnaliticoFinanceiro::imprime(const ConsultaPreparada& consulta, const QString& titulo)
{
    auto q = consulta.abre();
    TFrmRelEntCompleto rel(this);
    rel.defineDados(zv::rel::Dados::deConsulta(*q));
    rel.QRMdRel.imprimeVazio = true; // an empty report is shown too, and the run goes on
    // Taxes are only ever switched on here; with the box unticked the layout keeps its own
    // setting.
    if (CheckBox3->isChecked())
        rel.habilitaImpostos(true);
    rel.QRLblCliente->texto = QStringLiteral("Fornecedor");
    // The linked launch of an outgoing launch is the invoice made from it, not a freight bill.
    rel.QRLblConhecimento->texto = QStringLiteral("NF-e  ");
    rel.QRLblRecebimento->visivel = false;
    rel.QRDBRecebimento->visivel = false;
    for (zv::rel::Elemento* e : {rel.QRLblTransportadora, rel.QRLblVlFrete, rel.QRDBFrete, rel.QRLblTotFrete, rel.QRLblTotSubs,
                                 rel.QRLblTotIpi, rel.QRLblTotIcms})
        e->visivel = false;
    rel.defineTitulo(titulo);
    // Groups by the launch number, so every query passed in has to supply a dsLancamento column.
    rel.defineGrupo(QStringLiteral("dsLancamento"));
    rel.Preview();
}

void TFrmSaidasAnaliticoFinanceiro::imprime()
{
    TipoMovRelatorio = QStringLiteral("0");
    // Filter and period text are taken before the first preview, so the three reports share the
    // same choices and their titles the same period.
    const FiltroSaidasFinanceiro f = filtro();
    const QString periodo = textoPeriodo();
    imprime(consultaSaidasComFinanceiro(f), QStringLiteral("Relatório de Saídas com Financeiro   ") + periodo);
    imprime(consultaNfVendaAvulsa(f), QStringLiteral("Relatório dos lançamentos de NF Venda avulsos no financeiro    ") + periodo);
    // The value is shared beyond this form, so it is set again for the third report and does not
    // depend on what the earlier previews left in it.
    TipoMovRelatorio = QStringLiteral("0");
    imprime(consultaSaidasSemFinanceiro(f), QStringLiteral("Relatório de Saídas sem Financeiro   ") + periodo);
}

#include "moc_FormSaidasAnaliticoFinanceiro.cpp"
