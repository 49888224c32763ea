/*
 * Runs the cheque registry screen: a filtered, coloured list, a page with one cheque's data, and a
 * page that exchanges marked cheques at a bank. The list's controls hold the search; filtroLista
 * gathers them, MontaConsulta turns them into the query, and CarregaLista reruns it after a
 * change. The model's reset then refreshes the count and, when it is ticked, the total. On the
 * exchange page MontaListaTroca stores value and code in the list items, and TrocaCheques reads
 * them back and hands them to the write. Handlers are connected while the pages are built, so code
 * that sets several controls at once blocks their signals and reloads once at the end.
 */
#include "cash/cheques/CdCheque.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/ItemNaOrdem.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace L = zv::caixa::cheques;

namespace {

// RgCitClick finds the combo entry by this text and filtroLista compares against it, so the entry
// in CbBancoTroca has to read exactly the same.
const QString Todos = QStringLiteral("(Todos)");

// Asked again at each use instead of being kept, so the row colours of a form left open past
// midnight follow the new day.
QDate hojeEstacao() { return zv::db::Relogio::agoraEstacao().date(); }

// A small legend square of a list colour.
QWidget* legenda(QWidget* pai, const QColor& cor, const QString& texto)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* quadrado = new QLabel(w);
    quadrado->setFixedSize(12, 12);
    // QColor::name gives the "#rrggbb" form that style sheets accept: Qt::red becomes "#ff0000".
    quadrado->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(cor.name()));
    l->addWidget(quadrado);
    l->addWidget(new QLabel(texto, w));
    return w;
}

} // namespace

// The order matters: the three pages create the widgets that the later steps fill, read and
// disable, and the list loads last, once the filters hold their opening values.
TFrmCdCheque::TFrmCdCheque(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdCheque"));
    setWindowTitle(QStringLiteral("Cadastro de Cheques"));
    definePermissao(TagCheque);
    defineCampoChave(QStringLiteral("nrCodigo"));
    montaLista();
    montaDados();
    montaTroca();
    preencheListas();

    // The open date pickers of the list and the exchange page: workstation dates.
    const QDate hoje = hojeEstacao();
    {
        // montaLista has already connected dateChanged to a reload. Without the blockers, setting
        // the two dates would query the list during construction, the first time with one date
        // still at its old value.
        const QSignalBlocker b1(DtData1), b2(DtData2);
        if (identidade("PeriodoDoDia")) {
            DtData1->setDate(hoje);
            DtData2->setDate(hoje);
        } else {
            DtData1->setDate(hoje.addDays(-360));
            DtData2->setDate(hoje.addDays(360));
        }
    }
    // These two need no blocker: montaTroca ties no reload to them. Their period is read when
    // MontaListaTroca runs, by the button or on opening the page.
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);

    // This only warns. The form still opens and the list is still loaded.
    if (CbxBanco->count() == 0)
        zv::mensagens().avisa(QStringLiteral("Para cadastrar os cheques você deverá cadastrar primeiro pelo menos um Banco!\r \r"
                                             "Acesse o menu de cadastro e selecione a opção Bancos"));
    RgLancamentoClick();
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    CarregaLista();
}

// Tells whether this installation, known by the logged-in company's flag, is listed for a cheque
// behaviour named by the key. "PeriodoDoDia", for instance, opens the list on today alone instead
// of 360 days either side.
bool TFrmCdCheque::identidade(const char* chave)
{
    return InstalacaoListada(QStringLiteral("CHEQUE"), QString::fromLatin1(chave), EstadoLogin().flagEmpresa);
}

// --- List page ---

void TFrmCdCheque::montaLista()
{
    QWidget* pg = TBSheetMdCadastroConsulta;
    {
        // Clearing and refilling moves the combo's index; blocked, so nothing connected to it
        // reacts to the passing positions. The position itself is the filter code: filtroLista
        // passes it on and handlers compare it with the L::Filtro constants, so the items must
        // keep the order of those constants.
        const QSignalBlocker b(CmbConsulta);
        CmbConsulta->clear();
        CmbConsulta->addItems(L::itensFiltroCheque());
        CmbConsulta->setCurrentIndex(L::FiltroTodos);
    }

    auto* filtros = new QWidget(pg);
    filtros->setObjectName(QStringLiteral("PnlFiltrosCheque"));
    // The order of the two options is part of the filter: filtroLista takes index 1 as issued
    // cheques and anything else as received.
    RgLanc = new TGrupoOpcoes(QStringLiteral("RgLanc"), QStringLiteral("Cheques"),
                              {QStringLiteral("Recebidos"), QStringLiteral("Emitidos")}, filtros, Qt::Vertical);
    RgLanc->setItemIndex(0);
    RgCit = new TGrupoOpcoes(QStringLiteral("RgCit"), QStringLiteral("Situação"), L::itensSituacaoLista(), filtros,
                             Qt::Horizontal, 3);
    RgCit->setItemIndex(L::SitTodos);
    RGSitCheqDev = new TGrupoOpcoes(QStringLiteral("RGSitCheqDev"), QStringLiteral("Sit. do cheque devolvido"),
                                    L::itensSitDevolvidoLista(), filtros, Qt::Vertical);
    RGSitCheqDev->setItemIndex(L::DevTodos);
    // Disabled to match the opening situation "all"; RgCitClick enables this group and the
    // collection box for returned cheques, and the bank combo for exchanged ones.
    RGSitCheqDev->setEnabled(false);
    CkBConsCobranca = new QCheckBox(QStringLiteral("Cobrança"), filtros);
    CkBConsCobranca->setObjectName(QStringLiteral("CkBConsCobranca"));
    CkBConsCobranca->setEnabled(false);
    CbBancoTroca = new QComboBox(filtros);
    CbBancoTroca->setObjectName(QStringLiteral("CbBancoTroca"));
    CbBancoTroca->setEnabled(false);
    CbBancoTroca->setMinimumWidth(LarguraCaracteres(CbBancoTroca, 22));
    EdtCdBancoTroca = new QLineEdit(filtros);
    EdtCdBancoTroca->setObjectName(QStringLiteral("EdtCdBancoTroca"));
    // Hidden store for the number of the bank picked in CbBancoTroca. filtroLista reads the number
    // from here, so code that changes the combo with its signals blocked must also set or clear
    // this field.
    EdtCdBancoTroca->hide();
    LblPeriodo = RotuloCampo(filtros, "LblPeriodo", QStringLiteral("Período da data de compensação"));
    DtData1 = CampoDataTela(filtros, "DtData1");
    DtData2 = CampoDataTela(filtros, "DtData2");
    LblPeriodo->setBuddy(DtData1);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DtData1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), filtros));
    periodo->addWidget(DtData2);
    periodo->addStretch();
    auto* trocaFiltro = new QVBoxLayout;
    trocaFiltro->addWidget(RotuloCampo(filtros, "LblBancoTroca", QStringLiteral("Trocados no banco:"), CbBancoTroca));
    trocaFiltro->addWidget(CbBancoTroca);
    trocaFiltro->addWidget(CkBConsCobranca);
    trocaFiltro->addStretch();
    auto* g = new QGridLayout(filtros);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(RgLanc, 0, 0, 2, 1);
    g->addWidget(RgCit, 0, 1, 2, 1);
    g->addWidget(RGSitCheqDev, 0, 2, 2, 1);
    g->addLayout(trocaFiltro, 0, 3, 2, 1);
    g->addWidget(LblPeriodo, 2, 0, 1, 2);
    g->addLayout(periodo, 3, 0, 1, 2);
    g->setColumnStretch(4, 1);

    auto* rodape = new QWidget(pg);
    rodape->setObjectName(QStringLiteral("PnlRodapeCheque"));
    LblListados = RotuloCampo(rodape, "LblListados", QStringLiteral("Listados --> 0"));
    CheckBox1 = new QCheckBox(QStringLiteral("Mostrar Tota&l"), rodape);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    EdtTotal = new QLineEdit(QStringLiteral("0,00"), rodape);
    EdtTotal->setObjectName(QStringLiteral("EdtTotal"));
    EdtTotal->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtTotal->setMaximumWidth(LarguraCaracteres(EdtTotal, 16));
    auto* r = new QHBoxLayout(rodape);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(legenda(rodape, Qt::red, QStringLiteral("Data para depósito menor que hoje")));
    r->addWidget(legenda(rodape, Qt::blue, QStringLiteral("Depositar hoje")));
    r->addWidget(legenda(rodape, Qt::darkGreen, QStringLiteral("Compensados")));
    r->addStretch();
    r->addWidget(LblListados);
    r->addSpacing(12);
    r->addWidget(CheckBox1);
    r->addWidget(RotuloCampo(rodape, "LblTotal", QStringLiteral("Total R$"), EdtTotal));
    r->addWidget(EdtTotal);

    // Puts the filters above what the base form already laid out on the page and the footer below
    // it. This relies on the page having a vertical box layout; with another kind the two panels
    // would stay unplaced.
    if (auto* lista = qobject_cast<QVBoxLayout*>(pg->layout())) {
        lista->insertWidget(0, filtros);
        lista->addWidget(rodape);
    }

    // Automatic clearing sits in the button column, under "&Imprimir".
    BtnCompensar = new QPushButton(QStringLiteral("Compensar"), PnlMoBotoes);
    BtnCompensar->setObjectName(QStringLiteral("BtnCompensar"));
    BtnCompensar->setToolTip(
        QStringLiteral("Compensa os cheques de crédito e débito automaticamente com data para compensação menor que hoje"));
    if (auto* coluna = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout()))
        coluna->insertWidget(coluna->indexOf(BtnMdImprimir) + 1, BtnCompensar);

    // The hidden set is worked out from the query's own record: whatever colunasVisiveisCheque
    // does not name is hidden. A column added to the query therefore stays out of sight until it
    // is listed there, yet code can still read it by name.
    OcultaColunasListadas(ADOQryConsulta, DBGrid1, [this] {
        QStringList ocultas;
        const QSqlRecord r = ADOQryConsulta->record();
        for (int i = 0; i < r.count(); ++i)
            if (!L::colunasVisiveisCheque().contains(r.fieldName(i)))
                ocultas << r.fieldName(i);
        return ocultas;
    });
    defineTitulos(L::titulosColunasCheque());
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    // The reload already sums a ticked total through the model's reset; mostraTotal sums it again
    // and ends on the first record.
    connect(RgLanc, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] {
                if (edtConsulta->isVisible())
                    edtConsulta->setFocus();
                CarregaLista();
                if (CheckBox1->isChecked())
                    mostraTotal();
            }));
    connect(RgCit, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgCitClick(); }));
    connect(RGSitCheqDev, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { CarregaLista(); }));
    connect(CkBConsCobranca, &QCheckBox::clicked, this, zv::guardado(this, [this] { CarregaLista(); }));
    // An index below zero means the selection was cleared, so there is nothing to filter by. An
    // entry without data empties the hidden number, which filtroLista reads as no particular bank.
    connect(CbBancoTroca, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                if (i < 0)
                    return;
                const QVariant numero = CbBancoTroca->itemData(i);
                EdtCdBancoTroca->setText(numero.isValid() ? numero.toString() : QString());
                CarregaLista();
            }));
    // ZeraTotal comes first because it unticks the box: the reload that follows then finds it
    // clear and does not sum. A new period thus starts with the total switched off.
    for (QDateEdit* d : {DtData1, DtData2})
        connect(d, &QDateEdit::dateChanged, this, zv::guardado(this, [this] {
                    ZeraTotal();
                    CarregaLista();
                }));
    connect(CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this] { CheckBox1Click(); }));
    // The header reports the logical section, which is the model's column even if sections were
    // moved, so TituloClick can look the field name up directly.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            zv::guardado(this, [this](int coluna) { TituloClick(coluna); }));
    // Tied to the model and not to the individual filters, so whoever reloads the query gets the
    // count and total refreshed without having to ask.
    connect(ADOQryConsulta, &QSqlQueryModel::modelReset, this, [this] { atualizaListados(); });
    connect(BtnCompensar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCompensarClick(); }));
    // Uses activated, which fires on the user's choice and not on setCurrentIndex, so code that
    // moves the combo does not alter the period.
    connect(CmbConsulta, &QComboBox::activated, this, zv::guardado(this, [this](int campo) {
                // For the listed installations a text filter opens a year before and after today.
                if (identidade("PeriodoDoDia")
                    && (campo == L::FiltroCorrentista || campo == L::FiltroCodigo || campo == L::FiltroNomeBanco
                        || campo == L::FiltroCpfCnpj || campo == L::FiltroNumeroCheque)) {
                    // Blocked so that the two dates change together and a single reload sees both.
                    // It also keeps ZeraTotal from running, so a ticked total stays ticked and is
                    // summed for the wider period.
                    const QSignalBlocker b1(DtData1), b2(DtData2);
                    DtData1->setDate(hojeEstacao().addDays(-365));
                    DtData2->setDate(hojeEstacao().addDays(365));
                    CarregaLista();
                }
                // The date filters work on the period, not on typed text, so the cursor goes to
                // its first date.
                if (campo == L::FiltroDataCadastro || campo == L::FiltroDataCompensacao)
                    DtData1->setFocus();
            }));
}

// Takes a snapshot of the list's controls for the query. It changes no widget, so it can be called
// at any point after montaLista.
L::FiltroListaCheques TFrmCdCheque::filtroLista() const
{
    L::FiltroListaCheques f;
    f.emitidos = RgLanc->ItemIndex() == 1;
    // ItemIndex is -1 when nothing is chosen; the lower bound of 0 turns that into the first
    // option. The returned-cheque group falls back to DevTodos for the same reason.
    f.situacao = std::max(0, RgCit->ItemIndex());
    f.sitDevolvido = RGSitCheqDev->ItemIndex() < 0 ? L::DevTodos : RGSitCheqDev->ItemIndex();
    f.cobranca = CkBConsCobranca->isChecked();
    bool ok = false;
    const int banco = EdtCdBancoTroca->text().trimmed().toInt(&ok);
    // A bank restricts the list when the hidden number parses, an entry is selected and that entry
    // is not the "all" one. Otherwise bancoTroca keeps the value the structure starts with.
    if (ok && CbBancoTroca->currentText() != Todos && CbBancoTroca->currentIndex() >= 0)
        f.bancoTroca = banco;
    f.campo = std::max(0, CmbConsulta->currentIndex());
    f.texto = edtConsulta->text();
    f.de = DtData1->date();
    f.ate = DtData2->date();
    // PARAM counts only while Clickou is set, that is, after a click on a sortable heading; until
    // then the order keeps the structure's default.
    if (Clickou)
        f.ordem = PARAM;
    return f;
}

// The field and text passed in are ignored because filtroLista reads both from the same controls
// as the rest of the search. A caller cannot force another filter through these arguments.
void TFrmCdCheque::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    Q_UNUSED(texto);
    L::montaListaCheques(consulta, filtroLista());
}

// Reruns the query and goes to the first record, so the row that was current before the call is
// not kept.
void TFrmCdCheque::CarregaLista()
{
    AtualizaConsulta();
    BtnMdPrimeiroClick();
}

void TFrmCdCheque::atualizaListados()
{
    LblListados->setText(QStringLiteral("Listados --> ") + QString::number(ADOQryConsulta->rowCount()));
    // A total shown sums the rows listed now: every reload (a filter, a save, a clearing) sums again.
    if (CheckBox1->isChecked())
        somaTotal();
}

void TFrmCdCheque::EdtConsultaChange()
{
    // Clears the total before the reload, so typing in the search does not sum the list at each
    // keystroke.
    ZeraTotal();
    CarregaLista();
}

void TFrmCdCheque::ZeraTotal()
{
    EdtTotal->setText(QStringLiteral("0,00"));
    // setChecked does not emit clicked, so CheckBox1Click and its permission test do not run here.
    CheckBox1->setChecked(false);
}

// Adapts the dependent filters to the chosen situation and then reloads. Going from exchanged to
// returned, for example, empties and disables the bank combo and enables the returned-cheque group
// and the collection box.
void TFrmCdCheque::RgCitClick()
{
    LblPeriodo->setText(QStringLiteral("Período da data de compensação"));
    const int sit = RgCit->ItemIndex();
    RGSitCheqDev->setEnabled(sit == L::SitDevolvidos);
    CkBConsCobranca->setEnabled(sit == L::SitDevolvidos);
    {
        // The combo's handler reloads the list, so it is silenced while its entry is reset and the
        // one reload below does the work. With the handler silent, the hidden number has to be
        // cleared by hand.
        const QSignalBlocker b(CbBancoTroca);
        CbBancoTroca->setCurrentIndex(-1);
        EdtCdBancoTroca->clear();
        CbBancoTroca->setEnabled(sit == L::SitTrocados);
        // Exchanged cheques start on the "all" entry with the hidden number empty, so cheques of
        // any bank are listed until one is picked.
        if (sit == L::SitTrocados)
            CbBancoTroca->setCurrentIndex(CbBancoTroca->findText(Todos));
    }
    CarregaLista();
    if (CheckBox1->isChecked())
        mostraTotal();
}

void TFrmCdCheque::CheckBox1Click()
{
    // The total asks for the registry's change right. By the time clicked arrives the box has
    // already toggled, so a refusal has to untick it again.
    if (VerificaPermissao(TagCheque, QStringLiteral("A")) != QLatin1String("S")) {
        CheckBox1->setChecked(false);
        return;
    }
    if (CheckBox1->isChecked())
        mostraTotal();
    else
        EdtTotal->setText(QStringLiteral("0,00"));
}

void TFrmCdCheque::mostraTotal()
{
    somaTotal();
    BtnMdPrimeiroClick();
}

void TFrmCdCheque::somaTotal()
{
    // The column is found by name, so its position in the query may change. If it is missing the
    // index is -1, the loop does not run and the total shows zero. Rows of 100,50 and 20,25 give
    // 120,75.
    const int coluna = ADOQryConsulta->record().indexOf(QStringLiteral("Valor"));
    zv::Currency total;
    for (int i = 0; coluna >= 0 && i < ADOQryConsulta->rowCount(); ++i)
        total += zv::Currency::deVariant(ADOQryConsulta->index(i, coluna).data());
    EdtTotal->setText(total.formata(2, true));
}

// Sorts by the clicked column through the query, not in the grid. A column that cannot be ordered
// drops back to the default order, even if another heading had been chosen before; the list
// reloads in both cases.
void TFrmCdCheque::TituloClick(int coluna)
{
    const QString campo = ADOQryConsulta->record().fieldName(coluna);
    if (!L::colunaOrdenavel(campo)) {
        zv::mensagens().avisa(QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar outra "
                                             "coluna com tipo diferente !"));
        Clickou = false;
    } else {
        Clickou = true;
        PARAM = campo;
    }
    CarregaLista();
}

// Adjusts the look of one cell after the base has prepared it. Only the painted text and colours
// change; the model keeps its raw values, which is why somaTotal can still add them up.
void TFrmCdCheque::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    const QSqlRecord r = ADOQryConsulta->record(indice.row());
    const QString campo = r.fieldName(indice.column());
    const QVariant valor = r.value(indice.column());
    // A null value is painted blank, which keeps it apart from a real 0,00.
    if (campo == QLatin1String("Valor"))
        opcao.text = valor.isNull() ? QString() : zv::Currency::deVariant(valor).formata(2);
    else if (campo == QLatin1String("dtBomPara") || campo == QLatin1String("DT_Compensacao") || campo == QLatin1String("Cadastro")
             || campo == QLatin1String("Deposito")) {
        // The time of day is dropped, and a null or unreadable moment gives an invalid date,
        // painted as blank.
        const QDate d = zv::db::momentoDe(valor).date();
        opcao.text = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    // The colour depends on the row's deposit date and status, not on the column, so the whole row
    // shares it. Red, blue and green are the ones explained in the footer's legend and must stay
    // in step with it.
    QColor cor;
    switch (L::corCheque(zv::db::momentoDe(r.value(QStringLiteral("dtBomPara"))).date(),
                         r.value(QStringLiteral("dsStatus")).toString(), hojeEstacao())) {
    case L::CorCheque::Azul: cor = Qt::blue; break;
    case L::CorCheque::Verde: cor = Qt::darkGreen; break;
    case L::CorCheque::Vermelho: cor = Qt::red; break;
    case L::CorCheque::Normal: cor = palette().color(QPalette::ButtonText); break;
    }
    opcao.palette.setColor(QPalette::Text, cor);
    // A selected row is drawn with this role; without it the selection would hide the cheque's
    // colour.
    opcao.palette.setColor(QPalette::HighlightedText, cor);
}

void TFrmCdCheque::DBGrid1DblClick()
{
    // A double click on an empty list has no record to open.
    if (!temRegistroAtual())
        return;
    Status = Padrao;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    MostraDados();
    // Locks the fields after MostraDados has filled them: the record opens for reading, and
    // changing it takes the edit button.
    HabilitaCampos(false);
    TrataBotoesPadrao(this, Padrao);
    // The option is looked up by object name, so renaming the group breaks this silently: the
    // focus would just stay where it was.
    if (QWidget* w = RgLancamento->findChild<QWidget*>(QStringLiteral("RgLancamentoItem0")))
        w->setFocus();
}

void TFrmCdCheque::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta && edtConsulta->isVisible())
        edtConsulta->setFocus();
}

void TFrmCdCheque::PgCtrolMdCadastroChange()
{
    // The base runs first, so the button states set below are the ones that remain.
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    BtnLocalizar->setEnabled(editando() && pagina == TBSheetMdCadastroDados);
    if (pagina == TBSheetMdCadastroConsulta) {
        BtnMdPrimeiroClick();
        BtnMdImprimir->setEnabled(true);
        const int campo = CmbConsulta->currentIndex();
        if (campo == L::FiltroDataCadastro || campo == L::FiltroDataCompensacao)
            DtData1->setFocus();
    } else if (pagina == TBSheetMdCdRelatorio) {
        {
            // Refilling the combo would fire the handler that copies the bank into CbCdTroca.
            // Blocked, it ends with no bank selected and the number is cleared by hand, so both
            // fields agree. Each visit to the page rereads banks and cheques, and earlier marks
            // are lost.
            const QSignalBlocker b(CbTroca);
            CbTroca->clear();
            for (const L::Par& banco : L::bancos(db()))
                CbTroca->addItem(banco.first, banco.second);
            CbTroca->setCurrentIndex(-1);
        }
        CbCdTroca->clear();
        MontaListaTroca();
        // These buttons act on a single record of the registry, and this page has none: it works
        // on the marked cheques.
        for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo, BtnMdNovo, BtnMdCancelar, BtnMdExcluir,
                               BtnMdAlterar})
            b->setEnabled(false);
        BtnMdSalvar->setEnabled(true);
        BtnMdImprimir->setEnabled(true);
    }
}

// One holder shared by all forms of this class, empty until some code assigns the printing
// routine. It is returned by reference so that it can be assigned; BtnMdImprimirClick tests it
// first, since calling an empty std::function throws.
std::function<void(TFrmCdCheque&)>& TFrmCdCheque::impressao()
{
    static std::function<void(TFrmCdCheque&)> f;
    return f;
}

void TFrmCdCheque::BtnMdImprimirClick()
{
    if (impressao())
        impressao()(*this);
    else
        zv::mensagens().avisa(QStringLiteral("A impressão de cheques não está disponível."));
}

void TFrmCdCheque::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(26);
}

// --- The date question ---

zv::Mensagens::Botao TFrmCdCheque::PerguntaDataDeposito(const QString& texto)
{
    // "Hoje" (Sim, Enter), "Programada" (Nao) or "Cancelar" (also Esc), as every question is asked.
    return zv::mensagens().escolheCancela(texto, QStringLiteral("Hoje"), QStringLiteral("Programada"), zv::Mensagens::Botao::Sim,
                                          QStringLiteral("Confirmação"));
}

// --- Exchange page ---

void TFrmCdCheque::montaTroca()
{
    // The base form's report page is reused for the exchange, which is why emTroca and
    // PgCtrolMdCadastroChange recognise it by TBSheetMdCdRelatorio.
    QWidget* pg = TBSheetMdCdRelatorio;
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(pg), QStringLiteral("&Troca Cheques"));
    CheckListBox1 = new ListaMarcavel(pg);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setMinimumSize(420, 260);
    EdtSomaCheque = new QLineEdit(QStringLiteral("0,00"), pg);
    EdtSomaCheque->setObjectName(QStringLiteral("EdtSomaCheque"));
    EdtSomaCheque->setReadOnly(true);
    EdtSomaCheque->setAlignment(Qt::AlignRight);
    EdtSomaCheque->setMaximumWidth(LarguraCaracteres(EdtSomaCheque, 16));
    DtInicial = CampoDataTela(pg, "DtInicial");
    DtFinal = CampoDataTela(pg, "DtFinal");
    RgData = new TGrupoOpcoes(QStringLiteral("RgData"), QStringLiteral("Pesquisar por"),
                              {QStringLiteral("Compensação"), QStringLiteral("Cadastro")}, pg);
    RgData->setItemIndex(0);
    BtnMontaLista = BotaoTela(pg, "BtnMontaLista", QStringLiteral("Monta Lista"));
    BtnMarcaTodos = BotaoTela(pg, "BtnMarcaTodos", QStringLiteral("Marca todos"));
    CbTroca = new QComboBox(pg);
    CbTroca->setObjectName(QStringLiteral("CbTroca"));
    CbTroca->setMinimumWidth(LarguraCaracteres(CbTroca, 28));
    CbCdTroca = new QLineEdit(pg);
    CbCdTroca->setObjectName(QStringLiteral("CbCdTroca"));
    limitaCodigoAColuna(CbCdTroca, QStringLiteral("Banco"), QStringLiteral("cdBanco"));
    CbCdTroca->setMaximumWidth(LarguraCaracteres(CbCdTroca, 6));
    AplicaFiltro(CbCdTroca, Filtro::SoDigito);
    EdtJuros = new QLineEdit(QStringLiteral("0,00"), pg);
    EdtJuros->setObjectName(QStringLiteral("EdtJuros"));
    EdtMulta = new QLineEdit(QStringLiteral("0,00"), pg);
    EdtMulta->setObjectName(QStringLiteral("EdtMulta"));
    // Monthly rates typed for the exchange's report, of the kind a bank's slips keep.
    ligaNumeroAColuna(EdtJuros, TipoNumero::Taxa, QStringLiteral("Banco"), QStringLiteral("vlJuros"));
    ligaNumeroAColuna(EdtMulta, TipoNumero::Taxa, QStringLiteral("Banco"), QStringLiteral("vlMulta"));
    for (QLineEdit* e : {EdtJuros, EdtMulta})
        e->setAlignment(Qt::AlignRight);

    auto* direita = new QGridLayout;
    direita->addWidget(RotuloCampo(pg, "LblPeriodoTroca", QStringLiteral("Período de:"), DtInicial), 0, 0);
    direita->addWidget(DtInicial, 0, 1);
    direita->addWidget(new QLabel(QStringLiteral("a"), pg), 0, 2);
    direita->addWidget(DtFinal, 0, 3);
    direita->addWidget(RgData, 1, 0, 1, 4);
    direita->addWidget(BtnMontaLista, 2, 0, 1, 2);
    direita->addWidget(BtnMarcaTodos, 2, 2, 1, 2);
    direita->addWidget(RotuloCampo(pg, "LblTroca", QStringLiteral("Trocar em:"), CbTroca), 3, 0, 1, 4);
    direita->addWidget(RotuloCampo(pg, "LblCdTroca", QStringLiteral("Nº Banco"), CbCdTroca), 4, 0);
    direita->addWidget(CbCdTroca, 4, 1);
    direita->addWidget(CbTroca, 4, 2, 1, 2);
    auto* taxas = new QGroupBox(QStringLiteral("Taxas bancárias"), pg);
    taxas->setObjectName(QStringLiteral("GbTaxas"));
    auto* t = new QGridLayout(taxas);
    t->addWidget(RotuloCampo(taxas, "LblJuros", QStringLiteral("Taxa de Juros (%)"), EdtJuros), 0, 0);
    // The field was created under the page; adding it to the group's layout makes the group its
    // parent.
    t->addWidget(EdtJuros, 0, 1);
    t->addWidget(RotuloCampo(taxas, "LblMulta", QStringLiteral("Outras taxas (%)"), EdtMulta), 1, 0);
    t->addWidget(EdtMulta, 1, 1);
    direita->addWidget(taxas, 5, 0, 1, 4);
    direita->setRowStretch(6, 1);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(RotuloCampo(pg, "LblTrocar", QStringLiteral("Trocar os Cheques:"), CheckListBox1));
    esquerda->addWidget(CheckListBox1, 1);
    auto* soma = new QHBoxLayout;
    soma->addStretch();
    soma->addWidget(RotuloCampo(pg, "LblSoma", QStringLiteral("Soma dos Cheques"), EdtSomaCheque));
    soma->addWidget(EdtSomaCheque);
    esquerda->addLayout(soma);
    // The nested layouts have no owner until they are added here; from then on the page's layout
    // owns them.
    auto* l = new QHBoxLayout(pg);
    l->addLayout(esquerda, 1);
    l->addLayout(direita);

    connect(BtnMontaLista, &QPushButton::clicked, this, zv::guardado(this, [this] { MontaListaTroca(); }));
    connect(BtnMarcaTodos, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMarcaTodosClick(); }));
    // itemChanged fires for a change of any item data, not just the mark, so code that fills or
    // marks the list in bulk blocks it and sums once.
    connect(CheckListBox1, &QListWidget::itemChanged, this, zv::guardado(this, [this] { CheckListBox1Click(); }));
    // Choosing a bank writes its number beside it; saidaCdTroca goes the other way, from typed
    // number to bank.
    connect(CbTroca, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                CbCdTroca->setText(i >= 0 ? CbTroca->itemData(i).toString() : QString());
            }));
    aoSair(CbCdTroca, [this] { saidaCdTroca(); });
    // On leaving the field a negative rate becomes zero and the number is rewritten in the field's
    // format: -1,5 turns into 0, while 2,5 stays.
    for (QLineEdit* e : {EdtJuros, EdtMulta})
        aoSair(e, [e] { mostraNumero(e, std::max(numeroDoCampo(e), 0.0)); });
}

void TFrmCdCheque::MontaListaTroca()
{
    // Blocked because filling the items would trigger a sum at each step. The rebuilt list starts
    // with its sum at zero, set by hand for that reason.
    const QSignalBlocker b(CheckListBox1);
    CheckListBox1->clear();
    EdtSomaCheque->setText(QStringLiteral("0,00"));
    // Option 1 searches the period by registration date, option 0 by clearing date.
    for (const L::ChequeTroca& c : L::leChequesTroca(db(), DtInicial->date(), DtFinal->date(), RgData->ItemIndex() == 1)) {
        QListWidgetItem* item = CheckListBox1->adicionaItem(L::textoItemTroca(c));
        // Value and code travel in the item's data, and the text is for reading only: somaTroca
        // and TrocaCheques work from the data, so the wording can change freely.
        item->setData(Qt::UserRole, c.valor.paraVariant());
        item->setData(PapelCodigoItem, c.codigo);
    }
}

// Adds everything up again instead of adjusting the old sum, so the order of marking does not
// matter. With 150,00 and 80,50 marked and 200,00 unmarked, it shows 230,50.
void TFrmCdCheque::somaTroca()
{
    zv::Currency soma;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->marcado(i))
            soma += zv::Currency::deVariant(CheckListBox1->item(i)->data(Qt::UserRole));
    EdtSomaCheque->setText(soma.formata(2));
}

void TFrmCdCheque::CheckListBox1Click() { somaTroca(); }

void TFrmCdCheque::BtnMarcaTodosClick()
{
    {
        // Without the blocker each mark would sum the whole list: 100 cheques would mean up to 100
        // passes instead of one.
        const QSignalBlocker b(CheckListBox1);
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->defineMarcado(i, true);
    }
    somaTroca();
}

void TFrmCdCheque::saidaCdTroca()
{
    const QString numero = CbCdTroca->text().trimmed();
    // An empty number is accepted when leaving the field; TrocaCheques refuses it later, because
    // it does not parse.
    if (numero.isEmpty())
        return;
    const int i = CbTroca->findData(numero.toInt());
    if (i < 0) {
        zv::mensagens().avisa(QStringLiteral("Número do banco não existe!"));
        CbCdTroca->clear();
        CbCdTroca->setFocus();
        return;
    }
    // Blocked so that the combo does not write its own number back over what was typed: 001 is
    // looked up as 1 and stays 001 in the field.
    const QSignalBlocker b(CbTroca);
    CbTroca->setCurrentIndex(i);
}

bool TFrmCdCheque::emTroca() const { return PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio; }

// Collects the marked cheques, checks selection and bank, asks for confirmation and only then
// writes. A return before the write leaves the database as it was.
void TFrmCdCheque::TrocaCheques()
{
    // Exchanging writes the cheques' situation: the change right of the registry.
    if (VerificaPermissao(TagCheque, QStringLiteral("A")) != QLatin1String("S"))
        return;
    zv::Currency soma;
    QList<zv::vendas::TGravacaoCheque::ChequeListado> marcados;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->marcado(i)) {
            // The value goes along with the code, as the list showed it, since the cheque may have
            // changed at another workstation in the meantime.
            const zv::Currency valor = zv::Currency::deVariant(CheckListBox1->item(i)->data(Qt::UserRole));
            soma += valor;
            marcados.append({codigoDoItem(CheckListBox1->item(i)), valor});
        }
    bool ok = false;
    const int banco = CbCdTroca->text().trimmed().toInt(&ok);
    // Brings the page back to its resting state: a fresh list without marks, the record buttons
    // off, and printing on only if something was exchanged. The two validation returns below skip
    // it, so the user keeps the marks while correcting the selection or the bank.
    const auto fim = [this](bool gravou) {
        MontaListaTroca();
        for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo, BtnMdNovo, BtnMdCancelar,
                               BtnMdExcluir, BtnMdAlterar})
            b->setEnabled(false);
        BtnMdSalvar->setEnabled(true);
        BtnMdImprimir->setEnabled(gravou);
    };
    // With nothing marked the sum stays at zero, so this stops before any question is asked.
    if (!(soma > zv::Currency())) {
        zv::mensagens().avisa(QStringLiteral("Não existem cheques selecionados!"));
        return;
    }
    // Both fields must be filled: the name shows that a bank is chosen, and the number, which is
    // what gets written, must parse as an integer.
    if (CbTroca->currentText().trimmed().isEmpty() || !ok) {
        zv::mensagens().avisa(QStringLiteral("É preciso selecionar o banco onde o(s) cheque(s) está(ão) sendo trocado(s)!"));
        CbTroca->setFocus();
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja trocar o(s) cheque(s) selecionados?"))) {
        fim(false);
        return;
    }
    try {
        // The write may exchange only part of the selection. With three marked and one changed
        // elsewhere, trocados is 2 and deixados holds the text about the third; the messages below
        // tell apart none, some and all.
        const auto feita = zv::vendas::TGravacaoCheque::troca(db(), marcados, banco, EstadoLogin().cdUsuario.toInt());
        const QString deixados = feita.deixados.join(QStringLiteral("; "));
        if (feita.trocados == 0)
            zv::mensagens().avisa(QStringLiteral("Nenhum cheque foi trocado: desde que a lista foi montada, em outra estação, %1. "
                                                 "Nada foi gravado: monte a lista novamente.")
                                      .arg(deixados));
        else if (!feita.deixados.isEmpty())
            zv::mensagens().avisa(QStringLiteral("Foram trocados %1 cheque(s), R$ %2. Não foram trocados, porque desde que a lista "
                                                 "foi montada, em outra estação, %3.")
                                      .arg(feita.trocados)
                                      .arg(feita.soma.formata(2), deixados));
        else
            zv::mensagens().informa(QStringLiteral("Operação Ok!"));
        fim(feita.trocados > 0);
    } catch (const std::exception& e) {
        // The technical detail goes to the error log and the user gets a plain message. The list
        // is then read again, so it shows what the database holds after the failure.
        RegistraErro(QStringLiteral("TFrmCdCheque.BtnMdSalvarClick"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
        fim(false);
    }
}

#include "moc_CdCheque.cpp"
