/*
 * Keeps the cost-centre registry on top of the shared parameter form: a list filtered by kind,
 * state and description, a data page, and a printed list. The radio groups feed montaLista, which
 * builds the SQL for both the screen and the report, so the two show the same selection. The
 * current row fills the data page and a copy goes to m_carregado; saving a change passes that copy
 * and the present contents to the DAO. Whether a row is built-in decides what BtnMdAlterarClick
 * opens for editing, and the DAO is told of it too. The group list must be loaded before a record
 * is shown, since the row's group is looked up in it.
 */
#include "people/parametros/CdCustos.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "domain/pessoas/DaoCentroCusto.h"
#include "people/parametros/RelCentroCusto.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zv::db::Consulta;

TFrmCdCustos::TFrmCdCustos(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmCdCustos"));
    setWindowTitle(QStringLiteral("Cadastro de centros de custo"));
    montaFiltros();
    montaDados();
    defineCampoChave(QStringLiteral("cdTipo"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Código do Grupo"), QStringLiteral("Tipo"),
                   QStringLiteral("Excluir")});
    // Hidden columns must stay in the SELECT: CarregaCampos reads dsMemo and dsAtivo from the row,
    // and the grid painting reads dsAtivo.
    escondeColunas({QStringLiteral("dsFlag"), QStringLiteral("dsMemo"), QStringLiteral("dsAtivo")});
    definePermissao(QStringLiteral("104"));
    // Comes after montaDados(), because the boxes have to exist before they can be disabled.
    HabilitaCampos(false);
    edtConsulta->setText(QStringLiteral("%"));
}

// Builds the three radio groups above the list. The position of each item is the number that
// montaLista tests, so reordering the items changes the query.
void TFrmCdCustos::montaFiltros()
{
    // The radio groups take the place of the filter-field list.
    CmbConsulta->hide();
    // The labels belong to the base form and are found by object name; findChild gives null when
    // there is none, hence the tests.
    if (auto* l = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label2")))
        l->hide();
    if (auto* l = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(QStringLiteral("Descrição Centro de Custo"));

    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Tipo"),
                              {QStringLiteral("Todos"), QStringLiteral("Crédito"), QStringLiteral("Débito")}, TBSheetMdCadastroConsulta);
    RgTipo->setToolTip(QStringLiteral("Escolha o filtro para pesquisa"));
    // The list opens on "Débito": index 2 becomes dsStatus = 'D' in montaLista.
    RgTipo->setItemIndex(2);
    RadioGroup2 = new TGrupoOpcoes(QStringLiteral("RadioGroup2"), QStringLiteral("Ordernar por"),
                                   {QStringLiteral("Descrição"), QStringLiteral("Código")}, TBSheetMdCadastroConsulta);
    RadioGroup2->setItemIndex(0);
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, TBSheetMdCadastroConsulta);
    RGAtvInatv->setItemIndex(0);

    auto* linha = new QHBoxLayout;
    linha->addWidget(RgTipo);
    linha->addWidget(RadioGroup2);
    linha->addWidget(RGAtvInatv);
    linha->addStretch(1);
    // Relies on the list page having a QVBoxLayout; index 0 puts the groups above everything
    // already there.
    qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())->insertLayout(0, linha);
    setTabOrder(RgTipo, RadioGroup2);
    setTabOrder(RadioGroup2, RGAtvInatv);
    setTabOrder(RGAtvInatv, edtConsulta);

    // Connected after the initial choices are set, so setting them runs no query. Each click
    // refreshes the list at once and puts the cursor back in the search text.
    for (TGrupoOpcoes* g : {RgTipo, RadioGroup2, RGAtvInatv})
        connect(g, &TGrupoOpcoes::clicado, this, [this] {
            AtualizaConsulta();
            edtConsulta->setFocus();
        });
}

void TFrmCdCustos::montaDados()
{
    QWidget* dados = TBSheetMdCadastroDados;
    EdtCodigo = campoDados("EdtCodigo", 10, QStringLiteral("Código do centro de custo"));
    fixaCampo(EdtCodigo);
    EdtCodigo->setFixedWidth(largura(EdtCodigo, 8));
    EdtDescricao = campoDados("EdtDescricao", 0, QStringLiteral("Descrição do centro de custo"));
    limitaAColuna(EdtDescricao, QStringLiteral("TpLancto"), QStringLiteral("dsCusto"), 20);
    EdtDescricao->setMinimumWidth(largura(EdtDescricao, 20));
    MarcaObrigatorio(EdtDescricao);
    // The form watches the focus of this box and of Memo1; eventFilter() does the work for both.
    EdtDescricao->installEventFilter(this);
    EdtCdCusto = campoDados("EdtCdCusto", 10, QStringLiteral("Código do grupo do centro de custo"));
    // Nobody types in this box: the group combo fills it. ValidaCampos, centroDaTela and Salva
    // take the group from here, not from the combo, so the two must be kept in step.
    fixaCampo(EdtCdCusto);
    EdtCdCusto->setFixedWidth(largura(EdtCdCusto, 8));
    CbGrupoCusto = new QComboBox(dados);
    CbGrupoCusto->setObjectName(QStringLiteral("CbGrupoCusto"));
    CbGrupoCusto->setToolTip(QStringLiteral("Descrição do grupo do centro de custo"));
    CbGrupoCusto->setMinimumWidth(largura(CbGrupoCusto, 24));
    RgCredDeb = new TGrupoOpcoes(QStringLiteral("RgCredDeb"), QStringLiteral("Tipo"), {QStringLiteral("Crédito"), QStringLiteral("Débito")}, dados);
    RgCredDeb->setToolTip(QStringLiteral("Define se o centro de custo é de débito ou crédito."));
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), dados);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->setToolTip(QStringLiteral("Define se o centro de custo está ativo ou não."));
    Memo1 = new QPlainTextEdit(dados);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Definição do centro de custo"));
    // Tab moves on to the next field instead of being written into the memo.
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(this);

    auto* g = new QGridLayout(dados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código"), EdtCodigo), 0, 0);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descrição do Centro de Custo"), EdtDescricao), 0, 1);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtDescricao, 1, 1, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblCdCusto", QStringLiteral("Código"), EdtCdCusto), 2, 0);
    g->addWidget(rotuloDados("LblGrupoCusto", QStringLiteral("Grupo de Centro de Custo"), CbGrupoCusto), 2, 1);
    g->addWidget(EdtCdCusto, 3, 0, Qt::AlignLeft);
    g->addWidget(CbGrupoCusto, 3, 1, Qt::AlignLeft);
    auto* tipoAtivo = new QHBoxLayout;
    tipoAtivo->addWidget(RgCredDeb);
    tipoAtivo->addSpacing(16);
    tipoAtivo->addWidget(chkAtivo);
    tipoAtivo->addStretch(1);
    g->addLayout(tipoAtivo, 4, 0, 1, 3);
    g->addWidget(rotuloDados("LblMemo", QStringLiteral("Aplicação deste Centro de Custo"), Memo1), 5, 0, 1, 3);
    g->addWidget(Memo1, 6, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(6, 1);
    setTabOrder(EdtDescricao, CbGrupoCusto);
    setTabOrder(CbGrupoCusto, RgCredDeb);
    setTabOrder(RgCredDeb, chkAtivo);
    setTabOrder(chkAtivo, Memo1);

    // Choosing a group shows its code; no group, no code.
    connect(CbGrupoCusto, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The item data is the group code stored by preencheGruposCusto, so choosing a group of
        // code 7 shows "7". The signal comes only when the index really changes.
        EdtCdCusto->setText(i < 0 ? QString() : CbGrupoCusto->itemData(i).toString());
    });
}

bool TFrmCdCustos::eventFilter(QObject* alvo, QEvent* e)
{
    // Entering the description trims its blanks.
    if (alvo == EdtDescricao && e->type() == QEvent::FocusIn && !EdtDescricao->isReadOnly())
        EdtDescricao->setText(EdtDescricao->text().trimmed());
    if (alvo == Memo1 && e->type() == QEvent::FocusIn)
        m_enterNoMemo = std::make_unique<zv::SemEnterParaTab>();
    else if (alvo == Memo1 && e->type() == QEvent::FocusOut)
        m_enterNoMemo.reset();
    // The event always goes on to the base, so the trimming and the Enter handling above never
    // consume it.
    return TFrmCdParametro::eventFilter(alvo, e);
}

void TFrmCdCustos::FormCreate()
{
    TFrmCdParametro::FormCreate();
    // With no groups the user is told to register them first, but the form still opens and lists
    // the centres.
    const QList<QPair<QString, int>> grupos = TDaoCentroCusto::gruposCusto(db());
    if (grupos.isEmpty())
        zv::mensagens().informa(QStringLiteral("Para cadastrar os centros de custo você deverá cadastrar primeiro o grupo dos centros de custos!"
                                               "\n \nAcesse o menu de CADASTRO>PARAMETROS e selecione a opção Grupo de Centro de Custo"));
    preencheGruposCusto(grupos);
    // The registered action reads the groups from the database again, instead of reusing the list
    // loaded above.
    registraListaAuxiliar(CbGrupoCusto, [this] { preencheGruposCusto(TDaoCentroCusto::gruposCusto(db())); });
    AtualizaConsulta();
}

// Each description carries its code as item data, which CarregaCampos searches with findData to
// select the group of a row.
void TFrmCdCustos::preencheGruposCusto(const QList<QPair<QString, int>>& grupos)
{
    CbGrupoCusto->clear();
    for (const auto& [descricao, codigo] : grupos)
        CbGrupoCusto->addItem(descricao, codigo);
    // Needed after the loop because a QComboBox selects the first item added to an empty list;
    // without this a new centre would start with a group nobody chose.
    CbGrupoCusto->setCurrentIndex(-1);
}

void TFrmCdCustos::FormActivate()
{
    // A centre being typed stays as it is: turning to the list would end the edit and lose it.
    if (editando())
        return;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // The button is found by its object name, "RgTipoItem" plus the index: "RgTipoItem2" for
    // "Débito". With nothing chosen (-1) the first button takes the focus.
    const int i = RgTipo->ItemIndex();
    if (auto* b = RgTipo->findChild<QAbstractButton*>(QStringLiteral("RgTipoItem") + QString::number(i < 0 ? 0 : i)))
        b->setFocus();
}

void TFrmCdCustos::Help1Click()
{
    TFrmCdParametro::Help1Click();
    AbreAjuda(16);
}

// --- The list ---

void TFrmCdCustos::montaLista(Consulta& consulta, int tipo, int situacao, int ordem, const QString& texto)
{
    // "WHERE 1 = 1" lets every filter be added with AND, whichever are in use. Kind 2, state 1 and
    // order 0 give dsStatus = 'D' and dsAtivo = 'S', sorted by description; a kind or state of 0,
    // or of -1 for no choice, adds no clause.
    QString sql = QStringLiteral("SELECT T.cdTipo, T.dsCusto, T.cdCusto, T.dsStatus, T.dsExcluir, T.dsFlag, T.dsMemo, T.dsAtivo "
                                 "FROM TpLancto T WHERE 1 = 1");
    if (situacao == 1)
        sql += QStringLiteral(" AND T.dsAtivo = 'S'");
    else if (situacao == 2)
        sql += QStringLiteral(" AND T.dsAtivo = 'N'");
    if (tipo == 1)
        sql += QStringLiteral(" AND T.dsStatus = 'C'");
    else if (tipo == 2)
        sql += QStringLiteral(" AND T.dsStatus = 'D'");
    // The name "custo" given here has to match the parameter bound after prepara().
    sql += QStringLiteral(" AND ") + zv::cadastros::filtroLista(QStringLiteral("T.dsCusto"), QStringLiteral("custo"));
    // The code as second key gives centres with the same description a fixed order.
    sql += ordem == 1 ? QStringLiteral(" ORDER BY T.cdTipo") : QStringLiteral(" ORDER BY zv_ordem(T.dsCusto), T.cdTipo");
    consulta.prepara(sql).param(QStringLiteral("custo"), zv::cadastros::textoFiltro(texto));
}

void TFrmCdCustos::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The filter-field list is hidden on this form, so its choice has no meaning; the radio groups
    // are read instead.
    Q_UNUSED(campoFiltro);
    montaLista(consulta, RgTipo->ItemIndex(), RGAtvInatv->ItemIndex(), RadioGroup2->ItemIndex(), texto);
}

void TFrmCdCustos::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base paints first, so the red set below is not overwritten. The current row returns
    // early and keeps the base's colours.
    TFrmCdParametro::DBGrid1DrawColumnCell(opcao, indice);
    if (indice.row() == DBGrid1->currentIndex().row())
        return;
    // The grid row is used directly as the row of the query model, so the grid has to show the
    // model's rows in the same order.
    const QSqlRecord linha = ADOQryConsulta->record(indice.row());
    if (linha.value(QStringLiteral("dsAtivo")).toString() == QLatin1String("N"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
}

void TFrmCdCustos::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    // Set after the base handler so that this has the last word: the list can be printed whenever
    // its page is entered.
    BtnMdImprimir->setEnabled(true);
}

void TFrmCdCustos::PgCtrolMdCadastroChange()
{
    TFrmCdParametro::PgCtrolMdCadastroChange();
    // The same rule when the user changes tabs, since the base handler has just run; on the data
    // page the base's choice stands.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta)
        BtnMdImprimir->setEnabled(true);
}

// --- The data page ---

bool TFrmCdCustos::protegido() const { return valorAtual(QStringLiteral("dsExcluir")).toString() != QLatin1String("S"); }

// Fills the page from the current row and then takes the copy that a later change is compared
// with.
void TFrmCdCustos::CarregaCampos()
{
    const int grupo = valorAtual(QStringLiteral("cdCusto")).toInt();
    // findData gives -1 when the group is not in the list, which leaves the combo without a
    // choice.
    CbGrupoCusto->setCurrentIndex(CbGrupoCusto->findData(grupo));
    // Written after the combo, whose signal may have emptied the box. A row of group 12 missing
    // from the list thus still shows "12" and keeps it on saving. A null group reads as 0 and
    // shows "0", which ValidaCampos refuses.
    EdtCdCusto->setText(QString::number(grupo));
    EdtCodigo->setText(texto(valorAtual(QStringLiteral("cdTipo"))));
    Memo1->setPlainText(texto(valorAtual(QStringLiteral("dsMemo"))));
    EdtDescricao->setText(texto(valorAtual(QStringLiteral("dsCusto"))));
    // Everything but "C" is shown as "Débito", just as everything but "S" below leaves the box
    // unchecked.
    RgCredDeb->setItemIndex(valorAtual(QStringLiteral("dsStatus")).toString() == QLatin1String("C") ? 0 : 1);
    chkAtivo->setChecked(valorAtual(QStringLiteral("dsAtivo")).toString() == QLatin1String("S"));
    // Must stay last: the copy is read from the widgets, so all of them need their values by now.
    m_carregado = centroDaTela();
}

// Turns the widgets into stored values: "C" or "D" for the kind, "S" or "N" for the state, and 0
// for an empty group code. CarregaCampos and Salva both use it, so the two copies are built by the
// same rules.
TCentroCustoEditado TFrmCdCustos::centroDaTela() const
{
    return {EdtCdCusto->text().trimmed().toInt(), EdtDescricao->text(),
            RgCredDeb->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("D"), Memo1->toPlainText(),
            chkAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N")};
}

void TFrmCdCustos::NovoRegistro()
{
    // The kind keeps what it showed.
    CbGrupoCusto->setCurrentIndex(-1);
    // Cleared by hand because the combo sends no signal when it was already at -1, and an old code
    // could remain in the box.
    EdtCdCusto->clear();
    chkAtivo->setChecked(true);
    // The number is a proposal; after the insert, Salva replaces it with the key of the new row.
    EdtCodigo->setText(QString::number(TDaoCentroCusto::proximoCentroCusto(db())));
    EdtDescricao->setFocus();
}

void TFrmCdCustos::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    // The base may have declined to start the edit; Status tells, and then nothing here may be
    // opened.
    if (Status != Alterar)
        return;
    if (!protegido()) {
        EdtDescricao->setFocus();
        return;
    }
    // A built-in centre: the group and the memo only, as the message says.
    HabilitaCampos(false);
    // Everything was closed just above, so that the two fields a built-in centre may change can be
    // opened one by one. The order matters: closing afterwards would shut them again.
    CbGrupoCusto->setEnabled(true);
    // The memo is opened by lifting its read-only state, and the default palette removes any
    // colours set on it.
    Memo1->setReadOnly(false);
    Memo1->setPalette(QPalette());
    CbGrupoCusto->setFocus();
    zv::mensagens().informa(QStringLiteral("Só será permitido alterar os campos observação e grupo deste Centro de Custo"));
}

bool TFrmCdCustos::ValidaCampos()
{
    if (!TFrmCdParametro::ValidaCampos())
        return false;
    // The group is judged by its code box: "12" passes, while an empty text or "0" is refused. The
    // base's own checks come first.
    const QString grupo = EdtCdCusto->text().trimmed();
    if (grupo.isEmpty() || grupo == QLatin1String("0")) {
        zv::mensagens().informa(QStringLiteral("Selecione um grupo para este centro de custo!"));
        return false;
    }
    return true;
}

// Writes the centre and its event in one transaction and returns the key, or an empty QVariant
// when it failed.
QVariant TFrmCdCustos::Salva()
{
    const bool inclusao = Status == Novo;
    const int grupo = EdtCdCusto->text().trimmed().toInt();
    const QString tipo = RgCredDeb->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("D");
    const QString ativo = chkAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    qint64 chave = 0;
    try {
        zv::db::Transacao t(db());
        if (inclusao) {
            // A centre made here may always be changed and deleted.
            chave = TDaoCentroCusto::insereCentroCusto(db(), grupo, EdtDescricao->text(), tipo, Memo1->toPlainText(), ativo);
            EdtCodigo->setText(QString::number(chave));
            GravaEvento(QStringLiteral("Cadastro de Centro de Custo. Cod: ") + QString::number(chave), QString(), QStringLiteral("7"));
        } else {
            // The key is the one of the list row. The DAO receives the copy taken when the record
            // was shown and the page as it is now, to tell what the user changed.
            chave = valorAtual(QStringLiteral("cdTipo")).toLongLong();
            // Only what the user changed is written, refused when another station changed or deleted it.
            TDaoCentroCusto::alteraCentroCusto(db(), chave, protegido(), m_carregado, centroDaTela(),
                                               QStringLiteral("o centro de custo %1 - %2").arg(chave).arg(m_carregado.descricao.trimmed()));
            GravaEvento(QStringLiteral("Alteração de Centro de Custo. Cod: ") + QString::number(chave), QString(), QStringLiteral("7"));
        }
        t.confirma();
    } catch (const std::exception& e) {
        // Only a failed insert is written to the error log here; both kinds of failure are then
        // shown to the user by mostraFalhaGravacao.
        if (inclusao)
            RegistraErro(QStringLiteral("CdCustos.BtnMdSalvarClick"), zv::detalheDe(e));
        mostraFalhaGravacao(inclusao, e, QStringLiteral("Não foi possivel alterar os dados!"));
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return chave;
}

bool TFrmCdCustos::Exclui()
{
    if (valorAtual(QStringLiteral("dsExcluir")).toString() == QLatin1String("N")) {
        zv::mensagens().avisa(QStringLiteral("Este Centro de custo não pode ser excluído!"));
        BtnMdCancelarClick();
        return false;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão?"), zv::Mensagens::Botao::Nao))
        return false;
    bool havia = true;
    try {
        zv::db::Transacao t(db());
        // The result tells whether the row was still there. The answer is kept in havia so that
        // the user is told after the transaction is over.
        havia = TDaoCentroCusto::apagaCentroCusto(db(), valorAtual(QStringLiteral("cdTipo")));
        t.confirma();
    } catch (const std::exception&) {
        // The refusal is shown only when the failure was not a lost connection, which is handled
        // by that call.
        if (!TADOMinhasConnections::TrataConexaoPerdida())
            zv::mensagens().informa(QStringLiteral("Não é possível excluir este Centro de Custo!"));
        return false;
    }
    if (!havia) {
        // Code and description still come from the list as last read, since it has not been
        // refreshed yet.
        avisaJaExcluido(QStringLiteral("o centro de custo %1 - %2")
                            .arg(texto(valorAtual(QStringLiteral("cdTipo"))), texto(valorAtual(QStringLiteral("dsCusto"))).trimmed()));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Centro de custo excluído com sucesso!"));
    // The list is read again first, so that the move to the first record works on rows without the
    // deleted one.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    EdtCodigo->setFocus();
    return true;
}

// --- Print ---

void TFrmCdCustos::BtnMdImprimirClick()
{
    TFrmRelCentroCusto relatorio;
    // The report's own query is built by the same method as the screen's, with the present choices
    // and search text. It has to be executed before the preview.
    montaLista(relatorio.ADOQryRelDados, RgTipo->ItemIndex(), RGAtvInatv->ItemIndex(), RadioGroup2->ItemIndex(), edtConsulta->text());
    relatorio.ADOQryRelDados.executa();
    // The title follows the kind filter alone; state and order change the rows but not the
    // heading.
    switch (RgTipo->ItemIndex()) {
    case 1:
        relatorio.QRLblTitulo->texto = QStringLiteral("Relatório dos centros de custo de Crédito");
        break;
    case 2:
        relatorio.QRLblTitulo->texto = QStringLiteral("Relatório dos centros de custo de Débito");
        break;
    default:
        relatorio.QRLblTitulo->texto = QStringLiteral("Relatório dos centros de custo");
        break;
    }
    relatorio.Preview();
}

#include "moc_CdCustos.cpp"
