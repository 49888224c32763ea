/*
 * Builds the registry screen of the cost-centre groups (table GpCusto) on top of TFrmCdParametro,
 * with a second list showing the centres of the selected group. Moving to another row in the upper
 * list reloads the lower one through atualizaDetalhe(). Including, altering and deleting go
 * through TDaoCentroCusto in a transaction, each after its own check of right 114. The list and
 * the printed report share clausulaFiltro, so the report covers the groups that the current search
 * selects.
 */
#include "people/parametros/CdGpCusto.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "domain/pessoas/DaoCentroCusto.h"
#include "people/parametros/RelGrupoCentro.h"
#include "frame/data/DModulo.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zv::db::Consulta;

namespace {

// The list and the report filter the groups alike: filter field 1 by code, 2 by description.
QString clausulaFiltro(int campoFiltro, const QString& alias)
{
    // The alias is empty for the list and "G." for the report. Each branch ends inside its ORDER
    // BY, which lets btnImprimirClick append further sort columns. Callers bind :texto for fields
    // 1 and 2 only. The code is compared as text, so a pattern "1%" finds 1, 10 and 125.
    switch (campoFiltro) {
    case 1:
        return QStringLiteral(" WHERE CAST(%1cdCusto AS VARCHAR(10)) LIKE :texto ORDER BY %1cdCusto").arg(alias);
    case 2:
        // Both values go in through a single arg() call, so a percent sign inside the filter text
        // is not taken for another place marker.
        return QStringLiteral(" WHERE %2 ORDER BY zv_ordem(%1dsCusto), %1cdCusto")
            .arg(alias, zv::cadastros::filtroLista(alias + QStringLiteral("dsCusto")));
    default:
        return QStringLiteral(" ORDER BY zv_ordem(%1dsCusto), %1cdCusto").arg(alias);
    }
}

} // namespace

TFrmcdGpCusto::TFrmcdGpCusto(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmcdGpCusto"));
    setWindowTitle(QStringLiteral("Cadastro de Grupo de Centro de Custo"));

    // The centres of the current group, under the list.
    ADOQryDetalhe = new QSqlQueryModel(this);
    ADOQryDetalhe->setObjectName(QStringLiteral("ADOQryDetalhe"));
    dbGridDetalhe = new QTableView(TBSheetMdCadastroConsulta);
    dbGridDetalhe->setObjectName(QStringLiteral("dbGridDetalhe"));
    dbGridDetalhe->setToolTip(QStringLiteral("Resultado da pesquisa"));
    dbGridDetalhe->setModel(ADOQryDetalhe);
    dbGridDetalhe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridDetalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridDetalhe->verticalHeader()->hide();
    dbGridDetalhe->horizontalHeader()->setStretchLastSection(true);
    dbGridDetalhe->setMinimumHeight(120);
    // Relies on the list page of the base having a QVBoxLayout. The stretches share the height two
    // to one between the groups and their centres.
    auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout());
    lista->addWidget(dbGridDetalhe);
    lista->setStretch(lista->indexOf(DBGrid1), 2);
    lista->setStretch(lista->indexOf(dbGridDetalhe), 1);
    // A reset of the group list does not announce a change of current row, so the centres are
    // emptied here; otherwise those of the former group would stay on view.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { ADOQryDetalhe->clear(); });
    // The selection model belongs to the model DBGrid1 has now. Setting another model on the grid
    // would create a new one, and this connection would have to be made again.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            zv::guardado(this, [this] { atualizaDetalhe(); }));

    // The screen's own print button in place of the base's; not while the data page is shown.
    btnImprimir = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("&Imprimir"), PnlMoBotoes);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Impressão de relatório"));
    btnImprimir->setMinimumHeight(30);
    auto* botoes = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout());
    // Inserting at the position of the base's button puts the new one in its place; the base's
    // button is then hidden, not removed.
    botoes->insertWidget(botoes->indexOf(BtnMdImprimir), btnImprimir);
    BtnMdImprimir->hide();
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(PgCtrolMdCadastro, &QTabWidget::currentChanged, this,
            [this] { btnImprimir->setEnabled(PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroDados); });

    // Creates EdtCodigo, which HabilitaCampos uses at the end of this constructor, so it cannot be
    // moved below that call.
    montaDados();
    // The position of each item is the filter field that clausulaFiltro expects: 0 for all, 1 for
    // the code, 2 for the description. btnImprimirClick passes the index on unchanged.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(2);
    defineCampoChave(QStringLiteral("cdCusto"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Grupo(s) de centro de custo")});
    // The screen opens with the description filter and a pattern that matches any text.
    // FormActivate restores the same pattern.
    edtConsulta->setText(QStringLiteral("%"));
    HabilitaCampos(false);
}

// Creates the two boxes of the data page and lays them out. The code box is only for showing,
// since the key comes from the database layer and is never typed.
void TFrmcdGpCusto::montaDados()
{
    EdtCodigo = campoDados("EdtCodigo", 10, QStringLiteral("Código do grupo de centro de custo"));
    fixaCampo(EdtCodigo);
    // The screen never locks its page (the description is always typed), so the code keeps the
    // colour of the fields beside it.
    pintaSomenteLeitura(EdtCodigo, false);
    EdtCodigo->setFixedWidth(largura(EdtCodigo, 8));
    MarcaObrigatorio(EdtCodigo);
    Edtdescricao = campoDados("Edtdescricao", 0, QStringLiteral("Descrição do grupo do centro de custo"));
    limitaAColuna(Edtdescricao, QStringLiteral("GpCusto"), QStringLiteral("dsCusto"));
    Edtdescricao->setMinimumWidth(largura(Edtdescricao, 30));
    MarcaObrigatorio(Edtdescricao);

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código....................:"), EdtCodigo), 0, 0);
    g->addWidget(EdtCodigo, 0, 1, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descrição do Grupo :"), Edtdescricao), 1, 0);
    g->addWidget(Edtdescricao, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);

    // Blanks at the ends are removed on leaving the box. The text is set again only when it
    // differs, since setText() also moves the cursor. ValidaCampos trims once more, because a save
    // can come while the box still has the focus.
    connect(Edtdescricao, &QLineEdit::editingFinished, this, [this] {
        const QString limpo = Edtdescricao->text().trimmed();
        if (limpo != Edtdescricao->text())
            Edtdescricao->setText(limpo);
    });
}

void TFrmcdGpCusto::FormCreate()
{
    TFrmCdParametro::FormCreate();
    AtualizaConsulta();
}

void TFrmcdGpCusto::FormActivate()
{
    voltaALista(QStringLiteral("%"));
}

// --- The lists ---

void TFrmcdGpCusto::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The column names stay as they are in the table because valorAtual() looks up cdCusto and
    // dsCusto. The text is bound only for fields 1 and 2, the ones whose clause contains :texto.
    consulta.prepara(QStringLiteral("SELECT cdCusto, dsCusto FROM GpCusto") + clausulaFiltro(campoFiltro, QString()));
    if (campoFiltro == 1 || campoFiltro == 2)
        consulta.param(QStringLiteral("texto"), zv::cadastros::textoFiltro(texto, 40));
}

// Reloads the lower list with the centres whose cdCusto is that of the current group. With no
// current row it is just emptied.
void TFrmcdGpCusto::atualizaDetalhe()
{
    if (!temRegistroAtual()) {
        ADOQryDetalhe->clear();
        return;
    }
    Consulta q(db(), QStringLiteral("SELECT T.cdTipo, T.dsCusto FROM TpLancto T WHERE T.cdCusto = :codigo ORDER BY T.cdTipo"));
    q.executa({{"codigo", valorAtual(QStringLiteral("cdCusto"))}});
    // The executed query is moved into the model, so q must not be used after this line. The loop
    // then fetches the remaining rows, since the model may load only a first batch by itself.
    ADOQryDetalhe->setQuery(std::move(q.query()));
    while (ADOQryDetalhe->canFetchMore())
        ADOQryDetalhe->fetchMore();
    // The captions come after the query because the model accepts them only for columns it already
    // has.
    ADOQryDetalhe->setHeaderData(0, Qt::Horizontal, QStringLiteral("Código"));
    ADOQryDetalhe->setHeaderData(1, Qt::Horizontal, QStringLiteral("Centro(s) de custo do grupo selecionado acima"));
}

// --- The data page ---

void TFrmcdGpCusto::CarregaCampos()
{
    EdtCodigo->setText(texto(valorAtual(QStringLiteral("cdCusto"))));
    // Kept exactly as read, with no trimming. Salva passes it on as the value the description had
    // when loaded, against which a change is detected.
    m_descricaoCarregada = texto(valorAtual(QStringLiteral("dsCusto")));
    Edtdescricao->setText(m_descricaoCarregada);
}

// The code is only shown; the description is never locked (browsing has no Salvar).
void TFrmcdGpCusto::HabilitaCampos(bool habilita)
{
    // The base version is not called, so neither value of the argument locks or unlocks anything;
    // only the code is kept read-only.
    Q_UNUSED(habilita);
    EdtCodigo->setReadOnly(true);
}

void TFrmcdGpCusto::BtnMdNovoClick()
{
    // The include right of the cost-centre groups, as Alterar and Excluir ask theirs.
    if (VerificaPermissao(QStringLiteral("114"), QStringLiteral("N")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return;
    }
    // The right is asked before this call, so a refusal never starts a new record. The code box is
    // disabled after it, once the base has prepared the page.
    TFrmCdParametro::BtnMdNovoClick();
    EdtCodigo->setEnabled(false);
    Edtdescricao->setFocus();
}

// The number shown is a proposal only. Nothing is reserved here, and Salva replaces it with the
// key the insert returns.
void TFrmcdGpCusto::NovoRegistro()
{
    EdtCodigo->setText(QString::number(TDaoCentroCusto::proximoGrupoCusto(db())));
}

// Works in the opposite order to BtnMdNovoClick: the base enters the mode first, and a refused
// right then cancels it. If the base did not enter the mode, there is nothing to check or undo.
void TFrmcdGpCusto::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    if (VerificaPermissao(QStringLiteral("114"), QStringLiteral("A")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return;
    }
    EdtCodigo->setEnabled(false);
    Edtdescricao->setFocus();
}

// Undoes the disabling of the code box made by BtnMdNovoClick and BtnMdAlterarClick, which both
// also come here when the right is refused.
void TFrmcdGpCusto::BtnMdCancelarClick()
{
    TFrmCdParametro::BtnMdCancelarClick();
    EdtCodigo->setEnabled(true);
}

void TFrmcdGpCusto::BtnMdSalvarClick()
{
    TFrmCdParametro::BtnMdSalvarClick();
    // Padrao means the edit has ended. If it has not, the code box stays disabled and the user
    // goes on typing.
    if (Status == Padrao) {
        EdtCodigo->setEnabled(true);
        Edtdescricao->setFocus();
    }
}

// Trimming comes before the base's check, so a description made only of blanks reaches it as
// empty.
bool TFrmcdGpCusto::ValidaCampos()
{
    Edtdescricao->setText(Edtdescricao->text().trimmed());
    return TFrmCdParametro::ValidaCampos();
}

// Returns the key of the group written, or an invalid QVariant after a failure. On an inclusion
// the key comes from the insert: if the box proposed 12 and the insert returns 13, the box changes
// to 13 and 13 is returned.
QVariant TFrmcdGpCusto::Salva()
{
    const bool inclusao = Status == Novo;
    qint64 chave = 0;
    try {
        zv::db::Transacao t(db());
        if (inclusao) {
            chave = TDaoCentroCusto::insereGrupoCusto(db(), Edtdescricao->text());
            EdtCodigo->setText(QString::number(chave));
        } else {
            chave = valorAtual(QStringLiteral("cdCusto")).toLongLong();
            // Only a description changed is written, refused when another station changed or deleted it.
            TDaoCentroCusto::alteraGrupoCusto(db(), chave, m_descricaoCarregada, Edtdescricao->text(),
                                              QStringLiteral("o grupo de centro de custo %1 - %2").arg(chave).arg(m_descricaoCarregada.trimmed()));
        }
        t.confirma();
    } catch (const std::exception& e) {
        if (mostraFalhaGravacao(inclusao, e, QStringLiteral("Não é possivel alterar !")))
            Edtdescricao->setFocus();
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return chave;
}

// Returns true only when a row was deleted and the transaction confirmed. The question has No as
// its default button, and answering No leaves the list untouched.
bool TFrmcdGpCusto::Exclui()
{
    if (VerificaPermissao(QStringLiteral("114"), QStringLiteral("E")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return false;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Grupo de centro de Custo?"), zv::Mensagens::Botao::Nao))
        return false;
    // The value true for havia keeps an exception from being reported as a group already deleted.
    bool excluido = false, havia = true;
    try {
        zv::db::Transacao t(db());
        havia = TDaoCentroCusto::apagaGrupoCusto(db(), valorAtual(QStringLiteral("cdCusto")));
        t.confirma();
        excluido = havia;
    } catch (const std::exception&) {
        // When the failure is handled as a lost connection, the method ends at once, with no
        // second message and no new query on the list.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return false;
    }
    if (!havia) {
        // Code and description are read from the current list row, which still holds the group
        // although the table no longer does.
        avisaJaExcluido(QStringLiteral("o grupo de centro de custo %1 - %2")
                            .arg(texto(valorAtual(QStringLiteral("cdCusto"))), texto(valorAtual(QStringLiteral("dsCusto"))).trimmed()));
        return false;
    }
    if (excluido)
        zv::mensagens().informa(QStringLiteral("Grupo excluido com sucesso!"));
    else
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este Grupo "));
    Edtdescricao->setFocus();
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return excluido;
}

// --- Print ---

void TFrmcdGpCusto::btnImprimirClick()
{
    const int campoFiltro = CmbConsulta->currentIndex();
    const auto prepara = [&](Consulta& q) {
        // The LEFT JOIN keeps groups that have no centres, each with one row whose centre columns
        // are null. The sort columns added at the end continue the ORDER BY of clausulaFiltro and
        // put the centres in code order within their group.
        q.prepara(QStringLiteral("SELECT G.cdCusto AS cod_grupo, G.dsCusto AS grupo, C.cdTipo AS cod_centro, C.dsCusto AS centro, "
                                 "CASE C.dsAtivo WHEN 'S' THEN 'Ativo' ELSE 'Inativo' END AS Ativo "
                                 "FROM GpCusto G LEFT JOIN TpLancto C ON C.cdCusto = G.cdCusto")
                  + clausulaFiltro(campoFiltro, QStringLiteral("G.")) + QStringLiteral(", G.cdCusto, C.cdTipo"));
        if (campoFiltro == 1 || campoFiltro == 2)
            q.param(QStringLiteral("texto"), zv::cadastros::textoFiltro(edtConsulta->text(), 40));
        q.executa();
    };
    {
        // Nothing found, nothing shown and nothing asked.
        Consulta q(db());
        // The block ends the life of this query before the question is put to the user.
        prepara(q);
        if (!q.proxima())
            return;
    }
    const bool centros = zv::mensagens().pergunta(QStringLiteral("Exibir os centros de custo dos grupos listados?"));
    TformRelGrupoCentro relatorio(centros);
    // The report gets its own execution of the statement, with the same combo index and search
    // text rules as the trial run. It must be ready before Preview().
    prepara(relatorio.ADOQryRelDados);
    relatorio.Preview();
}

#include "moc_CdGpCusto.cpp"
