/*
 * Shows records as a check list under a check-all row and turns the checked rows back into codes.
 * Preenche stores each code at the end of its item's text and codigosMarcados reads it from there,
 * so textoItem and codigoDoItem must keep the same format. The confirming button passes the codes
 * to Confirma, the leaving one calls Sai, and both then close the dialog. m_preenchendo is raised
 * while the dialog itself changes check marks, so that ItemAlterado reacts only to the user.
 */
#include "dialogs/busca/FormSeleciona.h"

#include "frame/forms/FuncoesGrade.h"
#include "platform/ui/Guarda.h"
#include "frame/util/FuncoesTexto.h"

#include "platform/core/Erro.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFormSeleciona::TFormSeleciona(QWidget* pai, const QString& titulo, const QString& primeiroItem, const QString& textoSair)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_primeiroItem(primeiroItem)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    setModal(true);

    CheckListBox1 = new ListaMarcavel(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setToolTip(
        QStringLiteral("Clique no retangulo para marcar marcar ou desmarcar o grupo para montar lista"));
    QPalette p = CheckListBox1->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // info-tip background
    CheckListBox1->setPalette(p);
    // The code after the name's 80 blanks stays out of sight.
    CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With eliding on, a row wider than the list would end in an ellipsis.
    CheckListBox1->setTextElideMode(Qt::ElideNone);

    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    btnSair = new QPushButton(textoSair, this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    m_extra = new QVBoxLayout;
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(btnSair);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(CheckListBox1, 1);
    raiz->addLayout(m_extra);
    raiz->addLayout(botoes);
    resize(420, 380);

    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { ItemAlterado(item); });
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] {
                // The codes are read and handed over before close(), which also deletes the
                // dialog. An exception in either step skips close(), so the dialog stays open with
                // its marks.
                const QList<int> codigos = codigosMarcados();
                Confirma(codigos);
                close();
            }));
    connect(btnSair, &QPushButton::clicked, this, zv::guardado(this, [this] {
                Sai();
                close();
            }));
}

TFormSeleciona::~TFormSeleciona() = default;

// Code 7 with the name "A|B" gives "A|B", 80 blanks and "|7". codigoDoItem counts two bars there
// and takes field 3, which is "7".
QString TFormSeleciona::textoItem(const Registro& r)
{
    return r.nome + QString(80, QLatin1Char(' ')) + QLatin1Char('|') + QString::number(r.codigo);
}

int TFormSeleciona::codigoDoItem(const QString& item)
{
    // The last field: a name may itself hold "|".
    const QString campo = PegaCampo(item, QStringLiteral("|"), ContaCaracter(QStringLiteral("|"), item) + 1);
    bool ok = false;
    const int codigo = campo.toInt(&ok);
    // A last field that is not a whole number throws instead of passing 0 on as a code.
    if (!ok)
        throw zv::Erro(QStringLiteral("Código inválido na lista: \"%1\".").arg(campo));
    return codigo;
}

QList<int> TFormSeleciona::codigosMarcados() const
{
    QList<int> codigos;
    // Row 0 is the check-all item and carries no code, so reading starts at 1 and its own mark
    // never affects the result.
    for (int i = 1; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->marcado(i))
            codigos << codigoDoItem(CheckListBox1->item(i)->text());
    return codigos;
}

void TFormSeleciona::Preenche(const QList<Registro>& registros, const QList<int>& marcados)
{
    // Adding and checking items can emit itemChanged; the flag keeps a mark set on row 0 below
    // from spreading to the records.
    m_preenchendo = true;
    CheckListBox1->clear();
    CheckListBox1->adicionaItem(m_primeiroItem);
    int quantos = 0;
    for (const Registro& r : registros) {
        CheckListBox1->adicionaItem(textoItem(r));
        // Counts records found, not codes asked for: with records 1, 2, 3 and marcados 1, 2, 9 the
        // count is 2 of 3, and row 0 stays unchecked.
        if (marcados.contains(r.codigo)) {
            CheckListBox1->defineMarcado(CheckListBox1->count() - 1, true);
            ++quantos;
        }
    }
    // Without the isEmpty test an empty list would compare 0 with 0 and show the check-all row
    // checked.
    if (!registros.isEmpty() && quantos == registros.size())
        CheckListBox1->defineMarcado(0, true);
    m_preenchendo = false;
}

void TFormSeleciona::ItemAlterado(QListWidgetItem* item)
{
    // Only the user's change of the first item spreads to every item.
    if (m_preenchendo || CheckListBox1->row(item) != 0)
        return;
    // Each defineMarcado below can signal a change and re-enter this method; the raised flag makes
    // those calls return at once.
    m_preenchendo = true;
    const bool marcado = CheckListBox1->marcado(0);
    for (int i = 1; i < CheckListBox1->count(); ++i)
        CheckListBox1->defineMarcado(i, marcado);
    m_preenchendo = false;
}

void TFormSeleciona::keyPressEvent(QKeyEvent* e)
{
    // The dialog closes only through its buttons: Esc is the key of the leaving one, so the result
    // is what "Cancelar"/"Sair" answers (never none for a list the caller gave).
    if (e->key() == Qt::Key_Escape) {
        // The key must not reach QDialog::keyPressEvent, which answers Esc with reject() and would
        // end the dialog without calling Sai.
        e->accept();
        zv::porTecla([this] { btnSair->click(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_FormSeleciona.cpp"
