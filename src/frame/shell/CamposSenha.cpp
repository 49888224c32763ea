/*
 * Builds and checks the input pieces that the password screens have in common. The configura
 * functions prepare boxes the caller already owns, and clicaComEnter attaches a key filter to a
 * button. confereNovaSenha reads the two new-password boxes and reports through avisaCampo, while
 * ForcaSenha rates a text without touching any widget. IndicadorForcaSenha turns that rating into
 * one coloured bar out of three, keeping the word in a hidden label.
 */
#include "frame/shell/CamposSenha.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

// Rewrites the text in place and accepts it, so no entry is ever refused, an empty one included.
QValidator::State ValidadorMaiusculas::validate(QString& texto, int& pos) const
{
    Q_UNUSED(pos);
    texto = texto.toUpper();
    return Acceptable;
}

// The window must not have a layout yet, because this installs one with the frame as its content.
// Callers put their own widgets inside the returned frame, which the window owns.
QFrame* fundoDeJanela(QWidget* janela)
{
    auto* fundo = new QFrame(janela);
    fundo->setObjectName(QStringLiteral("pnlFundo"));
    fundo->setFrameShape(QFrame::Box);
    fundo->setFrameShadow(QFrame::Plain);
    fundo->setAutoFillBackground(true);
    QPalette pal = fundo->palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf9));
    fundo->setPalette(pal);
    auto* l = new QVBoxLayout(janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(fundo);
    return fundo;
}

void configuraCampoSenha(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    edit->setMaxLength(SenhaUsuario::TamanhoMaximoSenha);
}

void configuraComboUsuarios(QComboBox* combo, const QStringList& nomes)
{
    // Must come first: a combo has no line edit until it is editable, and the validator below is
    // set on that line edit. NoInsert keeps a typed name from joining the list on Enter.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setValidator(new ValidadorMaiusculas(combo));
    combo->clear();
    combo->addItems(nomes);
    // Filling an empty combo can make its first name current; this clears the choice so that no
    // user is preselected.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

namespace {

class EnterClica : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The cast to QPushButton holds because clicaComEnter installs this filter on push buttons
        // only. Answering true consumes the key, so Enter does not travel on to the dialog.
        if (evento->type() == QEvent::KeyPress && zv::ehEnter(static_cast<QKeyEvent*>(evento))) {
            zv::pressionaPorTecla(static_cast<QPushButton*>(alvo));
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

} // namespace

void clicaComEnter(QPushButton* botao)
{
    // Buttons in a QDialog are auto-default, which would let Enter in another box press this one.
    // The filter is a child of the button and goes away with it.
    botao->setAutoDefault(false);
    botao->installEventFilter(new EnterClica(botao));
}

void avisaCampo(QWidget* campo, const QString& texto)
{
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção"));
    campo->setFocus();
}

bool confereNovaSenha(QLineEdit* nova, QLineEdit* confirma)
{
    QLineEdit* campo = nullptr;
    QString texto;
    // Blanks alone count as not typed, but the comparison uses the untrimmed texts, so "abc1 " and
    // "abc1" differ. The chain stops at the first failure: with both boxes empty, only the new
    // password is reported.
    if (nova->text().trimmed().isEmpty())
        campo = nova, texto = QStringLiteral("Digite a nova senha!");
    else if (confirma->text().trimmed().isEmpty())
        campo = confirma, texto = QStringLiteral("Digite novamente a nova senha!");
    else if (nova->text() != confirma->text())
        campo = nova, texto = QStringLiteral("A nova senha difere da confirmação da senha ou não é uma senha válida!");
    if (campo)
        avisaCampo(campo, texto);
    return !campo;
}

QString ForcaSenha(const QString& senha)
{
    if (senha.isEmpty())
        return {};
    // Length is judged before content: "ab1!" is "Fraca" despite its mix, "abcd1" is "Forte", and
    // "12345" or "abcdef" is "Média".
    if (senha.size() <= 4)
        return QStringLiteral("Fraca");
    bool digito = false;
    bool outro = false;
    // Sets one of the two flags for each character; whatever is not a digit, a space or a symbol
    // included, counts as the other kind.
    for (QChar c : senha)
        (c.isDigit() ? digito : outro) = true;
    return digito && outro ? QStringLiteral("Forte") : QStringLiteral("Média");
}

namespace {

QPixmap barra(const QColor& cor)
{
    QPixmap p(44, 10);
    p.fill(Qt::transparent);
    // An invalid colour leaves the picture fully transparent at the same 44 by 10 size, which
    // serves as the empty bar.
    if (cor.isValid()) {
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(cor);
        g.drawRoundedRect(QRectF(1, 1, 42, 8), 3, 3);
    }
    return p;
}

} // namespace

IndicadorForcaSenha::IndicadorForcaSenha(QWidget* pai)
    : QFrame(pai)
{
    setObjectName(QStringLiteral("pnlForcaSenha"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFrameShape(QFrame::StyledPanel);

    const char* fontes[4] = {"imgBaixa", "imgNormal", "imgAlta", "imgTransparente"};
    const QColor cores[4] = {QColor(0xd9, 0x36, 0x36), QColor(0xf0, 0xa8, 0x1e), QColor(0x2e, 0xa0, 0x43), QColor()};
    // These labels stay hidden and outside the layout; they only store the pictures that atualiza
    // copies into the slots. Index 3 must remain the empty one.
    for (int i = 0; i < 4; ++i) {
        m_fontes[i] = new QLabel(this);
        m_fontes[i]->setObjectName(QString::fromLatin1(fontes[i]));
        m_fontes[i]->setPixmap(barra(cores[i]));
        m_fontes[i]->hide();
    }
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(4, 3, 4, 3);
    linha->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        m_slots[i] = new QLabel(this);
        m_slots[i]->setObjectName(QStringLiteral("Image%1").arg(i + 2));
        m_slots[i]->setFixedSize(44, 10);
        linha->addWidget(m_slots[i]);
    }
    m_lblSenha = new QLabel(this);
    m_lblSenha->setObjectName(QStringLiteral("lblSenha"));
    m_lblSenha->hide();
    // Has to come last, since it uses the word label, the slots and the source pictures created
    // above.
    atualiza({});
}

void IndicadorForcaSenha::atualiza(const QString& senha)
{
    const QString p = ForcaSenha(senha);
    m_lblSenha->setText(p);
    // One slot shows its bar; the others show the empty picture.
    int cheio = -1;
    // The words must match those of ForcaSenha; an unknown or empty one leaves -1 and no bar. With
    // "abcd1" the word is "Forte", so slot 2 takes picture 2 and slots 0 and 1 take picture 3.
    if (p == QLatin1String("Fraca"))
        cheio = 0;
    else if (p == QStringLiteral("Média"))
        cheio = 1;
    else if (p == QLatin1String("Forte"))
        cheio = 2;
    for (int i = 0; i < 3; ++i)
        m_slots[i]->setPixmap(m_fontes[i == cheio ? i : 3]->pixmap());
}

// The hidden label is the only place where the word is kept, so this answers the rating of the
// last atualiza call.
QString IndicadorForcaSenha::palavra() const { return m_lblSenha->text(); }

#include "moc_CamposSenha.cpp"
