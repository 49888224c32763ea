#include "calculadoras/Calcula_Und.h"

#include "ui/Guarda.h"
#include "util/FiltrosTecla.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zv::cadprodutos::CalculoUnidade;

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

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCalcula_Und::TFrmCalcula_Und(zv::cadprodutos::EntradaCalculo& entrada, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_entrada(entrada)
{
    setObjectName(QStringLiteral("FrmCalcula_Und"));
    setWindowTitle(QStringLiteral("Calculo do preço da unidade"));
    setModal(true);

    EdtQtd = campo(this, "EdtQtd", QStringLiteral("Quantidade do produto em cada embalagem"));
    EdtEmbalagem = campo(this, "EdtEmbalagem", QStringLiteral("Quantidade em cada embalagem"));
    EdtPrecoEmb = campo(this, "EdtPrecoEmb", QStringLiteral("Preço da embalagem"));
    Edit1 = campo(this, "Edit1", QStringLiteral("Preço da unidade"));
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* e : {EdtQtd, EdtEmbalagem, EdtPrecoEmb}) {
        AplicaFiltro(e, Filtro::SoNumero);
        e->installEventFilter(this);
    }
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("Con&firmar"),
                    QStringLiteral("Confirma os dados acima e retorna para tela anterior"));
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("&Cancelar"), QStringLiteral("Cancela os dados acima e retorna a tela anterior"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Qtd de embalagens"), EdtQtd);
    campos->addRow(QStringLiteral("Qtd em cada embalagem"), EdtEmbalagem);
    campos->addRow(QStringLiteral("Preço embalagem"), EdtPrecoEmb);
    campos->addRow(QStringLiteral("Preço da unidade"), Edit1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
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
    // Leaving an input inside the dialog (not the dialog closing or losing the window focus).
    if (e->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            auto* campo = qobject_cast<QLineEdit*>(alvo);
            if (campo && (campo == EdtQtd || campo == EdtEmbalagem || campo == EdtPrecoEmb)) {
                campo->setText(CalculoUnidade::normaliza(campo->text()));
                leCampos();
                m_calculo.CalculaPrecoUnidade();
                mostra();
            }
        }
    }
    return QDialog::eventFilter(alvo, e);
}

// Only the buttons close the dialog: Esc does not.
void TFrmCalcula_Und::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmCalcula_Und::BitBtn1Click()
{
    leCampos();
    m_calculo.confirma(m_entrada);
    mostra();
    accept();
}

void TFrmCalcula_Und::BitBtn2Click()
{
    CalculoUnidade::cancela(m_entrada);
    reject();
}
