/*
 * Shows a margin and a sale price that are worked out from each other: leaving one box
 * recalculates the other. The sums are done by CalculoMargem, which holds both texts; leCampos
 * copies the boxes into it before a calculation and mostra copies the results back. Confirming
 * calls its confirma, while cancelling leaves the entry line's values alone.
 */
#include "products/calculadoras/CalculaMargem.h"
#include "products/calculadoras/MontagemCalculadora.h"

#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "frame/forms/CampoNumero.h"
#include "frame/util/FiltrosTecla.h"

#include <QLineEdit>
#include <QPushButton>

namespace calc = zv::cadprodutos::calculadora;

TFrmCalculaMargem::TFrmCalculaMargem(zv::cadprodutos::EntradaCalculo& entrada,
                                     zv::cadprodutos::ConfiguracaoCalculo config, QWidget* parent)
    : QDialog(parent),
      m_entrada(entrada),
      m_calculo(std::make_unique<zv::cadprodutos::CalculoMargem>(entrada, std::move(config)))
{
    setObjectName(QStringLiteral("FrmCalculaMargem"));
    setWindowTitle(QStringLiteral("Calcula Margem de Lucro"));
    setModal(true);

    EdtMargem = calc::campo(this, "EdtMargem", QStringLiteral("Margem de lucro"));
    EdtPreco = calc::campo(this, "EdtPreco", QStringLiteral("Preço de venda"));
    // The margin and the sale price stand for the entry line's: as long as their columns' largest
    // value; a malformed number is refused naming its box before the calculation reads it.
    ligaNumeroAColuna(EdtMargem, TipoNumero::Taxa, QStringLiteral("IteLcto"), QStringLiteral("vlMargem_Varejo"), 3);
    ligaNumeroAColuna(EdtPreco, TipoNumero::Preco, QStringLiteral("Produto"), QStringLiteral("vlPreco"));
    // The dialog watches both boxes itself, which is how eventFilter learns that the user left
    // one.
    for (QLineEdit* e : {EdtMargem, EdtPreco})
        e->installEventFilter(this);
    BitBtn1 = calc::botao(this, "BitBtn1", QStringLiteral("Con&firmar"));
    BitBtn2 = calc::botao(this, "BitBtn2", QStringLiteral("&Cancelar"));

    calc::monta(this, {{QStringLiteral("Margem (%)"), EdtMargem}, {QStringLiteral("Preço de Venda"), EdtPreco}}, BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { reject(); }));
    // Shows the starting texts the calculation object was built with.
    mostra();
}

// Defined here, where CalculoMargem is a complete type, as the unique_ptr needs in order to delete
// it.
TFrmCalculaMargem::~TFrmCalculaMargem() = default;

void TFrmCalculaMargem::leCampos()
{
    m_calculo->EdtMargem = EdtMargem->text();
    m_calculo->EdtPreco = EdtPreco->text();
}

void TFrmCalculaMargem::mostra()
{
    EdtMargem->setText(m_calculo->EdtMargem);
    EdtPreco->setText(m_calculo->EdtPreco);
}

bool TFrmCalculaMargem::eventFilter(QObject* alvo, QEvent* e)
{
    // Only the box being left is treated as the typed value. The event still goes on to QDialog,
    // so the focus change completes as usual.
    if (calc::saidaDeCampo(this, e)) {
        if (alvo == EdtPreco)
            zv::protege(this, [this] { EdtPrecoExit(); });
        else if (alvo == EdtMargem)
            zv::protege(this, [this] { EdtMargemExit(); });
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmCalculaMargem::EdtPrecoExit()
{
    // The boxes must be read before the calculation, or it would work on the texts of the previous
    // round.
    leCampos();
    m_calculo->CalculaMargemPeloPreco();
    mostra();
}

void TFrmCalculaMargem::EdtMargemExit()
{
    leCampos();
    m_calculo->CalculaPrecoPelaMargem();
    mostra();
}

void TFrmCalculaMargem::BitBtn1Click()
{
    zv::SemEnterParaTab semEnter;
    // A refused number returns with the dialog still open and nothing confirmed, so confirma only
    // runs once both boxes have passed.
    for (QLineEdit* e : {EdtMargem, EdtPreco})
        if (!ConfereValorCampo(e))
            return;
    leCampos();
    m_calculo->confirma();
    mostra();
    accept();
}

// Cancel, Esc and closing the window: nothing goes back to the line.
void TFrmCalculaMargem::reject()
{
    zv::SemEnterParaTab semEnter;
    // Called on the entry before the dialog closes, and only on this path; confirming leaves
    // through accept.
    m_entrada.selecionaMargem();
    QDialog::reject();
}

#include "moc_CalculaMargem.cpp"
