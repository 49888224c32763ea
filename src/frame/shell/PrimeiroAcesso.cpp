/*
 * Builds and runs a modal dialog that collects a password, typed twice, for the one user name that
 * SenhaUsuario::administrador() gives. The constructor lays out the fields and wires the buttons;
 * pede() runs the dialog, then queries the database for its answer. Saving goes through
 * BtnSalvarClick(), which creates the user before closing, while cancelling closes without
 * writing.
 */
#include "frame/shell/PrimeiroAcesso.h"
#include "frame/shell/CamposSenha.h"
#include "frame/data/DModulo.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/ui/Guarda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmPrimeiroAcesso::TFrmPrimeiroAcesso(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmPrimeiroAcesso"));
    setWindowTitle(QStringLiteral("Primeiro acesso"));

    auto* explicacao = new QLabel(QStringLiteral("Nenhum usuário cadastrado neste banco de dados.\n"
                                                 "Defina a senha do administrador (usuário %1).")
                                      .arg(SenhaUsuario::administrador()),
                                  this);
    explicacao->setObjectName(QStringLiteral("lblExplicacao"));
    // Letters and digits alike: the hint asks for both and the hash keeps the whole password.
    auto senha = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        configuraCampoSenha(e);
        return e;
    };
    m_edtNova = senha("EdtNova");
    m_edtNova->setToolTip(QStringLiteral("Para uma maior segurança, mesclar letras e números."));
    m_edtConfirma = senha("EdtConfirma");
    m_edtConfirma->setToolTip(QStringLiteral("Confirme a nova senha"));
    m_indicador = new IndicadorForcaSenha(this);
    // Runs at each change of the first box only, so the indicator never reflects the confirmation
    // text.
    connect(m_edtNova, &QLineEdit::textChanged, this, [this](const QString& t) { m_indicador->atualiza(t); });

    auto* salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    salvar->setObjectName(QStringLiteral("BtnSalvar"));
    clicaComEnter(salvar);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    clicaComEnter(cancelar);
    connect(salvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSalvarClick(); }));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(18, 16, 18, 14);
    grade->setVerticalSpacing(8);
    grade->addWidget(explicacao, 0, 0, 1, 3);
    auto* lblUsuario = new QLabel(QStringLiteral("Usuário"), this);
    auto* lblAdm = new QLabel(SenhaUsuario::administrador(), this);
    lblAdm->setObjectName(QStringLiteral("lblUsuario"));
    // font() gives the label's current font; the bold copy takes effect only once setFont() hands
    // it back.
    QFont negrito = lblAdm->font();
    negrito.setBold(true);
    lblAdm->setFont(negrito);
    grade->addWidget(lblUsuario, 1, 0);
    grade->addWidget(lblAdm, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Nova Senha"), this), 2, 0);
    grade->addWidget(m_edtNova, 2, 1);
    grade->addWidget(m_indicador, 2, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grade->addWidget(new QLabel(QStringLiteral("Confirmar Senha"), this), 3, 0);
    grade->addWidget(m_edtConfirma, 3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(salvar);
    botoes->addWidget(cancelar);
    grade->addLayout(botoes, 4, 0, 1, 3);
    // Spare width goes to the indicator's column, so the labels and password boxes are not
    // stretched by it.
    grade->setColumnStretch(2, 1);
    // Must follow the filling of the grid, since sizeHint() comes from it. Only the width has a
    // floor: a hint of 380 x 210 becomes 420 x 210.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

bool TFrmPrimeiroAcesso::pede(QWidget* pai)
{
    TFrmPrimeiroAcesso tela(pai);
    tela.exec();
    // The result of exec() is ignored on purpose: even after a cancel, the answer depends on what
    // the database holds now.
    return SenhaUsuario::existeUsuario(DModulo->Conexao());
}

void TFrmPrimeiroAcesso::BtnSalvarClick()
{
    // A failed check returns with the dialog still open, so the user can correct the boxes.
    if (!confereNovaSenha(m_edtNova, m_edtConfirma))
        return;
    // Creation comes before accept(): if it throws, accept() is skipped and the dialog does not
    // close as if saved.
    SenhaUsuario::criaAdministrador(DModulo->Conexao(), m_edtNova->text());
    accept();
}

#include "moc_PrimeiroAcesso.cpp"
