/*
 * Asks, for a customer return, which seller's commission is to be reversed and whether the
 * customer gets a credit. pergunta runs the dialog modally and reads the answer from two fields
 * that the confirm and cancel buttons set. The code box and the seller combo show the same choice
 * and update each other, both through m_vendedores, whose order must match the combo's entries. On
 * confirming, the code box decides, not the combo.
 */
#include "receipt/comissao/CreditoEntrada.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/TelaMdi.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace zv::recebimento {

// The query selects the name first, but VendedorCredito takes the code first, hence the swapped
// column indexes.
QList<VendedorCredito> CarregarVendedores(bool somenteAtivos)
{
    zv::db::Consulta q(TTelaMdi::db());
    q.prepara(QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U'")
              + (somenteAtivos ? QStringLiteral(" AND dsAtivo = 'S'") : QString()) + QStringLiteral(" ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QList<VendedorCredito> r;
    while (q.proxima())
        r.append({q.valor(1).toInt(), q.valor(0).toString()});
    return r;
}

// The window flags give a title bar without a close button, which leaves the dialog's own buttons
// as the visible way out.
TFrmCreditoEntrada::TFrmCreditoEntrada(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmCreditoEntrada"));
    setWindowTitle(QStringLiteral("Dados para estorno da comissão, no caso de devolução de clientes"));
    const QString dicaVendedor = QStringLiteral("Dados do vendedor destas mercadorias q estão sendo devolvidas");
    auto* g = new QGridLayout(this);
    CheckBox2 = new QCheckBox(QStringLiteral("Selecionar somente os vendedores ATIVOS"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    g->addWidget(CheckBox2, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 1, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    limitaCodigoAColuna(Edit1, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    Edit1->setToolTip(dicaVendedor);
    // Lets through digits or nothing, so the later toInt() calls see no signs or letters; an empty
    // box converts to 0.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), Edit1));
    Edit1->setMaximumWidth(80);
    g->addWidget(Edit1, 2, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(dicaVendedor);
    ComboBox1->setMinimumWidth(320);
    g->addWidget(ComboBox1, 2, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Gerar um crédito referente a esta devolução para o cliente"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip(QStringLiteral("Marcar para sinalizar que será gerado um crédito para este cliente"));
    g->addWidget(CheckBox1, 3, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnConfirmar = new QPushButton(QStringLiteral("Con&firmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnConfirmar->setToolTip(QStringLiteral("Confirma estes dados"));
    BtnCancelar = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setToolTip(QStringLiteral("Fecha este formulário"));
    for (QPushButton* b : {BtnConfirmar, BtnCancelar}) {
        // Buttons in a QDialog are auto-default, so Enter in the code box could press one of them;
        // this turns that off.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    g->addLayout(botoes, 4, 0, 1, 2);

    Edit1->installEventFilter(this);
    // clicked and activated fire on user action only, so changing the combo's index from code does
    // not come back through ComboBox1Change.
    connect(CheckBox2, &QCheckBox::clicked, this, zv::guardado(this, [this] { CarregarVendedores(); }));
    connect(ComboBox1, &QComboBox::activated, this, zv::guardado(this, [this] { ComboBox1Change(); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
    // Runs last because it reads CheckBox2, Edit1 and ComboBox1; the first list holds active
    // sellers only, as CheckBox2 starts checked.
    CarregarVendedores();
}

void TFrmCreditoEntrada::CarregarVendedores()
{
    // Replacing the list invalidates pointers that procuraCodigo returned earlier.
    m_vendedores = zv::recebimento::CarregarVendedores(CheckBox2->isChecked());
    // Has to be read before clear(), which empties the combo's text.
    const QString atual = ComboBox1->currentText();
    QSignalBlocker b(ComboBox1);
    ComboBox1->clear();
    for (const VendedorCredito& v : m_vendedores)
        ComboBox1->addItem(v.nmPessoa);
    // The seller of the code shown stays chosen, of two of one name too.
    const VendedorCredito* v = procuraCodigo(Edit1->text().trimmed().toInt());
    // The distance from the start of the list is the combo index: the third seller gives 2. If the
    // code is not in the list the former name is tried, and a name the filter removed gives -1, no
    // selection.
    ComboBox1->setCurrentIndex(v ? int(v - m_vendedores.constData()) : ComboBox1->findText(atual));
}

const VendedorCredito* TFrmCreditoEntrada::procuraCodigo(int cd) const
{
    for (const VendedorCredito& v : m_vendedores)
        if (v.cdPessoa == cd)
            return &v;
    return nullptr;
}

// An unknown code clears the combo's selection but stays in the box. An empty box leaves the combo
// as it is.
void TFrmCreditoEntrada::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    // The list holds the sellers in their order: the entry of the code typed, of two of one name too.
    const VendedorCredito* v = procuraCodigo(Edit1->text().trimmed().toInt());
    ComboBox1->setCurrentIndex(v ? int(v - m_vendedores.constData()) : -1);
}

void TFrmCreditoEntrada::ComboBox1Change()
{
    const int i = entradaDoTexto(ComboBox1);
    // The range check covers both "no entry" and an index beyond the loaded list, and either one
    // empties the code box.
    if (i >= 0 && i < m_vendedores.size())
        Edit1->setText(QString::number(m_vendedores[i].cdPessoa));
    else
        Edit1->clear();
}

void TFrmCreditoEntrada::BtnConfirmarClick()
{
    BtnConfirmar->setEnabled(false);
    gravarCredito = CheckBox1->isChecked() ? 1 : 0;
    const int cd = Edit1->text().trimmed().toInt();
    // The code counts only if it is in the loaded list. With the active filter on, an inactive
    // seller's code typed by hand gives 0, no seller.
    codigoExtornoComissao = (cd > 0 && procuraCodigo(cd)) ? cd : 0;
    accept();
}

void TFrmCreditoEntrada::BtnCancelarClick()
{
    // Both fields are reset because pergunta reads them however the dialog ended.
    gravarCredito = 0;
    codigoExtornoComissao = 0;
    zv::mensagens().informa(QStringLiteral("Não será gerado o crédito para o cliente"));
    done(QDialog::Rejected);
}

bool TFrmCreditoEntrada::eventFilter(QObject* alvo, QEvent* e)
{
    // The event is passed on afterwards, so the line edit still handles its own loss of focus.
    if (alvo == Edit1 && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { Edit1Exit(); });
    return QDialog::eventFilter(alvo, e);
}

CreditoDevolucao TFrmCreditoEntrada::pergunta(QWidget* dono)
{
    TFrmCreditoEntrada d(dono);
    zv::SemEnterParaTab semEnter;
    // The result of exec() is not used; the fields alone carry the answer.
    d.exec();
    return {d.gravarCredito == 1, d.codigoExtornoComissao};
}

} // namespace zv::recebimento

#include "moc_CreditoEntrada.cpp"
