/*
 * Lists system-change messages in a three-column table, either one user's unread ones or every
 * alert, as the flag given at construction decides. The constructor builds the table, fills it
 * from the database through DModulo's connection and then sizes the window to the loaded rows. In
 * the unread mode a click marks the message in the database and drops its row. The registration
 * function connects both modes to the program: a hook run by the login opens the unread messages,
 * and the screen registry creates the alert list.
 */
#include "frame/shell/MudancasSistema.h"
#include "frame/data/DModulo.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/data/MensagensSistema.h"
#include "platform/ui/Guarda.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TFormMudancasSistema::TFormMudancasSistema(int cdUsuario, bool todas, QWidget* parent)
    : QWidget(parent)
    , m_cdUsuario(cdUsuario)
    , m_todas(todas)
{
    // TrocaUsuario closes widgets by the exact name FormMudancasSistema, so a user switch takes
    // away the previous user's unread messages and leaves the alert list open.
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
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grade->verticalHeader()->setMinimumSectionSize(m_grade->fontMetrics().height() + 8);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setWordWrap(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(aviso);
    v->addWidget(m_grade);
    if (!todas)
        connect(m_grade, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int linha, int) { MarcaLida(linha); }));
    // Must come before the resize, since sizeHint measures the loaded rows and column widths.
    carrega();
    resize(sizeHint());
}

// Takes the wider of the header and the longest change text, adds 16 pixels and keeps the result
// within 320 to 620: a 400-pixel text gives 416, a 700-pixel one gives 620 and wraps.
int TFormMudancasSistema::larguraTexto() const
{
    const QFontMetrics fm(m_grade->font());
    int texto = fm.horizontalAdvance(m_grade->horizontalHeaderItem(2)->text());
    for (int r = 0; r < m_grade->rowCount(); ++r)
        texto = std::max(texto, fm.horizontalAdvance(m_grade->item(r, 2)->text()));
    return std::clamp(texto + 16, 320, 620);
}

QSize TFormMudancasSistema::sizeHint() const
{
    // Wide enough for the title and for every column's text (a change text up to a limit, beyond
    // which it wraps), tall enough for the rows up to about fifteen lines; the list scrolls beyond.
    const int moldura = 2 * m_grade->frameWidth();
    const int largura = m_grade->columnWidth(0) + m_grade->columnWidth(1) + larguraTexto() + moldura
        + m_grade->verticalScrollBar()->sizeHint().width();
    const int linha = m_grade->verticalHeader()->defaultSectionSize();
    int linhas = 0;
    for (int r = 0; r < m_grade->rowCount(); ++r)
        linhas += m_grade->rowHeight(r);
    // With a default row of 30 pixels the row area stays between 120 and 450, so an empty list
    // still shows space for four rows.
    const int grade = m_grade->horizontalHeader()->sizeHint().height() + std::clamp(linhas, 4 * linha, 15 * linha) + moldura;
    // The title bar holds the caption, the icon and three buttons.
    const QFontMetrics fmTitulo(QApplication::font("QMdiSubWindowTitleBar"));
    const int titulo = fmTitulo.horizontalAdvance(windowTitle()) + 140;

    const QMargins m = layout()->contentsMargins();
    const int espaco = layout()->spacing();
    const QWidget* aviso = findChild<QWidget*>(QStringLiteral("lblAviso"));
    return {std::max(largura, titulo) + m.left() + m.right(),
            (aviso ? aviso->sizeHint().height() + espaco : 0) + grade + m.top() + m.bottom()};
}

void TFormMudancasSistema::carrega()
{
    m_grade->setRowCount(0);
    for (const MensagensSistema::Mudanca& m : MensagensSistema::lista(DModulo->Conexao(), m_todas, m_cdUsuario)) {
        const int r = m_grade->rowCount();
        m_grade->insertRow(r);
        auto* sistema = new QTableWidgetItem(m.dsSistema);
        // The message id travels hidden in the first column's item, where MarcaLida reads it back.
        sistema->setData(Qt::UserRole, m.cdMensagemUsuarios);
        m_grade->setItem(r, 0, sistema);
        m_grade->setItem(r, 1, new QTableWidgetItem(m.dtAlteracao.toString(QStringLiteral("dd/MM/yyyy"))));
        m_grade->setItem(r, 2, new QTableWidgetItem(m.dsAlteracao));
    }
    m_grade->resizeColumnToContents(0);
    m_grade->resizeColumnToContents(1);
    // Rows as tall as their text at the change column's starting width; they follow it afterwards.
    m_grade->setColumnWidth(2, larguraTexto());
    m_grade->resizeRowsToContents();
}

int TFormMudancasSistema::quantidade() const { return m_grade->rowCount(); }

void TFormMudancasSistema::MarcaLida(int linha)
{
    if (m_todas || linha < 0 || linha >= m_grade->rowCount())
        return;
    // Read before removeRow, which deletes the item holding the id.
    const int id = m_grade->item(linha, 0)->data(Qt::UserRole).toInt();
    MensagensSistema::marcaLida(DModulo->Conexao(), id);
    // Reached only if marcaLida returns without throwing, so a failed update leaves the message
    // listed.
    m_grade->removeRow(linha);
}

void registraMudancasSistema()
{
    TFrmPedeSenha::abreMudancasSistema.registra([](TFormPrincipal& principal, const QString& cdUsuario) {
        auto* tela = new TFormMudancasSistema(cdUsuario.toInt(), false, &principal);
        // Makes it a separate window despite having the main window as parent.
        tela->setWindowFlag(Qt::Window);
        tela->setAttribute(Qt::WA_DeleteOnClose);
        // The constructor has run its own query, so the list can be empty even if the login
        // counted unread messages; the window is then deleted without being shown.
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
