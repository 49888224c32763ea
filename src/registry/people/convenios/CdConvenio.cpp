/*
 * Runs the agreements' registry: a filtered list, a page with code and name, and a print of the
 * same list. It fills in the steps of TFrmCdParametro: MontaConsulta() prepares the list's query,
 * CarregaCampos() copies the current row to the fields, and Salva() and Exclui() hand the work to
 * the functions in convenios and show their answer. The name remembered at loading travels with a
 * change, so the write receives both the old and the new one. On the list page the edit buttons
 * are kept disabled.
 */
#include "people/convenios/CdConvenio.h"
#include "frame/forms/CampoFixo.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/convenios/GravacaoConvenio.h"
#include "people/pessoas/RelMedico.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace convenios = zv::cadastros::convenios;

namespace {

// Only the print asks a right: the customers' registry print.
const QString TagImpressao = QStringLiteral("11");

} // namespace

TfrmcdConvenio::TfrmcdConvenio(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("frmcdConvenio"));
    setWindowTitle(QStringLiteral("Cadastro de Convênios"));

    QWidget* d = TBSheetMdCadastroDados;
    edtCodigo = zv::cadastros::edit(d, "edtCodigo", 0);
    fixaCampo(edtCodigo, Qt::ClickFocus);
    edtCodigo->setMaximumWidth(zv::cadastros::caracteres(edtCodigo, 8));
    // The name takes what its column holds.
    edtConvenio = zv::cadastros::editDaColuna(d, "edtConvenio", "Pessoa", "nmPessoa");
    zv::cadastros::aparaAoSair(edtConvenio);
    zv::cadastros::TGradeCampos grade(d);
    grade.poe("LblCodigo", QStringLiteral("Código"), edtCodigo, 0, 0);
    grade.poe("LblConvenio", QStringLiteral("Convênio"), edtConvenio, 1, 0, 3);
    grade.grade()->setRowStretch(4, 1);
    grade.grade()->setColumnStretch(2, 1);

    // The order matters: the index is passed on as the filter field and compared with
    // CampoFiltroConvenio, so a new item must match that enumeration.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Convênio")});
    CmbConsulta->setCurrentIndex(0);
    edtConsulta->setReadOnly(true);
    LblListados = zv::cadastros::rotuloListados(TBSheetMdCadastroConsulta, QStringLiteral("Listados--> 0"));
    if (auto* pagina = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout()))
        pagina->addWidget(LblListados);
    // The count follows the model itself, so every reload updates it without the reloading code
    // having to do so.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this,
            [this] { LblListados->setText(QStringLiteral("Listados--> %1").arg(ADOQryConsulta->rowCount())); });

    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    defineCampoChave(QStringLiteral("Código"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Convênio")});
    escondeColunas({QStringLiteral("Ser")});
    HabilitaCampos(false);
}

QSize TfrmcdConvenio::sizeHint() const { return {760, 480}; }

void TfrmcdConvenio::FormCreate()
{
    TFrmCdParametro::FormCreate();
    AtualizaConsulta();
}

void TfrmcdConvenio::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // BtnMdImprimirClick() builds its rows with the same function, which keeps the printed list
    // and the one on screen under the same filter rules.
    convenios::consultaConvenios(campoFiltro, texto).preparaEm(consulta);
}

// Every activation: the list again on the list page. An insert or change under way is asked about
// first (Sim saves it, Não discards it); kept, it stays on its page as typed.
void TfrmcdConvenio::FormActivate()
{
    // Must come before anything is cleared: when the user keeps the edit, returning here leaves
    // the state, the fields and the page untouched.
    if (!encerraEdicao())
        return;
    Status = Padrao;
    HabilitaCampos(false);
    edtCodigo->clear();
    {
        // Moving to the list page would otherwise set off the page-change handling in the middle
        // of this reset. The blocker ends with the braces, so signals work again before the list
        // is reloaded.
        const QSignalBlocker s(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    }
    AtualizaConsulta();
    // The standard state is applied first and the loop then disables the five buttons; in the
    // reverse order the standard state could enable some of them again.
    TrataBotoesPadrao(this, Padrao);
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdExcluir, BtnMdCancelar, BtnMdAlterar})
        b->setEnabled(false);
}

// The base handler runs first because it may set the buttons itself; the list page then has the
// last word.
void TfrmcdConvenio::PgCtrolMdCadastroChange()
{
    TFrmCdParametro::PgCtrolMdCadastroChange();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta)
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
            b->setEnabled(false);
}

void TfrmcdConvenio::CmbConsultaClick()
{
    // "Todos" lists everything: its filter text is emptied and locked.
    const bool todos = CmbConsulta->currentIndex() != int(convenios::CampoFiltroConvenio::Convenio);
    // The text and its lock are settled before the base handler runs, so that it finds the filter
    // as it will be used. Choosing "Convênio" keeps the typed text and unlocks it.
    if (todos)
        edtConsulta->clear();
    edtConsulta->setReadOnly(todos);
    TFrmCdParametro::CmbConsultaClick();
}

void TfrmcdConvenio::CarregaCampos()
{
    edtCodigo->setText(valorAtual(QStringLiteral("Código")).toString());
    // Kept apart from the edit, which the user may change: Salva() passes it to altera() as the
    // name before the change.
    m_nomeCarregado = valorAtual(QStringLiteral("Convênio")).toString();
    edtConvenio->setText(m_nomeCarregado);
}

void TfrmcdConvenio::NovoRegistro()
{
    // Only a proposal shown while typing; Salva() fills the field again with the code it holds
    // after the write.
    edtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    edtConvenio->clear();
}

void TfrmcdConvenio::BtnMdNovoClick()
{
    TFrmCdParametro::BtnMdNovoClick();
    // The focus moves only if the base really entered the insert state; otherwise the page stays
    // as it was.
    if (Status == Novo)
        edtConvenio->setFocus();
}

void TfrmcdConvenio::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status == Alterar)
        edtConvenio->setFocus();
}

// No field is required: an agreement may be saved without a name.
bool TfrmcdConvenio::ValidaCampos() { return true; }

// Writes an insert when Status is Novo and a change in any other state. The new name is trimmed,
// the remembered one goes as loaded. On success the code is returned; on failure the answer is
// shown, the edit is cancelled and an empty QVariant goes back.
QVariant TfrmcdConvenio::Salva()
{
    int codigo = edtCodigo->text().toInt();
    const QString nome = edtConvenio->text().trimmed();
    const zv::cadastros::TRespostaPessoa r =
        Status == Novo ? convenios::inclui(codigo, nome, zv::cadastros::hojeEstacao()) : convenios::altera(codigo, m_nomeCarregado, nome, zv::cadastros::hojeEstacao());
    // Done before the answer is examined, so the field shows the resulting code while the message
    // is on screen.
    edtCodigo->setText(QString::number(codigo));
    zv::cadastros::mostraResposta(*this, r);
    if (r.ok())
        return codigo;
    // A failure returns to browsing.
    BtnMdCancelarClick();
    return {};
}

bool TfrmcdConvenio::Exclui()
{
    // Read before the question and the reload, while the current row is still the one the user
    // chose.
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    // No is the default button, so a plain Enter does not delete.
    const bool confirma = zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a Exclusão deste Convênio?"), zv::Mensagens::Botao::Nao);
    zv::cadastros::TRespostaPessoa r;
    if (confirma) {
        r = convenios::exclui(codigo);
        zv::cadastros::mostraResposta(*this, r);
    }
    // After Yes or No: the list again, from its first row.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    // A refused question leaves r as constructed, so confirma is tested first: without a Yes the
    // result is false whatever r holds.
    return confirma && r.ok();
}

// A failed delete gets a fixed text without the reason, while a failed save appends the
// exception's message after a line break.
void TfrmcdConvenio::MostraFalha(bool exclusao, const std::exception& erro)
{
    if (exclusao)
        zv::mensagens().informa(QStringLiteral("Você Não pode excluir este Convênio!"));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\r") + zv::mensagemDe(erro));
}

void TfrmcdConvenio::BtnMdImprimirClick()
{
    // Only the answer "N" stops the print; the check comes before the report is created or any
    // query runs.
    if (VerificaPermissao(TagImpressao, QStringLiteral("I")) == QLatin1String("N"))
        return;
    TFrmRelMedico rel(TFrmRelMedico::Convenios, this);
    // The filter is read from the controls at this moment, so text typed since the last list
    // already counts. The query is executed before the preview, which needs its rows.
    convenios::consultaConvenios(CmbConsulta->currentIndex(), edtConsulta->text()).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.Preview();
}

#include "moc_CdConvenio.cpp"
