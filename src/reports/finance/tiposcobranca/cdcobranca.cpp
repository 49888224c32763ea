/*
 * Puts the list, entry, change and deletion of TP_COBRANCA rows on top of the base registry form.
 * The button handlers check the user's right first and cancel when it is refused; otherwise the
 * base handler runs. CarregaCampos fills the boxes from the current list row and keeps the
 * description as read, which Salva later hands to the DAO beside the typed one. Salva and Exclui
 * do the writing, each with its event record in a single transaction, and list again themselves
 * after a failed save or a deletion attempt.
 */
#include "reports/finance/tiposcobranca/cdcobranca.h"

#include "domain/financeiro/DAOTipoCobranca.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The same value goes with the inclusion, change and deletion events, so those three differ by
// their text and not by this option.
const QString EventoOpcao = QStringLiteral("7");
// New and change follow the rights of tag 102, delete those of tag 18; the menu's tag 105 only
// opens the screen.
const QString TagInclusaoAlteracao = QStringLiteral("102");
const QString TagExclusao = QStringLiteral("18");

// The exact answer "S" grants the right; an empty or different answer counts as refused.
bool concedido(const QString& tag, const QString& modo)
{
    return VerificaPermissao(tag, modo) == QLatin1String("S");
}

// The label belongs to `pai`, so nobody deletes it by hand. `nome` must be plain Latin-1, while
// the caption comes as a QString because it may hold accents.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(campo);
    return l;
}

} // namespace

// The base constructor has run by now, so the data page, filter combo and buttons used here
// already exist.
TFrmcdCobranca::TFrmcdCobranca(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmcdCobranca"));
    setWindowTitle(QString::fromUtf8("Cadastro de tipo de cobrança para vendas a prazo"));

    QWidget* dados = TBSheetMdCadastroDados;
    EdtCodigo = new QLineEdit(dados);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setToolTip(QString::fromUtf8("Código do tipo de cobrança"));
    EdtCodigo->setReadOnly(true);
    EdtCodigo->setMaximumWidth(100);
    fixaCampo(EdtCodigo);
    EdtCobra = new QLineEdit(dados);
    EdtCobra->setObjectName(QStringLiteral("EdtCobra"));
    EdtCobra->setToolTip(QString::fromUtf8("Descrição do tipo da cobrança ( usado apenas nas contas a receber )"));
    EdtCobra->setMinimumWidth(360);
    CBxTipo_Tit_Sped = new QComboBox(dados);
    CBxTipo_Tit_Sped->setObjectName(QStringLiteral("CBxTipo_Tit_Sped"));
    // indiceTipoSped returns positions in this list, with "99" first and "00" to "03" after it; a
    // new or moved entry must be matched there.
    CBxTipo_Tit_Sped->addItems({QStringLiteral("99 - Outros"), QStringLiteral("00 - Duplicatas"), QStringLiteral("01 - Cheque"),
                                QString::fromUtf8("02 - Promissória"), QStringLiteral("03 - Recibo")});
    fixaCampo(CBxTipo_Tit_Sped);
    // Shown only: Salva passes just the description to the DAO, so a choice made here would not be
    // stored.
    CBxTipo_Tit_Sped->setEnabled(false);

    auto* g = new QGridLayout(dados);
    g->addWidget(rotulo(dados, "LblCodigo", QString::fromUtf8("Código........................:"), EdtCodigo), 0, 0);
    g->addWidget(EdtCodigo, 0, 1, Qt::AlignLeft);
    g->addWidget(rotulo(dados, "LblCobra", QString::fromUtf8("Descrição da Cobrança:"), EdtCobra), 1, 0);
    g->addWidget(EdtCobra, 1, 1, Qt::AlignLeft);
    g->addWidget(rotulo(dados, "LblTipoSped", QString::fromUtf8("Tipo Título para o Sped:"), CBxTipo_Tit_Sped), 2, 0);
    g->addWidget(CBxTipo_Tit_Sped, 2, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);

    // The description is kept without blanks around it.
    connect(EdtCobra, &QLineEdit::editingFinished, this, [this] {
        // The box is rewritten only when trimming changed something, since setText also moves the
        // cursor and clears the undo history.
        const QString limpo = EdtCobra->text().trimmed();
        if (limpo != EdtCobra->text())
            EdtCobra->setText(limpo);
    });

    // The cases of MontaConsulta follow the order of these entries: 1 the code, 2 the description,
    // everything else the full list.
    CmbConsulta->addItems({QStringLiteral("Todos"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição")});
    CmbConsulta->setCurrentIndex(0);
    BtnMdImprimir->hide();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // The key is the alias given in MontaConsulta's SELECT, not the table's column name;
    // CarregaCampos and Exclui read the row by these aliases too.
    defineCampoChave(QStringLiteral("Codigo"));
    // One caption for each selected column, in the order of the SELECT.
    defineTitulos({QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Tipo")});
    HabilitaCampos(false);
}

void TFrmcdCobranca::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    AtualizaConsulta();
}

void TFrmcdCobranca::FormActivate()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // Setting the text a box already holds emits no textChanged, so when the single blank is there
    // already the list is refreshed by a direct call.
    if (edtConsulta->text() == QLatin1String(" "))
        AtualizaConsulta();
    else
        edtConsulta->setText(QStringLiteral(" "));
    edtConsulta->setFocus();
}

void TFrmcdCobranca::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT cdCobranca AS Codigo, dsDescricao AS Descricao, cdTipoSped AS Tipo FROM TP_COBRANCA ");
    // A prefix search: the typed text with "%" appended (the description's case and accents
    // ignored); "Todos" ignores it.
    const auto descricao = zv::db::filtroTexto(QStringLiteral("dsDescricao"), QStringLiteral("texto"), texto,
                                               zv::db::Busca::PadraoComecaCom);
    switch (campoFiltro) {
    case 1:
        // The code is compared as text, so "12" is bound as "12%" and finds 12, 120 and 1234. The
        // order still uses the column itself, not the cast text.
        sql += QStringLiteral("WHERE CAST(cdCobranca AS VARCHAR(20)) LIKE :texto ORDER BY cdCobranca");
        break;
    case 2:
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(dsDescricao), cdCobranca").arg(descricao.sql);
        break;
    default:
        sql += QStringLiteral("ORDER BY zv_ordem(dsDescricao), cdCobranca");
        // This text has no parameter to bind, hence the early return before the binding below.
        consulta.prepara(sql);
        return;
    }
    consulta.prepara(sql);
    // The test must agree with the switch above: the description's condition binds its own
    // parameters, while the code's uses :texto.
    if (campoFiltro == 2)
        descricao.vincula(consulta);
    else
        consulta.param(QStringLiteral("texto"), texto + QLatin1Char('%'));
}

int TFrmcdCobranca::indiceTipoSped(const QString& tipo)
{
    const QStringList tipos{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    const int i = int(tipos.indexOf(tipo.trimmed()));
    // "02" is found at 2 and gives entry 3, "02 - Promissória"; an empty, unknown or "99" type is
    // not found and gives entry 0.
    return i < 0 ? 0 : i + 1;
}

void TFrmcdCobranca::CarregaCampos()
{
    EdtCodigo->setText(valorAtual(QStringLiteral("Codigo")).toString());
    // Kept apart from the box, because the user types over the box while Salva still needs the
    // description as it was read.
    m_descricaoLida = valorAtual(QStringLiteral("Descricao")).toString();
    EdtCobra->setText(m_descricaoLida);
    CBxTipo_Tit_Sped->setCurrentIndex(indiceTipoSped(valorAtual(QStringLiteral("Tipo")).toString()));
}

void TFrmcdCobranca::BloqueiaCodigo()
{
    EdtCodigo->setReadOnly(true);
    EdtCobra->setFocus();
}

void TFrmcdCobranca::TBSheetMdCadastroDadosEnter()
{
    // The base handler goes first, so that whatever it does to the code box or the focus,
    // BloqueiaCodigo has the last word.
    TFrmMdCadastro::TBSheetMdCadastroDadosEnter();
    BloqueiaCodigo();
}

void TFrmcdCobranca::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    BloqueiaCodigo();
}

void TFrmcdCobranca::NovoRegistro()
{
    // The code box is disabled because the number comes from the DAO, not from the user.
    EdtCodigo->setEnabled(false);
    CBxTipo_Tit_Sped->setCurrentIndex(0);
    // A proposal: the code is taken again when the row is saved.
    EdtCodigo->setText(QString::number(TDAOTipoCobranca::ProximoCodigo(db())));
    EdtCobra->setFocus();
}

void TFrmcdCobranca::BtnMdNovoClick()
{
    // A refusal cancels and returns, so the base handler never starts a new entry.
    if (!concedido(TagInclusaoAlteracao, QStringLiteral("N"))) {
        BtnMdCancelarClick();
        return;
    }
    TFrmMdCadastro::BtnMdNovoClick();
}

void TFrmcdCobranca::BtnMdAlterarClick()
{
    if (!concedido(TagInclusaoAlteracao, QStringLiteral("A"))) {
        BtnMdCancelarClick();
        return;
    }
    TFrmMdCadastro::BtnMdAlterarClick();
    // The base may not have entered change mode; then there is nothing to protect or to focus.
    if (Status != Alterar)
        return;
    // Protection is tested once the change has begun, on the code in the box, so a protected type
    // has to be cancelled out of change mode again.
    if (TDAOTipoCobranca::Protegido(db(), EdtCodigo->text().toLongLong())) {
        zv::mensagens().erro(QString::fromUtf8("Proibido alterar este Tipo de cobrança!"));
        BtnMdCancelarClick();
        return;
    }
    EdtCodigo->setEnabled(false);
    EdtCobra->setFocus();
}

void TFrmcdCobranca::BtnMdExcluirClick()
{
    // Only the user's right is tested here; whether the type itself is protected is tested in
    // Exclui, before its question.
    if (!concedido(TagExclusao, QStringLiteral("E"))) {
        BtnMdCancelarClick();
        return;
    }
    TFrmMdCadastro::BtnMdExcluirClick();
}

bool TFrmcdCobranca::ValidaCampos()
{
    // Leaving the box trims it; saving without leaving it too.
    EdtCobra->setText(EdtCobra->text().trimmed());
    return TFrmMdCadastro::ValidaCampos();
}

// Gives the saved code, or an empty QVariant when the save failed and the user has been told.
QVariant TFrmcdCobranca::Salva()
{
    // Read before anything else, because the cancel in the failure path may change Status while
    // the choice of message still depends on it.
    const bool inclusao = Status == Novo;
    qint64 codigo = EdtCodigo->text().toLongLong();
    try {
        // The row and its event row are written together or not at all.
        zv::db::Transacao t(db());
        if (inclusao) {
            // The code Insere returns replaces the proposal: if the box proposed 12 and Insere
            // gives 13, both the box and the event record get 13.
            codigo = TDAOTipoCobranca::Insere(t, EdtCobra->text());
            EdtCodigo->setText(QString::number(codigo));
            GravaEvento(QString::fromUtf8("Inclusão de Tipo de Cobrança"), QString::number(codigo), EventoOpcao);
        } else {
            TDAOTipoCobranca::Altera(t, codigo, m_descricaoLida, EdtCobra->text());
            GravaEvento(QString::fromUtf8("Alteração de Tipo de Cobrança"), QString::number(codigo), EventoOpcao);
        }
        // An exception above skips this line, so neither the row nor its event is kept.
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Changed or deleted by another station: the base form says so and lists again.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmcdCobranca.BtnMdSalvarClick"), zv::detalheDe(e));
        // With the connection lost the save ends here, since listing again would need the
        // database.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return {};
        BtnMdCancelarClick();
        if (inclusao)
            zv::mensagens().avisa(QString::fromUtf8("Não foi possível incluir o tipo de cobrança.\nMotivo: ") + zv::mensagemDe(e));
        else
            zv::mensagens().informa(QString::fromUtf8("Não é possivel alterar !"));
        AtualizaConsulta();
        BloqueiaCodigo();
        return {};
    }
    zv::mensagens().informa(inclusao ? QString::fromUtf8("Inclusão Ok!") : QString::fromUtf8("Alteração Ok!"));
    BloqueiaCodigo();
    return codigo;
}

bool TFrmcdCobranca::Exclui()
{
    // The code is taken from the current list row, not from the box.
    const qint64 codigo = valorAtual(QStringLiteral("Codigo")).toLongLong();
    if (TDAOTipoCobranca::Protegido(db(), codigo)) {
        zv::mensagens().erro(QString::fromUtf8("Proibido excluir este Tipo de cobrança!"));
        BtnMdCancelarClick();
        return false;
    }
    if (!zv::mensagens().pergunta(QString::fromUtf8("Confirma a exclusão deste tipo de cobrança?")))
        return false;
    // Two separate facts: `excluido` says the transaction was confirmed, `existia` that there was
    // still a row to delete. Confirmed without a row means that it had already gone, which gets
    // its own warning and still returns true.
    bool excluido = false;
    bool existia = true;
    try {
        zv::db::Transacao t(db());
        // The DAO's count decides: with 0 rows removed no deletion event is written.
        existia = TDAOTipoCobranca::Exclui(t, codigo) > 0;
        if (existia)
            GravaEvento(QString::fromUtf8("Exclusão de Tipo de Cobrança"), QString::number(codigo), EventoOpcao);
        t.confirma();
        excluido = true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmcdCobranca.BtnMdExcluirClick"), zv::detalheDe(e));
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return false;
    }
    if (excluido && existia)
        zv::mensagens().informa(QString::fromUtf8("Tipo de cobrança excluida com sucesso!"));
    else if (excluido)
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(TDAOTipoCobranca::Registro(codigo, m_descricaoLida)));
    else
        zv::mensagens().erro(QString::fromUtf8("Você não pode excluir este Tipo de cobrança!"));
    // Either way: the list again, its first row shown.
    AtualizaConsulta();
    // An empty list has no first row to go to.
    if (temRegistroAtual())
        BtnMdPrimeiroClick();
    EdtCobra->setFocus();
    return excluido;
}

#include "moc_cdcobranca.cpp"
