/*
 * Describes the entry report's filter screen and, for each print run, turns one filter into up to
 * three reports shown one after the other. The parameterless imprime() checks the cost centre
 * codes, builds the titles and calls the two-argument imprime() with a different query each time.
 * That overload opens the query, fills a fresh TFrmRelEntCompleto and reports back whether there
 * were rows. The filter is taken once, so the three reports cover the same selection.
 */
#include "receipt/relatorios/RelEntradaComp.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/TipoMovRelatorio.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Mensagens.h"
#include "receipt/relatorios/RelEntCompleto.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace zv::recebimento;

namespace {

// A free function because the base constructor needs the description before this object's own
// members exist. The piece names must match those looked up by peca here and in the base class,
// and the option order fixes the indexes tested in filtro().
DescricaoTelaFiltros descricao()
{
    using namespace PecasFiltro;
    DescricaoTelaFiltros d;
    d.nome = "FrmRelEntradaComp";
    d.titulo = QStringLiteral("Relatório de Entradas");
    d.cabecalho = QStringLiteral("Relatório de Entradas com Financeiro");
    d.linhas = TFrmFiltroFinanceiro::linhasSelecao(false);
    d.linhas << TFrmFiltroFinanceiro::linhaPeriodo(QStringLiteral("Emitidas de"))
             << QList<PecaFiltro>{opcoes("RadioGroup1", QStringLiteral("Pesquisar por data de"),
                                         {QStringLiteral("Emissão"), QStringLiteral("Recebimento")}, 0),
                                  opcoes("RadioGroup2", QStringLiteral("Imprimir"),
                                         {QStringLiteral("Razão Social"), QStringLiteral("Nome de Fantasia")}, 1)}
             << QList<PecaFiltro>{rotulo("Label8", QStringLiteral("Lançamento/Conhecimento")), texto("EdtLancamento", 12)}
             << QList<PecaFiltro>{rotulo("Label5", QStringLiteral("Digite o código do centro de custo Icms Substituto e Conhecimento de Frete")),
                                  texto("Edit1", 9), texto("Edit2", 9)}
             << QList<PecaFiltro>{nota(QStringLiteral(
                    "Somente constarão neste relatório as Notas Fiscais de compra de mercadorias para revenda, e os seus respectivos "
                    "lançamentos de Frete e ICMS Subistituto relacionados as notas fiscais, e cujos os códigos dos respectivos Centros "
                    "de Custos sejam informados nos campos ao lado."))}
             << QList<PecaFiltro>{marca("CheckBox3", QStringLiteral("Imprimir IPI e ICMS"), true)};
    return d;
}

} // namespace

TFrmRelEntradaComp::TFrmRelEntradaComp(QWidget* parent)
    : TFrmFiltroFinanceiro(descricao(), parent)
{
    RadioGroup1 = peca<TGrupoOpcoes>("RadioGroup1");
    RadioGroup2 = peca<TGrupoOpcoes>("RadioGroup2");
    Edit1 = peca<QLineEdit>("Edit1");
    Edit2 = peca<QLineEdit>("Edit2");
    // Both boxes accept digits only, but they may still be left empty; their content is checked
    // again when printing starts.
    for (QLineEdit* e : {Edit1, Edit2}) {
        AplicaFiltro(e, Filtro::SoDigito);
        e->setMaximumWidth(90);
    }
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RadioGroup1Click(); });
    // The screen deletes itself on closing, so it has to be created with new, and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays last, so that the pieces and the connection above are in place when it runs.
    cria();
}

void TFrmRelEntradaComp::RadioGroup1Click()
{
    // The caption also feeds textoPeriodo(), so this choice decides whether the report titles
    // speak of issue or receipt dates.
    Label1->setText(RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Recebidas de: ") : QStringLiteral("Emitidas de: "));
}

// Adds this report's own choices to the common selection. Indexes follow the option lists: 1 in
// RadioGroup1 is "Recebimento", 0 in RadioGroup2 is "Razão Social".
FiltroEntradaCompleta TFrmRelEntradaComp::filtro() const
{
    FiltroEntradaCompleta f;
    preencheSelecao(f);
    f.porRecebimento = RadioGroup1->ItemIndex() == 1;
    f.razaoSocial = RadioGroup2->ItemIndex() == 0;
    f.tipo1 = Edit1->text();
    f.tipo2 = Edit2->text();
    return f;
}

bool TFrmRelEntradaComp::imprime(const ConsultaPreparada& consulta, const QString& titulo)
{
    // Declared before the form, so the query is destroyed after it and stays open during the
    // preview.
    auto q = consulta.abre();
    TFrmRelEntCompleto rel(this);
    rel.defineDados(zv::rel::Dados::deConsulta(*q));
    // Without rows nothing is shown, and the caller learns it from the false result and decides
    // whether to tell the user.
    if (rel.vazio())
        return false;
    rel.habilitaImpostos(CheckBox3->isChecked());
    // The form's built-in caption is "Cliente", as the sales report also prints on it; here the
    // person is a supplier.
    rel.QRLblCliente->texto = QStringLiteral("Fornecedor");
    rel.defineTitulo(titulo);
    rel.defineGrupo(QStringLiteral("dsLancamento"));
    rel.Preview();
    return true;
}

void TFrmRelEntradaComp::imprime()
{
    OrigemRelatorio = QStringLiteral("0");
    FiltroEntradaCompleta f;
    try {
        f = filtro();
        // Called only for the exception it raises on codes it does not accept. Doing so before the
        // first query means a refused code stops the run with no report shown.
        tiposLancamento(f.tipo1, f.tipo2);
    } catch (const std::exception& e) {
        zv::mensagens().avisa(QString::fromUtf8(e.what()));
        Edit1->setFocus();
        return;
    }
    const QString periodo = textoPeriodo();
    QString titulo1 = QStringLiteral("Relatório de Entrada Analítico com Financeiro   ") + periodo;
    // Blanks alone count as no launch number. With " 123 " typed, the title ends in "Lancto nº - >
    // 123"; the other two titles never carry the number.
    if (!f.lancamento.trimmed().isEmpty())
        titulo1 += QStringLiteral(" Lancto nº - > ") + f.lancamento.trimmed();
    // An empty first report only brings a notice; the run goes on, since the other two queries may
    // still have rows.
    if (!imprime(consultaEntradasComFinanceiro(f), titulo1))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para esse período"),
                               QStringLiteral("Aviso"));
    // The result is ignored here, so an empty second report is skipped without a message.
    imprime(consultaNotasSomentePagar(f),
            QStringLiteral("Relatório de NF Compra, lançadons somente no contas a pagar    ") + periodo);
    if (!imprime(consultaEntradasSemFinanceiro(f), QStringLiteral("Relatório de Entradas sem Financeiro   ") + periodo))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para esse período"),
                               QStringLiteral("Aviso"));
}

#include "moc_RelEntradaComp.cpp"
