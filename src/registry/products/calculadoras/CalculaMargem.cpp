#include "calculadoras/CalculaMargem.h"

#include "ui/FiltroTeclado.h"
#include "ui/Guarda.h"
#include "util/FiltrosTecla.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* campo(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setToolTip(dica);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(120);
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCalculaMargem::TFrmCalculaMargem(zv::cadprodutos::EntradaCalculo& entrada,
                                     zv::cadprodutos::ConfiguracaoCalculo config, QWidget* parent)
    : QDialog(parent),
      m_entrada(entrada),
      m_calculo(std::make_unique<zv::cadprodutos::CalculoMargem>(entrada, std::move(config)))
{
    setObjectName(QStringLiteral("FrmCalculaMargem"));
    setWindowTitle(QStringLiteral("Calcula Margem de Lucro"));
    setModal(true);

    EdtMargem = campo(this, "EdtMargem", QStringLiteral("Margem de lucro"));
    EdtPreco = campo(this, "EdtPreco", QStringLiteral("Preço de venda"));
    for (QLineEdit* e : {EdtMargem, EdtPreco}) {
        AplicaFiltro(e, Filtro::SoNumero);
        e->installEventFilter(this);
    }
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("Con&firmar"));
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("&Cancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Margem (%)"), EdtMargem);
    campos->addRow(QStringLiteral("Preço de Venda"), EdtPreco);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { reject(); }));
    mostra();
}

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
    // Leaving an input inside the dialog (not the dialog closing or losing the window focus).
    if (e->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (alvo == EdtPreco)
                zv::protege(this, [this] { EdtPrecoExit(); });
            else if (alvo == EdtMargem)
                zv::protege(this, [this] { EdtMargemExit(); });
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmCalculaMargem::EdtPrecoExit()
{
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
    leCampos();
    m_calculo->confirma();
    mostra();
    accept();
}

// Cancel, Esc and closing the window: nothing goes back to the line.
void TFrmCalculaMargem::reject()
{
    zv::SemEnterParaTab semEnter;
    m_entrada.selecionaMargem();
    QDialog::reject();
}
