/*
 * Drives the receivables print page over the widgets of the accounts form. The constructor
 * relabels the form's option groups, adds its own boxes and connects the choices; the click steps
 * then keep kind, filter and grouping consistent with each other. Printing starts in the base
 * class, which disables the button and calls `imprime`: that checks the filter value, hands the
 * bank-account kind to the form's own print, and otherwise turns the choices into a query whose
 * rows are either previewed or exported.
 */
#include "receivables/relatorios/PaginaRelReceber.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/Mensagens.h"
#include "receivables/contas/MdContas.h"
#include "receivables/relatorios/RelReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zv::receber;

namespace {
// Must match the text of the cards' item exactly: `imprime` compares the combo with it to accept a
// filter that has no code.
const QString kTodos = QStringLiteral("(Todos)");
} // namespace

// Hands out a reference to one shared function, so assigning to it changes the export's file name
// for every page from then on. The default is evaluated at each export and gives a name stamped
// with the time to the millisecond.
std::function<QString()>& TPaginaRelReceber::arquivoExportacao()
{
    static std::function<QString()> f = [] { return arquivoTemporario(QStringLiteral("ContasReceber")); };
    return f;
}

TPaginaRelReceber::TPaginaRelReceber(TFrmMdContas* tela, bool cartaoAtivo)
    : TPaginaRelContas(tela, cartaoAtivo, FiltroRelReceber::Observacao)
{
    QWidget* pagina = tela->TbsRelatorio;
    tela->RgTipo->setTitle(QStringLiteral(" Imprimir contas "));
    // The position of each item is its `Tipo` value, read back as a plain index: the bank-account
    // item must stay fourth to be `PorConta` (3). The filter items below follow `Filtro` in the
    // same way.
    tela->RgTipo->defineItens({QStringLiteral("A Receber e Recebidas"), QStringLiteral("A Receber"), QStringLiteral("Recebidas"),
                               QStringLiteral("Recebidas c Nº Conta Bancária"), QStringLiteral("Recebidas Parcialmente")});
    tela->RgTipo->setItemIndex(FiltroRelReceber::AReceber);
    tela->RgFiltro->setTitle(QStringLiteral(" Filtro: "));
    tela->RgFiltro->defineItens({QStringLiteral("Nenhum |"), QStringLiteral("Devedor"), QStringLiteral("Cartão"),
                                 QStringLiteral("Centro de Custo"), QStringLiteral("Tipo de Cliente"), QStringLiteral("Observação"),
                                 QStringLiteral("Tipo de Cobrança"), QStringLiteral("Vendedor"), QStringLiteral("Banco")});
    tela->RgFiltro->setItemIndex(0);
    tela->RGRelatorio->setTitle(QStringLiteral(" Agrupar por: "));
    // The items follow `Grupo`; the optional salesman comes last, so leaving it out shifts no
    // other index.
    QStringList grupos{QStringLiteral("Data"), QStringLiteral("Devedor"), QStringLiteral("Centro de  Custo")};
    // "Vendedor" for the installations listed in Quillon.ini [RECEBER] AgrupaVendedor.
    if (InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("AgrupaVendedor"), EstadoLogin().flagEmpresa))
        grupos << QStringLiteral("Vendedor");
    tela->RGRelatorio->defineItens(grupos);
    tela->RGRelatorio->setItemIndex(0);
    tela->RGOrdem->setTitle(QStringLiteral(" Pesquisar por: "));
    tela->Label16->setText(QStringLiteral("Período de vencimento"));
    tela->RadioGroup2->setTitle(QStringLiteral(" Imprimir "));
    tela->RadioGroup2->defineItens({QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")});
    tela->RadioGroup2->setItemIndex(1);
    tela->RadioGroup2->show();
    tela->RGDocumentos->hide();
    // The code beside the filter value can be typed for debtors and cards.
    ligaCampoCodigo();
    if (auto* rotulo = pagina->findChild<QLabel*>(QStringLiteral("PnlTitulo")))
        rotulo->setText(QStringLiteral("Relatórios de Contas a Receber e ou Recebidas"));

    RadioGroup3 = new TGrupoOpcoes(QStringLiteral("RadioGroup3"), QStringLiteral(" Imprimir "),
                                   {QStringLiteral("Observação"), QStringLiteral("Número do boleto")}, pagina, Qt::Vertical);
    RadioGroup3->setItemIndex(0);
    CheckBox1 = novaMarca(pagina, "CheckBox1", "&Listar somente os créditos do cliente", false);
    criaMarcasComuns(pagina, true);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(RadioGroup3);
    auto* marcas = new QVBoxLayout;
    for (QCheckBox* c : {CheckBox1, ckbComCartao, chkbxExcel})
        marcas->addWidget(c);
    marcas->addStretch(1);
    opcoes->addLayout(marcas);
    opcoes->addStretch(1);
    // Goes in before the layout's last item, which stays at the bottom: with five items the new
    // row takes index 4.
    if (auto* corpo = qobject_cast<QVBoxLayout*>(pagina->layout()))
        corpo->insertLayout(corpo->count() - 1, opcoes);

    // Connected last, so no signal raised while the groups are being filled reaches the page's
    // steps.
    ligaEscolhas();
}

void TPaginaRelReceber::RgFiltroClick(int indice)
{
    // Cards are united with the customers' instalments only when there is no filter, so the box is
    // open to change only then.
    ckbComCartao->setEnabled(indice == FiltroRelReceber::Nenhum);
    // `desligaFiltro` calls this method again with 0, which is not the bank filter: the second
    // call goes past this test, reloads the combo and enables the card box, and the nesting stops
    // there.
    if (indice == FiltroRelReceber::Banco && m_tela->RgTipo->ItemIndex() != FiltroRelReceber::PorConta) {
        zv::mensagens().informa(QStringLiteral("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
        desligaFiltro();
        return;
    }
    mostraItens(itensFiltroRel(TTelaMdi::db(), indice, m_cartaoAtivo));
}

// The bank-account kind fixes the other choices: no filter at first, company name, payment date
// and grouping by date. Leaving it frees the grouping again, but this step does not put back the
// name and date choices made before.
void TPaginaRelReceber::RgTipoClick(int indice)
{
    if (indice == FiltroRelReceber::PorConta) {
        desligaFiltro();
        m_tela->RadioGroup2->setItemIndex(0);
        m_tela->RGOrdem->setItemIndex(FiltroRelReceber::Pagamento);
        // Called directly so that the period caption follows the new date kind without relying on
        // a signal from the group.
        RGOrdemClick(FiltroRelReceber::Pagamento);
        m_tela->RGRelatorio->setItemIndex(0);
        m_tela->RGRelatorio->setEnabled(false);
        return;
    }
    m_tela->RGRelatorio->setEnabled(true);
    // The bank filter feeds only the bank-account report: leaving that choice leaves the filter too.
    if (m_tela->RgFiltro->ItemIndex() == FiltroRelReceber::Banco)
        desligaFiltro();
}

void TPaginaRelReceber::EdtNomeExit()
{
    // The entry of the code typed, or none: a code of nothing leaves no name and no code.
    if (filtroComCodigo())
        m_tela->saiCodigoCombo(m_tela->EdtNome, m_tela->CbxNome, itemDoCodigo());
}

FiltroRelReceber TPaginaRelReceber::filtro() const
{
    FiltroRelReceber f;
    preencheFiltro(f);
    const QString codigo = m_tela->EdtNome->text().trimmed();
    // An empty box leaves the code null, which stands for all cards; converting the empty text
    // would give 0, a code like any other.
    if (!codigo.isEmpty())
        f.codigo = codigo.toInt();
    f.somenteCreditos = CheckBox1->isChecked();
    return f;
}

void TPaginaRelReceber::imprime()
{
    // A group with nothing chosen (-1) counts as no filter.
    const int tipoFiltro = qMax(0, m_tela->RgFiltro->ItemIndex());
    if (tipoFiltro != FiltroRelReceber::Nenhum && tipoFiltro != FiltroRelReceber::Observacao
        && m_tela->EdtNome->text().trimmed().isEmpty() && m_tela->CbxNome->currentText() != kTodos) {
        zv::mensagens().informa(QStringLiteral("Falta preencher campos da seleção do filtro!"));
        return;
    }
    // The form's print reads the widgets itself, so it needs nothing from the filter built below.
    if (m_tela->RgTipo->ItemIndex() == FiltroRelReceber::PorConta) {
        m_tela->imprimirComAsContasBancarias(false);
        return;
    }
    const FiltroRelReceber f = filtro();
    TFrmRelReceber rel;
    rel.vTipo = QStringLiteral("0");
    rel.visualiza_Razao = m_tela->RadioGroup2->ItemIndex() == 0;
    // Index 1 of the group is "Número do boleto", printed in place of the observation.
    rel.imprimeObservacao(m_tela->chkbxObs->isChecked(), RadioGroup3->ItemIndex() == 1);
    rel.definePeriodo(f.inicial, f.final);
    // Indexed by `Tipo`; the empty fourth text belongs to the bank-account kind, which has already
    // returned, and keeps the partial one at 4.
    static const char* subtitulos[] = {"<< Abertas e Quitadas >>", "<< Em Aberto >>", "<< Quitadas >>", "",
                                       "<< Recebida Parcialmente >>"};
    // The kind is copied without a lower limit, so -1 can arrive here and must not index the
    // array.
    if (f.tipo >= 0 && f.tipo < 5)
        rel.QrLblSubT->texto = QString::fromUtf8(subtitulos[f.tipo]);
    const QString valor = m_tela->CbxNome->currentText().trimmed();
    switch (f.filtro) {
    case FiltroRelReceber::CentroCusto: rel.QRLabel14->texto = QStringLiteral("Centro de Custo -> ") + valor; break;
    case FiltroRelReceber::TipoCliente: rel.QRLabel14->texto = QStringLiteral("Tipo de Cliente -> ") + valor; break;
    case FiltroRelReceber::Observacao: rel.QRLabel14->texto = QStringLiteral("Por observação -> ") + valor; break;
    case FiltroRelReceber::Cobranca: rel.QRLabel14->texto = QStringLiteral("Tipo de Cobrança -> ") + valor; break;
    case FiltroRelReceber::Vendedor:
        // The salesman's item reads "name | code", so "ANA | 12" prints as "ANA".
        rel.QRLabel14->texto = QStringLiteral("Vendedor -> ") + valor.section(QLatin1Char('|'), 0, 0).trimmed();
        break;
    default: break;
    }
    rel.agrupa(f.agrupamento, f.data);
    // Zero rows end the print here, before a spreadsheet is written or a preview opened.
    if (rel.abreConsulta(montaConsultaRelReceber(f)) == 0) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    // The export takes the rows the report has already loaded, so both outputs come from the same
    // query result. The doubled parentheses first fetch the name function, then call it.
    if (chkbxExcel->isChecked())
        exportaPlanilha(rel.QRMdRel.dados(), arquivoExportacao()());
    else
        rel.Preview();
}

#include "moc_PaginaRelReceber.cpp"
