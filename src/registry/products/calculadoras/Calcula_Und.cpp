/*
 * Runs the package-to-unit price dialog: when a box is left its text is rewritten, the three
 * inputs go into m_calculo, the unit price is worked out and the texts return to the boxes. The
 * receipt's line is held by reference, so it must outlive the dialog, and only the two buttons
 * write to it. Confirming checks the three numbers first; cancelling writes zeros instead of
 * leaving the line as it was.
 */
#include "products/calculadoras/Calcula_Und.h"
#include "products/calculadoras/MontagemCalculadora.h"

#include "platform/ui/Guarda.h"
#include "frame/forms/CampoNumero.h"
#include "frame/util/FiltrosTecla.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using zv::cadprodutos::CalculoUnidade;

namespace calc = zv::cadprodutos::calculadora;

TFrmCalcula_Und::TFrmCalcula_Und(zv::cadprodutos::EntradaCalculo& entrada, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_entrada(entrada)
{
    setObjectName(QStringLiteral("FrmCalcula_Und"));
    setWindowTitle(QStringLiteral("Calculo do preço da unidade"));
    setModal(true);

    EdtQtd = calc::campo(this, "EdtQtd", QStringLiteral("Quantidade do produto em cada embalagem"));
    EdtEmbalagem = calc::campo(this, "EdtEmbalagem", QStringLiteral("Quantidade em cada embalagem"));
    EdtPrecoEmb = calc::campo(this, "EdtPrecoEmb", QStringLiteral("Preço da embalagem"));
    Edit1 = calc::campo(this, "Edit1", QStringLiteral("Preço da unidade"));
    // The unit price is a result: it takes no typing or focus, gets no event filter below and
    // leCampos() does not read it.
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    // The quantities and the package's price stand for the entry line's: as long as their columns'
    // largest value; a malformed number is refused naming its box before the calculation reads it.
    ligaNumeroAColuna(EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("CONV_QTD"));
    ligaNumeroAColuna(EdtEmbalagem, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("CONV_CADA_EMBALAGEM"));
    ligaNumeroAColuna(EdtPrecoEmb, TipoNumero::Preco, QStringLiteral("IteLcto"), QStringLiteral("CONV_PRECO_EMB"));
    for (QLineEdit* e : {EdtQtd, EdtEmbalagem, EdtPrecoEmb})
        e->installEventFilter(this);
    BitBtn1 = calc::botao(this, "BitBtn1", QStringLiteral("Con&firmar"),
                    QStringLiteral("Confirma os dados acima e retorna para tela anterior"));
    BitBtn2 = calc::botao(this, "BitBtn2", QStringLiteral("&Cancelar"), QStringLiteral("Cancela os dados acima e retorna a tela anterior"));

    calc::monta(this,
                {{QStringLiteral("Qtd de embalagens"), EdtQtd},
                 {QStringLiteral("Qtd em cada embalagem"), EdtEmbalagem},
                 {QStringLiteral("Preço embalagem"), EdtPrecoEmb},
                 {QStringLiteral("Preço da unidade"), Edit1}},
                BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    // Shows the starting texts of CalculoUnidade, such as "1" package, before any box has been
    // left.
    mostra();
}

void TFrmCalcula_Und::leCampos()
{
    m_calculo.EdtQtd = EdtQtd->text();
    m_calculo.EdtEmbalagem = EdtEmbalagem->text();
    m_calculo.EdtPrecoEmb = EdtPrecoEmb->text();
}

void TFrmCalcula_Und::mostra()
{
    EdtQtd->setText(m_calculo.EdtQtd);
    EdtEmbalagem->setText(m_calculo.EdtEmbalagem);
    EdtPrecoEmb->setText(m_calculo.EdtPrecoEmb);
    Edit1->setText(m_calculo.Edit1);
}

bool TFrmCalcula_Und::eventFilter(QObject* alvo, QEvent* e)
{
    if (calc::saidaDeCampo(this, e)) {
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (campo && (campo == EdtQtd || campo == EdtEmbalagem || campo == EdtPrecoEmb)) {
            // Normalised before leCampos(), so the computation and the box hold the same text; a
            // box left empty counts as zero.
            campo->setText(CalculoUnidade::normaliza(campo->text()));
            leCampos();
            m_calculo.CalculaPrecoUnidade();
            mostra();
        }
    }
    // The event still goes on, because the box needs its own focus-out handling to hide the caret.
    return QDialog::eventFilter(alvo, e);
}

// Only the buttons close the dialog: Esc does not.
void TFrmCalcula_Und::keyPressEvent(QKeyEvent* e)
{
    // QDialog answers Esc with reject(), which would close without the cancela() call that clears
    // the line.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmCalcula_Und::BitBtn1Click()
{
    // A button's shortcut can press it with the caret still in a box, so the number there may not
    // have been checked or read yet. The first bad box stops the confirmation, and the dialog
    // stays open with the line untouched.
    for (QLineEdit* e : {EdtQtd, EdtEmbalagem, EdtPrecoEmb})
        if (!ConfereValorCampo(e))
            return;
    leCampos();
    m_calculo.confirma(m_entrada);
    mostra();
    accept();
}

void TFrmCalcula_Und::BitBtn2Click()
{
    // The line is cleared before the dialog closes; reject() alone would keep its old price and
    // quantity.
    CalculoUnidade::cancela(m_entrada);
    reject();
}

#include "moc_Calcula_Und.cpp"
