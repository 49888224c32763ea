/*
 * Builds and runs the modal dialog in which a user changes a password from the login screen.
 * Saving first checks the chosen user, the current password and the rights, then the new password,
 * and last writes the hash and a log entry in one transaction. The chosen name returns to the
 * login screen through a callback before the dialog closes, both after a successful save and after
 * an exception in the write. Refusals and field warnings keep the dialog open, and Escape closes
 * it without calling the callback.
 */
#include "frame/shell/AlteraSenha.h"
#include "frame/forms/PecasTela.h"
#include "frame/shell/CamposSenha.h"
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/data/LogEventos.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TFormAlteraSenha::TFormAlteraSenha(QWidget* pai, DevolveUsuario devolve)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint)
    , m_devolve(std::move(devolve))
{
    setObjectName(QStringLiteral("FormAlteraSenha"));
    setWindowTitle(QStringLiteral("Troca de Senha"));
    // With exec() the deletion happens after the modal loop ends, not inside close(), so a handler
    // that closes the dialog can still finish its work on it.
    setAttribute(Qt::WA_DeleteOnClose);

    QFrame* fundo = fundoDeJanela(this);

    auto* titulo = RotuloCampo(fundo, "lblTitulo", QStringLiteral("Troca de Senha"));
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: #2b4a7a;"));
    m_lblNomeCliente = RotuloCampo(fundo, "LblNomeCliente", NomeEmpresa());
    m_lblNomeCliente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_cbxFun = new QComboBox(fundo);
    m_cbxFun->setObjectName(QStringLiteral("CbxFun"));
    // The list is read once, when the dialog is built; the save handler looks the chosen name up
    // again.
    configuraComboUsuarios(m_cbxFun, SenhaUsuario::nomes(DModulo->Conexao()));
    MarcaObrigatorio(m_cbxFun);

    auto senha = [fundo](const char* nome, const QString& dica) {
        auto* e = new QLineEdit(fundo);
        e->setObjectName(QString::fromLatin1(nome));
        configuraCampoSenha(e);
        e->setToolTip(dica);
        return e;
    };
    m_edtAtual = senha("EdtAtual", QStringLiteral("Digite a senha atual a ser alterada"));
    m_edtNova = senha("EdtNova", QStringLiteral("Para uma maior segurança, mesclar letras e números."));
    m_edtConfirma = senha("EdtConfirma", QStringLiteral("Confirme a nova senha"));
    AplicaFiltro(m_edtNova, Filtro::SoDigito);
    AplicaFiltro(m_edtConfirma, Filtro::SoDigito);

    m_indicador = new IndicadorForcaSenha(fundo);
    // The strength indicator follows each change of the new password only; the confirmation field
    // does not affect it.
    connect(m_edtNova, &QLineEdit::textChanged, this, [this](const QString& t) { m_indicador->atualiza(t); });

    m_btnSalvar = new QPushButton(QStringLiteral("&Salvar"), fundo);
    m_btnSalvar->setObjectName(QStringLiteral("BtnMdImprimir"));
    clicaComEnter(m_btnSalvar);
    connect(m_btnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));

    auto* grade = new QGridLayout(fundo);
    grade->setContentsMargins(22, 14, 22, 12);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    grade->addWidget(titulo, 0, 0, 1, 2);
    grade->addWidget(m_lblNomeCliente, 0, 2);
    grade->addWidget(RotuloCampo(fundo, "Label1", QStringLiteral("Usuário")), 1, 0);
    grade->addWidget(m_cbxFun, 1, 1, 1, 2);
    grade->addWidget(RotuloCampo(fundo, "Label2", QStringLiteral("Senha Atual")), 2, 0);
    grade->addWidget(m_edtAtual, 2, 1);
    grade->addWidget(RotuloCampo(fundo, "Label3", QStringLiteral("Nova Senha")), 3, 0);
    grade->addWidget(m_edtNova, 3, 1);
    grade->addWidget(m_indicador, 3, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grade->addWidget(RotuloCampo(fundo, "Label4", QStringLiteral("Confirmar Senha")), 4, 0);
    grade->addWidget(m_edtConfirma, 4, 1);
    grade->addWidget(m_btnSalvar, 5, 1);
    auto* esc = RotuloCampo(fundo, "Label5", QStringLiteral("Pressione ESC para Sair."));
    esc->setStyleSheet(QStringLiteral("color: #666;"));
    grade->addWidget(esc, 6, 0, 1, 3);
    grade->setColumnStretch(2, 1);
    setFixedSize(440, 260);

    auto* cancelar = new QAction(QStringLiteral("Sair"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar1"));
    cancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut must also work while one of the fields has the focus, which is where the focus
    // normally is.
    cancelar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(cancelar);
    // Shows the same exit action in the context menu of the dialog.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(cancelar, &QAction::triggered, this, [this] { Cancelar1Click(); });
}

void TFormAlteraSenha::abre(QWidget* login, DevolveUsuario devolve)
{
    // The QPointer turns null when exec() frees the dialog, so the delete below then does nothing
    // instead of freeing it twice.
    QPointer<TFormAlteraSenha> tela = new TFormAlteraSenha(login, std::move(devolve));
    tela->exec();
    delete tela; // normally gone already: freed on close
}

void TFormAlteraSenha::Cancelar1Click() { close(); }

void TFormAlteraSenha::BtnMdImprimirClick()
{
    const QSqlDatabase db = DModulo->Conexao();
    const QString nome = m_cbxFun->currentText();
    // The user, his current password and at least one right.
    const SenhaUsuario::Usuario u = SenhaUsuario::le(db, nome);
    // The tests run from left to right and stop at the first failure, so the password is compared
    // only for a user that exists and the rights are counted only after the password matched. All
    // three failures show the same message, which does not tell the user which one it was.
    if (!u.existe || !SenhaUsuario::confere(m_edtAtual->text(), u.dsSenha) || SenhaUsuario::contaPermissoes(db, u) == 0) {
        // A refusal is recorded only when a name was chosen; with an empty selection there is no
        // user to name in it.
        if (!nome.isEmpty())
            SenhaUsuario::registraRecusa(db, u, QStringLiteral("troca de senha"));
        zv::mensagens().informa(QStringLiteral("Acesso Negado!"));
        return;
    }
    // The user whose password changes.
    EstadoLogin().cdUsuario = QString::number(u.cdPessoa);
    // Required fields, then the new password typed twice and strong enough.
    if (nome.trimmed().isEmpty())
        return avisaCampo(m_cbxFun, QStringLiteral("Selecione um usuário!"));
    if (m_edtAtual->text().trimmed().isEmpty())
        return avisaCampo(m_edtAtual, QStringLiteral("Digite a senha atual!"));
    if (!confereNovaSenha(m_edtNova, m_edtConfirma))
        return;
    // The new hash replaces the value just checked, and the change is logged, together.
    const QString hash = SenhaUsuario::geraHash(m_edtNova->text());
    try {
        zv::db::Transacao t(db);
        // The user record read above goes along with the new hash. A false answer returns before
        // confirma(), without a log entry and without calling the callback, so the user can type
        // the current password again.
        if (!SenhaUsuario::gravaHash(db, u, hash))
            return avisaCampo(m_edtAtual, QStringLiteral("A senha atual está incorreta!"));
        // The code was set from u.cdPessoa above, so the entry names the user whose password
        // changes. It is passed both as text and as a number.
        const QString usuario = EstadoLogin().cdUsuario;
        LogEventos::registra(QStringLiteral("Ateração de Senha no Login"), usuario, {}, {}, usuario.toInt(),
                             QStringLiteral("1"), {}, db);
        // Reached only when the hash was written and the log call did not throw, so neither is
        // confirmed without the other.
        t.confirma();
    } catch (...) {
        // The name goes back and the screen closes also when the write failed.
        devolveUsuario(nome);
        // Passes the same exception on, after the login screen has its name back, so the failure
        // is not swallowed here.
        throw;
    }
    devolveUsuario(nome);
}

// Common end of a successful and a failed write. The callback is optional, and it runs before
// close(), while the dialog is still open.
void TFormAlteraSenha::devolveUsuario(const QString& nome)
{
    if (m_devolve)
        m_devolve(nome);
    close();
}

#include "moc_AlteraSenha.cpp"
