/*
 * Edits a database connection string in a modal dialog with one page for a SQLite file and one for
 * a PostgreSQL server. The seed is parsed to fill the fields, and stringConexao builds a new
 * string from the chosen page alone. OK is accepted only when that string names a database. pede
 * and escolhe wrap the whole exchange and differ in what they answer on cancel. ajustaTamanho
 * refits the window whenever the page or the picked file changes.
 */
#include "frame/shell/FrmConexao.h"
#include "platform/db/Conexao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

TFrmConexao::TFrmConexao(const QString& semente, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConexao"));
    setWindowTitle(QStringLiteral("Conexão com o banco de dados"));
    const auto p = zv::db::ParametrosConexao::deTexto(semente);

    m_cbxTipo = new QComboBox(this);
    m_cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    m_cbxTipo->addItems({QStringLiteral("Banco local (SQLite)"), QStringLiteral("Servidor PostgreSQL")});

    m_paginas = new QStackedWidget(this);
    auto* local = new QWidget;
    auto* fl = new QFormLayout(local);
    // Both engines keep their database in the same parameter, so it goes only to the page of the
    // seed's engine; a server's database name would otherwise show up as a file path.
    m_edtArquivo = new QLineEdit(p.motor == zv::db::Motor::SQLite ? p.banco : QString());
    m_edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    auto* btnArquivo = new QPushButton(QStringLiteral("..."));
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setToolTip(QStringLiteral("Escolher o arquivo do banco"));
    btnArquivo->setFixedWidth(btnArquivo->fontMetrics().horizontalAdvance(btnArquivo->text()) + 24);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_edtArquivo);
    linha->addWidget(btnArquivo);
    fl->addRow(QStringLiteral("Arquivo do banco:"), linha);
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        // The save dialog is used because it also accepts a file that does not exist yet. Picking
        // an existing one asks no overwrite question, as nothing is written here.
        const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Arquivo do banco"), m_edtArquivo->text(),
                                                       QStringLiteral("Banco SQLite (*.db)"), nullptr,
                                                       QFileDialog::DontConfirmOverwrite);
        // An empty answer means the user cancelled, and the path already typed stays.
        if (!f.isEmpty()) {
            m_edtArquivo->setText(f);
            ajustaTamanho();
        }
    });

    auto* servidor = new QWidget;
    auto* fs = new QFormLayout(servidor);
    m_edtHost = new QLineEdit(p.host);
    m_edtHost->setObjectName(QStringLiteral("edtHost"));
    m_edtHost->setMinimumWidth(320);
    m_edtPorta = new QSpinBox;
    m_edtPorta->setObjectName(QStringLiteral("edtPorta"));
    // The range comes before the value: a spin box stops at 99 by default, so a port such as 5432
    // would be cut to 99.
    m_edtPorta->setRange(1, 65535);
    m_edtPorta->setValue(p.porta);
    m_edtBanco = new QLineEdit(p.motor == zv::db::Motor::PostgreSQL ? p.banco : QString());
    m_edtBanco->setObjectName(QStringLiteral("edtBanco"));
    m_edtUsuario = new QLineEdit(p.usuario);
    m_edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    m_edtSenha = new QLineEdit(p.senha);
    m_edtSenha->setObjectName(QStringLiteral("edtSenha"));
    m_edtSenha->setEchoMode(QLineEdit::Password);
    fs->addRow(QStringLiteral("Servidor:"), m_edtHost);
    fs->addRow(QStringLiteral("Porta:"), m_edtPorta);
    fs->addRow(QStringLiteral("Banco de dados:"), m_edtBanco);
    fs->addRow(QStringLiteral("Usuário:"), m_edtUsuario);
    fs->addRow(QStringLiteral("Senha:"), m_edtSenha);

    // The page order must match the entries of the type combo, local first and server second,
    // because the combo's index is used directly as the page index.
    m_paginas->addWidget(local);
    m_paginas->addWidget(servidor);
    connect(m_cbxTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_paginas->setCurrentIndex(i);
        ajustaTamanho();
    });
    // A server seed moves the combo from 0 to 1 and so fires the handler above while the window
    // has no layout. A SQLite seed leaves it at 0 with no signal, and the next line sets the page
    // in either case.
    m_cbxTipo->setCurrentIndex(p.motor == zv::db::Motor::SQLite ? 0 : 1);
    m_paginas->setCurrentIndex(m_cbxTipo->currentIndex());

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->setObjectName(QStringLiteral("botoes"));
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // Checks the very string the caller would receive, parsed back, so blanks typed as a name do
    // not pass for a database. On failure the focus goes to the field of the chosen page and the
    // dialog stays open.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        // A connection without a database would open nothing that lasts.
        if (!zv::db::ParametrosConexao::deTexto(stringConexao()).temBanco()) {
            zv::mensagens().avisa(m_cbxTipo->currentIndex() == 0 ? QStringLiteral("Informe o arquivo do banco de dados.")
                                                                 : QStringLiteral("Informe o nome do banco de dados."));
            (m_cbxTipo->currentIndex() == 0 ? m_edtArquivo : m_edtBanco)->setFocus();
            return;
        }
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // From here on the dialog has a layout, which lets the closing ajustaTamanho call do its work.
    auto* v = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    topo->addRow(QStringLiteral("Tipo de banco:"), m_cbxTipo);
    v->addLayout(topo);
    v->addWidget(m_paginas);
    v->addWidget(botoes);
    ajustaTamanho();
}

void TFrmConexao::ajustaTamanho()
{
    // The file field shows the whole path (within the screen); only the chosen page counts, so
    // the local file does not leave room for the server's five fields.
    if (!layout())
        return; // still being built (a server seed picks its page first): the constructor sizes it
    // Without a known screen, an area of 1024 by 768 is assumed.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int largura = m_edtArquivo->fontMetrics().horizontalAdvance(m_edtArquivo->text()) + 24;
    // On a screen 1024 wide the limit is 744: a path needing 924 gets 744 and one needing 124 gets
    // 320. The inner max keeps the upper bound from falling below 320 on narrow screens, as
    // std::clamp requires.
    m_edtArquivo->setMinimumWidth(std::clamp(largura, 320, std::max(320, area.width() - 280)));
    // A stacked widget's size hint covers its pages together, not just the visible one. The
    // Ignored policy takes the hidden page out of that sum, and Preferred brings it back when it
    // is chosen.
    for (int i = 0; i < m_paginas->count(); ++i) {
        const auto politica = i == m_paginas->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_paginas->widget(i)->setSizePolicy(politica, politica);
    }
    // The old hint may be cached, so the page layout is invalidated and the dialog's layout is run
    // again before sizeHint is read; otherwise the window could keep the size of the previous
    // page.
    m_paginas->layout()->invalidate();
    m_paginas->updateGeometry();
    layout()->activate();
    resize(sizeHint().boundedTo(area.size()));
}

QString TFrmConexao::stringConexao() const
{
    // Fields of the page not chosen are left out and keep their default values, even if the user
    // typed in them before switching type.
    zv::db::ParametrosConexao p;
    if (m_cbxTipo->currentIndex() == 0) {
        p.motor = zv::db::Motor::SQLite;
        p.banco = m_edtArquivo->text().trimmed();
    } else {
        p.motor = zv::db::Motor::PostgreSQL;
        p.host = m_edtHost->text().trimmed();
        p.porta = m_edtPorta->value();
        p.banco = m_edtBanco->text().trimmed();
        p.usuario = m_edtUsuario->text().trimmed();
        // Unlike the other texts the password is not trimmed, since blanks at its ends may belong
        // to it.
        p.senha = m_edtSenha->text();
    }
    return p.paraTexto();
}

QString TFrmConexao::pede(QWidget* parent, const QString& semente)
{
    TFrmConexao dlg(semente, parent);
    // The dialog is still alive after exec returns, so its fields can be read. A cancel and a
    // confirmation without changes may look alike to the caller; escolhe tells them apart.
    return dlg.exec() == QDialog::Accepted ? dlg.stringConexao() : semente;
}

std::optional<QString> TFrmConexao::escolhe(QWidget* parent, const QString& semente)
{
    TFrmConexao dlg(semente, parent);
    // Closing the window or pressing Esc counts as a cancel too, and gives no value rather than an
    // empty string.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.stringConexao();
}

#include "moc_FrmConexao.cpp"
