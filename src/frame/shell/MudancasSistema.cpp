#include "shell/MudancasSistema.h"
#include "data/DModulo.h"
#include "shell/PedeSenha.h"
#include "shell/Principal.h"
#include "shell/RegistroTelas.h"
#include "db/Consulta.h"
#include "ui/Guarda.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFormMudancasSistema::TFormMudancasSistema(int cdUsuario, bool todas, QWidget* parent)
    : QWidget(parent)
    , m_cdUsuario(cdUsuario)
    , m_todas(todas)
{
    setObjectName(todas ? QStringLiteral("FormMudancasSistemaTodas") : QStringLiteral("FormMudancasSistema"));
    setWindowTitle(todas ? QStringLiteral("Visualizações dos alertas do sistema ") : QStringLiteral("Alterações do sistema"));
    auto* aviso = new QLabel(todas ? QStringLiteral("Alertas do sistema")
                                   : QStringLiteral("Clique em uma mensagem para marcá-la como lida."), this);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(3);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Sistema"), QStringLiteral("Data"), QStringLiteral("Alteração")});
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->hide();
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setWordWrap(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(aviso);
    v->addWidget(m_grade);
    if (!todas)
        connect(m_grade, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int linha, int) { MarcaLida(linha); }));
    carrega();
    resize(760, 420);
}

void TFormMudancasSistema::carrega()
{
    zv::db::Consulta q(DModulo->Conexao());
    if (m_todas) {
        q.prepara(QStringLiteral("SELECT 0 AS cdMensagemUsuarios, dsSistema, dtAlteracao, dsAlteracao FROM Mensagem "
                                 "ORDER BY dtAlteracao DESC"));
        q.executa();
    } else {
        q.prepara(QStringLiteral(
            "SELECT MU.cdMensagemUsuarios, M.dsSistema, M.dtAlteracao, M.dsAlteracao FROM Mensagem M "
            "INNER JOIN MensagemUsuarios MU ON M.cdMensagem = MU.cdMensagem "
            "WHERE MU.cdUsuario = :cdUsuario AND MU.lido = 0 ORDER BY M.dtAlteracao ASC"));
        q.executa({{"cdUsuario", m_cdUsuario}});
    }
    m_grade->setRowCount(0);
    while (q.proxima()) {
        const int r = m_grade->rowCount();
        m_grade->insertRow(r);
        auto* sistema = new QTableWidgetItem(q.valor(QStringLiteral("dsSistema")).toString());
        sistema->setData(Qt::UserRole, q.valor(QStringLiteral("cdMensagemUsuarios")));
        m_grade->setItem(r, 0, sistema);
        m_grade->setItem(r, 1, new QTableWidgetItem(q.valor(QStringLiteral("dtAlteracao")).toDate().toString(QStringLiteral("dd/MM/yyyy"))));
        m_grade->setItem(r, 2, new QTableWidgetItem(q.valor(QStringLiteral("dsAlteracao")).toString()));
    }
    m_grade->resizeColumnToContents(0);
    m_grade->resizeColumnToContents(1);
    m_grade->resizeRowsToContents();
}

int TFormMudancasSistema::quantidade() const { return m_grade->rowCount(); }

void TFormMudancasSistema::MarcaLida(int linha)
{
    if (m_todas || linha < 0 || linha >= m_grade->rowCount())
        return;
    const int id = m_grade->item(linha, 0)->data(Qt::UserRole).toInt();
    zv::db::executa(DModulo->Conexao(), QStringLiteral("UPDATE MensagemUsuarios SET lido = 1 WHERE cdMensagemUsuarios = :id"),
                    {{"id", id}});
    m_grade->removeRow(linha);
}

void registraMudancasSistema()
{
    TFrmPedeSenha::abreMudancasSistema.registra([](TFormPrincipal& principal, const QString& cdUsuario) {
        auto* tela = new TFormMudancasSistema(cdUsuario.toInt(), false, &principal);
        tela->setWindowFlag(Qt::Window);
        tela->setAttribute(Qt::WA_DeleteOnClose);
        if (tela->quantidade() == 0) {
            delete tela;
            return;
        }
        tela->show();
    });
    registraTela(QStringLiteral("ToolButton16"), [](QWidget* pai) -> QWidget* {
        return new TFormMudancasSistema(0, true, pai);
    });
}
