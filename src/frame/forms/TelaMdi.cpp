#include "forms/TelaMdi.h"
#include "data/DModulo.h"
#include "session/EstadoLogin.h"
#include "data/LogEventos.h"
#include "shell/Principal.h"
#include "db/Relogio.h"
#include "ui/Guarda.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

TTelaMdi::TTelaMdi(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TTelaMdi::cria()
{
    if (m_criada)
        return;
    m_criada = true;
    FormCreate();
}

void TTelaMdi::mostra()
{
    cria();
    if (!janelaMdi() && FormPrincipal && FormPrincipal->mdi()) {
        // System menu and minimise icons; the screen is sized to its contents.
        const Qt::WindowFlags bordas = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        QMdiSubWindow* janela = FormPrincipal->mdi()->addSubWindow(this, bordas);
        janela->setObjectName(objectName() + QStringLiteral("Janela"));
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->adjustSize();
    }
    if (QMdiSubWindow* janela = janelaMdi()) {
        janela->show();
        janela->mdiArea()->setActiveSubWindow(janela);
    } else {
        show();
        activateWindow();
    }
}

QMdiSubWindow* TTelaMdi::janelaMdi() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TTelaMdi::fecha()
{
    if (QMdiSubWindow* janela = janelaMdi())
        janela->close();
    else
        close();
}

QSqlDatabase TTelaMdi::db() { return QSqlDatabase::database(QString::fromLatin1(TDModulo::NomeConexao), false); }

int TTelaMdi::GravaEvento(const QString& dsEvento, const QString& dsLancamento, const QString& cdOpcao,
                          zv::Currency vlValor, const QString& dsDocumento, const QString& dadosAlteracao)
{
    const int usuario = EstadoLogin().codigoUsuario();
    if (FormPrincipal)
        return FormPrincipal->SalvaLogEventos(dsEvento, FormPrincipal->PegaDatabanco(), FormPrincipal->pegaHoraBanco(),
                                              dsLancamento, dsDocumento, vlValor, usuario, cdOpcao, dadosAlteracao);
    // Without a main window (a screen opened on its own) the same row goes through the same writer.
    return LogEventos::grava(db(), dsEvento, QDateTime(zv::db::Relogio::dataExecucao(), QTime(0, 0)),
                             zv::db::Relogio::horaServidor(db()), dsLancamento, dsDocumento, vlValor, usuario, cdOpcao,
                             dadosAlteracao, 100);
}

void TTelaMdi::showEvent(QShowEvent* e)
{
    zv::protege(this, [this] { cria(); });
    QWidget::showEvent(e);
}

void TTelaMdi::closeEvent(QCloseEvent* e)
{
    if (!m_fechada) {
        m_fechada = true;
        zv::protege(this, [this] { FormClose(); });
        Q_EMIT fechado();
    }
    e->accept();
}
