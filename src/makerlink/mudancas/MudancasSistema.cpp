/*
 * Shows a user's system messages in a grid with a read filter and a detail box, and marks a
 * message read when its row is clicked. The base class builds the widgets and fills the grid,
 * while the derived window lays them out and supplies the rows through consulta. Each grid row
 * carries hidden data, the full text and the code of the user's copy, so a click needs no new
 * query for the text. A derived constructor has to check a filter choice and then call Atualiza
 * once its own widgets exist.
 */
#include "makerlink/mudancas/MudancasSistema.h"

#include "frame/data/DModulo.h"
#include "frame/shell/Principal.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// Creates the shared widgets but neither places them nor reads any message: consulta is pure
// virtual and cannot be reached while the base is being constructed. No radio button is checked
// here either; that choice belongs to the derived window.
TBaseMudancasSistema::TBaseMudancasSistema(int cdUsuario, bool colunasChave, QWidget* parent)
    : QWidget(parent)
    , m_cdUsuario(cdUsuario)
    , m_colunasChave(colunasChave)
{
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QStringList titulos{QStringLiteral("Sistema(s)"), QStringLiteral("Data"), QStringLiteral("Mensagem")};
    if (colunasChave)
        titulos << QStringLiteral("cdMensagem") << QStringLiteral("cdUsuario");
    DBGrid1->setColumnCount(int(titulos.size()));
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    // Columns sized for their texts; the message takes the rest in one line (the whole text shows
    // in the detail box), the last column stretches to the grid's edge.
    const QFontMetrics fm(DBGrid1->font());
    DBGrid1->setColumnWidth(0, 130);
    DBGrid1->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 24);
    DBGrid1->setColumnWidth(2, colunasChave ? 340 : 420);
    if (colunasChave) {
        DBGrid1->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("cdMensagem")) + 32);
        DBGrid1->setColumnWidth(4, fm.horizontalAdvance(QStringLiteral("cdUsuario")) + 32);
    }
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The minimum width adds up the frame, 20 spare pixels and every column. With a frame of 1 and
    // no key columns this is 2 + 20 + 130 + 420 = 572 plus the date column, so the columns fit
    // without scrolling sideways.
    int largura = 2 * DBGrid1->frameWidth() + 20;
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        largura += DBGrid1->columnWidth(c);
    DBGrid1->setMinimumSize(largura, 220);

    LblDetalhes = new QLabel(QStringLiteral("Detalhes da Mensagem"), this);
    LblDetalhes->setObjectName(QStringLiteral("LblDetalhes"));
    MemoDetalhes = new QPlainTextEdit(this);
    MemoDetalhes->setObjectName(QStringLiteral("MemoDetalhes"));
    MemoDetalhes->setReadOnly(true);
    MemoDetalhes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoDetalhes->setFixedHeight(130);
    LblDetalhes->setBuddy(MemoDetalhes);

    RgExibir = new QGroupBox(QStringLiteral("Exibir as mensagens"), this);
    RgExibir->setObjectName(QStringLiteral("RgExibir"));
    RbTodas = new QRadioButton(QStringLiteral("Todas"), RgExibir);
    RbTodas->setObjectName(QStringLiteral("RbTodas"));
    RbLidas = new QRadioButton(QStringLiteral("Lidas"), RgExibir);
    RbLidas->setObjectName(QStringLiteral("RbLidas"));
    RbNaoLidas = new QRadioButton(QStringLiteral("Não Lidas"), RgExibir);
    RbNaoLidas->setObjectName(QStringLiteral("RbNaoLidas"));
    auto* escolhas = new QHBoxLayout(RgExibir);
    escolhas->addWidget(RbTodas);
    escolhas->addWidget(RbLidas);
    escolhas->addWidget(RbNaoLidas);

    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int linha, int) { CelulaClicada(linha); }));
    // A change of choice emits toggled twice, once for the button that goes off and once for the
    // one that goes on. Testing `marcado` keeps it to one read of the database.
    for (QRadioButton* r : {RbTodas, RbLidas, RbNaoLidas})
        connect(r, &QRadioButton::toggled, this, zv::guardado(this, [this](bool marcado) {
                    if (marcado)
                        Atualiza();
                }));
}

// With no button checked the answer is Todas, the same as for RbTodas.
MensagensSistema::Leitura TBaseMudancasSistema::leitura() const
{
    if (RbLidas->isChecked())
        return MensagensSistema::Leitura::Lidas;
    if (RbNaoLidas->isChecked())
        return MensagensSistema::Leitura::NaoLidas;
    return MensagensSistema::Leitura::Todas;
}

void TBaseMudancasSistema::Atualiza()
{
    // The detail box is emptied first, because the message it shows may not be in the new list.
    MemoDetalhes->clear();
    DBGrid1->setRowCount(0);
    for (const MensagensSistema::Mudanca& m : consulta(leitura())) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto* sistema = new QTableWidgetItem(m.dsSistema);
        // marcaLida needs the code of the user's own copy, which no column displays; the
        // cdMensagem of column 3 is a different field and cannot stand in for it.
        sistema->setData(Qt::UserRole, m.cdMensagemUsuarios);
        DBGrid1->setItem(r, 0, sistema);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m.dtAlteracao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        // One line in the grid; the whole text shows in the detail box.
        auto* texto = new QTableWidgetItem(QString(m.dsAlteracao).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // The cell's visible text has lost its line breaks ("a\nb" shows as "a b"), so the
        // original is kept beside it for the detail box.
        texto->setData(Qt::UserRole, m.dsAlteracao);
        DBGrid1->setItem(r, 2, texto);
        if (m_colunasChave) {
            DBGrid1->setItem(r, 3, new QTableWidgetItem(QString::number(m.cdMensagem)));
            DBGrid1->setItem(r, 4, new QTableWidgetItem(QString::number(m.cdUsuario)));
        }
    }
    // Selecting the first row by code emits no cellClicked, so the message is neither shown in the
    // detail box nor marked read until the user clicks it.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

int TBaseMudancasSistema::quantidade() const { return DBGrid1->rowCount(); }

void TBaseMudancasSistema::CelulaClicada(int linha)
{
    // With three rows only 0 to 2 pass. Outside the grid item() returns null, and the lines below
    // use its result unchecked.
    if (linha < 0 || linha >= DBGrid1->rowCount())
        return;
    // The text is shown before the database is touched, so the user can read it even if the
    // marking fails.
    MemoDetalhes->setPlainText(DBGrid1->item(linha, 2)->data(Qt::UserRole).toString());
    MensagensSistema::marcaLida(DModulo->Conexao(), DBGrid1->item(linha, 0)->data(Qt::UserRole).toInt());
}

TFormMudancasSistema::TFormMudancasSistema(int cdUsuario, QWidget* parent)
    : TBaseMudancasSistema(cdUsuario, false, parent)
{
    setObjectName(QStringLiteral("FormMudancasSistema"));
    setWindowTitle(QStringLiteral("Mudanças no sistema"));
    auto* titulo = new QLabel(QStringLiteral("Alerta(s) do sistema"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(RgExibir);
    rodape->addStretch();
    rodape->addWidget(BtnSair, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(DBGrid1);
    v->addWidget(LblDetalhes);
    v->addWidget(MemoDetalhes);
    v->addLayout(rodape);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    DBGrid1->installEventFilter(this);
    {
        // RbNaoLidas is already connected to Atualiza; without the blocker the list would be read
        // here and again just below.
        const QSignalBlocker b(RbNaoLidas);
        RbNaoLidas->setChecked(true);
    }
    Atualiza();
}

QList<MensagensSistema::Mudanca> TFormMudancasSistema::consulta(MensagensSistema::Leitura l) const
{
    return MensagensSistema::lista(DModulo->Conexao(), cdUsuario(), l);
}

bool TFormMudancasSistema::eventFilter(QObject* alvo, QEvent* evento)
{
    // The filter sees the key before the grid does, and returning true keeps Esc from reaching it.
    // Other events go on to the base class.
    if (alvo == DBGrid1 && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        zv::porTecla([this] { close(); });
        return true;
    }
    return TBaseMudancasSistema::eventFilter(alvo, evento);
}

void abreMudancasSistema(TFormPrincipal& principal, int cdUsuario)
{
    auto* tela = new TFormMudancasSistema(cdUsuario);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* janela = principal.mdi()->addSubWindow(tela);
    janela->setObjectName(QStringLiteral("FormMudancasSistemaJanela"));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // "Sai&r" closes the inner widget, not the frame around it, so the frame is closed once the
    // widget is destroyed. The queued call runs after the destructor has ended, and with `janela`
    // as context it is dropped if the frame goes first.
    QObject::connect(tela, &QObject::destroyed, janela, [janela] { janela->close(); }, Qt::QueuedConnection);
    janela->adjustSize();
    const QRect area = principal.mdi()->viewport()->rect();
    // Centres the window using the size just set by adjustSize. In an area 1000 wide a window of
    // 700 goes to 150; in one of 600 the result would be -50, and the limit of 0 keeps the left
    // edge visible.
    janela->move(std::max(0, (area.width() - janela->width()) / 2), std::max(0, (area.height() - janela->height()) / 2));
    janela->show();
    // The rows were already read in the constructor, so the count is valid here.
    if (tela->quantidade() > 0) {
        principal.mdi()->setActiveSubWindow(janela);
        janela->raise();
    }
}

#include "moc_MudancasSistema.cpp"
