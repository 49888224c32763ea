/*
 * Maintains the users' logins, pairing each with an employee, a password hash and a set of rights,
 * on top of a base form that supplies the list, the editing buttons and the tabs. Showing a row
 * runs AtualizaCampos, which fills the fields and keeps a snapshot of the stored user and his
 * rights. Novo or Alterar then opens the fields, and Salva hands over to salvaNovo or
 * salvaAlteracao. Both refuse rights the editor does not hold, hash before opening the
 * transaction, and write user, rights and event log together. The snapshot is what lets an
 * alteration notice that another station changed the same user in the meantime.
 */
#include "admin/usuarios/CdSenha.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "admin/usuarios/GradePermissoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/CamposSenha.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace zv::admin::usuarios;

namespace {

const QString Atencao = QStringLiteral("Atenção");

// The label's name is derived from the field's, so the field must have its object name before this
// is called: CbxFun gets LblCbxFun.
QLabel* rotuloDoCampo(const QString& texto, QWidget* campo, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QStringLiteral("Lbl") + campo->objectName());
    l->setBuddy(campo);
    return l;
}

QLineEdit* campoSenha(const QString& nome, const QString& dica, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setToolTip(dica);
    configuraCampoSenha(e);
    // The characters of the store's passwords (digits, "*", ",", "-", "."), each kept as typed: the
    // login box takes every key as typed, so a password is typed back there as it was given here.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*,.\\-]*")), e));
    e->setMaximumWidth(110);
    return e;
}

} // namespace

// Builds the widgets and connections only. What depends on the database, the employee lists and
// the user list, waits for FormCreate.
TFrmCdSenha::TFrmCdSenha(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdSenha"));
    setWindowTitle(QStringLiteral("Cadastro de Senhas"));
    QWidget* d = TBSheetMdCadastroDados;

    CbxFun = new QComboBox(d);
    CbxFun->setObjectName(QStringLiteral("CbxFun"));
    CbxFun->setMinimumWidth(300);
    CbxCodigo = new QComboBox(d);
    CbxCodigo->setObjectName(QStringLiteral("CbxCodigo"));
    CbxCodigo->setMaximumWidth(100);
    EditUsuario = new QLineEdit(d);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    limitaAColuna(EditUsuario, QStringLiteral("Senha"), QStringLiteral("dsNome"));
    EditUsuario->setMaximumWidth(140);
    EditUsuario->setToolTip(QStringLiteral("Permitido digitar somente letras. "));
    AplicaFiltro(EditUsuario, Filtro::SemDigito);
    EditSenha = campoSenha(QStringLiteral("EditSenha"), QStringLiteral("Para uma maior segurança, mesclar letras e números."), d);
    MarcaObrigatorio(CbxFun);
    MarcaObrigatorio(EditUsuario);
    MarcaObrigatorio(EditSenha);

    ImgForca = new IndicadorForcaSenha(d);
    lblSenha = new QLabel(d);
    lblSenha->setObjectName(QStringLiteral("lblSenha"));
    lblSenha->setMinimumWidth(60);

    GbAlteraSenha = new QGroupBox(QStringLiteral("Alterar a senha"), d);
    GbAlteraSenha->setObjectName(QStringLiteral("GbAlteraSenha"));
    EdtAtual = campoSenha(QStringLiteral("EdtAtual"), QStringLiteral("Digite a senha atual a ser alterada"), GbAlteraSenha);
    EdtNova = campoSenha(QStringLiteral("EdtNova"), QStringLiteral("Para uma maior segurança, mesclar letras e números."),
                         GbAlteraSenha);
    EdtConfirma = campoSenha(QStringLiteral("EdtConfirma"), QStringLiteral("Confirme a nova senha"), GbAlteraSenha);
    auto* alteracao = new QHBoxLayout(GbAlteraSenha);
    for (QLineEdit* e : {EdtAtual, EdtNova, EdtConfirma}) {
        static const char* const legendas[] = {"Senha atual", "Nova senha", "Confirmar senha"};
        // The position in the list picks the caption, so the order of legendas must follow this
        // chain: EdtNova gives 1 and so "Nova senha".
        const int i = e == EdtAtual ? 0 : e == EdtNova ? 1 : 2;
        alteracao->addWidget(rotuloDoCampo(QString::fromUtf8(legendas[i]), e, GbAlteraSenha));
        alteracao->addWidget(e);
        alteracao->addSpacing(16);
    }
    alteracao->addStretch(1);

    PageControl1 = new TGradePermissoes(d);
    PageControl1->setMinimumSize(760, 380);

    // Employee, code and login on the first line; password, strength and its change on the second.
    auto* topo = new QGridLayout;
    topo->setHorizontalSpacing(10);
    topo->addWidget(rotuloDoCampo(QStringLiteral("Nome do Funcionário no cadastro"), CbxFun, d), 0, 0);
    topo->addWidget(rotuloDoCampo(QStringLiteral("Código"), CbxCodigo, d), 0, 1);
    topo->addWidget(rotuloDoCampo(QStringLiteral("Login"), EditUsuario, d), 0, 2);
    topo->addWidget(rotuloDoCampo(QStringLiteral("Senha"), EditSenha, d), 0, 3);
    topo->addWidget(CbxFun, 1, 0);
    topo->addWidget(CbxCodigo, 1, 1);
    topo->addWidget(EditUsuario, 1, 2);
    topo->addWidget(EditSenha, 1, 3);
    auto* forca = new QHBoxLayout;
    forca->addWidget(ImgForca);
    forca->addWidget(lblSenha);
    forca->addStretch(1);
    topo->addLayout(forca, 1, 4);
    topo->setColumnStretch(4, 1);
    auto* pagina = new QVBoxLayout(d);
    pagina->addLayout(topo);
    pagina->addWidget(GbAlteraSenha);
    pagina->addWidget(PageControl1, 1);
    setTabOrder(CbxFun, CbxCodigo);
    setTabOrder(CbxCodigo, EditUsuario);
    setTabOrder(EditUsuario, EditSenha);
    setTabOrder(EditSenha, EdtAtual);
    setTabOrder(EdtAtual, EdtNova);
    setTabOrder(EdtNova, EdtConfirma);

    // "Acesso Total" and "Nenhum" below the editing buttons.
    BtnTotal = new QPushButton(QStringLiteral("Acesso Total"), PnlMoBotoes);
    BtnTotal->setObjectName(QStringLiteral("BtnTotal"));
    BtnNenhum = new QPushButton(QStringLiteral("Nenhum"), PnlMoBotoes);
    BtnNenhum->setObjectName(QStringLiteral("BtnNenhum"));
    // Both buttons go in at the same position, so the one inserted last ends up on top. With
    // BtnMdExcluir at 2, depois is 3: BtnNenhum lands at 3, then BtnTotal takes 3 and pushes it to
    // 4.
    if (auto* coluna = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout())) {
        const int depois = coluna->indexOf(BtnMdExcluir) + 1;
        coluna->insertWidget(depois, BtnNenhum);
        coluna->insertWidget(depois, BtnTotal);
    }

    // Opening needs the menu's view right; Novo, Alterar and Excluir ask their own modes of it.
    // No filter and nothing to print.
    PnlMdConsulta->hide();
    edtConsulta->setEnabled(false);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    BtnMdImprimir->hide();
    defineCampoChave(QStringLiteral("Nome"));
    defineTitulos({QStringLiteral("Nome")});
    // Only the name in column 0 is shown. The code stays in the model because valorAtual reads it
    // when a row is loaded, altered or deleted. Hiding is repeated at each reset, since the
    // columns may be built anew with the query.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 1; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, true);
    });
    // Needed for eventFilter to see the list's keys, where Enter opens the record.
    DBGrid1->installEventFilter(this);

    // This and the next connection keep the two boxes in step without looping: choosing row 3 here
    // sets the code box to 3, whose signal finds the name box already at 3 and stops.
    connect(CbxFun, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxFunChange(); }));
    // The code and the name are one choice: moving the code list moves the name with it, so the
    // login is stored for the employee shown.
    connect(CbxCodigo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (CbxFun->currentIndex() != i)
            CbxFun->setCurrentIndex(i);
    });
    // The two password boxes share one strength indicator, which follows whichever text changed
    // last. EditSenha serves a new user, EdtNova an alteration.
    connect(EditSenha, &QLineEdit::textChanged, this, [this](const QString& t) { atualizaForca(t); });
    connect(EdtNova, &QLineEdit::textChanged, this, [this](const QString& t) { atualizaForca(t); });
    connect(BtnTotal, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnTotalClick(); }));
    connect(BtnNenhum, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnNenhumClick(); }));
    // The form starts locked; fields open only through AtivaCampos.
    DesativaCampos();
}

void TFrmCdSenha::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PageControl1->mostraPagina(QStringLiteral("TBsDelivery"), EstadoLogin().UsaVornDelivery);
    // The active employees, names and codes in one order.
    for (const auto& [nome, codigo] : funcionariosAtivos(db())) {
        // Name and code are added in the same pass, so one index means the same employee in both
        // boxes. The synchronising connections, AtualizaCampos and salvaNovo's reading of the code
        // all rely on this; sorting or filtering one box alone would pair a login with the wrong
        // employee.
        CbxFun->addItem(nome);
        CbxCodigo->addItem(codigo);
    }
    // An empty combo box selects its first item as soon as one is added. The selection is taken
    // back so that no employee appears chosen before a row is loaded.
    CbxFun->setCurrentIndex(-1);
    CbxCodigo->setCurrentIndex(-1);
    AtualizaConsulta();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    TBSheetMdCadastroConsultaEnter();
    DBGrid1->setFocus();
}

// The aliases are a contract with the rest of the form: "Nome" is the key field and the title, and
// both "Nome" and "Codigo" are read by name through valorAtual. The code breaks ties between equal
// names, so the order stays stable.
void TFrmCdSenha::MontaConsulta(zv::db::Consulta& consulta, int, const QString&)
{
    // The stored password is no business of the list.
    consulta.prepara(QStringLiteral("SELECT dsNome AS Nome, cdPessoa AS Codigo FROM Senha ORDER BY zv_ordem(dsNome), cdPessoa NULLS FIRST"));
}

bool TFrmCdSenha::logadoEhAdministrador() const { return EstadoLogin().nmUsuario == SenhaUsuario::administrador(); }

// Looks at the login field, not at the list row, and ignores case. It answers for whatever login
// the form is showing at that moment.
bool TFrmCdSenha::mostraLogado() const
{
    return EditUsuario->text().compare(EstadoLogin().nmUsuario, Qt::CaseInsensitive) == 0;
}

void TFrmCdSenha::atualizaForca(const QString& senha)
{
    ImgForca->atualiza(senha);
    lblSenha->setText(ImgForca->palavra());
}

// Emptying EdtNova also fires its textChanged, so the strength indicator is reset along with it.
// EditSenha is left alone; callers that need it empty clear it themselves.
void TFrmCdSenha::limpaSenhas()
{
    for (QLineEdit* e : {EdtAtual, EdtNova, EdtConfirma})
        e->clear();
}

void TFrmCdSenha::CbxFunChange() { CbxCodigo->setCurrentIndex(CbxFun->currentIndex()); }

void TFrmCdSenha::AtualizaCampos()
{
    PageControl1->limpa();
    const int codigo = valorAtual(QStringLiteral("Codigo")).toInt();
    // The list holds active employees only, so the code of one who has left is not found. The
    // index is then -1 and both boxes go blank, while the login and rights are still shown. A null
    // code is searched as "0".
    const int i = CbxCodigo->findText(QString::number(codigo));
    CbxFun->setCurrentIndex(i);
    CbxCodigo->setCurrentIndex(i);
    // The stored hash is never put in the field; it stays empty for an existing user.
    EditSenha->clear();
    EditUsuario->setText(valorAtual(QStringLiteral("Nome")).toString());
    // These two snapshots are the reference for salvaAlteracao: the hash read here is the one the
    // current password is checked against, and the rights read here are the base for telling what
    // the editor changed. They must be loaded together with the fields, or the save would compare
    // against another user.
    m_usuarioLido = SenhaUsuario::le(db(), EditUsuario->text());
    m_direitosLidos = leDireitos(db(), EditUsuario->text());
    PageControl1->defineDireitos(m_direitosLidos);
}

void TFrmCdSenha::LimpaCampos()
{
    TFrmMdCadastro::LimpaCampos();
    limpaSenhas();
}

void TFrmCdSenha::HabilitaCampos(bool habilita)
{
    if (habilita)
        AtivaCampos();
    else
        DesativaCampos();
}

// Opens everything for the general case of a new user. BtnMdAlterarClick closes part of it again
// for an alteration.
void TFrmCdSenha::AtivaCampos()
{
    CbxFun->setEnabled(true);
    CbxCodigo->setEnabled(true);
    for (QLineEdit* e : {EditUsuario, EditSenha, EdtAtual, EdtNova, EdtConfirma})
        travaTexto(e, false);
    BtnTotal->setEnabled(true);
    BtnNenhum->setEnabled(true);
    // The grid receives the editor's own rights along with the unlock. The save still tests the
    // grants against the same rights, so this is not the only barrier.
    PageControl1->habilita(true, direitosDoEditor());
}

void TFrmCdSenha::DesativaCampos()
{
    CbxFun->setEnabled(false);
    CbxCodigo->setEnabled(false);
    for (QLineEdit* e : {EditUsuario, EditSenha, EdtAtual, EdtNova, EdtConfirma})
        travaTexto(e, true);
    BtnTotal->setEnabled(false);
    BtnNenhum->setEnabled(false);
    PageControl1->habilita(false);
}

void TFrmCdSenha::BtnTotalClick() { PageControl1->AcessoTotal(); }
void TFrmCdSenha::BtnNenhumClick() { PageControl1->Nenhum(); }

void TFrmCdSenha::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) {
        // During an edit the call is skipped, so going to the list and back does not reopen the
        // rights page over work in progress.
        if (!editando())
            PageControl1->abrePagina();
    } else {
        TBSheetMdCadastroConsultaEnter();
    }
}

void TFrmCdSenha::DBGrid1DblClick()
{
    // Opening a row during an edit would replace the record being changed. Enter in the list
    // arrives here too, so the same stop covers the keyboard.
    if (editando())
        return;
    Status = Padrao;
    TFrmMdCadastro::DBGrid1DblClick();
}

bool TFrmCdSenha::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == DBGrid1 && e->type() == QEvent::KeyPress) {
        if (zv::ehEnter(static_cast<QKeyEvent*>(e))) {
            zv::protege(this, [this] { zv::porTecla([this] { DBGrid1DblClick(); }); });
            // The key is consumed, so the table does not act on Enter a second time.
            return true;
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

void TFrmCdSenha::Help1Click() { AbreAjuda(41); }

void TFrmCdSenha::BtnMdNovoClick()
{
    // Read before the base handler runs, because starting a new record may empty the login field.
    // Afterwards there would be no way to tell whether a user was on show whose rights could be
    // kept.
    const bool mostrado = temRegistroAtual() && !EditUsuario->text().isEmpty();
    TFrmMdCadastro::BtnMdNovoClick();
    // The base handler can decline to start the edit; the status shows whether it did, and nothing
    // of the form changes then.
    if (Status != Novo)
        return;
    // A new user has no password to change; his first one goes in EditSenha.
    GbAlteraSenha->hide();
    // The shown user's rights may be the starting point of the new one's.
    if (!(mostrado && zv::mensagens().pergunta(QStringLiteral("Deseja manter as mesmas permissões?"))))
        PageControl1->limpa();
    // The snapshots belong to the user shown before, even when his rights are kept in the grid.
    // They are dropped so that nothing of him counts as the stored state of the new one.
    m_direitosLidos.clear();
    m_usuarioLido = {};
    CbxFun->setFocus();
}

void TFrmCdSenha::BtnMdAlterarClick()
{
    // Only the administrator may alter the administrator's record, rights included. The test comes
    // before the base handler, so a refusal never enters editing.
    if (EditUsuario->text().toUpper() == SenhaUsuario::administrador() && !logadoEhAdministrador()) {
        GbAlteraSenha->setEnabled(false);
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("A senha de ADM não pode ser alterada!"), Atencao);
        return;
    }
    if (logadoEhAdministrador())
        GbAlteraSenha->setEnabled(true);
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    // These locks follow the base handler because AtivaCampos opens the same fields. Login and
    // employee stay fixed in an alteration, and the password changes through EdtNova instead of
    // EditSenha.
    travaTexto(EditSenha, true);
    travaTexto(EditUsuario, true);
    CbxFun->setEnabled(false);
    CbxCodigo->setEnabled(false);
    // One's own password changes with the current one; another user's is set without it (the
    // editor holds the change right), since nobody can read a forgotten password.
    travaTexto(EdtAtual, !mostraLogado());
    EdtAtual->setEnabled(mostraLogado());
    GbAlteraSenha->show();
    QWidget* foco = !GbAlteraSenha->isEnabled() ? static_cast<QWidget*>(EditUsuario) : mostraLogado() ? EdtAtual : EdtNova;
    foco->setFocus();
}

// Also the way out of a failed save, not just of the button. It brings back the group that
// BtnMdNovoClick hides and leaves no typed password in the change fields.
void TFrmCdSenha::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    GbAlteraSenha->show();
    limpaSenhas();
}

// The marks are set again at each validation because one form serves both modes. The login stays
// required in both, as the constructor marked it.
bool TFrmCdSenha::ValidaCampos()
{
    // An existing user's password is never shown, and his employee may have left.
    MarcaObrigatorio(CbxFun, Status == Novo);
    MarcaObrigatorio(EditSenha, Status == Novo);
    return CamposObrigatorios(TBSheetMdCadastroDados);
}

// The result is the login, which is the value of the key column, when the save is complete. An
// empty value means that a check or an error stopped it, or that salvaNovo goes on to another
// user.
QVariant TFrmCdSenha::Salva()
{
    if (Status == Novo)
        return salvaNovo();
    if (Status == Alterar)
        return salvaAlteracao();
    return {};
}

namespace {

// Refuses with `texto` followed by the rights in the way (the first twelve); false when none is.
bool recusaPorDireitos(const QString& texto, const QStringList& direitos)
{
    if (direitos.isEmpty())
        return false;
    // With 15 rights the message shows 12 and then "…"; with exactly 12 it shows them all and no
    // mark.
    QStringList lista = direitos.mid(0, 12);
    if (direitos.size() > lista.size())
        lista << QStringLiteral("…");
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto + QLatin1Char('\n') + lista.join(QLatin1Char('\n')), Atencao);
    return true;
}

// The rights the editor tried to grant without holding them.
bool recusaConcessoes(const QStringList& indevidas)
{
    return recusaPorDireitos(QStringLiteral("Você só pode conceder permissões que você mesmo possui:"), indevidas);
}

} // namespace

QVariant TFrmCdSenha::salvaNovo()
{
    // The trimmed login is used for the checks, the insert and the event alike, so " ana " is
    // tested and stored as "ana".
    const QString login = EditUsuario->text().trimmed();
    // An early test that leaves the form as filled in, so the login can be corrected. The one
    // inside the transaction decides.
    if (SenhaUsuario::le(db(), login).existe) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Esse login já existe!"), Atencao);
        EditUsuario->setFocus();
        return {};
    }
    const Direitos direitos = PageControl1->direitos();
    // A new user starts from no rights, so each right marked in the grid counts as granted now,
    // including those kept from the user shown before.
    if (recusaConcessoes(concessoesIndevidas({}, direitos, direitosDoEditor())))
        return {};
    const QString codigo = CbxCodigo->currentText();
    // Hashing takes a moment: done before the write lock is taken.
    const QString hash = SenhaUsuario::geraHash(EditSenha->text());
    try {
        zv::db::Transacao t(db());
        // Repeated because another station may have stored the same login between the first test
        // and this transaction, a gap that includes the hashing.
        if (SenhaUsuario::le(db(), login).existe) {
            // Undone before the message appears, so the transaction is not held open while the
            // dialog waits for an answer.
            t.desfaz();
            zv::mensagens().avisa(QStringLiteral("Usuário já cadastrado!"));
            BtnMdCancelarClick();
            return {};
        }
        SenhaUsuario::insere(db(), codigo.toInt(), login, hash);
        SalvarPermissoes(db(), login, direitos);
        GravaEvento(QStringLiteral("inclusão de senha do usuário: ") + login, codigo, QStringLiteral("13"));
        // User, rights and event are confirmed in one step. An error in any of them leaves the
        // block before this line and ends as a cancelled inclusion.
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdSenha.BtnMdSalvarClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Inclusão cancelada! ") + zv::mensagemDe(e));
        BtnMdCancelarClick();
        return {};
    }
    if (zv::mensagens().pergunta(QStringLiteral("Inclusão ok!\nDeseja cadastrar outro usuário semelhante a este?"))) {
        // Ready for the next user with the same rights.
        for (QComboBox* c : {CbxFun, CbxCodigo})
            c->setCurrentIndex(-1);
        EditUsuario->clear();
        EditSenha->clear();
        limpaSenhas();
        AtualizaConsulta();
        CbxFun->setFocus();
        // Empty here does not mean failure: the user is already stored. The rights grid is left as
        // it was, which is what makes the next user similar.
        return {};
    }
    return login;
}

QVariant TFrmCdSenha::salvaAlteracao()
{
    // Login and code come from the list row, not from the boxes: the code box is blank when the
    // employee is no longer active.
    const QString login = valorAtual(QStringLiteral("Nome")).toString();
    const QString codigo = valorAtual(QStringLiteral("Codigo")).toString();
    const bool propria = login.compare(EstadoLogin().nmUsuario, Qt::CaseInsensitive) == 0;
    // For another user the current password is treated as empty, as its field is locked for him;
    // it then plays no part in the tests below.
    const QString atual = propria ? EdtAtual->text() : QString();
    const QString nova = EdtNova->text();
    const QString confirma = EdtConfirma->text();
    // One's own password changes with the current one; another user's is set with the new one
    // alone. The new one is typed twice; a failed test stops the whole save.
    QString hash;
    // The user as the page was loaded: the current password is checked against, and the new one
    // replaces, the hash read then (another station's change of it since refuses the save).
    const SenhaUsuario::Usuario usuario = m_usuarioLido;
    // The snapshot must be of the very user in the row. Otherwise the password would be checked
    // against one user and the rights written to another, so the save stops as a stale copy.
    if (!usuario.existe || usuario.dsNome.compare(login, Qt::CaseInsensitive) != 0)
        throw zv::db::CopiaVencida::naoCarregada(QStringLiteral("o usuário ") + login, QString());
    // Three empty fields mean that only the rights are being altered. The hash then stays empty,
    // and this is how the transaction below knows to leave the password as it is.
    if (!(atual.isEmpty() && nova.isEmpty() && confirma.isEmpty())) {
        // Collected instead of returning at once, so a wrong current password and a mismatched new
        // one are both reported in the same attempt.
        bool recusada = false;
        if (propria && !SenhaUsuario::confere(atual, usuario.dsSenha)) {
            SenhaUsuario::registraRecusa(db(), usuario, QStringLiteral("cadastro de senhas"));
            zv::mensagens().informa(QStringLiteral("A senha atual difere da senha digitada!"));
            recusada = true;
        }
        if (nova != confirma || (!propria && nova.isEmpty())) {
            zv::mensagens().informa(QStringLiteral("A nova senha difere da confirmação da senha, ou não é uma senha válida!"));
            recusada = true;
        }
        if (recusada)
            return {};
        // Whoever sets a password can log in with it: only over a user holding no right the
        // editor lacks, as for granting rights.
        if (!propria && !nova.isEmpty()
            && recusaPorDireitos(QStringLiteral("Você não pode definir a senha de um usuário com permissões que você não possui:"),
                                 concessoesIndevidas({}, leDireitos(db(), login), direitosDoEditor())))
            return {};
        // Computed ahead of the transaction, as in salvaNovo, so the slow step holds no lock.
        if (!nova.isEmpty())
            hash = SenhaUsuario::geraHash(nova);
    }
    const Direitos direitos = PageControl1->direitos();
    // Measured from the rights as loaded, not from none. If the user has A and C and the editor
    // holds only A, leaving C as it is grants nothing, while adding D is refused.
    if (recusaConcessoes(concessoesIndevidas(m_direitosLidos, direitos, direitosDoEditor())))
        return {};
    try {
        zv::db::Transacao t(db());
        // Comes first in the transaction: it settles that the user still exists before anything is
        // written for him. A user deleted meanwhile ends as a stale copy, not as rights saved for
        // nobody.
        if (!SenhaUsuario::travaUsuario(db(), login))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("o usuário ") + login);
        // The new hash replaces exactly the value the current password was checked against.
        if (!hash.isEmpty() && SenhaUsuario::trocaHash(db(), usuario.dsNome, usuario.dsSenha, hash) == 0)
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, QStringLiteral("a senha do usuário ") + login);
        // Only the rights the editor changed since the user was shown.
        SalvarPermissoesAlteradas(db(), login, m_direitosLidos, direitos);
        GravaEvento(QStringLiteral("Alteração permissao de senha de: ") + login, codigo, QStringLiteral("13"));
        // Setting another user's password names both users, never the password.
        if (!hash.isEmpty() && !propria)
            GravaEvento(QStringLiteral("Nova senha do usuário %1 definida por %2").arg(login, EstadoLogin().nmUsuario), codigo,
                        QStringLiteral("13"));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // The registry's refusal: said by the base form, which shows what is stored now.
        limpaSenhas();
        // Passed on instead of becoming "Alteração cancelada!", since the user has to see the data
        // that overtook his own. The typed passwords are emptied first because they were checked
        // against a state that no longer holds.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdSenha.BtnMdSalvarClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Alteração cancelada! ") + zv::mensagemDe(e));
        BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    limpaSenhas();
    return login;
}

bool TFrmCdSenha::Exclui()
{
    const QString login = valorAtual(QStringLiteral("Nome")).toString();
    const QVariant codigo = valorAtual(QStringLiteral("Codigo"));
    // Neither the administrator's login nor one's own can be deleted, whatever the case of the
    // letters. Refused before the question, so no confirmation can override it.
    if (login.toUpper() == SenhaUsuario::administrador() || login.toUpper() == EstadoLogin().nmUsuario.toUpper()) {
        zv::mensagens().avisa(QStringLiteral("Este usuário não pode ser excluido!"));
        BtnMdCancelarClick();
        return false;
    }
    // The default button is No, so an Enter pressed by habit deletes nothing.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão?"), zv::Mensagens::Botao::Nao))
        return false;
    bool existia = true;
    try {
        zv::db::Transacao t(db());
        // The login is unique: its row goes whatever employee it names.
        existia = SenhaUsuario::exclui(db(), login) > 0;
        // The event is logged only when a row really went. With none deleted, another station was
        // first, and this editor is not recorded as having done it.
        if (existia)
            GravaEvento(QStringLiteral("Exclusão de senha do usuário: ") + login, codigo.toString(), QStringLiteral("13"));
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdSenha.BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().informa(QStringLiteral("Você não pode excluir esta senha!"));
        // The list is read again after a failure, so it shows what is really stored.
        AtualizaConsulta();
        return false;
    }
    // Deleted by another station meanwhile: said so, and the list shows it gone.
    zv::mensagens().informa(existia ? QStringLiteral("Senha excluída com sucesso!") : zv::db::mensagemCopiaExcluida(QStringLiteral("o usuário ") + login));
    // True in both cases, deleted here or already gone, because the user no longer exists either
    // way; only the message differs.
    return true;
}

#include "moc_CdSenha.cpp"
