/*
 * Adapts the shared report page of the accounts screen to payables and prints from it. The
 * constructor sets captions, choices and extra controls on the widgets of the screen; the click
 * handlers then keep report type, filter and grouping compatible with each other. Printing gathers
 * the choices into one filter, reads the rows with it and fills the receivables report form, which
 * ends as a spreadsheet, a message or a preview. The bank-account report leaves this path at once
 * and is printed by the screen itself.
 */
#include "payables/pagar/PaginaRelPagar.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/contas/MdContas.h"
#include "receivables/relatorios/RelReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zv::pagar::FiltroRelPagar;

namespace {

const QString kTodosCartoes = QStringLiteral("(Todos)");

// The box layout of `l`'s tree that holds `w` directly.
QBoxLayout* caixaDoCampo(QLayout* l, QWidget* w)
{
    // An item that is a widget or a spacer has no layout, so the recursion below arrives here with
    // null and that branch ends.
    if (!l)
        return nullptr;
    // indexOf finds direct children only, so the layout returned is the one where a neighbour can
    // be inserted beside the widget. A holder that is not a box layout, such as a grid, gives
    // null.
    if (l->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(l);
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout* r = caixaDoCampo(l->itemAt(i)->layout(), w))
            return r;
    return nullptr;
}

} // namespace

// Returns the stored function by reference, so a caller can replace it and later exports take
// their file name from the replacement. The default names a temporary file. The function is called
// only when a spreadsheet is really written.
std::function<QString()>& TPaginaRelPagar::arquivoExportacao()
{
    static std::function<QString()> f = [] { return arquivoTemporario(QStringLiteral("ContasPagar")); };
    return f;
}

// Keeps the pointer to the cost-centre choice and writes through it later, so the optional belongs
// to the caller and must outlive this page. Neither it nor the screen is checked for null.
TPaginaRelPagar::TPaginaRelPagar(TFrmMdContas* tela, std::optional<QList<TCentroCusto>>* centros, bool cartaoAtivo)
    : TPaginaRelContas(tela, cartaoAtivo, FiltroRelPagar::Observacao)
    , m_centros(centros)
{
    setObjectName(QStringLiteral("PaginaRelPagar"));
    QWidget* pagina = tela->TbsRelatorio;
    tela->RgTipo->setTitle(QStringLiteral("Imprimir contas:"));
    // The position of each caption is the value compared with the FiltroRelPagar constants, here
    // and in the groups below. Reordering or inserting captions means changing those constants as
    // well.
    tela->RgTipo->defineItens({QStringLiteral("A Pagar e Pagas"), QStringLiteral("A Pagar"), QStringLiteral("Pagas"),
                               QStringLiteral("Pagas com Nº Conta Bancária")});
    tela->RgTipo->setItemIndex(FiltroRelPagar::APagar);
    tela->RgFiltro->setTitle(QStringLiteral("Filtro:"));
    tela->RgFiltro->defineItens({QStringLiteral("Nenhum |"), QStringLiteral("Credor / Fornecedor"),
                                 QStringLiteral("Grupo de Centro de Custo"), QStringLiteral("Observação"),
                                 QStringLiteral("Cartão"), QStringLiteral("Banco")});
    tela->RgFiltro->setItemIndex(FiltroRelPagar::Nenhum);
    tela->RGRelatorio->setTitle(QStringLiteral("Agrupar por:"));
    tela->RGRelatorio->defineItens({QStringLiteral("Data"), QStringLiteral("Credor ou Fornecedor"),
                                    QStringLiteral("Centro de Custo"), QStringLiteral("Fornecedor")});
    tela->RGRelatorio->setItemIndex(FiltroRelPagar::PorData);
    tela->RGOrdem->setTitle(QStringLiteral("Pesquisar por"));
    tela->RGOrdem->setItemIndex(FiltroRelPagar::Vencimento);
    tela->Label16->setText(QStringLiteral("Período de vencimento"));
    tela->RadioGroup2->setTitle(QStringLiteral("Imprimir"));
    tela->RadioGroup2->defineItens({QStringLiteral("Razão Social"), QStringLiteral("Nome de Fantasia")});
    tela->RadioGroup2->setItemIndex(1);
    tela->RadioGroup2->show();
    tela->RGDocumentos->setItemIndex(FiltroRelPagar::Ambos);
    tela->RGDocumentos->show();
    // The code beside the filter value can be typed for creditors and groups of cost centres.
    ligaCampoCodigo();
    // The label is inserted at the index of the code edit, which moves the edit one place to the
    // right and leaves the label just before it.
    if (QBoxLayout* linha = caixaDoCampo(pagina->layout(), tela->EdtNome)) {
        auto* rotulo = new QLabel(QStringLiteral("| Código"), pagina);
        rotulo->setObjectName(QStringLiteral("LblCodigoFiltro"));
        rotulo->setBuddy(tela->EdtNome);
        linha->insertWidget(linha->indexOf(tela->EdtNome), rotulo);
    }

    criaMarcasComuns(pagina, false);
    btnCentroCusto = new QPushButton(QStringLiteral("Selecionar Centros de Custos"), pagina);
    btnCentroCusto->setObjectName(QStringLiteral("btnCentroCusto"));
    btnCentroCusto->setToolTip(QStringLiteral("Clique para selecionar determinados centros de custo."));
    btnCentroCusto->setFlat(true);
    auto* opcoes = new QHBoxLayout;
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(ckbComCartao);
    marcas->addWidget(chkbxExcel);
    opcoes->addLayout(marcas);
    opcoes->addWidget(btnCentroCusto, 0, Qt::AlignTop);
    opcoes->addStretch(1);
    // Inserts before the last item of the page: with five items the options take index 4 and the
    // old last one moves to 5.
    if (auto* corpo = qobject_cast<QVBoxLayout*>(pagina->layout()))
        corpo->insertLayout(corpo->count() - 1, opcoes);

    ligaEscolhas();
    connect(btnCentroCusto, &QPushButton::clicked, this, zv::guardado(tela, [this] { btnCentroCustoClick(); }));
}

void TPaginaRelPagar::RgFiltroClick(int indice)
{
    // The card mark can be changed only while no filter is chosen.
    ckbComCartao->setEnabled(indice == FiltroRelPagar::Nenhum);
    // The bank filter needs the bank-account report type to be chosen first. Otherwise the filter
    // is switched off again and the function returns before any banks are loaded.
    if (indice == FiltroRelPagar::Banco && m_tela->RgTipo->ItemIndex() != FiltroRelPagar::PorConta) {
        zv::mensagens().informa(QStringLiteral("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
        desligaFiltro();
        return;
    }
    mostraItens(zv::pagar::itensFiltroRelPagar(TTelaMdi::db(), indice, m_cartaoAtivo));
}

void TPaginaRelPagar::RgTipoClick(int indice)
{
    // The bank-account report fixes its own setup: no filter yet, the first name option, payment
    // date and grouping by date, which is locked. Choosing another type unlocks the grouping, but
    // the name, date and document choices stay as set here.
    if (indice == FiltroRelPagar::PorConta) {
        desligaFiltro();
        m_tela->RadioGroup2->setItemIndex(0);
        m_tela->RadioGroup2->setEnabled(true);
        m_tela->RGOrdem->setItemIndex(FiltroRelPagar::Pagamento);
        // Called directly, so that the handler's work is done whether or not setting the index
        // raises a click.
        RGOrdemClick(FiltroRelPagar::Pagamento);
        m_tela->RGDocumentos->setItemIndex(FiltroRelPagar::Contabilidade);
        m_tela->RGRelatorio->setItemIndex(FiltroRelPagar::PorData);
        m_tela->RGRelatorio->setEnabled(false);
        return;
    }
    m_tela->RGRelatorio->setEnabled(true);
    // The bank filter feeds only the bank-account report: leaving that choice leaves the filter too.
    if (m_tela->RgFiltro->ItemIndex() == FiltroRelPagar::Banco)
        desligaFiltro();
}

void TPaginaRelPagar::btnCentroCustoClick()
{
    // The choice replaces the previous one, which the dialog shows ticked.
    *m_centros = TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("D"), *m_centros);
    QStringList codigos;
    // No selection and an empty selection both give an empty text, but only no selection leaves
    // the button flat. Centres 3 and 8 give "3,8".
    if (*m_centros)
        for (const TCentroCusto& c : **m_centros)
            codigos << QString::number(c.cdCentroCusto());
    m_tela->listCentrosCustoSelecionados = codigos.join(QLatin1Char(','));
    btnCentroCusto->setFlat(!m_centros->has_value());
}

void TPaginaRelPagar::EdtNomeExit()
{
    // The other filters have no code to look up, so leaving the edit does nothing for them.
    if (filtroComCodigo())
        m_tela->saiCodigoCombo(m_tela->EdtNome, m_tela->CbxNome, itemDoCodigo());
}

FiltroRelPagar TPaginaRelPagar::filtro() const
{
    FiltroRelPagar f;
    preencheFiltro(f);
    bool ok = false;
    const int codigo = m_tela->EdtNome->text().trimmed().toInt(&ok);
    // Only a text that is a whole number replaces the code: "12" gives 12, while an empty text or
    // "12a" leaves what preencheFiltro set.
    if (ok)
        f.codigo = codigo;
    // Every card when none or "(Todos)" is chosen.
    if (f.filtro == FiltroRelPagar::Cartao && (f.texto.trimmed().isEmpty() || f.texto == kTodosCartoes))
        f.codigo = QVariant();
    // A group with nothing chosen reports -1, which is read as the first option.
    f.documentos = qMax(0, m_tela->RGDocumentos->ItemIndex());
    return f;
}

void TPaginaRelPagar::imprime()
{
    // Tested before the filter is built, so the checks below do not apply to the bank-account
    // report.
    if (m_tela->RgTipo->ItemIndex() == FiltroRelPagar::PorConta) {
        m_tela->imprimirComAsContasBancarias(true);
        return;
    }
    const FiltroRelPagar f = filtro();
    // These filters select by code, so a blank one stops the report. The card filter is not among
    // them because no card means every card.
    const bool precisaCodigo = f.filtro == FiltroRelPagar::Credor || f.filtro == FiltroRelPagar::GrupoCusto
                               || f.filtro == FiltroRelPagar::Banco;
    if (precisaCodigo && m_tela->EdtNome->text().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Falta preencher campos da seleção do filtro!"));
        return;
    }

    TFrmRelReceber rel;
    rel.vTipo = QStringLiteral("1");
    rel.visualiza_Razao = m_tela->RadioGroup2->ItemIndex() == 0;
    rel.imprimeObservacao(m_tela->chkbxObs->isChecked(), false);
    const QString titulo = QStringLiteral("Relatório de Contas a Pagar");
    rel.setWindowTitle(titulo);
    rel.QRMdRel.titulo = titulo;
    rel.QRLblTitulo->texto = titulo;
    // The element is looked up by name and may not be found; the report then keeps its own
    // caption.
    if (zv::rel::Elemento* total = rel.QRMdRel.elemento(QStringLiteral("qrlblTotalPagarReceber")))
        total->texto = QStringLiteral("TOTAL A PAGAR");
    rel.definePeriodo(f.inicial, f.final);
    static const char* subtitulos[] = {"<< Abertas e Quitadas >>", "<< Em Aberto >>", "<< Quitadas >>"};
    // Guards the array of three subtitles: type 1 gives "<< Em Aberto >>", and a type outside 0 to
    // 2 leaves the subtitle of the form.
    if (f.tipo >= 0 && f.tipo < 3)
        rel.QrLblSubT->texto = QString::fromUtf8(subtitulos[f.tipo]);
    rel.QRLabel13->texto.clear();
    rel.QRLabel14->texto.clear();
    const QString valor = m_tela->CbxNome->currentText().trimmed();
    if (f.filtro == FiltroRelPagar::GrupoCusto)
        rel.QRLabel14->texto = QStringLiteral("Grupo de Centro de Custo -> ") + valor;
    else if (f.filtro == FiltroRelPagar::Observacao)
        rel.QRLabel14->texto = QStringLiteral("Por observação -> ") + valor;
    // The report form's groups: date, person (creditor or supplier) and cost centre.
    rel.agrupa(f.agrupamento == FiltroRelPagar::PorFornecedor ? FiltroRelPagar::PorCredor : f.agrupamento, f.data);
    rel.QRLblDevedor->texto = QStringLiteral("Credor");

    const QSqlDatabase db = TTelaMdi::db();
    rel.QRMdRel.defineDados(zv::pagar::leRelPagar(db, zv::pagar::montaConsultaRelPagar(f), f.tipo, rel.dataBase,
                                                  zv::db::Relogio::agoraServidor(db).date()));
    // Comes before the test for an empty result, so an export without rows still reaches
    // exportaPlanilha and shows no message here.
    if (chkbxExcel->isChecked()) {
        exportaPlanilha(rel.QRMdRel.dados(), arquivoExportacao()());
        return;
    }
    // An empty result is told in words, as the receivables report does, rather than previewed as a
    // page of headings whose zero totals read like documents settled.
    if (rel.QRMdRel.dados().vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    rel.Preview();
}

#include "moc_PaginaRelPagar.cpp"
